// The transfers the edit page starts: the upload and download records it hands to the transfer
// page, the failure texts and notices of finished transfers, the team disk (listed by the
// stand-in service) with names that try to leave the chosen folder, dropped folders, and the
// play-password question of a secret task video.

#include "../support/editpagetesthost.h"
#include "../support/standinsession.h"
#include "../support/lavfimedia.h"

#include "Frames/cloud/createtasksforprojectdialog.h"
#include "Frames/cloud/netdiskdownloadfiledialog.h"
#include "Frames/cloud/taskcloudfiledialog.h"
#include "Frames/cloud/uploadclouddialog.h"
#include "core/languagehelper.h"
#include "Frames/start/messagedialog.h"
#include "net/webbridge.h"

#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonObject>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QtTest>

namespace {

using GS = GlobalSettings;
using Upload = LocalStorage::UploadTaskItem;
using Download = LocalStorage::DownloadTaskItem;

// The value is 1099511627779, wider than 32 bits. An id squeezed through an int on its way would
// come out as 3, and the comparisons against kTask would fail.
constexpr qint64 kTask = (qint64(1) << 40) + 3;

// Builds the record that the transfer page would hand back about an upload. The file under /videos
// need not exist, since the tests only compare its path. The teamDisk flag sets
// needRefreshServerFile, which marks a team-disk file here, and the other fields keep their
// defaults.
Upload uploadOf(qint64 taskId, const QString& name, bool teamDisk = false)
{
    Upload task;
    task.taskId = taskId;
    task.taskName = name;
    task.originalFile = QStringLiteral("/videos/") + name;
    task.needRefreshServerFile = teamDisk;
    return task;
}

// Creates missing parent folders first, because QFile does not. True means that every byte was
// accepted; for empty data write() returns 0, which equals the size, so an empty file is still
// created and counts as success.
bool writeFile(const QString& path, const QByteArray& data)
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(data) == data.size();
}

// Gathers the non-empty label texts of all notices below the page, in one flat list. Titles or
// other labels may be among them, so callers test with contains() and not for an exact list.
QStringList noticeTexts(QWidget* page)
{
    QStringList texts;
    for (MessageDialog* notice : page->findChildren<MessageDialog*>())
        for (QLabel* label : notice->findChildren<QLabel*>())
            if (!label->text().isEmpty())
                texts << label->text();
    return texts;
}

} // namespace

// QtTest runs init() and cleanup() around each test function, and around each row of a _data
// function. A row therefore gets its own page, spies and host state, while the service, the
// temporary folder and the global settings last for the whole run.
class TestEditPageTransfers : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();
    void cleanupTestCase();

    void webUploadRequests_data();
    void webUploadRequests();
    void compressFailures_data();
    void compressFailures();
    void uploadErrorsAndRemoval_data();
    void uploadErrorsAndRemoval();
    void finishedTransferNotices();
    void folderOfFilesGivesOneNotice_data();
    void folderOfFilesGivesOneNotice();
    void aiGenerationFailureIsABox();
    void singleWebDownload_data();
    void singleWebDownload();
    void taskVideoDownload();
    void teamDiskDownloadStaysInsideTheFolder();
    void teamDiskListingFailureAndEmptyListing();
    void droppedFoldersUploadTheirFiles();
    void createProjectAddress();
    void cloudInfoOfAnOpenTask();
    void newTaskData_data();
    void newTaskData();
    void projectTasks_data();
    void projectTasks();
    void taskCloudFileDialogRequests();
    void secretTaskVideoAsksForThePlayPassword_data();
    void secretTaskVideoAsksForThePlayPassword();

private:
    // Takes the first argument of each recorded addNewUploadTask signal, in order of emission. It
    // reads through the spy that init() creates, so it is valid only between init() and cleanup().
    QList<Upload> uploads() const
    {
        QList<Upload> result;
        for (const QList<QVariant>& args : *m_uploads)
            result << args.at(0).value<Upload>();
        return result;
    }
    // Returns just the record of each addNewDownloadTask signal. The second argument, the
    // browser's download item, has to be read from m_downloads itself.
    QList<Download> downloads() const
    {
        QList<Download> result;
        for (const QList<QVariant>& args : *m_downloads)
            result << args.at(0).value<Download>();
        return result;
    }
    // Turns the recorded tab values into plain ints for comparing with literal lists. In these
    // tests 2 follows a started upload, 3 a viewed upload notice, 4 a started download and 5 a
    // viewed download notice.
    QList<int> transferTabs() const
    {
        QList<int> result;
        for (const QList<QVariant>& args : *m_tabs)
            result << int(args.at(0).value<FileTransferPage::TransferTabType>());
        return result;
    }

    FakeService m_service;
    // Shared by all tests and removed with the object at the end of the run. Files written by one
    // test or row are still there for the next, so names have to differ unless reuse is wanted, as
    // with task.mp4.
    QTemporaryDir m_dir;
    // The page receives a pointer to this member, so it has to outlive the page. init() assigns a
    // new value to it instead of creating another object.
    EditPageTestHost m_host;
    // Owned by the fixture: created in init(), deleted in cleanup(), and null between tests.
    SubtitleEditPage* m_page = nullptr;
    // Handed to catchRealBoxes() by reference, so it has to live as long as the fixture. cleanup()
    // fails the test if it holds any text.
    QStringList m_escaped;
    // The spies sit in pointers because a QSignalSpy is bound to one sender at construction, and
    // the sender is a new page for each test.
    std::unique_ptr<QSignalSpy> m_uploads;
    std::unique_ptr<QSignalSpy> m_downloads;
    std::unique_ptr<QSignalSpy> m_tabs;
    std::unique_ptr<QSignalSpy> m_errors;
};

