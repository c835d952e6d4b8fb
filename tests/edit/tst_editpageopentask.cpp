// Opening a cloud task on the edit page against the loopback stand-in service: the ways in, the
// loading box, the user's role, the leftover temporary copy, the video and batch-translation
// questions, the task's term bases, and what stays open when the user or the server says no.

#include "../support/editpagetesthost.h"
#include "../support/lavfimedia.h"
#include "../support/standinsession.h"
#include "tests/support/editpagetesting.h"

#include "Frames/cloud/videodownloadoptiondialog.h"
#include "Frames/start/messagedialog.h"
#include "Frames/termbase/termbaseitemwidget.h"
#include "core/common_files.h"
#include "core/languagehelper.h"
#include "formats/zvuparser.h"
#include "net/webbridge.h"
#include "project/projectmanage.h"
#include "widgets/common_boxes.h"

#include <QComboBox>
#include <QDir>
#include <QJsonArray>
#include <QJsonObject>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QtTest>

#include <sys/stat.h>

namespace {

using GS = GlobalSettings;
using Download = LocalStorage::DownloadTaskItem;

// Above 2^32, so an id passed on as 32 bits would name another task.
constexpr qint64 kTask = (qint64(1) << 40) + 7;
constexpr qint64 kServerTime = 1700000000000;
// Also the row count expected in the table for a document of two parts, because the page shows one
// part at a time: two parts hold four lines, but two rows appear.
constexpr int kLinesPerPart = 2;
const QString kSnapPath = QStringLiteral("/pc/querySnapAllTransParts");
const QString kFilePath = QStringLiteral("/pc/queryZvuml");
const QString kTermBasesPath = QStringLiteral("/pc/queryTaskRefTermBases");
const QString kNoLongerMember =
    QStringLiteral("You are no longer a participant in this task and cannot load the task.");
const QString kMayNotEdit = QStringLiteral("Your account does not have permission to edit this task.");
const QString kInProcess = QStringLiteral("The task is in process and cannot be edited!");
const QString kBatchQuestion = QStringLiteral("AI translate completed, need translate batch?");
const QString kTempQuestion = QStringLiteral("Temp file found, use it?");
const QString kSaveQuestion =
    QStringLiteral("The project you opened in Subtitle edit has been modified. Do you want to save it?");
// Answers queued in m_host.answers, which stand for the button the user would press in a question
// box.
constexpr int kNo = 0;
constexpr int kYes = 1;
constexpr int kCancel = -1;

// Looks the id up in the same table the page uses, so the tests compare languages by code and hold
// no numbers that depend on the order of that table.
int languageId(const QString& code)
{
    LanguageInfo info;
    LanguageHelper::instance()->findByCode(code, &info);
    return info.id;
}

// One part per time, ids 101, 102, ...; each part's lines carry `text` and its number.
SubCtx::SubtitleData taskDocument(const QList<qint64>& times, const QString& text,
                                  bool translated = false, qint64 taskId = kTask)
{
    SubCtx::SubtitleData document;
    document.format = 6;
    // The same pair that taskData() announces as origLang and targetLang, so the project file and
    // the task answer agree.
    document.languages = TranslationProperty{languageId("en"), languageId("zh"), true, false};
    // The id is kept in the file as text. A copy whose id differs from the opened task must not be
    // offered, which the "copy of another task" case checks through taskId.
    document.task.id = QString::number(taskId);
    document.task.token = QStringLiteral("token");
    for (int i = 0; i < times.size(); ++i) {
        SubCtx::SubtitlePart part;
        // Matches the partId values of taskData(), which is what lets a part in a file be compared
        // with the server's part of the same id.
        part.id = QString::number(101 + i);
        part.lastModifyTime = QDateTime::fromMSecsSinceEpoch(times.at(i));
        for (int j = 0; j < kLinesPerPart; ++j)
            part.dialogs << testLine(i * 10000 + j * 2000, i * 10000 + j * 2000 + 1500,
                                     translated ? QStringLiteral("done") : QString(),
                                     QStringLiteral("%1 %2.%3").arg(text).arg(i).arg(j));
        // The first part has a field of its own, so two times give part 101 as primaryPart and
        // only part 102 in parts.
        if (i == 0)
            document.primaryPart = part;
        else
            document.parts << part;
    }
    return document;
}

// Goes through the real writer and reads the file back, so the service hands out exactly what the
// program would save. The file stays at `path`, and temporaryCopy() uses that to plant a copy. An
// empty string means the write failed.
QString projectText(const SubCtx::SubtitleData& document, const QString& path)
{
    if (!ProjectManage::writeDocumentAs(document, path, 2, 6, document.languages, false))
        return {};
    return QString::fromUtf8(Common::readFile(path));
}

// Builds the answer to the snapshot query: a translation task the user may edit, without a video
// and with nothing left to ask. Each test passes in `changes` only the fields its case depends on.
QJsonObject taskData(const QList<qint64>& times, const QJsonObject& changes = {})
{
    QJsonArray parts;
    for (int i = 0; i < times.size(); ++i)
        parts.append(QJsonObject{{"partId", 101 + i},
                                 {"partName", QStringLiteral("Part %1").arg(i + 1)},
                                 {"lastModifyTimeNum", times.at(i)},
                                 {"subTimeStr", "00:00:00-00:00:10"},
                                 {"currentProcess", "translating"}});
    QJsonObject data{{"editRole", 1},      {"videoUrl", ""},        {"metaModifyTime", 5},
                     {"origLang", "en"},   {"targetLang", "zh"},    {"showAppraisal", false},
                     {"taskName", "Film"}, {"isAdmin", 0},          {"isTransTask", 1},
                     {"status", 0},        {"aiStatus", 3},         {"isShowSubmit", 1},
                     {"snaps", QJsonArray{QJsonObject{{"parts", parts}}}}};
    for (auto it = changes.begin(); it != changes.end(); ++it) {
        // A null value takes the field out instead of sending null, so {"aiStatus": null}
        // describes a server that does not mention the AI status at all.
        if (it.value().isNull())
            data.remove(it.key());
        else
            data.insert(it.key(), it.value());
    }
    return data;
}

// One entry of the answer to the term base query, in the task's own language pair.
QJsonObject cloudTermBase(qint64 id, const QString& name)
{
    return {{"baseId", id}, {"tname", name}, {"sourceLang", "en"}, {"targetLang", "zh"},
            {"lastModifyTimeNum", kServerTime}};
}

// The default for both the task answer and the served file, so neither looks newer than the other.
const QList<qint64> kTwoParts{kServerTime, kServerTime};

} // namespace

