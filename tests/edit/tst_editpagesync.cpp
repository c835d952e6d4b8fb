// Pushing a cloud task's changed parts after saving, against the stand-in service's task: which
// parts go up and in what order, the lines as they are sent, the ids and times merged back, and
// what a refused, hanging, cut or mismatched push leaves behind.

#include "editpagefixture.h"

#include "core/localstorage.h"
#include "formats/zvuparser.h"
#include "project/projectmanage.h"
#include "tests/support/fakeservice.h"
#include "tests/support/standinsession.h"

#include <QFile>
#include <QSaveFile>
#include <QTemporaryDir>
#include <QtTest>

#include <algorithm>

namespace {

using GS = GlobalSettings;

// path() spells the same number out in its folder name, so a change here does not reach it.
constexpr qint64 kTaskId = 77;
// Upper bound for the polling checks, which go on as soon as their condition holds. It has to stay
// above the 2000 ms wait limit set in failingPartIsPushedAgain(), or a push given up there would
// not be seen in time.
constexpr int kWaitMs = 5000;
// Both messages are matched as whole list entries against the boxes the host recorded, so a
// changed word or space here makes the checks miss the box.
const QString kNetworkWarning = QStringLiteral(
    "Sorry, the current network connection is abnormal! If you click ok, we will continue to try "
    "to synchronize with the server and inform you that the synchronization is successful when "
    "the network recovers.");
const QString kNetworkRestored = QStringLiteral(
    "Check that your network has been restored, editing content can be properly synchronized to "
    "the cloud!");

QJsonObject taskLine(int start, const QString& original)
{
    return {{"start", start}, {"end", start + 900}, {"orig", original}, {"trans", ""}};
}

} // namespace

class TestEditPageSync : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void lineJson_data();
    void lineJson();
    void pushesChangedPartsOnly_data();
    void pushesChangedPartsOnly();
    void failingPartIsPushedAgain_data();
    void failingPartIsPushedAgain();
    void editDuringPushKeepsTheEdit();
    void otherMembersChangeIsNotPushedOver_data();
    void otherMembersChangeIsNotPushedOver();
    void networkMessagesOnce();
    void projectWriteFailureKeepsCopy();
    void replyAfterCloseKeepsCopy();

private:
    // A task of `partCount` parts of three lines each, open on the page at part 0.
    void openTask(int partCount);
    // Changes line `row` of part `index`: through the undo stack for the part in the table.
    void editPart(int index, int row, const QString& translation);
    // Sorted, each part once: a cut connection makes the client send its push a second time.
    QList<qint64> pushedPartIds();
    // Distinct part indexes in the order they first appear in the log, so several edits of one
    // part count once.
    QList<int> loggedParts() const;
    // The body of the first push of the part.
    QJsonObject pushOf(qint64 partId);
    QString path() const { return m_dir.filePath(QStringLiteral("tasks/task77/snapshot_-1.zvuml")); }
    // The autosave copy lies beside the project file. Most tests use its existence as the sign of
    // whether unsynchronized work is still protected.
    QString copyPath() const { return path() + ProjectManage::kAutoSaveSuffix; }

    FakeService m_service;
    EditPageFixture m_fixture;
    QTemporaryDir m_dir;
    // Filled by the guards installed in initTestCase() through the pointer given there, and
    // compared with an empty list after each test.
    QStringList m_realBoxes;
};

void TestEditPageSync::initTestCase()
{
    EditPageFixture::installBoxGuards(&m_realBoxes);
    QVERIFY(m_service.start());
    useStandInApi(m_service);
    // Keeps the test's local data in the temporary folder, away from the user's own.
    GS::instance()->setValue(GS::UserDataPath, m_dir.path());
}

// Runs before each data row, not just before each test function. Every row creates the same task
// id and counts requests from zero, so tasks, requests and reply rules of the row before must be
// gone.
void TestEditPageSync::init()
{
    m_service.clearTasks();
    m_service.clearRequests();
    m_service.clearReplies();
    m_fixture.setUp();
    GS::instance()->setLoggedIn();
}

