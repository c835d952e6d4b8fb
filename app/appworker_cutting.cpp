// The worker's cutting of table cells into highlighted runs.

#include "app/appworker.h"

#include "document/subctx_lines.h"
#include "table/subtitlemodelitem.h"
#include "table/subtitletablemodel.h"

#include <QCoreApplication>
#include <QMutexLocker>
#include <QRegularExpression>
#include <QSet>

using Runs = QList<QPair<QString, int>>;
using CutResult = QList<QPair<QString, Runs>>;

// A copy of what one word cut needs of a row, taken under the model's mutex.
struct AppWorker::WordCutInput {
    QStandardItem* indexItem = nullptr;
    int number = 0;
    QString cellText;
    SubCtx::SubExtData texts;
    bool translationLineFirst = true;
    SubCtx::SubPunctProcessInfo punctuation;
};

namespace {

constexpr int kTranslationScope = 1;
constexpr int kOriginalScope = 2;

QList<HighlightHelper::HighlightCondition> conditionsInScope(
    const QList<HighlightHelper::HighlightCondition>& conditions, int scopeBit)
{
    QList<HighlightHelper::HighlightCondition> applicable;
    for (const HighlightHelper::HighlightCondition& condition : conditions)
        if (condition.scope & scopeBit)
            applicable << condition;
    return applicable;
}

CutResult cutLines(const QStringList& lines,
                   const QList<HighlightHelper::HighlightCondition>& conditions)
{
    CutResult result;
    for (const QString& line : lines)
        result << qMakePair(line, HighlightHelper::splitByConditions(line, conditions));
    return result;
}

// Whether a dubbing-text request still names a row and is its latest one.
bool isCurrentRequest(const SubtitleTableModel* model, QStandardItem* item, int pendingCount)
{
    if (!model)
        return false;
    const QMutexLocker locker(model->mutex());
    return model->isItemPending(item) && model->pendingCalcCount(item) == pendingCount;
}

} // namespace

void AppWorker::bindSubtitleModel(SubtitleTableModel* model)
{
    m_subtitleModel = model;
    connect(model, &SubtitleTableModel::onStartCutForWords, this, &AppWorker::startCutForWords);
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
    connect(model, &SubtitleTableModel::onCutForDubSyllable, this,
            &AppWorker::doCutForDubSyllableSmartDubbing);
    connect(this, &AppWorker::finishedCutForDubSyllableSmartDubbing, model,
            &SubtitleTableModel::onFinishedCutForDubSyllable);
}

void AppWorker::setHighlightConditionsProvider(const HighlightConditionsProvider& provider)
{
    const QMutexLocker locker(&m_providerMutex);
    m_highlightProvider = provider;
}

AppWorker::HighlightConditionsProvider AppWorker::highlightProvider() const
{
    const QMutexLocker locker(&m_providerMutex);
    return m_highlightProvider;
}

void AppWorker::setVisibleRows(int first, int last)
{
    m_visibleRows = (qint64(first) << 32) | quint32(last);
}

void AppWorker::startCutForWords()
{
    m_cutRestart = true;
}

void AppWorker::doCutForWords()
{
    SubtitleTableModel* model = m_subtitleModel;
    if (!model)
        return;
    cutVisibleRows();
    int rowCount = 0;
    {
        const QMutexLocker locker(model->mutex());
        rowCount = model->rowCount();
    }
    for (int row = 0; row <= rowCount; ++row)
        if (cutRowForWords(row))
            break;
}

void AppWorker::cutVisibleRows()
{
    bool restart = true;
    while (restart) {
        restart = false;
        const qint64 rows = m_visibleRows;
        const int first = int(rows >> 32);
        const int last = int(qint32(rows & 0xffffffff));
        m_cutRestart = false;
        if (first < 0 || last < first)
            return;
        for (int row = first; row <= last && !restart; ++row) {
            cutRowForWords(row);
            // A scroll or a new request arriving meanwhile redirects the pass at once.
            QCoreApplication::processEvents();
            restart = m_cutRestart;
        }
    }
}

bool AppWorker::readRowForWords(int row, WordCutInput& input) const
{
    SubtitleTableModel* model = m_subtitleModel;
    if (!model)
        return false;
    const QMutexLocker locker(model->mutex());
    if (row < 0 || row >= model->rowCount())
        return false;
    const auto* dialogCell =
        dynamic_cast<SubtitleModelItem*>(model->item(row, SubtitleTableModel::DialogColumn));
    if (!dialogCell)
        return false;
    const QVariant state = dialogCell->data(SubtitleTableModel::kCutStateRole);
    if (state.isValid() && state.toInt() != 0)
        return false;
    input.indexItem = model->item(row, SubtitleTableModel::IndexColumn);
    if (!input.indexItem)
        return false;
    input.number = model->wordCutNumber(input.indexItem);
    input.cellText = dialogCell->text();
    input.texts = model->dialogAt(row).ext;
    input.translationLineFirst = model->translationLineFirst();
    input.punctuation = model->documentInfo().replaceSpace;
    return true;
}

bool AppWorker::cutRowForWords(int row)
{
    const HighlightConditionsProvider provider = highlightProvider();
    WordCutInput input;
    if (!provider || !readRowForWords(row, input))
        return false;
    QSet<int> translationLines;
    QSet<int> originalLines;
    SubCtx::textLineIndexes(input.texts, input.translationLineFirst, translationLines,
                            originalLines);
    const QList<HighlightHelper::HighlightCondition> conditions = provider();
    const QStringList lines = input.cellText.split(QLatin1Char('\n'));
    CutResult result;
    for (int i = 0; i < lines.size(); ++i) {
        const bool translation = translationLines.contains(i);
        const int scopeBit = translation ? kTranslationScope
                                         : originalLines.contains(i) ? kOriginalScope : 0;
        Runs runs =
            HighlightHelper::splitByConditions(lines.at(i), conditionsInScope(conditions, scopeBit));
        if (input.punctuation.enable && scopeBit != 0)
            applyPunctuationRule(runs, translation ? input.punctuation.trans
                                                   : input.punctuation.orig);
        result << qMakePair(lines.at(i), runs);
    }
    emit finishedCutForWords(input.indexItem, input.number, result);
    return true;
}

void AppWorker::applyPunctuationRule(Runs& runs, const SubCtx::SubPunctProcessRule& rule)
{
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
        if (!first && !last)
            replaceMiddle(text);
        if (first) {
            replaceMiddle(text);
            text.remove(leadingSpaces);
        }
        if (last) {
            SubCtx::removeTrailingChars(text, rule.tailCheck, rule.tailReplaceChars);
            replaceMiddle(text);
            text.remove(trailingSpaces);
        }
    }
}

void AppWorker::doCutForDubSyllable(QStandardItem* item, int pendingCount, const QStringList& lines,
                                    const QList<HighlightHelper::HighlightCondition>& conditions)
{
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
