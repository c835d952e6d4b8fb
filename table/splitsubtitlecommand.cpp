/*
 * redo() reads the line and its part id from the model before it removes the row, and undo() puts
 * those back, so undo() needs an earlier redo(). Both find the place by row number alone, so the
 * rows above must stand as they did when the command was made.
 */
#include "table/splitsubtitlecommand.h"

#include "core/common_paths.h"
#include "widgets/common_views.h"
#include "table/subtitlemodelbase.h"

SplitSubtitleCommand::SplitSubtitleCommand(QTableView* view, int row,
                                           const QList<SubCtx::SubtitleDialog>& pieces,
                                           CommonCommandCallBack* callBack)
    : m_context(view, callBack)
    , m_row(row)
    , m_pieces(pieces)
{
}

void SplitSubtitleCommand::redo()
{
    SubtitleModelBase* model = m_context.model();
    m_context.switchPart();
    m_splitLine = model->dialogAt(m_row);
    m_splitPartId = m_context.partIdOfRow(m_row);
    model->removeRow(m_row);
    QList<SubCtx::SubtitleDialog> pieces;
    pieces.reserve(m_pieces.size());
    for (SubCtx::SubtitleDialog piece : qAsConst(m_pieces)) {
        piece.key = Common::createUuid();
        TableCommandContext::resetDubbing(piece);
        pieces << piece;
    }
    // In parts mode, pieces inserted without the saved part id would join the part of a
    // neighbouring row.
    model->insertDialogs(m_row, pieces, true, m_splitPartId);
    model->renumberRows(m_row);
    Common::selectTableRow(m_context.view(), m_row);
    // Three pieces make the table two rows longer: 2 is passed here, -2 in undo().
    if (m_pieces.size() > 1)
        m_context.updateRowRange(m_pieces.size() - 1, false);
}

void SplitSubtitleCommand::undo()
{
    SubtitleModelBase* model = m_context.model();
    m_context.switchPart();
    model->removeRows(m_row, m_pieces.size());
    model->insertDialog(m_row, m_splitLine, true, m_splitPartId);
    model->renumberRows(m_row);
    Common::selectTableRow(m_context.view(), m_row);
    if (m_pieces.size() > 1)
        m_context.updateRowRange(1 - m_pieces.size(), false);
}
