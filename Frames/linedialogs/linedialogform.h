#pragma once
// Pieces every small line-editing dialog is built from.

#include <QSize>
#include <QString>

class QBoxLayout;
class QDialog;
class QLabel;
class QPushButton;
class QWidget;

namespace LineDialogForm {

// A plain dialog with a close button only, no context help.
void setPlainDialogFlags(QDialog* dialog);
// Fixed at `size`, or wider where its text needs it.
QPushButton* fixedButton(const char* objectName, const QString& text, QSize size,
                         QWidget* parent);
QLabel* namedLabel(const char* objectName, const QString& text, QWidget* parent);

struct ButtonPair {
    QPushButton* ok;
    QPushButton* other;
};

// The dialog's foot row, added to `layout`: a stretch, then "okButton" and a second button of the
// same size.
ButtonPair addButtonRow(QBoxLayout* layout, const QString& okText, const char* otherName,
                        const QString& otherText, QSize size, QWidget* parent);

} // namespace LineDialogForm