// Each test sets the service's replies first, then opens a task on a fresh page and waits for
// currentFile() to become the task's file. Boxes and dialogs go to m_host, which records them and
// answers in the user's place, so nothing blocks on a real window. What was asked of the server is
// read back from m_service by path.
class TestEditPageOpenTask : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();
    void cleanupTestCase();

    void waysIn_data();
    void waysIn();
    void loadingBoxAndOneOpenAtATime();
    void refusedWithoutLoginOrTask();
    void editRoles_data();
    void editRoles();
    void temporaryCopy_data();
    void temporaryCopy();
    void videoQuestion_data();
    void videoQuestion();
    void batchTranslationQuestion_data();
    void batchTranslationQuestion();
    void attachedTermBasesListed();
    void modifiedDocumentAskedFirst_data();
    void modifiedDocumentAskedFirst();
    void failingQueryLeavesTheDocument_data();
    void failingQueryLeavesTheDocument();
    void projectFileFailures_data();
    void projectFileFailures();
    void projectFileOfAClosedTaskIsDropped();
    void filesHoldingTheTokenAreTheUsersOwn();

private:
    void serve(const QJsonObject& data, const QString& file, const QJsonArray& termBases = {});
    void serveTwoParts(const QJsonObject& changes = {});
    // A local project of one line, open and unmodified.
    void openLocalDocument();
    bool waitForTaskFile();
    QString taskFile() const;
    QString status() const;
    // Hidden boxes are found as well, so an empty list means the loading box has been destroyed
    // and not merely hidden.
    QList<QMessageBox*> loadingBoxes() const { return m_page->findChildren<QMessageBox*>(); }

    // Started once for all tests; init() clears its replies and recorded requests, so request
    // counts start from zero in each test.
    FakeService m_service;
    QTemporaryDir m_dir;
    // The page keeps a pointer to this object. init() assigns a new value to it but its address
    // stays the same.
    EditPageTestHost m_host;
    SubtitleEditPage* m_page = nullptr;
    // Handed to catchRealBoxes() at the start. cleanup() fails the test if it holds anything,
    // which shows up a box that did not go through m_host.
    QStringList m_escaped;
    // Set by openLocalDocument(), so it means something only in tests that call it.
    QString m_localFile;
};

void TestEditPageOpenTask::initTestCase()
{
    // QSignalSpy can record only arguments whose type is registered; without this videoQuestion()
    // could not read the download out of addNewDownloadTask.
    qRegisterMetaType<Download>();
    QVERIFY(m_dir.isValid());
    QVERIFY(m_service.start());
    useStandInService(m_service);
    // Everything the page stores for a user lands below this folder. taskFile() builds its path
    // from it, and init() deletes it between tests.
    GS::instance()->setValue(GS::UserDataPath, m_dir.filePath(QStringLiteral("user")));
    // The local project records are looked up by member, so waysIn() uses the same 9 for the
    // record it adds and for the list it reads.
    GS::instance()->memberId = 9;
    catchRealBoxes(m_escaped);
}

void TestEditPageOpenTask::init()
{
    GS* settings = GS::instance();
    // Opening a task changes this global setting to the task's languages. Resetting it keeps
    // waysIn() from passing on values left by an earlier test.
    settings->translationProperty = TranslationProperty{0, 16, true, false};
    settings->setLoggedIn();
    m_service.clearReplies();
    m_service.clearRequests();
    // Removes the task file of the previous test. Otherwise the checks that nothing was written
    // for a failed or closed task would find an old file.
    QDir(m_dir.filePath(QStringLiteral("user"))).removeRecursively();
    LocalStorage* storage = settings->localStorage();
    // Searches afresh after each removal, so it ends once no record for the task is left, however
    // many there were.
    for (LocalStorage::TaskProjectItem record; storage->findTaskProjectByTaskId(kTask, record);)
        storage->removeProject(record.id);
    // Drops the recorded boxes, the queued answers and the callbacks. The callbacks capture locals
    // of the previous test by reference, so they must be gone before a new page can call them.
    m_host = EditPageTestHost();
    m_page = new SubtitleEditPage;
    m_page->setHost(&m_host);
}

void TestEditPageOpenTask::cleanup()
{
    // The page goes first, so the logout below does not act on a page that still has a task open.
    delete m_page;
    m_page = nullptr;
    // Conditional because refusedWithoutLoginOrTask() has already logged out by the time it ends.
    logOutIfLoggedIn();
    QVERIFY2(m_escaped.isEmpty(), qPrintable(m_escaped.join('|')));
}

void TestEditPageOpenTask::cleanupTestCase()
{
    m_service.stop();
}

void TestEditPageOpenTask::serve(const QJsonObject& data, const QString& file,
                                 const QJsonArray& termBases)
{
    // The task and term base answers travel inside a "data" field, while the project file is sent
    // as the bare body of its reply.
    m_service.setReply(kSnapPath, {{"data", data}});
    m_service.setReply(kFilePath, {{"raw_body", file}, {"content_type", "application/xml"}});
    m_service.setReply(kTermBasesPath, {{"data", termBases}});
}

