/*
 * Runs the chain that prepares a media file for upload: upload host query, source check, hashing,
 * the service's flash check, then up to two ffmpeg steps and a result record. A test hands the
 * source and its flags to setSource(), runs the tool until it signals completed, and compares the
 * error code, the number of ffmpeg calls and the record. The ffmpeg stub takes output, exit code
 * and delay per call number, so a test can choose the step that fails or hangs. The clips are made
 * once in initTestCase(), while init() resets the service's answers before each test.
 */
#include "media/videoprocesstool.h"

#include "core/common_files.h"
#include "core/common_paths.h"
#include "core/globalsettings.h"
#include "media/mediatool.h"
#include "net/uploader.h"
#include "tests/support/fakeservice.h"
#include "tests/support/lavfimedia.h"
#include "tests/support/stubffmpeg.h"

#include <QCryptographicHash>
#include <QRegularExpression>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QtTest>

using GS = GlobalSettings;

// The upload preparation chain against the stand-in service as upload host and a stand-in ffmpeg
// that writes scripted copies; the sources are real clips, so the file-kind probe is the real one.
class TestVideoProcessTool : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void outcomes_data();
    void outcomes();
    void noUploadHostBeforeSource();
    void missingSource();
    void neitherAudioNorVideo_data();
    void neitherAudioNorVideo();
    void failedSteps_data();
    void failedSteps();
    void missingFFmpeg();
    void stopDuringFFmpegStep();
    void stopDuringMd5();
    void stopWhileServiceAnswers_data();
    void stopWhileServiceAnswers();
    void stopWhenIdleAndSecondStart();
    void completeVideoArguments_data();
    void completeVideoArguments();
    void trialVideoArguments();
    void encryptionKeyNeverLogged();
    void copiesKeptPerTask();

private:
    // An unreadable file gives an empty string and no failure here, so a wrong path shows up only
    // in the later comparison.
    static QString md5Of(const QString& path)
    {
        QFile file(path);
        if (!file.open(QIODevice::ReadOnly))
            return {};
        return QString::fromLatin1(QCryptographicHash::hash(file.readAll(), QCryptographicHash::Md5).toHex());
    }
    // Flattens the item into strings so that QCOMPARE can compare two lists and report the first
    // entry that differs. A field added to the struct is only checked once it is listed here.
    static QStringList describe(const VideoProcessTool::FileItem& item)
    {
        return {item.file, item.sessionMd5, item.originalMd5, item.uploadHost, QString::number(item.uploadChannel)};
    }
    static QStringList describe(const VideoProcessTool::Result& result)
    {
        return QStringList{QString::number(result.taskId), result.originalFile, result.originalFileMd5}
               + describe(result.mainFile) + describe(result.subFile)
               + QStringList{result.attachedMd5, QString::number(result.attachedSize),
                             result.isFlashUpload ? "flash" : "upload", result.encryptionKey};
    }
    // The spy is attached before start(), so a completion sent from within start() counts too. The
    // result is true only if the signal came exactly once by then.
    static bool run(VideoProcessTool& tool)
    {
        QSignalSpy completed(&tool, &VideoProcessTool::completed);
        tool.start();
        return QTest::qWaitFor([&] { return !completed.isEmpty(); }, 30000) && completed.size() == 1;
    }
    QString copyFolder(qint64 taskId) const { return userData.filePath("compressed/" + QString::number(taskId)); }
    // Only the first discovery address changes between tests; the other three are set once in
    // initTestCase(). Without answers it points at a path that replies 404.
    void useDiscovery(bool answers)
    {
        GS::instance()->setValue(GS::UploadDiscoveryUrl1, service.uploadUrl() + (answers ? "/server" : "/none"));
        if (!answers)
            service.setReply("/none", {{"http_status", 404}}, "upload");
    }
    // An apass of 1 makes the service say it already holds the file. Both check paths get the same
    // answer, so a test need not know which one its source goes through.
    void holdFlashChecks(bool held)
    {
        const QJsonObject answer{{"json", QJsonObject{{"code", 1}, {"apass", held ? 1 : 0}}}};
        service.setReply("/pc/apass_check", answer, "upload");
        service.setReply("/pan/apass_check", answer, "upload");
    }

    FakeService service;
    QTemporaryDir media;
    QTemporaryDir userData;
    QString video;
    QString audio;
};

