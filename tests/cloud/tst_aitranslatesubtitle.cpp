// The AI subtitle page against the stand-in service and its upload host: file intake, the
// preparation and upload of the file with its retries, the charge, the task and the hand-over.

#include "../support/lavfimedia.h"
#include "../support/standinsession.h"

#include "Frames/cloud/accountinfowidget.h"
#include "Frames/cloud/aitranslatesubtitle.h"
#include "Frames/cloud/prepareaitransdialog.h"
#include "core/mainwindowtab.h"
#include "media/videoprocesstool.h"
#include "widgets/common_boxes.h"

#include <QApplication>
#include <QDropEvent>
#include <QLabel>
#include <QMimeData>
#include <QProgressBar>
#include <QPushButton>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QtTest>

namespace {

using GS = GlobalSettings;

// What the page reaches by name: the main window's account refresh and the worker's query.
class StandInWindow : public QObject {
    Q_OBJECT
public:
    // Filled by the window's own refreshAccountInfo signal, which initTestCase() connects to
    // onRefresh().
    QList<int> refreshed;
    int queries = 0;
signals:
    void loginSuccessNotify(const QString& userInfo, const QString& facePath, bool showGptButton);
    void logoutNotify();
    void refreshAccountInfo(int accountInfoType);
    // The tests emit this themselves to play the worker's answer: 0 for a free order, 3 or -1 in
    // other tests.
    void finishedAiQueryResult(int time);
public slots:
    void onLogin() {}
    void onLogout() {}
    void openGuideLink(GuideSubLinkType) {}
    void onRefresh(int type) { refreshed << type; }
    // Only counts the call and sends no answer, which leaves each test free to look at the page
    // while the answer is still due.
    void doAiQueryResult(const QString&, const QString&, const QString&) { ++queries; }
};

// The language reply with a single entry. Its key, en-US, becomes the panel's accent key and later
// the lcode of the charge.
const QJsonObject oneAccent{{"data", QJsonArray{QJsonObject{{"key", "en-US"}, {"value", "US"}}}}};

} // namespace

// Drives the page through its whole course: a dropped file is probed, prepared, checked against
// the service, uploaded if the service lacks it, and then the worker is queried. Its answer frees
// the generate button, which charges the account, creates the task and hands the record over by
// signal. Message boxes go to a handler that notes their text, so no test waits for a user. init()
// logs in and builds a fresh page each time, while the made videos are kept for the whole run.
class TestAITranslateSubtitle : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void costOfDurations_data();
    void costOfDurations();
    void drops_data();
    void drops();
    void secondFileAndLoggedOut();
    void refusesWhatIsNeitherAudioNorVideo_data();
    void refusesWhatIsNeitherAudioNorVideo();
    void preparesAndUploadsAVideo();
    void heldFileOrdersAFreeTask();
    void consumeFailures_data();
    void consumeFailures();
    void failedTaskReleasesTheConsumption();
    void uploadRetriesThenTells();
    void submissionBoxClosesItself();
    void closingDuringPreparation();
    void loginFillsTheEmptyPanel();
    void stepTextsWrapWhole_data();
    void stepTextsWrapWhole();

private:
    QString makeVideo(const QString& name, int seconds);
    void holdFlashChecks(bool held);
    void drop(const QList<QUrl>& urls);
    QLabel* label(const char* name) { return m_page->findChild<QLabel*>(name); }
    QPushButton* button(const char* name) { return m_page->findChild<QPushButton*>(name); }
    // This one label carries the text of each stage, from the MD5 calculation to "Upload
    // completed", not just the final one.
    QString status() { return label("uploadcompletedLbl")->text(); }
    // Drops a held video and waits for "Upload completed".
    bool readyHeldVideo();
    // The tests read the outcome straight after this call, so the click has to return only when
    // the charge, the task and the box are done with.
    void generate() { QTest::mouseClick(button("generatorSubtitleBtn"), Qt::LeftButton); }

    FakeService m_service;
    // Shared by all tests, which lets makeVideo() reuse a file made earlier.
    QTemporaryDir m_media;
    QTemporaryDir m_userData;
    StandInWindow m_window;
    // The texts of the boxes in the order they were asked for. init() empties it.
    QStringList m_boxes;
    AITranslateSubtitle* m_page = nullptr;
};

