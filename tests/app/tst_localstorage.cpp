/*
 * Drives LocalStorage through its public calls and checks both what it returns and the bytes it
 * leaves in a JSON file. Qt Test calls init() before every test function and data row, so each run
 * starts in an empty temporary folder, and tests within a run share state through that folder's
 * local.db. Many tests close one store and open a second on the same path, which shows what was
 * really saved. Saving is partly deferred: the first change after opening reaches the file at
 * once, later ones wait for a timer, flush() or the destructor, and the order of calls in the
 * tests depends on that. Helpers build sample records with fixed times so that results can be
 * compared exactly.
 */
#include "core/localstorage.h"
#include "tests/support/readonlyfolder.h"
#include "tests/support/timezoneoverride.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonDocument>
#include <QMetaType>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QtTest>

#include <csignal>
#include <memory>
#include <optional>
#include <sys/resource.h>
#include <unistd.h>

namespace {

// The exact bytes open() leaves when there is no usable document. QJsonObject keeps its keys
// sorted, so the text is stable and can be compared byte for byte.
const QByteArray kFreshDocument =
    R"({"attach_video_history":[],"download_tasks":[],"projects":[],"upload_tasks":[],"version":"3"})";

// A file that cannot be opened reads as empty bytes, the same as an empty file.
QByteArray readBytes(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// A failed check here marks the running test as failed but returns from this helper alone, so the
// calling test goes on.
void writeBytes(const QString& path, const QByteArray& bytes)
{
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    QCOMPARE(file.write(bytes), bytes.size());
}

// Whole seconds in local time, which is the precision the stored documents keep.
QDateTime secs(qint64 seconds)
{
    return QDateTime::fromSecsSinceEpoch(seconds);
}

// The name follows the subtitle, and the video stands in when there is no subtitle.
// completeBaseName() cuts at the last dot, so /s/a.v2.srt gives "a.v2" and /v/c.mkv gives "c".
LocalStorage::ProjectItem localProject(const QString& video, const QString& subtitle)
{
    LocalStorage::ProjectItem item;
    item.name = QFileInfo(subtitle.isEmpty() ? video : subtitle).completeBaseName();
    item.videoFile = video;
    item.subtitleFile = subtitle;
    item.lastModifiedTime = secs(1700000000);
    return item;
}

// taskMemberId is fixed at 77, apart from the member ids the tests pass in, so a mix-up of the two
// fields would show.
LocalStorage::TaskProjectItem taskProject(qint64 memberId, qint64 taskId)
{
    LocalStorage::TaskProjectItem item;
    item.name = QStringLiteral("task");
    item.videoFile = QStringLiteral("/v/task.mp4");
    item.memberId = memberId;
    item.taskId = taskId;
    item.taskMemberId = 77;
    item.lastModifiedTime = secs(1700000100);
    return item;
}

// Lives at namespace scope because a Qt message handler is a plain function pointer and cannot
// carry state. It keeps its content between data rows, so a test clears it before use.
QStringList warnings;

// While this handler is installed, messages of other types are dropped and warnings are not
// printed.
void collectMessage(QtMsgType type, const QMessageLogContext&, const QString& message)
{
    if (type == QtWarningMsg)
        warnings << message;
}

} // namespace

class TestLocalStorage : public QObject {
    Q_OBJECT

private slots:
    void init();
    void freshDocument();
    void idsSurviveReopenAndShareProjectCounter();
    void localProjectMembersAreSorted();
    void missingStageReadsAsEditing();
    void corruptFileIsKeptAside_data();
    void corruptFileIsKeptAside();
    void failedSaveKeepsOldFile_data();
    void failedSaveKeepsOldFile();
    void deferredSaveAndDestructor();
    void projectLookups();
    void taskProjectsAreOnlyTaskRecords();
    void updateProjectFiles();
    void setProjectStageSameValueDoesNotWrite();
    void findByMd5SkipsMissingFiles();
    void attachVideoHistory();
    void uploadTaskRoundTrip();
    void storedKeyForms_data();
    void storedKeyForms();
    void sealedKeyOutlivesAnUnreadableKeyFile();
    void valueTypesAreRegistered();
    void projectTimesAreLocalAcrossDaylightChanges_data();
    void projectTimesAreLocalAcrossDaylightChanges();

private:
    QString dbPath() const { return m_dir->filePath(QStringLiteral("local.db")); }
    // The returned pointer owns the store. Letting it go out of scope runs the destructor, which
    // writes pending changes, so tests close a store in an inner block before they read the file
    // or open it again.
    std::unique_ptr<LocalStorage> openStore()
    {
        auto store = std::make_unique<LocalStorage>();
        store->open(dbPath());
        return store;
    }

