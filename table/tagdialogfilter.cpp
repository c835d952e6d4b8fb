/*
 * A linear search through the line's tags compares only the second of each pair, exactly and with
 * case.
 */
#include "table/tagdialogfilter.h"

TagDialogFilter::TagDialogFilter(const SubtitleModelBase* model, const QString& tagName)
    : SubtitleDialogFilterBase(model)
    , m_tagName(tagName)
{
}

bool TagDialogFilter::accept(const SubCtx::SubtitleDialog& dialog) const
{
    for (const auto& tag : dialog.tags) {
        if (tag.second == m_tagName)
            return true;
    }
    return false;
}
