/*
 * Holds the table of languages and answers questions about texts: which characters they contain
 * and, through CLD2, which language they are written in. The single instance turns the rows into a
 * list of translated entries when it is constructed, and look-ups by id or code scan that list in
 * row order. The character tests work on UTF-16 units and need no instance. detectLanguage() does
 * need it, because it strips punctuation with the instance's patterns before the detector sees the
 * text; detectLanguages() passes the text on unstripped. Both fold some of the detector's numbers
 * into ids that have a row.
 */
#include "core/languagehelper.h"

#include "core/common_files.h"

#include <QCoreApplication>

#include <algorithm>
#include <array>
#include <cstdlib>
#include <utility>

// The detector's header uses FILE without including its declaration.
#include <cstdio>

#include <compact_lang_det.h>

namespace {

// CLD2 numbers the detector folds into the table's rows.
constexpr int kCldLatin = 39;
// No row has this id, so both detection methods turn it into kChinese.
constexpr int kCldTraditionalChinese = 69;
// detectLanguages() leaves this number out of its list, while detectLanguage() can return it. No
// row has it, so findById() then answers false.
constexpr int kCldUnknown = 26;
constexpr int kEnglish = 0;
constexpr int kChinese = 16;

// The name is the source text of a translation. initLanguages() must translate it with the same
// context, "QApplication", that the rows are marked with, or no translation is found.
struct LanguageRow {
    int id;
    const char* code;
    const char* name;
};

// The order is the order of every language list the program shows.
const LanguageRow kLanguageRows[] = {
    {-1, "", QT_TRANSLATE_NOOP("QApplication", "Unknown")},
    {0, "en", QT_TRANSLATE_NOOP("QApplication", "English")},
    {16, "cn", QT_TRANSLATE_NOOP("QApplication", "Chinese")},
    {8, "jp", QT_TRANSLATE_NOOP("QApplication", "Japanese")},
    {9, "kor", QT_TRANSLATE_NOOP("QApplication", "Korean")},
    {4, "fr", QT_TRANSLATE_NOOP("QApplication", "French")},
    {13, "ru", QT_TRANSLATE_NOOP("QApplication", "Russian")},
    {14, "sp", QT_TRANSLATE_NOOP("QApplication", "Spanish")},
    {5, "de", QT_TRANSLATE_NOOP("QApplication", "German")},
    {7, "it", QT_TRANSLATE_NOOP("QApplication", "Italian")},
    {12, "pt", QT_TRANSLATE_NOOP("QApplication", "Portuguese")},
    {54, "ar", QT_TRANSLATE_NOOP("QApplication", "Arabic")},
    {1, "da", QT_TRANSLATE_NOOP("QApplication", "Danish")},
    {2, "nl", QT_TRANSLATE_NOOP("QApplication", "Dutch")},
    {24, "est", QT_TRANSLATE_NOOP("QApplication", "Estonian")},
    {17, "cs", QT_TRANSLATE_NOOP("QApplication", "Czech")},
    {18, "el", QT_TRANSLATE_NOOP("QApplication", "Greek")},
    {27, "bg", QT_TRANSLATE_NOOP("QApplication", "Bulgarian")},
    {15, "sv", QT_TRANSLATE_NOOP("QApplication", "Swedish")},
    {11, "pl", QT_TRANSLATE_NOOP("QApplication", "Poland")},
    {66, "vi", QT_TRANSLATE_NOOP("QApplication", "Vietnamese")},
    {23, "hu", QT_TRANSLATE_NOOP("QApplication", "Hungarian")},
    {63, "sl", QT_TRANSLATE_NOOP("QApplication", "Slovenian")},
    {22, "ro", QT_TRANSLATE_NOOP("QApplication", "Romanian")},
    {53, "th", QT_TRANSLATE_NOOP("QApplication", "Thai")},
    {3, "fi", QT_TRANSLATE_NOOP("QApplication", "Finnish")},
    {35, "hi", QT_TRANSLATE_NOOP("QApplication", "Hindi")},
    {40, "ms", QT_TRANSLATE_NOOP("QApplication", "Malay")},
    {34, "uk", QT_TRANSLATE_NOOP("QApplication", "Ukrainian")},
    {38, "id", QT_TRANSLATE_NOOP("QApplication", "Indonesian")},
    {96, "mn", QT_TRANSLATE_NOOP("QApplication", "Mongolian")},
    {105, "bo", QT_TRANSLATE_NOOP("QApplication", "Tibetan")},
    {617, "ug", QT_TRANSLATE_NOOP("QApplication", "Uyghur")},
    {33, "tr", QT_TRANSLATE_NOOP("QApplication", "Turkish")},
    {50, "ur", QT_TRANSLATE_NOOP("QApplication", "Urdu")},
    {77, "fa", QT_TRANSLATE_NOOP("QApplication", "Persian")},
    {104, "km", QT_TRANSLATE_NOOP("QApplication", "Khmer")},
    {98, "lo", QT_TRANSLATE_NOOP("QApplication", "Laothian")},
    {103, "my", QT_TRANSLATE_NOOP("QApplication", "Burmese")},
    {32, "tl", QT_TRANSLATE_NOOP("QApplication", "Tagalog")},
    {46, "ta", QT_TRANSLATE_NOOP("QApplication", "Tamil")},
    {120, "tgk", QT_TRANSLATE_NOOP("QApplication", "Tajik")},
    {621, "ka", QT_TRANSLATE_NOOP("QApplication", "Kazak")},
    {622, "si", QT_TRANSLATE_NOOP("QApplication", "Sinhala")},
    {623, "bn", QT_TRANSLATE_NOOP("QApplication", "Bengali")},
    {624, "uz", QT_TRANSLATE_NOOP("QApplication", "Uzbek")},
    {625, "kg", QT_TRANSLATE_NOOP("QApplication", "Kyrgyz")},
    {626, "ne", QT_TRANSLATE_NOOP("QApplication", "Nepalese")},
    {627, "hr", QT_TRANSLATE_NOOP("QApplication", "Croatian")},
    {628, "sk", QT_TRANSLATE_NOOP("QApplication", "Slovak")},
    {629, "lv", QT_TRANSLATE_NOOP("QApplication", "Latvian")},
    {630, "lt", QT_TRANSLATE_NOOP("QApplication", "Lithuanian")},
    {631, "az", QT_TRANSLATE_NOOP("QApplication", "Azerbaijani")},
    {632, "gu", QT_TRANSLATE_NOOP("QApplication", "Gujarati")},
    {633, "gl", QT_TRANSLATE_NOOP("QApplication", "Galician")},
    {634, "te", QT_TRANSLATE_NOOP("QApplication", "Telugu")},
    {635, "is", QT_TRANSLATE_NOOP("QApplication", "Icelandic")},
    {636, "pa", QT_TRANSLATE_NOOP("QApplication", "Punjabi")},
    {637, "hy", QT_TRANSLATE_NOOP("QApplication", "Armenian")},
    {638, "kn", QT_TRANSLATE_NOOP("QApplication", "Kannada")},
    {639, "mk", QT_TRANSLATE_NOOP("QApplication", "Macedonian")},
    {640, "bs", QT_TRANSLATE_NOOP("QApplication", "Bosnian")},
    {641, "ca", QT_TRANSLATE_NOOP("QApplication", "Catalan")},
    {642, "ml", QT_TRANSLATE_NOOP("QApplication", "Malayalam")},
    {643, "ge", QT_TRANSLATE_NOOP("QApplication", "Georgian")},
    {644, "sr", QT_TRANSLATE_NOOP("QApplication", "Serbian")},
    {645, "sw", QT_TRANSLATE_NOOP("QApplication", "Swahili")},
    {646, "so", QT_TRANSLATE_NOOP("QApplication", "Somali")},
    {647, "eu", QT_TRANSLATE_NOOP("QApplication", "Basque")},
    {648, "jv", QT_TRANSLATE_NOOP("QApplication", "Javanese")},
    {649, "ps", QT_TRANSLATE_NOOP("QApplication", "Pushtu")},
    {650, "sq", QT_TRANSLATE_NOOP("QApplication", "Albanian")},
    {651, "ga", QT_TRANSLATE_NOOP("QApplication", "Irish")},
    {652, "mt", QT_TRANSLATE_NOOP("QApplication", "Maltese")},
    {653, "cy", QT_TRANSLATE_NOOP("QApplication", "Welsh")},
    {654, "mr", QT_TRANSLATE_NOOP("QApplication", "Marathi")},
    {618, "ct-tw", QT_TRANSLATE_NOOP("QApplication", "Chinese Taiwan")},
    {619, "ct-hk", QT_TRANSLATE_NOOP("QApplication", "Chinese Hong Kong SAR")},
    {6, "heb", QT_TRANSLATE_NOOP("QApplication", "Hebrew")},
    {10, "nor", QT_TRANSLATE_NOOP("QApplication", "Norwegian")},
    {620, "pt-BR", QT_TRANSLATE_NOOP("QApplication", "Portuguese Brasileiro")},
};

// Above the scan buffers the detector allocates and frees on every call, some 200 KB.
constexpr size_t kDetectorScratchBytes = 1 << 20;

// Under glibc's starting thresholds the heap hands the detector's freed buffers back to the
// system and takes them again on the next call: three brk calls and fresh pages per detection,
// ten times the detection itself. Freeing one mapped block of this size raises glibc's adaptive
// mapping and trimming thresholds above the buffers (it never lowers them), as the first large
// free of a program does.
void keepDetectorScratchInHeap()
{
#ifdef __GLIBC__
    // The volatile pointer keeps the compiler from removing the malloc and free pair as having no
    // effect.
    void* volatile block = std::malloc(kDetectorScratchBytes);
    std::free(block);
#endif
}

// Tests a single UTF-16 unit, both bounds included: 0x4E2D passes, the kana 0x3042 does not.
// Characters beyond the basic plane arrive as two surrogates, which lie outside the range and so
// never count.
bool isChineseUnit(QChar unit)
{
    return unit.unicode() >= 0x4E00 && unit.unicode() <= 0x9FA5;
}

// The characters of "[!-/:-@\\[-`{-~]".
constexpr std::array<bool, 0x80> kAsciiPunctuation = [] {
    std::array<bool, 0x80> table{};
    // Both ends of a range belong to it. The highest end is '~', 126, so the loop's last increment
    // gives 127 and still fits a signed char.
    for (const auto& [first, last] : {std::pair{'!', '/'}, {':', '@'}, {'[', '`'}, {'{', '~'}}) {
        for (char c = first; c <= last; ++c)
            table[static_cast<unsigned char>(c)] = true;
    }
    return table;
}();

bool isAsciiPunctuation(QChar unit)
{
    // The bound must be tested first, since the table has entries only for units below 0x80.
    return unit.unicode() < 0x80 && kAsciiPunctuation[unit.unicode()];
}

// A code unit of the basic plane, no surrogate, as UTF-8.
template <typename Buffer>
void appendUtf8(Buffer& bytes, ushort code)
{
    // One, two or three bytes, by size of the code: 0x41 stays 41, 0xE9 becomes C3 A9, and 0x4E2D
    // becomes E4 B8 AD. Half of a surrogate pair would come out as three bytes that are not valid
    // UTF-8, hence the condition above.
    if (code < 0x80) {
        bytes.append(char(code));
    } else if (code < 0x800) {
        bytes.append(char(0xC0 | code >> 6));
        bytes.append(char(0x80 | (code & 0x3F)));
    } else {
        bytes.append(char(0xE0 | code >> 12));
        bytes.append(char(0x80 | (code >> 6 & 0x3F)));
        bytes.append(char(0x80 | (code & 0x3F)));
    }
}

} // namespace

