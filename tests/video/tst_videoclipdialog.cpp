// The range clip: its ffmpeg arguments, the subtitle files written beside the clip, a burn-in
// of a non-UTF-8 subtitle on the installed ffmpeg, and the texts of its outcomes.

#include "Frames/video/videoclipdialog.h"
#include "ass/assstylemanager.h"
#include "ass/styletemplatecombobox.h"
#include "core/common_paths.h"
#include "core/globalsettings.h"
#include "document/subctx.h"
#include "formats/encoding.h"
#include "media/ffmpeglaunch.h"
#include "media/mediatool.h"
#include "tests/support/lavfimedia.h"
#include "tests/support/stubffmpeg.h"
#include "widgets/common_boxes.h"
#include "widgets/common_filechooser.h"
#include "widgets/subtitletimeedit.h"

#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QProcess>
#include <QPushButton>
#include <QRadioButton>
#include <QTemporaryDir>
#include <QTextCodec>
#include <QtTest>

namespace {

// A failed QVERIFY returns from this helper only. The test is marked as failed, but its caller
// carries on with the next line.
void writeFile(const QString& path, const QByteArray& bytes)
{
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(bytes);
}

// A file that is missing and one that is empty both come back as an empty array. separateFiles()
// relies on this to check that a file was not written.
QByteArray readFile(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Ends with the Format line of the events section, so a test completes a script by appending
// Dialogue lines. The order of the keys under Script Info matters to the exact comparison in
// separateFiles().
const QByteArray kAssHeader =
    "[Script Info]\nScriptType: v4.00+\nPlayResX: 320\nPlayResY: 240\n\n[V4+ Styles]\n"
    "Format: Name, Fontname, Fontsize, PrimaryColour, SecondaryColour, OutlineColour, BackColour, Bold, Italic, "
    "Underline, StrikeOut, ScaleX, ScaleY, Spacing, Angle, BorderStyle, Outline, Shadow, Alignment, MarginL, "
    "MarginR, MarginV, Encoding\n"
    "Style: Default,Arial,20,&H00FFFFFF,&H000000FF,&H00000000,&H00000000,0,0,0,0,100,100,0,0,1,2,0,2,10,10,10,1\n\n"
    "[Events]\nFormat: Layer, Start, End, Style, Name, MarginL, MarginR, MarginV, Effect, Text\n";

} // namespace

// Each test gets a new dialog from init(), while the source files in dir are written once and
// shared by all tests. Message boxes never open: a handler records their text in boxes and replies
// from answers, so a test must queue its replies before the click that asks.
class TestVideoClipDialog : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void arguments_data();
    void arguments();
    void filterEscapesThePath();
    void startRunsTheListedArguments_data();
    void startRunsTheListedArguments();
    void emptyFolderIsRefused();
    void separateFiles_data();
    void separateFiles();
    void keepOriginalStyleForAss();
    void outcome_data();
    void outcome();
    void closeWhileRunningAsks_data();
    void closeWhileRunningAsks();
    void gb18030SubtitleIsBurnt();

private:
    // Null when the dialog has no such widget. The tests use the result unchecked, so a renamed
    // widget shows up as a crash.
    template <class T> T* child(const char* name) const { return dialog->findChild<T*>(QLatin1String(name)); }
    QString path(const QString& name) const { return dir.filePath(name); }
    // Kept out of the slots section on purpose: Qt Test runs private slots as tests, and this one
    // takes arguments.
    void setUp(const QString& subtitle, int from, int to, bool separate);
    QString clipPath(const QString& base, const QString& suffix) const;

    QTemporaryDir dir;
    // Receives the clips and subtitle files, and is emptied after each test because clipPath()
    // counts what it finds there.
    QTemporaryDir out;
    VideoClipDialog* dialog = nullptr;
    QStringList boxes;
    // Replies for the coming message boxes, taken from the front. The tests use 1 for Yes and 0
    // for No.
    QList<int> answers;
};

