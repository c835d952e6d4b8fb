#pragma once
// Replaces the lines of some rows; the i-th new line takes the place of the i-th row's line.

#include "table/replacedlines.h"
#include "table/tablecommandcontext.h"
#include "widgets/common_views.h"

#include <QList>
#include <QPair>
#include <QVector>
#include <QUndoCommand>

class ModifySubtitleCommand : public QUndoCommand
{
public:
    // Rows that do not exist are left out. Lines handed over (moved in) are freed once the first
    // redo has seen them, before any row is written: a caller's copy of a film would double it.
    ModifySubtitleCommand(QTableView* view, const QList<int>& rows,
                          QList<SubCtx::SubtitleDialog> newLines, CommonCommandCallBack* callBack);
    // Moves the i-th row's line to the i-th (start, end), nothing else of it changed: no line is
    // copied to say so, and only the times are kept.
    using Times = QPair<int, int>;
    ModifySubtitleCommand(QTableView* view, const QList<int>& rows, const QVector<Times>& newTimes,
                          CommonCommandCallBack* callBack);

    void undo() override;
    void redo() override;

protected:
    // Keeps what this command restores and takes what the later one put into the same rows;
    // false for other rows.
    bool takeNewLines(const ModifySubtitleCommand& later);
    // Takes in the rows of a later command that has been done: its new lines, and for rows this
    // command does not hold yet what they held before it; false where either holds retimed rows
    // or was cut short.
    bool takeRowsOf(const ModifySubtitleCommand& later);

private:
    // The times of a row whose line changed in nothing else: all the command keeps of it once
    // it has run, where a shift of a film would otherwise hold two copies of every line.
    struct Retime {
        int oldStart = 0;
        int oldEnd = 0;
        int newStart = 0;
        int newEnd = 0;
    };
    enum class Side { Old, New };

    // The first redo: finds the rows only retimed and keeps their times instead of their lines.
    void firstRedo();
    // The first redo of a change of times alone: keeps the times the rows held.
    void firstRetime();
    // Writes one side of the change to the rows, those of a change of times alone in place.
    ReplacedLines write(Side side, const QList<int>& rows) const;
    // The line of the i-th row on one side of the change; a retimed row's from the line the
    // model holds, which differs from either side in its times alone.
    SubCtx::SubtitleDialog lineAt(Side side, int i) const;
    Times timesAt(Side side, int i) const;

    TableCommandContext m_context;
    QList<int> m_rows;
    // Before the first redo, the new line of every row; after it, of the rows whose change was
    // more than their times.
    QList<SubCtx::SubtitleDialog> m_newLines;
    // What those rows held before the first redo, as the model gave them back.
    QVector<SubCtx::SubtitleDialog> m_oldLines;
    int m_writtenRows = 0; // by the first redo: fewer than the rows when a load cut it short
    // Per row once the command has run: its place in the two lists above, -1 for a retimed row.
    QVector<int> m_wholeLine;
    QVector<Retime> m_retimes; // per row; only the retimed rows' entries are read
    bool m_oldLinesKept = false;
    bool m_timesOnly = false;
    QList<Common::RowRange> m_ranges;
};
