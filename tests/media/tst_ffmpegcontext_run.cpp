/*
 * Builds ffmpeg jobs from Params, runs them as child processes and judges the results by probing
 * them, by decoding single grey frames and by measuring audio peaks. initTestCase generates the
 * clips, pictures and subtitles into one temporary folder, and the tests read them there and write
 * their outputs beside them. job and advertisementJob fill in the common Params, a test adjusts
 * them, and run turns them into arguments, asks the launch layer whether these can run, adapts
 * them and starts the process. The expected times and brightness follow from the lengths and
 * colours of the generated clips, so a change to a clip means new numbers in the tests.
 */
#include "core/common_paths.h"
#include "formats/pgswriter.h"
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

// The built command lines, after the launch-time layer, run on the installed ffmpeg. Clips,
// subtitles, pictures and the data root (where the subtitle copies go) all live under names
// holding characters that mean something to ffmpeg's option and graph parsers.
class TestFFmpegContextRun : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void burnSubtitle_data();
    void burnSubtitle();
    void burnImageSubtitle_data();
    void burnImageSubtitle();
    void scaleAnamorphic();
    void cutSeveralRangesWithOpenEnd();
    void join();
    void watermark();
    void twoPass();
    void expectedDuration();
    void avisynthJobRefused();
    void advertisementClipsJoinTheMainPart();
    void advertisementSubtitlesBurnOverTheMainPartOnly();
    void advertisementClipPeakLandsAtItsLevel();
    void advertisementKeepsTheRangesOnTheMainPart();

private:
    FFmpegContext::Params advertisementJob(const QString& output) const;
    QString clip(const QString& name) const { return folder + '/' + name; }
    // Runs the job's command line the way a launch would; the exit code, the error text in `log`.
    int run(const FFmpegContext::Params& params, QString* log = nullptr) const;
    FFmpegContext::Params job(const QString& input, const QString& output) const;
    // A duration missing from the probe result reads as 0, which is far outside the tolerances
    // used by the callers.
    static int durationMs(const QString& path) { return MediaTool::mediaInfo(path).value(MediaTool::DurationMs).toInt(); }

    // Removes its directory when the test object is destroyed, so the generated media lasts for
    // all the tests.
    QTemporaryDir dir;
    QString folder;
};

namespace {

// In a filter graph the quote and backslash escape, brackets mark labels, and comma, semicolon and
// colon separate filters, chains and options. The doubled backslash in the literal is a single one
// in the name, and the name ends in a space.
const QString kOddName = "it's [a],b;c:d\\e ";

// Mean luma of one grey frame at `seconds`, to see whether anything was drawn onto it.
QByteArray frameAt(const QString& video, double seconds)
{
    QProcess ffmpeg;
    // With -ss before -i ffmpeg seeks in the input, then writes one frame to stdout as bare grey
    // bytes, one per pixel and row after row. Pixel (x, y) is therefore at y * width + x, and a
    // 320x240 frame is 76800 bytes.
    ffmpeg.start(Common::toolPath("ffmpeg"), {"-v", "error", "-ss", QString::number(seconds), "-i", video,
                                              "-frames:v", "1", "-f", "rawvideo", "-pix_fmt", "gray", "-"});
    ffmpeg.waitForFinished(60000);
    // Empty when ffmpeg could not start or decoded no frame, so callers that index into the bytes
    // depend on the frame size being right.
    return ffmpeg.readAllStandardOutput();
}

int meanLuma(const QByteArray& frame)
{
    // The sum is 64 bits wide, and each byte is read as unsigned: where char is signed, white
    // (0xFF) would otherwise count as -1 and pull the mean down.
    qint64 sum = 0;
    for (char value : frame)
        sum += quint8(value);
    return frame.isEmpty() ? -1 : int(sum / frame.size());
}

// Counts the pixels above 200, which takes in white text but leaves out black and mid-grey (about
// 128) backgrounds. An empty frame gives 0.
int brightPixels(const QByteArray& frame)
{
    return int(std::count_if(frame.cbegin(), frame.cend(), [](char value) { return quint8(value) > 200; }));
}

// Measures the loudest sample between `from` and `from + length` seconds. volumedetect reports
// through ffmpeg's log at its normal level, so the log is not silenced here and stderr is merged
// into what is read. 1000 stands for no measurement, since a real peak is not above 0 dB.
double maxVolumeDb(const QString& media, double from, double length)
{
    QProcess ffmpeg;
    ffmpeg.setProcessChannelMode(QProcess::MergedChannels);
    ffmpeg.start(Common::toolPath("ffmpeg"), {"-ss", QString::number(from), "-t", QString::number(length), "-i",
                                              media, "-af", "volumedetect", "-vn", "-f", "null", "-"});
    ffmpeg.waitForFinished(60000);
    const QRegularExpressionMatch match =
        QRegularExpression("max_volume:\\s*([0-9.-]+) dB").match(QString::fromUtf8(ffmpeg.readAll()));
    return match.hasMatch() ? match.captured(1).toDouble() : 1000;
}

} // namespace

