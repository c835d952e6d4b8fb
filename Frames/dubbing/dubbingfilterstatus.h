#pragma once
// Shows the lines whose current dub record has one status.

#include "table/commonitemfilterbase.h"

class DubbingFilterStatus : public CommonItemFilterBase
{
public:
    // `cloneRecords` non-zero: the clone records are read, else the synthetic ones.
    DubbingFilterStatus(int wantedStatus, int cloneRecords);

    bool isFilteredOut(const QStandardItem* item) const override;

private:
    int m_wantedStatus;
    int m_cloneRecords;
};
