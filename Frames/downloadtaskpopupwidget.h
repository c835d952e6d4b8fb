#pragma once
// The pop-up of the download indicator: the running downloads, as the transfer relay reports them.

#include "Frames/taskpopupmenu.h"
#include "net/downloadfileinterface.h"

class DownloadTaskPopupWidget : public TaskPopupMenu, public DownloadFileInterface {
    Q_OBJECT
public:
    explicit DownloadTaskPopupWidget(QWidget* parent = nullptr);

    void addDownloadTask(QObject* key, const LocalStorage::DownloadTaskItem& task) override;
    void removeDownloadTask(QObject* key) override;
    void updateDownloadProgress(QObject* key, qint64 speed, qint64 finished,
                                qint64 total) override;
    void replaceDownloadTask(QObject* oldKey, QObject* newKey,
                             const LocalStorage::DownloadTaskItem& task) override;

signals:
    void addDownloadTask();
    void noneDownloadTask();
    // Also the relay's overall report, handed on as it is.
    void sendOverallDownloadProgress(qint64 speed, qint64 finished, qint64 total) override;
};
