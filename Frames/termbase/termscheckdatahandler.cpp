/*
 * Walks a snapshot of the document from the top, one group of lines at a time. startCheck takes
 * the snapshot and the terms and sends the first group; each accepted finish answer then moves
 * nextRow past its group and sends the next, so the run drives itself. Match answers add to
 * results and inform the widget in between. An answer counts only if it names this handler and
 * carries the current operationCount, so raising that count is enough to abandon a run.
 */
#include "Frames/termbase/termscheckdatahandler.h"

#include "Frames/termbase/termmatchingworker.h"
#include "Frames/termbase/termscheckwidget.h"
#include "document/common_dialogtext.h"

#include <QStringList>

#include <algorithm>

namespace {

constexpr int kLastOperationCount = 0x7ffffffe;
constexpr int kTermIgnoreType = 3;

// Languages whose sentences end in the marks below; others are checked line by line.
constexpr int kGroupingLanguages[] = {0,  1,  2,  3,  4,  5,  7,  10, 11, 12, 13, 14, 15,
                                      17, 18, 22, 23, 24, 27, 32, 34, 38, 40, 63, 66, 620};

bool isGroupingLanguage(int language)
{
    return std::find(std::begin(kGroupingLanguages), std::end(kGroupingLanguages), language)
        != std::end(kGroupingLanguages);
}

// Looks at the very last character alone: "Stop!" ends a sentence, while "Stop! " with a trailing
// blank or an empty text does not.
bool endsSentence(const QString& text)
{
    if (text.isEmpty())
        return false;
    const QChar last = text.back();
    return last == QLatin1Char('.') || last == QLatin1Char('?') || last == QLatin1Char('!')
        || last == QLatin1Char(';');
}

// A term with an empty side would be reported in every sentence holding its other side.
QList<TBCtx::Term> checkableTerms(const QList<TBCtx::Term>& terms)
{
    QList<TBCtx::Term> checkable;
    for (const TBCtx::Term& term : terms)
        if (!term.originalText.trimmed().isEmpty() && !term.translateText.trimmed().isEmpty())
            checkable << term;
    return checkable;
}

// The comparison is exact, case included, and covers the term's whole original text.
bool holdsTermIgnore(const SubCtx::SubtitleDialog& line, const QString& termText)
{
    const QList<SubCtx::SpellWord>& findings = line.ext.originalSpelling;
    return std::any_of(findings.begin(), findings.end(), [&](const SubCtx::SpellWord& word) {
        return word.type == kTermIgnoreType && word.word == termText;
    });
}

// Answers cross threads through queued connections, which copy their arguments by registered type.
// The names have to match those in the SIGNAL and SLOT strings, or Qt cannot queue the call.
void registerQueuedTypes()
{
    qRegisterMetaType<QList<int>>("QList<int>");
    qRegisterMetaType<SubCtx::SubtitleDialog>("SubCtx::SubtitleDialog");
    qRegisterMetaType<QList<SubCtx::SubtitleDialog>>("QList<SubCtx::SubtitleDialog>");
    qRegisterMetaType<TBCtx::Term>("TBCtx::Term");
    qRegisterMetaType<QList<TBCtx::Term>>("QList<TBCtx::Term>");
}

} // namespace

TermsCheckDataHandler::TermsCheckDataHandler(QObject* parent)
    : QObject(parent)
{
    registerQueuedTypes();
    // Read once, here: a handler made before the worker is registered stays unconnected, so
    // registration has to come first.
    TermMatchingWorker* const matcher = TermMatchingWorker::current();
    if (!matcher)
        return;
    QObject* const worker = matcher->matchingObject();
    // By name: the worker belongs to the application, above this floor.
    connect(this,
            SIGNAL(checkMatchedTermsIncomplete(QList<int>, QList<SubCtx::SubtitleDialog>,
                                               QList<TBCtx::Term>, int)),
            worker,
            SLOT(doCheckMatchedTermsIncomplete(QList<int>, QList<SubCtx::SubtitleDialog>,
                                               QList<TBCtx::Term>, int)));
    // Qt normalises signatures, so the plain QList<int> here matches the slots' const QList<int>&.
    connect(worker,
            SIGNAL(findMatchedTermsIncomplete(QList<int>, TBCtx::Term, int, int, int, QObject*)),
            this,
            SLOT(onFindMatchedTermsIncomplete(QList<int>, TBCtx::Term, int, int, int, QObject*)));
    connect(worker, SIGNAL(finishedMatchedTermsIncomplete(QList<int>, int, QObject*)), this,
            SLOT(onFinishedMatchedTermsIncomplete(QList<int>, int, QObject*)));
}

QList<SubCtx::SubtitleDialog>& TermsCheckDataHandler::linesOf(SubCtx::SubtitleData& document)
{
    return document.primaryPart.dialogs;
}

const QList<SubCtx::SubtitleDialog>&
TermsCheckDataHandler::linesOf(const SubCtx::SubtitleData& document)
{
    return document.primaryPart.dialogs;
}

bool TermsCheckDataHandler::isDocumentRow(int row) const
{
    return row >= 0 && row < linesOf(document).size();
}