LanguageHelper::LanguageHelper()
{
    initLanguages();
    keepDetectorScratchInHeap();
    // This class must hold the same characters as kAsciiPunctuation: encodeWithoutPunctuation()
    // uses one or the other depending on the text, and both routes have to strip alike.
    m_asciiPunctuation.setPattern(QStringLiteral("[!-/:-@\\[-`{-~]"));
    m_chinesePunctuation =
        LanguagePattern(Common::readTextFile(QStringLiteral(":/regex/ch_punctuation.re")));
}

// The instance is built on the first call, and the language neither changes nor locks anything
// afterwards beyond that guarded construction. Language names are translated at that moment, so
// translators have to be installed before it.
LanguageHelper* LanguageHelper::instance()
{
    static LanguageHelper helper;
    return &helper;
}

// Names are translated once and keep that wording for the rest of the run. The row order carries
// over, and findByCode() relies on the "Unknown" row being first.
void LanguageHelper::initLanguages()
{
    for (const LanguageRow& row : kLanguageRows)
        m_languages.append({row.id, QString::fromLatin1(row.code),
                            QCoreApplication::translate("QApplication", row.name)});
}

// Passing null for `info` asks only whether the id exists. When nothing matches, `info` is left as
// it was. The id -1 is found too, as the "Unknown" row.
bool LanguageHelper::findById(int id, LanguageInfo* info) const
{
    for (const LanguageInfo& language : m_languages) {
        if (language.id == id) {
            if (info)
                *info = language;
            return true;
        }
    }
    return false;
}

