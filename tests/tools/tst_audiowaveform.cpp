/*
 * Runs the audiowaveform program as a child process on sound made with ffmpeg and checks the exit
 * code and what is left on disk. Data files are read back through WaveformBuffer, JSON and
 * pictures through Qt. initTestCase() finds the tool and makes the ten-second mono file that most
 * cases read; media() makes further inputs in the same temporary folder. Runs that must fail have
 * to return a nonzero code and also leave no output behind.
 */
#include "media/waveformbuffer.h"

#include "core/common_paths.h"
#include "tests/support/lavfimedia.h"
#include "tests/support/readonlyfolder.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTemporaryDir>
#include <QtEndian>
#include <QtTest>

// The outputs share one folder under fixed names. The names used in failures() must not be used by
// a run that succeeds, because that test checks that the file does not exist.
class TestAudiowaveform : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void dataFile_data();
    void dataFile();
    void json();
    void picture();
    void pictureWiderThanAudio();
    void failures_data();
    void failures();
    void unwritableOutput_data();
    void unwritableOutput();

private:
    // The tool's exit code.
    int run(const QStringList& arguments);
    QString media(const QString& name, const QStringList& arguments);

    QTemporaryDir folder;
    QString tool;
    QString mono;
};

int TestAudiowaveform::run(const QStringList& arguments)
{
    // Starting from -1 means that a run which never reports a code does not pass for a success.
    int code = -1;
    Common::runProcess(tool, arguments, 60000, &code);
    return code;
}

// An empty result means that ffmpeg could not make the file.
QString TestAudiowaveform::media(const QString& name, const QStringList& arguments)
{
    const QString path = folder.filePath(name);
    return makeLavfiMedia(path, arguments) ? path : QString();
}

void TestAudiowaveform::initTestCase()
{
    QVERIFY(folder.isValid());
    // Our tools sit beside the program.
    tool = QFileInfo(QStringLiteral(ZORVUE_PROGRAM_PATH)).absolutePath() + QStringLiteral("/audiowaveform");
    // Without this check a missing tool would look like the nonzero exit that the failure tests
    // expect.
    QVERIFY2(QFileInfo(tool).isExecutable(), qPrintable(tool));
    if (!mediaToolsPresent({QStringLiteral("ffmpeg")}))
        QSKIP("ffmpeg is needed to make the audio");
    // Ten seconds of 16 kHz mono, as the pages extract it.
    mono = media(QStringLiteral("mono.flac"),
                 {"-f", "lavfi", "-i", "sine=frequency=440:sample_rate=16000:duration=10", "-ac", "1"});
    QVERIFY(!mono.isEmpty());
}

void TestAudiowaveform::dataFile_data()
{
    QTest::addColumn<bool>("stereo");
    QTest::addColumn<QStringList>("options");
    QTest::addColumn<int>("bits");
    QTest::addColumn<int>("channels");
    // At 16000 samples a second, 50 points per second take 16000 / 50 = 320 samples each.
    QTest::addColumn<int>("samplesPerPixel");
    // Ten seconds are 160000 samples, so 320 samples per point give 500 points. With 3000 per
    // point, 53 full points cover 159000 samples and the remaining 1000 make the 54th.
    QTest::addColumn<int>("points");
    // Peaks are given on the 16-bit scale: 32768 / 8 = 4096 and 32768 / 4 = 8192.
    QTest::addColumn<QVector<int>>("peaks");
    // The mono source swings over an eighth of full scale, the stereo one over an eighth on the
    // left and a quarter on the right.
    QTest::newRow("50 per second") << false << QStringList{"--pixels-per-second", "50"} << 16 << 1 << 320
                                   << 500 << QVector<int>{4096};
    // The file holds 8-bit values, yet the expected peak stays 4096, because the buffer is
    // expected to hand samples back on the 16-bit scale.
    QTest::newRow("8 bits") << false << QStringList{"--pixels-per-second", "50", "-b", "8"} << 8 << 1 << 320
                            << 500 << QVector<int>{4096};
    // 160000 samples in runs of 3000 leave a last, partial point.
    QTest::newRow("zoom") << false << QStringList{"-z", "3000"} << 16 << 1 << 3000 << 54 << QVector<int>{4096};
    // Mixing averages the channels, and both carry the same tone in phase: (4096 + 8192) / 2 =
    // 6144.
    QTest::newRow("stereo mixed") << true << QStringList{"--pixels-per-second", "50"} << 16 << 1 << 320 << 500
                                  << QVector<int>{6144};
    QTest::newRow("stereo split") << true << QStringList{"--pixels-per-second", "50", "--split-channels"} << 16
                                  << 2 << 320 << 500 << QVector<int>{4096, 8192};
}

