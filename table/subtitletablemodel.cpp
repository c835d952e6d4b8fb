#include "table/subtitletablemodel.h"

#include "app/globalsettings.h"
#include "document/subctx_lines.h"
#include "table/subtitlemodelitem.h"

#include <QMutexLocker>
#include <QSet>
#include <QSignalBlocker>
#include <QtConcurrent>

#include <vector>

using CutResult = QList<QPair<QString, QList<QPair<QString, int>>>>;

SubtitleTableModel::SubtitleTableModel(QObject* parent)
    : SubtitleModelBase(parent)
{
    setColumnCount(kColumnCount);
    setItemPrototype(new SubtitleModelItem(nullptr));
    watchForUncutRows();
}

void SubtitleTableModel::load(const SubCtx::SubtitleData& document)
{
    const QMutexLocker locker(&m_mutex);
    m_document = document;
    m_document.primaryPart.dialogs.clear();
    QList<SubCtx::SubtitleDialog> lines = document.primaryPart.dialogs;
    for (int i = 0; m_partsMode && i < document.parts.size(); ++i) {
        lines += document.parts.at(i).dialogs;
        m_document.parts[i].dialogs.clear();
    }
    // One reset instead of signals per row and cell, which views and proxies would answer
    // one by one.
    beginResetModel();
    {
        const QSignalBlocker blocker(this);
        releaseRows();
        m_pending.reserve(lines.size());
        for (const SubCtx::SubtitleDialog& line : qAsConst(lines))
            appendRow(makeRow(line));
        renumberRows(0);
    }
    endResetModel();
}

void SubtitleTableModel::clear(int)
{
    const QMutexLocker locker(&m_mutex);
    beginResetModel();
    {
        const QSignalBlocker blocker(this);
        releaseRows();
    }
    endResetModel();
    m_document = SubCtx::SubtitleData();
}

SubCtx::SubtitleDialog SubtitleTableModel::dialogAt(int row) const
{
    const QMutexLocker locker(&m_mutex);
    const SubtitleModelItem* index = cell(row, IndexColumn);
    return index ? index->dialog() : SubCtx::SubtitleDialog();
}

void SubtitleTableModel::insertDialog(int row, const SubCtx::SubtitleDialog& dialog, bool,
                                      const QString&)
{
    const QMutexLocker locker(&m_mutex);
    insertRow(row, makeRow(dialog));
    renumberRows(row);
}

SubCtx::SubtitleData SubtitleTableModel::documentInfo() const
{
    const QMutexLocker locker(&m_mutex);
    return m_document;
}

void SubtitleTableModel::setDocumentInfo(const SubCtx::SubtitleData& document)
{
    const QMutexLocker locker(&m_mutex);
    m_document = document;
    m_document.primaryPart.dialogs.clear();
    for (SubCtx::SubtitlePart& part : m_document.parts)
        part.dialogs.clear();
}

void SubtitleTableModel::subtitleData(SubCtx::SubtitleData& document, const QList<int>& rows) const
{
    const QMutexLocker locker(&m_mutex);
    document = m_document;
    for (int row = 0; row < rowCount(); ++row)
        if (rows.isEmpty() || rows.contains(row))
            document.primaryPart.dialogs << dialogAt(row);
}

void SubtitleTableModel::renumberRows(int fromRow)
{
    const QMutexLocker locker(&m_mutex);
    for (int row = qMax(fromRow, 0); row < rowCount(); ++row)
        if (QStandardItem* index = item(row, IndexColumn))
            index->setText(QString::number(row + m_rowNumberBase));
}

void SubtitleTableModel::setRowNumberBase(int base)
{
    m_rowNumberBase = base;
    renumberRows(0);
}

bool SubtitleTableModel::partsMode() const
{
    return m_partsMode;
}

void SubtitleTableModel::setPartsMode(bool on)
{
    m_partsMode = on;
}

bool SubtitleTableModel::removeRows(int row, int count, const QModelIndex& parent)
{
    // The worker may hold an index cell of these rows: their entries go before the cells do.
    const QMutexLocker locker(&m_mutex);
    for (int r = row; !parent.isValid() && r < row + count && r < rowCount(); ++r)
        m_pending.remove(item(r, IndexColumn));
    const bool removed = QStandardItemModel::removeRows(row, count, parent);
    if (removed && !parent.isValid())
        renumberRows(row);
    return removed;
}

bool SubtitleTableModel::setData(const QModelIndex& index, const QVariant& value, int role)
{
    const QMutexLocker locker(&m_mutex);
    return QStandardItemModel::setData(index, value, role);
}

