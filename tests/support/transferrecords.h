#pragma once

// Records of the transfer queue put into the local store before a transfer page is built, so the
// page restores them as rows of its running lists without starting anything.

#include "core/globalsettings.h"
#include "core/localstorage.h"

#include <QDir>
#include <QFile>
#include <QString>

namespace TransferRecords {

// The local store, made (with the rest of the settings' set-up) when the test has none yet.
inline LocalStorage* storage()
{
    if (!GlobalSettings::instance()->localStorage())
        GlobalSettings::instance()->init();
    return GlobalSettings::instance()->localStorage();
}

inline void clear()
{
    for (const LocalStorage::UploadTaskItem& task : storage()->uploadTasks())
        storage()->removeUploadTask(task.id);
    for (const LocalStorage::DownloadTaskItem& task : storage()->downloadTasks())
        storage()->removeDownloadTask(task.id);
}

// A paused team-disk upload of an existing file in `folder`.
inline int addPausedUpload(const QString& folder, int index)
{
    const QString path = QDir(folder).filePath(QStringLiteral("upload-%1.bin").arg(index));
    QFile file(path);
    if (file.open(QIODevice::WriteOnly))
        file.write(QByteArray(64, 'u'));
    LocalStorage::UploadTaskItem task;
    task.taskName = QStringLiteral("upload %1").arg(index);
    task.originalFile = path;
    task.needRefreshServerFile = true;
    task.taskState = 6;
    return storage()->addUploadTask(task);
}

// A paused download into `folder` from a port that answers nothing.
inline int addPausedDownload(const QString& folder, int index)
{
    LocalStorage::DownloadTaskItem task;
    task.url = QStringLiteral("http://127.0.0.1:9/file-%1.srt").arg(index);
    task.localFile = QDir(folder).filePath(QStringLiteral("download-%1.srt").arg(index));
    task.totalSize = 100;
    task.finishedSize = 10;
    task.taskState = 1;
    return storage()->addDownloadTask(task);
}

} // namespace TransferRecords
