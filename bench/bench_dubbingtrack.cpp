// The dubbed track of many cached 1 s clips with a silence between each two, against one
// concat-demuxer run over the same files written by hand; the same track where every tenth
// clip runs 0.5 s into the next line's time and is cut and mixed into its clip, once with one
// clip for all such lines and once with clips of their own; and the silence
// plan of 50,000 gaps against sorting the same gaps. Report the ratios of the times.

#include "bench/benchmain.h"
#include "bench/childprocess.h"

#include "Frames/dubbing/dubbingworker.h"
#include "core/common_paths.h"
#include "table/subtitletablemodel.h"

#include <QDataStream>
#include <QDir>
#include <QEventLoop>
#include <QFile>
#include <QRandomGenerator>
#include <QStandardItem>

#include <algorithm>
#include <cmath>
#include <memory>

namespace {

constexpr int kClipMs = 1000;
constexpr int kGapMs = 500;

QTemporaryDir& folder()
{
    static QTemporaryDir dir;
    return dir;
}

QString projectPath()
{
    return folder().filePath(QStringLiteral("bench.zvuml"));
}

bool makeClip(const QString& path, int ms)
{
    return QFileInfo::exists(path)
           || runChild({"ffmpeg", "-v", "error", "-nostdin", "-f", "lavfi", "-i",
                        QStringLiteral("sine=f=440:r=48000:d=%1").arg(ms / 1000.0), "-ac", "1", "-c:a", "pcm_s16le",
                        "-y", path})
                  .succeeded;
}

// A 48 kHz mono 16-bit tone of the given peak, written here: a few hundred distinct clips would take ffmpeg longer
// to make than the track takes to assemble.
bool writeTone(const QString& path, int ms, int frequency, int amplitude)
{
    if (QFileInfo::exists(path))
        return true;
    const quint32 frames = quint32(ms) * 48;
    QByteArray data;
    QDataStream out(&data, QIODevice::WriteOnly);
    out.setByteOrder(QDataStream::LittleEndian);
    out.writeRawData("RIFF", 4);
    out << quint32(36 + frames * 2);
    out.writeRawData("WAVEfmt ", 8);
    out << quint32(16) << quint16(1) << quint16(1) << quint32(48000) << quint32(96000) << quint16(2) << quint16(16);
    out.writeRawData("data", 4);
    out << quint32(frames * 2);
    for (quint32 i = 0; i < frames; ++i)
        out << qint16(amplitude * std::sin(2 * M_PI * frequency * i / 48000.0));
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(data) == data.size();
}

// Lines of equal text and voice share one clip, as the cache makes them; with `overrunEvery`,
// that line of each so many has a clip as long as its line and the gap after it, and half a
// second more. With `distinctOverruns` each overrunning clip and the clip after it are files of
// their own, so that no cut, loudness or mix of one serves another.
std::unique_ptr<SubtitleTableModel> dubbedLines(int count, int overrunEvery = 0, bool distinctOverruns = false)
{
    constexpr int kOverrunMs = kClipMs + kGapMs + 500;
    const QString dubbing = Common::dubbingFilePath(projectPath(), QString());
    QDir().mkpath(dubbing);
    if (!makeClip(dubbing + QStringLiteral("clip.wav"), kClipMs)
        || (overrunEvery > 0 && !makeClip(dubbing + QStringLiteral("long.wav"), kOverrunMs)))
        return nullptr;
    SubCtx::SubtitleData document;
    for (int i = 0; i < count; ++i) {
        const bool overruns = overrunEvery > 0 && i % overrunEvery == overrunEvery - 1;
        const bool afterOverrun = overrunEvery > 0 && i % overrunEvery == 0 && i > 0;
        QString clip = overruns ? QStringLiteral("long.wav") : QStringLiteral("clip.wav");
        if (distinctOverruns && (overruns || afterOverrun)) {
            clip = QStringLiteral("%1%2.wav").arg(overruns ? "long" : "next").arg(i);
            // Loudnesses apart, so that the mixes weigh their two sides differently.
            if (!writeTone(dubbing + clip, overruns ? kOverrunMs : kClipMs, 200 + i, 2000 + i * 37 % 9000))
                return nullptr;
        }
        SubCtx::SubtitleDialog line;
        line.start = kGapMs + i * (kClipMs + kGapMs);
        line.end = line.start + kClipMs;
        line.ext.translation = QStringLiteral("line");
        line.dubTrans.status = 3;
        line.dubTrans.voiceCode = QStringLiteral("v");
        line.dubTrans.text = clip;
        line.dubTrans.duration = overruns ? kOverrunMs : kClipMs;
        document.primaryPart.dialogs << line;
    }
    auto model = std::make_unique<SubtitleTableModel>();
    model->load(document);
    model->sortRowIndex();
    model->refreshDubLineSpacing();
    return model;
}

void runDubTrack(benchmark::State& state, int overrunEvery, bool distinctOverruns = false)
{
    const int count = int(state.range(0));
    std::unique_ptr<SubtitleTableModel> model = dubbedLines(count, overrunEvery, distinctOverruns);
    if (!model) {
        state.SkipWithError("ffmpeg could not make the clip");
        return;
    }
    const QString project = projectPath();
    DubbingWorker worker(&project, 0);
    worker.setModel(model.get());
    QList<QStandardItem*> items;
    for (int row = 0; row < model->rowCount(); ++row)
        items << model->item(row, 0);
    bool ok = false;
    QObject::connect(&worker, &DubbingWorker::synthesisOutputFinished, [&ok](bool succ, QString) { ok = succ; });
    const QString output = folder().filePath(QStringLiteral("track.wav"));
    for (auto _ : state) {
        worker.onSynthesisAudioOutput(items, output);
        if (!ok) {
            state.SkipWithError("the track failed");
            return;
        }
    }
    QFile::remove(output);
    QFile::remove(Common::dubbingFilePath(project, QStringLiteral("concat.wav")));
}

void BM_DubTrack(benchmark::State& state)
{
    runDubTrack(state, 0);
}
BENCHMARK(BM_DubTrack)->Arg(1500)->Arg(10000)->Unit(benchmark::kMillisecond)->Iterations(2)->UseRealTime();

// Every tenth line overruns: each such line is cut in two and its rest mixed into the next clip.
void BM_DubTrackOverrunning(benchmark::State& state)
{
    runDubTrack(state, 10);
}
BENCHMARK(BM_DubTrackOverrunning)->Arg(1500)->Unit(benchmark::kMillisecond)->Iterations(1)->UseRealTime();

// The same where every overrunning clip and the clip it runs into are files of their own.
void BM_DubTrackOverrunningDistinct(benchmark::State& state)
{
    runDubTrack(state, 10, true);
}
BENCHMARK(BM_DubTrackOverrunningDistinct)->Arg(1500)->Unit(benchmark::kMillisecond)->Iterations(1)->UseRealTime();

void BM_OneConcatRunYardstick(benchmark::State& state)
{
    const int count = int(state.range(0));
    if (!dubbedLines(1)) {
        state.SkipWithError("ffmpeg could not make the clip");
        return;
    }
    const QString dubbing = Common::dubbingFilePath(projectPath(), QString());
    const QString silence = dubbing + QStringLiteral("null_%1.wav").arg(kGapMs);
    if (!runChild({"ffmpeg", "-v", "error", "-nostdin", "-f", "lavfi", "-i",
                   QStringLiteral("anullsrc=r=48000:cl=mono:duration=%1ms").arg(kGapMs), "-y", silence})
             .succeeded) {
        state.SkipWithError("ffmpeg could not make the silence");
        return;
    }
    QByteArray list;
    for (int i = 0; i < count; ++i)
        list += "file '" + QFile::encodeName(silence) + "'\nfile '" + QFile::encodeName(dubbing + "clip.wav") + "'\n";
    const QString listPath = folder().filePath(QStringLiteral("hand.txt"));
    QFile file(listPath);
    if (!file.open(QIODevice::WriteOnly) || file.write(list) != list.size()) {
        state.SkipWithError("the list could not be written");
        return;
    }
    file.close();
    const QString output = folder().filePath(QStringLiteral("hand.wav"));
    for (auto _ : state) {
        if (!runChild({"ffmpeg", "-v", "error", "-nostdin", "-f", "concat", "-safe", "0", "-i", listPath, "-ac", "2",
                       "-y", output})
                 .succeeded) {
            state.SkipWithError("ffmpeg failed");
            return;
        }
    }
    QFile::remove(output);
}
BENCHMARK(BM_OneConcatRunYardstick)->Arg(1500)->Arg(10000)->Unit(benchmark::kMillisecond)->Iterations(2)->UseRealTime();

QList<int> gaps()
{
    QRandomGenerator random(73);
    QList<int> values;
    for (int i = 0; i < 50000; ++i)
        values << random.bounded(50, 5000);
    return values;
}

void BM_SilencePlan(benchmark::State& state)
{
    const QList<int> values = gaps();
    for (auto _ : state)
        benchmark::DoNotOptimize(DubbingWorker::planSilences(values));
}
BENCHMARK(BM_SilencePlan)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_SortGapsYardstick(benchmark::State& state)
{
    const QList<int> values = gaps();
    for (auto _ : state) {
        QList<int> sorted = values;
        std::sort(sorted.begin(), sorted.end());
        benchmark::DoNotOptimize(sorted);
    }
}
BENCHMARK(BM_SortGapsYardstick)->Unit(benchmark::kMillisecond)->UseRealTime();

} // namespace

ZORVUE_BENCHMARK_MAIN()
