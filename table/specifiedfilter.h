#pragma once
// Shows an explicit set of rows.

#include "table/commonitemfilterbase.h"

#include <QList>
#include <QSet>

class SpecifiedFilter : public CommonItemFilterBase
{
public:
    void setRows(const QList<int>& rows);

    bool isFilteredOut(const QStandardItem* item) const override;

private:
    QSet<int> m_rows;
};
