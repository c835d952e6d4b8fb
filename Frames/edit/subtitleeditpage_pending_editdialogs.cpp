// Stand-ins for operations other work on the page provides; removed when that work is merged.

#include "Frames/edit/subtitleeditpage.h"

#include "ui_subtitleeditpage.h"

#include "table/subtitlemodelbase.h"

bool SubtitleEditPage::applyModifiedLines(const QList<SubCtx::SubtitleDialog>& /*newDlgDatas*/)
{
    return false;
}

bool SubtitleEditPage::isLineTimeChanged(int row, int start, int end) const
{
    const SubCtx::SubtitleDialog line = ui->subtitleTable->subtitleModel()->dialogAt(row);
    return line.start != start || line.end != end;
}

bool SubtitleEditPage::isOriginalTextChanged(int row, const QString& text) const
{
    return ui->subtitleTable->subtitleModel()->dialogAt(row).ext.original != text;
}

QString SubtitleEditPage::documentText(const SubCtx::SubtitleData& /*document*/, bool /*fixScaleX*/)
{
    return {};
}

void SubtitleEditPage::loadFrameIndex(const QString& /*file*/,
                                      const QSharedPointer<VideoFrameInfo>& /*frameInfo*/)
{
}

void SubtitleEditPage::doFindPrevious(const FindReplaceDialog::FindReplaceContext& /*context*/) {}

void SubtitleEditPage::doFindNext(const FindReplaceDialog::FindReplaceContext& /*context*/) {}

void SubtitleEditPage::doFilter(const FindReplaceDialog::FindReplaceContext& /*context*/) {}

void SubtitleEditPage::doReplaceSelectedText(const FindReplaceDialog::FindReplaceContext& /*context*/) {}

void SubtitleEditPage::doReplaceInSelectedRows(const FindReplaceDialog::FindReplaceContext& /*context*/) {}

void SubtitleEditPage::doReplaceInAll(const FindReplaceDialog::FindReplaceContext& /*context*/) {}

void SubtitleEditPage::onLocateRow(int /*row*/) {}

void SubtitleEditPage::onLocateRowByDialog(const SubCtx::SubtitleDialog& /*dlg*/) {}

void SubtitleEditPage::onSaveCorrectTemplateToZvuml(qint64 /*templateId*/, qint64 /*lastModifyTime*/,
                                                    const QString& /*path*/)
{
}

void SubtitleEditPage::refreshPlayerSubtitle() {}
