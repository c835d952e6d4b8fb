// The manual timing page's files: the video, the project through its project manager, saving,
// closing with a question, the hand-over to the edit stage, the local project record, the
// subtitle file the player shows, the watch on changes by other programs, following the play
// head and dropped files.

#include "Frames/timing/manualtimeproofreadwidget.h"

#include "ui_manualtimeproofreadwidget.h"

#include "core/common_files.h"
#include "core/common_paths.h"
#include "core/constants.h"
#include "core/localstorage.h"
#include "formats/subtitleparserbase.h"
#include "formats/zvuparser.h"
#include "Frames/playersubtitle.h"
#include "Frames/timing/timingpagewindow.h"
#include "media/mediatool.h"
#include "player/bakaplayer.h"
#include "project/projectmanage.h"
#include "table/subtitletablemodel.h"
#include "widgets/common_boxes.h"
#include "widgets/common_filechooser.h"
#include "widgets/common_views.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QUndoStack>
#include <QUrl>
#include <QUuid>

#include <cmath>
#include <memory>

namespace {

using GS = GlobalSettings;

// Stage numbers for the local project record. kEditStage also picks the name that is written into
// the project file at the hand-over, so it must suit ProjectManage::stageNames() too.
constexpr int kEditStage = 2;
constexpr int kOwnStage = 1;
// These numbers must agree with those of SubtitleParserBase: the first two are passed to create(),
// and kProjectFormat is compared with the result of detectFormat().
constexpr int kSrtFormat = 0;
constexpr int kAssFormat = 1;
constexpr int kProjectFormat = 6;
constexpr int kDetectFormat = 14;

// May be null, so each caller tests the pointer before using it.
LocalStorage* localStorage()
{
    return GS::instance()->localStorage();
}

} // namespace

SubtitleTableModel* ManualTimeProofreadWidget::tableModel() const
{
    // Gives null when the table's model is of another type or there is none; callers have to
    // check.
    return qobject_cast<SubtitleTableModel*>(ui->subtitleTable->subtitleModel());
}

