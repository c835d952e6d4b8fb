#include "net/common_upload.h"

#include "core/mediatask.h"
#include "net/uploader.h"

#include <QDebug>
#include <QEventLoop>
#include <QFileInfo>
#include <QPointer>

namespace Common {

bool uploadOnce(QObject* owner, const SingleUpload& upload)
{
    QPointer<QObject> guard(owner);
    const auto gone = [&] { return !guard || upload.stopped(); };
    const QString host = Uploader::queryUploadServer();
    if (gone())
        return false;
    if (host.isEmpty()) {
        qWarning() << "Uploader::queryUploadServer error";
        return false;
    }
    qInfo() << "Uploader::queryUploadServer ok";
    qInfo().noquote() << "Upload host:" << host;
    if (!QFileInfo::exists(upload.filePath))
        return false;
    const bool held = upload.alreadyHeld();
    if (gone())
        return false;
    if (held)
        return true;

    QPointer<Uploader> uploader = new Uploader(owner);
    upload.configure(*uploader, host);
    const bool inTime = MediaTask::instance()->exec(
        [&](QEventLoop& loop, QSharedPointer<MediaTaskTerminater> terminater) {
            QObject::connect(uploader, &Uploader::completed, &loop, &QEventLoop::quit);
            QObject::connect(uploader, &Uploader::error, &loop, &QEventLoop::quit);
            QObject::connect(terminater.data(), &MediaTaskTerminater::terminate, &loop, &QEventLoop::quit);
            QObject::connect(terminater.data(), &MediaTaskTerminater::terminate, uploader, &Uploader::stop);
            uploader->start();
        },
        upload.timeoutMs, nullptr, upload.terminater);
    if (!guard || !uploader)
        return false;
    const bool completed = inTime && uploader->isCompleted();
    uploader->deleteLater();
    return completed;
}

} // namespace Common
