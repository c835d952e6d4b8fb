/*
 * Judges by the translation alone: one holding just a space is not empty, so its line is refused.
 */
#pragma once
// Passes the lines without a translation.

#include "table/subtitledialogfilterbase.h"

class NoTranslatedDialogFilter : public SubtitleDialogFilterBase
{
public:
    using SubtitleDialogFilterBase::SubtitleDialogFilterBase;

    bool accept(const SubCtx::SubtitleDialog& dialog) const override
    {
        return dialog.ext.translation.isEmpty();
    }
};