// The manager reports through signals and the page keeps its own copy of the state: file name,
// modification time and size, tags and video. Opening and closing therefore take effect in these
// handlers and not in the methods that call the manager.
void ManualTimeProofreadWidget::connectProjectManage()
{
    ProjectManage* manage = projectManage;
    connect(manage, &ProjectManage::setCurrentSubtitleFile, this, [this](const QString& file) {
        subtitleFile = file;
        ui->subtitlePathEdit->setText(file);
    });
    // True also marks the current part as modified; false merely clears the page's flag, as
    // setModified() returns early.
    connect(manage, &ProjectManage::setProjectModified, this,
            [this](bool value) { setModified(value, true); });
    // The size comes with the time: a video written into a project being opened changes the
    // file before the page knows its name.
    connect(manage, &ProjectManage::setProjectLastModifiedTime, this,
            [this](const QDateTime& time, qint64 size) {
                subtitleModifiedTime = time;
                subtitleModifiedSize = size;
            });
    connect(manage, &ProjectManage::subtitlePreOpenEvent, this, [this] {
        refreshPlayerSubtitle();
        // After clear() the stack's count is 0, so onUndoStackIndexChanged() does not take the
        // clearing for an edit.
        undoStack->clear();
        ui->subtitleTable->hideLoading();
    });
    connect(manage, &ProjectManage::subtitlePostOpenEvent, this,
            &ManualTimeProofreadWidget::onDocumentOpened);
    connect(manage, &ProjectManage::subtitleFileLoaded, this,
            &ManualTimeProofreadWidget::subtitleFileLoaded);
    connect(manage, &ProjectManage::subtitleFileUnloaded, this,
            &ManualTimeProofreadWidget::onDocumentUnloaded);
    connect(manage, &ProjectManage::loadVideo, this,
            &ManualTimeProofreadWidget::onProjectVideoRequested);
    // While openSubtitle() has keepCurrentVideo set, closing the old project must not take away
    // the video that the new one is going to use.
    connect(manage, &ProjectManage::closeVideo, this, [this] {
        if (!keepCurrentVideo)
            unloadVideo();
    });
    connect(manage, &ProjectManage::projectCreated, this, [this](int row, const QString& video) {
        Common::selectTableRow(ui->subtitleTable, row);
        // Sets the buffer flag alone: a newly created project is due for a buffer write without
        // counting as modified by the user.
        bufferDirty = true;
        setProjectVideo(video);
    });
    connect(manage, &ProjectManage::projectOpened, this, &ManualTimeProofreadWidget::projectOpened);
    connect(manage, &ProjectManage::projectClosed, this, &ManualTimeProofreadWidget::projectClosed);
    connect(manage, &ProjectManage::showNotifyMessage, this,
            [this](const QString& text) { showMessage(text); });
    connect(manage, &ProjectManage::updateLocalStorage, this, [this] {
        // Has to run before the stage is set: when no record exists yet, it creates one and stores
        // the localProjectId used two lines below.
        updateLocalProject();
        if (LocalStorage* storage = localStorage())
            storage->setProjectStage(projectData.localProjectId, kOwnStage);
    });
    connect(manage, &ProjectManage::updateLocalStorageSubtitle, this,
            [](int id, const QString& file) {
                if (LocalStorage* storage = localStorage())
                    storage->setProjectSubtitleFile(id, file);
            });
    connect(manage, &ProjectManage::updateLocalStorageVideo, this, [](int id, const QString& file) {
        if (LocalStorage* storage = localStorage())
            storage->setProjectVideoFile(id, file);
    });
    // When no local record is found for the file, localProjectId keeps its present value.
    connect(manage, &ProjectManage::obtainLocalStorageProjectId, this, [this](const QString& file) {
        LocalStorage::ProjectItem item;
        if (localStorage() && localStorage()->findLocalProjectBySubtitle(file, item))
            projectData.localProjectId = item.id;
    });
    connect(manage, &ProjectManage::pengdingOpenOtherStageZVUML, this,
            &ManualTimeProofreadWidget::pengdingOpenOtherStageZVUML);
}

// Takes over the document's tags and sets the player's subtitle style. Colours are stored by tag
// name, so of two tags with the same name the later one's colour wins.
void ManualTimeProofreadWidget::onDocumentOpened(const SubCtx::SubtitleData& document)
{
    tags = document.tags;
    currentTag = document.currentTag;
    QMap<QString, QColor> colors;
    for (const SubCtx::SubtitleTag& tag : qAsConst(tags))
        colors.insert(tag.name, tag.color);
    ui->subtitleTable->setHighlightMap(colors);
    ui->subtitleTable->setRowNumberBase(1);
    BakaPlayer* player = ui->playerWrapWidget->player();
    // SRT text carries no style of its own, so the player gets one built from the document's
    // srtMeta; for other types the override is switched off and the file's own styles apply.
    if (document.subType == 0)
        player->applySrtStyle(PlayerSubtitle::srtOptions(document.srtMeta));
    else
        player->disableAssOverride();
}

// Puts the page back to its state without a document: the default tag is the only tag and the only
// highlight colour, and the undo history, whose commands refer to the old rows, is dropped.
void ManualTimeProofreadWidget::onDocumentUnloaded()
{
    ui->subtitlePathEdit->clear();
    newLineTags.clear();
    currentTag = defaultTag();
    tags = {currentTag};
    ui->subtitleTable->setHighlightMap({{currentTag.name, currentTag.color}});
    // The rendered file is removed first and the player is then given the same path again, so it
    // does not go on with the old text.
    removeRenderedSubtitle();
    BakaPlayer* player = ui->playerWrapWidget->player();
    player->setSubtitleFile(renderedSubtitlePath());
    undoStack->clear();
    ui->subtitleTable->resetCellCaches();
    emit subtitleFileUnloaded();
}

// ---- the video ----------------------------------------------------------------------------

void ManualTimeProofreadWidget::openVideo(const QString& file)
{
    if (!file.isEmpty())
        loadVideo(QDir::toNativeSeparators(file), QString());
}