    // The folder and everything in it are deleted when this is replaced or destroyed.
    std::unique_ptr<QTemporaryDir> m_dir;
};

void TestLocalStorage::init()
{
    // Assigning the new folder destroys the previous run's one, so ids and files cannot leak from
    // one data row into the next.
    m_dir = std::make_unique<QTemporaryDir>();
    QVERIFY(m_dir->isValid());
}

void TestLocalStorage::freshDocument()
{
    auto store = openStore();
    // The file is already there after open(), before any change has been made.
    QCOMPARE(readBytes(dbPath()), kFreshDocument);
    QVERIFY(store->localProjects().isEmpty());
    QCOMPARE(store->addLocalProject(localProject("/v/a.mp4", "/s/a.srt"), 2), 1);
}

// Local and task projects draw from one counter, while upload tasks, download tasks and attach
// history each count from 1 on their own.
void TestLocalStorage::idsSurviveReopenAndShareProjectCounter()
{
    {
        auto store = openStore();
        QCOMPARE(store->addLocalProject(localProject("/v/a.mp4", "/s/a.srt"), 2), 1);
        QCOMPARE(store->addTaskProject(taskProject(5, 100)), 2);
        QCOMPARE(store->addLocalProject(localProject("/v/c.mp4", "/s/c.srt"), 2), 3);
        store->removeProject(3);
        // Gives 4 although 3 has just been freed: within one open store a removed id is not handed
        // out again.
        QCOMPARE(store->addLocalProject(localProject("/v/d.mp4", "/s/d.srt"), 2), 4);
        store->removeProject(4);
        QCOMPARE(store->addUploadTask(LocalStorage::UploadTaskItem()), 1);
        QCOMPARE(store->addUploadTask(LocalStorage::UploadTaskItem()), 2);
        QCOMPARE(store->addDownloadTask(LocalStorage::DownloadTaskItem()), 1);
        QCOMPARE(store->recordAttachVideo(100, "/v/a.mp4"), 1);
    }
    auto store = openStore();
    QVERIFY(store->isLocalProject(1));
    QVERIFY(store->isTaskProject(2));
    QVERIFY(!store->hasProject(3));
    // The largest id left was 2, so the removed newest ids are given again after the restart.
    QCOMPARE(store->addTaskProject(taskProject(5, 101)), 3);
    QCOMPARE(store->addUploadTask(LocalStorage::UploadTaskItem()), 3);
    QCOMPARE(store->addDownloadTask(LocalStorage::DownloadTaskItem()), 2);
    QCOMPARE(store->recordAttachVideo(200, "/v/b.mp4"), 2);
}

void TestLocalStorage::localProjectMembersAreSorted()
{
    auto store = openStore();
    store->addLocalProject(localProject("/m/ep01.mp4", "/m/ep01.srt"), 0);
    // Makes the comparison below independent of whether the change was written at once or
    // deferred.
    store->flush();
    // Comparing the whole text pins the member names, their sorted order, the compact form, and
    // that a local record carries no member or task id.
    QCOMPARE(readBytes(dbPath()),
             QByteArray(R"({"attach_video_history":[],"download_tasks":[],"projects":[)"
                        R"({"id":1,"last_modified_time":1700000000,"name":"ep01","stage":0,)"
                        R"("subtitle_file":"/m/ep01.srt","type":0,"video_file":"/m/ep01.mp4"}],)"
                        R"("upload_tasks":[],"version":"3"})"));
}

void TestLocalStorage::missingStageReadsAsEditing()
{
    // An older document: no stage on the local project, no version, no task or history arrays, and
    // its own spacing and key order.
    const QByteArray old = R"({ "projects": [
        {"video_file": "", "type": 0, "id": 7, "name": "old", "subtitle_file": "/s/old.srt",
         "last_modified_time": 5},
        {"id": 9, "type": 1, "mid": 42, "task_id": 100, "name": "t"} ] })";
    writeBytes(dbPath(), old);
    auto store = openStore();
    // Opening a readable file leaves its bytes alone, even though it lacks members a new document
    // has.
    QCOMPARE(readBytes(dbPath()), old);

    const QList<LocalStorage::ProjectItem> editing = store->localProjects(2);
    QCOMPARE(editing.size(), 1);
    QCOMPARE(editing.first().id, 7);
    QCOMPARE(editing.first().lastModifiedTime, secs(5));
    // A missing number would read as 0 by default, so this shows that the absent stage is really
    // taken as 2.
    QVERIFY(store->localProjects(0).isEmpty());

    // Once saved, the local record holds the stage it was read with. The task record gets none,
    // and no version is added to the document.
    store->flush();
    const QJsonArray projects =
        QJsonDocument::fromJson(readBytes(dbPath())).object().value("projects").toArray();
    QCOMPARE(projects.at(0).toObject().value("stage").toInt(), 2);
    QVERIFY(!projects.at(1).toObject().contains("stage"));
    QVERIFY(!QJsonDocument::fromJson(readBytes(dbPath())).object().contains("version"));

    // Arrays absent from the old file are made on first use.
    QCOMPARE(store->addLocalProject(localProject("/v/n.mp4", "/s/n.srt"), 2), 10);
    // The next project id above is 10 because the largest one in the file is 9, on the task
    // record. Upload tasks start at 1, as the old file had none.
    QCOMPARE(store->addUploadTask(LocalStorage::UploadTaskItem()), 1);
    QCOMPARE(store->uploadTasks().size(), 1);
}

// Three ways to be unusable: no bytes at all, text cut off in the middle, and valid JSON whose
// root is an array where an object is needed.
void TestLocalStorage::corruptFileIsKeptAside_data()
{
    QTest::addColumn<QByteArray>("content");
    QTest::newRow("empty") << QByteArray();
    QTest::newRow("not JSON") << QByteArray("{\"projects\": [ {\"id\": 1,");
    QTest::newRow("array root") << QByteArray("[1,2,3]");
}

