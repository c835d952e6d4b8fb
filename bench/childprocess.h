#pragma once
// Runs a program to its end for a benchmark and reports its peak memory. The resource usage that
// wait4() returns is no help: exec carries the spawning process's high-water mark into the
// child's. The child's own memory map's mark (VmHWM) is sampled instead while it runs; for
// programs that stream their input it reaches its peak early.

#include <QByteArray>
#include <QFile>
#include <QStringList>

#include <algorithm>
#include <chrono>
#include <thread>

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <vector>

extern char** environ;

struct ChildRun {
    bool succeeded = false;
    long peakKiB = 0;
};

inline long highWaterKiB(QFile& statusFile)
{
    if (!statusFile.open(QIODevice::ReadOnly))
        return 0;
    const QByteArray status = statusFile.readAll();
    statusFile.close();
    const int start = status.indexOf("VmHWM:");
    if (start < 0)
        return 0;
    const int end = status.indexOf('\n', start);
    return status.mid(start + 6, end - start - 6).replace("kB", "").trimmed().toLong();
}

// Starts `command` with standard output on `outputFd` (standard error stays with the
// benchmark); 0 when it could not start.
inline pid_t spawnChild(const QStringList& command, int outputFd)
{
    std::vector<QByteArray> arguments;
    for (const QString& argument : command)
        arguments.push_back(QFile::encodeName(argument));
    std::vector<char*> argv;
    for (QByteArray& argument : arguments)
        argv.push_back(argument.data());
    argv.push_back(nullptr);

    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, outputFd, 1);
    pid_t pid = 0;
    const int spawned = posix_spawnp(&pid, argv[0], &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    return spawned == 0 ? pid : 0;
}

// Standard output goes to the null device; standard error stays with the benchmark.
inline ChildRun runChild(const QStringList& command)
{
    const int nullDevice = ::open("/dev/null", O_WRONLY | O_CLOEXEC);
    const pid_t pid = spawnChild(command, nullDevice);
    ::close(nullDevice);
    ChildRun run;
    if (pid == 0)
        return run;
    int status = 0;
    QFile statusFile(QStringLiteral("/proc/%1/status").arg(pid));
    while (waitpid(pid, &status, WNOHANG) == 0) {
        run.peakKiB = std::max(run.peakKiB, highWaterKiB(statusFile));
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    run.succeeded = WIFEXITED(status) && WEXITSTATUS(status) == 0;
    return run;
}
