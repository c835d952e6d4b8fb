/*
 * Draws one row of the upload pop-up from its own copy of the task record, which it never writes
 * back to storage. setTask() takes in the record, refresh() turns its state into either a status
 * text or a progress bar, and showProgress() fills in the figures. replaceTask(), updateProgress()
 * and setStatusText() take the mutex and then call the unlocked setTask(), showProgress() and
 * refresh(). QMutex is not recursive by default, so a locking method must not be called from
 * another one. The wording and the plain size come from static functions of UploadTaskItemWidget,
 * so both kinds of row agree.
 */
#include "Frames/transfer/popupuploadtaskitemwidget.h"

#include "Frames/transfer/transferfigures.h"
#include "Frames/transfer/uploadtaskitemwidget.h"
#include "core/common_format.h"
#include "net/filetransferserver.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QMutexLocker>
#include <QProgressBar>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

// A file without a path is unset and adds nothing to the totals.
bool isSet(const LocalStorage::UploadFileInfo& file)
{
    return !file.file.isEmpty();
}

} // namespace

PopupUploadTaskItemWidget::PopupUploadTaskItemWidget(QWidget* parent) : QWidget(parent)
{
    auto* row = new QHBoxLayout(this);
    // The pop-up's list gives every row 60 pixels, whatever the fonts ask for.
    setFixedHeight(60);
    row->setContentsMargins(8, 0, 8, 0);
    auto* icon = new QLabel(this);
    icon->setObjectName(QStringLiteral("iconUpload"));
    icon->setFixedSize(27, 27);
    icon->setScaledContents(true);
    icon->setPixmap(QPixmap(QStringLiteral(":/icons/video_icon.png")));
    row->addWidget(icon);
    auto* frame = new QFrame(this);
    frame->setObjectName(QStringLiteral("frame"));
    frame->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    auto* column = new QVBoxLayout(frame);
    column->setSpacing(2);
    column->setContentsMargins(2, 2, 2, 2);
    m_taskNameLabel = new QLabel(frame);
    m_taskNameLabel->setObjectName(QStringLiteral("taskNameLabel"));
    // Made without a parent; column->addLayout() below adopts it.
    auto* statusLine = new QHBoxLayout;
    m_statusLabel = new QLabel(frame);
    m_statusLabel->setObjectName(QStringLiteral("statusLabel"));
    m_progressBar = new QProgressBar(frame);
    m_progressBar->setObjectName(QStringLiteral("progressBar"));
    m_progressBar->setFixedHeight(10);
    m_progressBar->setTextVisible(false);
    m_progressBar->setRange(0, 100);
    // The status label and the bar share one line; refresh() shows one of them and hides the
    // other.
    m_progressBar->hide();
    statusLine->addWidget(m_statusLabel);
    statusLine->addWidget(m_progressBar);
    m_sizeUploadLabel = new QLabel(frame);
    m_sizeUploadLabel->setObjectName(QStringLiteral("sizeUploadLabel"));
    m_sizeUploadLabel->setStyleSheet(QStringLiteral("font-size: 12px; color: #989898;"));
    column->addWidget(m_taskNameLabel);
    column->addLayout(statusLine);
    column->addWidget(m_sizeUploadLabel);
    row->addWidget(frame);
    auto* buttons = new QFrame(this);
    buttons->setObjectName(QStringLiteral("frame_2"));
    buttons->setFixedWidth(60);
    auto* buttonRow = new QHBoxLayout(buttons);
    buttonRow->setContentsMargins(0, 0, 0, 0);
    auto* view = new QPushButton(buttons);
    view->setObjectName(QStringLiteral("viewFileUploadButton"));
    view->setFixedSize(22, 22);
    view->setToolTip(tr("View"));
    buttonRow->addWidget(view);
    row->addWidget(buttons);
    connect(view, &QPushButton::clicked, this, &PopupUploadTaskItemWidget::on_viewFileUploadButton_clicked);
}

