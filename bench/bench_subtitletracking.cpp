// Subtitle tracking on ten-minute cuts: fingerprinting a 1080p H.264 cut beside ffmpeg scaling
// the same file to 64 x 64 grey into its null muxer, and the audio search of 1,500 lines over two
// 48 kHz cuts beside loading their two WAV files, with the process's peak memory.

#include "bench/benchmain.h"
#include "bench/childprocess.h"
#include "media/submatch.h"

#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>

namespace {

constexpr int kSeconds = 600;
constexpr int kLines = 1500;

QTemporaryDir& folder()
{
    static QTemporaryDir dir;
    return dir;
}

QString made(const QString& name, const QStringList& arguments)
{
    const QString path = folder().filePath(name);
    if (QFile::exists(path))
        return path;
    const ChildRun run = runChild(QStringList{"ffmpeg", "-v", "error", "-nostdin"} + arguments + QStringList{"-y", path});
    return run.succeeded ? path : QString();
}

void BM_FingerprintCut(benchmark::State& state)
{
    const QString cut = made(QStringLiteral("film.mp4"),
                             {"-f", "lavfi", "-i", QStringLiteral("testsrc2=s=1920x1080:r=24:d=%1").arg(kSeconds),
                              "-c:v", "libx264", "-preset", "veryfast", "-crf", "28", "-pix_fmt", "yuv420p"});
    if (cut.isEmpty()) {
        state.SkipWithError("ffmpeg could not make the cut");
        return;
    }
    double ours = 0;
    double ffmpeg = 0;
    for (auto _ : state) {
        QElapsedTimer timer;
        timer.start();
        SubMatchVideoInfo info(cut);
        info.computeFingerprints(std::atomic<int>{0});
        ours += timer.nsecsElapsed() / 1e9;
        benchmark::DoNotOptimize(info.fingerprints().size());
        timer.restart();
        runChild({"ffmpeg", "-v", "error", "-nostdin", "-i", cut, "-an", "-vf",
                  "scale=64:64:flags=fast_bilinear,format=gray", "-f", "null", "-"});
        ffmpeg += timer.nsecsElapsed() / 1e9;
    }
    state.counters["ours_s"] = ours / state.iterations();
    state.counters["ffmpeg_s"] = ffmpeg / state.iterations();
    state.counters["ratio"] = ours / ffmpeg;
}
BENCHMARK(BM_FingerprintCut)->Unit(benchmark::kMillisecond)->Iterations(2)->UseRealTime();

long ownPeakKiB()
{
    QFile status(QStringLiteral("/proc/self/status"));
    return highWaterKiB(status);
}

void BM_AudioSearch(benchmark::State& state)
{
    // A tone whose pitch changes every second over noise; the edited cut starts 150 ms later, so
    // every search walks a few candidates before it meets its line.
    const QString tone = QStringLiteral("aevalsrc='0.5*sin(2*PI*(300+37*mod(floor(t),29))*t)':s=48000:d=%1")
                             .arg(kSeconds);
    const QString before = made(QStringLiteral("before.wav"), {"-f", "lavfi", "-i", tone, "-c:a", "pcm_s16le"});
    const QString after =
        made(QStringLiteral("after.wav"),
             {"-f", "lavfi", "-i", tone, "-af", "adelay=150", "-c:a", "pcm_s16le", "-t", QString::number(kSeconds)});
    if (before.isEmpty() || after.isEmpty()) {
        state.SkipWithError("ffmpeg could not make the sound");
        return;
    }
    double search = 0;
    double load = 0;
    for (auto _ : state) {
        QElapsedTimer timer;
        timer.start();
        {
            AudioSampleFile a;
            AudioSampleFile b;
            a.load(before);
            b.load(after);
            load += timer.nsecsElapsed() / 1e9;
        }

        SubMatchVideoInfo beforeCut(before);
        SubMatchVideoInfo afterCut(after);
        beforeCut.prepareAudio();
        afterCut.prepareAudio();
        beforeCut.setAudioPath(before);
        afterCut.setAudioPath(after);
        SubMatch match(beforeCut, afterCut);
        match.setAudioThreshold(0.8f);
        timer.restart();
        int found = 0;
        for (int i = 0; i < kLines; ++i) {
            const qint64 start = 1000 + qint64(i) * (kSeconds - 4) * 1000 / kLines;
            const SubMatch::AudioMatch place = match.searchAudio(start, start + 1600, start, 1600);
            found += place.score > 0.8f ? 1 : 0;
        }
        search += timer.nsecsElapsed() / 1e9;
        state.counters["found"] = found;
    }
    // Loading both files is in the searched time too: the first search loads them.
    state.counters["search_s"] = search / state.iterations();
    state.counters["load_s"] = load / state.iterations();
    state.counters["ratio"] = search / load;
    // The yardstick frees its samples before the search, so the peak is the search's.
    state.counters["peak_MiB"] = double(ownPeakKiB()) / 1024;
    state.counters["search_2h_s"] = search / state.iterations() * 12;
}
BENCHMARK(BM_AudioSearch)->Unit(benchmark::kMillisecond)->Iterations(1)->UseRealTime();

} // namespace

ZORVUE_BENCHMARK_MAIN()
