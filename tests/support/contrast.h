#pragma once
// How readable a widget's text is where it stands: the contrast ratio of its effective text
// colour (after the style sheets apply) against what is painted behind it.

#include <QColor>
#include <QHash>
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

// The colour most of `area` of `picture` shows, leaving out `except`: the ground that a text or
// an indicator stands on, whatever the widget's corners show.
inline QColor mostShown(const QImage& picture, const QRect& area, const QRect& except = QRect())
{
    QHash<QRgb, int> counts;
    const QRect inside = area & picture.rect();
    for (int y = inside.top(); y <= inside.bottom(); ++y) {
        for (int x = inside.left(); x <= inside.right(); ++x) {
            if (!except.contains(x, y))
                ++counts[picture.pixel(x, y)];
        }
    }
    QRgb most = 0;
    int count = -1;
    for (auto it = counts.cbegin(); it != counts.cend(); ++it) {
        if (it.value() > count) {
            most = it.key();
            count = it.value();
        }
    }
    return QColor(most);
}

// The highest contrast any pixel of `area` has against `ground`.
inline double strongestInk(const QImage& picture, const QRect& area, const QColor& ground)
{
    double strongest = 1;
    const QRect inside = area & picture.rect();
    for (int y = inside.top(); y <= inside.bottom(); ++y) {
        for (int x = inside.left(); x <= inside.right(); ++x)
            strongest = std::max(strongest, contrastRatio(QColor(picture.pixel(x, y)), ground));
    }
    return strongest;
}
