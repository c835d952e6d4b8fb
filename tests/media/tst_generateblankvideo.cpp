#include "media/generateblankvideo.h"

#include "core/common_paths.h"
#include "tests/support/stubffmpeg.h"

#include <QSignalSpy>
#include <QtTest>

// The blank-video run against a stand-in ffmpeg that prints scripted messages and exits as told.
class TestGenerateBlankVideo : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void progress_data();
    void progress();
    void exitCodeReported();
    void failedStartFinishes();
    void killEndsWithCrash();

private:
    static bool waitForFinished(const QSignalSpy& finished)
    {
        return QTest::qWaitFor([&] { return !finished.isEmpty(); }, 20000);
    }
};

// The job uses this folder as its working directory, and a process can't be started in a folder
// that doesn't exist.
void TestGenerateBlankVideo::initTestCase()
{
    // The program makes its data root at start-up.
    QVERIFY(QDir().mkpath(Common::dataRootPath()));
}

void TestGenerateBlankVideo::progress_data()
{
    QTest::addColumn<int>("duration");
    QTest::addColumn<QByteArray>("messages");
    QTest::addColumn<QList<float>>("fractions");

    const QByteArray halfMinute =
        "frame=  750 fps=250 q=-0.0 size=    1024kB time=00:00:30.00 bitrate= 279.6kbits/s speed=10x";
    // 30 of 60 seconds; the duration is given in seconds.
    QTest::newRow("half way") << 60 << halfMinute << QList<float>{0.5f};
    // The part after the point counts: 30.60 / 60 = 0.51.
    QTest::newRow("hundredths") << 60 << QByteArray(halfMinute).replace("30.00", "30.60") << QList<float>{0.51f};
    // Without a duration there is nothing to divide by, so no progress is reported at all.
    QTest::newRow("no duration") << 0 << halfMinute << QList<float>{};
    // A status line without a usable time still reports, with 0, and so does one with a negative
    // time. FFmpegWork differs here: it sends no signal for either.
    QTest::newRow("time not known")
        << 60 << QByteArray("frame=    0 fps=0.0 q=0.0 size=       0kB time=N/A bitrate=N/A speed=N/A")
        << QList<float>{0.0f};
    QTest::newRow("before the start") << 60 << QByteArray(halfMinute).replace("00:00:30.00", "-00:00:01.00")
                                      << QList<float>{0.0f};
    QTest::newRow("other lines") << 60 << QByteArray("Stream #0:0: Video: h264") << QList<float>{};
}

void TestGenerateBlankVideo::progress()
{
    QFETCH(int, duration);
    QFETCH(QByteArray, messages);
    QFETCH(QList<float>, fractions);
    StubFFmpeg ffmpeg;
    ffmpeg.setStandardError(messages);
    GenerateBlankVideo job(duration);
    const QStringList arguments{"-f", "lavfi", "-i", "color=c=black:s=64x36:d=60", "blankvideo.mp4"};
    job.setArguments(arguments);
    QCOMPARE(job.program(), ffmpeg.program());
    QCOMPARE(job.workingDirectory(), Common::dataRootPath());
    QSignalSpy started(&job, &GenerateBlankVideo::started);
    QSignalSpy progressed(&job, &GenerateBlankVideo::progressed);
    QSignalSpy finished(&job, &GenerateBlankVideo::finished);
    job.start();
    // Checked before the event loop runs again, so started has to be sent from within start().
    QCOMPARE(started.size(), 1);
    QVERIFY(waitForFinished(finished));
    // The whole list is compared, so a missing, extra or misplaced report fails as well as a wrong
    // value.
    QList<float> reported;
    for (const auto& signal : progressed)
        reported << signal.at(0).toFloat();
    QCOMPARE(reported, fractions);
    QCOMPARE(ffmpeg.arguments(1), arguments);
}

void TestGenerateBlankVideo::exitCodeReported()
{
    StubFFmpeg ffmpeg;
    ffmpeg.setExitCode(3);
    GenerateBlankVideo job(10);
    QSignalSpy finished(&job, &GenerateBlankVideo::finished);
    job.start();
    QVERIFY(waitForFinished(finished));
    // A non-zero code is still a normal exit; CrashExit is kept for a process that was killed or
    // never started.
    QCOMPARE(finished.at(0).at(0).toInt(), 3);
    QCOMPARE(finished.at(0).at(1).value<QProcess::ExitStatus>(), QProcess::NormalExit);
}

void TestGenerateBlankVideo::failedStartFinishes()
{
    const QByteArray path = qgetenv("PATH");
    // The search path is changed just while the job is constructed, as that is when the program is
    // looked up. It is restored at once, so that later tests find their programs.
    qputenv("PATH", "/nonexistent");
    GenerateBlankVideo job(10);
    qputenv("PATH", path);
    QSignalSpy failed(&job, &GenerateBlankVideo::errorOccurred);
    QSignalSpy finished(&job, &GenerateBlankVideo::finished);
    job.start();
    QVERIFY(waitForFinished(finished));
    QCOMPARE(failed.size(), 1);
    QCOMPARE(failed.at(0).at(0).value<QProcess::ProcessError>(), QProcess::FailedToStart);
    // QProcess sends no finished signal when a start fails. The job must send one itself, with -1
    // and CrashExit, or a listener would wait forever.
    QCOMPARE(finished.at(0).at(0).toInt(), -1);
    QCOMPARE(finished.at(0).at(1).value<QProcess::ExitStatus>(), QProcess::CrashExit);
}

void TestGenerateBlankVideo::killEndsWithCrash()
{
    StubFFmpeg ffmpeg;
    ffmpeg.hold();
    GenerateBlankVideo job(10);
    QSignalSpy finished(&job, &GenerateBlankVideo::finished);
    job.start();
    // Killed while it may still be starting.
    job.kill();
    QVERIFY(waitForFinished(finished));
    // Exactly one finish, whether the kill came during or after the start.
    QCOMPARE(finished.size(), 1);
    QCOMPARE(finished.at(0).at(1).value<QProcess::ExitStatus>(), QProcess::CrashExit);
    QVERIFY(!job.isRunning());
}

QTEST_GUILESS_MAIN(TestGenerateBlankVideo)
#include "tst_generateblankvideo.moc"
