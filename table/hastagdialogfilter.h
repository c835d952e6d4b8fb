#pragma once
// Passes the lines that carry at least one tag.

#include "table/subtitledialogfilterbase.h"

class HasTagDialogFilter : public SubtitleDialogFilterBase
{
public:
    using SubtitleDialogFilterBase::SubtitleDialogFilterBase;

    bool accept(const SubCtx::SubtitleDialog& dialog) const override
    {
        return !dialog.tags.isEmpty();
    }
};
