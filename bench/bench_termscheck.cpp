// The terms check end to end, through the handler and the worker on its own thread: a film of
// 1,500 lines and a long document of 50,000 lines against 2,000 terms. The yardstick, timed in
// the same iteration, is one pass of the same compiled patterns over all lines; "ratio" is the
// check's time over the yardstick's. BM_PerGroupRebuild times the matching as it was before the
// worker kept its patterns (two expressions built per term and group) on a slice of the film.
#include "benchmain.h"
#include "benchtiming.h"

#include "Frames/termbase/termscheckdatahandler.h"
#include "document/subctx_overridetags.h"
#include "formats/highlighthelper.h"
#include "tests/support/workerthread.h"

#include <QEventLoop>
#include <QRegularExpression>
#include <QVector>

namespace {

constexpr int kTerms = 2000;

QList<TBCtx::Term> terms()
{
    QList<TBCtx::Term> made;
    for (int i = 0; i < kTerms; ++i) {
        TBCtx::Term term;
        term.id = i;
        term.originalText = QStringLiteral("harbour%1").arg(i);
        term.translateText = QStringLiteral("Hafen%1").arg(i);
        made << term;
    }
    return made;
}

// Sentences of two or three lines; every seventh line names a term, half of them without its
// translation.
SubCtx::SubtitleData document(int lines)
{
    SubCtx::SubtitleData made;
    made.languages.originalLanguage = 0;
    made.languages.translationLanguage = 5;
    for (int i = 0; i < lines; ++i) {
        SubCtx::SubtitleDialog line;
        const bool ends = i % 3 == 2;
        const QString term = i % 7 == 0 ? QStringLiteral(" harbour%1").arg(i % kTerms) : QString();
        const QString translated =
            i % 14 == 0 ? QStringLiteral(" Hafen%1").arg(i % kTerms) : QString();
        line.ext.original = QStringLiteral("{\\i1}Line %1 of the film%2, he said{\\i0}").arg(i).arg(term)
            + (ends ? QStringLiteral(".") : QString());
        line.ext.translation = QStringLiteral("Zeile %1 des Films%2, sagte er").arg(i).arg(translated)
            + (ends ? QStringLiteral(".") : QString());
        made.primaryPart.dialogs << line;
    }
    return made;
}

QRegularExpression pattern(const QString& text)
{
    HighlightHelper::HighlightCondition condition;
    condition.keywords = QStringList{text};
    condition.wholeWord = true;
    QRegularExpression made;
    condition.toRegularExpression(made);
    return made;
}

struct Patterns {
    QVector<QRegularExpression> originals;
    QVector<QRegularExpression> translations;
};

Patterns compiled(const QList<TBCtx::Term>& list)
{
    Patterns made;
    for (const TBCtx::Term& term : list) {
        made.originals << pattern(term.originalText);
        made.translations << pattern(term.translateText);
    }
    return made;
}

int onePass(const Patterns& patterns, const QList<SubCtx::SubtitleDialog>& lines)
{
    int hits = 0;
    for (SubCtx::SubtitleDialog line : lines) {
        line.removeAssTags();
        for (int i = 0; i < patterns.originals.size(); ++i) {
            hits += patterns.originals.at(i).match(line.ext.original).hasMatch();
            hits += patterns.translations.at(i).match(line.ext.translation).hasMatch();
        }
    }
    return hits;
}

// One whole check; answers the number of findings.
int runCheck(TermsCheckDataHandler& handler)
{
    QEventLoop loop;
    const QMetaObject::Connection done = QObject::connect(
        &handler, &TermsCheckDataHandler::updateProgress, &loop, [&loop](int row, int sum) {
            if (row >= sum)
                loop.quit();
        });
    handler.results.clear();
    handler.resetProgress();
    if (handler.startCheck())
        loop.exec();
    QObject::disconnect(done);
    return handler.results.size();
}

void BM_TermsCheck(benchmark::State& state)
{
    WorkerThread thread;
    thread.start();
    TermMatchingWorker::setCurrent(thread.worker());
    const SubCtx::SubtitleData checked = document(int(state.range(0)));
    const QList<TBCtx::Term> list = terms();
    TermsCheckDataHandler handler;
    handler.documentProvider = [&checked] { return checked; };
    handler.termsProvider = [&list] { return list; };
    const Patterns patterns = compiled(list);
    double checkSeconds = 0;
    double yardstickSeconds = 0;
    int findings = 0;
    for (auto _ : state) {
        yardstickSeconds += secondsOfRun(
            [&] { benchmark::DoNotOptimize(onePass(patterns, checked.primaryPart.dialogs)); });
        checkSeconds += secondsOfRun([&] { findings = runCheck(handler); });
    }
    state.counters["findings"] = findings;
    state.counters["check_s"] = checkSeconds / double(state.iterations());
    state.counters["yardstick_s"] = yardstickSeconds / double(state.iterations());
    state.counters["ratio"] = checkSeconds / yardstickSeconds;
}
BENCHMARK(BM_TermsCheck)->Arg(1500)->Arg(50000)->Unit(benchmark::kSecond)->Iterations(1);

// Two expressions built and matched per term and line, as each group once did; per line, so
// its figure compares with the film's check_s / 1500.
void BM_PerGroupRebuild(benchmark::State& state)
{
    const SubCtx::SubtitleData checked = document(int(state.range(0)));
    const QList<TBCtx::Term> list = terms();
    for (auto _ : state) {
        int hits = 0;
        for (SubCtx::SubtitleDialog line : checked.primaryPart.dialogs) {
            line.removeAssTags();
            for (const TBCtx::Term& term : list) {
                hits += pattern(term.originalText).match(line.ext.original).hasMatch();
                hits += pattern(term.translateText).match(line.ext.translation).hasMatch();
            }
        }
        benchmark::DoNotOptimize(hits);
    }
    state.counters["per_line_s"] = benchmark::Counter(
        double(state.iterations() * state.range(0)),
        benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_PerGroupRebuild)->Arg(30)->Unit(benchmark::kSecond)->Iterations(1);

} // namespace

ZORVUE_BENCHMARK_MAIN()
