#pragma once
// Renames and recolours one tag of the tag manager.

#include <QDialog>
#include <QStringList>

class ColorButton;
class QLineEdit;

class TagEditDialog : public QDialog {
    Q_OBJECT
public:
    TagEditDialog(const QString& name, const QColor& color, const QStringList& otherNames,
                  QWidget* parent = nullptr);

    void setNameEditable(bool editable);
    // As typed, untrimmed.
    QString tagName() const;
    QColor color() const;

    // The refusal of a typed name among taken ones, empty when the name will do. Shared with
    // the create dialog.
    static QString nameRefusal(const QString& typed, const QStringList& takenNames);

private slots:
    void on_okButton_clicked();
    void on_closeButton_clicked();

private:
    QLineEdit* m_nameEdit;
    ColorButton* m_colorButton;
    QStringList m_otherNames;
};
