#pragma once
// One download of the transfer page: a record bound to a resumable downloader, with start/pause,
// remove, view and open. Every change of the record goes to the local store at once.

#include "core/localstorage.h"

#include <QWidget>

class Downloader;
class QLabel;
class QListWidgetItem;
class QProgressBar;
class QPushButton;
class QWebEngineDownloadItem;

class DownloadTaskItemWidget : public QWidget {
    Q_OBJECT
public:
    explicit DownloadTaskItemWidget(QWidget* parent = nullptr);
    ~DownloadTaskItemWidget() override;

    void setListWidgetItem(QListWidgetItem* item);
    QListWidgetItem* listWidgetItem() const;
    // `task` receives the free name the downloader chose for a new download.
    void setTask(LocalStorage::DownloadTaskItem& task, QWebEngineDownloadItem* webItem);
    LocalStorage::DownloadTaskItem task() const;
    void start();
    void pause();
    void refresh();
    void updateTransferInfo(qint64& speed, qint64& finished, qint64& total);

signals:
    void downloadCompleted();
    void removeRequested();
    void openRequested(const QString& file);

public slots:
    void onDownloadProgress(qint64 received, qint64 total);
    void onDownloadError(int code, const QString& errorDesc);
    void onDownloadCompleted();
    void on_startPauseButton_clicked();
    void on_removeButton_clicked();
    void on_viewFileButton_clicked();
    void on_openFileButton_clicked();

private:
    void buildForm();
    void setState(int state);
    void store();
    // Paused with the reason shown in place of "Download paused" and its detail as the tip.
    void pauseFor(const QString& reason, const QString& detail);

    LocalStorage::DownloadTaskItem m_task;
    QString m_pauseReason; // why the row stopped by itself; empty when the user paused it
    QString m_pauseDetail; // the path and the system's words, for the tip
    Downloader* m_downloader;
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
    QPushButton* m_openFileButton;
};
