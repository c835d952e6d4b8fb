#include "core/languagehelper.h"
#include "formats/subtitlelinguistbase.h"

#include <QStringList>

#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

namespace {

constexpr int kLines = 10000;
constexpr int kCues = 50000;
constexpr int kLongLine = 100000;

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

// The cues of a season compilation as a reader hands them over: original, then translation.
std::vector<QStringList> twoLanguageCues(const QString& original, const QString& translation)
{
    std::vector<QStringList> cues;
    cues.reserve(kCues);
    for (int i = 0; i < kCues; ++i)
        cues.push_back({original.arg(i), translation.arg(i)});
    return cues;
}

void splitAll(benchmark::State& state, const TranslationProperty& pair,
              const std::vector<QStringList>& cues)
{
    const std::unique_ptr<SubtitleLinguistBase> linguist(SubtitleLinguistBase::create(pair));
    for (auto _ : state) {
        SubtitleLinguistBase::Texts texts;
        int translationFirst = 0;
        for (const QStringList& cue : cues)
            translationFirst += linguist->split(cue, &texts);
        benchmark::DoNotOptimize(translationFirst);
    }
    state.SetItemsProcessed(state.iterations() * static_cast<int64_t>(cues.size()));
}

// English with Chinese: the Chinese pair's splitter.
void BM_SplitEnglishChinese(benchmark::State& state)
{
    splitAll(state, {0, 16, true, false},
             twoLanguageCues(QStringLiteral("Line %1 of the <i>set</i>, said slowly."),
                             QStringLiteral("合集里的第%1句台词，慢慢地说。")));
}
BENCHMARK(BM_SplitEnglishChinese)->Unit(benchmark::kMillisecond);

// English with French: the splitter that detects the language of each line.
void BM_SplitEnglishFrench(benchmark::State& state)
{
    splitAll(state, {0, 4, true, false},
             twoLanguageCues(QStringLiteral("Line %1 of the set, said slowly."),
                             QStringLiteral("Réplique %1 de la série, dite lentement.")));
}
BENCHMARK(BM_SplitEnglishFrench)->Unit(benchmark::kMillisecond);

// One cue of two very long lines, as a broken file may hold.
void BM_SplitTwoLongLines(benchmark::State& state)
{
    QString first;
    QString second;
    for (int i = 0; first.size() < kLongLine; ++i)
        first += QStringLiteral("word%1 ").arg(i);
    for (int i = 0; second.size() < kLongLine; ++i)
        second += QStringLiteral("mot%1, ").arg(i * 7);
    const std::unique_ptr<SubtitleLinguistBase> linguist(
        SubtitleLinguistBase::create({0, 16, true, false}));
    const QStringList cue{first.left(kLongLine), second.left(kLongLine)};
    for (auto _ : state) {
        SubtitleLinguistBase::Texts texts;
        benchmark::DoNotOptimize(linguist->split(cue, &texts));
    }
}
BENCHMARK(BM_SplitTwoLongLines)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
