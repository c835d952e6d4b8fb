// Temporary, behaviour-neutral definitions of functions other features provide.

#include "Frames/edit/subtitleeditpage.h"

void SubtitleEditPage::onSubtitleModelLoaded() {}

void SubtitleEditPage::loadCurrentLineToEditors() {}

void SubtitleEditPage::refreshPlayerSubtitle() {}

void SubtitleEditPage::modifyRowTexts(int /*row*/, const QString& /*transText*/,
                                      const QString& /*originText*/,
                                      const SubCtx::SubtitleDialog& /*line*/)
{
}
