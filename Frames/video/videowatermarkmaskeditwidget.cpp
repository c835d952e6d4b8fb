/*
 * Lets the user draw, move, resize and remove masks over a picture stretched to the widget. A
 * press picks the mask under the pointer or starts a rubber band; moves go to drag while the
 * button is down and to hover otherwise; the release turns a band into a mask. A drag does not
 * change a mask here: it emits updateMaskRect, and the receiver stores the rectangle. dragMask
 * points into the list, so it is set anew when masks are reset or removed.
 */
#include "Frames/video/videowatermarkmaskeditwidget.h"

#include "Frames/video/watermarkmaskeditlist.h"

#include <QImageReader>
#include <QMouseEvent>
#include <QPainter>

namespace {

const QColor maskFill(255, 100, 100, 150);
// Frames are drawn scaled to the widget anyway; a huge picture is read at a size a screen needs.
constexpr int largestPictureSide = 4096;

QPen thinPen(Qt::GlobalColor color)
{
    return QPen(QBrush(color), 1.0, Qt::SolidLine, Qt::SquareCap, Qt::BevelJoin);
}

Qt::CursorShape hoverCursor(int hitArea)
{
    switch (hitArea) {
    case WatermarkMaskEdit::TopLeft:
    case WatermarkMaskEdit::BottomRight: return Qt::SizeFDiagCursor;
    case WatermarkMaskEdit::TopRight:
    case WatermarkMaskEdit::BottomLeft: return Qt::SizeBDiagCursor;
    case WatermarkMaskEdit::Top:
    case WatermarkMaskEdit::Bottom: return Qt::SizeVerCursor;
    case WatermarkMaskEdit::Left:
    case WatermarkMaskEdit::Right: return Qt::SizeHorCursor;
    case WatermarkMaskEdit::Inside: return Qt::SizeAllCursor;
    default: return Qt::ArrowCursor;
    }
}

} // namespace

VideoWatermarkMaskEditWidget::VideoWatermarkMaskEditWidget(QWidget* parent)
    : QWidget(parent), outlinePen(thinPen(Qt::red)), handlePen(thinPen(Qt::green)),
      m_maskList(new WatermarkMaskEditList)
{
    setMouseTracking(true);
    setFocusPolicy(Qt::StrongFocus);
}

VideoWatermarkMaskEditWidget::~VideoWatermarkMaskEditWidget()
{
    delete m_maskList;
}

WatermarkMaskEdit* VideoWatermarkMaskEditWidget::currentMask() const
{
    return m_maskList->current;
}

void VideoWatermarkMaskEditWidget::resetMasks()
{
    dragMask = m_maskList->reset();
}

void VideoWatermarkMaskEditWidget::switchToCurrent()
{
    dragMask = m_maskList->current;
    if (!dragMask)
        return;
    dragMask->pressRect = dragMask->rect;
    emit switchMaskRect(dragMask);
}

void VideoWatermarkMaskEditWidget::removeCurrentMask()
{
    // With one mask left nothing is removed, so the list does not run empty from here.
    if (m_maskList->size() < 2)
        return;
    m_maskList->removeCurrent();
    switchToCurrent();
}

void VideoWatermarkMaskEditWidget::setImage(const QString& path)
{
    QImageReader reader(path);
    // The size is asked for before decoding, so a huge file is read scaled down: 8192 x 4096
    // becomes 4096 x 2048.
    const QSize size = reader.size();
    if (size.width() > largestPictureSide || size.height() > largestPictureSide)
        reader.setScaledSize(size.scaled(largestPictureSide, largestPictureSide, Qt::KeepAspectRatio));
    background = reader.read();
    update();
}

void VideoWatermarkMaskEditWidget::mousePressEvent(QMouseEvent* event)
{
    dragMask = nullptr;
    if (event->button() == Qt::LeftButton) {
        pressPos = cursorPos = event->pos();
        // The close area is tested before the masks because the button is drawn inside one. With a
        // single mask a press there does nothing, not even start a drag.
        if (m_maskList->hasCloseAreaAt(pressPos)) {
            pressed = false;
            if (m_maskList->size() > 1) {
                m_maskList->removeAtCloseArea(pressPos);
                switchToCurrent();
            }
        } else {
            pressed = true;
            dragMask = m_maskList->maskAt(pressPos);
            if (dragMask) {
                // Taken once per press: each move of the drag is worked out from this rectangle,
                // so the steps do not add up.
                dragMask->pressRect = dragMask->rect;
                if (dragMask != m_maskList->current) {
                    m_maskList->current = dragMask;
                    emit switchMaskRect(dragMask);
                }
            }
        }
    }
    QWidget::mousePressEvent(event);
}

void VideoWatermarkMaskEditWidget::hover(const QPoint& position)
{
    cursorPos = position;
    WatermarkMaskEdit* mask = m_maskList->maskAt(position);
    if (mask) {
        if (!mask->hovered) {
            m_maskList->setHovered(mask, true);
            update();
        }
        setCursor(hoverCursor(mask->hitTest(position)));
        return;
    }
    m_maskList->setHovered(nullptr, false);
    update();
    if (cursor().shape() != Qt::ArrowCursor)
        setCursor(Qt::ArrowCursor);
}

