#pragma once
// Passes an explicit list of rows, whatever their lines hold.

#include "table/subtitledialogfilterbase.h"

#include <QList>

class SpecifiedDialogFilter : public SubtitleDialogFilterBase
{
public:
    using SubtitleDialogFilterBase::SubtitleDialogFilterBase;

    // Each row is kept once, at its first place; rows beyond the model are kept too.
    void setRows(const QList<int>& rows);

    bool accept(const SubCtx::SubtitleDialog&) const override { return true; }
    // The stored rows in their stored order.
    QList<int> filterRows() const override { return m_rows; }

private:
    QList<int> m_rows;
};
