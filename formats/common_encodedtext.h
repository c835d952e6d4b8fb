#pragma once
// Text files in any character set: Qt's codecs first, iconv for the sets Qt does not know.

#include <QString>

namespace Common {

// False when the file could not be written or iconv cannot convert to the set.
bool writeEncodedTextFile(const QString& path, const QString& text, const QString& codecName);

} // namespace Common
