// The shot-change clearance check on a feature film: 1,500 lines with 1,200 shot changes and
// 50,000 lines with 2,000 and 3,000, beside the yardstick of reading every line and finding the nearest
// frame of both its edges (the least any check must do); and filling 2,000 gap rows.

#include "bench/benchmain.h"
#include "bench/benchtiming.h"
#include "media/videoframeinfo.h"
#include "table/subtitlemodelbase.h"
#include "table/subtitlemodelitem.h"
#include "timeline/axisprocesswidget.h"

#include <QApplication>
#include <QFile>
#include <QTableWidget>
#include <QTemporaryDir>


namespace {

constexpr double kFrameSeconds = 1.0 / 25;

class LineModel : public SubtitleModelBase {
public:
    void updateRow(int) override {}
    QList<QStandardItem*> createRowItems(const SubCtx::SubtitleDialog& dialog) override
    {
        return {new SubtitleModelItem(new SubCtx::SubtitleDialog(dialog))};
    }
};

QTemporaryDir& workDir()
{
    static QTemporaryDir dir;
    return dir;
}

// Lines of 1.5 to 3.5 s with 0.3 s between them, their edges off the frame grid.
void fillFilm(LineModel& model, int count)
{
    QList<SubCtx::SubtitleDialog> lines;
    int time = 1000;
    for (int i = 0; i < count; ++i) {
        SubCtx::SubtitleDialog line;
        line.start = time + (i * 7) % 40;
        line.end = line.start + 1500 + (i * 37) % 2000;
        time = line.end + 300;
        lines << line;
    }
    model.insertDialogs(0, lines, false, QString());
}

QSharedPointer<VideoFrameInfo> steadyIndex(double seconds)
{
    auto info = QSharedPointer<VideoFrameInfo>::create();
    const int frames = int(seconds / kFrameSeconds) + 1;
    info->setStartTimeAndDuration(0, seconds);
    for (int i = 0; i < frames; ++i) {
        VideoFrameInfo::Frame frame;
        frame.orderTime = frame.ptsTime = i * kFrameSeconds;
        info->addPacket(frame);
    }
    info->setFrameCount(frames);
    return info;
}

// Shot changes spread over the film, not in time order, as the service may list them.
AxisProcessWidget::ShotChanges shotChanges(int count, int frames)
{
    AxisProcessWidget::ShotChanges shots;
    for (int i = 0; i < count; ++i) {
        const int frame = int((qint64(i) * 7919 % count) * qint64(frames) / count);
        shots.append({frame, int(frame * kFrameSeconds * 1000)});
    }
    return shots;
}

void BM_ClearanceCheck(benchmark::State& state)
{
    const int lines = int(state.range(0));
    LineModel model;
    fillFilm(model, lines);
    const SubCtx::SubtitleDialog last = model.dialogAt(lines - 1);
    const auto index = steadyIndex(last.end / 1000.0 + 10);
    const auto shots = shotChanges(int(state.range(1)), index->frameCount());
    AxisProcessWidget strip;
    double yardstick = 0;
    double ours = 0;
    for (auto _ : state) {
        yardstick += secondsOfRun([&] {
            int sum = 0;
            for (int row = 0; row < model.rowCount(); ++row) {
                const auto* item = dynamic_cast<const SubtitleModelItem*>(model.item(row, 0));
                const SubCtx::SubtitleDialog* line = item->dialogPointer();
                sum += index->frameIndex(line->start / 1000.0, VideoFrameInfo::Nearest)
                       + index->frameIndex(line->end / 1000.0, VideoFrameInfo::Nearest);
            }
            benchmark::DoNotOptimize(sum);
        });
        ours += secondsOfRun([&] { strip.checkClearance(&model, shots, index, 4); });
        // The rows of the previous check go as they would between two clicks.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    state.counters["gaps"] = strip.findChild<QTableWidget*>(QStringLiteral("tableWidget"))->rowCount();
    state.counters["yardstick_ms"] = yardstick * 1000 / double(state.iterations());
    state.counters["check_ms"] = ours * 1000 / double(state.iterations());
    state.counters["ratio"] = yardstick > 0 ? ours / yardstick : 0;
}
BENCHMARK(BM_ClearanceCheck)->Args({1500, 1200})->Args({50000, 2000})->Args({50000, 3000})->Unit(benchmark::kMillisecond);

void BM_FillGapRows(benchmark::State& state)
{
    AxisProcessWidget strip;
    GapInfo gap;
    gap.dialogTime = 12.345;
    gap.shotTime = 12.4;
    gap.shotFrame = 310;
    for (auto _ : state) {
        strip.clearGapRows();
        QTableWidget* table = strip.findChild<QTableWidget*>(QStringLiteral("tableWidget"));
        table->setUpdatesEnabled(false);
        for (int i = 0; i < int(state.range(0)); ++i) {
            gap.row = i;
            strip.addGapRow(gap);
        }
        table->setUpdatesEnabled(true);
        state.PauseTiming();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        state.ResumeTiming();
    }
}
BENCHMARK(BM_FillGapRows)->Arg(2000)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    if (!workDir().isValid())
        return 1;
    qputenv("ZORVU_DATA_ROOT", QFile::encodeName(workDir().path()));
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    return runRegisteredBenchmarks(argc, argv);
}
