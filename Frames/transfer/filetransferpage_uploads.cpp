/*
 * Runs the uploads: it makes a row for each task, lets one row at a time through state 1, and
 * keeps local storage, FileTransferServer and the status held by the service in step with the
 * rows. startNextUploadTask() is the scheduler, called when a row is added, when a preparation
 * ends and when the user starts everything. A finished upload is not moved between the lists; its
 * row is discarded and a new one is made from the same task. Status reports pass through a queue
 * per task, so that each waits for the answer to the one before.
 */
#include "Frames/transfer/filetransferpage.h"

#include "Frames/transfer/downloadtaskitemwidget.h"
#include "Frames/transfer/uploadtaskitemwidget.h"
#include "core/globalsettings.h"
#include "net/filetransferserver.h"
#include "net/serverrequest.h"
#include "net/serverrequest_requests.h"
#include "widgets/common_boxes.h"

#include <QHash>
#include <QFileInfo>
#include <QListWidget>
#include <QPointer>
#include <QtDebug>

namespace {

constexpr int kRowHeight = 72;

// The reports of one task go one after the other: sent side by side they could reach the service
// in either order, and a removed task would be left "uploading" there. Nothing else waits for them.
QHash<qint64, QList<int>>& queuedReports()
{
    static QHash<qint64, QList<int>> queued;
    return queued;
}

// The report being sent stays at the head of the queue until it is answered, which is how
// reportUploadStatus() knows that one is under way. If 1 and then 0 are reported, the queue grows
// from [1] to [1, 0] with only 1 sent; the answer drops 1 and sends 0, and the next answer leaves
// the queue empty.
void sendNextReport(qint64 taskId)
{
    // Looking up a missing id with [] creates an entry, so an empty queue is removed again to keep
    // the hash from growing with every task.
    QList<int>& queue = queuedReports()[taskId];
    if (queue.isEmpty()) {
        queuedReports().remove(taskId);
        return;
    }
    const int status = queue.first();
    // The queue is looked up afresh by id when the answer comes, because a reference into the hash
    // may no longer be valid after other tasks have been added or removed.
    const auto next = [taskId] {
        QList<int>& sent = queuedReports()[taskId];
        if (!sent.isEmpty())
            sent.removeFirst();
        sendNextReport(taskId);
    };
    ServerRequest::changeFileUploadStatus(
        taskId, status,
        [taskId, status, next](const QJsonDocument&) {
            qInfo() << "ServerRequest::changeFileUploadStatus ok" << taskId << status;
            next();
        },
        [taskId, status, next](int code, const QString& message) {
            // A failed report is logged and dropped, not repeated, so it cannot hold up the ones
            // behind it.
            qWarning() << "ServerRequest::changeFileUploadStatus error" << taskId << status << code << message;
            next();
        });
}

void reportUploadStatus(qint64 taskId, int status)
{
    QList<int>& queue = queuedReports()[taskId];
    queue.append(status);
    // A size of 1 means nothing was waiting or under way; otherwise the pending answer will send
    // this one in its turn.
    if (queue.size() == 1)
        sendNextReport(taskId);
}

} // namespace

void FileTransferPage::addNewUploadTask(const LocalStorage::UploadTaskItem& task)
{
    LocalStorage::UploadTaskItem record = task;
    // The size is read from disk only when no prepared file is named and the caller gave none.
    // QFileInfo reports 0 for a file that does not exist.
    if (record.mainFile.file.isEmpty() && record.subFile.file.isEmpty() && record.originalFileSize == 0)
        record.originalFileSize = QFileInfo(record.originalFile).size();
    record.id = GlobalSettings::instance()->localStorage()->addUploadTask(record);
    // State 0 is one the scheduler picks up, so the new row waits for its turn.
    record.taskState = 0;
    UploadTaskItemWidget* row = createUploadItem(record);
    // Starting its preparation may wait in a local event loop, where the row can be removed.
    if (row->listWidgetItem())
        FileTransferServer::instance()->addUploadTask(row, record);
}

UploadTaskItemWidget* FileTransferPage::createUploadItem(const LocalStorage::UploadTaskItem& task)
{
    auto* row = new UploadTaskItemWidget;
    connect(row, &UploadTaskItemWidget::compressCompleted, this, &FileTransferPage::onUploadTaskCompressCompleted);
    connect(row, &UploadTaskItemWidget::uploadErrorMaxReached, this, &FileTransferPage::onUploadTaskErrorMaxReached);
    connect(row, &UploadTaskItemWidget::uploadCompleted, this, &FileTransferPage::onUploadTaskUploadCompleted);
    connect(row, &UploadTaskItemWidget::removeRequested, this, &FileTransferPage::onUploadTaskRemoveRequested);
    connect(row, &UploadTaskItemWidget::switchTaskDetailPage, this, &FileTransferPage::switchTaskDetailPage);
    auto* item = new QListWidgetItem;
    item->setSizeHint(QSize(0, kRowHeight));
    row->setListWidgetItem(item);
    row->setTask(task);
    // States 7 to 10 count as finished and go on top of that list. Any other state joins the end
    // of the running list and prompts the scheduler.
    if (task.taskState >= 7 && task.taskState <= 10) {
        m_uploadFinishedList->insertItem(0, item);
        m_uploadFinishedList->setItemWidget(item, row);
    } else {
        m_uploadingList->addItem(item);
        m_uploadingList->setItemWidget(item, row);
        // Tasks with needRefreshServerFile set are not reported, neither here nor in
        // removeUploadItem().
        if (!task.needRefreshServerFile)
            reportUploadStatus(task.taskId, 1);
        if (!m_schedulingSuspended)
            startNextUploadTask();
    }
    updateTabTitles();
    return row;
}

