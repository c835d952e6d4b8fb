/*
 * Stretches a pixmap over the widget and samples colours from that rendering, so they are those of
 * the scaled picture. Moves emit currentColorChanged and presses emit colorPicked, both through
 * colorAt.
 */
#include "Frames/ocr/scaleimagewidget.h"

#include <QMouseEvent>
#include <QPainter>

ScaleImageWidget::ScaleImageWidget(QWidget* parent) : QWidget(parent)
{
    // Without tracking, Qt sends move events only while a button is held.
    setMouseTracking(true);
}

void ScaleImageWidget::setPixmap(const QPixmap& pixmap)
{
    m_pixmap = pixmap;
    update();
}

QColor ScaleImageWidget::colorAt(const QPoint& point)
{
    const QImage pixel = grab(QRect(point, QSize(1, 1))).toImage();
    // The shifted picker point can leave the widget: a mouse at (3, 5) samples (-5, 13).
    if (pixel.isNull() || !rect().contains(point))
        return QColor();
    return pixel.pixelColor(0, 0);
}

void ScaleImageWidget::mouseMoveEvent(QMouseEvent* event)
{
    emit currentColorChanged(colorAt(pickedPoint(event->pos())));
    QWidget::mouseMoveEvent(event);
}

void ScaleImageWidget::mousePressEvent(QMouseEvent* event)
{
    emit colorPicked(colorAt(pickedPoint(event->pos())));
    QWidget::mousePressEvent(event);
}

void ScaleImageWidget::paintEvent(QPaintEvent* /*event*/)
{
    QPainter painter(this);
    painter.drawPixmap(rect(), m_pixmap);
}