void TestAITranslateSubtitle::initTestCase()
{
    // A skip in initTestCase() skips every test of the class, since nearly all of them need real
    // media.
    if (!mediaToolsPresent({"ffmpeg", "ffprobe"}))
        QSKIP("ffmpeg and ffprobe are needed to make the media");
    Common::setMessageBoxHandler([this](const Common::MessageBoxRequest& request) {
        m_boxes << request.text;
        return 0;
    });
    QVERIFY(m_service.start());
    useStandInApi(m_service);
    // Taken from the service itself, so that the page signs its uploads with the key the service
    // knows.
    GS::instance()->setValue(GS::UploadSignatureKey, FakeService::uploadSignatureKey());
    GS::instance()->setValue(GS::UserDataPath, m_userData.path());
    GS::instance()->setValue(GS::UploadDiscoveryUrl1, m_service.uploadUrl() + "/server");
    for (GS::SettingKey key : {GS::UploadDiscoveryUrl2, GS::UploadDiscoveryUrl3, GS::UploadDiscoveryUrl4})
        GS::instance()->setValue(key, QString());
    // The page triggers the signal by name, and this connection turns it into an entry in
    // refreshed.
    connect(&m_window, &StandInWindow::refreshAccountInfo, &m_window, &StandInWindow::onRefresh);
    AccountInfoWidget::setMainWindow(&m_window);
    // Like the main window, the worker is set before init() builds the first page.
    PrepareAITransDialog::setResultQueryWorker(&m_window);
}

void TestAITranslateSubtitle::init()
{
    m_service.clearRequests();
    m_service.clearReplies();
    // Must follow clearReplies(), which would drop it, and come before the page is built, because
    // the page asks for its languages during construction.
    m_service.setReply("/pc/queryLanguageCode", oneAccent);
    holdFlashChecks(false);
    m_boxes.clear();
    m_window.refreshed.clear();
    m_window.queries = 0;
    // Needed before any file is offered: a logged-out page answers with "Please login!" and takes
    // nothing.
    GS::instance()->setLoggedIn();
    m_page = new AITranslateSubtitle;
    // Keeps failing tests short. The 2000 ms must stay below the 8000 ms hang that
    // consumeFailures_data() uses for "no answer".
    m_page->setServerWaitLimit(2000);
    // The delay between upload attempts. uploadRetriesThenTells() waits 100 ms, five of these
    // delays, to rule out a further attempt.
    m_page->setRetryDelay(20);
    m_page->resize(1500, 800);
    // Makes this page the current one; loginFillsTheEmptyPanel() shows that a page not shown
    // ignores a login.
    m_page->onMainWindowPostPageChanged(ZORVU::AiTranslateTab);
}

void TestAITranslateSubtitle::cleanup()
{
    // The page goes first, so the logout below happens with no page left to react to it.
    delete m_page;
    m_page = nullptr;
    // A test may have logged out already, as loginFillsTheEmptyPanel() does at its end.
    if (GS::instance()->hasLogin())
        GS::instance()->setLoggedOut();
}

// Makes a small test clip with picture and sound, or returns an empty string if that fails. An
// existing file is returned by name alone, so a name must always be used with the same length.
QString TestAITranslateSubtitle::makeVideo(const QString& name, int seconds)
{
    const QString path = m_media.filePath(name);
    if (QFile::exists(path))
        return path;
    const QString length = QString::number(seconds);
    // At 96 x 54 and 5 frames a second even 70 seconds are quick to make and to compress. Both
    // sources get the same duration, so the sound lasts as long as the picture.
    if (!makeLavfiMedia(path, {"-f", "lavfi", "-i", "testsrc2=size=96x54:rate=5:duration=" + length,
                               "-f", "lavfi", "-i", "sine=duration=" + length, "-c:v", "mpeg4",
                               "-shortest"}))
        return QString();
    return path;
}

// Sets the answer to the question whether the upload host already has the file. With apass 1 the
// page skips the upload, with 0 it has to send the data. Both check paths get the same answer, so
// it does not matter which one the page asks.
void TestAITranslateSubtitle::holdFlashChecks(bool held)
{
    const QJsonObject answer{{"json", QJsonObject{{"code", 1}, {"apass", held ? 1 : 0}}}};
    m_service.setReply("/pc/apass_check", answer, "upload");
    m_service.setReply("/pan/apass_check", answer, "upload");
}

