// The audio tracks on a feature film: the waveform of two hours of audio inside a video, from
// loadFile to waveformCreated, with the longest stall of the GUI thread meanwhile (beside the
// two tool runs alone as the yardstick); one paint of a 1920-column strip (beside one draw call
// per column as the yardstick); one drag step of the dubbing timeline with 1,500 blocks that
// all get pushed.

#include "bench/benchmain.h"
#include "bench/benchtiming.h"
#include "bench/stallmeter.h"
#include "core/common_paths.h"
#include "media/waveformbuffer.h"
#include "timeline/audiowaveformrenderer.h"
#include "timeline/audiowaveformwidget.h"
#include "timeline/axispaneldub.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QFile>
#include <QMouseEvent>
#include <QPainter>
#include <QProcess>
#include <QTemporaryDir>
#include <QTimer>

#include <algorithm>
#include <cmath>

namespace {

// Length of both the encoded film and the synthetic data. In milliseconds it is 7,200,000, which
// still fits an int, and at 50 points a second it makes 360,000 points.
constexpr int filmSeconds = 7200;

// The folder is made at the first call, which is main's validity check, and is deleted with
// everything in it when the program exits.
QTemporaryDir& workDir()
{
    static QTemporaryDir dir;
    return dir;
}

// Blocks without a time limit, since encoding two hours can outlast QProcess's default wait of 30
// seconds. True only if the program started, did not crash and returned 0.
bool run(const QString& program, const QStringList& arguments)
{
    QProcess process;
    process.start(program, arguments);
    return process.waitForFinished(-1) && process.exitStatus() == QProcess::NormalExit
        && process.exitCode() == 0;
}

// Two hours of beeping sine in a small video, made once.
QString twoHourFilm()
{
    // The static initializer runs ffmpeg at the first call only. The benchmarks call this before
    // their loops, so the encoding is never timed.
    static const QString path = [] {
        const QString file = workDir().filePath(QStringLiteral("film.mp4"));
        const QString seconds = QString::number(filmSeconds);
        // A 64x36 picture at one frame a second keeps the video stream tiny, so reading the file
        // is nearly all audio work.
        run(Common::toolPath(QStringLiteral("ffmpeg")),
            {"-v", "error", "-y", "-f", "lavfi", "-i", "color=c=gray:size=64x36:rate=1:duration=" + seconds,
             "-f", "lavfi", "-i", "sine=frequency=330:beep_factor=3:sample_rate=44100:duration=" + seconds,
             "-c:v", "libx264", "-preset", "ultrafast", "-c:a", "aac", "-b:a", "64k", "-shortest", file});
        return file;
    }();
    return path;
}

void BM_TwoHourWaveform(benchmark::State& state)
{
    const QString film = twoHourFilm();
    for (auto _ : state) {
        // A new widget for each iteration, so no waveform is carried over from the last one.
        // Making and destroying it is part of the measured time.
        AudioWaveformWidget strip;
        QEventLoop loop;
        bool loaded = false;
        QObject::connect(&strip, &AudioWaveformWidget::waveformCreated, &loop, [&](bool ok) {
            loaded = ok;
            loop.quit();
        });
        // Started before loadFile, so that the work done inside that call is covered as well as
        // the wait in the event loop.
        StallMeter stalls;
        strip.loadFile(film);
        loop.exec();
        state.PauseTiming();
        // Counters are overwritten on each pass, so the printed values are those of the last
        // iteration.
        state.counters["longest_stall_ms"] = double(stalls.longestMs());
        state.counters["loaded"] = loaded;
        state.counters["points"] = strip.renderer()->data().size();
        state.ResumeTiming();
    }
}
// Wall time is what counts here: the thread mostly waits in its event loop, and its own CPU time
// would leave that wait out.
BENCHMARK(BM_TwoHourWaveform)->Unit(benchmark::kMillisecond)->Iterations(2)->UseRealTime();

void BM_TwoHourWaveformToolsYardstick(benchmark::State& state)
{
    const QString film = twoHourFilm();
    const QString flac = workDir().filePath(QStringLiteral("yardstick.flac"));
    const QString data = workDir().filePath(QStringLiteral("yardstick.dat"));
    for (auto _ : state) {
        // Stream 0:1 is the audio, as the film holds its video first. -y lets the second iteration
        // overwrite the first one's output instead of stopping at a question.
        run(Common::toolPath(QStringLiteral("ffmpeg")),
            {"-v", "error", "-i", film, "-vn", "-acodec", "flac", "-ar", "16000", "-map", "0:1", "-ac",
             "1", "-y", flac});
        run(Common::toolPath(QStringLiteral("audiowaveform")),
            {"-i", flac, "-o", data, "--pixels-per-second", "50"});
    }
}
BENCHMARK(BM_TwoHourWaveformToolsYardstick)->Unit(benchmark::kMillisecond)->Iterations(2)->UseRealTime();

// Two hours of data points at 50 a second with a varying level.
QString twoHourData()
{
    static const QString path = [] {
        WaveformBuffer buffer;
        buffer.setSampleRate(16000);
        // 16000 samples a second / 320 samples a point = 50 points a second, the rate the loop
        // below fills in.
        buffer.setSamplesPerPixel(320);
        for (int p = 0; p < filmSeconds * 50; ++p) {
            // A slow sine times a jumpy factor between 0.3 and 0.993, so neighbouring columns
            // differ in height. For p = 1, 7919 % 100 = 19 gives 30000 * 0.013 * 0.433, stored as
            // 168. The product needs 64 bits: from p = 271,182 on it exceeds an int. The peak
            // stays below 30000, so it and its negative fit qint16.
            const auto peak = qint16(30000 * std::abs(std::sin(p * 0.013)) * (0.3 + 0.7 * ((qint64(p) * 7919) % 100) / 100.0));
            buffer.appendPair(qint16(-peak), peak);
        }
        const QString file = workDir().filePath(QStringLiteral("film.dat"));
        buffer.save(file, 16);
        return file;
    }();
    return path;
}

void BM_PaintStrip1920(benchmark::State& state)
{
    AudioWaveformWidget strip;
    strip.setTrackColors(0);
    strip.setAxisDuration(filmSeconds * 1000);
    strip.setHScale(float(state.range(0)));
    strip.setFixedHeight(50);
    strip.renderer()->load(twoHourData());
    // The view below starts ten seconds before this selection, and the play time lies in its
    // middle. Positions are asked for after setHScale, so they belong to the scale being measured.
    strip.setSelectedPixelRange({strip.timeToPixels(3600000), strip.timeToPixels(3610000)});
    strip.setPlayTime(3605000);
    const QRect view(strip.timeToPixels(3590000), 0, 1920, 50);
    QImage canvas(view.size(), QImage::Format_ARGB32_Premultiplied);
    for (auto _ : state) {
        // The region limits the paint to the 1920 columns in view and lands its left edge at x = 0
        // of the canvas. render paints at once and needs no shown window.
        strip.render(&canvas, QPoint(), QRegion(view), QWidget::DrawChildren);
        benchmark::DoNotOptimize(canvas.constBits());
    }
}
BENCHMARK(BM_PaintStrip1920)->Arg(20)->Arg(50)->Arg(100)->Unit(benchmark::kMicrosecond);

// The same columns, one draw call each.
void BM_PaintStrip1920OneCallPerColumnYardstick(benchmark::State& state)
{
    AudioWaveformRenderer renderer;
    renderer.load(twoHourData());
    const WaveformBuffer& data = renderer.data();
    QImage canvas(1920, 50, QImage::Format_ARGB32_Premultiplied);
    // The point at 3590 seconds, 179,500. The last column reads point 181,419, well inside the
    // 360,000.
    const int first = 3590 * 50;
    const QPen pen(QColor("#19ff8e"));
    for (auto _ : state) {
        QPainter painter(&canvas);
        painter.fillRect(canvas.rect(), QColor("#227349"));
        for (int x = 0; x < 1920; ++x) {
            painter.setPen(pen);
            // Scales a sample to 0.8 of the 25-pixel half height, cutting towards zero. A sample
            // of 30000 gives 600000 / 32768 = 18, so the line runs from y = 7 to y = 43; silence
            // gives a dot at y = 25.
            const int top = int(data.maxSample(0, first + x) * 0.8 * 25) / 32768;
            const int bottom = int(data.minSample(0, first + x) * 0.8 * 25) / 32768;
            painter.drawLine(x, 25 - top, x, 25 - bottom);
        }
        painter.end();
        benchmark::DoNotOptimize(canvas.constBits());
    }
}
BENCHMARK(BM_PaintStrip1920OneCallPerColumnYardstick)->Unit(benchmark::kMicrosecond);

// A move is caused by no button, so the held left button is passed in the buttons state, which is
// what marks it as a drag. sendEvent returns only after the widget has handled it, so the whole
// step falls in the timed loop.
void sendMove(QWidget* widget, int x)
{
    QMouseEvent event(QEvent::MouseMove, QPoint(x, 25), widget->mapToGlobal(QPoint(x, 25)), Qt::NoButton,
                      Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(widget, &event);
}

// 1,500 blocks end to end; the first is dragged right a pixel a step and pushes all the others.
// With a media duration every push also looks for room further on.
void BM_DubDragStep1500(benchmark::State& state)
{
    constexpr int count = 1500;
    constexpr int length = 2000;
    AxisPanelDub panel;
    for (int i = 0; i < count; ++i) {
        auto* block = new DialogBlock;
        // Keys only have to differ here, so each is a plain number turned into a key; i + 1 keeps
        // the first from being null.
        block->key = reinterpret_cast<BlockKeyType>(quintptr(i + 1));
        // Each block ends where the next begins, so there is no gap to absorb even the first pixel
        // of the drag.
        block->start = i * length;
        block->end = block->start + length;
        block->translation = QStringLiteral("Line %1").arg(i);
        panel.addBlock(block);
    }
    // With argument 1 the media lasts 12,000,000 ms, four times the 3,000,000 ms of blocks, which
    // leaves plenty of room to push into. With 0 no duration is set.
    if (state.range(0))
        panel.setMediaDuration(count * length * 4);
    panel.setPanelMinimumHeight(122);
    panel.setButtonMode(AxisPanelDub::MoveAndPush);
    panel.show();
    // The press must come before the moves and at the x they count on from, so that the first move
    // is a single pixel.
    QMouseEvent press(QEvent::MouseButtonPress, QPoint(50, 25), Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(&panel, &press);
    int x = 50;
    // The drag is never reset: x goes from 51 to 2050 over the fixed 2000 iterations, each step
    // starting from where the last left the blocks.
    for (auto _ : state)
        sendMove(&panel, ++x);
    // How far the last block ended up from its first place at 2,998,000 ms. Zero would mean the
    // push never reached it.
    state.counters["moved_ms"] = panel.blocks().last()->start - (count - 1) * length;
}
BENCHMARK(BM_DubDragStep1500)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond)->Iterations(2000);

} // namespace

int main(int argc, char** argv)
{
    if (!workDir().isValid())
        return 1;
    // Set before the temp path is asked for, so that code reading the variable finds the work
    // folder.
    qputenv("ZORVU_DATA_ROOT", QFile::encodeName(workDir().path()));
    QDir().mkpath(Common::tempPath());
    // Qt picks its platform plugin while QApplication is constructed, so this has to come first. A
    // platform already chosen in the environment is kept.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    // Needed before applicationDirPath can be asked for below, and before any benchmark makes a
    // widget.
    QApplication app(argc, argv);
    // Our waveform tool is built beside the program.
    qputenv("PATH", QFile::encodeName(QCoreApplication::applicationDirPath() + "/../bin") + ":" + qgetenv("PATH"));
    return runRegisteredBenchmarks(argc, argv);
}
