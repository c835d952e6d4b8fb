// Bulk edits of a subtitle table through its undo commands, at 1,500 and 50,000 lines: removing
// every row, merging every row, cutting a block of 1,000 lines out of the middle, sorting and
// undoing the sort, and moving every line (frame rate, offset, the offset dialog). Each is timed
// beside a plain QStandardItemModel of as many rows and columns making the same change in the
// same iteration; the counter "ratio" is ours over the plain model's. Each step runs from the
// event loop, as a click would, and what it leaves queued runs before the next: "stall_ms" is
// the longest the GUI thread went without coming back to its loop, ours and the plain model's
// ("<step>_stall_ms" for each step of a change in several). "answer_ms" is the time from the
// click until the window takes input again, the work it queued counted: a zero timer posted once
// the step has returned runs after what the step left in the queue. "busy_ms" adds up every
// stretch of 5 ms or more without the loop until the table settled, timer-driven refreshes
// included.
// The edits of the edit page run on a shown page, with every listener of its table.
//
// Closing: the caller's time to free a table after an edit, beside the time to free a plain model
// of as many lines that was never edited ("ratio" again). A plain model that was sorted or had
// rows inserted in the middle takes minutes to free at these sizes, so it is no yardstick there.

#include "Frames/linedialogs/modallineeditdialogs.h"
#include "Frames/linedialogs/offsettimedialog.h"
#include "bench/benchmain.h"
#include "bench/benchpage.h"
#include "bench/benchtiming.h"
#include "bench/processmemory.h"
#include "bench/stallmeter.h"
#include "table/addnewlinescommand.h"
#include "table/lineeditdialogs.h"
#include "table/mergesubtitlecommand.h"
#include "table/removelinescommand.h"
#include "table/sortcommand.h"
#include "table/subtitletableeditor.h"
#include "table/subtitletablemodel.h"
#include "widgets/subtitletimeedit.h"

#include <QApplication>
#include <QEventLoop>
#include <QDir>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QStandardItemModel>
#include <QTableView>
#include <QTemporaryDir>
#include <QThreadPool>
#include <QTimer>
#include <QUndoStack>

#include <algorithm>
#include <chrono>
#include <functional>
#include <memory>
#include <vector>

namespace {

constexpr int kColumns = SubtitleTableModel::kColumnCount;
// Past the table's deferred work: its time index is rebuilt 100 ms after the last change.
constexpr int kSettleMs = 300;
const QSize kWindowSize(1280, 800);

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

QList<int> allRows(const QAbstractItemModel& model)
{
    QList<int> rows;
    rows.reserve(model.rowCount());
    for (int row = 0; row < model.rowCount(); ++row)
        rows << row;
    return rows;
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

    QList<int> allRows() const { return ::allRows(model); }

    SubtitleTableModel model;
    QTableView view;
    QUndoStack stack;
};

// The edit page as the user sees it, with a file open.
struct Page {
    explicit Page(int rows)
        : bench(lines(rows))
    {
        // Removing asks first unless told not to.
        GlobalSettings::instance()->setValue(GlobalSettings::ConfirmWhenRemoveDialogs,
                                             QStringLiteral("0"));
        bench.page.setCurrentFile(QStringLiteral("/nonexistent/bench.zvu"));
        bench.page.resize(kWindowSize);
        bench.page.show();
        QThreadPool::globalInstance()->waitForDone();
        QCoreApplication::processEvents();
    }

    SubtitleModelBase& model() { return *pageModel(bench.page); }
    SubtitleTableEditor& editor() { return *bench.page.tableEditor(); }
    void selectAll() { pageTable(bench.page)->selectAll(); }

    BenchPage bench;
    QUndoStack& stack = *bench.page.undoStack();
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
    explicit PlainTable(int rows, bool shown)
        : model(0, kColumns)
    {
        for (int row = 0; row < rows; ++row)
            model.appendRow(plainRow(row, int((row * 7919LL) % rows) * 2000));
        view.setModel(&model);
        if (shown) {
            view.resize(kWindowSize);
            view.show();
            QCoreApplication::processEvents();
        }
    }

    QStandardItemModel model;
    QTableView view;
};

// What one step cost the GUI thread: the step itself, and the longest stretch without the event
// loop until the table settled.
struct StepCost {
    double seconds = 0;
    double answerSeconds = 0;
    qint64 longestStallMs = 0;
    qint64 busyMs = 0;

