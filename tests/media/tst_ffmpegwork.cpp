#include "media/ffmpeglaunch.h"
#include "media/ffmpegwork.h"
#include "tests/support/stubffmpeg.h"

#include <QSignalSpy>
#include <QTemporaryDir>
#include <QtTest>

// The job runner against a stand-in ffmpeg that prints scripted messages and exits as told.
class TestFFmpegWork : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void progress_data();
    void progress();
    void argumentsDuration_data();
    void argumentsDuration();
    void commandLineShown();
    void twoPassStartsAndFinishesOnce();
    void failedFirstPassEndsTheJob();
    void volumePrePass_data();
    void volumePrePass();
    void noVolumeFoundRunsWithoutGain();
    void failedPrePassEndsTheJob();
    void negativeVolumeSkipsPrePass();
    void stop_data();
    void stop();
    void stopInStartedSlot();
    void failedStart_data();
    void failedStart();
    void restartDropsTheEarlierRun();
    void avisynthInputRefused();

private:
    FFmpegContext::Params job(int rateMode = FFmpegContext::Abr, int volume = -1) const;
    // Runs the event loop while it waits, which the job needs to move on. Returns at once if the
    // signal has already come, even from within start(), and false after 20 seconds.
    static bool waitForFinished(const QSignalSpy& finished) { return QTest::qWaitFor([&] { return !finished.isEmpty(); }, 20000); }

    QTemporaryDir folder;
};

namespace {

// The "-t 40" gives the job its duration, so the progress rows reckon with 40000 ms.
const QStringList kFortySeconds{"-i", "/nowhere/in.mp4", "-t", "40", "-y", "/nowhere/out.mp4"};

// Time and speed are put in as text, so that rows can also pass "N/A", a negative time or a short
// fraction.
QByteArray statusLine(const char* time, const char* speed)
{
    return QByteArray("frame=  100 fps= 25 q=28.0 size=    1024kB time=") + time
        + " bitrate= 838.9kbits/s speed=" + speed + "x";
}

} // namespace

void TestFFmpegWork::initTestCase()
{
    QVERIFY(folder.isValid());
    // Asked once per process of the installed ffmpeg; asked now, the stand-ins see only the jobs.
    FFmpegLaunch::subtitlesFilterHasShaping();
}

// The defaults give a job of one process: average bitrate needs no second pass, and a volume of -1
// no pre-pass.
FFmpegContext::Params TestFFmpegWork::job(int rateMode, int volume) const
{
    FFmpegContext::Params params;
    params.inputs = {{folder.filePath("in.mp4"), QString()}};
    params.output = folder.filePath("out.mp4");
    params.rateMode = rateMode;
    params.videoBitrate = 1024 * 1024;
    params.volume = volume;
    return params;
}

void TestFFmpegWork::progress_data()
{
    QTest::addColumn<QByteArray>("messages");
    QTest::addColumn<int>("timeOffset");
    QTest::addColumn<float>("percent");
    QTest::addColumn<int>("progressCount");
    QTest::addColumn<qint64>("remainingMs");

    // 10 of 40 seconds is 0.25; the 30 seconds left at 2.5 times speed take 12 seconds.
    QTest::newRow("quarter") << statusLine("00:00:10.00", "2.5") << 0 << 0.25f << 1 << qint64(12000);
    // The offset of 10000 ms is added to the reported 10 seconds: 20 of 40 is 0.5, and 20 / 2.5
    // leaves 8 seconds.
    QTest::newRow("after an earlier run") << statusLine("00:00:10.00", "2.5") << 10000 << 0.5f << 1 << qint64(8000);
    // This speed and those of the next two rows can't be used for the estimate, which then counts
    // as if at speed 1: 30 seconds left. A zero must not be divided by.
    QTest::newRow("implausible speed") << statusLine("00:00:10.00", "150") << 0 << 0.25f << 1 << qint64(30000);
    QTest::newRow("zero speed") << statusLine("00:00:10.00", "0") << 0 << 0.25f << 1 << qint64(30000);
    QTest::newRow("speed not known") << statusLine("00:00:10.00", "N/A") << 0 << 0.25f << 1 << qint64(30000);
    // A single digit after the point means tenths: 10.5 / 40 = 0.2625, with 29.5 seconds left.
    QTest::newRow("fraction of a second") << statusLine("00:00:10.5", "1") << 0 << 0.2625f << 1 << qint64(29500);
    QTest::newRow("time not known") << QByteArray("size=N/A time=N/A bitrate=N/A speed=N/A") << 0 << 0.0f << 0
                                    << qint64(0);
    // A time below zero or above the duration is dropped, not clamped: no signal comes, and
    // percent and remaining time stay at 0.
    QTest::newRow("before the start") << statusLine("-00:00:01.00", "1") << 0 << 0.0f << 0 << qint64(0);
    QTest::newRow("beyond the duration") << statusLine("00:00:50.00", "1") << 0 << 0.0f << 0 << qint64(0);
    // The carriage return separates status lines as ffmpeg rewrites them in place. One signal is
    // expected, for the later line: 20 / 40 = 0.5, and 20 seconds left at speed 2 take 10.
    QTest::newRow("last of several lines")
        << statusLine("00:00:10.00", "2") + '\r' + statusLine("00:00:20.00", "2") << 0 << 0.5f << 1 << qint64(10000);
    QTest::newRow("not a status line") << QByteArray("Stream mapping:\n  Stream #0:0 -> #0:0") << 0 << 0.0f << 0
                                       << qint64(0);
}

