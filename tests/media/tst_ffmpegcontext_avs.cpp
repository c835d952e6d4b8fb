/*
 * Checks the AviSynth route in three steps: the script text built from prepared records, the
 * copies of subtitles and pictures placed in the cache folder, and the watermark list that takes
 * the advertisement into account. The script tests touch no media, because record() supplies the
 * stream properties, and contentLines() reduces a script to the lines that depend on the job. The
 * copy tests write real files to a temporary folder and read the copies back.
 */
#include "core/common_files.h"
#include "core/common_paths.h"
#include "media/ffmpegcontext.h"
#include "media/mediatool.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTextCodec>
#include <QtTest>

// The AviSynth script as text, and the copies a job's files get before ffmpeg or the script
// reads them.
class TestFFmpegContextAvs : public QObject {
    Q_OBJECT

private slots:
    void oneInputScript();
    void scriptLines_data();
    void scriptLines();
    void subtitleCopyReencodes();
    void subtitleCopyShifts();
    void vobSubCopyKeepsIdx();
    void missingSubtitleGivesMark();
    void prepareCopiesFiles();
    void adWatermarkShiftedBehindHead();

private:
    QString writeFile(const QString& name, const QByteArray& bytes);
    // Holds the source files only; the copies under test go to Common::avsCachePath().
    QTemporaryDir dir;
};

namespace {

using Info = FFmpegContext::MediaInfo;

// The UTF-8 byte order mark that a prepared text subtitle begins with.
const QByteArray kBom = "\xEF\xBB\xBF";

// A sample aspect of 1 stands for square pixels, for which the script passes 0 to its resize
// function.
Info info(bool audio = true, float sampleAspect = 1.0f)
{
    return {{MediaTool::HasAudio, audio}, {MediaTool::SampleAspectRatio, sampleAspect}, {MediaTool::DurationMs, 4000}};
}

// Inputs are numbered from 1 to match the names video1 and audio1 in the script.
FFmpegContext::Params record(int inputs = 1)
{
    FFmpegContext::Params params;
    for (int n = 1; n <= inputs; ++n) {
        params.inputs.append({QStringLiteral("D:/v%1.mp4").arg(n), QString()});
        params.inputInfos.append(info());
    }
    params.output = "D:/out.mp4";
    params.width = 1280;
    params.height = 720;
    params.prepared = true;
    return params;
}

// Cuts from the first global to the closing return, which drops the plugin loading before it and
// the helper functions after it. The end mark includes the blank lines, so the search can't stop
// at another return.
QStringList contentLines(const QString& script)
{
    const int start = script.indexOf("global outputWidth");
    const int end = script.indexOf("\r\n\r\n\r\nreturn final\r\n");
    return script.mid(start, end - start).split("\r\n");
}

} // namespace

QString TestFFmpegContextAvs::writeFile(const QString& name, const QByteArray& bytes)
{
    QFile file(dir.filePath(name));
    // An empty path tells the caller that the file could not be created.
    if (!file.open(QIODevice::WriteOnly))
        return {};
    file.write(bytes);
    // The file is closed, and its data flushed, when the local QFile goes out of scope, so the
    // returned path can be read at once.
    return file.fileName();
}

