/*
 * Keeps the transfer queue directly in four list widgets: a task's row is the item widget of a
 * list entry, and counts and tab titles are read from the lists. The constructor restores the
 * stored tasks, picks the tabs and only then starts the timer, whose tick adds up the figures of
 * the unfinished rows for the overall bars and the relay. Finished uploads in state 8 wait for an
 * AI result; their ids are sent over the push channel, and the answers move them to state 9 or 10.
 * One upload at a time can be linked to the AI subtitle page, by its task id in m_aiLinkedTaskId.
 */
#include "Frames/transfer/filetransferpage.h"

#include "Frames/transfer/downloadtaskitemwidget.h"
#include "Frames/transfer/transferfigures.h"
#include "Frames/transfer/uploadtaskitemwidget.h"
#include "core/common_files.h"
#include "core/globalsettings.h"
#include "net/filetransferserver.h"
#include "net/websocketclient.h"

#include <algorithm>

#include <QFile>
#include <QFileInfo>
#include <QFrame>
#include <QLabel>
#include <QListWidget>
#include <QProgressBar>
#include <QPushButton>
#include <QStackedWidget>
#include <QTimer>

namespace {

constexpr int kTransferTickMs = 1000;
// Applies between regular checks; a new connection of the push channel asks at once as well.
constexpr int kAiCheckMs = 10000;

// The function-local static is created at first use and shared by all pages, which is why
// setTodayProvider() can be static.
std::function<QDate()>& todayProvider()
{
    static std::function<QDate()> provider;
    return provider;
}

QDate today()
{
    return todayProvider() ? todayProvider()() : QDate::currentDate();
}

// States 7 to 10 belong in the finished list. Of these, 8 still waits for its AI result, which
// turns it into 9 or 10.
bool isFinishedUpload(int state)
{
    return state >= 7 && state <= 10;
}

// What a stored state means in a new run: running work comes back paused, interrupted
// preparations come back waiting.
int restoredUploadState(int state)
{
    switch (state) {
    case 1:
    case 3:
        return 0;
    // Both become 6, so the difference from an ordinary paused upload is lost here.
    // restoreUploads() therefore looks at the old state before it calls this.
    case 4:
    case 5:
        return 6;
    default:
        return state;
    }
}

template <typename Row>
QList<Row*> rowsOf(const QListWidget* list)
{
    // The result is a separate list, so a caller can remove rows from the widget while looping
    // over it. Entries without a widget, or with one of another type, are skipped.
    QList<Row*> rows;
    for (int i = 0; i < list->count(); ++i) {
        if (auto* row = qobject_cast<Row*>(list->itemWidget(list->item(i))))
            rows.append(row);
    }
    return rows;
}

} // namespace

FileTransferPage::FileTransferPage(QWidget* parent) : QWidget(parent)
{
    // Each record type is registered under a second name besides its own, so that queued signals
    // and lookups by either name can carry it.
    qRegisterMetaType<LocalStorage::UploadTaskItem>("UploadTaskItemWidget::UploadData");
    qRegisterMetaType<LocalStorage::DownloadTaskItem>("DownloadTaskItemWidget::DownloadData");
    qRegisterMetaType<LocalStorage::UploadTaskItem>();
    qRegisterMetaType<LocalStorage::DownloadTaskItem>();
    buildForm();

    // Both flags stay set until the stored rows are in their lists and the tabs are chosen, so
    // code that reads them can tell a restore from a new task.
    m_schedulingSuspended = true;
    m_downloadStartSuspended = true;
    loadTasks();
    updateTabTitles();
    // Needs the lists filled, because a side with finished rows only opens on its finished list.
    // Each call sets up its own side and the last one decides which side is visible, here the
    // uploads.
    switchTranserTab(DownloadingTab);
    switchTranserTab(UploadingTab);
    m_schedulingSuspended = false;
    m_downloadStartSuspended = false;

    m_transferTimer = new QTimer(this);
    m_transferTimer->setInterval(kTransferTickMs);
    connect(m_transferTimer, &QTimer::timeout, this, &FileTransferPage::onTransferInfoTimeout);
    m_transferTimer->start();
    m_aiCheckTimer = new QTimer(this);
    m_aiCheckTimer->setInterval(kAiCheckMs);
    connect(m_aiCheckTimer, &QTimer::timeout, this, &FileTransferPage::onAIGenerateCheckTimeout);

    GlobalSettings* settings = GlobalSettings::instance();
    // The timer is not stopped at logout; onAIGenerateCheckTimeout() returns early while nobody is
    // logged in.
    connect(settings, &GlobalSettings::loginStateChanged, this, [this](bool hasLogin) {
        if (hasLogin)
            m_aiCheckTimer->start();
    });
    if (WebSocketClient* pushChannel = settings->webSocketClient()) {
        connect(pushChannel, &WebSocketClient::multiTasksAIGenerateStatusResponsed, this,
                &FileTransferPage::onMultiTasksAIGenerateStatusResponsed);
        // Asks as soon as the channel is connected instead of waiting up to ten seconds for the
        // timer.
        connect(pushChannel, &WebSocketClient::connected, this, &FileTransferPage::onAIGenerateCheckTimeout);
    }
}