void TestLocalStorage::corruptFileIsKeptAside()
{
    QFETCH(QByteArray, content);
    writeBytes(dbPath(), content);
    // Has to be set before the store opens, since the warning comes during open(). The test also
    // fails if the warning does not appear. The pattern expects the kept file's name to end in
    // eight digits, a dash and six digits.
    QTest::ignoreMessage(QtWarningMsg,
                         QRegularExpression(R"(kept as .*/local\.db\.corrupt-\d{8}-\d{6}$)"));
    auto store = openStore();

    QCOMPARE(readBytes(dbPath()), kFreshDocument);
    const QStringList aside = QDir(m_dir->path()).entryList({"local.db.corrupt-*"}, QDir::Files);
    QCOMPARE(aside.size(), 1);
    // The unusable content is kept unchanged under the new name, while local.db starts over with a
    // fresh document and ids from 1.
    QCOMPARE(readBytes(m_dir->filePath(aside.first())), content);
    QCOMPARE(store->addLocalProject(localProject("/v/a.mp4", "/s/a.srt"), 2), 1);
}

// Two separate ways to make a save fail: the folder refuses new files, or the write itself breaks
// off partway.
void TestLocalStorage::failedSaveKeepsOldFile_data()
{
    QTest::addColumn<bool>("readOnlyFolder");
    QTest::newRow("read-only folder") << true;
    QTest::newRow("file size limit") << false;
}

void TestLocalStorage::failedSaveKeepsOldFile()
{
    QFETCH(bool, readOnlyFolder);
    // Built in the read-only row alone, so the other row does not depend on folder support.
    std::optional<ReadOnlyFolder> folder;
    if (readOnlyFolder) {
        folder.emplace(m_dir->path());
        if (!folder->binds())
            QSKIP("this root user may not mount a read-only folder");
    }

    // The store has to open and save its first project while the folder is still writable, because
    // that file is the old content the failed save must preserve.
    auto store = openStore();
    store->addLocalProject(localProject("/v/a.mp4", "/s/a.srt"), 2);
    const QByteArray before = readBytes(dbPath());
    QVERIFY(before.contains("/s/a.srt"));

    rlimit oldLimit{};
    getrlimit(RLIMIT_FSIZE, &oldLimit);
    // Going over the file size limit raises SIGXFSZ, which ends the process by default. With the
    // signal ignored, the write returns an error that the store can handle.
    const auto oldHandler = std::signal(SIGXFSZ, SIG_IGN);
    if (readOnlyFolder) {
        QVERIFY(folder->makeReadOnly());
    } else {
        rlimit limit = oldLimit;
        // The limit equals the size of the current file. The next document holds one more project
        // and is therefore longer, so it cannot be written in full. The hard limit stays as it
        // was, which lets the soft one be raised again later.
        limit.rlim_cur = static_cast<rlim_t>(before.size());
        QCOMPARE(setrlimit(RLIMIT_FSIZE, &limit), 0);
    }
    // This second change comes within the save interval and stays pending, so the failure happens
    // in flush(), after the expected warning has been announced.
    store->addLocalProject(localProject("/v/b.mp4", "/s/b.srt"), 2);
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression("could not be written"));
    store->flush();
    // The limit and the signal handler are restored before the checks below, because a failed
    // check returns from the test at once and the rest of the process would keep them.
    setrlimit(RLIMIT_FSIZE, &oldLimit);
    std::signal(SIGXFSZ, oldHandler);
    if (readOnlyFolder)
        QVERIFY(folder->makeWritable());

    QCOMPARE(readBytes(dbPath()), before);
    // The failed save leaves no partial or temporary file next to the old one.
    QCOMPARE(QDir(m_dir->path()).entryList(QDir::Files), QStringList{"local.db"});
    // The document stayed in memory; the next save writes it.
    store->flush();
    QVERIFY(readBytes(dbPath()).contains("/s/b.srt"));
}

// The first change is written at once and starts an interval. Changes made during it are gathered
// and written together when it ends, so a burst of edits does not rewrite the file each time.
void TestLocalStorage::deferredSaveAndDestructor()
{
    auto store = openStore();
    store->addLocalProject(localProject("/v/1.mp4", "/s/1.srt"), 2);
    QVERIFY(readBytes(dbPath()).contains("/s/1.srt"));
    store->addLocalProject(localProject("/v/2.mp4", "/s/2.srt"), 2);
    store->addLocalProject(localProject("/v/3.mp4", "/s/3.srt"), 2);
    QVERIFY(!readBytes(dbPath()).contains("/s/2.srt"));
    // The delayed save needs a running event loop, and this macro keeps processing events while it
    // waits.
    QTRY_VERIFY_WITH_TIMEOUT(readBytes(dbPath()).contains("/s/3.srt"), 5000);

    // Once the interval is over the next change is written at once, the one after it is pending.
    QTest::qWait(1500);
    store->addLocalProject(localProject("/v/4.mp4", "/s/4.srt"), 2);
    QVERIFY(readBytes(dbPath()).contains("/s/4.srt"));
    store->addLocalProject(localProject("/v/5.mp4", "/s/5.srt"), 2);
    QVERIFY(!readBytes(dbPath()).contains("/s/5.srt"));
    // Destroying the store writes the pending change without waiting for the interval.
    store.reset();
    QVERIFY(readBytes(dbPath()).contains("/s/5.srt"));
}

