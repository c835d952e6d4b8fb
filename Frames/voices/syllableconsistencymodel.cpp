/*
 * Mirrors the lines of a subtitle model that pass a filter into a flat table of texts. A sorting
 * proxy sits in between, and table row n is meant to show proxy row n, so row numbers are mapped
 * through the proxy before a line is read. The proxy's signals drive insertions, removals and
 * refills, while the syllable columns come from a callback that refreshItem and refreshCounts ask
 * again. A row must exist in the table before it is filled, and setSourceModel must run before
 * rows can be looked up.
 */
#include "Frames/voices/syllableconsistencymodel.h"

#include "core/globalsettings.h"
#include "document/common_dialogtext.h"
#include "document/subctx.h"
#include "document/subctx_time.h"
#include "table/subtitlemodelitem.h"
#include "table/subtitlesortproxymodel.h"
#include "table/subtitletablemodel.h"

#include <QColor>
#include <QLocale>

namespace {
QString timeText(int ms)
{
    return SubCtx::timeToString(ms, QStringLiteral(","));
}

QString numberText(int value)
{
    return QLocale(QLocale::English).toString(value);
}

bool hasTranslationLanguage()
{
    // -1 stands for no language chosen; refreshCounts then leaves the translated count blank.
    return GlobalSettings::instance()->translationProperty.translationLanguage != -1;
}
} // namespace

SyllableConsistencyModel::SyllableConsistencyModel(QObject* parent)
    : QStandardItemModel(0, SyllableColumnCount, parent)
{
    setHorizontalHeaderLabels({tr("index"), tr("from"), tr("to"), tr("original text"),
                               tr("translated text"), tr("duration"), tr("gap"),
                               tr("original syllable"), tr("translated syllable "),
                               tr("syllable difference"), tr("difference ratio")});
}

void SyllableConsistencyModel::setSourceModel(SubtitleModelBase* model, const RowFilter& filter)
{
    // The cast gives null for a model of another class. Times and texts are still filled then,
    // since they go through the proxy's source, but gaps, counts and rowItem depend on m_source
    // and stay empty.
    m_source = qobject_cast<SubtitleTableModel*>(model);
    m_proxy = new SubtitleSortProxyModel(this, filter);
    m_proxy->setSourceModel(model);
    m_proxy->setSortRole(1001);
    // Sorting comes before the loop below, so the rows are copied in their sorted order.
    m_proxy->sort(1, Qt::AscendingOrder);
    const SubCtx::SubtitleData document = model ? model->documentInfo() : SubCtx::SubtitleData();
    for (int row = 0; row < m_proxy->rowCount(); ++row) {
        // While row 0 is the last table row, its gap comes from the source's next line in time.
        // Filling row 1 refreshes row 0 as well, and its gap then runs to the line shown below it.
        insertLineRow(row);
        fillRowWith(row, document);
    }
    if (!model)
        return;
    connect(model, &SubtitleModelBase::dialogDataUpdated, this, [this](int sourceRow) {
        // A line the filter hides has no valid proxy index and needs no refresh.
        const QModelIndex shown = m_proxy->mapFromSource(m_proxy->sourceModel()->index(sourceRow, 0));
        if (shown.isValid())
            fillRow(shown.row());
    });
    connect(model, &SubtitleModelBase::cleared, this, &SyllableConsistencyModel::cleared);
    connect(model, &SubtitleModelBase::loaded, this, &SyllableConsistencyModel::loaded);
    connect(m_proxy, &QAbstractItemModel::rowsInserted, this,
            [this](const QModelIndex&, int first, int last) {
                // The proxy already holds the new rows here. The table takes them in before
                // filling, so that both agree on the row count when a fill looks at its
                // neighbours. For rows 2 to 3 the fills also refresh the gap of row 1, and
                // renumbering goes on from row 4.
                for (int row = first; row <= last; ++row)
                    insertLineRow(row);
                for (int row = first; row <= last; ++row)
                    fillRow(row);
                renumberFrom(last + 1);
            });
    // The table drops its rows now, but the gap of the line above waits for rowsRemoved: it is
    // read through the proxy, which still holds the rows at this point.
    connect(m_proxy, &QAbstractItemModel::rowsAboutToBeRemoved, this,
            [this](const QModelIndex&, int first, int last) { removeRows(first, last - first + 1); });
    connect(m_proxy, &QAbstractItemModel::rowsRemoved, this,
            [this](const QModelIndex&, int first) {
                // The row above has a new neighbour below it. With first = 0 the range is -1 to
                // -1, which refreshCounts clamps to 0 to -1 and so skips.
                refreshCounts(first - 1, first - 1);
                renumberFrom(first);
            });
    connect(m_proxy, &QAbstractItemModel::layoutChanged, this, [this] {
        const SubCtx::SubtitleData document = m_proxy->sourceModel()
            ? static_cast<SubtitleModelBase*>(m_proxy->sourceModel())->documentInfo()
            : SubCtx::SubtitleData();
        // A reordering keeps the number of rows, so the cells are rewritten in place.
        for (int row = 0; row < rowCount(); ++row)
            fillRowWith(row, document);
    });
}

