#pragma once
// The table editor's insert, offset and split questions through the real modal dialogs; row
// spacing has no dialog yet and answers as cancelled.

#include "table/lineeditdialogs.h"

class ModalLineEditDialogs : public LineEditDialogs
{
public:
    bool insertMultiLines(QWidget* parent, InsertMultiLines& result) override;
    bool offsetTime(QWidget* parent, int currentStartMs, OffsetTime& result) override;
    bool splitSubtitle(QWidget* parent, const SubCtx::SubExtData& text,
                       QList<SubCtx::SubExtData>& pieces) override;
};
