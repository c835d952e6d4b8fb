#pragma once
// The batch queue that compresses videos and burns their subtitles in, several ffmpeg runs at a
// time. The encode settings below the table are shared by all tasks and applied as each starts.

#include "media/ffmpegcontext.h"
#include "media/ffmpegwork.h"

#include <QDialog>
#include <QFileInfo>
#include <QList>
#include <QMap>
#include <QVariantMap>

class AdSettingDialog;
class QAbstractButton;
class QJsonObject;
class QTableWidgetItem;

namespace Ui {
class CompressionQueueDialog;
}

class CompressionQueueDialog : public QDialog {
    Q_OBJECT
public:
    enum TaskState { Ready = 0, Compressing = 1, Completed = 2, Error = 3, Stopped = 4 };

    struct Task {
        TaskState state = Ready;
        FFmpegContext::Params params;
    };

    explicit CompressionQueueDialog(QWidget* parent = nullptr);
    ~CompressionQueueDialog() override;

    QList<Task> taskList() const { return tasks; }
    void appendTask(const Task& task);
    // False when the video is queued already; pairs a subtitle when the task has none.
    bool addVideoFile(const QString& path, Task task);
    // False when the subtitle is queued already; a subtitle without its video adds nothing.
    bool addSubtitleFile(const QString& path, Task task);
    // Every video of the folder; an empty folder asks for one, `ask` asks whether to pair.
    void addDirectory(const QString& folder, bool ask);
    // The best ".ass", ".srt" or ".zvuml" of the video's folder, or empty.
    QString pairSubtitle(const QString& videoPath);
    // Best candidates as native absolute paths, taken out of their lists; empty when none fits.
    QString matchSubtitle(const QString& videoPath);
    QString matchVideo(const QString& subtitlePath);
    // The absolute folder and the name up to its first dot.
    static QString pathWithoutSuffix(const QString& path);

    bool isRunning() const;
    // Refused while running.
    bool setWorkCount(int count);
    int workCount() const { return works.size(); }

protected:
    void closeEvent(QCloseEvent* event) override;
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dropEvent(QDropEvent* event) override;

private slots:
    void on_addTaskButton_clicked();
    void on_addDirButton_clicked();
    void on_modifyTaskButton_clicked();
    void on_removeTaskButton_clicked();
    void on_clearTasksButton_clicked();
    void on_startCompressButton_clicked();
    void on_stopCompressButton_clicked();
    void on_taskTable_itemDoubleClicked(QTableWidgetItem* item);
    void on_modeButtonGroup_buttonToggled(QAbstractButton* button, bool checked);
    void on_keepBitrateCheck_toggled(bool checked);
    void on_keepResolutionCheck_toggled(bool checked);
    void on_watermarkCheck_toggled(bool checked);
    void on_watermarkButton_clicked();
    void on_extraArgsButton_clicked();
    void on_useAvsCheck_toggled(bool checked);
    void on_adCheck_toggled(bool checked);
    void on_adButton_clicked();
    void on_srtStyleButton_clicked();
    void on_audioNormalizeCheck_toggled(bool checked);
    void on_taskNumberCombo_currentIndexChanged(int index);
    void onFFmpegWorkStarted();
    void onFFmpegWorkFinished(int exitCode, QProcess::ExitStatus exitStatus);
    void onFFmpegWorkOutputed(FFmpegWork::OutputType type, const QString& content);

private:
    // Table and log.
    void refreshRow(int row);
    void refreshRowState(int row);
    void setRowProgressText(int row, const QString& text);
    void setSummaryHidden(bool hidden);
    void appendOutput(const QString& text, const QColor& colour = QColor());
    bool hasVideo(const QString& path) const;
    bool hasSubtitle(const QString& path) const;
    void showExistsMessage(const QString& path);
    void showToast(const QString& text);
    void buildSetForAllMenu();
    void setVideoForAll();
    void setSubtitleForAll();
    void setOutputFolderForAll();
    void setTimeRangeForAll();
    bool refuseWhileRunning();
    void updateVolume();

    // Settings record.
    void loadSettings();
    void saveSettings() const;
    void restoreSettings(const QJsonObject& record);

    // Pairing.
    QString bestMatch(const QString& path, QList<QFileInfo>& candidates) const;
    QString outputPathFor(const QString& path) const;
    Task newTask(const QString& video, const QString& subtitle, const QString& namedAfter) const;

    // Running.
    bool writeTemplate();
    bool hasIdleWork() const;
    void stopAll();
    void startNextTask();
    void finishRun();
    FFmpegContext::Params taskJob(int index) const;
    void prepareSubtitles(FFmpegContext::Params& job) const;
    void pickVideoCodec(FFmpegContext::Params& job) const;
    void taskFailed(FFmpegWork* work);
    void setTaskState(int index, TaskState state);
    void addToLabel(class QLabel* label);

    Ui::CompressionQueueDialog* ui;
    QList<Task> tasks;
    QMap<FFmpegWork*, int> works;
    int currentTask = -1;
    bool stopping = false;
    FFmpegContext::Params templateParams;
    QList<QFileInfo> subtitleCandidates;
    QList<QFileInfo> videoCandidates;
    QString existsText;
    AdSettingDialog* adSettingDialog = nullptr;
    QVariantMap srtMeta;
};
