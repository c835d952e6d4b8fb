#pragma once
// Shows the lines whose dub overlaps the next one, or those whose dub does not.

#include "table/commonitemfilterbase.h"

#include <QList>

class DubbingFilterOverlap : public CommonItemFilterBase
{
public:
    // `overlapItems` is the workspace's list, which outlives the filter.
    DubbingFilterOverlap(const QList<QStandardItem*>* overlapItems, bool wantOverlap);

    bool isFilteredOut(const QStandardItem* item) const override;

private:
    const QList<QStandardItem*>* m_overlapItems;
    bool m_wantOverlap;
};
