/*
 * Runs job queues through their notify and exit signals, with a stub in place of ffmpeg that
 * counts its calls and keeps their arguments. A test builds a task from a generated job list,
 * attaches signal spies before start() so that nothing is missed, then lets the event loop turn
 * until exit arrives. After that it checks the exit code, the messages by type, the number of
 * calls or the log. The daily log is shared by all tasks run on one day, so a test that reads it
 * deletes it first.
 */
#include "media/watermarkremovetask.h"

#include "core/common_paths.h"
#include "tests/support/stubffmpeg.h"

#include <QDate>
#include <QSignalSpy>
#include <QtTest>

// The watermark queue, and with it the running of every job queue, against a stand-in ffmpeg.
class TestWatermarkRemoveTask : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void runsJobsInOrder();
    void failedJobEndsQueue_data();
    void failedJobEndsQueue();
    void failedStartEnds();
    void stopEndsQueue();
    void startIgnoredWhileRunning();
    void emptyQueueEnds();
    void dailyLogAppends();
    void twoQueuesAtOnce();

private:
    // Returns as soon as the first exit is recorded, or false after 20 seconds. It can't show that
    // no second exit follows, which is why some tests wait a little longer afterwards.
    static bool waitForExit(const QSignalSpy& exited)
    {
        return QTest::qWaitFor([&] { return !exited.isEmpty(); }, 20000);
    }
    static QList<QStringList> jobs(int count)
    {
        QList<QStringList> list;
        // Counting from 1 makes each job distinct and matches the stub's call numbers: call 2 must
        // have received x=2 and out2.mp4.
        for (int i = 1; i <= count; ++i)
            list << QStringList{"-i", "in.mp4", "-vf", QStringLiteral("delogo=x=%1:y=1:w=8:h=8").arg(i),
                                QStringLiteral("out%1.mp4").arg(i)};
        return list;
    }
    // Argument 0 of notify is the message type and argument 1 its text. The order of arrival is
    // kept, so the result also shows the order of the jobs.
    static QStringList texts(const QSignalSpy& notified, int type)
    {
        QStringList list;
        for (const auto& signal : notified) {
            if (signal.at(0).toInt() == type)
                list << signal.at(1).toString();
        }
        return list;
    }
    static QString logPath()
    {
        return Common::dataRootPath() + "/video_removewatermark/"
               + QDate::currentDate().toString("yyyy-MM-dd") + "_video_removewatermark.txt";
    }
};

void TestWatermarkRemoveTask::initTestCase()
{
    // The program makes its data root at start-up.
    QVERIFY(QDir().mkpath(Common::dataRootPath()));
}

void TestWatermarkRemoveTask::runsJobsInOrder()
{
    StubFFmpeg ffmpeg;
    ffmpeg.setStandardError("frame=1 time=00:00:01.00\n");
    WatermarkRemoveTask task(nullptr, ffmpeg.program(), jobs(2));
    QSignalSpy notified(&task, &WatermarkRemoveTask::notify);
    QSignalSpy exited(&task, &WatermarkRemoveTask::exit);
    task.start();
    QVERIFY(waitForExit(exited));
    QCOMPARE(exited.size(), 1);
    QCOMPARE(exited.at(0).at(0).toInt(), 0);
    QCOMPARE(exited.at(0).at(1).toString(), QString());
    QCOMPARE(ffmpeg.callCount(), 2);
    QCOMPARE(ffmpeg.arguments(1), jobs(2).at(0));
    QCOMPARE(ffmpeg.arguments(2), jobs(2).at(1));
    QCOMPARE(texts(notified, 0),
             QStringList({ffmpeg.program() + ' ' + jobs(2).at(0).join(' ') + '\n',
                          ffmpeg.program() + ' ' + jobs(2).at(1).join(' ') + '\n'}));
    // The stub's line ended in a newline, but the text passed on has none.
    QCOMPARE(texts(notified, 2), QStringList({"frame=1 time=00:00:01.00", "frame=1 time=00:00:01.00"}));
    QCOMPARE(texts(notified, 4), QStringList({"finished with success.", "finished with success."}));
    QCOMPARE(task.process()->objectName(), QString("remove watermark"));
    QCOMPARE(task.process()->workingDirectory(), Common::dataRootPath());
}

void TestWatermarkRemoveTask::failedJobEndsQueue_data()
{
    QTest::addColumn<int>("code");
    QTest::addColumn<QString>("message");
    QTest::newRow("1") << 1 << "Finished with crash.";
    QTest::newRow("2") << 2 << "Finished with other reason.";
}

void TestWatermarkRemoveTask::failedJobEndsQueue()
{
    QFETCH(int, code);
    QFETCH(QString, message);
    StubFFmpeg ffmpeg;
    // Two calls are expected from three jobs: the second one fails and the third must never start.
    ffmpeg.setExitCode(code, 2);
    WatermarkRemoveTask task(nullptr, ffmpeg.program(), jobs(3));
    QSignalSpy notified(&task, &WatermarkRemoveTask::notify);
    QSignalSpy exited(&task, &WatermarkRemoveTask::exit);
    task.start();
    QVERIFY(waitForExit(exited));
    // Gives a wrongly repeated exit or a wrongly started third job time to show up.
    QTest::qWait(100);
    QCOMPARE(exited.size(), 1);
    QCOMPARE(exited.at(0).at(0).toInt(), code);
    QCOMPARE(exited.at(0).at(1).toString(), QString("Exit Error"));
    QCOMPARE(texts(notified, 3), QStringList{message});
    QCOMPARE(ffmpeg.callCount(), 2);
}

