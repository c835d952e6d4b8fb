// The video cut window: the segment list, the command lines and output names, the probe's bit
// rates, the shortcut keys, and real cuts with a project file cut along.

#include "Frames/video/videocutpage.h"
#include "formats/encoding.h"
#include "formats/zvuparser.h"
#include "media/cuttask.h"
#include "media/mediatool.h"
#include "tests/support/editprojectfile.h"
#include "tests/support/lavfimedia.h"
#include "tests/support/manualtimetesting.h"
#include "widgets/subtitletimeedit.h"

#include <QCheckBox>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QShortcut>
#include <QSpinBox>
#include <QTemporaryDir>
#include <QTextEdit>
#include <QtTest>

namespace {

// Builds a probe answer in the shape of ffprobe's JSON, where numbers are written as strings. An
// empty bit rate leaves the member out altogether, which is how the tests model a file without
// one. The default duration of 10.001 seconds reads back as 10001 ms and doesn't divide evenly,
// which the slicing test relies on.
QString probeJson(const QString& formatBitRate, const QJsonArray& streams, const QString& duration = "10.001")
{
    QJsonObject format{{"duration", duration}, {"format_name", "mov,mp4"}};
    if (!formatBitRate.isEmpty())
        format.insert(QStringLiteral("bit_rate"), formatBitRate);
    return QString::fromUtf8(QJsonDocument(QJsonObject{{"format", format}, {"streams", streams}}).toJson());
}

// Describes one stream for probeJson, leaving out bit_rate in the same way when none is given.
QJsonObject stream(const QString& type, const QString& bitRate = {})
{
    QJsonObject object{{"codec_type", type}};
    if (!bitRate.isEmpty())
        object.insert(QStringLiteral("bit_rate"), bitRate);
    return object;
}

// The lines a segment keeps, as the cut rules clip and shift them.
QList<QPair<int, int>> keptLines(const QList<QPair<int, int>>& lines, int a, int b)
{
    const int length = b - a;
    QList<QPair<int, int>> kept;
    for (const auto& [s, e] : lines) {
        if (s >= a && e <= b)
            kept << qMakePair(s - a, e - a);
        else if (s >= a && e > b && s < b)
            kept << qMakePair(s - a, qMin(e - a, length));
        else if (a < e && e <= b)
            kept << qMakePair(qMax(s - a, 0), e - a);
        else if (s < a && e > b)
            kept << qMakePair(0, length);
    }
    return kept;
}

} // namespace

// Tests the cut page from typed times to finished files. Segments go in through the time boxes,
// and the list rows, the argument lists and the log show what the page made of them. Probe answers
// are fed in as JSON text where no real media is needed, so most tests start no program. The last
// three cut generated clips with ffmpeg and wait for the task's exit signal; they skip when the
// tools are absent.
class TestVideoCutPage : public QObject {
    Q_OBJECT

    template <typename T>
    static T* child(QWidget* page, const char* name)
    {
        // The type counts as well as the name: the time boxes must be asked for as
        // SubtitleTimeEdit, or the lookup gives null.
        return page->findChild<T*>(QLatin1String(name));
    }

    // Reads the segments back as the user sees them, in list order, which is also the order in
    // which parts are numbered.
    static QStringList rows(VideoCutPage& page)
    {
        QStringList texts;
        auto* list = child<QListWidget>(&page, "partTimeList");
        for (int i = 0; i < list->count(); ++i)
            texts << list->item(i)->text();
        return texts;
    }

    // Adds a segment through the same boxes and button as a user would. A refused range shows only
    // in the unchanged list and a toast, so callers that need the segment must pass a valid one.
    static void addSegment(VideoCutPage& page, const QString& start, const QString& end)
    {
        child<SubtitleTimeEdit>(&page, "startTimeLineEdit")->setText(start);
        child<SubtitleTimeEdit>(&page, "endTimeLineEdit")->setText(end);
        child<QPushButton>(&page, "timeAppendButton")->click();
    }

private slots:
    void initTestCase() { initManualTimeTests(); }

