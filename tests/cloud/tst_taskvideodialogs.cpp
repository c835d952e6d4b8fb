// The three task video dialogs against the stand-in service: the cloud file dialog's labels and
// buttons, the video choice with its local copies (by session MD5, by a finished download, by
// the task's remembered file) and what it remembers, replies after closing, and the upload
// question's subtitle switch.

#include "Frames/cloud/taskcloudfiledialog.h"
#include "Frames/cloud/uploadclouddialog.h"
#include "Frames/cloud/videodownloadoptiondialog.h"
#include "core/common_format.h"
#include "core/localstorage.h"
#include "tests/support/standinsession.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateTime>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTemporaryDir>
#include <QtTest>

namespace {

// Above the 32-bit range: 2^37 + 11 = 137438953483. If the id passed through an int somewhere,
// only 11 would be left and the comparisons would fail.
constexpr qint64 kTask = (qint64(1) << 37) + 11;
// An upper limit only: the waits end as soon as their condition holds.
constexpr int kWaitMs = 10000;
// Built from local time, so the labels, which show local time, read the same in any time zone.
const qint64 kUploadMs = QDateTime(QDate(2026, 2, 3), QTime(4, 5, 6)).toMSecsSinceEpoch();

// Builds the successful answer to the video query. An empty url or a size of 0 is how the tests
// express that the cloud has no video.
QJsonObject videoReply(const QString& url, const QString& name, qint64 size, qint64 time = kUploadMs)
{
    return {{"code", 200},
            {"data", QJsonObject{{"video", url}, {"videoName", name}, {"videoSize", size},
                                 {"videoUploadTime", time}}}};
}

// Succeeds only when the one byte was written; the file is closed when the function returns.
bool touch(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write("v") == 1;
}

// The store keeps its records from test to test, as init() does not empty it. The tests therefore
// use separate task ids and MD5 texts.
LocalStorage* store()
{
    return GlobalSettings::instance()->localStorage();
}

} // namespace

// Each test sets the reply first, because the dialogs send their query without further prompting
// once constructed. It then waits for the request and reads the widgets. The test service, the
// settings and the local store are shared by the whole run; only replies and requests are cleared
// between tests.
class TestTaskVideoDialogs : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void init();

    void cloudFileShowsTheVideo_data();
    void cloudFileShowsTheVideo();
    void cloudFileButtons_data();
    void cloudFileButtons();
    void videoChoiceSetUp_data();
    void videoChoiceSetUp();
    void pickedFileIsRememberedForTheTask_data();
    void pickedFileIsRememberedForTheTask();
    void lateRepliesChangeNothing();
    void uploadQuestionSubtitleSwitch_data();
    void uploadQuestionSubtitleSwitch();

private:
    // Expects exactly one request since the last clearRequests(), so a second dialog needs a clear
    // before it. The extra 50 ms give the reply time to arrive, which matters where the expected
    // state equals the starting one, as in the "refused" row.
    void waitForQuery()
    {
        QTRY_COMPARE_WITH_TIMEOUT(m_service.requestsTo("/pc/queryVideoUrl").size(), 1, kWaitMs);
        QTest::qWait(50);
    }

    FakeService m_service;
    QTemporaryDir m_dir;
    QString m_userData;
};

void TestTaskVideoDialogs::initTestCase()
{
    // The service has to be running before the settings are pointed at it, and both come before
    // any dialog is built.
    QVERIFY(m_service.start());
    useStandInService(m_service);
    GlobalSettings::instance()->setLoggedIn();
    QVERIFY(m_dir.isValid());
    // Local download paths are expected directly inside this folder.
    m_userData = m_dir.filePath("userdata");
    GlobalSettings::instance()->setValue(GlobalSettings::UserDataPath, m_userData);
}

void TestTaskVideoDialogs::init()
{
    m_service.clearReplies();
    // Old requests would break waitForQuery(), which counts from zero.
    m_service.clearRequests();
}

