/*
 * Stores the chosen category row and hands it back.
 */
#include "Frames/settingpage.h"

SettingPage::SettingPage(QWidget* parent) : PlaceholderPage(tr("settings"), parent) {}

void SettingPage::setCurrentCategory(int row)
{
    m_category = row;
}

int SettingPage::currentCategory() const
{
    return m_category;
}
