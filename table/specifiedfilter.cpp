/*
 * Hides the items whose row lies outside a stored set.
 */
#include "table/specifiedfilter.h"

#include "table/subtitlemodelitem.h"

void SpecifiedFilter::setRows(const QList<int>& rows)
{
    m_rows = QSet<int>(rows.cbegin(), rows.cend());
}

bool SpecifiedFilter::isFilteredOut(const QStandardItem* item) const
{
    // A null item or one of another class fails the cast and is hidden.
    const auto* row = dynamic_cast<const SubtitleModelItem*>(item);
    return !row || !m_rows.contains(row->row());
}
