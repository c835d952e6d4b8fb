/*
 * Takes upload rows through preparation, registration, sending in parts, completion and the AI
 * order, while a local service records the requests. Most pipeline tests skip the real
 * preparation: addTask() stores a record, setTask() gives it to the row, and finishPreparation()
 * feeds in the result built by prepared(), after which the row goes on by itself. Outcomes are
 * read from the row's widgets and signals, from the stored record and from the request log.
 * Storage and service are shared between tests, so both are emptied around each test, and tests
 * that lead to a closing request wait for it.
 */
#include "Frames/transfer/uploadtaskitemwidget.h"
#include "core/globalsettings.h"
#include "core/localstorage.h"
#include "media/mediatool.h"
#include "net/filetransferserver.h"
#include "net/uploadfileinterface.h"
#include "tests/support/eventwait.h"
#include "tests/support/fakeservice.h"
#include "tests/support/standinupload.h"
#include "tests/support/lavfimedia.h"
#include "tests/support/messagelog.h"
#include "widgets/common_boxes.h"

#include <QCryptographicHash>
#include <QLabel>
#include <QProcess>
#include <QPushButton>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QtTest>

#include <functional>

using GS = GlobalSettings;
using Task = LocalStorage::UploadTaskItem;

namespace {

constexpr qint64 kMiB = 1024 * 1024;
// The task's id at the service, which the request forms carry. It is unrelated to the local id
// that addUploadTask() returns.
constexpr qint64 kTaskId = 4711;


// Streams the file through the hash instead of loading it whole. A file that cannot be opened
// yields the MD5 of no data, not an empty string.
QString md5Of(const QString& path)
{
    QFile file(path);
    QCryptographicHash hash(QCryptographicHash::Md5);
    if (file.open(QIODevice::ReadOnly))
        hash.addData(&file);
    return QString::fromLatin1(hash.result().toHex());
}

LocalStorage* storage()
{
    return GS::instance()->localStorage();
}

// Reads the record afresh, so a test sees what the row has written and not its own copy. Nothing
// tells the caller whether the id was found, so pass one that addUploadTask() has returned.
Task stored(int id)
{
    Task task;
    storage()->findUploadTask(id, task);
    return task;
}

QString text(const QWidget& row, const char* name)
{
    return row.findChild<QLabel*>(QLatin1String(name))->text();
}

// Keeps the status texts the rows hand to the upload pop-up.
class StatusTexts : public UploadFileInterface {
public:
    // Registers for its own lifetime. The destructor resets the interface to null whichever object
    // is registered by then, so keep one instance alive at a time.
    StatusTexts() { FileTransferServer::instance()->setUploadFileInterface(this); }
    ~StatusTexts() { FileTransferServer::instance()->setUploadFileInterface(nullptr); }
    void addUploadTask(QObject*, const Task&) override {}
    void removeUploadTask(QObject*) override {}
    void updateUploadProgress(QObject*, qint64, qint64, qint64) override {}
    void sendOverallUploadProgress(qint64, qint64, qint64) override {}
    void replaceUploadTask(QObject*, QObject*, const Task&) override {}
    void updateUploadStatusText(QObject*, const Task&, QString text) override
    {
        // An empty text has no wording of its own; it asks the pop-up row to use the text of the
        // task's state.
        if (!text.isEmpty())
            texts << text;
    }
    QStringList texts;
};

} // namespace

// The upload pipeline against the stand-in service: registration, parts, retries, pauses, the
// finish and the requests that follow it.
class TestUploadTaskItem : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void preparedUploadGoesUpInParts();
    void flashUploadSendsNoPart();
    void teamDiskUploadSendsNoTaskRequest();
    void refusedRegistrationThenStartUploads();
    void registrationTimesOutOnlyWithoutAnswer_data();
    void registrationTimesOutOnlyWithoutAnswer();
    void failedPartIsRetriedFromConfirmedBytes();
    void sixthFailureGivesUp();
    void fileChangedDuringTheUploadFailsTheTask_data();
    void fileChangedDuringTheUploadFailsTheTask();
    void deletedFileSaysSoAtOnce();
    void pauseStopsWithoutRetry();
    void unreadableKeyStopsWithText();
    void preparationEnds_data();
    void preparationEnds();
    void stateTexts_data();
    void stateTexts();
    void restoredPausedRowShowsItsFigures();
    void aiGenerationIsOrdered();
    void realPreparationOfAnEncryptedVideo();

private:
    QString writeFile(const QString& name, qint64 size);
    Task addTask(const QString& file, bool teamDisk = false);
    VideoProcessTool::Result prepared(const Task& task, bool flash = false) const;
    QJsonArray parts();

    FakeService m_service;
    // Holds the source files that the tests write.
    QTemporaryDir m_dir;
    // Kept apart from the source files: what the program itself produces, such as the "compressed"
    // folder, goes below this one.
    QTemporaryDir m_userData;
};