void SyllableConsistencyModel::insertLineRow(int row)
{
    QList<QStandardItem*> items;
    for (int column = 0; column < SyllableColumnCount; ++column) {
        // The typed null picks the constructor that takes a line pointer; the line itself is read
        // from the source model.
        auto* item = new SubtitleModelItem(static_cast<SubCtx::SubtitleDialog*>(nullptr));
        if (column != OriginTextColumn && column != TransTextColumn)
            item->setTextAlignment(Qt::AlignCenter);
        items << item;
    }
    insertRow(row, items);
}

// Rows after an insertion or removal show their new numbers.
void SyllableConsistencyModel::renumberFrom(int row)
{
    for (; row < rowCount(); ++row)
        item(row, IndexColumn)->setText(QString::number(row + 1));
}

int SyllableConsistencyModel::sourceRowOf(int row) const
{
    // Callers take -1 as "no line behind this row".
    if (!m_proxy || row < 0 || row >= m_proxy->rowCount())
        return -1;
    return m_proxy->mapToSource(m_proxy->index(row, 0)).row();
}

SubtitleModelItem* SyllableConsistencyModel::rowItem(int row) const
{
    const int sourceRow = sourceRowOf(row);
    if (!m_source || sourceRow < 0)
        return nullptr;
    // The item belongs to the source model, and the cast relies on column 0 there holding
    // SubtitleModelItem objects.
    return static_cast<SubtitleModelItem*>(m_source->item(sourceRow, 0));
}

int SyllableConsistencyModel::rowOf(QStandardItem* item) const
{
    // The reverse of rowItem. An item of another model would give a meaningless row number, so it
    // yields -1, as does a line the filter hides.
    if (!m_proxy || !m_source || !item || item->model() != m_source)
        return -1;
    const QModelIndex shown = m_proxy->mapFromSource(m_source->index(item->row(), 0));
    return shown.isValid() ? shown.row() : -1;
}

void SyllableConsistencyModel::refreshItem(QStandardItem* item)
{
    const int row = rowOf(item);
    if (row >= 0)
        fillRow(row);
}

void SyllableConsistencyModel::fillRow(int row)
{
    if (!m_proxy || !m_proxy->sourceModel())
        return;
    // Fetches the document information for a single row; setSourceModel and the layoutChanged
    // handler fetch it once for their whole loop and call fillRowWith directly.
    fillRowWith(row, static_cast<SubtitleModelBase*>(m_proxy->sourceModel())->documentInfo());
}

