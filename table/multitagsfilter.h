#pragma once
// Shows the rows that carry one of the selected tags: a selected top-level tag takes the tag and
// every tag of its group, a selected member takes every member of that name.

#include "document/subctx.h"
#include "table/commonitemfilterbase.h"

#include <QList>
#include <QPair>
#include <QString>

class MultiTagsFilter : public CommonItemFilterBase
{
public:
    // Keys are (group, name) pairs.
    void setTags(const QList<QPair<QString, QString>>& tags);

    bool isFilteredOut(const QStandardItem* item) const override;
    // True when one of the line's tags matches one of the keys.
    bool matches(const SubCtx::SubtitleDialog& dialog) const;

private:
    QList<QPair<QString, QString>> m_selection;
};