// The usual server side: two parts, an untranslated file and no term bases. The scratch file
// served.zvuml lies outside the user folder, so it cannot be mistaken for the task's own file.
void TestEditPageOpenTask::serveTwoParts(const QJsonObject& changes)
{
    serve(taskData(kTwoParts, changes),
          projectText(taskDocument(kTwoParts, QStringLiteral("server")),
                      m_dir.filePath(QStringLiteral("served.zvuml"))));
}

void TestEditPageOpenTask::openLocalDocument()
{
    SubCtx::SubtitleData document;
    document.format = 6;
    document.languages = TranslationProperty{0, 16, true, false};
    document.primaryPart.dialogs << testLine(0, 900, QStringLiteral("local"));
    m_localFile = m_dir.filePath(QStringLiteral("local.zvuml"));
    QVERIFY(ProjectManage::writeDocumentAs(document, m_localFile, 2, 6, document.languages, true));
    QVERIFY(m_page->openSubtitle(m_localFile, true, false, false, false));
    // Leaves the document unmodified, so opening a task afterwards raises no save question and
    // m_host.boxes holds only what the test is about. modifiedDocumentAskedFirst() sets the flag
    // again itself.
    m_page->setModified(false, false);
}

QString TestEditPageOpenTask::taskFile() const
{
    // The -1 is the id of the online translation, the same value the snapshot list carries. For
    // kTask the path ends in task1099511627783/snapshot_-1.zvuml. Native separators are needed
    // because it is compared as text with currentFile().
    return QDir::toNativeSeparators(m_dir.filePath(QStringLiteral("user/tasks/task%1/snapshot_-1.zvuml").arg(kTask)));
}

bool TestEditPageOpenTask::waitForTaskFile()
{
    // Runs the event loop for up to 10 s and returns false on a timeout. It returns at once if the
    // task's file is already open, so a second open of the same task has to be detected by
    // counting requests instead.
    return QTest::qWaitFor([this] { return m_page->currentFile() == taskFile(); }, 10000);
}

QString TestEditPageOpenTask::status() const
{
    return m_page->findChild<QLabel*>(QStringLiteral("statusMsgLabel"))->text();
}

void TestEditPageOpenTask::waysIn_data()
{
    QTest::addColumn<QString>("way");
    QTest::addColumn<QString>("memberSent");
    QTest::addColumn<qint64>("memberKept");

    // "<absent>" is what the service helper reports when the query carries no taskMemberId. The
    // page then keeps -1, and it must not send that -1 to the server.
    QTest::newRow("start page task") << "start page task" << "<absent>" << qint64(-1);
    QTest::newRow("start page project") << "start page project" << "55" << qint64(55);
    QTest::newRow("web page") << "web page" << "77" << qint64(77);
    QTest::newRow("notice") << "notice" << "<absent>" << qint64(-1);
}

void TestEditPageOpenTask::waysIn()
{
    QFETCH(QString, way);
    QFETCH(QString, memberSent);
    QFETCH(qint64, memberKept);

    serveTwoParts();
    QSignalSpy tabs(m_page, &SubtitleEditPage::switchTab);
    LocalStorage* storage = GS::instance()->localStorage();
    if (way == "start page task") {
        m_page->onOpenTask(QString::number(kTask));
    } else if (way == "start page project") {
        // Stored before the open, so the check below for a single record also proves that this one
        // was replaced and not joined by a second.
        LocalStorage::TaskProjectItem record;
        record.name = QStringLiteral("Film");
        record.taskId = kTask;
        record.taskMemberId = 55;
        record.memberId = 9;
        m_page->onOpenProject(QString::number(storage->addTaskProject(record)));
    } else if (way == "web page") {
        // The signal is handled during the emit, so the tab switch can be checked straight away,
        // while the task itself is still loading.
        emit GS::instance()->webBridge()->beginTranslate(kTask, 77);
        QCOMPARE(tabs.size(), 1);
        QCOMPARE(tabs.at(0).at(0).value<ZORVU::MainWindowTab>(), ZORVU::SubtitleEditTab);
    } else {
        LocalStorage::UploadTaskItem upload;
        upload.taskId = kTask;
        upload.taskName = QStringLiteral("Film");
        // Only raises a notice; the task is opened by the button in it, so the test has to click
        // as the user would.
        m_page->onUploadTaskAIGenerateCompleted(upload);
        auto* notice = m_page->findChild<MessageDialog*>();
        QVERIFY(notice);
        notice->findChild<QPushButton*>(QStringLiteral("openTaskButton"))->click();
    }
    QVERIFY(waitForTaskFile());

    const QJsonArray queries = m_service.requestsTo(kSnapPath);
    // Exactly one query, whichever way in was used.
    QCOMPARE(queries.size(), 1);
    QCOMPARE(FakeService::field(queries.at(0), "query", "taskId"), QString::number(kTask));
    QCOMPARE(FakeService::field(queries.at(0), "query", "taskMemberId"), memberSent);
    ProjectData& task = m_page->projectData();
    QCOMPARE(task.taskId, kTask);
    QCOMPARE(task.taskMemberId, memberKept);
    QCOMPARE(task.taskName(), QStringLiteral("Film"));
    QCOMPARE(task.partCount(), 2);
    QVERIFY(m_page->isOnlineProject());
    // One record per task: a stored one gives way to the new one.
    QList<LocalStorage::TaskProjectItem> records;
    for (const LocalStorage::TaskProjectItem& record : storage->taskProjects(9)) {
        if (record.taskId == kTask)
            records << record;
    }
    QCOMPARE(records.size(), 1);
    QCOMPARE(records.at(0).id, task.localProjectId);
    QCOMPARE(records.at(0).taskMemberId, memberKept);
    const TranslationProperty& languages = GS::instance()->translationProperty;
    QCOMPARE(languages.originalLanguage, languageId("en"));
    QCOMPARE(languages.translationLanguage, languageId("zh"));
    auto* snapshots = m_page->findChild<QComboBox*>(QStringLiteral("snapshotCombo"));
    // A fresh task offers only the online translation, under the id -1 that also appears in the
    // file name.
    QCOMPARE(snapshots->count(), 1);
    QCOMPARE(snapshots->itemText(0), QStringLiteral("在线翻译"));
    QCOMPARE(snapshots->itemData(0).toInt(), -1);
    // Written as the project format behind a byte-order mark, with the server's lines.
    const QByteArray written = Common::readFile(taskFile());
    QVERIFY(written.startsWith("\xEF\xBB\xBF"));
    QVERIFY(written.contains("server 1.1"));
    QCOMPARE(pageModel(*m_page)->dialogAt(0).ext.original, QStringLiteral("server 0.0"));
    // Filling the page from the server must not count as an edit, or leaving the task would raise
    // the save question.
    QVERIFY(!m_page->isModified());
    QVERIFY2(m_host.boxes.isEmpty(), qPrintable(m_host.boxes.join('|')));
}

