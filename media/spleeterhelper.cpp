/*
 * Gets an audio file separated by the service and brings the resulting tracks to local disk.
 * separate() runs three stages in order: upload, a wait for the outcome filed under the audio's
 * MD5, then downloads named after the caller's name files. The caller's stop flag is read again
 * after the upload and after the wait, and a stop gives an empty result with no error text. The
 * shared terminater goes into each blocking stage.
 */
#include "media/spleeterhelper.h"

#include "core/common_paths.h"
#include "core/mediatask.h"
#include "media/spleetetresultcheck.h"
#include "net/common_upload.h"
#include "net/common_web.h"
#include "net/uploader.h"

#include <QDir>
#include <QEventLoop>
#include <QFile>
#include <QFileInfo>
#include <QPointer>
#include <QtDebug>

namespace {

constexpr int kOutcomePollMs = 5000;

} // namespace

SpleeterHelper::SpleeterHelper(const bool* stopFlag, QSharedPointer<MediaTaskTerminater> terminater,
                               QObject* parent)
    : QObject(parent), m_terminater(std::move(terminater)), m_stopFlag(stopFlag)
{
}

bool SpleeterHelper::uploadAudio(const QString& audioPath, const QString& audioMd5, int timeoutMs)
{
    // The callbacks borrow the path and MD5 by reference, which holds only because uploadOnce()
    // blocks until the upload is over.
    Common::SingleUpload upload;
    upload.filePath = audioPath;
    upload.stopped = [this] { return stopped(); };
    upload.alreadyHeld = [&audioMd5] { return Uploader::canFlashUploadSpleeter(audioMd5); };
    upload.configure = [&](Uploader& uploader, const QString& host) {
        uploader.setSpleeterUpload(host, audioPath, audioMd5);
    };
    upload.timeoutMs = timeoutMs;
    upload.terminater = m_terminater;
    return Common::uploadOnce(this, upload);
}

SpleeterHelper::SeparationResult SpleeterHelper::separate(const QString& audioPath, const QString& audioMd5,
                                                          const QString& accompanimentNameFile,
                                                          const QString& vocalNameFile, bool wantAccompaniment,
                                                          int vocalMode, QString& error)
{
    const bool uploaded = uploadAudio(audioPath, audioMd5, -1);
    // Looked at before the upload's outcome, so that a stopped upload is not reported as a failed
    // one.
    if (stopped())
        return {};
    if (!uploaded) {
        error = tr("Failed to upload audio file");
        return {};
    }
    // The check is a child of this helper and can be destroyed while the loop below serves events.
    // The QPointer then reads null, and the return after the wait touches no member.
    QPointer<SpleetetResultCheck> check = new SpleetetResultCheck(kOutcomePollMs, audioMd5, this);
    MediaTask::instance()->exec(
        [&](QEventLoop& loop, QSharedPointer<MediaTaskTerminater> terminater) {
            connect(check, &SpleetetResultCheck::finished, &loop, &QEventLoop::quit);
            connect(terminater.data(), &MediaTaskTerminater::terminate, &loop, &QEventLoop::quit);
            connect(terminater.data(), &MediaTaskTerminater::terminate, check, &SpleetetResultCheck::stop);
            check->start();
        },
        -1, nullptr, m_terminater);
    if (!check)
        return {};
    const QStringList accompaniment = check->accompaniment();
    const QStringList vocals = check->vocals();
    check->deleteLater();
    if (stopped())
        return {};
    // A missing accompaniment fails the whole separation, even when only vocals were asked for;
    // missing vocals just leave the second list empty.
    if (accompaniment.isEmpty()) {
        error = tr("Server failed to detach accompaniment");
        return {};
    }
    SeparationResult result;
    if (wantAccompaniment)
        result.first = download(accompaniment, accompanimentNameFile, QStringLiteral("/temp_accompaniment_%1.flac"),
                                tr("Failed to download accompany"), error);
    if (vocalMode != NoVocals && !vocals.isEmpty())
        result.second = download(vocalMode == FirstVocal ? QStringList{vocals.first()} : vocals, vocalNameFile,
                                 QStringLiteral("/temp_vocal_%1.flac"), tr("Failed to download vocal"), error);
    return result;
}

// The index goes into the file name: "song.flac" with two addresses gives "song0.flac" and
// "song1.flac". A failed item is skipped and the rest still run, so positions in the result need
// not match those in the addresses.
QStringList SpleeterHelper::download(const QStringList& urls, const QString& nameFile,
                                     const QString& temporaryName, const QString& failure, QString& error)
{
    const QFileInfo name(nameFile);
    QStringList files;
    for (int i = 0; i < urls.size(); ++i) {
        const QString target = QDir::toNativeSeparators(name.absolutePath() + QLatin1Char('/')
                                                        + name.completeBaseName() + QString::number(i)
                                                        + QStringLiteral(".flac"));
        if (QFileInfo::exists(target)) {
            files << target;
            continue;
        }
        QDir().mkpath(Common::tempPath());
        // Downloaded under a temporary name first, because a file under the target name counts as
        // finished in the check above.
        QString temporary = QDir::toNativeSeparators(Common::tempPath() + temporaryName.arg(Common::timestampId()));
        if (!Common::downloadFile(urls.at(i), temporary, true, -1, m_terminater)) {
            error = failure;
            continue;
        }
        // QFile::rename does not overwrite, so a target that appeared during the download ends up
        // here as a failure.
        if (!QFile::rename(temporary, target)) {
            qWarning().noquote() << QStringLiteral("%1 rename fail!").arg(target);
            QFile::remove(temporary);
            error = failure;
            continue;
        }
        files << target;
    }
    return files;
}
