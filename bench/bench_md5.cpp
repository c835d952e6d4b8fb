// MD5 of a 1 GiB file (in the page cache) by Md5Calculator, against md5sum on the same file.

#include "bench/benchmain.h"
#include "bench/childprocess.h"
#include "core/md5calculator.h"

#include <QEventLoop>
#include <QFile>
#include <QTemporaryDir>

#include <sys/resource.h>

namespace {

// Writes one pseudo-random file on first use and hashes it twice over, in process through an event
// loop and in a child process. Both benchmarks take the path from largeFile(), so they read the
// same bytes, and the file goes away with its static folder at exit.
constexpr qint64 kMiB = 1024 * 1024;
constexpr qint64 kFileSize = 1024 * kMiB;

const QString& largeFile()
{
    static QTemporaryDir folder;
    // Runs once; a failure to open is remembered as an empty path and not tried again.
    static const QString path = [] {
        const QString name = folder.filePath(QStringLiteral("large.bin"));
        QFile file(name);
        if (!file.open(QIODevice::WriteOnly))
            return QString();
        QByteArray block(4 * kMiB, Qt::Uninitialized);
        quint32 seed = 1;
        for (qint64 written = 0; written < kFileSize; written += block.size()) {
            for (char& byte : block) {
                // Unsigned overflow wraps, giving a repeatable sequence, and the top byte is taken
                // because the low bits of such a generator repeat quickly. The first seed,
                // 1015568748, gives byte 60.
                seed = seed * 1664525u + 1013904223u;
                byte = char(seed >> 24);
            }
            file.write(block);
        }
        return name;
    }();
    return path;
}

void BM_Md5Calculator(benchmark::State& state)
{
    const QString path = largeFile();
    if (path.isEmpty()) {
        state.SkipWithError("no test file");
        return;
    }
    Md5Calculator calculator;
    calculator.setFile(path);
    for (auto _ : state) {
        QEventLoop loop;
        // Connected before start, and for both endings, so an interrupted run also leaves the
        // loop. The loop is local, so its connections vanish with it.
        QObject::connect(&calculator, &Md5Calculator::finished, &loop, &QEventLoop::quit);
        QObject::connect(&calculator, &Md5Calculator::interrupted, &loop, &QEventLoop::quit);
        calculator.start();
        loop.exec();
        benchmark::DoNotOptimize(calculator.result());
    }
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    // Linux reports ru_maxrss in KiB, as the high-water mark of the whole process; it never falls,
    // so earlier work counts too.
    state.counters["peak_MiB(process)"] = double(usage.ru_maxrss) / 1024;
    state.SetBytesProcessed(state.iterations() * kFileSize);
}
BENCHMARK(BM_Md5Calculator)->Unit(benchmark::kMillisecond)->Iterations(5)->UseRealTime();

void BM_Md5sum(benchmark::State& state)
{
    const QString path = largeFile();
    long peakKiB = 0;
    for (auto _ : state) {
        const ChildRun run = runChild({QStringLiteral("md5sum"), path});
        if (!run.succeeded) {
            state.SkipWithError("md5sum failed");
            return;
        }
        peakKiB = run.peakKiB;
    }
    state.counters["peak_MiB"] = double(peakKiB) / 1024;
    state.SetBytesProcessed(state.iterations() * kFileSize);
}
// Real time is needed because the hashing happens in a child, whose work the CPU time of this
// process does not show.
BENCHMARK(BM_Md5sum)->Unit(benchmark::kMillisecond)->Iterations(5)->UseRealTime();

} // namespace

ZORVUE_BENCHMARK_MAIN()
