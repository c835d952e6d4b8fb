#pragma once
// Asks for the options of the closed-caption clean-up; every opening starts from the defaults.

#include "table/ccprocessoptions.h"

#include <QDialog>

class QCheckBox;
class QSpinBox;

class CCOptionDialog : public QDialog {
    Q_OBJECT
public:
    explicit CCOptionDialog(QWidget* parent = nullptr);

    CCProcessOptions option() const;

private:
    QSpinBox* m_maxCharCountSpin;
    QCheckBox* m_keepDialogCheck;
    QCheckBox* m_removeColonLeadingCheck;
    QCheckBox* m_noChPlaceholderCheck;
};
