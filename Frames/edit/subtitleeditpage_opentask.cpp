// Opening a cloud task on the page: the server's task data and the user's role in it, the local
// record and project file of the task, a leftover temporary copy, the task's video, the batch
// translation offer and the task's term bases. Nothing open is replaced before the user agreed
// and the server answered.

#include "Frames/edit/subtitleeditpage.h"

#include "ui_subtitleeditpage.h"

#include "Frames/checker/checkerrordialog.h"
#include "Frames/cloud/videodownloadoptiondialog.h"
#include "Frames/edit/editpagehost.h"
#include "core/common_files.h"
#include "core/eventjoin.h"
#include "core/globalsettings.h"
#include "core/languagehelper.h"
#include "core/localstorage.h"
#include "formats/subtitleparserbase.h"
#include "formats/zvuparser.h"
#include "net/serverrequest_requests.h"
#include "project/projectmanage.h"
#include "table/subtitlemodelbase.h"
#include "table/subtitletableview.h"
#include "widgets/common_boxes.h"

#include <QDateTime>
#include <QDebug>
#include <QDir>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QMessageBox>
#include <QPointer>
#include <QTextCodec>
#include <QTimer>

#include <limits>
#include <memory>

namespace {

// The same number is required of a file by readProjectFile and passed to writeDocumentAs, so what
// applyTaskProjectFile writes can be read back here.
constexpr int kProjectFormat = 6;
// With this role the open stops before the old project is closed; kMayNotEdit still opens the task
// and only adds a message.
constexpr int kNoLongerParticipant = 3;
constexpr int kMayNotEdit = 2;
// It has to differ from 0 and 1, which applyTaskInfo reports as a task in process.
constexpr int kAiStatusAbsent = -100;

// The loading box lives as long as the request's callbacks: the last of them to go deletes it.
struct LoadingBox {
    // The box is a child of the page and is destroyed with it; the pointer then turns null and the
    // destructor leaves it alone.
    QPointer<QMessageBox> box;
    ~LoadingBox()
    {
        if (box)
            box->deleteLater();
    }
};

// Going through QVariant accepts a number as well as a number sent as text; a missing value gives
// 0.
qint64 jsonInt64(const QJsonValue& value)
{
    return value.toVariant().toLongLong();
}

// 1, "1" and true count as set; a missing value, 0 or 2 does not.
bool jsonFlag(const QJsonValue& value)
{
    return value.toVariant().toInt() == 1;
}

// Only the first snap is read. If any level is missing, the Qt getters return empty values and the
// result is an empty array.
QJsonArray taskPartsOf(const QJsonObject& data)
{
    return data.value("snaps").toArray().at(0).toObject().value("parts").toArray();
}

// An empty or unknown code names the first language of the table.
int languageIdOfCode(const QString& code)
{
    LanguageInfo info;
    if (LanguageHelper::instance()->findByCode(code, &info))
        return info.id;
    return LanguageHelper::instance()->knownLanguages().value(0).id;
}

bool parseProject(const QString& text, SubCtx::SubtitleData& document)
{
    return !text.isEmpty() && ZvuParser().parse(text, document);
}

bool parseProjectBytes(const QByteArray& bytes, SubCtx::SubtitleData& document)
{
    return parseProject(QTextCodec::codecForName("UTF-8")->toUnicode(bytes), document);
}

bool readProjectFile(const QString& path, SubCtx::SubtitleData& document)
{
    return QFileInfo(path).isFile() && SubtitleParserBase::detectFormat(path) == kProjectFormat
        && parseProject(Common::readTextFile(path, QStringLiteral("UTF-8")), document);
}

qint64 partTime(const SubCtx::SubtitlePart& part)
{
    return part.lastModifyTime.toMSecsSinceEpoch();
}

// The primary part takes index 0, so document.parts[i] sits at i + 1. These positions are compared
// with the server's part list and passed to markPartModified.
QList<SubCtx::SubtitlePart> allParts(const SubCtx::SubtitleData& document)
{
    return QList<SubCtx::SubtitlePart>{document.primaryPart} + document.parts;
}

} // namespace

// Task 42 gives tasks/task42/snapshot_-1.zvuml under the user data path. The temporary copy lies
// beside it, under the same name plus the autosave suffix.
QString SubtitleEditPage::taskProjectFilePath(qint64 taskId)
{
    return QDir::toNativeSeparators(GlobalSettings::instance()->value(GlobalSettings::UserDataPath)
                                    + QStringLiteral("/tasks/task") + QString::number(taskId)
                                    + QStringLiteral("/snapshot_-1.zvuml"));
}

