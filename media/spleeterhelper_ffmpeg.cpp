// Cutting, joining and mixing audio with ffmpeg for the separation tools.

#include "media/spleeterhelper.h"

#include "core/common_files.h"
#include "core/common_paths.h"
#include "core/mediatask.h"
#include "core/mediataskterminater.h"
#include "media/ffmpegfilters.h"
#include "media/ffmpegwork.h"

#include <QCoreApplication>
#include <QDir>
#include <QEventLoop>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QtDebug>

#include <cerrno>
#include <cstdio>

namespace {

// With normalize=0 the two tracks are summed at their own level instead of being scaled down, and
// duration=longest lets the longer one play to its end.
const QString kAmix = QStringLiteral("amix=inputs=2:duration=longest:dropout_transition=0:weights='1 1':normalize=0");

// Blocks until ffmpeg ends, serving events meanwhile. Success is judged by the work's exit code,
// and ffmpeg's output is logged only on failure. The terminater is local to the job, so the one
// held by a SpleeterHelper has no hold on it.
bool runJob(FFmpegWork& work, const QStringList& arguments)
{
    work.setArguments(arguments);
    qInfo().noquote() << QCoreApplication::applicationDirPath() + QStringLiteral("/ffmpeg ")
                             + arguments.join(QLatin1Char(' '));
    QSharedPointer<MediaTaskTerminater> terminater(new MediaTaskTerminater);
    MediaTask::instance()->exec(
        [&](QEventLoop& loop, QSharedPointer<MediaTaskTerminater> running) {
            // The loop is the context object, so the connection goes when the loop does. A work
            // object that runs several jobs in a row therefore doesn't call into an earlier job's
            // loop.
            QObject::connect(&work, &FFmpegWork::finished, &loop, [&loop, running](int code) {
                running->exitWithCode(code);
                loop.exit(code);
            });
            work.start();
        },
        -1, nullptr, terminater);
    if (work.exitCode() == 0)
        return true;
    qWarning().noquote() << work.output();
    return false;
}

QString ms(int value)
{
    return QStringLiteral("%1ms").arg(value);
}

// One rename(2), so the target is either its old self or the new file. A source on another
// file system is first copied beside the target under a unique name.
bool replaceByRename(const QString& source, const QString& target)
{
    if (::rename(QFile::encodeName(source).constData(), QFile::encodeName(target).constData()) == 0)
        return true;
    // Only a move across file systems goes on to the copy; after any other error the target stays
    // as it was.
    if (errno != EXDEV)
        return false;
    const QString sibling = target + QStringLiteral(".%1.part").arg(Common::timestampId());
    if (!QFile::copy(source, sibling))
        return false;
    if (::rename(QFile::encodeName(sibling).constData(), QFile::encodeName(target).constData()) == 0)
        return true;
    QFile::remove(sibling);
    return false;
}

// An input not given and one whose file is missing look the same to the callers.
bool present(const QString& path)
{
    return !path.isEmpty() && QFileInfo::exists(path);
}

} // namespace

// Cuts up to three pieces and joins them. With 1000, 3000 and 10000 these are file1 up to 1000 ms,
// file2 from 1000 to 3000 ms and file1 from 3000 ms on. The minimum duration only decides whether
// there is a tail: an end at or past it means none. With neither head nor tail, the middle piece
// alone takes file1's place.
QString SpleeterHelper::replaceAudioRange(int startMs, int endMs, int minDurationMs, const QString& file1,
                                          const QString& file2)
{
    if (!present(file1) || !present(file2))
        return {};
    // Every piece is scratch in the temporary folder; file1 changes only by the last rename.
    QDir().mkpath(Common::tempPath());
    // Removed with its contents on every way out, so the early returns need no cleanup.
    QTemporaryDir scratch(Common::tempPath() + QStringLiteral("/replace_XXXXXX"));
    if (!scratch.isValid())
        return {};
    // ffmpeg picks the output format from the extension, so the pieces and the result keep
    // file1's.
    const QString suffix = QFileInfo(file1).suffix();
    const auto piece = [&](const char* name) {
        return QDir::toNativeSeparators(scratch.filePath(QLatin1String(name) + QLatin1Char('.') + suffix));
    };
    const QString head = piece("head");
    const QString tail = piece("tail");
    const QString middle = piece("middle");
    const QString result = piece("result");
    const bool withHead = startMs != 0;
    const bool withTail = endMs < minDurationMs;
    FFmpegWork work;
    // The time options stand after the input, so ffmpeg decodes from the start and cuts by decoded
    // time, not at the nearest packet. All pieces get the same sample format, since the concat
    // demuxer expects like streams.
    if (withHead && !runJob(work, {"-i", file1, "-to", ms(startMs), "-sample_fmt", "s16", "-y", head}))
        return {};
    if (withTail && !runJob(work, {"-i", file1, "-ss", ms(endMs), "-sample_fmt", "s16", "-y", tail}))
        return {};
    if (!runJob(work, {"-i", file2, "-ss", ms(startMs), "-to", ms(endMs), "-sample_fmt", "s16", "-y", middle}))
        return {};
    QString joined = middle;
    if (withHead || withTail) {
        const QString list = scratch.filePath(QStringLiteral("concat.txt"));
        QString lines;
        for (const QString& path : {withHead ? head : QString(), middle, withTail ? tail : QString()})
            if (!path.isEmpty())
                lines += QStringLiteral("file '") + FFmpegFilters::quoteConcatPath(path) + QStringLiteral("'\n");
        // "-safe 0" makes the demuxer accept absolute paths, which it refuses by default.
        if (!Common::writeFile(list, lines.toUtf8())
            || !runJob(work, {"-f", "concat", "-safe", "0", "-i", list, "-y", result}))
            return {};
        joined = result;
    }
    return replaceByRename(joined, file1) ? file1 : QString();
}

