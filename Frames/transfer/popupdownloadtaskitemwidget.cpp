/*
 * Shows one download as a compact row for a pop-up list, with its name, progress and size. The row
 * works on its own copy of the task, together with a key that tells its user which task it stands
 * for. setTask() replaces both and redraws, and updateProgress() then brings new figures and turns
 * the row into a finished one when the last byte is in. The two buttons do not open anything
 * themselves but pass the local path to FileTransferServer.
 */
#include "Frames/transfer/popupdownloadtaskitemwidget.h"

#include "Frames/transfer/transferfigures.h"
#include "core/common_files.h"
#include "core/common_format.h"
#include "formats/common_subtitlefiles.h"
#include "net/filetransferserver.h"

#include <QFileInfo>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QVBoxLayout>

PopupDownloadTaskItemWidget::PopupDownloadTaskItemWidget(QWidget* parent) : QWidget(parent)
{
    auto* row = new QHBoxLayout(this);
    // The pop-up's list gives every row 60 pixels, whatever the fonts ask for.
    setFixedHeight(60);
    row->setContentsMargins(8, 0, 8, 0);
    auto* icon = new QFrame(this);
    icon->setObjectName(QStringLiteral("icon"));
    icon->setFixedSize(27, 27);
    row->addWidget(icon);
    auto* frame = new QFrame(this);
    frame->setObjectName(QStringLiteral("frame"));
    frame->setMinimumWidth(100);
    frame->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    auto* column = new QVBoxLayout(frame);
    column->setSpacing(2);
    column->setContentsMargins(2, 2, 2, 2);
    m_taskNameLabel = new QLabel(frame);
    m_taskNameLabel->setObjectName(QStringLiteral("taskNameLabel"));
    m_progressBar = new QProgressBar(frame);
    m_progressBar->setObjectName(QStringLiteral("progressBar"));
    m_progressBar->setFixedHeight(10);
    m_progressBar->setTextVisible(false);
    // updateProgress() scales to the bar's maximum, so the range can be changed here alone.
    m_progressBar->setRange(0, 100);
    m_sizeLabel = new QLabel(frame);
    m_sizeLabel->setObjectName(QStringLiteral("sizeLabel"));
    column->addWidget(m_taskNameLabel);
    column->addWidget(m_progressBar);
    column->addWidget(m_sizeLabel);
    row->addWidget(frame);
    auto* buttons = new QFrame(this);
    buttons->setObjectName(QStringLiteral("frame2"));
    buttons->setFixedWidth(60);
    auto* buttonRow = new QHBoxLayout(buttons);
    buttonRow->setContentsMargins(0, 0, 0, 0);
    auto* view = new QPushButton(buttons);
    view->setObjectName(QStringLiteral("viewFileButton"));
    view->setToolTip(tr("View"));
    m_openFileButton = new QPushButton(buttons);
    m_openFileButton->setObjectName(QStringLiteral("openFileButton"));
    m_openFileButton->setToolTip(tr("Open"));
    for (QPushButton* button : {view, m_openFileButton}) {
        button->setFixedSize(22, 22);
        buttonRow->addWidget(button);
    }
    row->addWidget(buttons);
    connect(view, &QPushButton::clicked, this, &PopupDownloadTaskItemWidget::on_viewFileButton_clicked);
    connect(m_openFileButton, &QPushButton::clicked, this, &PopupDownloadTaskItemWidget::on_openFileButton_clicked);
}

// The key is stored and handed back but not dereferenced here, and the row does not own it.
QObject* PopupDownloadTaskItemWidget::key() const
{
    return m_key;
}

// The order matters: refresh() writes a size line with zero speed and "--", and updateProgress()
// then replaces it with real figures. With a total of 0 the second call returns early and the
// first line stays.
void PopupDownloadTaskItemWidget::setTask(QObject* key, const LocalStorage::DownloadTaskItem& task)
{
    m_key = key;
    m_task = task;
    refresh();
    updateProgress(0, m_task.finishedSize, m_task.totalSize);
}

void PopupDownloadTaskItemWidget::replaceTask(QObject* key, const LocalStorage::DownloadTaskItem& task)
{
    setTask(key, task);
}

LocalStorage::DownloadTaskItem PopupDownloadTaskItemWidget::task() const
{
    return m_task;
}

// Only remembered for the caller; the row neither changes nor deletes the item.
void PopupDownloadTaskItemWidget::setListWidgetItem(QListWidgetItem* item)
{
    m_item = item;
}

QListWidgetItem* PopupDownloadTaskItemWidget::listWidgetItem() const
{
    return m_item;
}

// A total of 0 or less means the size is not known, so there is no progress to work out and the
// row stays as it is. With 250 of 500 bytes the line and the bar are updated; with 500 of 500 the
// row goes to state 2 and the bar disappears.
void PopupDownloadTaskItemWidget::updateProgress(qint64 speed, qint64 finished, qint64 total)
{
    if (total <= 0)
        return;
    if (finished == total) {
        m_sizeLabel->setText(Common::formatFileSize(total));
        // This changes the row's own copy only; nothing is written to local storage from here.
        m_task.taskState = 2;
        refresh();
        return;
    }
    m_sizeLabel->setText(TransferFigures::progressLine(speed, finished, total));
    m_progressBar->setValue(TransferFigures::progressValue(finished, total, m_progressBar->maximum()));
}

// Shows or hides widgets by state: 0 and 1 are running, 2 is finished. Any other state updates
// just the name and leaves the bar, the button and the size line as they were.
void PopupDownloadTaskItemWidget::refresh()
{
    const QString name = QFileInfo(m_task.localFile).fileName();
    m_taskNameLabel->setText(name);
    // The tooltip repeats the name because the label may be too narrow to show all of it.
    m_taskNameLabel->setToolTip(name);
    const int state = m_task.taskState;
    if (state == 0 || state == 1) {
        m_progressBar->show();
        m_openFileButton->hide();
        m_sizeLabel->setText(Common::formatFileSize(m_task.totalSize) + QStringLiteral("  ")
                             + TransferFigures::speedText(0) + QStringLiteral("  --"));
    } else if (state == 2) {
        m_progressBar->hide();
        // Opening is offered only for subtitle and video files; for other files the view button
        // remains.
        m_openFileButton->setVisible(Common::isSubtitleFile(m_task.localFile)
                                     || Common::isVideoFileBySuffix(m_task.localFile));
        m_sizeLabel->setText(Common::formatFileSize(m_task.totalSize));
    }
}

void PopupDownloadTaskItemWidget::on_viewFileButton_clicked()
{
    FileTransferServer::instance()->viewFile(m_task.localFile);
}

void PopupDownloadTaskItemWidget::on_openFileButton_clicked()
{
    FileTransferServer::instance()->openFile(m_task.localFile);
}