// Qt Test runs this before the other slots, and a skip or failure here keeps them from running.
void TestFFmpegContextRun::initTestCase()
{
    if (!mediaToolsPresent({"ffmpeg", "ffprobe"}))
        QSKIP("ffmpeg and ffprobe are needed");
    QVERIFY(dir.isValid());
    folder = dir.filePath(kOddName + "clips");
    QVERIFY(QDir().mkpath(folder));
    // Set before the first call to Common::tempPath here. That folder has to exist because run
    // uses it as the working directory, and a process cannot start in a missing one.
    qputenv("ZORVU_DATA_ROOT", QFile::encodeName(dir.filePath(kOddName + "root")));
    QVERIFY(QDir().mkpath(Common::tempPath()));

    // Three seconds of flat grey with a tone. Flat colour lets a test detect anything drawn on the
    // picture from single pixel values. -shortest ends the file with the shorter of the two
    // streams.
    const QStringList grey{"-f", "lavfi", "-i", "color=c=gray:s=320x240:r=25:d=3", "-f", "lavfi", "-i",
                           "sine=frequency=440:duration=3", "-c:v", "libx264", "-c:a", "aac", "-shortest"};
    QVERIFY(makeLavfiMedia(clip("-grey.mp4"), grey));
    QVERIFY(makeLavfiMedia(clip("second.mp4"), {"-f", "lavfi", "-i", "testsrc2=s=320x240:r=25:d=2", "-f", "lavfi",
                                                "-i", "sine=frequency=660:duration=2", "-c:v", "libx264", "-c:a",
                                                "aac", "-shortest"}));
    QVERIFY(makeLavfiMedia(clip("pal.mp4"), {"-f", "lavfi", "-i", "testsrc2=s=720x576:r=25:d=1", "-f", "lavfi", "-i",
                                             "sine=duration=1", "-vf", "setsar=64/45", "-c:v", "libx264", "-c:a",
                                             "aac", "-shortest"}));
    QVERIFY(makeLavfiMedia(clip("mark,[1].png"), {"-f", "lavfi", "-i", "color=c=white:s=40x40", "-frames:v", "1"}));

    // The text is four full block characters in UTF-8, shown for the whole three seconds, so it
    // gives a solid light area instead of thin letters.
    QFile srt(clip(kOddName + "sub.srt"));
    QVERIFY(srt.open(QIODevice::WriteOnly));
    srt.write("1\n00:00:00,000 --> 00:00:03,000\n\xE2\x96\x88\xE2\x96\x88\xE2\x96\x88\xE2\x96\x88\n\n");
    srt.close();
    // The event is a vector drawing, a white 200x200 square centred by alignment 5. PlayResX and
    // PlayResY equal the clip's 320x240, so script units are source pixels.
    QFile ass(clip(kOddName + "sub.ass"));
    QVERIFY(ass.open(QIODevice::WriteOnly));
    ass.write("[Script Info]\nScriptType: v4.00+\nPlayResX: 320\nPlayResY: 240\n\n[V4+ Styles]\n"
              "Format: Name, Fontname, Fontsize, PrimaryColour, Alignment, BorderStyle, Outline, Shadow\n"
              "Style: Default,Arial,60,&H00FFFFFF,5,1,0,0\n\n[Events]\n"
              "Format: Layer, Start, End, Style, Text\n"
              "Dialogue: 0,0:00:00.00,0:00:03.00,Default,{\\p1}m 0 0 l 200 0 200 200 0 200{\\p0}\n");
    // Each clip made here has one flat colour, so the brightness of an output frame tells which
    // part it came from. The volume factors differ between head and main, which lets the peak test
    // tell a raised head clip from an untouched one.
    auto make = [this](const QString& name, const QString& colour, int seconds, double amplitude) {
        return makeLavfiMedia(clip(name), {"-f", "lavfi", "-i",
                                           QStringLiteral("color=c=%1:s=320x240:r=25:d=%2").arg(colour).arg(seconds),
                                           "-f", "lavfi", "-i",
                                           QStringLiteral("sine=frequency=440:duration=%1,volume=%2").arg(seconds).arg(amplitude),
                                           "-c:v", "libx264", "-c:a", "aac", "-shortest"});
    };
    QVERIFY(make("head.mp4", "white", 2, 0.1));
    QVERIFY(make("main.mp4", "black", 3, 0.5));
    QVERIFY(make("tail.mp4", "gray", 1, 0.5));
    // A head clip of another size and rate, without audio, is fitted into the main part's frame.
    QVERIFY(makeLavfiMedia(clip("wide.mp4"), {"-f", "lavfi", "-i", "color=c=white:s=640x200:r=30:d=1", "-c:v",
                                              "libx264"}));
    // Visible for one second only, so a test can check both that it appears and that it goes away
    // again. The QFile objects left open here are flushed and closed when the function returns,
    // before a test reads them.
    QFile adSubtitle(clip(kOddName + "first second.srt"));
    QVERIFY(adSubtitle.open(QIODevice::WriteOnly));
    adSubtitle.write("1\n00:00:00,000 --> 00:00:01,000\n\xE2\x96\x88\xE2\x96\x88\xE2\x96\x88\xE2\x96\x88\n\n");
}

