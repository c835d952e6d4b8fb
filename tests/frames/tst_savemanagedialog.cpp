// The save manager of a cloud task against the stand-in service: the snapshot list, making one
// now, renaming, removing and reverting, the server's refusals and a close while a reply is due.
// The dialog's boxes are answered by the box handler.

#include "Frames/cloud/savemanagedialog.h"
#include "tests/support/standinsession.h"
#include "core/common_files.h"
#include "widgets/common_boxes.h"

#include <QHeaderView>
#include <QJsonArray>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QtTest>

namespace {

// The low 32 bits of this id are just 5, so a task id cut to 32 bits on its way would no longer
// equal the full number the tests look for.
constexpr qint64 kTask = (qint64(1) << 40) + 5;
// Above 2^32, so an id read as 32 bits would name another snapshot.
constexpr qint64 kFirstSnap = (qint64(1) << 33) + 1;
constexpr qint64 kSecondSnap = (qint64(1) << 33) + 2;
// A limit on waiting, not a delay: the QTRY checks go on as soon as their condition holds, so the
// full five seconds pass only on a failure.
constexpr int kWaitMs = 5000;

// The type, time and operator values are the same for each snapshot, and listFillsTheTable
// compares them as literals, so a change here needs the same change there.
QJsonObject archive(qint64 snapId, const QString& name)
{
    return {{"snapId", snapId},       {"snapName", name},       {"typeStr", "manual"},
            {"createTime", "2026-12-01 10:00:00"}, {"nickname", "ann"}, {"realName", "Ann Lee"}};
}

} // namespace

class TestSaveManageDialog : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void listFillsTheTable_data();
    void listFillsTheTable();
    void saveNowAddsASnapshot();
    void rename_data();
    void rename();
    void abandonedEditSendsNothing();
    void removeAsksNothing();
    void revertAsksFirst_data();
    void revertAsksFirst();
    void refusalsShowTheServersText_data();
    void refusalsShowTheServersText();
    void closeDropsThePendingReply_data();
    void closeDropsThePendingReply();

private:
    QTableWidget* table() const
    {
        return m_dialog->findChild<QTableWidget*>(QStringLiteral("tableWidget"));
    }
    // The buttons of a row sit inside the cell widget of column 4, the "Operation" column. The row
    // must already exist with its cell widget, since that is used unchecked; a wrong button name
    // gives null.
    QPushButton* rowButton(int row, const char* name) const
    {
        return table()->cellWidget(row, 4)->findChild<QPushButton*>(QLatin1String(name));
    }
    QStringList names() const;
    // Opens the dialog on the task's list and waits for its rows.
    void openOn(const QJsonArray& archives);
    // Counts since init() last cleared the requests, so the listing made by openOn is the first
    // one in its test.
    int requestCount(const QString& path) { return m_service.requestsTo(path).size(); }
    // Types the name into the open name editor and ends the edit with Return.
    void typeName(const QString& name);

    FakeService m_service;
    SaveManageDialog* m_dialog = nullptr;
    // Each box shown, in order, as "title|text"; a box without a title therefore starts with the
    // bar.
    QStringList m_boxes;
    // Answers for coming boxes, taken from the front, one for each box, whatever that box asks.
    QList<int> m_answers;
};

void TestSaveManageDialog::initTestCase()
{
    QVERIFY(m_service.start());
    useStandInService(m_service);
    GlobalSettings::instance()->setLoggedIn();
    Common::setMessageBoxHandler([this](const Common::MessageBoxRequest& request) {
        m_boxes << request.title + QLatin1Char('|') + request.text;
        // With no answer queued a box gets 0, which the "no" row of revertAsksFirst uses as a
        // refusal. The emptiness check is needed because takeFirst() must not be called on an
        // empty list.
        return m_answers.isEmpty() ? 0 : m_answers.takeFirst();
    });
}

// Runs before each data row, so request counts start at zero and no reply or answer set by one row
// reaches the next. The dialog is made but neither shown nor refreshed; that is left to the test.
void TestSaveManageDialog::init()
{
    m_service.clearTasks();
    m_service.clearReplies();
    m_service.clearRequests();
    m_boxes.clear();
    m_answers.clear();
    m_dialog = new SaveManageDialog(kTask);
}

// Runs after a failed row too, where a check has returned early, so the dialog is deleted here and
// not at the end of each test.
void TestSaveManageDialog::cleanup()
{
    delete m_dialog;
    m_dialog = nullptr;
}

