#pragma once
// Whether the plain timeline hides the blocks of long lines, and from which length on. The
// length is shown in seconds and handed over in milliseconds.

#include <QDialog>

class QDoubleSpinBox;
class QGroupBox;

class HideDialogSettingDialog : public QDialog {
    Q_OBJECT
public:
    explicit HideDialogSettingDialog(QWidget* parent = nullptr);

    void setHidingEnabled(bool enabled);
    bool hidingEnabled() const;
    void setThreshold(int ms);
    int threshold() const;

private:
    QGroupBox* m_hideGroup;
    QDoubleSpinBox* m_thresholdBox;
};
