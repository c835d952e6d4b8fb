// The checks the edit page starts: when each may start, what the error checker is told before it
// shows, and the clearance check with its fix of every finding as one undoable change.

#include "../support/editpagetesthost.h"
#include "../support/fakeservice.h"

#include "Frames/checker/checkerrordialog.h"
#include "Frames/checker/consistencycheckdialog.h"
#include "Frames/termbase/termscheckdialog.h"
#include "Frames/termbase/termscheckwidget.h"
#include "Frames/termbase/typocheckdialog.h"
#include "media/videoframeinfo.h"
#include "player/bakaplayer.h"
#include "timeline/axispanelwavebyframe.h"
#include "timeline/axisprocesswidget.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QtTest>

namespace {

using Lines = QList<SubCtx::SubtitleDialog>;

// One frame lasts 40 ms here, so a shot change at frame n lies at n * 40 ms: frame 27 is 1080 ms.
// The expected times in the clearance tests rest on this figure and would have to be worked out
// again if it changed.
constexpr double kFrameSeconds = 0.04;
const QString kNotLoaded = QStringLiteral("Subtitle file not loaded!");

} // namespace

// Each test drives a fresh page through its buttons, then reads the model, the undo stack, the
// dialogs and what the host recorded. The settings singleton and the fake service outlive a single
// test, so the request log is emptied before each one and the login is dropped after it.
class TestEditPageChecks : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void guards_data();
    void guards();
    void termsCheckOpensWithoutDocumentAndResets();
    void errorCheckerRestoredWhenMinimized();
    void errorCheckerOfLocalDocument();
    void errorCheckerAsksTheServer_data();
    void errorCheckerAsksTheServer();
    void clearanceNeedsShotChanges();
    void clearanceFindsAndFixesBothEdgesInOneStep();
    void eliminateAllTimesAndDeletedLines();
    void eliminateAllWithoutGapsDoesNothing();
    void eliminateAllKeepsLinesAFrameLong_data();
    void eliminateAllKeepsLinesAFrameLong();
    void rowEliminateKeepsLinesAFrameLong();

private:
    SubtitleModelBase* model() { return pageModel(*m_page); }
    AxisProcessWidget* strip() { return m_page->findChild<AxisProcessWidget*>(); }
    CheckErrorDialog* checker() { return m_page->checkErrorDialog(); }
    QPushButton* button(const char* name)
    {
        return m_page->findChild<QPushButton*>(QLatin1String(name));
    }
    // A missing button makes QVERIFY2 return from this helper, not from the calling test: the
    // failure is recorded and the null pointer is not used, but the test runs on to its next
    // statement. Searching for QAbstractButton lets tool buttons match as well as push buttons.
    void click(const char* name)
    {
        QAbstractButton* target = m_page->findChild<QAbstractButton*>(QLatin1String(name));
        QVERIFY2(target, name);
        target->click();
    }
    // 25 frames a second over `frames` frames, and a frame timeline holding `shotFrames`.
    void prepareTimeline(int frames, const QList<int>& shotFrames)
    {
        // The packets reach the page because this shared pointer refers to the player's own frame
        // list. With 300 frames the list runs from 0 to 11.96 s, past the end of the last line
        // loaded by init at 9 s.
        QSharedPointer<VideoFrameInfo> info = m_page->findChild<BakaPlayer*>()->frameInfo();
        for (int i = 0; i < frames; ++i) {
            VideoFrameInfo::Frame frame;
            frame.orderTime = frame.ptsTime = i * kFrameSeconds;
            info->addPacket(frame);
        }
        AxisPanelWaveByFrame::ShotChanges shots;
        // A shot is handed over both as a frame number and as milliseconds, so frame 125 becomes
        // (125, 5000).
        for (int frame : shotFrames)
            shots << qMakePair(frame, int(frame * kFrameSeconds * 1000));
        m_page->findChild<AxisPanelWaveByFrame*>()->setShotChanges(shots);
    }
    // Builds a finding by hand, so a test can choose times that no check would produce. Edge 0 is
    // the line's start and 1 its end, and shotTime is in seconds. The index and item are looked up
    // at once, so the row has to exist when this is called.
    GapInfo gapOf(int row, int edge, double shotTime)
    {
        GapInfo gap;
        gap.row = row;
        gap.edge = edge;
        gap.shotTime = shotTime;
        gap.index = model()->index(row, 0);
        gap.item = model()->item(row, 0);
        return gap;
    }

    // Counts the admin requests that reached the fake service since init emptied its log, which
    // lets a test prove that a click sent none.
    int adminQueries()
    {
        int count = 0;
        for (const QJsonValue& request : m_service.requests())
            count += request.toObject().value("path").toString() == "/pc/checkIsTaskAdmin";
        return count;
    }

    // Collects the texts of message boxes that went past the host. Nothing here empties it between
    // tests, so one such box fails the cleanup of the tests that follow too.
    QStringList m_escaped;
    // The page keeps the address of this member. Init assigns a new value to it rather than
    // replacing the object, and does so before the next page exists, so the pointer stays valid
    // for the page's whole life.
    EditPageTestHost m_host;
    SubtitleEditPage* m_page = nullptr;
    FakeService m_service;
};

