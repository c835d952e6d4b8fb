#pragma once
// The relay between the transfer page and the main window's transfer pop-ups. Each party
// registers under its interface; a call for a party that has not registered is dropped.
// GUI thread only.

#include "core/localstorage.h"

#include <QObject>
#include <QString>

class DownloadFileInterface;
class FileTransferOperatorInterface;
class UploadFileInterface;

class FileTransferServer : public QObject {
    Q_OBJECT
public:
    static FileTransferServer* instance();

    // Registering again replaces the party; null stops the forwarding.
    void setUploadFileInterface(UploadFileInterface* upload);
    void setDownloadFileInterface(DownloadFileInterface* download);
    void setFileTransferOperatorInterface(FileTransferOperatorInterface* transferOperator);
    UploadFileInterface* uploadFileInterface() const;
    DownloadFileInterface* downloadFileInterface() const;
    FileTransferOperatorInterface* fileTransferOperatorInterface() const;

    void addUploadTask(QObject* key, const LocalStorage::UploadTaskItem& task);
    void removeUploadTask(QObject* key);
    void updateUploadProgress(QObject* key, qint64 speed, qint64 finished, qint64 total);
    void sendOverallUploadProgress(qint64 speed, qint64 finished, qint64 total);
    void replaceUploadTask(QObject* oldKey, QObject* newKey,
                           const LocalStorage::UploadTaskItem& task);
    void updateUploadStatusText(QObject* key, const LocalStorage::UploadTaskItem& task,
                                QString text);

    void addDownloadTask(QObject* key, const LocalStorage::DownloadTaskItem& task);
    void removeDownloadTask(QObject* key);
    void updateDownloadProgress(QObject* key, qint64 speed, qint64 finished, qint64 total);
    void sendOverallDownloadProgress(qint64 speed, qint64 finished, qint64 total);
    void replaceDownloadTask(QObject* oldKey, QObject* newKey,
                             const LocalStorage::DownloadTaskItem& task);

    void viewFile(const QString& path);
    void openFile(const QString& path);

private:
    FileTransferServer() = default;

    UploadFileInterface* m_upload = nullptr;
    DownloadFileInterface* m_download = nullptr;
    FileTransferOperatorInterface* m_operator = nullptr;
};
