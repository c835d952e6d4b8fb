#pragma once
// Whether a timeline hides the blocks of long lines, and from which length on. The length is
// shown in seconds and handed over in whole milliseconds; the callers read and store the settings.

#include <QDialog>

namespace Ui {
class HideDialogSettingDialog;
}

class HideDialogSettingDialog : public QDialog {
    Q_OBJECT
public:
    explicit HideDialogSettingDialog(QWidget* parent = nullptr);
    ~HideDialogSettingDialog() override;

    void setHideEnabled(bool enabled);
    bool isHideEnabled() const;
    void setThreshold(int ms);
    int threshold() const;

private slots:
    void on_okButton_clicked();
    void on_closeButton_clicked();

private:
    Ui::HideDialogSettingDialog* ui;
};