// Running uploads are stored paused, as "Pause all" leaves them.
FileTransferPage::~FileTransferPage()
{
    m_transferTimer->stop();
    m_aiCheckTimer->stop();
    // Has to happen in this body: the rows are child widgets and are gone once the base class
    // destructor has run.
    on_pauseAllUploadButton_clicked();
}

void FileTransferPage::setTodayProvider(std::function<QDate()> today)
{
    todayProvider() = std::move(today);
}

bool FileTransferPage::isDeletablePreparedFile(const QString& path, const QString& originalFile)
{
    // canonicalFilePath() resolves links and ".." and is empty for a path that does not exist, so
    // a missing file or folder gives false below.
    const QString canonical = QFileInfo(path).canonicalFilePath();
    const QString folder =
        QFileInfo(GlobalSettings::instance()->value(GlobalSettings::UserDataPath) + QStringLiteral("/compressed"))
            .canonicalFilePath();
    // The slash is part of the test: without it a file in a neighbouring folder such as
    // "compressed2" would also match.
    if (canonical.isEmpty() || folder.isEmpty() || !canonical.startsWith(folder + QLatin1Char('/')))
        return false;
    const QString original = QFileInfo(originalFile).canonicalFilePath();
    return canonical != original && QFileInfo(path).absoluteFilePath() != QFileInfo(originalFile).absoluteFilePath();
}

int FileTransferPage::uploadingCount() const
{
    return m_uploadingList->count();
}

int FileTransferPage::downloadingCount() const
{
    return m_downloadingList->count();
}

int FileTransferPage::compressingCount() const
{
    int count = 0;
    for (const UploadTaskItemWidget* row : uploadRows())
        count += row->isCompressing() ? 1 : 0;
    return count;
}

int FileTransferPage::uploadFinishedCount() const
{
    return m_uploadFinishedList->count();
}

int FileTransferPage::downloadFinishedCount() const
{
    return m_downloadFinishedList->count();
}

QList<UploadTaskItemWidget*> FileTransferPage::uploadRows(bool finished) const
{
    return rowsOf<UploadTaskItemWidget>(finished ? m_uploadFinishedList : m_uploadingList);
}

QList<DownloadTaskItemWidget*> FileTransferPage::downloadRows(bool finished) const
{
    return rowsOf<DownloadTaskItemWidget>(finished ? m_downloadFinishedList : m_downloadingList);
}

// Read back from the stacked widgets, where index 0 is the upload side and, within a side, the
// running list. The result is one of the four list tabs, never UploadsTab or DownloadsTab.
FileTransferPage::TransferTabType FileTransferPage::currentTransferTab() const
{
    if (m_transferStack->currentIndex() == 0)
        return m_uploadStack->currentIndex() == 0 ? UploadingTab : UploadedTab;
    return m_downloadStack->currentIndex() == 0 ? DownloadingTab : DownloadedTab;
}

