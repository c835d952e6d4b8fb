#include "core/common_parallel.h"

#include <QEventLoop>
#include <QThread>
#include <QThreadPool>
#include <QVector>
#include <QtConcurrent/QtConcurrentMap>

#include <algorithm>
#include <memory>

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

void runWhileEventLoopTurns(const std::function<void()>& work, QEventLoop::ProcessEventsFlags flags)
{
    // A thread of its own: work queued on the pool before it does not hold it up.
    const std::unique_ptr<QThread> thread(QThread::create(work));
    QEventLoop loop;
    QObject::connect(thread.get(), &QThread::finished, &loop, &QEventLoop::quit);
    thread->start();
    if (!thread->isFinished())
        loop.exec(flags);
    // A quit of the application ends every loop at once, the work maybe still running.
    thread->wait();
}

} // namespace Common
