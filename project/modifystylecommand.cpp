/*
 * Both directions hand a whole style to the callback under the same name; the command touches no
 * document itself, and without a callback it does nothing.
 */
#include "project/modifystylecommand.h"

#include "document/commoncommandcallback.h"

ModifyStyleCommand::ModifyStyleCommand(const QString& styleName,
                                       const SubCtx::SubtitleStyle& oldStyle,
                                       const SubCtx::SubtitleStyle& newStyle,
                                       CommonCommandCallBack* callBack)
    : m_callBack(callBack), m_styleName(styleName), m_oldStyle(oldStyle), m_newStyle(newStyle)
{
}

void ModifyStyleCommand::undo()
{
    if (m_callBack)
        m_callBack->applyFileStyle(m_styleName, m_oldStyle);
}

void ModifyStyleCommand::redo()
{
    if (m_callBack)
        m_callBack->applyFileStyle(m_styleName, m_newStyle);
}
