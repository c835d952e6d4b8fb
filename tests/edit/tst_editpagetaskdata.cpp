// An open cloud task of five parts on the edit page, against the stand-in service: the 10 s poll,
// the reload of parts other members changed with the user's part and place kept, local edits
// that go up before anything is reloaded, the sub-unit list and the part table, following the
// player through the parts, the snapshot combo, the save manager and the local project record.

#include "../support/editpagetesthost.h"
#include "../support/standinsession.h"
#include "tests/support/editpagetesting.h"

#include "Frames/cloud/savemanagedialog.h"
#include "Frames/cloud/subunitcontainer.h"
#include "Frames/cloud/subunitwidget.h"
#include "net/websocketclient.h"
#include "player/bakaplayer.h"
#include "project/projectmanage.h"
#include "timeline/axispanelwave.h"
#include "widgets/subtitletimeedit.h"

#include <QAbstractButton>
#include <QAction>
#include <QComboBox>
#include <QFile>
#include <QJsonArray>
#include <QLabel>
#include <QPlainTextEdit>
#include <QStandardItemModel>
#include <QTableView>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTimer>
#include <QtTest>

namespace {

using GS = GlobalSettings;

// Above 2^32, so an id passed on as 32 bits would name another task.
constexpr qint64 kTask = (qint64(1) << 40) + 9;
// The poll test looks for this value as bare digits in the sent JSON, so changing it means
// changing the literal there too.
constexpr qint64 kMember = 70;
// Baseline change time of a part. Tests announce a change by listing the part with kFirstTime + 1,
// and one step is enough to count as newer.
constexpr qint64 kFirstTime = 1000;

// Times are in milliseconds. The text is the translation, and documentPart derives the original by
// upper-casing it, so "b1" has the original "B1" and the two can't be mistaken for each other.
struct Line {
    int start;
    int end;
    QString text;
};

// One plan feeds both sides of a test: taskFileText turns it into the file the service hands out,
// and serverPart into the entry of the status. The server's range goes only into the status, so it
// can differ from what the lines cover.
struct PartPlan {
    qint64 id;
    QList<Line> lines;
    // The server's own range, or none.
    int serverStart = -1;
    // Read only when serverStart is zero or more.
    int serverEnd = -1;
};

// A: rows 1-2 over 1-4 s; B: rows 3-5 over 6-11 s; C: no lines; D: one line too long to count;
// E: one line, its range given by the server.
QList<PartPlan> taskParts()
{
    // Other tests depend on these numbers. The parts hold 2, 3, 0, 1 and 1 lines, so their first
    // rows are 1, 3, 6, 6 and 7. The gap from 4 to 6 s and the end at 80 s are used by the player
    // tracking rows.
    return {
        {101, {{1000, 2000, "a0"}, {3000, 4000, "a1"}}},
        {102, {{6000, 7000, "b0"}, {8000, 9000, "b1"}, {10000, 11000, "b2"}}},
        {103, {}},
        {104, {{20000, 60000, "d0"}}},
        {105, {{70000, 72000, "e0"}}, 65000, 80000},
    };
}

// Leaves the server's range out, so a reader of the file alone can't know it.
SubCtx::SubtitlePart documentPart(const PartPlan& plan)
{
    SubCtx::SubtitlePart part;
    part.id = QString::number(plan.id);
    for (const Line& line : plan.lines)
        part.dialogs << testLine(line.start, line.end, line.text, line.text.toUpper());
    return part;
}

// Writes the parts with the application's own writer and returns the bytes read back, or an empty
// array if writing or opening fails. The file stays at the path, which openTask relies on to have
// something to open. The list must not be empty, because its first entry becomes the primary part
// and the rest follow in order.
QByteArray taskFileText(const QList<PartPlan>& parts, const QString& path)
{
    SubCtx::SubtitleData document;
    document.format = 6;
    document.languages = GS::instance()->translationProperty;
    document.primaryPart = documentPart(parts.first());
    for (int i = 1; i < parts.size(); ++i)
        document.parts << documentPart(parts.at(i));
    if (!ProjectManage::writeDocumentAs(document, path, 2, 6, document.languages, false))
        return {};
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Ids are sent as strings and times as numbers. The start is an explicit null unless the plan has
// a range, and in that case both ends are sent.
QJsonObject serverPart(const PartPlan& plan, qint64 time)
{
    QJsonObject part{{"partId", QString::number(plan.id)},
                     {"partName", QStringLiteral("Part %1").arg(plan.id)},
                     {"lastModifyTimeNum", time},
                     {"currentProcess", QStringLiteral("step %1").arg(plan.id)},
                     {"subTimeStr", QStringLiteral("%1 s").arg(plan.id)},
                     {"subStartTime", QJsonValue::Null}};
    if (plan.serverStart >= 0) {
        part.insert("subStartTime", plan.serverStart);
        part.insert("subEndTime", plan.serverEnd);
    }
    return part;
}

// The parts as the server lists them, each changed at kFirstTime unless `times` says otherwise.
QJsonObject taskStatus(const QList<PartPlan>& parts, qint64 metaTime, int editRole = 1,
                       const QMap<qint64, qint64>& times = {})
{
    QJsonArray listed;
    for (const PartPlan& plan : parts)
        listed << serverPart(plan, times.value(plan.id, kFirstTime));
    // The parts sit inside the first entry of "snaps", while the role and the task-wide change
    // time are at the top level. A raised metaTime can therefore ask for a reload without any
    // part's time moving.
    return {{"editRole", editRole},
            {"metaModifyTime", metaTime},
            {"snaps", QJsonArray{QJsonObject{{"parts", listed}}}}};
}

} // namespace

// Each data row runs between init and cleanup with a new page and a fresh host, while the service,
// the temporary directory and the task file's path last for the whole run. Tests that need an open
// task call openTask first and then give up if it failed.
class TestEditPageTaskData : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();
    void cleanupTestCase();

