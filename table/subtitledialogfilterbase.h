#pragma once
// Decides which lines of a document a page shows. A filter reads the model at every call and
// keeps no copy of the lines, so its answers follow the current table.

#include "document/subctx.h"

#include <QList>

class SubtitleModelBase;

class SubtitleDialogFilterBase
{
public:
    // The model is not owned; a filter without one finds no rows.
    explicit SubtitleDialogFilterBase(const SubtitleModelBase* model);
    virtual ~SubtitleDialogFilterBase();

    virtual bool accept(const SubCtx::SubtitleDialog& dialog) const = 0;
    // The model rows whose line passes, ascending.
    virtual QList<int> filterRows() const;
    // The document with only the passing lines in its primary part; everything else is kept.
    virtual SubCtx::SubtitleData filterData(const SubCtx::SubtitleData& document) const;

protected:
    const SubtitleModelBase* model() const { return m_model; }

private:
    const SubtitleModelBase* m_model;
};
