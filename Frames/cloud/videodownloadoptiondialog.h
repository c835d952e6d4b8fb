#pragma once
// How the video of a cloud task comes to this computer: downloaded from the cloud into a file, or
// a copy already on disk (uploaded or downloaded from here before, or picked for the task
// earlier). A picked copy that exists is remembered for the task.

#include <QDialog>
#include <QString>
#include <QStringList>

class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;

class VideoDownloadOptionDialog : public QDialog {
    Q_OBJECT
public:
    enum Choice { Download = 0, UseLocalFile = 1 };

    explicit VideoDownloadOptionDialog(qint64 taskId, QWidget* parent = nullptr);

    qint64 taskId() const;
    // The address known before the service answers; its reply replaces it.
    void setVideoUrl(const QString& url);
    int choice() const;
    QString videoUrl() const;
    // After acceptance: the download target (Download) or the chosen file (UseLocalFile).
    QString targetFile() const;

public slots:
    void on_downloadRadio_toggled(bool checked);
    void on_selectedVideoRadio_toggled(bool checked);
    void on_browseDownloadButton_clicked();
    void on_browseSelectedButton_clicked();
    void on_okButton_clicked();
    void on_closeButton_clicked();

private:
    void buildForm();
    void fillHistory();
    void query();
    void showVideo(const QJsonObject& data);
    QString localCopyOf(const QString& videoUrl) const;

    qint64 m_taskId;
    int m_choice = Download;
    QString m_videoUrl;
    QString m_downloadFile;
    QString m_selectedFile;
    QStringList m_history;
    QLabel* m_nameLabel = nullptr;
    QLabel* m_sizeLabel = nullptr;
    QLabel* m_timeLabel = nullptr;
    QLabel* m_noVideoLabel = nullptr;
    QRadioButton* m_downloadRadio = nullptr;
    QLineEdit* m_downloadEdit = nullptr;
    QPushButton* m_browseDownload = nullptr;
    QRadioButton* m_selectedRadio = nullptr;
    QComboBox* m_selectedCombo = nullptr;
    QPushButton* m_browseSelected = nullptr;
};
