#pragma once
// A table model of one column, for tests of the code that drives a page's model: the real base
// with rows that show nothing but hold their lines.

#include "table/subtitlemodelbase.h"
#include "table/subtitlemodelitem.h"

class MemoryModel : public SubtitleModelBase
{
public:
    void updateRow(int) override {}
    QList<QStandardItem*> createRowItems(const SubCtx::SubtitleDialog& dialog) override
    {
        return {new SubtitleModelItem(new SubCtx::SubtitleDialog(dialog))};
    }

    QList<SubCtx::SubtitleDialog> lines() const
    {
        QList<SubCtx::SubtitleDialog> all;
        appendDialogs(0, rowCount(), all);
        return all;
    }
};
