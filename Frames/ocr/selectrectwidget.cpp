/*
 * Draws a stretched pixmap and follows a left-button drag over it. A press records the start,
 * moves extend the end and repaint, and the release emits rectSelected; m_dragging links these
 * handlers with paintEvent.
 */
#include "Frames/ocr/selectrectwidget.h"

#include <QMouseEvent>
#include <QPainter>

#include <algorithm>

SelectRectWidget::SelectRectWidget(QWidget* parent) : QWidget(parent)
{
    setMouseTracking(true);
}

void SelectRectWidget::setPixmap(const QPixmap& pixmap)
{
    m_pixmap = pixmap;
    update();
}

void SelectRectWidget::setPen(const QPen& pen)
{
    m_pen = pen;
    update();
}

void SelectRectWidget::mousePressEvent(QMouseEvent* event)
{
    // Read-only is checked at the press alone, so a drag already under way can still finish.
    if (event->button() == Qt::LeftButton && m_selectable) {
        m_dragStart = event->pos();
        m_dragEnd = event->pos();
        m_dragging = true;
    }
    QWidget::mousePressEvent(event);
}

void SelectRectWidget::mouseMoveEvent(QMouseEvent* event)
{
    if (m_dragging) {
        // Qt keeps sending moves to the pressed widget after the mouse leaves it. In a widget 200
        // pixels wide, x = 250 becomes 199.
        m_dragEnd = QPoint(std::clamp(event->pos().x(), 0, width() - 1),
                           std::clamp(event->pos().y(), 0, height() - 1));
        update();
    }
    QWidget::mouseMoveEvent(event);
}

void SelectRectWidget::mouseReleaseEvent(QMouseEvent* event)
{
    if (m_dragging) {
        m_dragging = false;
        // Equal ends, as after a plain click, select nothing.
        if (m_dragEnd != m_dragStart) {
            update();
            emit rectSelected(QRect(m_dragStart, m_dragEnd).normalized());
        }
    }
    QWidget::mouseReleaseEvent(event);
}

void SelectRectWidget::paintEvent(QPaintEvent* /*event*/)
{
    QPainter painter(this);
    painter.drawPixmap(rect(), m_pixmap);
    if (m_dragging) {
        painter.setPen(m_pen);
        painter.drawRect(QRect(m_dragStart, m_dragEnd).normalized());
    }
}