void TestEditPageSync::cleanup()
{
    // A failed check returns from the test at once, so the failing writer of
    // projectWriteFailureKeepsCopy() may still be installed here.
    ProjectManage::setByteWriter({});
    m_fixture.tearDown();
    // All rows share these two paths; a leftover copy would falsify the next row's checks on
    // whether one exists.
    QFile::remove(path());
    QFile::remove(copyPath());
    // Comes last because a failed comparison returns at once and would skip the cleaning above.
    QCOMPARE(m_realBoxes, QStringList());
}

// Creates the task on the service, builds the local document from the service's answer and opens
// it as a saved online project. partCount must be at least 1, since the first part is taken out of
// the list as the primary one. A failed check in here ends just this helper, not the test that
// called it.
void TestEditPageSync::openTask(int partCount)
{
    QJsonArray parts;
    for (int i = 0; i < partCount; ++i) {
        // Part index i gets id 301 + i and starts at i * 10000 ms: index 3 is part 304 with lines
        // at 30000, 31000 and 32000. The tests rely on this when they turn an index into an id.
        parts.append(QJsonObject{{"id", 301 + i},
                                 {"lines", QJsonArray{taskLine(i * 10000, "one"),
                                                      taskLine(i * 10000 + 1000, "two"),
                                                      taskLine(i * 10000 + 2000, "three")}}});
    }
    const QJsonObject task = m_service.createTask({{"taskId", kTaskId}, {"parts", parts}});
    SubCtx::SubtitleData document;
    document.format = 6;
    document.languages = GS::instance()->translationProperty;
    SubCtx::SubtitleTag tag;
    tag.top = tag.name = QStringLiteral("默认标记");
    tag.inUse = 1;
    document.tags = {tag};
    document.currentTag = tag;
    QList<SubCtx::SubtitlePart> built;
    for (const QJsonValue& value : task.value("parts").toArray()) {
        SubCtx::SubtitlePart part;
        part.id = QString::number(value["partId"].toInt());
        for (const QJsonValue& held : value["lines"].toArray()) {
            SubCtx::SubtitleDialog line = EditPageFixture::line(
                held["start"].toInt(), held["end"].toInt(), QString(), held["orig"].toString());
            // Id and time are the service's own values, so that later comparisons can tell an
            // untouched line from one an answer has updated.
            line.id = held["id"].toString();
            line.time = held["time"].toString();
            line.key = SubCtx::newLineKey();
            part.dialogs << line;
        }
        built << part;
    }
    // Part 0 becomes the primary part and the rest move down by one: part index 3 of the task is
    // document.parts.at(2). The file written by a save is read back with the same shift.
    document.primaryPart = built.takeFirst();
    document.parts = built;
    ProjectData& project = m_fixture.page->projectData();
    project.loadParts(document, path());
    // Takes over the service's modification time for each part; pushesChangedPartsOnly() expects
    // exactly this value to be sent with the push.
    for (const QJsonValue& value : task.value("parts").toArray())
        project.setPartLastModifyTime(value["partId"].toInt(),
                                      qint64(value["lastModifyTimeNum"].toDouble()));
    LocalStorage::TaskProjectItem item;
    item.name = QStringLiteral("task");
    item.taskId = kTaskId;
    project.localProjectId = GS::instance()->localStorage()->addTaskProject(item);
    project.taskId = kTaskId;
    m_fixture.page->invalidateProjectState();
    ProjectPart first;
    QVERIFY(project.partAt(0, first));
    // The table is filled from the project's own copy of part 0, so that shown and stored lines
    // start out equal.
    m_fixture.table()->loadSubtitleData(first.data);
    m_fixture.page->setCurrentFile(path());
    // The tests make sense only for an online project, as a local one has no service to push to.
    QVERIFY(m_fixture.page->isOnlineProject());
}

