#pragma once
// Asks for the name an imported file is kept under as a style template: not empty, at most 50
// characters, without control characters. The proposal is checked as soon as the dialog is
// built.

#include <QDialog>

class QLabel;
class QLineEdit;

class InputTemplateNameDialog : public QDialog
{
    Q_OBJECT

public:
    explicit InputTemplateNameDialog(const QString& name, QWidget* parent = nullptr);

    QString templateName() const;

private slots:
    void on_okButton_clicked();
    void on_cancelButton_clicked();
    void onTextChanged(const QString& text);

private:
    QLineEdit* m_tplNameEdit = nullptr;
    QLabel* m_tipLabel = nullptr;
};
