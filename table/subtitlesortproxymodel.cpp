/*
 * Orders source rows by their start and end times and hides those the filter refuses. Both
 * overrides work on source rows, and the times come from the raw values of the time cells, not
 * from their displayed text.
 */
#include "table/subtitlesortproxymodel.h"

#include "table/subtitlemodelitem.h"
#include "table/subtitletablemodel.h"

#include <tuple>
#include <utility>

namespace {

// Start and end of a source row, from the raw values its time cells keep.
std::pair<int, int> rowTimes(const QAbstractItemModel* model, int row)
{
    return {model->index(row, SubtitleTableModel::FromColumn)
                .data(SubtitleModelBase::kRawValueRole)
                .toInt(),
            model->index(row, SubtitleTableModel::ToColumn)
                .data(SubtitleModelBase::kRawValueRole)
                .toInt()};
}

} // namespace

SubtitleSortProxyModel::SubtitleSortProxyModel(QObject* parent, RowFilter filter)
    : QSortFilterProxyModel(parent)
    , m_filter(std::move(filter))
{
}

bool SubtitleSortProxyModel::filterAcceptsRow(int sourceRow, const QModelIndex&) const
{
    if (!m_filter)
        return true;
    const auto* model = qobject_cast<const SubtitleTableModel*>(sourceModel());
    // The filter needs a row's item, so with a filter set any other kind of source shows no rows.
    if (!model)
        return false;
    auto* row = SubtitleModelItem::of(model->item(sourceRow, 0));
    return row && m_filter(row);
}

bool SubtitleSortProxyModel::lessThan(const QModelIndex& left, const QModelIndex& right) const
{
    const QAbstractItemModel* model = left.model();
    // Pairs compare start first: (1000, 3000) comes before (1000, 4000), and both before (2000,
    // 2500).
    return rowTimes(model, left.row()) < rowTimes(model, right.row());
}
