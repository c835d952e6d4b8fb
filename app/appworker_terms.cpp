// The worker's matching of term-base terms against subtitle lines.

#include "app/appworker.h"

#include "formats/highlighthelper.h"
#include "document/subctx_overridetags.h"

#include <QRegularExpression>
#include <QSet>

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

// A lone surrogate in the subject would make every search fail; its matchable copy has the
// same length, so a match's place holds for the subject too.
bool containsAny(const QString& subject, const QStringList& keywords)
{
    QRegularExpression pattern;
    return termCondition(keywords).toRegularExpression(pattern)
        && SubCtx::matchableText(subject).contains(pattern);
}

int matchType(const QString& termText, const QString& subject)
{
    QRegularExpression pattern;
    if (!termCondition({termText}).toRegularExpression(pattern))
        return kNotFound;
    const QRegularExpressionMatch match = pattern.match(SubCtx::matchableText(subject));
    if (!match.hasMatch())
        return kNotFound;
    const QString found = subject.mid(match.capturedStart(), match.capturedLength());
    return found == termText ? kFoundExactly : kFoundIgnoringCase;
}

bool occursInLine(const TBCtx::Term& term, const SubCtx::SubtitleDialog& line)
{
    if (!term.originalText.isEmpty() && containsAny(line.ext.original, {term.originalText}))
        return true;
    if (!term.declension.isEmpty() && containsAny(line.ext.original, term.declension))
        return true;
    return !term.translateText.isEmpty() && !line.ext.translation.isEmpty()
        && containsAny(line.ext.translation, {term.translateText});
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

void AppWorker::stopTermCheck()
{
    m_termCheckStop = true;
}

bool AppWorker::isTermCheckRunning() const
{
    return m_termCheckRunning;
}

void AppWorker::doCheckCurrentMatchedTerms(const SubCtx::SubtitleDialog& line,
                                           const QList<TBCtx::Term>& terms)
{
    QList<TBCtx::Term> matched;
    QSet<qint64> matchedIds;
    for (const TBCtx::Term& term : terms) {
        if (matchedIds.contains(term.id) || !occursInLine(term, line))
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
    for (const TBCtx::Term& term : terms) {
        if (m_termCheckStop)
            return;
        const int originalType = matchType(term.originalText, originalSubject);
        const int translationType = matchType(term.translateText, translationSubject);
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