void TestFFmpegWork::progress()
{
    QFETCH(QByteArray, messages);
    QFETCH(int, timeOffset);
    QFETCH(float, percent);
    QFETCH(int, progressCount);
    QFETCH(qint64, remainingMs);
    StubFFmpeg ffmpeg;
    ffmpeg.setStandardError(messages);
    FFmpegWork work;
    work.setProgram(ffmpeg.program());
    work.setArguments(kFortySeconds);
    work.setTimeOffset(timeOffset);
    QSignalSpy progressed(&work, &FFmpegWork::progressed);
    QSignalSpy finished(&work, &FFmpegWork::finished);
    work.start();
    QVERIFY(waitForFinished(finished));
    QCOMPARE(finished.at(0).at(0).toInt(), 0);
    QCOMPARE(progressed.size(), progressCount);
    QCOMPARE(work.percent(), percent);
    // The remaining time is a date-time counted from the epoch, so 12000 ms reads as 00:00:12. It
    // has to be in UTC, since a local time would be shifted by the zone's offset when shown as a
    // clock.
    QCOMPARE(work.remainingTime().toMSecsSinceEpoch(), remainingMs);
    QCOMPARE(work.remainingTime().timeSpec(), Qt::UTC);
    QVERIFY(work.output().contains(QString::fromUtf8(messages)));
}

void TestFFmpegWork::argumentsDuration_data()
{
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<int>("duration");
    // Seconds in the argument, milliseconds in the result.
    QTest::newRow("limit") << QStringList{"-i", "/nowhere/a.mp4", "-t", "12.5", "out.mp4"} << 12500;
    // A limit without any input gives 0, as does a "-t" that ends the list and has no value to
    // read.
    QTest::newRow("no input") << QStringList{"-t", "12.5", "out.mp4"} << 0;
    QTest::newRow("limit without value") << QStringList{"-i", "/nowhere/a.mp4", "-t"} << 0;
}

void TestFFmpegWork::argumentsDuration()
{
    QFETCH(QStringList, arguments);
    QFETCH(int, duration);
    QCOMPARE(FFmpegWork::argumentsDuration(arguments), duration);
}

void TestFFmpegWork::commandLineShown()
{
    StubFFmpeg ffmpeg;
    FFmpegWork work;
    work.setProgram(ffmpeg.program());
    work.setArguments({"-i", "/nowhere/in.mp4", "-c:a", "libfdk_aac", "-y", "NUL"});
    QSignalSpy outputed(&work, &FFmpegWork::outputed);
    QSignalSpy finished(&work, &FFmpegWork::finished);
    work.start();
    QVERIFY(waitForFinished(finished));
    // What is shown and run is the list as launched on this system.
    const QStringList launched{"-i", "/nowhere/in.mp4", "-c:a", "aac", "-y", QProcess::nullDevice()};
    QCOMPARE(ffmpeg.arguments(1), launched);
    // The command line must be the first output of the job, ahead of anything ffmpeg prints. Its
    // parts are joined by single spaces, without quotes.
    QCOMPARE(outputed.at(0).at(0).value<FFmpegWork::OutputType>(), FFmpegWork::CommandLine);
    QCOMPARE(outputed.at(0).at(1).toString(), ffmpeg.program() + ' ' + launched.join(' '));
}

