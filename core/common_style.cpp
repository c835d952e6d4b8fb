#include "core/common_style.h"

namespace Common {

namespace {

bool isHexDigit(QChar c)
{
    return (c >= QLatin1Char('0') && c <= QLatin1Char('9'))
        || (c >= QLatin1Char('a') && c <= QLatin1Char('f'))
        || (c >= QLatin1Char('A') && c <= QLatin1Char('F'));
}

// Signs and blanks would pass a plain number conversion, so each digit is checked.
QString hexPair(const QString& pair)
{
    if (!isHexDigit(pair.at(0)) || !isHexDigit(pair.at(1)))
        return QStringLiteral("00");
    return pair.toUpper();
}

} // namespace

QString defaultFontName()
{
    return QStringLiteral("Microsoft YaHei");
}

QString htmlColorToAssColor(const QString& htmlColor)
{
    if (htmlColor.size() != 7 || !htmlColor.startsWith(QLatin1Char('#')))
        return QStringLiteral("&H0000FF");
    return QStringLiteral("&H") + hexPair(htmlColor.mid(5, 2)) + hexPair(htmlColor.mid(3, 2))
        + hexPair(htmlColor.mid(1, 2));
}

} // namespace Common
