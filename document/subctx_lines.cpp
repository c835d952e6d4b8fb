/*
 * Handles the two texts of a subtitle line as strings: joining them, numbering their lines within
 * the joined text, cleaning punctuation and guessing their languages. Joining and numbering share
 * one convention, by which an empty text takes no line and no separator, and must change together.
 * The punctuation rules run from document to line to text and compile their patterns through a
 * cache held per thread. The rest keeps records consistent when parts are merged, a text is edited
 * or a line is cut in two.
 */
#include "document/subctx_lines.h"

#include "document/subctx_overridetags.h"
#include "core/languagehelper.h"

#include <QHash>
#include <QRegularExpression>
#include <QStringBuilder>

#include <algorithm>

namespace SubCtx {

namespace {

constexpr int kMaxBilingualSamples = 20;
constexpr int kMinBilingualSamples = 3;
constexpr int kMaxSingleSamples = 5;

// A text with n line feeds has n + 1 lines, hence the inclusive bound: from 2 with one line feed
// gives 2 and 3.
void insertRange(QSet<int>& set, int from, int lineFeeds)
{
    for (int i = 0; i <= lineFeeds; ++i)
        set.insert(from + i);
}

// Line numbers of two texts joined in this order; an empty text takes none.
void numberJoinedTexts(const QString& upper, const QString& lower, QSet<int>& upperLines,
                       QSet<int>& lowerLines)
{
    int next = 0;
    if (!upper.isEmpty()) {
        const int lineFeeds = upper.count(QLatin1Char('\n'));
        insertRange(upperLines, 0, lineFeeds);
        // For an upper text of two lines, numbers 0 and 1 are taken and the lower text starts at
        // 2. With an empty upper text it starts at 0.
        next = lineFeeds + 1;
    }
    if (!lower.isEmpty())
        insertRange(lowerLines, next, lower.count(QLatin1Char('\n')));
}

// Fewer than three lines with both texts: only the original can be guessed.
int detectSparseOriginal(const QList<SubtitleDialog>& dialogs)
{
    int originals = 0;
    int translations = 0;
    for (const SubtitleDialog& dialog : dialogs) {
        originals += dialog.ext.original.isEmpty() ? 0 : 1;
        translations += dialog.ext.translation.isEmpty() ? 0 : 1;
    }
    // Originals are chosen once they number more than half the translations: 3 against 5 is enough
    // (6 > 5), 2 against 4 is not (4 > 4 fails).
    const bool useOriginals = 2 * originals > translations;
    QString sample;
    int taken = 0;
    for (const SubtitleDialog& dialog : dialogs) {
        if (taken == kMaxSingleSamples)
            break;
        if (useOriginals && !dialog.ext.original.isEmpty())
            sample += dialog.ext.translation + dialog.ext.original;
        else if (!useOriginals && !dialog.ext.translation.isEmpty())
            sample += dialog.ext.translation;
        else
            continue;
        ++taken;
    }
    return LanguageHelper::detectLanguage(sample);
}

constexpr int kCachedPatternLimit = 64;

// The replace-space rules run on every cell the table cuts, with the same few character sets;
// compiling their pattern once per thread keeps that cheap.
const QRegularExpression& cachedPattern(const QString& source)
{
    // One cache per thread needs no lock. The returned reference points into it, and a later call
    // may empty the cache, so use the pattern at once and do not keep the reference.
    thread_local QHash<QString, QRegularExpression> cache;
    auto found = cache.constFind(source);
    if (found != cache.constEnd())
        return *found;
    // The cache is emptied whole at the limit, which bounds its size when the character sets keep
    // changing.
    if (cache.size() >= kCachedPatternLimit)
        cache.clear();
    return *cache.insert(source, QRegularExpression(source));
}

} // namespace

void SubExtData::clear()
{
    // A literal empty string rather than QString::clear(), which would leave the text null.
    translation = QStringLiteral("");
    original = QStringLiteral("");
    originalSpelling.clear();
    translationSpelling.clear();
    vertAttr.clear();
    ruby.setItems({});
    translationPieces.clear();
    originalPieces.clear();
}

QString joinTexts(const SubExtData& ext, bool translationFirst)
{
    const QString& upper = translationFirst ? ext.translation : ext.original;
    const QString& lower = translationFirst ? ext.original : ext.translation;
    // With one text missing the other is returned without a line feed, so no blank line appears.
    // With both missing the result is empty.
    if (upper.isEmpty())
        return lower;
    if (lower.isEmpty())
        return upper;
    // Made at its size in one go: every row of a film keeps its joined text in a cell.
    return QString(upper % QLatin1Char('\n') % lower);
}

QString joinTextsWithLineFeeds(const SubExtData& ext, bool translationFirst)
{
    // Carries just the two texts, which is all joinTexts reads. Converting before joining matters:
    // an upper text of a and CR over b gives a, a blank line and b, while joining first would form
    // a CR LF pair and lose the blank line.
    SubExtData texts;
    texts.translation = withLineFeedBreaks(ext.translation);
    texts.original = withLineFeedBreaks(ext.original);
    return joinTexts(texts, translationFirst);
}

QString withLineFeedBreaks(QString text)
{
    const auto isOtherBreak = [](QChar c) {
        return c == QLatin1Char('\r') || c == QChar::LineSeparator
               || c == QChar::ParagraphSeparator;
    };
    // The usual text has no such break and is returned without being copied, as the const
    // iterators do not detach it.
    if (std::none_of(text.cbegin(), text.cend(), isOtherBreak))
        return text;
    // Pairs go first; character by character, a CR LF would turn into two line feeds.
    text.replace(QLatin1String("\r\n"), QLatin1String("\n"));
    for (QChar& c : text) {
        if (isOtherBreak(c))
            c = QLatin1Char('\n');
    }
    return text;
}

void textLineIndexes(const SubExtData& ext, bool translationLineFirst, QSet<int>& first,
                     QSet<int>& second)
{
    // The sets are filled by inserting, so numbers from an earlier call must go first. They must
    // also be two distinct sets.
    first.clear();
    second.clear();
    // Numbered in the order joinTexts uses, so the sets match the joined text whichever way
    // round it is and however many lines each text has.
    if (translationLineFirst)
        numberJoinedTexts(ext.translation, ext.original, first, second);
    else
        numberJoinedTexts(ext.original, ext.translation, second, first);
}

void removeTrailingChars(QString& text, bool enabled, const QString& characters)
{
    if (!enabled)
        return;
    // Escaping keeps characters such as ] or ^ literal inside the class. The added space lets a
    // mixed run go in one match and keeps the class valid when no characters are given. With a
    // full stop as the character, "Wait ." becomes "Wait".
    replaceMatches(text,
                   cachedPattern(QLatin1Char('[') + QRegularExpression::escape(characters)
                                 + QStringLiteral(" ]+$")),
                   QString());
}

void replaceMiddleChars(QString& text, bool enabled, const QString& characters, int count)
{
    // "[]+" would not even compile: no characters, nothing to replace.
    if (!enabled || characters.isEmpty())
        return;
    // Spaces are not part of the class, so one beside a run is kept: with a comma and a count of
    // 1, "a,,b" becomes "a b" but "a, b" gets two spaces.
    replaceMatches(text,
                   cachedPattern(QLatin1Char('[') + QRegularExpression::escape(characters)
                                 + QStringLiteral("]+")),
                   count == 1 ? QStringLiteral(" ") : QStringLiteral("  "));
}

void applyReplaceSpace(QString& text, const SubPunctProcessRule& rule)
{
    // The tail goes first, so that closing punctuation is dropped before the middle rule, which
    // matches anywhere, can turn it into spaces. Trimming last removes spaces that rule left at
    // either end.
    removeTrailingChars(text, rule.tailCheck, rule.tailReplaceChars);
    replaceMiddleChars(text, rule.middleCheck, rule.middleReplaceChars, rule.middleReplaceCount);
    text = text.trimmed();
}

void SubtitleDialog::applyReplaceSpace(const SubPunctProcessInfo& info)
{
    // When disabled, even the trimming is skipped and the texts stay exactly as they are.
    if (!info.enable)
        return;
    // The qualifier is needed: inside the member, the plain name finds the member itself and hides
    // the free function.
    SubCtx::applyReplaceSpace(ext.translation, info.trans);
    SubCtx::applyReplaceSpace(ext.original, info.orig);
}

void applyReplaceSpaceToDialogs(QList<SubtitleDialog>& dialogs, const SubPunctProcessInfo& info)
{
    for (SubtitleDialog& dialog : dialogs)
        dialog.applyReplaceSpace(info);
}

void SubtitleData::applyReplaceSpace()
{
    applyReplaceSpaceToDialogs(primaryPart.dialogs, replaceSpace);
    for (SubtitlePart& part : parts)
        applyReplaceSpaceToDialogs(part.dialogs, replaceSpace);
}

void detectLanguages(const QList<SubtitleDialog>& dialogs, int& originalLanguage,
                     int& translationLanguage)
{
    originalLanguage = 0;
    translationLanguage = -1;
    if (dialogs.isEmpty())
        return;
    // Tags are removed from a copy, leaving the caller's lines alone. This comes before the
    // counting, so that a text left empty without its tags does not count as present.
    QList<SubtitleDialog> plain = dialogs;
    removeTagsFromDialogs(plain);

    QString originals;
    QString translations;
    int bilingual = 0;
    for (const SubtitleDialog& dialog : qAsConst(plain)) {
        if (bilingual == kMaxBilingualSamples)
            break;
        if (dialog.ext.original.isEmpty() || dialog.ext.translation.isEmpty())
            continue;
        originals += dialog.ext.original;
        translations += dialog.ext.translation;
        ++bilingual;
    }
    // Two lines with both texts are too few: the translation language then stays -1 and the
    // original is guessed from whichever text is common enough.
    if (bilingual >= kMinBilingualSamples) {
        originalLanguage = LanguageHelper::detectLanguage(originals);
        translationLanguage = LanguageHelper::detectLanguage(translations);
        return;
    }
    originalLanguage = detectSparseOriginal(plain);
}

void SubtitleData::mergeParts()
{
    for (const SubtitlePart& part : qAsConst(parts)) {
        primaryPart.dialogs += part.dialogs;
        // An unknown time never replaces a known one.
        if (part.lastModifyTime.isValid()
            && (!primaryPart.lastModifyTime.isValid()
                || part.lastModifyTime > primaryPart.lastModifyTime))
            primaryPart.lastModifyTime = part.lastModifyTime;
        // The bounds are strings and compare by character code, so this widens the range correctly
        // for forms whose text order matches their real order.
        if (part.rangeStart < primaryPart.rangeStart)
            primaryPart.rangeStart = part.rangeStart;
        if (part.rangeEnd > primaryPart.rangeEnd)
            primaryPart.rangeEnd = part.rangeEnd;
    }
    // Emptying the list keeps a second call from appending the same lines again.
    parts.clear();
}

void dropStaleDerivedData(const SubtitleDialog& oldLine, SubtitleDialog& newLine)
{
    // Ruby belongs to the original text, so its flag and items go together here and a changed
    // translation leaves them alone.
    if (newLine.ext.original != oldLine.ext.original) {
        newLine.ext.originalPieces.clear();
        newLine.ext.ruby.setItems({});
        newLine.hasRuby = false;
    }
    if (newLine.ext.translation != oldLine.ext.translation)
        newLine.ext.translationPieces.clear();
}

QList<SubtitleDialog> splitLineAt(const SubtitleDialog& line, int time)
{
    SubtitleDialog first = line;
    // Cutting 1000 to 3000 at 2000 gives 1000 to 2000 and 2001 to 3000. The time is not checked,
    // so it must lie inside the line.
    first.end = time;
    SubtitleDialog second = line;
    second.start = time + 1;
    // Clears what was derived from the texts as well, since pieces or ruby without their text
    // would describe nothing.
    second.ext.clear();
    return {first, second};
}

} // namespace SubCtx
