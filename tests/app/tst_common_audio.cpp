/*
 * Runs the audio and probing helpers of Common on small generated clips and checks the files they
 * leave, the values they return and the command lines they issue. At start-up, shell wrappers are
 * put in front of the real tools on PATH; each wrapper writes its arguments to a record file and
 * then becomes the real tool. jobs() reads those records back, and init() deletes them, both
 * before each test and by hand in the middle of one, so that work done to prepare inputs is not
 * counted. The clips share one work folder that is not emptied between tests, so a test that needs
 * a file to be absent removes it or picks another name.
 */
#include "media/common_audio.h"
#include "core/common_files.h"
#include "core/common_paths.h"
#include "media/mediatool.h"
#include "tests/support/lavfimedia.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QTemporaryDir>
#include <QtTest>

// Runs the real ffmpeg, ffprobe and soundstretch through recording wrappers placed first on PATH.
class TestCommonAudio : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanupTestCase();
    void audioPostAdjustments_data();
    void audioPostAdjustments();
    void audioPostAdjustmentsFailures_data();
    void audioPostAdjustmentsFailures();
    void audioPostAdjustmentsInPlace();
    void concatAudioFiles_data();
    void concatAudioFiles();
    void concatAudioFilesFailure();
    void concatAudioFilesOfAnyName_data();
    void concatAudioFilesOfAnyName();
    void trimAudioSilence();
    void trimAudioSilenceOfWav();
    void trimAudioSilenceResamplesWav_data();
    void trimAudioSilenceResamplesWav();
    void trimAudioSilenceFailure();
    void generateSilentAudio();
    void findAudioStreamIndex_data();
    void findAudioStreamIndex();
    void videoConstantFrameRate_data();
    void videoConstantFrameRate();
    void ffprobeJsonAsync();

private:
    void installWrapper(const QString& name);
    QString runsFolder(const QString& tool) const;
    // The argument lists of the runs of one tool since the last init(), in order.
    QList<QStringList> jobs(const QString& tool) const;
    QString makeMedia(const QString& name, const QStringList& arguments);
    QString sine(const QString& name, double seconds);

    // Holds the wrapper scripts and, next to them, one folder of run records per tool. It goes
    // away with the test object, as does the work folder.
    QTemporaryDir wrappers;
    QTemporaryDir work;
    // Read when the test object is constructed, hence before initTestCase() changes PATH.
    // cleanupTestCase() puts this value back.
    QByteArray originalPath = qgetenv("PATH");
};

namespace {

// Marks a finished record. A wrapper writes to a name ending in .part first, and jobs() filters on
// this suffix, so a half-written argument list is not picked up.
const QString kRunSuffix = QStringLiteral(".run");

// The length as ffprobe reports it for the container. The output options strip keys and section
// names, so the text is a bare number; text that is not a number gives 0.
double durationSeconds(const QString& path)
{
    const QString output = Common::runProcess(
        Common::toolPath(QStringLiteral("ffprobe")),
        {"-v", "quiet", "-show_entries", "format=duration", "-of", "default=nokey=1:noprint_wrappers=1", path},
        60000);
    return output.trimmed().toDouble();
}

// codec, sample rate and channel count of the first audio stream.
QString audioFormat(const QString& path)
{
    // With the section name switched off, the answer is one line such as "pcm_s16le,48000,1",
    // which the tests compare as a whole or cut at the commas.
    return Common::runProcess(Common::toolPath(QStringLiteral("ffprobe")),
                              {"-v", "quiet", "-select_streams", "a:0", "-show_entries",
                               "stream=codec_name,sample_rate,channels", "-of", "csv=p=0", path},
                              60000)
        .trimmed();
}

// Replaces the $IN, $OUT, $TMP1 and $TMP2 markers of an expected argument list.
QStringList expand(QStringList arguments, const QMap<QString, QString>& names)
{
    // The list was passed by value, so the loop edits a copy and the row's data stays intact.
    // Markers are replaced inside an argument too; {"$IN", "$TMP2", "-tempo=100.000"} gets two
    // paths and keeps its third entry.
    for (QString& argument : arguments) {
        for (auto it = names.cbegin(); it != names.cend(); ++it)
            argument.replace(it.key(), it.value());
    }
    return arguments;
}

} // namespace

void TestCommonAudio::initTestCase()
{
    // A skip here skips the whole test case, so machines without the tools report no failures.
    if (!mediaToolsPresent({"ffmpeg", "ffprobe", "soundstretch"}))
        QSKIP("ffmpeg, ffprobe and soundstretch are needed");
    QVERIFY(wrappers.isValid());
    QVERIFY(work.isValid());
    // The wrappers have to be written before PATH changes: installWrapper() looks up the real
    // tool, and with the wrapper folder already in front it could find the wrapper itself, which
    // would then start itself over and over.
    installWrapper(QStringLiteral("ffmpeg"));
    installWrapper(QStringLiteral("ffprobe"));
    installWrapper(QStringLiteral("soundstretch"));
    qputenv("PATH", QFile::encodeName(wrappers.path()) + ':' + originalPath);
    QVERIFY(QDir().mkpath(Common::tempPath()));
}

