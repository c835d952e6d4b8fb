// Motion tracking: the frames of a 5 s line at 1:50:00 of a 2 h 1080p film against ffmpeg cutting
// the same span into pictures; our tracker over those 125 frames against ffmpeg only reading
// them; the tracked lines of 10,000 frames with corner-pin data against reading their keyframe
// text alone. Each pair runs in the same iteration and is reported as a ratio.

#include "ass/motionhandler.h"
#include "bench/benchmain.h"
#include "bench/benchtiming.h"
#include "bench/childprocess.h"
#include "media/ffmpegdecode.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

namespace {

// Prepares its inputs lazily in one temporary folder: a long film, the extracted pictures of one
// line, and synthetic tracker texts. The film and the pictures are built once on first request,
// with an empty path standing for failure, and the benchmarks ask for them before their loops so
// that making them is not timed. In a loop our side and its yardstick run one after the other,
// their seconds are summed separately, and the counters give means and the ratio of the sums.
constexpr int kFilmSeconds = 2 * 60 * 60;
constexpr int kSegmentSeconds = 10;
// 110 minutes, or 6,600,000 ms. That is 660 pieces of 10 s, so the line nominally begins where a
// piece, and with it a key frame, begins.
constexpr int kLineStartMs = (60 + 50) * 60 * 1000;
constexpr int kLineMs = 5000;
const QSize kFilmSize(1920, 1080);
constexpr int kTrackedFrames = 10000;

QTemporaryDir& folder()
{
    static QTemporaryDir dir;
    return dir;
}

// Encoding two hours would take longer than every run together: one 10 s piece of a moving
// test picture, a key frame every 10 s, is copied end to end into the film.
const QString& film()
{
    // The initialiser runs once, so a failed ffmpeg run leaves an empty path for the rest of the
    // process, which callers must test for.
    static const QString path = [] {
        const QString piece = folder().filePath(QStringLiteral("piece.mp4"));
        const QString list = folder().filePath(QStringLiteral("pieces.txt"));
        const QString name = folder().filePath(QStringLiteral("film.mp4"));
        // At 25 frames a second a group of 250 frames spans the 10 s piece. Starting on a key
        // frame is what lets the pieces be joined by copying, without encoding again.
        const ChildRun made = runChild(
            {"ffmpeg", "-v", "error", "-nostdin", "-f", "lavfi", "-i",
             QStringLiteral("testsrc2=s=%1x%2:r=25:d=%3")
                 .arg(kFilmSize.width())
                 .arg(kFilmSize.height())
                 .arg(kSegmentSeconds),
             "-c:v", "libx264", "-preset", "ultrafast", "-crf", "38", "-g", "250", "-pix_fmt",
             "yuv420p", "-y", piece});
        QFile pieces(list);
        if (!made.succeeded || !pieces.open(QIODevice::WriteOnly))
            return QString();
        // 7200 / 10 gives 720 entries. The concat reader resolves a relative name against the
        // folder of the list file, so the bare name is enough.
        for (int i = 0; i < kFilmSeconds / kSegmentSeconds; ++i)
            pieces.write("file 'piece.mp4'\n");
        // Closing flushes the list to disk before the child process reads it.
        pieces.close();
        const ChildRun joined = runChild({"ffmpeg", "-v", "error", "-nostdin", "-f", "concat",
                                          "-safe", "0", "-i", list, "-c", "copy", "-y", name});
        QFile::remove(piece);
        return joined.succeeded ? name : QString();
    }();
    return path;
}

// Removes what an earlier iteration left, so a run starts from an empty folder and its pictures do
// not mix with old ones. Callers do this outside the timed part.
QString freshFolder(const QString& name)
{
    const QString path = folder().filePath(name);
    QDir(path).removeRecursively();
    QDir().mkpath(path);
    return path;
}

// The line's frames as our extraction writes them, kept for the tracker's benchmark.
const QString& lineFrames()
{
    static const QString path = [] {
        const QString frames = freshFolder(QStringLiteral("line"));
        int first = 0;
        int last = 0;
        MotionHandler::FrameTimes times;
        return FFmpegDecode::extractFrameRange(film(), frames, kFilmSize, kLineStartMs,
                                               kLineStartMs + kLineMs, first, last, times)
                   ? frames
                   : QString();
    }();
    return path;
}

void BM_ExtractLineFramesAgainstFFmpeg(benchmark::State& state)
{
    // Also builds the film on the first call; inside the loop film() merely returns the stored
    // path.
    if (film().isEmpty()) {
        state.SkipWithError("ffmpeg could not make the film");
        return;
    }
    double ours = 0;
    double plain = 0;
    int written = 0;
    for (auto _ : state) {
        const QString oursFolder = freshFolder(QStringLiteral("ours"));
        const QString plainFolder = freshFolder(QStringLiteral("plain"));
        int first = 0;
        int last = 0;
        MotionHandler::FrameTimes times;
        ours += secondsOfRun([&] {
            FFmpegDecode::extractFrameRange(film(), oursFolder, kFilmSize, kLineStartMs,
                                            kLineStartMs + kLineMs, first, last, times);
        });
        // The number of frame times our extraction handed back; 5 s at 25 frames a second should
        // come to 125.
        written = times.size();
        plain += secondsOfRun([&] {
            // With -ss and -t in front of -i, ffmpeg seeks in the input to second 6600 and reads 5
            // s, rather than decoding the film from its beginning.
            runChild({"ffmpeg", "-v", "error", "-nostdin", "-ss", QString::number(kLineStartMs / 1000),
                      "-t", QString::number(kLineMs / 1000), "-i", film(),
                      plainFolder + QStringLiteral("/%d.jpg")});
        });
    }
    const double runs = double(state.iterations());
    state.counters["frames"] = written;
    state.counters["ours_ms"] = 1000 * ours / runs;
    state.counters["ffmpeg_ms"] = 1000 * plain / runs;
    state.counters["ratio"] = ours / plain;
}
BENCHMARK(BM_ExtractLineFramesAgainstFFmpeg)->Unit(benchmark::kMillisecond)->Iterations(3)->UseRealTime();

void BM_TrackerAgainstReadingFrames(benchmark::State& state)
{
    if (film().isEmpty() || lineFrames().isEmpty()) {
        state.SkipWithError("the line's frames could not be made");
        return;
    }
    // The tracker is looked up relative to the benchmark's own executable, not the working
    // directory.
    const QString tracker =
        QCoreApplication::applicationDirPath() + QStringLiteral("/../bin/motion_estimation");
    const QString pattern = lineFrames() + QStringLiteral("/%d.jpg");
    const QStringList results{folder().filePath("keyframes.txt"), folder().filePath("corners.txt"),
                              folder().filePath("features.txt")};
    // The test picture's checkered patch, the anchor at its centre.
    const QStringList arguments = QStringList{pattern, "0", QString::number(kLineMs * 25 / 1000 - 1),
                                              "25", "1", "1240", "690", "1640", "690", "1640", "910",
                                              "1240", "910", "example", "1440", "800"}
                                  + results;
    double ours = 0;
    double reading = 0;
    for (auto _ : state) {
        ChildRun run;
        ours += secondsOfRun([&] { run = runChild(QStringList{tracker} + arguments); });
        if (!run.succeeded || !QFile::exists(results.first())) {
            state.SkipWithError("the tracker failed");
            return;
        }
        reading += secondsOfRun([&] {
            // The null output decodes the pictures and throws them away, which leaves reading as
            // the cost.
            runChild({"ffmpeg", "-v", "error", "-nostdin", "-i", pattern, "-f", "null", "-"});
        });
    }
    const double runs = double(state.iterations());
    state.counters["tracker_ms"] = 1000 * ours / runs;
    state.counters["ffmpeg_read_ms"] = 1000 * reading / runs;
    state.counters["ratio"] = ours / reading;
}
BENCHMARK(BM_TrackerAgainstReadingFrames)->Unit(benchmark::kMillisecond)->Iterations(3)->UseRealTime();

// The keyframe and corner-pin texts of a region drifting right and turning slowly, in the
// layouts the tracker writes (the files are read with CR LF line ends).
QByteArray keyframeText(int frames)
{
    QByteArray text = "Keyframe Data\r\n\r\n\tUnits Per Second\t25\r\n\tSource Width\t1920\r\n"
                      "\tSource Height\t1080\r\n\tSource Pixel Aspect Ratio\t1\r\n\r\nPosition\r\n"
                      "\tFrame\tX pixels\tY pixels\tZ pixels\r\n";
    // X grows by 0.1 a frame and the rotation below by 0.001 degrees, so frame 1000 stands at x =
    // 200.0000 turned by 1.0000; four decimals keep neighbouring frames distinct.
    for (int i = 0; i < frames; ++i)
        text += QByteArray::number(i) + "\t" + QByteArray::number(100 + 0.1 * i, 'f', 4) + "\t540\t0\r\n";
    text += "\r\nRotation\r\n\tFrame\tDegrees\r\n";
    for (int i = 0; i < frames; ++i)
        text += QByteArray::number(i) + "\t" + QByteArray::number(0.001 * i, 'f', 4) + "\r\n";
    text += "\r\nScale\r\n\tFrame\tX percent\tY percent\tZ percent\r\n";
    for (int i = 0; i < frames; ++i)
        text += QByteArray::number(i) + "\t100\t100\t100\r\n";
    return text + "\r\nEnd of Keyframe Data\r\n";
}

QByteArray cornerPinText(int frames)
{
    QByteArray text = "Keyframe Data\r\n\r\n\tUnits Per Second\t25\r\n\tSource Width\t1920\r\n"
                      "\tSource Height\t1080\r\n\tSource Pixel Aspect Ratio\t1\r\n"
                      "\tComp Pixel Aspect Ratio\t1\r\n\r\n\r\n";
    // Offsets from the region's centre, in the order top left, top right, bottom left, bottom
    // right. The lower edge is 120 wide and the upper 100, so the shape is a trapezoid and not a
    // plain rectangle. In frame 0 the first corner lies at (50, 500).
    const double corners[4][2] = {{-50, -40}, {50, -40}, {-60, 40}, {60, 40}};
    for (int section = 0; section < 4; ++section) {
        // The sections are numbered from 2, so the four corners become 0002 to 0005.
        text += "Effects\tCC Power Pin #1\tCC Power Pin-000" + QByteArray::number(section + 2)
                + "\r\n\tFrame\tX pixels\tY pixels\r\n";
        for (int i = 0; i < frames; ++i) {
            // X follows the same drift as the position rows of keyframeText, so the two texts
            // describe one movement.
            text += "\t" + QByteArray::number(i) + "\t"
                    + QByteArray::number(100 + 0.1 * i + corners[section][0], 'f', 4) + "\t"
                    + QByteArray::number(540 + corners[section][1], 'f', 4) + "\r\n";
        }
        text += "\r\n\r\n";
    }
    return text + "End of Keyframe Data\r\n";
}

void BM_TrackedLinesAgainstKeyframeData(benchmark::State& state)
{
    const QByteArray keyframes = keyframeText(kTrackedFrames);
    const QByteArray cornerPin = cornerPinText(kTrackedFrames);
    const QString features = folder().filePath("counts.txt");
    QFile counts(features);
    if (!counts.open(QIODevice::WriteOnly)) {
        state.SkipWithError("cannot write the feature counts");
        return;
    }
    for (int i = 0; i < kTrackedFrames; ++i)
        counts.write(QByteArray::number(i) + "\t" + QByteArray::number(i % 200) + "\n");
    // The counts must be on disk before trackDialog is given the file's name.
    counts.close();
    MotionHandler::FrameTimes times;
    // Frames are 40 ms apart from 1000; the last, 9999, begins at 400960, still before the line's
    // end at 401000.
    for (int i = 0; i < kTrackedFrames; ++i)
        times.append({i, 1000 + 40 * i});
    SubCtx::SubtitleDialog line;
    line.start = 1000;
    line.end = 1000 + 40 * kTrackedFrames;
    // The position tag agrees with the region's place in frame 0 and with the 100, 540 passed to
    // trackDialog.
    line.ext.original = QStringLiteral("{\\frz5\\pos(100,540)}Sign");
    double ours = 0;
    double reading = 0;
    int made = 0;
    for (auto _ : state) {
        ours += secondsOfRun([&] {
            made = MotionHandler::trackDialog(1920, 1080, 100, 540, line, keyframes, cornerPin, 1,
                                              times, 1, features,
                                              [](const QColor&, const QString&) {})
                       .size();
        });
        reading += secondsOfRun([&] {
            // Parses the same keyframe text that trackDialog received, without the corner-pin data
            // or the making of lines.
            const MotionHandler::KeyframeData data(1920, 1080, keyframes);
            benchmark::DoNotOptimize(data.positionCount);
        });
    }
    // One line per frame is expected; another number would mean the times above measured different
    // work.
    if (made != kTrackedFrames) {
        state.SkipWithError("the texts gave another number of lines");
        return;
    }
    const double runs = double(state.iterations());
    state.counters["lines_ms"] = 1000 * ours / runs;
    state.counters["keyframe_data_ms"] = 1000 * reading / runs;
    state.counters["ratio"] = ours / reading;
}
BENCHMARK(BM_TrackedLinesAgainstKeyframeData)->Unit(benchmark::kMillisecond)->Iterations(3)->UseRealTime();

} // namespace

ZORVUE_BENCHMARK_MAIN()
