/*
 * Runs the cut queue from start to exit with a stub ffmpeg and checks the signals it sends and the
 * subtitle files it leaves. A test builds a list of jobs, may attach a project and its segments
 * through setSubtitleInfo, puts spies on the task, then calls start and turns the event loop until
 * exit arrives. initTestCase has to make the two clips first, since their measured length decides
 * where subtitle lines are cut. The temporary folder is shared, so a later test writes over the
 * project of an earlier one.
 */
#include "media/cuttask.h"

#include "core/common_paths.h"
#include "formats/zvuparser.h"
#include "tests/support/lavfimedia.h"
#include "tests/support/stubffmpeg.h"

#include <QSignalSpy>
#include <QTemporaryDir>
#include <QtTest>

using Times = QList<QPair<int, int>>;
// Makes the list known to the metatype system, through which addColumn and QFETCH pass the values
// of a test table.
Q_DECLARE_METATYPE(Times)

// The cut queue against a stand-in ffmpeg; the parts it "writes" are clips made beforehand, so
// the queue measures their real length.
class TestCutTask : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void headingsThenSubtitleParts();
    void partTimes_data();
    void partTimes();
    void tagRangesFollowTheirLines();
    void failedJobStopsQueue();
    void unreadableProjectEnds();
    void withoutProjectEndsAfterLastJob();

private:
    // Turns the event loop until the spy holds an exit signal, and gives false after 30 s without
    // one. The spy has to exist before the task starts, or an early exit would go unseen.
    static bool waitForExit(const QSignalSpy& exited)
    {
        return QTest::qWaitFor([&] { return !exited.isEmpty(); }, 30000);
    }
    static QList<QStringList> jobs(int count)
    {
        QList<QStringList> list;
        for (int i = 1; i <= count; ++i)
            list << QStringList{"-ss", QString::number(i), "-i", "in.mp4", "-c", "copy", QString("part%1.mp4").arg(i)};
        return list;
    }
    // Picks the texts of one message type from the recorded signals, in sending order; argument 0
    // is the type and argument 1 the text. The tests meet 6 for job headings, 5 for the subtitle
    // step, 7 for part headings, 0 for a part's path and 3 for errors.
    static QStringList texts(const QSignalSpy& notified, int type)
    {
        QStringList list;
        for (const auto& signal : notified) {
            if (signal.at(0).toInt() == type)
                list << signal.at(1).toString();
        }
        return list;
    }
    static SubCtx::SubtitleDialog line(int start, int end, const QString& text)
    {
        SubCtx::SubtitleDialog dialog;
        dialog.start = start;
        dialog.end = end;
        dialog.ext.translation = text;
        return dialog;
    }
    // The primary part holds `lines`, a second part `partLines`.
    QString writeProject(const QList<SubCtx::SubtitleDialog>& lines,
                         const QList<SubCtx::SubtitleDialog>& partLines = {},
                         const QList<QList<TagRange>>& tagRanges = {})
    {
        SubCtx::SubtitleData document;
        document.primaryPart.dialogs = lines;
        if (!partLines.isEmpty()) {
            SubCtx::SubtitlePart part;
            part.id = "p2";
            part.dialogs = partLines;
            document.parts.append(part);
        }
        ZvuParser parser;
        // Ranges are held by the parser and not by the document, so they must be set before save.
        parser.setTagRanges(tagRanges);
        QString text;
        parser.save(document, text, true, false, 0, false, false);
        const QString path = dir.filePath("project.zvuml");
        QFile file(path);
        // An empty path tells the caller that the project could not be written.
        if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate) || file.write(text.toUtf8()) < 0)
            return {};
        return path;
    }
    // The caller supplies the parser because tag ranges are read from it after parsing. A file
    // that cannot be opened gives an empty document, which the callers' comparisons then catch.
    static SubCtx::SubtitleData readPart(const QString& path, ZvuParser& parser)
    {
        QFile file(path);
        SubCtx::SubtitleData document;
        if (file.open(QIODevice::ReadOnly))
            parser.parse(QString::fromUtf8(file.readAll()), document);
        return document;
    }
    // Times are milliseconds in the uncut source. The number only names the subtitle file to be
    // written, so 2 gives part2.zvuml in the shared folder.
    CutSegment segment(int start, int end, const QString& clip, int number)
    {
        return {start, end, dir.filePath(QString("part%1.zvuml").arg(number)), clip};
    }

    QTemporaryDir dir;
    QString tenSeconds;
    QString tenPointFourSeconds;
};

