#pragma once
// Pieces every small line-editing dialog is built from.

#include <QSize>
#include <QString>

class QDialog;
class QPushButton;
class QWidget;

namespace LineDialogForm {

// A plain dialog with a close button only, no context help.
void setPlainDialogFlags(QDialog* dialog);
QPushButton* fixedButton(const char* objectName, const QString& text, QSize size,
                         QWidget* parent);

} // namespace LineDialogForm