bool TermsCheckDataHandler::startCheck()
{
    // With a provider, emptiness can be judged only after the fresh document has been fetched
    // below.
    if (linesOf(document).isEmpty() && !documentProvider)
        return false;
    if (documentProvider)
        document = documentProvider();
    // Rows are indexes into primaryPart.dialogs as mergeParts leaves it, so it has to run before
    // lines are counted or sent.
    document.mergeParts();
    terms = termsProvider ? checkableTerms(termsProvider()) : QList<TBCtx::Term>();
    // Set before the empty test, so isFinished() is true for a fetched document without lines.
    started = true;
    if (linesOf(document).isEmpty())
        return false;
    // Both steps must precede onCheckNext: it groups by the flags decided here and sends the new
    // count. nextRow is not touched, so callers run resetProgress first.
    decideGrouping();
    nextOperation();
    onCheckNext(0);
    return true;
}

// A side is grouped into sentences only if its language is listed and at least one of its lines
// ends in a mark. Without the second condition, a text with no punctuation would become one group
// reaching to its last line.
void TermsCheckDataHandler::decideGrouping()
{
    checkOriginal = isGroupingLanguage(document.languages.originalLanguage);
    checkTranslation = isGroupingLanguage(document.languages.translationLanguage);
    const QList<SubCtx::SubtitleDialog>& lines = linesOf(document);
    const auto anyEnds = [&lines](auto text) {
        return std::any_of(lines.begin(), lines.end(),
                           [&](const SubCtx::SubtitleDialog& line) { return endsSentence(text(line)); });
    };
    checkOriginal = checkOriginal
        && anyEnds([](const SubCtx::SubtitleDialog& line) { return line.ext.original; });
    checkTranslation = checkTranslation
        && anyEnds([](const SubCtx::SubtitleDialog& line) { return line.ext.translation; });
}

bool TermsCheckDataHandler::isFinished() const
{
    return started && nextRow >= linesOf(document).size();
}

void TermsCheckDataHandler::resetProgress()
{
    nextRow = 0;
    started = false;
}

void TermsCheckDataHandler::nextOperation()
{
    // Goes back to 0 after 2147483646, so the count never overflows an int.
    operationCount = operationCount >= kLastOperationCount ? 0 : operationCount + 1;
}

void TermsCheckDataHandler::setWidget(TermsCheckWidget* newWidget)
{
    widget = newWidget;
}

void TermsCheckDataHandler::onCheckNext(int row)
{
    const QList<SubCtx::SubtitleDialog>& lines = linesOf(document);
    if (row < 0 || row >= lines.size())
        return;
    QList<int> rows;
    QList<SubCtx::SubtitleDialog> group;
    bool originalEnded = false;
    bool translationEnded = false;
    for (int r = row; r < lines.size(); ++r) {
        const SubCtx::SubtitleDialog& line = lines.at(r);
        rows << r;
        group << line;
        const QString& original = line.ext.original;
        const QString& translation = line.ext.translation;
        originalEnded = originalEnded || !checkOriginal || original.isEmpty() || endsSentence(original);
        translationEnded = translationEnded || !checkTranslation || translation.isEmpty()
            || endsSentence(translation);
        if (originalEnded && translationEnded)
            break;
    }
    emit checkMatchedTermsIncomplete(rows, group, terms, operationCount);
}

bool TermsCheckDataHandler::isCurrentAnswer(int operCount, const QObject* owner) const
{
    return owner == this && operCount == operationCount;
}

void TermsCheckDataHandler::onFindMatchedTermsIncomplete(const QList<int>& rows,
                                                         const TBCtx::Term& term,
                                                         int originMatchType, int transMatchType,
                                                         int operCount, QObject* owner)
{
    if (!isCurrentAnswer(operCount, owner) || rows.isEmpty() || !isDocumentRow(rows.first()))
        return;
    // Only the group's first line is asked whether the term is ignored.
    if (holdsTermIgnore(linesOf(document).at(rows.first()), term.originalText))
        return;
    TermsCheckResult result;
    result.rows = rows;
    result.term = term;
    result.originMatchType = originMatchType;
    result.transMatchType = transMatchType;
    // Added before the widget is told, so the result is already there when its table row is made.
    results << result;
    if (widget)
        widget->onAppendCheckResult(rows, true, term.originalText, originMatchType, 0,
                                    term.translateText, transMatchType, 0);
}

void TermsCheckDataHandler::onFinishedMatchedTermsIncomplete(const QList<int>& rows,
                                                             int operCount, QObject* owner)
{
    if (!isCurrentAnswer(operCount, owner) || rows.isEmpty())
        return;
    // A group of rows 4 and 5 gives 6. After the last group nextRow equals the line count:
    // onCheckNext sends nothing, and the progress signal has row equal to sum, which marks the
    // end.
    nextRow = rows.last() + 1;
    onCheckNext(nextRow);
    emit updateProgress(nextRow, linesOf(document).size());
}

QPair<QString, QString> TermsCheckDataHandler::groupTexts(const QList<int>& rows) const
{
    QStringList originals;
    QStringList translations;
    for (int row : rows) {
        if (!isDocumentRow(row))
            continue;
        // A copy, so stripping the tags leaves the document's line as it was.
        SubCtx::SubtitleDialog line = linesOf(document).at(row);
        line.removeAssTags();
        originals << line.ext.original;
        translations << line.ext.translation;
    }
    const QString separator = QStringLiteral("\r\n");
    return {Common::processedDialogText(document, originals.join(separator), 0),
            Common::processedDialogText(document, translations.join(separator), 0)};
}
