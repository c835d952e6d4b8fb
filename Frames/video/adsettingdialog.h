#pragma once
// The advertisement clips and their subtitles around the main video. Only the file paths are
// offered so far; the starts, volumes and the advertisement watermark keep their defaults.

#include "media/ffmpegcontext.h"

#include <QDialog>

class QLineEdit;

class AdSettingDialog : public QDialog {
    Q_OBJECT
public:
    explicit AdSettingDialog(QWidget* parent = nullptr);

    FFmpegContext::AdParams adParams() const;

private:
    QLineEdit* pathEdit(const char* name);

    QLineEdit* headVideoEdit;
    QLineEdit* headSubtitleEdit;
    QLineEdit* bodySubtitleEdit;
    QLineEdit* tailVideoEdit;
    QLineEdit* tailSubtitleEdit;
};