void TestVideoProcessTool::initTestCase()
{
    QVERIFY(media.isValid() && userData.isValid());
    if (!mediaToolsPresent({"ffmpeg", "ffprobe"}))
        QSKIP("ffmpeg and ffprobe are needed to make and probe the sources");
    video = media.filePath("clip.mp4");
    audio = media.filePath("song.flac");
    QVERIFY(makeLavfiMedia(video, {"-f", "lavfi", "-i", "testsrc2=size=160x90:duration=1", "-f", "lavfi", "-i",
                                   "sine=duration=1", "-c:v", "mpeg4", "-shortest"}));
    QVERIFY(makeLavfiMedia(audio, {"-f", "lavfi", "-i", "sine=duration=1"}));
    // The service has to be running before init() builds the discovery address from its
    // uploadUrl().
    QVERIFY(service.start());
    GS::instance()->setValue(GS::UploadSignatureKey, FakeService::uploadSignatureKey());
    // Compressed copies are written below the user data folder, which is temporary here and is
    // where copyFolder() looks for them.
    GS::instance()->setValue(GS::UserDataPath, userData.path());
    for (GS::SettingKey key : {GS::UploadDiscoveryUrl2, GS::UploadDiscoveryUrl3, GS::UploadDiscoveryUrl4})
        GS::instance()->setValue(key, QString());
}

void TestVideoProcessTool::init()
{
    // Has to come before holdFlashChecks(), whose replies it would otherwise wipe out.
    service.clearReplies();
    useDiscovery(true);
    holdFlashChecks(false);
}

void TestVideoProcessTool::outcomes_data()
{
    QTest::addColumn<bool>("videoSource");
    QTest::addColumn<bool>("onlyAudio");
    QTest::addColumn<bool>("trial");
    QTest::addColumn<bool>("refresh");
    QTest::addColumn<bool>("held");
    // The letter selects the branch in outcomes() that builds the expected record.
    QTest::addColumn<QString>("outcome");
    QTest::addColumn<int>("ffmpegCalls");

    // A refresh uploads the source itself. The trial and only-audio flags make no difference then,
    // and ffmpeg is not run.
    QTest::newRow("A refresh of a video") << true << false << true << true << true << "A" << 0;
    QTest::newRow("A refresh of an audio file") << false << true << false << true << false << "A" << 0;
    QTest::newRow("B trial video") << true << false << true << false << false << "B" << 1;
    QTest::newRow("C video on the service") << true << false << false << false << true << "C" << 0;
    QTest::newRow("D only audio of a video") << true << true << false << false << false << "D" << 1;
    QTest::newRow("E complete video") << true << false << false << false << false << "E" << 2;
    QTest::newRow("F trial audio") << false << false << true << false << false << "F" << 1;
    // The service holds the file in this row as in C, yet the audio file is still sent as the main
    // file and the flash flag keeps its default.
    QTest::newRow("G whole audio file") << false << false << false << false << true << "G" << 0;
}

