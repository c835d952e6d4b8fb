// The dubbed video: the track over the music bed, slowed ranges, resizing and burnt-in subtitles.

#include "Frames/dubbing/dubbingworker.h"

#include "core/common_files.h"
#include "core/common_paths.h"
#include "media/ffmpegfilters.h"
#include "media/ffmpegwork.h"
#include "media/mediatool.h"
#include "media/spleeterhelper.h"
#include "table/subtitletablemodel.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QScopeGuard>
#include <QTextStream>
#include <QtDebug>

namespace {

QString seconds(int ms)
{
    return QString::number(ms / 1000.0, 'f', 3);
}

// Tracks this program wrote beside its exports, one absolute path per line.
QString exportRecordPath(const QString& dubbingFolder)
{
    return QDir(dubbingFolder).filePath(QStringLiteral("exported-tracks.txt"));
}

QStringList recordedExports(const QString& dubbingFolder)
{
    return QString::fromUtf8(Common::readFile(exportRecordPath(dubbingFolder))).split(QLatin1Char('\n'),
                                                                                         Qt::SkipEmptyParts);
}

void recordExport(const QString& dubbingFolder, const QString& track)
{
    QStringList tracks = recordedExports(dubbingFolder);
    const QString path = QFileInfo(track).absoluteFilePath();
    if (tracks.contains(path))
        return;
    tracks << path;
    QDir().mkpath(dubbingFolder);
    Common::writeFile(exportRecordPath(dubbingFolder), (tracks.join(QLatin1Char('\n')) + QLatin1Char('\n')).toUtf8());
}

} // namespace

QString DubbingWorker::atempoChain(double tempo)
{
    QStringList filters;
    while (tempo < 0.5) {
        filters << QStringLiteral("atempo=0.50000");
        tempo /= 0.5;
    }
    while (tempo > 100) {
        filters << QStringLiteral("atempo=100.00000");
        tempo /= 100;
    }
    filters << QStringLiteral("atempo=") + QString::number(tempo, 'f', 5);
    return filters.join(QLatin1Char(','));
}

namespace {

// Pieces of the source in order, the ranges slowed: one trim chain per piece, joined by concat.
QString retimeFilter(const QList<DubbingWorker::ScaledRange>& ranges, int sourceDurationMs, bool audio)
{
    const QString plain = audio ? QStringLiteral("[0:a]atrim=%1:%2,asetpts=PTS-STARTPTS[a%3];")
                                : QStringLiteral("[0:v]trim=%1:%2,setpts=PTS-STARTPTS[v%3];");
    const QString label = audio ? QStringLiteral("[a%1]") : QStringLiteral("[v%1]");
    QString chains;
    QString labels;
    int m = 1;
    QString previous = QStringLiteral("0");
    for (const DubbingWorker::ScaledRange& range : ranges) {
        chains += plain.arg(previous, seconds(range.from)).arg(m);
        labels += label.arg(m);
        const QString slowed =
            audio ? QStringLiteral("[0:a]atrim=%1:%2,asetpts=PTS-STARTPTS,%3[a%4];")
                        .arg(seconds(range.from), seconds(range.to), DubbingWorker::atempoChain(1.0 / range.factor))
                  : QStringLiteral("[0:v]trim=%1:%2,setpts=%3*(PTS-STARTPTS)[v%4];")
                        .arg(seconds(range.from), seconds(range.to), QString::number(range.factor, 'f', 5));
        chains += slowed.arg(m + 1);
        labels += label.arg(m + 1);
        previous = seconds(range.to);
        m += 2;
    }
    chains += plain.arg(previous, seconds(sourceDurationMs)).arg(m);
    labels += label.arg(m);
    return chains + labels
           + (audio ? QStringLiteral("concat=n=%1:v=0:a=1[an]") : QStringLiteral("concat=n=%1:v=1:a=0[vn]")).arg(m);
}

} // namespace

QString DubbingWorker::scaleVideoFilter(const QList<ScaledRange>& ranges, int sourceDurationMs)
{
    return retimeFilter(ranges, sourceDurationMs, false);
}

