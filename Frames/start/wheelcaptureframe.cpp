#include "Frames/start/wheelcaptureframe.h"

#include <QWheelEvent>

WheelCaptureFrame::WheelCaptureFrame(QWidget* parent) : QFrame(parent) {}

// The axis with a non-zero component, vertical when both or neither have one.
void WheelCaptureFrame::wheelEvent(QWheelEvent* event)
{
    const QPoint delta = event->angleDelta();
    const bool horizontal = delta.x() != 0 && delta.y() == 0;
    const int steps = (horizontal ? delta.x() : delta.y()) / 120;
    emit onWheel(horizontal ? Qt::Horizontal : Qt::Vertical, steps);
    event->accept();
}
