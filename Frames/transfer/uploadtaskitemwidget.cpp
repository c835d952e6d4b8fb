/*
 * Carries one upload from preparation through registration and transfer to completion, with
 * m_task.taskState as the guide. start() runs the preparation job, finishPreparation() stores its
 * result and registers the upload, startUpload() starts one uploader per unfinished file, and the
 * uploader handlers all lead to checkUploadFinished() or failUpload(). Team disk tasks skip the
 * registration and the progress reports. setState() and store() write the record through to local
 * storage, while refresh() redraws the row and passes its state on to the pop-up. Callbacks may
 * arrive after removal, hence the guards and BusyScope.
 */
#include "Frames/transfer/uploadtaskitemwidget.h"

#include "Frames/transfer/transferfigures.h"
#include "Frames/transfer/transferrowform.h"
#include "core/common_files.h"
#include "core/common_format.h"
#include "core/globalsettings.h"
#include "media/mediatool.h"
#include "net/filetransferserver.h"
#include "net/serverrequest.h"
#include "net/serverrequest_requests.h"
#include "net/uploader.h"

#include <QEvent>
#include <QFileInfo>
#include <QJsonObject>
#include <QLabel>
#include <QPointer>
#include <QProgressBar>
#include <QPushButton>
#include <QTimer>
#include <QtDebug>

namespace {

constexpr int kProgressIntervalMs = 1000;
// The uploader's network error of a transfer stopped by a pause.
constexpr int kCancelledByPause = 5;

LocalStorage* localStore()
{
    return GlobalSettings::instance()->localStorage();
}

bool isSet(const LocalStorage::UploadFileInfo& file)
{
    return !file.file.isEmpty();
}

bool isDone(const LocalStorage::UploadFileInfo& file)
{
    // An unset file counts as done, so a task without a sub file can still finish.
    return !isSet(file) || file.isUploadCompleted;
}

// Takes over a freshly prepared file and restarts its transfer from byte 0. Size and modification
// time are measured here, as the marks changedFileReason() later compares with.
void fillFile(LocalStorage::UploadFileInfo& target, const VideoProcessTool::FileItem& source)
{
    target.file = source.file;
    target.sessionMd5 = source.sessionMd5;
    target.originalMd5 = source.originalMd5;
    target.uploadHost = source.uploadHost;
    target.uploadChannel = source.uploadChannel;
    const QFileInfo prepared(source.file);
    target.totalSize = source.file.isEmpty() ? 0 : prepared.size();
    target.modifiedTime = source.file.isEmpty() ? 0 : prepared.lastModified().toMSecsSinceEpoch();
    target.finishedSize = 0;
    target.isUploadCompleted = false;
}

// Why a prepared file can no longer go up: its MD5 and size went to the service, so a changed
// file sent as it now is would be taken for the one prepared. Empty while it is as measured.
QString changedFileReason(const LocalStorage::UploadFileInfo& file)
{
    const QFileInfo now(file.file);
    if (!now.exists())
        return UploadTaskItemWidget::tr("file not found");
    // A modification time of 0 means none was recorded; the size alone decides then.
    if (now.size() != file.totalSize
        || (file.modifiedTime != 0 && now.lastModified().toMSecsSinceEpoch() != file.modifiedTime))
        return UploadTaskItemWidget::tr("the file changed after it was prepared");
    return {};
}

// The callback keeps the bare pointer and runs later, so name must be a string literal or live as
// long as one. The same holds for logFailure().
ServerRequest::SuccessCallback logSuccess(const char* name)
{
    return [name](const QJsonDocument&) { qInfo().noquote() << "ServerRequest::" + QLatin1String(name) + " ok"; };
}

ServerRequest::FailureCallback logFailure(const char* name)
{
    return [name](int code, const QString& message) {
        qWarning().noquote() << "ServerRequest::" + QLatin1String(name) + " error" << code << message;
    };
}

} // namespace

