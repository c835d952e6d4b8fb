/*
 * Shows an image on a canvas and lets the mouse move or resize a picture and a background
 * rectangle that belong to the owning dialog. While no button drag is running, moves only update
 * the hover state, which selects the frame to paint and the cursor. A left press stores the
 * rectangle and the handle under the mouse, each move sends the owner a new rectangle worked out
 * from that stored one, and the release records one undo step. The owner does the hit tests and
 * holds the geometry, so the widget needs a valid owner pointer throughout.
 */
#include "Frames/asseditor/convertpictoasseditwidget.h"

#include "Frames/asseditor/asspictureeditdialog.h"

#include <QMouseEvent>
#include <QPainter>

namespace {
// Pixels from the centre of a handle to its edge, which makes a square of 2 * 4 + 1 = 9 pixels a
// side.
constexpr int kHandleReach = 4;

QPen markPen(const QColor& color)
{
    return QPen(color, 1, Qt::SolidLine, Qt::SquareCap, Qt::BevelJoin);
}

// The handle points of a rectangle grown by one pixel, in Handle order.
QVector<QPoint> handlePoints(const QRect& rect)
{
    // For a rectangle at 10, 10 sized 20 by 20 the grown one runs from 9 to 30 with width 22, so
    // midX is 9 + 11 = 20. handleAt() uses a Handle value as index into this list, so the two
    // orders must change together.
    const QRect r = rect.adjusted(-1, -1, 1, 1);
    const int midX = r.left() + r.width() / 2;
    const int midY = r.top() + r.height() / 2;
    return {r.topLeft(),          r.topRight(),           r.bottomLeft(),
            r.bottomRight(),      QPoint(midX, r.top()),  QPoint(midX, r.bottom()),
            QPoint(r.left(), midY), QPoint(r.right(), midY)};
}

QRect handleSquare(const QPoint& point)
{
    return QRect(point - QPoint(kHandleReach, kHandleReach),
                 QSize(2 * kHandleReach + 1, 2 * kHandleReach + 1));
}

Qt::CursorShape cursorFor(int handle)
{
    switch (handle) {
    case ConvertPicToAssEditWidget::TopLeft:
    case ConvertPicToAssEditWidget::BottomRight:
        return Qt::SizeFDiagCursor;
    case ConvertPicToAssEditWidget::TopRight:
    case ConvertPicToAssEditWidget::BottomLeft:
        return Qt::SizeBDiagCursor;
    case ConvertPicToAssEditWidget::TopMiddle:
    case ConvertPicToAssEditWidget::BottomMiddle:
        return Qt::SizeVerCursor;
    case ConvertPicToAssEditWidget::LeftMiddle:
    case ConvertPicToAssEditWidget::RightMiddle:
        return Qt::SizeHorCursor;
    default:
        // Covers Inside, where a drag moves the whole rectangle.
        return Qt::SizeAllCursor;
    }
}
} // namespace

ConvertPicToAssEditWidget::ConvertPicToAssEditWidget(AssPictureEditDialog* owner)
    : m_owner(owner)
    , m_redPen(markPen(Qt::red))
    , m_greenPen(markPen(Qt::green))
{
    // Without tracking, Qt reports moves only while a button is down, and hover() would never run.
    setMouseTracking(true);
    setFocusPolicy(Qt::StrongFocus);
}

ConvertPicToAssEditWidget::~ConvertPicToAssEditWidget() = default;

void ConvertPicToAssEditWidget::setImage(const QImage& image)
{
    m_image = image;
    update();
}

QImage ConvertPicToAssEditWidget::image() const
{
    return m_image;
}

bool ConvertPicToAssEditWidget::isPictureHovered() const
{
    return m_pictureHovered;
}

bool ConvertPicToAssEditWidget::isBackgroundHovered() const
{
    return m_backgroundHovered;
}

int ConvertPicToAssEditWidget::activeHandle() const
{
    return m_activeHandle;
}

int ConvertPicToAssEditWidget::handleAt(const QRect& rect, const QPoint& point)
{
    const QVector<QPoint> points = handlePoints(rect);
    // The first match wins, so on a rectangle so small that the squares overlap, the corners come
    // before the sides.
    for (int handle = TopLeft; handle <= RightMiddle; ++handle) {
        if (handleSquare(points[handle]).contains(point))
            return handle;
    }
    // This also comes back for a point outside the rectangle, so callers check for a hit first.
    return Inside;
}

QRect ConvertPicToAssEditWidget::dragged(const QRect& rect, int handle, const QPoint& delta)
{
    int left = rect.x();
    int top = rect.y();
    // The right and bottom edges are x + width and y + height, not QRect::right() and bottom(),
    // which lie one less; this way right - left is the width again.
    int right = rect.x() + rect.width();
    int bottom = rect.y() + rect.height();
    const bool moveLeft = handle == TopLeft || handle == BottomLeft || handle == LeftMiddle;
    const bool moveRight = handle == TopRight || handle == BottomRight || handle == RightMiddle;
    const bool moveTop = handle == TopLeft || handle == TopRight || handle == TopMiddle;
    const bool moveBottom = handle == BottomLeft || handle == BottomRight || handle == BottomMiddle;
    // Inside shifts all four edges by the same amount, which keeps the size. RightMiddle dragged
    // by 5, 3 on a rectangle at 10, 10 sized 20 by 20 moves only the right edge, from 30 to 35,
    // giving a width of 25.
    if (moveLeft || handle == Inside)
        left += delta.x();
    if (moveRight || handle == Inside)
        right += delta.x();
    if (moveTop || handle == Inside)
        top += delta.y();
    if (moveBottom || handle == Inside)
        bottom += delta.y();
    return QRect(left, top, right - left, bottom - top);
}

