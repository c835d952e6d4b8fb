#include "Frames/linedialogs/linedialogform.h"

#include <QDialog>
#include <QPushButton>

namespace LineDialogForm {

void setPlainDialogFlags(QDialog* dialog)
{
    dialog->setWindowFlags(Qt::Dialog | Qt::WindowCloseButtonHint);
}

QPushButton* fixedButton(const char* objectName, const QString& text, QSize size, QWidget* parent)
{
    auto* button = new QPushButton(text, parent);
    button->setObjectName(QLatin1String(objectName));
    button->setFixedSize(size);
    return button;
}

} // namespace LineDialogForm
