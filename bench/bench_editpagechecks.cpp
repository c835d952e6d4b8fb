// The edit page's fix of every clearance finding over 50,000 lines: both edges of 5,000 lines
// moved onto shot changes in one undo step, and its undo, beside pushing and undoing the same
// change as one command directly (what any one-step fix must do at least).

#include "bench/benchmain.h"
#include "bench/benchpage.h"
#include "table/modifysubtitlecommand.h"
#include "timeline/axisprocesswidget.h"

#include <QPushButton>

namespace {

constexpr int kLines = 50000;
constexpr int kFixedLines = 5000;

QList<SubCtx::SubtitleDialog> benchLines()
{
    QList<SubCtx::SubtitleDialog> lines;
    lines.reserve(kLines);
    for (int i = 0; i < kLines; ++i)
        lines << testLine(i * 1000 + 40, i * 1000 + 880, QStringLiteral("line %1").arg(i));
    return lines;
}

struct GapsPage : BenchPage {
    GapsPage() : BenchPage(benchLines()) {}
    // Every tenth line, each edge 40 ms from a shot change.
    QList<GapInfo> gaps()
    {
        SubtitleModelBase* model = pageModel(page);
        QList<GapInfo> found;
        for (int row = 0; row < kLines && found.size() < 2 * kFixedLines; row += kLines / kFixedLines) {
            for (int edge = 0; edge < 2; ++edge) {
                GapInfo gap;
                gap.row = row;
                gap.edge = edge;
                gap.shotTime = row + (edge == 0 ? 0.0 : 0.92);
                gap.index = model->index(row, 0);
                gap.item = model->item(row, 0);
                found << gap;
            }
        }
        return found;
    }
};

void BM_EliminateAllGapsAndUndo(benchmark::State& state)
{
    GapsPage bench;
    auto* strip = bench.page.findChild<AxisProcessWidget*>();
    QPushButton* button = bench.page.findChild<QPushButton*>(QStringLiteral("eliminateAllButton"));
    const QList<GapInfo> gaps = bench.gaps();
    for (auto _ : state) {
        state.PauseTiming();
        for (const GapInfo& gap : gaps)
            strip->addGapRow(gap);
        state.ResumeTiming();
        button->click();
        bench.page.undoStack()->undo();
    }
    state.counters["gaps"] = gaps.size();
}
BENCHMARK(BM_EliminateAllGapsAndUndo)->Unit(benchmark::kMillisecond);

void BM_Yardstick_OneCommandAndUndo(benchmark::State& state)
{
    GapsPage bench;
    SubtitleModelBase* model = pageModel(bench.page);
    const QList<GapInfo> gaps = bench.gaps();
    for (auto _ : state) {
        QList<int> rows;
        QList<SubCtx::SubtitleDialog> lines;
        for (int i = 0; i < gaps.size(); i += 2) {
            SubCtx::SubtitleDialog line = model->dialogAt(gaps.at(i).row);
            line.start = int(gaps.at(i).shotTime * 1000);
            line.end = int(gaps.at(i + 1).shotTime * 1000);
            rows << gaps.at(i).row;
            lines << line;
        }
        bench.page.pushModifyCommand(rows, lines);
        bench.page.undoStack()->undo();
    }
}
BENCHMARK(BM_Yardstick_OneCommandAndUndo)->Unit(benchmark::kMillisecond);

} // namespace

ZORVUE_WIDGETS_BENCHMARK_MAIN()
