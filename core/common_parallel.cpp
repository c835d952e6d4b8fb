#include "core/common_parallel.h"

#include <QEventLoop>
#include <QFutureWatcher>
#include <QThreadPool>
#include <QVector>
#include <QtConcurrent/QtConcurrentMap>
#include <QtConcurrent/QtConcurrentRun>

#include <algorithm>

namespace Common {

namespace {

constexpr int kRangesPerThread = 4;

struct IndexRange {
    int first;
    int last;
};

} // namespace

void forEachRange(int count, int minimumRange,
                  const std::function<void(int first, int last)>& work)
{
    if (count <= 0)
        return;
    // There is no pool while the application closes down.
    QThreadPool* pool = QThreadPool::globalInstance();
    const int threads = pool ? std::max(1, pool->maxThreadCount()) : 1;
    const int rangeSize =
        std::max({1, minimumRange, (count + threads * kRangesPerThread - 1)
                                       / (threads * kRangesPerThread)});
    if (!pool || rangeSize >= count) {
        work(0, count);
        return;
    }
    QVector<IndexRange> ranges;
    for (int first = 0; first < count; first += rangeSize)
        ranges.append({first, std::min(count, first + rangeSize)});
    QtConcurrent::blockingMap(ranges, [&work](const IndexRange& range) {
        work(range.first, range.last);
    });
}

void runWhileEventLoopTurns(const std::function<void()>& work)
{
    QThreadPool* pool = QThreadPool::globalInstance();
    if (!pool) {
        work();
        return;
    }
    QEventLoop loop;
    QFutureWatcher<void> watcher;
    QObject::connect(&watcher, &QFutureWatcher<void>::finished, &loop, &QEventLoop::quit);
    watcher.setFuture(QtConcurrent::run(pool, work));
    if (!watcher.isFinished())
        loop.exec(QEventLoop::ExcludeUserInputEvents);
    // A quit of the application ends every loop at once, the work maybe still running.
    watcher.waitForFinished();
}

} // namespace Common
