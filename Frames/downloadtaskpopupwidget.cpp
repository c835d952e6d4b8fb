/*
 * Shows the running downloads as rows, each found again by the object that serves as its key.
 * Calls from the transfer relay add, update, rekey and remove rows, and signals tell the owner
 * when a download is added and when the last one has gone.
 */
#include "Frames/downloadtaskpopupwidget.h"

#include "Frames/popupdownloadtaskitemwidget.h"

DownloadTaskPopupWidget::DownloadTaskPopupWidget(QWidget* parent) : TaskPopupMenu(parent) {}

void DownloadTaskPopupWidget::addDownloadTask(QObject* key,
                                              const LocalStorage::DownloadTaskItem& task)
{
    insertRow(new PopupDownloadTaskItemWidget(key, task));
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
    // Progress is not stored while the pop-up is hidden; a row catches up with the first report
    // after it is shown.
    if (!isVisible())
        return;
    if (PopupTaskItemWidget* row = findRow(key))
        row->setProgress(speed, finished, total);
}

void DownloadTaskPopupWidget::replaceDownloadTask(QObject* oldKey, QObject* newKey,
                                                  const LocalStorage::DownloadTaskItem& task)
{
    // The cast relies on addDownloadTask() inserting rows of this type. An unknown key gives null
    // and is ignored.
    auto* row = static_cast<PopupDownloadTaskItemWidget*>(findRow(oldKey));
    if (!row)
        return;
    row->setKey(newKey);
    row->setTask(task);
}
