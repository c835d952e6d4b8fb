#pragma once
// The AI subtitle page: a logged-in user gives one audio or video file, the page prepares and
// uploads it, charges the minutes, has the set-up panel create the task and hands the upload
// record on to the transfer queue.

#include "core/guidesublinktype.h"
#include "core/localstorage.h"

#include <QWidget>

class AccountInfoWidget;
class DragDropProxy;
class PrepareAITransDialog;
class QDropEvent;
class QGroupBox;
class QLabel;
class QProgressBar;
class QPushButton;
class QTimer;
class Uploader;
class VideoProcessTool;

class AITranslateSubtitle : public QWidget {
    Q_OBJECT
public:
    explicit AITranslateSubtitle(QWidget* parent = nullptr);
    ~AITranslateSubtitle() override;

    void onMainWindowPostPageChanged(int tab);
    bool isPageShown() const { return m_isCurrentPage; }

    // The accepted suffixes, in their order; the test is case-sensitive.
    static QStringList acceptedSuffixes();
    // Whole seconds of a duration in milliseconds, and the minutes they cost.
    static int durationSeconds(int milliseconds);
    static int costMinutes(int seconds);

    // Takes a path as the open button or a drop hands it over.
    void intakeFile(const QString& path);
    const LocalStorage::UploadTaskItem& uploadRecord() const { return m_task; }
    AccountInfoWidget* accountInfo() const { return m_accountInfo; }
    PrepareAITransDialog* setupPanel() const { return m_setup; }
    // For tests: the waits of the retries and of the submission box.
    void setRetryDelay(int ms) { m_retryDelayMs = ms; }
    void setSubmissionBoxTimeout(int ms) { m_submissionTimeoutMs = ms; }
    void setServerWaitLimit(int ms);

signals:
    void addNewUploadTask(const LocalStorage::UploadTaskItem& task);
    void rechargeMessageBox(QWidget* topWidget, int type, int reqQuantity, int currQuantity);
    void tryLogin();
    void viewWeb(GuideSubLinkType web);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void buildForm();
    QWidget* buildMiddleColumn();
    void buildFileBox();
    void connectPreparation();
    void connectUploader();

    bool checkLogin();
    void onOpenFileClicked();
    void onDropTriggered(QDropEvent* event);
    bool showsFile() const;
    void startPreparation();
    void showPreparationProgress(const QString& stage, float fraction);
    void onPreparationCompleted();
    void startUpload();
    void onUploadProgress(qint64 bytesSent, qint64 bytesTotal);
    void onUploadError(int code, const QString& errorDesc);
    void onUploadCompleted();
    void showUploadCompleted();
    void refreshPercentage();
    void reportProgress(qint64 uploadSize);
    void onPauseClicked();
    void onCloseClicked();
    void onGenerate();
    bool consume(QString& serialNo);
    void handOverTask(const QString& serialNo);
    void showSubmissionBox();
    void reloadPanelIfNeeded();
    void inform(const QString& text, bool critical);
    QString formatList() const;

    AccountInfoWidget* m_accountInfo = nullptr;
    PrepareAITransDialog* m_setup = nullptr;
    QGroupBox* m_fileBox = nullptr;
    QLabel* m_fileNameLabel = nullptr;
    QLabel* m_statusLabel = nullptr;
    QPushButton* m_pauseButton = nullptr;
    QPushButton* m_closeButton = nullptr;
    QProgressBar* m_progressBar = nullptr;
    QLabel* m_percentLabel = nullptr;
    QLabel* m_formatLabel = nullptr;

    VideoProcessTool* m_tool = nullptr;
    Uploader* m_uploader = nullptr;
    QTimer* m_displayTimer = nullptr;
    DragDropProxy* m_dropProxy = nullptr;
    LocalStorage::UploadTaskItem m_task;
    int m_durationSeconds = 0;
    bool m_paused = false;
    int m_retryCount = 0;
    bool m_isCurrentPage = false;
    bool m_submissionBoxOpen = false;
    int m_retryDelayMs = 3000;
    int m_submissionTimeoutMs = 5000;
    int m_waitLimitMs = 30000;
};
