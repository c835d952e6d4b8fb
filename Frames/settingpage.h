#pragma once
// The settings page with its category list.

#include "Frames/placeholderpage.h"

class SettingPage : public PlaceholderPage {
    Q_OBJECT
public:
    explicit SettingPage(QWidget* parent = nullptr);

    void setCurrentCategory(int row);
    int currentCategory() const;

signals:
    void shortcutsApply();
    void usingAudioTime(bool bUse);

private:
    int m_category = 0;
};
