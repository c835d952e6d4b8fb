/*
 * Shows downloads as rows of a pop-up, each found by the object passed as its key. The base class
 * keeps rows and keys, while this code makes the download rows and signals when one is added or
 * the last one goes.
 */
#include "Frames/transfer/downloadtaskpopupwidget.h"

#include "Frames/transfer/popupdownloadtaskitemwidget.h"

DownloadTaskPopupWidget::DownloadTaskPopupWidget(QWidget* parent)
    : TransferPopupMenu(tr("Download Item"), parent)
{
}

void DownloadTaskPopupWidget::addDownloadTask(QObject* key, const LocalStorage::DownloadTaskItem& task)
{
    auto* row = new PopupDownloadTaskItemWidget;
    row->setListWidgetItem(insertRow(row, key));
    row->setTask(key, task);
    // Without arguments this is the signal, not a call back into this method.
    emit addDownloadTask();
}

void DownloadTaskPopupWidget::removeDownloadTask(QObject* key)
{
    removeRow(key);
    if (taskCount() == 0)
        emit noneDownloadTask();
}

void DownloadTaskPopupWidget::updateDownloadProgress(QObject* key, qint64 speed, qint64 finished,
                                                     qint64 total)
{
    // Rows of a hidden pop-up are left as they are until a report arrives while it is visible.
    if (!isVisible())
        return;
    if (PopupDownloadTaskItemWidget* row = rowOf(key))
        row->updateProgress(speed, finished, total);
}

void DownloadTaskPopupWidget::replaceDownloadTask(QObject* oldKey, QObject* newKey,
                                                  const LocalStorage::DownloadTaskItem& task)
{
    if (PopupDownloadTaskItemWidget* row = rowOf(oldKey)) {
        row->replaceTask(newKey, task);
        // The row keeps its place; without the new key here, rowOf(newKey) would not find it.
        setRowKey(row, newKey);
    }
}

PopupDownloadTaskItemWidget* DownloadTaskPopupWidget::row(int index) const
{
    return static_cast<PopupDownloadTaskItemWidget*>(rowAt(index));
}

PopupDownloadTaskItemWidget* DownloadTaskPopupWidget::rowOf(QObject* key) const
{
    return static_cast<PopupDownloadTaskItemWidget*>(findRow(key));
}
