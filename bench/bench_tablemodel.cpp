// The subtitle table model over a karaoke script: loading, resorting after one edit and after one
// insertion and removal, the lines at a playback time and clearing, beside a plain item model of
// the same size as yardstick.

#include "bench/benchmain.h"
#include "table/subtitletablemodel.h"

#include <QElapsedTimer>
#include <QRandomGenerator>
#include <QStandardItemModel>
#include <QThreadPool>

#include <benchmark/benchmark.h>

#include <ctime>
#include <malloc.h>
#include <memory>

namespace {

// A two-language ASS karaoke line every 2 s, each shown for 1.5 to 2.7 s.
SubCtx::SubtitleData karaokeScript(int lines)
{
    SubCtx::SubtitleData document;
    document.format = 1;
    document.subType = 1;
    for (int i = 0; i < lines; ++i) {
        SubCtx::SubtitleDialog line;
        line.start = i * 2000;
        line.end = line.start + 1500 + (i % 7) * 200;
        line.ext.original =
            QStringLiteral("{\\k25}Sing {\\k30}with {\\k20}me {\\k40}tonight %1").arg(i);
        line.ext.translation = QStringLiteral("和我一起唱 今晚 %1").arg(i);
        line.assFields.insert(QStringLiteral("Style"), QStringLiteral("Karaoke"));
        line.dubTrans.status = i % 4;
        document.primaryPart.dialogs << line;
    }
    return document;
}

// Heap in use, in MiB: what the rows hold, whatever the allocator keeps cached.
double heapInUseMiB()
{
    return double(mallinfo2().uordblks) / (1024 * 1024);
}

// CPU time of this thread in ms: on a busy machine, the wall clock also counts the waits for a
// core.
double threadCpuMs()
{
    timespec now{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return now.tv_sec * 1e3 + now.tv_nsec / 1e6;
}

void BM_TableModelLoad(benchmark::State& state)
{
    const SubCtx::SubtitleData script = karaokeScript(int(state.range(0)));
    double grown = 0;
    for (auto _ : state) {
        state.PauseTiming();
        QThreadPool::globalInstance()->waitForDone();
        const double before = heapInUseMiB();
        auto model = std::make_unique<SubtitleTableModel>();
        state.ResumeTiming();
        model->load(script);
        benchmark::DoNotOptimize(model->rowCount());
        state.PauseTiming();
        grown = heapInUseMiB() - before;
        model.reset();
        state.ResumeTiming();
    }
    state.counters["model_MiB"] = grown;
}
BENCHMARK(BM_TableModelLoad)->Arg(1500)->Arg(10000)->Arg(50000)->Unit(benchmark::kMillisecond);

// The yardstick: one plain item with a text per cell, rows appended one by one.
void BM_PlainItemModelFill(benchmark::State& state)
{
    const int rows = int(state.range(0));
    double grown = 0;
    for (auto _ : state) {
        state.PauseTiming();
        const double before = heapInUseMiB();
        auto model = std::make_unique<QStandardItemModel>(0, SubtitleTableModel::kColumnCount);
        QThreadPool::globalInstance()->waitForDone();
        state.ResumeTiming();
        for (int row = 0; row < rows; ++row) {
            QList<QStandardItem*> cells;
            for (int column = 0; column < SubtitleTableModel::kColumnCount; ++column)
                cells << new QStandardItem(QString::number(row));
            model->appendRow(cells);
        }
        state.PauseTiming();
        grown = heapInUseMiB() - before;
        model.reset();
        state.ResumeTiming();
    }
    state.counters["model_MiB"] = grown;
}
BENCHMARK(BM_PlainItemModelFill)->Arg(1500)->Arg(10000)->Arg(50000)->Unit(benchmark::kMillisecond);

// One edit that moves a line in time, then the rebuild of the index it asks for.
void BM_TableModelResortAfterEdit(benchmark::State& state)
{
    SubtitleTableModel model;
    model.load(karaokeScript(int(state.range(0))));
    // Rows freed by earlier runs would compete for the allocator.
    QThreadPool::globalInstance()->waitForDone();
    int shift = 0;
    for (auto _ : state) {
        SubCtx::SubtitleDialog line = model.dialogAt(100);
        line.start += (++shift % 2) ? 5000 : -5000;
        model.updateDialog(100, line);
        model.sortRowIndex();
    }
}
BENCHMARK(BM_TableModelResortAfterEdit)->Arg(50000)->Unit(benchmark::kMillisecond);

// One line in and out again, each followed by the full rebuild of the index it asks for.
void BM_TableModelResortAfterInsert(benchmark::State& state)
{
    SubtitleTableModel model;
    model.load(karaokeScript(int(state.range(0))));
    model.sortRowIndex();
    QThreadPool::globalInstance()->waitForDone();
    const SubCtx::SubtitleDialog inserted = model.dialogAt(100);
    for (auto _ : state) {
        model.insertDialog(100, inserted, false, QStringLiteral("-1"));
        model.sortRowIndex();
        model.removeRows(100, 1);
        model.sortRowIndex();
    }
}
BENCHMARK(BM_TableModelResortAfterInsert)->Arg(50000)->Unit(benchmark::kMillisecond);

void BM_TableModelRowsAtTime(benchmark::State& state)
{
    const int lines = int(state.range(0));
    SubtitleTableModel model;
    model.load(karaokeScript(lines));
    model.sortRowIndex();
    QThreadPool::globalInstance()->waitForDone();
    QRandomGenerator random(7);
    for (auto _ : state)
        benchmark::DoNotOptimize(model.rowsAtTime(random.bounded(lines * 2000)));
}
BENCHMARK(BM_TableModelRowsAtTime)->Arg(50000);

// GUI-thread time of dropping every row.
void BM_TableModelClear(benchmark::State& state)
{
    const SubCtx::SubtitleData script = karaokeScript(int(state.range(0)));
    double cpu = 0;
    for (auto _ : state) {
        QThreadPool::globalInstance()->waitForDone();
        SubtitleTableModel model;
        model.load(script);
        QElapsedTimer timer;
        timer.start();
        const double cpuBefore = threadCpuMs();
        model.clear(0);
        state.SetIterationTime(timer.nsecsElapsed() / 1e9);
        cpu += threadCpuMs() - cpuBefore;
        QThreadPool::globalInstance()->waitForDone();
    }
    state.counters["thread_cpu_ms"] = cpu / state.iterations();
}
BENCHMARK(BM_TableModelClear)
    ->Arg(100000)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(3)
    ->UseManualTime();

// The yardstick: a plain model of the same size cleared the ordinary way.
void BM_PlainItemModelClear(benchmark::State& state)
{
    const int rows = int(state.range(0));
    for (auto _ : state) {
        state.PauseTiming();
        QStandardItemModel model(0, SubtitleTableModel::kColumnCount);
        for (int row = 0; row < rows; ++row) {
            QList<QStandardItem*> cells;
            for (int column = 0; column < SubtitleTableModel::kColumnCount; ++column)
                cells << new QStandardItem(QString::number(row));
            model.appendRow(cells);
        }
        state.ResumeTiming();
        model.removeRows(0, rows);
    }
}
BENCHMARK(BM_PlainItemModelClear)->Arg(100000)->Unit(benchmark::kMillisecond)->Iterations(3);

} // namespace

ZORVUE_BENCHMARK_MAIN();
