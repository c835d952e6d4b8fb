/*
 * Re-encodes bytes by decoding them to a QString with the source codec, then encoding that text
 * with the target codec. Both codecs are looked up by name on each call, so an unknown name shows
 * up as an empty result, not at construction. The buffer overload runs through the string
 * overload.
 */
#include "formats/codecconverter.h"

#include "formats/iso6937.h"

#include <QByteArray>
#include <QTextCodec>

#include <algorithm>
#include <cstring>

namespace {

const QString kIso6937Name = QStringLiteral("ISO-6937-2");

} // namespace

CodecConverter::CodecConverter(const char* fromCodec, const char* toCodec)
    : m_fromCodec(QString::fromLatin1(fromCodec)), m_toCodec(QString::fromLatin1(toCodec))
{
}

std::string CodecConverter::convert(const std::string& input) const
{
    QTextCodec* from = QTextCodec::codecForName(m_fromCodec.toLatin1());
    if (!from)
        return {};
    const QString text = from->toUnicode(input.data(), static_cast<int>(input.size()));
    QByteArray bytes;
    // Only the target name is compared here; a source of the same name still goes through the
    // QTextCodec lookup.
    if (m_toCodec == kIso6937Name) {
        bytes = Iso6937::fromUnicode(text);
    } else {
        QTextCodec* to = QTextCodec::codecForName(m_toCodec.toLatin1());
        if (!to)
            return {};
        bytes = to->fromUnicode(text);
    }
    return bytes.toStdString();
}

int CodecConverter::convert(const char* input, int length, char* output, int capacity) const
{
    if (!input || length <= 0 || !output || capacity <= 0)
        return 0;
    const std::string converted = convert(std::string(input, static_cast<size_t>(length)));
    // The limit counts bytes, not characters: 10 converted bytes with a capacity of 8 copy the
    // first 8 and return 8.
    const int count = std::min(static_cast<int>(converted.size()), capacity);
    std::memcpy(output, converted.data(), static_cast<size_t>(count));
    return count;
}
