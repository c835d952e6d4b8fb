/*
 * Extends the shared transfer row with a status label and keeps a copy of the upload task. The
 * status is set separately, so setTask leaves it alone.
 */
#include "Frames/popupuploadtaskitemwidget.h"

#include <QLabel>
#include <QLayout>

PopupUploadTaskItemWidget::PopupUploadTaskItemWidget(QObject* key,
                                                     const LocalStorage::UploadTaskItem& task,
                                                     QWidget* parent)
    : PopupTaskItemWidget(key, parent), m_statusLabel(new QLabel(this))
{
    // Relies on the vertical layout installed by the base constructor, which puts the label below
    // the progress bar.
    layout()->addWidget(m_statusLabel);
    setTask(task);
}

LocalStorage::UploadTaskItem PopupUploadTaskItemWidget::task() const
{
    return m_task;
}

void PopupUploadTaskItemWidget::setTask(const LocalStorage::UploadTaskItem& task)
{
    m_task = task;
    showTransfer(task.taskName, task.originalFile);
}

QString PopupUploadTaskItemWidget::statusText() const
{
    return m_statusLabel->text();
}

void PopupUploadTaskItemWidget::setStatusText(const QString& text)
{
    m_statusLabel->setText(text);
}
