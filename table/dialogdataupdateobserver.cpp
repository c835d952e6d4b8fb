#include "table/dialogdataupdateobserver.h"

#include "table/subtitlemodelbase.h"

DialogDataUpdateObserver::DialogDataUpdateObserver(SubtitleModelBase* model, QObject* parent)
    : QObject(parent)
{
    connect(model, &SubtitleModelBase::dialogDataUpdated, this,
            &DialogDataUpdateObserver::onDialogDataUpdated);
}

void DialogDataUpdateObserver::onDialogDataUpdated(int row, const SubCtx::SubtitleDialog& oldDlgData,
                                                   const SubCtx::SubtitleDialog& newDlgData)
{
    if (m_callback)
        m_callback(row, oldDlgData, newDlgData);
}
