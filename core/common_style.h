#pragma once
// Defaults and colour forms shared by subtitle style writers.

#include <QString>

namespace Common {

// The font family used when no font is chosen.
QString defaultFontName();
// "#RRGGBB" as "&HBBGGRR" in upper case, a pair that is not hexadecimal as 00; any other text
// gives "&H0000FF".
QString htmlColorToAssColor(const QString& htmlColor);

} // namespace Common
