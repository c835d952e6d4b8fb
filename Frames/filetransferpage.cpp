/*
 * Keeps the transfer state that other code hands in and returns it unchanged: three counters, the
 * current tab and the latest upload and download. Adding a task only replaces the remembered one
 * and leaves the counters alone, which change through setTransferCounts. Requests to open a file
 * are passed on as a signal, while viewing goes to the file manager.
 */
#include "Frames/filetransferpage.h"

#include "core/common_files.h"

#include <QFileInfo>

FileTransferPage::FileTransferPage(QWidget* parent) : PlaceholderPage(tr("file transfer"), parent)
{
}

int FileTransferPage::uploadingCount() const
{
    return m_uploading;
}

int FileTransferPage::downloadingCount() const
{
    return m_downloading;
}

int FileTransferPage::compressingCount() const
{
    return m_compressing;
}

void FileTransferPage::setTransferCounts(int uploading, int downloading, int compressing)
{
    m_uploading = uploading;
    m_downloading = downloading;
    m_compressing = compressing;
}

// The page holds no rows yet, so there is nothing to hand to the relay.
void FileTransferPage::announceTasks() {}

FileTransferPage::TransferTabType FileTransferPage::currentTransferTab() const
{
    return m_tab;
}

LocalStorage::UploadTaskItem FileTransferPage::lastUploadTask() const
{
    return m_lastUpload;
}

LocalStorage::DownloadTaskItem FileTransferPage::lastDownloadTask() const
{
    return m_lastDownload;
}

// A file that has been moved or deleted cannot be pointed out, so its folder is opened instead.
void FileTransferPage::viewFile(const QString& path)
{
    if (QFileInfo::exists(path))
        Common::showInExplorer(path);
    else
        Common::openContainingFolder(path);
}

void FileTransferPage::openFile(const QString& path)
{
    emit openFileRequested(path);
}

void FileTransferPage::addNewUploadTask(const LocalStorage::UploadTaskItem& task)
{
    m_lastUpload = task;
}

void FileTransferPage::addNewDownloadTask(const LocalStorage::DownloadTaskItem& task,
                                          QWebEngineDownloadItem* /*downloadItem*/)
{
    m_lastDownload = task;
}

// Shares m_lastUpload with addNewUploadTask, so lastUploadTask returns whichever of the two was
// called last.
void FileTransferPage::addNewUploadTaskByAITranslateSubtitle(
    const LocalStorage::UploadTaskItem& task)
{
    m_lastUpload = task;
}

void FileTransferPage::switchTranserTab(FileTransferPage::TransferTabType tab)
{
    m_tab = tab;
}
