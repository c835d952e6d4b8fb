/*
 * Turns a left click into a value by its share of the width, so x = 50 of 200 on a 0 to 100 range
 * gives 25.
 */
#include "player/customslider.h"

#include <QMouseEvent>
#include <QSignalBlocker>
#include <QStyle>

CustomSlider::CustomSlider(QWidget* parent) : QSlider(parent) {}

void CustomSlider::setValueNoSignal(int value)
{
    // Restores the previous blocking state when it goes out of scope.
    const QSignalBlocker blocker(this);
    setValue(value);
}

void CustomSlider::mousePressEvent(QMouseEvent* event)
{
    if (event->button() == Qt::LeftButton) {
        setValue(QStyle::sliderValueFromPosition(minimum(), maximum(), event->x(), width()));
        event->accept();
    }
    QSlider::mousePressEvent(event);
}
