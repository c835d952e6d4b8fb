// The batch terms check over 100 project files of 1,500 lines against 2,000 terms, from the
// check button to "The check is complete", with the worker on its own thread. The yardstick,
// timed in the same run, is the single-document check of one of those projects run 100 times;
// "ratio" is the batch's time over the yardstick's.
#include "benchmain.h"
#include "benchtiming.h"

#include "Frames/termbase/termscheckdatahandler.h"
#include "Frames/termbase/termscheckpage.h"
#include "Frames/termbase/termscheckwidget.h"
#include "project/projectmanage.h"
#include "tests/support/workerthread.h"

#include <QDir>
#include <QEventLoop>
#include <QTemporaryDir>
#include <QTimer>

namespace {

constexpr int kProjects = 100;
constexpr int kLines = 1500;
constexpr int kTerms = 2000;

TBCtx::TermBase termBase()
{
    TBCtx::TermBase base;
    for (int i = 0; i < kTerms; ++i) {
        TBCtx::Term term;
        term.originalText = QStringLiteral("anchor%1").arg(i);
        term.translateText = QStringLiteral("Anker%1").arg(i);
        base.addTerm(term);
    }
    return base;
}

// Sentences of three lines; every fifth line names a term, every other one of them untranslated.
SubCtx::SubtitleData project(int number)
{
    SubCtx::SubtitleData made;
    made.languages.originalLanguage = 0;
    made.languages.translationLanguage = 5;
    for (int i = 0; i < kLines; ++i) {
        SubCtx::SubtitleDialog line;
        line.id = QStringLiteral("%1-%2").arg(number).arg(i);
        line.start = i * 2000;
        line.end = line.start + 1500;
        const QString stop = i % 3 == 2 ? QStringLiteral(".") : QString();
        const bool named = i % 5 == 0;
        line.ext.original = QStringLiteral("Scene %1 at the quay").arg(i)
            + (named ? QStringLiteral(" anchor%1").arg((i + number) % kTerms) : QString()) + stop;
        line.ext.translation = QStringLiteral("Szene %1 am Kai").arg(i)
            + (named && i % 10 == 0 ? QStringLiteral(" Anker%1").arg((i + number) % kTerms)
                                    : QString())
            + stop;
        made.primaryPart.dialogs << line;
    }
    return made;
}

void waitUntil(const std::function<bool()>& done)
{
    QEventLoop loop;
    QTimer poll;
    QObject::connect(&poll, &QTimer::timeout, &loop, [&] {
        if (done())
            loop.quit();
    });
    poll.start(1);
    loop.exec();
}

double singleCheckSeconds(const SubCtx::SubtitleData& document, const QList<TBCtx::Term>& terms)
{
    TermsCheckDataHandler handler;
    handler.documentProvider = [&document] { return document; };
    handler.termsProvider = [&terms] { return terms; };
    return secondsOfRun([&] {
        bool finished = false;
        QObject::connect(&handler, &TermsCheckDataHandler::updateProgress,
                         [&finished](int row, int sum) { finished = row >= sum; });
        if (handler.startCheck())
            waitUntil([&finished] { return finished; });
    });
}

void BM_BatchTermsCheck(benchmark::State& state)
{
    WorkerThread thread;
    thread.start();
    TermMatchingWorker::setCurrent(thread.worker());
    QTemporaryDir folder;
    for (int i = 0; i < kProjects; ++i) {
        const SubCtx::SubtitleData made = project(i);
        ProjectManage::writeDocumentAs(made, folder.filePath(QStringLiteral("p%1.zvuml").arg(i, 3, 10, QLatin1Char('0'))),
                                       2, 6, made.languages, true);
    }
    const TBCtx::TermBase base = termBase();
    const QList<TBCtx::Term> terms = base.terms();
    const SubCtx::SubtitleData single = project(0);

    double batchSeconds = 0;
    double yardstickSeconds = 0;
    int problems = 0;
    for (auto _ : state) {
        TermsCheckPage page;
        page.openDir(folder.path());
        page.addTermBaseItem(base, 0, folder.filePath(QStringLiteral("terms.tbx")));
        TermsCheckWidget* widget = page.checkWidget();
        batchSeconds += secondsOfRun([&] {
            widget->setRunning(true);
            page.onCheckStart();
            waitUntil([widget] { return !widget->isRunning(); });
        });
        problems = 0;
        for (const TermsCheckPage::ProjectEntry& entry : page.projects())
            problems += entry.handler->results.size();
        for (int i = 0; i < kProjects; ++i)
            yardstickSeconds += singleCheckSeconds(single, terms);
    }
    state.counters["problems"] = problems;
    state.counters["batch_s"] = batchSeconds / double(state.iterations());
    state.counters["yardstick_s"] = yardstickSeconds / double(state.iterations());
    state.counters["ratio"] = batchSeconds / yardstickSeconds;
}
BENCHMARK(BM_BatchTermsCheck)->Unit(benchmark::kSecond)->Iterations(1);

} // namespace

ZORVUE_WIDGETS_BENCHMARK_MAIN()
