#pragma once
// Lines a service gives back one reply at a time for one request of the user: the replies of
// one session merge into a single undo step, whatever rows they change.

#include "table/modifysubtitlecommand.h"

class ReplyLinesCommand : public ModifySubtitleCommand
{
public:
    // Commands of different `session`s never merge; the caller starts a new session for each
    // request.
    ReplyLinesCommand(QTableView* view, int row, const SubCtx::SubtitleDialog& line,
                      CommonCommandCallBack* callBack, int session);

    int id() const override;
    bool mergeWith(const QUndoCommand* other) override;

private:
    int m_session;
};
