#pragma once
// Among the given rows, joins the lines of exactly the same start and end into the first of
// them; a joined text that has a style of the document is preceded by a reset to that style.

#include "table/tablecommandcontext.h"

#include <QList>
#include <QUndoCommand>

class MergeForIdenticalCommand : public QUndoCommand
{
public:
    // Rows outside the table and repeated rows are left out; the others keep their order.
    MergeForIdenticalCommand(QTableView* view, const QList<int>& rows,
                             CommonCommandCallBack* callBack);

    void undo() override;
    void redo() override;
    // The lines that took part in a merge in the last redo, kept lines included.
    int mergedCount() const { return m_mergedCount; }

private:
    struct TakenRow {
        int row = 0;
        SubCtx::SubtitleDialog line;
        QString partId;
    };

    // Appends `text` to `merged` on a line of its own, after a style reset when `style` exists.
    void appendText(QString& merged, const QString& text, const QString& style) const;

    TableCommandContext m_context;
    QList<int> m_rows;
    QList<QPair<int, SubCtx::SubtitleDialog>> m_modifiedLines;
    QList<TakenRow> m_removedLines; // ascending rows
    int m_mergedCount = 0;
};
