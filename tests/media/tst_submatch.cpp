// Subtitle tracking against cuts that ffmpeg makes in the test: the frame alignment and its edit
// operations, the sound comparison, and lines of a project moved from a clip onto its edited cut.

#include "core/common_files.h"
#include "formats/zvuparser.h"
#include "media/submatch.h"
#include "tests/support/lavfimedia.h"

#include <QSignalSpy>
#include <QTemporaryDir>
#include <QtTest>

#include <cmath>

namespace {

// Pictures that move, and a tone whose pitch changes every second, so that both the frames and
// the sound tell the seconds apart.
QStringList clipSources(const QString& rate, int seconds)
{
    // The rate stays text so that a fraction such as 30000/1001 reaches ffmpeg exactly. The pitch
    // steps by 97 Hz a second: 300 Hz in the first second, 397 in the second, 688 in the fifth, so
    // sound from a wrong second does not correlate by accident.
    return {"-f", "lavfi", "-i", QStringLiteral("testsrc2=s=96x64:r=%1:d=%2").arg(rate).arg(seconds),
            "-f", "lavfi", "-i",
            QStringLiteral("aevalsrc='sin(2*PI*(300+97*floor(t))*t)':s=16000:d=%1").arg(seconds)};
}

// Output options, so they go after the inputs and filters in the argument list. With lossless
// codecs a frame copied into an edited cut decodes to the same pixels as in the clip, and its
// fingerprint stays equal.
const QStringList kLossless{"-c:v", "ffv1", "-c:a", "flac"};

// The clip without the stretch [from, to) seconds.
QStringList withoutStretch(double from, double to)
{
    // Each %1 and %2 is filled in everywhere it occurs. With 4 and 6 the pieces are 0 to 4 s and 6
    // s to the end. The timestamps of both are reset to zero because concat expects its segments
    // to start there; what was at 8 s then plays at 6 s.
    const QString cut = QStringLiteral(
                            "[0:v]trim=0:%1,setpts=PTS-STARTPTS[v0];[0:v]trim=start=%2,setpts=PTS-STARTPTS[v1];"
                            "[0:a]atrim=0:%1,asetpts=PTS-STARTPTS[a0];[0:a]atrim=start=%2,asetpts=PTS-STARTPTS[a1];"
                            "[v0][a0][v1][a1]concat=n=2:v=1:a=1[v][a]")
                            .arg(from)
                            .arg(to);
    return {"-filter_complex", cut, "-map", "[v]", "-map", "[a]"};
}

// Times are in milliseconds. No tags are set, so a tag found on a line after a run was put there
// by the tracking.
SubCtx::SubtitleDialog line(int start, int end, const QString& text)
{
    SubCtx::SubtitleDialog made;
    made.start = start;
    made.end = end;
    made.ext.original = text;
    return made;
}

// Taken by value because toRunningSums() works in place; the caller's samples stay as they were.
std::vector<double> runningSums(std::vector<double> samples)
{
    SubMatch::toRunningSums(samples);
    return samples;
}

} // namespace

// Qt Test runs initTestCase() first and then the slots in the order declared here, feeding
// similarity() from similarity_data(). The slots share the two cuts and the directory, but each
// builds its own records and its own SubMatch.
class TestSubMatch : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void pairingGivesUpLongMismatches();
    void identicalCutsKeepEverything();
    void newMaterialFirstGivesInsert();
    void similarity_data();
    void similarity();
    void linesMoveOntoTheEditedCut();
    void exactFrameRateAtNtsc();
    void unreadableProjectGivesNoLinesAndTheTags();
    void stopDuringTheRun();

private:
    QString make(const QString& name, const QStringList& arguments);
    SubMatchVideoInfo cut(const QString& video, const QString& name);
    QString project(const QList<SubCtx::SubtitleDialog>& lines, const QString& name);
    QString runToText(SubMatch& match);
    QList<SubMatch::EditOperation> operations(const QString& before, const QString& after);

    // Holds the media, WAV and project files of all slots and is deleted with the test object. A
    // file name stands for one content here, since make() reuses whatever it finds under that
    // name.
    QTemporaryDir m_dir;
    QString m_clip;
    QString m_edited;
};

QString TestSubMatch::make(const QString& name, const QStringList& arguments)
{
    const QString path = m_dir.filePath(name);
    // The conditional covers the whole "or": an existing file is returned without running ffmpeg
    // or looking at the arguments, otherwise ffmpeg has to succeed. An empty string means that
    // there is no file.
    return QFileInfo::exists(path) || makeLavfiMedia(path, arguments) ? path : QString();
}