void TestLocalStorage::projectLookups()
{
    auto store = openStore();
    const int local = store->addLocalProject(localProject("/v/a.mp4", "/s/a.srt"), 0);
    const int task = store->addTaskProject(taskProject(5, 100));
    store->addTaskProject(taskProject(6, 101));
    store->addLocalProject(localProject("/v/b.mp4", "/s/b.srt"), 2);

    LocalStorage::TaskProjectItem found;
    // findTaskProject() also accepts the id of a local project. The fields such a record lacks
    // then read as -1 for taskMemberId and 0 for memberId.
    QVERIFY(store->findTaskProject(local, found));
    QCOMPARE(found.name, QStringLiteral("a"));
    QCOMPARE(found.taskMemberId, qint64(-1));
    QCOMPARE(found.memberId, qint64(0));
    QVERIFY(store->findTaskProjectByTaskId(100, found));
    QCOMPARE(found.id, task);
    QCOMPARE(found.taskMemberId, qint64(77));
    QCOMPARE(found.lastModifiedTime, secs(1700000100));
    QVERIFY(!store->findTaskProjectByTaskId(999, found));

    QVERIFY(store->isLocalProject(local) && !store->isTaskProject(local));
    QVERIFY(store->isTaskProject(task) && !store->isLocalProject(task));
    LocalStorage::ProjectItem project;
    // The reverse does not hold: findLocalProject() refuses the id of a task record.
    QVERIFY(!store->findLocalProject(task, project));
    QVERIFY(store->findLocalProjectBySubtitle("/s/b.srt", project));
    QCOMPARE(project.videoFile, QStringLiteral("/v/b.mp4"));
    // Subtitle paths are compared with case, so /s/B.srt does not match /s/b.srt.
    QVERIFY(!store->findLocalProjectBySubtitle("/s/B.srt", project));

    QCOMPARE(store->localProjects().size(), 2);
    QCOMPARE(store->localProjects(0).size(), 1);
    QCOMPARE(store->taskProjects(6).size(), 1);
    QCOMPARE(store->taskProjects(6).first().taskId, qint64(101));

    store->setProjectVideoFile(task, "/v/new.mp4");
    // A subtitle path set on a task record must not make it turn up among the local projects,
    // which the last check of this test confirms.
    store->setProjectSubtitleFile(task, "/s/ignored.srt");
    store->setProjectModifiedTime(task, secs(1800000000));
    QVERIFY(store->findTaskProject(task, found));
    QCOMPARE(found.videoFile, QStringLiteral("/v/new.mp4"));
    QCOMPARE(found.lastModifiedTime, secs(1800000000));
    QVERIFY(!store->findLocalProjectBySubtitle("/s/ignored.srt", project));
}

// Local records carry no member id, which reads as 0.
void TestLocalStorage::taskProjectsAreOnlyTaskRecords()
{
    auto store = openStore();
    store->addLocalProject(localProject("/v/a.mp4", "/s/a.srt"), 0);
    // Member id 0 is the hard case. Filtering by number alone would return all three records here,
    // so taskProjects() also has to look at the record type.
    const int task = store->addTaskProject(taskProject(0, 100));
    store->addLocalProject(localProject("/v/b.mp4", "/s/b.srt"), 2);
    const QList<LocalStorage::TaskProjectItem> tasks = store->taskProjects(0);
    QCOMPARE(tasks.size(), 1);
    QCOMPARE(tasks.first().id, task);
    QVERIFY(store->taskProjects(5).isEmpty());
}

void TestLocalStorage::updateProjectFiles()
{
    auto store = openStore();
    const int a = store->addLocalProject(localProject("/v/a.mp4", "/s/a.srt"), 2);
    const int b = store->addLocalProject(localProject("/v/b.mp4", "/s/b.srt"), 2);
    const int videoOnly = store->addLocalProject(localProject("/v/c.mkv", ""), 2);
    const int otherVideoOnly = store->addLocalProject(localProject("/v/d.mkv", ""), 2);
    const int task = store->addTaskProject(taskProject(5, 100));
    const QDateTime time = secs(1750000000);

    // With -1 as id there is no record to update, yet project b is removed because it holds the
    // subtitle file passed in. The result stays -1, so the caller knows that no record took the
    // files.
    QCOMPARE(store->updateProjectFiles(-1, "/v/x.mp4", "/s/b.srt", time), -1);
    QVERIFY(!store->hasProject(b));

    // The name is worked out again from the new subtitle file, so /s/a.v2.srt turns "a" into
    // "a.v2".
    QCOMPARE(store->updateProjectFiles(a, "/v/a2.mp4", "/s/a.v2.srt", time), a);
    LocalStorage::ProjectItem project;
    QVERIFY(store->findLocalProject(a, project));
    QCOMPARE(project.name, QStringLiteral("a.v2"));
    QCOMPARE(project.subtitleFile, QStringLiteral("/s/a.v2.srt"));
    QCOMPARE(project.videoFile, QStringLiteral("/v/a2.mp4"));
    QCOMPARE(project.lastModifiedTime, time);

    // Another project taking over a's subtitle file leaves a single record for it.
    QCOMPARE(store->updateProjectFiles(videoOnly, "/v/c.mkv", "/s/a.v2.srt", time), videoOnly);
    QVERIFY(!store->hasProject(a));
    // Without a subtitle the name comes from the video, giving "c2". Having no subtitle is not a
    // shared file: otherVideoOnly lacks one too and must survive, here and in the call with -1
    // below.
    QCOMPARE(store->updateProjectFiles(videoOnly, "/v/c2.mkv", "", time), videoOnly);
    QVERIFY(store->findLocalProject(videoOnly, project));
    QCOMPARE(project.name, QStringLiteral("c2"));
    QVERIFY(store->hasProject(otherVideoOnly));
    QCOMPARE(store->updateProjectFiles(-1, "/v/e.mkv", "", time), -1);
    QVERIFY(store->hasProject(otherVideoOnly));
    QVERIFY(store->hasProject(videoOnly));

    // A task record takes the new video file but keeps its own name.
    QCOMPARE(store->updateProjectFiles(task, "/v/t2.mp4", "/s/t2.srt", time), task);
    LocalStorage::TaskProjectItem taskItem;
    QVERIFY(store->findTaskProject(task, taskItem));
    QCOMPARE(taskItem.name, QStringLiteral("task"));
    QCOMPARE(taskItem.videoFile, QStringLiteral("/v/t2.mp4"));
    // An unknown id gives -1.
    QCOMPARE(store->updateProjectFiles(999, "/v/z.mp4", "/s/z.srt", time), -1);
}

