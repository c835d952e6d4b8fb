#include "widgets/customlineedit.h"

#include <QKeyEvent>

CustomLineEdit::CustomLineEdit(QWidget* parent) : QLineEdit(parent) {}

CustomLineEdit::~CustomLineEdit() = default;

void CustomLineEdit::keyPressEvent(QKeyEvent* event)
{
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
        emit returnPressed();
        event->accept();
        return;
    }
    QLineEdit::keyPressEvent(event);
}
