/*
 * Scrolls an axis panel by time, using the panel's own conversion between milliseconds and pixels,
 * so the horizontal scroll value is the panel pixel at the left edge of the view. Zooming,
 * following the play position and bringing blocks into view all come down to setting that value.
 * Until setAxisPanel has supplied a panel, moves do nothing and queries return neutral values.
 * Wheel events are caught in the event filter before the scroll area can act on them.
 */
#include "timeline/axiscontainer.h"

#include "timeline/axispanelbase.h"

#include <QApplication>
#include <QScrollBar>
#include <QWheelEvent>

AxisContainer::AxisContainer(QWidget* parent)
    : QScrollArea(parent)
{
    verticalScrollBar()->installEventFilter(this);
}

void AxisContainer::setAxisPanel(AxisPanelBase* panel)
{
    // Connecting the same panel twice would double every scroll it asks for.
    if (panel == m_panel)
        return;
    m_panel = panel;
    if (!panel)
        return;
    // The scroll area takes ownership and deletes the panel it held before, which also ends that
    // panel's connections.
    setWidget(panel);
    panel->installEventFilter(this);
    connect(horizontalScrollBar(), &QScrollBar::valueChanged, panel, qOverload<>(&QWidget::update));
    connect(verticalScrollBar(), &QScrollBar::valueChanged, panel, [panel](int value) {
        panel->setRulerTop(value);
        panel->update();
    });
    connect(panel, &AxisPanelBase::playTimeChanged, this, &AxisContainer::followPlayTime);
    connect(panel, &AxisPanelBase::requestMoveAxis, this, [this](int offset) {
        horizontalScrollBar()->setValue(horizontalScrollBar()->value() + offset);
    });
}

void AxisContainer::scrollToTime(int ms)
{
    // Puts the time at the left edge; the scroll bar limits values beyond its range.
    if (m_panel)
        horizontalScrollBar()->setValue(m_panel->timeToPixels(ms));
}

int AxisContainer::scrollTime() const
{
    return m_panel ? m_panel->pixelsToTime(horizontalScrollBar()->value()) : 0;
}

bool AxisContainer::isTimeVisible(int ms) const
{
    if (!m_panel)
        return false;
    const int x = m_panel->timeToPixels(ms);
    const int value = horizontalScrollBar()->value();
    return value <= x && x <= value + viewport()->width();
}

void AxisContainer::ensureTimeVisible(int ms)
{
    if (!m_panel || isTimeVisible(ms))
        return;
    // Centres the time: with 10000 ms in view, 30000 scrolls to 25000.
    scrollToTime(ms - m_panel->pixelsToTime(viewport()->width()) / 2);
}

void AxisContainer::ensureBlockVisible(BlockKeyType key)
{
    if (!m_panel)
        return;
    const DialogBlock* block = m_panel->blockForKey(key);
    if (!block || !block->hasValidTimes())
        return;
    const int x1 = m_panel->timeToPixels(block->start);
    const int x2 = m_panel->timeToPixels(block->end);
    const int value = horizontalScrollBar()->value();
    const int width = viewport()->width();
    // Moves only when the block lies wholly outside the view. A block from 20000 to 24000 with
    // 10000 ms in view scrolls to 17000, which puts its middle at the centre.
    if (value + width < x1 || x2 < value)
        scrollToTime((block->start + block->end - m_panel->pixelsToTime(width)) / 2);
}

void AxisContainer::setHScale(float scale)
{
    if (!m_panel)
        return;
    const int width = viewport()->width();
    // Span and left edge must be read at the old scale to keep the central time in place. From
    // left 10000 and span 8000 the centre is 14000; doubling the scale halves the span, so the new
    // left is 12000.
    const int span = m_panel->pixelsToTime(width);
    const int left = scrollTime();
    m_panel->setHScale(scale);
    scrollToTime(left + span / 2 - m_panel->pixelsToTime(width) / 2);
}

void AxisContainer::setVScale(float scale)
{
    if (m_panel)
        m_panel->setVScale(scale);
}

float AxisContainer::hScale() const
{
    return m_panel ? m_panel->hScale() : 1.0f;
}

float AxisContainer::vScale() const
{
    return m_panel ? m_panel->vScale() : 1.0f;
}

void AxisContainer::followPlayTime()
{
    if (!m_panel || m_panel->isDragging())
        return;
    const int time = m_panel->playTime();
    if (time < 0)
        return;
    QScrollBar* bar = horizontalScrollBar();
    const int left = scrollTime();
    const int width = viewport()->width();
    // The anchor lies just left of the centre: 380 pixels into a view of 800.
    const int anchor = m_panel->pixelsToTime(bar->value() + width / 2 - width / 40);
    const int delta = m_panel->timeToPixels(time - anchor);
    // Covers a twentieth of the distance per signal, so the view glides: 200 pixels past the
    // anchor scrolls by 10. Between the left edge and the anchor nothing moves, and a lag under 20
    // pixels rounds to 0.
    if (time < left || time > anchor)
        bar->setValue(bar->value() + delta / 20);
}

bool AxisContainer::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::Wheel) {
        // Swallows the wheel over the vertical bar, so it scrolls nothing there.
        if (watched == verticalScrollBar())
            return true;
        if (m_panel && watched == m_panel) {
            auto* wheel = static_cast<QWheelEvent*>(event);
            const Qt::KeyboardModifiers modifiers = wheel->modifiers();
            if (modifiers == Qt::NoModifier) {
                // A plain wheel turn scrolls along the time axis; returning true keeps the area
                // from scrolling vertically as well.
                QApplication::sendEvent(horizontalScrollBar(), wheel);
                wheel->accept();
                return true;
            }
            if (modifiers == Qt::ControlModifier) {
                wheel->accept();
                // Only asks for a zoom step; the scale changes when a receiver calls setHScale.
                if (wheel->angleDelta().y() < 1)
                    emit horiNarrow();
                else
                    emit horiEnlarge();
                return true;
            }
        }
    }
    return QScrollArea::eventFilter(watched, event);
}

void AxisContainer::resizeEvent(QResizeEvent* event)
{
    QScrollArea::resizeEvent(event);
    // Runs after the base class has laid out the viewport, whose new height is needed here.
    if (m_panel)
        m_panel->setPanelMinimumHeight(viewport()->height());
}