    void appendRefusesEmptyAndReversedRanges_data()
    {
        QTest::addColumn<QString>("start");
        QTest::addColumn<QString>("end");
        QTest::addColumn<bool>("added");
        QTest::newRow("forward") << "00:01:00,000" << "00:02:30,500" << true;
        // The end has to be strictly later, so a segment of no length is refused too.
        QTest::newRow("equal") << "00:00:05,000" << "00:00:05,000" << false;
        QTest::newRow("reversed") << "00:00:06,000" << "00:00:05,000" << false;
        // The end looks later than the start, yet 25 hours is not accepted as an end time and
        // gives the same message as a reversed range.
        QTest::newRow("past a day") << "00:00:06,000" << "25:00:00,000" << false;
    }
    void appendRefusesEmptyAndReversedRanges()
    {
        QFETCH(QString, start);
        QFETCH(QString, end);
        QFETCH(bool, added);
        VideoCutPage page;
        ToastRecorder toasts(&page);
        addSegment(page, start, end);
        QCOMPARE(rows(page).size(), added ? 1 : 0);
        QCOMPARE(toasts.texts, added ? QStringList() : QStringList{"end time must greater than start time"});
        // The expected text belongs to the single accepted row: 2:30,500 less 1:00,000 gives
        // 1:30,500. Another accepted row would need its own text.
        if (added)
            QCOMPARE(rows(page).first(), QStringLiteral("00:01:00,000-00:02:30,500, Duration:00:01:30,500"));
    }

    void divideAndRemove()
    {
        VideoCutPage page;
        // No probe result has been read yet, so there is no duration to divide and the list stays
        // empty.
        child<QPushButton>(&page, "divideButton")->click();
        QVERIFY(rows(page).isEmpty());
        page.readProbeResult(probeJson("2000000", {stream("video", "1000000")}));
        QCOMPARE(page.duration(), 10001);
        child<QSpinBox>(&page, "sliceSpinBox")->setValue(3);
        child<QPushButton>(&page, "divideButton")->click();
        // 10001 / 3 is cut down to 3333 ms per slice. The last slice runs to the full duration
        // instead, so it takes the remainder: 10001 - 6666 = 3335.
        QCOMPARE(rows(page), (QStringList{"00:00:00,000-00:00:03,333, Duration:00:00:03,333",
                                          "00:00:03,333-00:00:06,666, Duration:00:00:03,333",
                                          "00:00:06,666-00:00:10,001, Duration:00:00:03,335"}));
        auto* list = child<QListWidget>(&page, "partTimeList");
        // Removing the middle row moves the third one up to index 1, so the double click below has
        // to load the times of the last slice.
        list->item(1)->setSelected(true);
        child<QPushButton>(&page, "timeRemoveButton")->click();
        QCOMPARE(rows(page).size(), 2);
        // The slot is called directly, with no mouse event needed. It must copy the row's start
        // and end back into the two time boxes.
        page.on_partTimeList_itemDoubleClicked(list->item(1));
        QCOMPARE(child<SubtitleTimeEdit>(&page, "startTimeLineEdit")->text(), QStringLiteral("00:00:06,666"));
        QCOMPARE(child<SubtitleTimeEdit>(&page, "endTimeLineEdit")->text(), QStringLiteral("00:00:10,001"));
        child<QPushButton>(&page, "timeClearButton")->click();
        QVERIFY(rows(page).isEmpty());
        const int thousand = 1000;
        // A spin box clamps setValue to its maximum, so the limit is raised first.
        child<QSpinBox>(&page, "sliceSpinBox")->setMaximum(thousand);
        child<QSpinBox>(&page, "sliceSpinBox")->setValue(thousand);
        child<QPushButton>(&page, "divideButton")->click();
        QCOMPARE(rows(page).size(), thousand);
        // 10001 / 1000 gives 10 ms per slice, so the last one starts at 9990 and runs 11 ms to the
        // end.
        QVERIFY(rows(page).last().endsWith(QLatin1String("00:00:10,001, Duration:00:00:00,011")));
    }

