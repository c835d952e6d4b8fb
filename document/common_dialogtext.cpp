#include "document/common_dialogtext.h"

#include "core/common_files.h"
#include "core/common_patterns.h"
#include "core/common_text.h"
#include "core/globalsettings.h"
#include "document/subctx.h"
#include "document/subctx_lines.h"
#include "document/subctx_overridetags.h"

#include <QRegularExpression>

#include <cmath>

namespace Common {

namespace {

constexpr int kDefaultNarrowPerDisplayUnit = 2;
constexpr int kAssFormat = 1;
constexpr int kProjectFormat = 6;
constexpr int kAssSubType = 1;

bool isEastAsianDisplayLanguage(int languageId)
{
    switch (languageId) {
    case 16:  // Chinese
    case 618: // Chinese Taiwan
    case 619: // Chinese Hong Kong SAR
    case 8:   // Japanese
    case 9:   // Korean
        return true;
    default:
        return false;
    }
}

bool isCharacterCountedLanguage(int languageId)
{
    switch (languageId) {
    case 16:
    case 618:
    case 619:
    case 8:
    case 53:  // Thai
    case 105: // Tibetan
        return true;
    default:
        return false;
    }
}

// Line breaks and the marks that take no room on screen.
bool isInvisibleControl(QChar unit)
{
    const ushort u = unit.unicode();
    return u == '\r' || u == '\n' || (u >= 0x202A && u <= 0x202E) || (u >= 0x2066 && u <= 0x2069)
        || u == 0x200E || u == 0x200F || u == 0x061C || (u >= 0x200B && u <= 0x200D);
}

QString withoutOverrideBlocks(QString text)
{
    // A block opens with "{\"; most lines have none and skip the pattern search.
    if (text.contains(QLatin1String("{\\")))
        SubCtx::replaceAssTags(text, QString());
    return text;
}

// The setting counts as its default unless it is a positive integer, so the division stays
// defined whatever the settings file holds.
int narrowUnitsPerDisplayUnit()
{
    bool ok = false;
    const int value =
        GlobalSettings::instance()->value(GlobalSettings::NoEastAsiaCharCountAsOne).toInt(&ok);
    return ok && value > 0 ? value : kDefaultNarrowPerDisplayUnit;
}

bool hasRtlLetter(const QString& text)
{
    return Common::kRtlLettersPattern.match(SubCtx::matchableText(text)).hasMatch();
}

QString embeddedIfRtl(const QString& run)
{
    if (!hasRtlLetter(run))
        return run;
    return QChar(0x202B) + run + QChar(0x202C);
}

bool isAssDocument(const SubCtx::SubtitleData& document)
{
    return document.format == kAssFormat
        || (document.format == kProjectFormat && document.subType == kAssSubType);
}

} // namespace

int displayLength(const QString& text, int languageId)
{
    const QString visible = withoutOverrideBlocks(text);
    int wide = 0;
    int other = 0;
    for (const QChar unit : visible) {
        if (isInvisibleControl(unit))
            continue;
        if (isWideChar(unit))
            ++wide;
        else
            ++other;
    }
    if (!isEastAsianDisplayLanguage(languageId))
        return wide + other;
    const double perUnit = narrowUnitsPerDisplayUnit();
    return wide + static_cast<int>(std::ceil(other / perUnit));
}

int countWords(const QString& text, int languageId)
{
    const QString plain = withoutOverrideBlocks(text);
    if (isCharacterCountedLanguage(languageId))
        return plain.size();
    static const QRegularExpression separators(QStringLiteral("[\\s,.?!:;]+"));
    // Matching positions in the matchable copy hold for the text, so the counts agree.
    return SubCtx::matchableText(plain).split(separators, Qt::SkipEmptyParts).size();
}

QString removeBidiControls(const QString& text)
{
    QString result = text;
    SubCtx::replaceMatches(result, Common::kZeroWidthPattern, QString());
    SubCtx::replaceMatches(result, Common::kBidiControlsPattern, QString());
    return result;
}

QString wrapRtlSegments(const QString& text)
{
    const QString plain = removeBidiControls(text);
    if (!hasRtlLetter(plain))
        return plain;

    // Blocks stay outside the embeddings: each run of text between blocks is embedded on its own,
    // the blocks before it kept in front.
    QString result;
    result.reserve(plain.size() + 8);
    int position = 0;
    QRegularExpressionMatchIterator blocks =
        Common::kAssOverridePattern.globalMatch(SubCtx::matchableText(plain));
    while (blocks.hasNext()) {
        const QRegularExpressionMatch block = blocks.next();
        result += embeddedIfRtl(plain.mid(position, block.capturedStart() - position));
        result += plain.midRef(block.capturedStart(), block.capturedLength());
        position = block.capturedEnd();
    }
    result += embeddedIfRtl(plain.mid(position));
    return result;
}

QString processedDialogText(const SubCtx::SubtitleData& document, const QString& text, int mode)
{
    const bool applyRule = document.replaceSpace.enable && mode != 0;
    const bool ass = isAssDocument(document);
    if (!ass && !applyRule)
        return text;
    QString result = ass ? withoutOverrideBlocks(text) : text;
    if (applyRule)
        SubCtx::applyReplaceSpace(result, mode == 2 ? document.replaceSpace.trans
                                                    : document.replaceSpace.orig);
    return result.trimmed();
}

bool hasPlaceholderText(const QString& text)
{
    static const QRegularExpression pattern(
        Common::readTextFile(QStringLiteral(":/regex/placeholder_subtitle.re")));
    // An unreadable resource would leave an empty pattern, which matches every line.
    if (pattern.pattern().isEmpty() || !pattern.isValid())
        return false;
    return pattern.match(SubCtx::matchableText(text)).hasMatch();
}

} // namespace Common