void TestEditPageChecks::initTestCase()
{
    GlobalSettings* settings = GlobalSettings::instance();
    settings->init();
    catchRealBoxes(m_escaped);
    // If the service does not start, initTestCase fails and QtTest runs none of the test
    // functions, so no request goes out to a host left over in the settings.
    QVERIFY(m_service.start());
    settings->setValue(GlobalSettings::RequestHost, m_service.apiUrl());
    settings->setValue(GlobalSettings::SignKey, FakeService::signKey());
    settings->setValue(GlobalSettings::SkKey, FakeService::skKey());
}

void TestEditPageChecks::init()
{
    m_service.clearRequests();
    m_host = EditPageTestHost();
    m_page = new SubtitleEditPage;
    m_page->setHost(&m_host);
    // Four rows are the common starting point: three timed lines and, at row 2, one whose start
    // and end are both 0. The clearance tests use that one to show that an untimed line is passed
    // over.
    loadLines(*m_page, {testLine(1000, 2000, "a"), testLine(5000, 6000, "b"), testLine(0, 0, "c"),
                        testLine(8000, 9000, "d")});
}

void TestEditPageChecks::cleanup()
{
    // The page goes before the log-out, so no live page reacts to it. The login is held by the
    // singleton and would otherwise carry over into the next data row. The check for escaped boxes
    // comes last, because a failing QVERIFY2 returns and would skip whatever followed it.
    delete m_page;
    if (GlobalSettings::instance()->hasLogin())
        GlobalSettings::instance()->setLoggedOut();
    m_page = nullptr;
    QVERIFY2(m_escaped.isEmpty(), qPrintable(m_escaped.join('|')));
}

// The rows without a document are logged in, so the message can come from the missing document
// alone. Spelling needs both a document and a login, while consistency opens for a logged-out
// user. An empty message means that the dialog is expected to open.
void TestEditPageChecks::guards_data()
{
    QTest::addColumn<QString>("buttonName");
    QTest::addColumn<bool>("loaded");
    QTest::addColumn<bool>("loggedIn");
    QTest::addColumn<QString>("message");

    QTest::newRow("error check, no document") << "contentCheckButton" << false << true << kNotLoaded;
    QTest::newRow("spelling, no document") << "spellingCheckButton" << false << true << kNotLoaded;
    QTest::newRow("spelling, logged out") << "spellingCheckButton" << true << false << "Please login!";
    QTest::newRow("spelling") << "spellingCheckButton" << true << true << QString();
    QTest::newRow("consistency, no document") << "consistencyCheckButton" << false << true << kNotLoaded;
    QTest::newRow("consistency") << "consistencyCheckButton" << true << false << QString();
}

void TestEditPageChecks::guards()
{
    QFETCH(QString, buttonName);
    QFETCH(bool, loaded);
    QFETCH(bool, loggedIn);
    QFETCH(QString, message);
    // A file name is what makes the page count as loaded. Init has put four lines into the table
    // by now, yet the rows that skip this call still expect the "not loaded" message. The path
    // need not exist.
    if (loaded)
        m_page->setCurrentFile(QStringLiteral("/nowhere/a.srt"));
    if (loggedIn)
        GlobalSettings::instance()->setLoggedIn();
    click(qPrintable(buttonName));
    // All three dialogs are read here even in the rows where the click is refused, so each must
    // exist as soon as the page does, hidden until it is opened.
    const QList<QDialog*> shown{checker(), m_page->typoCheckDialog(),
                                m_page->findChild<ConsistencyCheckDialog*>()};
    int visible = 0;
    for (QDialog* dialog : shown)
        visible += dialog->isVisible();
    if (message.isEmpty()) {
        QCOMPARE(m_host.boxes, QStringList());
        QCOMPARE(visible, 1);
    } else {
        QCOMPARE(m_host.boxes, QStringList{message});
        QCOMPARE(visible, 0);
    }
}