void TestFFmpegWork::twoPassStartsAndFinishesOnce()
{
    StubFFmpeg ffmpeg;
    FFmpegWork work;
    work.setProgram(ffmpeg.program());
    work.setParams(job(FFmpegContext::TwoPass));
    QSignalSpy started(&work, &FFmpegWork::started);
    QSignalSpy finished(&work, &FFmpegWork::finished);
    work.start();
    QVERIFY(waitForFinished(finished));
    // Leaves time for a second finish to arrive; without the wait the count below could be taken
    // too early.
    QTest::qWait(100);
    QCOMPARE(started.size(), 1);
    QCOMPARE(finished.size(), 1);
    QCOMPARE(finished.at(0).at(0).toInt(), 0);
    QCOMPARE(finished.at(0).at(1).value<QProcess::ExitStatus>(), QProcess::NormalExit);
    QCOMPARE(ffmpeg.callCount(), 2);
    QVERIFY(ffmpeg.arguments(1).join(' ').contains("-pass 1"));
    QVERIFY(ffmpeg.arguments(2).join(' ').contains("-pass 2"));
    // Though the second process ran with "-pass 2", the parameters read pass 1 when the job is
    // over.
    QCOMPARE(work.params().pass, 1);
}

void TestFFmpegWork::failedFirstPassEndsTheJob()
{
    StubFFmpeg ffmpeg;
    ffmpeg.setExitCode(3);
    FFmpegWork work;
    work.setProgram(ffmpeg.program());
    work.setParams(job(FFmpegContext::Gpu2Pass));
    QSignalSpy finished(&work, &FFmpegWork::finished);
    work.start();
    QVERIFY(waitForFinished(finished));
    QTest::qWait(100);
    QCOMPARE(finished.size(), 1);
    // The exit code of the failed pass becomes that of the job, and the second pass is not
    // launched.
    QCOMPARE(finished.at(0).at(0).toInt(), 3);
    QCOMPARE(work.exitCode(), 3);
    QCOMPARE(ffmpeg.callCount(), 1);
}

void TestFFmpegWork::volumePrePass_data()
{
    QTest::addColumn<int>("volume");
    QTest::addColumn<float>("gainDb");
    // The gain lifts the loudest sample to full scale and then applies the volume: 20 *
    // log10(volume / 100) minus the detected maximum of -6 dB. Full volume gives 0 + 6 = 6, half
    // about -6.02 + 6 = -0.02.
    QTest::newRow("full") << 100 << 6.0f;
    QTest::newRow("half") << 50 << float(20 * std::log10(0.5) + 6);
    // The logarithm of zero has no finite value, so 0 is taken as 1: 20 * log10(0.01) + 6 = -34.
    QTest::newRow("zero counts as one") << 0 << -34.0f;
}

void TestFFmpegWork::volumePrePass()
{
    QFETCH(int, volume);
    QFETCH(float, gainDb);
    StubFFmpeg ffmpeg;
    // The last argument ties the text to call 1, the pre-pass; the main run doesn't print it.
    ffmpeg.setStandardError("[Parsed_volumedetect_0 @ 0x55] mean_volume: -20.5 dB\n"
                            "[Parsed_volumedetect_0 @ 0x55] max_volume: -6.0 dB\n",
                            1);
    FFmpegWork work;
    work.setProgram(ffmpeg.program());
    work.setParams(job(FFmpegContext::Abr, volume));
    QSignalSpy started(&work, &FFmpegWork::started);
    QSignalSpy outputed(&work, &FFmpegWork::outputed);
    QSignalSpy finished(&work, &FFmpegWork::finished);
    work.start();
    QVERIFY(waitForFinished(finished));
    QCOMPARE(finished.at(0).at(0).toInt(), 0);
    // Two processes ran, but the job reports one start.
    QCOMPARE(started.size(), 1);
    QCOMPARE(ffmpeg.callCount(), 2);
    // The pre-pass reads the sound alone: video, subtitles and data are switched off and the
    // result goes to the null device.
    QCOMPARE(ffmpeg.arguments(1), QStringList({"-i", folder.filePath("in.mp4"), "-af", "volumedetect", "-vn",
                                               "-sn", "-dn", "-f", "null", QProcess::nullDevice()}));
    // Compared with a tolerance, as both sides are rounded results of a logarithm.
    QVERIFY(qAbs(work.params().gainDb - gainDb) < 1e-4f);
    QStringList texts;
    for (const auto& signal : outputed)
        texts << signal.at(1).toString();
    QVERIFY(texts.contains("Detecting volume..."));
    // The numbers are parsed and printed anew, so "-6.0" in the messages becomes "-6" here.
    QVERIFY(texts.contains("Mean volume: -20.5dB, maximum volume: -6dB\n"));
}

