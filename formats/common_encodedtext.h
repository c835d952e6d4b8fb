#pragma once
// Text files in any character set: Qt's codecs first, iconv for the sets Qt does not know.

#include <QString>

#include <functional>

class QTextStream;

namespace Common {

// Whether the set holds every character of the text ("ANSI" is the interface language's set).
bool canEncodeText(const QString& text, const QString& codecName);
// False when the file could not be written or the set cannot hold the text; then nothing is
// written, as a "?" for each missing character would pass unnoticed. The Unicode sets get a
// byte-order mark unless `byteOrderMark` is false.
bool writeEncodedTextFile(const QString& path, const QString& text, const QString& codecName,
                          bool byteOrderMark = true);
// writeEncodedTextFile of the text `write` puts into the stream, written as it comes: a long
// file is never held as one text (but in a character set only iconv knows).
bool writeEncodedTextStream(const QString& path, const QString& codecName,
                            const std::function<void(QTextStream&)>& write);

} // namespace Common
