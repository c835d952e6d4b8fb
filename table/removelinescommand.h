#pragma once
// Removes rows; undo puts each line back at its old row, in its old part.

#include "widgets/common_views.h"
#include "table/tablecommandcontext.h"

#include <QList>
#include <QStringList>
#include <QUndoCommand>

class RemoveLinesCommand : public QUndoCommand
{
public:
    // Rows outside the table and repeated rows are left out.
    RemoveLinesCommand(QTableView* view, const QList<int>& rows, CommonCommandCallBack* callBack);

    void undo() override;
    void redo() override;

private:
    TableCommandContext m_context;
    QList<int> m_rows; // ascending
    QList<SubCtx::SubtitleDialog> m_removedLines;
    QStringList m_removedPartIds;
    QList<Common::RowRange> m_ranges;
};