    void pollAsksThePushChannel_data();
    void pollAsksThePushChannel();
    void reloadKeepsTheUsersPlace_data();
    void reloadKeepsTheUsersPlace();
    void unsyncedPartsComeFirst_data();
    void unsyncedPartsComeFirst();
    void lockHoldsInEveryPart_data();
    void lockHoldsInEveryPart();
    void subUnitsAndPartTable_data();
    void subUnitsAndPartTable();
    void trackingFollowsThePlayer_data();
    void trackingFollowsThePlayer();
    void snapshotComboShowsTheFirstPart();
    void storageRecord_data();
    void storageRecord();
    void saveManagerListsTheTaskSnapshots_data();
    void saveManagerListsTheTaskSnapshots();

private:
    // Finds widgets by object name, so renaming one in the page makes this return null at run time
    // rather than break the build.
    template <typename T = QWidget>
    T* child(const char* name) const { return m_page->findChild<T*>(QLatin1String(name)); }
    SubUnitContainer* units() const { return child<SubUnitContainer>("subUnitContainer"); }
    QLabel* status() const { return child<QLabel>("statusMsgLabel"); }
    QTimer* timer(const char* name) const
    {
        return m_page->findChild<QTimer*>(QLatin1String(name));
    }
    // Counts file requests since init cleared them. openTask already causes one, so tests compare
    // against a count taken beforehand instead of expecting an absolute number.
    int fetches() { return m_service.requestsTo(QStringLiteral("/pc/queryZvuml")).size(); }
    void serve(const QByteArray& fileText, int hangMs = 0);
    // Opens the task file the way a local open does, makes it the open task and applies the
    // server's first status, which reloads every part.
    void openTask();
    // Applies the status and waits until its reload has been applied.
    void applyStatus(const QJsonObject& status);
    // Selects a part through the sub-unit list, as the page itself sees a change of part; tests
    // then check that the project data follows.
    void showPart(int index) { units()->changeCurrentSubUnit(index, true); }
    void moveCursor(QPlainTextEdit* box, int position);
    QString rowText(int row) const;

    FakeService m_service;
    QTemporaryDir m_dir;
    // The page is given this object's address, so it has to outlive the page. init replaces the
    // contents in place, at a time when cleanup has already deleted the previous page.
    EditPageTestHost m_host;
    SubtitleEditPage* m_page = nullptr;
    // Collects message boxes that got past the host. cleanup fails the test if there are any.
    QStringList m_escaped;
    QString m_taskFile;
};

void TestEditPageTaskData::initTestCase()
{
    QVERIFY(m_dir.isValid());
    QVERIFY(m_service.start());
    useStandInService(m_service);
    // Checked once here because the poll test uses the client without testing it for null.
    QVERIFY(GS::instance()->webSocketClient());
    catchRealBoxes(m_escaped);
    // The base name matters: storageRecord expects a project recorded again from this file to be
    // called "snapshot_-1".
    m_taskFile = m_dir.filePath(QStringLiteral("tasks/task%1/snapshot_-1.zvuml").arg(kTask));
    QVERIFY(QDir().mkpath(QFileInfo(m_taskFile).absolutePath()));
}

// Settings are global and outlive a test, so the ones these tests depend on are set again before
// the page is constructed. The new host drops the boxes, toasts, executed dialogs and onExec
// handler of the previous row.
void TestEditPageTaskData::init()
{
    m_service.clearReplies();
    m_service.clearRequests();
    GS* settings = GS::instance();
    settings->translationProperty = TranslationProperty{0, 16, true, false};
    settings->setValue(GS::TranslationEditUp, QStringLiteral("1"));
    settings->setLoggedIn();
    m_host = EditPageTestHost();
    m_page = new SubtitleEditPage;
    m_page->setHost(&m_host);
}