// `input` is a full path, while `output` is a bare name that gets placed in the clip folder. The
// second half of an input pair is its subtitle path, empty for none.
FFmpegContext::Params TestFFmpegContextRun::job(const QString& input, const QString& output) const
{
    FFmpegContext::Params params;
    params.inputs = {{input, QString()}};
    params.output = clip(output);
    params.preset = "ultrafast";
    return params;
}

// Returns ffmpeg's exit code, or -1 when the launch layer refuses the arguments, -2 when the
// process did not start or finish in time, and -3 when it crashed. `log` is written only once the
// process has finished, so it stays as it was after -1 and -2.
int TestFFmpegContextRun::run(const FFmpegContext::Params& params, QString* log) const
{
    const QStringList arguments = FFmpegContext::buildArguments(params);
    if (!FFmpegLaunch::unavailableReason(arguments).isEmpty())
        return -1;
    QProcess ffmpeg;
    ffmpeg.setWorkingDirectory(Common::tempPath());
    ffmpeg.setProcessChannelMode(QProcess::MergedChannels);
    // -nostdin keeps ffmpeg from waiting for keys, and the error level leaves only real complaints
    // in the output. The refusal check above works on the plain arguments, and adapt is applied
    // only for the start.
    ffmpeg.start(Common::toolPath("ffmpeg"), QStringList{"-v", "error", "-nostdin"} + FFmpegLaunch::adapt(arguments));
    // On a timeout the QProcess destructor kills the process, so it does not outlive this call.
    if (!ffmpeg.waitForFinished(120000))
        return -2;
    const QString output = QString::fromUtf8(ffmpeg.readAll());
    if (log)
        *log = output;
    if (ffmpeg.exitCode() != 0)
        qWarning().noquote() << arguments.join(' ') << '\n' << output;
    return ffmpeg.exitStatus() == QProcess::NormalExit ? ffmpeg.exitCode() : -3;
}