    void argumentForms_data()
    {
        QTest::addColumn<QString>("media");
        QTest::addColumn<bool>("transcode");
        QTest::addColumn<QList<QStringList>>("lists");
        // The extra dot shows that only the last suffix is split off: the parts are named
        // clip.final_part1.mp4, not clip_part1.mp4.
        const QString clip = QStringLiteral("/in/clip.final.mp4");
        // The comma before the milliseconds becomes a dot, since ffmpeg expects 00:00:05.000. The
        // -ss and -to options stand after -i, so both are output options, measured from the start
        // of the source.
        QTest::newRow("stream copy")
            << clip << false
            << QList<QStringList>{{"-accurate_seek", "-hide_banner", "-i", clip, "-ss", "00:00:05.000", "-to",
                                   "00:00:08.500", "-c", "copy", "-avoid_negative_ts", "1", "-y",
                                   "/out/clip.final_part1.mp4"},
                                  {"-accurate_seek", "-hide_banner", "-i", clip, "-ss", "00:00:01.000", "-to",
                                   "00:00:02.000", "-c", "copy", "-avoid_negative_ts", "1", "-y",
                                   "/out/clip.final_part2.mp4"}};
        // The rates come from the probe answer, divided by 1024 and cut down: 1000000 gives 976k
        // and 128000 gives 125k.
        QTest::newRow("re-encode video")
            << clip << true
            << QList<QStringList>{{"-hide_banner", "-i", clip, "-ss", "00:00:05.000", "-to", "00:00:08.500",
                                   "-vcodec", "libx264", "-vb", "976k", "-acodec", "libfdk_aac", "-ab", "125k",
                                   "-y", "/out/clip.final_part1.mp4"},
                                  {"-hide_banner", "-i", clip, "-ss", "00:00:01.000", "-to", "00:00:02.000",
                                   "-vcodec", "libx264", "-vb", "976k", "-acodec", "libfdk_aac", "-ab", "125k",
                                   "-y", "/out/clip.final_part2.mp4"}};
        const QString song = QStringLiteral("/in/song.mp3");
        // The probe answer is the same as for the other rows, video stream included. Only the path
        // differs, so it is the mp3 name that drops the video options and selects the overall
        // rate, 2000000 / 1024 = 1953k.
        QTest::newRow("re-encode audio")
            << song << true
            << QList<QStringList>{{"-hide_banner", "-i", song, "-ss", "00:00:05.000", "-to", "00:00:08.500",
                                   "-ab", "1953k", "-y", "/out/song_part1.mp3"},
                                  {"-hide_banner", "-i", song, "-ss", "00:00:01.000", "-to", "00:00:02.000",
                                   "-ab", "1953k", "-y", "/out/song_part2.mp3"}};
    }
    void argumentForms()
    {
        QFETCH(QString, media);
        QFETCH(bool, transcode);
        QFETCH(QList<QStringList>, lists);
        VideoCutPage page;
        // The rates have to be read before the arguments are built, as the re-encode forms use
        // them.
        page.readProbeResult(probeJson("2000000", {stream("video", "1000000"), stream("audio", "128000")}));
        child<QLineEdit>(&page, "videoPathEdit")->setText(media);
        child<QLineEdit>(&page, "outputPathEdit")->setText(QStringLiteral("/out"));
        child<QCheckBox>(&page, "transcodeCheckBox")->setChecked(transcode);
        // The later time range is added first on purpose. It must become part 1, because parts are
        // numbered by list position and not by start time.
        addSegment(page, "00:00:05,000", "00:00:08,500");
        addSegment(page, "00:00:01,000", "00:00:02,000");
        QCOMPARE(page.cutArguments(), lists);
    }

