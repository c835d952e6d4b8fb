// The job record the video making page builds from its controls, and those records run
// through the installed ffmpeg on a short generated clip.

#include "Frames/video/videomakingpage.h"
#include "core/common_paths.h"
#include "core/globalsettings.h"
#include "media/ffmpeglaunch.h"
#include "media/mediatool.h"
#include "project/projectmanage.h"
#include "tests/support/lavfimedia.h"
#include "widgets/subtitletimeedit.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QProcess>
#include <QSpinBox>
#include <QTemporaryDir>
#include <QtTest>

namespace {

// QVERIFY returns from the function it stands in, so a failed open is recorded here and ends this
// helper, while the caller carries on to its next line. The QFile destructor flushes and closes
// the file, so the bytes are on disk when the call returns.
void writeFile(const QString& path, const QByteArray& bytes)
{
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(bytes);
}

// Gives an empty text for no ranges, "500-1500" for the one pair 500 and 1500, and joins further
// pairs with commas in list order.
QString pairText(const QList<FFmpegContext::Range>& ranges)
{
    QStringList parts;
    for (const auto& range : ranges)
        parts << QStringLiteral("%1-%2").arg(range.first).arg(range.second);
    return parts.join(QLatin1Char(','));
}

// The record as "field=value" texts, the form the table states its expectations in.
QMap<QString, QString> fields(const FFmpegContext::Params& params, const QString& folder)
{
    // Cuts the temporary folder off a path, so the table can say "sub_make.ass" although the
    // folder has a new name on each run. The path comes in by value because replace() changes the
    // string in place.
    const auto local = [&folder](QString path) { return path.replace(folder + QLatin1Char('/'), QString()); };
    // Reads the first input with value(0), which gives a pair of empty texts for an empty list
    // instead of indexing past its end. Flags come out as "1" or "0". The style text is looked up
    // by the subtitle's full path and cut at 39 characters, the exact length of
    // ":force_style=ScaledBorderAndShadow=yes,", so the row that checks it does not depend on the
    // style values that follow.
    return {
        {"inputs", QString::number(params.inputs.size())},
        {"video", local(params.inputs.value(0).first)},
        {"subtitle", local(params.inputs.value(0).second)},
        {"mode", QString::number(params.rateMode)},
        {"crf", QString::number(params.crf)},
        {"preset", params.preset},
        {"videoCodec", QString::number(params.videoCodecId)},
        {"audioCodec", QString::number(params.audioCodecId)},
        {"videoBitrate", QString::number(params.videoBitrate)},
        {"audioBitrate", QString::number(params.audioBitrate)},
        {"size", QStringLiteral("%1x%2").arg(params.width).arg(params.height)},
        {"ranges", pairText(params.ranges)},
        {"volume", QString::number(params.volume)},
        {"rotation", QString::number(params.rotation)},
        {"watermarks", QString::number(params.watermarks.size())},
        {"watermark", params.watermarks.isEmpty() ? QString() : params.watermarks.first().picture},
        {"ad", QString::number(params.adEnabled)},
        {"avs", QString::number(params.useAvs)},
        {"hw", params.hwDecodeArgs.join(QLatin1Char(' '))},
        {"forceStyles", QString::number(params.forceStyles.size())},
        {"forceStyleStart", params.forceStyles.value(params.inputs.value(0).second).left(39)},
    };
}

} // namespace

// Keeps one folder of fixtures for the whole run and one fresh page for each data row. The tests
// set controls through apply(), take the record from buildParams() and compare it directly or hand
// it on to ffmpeg.
class TestVideoMakingParams : public QObject {
    Q_OBJECT

private slots:
    // Qt Test calls initTestCase() once before the tests, and init() and cleanup() around each
    // test function and each of its data rows.
    void initTestCase();
    void init();
    void cleanup();