UploadTaskItemWidget::UploadTaskItemWidget(QWidget* parent)
    : QWidget(parent)
    , m_job(new VideoProcessTool(this))
    , m_mainUploader(new Uploader(this))
    , m_subUploader(new Uploader(this))
{
    buildForm();
    m_mainUploader->setProgressInterval(kProgressIntervalMs);
    m_subUploader->setProgressInterval(kProgressIntervalMs);
    connectJob();
    connect(m_mainUploader, &Uploader::uploadProgress, this, &UploadTaskItemWidget::onMainFileUploadProgress);
    connect(m_mainUploader, &Uploader::error, this, &UploadTaskItemWidget::onMainFileUploadError);
    connect(m_mainUploader, &Uploader::completed, this, &UploadTaskItemWidget::onMainFileUploadCompleted);
    connect(m_subUploader, &Uploader::uploadProgress, this, &UploadTaskItemWidget::onSubFileUploadProgress);
    connect(m_subUploader, &Uploader::error, this, &UploadTaskItemWidget::onSubFileUploadError);
    connect(m_subUploader, &Uploader::completed, this, &UploadTaskItemWidget::onSubFileUploadCompleted);
    connect(m_startPauseButton, &QPushButton::clicked, this, [this] {
        // The row changes first and the signal follows, so receivers already see the new state.
        toggleStartPause();
        emit stateChanged();
    });
    connect(m_removeButton, &QPushButton::clicked, this, &UploadTaskItemWidget::on_removeButton_clicked);
    connect(m_viewFileButton, &QPushButton::clicked, this, &UploadTaskItemWidget::on_viewFileButton_clicked);
}

UploadTaskItemWidget::~UploadTaskItemWidget()
{
    // The job and the uploaders are children that QObject's destructor deletes after this class's
    // members are gone, so their work is stopped while the row is still whole.
    m_job->stop();
    m_mainUploader->stop();
    m_subUploader->stop();
}

void UploadTaskItemWidget::buildForm()
{
    TransferRowForm form = TransferRowForm::build(this, 180, 100);
    m_taskNameLabel = form.taskNameLabel;
    m_sizeLabel = form.sizeLabel;
    m_statusLabel = form.statusLabel;
    m_progressBar = form.progressBar;
    m_speedLabel = form.speedLabel;
    m_leftTimeLabel = form.leftTimeLabel;
    m_finishedTimeLabel = form.finishedTimeLabel;
    m_startPauseButton = form.addButton("startPauseButton", QString());
    m_startPauseButton->setCheckable(true);
    m_removeButton = form.addButton("removeButton", tr("Remove"));
    m_viewFileButton = form.addButton("viewFileButton", tr("View"));
}

void UploadTaskItemWidget::connectJob()
{
    for (const VideoProcessTool::PreparationStep& step : VideoProcessTool::preparationSteps()) {
        // The remaining %1 is filled in by showStepProgress(): a fraction of 0.456 gives the
        // step's name followed by "45% ...".
        const QString text = VideoProcessTool::tr(step.name) + QStringLiteral(" %1% ...");
        connect(m_job, step.progress, this, [this, text](float fraction) { showStepProgress(text, fraction); });
    }
    connect(m_job, &VideoProcessTool::completed, this, &UploadTaskItemWidget::onCompressCompleted);
}

void UploadTaskItemWidget::showStepProgress(const QString& text, float fraction)
{
    const QString shown = text.arg(int(fraction * 100));
    m_statusLabel->setText(shown);
    // A text that is not empty replaces just the status in the pop-up, without a change of the
    // record's state.
    FileTransferServer::instance()->updateUploadStatusText(this, m_task, shown);
}

void UploadTaskItemWidget::setTask(const LocalStorage::UploadTaskItem& task)
{
    m_task = task;
    refresh();
}

LocalStorage::UploadTaskItem UploadTaskItemWidget::task() const
{
    return m_task;
}

void UploadTaskItemWidget::setListWidgetItem(QListWidgetItem* item)
{
    m_item = item;
}

QListWidgetItem* UploadTaskItemWidget::listWidgetItem() const
{
    return m_item;
}