bool LanguageHelper::findByCode(const QString& code, LanguageInfo* info) const
{
    // An empty code stands for the "Unknown" row and counts as found.
    if (code.isEmpty()) {
        if (info)
            *info = m_languages.first();
        return true;
    }
    // Case is ignored, so "PT-br" finds the row "pt-BR" with id 620. The whole code must match:
    // "pt" finds only row 12.
    for (const LanguageInfo& language : m_languages) {
        if (language.code.compare(code, Qt::CaseInsensitive) == 0) {
            if (info)
                *info = language;
            return true;
        }
    }
    return false;
}

// Leaves out the "Unknown" row, so that a list offered for choice holds real languages only, still
// in table order.
QList<LanguageInfo> LanguageHelper::knownLanguages() const
{
    QList<LanguageInfo> known;
    for (const LanguageInfo& language : m_languages) {
        if (language.id != -1)
            known.append(language);
    }
    return known;
}

// Hands the two ids back as a pair, without packing them or checking them against the table. The
// answer is true for any input.
bool LanguageHelper::makeLanguageAccent(int original, int translation, QPair<int, int>* pair) const
{
    if (pair)
        *pair = {original, translation};
    return true;
}

// Takes the upper 16 bits as the original and the lower 16 as the translation: 1048576 is 16 <<
// 16, which gives {16, 0}, Chinese to English. The mask keeps the translation within 0 to 65535.
bool LanguageHelper::splitLanguageAccent(int packed, QPair<int, int>* pair) const
{
    if (pair)
        *pair = {packed >> 16, packed & 0xFFFF};
    return true;
}

