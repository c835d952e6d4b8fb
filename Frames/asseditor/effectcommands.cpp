/*
 * Replays recorded changes of the mask and picture editors. A caller builds a command with its
 * callback, hands over the old and new values through the setters and pushes it; undo then sends
 * the old values to the callback and redo the new ones. The picture commands choose the callback
 * method by their mode. Since QUndoStack calls redo as part of the push, each command swallows its
 * first redo.
 */
#include "Frames/asseditor/effectcommands.h"

EditAssMaskCommand::EditAssMaskCommand(AssMaskCommandCallBack* callback)
    : m_callback(callback)
{
}

void EditAssMaskCommand::setSettings(const AssMaskSettings& oldSettings,
                                     const AssMaskSettings& newSettings)
{
    m_old = oldSettings;
    m_new = newSettings;
}

void EditAssMaskCommand::undo()
{
    m_callback->applyMaskSettings(m_old);
}

void EditAssMaskCommand::redo()
{
    // Only the first call, the one made by the push, ends here; clearing the flag lets each later
    // redo reach the callback.
    if (m_skipRedo) {
        m_skipRedo = false;
        return;
    }
    m_callback->applyMaskSettings(m_new);
}

AddAssPictureCommand::AddAssPictureCommand(AssPictureCommandCallBack* callback, int mode)
    : m_mode(mode)
    , m_callback(callback)
{
    // Must run before the box is toggled, as both directions derive from this one value: with the
    // box unchecked here, undo unchecks it and redo checks it.
    if (m_mode == BackgroundSwitch)
        m_boxWasChecked = m_callback->isBackgroundChecked();
}

void AddAssPictureCommand::setPaths(const QString& oldPath, const QString& newPath)
{
    m_oldPath = oldPath;
    m_newPath = newPath;
}

void AddAssPictureCommand::undo()
{
    if (m_mode == PictureFile)
        m_callback->setPicture(m_oldPath);
    else if (m_mode == BackgroundSwitch)
        m_callback->setBackgroundChecked(m_boxWasChecked);
}

void AddAssPictureCommand::redo()
{
    if (m_skipRedo) {
        m_skipRedo = false;
        return;
    }
    if (m_mode == PictureFile)
        m_callback->setPicture(m_newPath);
    else if (m_mode == BackgroundSwitch)
        m_callback->setBackgroundChecked(!m_boxWasChecked);
}

EditAssPictureCommand::EditAssPictureCommand(AssPictureCommandCallBack* callback, int mode)
    : m_mode(mode)
    , m_callback(callback)
{
}

void EditAssPictureCommand::setGeometries(const PictureGeometry& oldGeometry,
                                          const PictureGeometry& newGeometry)
{
    m_oldGeometry = oldGeometry;
    m_newGeometry = newGeometry;
}

void EditAssPictureCommand::setBackgroundBoxes(const PictureBackgroundBox& oldBox,
                                               const PictureBackgroundBox& newBox)
{
    m_oldBox = oldBox;
    m_newBox = newBox;
}

void EditAssPictureCommand::setTimeRanges(const PictureTimeRange& oldRange,
                                          const PictureTimeRange& newRange)
{
    m_oldRange = oldRange;
    m_newRange = newRange;
}

void EditAssPictureCommand::undo()
{
    apply(m_oldGeometry, m_oldBox, m_oldRange);
}

void EditAssPictureCommand::redo()
{
    if (m_skipRedo) {
        m_skipRedo = false;
        return;
    }
    apply(m_newGeometry, m_newBox, m_newRange);
}

// Receives all three values of one side but sends only the one that fits the mode; the others may
// still hold their defaults and must not reach the controls.
void EditAssPictureCommand::apply(const PictureGeometry& geometry, const PictureBackgroundBox& box,
                                  const PictureTimeRange& range)
{
    switch (m_mode) {
    case Geometry:
        m_callback->setPictureGeometry(geometry);
        break;
    case BackgroundBox:
        m_callback->setBackgroundBox(box);
        break;
    case TimeRange:
        m_callback->setTimeRange(range);
        break;
    default:
        break;
    }
}