void TestUploadTaskItem::initTestCase()
{
    QVERIFY(m_dir.isValid() && m_userData.isValid());
    GS::instance()->init();
    // Answers message boxes with 0 in code, so that none waits for a click in an unattended run.
    Common::setMessageBoxHandler([](const Common::MessageBoxRequest&) { return 0; });
    QVERIFY(m_service.start());
    useStandInUploads(m_service, m_userData.path());
}

// Replies can be limited to a number of uses. One that was not used up would hit the next test,
// and old requests would spoil the counts that the tests compare.
void TestUploadTaskItem::init()
{
    m_service.clearReplies();
    m_service.clearRequests();
}

// Several tests store records with the same kTaskId, so none may be left over for the next one.
void TestUploadTaskItem::cleanup()
{
    for (const Task& task : storage()->uploadTasks())
        storage()->removeUploadTask(task.id);
}

// The byte at offset p is p * 7 % 251, so offset 1 holds 7 and offset 36 holds 1. The pattern
// repeats after 251 bytes, which does not divide the 1 MiB blocks, so neighbouring blocks differ.
// If the file cannot be opened, the path comes back empty.
QString TestUploadTaskItem::writeFile(const QString& name, qint64 size)
{
    const QString path = m_dir.filePath(name);
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return {};
    QByteArray block(int(kMiB), Qt::Uninitialized);
    for (qint64 written = 0; written < size; written += block.size()) {
        for (int i = 0; i < block.size(); ++i)
            block[i] = char((written + i) * 7 % 251);
        // The last block is cut to what is left: a file of 5000 bytes takes one round that writes
        // 5000 bytes of the 1 MiB block.
        file.write(block.constData(), qMin<qint64>(block.size(), size - written));
    }
    return path;
}

// The record is stored as one not yet prepared, without a main file. For the team disk there is no
// task at the service, hence the id -1, and needRefreshServerFile marks the kind. The local id is
// known after storing and is put into the returned copy, which the tests then pass to stored().
Task TestUploadTaskItem::addTask(const QString& file, bool teamDisk)
{
    Task task;
    task.taskId = teamDisk ? -1 : kTaskId;
    task.taskName = QFileInfo(file).fileName();
    task.originalFile = file;
    task.originalFileSize = QFileInfo(file).size();
    task.needRefreshServerFile = teamDisk;
    task.notifyUploadCompleted = teamDisk;
    task.fileInfo = QJsonObject{{"team_id", 12}, {"dir_id", 34}, {"relative_path", "a/b"}};
    task.id = storage()->addUploadTask(task);
    return task;
}

// What a preparation run hands over for a file that is uploaded as it is.
VideoProcessTool::Result TestUploadTaskItem::prepared(const Task& task, bool flash) const
{
    VideoProcessTool::Result result;
    result.taskId = task.taskId;
    result.originalFile = task.originalFile;
    result.originalFileMd5 = md5Of(task.originalFile);
    result.mainFile.file = task.originalFile;
    // The source goes up unchanged, so a single MD5 serves as the sum of the original, of the file
    // sent and of the session.
    result.mainFile.sessionMd5 = result.originalFileMd5;
    result.mainFile.originalMd5 = result.originalFileMd5;
    result.mainFile.uploadHost = m_service.uploadHost();
    result.mainFile.uploadChannel = task.needRefreshServerFile ? 7 : 0;
    result.attachedMd5 = result.originalFileMd5;
    result.attachedSize = QFileInfo(task.originalFile).size();
    result.isFlashUpload = flash;
    return result;
}

QJsonArray TestUploadTaskItem::parts()
{
    // Counts what was posted, not what was accepted: a part answered with an error, or not
    // answered yet, is in the list too. Requests with other methods are left out.
    QJsonArray posts;
    for (const QJsonValue& record : m_service.requests("upload")) {
        if (record.toObject().value("method").toString() == "POST")
            posts.append(record);
    }
    return posts;
}

