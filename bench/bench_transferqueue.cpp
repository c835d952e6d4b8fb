#include "Frames/transfer/downloadtaskitemwidget.h"
#include "Frames/transfer/filetransferpage.h"
#include "Frames/transfer/uploadtaskitemwidget.h"
#include "bench/benchmain.h"
#include "core/globalsettings.h"
#include "core/localstorage.h"

#include <QTemporaryDir>

#include <memory>

namespace {

constexpr int kRecords = 200;

LocalStorage* storage()
{
    static LocalStorage* store = [] {
        GlobalSettings::instance()->init();
        // The restored task uploads report their state to a port that answers nothing.
        GlobalSettings::instance()->setValue(GlobalSettings::RequestHost, QStringLiteral("http://127.0.0.1:9"));
        return GlobalSettings::instance()->localStorage();
    }();
    return store;
}

// 200 uploads (every other one paused mid-transfer, the rest waiting) and 200 downloads (paused
// or finished), as a long queue after a restart.
void fillQueue()
{
    static bool filled = false;
    if (filled)
        return;
    filled = true;
    static QTemporaryDir dir;
    for (int i = 0; i < kRecords; ++i) {
        LocalStorage::UploadTaskItem upload;
        upload.taskId = 1000 + i;
        upload.taskName = QStringLiteral("episode %1").arg(i);
        upload.originalFile = dir.filePath(QStringLiteral("episode-%1.mp4").arg(i));
        upload.originalFileSize = 500 * 1024 * 1024;
        if (i % 2 == 0) {
            upload.taskState = 6;
            upload.mainFile.file = dir.filePath(QStringLiteral("compressed-%1.mp4").arg(i));
            upload.mainFile.totalSize = 400 * 1024 * 1024;
            upload.mainFile.finishedSize = i * 1024 * 1024;
            upload.subFile.file = dir.filePath(QStringLiteral("audio-%1.flac").arg(i));
            upload.subFile.totalSize = 20 * 1024 * 1024;
        }
        storage()->addUploadTask(upload);
        LocalStorage::DownloadTaskItem download;
        download.url = QStringLiteral("http://127.0.0.1:9/files/%1.srt").arg(i);
        download.localFile = dir.filePath(QStringLiteral("download-%1.srt").arg(i));
        download.totalSize = 100000;
        download.finishedSize = i % 3 == 0 ? 100000 : 5000;
        download.taskState = i % 3 == 0 ? 2 : 1;
        storage()->addDownloadTask(download);
    }
}

// The page's one-second tick over 200 upload rows, 100 of them in a transfer state.
void BM_TransferTick(benchmark::State& state)
{
    fillQueue();
    FileTransferPage page;
    for (auto _ : state)
        page.onTransferInfoTimeout();
}
BENCHMARK(BM_TransferTick)->Unit(benchmark::kMicrosecond);

// Yardstick: the same walk over the rows with their figure updates stubbed out.
void BM_TransferTickStubbedRows(benchmark::State& state)
{
    fillQueue();
    FileTransferPage page;
    for (auto _ : state) {
        qint64 finished = 0;
        for (UploadTaskItemWidget* row : page.uploadRows())
            finished += row->taskState();
        for (DownloadTaskItemWidget* row : page.downloadRows())
            finished += row->task().finishedSize;
        benchmark::DoNotOptimize(finished);
    }
}
BENCHMARK(BM_TransferTickStubbedRows)->Unit(benchmark::kMicrosecond);

// Restoring 200 + 200 records into rows.
void BM_RestoreQueue(benchmark::State& state)
{
    fillQueue();
    for (auto _ : state) {
        FileTransferPage page;
        benchmark::DoNotOptimize(page.uploadingCount());
    }
}
BENCHMARK(BM_RestoreQueue)->Unit(benchmark::kMillisecond);

// Yardstick: reading the same records out of the store.
void BM_ReadQueueRecords(benchmark::State& state)
{
    fillQueue();
    for (auto _ : state) {
        benchmark::DoNotOptimize(storage()->uploadTasks());
        benchmark::DoNotOptimize(storage()->downloadTasks());
    }
}
BENCHMARK(BM_ReadQueueRecords)->Unit(benchmark::kMillisecond);

} // namespace

ZORVUE_WIDGETS_BENCHMARK_MAIN()