void TestEditPageOpenTask::loadingBoxAndOneOpenAtATime()
{
    serveTwoParts();
    // Replaces the reply set just above with one held back for 1500 ms, which keeps the open
    // unfinished while the box and the further calls are checked.
    m_service.setReply(kSnapPath, {{"data", taskData(kTwoParts)}, {"hang_ms", 1500}});
    m_page->openTask(kTask, -1, true, {});
    QCOMPARE(loadingBoxes().size(), 1);
    QMessageBox* box = loadingBoxes().at(0);
    QCOMPARE(box->text(), QStringLiteral("Loading, please wait..."));
    QCOMPARE(box->windowTitle(), Common::untitledBoxTitle());
    QVERIFY(box->isVisible());
    // The box does not lock the page, so the user can still start another open. The page itself
    // has to refuse it, as the next calls check.
    QVERIFY(!box->isModal());

    // Two opens during the wait, one for the same task and one for another. Both must be dropped
    // rather than queued, which the single request counted below confirms.
    m_page->openTask(kTask, -1, true, {});
    m_page->onOpenTask(QString::number(kTask + 1));
    QTRY_VERIFY(loadingBoxes().isEmpty());
    QVERIFY(waitForTaskFile());
    QCOMPARE(m_service.requestsTo(kSnapPath).size(), 1);

    // The finished open lets the next one through.
    m_page->openTask(kTask, -1, true, {});
    QTRY_COMPARE(m_service.requestsTo(kSnapPath).size(), 2);
}

void TestEditPageOpenTask::refusedWithoutLoginOrTask()
{
    serveTwoParts();
    // Made while still logged in, so only the missing task id can be the reason for refusing it.
    // The second call has a valid id and lacks only the login.
    m_page->openTask(-1, -1, true, {});
    GS::instance()->setLoggedOut();
    bool called = false;
    m_page->openTask(kTask, -1, true, [&called] { called = true; });
    // A request that should not be sent cannot be waited for, so this leaves time for a wrong one
    // to arrive.
    QTest::qWait(200);
    QVERIFY(m_service.requestsTo(kSnapPath).isEmpty());
    QVERIFY(loadingBoxes().isEmpty());
    QVERIFY(!called);
    QVERIFY(m_host.boxes.isEmpty());
}

void TestEditPageOpenTask::editRoles_data()
{
    QTest::addColumn<int>("role");
    QTest::addColumn<QStringList>("boxes");
    QTest::addColumn<bool>("opened");
    QTest::addColumn<bool>("editable");

    QTest::newRow("may edit") << 1 << QStringList() << true << true;
    QTest::newRow("may not edit") << 2 << QStringList{kMayNotEdit} << true << false;
    // Here editable is true because it describes the local document, which stays open when the
    // task is refused.
    QTest::newRow("no longer a participant") << 3 << QStringList{kNoLongerMember} << false << true;
}

void TestEditPageOpenTask::editRoles()
{
    QFETCH(int, role);
    QFETCH(QStringList, boxes);
    QFETCH(bool, opened);
    QFETCH(bool, editable);

    openLocalDocument();
    // Role 3 leads to no task file, so the wait below is for the refusal box instead.
    serveTwoParts({{"editRole", role}});
    bool called = false;
    m_page->openTask(kTask, -1, true, [&called] { called = true; });
    if (opened)
        QVERIFY(waitForTaskFile());
    else
        QTRY_COMPARE(m_host.boxes.size(), 1);
    QCOMPARE(m_host.boxes.join("|"), boxes.join("|"));
    QCOMPARE(called, opened);
    QCOMPARE(m_page->queryProjectState().editable, editable);
    // A former participant is turned away on the task answer alone, before the project file is
    // asked for.
    QCOMPARE(m_service.requestsTo(kFilePath).size(), int(opened));
    if (!opened) {
        // The document that was open stays, and the next open is not refused.
        QCOMPARE(m_page->currentFile(), m_localFile);
        QCOMPARE(pageTranslations(*m_page), QStringList{"local"});
        QCOMPARE(m_page->projectData().taskId, qint64(-1));
        QTRY_VERIFY(loadingBoxes().isEmpty());
        m_page->openTask(kTask, -1, true, {});
        QTRY_COMPARE(m_service.requestsTo(kSnapPath).size(), 2);
        return;
    }
    QCOMPARE(m_page->projectData().editRole, role);
    // A member who may not edit has no use for the task's term bases.
    QTest::qWait(300);
    QCOMPARE(m_service.requestsTo(kTermBasesPath).size(), role == 1 ? 1 : 0);
}

