#pragma once
// The pop-up of the upload indicator: the running uploads, as the transfer relay reports them.

#include "Frames/taskpopupmenu.h"
#include "net/uploadfileinterface.h"

class UploadTaskPopupWidget : public TaskPopupMenu, public UploadFileInterface {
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

signals:
    void addUploadTask();
    void noneUploadTask();
    // Also the relay's overall report, handed on as it is.
    void sendOverallUploadProgress(qint64 speed, qint64 finished, qint64 total) override;
};
