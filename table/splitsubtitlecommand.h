#pragma once
// Replaces one line by pieces that the builder made; every redo gives the pieces fresh run-time
// keys, undo brings the line back as it was.

#include "table/tablecommandcontext.h"

#include <QList>
#include <QUndoCommand>

class SplitSubtitleCommand : public QUndoCommand
{
public:
    SplitSubtitleCommand(QTableView* view, int row, const QList<SubCtx::SubtitleDialog>& pieces,
                         CommonCommandCallBack* callBack);

    void undo() override;
    void redo() override;

private:
    TableCommandContext m_context;
    int m_row;
    QList<SubCtx::SubtitleDialog> m_pieces;
    SubCtx::SubtitleDialog m_splitLine;
    QString m_splitPartId;
};
