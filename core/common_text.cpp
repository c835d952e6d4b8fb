#include "core/common_text.h"

#include "core/common_files.h"
#include "core/common_patterns.h"
#include "core/globalsettings.h"
#include "document/subctx.h"
#include "document/subctx_lines.h"
#include "document/subctx_overridetags.h"

#include <QRegularExpression>

#include <algorithm>
#include <cmath>
#include <vector>

namespace Common {

namespace {

constexpr double kPi = 3.1415926535898;
constexpr int kDefaultNarrowPerDisplayUnit = 2;
constexpr int kAssFormat = 1;
constexpr int kProjectFormat = 6;
constexpr int kAssSubType = 1;

// In single precision, as every caller compares it.
float similarityOf(int distance, int longerLength)
{
    return 1.0f - static_cast<float>(distance) / static_cast<float>(longerLength);
}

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

bool isWideChar(QChar unit)
{
    const ushort u = unit.unicode();
    return (u >= 0x1100 && u <= 0x11FF) || u >= 0x2E80;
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

int maxLineLength(const QString& text)
{
    int longest = 0;
    int current = 0;
    for (const QChar unit : text) {
        if (unit == QLatin1Char('\r') || unit == QLatin1Char('\n')) {
            current = 0;
            continue;
        }
        longest = std::max(longest, ++current);
    }
    return longest;
}

int editDistance(const QString& a, const QString& b)
{
    const QString& shorter = a.size() <= b.size() ? a : b;
    const QString& longer = a.size() <= b.size() ? b : a;
    const int columns = shorter.size();
    if (columns == 0)
        return longer.size();
    const QChar* across = shorter.constData();
    std::vector<int> row(columns + 1);
    for (int j = 0; j <= columns; ++j)
        row[j] = j;
    for (int i = 1; i <= longer.size(); ++i) {
        int diagonal = row[0];
        row[0] = i;
        const QChar unit = longer.at(i - 1);
        for (int j = 1; j <= columns; ++j) {
            const int above = row[j];
            const int substitution = diagonal + (unit == across[j - 1] ? 0 : 1);
            row[j] = std::min({substitution, above + 1, row[j - 1] + 1});
            diagonal = above;
        }
    }
    return row[columns];
}

float textSimilarity(const QString& a, const QString& b)
{
    const int longer = std::max(a.size(), b.size());
    if (longer == 0)
        return 1.0f;
    return similarityOf(editDistance(a, b), longer);
}

int boundedEditDistance(const QString& a, const QString& b, int limit)
{
    const QString& shorter = a.size() <= b.size() ? a : b;
    const QString& longer = a.size() <= b.size() ? b : a;
    const int columns = shorter.size();
    const int rows = longer.size();
    limit = std::max(limit, 0);
    const int beyond = limit + 1;
    if (rows - columns >= beyond)
        return beyond;
    if (columns == 0)
        return rows;
    // Only cells within `limit` of the diagonal can lie on a path of at most `limit` edits;
    // every other cell counts as `beyond`. Columns enter the band in order, so a column's first
    // use finds its initial value.
    const QChar* across = shorter.constData();
    std::vector<int> row(columns + 1);
    for (int j = 0; j <= columns; ++j)
        row[j] = std::min(j, beyond);
    for (int i = 1; i <= rows; ++i) {
        const int first = std::max(1, i - limit);
        const int last = std::min(columns, i + limit);
        int diagonal = row[first - 1];
        int left = beyond;
        if (first == 1) {
            row[0] = std::min(i, beyond);
            left = row[0];
        }
        int rowMinimum = left;
        const QChar unit = longer.at(i - 1);
        for (int j = first; j <= last; ++j) {
            const int above = row[j];
            const int substitution = diagonal + (unit == across[j - 1] ? 0 : 1);
            left = std::min({substitution, above + 1, left + 1, beyond});
            row[j] = left;
            diagonal = above;
            rowMinimum = std::min(rowMinimum, left);
        }
        // Every path to the last cell crosses this row.
        if (rowMinimum >= beyond)
            return beyond;
    }
    return row[columns];
}

bool isSimilarAtLeast(const QString& a, const QString& b, float threshold)
{
    const int longer = std::max(a.size(), b.size());
    if (longer == 0)
        return 1.0f >= threshold;
    // The similarity falls as the distance grows: find the largest distance that still passes.
    int passing = -1;
    int failing = longer + 1;
    while (failing - passing > 1) {
        const int middle = passing + (failing - passing) / 2;
        (similarityOf(middle, longer) >= threshold ? passing : failing) = middle;
    }
    return passing >= 0 && boundedEditDistance(a, b, passing) <= passing;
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

bool isBlank(const QString& text)
{
    return std::all_of(text.cbegin(), text.cend(), [](QChar unit) {
        return unit == QLatin1Char('\r') || unit == QLatin1Char('\n') || unit == QLatin1Char('\t')
            || unit == QLatin1Char(' ');
    });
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

double radiansToDegrees(double x)
{
    return x / kPi * 180;
}

double degreesToRadians(double x)
{
    return x * kPi / 180;
}

} // namespace Common
