/*
 * Maps milliseconds to pixels by one linear factor, m_hScale pixels per second, and derives the
 * widget's width and the ruler's ticks from it. The total time and the scale together set the
 * width, so a change to either resizes the widget. Drags and double clicks arrive through the
 * overridden hooks and leave as axisSeek signals in milliseconds.
 */
#include "timeline/axispanelwave.h"

#include "widgets/common_views.h"

#include <QPainter>
#include <QTime>

#include <cmath>

namespace {
constexpr int labelReach = 80; // px, wider than "00:00:00"
}

AxisPanelWave::AxisPanelWave(QWidget* parent)
    : SubtitleAxisPanel(parent)
{
    setTotalTime(60000);
}

int AxisPanelWave::pixelsToTime(int px) const
{
    // The product is taken in 64 bits, as px * 1000 leaves the int range beyond about 2.1 million
    // pixels. At 50 pixels per second, 125 px is 2500 ms.
    return int(float(qint64(px) * 1000) / m_hScale);
}

int AxisPanelWave::timeToPixels(int ms) const
{
    return int(float(ms) * m_hScale / 1000.0f);
}

void AxisPanelWave::setTotalTime(int ms)
{
    m_totalTime = ms;
    Common::setClampedFixedWidth(this, timeToPixels(ms));
}

void AxisPanelWave::setHScale(float x)
{
    // A listener that answers scaleChanged with the same scale ends here instead of looping.
    if (std::fabs(m_hScale - x) < 0.01f)
        return;
    m_hScale = x;
    Common::setClampedFixedWidth(this, timeToPixels(m_totalTime));
    // Longer steps at small scales keep the labels apart: 5 s at 20 pixels per second and 2 s at
    // 50 both put them 100 px apart.
    m_tickStep = m_hScale <= 20 ? 5000 : m_hScale <= 70 ? 2000 : 1000;
    emit scaleChanged(m_hScale, m_vScale);
    update();
}

void AxisPanelWave::setVScale(float v)
{
    if (std::fabs(m_vScale - v) < 0.01f)
        return;
    m_vScale = v;
    emit scaleChanged(m_hScale, m_vScale);
    update();
}

bool AxisPanelWave::opensNewRow(const DialogBlock* block) const
{
    // A block that starts at 0 ms does not count, even with an end of 0.
    return block->start > 0 && block->end == 0;
}

void AxisPanelWave::blockAdded(DialogBlock* block)
{
    // The axis grows to hold the block; a shorter one leaves it as it is.
    if (block->end > m_totalTime)
        setTotalTime(block->end);
}

int AxisPanelWave::edgeTimeAt(int x, const DialogBlock* moving, int otherEdge) const
{
    const int time = std::max(pixelsToTime(x), 0); // a drag past the left edge stops at 0 ms
    int snapped = 0;
    // Snapped onto the line's own other edge, or within a frame of it, the line would be gone.
    if (snapTime(time, moving, &snapped) && std::abs(snapped - otherEdge) >= frameLengthAt(otherEdge))
        return snapped;
    return time;
}

void AxisPanelWave::edgeDragged(int, int time, bool leftEdge)
{
    emit axisSeek(time, leftEdge ? 1 : 2);
}

void AxisPanelWave::flagDragged(int)
{
    emit axisSeek(m_flagTime, 0);
}

void AxisPanelWave::blockDoubleClicked(const DialogBlock* block)
{
    emit axisSeek(block->start, 1);
}

void AxisPanelWave::waveAreaDoubleClicked(int)
{
    emit axisSeek(m_flagTime, 0);
}

void AxisPanelWave::paintRuler(QPainter& painter, const QRect& rect)
{
    const int top = m_rulerTop;
    const int base = top + rulerBand();
    painter.fillRect(rect.left(), top, rect.width(), rulerBand(), QColor("#535353"));
    painter.setPen(QColor("#ddd"));
    painter.drawLine(rect.left(), base, rect.right(), base);
    m_visibleStart = pixelsToTime(rect.left());
    m_visibleEnd = pixelsToTime(rect.right());
    const int minor = std::max(m_tickStep / 10, 1);
    // Labels reach right of their tick: a repaint that starts inside one draws it again.
    const int from = std::max(pixelsToTime(rect.left() - labelReach), 0);
    // Starting on a multiple of the minor step lets the major test below hit: with a minor step of
    // 200 ms, 4370 starts at 4200.
    for (qint64 t = from - from % minor;; t += minor) {
        const int x = timeToPixels(int(t));
        if (x > rect.right())
            break;
        const bool major = t % m_tickStep == 0;
        painter.drawLine(x, base, x, base - (major ? 8 : 4));
        if (major)
            painter.drawText(x, top + 23, QTime(0, 0).addMSecs(int(t)).toString(QStringLiteral("hh:mm:ss")));
    }
}
