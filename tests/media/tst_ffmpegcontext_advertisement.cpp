/*
 * Makes short synthetic clips with ffmpeg, encodes jobs over them with the real command line, and
 * measures the results by decoding frames and reading audio peaks. initTestCase fills one shared
 * folder first; each test then takes a base job, adds its advertisement settings, runs it and
 * inspects the output. The head is white, the main part black and the tail grey, so the brightness
 * of a frame tells which part it came from. Times in the checks are seconds on the joined
 * timeline, where a head clip pushes the main part back by its own length.
 */
#include "core/common_paths.h"
#include "media/ffmpegcontext.h"
#include "media/ffmpeglaunch.h"
#include "media/mediatool.h"
#include "tests/support/lavfimedia.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QtTest>

// The advertisement on the direct ffmpeg route: head and tail clips joined around the main part,
// the advertisement subtitles burnt over it and the clips' audio normalised.
class TestFFmpegContextAdvertisement : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void headAndTailJoinTheMainPart();
    void subtitlesBurnOverTheMainPartOnly();
    void clipPeakLandsAtItsLevel();
    void mainRangesStayOnTheMainPart();

private:
    QString clip(const QString& name) const { return folder + '/' + name; }
    FFmpegContext::Params job(const QString& output) const;
    int run(const FFmpegContext::Params& params) const;

    // Owns every clip and output on disk and removes them when the test object is destroyed;
    // folder is a directory below it.
    QTemporaryDir dir;
    QString folder;
};

namespace {

// Each of these punctuation marks means something in ffmpeg's filter syntax. The name is used for
// the folder as well as the subtitle, so every media path in the jobs carries it.
const QString kOddName = "it's, [x]:";

QByteArray grayFrameAt(const QString& video, double seconds)
{
    QProcess ffmpeg;
    // The -ss before -i seeks in the input, so one frame is decoded at that time. Raw gray output
    // holds one byte per pixel: a 320x240 frame gives 76800 bytes.
    ffmpeg.start(Common::toolPath("ffmpeg"), {"-v", "error", "-ss", QString::number(seconds), "-i", video,
                                              "-frames:v", "1", "-f", "rawvideo", "-pix_fmt", "gray", "-"});
    ffmpeg.waitForFinished(60000);
    return ffmpeg.readAllStandardOutput();
}

int meanLuma(const QByteArray& frame)
{
    qint64 sum = 0;
    // The cast is needed because char may be signed; a white pixel of 235 would otherwise lower
    // the sum.
    for (char value : frame)
        sum += quint8(value);
    return frame.isEmpty() ? -1 : int(sum / frame.size());
}

int brightPixels(const QByteArray& frame)
{
    // In the black main part only the white subtitle text gets above 200, so the count tells
    // whether a cue is on screen.
    return int(std::count_if(frame.cbegin(), frame.cend(), [](char value) { return quint8(value) > 200; }));
}

double maxVolumeDb(const QString& media, double from, double length)
{
    QProcess ffmpeg;
    // volumedetect writes its result to the log on stderr, hence the merged channels. No -v error
    // is passed here, as it would hide that line.
    ffmpeg.setProcessChannelMode(QProcess::MergedChannels);
    ffmpeg.start(Common::toolPath("ffmpeg"), {"-ss", QString::number(from), "-t", QString::number(length), "-i",
                                              media, "-af", "volumedetect", "-vn", "-f", "null", "-"});
    ffmpeg.waitForFinished(60000);
    const QRegularExpressionMatch match =
        QRegularExpression("max_volume:\\s*([0-9.-]+) dB").match(QString::fromUtf8(ffmpeg.readAll()));
    // 1000 dB is far from any real peak, so a missing measurement fails the comparison with the
    // expected level.
    return match.hasMatch() ? match.captured(1).toDouble() : 1000;
}

} // namespace

