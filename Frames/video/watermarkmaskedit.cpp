/*
 * Works out what the mouse touches on one mask, how a drag changes its rectangle, and edits its
 * time ranges. hitTest stores the area under the pointer in hitArea; draggedRect relies on that
 * and on pressRect, so both must be set before a drag is computed. The range methods ignore an
 * index out of bounds.
 */
#include "Frames/video/watermarkmaskedit.h"

#include <QRectF>

namespace {

QRectF handleAt(qreal x, qreal y)
{
    return QRectF(QPointF(x - 4, y - 4), QPointF(x + 4, y + 4));
}

// Edges included, unlike QRectF::contains on the right and bottom.
bool containsWithEdges(const QRectF& area, const QPointF& point)
{
    return point.x() >= area.left() && point.x() <= area.right() && point.y() >= area.top()
           && point.y() <= area.bottom();
}

} // namespace

bool WatermarkMaskEdit::closeAreaContains(const QPoint& point) const
{
    // A 10 by 10 square near the top right corner: with right 100 and top 0 it covers x 80 to 90
    // and y 5 to 15.
    const QRectF area(QPointF(rect.right() - 20, rect.top() + 5),
                      QPointF(rect.right() - 10, rect.top() + 15));
    return containsWithEdges(area, point);
}

// The order must follow the HitArea values, because hitTest turns an index into an area.
QList<QRectF> WatermarkMaskEdit::handleSquares(const QRect& outline)
{
    const qreal centreX = QRectF(outline).center().x();
    const qreal centreY = QRectF(outline).center().y();
    return {handleAt(outline.left(), outline.top()),    handleAt(outline.right(), outline.top()),
            handleAt(outline.left(), outline.bottom()), handleAt(outline.right(), outline.bottom()),
            handleAt(centreX, outline.top()),           handleAt(centreX, outline.bottom()),
            handleAt(outline.left(), centreY),          handleAt(outline.right(), centreY)};
}

int WatermarkMaskEdit::hitTest(const QPoint& point)
{
    hitArea = Outside;
    if (!rect.contains(point))
        return hitArea;
    const QList<QRectF> handles = handleSquares(rect.adjusted(-1, -1, 1, 1));
    hitArea = Inside;
    for (int i = 0; i < handles.size(); ++i) {
        if (containsWithEdges(handles.at(i), point)) {
            // Index 4 gives Top (5). The first match wins, so corners go before edges where
            // handles overlap on a small mask.
            hitArea = TopLeft + i;
            break;
        }
    }
    return hitArea;
}

QRect WatermarkMaskEdit::draggedRect(const QPoint& current, const QPoint& press) const
{
    const int dx = current.x() - press.x();
    const int dy = current.y() - press.y();
    // Starts from pressRect, not rect, because dx and dy are measured from the press; using rect
    // would add earlier moves again.
    QRect r = pressRect;
    switch (hitArea) {
    case TopLeft: r.setLeft(r.left() + dx); r.setTop(r.top() + dy); break;
    case TopRight: r.setRight(r.right() + dx); r.setTop(r.top() + dy); break;
    case BottomLeft: r.setLeft(r.left() + dx); r.setBottom(r.bottom() + dy); break;
    case BottomRight: r.setRight(r.right() + dx); r.setBottom(r.bottom() + dy); break;
    case Top: r.setTop(r.top() + dy); break;
    case Bottom: r.setBottom(r.bottom() + dy); break;
    case Left: r.setLeft(r.left() + dx); break;
    case Right: r.setRight(r.right() + dx); break;
    case Inside: r.translate(dx, dy); break;
    default: break;
    }
    return r;
}

// A bad index leaves the caller's range unchanged.
void WatermarkMaskEdit::rangeAt(int index, Range& range) const
{
    if (validIndex(index))
        range = ranges.at(index);
}

void WatermarkMaskEdit::replaceRange(int index, const QString& start, const QString& end)
{
    if (validIndex(index))
        ranges[index] = {start, end};
}

void WatermarkMaskEdit::removeRange(int index)
{
    if (validIndex(index))
        ranges.removeAt(index);
}