void FileTransferPage::viewFile(const QString& path)
{
    if (QFileInfo::exists(path))
        Common::showInExplorer(path);
    else
        Common::openContainingFolder(path);
}

void FileTransferPage::openFile(const QString& path)
{
    emit openFileRequested(path);
}

// Without a local store (settings never initialised) there is no queue to restore.
void FileTransferPage::loadTasks()
{
    if (!GlobalSettings::instance()->localStorage())
        return;
    restoreUploads();
    restoreDownloads();
}

// Unfinished uploads get their rows at once in stored order. Finished ones are set aside, sorted
// by time and added afterwards.
void FileTransferPage::restoreUploads()
{
    LocalStorage* storage = GlobalSettings::instance()->localStorage();
    QList<LocalStorage::UploadTaskItem> finished;
    for (LocalStorage::UploadTaskItem task : storage->uploadTasks()) {
        // With no prepared file and no size on record, the size is taken from the original file.
        // If that file is missing, size() gives 0, nothing is stored and the next restore tries
        // again.
        if (task.mainFile.file.isEmpty() && task.subFile.file.isEmpty() && task.originalFileSize == 0) {
            task.originalFileSize = QFileInfo(task.originalFile).size();
            if (task.originalFileSize != 0)
                storage->updateUploadTask(task.id, task);
        }
        if (isFinishedUpload(task.taskState)) {
            finished.append(task);
            continue;
        }
        // Must be read before the next line, which turns both 4 and 5 into 6. The row is then told
        // to register again, unless the task is marked needRefreshServerFile.
        const bool wasRegistering = task.taskState == 4 || task.taskState == 5;
        task.taskState = restoredUploadState(task.taskState);
        UploadTaskItemWidget* row = createUploadItem(task);
        if (wasRegistering && !task.needRefreshServerFile)
            row->setNeedsRegistration(true);
    }
    // Oldest first; the stable sort keeps tasks with equal times in stored order.
    std::stable_sort(finished.begin(), finished.end(),
                     [](const LocalStorage::UploadTaskItem& a, const LocalStorage::UploadTaskItem& b) {
                         return a.finishedTime < b.finishedTime;
                     });
    // Read once, so that all tasks are measured against the same day even if midnight passes
    // during the loop.
    const QDate now = today();
    for (const LocalStorage::UploadTaskItem& task : qAsConst(finished)) {
        createUploadItem(task);
        removeExpiredUploadFile(task, now);
    }
}

void FileTransferPage::restoreDownloads()
{
    QList<LocalStorage::DownloadTaskItem> finished;
    for (LocalStorage::DownloadTaskItem task : GlobalSettings::instance()->localStorage()->downloadTasks()) {
        if (task.taskState == 2) {
            finished.append(task);
            continue;
        }
        // A download that was running when the program ended comes back paused.
        if (task.taskState == 0)
            task.taskState = 1;
        createDownloadItem(task, nullptr);
    }
    std::stable_sort(finished.begin(), finished.end(),
                     [](const LocalStorage::DownloadTaskItem& a, const LocalStorage::DownloadTaskItem& b) {
                         return a.finishedTime < b.finishedTime;
                     });
    // The loop variable is not const because createDownloadItem() takes the record by reference
    // and may change it.
    for (LocalStorage::DownloadTaskItem& task : finished)
        createDownloadItem(task, nullptr);
}

// With a limit of 3 days, files of an upload finished on the 10th are kept on the 13th (3 is not
// above 3) and removed on the 14th. Without a valid finish time daysTo() gives 0 and the files
// stay. The row is not touched.
void FileTransferPage::removeExpiredUploadFile(const LocalStorage::UploadTaskItem& task, const QDate& today)
{
    if (task.needRefreshServerFile || task.finishedTime.date().daysTo(today) <= kPreparedFileKeepDays)
        return;
    removePreparedFiles(task);
}