void TestLocalStorage::setProjectStageSameValueDoesNotWrite()
{
    // The spaces and the line break matter: any save would write the compact form, so even a
    // rewrite with equal values would change the bytes.
    const QByteArray stored = R"({"projects": [{"id": 3, "type": 0, "stage": 1},
        {"id": 4, "type": 1}], "version": "3"})";
    writeBytes(dbPath(), stored);
    auto store = openStore();
    // The three calls that must change nothing: a stage equal to the stored one, a task record,
    // and an id that does not exist. A first change after opening is written at once, so an
    // unwanted save would already show in the file.
    store->setProjectStage(3, 1);
    store->setProjectStage(4, 0);
    store->setProjectStage(99, 0);
    QCOMPARE(readBytes(dbPath()), stored);
    QCOMPARE(store->localProjects(1).size(), 1);

    // A real change is saved straight away, and the task record still has no stage.
    store->setProjectStage(3, 0);
    QVERIFY(readBytes(dbPath()).contains(R"({"id":3,"stage":0,"type":0})"));
    QVERIFY(readBytes(dbPath()).contains(R"({"id":4,"type":1})"));
}

void TestLocalStorage::findByMd5SkipsMissingFiles()
{
    const QString existing = m_dir->filePath("present.bin");
    writeBytes(existing, "x");
    const QString missing = m_dir->filePath("deleted.bin");
    auto store = openStore();

    LocalStorage::DownloadTaskItem download;
    download.fileMd5 = "0cc175b9c0f1b6a831c399e269772661";
    // Two downloads share one sum, and the file of the first does not exist. The lookup has to
    // pass over it and go on to the second, not stop at the first matching sum.
    download.localFile = missing;
    store->addDownloadTask(download);
    download.localFile = existing;
    const int second = store->addDownloadTask(download);
    LocalStorage::DownloadTaskItem foundDownload;
    // The sum is stored in lower case and asked for in upper case, so the comparison must ignore
    // case.
    QVERIFY(store->findDownloadTaskByMd5("0CC175B9C0F1B6A831C399E269772661", foundDownload));
    QCOMPARE(foundDownload.id, second);
    QVERIFY(!store->findDownloadTaskByMd5("ffffffffffffffffffffffffffffffff", foundDownload));

    LocalStorage::UploadTaskItem upload;
    upload.mainFile.sessionMd5 = "92eb5ffee6ae2fec3ad71c777531578f";
    upload.mainFile.file = missing;
    store->addUploadTask(upload);
    // A record without a file path counts as missing, just like one whose file is gone. With these
    // two alone the lookup finds nothing.
    upload.mainFile.file = QString();
    store->addUploadTask(upload);
    LocalStorage::UploadTaskItem foundUpload;
    QVERIFY(!store->findUploadTaskBySessionMd5("92EB5FFEE6AE2FEC3AD71C777531578F", foundUpload));
    upload.mainFile.file = existing;
    const int third = store->addUploadTask(upload);
    QVERIFY(store->findUploadTaskBySessionMd5("92EB5FFEE6AE2FEC3AD71C777531578F", foundUpload));
    QCOMPARE(foundUpload.id, third);
}