void TestEditPageOpenTask::temporaryCopy_data()
{
    QTest::addColumn<QList<qint64>>("copyTimes"); // empty: no copy
    QTest::addColumn<qint64>("copyTask");
    QTest::addColumn<QList<int>>("answers");
    QTest::addColumn<bool>("removeCopyWhenAsked");
    QTest::addColumn<bool>("asked");
    QTest::addColumn<QString>("shown");
    QTest::addColumn<QList<qint64>>("pushed");

    // The question depends on comparing part times with the server's: one newer part is enough,
    // and so is a different number of parts.
    const qint64 newer = kServerTime + 60000;
    const qint64 older = kServerTime - 60000;
    using Times = QList<qint64>;
    QTest::newRow("no copy") << Times() << kTask << QList<int>() << false << false << "server"
                             << Times();
    QTest::newRow("older copy") << Times{older, older} << kTask << QList<int>() << false << false
                                << "server" << Times();
    // Part 101 has the server's time and part 102 is 60 s newer, so taking the copy marks only 102
    // for upload.
    QTest::newRow("one part newer, taken")
        << Times{kServerTime, newer} << kTask << QList<int>{kYes} << false << true << "copy"
        << Times{102};
    QTest::newRow("one part newer, declined")
        << Times{kServerTime, newer} << kTask << QList<int>{kNo} << false << true << "server"
        << Times();
    // One part against the server's two raises the question although the copy is older. Taking it
    // marks no part for upload, since none is newer than the server's.
    QTest::newRow("older copy with another part count")
        << Times{older} << kTask << QList<int>{kYes} << false << true << "copy" << Times();
    // Its parts are newer, yet nothing is asked, because the id inside the file is that of another
    // task.
    QTest::newRow("copy of another task")
        << Times{newer, newer} << kTask + 1 << QList<int>() << false << false << "server"
        << Times();
    // The user says yes, but the copy has vanished by the time it is needed. The server's text is
    // shown and the status line mentions the temporary copy.
    QTest::newRow("copy gone before the file came")
        << Times{newer, newer} << kTask << QList<int>{kYes} << true << true << "server" << Times();
}

void TestEditPageOpenTask::temporaryCopy()
{
    QFETCH(QList<qint64>, copyTimes);
    QFETCH(qint64, copyTask);
    QFETCH(QList<int>, answers);
    QFETCH(bool, removeCopyWhenAsked);
    QFETCH(bool, asked);
    QFETCH(QString, shown);
    QFETCH(QList<qint64>, pushed);

    serveTwoParts();
    const QString copy = taskFile() + QStringLiteral(".~a~");
    // init() has removed the user folder, so the task's folder must exist before a copy can be
    // written into it.
    QDir().mkpath(QFileInfo(copy).absolutePath());
    if (!copyTimes.isEmpty())
        QVERIFY(!projectText(taskDocument(copyTimes, QStringLiteral("copy"), false, copyTask), copy)
                     .isEmpty());
    m_host.answers = answers;
    if (removeCopyWhenAsked) {
        // The question is answered once the copy has gone, before the project file is fetched.
        QObject::connect(m_page, &SubtitleEditPage::projectOpened, m_page,
                         [copy] { QFile::remove(copy); });
    }
    m_page->openTask(kTask, -1, true, {});
    QVERIFY(waitForTaskFile());

    QCOMPARE(m_host.boxes.contains(kTempQuestion), asked);
    QCOMPARE(pageModel(*m_page)->dialogAt(0).ext.original, shown + QStringLiteral(" 0.0"));
    QVERIFY(Common::readFile(taskFile()).contains((shown + QStringLiteral(" 0.1")).toUtf8()));
    // A taken copy holds work the server does not have, so the document counts as modified from
    // the start.
    QCOMPARE(m_page->isModified(), shown == "copy");
    QCOMPARE(m_page->projectData().modifiedPartIds(), pushed);
    if (removeCopyWhenAsked)
        QVERIFY2(status().contains("temporary copy"), qPrintable(status()));
    else if (shown == "server")
        QCOMPARE(status(), QStringLiteral("Fetch Zvuml successfully"));
    // A taken copy is kept until its parts have gone up.
    QCOMPARE(QFileInfo::exists(copy), !copyTimes.isEmpty() && !removeCopyWhenAsked);
}

void TestEditPageOpenTask::videoQuestion_data()
{
    QTest::addColumn<QString>("videoUrl");
    QTest::addColumn<bool>("askVideo");
    QTest::addColumn<QString>("answer"); // "reject", "download" or "file"
    QTest::addColumn<bool>("asked");

    const QString url = QStringLiteral("https://cdn.example/task.mp4");
    QTest::newRow("no cloud video") << QString() << true << "download" << false;
    // The video is there but the caller passed askVideo as false, so the dialog must not appear.
    QTest::newRow("not to be asked") << url << false << "download" << false;
    QTest::newRow("declined") << url << true << "reject" << true;
    QTest::newRow("downloaded") << url << true << "download" << true;
    QTest::newRow("file on disk") << url << true << "file" << true;
}

