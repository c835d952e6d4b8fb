#pragma once
// The advertisement of encode jobs: head and tail clips, three subtitles laid over the main part
// and a timed picture watermark. Kept in the settings store; a job reads the controls as they are.

#include "media/ffmpegcontext.h"

#include <QDialog>

class QLineEdit;

namespace Ui {
class AdSettingDialog;
}

class AdSettingDialog : public QDialog {
    Q_OBJECT
public:
    explicit AdSettingDialog(QWidget* parent = nullptr);
    ~AdSettingDialog() override;

    // Only the checked groups count; texts are taken as typed.
    FFmpegContext::AdParams adParams() const;

private slots:
    void on_headVideoBrowseButton_clicked();
    void on_tailVideoBrowseButton_clicked();
    void on_headSubtitleBrowseButton_clicked();
    void on_bodySubtitleBrowseButton_clicked();
    void on_tailSubtitleBrowseButton_clicked();
    void on_watermarkBrowseButton_clicked();
    void on_headVideoVolNormalizationCheck_toggled(bool checked);
    void on_tailVideoVolNormalizationCheck_toggled(bool checked);
    void on_imageSizeCheckBox_toggled(bool checked);
    void on_clearButton_clicked();
    void on_okButton_clicked();

private:
    void browse(QLineEdit* field, const char* filterKey);
    void loadSettings();
    void saveSettings() const;

    Ui::AdSettingDialog* ui;
};
