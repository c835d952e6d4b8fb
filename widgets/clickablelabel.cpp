/*
 * Turns each mouse press on a label into signals, at the press and not the release.
 */
#include "widgets/clickablelabel.h"

#include <QMouseEvent>

ClickableLabel::ClickableLabel(QWidget* parent) : QLabel(parent) {}

ClickableLabel::~ClickableLabel() = default;

void ClickableLabel::mousePressEvent(QMouseEvent* event)
{
    if (event->button() == Qt::RightButton)
        emit clicked_right(event->pos());
    emit clicked();
}
