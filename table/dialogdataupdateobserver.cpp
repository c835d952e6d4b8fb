/*
 * Listens to the model's signals for one changed line and for a batch, and passes both to the same
 * callback, a batch row by row.
 */
#include "table/dialogdataupdateobserver.h"

#include "table/subtitlemodelbase.h"

DialogDataUpdateObserver::DialogDataUpdateObserver(SubtitleModelBase* model, QObject* parent)
    : QObject(parent)
{
    connect(model, &SubtitleModelBase::dialogDataUpdated, this,
            &DialogDataUpdateObserver::onDialogDataUpdated);
    connect(model, &SubtitleModelBase::dialogsUpdated, this,
            [this, model](const QList<int>& rows, const ReplacedLines& oldLines) {
                // The callback is tested on each turn, since a call may replace it. The model
                // already holds the new line; the old one comes from `oldLines`.
                for (int i = 0; m_callback && i < rows.size(); ++i) {
                    const SubCtx::SubtitleDialog line = model->dialogAt(rows.at(i));
                    m_callback(rows.at(i), oldLines.line(i, line), line);
                }
            });
}

void DialogDataUpdateObserver::onDialogDataUpdated(int row, const SubCtx::SubtitleDialog& oldDlgData,
                                                   const SubCtx::SubtitleDialog& newDlgData)
{
    if (m_callback)
        m_callback(row, oldDlgData, newDlgData);
}
