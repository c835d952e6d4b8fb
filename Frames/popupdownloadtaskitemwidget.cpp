/*
 * Keeps a copy of a download task and shows it through the base widget's showTransfer; the
 * constructor uses setTask too.
 */
#include "Frames/popupdownloadtaskitemwidget.h"

#include <QFileInfo>

PopupDownloadTaskItemWidget::PopupDownloadTaskItemWidget(
    QObject* key, const LocalStorage::DownloadTaskItem& task, QWidget* parent)
    : PopupTaskItemWidget(key, parent)
{
    setTask(task);
}

LocalStorage::DownloadTaskItem PopupDownloadTaskItemWidget::task() const
{
    return m_task;
}

void PopupDownloadTaskItemWidget::setTask(const LocalStorage::DownloadTaskItem& task)
{
    m_task = task;
    // The label gets "a.mp4" for "/tmp/a.mp4", the buttons the full path.
    showTransfer(QFileInfo(task.localFile).fileName(), task.localFile);
}
