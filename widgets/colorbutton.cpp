/*
 * Paints a colour over a push button and reports changes. A colour picked in the dialog goes
 * through setColor just like one set by code, so the comparison, the repaint and the signal have
 * one place.
 */
#include "widgets/colorbutton.h"

#include "widgets/common_dialogs.h"

#include <QColorDialog>
#include <QPainter>

namespace {

constexpr int kSwatchInset = 3;

} // namespace

ColorButton::ColorButton(QWidget* parent, bool pickOnClick) : QPushButton(parent)
{
    if (pickOnClick)
        connect(this, &QPushButton::clicked, this, &ColorButton::pickColor);
}

ColorButton::~ColorButton() = default;

QColor ColorButton::color() const
{
    return m_color;
}

void ColorButton::setColor(const QColor& color)
{
    // An equal colour sends no signal, which ends the loop when two connected widgets set each
    // other.
    if (color == m_color)
        return;
    const QColor oldColor = m_color;
    m_color = color;
    // Stored and painted before the signal, so a slot calling color() gets the new value.
    repaint();
    emit colorChanged(oldColor, m_color);
}

void ColorButton::pickColor()
{
    QColorDialog dialog(m_color, this);
    dialog.setOption(QColorDialog::ShowAlphaChannel);
    if (Common::execDialog(&dialog) == QDialog::Accepted && dialog.selectedColor().isValid())
        setColor(dialog.selectedColor());
}

void ColorButton::paintEvent(QPaintEvent* event)
{
    QPushButton::paintEvent(event);
    // A button up to 6 pixels wide or high leaves no swatch.
    const QRect swatch = rect().adjusted(kSwatchInset, kSwatchInset, -kSwatchInset, -kSwatchInset);
    if (swatch.isEmpty())
        return;
    QPainter painter(this);
    painter.fillRect(swatch, m_color);
}
