// The cloud transfers the page starts: the upload and download records it hands to the transfer
// page, the notices of finished transfers, the team disk, the data of a new task, and the video
// attached to the open task with the play password of a secret one.

#include "Frames/edit/subtitleeditpage.h"

#include "ui_subtitleeditpage.h"

#include "Frames/cloud/createtasksforprojectdialog.h"
#include "Frames/cloud/netdiskdownloadfiledialog.h"
#include "Frames/cloud/netdiskuploadfiledialog.h"
#include "Frames/cloud/taskcloudfiledialog.h"
#include "Frames/cloud/uploadclouddialog.h"
#include "Frames/edit/editpagehost.h"
#include "Frames/start/messagedialog.h"
#include "core/common_files.h"
#include "core/languagehelper.h"
#include "media/common_mediafiles.h"
#include "net/inputplaypassworddialog.h"
#include "net/serverrequest_fields.h"
#include "net/serverrequest_requests.h"
#include "table/subtitletableview.h"
#include "widgets/common_filechooser.h"

#include <QApplication>
#include <QCoreApplication>
#include <QDebug>
#include <QDir>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QPointer>
#include <QTimer>

namespace {
constexpr int kUploadsRunning = 2;
constexpr int kUploadsFinished = 3;
constexpr int kDownloadsRunning = 4;
constexpr int kDownloadsFinished = 5;
constexpr int kAskForFile = -1;
constexpr int kCurrentVideo = 2;
constexpr int kAiGenerationFailed = 9;
constexpr int kTaskCreateDelayMs = 1000;

// Whether a task a web page creates takes the open subtitle along: the upload dialog's last answer.
bool includeSubtitleInNewTask = false;

LocalStorage::UploadTaskItem uploadRecord(qint64 taskId, const QString& taskName,
                                          const QString& file)
{
    LocalStorage::UploadTaskItem task;
    task.taskId = taskId;
    task.taskName = taskName;
    task.originalFile = file;
    // The page says when it is up.
    task.notifyUploadCompleted = true;
    return task;
}

QString compressFailureReason(int code)
{
    switch (code) {
    case 2:
    case 9:
        return SubtitleEditPage::tr("Failed to upload audio to server");
    case 3:
        return SubtitleEditPage::tr("The video file does not exist");
    case 8:
        return SubtitleEditPage::tr("The video file read error");
    default:
        return SubtitleEditPage::tr("Failed to extract audio");
    }
}

} // namespace

void SubtitleEditPage::onUploadVideoNotify(qint64 taskId, int createType, bool isSecret)
{
    QString file;
    bool onlyAudio = false;
    if (createType == kAskForFile) {
        Common::FileChooserRequest request;
        request.parent = this;
        request.caption = tr("select a video file");
        request.filter = QCoreApplication::translate("Application", "VideoFileFilter");
        const QStringList chosen = m_host->chooseFiles(request);
        if (chosen.isEmpty() || chosen.constFirst().isEmpty())
            return;
        file = QDir::toNativeSeparators(chosen.constFirst());
        // A secret video goes up whole: its audio alone would leave the picture unprotected.
        if (Common::isVideoFile(file) && !isSecret)
            onlyAudio = m_host->question(tr("Will you only upload audio?"), this);
    } else if (createType == kCurrentVideo) {
        file = m_currentVideo;
    }
    if (file.isEmpty())
        return;
    LocalStorage::UploadTaskItem task = uploadRecord(taskId, QFileInfo(file).fileName(), file);
    task.isOnlyAudio = onlyAudio;
    task.isSecretVideo = isSecret;
    emit addNewUploadTask(task);
    emit switchFileTransferTab(FileTransferPage::TransferTabType(kUploadsRunning));
}

void SubtitleEditPage::onUploadTaskCompressCompleted(const LocalStorage::UploadTaskItem& task,
                                                     int succeeded)
{
    if (succeeded < 2 || succeeded > 9)
        return;
    const bool monitored = m_watchedAiJob != -1 && task.taskId == m_watchedAiJob;
    if (monitored)
        stopAiMonitoring();
    QString description;
    if (task.needRefreshServerFile)
        description = tr("File \"%1\" upload failed").arg(task.taskName);
    else if (monitored)
        description = tr("Your task \"%1\" has failed for AI generating,").arg(task.taskName)
            + compressFailureReason(succeeded) + tr(",We have not deducted your fee.");
    else
        description = tr("Your task \"%1\" has failed for compress,").arg(task.taskName)
            + compressFailureReason(succeeded);
    emit appendFileTransferPageError(task.originalFile, description);
}