    void buildParams_data();
    void buildParams();
    void avisynthScriptPathIsNewInTheCache();
    void oggVorbisRateIsClamped();
    void burntRecordsRunOnFFmpeg_data();
    void burntRecordsRunOnFFmpeg();

private:
    // "name=value" settings applied in order: buttons take 1/0, combos an index, spins and time
    // edits a number, line edits a text. "source" and "sub" pick fixture files.
    void apply(const QStringList& controls);
    // Joins the name to the folder without looking whether such a file exists, so it serves for
    // outputs still to be written too.
    QString path(const QString& name) const { return dir.filePath(name); }
    // One decoded picture as bytes of brightness, 320 * 240 = 76800 of them for the fixtures; a
    // failed decode shows as a different size, which the caller has to check.
    QByteArray grayFrame(const QString& video, double seconds) const;

    // Deleted with its contents when the test object goes.
    QTemporaryDir dir;
    // Owned here: made in init(), deleted in cleanup(), and valid only between the two.
    VideoMakingPage* page = nullptr;
};

// Makes the media and subtitle fixtures that the rows pick by name. Several expectations rest on
// their sizes and times, so a change here has to be carried through to the tables and checks
// below.
void TestVideoMakingParams::initTestCase()
{
    // A skip inside initTestCase() skips the whole set of tests, so a machine without the tools
    // reports no failures.
    if (!mediaToolsPresent({"ffmpeg", "ffprobe"}))
        QSKIP("ffmpeg and ffprobe are needed");
    QVERIFY(QDir().mkpath(Common::tempPath()));
    // Later checks repeat these figures: apply() waits for the width 320, the Vorbis test clamps
    // for 2 channels at 44100 Hz, and the finished file must last about 2000 ms.
    QVERIFY(makeLavfiMedia(path("h264.mp4"), {"-f", "lavfi", "-i", "testsrc2=s=320x240:r=25:d=2", "-f", "lavfi", "-i",
                                              "sine=frequency=440:duration=2", "-c:v", "libx264", "-c:a", "aac",
                                              "-ac", "2", "-ar", "44100", "-shortest"}));
    // Also 320 wide, because apply() waits for that width whichever source a row names. It has no
    // audio stream.
    QVERIFY(makeLavfiMedia(path("hevc.mkv"), {"-f", "lavfi", "-i", "testsrc2=s=320x240:r=25:d=1", "-c:v", "libx265",
                                              "-x265-params", "log-level=none"}));
    // The line's end, 1800 ms, returns as the range "0-1800" in the subtitle time row, and the
    // picture check at 1 s falls inside the line's time.
    writeFile(path("sub.srt"), "1\n00:00:00,500 --> 00:00:01,800\nHELLO WORLD\n\n");
    // The script's resolution equals the picture's, so font size and margins are not scaled.
    // Alignment 2 puts the text at the bottom centre, which the picture check needs when it looks
    // for changes in the lowest quarter.
    writeFile(path("sub.ass"), "[Script Info]\nScriptType: v4.00+\nPlayResX: 320\nPlayResY: 240\n\n[V4+ Styles]\n"
                               "Format: Name, Fontname, Fontsize, PrimaryColour, SecondaryColour, OutlineColour, "
                               "BackColour, Bold, Italic, Underline, StrikeOut, ScaleX, ScaleY, Spacing, Angle, "
                               "BorderStyle, Outline, Shadow, Alignment, MarginL, MarginR, MarginV, Encoding\n"
                               "Style: Default,DejaVu Sans,28,&H00FFFFFF,&H000000FF,&H00000000,&H00000000,0,0,0,0,"
                               "100,100,0,0,1,2,0,2,10,10,10,1\n\n[Events]\n"
                               "Format: Layer, Start, End, Style, Name, MarginL, MarginR, MarginV, Effect, Text\n"
                               "Dialogue: 0,0:00:00.50,0:00:01.80,Default,,0,0,0,,HELLO WORLD\n");
    // The two VobSub files share a base name, since the index and the picture data belong together
    // by name.
    writeFile(path("vob.idx"), "# VobSub index file, v7 (do not modify this line!)\nsize: 720x480\n");
    // The content need not hold subtitles, because the row that names this file builds a record
    // and does not run ffmpeg.
    writeFile(path("vob.sub"), QByteArray(2048, '\0'));
    writeFile(path("pgs.sup"), QByteArray("PG") + QByteArray(11, '\0'));
    // An empty file will do: the watermark row checks the stored path and does not decode the
    // picture.
    writeFile(path("mark.png"), QByteArray());
    SubCtx::SubtitleData styled;
    styled.format = 6;
    styled.languages = TranslationProperty{0, 16, true, false};
    SubCtx::SubtitleDialog line;
    line.start = 500;
    line.end = 1500;
    line.ext.original = QStringLiteral("styled");
    styled.primaryPart.dialogs << line;
    // A style value stored in the project. The row for this project expects a forced style on its
    // SRT copy, while the plain SRT row expects none.
    styled.srtMeta.insert(QStringLiteral("Fontsize"), QStringLiteral("30"));
    // Set before the document is written, so the global languages and those inside the document
    // agree.
    GlobalSettings::instance()->translationProperty = styled.languages;
    QVERIFY(ProjectManage::writeDocumentFile(styled, path("styled.zvuml"), 2, true));
    // The watermark picture comes from the settings, not from a control, which is why the
    // watermark row has nothing more to do than tick its box.
    GlobalSettings::instance()->setValue(GlobalSettings::WatermarkFile, path("mark.png"));
}