QString DubbingWorker::scaleAudioFilter(const QList<ScaledRange>& ranges, int sourceDurationMs)
{
    return retimeFilter(ranges, sourceDurationMs, true);
}

QStringList DubbingWorker::muxArguments(const MuxInputs& in, const OutputVideoArgs& args, double musicWeight,
                                        double dubWeight)
{
    const bool withMusic = !in.music.isEmpty();
    const int g = withMusic ? 2 : 1;
    QString filter;
    QString videoLabel = QStringLiteral("[%1:v]").arg(g);
    if (!args.keepAspectRatio) {
        filter = QStringLiteral("[%3:v]scale='if(gt(a*%2,%1),%1,-2)':'if(gt(a*%2,%1),-2,%2)',"
                                "pad=%1:%2:(ow-iw)/2:(oh-ih)/2[v],")
                     .arg(args.width)
                     .arg(args.height)
                     .arg(g);
        videoLabel = QStringLiteral("[v]");
    }
    if (withMusic)
        filter += QStringLiteral("[0][1]amix=2:duration=longest:dropout_transition=0:weights='%1 %2':"
                                 "normalize=0[mixout]")
                      .arg(QString::number(musicWeight, 'g', 6), QString::number(dubWeight, 'g', 6));
    else
        filter += QStringLiteral("[0]acopy[mixout]");
    const QString lowerOutput = in.output.toLower();
    const bool mp4 = lowerOutput.endsWith(QLatin1String(".mp4"));
    const bool mkv = lowerOutput.endsWith(QLatin1String(".mkv"));
    const QString subtitleSuffix = QFileInfo(in.subtitle).suffix().toLower();
    const bool burn = !in.subtitle.isEmpty()
                      && (subtitleSuffix == QLatin1String("ass") || subtitleSuffix == QLatin1String("srt"));
    const QString subtitlePath = QDir::fromNativeSeparators(in.subtitle);
    QStringList arguments;
    if (withMusic)
        arguments << "-i" << in.music;
    arguments << "-i" << in.track << "-i" << in.video;
    const QStringList metadata{"-map_metadata", "-1", "-map_chapters", "-1"};
    const QStringList bitrates = args.keepOriginalBitrate
                                     ? QStringList()
                                     : QStringList{"-vb", args.videoBitrate, "-ab", args.audioBitrate};
    const QStringList encode{"-preset", "medium", "-c:v", "libx264", "-c:a", "libfdk_aac"};
    const QStringList profile{"-profile:v", "high", "-pix_fmt", "yuv420p"};
    QStringList sound;
    if (in.sampleRate > 0)
        sound << "-ar" << QString::number(in.sampleRate);
    sound << "-ac" << (in.channels > 0 ? QString::number(in.channels) : QStringLiteral("2"));
    if (burn) {
        filter += QLatin1Char(';') + videoLabel
                  + (subtitleSuffix == QLatin1String("ass")
                         ? FFmpegFilters::assSubtitlesFilter(subtitlePath)
                         : FFmpegFilters::subtitlesFilter(subtitlePath, in.srtStyle))
                  + QStringLiteral("[v%1]").arg(g);
        arguments << "-filter_complex" << filter << "-map" << QStringLiteral("[v%1]").arg(g) << "-map"
                  << "[mixout]" << metadata;
        if (mp4 || mkv)
            arguments << "-movflags" << "faststart";
        if (mp4)
            arguments << encode;
        arguments << sound << bitrates;
        if (mp4)
            arguments << profile;
        return arguments << "-y" << in.output;
    }
    const bool directVideo = in.videoCodec == QLatin1String("h264") || in.videoRetimed;
    arguments << "-filter_complex" << filter << "-map"
              << (args.keepAspectRatio ? QStringLiteral("%1:v").arg(g) : videoLabel) << "-map" << "[mixout]"
              << metadata;
    if (mp4 || mkv)
        arguments << "-movflags" << "faststart";
    if (mp4 && directVideo)
        arguments << "-c:v" << (args.keepAspectRatio && args.keepOriginalBitrate ? "copy" : "libx264") << "-c:a"
                  << "libfdk_aac";
    else if (mp4)
        arguments << encode;
    arguments << sound << bitrates;
    if (mp4 && !directVideo)
        arguments << profile;
    return arguments << "-y" << in.output;
}

