// The timing adjuster: the time mapping around slowed lines, and ASS and SRT files rewritten in
// every line-ending form and encoding, read back by ffprobe.

#include "../support/lavfimedia.h"
#include "../support/readonlyfolder.h"

#include "Frames/dubbing/dubtimingadjuster.h"
#include "core/common_files.h"
#include "core/globalsettings.h"

#include <QProcess>
#include <QTemporaryDir>
#include <QtTest>

namespace {

// The room is the stretch of video, counted from the line's start, that is played slower. The old
// times are where the line's record says it stood, and they may differ from its start and end.
SubCtx::SubtitleDialog slowed(int start, int end, int room, double scale, int oldFrom, int oldTo)
{
    SubCtx::SubtitleDialog line;
    line.start = start;
    line.end = end;
    line.dubTrans.videoScale = scale;
    line.dubTrans.scaleLinespace = room;
    // The offset is the time the slowing adds: 2000 ms of room at 1.5 gives 3000 - 2000 = 1000 ms.
    line.dubTrans.scaleOffset = int(room * scale) - room;
    line.dubTrans.oldFrom = oldFrom;
    line.dubTrans.oldTo = oldTo;
    return line;
}

// A line the overlap fixes moved from where its record says it stood.
SubCtx::SubtitleDialog moved(int start, int end, int oldFrom, int oldTo)
{
    // The scale fields keep their defaults, so such a line brings no stretch and only its old
    // times matter.
    SubCtx::SubtitleDialog line;
    line.start = start;
    line.end = end;
    line.dubTrans.oldFrom = oldFrom;
    line.dubTrans.oldTo = oldTo;
    return line;
}

// The lines go into the primary part, which the tests address as part 0.
SubCtx::SubtitleData documentOf(const QList<SubCtx::SubtitleDialog>& lines)
{
    SubCtx::SubtitleData document;
    document.primaryPart.dialogs = lines;
    return document;
}

// One slowed line from 10 s with 2 s of room, 1.5 times slower: 1 s more after it.
SubCtx::SubtitleData oneSlowedLine()
{
    // The plain line comes earlier in time but is listed second, so the mapping cannot lean on
    // list order.
    SubCtx::SubtitleDialog plain;
    plain.start = 1000;
    plain.end = 2000;
    return documentOf({slowed(10000, 12000, 2000, 1.5, 9800, 11900), plain});
}

// (start ms, end ms) of every cue ffprobe finds in the file.
QStringList probedCues(const QString& path)
{
    QProcess probe;
    // With p=0 the section name is left out, so each output line is just the start and the
    // duration in seconds.
    probe.start(Common::toolPath("ffprobe"), {"-v", "error", "-show_entries", "packet=pts_time,duration_time",
                                              "-of", "csv=p=0", path});
    probe.waitForFinished(30000);
    QStringList cues;
    for (const QString& line : QString::fromUtf8(probe.readAllStandardOutput()).split('\n', Qt::SkipEmptyParts)) {
        const QStringList fields = line.split(',');
        // Seconds become milliseconds by rounding, as a plain cast could lose one to floating
        // point. "21.000000,1.250000" turns into "21000-22250".
        const int start = qRound(fields.value(0).toDouble() * 1000);
        cues << QStringLiteral("%1-%2").arg(start).arg(start + qRound(fields.value(1).toDouble() * 1000));
    }
    return cues;
}

} // namespace

class TestDubTimingAdjuster : public QObject {
    Q_OBJECT

private slots:
    // QtTest calls this before every test function and every data row. The settings object is
    // shared by the whole process, and otherPartsAndCloneRecords() switches this flag off, so it
    // has to be set again here.
    void init() { GlobalSettings::instance()->dubTargetIsTranslation = true; }
    void mapTime_data();
    void mapTime();
    void cueOfSlowedLine();
    void cueOfMovedLine_data();
    void cueOfMovedLine();
    void otherPartsAndCloneRecords();
    void srtFiles_data();
    void srtFiles();
    void assFile();
    void dialogueTextKeepsArrow();
    void otherFilesUnchanged();
    void readOnlyFolder();

private:
    // Shared by all the tests, so files written by one are still there for the next. The folder is
    // deleted with the test object.
    QTemporaryDir m_dir;
};

