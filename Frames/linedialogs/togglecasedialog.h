#pragma once
// Asks which case change to make and on which text; the edit page applies it. The last accepted
// choice is offered again.

#include <QDialog>

class QComboBox;

class ToggleCaseDialog : public QDialog {
    Q_OBJECT
public:
    explicit ToggleCaseDialog(QWidget* parent = nullptr);

    // -1 while nothing is chosen, also when no item is current.
    int caseMode() const;
    int caseScope() const;

private slots:
    void on_okButton_clicked();
    void on_cancelButton_clicked();

private:
    void buildForm();

    QComboBox* m_caseSettingCombo;
    QComboBox* m_changeScopeCombo;
};
