#include "formats/assparser.h"

#include <benchmark/benchmark.h>

namespace {

constexpr int kLines = 20000;
constexpr int kSyllables = 12;

// Karaoke lines as timing tools write them: a head block, then one block per syllable.
QStringList karaokeLines()
{
    QStringList lines;
    for (int i = 0; i < kLines; ++i) {
        QString line =
            QStringLiteral("{\\an8\\pos(%1,50.5)\\fad(100,200)\\bord2.5\\blur0.5\\fnNoto Sans"
                           "\\fs42\\c&HFFFFFF&\\3c&H000000&\\1a&H00&}")
                .arg(320 + i % 640);
        for (int s = 0; s < kSyllables; ++s)
            line +=
                QStringLiteral(
                    "{\\kf%1\\1c&H00FFFF&\\t(%2,%3,0.8,\\fscx120\\fscy120\\clip(0,0,%4,100))}ka%5 ")
                    .arg(20 + s)
                    .arg(s * 250)
                    .arg(s * 250 + 250)
                    .arg(100 + s * 40)
                    .arg(s);
        lines << line;
    }
    return lines;
}

void BM_ParseTags(benchmark::State& state)
{
    const QStringList lines = karaokeLines();
    for (auto _ : state) {
        int segments = 0;
        for (const QString& line : lines)
            segments += AssParser::parseText(line).value(QLatin1String("parsed")).toArray().size();
        benchmark::DoNotOptimize(segments);
    }
    state.SetItemsProcessed(state.iterations() * kLines);
}
BENCHMARK(BM_ParseTags)->Unit(benchmark::kMillisecond);

void BM_ParseAndWriteTags(benchmark::State& state)
{
    const QStringList lines = karaokeLines();
    for (auto _ : state) {
        qint64 length = 0;
        for (const QString& line : lines) {
            const QJsonArray segments =
                AssParser::parseText(line).value(QLatin1String("parsed")).toArray();
            length += AssParser::segmentsToStrings(segments).join(QString()).size();
        }
        benchmark::DoNotOptimize(length);
    }
    state.SetItemsProcessed(state.iterations() * kLines);
}
BENCHMARK(BM_ParseAndWriteTags)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
