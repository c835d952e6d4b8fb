/*
 * Makes a left press on the groove move the slider straight to the mouse and announces it with the
 * signals of a drag. Presses on the handle or with other buttons keep QSlider's behaviour.
 * Hovering, wheel turns, entering and leaving are emitted as signals before the event goes on to
 * the base class.
 */
#include "widgets/trackslider.h"

#include <QMouseEvent>
#include <QStyle>
#include <QStyleOptionSlider>
#include <QWheelEvent>

namespace {

constexpr int wheelNotch = 120;
constexpr int tipLeftOfMouse = 25;
constexpr int tipAboveSlider = 40;

} // namespace

TrackSlider::TrackSlider(QWidget* parent) : QSlider(Qt::Horizontal, parent)
{
    // Without tracking, move events arrive only while a button is held, and onHover would miss
    // plain hovering.
    setMouseTracking(true);
}

TrackSlider::~TrackSlider() = default;

void TrackSlider::mousePressEvent(QMouseEvent* event)
{
    if (event->button() != Qt::LeftButton) {
        QSlider::mousePressEvent(event);
        return;
    }
    QStyleOptionSlider option;
    initStyleOption(&option);
    const QRect handle =
        style()->subControlRect(QStyle::CC_Slider, &option, QStyle::SC_SliderHandle, this);
    if (handle.contains(event->pos())) {
        QSlider::mousePressEvent(event);
        return;
    }
    event->accept();
    const int value = valueAt(event->pos().x());
    setSliderPosition(value);
    // Makes the value follow the position even when the slider's tracking is off.
    triggerAction(QAbstractSlider::SliderMove);
    setRepeatAction(QAbstractSlider::SliderNoAction, 500, 50);
    // Emitted by hand: setSliderPosition emits sliderMoved only while the slider is down, which it
    // is not here.
    emit sliderMoved(value);
    emit sliderPressed();
}

void TrackSlider::mouseMoveEvent(QMouseEvent* event)
{
    m_lastMousePos = event->pos();
    const int value = valueAt(event->pos().x());
    const QPoint tip(event->globalPos().x() - tipLeftOfMouse,
                     mapToGlobal(QPoint(0, 0)).y() - tipAboveSlider);
    emit onHover(event->pos().x(), value, tip, m_lastMousePos);
    QSlider::mouseMoveEvent(event);
}

void TrackSlider::wheelEvent(QWheelEvent* event)
{
    const QPoint angle = event->angleDelta();
    const bool horizontal = qAbs(angle.x()) > qAbs(angle.y());
    const int delta = horizontal ? angle.x() : angle.y();
    // A delta of 240 gives 2 steps; the division drops remainders, so 100 gives 0.
    emit onWheel(horizontal ? Qt::Horizontal : Qt::Vertical, delta / wheelNotch);
    event->accept();
    QAbstractSlider::wheelEvent(event);
}

void TrackSlider::enterEvent(QEvent* event)
{
    emit onEnter();
    QSlider::enterEvent(event);
}

void TrackSlider::leaveEvent(QEvent* event)
{
    emit onLeave();
    QSlider::leaveEvent(event);
}

int TrackSlider::valueAt(int x) const
{
    QStyleOptionSlider option;
    initStyleOption(&option);
    const int length = style()->pixelMetric(QStyle::PM_SliderLength, &option, this);
    // Half the handle is subtracted so that its centre lands under the mouse. With width 210,
    // handle 11 and range 0 to 1000, x = 105 becomes 100 of 200, value 500. Positions beyond the
    // ends give the minimum or maximum.
    return QStyle::sliderValueFromPosition(minimum(), maximum(), x - (length - 1) / 2,
                                           width() - length + 1, false);
}
