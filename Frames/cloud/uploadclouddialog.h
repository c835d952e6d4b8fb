#pragma once
// Asks whether the open subtitle goes along when the open files become a new cloud task; the
// task itself is made on the service's web page.

#include <QDialog>

class QCheckBox;

class UploadCloudDialog : public QDialog {
    Q_OBJECT
public:
    UploadCloudDialog(const QString& subtitleFile, const QString& videoFile,
                      QWidget* parent = nullptr);

    bool isUploadSubtitleChecked() const;

public slots:
    void on_okButton_clicked();
    void on_closeButton_clicked();

private:
    QCheckBox* m_uploadSubtitle = nullptr;
};