int UploadTaskItemWidget::taskState() const
{
    return m_task.taskState;
}

bool UploadTaskItemWidget::isCompressing() const
{
    return m_task.taskState == 1;
}

int UploadTaskItemWidget::progressValue() const
{
    return m_progressBar->value();
}

// The flag lives in the row and not in the record. In state 4 it makes refresh() offer the start
// button, from which start() registers the upload again.
void UploadTaskItemWidget::setNeedsRegistration(bool needed)
{
    m_needsRegistration = needed;
    refresh();
}

bool UploadTaskItemWidget::needsRegistration() const
{
    return m_needsRegistration;
}

void UploadTaskItemWidget::setRetryDelay(int ms)
{
    m_retryDelayMs = ms;
}

void UploadTaskItemWidget::setRegistrationTimeout(int ms)
{
    m_registrationTimeoutMs = ms;
}

bool UploadTaskItemWidget::isTeamDisk() const
{
    // This one field of the record tells the two kinds of task apart throughout the class.
    return m_task.needRefreshServerFile;
}

void UploadTaskItemWidget::setState(int state)
{
    m_task.taskState = state;
    // Writes the state alone; store() writes the whole record and is needed when other fields
    // changed too.
    localStore()->setUploadTaskState(m_task.id, state);
}

void UploadTaskItemWidget::store()
{
    localStore()->updateUploadTask(m_task.id, m_task);
}

// Continues from wherever the task stands: 0 and 3 prepare from the beginning, 4 repeats a
// registration that is still needed, 6 resumes the transfer. Other states are just redrawn.
void UploadTaskItemWidget::start()
{
    BusyScope busy(this);
    switch (m_task.taskState) {
    case 0:
    case 3:
        // A team disk task stays in 0 while its job runs, so its state alone does not tell whether
        // it is waiting or working; pause() asks the job as well.
        setState(isTeamDisk() ? 0 : 1);
        m_job->setSource(m_task.originalFile, m_task.isOnlyAudio, m_task.isTrial, m_task.taskId,
                         m_task.preparationSwitch, m_task.needRefreshServerFile);
        m_job->start();
        break;
    case 4:
        // With a registration under way a second one would be sent for the same upload.
        if (m_needsRegistration && !m_registering)
            registerUpload([this] { startUpload(); });
        break;
    case 6:
        startUpload();
        break;
    default:
        break;
    }
    refresh();
}

void UploadTaskItemWidget::pause()
{
    BusyScope busy(this);
    const int state = m_task.taskState;
    if (state == 1 || (state == 0 && isTeamDisk() && m_job->isRunning())) {
        // The state is not changed here; finishPreparation() sets 3 when the job reports Stopped.
        m_job->stop();
    } else if (state == 5) {
        if (isSet(m_task.mainFile))
            m_mainUploader->stop();
        if (isSet(m_task.subFile))
            m_subUploader->stop();
        // Both uploaders are told to stop before the task is stored as paused. Each file's
        // finishedSize stays in the record as the point to resume from.
        setState(6);
    }
    refresh();
}

void UploadTaskItemWidget::toggleStartPause()
{
    if (m_task.taskState == 5)
        pause();
    else if (m_task.taskState == 6 || (m_task.taskState == 4 && m_needsRegistration))
        start();
}

// Counts the methods of this row that are on the call stack. They nest: start() calling
// startUpload() brings the count to 2, and the row counts as idle again when the outer scope ends.
UploadTaskItemWidget::BusyScope::BusyScope(UploadTaskItemWidget* row) : m_row(row)
{
    ++m_row->m_busy;
}

UploadTaskItemWidget::BusyScope::~BusyScope()
{
    // Just the outermost scope of a row waiting for deletion gets here. The deletion goes through
    // the event loop, because the caller's code may still touch the row after this scope; the
    // timer lapses if the row goes first.
    if (--m_row->m_busy == 0 && m_row->m_deletePending)
        QTimer::singleShot(0, m_row, &UploadTaskItemWidget::deleteWhenIdle);
}