// Builds a new page for each row, so controls set by one row do not reach the next.
void TestVideoMakingParams::init()
{
    // Overwritten before the page is constructed, so nothing an earlier row stored under this key
    // is there when the new page starts.
    GlobalSettings::instance()->setValue(GlobalSettings::VideoMakingSetting, QString());
    page = new VideoMakingPage;
}

// Runs after a failed row as well, so a failure does not leave its page or its subtitle copies to
// the next row.
void TestVideoMakingParams::cleanup()
{
    delete page;
    page = nullptr;
    // buildParams() compares the folder's "_make" files with the row's expected copy, so one left
    // over would fail a later row. No fixture may have "_make" in its name, as it would be deleted
    // here. entryList() gives bare names, hence path() around each.
    for (const QString& copy : QDir(dir.path()).entryList({"*_make*"}))
        QFile::remove(path(copy));
}

// The order of the list matters: opening a source fills in the width, so "source" stands first and
// a row's own size follows it. A failed check in here returns from apply() alone, and the calling
// test goes on.
void TestVideoMakingParams::apply(const QStringList& controls)
{
    for (const QString& control : controls) {
        // Splits at the first equals sign, and the value keeps any later ones. "videoWidthEdit="
        // gives an empty value, which clears the edit.
        const QString name = control.section(QLatin1Char('='), 0, 0);
        const QString value = control.section(QLatin1Char('='), 1);
        if (name == QLatin1String("source")) {
            page->findChild<QLineEdit*>("videoPathEdit")->setText(path(value));
            // Lets the event loop run until the width of the source shows, and fails if it does
            // not come in time. Without the wait, the next controls could be set before the
            // video's values arrive.
            QTRY_COMPARE(page->findChild<QLineEdit*>("videoWidthEdit")->text(), QStringLiteral("320"));
            continue;
        }
        if (name == QLatin1String("sub")) {
            // An empty value must stay empty, since path() would turn it into the folder itself.
            page->findChild<QLineEdit*>("subtitlePathEdit")->setText(value.isEmpty() ? QString() : path(value));
            continue;
        }
        QObject* object = page->findChild<QObject*>(name);
        // A misspelt or renamed control fails with its name instead of leaving the row to test the
        // defaults.
        QVERIFY2(object, qPrintable(name));
        // Check boxes and radio buttons both come through the first branch. A control whose class
        // matches none of the branches is left as it is, so a new kind of control needs a branch
        // of its own.
        if (auto* button = qobject_cast<QAbstractButton*>(object))
            button->setChecked(value == QLatin1String("1"));
        else if (auto* combo = qobject_cast<QComboBox*>(object))
            combo->setCurrentIndex(value.toInt());
        else if (auto* spin = qobject_cast<QSpinBox*>(object))
            spin->setValue(value.toInt());
        else if (auto* time = qobject_cast<SubtitleTimeEdit*>(object))
            time->setValue(value.toInt());
        else if (auto* edit = qobject_cast<QLineEdit*>(object))
            edit->setText(value);
    }
}

