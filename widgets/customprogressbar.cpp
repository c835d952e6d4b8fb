#include "widgets/customprogressbar.h"

#include <QPainter>
#include <QPainterPath>

namespace {
const QColor kChunkColor(0, 177, 234);
}

CustomProgressBar::CustomProgressBar(QWidget* parent) : QProgressBar(parent) {}

void CustomProgressBar::setRadius(int trackRadius, int chunkHalfHeight)
{
    m_trackRadius = trackRadius;
    m_chunkHalfHeight = chunkHalfHeight;
    update();
}

void CustomProgressBar::paintEvent(QPaintEvent* /*event*/)
{
    const QRect bounds = rect();
    const int r = m_trackRadius;
    const int top = height() / 2 - r;
    QPainter painter(this);
    painter.save();
    painter.setPen(Qt::NoPen);
    painter.setRenderHint(QPainter::Antialiasing);

    QPainterPath track;
    track.moveTo(r, bounds.top() + top);
    track.arcTo(QRectF(bounds.left(), bounds.top() + top, 2 * r, 2 * r), 90, 180);
    track.lineTo(bounds.right() - r, height() - top);
    track.arcTo(QRectF(bounds.right() - 2 * r, bounds.top() + top, 2 * r, 2 * r), 270, 180);
    track.closeSubpath();
    painter.fillPath(track, palette().window());

    const int range = maximum() - minimum();
    if (range > 0) {
        const int chunkWidth = int(double(value() - minimum()) / range * width());
        painter.setClipPath(track);
        painter.fillRect(QRect(0, height() / 2 - m_chunkHalfHeight, chunkWidth, 2 * m_chunkHalfHeight),
                         kChunkColor);
    }
    painter.restore();
}