void TestEditPageSync::editPart(int index, int row, const QString& translation)
{
    // The shown part is edited through the page, which records the change itself. Other parts are
    // not in the table, so their line is written straight into the project, and the part and the
    // page have to be marked as modified by hand. The row counts from 0 and must exist.
    ProjectData& project = m_fixture.page->projectData();
    if (index == project.currentPartIndex()) {
        SubCtx::SubtitleDialog line = m_fixture.model()->dialogAt(row);
        line.ext.translation = translation;
        m_fixture.page->pushModifyCommand({row}, {line});
        return;
    }
    project.partList()[index].data.primaryPart.dialogs[row].ext.translation = translation;
    project.markPartModified(index);
    m_fixture.page->setModified(true, false);
}

QList<qint64> TestEditPageSync::pushedPartIds()
{
    QList<qint64> ids;
    for (const QJsonValue& record : m_service.requestsTo(QStringLiteral("/pc/synctask/pushAllSubs")))
        ids << qint64(record["json"]["partId"].toDouble());
    // The parts go up side by side, so they may arrive in any order.
    std::sort(ids.begin(), ids.end());
    // std::unique drops neighbouring duplicates only, so it depends on the sort: arrivals 304,
    // 301, 301 become 301, 301, 304 and then 301, 304.
    ids.erase(std::unique(ids.begin(), ids.end()), ids.end());
    return ids;
}

// Gives an empty object if the part was never pushed. Its fields then read as 0 or an empty
// string, so callers check pushedPartIds() first.
QJsonObject TestEditPageSync::pushOf(qint64 partId)
{
    for (const QJsonValue& record : m_service.requestsTo(QStringLiteral("/pc/synctask/pushAllSubs"))) {
        if (qint64(record["json"]["partId"].toDouble()) == partId)
            return record["json"].toObject();
    }
    return {};
}

QList<int> TestEditPageSync::loggedParts() const
{
    QList<int> indexes;
    // The second value of a log entry is the part index.
    for (const auto& entry : m_fixture.page->projectData().modifiedLog()) {
        if (!indexes.contains(entry.second))
            indexes << entry.second;
    }
    return indexes;
}

void TestEditPageSync::lineJson_data()
{
    QTest::addColumn<QString>("original");
    QTest::addColumn<QString>("translation");
    QTest::addColumn<bool>("tagged");
    QTest::addColumn<bool>("annotated");
    QTest::addColumn<QJsonObject>("expected");
    QTest::addColumn<QStringList>("absent");
    // Without the override block the original is "Hello!", 6 characters and one word. "Hi there"
    // has 8 characters, the space included, and two words; 6 + 8 gives the charNum of 14.
    QTest::newRow("counters without override blocks")
        << "Hello{\\i1}!" << "Hi there" << false << false
        << QJsonObject{{"charNum", 14}, {"origChars", 6}, {"transChars", 8}, {"origWords", 1},
                       {"transWords", 2}, {"transId", ""}, {"subExt", ""}, {"hasRuby", false}}
        << QStringList{"marks", "postils", "spellXml"};
    // The original's lines have 2 and 4 characters, so origChars is 4, the longer one. charNum is
    // not built from that: it is 8, which matches the whole text with both line break characters,
    // 2 + 2 + 4.
    QTest::newRow("longest line counts")
        << "ab\r\nabcd" << "" << false << false
        << QJsonObject{{"origChars", 4}, {"charNum", 8}, {"transChars", 0}} << QStringList{};
    // The line itself names its tag by group and name; color and flags in the expected mark have
    // to come from the tag list handed over with it.
    QTest::newRow("tag and annotation")
        << "a" << "b" << true << true
        << QJsonObject{{"marks", QJsonArray{QJsonObject{{"top", "Review"}, {"value", "Check"},
                                                        {"inUse", 0}, {"builtin", 0},
                                                        {"color", "#ff0000"}}}}}
        << QStringList{"spellXml"};
}

