#pragma once
// The pop-up of the upload indicator: the uploads the transfer page announces through the relay.

#include "Frames/transfer/transferpopupmenu.h"
#include "net/uploadfileinterface.h"

class PopupUploadTaskItemWidget;

class UploadTaskPopupWidget : public TransferPopupMenu, public UploadFileInterface {
    Q_OBJECT
public:
    explicit UploadTaskPopupWidget(QWidget* parent = nullptr);

    void addUploadTask(QObject* key, const LocalStorage::UploadTaskItem& task) override;
    void removeUploadTask(QObject* key) override;
    void updateUploadProgress(QObject* key, qint64 speed, qint64 finished, qint64 total) override;
    void replaceUploadTask(QObject* oldKey, QObject* newKey,
                           const LocalStorage::UploadTaskItem& task) override;
    void updateUploadStatusText(QObject* key, const LocalStorage::UploadTaskItem& task,
                                QString text) override;
    PopupUploadTaskItemWidget* row(int index) const;

signals:
    void addUploadTask();
    void noneUploadTask();
    // Also the relay's overall report, handed on as it is.
    void sendOverallUploadProgress(qint64 speed, qint64 finished, qint64 total) override;

private:
    PopupUploadTaskItemWidget* rowOf(QObject* key) const;
};
