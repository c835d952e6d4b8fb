#include "widgets/elidedlabel.h"

#include <QPainter>
#include <QStyleOption>

ElidedLabel::ElidedLabel(QWidget* parent) : QLabel(parent)
{
    setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    // Repainted on entering and leaving, so the hover colour shows.
    setAttribute(Qt::WA_Hover);
}

ElidedLabel::~ElidedLabel() = default;

QColor ElidedLabel::hoverColor() const
{
    return m_hoverColor;
}

void ElidedLabel::setHoverColor(const QColor& color)
{
    m_hoverColor = color;
}

void ElidedLabel::mousePressEvent(QMouseEvent* event)
{
    emit mousePressed();
    QLabel::mousePressEvent(event);
}

void ElidedLabel::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    QStyleOption option;
    option.initFrom(this);
    if (option.state.testFlag(QStyle::State_MouseOver) && m_hoverColor.isValid())
        painter.setPen(m_hoverColor);
    const QString elided = painter.fontMetrics().elidedText(text(), Qt::ElideRight, width());
    painter.drawText(rect(), int(alignment()), elided);
}