// The history holds one entry per task when filled through recordAttachVideo(): recording a task
// again replaces file and time in its entry and returns the same id.
void TestLocalStorage::attachVideoHistory()
{
    auto store = openStore();
    LocalStorage::AttachVideoHistoryItem item;
    item.taskId = 100;
    item.file = "/v/first.mp4";
    item.time = secs(1000);
    const int id = store->addAttachVideoHistory(item);
    const int other = store->recordAttachVideo(200, "/v/other.mp4");

    // One second of slack is needed because stored times have whole seconds. A call at 10.7 s may
    // be stored as 10, which is earlier than an exact start time of 10.6.
    const QDateTime before = QDateTime::currentDateTime().addSecs(-1);
    QCOMPARE(store->recordAttachVideo(100, "/v/second.mp4"), id);
    QCOMPARE(store->recordAttachVideo(100, "/v/third.mp4"), id);
    QCOMPARE(store->attachVideoHistory().size(), 2);
    LocalStorage::AttachVideoHistoryItem found;
    QVERIFY(store->findAttachVideoHistoryByTaskId(100, found));
    QCOMPARE(found.id, id);
    QCOMPARE(found.file, QStringLiteral("/v/third.mp4"));
    QVERIFY(found.time >= before && found.time <= QDateTime::currentDateTime());

    store->removeAttachVideoHistoryByTaskId(100);
    QVERIFY(!store->findAttachVideoHistoryByTaskId(100, found));
    QCOMPARE(store->attachVideoHistory().size(), 1);
    QCOMPARE(store->attachVideoHistory().first().id, other);
}

void TestLocalStorage::uploadTaskRoundTrip()
{
    const QString key = QStringLiteral("00112233445566778899aabbccddeeff");
    LocalStorage::UploadTaskItem item;
    // Too large for a signed 32-bit integer, and the file size below does not fit an unsigned one
    // either, so a narrowing anywhere on the way to the file and back would show.
    item.taskId = 4000000000LL;
    item.taskName = QStringLiteral("第一集");
    item.originalFile = "/v/ep1.mp4";
    item.originalFileMd5 = "aa";
    item.originalFileSize = 5000000000LL;
    item.taskAttachedMd5 = "bb";
    item.taskAttachedSize = 123;
    item.isOnlyAudio = true;
    item.isTrial = true;
    item.needAiTranslate = true;
    item.notifyUploadCompleted = true;
    item.needRefreshServerFile = true;
    item.accentKey = "en-US";
    // In order: file, session sum, original sum, upload host, upload channel, total size, finished
    // size and the completed flag.
    item.mainFile = {"/t/ep1.m4a", "cc", "dd", "up.example", 3, 900, 450, true};
    item.subFile.file = "/t/ep1.mp4";
    item.taskState = 6;
    item.finishedTime = secs(1700000200);
    item.isFlashUpload = true;
    item.preparationSwitch = true;
    item.encryptionKey = key;
    item.serialNo = "S-1";
    item.fileInfo = QJsonObject{{"team_id", 8}, {"dir_id", 9}, {"relative_path", "a/b"}};
    {
        auto store = openStore();
        const int id = store->addUploadTask(item);
        // Changes the state from 6 to 7 after the item was added, and the value read back below
        // has to be 7. Unknown ids are reported with false.
        QVERIFY(store->setUploadTaskState(id, 7));
        QVERIFY(!store->setUploadTaskState(99, 7));
        QVERIFY(!store->updateUploadTask(99, item));
    }
    const QByteArray file = readBytes(dbPath());
    // The encryption key must not stand readable in the document, in lower or upper case.
    QVERIFY(!file.contains(key.toLatin1()));
    QVERIFY(!file.contains(key.toUpper().toLatin1()));
    const QFileInfo keyFile(qEnvironmentVariable("ZORVU_DATA_ROOT") + "/secret.key");
    QVERIFY(keyFile.exists());
    // In Qt's permission flags 0x0077 covers the group and other bits, so the key file may grant
    // nothing to anyone but its owner.
    QCOMPARE(keyFile.permissions() & 0x0077, QFileDevice::Permissions());

    auto store = openStore();
    LocalStorage::UploadTaskItem read;
    QVERIFY(store->findUploadTask(1, read));
    QCOMPARE(read.id, 1);
    QCOMPARE(read.taskId, item.taskId);
    QCOMPARE(read.taskName, item.taskName);
    QCOMPARE(read.originalFile, item.originalFile);
    QCOMPARE(read.originalFileMd5, item.originalFileMd5);
    QCOMPARE(read.originalFileSize, item.originalFileSize);
    QCOMPARE(read.taskAttachedMd5, item.taskAttachedMd5);
    QCOMPARE(read.taskAttachedSize, item.taskAttachedSize);
    QVERIFY(read.isOnlyAudio && read.isTrial && read.needAiTranslate && read.needRefreshServerFile);
    // Both flags were set to true above but are not saved, so they come back as false after
    // reopening.
    QVERIFY(!read.notifyUploadCompleted && !read.preparationSwitch);
    QCOMPARE(read.accentKey, item.accentKey);
    QCOMPARE(read.mainFile.file, item.mainFile.file);
    QCOMPARE(read.mainFile.sessionMd5, item.mainFile.sessionMd5);
    QCOMPARE(read.mainFile.originalMd5, item.mainFile.originalMd5);
    QCOMPARE(read.mainFile.uploadHost, item.mainFile.uploadHost);
    QCOMPARE(read.mainFile.uploadChannel, 3);
    QCOMPARE(read.mainFile.totalSize, qint64(900));
    QCOMPARE(read.mainFile.finishedSize, qint64(450));
    QVERIFY(read.mainFile.isUploadCompleted);
    QCOMPARE(read.subFile.file, item.subFile.file);
    QCOMPARE(read.taskState, 7);
    QCOMPARE(read.finishedTime, item.finishedTime);
    QVERIFY(read.isFlashUpload);
    QCOMPARE(read.encryptionKey, key);
    QCOMPARE(read.serialNo, item.serialNo);
    QCOMPARE(read.fileInfo, item.fileInfo);

    store->removeUploadTask(1);
    QVERIFY(store->uploadTasks().isEmpty());
}