// Each row gives the controls to set, the fields to compare and the copy to expect. A row lists
// just the fields it is about; fields it leaves out are not checked.
void TestVideoMakingParams::buildParams_data()
{
    QTest::addColumn<QStringList>("controls");
    QTest::addColumn<QStringList>("expected");
    QTest::addColumn<QString>("copy"); // the "_make" file written beside the subtitle, if any

    // Lists most of the fields, so that the other rows can keep to what their controls change. The
    // value -1 stands for a volume left alone, as the row with unchecked volume also shows.
    QTest::newRow("defaults, no subtitle")
        << QStringList{"source=h264.mp4"}
        << QStringList{"inputs=1", "video=h264.mp4", "subtitle=", "mode=1", "crf=23", "preset=medium",
                       "videoCodec=0", "audioCodec=0", "size=320x240", "ranges=", "volume=-1", "rotation=0",
                       "watermarks=0", "ad=0", "avs=0", "hw=", "forceStyles=0"}
        << QString();
    QTest::newRow("CRF 30, preset slow")
        << QStringList{"source=h264.mp4", "crfCheck=1", "crfSpin=30", "presetComboBox=6"}
        << QStringList{"mode=2", "crf=30", "preset=slow", "videoBitrate=0", "audioBitrate=0"} << QString();
    QTest::newRow("2Pass, placebo") << QStringList{"source=h264.mp4", "twoPassRadioButton=1", "presetComboBox=9"}
                                    << QStringList{"mode=3", "preset=placebo"} << QString();
    // The rate mode is 0 for GPU and 4 for GPU-2Pass, and the decoder follows the codec of the
    // source: h264_cuvid here, hevc_cuvid for the HEVC clip below.
    QTest::newRow("GPU on H.264") << QStringList{"source=h264.mp4", "hwaccelRadioButton=1"}
                                  << QStringList{"mode=0", "hw=-c:v h264_cuvid"} << QString();
    QTest::newRow("GPU-2Pass on HEVC") << QStringList{"source=hevc.mkv", "GPU2PassRadio=1"}
                                       << QStringList{"mode=4", "hw=-c:v hevc_cuvid"} << QString();
    // With an AviSynth script the GPU mode stays 0, but the hardware decoder arguments are gone.
    QTest::newRow("GPU on H.264 with AviSynth")
        << QStringList{"source=h264.mp4", "hwaccelRadioButton=1", "vsfilterCheckBox=1"}
        << QStringList{"mode=0", "hw=", "avs=1"} << QString();
    QTest::newRow("ABR on HEVC adds no decoder") << QStringList{"source=hevc.mkv"} << QStringList{"hw="} << QString();
    // The container is set before the codecs. The expected ids are read from the container's own
    // lists at the same positions as the combo indexes, so reordering those lists does not break
    // the row.
    QTest::newRow("mkv container, second codecs")
        << QStringList{"source=h264.mp4", "muxFormatCombo=2", "videoCodecCombo=1", "audioCodecCombo=2"}
        << QStringList{QStringLiteral("videoCodec=%1").arg(FFmpegContext::containerCodecs(2).first.value(1)),
                       QStringLiteral("audioCodec=%1").arg(FFmpegContext::containerCodecs(2).second.value(2))}
        << QString();
    // A typed rate counts in units of 1024: 1000 becomes 1024000 and 128 becomes 131072. Entry 0
    // of the combo is chosen before the edits are filled.
    QTest::newRow("custom bit rates")
        << QStringList{"source=h264.mp4", "bitrateComboBox=0", "videoBitRateEdit=1000", "audioBitRateEdit=128"}
        << QStringList{"videoBitrate=1024000", "audioBitrate=131072"} << QString();
    QTest::newRow("bit rate preset High") << QStringList{"source=h264.mp4", "bitrateComboBox=1"}
                                          << QStringList{"videoBitrate=" + QString::number(1800 * 1024),
                                                         "audioBitrate=" + QString::number(192 * 1024)}
                                          << QString();
    // The aspect box is cleared first. The source is 4:3, so a kept aspect would pair the width
    // 640 with 480 and not with the 360 typed here.
    QTest::newRow("own resolution")
        << QStringList{"source=h264.mp4", "aspectCheckBox=0", "videoWidthEdit=640", "videoHeightEdit=360"}
        << QStringList{"size=640x360"} << QString();
    QTest::newRow("empty resolution edits give 0")
        << QStringList{"source=h264.mp4", "aspectCheckBox=0", "videoWidthEdit=", "videoHeightEdit="}
        << QStringList{"size=0x0"} << QString();
    QTest::newRow("user defined time")
        << QStringList{"source=h264.mp4", "userDefineRadioButton=1", "startTimeEdit=500", "endTimeEdit=1500"}
        << QStringList{"ranges=500-1500"} << QString();
    // The range starts at 0, not at the 500 ms where the line begins, and ends with the line at
    // 1800 ms.
    QTest::newRow("subtitle time") << QStringList{"source=h264.mp4", "sub=sub.srt", "subtitleTimeRadioButton=1"}
                                   << QStringList{"ranges=0-1800", "subtitle=sub.srt"} << QString();
    QTest::newRow("video time adds no range") << QStringList{"source=h264.mp4", "videoTimeRadioButton=1"}
                                              << QStringList{"ranges="} << QString();
    QTest::newRow("volume and rotation")
        << QStringList{"source=h264.mp4", "audioNormalizeCheck=1", "audioNormalizeSpin=80", "rotateCheckBox=1",
                       "rotateComboBox=2"}
        << QStringList{"volume=80", "rotation=2"} << QString();
    // The spin box holds 80 and the combo stands at 2, yet the record must carry the neutral
    // values because the boxes beside them are not ticked.
    QTest::newRow("values of unchecked volume and rotation are left out")
        << QStringList{"source=h264.mp4", "audioNormalizeSpin=80", "rotateComboBox=2"}
        << QStringList{"volume=-1", "rotation=0"} << QString();
    // fields() does not shorten the watermark path, so the full path is expected.
    QTest::newRow("watermark") << QStringList{"source=h264.mp4", "watermarkCheckBox=1"}
                               << QStringList{"watermarks=1", "watermark=" + path("mark.png")} << QString();
    QTest::newRow("advertisement takes the AviSynth route") << QStringList{"source=h264.mp4", "adCheckBox=1"}
                                                            << QStringList{"ad=1", "avs=1"} << QString();
    QTest::newRow("SRT burnt as it is") << QStringList{"source=h264.mp4", "sub=sub.srt"}
                                        << QStringList{"subtitle=sub.srt", "forceStyles=0"} << QString();
    // AviSynth gets an ASS file, so the SRT is converted to a copy beside it; the next row shows
    // that an ASS subtitle is used directly.
    QTest::newRow("SRT with AviSynth from its ASS copy")
        << QStringList{"source=h264.mp4", "sub=sub.srt", "vsfilterCheckBox=1"}
        << QStringList{"subtitle=sub_make.ass"} << QStringLiteral("sub_make.ass");
    QTest::newRow("ASS with AviSynth without a copy")
        << QStringList{"source=h264.mp4", "sub=sub.ass", "vsfilterCheckBox=1"} << QStringList{"subtitle=sub.ass"}
        << QString();
    QTest::newRow("VobSub without a copy") << QStringList{"source=h264.mp4", "sub=vob.sub", "vsfilterCheckBox=1"}
                                           << QStringList{"subtitle=vob.sub"} << QString();
    // A project file is written out as SRT for the plain ffmpeg route, and its style travels
    // separately as forced style text. On the AviSynth route below, the copy is ASS and no forced
    // style is added.
    QTest::newRow("project with render options forces the style")
        << QStringList{"source=h264.mp4", "sub=styled.zvuml"}
        << QStringList{"subtitle=styled_make.srt", "forceStyles=1",
                       "forceStyleStart=:force_style=ScaledBorderAndShadow=yes,"}
        << QStringLiteral("styled_make.srt");
    QTest::newRow("project with AviSynth from its ASS copy, no forced style")
        << QStringList{"source=h264.mp4", "sub=styled.zvuml", "vsfilterCheckBox=1"}
        << QStringList{"subtitle=styled_make.ass", "forceStyles=0"} << QStringLiteral("styled_make.ass");
    QTest::newRow("PGS without a copy") << QStringList{"source=h264.mp4", "sub=pgs.sup"}
                                        << QStringList{"subtitle=pgs.sup", "inputs=1"} << QString();
}

