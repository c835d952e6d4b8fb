#include "table/typingcommand.h"

namespace {

constexpr int kTypingCommandId = 0x7479;

} // namespace

TypingCommand::TypingCommand(QTableView* view, int row, const SubCtx::SubtitleDialog& line,
                             CommonCommandCallBack* callBack, const void* source, int session,
                             qint64 atMs)
    : ModifySubtitleCommand(view, {row}, {line}, callBack)
    , m_source(source)
    , m_session(session)
    , m_lastMs(atMs)
{
}

int TypingCommand::id() const
{
    return kTypingCommandId;
}

// QUndoStack offers only commands with the same id. The time moves on with each merge, so the
// pause is measured from the latest keystroke: 0, 900 and 1800 ms all merge, while a gap of 1001
// ms starts a new step.
bool TypingCommand::mergeWith(const QUndoCommand* other)
{
    const auto* later = dynamic_cast<const TypingCommand*>(other);
    if (!later || later->m_source != m_source || later->m_session != m_session
        || later->m_lastMs - m_lastMs > kPauseMs || !takeNewLines(*later))
        return false;
    m_lastMs = later->m_lastMs;
    return true;
}
