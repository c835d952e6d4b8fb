#include "formats/srtparser.h"
#include "formats/vttparser.h"

#include <benchmark/benchmark.h>

namespace {

// A season compilation: 50,000 two-language cues, English original first, with an inline tag.
constexpr int kCues = 50000;

SubCtx::SubtitleData compilation()
{
    SubCtx::SubtitleData document;
    document.primaryPart.dialogs.reserve(kCues);
    for (int i = 0; i < kCues; ++i) {
        SubCtx::SubtitleDialog dialog;
        dialog.start = i * 2000;
        dialog.end = i * 2000 + 1500;
        dialog.torder = 2;
        dialog.ext.original = QStringLiteral("Line %1 of the <i>set</i>, said slowly.").arg(i);
        dialog.ext.translation = QStringLiteral("合集里的第%1句台词，慢慢地说。").arg(i);
        document.primaryPart.dialogs.append(dialog);
    }
    return document;
}

template <class Parser>
void BM_Write(benchmark::State& state)
{
    const SubCtx::SubtitleData document = compilation();
    for (auto _ : state) {
        Parser parser;
        QString text;
        parser.save(document, text, true, false, 0, false, false);
        benchmark::DoNotOptimize(text.size());
    }
    state.SetItemsProcessed(state.iterations() * kCues);
}

template <class Parser>
void BM_Read(benchmark::State& state)
{
    QString text;
    Parser().save(compilation(), text, true, false, 0, false, false);
    for (auto _ : state) {
        Parser parser;
        parser.setTranslationProperty({0, 16, true, false});
        SubCtx::SubtitleData document;
        parser.parse(text, document);
        benchmark::DoNotOptimize(document.primaryPart.dialogs.size());
    }
    state.SetItemsProcessed(state.iterations() * kCues);
}

BENCHMARK_TEMPLATE(BM_Write, SrtParser)->Unit(benchmark::kMillisecond);
BENCHMARK_TEMPLATE(BM_Read, SrtParser)->Unit(benchmark::kMillisecond);
BENCHMARK_TEMPLATE(BM_Write, VttParser)->Unit(benchmark::kMillisecond);
BENCHMARK_TEMPLATE(BM_Read, VttParser)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
