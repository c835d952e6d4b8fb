/*
 * Keeps downloads in step across three places: the row widgets in two lists, the records in local
 * storage and the tasks held by FileTransferServer. A new task is stored first, because the id it
 * gets there goes on to both its row and the server, and its state then picks the running or the
 * finished list. Completion replaces the row with a new one, and removal takes it out of storage,
 * list and server. A row whose list item is null has already been taken off, and the completion
 * and removal code stops on it.
 */
#include "Frames/transfer/filetransferpage.h"

#include "Frames/transfer/downloadtaskitemwidget.h"
#include "core/globalsettings.h"
#include "net/filetransferserver.h"
#include "widgets/common_boxes.h"

#include <QFileInfo>
#include <QListWidget>
#include <QPointer>
#include <QRegularExpression>
#include <QUrl>

namespace {

constexpr int kRowHeight = 72;

// A service file is named by its MD5: the part of the name before its first dot.
QString md5FromUrl(const QString& url)
{
    // The pattern must match the whole base name: 32 hex digits followed by ".tar.gz" give the
    // digits, while 31 digits give an empty string.
    static const QRegularExpression md5(QStringLiteral("^[a-fA-F0-9]{32}$"));
    const QString baseName = QFileInfo(QUrl(url).path()).baseName();
    return md5.match(baseName).hasMatch() ? baseName : QString();
}

} // namespace

void FileTransferPage::addNewDownloadTask(const LocalStorage::DownloadTaskItem& task,
                                          QWebEngineDownloadItem* downloadItem)
{
    LocalStorage::DownloadTaskItem record = task;
    if (record.fileMd5.isEmpty())
        record.fileMd5 = md5FromUrl(record.url);
    // The row needs this id, since removeDownloadItem() deletes the stored record by it.
    record.id = GlobalSettings::instance()->localStorage()->addDownloadTask(record);
    DownloadTaskItemWidget* row = createDownloadItem(record, downloadItem);
    FileTransferServer::instance()->addDownloadTask(row, record);
}

void FileTransferPage::addNewDownloadTask(const LocalStorage::DownloadTaskItem& task)
{
    addNewDownloadTask(task, nullptr);
}

DownloadTaskItemWidget* FileTransferPage::createDownloadItem(LocalStorage::DownloadTaskItem& task,
                                                             QWebEngineDownloadItem* webItem)
{
    auto* row = new DownloadTaskItemWidget;
    connect(row, &DownloadTaskItemWidget::downloadCompleted, this, &FileTransferPage::onDownloadTaskDownloadCompleted);
    connect(row, &DownloadTaskItemWidget::removeRequested, this, &FileTransferPage::onDownloadTaskRemoveRequested);
    connect(row, &DownloadTaskItemWidget::openRequested, this, &FileTransferPage::openFileRequested);
    auto* item = new QListWidgetItem;
    item->setSizeHint(QSize(0, kRowHeight));
    row->setListWidgetItem(item);
    row->setTask(task, webItem);
    // State 2 goes to the top of the finished list; any other state goes to the end of the running
    // list and starts unless starting is suspended.
    if (task.taskState == 2) {
        m_downloadFinishedList->insertItem(0, item);
        m_downloadFinishedList->setItemWidget(item, row);
    } else {
        m_downloadingList->addItem(item);
        m_downloadingList->setItemWidget(item, row);
        if (!m_downloadStartSuspended)
            row->start();
    }
    updateTabTitles();
    return row;
}

void FileTransferPage::onDownloadTaskDownloadCompleted()
{
    auto* row = qobject_cast<DownloadTaskItemWidget*>(sender());
    if (!row || !row->listWidgetItem())
        return;
    LocalStorage::DownloadTaskItem task = row->task();
    emit downloadTaskDownloadCompleted(task);
    // The old row is still used below, to clear its item and as the key the server exchanges, so
    // discardRow() must not delete it at once.
    discardRow(row, row->listWidgetItem());
    row->setListWidgetItem(nullptr);
    DownloadTaskItemWidget* finished = createDownloadItem(task, nullptr);
    updateTabTitles();
    FileTransferServer::instance()->replaceDownloadTask(row, finished, task);
}

void FileTransferPage::onDownloadTaskRemoveRequested()
{
    // The question can run an event loop in which the row is deleted; the QPointer then turns null
    // and the second test of row catches it.
    QPointer<DownloadTaskItemWidget> row = qobject_cast<DownloadTaskItemWidget*>(sender());
    if (!row || !Common::questionBox(tr("Are you sure to delete?"), this) || !row)
        return;
    removeDownloadItem(row);
}

void FileTransferPage::removeDownloadItem(DownloadTaskItemWidget* row)
{
    QListWidgetItem* item = row->listWidgetItem();
    if (!item)
        return;
    GlobalSettings::instance()->localStorage()->removeDownloadTask(row->task().id);
    // With the item cleared, a second removal of the same row ends at the test above.
    row->setListWidgetItem(nullptr);
    discardRow(row, item);
    updateTabTitles();
    FileTransferServer::instance()->removeDownloadTask(row);
}

void FileTransferPage::on_startAllDownloadButton_clicked()
{
    for (DownloadTaskItemWidget* row : downloadRows())
        row->start();
}

void FileTransferPage::on_pauseAllDownloadButton_clicked()
{
    for (DownloadTaskItemWidget* row : downloadRows())
        row->pause();
}

void FileTransferPage::on_removeAllDownloadFinishedButton_clicked()
{
    if (!Common::questionBox(tr("Are you sure to delete all?"), this))
        return;
    for (DownloadTaskItemWidget* row : downloadRows(true))
        removeDownloadItem(row);
}