void TestSubMatch::initTestCase()
{
    // 12 seconds at 25 frames a second give 300 frames; taking out seconds 4 to 6 leaves 250 for
    // the edited cut.
    m_clip = make(QStringLiteral("clip.mkv"), clipSources(QStringLiteral("25"), 12) + kLossless);
    QVERIFY(!m_clip.isEmpty());
    m_edited = make(QStringLiteral("edited.mkv"), QStringList{"-i", m_clip} + withoutStretch(4, 6) + kLossless);
    QVERIFY(!m_edited.isEmpty());
}

// The record the dialog hands over: its rate probed, its sound extracted as WAV at that rate.
SubMatchVideoInfo TestSubMatch::cut(const QString& video, const QString& name)
{
    SubMatchVideoInfo info(video);
    // Has to come before the extraction, as sampleRate() is used for the WAV below. On a new
    // record with sound the answer is 1; anything else gives an empty record back.
    if (info.prepareAudio() != 1)
        return {};
    const QString wav = make(name + QStringLiteral(".wav"),
                             {"-i", video, "-vn", "-ac", "1", "-ar", QString::number(info.sampleRate()),
                              "-c:a", "pcm_s16le", "-f", "wav"});
    info.setAudioPath(wav);
    return info;
}

QString TestSubMatch::project(const QList<SubCtx::SubtitleDialog>& lines, const QString& name)
{
    SubCtx::SubtitleData document;
    document.primaryPart.dialogs = lines;
    QString text;
    // Written with the program's own parser, so the tracking reads a project in the real format.
    // An empty path is returned if the file can't be written.
    ZvuParser().save(document, text, true, false, 0, false, false);
    const QString path = m_dir.filePath(name);
    return Common::writeTextFile(path, text) ? path : QString();
}

QString TestSubMatch::runToText(SubMatch& match)
{
    // The spy has to be in place before doStart(). The result is read right after that call
    // without an event loop, which relies on the run ending inside it. A run that never reports
    // its finish gives an empty string, otherwise the text is the first argument of the first
    // signal.
    QSignalSpy finished(&match, &SubMatch::subMatchFinish);
    match.doStart();
    return finished.isEmpty() ? QString() : finished.first().first().toString();
}

QList<SubMatch::EditOperation> TestSubMatch::operations(const QString& before, const QString& after)
{
    SubMatchVideoInfo a(before);
    SubMatchVideoInfo b(after);
    // Only the pictures are compared here, with no sound or project set. The state of 0 lets the
    // hashing run to the end, and it must be done before pairFrames() reads the two lists. The
    // pairs are then joined into runs and the runs turned into edit operations.
    a.computeFingerprints(std::atomic<int>{0});
    b.computeFingerprints(std::atomic<int>{0});
    SubMatch match(a, b);
    return match.runsToOperations(
        SubMatch::framesToRuns(SubMatch::pairFrames(a.fingerprints(), b.fingerprints(), 5, 400)));
}

void TestSubMatch::pairingGivesUpLongMismatches()
{
    // Ten matching frames, then 1000 that match nothing, then ten matching again.
    QVector<quint64> before;
    QVector<quint64> after;
    // Different values of i differ in at least 8 bits, because each bit of i is repeated in all
    // eight bytes, while the same i gives equal hashes in both cuts.
    for (int i = 0; i < 10; ++i)
        before << quint64(i) * 0x0101010101010101ULL, after << quint64(i) * 0x0101010101010101ULL;
    // These two values differ in all 64 bits, so no frame of this stretch can pass for its
    // counterpart.
    for (int i = 0; i < 1000; ++i)
        before << 0xFFFFFFFF00000000ULL, after << 0x00000000FFFFFFFFULL;
    const QList<QPair<int, int>> pairs = SubMatch::pairFrames(before, after, 5, 400);
    QCOMPARE(pairs.size(), 10);
    QCOMPARE(pairs.last(), qMakePair(9, 9));
    // Both cuts move on by 401 frames from where the mismatch began before pairing goes on.
    before << 0x1234ULL;
    // Frames 10 to 410 are the 401 that get skipped, so index 411 is where pairing starts again.
    // The equal value put there in both lists has to become the eleventh pair, right after (9, 9).
    before.insert(10 + 401, 0xABCDULL);
    after.insert(10 + 401, 0xABCDULL);
    const QList<QPair<int, int>> resumed = SubMatch::pairFrames(before, after, 5, 400);
    QCOMPARE(resumed.at(10), qMakePair(411, 411));
}

void TestSubMatch::identicalCutsKeepEverything()
{
    const QList<SubMatch::EditOperation> found = operations(m_clip, m_clip);
    QCOMPARE(found.size(), 1);
    QCOMPARE(found.first().type, int(SubMatch::Keep));
    QCOMPARE(found.first().a0, 0);
    // The end is exclusive: the last frame is 299. In time that is 300 / 25 = 12 seconds, the
    // 12000 ms checked next.
    QCOMPARE(found.first().a1, 300);
    QCOMPARE(found.first().b1Ms, qint64(12000));
}

