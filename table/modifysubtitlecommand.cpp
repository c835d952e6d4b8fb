#include "table/modifysubtitlecommand.h"

#include "table/subtitlemodelbase.h"

ModifySubtitleCommand::ModifySubtitleCommand(QTableView* view, const QList<int>& rows,
                                             const QList<SubCtx::SubtitleDialog>& newLines,
                                             CommonCommandCallBack* callBack)
    : m_context(view, callBack)
    , m_rows(rows.mid(0, newLines.size()))
    , m_newLines(newLines.mid(0, rows.size()))
{
    // A row that is not there would leave the lines given back by the model one short.
    const SubtitleModelBase* model = m_context.model();
    for (int i = m_rows.size() - 1; i >= 0; --i) {
        if (!model->dialogPointer(m_rows.at(i))) {
            m_rows.removeAt(i);
            m_newLines.removeAt(i);
        }
    }
    m_ranges = TableCommandContext::rangesOfRows(m_rows);
}

void ModifySubtitleCommand::redo()
{
    m_context.switchPart();
    const QVector<SubCtx::SubtitleDialog> replaced =
        m_context.model()->updateDialogs(m_rows, m_newLines, true);
    // The lines before the first change are the ones to put back, without a copy of their own.
    if (!m_oldLinesKept) {
        m_oldLines = replaced;
        m_oldLinesKept = true;
    }
}

void ModifySubtitleCommand::undo()
{
    m_context.switchPart();
    m_context.model()->updateDialogs(m_rows, m_oldLines, true);
    Common::selectRowRanges(m_context.view(), m_ranges);
    if (!m_ranges.isEmpty())
        Common::scrollToRow(m_context.view(), m_rows.first());
}

bool ModifySubtitleCommand::takeNewLines(const ModifySubtitleCommand& later)
{
    if (later.m_rows != m_rows)
        return false;
    m_newLines = later.m_newLines;
    return true;
}

void ModifySubtitleCommand::takeRowsOf(const ModifySubtitleCommand& later)
{
    for (int i = 0; i < later.m_rows.size(); ++i) {
        const int row = later.m_rows.at(i);
        const int held = m_rows.indexOf(row);
        if (held >= 0) {
            m_newLines[held] = later.m_newLines.at(i);
            continue;
        }
        m_rows.append(row);
        m_newLines.append(later.m_newLines.at(i));
        m_oldLines.append(later.m_oldLines.at(i));
    }
    m_ranges = TableCommandContext::rangesOfRows(m_rows);
}
