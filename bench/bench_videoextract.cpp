// The extraction window listing 200 dropped files (each probed, one after another, and listed
// with its streams) beside the yardstick: the same ffprobe runs, one after another, alone.

#include "Frames/video/videoextractpage.h"
#include "bench/benchmain.h"
#include "core/common_paths.h"

#include <QCoreApplication>
#include <QEventLoop>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QTimer>

#include <benchmark/benchmark.h>

namespace {

constexpr int kFiles = 200;

// Builds the files on the first call and hands the same list to both benchmarks, which call it
// before their timed loops. One clip is encoded and copied 199 times; the static directory keeps
// the files until the process ends.
const QStringList& droppedFiles()
{
    static QTemporaryDir dir;
    static QStringList files;
    if (files.isEmpty()) {
        const QString first = dir.filePath(QStringLiteral("f000.mp4"));
        QProcess::execute(Common::toolPath(QStringLiteral("ffmpeg")),
                          {"-v", "error", "-f", "lavfi", "-i", "testsrc2=size=160x120:rate=25:duration=1", "-f",
                           "lavfi", "-i", "sine=duration=1", "-c:v", "libx264", "-c:a", "aac", "-shortest", "-y",
                           first});
        files << first;
        for (int i = 1; i < kFiles; ++i) {
            // Pads the number to three digits, so 7 gives f007.mp4.
            files << dir.filePath(QStringLiteral("f%1.mp4").arg(i, 3, 10, QLatin1Char('0')));
            QFile::copy(first, files.last());
        }
    }
    return files;
}

void BM_ExtractPageListsDroppedFiles(benchmark::State& state)
{
    const QStringList& files = droppedFiles();
    for (auto _ : state) {
        // A new page each time, so every iteration starts from an empty list; building and
        // destroying the page is part of the measured time.
        VideoExtractPage page;
        int listed = 0;
        QEventLoop loop;
        QObject::connect(&page, &VideoExtractPage::videoAppended, &loop, [&] {
            if (++listed == files.size())
                loop.quit();
        });
        // Bounds the wait at two minutes. Both endings leave the event loop the same way, so the
        // count is compared afterwards to tell them apart.
        QTimer::singleShot(120000, &loop, &QEventLoop::quit);
        page.addVideos(files);
        loop.exec();
        if (listed < files.size())
            state.SkipWithError("not every file was listed");
    }
    state.SetItemsProcessed(int64_t(state.iterations()) * files.size());
}
// Real time is needed because the probing happens in child processes, whose CPU time is not
// counted here. Three iterations list 600 files.
BENCHMARK(BM_ExtractPageListsDroppedFiles)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(3);

// The yardstick: the probe program run on each file in turn, its output read and dropped.
void BM_FFprobeEachFile(benchmark::State& state)
{
    const QStringList& files = droppedFiles();
    const QString ffprobe = Common::toolPath(QStringLiteral("ffprobe"));
    for (auto _ : state) {
        for (const QString& file : files) {
            QProcess probe;
            probe.start(ffprobe, {"-v", "quiet", "-show_format", "-show_streams", "-of", "json", file});
            // Waiting here keeps the runs strictly one after another, with at most 30 seconds for
            // each file.
            probe.waitForFinished(30000);
            benchmark::DoNotOptimize(probe.readAllStandardOutput());
        }
    }
    state.SetItemsProcessed(int64_t(state.iterations()) * files.size());
}
BENCHMARK(BM_FFprobeEachFile)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(3);

} // namespace

ZORVUE_WIDGETS_BENCHMARK_MAIN();