void TestTaskVideoDialogs::cloudFileShowsTheVideo_data()
{
    QTest::addColumn<QJsonObject>("reply");
    QTest::addColumn<bool>("enabled");
    QTest::addColumn<QStringList>("labels"); // name, upload time, size

    QTest::newRow("a video") << videoReply("http://cdn/x/abc.mp4", "ep1.mkv", 3 * 1048576) << true
                             << QStringList{"ep1.mkv", "2026-02-03 04:05:06 upload", "3.00MB"};
    // A successful answer without a video still enables both buttons; only the label says
    // "<empty>". Absent members in the next row are treated the same way.
    QTest::newRow("no video") << videoReply("", "", 0) << true << QStringList{"<empty>", "", ""};
    QTest::newRow("members missing") << QJsonObject{{"code", 200}, {"data", QJsonObject()}} << true
                                     << QStringList{"<empty>", "", ""};
    // An answer with a code other than 200 leaves the labels blank and the buttons disabled, as
    // they were before the reply.
    QTest::newRow("refused") << QJsonObject{{"code", 500}, {"desc", "no"}} << false
                             << QStringList{"", "", ""};
}

void TestTaskVideoDialogs::cloudFileShowsTheVideo()
{
    QFETCH(QJsonObject, reply);
    QFETCH(bool, enabled);
    QFETCH(QStringList, labels);
    m_service.setReply("/pc/queryVideoUrl", reply);
    TaskCloudFileDialog dialog(kTask);
    // Nothing can be downloaded before the reply has brought the url, so the button starts out
    // disabled.
    QVERIFY(!dialog.findChild<QPushButton*>("videoDownloadButton")->isEnabled());
    waitForQuery();
    QTRY_COMPARE_WITH_TIMEOUT(dialog.findChild<QPushButton*>("videoDownloadButton")->isEnabled(),
                              enabled, kWaitMs);
    // The id must reach the service in full as a decimal text.
    QCOMPARE(FakeService::field(m_service.requestsTo("/pc/queryVideoUrl").at(0), "query", "taskId"),
             QString::number(kTask));
    QCOMPARE(dialog.findChild<QPushButton*>("videoUploadButton")->isEnabled(), enabled);
    QCOMPARE(dialog.findChild<QLabel*>("videoLabel")->text(), labels.at(0));
    QCOMPARE(dialog.findChild<QLabel*>("videoUploadTimeLabel")->text(), labels.at(1));
    QCOMPARE(dialog.findChild<QLabel*>("videoSizeLabel")->text(), labels.at(2));
}

void TestTaskVideoDialogs::cloudFileButtons_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("localName");
    QTest::newRow("plain") << "ep1.mkv" << "ep1.mkv";
    // The name comes from the service and becomes part of a local path. Each slash turns into an
    // underscore while the dots stay, so the result is a single file name.
    QTest::newRow("climbing out") << "../../etc/passwd" << ".._.._etc_passwd";
    // This name has no slash to replace but would still lead to the parent folder, so the whole
    // name becomes "_".
    QTest::newRow("dot dot") << ".." << "_";
    QTest::newRow("control characters") << QString::fromUtf8("a\tb\x01.mp4") << "a_b_.mp4";
}

