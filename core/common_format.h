#pragma once
// Small formatting functions: relative dates, file sizes, rounded pictures, option lists.

#include <QDate>
#include <QDateTime>
#include <QPixmap>
#include <QSize>
#include <QString>
#include <QStringList>

namespace Common {

// In local time: "HH:mm" for today, "%1 days before" up to six days back, then "M-d" within
// the current year and "yyyy-M-d" before it.
QString relativeDateText(const QDateTime& dateTime, const QDate& today = QDate::currentDate());
// "1023B", "1.50KB", "1.00MB", "2.00GB".
QString formatFileSize(qint64 bytes);
// `source` stretched to `size` inside a rounded rectangle, transparent outside it.
QPixmap roundedPixmap(const QPixmap& source, const QSize& size, qreal xRadius, qreal yRadius);
// The element after the first one equal to `item`; empty when `item` is absent or last.
QString nextInList(const QStringList& list, const QString& item);
// One CSV field as RFC 4180 writes it: quoted, with its quotes doubled, when `alwaysQuoted` or
// when it holds a comma, a quote, CR or LF.
QString csvField(const QString& text, bool alwaysQuoted = false);

} // namespace Common
