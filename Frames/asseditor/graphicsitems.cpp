/*
 * Draws the two mask shapes and turns mouse input into changes of their geometry. Hovering or
 * pressing picks the active handle from the scene position; each mouse move then forms the step
 * since the last position, lets refusesStep veto it, changes the edges or points, lays the handles
 * anew and emits the geometry. The handles are derived from the shape, so a change of the shape
 * must be followed by updateHandles or updateFrame. The active handle also indexes the rule and
 * follow tables, so it must stay between 0 and 8.
 */
#include "Frames/asseditor/graphicsitems.h"

#include <QCursor>
#include <QGraphicsScene>
#include <QGraphicsSceneHoverEvent>
#include <QGraphicsSceneMouseEvent>
#include <QPainter>
#include <QPainterPath>

#include <algorithm>

namespace {

const QColor kHandleColor(41, 182, 242);

// Per handle, the sign of a step along x and along y that is refused while that side is below its
// minimum: +1 a growing step, -1 a shrinking one, 0 never.
struct StepRule {
    int x;
    int y;
};
// Indexed by handle, body last. The top-left handle has {1, 1} because a step right or down from
// there shrinks the shape; the body resizes nothing and is never refused.
constexpr StepRule kStepRules[9] = {{1, 1},  {0, 1},  {-1, 1}, {1, 0}, {-1, 0},
                                    {1, -1}, {0, -1}, {-1, -1}, {0, 0}};

bool refusedAlong(int rule, qreal step)
{
    return (rule > 0 && step > 0) || (rule < 0 && step < 0);
}

// How far each point of the circle follows a drag by one handle, as factors of dx and dy: the
// corner controls follow the dragged corners, the middle points stay centred on their edges.
struct Follow {
    qreal x;
    qreal y;
};
// Rows are handles, columns P0 to P6. Dragging the top-left handle by (10, 4) moves P5 by (10, 4),
// P0 by (5, 4) and P4 by (10, 0), while P2 stays. P0 and P6 have equal factors in every row, so a
// closed curve stays closed.
constexpr Follow kFollows[9][7] = {
    {{0.5, 1}, {0, 1}, {0, 0}, {0.5, 0}, {1, 0}, {1, 1}, {0.5, 1}},
    {{0, 1}, {0, 1}, {0, 0}, {0, 0}, {0, 0}, {0, 1}, {0, 1}},
    {{0.5, 1}, {1, 1}, {1, 0}, {0.5, 0}, {0, 0}, {0, 1}, {0.5, 1}},
    {{0.5, 0}, {0, 0}, {0, 0}, {0.5, 0}, {1, 0}, {1, 0}, {0.5, 0}},
    {{0.5, 0}, {1, 0}, {1, 0}, {0.5, 0}, {0, 0}, {0, 0}, {0.5, 0}},
    {{0.5, 0}, {0, 0}, {0, 1}, {0.5, 1}, {1, 1}, {1, 0}, {0.5, 0}},
    {{0, 0}, {0, 0}, {0, 1}, {0, 1}, {0, 1}, {0, 0}, {0, 0}},
    {{0.5, 0}, {1, 0}, {1, 1}, {0.5, 1}, {0, 1}, {0, 0}, {0.5, 0}},
    {{1, 1}, {1, 1}, {1, 1}, {1, 1}, {1, 1}, {1, 1}, {1, 1}},
};

// Opposite handles share a cursor. No case may return the arrow, since paintHandles takes the
// arrow to mean that the mouse is elsewhere.
Qt::CursorShape handleCursor(int handle)
{
    switch (handle) {
    case 0:
    case 7:
        return Qt::SizeFDiagCursor;
    case 1:
    case 6:
        return Qt::SizeVerCursor;
    case 2:
    case 5:
        return Qt::SizeBDiagCursor;
    case 3:
    case 4:
        return Qt::SizeHorCursor;
    default:
        return Qt::SizeAllCursor;
    }
}

void repaintScene(QGraphicsItem* item)
{
    if (item->scene())
        item->scene()->update();
}

} // namespace

bool operator==(const AssCubicbezirPoint& a, const AssCubicbezirPoint& b)
{
    return a.points == b.points;
}

GraphicsItem::GraphicsItem()
{
    // The mouse press handler needs the item to be focusable, and itemChange hears of position
    // changes only with ItemSendsGeometryChanges.
    setFlags(ItemIsMovable | ItemIsSelectable | ItemIsFocusable | ItemSendsGeometryChanges);
    setAcceptHoverEvents(true);
}