void TestVideoClipDialog::initTestCase()
{
    // Asked once per process: answered by the installed ffmpeg, not by a stand-in.
    FFmpegLaunch::subtitlesFilterHasShaping();
    // Moves the user data into the temporary directory before the style manager is first asked for
    // below, so the test template stays out of the real user's folder.
    GlobalSettings::instance()->setValue(GlobalSettings::UserDataPath, dir.filePath("user data"));
    QVERIFY(QDir().mkpath(GlobalSettings::instance()->value(GlobalSettings::UserDataPath)));
    // The cues are laid around the range from 60 s to 150.5 s used below. The first starts before
    // it, the second lies inside, the third ends exactly on its end, and the fourth starts inside
    // but runs past it. Only the second and third are expected in a cut.
    writeFile(path("ep01.srt"), "1\n00:00:59,000 --> 00:01:05,000\ncrossing\n\n"
                                "2\n00:01:10,000 --> 00:01:20,000\nkept one\n\n"
                                "3\n00:02:00,000 --> 00:02:30,500\nkept two\n\n"
                                "4\n00:02:30,000 --> 00:02:40,000\nafter\n\n");
    // The same idea in ASS, with one cue across the start and one inside. The bold tags show
    // whether a conversion keeps or strips them.
    writeFile(path("ep01.ass"), kAssHeader + "Dialogue: 0,0:00:59.00,0:01:05.00,Default,,0,0,0,,crossing\n"
                                             "Dialogue: 0,0:01:10.00,0:01:20.00,Default,,0,0,0,,{\\b1}kept{\\b0} one\n");
    writeFile(path("ep01.mp4"), "not read by the stand-in");
    SubCtx::SubtitleData styles;
    styles.initDefaultAssHeader();
    // A style name that occurs in neither source file, so finding it in a written file proves that
    // the template was applied.
    styles.styles.first().insert(QStringLiteral("Name"), QStringLiteral("Clip"));
    styles.styles.first().insert(QStringLiteral("Fontsize"), QStringLiteral("44"));
    // Adding may be refused when the template is already there, which is as good for the tests as
    // having added it.
    QVERIFY(AssStyleManager::instance()->addTemplate(QStringLiteral("ClipTemplate"), styles)
            || AssStyleManager::instance()->templateNames().contains(QStringLiteral("ClipTemplate")));
}

void TestVideoClipDialog::init()
{
    boxes.clear();
    answers.clear();
    // With no reply queued the handler returns -1, which is neither of the replies the tests give.
    // An unexpected box is still recorded in boxes.
    Common::setMessageBoxHandler([this](const Common::MessageBoxRequest& request) {
        boxes << request.text;
        return answers.isEmpty() ? -1 : answers.takeFirst();
    });
    dialog = new VideoClipDialog;
}

// Runs after failed tests too. The dialog goes first, while the handler is still set, so that a
// box raised during its destruction could not block the run.
void TestVideoClipDialog::cleanup()
{
    delete dialog;
    Common::setMessageBoxHandler({});
    for (const QString& name : QDir(out.path()).entryList(QDir::Files))
        QFile::remove(out.filePath(name));
}

// Fills in the whole form but does not start it. A to below from stands for the whole video, as
// the arguments() table shows.
void TestVideoClipDialog::setUp(const QString& subtitle, int from, int to, bool separate)
{
    dialog->setVideoFile(path("ep01.mp4"));
    dialog->setSubtitleFile(path(subtitle));
    dialog->setTimeRange(from, to);
    child<QRadioButton>(separate ? "subSeparatedRadio" : "subMakedRadio")->setChecked(true);
    // The spaces around the folder are deliberate: the dialog has to trim them, or the output path
    // checked in startRunsTheListedArguments() would not match.
    child<QLineEdit>("outputEdit")->setText(QStringLiteral("  ") + out.path() + QStringLiteral(" "));
}

// The middle of the name changes from run to run, so the file is found by pattern. Anything but
// exactly one match gives an empty path, so a second stray file fails the test just as a missing
// one does.
QString TestVideoClipDialog::clipPath(const QString& base, const QString& suffix) const
{
    const QStringList found = QDir(out.path()).entryList({base + "-clip-*." + suffix});
    return found.size() == 1 ? out.filePath(found.first()) : QString();
}

