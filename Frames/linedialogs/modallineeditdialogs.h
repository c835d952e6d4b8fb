#pragma once
// The table editor's insert, offset, split and row-spacing questions through the real modal
// dialogs.

#include "table/lineeditdialogs.h"

class ModalLineEditDialogs : public LineEditDialogs
{
public:
    bool insertMultiLines(QWidget* parent, InsertMultiLines& result) override;
    bool offsetTime(QWidget* parent, int currentStartMs, OffsetTime& result) override;
    bool splitSubtitle(QWidget* parent, const SubCtx::SubExtData& text,
                       QList<SubCtx::SubExtData>& pieces) override;
    bool adjustRowSpacing(QWidget* parent, SubtitleModelBase* model,
                          ChangedLines& changed) override;
};