void TestWatermarkRemoveTask::failedStartEnds()
{
    // A program that can't be started makes QProcess report an error without emitting finished, so
    // the queue has to end by another path, here with code -1.
    WatermarkRemoveTask task(nullptr, QDir::temp().filePath("no-such-ffmpeg"), jobs(2));
    QSignalSpy notified(&task, &WatermarkRemoveTask::notify);
    QSignalSpy exited(&task, &WatermarkRemoveTask::exit);
    task.start();
    QVERIFY(waitForExit(exited));
    QCOMPARE(exited.at(0).at(0).toInt(), -1);
    QCOMPARE(exited.at(0).at(1).toString(), QString("Exit Error"));
    QCOMPARE(texts(notified, 3).size(), 1);
}

void TestWatermarkRemoveTask::stopEndsQueue()
{
    StubFFmpeg ffmpeg;
    ffmpeg.hold();
    WatermarkRemoveTask task(nullptr, ffmpeg.program(), jobs(2));
    QSignalSpy exited(&task, &WatermarkRemoveTask::exit);
    task.start();
    // Stopped while the job may still be starting.
    task.stop();
    QVERIFY(waitForExit(exited));
    QTest::qWait(100);
    QCOMPARE(exited.size(), 1);
    // The code depends on how far the start had got, so only a non-zero value is required. For the
    // same reason the stub may have been called once or not at all.
    QVERIFY(exited.at(0).at(0).toInt() != 0);
    QCOMPARE(exited.at(0).at(1).toString(), QString("Exit Error"));
    QVERIFY(ffmpeg.callCount() <= 1);
    QCOMPARE(task.process()->state(), QProcess::NotRunning);
}

void TestWatermarkRemoveTask::startIgnoredWhileRunning()
{
    StubFFmpeg ffmpeg;
    WatermarkRemoveTask task(nullptr, ffmpeg.program(), jobs(2));
    QSignalSpy exited(&task, &WatermarkRemoveTask::exit);
    task.start();
    // Comes before the event loop has turned, so the first job can't have been reported finished
    // yet. A restart would change the number of calls or the arguments of call 2.
    task.start();
    QVERIFY(waitForExit(exited));
    QTest::qWait(100);
    QCOMPARE(exited.size(), 1);
    QCOMPARE(ffmpeg.callCount(), 2);
    QCOMPARE(ffmpeg.arguments(2), jobs(2).at(1));
}

void TestWatermarkRemoveTask::emptyQueueEnds()
{
    WatermarkRemoveTask task(nullptr, QStringLiteral("ffmpeg"), {});
    QSignalSpy exited(&task, &WatermarkRemoveTask::exit);
    task.start();
    // There is no wait here: with no jobs, exit must be emitted within start() itself.
    QCOMPARE(exited.size(), 1);
    QCOMPARE(exited.at(0).at(0).toInt(), 0);
}

void TestWatermarkRemoveTask::dailyLogAppends()
{
    QFile::remove(logPath());
    StubFFmpeg ffmpeg;
    ffmpeg.setStandardError("stub message");
    // Each pass destroys its task, so the second one has to open an existing log and add to it
    // instead of replacing it.
    for (int run = 0; run < 2; ++run) {
        WatermarkRemoveTask task(nullptr, ffmpeg.program(), jobs(1));
        QSignalSpy exited(&task, &WatermarkRemoveTask::exit);
        task.start();
        QVERIFY(waitForExit(exited));
    }
    QFile file(logPath());
    QVERIFY(file.open(QIODevice::ReadOnly));
    // Entries follow one another without separators or line ends, and the whole file must be this
    // text twice.
    const QByteArray piece = "startstandard error:stub messagefinished00";
    QCOMPARE(file.readAll(), piece + piece);
}

void TestWatermarkRemoveTask::twoQueuesAtOnce()
{
    QFile::remove(logPath());
    StubFFmpeg ffmpeg;
    WatermarkRemoveTask first(nullptr, ffmpeg.program(), jobs(2));
    WatermarkRemoveTask second(nullptr, ffmpeg.program(), jobs(2));
    QSignalSpy firstExited(&first, &WatermarkRemoveTask::exit);
    QSignalSpy secondExited(&second, &WatermarkRemoveTask::exit);
    first.start();
    second.start();
    QVERIFY(QTest::qWaitFor([&] { return !firstExited.isEmpty() && !secondExited.isEmpty(); }, 20000));
    QCOMPARE(firstExited.at(0).at(0).toInt(), 0);
    QCOMPARE(secondExited.at(0).at(0).toInt(), 0);
    QFile file(logPath());
    QVERIFY(file.open(QIODevice::ReadOnly));
    // Two queues of two jobs give four endings. They are counted because the order in which the
    // queues write may vary.
    QCOMPARE(file.readAll().count("finished00"), 4);
}

QTEST_GUILESS_MAIN(TestWatermarkRemoveTask)
#include "tst_watermarkremovetask.moc"