GraphicsItem::~GraphicsItem() = default;

void GraphicsItem::setMaskColor(const QColor& color)
{
    m_color = color;
}

QColor GraphicsItem::maskColor() const
{
    return m_color;
}

int GraphicsItem::handleRadius() const
{
    return m_handleRadius;
}

void GraphicsItem::setHandleRadius(int radius)
{
    m_handleRadius = radius;
}

const std::array<QPoint, 8>& GraphicsItem::handles() const
{
    return m_handles;
}

void GraphicsItem::setHitHalfSize(const QPoint& halfSize)
{
    m_hitHalfSize = halfSize;
}

int GraphicsItem::minimumWidth() const
{
    return m_minimumWidth;
}

int GraphicsItem::minimumHeight() const
{
    return m_minimumHeight;
}

// The right and bottom middles sit one pixel past the inclusive corners, as drawn.
void GraphicsItem::updateHandles(const QRect& rect)
{
    // QRect's right and bottom are inclusive: for 200 by 200 at (0, 0) the top-right handle lies
    // at (199, 0), but the right middle at (200, 100).
    const int l = rect.left();
    const int t = rect.top();
    const int w = rect.width();
    const int h = rect.height();
    m_handles = {QPoint(l, t),         QPoint(l + w / 2, t),     QPoint(rect.right(), t),
                 QPoint(l, t + h / 2), QPoint(l + w, t + h / 2), QPoint(l, rect.bottom()),
                 QPoint(l + w / 2, t + h), QPoint(rect.right(), rect.bottom())};
}

// Handles show only while the mouse is over the item or dragging it.
void GraphicsItem::paintHandles(QPainter* painter)
{
    // The cursor doubles as the hover flag: hoverAt sets a resize or move shape, and leaving the
    // item restores the arrow.
    if (cursor().shape() == Qt::ArrowCursor)
        return;
    painter->setPen(QPen(kHandleColor, 3, Qt::DotLine));
    painter->setBrush(Qt::NoBrush);
    // Measured between corner handles, not with the inclusive width, so the outline runs through
    // their centres: 199 by 199 for a rectangle of 200 by 200.
    painter->drawRect(QRect(m_handles[0].x(), m_handles[0].y(), m_handles[7].x() - m_handles[5].x(),
                            m_handles[7].y() - m_handles[2].y()));
    painter->setPen(QPen(kHandleColor, 3, Qt::SolidLine));
    painter->setBrush(kHandleColor);
    for (const QPoint& handle : m_handles)
        painter->drawEllipse(handle, m_handleRadius, m_handleRadius);
}

// One refused axis drops the whole step. With a width of 48 and the bottom-right handle, (-2, 5)
// is refused although its height part grows, while (2, 5) passes if the height is at least 50. A
// side of exactly 50 may still shrink.
bool GraphicsItem::refusesStep(const QPointF& d, qreal width, qreal height) const
{
    const StepRule rule = kStepRules[m_activeHandle];
    return (width < m_minimumWidth && refusedAlong(rule.x, d.x()))
           || (height < m_minimumHeight && refusedAlong(rule.y, d.y()));
}

// The search does not stop at the first hit, so where hit areas overlap the handle with the
// highest index wins. The comparison is strict: a half size of 6 accepts distances up to 5 pixels.
int GraphicsItem::handleAt(const QPoint& point) const
{
    int found = kBody;
    for (int i = 0; i < int(m_handles.size()); ++i) {
        const QPoint distance = point - m_handles[i];
        if (qAbs(distance.x()) < m_hitHalfSize.x() && qAbs(distance.y()) < m_hitHalfSize.y())
            found = i;
    }
    return found;
}

// Scene positions can be compared with the handles directly because the item itself stays at (0,
// 0).
void GraphicsItem::hoverAt(const QPointF& scenePos)
{
    m_activeHandle = handleAt(scenePos.toPoint());
    setCursor(handleCursor(m_activeHandle));
}

void GraphicsItem::hoverEnterEvent(QGraphicsSceneHoverEvent* event)
{
    hoverAt(event->scenePos());
    update();
}

void GraphicsItem::hoverMoveEvent(QGraphicsSceneHoverEvent* event)
{
    hoverAt(event->scenePos());
}

void GraphicsItem::hoverLeaveEvent(QGraphicsSceneHoverEvent*)
{
    // The arrow must be set before the repaint, or paintHandles would draw the handles once more.
    setCursor(Qt::ArrowCursor);
    update();
}

