#pragma once
// What every line undo command of a subtitle table holds and does the same way: the view and its
// model, the owning page's callback with the part that was current when the command was made,
// and the part ids of rows in a model that keeps parts.

#include "document/subctx.h"
#include "widgets/common_views.h"

#include <QString>
#include <QTableView>

class CommonCommandCallBack;
class SubtitleModelBase;

class TableCommandContext
{
public:
    TableCommandContext(QTableView* view, CommonCommandCallBack* callBack);

    QTableView* view() const { return m_view; }
    SubtitleModelBase* model() const { return m_model; }
    CommonCommandCallBack* callBack() const { return m_callBack; }

    // The first step of every undo and redo: the page shows the command's part again.
    void switchPart() const;
    void updateRowRange(int rowDelta, bool updateDuration) const;
    // Tells a table model's listeners that rows came or went.
    void announceRowCountChange(bool inserted) const;
    // The part a line inserted at `row` joins: that of the row there, else of the row before,
    // else the primary part; "-1" outside parts mode.
    QString partIdForInsertAt(int row) const;
    // The row's own part id in parts mode, "-1" otherwise.
    QString partIdOfRow(int row) const;

    // The selection ranges of the rows, one per run of adjacent rows.
    static QList<Common::RowRange> rangesOfRows(const QList<int>& rows);

    // A line made by a merge or a split is to be dubbed again, on the side being dubbed.
    static void resetDubbing(SubCtx::SubtitleDialog& line);

private:
    QTableView* m_view;
    SubtitleModelBase* m_model;
    CommonCommandCallBack* m_callBack;
    int m_partIndex = -1;
};
