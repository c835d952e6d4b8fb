#include "core/common_text.h"
#include "document/common_dialogtext.h"

#include "bench/benchmain.h"

#include <QStringList>

#include <benchmark/benchmark.h>

namespace {

constexpr int kLines = 10000;
constexpr int kChinese = 16;

// Subtitle-length lines: English, Chinese, mixed, tagged and with direction marks.
QStringList sampleLines()
{
    const QStringList samples = {
        QStringLiteral("I told you we should have left before the storm."),
        QStringLiteral("我早就说过我们应该在暴风雨来临之前离开。"),
        QStringLiteral("{\\i1}Wait, what did you just say?{\\i0}"),
        QStringLiteral("OK，我们明天见。\nSee you tomorrow!"),
        QStringLiteral("\u202Bمرحبا بكم\u202C in {\\b1}Cairo{\\b0}"),
    };
    QStringList lines;
    lines.reserve(kLines);
    for (int i = 0; i < kLines; ++i)
        lines.append(samples.at(i % samples.size()) + QString::number(i));
    return lines;
}

void BM_DisplayLength(benchmark::State& state)
{
    const int language = static_cast<int>(state.range(0));
    const QStringList lines = sampleLines();
    for (auto _ : state) {
        int sum = 0;
        for (const QString& line : lines)
            sum += Common::displayLength(line, language);
        benchmark::DoNotOptimize(sum);
    }
    state.SetItemsProcessed(state.iterations() * kLines);
}
BENCHMARK(BM_DisplayLength)->Arg(0)->Arg(kChinese)->Unit(benchmark::kMillisecond);

// Each line against its successor: the two texts of a bilingual entry or of two OCR frames.
void BM_TextSimilarity(benchmark::State& state)
{
    const QStringList lines = sampleLines();
    for (auto _ : state) {
        float sum = 0;
        for (int i = 1; i < lines.size(); ++i)
            sum += Common::textSimilarity(lines.at(i - 1), lines.at(i));
        benchmark::DoNotOptimize(sum);
    }
    state.SetItemsProcessed(state.iterations() * (kLines - 1));
}
BENCHMARK(BM_TextSimilarity)->Unit(benchmark::kMillisecond);

// The same pairs against the bilingual splitter's threshold, which bounds the distance.
void BM_IsSimilarAtLeast(benchmark::State& state)
{
    const QStringList lines = sampleLines();
    for (auto _ : state) {
        int similar = 0;
        for (int i = 1; i < lines.size(); ++i)
            similar += Common::isSimilarAtLeast(lines.at(i - 1), lines.at(i), 0.6f);
        benchmark::DoNotOptimize(similar);
    }
    state.SetItemsProcessed(state.iterations() * (kLines - 1));
}
BENCHMARK(BM_IsSimilarAtLeast)->Unit(benchmark::kMillisecond);

} // namespace

ZORVUE_BENCHMARK_MAIN()