// Starts the first row in state 0 or 3, but only if no row is in state 1. The scan therefore goes
// on after a candidate is found: states 3, 0, 1 start nothing, while 6, 3, 0 start the second row.
void FileTransferPage::startNextUploadTask()
{
    if (m_schedulingSuspended)
        return;
    UploadTaskItemWidget* next = nullptr;
    for (UploadTaskItemWidget* row : uploadRows()) {
        const int state = row->taskState();
        if (state == 1)
            return;
        if (!next && (state == 0 || state == 3))
            next = row;
    }
    if (next)
        next->start();
}

// The value of succeeded is only passed on, so a failed preparation also lets the next row start.
void FileTransferPage::onUploadTaskCompressCompleted(int succeeded)
{
    auto* row = qobject_cast<UploadTaskItemWidget*>(sender());
    startNextUploadTask();
    if (row)
        emit uploadTaskCompressCompleted(row->task(), succeeded);
}

void FileTransferPage::onUploadTaskErrorMaxReached(const QString& reason)
{
    if (auto* row = qobject_cast<UploadTaskItemWidget*>(sender()))
        emit uploadTaskErrorMaxReached(row->task(), reason);
}

void FileTransferPage::onUploadTaskUploadCompleted()
{
    auto* row = qobject_cast<UploadTaskItemWidget*>(sender());
    if (!row || !row->listWidgetItem())
        return;
    // A copy, because the row is discarded below while the new row is still to be built from this
    // task.
    const LocalStorage::UploadTaskItem task = row->task();
    if (task.notifyUploadCompleted)
        emit uploadTaskUploadCompleted(task);
    if (hasAiLinkedTask() && task.taskId == m_aiLinkedTaskId)
        emit uploadTaskUploadCompleted2AITranslateSubtitle();
    discardRow(row, row->listWidgetItem());
    row->setListWidgetItem(nullptr);
    UploadTaskItemWidget* finished = createUploadItem(task);
    finished->startAIGenerate();
    if (task.needRefreshServerFile) {
        // The callback may run after the page is gone; the QPointer is null by then and the signal
        // is skipped.
        QPointer<FileTransferPage> page(this);
        finished->addNetDiskRecord([page](int dirId, int parentId) {
            if (page)
                emit page->updateUploadDir(dirId, parentId);
        });
    }
    updateTabTitles();
    FileTransferServer::instance()->replaceUploadTask(row, finished, finished->task());
}

void FileTransferPage::onUploadTaskRemoveRequested()
{
    QPointer<UploadTaskItemWidget> row = qobject_cast<UploadTaskItemWidget*>(sender());
    if (!row || !Common::questionBox(tr("Are you sure to delete?"), this) || !row)
        return;
    removeUploadItem(row);
}

void FileTransferPage::removeUploadItem(UploadTaskItemWidget* row)
{
    QListWidgetItem* item = row->listWidgetItem();
    if (!item)
        return;
    const LocalStorage::UploadTaskItem task = row->task();
    if (hasAiLinkedTask() && task.taskId == m_aiLinkedTaskId) {
        // Cleared before the signal, so that a slot called directly already finds the link gone.
        m_aiLinkedTaskId = -1;
        emit deleteUpload2AITranslateSubtitle();
    }
    GlobalSettings::instance()->localStorage()->removeUploadTask(task.id);
    removePreparedFiles(task);
    row->setListWidgetItem(nullptr);
    discardRow(row, item);
    // This report queues behind an unanswered status 1, so the service receives the removal last.
    if (!task.needRefreshServerFile)
        reportUploadStatus(task.taskId, 0);
    updateTabTitles();
    FileTransferServer::instance()->removeUploadTask(row);
    emit uploadTaskRemoved(task);
}

// Rows in state 6 do not compete for the scheduler's single place, so they are all started
// directly.
void FileTransferPage::on_startAllUploadButton_clicked()
{
    startNextUploadTask();
    for (UploadTaskItemWidget* row : uploadRows()) {
        if (row->taskState() == 6)
            row->start();
    }
}

void FileTransferPage::on_pauseAllUploadButton_clicked()
{
    // Pausing a row may end in a call to startNextUploadTask(), which would start a waiting row in
    // the middle of the loop; the flag makes that call return at once.
    m_schedulingSuspended = true;
    for (UploadTaskItemWidget* row : uploadRows())
        row->pause();
    m_schedulingSuspended = false;
}

void FileTransferPage::on_removeAllUploadFinishedButton_clicked()
{
    if (!Common::questionBox(tr("Are you sure to delete all?"), this))
        return;
    // Unlike removeUploadItem(), this sends no status report and emits no uploadTaskRemoved, and
    // it updates the tab titles once, after the loop.
    for (UploadTaskItemWidget* row : uploadRows(true)) {
        const LocalStorage::UploadTaskItem task = row->task();
        GlobalSettings::instance()->localStorage()->removeUploadTask(task.id);
        removePreparedFiles(task);
        QListWidgetItem* item = row->listWidgetItem();
        row->setListWidgetItem(nullptr);
        discardRow(row, item);
        FileTransferServer::instance()->removeUploadTask(row);
    }
    updateTabTitles();
}

// The row pointer serves as the key, as it does when a task is added, so later replace and remove
// calls find the same entry.
void FileTransferPage::announceTasks()
{
    FileTransferServer* relay = FileTransferServer::instance();
    for (UploadTaskItemWidget* row : uploadRows())
        relay->addUploadTask(row, row->task());
    for (DownloadTaskItemWidget* row : downloadRows())
        relay->addDownloadTask(row, row->task());
}