QString DubbingWorker::exportTrackPath(const QString& outputPath, const QString& dubbingFolder)
{
    const QString plain = Common::derivedFilePath(outputPath, QString(), QStringLiteral("wav"));
    if (!QFileInfo::exists(plain)
        || recordedExports(dubbingFolder).contains(QFileInfo(plain).absoluteFilePath()))
        return plain;
    for (int n = 1;; ++n) {
        const QString numbered =
            Common::derivedFilePath(outputPath, QStringLiteral("_dub%1").arg(n), QStringLiteral("wav"));
        if (!QFileInfo::exists(numbered)) {
            qInfo().noquote() << QStringLiteral("synthesizeVideo: the dubbed track goes to ") + numbered;
            return numbered;
        }
    }
}

QList<DubbingWorker::ScaledRange> DubbingWorker::scaledRanges(const QList<TrackLine>& lines) const
{
    QList<ScaledRange> ranges;
    for (const TrackLine& entry : lines) {
        if (!entry.valid)
            continue;
        const SubCtx::DubData& record = currentRecord(entry.line, m_dubMode);
        if (qFuzzyCompare(record.videoScale, 1.0))
            continue;
        ranges << ScaledRange{entry.line.start, entry.line.start + record.scaleLinespace, record.videoScale};
    }
    return ranges;
}

bool DubbingWorker::synthesizeVideo(const QList<QStandardItem*>& items, const QString& videoPath,
                                    const QString& music, const QString& subtitlePath, const QString& outputPath,
                                    const OutputVideoArgs& args, int durationMs, const QString& videoCodec,
                                    const QString& srtStyle)
{
    const QList<TrackLine> lines = trackLines(items);
    const QList<ScaledRange> ranges = scaledRanges(lines);
    int outputDuration = durationMs;
    int expected = 0;
    bool first = true;
    for (const TrackLine& entry : lines) {
        if (!entry.valid)
            continue;
        const SubCtx::DubData& record = currentRecord(entry.line, m_dubMode);
        if (!qFuzzyCompare(record.videoScale, 1.0))
            outputDuration += record.scaleOffset;
        if (first)
            expected += qMax(0, entry.line.start);
        first = false;
        expected += entry.slotMs - record.scaleOffset;
    }
    m_startTime = QDateTime::currentDateTime();
    const QString wavOutput = Common::derivedFilePath(outputPath, QString(), QStringLiteral("wav"));
    const bool trackOnly = QFileInfo(wavOutput).absoluteFilePath() == QFileInfo(outputPath).absoluteFilePath();
    const QString track = trackOnly ? outputPath : exportTrackPath(outputPath, dubbingFolder());
    if (!synthesizeDubTrack(items, track, expected) || m_synthesisStop)
        return false;
    if (trackOnly)
        return true;
    recordExport(dubbingFolder(), track);

    const auto timedJob = [this, outputDuration](const QStringList& arguments) {
        FFmpegWork work;
        connectProgress(work);
        work.setStartTime(m_startTime);
        work.setTotalDuration(outputDuration);
        work.setTimeOffset(0);
        return runSynthesisJob(work, arguments);
    };
    MuxInputs in;
    in.video = videoPath;
    in.music = music;
    in.track = track;
    in.subtitle = subtitlePath;
    in.srtStyle = srtStyle;
    in.output = outputPath;
    in.videoCodec = videoCodec;
    const QMap<int, QVariant> source = MediaTool::mediaInfo(videoPath);
    in.sampleRate = source.value(MediaTool::SampleRate).toInt();
    in.channels = source.value(MediaTool::Channels).toInt();
    if (!ranges.isEmpty()) {
        const QString stamp = Common::timestampId();
        const QString scaledVideo =
            QDir::toNativeSeparators(Common::tempPath() + QStringLiteral("/temp_dub_scale_v_%1.mp4").arg(stamp));
        QDir().mkpath(Common::tempPath());
        if (!timedJob({"-i", videoPath, "-filter_complex", scaleVideoFilter(ranges, durationMs), "-map", "[vn]",
                       "-movflags", "faststart", "-preset", "medium", "-c:v", "libx264", "-an", "-profile:v",
                       "high", "-pix_fmt", "yuv420p", "-y", scaledVideo})) {
            QFile::remove(scaledVideo);
            return false;
        }
        in.video = scaledVideo;
        in.videoRetimed = true;
        if (!music.isEmpty()) {
            const QString scaledMusic = QDir::toNativeSeparators(
                Common::tempPath() + QStringLiteral("/temp_dub_scale_a_%1.flac").arg(stamp));
            if (!timedJob({"-i", music, "-filter_complex", scaleAudioFilter(ranges, durationMs), "-map", "[an]",
                           "-c:a", "flac", "-vn", "-y", scaledMusic})) {
                QFile::remove(scaledVideo);
                return false;
            }
            in.music = scaledMusic;
        }
    }
    double musicWeight = args.musicWeight;
    double dubWeight = args.vocalsWeight;
    if (!in.music.isEmpty() && !args.userWeights) {
        musicWeight = 1.0;
        dubWeight = 1.0;
        volumeWeights(in.music, track, musicWeight, dubWeight);
        emit autocalcSound(musicWeight, dubWeight);
    }
    const bool ok = timedJob(muxArguments(in, args, musicWeight, dubWeight));
    if (in.videoRetimed && (ok || m_synthesisStop))
        QFile::remove(in.video);
    return ok;
}

