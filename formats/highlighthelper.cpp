#include "formats/highlighthelper.h"

#include "document/subctx_overridetags.h"
#include "core/languagehelper.h"

#include <QVector>

#include <algorithm>

namespace HighlightHelper {

namespace {

constexpr int kPatternLengthLimit = 20000;

QStringList keywordsLongestFirst(const QStringList& keywords)
{
    QStringList sorted;
    for (const QString& keyword : keywords)
        if (!keyword.isEmpty())
            sorted << keyword;
    std::sort(sorted.begin(), sorted.end(), compareLongestFirst);
    return sorted;
}

QStringList patternItems(const HighlightCondition& condition)
{
    QStringList items;
    for (const QString& keyword : keywordsLongestFirst(condition.keywords)) {
        // One lone surrogate would make the whole pattern invalid, every other keyword with it.
        const QString escaped = QRegularExpression::escape(SubCtx::matchableText(keyword));
        if (condition.wholeWord && !LanguageHelper::isNotWordSequence(keyword))
            items << QStringLiteral("\\b") + escaped + QStringLiteral("\\b");
        else
            items << escaped;
    }
    return items;
}

// Word boundaries must know accented and other non-ASCII letters as word characters, or a
// whole-word keyword ending in one ("café") would never match.
QRegularExpression::PatternOptions patternOptions(const HighlightCondition& condition,
                                                  QRegularExpression::PatternOptions base)
{
    base |= QRegularExpression::UseUnicodePropertiesOption;
    if (!condition.caseSensitive)
        base |= QRegularExpression::CaseInsensitiveOption;
    return base;
}

struct PreparedCondition {
    QList<QRegularExpression> expressions;
    QStringList keywords; // longest first, for the exact-keyword lookup
    int type = 0;
};

// Cells are cut one after another with the same conditions, and compiling a whole term base
// costs far more than searching one line with it; so each thread keeps the conditions it
// prepared last. Copies of an expression share its compiled form.
constexpr int kPreparedCacheSize = 16;

struct CachedPreparation {
    QStringList keywords;
    bool wholeWord = false;
    bool caseSensitive = false;
    PreparedCondition prepared;
};

// False for a condition without a single keyword, which takes no part, as if it were absent.
bool prepare(const HighlightCondition& condition, PreparedCondition& prepared)
{
    thread_local QList<CachedPreparation> cache;
    auto cached = std::find_if(cache.cbegin(), cache.cend(), [&condition](const CachedPreparation& entry) {
        return entry.wholeWord == condition.wholeWord
            && entry.caseSensitive == condition.caseSensitive && entry.keywords == condition.keywords;
    });
    if (cached == cache.cend()) {
        CachedPreparation entry;
        entry.keywords = condition.keywords;
        entry.wholeWord = condition.wholeWord;
        entry.caseSensitive = condition.caseSensitive;
        condition.toRegularExpressions(entry.prepared.expressions);
        entry.prepared.keywords = keywordsLongestFirst(condition.keywords);
        if (cache.size() >= kPreparedCacheSize)
            cache.removeFirst();
        cache << entry;
        cached = cache.cend() - 1;
    }
    prepared = cached->prepared;
    prepared.type = condition.type;
    return !prepared.expressions.isEmpty();
}

using Runs = QList<QPair<QString, int>>;

// Expressions search the matchable copy of the text (same length, lone surrogates replaced,
// since they make every search fail); the runs take their segments from the text itself.
void split(const QString& text, const QString& matchable, const QList<PreparedCondition>& prepared,
           int first, Runs& runs);

// The next hit of one expression; a search from a later position finds the same hit as long as
// it still lies ahead, and finds none once an earlier search found none.
struct CachedHit {
    bool searched = false;
    QRegularExpressionMatch match;
};

// The earliest hit of any expression at or after `position`; at equal starts the earlier
// expression wins.
QRegularExpressionMatch nextHit(const QString& text, int position,
                                const PreparedCondition& condition, QVector<CachedHit>& cache)
{
    QRegularExpressionMatch best;
    for (int i = 0; i < condition.expressions.size(); ++i) {
        CachedHit& hit = cache[i];
        const bool stale = hit.match.hasMatch() && hit.match.capturedStart() < position;
        if (!hit.searched || stale) {
            hit.match = condition.expressions.at(i).match(text, position);
            hit.searched = true;
        }
        if (hit.match.hasMatch()
            && (!best.hasMatch() || hit.match.capturedStart() < best.capturedStart()))
            best = hit.match;
    }
    return best;
}

void splitByOne(const QString& text, const QString& matchable,
                const QList<PreparedCondition>& prepared, int index, Runs& runs)
{
    const PreparedCondition& condition = prepared.at(index);
    QVector<CachedHit> cache(condition.expressions.size());
    int position = 0;
    while (position < text.size()) {
        const QRegularExpressionMatch hit = nextHit(matchable, position, condition, cache);
        if (!hit.hasMatch()) {
            split(text.mid(position), matchable.mid(position), prepared, index + 1, runs);
            return;
        }
        const int start = hit.capturedStart();
        if (start > position)
            split(text.mid(position, start - position), matchable.mid(position, start - position),
                  prepared, index + 1, runs);
        const QString matched = text.mid(start, hit.capturedLength());
        const bool exact = std::binary_search(condition.keywords.cbegin(), condition.keywords.cend(),
                                              matched, compareLongestFirst);
        runs << qMakePair(matched, exact ? condition.type : 3);
        position = hit.capturedEnd();
    }
}

void split(const QString& text, const QString& matchable, const QList<PreparedCondition>& prepared,
           int first, Runs& runs)
{
    if (first >= prepared.size())
        runs << qMakePair(text, 0);
    else
        splitByOne(text, matchable, prepared, first, runs);
}

} // namespace

bool compareLongestFirst(const QString& a, const QString& b)
{
    if (a.size() != b.size())
        return a.size() > b.size();
    return a < b;
}

bool HighlightCondition::toRegularExpression(QRegularExpression& expression) const
{
    const QStringList items = patternItems(*this);
    expression.setPattern(items.join(QLatin1Char('|')));
    expression.setPatternOptions(patternOptions(*this, expression.patternOptions()));
    return !items.isEmpty();
}

bool HighlightCondition::toRegularExpressions(QList<QRegularExpression>& expressions) const
{
    const QRegularExpression::PatternOptions options = patternOptions(*this, {});
    QString pattern;
    bool made = false;
    for (const QString& item : patternItems(*this)) {
        if (!pattern.isEmpty())
            pattern += QLatin1Char('|');
        pattern += item;
        if (pattern.size() >= kPatternLengthLimit) {
            expressions << QRegularExpression(pattern, options);
            pattern.clear();
            made = true;
        }
    }
    if (!pattern.isEmpty()) {
        expressions << QRegularExpression(pattern, options);
        made = true;
    }
    return made;
}

QList<QPair<QString, int>> splitByConditions(const QString& text,
                                             const QList<HighlightCondition>& conditions)
{
    QList<PreparedCondition> prepared;
    for (const HighlightCondition& condition : conditions) {
        PreparedCondition entry;
        if (prepare(condition, entry))
            prepared << entry;
    }
    Runs runs;
    split(text, SubCtx::matchableText(text), prepared, 0, runs);
    return runs;
}

} // namespace HighlightHelper