// Qt Test calls this before each test function and each data row. Tests also call it directly once
// their inputs exist, so that jobs() then returns just the runs of the function under test.
void TestCommonAudio::init()
{
    for (const char* tool : {"ffmpeg", "ffprobe", "soundstretch"}) {
        QDir runs(runsFolder(QLatin1String(tool)));
        for (const QString& run : runs.entryList(QDir::Files))
            runs.remove(run);
    }
}

void TestCommonAudio::cleanupTestCase()
{
    qputenv("PATH", originalPath);
}

// Writes a shell script named like the tool. It stores its arguments one per line in a file named
// by time stamp and process id, then uses exec, so the real tool takes over the same process and
// its exit code and output reach the caller unchanged.
void TestCommonAudio::installWrapper(const QString& name)
{
    const QString real = Common::toolPath(name);
    QVERIFY(QDir().mkpath(runsFolder(name)));
    QFile file(wrappers.filePath(name));
    QVERIFY(file.open(QIODevice::WriteOnly));
    // One file per run, complete before it gets its name, so concurrent runs never mix; the
    // nanosecond stamp orders them.
    file.write("#!/bin/sh\nrun='" + QFile::encodeName(runsFolder(name))
               + "'/$(date +%s%N)-$$\nprintf '%s\\n' \"$@\" > \"$run.part\" && mv \"$run.part\" \"$run"
               + kRunSuffix.toUtf8() + "\"\nexec '" + QFile::encodeName(real) + "' \"$@\"\n");
    // The script must be closed before its first use: the text has to be on disk, and Linux
    // refuses to execute a file that is still open for writing.
    file.close();
    // Without the execute bit the PATH search would pass over the script and find the real tool
    // behind it, and no run would be recorded.
    QVERIFY(file.setPermissions(file.permissions() | QFileDevice::ExeOwner));
}

QString TestCommonAudio::runsFolder(const QString& tool) const
{
    return wrappers.filePath(tool + QStringLiteral(".runs"));
}

// Sorting by name gives the order in time because the nanosecond stamps have the same number of
// digits. The records hold one argument per line, so an argument with a line break comes back as
// two entries and an empty argument is dropped, along with the empty piece after the last newline.
QList<QStringList> TestCommonAudio::jobs(const QString& tool) const
{
    QList<QStringList> runs;
    const QDir folder(runsFolder(tool));
    for (const QString& run : folder.entryList({QLatin1Char('*') + kRunSuffix}, QDir::Files, QDir::Name)) {
        const QString text = QString::fromUtf8(Common::readFile(folder.filePath(run)));
        runs.append(text.split(QLatin1Char('\n'), Qt::SkipEmptyParts));
    }
    return runs;
}

// Returns the path in the work folder, or an empty string if the clip could not be made, which
// callers can test with isEmpty().
QString TestCommonAudio::makeMedia(const QString& name, const QStringList& arguments)
{
    const QString path = work.filePath(name);
    return makeLavfiMedia(path, arguments) ? path : QString();
}

// A 440 Hz tone as 48 kHz, mono, 16-bit. The rate matters: trimAudioSilence() is expected to leave
// a WAV of this rate as it is, while one at 24 kHz gets converted.
QString TestCommonAudio::sine(const QString& name, double seconds)
{
    return makeMedia(name, {"-f", "lavfi", "-i", QStringLiteral("sine=f=440:d=%1").arg(seconds), "-ar",
                            "48000", "-ac", "1", "-sample_fmt", "s16"});
}