void TestFFmpegContextAvs::oneInputScript()
{
    FFmpegContext::Params params = record();
    params.inputs[0] = {"D:/v.mp4", "D:/v.srt"};
    const QString script = FFmpegContext::buildAvsScript(params);
    // The fixed parts around the job's lines are only sampled: the first plugin, a piece of a
    // helper function and the very end. Lines end in CRLF throughout these samples.
    QVERIFY(script.startsWith("LoadPlugin(\"" + Common::dataRootPath() + "/avs_plugins/ffms2.dll\")\r\n"));
    QVERIFY(script.contains("\r\n\r\nglobal outputWidth=1280\r\n"));
    QVERIFY(script.contains("\tbottom = trunc((rh-oh)-top)\r\n\t\r\n\treturn w*rh"));
    QVERIFY(script.endsWith("\treturn x\r\n}\r\n"));
    // The source is opened twice: the first time to ask for its frame rate, the second time with
    // that rate passed in as fpsnum and fpsden. The rate lines must therefore stand between the
    // two.
    QCOMPARE(contentLines(script),
             QStringList({"global outputWidth=1280", "global outputHeight=720", "videoFile1=\"D:/v.mp4\"",
                          "video1=FFVideoSource(videoFile1)", "fpsNum1=FramerateNumerator(video1)",
                          "fpsDen1=FramerateDenominator(video1)",
                          "video1=FFVideoSource(videoFile1, fpsnum=fpsNum1, fpsden=fpsDen1).ConvertBits(8)"
                          ".ConvertToYUV420().getResize(0).TextSubMod(\"D:/v.srt\")",
                          "audio1=LWLibavAudioSource(videoFile1, rate=48000).ConvertAudioToFloat()",
                          "final=video1.AudioDub(audio1)", "finalFpsNum=FramerateNumerator(final)",
                          "finalFpsDen=FramerateDenominator(final)"}));
}

