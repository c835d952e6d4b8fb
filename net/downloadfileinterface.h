#pragma once
// What the transfer relay hands on to the list of running downloads. A row key names one
// transfer; it is compared by address only.

#include "core/localstorage.h"

#include <QtGlobal>

class QObject;

class DownloadFileInterface {
public:
    virtual void addDownloadTask(QObject* key, const LocalStorage::DownloadTaskItem& task) = 0;
    virtual void removeDownloadTask(QObject* key) = 0;
    virtual void updateDownloadProgress(QObject* key, qint64 speed, qint64 finished,
                                        qint64 total) = 0;
    virtual void sendOverallDownloadProgress(qint64 speed, qint64 finished, qint64 total) = 0;
    virtual void replaceDownloadTask(QObject* oldKey, QObject* newKey,
                                     const LocalStorage::DownloadTaskItem& task) = 0;

protected:
    // The relay never owns what registers with it.
    ~DownloadFileInterface() = default;
};
