// Bulk edits of a subtitle table through its undo commands, at 1,500 and 50,000 lines: removing
// every row, merging every row, cutting a block of 1,000 lines out of the middle, sorting and
// undoing the sort, and moving every line (frame rate, offset). Each is timed beside a plain
// QStandardItemModel of as many rows and columns making the same change in the same iteration;
// the counter "ratio" is ours over the plain model's.
//
// Closing: the caller's time to free a table after an edit, beside the time to free a plain model
// of as many lines that was never edited ("ratio" again). A plain model that was sorted or had
// rows inserted in the middle takes minutes to free at these sizes, so it is no yardstick there.

#include "bench/benchmain.h"
#include "bench/benchtiming.h"
#include "table/addnewlinescommand.h"
#include "table/mergesubtitlecommand.h"
#include "table/removelinescommand.h"
#include "table/sortcommand.h"
#include "table/subtitletableeditor.h"
#include "table/subtitletablemodel.h"

#include <QStandardItemModel>
#include <QTableView>
#include <QThreadPool>
#include <QUndoStack>

#include <functional>
#include <memory>

namespace {

constexpr int kColumns = SubtitleTableModel::kColumnCount;

// Lines out of time order, so that a sort moves nearly every row.
QList<SubCtx::SubtitleDialog> lines(int count, int firstStart = 0)
{
    QList<SubCtx::SubtitleDialog> result;
    result.reserve(count);
    for (int i = 0; i < count; ++i) {
        SubCtx::SubtitleDialog line;
        line.start = firstStart + int((i * 7919LL) % count) * 2000;
        line.end = line.start + 1500;
        line.ext.original = QStringLiteral("Where are you going tonight? %1").arg(i);
        line.ext.translation = QStringLiteral("今晚你去哪里 %1").arg(i);
        result << line;
    }
    return result;
}

struct Table {
    explicit Table(int rows)
    {
        view.setModel(&model);
        SubCtx::SubtitleData document;
        document.primaryPart.dialogs = lines(rows);
        model.load(document);
        QThreadPool::globalInstance()->waitForDone();
    }

    QList<int> allRows() const
    {
        QList<int> rows;
        for (int row = 0; row < model.rowCount(); ++row)
            rows << row;
        return rows;
    }

    SubtitleTableModel model;
    QTableView view;
    QUndoStack stack;
};

QList<QStandardItem*> plainRow(int row, int start)
{
    QList<QStandardItem*> cells;
    cells.reserve(kColumns);
    for (int column = 0; column < kColumns; ++column) {
        auto* cell = new QStandardItem(QString::number(row));
        cell->setData(start, SubtitleModelBase::kRawValueRole);
        cells << cell;
    }
    return cells;
}

// The yardstick: a plain item model of as many rows of as many cells, under a view too.
struct PlainTable {
    explicit PlainTable(int rows)
        : model(0, kColumns)
    {
        for (int row = 0; row < rows; ++row)
            model.appendRow(plainRow(row, int((row * 7919LL) % rows) * 2000));
        view.setModel(&model);
    }