void SubtitleEditPage::onUploadTaskErrorMaxReached(const LocalStorage::UploadTaskItem& task,
                                                   const QString& reason)
{
    const bool forAi = task.needAiTranslate || (m_watchedAiJob != -1 && task.taskId == m_watchedAiJob);
    QString description;
    if (!forAi)
        description = tr("The upload of \"%1\" failed: %2")
                          .arg(task.taskName, reason.isEmpty() ? tr("upload error") : reason);
    else if (reason.isEmpty())
        description = tr("Your task \"%1\" has failed for AI generating, upload error.").arg(task.taskName);
    else
        description = tr("Your task \"%1\" has failed for AI generating, upload error: %2")
                          .arg(task.taskName, reason);
    emit appendFileTransferPageError(task.originalFile, description);
}

void SubtitleEditPage::onUploadTaskRemoved(const LocalStorage::UploadTaskItem& task)
{
    if (m_watchedAiJob != -1 && task.taskId == m_watchedAiJob)
        stopAiMonitoring();
}

MessageDialog* SubtitleEditPage::showTransferNotice(const QString& title, const QString& text,
                                                    int viewTab, bool replacesLast)
{
    QPointer<MessageDialog>& last = m_lastTransferNotices[title];
    if (replacesLast && last)
        last->close();
    auto* notice = new MessageDialog(title, text, this);
    if (replacesLast)
        last = notice;
    notice->setAttribute(Qt::WA_DeleteOnClose);
    connect(notice, &MessageDialog::viewRequested, this, [this, viewTab] {
        emit switchFileTransferTab(FileTransferPage::TransferTabType(viewTab));
    });
    notice->show();
    return notice;
}

void SubtitleEditPage::onUploadTaskUploadCompleted(const LocalStorage::UploadTaskItem& task)
{
    QApplication::alert(this, 0);
    emit updateTaskDetailForBrowsers(task.taskId);
    showTransferNotice(tr("Upload finished"), task.taskName + "\n" + tr("Upload finished"),
                       kUploadsFinished, true);
}

void SubtitleEditPage::onUploadTaskAIGenerateCompleted(const LocalStorage::UploadTaskItem& task)
{
    QApplication::alert(this, 0);
    emit updateTaskDetailForBrowsers(task.taskId);
    if (task.taskState == kAiGenerationFailed) {
        m_host->inform(tr("Your task \"%1\" has failed for AI generating.").arg(task.taskName),
                       this);
        return;
    }
    MessageDialog* notice = showTransferNotice(
        tr("AI generate finished"), task.taskName + "\n" + tr("AI generate finished"),
        kUploadsFinished);
    notice->setTaskId(task.taskId);
    notice->setViewButtonVisible(false);
    notice->setOpenTaskButtonVisible(true);
    connect(notice, &MessageDialog::taskOpenRequested, this,
            [this](qlonglong taskId) { openTask(taskId, -1, true, {}); });
}

void SubtitleEditPage::onDownloadRequested(const QString& url, const QString& filename)
{
    Common::FileChooserRequest request;
    request.kind = Common::FileChooserRequest::SaveFile;
    request.parent = this;
    request.directory = GlobalSettings::instance()->value(GlobalSettings::UserDataPath)
        + QLatin1Char('/') + Common::safeFileName(filename);
    const QStringList chosen = m_host->chooseFiles(request);
    if (chosen.isEmpty() || chosen.constFirst().isEmpty())
        return;
    startDownload(url, chosen.constFirst());
    emit switchFileTransferTab(FileTransferPage::TransferTabType(kDownloadsRunning));
}

void SubtitleEditPage::startDownload(const QString& url, const QString& localFile)
{
    LocalStorage::DownloadTaskItem task;
    task.url = url;
    task.localFile = localFile;
    emit addNewDownloadTask(task, nullptr);
}

void SubtitleEditPage::onDownloadVideoFromCloudFile(const QString& url, const QString& localFile,
                                                    qint64 taskId)
{
    LocalStorage::DownloadTaskItem task;
    task.taskId = taskId;
    task.url = url;
    task.localFile = localFile;
    emit addNewDownloadTask(task, nullptr);
    emit switchTab(ZORVU::FileTransferTab);
}