// Order matters here: the signal argument types are registered before init() makes the first spy,
// since QSignalSpy can record custom types only once the meta-type system knows them. The service
// has to be running before the application is pointed at it.
void TestEditPageTransfers::initTestCase()
{
    qRegisterMetaType<Upload>();
    qRegisterMetaType<Download>();
    qRegisterMetaType<FileTransferPage::TransferTabType>();
    QVERIFY(m_dir.isValid());
    QVERIFY(m_service.start());
    useStandInService(m_service);
    GS* settings = GS::instance();
    // createProjectAddress() expects its address to begin with this host.
    settings->setValue(GS::WorkHost, QStringLiteral("https://work.example"));
    // singleWebDownload() expects the proposed save path to lie in this folder, which keeps the
    // user's real data folder out of the run.
    settings->setValue(GS::UserDataPath, m_dir.filePath(QStringLiteral("user")));
    catchRealBoxes(m_escaped);
}

void TestEditPageTransfers::init()
{
    // Drops the queued files and answers, the recorded boxes and dialogs, and the onExec handler
    // of the previous test. That handler may hold references to local variables of a function that
    // has already returned.
    m_host = EditPageTestHost();
    m_page = new SubtitleEditPage;
    m_page->setHost(&m_host);
    m_uploads.reset(new QSignalSpy(m_page, &SubtitleEditPage::addNewUploadTask));
    // The signal is overloaded, so qOverload has to pick the variant that carries the download
    // item; a bare member pointer would be ambiguous.
    m_downloads.reset(new QSignalSpy(
        m_page, qOverload<const Download&, QWebEngineDownloadItem*>(&SubtitleEditPage::addNewDownloadTask)));
    m_tabs.reset(new QSignalSpy(m_page, &SubtitleEditPage::switchFileTransferTab));
    m_errors.reset(new QSignalSpy(m_page, &SubtitleEditPage::appendFileTransferPageError));
    // The service outlives the test. Without this, replies set earlier would answer this test's
    // requests, and the request counts would start above zero.
    m_service.clearReplies();
    m_service.clearRequests();
}

// QtTest also calls this after a failed or skipped test, so it must not depend on how far the test
// got. The spies go before the page they watch.
void TestEditPageTransfers::cleanup()
{
    m_uploads.reset();
    m_downloads.reset();
    m_tabs.reset();
    m_errors.reset();
    delete m_page;
    m_page = nullptr;
    // Some tests log in and do not log out themselves, while createProjectAddress() needs to start
    // logged out.
    logOutIfLoggedIn();
    QVERIFY2(m_escaped.isEmpty(), qPrintable(m_escaped.join('|')));
}

void TestEditPageTransfers::cleanupTestCase()
{
    m_service.stop();
}

// In these rows createType -1 leads to the file chooser and 2 to the video open in the page. An
// empty chosen path queues no file, which the host treats as a cancelled chooser. Answer 1 means
// audio only and 0 the whole video.
void TestEditPageTransfers::webUploadRequests_data()
{
    QTest::addColumn<int>("createType");
    QTest::addColumn<bool>("secret");
    QTest::addColumn<QString>("chosen");
    QTest::addColumn<QList<int>>("answers");
    QTest::addColumn<int>("questions");
    QTest::addColumn<bool>("uploaded");
    QTest::addColumn<bool>("onlyAudio");

    const QString video = QStringLiteral("/media/talk.mp4");
    QTest::newRow("video, audio only") << -1 << false << video << QList<int>{1} << 1 << true << true;
    QTest::newRow("video, whole") << -1 << false << video << QList<int>{0} << 1 << true << false;
    // An answer of 1 is queued although no question is expected. If the question were asked after
    // all, both the box count and the audio-only flag would give it away.
    QTest::newRow("secret video never asked") << -1 << true << video << QList<int>{1} << 0 << true
                                              << false;
    QTest::newRow("audio file") << -1 << false << "/media/talk.wav" << QList<int>{} << 0 << true
                                << false;
    QTest::newRow("cancelled") << -1 << false << QString() << QList<int>{} << 0 << false << false;
    QTest::newRow("current video, none open") << 2 << false << QString() << QList<int>{} << 0
                                              << false << false;
    QTest::newRow("unknown kind") << 5 << false << QString() << QList<int>{} << 0 << false << false;
}

// Plays the web page asking for an upload through the bridge, then checks the one record that
// comes out. For the first row, talk.mp4 with answer 1 gives one question, one upload with
// isOnlyAudio set, and a switch to tab 2.
void TestEditPageTransfers::webUploadRequests()
{
    QFETCH(int, createType);
    QFETCH(bool, secret);
    QFETCH(QString, chosen);
    QFETCH(QList<int>, answers);
    QFETCH(int, questions);
    QFETCH(bool, uploaded);
    QFETCH(bool, onlyAudio);

    if (!chosen.isEmpty())
        m_host.files << chosen;
    m_host.answers = answers;
    emit GS::instance()->webBridge()->uploadVideo(kTask, createType, secret);

    QCOMPARE(m_host.boxes.size(), questions);
    QCOMPARE(m_uploads->count(), uploaded ? 1 : 0);
    // A request that leads to no upload must not move the user to the transfer page either.
    if (!uploaded) {
        QVERIFY(m_tabs->isEmpty());
        return;
    }
    const Upload task = uploads().constFirst();
    QCOMPARE(task.taskId, kTask);
    QCOMPARE(task.taskName, QFileInfo(chosen).fileName());
    QCOMPARE(task.originalFile, chosen);
    QCOMPARE(task.isOnlyAudio, onlyAudio);
    QCOMPARE(task.isSecretVideo, secret);
    QVERIFY(!task.needRefreshServerFile && !task.isTrial && !task.needAiTranslate);
    // The transfer page tells the page when it is up, for the notice.
    QVERIFY(task.notifyUploadCompleted);
    // The team and folder entries belong to dropped team-disk files, see
    // droppedFoldersUploadTheirFiles(); a task's video carries none.
    QVERIFY(task.fileInfo.isEmpty());
    QCOMPARE(transferTabs(), QList<int>{2});
}