void TestVideoProcessTool::outcomes()
{
    QFETCH(bool, videoSource);
    QFETCH(bool, onlyAudio);
    QFETCH(bool, trial);
    QFETCH(bool, refresh);
    QFETCH(bool, held);
    QFETCH(QString, outcome);
    QFETCH(int, ffmpegCalls);

    holdFlashChecks(held);
    StubFFmpeg ffmpeg;
    // A complete video first extracts the audio, then compresses the picture.
    ffmpeg.setOutput(trial || !videoSource ? "trial copy" : "audio copy", 1);
    ffmpeg.setOutput("video copy", 2);
    const QString source = videoSource ? video : audio;
    const qint64 taskId = 42;
    VideoProcessTool tool;
    // The fifth argument asks for an encrypted copy and is on only in encryptionKeyNeverLogged().
    // The last is the flag that neitherAudioNorVideo() calls teamDisk.
    tool.setSource(source, onlyAudio, trial, taskId, false, refresh);
    QVERIFY(run(tool));
    QCOMPARE(tool.errorCode(), 0);
    QVERIFY(!tool.isRunning());
    QCOMPARE(ffmpeg.callCount(), ffmpegCalls);

    const QString host = service.uploadHost();
    const QString orig = md5Of(source);
    const QString videoCopy = copyFolder(taskId) + "/clip-compressed.mp4";
    const QString audioCopy = copyFolder(taskId) + (videoSource ? "/clip-audio.flac" : "/song-audio.flac");
    // Begins with the source's own values; each branch below changes only what its outcome
    // replaces.
    VideoProcessTool::Result expected;
    expected.taskId = taskId;
    expected.originalFile = source;
    expected.originalFileMd5 = orig;
    expected.attachedMd5 = orig;
    expected.attachedSize = QFileInfo(source).size();
    // The source goes out on channel 7 with its own hash as both session and original hash.
    // Whether it counts as a flash upload depends on the service's answer.
    if (outcome == "A") {
        expected.mainFile = {source, orig, orig, host, 7};
        expected.isFlashUpload = held;
    } else if (outcome == "B") {
        // The trial copy takes the place of the source as original file, but originalFileMd5 stays
        // the hash of the source. The main file carries no original hash.
        expected.originalFile = videoCopy;
        expected.mainFile = {videoCopy, md5Of(videoCopy), "", host, 0};
        expected.attachedMd5 = md5Of(videoCopy);
        expected.attachedSize = QFileInfo(videoCopy).size();
    } else if (outcome == "C") {
        // Both file items stay empty, as the service has the video already and nothing is left to
        // send.
        expected.isFlashUpload = true;
    } else if (outcome == "D") {
        expected.mainFile = {audioCopy, md5Of(audioCopy), orig, host, 1};
        expected.attachedMd5 = md5Of(audioCopy);
        expected.attachedSize = QFileInfo(audioCopy).size();
    } else if (outcome == "E") {
        // Picture and sound go out as two files, on channels 0 and 1, and each names the source's
        // hash as its original. The attached hash remains that of the source, while the attached
        // size is that of the compressed copy.
        expected.mainFile = {videoCopy, md5Of(videoCopy), orig, host, 0};
        expected.subFile = {audioCopy, md5Of(audioCopy), orig, host, 1};
        expected.attachedSize = QFileInfo(videoCopy).size();
    } else if (outcome == "F") {
        // Here originalFileMd5 becomes the hash of the copy too, unlike the trial video in B.
        expected.originalFile = audioCopy;
        expected.originalFileMd5 = md5Of(audioCopy);
        expected.mainFile = {audioCopy, md5Of(audioCopy), "", host, 0};
        expected.attachedMd5 = md5Of(audioCopy);
        expected.attachedSize = QFileInfo(audioCopy).size();
    } else if (outcome == "G") {
        expected.mainFile = {source, orig, "", host, 0};
    }
    QCOMPARE(describe(tool.result()), describe(expected));
    if (outcome == "E") {
        // The extraction call is compared in full. The compression call is only sampled, since
        // completeVideoArguments() checks that list argument by argument.
        QCOMPARE(ffmpeg.arguments(1), VideoProcessTool::audioExtractionArguments(video, audioCopy));
        QCOMPARE(ffmpeg.arguments(2).first(), QString("-i"));
        QVERIFY(!ffmpeg.arguments(2).contains("-encryption_key"));
    }
}

void TestVideoProcessTool::noUploadHostBeforeSource()
{
    // Host and source are both missing. Code 2 rather than the 3 of missingSource() shows that the
    // host is asked for first.
    useDiscovery(false);
    VideoProcessTool tool;
    tool.setSource(media.filePath("missing.mp4"), false, false, 1, false, false);
    QVERIFY(run(tool));
    QCOMPARE(tool.errorCode(), 2);
}

void TestVideoProcessTool::missingSource()
{
    StubFFmpeg ffmpeg;
    VideoProcessTool tool;
    tool.setSource(media.filePath("missing.mp4"), false, false, 1, false, false);
    QVERIFY(run(tool));
    QCOMPARE(tool.errorCode(), 3);
    QCOMPARE(ffmpeg.callCount(), 0);
    // A failed run leaves the earlier record.
    QCOMPARE(tool.result().taskId, -1);
}