// Without the focus the press is left to others, so no drag starts from a stale last position.
void GraphicsItem::mousePressEvent(QGraphicsSceneMouseEvent* event)
{
    if (!hasFocus()) {
        event->ignore();
        return;
    }
    // Start of the drag: the first move measures its step from here, and the handle found now
    // decides which edges or points follow.
    m_lastPos = event->scenePos().toPoint();
    m_activeHandle = handleAt(m_lastPos.toPoint());
}

// Left empty so that QGraphicsItem's own dragging, which would change the item's position, does
// not run; the shapes override it with their own.
void GraphicsItem::mouseMoveEvent(QGraphicsSceneMouseEvent*) {}

void GraphicsItem::mouseReleaseEvent(QGraphicsSceneMouseEvent*) {}

// A position given to the item moves its shape instead, so scene and shape coordinates stay one.
QVariant GraphicsItem::itemChange(GraphicsItemChange change, const QVariant& value)
{
    // Returning the current position cancels the move of the item. For an item at (0, 0),
    // setPos(5, 3) shifts the shape by (5, 3) and leaves the item where it was. Outside a scene
    // the position is taken as given.
    if (change == ItemPositionChange && scene()) {
        moveShapeBy(value.toPointF().toPoint() - pos().toPoint());
        return QGraphicsItem::itemChange(change, pos());
    }
    return QGraphicsItem::itemChange(change, value);
}

GraphicsItemRect::GraphicsItemRect()
{
    // The handles start out all at (0, 0), so they must be laid on the starting rectangle before
    // the first hover or paint.
    updateHandles(m_rect);
}

QRect GraphicsItemRect::rect() const
{
    return m_rect;
}

void GraphicsItemRect::setRect(const QRect& rect)
{
    // Must come before the rectangle changes, since boundingRect depends on it and the scene has
    // to learn of the change while the old bounds still hold.
    prepareGeometryChange();
    m_rect = rect;
    updateHandles(m_rect);
}

void GraphicsItemRect::moveShapeBy(const QPoint& offset)
{
    // Shifts the drag's reference point along with the shape, so that a move made in the middle of
    // a drag keeps the grabbed spot: the next mouse step brings it back under the mouse.
    m_lastPos += offset;
    prepareGeometryChange();
    m_rect.translate(offset);
    updateHandles(m_rect);
    repaintScene(this);
}

QRectF GraphicsItemRect::boundingRect() const
{
    // Widened by the handle radius on each side, because the handles are centred on the edges and
    // reach beyond them.
    const int r = handleRadius();
    return QRectF(m_rect.left() - r, m_rect.top() - r, m_rect.width() + 2 * r,
                  m_rect.height() + 2 * r);
}

void GraphicsItemRect::paint(QPainter* painter, const QStyleOptionGraphicsItem*, QWidget*)
{
    painter->setPen(QPen(maskColor(), 1));
    painter->setBrush(maskColor());
    painter->drawRect(m_rect);
    paintHandles(painter);
}

int GraphicsItemRect::type() const
{
    return Type;
}

// The test comes before the step, so one step may take a side below its minimum; the rectangle
// is never normalised.
void GraphicsItemRect::mouseMoveEvent(QGraphicsSceneMouseEvent* event)
{
    const QPoint position = event->scenePos().toPoint();
    const QPoint d = position - m_lastPos.toPoint();
    // Advances even if the step is refused, so refused movement is not made up later. From 200
    // wide, dragging the left middle by 160 leaves 40; a further 5 to the right is refused, while
    // 5 to the left gives 45.
    m_lastPos = position;
    if (refusesStep(d, m_rect.width(), m_rect.height()))
        return;
    QRect r = m_rect;
    switch (m_activeHandle) {
    case 0:
        r.setTopLeft(r.topLeft() + d);
        break;
    case 1:
        r.setTop(r.top() + d.y());
        break;
    case 2:
        r.setTopRight(r.topRight() + d);
        break;
    case 3:
        r.setLeft(r.left() + d.x());
        break;
    case 4:
        r.setWidth(r.width() + d.x());
        break;
    case 5:
        r.setBottomLeft(r.bottomLeft() + d);
        break;
    case 6:
        r.setHeight(r.height() + d.y());
        break;
    case 7:
        r.setBottomRight(r.bottomRight() + d);
        break;
    default:
        r.translate(d);
        break;
    }
    prepareGeometryChange();
    m_rect = r;
    updateHandles(m_rect);
    repaintScene(this);
    emit rectPoint(m_rect);
}

