#include "formats/subtitlelinguistbase.h"

#include "app/common_files.h"
#include "app/common_text.h"
#include "document/subctx_overridetags.h"
#include "formats/chandjplinguist.h"
#include "formats/chandnojplinguist.h"
#include "formats/commonlinguist.h"
#include "formats/languagehelper.h"
#include "formats/looplinguist.h"
#include "formats/notranslationlinguist.h"

#include <QJsonDocument>

#include <algorithm>
#include <array>
#include <utility>

namespace {

constexpr int kJapanese = 8;
constexpr float kSameTextSimilarity = 0.6f;
// Beyond this many code units a line is no subtitle text, and comparing two of them would cost
// the product of their lengths: such lines are judged different.
constexpr int kMaxComparedLength = 500;

bool isBlank(const QString& line)
{
    return std::all_of(line.cbegin(), line.cend(), [](QChar unit) { return unit.isSpace(); });
}

// Two lines are the same text when their similarity (1 minus the edit distance over the longer
// length) is at least 0.6.
bool isSameText(const QString& a, const QString& b)
{
    if (a.size() > kMaxComparedLength || b.size() > kMaxComparedLength)
        return false;
    return Common::isSimilarAtLeast(a, b, kSameTextSimilarity);
}

QString withoutTagBlocks(QString text)
{
    // Most lines have no block at all; they need no pattern search.
    if (text.contains(QLatin1Char('{')))
        SubCtx::replaceAssTags(text, QString());
    return text;
}

// The white space of "\s" in a pattern without Unicode properties.
bool isAsciiSpace(QChar unit)
{
    const ushort code = unit.unicode();
    return code == ' ' || (code >= '\t' && code <= '\r');
}

// The ASCII punctuation; "$+<=>^`|~" are symbols.
constexpr std::array<bool, 0x80> kAsciiPunctuation = [] {
    std::array<bool, 0x80> table{};
    for (const char* c = "!\"#%&'()*,-./:;?@[\\]_{}"; *c; ++c)
        table[static_cast<unsigned char>(*c)] = true;
    return table;
}();

bool isPunctuation(uint code)
{
    return code < 0x80 ? kAsciiPunctuation[code] : QChar::isPunct(code);
}

// Without the characters of the Unicode punctuation categories, "\p{P}" in a pattern.
QString withoutPunctuation(const QString& text)
{
    QString kept(text.size(), Qt::Uninitialized);
    QChar* out = kept.data();
    const QChar* in = text.constData();
    const QChar* end = in + text.size();
    while (in < end) {
        const bool pair = in->isHighSurrogate() && in + 1 < end && in[1].isLowSurrogate();
        const uint code = pair ? QChar::surrogateToUcs4(in[0], in[1]) : in->unicode();
        const int units = pair ? 2 : 1;
        if (!isPunctuation(code)) {
            std::copy(in, in + units, out);
            out += units;
        }
        in += units;
    }
    kept.truncate(static_cast<int>(out - kept.constData()));
    return kept;
}

// Every run of two or more ASCII white-space characters as one blank.
QString withSpaceRunsCollapsed(const QString& text)
{
    QString collapsed(text.size(), Qt::Uninitialized);
    QChar* out = collapsed.data();
    const QChar* in = text.constData();
    const QChar* end = in + text.size();
    while (in < end) {
        const QChar* run = in;
        while (run < end && isAsciiSpace(*run))
            ++run;
        if (run - in >= 2) {
            *out++ = QLatin1Char(' ');
            in = run;
        } else {
            *out++ = *in++;
        }
    }
    collapsed.truncate(static_cast<int>(out - collapsed.constData()));
    return collapsed;
}

// Tag-free, without punctuation, trimmed, lower case, inner white space runs as one blank. Done
// by hand: every two-line entry of a read passes here.
QString normalisedForComparison(const QString& line)
{
    return withSpaceRunsCollapsed(withoutPunctuation(withoutTagBlocks(line)).trimmed().toLower());
}

// Positions at which a match starts, searching again one character after each match start.
int countMatches(const QRegularExpression& pattern, const QString& text)
{
    // A one-class pattern "[...]+" starts matches exactly where its class without the "+" does;
    // dropping the "+" keeps long runs from being rescanned once per character.
    const QString source = pattern.pattern();
    const bool oneClass = source.startsWith(QLatin1Char('['))
        && source.endsWith(QLatin1String("]+")) && source.indexOf(QLatin1Char(']')) == source.size() - 2;
    const QRegularExpression starts = oneClass ? QRegularExpression(source.chopped(1)) : pattern;
    int count = 0;
    for (int from = 0; from <= text.size();) {
        const QRegularExpressionMatch match = starts.match(text, from);
        if (!match.hasMatch())
            break;
        ++count;
        from = match.capturedStart() + 1;
    }
    return count;
}

} // namespace

SubtitleLinguistBase::SubtitleLinguistBase(const TranslationProperty& property)
    : translationProperty(property)
{
    const QJsonObject patterns = loadLanguagePatterns();
    originalPattern.setPattern(patternText(patterns, property.originalLanguage));
    translationPattern.setPattern(patternText(patterns, property.translationLanguage));
}

SubtitleLinguistBase::~SubtitleLinguistBase() = default;