// The page goes first, while the user is still logged in and the host is still there. The task
// file's directory is shared between tests, so an autosave next to it would otherwise carry over
// into the next one.
void TestEditPageTaskData::cleanup()
{
    delete m_page;
    m_page = nullptr;
    logOutIfLoggedIn();
    QFile::remove(m_taskFile + ProjectManage::kAutoSaveSuffix);
    QVERIFY2(m_escaped.isEmpty(), qPrintable(m_escaped.join('|')));
}

void TestEditPageTaskData::cleanupTestCase()
{
    m_service.stop();
}

// Sets the reply for later file requests, so it has to be called before the status that triggers
// the fetch. The bytes pass through a QString and must be valid UTF-8. With hangMs above zero the
// service is told to hold the answer, which gives a test time to act during the fetch.
void TestEditPageTaskData::serve(const QByteArray& fileText, int hangMs)
{
    QJsonObject rule{{"raw_body", QString::fromUtf8(fileText)},
                     {"content_type", "application/octet-stream"}};
    if (hangMs > 0)
        rule.insert("hang_ms", hangMs);
    m_service.setReply(QStringLiteral("/pc/queryZvuml"), rule);
}

// The order counts: the file is written before it is opened, the task ids are set before the state
// is invalidated, and the reply is in place before the status asks for it. A failed check here
// returns only from this function, which is why callers test currentTestFailed() before going on.
void TestEditPageTaskData::openTask()
{
    const QByteArray text = taskFileText(taskParts(), m_taskFile);
    QVERIFY(!text.isEmpty());
    QVERIFY(m_page->openSubtitle(m_taskFile, false, false, true, false));
    LocalStorage::TaskProjectItem item;
    item.name = QStringLiteral("task");
    item.taskId = kTask;
    item.taskMemberId = kMember;
    // Deliberately old, so that storageRecord can tell whether a status update refreshed the
    // record's time.
    item.lastModifiedTime = QDateTime(QDate(2020, 1, 1), QTime(0, 0));
    ProjectData& project = m_page->projectData();
    project.localProjectId = GS::instance()->localStorage()->addTaskProject(item);
    project.taskId = kTask;
    project.taskMemberId = kMember;
    m_page->invalidateProjectState();
    // The same bytes as the local file, so this first reload leaves the lines as they were and
    // only brings the page level with the server's times.
    serve(text);
    applyStatus(taskStatus(taskParts(), 1));
    QCOMPARE(units()->count(), 5);
}

// Clears the label first, because the success message of an earlier fetch would satisfy the wait
// at once. Use it only where a fetch is expected; otherwise the wait runs into its timeout and
// fails. The parameter hides the method of the same name, hence this->status().
void TestEditPageTaskData::applyStatus(const QJsonObject& status)
{
    this->status()->clear();
    m_page->updateTask(status);
    QTRY_COMPARE(this->status()->text(), QStringLiteral("Fetch Zvuml successfully"));
}

// textCursor() returns a copy, so the moved cursor has to be set back on the box. Moving it this
// way also drops any selection.
void TestEditPageTaskData::moveCursor(QPlainTextEdit* box, int position)
{
    QTextCursor cursor = box->textCursor();
    cursor.setPosition(position);
    box->setTextCursor(cursor);
}

// Reads the translation from the model of the part on show, so it tells which part is really
// loaded. A row past the end gives an empty string, as for the part without lines.
QString TestEditPageTaskData::rowText(int row) const
{
    SubtitleModelBase* model = subtitleTable(*m_page)->subtitleModel();
    return row < model->rowCount() ? model->dialogAt(row).ext.translation : QString();
}

void TestEditPageTaskData::pollAsksThePushChannel_data()
{
    QTest::addColumn<bool>("taskOpen");
    QTest::newRow("task open") << true;
    QTest::newRow("no task") << false;
}