    void probeReading_data()
    {
        // The rates column lists the overall, video and audio rate, in that order.
        QTest::addColumn<QString>("json");
        QTest::addColumn<QStringList>("rates");
        QTest::addColumn<int>("duration");
        QTest::newRow("all rates") << probeJson("2000000", {stream("video", "1000000"), stream("audio", "128000")})
                                   << QStringList{"1953k", "976k", "125k"} << 10001;
        // When the audio rate is missing, audio falls back to 160k and video takes the overall
        // 1953k, even though the video stream states its own rate.
        QTest::newRow("no audio rate")
            << probeJson("2000000", {stream("video", "1000000"), stream("audio")})
            << QStringList{"1953k", "1953k", "160k"} << 10001;
        // A missing overall rate reads as 0k, and video takes that value over. Audio still gets
        // its fallback.
        QTest::newRow("no format rate") << probeJson("", {stream("video"), stream("audio")})
                                        << QStringList{"0k", "0k", "160k"} << 10001;
        // With no streams the whole answer is ignored: the rate and duration in the format part
        // are not taken either.
        QTest::newRow("empty streams") << probeJson("2000000", {}) << QStringList{"", "", ""} << 0;
        // These letters are no expected rates. The leading "a" sends the row down a separate path
        // in probeReading.
        QTest::newRow("not json") << "ffprobe: nothing" << QStringList{"a", "b", "c"} << 0;
        // This is valid JSON, but format is an array and streams an object, so nothing can be read
        // from either.
        QTest::newRow("wrong member types")
            << "{\"format\":[1],\"streams\":{\"a\":1}}" << QStringList{"", "", ""} << 0;
    }
    void probeReading()
    {
        QFETCH(QString, json);
        QFETCH(QStringList, rates);
        QFETCH(int, duration);
        VideoCutPage page;
        // For text that isn't JSON, a good answer is read first. The bad one must then leave the
        // earlier rates standing, not clear them.
        if (rates.first() == QLatin1String("a")) {
            page.readProbeResult(probeJson("2000000", {stream("video", "1000000"), stream("audio", "128000")}));
            page.readProbeResult(json);
            QCOMPARE(page.overallBitRate(), QStringLiteral("1953k"));
            return;
        }
        page.readProbeResult(json);
        QCOMPARE((QStringList{page.overallBitRate(), page.videoBitRate(), page.audioBitRate()}), rates);
        QCOMPARE(page.duration(), duration);
    }

    void shortcutsFromSettings()
    {
        GlobalSettings* settings = GlobalSettings::instance();
        // The settings are written before the page is built, because the page takes its keys from
        // them at that point. Of several keys separated by a semicolon the last one wins, here
        // Ctrl+B.
        settings->setValue(GlobalSettings::PlayPause, QStringLiteral("Ctrl+A;Ctrl+B"));
        settings->setValue(GlobalSettings::ForwardOneSecond, QString());
        VideoCutPage page;
        const QList<QShortcut*> shortcuts = page.shortcuts();
        QCOMPARE(shortcuts.size(), 11);
        QCOMPARE(shortcuts.at(0)->key(), QKeySequence(QStringLiteral("Ctrl+B")));
        // An empty setting gives a shortcut without a key. The object still exists, so the
        // positions of the others in the list don't move.
        QVERIFY(shortcuts.at(1)->key().isEmpty());
        settings->setValue(GlobalSettings::PlayPause, QStringLiteral("Alt+P"));
        settings->setValue(GlobalSettings::ForwardOneSecond, QStringLiteral("Right"));
        // The list was fetched before this call and is read again after it, so updateShortcuts
        // must change the keys of the existing objects. Replacing them would leave these pointers
        // dangling.
        page.updateShortcuts();
        QCOMPARE(shortcuts.at(0)->key(), QKeySequence(QStringLiteral("Alt+P")));
        QCOMPARE(shortcuts.at(1)->key(), QKeySequence(QStringLiteral("Right")));
    }

