/*
 * Looks at the postil list alone, so the line's text, tags and times play no part.
 */
#pragma once
// Passes the lines without postils.

#include "table/subtitledialogfilterbase.h"

class NoAnnotationDialogFilter : public SubtitleDialogFilterBase
{
public:
    using SubtitleDialogFilterBase::SubtitleDialogFilterBase;

    bool accept(const SubCtx::SubtitleDialog& dialog) const override
    {
        return dialog.postils.isEmpty();
    }
};