bool UploadTaskItemWidget::event(QEvent* event)
{
    // deleteLater() arrives as this event, which can happen in a nested event loop while a method
    // of the row is still running. Passing it on would free the row under that method or under the
    // running job, so it is swallowed and remembered.
    if (event->type() == QEvent::DeferredDelete && (m_busy > 0 || m_job->isRunning())) {
        m_deletePending = true;
        m_job->stop();
        return true;
    }
    return QWidget::event(event);
}

void UploadTaskItemWidget::deleteWhenIdle()
{
    // Asked again, since the row may have become busy between the timer's start and now. In that
    // case the end of the next outermost scope schedules another try.
    if (m_busy == 0 && !m_job->isRunning())
        delete this;
}

void UploadTaskItemWidget::onCompressCompleted()
{
    BusyScope busy(this);
    // The row is on its way out, so the result is dropped; the end of this scope then triggers the
    // delayed deletion.
    if (m_deletePending)
        return;
    finishPreparation(m_job->errorCode(), m_job->result());
}

// Stopped leads to state 3, from which start() can prepare again. Any other failure leads to state
// 2, which start() does not leave. Success leads to state 4 and on to the upload.
void UploadTaskItemWidget::finishPreparation(int code, const VideoProcessTool::Result& result)
{
    BusyScope busy(this);
    if (code == VideoProcessTool::Stopped) {
        setState(3);
        refresh();
        return;
    }
    if (code != VideoProcessTool::Success) {
        if (code == VideoProcessTool::NotAudioOrVideo)
            m_failReason = tr("Neither audio nor video");
        setState(2);
        // Failed preparation closes the consumption recorded under this serial number; team disk
        // tasks and tasks without a number have none to close.
        if (!isTeamDisk() && !m_task.serialNo.isEmpty())
            ServerRequest::closeConsume(m_task.serialNo, logSuccess("closeConsume"), logFailure("closeConsume"));
        refresh();
        emit compressCompleted(code);
        return;
    }
    m_task.originalFile = result.originalFile;
    m_task.originalFileMd5 = result.originalFileMd5;
    m_task.taskAttachedMd5 = result.attachedMd5;
    m_task.taskAttachedSize = result.attachedSize;
    m_task.isFlashUpload = result.isFlashUpload;
    m_task.encryptionKey = result.encryptionKey;
    fillFile(m_task.mainFile, result.mainFile);
    fillFile(m_task.subFile, result.subFile);
    m_task.taskState = 4;
    // Stored before the registration, so the prepared files are kept whatever the service answers.
    store();
    refresh();
    // Captures the bare row pointer. That holds because it runs either right here or through the
    // guarded finish of registerUpload().
    auto proceed = [this] {
        emit compressCompleted(VideoProcessTool::Success);
        // A flash upload has nothing to transfer and goes straight to completion.
        if (m_task.isFlashUpload)
            checkUploadFinished();
        else
            startUpload();
    };
    if (isTeamDisk())
        proceed();
    else
        registerUpload(proceed);
}

// Asks the service to expect the upload. The reply is awaited without blocking: a row removed
// meanwhile is gone and its reply does nothing; no reply within the bound counts as a refusal.
void UploadTaskItemWidget::registerUpload(std::function<void()> onRegistered)
{
    BusyScope busy(this);
    m_registering = true;
    QPointer<UploadTaskItemWidget> guard(this);
    // Shared by the success reply, the failure reply and the timer. Whichever comes first sets it
    // and the others do nothing, so a success that arrives after the timeout does not start the
    // upload.
    auto ended = std::make_shared<bool>(false);
    auto finish = [guard, ended, onRegistered](bool succeeded) {
        if (*ended || !guard)
            return;
        *ended = true;
        // The flags must be settled before onRegistered() runs: startUpload() tests
        // m_needsRegistration and would otherwise ask for a registration again.
        guard->registrationEnded(succeeded);
        if (succeeded)
            onRegistered();
    };
    QTimer::singleShot(m_registrationTimeoutMs, this, [finish, ended] {
        if (*ended)
            return;
        qWarning() << "ServerRequest::initUpload error: no reply in time";
        finish(false);
    });
    // Whole seconds, cut off: 90500 becomes 90.
    const int duration = MediaTool::mediaDuration(m_task.originalFile) / 1000;
    ServerRequest::initUpload(
        m_task.taskAttachedMd5, QFileInfo(m_task.originalFile).fileName(), m_task.taskId,
        m_task.taskAttachedSize, duration,
        [finish](const QJsonDocument&) {
            qInfo() << "ServerRequest::initUpload ok";
            finish(true);
        },
        [finish](int code, const QString& message) {
            qWarning() << "ServerRequest::initUpload error" << code << message;
            finish(false);
        });
}