void TestTaskVideoDialogs::cloudFileButtons()
{
    QFETCH(QString, name);
    QFETCH(QString, localName);
    m_service.setReply("/pc/queryVideoUrl", videoReply("http://cdn/v.mp4", name, 10));
    TaskCloudFileDialog dialog(kTask);
    QTRY_VERIFY_WITH_TIMEOUT(dialog.findChild<QPushButton*>("videoDownloadButton")->isEnabled(), kWaitMs);
    QSignalSpy downloads(&dialog, &TaskCloudFileDialog::downloadVideo);
    QSignalSpy uploads(&dialog, &TaskCloudFileDialog::uploadVideo);
    QSignalSpy finished(&dialog, &QDialog::finished);
    dialog.findChild<QPushButton*>("videoDownloadButton")->click();
    dialog.findChild<QPushButton*>("videoUploadButton")->click();
    QCOMPARE(downloads.size(), 1);
    QCOMPARE(downloads.at(0).at(0).toString(), QStringLiteral("http://cdn/v.mp4"));
    const QString local = downloads.at(0).at(1).toString();
    QCOMPARE(local, m_userData + "/" + localName);
    // cleanPath() resolves any "..", so this fails if the name leads out of the user data folder,
    // even when the text before it looks right.
    QVERIFY(QDir::cleanPath(local).startsWith(m_userData + "/"));
    QCOMPARE(downloads.at(0).at(2).toLongLong(), kTask);
    QCOMPARE(uploads.size(), 1);
    // The upload signal carries the full task id, then -1 and false.
    QCOMPARE(uploads.at(0), (QVariantList{kTask, -1, false}));
    QCOMPARE(finished.count(), 0); // the buttons leave the dialog open
}

void TestTaskVideoDialogs::videoChoiceSetUp_data()
{
    QTest::addColumn<QString>("kind");    // where a local copy comes from
    QTest::addColumn<qint64>("size");
    QTest::addColumn<bool>("localChosen");

    // With no cloud video the choice falls on the local side even though there is no copy to
    // offer.
    QTest::newRow("no cloud video") << "none" << qint64(0) << true;
    QTest::newRow("cloud video only") << "none" << qint64(5000) << false;
    QTest::newRow("uploaded from here") << "upload" << qint64(5000) << true;
    QTest::newRow("downloaded before") << "download" << qint64(5000) << true;
    // The file lies on disk in every row, so this row shows that an unfinished download does not
    // count as a local copy.
    QTest::newRow("download not finished") << "unfinished" << qint64(5000) << false;
    QTest::newRow("picked for the task") << "attached" << qint64(5000) << true;
}

void TestTaskVideoDialogs::videoChoiceSetUp()
{
    QFETCH(QString, kind);
    QFETCH(qint64, size);
    QFETCH(bool, localChosen);
    // Made from the row's tag, for example "md5uploadedfromhere", so records left in the store by
    // earlier rows cannot match this one.
    const QString md5 = QStringLiteral("md5%1").arg(QTest::currentDataTag()).remove(' ');
    const QString copy = m_dir.filePath(md5 + ".mp4");
    QVERIFY(touch(copy));
    if (kind == "upload") {
        LocalStorage::UploadTaskItem upload;
        upload.originalFile = copy;
        upload.mainFile.file = copy;
        // The link to the cloud video: the same text is the file name in the url of the reply.
        upload.mainFile.sessionMd5 = md5;
        store()->addUploadTask(upload);
    } else if (kind == "download" || kind == "unfinished") {
        LocalStorage::DownloadTaskItem download;
        download.localFile = copy;
        download.fileMd5 = md5;
        // State 2 is a finished download and 0 one that is not; nothing else differs between the
        // two rows.
        download.taskState = kind == "download" ? 2 : 0;
        store()->addDownloadTask(download);
    } else if (kind == "attached") {
        store()->recordAttachVideo(kTask + 1, copy);
    }
    // The remembered file has a task id to itself. With a shared id it would also turn up in rows
    // that expect no copy.
    const qint64 task = kind == "attached" ? kTask + 1 : kTask + 2;
    m_service.setReply("/pc/queryVideoUrl",
                       videoReply("http://cdn/videos/" + md5 + ".mp4?sig=1", "Ep 1.final.mkv", size));
    VideoDownloadOptionDialog dialog(task);
    // Until the reply arrives, download is the chosen side and the notice about an absent video
    // stays hidden.
    QVERIFY(dialog.findChild<QRadioButton*>("downloadRadio")->isChecked());
    QVERIFY(dialog.findChild<QLabel*>("noVideoLabel")->isHidden());
    waitForQuery();
    QTRY_COMPARE_WITH_TIMEOUT(dialog.findChild<QLabel*>("cloudVideoNameLabel")->text(),
                              QStringLiteral("Ep 1.final.mkv"), kWaitMs);
    // The base name comes from the video's name and the suffix from the url, without its query
    // part: "Ep 1.final.mkv" and ".mp4" make "Ep 1.final.mp4".
    QCOMPARE(dialog.findChild<QLineEdit*>("downloadVideoEdit")->text(),
             QDir::toNativeSeparators(m_userData + "/Ep 1.final.mp4"));
    QCOMPARE(dialog.findChild<QLabel*>("cloudVideoSizeLabel")->text(),
             size ? Common::formatFileSize(size) : QString());
    // Month and day have no leading zeros here, unlike the "2026-02-03" of the cloud file dialog.
    QCOMPARE(dialog.findChild<QLabel*>("cloudVideoTimeLabel")->text(), QStringLiteral("2026-2-3 04:05:06"));
    QCOMPARE(!dialog.findChild<QLabel*>("noVideoLabel")->isHidden(), size == 0);
    QCOMPARE(dialog.findChild<QRadioButton*>("downloadRadio")->isEnabled(), size != 0);
    QCOMPARE(dialog.findChild<QRadioButton*>("selectedVideoRadio")->isChecked(), localChosen);
    const bool copyShown = kind == "upload" || kind == "download" || kind == "attached";
    QCOMPARE(dialog.findChild<QComboBox*>("selectedVideoCombo")->currentText(), copyShown ? copy : QString());
    QCOMPARE(dialog.findChild<QComboBox*>("selectedVideoCombo")->isEnabled(), localChosen);
}