void TestEditPageOpenTask::videoQuestion()
{
    QFETCH(QString, videoUrl);
    QFETCH(bool, askVideo);
    QFETCH(QString, answer);
    QFETCH(bool, asked);

    const QString video = m_dir.filePath(QStringLiteral("task.mp4"));
    // The video is made once and stays in m_dir. Only this case needs ffmpeg, so the others still
    // run on a machine without it.
    if (answer == "file" && !QFileInfo::exists(video)) {
        if (!mediaToolsPresent({"ffmpeg"}))
            QSKIP("ffmpeg is needed to make a video");
        QVERIFY(makeLavfiMedia(video, {"-f", "lavfi", "-i", "color=c=black:s=64x48:d=1",
                                       "-pix_fmt", "yuv420p"}));
    }
    serveTwoParts({{"videoUrl", videoUrl}});
    m_service.setReply(QStringLiteral("/pc/queryIsSecret"), {{"data", 0}});
    // The signal is overloaded, so the spy has to name the version that takes a download and a web
    // engine item.
    QSignalSpy downloads(
        m_page, qOverload<const Download&, QWebEngineDownloadItem*>(&SubtitleEditPage::addNewDownloadTask));
    QString target = m_dir.filePath(QStringLiteral("downloaded.mp4"));
    // Plays the user in place of the dialog's own event loop; the value returned is taken as the
    // dialog's result. Any dialog other than the video options is rejected. Both returns must be
    // int for the lambda's return type to be deduced.
    m_host.onExec = [&](QDialog* dialog) {
        auto* options = qobject_cast<VideoDownloadOptionDialog*>(dialog);
        if (!options || answer == "reject")
            return int(QDialog::Rejected);
        options->findChild<QRadioButton*>(answer == "file" ? "selectedVideoRadio" : "downloadRadio")
            ->setChecked(true);
        if (answer == "file")
            options->findChild<QComboBox*>("selectedVideoCombo")->setEditText(video);
        else
            options->findChild<QLineEdit*>("downloadVideoEdit")->setText(target);
        // The dialog's own button handler decides the result, so its checks on the entered path
        // are part of the test.
        options->findChild<QPushButton*>("okButton")->click();
        return options->result();
    };
    m_page->openTask(kTask, -1, askVideo, {});
    QVERIFY(waitForTaskFile());

    QStringList executed = m_host.executed;
    // This progress dialog concerns reading a video and not the question, so it is left out of the
    // comparison.
    executed.removeAll(QStringLiteral("LoadFrameInfoProgressDialog"));
    QCOMPARE(executed, asked ? QStringList{"VideoDownloadOptionDialog"} : QStringList());
    QCOMPARE(downloads.size(), int(asked && answer == "download"));
    if (!downloads.isEmpty()) {
        const Download download = downloads.at(0).at(0).value<Download>();
        QCOMPARE(download.taskId, kTask);
        QCOMPARE(download.url, videoUrl);
        QCOMPARE(download.localFile, target);
        // A null item marks a download started by the page itself and not by a browser view.
        QVERIFY(downloads.at(0).at(1).value<QWebEngineDownloadItem*>() == nullptr);
    }
    if (asked && answer == "file") {
        // Chosen before the project file came, the video stays the task's once it is there.
        QCOMPARE(m_page->projectData().videoPath(), video);
        QCOMPARE(pageModel(*m_page)->documentInfo().videoPath, video);
        // The path must also be in the file on disk, or the task would lose its video when opened
        // again.
        QCOMPARE(ZvuParser::readVideoPath(taskFile()), video);
        QTRY_COMPARE(m_service.requestsTo(QStringLiteral("/pc/queryIsSecret")).size(), 1);
    } else {
        QVERIFY(m_page->projectData().videoPath().isEmpty());
    }
}

void TestEditPageOpenTask::batchTranslationQuestion_data()
{
    QTest::addColumn<QJsonObject>("changes");
    QTest::addColumn<bool>("translated");
    QTest::addColumn<QStringList>("asked"); // dialogs and boxes, in order

    const QString video = QStringLiteral("VideoDownloadOptionDialog");
    // Status 2 stands for finished AI work in these cases; taskData() otherwise sends 3, which
    // raises no question.
    const QJsonObject aiDone{{"aiStatus", 2}};
    QJsonObject withVideo = aiDone;
    withVideo.insert("videoUrl", "https://cdn.example/task.mp4");
    QTest::newRow("AI done, after the video question")
        << withVideo << false << QStringList{video, kBatchQuestion};
    QTest::newRow("AI done, no video") << aiDone << false << QStringList{kBatchQuestion};
    // The served lines already carry the translation "done", so the video question comes but the
    // batch question does not.
    QTest::newRow("already translated") << withVideo << true << QStringList{video};
    QTest::newRow("not a translation task")
        << QJsonObject{{"aiStatus", 2}, {"isTransTask", 0}} << false << QStringList();
    // Statuses 1 and 0 both bring the in-process message. The task file is still loaded, as the
    // test waits for it in each case.
    QTest::newRow("AI at work") << QJsonObject{{"aiStatus", 1}} << false << QStringList{kInProcess};
    QTest::newRow("AI waiting") << QJsonObject{{"aiStatus", 0}} << false << QStringList{kInProcess};
    QTest::newRow("no AI status") << QJsonObject{{"aiStatus", QJsonValue::Null}} << false
                                  << QStringList();
}

void TestEditPageOpenTask::batchTranslationQuestion()
{
    QFETCH(QJsonObject, changes);
    QFETCH(bool, translated);
    QFETCH(QStringList, asked);

    serve(taskData(kTwoParts, changes),
          projectText(taskDocument(kTwoParts, QStringLiteral("server"), translated),
                      m_dir.filePath(QStringLiteral("served.zvuml"))));
    QStringList order;
    m_host.onExec = [&](QDialog* dialog) {
        // The project file arrives while the video question is still open.
        if (!QTest::qWaitFor([this] { return m_page->currentFile() == taskFile(); }, 10000))
            order << QStringLiteral("no project file during the dialog");
        // Takes the boxes raised so far out of the host and puts them before the dialog's name, so
        // that boxes raised later are added only once at the end. A batch question asked too early
        // would come before the video dialog in the list and fail the comparison.
        order << std::exchange(m_host.boxes, {}) << dialog->metaObject()->className();
        return int(QDialog::Rejected);
    };
    // The question comes once the table shows the task's lines.
    QStringList seenWithQuestion;
    // Runs at the moment the question is raised, so it records what the user would see behind it
    // and not the state at the end of the test.
    m_host.onBox = [&](const Common::MessageBoxRequest& request) {
        if (request.text == kBatchQuestion)
            seenWithQuestion << status() << QString::number(pageModel(*m_page)->rowCount());
    };
    m_page->openTask(kTask, -1, true, {});
    QVERIFY(waitForTaskFile());
    // Gives a late or repeated box time to appear before the order is compared.
    QTest::qWait(200);
    order << m_host.boxes;
    QCOMPARE(order, asked);
    if (asked.contains(kBatchQuestion))
        QCOMPARE(seenWithQuestion, QStringList({"Fetch Zvuml successfully", QString::number(kLinesPerPart)}));
}

