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
    std::sort(m_rows.begin(), m_rows.end());
    m_rows.erase(std::unique(m_rows.begin(), m_rows.end()), m_rows.end());
}

void RemoveLinesCommand::redo()
{
    SubtitleModelBase* model = m_context.model();
    m_context.switchPart();
    m_ranges = Common::rowsToRanges(m_rows);
    m_removedLines.clear();
    m_removedPartIds.clear();
    model->setLoading(true);
    for (int i = 0; i < m_rows.size(); ++i) {
        // Every earlier removal has moved the later rows up by one.
        const int row = m_rows.at(i) - i;
        m_removedLines << model->dialogAt(row);
        m_removedPartIds << m_context.partIdOfRow(row);
        model->removeRow(row);
    }
    model->setLoading(false);
    m_context.announceRowCountChange(false);
    if (m_rows.isEmpty())
        return;
    model->renumberRows(m_rows.first());
    m_context.updateRowRange(-m_rows.size(), true);
}

void RemoveLinesCommand::undo()
{
    SubtitleModelBase* model = m_context.model();
    m_context.switchPart();
    model->setLoading(true);
    for (int i = 0; i < m_rows.size(); ++i)
        model->insertDialog(m_rows.at(i), m_removedLines.at(i), true, m_removedPartIds.at(i));
    model->setLoading(false);
    m_context.announceRowCountChange(true);
    if (m_rows.isEmpty())
        return;
    model->renumberRows(m_rows.first());
    Common::selectRowRanges(m_context.view(), m_ranges);
    Common::scrollToRow(m_context.view(), m_rows.first());
    m_context.updateRowRange(m_rows.size(), true);
}