void TestEditPageSync::lineJson()
{
    QFETCH(QString, original);
    QFETCH(QString, translation);
    QFETCH(bool, tagged);
    QFETCH(bool, annotated);
    QFETCH(QJsonObject, expected);
    QFETCH(QStringList, absent);
    SubCtx::SubtitleDialog line = EditPageFixture::line(0, 1000, translation, original);
    SubCtx::SubtitleTag check;
    check.top = QStringLiteral("Review");
    check.name = QStringLiteral("Check");
    check.color = QColor(QStringLiteral("#ff0000"));
    // Shares group and color with the wanted tag and stands before it in the list, so a lookup by
    // group alone would send "Other" and fail.
    SubCtx::SubtitleTag other = check;
    other.name = QStringLiteral("Other");
    if (tagged)
        line.tags = {{QStringLiteral("Review"), QStringLiteral("Check")}};
    if (annotated) {
        SubCtx::SubtitlePostil postil;
        postil.content = QStringLiteral("look again");
        line.postils = {postil};
    }
    const QJsonObject sent =
        SubtitleEditPage::taskPushLines({line}, {other, check}, 0, 0).first().toObject();
    // Compares the listed keys and no others. A key missing from the sent line reads as undefined
    // and fails as well.
    for (auto it = expected.begin(); it != expected.end(); ++it)
        QCOMPARE(sent.value(it.key()), it.value());
    for (const QString& key : absent)
        QVERIFY2(!sent.contains(key), qPrintable(key));
    // Checked here for all rows because the annotated row does not list the postils among its
    // expected values.
    QCOMPARE(sent.contains("postils"), annotated);
    QVERIFY(sent.value("assStyle").toString().startsWith("<ass-style>"));
}

void TestEditPageSync::pushesChangedPartsOnly_data()
{
    QTest::addColumn<QList<int>>("edited");  // part index of each edit, in order
    QTest::addColumn<QList<qint64>>("pushed"); // part ids sent
    QTest::newRow("nothing changed") << QList<int>{} << QList<qint64>{};
    QTest::newRow("another part") << QList<int>{3} << QList<qint64>{304};
    // Part 1 is edited twice but goes up once, and the untouched part 303 is not sent.
    QTest::newRow("several parts, one twice") << QList<int>{1, 3, 1, 0} << QList<qint64>{301, 302, 304};
}

// A row with edits must include part 3: the extra line is appended to that part without marking
// it, so it goes up on the strength of the edit made before.
void TestEditPageSync::pushesChangedPartsOnly()
{
    QFETCH(QList<int>, edited);
    QFETCH(QList<qint64>, pushed);
    openTask(4);
    for (int index : qAsConst(edited))
        editPart(index, 1, QStringLiteral("changed %1").arg(index));
    // A line the server has not numbered yet.
    if (!edited.isEmpty())
        m_fixture.page->projectData().partList()[3].data.primaryPart.dialogs
            << EditPageFixture::line(39000, 39500, "new", "");
    // Read before saving, because the answer to the push replaces the part's time.
    const qint64 timeBefore = [this] {
        ProjectPart part;
        m_fixture.page->projectData().partAt(3, part);
        return part.lastModifyTime;
    }();

    QVERIFY(m_fixture.page->saveProject());

    // The save waits a second for the answers; a busy machine may need longer.
    QTRY_COMPARE_WITH_TIMEOUT(m_fixture.page->isModified(), false, kWaitMs);
    QCOMPARE(pushedPartIds(), pushed);
    QCOMPARE(m_fixture.page->projectData().modifiedLogSize(), 0);
    QVERIFY(!QFile::exists(copyPath()));
    // With no push there is no body to look at, and edited.first() needs a list that is not empty.
    if (pushed.isEmpty())
        return;
    const QJsonObject sent = pushOf(301 + edited.first());
    QCOMPARE(sent["updateMethod"].toString(), QStringLiteral("1"));
    QCOMPARE(qint64(sent["taskId"].toDouble()), kTaskId);
    // Index 1 is the row that editPart() changed above.
    QCOMPARE(sent["subs"].toArray().at(1)["transText"].toString(),
             QStringLiteral("changed %1").arg(edited.first()));
    // The push carries the time the part had before, not a new one made up by the client.
    QCOMPARE(qint64(pushOf(304)["lastModifyTime"].toDouble()), timeBefore);
    // The appended line is the fourth, at index 3, and goes up with an empty id.
    QCOMPARE(pushOf(304)["subs"].toArray().at(3)["transId"].toString(), QString());
    // Every line of the pushed part 304 holds the id and time the server gave it, the new one too.
    const QJsonObject server = m_service.task(kTaskId);
    const QJsonArray serverLines = server["parts"].toArray().at(3)["lines"].toArray();
    ProjectPart part;
    QVERIFY(m_fixture.page->projectData().partAt(3, part));
    QCOMPARE(part.data.primaryPart.dialogs.size(), 4);
    QCOMPARE(serverLines.size(), 4);
    for (int i = 0; i < serverLines.size(); ++i) {
        QCOMPARE(part.data.primaryPart.dialogs.at(i).id, serverLines.at(i)["id"].toString());
        QCOMPARE(part.data.primaryPart.dialogs.at(i).time, serverLines.at(i)["time"].toString());
    }
    QVERIFY(part.lastModifyTime > timeBefore);
    // The new time must be the service's own, not just a later one.
    QCOMPARE(part.lastModifyTime,
             qint64(server["parts"].toArray().at(3)["lastModifyTimeNum"].toDouble()));
    // The file holds what was pushed, ids included.
    SubCtx::SubtitleData written;
    QFile file(path());
    QVERIFY(file.open(QIODevice::ReadOnly));
    QVERIFY(ZvuParser().parse(QString::fromUtf8(file.readAll()), written));
    // parts.at(2) is the task's fourth part, as the first one is stored as the primary part. Its
    // last line was sent without an id, so finding the service's id in the file shows that it was
    // written after the answer was merged.
    QCOMPARE(written.parts.at(2).dialogs.last().id, serverLines.last()["id"].toString());
}

