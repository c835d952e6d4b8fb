// Reading the frames of a burnt-in subtitle recognition run (stage 1 of the grabbing worker) on a
// two-minute 1080p clip, beside decoding the same clip with the FFmpeg libraries alone.

#include "bench/benchmain.h"
#include "bench/benchtiming.h"
#include "core/common_paths.h"
#include "media/ffmpeghandles.h"
#include "media/grabsubtitleworker.h"

#include <QDir>
#include <QEventLoop>
#include <QFile>
#include <QTemporaryDir>

#include <limits>

namespace {

const QTemporaryDir& folder()
{
    // Created on first use and removed with its contents at program exit. The clip and the packer
    // script share it.
    static const QTemporaryDir dir;
    return dir;
}

// Two minutes of 1080p at 25 fps with a new white line every five seconds.
const QString& clip()
{
    // The initialiser runs once, so later calls cost no encoding; a failure is remembered as an
    // empty path.
    static const QString path = [] {
        const QString file = folder().filePath("film.mp4");
        QStringList texts;
        for (int i = 0; i < 24; ++i)
            texts << QStringLiteral("drawtext=text=Line %1:fontcolor=white:fontsize=64:x=400:y=950:"
                                    "enable='between(t,%2,%3)'")
                         .arg(i)
                         .arg(i * 5)
                         .arg(i * 5 + 4);
        // Starts as a failure, so only a run that reports 0 yields a clip.
        int code = -1;
        Common::runProcess(Common::toolPath("ffmpeg"),
                           {"-v", "error", "-f", "lavfi", "-i", "testsrc2=s=1920x1080:r=25:d=120",
                            "-vf", "drawbox=y=900:h=180:color=black:t=fill," + texts.join(','),
                            "-c:v", "libx264", "-preset", "ultrafast", "-pix_fmt", "yuv420p", "-y",
                            file},
                           600000, &code);
        return code == 0 ? file : QString();
    }();
    return path;
}

int decodeAll(const QString& path)
{
    FFmpegHandles::Input input = FFmpegHandles::openInput(path);
    avformat_find_stream_info(input.get(), nullptr);
    const int index = av_find_best_stream(input.get(), AVMEDIA_TYPE_VIDEO, -1, -1, nullptr, 0);
    const AVCodec* decoder = avcodec_find_decoder(input->streams[index]->codecpar->codec_id);
    FFmpegHandles::Codec codec(avcodec_alloc_context3(decoder));
    avcodec_parameters_to_context(codec.get(), input->streams[index]->codecpar);
    avcodec_open2(codec.get(), decoder, nullptr);
    FFmpegHandles::Frame frame(av_frame_alloc());
    FFmpegHandles::Packet packet(av_packet_alloc());
    int frames = 0;
    while (av_read_frame(input.get(), packet.get()) >= 0) {
        // A packet may give no frame or several, so the decoder is emptied before the next one is
        // sent.
        if (packet->stream_index == index && avcodec_send_packet(codec.get(), packet.get()) >= 0)
            while (avcodec_receive_frame(codec.get(), frame.get()) >= 0)
                ++frames;
        // Releases the packet's data before it is reused, including packets of other streams.
        av_packet_unref(packet.get());
    }
    // A null packet marks the end of the stream and makes the decoder hand over the frames it
    // still holds; without it the count would fall short.
    avcodec_send_packet(codec.get(), nullptr);
    while (avcodec_receive_frame(codec.get(), frame.get()) >= 0)
        ++frames;
    return frames;
}

// Stage 1 only: the packer that follows fails at once.
void readFrames(GrabSubtitleWorker& worker)
{
    QEventLoop loop;
    // Queued, so that a signal sent while startGrab is still running is delivered inside the loop.
    // A direct quit before exec would have no effect and the wait would not end.
    QObject::connect(&worker, &GrabSubtitleWorker::finished, &loop, &QEventLoop::quit,
                     Qt::QueuedConnection);
    worker.startGrab();
    loop.exec();
}

void BM_GrabReadFrames(benchmark::State& state)
{
    if (clip().isEmpty()) {
        state.SkipWithError("no clip: ffmpeg failed");
        return;
    }
    // A script that exits with 1 stands in for the packer, and its folder goes first on PATH so
    // that it is found before an installed one. This has to be in place before the worker starts.
    QFile packer(folder().filePath("bsdtar"));
    packer.open(QIODevice::WriteOnly);
    packer.write("#!/bin/sh\nexit 1\n");
    packer.close();
    packer.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    qputenv("PATH", QFile::encodeName(folder().path()) + ':' + qgetenv("PATH"));

    GrabSubtitleWorker worker;
    worker.setVideoFile(clip());
    // Covers rows 900 to 1059, inside the black band that starts at row 900, and contains the
    // start of the text at (400, 950).
    worker.setSubtitleRect(QRect(300, 900, 1320, 160));
    worker.setSubtitleColor(QColor(255, 255, 255));
    double bestOurs = std::numeric_limits<double>::max();
    double bestYardstick = std::numeric_limits<double>::max();
    for (auto _ : state) {
        // The minimum of the runs is kept, as it is the least disturbed by other load.
        bestOurs = std::min(bestOurs, secondsOfRun([&] { readFrames(worker); }));
        // Keeps the decoding yardstick out of the reported time.
        state.PauseTiming();
        bestYardstick = std::min(bestYardstick, secondsOfRun([] { benchmark::DoNotOptimize(decodeAll(clip())); }));
        state.ResumeTiming();
    }
    // 1 means reading the frames took as long as plain decoding; 6 s against 4 s would give 1.5.
    state.counters["x_decode_only"] = bestOurs / bestYardstick;
    state.counters["images"] =
        QDir(GrabSubtitleWorker::defaultImagesDir(clip())).entryList({"*.jpg"}, QDir::Files).size();
}
BENCHMARK(BM_GrabReadFrames)->Unit(benchmark::kMillisecond)->Iterations(2);

} // namespace

ZORVUE_BENCHMARK_MAIN()
