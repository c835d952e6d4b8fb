/*
 * Declares a page that is both a widget and the operator behind FileTransferOperatorInterface, so
 * code holding just the interface can ask to view or open a file. Tasks and tab changes come in
 * through slots, and news goes out through signals. The getters return what was last stored.
 */
#pragma once
// The transfer queue: every upload and download of the program.

#include "Frames/placeholderpage.h"
#include "core/localstorage.h"
#include "net/filetransferoperatorinterface.h"

#include <QString>
#include <QWebEngineDownloadItem>

class FileTransferPage : public PlaceholderPage, public FileTransferOperatorInterface {
    Q_OBJECT
public:
    // The values are explicit, so inserting a tab does not shift the existing numbers.
    enum TransferTabType {
        UploadsTab = 0,
        DownloadsTab = 1,
        UploadingTab = 2,
        UploadedTab = 3,
        DownloadingTab = 4,
        DownloadedTab = 5
    };
    // Must follow the enum; it registers the names with the meta-object system, which makes them
    // available to qDebug and QMetaEnum.
    Q_ENUM(TransferTabType)

    explicit FileTransferPage(QWidget* parent = nullptr);

    // The three counts are 0 until setTransferCounts is first called.
    int uploadingCount() const;
    int downloadingCount() const;
    int compressingCount() const;
    // Stands in for the rows of the running lists until the queue itself is built.
    void setTransferCounts(int uploading, int downloading, int compressing);
    void announceTasks();
    TransferTabType currentTransferTab() const;
    LocalStorage::UploadTaskItem lastUploadTask() const;
    LocalStorage::DownloadTaskItem lastDownloadTask() const;

    void viewFile(const QString& path) override;
    void openFile(const QString& path) override;

public slots:
    void addNewUploadTask(const LocalStorage::UploadTaskItem& task);
    void addNewDownloadTask(const LocalStorage::DownloadTaskItem& task,
                            QWebEngineDownloadItem* downloadItem);
    void addNewUploadTaskByAITranslateSubtitle(const LocalStorage::UploadTaskItem& task);
    void switchTranserTab(FileTransferPage::TransferTabType tab);

signals:
    void uploadTaskCompressCompleted(const LocalStorage::UploadTaskItem& task, int succeeded);
    void uploadTaskErrorMaxReached(const LocalStorage::UploadTaskItem& task);
    void uploadTaskUploadCompleted(const LocalStorage::UploadTaskItem& task);
    void uploadTaskAIGenerateCompleted(const LocalStorage::UploadTaskItem& task);
    void uploadTaskRemoved(const LocalStorage::UploadTaskItem& task);
    void downloadTaskDownloadCompleted(const LocalStorage::DownloadTaskItem& task);
    // Emitted by openFile with the path unchanged; the page does not open the file itself.
    void openFileRequested(const QString& file);
    void switchTaskDetailPage(qint64 taskId, const QString& taskName);
    void updateUploadDir(int dirId, int fileDirId);

private:
    int m_uploading = 0;
    int m_downloading = 0;
    int m_compressing = 0;
    // Before any switch currentTransferTab therefore returns UploadingTab, value 2.
    TransferTabType m_tab = UploadingTab;
    // Default-constructed until a first task is added; each new one overwrites the last.
    LocalStorage::UploadTaskItem m_lastUpload;
    LocalStorage::DownloadTaskItem m_lastDownload;
};