void TestEditPageTaskData::pollAsksThePushChannel()
{
    QFETCH(bool, taskOpen);
    GS::instance()->webSocketClient()->open();
    // The poll is fired only once the service sees the connection, since the query travels over
    // that socket.
    QTRY_COMPARE_WITH_TIMEOUT(m_service.socketCount(), 1, 10000);
    if (taskOpen) {
        m_page->projectData().taskId = kTask;
        m_page->projectData().taskMemberId = kMember;
    }
    QTimer* poll = timer("taskPollTimer");
    QVERIFY(poll);
    QCOMPARE(poll->interval(), 10000);
    // Fires the timer's signal by name, which spares the test the ten-second wait and still goes
    // through the page's real connection.
    QVERIFY(QMetaObject::invokeMethod(poll, "timeout"));

    // Picks out the query frames by their text and ignores anything else sent over the socket.
    const auto queries = [this] {
        QList<QJsonObject> found;
        for (const QJsonValue& frame : m_service.frames()) {
            const QString text = frame.toObject().value("text").toString();
            if (text.contains(QLatin1String("QueryModify4PC")))
                found << QJsonDocument::fromJson(text.toUtf8()).object();
        }
        return found;
    };
    if (!taskOpen) {
        // A query that must not be sent can't be waited for, so the test gives it a fixed time to
        // show up.
        QTest::qWait(300);
        QVERIFY(queries().isEmpty());
        return;
    }
    QTRY_COMPARE(queries().size(), 1);
    const QByteArray sent = QJsonDocument(queries().first()).toJson(QJsonDocument::Compact);
    // The id is 1099511627785, and cut to 32 bits it would be 9. Searching the raw text accepts it
    // as a number or as a string.
    QVERIFY2(sent.contains(QByteArray::number(kTask)), sent.constData());
    QVERIFY2(sent.contains("\"taskMemberId\":70"), sent.constData());
}

void TestEditPageTaskData::reloadKeepsTheUsersPlace_data()
{
    QTest::addColumn<int>("shown");
    QTest::addColumn<int>("changed");       // the part whose second line the server changed
    QTest::addColumn<bool>("announced");    // its time raised in the status
    QTest::addColumn<bool>("partAdded");
    QTest::addColumn<bool>("newerMeta");
    QTest::addColumn<int>("editRole");
    QTest::addColumn<bool>("fetched");
    QTest::addColumn<QString>("shownText");

    QTest::newRow("the part shown") << 1 << 1 << true << false << false << 1 << true << "b1 new";
    QTest::newRow("another part") << 1 << 0 << true << false << false << 1 << true << "b1";
    QTest::newRow("the first part, shown") << 0 << 0 << true << false << false << 1 << true
                                           << "a1 new";
    QTest::newRow("a part added") << 1 << -1 << false << true << false << 1 << true << "b1";
    // The file has new text but no part's time is raised; the higher task-wide time alone has to
    // cause the fetch.
    QTest::newRow("newer task data") << 1 << 1 << false << false << true << 1 << true << "b1 new";
    // The file served does contain "b1 new", but nothing in the status says so. The old text must
    // stay, while the new role is still taken over.
    QTest::newRow("nothing newer, role taken") << 1 << 1 << false << false << false << 2 << false
                                               << "b1";
    // Role 3 stops the reload even though the part's time was raised, and the role itself is still
    // stored.
    QTest::newRow("no longer a participant") << 1 << 1 << true << false << false << 3 << false
                                             << "b1";
}

// Puts the user on the second line of a part with the cursor at position 2, applies a status, and
// checks that part, row and cursor survive. Position 2 is the end of "b1" but the middle of "b1
// new", so a cursor reset to either end of the new text would be noticed.
void TestEditPageTaskData::reloadKeepsTheUsersPlace()
{
    QFETCH(int, shown);
    QFETCH(int, changed);
    QFETCH(bool, announced);
    QFETCH(bool, partAdded);
    QFETCH(bool, newerMeta);
    QFETCH(int, editRole);
    QFETCH(bool, fetched);
    QFETCH(QString, shownText);

    openTask();
    if (QTest::currentTestFailed())
        return;
    showPart(shown);
    selectLine(*m_page, 1);
    moveCursor(m_page->translationEdit(), 2);
    // Row numbers run on through the parts: the first part has two lines, so the second starts at
    // row 3.
    const int firstRow = shown == 0 ? 1 : 3;
    QCOMPARE(subtitleTable(*m_page)->subtitleModel()->rowNumberBase(), firstRow);

    QList<PartPlan> parts = taskParts();
    QMap<qint64, qint64> times;
    if (changed >= 0) {
        parts[changed].lines[1].text += QStringLiteral(" new");
        if (announced)
            times.insert(parts.at(changed).id, kFirstTime + 1);
    }
    if (partAdded)
        parts << PartPlan{106, {{90000, 91000, "f0"}}};
    // Written to a separate file, so the server's version reaches the page only through a fetch
    // and never through the local task file.
    serve(taskFileText(parts, m_dir.filePath(QStringLiteral("server.zvuml"))));
    const QJsonObject status = taskStatus(parts, newerMeta ? 2 : 1, editRole, times);
    const int before = fetches();
    if (fetched) {
        applyStatus(status);
    } else {
        // Without a fetch there is no success message for applyStatus to wait for, so a fixed
        // pause takes its place.
        m_page->updateTask(status);
        QTest::qWait(300);
    }
    QCOMPARE(fetches() - before, fetched ? 1 : 0);
    QCOMPARE(m_page->projectData().editRole, editRole);

    QCOMPARE(units()->count(), parts.size());
    QCOMPARE(units()->currentIndex(), shown);
    QCOMPARE(m_page->projectData().currentPartIndex(), shown);
    QCOMPARE(subtitleTable(*m_page)->currentIndex().row(), 1);
    QCOMPARE(rowText(1), shownText);
    QCOMPARE(subtitleTable(*m_page)->subtitleModel()->rowNumberBase(), firstRow);
    QCOMPARE(m_page->translationEdit()->toPlainText(), shownText);
    QCOMPARE(m_page->translationEdit()->textCursor().position(), 2);
    // Looks at the stored project as well, since a change to a part that isn't on show can't be
    // seen in the table.
    if (changed >= 0 && fetched) {
        ProjectPart part;
        QVERIFY(m_page->projectData().partAt(changed, part));
        QCOMPARE(part.data.primaryPart.dialogs.at(1).ext.translation,
                 parts.at(changed).lines[1].text);
    }
    // A reload must not count as the user's edit: a leftover log entry would make the next status
    // look as if there were local work to push.
    QVERIFY(!m_page->isModified());
    QCOMPARE(m_page->projectData().modifiedLogSize(), 0);
}

