// The PGS frame lookup of the picture export: 1,500 lines over 180,000 frames at 1920 x 1080,
// every frame asked for as the encoder does. The yardstick renders the same distinct line sets
// alone, in the same run, so the ratio is the price of the lookup and the frame cache.
//
// BM_PgsExport writes the whole ".sup" through the worker, beside the same yardstick: each line
// rendered once by libass on one thread. Second argument 0: every frame asked for one by one,
// as the export did before it rendered in runs (a tenth of the lines, or it runs for minutes);
// 1: the export as it runs now.
//
// BM_SequenceExport saves the picture sequence of the same lines (one PNG a line), beside each
// line rendered alone on one thread and beside the same renders saved one after another on one
// thread, as the export did before.

#include "Frames/ocr/exportgraphicdialog.h"
#include "app/appworker.h"
#include "widgets/common_boxes.h"

#include "bench/benchmain.h"
#include "bench/benchtiming.h"
#include "bench/filmlines.h"

#include <QApplication>
#include <QCoreApplication>
#include <QTemporaryDir>

#include <algorithm>
#include <limits>

namespace {

using FilmLines::kFrames;
using FilmLines::kLines;
using FilmLines::kSize;

void BM_PgsFrameLookup(benchmark::State& state)
{
    const FilmLines::FilmDialog film;
    ExportGraphicDialog& dialog = *film.dialog;
    const QList<SubCtx::SubtitleDialog>& lines = film.lines();
    QImage image;
    const auto lookUpEveryFrame = [&] {
        for (int frame = 0; frame < kFrames; ++frame)
            dialog.readFrame(kSize.width(), kSize.height(), frame, frame == 0, image);
    };
    // Every distinct set here holds one line: each rendered once.
    const auto renderSetsAlone = [&] {
        for (int i = 0; i < lines.size(); ++i)
            image = dialog.renderLines(lines, {i}, lines.at(i).start / 1000.0, kSize, kSize, true);
    };
    double bestOurs = std::numeric_limits<double>::max();
    double bestYardstick = std::numeric_limits<double>::max();
    for (auto _ : state) {
        bestOurs = std::min(bestOurs, secondsOfRun(lookUpEveryFrame));
        state.PauseTiming();
        bestYardstick = std::min(bestYardstick, secondsOfRun(renderSetsAlone));
        state.ResumeTiming();
    }
    state.counters["renders"] = dialog.imageCounter() / double(state.iterations());
    state.counters["x_renders_alone"] = bestOurs / bestYardstick;
}
BENCHMARK(BM_PgsFrameLookup)->Unit(benchmark::kMillisecond)->Iterations(2);

void BM_PgsExport(benchmark::State& state)
{
    const bool inRuns = state.range(1) != 0;
    FilmLines::FilmDialog film(int(state.range(0)));
    ExportGraphicDialog& dialog = *film.dialog;
    ExportGraphicDialog lookup(&film.project, &film.model);
    FilmLines::setFilmSize(lookup);
    if (!inRuns)
        dialog.setFrameSource([&lookup](int width, int height, int frame, bool first, QImage& image) {
            return lookup.readFrame(width, height, frame, first, image);
        });
    AppWorker worker;
    QObject::connect(&dialog, &ExportGraphicDialog::exportPgs, &worker, &AppWorker::doExportPgs);
    int result = -2;
    QObject::connect(&worker, &AppWorker::exportPgsFinished, [&result](int code) { result = code; });
    const QTemporaryDir dir;
    const QList<SubCtx::SubtitleDialog>& lines = film.lines();
    QImage image;
    const auto renderLinesAlone = [&] {
        for (int i = 0; i < lines.size(); ++i)
            image = dialog.renderLines(lines, {i}, lines.at(i).start / 1000.0, kSize, kSize, true);
    };
    double ours = 0;
    double yardstick = 0;
    for (auto _ : state) {
        yardstick = secondsOfRun(renderLinesAlone);
        ours = secondsOfRun([&] { dialog.startPgsExport(dir.filePath("film.sup"), "25"); });
        if (result != 0)
            state.SkipWithError("the export failed");
    }
    state.counters["export_s"] = ours;
    state.counters["yardstick_s"] = yardstick;
    state.counters["ratio"] = ours / yardstick;
    state.counters["ms_per_line"] = ours * 1000 / lines.size();
}
BENCHMARK(BM_PgsExport)
    ->Args({kLines / 10, 0})
    ->Args({kLines, 1})
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1)
    ->UseRealTime();

void BM_SequenceExport(benchmark::State& state)
{
    const FilmLines::FilmDialog film;
    ExportGraphicDialog& dialog = *film.dialog;
    QString result;
    Common::setMessageBoxHandler([&result](const Common::MessageBoxRequest& request) {
        result = request.text;
        return 0;
    });
    const QTemporaryDir dir;
    const QList<SubCtx::SubtitleDialog>& lines = film.lines();
    const auto middle = [&lines](int i) { return (lines.at(i).start + lines.at(i).end) / 2000.0; };
    QImage image;
    const auto renderLinesAlone = [&] {
        for (int i = 0; i < lines.size(); ++i)
            image = dialog.renderLines(lines, {i}, middle(i), kSize, kSize, true);
    };
    const auto saveOneByOne = [&] {
        for (int i = 0; i < lines.size(); ++i)
            dialog.renderLines(lines, {i}, middle(i), kSize, kSize, true)
                .convertToFormat(QImage::Format_ARGB32)
                .save(dir.filePath(QStringLiteral("alone%1.png").arg(i)), "PNG");
    };
    double ours = 0;
    double alone = 0;
    double serial = 0;
    for (auto _ : state) {
        alone = secondsOfRun(renderLinesAlone);
        serial = secondsOfRun(saveOneByOne);
        result.clear();
        ours = secondsOfRun([&] {
            dialog.exportFcp7Sequence(dir.filePath("film.xml"), 25);
            while (result.isEmpty())
                QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 50);
        });
        if (result != QLatin1String("Export succ!"))
            state.SkipWithError("the export failed");
    }
    state.counters["export_s"] = ours;
    state.counters["renders_alone_s"] = alone;
    state.counters["saved_one_by_one_s"] = serial;
    state.counters["x_renders_alone"] = ours / alone;
    state.counters["x_one_by_one"] = ours / serial;
}
BENCHMARK(BM_SequenceExport)->Unit(benchmark::kMillisecond)->Iterations(1)->UseRealTime();

} // namespace

ZORVUE_BENCHMARK_MAIN_OF(QApplication, {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    Common::setMessageBoxHandler([](const Common::MessageBoxRequest&) { return 0; });
})