    void frameStepNumber_data()
    {
        QTest::addColumn<QString>("setting");
        QTest::addColumn<int>("frames");
        QTest::newRow("number") << "4" << 4;
        QTest::newRow("not a number") << "ten" << 10;
        QTest::newRow("empty") << "" << 10;
        // This one does convert to a number, but a step has to be positive, so it gets the same
        // fallback of 10 as text that is no number.
        QTest::newRow("negative") << "-3" << 10;
    }
    void frameStepNumber()
    {
        QFETCH(QString, setting);
        QFETCH(int, frames);
        GlobalSettings::instance()->setValue(GlobalSettings::FrameStepNumber, setting);
        QCOMPARE(VideoCutPage::frameStepNumber(), frames);
        // The settings object is shared by all tests in this program, so the row's value is
        // replaced by 10 again.
        GlobalSettings::instance()->setValue(GlobalSettings::FrameStepNumber, QStringLiteral("10"));
    }

    void startChecksPaths_data()
    {
        QTest::addColumn<QString>("media");
        QTest::addColumn<QString>("folder");
        QTest::addColumn<QString>("toast");
        QTest::newRow("no media") << "" << "out" << "video input file_path cann't be empty.";
        QTest::newRow("missing media") << "none.mp4" << "out" << "video input file_path does not exist.";
        QTest::newRow("no folder") << "clip.mp4" << "" << "subtitle output input file_path cann't be empty.";
        // The target folder doesn't exist here or in the next row. What decides is its parent:
        // "empty" holds no file and is refused, while "out" holds one and passes.
        QTest::newRow("parent empty") << "clip.mp4" << "empty/new" << "subtitle output input file_path is invalid.";
        QTest::newRow("new folder in a full one") << "clip.mp4" << "out/new" << "";
    }
    void startChecksPaths()
    {
        QFETCH(QString, media);
        QFETCH(QString, folder);
        QFETCH(QString, toast);
        QTemporaryDir dir;
        QVERIFY(QDir(dir.path()).mkpath(QStringLiteral("out")));
        QVERIFY(QDir(dir.path()).mkpath(QStringLiteral("empty")));
        // An empty file is enough, since these rows only test whether the path exists. No row gets
        // as far as reading it.
        QFile clip(dir.filePath(QStringLiteral("clip.mp4")));
        QVERIFY(clip.open(QIODevice::WriteOnly));
        clip.close();
        // Puts an entry into "out", without which the last row would be refused like "empty/new".
        QFile(dir.filePath(QStringLiteral("clip.mp4"))).copy(dir.filePath(QStringLiteral("out/other")));
        VideoCutPage page;
        ToastRecorder toasts(&page);
        // Empty rows are passed on unchanged, because dir.filePath would turn them into the path
        // of the temporary folder.
        child<QLineEdit>(&page, "videoPathEdit")->setText(media.isEmpty() ? media : dir.filePath(media));
        child<QLineEdit>(&page, "outputPathEdit")->setText(folder.isEmpty() ? folder : dir.filePath(folder));
        child<QPushButton>(&page, "startCutButton")->click();
        QCOMPARE(toasts.texts, toast.isEmpty() ? QStringList() : QStringList{toast});
        // An empty segment list starts nothing, and says nothing.
        QVERIFY(!page.currentTask());
    }