void TestVideoClipDialog::arguments_data()
{
    QTest::addColumn<QString>("filter");
    QTest::addColumn<int>("from");
    QTest::addColumn<int>("to");
    QTest::addColumn<QStringList>("expected");

    const QStringList head{"-i", "/in/ep01.mp4", "-vcodec", "libx264", "-acodec", "libfdk_aac", "-map_metadata", "-1",
                           "-map_chapters", "-1", "-movflags", "faststart"};
    const QStringList tail{"-y", "/out/ep01-clip-140327.mp4"};
    // The range turns into a start and a length in seconds: 60000 ms is 60.000, and 150500 - 60000
    // = 90500 ms is 90.500.
    QTest::newRow("burn-in") << "subtitles='x'" << 60000 << 150500
                             << head + QStringList{"-ss", "60.000", "-t", "90.500", "-vf", "subtitles='x'"} + tail;
    QTest::newRow("separate") << "" << 60000 << 150500 << head + QStringList{"-ss", "60.000", "-t", "90.500"} + tail;
    // 4000 is below 5000, so neither -ss nor -t appears and the whole video is taken.
    QTest::newRow("to before from: whole video") << "subtitles='x'" << 5000 << 4000
                                                 << head + QStringList{"-vf", "subtitles='x'"} + tail;
    // Equal ends still count as a range, here one of length 0.000. The whole video is meant only
    // when to is strictly below from.
    QTest::newRow("to equal to from") << "" << 1234 << 1234 << head + QStringList{"-ss", "1.234", "-t", "0.000"} + tail;
}

void TestVideoClipDialog::arguments()
{
    QFETCH(QString, filter);
    QFETCH(int, from);
    QFETCH(int, to);
    QFETCH(QStringList, expected);
    // Builds the list from plain strings, so the /in and /out paths need not exist.
    QCOMPARE(VideoClipDialog::clipArguments("/in/ep01.mp4", filter, from, to, "/out/ep01-clip-140327.mp4"), expected);
}

// ffmpeg unescapes a filter text twice, so the path is escaped twice. A colon becomes \: because
// it separates options. A quote becomes \'\'' : a backslash kept for the second pass, the end of
// the quoted part, an escaped quote, and a new quoted part.
void TestVideoClipDialog::filterEscapesThePath()
{
    // The expected text contains the shaping option, so the setting is fixed here. It stays set
    // for the tests that follow in this process.
    GlobalSettings::instance()->setValue(GlobalSettings::SubtitleShapingMode, QStringLiteral("complex"));
    const QString fonts = Common::appDirPath() + "/fonts";
    QCOMPARE(VideoClipDialog::subtitlesFilter("/data/it's:here/temp_clip.srt", "GB18030"),
             "subtitles='/data/it\\'\\''s\\:here/temp_clip.srt:charenc=GB18030:shaping=complex:fontsdir="
                 + QString(fonts).replace(':', "\\:") + "'");
}

void TestVideoClipDialog::startRunsTheListedArguments_data()
{
    QTest::addColumn<bool>("separate");
    QTest::newRow("burn-in") << false;
    QTest::newRow("separate") << true;
}

void TestVideoClipDialog::startRunsTheListedArguments()
{
    QFETCH(bool, separate);
    StubFFmpeg ffmpeg;
    ffmpeg.hold();
    setUp("ep01.srt", 60000, 150500, separate);
    child<QPushButton>("startStopButton")->click();
    QVERIFY(dialog->isRunning());
    QCOMPARE(child<QPushButton>("startStopButton")->text(), QStringLiteral("Stop"));
    QTRY_COMPARE(ffmpeg.callCount(), 1);
    const QStringList args = ffmpeg.arguments(1);
    // The output name is taken from the actual call because it can't be predicted. Its start is
    // checked on its own, and the rest is fed back into the expected list.
    const QString output = args.last();
    QVERIFY2(output.startsWith(out.path() + "/ep01-clip-"), qPrintable(args.join(" | ")));
    const QString copy = VideoClipDialog::tempSubtitlePath("srt");
    QString filter;
    if (!separate) {
        QString text;
        // Burning in works on a copy under a fixed temporary name, while the character set is
        // detected from the original. The decoded text itself isn't needed.
        filter = VideoClipDialog::subtitlesFilter(copy, Encoding::readFileAuto(path("ep01.srt"), text));
        // The copy has to match byte for byte: the filter names the source's encoding, so a
        // converted copy would be decoded wrongly.
        QCOMPARE(readFile(copy), readFile(path("ep01.srt")));
    }
    // The command line passes through adapt() before it is launched, so the expected list must do
    // the same.
    QCOMPARE(args, FFmpegLaunch::adapt(
                       VideoClipDialog::clipArguments(path("ep01.mp4"), filter, 60000, 150500, output)));
    answers = {1};
    child<QPushButton>("startStopButton")->click();
    QCOMPARE(boxes, QStringList{"Stop making?"});
    QTRY_VERIFY(!dialog->isRunning());
    QCOMPARE(child<QLabel>("infoLabel")->text(), QStringLiteral("Make interupted."));
    // Stopping removes the temporary copy too, not just a normal end.
    QVERIFY(!QFile::exists(copy));
}

