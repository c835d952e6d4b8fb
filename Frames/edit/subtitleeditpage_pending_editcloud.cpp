// Stand-ins for operations other work on the page provides; removed when that work is merged.

#include "Frames/edit/subtitleeditpage.h"

void SubtitleEditPage::checkCloudTermBasesLastModifiedTime() {}