void TestFFmpegWork::noVolumeFoundRunsWithoutGain()
{
    StubFFmpeg ffmpeg;
    ffmpeg.setStandardError("Output #0, null, to '/dev/null':\n", 1);
    FFmpegWork work;
    work.setProgram(ffmpeg.program());
    FFmpegContext::Params params = job(FFmpegContext::Abr, 100);
    // A gain left in the parameters must not survive a pre-pass that finds no volume: it is
    // expected to be 0 afterwards, and the main run still goes ahead.
    params.gainDb = 4;
    work.setParams(params);
    QSignalSpy started(&work, &FFmpegWork::started);
    QSignalSpy finished(&work, &FFmpegWork::finished);
    // Must be set before start(). It also makes the test fail if the warning does not come.
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression("no volume found"));
    work.start();
    QVERIFY(waitForFinished(finished));
    QCOMPARE(finished.at(0).at(0).toInt(), 0);
    QCOMPARE(started.size(), 1);
    QCOMPARE(ffmpeg.callCount(), 2);
    QCOMPARE(work.params().gainDb, 0.0f);
}

void TestFFmpegWork::failedPrePassEndsTheJob()
{
    StubFFmpeg ffmpeg;
    ffmpeg.setExitCode(1, 1);
    FFmpegWork work;
    work.setProgram(ffmpeg.program());
    work.setParams(job(FFmpegContext::Abr, 100));
    QSignalSpy started(&work, &FFmpegWork::started);
    QSignalSpy finished(&work, &FFmpegWork::finished);
    work.start();
    QVERIFY(waitForFinished(finished));
    QTest::qWait(100);
    QCOMPARE(finished.size(), 1);
    QCOMPARE(finished.at(0).at(0).toInt(), 1);
    // The start is reported for the main run, not for the pre-pass, so a listener can get finished
    // without ever having got started.
    QCOMPARE(started.size(), 0);
    QCOMPARE(ffmpeg.callCount(), 1);
}

// A negative volume means that no gain is wanted, unlike 0, which still runs the pre-pass. Call 1
// is then the main run itself.
void TestFFmpegWork::negativeVolumeSkipsPrePass()
{
    StubFFmpeg ffmpeg;
    FFmpegWork work;
    work.setProgram(ffmpeg.program());
    work.setParams(job(FFmpegContext::Abr, -1));
    QSignalSpy finished(&work, &FFmpegWork::finished);
    work.start();
    QVERIFY(waitForFinished(finished));
    QCOMPARE(ffmpeg.callCount(), 1);
    QVERIFY(!ffmpeg.arguments(1).contains("volumedetect"));
}

void TestFFmpegWork::stop_data()
{
    QTest::addColumn<int>("rateMode");
    QTest::addColumn<int>("volume");
    // The number of the call that is kept running until it is stopped; 0 means that stop() follows
    // start() at once.
    QTest::addColumn<int>("heldCall");
    QTest::newRow("volume pre-pass") << int(FFmpegContext::Abr) << 100 << 1;
    QTest::newRow("main run") << int(FFmpegContext::Abr) << -1 << 1;
    QTest::newRow("first pass") << int(FFmpegContext::TwoPass) << -1 << 1;
    QTest::newRow("second pass") << int(FFmpegContext::TwoPass) << -1 << 2;
    // Stopped before the process has reported its start.
    QTest::newRow("still starting") << int(FFmpegContext::Abr) << -1 << 0;
}

void TestFFmpegWork::stop()
{
    QFETCH(int, rateMode);
    QFETCH(int, volume);
    QFETCH(int, heldCall);
    StubFFmpeg ffmpeg;
    // With 0 the first call is held as well, so that it can't end normally before the stop reaches
    // it.
    ffmpeg.hold(heldCall == 0 ? 1 : heldCall);
    FFmpegWork work;
    work.setProgram(ffmpeg.program());
    work.setParams(job(rateMode, volume));
    QSignalSpy finished(&work, &FFmpegWork::finished);
    work.start();
    if (heldCall > 0)
        QTRY_COMPARE_WITH_TIMEOUT(ffmpeg.callCount(), heldCall, 20000);
    work.stop();
    QVERIFY(waitForFinished(finished));
    // Time for a following step or a second finish to show itself, if the stop did not end the
    // whole job.
    QTest::qWait(200);
    QCOMPARE(finished.size(), 1);
    QCOMPARE(finished.at(0).at(1).value<QProcess::ExitStatus>(), QProcess::CrashExit);
    QVERIFY(!work.isRunning());
    // Nothing after the stopped step runs; a process killed while starting may not have run at all.
    if (heldCall > 0)
        QCOMPARE(ffmpeg.callCount(), heldCall);
    else
        QVERIFY(ffmpeg.callCount() <= 1);
}