void TestVideoProcessTool::neitherAudioNorVideo_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<bool>("teamDisk");
    QTest::addColumn<int>("code");
    const QByteArray junk = QByteArray("\x13\x7f junk \x01\x02 not media at all").repeated(64);
    QTest::newRow("empty video") << "empty.mp4" << QByteArray() << false << int(VideoProcessTool::NotAudioOrVideo);
    QTest::newRow("junk sound") << "junk.wav" << junk << false << int(VideoProcessTool::NotAudioOrVideo);
    // A team-disk upload is hashed and sent as it is, whatever it holds.
    QTest::newRow("junk on the team disk") << "junk.wav" << junk << true << int(VideoProcessTool::Success);
}

void TestVideoProcessTool::neitherAudioNorVideo()
{
    QFETCH(QString, name);
    QFETCH(QByteArray, bytes);
    QFETCH(bool, teamDisk);
    QFETCH(int, code);
    StubFFmpeg ffmpeg;
    // Drops what earlier tests sent, so the check at the end sees only this run's requests.
    service.clearRequests();
    const QString source = media.filePath(name);
    QFile file(source);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(bytes);
    file.close();
    VideoProcessTool tool;
    tool.setSource(source, false, false, 3, false, teamDisk);
    QVERIFY(run(tool));
    QCOMPARE(tool.errorCode(), code);
    QCOMPARE(ffmpeg.callCount(), 0);
    // The kind of file has to be checked before the service is asked, so a rejected source causes
    // no flash check.
    if (!teamDisk)
        QVERIFY(service.requestsTo("/pc/apass_check", "upload").isEmpty());
}

void TestVideoProcessTool::failedSteps_data()
{
    QTest::addColumn<bool>("videoSource");
    QTest::addColumn<bool>("trial");
    // Also the expected number of calls, since the chain ends at the step that fails. For a
    // complete video, call 1 extracts the sound and call 2 compresses the picture.
    QTest::addColumn<int>("failingCall");
    QTest::addColumn<bool>("writesNothing");
    QTest::addColumn<int>("code");

    QTest::newRow("trial audio") << false << true << 1 << false << 4;
    QTest::newRow("trial video") << true << true << 1 << false << 5;
    QTest::newRow("audio extraction") << true << false << 1 << false << 6;
    QTest::newRow("video compression") << true << false << 2 << false << 7;
    // The stub exits normally in these two rows, so the lack of a usable copy alone has to yield
    // the code of the failed step.
    QTest::newRow("trial video without a copy") << true << true << 1 << true << 5;
    QTest::newRow("video compression without a copy") << true << false << 2 << true << 7;
}

void TestVideoProcessTool::failedSteps()
{
    QFETCH(bool, videoSource);
    QFETCH(bool, trial);
    QFETCH(int, failingCall);
    QFETCH(bool, writesNothing);
    QFETCH(int, code);

    StubFFmpeg ffmpeg;
    // Gives the calls some output in general; the settings below then single out the one that
    // fails.
    ffmpeg.setOutput("copy");
    // An empty copy, or none: an earlier row left a copy of the same name behind.
    if (writesNothing)
        ffmpeg.setOutput({}, failingCall);
    else
        ffmpeg.setExitCode(1, failingCall);
    VideoProcessTool tool;
    // The rows share task 7 and therefore one copy folder, which is how a copy from an earlier row
    // can be in the way. A step has to be judged by what it wrote itself.
    tool.setSource(videoSource ? video : audio, false, trial, 7, false, false);
    QVERIFY(run(tool));
    QCOMPARE(tool.errorCode(), code);
    QCOMPARE(ffmpeg.callCount(), failingCall);
}

void TestVideoProcessTool::missingFFmpeg()
{
    const QByteArray path = qgetenv("PATH");
    qputenv("PATH", "/nonexistent");
    VideoProcessTool tool;
    tool.setSource(audio, false, true, 13, false, false);
    const bool ran = run(tool);
    // Put back before the first check: a failing QVERIFY returns at once and would leave the
    // following tests without their tools.
    qputenv("PATH", path);
    QVERIFY(ran);
    QCOMPARE(tool.errorCode(), 4);
}

