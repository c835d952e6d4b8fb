#pragma once
// This process's memory as the kernel counts it, for benchmarks that report a peak.

#include "bench/benchtiming.h"

#include <benchmark/benchmark.h>

#include <QByteArray>
#include <QFile>
#include <QThreadPool>

#include <malloc.h>

// A memory figure of /proc/self/status ("VmHWM:", "VmRSS:"), MiB.
inline double statusMiB(const QByteArray& field)
{
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return 0;
    for (const QByteArray& line : status.readAll().split('\n')) {
        if (line.startsWith(field))
            return line.mid(field.size()).trimmed().split(' ').value(0).toDouble() / 1024.0;
    }
    return 0;
}

// Starts the high-water mark again from the present resident size.
inline void restartPeak()
{
    QFile clearRefs(QStringLiteral("/proc/self/clear_refs"));
    if (clearRefs.open(QIODevice::WriteOnly))
        clearRefs.write("5");
}

// Lets every cell freed off the calling thread go, and gives the freed memory back, so that
// the next piece of work grows from what the process really holds.
inline void settleMemory()
{
    QThreadPool::globalInstance()->waitForDone();
    malloc_trim(0);
}

struct Growth {
    double seconds = 0;
    double peakMiB = 0;
    double startMiB = 0; // the resident size the growth is counted from
};

// The wall time of `work` and how far the process's peak rose above its size before it.
template <typename Work>
Growth growthOf(const Work& work)
{
    settleMemory();
    restartPeak();
    Growth growth;
    growth.startMiB = statusMiB("VmRSS:");
    growth.seconds = secondsOfRun(work);
    growth.peakMiB = statusMiB("VmHWM:") - growth.startMiB;
    return growth;
}

// Time and peak growth of our work beside the yardstick's, and ours as a multiple of each.
inline void reportGrowths(benchmark::State& state, const Growth& ours, const Growth& yardstick)
{
    state.counters["open_ms"] = ours.seconds * 1000;
    state.counters["yardstick_ms"] = yardstick.seconds * 1000;
    state.counters["time_ratio"] = ours.seconds / yardstick.seconds;
    state.counters["open_MiB"] = ours.peakMiB;
    state.counters["yardstick_MiB"] = yardstick.peakMiB;
    state.counters["memory_ratio"] = ours.peakMiB / yardstick.peakMiB;
}
