#pragma once
// Replaces the lines of some rows; the i-th new line takes the place of the i-th row's line.

#include "widgets/common_views.h"
#include "table/tablecommandcontext.h"

#include <QList>
#include <QUndoCommand>

class ModifySubtitleCommand : public QUndoCommand
{
public:
    // The rows must exist: their lines are read here.
    ModifySubtitleCommand(QTableView* view, const QList<int>& rows,
                          const QList<SubCtx::SubtitleDialog>& newLines,
                          CommonCommandCallBack* callBack);

    void undo() override;
    void redo() override;

private:
    void apply(const QList<SubCtx::SubtitleDialog>& lines);

    TableCommandContext m_context;
    QList<int> m_rows;
    QList<SubCtx::SubtitleDialog> m_oldLines;
    QList<SubCtx::SubtitleDialog> m_newLines;
    QList<Common::RowRange> m_ranges;
};
