/*
 * Paints a rounded, single-colour body with a small triangular arrow on one side. The setters only
 * store the colour, side and position, and paintEvent() works out body and arrow afresh from the
 * current widget size, so a resize needs no bookkeeping. Both shapes share the band around the
 * body, which setContentMargins() also keeps free of child widgets.
 */
#include "timeline/bubbletipswidget.h"

#include <QPainter>

namespace {
constexpr int band = 6;          // the arrow lives in this band around the body
constexpr double arrowHalf = 5;  // half the arrow's base
constexpr double cornerRadius = 4.0;
}

BubbleTipsWidget::BubbleTipsWidget(QWidget* parent)
    : QWidget(parent)
{
    setWindowFlags(Qt::FramelessWindowHint | Qt::Tool);
    setAttribute(Qt::WA_TranslucentBackground);
    setBackgroundColor(0, 0, 0, 255);
    setArrow(Bottom, 0.75);
    setContentMargins(6, 6);
}

void BubbleTipsWidget::setBackgroundColor(int red, int green, int blue, int alpha)
{
    m_color = QColor(red, green, blue, alpha);
}

void BubbleTipsWidget::setArrow(int side, double position)
{
    m_arrowSide = side;
    m_arrowPosition = position;
}

void BubbleTipsWidget::setContentMargins(int horizontal, int vertical)
{
    m_horizontalMargin = horizontal;
    m_verticalMargin = vertical;
    // The band is added so that a layout stays inside the body and off the arrow: a margin of 6
    // insets the children by 6 + 6 = 12 px.
    setContentsMargins(horizontal + band, vertical + band, horizontal + band, vertical + band);
}

QRectF BubbleTipsWidget::bodyRect() const
{
    return QRectF(band, band, width() - 2 * band, height() - 2 * band);
}

QPolygonF BubbleTipsWidget::arrowPolygon() const
{
    const double w = width();
    const double h = height();
    // The position is a fraction of the whole widget side, not of the body: at 0.75 on a 200 px
    // wide bubble the tip is at x = 150 and the base runs from 145 to 155.
    const double along = (m_arrowSide == Left || m_arrowSide == Right ? h : w) * m_arrowPosition;
    switch (m_arrowSide) {
    case Left:
        return {{QPointF(band, along - arrowHalf), QPointF(1, along), QPointF(band, along + arrowHalf)}};
    case Top:
        return {{QPointF(along - arrowHalf, band), QPointF(along, 1), QPointF(along + arrowHalf, band)}};
    case Right:
        return {{QPointF(w - band, along - arrowHalf), QPointF(w - 5, along),
                 QPointF(w - band, along + arrowHalf)}};
    case Bottom:
        return {{QPointF(along - arrowHalf, h - band), QPointF(along, h - 5),
                 QPointF(along + arrowHalf, h - band)}};
    default:
        return {{QPointF(), QPointF(), QPointF()}};
    }
}

void BubbleTipsWidget::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    painter.setBrush(m_color);
    painter.drawRoundedRect(bodyRect(), cornerRadius, cornerRadius, Qt::AbsoluteSize);
    painter.drawPolygon(arrowPolygon());
}
