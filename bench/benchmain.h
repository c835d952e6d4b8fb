#pragma once
// The main of a benchmark that touches the settings or the local store: everything lands in a
// temporary data root, never in the user's.

#include <QCoreApplication>
#include <QFile>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

// Runs the benchmarks this program registered, with the command line's options; main's exit code.
inline int runRegisteredBenchmarks(int argc, char** argv)
{
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}

#define ZORVUE_BENCHMARK_MAIN()                                                                    \
    int main(int argc, char** argv)                                                                \
    {                                                                                              \
        const QTemporaryDir root;                                                                  \
        if (!root.isValid())                                                                       \
            return 1;                                                                              \
        qputenv("ZORVU_DATA_ROOT", QFile::encodeName(root.path()));                                \
        QCoreApplication app(argc, argv);                                                          \
        return runRegisteredBenchmarks(argc, argv);                                                \
    }