void TestEditPageTaskData::unsyncedPartsComeFirst_data()
{
    QTest::addColumn<bool>("whileFetching");
    QTest::addColumn<int>("changed"); // the part another member changed
    // The user's edit is in part 1; another member's change of it is the conflict test's.
    QTest::newRow("edited before the status") << false << 0;
    QTest::newRow("edited while the file comes") << true << 1;
}

// Types a "#" before "b1" and brings in another member's change either after or before that. In
// both orders "#b1" has to survive, and the file from the server must not be applied over it.
void TestEditPageTaskData::unsyncedPartsComeFirst()
{
    QFETCH(bool, whileFetching);
    QFETCH(int, changed);
    openTask();
    if (QTest::currentTestFailed())
        return;
    showPart(1);
    selectLine(*m_page, 1);
    QList<PartPlan> parts = taskParts();
    parts[changed].lines[1].text = QStringLiteral("server's text");
    serve(taskFileText(parts, m_dir.filePath(QStringLiteral("server.zvuml"))),
          whileFetching ? 600 : 0);
    const QJsonObject serverStatus =
        taskStatus(parts, 1, 1, {{parts.at(changed).id, kFirstTime + 1}});
    const int before = fetches();

    // Typing at the start turns "b1" into "#b1". The log check confirms the page has recorded the
    // edit before the test goes on, though a failure inside the lambda leaves only the lambda.
    const auto edit = [this] {
        moveCursor(m_page->translationEdit(), 0);
        QTest::keyClicks(m_page->translationEdit(), "#");
        QVERIFY(m_page->projectData().modifiedLogSize() > 0);
    };
    if (whileFetching) {
        m_page->updateTask(serverStatus);
        // Shows that the fetch is under way, so the edit that follows really falls between request
        // and reply.
        QCOMPARE(status()->text(), QStringLiteral("Fetching Zvuml..."));
        edit();
        QTRY_COMPARE(fetches() - before, 1);
        // Longer than the 600 ms the reply is held back, so the file has arrived by the time the
        // text is checked.
        QTest::qWait(800);
    } else {
        edit();
        m_page->updateTask(serverStatus);
        QTest::qWait(300);
        QCOMPARE(fetches() - before, 0);
        // Saved locally before the push.
        QFile saved(m_taskFile);
        QVERIFY(saved.open(QIODevice::ReadOnly));
        QVERIFY(saved.readAll().contains("#b1"));
    }
    // openTask left exactly this message in the label, so for an edit made beforehand the check
    // also shows that a later step replaced it.
    QVERIFY(status()->text() != QStringLiteral("Fetch Zvuml successfully"));
    QCOMPARE(rowText(1), QStringLiteral("#b1"));
    // Edited before the status: the edit goes up instead of being reloaded over. Edited while
    // the fetch ran: it stays logged for the next push.
    if (whileFetching)
        QVERIFY(m_page->projectData().modifiedLogSize() > 0);
    else
        QTRY_COMPARE(m_service.requestsTo(QStringLiteral("/pc/synctask/pushAllSubs")).size(), 1);
    QCOMPARE(units()->currentIndex(), 1);
    QVERIFY2(m_host.boxes.isEmpty(), qPrintable(m_host.boxes.join('|')));
}

void TestEditPageTaskData::lockHoldsInEveryPart_data()
{
    QTest::addColumn<QString>("route");
    QTest::addColumn<bool>("timeLock"); // else the content lock
    QTest::newRow("time boxes") << "time boxes" << true;
    QTest::newRow("offset dialog") << "offset dialog" << true;
    QTest::newRow("timeline drag") << "timeline drag" << true;
    QTest::newRow("typing the original") << "typing" << false;
}

