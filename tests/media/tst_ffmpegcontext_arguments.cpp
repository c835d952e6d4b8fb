/*
 * Compares the arguments built from hand-made job records with complete expected token lists.
 * record() fills in the stream properties and marks the job as prepared; head() and a common tail
 * supply the tokens that stay the same, so a row spells out only what its option changes. The
 * lists are compared token by token because ffmpeg applies an option to the file that follows it,
 * which makes the order part of the result. Separate tests cover the cases that need a lookup
 * function, a script on disk or a single helper.
 */
#include "media/ffmpegcontext.h"
#include "media/mediatool.h"

#include <QTemporaryDir>
#include <QtTest>

// Token lists of the command-line builder, over records whose media properties are given, so no
// file is probed or copied.
class TestFFmpegContextArguments : public QObject {
    Q_OBJECT

private slots:
    // QtTest pairs this with arguments() by its name and runs that test once for each row.
    void arguments_data();
    void arguments();
    void emptyRecord();
    void imageSubtitleOffset();
    void avsRouteWritesScript();
    void videoStreamLabel_data();
    void videoStreamLabel();
    void helpers();
};

namespace {

using Info = FFmpegContext::MediaInfo;

const QString kIn = "/media/in.mp4";
const QString kIn2 = "/media/in2.mp4";
const QString kOut = "/media/out.mp4";
// Fits a picture into 1280x720 without distortion, where a is its aspect ratio and -2 means an
// even size that keeps the ratio. A 4:3 picture gives a*720 = 960, so it becomes 960x720 with bars
// of 160 at the sides; a 2:1 picture gives 1440, so it becomes 1280x640 with bars of 40 above and
// below.
const QString kFit720 = "scale='if(gt(a*720,1280),1280,-2)':'if(gt(a*720,1280),-2,720)',"
                        "pad=1280:720:(ow-iw)/2:(oh-ih)/2";

// The probe text lets the builder name the stream as 0:v:0; the row without it expects plain 0:v.
// The 10000 ms duration returns as "-t 10" in imageSubtitleOffset.
Info videoInfo(int width, int height, bool audio = true, float sampleAspect = 1.0f)
{
    return {{MediaTool::RawProbeOutput,
             R"({"streams":[{"index":0,"codec_type":"video","codec_name":"h264"}]})"},
            {MediaTool::HasVideo, true},
            {MediaTool::HasAudio, audio},
            {MediaTool::DisplayWidth, width},
            {MediaTool::DisplayHeight, height},
            {MediaTool::SampleAspectRatio, sampleAspect},
            {MediaTool::DurationMs, 10000}};
}

// A record already prepared with the given properties of its inputs.
FFmpegContext::Params record(const QList<Info>& infos, int width = 1280, int height = 720)
{
    FFmpegContext::Params params;
    // Only two paths are on hand, so infos may hold two entries at most.
    const QStringList videos{kIn, kIn2};
    for (int i = 0; i < infos.size(); ++i)
        params.inputs.append({videos.at(i), QString()});
    params.output = kOut;
    params.width = width;
    params.height = height;
    params.prepared = true;
    params.inputInfos = infos;
    return params;
}

// Tokens from the first input up to the stream maps. With one input, index 2 is the place right
// after it, where rows insert further inputs or a preset.
QStringList head(const QStringList& inputs = {kIn})
{
    QStringList list;
    for (const QString& input : inputs)
        list << "-i" << input;
    return list << "-vcodec" << "libx264" << "-acodec" << "libfdk_aac" << "-map_metadata" << "-1"
                << "-map_chapters" << "-1";
}

// Sits 10 pixels from the top left corner unless a row changes the alignment.
FFmpegContext::WatermarkParams watermark(const QString& picture)
{
    FFmpegContext::WatermarkParams mark;
    mark.enabled = true;
    mark.picture = picture;
    mark.marginX = 10;
    mark.marginY = 10;
    return mark;
}

} // namespace

