// Stand-ins for operations that come with the current line's edit boxes and the player wiring;
// they change nothing.

#include "Frames/edit/subtitleeditpage.h"

bool SubtitleEditPage::tryCommitDialogEdit()
{
    return false;
}

void SubtitleEditPage::setTextEditSeleced() {}

void SubtitleEditPage::loadCurrentLineToEditors() {}

QPlainTextEdit* SubtitleEditPage::symbolTargetEdit() const
{
    return nullptr;
}

void SubtitleEditPage::dropStaleDerivedData(const SubCtx::SubtitleDialog& /*oldLine*/,
                                            SubCtx::SubtitleDialog& /*newLine*/)
{
}

void SubtitleEditPage::incSpeed10() {}

void SubtitleEditPage::decSpeed10() {}

void SubtitleEditPage::doubleSpeed() {}

void SubtitleEditPage::halveSpeed() {}

void SubtitleEditPage::normalSpeed() {}
