#pragma once
// The AviSynth source filters of the video and the audio. Shown without blocking; the choice
// stays for later runs.

#include <QDialog>

namespace Ui {
class AvsSettingDialog;
}

class AvsSettingDialog : public QDialog {
    Q_OBJECT
public:
    enum SourceFilter { FFmpegSource = 0, LSMASHSource = 1 };

    explicit AvsSettingDialog(QWidget* parent = nullptr);
    ~AvsSettingDialog() override;

    int videoFilter() const;
    int audioFilter() const;

private slots:
    void on_closeButton_clicked();

private:
    Ui::AvsSettingDialog* ui;
};
