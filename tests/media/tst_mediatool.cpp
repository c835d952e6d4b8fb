/*
 * Tests stream probing and encoder detection by putting shell scripts named ffprobe or ffmpeg
 * first on PATH. A test passes the wanted output and exit code through environment variables,
 * which the child process inherits, and afterwards reads back the arguments the script recorded.
 * PATH and these variables are process-wide, so cleanup() resets them after each test. Only
 * realFiles() needs the real tools, and it skips itself when they are not found.
 */
#include "core/common_paths.h"
#include "media/ffmpegwork.h"
#include "media/mediatool.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QtTest>

class TestMediaTool : public QObject {
    Q_OBJECT

private slots:
    void cleanup();
    void hasVideoStream_data();
    void hasVideoStream();
    void hasAudioStream_data();
    void hasAudioStream();
    void decryptionKey();
    void missingProbe();
    void realFiles();
    void hardwareEncoders();
    void hardwareEncodersWithoutFfmpeg();

private:
    // Puts a stand-in tool first on PATH: it records its arguments in the file named by
    // $ZORVUE_ARGS, prints $ZORVUE_OUTPUT and exits with $ZORVUE_EXIT.
    void installTool(const QString& name, const QByteArray& script);
    QStringList recordedArguments(const QString& path) const;

    // Keeps its scripts for the whole test object; whether they are found depends only on PATH.
    QTemporaryDir tools;
    // Read when the test object is built, before installTool() changes PATH, so it holds the value
    // to go back to.
    QByteArray originalPath = qgetenv("PATH");
};

namespace {

// Writes one argument per line. The %b format expands backslash escapes, so the text h264\n in the
// variable comes out as h264 and a line break. An unset ZORVUE_EXIT counts as 0.
const QByteArray probeScript = "#!/bin/sh\n"
                               "printf '%s\\n' \"$@\" > \"$ZORVUE_ARGS\"\n"
                               "printf '%b' \"$ZORVUE_OUTPUT\"\n"
                               "exit \"${ZORVUE_EXIT:-0}\"\n";

// Succeeds for the encoders of one vendor only.
const QByteArray encoderScript = "#!/bin/sh\n"
                                 "previous=''; encoder=''\n"
                                 "for argument in \"$@\"; do\n"
                                 "  [ \"$previous\" = -vcodec ] && encoder=\"$argument\"\n"
                                 "  previous=\"$argument\"\n"
                                 "done\n"
                                 "printf '%s\\n' \"$@\" > \"$ZORVUE_ARGS.$encoder\"\n"
                                 "case \"$encoder\" in *_nvenc) exit 0;; esac\n"
                                 "exit 1\n";

} // namespace

// A check that fails in here returns only from this helper, so the calling test carries on, though
// it is already marked as failed.
void TestMediaTool::installTool(const QString& name, const QByteArray& script)
{
    QVERIFY(tools.isValid());
    QFile file(tools.filePath(name));
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(script);
    // Flushes the script and releases the file before anything tries to run it.
    file.close();
    // Without the execute permission a search along PATH would pass over the file.
    QVERIFY(file.setPermissions(file.permissions() | QFileDevice::ExeOwner));
    // Placed in front of the original path, so that the script hides a real tool of the same name
    // while sh, cat and the like are still found.
    qputenv("PATH", QFile::encodeName(tools.path()) + ':' + originalPath);
    qputenv("ZORVUE_ARGS", QFile::encodeName(tools.filePath(QStringLiteral("args"))));
}

QStringList TestMediaTool::recordedArguments(const QString& path) const
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    // Each argument ends with a line break, so the split leaves an empty last item: "a\nb\n" gives
    // "a", "b" and "". Dropping it restores the exact list. A file that cannot be opened gives an
    // empty list.
    QStringList arguments = QString::fromUtf8(file.readAll()).split(QLatin1Char('\n'));
    arguments.removeLast();
    return arguments;
}

// Runs after every test function and data row, also after a failed one. Removing the record keeps
// a later test from passing on the arguments of an earlier probe.
void TestMediaTool::cleanup()
{
    qputenv("PATH", originalPath);
    qunsetenv("ZORVUE_OUTPUT");
    qunsetenv("ZORVUE_EXIT");
    QFile::remove(tools.filePath(QStringLiteral("args")));
}

void TestMediaTool::hasVideoStream_data()
{
    QTest::addColumn<QByteArray>("output");
    QTest::addColumn<QByteArray>("exitCode");
    QTest::addColumn<bool>("expected");
    QTest::newRow("h264") << QByteArray("h264\\n") << QByteArray("0") << true;
    // Still-image codecs stand for cover pictures, which must not count as video.
    QTest::newRow("cover mjpeg") << QByteArray("mjpeg\\n") << QByteArray("0") << false;
    QTest::newRow("cover png") << QByteArray("png\\n") << QByteArray("0") << false;
    // A real video codec in second place does not help, as the first line is the one that counts.
    QTest::newRow("first stream decides") << QByteArray("mjpeg\\nh264\\n") << QByteArray("0") << false;
    QTest::newRow("no video") << QByteArray() << QByteArray("0") << false;
    // The output alone would be accepted, so this row shows that a non-zero exit code overrides
    // it.
    QTest::newRow("probe failed") << QByteArray("h264\\n") << QByteArray("1") << false;
}

