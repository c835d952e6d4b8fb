/*
 * Exercises a helper that runs a task and then waits in a QEventLoop until the task's work ends or
 * a time limit passes. The task receives the loop and a terminater, arranges for one of them to
 * end the run, and returns; exec() then gives true and the exit code, or false and code 0 on a
 * time-out. The tests cover an end before the wait begins, from a timer, from another thread and
 * from a nested run.
 */
#include "core/mediatask.h"

#include <QElapsedTimer>
#include <QEventLoop>
#include <QTimer>
#include <QtConcurrent>
#include <QtTest>

#include <chrono>
#include <thread>

class TestMediaTask : public QObject {
    Q_OBJECT

private slots:
    void finishedInsideTask();
    void loopExitCode();
    void timeout();
    void completionBeforeTimeoutInOnePass();
    void endFromAnotherThread_data();
    void endFromAnotherThread();
    void givenTerminaterIsReset();
    void terminateEndsRun();
    void nestedRuns();
    void oneInstanceAcrossThreads();
};

void TestMediaTask::finishedInsideTask()
{
    bool loopEntered = false;
    int code = 0;
    const bool result = MediaTask::instance()->exec(
        [&](QEventLoop& loop, QSharedPointer<MediaTaskTerminater> terminater) {
            // Would fire on the first pass of the loop, so the flag stays false only if the loop
            // is never entered. Should it run, code 9 would also replace the expected 3.
            QTimer::singleShot(0, &loop, [&] {
                loopEntered = true;
                loop.exit(9);
            });
            terminater->exitWithCode(3);
        },
        1000, &code);
    QVERIFY(result);
    QCOMPARE(code, 3);
    QVERIFY(!loopEntered);
}

void TestMediaTask::loopExitCode()
{
    int code = 0;
    QVERIFY(MediaTask::instance()->exec(
        [](QEventLoop& loop, QSharedPointer<MediaTaskTerminater>) {
            // With -1 as the time limit, the run waits for this exit 10 ms later and hands its
            // code 5 back.
            QTimer::singleShot(10, &loop, [&loop] { loop.exit(5); });
        },
        -1, &code));
    QCOMPARE(code, 5);
}

void TestMediaTask::timeout()
{
    // Starts at a value other than 0 so that the check below proves exec() writes the code on a
    // time-out too.
    int code = 7;
    bool jobEnded = false;
    // Declared outside the task so that it outlives the run and can still be inspected after the
    // time-out.
    QTimer job;
    job.setSingleShot(true);
    QVERIFY(!MediaTask::instance()->exec(
        [&](QEventLoop& loop, QSharedPointer<MediaTaskTerminater>) {
            connect(&job, &QTimer::timeout, &loop, [&] {
                jobEnded = true;
                loop.exit(1);
            });
            job.start(2000);
        },
        100, &code));
    QCOMPARE(code, 0);
    // Nothing stops the job on a time-out.
    QVERIFY(job.isActive());
    QVERIFY(!jobEnded);
}

// The job ends while the thread is busy past the time-out, so its completion and the time-out
// are handled in the same pass of the loop: the completion came first and wins.
void TestMediaTask::completionBeforeTimeoutInOnePass()
{
    int code = 0;
    QTimer busy;
    busy.setSingleShot(true);
    busy.setInterval(1);
    QElapsedTimer clock;
    qint64 busyStartedMs = 0;
    clock.start();
    const bool result = MediaTask::instance()->exec(
        [&](QEventLoop& loop, QSharedPointer<MediaTaskTerminater>) {
            connect(&busy, &QTimer::timeout, &loop, [&] {
                // The clock starts before exec(), so this reading is never less than the time the
                // run itself has lasted, and the skip below errs on the careful side.
                busyStartedMs = clock.elapsed();
                QThread::msleep(60);
                // Queued rather than called directly: after the 60 ms sleep both this event and
                // the 20 ms time-out are waiting for the loop, which is the tie under test.
                QMetaObject::invokeMethod(&loop, [&loop] { loop.exit(5); }, Qt::QueuedConnection);
            });
            busy.start();
        },
        20, &code);
    if (busyStartedMs >= 20)
        QSKIP("the machine was too busy: the time-out was due before the job's work began");
    QVERIFY(result);
    QCOMPARE(code, 5);
}