// The stored value may be plain hex, as in old files, or sealed. Plain hex is returned unchanged
// with its mixed case, and a seal that cannot be opened gives an empty key and a warning.
void TestLocalStorage::storedKeyForms_data()
{
    QTest::addColumn<QString>("stored");
    QTest::addColumn<QString>("expected");
    QTest::addColumn<bool>("warns");
    QTest::newRow("plain hex of an old file") << "A0b1C2d3E4f5061728394a5b6c7d8e9f"
                                              << "A0b1C2d3E4f5061728394a5b6c7d8e9f" << false;
    QTest::newRow("damaged seal") << "c2VhbGVkIGJ5IGFub3RoZXIga2V5IGVudGlyZWx5IG9rYXk=" << QString()
                                  << true;
    QTest::newRow("empty") << QString() << QString() << false;
}

void TestLocalStorage::storedKeyForms()
{
    QFETCH(QString, stored);
    QFETCH(QString, expected);
    QFETCH(bool, warns);
    // Written by hand with two members, so the checks on serialNo and needRefreshServerFile also
    // show what absent members read as.
    const QJsonObject task{{"id", 1}, {"encryption_key", stored}};
    writeBytes(dbPath(), QJsonDocument(QJsonObject{{"upload_tasks", QJsonArray{task}}}).toJson());

    warnings.clear();
    // Spans both opening and reading, so a warning from either step is caught. The previous
    // handler is put back before the checks, since a failed one would leave the test with this
    // handler still installed.
    const QtMessageHandler previous = qInstallMessageHandler(collectMessage);
    auto store = openStore();
    const QList<LocalStorage::UploadTaskItem> tasks = store->uploadTasks();
    qInstallMessageHandler(previous);

    QCOMPARE(tasks.size(), 1);
    QCOMPARE(tasks.first().encryptionKey, expected);
    QCOMPARE(tasks.first().serialNo, QString());
    QVERIFY(!tasks.first().needRefreshServerFile);
    QCOMPARE(warnings.isEmpty(), !warns);
    // The warning must not give away the stored value. An empty value is exempt because every
    // string contains the empty one.
    for (const QString& message : qAsConst(warnings))
        QVERIFY(stored.isEmpty() || !message.contains(stored));
}

void TestLocalStorage::sealedKeyOutlivesAnUnreadableKeyFile()
{
    const QString key = QStringLiteral("00112233445566778899aabbccddeeff");
    LocalStorage::UploadTaskItem item;
    item.encryptionKey = key;
    int id = -1;
    {
        auto store = openStore();
        id = store->addUploadTask(item);
    }
    // Reads the value from the file as it is stored, past the store, so sealed forms can be
    // compared directly.
    const auto storedKey = [this] {
        const QJsonObject root = QJsonDocument::fromJson(readBytes(dbPath())).object();
        return root.value("upload_tasks").toArray().first().toObject().value("encryption_key");
    };
    const QJsonValue sealed = storedKey();
    QVERIFY(!sealed.toString().isEmpty());

    // A key file that cannot be read: a folder in its place, under a data root of its own.
    const QByteArray dataRoot = qgetenv("ZORVU_DATA_ROOT");
    QTemporaryDir otherRoot;
    QVERIFY(QDir(otherRoot.path()).mkdir(QStringLiteral("secret.key")));
    // Must be set before the store is opened, so that this store looks for its key under the other
    // root.
    qputenv("ZORVU_DATA_ROOT", QFile::encodeName(otherRoot.path()));
    {
        auto store = openStore();
        LocalStorage::UploadTaskItem read;
        QVERIFY(store->findUploadTask(id, read));
        QVERIFY(read.encryptionKey.isEmpty());
        QVERIFY(read.encryptionKeyUnavailable());
        // Writes back an item whose key reads as empty. encryptionKeyUnavailable() tells this
        // apart from a task without a key, and the sealed value in the file must not be
        // overwritten with nothing.
        QVERIFY(store->updateUploadTask(id, read));
        QVERIFY(store->setUploadTaskState(id, 7));
    }
    qputenv("ZORVU_DATA_ROOT", dataRoot);
    // Compared after the inner store is gone, so its pending changes are already in the file.
    QCOMPARE(storedKey(), sealed);

    auto store = openStore();
    LocalStorage::UploadTaskItem read;
    QVERIFY(store->findUploadTask(id, read));
    QCOMPARE(read.encryptionKey, key);
    QVERIFY(!read.encryptionKeyUnavailable());
    // The state set while the key was unavailable was saved, so keeping the seal does not block
    // other updates.
    QCOMPARE(read.taskState, 7);
}

