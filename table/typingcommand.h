#pragma once
// What is typed into one edit box for one line, one keystroke at a time: consecutive keystrokes
// merge into one undo step until the typing ends (another box or line, another command, or a
// pause longer than a second).

#include "table/modifysubtitlecommand.h"

class TypingCommand : public ModifySubtitleCommand
{
public:
    static constexpr qint64 kPauseMs = 1000;

    // `source` names the box typed into; commands of different `session`s never merge, so the
    // caller ends the typing by starting a new session. `atMs` is a monotonic clock reading.
    TypingCommand(QTableView* view, int row, const SubCtx::SubtitleDialog& line,
                  CommonCommandCallBack* callBack, const void* source, int session, qint64 atMs);

    int id() const override;
    bool mergeWith(const QUndoCommand* other) override;

private:
    const void* m_source;
    int m_session;
    qint64 m_lastMs;
};
