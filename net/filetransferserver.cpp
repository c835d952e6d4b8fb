/*
 * Passes each upload, download and file-opening call straight to the party registered for it,
 * through three raw pointers that are the only state. A forwarded call runs inside the caller's
 * own call and returns when the party is done. Nothing is queued or remembered, so a party that
 * registers late hears nothing of tasks announced earlier.
 */
#include "net/filetransferserver.h"

#include "net/downloadfileinterface.h"
#include "net/filetransferoperatorinterface.h"
#include "net/uploadfileinterface.h"

FileTransferServer* FileTransferServer::instance()
{
    // Built on the first call and kept until the process ends; callers share it and must not
    // delete it.
    static FileTransferServer relay;
    return &relay;
}

void FileTransferServer::setUploadFileInterface(UploadFileInterface* upload)
{
    // Only the address is kept, so the party has to be replaced or set to null here before it is
    // destroyed; otherwise the next forwarded call would reach a dead object.
    m_upload = upload;
}

void FileTransferServer::setDownloadFileInterface(DownloadFileInterface* download)
{
    m_download = download;
}

void FileTransferServer::setFileTransferOperatorInterface(
    FileTransferOperatorInterface* transferOperator)
{
    m_operator = transferOperator;
}

UploadFileInterface* FileTransferServer::uploadFileInterface() const
{
    // Null while no party is registered, so callers have to test the result before using it.
    return m_upload;
}

DownloadFileInterface* FileTransferServer::downloadFileInterface() const
{
    return m_download;
}

FileTransferOperatorInterface* FileTransferServer::fileTransferOperatorInterface() const
{
    return m_operator;
}

void FileTransferServer::addUploadTask(QObject* key, const LocalStorage::UploadTaskItem& task)
{
    if (m_upload)
        m_upload->addUploadTask(key, task);
}

void FileTransferServer::removeUploadTask(QObject* key)
{
    if (m_upload)
        m_upload->removeUploadTask(key);
}

void FileTransferServer::updateUploadProgress(QObject* key, qint64 speed, qint64 finished,
                                              qint64 total)
{
    if (m_upload)
        m_upload->updateUploadProgress(key, speed, finished, total);
}

void FileTransferServer::sendOverallUploadProgress(qint64 speed, qint64 finished, qint64 total)
{
    if (m_upload)
        m_upload->sendOverallUploadProgress(speed, finished, total);
}

void FileTransferServer::replaceUploadTask(QObject* oldKey, QObject* newKey,
                                           const LocalStorage::UploadTaskItem& task)
{
    // The relay keeps no list of keys: finding the row of oldKey and giving it newKey is left to
    // the party.
    if (m_upload)
        m_upload->replaceUploadTask(oldKey, newKey, task);
}

void FileTransferServer::updateUploadStatusText(QObject* key,
                                                const LocalStorage::UploadTaskItem& task,
                                                QString text)
{
    if (m_upload)
        m_upload->updateUploadStatusText(key, task, text);
}

void FileTransferServer::addDownloadTask(QObject* key, const LocalStorage::DownloadTaskItem& task)
{
    if (m_download)
        m_download->addDownloadTask(key, task);
}

void FileTransferServer::removeDownloadTask(QObject* key)
{
    if (m_download)
        m_download->removeDownloadTask(key);
}

void FileTransferServer::updateDownloadProgress(QObject* key, qint64 speed, qint64 finished,
                                                qint64 total)
{
    if (m_download)
        m_download->updateDownloadProgress(key, speed, finished, total);
}

void FileTransferServer::sendOverallDownloadProgress(qint64 speed, qint64 finished, qint64 total)
{
    if (m_download)
        m_download->sendOverallDownloadProgress(speed, finished, total);
}

void FileTransferServer::replaceDownloadTask(QObject* oldKey, QObject* newKey,
                                             const LocalStorage::DownloadTaskItem& task)
{
    if (m_download)
        m_download->replaceDownloadTask(oldKey, newKey, task);
}

void FileTransferServer::viewFile(const QString& path)
{
    if (m_operator)
        m_operator->viewFile(path);
}

void FileTransferServer::openFile(const QString& path)
{
    // Viewing and opening go to the same party, so clearing that one pointer silences both.
    if (m_operator)
        m_operator->openFile(path);
}
