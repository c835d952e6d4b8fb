/*
 * Runs MediaTool against a scripted ffmpeg and checks its two signals: the fractions worked out
 * from ffmpeg's status lines, and the single completed signal that ends a run, whether the process
 * exits, is stopped or cannot be started. The spies are set up before start(), and the tests then
 * run an event loop where they need output or an exit, since QProcess reports both as events.
 */
#include "media/ffmpeglaunch.h"
#include "media/mediatool.h"
#include "tests/support/stubffmpeg.h"

#include <QSignalSpy>
#include <QTemporaryDir>
#include <QtTest>

// The light ffmpeg run against a stand-in ffmpeg that prints scripted messages and exits as told.
class TestMediaToolProgress : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void progress_data();
    void progress();
    void exitCode();
    void failedStart();
    void stopWhileRunning();
    void stopWhileStarting();
    void stopWhenIdle();
    void restartDropsTheEarlierRun();

private:
    // Returns at once if the signal has already come; otherwise it runs the event loop for up to
    // 20 seconds.
    static bool waitForCompleted(const QSignalSpy& completed)
    {
        return QTest::qWaitFor([&] { return !completed.isEmpty(); }, 20000);
    }
};

namespace {

// The position is 30 seconds, the numerator of the fractions in progress_data().
const QByteArray kHalfMinute = "frame=  750 fps=250 q=-0.0 size=    1024kB time=00:00:30.00 bitrate= 279.6kbits/s speed=10x";

} // namespace

void TestMediaToolProgress::initTestCase()
{
    // Asked once per process of the installed ffmpeg; asked now, the stand-ins see only the jobs.
    FFmpegLaunch::subtitlesFilterHasShaping();
}

// The length to measure against is the value of -t if there is one, else the input's duration:
// 30/60 gives 0.5 and 30/120 gives 0.25. Where the length or the position is unknown, or the
// position is negative, nothing is reported, not even 0. With -t 20 the 30 seconds would make 1.5,
// which is cut to 1.0.
void TestMediaToolProgress::progress_data()
{
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<QByteArray>("messages");
    QTest::addColumn<QList<float>>("fractions");

    const QByteArray duration = "  Duration: 00:02:00.00, start: 0.000000, bitrate: 256 kb/s\n";
    QTest::newRow("limit") << QStringList{"-i", "in.mp4", "-t", "60", "out.flac"} << duration + kHalfMinute
                           << QList<float>{0.5f};
    QTest::newRow("input duration") << QStringList{"-i", "in.mp4", "out.flac"} << duration + kHalfMinute
                                    << QList<float>{0.25f};
    QTest::newRow("limit without value") << QStringList{"-i", "in.mp4", "out.flac", "-t"}
                                         << duration + kHalfMinute << QList<float>{0.25f};
    QTest::newRow("no duration known") << QStringList{"-i", "in.mp4", "out.flac"} << kHalfMinute << QList<float>{};
    QTest::newRow("time not known") << QStringList{"-i", "in.mp4", "-t", "60", "out.flac"}
                                    << QByteArray("size=N/A time=N/A bitrate=N/A speed=N/A") << QList<float>{};
    QTest::newRow("before the start") << QStringList{"-i", "in.mp4", "-t", "60", "out.flac"}
                                      << QByteArray(kHalfMinute).replace("00:00:30.00", "-00:00:01.00")
                                      << QList<float>{};
    QTest::newRow("beyond the duration") << QStringList{"-i", "in.mp4", "-t", "20", "out.flac"} << kHalfMinute
                                         << QList<float>{1.0f};
}

void TestMediaToolProgress::progress()
{
    QFETCH(QStringList, arguments);
    QFETCH(QByteArray, messages);
    QFETCH(QList<float>, fractions);
    StubFFmpeg ffmpeg;
    ffmpeg.setStandardError(messages);
    MediaTool tool;
    tool.setArguments(arguments);
    QSignalSpy progressed(&tool, &MediaTool::progress);
    QSignalSpy completed(&tool, &MediaTool::completed);
    tool.start();
    QVERIFY(waitForCompleted(completed));
    QList<float> reported;
    for (const auto& signal : progressed)
        reported << signal.at(0).toFloat();
    QCOMPARE(reported, fractions);
    QCOMPARE(ffmpeg.arguments(1), arguments);
}