void TestMediaTool::hasVideoStream()
{
    QFETCH(QByteArray, output);
    QFETCH(QByteArray, exitCode);
    QFETCH(bool, expected);
    installTool(QStringLiteral("ffprobe"), probeScript);
    qputenv("ZORVUE_OUTPUT", output);
    qputenv("ZORVUE_EXIT", exitCode);
    QCOMPARE(MediaTool::hasVideoStream(QStringLiteral("/media/clip.mkv")), expected);
    QCOMPARE(recordedArguments(tools.filePath(QStringLiteral("args"))),
             QStringList({"-analyzeduration", "2147483647", "-probesize", "2147483647", "-v", "quiet",
                          "-select_streams", "v", "-show_entries", "stream=codec_name", "-of",
                          "default=nokey=1:noprint_wrappers=1", "-i", "/media/clip.mkv"}));
}

void TestMediaTool::hasAudioStream_data()
{
    QTest::addColumn<QByteArray>("output");
    QTest::addColumn<bool>("expected");
    QTest::newRow("aac") << QByteArray("aac\\n2\\n48000\\n") << true;
    // The codec is named but channels and sample rate are not known, and this does not count as
    // usable audio.
    QTest::newRow("unknown layout") << QByteArray("aac\\nN/A\\nN/A\\n") << false;
    QTest::newRow("no audio") << QByteArray() << false;
}

void TestMediaTool::hasAudioStream()
{
    QFETCH(QByteArray, output);
    QFETCH(bool, expected);
    installTool(QStringLiteral("ffprobe"), probeScript);
    qputenv("ZORVUE_OUTPUT", output);
    QCOMPARE(MediaTool::hasAudioStream(QStringLiteral("/media/clip.mkv")), expected);
    const QStringList arguments = recordedArguments(tools.filePath(QStringLiteral("args")));
    // Skips the six leading arguments, the two probing limits and the log level with their values,
    // and compares the two option pairs that set this probe apart from the video one.
    QCOMPARE(arguments.mid(6, 4), QStringList({"-select_streams", "a", "-show_entries",
                                               "stream=codec_name,channels,sample_rate"}));
}

namespace {
// At namespace scope because a Qt message handler is a plain function pointer and cannot capture a
// local list.
QStringList capturedMessages;
void captureMessage(QtMsgType, const QMessageLogContext&, const QString& message)
{
    capturedMessages << message;
}
} // namespace

void TestMediaTool::decryptionKey()
{
    installTool(QStringLiteral("ffprobe"), probeScript);
    qputenv("ZORVUE_OUTPUT", "h264\\n");
    QVERIFY(MediaTool::hasVideoStream(QStringLiteral("/media/clip.mkv"), QStringLiteral("0a1b2c3d")));
    // The first twelve arguments are the same as without a key; from index 12 come the input pair
    // and then the key pair.
    QCOMPARE(recordedArguments(tools.filePath(QStringLiteral("args"))).mid(12),
             QStringList({"-i", "/media/clip.mkv", "-decryption_key", "0a1b2c3d"}));

    // A failed probe logs its command line, without the key.
    qputenv("ZORVUE_EXIT", "1");
    capturedMessages.clear();
    const QtMessageHandler previous = qInstallMessageHandler(captureMessage);
    const bool result = MediaTool::hasAudioStream(QStringLiteral("/media/clip.mkv"), QStringLiteral("0a1b2c3d"));
    // Restored before the checks, because a failing macro returns at once and would leave the
    // capturing handler in place for later tests.
    qInstallMessageHandler(previous);
    QVERIFY(!result);
    // One message carries the command line and the other the tool's output, so the key has to be
    // absent from both.
    QCOMPARE(capturedMessages.size(), 2);
    QVERIFY(capturedMessages.first().contains(QLatin1String("/media/clip.mkv")));
    QVERIFY(capturedMessages.filter(QStringLiteral("0a1b2c3d")).isEmpty());
    QCOMPARE(capturedMessages.last(), QStringLiteral("executeCommand fail : h264\n"));
}

void TestMediaTool::missingProbe()
{
    // Names a directory inside the temporary folder that is never created, so the search along
    // PATH finds nothing.
    qputenv("PATH", QFile::encodeName(tools.path()) + "/empty");
    if (!Common::toolPath(QStringLiteral("ffprobe")).isEmpty())
        QSKIP("an ffprobe lies beside the test program");
    QVERIFY(!MediaTool::hasVideoStream(QStringLiteral(ZORVUE_TEST_DATA_DIR "/md5_sample.txt")));
    QVERIFY(!MediaTool::hasAudioStream(QStringLiteral(ZORVUE_TEST_DATA_DIR "/md5_sample.txt")));
}