SubtitleLinguistBase* SubtitleLinguistBase::create(const TranslationProperty& property)
{
    const int original = property.originalLanguage;
    const int translation = property.translationLanguage;
    if (original != -1) {
        if (translation == -1)
            return new NoTranslationLinguist(property);
        if (original == translation || property.splitByPosition)
            return new LoopLinguist(property);
    }
    if (!isChinese(original) && !isChinese(translation))
        return new CommonLinguist(property);
    if (original == kJapanese || translation == kJapanese)
        return new ChAndJpLinguist(property);
    return new ChAndNoJpLinguist(property);
}

QJsonObject SubtitleLinguistBase::loadLanguagePatterns()
{
    const QString text = Common::readTextFile(QStringLiteral(":/regex/languages.re"));
    return QJsonDocument::fromJson(text.toUtf8()).object();
}

QString SubtitleLinguistBase::patternText(const QJsonObject& patterns, int languageId)
{
    LanguageInfo language;
    if (!LanguageHelper::instance()->findById(languageId, &language) || language.code.isEmpty())
        return {};
    return patterns.value(language.code).toString();
}

bool SubtitleLinguistBase::isChinese(int languageId)
{
    return languageId == 16 || languageId == 618 || languageId == 619;
}

QString SubtitleLinguistBase::tagFree(QString text)
{
    return withoutTagBlocks(std::move(text));
}

bool SubtitleLinguistBase::containsPattern(const QRegularExpression& pattern, const QString& text)
{
    return pattern.match(text).hasMatch();
}

bool SubtitleLinguistBase::split(const QStringList& lines, Texts* texts) const
{
    texts->first.clear();
    texts->second.clear();
    if (lines.isEmpty())
        return true;
    if (lines.size() == 1) {
        *texts = classify(lines.first());
        return true;
    }
    bool translationFirst = true;
    if (splitDashHalves(lines, texts, translationFirst))
        return translationFirst;
    if (lines.size() == 2
        && isSameText(normalisedForComparison(lines.at(0)), normalisedForComparison(lines.at(1)))) {
        texts->first = lines.at(0);
        texts->second = lines.at(1);
        return true;
    }
    if (tagFree(lines.join(QLatin1Char(' '))).trimmed().isEmpty()) {
        texts->second = lines.join(QLatin1Char('\n'));
        return true;
    }

    // First pass: the translation pattern decides, or the original pattern when the translation
    // has none. A blank line goes with the line after it.
    QStringList originals;
    QStringList translations;
    QStringList pending;
    for (int i = 0; i < lines.size(); ++i) {
        const QString& line = lines.at(i);
        if (isBlank(line)) {
            pending.append(line);
            continue;
        }
        const QString text = tagFree(line.trimmed());
        QStringList* target;
        if (text.isEmpty())
            target = originals.isEmpty() ? &translations : &originals;
        else if (!translationPattern.pattern().isEmpty())
            target = containsPattern(translationPattern, text) ? &translations : &originals;
        else if (originalPattern.pattern().isEmpty()) {
            pending.clear();
            continue;
        } else
            target = containsPattern(originalPattern, text) ? &originals : &translations;
        *target += pending;
        target->append(line);
        pending.clear();
        if (target == &originals && i == 0)
            translationFirst = false;
    }

    // Second pass when nothing was an original: the line with more characters of the original
    // language than of the translation language is one.
    if (originals.isEmpty()) {
        pending.clear();
        translations.clear();
        const int last = lines.size() - 1;
        for (int i = 0; i <= last; ++i) {
            const QString line = lines.at(i).trimmed();
            if (line.isEmpty()) {
                pending.append(line);
                continue;
            }
            const QString text = tagFree(line);
            QStringList* target = &translations;
            if (containsPattern(originalPattern, text)) {
                if (countMatches(originalPattern, text) > countMatches(translationPattern, text)) {
                    target = &originals;
                    if (i == 0)
                        translationFirst = false;
                }
            } else if (text.isEmpty() && i == last && originals.isEmpty()) {
                target = &originals;
            }
            *target += pending;
            target->append(line);
            pending.clear();
        }
    }

    texts->first = translations.join(QLatin1Char('\n'));
    texts->second = originals.join(QLatin1Char('\n'));
    return translationFirst;
}

SubtitleLinguistBase::Texts SubtitleLinguistBase::classify(const QString& text) const
{
    if (containsPattern(translationPattern, tagFree(text)))
        return {text, QString()};
    return {QString(), text};
}

bool SubtitleLinguistBase::splitDashHalves(const QStringList& lines, Texts* texts,
                                           bool& translationFirst) const
{
    if (lines.size() < 4 || lines.size() % 2 != 0)
        return false;
    const bool allDashed = std::all_of(lines.cbegin(), lines.cend(), [](const QString& line) {
        return line.isEmpty() || line.startsWith(QLatin1Char('-'));
    });
    if (!allDashed)
        return false;

    QStringList originals;
    QStringList translations;
    const int half = lines.size() / 2;
    for (int from : {0, half}) {
        QStringList kept;
        QString joined;
        for (int i = from; i < from + half; ++i) {
            if (isBlank(lines.at(i)))
                continue;
            kept.append(lines.at(i));
            joined += tagFree(lines.at(i).trimmed());
        }
        const bool isOriginal = containsPattern(originalPattern, joined);
        (isOriginal ? originals : translations) += kept;
        if (from == 0)
            translationFirst = !isOriginal;
    }
    texts->first = translations.join(QLatin1Char('\n'));
    texts->second = originals.join(QLatin1Char('\n'));
    return true;
}