    void streamCopyCutWithProject()
    {
        if (!mediaToolsPresent({QStringLiteral("ffmpeg"), QStringLiteral("ffprobe")}))
            QSKIP("ffmpeg is not installed");
        QTemporaryDir dir;
        const QString media = dir.filePath(QStringLiteral("my clip.mp4"));
        // With -g 1 every frame is a key frame. A stream copy can only start cleanly at one, so
        // this lets the second part begin at 4.5 seconds and not at some earlier point.
        QVERIFY(makeLavfiMedia(media, {"-f", "lavfi", "-i", "testsrc2=size=160x120:rate=25:duration=10", "-f",
                                       "lavfi", "-i", "sine=duration=10", "-c:v", "libx264", "-g", "1",
                                       "-c:a", "aac", "-shortest"}));
        const QString project = dir.filePath(QStringLiteral("my clip.zvuml"));
        QStringList texts;
        for (int i = 1; i <= 9; ++i)
            texts << QStringLiteral("line %1").arg(i);
        QVERIFY(writeEditProject(project, texts, media));
        const QString output = dir.filePath(QStringLiteral("parts"));
        QVERIFY(QDir().mkpath(output));

        VideoCutPage page;
        // Opening the project must lead the page to its media file, and the duration arrives only
        // after a probe. Both are therefore polled for before any segment is added.
        page.openByType(project);
        QTRY_COMPARE(child<QLineEdit>(&page, "videoPathEdit")->text(), media);
        QTRY_COMPARE(page.duration(), 10000);
        child<QLineEdit>(&page, "outputPathEdit")->setText(output);
        child<QCheckBox>(&page, "transcodeCheckBox")->setChecked(false);
        // The segments meet at 4500 ms, in the middle of the line from 4000 to 4800. That line has
        // to appear in both parts, clipped at the end in one and at the start in the other.
        addSegment(page, "00:00:00,000", "00:00:04,500");
        addSegment(page, "00:00:04,500", "00:00:10,000");
        child<QPushButton>(&page, "startCutButton")->click();
        QVERIFY(page.currentTask());
        // The task doesn't exist until the click has created it, so the spy can't be attached any
        // earlier.
        QSignalSpy ended(page.currentTask(), &CutTask::exit);
        QVERIFY(ended.wait(60000));
        QCOMPARE(ended.first().at(0).toInt(), 0);
        QVERIFY(child<QPushButton>(&page, "startCutButton")->isEnabled());
        const QString log = child<QTextEdit>(&page, "makingInfoOutput")->toPlainText();
        QVERIFY2(log.contains(QLatin1String("Process finished exitcode=0.success.")), qPrintable(log));
        // Shows that the project file was cut along with the video, which the loop below then
        // checks in detail.
        QVERIFY(log.contains(QLatin1String("Process subtitle")));

        QList<QPair<int, int>> lines;
        for (int i = 1; i <= 9; ++i)
            lines << qMakePair(1000 * i, 1000 * i + 800);
        int start = 0;
        const int starts[] = {0, 4500};
        for (int part = 1; part <= 2; ++part) {
            const QString video = QDir(output).filePath(QStringLiteral("my clip_part%1.mp4").arg(part));
            // The measured length is kept for the subtitle check, because a stream copy ends on a
            // whole frame or audio packet and can miss the requested 4500 or 5500 ms by a little.
            const int length = MediaTool::mediaDuration(video);
            QVERIFY(qAbs(length - (part == 1 ? 4500 : 5500)) < 150);
            start = starts[part - 1];
            QString text;
            Encoding::readFileAuto(QDir(output).filePath(QStringLiteral("my clip_part%1.zvuml").arg(part)), text);
            SubCtx::SubtitleData document;
            QVERIFY(ZvuParser().parse(text, document));
            QList<QPair<int, int>> read;
            for (const SubCtx::SubtitleDialog& line : document.primaryPart.dialogs)
                read << qMakePair(line.start, line.end);
            // The segment's end is taken as start plus the real length of the part, so the lines
            // must be clipped to the video that was written. In part 2 the first line is 0-300 and
            // the second 500-1300.
            QCOMPARE(read, keptLines(lines, start, start + length));
        }
    }

