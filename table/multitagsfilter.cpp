#include "table/multitagsfilter.h"

#include "document/subctx_tags.h"
#include "table/subtitlemodelitem.h"

void MultiTagsFilter::setTags(const QList<QPair<QString, QString>>& tags)
{
    m_selection = tags;
    // A selection of one pair gives the groups "all" and "no tagged" their special meaning; the
    // same pair twice is matched by the tag rule alone.
    if (m_selection.size() == 1)
        m_selection.append(m_selection.first());
}

bool MultiTagsFilter::isFilteredOut(const QStandardItem* item) const
{
    const auto* row = dynamic_cast<const SubtitleModelItem*>(item);
    return !row || !matches(row->dialog());
}

bool MultiTagsFilter::matches(const SubCtx::SubtitleDialog& dialog) const
{
    if (m_selection.isEmpty())
        return false;
    QList<int> rows;
    SubCtx::rowsMatchingTags({dialog}, rows, m_selection);
    return !rows.isEmpty();
}