// Each row gives the three factors, the expected runs of each tool with path markers, and the
// expected length. The input lasts one second, so that length is 1 divided by the tempo actually
// applied; volume and pitch do not change it.
void TestCommonAudio::audioPostAdjustments_data()
{
    QTest::addColumn<double>("volume");
    QTest::addColumn<double>("tempo");
    QTest::addColumn<double>("pitch");
    QTest::addColumn<QList<QStringList>>("ffmpegRuns");
    QTest::addColumn<QList<QStringList>>("stretchRuns");
    QTest::addColumn<double>("duration");

    const QList<QStringList> none;
    QTest::newRow("unchanged is a copy") << 1.0 << 1.0 << 1.0 << none << none << 1.0;
    // The factors are off by 0.000001 and 0.000005, which has to count as unchanged: no tool runs
    // and the output is a plain copy.
    QTest::newRow("below the tolerance") << 1.000001 << 0.999995 << 1.0 << none << none << 1.0;
    QTest::newRow("volume only")
        << 0.5 << 1.0 << 1.0
        << QList<QStringList>{{"-i", "$IN", "-filter:a", "volume=0.5", "-y", "$TMP1"}} << none << 1.0;
    // soundstretch takes the change in percent, so a factor of 2 is (2 - 1) * 100 = 100.000, and
    // the second of sound shrinks to 0.5 s.
    QTest::newRow("tempo 2") << 1.0 << 2.0 << 1.0 << none
                             << QList<QStringList>{{"$IN", "$TMP2", "-tempo=100.000"}} << 0.5;
    // A factor of 100 would be +9900 percent and is held at +5000. That is 51 times the speed, and
    // 1 / 51 is about 0.02 s.
    QTest::newRow("tempo clamped high") << 1.0 << 100.0 << 1.0 << none
                                        << QList<QStringList>{{"$IN", "$TMP2", "-tempo=5000.000"}} << 0.02;
    // A factor of 0.01 would be -99 percent and is held at -95. The clip then plays at 0.05 of its
    // speed and lasts 1 / 0.05 = 20 s.
    QTest::newRow("tempo clamped low") << 1.0 << 0.01 << 1.0 << none
                                       << QList<QStringList>{{"$IN", "$TMP2", "-tempo=-95.000"}} << 20.0;
    QTest::newRow("pitch clamped") << 1.0 << 1.0 << 4.0 << none
                                   << QList<QStringList>{{"$IN", "$TMP2", "-pitch=60.000"}} << 1.0;
    // The volume step comes first, and its temporary file is the input of soundstretch, which does
    // tempo and pitch in a single run. Tempo 1.5 becomes +50 percent, but pitch 0.9 becomes -3
    // rather than -10, so the two factors are not scaled alike.
    QTest::newRow("all three")
        << 1.25 << 1.5 << 0.9
        << QList<QStringList>{{"-i", "$IN", "-filter:a", "volume=1.25", "-y", "$TMP1"}}
        << QList<QStringList>{{"$TMP1", "$TMP2", "-tempo=50.000", "-pitch=-3.000"}} << 1.0 / 1.5;
}

// Compares both tools' argument lists with the row, then checks the side effects: the input keeps
// its bytes, neither temporary file remains, and the output has the expected length.
void TestCommonAudio::audioPostAdjustments()
{
    QFETCH(double, volume);
    QFETCH(double, tempo);
    QFETCH(double, pitch);
    QFETCH(QList<QStringList>, ffmpegRuns);
    QFETCH(QList<QStringList>, stretchRuns);
    QFETCH(double, duration);

    const QString input = sine(QStringLiteral("voice.wav"), 1);
    QVERIFY(!input.isEmpty());
    const QByteArray inputBytes = Common::readFile(input);
    const QString output = work.filePath(QStringLiteral("adjusted.wav"));
    // An old output is put in place so that the test also covers replacing an existing file.
    QVERIFY(Common::writeFile(output, "stale"));
    // Clears the records again, since making the input may itself have run ffmpeg.
    init();

    QCOMPARE(Common::audioPostAdjustments(volume, tempo, pitch, input, output), output);

    // The temporary files are expected beside the input and named after it: voice.wav gives
    // voice_tmp1.wav for the volume step and voice_tmp2.wav for soundstretch.
    const QMap<QString, QString> names{{"$IN", input},
                                       {"$TMP1", work.filePath(QStringLiteral("voice_tmp1.wav"))},
                                       {"$TMP2", work.filePath(QStringLiteral("voice_tmp2.wav"))}};
    QList<QStringList> expectedFfmpeg;
    for (const QStringList& run : ffmpegRuns)
        expectedFfmpeg << expand(run, names);
    QList<QStringList> expectedStretch;
    for (const QStringList& run : stretchRuns)
        expectedStretch << expand(run, names);
    QCOMPARE(jobs(QStringLiteral("ffmpeg")), expectedFfmpeg);
    QCOMPARE(jobs(QStringLiteral("soundstretch")), expectedStretch);

    QCOMPARE(Common::readFile(input), inputBytes);
    QVERIFY(!QFileInfo::exists(names.value("$TMP1")));
    QVERIFY(!QFileInfo::exists(names.value("$TMP2")));
    if (ffmpegRuns.isEmpty() && stretchRuns.isEmpty())
        QCOMPARE(Common::readFile(output), inputBytes);
    // The tolerance is 5 percent of the expected length but at least 0.05 s: 1 s for the 20 s row,
    // and 0.05 s for the rows of one second or less.
    QVERIFY2(qAbs(durationSeconds(output) - duration) < 0.05 * qMax(1.0, duration),
             qPrintable(QString::number(durationSeconds(output))));
}

