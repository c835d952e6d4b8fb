/*
 * Shares one id among these commands, as QUndoStack only offers a command to mergeWith() when the
 * ids are equal; the session then decides.
 */
#include "table/replylinescommand.h"

namespace {

constexpr int kReplyLinesCommandId = 0x726c;

} // namespace

ReplyLinesCommand::ReplyLinesCommand(QTableView* view, int row, const SubCtx::SubtitleDialog& line,
                                     CommonCommandCallBack* callBack, int session)
    : ModifySubtitleCommand(view, {row}, {line}, callBack)
    , m_session(session)
{
}

int ReplyLinesCommand::id() const
{
    return kReplyLinesCommandId;
}

bool ReplyLinesCommand::mergeWith(const QUndoCommand* other)
{
    const auto* later = dynamic_cast<const ReplyLinesCommand*>(other);
    // A refusal leaves the later reply as its own undo step.
    if (!later || later->m_session != m_session)
        return false;
    return takeRowsOf(*later);
}
