/*
 * Converts between UTF-16 units and table bytes through four lookups, one for each direction of
 * the single-byte and the two-byte forms. They are filled together from two constant lists on
 * first use and are read-only afterwards. Encoding goes unit by unit and tries the pair first,
 * then the single byte, then plain ASCII. Decoding leaves it to the caller to tell an accent byte
 * from a single one and to pick decodePair or decodeByte.
 */
#include "formats/iso6937.h"

#include <QHash>

#include <algorithm>
#include <array>

namespace Iso6937 {

namespace {

struct SingleByte {
    int byte;
    char16_t codePoint;
};

// Bytes not listed stand for the code point of the same number.
constexpr SingleByte kSingleBytes[] = {
    {0xA0, 0x00A0}, {0xA1, 0x00A1}, {0xA2, 0x00A2}, {0xA3, 0x00A3}, {0xA4, 0x0024},
    {0xA5, 0x00A5}, {0xA7, 0x00A7}, {0xA8, 0x2018}, {0xA9, 0x2018}, {0xAA, 0x201C},
    {0xAB, 0x00AB}, {0xAC, 0x2190}, {0xAD, 0x2191}, {0xAE, 0x2192}, {0xAF, 0x2193},
    {0xB0, 0x00B0}, {0xB1, 0x00B1}, {0xB2, 0x00B2}, {0xB3, 0x00B3}, {0xB4, 0x00D7},
    {0xB5, 0x00B5}, {0xB6, 0x00B6}, {0xB7, 0x00B7}, {0xB8, 0x00F7}, {0xB9, 0x2019},
    {0xBA, 0x201D}, {0xBB, 0x00BB}, {0xBC, 0x00BC}, {0xBD, 0x00BD}, {0xBE, 0x00BE},
    {0xBF, 0x00BF}, {0xD0, 0x2015}, {0xD1, 0x00B9}, {0xD2, 0x2117}, {0xD3, 0x00A9},
    {0xD4, 0x00AE}, {0xD5, 0x266A}, {0xD6, 0x00AC}, {0xD7, 0x00A6}, {0xDC, 0x215B},
    {0xDD, 0x215C}, {0xDE, 0x215D}, {0xDF, 0x215E}, {0xE0, 0x2126}, {0xE1, 0x00C6},
    {0xE2, 0x0110}, {0xE3, 0x00AA}, {0xE4, 0x0126}, {0xE6, 0x0132}, {0xE7, 0x013F},
    {0xE8, 0x0141}, {0xE9, 0x00D8}, {0xEA, 0x0152}, {0xEB, 0x00BA}, {0xEC, 0x00DE},
    {0xED, 0x0166}, {0xEE, 0x014A}, {0xEF, 0x0149}, {0xF0, 0x0138}, {0xF1, 0x00E6},
    {0xF2, 0x0111}, {0xF3, 0x00F0}, {0xF4, 0x0127}, {0xF5, 0x2142}, {0xF6, 0x0133},
    {0xF7, 0x0140}, {0xF8, 0x0142}, {0xF9, 0x00F8}, {0xFA, 0x0153}, {0xFB, 0x00DF},
    {0xFC, 0x00FE}, {0xFD, 0x0167}, {0xFE, 0x014B}, {0xFF, 0x00AD},
};

// For 0xC2 and the letter "e" the pair is 0xC265 and the result U+00E9. The letters must be ones
// that compose with the mark into a single unit, as compose() keeps just the first one.
struct Accent {
    int byte;
    char16_t combiningMark;
    const char* letters;
    char16_t spacing; // the accent followed by a space; 0 when that pair is not in the table
};

// Each accent byte followed by one of its letters stands for the precomposed letter whose
// canonical decomposition is that letter and the accent's combining mark.
constexpr Accent kAccents[] = {
    {0xC1, 0x0300, "AEIOUaeiou", 0},
    {0xC2, 0x0301, "ACEILNORSUYZacegilnorsuyz", 0x00B4},
    {0xC3, 0x0302, "ACEGHIJOSUWYaceghijosuwy", 0},
    {0xC4, 0x0303, "AINOUainou", 0},
    {0xC5, 0x0304, "AEIOUaeiou", 0},
    {0xC6, 0x0306, "AGUagu", 0x02D8},
    {0xC7, 0x0307, "CEGIZcegz", 0},
    {0xC8, 0x0308, "AEIOUYaeiouy", 0x00A8},
    {0xCA, 0x030A, "AUau", 0x02DA},
    {0xCB, 0x0327, "CGKLNRSTcklnrst", 0x00B8},
    {0xCD, 0x030B, "OUou", 0},
    {0xCE, 0x0328, "AEIUaeiu", 0x02DB},
    {0xCF, 0x030C, "CDELNRSTZcdelnrstz", 0x02C7},
};

// Written as a pair but never read back as one.
constexpr char16_t kSmallGWithCedilla = 0x0123;
constexpr int kSmallGWithCedillaPair = 0xCB67;
// Written as "$"'s byte; the reader of code table 00 maps that byte back itself.
constexpr char16_t kCurrencySign = 0x00A4;

struct Tables {
    std::array<char16_t, 256> decodeSingle{};
    QHash<int, char16_t> decodePair;
    QHash<ushort, int> encodeSingle;
    QHash<ushort, int> encodePair;
};

// Normalization form C joins letter and mark, "A" and U+0300 giving U+00C0. A pair without a
// precomposed letter would stay two units, and at(0) would return the bare letter.
char16_t compose(char letter, char16_t combiningMark)
{
    const QString decomposed = QString(QLatin1Char(letter)) + QChar(combiningMark);
    return decomposed.normalized(QString::NormalizationForm_C).at(0).unicode();
}

Tables buildTables()
{
    Tables tables;
    // The identity defaults go into the decoder alone; the encoder has no entry for plain ASCII,
    // which is why fromUnicode and canEncode test for it separately.
    for (int byte = 0; byte < 256; ++byte)
        tables.decodeSingle[byte] = static_cast<char16_t>(byte);
    for (const SingleByte& entry : kSingleBytes) {
        tables.decodeSingle[entry.byte] = entry.codePoint;
        tables.encodeSingle.insert(entry.codePoint, entry.byte); // later bytes win: U+2018 is A9
    }
    // On writing, "$" goes out as A4 by the list above and the currency sign as 24.
    tables.encodeSingle.insert(kCurrencySign, 0x24);

    for (const Accent& accent : kAccents) {
        for (const char* letter = accent.letters; *letter; ++letter) {
            const int pair = accent.byte << 8 | static_cast<unsigned char>(*letter);
            const char16_t composed = compose(*letter, accent.combiningMark);
            tables.decodePair.insert(pair, composed);
            tables.encodePair.insert(composed, pair);
        }
        if (accent.spacing) {
            // A space takes the letter's place in the low byte: C2 20 is the acute accent by
            // itself, U+00B4.
            const int pair = accent.byte << 8 | ' ';
            tables.decodePair.insert(pair, accent.spacing);
            tables.encodePair.insert(accent.spacing, pair);
        }
    }
    tables.encodePair.insert(kSmallGWithCedilla, kSmallGWithCedillaPair);
    return tables;
}

const Tables& tables()
{
    // Built once on the first call, even if several threads arrive together.
    static const Tables built = buildTables();
    return built;
}

} // namespace

namespace {

bool isPrintableAscii(QChar unit)
{
    return unit.unicode() >= 0x20 && unit.unicode() <= 0x7E;
}

} // namespace

QByteArray fromUnicode(const QString& text)
{
    QByteArray bytes;
    bytes.reserve(text.size());
    for (const QChar unit : text) {
        // Zero can mean "no such form" because no entry has the pair or byte 0. The ASCII test has
        // to stay last, or "$" would go out as 24, the byte used for U+00A4.
        if (const int pair = encodePair(unit)) {
            bytes.append(static_cast<char>(pair >> 8));
            bytes.append(static_cast<char>(pair & 0xFF));
        } else if (const int byte = encodeSingle(unit)) {
            bytes.append(static_cast<char>(byte));
        } else if (isPrintableAscii(unit)) {
            bytes.append(static_cast<char>(unit.unicode()));
        } else {
            bytes.append('?');
        }
    }
    return bytes;
}

bool canEncode(const QString& text)
{
    // The same three tests as in fromUnicode, so both must change together. An empty text passes.
    return std::all_of(text.cbegin(), text.cend(), [](QChar unit) {
        return encodePair(unit) || encodeSingle(unit) || isPrintableAscii(unit);
    });
}

int decodeByte(int byte)
{
    // The mask keeps the index inside the 256 entries even for a byte widened from a signed char:
    // -92 becomes A4.
    return tables().decodeSingle[byte & 0xFF];
}

int decodePair(int pair)
{
    return tables().decodePair.value(pair & 0xFFFF, 0);
}

int encodePair(QChar unit)
{
    return tables().encodePair.value(unit.unicode(), 0);
}

int encodeSingle(QChar unit)
{
    return tables().encodeSingle.value(unit.unicode(), 0);
}

} // namespace Iso6937