// Opens the video in the player, reads its media data and adapts the rendered subtitle to its
// pixel shape. The order matters: sampleAspect must be set before the subtitle is rendered, and
// the player gets the subtitle path only after the video is open.
void ManualTimeProofreadWidget::loadVideo(const QString& file, const QString& decryptionKey)
{
    if (file.isEmpty())
        return;
    ui->videoPathEdit->setText(file);
    // The same file is not opened twice. Code that wants it opened again clears videoFile first,
    // as onProjectVideoRequested() and unloadVideo() do.
    if (file == videoFile)
        return;
    videoFile = file;
    ui->playerWrapWidget->openVideo(file, decryptionKey);
    mediaInfo = MediaTool::mediaInfo(file);
    // Both dimensions must be known; otherwise videoSize becomes an invalid QSize, which isValid()
    // tells apart from a real size.
    const bool sized = mediaInfo.contains(MediaTool::DisplayWidth)
        && mediaInfo.contains(MediaTool::DisplayHeight);
    const int width = mediaInfo.value(MediaTool::DisplayWidth).toInt();
    const int height = mediaInfo.value(MediaTool::DisplayHeight).toInt();
    GS::instance()->videoSize = sized ? QSize(width, height) : QSize();
    const float previousAspect = sampleAspect;
    // A missing or unreadable ratio turns into 0, which renderText() treats as "do not scale".
    sampleAspect = mediaInfo.value(MediaTool::SampleAspectRatio).toFloat();
    SubtitleModelBase* model = ui->subtitleTable->subtitleModel();
    // The whole info is read, changed in one field and written back, so the other fields survive.
    // 1920 by 1080 gives about 1.78; an unknown height gives 0.0 instead of a division by zero.
    SubCtx::SubtitleData info = model->documentInfo();
    info.videoAspect = height > 0 ? double(width) / height : 0.0;
    model->setDocumentInfo(info);
    // NaN counts as a change. Going from 1.0 to 1.333 means the rendered subtitle was scaled for
    // the wrong pixel shape and is written again; with equal ratios the existing file still fits.
    const bool aspectChanged = std::isnan(sampleAspect) || std::isnan(previousAspect)
        || sampleAspect != previousAspect;
    if (aspectChanged && QFileInfo::exists(subtitleFile)) {
        SubCtx::SubtitleData document;
        projectManage->currentSubtitleData(document, true);
        writeRenderedSubtitle(document);
    }
    ui->playerWrapWidget->player()->setSubtitleFile(renderedSubtitlePath());
    emit videoFileLoaded(videoFile);
}

// Clearing videoFile lets the same file be loaded again later. sampleAspect stays, so the next
// loadVideo() compares with the ratio the rendered subtitle was last made for.
void ManualTimeProofreadWidget::unloadVideo()
{
    ui->videoPathEdit->clear();
    ui->playerWrapWidget->closeVideo();
    videoFile.clear();
    mediaInfo.clear();
}

void ManualTimeProofreadWidget::onProjectVideoRequested(const QString& file)
{
    // With keepCurrentVideo set, the project's own request is ignored and the loaded video takes
    // its place, is recorded in the project, and the flag is used up. Without it the requested
    // file is simply loaded.
    const bool keep = keepCurrentVideo;
    QString requested = file;
    if (keep) {
        requested = videoFile;
        // Emptied so that the kept video is opened again for the new project.
        videoFile.clear();
    }
    loadVideo(requested, QString());
    if (keep) {
        setProjectVideoIfOpen(requested);
        keepCurrentVideo = false;
    }
}

void ManualTimeProofreadWidget::setProjectVideo(const QString& file)
{
    // The project is saved only if setVideoPath() returns true; the model is told in either case.
    if (projectData.setVideoPath(file))
        projectManage->saveProject();
    ui->subtitleTable->subtitleModel()->setVideoFile(file);
    // An autosave copy beside the project is rewritten after the project data and the model have
    // the new path, so that the two files do not differ in their video.
    const QString copy = subtitleFile + ProjectManage::kAutoSaveSuffix;
    if (QFileInfo::exists(copy))
        projectManage->saveProjectAs(copy);
}

