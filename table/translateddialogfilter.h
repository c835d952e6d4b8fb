#pragma once
// Passes the lines whose translation is not empty; spaces alone count as text.

#include "table/subtitledialogfilterbase.h"

class TranslatedDialogFilter : public SubtitleDialogFilterBase
{
public:
    using SubtitleDialogFilterBase::SubtitleDialogFilterBase;

    bool accept(const SubCtx::SubtitleDialog& dialog) const override
    {
        return !dialog.ext.translation.isEmpty();
    }
};
