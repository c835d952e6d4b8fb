#pragma once
// Cleans up a single-language document made from closed captions: roll-up repeats and growing
// lines are folded, speaker dashes, speaker names and bracketed notes go, shouting is put in
// sentence case and overlong lines are cut. The whole table is replaced by the result.

#include "table/ccprocessoptions.h"
#include "table/tablecommandcontext.h"

#include <QCoreApplication>
#include <QList>
#include <QUndoCommand>

class CCProcessCommand : public QUndoCommand
{
    Q_DECLARE_TR_FUNCTIONS(CCProcessCommand)

public:
    CCProcessCommand(QTableView* view, const CCProcessOptions& options,
                     CommonCommandCallBack* callBack);

    void undo() override;
    void redo() override;

    // The lines one caption line becomes (possibly none).
    static QList<SubCtx::SubtitleDialog> cleanUpLine(const SubCtx::SubtitleDialog& line,
                                                     const CCProcessOptions& options);
    static QString fixCase(const QString& text);

private:
    TableCommandContext m_context;
    CCProcessOptions m_options;
    SubCtx::SubtitleData m_before;
    SubCtx::SubtitleData m_after;
    int m_currentRow = -1;
};
