// One coalesced preview refresh of the mask editor at 1920 x 1080 after a burst of 50 drag steps,
// against the yardstick of the same renderer drawing an empty script over the same frame.

#include "Frames/asseditor/assmaskeditdialog.h"
#include "Frames/asseditor/imageeditgraphicsview.h"
#include "ass/csriwrapper.h"
#include "bench/benchmain.h"
#include "bench/benchtiming.h"

#include <QPlainTextEdit>
#include <QThread>

#include <algorithm>
#include <limits>

namespace {

// Drives a real mask dialog through its child widgets: emitting the graphics view's rectangle
// signal stands in for dragging, and a text change in the code box is taken as the sign that a
// refresh has run. An iteration queues the burst, sleeps past the refresh delay, then lets the
// event loop deliver the pending work. The fastest run of either side goes into the counters, so
// the ratio compares best with best.
constexpr int kWidth = 1920;
constexpr int kHeight = 1080;

QImage frame()
{
    // Format_RGB32 stores a pixel as one 32-bit QRgb, which is what allows the cast of a scan line
    // below. At x = 300, y = 100 the colour is (44, 100, 144), so neighbouring pixels differ.
    QImage image(kWidth, kHeight, QImage::Format_RGB32);
    for (int y = 0; y < kHeight; ++y) {
        auto* row = reinterpret_cast<QRgb*>(image.scanLine(y));
        for (int x = 0; x < kWidth; ++x)
            row[x] = qRgb(x % 256, y % 256, (x + y) % 256);
    }
    return image;
}

SubCtx::SubtitleData script()
{
    SubCtx::SubtitleData document;
    document.subType = 1;
    document.format = 1;
    document.scriptInfo.insert(QStringLiteral("PlayResX"), kWidth);
    document.scriptInfo.insert(QStringLiteral("PlayResY"), kHeight);
    return document;
}

void BM_CoalescedRefresh(benchmark::State& state)
{
    const QImage background = frame();
    AssMaskEditDialog dialog;
    AssMaskSettings settings;
    settings.start = 0;
    settings.end = 4000;
    settings.color = QColor(230, 230, 230);
    dialog.setMaskSettings(settings);
    dialog.setScreenshot(background);
    dialog.setSubtitleData(script());
    auto* view = dialog.findChild<ImageEditGraphicsView*>(QStringLiteral("graphicsView"));
    auto* code = dialog.findChild<QPlainTextEdit*>(QStringLiteral("assCodeEdit"));
    int refreshes = 0;
    // Counts code box changes from here on; the setup above has already filled the dialog and does
    // not add to the count.
    QObject::connect(code, &QPlainTextEdit::textChanged, [&refreshes] { ++refreshes; });

    CsriWrapper yardstickRenderer(CsriWrapper::Libass);
    yardstickRenderer.setContent(QStringLiteral(
        "[Script Info]\nScriptType: v4.00+\nPlayResX: 1920\nPlayResY: 1080\n\n[Events]\n"
        "Format: Layer, Start, End, Style, Text\n"));
    yardstickRenderer.setSize(kWidth, kHeight);

    double bestOurs = std::numeric_limits<double>::max();
    double bestYardstick = std::numeric_limits<double>::max();
    int offset = 0;
    for (auto _ : state) {
        const int before = refreshes;
        const double steps = secondsOfRun([&] {
            // The left edge runs from 100 to 399 and wraps, so consecutive rectangles differ;
            // offset lives outside the loop, so the next burst carries on where this one stopped.
            for (int step = 0; step < 50; ++step)
                emit view->getRectPoint(QRect(100 + offset++ % 300, 100, 400, 300));
        });
        // The refresh waits for its interval; only the work it does once due is timed.
        QThread::msleep(12);
        const double refresh = secondsOfRun([] { QCoreApplication::processEvents(); });
        // Two changes would mean the burst was not merged and none that the refresh was not yet
        // due; either way the time would not describe a single refresh.
        if (refreshes != before + 1) {
            state.SkipWithError("the burst did not give exactly one refresh");
            break;
        }
        bestOurs = std::min(bestOurs, steps + refresh);
        bestYardstick = std::min(bestYardstick, secondsOfRun([&] {
            benchmark::DoNotOptimize(yardstickRenderer.render(2.0, background));
        }));
    }
    state.counters["refresh_ms"] = bestOurs * 1000;
    state.counters["yardstick_ms"] = bestYardstick * 1000;
    state.counters["ratio"] = bestOurs / bestYardstick;
}
BENCHMARK(BM_CoalescedRefresh)->Unit(benchmark::kMillisecond)->Iterations(30);

} // namespace

ZORVUE_WIDGETS_BENCHMARK_MAIN()
