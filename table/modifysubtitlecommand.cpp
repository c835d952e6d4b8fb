#include "table/modifysubtitlecommand.h"

#include "table/subtitlemodelbase.h"

ModifySubtitleCommand::ModifySubtitleCommand(QTableView* view, const QList<int>& rows,
                                             const QList<SubCtx::SubtitleDialog>& newLines,
                                             CommonCommandCallBack* callBack)
    : m_context(view, callBack)
    , m_rows(rows.mid(0, newLines.size()))
    , m_newLines(newLines.mid(0, rows.size()))
{
    m_oldLines.reserve(m_rows.size());
    for (int row : qAsConst(m_rows))
        m_oldLines << m_context.model()->dialogAt(row);
}

void ModifySubtitleCommand::redo()
{
    m_context.switchPart();
    m_ranges = Common::rowsToRanges(m_rows);
    apply(m_newLines);
}

void ModifySubtitleCommand::undo()
{
    m_context.switchPart();
    apply(m_oldLines);
    Common::selectRowRanges(m_context.view(), m_ranges);
    if (!m_ranges.isEmpty())
        Common::scrollToRow(m_context.view(), m_rows.first());
}

void ModifySubtitleCommand::apply(const QList<SubCtx::SubtitleDialog>& lines)
{
    m_context.model()->updateDialogs(m_rows, lines, true);
}