void TestFFmpegContextAdvertisement::initTestCase()
{
    if (!mediaToolsPresent({"ffmpeg", "ffprobe"}))
        QSKIP("ffmpeg and ffprobe are needed");
    QVERIFY(dir.isValid());
    folder = dir.filePath(kOddName + "clips");
    QVERIFY(QDir().mkpath(folder));
    qputenv("ZORVU_DATA_ROOT", QFile::encodeName(dir.filePath("root")));
    // run() uses this folder as the working directory of ffmpeg, so it has to exist before the
    // first job starts.
    QVERIFY(QDir().mkpath(Common::tempPath()));
    auto make = [this](const QString& name, const QString& colour, int seconds, double amplitude) {
        return makeLavfiMedia(clip(name), {"-f", "lavfi", "-i",
                                           QStringLiteral("color=c=%1:s=320x240:r=25:d=%2").arg(colour).arg(seconds),
                                           "-f", "lavfi", "-i",
                                           QStringLiteral("sine=frequency=440:duration=%1,volume=%2").arg(seconds).arg(amplitude),
                                           "-c:v", "libx264", "-c:a", "aac", "-shortest"});
    };
    // The head is five times quieter than the main part and the tail, which gives the normalising
    // test a peak it has to raise.
    QVERIFY(make("head.mp4", "white", 2, 0.1));
    QVERIFY(make("main.mp4", "black", 3, 0.5));
    QVERIFY(make("tail.mp4", "gray", 1, 0.5));
    // A head clip of another size is fitted into the main part's frame.
    QVERIFY(makeLavfiMedia(clip("wide.mp4"), {"-f", "lavfi", "-i", "color=c=white:s=640x200:r=30:d=1", "-c:v",
                                              "libx264"}));
    QFile srt(clip(kOddName + "sub.srt"));
    QVERIFY(srt.open(QIODevice::WriteOnly));
    // One cue from 0 to 1 s with four full-block characters, whose solid shape gives a large
    // bright area to count.
    srt.write("1\n00:00:00,000 --> 00:00:01,000\n\xE2\x96\x88\xE2\x96\x88\xE2\x96\x88\xE2\x96\x88\n\n");
}

// The base job has the main part alone with advertisements switched on; tests add clips, subtitles
// or ranges to their own copy.
FFmpegContext::Params TestFFmpegContextAdvertisement::job(const QString& output) const
{
    FFmpegContext::Params params;
    params.inputs = {{clip("main.mp4"), QString()}};
    params.output = clip(output);
    params.preset = "ultrafast";
    params.adEnabled = true;
    return params;
}

int TestFFmpegContextAdvertisement::run(const FFmpegContext::Params& params) const
{
    // Results other than ffmpeg's exit code are negative: -1 when the arguments can't be run here,
    // -2 after two minutes without an end, -3 after a crash. Callers therefore need to compare
    // with 0 only.
    const QStringList arguments = FFmpegContext::buildArguments(params);
    if (!FFmpegLaunch::unavailableReason(arguments).isEmpty())
        return -1;
    QProcess ffmpeg;
    ffmpeg.setWorkingDirectory(Common::tempPath());
    ffmpeg.setProcessChannelMode(QProcess::MergedChannels);
    // -nostdin keeps ffmpeg from waiting for console input, which would use up the time limit.
    ffmpeg.start(Common::toolPath("ffmpeg"), QStringList{"-v", "error", "-nostdin"} + FFmpegLaunch::adapt(arguments));
    if (!ffmpeg.waitForFinished(120000))
        return -2;
    if (ffmpeg.exitCode() != 0)
        qWarning().noquote() << arguments.join(' ') << '\n' << ffmpeg.readAll();
    return ffmpeg.exitStatus() == QProcess::NormalExit ? ffmpeg.exitCode() : -3;
}

void TestFFmpegContextAdvertisement::headAndTailJoinTheMainPart()
{
    FFmpegContext::Params params = job("joined.mp4");
    params.ad.headVideo = clip("head.mp4");
    params.ad.tailVideo = clip("tail.mp4");
    params.inputs[0].second = clip(kOddName + "sub.srt");
    QCOMPARE(run(params), 0);
    const FFmpegContext::MediaInfo info = MediaTool::mediaInfo(params.output);
    // 2 s of head, 3 s of main part and 1 s of tail make 6000 ms; the tolerance covers rounding to
    // whole frames and audio packets.
    QVERIFY2(std::abs(info.value(MediaTool::DurationMs).toInt() - 6000) <= 100,
             qPrintable(info.value(MediaTool::DurationMs).toString()));
    QCOMPARE(info.value(MediaTool::DisplayWidth).toInt(), 320);
    QVERIFY(info.value(MediaTool::HasAudio).toBool());
    QVERIFY(meanLuma(grayFrameAt(params.output, 0.5)) > 200); // the white head
    QVERIFY(meanLuma(grayFrameAt(params.output, 5.5)) > 100); // the grey tail
    QVERIFY(meanLuma(grayFrameAt(params.output, 5.5)) < 160);
    // The main part's own subtitle, whose path holds a quote, a comma, brackets and a colon,
    // is burnt at its start and gone a second later.
    QVERIFY(brightPixels(grayFrameAt(params.output, 2.5)) > 300);
    // Behind the 2 s head the cue runs from 2 to 3 s, so 3.8 s is still in the black main part but
    // past the cue.
    QCOMPARE(brightPixels(grayFrameAt(params.output, 3.8)), 0);
}