// The lock is set while the first part is shown and tried in the second.
void TestEditPageTaskData::lockHoldsInEveryPart()
{
    QFETCH(QString, route);
    QFETCH(bool, timeLock);
    openTask();
    if (QTest::currentTestFailed())
        return;
    showPart(0);
    selectLine(*m_page, 0);
    // Accepts any dialog the host is asked to run, so unchanged times can't be put down to a
    // cancelled dialog.
    m_host.onExec = [](QDialog*) { return int(QDialog::Accepted); };
    (timeLock ? m_page->timeLockAction() : m_page->contentLockAction())->trigger();
    QVERIFY(m_page->projectData().lock().lockTime == timeLock);
    showPart(1);
    selectLine(*m_page, 1);
    SubtitleModelBase* model = subtitleTable(*m_page)->subtitleModel();
    const SubCtx::SubtitleDialog before = model->dialogAt(1);
    QCOMPARE(before.ext.translation, QStringLiteral("b1"));
    // Drops toasts from setting the lock, so that the comparison below sees only what the attempt
    // itself produced.
    m_host.toasts.clear();

    if (route == "time boxes") {
        auto* from = child<SubtitleTimeEdit>("fromEdit");
        {
            // Keeps the box from announcing the new value, so the explicit commit below is the one
            // attempt being tested.
            const QSignalBlocker blocker(from);
            from->setValue(before.start + 1000);
        }
        m_page->tryCommitDialogEdit();
    } else if (route == "offset dialog") {
        m_page->on_offsetTimeButton_clicked();
    } else if (route == "timeline drag") {
        auto* panel = child<AxisPanelWave>("panel");
        // Imitates a finished drag: the block is moved from 8000-9000 to 8500-9500 and the panel
        // then reports it. The model must still hold the old times afterwards.
        DialogBlock* block = panel->blockForKey(model->item(1, 0));
        QVERIFY(block);
        block->start += 500;
        block->end += 500;
        emit panel->dialogBlockChanged(block);
    } else {
        // The content lock works by making the box read-only, so the keystrokes are ignored and no
        // toast is expected on this route.
        QVERIFY(m_page->originalEdit()->isReadOnly());
        QTest::keyClicks(m_page->originalEdit(), "typed");
        m_page->tryCommitDialogEdit();
    }
    const SubCtx::SubtitleDialog after = model->dialogAt(1);
    QCOMPARE(after.start, before.start);
    QCOMPARE(after.end, before.end);
    QCOMPARE(after.ext.original, before.ext.original);
    if (timeLock)
        QCOMPARE(m_host.toasts, QStringList{"Operation failed. The caption is locked."});
    // A refused edit must not leave an undo step behind either.
    QCOMPARE(m_page->undoStack()->count(), 0);
    QCOMPARE(subtitleTable(*m_page)->subtitleModel()->subtitleLock().lockTime, timeLock);
    QCOMPARE(subtitleTable(*m_page)->subtitleModel()->subtitleLock().lockContent, !timeLock);
}

void TestEditPageTaskData::subUnitsAndPartTable_data()
{
    QTest::addColumn<int>("part");
    QTest::addColumn<QString>("startText");
    QTest::addColumn<QString>("endText");
    QTest::addColumn<int>("firstRow");
    QTest::addColumn<int>("rowCount");
    QTest::addColumn<QStringList>("tableRow");

    QTest::newRow("lines")
        << 0 << "0" << "0" << 1 << 2
        << QStringList{"Part 101", "00:00:01,000", "00:00:04,000", "1~2row", "2"};
    // The list shows minutes to one decimal here: 6 s is 0.1, and 11 s, about 0.18, becomes 0.2.
    // The table shows the same range as full times.
    QTest::newRow("rows after the first part")
        << 1 << "0.1" << "0.2" << 3 << 3
        << QStringList{"Part 102", "00:00:06,000", "00:00:11,000", "3~5row", "3"};
    // With five rows before it, the empty part is given first row 6 and the label "6~6row"
    // although its count is 0. It uses up no row, so the next part starts at 6 as well.
    QTest::newRow("no lines")
        << 2 << "0" << "0" << 6 << 0
        << QStringList{"Part 103", "00:00:00,000", "00:00:00,000", "6~6row", "0"};
    // The 40-second line adds nothing to the range, which stays at zero, but it still counts as a
    // row.
    QTest::newRow("only a line too long")
        << 3 << "0" << "0" << 6 << 1
        << QStringList{"Part 104", "00:00:00,000", "00:00:00,000", "6~6row", "1"};
    // The single line covers 70 to 72 s, yet the server's 65 to 80 s are shown: about 1.08 and
    // 1.33 minutes, rounded to 1.1 and 1.3.
    QTest::newRow("the server's range")
        << 4 << "1.1" << "1.3" << 7 << 1
        << QStringList{"Part 105", "00:01:05,000", "00:01:20,000", "7~7row", "1"};
}