void TestVideoProcessTool::stopDuringFFmpegStep()
{
    StubFFmpeg ffmpeg;
    ffmpeg.setOutput("copy");
    // Holds the second call, so the stop arrives while the picture is being compressed and the
    // sound is already done.
    ffmpeg.hold(2);
    VideoProcessTool tool;
    tool.setSource(video, false, false, 8, false, false);
    QSignalSpy completed(&tool, &VideoProcessTool::completed);
    tool.start();
    QVERIFY(QTest::qWaitFor([&] { return ffmpeg.callCount() == 2; }, 30000));
    tool.stop();
    // No event loop runs after stop(), so completed has to be sent before it returns.
    QCOMPARE(completed.size(), 1);
    QCOMPARE(tool.errorCode(), 1);
    QVERIFY(!tool.isRunning());
    // The killed process may still report its end; the wait shows that this does not bring a
    // second completed.
    QTest::qWait(200);
    QCOMPARE(completed.size(), 1);
}

void TestVideoProcessTool::stopDuringMd5()
{
    // Large enough to be read in several blocks: a sound file that goes on with zeros.
    const QString big = media.filePath("big.flac");
    // QFile::copy() does not overwrite, so a file left by an earlier run would make it fail.
    QFile::remove(big);
    QVERIFY(QFile::copy(audio, big));
    QFile file(big);
    // Opening with ReadWrite keeps the contents, so the file still begins as real sound and passes
    // the check of its kind before it is hashed.
    QVERIFY(file.open(QIODevice::ReadWrite) && file.resize(256LL * 1024 * 1024));
    file.close();
    StubFFmpeg ffmpeg;
    VideoProcessTool tool;
    tool.setSource(big, false, false, 9, false, false);
    // The first progress signal triggers the stop, which therefore falls within the hashing. Code
    // 8 tells this apart from the code 1 of a stop in another step.
    connect(&tool, &VideoProcessTool::calculateOriginalMediaFileMd5Progress, &tool, &VideoProcessTool::stop);
    QVERIFY(run(tool));
    QCOMPARE(tool.errorCode(), 8);
    QCOMPARE(ffmpeg.callCount(), 0);
    QFile::remove(big);
}

void TestVideoProcessTool::stopWhileServiceAnswers_data()
{
    QTest::addColumn<QString>("path");
    QTest::addColumn<QJsonObject>("answer");
    QTest::newRow("host query") << "/server" << QJsonObject{{"hang_ms", 600}};
    QTest::newRow("flash check")
        << "/pc/apass_check" << QJsonObject{{"hang_ms", 600}, {"json", QJsonObject{{"code", 1}, {"apass", 0}}}};
}

// The service's answers are waited for in a local event loop, where the stop comes.
void TestVideoProcessTool::stopWhileServiceAnswers()
{
    QFETCH(QString, path);
    QFETCH(QJsonObject, answer);
    service.setReply(path, answer, "upload");
    StubFFmpeg ffmpeg;
    ffmpeg.setOutput("copy");
    VideoProcessTool tool;
    tool.setSource(video, false, false, 12, false, false);
    // The service holds its answer back for 600 ms, so a stop after 300 ms arrives during the
    // wait. Code 1 and zero ffmpeg calls show that the chain does not go on once the answer is
    // there.
    QTimer::singleShot(300, &tool, &VideoProcessTool::stop);
    QVERIFY(run(tool));
    QCOMPARE(tool.errorCode(), 1);
    QCOMPARE(ffmpeg.callCount(), 0);
    QCOMPARE(tool.result().taskId, -1);
}

void TestVideoProcessTool::stopWhenIdleAndSecondStart()
{
    VideoProcessTool tool;
    QSignalSpy completed(&tool, &VideoProcessTool::completed);
    // Nothing is running, so no completed may be sent; a listener would take it for the end of a
    // run.
    tool.stop();
    QVERIFY(completed.isEmpty());
    tool.setSource(audio, false, false, 10, false, false);
    tool.start();
    // A second start during a run has to be ignored. The later wait gives a wrongly started second
    // run time to show itself.
    tool.start();
    QVERIFY(QTest::qWaitFor([&] { return !completed.isEmpty(); }, 30000));
    QTest::qWait(200);
    QCOMPARE(completed.size(), 1);
    QCOMPARE(tool.errorCode(), 0);
}