void TestFFmpegContextAdvertisement::subtitlesBurnOverTheMainPartOnly()
{
    FFmpegContext::Params params = job("adsubtitle.mp4");
    params.ad.bodySubtitle = clip(kOddName + "sub.srt");
    // The start is in milliseconds and moves the cue from 0-1 s to 1-2 s, which leaves 0.5 s dark
    // and 1.5 s bright.
    params.ad.bodySubtitleStart = 1000;
    QCOMPARE(run(params), 0);
    QVERIFY(std::abs(MediaTool::mediaDuration(params.output) - 3000) <= 100);
    QCOMPARE(brightPixels(grayFrameAt(params.output, 0.5)), 0);
    QVERIFY(brightPixels(grayFrameAt(params.output, 1.5)) > 300);

    // A wider head clip of another rate is fitted in; the subtitle keeps to the main part.
    params.ad.headVideo = clip("wide.mp4");
    params.output = clip("adsubtitlehead.mp4");
    QCOMPARE(run(params), 0);
    QVERIFY(std::abs(MediaTool::mediaDuration(params.output) - 4000) <= 100);
    QCOMPARE(MediaTool::mediaInfo(params.output).value(MediaTool::DisplayHeight).toInt(), 240);
    // With the 1 s head in front the cue moves on to 2-3 s. The dark check is at 1.5 s, since the
    // head itself is white and would count as bright.
    QCOMPARE(brightPixels(grayFrameAt(params.output, 1.5)), 0);
    QVERIFY(brightPixels(grayFrameAt(params.output, 2.5)) > 300);
}

void TestFFmpegContextAdvertisement::clipPeakLandsAtItsLevel()
{
    FFmpegContext::Params params = job("normalised.mp4");
    params.ad.headVideo = clip("head.mp4");
    params.ad.headVideoVolume = 50;
    // The window measured below, 0.2 to 1.7 s, lies within the 2 s head, so the louder main part
    // can't affect the peak.
    QCOMPARE(run(params), 0);
    // 50 % of full scale is about -6 dB; the main part keeps its own level.
    QVERIFY2(std::abs(maxVolumeDb(params.output, 0.2, 1.5) + 6.0) < 1.0,
             qPrintable(QString::number(maxVolumeDb(params.output, 0.2, 1.5))));
    // The main part begins at 2 s, so 2.5 s in the output matches 0.5 s in its source.
    QVERIFY(std::abs(maxVolumeDb(params.output, 2.5, 2) - maxVolumeDb(clip("main.mp4"), 0.5, 2)) < 1.0);

    // Clearing the flag makes prepare() work the gain out again. A volume of -1 asks for no
    // normalising, which must give a gain of 0.
    params.prepared = false;
    params.ad.headVideoVolume = -1;
    params.prepare();
    QCOMPARE(params.headAdGainDb, 0.0f);
}

void TestFFmpegContextAdvertisement::mainRangesStayOnTheMainPart()
{
    FFmpegContext::Params params = job("trimmed.mp4");
    params.ad.tailVideo = clip("tail.mp4");
    // The range keeps 1 s of the main part. With the uncut 1 s tail that makes 2000 ms, black at
    // 0.5 s and grey at 1.5 s.
    params.ranges = {{1000, 2000}};
    QCOMPARE(run(params), 0);
    QVERIFY2(std::abs(MediaTool::mediaDuration(params.output) - 2000) <= 150,
             qPrintable(QString::number(MediaTool::mediaDuration(params.output))));
    QVERIFY(meanLuma(grayFrameAt(params.output, 0.5)) < 40);
    QVERIFY(meanLuma(grayFrameAt(params.output, 1.5)) > 100);
}

QTEST_MAIN(TestFFmpegContextAdvertisement)
#include "tst_ffmpegcontext_advertisement.moc"
