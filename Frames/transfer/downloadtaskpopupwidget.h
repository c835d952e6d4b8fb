#pragma once
// The pop-up of the download indicator: the downloads the transfer page announces through the
// relay.

#include "Frames/transfer/transferpopupmenu.h"
#include "net/downloadfileinterface.h"

class PopupDownloadTaskItemWidget;

class DownloadTaskPopupWidget : public TransferPopupMenu, public DownloadFileInterface {
    Q_OBJECT
public:
    explicit DownloadTaskPopupWidget(QWidget* parent = nullptr);

    void addDownloadTask(QObject* key, const LocalStorage::DownloadTaskItem& task) override;
    void removeDownloadTask(QObject* key) override;
    void updateDownloadProgress(QObject* key, qint64 speed, qint64 finished, qint64 total) override;
    void replaceDownloadTask(QObject* oldKey, QObject* newKey,
                             const LocalStorage::DownloadTaskItem& task) override;
    PopupDownloadTaskItemWidget* row(int index) const;

signals:
    void addDownloadTask();
    void noneDownloadTask();
    // Also the relay's overall report, handed on as it is.
    void sendOverallDownloadProgress(qint64 speed, qint64 finished, qint64 total) override;

private:
    PopupDownloadTaskItemWidget* rowOf(QObject* key) const;
};
