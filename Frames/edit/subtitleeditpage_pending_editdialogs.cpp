// Stand-ins for operations other work on the page provides; removed when that work is merged.

#include "Frames/edit/subtitleeditpage.h"

#include "ui_subtitleeditpage.h"

#include "table/subtitlemodelbase.h"

bool SubtitleEditPage::applyModifiedLines(const QList<SubCtx::SubtitleDialog>& /*newDlgDatas*/)
{
    return false;
}

void SubtitleEditPage::doFindPrevious(const FindReplaceDialog::FindReplaceContext& /*context*/) {}

void SubtitleEditPage::doFindNext(const FindReplaceDialog::FindReplaceContext& /*context*/) {}

void SubtitleEditPage::doFilter(const FindReplaceDialog::FindReplaceContext& /*context*/) {}

void SubtitleEditPage::doReplaceSelectedText(const FindReplaceDialog::FindReplaceContext& /*context*/) {}

void SubtitleEditPage::doReplaceInSelectedRows(const FindReplaceDialog::FindReplaceContext& /*context*/) {}

void SubtitleEditPage::doReplaceInAll(const FindReplaceDialog::FindReplaceContext& /*context*/) {}

void SubtitleEditPage::onLocateRow(int /*row*/) {}

void SubtitleEditPage::onLocateRowByDialog(const SubCtx::SubtitleDialog& /*dlg*/) {}