void TestLocalStorage::valueTypesAreRegistered()
{
    LocalStorage store;
    // The lookup by name finds a type only if it is already registered. It has to come before
    // qMetaTypeId() below, which registers the type itself and would hide a missing registration.
    const int uploadType = QMetaType::type("LocalStorage::UploadTaskItem");
    const int downloadType = QMetaType::type("LocalStorage::DownloadTaskItem");
    QCOMPARE(uploadType, qMetaTypeId<LocalStorage::UploadTaskItem>());
    QCOMPARE(downloadType, qMetaTypeId<LocalStorage::DownloadTaskItem>());

    const LocalStorage::UploadTaskItem upload;
    QCOMPARE(upload.id, -1);
    QCOMPARE(upload.taskId, qint64(-1));
    // A new item takes the current time as its finished time, and one second of tolerance covers a
    // clock tick between the two readings.
    QVERIFY(qAbs(upload.finishedTime.secsTo(QDateTime::currentDateTime())) <= 1);
    const LocalStorage::DownloadTaskItem download;
    QCOMPARE(download.id, -1);
    QCOMPARE(download.taskId, qint64(-1));
    QVERIFY(download.finishedTime.isValid());
}

void TestLocalStorage::projectTimesAreLocalAcrossDaylightChanges_data()
{
    QTest::addColumn<QByteArray>("zone");
    QTest::newRow("Berlin") << QByteArray("Europe/Berlin");
    QTest::newRow("New York") << QByteArray("America/New_York");
    // A shift of half an hour catches code that assumes a daylight change is a full hour.
    QTest::newRow("Lord Howe, half-hour shift") << QByteArray("Australia/Lord_Howe");
    // Gives the rule itself in place of a zone name: changes on the last Sunday of March and of
    // October.
    QTest::newRow("POSIX rule") << QByteArray("CET-1CEST,M3.5.0,M10.5.0/3");
}

// Read times show the wall clock and instant that the C library gives, also for the hour that
// an autumn change repeats; the instants straddle the changes of 2023 in each zone.
void TestLocalStorage::projectTimesAreLocalAcrossDaylightChanges()
{
    QFETCH(QByteArray, zone);
    // Must exist before the first date is made and stay until the last comparison, since both the
    // store and secs() work in the zone it sets.
    const TimeZoneOverride override(zone);
    // For Berlin the first two lie one second apart around the spring change: 01:59:59 is followed
    // by 03:00:00. The third is 02:30 summer time and the fourth 02:20 winter time, 50 minutes
    // later although its wall clock is earlier. The final 0 checks that the epoch itself is kept
    // as a valid time.
    const QList<qint64> instants{1679792399, 1679792400, 1698539400, 1698542400, 1698544200,
                                 1678604399, 1678604400, 1699163999, 1699164000, 1680361200,
                                 1696089600, 1700000000, 0};
    auto store = openStore();
    for (const qint64 instant : instants) {
        LocalStorage::ProjectItem local = localProject("/v/a.mp4", "/s/a.srt");
        local.lastModifiedTime = secs(instant);
        store->addLocalProject(local, 2);
        // All tasks share member 5 so that one query returns them, and the instant doubles as a
        // distinct task id.
        LocalStorage::TaskProjectItem task = taskProject(5, instant);
        task.lastModifiedTime = secs(instant);
        store->addTaskProject(task);
    }
    const QList<LocalStorage::ProjectItem> locals = store->localProjects();
    const QList<LocalStorage::TaskProjectItem> tasks = store->taskProjects(5);
    // Every local project here has the same files, so this also shows that addLocalProject() adds
    // a new record without merging equal ones.
    QCOMPARE(locals.size(), instants.size());
    QCOMPARE(tasks.size(), instants.size());
    LocalStorage::ProjectItem found;
    // Index 3 is the instant in Berlin's repeated hour. Looking it up singly checks
    // findLocalProject() as well as the list queries.
    QVERIFY(store->findLocalProject(locals.at(3).id, found));
    QList<QDateTime> read{found.lastModifiedTime};
    QList<qint64> expected{instants.at(3)};
    // Relies on both lists coming back in the order of insertion. read and expected stay in step,
    // with 1 + 2 * 13 = 27 entries each.
    for (int i = 0; i < instants.size(); ++i) {
        read << locals.at(i).lastModifiedTime << tasks.at(i).lastModifiedTime;
        expected << instants.at(i) << instants.at(i);
    }
    const QString shown = QStringLiteral("yyyy-MM-dd HH:mm:ss");
    for (int i = 0; i < read.size(); ++i) {
        const QDateTime local = secs(expected.at(i));
        QCOMPARE(read.at(i).toString(shown), local.toString(shown));
        // In a repeated hour two instants can show the same wall clock, and the offset tells them
        // apart.
        QCOMPARE(read.at(i).offsetFromUtc(), local.offsetFromUtc());
        QCOMPARE(read.at(i).toSecsSinceEpoch(), expected.at(i));
        // Compares every pair, so times read from the store must sort by instant. Sorting by wall
        // clock would put Berlin's 02:20 winter time before 02:30 summer time.
        for (int j = 0; j < read.size(); ++j)
            QCOMPARE(read.at(i) < read.at(j), expected.at(i) < expected.at(j));
    }
}

// Runs without a GUI but still creates a core application, whose event loop the deferred save
// needs. The moc output is included below because the Q_OBJECT class is defined in this source
// file.
QTEST_GUILESS_MAIN(TestLocalStorage)
#include "tst_localstorage.moc"
