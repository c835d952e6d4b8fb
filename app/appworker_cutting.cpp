// The worker's cutting of table cells into highlighted runs.

#include "app/appworker.h"

#include "document/subctx_lines.h"
#include "table/subtitletablemodel.h"

#include <QCoreApplication>
#include <QMutexLocker>
#include <QRegularExpression>

using Runs = QList<QPair<QString, int>>;
using CutResult = QList<QPair<QString, Runs>>;

namespace {

// Scopes are bit masks: a condition whose scope is 3 is taken for bit 1 as well as bit 2. A
// scopeBit of 0 matches nothing, so the line is then split with an empty condition list. The order
// of the conditions is kept.
QList<HighlightHelper::HighlightCondition> conditionsInScope(
    const QList<HighlightHelper::HighlightCondition>& conditions, int scopeBit)
{
    QList<HighlightHelper::HighlightCondition> applicable;
    for (const HighlightHelper::HighlightCondition& condition : conditions)
        if (condition.scope & scopeBit)
            applicable << condition;
    return applicable;
}

// Unlike cutWords, this applies the whole condition list to every line and leaves punctuation
// alone. The result has one entry per line, in the order given.
CutResult cutLines(const QStringList& lines,
                   const QList<HighlightHelper::HighlightCondition>& conditions)
{
    CutResult result;
    for (const QString& line : lines)
        result << qMakePair(line, HighlightHelper::splitByConditions(line, conditions));
    return result;
}

CutResult cutWords(const WordCutRequest& request)
{
    CutResult result;
    for (int i = 0; i < request.lines.size(); ++i) {
        // value(i) yields 0 when lineScopes is shorter than lines, so a line without a scope gets
        // no conditions and no punctuation rule instead of an out-of-range read.
        const int scope = request.lineScopes.value(i);
        Runs runs = HighlightHelper::splitByConditions(request.lines.at(i),
                                                       conditionsInScope(request.conditions, scope));
        if (request.punctuation.enable && scope != 0)
            AppWorker::applyPunctuationRule(runs, scope == WordCutRequest::kTranslationLine
                                                      ? request.punctuation.trans
                                                      : request.punctuation.orig);
        // The line goes along as it was requested, while the punctuation rule may have changed the
        // runs, so the joined runs can differ from it.
        result << qMakePair(request.lines.at(i), runs);
    }
    return result;
}

// Whether a dubbing-text request still names a row and is its latest one.
bool isCurrentRequest(const SubtitleTableModel* model, QStandardItem* item, int pendingCount)
{
    if (!model)
        return false;
    // Both questions are asked under one lock, so the count belongs to the same state of the model
    // as the pending answer. The item is asked about its count only after the model has confirmed
    // it as pending.
    const QMutexLocker locker(model->mutex());
    return model->isItemPending(item) && model->pendingCalcCount(item) == pendingCount;
}

} // namespace

void AppWorker::bindSubtitleModel(SubtitleTableModel* model)
{
    m_subtitleModel = model;
    // Requests are built where the model lives, so the model is the context here.
    connect(model, &SubtitleTableModel::onStartCutForWords, model, [this] { doCutForWords(); });
    connect(this, &AppWorker::finishedCutForWords, model,
            &SubtitleTableModel::onFinishedCutForWords);
    connect(model, &SubtitleTableModel::onCutForDubSyllable, this,
            &AppWorker::doCutForDubSyllable);
    connect(this, &AppWorker::finishedCutForDubSyllable, model,
            &SubtitleTableModel::onFinishedCutForDubSyllable);
}

void AppWorker::bindSmartDubbingModel(SubtitleTableModel* model)
{
    m_smartDubbingModel = model;
    // This model gets its own slot and signal, so its answers never reach the model bound by
    // bindSubtitleModel, and its requests are checked against its own pending rows.
    connect(model, &SubtitleTableModel::onCutForDubSyllable, this,
            &AppWorker::doCutForDubSyllableSmartDubbing);
    connect(this, &AppWorker::finishedCutForDubSyllableSmartDubbing, model,
            &SubtitleTableModel::onFinishedCutForDubSyllable);
}

