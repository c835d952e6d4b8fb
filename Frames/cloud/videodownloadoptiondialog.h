#pragma once
// How the video of a cloud task comes to this computer: downloaded from the cloud into a file,
// or a copy the user already has. A plain form until the dialog's own design is built.

#include <QDialog>
#include <QString>

class QLineEdit;
class QRadioButton;

class VideoDownloadOptionDialog : public QDialog {
    Q_OBJECT
public:
    enum Choice { Download = 0, UseLocalFile = 1 };

    explicit VideoDownloadOptionDialog(qint64 taskId, QWidget* parent = nullptr);

    qint64 taskId() const;
    void setVideoUrl(const QString& url);
    int choice() const;
    QString videoUrl() const;
    // The download target (Download) or the file on disk (UseLocalFile).
    QString targetFile() const;

private:
    void chooseFile();

    qint64 m_taskId = -1;
    QString m_videoUrl;
    QRadioButton* m_download = nullptr;
    QRadioButton* m_localFile = nullptr;
    QLineEdit* m_file = nullptr;
};
