// Cutting a long document into translation batches and counting its characters, beside the
// yardstick of one copy of all its lines out of the same model.

#include "Frames/cloud/translatebatchdialog.h"
#include "bench/benchmain.h"
#include "table/subtitlemodelbase.h"
#include "table/subtitletableview.h"

#include <benchmark/benchmark.h>

namespace {

constexpr int kLines = 50000;

// Every third line is still to be translated; some originals carry tags and two lines.
SubCtx::SubtitleData longDocument()
{
    SubCtx::SubtitleData document;
    for (int i = 0; i < kLines; ++i) {
        SubCtx::SubtitleDialog line;
        line.start = i * 2000;
        line.end = line.start + 1800;
        line.ext.original = i % 7 == 0 ? QStringLiteral("{\\i1}Line %1 of the film\r\nsecond half").arg(i)
                                       : QStringLiteral("Line %1 of the film").arg(i);
        line.ext.translation = i % 3 == 0 ? QString() : QStringLiteral("Zeile %1").arg(i);
        document.primaryPart.dialogs << line;
    }
    return document;
}

SubtitleTableView& loadedView()
{
    static SubtitleTableView* view = [] {
        auto* made = new SubtitleTableView;
        made->loadSubtitleData(longDocument());
        return made;
    }();
    return *view;
}

void BM_AppendAllDialogs(benchmark::State& state)
{
    const SubtitleModelBase* model = loadedView().subtitleModel();
    for (auto _ : state) {
        QList<SubCtx::SubtitleDialog> lines;
        model->appendDialogs(0, model->rowCount(), lines);
        benchmark::DoNotOptimize(lines);
    }
    state.SetItemsProcessed(state.iterations() * kLines);
}
BENCHMARK(BM_AppendAllDialogs)->Unit(benchmark::kMillisecond);

void BM_BatchesAndCharacterCount(benchmark::State& state)
{
    for (auto _ : state) {
        TranslateBatchDialog dialog(&loadedView(), -1, nullptr);
        benchmark::DoNotOptimize(dialog.charCount());
    }
    state.SetItemsProcessed(state.iterations() * kLines);
}
BENCHMARK(BM_BatchesAndCharacterCount)->Unit(benchmark::kMillisecond);

} // namespace

ZORVUE_WIDGETS_BENCHMARK_MAIN()
