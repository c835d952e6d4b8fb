// The source's audio for the dubbed video and for the service's vocal separation.

#include "Frames/dubbing/dubbingworker.h"

#include "core/common_paths.h"
#include "media/ffmpegwork.h"
#include "media/spleeterhelper.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QScopeGuard>
#include <QtDebug>

// Extracts one audio stream from a video with ffmpeg and either hands it over as a file or passes
// it to SpleeterHelper to be split into vocals and accompaniment. The two eliminate slots share
// extractForSeparation, which calls detachAudio and signals the outcome itself unless there is
// still a separation to run. Each slot supplies a finish callback bound to its own signal and
// deletes the extraction when it leaves. After the extraction and again after the separation
// m_synthesisStop is tested, and a stop ends in synthesisTerminated instead of a finished signal.
bool DubbingWorker::detachAudio(const QString& videoPath, int audioIndex, QString& out, Extraction kind)
{
    if (videoPath.isEmpty()) {
        // Only job kind 0 reports a status here; the separation slots run as kind 1 and answer
        // through their finish callback, so the failure is not told twice.
        if (m_jobKind == 0)
            emit synthesisOutputUpdateStatus(-1, tr("Failed to detach audio. The input file is incorrect!"));
        return false;
    }
    QDir().mkpath(Common::tempPath());
    const QString target = QDir::toNativeSeparators(
        Common::tempPath() + QStringLiteral("/temp_dub_audio_%1.flac").arg(Common::timestampId()));
    FFmpegWork work;
    const bool separation = kind == Extraction::ForSeparation;
    // The number in -map counts all streams of the input, not just the audio ones: with video as
    // stream 0, the first audio track is usually 0:1. A separation gets 16 kHz stereo, any other
    // use passes no rate or channel option.
    const QStringList arguments =
        inputArgs() + QStringList{"-i", videoPath, "-vn", "-acodec", "flac"}
        + (separation ? QStringList{"-ar", "16000"} : QStringList())
        + QStringList{"-map", QStringLiteral("0:%1").arg(audioIndex)}
        + (separation ? QStringList{"-ac", "2"} : QStringList()) + QStringList{"-y", target};
    const bool ok = runSynthesisJob(work, arguments);
    // Tested before ok because runSynthesisJob returns false for a stop too, and a stop must not
    // be reported as an error.
    if (m_synthesisStop) {
        QFile::remove(target);
        return false;
    }
    if (!ok) {
        QFile::remove(target);
        if (m_jobKind == 0)
            emit synthesisOutputUpdateStatus(-1, tr("Failed to detach audio."));
        return false;
    }
    // Set only on success, so after a failure the caller's string stays empty and its guard has
    // nothing to delete.
    out = target;
    return true;
}

QString DubbingWorker::separationTarget(const QString& videoPath, const QString& kind) const
{
    const QFileInfo video(videoPath);
    return QDir::toNativeSeparators(video.absolutePath() + QLatin1Char('/') + video.completeBaseName()
                                    + QLatin1Char('_') + kind + QStringLiteral(".flac"));
}

// False does not mean failure but that the outcome has been signalled, as it also is after a
// successful extract-only run; the caller must then return without emitting anything.
bool DubbingWorker::extractForSeparation(const QString& videoPath, int audioIndex, const QString& flacPath,
                                         bool onlyExtract, const QString& slotName, QString& audio,
                                         const SeparationFinish& finish)
{
    m_jobKind = 1;
    if (videoPath.isEmpty() || audioIndex == -1) {
        qWarning().noquote() << slotName
                                    + (videoPath.isEmpty() ? QStringLiteral(" videoPath is Empty")
                                                           : QStringLiteral(" audioIndex = -1"));
        finish(false, QString(), {});
        return false;
    }
    const bool extracted = detachAudio(videoPath, audioIndex, audio, Extraction::ForSeparation);
    if (m_synthesisStop) {
        emit synthesisTerminated();
        return false;
    }
    if (!extracted) {
        finish(false, QString(), {});
        return false;
    }
    if (onlyExtract) {
        // QFile::copy refuses to overwrite, so an earlier file has to go first.
        QFile::remove(flacPath);
        const bool copied = QFile::copy(audio, flacPath);
        finish(copied, QString(), copied ? QStringList{flacPath} : QStringList());
        return false;
    }
    return true;
}

void DubbingWorker::onEliminateVocals(QString videoPath, int audioIndex, QString flacPath, bool onlyExtract)
{
    const SeparationFinish finish = [this](bool succ, const QString& error, const QStringList& files) {
        emit eliminateVocalsFinished(succ, error, files);
    };
    // Declared before the guard, which reads it by reference at scope exit, when the path has been
    // filled in.
    QString audio;
    // The extraction is this slot's own scratch file.
    const auto removeAudio = qScopeGuard([&audio] {
        if (!audio.isEmpty())
            QFile::remove(audio);
    });
    if (!extractForSeparation(videoPath, audioIndex, flacPath, onlyExtract, QStringLiteral("onEliminateVocals"),
                              audio, finish))
        return;
    SpleeterHelper helper(&m_synthesisStop, m_synthesisTerminater, this);
    QString error;
    const SpleeterHelper::SeparationResult result =
        helper.separate(audio, Common::fileMd5(audio), separationTarget(videoPath, "accompaniment"), QString(), true,
                        SpleeterHelper::NoVocals, error);
    if (m_synthesisStop) {
        emit synthesisTerminated();
        return;
    }
    if (result.first.isEmpty()) {
        finish(false, error, {});
        return;
    }
    QFile::remove(flacPath);
    finish(true, error, result.first);
}

void DubbingWorker::onEliminateAccomp(QString videoPath, int audioIndex, QString flacPath, QString vocalsPath,
                                      bool onlyExtract)
{
    const SeparationFinish finish = [this](bool succ, const QString& error, const QStringList& files) {
        emit eliminateAccompFinished(succ, error, files);
    };
    QString audio;
    const auto removeAudio = qScopeGuard([&audio] {
        if (!audio.isEmpty())
            QFile::remove(audio);
    });
    if (!extractForSeparation(videoPath, audioIndex, flacPath, onlyExtract, QStringLiteral("onEliminateBackground"),
                              audio, finish))
        return;
    SpleeterHelper helper(&m_synthesisStop, m_synthesisTerminater, this);
    QString error;
    const SpleeterHelper::SeparationResult result =
        helper.separate(audio, Common::fileMd5(audio), QString(), separationTarget(videoPath, "vocals"), false,
                        SpleeterHelper::FirstVocal, error);
    if (m_synthesisStop) {
        emit synthesisTerminated();
        return;
    }
    // Exactly one vocals file is expected; none or several count as failure.
    if (result.second.size() != 1) {
        finish(false, error, {});
        return;
    }
    const QString downloaded = result.second.first();
    // QFile::rename does not replace an existing file. If the move fails, the separation still
    // counts as done and the file is reported under the path it already has.
    const bool renamed = QFile::rename(downloaded, vocalsPath);
    finish(true, error, {renamed ? vocalsPath : downloaded});
}

void DubbingWorker::onReplaceAudio(int startTime, int endTime, int minDuration, QString file1, QString file2)
{
    // Runs to its end inside the slot, leaving m_jobKind and the stop flag alone.
    emit replaceAudioFinished(SpleeterHelper::replaceAudioRange(startTime, endTime, minDuration, file1, file2));
}