void TestFFmpegContextRun::burnSubtitle_data()
{
    QTest::addColumn<QString>("subtitle");
    QTest::addColumn<QString>("forceStyle");
    // The style string brings its own leading colon and quotes. &H00FFFFFF is opaque white in ASS
    // colour notation, which the pixel count in the test relies on.
    QTest::newRow("SRT with a forced style") << kOddName + "sub.srt" << ":force_style='Fontsize=40,PrimaryColour=&H00FFFFFF'";
    QTest::newRow("ASS") << kOddName + "sub.ass" << QString();
}

void TestFFmpegContextRun::burnSubtitle()
{
    QFETCH(QString, subtitle);
    QFETCH(QString, forceStyle);
    FFmpegContext::Params params = job(clip("-grey.mp4"), kOddName + "burnt.mp4");
    params.inputs[0].second = clip(subtitle);
    params.width = 640;
    params.height = 480;
    // Forced styles are looked up by the full subtitle path, so the key has to be the same string
    // as the one stored in the input pair.
    if (!forceStyle.isEmpty())
        params.forceStyles.insert(clip(subtitle), forceStyle);
    QCOMPARE(run(params), 0);
    const FFmpegContext::MediaInfo info = MediaTool::mediaInfo(params.output);
    QCOMPARE(info.value(MediaTool::DisplayWidth).toInt(), 640);
    QCOMPARE(info.value(MediaTool::DisplayHeight).toInt(), 480);

    // The grey source is flat; the burnt subtitle is a white block over it.
    const QByteArray frame = frameAt(params.output, 1.5);
    QCOMPARE(frame.size(), 640 * 480);
    // The three values are white in full range (255, or 254 after rounding) and in limited range
    // (235). At twice the source size the ASS square covers about 400 * 400 = 160000 pixels, so
    // 1000 is a low bar that smaller SRT text can also reach.
    QVERIFY(frame.count(char(0xFF)) + frame.count(char(0xFE)) + frame.count(char(0xEB)) > 1000);
}

void TestFFmpegContextRun::burnImageSubtitle_data()
{
    QTest::addColumn<QStringList>("extraArgs");
    QTest::newRow("progressive") << QStringList{};
    QTest::newRow("deinterlaced before the subtitle overlay") << QStringList{"-yadif"};
}

void TestFFmpegContextRun::burnImageSubtitle()
{
    QFETCH(QStringList, extraArgs);
    // A white square over the top-left corner for the whole clip.
    const QString sup = clip(kOddName + "sub.sup");
    // The canvas has the clip's 320x240 size and a rate of 25/1, so the event from 0 to 75 below
    // spans the full three seconds.
    std::unique_ptr<PgsWriter> writer = PgsWriter::open(sup, 320, 240, 25, 1);
    QVERIFY(writer);
    // One palette index per pixel: index 0 keeps the zeroed, transparent entry and index 1 is
    // opaque white. Each replace swaps 100 bytes for 100, so the buffer keeps its size and the row
    // offsets stay right.
    QByteArray image(320 * 240, '\0');
    for (int y = 0; y < 100; ++y)
        image.replace(y * 320, 100, QByteArray(100, '\1'));
    PgsWriter::Palette palette{};
    palette[1] = 0xFFFFFFFF;
    // The array has two slots, but the count of 1 passed to addEvent means only the first
    // rectangle is used.
    PgsWriter::Rect objects[2] = {{0, 0, 100, 100}, {}};
    writer->addEvent(reinterpret_cast<const quint8*>(image.constData()), 1, objects, palette, 0, 75);
    QVERIFY(writer->close());

    FFmpegContext::Params params = job(clip("-grey.mp4"), "pgs.mp4");
    params.inputs[0].second = sup;
    params.extraArgs = extraArgs;
    QCOMPARE(run(params), 0);
    const QByteArray frame = frameAt(params.output, 1.5);
    QCOMPARE(frame.size(), 320 * 240);
    // Pixel (50, 50) lies inside the 100x100 square and must be near white. Pixel (200, 200) lies
    // outside it and must still be the clip's grey, about 128 and so below 0xC0 (192).
    QVERIFY2(uchar(frame.at(50 * 320 + 50)) > 0xF0, qPrintable(QString::number(uchar(frame.at(50 * 320 + 50)))));
    QVERIFY(uchar(frame.at(200 * 320 + 200)) < 0xC0);
}