// The code picks the reason, and 2 and 9 share one. The monitored flag picks the wording: a
// monitored task is said to have failed for AI generating and gets the remark about the fee,
// others are said to have failed for compress. Codes 0 and 1 are no failures, so their description
// is empty.
void TestEditPageTransfers::compressFailures_data()
{
    QTest::addColumn<int>("code");
    QTest::addColumn<bool>("monitored");
    QTest::addColumn<bool>("teamDisk");
    QTest::addColumn<QString>("description");

    QTest::newRow("audio upload") << 2 << false << false
                                  << "Your task \"a.mp4\" has failed for compress,Failed to upload audio to server";
    QTest::newRow("missing, AI task") << 3 << true << false
                                      << "Your task \"a.mp4\" has failed for AI generating,The video file "
                                         "does not exist,We have not deducted your fee.";
    QTest::newRow("extraction") << 6 << false << false
                                << "Your task \"a.mp4\" has failed for compress,Failed to extract audio";
    QTest::newRow("read error") << 8 << false << false
                                << "Your task \"a.mp4\" has failed for compress,The video file read error";
    QTest::newRow("audio upload 9, AI task") << 9 << true << false
                                             << "Your task \"a.mp4\" has failed for AI generating,Failed to "
                                                "upload audio to server,We have not deducted your fee.";
    // A team-disk file belongs to no task, so its text speaks of a file and leaves out the reason.
    QTest::newRow("team disk") << 4 << false << true << "File \"a.mp4\" upload failed";
    QTest::newRow("success") << 0 << true << false << QString();
    QTest::newRow("still running") << 1 << false << false << QString();
}

void TestEditPageTransfers::compressFailures()
{
    QFETCH(int, code);
    QFETCH(bool, monitored);
    QFETCH(bool, teamDisk);
    QFETCH(QString, description);

    // A row that is not monitored watches the neighbouring id instead of none. The page then has a
    // monitored task that a failure of kTask could wrongly clear.
    m_page->startAiMonitoring(monitored ? kTask : kTask + 1);
    m_page->onUploadTaskCompressCompleted(uploadOf(kTask, "a.mp4", teamDisk), code);
    if (description.isEmpty()) {
        QVERIFY(m_errors->isEmpty());
        // Success or a running state says nothing about the AI step still to come, so monitoring
        // has to go on.
        QVERIFY(m_page->aiMonitoredTask() != -1);
        return;
    }
    QCOMPARE(m_errors->count(), 1);
    QCOMPARE(m_errors->at(0).at(0).toString(), QStringLiteral("/videos/a.mp4"));
    QCOMPARE(m_errors->at(0).at(1).toString(), description);
    // A failed compression ends the monitoring of that task, while the monitoring of another task
    // stays as it was.
    QCOMPARE(m_page->aiMonitoredTask(), monitored ? qint64(-1) : kTask + 1);
}

// An empty reason ends the sentence with a full stop; otherwise the reason follows a colon.
// Uploads that are not monitored get a different sentence that does not mention AI.
void TestEditPageTransfers::uploadErrorsAndRemoval_data()
{
    QTest::addColumn<bool>("monitored");
    QTest::addColumn<QString>("reason");
    QTest::addColumn<QString>("description");
    QTest::newRow("AI task") << true << ""
                             << "Your task \"b.mp4\" has failed for AI generating, upload error.";
    QTest::newRow("AI task, the service's reason")
        << true << "storage full"
        << "Your task \"b.mp4\" has failed for AI generating, upload error: storage full";
    QTest::newRow("plain upload, the service's reason") << false << "storage full"
                                                         << "The upload of \"b.mp4\" failed: storage full";
    QTest::newRow("plain upload, file deleted") << false << "file not found"
                                                << "The upload of \"b.mp4\" failed: file not found";
}

// Checks the reported text first, then, for the monitored row, how long monitoring lasts after an
// upload error.
void TestEditPageTransfers::uploadErrorsAndRemoval()
{
    QFETCH(bool, monitored);
    QFETCH(QString, reason);
    QFETCH(QString, description);
    m_page->startAiMonitoring(monitored ? kTask : kTask + 1);
    m_page->onUploadTaskErrorMaxReached(uploadOf(kTask, "b.mp4"), reason);
    QCOMPARE(m_errors->at(0).at(0).toString(), QStringLiteral("/videos/b.mp4"));
    QCOMPARE(m_errors->at(0).at(1).toString(), description);
    if (!monitored)
        return;
    // Unlike a compression failure, an upload error leaves the task monitored. Monitoring ends
    // when the task itself is removed.
    QCOMPARE(m_page->aiMonitoredTask(), kTask);

    // Removing some other task must not end the monitoring of this one.
    m_page->onUploadTaskRemoved(uploadOf(kTask + 1, "c.mp4"));
    QCOMPARE(m_page->aiMonitoredTask(), kTask);
    m_page->onUploadTaskRemoved(uploadOf(kTask, "b.mp4"));
    QCOMPARE(m_page->aiMonitoredTask(), qint64(-1));
}

