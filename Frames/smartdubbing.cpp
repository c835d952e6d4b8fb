/*
 * Keeps a dubbing flag that counts only during a login; the page-change handlers do nothing.
 */
#include "Frames/smartdubbing.h"

#include "core/globalsettings.h"

SmartDubbing::SmartDubbing(QWidget* parent)
    : PlaceholderPage(tr("Smart dubbing subtitle"), parent)
{
}

bool SmartDubbing::isDubbing() const
{
    // The login is checked on each call, so a logout hides a set flag without clearing it.
    return GlobalSettings::instance()->hasLogin() && m_dubbing;
}

void SmartDubbing::setDubbing(bool dubbing)
{
    m_dubbing = dubbing;
}

void SmartDubbing::stopDubbing()
{
    m_dubbing = false;
}

void SmartDubbing::onMainWindowPrePageChanged(int /*tab*/) {}

void SmartDubbing::onMainWindowPostPageChanged(int /*tab*/) {}