void VideoWatermarkMaskEditWidget::drag(const QPoint& position)
{
    cursorPos = position;
    if (position != pressPos && dragMask) {
        const QRect& from = dragMask->pressRect;
        // First the rectangle as the pointer asks for it; where it passes an edge of the widget,
        // the pointer is pulled back and the rectangle worked out again. For a move with the left
        // edge at 30 and the press at x 50, a pointer at 10 would put the edge at -10, so point
        // gets x 20 and the edge ends at 0.
        const QRect first = dragMask->draggedRect(position, pressPos);
        QPoint point = position;
        if (first.left() < 0)
            point.setX(pressPos.x() - from.left());
        if (first.right() > width())
            point.setX(width() + pressPos.x() - from.right());
        if (first.top() < 0)
            point.setY(pressPos.y() - from.top());
        if (first.bottom() > height())
            point.setY(height() + pressPos.y() - from.bottom());
        const QRect r = dragMask->draggedRect(point, pressPos);
        // A width or height of 10 or less is not passed on, so the mask keeps the last rectangle
        // that was stored.
        if (r.width() > 10 && r.height() > 10)
            emit updateMaskRect(dragMask, r);
    }
    update();
}

void VideoWatermarkMaskEditWidget::mouseMoveEvent(QMouseEvent* event)
{
    if (pressed)
        drag(event->pos());
    else
        hover(event->pos());
    QWidget::mouseMoveEvent(event);
}

QRect VideoWatermarkMaskEditWidget::rubberBand() const
{
    // Normalized, so a band pulled up or to the left also has a positive size.
    return QRect(pressPos, cursorPos).normalized();
}

void VideoWatermarkMaskEditWidget::createFromRubberBand()
{
    if (m_maskList->size() >= maxMasks)
        return;
    // The band is clipped first and measured after: one from x -30 to 8 keeps 0 to 8, which is 9
    // wide and too small for a mask.
    QRect r = rubberBand();
    if (r.top() < 0)
        r.setTop(0);
    if (r.left() < 0)
        r.setLeft(0);
    if (r.bottom() > height())
        r.setBottom(height());
    if (r.right() > width())
        r.setRight(width());
    if (r.height() > 10 && r.width() > 10)
        emit createMaskRect(m_maskList->add(r));
}

void VideoWatermarkMaskEditWidget::mouseReleaseEvent(QMouseEvent* event)
{
    if (pressed) {
        pressed = false;
        setCursor(Qt::ArrowCursor);
        // Releasing where the press was makes no mask.
        if (cursorPos != pressPos) {
            if (dragMask)
                update();
            else
                createFromRubberBand();
        }
    }
    QWidget::mouseReleaseEvent(event);
}

void VideoWatermarkMaskEditWidget::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    // The masks are in widget pixels, so the owner has to learn of a new size to refit them.
    emit resizeWidget();
}

void VideoWatermarkMaskEditWidget::paintCloseButton(QPainter& painter, const QRect& outline) const
{
    // Both corners belong to a QRect, so the box is 11 pixels wide and the radius below comes to
    // (11 + 1) / 2 + 1 = 7.
    const QRect box(QPoint(outline.right() - 20, outline.top() + 5),
                    QPoint(outline.right() - 10, outline.top() + 15));
    const int radius = (box.width() + 1) / 2 + 1;
    const QBrush oldBrush = painter.brush();
    const QColor mid = palette().color(QPalette::Mid);
    painter.setPen(mid);
    painter.setBrush(mid);
    painter.drawEllipse(QRectF(box).center(), radius, radius);
    painter.setPen(QColor(220, 220, 220, 255));
    painter.drawLine(box.topLeft(), box.bottomRight());
    painter.drawLine(box.topRight(), box.bottomLeft());
    painter.setBrush(oldBrush);
}

void VideoWatermarkMaskEditWidget::paintMask(QPainter& painter, const WatermarkMaskEdit* mask) const
{
    const QPainter::CompositionMode oldMode = painter.compositionMode();
    painter.setCompositionMode(QPainter::CompositionMode_SourceOver);
    painter.fillRect(mask->rect, maskFill);
    // Hovering wins over being current: a hovered mask gets the red outline and the handles, the
    // current one otherwise a green frame.
    if (mask->hovered) {
        const QRect outline = mask->rect.adjusted(-1, -1, 1, 1);
        painter.setPen(outlinePen);
        painter.setBrush(Qt::NoBrush);
        painter.drawRect(outline);
        painter.setPen(handlePen);
        for (const QRectF& handle : WatermarkMaskEdit::handleSquares(outline)) {
            painter.fillRect(handle, QColor(QStringLiteral("#FFFFFFFF")));
            painter.drawRect(handle);
        }
        // No close button on the last mask, nor on one too small to hold it.
        if (m_maskList->size() > 1 && outline.width() >= 20 && outline.height() >= 15)
            paintCloseButton(painter, outline);
    } else if (mask == m_maskList->current) {
        painter.setPen(handlePen);
        painter.setBrush(Qt::NoBrush);
        painter.drawRect(mask->rect);
    }
    painter.setCompositionMode(oldMode);
}

void VideoWatermarkMaskEditWidget::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.drawImage(rect(), background);
    for (const WatermarkMaskEdit* mask : qAsConst(m_maskList->masks))
        paintMask(painter, mask);
    // Drawn under the same limit that createFromRubberBand checks, so no band shows when the
    // release could not add a mask.
    if (pressed && !dragMask && m_maskList->size() < maxMasks) {
        painter.setCompositionMode(QPainter::CompositionMode_SourceOver);
        painter.fillRect(rubberBand(), maskFill);
        painter.setPen(thinPen(Qt::green));
        painter.setBrush(Qt::NoBrush);
        painter.drawRect(rubberBand());
    }
}