void TestMediaToolProgress::exitCode()
{
    StubFFmpeg ffmpeg;
    ffmpeg.setExitCode(3);
    MediaTool tool;
    QCOMPARE(tool.exitCode(), 0);
    tool.setArguments({"-i", "in.mp4", "out.flac"});
    QSignalSpy completed(&tool, &MediaTool::completed);
    tool.start();
    QVERIFY(waitForCompleted(completed));
    QCOMPARE(completed.at(0).at(0).toInt(), 3);
    // A non-zero code still goes with NormalExit: the status only tells that the process ended by
    // itself.
    QCOMPARE(completed.at(0).at(1).value<QProcess::ExitStatus>(), QProcess::NormalExit);
    QCOMPARE(tool.exitCode(), 3);
    QVERIFY(!tool.isRunning());
}

// A start that fails ends in completed too, with -1 and CrashExit, so a caller can wait for that
// one signal in this case as well.
void TestMediaToolProgress::failedStart()
{
    QTemporaryDir empty;
    const QByteArray path = qgetenv("PATH");
    qputenv("PATH", QFile::encodeName(empty.path()));
    MediaTool tool;
    tool.setArguments({"-i", "in.mp4", "out.flac"});
    QSignalSpy completed(&tool, &MediaTool::completed);
    tool.start();
    const bool ended = waitForCompleted(completed);
    qputenv("PATH", path);
    QVERIFY(ended);
    QCOMPARE(completed.size(), 1);
    QCOMPARE(completed.at(0).at(0).toInt(), -1);
    QCOMPARE(completed.at(0).at(1).value<QProcess::ExitStatus>(), QProcess::CrashExit);
    QCOMPARE(tool.exitCode(), -1);
}

void TestMediaToolProgress::stopWhileRunning()
{
    StubFFmpeg ffmpeg;
    ffmpeg.hold();
    MediaTool tool;
    tool.setArguments({"-i", "in.mp4", "out.flac"});
    QSignalSpy completed(&tool, &MediaTool::completed);
    tool.start();
    QTRY_COMPARE_WITH_TIMEOUT(ffmpeg.callCount(), 1, 20000);
    tool.stop();
    // No event loop runs in between, so completed must be emitted inside stop().
    QCOMPARE(completed.size(), 1);
    QCOMPARE(completed.at(0).at(1).value<QProcess::ExitStatus>(), QProcess::CrashExit);
    QVERIFY(!tool.isRunning());
}

void TestMediaToolProgress::stopWhileStarting()
{
    StubFFmpeg ffmpeg;
    ffmpeg.hold();
    MediaTool tool;
    tool.setArguments({"-i", "in.mp4", "out.flac"});
    QSignalSpy completed(&tool, &MediaTool::completed);
    tool.start();
    tool.stop();
    QCOMPARE(completed.size(), 1);
    QCOMPARE(completed.at(0).at(1).value<QProcess::ExitStatus>(), QProcess::CrashExit);
    // Gives a late event of the ended process time to arrive; it must not bring a second
    // completed.
    QTest::qWait(100);
    QCOMPARE(completed.size(), 1);
}

void TestMediaToolProgress::stopWhenIdle()
{
    MediaTool tool;
    QSignalSpy completed(&tool, &MediaTool::completed);
    tool.stop();
    QCOMPARE(completed.size(), 0);
}

// The first call hangs and the second exits with 4, so a single completed with 4 can only come
// from the second run. The replaced run ends without a signal.
void TestMediaToolProgress::restartDropsTheEarlierRun()
{
    StubFFmpeg ffmpeg;
    ffmpeg.hold(1);
    ffmpeg.setExitCode(4, 2);
    MediaTool tool;
    tool.setArguments({"-i", "in.mp4", "out.flac"});
    QSignalSpy completed(&tool, &MediaTool::completed);
    tool.start();
    QTRY_COMPARE_WITH_TIMEOUT(ffmpeg.callCount(), 1, 20000);
    tool.start();
    QVERIFY(waitForCompleted(completed));
    QTest::qWait(200);
    QCOMPARE(completed.size(), 1);
    QCOMPARE(completed.at(0).at(0).toInt(), 4);
}

QTEST_GUILESS_MAIN(TestMediaToolProgress)
#include "tst_mediatool_progress.moc"