void DubbingWorker::onSynthesisOutput(QList<QStandardItem*> pendingList, QString videoPath, QString flacPath,
                                      int audioIndex, int duration, QString videoCodec, QString subtitlePath,
                                      QString outputPath, OutputVideoArgs args, QString srtStyle,
                                      bool eliminateOrigin)
{
    m_jobKind = 0;
    QString music = flacPath;
    QString extraction;
    const auto removeExtraction = qScopeGuard([&extraction] {
        if (!extraction.isEmpty())
            QFile::remove(extraction);
    });
    if (!videoPath.isEmpty() && flacPath.isEmpty() && audioIndex != -1) {
        const bool extracted = detachAudio(videoPath, audioIndex, extraction,
                                           eliminateOrigin ? Extraction::ForSeparation : Extraction::SourceSound);
        music = extraction;
        if (m_synthesisStop) {
            emit synthesisTerminated();
            return;
        }
        if (!extracted) {
            emit synthesisOutputFinished(false, QString());
            return;
        }
        if (eliminateOrigin) {
            emit synthesisOutputUpdateStatus(0, tr("Clear voice"));
            SpleeterHelper helper(&m_synthesisStop, m_synthesisTerminater, this);
            QString error;
            const SpleeterHelper::SeparationResult result =
                helper.separate(music, Common::fileMd5(music), separationTarget(videoPath, "accompaniment"),
                                QString(), true, SpleeterHelper::NoVocals, error);
            if (m_synthesisStop) {
                emit synthesisTerminated();
                return;
            }
            if (!error.isEmpty())
                emit synthesisOutputUpdateStatus(-1, error);
            if (result.first.isEmpty()) {
                emit synthesisOutputFinished(false, QString());
                return;
            }
            // Without its voices the source's sound is the music bed under the dub.
            music = result.first.first();
        }
    }
    emit synthesisOutputUpdateStatus(0, tr("Synthetic output"));
    reportSynthesis(synthesizeVideo(pendingList, videoPath, music, subtitlePath, outputPath, args, duration,
                                    videoCodec, srtStyle),
                    outputPath);
}
