// The frame index of a feature film: reading the probe's packet listing, look-ups, and
// thumbnails near the end of a long clip, each beside a yardstick in the same program; the
// frame-index dialog on the listings of two-hour films beside the probe's own run.

#include "Frames/linedialogs/loadframeinfoprogressdialog.h"
#include "core/common_paths.h"
#include "bench/benchmain.h"
#include "media/ffmpegdecode.h"
#include "media/packetlistingparser.h"
#include "media/videoframeinfo.h"
#include "media/videoframeinfoloader.h"

#include <QDir>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QFileInfo>
#include <QProcess>
#include <QRandomGenerator>
#include <QTemporaryDir>

#include <algorithm>
#include <map>
#include <vector>

namespace {

constexpr int kPackets = 180000;
constexpr double kFrameSeconds = 0.04;

// Packets in decoding order of a stream with two B-frames: I P B B P B B ...
const QByteArray& filmListing()
{
    static const QByteArray listing = [] {
        QByteArray text;
        text.reserve(kPackets * 64);
        for (int i = 0; i < kPackets; ++i) {
            const int group = i % 3;
            const int shown = group == 0 ? (i == 0 ? 0 : i + 2) : i - 1;
            text += "[PACKET]\npts_time=" + QByteArray::number(shown * kFrameSeconds, 'f', 6)
                    + "\ndts_time=" + QByteArray::number((i - 2) * kFrameSeconds, 'f', 6)
                    + "\nflags=" + (i % 250 == 0 ? "K_" : "__") + "_\n[/PACKET]\n";
        }
        return text;
    }();
    return listing;
}

void BM_ParsePacketListing(benchmark::State& state)
{
    const QByteArray& listing = filmListing();
    constexpr int kChunk = 64 * 1024;
    for (auto _ : state) {
        VideoFrameInfo info;
        info.setStartTimeAndDuration(-1, kPackets * kFrameSeconds);
        PacketListingParser parser(info);
        for (int i = 0; i < listing.size(); i += kChunk)
            parser.feed(QByteArray::fromRawData(listing.constData() + i, qMin(kChunk, listing.size() - i)));
        parser.finish();
        benchmark::DoNotOptimize(info.frameTime(kPackets / 2));
    }
    state.counters["packets"] = kPackets;
}
BENCHMARK(BM_ParsePacketListing)->Unit(benchmark::kMillisecond);

// Yardstick: split the same text into lines and read the numbers, keeping nothing sorted.
void BM_YardstickLineSplit(benchmark::State& state)
{
    const QByteArray& listing = filmListing();
    for (auto _ : state) {
        std::vector<double> times;
        times.reserve(kPackets);
        for (const QByteArray& line : listing.split('\n')) {
            if (line.startsWith("pts_time="))
                times.push_back(line.mid(9).toDouble());
        }
        benchmark::DoNotOptimize(times.data());
    }
}
BENCHMARK(BM_YardstickLineSplit)->Unit(benchmark::kMillisecond);

constexpr int kLookups = 1000000;

std::vector<double> lookupTimes()
{
    std::vector<double> times(kLookups);
    QRandomGenerator random(7);
    for (double& time : times)
        time = random.generateDouble() * kPackets * kFrameSeconds;
    return times;
}

void BM_MillionLookups(benchmark::State& state)
{
    VideoFrameInfo info;
    for (int i = 0; i < kPackets; ++i)
        info.addPacket({i * kFrameSeconds, i * kFrameSeconds, i * kFrameSeconds, i % 250 == 0});
    const std::vector<double> times = lookupTimes();
    for (auto _ : state) {
        qint64 sum = 0;
        for (double time : times)
            sum += info.findFrameIndex(time, VideoFrameInfo::Nearest);
        benchmark::DoNotOptimize(sum);
    }
    state.counters["lookups"] = kLookups;
}
BENCHMARK(BM_MillionLookups)->Unit(benchmark::kMillisecond);

// Yardstick: the standard library's binary search over the bare times.
void BM_YardstickLowerBound(benchmark::State& state)
{
    std::vector<double> frames(kPackets);
    for (int i = 0; i < kPackets; ++i)
        frames[size_t(i)] = i * kFrameSeconds;
    const std::vector<double> times = lookupTimes();
    for (auto _ : state) {
        qint64 sum = 0;
        for (double time : times)
            sum += std::lower_bound(frames.begin(), frames.end(), time) - frames.begin();
        benchmark::DoNotOptimize(sum);
    }
}
BENCHMARK(BM_YardstickLowerBound)->Unit(benchmark::kMillisecond);

// A clip of 1:55:00 at 25 frames a second, made once and kept in the temporary folder.
QString longClip()
{
    const QString path = QDir::temp().filePath(QStringLiteral("zorvue-bench-long-clip.mp4"));
    if (QFileInfo(path).size() > 0)
        return path;
    QProcess ffmpeg;
    ffmpeg.start(Common::toolPath(QStringLiteral("ffmpeg")),
                 {"-v", "error", "-f", "lavfi", "-i", "testsrc2=s=64x36:r=25:d=6900", "-c:v", "libx264",
                  "-preset", "ultrafast", "-g", "250", "-y", path});
    ffmpeg.waitForFinished(-1);
    return ffmpeg.exitCode() == 0 ? path : QString();
}

struct LongClipIndex {
    QString path;
    VideoFrameInfo info;
    qint64 loadMs = 0;
};

LongClipIndex& longClipIndex()
{
    static LongClipIndex index;
    if (index.path.isEmpty()) {
        index.path = longClip();
        VideoFrameInfoLoader loader;
        QEventLoop loop;
        QObject::connect(&loader, &VideoFrameInfoLoader::finished, &loop, &QEventLoop::quit);
        QElapsedTimer timer;
        timer.start();
        loader.start(&index.info, index.path);
        loop.exec();
        index.loadMs = timer.elapsed();
    }
    return index;
}

// Six frames around 1:50:00: three before, the frame and two after.
void BM_SixThumbnailsNear1h50(benchmark::State& state)
{
    LongClipIndex& index = longClipIndex();
    if (!index.info.hasFrames()) {
        state.SkipWithError("no long clip");
        return;
    }
    const int middle = index.info.findFrameIndex(6600, VideoFrameInfo::Nearest);
    QList<FFmpegDecode::FrameRequest> requests;
    for (int number = middle - 3; number <= middle + 2; ++number) {
        FFmpegDecode::FrameRequest request;
        static_cast<VideoFrameInfo::Frame&>(request) = index.info.frameAt(number);
        request.frameNumber = number;
        requests.append(request);
    }
    for (auto _ : state) {
        QTemporaryDir folder;
        QList<QPair<QString, FFmpegDecode::FrameRequest>> results;
        if (!FFmpegDecode::extractFramesAt(index.path, folder.path(), QSize(160, 90), requests, 1000, results))
            state.SkipWithError("frames not found");
    }
    state.counters["index_load_ms"] = double(index.loadMs);
    state.counters["frames_indexed"] = index.info.frameCount();
}
BENCHMARK(BM_SixThumbnailsNear1h50)->Unit(benchmark::kMillisecond);

// Yardstick: ffmpeg's own input seek for the same six frames, as a child process.
void BM_YardstickFfmpegSeek(benchmark::State& state)
{
    const QString path = longClipIndex().path;
    for (auto _ : state) {
        QTemporaryDir folder;
        QProcess ffmpeg;
        ffmpeg.start(Common::toolPath(QStringLiteral("ffmpeg")),
                     {"-v", "error", "-ss", "6599.88", "-i", path, "-frames:v", "6", "-s", "160x90",
                      folder.filePath(QStringLiteral("%d.jpg"))});
        ffmpeg.waitForFinished(-1);
    }
}
BENCHMARK(BM_YardstickFfmpegSeek)->Unit(benchmark::kMillisecond);

constexpr int kFilmSeconds = 7200;
constexpr int kFilmPackets25 = 180000;
constexpr int kFilmPackets60 = 432000;

int frameRateOf(int packets)
{
    return packets == kFilmPackets60 ? 60 : 25;
}

// A two-hour film at `rate` frames a second, made once and kept in the temporary folder.
QString twoHourFilm(int rate)
{
    const QString path = QDir::temp().filePath(QStringLiteral("zorvue-bench-2h-%1fps.mp4").arg(rate));
    if (QFileInfo(path).size() > 0)
        return path;
    QProcess ffmpeg;
    ffmpeg.start(Common::toolPath(QStringLiteral("ffmpeg")),
                 {"-v", "error", "-f", "lavfi", "-i",
                  QStringLiteral("testsrc2=s=64x36:r=%1:d=%2").arg(rate).arg(kFilmSeconds), "-c:v",
                  "libx264", "-preset", "ultrafast", "-threads", "2", "-g", "250", "-y", path});
    ffmpeg.waitForFinished(-1);
    return ffmpeg.exitCode() == 0 ? path : QString();
}

const QStringList& packetListingArguments()
{
    static const QStringList arguments{"-select_streams", "v:0", "-show_packets", "-show_entries",
                                       "packet=pts_time,dts_time,flags", "-of", "default"};
    return arguments;
}

// The probe's packet listing of the film, with the arguments of the dialog's second run,
// captured once beside the film.
QString capturedListing(int rate)
{
    static std::map<int, QString> listings;
    QString& listing = listings[rate];
    if (!listing.isEmpty())
        return listing;
    const QString film = twoHourFilm(rate);
    if (film.isEmpty())
        return {};
    const QString path = film + QStringLiteral(".listing");
    if (QFileInfo(path).size() == 0) {
        QProcess probe;
        probe.setStandardOutputFile(path);
        probe.setStandardErrorFile(QProcess::nullDevice());
        probe.start(Common::toolPath(QStringLiteral("ffprobe")),
                    QStringList{"-i", film} + packetListingArguments());
        probe.waitForFinished(-1);
        if (probe.exitCode() != 0)
            return {};
    }
    listing = path;
    return listing;
}

// A stand-in "ffprobe" first on PATH that answers the duration run at once and replays the
// captured listing of $ZORVUE_LISTING in writes of $ZORVUE_CHUNK bytes.
class ListingReplay {
public:
    ListingReplay(const QString& listing, int chunk)
    {
        QFile script(folder.filePath(QStringLiteral("ffprobe")));
        if (script.open(QIODevice::WriteOnly)) {
            script.write("#!/bin/sh\n"
                         "case \"$*\" in *-show_format*) "
                         "echo '{\"format\": {\"duration\": \"7200.000000\"}}'; exit 0;; esac\n"
                         "exec dd if=\"$ZORVUE_LISTING\" bs=\"$ZORVUE_CHUNK\" status=none\n");
            script.close();
            script.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        }
        qputenv("ZORVUE_LISTING", QFile::encodeName(listing));
        qputenv("ZORVUE_CHUNK", QByteArray::number(chunk));
        qputenv("PATH", QFile::encodeName(folder.path()) + ':' + originalPath);
    }
    ~ListingReplay() { qputenv("PATH", originalPath); }
    ListingReplay(const ListingReplay&) = delete;
    ListingReplay& operator=(const ListingReplay&) = delete;