void TestUploadTaskItem::preparedUploadGoesUpInParts()
{
    const Task task = addTask(writeFile("episode.mp4", 25 * kMiB));
    UploadTaskItemWidget row;
    row.setTask(task);
    QSignalSpy compressed(&row, &UploadTaskItemWidget::compressCompleted);
    QSignalSpy completed(&row, &UploadTaskItemWidget::uploadCompleted);
    QList<int> states;
    QTimer watch;
    // Notes the stored state whenever it differs from the last one seen. A state that passes
    // between two ticks can be missed, so the test checks the first and last entries and the
    // presence of 5, not the whole sequence.
    connect(&watch, &QTimer::timeout, this, [&] {
        const int state = stored(task.id).taskState;
        if (states.isEmpty() || states.last() != state)
            states << state;
    });
    watch.start(1);

    // The timer can fire once the event loop runs, which is in waitFor() below. By then this call
    // has moved the record on, so the first state noted is 4 and not the one it was stored with.
    row.finishPreparation(VideoProcessTool::Success, prepared(task));
    QVERIFY(waitFor([&] { return completed.count() == 1; }));
    // The record may take its final state just after the signal; the watch goes on until it does.
    waitFor([&] { return !states.isEmpty() && states.last() == 7; });
    watch.stop();

    QCOMPARE(compressed.count(), 1);
    QCOMPARE(compressed.at(0).at(0).toInt(), 0);
    QCOMPARE(states.first(), 4);
    QVERIFY(states.contains(5));
    QCOMPARE(states.last(), 7);
    const QJsonArray registered = m_service.requestsTo("/pcpush/pushUploadVideoInfo");
    QCOMPARE(registered.size(), 1);
    QCOMPARE(FakeService::field(registered.at(0), "form", "fileMd5"), md5Of(task.originalFile));
    QCOMPARE(FakeService::field(registered.at(0), "form", "fileName"), QString("episode.mp4"));
    QCOMPARE(FakeService::field(registered.at(0), "form", "taskId"), QString::number(kTaskId));
    QCOMPARE(FakeService::field(registered.at(0), "form", "totalSize"), QString::number(25 * kMiB));
    // prepared() leaves the duration unset, so the form says 0.
    QCOMPARE(FakeService::field(registered.at(0), "form", "duration"), QString("0"));
    // Parts are 10 MiB long: 25 MiB go up as 10, 10 and 5.
    QCOMPARE(parts().size(), 3);
    // Each figure is reported once.
    QStringList reported;
    for (const QJsonValue& report : m_service.requestsTo("/pcpush/pushVideoProcess"))
        reported << FakeService::field(report, "form", "uploadSize");
    QVERIFY(!reported.isEmpty());
    QStringList once = reported;
    once.removeDuplicates();
    QCOMPARE(reported, once);
    // The closing request goes out on its own after the signal, so it has to be awaited before its
    // form can be read.
    QVERIFY(waitFor([&] { return m_service.requestsTo("/pcpush/pushUploadComplete").size() == 1; }));
    const QJsonArray done = m_service.requestsTo("/pcpush/pushUploadComplete");
    QCOMPARE(FakeService::field(done.at(0), "form", "taskId"), QString::number(kTaskId));
    const Task finished = stored(task.id);
    QCOMPARE(finished.mainFile.finishedSize, 25 * kMiB);
    QVERIFY(finished.mainFile.isUploadCompleted);
    QCOMPARE(text(row, "statusLabel"), QString("Upload completed"));
}

void TestUploadTaskItem::flashUploadSendsNoPart()
{
    const Task task = addTask(writeFile("held.mp4", 1000));
    UploadTaskItemWidget row;
    row.setTask(task);
    QSignalSpy completed(&row, &UploadTaskItemWidget::uploadCompleted);
    // With the flash flag no bytes are sent: the row gets to state 7 without a post, but the
    // service is still told that the upload is complete.
    row.finishPreparation(VideoProcessTool::Success, prepared(task, true));
    QVERIFY(waitFor([&] { return completed.count() == 1; }));
    QVERIFY(waitFor([&] { return m_service.requestsTo("/pcpush/pushUploadComplete").size() == 1; }));
    QCOMPARE(row.taskState(), 7);
    QCOMPARE(text(row, "statusLabel"), QString("Flash upload"));
    QCOMPARE(parts().size(), 0);
}

void TestUploadTaskItem::teamDiskUploadSendsNoTaskRequest()
{
    const Task task = addTask(writeFile("disk.bin", 3000), true);
    UploadTaskItemWidget row;
    row.setTask(task);
    QCOMPARE(text(row, "statusLabel"), QString("Waiting to calculation md5..."));
    QSignalSpy completed(&row, &UploadTaskItemWidget::uploadCompleted);
    row.finishPreparation(VideoProcessTool::Success, prepared(task));
    QVERIFY(waitFor([&] { return completed.count() == 1; }));

    // Has to be in place before the call below. The callback gets the directory 34 from the task's
    // fileInfo together with the parent 56 from this reply.
    m_service.setReply("/disk/team/addRecord", {{"data", QJsonObject{{"parentId", 56}}}});
    QList<QPair<int, int>> dirs;
    row.addNetDiskRecord([&](int dirId, int parentId) { dirs.append({dirId, parentId}); });
    QVERIFY(waitFor([&] { return dirs.size() == 1; }));
    QCOMPARE(dirs.first(), qMakePair(34, 56));
    // These requests belong to a task at the service, which a team disk upload does not have; the
    // new file is announced through addRecord instead.
    for (const char* path : {"/pcpush/pushUploadVideoInfo", "/pcpush/pushVideoProcess", "/pcpush/pushUploadComplete"})
        QVERIFY2(m_service.requestsTo(path).isEmpty(), path);
    const QJsonObject record = m_service.requestsTo("/disk/team/addRecord").at(0).toObject().value("json").toObject();
    QCOMPARE(record.value("teamId").toInt(), 12);
    QCOMPARE(record.value("dirId").toInt(), 34);
    QCOMPARE(record.value("fileRelativePath").toString(), QString("a/b"));
    // The record carries the full path of the original file here, not just its last part.
    QCOMPARE(record.value("fileName").toString(), task.originalFile);
    QCOMPARE(parts().size(), 1);
}

