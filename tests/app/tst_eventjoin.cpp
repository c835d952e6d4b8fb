/*
 * Checks a join that waits for a set of event names and then runs a callback once. Each test arms
 * it with expect(), feeds it names through arrive() and compares what the callback left in a local
 * variable. Names count from the moment of arming, so expect() has to come before the arrivals
 * that matter.
 */
#include "core/eventjoin.h"

#include <QtTest>

class TestEventJoin : public QObject {
    Q_OBJECT

private slots:
    void runsOnceWhenAllArrived_data();
    void runsOnceWhenAllArrived();
    void resetDropsCallback();
    void callbackMayArmAgain();
};

void TestEventJoin::runsOnceWhenAllArrived_data()
{
    QTest::addColumn<QStringList>("before");
    QTest::addColumn<QStringList>("arrivals");
    QTest::addColumn<QList<int>>("runsAfterEach");
    // The run count is compared after each arrival: "second" alone gives 0, "first" completes the
    // pair and gives 1, and the extra "first" leaves it at 1.
    QTest::newRow("any order, once")
        << QStringList() << QStringList{"second", "first", "first"} << QList<int>{0, 1, 1};
    QTest::newRow("repeated name counts once")
        << QStringList() << QStringList{"first", "first", "second"} << QList<int>{0, 0, 1};
    // "third" was not asked for, so the complete pair after it still gives 0 runs.
    QTest::newRow("unexpected name spoils the join")
        << QStringList() << QStringList{"third", "first", "second", "first"}
        << QList<int>{0, 0, 0, 0};
    QTest::newRow("arrival before expect is forgotten")
        << QStringList{"first"} << QStringList{"second", "first"} << QList<int>{0, 1};
}

void TestEventJoin::runsOnceWhenAllArrived()
{
    QFETCH(QStringList, before);
    QFETCH(QStringList, arrivals);
    QFETCH(QList<int>, runsAfterEach);
    EventJoin join;
    for (const QString& name : qAsConst(before))
        join.arrive(name);
    int runs = 0;
    join.expect({"first", "second"}, [&runs] { ++runs; });
    for (int i = 0; i < arrivals.size(); ++i) {
        join.arrive(arrivals.at(i));
        QCOMPARE(runs, runsAfterEach.at(i));
    }
}

void TestEventJoin::resetDropsCallback()
{
    EventJoin join;
    int runs = 0;
    join.expect({"first", "second"}, [&runs] { ++runs; });
    join.arrive("first");
    // Both names arrive after this, yet the count stays 0; the same object can then be armed anew.
    join.reset();
    join.arrive("second");
    join.arrive("first");
    QCOMPARE(runs, 0);

    join.expect({"first"}, [&runs] { ++runs; });
    join.arrive("first");
    QCOMPARE(runs, 1);
}

void TestEventJoin::callbackMayArmAgain()
{
    EventJoin join;
    QStringList done;
    join.expect({"SubUnitFetched", "VideoDownloadClosed"}, [&] {
        done << "task";
        // Arming from inside the running callback must not be undone when that callback returns,
        // or "next" would be lost.
        join.expect({"next"}, [&done] { done << "next"; });
    });
    join.arrive("VideoDownloadClosed");
    join.arrive("SubUnitFetched");
    QCOMPARE(done, QStringList{"task"});
    join.arrive("next");
    QCOMPARE(done, (QStringList{"task", "next"}));
}

QTEST_GUILESS_MAIN(TestEventJoin)
#include "tst_eventjoin.moc"