// outputRemoved tells whether an output left from earlier is gone after the failure. It survives
// just when the input is missing, since that is noticed before the output is touched; once a tool
// has failed, no stale file may pass for a result.
void TestCommonAudio::audioPostAdjustmentsFailures_data()
{
    QTest::addColumn<QString>("inputKind");
    QTest::addColumn<double>("volume");
    QTest::addColumn<double>("tempo");
    QTest::addColumn<bool>("outputInMissingFolder");
    QTest::addColumn<bool>("outputRemoved");

    QTest::newRow("missing input") << "missing" << 0.5 << 1.0 << false << false;
    QTest::newRow("ffmpeg fails") << "not audio" << 0.5 << 1.0 << false << true;
    QTest::newRow("soundstretch fails") << "not audio" << 1.0 << 2.0 << false << true;
    // With neutral factors the work is a plain copy, which fails because the target folder does
    // not exist. The next row changes the volume, so ffmpeg succeeds first and only the move of
    // its temporary file into place fails.
    QTest::newRow("copy fails") << "wav" << 1.0 << 1.0 << true << true;
    QTest::newRow("rename fails") << "wav" << 0.5 << 1.0 << true << true;
}

void TestCommonAudio::audioPostAdjustmentsFailures()
{
    QFETCH(QString, inputKind);
    QFETCH(double, volume);
    QFETCH(double, tempo);
    QFETCH(bool, outputInMissingFolder);
    QFETCH(bool, outputRemoved);

    QString input = work.filePath(QStringLiteral("broken.wav"));
    // The rows share this name, so a file left by the row before has to go, or the row with the
    // missing input would find one.
    QFile::remove(input);
    if (inputKind == QLatin1String("wav"))
        input = sine(QStringLiteral("broken.wav"), 0.5);
    else if (inputKind == QLatin1String("not audio"))
        QVERIFY(Common::writeFile(input, "no sound here"));
    const QString output = outputInMissingFolder ? work.filePath(QStringLiteral("missing/out.wav"))
                                                 : work.filePath(QStringLiteral("out.wav"));
    if (!outputInMissingFolder)
        QVERIFY(Common::writeFile(output, "stale"));

    QCOMPARE(Common::audioPostAdjustments(volume, tempo, 1.0, input, output), QString());
    // Only the "missing input" row expects the file to exist: !false && !false. In the rows with a
    // missing folder there was no output to begin with, so the answer is false whatever
    // outputRemoved says.
    QCOMPARE(QFileInfo::exists(output), !outputRemoved && !outputInMissingFolder);
    QVERIFY(!QFileInfo::exists(work.filePath(QStringLiteral("broken_tmp1.wav"))));
    QVERIFY(!QFileInfo::exists(work.filePath(QStringLiteral("broken_tmp2.wav"))));
    QCOMPARE(QFileInfo::exists(input), inputKind != QLatin1String("missing"));
}

void TestCommonAudio::audioPostAdjustmentsInPlace()
{
    // The clip adjusted onto itself must not be deleted before it has been read.
    const QString clip = sine(QStringLiteral("inplace.wav"), 1);
    QCOMPARE(Common::audioPostAdjustments(1.0, 1.0, 1.0, clip, clip), clip);
    QVERIFY(qAbs(durationSeconds(clip) - 1.0) < 0.05);
    // The neutral call before this one left the clip at 1 s, so doubling the tempo has to give 0.5
    // s. This time both tools run, and the result still has to end up on the input's own path.
    QCOMPARE(Common::audioPostAdjustments(0.5, 2.0, 1.0, clip, clip), clip);
    QVERIFY(qAbs(durationSeconds(clip) - 0.5) < 0.05);
}

// joinSizes has one entry per expected ffmpeg run, holding the number of files that run joins. An
// empty list means that no run is expected.
void TestCommonAudio::concatAudioFiles_data()
{
    QTest::addColumn<int>("count");
    QTest::addColumn<QList<int>>("joinSizes");

    QTest::newRow("empty") << 0 << QList<int>{};
    QTest::newRow("one is its own result") << 1 << QList<int>{};
    QTest::newRow("two") << 2 << QList<int>{2};
    QTest::newRow("three") << 3 << QList<int>{3};
    QTest::newRow("four in one listed run") << 4 << QList<int>{4};
    QTest::newRow("five in one listed run") << 5 << QList<int>{5};
}

