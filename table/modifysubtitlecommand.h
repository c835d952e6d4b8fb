#pragma once
// Replaces the lines of some rows; the i-th new line takes the place of the i-th row's line.

#include "widgets/common_views.h"
#include "table/tablecommandcontext.h"

#include <QList>
#include <QVector>
#include <QUndoCommand>

class ModifySubtitleCommand : public QUndoCommand
{
public:
    // Rows that do not exist are left out.
    ModifySubtitleCommand(QTableView* view, const QList<int>& rows,
                          const QList<SubCtx::SubtitleDialog>& newLines,
                          CommonCommandCallBack* callBack);

    void undo() override;
    void redo() override;

protected:
    // Keeps what this command restores and takes what the later one put into the same rows;
    // false for other rows.
    bool takeNewLines(const ModifySubtitleCommand& later);
    // Takes in the rows of a later command that has been done: its new lines, and for rows this
    // command does not hold yet what they held before it.
    void takeRowsOf(const ModifySubtitleCommand& later);

private:
    TableCommandContext m_context;
    QList<int> m_rows;
    QList<SubCtx::SubtitleDialog> m_newLines;
    // What the rows held before the first redo, as the model gave them back.
    QVector<SubCtx::SubtitleDialog> m_oldLines;
    bool m_oldLinesKept = false;
    QList<Common::RowRange> m_ranges;
};