QObject* PopupUploadTaskItemWidget::key() const
{
    return m_key;
}

void PopupUploadTaskItemWidget::setTask(QObject* key, const LocalStorage::UploadTaskItem& task)
{
    m_key = key;
    m_task = task;
    // refresh() has to come first: it writes the plain size into m_sizeUploadLabel, and
    // initProgress() then replaces it with the progress figures if the total is known.
    refresh();
    initProgress();
}

void PopupUploadTaskItemWidget::replaceTask(QObject* key, const LocalStorage::UploadTaskItem& task)
{
    QMutexLocker lock(&m_mutex);
    setTask(key, task);
}

LocalStorage::UploadTaskItem PopupUploadTaskItemWidget::task() const
{
    return m_task;
}

void PopupUploadTaskItemWidget::setListWidgetItem(QListWidgetItem* item)
{
    m_item = item;
}

QListWidgetItem* PopupUploadTaskItemWidget::listWidgetItem() const
{
    return m_item;
}

// Uses the byte counts saved in the record with a speed of 0, so the remaining time reads "--". A
// main file at 300 of 1000 without a sub file puts the bar at 30.
void PopupUploadTaskItemWidget::initProgress()
{
    qint64 total = 0;
    qint64 finished = 0;
    for (const LocalStorage::UploadFileInfo* file : {&m_task.mainFile, &m_task.subFile}) {
        if (isSet(*file)) {
            total += file->totalSize;
            finished += file->finishedSize;
        }
    }
    showProgress(0, finished, total);
}

void PopupUploadTaskItemWidget::updateProgress(qint64 speed, qint64 finished, qint64 total)
{
    QMutexLocker lock(&m_mutex);
    showProgress(speed, finished, total);
}

void PopupUploadTaskItemWidget::showProgress(qint64 speed, qint64 finished, qint64 total)
{
    // Without a total there is no share to show, so the labels stay as refresh() left them.
    if (total <= 0)
        return;
    if (finished == total) {
        m_sizeUploadLabel->setText(Common::formatFileSize(total));
        // Only this copy moves to state 7, so that refresh() swaps the bar for the completed text;
        // the stored record is not touched.
        m_task.taskState = 7;
        refresh();
        return;
    }
    m_sizeUploadLabel->setText(TransferFigures::progressLine(speed, finished, total));
    m_progressBar->setValue(TransferFigures::progressValue(finished, total, m_progressBar->maximum()));
}

void PopupUploadTaskItemWidget::setStatusText(QObject* key, const LocalStorage::UploadTaskItem& task,
                                              const QString& text)
{
    QMutexLocker lock(&m_mutex);
    // With a text given, key and task are ignored and m_task stays as it was.
    if (!text.isEmpty()) {
        m_statusLabel->setText(text);
        return;
    }
    m_key = key;
    m_task = task;
    refresh();
}

QString PopupUploadTaskItemWidget::statusText() const
{
    return m_statusLabel->text();
}

void PopupUploadTaskItemWidget::refresh()
{
    m_taskNameLabel->setText(m_task.taskName);
    m_sizeUploadLabel->setText(Common::formatFileSize(UploadTaskItemWidget::displaySize(m_task)));
    const int state = m_task.taskState;
    // A paused upload (6) keeps its bar just as a running one (5) does.
    const bool transferring = state == 5 || state == 6;
    m_statusLabel->setVisible(!transferring);
    m_progressBar->setVisible(transferring);
    const QString text = UploadTaskItemWidget::stateText(m_task);
    // States without wording, such as 1 and 4, give a null text; the label then keeps the last
    // pipeline text.
    if (!transferring && !text.isNull())
        m_statusLabel->setText(text);
}

void PopupUploadTaskItemWidget::on_viewFileUploadButton_clicked()
{
    // Before preparation there is no main file yet, so the original is shown instead.
    FileTransferServer::instance()->viewFile(isSet(m_task.mainFile) ? m_task.mainFile.file
                                                                    : m_task.originalFile);
}