void TestEditPageSync::failingPartIsPushedAgain_data()
{
    QTest::addColumn<QJsonObject>("rule");
    QTest::addColumn<bool>("networkWarning");
    QTest::addColumn<QString>("toast"); // the service's reason, where the user looks
    QTest::newRow("no fault") << QJsonObject{} << false << "";
    QTest::newRow("refused") << QJsonObject{{"code", 500}, {"desc", "busy"}} << false
                             << "Push subtitles failed: busy";
    QTest::newRow("connection cut") << QJsonObject{{"close", true}} << true << "";
    // 8000 ms lies beyond both the 2000 ms wait limit set on the page and the 5000 ms the checks
    // poll for, so no late answer can turn the failure into a success.
    QTest::newRow("never answers") << QJsonObject{{"hang_ms", 8000}} << true << "";
    // The request itself goes through here, so neither a network warning nor a toast is expected,
    // yet the part still counts as unpushed.
    QTest::newRow("mismatched updates") << QJsonObject{{"updates_delta", -1}} << false << "";
}

// Parts 301 and 303 are pushed together and the rule hits 303 alone. This shows that one part's
// failure neither holds back the other's success nor lets the task be submitted.
void TestEditPageSync::failingPartIsPushedAgain()
{
    QFETCH(QJsonObject, rule);
    QFETCH(bool, networkWarning);
    QFETCH(QString, toast);
    const bool fails = !rule.isEmpty();
    openTask(3);
    m_fixture.page->setServerWaitLimit(2000);
    m_fixture.page->projectData().isShowSubmit = true;
    editPart(0, 0, QStringLiteral("first"));
    editPart(2, 0, QStringLiteral("second"));
    m_service.setPushRule(kTaskId, 303, rule);
    // Kept to show later that a failed push left the line's id as it was.
    const QString idBefore = m_fixture.page->projectData().parts().at(2).data.primaryPart.dialogs.at(0).id;
    // Submitting the translation is the success callback of the push.
    m_fixture.host->answers << 1;

    m_fixture.page->on_completeTransButton_clicked();

    QTRY_COMPARE_WITH_TIMEOUT(pushedPartIds().size(), 2, kWaitMs);
    // Index 0 leaves the log once its push has succeeded; index 2 stays for as long as its push
    // fails.
    QTRY_COMPARE_WITH_TIMEOUT(loggedParts(), fails ? QList<int>{2} : QList<int>{}, kWaitMs);
    // An unanswered push is given up only once the wait limit has passed.
    QTRY_COMPARE_WITH_TIMEOUT(m_fixture.host->boxes.contains(kNetworkWarning), networkWarning, kWaitMs);
    // Something that must not happen cannot be polled for, so a fixed pause gives a wrong submit,
    // box or toast the time to show up.
    QTest::qWait(600);
    const QJsonArray submits = m_service.requestsTo("/pc/submitTask");
    QCOMPARE(submits.size(), fails ? 0 : 1);
    if (!fails) {
        const QJsonArray pushes = m_service.requestsTo("/pc/synctask/pushAllSubs");
        // The service numbers its requests as they come in, so a higher id means that the submit
        // came after the last push.
        QVERIFY(submits.first()["id"].toInt() > pushes.last()["id"].toInt());
    }
    QCOMPARE(m_fixture.host->boxes.contains(kNetworkWarning), networkWarning);
    QCOMPARE(m_fixture.host->toasts.filter("Push subtitles failed"), toast.isEmpty() ? QStringList() : QStringList{toast});
    QCOMPARE(m_fixture.page->isModified(), fails);
    QCOMPARE(QFile::exists(copyPath()), fails);
    if (!fails)
        return;
    // Only the failed part's entries are left, and its lines did not take an answer's ids.
    QCOMPARE(m_fixture.page->projectData().parts().at(2).data.primaryPart.dialogs.at(0).id, idBefore);

    m_service.setPushRule(kTaskId, 303, {});
    // Forgets the first round, so that the list below shows the second save alone: 303 goes up
    // again, 301 does not.
    m_service.clearRequests();
    QVERIFY(m_fixture.page->saveProject());
    QTRY_COMPARE_WITH_TIMEOUT(m_fixture.page->isModified(), false, kWaitMs);
    QCOMPARE(pushedPartIds(), QList<qint64>{303});
    QVERIFY(!QFile::exists(copyPath()));
}