void TestAITranslateSubtitle::drop(const QList<QUrl>& urls)
{
    QMimeData data;
    data.setUrls(urls);
    // The enter event goes first, as in a real drag. sendEvent() returns only after the page has
    // handled the event, so the mime data on the stack lives long enough.
    QDragEnterEvent enter(QPoint(10, 10), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(m_page, &enter);
    QDropEvent event(QPointF(10, 10), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(m_page, &event);
}

// Returns false if the clip cannot be made or the status does not arrive within 20 seconds. The
// clip lasts 70 seconds, which costs 2 minutes.
bool TestAITranslateSubtitle::readyHeldVideo()
{
    const QString video = makeVideo(QStringLiteral("held.mp4"), 70);
    if (video.isEmpty())
        return false;
    // Has to be set before the drop, because init() has set the checks to "not held".
    holdFlashChecks(true);
    drop({QUrl::fromLocalFile(video)});
    return QTest::qWaitFor([this] { return status() == QLatin1String("Upload completed"); }, 20000);
}

void TestAITranslateSubtitle::costOfDurations_data()
{
    QTest::addColumn<int>("milliseconds");
    QTest::addColumn<int>("seconds");
    QTest::addColumn<int>("minutes");
    QTest::newRow("under a second") << 999 << 0 << 0;
    // Seconds are cut off, minutes are rounded up: 59400 ms gives 59 s, and 59 s costs 1 minute.
    QTest::newRow("59.4 s") << 59400 << 59 << 1;
    // The cut comes before the rounding, so 60900 ms counts as 60 s and costs 1 minute, while 61
    // full seconds cost 2.
    QTest::newRow("60.9 s") << 60900 << 60 << 1;
    QTest::newRow("61 s") << 61000 << 61 << 2;
    QTest::newRow("70 s") << 70000 << 70 << 2;
    QTest::newRow("5 h") << 18000000 << 18000 << 300;
    // A duration of -1 counts as 0 seconds and costs nothing.
    QTest::newRow("unreadable") << -1 << 0 << 0;
}

void TestAITranslateSubtitle::costOfDurations()
{
    QFETCH(int, milliseconds);
    QFETCH(int, seconds);
    QFETCH(int, minutes);
    QCOMPARE(AITranslateSubtitle::durationSeconds(milliseconds), seconds);
    // Takes the expected seconds and not the computed ones, so each of the two functions is
    // checked on its own.
    QCOMPARE(AITranslateSubtitle::costMinutes(seconds), minutes);
}

void TestAITranslateSubtitle::drops_data()
{
    QTest::addColumn<QStringList>("names");
    QTest::addColumn<QStringList>("boxes");
    QTest::addColumn<bool>("taken");

    // Built from the page's own suffix list, so a new suffix needs no change here.
    const QString format = QStringLiteral("The file format is not supported\nFormat support: ")
        + AITranslateSubtitle::acceptedSuffixes().join(' ');
    // A drop without files is ignored without a box.
    QTest::newRow("nothing") << QStringList() << QStringList() << false;
    QTest::newRow("two files") << QStringList{"a.mp4", "b.mp4"}
                               << QStringList{"Only one audio or video file can be uploaded"} << false;
    // The suffix is compared with its case, so MP4 is refused although mp4 is accepted.
    QTest::newRow("upper-case suffix") << QStringList{"clip.MP4"} << QStringList{format} << false;
    QTest::newRow("a folder") << QStringList{"folder"} << QStringList{format} << false;
    // The only row that gets past the intake: the name fits, so the page takes the file and
    // reaches task state 1 before it reports that the file is missing.
    QTest::newRow("vanished file") << QStringList{"gone.mp4"}
                                   << QStringList{"The video file does not exist"} << true;
}

void TestAITranslateSubtitle::drops()
{
    QFETCH(QStringList, names);
    QFETCH(QStringList, boxes);
    QFETCH(bool, taken);
    // The folder row needs a real directory; the files of the other rows are deliberately never
    // made.
    QDir(m_media.path()).mkpath(QStringLiteral("folder"));
    QList<QUrl> urls;
    for (const QString& name : names)
        urls << QUrl::fromLocalFile(m_media.filePath(name));
    drop(urls);
    // The box for a vanished file may come after the drop has returned, so the list is polled.
    QTRY_COMPARE(m_boxes, boxes);
    QCOMPARE(m_page->findChild<QWidget*>("gb")->isVisibleTo(m_page), taken);
    QCOMPARE(m_page->uploadRecord().taskState, taken ? 1 : 0);
}

void TestAITranslateSubtitle::secondFileAndLoggedOut()
{
    QSignalSpy login(m_page, &AITranslateSubtitle::tryLogin);
    GS::instance()->setLoggedOut();
    // x.mp4 does not exist, yet no box says so: the login check, and further down the check for a
    // second file, come before the file is looked at.
    m_page->intakeFile(m_media.filePath(QStringLiteral("x.mp4")));
    QCOMPARE(m_boxes, QStringList{"Please login!"});
    QCOMPARE(login.count(), 1);
    QVERIFY(!m_page->findChild<QWidget*>("gb")->isVisibleTo(m_page));

    GS::instance()->setLoggedIn();
    QVERIFY(readyHeldVideo());
    // Removes the login box noted above, so the next compare sees only the new one.
    m_boxes.clear();
    m_page->intakeFile(m_media.filePath(QStringLiteral("x.mp4")));
    QCOMPARE(m_boxes, QStringList{"Only one audio or video file can be uploaded"});
}

void TestAITranslateSubtitle::refusesWhatIsNeitherAudioNorVideo_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QByteArray>("bytes");
    // Both names end in an accepted suffix, so the refusal has to come from the content.
    QTest::newRow("empty video") << "empty.mp4" << QByteArray();
    QTest::newRow("random bytes") << "noise.mp4" << QByteArray("\x42\x00\xfe random \x07").repeated(500);
}

void TestAITranslateSubtitle::refusesWhatIsNeitherAudioNorVideo()
{
    QFETCH(QString, name);
    QFETCH(QByteArray, bytes);
    QFile file(m_media.filePath(name));
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(bytes);
    file.close();
    drop({QUrl::fromLocalFile(file.fileName())});
    QTRY_COMPARE(m_boxes, QStringList{"The file is neither audio nor video and cannot be uploaded"});
    QVERIFY(!m_page->findChild<QWidget*>("gb")->isVisibleTo(m_page));
    QVERIFY(!button("generatorSubtitleBtn")->isEnabled());
    // The refusal comes before the upload host is asked anything about the file.
    QCOMPARE(m_service.requestsTo("/pc/apass_check", "upload").size(), 0);
    // The box is free again for a file that can be used.
    QVERIFY(readyHeldVideo());
}

// Follows a file the host does not have through every stage, up to the push request and the query
// to the worker.
void TestAITranslateSubtitle::preparesAndUploadsAVideo()
{
    const QString video = makeVideo(QStringLiteral("seventy.mp4"), 70);
    QVERIFY(!video.isEmpty());
    auto* tool = m_page->findChild<VideoProcessTool*>();
    QStringList stages;
    // Notes the status text whenever it differs from the last one noted. On the empty list
    // value(-1) gives an empty string and does not read out of range.
    const auto note = [this, &stages] {
        if (stages.value(stages.size() - 1) != status())
            stages << status();
    };
    // The label is read while the tool's progress signals are delivered, so a stage is noted only
    // if the page has put its text there by then.
    for (auto signal : {&VideoProcessTool::calculateOriginalMediaFileMd5Progress,
                        &VideoProcessTool::extractCompleteAudioProgress,
                        &VideoProcessTool::compressCompleteVideoProgress,
                        &VideoProcessTool::calculateCompressedCompleteVideoMd5Progress})
        connect(tool, signal, this, note);
    drop({QUrl::fromLocalFile(video)});
    // Checked without waiting: 70 seconds round up to 2 minutes, and the page has to know this by
    // the time the drop returns.
    QCOMPARE(m_page->setupPanel()->minutes(), 2);
    // Allows more time than readyHeldVideo(), since here the data really is sent as well.
    QVERIFY(QTest::qWaitFor([this] { return status() == QLatin1String("Upload completed"); }, 60000));
    QVERIFY(stages.contains("Calculating original file MD5"));
    QVERIFY(stages.contains("Extracting audio"));
    QVERIFY(stages.contains("Compressing video"));
    QCOMPARE(label("percentLbl")->text(), QStringLiteral("100%"));
    QCOMPARE(m_page->findChild<QProgressBar*>()->value(), 100);
    QVERIFY(!button("startpauseBtn")->isVisibleTo(m_page));
    const LocalStorage::UploadTaskItem& record = m_page->uploadRecord();
    QVERIFY(record.mainFile.isUploadCompleted);
    // Compared with the file named in the record's mainFile, whose size need not be that of the
    // dropped video.
    QCOMPARE(record.mainFile.finishedSize, QFileInfo(record.mainFile.file).size());
    QVERIFY(!m_service.requestsTo("/pc/upload", "upload").isEmpty());
    // The push is polled for, because it may arrive after the status text has changed.
    QTRY_VERIFY(!m_service.requestsTo("/pcpush/pushVideoProcess").isEmpty());
    QCOMPARE(FakeService::field(m_service.requestsTo("/pcpush/pushVideoProcess").last(), "form",
                                "fileMd5"),
             record.taskAttachedMd5);
    QCOMPARE(m_window.queries, 1);
}

// Covers the good case from the worker's answer to the hand-over, with a file the host already
// has.
void TestAITranslateSubtitle::heldFileOrdersAFreeTask()
{
    m_service.setReply("/pc/aiListenConsume", {{"data", "SN-70"}});
    m_service.setReply("/pc/synctask/createAiTask", {{"data", 7070}});
    QSignalSpy handed(m_page, &AITranslateSubtitle::addNewUploadTask);
    QSignalSpy web(m_page, &AITranslateSubtitle::viewWeb);
    QVERIFY(readyHeldVideo());
    QVERIFY(m_service.requestsTo("/pc/upload", "upload").isEmpty());
    QCOMPARE(m_window.queries, 1);
    // The button stays locked until the worker has answered, even though the file is ready.
    QVERIFY(!button("generatorSubtitleBtn")->isEnabled());
    // With the answer 0 the page shows the free tip and a cost of 0 minutes instead of the 2
    // minutes of a 70-second file.
    emit m_window.finishedAiQueryResult(0);
    QVERIFY(button("generatorSubtitleBtn")->isEnabled());
    QVERIFY(label("freeTipLbl")->isVisibleTo(m_page));
    QCOMPARE(label("castAIValueLabel")->text(), QStringLiteral("0 minute"));

    generate();
    const QJsonArray consumed = m_service.requestsTo("/pc/aiListenConsume");
    QCOMPARE(consumed.size(), 1);
    // The charge is sent in seconds, so 70 and not the 2 minutes shown to the user. It is also
    // sent for a free order.
    QCOMPARE(FakeService::field(consumed.first(), "form", "quantity"), QStringLiteral("70"));
    QCOMPARE(FakeService::field(consumed.first(), "form", "lcode"), QStringLiteral("en-US"));
    QCOMPARE(FakeService::field(consumed.first(), "form", "md5"), m_page->uploadRecord().taskAttachedMd5);
    QCOMPARE(FakeService::field(consumed.first(), "form", "destLang"), QString());
    const QJsonObject body =
        m_service.requestsTo("/pc/synctask/createAiTask").first().toObject().value("json").toObject();
    // The serial number returned by the charge ties the task to it.
    QCOMPARE(body.value("serialNo").toString(), QStringLiteral("SN-70"));
    QCOMPARE(body.value("taskName").toString(), QStringLiteral("held"));
    QCOMPARE(body.value("isTrans").toInt(), 0);

    QCOMPARE(handed.count(), 1);
    const auto task = handed.first().first().value<LocalStorage::UploadTaskItem>();
    QCOMPARE(task.taskId, qint64(7070));
    QCOMPARE(task.taskName, QStringLiteral("held"));
    QCOMPARE(task.originalFile, m_media.filePath(QStringLiteral("held.mp4")));
    QCOMPARE(task.serialNo, QStringLiteral("SN-70"));
    QCOMPARE(task.accentKey, QStringLiteral("en-US"));
    QVERIFY(!task.isOnlyAudio && !task.isTrial && !task.needAiTranslate);
    // The record handed over starts at state 0 with id -1, whatever the page's own upload record
    // holds.
    QCOMPARE(task.taskState, 0);
    QCOMPARE(task.id, -1);
    // Asks for one refresh, of type 1, so an account panel of that type shows the new quota.
    QCOMPARE(m_window.refreshed, QList<int>{1});
    QCOMPARE(m_boxes.size(), 1);
    QVERIFY(m_boxes.first().startsWith("The submission was successful\nIntelligent listening"));
    QCOMPARE(web.count(), 1);
    QCOMPARE(web.first().first().value<GuideSubLinkType>(), GuideRecharge);
    // Gives a second viewWeb time to show up, as the box closing and its timeout must not both
    // send one.
    QTest::qWait(50);
    QCOMPARE(web.count(), 1);
    // A charge is released only when its task fails, not here.
    QVERIFY(m_service.requestsTo("/pc/closeConsume").isEmpty());
}

void TestAITranslateSubtitle::consumeFailures_data()
{
    QTest::addColumn<QJsonObject>("reply");
    QTest::addColumn<QStringList>("boxes");
    // -1 means that no recharge signal is expected; any other value is the quota the signal must
    // carry.
    QTest::addColumn<int>("quota");

    const QStringList network{"Network abnormal, please try again later"};
    // Code -5 leads to the recharge signal and not to a box. Its data is read as a number, so "12"
    // gives 12 and the "abc" of the next row gives 0.
    QTest::newRow("-5 with 12") << QJsonObject{{"code", -5}, {"data", "12"}} << QStringList() << 12;
    QTest::newRow("-5 with abc") << QJsonObject{{"code", -5}, {"data", "abc"}} << QStringList() << 0;
    // Code -4 has a fixed text of its own and ignores the "off" in the reply, while 402 below
    // shows the reply's text as it is.
    QTest::newRow("-4") << QJsonObject{{"code", -4}, {"data", "off"}}
                        << QStringList{"Your account has been disabled and cannot be used"} << -1;
    QTest::newRow("402") << QJsonObject{{"code", 402}, {"data", "Not now"}} << QStringList{"Not now"}
                         << -1;
    QTest::newRow("500 without text") << QJsonObject{{"code", 500}, {"data", ""}} << network << -1;
    // The service holds the reply for 8000 ms, the page gives up after the 2000 ms set in init()
    // and reports a network problem.
    QTest::newRow("no answer") << QJsonObject{{"hang_ms", 8000}} << network << -1;
}

void TestAITranslateSubtitle::consumeFailures()
{
    QFETCH(QJsonObject, reply);
    QFETCH(QStringList, boxes);
    QFETCH(int, quota);
    m_service.setReply("/pc/aiListenConsume", reply);
    QSignalSpy recharge(m_page, &AITranslateSubtitle::rechargeMessageBox);
    QSignalSpy handed(m_page, &AITranslateSubtitle::addNewUploadTask);
    QVERIFY(readyHeldVideo());
    // An answer of -1 must still allow the order, or the charge that each row is about would never
    // be sent.
    emit m_window.finishedAiQueryResult(-1);
    generate();
    QCOMPARE(m_boxes, boxes);
    QCOMPARE(recharge.count(), quota == -1 ? 0 : 1);
    if (quota != -1) {
        const QList<QVariant> arguments = recharge.first();
        QCOMPARE(arguments.at(0).value<QWidget*>(), static_cast<QWidget*>(nullptr));
        QCOMPARE(arguments.at(1).toInt(), 1);
        // The 2 equals what costMinutes() gives for the 70-second clip.
        QCOMPARE(arguments.at(2).toInt(), 2);
        QCOMPARE(arguments.at(3).toInt(), quota);
    }
    // A refused charge ends the order: no task is created and nothing is handed over, but the file
    // stays on the page as uploaded.
    QVERIFY(m_service.requestsTo("/pc/synctask/createAiTask").isEmpty());
    QCOMPARE(handed.count(), 0);
    QCOMPARE(m_page->uploadRecord().mainFile.isUploadCompleted, false);
    QCOMPARE(status(), QStringLiteral("Upload completed"));
}

// The charge succeeds and the task fails, so the page has to give the charge back under the serial
// number it got, here SN-5.
void TestAITranslateSubtitle::failedTaskReleasesTheConsumption()
{
    m_service.setReply("/pc/aiListenConsume", {{"data", "SN-5"}});
    m_service.setReply("/pc/synctask/createAiTask", {{"code", 500}, {"desc", "No task"}});
    QSignalSpy handed(m_page, &AITranslateSubtitle::addNewUploadTask);
    QVERIFY(readyHeldVideo());
    emit m_window.finishedAiQueryResult(3);
    generate();
    QCOMPARE(m_boxes, QStringList{"No task"});
    QCOMPARE(handed.count(), 0);
    // The release may reach the service after generate() has returned, hence the polling.
    QTRY_COMPARE(m_service.requestsTo("/pc/closeConsume").size(), 1);
    QCOMPARE(FakeService::field(m_service.requestsTo("/pc/closeConsume").first(), "form", "serialNo"),
             QStringLiteral("SN-5"));
}

void TestAITranslateSubtitle::uploadRetriesThenTells()
{
    const QString video = makeVideo(QStringLiteral("retried.mp4"), 3);
    QVERIFY(!video.isEmpty());
    // The failure applies to the upload at offset 0 and is used up after six requests. The
    // seventh, sent after the user resumes, gets the normal reply.
    m_service.setReply("/pc/upload@0", {{"http_status", 500}, {"raw_body", "x"}, {"times", 6}},
                       "upload");
    drop({QUrl::fromLocalFile(video)});
    QVERIFY(QTest::qWaitFor([this] { return !m_boxes.isEmpty(); }, 60000));
    QCOMPARE(m_boxes, QStringList{"The upload failed, please try again later"});
    // Six requests are sent before the page gives up and tells the user once.
    QCOMPARE(m_service.requestsTo("/pc/upload", "upload").size(), 6);
    QCOMPARE(m_page->uploadRecord().taskState, 6);
    // Long enough for a further attempt to show if the page had not stopped.
    QTest::qWait(100);
    QCOMPARE(m_service.requestsTo("/pc/upload", "upload").size(), 6);

    // The first click leaves the task in state 6, and only the second starts the upload again.
    QTest::mouseClick(button("startpauseBtn"), Qt::LeftButton);
    QCOMPARE(m_page->uploadRecord().taskState, 6);
    QTest::mouseClick(button("startpauseBtn"), Qt::LeftButton);
    QTRY_COMPARE(status(), QStringLiteral("Upload completed"));
    QCOMPARE(m_boxes.size(), 1);
}

void TestAITranslateSubtitle::submissionBoxClosesItself()
{
    m_service.setReply("/pc/aiListenConsume", {{"data", "SN-6"}});
    m_service.setReply("/pc/synctask/createAiTask", {{"data", 66}});
    QVERIFY(readyHeldVideo());
    emit m_window.finishedAiQueryResult(3);
    QSignalSpy web(m_page, &AITranslateSubtitle::viewWeb);
    // Short enough for the test, since generate() does not return before the box has closed.
    m_page->setSubmissionBoxTimeout(100);
    // The real box, closed by nobody but the page.
    Common::setMessageBoxHandler({});
    generate();
    // Puts back the handler from initTestCase(); without it the boxes of later tests would open
    // for real and wait for a click.
    Common::setMessageBoxHandler([this](const Common::MessageBoxRequest& request) {
        m_boxes << request.text;
        return 0;
    });
    // A box that times out leads to viewWeb just as an answered one does in
    // heldFileOrdersAFreeTask().
    QCOMPARE(web.count(), 1);
    QVERIFY(!QApplication::activeModalWidget());
}

void TestAITranslateSubtitle::closingDuringPreparation()
{
    const QString video = makeVideo(QStringLiteral("closed.mp4"), 70);
    QVERIFY(!video.isEmpty());
    auto* tool = m_page->findChild<VideoProcessTool*>();
    QSignalSpy completed(tool, &VideoProcessTool::completed);
    drop({QUrl::fromLocalFile(video)});
    // State 1 shows that the preparation is under way when the close button is clicked.
    QCOMPARE(m_page->uploadRecord().taskState, 1);
    QTest::mouseClick(button("closeBtn"), Qt::LeftButton);
    // The tool still has to report its end, exactly once, after the page has been closed. Waiting
    // for it makes the checks below cover a late result as well.
    QTRY_COMPARE_WITH_TIMEOUT(completed.count(), 1, 30000);
    QCOMPARE(m_page->uploadRecord().taskState, 3);
    QVERIFY(m_boxes.isEmpty());
    QVERIFY(!m_page->findChild<QWidget*>("gb")->isVisibleTo(m_page));
    QVERIFY(!button("generatorSubtitleBtn")->isEnabled());
    // A result that arrives after the close must not start an upload.
    QVERIFY(m_service.requestsTo("/pc/upload", "upload").isEmpty());
}

void TestAITranslateSubtitle::loginFillsTheEmptyPanel()
{
    // The page from init() already has its languages, so it is replaced by one built while the
    // service returns an empty list. cleanup() deletes the new page.
    delete m_page;
    m_service.setReply("/pc/queryLanguageCode", QJsonObject{{"data", QJsonArray()}});
    m_page = new AITranslateSubtitle;
    QCOMPARE(m_page->setupPanel()->accentKey(), QString());
    m_page->onMainWindowPostPageChanged(ZORVU::SubtitleEditTab);
    QVERIFY(!m_page->isPageShown());
    const int before = m_service.requestsTo("/pc/queryLanguageCode").size();
    // Not the current page: nothing is asked.
    emit m_window.loginSuccessNotify(QStringLiteral("Ann"), QString(), false);
    QCOMPARE(m_service.requestsTo("/pc/queryLanguageCode").size(), before);

    // Set before the page is shown, because being shown with an empty panel is what makes it ask
    // again.
    m_service.setReply("/pc/queryLanguageCode", oneAccent);
    m_page->onMainWindowPostPageChanged(ZORVU::AiTranslateTab);
    QCOMPARE(m_page->setupPanel()->accentKey(), QStringLiteral("en-US"));
    // A filled panel is left as it is.
    emit m_window.loginSuccessNotify(QStringLiteral("Ann"), QString(), false);
    m_page->onMainWindowPostPageChanged(ZORVU::AiTranslateTab);
    // The single extra request came from showing the page; the login and the second showing added
    // none.
    QCOMPARE(m_service.requestsTo("/pc/queryLanguageCode").size(), before + 1);

    GS::instance()->setLoggedOut();
    m_service.setReply("/pc/queryLanguageCode", QJsonObject{{"data", QJsonArray()}});
    // Empties the panel again and accounts for the second extra request.
    m_page->setupPanel()->reloadLanguages();
    m_page->onMainWindowPostPageChanged(ZORVU::AiTranslateTab);
    // Showing the page while logged out asks for nothing, even though the panel is empty.
    QCOMPARE(m_service.requestsTo("/pc/queryLanguageCode").size(), before + 2);
}

void TestAITranslateSubtitle::stepTextsWrapWhole_data()
{
    // The test resizes to these widths in place of the 1500 that init() sets.
    QTest::addColumn<int>("width");
    QTest::newRow("wide") << 1800;
    QTest::newRow("laptop") << 1280;
    QTest::newRow("narrow") << 1000;
}

// On a narrow window the step texts wrap, and their row grows to the lines they take.
void TestAITranslateSubtitle::stepTextsWrapWhole()
{
    QFETCH(int, width);
    m_page->resize(width, 800);
    m_page->show();
    // The labels get their final sizes only once the window is shown and laid out.
    QVERIFY(QTest::qWaitForWindowExposed(m_page));
    for (const char* name : {"step1Lbl", "step2Lbl", "step3Lbl"}) {
        const QLabel* step = label(name);
        // heightForWidth() gives the height the wrapped text needs at the width the label really
        // has. A smaller label would cut off lines.
        QVERIFY2(step->height() >= step->heightForWidth(step->width()),
                 qPrintable(QStringLiteral("%1 needs %2 at %3, has %4")
                                .arg(QLatin1String(name))
                                .arg(step->heightForWidth(step->width()))
                                .arg(step->width())
                                .arg(step->height())));
        // Wrapping cannot help below this width, so the row must not squeeze a label under it.
        QVERIFY(step->width() >= step->minimumSizeHint().width());
    }
}

// Supplies main() with a QApplication, which the widgets need. The moc file is included below
// because the Q_OBJECT classes are defined in this source file and not in a header.
QTEST_MAIN(TestAITranslateSubtitle)
#include "tst_aitranslatesubtitle.moc"
