#pragma once
// One upload in the upload pop-up: its name, the pipeline's status text or its progress, and a
// button that shows its file.

#include "core/localstorage.h"

#include <QMutex>
#include <QWidget>

class QLabel;
class QListWidgetItem;
class QProgressBar;

class PopupUploadTaskItemWidget : public QWidget {
    Q_OBJECT
public:
    explicit PopupUploadTaskItemWidget(QWidget* parent = nullptr);

    // The transfer page's row of the same upload; compared by address only.
    QObject* key() const;
    void setTask(QObject* key, const LocalStorage::UploadTaskItem& task);
    void replaceTask(QObject* key, const LocalStorage::UploadTaskItem& task);
    LocalStorage::UploadTaskItem task() const;
    void setListWidgetItem(QListWidgetItem* item);
    QListWidgetItem* listWidgetItem() const;
    void initProgress();
    void updateProgress(qint64 speed, qint64 finished, qint64 total);
    void showProgress(qint64 speed, qint64 finished, qint64 total);
    // An empty text shows the record's own state; any other text replaces the status alone.
    void setStatusText(QObject* key, const LocalStorage::UploadTaskItem& task, const QString& text);
    QString statusText() const;
    void refresh();

public slots:
    void on_viewFileUploadButton_clicked();

private:
    QObject* m_key = nullptr;
    LocalStorage::UploadTaskItem m_task;
    QListWidgetItem* m_item = nullptr;
    QMutex m_mutex;
    QLabel* m_taskNameLabel;
    QLabel* m_statusLabel;
    QProgressBar* m_progressBar;
    QLabel* m_sizeUploadLabel;
};