void TestFFmpegContextAvs::scriptLines_data()
{
    // Rows give only the lines that matter to them; scriptLines() looks for each in the script and
    // does not check their order.
    QTest::addColumn<FFmpegContext::Params>("params");
    QTest::addColumn<QStringList>("expected");

    QTest::newRow("two inputs") << record(2)
                                << QStringList{"final=video1.AudioDub(audio1)+video2.AudioDub(audio2)"};

    FFmpegContext::Params silent = record();
    // Without audio a BlankClip made from the video supplies a silent track, so AudioDub and the
    // joining still have something to work on. A volume of 80 becomes Normalize(0.8).
    silent.inputInfos = {info(false)};
    silent.volume = 80;
    QTest::newRow("no audio, normalised")
        << silent << QStringList{"audio1=BlankClip(video1, audio_rate=48000).Normalize(0.8)"};

    FFmpegContext::Params louder = record();
    // Above 100 the factor goes to Amplify instead of Normalize, here 150 / 100 = 1.5.
    louder.volume = 150;
    louder.avsAudioSource = 0;
    QTest::newRow("amplified") << louder
                               << QStringList{"audio1=FFAudioSource(videoFile1, rate=48000).ConvertAudioToFloat()"
                                              ".Amplify(1.5)"};

    FFmpegContext::Params unsized = record();
    // A width of -1 still appears in the global line, but no resize call is made. The .sup ending
    // selects SupTitle, where .srt and .ass go to TextSubMod.
    unsized.width = -1;
    unsized.rotation = 3;
    unsized.avsVideoSource = 1;
    unsized.inputs[0].second = "D:/v.sup";
    QTest::newRow("no size, turned left, PGS")
        << unsized
        << QStringList{"global outputWidth=-1",
                       "video1=LWLibavVideoSource(videoFile1, fpsnum=fpsNum1, fpsden=fpsDen1).ConvertBits(8)"
                       ".ConvertToYUV420().TurnLeft().SupTitle(\"D:/v.sup\")"};

    FFmpegContext::Params anamorphic = record();
    // 64/45 is written with six significant digits, as 1.42222.
    anamorphic.inputInfos = {info(true, 64.0f / 45)};
    QTest::newRow("anamorphic")
        << anamorphic
        << QStringList{"video1=FFVideoSource(videoFile1, fpsnum=fpsNum1, fpsden=fpsDen1).ConvertBits(8)"
                       ".ConvertToYUV420().getResizeWithoutBorder(1.42222)"};

    FFmpegContext::Params cut = record();
    // Times turn into frame numbers through the final rate: at 25 fps 1.5 s gives Int(37.5) = 37.
    // The open end of -1 ms gives Int(-0.025) = 0, and an end frame of 0 makes Trim run to the end
    // of the clip.
    cut.ranges = {{1500, 3000}, {4000, -1}};
    QTest::newRow("cuts")
        << cut
        << QStringList{"cutStartFrame1=Int(Float(finalFpsNum)/finalFpsDen*1.5)",
                       "cutEndFrame1=Int(Float(finalFpsNum)/finalFpsDen*3)",
                       "cutStartFrame2=Int(Float(finalFpsNum)/finalFpsDen*4)",
                       "cutEndFrame2=Int(Float(finalFpsNum)/finalFpsDen*-0.001)",
                       "final=final.Trim(cutStartFrame1, cutEndFrame1)+final.Trim(cutStartFrame2, cutEndFrame2)"};

    FFmpegContext::Params ad = record();
    // With advertisements on, each audio source is opened with the same channel layout, since
    // AviSynth joins clips only if their audio formats agree. The head clip is also brought to the
    // final frame rate and pixel format.
    ad.adEnabled = true;
    ad.rotation = 1;
    ad.ad.headVideo = "D:/head.mp4";
    // Only the head has a level set, so Normalize(0.5) is expected on its audio and nothing on the
    // tail's.
    ad.ad.headVideoVolume = 50;
    ad.ad.tailVideo = "D:/tail.mp4";
    // Both subtitles are drawn on the main video after its turn, so they stay upright and don't
    // appear over the joined clips.
    ad.ad.headSubtitle = "D:/h.ass";
    ad.ad.tailSubtitle = "D:/t.srt";
    QTest::newRow("advertisement clips and subtitles")
        << ad
        << QStringList{"video1=FFVideoSource(videoFile1, fpsnum=fpsNum1, fpsden=fpsDen1).ConvertBits(8)"
                       ".ConvertToYUV420().getResize(0).TurnRight().TextSubMod(\"D:/h.ass\").TextSubMod(\"D:/t.srt\")",
                       "audio1=LWLibavAudioSource(videoFile1, layout=\"DL+DR\", rate=48000).ConvertAudioToFloat()",
                       "headAdVideo=FFVideoSource(\"D:/head.mp4\").getResizeWithoutBorder(0).TurnRight()"
                       ".ChangeFPS(finalFpsNum,finalFpsDen).ConvertBits(8).ConvertToYUV420()",
                       "headAdAudio=LWLibavAudioSource(\"D:/head.mp4\", layout=\"DL+DR\", rate=48000)"
                       ".ConvertAudioToFloat().Normalize(0.5)",
                       "final = headAdVideo.AudioDub(headAdAudio) + final",
                       "tailAdAudio=LWLibavAudioSource(\"D:/tail.mp4\", layout=\"DL+DR\", rate=48000)"
                       ".ConvertAudioToFloat()",
                       "final = final + tailAdVideo.AudioDub(tailAdAudio)"};

    FFmpegContext::Params marks = record();
    FFmpegContext::WatermarkParams off;
    FFmpegContext::WatermarkParams gif;
    gif.enabled = true;
    gif.picture = "D:/spin.gif";
    gif.marginX = 5;
    gif.marginY = 6;
    gif.alignLeft = false;
    gif.alignTop = false;
    // Copies the gif mark, margins included, so only the differences are set below. A still
    // picture is read with ImageSource, while the gif is opened as a video and looped.
    FFmpegContext::WatermarkParams still = gif;
    still.picture = "D:/logo.png";
    still.alignLeft = still.alignTop = true;
    still.customSize = true;
    still.size = {200, 100};
    // The clip is split so that the overlay covers the range alone. At 25 fps the frames are 25
    // and 50: Trim(0, 25), then Trim(26, 50) with the overlay, then Trim(51, 0) for the rest. A
    // start of 0 needs its own branch, because Trim(0, 0) would return the whole clip.
    still.ranges = {{1000, 2000}};
    // The disabled mark comes first and must use up no number, so the gif is watermark1 and the
    // picture watermark2.
    marks.effectiveWatermarks = {off, gif, still};
    const QString gifOverlay = ".Overlay(watermark1, mask=watermark1.ShowAlpha(), "
                               "x=final.Width-watermark1.Width-5, y=final.Height-watermark1.Height-6)";
    const QString stillOverlay = ".Overlay(watermark2, mask=watermark2.ShowAlpha(), x=5, y=6)";
    QTest::newRow("watermarks")
        << marks
        << QStringList{"watermark1=FFVideoSource(\"D:/spin.gif\", fpsnum=finalFpsNum, fpsden=finalFpsDen).Loop()",
                       "watermark1=watermark1.LanczosResize(watermark1.Width/2*2, watermark1.Height/2*2)",
                       "final=final" + gifOverlay,
                       "watermark2=ImageSource(\"D:/logo.png\", pixel_type=\"RGB32\").ConvertToRGB32()",
                       "watermark2=watermark2.LanczosResize(200/2*2, 100/2*2)",
                       "wm2StartFrame0=Int(Float(finalFpsNum)/finalFpsDen*1)",
                       "wm2EndFrame0=Int(Float(finalFpsNum)/finalFpsDen*2)",
                       "wm2LeftPart0=wm2StartFrame0>0?final.Trim(0, wm2StartFrame0)+final.Trim(wm2StartFrame0+1, "
                       "wm2EndFrame0)" + stillOverlay + ":final.Trim(wm2StartFrame0, wm2EndFrame0)" + stillOverlay,
                       "final=wm2LeftPart0 + final.Trim(wm2EndFrame0+1, 0)"};
}

