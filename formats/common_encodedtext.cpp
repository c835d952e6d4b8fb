/*
 * Tests whether a character set can hold a text and writes text files in that set. Sets that Qt
 * knows go through its codecs, the others through one iconv conversion in memory. The file writer
 * runs the test before it opens the path, so a text that does not fit leaves an existing file as
 * it was.
 */
#include "formats/common_encodedtext.h"

#include "core/common_files.h"
#include "formats/encoding.h"
#include "formats/iso6937.h"

#include <QByteArray>
#include <QTextCodec>
#include <QTextStream>

#include <cstddef>

namespace Common {

namespace {

// Qt's codecs (and "ANSI") are written through a text stream; iconv takes the rest.
bool isStreamCodec(const QString& codecName)
{
    return codecName.isEmpty() || codecName == QLatin1String("ANSI")
           || QTextCodec::codecForName(codecName.toLatin1());
}

bool isUnicode(const QTextCodec* codec)
{
    // 106 is the registered MIB number of UTF-8; the name prefix covers the UTF-16 and UTF-32
    // codecs.
    return codec->mibEnum() == 106 || codec->name().startsWith("UTF-");
}

bool iconvConverted(const QString& text, const QString& codecName, QByteArray& converted)
{
    const QByteArray utf8 = text.toUtf8();
    // The buffer is sized from the UTF-8 byte count: 4 bytes of input give 21. `size` goes in as
    // the capacity and comes back as the length written, which the truncation relies on.
    converted = QByteArray(utf8.size() * 5 + 1, '\0');
    std::size_t size = static_cast<std::size_t>(converted.size());
    if (!Encoding::iconvConvert("UTF-8", codecName.toLatin1().constData(), utf8.constData(),
                                static_cast<std::size_t>(utf8.size()), converted.data(), size))
        return false;
    converted.truncate(static_cast<int>(size));
    return true;
}

} // namespace

bool canEncodeText(const QString& text, const QString& codecName)
{
    // Code table 00 of broadcast subtitle files is written by our own encoder, not iconv's.
    if (codecName == QLatin1String("ISO-6937-2"))
        return Iso6937::canEncode(text);
    const QTextCodec* codec = writeCodec(codecName);
    if (!codec) {
        QByteArray converted;
        return iconvConverted(text, codecName, converted);
    }
    // These sets hold every character, so the round trip below is spared.
    if (isUnicode(codec))
        return true;
    // Qt's legacy codecs put a substitute in silently; what does not come back was lost.
    return codec->toUnicode(codec->fromUnicode(text)) == text;
}

bool writeEncodedTextFile(const QString& path, const QString& text, const QString& codecName,
                          bool byteOrderMark)
{
    beginSave();
    if (!canEncodeText(text, codecName))
        return false;
    if (isStreamCodec(codecName)) {
        if (byteOrderMark)
            return writeTextFile(path, text, codecName);
        // IgnoreHeader keeps the codec from generating a byte-order mark, which a default state
        // would let the UTF-16 and UTF-32 codecs put in front.
        QTextCodec::ConverterState state(QTextCodec::IgnoreHeader);
        const QTextCodec* codec = writeCodec(codecName);
        return writeFile(path, codec->fromUnicode(text.constData(), text.size(), &state));
    }
    QByteArray converted;
    return iconvConverted(text, codecName, converted) && writeFile(path, converted);
}

bool writeEncodedTextStream(const QString& path, const QString& codecName,
                            const std::function<void(QTextStream&)>& write)
{
    if (isStreamCodec(codecName))
        return writeTextStream(path, codecName, write);
    // The iconv path converts a whole text in one call, so the output of `write` is gathered in
    // memory first.
    QString text;
    {
        QTextStream stream(&text);
        write(stream);
    }
    return writeEncodedTextFile(path, text, codecName);
}

} // namespace Common