// Joins clips of growing length and rebuilds the expected command line of each run. With three
// files the clips last 0.2, 0.4 and 0.6 s, so the result has to last 1.2 s and a dropped clip
// would show.
void TestCommonAudio::concatAudioFiles()
{
    QFETCH(int, count);
    QFETCH(QList<int>, joinSizes);

    QStringList files;
    double total = 0;
    for (int i = 0; i < count; ++i) {
        const double seconds = 0.2 * (i + 1);
        files << sine(QStringLiteral("part%1.wav").arg(i), seconds);
        total += seconds;
    }
    init();

    const QString joined = Common::concatAudioFiles(files);
    const QList<QStringList> runs = jobs(QStringLiteral("ffmpeg"));
    QCOMPARE(runs.size(), joinSizes.size());
    if (count == 0) {
        QCOMPARE(joined, QString());
        return;
    }
    if (count == 1) {
        QCOMPARE(joined, files.first());
        return;
    }

    // Each join takes the previous result first, then the next files of the list.
    QStringList pending = files;
    for (int i = 0; i < runs.size(); ++i) {
        const QStringList& run = runs.at(i);
        const int n = joinSizes.at(i);
        QStringList expected;
        // Up to three files are passed as separate inputs to the concat filter; from four on,
        // ffmpeg's concat demuxer reads their names from a list file.
        if (n > 3) {
            // The list file is gone after the run; its name follows the output's.
            expected << QStringLiteral("-f") << QStringLiteral("concat") << QStringLiteral("-safe")
                     << QStringLiteral("0") << QStringLiteral("-i") << run.last() + QStringLiteral(".txt");
            QVERIFY(!QFileInfo::exists(run.last() + QStringLiteral(".txt")));
        } else {
            for (const QString& file : pending.mid(0, n))
                expected << QStringLiteral("-i") << file;
            expected << QStringLiteral("-filter_complex") << QStringLiteral("concat=n=%1:v=0:a=1").arg(n);
        }
        expected << QStringLiteral("-y");
        // The last argument is the output path, which holds a number the test cannot predict. It
        // is left out here and matched against a pattern below.
        QCOMPARE(run.mid(0, run.size() - 1), expected);
        const QString output = run.last();
        QVERIFY2(QRegularExpression(QStringLiteral("^%1/concat_\\d+\\.wav$")
                                        .arg(QRegularExpression::escape(Common::tempPath())))
                     .match(output)
                     .hasMatch(),
                 qPrintable(output));
        // The output takes the place of the files it was made from. For three files, pending goes
        // from three entries to one, and after the last run that entry has to be the returned
        // path.
        pending = QStringList{output} + pending.mid(n);
    }
    QCOMPARE(joined, pending.first());
    QVERIFY(qAbs(durationSeconds(joined) - total) < 0.05);
}

void TestCommonAudio::concatAudioFilesOfAnyName_data()
{
    QTest::addColumn<QString>("pattern");
    QTest::addColumn<bool>("listed");
    // The demuxer's list holds a name a line at a time: a line break takes the filter instead.
    QTest::newRow("line feed") << "line\nfeed %1.wav" << false;
    QTest::newRow("carriage return") << "line\rreturn %1.wav" << false;
    QTest::newRow("quotes, colon and dash") << "-it's \"a:b\" %1.wav" << true;
}

// Four files would normally be joined through a list file, so these rows show how the names alone
// decide between the list and the filter.
void TestCommonAudio::concatAudioFilesOfAnyName()
{
    QFETCH(QString, pattern);
    QFETCH(bool, listed);
    QStringList files;
    for (int i = 0; i < 4; ++i) {
        files << work.filePath(pattern.arg(i));
        // The clip is made under a plain name and then renamed, so the odd name reaches only the
        // function under test. The rename also frees source.wav for the next round.
        QVERIFY(QFile::rename(sine(QStringLiteral("source.wav"), 0.2), files.last()));
    }
    init();
    const QString joined = Common::concatAudioFiles(files);
    QVERIFY(!joined.isEmpty());
    QVERIFY(qAbs(durationSeconds(joined) - 0.8) < 0.05);
    const QList<QStringList> runs = jobs(QStringLiteral("ffmpeg"));
    QCOMPARE(runs.size(), 1);
    // contains() compares whole arguments. The demuxer run has "concat" as an argument of its own,
    // while the filter run has "concat=n=..." and does not match. This also holds when line breaks
    // in the paths split the recorded arguments.
    QCOMPARE(runs.first().contains(QStringLiteral("concat")), listed);
    for (const QString& file : qAsConst(files))
        QFile::remove(file);
}

void TestCommonAudio::concatAudioFilesFailure()
{
    const QStringList files{sine(QStringLiteral("a.wav"), 0.2), work.filePath(QStringLiteral("gone.wav")),
                            sine(QStringLiteral("b.wav"), 0.2), sine(QStringLiteral("c.wav"), 0.2)};
    init();
    QCOMPARE(Common::concatAudioFiles(files), QString());
    // A list with a missing file is refused before any run: the demuxer would skip the file.
    QCOMPARE(jobs(QStringLiteral("ffmpeg")).size(), 0);
}