// The work continues in onTaskQueried when the server replies. The callback runs only from there,
// so a refused, cancelled or failed open never calls it.
void SubtitleEditPage::openTask(qint64 taskId, qint64 taskMemberId, bool askVideo,
                                std::function<void()> callback)
{
    if (taskId == -1 || !GlobalSettings::instance()->hasLogin() || m_taskLoading)
        return;
    // A modified document is offered for saving before anything is asked of the server; an
    // unmodified one stays open until the task's data has arrived. The question is part of the
    // open: a second open is refused while it waits.
    m_taskLoading = true;
    const bool closed = queryCloseProject(false);
    // A cancelled question releases the flag at once; otherwise it stays set until the error
    // handler or onTaskQueried clears it.
    m_taskLoading = closed;
    if (!closed)
        return;
    auto loading = std::make_shared<LoadingBox>();
    loading->box = new QMessageBox(QMessageBox::NoIcon, Common::untitledBoxTitle(), tr("Loading, please wait..."),
                                   QMessageBox::NoButton, this);
    loading->box->setModal(false);
    loading->box->show();
    // Set up before the request goes out, because onTaskQueried reports the first of these events
    // while handling the reply.
    m_eventJoin->expect({kVideoDownloadClosedEvent, kSubUnitFetchedEvent},
                        [this] { offerBatchTranslation(); });
    m_batchOfferDue = false;
    m_networkOk = true;
    m_networkWarningShown = false;
    QPointer<SubtitleEditPage> self(this);
    ServerRequest::querySnapAllTransParts(
        taskId, taskMemberId,
        [self, loading, taskId, taskMemberId, askVideo, callback](const QJsonDocument& reply) {
            if (!self)
                return;
            const QJsonObject data = reply.object().value("data").toObject();
            // For a user who is no longer a participant the box is not hidden here; it goes when
            // the callbacks release it.
            if (data.value("editRole").toInt() != kNoLongerParticipant && loading->box)
                loading->box->hide();
            self->onTaskQueried(taskId, taskMemberId, askVideo, data, callback);
        },
        [self, loading](int code, const QString& message) {
            qDebug() << "ServerRequest::querySnapAllTransParts error" << code << message;
            if (!self)
                return;
            if (loading->box)
                loading->box->hide();
            self->m_host->inform(message, self);
            // Cleared after the message, so another open is refused until inform has returned.
            self->m_taskLoading = false;
        });
}

void SubtitleEditPage::onTaskQueried(qint64 taskId, qint64 taskMemberId, bool askVideo,
                                     const QJsonObject& data,
                                     const std::function<void()>& callback)
{
    if (data.value("editRole").toInt() == kNoLongerParticipant) {
        m_host->inform(
            tr("You are no longer a participant in this task and cannot load the task."), this);
        m_taskLoading = false;
        return;
    }
    // The old record must be read before it is removed, since a caller passing -1 relies on its
    // member id. With 17 stored, -1 yields 17 in the new record, while a passed 25 wins; without a
    // record -1 remains.
    qint64 storedMemberId = -1;
    LocalStorage* storage = GlobalSettings::instance()->localStorage();
    LocalStorage::TaskProjectItem stored;
    if (storage && storage->findTaskProjectByTaskId(taskId, stored)) {
        storedMemberId = stored.taskMemberId;
        storage->removeProject(stored.id);
    }
    closeProject();

    TranslationProperty& languages = GlobalSettings::instance()->translationProperty;
    // These languages hold only until the project file arrives; applyTaskProjectFile then replaces
    // them with the document's own.
    languages.originalLanguage = languageIdOfCode(data.value("origLang").toString());
    languages.translationLanguage = languageIdOfCode(data.value("targetLang").toString());
    // offerTemporaryCopy can return before it sets the flag, so a value left from an earlier open
    // has to be cleared here.
    m_useTempCopy = false;
    const SubCtx::SubtitleData temporary = offerTemporaryCopy(taskId, data);
    QPointer<SubtitleEditPage> self(this);
    // This also sends the request for the project file, whose reply may come in while the video
    // dialog below is open; fetchTaskProjectFile holds it back for that case.
    applyTaskInfo(taskId, taskMemberId == -1 ? storedMemberId : taskMemberId, data, temporary);
    m_taskTimeTimer->start();
    m_subUnitTimer->start();
    if (!m_projectData.videoUrl.isEmpty() && askVideo)
        offerTaskVideo(taskId);
    // The video dialog runs its own event loop, in which the page may have gone.
    if (!self)
        return;
    // Reported even when no dialog was shown, otherwise the batch translation offer would keep
    // waiting for a task without a video.
    m_eventJoin->arrive(kVideoDownloadClosedEvent);
    if (callback)
        callback();
    if (m_projectData.editRole == kMayNotEdit)
        m_host->inform(tr("Your account does not have permission to edit this task."), this);
    // Cleared before the signal, so a slot reacting to projectOpened finds the open finished.
    m_taskLoading = false;
    emit projectOpened();
}