    QStandardItemModel model;
    QTableView view;
};

// The mean times of both sides per iteration, and ours as a multiple of the plain model's.
void reportTimes(benchmark::State& state, double oursSeconds, double plainSeconds)
{
    state.counters["ours_ms"] = oursSeconds * 1e3 / state.iterations();
    state.counters["plain_ms"] = plainSeconds * 1e3 / state.iterations();
    state.counters["ratio"] = oursSeconds / plainSeconds;
}

// Times our change and the plain model's in each iteration. Freeing the plain model after a
// sort takes minutes at these sizes, even once sorted back, so there it is left unfreed.
enum class Yardstick { Freed, Kept };

void compare(benchmark::State& state, const std::function<void(Table&)>& ours,
             const std::function<void(PlainTable&)>& plain, Yardstick yardstickAfter)
{
    const int rows = int(state.range(0));
    double oursSeconds = 0;
    double plainSeconds = 0;
    for (auto _ : state) {
        state.PauseTiming();
        auto table = std::make_unique<Table>(rows);
        auto yardstick = std::make_unique<PlainTable>(rows);
        state.ResumeTiming();
        oursSeconds += secondsOfRun([&] { ours(*table); });
        plainSeconds += secondsOfRun([&] { plain(*yardstick); });
        state.PauseTiming();
        // Freeing is measured by the closing rows below.
        if (yardstickAfter == Yardstick::Kept) {
            yardstick->view.setModel(nullptr);
            (void)yardstick.release();
        }
        yardstick.reset();
        table.reset();
        QThreadPool::globalInstance()->waitForDone();
        state.ResumeTiming();
    }
    reportTimes(state, oursSeconds, plainSeconds);
}

void BM_RemoveEveryRow(benchmark::State& state)
{
    compare(
        state,
        [](Table& t) {
            t.stack.push(new RemoveLinesCommand(&t.view, t.allRows(), nullptr));
            t.stack.undo();
        },
        [](PlainTable& p) {
            const int rows = p.model.rowCount();
            p.model.removeRows(0, rows);
            for (int row = 0; row < rows; ++row)
                p.model.appendRow(plainRow(row, row));
        },
        Yardstick::Freed);
}

void BM_MergeEveryRow(benchmark::State& state)
{
    compare(
        state,
        [](Table& t) {
            t.stack.push(new MergeSubtitleCommand(&t.view, t.allRows(),
                                                  MergeSubtitleCommand::OneTextLine, nullptr));
            t.stack.undo();
        },
        [](PlainTable& p) {
            const int rows = p.model.rowCount();
            p.model.removeRows(0, rows);
            p.model.appendRow(plainRow(0, 0));
            p.model.removeRows(0, 1);
            for (int row = 0; row < rows; ++row)
                p.model.appendRow(plainRow(row, row));
        },
        Yardstick::Freed);
}

void BM_CutBlockOfThousand(benchmark::State& state)
{
    const auto block = [](int rows) {
        QList<int> cut;
        for (int row = rows / 2 - 500; row < rows / 2 + 500; ++row)
            cut << row;
        return cut;
    };
    compare(
        state,
        [block](Table& t) {
            t.stack.push(new RemoveLinesCommand(&t.view, block(t.model.rowCount()), nullptr));
            t.stack.undo();
        },
        [](PlainTable& p) {
            const int first = p.model.rowCount() / 2 - 500;
            p.model.removeRows(first, 1000);
            for (int row = first; row < first + 1000; ++row)
                p.model.insertRow(row, plainRow(row, row));
        },
        Yardstick::Freed);
}

void BM_SortAndUndo(benchmark::State& state)
{
    compare(
        state,
        [](Table& t) {
            t.stack.push(new SortCommand(&t.view, SubtitleTableModel::FromColumn,
                                         Qt::DescendingOrder, nullptr));
            t.stack.undo();
        },
        [](PlainTable& p) {
            p.model.setSortRole(SubtitleModelBase::kRawValueRole);
            p.model.sort(SubtitleTableModel::FromColumn, Qt::DescendingOrder);
            p.model.sort(SubtitleTableModel::FromColumn, Qt::AscendingOrder);
        },
        Yardstick::Kept);
}

// The plain model writes the five cells of each row that show a time.
void writeTimes(PlainTable& p)
{
    for (int row = 0; row < p.model.rowCount(); ++row)
        for (int column : {1, 2, 7, 16, 17})
            p.model.item(row, column)->setText(QStringLiteral("00:00:01,%1").arg(row % 1000));
}

void BM_FrameRateConversion(benchmark::State& state)
{
    compare(
        state,
        [](Table& t) {
            SubtitleTableEditor editor(&t.view, {}, nullptr, {}, {}, {}, {}, {}, &t.stack,
                                       nullptr, nullptr);
            editor.onFps23d976To25Action();
        },
        writeTimes, Yardstick::Freed);
}

void BM_OffsetAllLines(benchmark::State& state)
{
    compare(
        state,
        [](Table& t) {
            SubtitleTableEditor editor(&t.view, {}, nullptr, {}, {}, {}, {}, {}, &t.stack,
                                       nullptr, nullptr);
            const QList<int> rows = t.allRows();
            // As the offset action reads them.
            QList<SubCtx::SubtitleDialog> moved = t.model.linesOfRows(rows);
            for (SubCtx::SubtitleDialog& line : moved) {
                line.start += 1000;
                line.end += 1000;
            }
            editor.modifyDialogs(rows, moved);
        },
        writeTimes, Yardstick::Freed);
}

// The caller's time to free a table after `edit`, beside freeing an unedited plain model.
void closeAfter(benchmark::State& state, const std::function<void(Table&)>& edit)
{
    const int rows = int(state.range(0));
    double oursSeconds = 0;
    double plainSeconds = 0;
    for (auto _ : state) {
        state.PauseTiming();
        auto table = std::make_unique<Table>(rows);
        if (edit)
            edit(*table);
        QThreadPool::globalInstance()->waitForDone();
        auto yardstick = std::make_unique<PlainTable>(table->model.rowCount());
        state.ResumeTiming();
        oursSeconds += secondsOfRun([&] { table.reset(); });
        // Our cells are freed on a pool thread meanwhile; the yardstick is not to share the heap.
        state.PauseTiming();
        QThreadPool::globalInstance()->waitForDone();
        state.ResumeTiming();
        plainSeconds += secondsOfRun([&] { yardstick.reset(); });
        state.PauseTiming();
        QThreadPool::globalInstance()->waitForDone();
        state.ResumeTiming();
    }
    reportTimes(state, oursSeconds, plainSeconds);
}

void BM_CloseUnedited(benchmark::State& state)
{
    closeAfter(state, {});
}

void BM_CloseAfterSort(benchmark::State& state)
{
    closeAfter(state, [](Table& t) {
        t.stack.push(new SortCommand(&t.view, SubtitleTableModel::FromColumn,
                                     Qt::DescendingOrder, nullptr));
    });
}

void BM_CloseAfterSortUndone(benchmark::State& state)
{
    closeAfter(state, [](Table& t) {
        t.stack.push(new SortCommand(&t.view, SubtitleTableModel::FromColumn,
                                     Qt::DescendingOrder, nullptr));
        t.stack.undo();
    });
}

void BM_CloseAfterCutBlock(benchmark::State& state)
{
    closeAfter(state, [](Table& t) {
        QList<int> cut;
        for (int row = t.model.rowCount() / 2 - 500; row < t.model.rowCount() / 2 + 500; ++row)
            cut << row;
        t.stack.push(new RemoveLinesCommand(&t.view, cut, nullptr));
    });
}

// 2,500 lines inserted in the middle through the insert command.
void BM_CloseAfterInsert(benchmark::State& state)
{
    closeAfter(state, [](Table& t) {
        t.stack.push(new AddNewLinesCommand(&t.view, t.model.rowCount() / 2, lines(2500, 1000),
                                            QStringLiteral("-1"), nullptr, {}, false));
    });
}

// 100,000 lines inserted in the middle of a 1,500-line table.
void BM_CloseAfterLargeInsert(benchmark::State& state)
{
    closeAfter(state, [](Table& t) {
        t.stack.push(new AddNewLinesCommand(&t.view, t.model.rowCount() / 2,
                                            lines(100000, 1000), QStringLiteral("-1"), nullptr,
                                            {}, false));
    });
}
BENCHMARK(BM_CloseAfterLargeInsert)->Arg(1500)->Unit(benchmark::kMillisecond)->Iterations(2);

void BM_CloseAfterFrameRateConversion(benchmark::State& state)
{
    closeAfter(state, [](Table& t) {
        SubtitleTableEditor editor(&t.view, {}, nullptr, {}, {}, {}, {}, {}, &t.stack, nullptr,
                                   nullptr);
        editor.onFps23d976To25Action();
    });
}

// The small table runs more often: one of its runs is short enough for a busy machine to skew.
#define TABLE_SIZES(name)                                                                          \
    BENCHMARK(name)->Arg(1500)->Unit(benchmark::kMillisecond)->Iterations(10);                    \
    BENCHMARK(name)->Arg(50000)->Unit(benchmark::kMillisecond)->Iterations(2)

TABLE_SIZES(BM_RemoveEveryRow);
TABLE_SIZES(BM_MergeEveryRow);
TABLE_SIZES(BM_CutBlockOfThousand);
TABLE_SIZES(BM_FrameRateConversion);
TABLE_SIZES(BM_OffsetAllLines);
// Last of the changes: its yardsticks stay unfreed.
TABLE_SIZES(BM_SortAndUndo);
BENCHMARK(BM_SortAndUndo)->Arg(10000)->Unit(benchmark::kMillisecond)->Iterations(3);
TABLE_SIZES(BM_CloseUnedited);
TABLE_SIZES(BM_CloseAfterSort);
TABLE_SIZES(BM_CloseAfterSortUndone);
TABLE_SIZES(BM_CloseAfterCutBlock);
TABLE_SIZES(BM_CloseAfterInsert);
TABLE_SIZES(BM_CloseAfterFrameRateConversion);

} // namespace

ZORVUE_WIDGETS_BENCHMARK_MAIN()
