#pragma once
// Sorts the table by one column; undo puts back the exact order before, equal keys included.

#include "table/tablecommandcontext.h"

#include <QUndoCommand>
#include <QVector>

class SortCommand : public QUndoCommand
{
public:
    SortCommand(QTableView* view, int column, int sortOrder, CommonCommandCallBack* callBack);

    void undo() override;
    void redo() override;

private:
    TableCommandContext m_context;
    int m_column;
    Qt::SortOrder m_order;
    // The row before the sort of each row after it. Later commands' undos give back these very
    // rows, though often in cells and lines made anew, so the rows are known by place alone.
    QVector<int> m_oldRows;
};