void TestUploadTaskItem::refusedRegistrationThenStartUploads()
{
    const Task task = addTask(writeFile("refused.mp4", 2000));
    // Refuses a single request, so the registration that the click repeats gets the normal answer.
    m_service.setReply("/pcpush/pushUploadVideoInfo", {{"code", 500}, {"desc", "busy"}, {"times", 1}});
    UploadTaskItemWidget row;
    row.setTask(task);
    QSignalSpy compressed(&row, &UploadTaskItemWidget::compressCompleted);
    QSignalSpy completed(&row, &UploadTaskItemWidget::uploadCompleted);
    row.finishPreparation(VideoProcessTool::Success, prepared(task));
    QVERIFY(waitFor([&] { return compressed.count() == 1; }));
    QCOMPARE(compressed.at(0).at(0).toInt(), int(UploadTaskItemWidget::RegistrationRefused));
    // State 4 together with needsRegistration() means that the file is prepared but not accepted
    // by the service. No part may go up from here, and the start button has to repeat the
    // registration first.
    QCOMPARE(row.taskState(), 4);
    QVERIFY(row.needsRegistration());
    auto* button = row.findChild<QPushButton*>("startPauseButton");
    QVERIFY(!button->isHidden());
    QCOMPARE(button->toolTip(), QString("Start upload"));
    QCOMPARE(parts().size(), 0);

    button->click();
    QVERIFY(waitFor([&] { return completed.count() == 1; }));
    // One refused registration and one accepted; the click does not prepare the file again.
    QCOMPARE(m_service.requestsTo("/pcpush/pushUploadVideoInfo").size(), 2);
    QVERIFY(!row.needsRegistration());
    // Waited for, so that it does not land among the next test's requests.
    QVERIFY(waitFor([&] { return m_service.requestsTo("/pcpush/pushUploadComplete").size() == 1; }));
}

void TestUploadTaskItem::registrationTimesOutOnlyWithoutAnswer_data()
{
    QTest::addColumn<bool>("answered");
    QTest::newRow("answered") << true;
    QTest::newRow("no answer") << false;
}

void TestUploadTaskItem::registrationTimesOutOnlyWithoutAnswer()
{
    QFETCH(bool, answered);
    constexpr int kTimeoutMs = 300;
    const Task task = addTask(writeFile("registered.mp4", 2000));
    // The reply is held back for 3000 ms, ten times the limit, so the row has to give up without
    // it.
    if (!answered)
        m_service.setReply("/pcpush/pushUploadVideoInfo", {{"hang_ms", 3000}, {"times", 1}});
    UploadTaskItemWidget row;
    // Must be set before finishPreparation(), which sends the registration.
    row.setRegistrationTimeout(kTimeoutMs);
    row.setTask(task);
    QSignalSpy compressed(&row, &UploadTaskItemWidget::compressCompleted);
    // Created before the request goes out, so that a message logged meanwhile is caught.
    MessageLog log;
    row.finishPreparation(VideoProcessTool::Success, prepared(task));
    QVERIFY(waitFor([&] { return compressed.count() == 1; }));
    QCOMPARE(compressed.at(0).at(0).toInt(), answered ? 0 : int(UploadTaskItemWidget::RegistrationRefused));
    // Past the time limit the answer had.
    QElapsedTimer clock;
    clock.start();
    // Waits 900 ms more. A time limit still running after an answered registration would end
    // within that time and leave its line in the log.
    waitFor([&] { return clock.elapsed() > 3 * kTimeoutMs; });
    QCOMPARE(log.hasLineStartingWith("ServerRequest::initUpload error: no reply in time"), !answered);
    if (answered)
        QVERIFY(waitFor([&] { return m_service.requestsTo("/pcpush/pushUploadComplete").size() == 1; }));
}

void TestUploadTaskItem::failedPartIsRetriedFromConfirmedBytes()
{
    const Task task = addTask(writeFile("flaky.mp4", 25 * kMiB));
    // The key names the part by its first byte: 10485760 is the start of the second 10 MiB part.
    // It fails once and succeeds when sent again.
    m_service.setReply("/pc/upload@10485760", {{"http_status", 500}, {"times", 1}}, "upload");
    UploadTaskItemWidget row;
    // Shortens the pause before a retry so that the test does not have to sit through the normal
    // one.
    row.setRetryDelay(10);
    row.setTask(task);
    QSignalSpy completed(&row, &UploadTaskItemWidget::uploadCompleted);
    bool sawPaused = false;
    QTimer watch;
    // State 6 lasts just for the short retry delay, so |= keeps the sighting once the upload has
    // moved on.
    connect(&watch, &QTimer::timeout, this, [&] { sawPaused |= stored(task.id).taskState == 6; });
    watch.start(1);
    row.finishPreparation(VideoProcessTool::Success, prepared(task));
    QVERIFY(waitFor([&] { return completed.count() == 1; }));
    QVERIFY(sawPaused);
    // The failed part is sent again; the part before it is not.
    QStringList starts;
    // Cuts the start offset out of the range header: from "bytes 10485760-20971519/26214400" the
    // text after the space, then the text before the dash, which leaves "10485760".
    for (const QJsonValue& part : parts())
        starts << part.toObject().value("headers").toObject().value("x-content-range").toString().section(' ', 1).section('-', 0, 0);
    QCOMPARE(starts, QStringList({"0", "10485760", "10485760", "20971520"}));
    QVERIFY(waitFor([&] { return m_service.requestsTo("/pcpush/pushUploadComplete").size() == 1; }));
}