// Does nothing unless there is both a video and an open subtitle file to record it in.
void ManualTimeProofreadWidget::setProjectVideoIfOpen(const QString& file)
{
    if (!file.isEmpty() && !subtitleFile.isEmpty())
        setProjectVideo(file);
}

// ---- the project --------------------------------------------------------------------------

void ManualTimeProofreadWidget::openSubtitle(const QString& file)
{
    // The loaded video is kept for a plain subtitle file, which names no video, and for a project
    // whose video path is empty. A project that names a video replaces the loaded one.
    const bool project = SubtitleParserBase::detectFormat(file) == kProjectFormat;
    keepCurrentVideo = ui->playerWrapWidget->player()->isLoaded()
        && (!project || ZvuParser::readVideoPath(file).isEmpty());
    openProject(file);
    // A project that took the loaded video as its own asks for none; the next open must not
    // keep this video in place of its own.
    keepCurrentVideo = false;
}

void ManualTimeProofreadWidget::openProject(const QString& file)
{
    if (file.isEmpty())
        return;
    // The open project is closed without a question; asking is the job of confirmCloseProject().
    closeProject();
    projectManage->openProject(file, true);
}

void ManualTimeProofreadWidget::closeProject()
{
    // A buffer write still running must end before the manager closes the project; saving and
    // reloading wait in the same way.
    waitForBufferWrite();
    projectManage->closeProject();
    undoStack->clear();
}

// Setting true also makes a buffer write due and, with markPart, marks the current part. Setting
// false clears only the flag: bufferDirty and the marks on the parts stay as they are.
void ManualTimeProofreadWidget::setModified(bool value, bool markPart)
{
    modified = value;
    if (!value)
        return;
    bufferDirty = true;
    if (markPart)
        projectData.markPartModified(projectData.currentPartIndex());
}

bool ManualTimeProofreadWidget::checkSubtitleLoaded()
{
    if (!subtitleFile.isEmpty())
        return true;
    information(tr("Subtitle file not loaded!"));
    return false;
}

// Returns true when there is nothing to save, so a caller can read the result as "no edits would
// be lost". The modified flag is not cleared here; that comes back through the manager's
// setProjectModified signal.
bool ManualTimeProofreadWidget::saveProject()
{
    if (!modified)
        return true;
    waitForBufferWrite();
    updateLocalProject();
    return projectManage->saveToLocal(QString(), false);
}

void ManualTimeProofreadWidget::onSave()
{
    saveProject();
}

void ManualTimeProofreadWidget::on_saveButton_clicked()
{
    onSave();
}

void ManualTimeProofreadWidget::updateLocalProject()
{
    LocalStorage* storage = localStorage();
    // With neither a subtitle nor a video there is nothing worth a record.
    if (!storage || (subtitleFile.isEmpty() && videoFile.isEmpty()))
        return;
    const QDateTime now = QDateTime::currentDateTime();
    // A result of -1 means that no record was updated, and a new one is added below; any other
    // result ends the work here.
    if (storage->updateProjectFiles(projectData.localProjectId, videoFile, subtitleFile, now) != -1)
        return;
    LocalStorage::ProjectItem item;
    // Named after the subtitle, or after the video if there is no subtitle. Only the last suffix
    // is cut: "film.en.srt" becomes "film.en".
    item.name = QFileInfo(subtitleFile.isEmpty() ? videoFile : subtitleFile).completeBaseName();
    item.videoFile = videoFile;
    item.subtitleFile = subtitleFile;
    item.lastModifiedTime = now;
    projectData.localProjectId = storage->addLocalProject(item, kOwnStage);
    // A project added here belongs to no task. onSubFileModifiedMonitorTimeout() tests for this -1
    // before it turns the periodic task back on.
    projectData.taskId = -1;
    projectData.localProjectOpen = true;
}

