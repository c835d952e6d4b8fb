/*
 * Turns dates, byte counts, list positions and CSV text into strings, and paints a picture into a
 * rounded rectangle. The functions are independent of each other and keep nothing between calls
 * but one compiled pattern. formatFileSize picks the unit and leaves the division to scaledSize.
 */
#include "core/common_format.h"

#include <QCoreApplication>
#include <QPainter>
#include <QRegularExpression>

namespace Common {

namespace {

constexpr qint64 kKibibyte = 1024;
constexpr qint64 kMebibyte = kKibibyte * 1024;
constexpr qint64 kGibibyte = kMebibyte * 1024;

QString scaledSize(qint64 bytes, qint64 unit, const char* suffix)
{
    const float scaled = static_cast<float>(bytes) / static_cast<float>(unit);
    return QString::number(scaled, 'f', 2) + QLatin1String(suffix);
}

} // namespace

QString relativeDateText(const QDateTime& dateTime, const QDate& today)
{
    // The conversion comes before the date is taken: 23:30 UTC is already the next day in a zone
    // east of it, and the day count must follow the user's calendar.
    const QDateTime local = dateTime.toLocalTime();
    const qint64 days = local.date().daysTo(today);
    if (days == 0)
        return local.toString(QStringLiteral("HH:mm"));
    if (days > 6)
        return local.toString(local.date().year() == today.year() ? QStringLiteral("M-d")
                                                                  : QStringLiteral("yyyy-M-d"));
    return QCoreApplication::translate("Application", "%1 days before").arg(days);
}

// The largest units are tested first, so a size stops at the biggest one it fills: 1572864 misses
// kGibibyte, reaches kMebibyte and gives "1.50MB".
QString formatFileSize(qint64 bytes)
{
    if (bytes >= kGibibyte)
        return scaledSize(bytes, kGibibyte, "GB");
    if (bytes >= kMebibyte)
        return scaledSize(bytes, kMebibyte, "MB");
    if (bytes < kKibibyte)
        return QString::number(bytes) + QLatin1Char('B');
    return scaledSize(bytes, kKibibyte, "KB");
}

QPixmap roundedPixmap(const QPixmap& source, const QSize& size, qreal xRadius, qreal yRadius)
{
    if (size.isEmpty())
        return QPixmap();
    const QPixmap scaled = source.scaled(size, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    QPixmap rounded(size);
    // A new pixmap holds undefined pixels, and the corners outside the rounded rectangle are never
    // painted.
    rounded.fill(Qt::transparent);
    QPainter painter(&rounded);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    // A pixmap brush tiles from the painter's origin, so a picture already scaled to `size` fills
    // the rectangle exactly once.
    painter.setBrush(scaled);
    painter.drawRoundedRect(rounded.rect(), xRadius, yRadius);
    return rounded;
}

QString nextInList(const QStringList& list, const QString& item)
{
    const int index = list.indexOf(item);
    if (index < 0 || index + 1 >= list.size())
        return QString();
    return list.at(index + 1);
}

QString csvField(const QString& text, bool alwaysQuoted)
{
    static const QRegularExpression special(QStringLiteral("[,\"\r\n]"));
    if (!alwaysQuoted && !text.contains(special))
        return text;
    QString quoted = text;
    // Doubling must precede the outer quotes, or those would be doubled too: a"b becomes "a""b".
    quoted.replace(QLatin1Char('"'), QLatin1String("\"\""));
    return QLatin1Char('"') + quoted + QLatin1Char('"');
}

} // namespace Common
