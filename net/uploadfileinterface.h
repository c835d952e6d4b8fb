#pragma once
// What the transfer relay hands on to the list of running uploads. A row key names one transfer;
// it is compared by address only.

#include "core/localstorage.h"

#include <QString>
#include <QtGlobal>

class QObject;

class UploadFileInterface {
public:
    virtual void addUploadTask(QObject* key, const LocalStorage::UploadTaskItem& task) = 0;
    virtual void removeUploadTask(QObject* key) = 0;
    virtual void updateUploadProgress(QObject* key, qint64 speed, qint64 finished,
                                      qint64 total) = 0;
    virtual void sendOverallUploadProgress(qint64 speed, qint64 finished, qint64 total) = 0;
    virtual void replaceUploadTask(QObject* oldKey, QObject* newKey,
                                   const LocalStorage::UploadTaskItem& task) = 0;
    virtual void updateUploadStatusText(QObject* key, const LocalStorage::UploadTaskItem& task,
                                        QString text) = 0;

protected:
    // The relay never owns what registers with it.
    ~UploadFileInterface() = default;
};