// Walks through the three kinds of finished transfer on one page. The spies are never cleared in
// between, so the later counts and tab lists include the earlier steps.
void TestEditPageTransfers::finishedTransferNotices()
{
    QSignalSpy details(m_page, &SubtitleEditPage::updateTaskDetailForBrowsers);
    m_page->onUploadTaskUploadCompleted(uploadOf(kTask, "up.mp4"));
    QCOMPARE(details.count(), 1);
    QCOMPARE(details.at(0).at(0).toLongLong(), kTask);
    QVERIFY(noticeTexts(m_page).contains(QStringLiteral("up.mp4\nUpload finished")));
    // Stands in for the user's click on the notice. The line takes the first notice it finds, so
    // there should be just one at this point.
    emit m_page->findChild<MessageDialog*>()->viewRequested();
    QCOMPARE(transferTabs(), QList<int>{3});
    // Removes the notices at once, so that the next findChild() cannot return an old one. Deleting
    // a child also takes it off the page's list of children, which rules out a second delete.
    qDeleteAll(m_page->findChildren<MessageDialog*>());

    m_page->onUploadTaskAIGenerateCompleted(uploadOf(kTask, "ai.mp4"));
    QCOMPARE(details.count(), 2);
    QVERIFY(noticeTexts(m_page).contains(QStringLiteral("ai.mp4\nAI generate finished")));
    qDeleteAll(m_page->findChildren<MessageDialog*>());

    Download done;
    done.taskId = kTask;
    done.localFile = m_dir.filePath(QStringLiteral("notes.txt"));
    m_page->onDownloadTaskDownloadCompleted(done);
    QVERIFY(noticeTexts(m_page).contains(done.localFile + "\nDownload finished"));
    emit m_page->findChild<MessageDialog*>()->viewRequested();
    // The 3 comes from the upload notice above and the 5 from this one; the AI notice was never
    // clicked.
    QCOMPARE(transferTabs(), QList<int>({3, 5}));
    // A finished transfer is told by a notice beside the work, not by a box that would stop the
    // user.
    QVERIFY(m_host.boxes.isEmpty());
}

void TestEditPageTransfers::folderOfFilesGivesOneNotice_data()
{
    QTest::addColumn<bool>("uploads");
    QTest::newRow("downloads") << false;
    QTest::newRow("uploads") << true;
}

// A team-disk folder's files end one after another.
void TestEditPageTransfers::folderOfFilesGivesOneNotice()
{
    // This local variable hides the uploads() helper inside this function.
    QFETCH(bool, uploads);
    const QStringList names{"a.srt", "b.srt", "c.srt"};
    for (const QString& name : names) {
        if (uploads) {
            // Id -1 stands for a transfer that belongs to no task, as with the dropped files
            // further down.
            m_page->onUploadTaskUploadCompleted(uploadOf(-1, name, true));
        } else {
            Download done;
            done.localFile = m_dir.filePath(name);
            m_page->onDownloadTaskDownloadCompleted(done);
        }
    }
    // Waits instead of comparing at once, because a replaced notice may not disappear until the
    // event loop runs. The text check below then shows that the remaining notice is the one for
    // the last file.
    QTRY_COMPARE(m_page->findChildren<MessageDialog*>().size(), 1);
    const QString last = uploads ? QStringLiteral("c.srt\nUpload finished")
                                 : m_dir.filePath("c.srt") + "\nDownload finished";
    QVERIFY(noticeTexts(m_page).contains(last));
    // The notice of another kind stands beside it.
    m_page->onUploadTaskAIGenerateCompleted(uploadOf(kTask, "ai.mp4"));
    QCOMPARE(m_page->findChildren<MessageDialog*>().size(), 2);
}

// The same slot reports success and failure, and the task state decides. With state 9 the result
// is a box and no notice, whereas the untouched default state in finishedTransferNotices() gives
// the notice.
void TestEditPageTransfers::aiGenerationFailureIsABox()
{
    Upload task = uploadOf(kTask, "ai.mp4");
    task.taskState = 9;
    m_page->onUploadTaskAIGenerateCompleted(task);
    QCOMPARE(m_host.boxes, QStringList{"Your task \"ai.mp4\" has failed for AI generating."});
    QVERIFY(m_page->findChildren<MessageDialog*>().isEmpty());
}

// The proposed name comes from the web page and must end up as a single path part. Each slash
// becomes an underscore, so "../../.bashrc" turns into ".._.._.bashrc", and a bare ".." is
// replaced altogether.
void TestEditPageTransfers::singleWebDownload_data()
{
    QTest::addColumn<QString>("proposed");
    QTest::addColumn<QString>("safeName");

    QTest::newRow("plain") << "report.srt" << "report.srt";
    QTest::newRow("climbs out") << "../../.bashrc" << ".._.._.bashrc";
    QTest::newRow("dot dot") << ".." << "_";
}

