/*
 * Leaves both the chosen tags and the test to MultiTagsFilter.
 */
#include "table/multitagsdialogfilter.h"

void MultiTagsDialogFilter::setTags(const QList<QPair<QString, QString>>& tags)
{
    m_tags.setTags(tags);
}

bool MultiTagsDialogFilter::accept(const SubCtx::SubtitleDialog& dialog) const
{
    return m_tags.matches(dialog);
}
