/*
 * Paints the label's text itself, cut to the current width, in place of QLabel's own painting.
 * shownText does the cutting for both paintEvent and isElided, so the test for the tool tip agrees
 * with what is drawn.
 */
#include "widgets/elidedlabel.h"

#include <QHelpEvent>
#include <QPainter>
#include <QStyleOption>
#include <QToolTip>

ElidedLabel::ElidedLabel(QWidget* parent) : QLabel(parent)
{
    // Ignored lets a layout give the label any width, however long its text is.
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

void ElidedLabel::setElideMode(Qt::TextElideMode mode)
{
    m_elideMode = mode;
    update();
}

bool ElidedLabel::isElided() const
{
    return shownText() != text();
}

QSize ElidedLabel::minimumSizeHint() const
{
    const QMargins margins = contentsMargins();
    // 0x2026 is the ellipsis: 10 pixels wide, with margins of 4 on both sides, it gives a least
    // width of 18.
    return QSize(fontMetrics().horizontalAdvance(QChar(0x2026)) + margins.left() + margins.right(),
                 QLabel::minimumSizeHint().height());
}

QString ElidedLabel::shownText() const
{
    return fontMetrics().elidedText(text(), m_elideMode, width());
}

bool ElidedLabel::event(QEvent* event)
{
    if (event->type() == QEvent::ToolTip && toolTip().isEmpty() && isElided()) {
        QToolTip::showText(static_cast<QHelpEvent*>(event)->globalPos(), text(), this);
        return true;
    }
    return QLabel::event(event);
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
    // Otherwise the painter keeps the pen it took from the widget.
    if (option.state.testFlag(QStyle::State_MouseOver) && m_hoverColor.isValid())
        painter.setPen(m_hoverColor);
    painter.drawText(rect(), int(alignment()), shownText());
}
