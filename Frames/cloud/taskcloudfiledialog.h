#pragma once
// The files of a cloud task: its video to download, or a video to upload. The file list comes
// with the cloud pages; until then the dialog names the task and can only be closed.

#include <QDialog>

class TaskCloudFileDialog : public QDialog {
    Q_OBJECT
public:
    explicit TaskCloudFileDialog(qint64 taskId, QWidget* parent = nullptr);

    qint64 taskId() const;

signals:
    void downloadVideo(const QString& url, const QString& localFile, qint64 taskId);
    void uploadVideo(qint64 taskId, int createType, bool isSecret);

private:
    qint64 m_taskId = -1;
};
