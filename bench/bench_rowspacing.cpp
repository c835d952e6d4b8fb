// The row-spacing preview over 50,000 lines: one spin step recomputes every pair, and the dialog
// opens (preview filled, first recomputation, shown), each against filling the same preview
// model once as the yardstick in the same run.
#include "Frames/checker/rowspacingadjustdialog.h"
#include "bench/benchmain.h"
#include "bench/benchtiming.h"
#include "table/subtitletablemodel.h"

#include <QApplication>
#include <QCheckBox>
#include <QSpinBox>
#include <QStandardItemModel>

#include <memory>

namespace {

// Every third gap is short, every fifth an overlap, so each step changes many rows.
SubCtx::SubtitleData spacedLines(int count)
{
    SubCtx::SubtitleData document;
    int start = 0;
    for (int i = 0; i < count; ++i) {
        SubCtx::SubtitleDialog line;
        line.start = start;
        line.end = start + 1800;
        line.ext.original = QString("line %1 with some words").arg(i);
        document.primaryPart.dialogs << line;
        start += i % 5 == 0 ? 1700 : i % 3 == 0 ? 1850 : 2300;
    }
    return document;
}

void fillPreviewOnce(const SubtitleModelBase& model)
{
    using Column = SubtitleTableModel::SubtitleTableColumn;
    const int columns[] = {Column::IndexColumn, Column::FromColumn, Column::ToColumn,
                           Column::NextSpacingColumn, Column::DialogColumn};
    QStandardItemModel preview(model.rowCount(), 5);
    for (int row = 0; row < model.rowCount(); ++row)
        for (int column = 0; column < 5; ++column)
            preview.setItem(row, column,
                            new QStandardItem(model.index(row, columns[column]).data().toString()));
    benchmark::DoNotOptimize(preview.rowCount());
}

void spinStep(benchmark::State& state)
{
    SubtitleTableModel model;
    model.load(spacedLines(int(state.range(0))));
    RowSpacingAdjustDialog dialog(&model);
    dialog.findChild<QCheckBox*>("onlyModifiedCheck")->setChecked(state.range(1) != 0);
    auto* spin = dialog.findChild<QSpinBox*>("spacingSpin");
    double yardstick = 0;
    double ours = 0;
    int value = 100;
    for (auto _ : state) {
        yardstick += secondsOfRun([&] { fillPreviewOnce(model); });
        value = value == 100 ? 300 : 100;
        ours += secondsOfRun([&] { spin->setValue(value); });
    }
    state.counters["modified"] = dialog.modifiedDialogs().size();
    state.counters["yardstick_ms"] = yardstick * 1000 / double(state.iterations());
    state.counters["step_ms"] = ours * 1000 / double(state.iterations());
    state.counters["ratio"] = yardstick > 0 ? ours / yardstick : 0;
}

// From the constructor until the shown dialog has painted its table.
void dialogOpens(benchmark::State& state)
{
    SubtitleTableModel model;
    model.load(spacedLines(int(state.range(0))));
    double yardstick = 0;
    double ours = 0;
    for (auto _ : state) {
        yardstick += secondsOfRun([&] { fillPreviewOnce(model); });
        std::unique_ptr<RowSpacingAdjustDialog> dialog;
        ours += secondsOfRun([&] {
            dialog = std::make_unique<RowSpacingAdjustDialog>(&model);
            dialog->show();
            QApplication::processEvents();
        });
        benchmark::DoNotOptimize(dialog->modifiedDialogs().size());
    }
    state.counters["yardstick_ms"] = yardstick * 1000 / double(state.iterations());
    state.counters["open_ms"] = ours * 1000 / double(state.iterations());
    state.counters["ratio"] = yardstick > 0 ? ours / yardstick : 0;
}

} // namespace

// Argument: lines; 1,500 and 20,000 show how the open grows with them.
BENCHMARK(dialogOpens)->Arg(1500)->Arg(20000)->Arg(50000)->Unit(benchmark::kMillisecond);

// Second argument: "Display modified rows" checked.
BENCHMARK(spinStep)->Args({50000, 0})->Args({50000, 1})->Unit(benchmark::kMillisecond);

ZORVUE_WIDGETS_BENCHMARK_MAIN()