void TestFFmpegWork::stopInStartedSlot()
{
    StubFFmpeg ffmpeg;
    FFmpegWork work;
    work.setProgram(ffmpeg.program());
    work.setArguments(kFortySeconds);
    connect(&work, &FFmpegWork::started, &work, &FFmpegWork::stop);
    QSignalSpy finished(&work, &FFmpegWork::finished);
    work.start();
    QVERIFY(waitForFinished(finished));
    QCOMPARE(finished.at(0).at(1).value<QProcess::ExitStatus>(), QProcess::CrashExit);
    QCOMPARE(ffmpeg.callCount(), 0);
}

void TestFFmpegWork::failedStart_data()
{
    QTest::addColumn<int>("volume");
    QTest::newRow("main run") << -1;
    QTest::newRow("volume pre-pass") << 100;
}

void TestFFmpegWork::failedStart()
{
    QFETCH(int, volume);
    FFmpegWork work;
    // The folder "missing" is never made, so the process can't be started.
    work.setProgram(folder.filePath("missing/ffmpeg"));
    work.setParams(job(FFmpegContext::Abr, volume));
    QSignalSpy started(&work, &FFmpegWork::started);
    QSignalSpy finished(&work, &FFmpegWork::finished);
    work.start();
    QVERIFY(waitForFinished(finished));
    QTest::qWait(100);
    QCOMPARE(finished.size(), 1);
    // A job whose process never started ends with -1 and CrashExit, so listeners can rely on
    // finished in this case too.
    QCOMPARE(finished.at(0).at(0).toInt(), -1);
    QCOMPARE(finished.at(0).at(1).value<QProcess::ExitStatus>(), QProcess::CrashExit);
    // The main run reports its start even though the program is missing: started tells that the
    // run is being launched, not that the process is up. A pre-pass that can't start gives no such
    // signal.
    QCOMPARE(started.size(), volume < 0 ? 1 : 0);
}

void TestFFmpegWork::restartDropsTheEarlierRun()
{
    StubFFmpeg ffmpeg;
    ffmpeg.hold(1);
    ffmpeg.setExitCode(5, 2);
    FFmpegWork work;
    work.setProgram(ffmpeg.program());
    work.setArguments(kFortySeconds);
    QSignalSpy finished(&work, &FFmpegWork::finished);
    work.start();
    // Makes sure that the first process is really running when it is replaced; otherwise the
    // second run might be counted as call 1 and wait forever.
    QTRY_COMPARE_WITH_TIMEOUT(ffmpeg.callCount(), 1, 20000);
    work.start();
    QVERIFY(waitForFinished(finished));
    QTest::qWait(200);
    QCOMPARE(finished.size(), 1);
    QCOMPARE(finished.at(0).at(0).toInt(), 5);
}

// An AviSynth script as input is refused without launching anything. The job ends like one that
// failed to start, with -1 and CrashExit, and the reason is the last output.
void TestFFmpegWork::avisynthInputRefused()
{
    StubFFmpeg ffmpeg;
    FFmpegWork work;
    work.setProgram(ffmpeg.program());
    work.setArguments({"-i", folder.filePath("job.avs"), "-y", folder.filePath("out.mp4")});
    QSignalSpy outputed(&work, &FFmpegWork::outputed);
    QSignalSpy finished(&work, &FFmpegWork::finished);
    work.start();
    QVERIFY(waitForFinished(finished));
    QCOMPARE(finished.at(0).at(0).toInt(), -1);
    QCOMPARE(finished.at(0).at(1).value<QProcess::ExitStatus>(), QProcess::CrashExit);
    QVERIFY(outputed.last().at(1).toString().contains("AviSynth"));
    QCOMPARE(ffmpeg.callCount(), 0);
}

QTEST_GUILESS_MAIN(TestFFmpegWork)
#include "tst_ffmpegwork.moc"
