/*
 * Shows uploads as rows that receive their key and task at construction and are looked up through
 * the base class's findRow. Progress, status and replacement act on the row found, and the
 * parameterless signals tell when the list gets its first row or has none left.
 */
#include "Frames/uploadtaskpopupwidget.h"

#include "Frames/popupuploadtaskitemwidget.h"

UploadTaskPopupWidget::UploadTaskPopupWidget(QWidget* parent) : TaskPopupMenu(parent) {}

void UploadTaskPopupWidget::addUploadTask(QObject* key, const LocalStorage::UploadTaskItem& task)
{
    insertRow(new PopupUploadTaskItemWidget(key, task));
    if (taskCount() == 1)
        emit addUploadTask();
}

void UploadTaskPopupWidget::removeUploadTask(QObject* key)
{
    removeRow(key);
    // The count is read after the removal, so a call on an already empty list emits noneUploadTask
    // again.
    if (taskCount() == 0)
        emit noneUploadTask();
}

void UploadTaskPopupWidget::updateUploadProgress(QObject* key, qint64 speed, qint64 finished,
                                                 qint64 total)
{
    if (!isVisible())
        return;
    if (PopupTaskItemWidget* row = findRow(key))
        row->setProgress(speed, finished, total);
}

void UploadTaskPopupWidget::replaceUploadTask(QObject* oldKey, QObject* newKey,
                                              const LocalStorage::UploadTaskItem& task)
{
    auto* row = static_cast<PopupUploadTaskItemWidget*>(findRow(oldKey));
    if (!row)
        return;
    // The same row is re-keyed rather than a new one inserted, so the count stays and neither
    // signal fires.
    row->setKey(newKey);
    row->setTask(task);
}

void UploadTaskPopupWidget::updateUploadStatusText(QObject* key,
                                                   const LocalStorage::UploadTaskItem& /*task*/,
                                                   QString text)
{
    if (auto* row = static_cast<PopupUploadTaskItemWidget*>(findRow(key)))
        row->setStatusText(text);
}