// An MP3 is trimmed into a WAV of the same base name and the source is deleted on success. Here
// the rate also goes from 44.1 to 48 kHz.
void TestCommonAudio::trimAudioSilence()
{
    // Half a second of silence on either side of one second of tone, as MP3.
    const QString mp3 = makeMedia(
        QStringLiteral("speech.mp3"),
        {"-f", "lavfi", "-i", "anullsrc=r=44100:cl=mono:d=0.5", "-f", "lavfi", "-i", "sine=f=440:r=44100:d=1",
         "-f", "lavfi", "-i", "anullsrc=r=44100:cl=mono:d=0.5", "-filter_complex",
         "[0:a][1:a][2:a]concat=n=3:v=0:a=1"});
    QVERIFY(!mp3.isEmpty());
    const QString wav = work.filePath(QStringLiteral("speech.wav"));
    init();

    QCOMPARE(Common::trimAudioSilence(mp3), wav);
    // The filter cuts silence only at the start of a stream, so the chain trims, reverses the
    // sound, trims what was the end, and reverses it back.
    QCOMPARE(jobs(QStringLiteral("ffmpeg")),
             QList<QStringList>({{"-i", mp3, "-filter_complex",
                                  "silenceremove=start_periods=1:start_duration=0:start_silence=0.1:"
                                  "start_threshold=-50dB:detection=peak,areverse,silenceremove=start_periods=1:"
                                  "start_duration=0:start_silence=0.1:start_threshold=-50dB:detection=peak,"
                                  "areverse",
                                  "-ar", "48000", "-sample_fmt", "s16", "-y", wav}}));
    QVERIFY(!QFileInfo::exists(mp3));
    QCOMPARE(audioFormat(wav), QStringLiteral("pcm_s16le,48000,1"));
    // The tone stays, with the 0.1 s of silence the filter keeps at either end at most.
    const double seconds = durationSeconds(wav);
    // One second of tone plus 0.1 s kept at either end makes 1.2 s at most; the rest of the range
    // is slack. An untrimmed clip would last 2 s and fail.
    QVERIFY2(seconds > 0.95 && seconds < 1.3, qPrintable(QString::number(seconds)));

    // Into a named target.
    const QString ogg = makeMedia(QStringLiteral("tone.ogg"), {"-f", "lavfi", "-i", "sine=d=0.5"});
    const QString target = work.filePath(QStringLiteral("named target.wav"));
    QCOMPARE(Common::trimAudioSilence(ogg, target), target);
    QVERIFY(!QFileInfo::exists(ogg));
    // Only codec and rate are compared: section() keeps the first two fields and leaves out the
    // channel count.
    QCOMPARE(audioFormat(target).section(QLatin1Char(','), 0, 1), QStringLiteral("pcm_s16le,48000"));
}

// A WAV already at 48 kHz is not processed at all. Without a target it stays where it is, and with
// one it is moved there byte for byte, so no ffmpeg run may be recorded.
void TestCommonAudio::trimAudioSilenceOfWav()
{
    const QString wav = sine(QStringLiteral("clip.wav"), 0.3);
    const QByteArray bytes = Common::readFile(wav);
    init();
    QCOMPARE(Common::trimAudioSilence(wav), wav);
    QCOMPARE(Common::readFile(wav), bytes);

    const QString target = work.filePath(QStringLiteral("moved.wav"));
    QCOMPARE(Common::trimAudioSilence(wav, target), target);
    QVERIFY(!QFileInfo::exists(wav));
    QCOMPARE(Common::readFile(target), bytes);
    QVERIFY(jobs(QStringLiteral("ffmpeg")).isEmpty());

    // The rename fails onto an existing file.
    const QString other = sine(QStringLiteral("other.wav"), 0.3);
    // The target still exists from the move above, and QFile::rename() does not overwrite. The
    // call has to report failure and leave the source in place.
    QCOMPARE(Common::trimAudioSilence(other, target), QString());
    QVERIFY(QFileInfo::exists(other));
    QCOMPARE(Common::trimAudioSilence(work.filePath(QStringLiteral("nothing.mp3"))), QString());
}

void TestCommonAudio::trimAudioSilenceResamplesWav_data()
{
    QTest::addColumn<bool>("inPlace");
    QTest::newRow("in place") << true;
    QTest::newRow("into a target") << false;
}

// A delivered WAV of another rate becomes 48 kHz with its length, silence and all, kept.
void TestCommonAudio::trimAudioSilenceResamplesWav()
{
    QFETCH(bool, inPlace);
    const QString wav = makeMedia(QStringLiteral("slow.wav"),
                                  {"-f", "lavfi", "-i", "anullsrc=r=24000:cl=mono:d=0.5", "-f", "lavfi",
                                   "-i", "sine=f=440:r=24000:d=0.5", "-filter_complex",
                                   "[0:a][1:a]concat=n=2:v=0:a=1", "-c:a", "pcm_s16le"});
    QVERIFY(!wav.isEmpty());
    const QString target = inPlace ? wav : work.filePath(QStringLiteral("fast.wav"));
    QCOMPARE(Common::trimAudioSilence(wav, inPlace ? QString() : target), target);
    QCOMPARE(audioFormat(target), QStringLiteral("pcm_s16le,48000,1"));
    QVERIFY2(qAbs(durationSeconds(target) - 1.0) < 0.01, qPrintable(QString::number(durationSeconds(target))));
    QCOMPARE(QFileInfo::exists(wav), inPlace);
    // No intermediate file with _48k in its name may stay behind in the work folder.
    QCOMPARE(QDir(work.path()).entryList({QStringLiteral("*_48k*")}), QStringList());
}