void TestVideoMakingParams::buildParams()
{
    QFETCH(QStringList, controls);
    QFETCH(QStringList, expected);
    QFETCH(QString, copy);
    apply(controls);
    const QMap<QString, QString> actual = fields(page->buildParams(), dir.path());
    for (const QString& entry : expected) {
        const QString name = entry.section(QLatin1Char('='), 0, 0);
        // Needed because value() gives an empty text for an unknown name: a misspelt "hv=" would
        // otherwise equal the entry and pass without testing anything.
        QVERIFY2(actual.contains(name), qPrintable(name));
        QCOMPARE(name + QLatin1Char('=') + actual.value(name), entry);
    }
    // Compares the full list of copies, so an unwanted copy fails the row just as a missing one
    // does.
    const QStringList copies = QDir(dir.path()).entryList({"*_make*"});
    QCOMPARE(copies, copy.isEmpty() ? QStringList() : QStringList{copy});
}

// Builds two records from the same controls, since each must get a script file of its own; with a
// shared name, one job could overwrite the script of another.
void TestVideoMakingParams::avisynthScriptPathIsNewInTheCache()
{
    apply({"source=h264.mp4", "vsfilterCheckBox=1"});
    const FFmpegContext::Params first = page->buildParams();
    const FFmpegContext::Params second = page->buildParams();
    QVERIFY(first.useAvs);
    QCOMPARE(QFileInfo(first.avsScriptPath).absolutePath(), QFileInfo(Common::avsCachePath()).absoluteFilePath());
    QVERIFY(QFileInfo(first.avsScriptPath).fileName().startsWith(QLatin1Char('{')));
    QVERIFY(first.avsScriptPath.endsWith(QLatin1String("}.avs")));
    QVERIFY(first.avsScriptPath != second.avsScriptPath);
    QCOMPARE(first.avsVideoSource, 0);
    QCOMPARE(first.avsAudioSource, 1);
}