void TestFFmpegContextArguments::arguments_data()
{
    // The column names have to match the variables fetched in arguments().
    QTest::addColumn<FFmpegContext::Params>("params");
    QTest::addColumn<QStringList>("expected");

    const QStringList tail{"-y", kOut};
    const Info fullHd = videoInfo(1920, 1080);
    // Equal to the output size of record(), so these rows need no scaling and map the source
    // stream directly.
    const Info hd = videoInfo(1280, 720);

    QTest::newRow("fit and pad") << record({fullHd})
                                 << head() + QStringList{"-filter_complex", "[0:v:0]" + kFit720 + "[out0]", "-map",
                                                         "[out0]", "-map", "0:a"} + tail;

    QTest::newRow("no filter needed") << record({hd}) << head() + QStringList{"-map", "0:v:0", "-map", "0:a"} + tail;

    FFmpegContext::Params noProbe = record({Info{}});
    // A size of 0 for both the job and the input leaves nothing to scale to, so no filter may
    // appear.
    noProbe.width = noProbe.height = 0;
    noProbe.inputInfos = {{{MediaTool::DisplayWidth, 0}, {MediaTool::DisplayHeight, 0}, {MediaTool::HasAudio, true}}};
    QTest::newRow("no probe data, size kept")
        << noProbe << head() + QStringList{"-map", "0:v", "-map", "0:a"} + tail;

    FFmpegContext::Params yadif = record({hd});
    // "-yadif" is not an ffmpeg option but a switch for the builder: it becomes a filter and must
    // not reach the command, while "-tune film" is passed on behind the maps.
    yadif.extraArgs = QStringList{"-yadif", "-tune", "film"};
    QTest::newRow("yadif without graph")
        << yadif
        << head() + QStringList{"-vf", "yadif=mode=send_field:parity=auto:deint=all", "-map", "0:v:0", "-map", "0:a",
                                "-tune", "film"} + tail;

    FFmpegContext::Params bwdif = record({fullHd});
    // Once a graph exists the deinterlacer has to join it, as ffmpeg refuses -vf on a stream that
    // comes out of -filter_complex. It stands before the scaling, which would blend the lines of
    // the two fields.
    bwdif.extraArgs = QStringList{"-bwdif"};
    QTest::newRow("bwdif into the graph")
        << bwdif
        << head() + QStringList{"-filter_complex",
                                "[0:v:0]bwdif=mode=send_field:parity=auto:deint=all," + kFit720 + "[out0]", "-map",
                                "[out0]", "-map", "0:a"} + tail;

    // concat needs pictures of equal size, so both inputs are fitted first. Its pads are given
    // input by input, video before audio.
    QTest::newRow("join two inputs")
        << record({fullHd, fullHd})
        << head({kIn, kIn2})
               + QStringList{"-filter_complex",
                             "[0:v:0]" + kFit720 + "[v0];[1:v:0]" + kFit720
                                 + "[v1];[v0][0:a][v1][1:a]concat=n=2:v=1:a=1[concat_v][concat_a]",
                             "-map", "[concat_v]", "-map", "[concat_a]"}
               + tail;

    // A map of 0:a would make ffmpeg fail here, since the input has no audio stream to match.
    QTest::newRow("no audio drops its map")
        << record({videoInfo(1280, 720, false)}) << head() + QStringList{"-map", "0:v:0"} + tail;

    FFmpegContext::Params louder = record({videoInfo(1280, 720, false)});
    louder.volume = 150;
    QTest::newRow("volume above 100 on a silent input")
        << louder
        << head() + QStringList{"-filter_complex", "[0:a]volume=1.5[a0]", "-map", "0:v:0", "-map", "[a0]"} + tail;

    FFmpegContext::Params gain = record({hd});
    // A gain keeps its unit as "-3.5dB", while a percentage is written as a plain factor.
    gain.gainDb = -3.5f;
    QTest::newRow("gain in dB")
        << gain
        << head() + QStringList{"-filter_complex", "[0:a]volume=-3.5dB[a0]", "-map", "0:v:0", "-map", "[a0]"} + tail;

    FFmpegContext::Params firstPass = record({hd});
    firstPass.rateMode = FFmpegContext::TwoPass;
    // 2000 << 10 is 2048000 bits per second; divided by 1024 it is written as 2000k.
    firstPass.videoBitrate = 2000 << 10;
    firstPass.extraArgs = QStringList{"-g", "50"};
    // The log name passes through unchanged and has to be the same in both passes, because the
    // second reads what the first wrote.
    firstPass.passLogFile = "{log}";
    // pass counts from 0, so the default gives "-pass 1". The output goes to NUL, a name without
    // an extension to derive a format from, hence the explicit "-f mp4".
    QTest::newRow("two-pass, first pass")
        << firstPass
        << head() + QStringList{"-map", "0:v:0", "-map", "0:a", "-vb", "2000k", "-g", "50", "-pass", "1", "-f",
                                "mp4", "-passlogfile", "{log}", "-y", "NUL"};
    FFmpegContext::Params secondPass = firstPass;
    secondPass.pass = 1;
    QTest::newRow("two-pass, second pass")
        << secondPass
        << head() + QStringList{"-map", "0:v:0", "-map", "0:a", "-vb", "2000k", "-g", "50", "-pass", "2",
                                "-passlogfile", "{log}"} + tail;

    FFmpegContext::Params mp2 = record({hd});
    mp2.audioCodecId = 5;
    // 204800 / 1024 is 200, and the next power of two below it is 128. The AAC row with the same
    // rate keeps 200k.
    mp2.audioBitrate = 204800;
    QStringList mp2Head = head();
    mp2Head[mp2Head.indexOf("libfdk_aac")] = "libtwolame";
    QTest::newRow("MP2 rate rounded down to a power of two")
        << mp2 << mp2Head + QStringList{"-map", "0:v:0", "-map", "0:a", "-ab", "128k"} + tail;
    FFmpegContext::Params aac = record({hd});
    aac.audioBitrate = 204800;
    QTest::newRow("AAC rate") << aac << head() + QStringList{"-map", "0:v:0", "-map", "0:a", "-ab", "200k"} + tail;

    // Copied from the AAC job with its audio rate still set, yet neither -vb nor -ab is expected
    // in this mode.
    FFmpegContext::Params crf = aac;
    crf.rateMode = FFmpegContext::Crf;
    crf.crf = 20;
    crf.preset = "slow";
    QStringList crfHead = head();
    // Inserting in ascending order lets each index be the token's final place.
    crfHead.insert(2, "-preset");
    crfHead.insert(3, "slow");
    QTest::newRow("CRF writes no bit rate")
        << crf << crfHead + QStringList{"-map", "0:v:0", "-map", "0:a", "-crf", "20"} + tail;

    FFmpegContext::Params openRange = record({hd});
    // An end of -1 means up to the end of the input, so only -ss is written and no -t.
    openRange.ranges = {{2500, -1}};
    QTest::newRow("one open range")
        << openRange << head() + QStringList{"-ss", "2.5", "-map", "0:v:0", "-map", "0:a"} + tail;
    FFmpegContext::Params oneRange = record({hd});
    // -t takes a length and not an end time: 84500 - 1000 = 83500 ms gives 83.5.
    oneRange.ranges = {{1000, 84500}};
    QTest::newRow("one closed range")
        << oneRange << head() + QStringList{"-ss", "1", "-t", "83.5", "-map", "0:v:0", "-map", "0:a"} + tail;

    FFmpegContext::Params ranges = record({hd});
    // Several ranges can't be expressed with -ss and -t, so frames are selected by time and the
    // terms are added, any non-zero sum keeping the frame. setpts and asetpts then count the
    // timestamps anew; without them the gaps of the removed parts would remain.
    ranges.ranges = {{1000, 2000}, {5000, -1}};
    QTest::newRow("several ranges, the last one open")
        << ranges
        << head()
               + QStringList{"-filter_complex",
                             "[0:v:0]select='between(t,1,2)+gte(t,5)',setpts=N/FRAME_RATE/TB[out0];"
                             "[0:a]aselect='between(t,1,2)+gte(t,5)',asetpts=N/SR/TB[a0]",
                             "-map", "[out0]", "-map", "[a0]"}
               + tail;

    FFmpegContext::Params sized = record({hd});
    FFmpegContext::WatermarkParams bottomLeft = watermark("/media/logo.png");
    // Bottom alignment measures from the lower edge, giving y=main_h-overlay_h-10. The logo is the
    // second input, so it is read as [1:0] and scaled before the overlay.
    bottomLeft.alignTop = false;
    bottomLeft.customSize = true;
    bottomLeft.size = {200, 100};
    sized.effectiveWatermarks = {bottomLeft};
    QStringList sizedHead = head();
    sizedHead.insert(2, "-i");
    sizedHead.insert(3, "/media/logo.png");
    QTest::newRow("watermark of custom size")
        << sized
        << sizedHead + QStringList{"-filter_complex",
                                   "[1:0]scale=200x100[wm0];[0:v:0][wm0]overlay='x=10:y=main_h-overlay_h-10'[out0]",
                                   "-map", "[out0]", "-map", "0:a"} + tail;

    FFmpegContext::Params gif = record({hd});
    FFmpegContext::WatermarkParams looped = watermark("/media/spin.gif");
    looped.alignLeft = false;
    // The times are in milliseconds, so 0 to 1500 becomes enable=between(t,0,1.5).
    looped.ranges = {{0, 1500}};
    FFmpegContext::WatermarkParams off = watermark("/media/off.png");
    off.enabled = false;
    // The disabled mark stands first on purpose: it must add no input, or the gif would no longer
    // be [1:0].
    gif.effectiveWatermarks = {off, looped};
    QStringList gifHead = head();
    // An input option, so it has to stand before the gif's own -i. With the value 0 the gif
    // repeats without end, which is why the overlay needs shortest=1 to stop with the video.
    gifHead.insert(2, "-ignore_loop");
    gifHead.insert(3, "0");
    gifHead.insert(4, "-i");
    gifHead.insert(5, "/media/spin.gif");
    QTest::newRow("gif watermark shown for a range")
        << gif
        << gifHead + QStringList{"-filter_complex",
                                 "[0:v:0][1:0]overlay='shortest=1:x=main_w-overlay_w-10:y=10:enable=between(t,0,1.5)'"
                                 "[out0]",
                                 "-map", "[out0]", "-map", "0:a"} + tail;

    FFmpegContext::Params subtitle = record({fullHd});
    // The path is escaped twice. For the filter option the quote, the colon and the backslash each
    // get a backslash; then the whole value is put in single quotes for the graph, where an inner
    // quote is written as '\''. So it's becomes it\'\''s, while brackets, comma and semicolon are
    // covered by the outer quotes.
    subtitle.inputs[0].second = "/subs/it's [a],b;c:d\\e.srt";
    // Styles are looked up by subtitle path, so the path has to be set first. The quotes in the
    // style already belong to the option syntax and get the graph escaping only.
    subtitle.forceStyles.insert(subtitle.inputs[0].second, ":force_style='FontSize=30,Bold=1'");
    QTest::newRow("text subtitle escaped for option and graph")
        << subtitle
        << head() + QStringList{"-filter_complex",
                                "[0:v:0]" + kFit720
                                    + ",subtitles='/subs/it\\'\\''s [a],b;c\\:d\\\\e.srt:shaping=complex:charenc=UTF-8"
                                      ":force_style='\\''FontSize=30,Bold=1'\\'''[out0]",
                                "-map", "[out0]", "-map", "0:a"} + tail;

    // A 720x576 picture with pixels of 64:45 is shown 1024 wide. With no size asked for, it is
    // scaled to that width and its pixels are declared square; with the old ratio left in place a
    // player would stretch it again.
    FFmpegContext::Params anamorphic = record({videoInfo(1024, 576, true, 64.0f / 45)}, -1, -1);
    QTest::newRow("anamorphic source keeps its displayed size")
        << anamorphic
        << head() + QStringList{"-filter_complex", "[0:v:0]scale=1024:576,setsar=sar=1/1[out0]", "-map", "[out0]",
                                "-map", "0:a"} + tail;

    FFmpegContext::Params rotated = record({hd});
    // Rotation 3 is a quarter turn to the left, which is transpose=2.
    rotated.rotation = 3;
    rotated.rateMode = FFmpegContext::Hwaccel;
    // Both -hwaccel and -noautorotate apply to the input, so they come ahead of its -i. The
    // encoder stays libx264.
    rotated.noAutoRotate = true;
    QTest::newRow("rotation, hardware mode without a detected encoder")
        << rotated
        << QStringList{"-hwaccel", "auto", "-noautorotate"} + head()
               + QStringList{"-filter_complex", "[0:v:0]transpose=2[out0]", "-map", "[out0]", "-map", "0:a"} + tail;

    FFmpegContext::Params vp9 = record({hd});
    vp9.videoCodecId = 4;
    vp9.audioCodecId = 2;
    // The option has to go together with its value, as a lone "1" would be taken for an output
    // file.
    vp9.extraArgs = QStringList{"-profile:v", "1"};
    QStringList vp9Head = head();
    vp9Head[vp9Head.indexOf("libx264")] = "libvpx-vp9";
    vp9Head[vp9Head.indexOf("libfdk_aac")] = "libopus";
    QTest::newRow("VP9 drops the profile and runs one thread")
        << vp9 << vp9Head + QStringList{"-map", "0:v:0", "-map", "0:a", "-threads", "1"} + tail;

    FFmpegContext::Params relative = record({hd});
    // A name beginning with a dash would be read as an option; the absolute path begins
    // differently. head({}) supplies the codec tokens without any input.
    relative.inputs[0].first = "-rf.mp4";
    relative.output = "-out.mp4";
    QTest::newRow("relative names made absolute")
        << relative
        << QStringList{"-i", QDir::current().absoluteFilePath("-rf.mp4")} + head({}).mid(0)
               + QStringList{"-map", "0:v:0", "-map", "0:a", "-y", QDir::current().absoluteFilePath("-out.mp4")};

    FFmpegContext::Params vobSub = record({hd});
    // A .sub file adds two inputs, itself as 1 and its .idx as 2, so the subtitle stream is [2:s]
    // and the logo moves to [3:0]. scale2ref sizes the subtitle picture to the video before the
    // overlay.
    vobSub.inputs[0].second = "/subs/v.sub";
    vobSub.effectiveWatermarks = {watermark("/media/logo.png")};
    QStringList vobSubHead = head();
    vobSubHead.insert(2, "-i");
    vobSubHead.insert(3, "/subs/v.sub");
    vobSubHead.insert(4, "-i");
    vobSubHead.insert(5, "/subs/v.idx");
    vobSubHead.insert(6, "-i");
    vobSubHead.insert(7, "/media/logo.png");
    QTest::newRow("VobSub through its index, watermark numbered after both")
        << vobSub
        << vobSubHead + QStringList{"-filter_complex",
                                    "[2:s][0:v:0]scale2ref[sub0][vid0];[vid0][sub0]overlay[v_s0];"
                                    "[v_s0][3:0]overlay='x=10:y=10'[out0]",
                                    "-map", "[out0]", "-map", "0:a"} + tail;

    // The subtitle file follows both videos and so is input 2. Deinterlacing comes before the
    // overlay, because the subtitle picture has no fields and would only be harmed by it. The
    // second video already has the target size and enters concat directly.
    FFmpegContext::Params deinterlacedJoin = record({fullHd, hd});
    deinterlacedJoin.inputs[0].second = "/subs/a.sup";
    deinterlacedJoin.extraArgs = QStringList{"-bwdif"};
    QTest::newRow("deinterlacing before an image subtitle overlay")
        << deinterlacedJoin
        << head({kIn, kIn2, "/subs/a.sup"})
               + QStringList{"-filter_complex",
                             "[0:v:0]bwdif=mode=send_field:parity=auto:deint=all[v0_deint];"
                             "[2:s][v0_deint]scale2ref[sub0][vid0];[vid0][sub0]overlay[v_s0];[v_s0]" + kFit720
                                 + "[v0];[v0][0:a][1:v:0][1:a]concat=n=2:v=1:a=1[concat_v][concat_a]",
                             "-map", "[concat_v]", "-map", "[concat_a]"}
               + tail;

    FFmpegContext::Params nulName = record({hd});
    // As an output name given by the user it becomes an absolute path, unlike the bare NUL token
    // that the first pass writes.
    nulName.output = "NUL";
    QTest::newRow("a file named NUL is not the null device")
        << nulName << head() + QStringList{"-map", "0:v:0", "-map", "0:a", "-y", QDir::current().absoluteFilePath("NUL")};
}

