// Opening a feature film's subtitles: an SRT of 100,000 two-language cues read into a document,
// stored as a new project, shown in the table model and let go again.
//
// Peak memory figures are only meaningful for a benchmark run alone:
//   bench_fileopen --benchmark_filter=BM_WholeOpen
//   bench_fileopen --benchmark_filter=BM_ReadProject

#include "bench/benchmain.h"
#include "bench/processmemory.h"
#include "document/subctx_time.h"
#include "formats/srtparser.h"
#include "formats/zvuparser.h"
#include "table/subtitletablemodel.h"

#include <QElapsedTimer>
#include <QStandardItem>
#include <QThreadPool>

#include <memory>
#include <vector>

namespace {

constexpr int kCues = 100000;
// Items per row of the table as it was first built, one per column.
constexpr int kYardstickItemsPerRow = SubtitleTableModel::kColumnCount;

// Written out directly, so that making it leaves no document behind in the process's memory.
const QString& srtText()
{
    static const QString text = [] {
        QString out;
        for (int i = 0; i < kCues; ++i) {
            out += QStringLiteral("%1\n%2 --> %3\nLine %4 of the film, said slowly.\n"
                                  "影片里的第%4句台词，慢慢地说。\n\n")
                       .arg(i + 1)
                       .arg(SubCtx::timeToString(i * 2000, QStringLiteral(",")),
                            SubCtx::timeToString(i * 2000 + 1500, QStringLiteral(",")))
                       .arg(i);
        }
        return out;
    }();
    return text;
}

SubCtx::SubtitleData readSrt()
{
    SrtParser parser;
    parser.setTranslationProperty({0, 16, true, false});
    SubCtx::SubtitleData document;
    parser.parse(srtText(), document);
    return document;
}

QString projectText(const SubCtx::SubtitleData& document)
{
    ZvuParser parser;
    parser.setStage(QStringLiteral("SubtitleEdit"));
    QString text;
    parser.save(document, text, false, false, 0, false, false);
    return text;
}

void BM_ReadSrt(benchmark::State& state)
{
    state.counters["MiB"] = srtText().toUtf8().size() / (1024.0 * 1024.0);
    for (auto _ : state)
        benchmark::DoNotOptimize(readSrt().primaryPart.dialogs.size());
    state.SetItemsProcessed(state.iterations() * kCues);
}
BENCHMARK(BM_ReadSrt)->Unit(benchmark::kMillisecond);

void BM_WriteProject(benchmark::State& state)
{
    const SubCtx::SubtitleData document = readSrt();
    for (auto _ : state)
        benchmark::DoNotOptimize(projectText(document).size());
    state.SetItemsProcessed(state.iterations() * kCues);
}
BENCHMARK(BM_WriteProject)->Unit(benchmark::kMillisecond);

// Reading the project back; run alone, the peak shows what the reading holds beyond the text.
void BM_ReadProject(benchmark::State& state)
{
    const QString text = projectText(readSrt());
    restartPeak();
    const double startMiB = statusMiB("VmRSS:");
    for (auto _ : state) {
        ZvuParser parser;
        SubCtx::SubtitleData document;
        parser.parse(text, document);
        benchmark::DoNotOptimize(document.primaryPart.dialogs.size());
    }
    state.counters["start_MiB"] = startMiB;
    state.counters["peak_MiB"] = statusMiB("VmHWM:");
    state.SetItemsProcessed(state.iterations() * kCues);
}
BENCHMARK(BM_ReadProject)->Unit(benchmark::kMillisecond);

void BM_BuildTable(benchmark::State& state)
{
    const SubCtx::SubtitleData document = readSrt();
    for (auto _ : state) {
        SubtitleTableModel model;
        model.load(document);
        benchmark::DoNotOptimize(model.rowCount());
        state.PauseTiming();
        model.clear(0);
        QThreadPool::globalInstance()->waitForDone();
        state.ResumeTiming();
    }
    state.SetItemsProcessed(state.iterations() * kCues);
}
BENCHMARK(BM_BuildTable)->Unit(benchmark::kMillisecond);

// The time the caller's thread is held by letting the table go.
void BM_FreeTable(benchmark::State& state)
{
    const SubCtx::SubtitleData document = readSrt();
    for (auto _ : state) {
        state.PauseTiming();
        SubtitleTableModel model;
        model.load(document);
        state.ResumeTiming();
        model.clear(0);
        benchmark::DoNotOptimize(model.rowCount());
        state.PauseTiming();
        QThreadPool::globalInstance()->waitForDone();
        state.ResumeTiming();
    }
    state.SetItemsProcessed(state.iterations() * kCues);
}
BENCHMARK(BM_FreeTable)->Unit(benchmark::kMillisecond);

// Yardstick: as many plain items as the rows once had cells, made and deleted.
void BM_AllocateItems(benchmark::State& state)
{
    for (auto _ : state) {
        std::vector<QStandardItem*> items;
        items.reserve(kCues * kYardstickItemsPerRow);
        for (int i = 0; i < kCues * kYardstickItemsPerRow; ++i)
            items.push_back(new QStandardItem);
        for (QStandardItem* item : items)
            delete item;
        benchmark::DoNotOptimize(items.data());
    }
    state.SetItemsProcessed(state.iterations() * kCues);
}
BENCHMARK(BM_AllocateItems)->Unit(benchmark::kMillisecond);

// SRT read, project text written, table built; then the table let go, timed on its own, and
// what the freed rows leave to this thread's allocator, which shows on its next large calls
// (after_close_ms). The peak is that of the process, from the moment the SRT text exists
// (start_MiB).
void BM_WholeOpen(benchmark::State& state)
{
    double openMs = 0;
    double closeMs = 0;
    double afterCloseMs = 0;
    srtText();
    // From here on the peak counts only what comes after: making the SRT text is no part of opening.
    restartPeak();
    const double startMiB = statusMiB("VmRSS:");
    for (auto _ : state) {
        QElapsedTimer open;
        open.start();
        auto model = std::make_unique<SubtitleTableModel>();
        {
            const SubCtx::SubtitleData document = readSrt();
            state.counters["peak_srt_MiB"] = statusMiB("VmHWM:");
            benchmark::DoNotOptimize(projectText(document).size());
            state.counters["peak_write_MiB"] = statusMiB("VmHWM:");
            model->load(document);
        }
        openMs = open.nsecsElapsed() / 1.0e6;
        state.PauseTiming();
        QElapsedTimer close;
        close.start();
        model->clear(0);
        closeMs = close.nsecsElapsed() / 1.0e6;
        QThreadPool::globalInstance()->waitForDone();
        QElapsedTimer afterClose;
        afterClose.start();
        model.reset();
        afterCloseMs = afterClose.nsecsElapsed() / 1.0e6;
        state.ResumeTiming();
    }
    state.counters["open_ms"] = openMs;
    state.counters["close_ms"] = closeMs;
    state.counters["after_close_ms"] = afterCloseMs;
    state.counters["start_MiB"] = startMiB;
    state.counters["peak_MiB"] = statusMiB("VmHWM:");
    state.SetItemsProcessed(state.iterations() * kCues);
}
BENCHMARK(BM_WholeOpen)->Unit(benchmark::kMillisecond)->Iterations(1);

} // namespace

ZORVUE_BENCHMARK_MAIN()