void TestFFmpegContextAvs::scriptLines()
{
    QFETCH(FFmpegContext::Params, params);
    QFETCH(QStringList, expected);
    const QStringList lines = contentLines(FFmpegContext::buildAvsScript(params));
    // A line has to match as a whole; on failure the complete script is printed below the line
    // that was not found.
    for (const QString& line : expected)
        QVERIFY2(lines.contains(line), qPrintable(line + "\n--- in ---\n" + lines.join('\n')));
    // Script numbering starts at 1, so a watermark0 would mean that a list index had slipped
    // through.
    QVERIFY(!lines.join('\n').contains("watermark0"));
}

void TestFFmpegContextAvs::subtitleCopyReencodes()
{
    const QString text = "1\r\n00:00:01,000 --> 00:00:02,000\r\n字幕一\r\n\r\n2\r\n00:00:03,000 --> 00:00:04,500\r\n"
                         "字幕二\r\n\r\n";
    const QString source = writeFile("gbk.srt", QTextCodec::codecForName("GBK")->fromUnicode(text));
    // With a shift of 0 the text keeps its times and CRLF line ends; only the encoding changes and
    // the mark is put in front.
    const QString copy = FFmpegContext::prepareSubtitleFile(source, 0);
    // Both sides go through absolutePath() so that two spellings of the same folder compare equal.
    QCOMPARE(QFileInfo(copy).absolutePath(), QDir(Common::avsCachePath()).absolutePath());
    QVERIFY(copy.endsWith(".srt"));
    QFile file(copy);
    QVERIFY(file.open(QIODevice::ReadOnly));
    QCOMPARE(file.readAll(), kBom + text.toUtf8());
}

void TestFFmpegContextAvs::subtitleCopyShifts()
{
    const QString source = writeFile("a.srt", "1\n00:00:01,000 --> 00:00:02,000\nOne\n\n"
                                              "2\n00:00:03,000 --> 00:00:04,500\nTwo\n\n");
    // The shift is in milliseconds and applies to both ends of each cue: 3.0-4.5 s becomes 8.0-9.5
    // s.
    QFile file(FFmpegContext::prepareSubtitleFile(source, 5000));
    QVERIFY(file.open(QIODevice::ReadOnly));
    const QByteArray bytes = file.readAll();
    QVERIFY(bytes.startsWith(kBom));
    QVERIFY2(bytes.contains("00:00:06,000 --> 00:00:07,000") && bytes.contains("00:00:08,000 --> 00:00:09,500"),
             bytes.constData());
    QVERIFY(bytes.contains("One") && bytes.contains("Two"));
}