void GraphicsItemRect::mouseReleaseEvent(QGraphicsSceneMouseEvent*)
{
    // Sent on release even if nothing moved, so listeners must accept a geometry they already
    // have.
    emit rectPoint(m_rect);
}

GraphicsItemCubicBezirCircle::GraphicsItemCubicBezirCircle()
{
    updateFrame();
}

AssCubicbezirPoint GraphicsItemCubicBezirCircle::points() const
{
    return m_points;
}

void GraphicsItemCubicBezirCircle::setPoints(const AssCubicbezirPoint& points)
{
    prepareGeometryChange();
    m_points = points;
    updateFrame();
    repaintScene(this);
}

void GraphicsItemCubicBezirCircle::moveShapeBy(const QPoint& offset)
{
    m_lastPos += offset;
    prepareGeometryChange();
    // P6 is shifted along with the other points; otherwise the end of the curve would part from
    // its start.
    for (QPointF& point : m_points.points)
        point += offset;
    updateFrame();
    repaintScene(this);
}

// P6 repeats P0 and takes no part in the frame.
void GraphicsItemCubicBezirCircle::updateFrame()
{
    // A point replaces a corner only if it is at least as far out on both axes, so this is not the
    // full bounding box. With P5 at (0, 0), a P4 at (-10, 300) does not widen the frame, because
    // it lies lower.
    QPoint topLeft = m_points.points[5].toPoint();
    QPoint bottomRight = m_points.points[2].toPoint();
    for (int i = 0; i < 6; ++i) {
        const QPoint point = m_points.points[i].toPoint();
        if (point.x() <= topLeft.x() && point.y() <= topLeft.y())
            topLeft = point;
        if (point.x() >= bottomRight.x() && point.y() >= bottomRight.y())
            bottomRight = point;
    }
    updateHandles(QRect(topLeft, bottomRight));
}

QRectF GraphicsItemCubicBezirCircle::boundingRect() const
{
    // Takes in all seven points, controls included: a cubic Bézier curve stays within the hull of
    // its control points, so their box also holds the curve.
    int minX = int(m_points.points[0].x());
    int maxX = minX;
    int minY = int(m_points.points[0].y());
    int maxY = minY;
    for (const QPointF& point : m_points.points) {
        minX = std::min(minX, int(point.x()));
        maxX = std::max(maxX, int(point.x()));
        minY = std::min(minY, int(point.y()));
        maxY = std::max(maxY, int(point.y()));
    }
    const int r = handleRadius();
    return QRectF(minX - r, minY - r, maxX - minX + 2 * r, maxY - minY + 2 * r);
}

void GraphicsItemCubicBezirCircle::paint(QPainter* painter, const QStyleOptionGraphicsItem*,
                                         QWidget*)
{
    const auto& p = m_points.points;
    QPainterPath path(p[0]);
    path.cubicTo(p[1], p[2], p[3]);
    // The second segment starts where the first ended, at P3. If P6 differs from P0, closing the
    // path joins them with a straight line.
    path.cubicTo(p[4], p[5], p[6]);
    path.closeSubpath();
    painter->setPen(QPen(maskColor(), 1));
    painter->setBrush(maskColor());
    painter->drawPath(path);
    paintHandles(painter);
}

int GraphicsItemCubicBezirCircle::type() const
{
    return Type;
}

// Unlike the rectangle, the circle follows the mouse without rounding.
void GraphicsItemCubicBezirCircle::mouseMoveEvent(QGraphicsSceneMouseEvent* event)
{
    const QPointF d = event->scenePos() - m_lastPos;
    m_lastPos = event->scenePos();
    const auto& p = m_points.points;
    // The width is taken between the upper controls P5 and P1, the height from P0 to P3: 600 and
    // 300 for the starting points.
    if (refusesStep(d, p[1].x() - p[5].x(), p[3].y() - p[0].y()))
        return;
    dragBy(d);
    emit assCubicBezirPoint(m_points);
}

void GraphicsItemCubicBezirCircle::dragBy(const QPointF& d)
{
    // The scene must be told before the points change, and the frame can only be laid once all of
    // them have moved.
    prepareGeometryChange();
    for (int i = 0; i < 7; ++i) {
        const Follow follow = kFollows[m_activeHandle][i];
        m_points.points[i] += QPointF(follow.x * d.x(), follow.y * d.y());
    }
    updateFrame();
    repaintScene(this);
}

void GraphicsItemCubicBezirCircle::mouseReleaseEvent(QGraphicsSceneMouseEvent*)
{
    emit assCubicBezirPoint(m_points);
}
