/*
 * Runs the same callback for undo and redo, and does nothing when that callback is empty.
 */
#include "project/punctdisplaychangecommand.h"

PunctDisplayChangeCommand::PunctDisplayChangeCommand(std::function<void()> toggle)
    : m_toggle(std::move(toggle))
{
}

void PunctDisplayChangeCommand::undo()
{
    if (m_toggle)
        m_toggle();
}

void PunctDisplayChangeCommand::redo()
{
    if (m_toggle)
        m_toggle();
}