// Tasks marked needRefreshServerFile keep their files whoever calls this. For the others each name
// goes through isDeletablePreparedFile(), so an original that was uploaded without a prepared copy
// is left alone.
void FileTransferPage::removePreparedFiles(const LocalStorage::UploadTaskItem& task)
{
    if (task.needRefreshServerFile)
        return;
    for (const QString& file : {task.mainFile.file, task.subFile.file}) {
        if (!file.isEmpty() && isDeletablePreparedFile(file, task.originalFile))
            QFile::remove(file);
    }
}

void FileTransferPage::discardRow(QWidget* row, QListWidgetItem* item)
{
    // Cuts the signals from the row to the page, and the next line those from the page to the row,
    // so that neither reaches the other before the row is really deleted.
    row->disconnect(this);
    disconnect(row);
    // takeItem() hands the item over without deleting it, so it is deleted here. An item that is
    // in no list is just deleted.
    if (QListWidget* list = item->listWidget())
        list->takeItem(list->row(item));
    delete item;
    // Deletion is put off because this can be reached from one of the row's own signals, with a
    // method of the row still running.
    row->deleteLater();
}

// ---- tabs ---------------------------------------------------------------------------------

void FileTransferPage::showSide(bool upload)
{
    m_uploadTasksTabButton->setChecked(upload);
    m_downloadTasksTabButton->setChecked(!upload);
    m_transferStack->setCurrentIndex(upload ? 0 : 1);
}

void FileTransferPage::showSubTab(bool upload, bool finished)
{
    (upload ? m_uploadingTabButton : m_downloadingTabButton)->setChecked(!finished);
    (upload ? m_uploadFinishedTabButton : m_downloadFinishedTabButton)->setChecked(finished);
    (upload ? m_uploadStack : m_downloadStack)->setCurrentIndex(finished ? 1 : 0);
    (upload ? m_uploadPlaceholderFrame : m_downloadPlaceholderFrame)->setVisible(finished);
    (upload ? m_overallUploadProgressFrame : m_overallDownloadProgressFrame)->setVisible(!finished);
}

void FileTransferPage::switchTranserTab(FileTransferPage::TransferTabType tab)
{
    const bool upload = tab == UploadsTab || tab == UploadingTab || tab == UploadedTab;
    const QListWidget* running = upload ? m_uploadingList : m_downloadingList;
    const QListWidget* finished = upload ? m_uploadFinishedList : m_downloadFinishedList;
    // Holds when the switch does not come from a click on a list tab and the side has finished
    // rows only. With 0 running and 3 finished, asking for UploadingTab then opens the finished
    // list, while a user's click still shows the empty running list.
    const bool onlyFinished = !m_userTabSwitch && running->count() == 0 && finished->count() > 0;
    switch (tab) {
    case UploadsTab:
    case DownloadsTab:
        // Choosing a side otherwise leaves its list tab as it was last.
        if (onlyFinished)
            showSubTab(upload, true);
        break;
    case UploadingTab:
    case DownloadingTab:
        showSubTab(upload, onlyFinished);
        break;
    case UploadedTab:
    case DownloadedTab:
        showSubTab(upload, true);
        break;
    default:
        // An unknown value changes nothing, not even the visible side.
        return;
    }
    showSide(upload);
}

void FileTransferPage::on_uploadTasksTabButton_clicked()
{
    // m_userTabSwitch stays off here, so a side without running transfers may open on its finished
    // list.
    switchTranserTab(UploadsTab);
}

void FileTransferPage::on_downloadTasksTabButton_clicked()
{
    switchTranserTab(DownloadsTab);
}

void FileTransferPage::on_uploadingTabButton_clicked()
{
    // The flag is up just for this call and makes switchTranserTab() take the click literally.
    m_userTabSwitch = true;
    switchTranserTab(UploadingTab);
    m_userTabSwitch = false;
}

void FileTransferPage::on_uploadFinishedTabButton_clicked()
{
    m_userTabSwitch = true;
    switchTranserTab(UploadedTab);
    m_userTabSwitch = false;
}