void TestEditPageTransfers::singleWebDownload()
{
    QFETCH(QString, proposed);
    QFETCH(QString, safeName);

    // The chosen path differs from the proposed one on purpose: the first must reach the download
    // record, the second may appear only in the chooser request.
    const QString target = m_dir.filePath(QStringLiteral("chosen.srt"));
    m_host.files << target;
    emit GS::instance()->webBridge()->downloadRequsted(QStringLiteral("https://files.example/1"),
                                                      proposed);
    QCOMPARE(m_host.choosers, QList<int>{Common::FileChooserRequest::SaveFile});
    const Common::FileChooserRequest& asked = m_host.chooserRequests.constFirst();
    QCOMPARE(asked.directory, m_dir.filePath(QStringLiteral("user/")) + safeName);
    QVERIFY(asked.caption.isEmpty() && asked.filter.isEmpty());
    QCOMPARE(downloads().size(), 1);
    const Download task = downloads().constFirst();
    // A file fetched from a plain web address belongs to no task.
    QCOMPARE(task.taskId, qint64(-1));
    QCOMPARE(task.url, QStringLiteral("https://files.example/1"));
    QCOMPARE(task.localFile, target);
    // The download starts from an address, so there is no browser download item to pass along.
    QVERIFY(m_downloads->at(0).at(1).value<QWebEngineDownloadItem*>() == nullptr);
    QCOMPARE(transferTabs(), QList<int>{4});
}

// Address and local path are both given, so no chooser is involved and the record must carry them
// unchanged. The main window then moves to the transfer tab.
void TestEditPageTransfers::taskVideoDownload()
{
    QSignalSpy tabs(m_page, &SubtitleEditPage::switchTab);
    m_page->onDownloadVideoFromCloudFile("https://files.example/v", "/videos/v.mp4", kTask);
    QCOMPARE(downloads().constFirst().taskId, kTask);
    QCOMPARE(downloads().constFirst().url, QStringLiteral("https://files.example/v"));
    QCOMPARE(downloads().constFirst().localFile, QStringLiteral("/videos/v.mp4"));
    QCOMPARE(tabs.at(0).at(0).value<ZORVU::MainWindowTab>(), ZORVU::FileTransferTab);
}

// Answers the listing with a folder tree, lets the user pick a target folder, and checks where
// each file would land. In the tree, fileType 0 is a folder and 1 a file. Two files at the top and
// one three folders down give three downloads.
void TestEditPageTransfers::teamDiskDownloadStaysInsideTheFolder()
{
    const QJsonArray deep{QJsonObject{{"fileName", "c"}, {"fileType", 0},
                                      {"childFiles", QJsonArray{QJsonObject{
                                                         {"fileName", "deep.txt"},
                                                         {"fileType", 1},
                                                         {"fileId", 5}}}}}};
    const QJsonArray files{
        QJsonObject{{"fileName", "big.mp4"}, {"fileType", 1}, {"fileId", 4294967301.0}},
        QJsonObject{{"fileName", "../x"}, {"fileType", 1}, {"fileId", 6}},
        QJsonObject{{"fileName", "empty"}, {"fileType", 0}},
        QJsonObject{{"fileName", "a"}, {"fileType", 0},
                    {"childFiles", QJsonArray{QJsonObject{{"fileName", "b"}, {"fileType", 0},
                                                          {"childFiles", deep}}}}},
        QJsonObject{{"fileName", ".."}, {"fileType", 0}}};
    m_service.setReply("/disk/team/listTeamDiskTreeVo",
                       {{"data", QJsonObject{{"totalSize", 6000000000.0}, {"files", files}}}});
    const QString folder = m_dir.filePath(QStringLiteral("disk"));
    QDir().mkpath(folder);
    QStringList offered;
    // Plays the user in the folder dialog: notes the offered names, enters the target folder and
    // accepts. Any other dialog is rejected, so no download could follow from it.
    m_host.onExec = [&](QDialog* dialog) {
        auto* chooser = qobject_cast<NetDiskDownloadFileDialog*>(dialog);
        if (!chooser)
            return int(QDialog::Rejected);
        offered = chooser->findChild<QLabel*>(QStringLiteral("fnamesLabel"))->toolTip().split('/');
        chooser->findChild<QLineEdit*>(QStringLiteral("lineEdit"))->setText(folder);
        return int(QDialog::Accepted);
    };
    emit GS::instance()->webBridge()->batchDownloadRequsted("12", "3,4");
    QTRY_COMPARE(m_downloads->count(), 3);

    const QJsonArray sent = m_service.requestsTo("/disk/team/listTeamDiskTreeVo");
    QCOMPARE(sent.size(), 1);
    // The tooltip joins the names with slashes, so splitting it cuts "../x" in two. Five entries
    // therefore give six pieces.
    QCOMPARE(offered, QStringList({"big.mp4", "..", "x", "empty", "a", ".."}));
    const QString host = m_service.apiUrl();
    QCOMPARE(downloads().at(0).url, host + "/disk/team/file/4294967301");
    QCOMPARE(downloads().at(0).localFile, folder + "/big.mp4");
    // The slash inside the name becomes an underscore, so the file stays in the chosen folder
    // under a changed name.
    QCOMPARE(downloads().at(1).localFile, folder + "/.._x");
    QCOMPARE(downloads().at(2).url, host + "/disk/team/file/5");
    QCOMPARE(downloads().at(2).localFile, folder + "/a/b/c/deep.txt");
    // The slash after the folder name matters: without it a sibling such as "disk2" would also
    // match the prefix.
    for (const Download& task : downloads())
        QVERIFY2(QFileInfo(task.localFile).absoluteFilePath().startsWith(folder + "/"),
                 qPrintable(task.localFile));
    // Folders are created even when they hold no files, so the tree on disk matches the listed
    // one.
    QVERIFY(QFileInfo(folder + "/empty").isDir());
    QVERIFY(QFileInfo(folder + "/a/b/c").isDir());
    // This is where "../x" would have landed, one level above the chosen folder.
    QVERIFY(!QFileInfo(m_dir.filePath("x")).exists());
    QCOMPARE(transferTabs(), QList<int>{4});
}