void TestEditPageSync::editDuringPushKeepsTheEdit()
{
    openTask(1);
    editPart(0, 0, QStringLiteral("before"));
    // Holds the answer back for 300 ms, which leaves room for the edits below to be made while the
    // push is out.
    m_service.setPushRule(kTaskId, 301, {{"hang_ms", 300}});
    QVERIFY(m_fixture.page->saveProject(false));
    // While the push is on its way a new line comes first and another line changes: the
    // answer's ids, in the order sent, no longer fit the rows.
    m_fixture.model()->insertDialog(0, EditPageFixture::line(0, 500, "added", ""), false,
                                    QStringLiteral("301"));
    // After the insertion at the top, row 2 is the line that was sent as row 1.
    editPart(0, 2, QStringLiteral("meanwhile"));
    // Collected after the insertion, so the indexes fit the four present rows: an empty id first,
    // then the three ids that were sent.
    const QStringList idsSent = [this] {
        QStringList ids;
        for (const SubCtx::SubtitleDialog& line : m_fixture.lines())
            ids << line.id;
        return ids;
    }();

    // The answer clears what it covers; the change made in the meantime keeps its log entry and
    // with it the claim to another push.
    QTRY_COMPARE_WITH_TIMEOUT(m_fixture.page->projectData().modifiedLogSize(), 1, kWaitMs);

    // The answer gave new times to the lines it names and moved no id; the edit stays unpushed.
    const QJsonArray server = m_service.task(kTaskId)["parts"].toArray().at(0)["lines"].toArray();
    const QList<SubCtx::SubtitleDialog> lines = m_fixture.lines();
    QCOMPARE(lines.size(), 4);
    QCOMPARE(lines.at(0).id, QString());
    for (int i = 1; i < 4; ++i) {
        QCOMPARE(lines.at(i).id, idsSent.at(i));
        QCOMPARE(lines.at(i).time, server.at(i - 1)["time"].toString());
    }
    QCOMPARE(lines.at(2).ext.translation, QStringLiteral("meanwhile"));
    QVERIFY(m_fixture.page->isModified());

    m_service.clearRequests();
    QVERIFY(m_fixture.page->saveProject());
    QTRY_COMPARE_WITH_TIMEOUT(m_fixture.page->isModified(), false, kWaitMs);
    QCOMPARE(pushedPartIds(), QList<qint64>{301});
    const QJsonArray after = m_service.task(kTaskId)["parts"].toArray().at(0)["lines"].toArray();
    QCOMPARE(after.size(), 4);
    // The second push sends all four lines in table order, so rows and answer fit again: the added
    // line receives its first id, and the line edited meanwhile keeps the one it had.
    QCOMPARE(m_fixture.lines().at(0).id, after.at(0)["id"].toString());
    QCOMPARE(m_fixture.lines().at(2).id, idsSent.at(2));
}