    QString program() const { return folder.filePath(QStringLiteral("ffprobe")); }

private:
    QTemporaryDir folder;
    QByteArray originalPath = qgetenv("PATH");
};

// The dialog from construction to the end of its exec, both runs answered by the replay.
void BM_FrameIndexDialog(benchmark::State& state)
{
    const int packets = int(state.range(0));
    const QString listing = capturedListing(frameRateOf(packets));
    if (listing.isEmpty()) {
        state.SkipWithError("no captured listing");
        return;
    }
    const QString film = twoHourFilm(frameRateOf(packets));
    const ListingReplay replay(listing, int(state.range(1)));
    for (auto _ : state) {
        auto info = QSharedPointer<VideoFrameInfo>::create();
        info->setVideoFile(film);
        LoadFrameInfoProgressDialog dialog(info);
        dialog.exec();
        if (dialog.loadResult() != 0 || info->frameCount() != packets)
            state.SkipWithError("the index is not complete");
    }
    state.counters["packets"] = packets;
}
BENCHMARK(BM_FrameIndexDialog)
    ->ArgsProduct({{kFilmPackets25, kFilmPackets60}, {4 * 1024, 64 * 1024}})
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

// Yardstick: the same replay read to its end by a bare process and thrown away: the pipe's share.
void BM_YardstickReplayDrain(benchmark::State& state)
{
    const int packets = int(state.range(0));
    const QString listing = capturedListing(frameRateOf(packets));
    if (listing.isEmpty()) {
        state.SkipWithError("no captured listing");
        return;
    }
    const ListingReplay replay(listing, int(state.range(1)));
    for (auto _ : state) {
        QProcess probe;
        QEventLoop loop;
        qint64 bytes = 0;
        QObject::connect(&probe, &QProcess::readyReadStandardOutput, &loop,
                         [&] { bytes += probe.readAllStandardOutput().size(); });
        QObject::connect(&probe, qOverload<int, QProcess::ExitStatus>(&QProcess::finished), &loop,
                         &QEventLoop::quit);
        probe.start(replay.program(), packetListingArguments(), QIODevice::ReadOnly);
        loop.exec();
        benchmark::DoNotOptimize(bytes);
    }
}
BENCHMARK(BM_YardstickReplayDrain)
    ->ArgsProduct({{kFilmPackets25, kFilmPackets60}, {4 * 1024, 64 * 1024}})
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

// Yardstick: the probe's own packet listing of the two-hour film, printed to nowhere.
void BM_YardstickProbeTwoHourFilm(benchmark::State& state)
{
    const int rate = int(state.range(0));
    const QString film = twoHourFilm(rate);
    if (film.isEmpty()) {
        state.SkipWithError("no film");
        return;
    }
    for (auto _ : state) {
        QProcess probe;
        probe.setStandardOutputFile(QProcess::nullDevice());
        probe.setStandardErrorFile(QProcess::nullDevice());
        probe.start(Common::toolPath(QStringLiteral("ffprobe")),
                    QStringList{"-i", film} + packetListingArguments());
        probe.waitForFinished(-1);
    }
}
BENCHMARK(BM_YardstickProbeTwoHourFilm)
    ->Arg(25)
    ->Arg(60)
    ->Iterations(2)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

} // namespace

// The dialog is a window: an application of widgets, on no screen.
ZORVUE_WIDGETS_BENCHMARK_MAIN()