void TestFFmpegContextRun::scaleAnamorphic()
{
    FFmpegContext::Params params = job(clip("pal.mp4"), "square.mp4");
    QCOMPARE(run(params), 0);
    const FFmpegContext::MediaInfo info = MediaTool::mediaInfo(params.output);
    // No size is set on the job, so the pixel aspect alone decides it: 720 * 64 / 45 = 1024 wide
    // at an unchanged height of 576, with square pixels.
    QCOMPARE(info.value(MediaTool::DisplayWidth).toInt(), 1024);
    QCOMPARE(info.value(MediaTool::DisplayHeight).toInt(), 576);
    QCOMPARE(info.value(MediaTool::SampleAspectRatio).toFloat(), 1.0f);
}

void TestFFmpegContextRun::cutSeveralRangesWithOpenEnd()
{
    FFmpegContext::Params params = job(clip("-grey.mp4"), "cut.mp4");
    // Ranges are in milliseconds and an end of -1 means up to the end of the input. The
    // three-second clip gives 1000 + (3000 - 2000) = 2000 ms.
    params.ranges = {{0, 1000}, {2000, -1}};
    QCOMPARE(run(params), 0);
    QVERIFY2(qAbs(durationMs(params.output) - 2000) < 200, qPrintable(QString::number(durationMs(params.output))));
}

void TestFFmpegContextRun::join()
{
    FFmpegContext::Params params = job(clip("-grey.mp4"), "joined.mkv");
    // A second input is appended after the first, so the lengths add up: 3000 + 2000 = 5000 ms.
    params.inputs.append({clip("second.mp4"), QString()});
    QCOMPARE(run(params), 0);
    QVERIFY2(qAbs(durationMs(params.output) - 5000) < 200, qPrintable(QString::number(durationMs(params.output))));
}

void TestFFmpegContextRun::watermark()
{
    FFmpegContext::Params params = job(clip("-grey.mp4"), "marked.mp4");
    FFmpegContext::WatermarkParams mark;
    mark.enabled = true;
    mark.picture = clip("mark,[1].png");
    // Right and bottom alignment with zero margins puts the mark against the lower right corner,
    // so the very last pixel of the frame tells whether it was drawn.
    mark.alignLeft = false;
    mark.alignTop = false;
    mark.marginX = 0;
    mark.marginY = 0;
    mark.customSize = true;
    mark.size = {100, 60};
    // Shown from one second to the end, so the frame at 0.5 s must be plain grey and the one at
    // 2.0 s must carry the mark.
    mark.ranges = {{1000, -1}};
    params.watermarks = {mark};
    QCOMPARE(run(params), 0);

    const QByteArray before = frameAt(params.output, 0.5);
    const QByteArray after = frameAt(params.output, 2.0);
    QCOMPARE(after.size(), 320 * 240);
    const char corner = after.at(320 * 240 - 1);
    QVERIFY2(uchar(corner) > 0xF0, qPrintable(QString::number(uchar(corner))));
    QVERIFY(uchar(before.at(320 * 240 - 1)) < 0xC0);
}