    void reencodeRunsWithTheInstalledEncoder()
    {
        if (!mediaToolsPresent({QStringLiteral("ffmpeg"), QStringLiteral("ffprobe")}))
            QSKIP("ffmpeg is not installed");
        QTemporaryDir dir;
        const QString media = dir.filePath(QStringLiteral("b.mp4"));
        QVERIFY(makeLavfiMedia(media, {"-f", "lavfi", "-i", "testsrc2=size=160x120:rate=25:duration=3", "-f",
                                       "lavfi", "-i", "sine=duration=3", "-c:v", "libx264", "-c:a", "aac",
                                       "-shortest"}));
        VideoCutPage page;
        // No output folder is set in this test. The part is looked for next to the media at the
        // end, so opening the file has to fill in the folder as well.
        page.openByType(media);
        QTRY_COMPARE(page.duration(), 3000);
        addSegment(page, "00:00:00,500", "00:00:02,000");
        // The re-encode box is left alone, so this run also shows that re-encoding is the default.
        child<QPushButton>(&page, "startCutButton")->click();
        QSignalSpy ended(page.currentTask(), &CutTask::exit);
        QVERIFY(ended.wait(30000));
        // The log keeps the list as built; the run got the installed AAC encoder.
        const QString log = child<QTextEdit>(&page, "makingInfoOutput")->toPlainText();
        QVERIFY(log.contains(QLatin1String("-acodec libfdk_aac")));
        QVERIFY2(log.contains(QLatin1String("Process finished exitcode=0.success.")), qPrintable(log));
        // The probe reports the codec and not the encoder, so "aac" is right whichever AAC encoder
        // did the work.
        QCOMPARE(MediaTool::mediaInfo(QDir(dir.path()).filePath(QStringLiteral("b_part1.mp4")))
                     .value(MediaTool::AudioCodec).toString(),
                 QStringLiteral("aac"));
    }

    void secondCutReplacesTheFirstTask()
    {
        if (!mediaToolsPresent({QStringLiteral("ffmpeg"), QStringLiteral("ffprobe")}))
            QSKIP("ffmpeg is not installed");
        QTemporaryDir dir;
        const QString media = dir.filePath(QStringLiteral("a.mp4"));
        QVERIFY(makeLavfiMedia(media, {"-f", "lavfi", "-i", "testsrc2=size=160x120:rate=25:duration=3"}));
        VideoCutPage page;
        // The path is typed in directly, so no duration is waited for. Segments with typed times
        // can be cut without one.
        child<QLineEdit>(&page, "videoPathEdit")->setText(media);
        child<QLineEdit>(&page, "outputPathEdit")->setText(dir.path());
        child<QCheckBox>(&page, "transcodeCheckBox")->setChecked(false);
        addSegment(page, "00:00:00,000", "00:00:01,000");
        child<QPushButton>(&page, "startCutButton")->click();
        // A QPointer turns null when its object is deleted, which is what the check after the
        // second click needs. A plain pointer would keep its old value.
        QPointer<CutTask> first = page.currentTask();
        QSignalSpy ended(first.data(), &CutTask::exit);
        QVERIFY(ended.wait(30000));
        // The same segment is cut again into the same file name, which -y lets ffmpeg overwrite
        // without asking.
        child<QPushButton>(&page, "startCutButton")->click();
        // This is checked straight after the click with no wait between, so the old task must be
        // gone by the time the click returns.
        QVERIFY(first.isNull());
        QVERIFY(page.currentTask());
        // The first spy watched a task that is now deleted, so the new one needs its own. Waiting
        // here also lets the second run finish before the page and the folder go away.
        QSignalSpy second(page.currentTask(), &CutTask::exit);
        QVERIFY(second.wait(30000));
    }
};

// Creates the application and runs the slots in the order they are declared, with initTestCase
// ahead of the rest.
QTEST_MAIN(TestVideoCutPage)
#include "tst_videocutpage.moc"