// When the conversion fails the source has to survive, as it is the only copy, and no partial WAV
// may be left under the result's name.
void TestCommonAudio::trimAudioSilenceFailure()
{
    const QString fake = work.filePath(QStringLiteral("fake.mp3"));
    QVERIFY(Common::writeFile(fake, "not an mp3 at all"));
    QCOMPARE(Common::trimAudioSilence(fake), QString());
    QVERIFY(QFileInfo::exists(fake));
    QVERIFY(!QFileInfo::exists(work.filePath(QStringLiteral("fake.wav"))));
}

void TestCommonAudio::generateSilentAudio()
{
    const QString path = work.filePath(QStringLiteral("null_10.wav"));
    // An existing file would be accepted without running ffmpeg, so the path has to be free for
    // the first call to generate anything.
    QFile::remove(path);
    init();
    QVERIFY(Common::generateSilentAudio(path, 250));
    QCOMPARE(jobs(QStringLiteral("ffmpeg")),
             QList<QStringList>({{"-f", "lavfi", "-i", "anullsrc=r=48000:cl=mono:duration=250ms", "-y", path}}));
    QVERIFY(qAbs(durationSeconds(path) - 0.25) < 0.02);
    QCOMPARE(audioFormat(path), QStringLiteral("pcm_s16le,48000,1"));

    // An existing file is taken as it is, whatever its length.
    init();
    QVERIFY(Common::generateSilentAudio(path, 5000));
    QVERIFY(jobs(QStringLiteral("ffmpeg")).isEmpty());
    QVERIFY(qAbs(durationSeconds(path) - 0.25) < 0.02);

    QVERIFY(!Common::generateSilentAudio(work.filePath(QStringLiteral("no/such/folder.wav")), 100));
}

// The index counts all streams of the file, not just the audio ones: with a video stream first,
// the first audio stream is 1. A readable file without audio still counts as found, with index -1.
void TestCommonAudio::findAudioStreamIndex_data()
{
    QTest::addColumn<QStringList>("inputs");
    QTest::addColumn<bool>("found");
    QTest::addColumn<int>("index");

    QTest::newRow("video, audio, audio")
        << QStringList{"testsrc2=d=1:s=160x120", "sine=d=1", "sine=f=880:d=1"} << true << 1;
    QTest::newRow("audio first") << QStringList{"sine=d=1", "testsrc2=d=1:s=160x120"} << true << 0;
    QTest::newRow("video only") << QStringList{"testsrc2=d=1:s=160x120"} << true << -1;
    QTest::newRow("not media") << QStringList{} << false << -1;
}

void TestCommonAudio::findAudioStreamIndex()
{
    QFETCH(QStringList, inputs);
    QFETCH(bool, found);
    QFETCH(int, index);

    QString path = work.filePath(QStringLiteral("streams.txt"));
    if (inputs.isEmpty()) {
        QVERIFY(Common::writeFile(path, "plain text"));
    } else {
        QStringList arguments;
        for (const QString& input : inputs)
            arguments << "-f" << "lavfi" << "-i" << input;
        // Without explicit maps ffmpeg would pick one stream per type and drop the second audio
        // track. Mapping each input in turn keeps them all, in the order of the row.
        for (int i = 0; i < inputs.size(); ++i)
            arguments << "-map" << QString::number(i);
        path = makeMedia(QStringLiteral("streams.mkv"), arguments);
        QVERIFY(!path.isEmpty());
    }
    // 7 is neither an expected index nor the -1 for no audio, so it shows whether the function
    // wrote to the variable. A file that is not media sets it to -1, while a missing file must
    // leave it alone.
    int result = 7;
    QMap<int, QVariant> info;
    QCOMPARE(Common::findAudioStreamIndex(path, result, info), found);
    QCOMPARE(result, index);
    QVERIFY(info.contains(MediaTool::RawProbeOutput));

    // A missing file leaves everything as it was.
    result = 7;
    info.clear();
    QVERIFY(!Common::findAudioStreamIndex(work.filePath(QStringLiteral("missing.mkv")), result, info));
    QCOMPARE(result, 7);
    QVERIFY(info.isEmpty());
}