// The result serves only for its part times; the content is read from disk again in
// takeTaskDocument. The task id stored in the file must match, and an empty result means no copy
// is used.
SubCtx::SubtitleData SubtitleEditPage::offerTemporaryCopy(qint64 taskId, const QJsonObject& data)
{
    SubCtx::SubtitleData temporary;
    const QString path = taskProjectFilePath(taskId) + ProjectManage::kAutoSaveSuffix;
    if (!readProjectFile(path, temporary) || temporary.task.id != QString::number(taskId)
        || !tempFileIsNewer(temporary, data))
        return {};
    m_useTempCopy = m_host->askYesNo(tr("Temp file found, use it?"), this);
    return m_useTempCopy ? temporary : SubCtx::SubtitleData();
}

// Parts are compared by position, and a differing count already counts as newer. Server times 1000
// and 2000 against local 1000 and 2500 give true; equal times give false.
bool SubtitleEditPage::tempFileIsNewer(const SubCtx::SubtitleData& temporary,
                                       const QJsonObject& data) const
{
    // Without this test an empty reply would have 0 parts against at least one local part and make
    // the copy look newer.
    if (data.isEmpty())
        return false;
    const QJsonArray parts = taskPartsOf(data);
    const QList<SubCtx::SubtitlePart> local = allParts(temporary);
    if (parts.size() != local.size())
        return true;
    for (int i = 0; i < parts.size(); ++i) {
        if (jsonInt64(parts.at(i).toObject().value("lastModifyTimeNum")) < partTime(local.at(i)))
            return true;
    }
    return false;
}

void SubtitleEditPage::applyTaskInfo(qint64 taskId, qint64 taskMemberId, const QJsonObject& data,
                                     const SubCtx::SubtitleData& temporary)
{
    GlobalSettings* settings = GlobalSettings::instance();
    LocalStorage::TaskProjectItem record;
    record.name = data.value("taskName").toString();
    record.lastModifiedTime = QDateTime::currentDateTime();
    record.memberId = settings->memberId;
    record.taskId = taskId;
    record.taskMemberId = taskMemberId;
    LocalStorage* storage = settings->localStorage();
    m_projectData.localProjectId = storage ? storage->addTaskProject(record) : -1;
    fillTaskFields(taskId, taskMemberId, data);
    m_projectData.subUnitFetched = false;
    // Listeners see the task's fields here but not yet its parts; onTaskQueried emits the signal
    // again at the end of the open.
    emit projectOpened();
    setupTaskParts(taskPartsOf(data));
    // Has to follow setupTaskParts, which rebuilds the parts from the server's list. The times are
    // listed primary part first.
    if (m_useTempCopy) {
        QList<qint64> times;
        for (const SubCtx::SubtitlePart& part : allParts(temporary))
            times << partTime(part);
        m_projectData.updateLastModifyTimes(times);
    }
    fetchTaskProjectFile(taskId);
    updateUiState();
    if (m_projectData.aiStatus == 0 || m_projectData.aiStatus == 1)
        m_host->inform(tr("The task is in process and cannot be edited!"), this);
}

