/*
 * Answers false without reading the item, so even a null pointer gets that answer.
 */
#pragma once
// Shows every row.

#include "table/commonitemfilterbase.h"

class AllFilter : public CommonItemFilterBase
{
public:
    bool isFilteredOut(const QStandardItem*) const override { return false; }
};
