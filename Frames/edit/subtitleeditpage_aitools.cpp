// The AI tools of the edit page: forced alignment of the lines to the speech.

#include "Frames/edit/subtitleeditpage.h"

#include "ui_subtitleeditpage.h"

#include "Frames/edit/editpagehost.h"
#include "Frames/timing/timeproofreaddialog.h"
#include "Frames/timing/timeproofreadwidget.h"
#include "table/subtitlemodelbase.h"
#include "table/subtitlemodelitem.h"
#include "table/subtitletableview.h"

#include <QSet>

#include <algorithm>

void SubtitleEditPage::on_aiTimeProofreadButton_clicked()
{
    if (!checkSubtitleLoaded() || !checkTimeLock())
        return;
    if (!m_timeProofreadDialog)
        openTimeProofread();
    if (m_timeProofreadDialog)
        m_timeProofreadDialog->showNormal();
}

void SubtitleEditPage::openTimeProofread()
{
    auto* dialog = qobject_cast<TimeProofreadDialog*>(
        m_host->createDialog(EditPageHost::Dialog::TimeProofread, nullptr));
    if (!dialog)
        return;
    m_timeProofreadDialog = dialog;
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    // Not a child of the page: it would outlive it otherwise.
    connect(this, &QObject::destroyed, dialog, &QObject::deleteLater);
    TimeProofreadWidget* widget = dialog->widget();
    widget->setInputArgsCallback([this] { return extraInputArgs(); });
    widget->setModifiedCallback([this](bool modified) { updateModified(modified); });
    connect(widget, &TimeProofreadWidget::batchModifyDialog, this,
            [this](const QList<int>& rows, const QList<SubCtx::SubtitleDialog>& lines) {
                pushModifyCommand(rows, lines);
            });
    connect(widget, &TimeProofreadWidget::locateItemAndSeek, this,
            [this](QStandardItem* item) { onLocateItemAndSeek(item); });

    SubtitleModelBase* model = ui->subtitleTable->subtitleModel();
    const QList<int> selected = ui->subtitleTable->selectedRows();
    QList<int> times;
    if (selected.size() >= 2) {
        for (int row : selected) {
            const SubCtx::SubtitleDialog line = model->dialogAt(row);
            times << line.start << line.end;
        }
        std::sort(times.begin(), times.end());
    }
    int start = times.isEmpty() ? 0 : times.first();
    int end = times.isEmpty() ? 0 : times.last();
    if (start == 0 && end == 0) {
        end = m_currentVideo.isEmpty() ? m_projectData.timeSpan()
                                       : m_videoInfo.value(4).toInt();
    }
    widget->setTimeRange(start, end);
    const QSet<int> selectedRows(selected.begin(), selected.end());
    widget->setSourceModel(model, [start, end, selectedRows](QStandardItem* item) {
        const auto* lineItem = dynamic_cast<const SubtitleModelItem*>(item);
        const SubCtx::SubtitleDialog* line = lineItem ? lineItem->dialogPointer() : nullptr;
        if (!line)
            return false;
        if (start == 0 && end == 0)
            return selectedRows.contains(item->row());
        return line->start >= start && line->end <= end;
    });
}