void TestEditPageChecks::termsCheckOpensWithoutDocumentAndResets()
{
    auto* terms = m_page->termsCheckDialog();
    // A text left from an earlier run is planted first, so the empty label below proves that
    // opening the dialog cleared it. No file name is set, and the click still raises no box.
    terms->widget()->setNotifyText(QStringLiteral("earlier"));
    click("termsCheckButton");
    QVERIFY(terms->isVisible());
    QVERIFY(terms->widget()->resultTable()->rowCount() == 0);
    QVERIFY(terms->findChild<QLabel*>("notifyLabel")->text().isEmpty());
    QCOMPARE(m_host.boxes, QStringList());
}

void TestEditPageChecks::errorCheckerRestoredWhenMinimized()
{
    m_page->setCurrentFile(QStringLiteral("/nowhere/a.srt"));
    // The page's task differs from the checker's on purpose. A restart would clear the checker,
    // give it 41 and ask the server. Keeping 7, a clear count of 0 and no query show that a
    // minimized checker is just brought back with its results.
    m_page->projectData().taskId = 41;
    checker()->setTaskId(7);
    checker()->setWindowState(Qt::WindowMinimized);
    click("contentCheckButton");
    QVERIFY(!checker()->isMinimized());
    QVERIFY(checker()->isVisible());
    QCOMPARE(checker()->clearCount(), 0);
    QCOMPARE(checker()->taskId(), qint64(7));
    QCOMPARE(adminQueries(), 0);
}

void TestEditPageChecks::errorCheckerOfLocalDocument()
{
    m_page->setCurrentFile(QStringLiteral("/nowhere/a.srt"));
    // Stale values from a cloud task are planted so that the click has something to overwrite.
    // Without a task on the page the checker gets -1 and three false flags, and it shows at once
    // because no server answer is awaited.
    checker()->setTaskId(7);
    checker()->setCloudState(true, true, true);
    click("contentCheckButton");
    QVERIFY(checker()->isVisible());
    QCOMPARE(checker()->clearCount(), 1);
    QCOMPARE(checker()->taskId(), qint64(-1));
    QCOMPARE(checker()->cloudState(), (QList<bool>{false, false, false}));
    QCOMPARE(adminQueries(), 0);
    // Pressed again while shown, it starts afresh.
    click("contentCheckButton");
    QCOMPARE(checker()->clearCount(), 2);
}

void TestEditPageChecks::errorCheckerAsksTheServer_data()
{
    QTest::addColumn<QJsonObject>("reply");
    QTest::addColumn<bool>("loggedIn");
    // The first flag is the admin answer, the second is true once the server has answered
    // successfully, and the third follows the login. A failed request leaves all three false, even
    // for a logged-in user. The answer counts as admin whether it comes as the number 1 or as
    // text.
    QTest::addColumn<QList<bool>>("cloudState");

    const auto answer = [](const QJsonValue& data) {
        return QJsonObject{{"code", 200}, {"desc", "success"}, {"data", data}};
    };
    QTest::newRow("admin") << answer(1) << true << QList<bool>{true, true, true};
    QTest::newRow("admin as text, logged out") << answer("1") << false
                                               << QList<bool>{true, true, false};
    QTest::newRow("not admin") << answer(0) << true << QList<bool>{false, true, true};
    QTest::newRow("failure") << QJsonObject{{"code", 500}, {"desc", "broken"}} << true
                             << QList<bool>{false, false, false};
}