// The clip is shorter than the look-ahead, which runs off its end while seeking the new frames.
void TestSubMatch::newMaterialFirstGivesInsert()
{
    // The joined pictures must have the same size for concat, hence 96x64 for the bars too. One
    // second of bars and noise comes first, then the whole clip.
    const QString prefixed = make(
        QStringLiteral("prefixed.mkv"),
        {"-f", "lavfi", "-i", "smptebars=s=96x64:r=25:d=1", "-f", "lavfi", "-i", "anoisesrc=d=1:r=16000",
         "-i", m_clip, "-filter_complex", "[0:v][1:a][2:v][2:a]concat=n=2:v=1:a=1[v][a]", "-map", "[v]",
         "-map", "[a]", "-c:v", "ffv1", "-c:a", "flac"});
    QVERIFY(!prefixed.isEmpty());
    const QList<SubMatch::EditOperation> found = operations(m_clip, prefixed);
    QVERIFY(found.size() >= 2);
    QCOMPARE(found.first().type, int(SubMatch::Insert));
    // An insert takes nothing from the old cut, so its range there is empty, 0 to 0, while in the
    // new cut it ends before frame 25, one second in. Later operations are left open; only the
    // second must be a keep.
    QCOMPARE(found.first().a0, 0);
    QCOMPARE(found.first().a1, 0);
    QCOMPARE(found.first().b1, 25);
    QCOMPARE(found.at(1).type, int(SubMatch::Keep));
}

void TestSubMatch::similarity_data()
{
    QTest::addColumn<int>("length");
    QTest::addColumn<int>("afterStart");
    QTest::addColumn<bool>("constant");
    // The column is a float, so the rows need literals such as 1.0f; Qt Test rejects a value of
    // another type.
    QTest::addColumn<float>("score");
    QTest::newRow("same window") << 32000 << 0 << false << 1.0f;
    // The formula's shortest window has one block only, which has no correlation.
    QTest::newRow("shorter than a block") << 1382 << 0 << false << 0.0f;
    // A constant signal has no variance, so a plain correlation would divide zero by zero. The
    // score must be 0 and not NaN.
    QTest::newRow("constant window") << 32000 << 0 << true << 0.0f;
    // The window would end at 20000 + 32000 = 52000, beyond the 40000 samples that similarity()
    // makes.
    QTest::newRow("past the end of the cut") << 32000 << 20000 << false << 0.0f;
    QTest::newRow("before the cut") << 32000 << -1 << false << 0.0f;
}

void TestSubMatch::similarity()
{
    QFETCH(int, length);
    QFETCH(int, afterStart);
    QFETCH(bool, constant);
    QFETCH(float, score);
    // The samples are never fewer than 40000, so the longest window, 32000, fits at offset 0. The
    // sine repeats about every 4400 samples, which gives that window some seven periods of
    // changing signal.
    std::vector<double> samples(size_t(qMax(length, 40000)));
    for (size_t i = 0; i < samples.size(); ++i)
        samples[i] = constant ? 0.25 : std::sin(double(i) / 700.0) * 0.5;
    const std::vector<double> sums = runningSums(samples);
    // Float comparison in QCOMPARE is relative, so a score near 1 may differ slightly but an
    // expected 0 has to be met exactly.
    QCOMPARE(SubMatch::audioSimilarity(sums, 0, length, sums, afterStart, length), score);
}