// An empty rate has two meanings, and hasVideo tells them apart: 1 with no rate is a video of
// variable rate, 0 means there is no real video stream. Rates carry three decimals, so 30000/1001
// reads 29.970.
void TestCommonAudio::videoConstantFrameRate_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<QString>("frameRate");
    QTest::addColumn<int>("hasVideo");

    // The first second at 25 frames per second, then 10.
    const QString variable = QStringLiteral("setpts='if(lt(N,25),N/25,1+(N-25)/10)/TB'");
    QTest::newRow("constant mp4") << "cfr.mp4" << QStringList{"-f", "lavfi", "-i", "testsrc2=d=2:s=160x120:r=25"}
                                  << "25.000" << 1;
    QTest::newRow("constant ntsc mkv")
        << "ntsc.mkv" << QStringList{"-f", "lavfi", "-i", "testsrc2=d=2:s=160x120:r=30000/1001"} << "29.970" << 1;
    // The 75 source frames are spread as 25 in the first second and 50 more at 10 per second.
    // Passthrough keeps these time stamps; otherwise ffmpeg might duplicate or drop frames to even
    // them out.
    QTest::newRow("variable mp4") << "vfr.mp4"
                                  << QStringList{"-f", "lavfi", "-i", "testsrc2=d=3:s=160x120:r=25", "-vf",
                                                 variable, "-fps_mode", "passthrough"}
                                  << QString() << 1;
    QTest::newRow("variable mkv") << "vfr.mkv"
                                  << QStringList{"-f", "lavfi", "-i", "testsrc2=d=3:s=160x120:r=25", "-vf",
                                                 variable, "-fps_mode", "passthrough"}
                                  << QString() << 1;
    // The picture is stored as a video stream, but its attached_pic flag marks it as cover art, so
    // it must not count as video.
    QTest::newRow("cover picture is no video")
        << "cover.mp3"
        << QStringList{"-f", "lavfi", "-i", "sine=d=1", "-f", "lavfi", "-i", "testsrc2=s=64x48:d=1", "-map", "0",
                       "-map", "1", "-frames:v", "1", "-c:v", "mjpeg", "-disposition:v:0", "attached_pic"}
        << QString() << 0;
    QTest::newRow("audio only") << "tone.wav" << QStringList{"-f", "lavfi", "-i", "sine=d=1"} << QString() << 0;
    QTest::newRow("missing") << "" << QStringList{} << QString() << 0;
}

// Starting from -1 shows that the flag is written in each case, even for a missing file. The
// second call leaves the pointer out and has to return the same rate.
void TestCommonAudio::videoConstantFrameRate()
{
    QFETCH(QString, name);
    QFETCH(QStringList, arguments);
    QFETCH(QString, frameRate);
    QFETCH(int, hasVideo);

    const QString path = name.isEmpty() ? work.filePath(QStringLiteral("missing.mp4")) : makeMedia(name, arguments);
    QVERIFY(!path.isEmpty());
    int video = -1;
    QCOMPARE(Common::videoConstantFrameRate(path, &video), frameRate);
    QCOMPARE(video, hasVideo);
    QCOMPARE(Common::videoConstantFrameRate(path), frameRate);
}

void TestCommonAudio::ffprobeJsonAsync()
{
    const QString clip = sine(QStringLiteral("probe me.wav"), 0.5);
    const QString text = work.filePath(QStringLiteral("probe.txt"));
    QVERIFY(Common::writeFile(text, "not media"));
    init();

    QStringList answers;
    Common::ffprobeJsonAsync(clip, [&](const QString& json) { answers << json; });
    Common::ffprobeJsonAsync(text, [&](const QString& json) { answers << json; });
    // Both return at once and run in the background.
    QVERIFY(answers.isEmpty());
    // Counts the probes still alive as child objects of the application that carry the name
    // ffprobe. The count drops to 0 once they have been deleted.
    const auto running = [] {
        return QCoreApplication::instance()->findChildren<QProcess*>(QStringLiteral("ffprobe")).size();
    };
    QCOMPARE(running(), 2);
    // The waiting macro keeps the event loop turning, which the processes need to report their
    // end. It also keeps answers alive while the callbacks, which hold it by reference, can still
    // fire.
    QTRY_COMPARE_WITH_TIMEOUT(running(), 0, 30000);

    // Only the probe that succeeded answers.
    QCOMPARE(answers.size(), 1);
    const QJsonObject probe = QJsonDocument::fromJson(answers.first().toUtf8()).object();
    // The clip's name has a space in it, so getting the full path back shows that it was passed as
    // a single argument.
    QCOMPARE(probe.value(QLatin1String("format")).toObject().value(QLatin1String("filename")).toString(), clip);
    QVERIFY(jobs(QStringLiteral("ffprobe"))
                .contains(QStringList({"-v", "quiet", "-show_format", "-show_streams", "-of", "json", clip})));
}

// Creates a QCoreApplication without any window system. The asynchronous probe needs that object
// for its event loop and as the parent of its processes.
QTEST_GUILESS_MAIN(TestCommonAudio)
#include "tst_common_audio.moc"
