// The task row: role, status and type texts, the icons, the time left and when it turns red.

#include "Frames/cloud/taskitemwidget.h"

#include <QDateTime>
#include <QLabel>
#include <QtTest>

namespace {

// The times are handed over as text without seconds, so the test works with whole minutes to lose
// nothing in the conversion.
const QString kFormat = QStringLiteral("yyyy-MM-dd HH:mm");

// A whole minute a little ahead, so the seconds the test takes do not cross into another minute.
QDateTime nextMinute()
{
    // Adding the minute first also carries the hour and the date: 23:59:30 becomes 00:00:30 of the
    // next day, and the next line cuts it to 00:00:00.
    QDateTime now = QDateTime::currentDateTime().addSecs(60);
    now.setTime(QTime(now.time().hour(), now.time().minute()));
    return now;
}

} // namespace

// Each test fills a TaskListItem, passes it to setTask() and reads the result from the row's
// labels by object name. The row uses the real clock, so timeLeft() builds its times around the
// current minute.
class TestTaskItemWidget : public QObject {
    Q_OBJECT

private slots:
    void timeLeft_data();
    void timeLeft();
    void texts_data();
    void texts();
    void iconsFollowTheKind();
    void nameContainsIgnoresCase();

private:
    QString text(const TaskItemWidget& row, const char* name) const
    {
        return row.findChild<QLabel*>(QLatin1String(name))->text();
    }
};

void TestTaskItemWidget::timeLeft_data()
{
    QTest::addColumn<qint64>("spanSecs");      // from publish to end
    QTest::addColumn<qint64>("remainingSecs"); // from the next whole minute to end
    QTest::addColumn<bool>("hasEnd");
    QTest::addColumn<QString>("left");
    QTest::addColumn<bool>("highlight");

    const qint64 day = 86400;
    // The rows turn on a tenth of the span. Ten days give a limit of 86400 seconds; 20 hours 30
    // minutes are 73800, below it, so the text is highlighted.
    QTest::newRow("little left of ten days") << 10 * day << qint64(20 * 3600 + 30 * 60) << true
                                             << "0 days 20 hours 30 minutes left" << true;
    QTest::newRow("three days of ten") << 10 * day << qint64(3 * day + 5 * 60) << true
                                       << "3 days 0 hours 5 minutes left" << false;
    // The 120 seconds leave room for the part of the current minute that counts on top: at most
    // about 86340 seconds remain, still under 86400.
    QTest::newRow("just under a tenth") << 10 * day << day - 120 << true
                                        << "0 days 23 hours 58 minutes left" << true;
    // After the end there is no text left to show, yet the highlight stays on.
    QTest::newRow("ended") << 10 * day << qint64(-2 * day) << true << "" << true;
    QTest::newRow("no end") << 10 * day << day << false << "" << false;
    // A tenth of a zero span is zero, so an hour ahead is not below it. In the next row the
    // remaining time is negative and the highlight comes on.
    QTest::newRow("zero span, still ahead") << qint64(0) << qint64(3600) << true
                                            << "0 days 1 hours 0 minutes left" << false;
    QTest::newRow("zero span, passed") << qint64(0) << qint64(-3600) << true << "" << true;
}

void TestTaskItemWidget::timeLeft()
{
    QFETCH(qint64, spanSecs);
    QFETCH(qint64, remainingSecs);
    QFETCH(bool, hasEnd);
    QFETCH(QString, left);
    QFETCH(bool, highlight);
    // The end lies the given time after now; seconds into the current minute count on top.
    const qint64 intoMinute = QDateTime::currentDateTime().time().second();
    // Near the end of a minute the test could build its times in one minute and fill the row in
    // the next. At second 55 it waits 6 seconds and continues one second into the new minute.
    if (intoMinute > 50)
        QTest::qWait(int(61 - intoMinute) * 1000);
    const QDateTime end = nextMinute().addSecs(remainingSecs);
    TaskListItem task;
    // Counted back from the end, so the span between the two texts is exactly spanSecs even though
    // neither carries seconds.
    task.publishTime = end.addSecs(-spanSecs).toString(kFormat);
    task.endTime = hasEnd ? end.toString(kFormat) : QString();
    TaskItemWidget row;
    row.setTask(task);
    QCOMPARE(text(row, "leftTimeLabel"), left);
    QCOMPARE(row.findChild<QLabel*>("leftTimeLabel")->property("highlight").toBool(), highlight);
    // Without an end time the whole label is empty, prefix included.
    QCOMPARE(text(row, "endTimeLabel"), hasEnd ? "End time: " + task.endTime : QString());
    QCOMPARE(text(row, "pubTimeLabel"), "Publish time: " + task.publishTime);
}