QStringList TestSaveManageDialog::names() const
{
    QStringList texts;
    for (int row = 0; row < table()->rowCount(); ++row)
        texts << table()->item(row, 0)->text();
    return texts;
}

void TestSaveManageDialog::openOn(const QJsonArray& archives)
{
    // The task has to be in the service before refresh() asks for its list.
    m_service.createTask({{"taskId", kTask}, {"archives", archives}});
    m_dialog->show();
    m_dialog->refresh();
    // The row count alone would prove nothing for an empty list, as the table starts with 0 rows;
    // seeing the request shows that the list was really asked for.
    QTRY_COMPARE_WITH_TIMEOUT(requestCount("/pc/listTaskSnapshot"), 1, kWaitMs);
    QTRY_COMPARE_WITH_TIMEOUT(table()->rowCount(), archives.size(), kWaitMs);
}

void TestSaveManageDialog::typeName(const QString& name)
{
    QLineEdit* editor = nullptr;
    // The editor is looked up again at each poll because it opens only after the click. Visibility
    // is checked as well, since an editor that has ended its edit can remain a hidden child for a
    // while.
    QTRY_VERIFY_WITH_TIMEOUT(
        (editor = table()->viewport()->findChild<QLineEdit*>()) && editor->isVisible(), kWaitMs);
    // Replaces the old name the editor may hold, where typed keys could add to it.
    editor->setText(name);
    QTest::keyClick(editor, Qt::Key_Return);
}

void TestSaveManageDialog::listFillsTheTable_data()
{
    QTest::addColumn<QJsonArray>("archives");
    QTest::newRow("two snapshots") << QJsonArray{archive(kFirstSnap, "first"),
                                                 archive(kSecondSnap, "second")};
    QTest::newRow("none") << QJsonArray();
    QJsonArray many;
    for (int i = 0; i < 500; ++i)
        many.append(archive(kFirstSnap + i, QStringLiteral("snapshot %1").arg(i)));
    QTest::newRow("five hundred") << many;
}

void TestSaveManageDialog::listFillsTheTable()
{
    QFETCH(QJsonArray, archives);
    openOn(archives);
    // The id is compared as decimal text, so all its digits must have survived.
    QCOMPARE(FakeService::field(m_service.requestsTo("/pc/listTaskSnapshot").at(0), "form", "taskId"),
             QString::number(kTask));
    QStringList titles;
    for (int column = 0; column < table()->columnCount(); ++column)
        titles << table()->horizontalHeaderItem(column)->text();
    QCOMPARE(titles, (QStringList{"Archive name", "Create type", "Create time", "Operator",
                                  "Operation"}));
    for (int row = 0; row < archives.size(); ++row) {
        const QJsonObject given = archives.at(row).toObject();
        QCOMPARE(table()->item(row, 0)->text(), given.value("snapName").toString());
        QCOMPARE(table()->item(row, 1)->text(), QStringLiteral("manual"));
        QCOMPARE(table()->item(row, 2)->text(), QStringLiteral("2026-12-01 10:00:00"));
        QCOMPARE(table()->item(row, 3)->text(), QStringLiteral("ann\nAnn Lee"));
        QVERIFY(rowButton(row, "revertButton") && rowButton(row, "renameButton")
                && rowButton(row, "removeButton"));
    }
}

void TestSaveManageDialog::saveNowAddsASnapshot()
{
    openOn({archive(kFirstSnap, "first")});
    auto* save = m_dialog->findChild<QPushButton*>(QStringLiteral("saveButton"));
    save->click();
    QTRY_COMPARE_WITH_TIMEOUT(table()->rowCount(), 2, kWaitMs);
    QCOMPARE(requestCount("/pc/generateTaskSnapshot"), 1);
    // A second snapshot right away is not offered.
    QVERIFY(!save->isEnabled());
    QVERIFY(m_boxes.isEmpty());
}

void TestSaveManageDialog::rename_data()
{
    // An empty "sent" means that no rename request may go out at all; "emptyNameBoxes" is how many
    // complaints the typed names cause.
    QTest::addColumn<QStringList>("typed");
    QTest::addColumn<QString>("sent");
    QTest::addColumn<int>("emptyNameBoxes");
    QTest::newRow("new name") << QStringList{"renamed"} << "renamed" << 0;
    QTest::newRow("same name") << QStringList{"second"} << QString() << 0;
    // Each empty name brings one box and a new editor: two empty entries give two boxes, and only
    // "again" is sent.
    QTest::newRow("empty, then a name") << QStringList{"", "", "again"} << "again" << 2;
}