void TestEditPageSync::otherMembersChangeIsNotPushedOver_data()
{
    QTest::addColumn<qint64>("changedPart");
    QTest::addColumn<int>("answer"); // 0 their version, 1 mine, -1 the box closed
    QTest::addColumn<QString>("serverText");
    QTest::addColumn<QString>("shownText");
    QTest::newRow("their version taken") << qint64(301) << 0 << "theirs" << "theirs";
    QTest::newRow("the box closed") << qint64(301) << -1 << "theirs" << "theirs";
    QTest::newRow("mine pushed over theirs") << qint64(301) << 1 << "mine" << "mine";
    // Part 302 is not the one edited here, so there is no conflict to ask about: the prepared
    // answer goes unused and the local edit is pushed as usual.
    QTest::newRow("another part changed") << qint64(302) << 0 << "mine" << "mine";
}

// An unpushed edit of the shown part meets the announcement that another member changed it.
void TestEditPageSync::otherMembersChangeIsNotPushedOver()
{
    QFETCH(qint64, changedPart);
    QFETCH(int, answer);
    QFETCH(QString, serverText);
    QFETCH(QString, shownText);
    openTask(2);
    editPart(0, 1, QStringLiteral("mine"));
    m_service.changeTaskPart(kTaskId, changedPart,
                             {{"edits", QJsonArray{QJsonObject{{"index", 1}, {"trans", "theirs"}}}}});
    // Read after the change, so that the announcement describes the task as the other member left
    // it.
    const QJsonObject task = m_service.task(kTaskId);
    const QJsonObject announced{{"editRole", task["editRole"]},
                                {"metaModifyTime", task["metaModifyTime"]},
                                {"snaps", task["snaps"]}};
    // Has to be set before updateTask(), which asks its question before it returns; the box is
    // checked right after without waiting.
    m_fixture.host->answers = {answer};
    m_fixture.page->updateTask(announced);

    const bool conflict = changedPart == 301;
    QCOMPARE(m_fixture.host->boxes.size(), conflict ? 1 : 0);
    if (conflict)
        QVERIFY2(m_fixture.host->boxes.first().contains("Another member"), qPrintable(m_fixture.host->boxes.first()));
    const auto serverLine = [this] {
        return m_service.task(kTaskId)["parts"].toArray().at(0)["lines"].toArray().at(1)["trans"].toString();
    };
    QTRY_COMPARE_WITH_TIMEOUT(m_fixture.model()->dialogAt(1).ext.translation, shownText, kWaitMs);
    // The shown text is "mine" from the start in these rows, so the check above passes at once and
    // the wait for the push has to happen here.
    if (serverText == "mine")
        QTRY_COMPARE_WITH_TIMEOUT(pushedPartIds(), QList<qint64>{301}, kWaitMs);
    QCOMPARE(serverLine(), serverText);
    // Taking their version drops the local change from the log, so nothing may be pushed
    // afterwards.
    if (serverText == "theirs") {
        QVERIFY(pushedPartIds().isEmpty());
        QCOMPARE(m_fixture.page->projectData().modifiedLogSize(), 0);
        // The user's own edit is kept in the autosave copy.
        QFile copy(copyPath());
        QVERIFY(copy.open(QIODevice::ReadOnly));
        QVERIFY(copy.readAll().contains("mine"));
    }
}

