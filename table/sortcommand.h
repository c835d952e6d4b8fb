#pragma once
// Sorts the table by one column; undo puts back the exact order before, equal keys included.

#include "table/tablecommandcontext.h"

#include <QHash>
#include <QUndoCommand>

class QStandardItem;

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
    QHash<QStandardItem*, int> m_oldRows; // the row of each item of the column before the sort
};
