#include "app/appworker.h"
#include "formats/highlighthelper.h"
#include "bench/benchmain.h"
#include "table/subtitletablemodel.h"

#include <QStringList>

#include <benchmark/benchmark.h>

namespace {

constexpr int kRows = 10000;
constexpr int kKeywords = 500;

// Term-base keywords: single words and two-word names, a few Chinese.
QStringList termKeywords()
{
    QStringList keywords;
    for (int i = 0; i < kKeywords; ++i) {
        if (i % 10 == 0)
            keywords << QStringLiteral("Harbor Street %1").arg(i);
        else if (i % 10 == 1)
            keywords << QStringLiteral("码头%1").arg(i);
        else
            keywords << QStringLiteral("term%1").arg(i);
    }
    return keywords;
}

QList<HighlightHelper::HighlightCondition> tableConditions()
{
    HighlightHelper::HighlightCondition terms;
    terms.keywords = termKeywords();
    terms.wholeWord = true;
    terms.scope = 3;
    terms.type = 2;
    HighlightHelper::HighlightCondition words;
    words.keywords = QStringList{QStringLiteral("storm"), QStringLiteral("tomorrow")};
    words.scope = 3;
    words.type = 1;
    return {terms, words};
}

SubCtx::SubtitleDialog sampleLine(int row)
{
    SubCtx::SubtitleDialog line;
    line.ext.original = QStringLiteral("I told you term%1 would meet us at Harbor Street %2 before the storm.")
                            .arg(row % kKeywords)
                            .arg((row % 50) * 10);
    line.ext.translation = QStringLiteral("我早就说过我们应该在码头%1见面，明天再说。").arg((row % 50) * 10 + 1);
    return line;
}

SubCtx::SubtitleData sampleDocument()
{
    SubCtx::SubtitleData document;
    document.replaceSpace.enable = true;
    document.replaceSpace.trans.tailCheck = true;
    document.replaceSpace.trans.middleCheck = true;
    for (int row = 0; row < kRows; ++row)
        document.primaryPart.dialogs << sampleLine(row);
    return document;
}

void BM_SplitTableLines(benchmark::State& state)
{
    const QList<HighlightHelper::HighlightCondition> conditions = tableConditions();
    QStringList lines;
    for (int row = 0; row < kRows; ++row)
        lines << sampleLine(row).ext.original << sampleLine(row).ext.translation;
    for (auto _ : state) {
        int runs = 0;
        for (const QString& line : qAsConst(lines))
            runs += HighlightHelper::splitByConditions(line, conditions).size();
        benchmark::DoNotOptimize(runs);
    }
    state.SetItemsProcessed(state.iterations() * lines.size());
}
BENCHMARK(BM_SplitTableLines)->Unit(benchmark::kMillisecond);

// The whole table in view: every row read from the model, cut and stored back.
void BM_CutTableForWords(benchmark::State& state)
{
    SubtitleTableModel model;
    model.load(sampleDocument());
    AppWorker worker;
    worker.bindSubtitleModel(&model);
    const QList<HighlightHelper::HighlightCondition> conditions = tableConditions();
    worker.setHighlightConditionsProvider([conditions] { return conditions; });
    worker.setVisibleRows(0, kRows - 1);
    for (auto _ : state) {
        state.PauseTiming();
        model.resetWordCutStates();
        state.ResumeTiming();
        worker.doCutForWords();
    }
    state.SetItemsProcessed(state.iterations() * kRows);
}
BENCHMARK(BM_CutTableForWords)->Unit(benchmark::kMillisecond);

// The GUI thread's share of one tick on a film-sized table whose rows are all cut: a screen of
// rows in view and the look for the first uncut row.
void BM_BuildWordCutRequestsOfCutTable(benchmark::State& state)
{
    constexpr int kFilmRows = 100000;
    SubCtx::SubtitleData document;
    for (int row = 0; row < kFilmRows; ++row)
        document.primaryPart.dialogs << sampleLine(row);
    SubtitleTableModel model;
    model.load(document);
    for (int row = 0; row < kFilmRows; ++row)
        model.item(row, SubtitleTableModel::DialogColumn)->setData(2, SubtitleTableModel::kCutStateRole);
    const QList<HighlightHelper::HighlightCondition> conditions = tableConditions();
    for (auto _ : state)
        benchmark::DoNotOptimize(model.wordCutRequests(500, 530, conditions));
}
BENCHMARK(BM_BuildWordCutRequestsOfCutTable)->Unit(benchmark::kMillisecond);

} // namespace

ZORVUE_BENCHMARK_MAIN()