void TestAudiowaveform::dataFile()
{
    QFETCH(bool, stereo);
    QFETCH(QStringList, options);
    QFETCH(int, bits);
    QFETCH(int, channels);
    QFETCH(int, samplesPerPixel);
    QFETCH(int, points);
    QFETCH(QVector<int>, peaks);
    QString input = mono;
    if (stereo)
        input = media(QStringLiteral("stereo.flac"),
                      {"-f", "lavfi", "-i",
                       "aevalsrc=exprs=0.125*sin(2*PI*440*t)|0.25*sin(2*PI*440*t):s=16000:d=10"});
    const QString output = folder.filePath(QStringLiteral("waves.dat"));
    QCOMPARE(run(QStringList{"-i", input, "-o", output} + options), 0);

    QFile file(output);
    QVERIFY(file.open(QIODevice::ReadOnly));
    // The file begins with a little-endian version number: 1 for a single channel, 2 once channels
    // are kept apart. Stereo mixed down to one channel is therefore still version 1.
    QCOMPARE(qFromLittleEndian<qint32>(file.read(4).constData()), channels == 1 ? 1 : 2);
    WaveformBuffer buffer;
    QVERIFY(buffer.load(QFile::encodeName(output)));
    QCOMPARE(buffer.bits(), bits);
    QCOMPARE(buffer.channels(), channels);
    QCOMPARE(buffer.sampleRate(), 16000);
    QCOMPARE(buffer.samplesPerPixel(), samplesPerPixel);
    QCOMPARE(buffer.size(), points);
    for (int channel = 0; channel < channels; ++channel) {
        // Even the shortest point spans 320 samples, while a 440 Hz cycle takes about 36, so each
        // point contains full swings and shows the true peak. The tolerance of 300 leaves room for
        // one 8-bit step, which is 256 on this scale.
        QVERIFY(qAbs(buffer.maxSample(channel, 10) - peaks[channel]) < 300);
        QVERIFY(qAbs(buffer.minSample(channel, 10) + peaks[channel]) < 300);
    }
}

void TestAudiowaveform::json()
{
    const QString output = folder.filePath(QStringLiteral("waves.json"));
    QCOMPARE(run({"-i", mono, "-o", output, "--pixels-per-second", "50"}), 0);
    QFile file(output);
    QVERIFY(file.open(QIODevice::ReadOnly));
    const QJsonObject root = QJsonDocument::fromJson(file.readAll()).object();
    QCOMPARE(root.value("length").toInt(), 500);
    QCOMPARE(root.value("samples_per_pixel").toInt(), 320);
    // Each of the 500 points contributes a minimum and a maximum.
    QCOMPARE(root.value("data").toArray().size(), 1000);
}

void TestAudiowaveform::picture()
{
    const QString output = folder.filePath(QStringLiteral("waves.png"));
    // The picture shows the first 300 of the 500 available columns. The last two digits of an
    // eight-digit colour are its alpha.
    QCOMPARE(run({"-i", mono, "-o", output, "--pixels-per-second", "50", "-w", "300", "-h", "128",
                  "--no-axis-labels", "--waveform-color", "4af2a7", "--background-color", "00000000"}),
             0);
    const QImage image(output);
    QCOMPARE(image.size(), QSize(300, 128));
    QVERIFY(image.hasAlphaChannel());
    // A peak of an eighth of full scale reaches about 8 of the 64 rows on either side of the
    // middle. The top and bottom rows stay background, and row 64 lies inside the wave.
    QCOMPARE(image.pixel(150, 0), qRgba(0, 0, 0, 0));
    QCOMPARE(image.pixel(150, 127), qRgba(0, 0, 0, 0));
    QCOMPARE(image.pixel(150, 64), qRgba(0x4a, 0xf2, 0xa7, 0xff));
}