void AppWorker::setHighlightConditionsProvider(const HighlightConditionsProvider& provider)
{
    m_highlightProvider = provider;
}

void AppWorker::setVisibleRows(int first, int last)
{
    m_visibleRows = qMakePair(first, last);
}

void AppWorker::doCutForWords()
{
    const SubtitleTableModel* model = m_subtitleModel;
    // Leaving here does not raise the pass number, so a pass already running carries on.
    if (!model || !m_highlightProvider)
        return;
    const QList<WordCutRequest> requests =
        model->wordCutRequests(m_visibleRows.first, m_visibleRows.second, m_highlightProvider());
    // The number rises here at once, while an older pass may still be cutting. If pass 4 has done
    // three rows when pass 5 is counted, its test before the fourth row finds 4 != 5 and it ends.
    const int pass = ++m_latestWordCutPass;
    // Runs at once when the worker shares this thread.
    QMetaObject::invokeMethod(
        this, [this, pass, requests] { cutForWords(pass, requests); }, Qt::AutoConnection);
}

void AppWorker::cutForWords(int pass, const QList<WordCutRequest>& requests)
{
    // A newer pass delivered by processEvents runs nested inside this loop, to its end or until it
    // is superseded itself. When it returns, the number test stops the older pass, so the
    // remaining rows are not cut twice.
    for (const WordCutRequest& request : requests) {
        // A newer pass was built from the rows in view now and from fresher cut states.
        if (pass != m_latestWordCutPass)
            return;
        emit finishedCutForWords(request.rowKey, request.number, cutWords(request));
        // Lets a newer pass, queued by a restart meanwhile, take over at once.
        QCoreApplication::processEvents();
    }
}

void AppWorker::applyPunctuationRule(Runs& runs, const SubCtx::SubPunctProcessRule& rule)
{
    // Just plain spaces are matched, so tabs at the edges stay. Being static, the two expressions
    // are built once and reused for all cells.
    static const QRegularExpression leadingSpaces(QStringLiteral("^( +)"));
    static const QRegularExpression trailingSpaces(QStringLiteral("( +)$"));
    const auto replaceMiddle = [&rule](QString& text) {
        SubCtx::replaceMiddleChars(text, rule.middleCheck, rule.middleReplaceChars,
                                   rule.middleReplaceCount);
    };
    for (int i = 0; i < runs.size(); ++i) {
        QString& text = runs[i].first;
        const bool first = i == 0;
        const bool last = i == runs.size() - 1;
        // Inner runs keep the spaces at both ends, because these separate them from the
        // neighbouring runs. Of three runs, the first loses its leading spaces, the third its
        // trailing ones, and the second neither.
        if (!first && !last)
            replaceMiddle(text);
        if (first) {
            replaceMiddle(text);
            text.remove(leadingSpaces);
        }
        if (last) {
            // The tail goes before the spaces are trimmed, since removing it can bare new ones:
            // with "." as a tail character, "Hello ." becomes "Hello " and then "Hello". A single
            // run passes through both branches, so its middle replacement runs before the tail
            // step and again after it.
            SubCtx::removeTrailingChars(text, rule.tailCheck, rule.tailReplaceChars);
            replaceMiddle(text);
            text.remove(trailingSpaces);
        }
    }
}

void AppWorker::doCutForDubSyllable(QStandardItem* item, int pendingCount, const QStringList& lines,
                                    const QList<HighlightHelper::HighlightCondition>& conditions)
{
    // An outdated request is dropped before the costly cutting and gets no answer. The row can
    // still change while the lines are being cut, as the lock is released by then, which is why
    // the count travels with the answer.
    if (isCurrentRequest(m_subtitleModel, item, pendingCount))
        emit finishedCutForDubSyllable(item, pendingCount, cutLines(lines, conditions));
}

void AppWorker::doCutForDubSyllableSmartDubbing(
    QStandardItem* item, int pendingCount, const QStringList& lines,
    const QList<HighlightHelper::HighlightCondition>& conditions)
{
    if (isCurrentRequest(m_smartDubbingModel, item, pendingCount))
        emit finishedCutForDubSyllableSmartDubbing(item, pendingCount,
                                                   cutLines(lines, conditions));
}
