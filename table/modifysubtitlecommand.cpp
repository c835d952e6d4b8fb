/*
 * Runs a change of lines as an undo step. The constructors drop the rows the model does not have;
 * the first redo writes the new side and records what the rows held, and later redos and undos
 * replay one side through write(). For each row m_wholeLine gives the place of its line in
 * m_newLines and m_oldLines, or -1 when m_retimes holds its old and new times instead. Undo relies
 * on that first redo, since nothing else fills the old side.
 */
#include "table/modifysubtitlecommand.h"

#include "table/subtitlemodelbase.h"

#include <algorithm>

ModifySubtitleCommand::ModifySubtitleCommand(QTableView* view, const QList<int>& rows,
                                             QList<SubCtx::SubtitleDialog> newLines,
                                             CommonCommandCallBack* callBack)
    : m_context(view, callBack)
    , m_rows(rows.mid(0, newLines.size()))
    , m_newLines(newLines.mid(0, rows.size()))
{
    // A row that is not there would leave the lines given back by the model one short.
    const SubtitleModelBase* model = m_context.model();
    // Going from the end keeps the indexes still to be visited valid while both lists lose the
    // same place.
    for (int i = m_rows.size() - 1; i >= 0; --i) {
        if (!model->dialogPointer(m_rows.at(i))) {
            m_rows.removeAt(i);
            m_newLines.removeAt(i);
        }
    }
    m_ranges = TableCommandContext::rangesOfRows(m_rows);
}

ModifySubtitleCommand::ModifySubtitleCommand(QTableView* view, const QList<int>& rows,
                                             const QVector<Times>& newTimes,
                                             CommonCommandCallBack* callBack)
    : m_context(view, callBack)
    , m_timesOnly(true)
{
    const SubtitleModelBase* model = m_context.model();
    // The longer list is cut to the shorter: three rows with two pairs of times move two rows.
    const int count = qMin(rows.size(), newTimes.size());
    for (int i = 0; i < count; ++i) {
        if (!model->dialogPointer(rows.at(i)))
            continue;
        m_rows << rows.at(i);
        // The old times stay 0 until firstRetime() reads them from the model.
        m_retimes.append({0, 0, newTimes.at(i).first, newTimes.at(i).second});
    }
    // With -1 for every row, write() takes the retiming path from the first redo on.
    m_wholeLine.fill(-1, m_rows.size());
    m_ranges = TableCommandContext::rangesOfRows(m_rows);
}

void ModifySubtitleCommand::redo()
{
    m_context.switchPart();
    if (!m_oldLinesKept) {
        if (m_timesOnly)
            firstRetime();
        else
            firstRedo();
        m_oldLinesKept = true;
        return;
    }
    write(Side::New, m_rows);
}

void ModifySubtitleCommand::undo()
{
    m_context.switchPart();
    // A change cut short wrote fewer rows: the rest are left as they are.
    write(Side::Old, m_rows.mid(0, m_writtenRows));
    Common::selectRowRanges(m_context.view(), m_ranges);
    if (!m_ranges.isEmpty())
        Common::scrollToRow(m_context.view(), m_rows.first());
}

void ModifySubtitleCommand::firstRedo()
{
    SubtitleModelBase* model = m_context.model();
    m_wholeLine.resize(m_rows.size());
    m_retimes.resize(m_rows.size());
    QList<SubCtx::SubtitleDialog> wholeNewLines;
    for (int i = 0; i < m_rows.size(); ++i) {
        const SubCtx::SubtitleDialog& line = m_newLines.at(i);
        const SubCtx::SubtitleDialog* held = model->dialogPointer(m_rows.at(i));
        // The stamp `time` has to match as well, because Retime has no place for it. A line going
        // from 1000-2000 to 1500-2500 under the same stamp keeps four numbers; under a new stamp
        // it is kept whole.
        if (held && held->time == line.time && SubtitleModelBase::onlyTimesDiffer(*held, line)) {
            m_wholeLine[i] = -1;
            m_retimes[i] = {held->start, held->end, line.start, line.end};
            continue;
        }
        // The place is read before the append: rows that are whole, retimed, whole get 0, -1, 1,
        // and the list ends with two lines.
        m_wholeLine[i] = wholeNewLines.size();
        wholeNewLines.append(line);
    }
    // The retimed rows' new lines are made from the rows themselves as they are written.
    m_newLines = std::move(wholeNewLines);
    // The write comes after the list is packed, since lineAt() looks lines up by the places in
    // m_wholeLine.
    const ReplacedLines replaced = write(Side::New, m_rows);
    m_writtenRows = replaced.size();
    m_oldLines.clear();
    // Old lines are added in the same order as the new ones, so one place serves both lists.
    for (int i = 0; i < m_writtenRows; ++i) {
        if (m_wholeLine.at(i) >= 0)
            m_oldLines.append(replaced.line(i, model->dialogAt(m_rows.at(i))));
    }
}

