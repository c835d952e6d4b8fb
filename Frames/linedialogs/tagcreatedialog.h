#pragma once
// Asks for the name, colour and superior tag of a new tag of the tag manager.

#include <QDialog>
#include <QStringList>

class ColorButton;
class QComboBox;
class QLineEdit;

class TagCreateDialog : public QDialog {
    Q_OBJECT
public:
    TagCreateDialog(const QString& name, const QColor& color, const QStringList& allNames,
                    const QStringList& topNames, QWidget* parent = nullptr);

    // As typed, untrimmed.
    QString tagName() const;
    // Empty for a top-level tag.
    QString superiorTag() const;
    QColor color() const;

private slots:
    void on_okButton_clicked();
    void on_closeButton_clicked();

private:
    QLineEdit* m_nameEdit;
    ColorButton* m_colorButton;
    QComboBox* m_comboBox;
    QStringList m_allNames;
};