void SubtitleTableModel::updateDialog(int row, const SubCtx::SubtitleDialog& dialog)
{
    const QMutexLocker locker(&m_mutex);
    QStandardItem* oldIndex = item(row, IndexColumn);
    if (!oldIndex)
        return;
    // The index cell owns the line, so a new line means a new index cell; the row keeps its
    // entry under the new cell with fresh numbers, which refuses every answer still under way.
    PendingEntry entry = m_pending.take(oldIndex);
    entry.syllable = ++m_requestCounter;
    entry.words = ++m_requestCounter;
    const QList<QStandardItem*> cells = makeRow(dialog);
    m_pending.insert(cells.at(IndexColumn), entry);
    for (int column = 0; column < cells.size(); ++column)
        setItem(row, column, cells.at(column));
    renumberRows(row);
}

void SubtitleTableModel::resetWordCutStates()
{
    const QMutexLocker locker(&m_mutex);
    for (int row = 0; row < rowCount(); ++row) {
        if (SubtitleModelItem* dialog = cell(row, DialogColumn))
            dialog->setData(0, kCutStateRole);
        auto entry = m_pending.find(item(row, IndexColumn));
        if (entry != m_pending.end())
            entry->words = ++m_requestCounter;
    }
}

void SubtitleTableModel::requestCutForDubSyllable(
    int row, const QStringList& lines, const QList<HighlightHelper::HighlightCondition>& conditions)
{
    const QMutexLocker locker(&m_mutex);
    QStandardItem* index = item(row, IndexColumn);
    SubtitleModelItem* dubText = cell(row, DubTextColumn);
    auto entry = m_pending.find(index);
    if (!dubText || entry == m_pending.end())
        return;
    entry->syllable = ++m_requestCounter;
    // Marked before the request leaves, so that an answer delivered directly is not overwritten.
    dubText->setData(1, kCutStateRole);
    emit onCutForDubSyllable(index, entry->syllable, lines, conditions);
}

QList<WordCutRequest> SubtitleTableModel::wordCutRequests(
    int first, int last, const QList<HighlightHelper::HighlightCondition>& conditions) const
{
    QList<WordCutRequest> requests;
    const int rows = rowCount();
    const bool visible = first >= 0 && first <= last;
    for (int row = first; visible && row <= last && row < rows; ++row)
        if (needsWordCut(row))
            requests << wordCutRequest(row, conditions);
    int firstUncut = rows;
    for (int row = m_firstUncutRow; row < rows; ++row) {
        if (!needsWordCut(row))
            continue;
        firstUncut = qMin(firstUncut, row);
        if (!visible || row < first || row > last) {
            requests << wordCutRequest(row, conditions);
            break;
        }
    }
    m_firstUncutRow = firstUncut;
    return requests;
}

bool SubtitleTableModel::isItemPending(QStandardItem* item) const
{
    const QMutexLocker locker(&m_mutex);
    return m_pending.contains(item);
}

int SubtitleTableModel::pendingCalcCount(QStandardItem* item) const
{
    const QMutexLocker locker(&m_mutex);
    return m_pending.value(item).syllable;
}

void SubtitleTableModel::onFinishedCutForWords(QStandardItem* item, int pendingCount,
                                               const CutResult& result)
{
    const QMutexLocker locker(&m_mutex);
    const auto entry = m_pending.constFind(item);
    if (entry != m_pending.cend() && entry->words == pendingCount)
        storeResult(item, DialogColumn, result);
}

void SubtitleTableModel::onFinishedCutForDubSyllable(QStandardItem* item, int pendingCount,
                                                     const CutResult& result)
{
    const QMutexLocker locker(&m_mutex);
    const auto entry = m_pending.constFind(item);
    if (entry != m_pending.cend() && entry->syllable == pendingCount)
        storeResult(item, DubTextColumn, result);
}

