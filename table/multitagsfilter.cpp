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
    if (!row || m_selection.isEmpty())
        return true;
    QList<int> matches;
    SubCtx::rowsMatchingTags({row->dialog()}, matches, m_selection);
    return matches.isEmpty();
}
