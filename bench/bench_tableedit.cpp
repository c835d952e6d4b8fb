// Large table edits through their undo commands: 100,000 lines inserted into a 1,500-line table
// with one command and taken back, and ten frame-rate conversions of 10,000 lines. Beside them
// as yardsticks: the same insertion one line at a time through the model, and a plain item
// model filled with as many rows.

#include "core/globalsettings.h"
#include "bench/benchmain.h"
#include "table/addnewlinescommand.h"
#include "table/subtitletableeditor.h"
#include "table/subtitletablemodel.h"

#include <QStandardItemModel>
#include <QTableView>
#include <QThreadPool>
#include <QUndoStack>


#include <malloc.h>
#include <sys/resource.h>

namespace {

QList<SubCtx::SubtitleDialog> lines(int count, int firstStart)
{
    QList<SubCtx::SubtitleDialog> result;
    result.reserve(count);
    for (int i = 0; i < count; ++i) {
        SubCtx::SubtitleDialog line;
        line.start = firstStart + i * 2000;
        line.end = line.start + 1500;
        // Numbering the text gives each line a string of its own instead of one literal shared by
        // all rows.
        line.ext.original = QStringLiteral("Where are you going tonight? %1").arg(i);
        line.ext.translation = QStringLiteral("今晚你去哪里 %1").arg(i);
        result << line;
    }
    return result;
}

SubCtx::SubtitleData document(int count)
{
    SubCtx::SubtitleData data;
    data.primaryPart.dialogs = lines(count, 0);
    return data;
}

// Counts bytes handed out by malloc and not yet freed, so unlike the peak it can fall again. Large
// blocks that malloc maps separately are not part of this field.
double heapInUseMiB()
{
    return double(mallinfo2().uordblks) / (1024 * 1024);
}

// The highest resident size of the whole process so far. It never drops, so a benchmark also
// reports peaks reached by those run before it. Linux gives the value in KiB, hence the single
// division.
double peakRssMiB()
{
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return double(usage.ru_maxrss) / 1024;
}

struct Table {
    Table(int rows)
    {
        view.setModel(&model);
        model.load(document(rows));
        // Lets work queued in the global pool finish during setup, so it does not compete with the
        // timed part.
        QThreadPool::globalInstance()->waitForDone();
    }

    // Members are destroyed in reverse order: the stack and its commands go first, while the view
    // and model still exist.
    SubtitleTableModel model;
    QTableView view;
    QUndoStack stack;
};

void BM_InsertLinesCommand(benchmark::State& state)
{
    const QList<SubCtx::SubtitleDialog> inserted = lines(int(state.range(0)), 1000);
    double redoSeconds = 0;
    double undoSeconds = 0;
    for (auto _ : state) {
        state.PauseTiming();
        Table table(1500);
        state.ResumeTiming();
        // Redo and undo get their own timer because the benchmark's iteration time covers both
        // together, plus the destruction of the table.
        QElapsedTimer timer;
        timer.start();
        // Pushing runs the command's redo at once and hands its ownership to the stack.
        table.stack.push(new AddNewLinesCommand(&table.view, 750, inserted, "-1", nullptr, {},
                                                false));
        redoSeconds += timer.nsecsElapsed() / 1e9;
        timer.restart();
        table.stack.undo();
        undoSeconds += timer.nsecsElapsed() / 1e9;
        benchmark::DoNotOptimize(table.model.rowCount());
    }
    state.counters["redo_ms"] = redoSeconds * 1e3 / state.iterations();
    state.counters["undo_ms"] = undoSeconds * 1e3 / state.iterations();
    state.counters["peak_rss_MiB"] = peakRssMiB();
}
BENCHMARK(BM_InsertLinesCommand)->Arg(100000)->Unit(benchmark::kMillisecond)->Iterations(3);

// Yardstick: the same lines put in one at a time, the way a single insertion goes.
void BM_InsertLinesOneByOne(benchmark::State& state)
{
    const QList<SubCtx::SubtitleDialog> inserted = lines(int(state.range(0)), 1000);
    for (auto _ : state) {
        state.PauseTiming();
        Table table(1500);
        state.ResumeTiming();
        // Every insertion names row 750, so going backwards leaves the lines in list order.
        for (int i = inserted.size() - 1; i >= 0; --i)
            table.model.insertDialog(750, inserted.at(i), true, QStringLiteral("-1"));
        benchmark::DoNotOptimize(table.model.rowCount());
    }
}
BENCHMARK(BM_InsertLinesOneByOne)->Arg(5000)->Unit(benchmark::kMillisecond)->Iterations(1);

// Yardstick: a plain item model given as many rows of as many cells, appended.
void BM_PlainItemModelAppend(benchmark::State& state)
{
    const int rows = int(state.range(0));
    for (auto _ : state) {
        QStandardItemModel model(0, SubtitleTableModel::kColumnCount);
        for (int row = 0; row < rows; ++row) {
            QList<QStandardItem*> cells;
            for (int column = 0; column < SubtitleTableModel::kColumnCount; ++column)
                cells << new QStandardItem(QString::number(row));
            model.appendRow(cells);
        }
        benchmark::DoNotOptimize(model.rowCount());
        // Emptying the model is untimed, which leaves its destructor little to do once timing
        // resumes.
        state.PauseTiming();
        model.clear();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_PlainItemModelAppend)->Arg(100000)->Unit(benchmark::kMillisecond)->Iterations(3);

void BM_FrameRateConversions(benchmark::State& state)
{
    const int conversions = 10;
    double heapGrowth = 0;
    for (auto _ : state) {
        state.PauseTiming();
        Table table(int(state.range(0)));
        // Declared after the table, so the editor is destroyed before the view and stack it was
        // given.
        SubtitleTableEditor editor(&table.view, {}, nullptr, {}, {}, {}, {}, {}, &table.stack,
                                   nullptr, nullptr);
        const double before = heapInUseMiB();
        state.ResumeTiming();
        for (int i = 0; i < conversions; ++i)
            editor.onFps23d976To25Action();
        state.PauseTiming();
        // Read while the stack is alive, so whatever the ten conversions left there counts. Each
        // iteration overwrites the value, and the last one is reported.
        heapGrowth = heapInUseMiB() - before;
        state.ResumeTiming();
    }
    state.counters["heap_growth_MiB"] = heapGrowth;
    state.counters["peak_rss_MiB"] = peakRssMiB();
}
BENCHMARK(BM_FrameRateConversions)->Arg(10000)->Unit(benchmark::kMillisecond)->Iterations(3);

} // namespace

ZORVUE_WIDGETS_BENCHMARK_MAIN()