void TestVideoMakingParams::oggVorbisRateIsClamped()
{
    // The combos are set by position while the record holds ids, so the ids are turned into
    // positions first. indexOf() gives -1 for an id that is not in the list, which the check below
    // stops.
    const int webm = FFmpegContext::containerIds().indexOf(1);
    const int vorbis = FFmpegContext::containerCodecs(1).second.indexOf(1);
    QVERIFY(webm >= 0 && vorbis >= 0);
    apply({"source=h264.mp4", "muxFormatCombo=" + QString::number(webm), "audioCodecCombo=" + QString::number(vorbis),
           "bitrateComboBox=0", "audioBitRateEdit=8"});
    const FFmpegContext::Params params = page->buildParams();
    QCOMPARE(params.audioCodecId, 1);
    // The clamp works in bits per second and the page in units of 1024, so a clamped 45000 would
    // be expected as 45 * 1024 = 46080.
    const int clamped = int(FFmpegContext::clampVorbisBitrate(2, 44100, 8000) / 1000 * 1024);
    QCOMPARE(params.audioBitrate, clamped);
    // Without this the comparison above would still pass if the clamp let the rate of 8 through
    // unchanged.
    QVERIFY(params.audioBitrate > 8 * 1024);
}

QByteArray TestVideoMakingParams::grayFrame(const QString& video, double seconds) const
{
    QProcess ffmpeg;
    // With -ss ahead of -i, ffmpeg seeks in the input before decoding. The one frame goes to
    // standard output as raw gray, one byte for each pixel, row after row from the top.
    ffmpeg.start(Common::toolPath("ffmpeg"), {"-v", "error", "-ss", QString::number(seconds), "-i", video,
                                              "-frames:v", "1", "-f", "rawvideo", "-pix_fmt", "gray", "-"});
    ffmpeg.waitForFinished(60000);
    return ffmpeg.readAllStandardOutput();
}

