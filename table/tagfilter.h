#pragma once
// Shows the tagged rows, or the untagged ones.

#include "table/commonitemfilterbase.h"

class TagFilter : public CommonItemFilterBase
{
public:
    explicit TagFilter(bool showTagged);

    bool isFilteredOut(const QStandardItem* item) const override;

private:
    bool m_showTagged;
};