void TestFFmpegContextAvs::vobSubCopyKeepsIdx()
{
    // The length is given because the bytes begin with zeros, which would end a plain C string at
    // once.
    const QString sub = writeFile("movie.sub", QByteArray("\x00\x00\x01\xba", 4) + QByteArray(60, '\x44'));
    writeFile("movie.idx", "# VobSub index file, v7\n");
    // The shift of 3000 must leave both files byte for byte as they were; this kind of subtitle is
    // copied and not rewritten.
    const QString copy = FFmpegContext::prepareSubtitleFile(sub, 3000);
    QVERIFY(copy.endsWith(".sub"));
    QFile copied(copy);
    QVERIFY(copied.open(QIODevice::ReadOnly));
    QCOMPARE(copied.readAll(), Common::readFile(sub));
    const QFileInfo copyInfo(copy);
    // The index is found by its name, so the copy needs the same base name as the copied .sub.
    // completeBaseName() drops only the last ending, which keeps dots within the name.
    const QString idx = copyInfo.absolutePath() + '/' + copyInfo.completeBaseName() + ".idx";
    QFile idxCopy(idx);
    QVERIFY(idxCopy.open(QIODevice::ReadOnly));
    QCOMPARE(idxCopy.readAll(), QByteArray("# VobSub index file, v7\n"));
}

void TestFFmpegContextAvs::missingSubtitleGivesMark()
{
    // A subtitle that can't be read still yields a file, holding just the byte order mark, so
    // whatever opens the path finds an empty subtitle.
    QFile file(FFmpegContext::prepareSubtitleFile(dir.filePath("missing.ass"), 0));
    QVERIFY(file.open(QIODevice::ReadOnly));
    QCOMPARE(file.readAll(), kBom);
}

void TestFFmpegContextAvs::prepareCopiesFiles()
{
    const QString picture = writeFile("logo.png", "not really a picture");
    const QString subtitle = writeFile("b.srt", "1\n00:00:01,000 --> 00:00:02,000\nB\n\n");
    // Built without record(), because that helper sets the prepared flag and this test needs
    // prepare() to do its work.
    FFmpegContext::Params params;
    params.inputs = {{dir.filePath("absent.mp4"), subtitle}};
    FFmpegContext::WatermarkParams mark;
    mark.enabled = true;
    mark.picture = picture;
    params.watermarks = {mark};
    params.prepare();
    QVERIFY(params.prepared);
    // The video does not exist, yet it gets an entry, which keeps inputInfos in step with inputs.
    QCOMPARE(params.inputInfos.size(), 1);
    const QString cache = QDir(Common::avsCachePath()).absolutePath();
    QCOMPARE(QFileInfo(params.inputs.first().second).absolutePath(), cache);
    QCOMPARE(QFileInfo(params.watermarks.first().picture).absolutePath(), cache);
    QCOMPARE(Common::readFile(params.watermarks.first().picture), QByteArray("not really a picture"));
    // The effective list has to point at the copied picture, so it must be formed after the
    // copying.
    QCOMPARE(params.effectiveWatermarks.first().picture, params.watermarks.first().picture);

    const QString copied = params.inputs.first().second;
    // A second call on a prepared job must change nothing; otherwise the copy would itself be
    // copied again under another path.
    params.prepare();
    QCOMPARE(params.inputs.first().second, copied);
}

void TestFFmpegContextAvs::adWatermarkShiftedBehindHead()
{
    FFmpegContext::Params params;
    FFmpegContext::WatermarkParams own;
    own.enabled = true;
    params.watermarks = {own};
    params.adEnabled = true;
    params.ad.watermark.enabled = true;
    // These times count from the start of the main part. A head of 3000 ms moves 1000-2000 to
    // 4000-5000 and the second start to 8000, while the open end stays -1, since adding to it
    // would turn it into a real time of 2999.
    params.ad.watermark.ranges = {{1000, 2000}, {5000, -1}};
    params.ad.headVideo = "head.mp4";
    // Filled in by hand because prepare() is not called here; the shift is taken from this
    // duration.
    params.headAdInfo = {{MediaTool::DurationMs, 3000}};
    const QList<FFmpegContext::WatermarkParams> list = params.effectiveWatermarkList();
    QCOMPARE(list.size(), 2);
    QCOMPARE(list.last().ranges, QList<FFmpegContext::Range>({{4000, 5000}, {8000, -1}}));
    // Only enabled marks are listed, so the job's own one remains.
    params.ad.watermark.enabled = false;
    QCOMPARE(params.effectiveWatermarkList().size(), 1);
}

QTEST_GUILESS_MAIN(TestFFmpegContextAvs)
#include "tst_ffmpegcontext_avs.moc"