void TestVideoMakingParams::burntRecordsRunOnFFmpeg_data()
{
    QTest::addColumn<QStringList>("controls");
    QTest::addColumn<QString>("output");
    QTest::addColumn<QString>("videoCodec");
    QTest::addColumn<QString>("audioCodec");

    // The low CRF of 12 keeps the loss from encoding small, so the picture above the text stays
    // close to the source.
    QTest::newRow("CRF mp4, SRT") << QStringList{"source=h264.mp4", "sub=sub.srt", "crfCheck=1", "crfSpin=12"}
                                  << "out_srt.mp4" << "h264" << "aac";
    // The name ends in .mkv to match the container chosen by muxFormatCombo=2.
    QTest::newRow("CRF mkv, ASS") << QStringList{"source=h264.mp4", "sub=sub.ass", "crfCheck=1", "crfSpin=12",
                                                 "muxFormatCombo=2"}
                                  << "out_ass.mkv" << "h264" << "aac";
}

void TestVideoMakingParams::burntRecordsRunOnFFmpeg()
{
    QFETCH(QStringList, controls);
    QFETCH(QString, output);
    QFETCH(QString, videoCodec);
    QFETCH(QString, audioCodec);
    apply(controls);
    // Set after the row's controls, so none of them can replace the name.
    page->findChild<QLineEdit*>("outputEdit")->setText(path(output));
    const QStringList arguments = FFmpegContext::buildArguments(page->buildParams());
    QVERIFY(FFmpegLaunch::unavailableReason(arguments).isEmpty());
    // Starts at a failing value, so a run that does not report an exit code is not taken for a
    // success.
    int code = -1;
    const QString log = Common::runProcess(Common::toolPath("ffmpeg"), FFmpegLaunch::adapt(arguments), 120000, &code);
    QVERIFY2(code == 0, qPrintable(log));

    const QMap<int, QVariant> info = MediaTool::mediaInfo(path(output));
    QCOMPARE(info.value(MediaTool::VideoCodec).toString(), videoCodec);
    QCOMPARE(info.value(MediaTool::AudioCodec).toString(), audioCodec);
    QCOMPARE(info.value(MediaTool::DisplayWidth).toInt(), 320);
    QCOMPARE(info.value(MediaTool::DisplayHeight).toInt(), 240);
    // Allows 150 ms, as the length of a file is rounded to whole video and audio frames.
    QVERIFY(qAbs(info.value(MediaTool::DurationMs).toInt() - 2000) < 150);

    // At 1 s the line is shown: the picture differs in the bottom band only.
    const QByteArray source = grayFrame(path("h264.mp4"), 1.0);
    const QByteArray burnt = grayFrame(path(output), 1.0);
    // Both sizes are checked before the loop, which indexes the arrays up to 239 * 320 + 319 =
    // 76799.
    QCOMPARE(burnt.size(), 320 * 240);
    QCOMPARE(source.size(), burnt.size());
    int bandMax = 0;
    double aboveSum = 0;
    // Row 180: rows 180 to 239 form the band with the text, rows 0 to 179 the part that should
    // stay as it was.
    const int bandTop = 240 * 3 / 4;
    for (int y = 0; y < 240; ++y) {
        for (int x = 0; x < 320; ++x) {
            // The bytes go through uchar because char may be signed: a brightness of 200 would
            // read as -56 and its distance from 100 would be 156 instead of 100.
            const int d = qAbs(int(uchar(source.at(y * 320 + x))) - int(uchar(burnt.at(y * 320 + x))));
            if (y >= bandTop)
                bandMax = qMax(bandMax, d);
            else
                aboveSum += d;
        }
    }
    // The largest difference is used here, because letters cover a small part of the band and an
    // average would hide them.
    QVERIFY2(bandMax > 100, qPrintable(QString::number(bandMax)));
    // An average over 320 * 180 = 57600 pixels, which tolerates encoding noise at single pixels
    // but not text or a shifted picture.
    QVERIFY2(aboveSum / (320 * bandTop) < 3.0, qPrintable(QString::number(aboveSum / (320 * bandTop))));
}

QTEST_MAIN(TestVideoMakingParams)
#include "tst_videomakingparams.moc"
