// Filling the compression queue from a dropped folder of 500 videos and 1,500 subtitles, with
// every video paired by name (half of them only by the distance score), beside listing the same
// folder with QDir.

#include "bench/benchmain.h"
#include "Frames/video/compressionqueuedialog.h"

#include <QDir>
#include <QDropEvent>
#include <QElapsedTimer>
#include <QFile>
#include <QMimeData>
#include <QTemporaryDir>
#include <QUrl>

namespace {

constexpr int kVideos = 500;

QString filledFolder(QTemporaryDir& dir)
{
    auto touch = [&](const QString& name) {
        QFile file(dir.filePath(name));
        return file.open(QIODevice::WriteOnly);
    };
    for (int i = 0; i < kVideos; ++i) {
        const QString number = QStringLiteral("%1").arg(i, 3, 10, QLatin1Char('0'));
        touch(QStringLiteral("Show_S01E%1.mkv").arg(number));
        // The first half pairs by prefix, the second only by the distance score.
        touch(i < kVideos / 2 ? QStringLiteral("Show_S01E%1.en.ass").arg(number)
                              : QStringLiteral("Show S01E%1.srt").arg(number));
        touch(QStringLiteral("Notes %1.zvuml").arg(number));
        touch(QStringLiteral("Extra %1 commentary.srt").arg(number));
    }
    return dir.path();
}

void dropFolder(QWidget& target, const QString& folder)
{
    QMimeData data;
    data.setUrls({QUrl::fromLocalFile(folder)});
    QDragEnterEvent enter(QPoint(5, 5), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(&target, &enter);
    QDropEvent drop(QPointF(5, 5), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(&target, &drop);
}

void BM_DropFolderOnQueue(benchmark::State& state)
{
    QTemporaryDir dir;
    const QString folder = filledFolder(dir);
    double ours = 0;
    double listing = 0;
    for (auto _ : state) {
        CompressionQueueDialog dialog;
        QElapsedTimer timer;
        timer.start();
        dropFolder(dialog, folder);
        ours += timer.nsecsElapsed() / 1e9;
        if (dialog.taskList().size() != kVideos) {
            state.SkipWithError("the queue did not take every video");
            return;
        }
        timer.restart();
        const QFileInfoList files = QDir(folder).entryInfoList(QDir::Files, QDir::Name | QDir::IgnoreCase);
        benchmark::DoNotOptimize(files.size());
        listing += timer.nsecsElapsed() / 1e9;
    }
    state.counters["queue_s"] = ours / state.iterations();
    state.counters["listing_s"] = listing / state.iterations();
    state.counters["ratio"] = ours / listing;
}
BENCHMARK(BM_DropFolderOnQueue)->Unit(benchmark::kMillisecond)->Iterations(3)->UseRealTime();

} // namespace

ZORVUE_WIDGETS_BENCHMARK_MAIN()