void FileTransferPage::on_downloadingTabButton_clicked()
{
    m_userTabSwitch = true;
    switchTranserTab(DownloadingTab);
    m_userTabSwitch = false;
}

void FileTransferPage::on_downloadFinishedTabButton_clicked()
{
    m_userTabSwitch = true;
    switchTranserTab(DownloadedTab);
    m_userTabSwitch = false;
}

// Has to be called after each change in the lists' lengths, as titles and buttons do not follow by
// themselves.
void FileTransferPage::updateTabTitles()
{
    m_uploadingTabButton->setText(tr("Uploading (%1)").arg(m_uploadingList->count()));
    m_uploadFinishedTabButton->setText(tr("Upload finished (%1)").arg(m_uploadFinishedList->count()));
    m_downloadingTabButton->setText(tr("Downloading (%1)").arg(m_downloadingList->count()));
    m_downloadFinishedTabButton->setText(tr("Download finished (%1)").arg(m_downloadFinishedList->count()));
    m_removeAllUploadFinishedButton->setEnabled(m_uploadFinishedList->count() > 0);
    m_removeAllDownloadFinishedButton->setEnabled(m_downloadFinishedList->count() > 0);
}

// ---- the one-second tick ------------------------------------------------------------------

void FileTransferPage::onTransferInfoTimeout()
{
    tickUploads();
    tickDownloads();
}

void FileTransferPage::tickUploads()
{
    FileTransferServer* relay = FileTransferServer::instance();
    qint64 speedSum = 0;
    qint64 finishedSum = 0;
    qint64 totalSum = 0;
    for (UploadTaskItemWidget* row : uploadRows()) {
        qint64 speed = 0;
        qint64 finished = 0;
        qint64 total = 0;
        row->updateTransferInfo(speed, finished, total);
        // Only the row linked to the AI subtitle page passes its progress on to that page.
        if (hasAiLinkedTask() && row->task().taskId == m_aiLinkedTaskId)
            emit uploadProgressOfAITranslateSubtitle(row->progressValue());
        const int state = row->taskState();
        // Pop-ups hear about states 5 to 7 only; rows in other states, such as waiting ones, still
        // count in the sums below.
        if (state >= 5 && state <= 7)
            relay->updateUploadProgress(row, speed, finished, total);
        speedSum += speed;
        finishedSum += finished;
        totalSum += total;
    }
    m_overallUploadSpeedLabel->setText(TransferFigures::speedText(speedSum));
    // The bar follows the summed sizes, not the mean of the rows: 450 of 900 MB and 100 of 100 MB
    // count as 550 of 1000 MB.
    m_overallUploadProgressBar->setValue(
        TransferFigures::progressValue(finishedSum, totalSum, m_overallUploadProgressBar->maximum()));
    // Sent even when there are no rows, so the overall figures then go out as zeros.
    relay->sendOverallUploadProgress(speedSum, finishedSum, totalSum);
}

void FileTransferPage::tickDownloads()
{
    FileTransferServer* relay = FileTransferServer::instance();
    qint64 speedSum = 0;
    qint64 finishedSum = 0;
    qint64 totalSum = 0;
    for (DownloadTaskItemWidget* row : downloadRows()) {
        qint64 speed = 0;
        qint64 finished = 0;
        qint64 total = 0;
        row->updateTransferInfo(speed, finished, total);
        // Unlike uploads, each row is reported whatever its state. The row object itself is the
        // key.
        relay->updateDownloadProgress(row, speed, finished, total);
        speedSum += speed;
        finishedSum += finished;
        totalSum += total;
    }
    m_overallDownloadSpeedLabel->setText(TransferFigures::speedText(speedSum));
    m_overallDownloadProgressBar->setValue(
        TransferFigures::progressValue(finishedSum, totalSum, m_overallDownloadProgressBar->maximum()));
    relay->sendOverallDownloadProgress(speedSum, finishedSum, totalSum);
}

