/*
 * Checks that Common::forEachRange splits 0 to count into gapless half-open ranges, and that a
 * small count is handled in one call on the calling thread. The callbacks record what they were
 * given, and the checks run after the call has returned.
 */
#include "core/common_parallel.h"

#include <QMutex>
#include <QThread>
#include <QVector>
#include <QtTest>

#include <algorithm>
#include <utility>

class TestCommonParallel : public QObject
{
    Q_OBJECT

private slots:
    void rangesCoverEveryIndexOnce_data();
    void rangesCoverEveryIndexOnce();
    void smallCountsStayOnTheCallingThread();
};

void TestCommonParallel::rangesCoverEveryIndexOnce_data()
{
    QTest::addColumn<int>("count");
    QTest::addColumn<int>("minimumRange");

    // With no indexes the callback must not run, since even an empty range would fail the checks.
    QTest::newRow("nothing") << 0 << 16;
    QTest::newRow("one index") << 1 << 16;
    QTest::newRow("one range") << 16 << 16;
    QTest::newRow("just over one range") << 17 << 16;
    QTest::newRow("a film") << 100000 << 256;
    QTest::newRow("no minimum") << 1000 << 0;
}

void TestCommonParallel::rangesCoverEveryIndexOnce()
{
    QFETCH(int, count);
    QFETCH(int, minimumRange);

    QMutex mutex;
    QVector<std::pair<int, int>> ranges;
    QVector<int> visits(count, 0);
    Common::forEachRange(count, minimumRange, [&](int first, int last) {
        for (int i = first; i < last; ++i)
            ++visits[i]; // each index belongs to one range
        // Callbacks may run on several threads at once; the append changes shared state and needs
        // the lock.
        const QMutexLocker locker(&mutex);
        ranges.append({first, last});
    });

    QVERIFY(std::all_of(visits.cbegin(), visits.cend(), [](int visit) { return visit == 1; }));
    // Ranges arrive in any order, so sort them before comparing neighbours.
    std::sort(ranges.begin(), ranges.end());
    for (int i = 0; i < ranges.size(); ++i) {
        QVERIFY(ranges.at(i).first < ranges.at(i).second);
        QCOMPARE(ranges.at(i).first, i == 0 ? 0 : ranges.at(i - 1).second);
        // Only the last range may be shorter than the minimum: for 17 and 16, a split into 0-16
        // and 16-17 passes, 0-1 and 1-17 does not.
        if (i + 1 < ranges.size())
            QVERIFY(ranges.at(i).second - ranges.at(i).first >= minimumRange);
    }
    QCOMPARE(ranges.isEmpty() ? 0 : ranges.last().second, count);
}

void TestCommonParallel::smallCountsStayOnTheCallingThread()
{
    QThread* caller = QThread::currentThread();
    QVector<QThread*> threads;
    Common::forEachRange(100, 256, [&](int first, int last) {
        // A failing QCOMPARE leaves just the lambda; threads then stays empty and the comparison
        // below fails too.
        QCOMPARE(first, 0);
        QCOMPARE(last, 100);
        threads << QThread::currentThread();
    });
    QCOMPARE(threads, QVector<QThread*>{caller});
}

QTEST_MAIN(TestCommonParallel)
#include "tst_common_parallel.moc"