QList<QStandardItem*> SubtitleTableModel::makeRow(const SubCtx::SubtitleDialog& dialog)
{
    // Read on the GUI thread, where the cells are built; the worker reads the copy.
    const GlobalSettings* settings = GlobalSettings::instance();
    m_translationLineFirst = settings->translationProperty.translationLineFirst;
    // Cells without content are left empty; the item prototype makes them when something is
    // first stored there. Most of a film's rows never need them.
    QList<QStandardItem*> cells;
    cells.reserve(kColumnCount);
    for (int column = 0; column < kColumnCount; ++column)
        cells << nullptr;
    cells[IndexColumn] = new SubtitleModelItem(new SubCtx::SubtitleDialog(dialog));
    cells[DialogColumn] =
        new SubtitleModelItem(SubCtx::joinTexts(dialog.ext, m_translationLineFirst), nullptr);
    cells[DubTextColumn] = new SubtitleModelItem(
        settings->dubTargetIsTranslation ? dialog.ext.translation : dialog.ext.original, nullptr);
    // A fresh word-cut number: an answer for a removed row must not fit a new row whose index
    // cell took the freed address.
    PendingEntry entry;
    entry.words = ++m_requestCounter;
    m_pending.insert(cells.at(IndexColumn), entry);
    return cells;
}

void SubtitleTableModel::releaseRows()
{
    QHash<QStandardItem*, PendingEntry> pending;
    pending.swap(m_pending);
    std::vector<QStandardItem*> cells;
    cells.reserve(static_cast<std::size_t>(rowCount()) * 3);
    // From the last row on, so that no row moves up.
    for (int row = rowCount() - 1; row >= 0; --row) {
        for (QStandardItem* cell : takeRow(row)) {
            if (cell)
                cells.push_back(cell);
        }
    }
    // Cells taken out of the model belong to no model and no parent, and the worker keeps only
    // addresses it checks against the entries before following them: any thread may delete them.
    if (!cells.empty())
        QtConcurrent::run([cells = std::move(cells), pending = std::move(pending)]() mutable {
            pending.clear();
            for (QStandardItem* cell : cells)
                delete cell;
        });
}

void SubtitleTableModel::storeResult(QStandardItem* indexItem, int column, const CutResult& result)
{
    SubtitleModelItem* target = cell(indexItem->row(), column);
    if (!target)
        return;
    target->setData(QVariant::fromValue(result), kCutResultRole);
    target->setData(2, kCutStateRole);
}

SubtitleModelItem* SubtitleTableModel::cell(int row, int column) const
{
    return dynamic_cast<SubtitleModelItem*>(item(row, column));
}

void SubtitleTableModel::watchForUncutRows()
{
    // Signals rather than the model's own writers, so that direct item writes and sorting count.
    const auto lowerTo = [this](int row) { m_firstUncutRow = qMin(m_firstUncutRow, qMax(row, 0)); };
    const auto fromTop = [this] { m_firstUncutRow = 0; };
    connect(this, &QAbstractItemModel::dataChanged, this,
            [lowerTo](const QModelIndex& topLeft, const QModelIndex&, const QVector<int>& roles) {
                if (roles.isEmpty() || roles.contains(kCutStateRole))
                    lowerTo(topLeft.row());
            });
    connect(this, &QAbstractItemModel::rowsInserted, this,
            [lowerTo](const QModelIndex&, int first, int) { lowerTo(first); });
    connect(this, &QAbstractItemModel::rowsRemoved, this,
            [lowerTo](const QModelIndex&, int first, int) { lowerTo(first); });
    connect(this, &QAbstractItemModel::rowsMoved, this, fromTop);
    connect(this, &QAbstractItemModel::layoutChanged, this, fromTop);
    connect(this, &QAbstractItemModel::modelReset, this, fromTop);
}

bool SubtitleTableModel::needsWordCut(int row) const
{
    const SubtitleModelItem* dialog = cell(row, DialogColumn);
    if (!dialog || !item(row, IndexColumn))
        return false;
    const QVariant state = dialog->data(kCutStateRole);
    return !state.isValid() || state.toInt() == 0;
}

WordCutRequest SubtitleTableModel::wordCutRequest(
    int row, const QList<HighlightHelper::HighlightCondition>& conditions) const
{
    WordCutRequest request;
    request.rowKey = item(row, IndexColumn);
    request.number = m_pending.value(request.rowKey).words;
    request.lines = cell(row, DialogColumn)->text().split(QLatin1Char('\n'));
    QSet<int> translationLines;
    QSet<int> originalLines;
    SubCtx::textLineIndexes(dialogAt(row).ext, m_translationLineFirst, translationLines,
                            originalLines);
    for (int line = 0; line < request.lines.size(); ++line)
        request.lineScopes << (translationLines.contains(line) ? WordCutRequest::kTranslationLine
                               : originalLines.contains(line)  ? WordCutRequest::kOriginalLine
                                                               : 0);
    request.conditions = conditions;
    request.punctuation = m_document.replaceSpace;
    return request;
}