void TestTaskItemWidget::texts_data()
{
    QTest::addColumn<int>("role");
    QTest::addColumn<int>("status");
    QTest::addColumn<int>("type");
    QTest::addColumn<QString>("roleText");
    QTest::addColumn<QString>("statusText");
    QTest::addColumn<QString>("typeText");

    QTest::newRow("founder") << 1 << 1 << 1 << "Founder" << "Recruit begin" << "Personal translation";
    QTest::newRow("two roles") << 5 << 6 << 2 << "Translator/Proofreader" << "Task translating"
                               << "Cooperation translation";
    QTest::newRow("three roles") << 8 << 10 << 4 << "Boss/Translator/Proofreader" << "Task terminated"
                                 << "Group translation";
    // Values one above the highest known role and status, and an unused type: each gives an empty
    // text rather than a number.
    QTest::newRow("unknown values") << 9 << 11 << 7 << "" << "" << "";
}

void TestTaskItemWidget::texts()
{
    QFETCH(int, role);
    QFETCH(int, status);
    QFETCH(int, type);
    QFETCH(QString, roleText);
    QFETCH(QString, statusText);
    QFETCH(QString, typeText);
    TaskListItem task;
    task.name = QStringLiteral("Project ABC 2");
    task.language = QStringLiteral("EN→ZH");
    task.role = role;
    task.status = status;
    task.translationType = type;
    TaskItemWidget row;
    row.setTask(task);
    QCOMPARE(text(row, "roleLabel"), roleText);
    QCOMPARE(text(row, "taskStatusLabel"), statusText);
    QCOMPARE(text(row, "taskTypeLabel"), typeText);
    QCOMPARE(text(row, "taskNameLabel"), task.name);
    QCOMPARE(text(row, "languageLabel"), task.language);
    // The raw role is kept as given, even the unknown 9 that has no text.
    QCOMPARE(row.task().role, role);
}

void TestTaskItemWidget::iconsFollowTheKind()
{
    // One row is used for both kinds, so the second setTask() has to hide the icon that the first
    // one showed.
    TaskItemWidget row;
    TaskListItem task;
    task.kind = 1;
    row.setTask(task);
    QVERIFY(!row.findChild<QLabel*>("docIcon")->isHidden());
    QVERIFY(row.findChild<QLabel*>("videoIcon")->isHidden());
    task.kind = 2;
    row.setTask(task);
    QVERIFY(row.findChild<QLabel*>("docIcon")->isHidden());
    QVERIFY(!row.findChild<QLabel*>("videoIcon")->isHidden());
    QVERIFY(row.styleSheet().contains(":/icons/video_task.png"));
    // A style sheet naming an absent image gives no error a test could see, so both icons are
    // loaded directly to prove that they are built into the program.
    QVERIFY(!QImage(QStringLiteral(":/icons/video_task.png")).isNull());
    QVERIFY(!QImage(QStringLiteral(":/icons/doc_task.png")).isNull());
}

void TestTaskItemWidget::nameContainsIgnoresCase()
{
    TaskItemWidget row;
    TaskListItem task;
    // The search text "abc" differs in case and sits in the middle of the name, so neither an
    // exact nor a prefix comparison would find it.
    task.name = QStringLiteral("Project ABC 2");
    row.setTask(task);
    QVERIFY(row.nameContains(QStringLiteral("abc")));
    QVERIFY(!row.nameContains(QStringLiteral("abd")));
}

QTEST_MAIN(TestTaskItemWidget)
#include "tst_taskitemwidget.moc"
