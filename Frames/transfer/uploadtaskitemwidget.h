#pragma once
// One upload of the transfer page and the engine that carries it: preparation (MD5, trial,
// audio or compressed copies), registration with the service, the resumable transfer of the
// main and the sub file, retries, and AI generation or the team-disk record afterwards. Every
// change of the record goes to the local store at once, so the queue survives a restart.

#include "core/localstorage.h"
#include "media/videoprocesstool.h"

#include <QWidget>

#include <functional>

class QLabel;
class QListWidgetItem;
class QProgressBar;
class QPushButton;
class Uploader;

class UploadTaskItemWidget : public QWidget {
    Q_OBJECT
public:
    // Result codes of compressCompleted besides the preparation job's own.
    enum { RegistrationRefused = 9 };
    static constexpr int kMaxRetries = 5;

    explicit UploadTaskItemWidget(QWidget* parent = nullptr);
    ~UploadTaskItemWidget() override;

    void setTask(const LocalStorage::UploadTaskItem& task);
    LocalStorage::UploadTaskItem task() const;
    void setListWidgetItem(QListWidgetItem* item);
    QListWidgetItem* listWidgetItem() const;
    int taskState() const;
    bool isCompressing() const;
    int progressValue() const;
    // A row whose initUpload has not succeeded in this run sends one before it uploads.
    void setNeedsRegistration(bool needed);
    bool needsRegistration() const;
    // Pause between an upload failure and its automatic retry.
    void setRetryDelay(int ms);
    // How long initUpload may take before it counts as refused.
    void setRegistrationTimeout(int ms);

    void start();
    void pause();
    void toggleStartPause();
    void updateTransferInfo(qint64& speed, qint64& finished, qint64& total);
    void startAIGenerate();
    void addNetDiskRecord(std::function<void(int dirId, int parentId)> callback);

    // The status text of the record's state; null where the state keeps the last progress text.
    static QString stateText(const LocalStorage::UploadTaskItem& task);
    // The original's size until an upload file is known, then the upload files' sizes.
    static qint64 displaySize(const LocalStorage::UploadTaskItem& task);

    // The end of a preparation run with the job's code and outcome.
    void finishPreparation(int code, const VideoProcessTool::Result& result);

signals:
    void stateChanged();
    void compressCompleted(int succeeded);
    void uploadCompleted();
    // The upload gave up, after its retries or on a failure no retry can mend.
    void uploadErrorMaxReached(const QString& reason);
    void removeRequested();
    void switchTaskDetailPage(qint64 taskId, const QString& taskName);

public slots:
    void onCompressCompleted();
    void onMainFileUploadProgress(qint64 sent, qint64 total);
    void onMainFileUploadError(int code, const QString& errorDesc);
    void onMainFileUploadCompleted(bool flashUpload);
    void onSubFileUploadProgress(qint64 sent, qint64 total);
    void onSubFileUploadError(int code, const QString& errorDesc);
    void onSubFileUploadCompleted(bool flashUpload);
    void on_removeButton_clicked();
    void on_viewFileButton_clicked();

protected:
    // A row is never destroyed under its running preparation or its own handlers, some of which
    // wait in local event loops: the preparation is stopped and the row goes once both are over.
    bool event(QEvent* event) override;

private:
    // Marks a handler of the row as running for its lifetime.
    class BusyScope {
    public:
        explicit BusyScope(UploadTaskItemWidget* row);
        ~BusyScope();

    private:
        UploadTaskItemWidget* m_row;
    };

    void deleteWhenIdle();

    void buildForm();
    void connectJob();
    void showStepProgress(const QString& text, float fraction);
    bool isTeamDisk() const;
    void setState(int state);
    void store();
    void registerUpload(std::function<void()> onRegistered);
    void registrationEnded(bool succeeded);
    void startUpload();
    void startFile(Uploader* uploader, const LocalStorage::UploadFileInfo& file, bool main);
    void failUpload(const QString& reason);
    void checkUploadFinished();
    void retryUpload();
    void refresh();

    LocalStorage::UploadTaskItem m_task;
    VideoProcessTool* m_job;
    Uploader* m_mainUploader;
    Uploader* m_subUploader;
    int m_retries = 0;
    int m_retryDelayMs = 3000;
    int m_registrationTimeoutMs = 30000;
    bool m_needsRegistration = false;
    bool m_registering = false;
    int m_busy = 0;
    bool m_deletePending = false;
    // Why a paused task cannot go on by itself; shown until its next start.
    QString m_stopReason;
    QString m_failReason; // why the preparation refused the file, when it can say
    QString m_lastUploadError; // the last reason an uploader gave for stopping
    QListWidgetItem* m_item = nullptr;

    QLabel* m_taskNameLabel;
    QLabel* m_sizeLabel;
    QLabel* m_statusLabel;
    QProgressBar* m_progressBar;
    QLabel* m_speedLabel;
    QLabel* m_leftTimeLabel;
    QLabel* m_finishedTimeLabel;
    QPushButton* m_startPauseButton;
    QPushButton* m_removeButton;
    QPushButton* m_viewFileButton;
};