void TestEditPageChecks::errorCheckerAsksTheServer()
{
    QFETCH(QJsonObject, reply);
    QFETCH(bool, loggedIn);
    QFETCH(QList<bool>, cloudState);
    m_page->setCurrentFile(QStringLiteral("/nowhere/a.srt"));
    m_page->projectData().taskId = 41;
    if (loggedIn)
        GlobalSettings::instance()->setLoggedIn();
    m_service.setReply(QStringLiteral("/pc/checkIsTaskAdmin"), reply);
    click("contentCheckButton");
    // Shown only once the answer is in.
    QVERIFY(checker()->isHidden());
    QCOMPARE(checker()->clearCount(), 0);
    // The reply arrives through the event loop, which this macro keeps running for up to 10
    // seconds. Clearing and showing happen together after the answer, even when it is a failure,
    // and the failure raises no box.
    QTRY_VERIFY_WITH_TIMEOUT(checker()->isVisible(), 10000);
    QCOMPARE(checker()->clearCount(), 1);
    QCOMPARE(checker()->taskId(), qint64(41));
    QCOMPARE(checker()->cloudState(), cloudState);
    QCOMPARE(adminQueries(), 1);
    QCOMPARE(m_host.boxes, QStringList());
}

void TestEditPageChecks::clearanceNeedsShotChanges()
{
    // The timeline has frames but no shot changes, so the message comes from the missing shots
    // alone. No file name is set in the clearance tests, and the check does not ask for one.
    prepareTimeline(300, {});
    click("clearanceCheckButton");
    QCOMPARE(m_host.boxes,
             QStringList{"Please check the shot change before using this function"});
    QVERIFY(strip()->gapInfos().isEmpty());
}

void TestEditPageChecks::clearanceFindsAndFixesBothEdgesInOneStep()
{
    // Line 0: both edges within 4 frames of a shot change; line 1 starts on one; line 2 is
    // all zero and left out.
    prepareTimeline(300, {27, 49, 125, 3});
    click("clearanceCheckButton");
    QCOMPARE(m_host.boxes, QStringList());
    const QList<GapInfo> gaps = strip()->gapInfos();
    QCOMPARE(gaps.size(), 2);
    QCOMPARE(m_page->findChild<QLabel*>(QStringLiteral("gapNotifyLabel"))->text(),
             QStringLiteral("2 gaps detected"));

    const int commands = m_page->undoStack()->count();
    click("eliminateAllButton");
    QCOMPARE(m_page->undoStack()->count(), commands + 1);
    QCOMPARE(model()->dialogAt(0).start, 1080);
    QCOMPARE(model()->dialogAt(0).end, 1960);
    QCOMPARE(model()->dialogAt(1).start, 5000);
    QVERIFY(strip()->gapInfos().isEmpty());
    QCOMPARE(m_page->findChild<QLabel*>(QStringLiteral("gapNotifyLabel"))->text(),
             QStringLiteral("0 gaps detected"));

    // One undo has to bring back both edges, which holds only if the two moves were pushed as a
    // single command.
    m_page->undoStack()->undo();
    QCOMPARE(model()->dialogAt(0).start, 1000);
    QCOMPARE(model()->dialogAt(0).end, 2000);
}

void TestEditPageChecks::eliminateAllTimesAndDeletedLines()
{
    // The findings are added from the last row to the first, and their times test the conversion
    // to milliseconds: 12.3456 s is cut to 12345, not rounded up, and 4.35 s has to give 4350.
    strip()->addGapRow(gapOf(3, 1, 12.3456));
    strip()->addGapRow(gapOf(1, 0, 4.35));
    strip()->addGapRow(gapOf(0, 0, 0.5));
    // The line the last finding belongs to goes after the check.
    model()->removeRow(0);

    const int commands = m_page->undoStack()->count();
    click("eliminateAllButton");
    QCOMPARE(m_page->undoStack()->count(), commands + 1);
    QCOMPARE(model()->rowCount(), 3);
    QCOMPARE(model()->dialogAt(0).start, 4350);
    QCOMPARE(model()->dialogAt(0).end, 6000);
    QCOMPARE(model()->dialogAt(1).start, 0);
    QCOMPARE(model()->dialogAt(2).start, 8000);
    QCOMPARE(model()->dialogAt(2).end, 12345);
    QVERIFY(strip()->gapInfos().isEmpty());
}

void TestEditPageChecks::eliminateAllWithoutGapsDoesNothing()
{
    const int commands = m_page->undoStack()->count();
    click("eliminateAllButton");
    QCOMPARE(m_page->undoStack()->count(), commands);
    QCOMPARE(m_host.boxes, QStringList());
}