void SyllableConsistencyModel::fillRowWith(int row, const SubCtx::SubtitleData& document)
{
    const int sourceRow = sourceRowOf(row);
    if (sourceRow < 0 || row >= rowCount())
        return;
    const auto* model = static_cast<SubtitleModelBase*>(m_proxy->sourceModel());
    const SubCtx::SubtitleDialog line = model->dialogAt(sourceRow);
    item(row, IndexColumn)->setText(QString::number(row + 1));
    item(row, FromColumn)->setText(timeText(line.start));
    item(row, ToColumn)->setText(timeText(line.end));
    item(row, OriginTextColumn)->setText(Common::processedDialogText(document, line.ext.original, 0));
    item(row, TransTextColumn)->setText(Common::processedDialogText(document, line.ext.translation, 0));
    item(row, DurationColumn)->setText(numberText(line.end - line.start));
    // The row above is refreshed too, because its gap ends where this line starts.
    refreshCounts(row - 1, row);
}

void SyllableConsistencyModel::refreshCounts(int from, int to)
{
    if (!m_source)
        return;
    // Callers may pass a range that reaches outside the table, such as row - 1 for row 0.
    from = qMax(from, 0);
    to = qMin(to, rowCount() - 1);
    const bool translated = hasTranslationLanguage();
    for (int row = from; row <= to; ++row) {
        const int sourceRow = sourceRowOf(row);
        if (sourceRow < 0)
            continue;
        const SubCtx::SubtitleDialog* line = m_source->dialogPointer(sourceRow);
        // The gap runs to the next shown line, so hidden lines in between count as part of it. The
        // last shown row takes the next line in time from the unfiltered source instead.
        const int nextSourceRow = row + 1 < rowCount() ? sourceRowOf(row + 1)
                                                      : m_source->nextRowInTimeOrder(sourceRow);
        const SubCtx::SubtitleDialog* next =
            nextSourceRow >= 0 ? m_source->dialogPointer(nextSourceRow) : nullptr;
        // A line ending at 2000 followed by one starting at 1800 gives -200; with no following
        // line the gap is 0.
        const int gap = next && line ? next->start - line->end : 0;
        item(row, GapColumn)->setText(numberText(gap));
        // Old counts, ratio and colour are cleared before the provider is asked, so a line that
        // has lost its counts does not go on showing them.
        for (int column = OriginSyllableColumn; column <= DifferenceRatioColumn; ++column)
            item(row, column)->setText(QString());
        item(row, DifferenceRatioColumn)->setData(QVariant(), kRatioRole);
        for (int column = 0; column < SyllableColumnCount; ++column)
            item(row, column)->setBackground(Qt::transparent);

        int translation = 0;
        int origin = 0;
        double overlapRatio = 0;
        double tooShortRatio = 0;
        SubtitleModelItem* lineItem = rowItem(row);
        if (!m_provider || !m_provider(lineItem, translation, origin, overlapRatio, tooShortRatio))
            continue;
        // The origin count is the divisor and must not be 0. 30 syllables against 20 give a
        // difference of 10 and a ratio of 0.5, above an overlap ratio of 0.2; 10 against 20 give
        // -0.5, below the limit of a too-short ratio of 0.3. A ratio equal to its limit leaves the
        // row uncoloured.
        if (translation > 0 && origin > 0) {
            const double ratio = double(translation - origin) / origin;
            item(row, SyllableDifferenceColumn)->setText(numberText(translation - origin));
            item(row, DifferenceRatioColumn)->setText(
                tr("%1%").arg(QString::number(ratio * 100, 'f', 1)));
            // Stored as a fraction: 0.5 here where the cell shows 50.0%.
            item(row, DifferenceRatioColumn)->setData(ratio, kRatioRole);
            QColor colour;
            if (ratio > overlapRatio)
                colour = QColor(QStringLiteral("#F08080"));
            else if (ratio < -tooShortRatio)
                colour = QColor(QStringLiteral("#B4B400"));
            if (colour.isValid()) {
                for (int column = 0; column < SyllableColumnCount; ++column)
                    item(row, column)->setBackground(colour);
            }
        }
        // Reached with a zero count as well, so the counts can show while difference and ratio
        // stay blank.
        item(row, OriginSyllableColumn)->setText(numberText(origin));
        if (translated)
            item(row, TransSyllableColumn)->setText(numberText(translation));
    }
}
