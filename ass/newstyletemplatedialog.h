#pragma once
// Asks for the name of a new or copied style template.

#include <QDialog>
#include <QStringList>

class QLineEdit;

class NewStyleTemplateDialog : public QDialog
{
    Q_OBJECT

public:
    explicit NewStyleTemplateDialog(const QStringList& takenNames, QWidget* parent = nullptr);

    void setName(const QString& name);
    QString name() const { return m_name; }

private slots:
    void on_okButton_clicked();
    void on_cancelButton_clicked();

private:
    const QStringList m_takenNames;
    QString m_name;
    QLineEdit* m_nameEdit = nullptr;
};
