/*
 * Looks at the line's own tag list alone: a single tag, whatever its group, refuses it.
 */
#pragma once
// Passes the lines without tags.

#include "table/subtitledialogfilterbase.h"

class NoTagDialogFilter : public SubtitleDialogFilterBase
{
public:
    using SubtitleDialogFilterBase::SubtitleDialogFilterBase;

    bool accept(const SubCtx::SubtitleDialog& dialog) const override
    {
        return dialog.tags.isEmpty();
    }
};
