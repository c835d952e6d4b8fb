#pragma once
// One download in the download pop-up: its name, progress and buttons that show or open its file.

#include "core/localstorage.h"

#include <QWidget>

class QLabel;
class QListWidgetItem;
class QProgressBar;
class QPushButton;

class PopupDownloadTaskItemWidget : public QWidget {
    Q_OBJECT
public:
    explicit PopupDownloadTaskItemWidget(QWidget* parent = nullptr);

    // The transfer page's row of the same download; compared by address only.
    QObject* key() const;
    void setTask(QObject* key, const LocalStorage::DownloadTaskItem& task);
    void replaceTask(QObject* key, const LocalStorage::DownloadTaskItem& task);
    LocalStorage::DownloadTaskItem task() const;
    void setListWidgetItem(QListWidgetItem* item);
    QListWidgetItem* listWidgetItem() const;
    void updateProgress(qint64 speed, qint64 finished, qint64 total);
    void refresh();

public slots:
    void on_viewFileButton_clicked();
    void on_openFileButton_clicked();

private:
    QObject* m_key = nullptr;
    LocalStorage::DownloadTaskItem m_task;
    QListWidgetItem* m_item = nullptr;
    QLabel* m_taskNameLabel;
    QProgressBar* m_progressBar;
    QLabel* m_sizeLabel;
    QPushButton* m_openFileButton;
};
