#pragma once
// The transfer queue: every upload and download of the program as rows of four lists (running
// and finished, each way). It stores new tasks, restores the queue after a restart, prepares one
// upload at a time, refreshes the figures once a second, follows AI generation over the push
// channel and relays every row event to the main window and, through FileTransferServer, to the
// transfer pop-ups.

#include "core/localstorage.h"
#include "net/filetransferoperatorinterface.h"

#include <QDate>
#include <QList>
#include <QMap>
#include <QString>
#include <QWidget>

#include <functional>

class DownloadTaskItemWidget;
class QFrame;
class QLabel;
class QListWidget;
class QListWidgetItem;
class QProgressBar;
class QPushButton;
class QStackedWidget;
class QTimer;
class QWebEngineDownloadItem;
class UploadTaskItemWidget;

class FileTransferPage : public QWidget, public FileTransferOperatorInterface {
    Q_OBJECT
public:
    enum TransferTabType {
        UploadsTab = 0,
        DownloadsTab = 1,
        UploadingTab = 2,
        UploadedTab = 3,
        DownloadingTab = 4,
        DownloadedTab = 5
    };
    Q_ENUM(TransferTabType)

    // A finished upload keeps its prepared files for this many days after it finished.
    static constexpr int kPreparedFileKeepDays = 3;

    explicit FileTransferPage(QWidget* parent = nullptr);
    ~FileTransferPage() override;

    // Today's date as the restore's three-day rule reads it; an empty function restores the clock.
    static void setTodayProvider(std::function<QDate()> today);
    // Whether a prepared file of an upload may be deleted: only a copy inside the preparation
    // folder, never the original itself.
    static bool isDeletablePreparedFile(const QString& path, const QString& originalFile);

    int uploadingCount() const;
    int downloadingCount() const;
    int compressingCount() const;
    int uploadFinishedCount() const;
    int downloadFinishedCount() const;
    // Announces every running row to the pop-ups once they are registered.
    void announceTasks();
    TransferTabType currentTransferTab() const;
    QList<UploadTaskItemWidget*> uploadRows(bool finished = false) const;
    QList<DownloadTaskItemWidget*> downloadRows(bool finished = false) const;

    void viewFile(const QString& path) override;
    void openFile(const QString& path) override;

public slots:
    void addNewUploadTask(const LocalStorage::UploadTaskItem& task);
    void addNewDownloadTask(const LocalStorage::DownloadTaskItem& task,
                            QWebEngineDownloadItem* downloadItem);
    void addNewDownloadTask(const LocalStorage::DownloadTaskItem& task);
    void addNewUploadTaskByAITranslateSubtitle(const LocalStorage::UploadTaskItem& task);
    void removeItemFromAITranslateSubtitle();
    void startpauseUploadFromAITranslateSubtitle();
    void switchTranserTab(FileTransferPage::TransferTabType tab);

    void on_uploadTasksTabButton_clicked();
    void on_downloadTasksTabButton_clicked();
    void on_uploadingTabButton_clicked();
    void on_uploadFinishedTabButton_clicked();
    void on_downloadingTabButton_clicked();
    void on_downloadFinishedTabButton_clicked();
    void on_startAllUploadButton_clicked();
    void on_pauseAllUploadButton_clicked();
    void on_removeAllUploadFinishedButton_clicked();
    void on_startAllDownloadButton_clicked();
    void on_pauseAllDownloadButton_clicked();
    void on_removeAllDownloadFinishedButton_clicked();