void ConvertPicToAssEditWidget::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    // The image is stretched to the whole widget, whatever its own size.
    painter.drawImage(rect(), m_image);
    // The owner is asked again at paint time, since the picture may have gone or the background
    // been unchecked after the last hover.
    if (m_pictureHovered && m_owner->pictureExists())
        mark(painter, m_owner->pictureRect());
    else if (m_backgroundHovered && m_owner->isBackgroundChecked())
        mark(painter, m_owner->backgroundRect());
}

void ConvertPicToAssEditWidget::mark(QPainter& painter, const QRect& rect) const
{
    painter.setPen(m_redPen);
    painter.setBrush(Qt::NoBrush);
    // Grown by the same pixel as in handlePoints(), so the squares sit centred on the frame.
    painter.drawRect(rect.adjusted(-1, -1, 1, 1));
    painter.setPen(m_greenPen);
    for (const QPoint& point : handlePoints(rect)) {
        const QRect square = handleSquare(point);
        painter.fillRect(square, QColor(QStringLiteral("#FFFFFFFF")));
        painter.drawRect(square);
    }
}

void ConvertPicToAssEditWidget::mousePressEvent(QMouseEvent* event)
{
    if (event->button() == Qt::LeftButton) {
        m_pressPoint = event->pos();
        m_currentPoint = event->pos();
        m_pressed = true;
        m_moved = false;
        // The picture is tested first, so it takes the press where it lies over the background. A
        // press that hits neither still sets m_pressed, and moves then change no rectangle until
        // the release.
        if (m_owner->hitsPicture(event->pos())) {
            m_draggingPicture = true;
            // The rectangle as it was at the press is the base for the whole drag, so changes the
            // owner makes to the one it is sent do not add up from move to move.
            m_pressPictureRect = m_owner->pictureRect();
            m_activeHandle = handleAt(m_pressPictureRect, event->pos());
        } else if (m_owner->hitsBackground(event->pos())) {
            m_draggingBackground = true;
            m_pressBackgroundRect = m_owner->backgroundRect();
            m_activeHandle = handleAt(m_pressBackgroundRect, event->pos());
        }
    }
    QWidget::mousePressEvent(event);
}

void ConvertPicToAssEditWidget::mouseMoveEvent(QMouseEvent* event)
{
    if (m_pressed)
        drag(event->pos());
    else
        hover(event->pos());
    QWidget::mouseMoveEvent(event);
}

void ConvertPicToAssEditWidget::mouseReleaseEvent(QMouseEvent* event)
{
    if (m_pressed && event->button() == Qt::LeftButton)
        release();
    QWidget::mouseReleaseEvent(event);
}

void ConvertPicToAssEditWidget::resizeEvent(QResizeEvent* event)
{
    repaint();
    QWidget::resizeEvent(event);
}

void ConvertPicToAssEditWidget::hover(const QPoint& point)
{
    if (m_owner->hitsPicture(point)) {
        // Repaints only when the hovered target changes, while the cursor below is set on each
        // move because the handle can change within one rectangle.
        if (!m_pictureHovered) {
            m_backgroundHovered = false;
            m_pictureHovered = true;
            update();
        }
        setCursor(cursorFor(handleAt(m_owner->pictureRect(), point)));
    } else if (m_owner->hitsBackground(point)) {
        if (!m_backgroundHovered) {
            m_pictureHovered = false;
            m_backgroundHovered = true;
            update();
        }
        setCursor(cursorFor(handleAt(m_owner->backgroundRect(), point)));
    } else if (m_pictureHovered || m_backgroundHovered) {
        m_pictureHovered = false;
        m_backgroundHovered = false;
        update();
        setCursor(Qt::ArrowCursor);
    }
}

void ConvertPicToAssEditWidget::drag(const QPoint& point)
{
    m_currentPoint = point;
    // Once moved, a return to the press point is applied too, so the controls come back.
    if (point == m_pressPoint && !m_moved)
        return;
    // Measured from the press point and not from the last move, to match the rectangle stored at
    // the press.
    const QPoint delta = point - m_pressPoint;
    if (m_draggingPicture) {
        m_moved = true;
        m_owner->setPictureFromCanvas(dragged(m_pressPictureRect, m_activeHandle, delta));
    } else if (m_draggingBackground) {
        m_moved = true;
        m_owner->setBackgroundFromCanvas(dragged(m_pressBackgroundRect, m_activeHandle, delta));
    }
    update();
}

void ConvertPicToAssEditWidget::release()
{
    m_activeHandle = NoHandle;
    m_pressed = false;
    setCursor(Qt::ArrowCursor);
    // The undo step is recorded once per drag, after the last move. The flags are cleared only
    // below, because this block still needs them to tell which rectangle was dragged.
    if (m_moved) {
        if (m_draggingBackground)
            m_owner->recordBackgroundUndo();
        if (m_draggingPicture)
            m_owner->recordGeometryUndo();
        update();
    }
    m_moved = false;
    m_draggingPicture = false;
    m_draggingBackground = false;
}
