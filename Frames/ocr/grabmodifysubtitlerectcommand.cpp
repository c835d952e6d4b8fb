/*
 * Undo shows the earlier rectangle and redo the later one; as QUndoStack::push() calls redo()
 * itself, pushing this command already shows the new rectangle.
 */
#include "Frames/ocr/grabmodifysubtitlerectcommand.h"

#include "Frames/ocr/grabvideosubtitlewidget.h"

GrabModifySubtitleRectCommand::GrabModifySubtitleRectCommand(GrabVideoSubtitleWidget* widget,
                                                             const QRect& oldRect,
                                                             const QRect& newRect)
    : m_widget(widget), m_oldRect(oldRect), m_newRect(newRect)
{
}

void GrabModifySubtitleRectCommand::undo()
{
    m_widget->showSubtitleRect(m_oldRect);
}

void GrabModifySubtitleRectCommand::redo()
{
    m_widget->showSubtitleRect(m_newRect);
}