void TestUploadTaskItem::sixthFailureGivesUp()
{
    const Task task = addTask(writeFile("broken.mp4", 5000));
    // Six failures cover the first attempt and five retries, after which the row gives up. The
    // reply is then used up, so a seventh post is accepted.
    m_service.setReply("/pc/upload@0",
                       {{"http_status", 500}, {"raw_body", "storage full"}, {"content_type", "text/plain"}, {"times", 6}},
                       "upload");
    UploadTaskItemWidget row;
    row.setRetryDelay(10);
    row.setTask(task);
    QSignalSpy gaveUp(&row, &UploadTaskItemWidget::uploadErrorMaxReached);
    row.finishPreparation(VideoProcessTool::Success, prepared(task));
    QVERIFY(waitFor([&] { return gaveUp.count() == 1; }));
    // The host's own words say why.
    QCOMPARE(gaveUp.at(0).at(0).toString(), QString("storage full"));
    QCOMPARE(parts().size(), 6);
    // Giving up leaves the row in the ordinary paused state, which is what lets the user start it
    // again.
    QCOMPARE(row.taskState(), 6);
    QCOMPARE(text(row, "statusLabel"), QString("Upload paused"));
    // The user's start sends the part once more.
    row.start();
    QVERIFY(waitFor([&] { return row.taskState() == 7; }));
    QCOMPARE(parts().size(), 7);
    // Told to the service too; awaited here, the request cannot land in the next test's record.
    QVERIFY(waitFor([&] { return m_service.requestsTo("/pcpush/pushUploadComplete").size() == 1; }));
}

void TestUploadTaskItem::fileChangedDuringTheUploadFailsTheTask_data()
{
    QTest::addColumn<bool>("shrunk"); // else rewritten at the same size
    QTest::newRow("shrunk") << true;
    QTest::newRow("rewritten, same size") << false;
}

// The file changes while its second part goes up: its MD5 and size are already the service's.
void TestUploadTaskItem::fileChangedDuringTheUploadFailsTheTask()
{
    QFETCH(bool, shrunk);
    const QString path = writeFile("changing.wav", 25 * kMiB);
    const Task task = addTask(path);
    // The answer to the second part is held back for 1500 ms, which leaves time to change the file
    // while that part is under way.
    m_service.setReply("/pc/upload@10485760", {{"hang_ms", 1500}, {"times", 1}}, "upload");
    UploadTaskItemWidget row;
    row.setRetryDelay(10);
    row.setTask(task);
    QSignalSpy gaveUp(&row, &UploadTaskItemWidget::uploadErrorMaxReached);
    QSignalSpy completed(&row, &UploadTaskItemWidget::uploadCompleted);
    row.finishPreparation(VideoProcessTool::Success, prepared(task));
    QVERIFY(waitFor([&] { return parts().size() == 2; }));
    QFile file(path);
    QVERIFY(file.open(QIODevice::ReadWrite));
    if (shrunk) {
        // Cuts the file inside the second part, which runs from 10 to 20 MiB, and takes away the
        // third.
        QVERIFY(file.resize(12 * kMiB));
    } else {
        // Offset 22 MiB lies in the third part, which has not been sent yet. The length stays at
        // 25 MiB, so the size alone cannot give the change away.
        QVERIFY(file.seek(22 * kMiB));
        QVERIFY(file.write(QByteArray(int(kMiB), 'x')) == kMiB);
    }
    // Puts the modification time ten seconds ahead of now, so that it differs from the time the
    // file had when it was prepared even if both moments are close together.
    QVERIFY(file.setFileTime(QDateTime::currentDateTime().addSecs(10), QFileDevice::FileModificationTime));
    file.close();

    QVERIFY(waitFor([&] { return gaveUp.count() == 1; }));
    QCOMPARE(gaveUp.at(0).at(0).toString(), QString("the file changed after it was prepared"));
    QCOMPARE(text(row, "statusLabel"), QString("Upload failed: the file changed after it was prepared"));
    QCOMPARE(stored(task.id).taskState, 6);
    QVERIFY(!stored(task.id).mainFile.isUploadCompleted);
    // Giving up must rule out completion: neither the signal nor the closing request may follow,
    // or the service would take a mixed file for a whole one.
    QCOMPARE(completed.count(), 0);
    QVERIFY(m_service.requestsTo("/pcpush/pushUploadComplete").isEmpty());
    // The user's start meets the same file and the same answer.
    row.start();
    // Compared without waiting, so start() has to notice the change and report it before it
    // returns.
    QCOMPARE(gaveUp.count(), 2);
    QCOMPARE(row.taskState(), 6);
    QVERIFY(m_service.requestsTo("/pcpush/pushUploadComplete").isEmpty());
}

