#pragma once
// Code table 00 of broadcast subtitle files: the Latin table of ISO/IEC 6937.

#include <QByteArray>
#include <QChar>
#include <QString>

namespace Iso6937 {

// Letters with an accent become the accent byte followed by the letter; what the table
// cannot hold becomes "?".
QByteArray fromUnicode(const QString& text);
// Whether the table holds every character of the text, so fromUnicode writes no "?" for one.
bool canEncode(const QString& text);

// The code point of a byte (low 8 bits).
int decodeByte(int byte);
// The code point of (accent byte << 8) | following byte (low 16 bits); 0 when not in the table.
int decodePair(int pair);

// (accent << 8) | letter, 0 when the unit has no two-byte form.
int encodePair(QChar unit);
// The byte of the unit, 0 when it has no single-byte form.
int encodeSingle(QChar unit);

} // namespace Iso6937