// After a refusal the task stays in state 4 with its prepared files. Clearing m_registering before
// refresh() is what makes the start button appear.
void UploadTaskItemWidget::registrationEnded(bool succeeded)
{
    m_registering = false;
    m_needsRegistration = !succeeded;
    if (!succeeded) {
        refresh();
        emit compressCompleted(RegistrationRefused);
    }
}

void UploadTaskItemWidget::startUpload()
{
    BusyScope busy(this);
    // A delayed retry may fire after the user has already resumed the upload; a second start would
    // disturb the running transfer.
    if (m_task.taskState == 5)
        return;
    if (!isTeamDisk() && m_needsRegistration) {
        // Comes back here once registered; if a request is already under way, its own callback
        // continues the work.
        if (!m_registering)
            registerUpload([this] { startUpload(); });
        return;
    }
    if (m_task.encryptionKeyUnavailable()) {
        failUpload(tr("the encryption key cannot be read"));
        return;
    }
    for (const LocalStorage::UploadFileInfo* file : {&m_task.mainFile, &m_task.subFile}) {
        // Files that are already up are not checked, so they may have been changed or deleted
        // since.
        const QString changed = isDone(*file) ? QString() : changedFileReason(*file);
        if (!changed.isEmpty()) {
            failUpload(changed);
            return;
        }
    }
    m_stopReason.clear();
    // Set before the uploaders start, so a result they report at once is handled in state 5 and
    // not overwritten afterwards.
    setState(5);
    refresh();
    if (isSet(m_task.mainFile) && !m_task.mainFile.isUploadCompleted)
        startFile(m_mainUploader, m_task.mainFile, true);
    if (isSet(m_task.subFile) && !m_task.subFile.isUploadCompleted)
        startFile(m_subUploader, m_task.subFile, false);
    // Files the host confirmed before a restart need no transfer; the task is finished.
    if (m_task.taskState == 5 && !m_mainUploader->isRunning() && !m_subUploader->isRunning())
        checkUploadFinished();
}

void UploadTaskItemWidget::startFile(Uploader* uploader, const LocalStorage::UploadFileInfo& file, bool main)
{
    // The team disk has an upload call of its own, without session MD5, channel or encryption key.
    // On the other path the key is passed for the main file alone.
    if (isTeamDisk())
        uploader->setNetDiskUpload(file.uploadHost, file.file, file.originalMd5);
    else
        uploader->setUploadTask(file.uploadHost, file.uploadChannel, file.file, file.sessionMd5,
                                file.originalMd5, main ? m_task.encryptionKey : QString());
    // Resumes behind the bytes already counted: with finishedSize at 3000 of 10000 the transfer
    // goes on from 3000. It has to be set before start().
    uploader->setStartPosition(file.finishedSize);
    uploader->start();
}

// A failure that no retry can mend: the task waits paused with the reason shown.
void UploadTaskItemWidget::failUpload(const QString& reason)
{
    m_mainUploader->stop();
    m_subUploader->stop();
    // Kept in the row, not in the record. refresh() prefers it to "Upload paused" until
    // startUpload() clears it.
    m_stopReason = tr("Upload failed: %1").arg(reason);
    setState(6);
    refresh();
    // Must follow refresh(), which ends by sending an empty text and so resets the pop-up's status
    // to the wording of the state.
    FileTransferServer::instance()->updateUploadStatusText(this, m_task, m_stopReason);
    qWarning() << "upload of task" << m_task.taskId << "stopped:" << reason;
    emit uploadErrorMaxReached(reason);
}

