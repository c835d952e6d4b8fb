#pragma once
// Starts a new cloud task from the open files: the video goes up, and the subtitle with it when
// the user keeps it checked. Until the upload form of the cloud pages is built it offers only the
// subtitle choice.

#include <QDialog>

class QCheckBox;

class UploadCloudDialog : public QDialog {
    Q_OBJECT
public:
    UploadCloudDialog(int role, const QString& subtitleFile, const QString& videoFile,
                      QWidget* parent = nullptr);

    bool isUploadSubtitleChecked() const;
    int mode() const;

private:
    QCheckBox* m_uploadSubtitle = nullptr;
};