void TestFFmpegContextArguments::arguments()
{
    QFETCH(FFmpegContext::Params, params);
    QFETCH(QStringList, expected);
    QCOMPARE(FFmpegContext::buildArguments(params), expected);
}

void TestFFmpegContextArguments::emptyRecord()
{
    // No command is built while the inputs or the output are missing; the second check has an
    // input but still no output.
    FFmpegContext::Params params;
    QVERIFY(FFmpegContext::buildArguments(params).isEmpty());
    params.inputs = {{kIn, QString()}};
    QVERIFY(FFmpegContext::buildArguments(params).isEmpty());
}

void TestFFmpegContextArguments::imageSubtitleOffset()
{
    FFmpegContext::Params params = record({videoInfo(1280, 720)});
    params.inputs[0].second = "/subs/a.sup";
    params.output = "/media/out.MKV";
    // Stands in for reading the subtitle file: it reports a start of 1500 ms for this path. The
    // offset is expected as -itsoffset right before the subtitle's -i, since it applies to the
    // next input alone.
    const auto lookup = [](const QString& path, int* startMs) {
        *startMs = path == "/subs/a.sup" ? 1500 : 0;
        return true;
    };
    QCOMPARE(FFmpegContext::buildArguments(params, lookup),
             QStringList({"-i", kIn, "-itsoffset", "1500ms", "-i", "/subs/a.sup", "-vcodec", "libx264", "-acodec",
                          "libfdk_aac", "-map_metadata", "-1", "-map_chapters", "-1", "-ss", "0", "-t", "10",
                          "-filter_complex", "[1:s][0:v:0]scale2ref[sub0][vid0];[vid0][sub0]overlay[out0]", "-map",
                          "[out0]", "-map", "0:a", "-y", "/media/out.MKV"}));
}

