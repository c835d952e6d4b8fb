// Temporary definitions of functions other topics bring.

#include "Frames/edit/subtitleeditpage.h"

void SubtitleEditPage::onLocateItemAndSeek(QStandardItem* /*item*/) {}
