/*
 * Turns millisecond times into clock text and back, and colours into ASS text and back.
 * timeToString() builds its fields with writeField() in small stack buffers. parseTime() walks the
 * text once from left to right with the read helpers, which share and advance one position, and
 * gives up with 0 at the first part that does not fit.
 */
#include "document/subctx_time.h"

#include <QRegularExpression>

#include <limits>

namespace SubCtx {

namespace {

// Writes a field as printf's "%0*d" does: a negative field keeps `width - 1` digits after its
// sign. Returns the end of what was written.
QChar* writeField(QChar* out, int value, int width)
{
    // Negating in unsigned arithmetic also works for the lowest int, whose positive counterpart
    // does not fit an int.
    unsigned magnitude = value < 0 ? 0u - static_cast<unsigned>(value) : static_cast<unsigned>(value);
    if (value < 0) {
        *out++ = QLatin1Char('-');
        --width;
    }
    char digits[10];
    int count = 0;
    // Digits come out lowest first and are written backwards below; the body runs once even for 0,
    // so 0 still gets a digit.
    do {
        digits[count++] = static_cast<char>('0' + magnitude % 10);
        magnitude /= 10;
    } while (magnitude);
    for (int i = count; i < width; ++i)
        *out++ = QLatin1Char('0');
    while (count)
        *out++ = QLatin1Char(digits[--count]);
    return out;
}

// Reads "-?\d{1,maxDigits}" at `pos`; `digits` counts the digits only.
bool readField(QStringView text, int& pos, int maxDigits, qint64& value, int& digits)
{
    const bool negative = pos < text.size() && text.at(pos) == QLatin1Char('-');
    if (negative)
        ++pos;
    value = 0;
    digits = 0;
    // Reaching maxDigits is no failure here: a third minute digit is left in place and makes the
    // caller's next readChar() fail.
    while (pos < text.size() && digits < maxDigits) {
        const ushort unit = text.at(pos).unicode();
        if (unit < '0' || unit > '9')
            break;
        value = value * 10 + (unit - '0');
        ++digits;
        ++pos;
    }
    if (negative)
        value = -value;
    return digits > 0;
}

// Minutes and seconds of a clock; "00:00:60,000" is no clock text.
bool readClockField(QStringView text, int& pos, qint64& value)
{
    int digits;
    return readField(text, pos, 2, value, digits) && value >= -59 && value <= 59;
}

bool readChar(QStringView text, int& pos, QLatin1Char expected)
{
    if (pos >= text.size() || text.at(pos) != expected)
        return false;
    ++pos;
    return true;
}

// The two hexadecimal digits of `text` at `index`; a pair that is not hexadecimal reads as 0.
int hexPair(const QString& text, int index)
{
    return text.midRef(index, 2).toInt(nullptr, 16);
}

} // namespace

QString timeToString(int milliseconds, const QString& separator)
{
    // Division cuts toward zero, so the sign passes to each non-zero field: -61001 with "," gives
    // "00:-01:-01,-001". Negative fields get one more column for the sign.
    const int hours = milliseconds / 3600000;
    int rest = milliseconds - hours * 3600000;
    const int minutes = rest / 60000;
    rest -= minutes * 60000;
    const int seconds = rest / 1000;
    const int millis = rest - seconds * 1000;

    // At most "-596:-59:-59": hours stop at 596 in 32 bits.
    QChar clock[16];
    QChar* clockEnd = writeField(clock, hours, hours < 0 ? 3 : 2);
    *clockEnd++ = QLatin1Char(':');
    clockEnd = writeField(clockEnd, minutes, minutes < 0 ? 3 : 2);
    *clockEnd++ = QLatin1Char(':');
    clockEnd = writeField(clockEnd, seconds, seconds < 0 ? 3 : 2);
    QChar fraction[8];
    const QChar* fractionEnd = writeField(fraction, millis, millis < 0 ? 4 : 3);

    QString out;
    out.reserve(static_cast<int>((clockEnd - clock) + (fractionEnd - fraction)) + separator.size());
    out.append(clock, static_cast<int>(clockEnd - clock));
    out += separator;
    out.append(fraction, static_cast<int>(fractionEnd - fraction));
    return out;
}

int parseTime(QStringView text)
{
    // Hours take any width timeToString writes (up to 596 in 32 bits) and leading zeros; ten
    // digits at most keep the sum within 64 bits, and it must fit 32 bits again.
    constexpr int kMaxHourDigits = 10;
    int pos = 0;
    qint64 hours, minutes, seconds, fraction;
    int digits;
    if (!readField(text, pos, kMaxHourDigits, hours, digits) || !readChar(text, pos, QLatin1Char(':'))
        || !readClockField(text, pos, minutes) || !readChar(text, pos, QLatin1Char(':'))
        || !readClockField(text, pos, seconds))
        return 0;
    // readChar() leaves the position alone on a mismatch, which is what allows the second try.
    if (!readChar(text, pos, QLatin1Char(',')) && !readChar(text, pos, QLatin1Char('.')))
        return 0;
    if (!readField(text, pos, 3, fraction, digits) || pos != text.size())
        return 0;
    // Scale by digit count: ",5" is 500 ms and ",05" is 50 ms. Entry 0 is not reached, as
    // readField() demands a digit.
    static const int kFractionScale[] = {0, 100, 10, 1};
    // A minus belongs to its own field alone: "-00:01:00,000" is 60000.
    const qint64 total =
        (hours * 3600 + minutes * 60 + seconds) * 1000 + fraction * kFractionScale[digits];
    // The largest time is "596:31:23,647"; one millisecond more gives 0.
    if (total < std::numeric_limits<int>::min() || total > std::numeric_limits<int>::max())
        return 0;
    return static_cast<int>(total);
}

QString minutesText(int milliseconds)
{
    const int hours = milliseconds / 3600000;
    const int rest = milliseconds % 3600000;
    // 90000 ms gives "1.5"; 5000 ms, about 0.08 minutes, gives "0", and so do negative durations.
    const float minutes = static_cast<float>(hours * 60 + rest / 60000.0);
    if (static_cast<double>(minutes) >= 0.1)
        return QString::number(static_cast<double>(minutes), 'f', 1);
    return QStringLiteral("0");
}

void colorToAss(const QColor& color, QString& colorText, QString& alphaText)
{
    const QRgb argb = color.rgba();
    // Blue comes first: opaque red gives "&H0000FF&" and "&H00&".
    colorText = QStringLiteral("&H%1%2%3&")
                    .arg(qBlue(argb), 2, 16, QLatin1Char('0'))
                    .arg(qGreen(argb), 2, 16, QLatin1Char('0'))
                    .arg(qRed(argb), 2, 16, QLatin1Char('0'))
                    .toUpper();
    alphaText = QStringLiteral("&H%1&").arg(255 - qAlpha(argb), 2, 16, QLatin1Char('0')).toUpper();
}

QColor assColorToQColor(const QString& colorText, const QString& alphaText)
{
    static const QRegularExpression colorPattern(QStringLiteral("(&H)?([0-9a-zA-Z]{6})&?"));
    static const QRegularExpression alphaPattern(QStringLiteral("(&H)?([0-9a-zA-Z]{2})&?"));
    const QRegularExpressionMatch colorMatch = colorPattern.match(colorText);
    if (!colorMatch.hasMatch())
        return {};
    const QString digits = colorMatch.captured(2);
    // Red is the last pair of the text, so the indices run backwards.
    QColor color(hexPair(digits, 4), hexPair(digits, 2), hexPair(digits, 0));
    const QRegularExpressionMatch alphaMatch = alphaPattern.match(alphaText);
    // Without a readable alpha the colour stays opaque; "&H80&" gives 255 - 128 = 127.
    if (alphaMatch.hasMatch())
        color.setAlpha(255 - hexPair(alphaMatch.captured(2), 0));
    return color;
}

} // namespace SubCtx
