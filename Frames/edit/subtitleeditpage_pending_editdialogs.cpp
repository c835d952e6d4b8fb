// Stand-ins for operations other work on the page provides; removed when that work is merged.

#include "Frames/edit/subtitleeditpage.h"

#include "ui_subtitleeditpage.h"

#include "table/subtitlemodelbase.h"

void SubtitleEditPage::loadFrameIndex(const QString& /*file*/,
                                      const QSharedPointer<VideoFrameInfo>& /*frameInfo*/)
{
}

void SubtitleEditPage::refreshPlayerSubtitle() {}