void UploadTaskItemWidget::onMainFileUploadProgress(qint64 sent, qint64 total)
{
    // The end of a part is told twice, by its transfer and by the host's answer.
    if (sent == m_task.mainFile.finishedSize && total == m_task.mainFile.totalSize)
        return;
    // changedFileReason() compares this size with the file on disk, so it has to remain the size
    // of the whole file.
    m_task.mainFile.totalSize = total;
    m_task.mainFile.finishedSize = sent;
    store();
    if (!isTeamDisk())
        ServerRequest::setUpdateProgress(m_task.taskAttachedMd5, sent, logSuccess("setUpdateProgress"),
                                         logFailure("setUpdateProgress"));
}

void UploadTaskItemWidget::onMainFileUploadError(int code, const QString& errorDesc)
{
    qWarning() << "main file upload error" << code << errorDesc;
    m_lastUploadError = errorDesc;
    // Taken from the uploader, as the next attempt starts from this position.
    m_task.mainFile.finishedSize = m_mainUploader->bytesSent();
    store();
    if (!isTeamDisk())
        ServerRequest::setUpdateProgress(m_task.taskAttachedMd5, m_task.mainFile.finishedSize,
                                         logSuccess("setUpdateProgress"), logFailure("setUpdateProgress"));
    // Does not retry by itself: if the sub file is still going up, the decision waits until that
    // one ends too.
    checkUploadFinished();
}

void UploadTaskItemWidget::onMainFileUploadCompleted(bool flashUpload)
{
    qInfo() << "main file upload completed, flash:" << flashUpload;
    // Changed while it went up, the host holds pieces of two files.
    const QString changed = changedFileReason(m_task.mainFile);
    if (!changed.isEmpty()) {
        failUpload(changed);
        return;
    }
    m_task.mainFile.isUploadCompleted = true;
    // Set to the full size, as a flash upload may complete without any progress having been
    // reported.
    m_task.mainFile.finishedSize = m_task.mainFile.totalSize;
    store();
    checkUploadFinished();
}

// Works as for the main file, except that the service is not told of the sub file's progress.
void UploadTaskItemWidget::onSubFileUploadProgress(qint64 sent, qint64 total)
{
    if (sent == m_task.subFile.finishedSize && total == m_task.subFile.totalSize)
        return;
    m_task.subFile.totalSize = total;
    m_task.subFile.finishedSize = sent;
    store();
}

void UploadTaskItemWidget::onSubFileUploadError(int code, const QString& errorDesc)
{
    qWarning() << "sub file upload error" << code << errorDesc;
    m_lastUploadError = errorDesc;
    m_task.subFile.finishedSize = m_subUploader->bytesSent();
    store();
    checkUploadFinished();
}

void UploadTaskItemWidget::onSubFileUploadCompleted(bool flashUpload)
{
    qInfo() << "sub file upload completed, flash:" << flashUpload;
    const QString changed = changedFileReason(m_task.subFile);
    if (!changed.isEmpty()) {
        // Returns without marking the file completed, so checkUploadFinished() cannot count it as
        // done.
        failUpload(changed);
        return;
    }
    m_task.subFile.isUploadCompleted = true;
    m_task.subFile.finishedSize = m_task.subFile.totalSize;
    store();
    checkUploadFinished();
}