void TestEditPageTaskData::subUnitsAndPartTable()
{
    QFETCH(int, part);
    QFETCH(QString, startText);
    QFETCH(QString, endText);
    QFETCH(int, firstRow);
    QFETCH(int, rowCount);
    QFETCH(QStringList, tableRow);

    openTask();
    if (QTest::currentTestFailed())
        return;
    const qint64 id = taskParts().at(part).id;
    const SubUnitInfo info = units()->subUnitWidgets().at(part)->subUnitInfo();
    QCOMPARE(info.partId, id);
    QCOMPARE(info.name, QStringLiteral("Part %1").arg(id));
    QCOMPARE(info.secondName, QStringLiteral("step %1").arg(id));
    QCOMPARE(info.timeText, QStringLiteral("%1 s").arg(id));
    QCOMPARE(info.startText, startText);
    QCOMPARE(info.endText, endText);
    QCOMPARE(info.firstRow, firstRow);
    QCOMPARE(info.rowCount, rowCount);

    QAbstractItemModel* table = child<QTableView>("tableView")->model();
    QCOMPARE(table->rowCount(), 5);
    QStringList cells;
    for (int column = 0; column < tableRow.size(); ++column)
        cells << table->index(part, column).data().toString();
    QCOMPARE(cells, tableRow);
    // The name cell also carries the part's id under this role, which ties a table row to its part
    // independently of the text.
    QCOMPARE(table->index(part, 0).data(3333).toLongLong(), id);
    QCOMPARE(table->index(part, 2).data(Qt::TextAlignmentRole).toInt(),
             int(Qt::AlignHCenter | Qt::AlignVCenter));
}

void TestEditPageTaskData::trackingFollowsThePlayer_data()
{
    QTest::addColumn<int>("shown");
    QTest::addColumn<int>("position");
    QTest::addColumn<bool>("tracking");
    QTest::addColumn<int>("expected");

    QTest::newRow("before the part: an earlier one") << 1 << 2000 << true << 0;
    QTest::newRow("after the part: a later one") << 0 << 7000 << true << 1;
    // 5000 lies after the first part's end at 4000 and before the second's start at 6000. No part
    // contains it, so the selection stays.
    QTest::newRow("gap between parts keeps it") << 0 << 5000 << true << 0;
    QTest::newRow("end of the part included") << 1 << 11000 << true << 1;
    QTest::newRow("start of another included") << 0 << 6000 << true << 1;
    // 66000 is before the part's only line at 70000 but inside the server's range from 65000, so
    // the server's range decides.
    QTest::newRow("the server's range") << 0 << 66000 << true << 4;
    QTest::newRow("past every part") << 1 << 100000 << true << 1;
    QTest::newRow("tracking off") << 0 << 7000 << false << 0;
}

void TestEditPageTaskData::trackingFollowsThePlayer()
{
    QFETCH(int, shown);
    QFETCH(int, position);
    QFETCH(bool, tracking);
    QFETCH(int, expected);

    openTask();
    if (QTest::currentTestFailed())
        return;
    showPart(shown);
    QTimer* track = timer("subUnitTrackTimer");
    QVERIFY(track);
    QCOMPARE(track->interval(), 3000);
    child<QAbstractButton>("dialogTrackButton")->setChecked(tracking);
    child<BakaPlayer>("videoPlayer")->setCurrentTime(position);
    // Fired by hand after the button and the position are set, because the handler is meant to see
    // both. The list, the project data and the loaded lines must then agree on the part.
    QVERIFY(QMetaObject::invokeMethod(track, "timeout"));

    QCOMPARE(units()->currentIndex(), expected);
    QCOMPARE(m_page->projectData().currentPartIndex(), expected);
    QCOMPARE(rowText(0), taskParts().at(expected).lines.value(0).text);
}

void TestEditPageTaskData::snapshotComboShowsTheFirstPart()
{
    openTask();
    if (QTest::currentTestFailed())
        return;
    showPart(1);
    auto* combo = child<QComboBox>("snapshotCombo");
    // Adding an item to an empty combo box makes it the current one, and this change of index is
    // what takes the page back to the first part.
    combo->addItem(QStringLiteral("在线翻译"), -1);
    QCOMPARE(units()->currentIndex(), 0);
    QCOMPARE(rowText(0), QStringLiteral("a0"));
    QCOMPARE(m_page->currentFile(), m_taskFile);
    // Rebuilt again, the part table still lists each part once.
    QCOMPARE(child<QTableView>("tableView")->model()->rowCount(), 5);

    showPart(1);
    // Clearing sets the combo's index to -1, which must not be treated as choosing a snapshot: the
    // second part stays on show.
    combo->clear();
    QCOMPARE(units()->currentIndex(), 1);
    QCOMPARE(rowText(0), QStringLiteral("b0"));
}