void TestVideoClipDialog::emptyFolderIsRefused()
{
    StubFFmpeg ffmpeg;
    setUp("ep01.srt", 0, 1000, false);
    // Overrides the folder from setUp() with blanks only, which must count as empty after
    // trimming.
    child<QLineEdit>("outputEdit")->setText("   ");
    child<QPushButton>("startStopButton")->click();
    QCOMPARE(boxes, QStringList{"Output path should not be empty."});
    QVERIFY(!dialog->isRunning());
    // Gives a process started by mistake time to record its call. Without the wait, a count of 0
    // would prove nothing.
    QTest::qWait(100);
    QCOMPARE(ffmpeg.callCount(), 0);
}

void TestVideoClipDialog::separateFiles_data()
{
    QTest::addColumn<QString>("subtitle");
    QTest::addColumn<bool>("ass");
    QTest::addColumn<bool>("srt");
    QTest::addColumn<QString>("styleTemplate");
    // Holds a mode and not the content itself: empty means that no file may appear, EXACT compares
    // the whole file, and any other value asks only for the looser checks at the end of
    // separateFiles().
    QTest::addColumn<QByteArray>("expectedAss");
    QTest::addColumn<QByteArray>("expectedSrt");

    const QByteArray bom("\xEF\xBB\xBF");
    // The kept cues are numbered anew from 1 but keep the times of the source: the cue at 1:10
    // stays at 1:10 although the clip starts at 1:00. The files use a UTF-8 mark and CRLF line
    // ends.
    QTest::newRow("SRT source with the first template, both files")
        << "ep01.srt" << true << true << ""
        << QByteArray("@ASS@") << bom + "1\r\n00:01:10,000 --> 00:01:20,000\r\nkept one\r\n\r\n"
                                        "2\r\n00:02:00,000 --> 00:02:30,500\r\nkept two\r\n\r\n";
    // Written as SRT, the cue loses its bold tags: {\b1}kept{\b0} one becomes kept one.
    QTest::newRow("ASS source with a template, SRT without tags")
        << "ep01.ass" << true << true << "ClipTemplate" << QByteArray("@ASS@")
        << bom + "1\r\n00:01:10,000 --> 00:01:20,000\r\nkept one\r\n\r\n";
    QTest::newRow("ASS source keeping its styles") << "ep01.ass" << true << false << "" << QByteArray("EXACT")
                                                    << QByteArray();
    // With both boxes cleared the job still completes and leaves only the clip.
    QTest::newRow("neither") << "ep01.srt" << false << false << "" << QByteArray() << QByteArray();
}

void TestVideoClipDialog::separateFiles()
{
    QFETCH(QString, subtitle);
    QFETCH(bool, ass);
    QFETCH(bool, srt);
    QFETCH(QString, styleTemplate);
    QFETCH(QByteArray, expectedAss);
    QFETCH(QByteArray, expectedSrt);
    StubFFmpeg ffmpeg;
    setUp(subtitle, 60000, 150500, true);
    child<QCheckBox>("assCheck")->setChecked(ass);
    child<QCheckBox>("srtCheck")->setChecked(srt);
    auto* combo = child<StyleTemplateComboBox>("assTemplateCombo");
    if (!styleTemplate.isEmpty())
        combo->setCurrentIndex(combo->findData(styleTemplate));
    child<QPushButton>("startStopButton")->click();
    QTRY_VERIFY(!dialog->isRunning());
    QCOMPARE(child<QLabel>("infoLabel")->text(), QStringLiteral("Make completed."));
    const QString base = QFileInfo(subtitle).completeBaseName();
    // When no SRT was asked for, clipPath() is empty, reading it yields an empty array, and that
    // equals the empty expectation. One line thus covers both cases.
    QCOMPARE(readFile(clipPath(base, "srt")), expectedSrt);
    const QByteArray writtenAss = readFile(clipPath(base, "ass"));
    QCOMPARE(writtenAss.isEmpty(), expectedAss.isEmpty());
    if (!ass)
        return;
    if (expectedAss == "EXACT") {
        // The line ends are changed first because the second replacement searches for text with
        // CRLF. It then moves ScriptType behind the two PlayRes keys, which is the order in which
        // the dialog writes them.
        const QByteArray exact = QByteArray(kAssHeader)
                                     .replace("\n", "\r\n")
                                     .replace("[Script Info]\r\nScriptType: v4.00+\r\nPlayResX: 320\r\nPlayResY: 240",
                                              "[Script Info]\r\nPlayResX: 320\r\nPlayResY: 240\r\nScriptType: v4.00+");
        QCOMPARE(writtenAss, "\xEF\xBB\xBF" + exact
                                 + "Dialogue: 0,0:01:10.00,0:01:20.00,Default,,0,0,0,,{\\b1}kept{\\b0} one\r\n");
        return;
    }
    QVERIFY(writtenAss.startsWith("\xEF\xBB\xBF[Script Info]"));
    QVERIFY(writtenAss.contains("kept"));
    QVERIFY(!writtenAss.contains("crossing"));
    QVERIFY(!writtenAss.contains("after"));
    // The style name must be there when the template was chosen and absent when it wasn't, so both
    // directions are checked.
    QCOMPARE(writtenAss.contains("Style: Clip,"), !styleTemplate.isEmpty());
    if (subtitle.endsWith(".ass"))
        QVERIFY(writtenAss.contains("{\\b1}kept{\\b0} one"));
}

