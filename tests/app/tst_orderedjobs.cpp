// Jobs on threads of their own, taken in order: the window ahead, one job function per thread
// on that thread, spares handed on, a stop with jobs left, and the lowered priority.

#include "core/orderedjobs.h"

#include <QtTest>

#include <atomic>
#include <set>
#include <thread>

class TestOrderedJobs : public QObject
{
    Q_OBJECT

private slots:
    void takenInOrderWithinWindow_data();
    void takenInOrderWithinWindow();
    void eachThreadOwnsItsJob();
    void sparesServeLaterJobs();
    void stopLeavesLaterJobsUnstarted();
};

namespace {

constexpr std::chrono::milliseconds kWait(10000);

} // namespace

void TestOrderedJobs::takenInOrderWithinWindow_data()
{
    QTest::addColumn<int>("threads");
    QTest::addColumn<int>("window");
    QTest::newRow("one thread") << 1 << 1;
    QTest::newRow("more threads than the window") << 6 << 2;
    QTest::newRow("window wider than the jobs") << 4 << 100;
}

void TestOrderedJobs::takenInOrderWithinWindow()
{
    QFETCH(int, threads);
    QFETCH(int, window);
    constexpr int kJobs = 40;
    std::atomic<int> takenCount{0};
    std::atomic<int> outsideWindow{0};
    std::atomic<int> doneCalls{0};
    {
        OrderedJobs<int> jobs(
            kJobs, threads, window,
            [&]() -> OrderedJobs<int>::Job {
                return [&](int index, int& result) {
                    if (index >= takenCount + window)
                        ++outsideWindow;
                    // Later jobs finish first now and then.
                    std::this_thread::sleep_for(
                        std::chrono::microseconds((kJobs - index) % 3 * 200));
                    result = index * 2;
                    return index == 7 ? 5 : 0;
                };
            },
            [&] { ++doneCalls; });
        for (int index = 0; index < kJobs; ++index) {
            int status = -1;
            int result = -1;
            QVERIFY(jobs.take(index, kWait, status, result));
            QCOMPARE(status, index == 7 ? 5 : 0);
            QCOMPARE(result, index * 2);
            takenCount = index + 1;
            jobs.taken(index);
        }
    }
    QCOMPARE(outsideWindow.load(), 0);
    // The last calls may come after their results were taken: counted once the threads ended.
    QCOMPARE(doneCalls.load(), kJobs);
}

void TestOrderedJobs::eachThreadOwnsItsJob()
{
    constexpr int kThreads = 4;
    std::mutex lock;
    std::set<std::thread::id> factoryThreads;
    std::atomic<int> foreignCalls{0};
    std::atomic<int> normalPriority{0};
    {
        OrderedJobs<int> jobs(200, kThreads, 200, [&]() -> OrderedJobs<int>::Job {
            const std::thread::id owner = std::this_thread::get_id();
            {
                std::lock_guard<std::mutex> guard(lock);
                factoryThreads.insert(owner);
            }
            return [&, owner](int, int&) {
                if (std::this_thread::get_id() != owner)
                    ++foreignCalls;
                if (getpriority(PRIO_PROCESS, id_t(gettid())) <= 0)
                    ++normalPriority;
                return 0;
            };
        });
        for (int index = 0; index < 200; ++index) {
            int status = -1;
            int result = 0;
            QVERIFY(jobs.take(index, kWait, status, result));
            jobs.taken(index);
        }
    }
    // A thread may start after the others took every job: counted once the threads ended.
    QCOMPARE(int(factoryThreads.size()), kThreads);
    QVERIFY(!factoryThreads.count(std::this_thread::get_id()));
    QCOMPARE(foreignCalls.load(), 0);
    QCOMPARE(normalPriority.load(), 0);
}

void TestOrderedJobs::sparesServeLaterJobs()
{
    // With one job ahead at most, each job starts after the previous one's spare came back.
    QList<int> found;
    OrderedJobs<int> jobs(4, 1, 1, [&]() -> OrderedJobs<int>::Job {
        return [&](int index, int& result) {
            found.append(result);
            result = 100 + index;
            return 0;
        };
    });
    for (int index = 0; index < 4; ++index) {
        int status = -1;
        int result = 0;
        QVERIFY(jobs.take(index, kWait, status, result));
        jobs.taken(index, result);
    }
    QCOMPARE(found, (QList<int>{0, 100, 101, 102}));
}

void TestOrderedJobs::stopLeavesLaterJobsUnstarted()
{
    std::atomic<int> started{0};
    {
        OrderedJobs<int> jobs(1000, 3, 4, [&]() -> OrderedJobs<int>::Job {
            return [&](int, int&) {
                ++started;
                return 0;
            };
        });
        int status = -1;
        int result = 0;
        QVERIFY(jobs.take(0, kWait, status, result));
        jobs.taken(0);
        QVERIFY(jobs.take(1, kWait, status, result));
        // Not taken: the jobs end with the object.
        QVERIFY(!jobs.take(999, std::chrono::milliseconds(20), status, result));
    }
    QVERIFY2(started <= 1 + 4, qPrintable(QString::number(started)));
}

QTEST_GUILESS_MAIN(TestOrderedJobs)
#include "tst_orderedjobs.moc"