void TestTaskVideoDialogs::pickedFileIsRememberedForTheTask_data()
{
    QTest::addColumn<bool>("exists");
    QTest::newRow("an existing file") << true;
    QTest::newRow("a typed path to nothing") << false;
}

void TestTaskVideoDialogs::pickedFileIsRememberedForTheTask()
{
    QFETCH(bool, exists);
    // The rows get kTask + 20 and kTask + 21, so a file remembered in the first cannot be found in
    // the second.
    const qint64 task = kTask + 20 + int(exists);
    const QString picked = m_dir.filePath(exists ? "picked.mkv" : "missing.mkv");
    if (exists)
        QVERIFY(touch(picked));
    // No record in the store has the MD5 text "unknown", so a file offered later can only come
    // from the task's own record.
    m_service.setReply("/pc/queryVideoUrl", videoReply("http://cdn/unknown.mp4", "cloud.mp4", 99));
    {
        VideoDownloadOptionDialog dialog(task);
        waitForQuery();
        QTRY_VERIFY_WITH_TIMEOUT(!dialog.findChild<QLabel*>("cloudVideoNameLabel")->text().isEmpty(), kWaitMs);
        dialog.findChild<QRadioButton*>("selectedVideoRadio")->setChecked(true);
        // Typed into the combo and not chosen from its list, so the path need not exist. OK
        // accepts it either way.
        dialog.findChild<QComboBox*>("selectedVideoCombo")->setEditText(picked);
        dialog.findChild<QPushButton*>("okButton")->click();
        QCOMPARE(dialog.result(), int(QDialog::Accepted));
        QCOMPARE(dialog.choice(), int(VideoDownloadOptionDialog::UseLocalFile));
        QCOMPARE(dialog.targetFile(), picked);
        QCOMPARE(dialog.videoUrl(), QStringLiteral("http://cdn/unknown.mp4"));
    }
    LocalStorage::AttachVideoHistoryItem record;
    // Only a file that exists is remembered; the typed path to nothing is returned to the caller
    // but leaves no record.
    QCOMPARE(store()->findAttachVideoHistoryByTaskId(task, record), exists);
    // The first dialog's query is already counted, and waitForQuery() would never see exactly one
    // again.
    m_service.clearRequests();
    VideoDownloadOptionDialog again(task);
    waitForQuery();
    QTRY_VERIFY_WITH_TIMEOUT(!again.findChild<QLabel*>("cloudVideoNameLabel")->text().isEmpty(), kWaitMs);
    QCOMPARE(again.findChild<QComboBox*>("selectedVideoCombo")->currentText(), exists ? picked : QString());
    // The path to nothing must be absent from the list too, not merely unselected.
    QCOMPARE(again.findChild<QComboBox*>("selectedVideoCombo")->findText(picked) >= 0, exists);
}