void TestSubMatch::linesMoveOntoTheEditedCut()
{
    SubMatchVideoInfo before = cut(m_clip, QStringLiteral("clip"));
    SubMatchVideoInfo after = cut(m_edited, QStringLiteral("edited"));
    // Only the old cut gets a project, as the lines come from it. The second line lies wholly
    // inside the removed seconds 4 to 6, and the third has to move from 8000 to 6000 ms.
    before.setProjectPath(project({line(1000, 2000, "first"), line(4500, 5500, "removed"),
                                   line(8000, 9000, "after the cut")},
                                  QStringLiteral("lines.zvuml")));
    SubMatch match(before, after);
    const QString text = runToText(match);
    QVERIFY(!text.isEmpty());

    SubCtx::SubtitleData moved;
    QVERIFY(ZvuParser().parse(text, moved));
    const QList<SubCtx::SubtitleDialog>& lines = moved.primaryPart.dialogs;
    QCOMPARE(lines.size(), 3);
    // The tolerance of 40 ms is one frame at 25 frames a second.
    QVERIFY2(qAbs(lines.at(0).start - 1000) <= 40, qPrintable(QString::number(lines.at(0).start)));
    QVERIFY2(qAbs(lines.at(0).end - 2000) <= 40, qPrintable(QString::number(lines.at(0).end)));
    QVERIFY2(qAbs(lines.at(2).start - 6000) <= 40, qPrintable(QString::number(lines.at(2).start)));
    QVERIFY2(qAbs(lines.at(2).end - 7000) <= 40, qPrintable(QString::number(lines.at(2).end)));
    // The line without a counterpart stays in the project and is marked with exactly one tag.
    // Either tag will do, depending on whether the picture or the sound was found missing. In the
    // failure message value(0) gives an empty pair if there are no tags.
    const auto missed = QList<QPair<QString, QString>>{{"ImageMiss", "ImageMiss"}};
    const auto unheard = QList<QPair<QString, QString>>{{"AudioMiss", "AudioMiss"}};
    QVERIFY2(lines.at(1).tags == missed || lines.at(1).tags == unheard, qPrintable(lines.at(1).tags.value(0).first));
    QVERIFY(lines.at(0).tags.isEmpty());
    QCOMPARE(moved.tags.size(), 2);
    QCOMPARE(moved.tags.at(0).name, QStringLiteral("AudioMiss"));
    QCOMPARE(moved.tags.at(1).name, QStringLiteral("ImageMiss"));
    QCOMPARE(moved.tags.at(1).color, QColor(57, 159, 253));
}

// The truncated rate (29 frames a second) would put the line a second and more away.
void TestSubMatch::exactFrameRateAtNtsc()
{
    const QString clip = make(QStringLiteral("ntsc.mkv"), clipSources(QStringLiteral("30000/1001"), 60) + kLossless);
    const QString edited =
        make(QStringLiteral("ntsc-edited.mkv"), QStringList{"-i", clip} + withoutStretch(10, 12) + kLossless);
    QVERIFY(!clip.isEmpty() && !edited.isEmpty());
    SubMatchVideoInfo before = cut(clip, QStringLiteral("ntsc"));
    before.setProjectPath(project({line(40000, 41000, "late line")}, QStringLiteral("ntsc.zvuml")));
    SubMatch match(before, cut(edited, QStringLiteral("ntsc-edited")));
    SubCtx::SubtitleData moved;
    QVERIFY(ZvuParser().parse(runToText(match), moved));
    QCOMPARE(moved.primaryPart.dialogs.size(), 1);
    const int start = moved.primaryPart.dialogs.first().start;
    // One frame lasts 33.4 ms, rounded up to 34. The cut falls on whole frames: 300 to 359 go,
    // which is 60 frames or 2002 ms, so a start near 37998 is as right as 38000.
    QVERIFY2(qAbs(start - 38000) <= 34, qPrintable(QString::number(start)));
    QVERIFY(moved.primaryPart.dialogs.first().tags.isEmpty());
}

void TestSubMatch::unreadableProjectGivesNoLinesAndTheTags()
{
    SubMatchVideoInfo before = cut(m_clip, QStringLiteral("clip"));
    const QString notXml = m_dir.filePath(QStringLiteral("broken.zvuml"));
    QVERIFY(Common::writeTextFile(notXml, QStringLiteral("this is no project")));
    before.setProjectPath(notXml);
    // Both records use the name "clip" and therefore the same WAV, which is extracted only once.
    // The run must still finish and hand over a project that parses, though it has no lines.
    SubMatch match(before, cut(m_clip, QStringLiteral("clip")));
    SubCtx::SubtitleData moved;
    QVERIFY(ZvuParser().parse(runToText(match), moved));
    QVERIFY(moved.primaryPart.dialogs.isEmpty());
    QCOMPARE(moved.tags.size(), 2);
}

void TestSubMatch::stopDuringTheRun()
{
    SubMatchVideoInfo before = cut(m_clip, QStringLiteral("clip"));
    before.setProjectPath(project({line(1000, 2000, "first")}, QStringLiteral("stop.zvuml")));
    SubMatch match(before, cut(m_edited, QStringLiteral("edited")));
    QSignalSpy stopped(&match, &SubMatch::subMatchStoped);
    QSignalSpy finished(&match, &SubMatch::subMatchFinish);
    // Asked at the first progress report, as the dialog's button would, and asked again.
    connect(&match, &SubMatch::subMatchProcessing, &match, [&match] {
        // The lambda is called directly while doStart() is still running, so the stop is asked
        // from within the run. However often it is asked, there must be one stop signal and no
        // finish signal.
        match.doStop();
        match.doStop();
    });
    match.doStart();
    QCOMPARE(stopped.size(), 1);
    QVERIFY(finished.isEmpty());
}

// Runs with a QCoreApplication, so no display is needed. The moc file is included below because
// the Q_OBJECT class is defined in this source file.
QTEST_GUILESS_MAIN(TestSubMatch)
#include "tst_submatch.moc"
