/*
 * Checks when DelayTask runs posted tasks in its three modes. Restart waits for a quiet interval
 * after the last post, StartWhenIdle counts from the first post, and RunNowWhenIdle runs the first
 * post at once and holds later ones until the interval ends. In each mode a newer post replaces
 * the one still waiting. The tests post through Runs, let the event loop turn, and compare names
 * and times, with margins for timer drift.
 */
#include "core/delaytask.h"

#include <QElapsedTimer>
#include <QStringList>
#include <QtTest>

namespace {

// Remembers which posted tasks ran and when, in milliseconds since the recorder started.
struct Runs {
    QElapsedTimer clock;
    QStringList names;
    QList<qint64> times;

    Runs() { clock.start(); }
    // The returned task keeps a pointer to this recorder, so the recorder must outlive each run
    // and must not be moved.
    DelayTask::Task task(const QString& name)
    {
        return [this, name] {
            names << name;
            times << clock.elapsed();
        };
    }
};

} // namespace

class TestDelayTask : public QObject {
    Q_OBJECT

private slots:
    void restartRunsLastPostAfterQuiet();
    void startWhenIdleRunsLastPostAfterFirst();
    void runNowWhenIdle();
    void runNowWhenIdleSinglePost();
    void runNowWhenIdlePostFromInsideTask();
    void stopDropsTheRun_data();
    void stopDropsTheRun();
    void destructionDropsPendingTask();
};

void TestDelayTask::restartRunsLastPostAfterQuiet()
{
    DelayTask delay(DelayTask::Restart);
    delay.setInterval(300);
    Runs runs;
    delay.post(runs.task("first"));
    QTest::qWait(100);
    delay.post(runs.task("second"));
    QTest::qWait(100);
    // Taken before the post, so the measured gap can't come out shorter than the real one. The
    // check allows 270 ms for an interval of 300.
    const qint64 lastPost = runs.clock.elapsed();
    delay.post(runs.task("third"));
    QVERIFY(delay.isActive());
    QTRY_COMPARE_WITH_TIMEOUT(runs.names, QStringList{"third"}, 3000);
    QVERIFY(runs.times.first() - lastPost >= 270);
    QTest::qWait(500);
    QCOMPARE(runs.names, QStringList{"third"});
    QVERIFY(!delay.isActive());
}

void TestDelayTask::startWhenIdleRunsLastPostAfterFirst()
{
    DelayTask delay(DelayTask::StartWhenIdle);
    delay.setInterval(400);
    Runs runs;
    delay.post(runs.task("first"));
    QTest::qWait(100);
    delay.post(runs.task("second"));
    const qint64 lastPost = runs.clock.elapsed();
    delay.post(runs.task("third"));
    QTRY_COMPARE_WITH_TIMEOUT(runs.names, QStringList{"third"}, 3000);
    QVERIFY(runs.times.first() >= 360);
    // Counted from the first post: a restart at the last post would have run it later.
    QVERIFY(runs.times.first() - lastPost < 380);

    QTest::qWait(100);
    // The earlier run left the delay idle, so this post starts a full interval of its own.
    const qint64 latePost = runs.clock.elapsed();
    delay.post(runs.task("late"));
    QTRY_COMPARE_WITH_TIMEOUT(runs.names.size(), 2, 3000);
    QCOMPARE(runs.names.last(), QStringLiteral("late"));
    QVERIFY(runs.times.last() - latePost >= 360);
}

void TestDelayTask::runNowWhenIdle()
{
    DelayTask delay(DelayTask::RunNowWhenIdle);
    delay.setInterval(300);
    Runs runs;
    delay.post(runs.task("first"));
    QCOMPARE(runs.names, QStringList{"first"});
    QVERIFY(delay.isActive());
    delay.post(runs.task("second"));
    delay.post(runs.task("third"));
    QCOMPARE(runs.names, QStringList{"first"});
    QTRY_COMPARE_WITH_TIMEOUT(runs.names, (QStringList{"first", "third"}), 3000);
    QVERIFY(runs.times.last() >= 270);
    QVERIFY(!delay.isActive());

    // The held run of "third" did not open another interval, so this post runs at once.
    delay.post(runs.task("later"));
    QCOMPARE(runs.names, (QStringList{"first", "third", "later"}));
}

void TestDelayTask::runNowWhenIdleSinglePost()
{
    DelayTask delay(DelayTask::RunNowWhenIdle);
    delay.setInterval(200);
    int count = 0;
    delay.post([&count] { ++count; });
    QCOMPARE(count, 1);
    QTRY_VERIFY_WITH_TIMEOUT(!delay.isActive(), 3000);
    // Waits past a further interval to show that a single post is not repeated when its time is
    // up.
    QTest::qWait(300);
    QCOMPARE(count, 1);
}

void TestDelayTask::runNowWhenIdlePostFromInsideTask()
{
    DelayTask delay(DelayTask::RunNowWhenIdle);
    delay.setInterval(200);
    Runs runs;
    delay.post([&] {
        runs.task("outer")();
        // The delay must already count as active while the outer task runs. Otherwise the inner
        // task would run nested inside it, and the comparison below would find both names.
        delay.post(runs.task("inner"));
    });
    QCOMPARE(runs.names, QStringList{"outer"});
    QTRY_COMPARE_WITH_TIMEOUT(runs.names, (QStringList{"outer", "inner"}), 3000);
}

void TestDelayTask::stopDropsTheRun_data()
{
    QTest::addColumn<int>("mode");
    QTest::newRow("restart") << int(DelayTask::Restart);
    QTest::newRow("start when idle") << int(DelayTask::StartWhenIdle);
    QTest::newRow("run now when idle") << int(DelayTask::RunNowWhenIdle);
}

void TestDelayTask::stopDropsTheRun()
{
    QFETCH(int, mode);
    DelayTask delay(mode);
    delay.setInterval(200);
    Runs runs;
    delay.post(runs.task("first"));
    delay.post(runs.task("second"));
    // Holds "first" for RunNowWhenIdle and nothing for the other two modes, whose tasks were still
    // waiting.
    const QStringList ranBefore = runs.names;
    delay.stop();
    QVERIFY(!delay.isActive());
    QTest::qWait(400);
    QCOMPARE(runs.names, ranBefore);
    if (mode == DelayTask::RunNowWhenIdle) {
        // Stopping made the delay idle again, so the post runs without waiting for the rest of the
        // old interval.
        delay.post(runs.task("after stop"));
        QCOMPARE(runs.names, (QStringList{"first", "after stop"}));
    }
}

void TestDelayTask::destructionDropsPendingTask()
{
    int count = 0;
    {
        DelayTask delay(DelayTask::Restart);
        delay.setInterval(100);
        delay.post([&count] { ++count; });
    }
    // Three times the interval, so a timer that survived the object would have fired by now.
    QTest::qWait(300);
    QCOMPARE(count, 0);
}

QTEST_GUILESS_MAIN(TestDelayTask)
#include "tst_delaytask.moc"