void TestEditPageOpenTask::attachedTermBasesListed()
{
    // The second base's id needs 64 bits, and its name would climb out of the folder.
    const qint64 bigId = (qint64(1) << 33) + 1;
    serve(taskData(kTwoParts),
          projectText(taskDocument(kTwoParts, QStringLiteral("server")),
                      m_dir.filePath(QStringLiteral("served.zvuml"))),
          QJsonArray{cloudTermBase(5, QStringLiteral("Film terms")),
                     cloudTermBase(bigId, QStringLiteral("../x"))});
    m_page->openTask(kTask, -1, true, {});
    QVERIFY(waitForTaskFile());
    auto* list = m_page->findChild<QListWidget*>(QStringLiteral("termBaseList"));
    QTRY_COMPARE(list->count(), 2);
    QStringList names;
    const QString folder = QDir(m_dir.filePath(QStringLiteral("user/term_base"))).absolutePath();
    for (int row = 0; row < list->count(); ++row) {
        auto* item = qobject_cast<TermBaseItemWidget*>(list->itemWidget(list->item(row)));
        names << item->termBase().name;
        // Both files must lie directly in the term base folder. Joined to it unchanged, the name
        // "../x" would end up one level higher, in the user folder.
        QCOMPARE(QFileInfo(item->path()).absolutePath(), folder);
    }
    // Only the file name is altered; the list still shows the name as the server gave it.
    QCOMPARE(names, QStringList({"Film terms", "../x"}));
    // The terms of both bases are fetched with one request.
    QTRY_COMPARE(m_service.requestsTo(QStringLiteral("/pc/queryTermDetail")).size(), 1);
    const QJsonObject body =
        m_service.requestsTo(QStringLiteral("/pc/queryTermDetail")).at(0).toObject().value("json").toObject();
    QCOMPARE(body.value("taskId").toVariant().toLongLong(), kTask);
    // The second id is 8589934593, which would turn into 1 if cut to 32 bits. JSON numbers are
    // doubles and hold this value exactly.
    QCOMPARE(body.value("baseIds").toArray(), QJsonArray({5, bigId}));
}

void TestEditPageOpenTask::modifiedDocumentAskedFirst_data()
{
    QTest::addColumn<int>("answer");
    QTest::addColumn<bool>("opened");

    // Cancel must stop the open altogether, while both other answers go on to the task.
    QTest::newRow("cancel") << kCancel << false;
    QTest::newRow("discard") << kNo << true;
    QTest::newRow("save") << kYes << true;
}

void TestEditPageOpenTask::modifiedDocumentAskedFirst()
{
    QFETCH(int, answer);
    QFETCH(bool, opened);

    openLocalDocument();
    m_page->setModified(true, false);
    serveTwoParts();
    m_host.answers = {answer};
    m_page->openTask(kTask, -1, true, {});
    // Checked without waiting: the question is asked inside openTask(), before any request goes
    // out.
    QCOMPARE(m_host.boxes, QStringList{kSaveQuestion});
    if (!opened) {
        QTest::qWait(300);
        QVERIFY(m_service.requestsTo(kSnapPath).isEmpty());
        QVERIFY(loadingBoxes().isEmpty());
        QCOMPARE(m_page->currentFile(), m_localFile);
        QVERIFY(m_page->isModified());
        return;
    }
    QVERIFY(waitForTaskFile());
    QCOMPARE(m_service.requestsTo(kSnapPath).size(), 1);
    // Still the one question, so replacing the local document after the answer does not ask again.
    QCOMPARE(m_host.boxes.join("|"), kSaveQuestion);
}

void TestEditPageOpenTask::failingQueryLeavesTheDocument_data()
{
    QTest::addColumn<QJsonObject>("rule");
    QTest::addColumn<QString>("box");

    QTest::newRow("server error") << QJsonObject{{"code", 500}, {"desc", "Task not found"}}
                                  << "Task not found";
    // With no server text to compare, the empty string means only that some box has to appear.
    QTest::newRow("not JSON") << QJsonObject{{"raw_body", "<html>busy</html>"}} << QString();
}

void TestEditPageOpenTask::failingQueryLeavesTheDocument()
{
    QFETCH(QJsonObject, rule);
    QFETCH(QString, box);

    openLocalDocument();
    // Shows later that the failed open did not give the local document another project record.
    const int localId = m_page->projectData().localProjectId;
    m_service.setReply(kSnapPath, rule);
    m_page->openTask(kTask, -1, true, {});
    QTRY_COMPARE(m_host.boxes.size(), 1);
    if (!box.isEmpty())
        QCOMPARE(m_host.boxes.at(0), box);
    QTRY_VERIFY(loadingBoxes().isEmpty());
    QCOMPARE(m_page->currentFile(), m_localFile);
    QCOMPARE(pageTranslations(*m_page), QStringList{"local"});
    QCOMPARE(m_page->projectData().taskId, qint64(-1));
    QCOMPARE(m_page->projectData().localProjectId, localId);
    // The project file is asked for only after the task query has succeeded.
    QVERIFY(m_service.requestsTo(kFilePath).isEmpty());

    // A failed open must also release the guard against parallel opens, so a second try reaches
    // the server.
    m_page->openTask(kTask, -1, true, {});
    QTRY_COMPARE(m_service.requestsTo(kSnapPath).size(), 2);
}