void TestSaveManageDialog::rename()
{
    QFETCH(QStringList, typed);
    QFETCH(QString, sent);
    QFETCH(int, emptyNameBoxes);
    openOn({archive(kFirstSnap, "first"), archive(kSecondSnap, "second")});
    rowButton(1, "renameButton")->click();
    for (const QString& name : typed) {
        // Taken before typing, so each empty name waits for its own box: from 0 to 1 for the
        // first, from 1 to 2 for the second.
        const int shown = m_boxes.size();
        typeName(name);
        // The box comes once the edit has ended, and the next editor with it.
        if (name.isEmpty())
            QTRY_COMPARE_WITH_TIMEOUT(m_boxes.size(), shown + 1, kWaitMs);
    }
    // That nothing is sent cannot be polled for, so a fixed pause gives an unwanted request time
    // to arrive before the count is compared.
    if (sent.isEmpty())
        QTest::qWait(200);
    else
        QTRY_COMPARE_WITH_TIMEOUT(requestCount("/pc/renameSnapshot"), 1, kWaitMs);
    QCOMPARE(m_boxes.size(), emptyNameBoxes);
    for (const QString& box : qAsConst(m_boxes))
        QCOMPARE(box, QStringLiteral("|Snap name cannot be empty"));
    const QJsonArray renames = m_service.requestsTo("/pc/renameSnapshot");
    QCOMPARE(renames.size(), sent.isEmpty() ? 0 : 1);
    if (sent.isEmpty())
        return;
    QCOMPARE(FakeService::field(renames.at(0), "form", "snapId"), QString::number(kSecondSnap));
    QCOMPARE(FakeService::field(renames.at(0), "form", "snapName"), sent);
    QCOMPARE(names(), (QStringList{"first", sent}));
    // The service's own record is read too, so a name changed only in the table would not pass.
    const QJsonArray stored = m_service.task(kTask).value("archives").toArray();
    QCOMPARE(stored.at(1).toObject().value("snapName").toString(), sent);
}

void TestSaveManageDialog::abandonedEditSendsNothing()
{
    openOn({archive(kFirstSnap, "first"), archive(kSecondSnap, "second"),
            archive(kSecondSnap + 1, "third")});
    const QString shots = qEnvironmentVariable("ZORVU_SHOT_DIR");
    if (!shots.isEmpty()) {
        qApp->setStyleSheet(Common::readTextFile(":/qss/app.qss", "UTF-8"));
        QVERIFY(m_dialog->grab().save(shots + "/savemanage_rows.png"));
        qApp->setStyleSheet(QString());
    }
    rowButton(1, "renameButton")->click();
    QLineEdit* editor = nullptr;
    QTRY_VERIFY_WITH_TIMEOUT(
        (editor = table()->viewport()->findChild<QLineEdit*>()) && editor->isVisible(), kWaitMs);
    // Differs from "second", so an edit kept by mistake would show in the table or as a request.
    editor->setText(QStringLiteral("not kept"));
    QTest::keyClick(editor, Qt::Key_Escape);
    QTest::qWait(200);
    QCOMPARE(names(), (QStringList{"first", "second", "third"}));
    QCOMPARE(requestCount("/pc/renameSnapshot"), 0);
    QVERIFY(m_boxes.isEmpty());
}

void TestSaveManageDialog::removeAsksNothing()
{
    openOn({archive(kFirstSnap, "first"), archive(kSecondSnap, "second")});
    rowButton(0, "removeButton")->click();
    // Once the row is gone the remove request must have been recorded, which makes at(0) below
    // valid.
    QTRY_COMPARE_WITH_TIMEOUT(names(), QStringList{"second"}, kWaitMs);
    QCOMPARE(FakeService::field(m_service.requestsTo("/pc/removeSnapshot").at(0), "form", "snapId"),
             QString::number(kFirstSnap));
    QVERIFY(m_boxes.isEmpty());
}

void TestSaveManageDialog::revertAsksFirst_data()
{
    QTest::addColumn<int>("answer");
    QTest::addColumn<bool>("reverted");
    QTest::newRow("yes") << 1 << true;
    QTest::newRow("no") << 0 << false;
}