void TestUploadTaskItem::deletedFileSaysSoAtOnce()
{
    const QString path = writeFile("deleted.mp4", 5000);
    Task task = addTask(path);
    // Must come before the file is removed, because prepared() reads it for the MD5 and the size.
    const VideoProcessTool::Result result = prepared(task);
    task.mainFile.file = path;
    task.mainFile.uploadHost = result.mainFile.uploadHost;
    task.mainFile.sessionMd5 = result.mainFile.sessionMd5;
    task.mainFile.totalSize = 5000;
    // With file, host, session MD5 and size filled in, state 6 describes an upload that was
    // prepared and then paused, so start() goes straight to sending.
    task.taskState = 6;
    QVERIFY(QFile::remove(path));
    UploadTaskItemWidget row;
    row.setTask(task);
    QSignalSpy gaveUp(&row, &UploadTaskItemWidget::uploadErrorMaxReached);
    row.start();
    // Read directly after start(): a file that is gone is reported within the call and costs no
    // retries.
    QCOMPARE(text(row, "statusLabel"), QString("Upload failed: file not found"));
    QCOMPARE(gaveUp.count(), 1);
    QCOMPARE(gaveUp.at(0).at(0).toString(), QString("file not found"));
    QCOMPARE(row.taskState(), 6);
    QCOMPARE(parts().size(), 0);
}

void TestUploadTaskItem::pauseStopsWithoutRetry()
{
    const Task task = addTask(writeFile("paused.mp4", 5000));
    // Keeps the first part unanswered for far longer than the test runs, so the pause meets a
    // request that is still open.
    m_service.setReply("/pc/upload@0", {{"hang_ms", 20000}, {"times", 1}}, "upload");
    UploadTaskItemWidget row;
    row.setRetryDelay(10);
    row.setTask(task);
    row.finishPreparation(VideoProcessTool::Success, prepared(task));
    // Both conditions are needed, since the state alone does not tell whether the part has reached
    // the service.
    QVERIFY(waitFor([&] { return row.taskState() == 5 && parts().size() == 1; }));
    auto* button = row.findChild<QPushButton*>("startPauseButton");
    // A checked button stands for a running transfer, while the tooltip names what the next click
    // will do.
    QVERIFY(button->isChecked());
    QCOMPARE(button->toolTip(), QString("Pause upload"));

    button->click();
    QCOMPARE(row.taskState(), 6);
    QCOMPARE(stored(task.id).taskState, 6);
    QVERIFY(!button->isChecked());
    QCOMPARE(button->toolTip(), QString("Start upload"));
    // A retry would have sent a part after 10 ms.
    QTest::qWait(300);
    QCOMPARE(parts().size(), 1);
    QCOMPARE(row.taskState(), 6);
}

void TestUploadTaskItem::unreadableKeyStopsWithText()
{
    Task task = addTask(writeFile("sealed.mp4", 5000));
    const VideoProcessTool::Result result = prepared(task);
    task.mainFile.file = result.mainFile.file;
    task.mainFile.uploadHost = result.mainFile.uploadHost;
    task.mainFile.sessionMd5 = result.mainFile.sessionMd5;
    task.mainFile.totalSize = 5000;
    // A value here makes start() stop with a message about the encryption key, although the rest
    // of the record is ready for sending.
    task.unsealableEncryptionKey = QStringLiteral("sealed-bytes");
    task.taskState = 6;
    UploadTaskItemWidget row;
    row.setTask(task);
    row.start();
    QCOMPARE(row.taskState(), 6);
    QVERIFY(text(row, "statusLabel").contains("encryption key"));
    // Leaves time for a part that might go out after start() has returned.
    QTest::qWait(100);
    QCOMPARE(parts().size(), 0);
}

void TestUploadTaskItem::preparationEnds_data()
{
    QTest::addColumn<int>("code");
    QTest::addColumn<bool>("teamDisk");
    QTest::addColumn<int>("state");
    QTest::addColumn<QString>("status");
    QTest::addColumn<bool>("signalled");

    // Code 1 is an interruption: it leads to state 3 and raises no signal, whereas the failures
    // below lead to state 2 and pass their code on.
    QTest::newRow("interrupted") << 1 << false << 3 << "Compress interrupted" << false;
    QTest::newRow("team disk interrupted") << 1 << true << 3 << "Calculation md5 interrupted" << false;
    // For a task upload these six codes share one text; the team disk has a wording of its own,
    // and so does a file without sound or picture.
    for (int code = 2; code <= 7; ++code)
        QTest::newRow(qPrintable(QString("failure %1").arg(code))) << code << false << 2 << "Compressed failed" << true;
    QTest::newRow("team disk failure") << 3 << true << 2 << "Upload failed" << true;
    QTest::newRow("neither audio nor video") << int(VideoProcessTool::NotAudioOrVideo) << false << 2
                                             << "Neither audio nor video" << true;
}

