#pragma once
// Line times and colours as text: the one form every reader, writer and time field uses.

#include <QColor>
#include <QString>
#include <QStringView>

namespace SubCtx {

// "h:mm:ss" + separator + "mmm"; each field of a negative time carries its own minus sign.
QString timeToString(int milliseconds, const QString& separator);
// Milliseconds of a clock text written with "," or "." before the fraction; 0 for any other text,
// minutes or seconds beyond 59 and sums beyond 32 bits included. Hours take any number of digits,
// so every text timeToString writes reads back.
int parseTime(QStringView text);
// A duration in minutes with one decimal, "0" below a tenth of a minute.
QString minutesText(int milliseconds);

// "&HBBGGRR&" and "&HAA&", where AA is the transparency (255 minus the alpha).
void colorToAss(const QColor& color, QString& colorText, QString& alphaText);
// Invalid when the colour text holds no six-character colour.
QColor assColorToQColor(const QString& colorText, const QString& alphaText);

} // namespace SubCtx