// Called whenever one file ends, well or badly. Say the main file fails while the sub file is
// running: the first call returns early, and the call after the sub file's end finds the main file
// missing, sets state 6 and retries.
void UploadTaskItemWidget::checkUploadFinished()
{
    if (m_task.isFlashUpload || (isDone(m_task.mainFile) && isDone(m_task.subFile))) {
        m_task.taskState = 7;
        m_task.finishedTime = QDateTime::currentDateTime();
        store();
        refresh();
        if (!isTeamDisk())
            ServerRequest::uploadComplete(m_task.taskAttachedMd5, m_task.taskId, logSuccess("uploadComplete"),
                                          logFailure("uploadComplete"));
        emit uploadCompleted();
        return;
    }
    if (m_mainUploader->isRunning() || m_subUploader->isRunning())
        return;
    setState(6);
    refresh();
    // One uploader stopped by a pause is enough to suppress the retry, which would otherwise undo
    // the user's pause.
    if (m_mainUploader->lastNetworkError() == kCancelledByPause
        || m_subUploader->lastNetworkError() == kCancelledByPause)
        return;
    retryUpload();
}

void UploadTaskItemWidget::retryUpload()
{
    if (m_retries >= kMaxRetries) {
        // Starts the count afresh, so a later manual start gets the full number of retries again.
        m_retries = 0;
        emit uploadErrorMaxReached(m_lastUploadError);
        return;
    }
    ++m_retries;
    // The row is the timer's context, so a row deleted during the delay is not called. Files
    // already completed are skipped by startUpload(), and the others resume from their saved
    // position.
    QTimer::singleShot(m_retryDelayMs, this, [this] {
        startUpload();
        refresh();
    });
}

void UploadTaskItemWidget::startAIGenerate()
{
    if (!m_task.needAiTranslate)
        return;
    setState(8);
    refresh();
    // The reply may come after the row is gone; the guard is null by then.
    QPointer<UploadTaskItemWidget> guard(this);
    ServerRequest::aiGenerateSubtitle(
        m_task.taskId, m_task.accentKey, 1,
        [guard](const QJsonDocument&) {
            qInfo() << "ServerRequest::aiGenerateSubtitle ok";
            if (guard)
                guard->refresh();
        },
        [guard](int code, const QString& message) {
            qWarning() << "ServerRequest::aiGenerateSubtitle error" << code << message;
            if (!guard)
                return;
            guard->setState(8);
            guard->refresh();
        });
}

void UploadTaskItemWidget::addNetDiskRecord(std::function<void(int dirId, int parentId)> callback)
{
    if (!isTeamDisk())
        return;
    const QJsonObject info = m_task.fileInfo;
    const int dirId = info.value(QStringLiteral("dir_id")).toInt();
    ServerRequest::netDiskAddRecord(
        info.value(QStringLiteral("team_id")).toInt(), m_task.originalFileMd5, m_task.originalFile, dirId,
        info.value(QStringLiteral("relative_path")).toString(),
        [callback, dirId](const QJsonDocument& reply) {
            qInfo() << "ServerRequest::netDiskAddRecord ok";
            const int parentId = reply.object().value(QStringLiteral("data")).toObject()
                                     .value(QStringLiteral("parentId")).toInt();
            if (callback)
                callback(dirId, parentId);
        },
        logFailure("netDiskAddRecord"));
}

void UploadTaskItemWidget::on_removeButton_clicked()
{
    emit removeRequested();
}

void UploadTaskItemWidget::on_viewFileButton_clicked()
{
    const QString file = isSet(m_task.mainFile) ? m_task.mainFile.file : m_task.originalFile;
    // A file that has been moved or deleted cannot be selected, so its folder is opened instead.
    if (QFileInfo::exists(file))
        Common::showInExplorer(file);
    else
        Common::openContainingFolder(file);
}

// Adds up both files, updates the row and hands the sums to the caller. Main 30 of 100 and sub 10
// of 100 give 40 of 200 and a bar at 20. Outside states 5 and 6 the three values are 0 and the
// labels stay as they are.
void UploadTaskItemWidget::updateTransferInfo(qint64& speed, qint64& finished, qint64& total)
{
    speed = finished = total = 0;
    if (m_task.taskState != 5 && m_task.taskState != 6)
        return;
    if (isSet(m_task.mainFile)) {
        speed += m_mainUploader->speed();
        finished += m_task.mainFile.finishedSize;
        total += m_task.mainFile.totalSize;
    }
    if (isSet(m_task.subFile)) {
        speed += m_subUploader->speed();
        finished += m_task.subFile.finishedSize;
        total += m_task.subFile.totalSize;
    }
    m_sizeLabel->setText(TransferFigures::sizeText(finished, total));
    m_speedLabel->setText(TransferFigures::speedText(speed));
    m_leftTimeLabel->setText(TransferFigures::remainingText(speed, finished, total));
    m_progressBar->setValue(TransferFigures::progressValue(finished, total, m_progressBar->maximum()));
}