// The stretched range is 10000 to 12000 ms. Times before it stay, times inside grow from its
// start, as 10000 + 1000 * 1.5 = 11500, and times from its end on move by the full 1000 ms.
void TestDubTimingAdjuster::mapTime_data()
{
    QTest::addColumn<int>("time");
    QTest::addColumn<int>("mapped");
    QTest::newRow("before") << 9000 << 9000;
    QTest::newRow("at the start") << 10000 << 10000;
    QTest::newRow("inside") << 11000 << 11500;
    QTest::newRow("at the end") << 12000 << 13000;
    QTest::newRow("after") << 20000 << 21000;
    QTest::newRow("a day and more") << 90000000 << 90001000;
}

void TestDubTimingAdjuster::mapTime()
{
    QFETCH(int, time);
    QFETCH(int, mapped);
    QCOMPARE(DubTimingAdjuster(oneSlowedLine(), 0).mapTime(time), mapped);
    // With no lines at all the mapping changes nothing.
    QCOMPARE(DubTimingAdjuster(documentOf({}), 0).mapTime(time), time);
}

// A cue equal to a slowed line's old times takes its whole stretched range, after the offsets of
// the ranges before it.
void TestDubTimingAdjuster::cueOfSlowedLine()
{
    // The later line is listed first on purpose. The line at 5000 adds 1000 ms and the one at
    // 20000 adds 500 ms.
    const DubTimingAdjuster adjuster(
        documentOf({slowed(20000, 21000, 1000, 1.5, 20100, 21500), slowed(5000, 7000, 2000, 1.5, 4000, 6000)}), 0);
    int start = 20100;
    int end = 21500;
    // mapRange() changes both arguments in place. The cue matches the old times of the line at
    // 20000, so it starts at that line's start plus the earlier offset, 21000, and lasts 1000 *
    // 1.5 = 1500 ms.
    adjuster.mapRange(start, end);
    QCOMPARE(start, 21000);
    QCOMPARE(end, 22500);
    // No range lies before this line, so the cue starts at 5000 and lasts 2000 * 1.5 = 3000 ms.
    start = 4000;
    end = 6000;
    adjuster.mapRange(start, end);
    QCOMPARE(start, 5000);
    QCOMPARE(end, 8000);
    // These times equal no line's old times, so each end is mapped by itself: 6000 lies inside the
    // range and gives 5000 + 1000 * 1.5 = 6500, while 8000 lies after it and gives 9000.
    start = 6000;
    end = 8000;
    adjuster.mapRange(start, end);
    QCOMPARE(start, 6500);
    QCOMPARE(end, 9000);
}

void TestDubTimingAdjuster::cueOfMovedLine_data()
{
    using Lines = QList<SubCtx::SubtitleDialog>;
    QTest::addColumn<Lines>("lines");
    QTest::addColumn<QList<int>>("cue");
    QTest::addColumn<QList<int>>("mapped");
    // Line 9's dub runs to 29.5 s: its end was drawn out to the dub, line 10 pushed 500 ms on.
    const Lines fixed{moved(27000, 29500, 27000, 29000), moved(29500, 31000, 29000, 30500)};
    QTest::newRow("pushed on") << fixed << QList<int>{29000, 30500} << QList<int>{29500, 31000};
    QTest::newRow("end drawn out") << fixed << QList<int>{27000, 29000} << QList<int>{27000, 29500};
    // Both ends have to match the old times. Here the end is 100 ms off, so the cue is not taken
    // for the moved line and stays.
    QTest::newRow("other times") << fixed << QList<int>{29000, 30400} << QList<int>{29000, 30400};
    // The cue first takes the moved line's times, 29500 to 31000, and the slowed range before it
    // then adds its 1000 ms to both.
    QTest::newRow("after a slowed line") << (Lines{slowed(10000, 12000, 2000, 1.5, 10000, 12000)} + fixed)
                                         << QList<int>{29000, 30500} << QList<int>{30500, 32000};
    QTest::newRow("back where it stood") << Lines{moved(29000, 30500, 29000, 30500)} << QList<int>{29000, 30500}
                                         << QList<int>{29000, 30500};
}

// A cue at a moved line's first times follows the line, as the project itself is burnt.
void TestDubTimingAdjuster::cueOfMovedLine()
{
    using Lines = QList<SubCtx::SubtitleDialog>;
    QFETCH(Lines, lines);
    QFETCH(QList<int>, cue);
    QFETCH(QList<int>, mapped);
    int start = cue.first();
    int end = cue.last();
    DubTimingAdjuster(documentOf(lines), 0).mapRange(start, end);
    QCOMPARE((QList<int>{start, end}), mapped);
}