void TestEditPageOpenTask::projectFileFailures_data()
{
    QTest::addColumn<QJsonObject>("rule");
    QTest::addColumn<int>("termBaseQueries");

    // When no content arrives, the term bases are still queried. When a body arrives that cannot
    // be read as a project, as in the last two cases, they are not. All four end with the same
    // status text.
    QTest::newRow("query fails") << QJsonObject{{"http_status", 500}, {"raw_body", "gone"}} << 1;
    QTest::newRow("empty answer") << QJsonObject{{"raw_body", ""}} << 1;
    QTest::newRow("not a project") << QJsonObject{{"raw_body", "not xml <"}} << 0;
    QTest::newRow("an envelope") << QJsonObject{{"code", 500}, {"desc", "gone"}} << 0;
}

void TestEditPageOpenTask::projectFileFailures()
{
    QFETCH(QJsonObject, rule);
    QFETCH(int, termBaseQueries);

    serveTwoParts();
    m_service.setReply(kFilePath, rule);
    m_page->openTask(kTask, -1, true, {});
    QTRY_COMPARE(status(), QStringLiteral("Fetch Zvuml failed"));
    // Lets the term base query arrive, or shows that it does not, before it is counted.
    QTest::qWait(300);
    // The task stays open without a document, and nothing is written for it.
    QCOMPARE(m_page->projectData().taskId, kTask);
    QCOMPARE(m_page->projectData().partCount(), 2);
    QCOMPARE(pageModel(*m_page)->rowCount(), 0);
    QVERIFY(!QFileInfo::exists(taskFile()));
    QCOMPARE(m_service.requestsTo(kTermBasesPath).size(), termBaseQueries);
    QVERIFY(m_host.boxes.isEmpty());
}

void TestEditPageOpenTask::projectFileOfAClosedTaskIsDropped()
{
    serveTwoParts();
    // Holds the file back for 800 ms, so the project can be closed while the answer is on its way.
    m_service.setReply(kFilePath, {{"raw_body", projectText(taskDocument(kTwoParts, "server"),
                                                            m_dir.filePath("served.zvuml"))},
                                   {"hang_ms", 800}});
    QSignalSpy opened(m_page, &SubtitleEditPage::projectOpened);
    m_page->openTask(kTask, -1, true, {});
    // This signal comes after the task answer but before the project file, which is the gap the
    // test needs.
    QTRY_VERIFY(!opened.isEmpty());
    m_page->closeProject();
    // Longer than the 800 ms delay, so the late answer has come in by the time the checks run. The
    // count below confirms that the file really was requested.
    QTest::qWait(1500);
    QCOMPARE(m_service.requestsTo(kFilePath).size(), 1);
    QVERIFY(m_page->currentFile().isEmpty());
    QCOMPARE(pageModel(*m_page)->rowCount(), 0);
    QVERIFY(!QFileInfo::exists(taskFile()));
    QVERIFY(m_service.requestsTo(kTermBasesPath).isEmpty());
}

// The task file, its archive copy and its autosave copy hold the task's token.
void TestEditPageOpenTask::filesHoldingTheTokenAreTheUsersOwn()
{
    // Archives left by earlier opens of "Film" are removed first; otherwise the listing below
    // would find more than this run's copy.
    QDir archives(SubtitleEditPage::archivesFolder());
    const QStringList archiveNames{QStringLiteral("Film_*.zvuml")};
    for (const QString& name : archives.entryList(archiveNames, QDir::Files))
        QVERIFY(archives.remove(name));
    // With mask 022 a plainly created file is readable by everyone. A stricter mask in the
    // environment would hide a writer that forgets to narrow the permissions itself.
    const mode_t usual = ::umask(022);
    serveTwoParts();
    m_page->openTask(kTask, -1, true, {});
    QVERIFY(waitForTaskFile());
    // The archive copy must be finished before the mask is restored and the folder is listed.
    m_page->waitForArchive();
    selectLine(*m_page, 0);
    // Types a character to make a real edit, so the autosave copy is written for a changed
    // document.
    QTest::keyClicks(m_page->translationEdit(), "#");
    m_page->writeAutoSaveCopy();
    ::umask(usual);

    QStringList files{taskFile(), taskFile() + ProjectManage::kAutoSaveSuffix};
    for (const QString& name : archives.entryList(archiveNames, QDir::Files))
        files << archives.filePath(name);
    // The task file, the autosave copy and exactly one archive copy. A missing archive fails here
    // instead of going unchecked.
    QCOMPARE(files.size(), 3);
    const QFileDevice::Permissions ownerOnly = QFileDevice::ReadOwner | QFileDevice::WriteOwner;
    for (const QString& file : files) {
        // Confirms that the file really contains the token; without it the permission check would
        // prove nothing.
        QVERIFY2(Common::readFile(file).contains("token"), qPrintable(file));
        // Qt reports the rights of the owner and of the current user as separate flags, so both
        // sets are allowed. Any other bit, such as reading by group or others, fails the check.
        QVERIFY2((QFileInfo(file).permissions() & ~(ownerOnly | QFileDevice::ReadUser | QFileDevice::WriteUser))
                     == QFileDevice::Permissions(),
                 qPrintable(file));
    }
}

// Creates the application object that the widgets need and runs the private slots of the class as
// tests.
QTEST_MAIN(TestEditPageOpenTask)
#include "tst_editpageopentask.moc"