void TestFFmpegContextArguments::avsRouteWritesScript()
{
    QTemporaryDir dir;
    FFmpegContext::Params params = record({videoInfo(1280, 720)});
    params.useAvs = true;
    params.avsScriptPath = dir.filePath("job.avs");
    params.ranges = {{0, 1000}, {2000, 3000}};
    // Building the arguments also writes the script file. The script is then the only input, and
    // the ranges appear as Trim calls inside it, so neither -ss nor a select filter is expected.
    const QStringList arguments = FFmpegContext::buildArguments(params);
    QCOMPARE(arguments, QStringList({"-i", params.avsScriptPath, "-vcodec", "libx264", "-acodec", "libfdk_aac",
                                     "-map_metadata", "-1", "-map_chapters", "-1", "-y", kOut}));
    QFile script(params.avsScriptPath);
    QVERIFY(script.open(QIODevice::ReadOnly));
    const QByteArray text = script.readAll();
    QVERIFY(text.startsWith("LoadPlugin(\""));
    QVERIFY(text.contains("final=final.Trim(cutStartFrame1, cutEndFrame1)+final.Trim(cutStartFrame2, cutEndFrame2)\r\n"));
}

void TestFFmpegContextArguments::videoStreamLabel_data()
{
    QTest::addColumn<QString>("probe");
    QTest::addColumn<QString>("expected");
    QTest::newRow("no probe output") << "" << "3:v";
    // JSON that breaks off can't be parsed and is treated like no probe at all, giving the label
    // without a stream number.
    QTest::newRow("cut-off output") << R"({"streams":[{"codec_type":"video")" << "3:v";
    // The number counts video streams only: the audio stream is passed over, the mjpeg cover is 0
    // and the h264 stream is 1.
    QTest::newRow("cover picture first")
        << R"({"streams":[{"codec_type":"audio","codec_name":"mp3"},{"codec_type":"video","codec_name":"mjpeg"},
              {"codec_type":"video","codec_name":"h264"}]})"
        << "3:v:1";
    // With no other video stream to choose, the label falls back to the general form and does not
    // point at the cover.
    QTest::newRow("only a cover picture") << R"({"streams":[{"codec_type":"video","codec_name":"mjpeg"}]})" << "3:v";
}