    void add(const StepCost& other)
    {
        seconds += other.seconds;
        answerSeconds += other.answerSeconds;
        longestStallMs = std::max(longestStallMs, other.longestStallMs);
        busyMs += other.busyMs;
    }
};

// Runs `work` from the event loop, as a click would, then lets what it queued run.
StepCost runAsAction(const std::function<void()>& work)
{
    QEventLoop loop;
    StepCost cost;
    const StallMeter stalls;
    QTimer::singleShot(0, &loop, [&] {
        const auto begin = std::chrono::steady_clock::now();
        cost.seconds = secondsOfRun(work);
        QTimer::singleShot(0, &loop, [&cost, begin] {
            cost.answerSeconds =
                std::chrono::duration<double>(std::chrono::steady_clock::now() - begin).count();
        });
        QTimer::singleShot(kSettleMs, &loop, &QEventLoop::quit);
    });
    loop.exec();
    cost.longestStallMs = stalls.longestMs();
    cost.busyMs = stalls.busyMs();
    return cost;
}

// One step of a change on our table and on the plain model.
template <typename Ours>
struct Step {
    const char* name;
    std::function<void(Ours&)> ours;
    std::function<void(PlainTable&)> plain;
};

// Freeing the plain model after a sort takes minutes at these sizes, even once sorted back, so
// there it is left unfreed.
enum class Yardstick { Freed, Kept };

// The mean time of each step on both sides per iteration, ours as a multiple of the plain
// model's, and the longest stall of each side.
template <typename Ours>
void compare(benchmark::State& state, const std::vector<Step<Ours>>& steps,
             Yardstick yardstickAfter)
{
    const int rows = int(state.range(0));
    const bool shown = std::is_same<Ours, Page>::value;
    std::vector<StepCost> ours(steps.size());
    std::vector<StepCost> plain(steps.size());
    for (auto _ : state) {
        state.PauseTiming();
        auto table = std::make_unique<Ours>(rows);
        auto yardstick = std::make_unique<PlainTable>(rows, shown);
        state.ResumeTiming();
        for (size_t i = 0; i < steps.size(); ++i)
            ours[i].add(runAsAction([&] { steps[i].ours(*table); }));
        for (size_t i = 0; i < steps.size(); ++i)
            plain[i].add(runAsAction([&] { steps[i].plain(*yardstick); }));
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
    const double iterations = double(state.iterations());
    StepCost oursTotal;
    StepCost plainTotal;
    for (size_t i = 0; i < steps.size(); ++i) {
        oursTotal.add(ours[i]);
        plainTotal.add(plain[i]);
        if (steps.size() == 1)
            continue;
        const std::string name = steps[i].name;
        state.counters[name + "_ms"] = ours[i].seconds * 1e3 / iterations;
        state.counters[name + "_ratio"] = ours[i].seconds / plain[i].seconds;
        state.counters[name + "_stall_ms"] = double(ours[i].longestStallMs);
        state.counters[name + "_plain_stall_ms"] = double(plain[i].longestStallMs);
        state.counters[name + "_answer_ms"] = ours[i].answerSeconds * 1e3 / iterations;
        state.counters[name + "_plain_answer_ms"] = plain[i].answerSeconds * 1e3 / iterations;
        state.counters[name + "_busy_ms"] = double(ours[i].busyMs) / iterations;
    }
    state.counters["ours_ms"] = oursTotal.seconds * 1e3 / iterations;
    state.counters["plain_ms"] = plainTotal.seconds * 1e3 / iterations;
    state.counters["ratio"] = oursTotal.seconds / plainTotal.seconds;
    state.counters["stall_ms"] = double(oursTotal.longestStallMs);
    state.counters["plain_stall_ms"] = double(plainTotal.longestStallMs);
    state.counters["answer_ms"] = oursTotal.answerSeconds * 1e3 / iterations;
    state.counters["plain_answer_ms"] = plainTotal.answerSeconds * 1e3 / iterations;
    state.counters["busy_ms"] = double(oursTotal.busyMs) / iterations;
    state.counters["plain_busy_ms"] = double(plainTotal.busyMs) / iterations;
}

// The plain model's side of removing every row and putting them back.
void plainRemoveAll(PlainTable& p)
{
    p.model.removeRows(0, p.model.rowCount());
}

void plainAppend(PlainTable& p, int rows)
{
    for (int row = 0; row < rows; ++row)
        p.model.appendRow(plainRow(row, row));
}

// The plain model writes the five cells of each row that show a time.
void writeTimesAt(PlainTable& p, int second)
{
    for (int row = 0; row < p.model.rowCount(); ++row)
        for (int column : {1, 2, 7, 16, 17})
            p.model.item(row, column)
                ->setText(QStringLiteral("00:00:0%1,%2").arg(second).arg(row % 1000));
}

void writeTimes(PlainTable& p)
{
    writeTimesAt(p, 1);
}

// Its undo writes the earlier times back: a cell given the text it holds changes nothing.
void writeTimesBack(PlainTable& p)
{
    writeTimesAt(p, 0);
}

void plainSortBack(PlainTable& p)
{
    p.model.sort(SubtitleTableModel::FromColumn, Qt::AscendingOrder);
}

void plainSort(PlainTable& p)
{
    p.model.setSortRole(SubtitleModelBase::kRawValueRole);
    p.model.sort(SubtitleTableModel::FromColumn, Qt::DescendingOrder);
}

template <typename Ours>
void undo(Ours& t)
{
    t.stack.undo();
}

void BM_RemoveEveryRow(benchmark::State& state)
{
    const int rows = int(state.range(0));
    compare<Table>(state,
                   {{"redo",
                     [](Table& t) {
                         t.stack.push(new RemoveLinesCommand(&t.view, t.allRows(), nullptr));
                     },
                     plainRemoveAll},
                    {"undo", undo<Table>, [rows](PlainTable& p) { plainAppend(p, rows); }}},
                   Yardstick::Freed);
}

void BM_MergeEveryRow(benchmark::State& state)
{
    const int rows = int(state.range(0));
    compare<Table>(state,
                   {{"redo",
                     [](Table& t) {
                         t.stack.push(new MergeSubtitleCommand(
                             &t.view, t.allRows(), MergeSubtitleCommand::OneTextLine, nullptr));
                     },
                     [](PlainTable& p) {
                         plainRemoveAll(p);
                         plainAppend(p, 1);
                     }},
                    {"undo", undo<Table>,
                     [rows](PlainTable& p) {
                         p.model.removeRows(0, 1);
                         plainAppend(p, rows);
                     }}},
                   Yardstick::Freed);
}

QList<int> middleThousand(int rows)
{
    QList<int> cut;
    for (int row = rows / 2 - 500; row < rows / 2 + 500; ++row)
        cut << row;
    return cut;
}

void BM_CutBlockOfThousand(benchmark::State& state)
{
    compare<Table>(state,
                   {{"redo",
                     [](Table& t) {
                         t.stack.push(new RemoveLinesCommand(
                             &t.view, middleThousand(t.model.rowCount()), nullptr));
                     },
                     [](PlainTable& p) { p.model.removeRows(p.model.rowCount() / 2 - 500, 1000); }},
                    {"undo", undo<Table>,
                     [](PlainTable& p) {
                         const int first = (p.model.rowCount() + 1000) / 2 - 500;
                         for (int row = first; row < first + 1000; ++row)
                             p.model.insertRow(row, plainRow(row, row));
                     }}},
                   Yardstick::Freed);
}

void BM_SortAndUndo(benchmark::State& state)
{
    compare<Table>(state,
                   {{"redo",
                     [](Table& t) {
                         t.stack.push(new SortCommand(&t.view, SubtitleTableModel::FromColumn,
                                                      Qt::DescendingOrder, nullptr));
                     },
                     plainSort},
                    {"undo", undo<Table>, plainSortBack}},
                   Yardstick::Kept);
}

SubtitleTableEditor bareEditor(Table& t)
{
    return {&t.view, {}, nullptr, {}, {}, {}, {}, {}, &t.stack, nullptr, nullptr};
}

void BM_FrameRateConversion(benchmark::State& state)
{
    compare<Table>(state,
                   {{"change", [](Table& t) { bareEditor(t).onFps23d976To25Action(); },
                     writeTimes}},
                   Yardstick::Freed);
}

// Every line one second later, as the offset action hands them over.
QList<SubCtx::SubtitleDialog> movedLines(const SubtitleModelBase& model, const QList<int>& rows)
{
    QList<SubCtx::SubtitleDialog> moved = model.linesOfRows(rows);
    for (SubCtx::SubtitleDialog& line : moved) {
        line.start += 1000;
        line.end += 1000;
    }
    return moved;
}

void BM_OffsetAllLines(benchmark::State& state)
{
    compare<Table>(state,
                   {{"change",
                     [](Table& t) {
                         const QList<int> rows = t.allRows();
                         bareEditor(t).modifyDialogs(rows, movedLines(t.model, rows));
                     },
                     writeTimes}},
                   Yardstick::Freed);
}

// The edit page's own edits, each as its button runs it.

void BM_PageRemoveEveryRow(benchmark::State& state)
{
    const int rows = int(state.range(0));
    compare<Page>(state,
                  {{"redo",
                    [](Page& p) {
                        p.selectAll();
                        p.editor().removeSelectedDialogs();
                    },
                    plainRemoveAll},
                   {"undo", undo<Page>, [rows](PlainTable& p) { plainAppend(p, rows); }}},
                  Yardstick::Freed);
}

void BM_PageMergeEveryRow(benchmark::State& state)
{
    const int rows = int(state.range(0));
    compare<Page>(state,
                  {{"redo",
                    [](Page& p) {
                        p.selectAll();
                        p.editor().mergeSelectedDialogs();
                    },
                    [](PlainTable& p) {
                        plainRemoveAll(p);
                        plainAppend(p, 1);
                    }},
                   {"undo", undo<Page>,
                    [rows](PlainTable& p) {
                        p.model.removeRows(0, 1);
                        plainAppend(p, rows);
                    }}},
                  Yardstick::Freed);
}

void BM_PageFrameRateConversion(benchmark::State& state)
{
    compare<Page>(state,
                  {{"redo", [](Page& p) { p.editor().onFps23d976To25Action(); }, writeTimes},
                   {"undo", undo<Page>, writeTimesBack}},
                  Yardstick::Freed);
}

// The floor under showing a merge of every line: the page's two current-line boxes, bare, each
// taking its merged text in a turn of its own, as the page fills them after the merge. Counters:
// the longer box's time, and its stall.
void BM_BareBoxesTakeMergedLine(benchmark::State& state)
{
    const int rows = int(state.range(0));
    const QList<SubCtx::SubtitleDialog> merged = lines(rows);
    QStringList originals;
    QStringList translations;
    for (const SubCtx::SubtitleDialog& line : merged) {
        originals << line.ext.original;
        translations << line.ext.translation;
    }
    const QStringList texts{translations.join(QLatin1Char(' ')), originals.join(QLatin1Char(' '))};
    QList<QSize> sizes;
    QList<QFont> fonts;
    {
        const Page page(1);
        for (const QPlainTextEdit* box : {page.bench.page.translationEdit(),
                                          page.bench.page.originalEdit()}) {
            sizes << box->size();
            fonts << box->font();
        }
    }
    StepCost longest;
    for (auto _ : state) {
        state.PauseTiming();
        std::vector<std::unique_ptr<QPlainTextEdit>> boxes;
        for (int i = 0; i < 2; ++i) {
            boxes.push_back(std::make_unique<QPlainTextEdit>());
            boxes.back()->setFont(fonts.at(i));
            boxes.back()->resize(sizes.at(i));
            boxes.back()->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
            boxes.back()->show();
        }
        QCoreApplication::processEvents();
        state.ResumeTiming();
        for (int i = 0; i < 2; ++i) {
            const StepCost cost = runAsAction([&] { boxes.at(i)->setPlainText(texts.at(i)); });
            longest.seconds = std::max(longest.seconds, cost.seconds);
            longest.longestStallMs = std::max(longest.longestStallMs, cost.longestStallMs);
        }
    }
    state.counters["box_ms"] = longest.seconds * 1e3;
    state.counters["stall_ms"] = double(longest.longestStallMs);
}

// The offset dialog answered as soon as it shows: one second later, every line.
void answerOffsetDialog()
{
    QTimer::singleShot(0, [] {
        auto* dialog = qobject_cast<OffsetTimeDialog*>(QApplication::activeModalWidget());
        if (!dialog)
            return;
        dialog->findChild<QRadioButton*>(QStringLiteral("offsetStartRadio"))->setChecked(true);
        dialog->findChild<SubtitleTimeEdit*>(QStringLiteral("offsetTimeEdit"))->setValue(1000);
        dialog->findChild<QRadioButton*>(QStringLiteral("offsetAllRadio"))->setChecked(true);
        dialog->findChild<QPushButton*>(QStringLiteral("OkButton"))->click();
    });
}

void BM_PageOffsetDialogAllLines(benchmark::State& state)
{
    ModalLineEditDialogs dialogs;
    LineEditDialogs::install(&dialogs);
    compare<Page>(state,
                  {{"redo",
                    [](Page& p) {
                        pageTable(p.bench.page)->setCurrentIndex(p.model().index(0, 0));
                        answerOffsetDialog();
                        p.editor().offsetTimes();
                    },
                    writeTimes},
                   {"undo", undo<Page>, writeTimesBack}},
                  Yardstick::Freed);
    LineEditDialogs::install(nullptr);
}

// Three rounds of the offset dialog moving every line and the undo of it, on the page and, as
// the yardstick, on the plain model writing the times and writing them back: how far each raised
// the process's peak above its size before the rounds ("rounds_MiB", "plain_rounds_MiB"), and
// the longest time until the window answered after a move and after an undo.
void BM_PageOffsetRoundsMemory(benchmark::State& state)
{
    ModalLineEditDialogs dialogs;
    LineEditDialogs::install(&dialogs);
    constexpr int kRounds = 3;
    const int rows = int(state.range(0));
    Growth ours;
    Growth plain;
    StepCost move;
    StepCost back;
    int autoSaves = 0;
    for (auto _ : state) {
        {
            Page page(rows);
            // The autosave copy is written, as beside a user's file, when a tick falls inside.
            const QTemporaryDir folder;
            page.bench.page.setCurrentFile(folder.filePath(QStringLiteral("bench.srt")));
            ours = growthOf([&] {
                for (int round = 0; round < kRounds; ++round) {
                    move.add(runAsAction([&] {
                        pageTable(page.bench.page)->setCurrentIndex(page.model().index(0, 0));
                        answerOffsetDialog();
                        page.editor().offsetTimes();
                    }));
                    // A copy written or being written since the shift; its undo discards it.
                    autoSaves += QDir(folder.path()).isEmpty() ? 0 : 1;
                    back.add(runAsAction([&] { page.stack.undo(); }));
                }
            });
        }
        settleMemory();
        PlainTable table(rows, true);
        plain = growthOf([&] {
            for (int round = 0; round < kRounds; ++round) {
                runAsAction([&] { writeTimes(table); });
                runAsAction([&] { writeTimesBack(table); });
            }
        });
    }
    LineEditDialogs::install(nullptr);
    const double steps = double(state.iterations()) * kRounds;
    state.counters["rounds_MiB"] = ours.peakMiB;
    state.counters["plain_rounds_MiB"] = plain.peakMiB;
    state.counters["autosaves_in_rounds"] = double(autoSaves) / state.iterations();
    state.counters["redo_answer_ms"] = move.answerSeconds * 1e3 / steps;
    state.counters["undo_answer_ms"] = back.answerSeconds * 1e3 / steps;
    state.counters["redo_busy_ms"] = double(move.busyMs) / steps;
    state.counters["undo_busy_ms"] = double(back.busyMs) / steps;
}

void BM_PageSortAndUndo(benchmark::State& state)
{
    compare<Page>(state,
                  {{"redo",
                    [](Page& p) {
                        p.bench.page.onSubtitleSortRequested(SubtitleTableModel::FromColumn,
                                                             Qt::DescendingOrder);
                    },
                    plainSort},
                   {"undo", undo<Page>, plainSortBack}},
                  Yardstick::Kept);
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
        auto yardstick = std::make_unique<PlainTable>(table->model.rowCount(), false);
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
    state.counters["ours_ms"] = oursSeconds * 1e3 / state.iterations();
    state.counters["plain_ms"] = plainSeconds * 1e3 / state.iterations();
    state.counters["ratio"] = oursSeconds / plainSeconds;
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
        t.stack.push(new RemoveLinesCommand(&t.view, middleThousand(t.model.rowCount()), nullptr));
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
        bareEditor(t).onFps23d976To25Action();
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
TABLE_SIZES(BM_PageRemoveEveryRow);
TABLE_SIZES(BM_PageMergeEveryRow);
BENCHMARK(BM_BareBoxesTakeMergedLine)->Arg(50000)->Unit(benchmark::kMillisecond)->Iterations(2);
TABLE_SIZES(BM_PageFrameRateConversion);
TABLE_SIZES(BM_PageOffsetDialogAllLines);
BENCHMARK(BM_PageOffsetRoundsMemory)->Arg(50000)->Unit(benchmark::kMillisecond)->Iterations(1);
// Last of the changes: its yardsticks stay unfreed.
TABLE_SIZES(BM_SortAndUndo);
BENCHMARK(BM_SortAndUndo)->Arg(10000)->Unit(benchmark::kMillisecond)->Iterations(3);
TABLE_SIZES(BM_PageSortAndUndo);
BENCHMARK(BM_PageSortAndUndo)->Arg(10000)->Unit(benchmark::kMillisecond)->Iterations(3);
TABLE_SIZES(BM_CloseUnedited);
TABLE_SIZES(BM_CloseAfterSort);
TABLE_SIZES(BM_CloseAfterSortUndone);
TABLE_SIZES(BM_CloseAfterCutBlock);
TABLE_SIZES(BM_CloseAfterInsert);
TABLE_SIZES(BM_CloseAfterFrameRateConversion);

} // namespace

// The page holds a web view.
ZORVUE_BENCHMARK_MAIN_OF(QApplication, {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    qputenv("QTWEBENGINE_DISABLE_SANDBOX", "1");
    QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts);
})
