#include "formats/languagehelper.h"

#include <QStringList>

#include <benchmark/benchmark.h>

namespace {

constexpr int kLines = 10000;

// Subtitle-length lines in English, Chinese and a mix of both.
QStringList sampleLines()
{
    const QStringList samples = {
        QStringLiteral("I told you we should have left before the storm."),
        QStringLiteral("我早就说过我们应该在暴风雨来临之前离开。"),
        QStringLiteral("Wait, what did you just say?"),
        QStringLiteral("你刚才说什么？再说一遍！"),
        QStringLiteral("OK，我们明天见。See you tomorrow!"),
    };
    QStringList lines;
    lines.reserve(kLines);
    for (int i = 0; i < kLines; ++i)
        lines.append(samples.at(i % samples.size()) + QString::number(i));
    return lines;
}

void BM_DetectLanguage(benchmark::State& state)
{
    LanguageHelper::instance();
    const QStringList lines = sampleLines();
    for (auto _ : state) {
        int sum = 0;
        for (const QString& line : lines)
            sum += LanguageHelper::detectLanguage(line);
        benchmark::DoNotOptimize(sum);
    }
    state.SetItemsProcessed(state.iterations() * kLines);
}
BENCHMARK(BM_DetectLanguage)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
