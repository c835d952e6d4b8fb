#pragma once
// The cloud video of a task: its name, upload time and size, with buttons to download it or to
// upload a new one. The buttons hand the work to the page and leave the dialog open.

#include <QDialog>
#include <QString>

class QLabel;
class QPushButton;

class TaskCloudFileDialog : public QDialog {
    Q_OBJECT
public:
    explicit TaskCloudFileDialog(qint64 taskId, QWidget* parent = nullptr);

    qint64 taskId() const;

    // UserDataPath + "/" + the name made one safe file name there ("video" when nothing is left).
    static QString userDataFile(const QString& name);

signals:
    void downloadVideo(const QString& url, const QString& localFile, qint64 taskId);
    void uploadVideo(qint64 taskId, int createType, bool isSecret);

public slots:
    void on_videoDownloadButton_clicked();
    void on_videoUploadButton_clicked();

private:
    void buildForm();
    void query();
    void showVideo(const QJsonObject& data);

    qint64 m_taskId = -1;
    QString m_videoUrl;
    QString m_videoName;
    QLabel* m_nameLabel = nullptr;
    QLabel* m_timeLabel = nullptr;
    QLabel* m_sizeLabel = nullptr;
    QPushButton* m_uploadButton = nullptr;
    QPushButton* m_downloadButton = nullptr;
};
