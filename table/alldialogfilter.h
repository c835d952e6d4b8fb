/*
 * Ignores the line it is given and answers true; its constructors come from the base.
 */
#pragma once
// Passes every line.

#include "table/subtitledialogfilterbase.h"

class AllDialogFilter : public SubtitleDialogFilterBase
{
public:
    using SubtitleDialogFilterBase::SubtitleDialogFilterBase;

    bool accept(const SubCtx::SubtitleDialog&) const override { return true; }
};
