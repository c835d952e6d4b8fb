/*
 * Draws a time ruler in place of a header's sections: a base line, minor ticks, and taller major
 * ticks with an hh:mm:ss label. The scale picks the tick spacing and the duration sets the fixed
 * width. setHScale sets no width itself, so setAxisDuration has to follow a change of scale.
 */
#include "timeline/audioaxisitemwidget.h"

#include "widgets/common_views.h"

#include <QPainter>
#include <QTime>

#include <algorithm>

namespace {
constexpr int rulerHeight = 36;
// A label starts at its tick and runs right: ticks this far left of the exposed area still
// draw into it.
constexpr int labelReach = 80;
}

AudioAxisItemWidget::AudioAxisItemWidget(Qt::Orientation orientation, QWidget* parent)
    : QHeaderView(orientation, parent)
{
}

void AudioAxisItemWidget::setAxisDuration(int ms)
{
    m_duration = ms;
    Common::setClampedFixedWidth(this, timeToPixels(ms));
}

void AudioAxisItemWidget::setHScale(float scale)
{
    if (!changesScale(scale))
        return;
    m_hScale = scale;
    // Milliseconds between major ticks: a scale of 20 gives 5000, 70 gives 2000 and 71 gives 1000.
    m_tickStep = scale <= 20 ? 5000 : scale <= 70 ? 2000 : 1000;
}

QSize AudioAxisItemWidget::sizeHint() const
{
    return {width(), rulerHeight};
}

void AudioAxisItemWidget::paintSection(QPainter* painter, const QRect& rect, int) const
{
    drawRuler(painter, rect);
}

void AudioAxisItemWidget::drawRuler(QPainter* painter, const QRect& rect) const
{
    static const QColor background("#3d3d3d");
    static const QPen pen(QColor("#ddd"));
    const int h = rect.height();
    const int origin = rect.left() + nameColumnWidth;
    painter->fillRect(rect, background);
    painter->setPen(pen);
    painter->drawLine(origin, h - 3, rect.right(), h - 3);

    const int minorStep = m_tickStep / 10;
    // A step of 0 would divide by zero below.
    if (minorStep <= 0)
        return;
    int firstPixel = origin > 0 ? 0 : -origin;
    int lastX = rect.right();
    // A feature film's ruler is far wider than the part that is painted.
    if (painter->hasClipping()) {
        const QRect clip = painter->clipBoundingRect().toAlignedRect();
        firstPixel = std::max(firstPixel, clip.left() - labelReach - origin);
        lastX = std::min(lastX, clip.right());
    }
    // Rounding down to a multiple of minorStep keeps the ticks in place wherever the exposed area
    // begins: with a step of 200, 4710 ms starts at 4600.
    for (int t = pixelsToTime(firstPixel) / minorStep * minorStep;; t += minorStep) {
        const int x = timeToPixels(t) + origin;
        if (x > lastX)
            break;
        const bool major = t % m_tickStep == 0;
        painter->drawLine(x, h - 3, x, major ? h - 19 : h - 11);
        if (major)
            painter->drawText(QPoint(x + 2, h - 21),
                              QTime::fromMSecsSinceStartOfDay(t).toString(QStringLiteral("hh:mm:ss")));
    }
}
