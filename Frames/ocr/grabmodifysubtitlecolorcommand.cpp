/*
 * Both directions call the same widget setter and differ only in which stored colour they pass, so
 * a step can be undone and redone any number of times.
 */
#include "Frames/ocr/grabmodifysubtitlecolorcommand.h"

#include "Frames/ocr/grabvideosubtitlewidget.h"

GrabModifySubtitleColorCommand::GrabModifySubtitleColorCommand(GrabVideoSubtitleWidget* widget,
                                                               const QColor& oldColor,
                                                               const QColor& newColor)
    : m_widget(widget), m_oldColor(oldColor), m_newColor(newColor)
{
}

void GrabModifySubtitleColorCommand::undo()
{
    m_widget->setSubtitleColor(m_oldColor);
}

void GrabModifySubtitleColorCommand::redo()
{
    m_widget->setSubtitleColor(m_newColor);
}