void TestUploadTaskItem::preparationEnds()
{
    QFETCH(int, code);
    QFETCH(bool, teamDisk);
    QFETCH(int, state);
    QFETCH(QString, status);
    QFETCH(bool, signalled);
    Task task = addTask(writeFile("ends.mp4", 100), teamDisk);
    task.serialNo = QStringLiteral("serial-9");
    storage()->updateUploadTask(task.id, task);
    UploadTaskItemWidget row;
    row.setTask(task);
    QSignalSpy compressed(&row, &UploadTaskItemWidget::compressCompleted);
    // An empty result is enough, because the outcomes checked here follow from the code and the
    // record.
    row.finishPreparation(code, VideoProcessTool::Result());
    QCOMPARE(row.taskState(), state);
    QCOMPARE(stored(task.id).taskState, state);
    QCOMPARE(text(row, "statusLabel"), status);
    QCOMPARE(compressed.count(), signalled ? 1 : 0);
    if (signalled)
        QCOMPARE(compressed.at(0).at(0).toInt(), code);
    // Only a failed task upload gives its quota back.
    const bool released = signalled && !teamDisk;
    if (released)
        QVERIFY(waitFor([&] { return m_service.requestsTo("/pc/closeConsume").size() == 1; }));
    // Gives a request that must not come the time to arrive, and in the released case a second
    // one, before they are counted.
    QTest::qWait(50);
    QCOMPARE(m_service.requestsTo("/pc/closeConsume").size(), released ? 1 : 0);
    if (released)
        QCOMPARE(FakeService::field(m_service.requestsTo("/pc/closeConsume").at(0), "form", "serialNo"), QString("serial-9"));
}

void TestUploadTaskItem::stateTexts_data()
{
    QTest::addColumn<int>("state");
    QTest::addColumn<bool>("teamDisk");
    QTest::addColumn<bool>("flash");
    QTest::addColumn<QString>("status");
    QTest::addColumn<bool>("finishedTime");

    // The wording for the waiting state depends on the team disk flag and that for state 7 on the
    // flash flag. The finish time is shown from state 7 on, so also while the AI work runs or
    // after it has failed.
    QTest::newRow("waiting") << 0 << false << false << "Waiting to be compressed..." << false;
    QTest::newRow("team disk waiting") << 0 << true << false << "Waiting to calculation md5..." << false;
    QTest::newRow("uploading") << 5 << false << false << "Uploading..." << false;
    QTest::newRow("paused") << 6 << false << false << "Upload paused" << false;
    QTest::newRow("uploaded") << 7 << false << false << "Upload completed" << true;
    QTest::newRow("flash") << 7 << false << true << "Flash upload" << true;
    QTest::newRow("AI running") << 8 << false << false << "AI translating..." << true;
    QTest::newRow("AI failed") << 9 << false << false << "AI translate failed" << true;
    QTest::newRow("AI done") << 10 << false << false << "AI translate successfully" << true;
}

void TestUploadTaskItem::stateTexts()
{
    QFETCH(int, state);
    QFETCH(bool, teamDisk);
    QFETCH(bool, flash);
    QFETCH(QString, status);
    QFETCH(bool, finishedTime);
    Task task;
    task.taskState = state;
    task.needRefreshServerFile = teamDisk;
    task.isFlashUpload = flash;
    // No main file is set, so the size label falls back on this figure: 2048 bytes read "2.00KB".
    task.originalFileSize = 2048;
    UploadTaskItemWidget row;
    row.setTask(task);
    QCOMPARE(text(row, "statusLabel"), status);
    QCOMPARE(text(row, "sizeLabel"), QString("2.00KB"));
    QCOMPARE(!row.findChild<QLabel*>("finishedTimeLabel")->isHidden(), finishedTime);
    // Holds for the states in the table. In state 4 the button can appear too, after a refused
    // registration, as refusedRegistrationThenStartUploads() checks.
    QCOMPARE(!row.findChild<QPushButton*>("startPauseButton")->isHidden(), state == 5 || state == 6);
}

void TestUploadTaskItem::restoredPausedRowShowsItsFigures()
{
    Task task;
    task.taskState = 6;
    // Neither file exists; a paused row has to show its figures from the record alone, without
    // opening anything.
    task.mainFile.file = QStringLiteral("/nowhere/main.mp4");
    task.mainFile.totalSize = 10;
    task.mainFile.finishedSize = 5;
    task.subFile.file = QStringLiteral("/nowhere/sub.flac");
    task.subFile.totalSize = 10;
    task.subFile.finishedSize = 0;
    UploadTaskItemWidget row;
    row.setTask(task);
    QCOMPARE(text(row, "statusLabel"), QString("Upload paused"));
    // Until the first updateTransferInfo() the label shows just the total of both files, 10 + 10
    // bytes.
    QCOMPARE(text(row, "sizeLabel"), QString("20B"));
    qint64 speed = -1;
    qint64 finished = -1;
    qint64 total = -1;
    // The three arguments are outputs, preset to -1 to prove that they are written. The figures
    // add up both files: 5 + 0 finished of 10 + 10, which is 25 percent. Nothing is moving, so the
    // speed is 0 and no time left can be given.
    row.updateTransferInfo(speed, finished, total);
    QCOMPARE(speed, qint64(0));
    QCOMPARE(finished, qint64(5));
    QCOMPARE(total, qint64(20));
    QCOMPARE(text(row, "sizeLabel"), QString("5B/20B"));
    QCOMPARE(text(row, "speedLabel"), QString("0B/s"));
    QCOMPARE(text(row, "leftTimeLabel"), QString("--"));
    QCOMPARE(row.progressValue(), 25);

    // Outside the transfer states nothing is counted.
    task.taskState = 7;
    row.setTask(task);
    // The variables still hold 0, 5 and 20 from the call above, so the zeros show that they are
    // overwritten and not left as they were.
    row.updateTransferInfo(speed, finished, total);
    QCOMPARE(QList<qint64>({speed, finished, total}), QList<qint64>({0, 0, 0}));
}