void TestDubTimingAdjuster::otherPartsAndCloneRecords()
{
    SubCtx::SubtitleData document = documentOf({});
    SubCtx::SubtitlePart part;
    SubCtx::SubtitleDialog line = slowed(10000, 12000, 2000, 1.5, 10000, 12000);
    // The slowing record is moved to cloneOrigin and dubTrans is emptied, so only a lookup in
    // cloneOrigin can find the stretch.
    line.cloneOrigin = line.dubTrans;
    line.dubTrans = SubCtx::DubData();
    part.dialogs << line;
    document.parts << part;
    // Part 0 is the empty primary part, so the slowed line in the other part must not count.
    QCOMPARE(DubTimingAdjuster(document, 0).mapTime(20000), 20000);
    GlobalSettings::instance()->dubTargetIsTranslation = false;
    // Index 1 is the first entry of parts. With the flag off the record comes from cloneOrigin,
    // and 20000 moves by 1000 ms.
    QCOMPARE(DubTimingAdjuster(document, 1).mapTime(20000), 21000);
}

void TestDubTimingAdjuster::srtFiles_data()
{
    QTest::addColumn<QString>("ending");
    QTest::addColumn<QString>("codec");
    QTest::newRow("LF") << "\n" << "UTF-8";
    QTest::newRow("CRLF") << "\r\n" << "UTF-8";
    QTest::newRow("CR only") << "\r" << "UTF-8";
    QTest::newRow("UTF-16") << "\r\n" << "UTF-16LE";
}

// Every cue keeps its place in the file and moves by the mapping; ffprobe reads them all.
void TestDubTimingAdjuster::srtFiles()
{
    QFETCH(QString, ending);
    QFETCH(QString, codec);
    const QStringList lines{"1", "00:00:05,000 --> 00:00:06,000", "Before", "",
                            "2", "00:00:09,800 --> 00:00:11,900", "The slowed line", "",
                            "3", "00:00:11,000 --> 00:00:14,500", "Inside and after", "",
                            "4", "00:00:20,000 --> 00:00:21,250", "After", ""};
    const QString text = lines.join(ending);
    // The UTF-16 bytes start with a byte order mark, and their count is twice the text's size
    // because each unit takes two bytes.
    const QByteArray bytes = codec == QLatin1String("UTF-16LE")
                                 ? QByteArray("\xFF\xFE") + QByteArray(reinterpret_cast<const char*>(text.utf16()),
                                                                         text.size() * 2)
                                 : text.toUtf8();
    const QString path = m_dir.filePath(QStringLiteral("cues.v2.") + codec + ".srt");
    QVERIFY(Common::writeFile(path, bytes));
    const QString adjusted = DubTimingAdjuster(oneSlowedLine(), 0).adjustFile(path);
    // Only the last suffix is split off; the dots earlier in the name stay, and "_adj" goes right
    // before ".srt".
    QCOMPARE(adjusted, m_dir.filePath(QStringLiteral("cues.v2.") + codec + "_adj.srt"));
    // Whatever the input's encoding and line endings, the copy is UTF-8 with a byte order mark and
    // CRLF. The literal is split before the 1 because a hex escape would otherwise swallow that
    // digit.
    QVERIFY(Common::readFile(adjusted).startsWith("\xEF\xBB\xBF" "1\r\n00:00:05,000 --> 00:00:06,000\r\nBefore\r\n\r\n"));
    // The second cue equals the slowed line's old times and takes its whole range, 10000 to 13000.
    // The third is mapped end by end: 11000 gives 11500 and 14500 gives 15500.
    QCOMPARE(probedCues(adjusted), (QStringList{"5000-6000", "10000-13000", "11500-15500", "21000-22250"}));
}