void TestSaveManageDialog::revertAsksFirst()
{
    QFETCH(int, answer);
    QFETCH(bool, reverted);
    openOn({archive(kFirstSnap, "first"), archive(kSecondSnap, "second")});
    // Queued before the click, because the question may come while click() is still running.
    m_answers << answer;
    rowButton(1, "revertButton")->click();
    const QString question =
        QStringLiteral("|Are you sure you want to restore to the current version?");
    if (!reverted) {
        QTest::qWait(200);
        QCOMPARE(m_boxes, QStringList{question});
        QCOMPARE(requestCount("/pc/revertSnapshot"), 0);
        return;
    }
    // openOn made the first listing, so the second is the reload after the revert. The boxes are
    // then compared without waiting: the success box has to come before that reload.
    QTRY_COMPARE_WITH_TIMEOUT(requestCount("/pc/listTaskSnapshot"), 2, kWaitMs);
    QCOMPARE(m_boxes, (QStringList{question, "|recovery was successful"}));
    QCOMPARE(m_service.task(kTask).value("reverted").toArray(), QJsonArray{kSecondSnap});
}

void TestSaveManageDialog::refusalsShowTheServersText_data()
{
    QTest::addColumn<QString>("path");
    QTest::addColumn<QString>("button");
    QTest::newRow("save now") << "/pc/generateTaskSnapshot" << "saveButton";
    QTest::newRow("remove") << "/pc/removeSnapshot" << "removeButton";
    QTest::newRow("revert") << "/pc/revertSnapshot" << "revertButton";
}

void TestSaveManageDialog::refusalsShowTheServersText()
{
    QFETCH(QString, path);
    QFETCH(QString, button);
    openOn({archive(kFirstSnap, "first")});
    // Set after openOn, so the dialog first fills normally and only the pressed action is refused.
    m_service.setReply(path, {{"code", 500}, {"desc", "archive busy"}});
    // For a revert this says yes to the question, and the refusal box then gets 0. Saving and
    // removing ask nothing, so there the refusal box itself takes the 1.
    m_answers << 1;
    auto* pressed = button == "saveButton"
        ? m_dialog->findChild<QPushButton*>(QStringLiteral("saveButton"))
        : rowButton(0, qPrintable(button));
    pressed->click();
    // value() gives an empty string for index -1, so polling is harmless while no box has come.
    // The last box is compared because a revert shows its question first.
    QTRY_COMPARE_WITH_TIMEOUT(m_boxes.value(m_boxes.size() - 1), QStringLiteral("|archive busy"),
                              kWaitMs);
    QTest::qWait(100);
    // Still only the listing from openOn: a refused action does not reload the table.
    QCOMPARE(requestCount("/pc/listTaskSnapshot"), 1);
    QCOMPARE(names(), QStringList{"first"});
    QVERIFY(m_dialog->findChild<QPushButton*>(QStringLiteral("saveButton"))->isEnabled());
}

void TestSaveManageDialog::closeDropsThePendingReply_data()
{
    QTest::addColumn<bool>("escape");
    QTest::newRow("close button") << false;
    QTest::newRow("escape key") << true;
}

void TestSaveManageDialog::closeDropsThePendingReply()
{
    QFETCH(bool, escape);
    // openOn would wait for the rows, so the steps are done by hand here: the reply is held for
    // 500 ms and the dialog closes in between.
    m_service.setReply("/pc/listTaskSnapshot",
                       {{"data", QJsonArray{archive(kFirstSnap, "first")}}, {"hang_ms", 500}});
    m_dialog->show();
    m_dialog->refresh();
    QTRY_COMPARE_WITH_TIMEOUT(requestCount("/pc/listTaskSnapshot"), 1, kWaitMs);
    if (escape)
        QTest::keyClick(m_dialog, Qt::Key_Escape);
    else
        m_dialog->findChild<QPushButton*>(QStringLiteral("closeButton"))->click();
    QVERIFY(!m_dialog->isVisible());
    // Longer than the 500 ms delay, so the reply has had time to arrive. The closed dialog must
    // still exist here, as its table is read next and cleanup() deletes it.
    QTest::qWait(800);
    QCOMPARE(table()->rowCount(), 0);
    QVERIFY2(m_boxes.isEmpty(), qPrintable(m_boxes.join(";")));
}

QTEST_MAIN(TestSaveManageDialog)
#include "tst_savemanagedialog.moc"