// Static, because the pop-up row words its copy of the record with it too. States 1 and 4 have no
// entry and give a null string, which callers take as "leave the label alone"; that keeps the step
// progress visible.
QString UploadTaskItemWidget::stateText(const LocalStorage::UploadTaskItem& task)
{
    const bool teamDisk = task.needRefreshServerFile;
    switch (task.taskState) {
    case 0:
        return teamDisk ? tr("Waiting to calculation md5...") : tr("Waiting to be compressed...");
    case 2:
        return teamDisk ? tr("Upload failed") : tr("Compressed failed");
    case 3:
        return teamDisk ? tr("Calculation md5 interrupted") : tr("Compress interrupted");
    case 5:
        return tr("Uploading...");
    case 6:
        return tr("Upload paused");
    case 7:
        return task.isFlashUpload ? tr("Flash upload") : tr("Upload completed");
    case 8:
        return tr("AI translating...");
    case 9:
        return tr("AI translate failed");
    case 10:
        return tr("AI translate successfully");
    default:
        return QString();
    }
}

qint64 UploadTaskItemWidget::displaySize(const LocalStorage::UploadTaskItem& task)
{
    // Before preparation neither file is set and the original's size stands in. Afterwards a main
    // file of 700 and a sub file of 300 show as 1000.
    if (!isSet(task.mainFile) && !isSet(task.subFile))
        return task.originalFileSize;
    return task.mainFile.totalSize + (isSet(task.subFile) ? task.subFile.totalSize : 0);
}

void UploadTaskItemWidget::refresh()
{
    m_taskNameLabel->setText(m_task.taskName);
    m_sizeLabel->setText(Common::formatFileSize(displaySize(m_task)));
    // Everything that depends on the state is hidden first, so the branches below just have to
    // show what theirs needs.
    for (QWidget* widget : {static_cast<QWidget*>(m_progressBar), static_cast<QWidget*>(m_speedLabel),
                            static_cast<QWidget*>(m_leftTimeLabel), static_cast<QWidget*>(m_finishedTimeLabel),
                            static_cast<QWidget*>(m_startPauseButton)})
        widget->hide();
    QString text = stateText(m_task);
    // A specific reason wins over the general wording, but only in the state it belongs to.
    if (m_task.taskState == 6 && !m_stopReason.isEmpty())
        text = m_stopReason;
    else if (m_task.taskState == 2 && !m_failReason.isEmpty())
        text = m_failReason;
    if (!text.isNull())
        m_statusLabel->setText(text);
    const int state = m_task.taskState;
    if (state == 5 || state == 6) {
        m_progressBar->show();
        m_speedLabel->show();
        m_leftTimeLabel->show();
        m_startPauseButton->show();
        // A click has already toggled the checkable button; this brings it back in line with the
        // actual state.
        m_startPauseButton->setChecked(state == 5);
        m_startPauseButton->setToolTip(state == 5 ? tr("Pause upload") : tr("Start upload"));
    } else if (state == 4 && m_needsRegistration && !m_registering) {
        m_startPauseButton->show();
        m_startPauseButton->setChecked(false);
        m_startPauseButton->setToolTip(tr("Start upload"));
    } else if (state >= 7 && state <= 10) {
        m_finishedTimeLabel->setText(Common::relativeDateText(m_task.finishedTime));
        m_finishedTimeLabel->show();
    }
    // The empty text makes the pop-up show the state of the record passed along. Any special text
    // for the pop-up must therefore be sent after refresh().
    FileTransferServer::instance()->updateUploadStatusText(this, m_task, QString());
}
