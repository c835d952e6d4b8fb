#pragma once
// Numbers as QString::toInt() and toDouble() read them, without their detour through the locale
// for the plain forms files hold: a project's dubbing lines hold a dozen numbers each.

#include <QString>
#include <QStringView>

namespace PlainNumber {

// What text.toInt() gives, 0 for no number or one an int cannot hold.
int toInt(QStringView text);
// What text.toDouble() gives, 0 for no number.
double toDouble(QStringView text);

} // namespace PlainNumber