void TestMediaTool::realFiles()
{
    const QString ffmpeg = Common::toolPath(QStringLiteral("ffmpeg"));
    if (ffmpeg.isEmpty() || Common::toolPath(QStringLiteral("ffprobe")).isEmpty())
        QSKIP("ffmpeg and ffprobe are needed to make and probe media files");
    QTemporaryDir folder;
    QVERIFY(folder.isValid());
    const QString video = folder.filePath(QStringLiteral("av.mkv"));
    const QString audio = folder.filePath(QStringLiteral("a.wav"));
    // Starts at -1 so that a code of 0 can only come from a process that really ran.
    int code = -1;
    // Makes one second of generated picture and tone; the second file has the tone alone, to tell
    // the two probes apart.
    Common::runProcess(ffmpeg, {"-v", "quiet", "-f", "lavfi", "-i", "testsrc2=d=1", "-f", "lavfi", "-i",
                                "sine=d=1", "-y", video}, 60000, &code);
    QCOMPARE(code, 0);
    Common::runProcess(ffmpeg, {"-v", "quiet", "-f", "lavfi", "-i", "sine=d=1", "-y", audio}, 60000, &code);
    QCOMPARE(code, 0);
    QVERIFY(MediaTool::hasVideoStream(video));
    QVERIFY(MediaTool::hasAudioStream(video));
    QVERIFY(!MediaTool::hasVideoStream(audio));
    QVERIFY(MediaTool::hasAudioStream(audio));
    QVERIFY(!MediaTool::hasVideoStream(QStringLiteral(ZORVUE_TEST_DATA_DIR "/md5_sample.txt")));
}

void TestMediaTool::hardwareEncoders()
{
    // This script looks for the value after -vcodec, names its record after that encoder and exits
    // with 0 only for names ending in _nvenc. Records stay apart this way even when probes
    // overlap.
    installTool(QStringLiteral("ffmpeg"), encoderScript);
    FFmpegWork::detectHardwareEncoders();
    // The probes run in the background and report through the event loop.
    QVERIFY(FFmpegWork::hardwareEncoders().isEmpty());
    // Six encoders are probed and two of them end in _nvenc, hence 2.
    QTRY_COMPARE_WITH_TIMEOUT(FFmpegWork::hardwareEncoders().size(), 2, 20000);
    auto found = FFmpegWork::hardwareEncoders();
    // The probes may finish in any order, so the pairs are sorted, first by number and then by
    // name.
    std::sort(found.begin(), found.end());
    QCOMPARE(found, (QList<QPair<int, QString>>{{0, QStringLiteral("h264_nvenc")},
                                                {1, QStringLiteral("hevc_nvenc")}}));

    const QString args = tools.filePath(QStringLiteral("args"));
    for (const QString encoder : {"h264_nvenc", "h264_amf", "h264_qsv", "hevc_nvenc", "hevc_amf", "hevc_qsv"}) {
        // The stand-in may still be writing its record, so wait for the whole of it.
        QTRY_COMPARE_WITH_TIMEOUT(
            recordedArguments(args + QLatin1Char('.') + encoder),
            QStringList({"-hwaccel", "auto", "-f", "lavfi", "-i", "mandelbrot", "-vcodec", encoder, "-t",
                         "0", "-y", Common::tempPath() + QLatin1Char('/') + encoder + ".mp4"}),
            20000);
    }
    // The failed probes end too, and nothing more is added.
    QTest::qWait(200);
    QCOMPARE(FFmpegWork::hardwareEncoders().size(), 2);
}

void TestMediaTool::hardwareEncodersWithoutFfmpeg()
{
    installTool(QStringLiteral("ffmpeg"), encoderScript);
    FFmpegWork::detectHardwareEncoders();
    // Fills the list first; otherwise the empty list below would prove nothing about a second
    // detection clearing it.
    QTRY_COMPARE_WITH_TIMEOUT(FFmpegWork::hardwareEncoders().size(), 2, 20000);

    qputenv("PATH", QFile::encodeName(tools.path()) + "/empty");
    if (!Common::toolPath(QStringLiteral("ffmpeg")).isEmpty())
        QSKIP("an ffmpeg lies beside the test program");
    FFmpegWork::detectHardwareEncoders();
    QVERIFY(FFmpegWork::hardwareEncoders().isEmpty());
    // Lets the event loop run, so that a late report from a probe would show up in the list.
    QTest::qWait(100);
    QVERIFY(FFmpegWork::hardwareEncoders().isEmpty());
}

QTEST_GUILESS_MAIN(TestMediaTool)
#include "tst_mediatool.moc"
