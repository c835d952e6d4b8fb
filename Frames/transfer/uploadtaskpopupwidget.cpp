/*
 * Adds a row to the pop-up for an announced upload and finds it again by the QObject key the
 * announcer passes. Updates look the row up through rowOf and are dropped when it gives null. The
 * parameterless signals report the list's first arrival and its emptying.
 */
#include "Frames/transfer/uploadtaskpopupwidget.h"

#include "Frames/transfer/popupuploadtaskitemwidget.h"

UploadTaskPopupWidget::UploadTaskPopupWidget(QWidget* parent)
    : TransferPopupMenu(tr("Upload Item"), parent)
{
}

void UploadTaskPopupWidget::addUploadTask(QObject* key, const LocalStorage::UploadTaskItem& task)
{
    auto* row = new PopupUploadTaskItemWidget;
    row->setListWidgetItem(insertRow(row, key));
    row->setTask(key, task);
    if (taskCount() == 1)
        emit addUploadTask();
}

void UploadTaskPopupWidget::removeUploadTask(QObject* key)
{
    removeRow(key);
    if (taskCount() == 0)
        emit noneUploadTask();
}

void UploadTaskPopupWidget::updateUploadProgress(QObject* key, qint64 speed, qint64 finished, qint64 total)
{
    // Figures that arrive while the pop-up is hidden are dropped, so a row keeps its old ones
    // until the next report.
    if (!isVisible())
        return;
    if (PopupUploadTaskItemWidget* row = rowOf(key))
        row->updateProgress(speed, finished, total);
}

void UploadTaskPopupWidget::replaceUploadTask(QObject* oldKey, QObject* newKey,
                                              const LocalStorage::UploadTaskItem& task)
{
    if (PopupUploadTaskItemWidget* row = rowOf(oldKey)) {
        row->replaceTask(newKey, task);
        // The list's key has to change along with the row's own, or later calls with newKey would
        // miss this row.
        setRowKey(row, newKey);
    }
}

void UploadTaskPopupWidget::updateUploadStatusText(QObject* key, const LocalStorage::UploadTaskItem& task,
                                                   QString text)
{
    if (PopupUploadTaskItemWidget* row = rowOf(key))
        row->setStatusText(key, task, text);
}

PopupUploadTaskItemWidget* UploadTaskPopupWidget::row(int index) const
{
    // The unchecked cast holds because addUploadTask inserts just this row type.
    return static_cast<PopupUploadTaskItemWidget*>(rowAt(index));
}

PopupUploadTaskItemWidget* UploadTaskPopupWidget::rowOf(QObject* key) const
{
    return static_cast<PopupUploadTaskItemWidget*>(findRow(key));
}