void TestCutTask::initTestCase()
{
    QVERIFY(dir.isValid());
    // The program makes its data root at start-up.
    QVERIFY(QDir().mkpath(Common::dataRootPath()));
    // A skip in initTestCase skips every test of the class.
    if (!mediaToolsPresent({"ffmpeg", "ffprobe"}))
        QSKIP("ffmpeg and ffprobe are needed to make and measure the parts");
    tenSeconds = dir.filePath("ten.wav");
    tenPointFourSeconds = dir.filePath("tenpointfour.wav");
    QVERIFY(makeLavfiMedia(tenSeconds, {"-f", "lavfi", "-i", "sine=duration=10", "-ar", "8000"}));
    QVERIFY(makeLavfiMedia(tenPointFourSeconds, {"-f", "lavfi", "-i", "sine=duration=10.4", "-ar", "8000"}));
}

void TestCutTask::headingsThenSubtitleParts()
{
    StubFFmpeg ffmpeg;
    CutTask task(nullptr, ffmpeg.program(), jobs(3));
    CutSubtitleInfo info;
    info.projectPath = writeProject({line(1000, 2000, "a"), line(12000, 13000, "b")});
    // The segments are 0-10, 10-20 and 20-30 s. No line falls in the third, yet its heading is
    // still expected below.
    for (int i = 0; i < 3; ++i)
        info.segments << segment(i * 10000, i * 10000 + 10000, tenSeconds, i + 1);
    task.setSubtitleInfo(info);
    QSignalSpy notified(&task, &CutTask::notify);
    QSignalSpy exited(&task, &CutTask::exit);
    task.start();
    QVERIFY(waitForExit(exited));
    QCOMPARE(exited.size(), 1);
    QCOMPARE(exited.at(0).at(0).toInt(), 0);
    QCOMPARE(exited.at(0).at(1).toString(), QString());

    const QString dashes(19, '-');
    const auto heading = [&](const QString& count) { return "\n[" + dashes + count + dashes + "]\n"; };
    QCOMPARE(texts(notified, 6), QStringList({heading("1/3"), heading("2/3"), heading("3/3")}));
    QCOMPARE(texts(notified, 5), QStringList{"\n\nProcess subtitle"});
    QCOMPARE(texts(notified, 7), QStringList({heading("1/3"), heading("2/3"), heading("3/3")}));
    // Every job heading comes before the subtitle step, each part heading before its path.
    QList<int> order;
    for (const auto& signal : notified)
        order << signal.at(0).toInt();
    // A missing type 5 would give index -1 and fail here as well.
    QVERIFY(order.lastIndexOf(6) < order.indexOf(5));
    const int firstPart = order.indexOf(7);
    QCOMPARE(order.at(firstPart + 1), 0);
    QCOMPARE(notified.at(firstPart + 1).at(1).toString(), info.segments.at(0).subtitlePartPath);
    QCOMPARE(task.process()->objectName(), QString("cut"));
}

void TestCutTask::partTimes_data()
{
    // With the ten second clip the window is 10-20 s: 5-25 is cut at both ends to 0-10000, 9.5-11
    // becomes 0-1000 and 19-21 becomes 9000-10000. The line at 20-22 starts just where the window
    // ends, so it is dropped.
    QTest::addColumn<QString>("clip");
    QTest::addColumn<Times>("expected");

    // Segment from 10 s; lines 9.5-11, 19-21, 5-25 and 20-22 s, the last two in the second part.
    // In start order: 5-25, 9.5-11, 19-21, 20-22.
    QTest::newRow("ten seconds") << "ten" << Times{{0, 10000}, {0, 1000}, {9000, 10000}};
    // The measured length moves the window's end to 20.4 s, so 19-21 now ends at 10400 and 20-22
    // keeps its first 400 ms.
    QTest::newRow("clip runs longer") << "tenpointfour"
                                      << Times{{0, 10400}, {0, 1000}, {9000, 10400}, {10000, 10400}};
}

void TestCutTask::partTimes()
{
    QFETCH(QString, clip);
    QFETCH(Times, expected);
    StubFFmpeg ffmpeg;
    CutTask task(nullptr, ffmpeg.program(), jobs(1));
    CutSubtitleInfo info;
    info.projectPath = writeProject({line(9500, 11000, "a"), line(19000, 21000, "b")},
                                    {line(5000, 25000, "c"), line(20000, 22000, "d")});
    // The segment's end stays at 20000 for both rows; only the clip differs, which shows that the
    // end used for cutting comes from the clip.
    info.segments << segment(10000, 20000, clip == "ten" ? tenSeconds : tenPointFourSeconds, 1);
    task.setSubtitleInfo(info);
    QSignalSpy exited(&task, &CutTask::exit);
    task.start();
    QVERIFY(waitForExit(exited));

    ZvuParser parser;
    const SubCtx::SubtitleData part = readPart(info.segments.at(0).subtitlePartPath, parser);
    // Lines from both project parts must land in the one primary part of the output.
    QVERIFY(part.parts.isEmpty());
    Times times;
    for (const SubCtx::SubtitleDialog& dialog : part.primaryPart.dialogs)
        times << qMakePair(dialog.start, dialog.end);
    // The lists are compared in order, so this also checks that the merged lines are sorted by
    // start time.
    QCOMPARE(times, expected);
}

