#pragma once
// Colours read back from pictures the tests draw or grab.

#include <QColor>
#include <QImage>
#include <QRect>

#include <cstdlib>

// Whether every channel of `a` is within `tolerance` of `b`'s.
inline bool coloursNear(const QColor& a, const QColor& b, int tolerance)
{
    return std::abs(a.red() - b.red()) <= tolerance && std::abs(a.green() - b.green()) <= tolerance
        && std::abs(a.blue() - b.blue()) <= tolerance;
}

// The mean colour of the middle of a picture.
inline QColor middleColour(const QImage& image)
{
    const QRect area(image.width() / 4, image.height() / 4, image.width() / 2, image.height() / 2);
    qint64 r = 0, g = 0, b = 0, n = 0;
    for (int y = area.top(); y <= area.bottom(); y += 4) {
        for (int x = area.left(); x <= area.right(); x += 4) {
            const QColor c = image.pixelColor(x, y);
            r += c.red();
            g += c.green();
            b += c.blue();
            ++n;
        }
    }
    return n ? QColor(int(r / n), int(g / n), int(b / n)) : QColor();
}
