/*
 * Works out the order afresh at each redo and moves the rows by it; undo compares no keys.
 */
#include "table/sortcommand.h"

#include "table/subtitlemodelbase.h"

SortCommand::SortCommand(QTableView* view, int column, int sortOrder,
                         CommonCommandCallBack* callBack)
    : m_context(view, callBack)
    , m_column(column)
    , m_order(static_cast<Qt::SortOrder>(sortOrder))
{
}

void SortCommand::redo()
{
    SubtitleModelBase* model = m_context.model();
    m_context.switchPart();
    model->setSortRole(SubtitleModelBase::kRawValueRole);
    m_oldRows = model->sortedOrder(m_column, m_order);
    // The rows are numbered as they move.
    model->permuteRows(m_oldRows);
}

void SortCommand::undo()
{
    SubtitleModelBase* model = m_context.model();
    m_context.switchPart();
    // For old rows 2, 0, 1 the inverse is 1, 2, 0, which sends the top line back to row 2.
    model->permuteRows(SubtitleModelBase::invertedOrder(m_oldRows));
}
