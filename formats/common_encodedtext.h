#pragma once
// Text files in any character set: Qt's codecs first, iconv for the sets Qt does not know.

#include <QString>

#include <functional>

class QTextStream;

namespace Common {

// False when the file could not be written or iconv cannot convert to the set.
bool writeEncodedTextFile(const QString& path, const QString& text, const QString& codecName);
// writeEncodedTextFile of the text `write` puts into the stream, written as it comes: a long
// file is never held as one text (but in a character set only iconv knows).
bool writeEncodedTextStream(const QString& path, const QString& codecName,
                            const std::function<void(QTextStream&)>& write);

} // namespace Common