void TestCutTask::tagRangesFollowTheirLines()
{
    StubFFmpeg ffmpeg;
    CutTask task(nullptr, ffmpeg.program(), jobs(2));
    CutSubtitleInfo info;
    info.projectPath = writeProject({line(1000, 2000, "a"), line(11000, 12000, "b")}, {},
                                    {{{0, 1}}, {{2, 3}}});
    // Line "b" at 11-12 s belongs to the second segment alone, so its range must move from index 1
    // in the project to index 0 in that part.
    info.segments << segment(0, 10000, tenSeconds, 1) << segment(10000, 20000, tenSeconds, 2);
    task.setSubtitleInfo(info);
    QSignalSpy exited(&task, &CutTask::exit);
    task.start();
    QVERIFY(waitForExit(exited));

    ZvuParser parser;
    const SubCtx::SubtitleData second = readPart(info.segments.at(1).subtitlePartPath, parser);
    QCOMPARE(second.primaryPart.dialogs.size(), 1);
    QCOMPARE(second.primaryPart.dialogs.at(0).ext.translation, QString("b"));
    // The extra parentheses keep the macro from splitting the braced list at its comma.
    QCOMPARE(parser.tagRanges(), (QList<QList<TagRange>>{{{2, 3}}}));
}

void TestCutTask::failedJobStopsQueue()
{
    StubFFmpeg ffmpeg;
    // The second of the three jobs is the one that fails: two headings and two calls are expected
    // below, and the third job must not start.
    ffmpeg.setExitCode(1, 2);
    CutTask task(nullptr, ffmpeg.program(), jobs(3));
    QSignalSpy notified(&task, &CutTask::notify);
    QSignalSpy exited(&task, &CutTask::exit);
    task.start();
    QVERIFY(waitForExit(exited));
    // Keeps the event loop turning after the first exit, so that a second exit or a further job
    // would show up in the counts.
    QTest::qWait(100);
    QCOMPARE(exited.size(), 1);
    QCOMPARE(exited.at(0).at(0).toInt(), 1);
    QCOMPARE(exited.at(0).at(1).toString(), QString("Exit Error"));
    QCOMPARE(texts(notified, 3), QStringList{"Finished with crash."});
    QCOMPARE(texts(notified, 6).size(), 2);
    QCOMPARE(ffmpeg.callCount(), 2);
}

void TestCutTask::unreadableProjectEnds()
{
    StubFFmpeg ffmpeg;
    CutTask task(nullptr, ffmpeg.program(), jobs(1));
    const QString path = dir.filePath("broken.zvuml");
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    // The open tags are never closed, so this is not well-formed XML and parsing has to fail.
    file.write("<zvuml><body><part>");
    // Closing flushes the text to disk before the task reads it.
    file.close();
    task.setSubtitleInfo({path, {segment(0, 10000, tenSeconds, 9)}});
    QSignalSpy notified(&task, &CutTask::notify);
    QSignalSpy exited(&task, &CutTask::exit);
    task.start();
    QVERIFY(waitForExit(exited));
    QTest::qWait(100);
    QCOMPARE(exited.size(), 1);
    QCOMPARE(exited.at(0).at(0).toInt(), 0);
    // The code is 0 although the subtitle step failed, so only this text tells the listener about
    // the error.
    QCOMPARE(exited.at(0).at(1).toString(), QString("Exit Error"));
    QCOMPARE(texts(notified, 3), QStringList{"Parser subtitle error."});
    // Number 9 is used by no other test; a lower one could find a file left in the shared folder.
    QVERIFY(!QFileInfo::exists(dir.filePath("part9.zvuml")));
}

// With no setSubtitleInfo call the queue must skip the subtitle step and exit straight after the
// second job.
void TestCutTask::withoutProjectEndsAfterLastJob()
{
    StubFFmpeg ffmpeg;
    CutTask task(nullptr, ffmpeg.program(), jobs(2));
    QSignalSpy notified(&task, &CutTask::notify);
    QSignalSpy exited(&task, &CutTask::exit);
    task.start();
    QVERIFY(waitForExit(exited));
    QCOMPARE(exited.at(0).at(0).toInt(), 0);
    QCOMPARE(exited.at(0).at(1).toString(), QString());
    QVERIFY(texts(notified, 5).isEmpty());
}

QTEST_GUILESS_MAIN(TestCutTask)
#include "tst_cuttask.moc"
