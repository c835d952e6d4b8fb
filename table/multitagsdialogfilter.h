#pragma once
// Passes the lines that carry one of a chosen set of tags, matched as the tables' tag row filter
// matches them.

#include "table/multitagsfilter.h"
#include "table/subtitledialogfilterbase.h"

#include <QList>
#include <QPair>
#include <QString>

class MultiTagsDialogFilter : public SubtitleDialogFilterBase
{
public:
    using SubtitleDialogFilterBase::SubtitleDialogFilterBase;

    // Keys are (group, name) pairs; none at first, so no line passes.
    void setTags(const QList<QPair<QString, QString>>& tags);

    bool accept(const SubCtx::SubtitleDialog& dialog) const override;

private:
    MultiTagsFilter m_tags;
};