void SubtitleEditPage::fillTaskFields(qint64 taskId, qint64 taskMemberId, const QJsonObject& data)
{
    ProjectData& task = m_projectData;
    task.taskId = taskId;
    task.taskMemberId = taskMemberId;
    task.setTaskName(data.value("taskName").toString());
    task.isAdmin = jsonFlag(data.value("isAdmin"));
    task.isTransTask = jsonFlag(data.value("isTransTask"));
    task.status = data.value("status").toInt(0);
    // A plain toInt would turn a missing status into 0, which reads as a task in process.
    task.aiStatus = data.value("aiStatus").toInt(kAiStatusAbsent);
    task.editRole = data.value("editRole").toInt(0);
    task.isShowSubmit = jsonFlag(data.value("isShowSubmit"));
    // Looser than jsonFlag: any non-zero number counts as true here, so 2 sets this field but
    // would not set isAdmin.
    task.showAppraisal = data.value("showAppraisal").toVariant().toBool();
    task.videoUrl = data.value("videoUrl").toString();
    task.metaModifyTime = jsonInt64(data.value("metaModifyTime"));
    invalidateProjectState();
}

void SubtitleEditPage::setupTaskParts(const QJsonArray& parts)
{
    ui->snapshotCombo->clear();
    m_projectData.clearParts();
    m_projectData.appendParts(taskPartsFromJson(parts));
    // The path is built from m_projectData.taskId, so fillTaskFields must have run before.
    m_projectData.setProjectFilePath(taskProjectFilePath(m_projectData.taskId));
    ui->snapshotCombo->addItem(QStringLiteral("在线翻译"), -1);
}

void SubtitleEditPage::offerTaskVideo(qint64 taskId)
{
    VideoDownloadOptionDialog dialog(taskId, this);
    dialog.setVideoUrl(m_projectData.videoUrl);
    QPointer<SubtitleEditPage> self(this);
    const bool accepted = m_host->execDialog(&dialog) == QDialog::Accepted;
    if (!self || !accepted)
        return;
    const QString file = dialog.targetFile();
    if (dialog.choice() == VideoDownloadOptionDialog::Download) {
        LocalStorage::DownloadTaskItem download;
        download.taskId = taskId;
        download.url = dialog.videoUrl();
        download.localFile = file;
        // The download is only handed on by the signal; the page attaches no video in this case.
        emit addNewDownloadTask(download, nullptr);
        return;
    }
    attachVideo(file);
    setProjectVideo(file, false);
}

void SubtitleEditPage::fetchTaskProjectFile(qint64 taskId)
{
    showStatusMessage(tr("Fetching Zvuml..."));
    // The task id alone would match again after the same task was reopened, so the local record's
    // id is compared as well.
    const int projectId = m_projectData.localProjectId;
    QPointer<SubtitleEditPage> self(this);
    // A reply for a task that was closed, or opened again, meanwhile is dropped.
    auto stillOpen = [self, taskId, projectId] {
        return self && self->m_projectData.taskId == taskId
            && self->m_projectData.localProjectId == projectId;
    };
    ServerRequest::queryZvuml(
        taskId,
        [self, stillOpen](const QByteArray& bytes) {
            // Taken once an open under way has ended, if the task is still the one open.
            const auto apply = [self, stillOpen, bytes] {
                // Checked when the work runs and not when the reply arrives, because the open task
                // can change while the work is deferred.
                if (stillOpen())
                    self->applyTaskProjectFile(bytes);
            };
            // A true result means the page has kept the work for later; on false it is run right
            // away.
            if (self && !self->deferDuringLongWork(apply))
                apply();
        },
        [self, stillOpen](int code, const QString& message) {
            qDebug() << "ServerRequest::queryZvuml error" << code << message;
            if (!stillOpen())
                return;
            self->showStatusMessage(tr("Fetch Zvuml failed"));
            // The term bases do not depend on the project file, so they are loaded even though the
            // fetch failed.
            self->loadTaskTermBases();
            self->m_useTempCopy = false;
        });
}

// Prefers the temporary copy and falls back to the server's bytes. Afterwards m_useTempCopy tells
// the caller which of the two filled the document.
bool SubtitleEditPage::takeTaskDocument(const QByteArray& bytes, SubCtx::SubtitleData& document)
{
    const QString temporaryPath =
        m_projectData.projectFilePath() + ProjectManage::kAutoSaveSuffix;
    if (m_useTempCopy && readProjectFile(temporaryPath, document))
        return true;
    m_useTempCopy = false;
    // A failed read may have left the document partly filled, so parsing the server's bytes starts
    // from an empty one.
    document = SubCtx::SubtitleData();
    return parseProjectBytes(bytes, document);
}

