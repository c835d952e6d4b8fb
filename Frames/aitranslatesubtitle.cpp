/*
 * Stands in as the AI translate page and remembers whether the tab last reported was its own.
 */
#include "Frames/aitranslatesubtitle.h"

#include "core/mainwindowtab.h"

AITranslateSubtitle::AITranslateSubtitle(QWidget* parent)
    : PlaceholderPage(tr("AI translate"), parent)
{
}

void AITranslateSubtitle::onMainWindowPostPageChanged(int tab)
{
    m_shown = tab == ZORVU::AiTranslateTab;
}

bool AITranslateSubtitle::isPageShown() const
{
    return m_shown;
}
