/*
 * Takes rows out of the table and puts them back. Each redo first copies the lines and part ids in
 * the order of m_rows, so undo can hand the model three lists that match place by place. The
 * loading flag is up only while rows are removed or inserted, and the change of row count is
 * announced after it is down.
 */
#include "table/removelinescommand.h"

#include "table/subtitlemodelbase.h"

#include <algorithm>

RemoveLinesCommand::RemoveLinesCommand(QTableView* view, const QList<int>& rows,
                                       CommonCommandCallBack* callBack)
    : m_context(view, callBack)
{
    const int rowCount = m_context.model()->rowCount();
    for (int row : rows)
        if (row >= 0 && row < rowCount)
            m_rows << row;
    // Repeats are only found side by side, hence the sort first: 5, 2, 5 becomes 2, 5.
    std::sort(m_rows.begin(), m_rows.end());
    m_rows.erase(std::unique(m_rows.begin(), m_rows.end()), m_rows.end());
}

void RemoveLinesCommand::redo()
{
    SubtitleModelBase* model = m_context.model();
    m_context.switchPart();
    m_ranges = TableCommandContext::rangesOfRows(m_rows);
    m_removedLines.clear();
    m_removedPartIds.clear();
    m_removedLines = model->linesOfRows(m_rows);
    for (int row : qAsConst(m_rows))
        m_removedPartIds << m_context.partIdOfRow(row);
    model->setLoading(true);
    model->removeRowList(m_rows);
    model->setLoading(false);
    m_context.announceRowCountChange(false);
    if (m_rows.isEmpty())
        return;
    // The first row is the topmost, as m_rows ascends.
    model->renumberRows(m_rows.first());
    m_context.updateRowRange(-m_rows.size(), true);
}

void RemoveLinesCommand::undo()
{
    SubtitleModelBase* model = m_context.model();
    m_context.switchPart();
    model->setLoading(true);
    model->insertDialogsAt(m_rows, m_removedLines, true, m_removedPartIds);
    model->setLoading(false);
    m_context.announceRowCountChange(true);
    if (m_rows.isEmpty())
        return;
    Common::selectRowRanges(m_context.view(), m_ranges);
    Common::scrollToRow(m_context.view(), m_rows.first());
    m_context.updateRowRange(m_rows.size(), true);
}