void SubtitleEditPage::onDownloadTaskDownloadCompleted(const LocalStorage::DownloadTaskItem& task)
{
    QApplication::alert(this, 0);
    if (m_projectData.taskId != -1 && task.taskId == m_projectData.taskId
        && Common::isVideoFile(task.localFile)) {
        attachVideo(task.localFile);
        setProjectVideo(task.localFile, false);
    }
    showTransferNotice(tr("Download finished"), task.localFile + "\n" + tr("Download finished"),
                       kDownloadsFinished, true);
}

void SubtitleEditPage::onBatchDownloadRequested(const QString& teamId,
                                                const QString& directoryIds)
{
    QPointer<SubtitleEditPage> page(this);
    ServerRequest::listTeamDiskTreeVo(
        teamId, directoryIds,
        [page](const QJsonDocument& reply) {
            if (page)
                page->offerNetDiskDownload(reply.object().value("data").toObject());
        },
        [page](int code, const QString& message) {
            qDebug() << "ServerRequest::listTeamDiskTreeVo error" << code << message;
            if (page)
                page->m_host->inform(message, page);
        });
}

void SubtitleEditPage::offerNetDiskDownload(const QJsonObject& data)
{
    const QJsonArray files = data.value("files").toArray();
    if (files.isEmpty())
        return;
    QStringList names;
    for (const QJsonValue& entry : files)
        names << entry.toObject().value("fileName").toString();
    const qint64 totalSize = qint64(data.value("totalSize").toDouble());
    std::unique_ptr<NetDiskDownloadFileDialog> dialog(new NetDiskDownloadFileDialog(this));
    dialog->setFileInfo(names, totalSize);
    if (m_host->execDialog(dialog.get()) != QDialog::Accepted)
        return;
    const QString folder = dialog->targetFolder();
    if (folder.isEmpty())
        return;
    downloadNetDiskTree(files, folder);
    emit switchFileTransferTab(FileTransferPage::TransferTabType(kDownloadsRunning));
}

void SubtitleEditPage::downloadNetDiskTree(const QJsonArray& files, const QString& folder)
{
    const QString host = GlobalSettings::instance()->value(GlobalSettings::RequestHost);
    for (const QJsonValue& value : files) {
        const QJsonObject entry = value.toObject();
        // The name comes from the server: it names one entry of this folder and nothing above.
        const QString path =
            folder + QLatin1Char('/') + Common::safeFileName(entry.value("fileName").toString());
        if (entry.value("fileType").toInt() != 0) {
            const qint64 fileId = ServerRequest::replyInt64(entry.value("fileId"));
            startDownload(host + QStringLiteral("/disk/team/file/%1").arg(fileId), path);
        } else {
            QDir().mkpath(path);
            downloadNetDiskTree(entry.value("childFiles").toArray(), path);
        }
    }
}

void SubtitleEditPage::onBatchUploadRequsted(int teamId, int directoryId)
{
    NetDiskUploadFileDialog dialog;
    if (m_host->execDialog(&dialog) == QDialog::Accepted)
        uploadNetDiskFiles(teamId, directoryId, dialog.selectedFiles());
}

void SubtitleEditPage::onDragUpload(int teamId, int directoryId, const QStringList& fnames)
{
    uploadNetDiskFiles(teamId, directoryId, fnames);
}

void SubtitleEditPage::uploadNetDiskFiles(int teamId, int dirId, const QStringList& paths)
{
    if (paths.isEmpty())
        return;
    for (const auto& file : Common::collectFilesWithRelativeDirs(paths)) {
        const QFileInfo info(file.first);
        if (info.size() == 0)
            continue;
        LocalStorage::UploadTaskItem task = uploadRecord(-1, info.fileName(), file.first);
        task.needRefreshServerFile = true;
        task.fileInfo = QJsonObject{
            {"team_id", teamId}, {"dir_id", dirId}, {"relative_path", file.second}};
        emit addNewUploadTask(task);
    }
}

void SubtitleEditPage::onCreateProjectClicked()
{
    if (!checkLogin())
        return;
    emit navigate(GlobalSettings::instance()->value(GlobalSettings::WorkHost)
                  + QStringLiteral("/#/create-project"));
    emit switchTab(ZORVU::OnlineProcessTab);
}