// Two ways for a listing to yield no downloads: a failed one shows the service's text in a box, an
// empty one ends quietly without asking for a folder.
void TestEditPageTransfers::teamDiskListingFailureAndEmptyListing()
{
    m_service.setReply("/disk/team/listTeamDiskTreeVo", {{"code", 500}, {"desc", "disk offline"}});
    m_page->onBatchDownloadRequested("12", "3");
    QTRY_COMPARE(m_host.boxes, QStringList{"disk offline"});

    m_service.setReply("/disk/team/listTeamDiskTreeVo",
                       {{"data", QJsonObject{{"totalSize", 0}, {"files", QJsonArray()}}}});
    m_page->onBatchDownloadRequested("12", "3");
    // Requests add up within a test, so 2 means that the second call has reached the service.
    QTRY_COMPARE(m_service.requestsTo("/disk/team/listTeamDiskTreeVo").size(), 2);
    // The request has arrived but its reply may still be under way. That nothing happens cannot be
    // polled for, so the test gives the page some time before checking.
    QTest::qWait(200);
    QVERIFY(m_host.executed.isEmpty());
    QVERIFY(m_downloads->isEmpty());
}

// Each dropped entry is a file or a folder that is searched through all its levels. The relative
// path starts at the dropped entry and leaves out the file name: film/sub/b.srt is sent with
// "/film/sub/", and a file dropped on its own with "/".
void TestEditPageTransfers::droppedFoldersUploadTheirFiles()
{
    const QString root = m_dir.filePath(QStringLiteral("drop"));
    QVERIFY(writeFile(root + "/single.txt", "1"));
    QVERIFY(writeFile(root + "/film/a.mp4", "22"));
    QVERIFY(writeFile(root + "/film/sub/b.srt", "333"));
    // This file has no content and is missing from the expected map below: empty files are not
    // uploaded.
    QVERIFY(writeFile(root + "/film/sub/empty.txt", ""));

    emit GS::instance()->webBridge()->dragUpload(7, 9, {root + "/single.txt", root + "/film"});
    // Keyed by path so that the order in which the folder is read does not matter. A file uploaded
    // twice would collapse into one entry here, but the count at the end would show it.
    QMap<QString, QString> relative;
    for (const Upload& task : uploads()) {
        QCOMPARE(task.taskId, qint64(-1));
        QCOMPARE(task.taskName, QFileInfo(task.originalFile).fileName());
        QVERIFY(task.needRefreshServerFile);
        QVERIFY(!task.isOnlyAudio && !task.isSecretVideo);
        QCOMPARE(task.fileInfo.value("team_id").toInt(), 7);
        QCOMPARE(task.fileInfo.value("dir_id").toInt(), 9);
        relative.insert(task.originalFile, task.fileInfo.value("relative_path").toString());
    }
    QCOMPARE(relative, (QMap<QString, QString>{{root + "/single.txt", "/"},
                                               {root + "/film/a.mp4", "/film/"},
                                               {root + "/film/sub/b.srt", "/film/sub/"}}));
    QVERIFY(m_tabs->isEmpty());

    emit GS::instance()->webBridge()->dragUpload(7, 9, {});
    // Still the three files from before, so the empty drop added none and no file was sent twice.
    QCOMPARE(m_uploads->count(), 3);
}

// The same click is tried twice. Logged out, it gives a box and no navigation; logged in, it opens
// the address built from the work host and moves to the online tab.
void TestEditPageTransfers::createProjectAddress()
{
    QSignalSpy urls(m_page, &SubtitleEditPage::navigate);
    QSignalSpy tabs(m_page, &SubtitleEditPage::switchTab);
    m_page->onCreateProjectClicked();
    QCOMPARE(m_host.boxes.size(), 1);
    QVERIFY(urls.isEmpty());

    GS::instance()->setLoggedIn();
    m_page->onCreateProjectClicked();
    QCOMPARE(urls.at(0).at(0).toString(), QStringLiteral("https://work.example/#/create-project"));
    QCOMPARE(tabs.at(0).at(0).value<ZORVU::MainWindowTab>(), ZORVU::OnlineProcessTab);
}

// With a task open, the cloud button leads straight to the task's page and shows no dialog.
// newTaskData() covers the same button without a task.
void TestEditPageTransfers::cloudInfoOfAnOpenTask()
{
    GS::instance()->setValue(GS::TaskDetailUrl, QStringLiteral("https://work.example/#/task-details"));
    QSignalSpy urls(m_page, &SubtitleEditPage::navigate);
    QSignalSpy tabs(m_page, &SubtitleEditPage::switchTab);
    m_page->projectData().taskId = kTask;
    m_page->onCloudInfoClicked();
    // The expected address comes from the page's own function, so this checks which task is
    // opened, not how the address is put together.
    QCOMPARE(urls.at(0).at(0).toString(),
             m_page->taskDetailUrl(kTask, m_page->projectData().taskName()));
    QCOMPARE(tabs.at(0).at(0).value<ZORVU::MainWindowTab>(), ZORVU::OnlineProcessTab);
    QVERIFY(m_host.executed.isEmpty());
    m_page->projectData().taskId = -1;
}