void SubtitleEditPage::applyTaskProjectFile(const QByteArray& bytes)
{
    // Remembered because takeTaskDocument clears the flag when the copy cannot be read. True here
    // and false afterwards means the user chose the copy but got the server's file, which the
    // status message below reports.
    const bool copyTaken = m_useTempCopy;
    SubCtx::SubtitleData document;
    // On failure nothing has been touched yet: parts, table and the file on disk stay as they
    // were.
    if (!takeTaskDocument(bytes, document)) {
        showStatusMessage(tr("Fetch Zvuml failed"));
        return;
    }
    // A video chosen while the file was on its way belongs to this computer's copy of the task.
    if (!m_projectData.videoPath().isEmpty())
        document.videoPath = m_projectData.videoPath();
    fillPartsFromDocument(document);
    const QString path = m_projectData.projectFilePath();
    QDir().mkpath(QFileInfo(path).absolutePath());
    // A failed write is only logged; the page goes on with the document in memory.
    if (!ProjectManage::writeDocumentAs(document, path, m_projectManage->pageStage(),
                                        kProjectFormat, document.languages, false))
        qWarning().noquote() << "SubtitleEditPage: the task's project file was not written:" << path;
    writeRenderedSubtitle(document);
    setCurrentFile(path);
    loadDocumentIntoTable(document, true, 1);
    ui->filterCombo->setCurrentIndex(0);
    rebuildSubUnits();
    updateUiState();
    GlobalSettings::instance()->translationProperty = document.languages;
    updateLockButtons(document.lock);
    updateEditBoxLanguages();
    // Restarting the timer around the immediate archive makes the next periodic one wait a full
    // interval.
    m_archiveTimer->stop();
    archiveCurrentSubtitle();
    m_archiveTimer->start();
    if (document.subType == 1)
        setPlayerDefaultStyle();
    else
        updateSrtStyle(document.srtMeta);
    if (m_useTempCopy) {
        // The choice is used up here. The copy holds work the server lacks, so the document counts
        // as modified and its newer parts are marked.
        m_useTempCopy = false;
        setModified(true, false);
        markPartsNewerThanServer(document, bytes);
    } else {
        showStatusMessage(copyTaken
                              ? tr("The temporary copy is gone, the task's file from the server is used")
                              : tr("Fetch Zvuml successfully"));
    }
    loadTaskTermBases();
    // An empty or non-numeric id converts to 0, and then no template is loaded.
    const qint64 templateId = document.correction.id.toLongLong();
    if (templateId > 0)
        checkErrorDialog()->loadRelatedTemplate(templateId, document.correction.path);
    announceSubUnitsFetched();
}

void SubtitleEditPage::markPartsNewerThanServer(const SubCtx::SubtitleData& local,
                                                const QByteArray& serverBytes)
{
    SubCtx::SubtitleData server;
    if (!parseProjectBytes(serverBytes, server)) {
        // The bound is inclusive because index 0 is the primary part: with 3 further parts,
        // indexes 0 to 3 are marked. Without readable server times every part is taken as changed.
        for (int index = 0; index <= local.parts.size(); ++index)
            m_projectData.markPartModified(index);
        return;
    }
    // Keyed by id, so a part is still matched when its position differs between the two documents.
    QHash<QString, qint64> localTimes;
    for (const SubCtx::SubtitlePart& part : allParts(local))
        localTimes.insert(part.id, partTime(part));
    const QList<SubCtx::SubtitlePart> downloaded = allParts(server);
    for (int index = 0; index < downloaded.size(); ++index) {
        const SubCtx::SubtitlePart& part = downloaded.at(index);
        // Local 2500 against 2000 marks the part; equal times do not. A part absent from the local
        // copy gets the lowest possible value and is never marked. The index is the position in
        // the server's document.
        if (localTimes.value(part.id, std::numeric_limits<qint64>::min()) > partTime(part))
            m_projectData.markPartModified(index);
    }
}

void SubtitleEditPage::offerBatchTranslation()
{
    if (m_host->askYesNo(tr("AI translate completed, need translate batch?"), this))
        QTimer::singleShot(0, this, &SubtitleEditPage::onMachineTransBatch);
}

// When setVideoPath returns false nothing further happens, unless force asks for the model and the
// file to be updated anyway.
void SubtitleEditPage::setProjectVideo(const QString& path, bool force)
{
    if (!m_projectData.setVideoPath(path) && !force)
        return;
    ui->subtitleTable->subtitleModel()->setVideoFile(path);
    // Before a task's project file has come there is nothing to save, and saving would write
    // an empty project over the task's file; the file takes the video when it comes.
    if (!m_currentFile.isEmpty())
        m_projectManage->saveProject();
}