void TestEditPageChecks::eliminateAllKeepsLinesAFrameLong_data()
{
    QTest::addColumn<int>("start");
    QTest::addColumn<int>("end");
    QTest::addColumn<int>("shotFrame");
    QTest::addColumn<int>("threshold");
    QTest::addColumn<int>("newStart");
    QTest::addColumn<int>("newEnd");
    QTest::addColumn<int>("copies");
    QTest::addColumn<QString>("toast");
    const QString one = QStringLiteral("1 edge was left in place: its line would be shorter than one frame");
    // The shot at 178 is 7120 ms. The start moves there from 7000, and the end stays at 7300
    // because moving it too would leave a line of no length.
    QTest::newRow("both edges near one shot")
        << 7000 << 7300 << 178 << 4 << 7120 << 7300 << 1 << one;
    // The shot at 34 is 1360 ms, past the end at 1200, so the start stays. The end can still move
    // out to 1360, and the toast counts the one edge left behind.
    QTest::newRow("start past the end") << 1000 << 1200 << 34 << 10 << 1000 << 1360 << 1 << one;
    QTest::newRow("shorter than a frame, end moves out")
        << 1000 << 1020 << 27 << 2 << 1000 << 1080 << 1 << one;
    // The shot at 24 is 960 ms, one frame before the start. Only the start is within the
    // threshold, and moving it outwards lengthens the line, so there is no toast.
    QTest::newRow("both edges move apart") << 1000 << 2000 << 24 << 1 << 960 << 2000 << 1 << QString();
    QTest::newRow("start moves in") << 1000 << 1120 << 26 << 1 << 1040 << 1120 << 1 << QString();
    QTest::newRow("two lines past their ends")
        << 1000 << 1200 << 34 << 10 << 1000 << 1360 << 2
        << QStringLiteral("2 edges were left in place: their lines would be shorter than one frame");
}

void TestEditPageChecks::eliminateAllKeepsLinesAFrameLong()
{
    QFETCH(int, start);
    QFETCH(int, end);
    QFETCH(int, shotFrame);
    QFETCH(int, threshold);
    QFETCH(int, newStart);
    QFETCH(int, newEnd);
    QFETCH(int, copies);
    QFETCH(QString, toast);
    Lines lines;
    for (int copy = 0; copy < copies; ++copy)
        lines << testLine(start, end, "a");
    loadLines(*m_page, lines);
    prepareTimeline(300, {shotFrame});
    m_page->findChild<QLineEdit*>("gapFrameIntervalEdit")->setText(QString::number(threshold));
    click("clearanceCheckButton");
    // Makes sure the check found something, since the button does nothing without findings and an
    // edge left in place would then prove nothing.
    QVERIFY(!strip()->gapInfos().isEmpty());
    click("eliminateAllButton");
    for (int row = 0; row < copies; ++row) {
        QCOMPARE(model()->dialogAt(row).start, newStart);
        QCOMPARE(model()->dialogAt(row).end, newEnd);
    }
    QCOMPARE(m_host.toasts, toast.isEmpty() ? QStringList() : QStringList{toast});
}

// A row's own "eliminate" leaves the edge of a line it would squeeze below a frame, and says so.
void TestEditPageChecks::rowEliminateKeepsLinesAFrameLong()
{
    loadLines(*m_page, {testLine(1000, 1200, "a")});
    prepareTimeline(300, {34});
    m_page->findChild<QLineEdit*>("gapFrameIntervalEdit")->setText(QStringLiteral("10"));
    click("clearanceCheckButton");
    auto* table = strip()->findChild<QTableWidget*>(QStringLiteral("tableWidget"));
    QCOMPARE(table->rowCount(), 2);
    const int commands = m_page->undoStack()->count();
    // The second button in the cell is the one wanted, and its text is compared before the click
    // so that a new button order fails here. The first finding is the start, which would land at
    // 1360, past the end at 1200.
    QPushButton* eliminate = table->cellWidget(0, 1)->findChildren<QPushButton*>().at(1);
    QCOMPARE(eliminate->text(), QStringLiteral("eliminate"));
    eliminate->click();
    // A refused edge pushes no command at all. The end stays at 1200 too, because this button
    // deals with its own finding and not with the other one in the table.
    QCOMPARE(m_page->undoStack()->count(), commands);
    QCOMPARE(model()->dialogAt(0).start, 1000);
    QCOMPARE(model()->dialogAt(0).end, 1200);
    QCOMPARE(m_host.toasts,
             QStringList{"1 edge was left in place: its line would be shorter than one frame"});
}

QTEST_MAIN(TestEditPageChecks)
#include "tst_editpagechecks.moc"
