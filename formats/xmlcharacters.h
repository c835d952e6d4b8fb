#pragma once
// The characters XML 1.0 can hold. Every writer of XML files keeps its text to them: ripped and
// OCR'd texts carry controls and broken surrogates, and a file holding one would not open again.

#include <QString>

namespace XmlCharacters {

// Tab, line feed and carriage return: the only controls XML 1.0 allows.
bool isAllowedControl(ushort unit);
// The position of the first UTF-16 unit from `from` on that is no XML 1.0 character (another
// control, a lone surrogate, U+FFFE, U+FFFF), or -1.
int firstForbidden(const QString& text, int from = 0);
// The text without the units firstForbidden finds; the text itself when it holds none.
QString kept(const QString& text);

} // namespace XmlCharacters
