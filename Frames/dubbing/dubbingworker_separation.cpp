// The source's audio for the dubbed video and for the service's vocal separation.

#include "Frames/dubbing/dubbingworker.h"

#include "core/common_paths.h"
#include "media/ffmpegwork.h"
#include "media/spleeterhelper.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QtDebug>

namespace {

// The extraction is this slot's own scratch file.
struct TemporaryFile {
    QString path;
    ~TemporaryFile()
    {
        if (!path.isEmpty())
            QFile::remove(path);
    }
};

} // namespace

bool DubbingWorker::detachAudio(const QString& videoPath, int audioIndex, QString& out)
{
    if (videoPath.isEmpty()) {
        if (m_jobKind == 0)
            emit synthesisOutputUpdateStatus(-1, tr("Failed to detach audio. The input file is incorrect!"));
        return false;
    }
    QDir().mkpath(Common::tempPath());
    const QString target = QDir::toNativeSeparators(
        Common::tempPath() + QStringLiteral("/temp_dub_audio_%1.flac").arg(Common::timestampId()));
    FFmpegWork work;
    const QStringList arguments = inputArgs()
                                  + QStringList{"-i", videoPath, "-vn", "-acodec", "flac", "-ar", "16000", "-map",
                                                QStringLiteral("0:%1").arg(audioIndex), "-ac", "2", "-y", target};
    const bool ok = runSynthesisJob(work, arguments);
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
    out = target;
    return true;
}

QString DubbingWorker::separationTarget(const QString& videoPath, const QString& kind) const
{
    const QFileInfo video(videoPath);
    return QDir::toNativeSeparators(video.absolutePath() + QLatin1Char('/') + video.completeBaseName()
                                    + QLatin1Char('_') + kind + QStringLiteral(".flac"));
}

void DubbingWorker::onEliminateVocals(QString videoPath, int audioIndex, QString flacPath, bool onlyExtract)
{
    m_jobKind = 1;
    if (videoPath.isEmpty() || audioIndex == -1) {
        qWarning().noquote() << (videoPath.isEmpty() ? QStringLiteral("onEliminateVocals videoPath is Empty")
                                                     : QStringLiteral("onEliminateVocals audioIndex = -1"));
        emit eliminateVocalsFinished(false, QString(), {});
        return;
    }
    TemporaryFile audio;
    const bool extracted = detachAudio(videoPath, audioIndex, audio.path);
    if (m_synthesisStop) {
        emit synthesisTerminated();
        return;
    }
    if (!extracted) {
        emit eliminateVocalsFinished(false, QString(), {});
        return;
    }
    if (onlyExtract) {
        QFile::remove(flacPath);
        const bool copied = QFile::copy(audio.path, flacPath);
        emit eliminateVocalsFinished(copied, QString(), copied ? QStringList{flacPath} : QStringList());
        return;
    }
    SpleeterHelper helper(&m_synthesisStop, m_synthesisTerminater, this);
    QString error;
    const SpleeterHelper::SeparationResult result =
        helper.separate(audio.path, Common::fileMd5(audio.path), separationTarget(videoPath, "accompaniment"),
                        QString(), true, SpleeterHelper::NoVocals, error);
    if (m_synthesisStop) {
        emit synthesisTerminated();
        return;
    }
    if (result.first.isEmpty()) {
        emit eliminateVocalsFinished(false, error, {});
        return;
    }
    QFile::remove(flacPath);
    emit eliminateVocalsFinished(true, error, result.first);
}

void DubbingWorker::onEliminateAccomp(QString videoPath, int audioIndex, QString flacPath, QString vocalsPath,
                                      bool onlyExtract)
{
    m_jobKind = 1;
    if (videoPath.isEmpty() || audioIndex == -1) {
        qWarning().noquote() << (videoPath.isEmpty() ? QStringLiteral("onEliminateBackground videoPath is Empty")
                                                     : QStringLiteral("onEliminateBackground audioIndex = -1"));
        emit eliminateAccompFinished(false, QString(), {});
        return;
    }
    TemporaryFile audio;
    const bool extracted = detachAudio(videoPath, audioIndex, audio.path);
    if (m_synthesisStop) {
        emit synthesisTerminated();
        return;
    }
    if (!extracted) {
        emit eliminateAccompFinished(false, QString(), {});
        return;
    }
    if (onlyExtract) {
        QFile::remove(flacPath);
        const bool copied = QFile::copy(audio.path, flacPath);
        emit eliminateAccompFinished(copied, QString(), copied ? QStringList{flacPath} : QStringList());
        return;
    }
    SpleeterHelper helper(&m_synthesisStop, m_synthesisTerminater, this);
    QString error;
    const SpleeterHelper::SeparationResult result =
        helper.separate(audio.path, Common::fileMd5(audio.path), QString(), separationTarget(videoPath, "vocals"),
                        false, SpleeterHelper::FirstVocal, error);
    if (m_synthesisStop) {
        emit synthesisTerminated();
        return;
    }
    if (result.second.size() != 1) {
        emit eliminateAccompFinished(false, error, {});
        return;
    }
    const QString downloaded = result.second.first();
    const bool renamed = QFile::rename(downloaded, vocalsPath);
    emit eliminateAccompFinished(true, error, {renamed ? vocalsPath : downloaded});
}

void DubbingWorker::onReplaceAudio(int startTime, int endTime, int minDuration, QString file1, QString file2)
{
    emit replaceAudioFinished(SpleeterHelper::replaceAudioRange(startTime, endTime, minDuration, file1, file2));
}