// Saves four times, twice with the connection cut and twice with it back. Exactly one warning and
// one message of recovery may appear, so the second save of each pair must stay silent.
void TestEditPageSync::networkMessagesOnce()
{
    openTask(1);
    m_service.setPushRule(kTaskId, 301, {{"close", true}});
    for (const QString& text : {QStringLiteral("a"), QStringLiteral("b")}) {
        editPart(0, 0, text);
        m_fixture.page->saveProject();
        QTRY_VERIFY_WITH_TIMEOUT(m_fixture.host->boxes.contains(kNetworkWarning), kWaitMs);
        // In the second round the warning is already in the list and the check above passes at
        // once; the pause gives a repeated box the time to appear.
        QTest::qWait(200);
    }
    m_service.setPushRule(kTaskId, 301, {});
    editPart(0, 0, QStringLiteral("c"));
    QVERIFY(m_fixture.page->saveProject());
    QTRY_VERIFY_WITH_TIMEOUT(m_fixture.host->boxes.contains(kNetworkRestored), kWaitMs);
    editPart(0, 0, QStringLiteral("d"));
    QVERIFY(m_fixture.page->saveProject());
    QTest::qWait(200);
    QCOMPARE(m_fixture.host->boxes, (QStringList{kNetworkWarning, kNetworkRestored}));
}

void TestEditPageSync::projectWriteFailureKeepsCopy()
{
    openTask(2);
    editPart(0, 0, QStringLiteral("kept"));
    QVERIFY(m_fixture.page->saveProject(false));
    QVERIFY(QFile::exists(copyPath()));
    // The disk fills up while the push is on its way.
    const QString file = path();
    // Installed after the first save, so just the write that follows the answer fails. Other files
    // still go through, as fileName() of a QSaveFile is the final name and not that of its
    // temporary file. The path is captured by value because the writer can outlive this function
    // if a check fails.
    ProjectManage::setByteWriter([file](QSaveFile& target, const QByteArray& bytes) -> qint64 {
        return target.fileName() == file ? -1 : target.write(bytes);
    });

    // The push itself succeeds and empties the log. The page must still count as modified and keep
    // its copy, because the merged result did not reach the disk.
    QTRY_COMPARE_WITH_TIMEOUT(m_fixture.page->projectData().modifiedLogSize(), 0, kWaitMs);
    QTest::qWait(100);
    QVERIFY(m_fixture.page->isModified());
    QVERIFY(QFile::exists(copyPath()));

    ProjectManage::setByteWriter({});
    QVERIFY(m_fixture.page->saveProject());
    // Needs no waiting: the log is already empty, so this save has nothing to push and just writes
    // the file.
    QVERIFY(!m_fixture.page->isModified());
    QVERIFY(!QFile::exists(copyPath()));
}

void TestEditPageSync::replyAfterCloseKeepsCopy()
{
    openTask(1);
    editPart(0, 0, QStringLiteral("kept"));
    m_service.setPushRule(kTaskId, 301, {{"hang_ms", 300}});
    QVERIFY(m_fixture.page->saveProject(false));
    // The file as the save left it, before any answer. If it cannot be opened this is empty, and
    // the comparison at the end fails against a file with content.
    const QByteArray written = [this] {
        QFile file(path());
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }();
    // Logging out closes the task while its push is on the way.
    m_fixture.page->projectData().reset();

    // Well beyond the 300 ms the answer is held back, so it has come in by the time of the checks.
    QTest::qWait(800);
    QCOMPARE(pushedPartIds(), QList<qint64>{301});
    QVERIFY(QFile::exists(copyPath()));
    QFile file(path());
    QVERIFY(file.open(QIODevice::ReadOnly));
    // An answer for a task that is no longer open must not rewrite its file, and the copy has to
    // stay because the push was never confirmed to the project.
    QCOMPARE(file.readAll(), written);
}

QTEST_MAIN(TestEditPageSync)
#include "tst_editpagesync.moc"