void TestMediaTask::endFromAnotherThread_data()
{
    QTest::addColumn<bool>("beforeTheWait");
    QTest::newRow("answer before the wait has begun") << true;
    QTest::newRow("answer during the wait") << false;
}

// A server's answer reaches a worker's wait from the GUI thread, at any moment of the run.
void TestMediaTask::endFromAnotherThread()
{
    QFETCH(bool, beforeTheWait);
    std::thread answering;
    int code = 0;
    const bool inTime = MediaTask::instance()->exec(
        [&](QEventLoop& loop, QSharedPointer<MediaTaskTerminater>) {
            answering = std::thread([&loop, beforeTheWait] {
                if (!beforeTheWait)
                    std::this_thread::sleep_for(std::chrono::milliseconds(20));
                // In the first row this runs before the loop has started. A plain
                // QEventLoop::exit() has no effect at that point, so the code 6 has to be kept for
                // the wait that follows.
                MediaTask::endWait(&loop, 6);
            });
            if (beforeTheWait)
                answering.join();
        },
        5000, &code);
    // Must come before the checks: a failing QVERIFY returns at once, and destroying a std::thread
    // that is still joinable ends the program.
    if (answering.joinable())
        answering.join();
    QVERIFY(inTime);
    QCOMPARE(code, 6);
}

void TestMediaTask::givenTerminaterIsReset()
{
    auto terminater = QSharedPointer<MediaTaskTerminater>::create();
    // Leaves the object already exited with 7; a run that did not reset it would end at once with
    // that code instead of 2.
    terminater->exitWithCode(7);
    bool sameObject = false;
    bool exitedAtStart = true;
    int code = 0;
    QVERIFY(MediaTask::instance()->exec(
        [&](QEventLoop& loop, QSharedPointer<MediaTaskTerminater> runTerminater) {
            // Only recorded here, since a check macro inside the lambda would return from the
            // lambda and not from the test.
            sameObject = runTerminater == terminater;
            exitedAtStart = runTerminater->isExited();
            QTimer::singleShot(0, &loop, [&loop] { loop.exit(2); });
        },
        -1, &code, terminater));
    QVERIFY(sameObject);
    QVERIFY(!exitedAtStart);
    QCOMPARE(code, 2);
}

void TestMediaTask::terminateEndsRun()
{
    auto terminater = QSharedPointer<MediaTaskTerminater>::create();
    int code = -1;
    QTimer::singleShot(10, terminater.data(), &MediaTaskTerminater::terminate);
    QVERIFY(MediaTask::instance()->exec(
        [](QEventLoop& loop, QSharedPointer<MediaTaskTerminater> runTerminater) {
            // The terminater's signal ends the run only through this connection made by the task.
            // quit() is exit(0), so the code changes from -1 to 0.
            connect(runTerminater.data(), &MediaTaskTerminater::terminate, &loop, &QEventLoop::quit);
        },
        -1, &code, terminater));
    QCOMPARE(code, 0);
}

void TestMediaTask::nestedRuns()
{
    int innerCode = 0;
    int outerCode = 0;
    QVERIFY(MediaTask::instance()->exec(
        [&](QEventLoop& outer, QSharedPointer<MediaTaskTerminater>) {
            QTimer::singleShot(0, &outer, [&] {
                // Blocks this callback in the inner loop while the outer run is still waiting
                // further up the stack. Both use the same instance, so the inner end with 4 must
                // not end the outer run, which leaves with 4 + 1 = 5.
                MediaTask::instance()->exec(
                    [](QEventLoop& inner, QSharedPointer<MediaTaskTerminater>) {
                        QTimer::singleShot(10, &inner, [&inner] { inner.exit(4); });
                    },
                    -1, &innerCode);
                outer.exit(innerCode + 1);
            });
        },
        5000, &outerCode));
    QCOMPARE(innerCode, 4);
    QCOMPARE(outerCode, 5);
}

void TestMediaTask::oneInstanceAcrossThreads()
{
    QVector<QFuture<MediaTask*>> futures;
    for (int i = 0; i < 8; ++i)
        futures << QtConcurrent::run([] { return MediaTask::instance(); });
    // result() blocks until that pool thread has delivered its pointer.
    for (auto& future : futures)
        QCOMPARE(future.result(), MediaTask::instance());
}

QTEST_GUILESS_MAIN(TestMediaTask)
#include "tst_mediatask.moc"