// ---- AI generation follow-up --------------------------------------------------------------

void FileTransferPage::onAIGenerateCheckTimeout()
{
    if (!GlobalSettings::instance()->hasLogin())
        return;
    // Rebuilt at each check from the finished rows, so it holds just the ids asked about last; the
    // answer is compared with it.
    m_aiPendingTaskIds.clear();
    for (const UploadTaskItemWidget* row : uploadRows(true)) {
        if (row->taskState() == 8)
            m_aiPendingTaskIds.append(row->task().taskId);
    }
    if (m_aiPendingTaskIds.isEmpty())
        return;
    if (WebSocketClient* pushChannel = GlobalSettings::instance()->webSocketClient())
        pushChannel->queryBatchAiStatus(m_aiPendingTaskIds);
}

// Rows are found again by task id: some may have gone since the poll.
void FileTransferPage::onMultiTasksAIGenerateStatusResponsed(const QMap<qint64, int>& statusMap)
{
    for (UploadTaskItemWidget* row : uploadRows(true)) {
        LocalStorage::UploadTaskItem task = row->task();
        // An answer counts only if the row still waits in state 8, its id was asked about and the
        // answer names it. This also keeps a repeated answer from announcing a result twice.
        if (task.taskState != 8 || !m_aiPendingTaskIds.contains(task.taskId) || !statusMap.contains(task.taskId))
            continue;
        const int code = statusMap.value(task.taskId);
        // Code 2 leads to state 10, and 3 or -3 to state 9. With any other code the task stays in
        // 8 and is asked about again at the next check.
        if (code == 2)
            task.taskState = 10;
        else if (code == 3 || code == -3)
            task.taskState = 9;
        else
            continue;
        GlobalSettings::instance()->localStorage()->setUploadTaskState(task.id, task.taskState);
        row->setTask(task);
        emit uploadTaskAIGenerateCompleted(task);
    }
}

// ---- the link with the AI subtitle page ---------------------------------------------------

bool FileTransferPage::hasAiLinkedTask() const
{
    // -1 stands for no link, so 0 already counts as a task id.
    return m_aiLinkedTaskId >= 0;
}

// Searches the unfinished list only and gives null once the upload has left it.
UploadTaskItemWidget* FileTransferPage::firstUploadingRow(qint64 taskId) const
{
    for (UploadTaskItemWidget* row : uploadRows()) {
        if (row->task().taskId == taskId)
            return row;
    }
    return nullptr;
}

void FileTransferPage::addNewUploadTaskByAITranslateSubtitle(const LocalStorage::UploadTaskItem& task)
{
    // Has to come first, because the lookup below finds the row only after it has been created.
    addNewUploadTask(task);
    m_aiLinkedTaskId = task.taskId;
    if (UploadTaskItemWidget* row = firstUploadingRow(task.taskId)) {
        // Links both ways, signal to signal: the row's state changes go out through the page, and
        // the page's start/pause signal reaches the row. discardRow() cuts both links.
        connect(row, &UploadTaskItemWidget::stateChanged, this, &FileTransferPage::startpauseUpload2AITranslateSubtitle);
        connect(this, &FileTransferPage::startpauseUpload2UploadTaskItemWidget, row,
                &UploadTaskItemWidget::toggleStartPause);
    }
}

void FileTransferPage::removeItemFromAITranslateSubtitle()
{
    if (!hasAiLinkedTask())
        return;
    UploadTaskItemWidget* row = firstUploadingRow(m_aiLinkedTaskId);
    // Reset before the row is removed, so that whatever runs during the removal finds no linked
    // task any more.
    m_aiLinkedTaskId = -1;
    if (row)
        removeUploadItem(row);
}

void FileTransferPage::startpauseUploadFromAITranslateSubtitle()
{
    // Reaches the upload through the connection made in addNewUploadTaskByAITranslateSubtitle();
    // once that row is discarded, the signal no longer gets to it.
    emit startpauseUpload2UploadTaskItemWidget();
}
