/*
 * Paints the label's pixmap through a circular clip at each paint event, and adds an outline when
 * both the constructor's flag and the owner's hover state ask for it.
 */
#include "Frames/start/roundpicturelabel.h"

#include <QPainter>
#include <QPainterPath>

RoundPictureLabel::RoundPictureLabel(QWidget* parent, bool hoverRing)
    : QLabel(parent), m_hoverRing(hoverRing)
{
    setAttribute(Qt::WA_TranslucentBackground);
}

void RoundPictureLabel::setHovered(bool hovered)
{
    m_hovered = hovered;
    update();
}

void RoundPictureLabel::paintEvent(QPaintEvent* event)
{
    const QPixmap picture = pixmap(Qt::ReturnByValue);
    // Without a picture the base class paints, so text set on the label still shows.
    if (picture.isNull()) {
        QLabel::paintEvent(event);
        return;
    }
    QPainter painter(this);
    painter.setRenderHints(QPainter::Antialiasing | QPainter::SmoothPixmapTransform);
    const int diameter = qMin(width(), height());
    QPainterPath circle;
    circle.addEllipse(0, 0, diameter, diameter);
    painter.setClipPath(circle);
    // One pixel larger on every side, so the antialiased clip edge shows no background.
    painter.drawPixmap(QRect(-1, -1, width() + 2, height() + 2), picture);
    // The clip still applies here and cuts off whatever part of the pen falls outside the circle.
    if (m_hoverRing && m_hovered) {
        painter.setPen(QPen(QColor(0, 177, 234, 255), 2, Qt::SolidLine, Qt::SquareCap, Qt::BevelJoin));
        painter.setBrush(Qt::NoBrush);
        painter.drawEllipse(0, 0, width(), height());
    }
}
