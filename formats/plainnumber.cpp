#include "formats/plainnumber.h"

namespace PlainNumber {

namespace {

bool isDigit(QChar c)
{
    return c >= QLatin1Char('0') && c <= QLatin1Char('9');
}

// Where the digits start after an optional minus sign.
int digitsStart(QStringView text)
{
    return !text.isEmpty() && text.at(0) == QLatin1Char('-') ? 1 : 0;
}

} // namespace

int toInt(QStringView text)
{
    // Nine digits always fit an int; anything longer or of another form goes to Qt.
    const int from = digitsStart(text);
    const int size = text.size();
    if (size == from || size - from > 9)
        return text.toString().toInt();
    int value = 0;
    for (int i = from; i < size; ++i) {
        if (!isDigit(text.at(i)))
            return text.toString().toInt();
        value = value * 10 + (text.at(i).unicode() - '0');
    }
    return from == 1 ? -value : value;
}

double toDouble(QStringView text)
{
    // Up to 15 digits are exact in a double, and so is every power of ten up to 1e22: their
    // quotient is then rounded once, as a correct conversion of the decimal rounds it.
    static constexpr double kPowers[] = {1e0, 1e1, 1e2,  1e3,  1e4,  1e5,  1e6, 1e7,
                                         1e8, 1e9, 1e10, 1e11, 1e12, 1e13, 1e14};
    const int from = digitsStart(text);
    const int size = text.size();
    qint64 mantissa = 0;
    int digits = 0;
    int point = -1;
    for (int i = from; i < size; ++i) {
        const QChar c = text.at(i);
        if (c == QLatin1Char('.') && point < 0 && digits > 0) {
            point = digits;
        } else if (isDigit(c) && digits < 15) {
            mantissa = mantissa * 10 + (c.unicode() - '0');
            ++digits;
        } else {
            return text.toString().toDouble();
        }
    }
    if (digits == 0 || point == digits)
        return text.toString().toDouble();
    const double value = double(mantissa) / kPowers[point < 0 ? 0 : digits - point];
    return from == 1 ? -value : value;
}

} // namespace PlainNumber
