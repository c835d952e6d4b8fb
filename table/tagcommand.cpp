/*
 * The old tags are copied at construction, before the first redo overwrites them, and undo writes
 * them back by the same row numbers. Redo also works out the row ranges that undo selects
 * afterwards.
 */
#include "table/tagcommand.h"

#include "table/subtitlemodelbase.h"

TagCommand::TagCommand(QTableView* view, const QList<int>& rows, const QList<Tags>& newTags,
                       CommonCommandCallBack* callBack)
    : m_context(view, callBack)
    , m_rows(rows)
    // Without any list the rows lose their tags rather than read past the end.
    , m_newTags(newTags.isEmpty() ? QList<Tags>{Tags()} : newTags)
{
    m_oldTags.reserve(m_rows.size());
    for (int row : qAsConst(m_rows))
        m_oldTags << m_context.model()->dialogTags(row);
}

void TagCommand::redo()
{
    m_context.switchPart();
    m_ranges = TableCommandContext::rangesOfRows(m_rows);
    // Three rows with three lists pair up by index; three rows with two lists all take the first,
    // which exists because the constructor never leaves the list empty.
    const bool onePerRow = m_newTags.size() == m_rows.size();
    for (int i = 0; i < m_rows.size(); ++i)
        m_context.model()->setDialogTags(m_rows.at(i), onePerRow ? m_newTags.at(i)
                                                                 : m_newTags.first());
}

void TagCommand::undo()
{
    m_context.switchPart();
    for (int i = 0; i < m_rows.size(); ++i)
        m_context.model()->setDialogTags(m_rows.at(i), m_oldTags.at(i));
    Common::selectRowRanges(m_context.view(), m_ranges);
    if (!m_ranges.isEmpty())
        Common::scrollToRow(m_context.view(), m_rows.first());
}