void TestDubTimingAdjuster::assFile()
{
    const QString path = m_dir.filePath("lines.ass");
    // The rows cover a start with one decimal, a comma inside the text, a lower-case prefix, a
    // comment, hours past 24 and a line with too few fields. The Format line puts Start and End
    // second and third.
    QVERIFY(Common::writeFile(path, "[Script Info]\nScriptType: v4.00+\n\n[V4+ Styles]\n"
                                    "Format: Name, Fontname, Fontsize\nStyle: Default,Arial,20\n\n[Events]\n"
                                    "Format: Layer, Start, End, Style, Text\n"
                                    "Dialogue: 0,0:00:01.5,0:00:02.00,Default,Early, with a comma\n"
                                    "dialogue: 0,0:00:11.00,0:00:20.00,Default,lower-case prefix\n"
                                    "Comment: 0,0:00:11.00,0:00:20.00,Default,a comment\n"
                                    "Dialogue: 0,25:00:00.00,25:00:01.00,Default,a day later\n"
                                    "Dialogue: too few\n"));
    const QString adjusted = DubTimingAdjuster(oneSlowedLine(), 0).adjustFile(path);
    // The first three bytes are the UTF-8 byte order mark.
    const QString text = QString::fromUtf8(Common::readFile(adjusted).mid(3));
    // This cue lies before the slowed range, so its times stay the same, but 1.5 is written back
    // with two decimals. The comma in the text must not cut it short.
    QVERIFY(text.contains("Dialogue: 0,0:00:01.50,0:00:02.00,Default,Early, with a comma\r\n"));
    QVERIFY(text.contains("dialogue: 0,0:00:11.50,0:00:21.00,Default,lower-case prefix\r\n"));
    // The comment has the same times as the dialogue line above it and still keeps them: only
    // dialogue lines are moved.
    QVERIFY(text.contains("Comment: 0,0:00:11.00,0:00:20.00,Default,a comment\r\n"));
    QVERIFY(text.contains("Dialogue: 0,25:00:01.00,25:00:02.00,Default,a day later\r\n"));
    // A line without enough fields is passed on as it stands, not dropped.
    QVERIFY(text.contains("Dialogue: too few\r\n"));
}

void TestDubTimingAdjuster::dialogueTextKeepsArrow()
{
    const QString path = m_dir.filePath("arrow.srt");
    // The last line has an arrow but no times around it, so it must be kept as text and not read
    // as a timing line.
    QVERIFY(Common::writeFile(path, "1\n00:00:20,000 --> 00:00:21,000\nleft --> right\n"));
    QCOMPARE(Common::readFile(DubTimingAdjuster(oneSlowedLine(), 0).adjustFile(path)),
             QByteArray("\xEF\xBB\xBF" "1\r\n00:00:21,000 --> 00:00:22,000\r\nleft --> right\r\n\r\n\r\n"));
}

void TestDubTimingAdjuster::otherFilesUnchanged()
{
    // A folder of its own is needed for the count at the end, since m_dir already holds files from
    // other tests.
    QTemporaryDir dir;
    for (const QString& name : {QStringLiteral("project.zvuml"), QStringLiteral("cues.vtt")}) {
        const QString path = dir.filePath(name);
        // Files of other kinds give back the path they came with. Neither file exists on disk, so
        // the answer rests on the name alone.
        QCOMPARE(DubTimingAdjuster(oneSlowedLine(), 0).adjustFile(path), path);
    }
    QCOMPARE(DubTimingAdjuster(oneSlowedLine(), 0).adjust("out.mp4", "cues.vtt"), QStringLiteral("cues.vtt"));
    // No adjusted copy may have been left behind.
    QCOMPARE(QDir(dir.path()).entryList(QDir::Files).size(), 0);
}

// A copy that cannot be written is no path to burn.
void TestDubTimingAdjuster::readOnlyFolder()
{
    ReadOnlyFolder folder(m_dir.filePath("locked"));
    if (!folder.binds())
        QSKIP("no read-only folder here");
    const QString path = m_dir.filePath("locked/cues.srt");
    // The source has to be written before the folder is locked.
    QVERIFY(Common::writeFile(path, "1\n00:00:01,000 --> 00:00:02,000\nx\n"));
    QVERIFY(folder.makeReadOnly());
    // An empty path marks the failure. Giving back the source path, as for other file kinds, would
    // let unadjusted times be burnt unnoticed.
    QCOMPARE(DubTimingAdjuster(oneSlowedLine(), 0).adjustFile(path), QString());
    // Made writable again so that the temporary folder around it can be removed.
    QVERIFY(folder.makeWritable());
}

QTEST_MAIN(TestDubTimingAdjuster)
#include "tst_dubtimingadjuster.moc"