// Builds the job from the inputs that exist. The list is empty for a subtitle that is neither ass
// nor srt, for a subtitle without a video, when there is no audio, and for one track on its own,
// which mixOutput() copies instead.
QStringList SpleeterHelper::mixArguments(const QString& output, const QString& audio1, const QString& audio2,
                                         const QString& video, const QString& subtitle, const QString& forceStyle)
{
    const bool first = present(audio1);
    const bool second = present(audio2);
    const bool withVideo = present(video);
    const bool withSubtitle = present(subtitle);
    // Names audio2 even when neither track exists; the check for missing audio below returns
    // before it is used.
    const QString single = first ? audio1 : audio2;
    QString filter;
    if (withSubtitle) {
        const QString suffix = QFileInfo(subtitle).suffix().toLower();
        if (suffix == QLatin1String("ass"))
            filter = FFmpegFilters::assSubtitlesFilter(subtitle);
        else if (suffix == QLatin1String("srt"))
            filter = FFmpegFilters::subtitlesFilter(subtitle, forceStyle);
        else
            return {};
    }
    if ((!first && !second) || (withSubtitle && !withVideo))
        return {};
    QStringList arguments;
    if (first && second && withVideo) {
        // The order of the inputs fixes the numbers in the filter and the maps: 0 and 1 are the
        // tracks, 2 is the video.
        arguments << "-i" << audio1 << "-i" << audio2 << "-i" << video << "-filter_complex";
        arguments << (withSubtitle ? QStringLiteral("[0][1]%1[mixout];[2:v]%2[v]").arg(kAmix, filter)
                                   : QStringLiteral("[0][1]%1[mixout]").arg(kAmix));
        // A filtered picture has to be mapped by its label; without subtitles the video stream is
        // mapped straight from its input.
        arguments << "-map" << "[mixout]" << "-map" << (withSubtitle ? "[v]" : "2:v");
    } else if (withVideo) {
        arguments << "-i" << single << "-i" << video;
        if (withSubtitle)
            arguments << "-filter_complex" << QStringLiteral("[1:v]%1[v]").arg(filter);
        // Here the track is input 0 and the video input 1. Only the video's picture is mapped, so
        // its own sound is left out.
        arguments << "-map" << "0" << "-map" << (withSubtitle ? "[v]" : "1:v");
    } else if (first && second) {
        arguments << "-i" << audio1 << "-i" << audio2 << "-filter_complex" << kAmix;
    } else {
        return {};
    }
    return arguments << "-y" << output;
}

QString SpleeterHelper::mixOutput(const QString& output, const QString& audio1, const QString& audio2,
                                  const QString& video, const QString& subtitle, const QString& forceStyle,
                                  ProgressCallback progress)
{
    const bool first = present(audio1);
    // One track and nothing else is a plain copy.
    if (first != present(audio2) && !present(video) && !present(subtitle))
        return QFile::copy(first ? audio1 : audio2, output) ? output : QString();
    const QStringList arguments = mixArguments(output, audio1, audio2, video, subtitle, forceStyle);
    if (arguments.isEmpty())
        return {};
    FFmpegWork work;
    if (progress)
        QObject::connect(&work, &FFmpegWork::progressed, [progress, &work](float percent) {
            // Formatted in UTC so that the local time zone does not shift the shown span.
            const auto clock = [](const QDateTime& time) { return time.toUTC().toString(QStringLiteral("hh:mm:ss")); };
            // The percent arrives as a fraction: 0.25 is shown as 25%.
            progress(0, tr("Percent: %1%, cost: %2, remain: %3")
                            .arg(int(percent * 100))
                            .arg(clock(work.elapsedTime()), clock(work.remainingTime())));
        });
    return runJob(work, arguments) ? output : QString();
}
