#pragma once
// How readable a widget's text is where it stands: the contrast ratio of its effective text
// colour (after the style sheets apply) against what is painted behind it.

#include <QColor>
#include <QImage>
#include <QWidget>

#include <algorithm>
#include <cmath>

inline double relativeLuminance(const QColor& colour)
{
    const auto channel = [](double value) {
        return value <= 0.03928 ? value / 12.92 : std::pow((value + 0.055) / 1.055, 2.4);
    };
    return 0.2126 * channel(colour.redF()) + 0.7152 * channel(colour.greenF())
           + 0.0722 * channel(colour.blueF());
}

// 1 for equal colours, 21 for black on white.
inline double contrastRatio(const QColor& first, const QColor& second)
{
    const double a = relativeLuminance(first);
    const double b = relativeLuminance(second);
    return (std::max(a, b) + 0.05) / (std::min(a, b) + 0.05);
}

// The colour painted behind `widget` in `picture` (a grab of `top`): the pixel at the widget's
// top-right corner, where a label's or a button's text, drawn centred or from the left in its
// vertical middle, does not reach.
inline QColor groundBehind(const QImage& picture, const QWidget* top, const QWidget* widget)
{
    const QPoint corner = widget->mapTo(top, QPoint(widget->width() - 2, 1));
    return QColor(picture.pixel(corner));
}

inline double textContrast(const QImage& picture, const QWidget* top, const QWidget* widget)
{
    return contrastRatio(widget->palette().color(widget->foregroundRole()),
                         groundBehind(picture, top, widget));
}
