#pragma once
// Passes the lines with at least one postil.

#include "table/subtitledialogfilterbase.h"

class HasAnnotationDialogFilter : public SubtitleDialogFilterBase
{
public:
    using SubtitleDialogFilterBase::SubtitleDialogFilterBase;

    bool accept(const SubCtx::SubtitleDialog& dialog) const override
    {
        return !dialog.postils.isEmpty();
    }
};
