#pragma once
// Appends the lines of another document at the end of the table and takes over its styles
// (merged by name) and its character set.

#include "table/tablecommandcontext.h"

#include <QUndoCommand>

class AppendSubtitlesCommand : public QUndoCommand
{
public:
    AppendSubtitlesCommand(QTableView* view, const SubCtx::SubtitleData& appended,
                           bool overwriteStyles, CommonCommandCallBack* callBack);

    void undo() override;
    void redo() override;

private:
    TableCommandContext m_context;
    SubCtx::SubtitleData m_appended;
    SubCtx::SubtitleData m_before;
    SubCtx::SubtitleData m_after;
};