// The flag makes confirmCloseProject() consult the window as well, and is reset so that a later
// close by the button does not. The result is not returned: a refusal reaches the window through
// setConfirmOnClose(false).
void ManualTimeProofreadWidget::onMainWindowClose()
{
    answeringWindowClose = true;
    confirmCloseProject();
    answeringWindowClose = false;
}

// Returns true when the project is closed or nothing was open, and false when it stays open.
// Callers must go on with closing or handing over only after true.
bool ManualTimeProofreadWidget::confirmCloseProject()
{
    if (subtitleFile.isEmpty() && videoFile.isEmpty())
        return true;
    waitForBufferWrite();
    // A document whose original language is -1 is closed at once, before the modified flag is
    // looked at.
    if (ui->subtitleTable->subtitleModel()->documentInfo().languages.originalLanguage == -1) {
        closeProject();
        return true;
    }
    // The window is asked only while it is closing; its refusal ends the matter before the save
    // question comes up.
    if (answeringWindowClose && window && !window->confirmOnClose())
        return false;
    if (!modified) {
        closeProject();
        return true;
    }
    const int answer = Common::yesNoCancelBox(
        tr("The project you opened in %1 has been modified. Do you want to save it?")
            .arg(tr("Manual time proofread")),
        nullptr, true);
    // Yes counts only once the project is safe: a failed save keeps it open, as Cancel does.
    const bool saved = answer == Common::BoxYes && saveProject();
    // No discards the edits, so the autosave copy that may still hold them goes too. Yes with a
    // successful save passes both branches; Cancel and a failed save end in the second.
    if (answer == Common::BoxNo) {
        QFile::remove(subtitleFile + ProjectManage::kAutoSaveSuffix);
    } else if (!saved) {
        if (window)
            window->setConfirmOnClose(false);
        return false;
    }
    removeRenderedSubtitle();
    closeProject();
    return true;
}

void ManualTimeProofreadWidget::on_closeButton_clicked()
{
    // The order counts: closing the project may already have unloaded the video through the
    // closeVideo signal, so the path is read only after the confirmation. An empty path leaves
    // nothing to unload.
    if (!confirmCloseProject() || ui->videoPathEdit->text().trimmed().isEmpty())
        return;
    unloadVideo();
    ui->closeButton->setEnabled(false);
}

void ManualTimeProofreadWidget::on_editSubtitleButton_clicked()
{
    if (!projectManage->isProjectOpen()) {
        information(tr("Please open the project first!"));
        return;
    }
    if (!Common::questionBox(tr("Editing can only be done after the axis is completed. Do you "
                                "want to enter the editing interface?"),
                             nullptr, QString()))
        return;
    // Both values are copied before the project is closed, because onDocumentUnloaded() empties
    // the path field.
    const int id = projectData.localProjectId;
    const QString file = ui->subtitlePathEdit->text().trimmed();
    if (!confirmCloseProject())
        return;
    if (LocalStorage* storage = localStorage())
        storage->setProjectStage(id, kEditStage);
    // The stage is written into the file only after the project is closed, and before the signals
    // let the edit stage open it.
    ZvuParser::writeStage(file, ProjectManage::stageNames().value(kEditStage));
    emit openAndEditSubtitle(file);
    emit toEditSubtitle();
}

void ManualTimeProofreadWidget::on_setShortcutButton_clicked()
{
    emit toEditShortcut();
}

void ManualTimeProofreadWidget::on_browseVideoButton_clicked()
{
    const QString file = Common::getOpenFileName(this, tr("video file"), QString(),
                                                 Common::fileFilter("VideoFileFilter"));
    if (file.isEmpty())
        return;
    openVideo(file);
    // Choosing a video by hand also records it in the open project; openVideo() alone only loads
    // it.
    setProjectVideoIfOpen(file);
}

void ManualTimeProofreadWidget::on_browseSubtitleButton_clicked()
{
    const QString file = Common::getOpenFileName(this, tr("subtitle file"), QString(),
                                                 Common::fileFilter("OnlyTxtSrtZvumlFileFilter"));
    if (!file.isEmpty())
        openSubtitle(file);
}

