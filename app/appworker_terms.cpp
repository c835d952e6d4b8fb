// The worker's matching of term-base terms against subtitle lines.

#include "app/appworker.h"

#include "formats/highlighthelper.h"
#include "document/subctx_overridetags.h"

#include <QRegularExpression>
#include <QSet>
#include <QVector>

#include <algorithm>

namespace {

constexpr int kNotFound = 0;
constexpr int kFoundExactly = 1;
constexpr int kFoundIgnoringCase = 2;

// Whole words where the keywords are word sequences, letter case ignored.
HighlightHelper::HighlightCondition termCondition(const QStringList& keywords)
{
    HighlightHelper::HighlightCondition condition;
    condition.keywords = keywords;
    condition.wholeWord = true;
    condition.caseSensitive = false;
    return condition;
}

// An invalid pattern stands for keywords that are all empty: it matches nothing.
QRegularExpression termPattern(const QStringList& keywords)
{
    QRegularExpression pattern;
    if (!termCondition(keywords).toRegularExpression(pattern))
        return QRegularExpression(QStringLiteral("("));
    return pattern;
}

// A lone surrogate in the subject would make every search fail; its matchable copy has the
// same length, so a match's place holds for the subject too.
bool containsAny(const QString& subject, const QRegularExpression& pattern)
{
    return pattern.isValid() && SubCtx::matchableText(subject).contains(pattern);
}

int matchType(const QString& termText, const QRegularExpression& pattern, const QString& subject)
{
    if (!pattern.isValid())
        return kNotFound;
    const QRegularExpressionMatch match = pattern.match(SubCtx::matchableText(subject));
    if (!match.hasMatch())
        return kNotFound;
    const QString found = subject.mid(match.capturedStart(), match.capturedLength());
    return found == termText ? kFoundExactly : kFoundIgnoringCase;
}

bool occursInLine(const TBCtx::Term& term, const AppWorker::TermPatterns& patterns,
                  const SubCtx::SubtitleDialog& line)
{
    if (!term.originalText.isEmpty() && containsAny(line.ext.original, patterns.original))
        return true;
    if (!term.declension.isEmpty() && containsAny(line.ext.original, patterns.declension))
        return true;
    return !term.translateText.isEmpty() && !line.ext.translation.isEmpty()
        && containsAny(line.ext.translation, patterns.translation);
}

// Cheap enough to take for every request; a differing list almost always differs here.
uint termListHash(const QList<TBCtx::Term>& terms)
{
    uint hash = 0;
    for (const TBCtx::Term& term : terms)
        hash = hash * 31 + qHash(term.originalText) * 7 + qHash(term.translateText)
            + qHash(term.declension);
    return hash;
}

// Clears the running flag on every way out of a check.
class RunningFlag {
public:
    explicit RunningFlag(std::atomic<bool>& flag)
        : m_flag(flag)
    {
        m_flag = true;
    }
    ~RunningFlag() { m_flag = false; }
    RunningFlag(const RunningFlag&) = delete;
    RunningFlag& operator=(const RunningFlag&) = delete;

private:
    std::atomic<bool>& m_flag;
};

} // namespace

QObject* AppWorker::matchingObject()
{
    return this;
}

void AppWorker::stopTermCheck()
{
    m_termCheckStop = true;
}

bool AppWorker::isTermCheckRunning() const
{
    return m_termCheckRunning;
}

// Building and matching a fresh expression costs some seventy times matching a compiled one,
// so a whole check, and the current line's checks, reuse one compiled set.
const QVector<AppWorker::TermPatterns>& AppWorker::termPatterns(const QList<TBCtx::Term>& terms,
                                                                const QObject* owner,
                                                                int operationCount)
{
    TermPatternCache& cache = m_termPatternCache;
    const uint hash = termListHash(terms);
    if (cache.owner == owner && cache.operationCount == operationCount
        && cache.patterns.size() == terms.size() && cache.termsHash == hash)
        return cache.patterns;
    cache.owner = owner;
    cache.operationCount = operationCount;
    cache.termsHash = hash;
    cache.patterns.clear();
    cache.patterns.reserve(terms.size());
    for (const TBCtx::Term& term : terms) {
        TermPatterns patterns;
        patterns.original = termPattern({term.originalText});
        patterns.translation = termPattern({term.translateText});
        patterns.declension = termPattern(term.declension);
        cache.patterns << patterns;
    }
    return cache.patterns;
}

void AppWorker::doCheckCurrentMatchedTerms(const SubCtx::SubtitleDialog& line,
                                           const QList<TBCtx::Term>& terms)
{
    // Keyed by the term list alone: the owner and count of a check never get this far.
    const QVector<TermPatterns>& patterns =
        termPatterns(terms, m_termPatternCache.owner, m_termPatternCache.operationCount);
    QList<TBCtx::Term> matched;
    QSet<qint64> matchedIds;
    for (int i = 0; i < terms.size(); ++i) {
        const TBCtx::Term& term = terms.at(i);
        if (matchedIds.contains(term.id) || !occursInLine(term, patterns.at(i), line))
            continue;
        matchedIds.insert(term.id);
        matched << term;
    }
    std::sort(matched.begin(), matched.end(), [](const TBCtx::Term& a, const TBCtx::Term& b) {
        return a.originalText < b.originalText;
    });
    emit finishedCheckMatchedTerms(matched);
}

void AppWorker::doCheckMatchedTermsIncomplete(const QList<int>& rows,
                                              const QList<SubCtx::SubtitleDialog>& lines,
                                              const QList<TBCtx::Term>& terms, int operationCount)
{
    const RunningFlag running(m_termCheckRunning);
    QObject* const owner = sender();
    QStringList originals;
    QStringList translations;
    for (SubCtx::SubtitleDialog line : lines) {
        line.removeAssTags();
        originals << line.ext.original;
        translations << line.ext.translation;
    }
    const QString originalSubject = originals.join(QLatin1Char(' '));
    const QString translationSubject = translations.join(QLatin1Char(' '));
    // A stop asked for before this check began was meant for an earlier one.
    m_termCheckStop = false;
    const QVector<TermPatterns>& patterns = termPatterns(terms, owner, operationCount);
    for (int i = 0; i < terms.size(); ++i) {
        if (m_termCheckStop)
            return;
        const TBCtx::Term& term = terms.at(i);
        const int originalType =
            matchType(term.originalText, patterns.at(i).original, originalSubject);
        const int translationType =
            matchType(term.translateText, patterns.at(i).translation, translationSubject);
        if (m_termCheckStop)
            return;
        const bool complete = originalType == kFoundExactly && translationType == kFoundExactly;
        if (translationType != kNotFound && !complete)
            emit findMatchedTermsIncomplete(rows, term, originalType, translationType,
                                            operationCount, owner);
        else if (translationType == kNotFound && originalType != kNotFound)
            emit findMatchedTermsIncomplete(rows, term, originalType, kNotFound, operationCount,
                                            owner);
    }
    emit finishedMatchedTermsIncomplete(rows, operationCount, owner);
}
