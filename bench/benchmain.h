#pragma once
// The main of a benchmark that touches the settings or the local store: everything lands in a
// temporary data root, never in the user's.

#include <QApplication>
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

// `prepare` runs before the application of class `Application` is made.
#define ZORVUE_BENCHMARK_MAIN_OF(Application, prepare)                                             \
    int main(int argc, char** argv)                                                                \
    {                                                                                              \
        const QTemporaryDir root;                                                                  \
        if (!root.isValid())                                                                       \
            return 1;                                                                              \
        qputenv("ZORVU_DATA_ROOT", QFile::encodeName(root.path()));                                \
        prepare;                                                                                   \
        Application app(argc, argv);                                                               \
        return runRegisteredBenchmarks(argc, argv);                                                \
    }

#define ZORVUE_BENCHMARK_MAIN() ZORVUE_BENCHMARK_MAIN_OF(QCoreApplication, (void)0)

// For benchmarks of windows and widgets, on no screen.
#define ZORVUE_WIDGETS_BENCHMARK_MAIN()                                                            \
    ZORVUE_BENCHMARK_MAIN_OF(QApplication, qputenv("QT_QPA_PLATFORM", "offscreen"))
