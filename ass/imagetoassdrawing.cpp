/*
 * Writes a picture as subtitle text in one pass: the exact length is worked out first, a buffer of
 * that size is filled through a moving pointer, and the bytes become the returned string.
 * writeText and writeHex store their part and hand back the next free position, so calls chain and
 * the length sum has to match what the loops write.
 */
#include "ass/imagetoassdrawing.h"

#include <QByteArray>
#include <QtGlobal>

#include <cstring>

namespace {

const char kHexDigits[] = "0123456789ABCDEF";

char* writeHex(char* out, int value)
{
    *out++ = kHexDigits[(value >> 4) & 0xF];
    *out++ = kHexDigits[value & 0xF];
    return out;
}

char* writeText(char* out, const char* text, int length)
{
    std::memcpy(out, text, size_t(length));
    return out + length;
}

} // namespace

QString imageToAssDrawing(const QImage& image)
{
    // Widening to qint64 comes before the product, which could overflow an int.
    if (qint64(image.width()) * image.height() > kMaxAssDrawingPixels) {
        qWarning("imageToAssDrawing: a picture of %dx%d pixels exceeds %d pixels", image.width(),
                 image.height(), kMaxAssDrawingPixels);
        return QString();
    }
    static const char rowStart[] = "{\\p1\\bord0\\shad0\\fs1}";
    static const char rowEnd[] = "{\\p0}\\N";
    static const char colour[] = "{\\1c&H";
    static const char alpha[] = "\\1a&H";
    static const char square[] = "}m 0 0 l 0 1 1 1 1 0";
    const int rowStartLength = int(sizeof rowStart - 1), rowEndLength = int(sizeof rowEnd - 1);
    // 6 + 6 + 5 + 2 + 20 makes 39 bytes; change it together with the writes below, since the
    // buffer starts uninitialised.
    const int pixelLength = int(sizeof colour - 1) + 6 + int(sizeof alpha - 1) + 2 + int(sizeof square - 1);

    // The stored premultiplied values are written, as the picture editor expects.
    const QImage pixels = image.convertToFormat(QImage::Format_ARGB32_Premultiplied, Qt::ColorOnly);
    QByteArray text(pixels.height() * (rowStartLength + rowEndLength + pixels.width() * pixelLength) + 1,
                    Qt::Uninitialized);
    char* out = text.data();
    for (int y = 0; y < pixels.height(); ++y) {
        const auto* row = reinterpret_cast<const QRgb*>(pixels.constScanLine(y));
        out = writeText(out, rowStart, rowStartLength);
        for (int x = 0; x < pixels.width(); ++x) {
            const QRgb pixel = row[x];
            out = writeText(out, colour, int(sizeof colour - 1));
            // The innermost call runs first, giving the ASS order blue, green, red: red 255, green
            // 128, blue 0 becomes 0080FF.
            out = writeHex(writeHex(writeHex(out, qBlue(pixel)), qGreen(pixel)), qRed(pixel));
            out = writeText(out, alpha, int(sizeof alpha - 1));
            // ASS alpha counts transparency, so an opaque 255 is written as 00.
            out = writeHex(out, 255 - qAlpha(pixel));
            out = writeText(out, square, int(sizeof square - 1));
        }
        out = writeText(out, rowEnd, rowEndLength);
    }
    *out = '\n';
    return QString::fromLatin1(text);
}