// keepChecked is the user's wish for the check box. In the last row it is true but has no effect,
// because without a subtitle the box is disabled.
void TestEditPageTransfers::newTaskData_data()
{
    QTest::addColumn<bool>("subtitleOpen");
    QTest::addColumn<bool>("keepChecked");
    QTest::addColumn<bool>("sent");

    QTest::newRow("subtitle included") << true << true << true;
    QTest::newRow("subtitle unchecked") << true << false << false;
    QTest::newRow("no subtitle") << false << true << false;
}

// Follows a new task in two steps: the upload dialog opens the creation address, then the loaded
// web page asks for the data. The subtitle choice made in the first step has to last until the
// second.
void TestEditPageTransfers::newTaskData()
{
    QFETCH(bool, subtitleOpen);
    QFETCH(bool, keepChecked);
    QFETCH(bool, sent);

    const QString subtitle = m_dir.filePath(QStringLiteral("talk.en.srt"));
    // Windows line ends and two-byte UTF-8 letters show whether the file travels byte for byte;
    // reading it as text and writing it again could change either.
    const QByteArray content("1\r\n00:00:01,000 --> 00:00:02,000\r\n\xc3\xa9t\xc3\xa9\r\n");
    QVERIFY(writeFile(subtitle, content));
    if (subtitleOpen)
        m_page->setCurrentFile(subtitle);
    GS::instance()->setValue(GS::TaskCreateUrl, QStringLiteral("https://work.example/#/task?pc=1"));
    bool enabled = false;
    bool checked = false;
    m_host.onExec = [&](QDialog* dialog) {
        auto* box = dialog->findChild<QCheckBox*>(QStringLiteral("uploadSubCheck"));
        // The state offered by the dialog is read before the box is changed, so the checks below
        // see the default and not the test's own choice.
        enabled = box->isEnabled();
        checked = box->isChecked();
        box->setChecked(keepChecked && box->isEnabled());
        return int(QDialog::Accepted);
    };
    QSignalSpy urls(m_page, &SubtitleEditPage::navigate);
    m_page->onCloudInfoClicked();
    QCOMPARE(m_host.executed, QStringList{"UploadCloudDialog"});
    QCOMPARE(enabled, subtitleOpen);
    QCOMPARE(checked, subtitleOpen);
    QTRY_COMPARE(urls.count(), 1);
    QCOMPARE(urls.at(0).at(0).toString(), QStringLiteral("https://work.example/#/task?pc=1"));

    QSignalSpy prepared(m_page, &SubtitleEditPage::prepareCreateTask);
    emit GS::instance()->webBridge()->createTaskNotified();
    QCOMPARE(prepared.count(), 1);
    // Only the last suffix is dropped, so "talk.en.srt" gives "talk.en". The name is proposed even
    // when the subtitle itself is not sent.
    QCOMPARE(prepared.at(0).at(0).toString(), subtitleOpen ? QStringLiteral("talk.en") : QString());
    QCOMPARE(prepared.at(0).at(1).toString(), QString());
    QCOMPARE(prepared.at(0).at(2).toString(), sent ? QStringLiteral("talk.en.srt") : QString());
    // The content arrives as Base64 text and is decoded for the comparison; when nothing is sent,
    // both sides are empty.
    QCOMPARE(QByteArray::fromBase64(prepared.at(0).at(3).toString().toLatin1()),
             sent ? content : QByteArray());
}

void TestEditPageTransfers::projectTasks_data()
{
    QTest::addColumn<QString>("from");
    QTest::addColumn<QString>("to");
    QTest::addColumn<int>("result");

    QTest::newRow("accepted") << "cn" << "PT-br" << int(QDialog::Accepted);
    QTest::newRow("unknown languages, closed") << "xx-none" << "yy-none" << int(QDialog::Rejected);
}

// The bridge passes language codes, the dialog receives one number for the pair. While the dialog
// is open it asks for two uploads, and its result then decides whether the browser is told about
// the new tasks.
void TestEditPageTransfers::projectTasks()
{
    QFETCH(QString, from);
    QFETCH(QString, to);
    QFETCH(int, result);

    LanguageInfo source;
    LanguageInfo target;
    LanguageHelper::instance()->findByCode(from, &source);
    LanguageHelper::instance()->findByCode(to, &target);
    // The source id sits in the upper 16 bits and the target id in the lower: ids 3 and 5 would
    // give 3 * 65536 + 5 = 196613. Two unknown languages give -1.
    const int pair = source.id == -1 && target.id == -1 ? -1 : (source.id << 16) | target.id;
    // Checks the test data itself: the accepted row must have a usable pair and the closed row
    // must not.
    QCOMPARE(pair == -1, result == QDialog::Rejected);
    // 34359738369, again too wide for 32 bits, so a narrowed project id would be noticed.
    const qint64 project = (qint64(1) << 35) + 1;
    int givenPair = 0;
    qint64 givenProject = 0;
    m_host.onExec = [&](QDialog* dialog) {
        auto* tasks = qobject_cast<CreateTasksForProjectDialog*>(dialog);
        givenPair = tasks->languagePair();
        givenProject = tasks->projectId();
        emit tasks->uploadVideoFileRequested(kTask, "ep1.mp4", "/videos/season/ep1.mp4", true);
        emit tasks->uploadVideoFileRequested(kTask + 1, "ep2.mp4", "/videos/season/ep2.mp4", false);
        return result;
    };
    QSignalSpy projected(m_page, &SubtitleEditPage::updateBrowserStateAfterTasksProjected);
    emit GS::instance()->webBridge()->createProjectRequested(project, from, to);
    QCOMPARE(givenProject, project);
    QCOMPARE(givenPair, pair);
    // Both uploads are expected even in the row where the dialog is closed, since they were
    // requested while it was still open.
    QCOMPARE(uploads().size(), 2);
    QCOMPARE(uploads().at(0).taskId, kTask);
    QCOMPARE(uploads().at(0).taskName, QStringLiteral("ep1.mp4"));
    QCOMPARE(uploads().at(0).originalFile, QStringLiteral("/videos/season/ep1.mp4"));
    QVERIFY(uploads().at(0).isSecretVideo);
    QVERIFY(!uploads().at(1).isSecretVideo && !uploads().at(1).isOnlyAudio);
    // Only an accepted dialog reports the project to the browser.
    QCOMPARE(projected.count(), result == QDialog::Accepted ? 1 : 0);
    if (!projected.isEmpty())
        QCOMPARE(projected.at(0).at(0).toLongLong(), project);
    QVERIFY(m_tabs->isEmpty());
}

