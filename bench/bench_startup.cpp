// From launch to a main window that takes input, with a fresh data root and no file: the
// program beside the yardstick (the program's style sheet on an empty main window with one web
// view), each started alike and in turn, and the peak memory of both once they idle. With a
// project on the command line: from launch until its lines are shown, beside the same
// program's start without it.

#include "bench/benchmain.h"
#include "bench/benchproject.h"
#include "bench/childprocess.h"

#include <QDir>
#include <QTemporaryDir>

#include <chrono>
#include <csignal>

#include <poll.h>

namespace {

constexpr int kReadyTimeoutMs = 60000;
constexpr int kIdleSampleMs = 2000;
constexpr int kQuitTimeoutMs = 10000;

struct Start {
    double readyMs = 0; // 0 when the window never became ready
    double idlePeakMiB = 0;
};

// What the program writes once its window takes input, and once a project given to it is shown.
const QByteArray kReadyMark = "ready\n";
const QByteArray kOpenedMark = "opened\n";

// A data root and a home of its own, so every start is a first one.
void prepareFreshEnvironment(const QTemporaryDir& root)
{
    const QString home = root.filePath(QStringLiteral("home"));
    QDir().mkpath(home);
    qputenv("ZORVU_DATA_ROOT", QFile::encodeName(root.filePath(QStringLiteral("data"))));
    qputenv("HOME", QFile::encodeName(home));
    qputenv("XDG_CONFIG_HOME", QFile::encodeName(home + "/.config"));
    qputenv("XDG_DATA_HOME", QFile::encodeName(home + "/.local/share"));
    qputenv("XDG_CACHE_HOME", QFile::encodeName(home + "/.cache"));
    qputenv("ZORVU_READY_MARK", "1");
}

bool waitForMark(int fd, const QByteArray& mark)
{
    QByteArray output;
    pollfd readable{fd, POLLIN, 0};
    while (!output.contains(mark)) {
        if (::poll(&readable, 1, kReadyTimeoutMs) <= 0)
            return false;
        char buffer[256];
        const ssize_t got = ::read(fd, buffer, sizeof buffer);
        if (got <= 0)
            return false;
        output.append(buffer, int(got));
    }
    return true;
}

double peakWhileIdleMiB(pid_t pid)
{
    QFile statusFile(QStringLiteral("/proc/%1/status").arg(pid));
    long peakKiB = 0;
    for (int waited = 0; waited < kIdleSampleMs; waited += 50) {
        peakKiB = std::max(peakKiB, highWaterKiB(statusFile));
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    return double(peakKiB) / 1024;
}

// The program saves and quits on SIGTERM; one that does not is killed.
void endChild(pid_t pid)
{
    ::kill(pid, SIGTERM);
    for (int waited = 0; waited < kQuitTimeoutMs; waited += 10) {
        if (::waitpid(pid, nullptr, WNOHANG) == pid)
            return;
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    ::kill(pid, SIGKILL);
    ::waitpid(pid, nullptr, 0);
}

Start timeStart(const QStringList& command, const QByteArray& mark = kReadyMark)
{
    const QTemporaryDir root;
    prepareFreshEnvironment(root);
    int output[2];
    if (::pipe2(output, O_CLOEXEC) != 0)
        return {};
    const auto begin = std::chrono::steady_clock::now();
    const pid_t pid = spawnChild(command, output[1]);
    ::close(output[1]);
    Start start;
    if (pid != 0 && waitForMark(output[0], mark)) {
        start.readyMs = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now()
                                                                  - begin)
                            .count();
        start.idlePeakMiB = peakWhileIdleMiB(pid);
    }
    ::close(output[0]);
    if (pid != 0)
        endChild(pid);
    return start;
}

void BM_StartUpToReadyWindow(benchmark::State& state)
{
    const auto average = benchmark::Counter::kAvgIterations;
    for (auto _ : state) {
        const Start yardstick = timeStart({QStringLiteral(ZORVUE_YARDSTICK_PATH)});
        const Start ours = timeStart({QStringLiteral(ZORVUE_PROGRAM_PATH)});
        if (yardstick.readyMs == 0 || ours.readyMs == 0) {
            state.SkipWithError("a window never became ready");
            return;
        }
        state.counters["ready_ms"] += ours.readyMs;
        state.counters["yardstick_ms"] += yardstick.readyMs;
        state.counters["time_ratio"] += ours.readyMs / yardstick.readyMs;
        state.counters["idle_MiB"] += ours.idlePeakMiB;
        state.counters["yardstick_MiB"] += yardstick.idlePeakMiB;
        state.counters["memory_ratio"] += ours.idlePeakMiB / yardstick.idlePeakMiB;
    }
    for (auto& counter : state.counters)
        counter.second.flags = average;
}
BENCHMARK(BM_StartUpToReadyWindow)->Unit(benchmark::kSecond)->Iterations(3)->UseRealTime();

// open_ms is what the project adds to the start; the in-program open of the same file is
// bench_editpageopen's BM_WindowOpensProject.
void BM_StartUpWithProject(benchmark::State& state)
{
    const QString project = projectOf(int(state.range(0)));
    const QString program = QStringLiteral(ZORVUE_PROGRAM_PATH);
    const auto average = benchmark::Counter::kAvgIterations;
    for (auto _ : state) {
        const Start window = timeStart({program});
        const Start shown = timeStart({program, project}, kOpenedMark);
        if (window.readyMs == 0 || shown.readyMs == 0) {
            state.SkipWithError("a window or its project was never shown");
            return;
        }
        state.counters["window_ms"] += window.readyMs;
        state.counters["project_ms"] += shown.readyMs;
        state.counters["open_ms"] += shown.readyMs - window.readyMs;
    }
    for (auto& counter : state.counters)
        counter.second.flags = average;
}
BENCHMARK(BM_StartUpWithProject)->Arg(1500)->Arg(50000)->Unit(benchmark::kSecond)->Iterations(3)->UseRealTime();

} // namespace

ZORVUE_BENCHMARK_MAIN()