void TestEditPageTaskData::storageRecord_data()
{
    QTest::addColumn<bool>("recordKept");
    QTest::newRow("task record kept") << true;
    QTest::newRow("task record gone") << false;
}

void TestEditPageTaskData::storageRecord()
{
    QFETCH(bool, recordKept);
    openTask();
    if (QTest::currentTestFailed())
        return;
    LocalStorage* storage = GS::instance()->localStorage();
    const int taskRecord = m_page->projectData().localProjectId;
    // The page still holds the removed record's id, so it only finds out when the next status
    // arrives.
    if (!recordKept)
        storage->removeProject(taskRecord);
    // Two seconds of slack let a time stored in whole seconds pass, while the old time from
    // openTask still fails.
    const QDateTime before = QDateTime::currentDateTime().addSecs(-2);
    const int fetched = fetches();
    // Announces a change in the second part in both rows, so the record alone decides whether a
    // fetch follows.
    m_page->updateTask(taskStatus(taskParts(), 1, 1, {{102, kFirstTime + 1}}));
    QTest::qWait(300);

    const ProjectData& project = m_page->projectData();
    if (recordKept) {
        QCOMPARE(project.localProjectId, taskRecord);
        QCOMPARE(project.taskId, kTask);
        LocalStorage::TaskProjectItem item;
        QVERIFY(storage->findTaskProject(taskRecord, item));
        QVERIFY(item.lastModifiedTime >= before);
        QCOMPARE(fetches() - fetched, 1);
        return;
    }
    // Recorded again as a local project: the server's changes no longer apply to it.
    QVERIFY(project.localProjectId != taskRecord);
    QCOMPARE(project.taskId, qint64(-1));
    QVERIFY(project.localProjectOpen);
    LocalStorage::ProjectItem item;
    QVERIFY(storage->findLocalProject(project.localProjectId, item));
    QCOMPARE(item.name, QStringLiteral("snapshot_-1"));
    QCOMPARE(QFileInfo(item.subtitleFile), QFileInfo(m_taskFile));
    QCOMPARE(fetches() - fetched, 0);
}

void TestEditPageTaskData::saveManagerListsTheTaskSnapshots_data()
{
    QTest::addColumn<bool>("loggedIn");
    QTest::newRow("logged in") << true;
    QTest::newRow("logged out") << false;
}

void TestEditPageTaskData::saveManagerListsTheTaskSnapshots()
{
    QFETCH(bool, loggedIn);
    if (!loggedIn)
        logOutIfLoggedIn();
    m_service.createTask(
        {{"taskId", kTask},
         {"archives", QJsonArray{QJsonObject{{"snapName", "Before review"}, {"snapId", 31}}}}});
    m_page->projectData().taskId = kTask;
    // The handler below captures these by reference, so the dialog has to be run and finished
    // within the button click. The starting values fail the checks if the dialog never appears.
    qint64 shownTask = -1;
    bool parentless = false;
    QString shownName;
    m_host.onExec = [&](QDialog* dialog) {
        auto* manager = qobject_cast<SaveManageDialog*>(dialog);
        if (!manager)
            return int(QDialog::Rejected);
        shownTask = manager->taskId();
        parentless = manager->parentWidget() == nullptr;
        auto* table = manager->findChild<QTableWidget*>(QStringLiteral("tableWidget"));
        // The list arrives over the network while the dialog is alive, so the wait keeps the event
        // loop running. On a timeout the name stays empty and the comparison at the end fails.
        if (QTest::qWaitFor([table] { return table->rowCount() == 1; }, 5000))
            shownName = table->item(0, 0)->text();
        return int(QDialog::Rejected);
    };

    m_page->on_saveManageButton_clicked();

    // Done before the checks, because a failed check returns at once and would leave the task in
    // the service for later tests.
    m_service.clearTasks();
    // Logged out, the click must neither open the dialog nor ask the service for the list.
    QCOMPARE(m_host.executed, loggedIn ? QStringList{"SaveManageDialog"} : QStringList());
    const QJsonArray listed = m_service.requestsTo(QStringLiteral("/pc/listTaskSnapshot"));
    QCOMPARE(listed.size(), loggedIn ? 1 : 0);
    if (!loggedIn)
        return;
    QCOMPARE(FakeService::field(listed.at(0), "form", "taskId"), QString::number(kTask));
    QCOMPARE(shownTask, kTask);
    QVERIFY(parentless);
    QCOMPARE(shownName, QStringLiteral("Before review"));
}

QTEST_MAIN(TestEditPageTaskData)
#include "tst_editpagetaskdata.moc"