void TestFFmpegContextRun::twoPass()
{
    FFmpegContext::Params params = job(clip("-grey.mp4"), "two-pass.mp4");
    params.rateMode = FFmpegContext::TwoPass;
    params.videoBitrate = 300 << 10;
    params.width = 320;
    params.height = 180;
    // The job starts as the first pass, which only gathers statistics and must leave no output
    // file. The second run, with pass 1, needs those statistics, so the two cannot be swapped.
    QCOMPARE(run(params), 0);
    QVERIFY(!QFile::exists(params.output));
    params.pass = 1;
    QCOMPARE(run(params), 0);
    QCOMPARE(MediaTool::mediaInfo(params.output).value(MediaTool::DisplayHeight).toInt(), 180);
}

void TestFFmpegContextRun::expectedDuration()
{
    FFmpegContext::Params params = job(clip("-grey.mp4"), "unused.mp4");
    QVERIFY(qAbs(params.expectedDuration() - 3000) < 100);
    params.inputs.append({clip("second.mp4"), QString()});
    QVERIFY(qAbs(params.expectedDuration() - 5000) < 100);
    // Ranges count on the joined timeline of both inputs: 1000 + (5000 - 4000) = 2000 ms. The next
    // range ends at 9000, past the end, and is held to the 5000 ms that exist.
    params.ranges = {{0, 1000}, {4000, -1}};
    QVERIFY(qAbs(params.expectedDuration() - 2000) < 100);
    params.ranges = {{0, 9000}};
    QVERIFY(qAbs(params.expectedDuration() - 5000) < 100);
    params.ranges.clear();
    params.adEnabled = true;
    // The two-second tail is added to the joined inputs: 5000 + 2000 = 7000 ms.
    params.ad.tailVideo = clip("second.mp4");
    QVERIFY(qAbs(params.expectedDuration() - 7000) < 150);
}

void TestFFmpegContextRun::avisynthJobRefused()
{
    FFmpegContext::Params params = job(clip("-grey.mp4"), "script.mp4");
    params.useAvs = true;
    params.avsScriptPath = clip("job.avs");
    // Building the arguments also writes the script file, even though the launch layer then
    // refuses the job. In run the same refusal would give -1.
    const QStringList arguments = FFmpegContext::buildArguments(params);
    QVERIFY(QFile::exists(params.avsScriptPath));
    QVERIFY(FFmpegLaunch::unavailableReason(arguments).contains("AviSynth"));
}

FFmpegContext::Params TestFFmpegContextRun::advertisementJob(const QString& output) const
{
    FFmpegContext::Params params;
    params.inputs = {{clip("main.mp4"), QString()}};
    params.output = clip(output);
    params.preset = "ultrafast";
    params.adEnabled = true;
    return params;
}

void TestFFmpegContextRun::advertisementClipsJoinTheMainPart()
{
    // The output runs head 0-2 s, main 2-5 s, tail 5-6 s, which makes 6000 ms. The subtitle keeps
    // the main part's own clock, so it shows from 2 to 3 s: present at 2.5 s, gone at 3.8 s.
    FFmpegContext::Params params = advertisementJob("joined.mp4");
    params.ad.headVideo = clip("head.mp4");
    params.ad.tailVideo = clip("tail.mp4");
    params.inputs[0].second = clip(kOddName + "first second.srt");
    QCOMPARE(run(params), 0);
    const FFmpegContext::MediaInfo info = MediaTool::mediaInfo(params.output);
    QVERIFY2(std::abs(info.value(MediaTool::DurationMs).toInt() - 6000) <= 100,
             qPrintable(info.value(MediaTool::DurationMs).toString()));
    QCOMPARE(info.value(MediaTool::DisplayWidth).toInt(), 320);
    QVERIFY(info.value(MediaTool::HasAudio).toBool());
    QVERIFY(meanLuma(frameAt(params.output, 0.5)) > 200); // the white head
    // The two bounds together pick out mid-grey, as the white head would be above 160 and the
    // black main part below 100.
    QVERIFY(meanLuma(frameAt(params.output, 5.5)) > 100); // the grey tail
    QVERIFY(meanLuma(frameAt(params.output, 5.5)) < 160);
    // The main part's own subtitle, whose path holds quotes, commas, brackets and colons, is
    // burnt at its start and gone a second later.
    QVERIFY(brightPixels(frameAt(params.output, 2.5)) > 300);
    QCOMPARE(brightPixels(frameAt(params.output, 3.8)), 0);
}

