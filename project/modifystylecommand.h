/*
 * Stores the style before and after in full, so each direction replaces it as a whole; the
 * callback is not owned and must outlive the command.
 */
#pragma once
// Changes one ASS style of the document.

#include "document/subctx.h"

#include <QString>
#include <QUndoCommand>

class CommonCommandCallBack;

class ModifyStyleCommand : public QUndoCommand
{
public:
    ModifyStyleCommand(const QString& styleName, const SubCtx::SubtitleStyle& oldStyle,
                       const SubCtx::SubtitleStyle& newStyle, CommonCommandCallBack* callBack);

    void undo() override;
    void redo() override;

private:
    CommonCommandCallBack* m_callBack;
    QString m_styleName;
    SubCtx::SubtitleStyle m_oldStyle;
    SubCtx::SubtitleStyle m_newStyle;
};