void SubtitleEditPage::onCloudInfoClicked()
{
    if (m_projectData.taskId != -1) {
        emit navigate(taskDetailUrl(m_projectData.taskId, m_projectData.taskName()));
        emit switchTab(ZORVU::OnlineProcessTab);
        return;
    }
    UploadCloudDialog dialog(m_currentFile, m_currentVideo, this);
    if (m_host->execDialog(&dialog) != QDialog::Accepted)
        return;
    includeSubtitleInNewTask = dialog.isUploadSubtitleChecked();
    const QString url = GlobalSettings::instance()->value(GlobalSettings::TaskCreateUrl);
    // The page is the timer's context: a page gone in the meantime must not be reached.
    QTimer::singleShot(kTaskCreateDelayMs, this, [this, url] {
        emit navigate(url);
        emit switchTab(ZORVU::OnlineProcessTab);
    });
}

void SubtitleEditPage::preCreateTaskWithCurrentSubtitleAndVideo()
{
    const QFileInfo video(m_currentVideo);
    const QFileInfo subtitle(m_currentFile);
    const QString taskName =
        m_currentVideo.isEmpty() ? subtitle.completeBaseName() : video.completeBaseName();
    QString subName;
    QString subFileBase64;
    if (!m_currentFile.isEmpty() && includeSubtitleInNewTask) {
        subName = subtitle.fileName();
        subFileBase64 = QString::fromLatin1(Common::readFile(m_currentFile).toBase64());
    }
    emit prepareCreateTask(taskName, m_currentVideo.isEmpty() ? QString() : video.fileName(),
                           subName, subFileBase64);
}

void SubtitleEditPage::onCreateProjectRequested(qint64 projectId, const QString& fromLang,
                                                const QString& toLang)
{
    CreateTasksForProjectDialog dialog(this);
    dialog.setProjectId(projectId);
    LanguageInfo from;
    LanguageInfo to;
    LanguageHelper::instance()->findByCode(fromLang, &from);
    LanguageHelper::instance()->findByCode(toLang, &to);
    dialog.setLanguagePair(from.id == -1 && to.id == -1 ? -1 : (from.id << 16) | to.id);
    connect(&dialog, &CreateTasksForProjectDialog::uploadVideoFileRequested, this,
            [this](qint64 taskId, const QString& taskName, const QString& videoFile,
                   bool isSecret) {
                LocalStorage::UploadTaskItem task = uploadRecord(taskId, taskName, videoFile);
                task.isSecretVideo = isSecret;
                emit addNewUploadTask(task);
            });
    if (m_host->execDialog(&dialog) == QDialog::Accepted)
        emit updateBrowserStateAfterTasksProjected(projectId);
}

void SubtitleEditPage::onCloudFileClicked()
{
    TaskCloudFileDialog dialog(m_projectData.taskId, this);
    connect(&dialog, &TaskCloudFileDialog::downloadVideo, this,
            &SubtitleEditPage::onDownloadVideoFromCloudFile);
    connect(&dialog, &TaskCloudFileDialog::uploadVideo, this,
            &SubtitleEditPage::onUploadVideoNotify);
    m_host->execDialog(&dialog);
}

void SubtitleEditPage::onViewEncrypVideo(qint64 taskId, int /*isSecret*/, int /*isPreview*/)
{
    emit switchTab(ZORVU::SubtitleEditTab);
    openTask(taskId, -1, true, {});
}

void SubtitleEditPage::onTransferClicked()
{
    emit switchTab(ZORVU::FileTransferTab);
}

void SubtitleEditPage::attachVideo(const QString& file)
{
    checkVideoPassword(file, [this, file](const QString& key) { loadVideo(file, key); });
}

void SubtitleEditPage::checkVideoPassword(const QString& file,
                                          std::function<void(const QString&)> callback)
{
    qint64 taskId = -1;
    QString token;
    getTaskIdAndName(taskId, token);
    const bool loggedIn = GlobalSettings::instance()->hasLogin();
    if (loggedIn)
        token.clear();
    if (!QFileInfo::exists(file) || taskId == -1 || (!loggedIn && token.isEmpty())) {
        callback(QString());
        return;
    }
    QPointer<SubtitleEditPage> page(this);
    ServerRequest::queryIsSecret(
        taskId, token,
        [page, taskId, callback](const QJsonDocument& reply) {
            if (!page)
                return;
            if (reply.object().value("data").toInt() == 0) {
                callback(QString());
                return;
            }
            InputPlayPasswordDialog dialog(taskId, page);
            if (page->m_host->execDialog(&dialog) == QDialog::Accepted)
                callback(dialog.videoKey());
        },
        [page](int, const QString& message) {
            if (page)
                page->m_host->inform(message, page);
        });
}