void ManualTimeProofreadWidget::openDroppedFiles(const QList<QUrl>& urls)
{
    // Files are opened in the order of the list, so of several subtitle files the last one stays
    // open. A URL that is not a local file gives an empty path.
    for (const QUrl& url : urls) {
        const QString file = url.toLocalFile();
        if (Common::isVideoFileBySuffix(file) || Common::isAudioFileBySuffix(file))
            openVideo(file);
        else if (Common::isTextFile(file) || Common::isSrtFile(file) || Common::isProjectFile(file))
            openSubtitle(file);
    }
}

// ---- the subtitle the player shows --------------------------------------------------------

QString ManualTimeProofreadWidget::renderedSubtitlePath() const
{
    // The static is made on the first call and kept for the whole run. Writing, removing and
    // showing the file each ask for the path anew and must get the same one, while another running
    // instance gets a different one.
    static const QString uuid = QUuid::createUuid().toString();
    return QDir::toNativeSeparators(Common::tempPath() + QStringLiteral("/rendered_subtitle_mtp")
                                    + uuid);
}

QString ManualTimeProofreadWidget::renderSubtitleText(const SubCtx::SubtitleData& document,
                                                      bool scaleForAspect) const
{
    // A factor of 1.0 switches the scaling off in renderText().
    return renderText(document, scaleForAspect ? sampleAspect : 1.0f,
                      GS::instance()->translationProperty);
}

// Works from its arguments alone and reads no state of the page. Type 1 is rendered as ASS, all
// others as SRT. An empty result stands for "no subtitle": writeRenderedText() then removes the
// file.
QString ManualTimeProofreadWidget::renderText(const SubCtx::SubtitleData& document, float aspect,
                                              const TranslationProperty& languages)
{
    const std::unique_ptr<SubtitleParserBase> parser(
        SubtitleParserBase::create(document.subType == 1 ? kAssFormat : kSrtFormat));
    if (!parser)
        return {};
    parser->setTranslationProperty(languages);
    QString text;
    // Both 0 and NaN fail the first test, so an unknown pixel shape leaves the document unscaled,
    // as does a ratio of exactly 1.
    if (aspect > 0 && aspect != 1.0f)
        parser->save(PlayerSubtitle::scaledForAspect(document, aspect), text, false, true, 0,
                     false, false);
    else
        parser->save(document, text, false, true, 0, false, false);
    return text;
}

bool ManualTimeProofreadWidget::writeRenderedText(const QString& path, const QString& text)
{
    // Nothing to show means no file. This counts as success even if there was no file to remove,
    // so it raises no error box.
    if (text.isEmpty()) {
        QFile::remove(path);
        return true;
    }
    // The byte order mark identifies the text as UTF-8, the same encoding that
    // reloadPlayerSubtitle() sets in the player.
    return Common::writeFile(path, kUtf8Bom + text.toUtf8());
}

void ManualTimeProofreadWidget::writeRenderedSubtitle(const SubCtx::SubtitleData& document)
{
    reportRenderedWrite(writeRenderedText(renderedSubtitlePath(), renderSubtitleText(document, true)));
}

// The buffer tick writes again and again; one box per failure, not one per tick.
void ManualTimeProofreadWidget::reportRenderedWrite(bool written)
{
    if (!written && !renderedWriteFailed)
        information(QCoreApplication::translate(
            "Application", "File written failed! Please delete app data directory."));
    // A success arms the message again: fail, fail, success, fail shows two boxes.
    renderedWriteFailed = !written;
}

void ManualTimeProofreadWidget::reloadPlayerSubtitle(const SubCtx::SubtitleData& document)
{
    // The file must be written before the player is given the path, or it would read the previous
    // text.
    writeRenderedSubtitle(document);
    BakaPlayer* player = ui->playerWrapWidget->player();
    player->setSubtitleEncoding(QStringLiteral("UTF-8"));
    player->setSubtitleFile(renderedSubtitlePath());
}

