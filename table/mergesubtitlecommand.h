#pragma once
// Joins rows into one line spanning all their times: mode 1 runs the texts together (with a
// space where the language spaces its words), mode 2 keeps each text on a line of its own.

#include "table/tablecommandcontext.h"

#include <QList>
#include <QStringList>
#include <QUndoCommand>

class MergeSubtitleCommand : public QUndoCommand
{
public:
    enum Mode { OneTextLine = 1, TextLinePerLine = 2 };

    // Rows outside the table and repeated rows are left out.
    MergeSubtitleCommand(QTableView* view, const QList<int>& rows, int mode,
                         CommonCommandCallBack* callBack);

    void undo() override;
    void redo() override;

private:
    void joinTexts(const QStringList& translations, const QStringList& originals);

    TableCommandContext m_context;
    QList<int> m_rows; // ascending
    int m_mode;
    int m_start = 0;
    int m_end = 0;
    SubCtx::SubExtData m_mergedText;
    QList<SubCtx::SubtitlePostil> m_mergedPostils;
    QList<SubCtx::SubtitleDialog> m_removedLines;
    QStringList m_removedPartIds;
    int m_currentRowBefore = -1;
};