void TestTaskVideoDialogs::lateRepliesChangeNothing()
{
    // A size of 0 would switch an open dialog to the local side, so a reply still handled after
    // closing would have something to change.
    QJsonObject slow = videoReply("http://cdn/late.mp4", "late.mp4", 0);
    slow.insert("hang_ms", 300);
    m_service.setReply("/pc/queryVideoUrl", slow);
    const int downloads = store()->downloadTasks().size();
    {
        VideoDownloadOptionDialog options(kTask + 40);
        TaskCloudFileDialog files(kTask + 40);
        // OK comes before the reply, so the choice is still the initial Download and the url is
        // empty. Both dialogs are destroyed at the end of this block.
        options.findChild<QPushButton*>("okButton")->click();
        QCOMPARE(options.choice(), int(VideoDownloadOptionDialog::Download));
        QVERIFY(options.videoUrl().isEmpty());
    }
    // One query from each dialog; both reach the service although the dialogs are gone.
    QTRY_COMPARE_WITH_TIMEOUT(m_service.requestsTo("/pc/queryVideoUrl").size(), 2, kWaitMs);
    // Longer than the 300 ms given in the reply, so the late answers have had time to come in
    // before the store is checked.
    QTest::qWait(600);
    QCOMPARE(store()->downloadTasks().size(), downloads);
    LocalStorage::AttachVideoHistoryItem record;
    QVERIFY(!store()->findAttachVideoHistoryByTaskId(kTask + 40, record));
}

void TestTaskVideoDialogs::uploadQuestionSubtitleSwitch_data()
{
    QTest::addColumn<QString>("subtitle");
    QTest::addColumn<bool>("enabled");
    QTest::addColumn<bool>("checked");
    QTest::newRow("no subtitle") << "" << false << false;
    // A path that was given enables the switch, but only an existing file gets it checked.
    QTest::newRow("missing file") << "missing.srt" << true << false;
    QTest::newRow("a subtitle") << "present.srt" << true << true;
}

void TestTaskVideoDialogs::uploadQuestionSubtitleSwitch()
{
    QFETCH(QString, subtitle);
    QFETCH(bool, enabled);
    QFETCH(bool, checked);
    QVERIFY(touch(m_dir.filePath("present.srt")));
    // An empty name must stay empty: filePath("") would return the folder's own path, and the "no
    // subtitle" row would then test something else.
    UploadCloudDialog dialog(subtitle.isEmpty() ? QString() : m_dir.filePath(subtitle), QString());
    auto* box = dialog.findChild<QCheckBox*>("uploadSubCheck");
    QCOMPARE(box->isEnabled(), enabled);
    QCOMPARE(box->isChecked(), checked);
    QCOMPARE(dialog.isUploadSubtitleChecked(), checked);
    // The size is already set by the constructor, as the dialog is never shown here.
    QCOMPARE(dialog.size(), QSize(350, 200));
    dialog.findChild<QPushButton*>("okButton")->click();
    QCOMPARE(dialog.result(), int(QDialog::Accepted));
}

QTEST_MAIN(TestTaskVideoDialogs)
#include "tst_taskvideodialogs.moc"
