/*
 * Finds the UTF-16 units XML 1.0 cannot hold and copies a text without them, run by run between
 * the positions found.
 */
#include "formats/xmlcharacters.h"

namespace XmlCharacters {

bool isAllowedControl(ushort unit)
{
    return unit == '\t' || unit == '\n' || unit == '\r';
}

int firstForbidden(const QString& text, int from)
{
    const int size = text.size();
    for (int i = from; i < size; ++i) {
        const ushort c = text.at(i).unicode();
        if (c >= 0x20 && c < 0xD800)
            continue;
        if (c < 0x20) {
            if (!isAllowedControl(c))
                return i;
        } else if (QChar::isHighSurrogate(c)) {
            // A high surrogate passes with a low one right behind it; the pair is stepped over
            // whole, or its low half would be reported as lone.
            if (i + 1 >= size || !text.at(i + 1).isLowSurrogate())
                return i;
            ++i;
        } else if (QChar::isLowSurrogate(c) || c == 0xFFFE || c == 0xFFFF) {
            return i;
        }
    }
    return -1;
}

QString kept(const QString& text)
{
    int forbidden = firstForbidden(text);
    if (forbidden < 0)
        return text;
    QString result;
    result.reserve(text.size());
    int start = 0;
    // With U+0001 between "a" and "b", "a" is copied, start becomes 2, and the tail adds "b".
    for (; forbidden >= 0; forbidden = firstForbidden(text, start)) {
        result += text.midRef(start, forbidden - start);
        start = forbidden + 1;
    }
    result += text.midRef(start);
    return result;
}

} // namespace XmlCharacters