void TestVideoProcessTool::completeVideoArguments_data()
{
    QTest::addColumn<int>("width");
    QTest::addColumn<int>("height");
    QTest::addColumn<int>("bitRate");
    // fitted tells whether the scale and pad filter is expected, lowRate whether the reduced bit
    // rates are. They are decided separately: the portrait clip gets the rates but no filter, the
    // small clip neither.
    QTest::addColumn<bool>("fitted");
    QTest::addColumn<bool>("lowRate");

    QTest::newRow("1920x1080 at 8 Mbit/s") << 1920 << 1080 << 8000000 << true << true;
    QTest::newRow("portrait 1080x1920") << 1080 << 1920 << 8000000 << false << true;
    QTest::newRow("640x360 at 500 kbit/s") << 640 << 360 << 500000 << false << false;
}

void TestVideoProcessTool::completeVideoArguments()
{
    QFETCH(int, width);
    QFETCH(int, height);
    QFETCH(int, bitRate);
    QFETCH(bool, fitted);
    QFETCH(bool, lowRate);

    const QMap<int, QVariant> info{{MediaTool::DisplayWidth, width},
                                   {MediaTool::DisplayHeight, height},
                                   {MediaTool::OverallBitRate, bitRate}};
    const QStringList arguments = VideoProcessTool::completeVideoArguments("in.mp4", "out.mp4", info, {}, {});
    // ffmpeg applies options to the file named after them, so the order counts and the output path
    // has to come last.
    QStringList expected{"-i", "in.mp4", "-vcodec", "libx264", "-preset", "veryfast", "-acodec", "libfdk_aac",
                         "-keyint_min", "5", "-sc_threshold", "0", "-map_metadata", "-1", "-map_chapters", "-1",
                         "-movflags", "faststart", "-max_muxing_queue_size", "9999"};
    // In the filter a is width divided by height. A picture wider than 16:9 is scaled to width
    // 720, others to height 404, and -2 derives the other side as an even number. 1920x1080 is not
    // wider, so it becomes 718x404, and the pad centres it in 720x404 with one column on each
    // side.
    if (fitted)
        expected << "-vf"
                 << "scale='if(gt(a*9,16),720,-2)':'if(gt(a*9,16),-2,404)', pad=720:404:(ow-iw)/2:(oh-ih)/2";
    if (lowRate)
        expected << "-g" << "10" << "-vb" << "600k" << "-ab" << "128k";
    expected << "-ac" << "2" << "-y" << "out.mp4";
    QCOMPARE(arguments, expected);

    const QStringList encrypted = VideoProcessTool::completeVideoArguments("in.mp4", "out.mp4", info, "k", "id");
    // The last eight arguments show that the encryption options stand directly before the output
    // they apply to.
    QCOMPARE(encrypted.mid(encrypted.size() - 8),
             QStringList({"-encryption_scheme", "cenc-aes-ctr", "-encryption_key", "k", "-encryption_kid", "id",
                          "-y", "out.mp4"}));
}

void TestVideoProcessTool::trialVideoArguments()
{
    // The copy is cut to the first 60 seconds. Filter and reduced rates are always included, as
    // this method takes only the two paths and knows neither size nor bit rate.
    QCOMPARE(VideoProcessTool::trialVideoArguments("in.mp4", "out.mp4"),
             QStringList({"-i", "in.mp4", "-t", "60", "-vcodec", "libx264", "-preset", "veryfast", "-acodec",
                          "libfdk_aac", "-keyint_min", "5", "-sc_threshold", "0", "-map_metadata", "-1",
                          "-map_chapters", "-1", "-movflags", "faststart", "-vf",
                          "scale='if(gt(a*9,16),720,-2)':'if(gt(a*9,16),-2,404)', pad=720:404:(ow-iw)/2:(oh-ih)/2",
                          "-g", "10", "-ac", "2", "-vb", "600k", "-ab", "128k", "-y", "out.mp4"}));
}

