#pragma once
// A row filter of the subtitle tables, asked row by row with the row's column-0 item.

class QStandardItem;

class CommonItemFilterBase
{
public:
    virtual ~CommonItemFilterBase() = default;

    // True when the row is to be hidden.
    virtual bool isFilteredOut(const QStandardItem* item) const = 0;
};
