#include "formats/encoding.h"

#include "core/common_files.h"
#include "document/subctx_overridetags.h"

#include <QFileInfo>
#include <QTextCodec>
#include <QtEndian>

#include <uchardet/uchardet.h>

#include <cerrno>
#include <iconv.h>
#include <limits>
#include <memory>
#include <vector>

namespace Encoding {

namespace {

// A mark names its set with certainty, so it wins over any guess from the bytes behind it.
QByteArray byteOrderMarkName(const char* data, int length)
{
    const QByteArray head = QByteArray::fromRawData(data, qMin(length, 4));
    if (head.startsWith("\xef\xbb\xbf"))
        return "UTF-8";
    // The UTF-32 marks first: the little-endian one begins with the UTF-16 one.
    if (head.startsWith(QByteArray("\xff\xfe\x00\x00", 4)))
        return "UTF-32LE";
    if (head.startsWith(QByteArray("\x00\x00\xfe\xff", 4)))
        return "UTF-32BE";
    if (head.startsWith("\xff\xfe"))
        return "UTF-16LE";
    if (head.startsWith("\xfe\xff"))
        return "UTF-16BE";
    return {};
}

// Length of the UTF-8 sequence that starts at `at`, or 0 when it is not a valid one: overlong
// forms, surrogates and code points past U+10FFFF are invalid.
int utf8SequenceLength(const unsigned char* at, const unsigned char* end)
{
    const unsigned char lead = at[0];
    int length = 0;
    unsigned char low = 0x80;
    unsigned char high = 0xbf;
    if (lead >= 0xc2 && lead <= 0xdf) {
        length = 2;
    } else if (lead >= 0xe0 && lead <= 0xef) {
        length = 3;
        low = lead == 0xe0 ? 0xa0 : 0x80;
        high = lead == 0xed ? 0x9f : 0xbf;
    } else if (lead >= 0xf0 && lead <= 0xf4) {
        length = 4;
        low = lead == 0xf0 ? 0x90 : 0x80;
        high = lead == 0xf4 ? 0x8f : 0xbf;
    } else {
        return 0;
    }
    if (end - at < length || at[1] < low || at[1] > high)
        return 0;
    for (int i = 2; i < length; ++i) {
        if (at[i] < 0x80 || at[i] > 0xbf)
            return 0;
    }
    return length;
}

// Whether every sequence of the bytes is valid UTF-8; `multiByte` tells whether one of them is
// longer than a byte.
bool isValidUtf8(const char* data, int length, bool& multiByte)
{
    const auto* at = reinterpret_cast<const unsigned char*>(data);
    const auto* end = at + qMax(length, 0);
    multiByte = false;
    while (at < end) {
        if (*at < 0x80) {
            ++at;
            continue;
        }
        const int sequence = utf8SequenceLength(at, end);
        if (sequence == 0)
            return false;
        multiByte = true;
        at += sequence;
    }
    return true;
}

// Bytes that are valid UTF-8 with at least one multi-byte character are UTF-8: legacy text
// almost never forms such sequences by chance, and a detector's guess from a few characters
// (one typographic apostrophe) often names a legacy set.
bool isMultiByteUtf8(const char* data, int length)
{
    bool multiByte = false;
    return isValidUtf8(data, length, multiByte) && multiByte;
}

QByteArray detectorGuess(const char* data, int length)
{
    const std::unique_ptr<uchardet, decltype(&uchardet_delete)> detector(uchardet_new(),
                                                                         uchardet_delete);
    if (!detector
        || uchardet_handle_data(detector.get(), data, static_cast<std::size_t>(length)) != 0)
        return {};
    uchardet_data_end(detector.get());
    return QByteArray(uchardet_get_charset(detector.get()));
}

// Runs the whole input and the closing shift reset through `converter`, growing `output` until
// everything fits; `output` ends up holding exactly the converted bytes.
bool convertGrowing(iconv_t converter, const char* data, std::size_t length,
                    std::vector<char>& output)
{
    char* in = const_cast<char*>(data);
    std::size_t inLeft = length;
    std::size_t written = 0;
    bool resetting = false;
    for (;;) {
        char* out = output.data() + written;
        std::size_t outLeft = output.size() - written;
        const std::size_t result = resetting ? iconv(converter, nullptr, nullptr, &out, &outLeft)
                                             : iconv(converter, &in, &inLeft, &out, &outLeft);
        written = static_cast<std::size_t>(out - output.data());
        if (result != static_cast<std::size_t>(-1)) {
            if (resetting) {
                output.resize(written);
                return true;
            }
            resetting = true;
        } else if (errno == E2BIG) {
            output.resize(output.size() * 2);
        } else {
            return false;
        }
    }
}

} // namespace

QString detectAndDecode(const char* data, int length, QString& text)
{
    QByteArray name = byteOrderMarkName(data, length);
    // The GB18030 marker bytes never occur in valid UTF-8, so the order of these two tests
    // changes no GB18030 result.
    if (name.isEmpty() && isMultiByteUtf8(data, length))
        name = "UTF-8";
    if (name.isEmpty())
        name = sniffGb18030(data, length);
    if (name.isEmpty())
        name = detectorGuess(data, length);
    if (name.compare("ascii", Qt::CaseInsensitive) == 0)
        name = "latin1";
    // UTF-8 shows unknown bytes as replacement characters; the locale's set may be plain ASCII.
    if (name.isEmpty())
        name = "UTF-8";
    decode(QByteArray::fromRawData(data, length), name, text);
    return QString::fromLatin1(name);
}

QString decodeAuto(const QByteArray& bytes, QString& text)
{
    return detectAndDecode(bytes.constData(), bytes.size(), text);
}

QString decodeWithoutLoss(const QByteArray& bytes, QString& text)
{
    const QByteArray mark = byteOrderMarkName(bytes.constData(), bytes.size());
    bool multiByte = false;
    if (!mark.isEmpty() || isValidUtf8(bytes.constData(), bytes.size(), multiByte)) {
        const QByteArray name = mark.isEmpty() ? QByteArray("UTF-8") : mark;
        decode(bytes, name, text);
        return QString::fromLatin1(name);
    }
    // iconv refuses a byte sequence the set has no character for, where a codec would put in a
    // replacement character.
    const QByteArray ansi = Common::ansiCodecName().toLatin1();
    for (const QByteArray& name : {ansi, detectorGuess(bytes.constData(), bytes.size())}) {
        QString decoded;
        if (!name.isEmpty()
            && iconvToUnicode(bytes.constData(), bytes.size(), name.constData(), decoded)) {
            text = SubCtx::matchableText(decoded);
            return QString::fromLatin1(name);
        }
    }
    return {};
}

bool decode(const QByteArray& bytes, const QByteArray& name, QString& text)
{
    QString decoded;
    if (QTextCodec* codec = QTextCodec::codecForName(name))
        decoded = codec->toUnicode(bytes);
    else if (!iconvToUnicode(bytes.constData(), bytes.size(), name.constData(), decoded))
        return false;
    // UTF-16 and UTF-32 decoders pass unpaired surrogates through, and no regular expression
    // of a reader matches in such text.
    text = SubCtx::matchableText(decoded);
    return true;
}

QStringList choiceNames()
{
    return {QStringLiteral("UTF-8"),        QStringLiteral("GB18030"),
            QStringLiteral("BIG5"),         QStringLiteral("Shift-JIS"),
            QStringLiteral("EUC-JP"),       QStringLiteral("EUC-KR"),
            QStringLiteral("ISO-2022-JP"),  QStringLiteral("ISO-2022-KR"),
            QStringLiteral("UTF-16LE"),     QStringLiteral("UTF-16BE"),
            QStringLiteral("UTF-32LE"),     QStringLiteral("UTF-32BE"),
            QStringLiteral("WINDOWS-1250"), QStringLiteral("WINDOWS-1252"),
            QStringLiteral("WINDOWS-1254")};
}

QStringList outputNames()
{
    return {QStringLiteral("UTF-8"),    QStringLiteral("ANSI"),     QStringLiteral("EUC-JP"),
            QStringLiteral("EUC-KR"),   QStringLiteral("UTF-16LE"), QStringLiteral("UTF-16BE")};
}

QString readFileAuto(const QString& path, QString& text)
{
    if (!QFileInfo::exists(path))
        return {};
    return decodeAuto(Common::readFile(path), text);
}

bool readFile(const QString& path, const QByteArray& name, QString& text)
{
    if (!QFileInfo::exists(path))
        return false;
    return decode(Common::readFile(path), name, text);
}

QByteArray sniffGb18030(const char* data, int length)
{
    const QByteArray bytes = QByteArray::fromRawData(data, length);
    if (bytes.contains("\xd7\xd6") && bytes.contains("\xc4\xbb"))
        return "GB18030";
    return {};
}

bool iconvToUnicode(const char* data, int length, const char* fromName, QString& text)
{
    iconv_t converter = iconv_open("UTF-16LE", fromName);
    if (converter == reinterpret_cast<iconv_t>(-1))
        return false;
    const std::size_t inputLength = static_cast<std::size_t>(qMax(length, 0));
    // Three bytes per input byte fit nearly every set; the rest grow the buffer.
    std::vector<char> units(3 * inputLength + 16);
    const bool converted = convertGrowing(converter, data, inputLength, units);
    iconv_close(converter);
    const std::size_t count = units.size() / 2;
    if (!converted || count > static_cast<std::size_t>(std::numeric_limits<int>::max()))
        return false;

    QString decoded(static_cast<int>(count), Qt::Uninitialized);
    qFromLittleEndian<quint16>(units.data(), static_cast<qsizetype>(count), decoded.data());
    text = decoded;
    return true;
}

bool iconvConvert(const char* fromName, const char* toName, const char* input,
                  std::size_t inputLength, char* output, std::size_t& outputSize)
{
    const std::size_t capacity = outputSize;
    outputSize = 0;
    if (capacity == 0)
        return false;
    iconv_t converter = iconv_open(toName, fromName);
    if (converter == reinterpret_cast<iconv_t>(-1))
        return false;

    char* in = const_cast<char*>(input);
    std::size_t inLeft = inputLength;
    char* out = output;
    // The last byte of the capacity is kept for the terminator.
    std::size_t outLeft = capacity - 1;
    // A non-zero count means characters were replaced, which the caller could not undo.
    bool ok = iconv(converter, &in, &inLeft, &out, &outLeft) == 0;
    // Stateful sets end with a sequence that returns to the initial shift state.
    if (ok)
        ok = iconv(converter, nullptr, nullptr, &out, &outLeft) == 0;
    iconv_close(converter);
    if (!ok)
        return false;

    *out = '\0';
    outputSize = static_cast<std::size_t>(out - output);
    return true;
}

} // namespace Encoding
