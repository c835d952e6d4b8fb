#include "table/tagfilter.h"

#include "table/subtitlemodelitem.h"

TagFilter::TagFilter(bool showTagged)
    : m_showTagged(showTagged)
{
}

// With m_showTagged set, an untagged row compares true and is hidden; items of another type are
// always hidden.
bool TagFilter::isFilteredOut(const QStandardItem* item) const
{
    const auto* row = dynamic_cast<const SubtitleModelItem*>(item);
    if (!row)
        return true;
    return row->dialog().tags.isEmpty() == m_showTagged;
}