// The dialog's requests are sent while it is open and it is then rejected, so they must take
// effect without waiting for its result. The upload takes the same route as a web request with
// createType -1, hence the queued file and the answer 0 for the whole video.
void TestEditPageTransfers::taskCloudFileDialogRequests()
{
    m_page->projectData().taskId = kTask;
    m_host.files << QStringLiteral("/media/new.mkv");
    m_host.answers << 0;
    m_host.onExec = [](QDialog* dialog) {
        auto* files = qobject_cast<TaskCloudFileDialog*>(dialog);
        emit files->downloadVideo("https://files.example/t.mp4", "/videos/t.mp4", files->taskId());
        emit files->uploadVideo(files->taskId(), -1, false);
        return int(QDialog::Rejected);
    };
    m_page->onCloudFileClicked();
    QCOMPARE(downloads().size(), 1);
    QCOMPARE(downloads().constFirst().taskId, kTask);
    QCOMPARE(uploads().size(), 1);
    QCOMPARE(uploads().constFirst().taskId, kTask);
    QCOMPARE(uploads().constFirst().originalFile, QStringLiteral("/media/new.mkv"));
    m_page->projectData().taskId = -1;
}

// The reply's data value 1 means a secret video and leads to the password dialog, 0 leads to
// nothing, and a failed query shows the service's text in a box.
void TestEditPageTransfers::secretTaskVideoAsksForThePlayPassword_data()
{
    QTest::addColumn<QJsonObject>("reply");
    QTest::addColumn<QStringList>("executed");
    QTest::addColumn<QStringList>("boxes");

    QTest::newRow("not secret") << QJsonObject{{"data", 0}} << QStringList() << QStringList();
    QTest::newRow("secret") << QJsonObject{{"data", 1}} << QStringList{"InputPlayPasswordDialog"}
                            << QStringList();
    QTest::newRow("query fails") << QJsonObject{{"code", 500}, {"desc", "no such task"}}
                                 << QStringList() << QStringList{"no such task"};
}

// A finished download for the open task makes the page ask the service whether the video is
// secret. The video has to be a real one because the page loads it.
void TestEditPageTransfers::secretTaskVideoAsksForThePlayPassword()
{
    QFETCH(QJsonObject, reply);
    QFETCH(QStringList, executed);
    QFETCH(QStringList, boxes);

    if (!mediaToolsPresent({"ffmpeg"}))
        QSKIP("ffmpeg is needed to make a video");
    const QString video = m_dir.filePath(QStringLiteral("task.mp4"));
    // Made once and reused by the later rows, since the folder lasts for the whole run. One second
    // of 64x48 black keeps it quick to load.
    if (!QFileInfo::exists(video))
        QVERIFY(makeLavfiMedia(video, {"-f", "lavfi", "-i", "color=c=black:s=64x48:d=1", "-pix_fmt",
                                       "yuv420p"}));
    GS::instance()->setLoggedIn();
    // The open task and the downloaded one have to be the same for this flow.
    m_page->projectData().taskId = kTask;
    m_service.setReply("/pc/queryIsSecret", reply);

    Download done;
    done.taskId = kTask;
    done.localFile = video;
    m_page->onDownloadTaskDownloadCompleted(done);
    QTRY_COMPARE(m_service.requestsTo("/pc/queryIsSecret").size(), 1);
    const QJsonValue query = m_service.requestsTo("/pc/queryIsSecret").at(0);
    QCOMPARE(FakeService::field(query, "query", "taskId"), QString::number(kTask));
    // A logged-in user's own credentials go with the request; the document's token does not.
    QCOMPARE(FakeService::field(query, "query", "token"), QStringLiteral("<absent>"));
    // Loading the video indexes its frames under its own progress box; only the password
    // question belongs to this flow.
    const auto flowDialogs = [this] {
        QStringList dialogs = m_host.executed;
        dialogs.removeAll(QStringLiteral("LoadFrameInfoProgressDialog"));
        return dialogs;
    };
    // Adding both counts lets one wait serve all rows, whether a dialog or a box is due.
    QTRY_COMPARE(flowDialogs().size() + m_host.boxes.size(), executed.size() + boxes.size());
    // In the row that is not secret the expected sum is 0, so the wait above ends at once. This
    // pause gives an unwanted question time to show up, and in the other rows a second one.
    QTest::qWait(100);
    QCOMPARE(flowDialogs(), executed);
    QCOMPARE(m_host.boxes, boxes);
    m_page->projectData().taskId = -1;
}

// Supplies main() with a QApplication, which the widgets need. The moc file is included below
// because a Q_OBJECT class defined in a .cpp file has its generated code compiled along with it.
QTEST_MAIN(TestEditPageTransfers)
#include "tst_editpagetransfers.moc"