void TestUploadTaskItem::aiGenerationIsOrdered()
{
    Task task = addTask(writeFile("ai.mp4", 100));
    task.taskState = 7;
    task.needAiTranslate = true;
    task.accentKey = QStringLiteral("en-US");
    UploadTaskItemWidget row;
    row.setTask(task);
    row.startAIGenerate();
    // Checked before the service has answered: the state changes as soon as the order is placed.
    QCOMPARE(row.taskState(), 8);
    // The test set state 7 in its own copy alone, so an 8 in storage can come from nothing but the
    // row writing its record back.
    QCOMPARE(stored(task.id).taskState, 8);
    QVERIFY(waitFor([&] { return m_service.requestsTo("/pc/autoGenerateSrt").size() == 1; }));
    const QJsonValue request = m_service.requestsTo("/pc/autoGenerateSrt").at(0);
    QCOMPARE(FakeService::field(request, "form", "taskId"), QString::number(kTaskId));
    QCOMPARE(FakeService::field(request, "form", "lcode"), QString("en-US"));
    QCOMPARE(FakeService::field(request, "form", "ignore"), QString("1"));

    // Without the flag nothing is ordered.
    task.needAiTranslate = false;
    task.taskState = 7;
    UploadTaskItemWidget plain;
    plain.setTask(task);
    plain.startAIGenerate();
    QCOMPARE(plain.taskState(), 7);
}

void TestUploadTaskItem::realPreparationOfAnEncryptedVideo()
{
    // The tools come from outside the program, so the test is skipped where they are not
    // installed.
    if (!mediaToolsPresent({"ffmpeg", "ffprobe"}))
        QSKIP("ffmpeg and ffprobe make and probe the video");
    const QString video = m_dir.filePath("secret.mp4");
    // Makes a picture stream and a tone of three seconds each, so that the preparation has both
    // video and sound to work on.
    QVERIFY(makeLavfiMedia(video, {"-f", "lavfi", "-i", "testsrc2=size=320x180:duration=3", "-f", "lavfi", "-i",
                                   "sine=duration=3", "-c:v", "mpeg4", "-shortest"}));
    Task task = addTask(video);
    task.preparationSwitch = true;
    UploadTaskItemWidget row;
    row.setTask(task);
    QSignalSpy completed(&row, &UploadTaskItemWidget::uploadCompleted);
    // Has to exist before start(), because the first texts come during the preparation.
    StatusTexts relayed;
    row.start();
    // The limit is raised because the media tools, the encryption and the checksums run for real
    // here.
    QVERIFY(waitFor([&] { return completed.count() == 1; }, 180000));

    const QString texts = relayed.texts.join('|');
    // Two separate stages must be reported, the checksum of the source and that of the file made
    // from it.
    QVERIFY2(texts.contains("Calculating original file MD5 "), qPrintable(texts));
    QVERIFY2(texts.contains("Calculating video MD5 "), qPrintable(texts));
    const Task done = stored(task.id);
    QCOMPARE(done.taskState, 7);
    // A key in the stored record shows that the run encrypted the file; the check on the file
    // itself follows below.
    QCOMPARE(done.encryptionKey.size(), 32);
    QVERIFY(!done.subFile.file.isEmpty());
    QVERIFY(done.mainFile.file.startsWith(m_userData.path() + "/compressed"));
    // The sample entry of an encrypted track is "encv"; the probe's parser names the boxes it reads.
    QProcess probe;
    // The tool writes its trace to standard error, so the channels are merged for readAll() to see
    // it.
    probe.setProcessChannelMode(QProcess::MergedChannels);
    probe.start(Common::toolPath("ffprobe"), {"-v", "trace", "-show_streams", done.mainFile.file});
    QVERIFY(probe.waitForFinished(30000));
    QVERIFY(probe.readAll().contains("4CC=encv"));
    QCOMPARE(m_service.requestsTo("/pcpush/pushUploadVideoInfo").size(), 1);
    QCOMPARE(FakeService::field(m_service.requestsTo("/pcpush/pushUploadVideoInfo").at(0), "form", "duration"),
             QString::number(MediaTool::mediaDuration(video) / 1000));
    QVERIFY(waitFor([&] { return m_service.requestsTo("/pcpush/pushUploadComplete").size() == 1; }));
}

QTEST_MAIN(TestUploadTaskItem)
#include "tst_uploadtaskitem.moc"
