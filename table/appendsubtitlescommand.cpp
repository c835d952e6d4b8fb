/*
 * Adds the primary part's lines of another document below the last row and swaps the model's
 * document info; undo reverses both. The info for both directions is fixed at construction, so the
 * command must be built while the model is in the state undo should return to. undo finds the
 * lines only by their count, so they must still be the last rows.
 */
#include "table/appendsubtitlescommand.h"

#include "widgets/common_views.h"
#include "document/subctx_styles.h"
#include "table/subtitlemodelbase.h"

AppendSubtitlesCommand::AppendSubtitlesCommand(QTableView* view,
                                               const SubCtx::SubtitleData& appended,
                                               bool overwriteStyles, CommonCommandCallBack* callBack)
    : m_context(view, callBack)
    , m_appended(appended)
    , m_before(m_context.model()->documentInfo())
    , m_after(m_before)
{
    m_after.styles = SubCtx::mergeStyles(m_before.styles, appended.styles, overwriteStyles);
    m_after.charset = appended.charset;
}

void AppendSubtitlesCommand::redo()
{
    SubtitleModelBase* model = m_context.model();
    m_context.switchPart();
    const QList<SubCtx::SubtitleDialog>& lines = m_appended.primaryPart.dialogs;
    // Taken before the insert, because it is both the insert row and the position that decides the
    // part.
    const int end = model->rowCount();
    model->insertDialogs(end, lines, true, m_context.partIdForInsertAt(end));
    model->setDocumentInfo(m_after);
    Common::selectTableRow(m_context.view(), model->rowCount() - lines.size());
    if (!lines.isEmpty())
        m_context.updateRowRange(lines.size(), true);
}

void AppendSubtitlesCommand::undo()
{
    SubtitleModelBase* model = m_context.model();
    m_context.switchPart();
    const int count = m_appended.primaryPart.dialogs.size();
    // With 13 rows of which 3 were appended, removal starts at row 10.
    model->removeRows(model->rowCount() - count, count);
    model->setDocumentInfo(m_before);
    Common::selectTableRow(m_context.view(), model->rowCount() - 1);
    if (count > 0)
        m_context.updateRowRange(-count, true);
}
