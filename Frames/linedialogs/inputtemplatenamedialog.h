#pragma once
// Asks for a template name of at most 50 characters.

#include <QDialog>

class QLabel;
class QLineEdit;

class InputTemplateNameDialog : public QDialog
{
    Q_OBJECT

public:
    explicit InputTemplateNameDialog(const QString& name, QWidget* parent = nullptr);

    QString text() const;

private:
    void updateTip();
    void tryAccept();

    QLineEdit* m_nameEdit = nullptr;
    QLabel* m_tipLabel = nullptr;
};
