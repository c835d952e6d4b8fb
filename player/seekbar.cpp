/*
 * Keeps chapter times in seconds and turns them into slider values once a total is known; the same
 * total converts a hovered position back to a time. Each mouse move restarts a timer, and the tip
 * appears only if the cursor has stayed put when it fires.
 */
#include "player/seekbar.h"

#include "player/playerutil.h"

#include <QCursor>
#include <QMouseEvent>
#include <QPainter>
#include <QStyle>
#include <QToolTip>

namespace {
constexpr int kHoverMs = 300;
}

SeekBar::SeekBar(QWidget* parent) : CustomSlider(parent) {}

void SeekBar::setTicks(const QList<int>& values)
{
    m_tickSeconds = values;
    m_ticks = values;
    // Until the next scaling the ticks are still seconds, so painting must skip them.
    m_ticksReady = false;
}

void SeekBar::setTracking(int totalTime)
{
    if (totalTime == 0) {
        setMouseTracking(false);
        return;
    }
    m_totalTime = totalTime;
    // Scaled from the chapter times each time: the total is given again with every reading of
    // the file information.
    m_ticks.clear();
    // With a maximum of 1000, a chapter at 30 of 120 seconds becomes 250.
    for (int seconds : m_tickSeconds)
        m_ticks << static_cast<int>(double(seconds) / totalTime * maximum());
    if (!m_ticks.isEmpty()) {
        m_ticksReady = true;
        update();
    }
    setMouseTracking(true);
}

void SeekBar::paintEvent(QPaintEvent* event)
{
    CustomSlider::paintEvent(event);
    if (!isEnabled() || !m_ticksReady)
        return;
    QPainter painter(this);
    painter.setPen(QColor(190, 190, 190));
    const QRect area = event->rect();
    for (int tick : m_ticks) {
        const int x = QStyle::sliderPositionFromValue(minimum(), maximum(), tick, width());
        painter.drawLine(x, area.top(), x, area.bottom());
    }
}

void SeekBar::mouseMoveEvent(QMouseEvent* event)
{
    if (m_totalTime > 0) {
        m_lastCursor = QCursor::pos();
        if (m_hoverTimer)
            killTimer(m_hoverTimer);
        m_hoverTimer = startTimer(kHoverMs, Qt::CoarseTimer);
    }
    CustomSlider::mouseMoveEvent(event);
}

void SeekBar::timerEvent(QTimerEvent* event)
{
    // Timers other than the hover one are left to the base class.
    if (event->timerId() != m_hoverTimer) {
        CustomSlider::timerEvent(event);
        return;
    }
    killTimer(m_hoverTimer);
    m_hoverTimer = 0;
    // A cursor that has left the bar sends no more moves, so its position is compared again here.
    if (QCursor::pos() == m_lastCursor)
        showTimeTip();
}

void SeekBar::showTimeTip()
{
    const int x = mapFromGlobal(m_lastCursor).x();
    const int value = QStyle::sliderValueFromPosition(minimum(), maximum(), x, width());
    const int seconds = static_cast<int>(double(value) * m_totalTime / maximum());
    // The tip follows the cursor sideways but keeps a fixed height above the bar.
    const QPoint at(m_lastCursor.x() - 25, mapToGlobal(QPoint(0, 0)).y() - 40);
    QToolTip::showText(at, PlayerUtil::formatTime(seconds, m_totalTime), this, rect());
}