void TestFFmpegContextRun::advertisementSubtitlesBurnOverTheMainPartOnly()
{
    FFmpegContext::Params params = advertisementJob("adsubtitle.mp4");
    params.ad.bodySubtitle = clip(kOddName + "first second.srt");
    // The start shifts the subtitle's times by 1000 ms, so its single second falls at 1-2 s of the
    // main part.
    params.ad.bodySubtitleStart = 1000;
    QCOMPARE(run(params), 0);
    QVERIFY(std::abs(MediaTool::mediaDuration(params.output) - 3000) <= 100);
    QCOMPARE(brightPixels(frameAt(params.output, 0.5)), 0);
    QVERIFY(brightPixels(frameAt(params.output, 1.5)) > 300);

    // A wider head clip of another rate is fitted in; the subtitle keeps to the main part.
    params.ad.headVideo = clip("wide.mp4");
    params.output = clip("adsubtitlehead.mp4");
    QCOMPARE(run(params), 0);
    QVERIFY(std::abs(MediaTool::mediaDuration(params.output) - 4000) <= 100);
    QCOMPARE(MediaTool::mediaInfo(params.output).value(MediaTool::DisplayHeight).toInt(), 240);
    QCOMPARE(brightPixels(frameAt(params.output, 1.5)), 0);
    QVERIFY(brightPixels(frameAt(params.output, 2.5)) > 300);
}

void TestFFmpegContextRun::advertisementClipPeakLandsAtItsLevel()
{
    FFmpegContext::Params params = advertisementJob("normalised.mp4");
    params.ad.headVideo = clip("head.mp4");
    params.ad.headVideoVolume = 50;
    QCOMPARE(run(params), 0);
    // 50 % of full scale is about -6 dB; the main part keeps its own level.
    QVERIFY2(std::abs(maxVolumeDb(params.output, 0.2, 1.5) + 6.0) < 1.0,
             qPrintable(QString::number(maxVolumeDb(params.output, 0.2, 1.5))));
    // Output from 2.5 s, behind the two-second head, is the main part from 0.5 s, so the same
    // stretch of sound is compared on both sides.
    QVERIFY(std::abs(maxVolumeDb(params.output, 2.5, 2) - maxVolumeDb(clip("main.mp4"), 0.5, 2)) < 1.0);

    // With `prepared` false, prepare works the gain out for the new volume. A volume of -1 leaves
    // the head clip as it is, which is a gain of 0 dB.
    params.prepared = false;
    params.ad.headVideoVolume = -1;
    params.prepare();
    QCOMPARE(params.headAdGainDb, 0.0f);
}

void TestFFmpegContextRun::advertisementKeepsTheRangesOnTheMainPart()
{
    FFmpegContext::Params params = advertisementJob("trimmed.mp4");
    params.ad.tailVideo = clip("tail.mp4");
    // The range cuts the main part only and the tail follows whole: 1000 + 1000 = 2000 ms. Had it
    // been applied to the joined timeline, just one second of black would be left.
    params.ranges = {{1000, 2000}};
    QCOMPARE(run(params), 0);
    QVERIFY2(std::abs(MediaTool::mediaDuration(params.output) - 2000) <= 150,
             qPrintable(QString::number(MediaTool::mediaDuration(params.output))));
    QVERIFY(meanLuma(frameAt(params.output, 0.5)) < 40);
    QVERIFY(meanLuma(frameAt(params.output, 1.5)) > 100);
}

QTEST_GUILESS_MAIN(TestFFmpegContextRun)
#include "tst_ffmpegcontext_run.moc"
