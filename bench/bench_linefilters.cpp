#include "table/hastagdialogfilter.h"
#include "table/multitagsdialogfilter.h"
#include "tests/support/memorysubtitlemodel.h"

#include <benchmark/benchmark.h>

namespace {

constexpr int kLines = 3000;

// A film's worth of lines, every third one tagged under a group and every fifth one top-level.
SubCtx::SubtitleData filmDocument()
{
    SubCtx::SubtitleData document;
    for (int i = 0; i < kLines; ++i) {
        SubCtx::SubtitleDialog dialog;
        dialog.start = i * 2000;
        dialog.end = dialog.start + 1800;
        dialog.ext.original = QStringLiteral("Line number %1 of the film").arg(i);
        dialog.ext.translation = QStringLiteral("Zeile %1 des Films").arg(i);
        if (i % 3 == 0)
            dialog.tags.append({QStringLiteral("timeline error"), QStringLiteral("overlap")});
        if (i % 5 == 0)
            dialog.tags.append({QString(), QStringLiteral("lyrics")});
        document.primaryPart.dialogs.append(dialog);
    }
    return document;
}

void runFilterRows(benchmark::State& state, const SubtitleDialogFilterBase& filter)
{
    for (auto _ : state)
        benchmark::DoNotOptimize(filter.filterRows());
    state.SetItemsProcessed(state.iterations() * kLines);
}

// The yardstick: the same walk over the model with the cheapest test of a line.
void BM_HasTagFilterRows(benchmark::State& state)
{
    MemoryModel model;
    model.load(filmDocument());
    runFilterRows(state, HasTagDialogFilter(&model));
}
BENCHMARK(BM_HasTagFilterRows)->Unit(benchmark::kMicrosecond);

void BM_MultiTagsFilterRows(benchmark::State& state)
{
    MemoryModel model;
    model.load(filmDocument());
    MultiTagsDialogFilter filter(&model);
    filter.setTags({{QString(), QStringLiteral("lyrics")},
                    {QStringLiteral("other"), QStringLiteral("overlap")}});
    runFilterRows(state, filter);
}
BENCHMARK(BM_MultiTagsFilterRows)->Unit(benchmark::kMicrosecond);

} // namespace

BENCHMARK_MAIN();