void TestFFmpegContextArguments::videoStreamLabel()
{
    QFETCH(QString, probe);
    QFETCH(QString, expected);
    QCOMPARE(FFmpegContext::videoStreamLabel(3, {{MediaTool::RawProbeOutput, probe}}), expected);
}

void TestFFmpegContextArguments::helpers()
{
    // Milliseconds become seconds and the ranges are joined with +, which acts as "or" in a filter
    // expression.
    QCOMPARE(FFmpegContext::rangesExpression({{0, 83500}, {90000, 91000}}),
             QString("between(t,0,83.5)+between(t,90,91)"));
    QCOMPARE(FFmpegContext::stripBrackets("[v0]"), QString("v0"));
    // Brackets are removed only as a pair, so a label with one of them stays as it is.
    QCOMPARE(FFmpegContext::stripBrackets("[v0"), QString("[v0"));
    QStringList list{"-a", "-profile:v", "high", "-b"};
    FFmpegContext::removeOption(list, "-profile:v");
    QCOMPARE(list, QStringList({"-a", "-b"}));
    // The option is the last token and has no value, so only the token itself is there to remove.
    list = QStringList{"-a", "-profile:v"};
    FFmpegContext::removeOption(list, "-profile:v");
    QCOMPARE(list, QStringList({"-a"}));
}

QTEST_GUILESS_MAIN(TestFFmpegContextArguments)
#include "tst_ffmpegcontext_arguments.moc"