// An ASS source brings its own styles, so the first combo entry has an empty template that means
// keeping them. An SRT source has none, so a real template must be selected as soon as it is set.
void TestVideoClipDialog::keepOriginalStyleForAss()
{
    dialog->setSubtitleFile(path("ep01.ass"));
    auto* combo = child<StyleTemplateComboBox>("assTemplateCombo");
    QCOMPARE(combo->currentIndex(), 0);
    QVERIFY(combo->currentTemplate().isEmpty());
    dialog->setSubtitleFile(path("ep01.srt"));
    QVERIFY(!combo->currentTemplate().isEmpty());
    // A new dialog starts in burn-in mode, where the choice of subtitle files has no meaning.
    QVERIFY(!child<QFrame>("subtitleTypeFrame")->isEnabled());
    child<QRadioButton>("subSeparatedRadio")->setChecked(true);
    QVERIFY(child<QFrame>("subtitleTypeFrame")->isEnabled());
    child<QCheckBox>("assCheck")->setChecked(false);
    QVERIFY(!combo->isEnabled());
}

void TestVideoClipDialog::outcome_data()
{
    QTest::addColumn<int>("exitCode");
    QTest::addColumn<QString>("text");
    QTest::newRow("success") << 0 << "Make completed.";
    QTest::newRow("failure") << 1 << "Make failed.";
}

void TestVideoClipDialog::outcome()
{
    QFETCH(int, exitCode);
    QFETCH(QString, text);
    StubFFmpeg ffmpeg;
    ffmpeg.setExitCode(exitCode);
    // One duration line of 10 s and one status line at 5 s give the progress parser something to
    // report. The test asks only that progress was signalled, not for a value.
    ffmpeg.setStandardError("Duration: 00:00:10.00, start: 0.000000\nframe=1 fps=0 q=0 size=1kB time=00:00:05.00 "
                            "bitrate=1 speed=1x\n");
    // -1 lies below 0, so no range is cut.
    setUp("ep01.srt", 0, -1, false);
    // The spy has to exist before the click, or signals from a quick run would be missed.
    QSignalSpy progress(dialog->findChild<MediaTool*>(), &MediaTool::progress);
    child<QPushButton>("startStopButton")->click();
    QTRY_VERIFY(!dialog->isRunning());
    QCOMPARE(child<QLabel>("infoLabel")->text(), text);
    QCOMPARE(child<QPushButton>("startStopButton")->text(), QStringLiteral("Start"));
    // The temporary subtitle is removed whatever the exit code was.
    QVERIFY(!QFile::exists(VideoClipDialog::tempSubtitlePath("srt")));
    QVERIFY(!progress.isEmpty());
}

void TestVideoClipDialog::closeWhileRunningAsks_data()
{
    QTest::addColumn<int>("answer");
    QTest::addColumn<bool>("stillRunning");
    QTest::newRow("No keeps the job") << 0 << true;
    QTest::newRow("Yes stops it") << 1 << false;
}

