// Stand-ins for operations that come with the player wiring; they change nothing.

#include "Frames/edit/subtitleeditpage.h"

void SubtitleEditPage::incSpeed10() {}

void SubtitleEditPage::decSpeed10() {}

void SubtitleEditPage::doubleSpeed() {}

void SubtitleEditPage::halveSpeed() {}

void SubtitleEditPage::normalSpeed() {}