void TestAudiowaveform::pictureWiderThanAudio()
{
    // Ten seconds fill 500 columns; the rest is background.
    const QString output = folder.filePath(QStringLiteral("wide.png"));
    QCOMPARE(run({"-i", mono, "-o", output, "--pixels-per-second", "50", "-w", "600", "-h", "40",
                  "--waveform-color", "ff0000", "--background-color", "0000ff80"}),
             0);
    const QImage image(output);
    QCOMPARE(image.size(), QSize(600, 40));
    // Columns count from 0, so 499 is the last one with sound and 500 the first without. A
    // six-digit colour is fully opaque.
    QCOMPARE(image.pixel(499, 20), qRgba(0xff, 0, 0, 0xff));
    QCOMPARE(image.pixel(500, 20), qRgba(0, 0, 0xff, 0x80));
}

void TestAudiowaveform::failures_data()
{
    // Rows that name no input get the mono file in failures(), so each row has just one thing
    // wrong.
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<QString>("output");
    QTest::newRow("missing input") << QStringList{"-i", "/nonexistent/a.flac"} << "a.dat";
    QTest::newRow("unknown output type") << QStringList{} << "a.txt";
    QTest::newRow("bits") << QStringList{"-b", "12"} << "a.dat";
    QTest::newRow("zoom below 2") << QStringList{"-z", "1"} << "a.dat";
    QTest::newRow("colour") << QStringList{"--waveform-color", "green"} << "a.png";
    QTest::newRow("no width") << QStringList{"-w", "0"} << "a.png";
    QTest::newRow("not media") << QStringList{"-i", QStringLiteral(ZORVUE_TEST_DATA_DIR "/md5_sample.txt")}
                               << "a.dat";
}

void TestAudiowaveform::failures()
{
    QFETCH(QStringList, arguments);
    QFETCH(QString, output);
    if (!arguments.contains(QStringLiteral("-i")))
        arguments << "-i" << mono;
    const QString path = folder.filePath(output);
    QVERIFY(run(arguments + QStringList{"-o", path}) != 0);
    // The rows share output names, so a file left by one of them would also fail the rows after
    // it.
    QVERIFY(!QFile::exists(path));
}

void TestAudiowaveform::unwritableOutput_data()
{
    QTest::addColumn<bool>("readOnly");
    QTest::newRow("read-only folder") << true;
    // Forty seconds in points of two samples make more than the folder's 1 MiB.
    QTest::newRow("full disk") << false;
}

void TestAudiowaveform::unwritableOutput()
{
    QFETCH(bool, readOnly);
    ReadOnlyFolder target(folder.filePath(QStringLiteral("target")));
    // The full disk row also needs root, while the read-only row only needs binds().
    if (!target.binds() || (!readOnly && ::geteuid() != 0))
        QSKIP("needs a folder of its own size and rights");
    // The input is made outside the target folder, so it takes none of the space there and does
    // not show up in the listing at the end.
    const QString input = media(QStringLiteral("forty.flac"),
                                {"-f", "lavfi", "-i", "anoisesrc=d=40:r=16000:a=0.5", "-ac", "1"});
    QVERIFY(!input.isEmpty());
    if (readOnly)
        QVERIFY(target.makeReadOnly());
    const QString output = target.filePath(QStringLiteral("waves.dat"));
    QVERIFY(run({"-i", input, "-o", output, "-z", "2"}) != 0);
    // Neither the file nor a partial copy of it.
    QVERIFY(QDir(target.filePath({})).entryList(QDir::Files | QDir::Hidden).isEmpty());
}

// QImage works without a GUI application, so no display is needed.
QTEST_GUILESS_MAIN(TestAudiowaveform)
#include "tst_audiowaveform.moc"
