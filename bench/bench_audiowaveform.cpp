// Our audiowaveform on two hours of 16 kHz mono FLAC (what the pages extract from a film),
// against ffmpeg decoding the same file into its null muxer, with the peak memory of each.

#include "bench/benchmain.h"
#include "bench/childprocess.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QTemporaryDir>

namespace {

// Together these two give the picture its width: 7200 * 50 = 360,000 columns.
constexpr int kSeconds = 2 * 60 * 60;
constexpr int kPixelsPerSecond = 50;

// Made at first use and removed at exit with the audio and the outputs in it.
QTemporaryDir& folder()
{
    static QTemporaryDir dir;
    return dir;
}

// Encodes at the first call and remembers the outcome. A failure is kept as an empty path, which
// runEach tests for, and is not tried again.
const QString& twoHourAudio()
{
    static const QString path = [] {
        const QString name = folder().filePath(QStringLiteral("film.flac"));
        // Pink noise under a tone: nothing the encoder can fold away.
        const ChildRun made = runChild(
            {"ffmpeg", "-v", "error", "-nostdin", "-f", "lavfi", "-i",
             QStringLiteral("anoisesrc=d=%1:c=pink:r=16000:a=0.2").arg(kSeconds), "-f", "lavfi", "-i",
             QStringLiteral("sine=f=220:r=16000:d=%1").arg(kSeconds), "-filter_complex", "amix=inputs=2",
             "-ac", "1", "-c:a", "flac", "-y", name});
        return made.succeeded ? name : QString();
    }();
    return path;
}

QString tool()
{
    // Benchmarks are built beside the application folder.
    return QCoreApplication::applicationDirPath() + QStringLiteral("/../bin/audiowaveform");
}

// Callers build the command from twoHourAudio(), so the audio is already encoded before the timed
// loop is entered. Only starting the child and waiting for it is measured.
void runEach(benchmark::State& state, const QStringList& command)
{
    if (twoHourAudio().isEmpty()) {
        state.SkipWithError("ffmpeg could not make the audio");
        return;
    }
    long peakKiB = 0;
    for (auto _ : state) {
        const ChildRun run = runChild(command);
        // One failed run voids the whole benchmark. Leaving the loop early is allowed only because
        // SkipWithError was called first.
        if (!run.succeeded) {
            state.SkipWithError("the program failed");
            return;
        }
        // The highest peak over the iterations, not the last one; 51,200 KiB would print as 50
        // MiB.
        peakKiB = std::max(peakKiB, run.peakKiB);
    }
    state.counters["peak_MiB"] = double(peakKiB) / 1024;
}

void BM_FFmpegDecodeToNull(benchmark::State& state)
{
    runEach(state, {"ffmpeg", "-v", "error", "-nostdin", "-i", twoHourAudio(), "-f", "null", "-"});
}
// Wall time, because the work happens in a child process whose CPU time is not counted as this
// one's.
BENCHMARK(BM_FFmpegDecodeToNull)->Unit(benchmark::kMillisecond)->Iterations(3)->UseRealTime();

void BM_AudiowaveformData(benchmark::State& state)
{
    // Every iteration writes to the same path, so the folder holds one data file however many runs
    // there are.
    runEach(state, {tool(), "-i", twoHourAudio(), "-o", folder().filePath(QStringLiteral("film.dat")),
                    "--pixels-per-second", QString::number(kPixelsPerSecond)});
}
BENCHMARK(BM_AudiowaveformData)->Unit(benchmark::kMillisecond)->Iterations(3)->UseRealTime();

void BM_AudiowaveformPicture(benchmark::State& state)
{
    // The width is seconds times pixels per second, so the picture holds the whole two hours at
    // one column a point instead of a first screenful.
    runEach(state, {tool(), "-i", twoHourAudio(), "-o", folder().filePath(QStringLiteral("film.png")),
                    "--pixels-per-second", QString::number(kPixelsPerSecond), "-w",
                    QString::number(kSeconds * kPixelsPerSecond), "-h", "128", "--no-axis-labels",
                    "--waveform-color", "4af2a7", "--background-color", "00000000"});
}
BENCHMARK(BM_AudiowaveformPicture)->Unit(benchmark::kMillisecond)->Iterations(3)->UseRealTime();

} // namespace

ZORVUE_BENCHMARK_MAIN()