bool LanguageHelper::containsChinese(const QString& text)
{
    return std::any_of(text.cbegin(), text.cend(), isChineseUnit);
}

int LanguageHelper::countChinese(const QString& text)
{
    return static_cast<int>(std::count_if(text.cbegin(), text.cend(), isChineseUnit));
}

// The range spans the Hiragana and Katakana blocks, which adjoin. Half-width katakana lie
// elsewhere and are not found.
bool LanguageHelper::containsKana(const QString& text)
{
    return std::any_of(text.cbegin(), text.cend(), [](QChar unit) {
        return unit.unicode() >= 0x3040 && unit.unicode() <= 0x30FF;
    });
}

// A unit scan rather than a pattern: the pattern engine finds nothing at all in a text
// that holds a lone surrogate.
bool LanguageHelper::containsNonLatin1(const QString& text)
{
    return std::any_of(text.cbegin(), text.cend(), [](QChar unit) { return unit.unicode() > 0xFF; });
}

// True unless the whole text is words of cased letters and numbers, with exactly one dash,
// connector, other punctuation mark or space between them. "rock-n-roll 2" gives false; "well,
// then" gives true, because a comma and a space stand together. An empty text gives true, and so
// does one with Chinese characters, which have no case.
bool LanguageHelper::isNotWordSequence(const QString& text)
{
    static const QRegularExpression pattern(QStringLiteral(
        "^(\\p{Ll}|\\p{Lu}|\\p{Lt}|\\p{N})+((\\p{Pd}|\\p{Pc}|\\p{Po}|\\s)(\\p{Ll}|\\p{Lu}|\\p{Lt}|\\p{N})+)*$"));
    return !text.contains(pattern);
}

