// Tags of lines, the tag filters, postils and word highlights.

#include "Frames/edit/subtitleeditpage.h"

void SubtitleEditPage::filterSpecifiedDialogRows(const QList<int>& /*rows*/) {}

void SubtitleEditPage::onAddExtTag(const QList<int>& /*rows*/, const QColor& /*color*/,
                                   const QString& /*tag*/)
{
}

void SubtitleEditPage::onWordsHighlightRequested() {}

void SubtitleEditPage::onCancelHighlightRequested() {}

void SubtitleEditPage::onWordsFilterRequested() {}