void TestVideoClipDialog::closeWhileRunningAsks()
{
    QFETCH(int, answer);
    QFETCH(bool, stillRunning);
    StubFFmpeg ffmpeg;
    ffmpeg.hold();
    setUp("ep01.srt", 0, 1000, false);
    // The dialog must be on screen, because isVisible() below would otherwise be false for either
    // answer.
    dialog->show();
    child<QPushButton>("startStopButton")->click();
    QTRY_COMPARE(ffmpeg.callCount(), 1);
    answers = {answer};
    child<QPushButton>("closeButton")->click();
    QCOMPARE(boxes, QStringList{"Stop making?"});
    // Answering No keeps both the window and the job. Answering Yes closes the window at once,
    // while the job may need a moment to end, hence the waiting check that follows.
    QCOMPARE(dialog->isVisible(), stillRunning);
    QTRY_COMPARE(dialog->isRunning(), stillRunning);
    if (stillRunning) {
        answers = {1};
        child<QPushButton>("startStopButton")->click();
        QTRY_VERIFY(!dialog->isRunning());
    }
}

// Runs the real ffmpeg from end to end: it makes a plain grey video, burns in a GB18030 subtitle,
// and reads one frame back to see whether text was drawn. It shows where something was drawn, not
// that the right characters were.
void TestVideoClipDialog::gb18030SubtitleIsBurnt()
{
    if (!mediaToolsPresent({"ffmpeg", "ffprobe"}))
        QSKIP("ffmpeg and ffprobe are needed");
    QVERIFY(makeLavfiMedia(path("grey.mp4"), {"-f", "lavfi", "-i", "color=c=gray:s=320x240:r=25:d=2", "-f", "lavfi",
                                              "-i", "sine=duration=2", "-c:v", "libx264", "-c:a", "aac",
                                              "-shortest"}));
    QTextCodec* codec = QTextCodec::codecForName("GB18030");
    // The bytes are not valid UTF-8, so reading the file with ffmpeg's default character set would
    // fail. Burning it in needs the detected one.
    writeFile(path("gb.srt"), codec->fromUnicode(QStringLiteral("1\n00:00:00,000 --> 00:00:02,000\n"
                                                                "\u4e2d\u6587\u5b57\u5e55\u6d4b\u8bd5\n\n")));
    // setUp() is not used because it is tied to the ep01 video. Burn-in needs no click, as it is
    // the initial mode.
    dialog->setVideoFile(path("grey.mp4"));
    dialog->setSubtitleFile(path("gb.srt"));
    dialog->setTimeRange(0, 1500);
    child<QLineEdit>("outputEdit")->setText(out.path());
    child<QPushButton>("startStopButton")->click();
    QTRY_VERIFY_WITH_TIMEOUT(!dialog->isRunning(), 60000);
    QCOMPARE(child<QLabel>("infoLabel")->text(), QStringLiteral("Make completed."));
    const QString clip = clipPath("grey", "mp4");
    QVERIFY(!clip.isEmpty());
    QProcess ffmpeg;
    // Seeks to 1 s, inside both the clip and the cue, and writes a single frame as bare brightness
    // bytes to standard output.
    ffmpeg.start(Common::toolPath("ffmpeg"), {"-v", "error", "-ss", "1", "-i", clip, "-frames:v", "1", "-f",
                                              "rawvideo", "-pix_fmt", "gray", "-"});
    QVERIFY(ffmpeg.waitForFinished(60000));
    const QByteArray frame = ffmpeg.readAllStandardOutput();
    // One byte per pixel, 76800 in all. The row arithmetic below is valid only for this size.
    QCOMPARE(frame.size(), 320 * 240);
    // The grey picture carries the outlined text in its lower part only.
    int marked = 0;
    int markedAbove = 0;
    // Index / 320 is the row, so index 51200 is the first pixel of row 160, where the lower third
    // begins. Plain grey is close to 128, while the white text and its black outline differ by
    // more than 60. The cast to uchar matters because values above 127 would be negative in a
    // signed char.
    for (int i = 0; i < frame.size(); ++i) {
        if (qAbs(int(uchar(frame.at(i))) - 128) > 60)
            ++(i / 320 >= 160 ? marked : markedAbove);
    }
    // More than 100 pixels rules out stray compression noise, and none at all may stand out above
    // row 160.
    QVERIFY2(marked > 100, qPrintable(QString::number(marked)));
    QCOMPARE(markedAbove, 0);
}

QTEST_MAIN(TestVideoClipDialog)
#include "tst_videoclipdialog.moc"