    void onUploadTaskCompressCompleted(int succeeded);
    void onUploadTaskErrorMaxReached(const QString& reason);
    void onUploadTaskUploadCompleted();
    void onUploadTaskRemoveRequested();
    void onDownloadTaskDownloadCompleted();
    void onDownloadTaskRemoveRequested();
    void onTransferInfoTimeout();
    void onAIGenerateCheckTimeout();
    void onMultiTasksAIGenerateStatusResponsed(const QMap<qint64, int>& statusMap);

signals:
    void uploadTaskCompressCompleted(const LocalStorage::UploadTaskItem& task, int succeeded);
    // The reason the upload gave up, as its row has it.
    void uploadTaskErrorMaxReached(const LocalStorage::UploadTaskItem& task, const QString& reason);
    void uploadTaskUploadCompleted(const LocalStorage::UploadTaskItem& task);
    void uploadTaskAIGenerateCompleted(const LocalStorage::UploadTaskItem& task);
    void uploadTaskRemoved(const LocalStorage::UploadTaskItem& task);
    void downloadTaskDownloadCompleted(const LocalStorage::DownloadTaskItem& task);
    void openFileRequested(const QString& file);
    void switchTaskDetailPage(qint64 taskId, const QString& taskName);
    void updateUploadDir(int dirId, int fileDirId);
    void uploadProgressOfAITranslateSubtitle(int value);
    void startpauseUpload2AITranslateSubtitle();
    void deleteUpload2AITranslateSubtitle();
    void uploadTaskUploadCompleted2AITranslateSubtitle();
    void startpauseUpload2UploadTaskItemWidget();

private:
    void buildForm();
    void loadTasks();
    void restoreUploads();
    void restoreDownloads();
    void removeExpiredUploadFile(const LocalStorage::UploadTaskItem& task, const QDate& today);
    UploadTaskItemWidget* createUploadItem(const LocalStorage::UploadTaskItem& task);
    DownloadTaskItemWidget* createDownloadItem(LocalStorage::DownloadTaskItem& task,
                                               QWebEngineDownloadItem* webItem);
    void startNextUploadTask();
    void removeUploadItem(UploadTaskItemWidget* row);
    void removeDownloadItem(DownloadTaskItemWidget* row);
    // Takes the row's item out of its list; the row goes once control is back in the event loop.
    void discardRow(QWidget* row, QListWidgetItem* item);
    static void removePreparedFiles(const LocalStorage::UploadTaskItem& task);
    UploadTaskItemWidget* firstUploadingRow(qint64 taskId) const;
    bool hasAiLinkedTask() const;
    void updateTabTitles();
    void showSubTab(bool upload, bool finished);
    void showSide(bool upload);
    void tickUploads();
    void tickDownloads();

    bool m_schedulingSuspended = false;
    bool m_downloadStartSuspended = false;
    bool m_userTabSwitch = false;
    qint64 m_aiLinkedTaskId = -1;
    QList<qint64> m_aiPendingTaskIds;
    QTimer* m_transferTimer = nullptr;
    QTimer* m_aiCheckTimer = nullptr;

    QPushButton* m_uploadTasksTabButton = nullptr;
    QPushButton* m_downloadTasksTabButton = nullptr;
    QStackedWidget* m_transferStack = nullptr;
    QPushButton* m_uploadingTabButton = nullptr;
    QPushButton* m_uploadFinishedTabButton = nullptr;
    QPushButton* m_downloadingTabButton = nullptr;
    QPushButton* m_downloadFinishedTabButton = nullptr;
    QFrame* m_uploadPlaceholderFrame = nullptr;
    QFrame* m_downloadPlaceholderFrame = nullptr;
    QPushButton* m_removeAllUploadFinishedButton = nullptr;
    QPushButton* m_removeAllDownloadFinishedButton = nullptr;
    QFrame* m_overallUploadProgressFrame = nullptr;
    QFrame* m_overallDownloadProgressFrame = nullptr;
    QProgressBar* m_overallUploadProgressBar = nullptr;
    QProgressBar* m_overallDownloadProgressBar = nullptr;
    QLabel* m_overallUploadSpeedLabel = nullptr;
    QLabel* m_overallDownloadSpeedLabel = nullptr;
    QStackedWidget* m_uploadStack = nullptr;
    QStackedWidget* m_downloadStack = nullptr;
    QListWidget* m_uploadingList = nullptr;
    QListWidget* m_uploadFinishedList = nullptr;
    QListWidget* m_downloadingList = nullptr;
    QListWidget* m_downloadFinishedList = nullptr;
};