// An id not listed here, -1 included, counts as a language with spaces between its words.
bool LanguageHelper::usesWordSpacing(int languageId)
{
    switch (languageId) {
    case 16: case 618: case 619: // Chinese
    case 53:                     // Thai
    case 105:                    // Tibetan
        return false;
    default:
        return true;
    }
}

// The table's ids for Arabic, Urdu, Hebrew and Persian, in that order.
QList<int> LanguageHelper::rightToLeftLanguages()
{
    return {54, 50, 6, 77};
}

QString LanguageHelper::withoutPunctuation(const QString& text) const
{
    QString rest = text;
    rest.remove(m_asciiPunctuation);
    rest.remove(m_chinesePunctuation.expression());
    return rest;
}

// Every line of a two-language read passes here, so the usual case takes one pass over the text
// into a buffer on the stack; the expressions judge text with surrogates, in which they find
// nothing when one is lone.
bool LanguageHelper::encodeWithoutPunctuation(const QString& text, Utf8Buffer& bytes) const
{
    // Any surrogate, paired or not, sends the text to the search, because the loop below encodes
    // one basic-plane unit at a time.
    const bool bySearch = !m_chinesePunctuation.isOneClass()
        || std::any_of(text.cbegin(), text.cend(), [](QChar unit) { return unit.isSurrogate(); });
    if (bySearch) {
        const QString rest = withoutPunctuation(text);
        const QByteArray utf8 = rest.toUtf8();
        bytes.append(utf8.constData(), utf8.size());
        return containsChinese(rest);
    }
    bool chinese = false;
    // One byte per unit is the least the text can need before stripping; a Chinese character takes
    // three, and the buffer then grows by itself.
    bytes.reserve(text.size());
    for (const QChar unit : text) {
        if (isAsciiPunctuation(unit) || m_chinesePunctuation.holds(unit))
            continue;
        // The flag gathers over the whole text instead of ending the loop, since the remaining
        // bytes are still needed.
        chinese |= isChineseUnit(unit);
        appendUtf8(bytes, unit.unicode());
    }
    return chinese;
}

int LanguageHelper::detectLanguage(const QString& text, bool* reliable)
{
    // An empty text never reaches the detector, and its -1 is reported as reliable.
    if (text.isEmpty()) {
        if (reliable)
            *reliable = true;
        return -1;
    }
    Utf8Buffer bytes;
    const bool chinese = instance()->encodeWithoutPunctuation(text, bytes);
    // Ended like a QByteArray's data, for a detector that may look one byte past the text.
    bytes.append('\0');
    bool isReliable = false;
    // The length leaves out the closing zero, so a text of punctuation alone arrives with length
    // 0. The first `true` tells CLD2 that this is plain text, not HTML.
    int language = CLD2::DetectLanguage(bytes.constData(), bytes.size() - 1, true, &isReliable);
    if (reliable)
        *reliable = isReliable;
    // An unreliable answer gives way to Chinese as soon as one Chinese character is present: an
    // unsure 9 for such a text becomes 16. `reliable` keeps the detector's own verdict and does
    // not follow this change.
    if ((!isReliable && chinese) || language == kCldTraditionalChinese)
        language = kChinese;
    if (language == kCldLatin)
        language = kEnglish;
    return language;
}

QList<int> LanguageHelper::detectLanguages(const QString& text, bool* reliable)
{
    const QByteArray bytes = text.toUtf8();
    CLD2::Language found[3];
    int percents[3];
    int textBytes = 0;
    bool isReliable = false;
    CLD2::DetectLanguageSummary(bytes.constData(), bytes.size(), true, found, percents, &textBytes,
                                &isReliable);
    QList<int> languages;
    // The detector fills all three slots and marks those without a language as unknown, so the
    // list ends up with none to three ids.
    for (CLD2::Language language : found) {
        if (language == kCldTraditionalChinese)
            languages.append(kChinese);
        else if (language != kCldUnknown)
            languages.append(language);
    }
    if (reliable)
        *reliable = isReliable;
    // A short Chinese part can go unreported beside a dominant language. With only English found
    // in a text that holds a Chinese character, the result is {0, 16}. An empty list stays empty.
    if (languages.size() == 1 && languages.first() != kChinese && containsChinese(text))
        languages.append(kChinese);
    return languages;
}