void ManualTimeProofreadWidget::refreshPlayerSubtitle()
{
    SubCtx::SubtitleData document;
    projectManage->currentSubtitleData(document, true);
    reloadPlayerSubtitle(document);
}

void ManualTimeProofreadWidget::removeRenderedSubtitle()
{
    QFile::remove(renderedSubtitlePath());
}

// ---- changes by other programs ------------------------------------------------------------

bool ManualTimeProofreadWidget::modifiedOutside(const QString& path) const
{
    const QFileInfo info(path);
    // The size is compared first because it also reveals a change that left the same time stamp. A
    // negative remembered size means unknown and skips the test.
    if (subtitleModifiedSize >= 0 && info.size() != subtitleModifiedSize)
        return true;
    const QDateTime time = info.lastModified();
    if (time == subtitleModifiedTime)
        return false;
    // File systems that keep whole seconds round a time the page saw in full.
    const bool wholeSeconds = time.time().msec() == 0;
    // Example: the page remembers 12:00:05.480 and the disk reports 12:00:05.000. The gap of 480
    // ms is rounding, so the file is unchanged. With 12:00:07.000 the gap is 1520 ms and the file
    // counts as changed. A time with milliseconds must match exactly.
    return !wholeSeconds || !subtitleModifiedTime.isValid()
        || std::abs(time.msecsTo(subtitleModifiedTime)) >= 1000;
}

void ManualTimeProofreadWidget::onSubFileModifiedMonitorTimeout()
{
    if (subtitleFile.isEmpty())
        return;
    // With the folder gone there is nothing to compare, so the manager is asked to save with this
    // message and the tick ends.
    if (!QFileInfo(subtitleFile).dir().exists()) {
        projectManage->saveToLocal(tr("This project file has been deleted. Please \"save the "
                                      "project\" to the new directory!"),
                                   false);
        return;
    }
    // The reported name is remembered, so a missing video is announced once and not at each tick.
    if (!videoFile.isEmpty() && videoFile != reportedMissingVideo
        && !QFileInfo::exists(videoFile)) {
        reportedMissingVideo = videoFile;
        information(tr("This video file has been deleted and cannot be used normally!"));
    }
    if (!modifiedOutside(subtitleFile))
        return;
    // The question box runs its own event loop, so the periodic task is stopped first; another
    // tick could otherwise ask the same question on top of it.
    if (window)
        window->setPeriodicTaskActive(false);
    const QString question = modified
        ? tr("Subtitle modified by other application, your modifications will be lost, reload?")
        : tr("Subtitle modified by other application, reload?");
    // Copied because reloading can change subtitleFile through the manager's signal, while the
    // lines below still need this path.
    const QString path = subtitleFile;
    if (Common::questionBox(question, this, QString())) {
        waitForBufferWrite();
        projectManage->readSubtitleFile(path, QString(), nullptr, kDetectFormat, false);
        // The autosave copy belongs to the edits just given up for the version on disk.
        QFile::remove(path + ProjectManage::kAutoSaveSuffix);
    }
    // Time and size are taken over after a refusal too, so the same outside change is asked about
    // only once.
    const QFileInfo info(path);
    subtitleModifiedTime = info.lastModified();
    subtitleModifiedSize = info.size();
    if (projectData.taskId == -1 && window)
        window->setPeriodicTaskActive(true);
}

// ---- following the play head --------------------------------------------------------------

void ManualTimeProofreadWidget::followPlayback()
{
    if (!ui->playerWrapWidget->isDialogTrackChecked())
        return;
    SubtitleTableModel* model = tableModel();
    if (!model)
        return;
    // A result below 0 means no row to follow, and the selection stays. The row that is already
    // current is not selected again either, since selectSingleRow() would cut a wider selection
    // down to one row.
    const int chosen =
        PlayerSubtitle::rowUnderPlayHead(*model, int(ui->playerWrapWidget->player()->currentTime()));
    if (chosen >= 0 && chosen != ui->subtitleTable->currentIndex().row())
        ui->subtitleTable->selectSingleRow(chosen);
}