void ModifySubtitleCommand::firstRetime()
{
    const SubtitleModelBase* model = m_context.model();
    for (int i = 0; i < m_rows.size(); ++i) {
        // The times have to be read before the write below replaces them.
        const SubCtx::SubtitleDialog* held = model->dialogPointer(m_rows.at(i));
        m_retimes[i].oldStart = held ? held->start : 0;
        m_retimes[i].oldEnd = held ? held->end : 0;
    }
    m_writtenRows = write(Side::New, m_rows).size();
}

ReplacedLines ModifySubtitleCommand::write(Side side, const QList<int>& rows) const
{
    SubtitleModelBase* model = m_context.model();
    // One whole line is enough to send all the rows through lineAt(). The index i counts within
    // `rows` but is used on the lists kept per row of m_rows, so `rows` must be m_rows or a
    // leading part of it, as undo() passes.
    if (std::all_of(m_wholeLine.cbegin(), m_wholeLine.cend(), [](int whole) { return whole < 0; }))
        return model->retimeDialogs(
            rows, [this, side](int i) { return timesAt(side, i); }, true);
    return model->updateDialogs(rows, [this, side](int i) { return lineAt(side, i); }, true);
}

ModifySubtitleCommand::Times ModifySubtitleCommand::timesAt(Side side, int i) const
{
    const Retime& times = m_retimes.at(i);
    return side == Side::New ? Times{times.newStart, times.newEnd}
                             : Times{times.oldStart, times.oldEnd};
}

SubCtx::SubtitleDialog ModifySubtitleCommand::lineAt(Side side, int i) const
{
    const int whole = m_wholeLine.at(i);
    if (whole >= 0)
        return side == Side::New ? m_newLines.at(whole) : m_oldLines.at(whole);
    const SubCtx::SubtitleDialog* held = m_context.model()->dialogPointer(m_rows.at(i));
    SubCtx::SubtitleDialog line = held ? *held : SubCtx::SubtitleDialog();
    const Times times = timesAt(side, i);
    line.start = times.first;
    line.end = times.second;
    return line;
}

bool ModifySubtitleCommand::takeNewLines(const ModifySubtitleCommand& later)
{
    // A retimed row's lines come from the model, which holds the later command's now.
    const auto retimed = [](const ModifySubtitleCommand& command) {
        return command.m_wholeLine.contains(-1);
    };
    if (later.m_rows != m_rows || retimed(*this) || retimed(later))
        return false;
    m_newLines = later.m_newLines;
    return true;
}

bool ModifySubtitleCommand::takeRowsOf(const ModifySubtitleCommand& later)
{
    // Retimed rows and changes cut short keep no whole lines to take over.
    const auto whole = [](const ModifySubtitleCommand& command) {
        return !command.m_wholeLine.contains(-1) && command.m_writtenRows == command.m_rows.size();
    };
    if (!whole(*this) || !whole(later))
        return false;
    for (int i = 0; i < later.m_rows.size(); ++i) {
        const int row = later.m_rows.at(i);
        const SubCtx::SubtitleDialog& newLine = later.m_newLines.at(later.m_wholeLine.at(i));
        const int held = m_rows.indexOf(row);
        // A command holding rows 4 and 7 that takes in 7 and 9 ends with 4, 7, 9: row 7 gets only
        // the later new line, row 9 brings its new and old lines.
        if (held >= 0) {
            m_newLines[m_wholeLine.at(held)] = newLine;
            continue;
        }
        m_rows.append(row);
        m_wholeLine.append(m_newLines.size());
        // An unread entry, there to keep the list at one per row.
        m_retimes.append(Retime());
        m_newLines.append(newLine);
        m_oldLines.append(later.m_oldLines.at(later.m_wholeLine.at(i)));
    }
    m_writtenRows = m_rows.size();
    m_ranges = TableCommandContext::rangesOfRows(m_rows);
    return true;
}
