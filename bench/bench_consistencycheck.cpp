// The consistency check over 50,000 lines in 10,000 groups, against the yardstick of one
// dialogAt pass over the same model; and the whole "Check" with its result table.
#include "benchmain.h"

#include "Frames/checker/consistencycheckdialog.h"
#include "table/subtitletablemodel.h"

#include <QPushButton>

namespace {

constexpr int kLines = 50000;
constexpr int kGroups = 10000;

SubCtx::SubtitleData film()
{
    SubCtx::SubtitleData document;
    for (int i = 0; i < kLines; ++i) {
        SubCtx::SubtitleDialog d;
        d.start = i * 2000;
        d.end = d.start + 1800;
        d.ext.original = (i % 3 == 0 ? QStringLiteral("{\\i1}") : QString())
                         + QStringLiteral("Original line %1 of the film").arg(i % kGroups);
        d.ext.translation = QString::fromUtf8("译文 %1 第%2种").arg(i % kGroups).arg((i / kGroups) % 2);
        document.primaryPart.dialogs.append(d);
    }
    return document;
}

void BM_DialogAtPass(benchmark::State& state)
{
    SubtitleTableModel model;
    model.load(film());
    for (auto _ : state) {
        for (int row = 0; row < model.rowCount(); ++row)
            benchmark::DoNotOptimize(model.dialogAt(row));
    }
    state.SetItemsProcessed(state.iterations() * kLines);
}
BENCHMARK(BM_DialogAtPass)->Unit(benchmark::kMillisecond);

void BM_InconsistentRows(benchmark::State& state)
{
    SubtitleTableModel model;
    model.load(film());
    int errors = 0;
    for (auto _ : state)
        benchmark::DoNotOptimize(ConsistencyCheckDialog::inconsistentRows(model, errors));
    state.counters["errors"] = errors;
    state.SetItemsProcessed(state.iterations() * kLines);
}
BENCHMARK(BM_InconsistentRows)->Unit(benchmark::kMillisecond);

void BM_CheckButton(benchmark::State& state)
{
    SubtitleTableModel model;
    model.load(film());
    ConsistencyCheckDialog dialog;
    dialog.setModel(&model);
    auto* check = dialog.findChild<QPushButton*>(QStringLiteral("checkButton"));
    for (auto _ : state)
        check->click();
    state.SetItemsProcessed(state.iterations() * kLines);
}
BENCHMARK(BM_CheckButton)->Unit(benchmark::kMillisecond);

} // namespace

ZORVUE_WIDGETS_BENCHMARK_MAIN()