namespace {
// qInstallMessageHandler() takes a plain function pointer that cannot carry data, so the lines are
// collected in a static list which the test clears before use.
QStringList& loggedLines()
{
    static QStringList lines;
    return lines;
}
void recordMessage(QtMsgType, const QMessageLogContext&, const QString& message)
{
    loggedLines().append(message);
}
} // namespace

void TestVideoProcessTool::encryptionKeyNeverLogged()
{
    StubFFmpeg ffmpeg;
    ffmpeg.setOutput("copy");
    // The key must stay out of the log even with network logging turned on, so the test turns it
    // on and sets it back to 0 after the runs.
    GS::instance()->setValue(GS::NetworkLogOn, "1");
    loggedLines().clear();
    const QtMessageHandler previous = qInstallMessageHandler(recordMessage);
    QStringList keys;
    for (int runNumber = 0; runNumber < 2; ++runNumber) {
        VideoProcessTool tool;
        tool.setSource(video, false, false, 11, true, false);
        const bool ran = run(tool);
        keys << tool.result().encryptionKey;
        // A run makes two ffmpeg calls, sound and then picture. The picture calls are therefore
        // numbers 2 and 4, from 2 * 0 + 2 and 2 * 1 + 2.
        const QStringList arguments = ffmpeg.arguments(2 * runNumber + 2);
        const int keyAt = arguments.indexOf("-encryption_key");
        // A QVERIFY here could return with the message handler still installed, so a failure is
        // noted by clearing the key, which the pattern below then rejects. The key id has to be
        // the hash of the source.
        if (!ran || tool.errorCode() != 0 || keyAt < 0 || arguments.value(keyAt + 1) != keys.last()
            || arguments.value(arguments.indexOf("-encryption_kid") + 1) != md5Of(video))
            keys.last().clear();
    }
    qInstallMessageHandler(previous);
    GS::instance()->setValue(GS::NetworkLogOn, "0");

    // 32 hexadecimal digits make 16 bytes, the key length of AES-128.
    const QRegularExpression keyForm("^[0-9a-f]{32}$");
    for (const QString& key : keys) {
        QVERIFY2(keyForm.match(key).hasMatch(), qPrintable(key));
        for (const QString& line : loggedLines())
            QVERIFY2(!line.contains(key, Qt::CaseInsensitive), qPrintable(line));
    }
    // The same source and task were used twice, so the key has to be made anew for each run and
    // not derived from them.
    QVERIFY(keys.at(0) != keys.at(1));
    // If nothing had been logged, the search for the key would pass without proving anything.
    QVERIFY(!loggedLines().isEmpty());
}

void TestVideoProcessTool::copiesKeptPerTask()
{
    // Two sources of the same name in different folders.
    QTemporaryDir other;
    const QString twin = other.filePath("song.flac");
    QVERIFY(QFile::copy(audio, twin));
    QFile twinFile(twin);
    // The added bytes give the twin a hash of its own, on which its folder name depends below.
    QVERIFY(twinFile.open(QIODevice::Append) && twinFile.write("tail") == 4);
    twinFile.close();

    StubFFmpeg ffmpeg;
    ffmpeg.setOutput("first", 1);
    ffmpeg.setOutput("second", 2);
    VideoProcessTool tool;
    tool.setSource(audio, false, true, 21, false, false);
    QVERIFY(run(tool));
    const QString first = tool.result().mainFile.file;
    // With task id -1 the copy folder is named after the hash of the source instead of the task.
    tool.setSource(twin, false, true, -1, false, false);
    QVERIFY(run(tool));
    const QString second = tool.result().mainFile.file;
    QCOMPARE(first, copyFolder(21) + "/song-audio.flac");
    QCOMPARE(second, userData.filePath("compressed/" + md5Of(twin) + "/song-audio.flac"));
    // The second run wrote a copy of the same name; the first one has to keep its contents.
    QCOMPARE(Common::readFile(first), QByteArray("first"));
    QCOMPARE(Common::readFile(second), QByteArray("second"));
}

QTEST_GUILESS_MAIN(TestVideoProcessTool)
#include "tst_videoprocesstool.moc"
