// Bringing subtitles, videos, texts and projects in and out of the edit page, and the questions
// asked before anything open is replaced. Reading and writing the files is the project
// manager's; the page learns the results through its signals (the table wiring).

#include "Frames/edit/subtitleeditpage.h"

#include "ui_subtitleeditpage.h"

#include "Frames/edit/editpagehost.h"
#include "Frames/edit/editpagewindow.h"
#include "Frames/video/blankvideooptiondialog.h"
#include "ass/assstylemanager.h"
#include "core/common_files.h"
#include "core/common_paths.h"
#include "core/globalsettings.h"
#include "core/localstorage.h"
#include "document/subctx_bilingualstyles.h"
#include "document/subctx_tags.h"
#include "formats/assparser.h"
#include "formats/common_subtitlefiles.h"
#include "formats/encoding.h"
#include "formats/subtitleparserbase.h"
#include "formats/textparser.h"
#include "formats/zvuparser.h"
#include "media/common_mediafiles.h"
#include "media/generateblankvideo.h"
#include "media/mediatool.h"
#include "project/projectmanage.h"
#include "project/subtitletranslationcommand.h"
#include "table/appendsubtitlescommand.h"
#include "table/openmemoryestimate.h"
#include "table/subtitlemodelbase.h"
#include "widgets/common_views.h"
#include "widgets/customprogressdialog.h"
#include "widgets/dragdropproxy.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QDir>
#include <QDropEvent>
#include <QFile>
#include <QFileInfo>
#include <QLocale>
#include <QMimeData>
#include <QProgressBar>
#include <QPushButton>
#include <QRegularExpression>
#include <QTextCodec>
#include <QTimer>
#include <QUndoStack>
#include <QUrl>

namespace {

constexpr int kProjectFormat = 6;
constexpr int kPlainTextFormat = 4;
// Shares the value 4 with kPlainTextFormat but belongs to a different set of numbers: this one is
// compared with the layout chosen in the text import, the other with the result of detectFormat().
// Changing one must not drag the other along.
constexpr int kTimestampLayout = 4;

// The key is looked up in the "Application" translation context, where the filter text itself
// lives. QCoreApplication::translate() hands back the key when no translation is found, so a
// missing entry shows up as the bare key in the file dialog.
QString applicationFilter(const char* key)
{
    return QCoreApplication::translate("Application", key);
}

// Compares what the paths lead to, so relative parts and symbolic links do not matter:
// "/a/../b.ass" and "/b.ass" are the same file if it exists. canonicalFilePath() is empty for a
// missing file, hence two paths to a file that is not there never count as the same.
bool sameFile(const QString& a, const QString& b)
{
    if (a.isEmpty() || b.isEmpty())
        return false;
    const QString canonicalA = QFileInfo(a).canonicalFilePath();
    return !canonicalA.isEmpty() && canonicalA == QFileInfo(b).canonicalFilePath();
}

QString colorSource(const EditPageHost::BlankVideoOptions& options, int seconds)
{
    return BlankVideoOptionDialog::colorSourceText(options.color, seconds, options.frameRate,
                                                   QSize(options.width, options.height));
}

// The millisecond clock in the name keeps a new video from landing on an earlier one, which the
// player may still hold open. The "-y" in the callers' arguments would otherwise overwrite it
// without asking.
QString blankVideoName(const QString& folder)
{
    return folder + QStringLiteral("/blankvideo")
        + QString::number(QDateTime::currentMSecsSinceEpoch()) + QStringLiteral(".mp4");
}

// A folder the video can be written to: the wanted one, else the temporary folder.
QString writableFolder(const QString& wanted)
{
    const QFileInfo info(wanted);
    if (!wanted.isEmpty() && info.isDir() && info.isWritable())
        return wanted;
    // mkpath() also creates missing parents and is content with a folder that already exists, so
    // this can run on each fallback.
    QDir().mkpath(Common::tempPath());
    return Common::tempPath();
}

} // namespace

void SubtitleEditPage::initOpening()
{
    // The page's own proxy: the term list has one too, so it is not looked up among the children.
    auto* proxy = new DragDropProxy(this);
    proxy->setTarget(this);
    connect(proxy, &DragDropProxy::dropTriggered, this, [this](QDropEvent* event) {
        // The list is copied out before anything opens, because the event and its mime data belong
        // to Qt's drop handling and openDroppedFiles() may put its work off until long after the
        // event is gone.
        const QList<QUrl> urls = event->mimeData()->urls();
        event->acceptProposedAction();
        openDroppedFiles(urls);
    });
}

// The result is dropped and onProjectFileOpened() is not called, so from here the open video is
// not written into the document and projectOpened is not emitted. The project record is left as it
// was, since bResetProjectData is false.
void SubtitleEditPage::openSubtitleForMainWindow(const QString& file)
{
    openSubtitle(file, true, false, false, false);
}

// Sorts a path by kind: plain text goes to the import, other subtitles to openSubtitle(), video
// and audio to the player, and anything else is ignored. An empty path, such as from a cancelled
// file dialog, does nothing.
void SubtitleEditPage::openFile(const QString& file, bool useCurrVideo)
{
    // deferDuringLongWork() returns true when it has queued the call. The lambda copies the
    // arguments because the caller's string may be gone when it runs, and it starts again from the
    // top, so the file is classified by its state at that time.
    if (file.isEmpty() || deferDuringLongWork([=] { openFile(file, useCurrVideo); }))
        return;
    if (Common::isSubtitleFile(file)) {
        const int format = SubtitleParserBase::detectFormat(file);
        if (format == kPlainTextFormat) {
            // Started from the event loop, so the handler that asked, for instance a drop, returns
            // before the import dialog opens. The page as context object cancels the timer if the
            // page is destroyed first.
            QTimer::singleShot(0, this, [this, file] { openText(file); });
            return;
        }
        bool otherVideo = false;
        if (format == kProjectFormat) {
            // Decided before the open, against the video that is open now. A project that names no
            // video, or another one, makes otherVideo true; it travels through
            // onProjectFileOpened() to setDocumentVideo() as forceSave, so the project is saved
            // with the open video even if setVideoPath() alone would not call for it.
            const QString stored = ZvuParser::readVideoPath(file);
            otherVideo = stored.isEmpty() || !sameFile(stored, m_currentVideo);
        }
        const auto open = [this, file, useCurrVideo, otherVideo] {
            if (openSubtitle(file, true, false, true, useCurrVideo))
                onProjectFileOpened(m_currentFile, true, otherVideo);
        };
        // Long work may begin between the request and the timer, so the check is repeated here.
        // The open and its follow-up are queued as one action: openSubtitle() called during long
        // work would queue only itself and return false, and onProjectFileOpened() would then
        // never run for that file.
        QTimer::singleShot(0, this, [this, open] {
            if (!deferDuringLongWork(open))
                open();
        });
        return;
    }
    if (Common::isVideoFile(file) || Common::isAudioFile(file))
        openVideo(file);
}

// True means the file is the open document on return, including the case where bCheckReopen found
// it open already. False covers a missing file, too little memory, a refused close question, a
// cancelled or failed load, and also an open that was merely put off, so a caller's follow-up step
// is skipped in that last case.
bool SubtitleEditPage::openSubtitle(const QString& filePath, bool /*bCheckSave*/,
                                    bool bCheckReopen, bool bResetProjectData, bool useCurrVideo)
{
    if (filePath.isEmpty() || !QFileInfo(filePath).isFile())
        return false;
    if (deferDuringLongWork([=] {
            openSubtitle(filePath, true, bCheckReopen, bResetProjectData, useCurrVideo);
        }))
        return false;
    if (bCheckReopen && sameFile(filePath, m_currentFile))
        return true;
    // Said before anything starts: an open the memory cannot hold would take the open project
    // down with the program.
    const OpenMemoryEstimate estimate(filePath);
    if (!estimate.fits()) {
        const QLocale locale;
        m_host->inform(tr("Opening this file needs about %1 of memory, but only %2 is free. "
                          "Nothing was opened; close other programs and try again.")
                           .arg(locale.formattedDataSize(estimate.neededBytes()),
                                locale.formattedDataSize(OpenMemoryEstimate::availableBytes())),
                       this);
        return false;
    }
    // Only opens of at least kWatchedOpenRows estimated rows get a dialog and with it a Cancel
    // button. Smaller ones run with m_openProgress empty, which the progress methods below take as
    // nothing to do.
    if (estimate.rows() >= kWatchedOpenRows)
        startOpenProgress();
    const bool opened = replaceSubtitle(filePath, bResetProjectData, useCurrVideo);
    // Has to follow replaceSubtitle(), which still reads the cancel flag that this call clears. It
    // runs on success, failure and refusal alike, so no open leaves the modal dialog behind.
    endOpenProgress();
    return opened;
}

// Works in three steps: check the new file, close the old document with the user's consent, then
// load. A stop in the first two leaves the open document in place; Cancel during the third brings
// it back from the snapshot.
bool SubtitleEditPage::replaceSubtitle(const QString& filePath, bool resetProjectData,
                                       bool useCurrVideo)
{
    // Nothing open is closed for a file that cannot be opened.
    beginLongWork();
    const bool readable = m_projectManage->checkSubtitleFile(filePath);
    endLongWork();
    // Cancel can already have been clicked while the file was checked. Nothing has been closed at
    // this point, so there is nothing to put back.
    if (!readable || m_openCancelRequested)
        return false;
    // The snapshot must be taken before the close, which unloads the document. It is made only
    // when a progress dialog exists, because the Cancel button that would call for it is on that
    // dialog; small opens are spared the copy.
    const ReplacedProject replaced = m_openProgress ? replacedProject() : ReplacedProject();
    // The close question is asked whatever the caller says: nothing open is replaced unasked.
    const bool closed = resetProjectData ? queryCloseSubtitleProject(useCurrVideo)
                                         : queryCloseSubtitleFile(useCurrVideo);
    if (!closed)
        return false;
    beginLongWork();
    const bool opened = m_projectManage->openProject(filePath, useCurrVideo);
    endLongWork();
    // Cancel outweighs the result: if openProject() succeeded just before the click was seen, the
    // new document is still given up.
    if (!m_openCancelRequested)
        return opened;
    // The dialog and the cancel flag must go before the old document is loaded again. With the
    // flag still set, giveUpLoadIfCancelled() would clear that load too.
    endOpenProgress();
    putBackReplacedProject(replaced);
    return false;
}

// An untouched result, with held false, says that no document was open. putBackReplacedProject()
// then stops after unloading and leaves the page empty.
SubtitleEditPage::ReplacedProject SubtitleEditPage::replacedProject() const
{
    ReplacedProject replaced;
    if (m_currentFile.isEmpty())
        return replaced;
    replaced.held = true;
    m_projectManage->currentSubtitleData(replaced.document, false);
    replaced.file = m_currentFile;
    replaced.stage = m_projectManage->projectStage();
    replaced.modified = m_modified;
    replaced.localProjectId = m_projectData.localProjectId;
    return replaced;
}

void SubtitleEditPage::putBackReplacedProject(const ReplacedProject& replaced)
{
    // A load that ended before Cancel was seen left its rows.
    m_projectManage->unloadSubtitle(false);
    if (!replaced.held)
        return;
    beginLongWork();
    m_projectManage->reopenDocument(replaced.document, replaced.file, replaced.stage);
    endLongWork();
    // Closing through queryCloseSubtitleProject() has set this id to -1, so reopening the document
    // is not enough to tie it to its local project again. The modified flag is set last, so that
    // the remembered value is the one that stands after the reload.
    m_projectData.localProjectId = replaced.localProjectId;
    setModified(replaced.modified, true);
}

// Prepares the dialog without showing it; showOpenProgress() does that. Application modality
// matters because turnEventLoopDuringLongWork() lets user input through while the dialog is
// visible, and clicks must then reach nothing but the dialog.
void SubtitleEditPage::startOpenProgress()
{
    m_openCancelRequested = false;
    m_openProgress = new CustomProgressDialog(tr("Opening subtitles ..."), this);
    m_openProgress->setWindowModality(Qt::ApplicationModal);
    // A range of 0 to 0 makes QProgressBar show a busy indicator. It stays so until
    // showLoadedRows() brings a real total.
    m_openProgress->progressBar()->setRange(0, 0);
    // The click stops nothing by itself. It raises a flag that giveUpLoadIfCancelled() and
    // replaceSubtitle() look at, and the disabled button shows that the request was taken.
    connect(m_openProgress->cancelButton(), &QPushButton::clicked, this, [this] {
        m_openCancelRequested = true;
        m_openProgress->cancelButton()->setEnabled(false);
    });
}

void SubtitleEditPage::endOpenProgress()
{
    delete m_openProgress;
    m_openCancelRequested = false;
}

// The return value tells the caller whether this open is being watched at all; false means it was
// small enough to have no dialog.
bool SubtitleEditPage::showOpenProgress()
{
    if (!m_openProgress)
        return false;
    m_openProgress->show();
    return true;
}

void SubtitleEditPage::hideOpenProgress()
{
    if (m_openProgress)
        m_openProgress->hide();
}

// Rows are the unit: 500 of 2000 shows as 25 percent. A total of 0 would turn the bar back into a
// busy indicator.
void SubtitleEditPage::showLoadedRows(int done, int total)
{
    if (!m_openProgress)
        return;
    m_openProgress->progressBar()->setRange(0, total);
    m_openProgress->progressBar()->setValue(done);
}

// Clears the model only while it is still loading. If the rows are already complete, they are left
// for replaceSubtitle(), which unloads them when it finds the flag set.
void SubtitleEditPage::giveUpLoadIfCancelled()
{
    SubtitleModelBase* model = ui->subtitleTable->subtitleModel();
    if (m_openCancelRequested && model->isLoading())
        model->clear(1);
}

// Skips what openSubtitle() does first: no memory estimate, no progress dialog and no close
// question. It therefore suits callers that have no document open or have already been through
// queryCloseProject().
bool SubtitleEditPage::openThroughManager(const QString& file)
{
    beginLongWork();
    const bool opened = m_projectManage->openProject(file, false);
    endLongWork();
    return opened;
}

// A depth rather than a flag, so that long work can nest: with two begins, the first end goes from
// 2 to 1 and requests stay queued until the second. Each begin needs its end on all paths, or the
// queue would never be released.
void SubtitleEditPage::beginLongWork()
{
    ++m_longWorkDepth;
}

void SubtitleEditPage::endLongWork()
{
    if (--m_longWorkDepth > 0 || m_afterLongWork.isEmpty())
        return;
    // Once the caller of the open has finished with its result.
    QTimer::singleShot(0, this, &SubtitleEditPage::runDeferredActions);
}

// True means the action now belongs to the queue and the caller must return at once, or the work
// would be done twice. Actions run later, so they must capture their arguments by value.
bool SubtitleEditPage::deferDuringLongWork(std::function<void()> action)
{
    if (!isInLongWork())
        return false;
    m_afterLongWork.append(std::move(action));
    return true;
}

// takeFirst() removes an action before it is called, so one that puts itself off again is appended
// as a new entry and not run twice from the old one. Checking for long work before each action
// leaves the rest queued for the next endLongWork().
void SubtitleEditPage::runDeferredActions()
{
    // In the order asked; one of them may open again and put the rest off once more.
    while (!isInLongWork() && !m_afterLongWork.isEmpty())
        m_afterLongWork.takeFirst()();
}

// Keeps the window repainting during a load. Timers and other events still run in both modes,
// which is why the opening methods guard themselves with deferDuringLongWork().
void SubtitleEditPage::turnEventLoopDuringLongWork()
{
    if (!isInLongWork())
        return;
    // With the dialog visible, user input must be handled or Cancel could not be clicked. Without
    // it, Qt holds input back and delivers it later, so a click cannot change the document halfway
    // through a load.
    const bool watched = m_openProgress && m_openProgress->isVisible();
    QCoreApplication::processEvents(watched ? QEventLoop::AllEvents
                                            : QEventLoop::ExcludeUserInputEvents);
}

// Called when the user chooses not to save, so that the copy beside the document does not outlive
// the changes that were thrown away.
void SubtitleEditPage::discardAutoSaveCopy()
{
    if (!m_currentFile.isEmpty())
        QFile::remove(m_currentFile + ProjectManage::kAutoSaveSuffix);
}

// True means closing may go on, either because no dubbing was running or because it has now been
// stopped. On a refusal the dubbing is left untouched.
bool SubtitleEditPage::askToStopDubbing()
{
    if (!isDubbingBusy())
        return true;
    if (!m_host->askYesNo(
            tr("You are dubbing. Do you want to close the project and stop dubbing?"), this))
        return false;
    setDubbing(false);
    return true;
}

bool SubtitleEditPage::askToSaveOrDiscard(const QString& question)
{
    // Only Yes and No let the document close; a dismissed box is Cancel, and a failed save
    // keeps the document open.
    switch (m_host->yesNoCancel(question, this)) {
    case QMessageBox::Yes:
        return saveProject(true);
    case QMessageBox::No:
        discardAutoSaveCopy();
        return true;
    default:
        return false;
    }
}

bool SubtitleEditPage::queryCloseSubtitleFile(bool /*useCurrVideo*/)
{
    if (hasProject()) {
        if (!askToStopDubbing())
            return false;
        // Moves text still being edited into the document before m_modified is read. In the other
        // order, a last edit would be missed by the question and lost with the close.
        tryCommitDialogEdit();
        if (m_modified && !askToSaveOrDiscard(tr("The subtitle has modified, save?")))
            return false;
    }
    return closeSubtitleFile(false);
}

// The value -1 stands for no task or project here; other methods test taskId and localProjectId
// against it. The two timers are stopped with the record because they would otherwise go on
// running for a project that is gone.
void SubtitleEditPage::resetProjectRecord()
{
    m_projectData.reset();
    m_projectData.taskId = -1;
    m_projectData.localProjectId = -1;
    m_watchedAiJob = -1;
    m_taskTimeTimer->stop();
    m_subUnitTimer->stop();
}

// The record is reset only after the close has gone through. On a refusal the document stays open,
// and it needs its task and project ids.
bool SubtitleEditPage::queryCloseSubtitleProject(bool useCurrVideo)
{
    if (!queryCloseSubtitleFile(useCurrVideo))
        return false;
    emit setMainWindowTitle(tr("zvu"));
    resetProjectRecord();
    return true;
}

// True tells the caller it may go on. With nothing open there is no question, and a lone video
// without a project is closed unasked. For a project the user is asked once: to save if it is
// modified, otherwise to confirm if queryClose is set.
bool SubtitleEditPage::queryCloseProject(bool queryClose)
{
    if (m_currentFile.isEmpty() && m_currentVideo.isEmpty())
        return true;
    if (!hasProject()) {
        closeProject();
        return true;
    }
    if (!askToStopDubbing())
        return false;
    tryCommitDialogEdit();
    if (m_modified) {
        if (!askToSaveOrDiscard(
                tr("The project you opened in %1 has been modified. Do you want to save it?")
                    .arg(tr("Subtitle edit"))))
            return false;
    } else if (!queryClose) {
        // The project is not closed on this path: with queryClose false, an unmodified project is
        // reported as free to close and left open for the caller to deal with.
        return true;
    } else if (!m_host->askYesNo(tr("Are you sure to close the project?"), this)) {
        return false;
    }
    closeProject();
    showMessage(tr("Project has deleted."));
    return true;
}

bool SubtitleEditPage::closeSubtitleFile(bool /*useCurrVideo*/)
{
    m_projectManage->unloadSubtitle(false);
    return true;
}

// Asks nothing, so unsaved changes are gone after it; the questions belong to queryCloseProject()
// or the caller. The order covers the document, the video and the term lists before the project
// record is reset and projectClosed is emitted.
void SubtitleEditPage::closeProject()
{
    emit setMainWindowTitle(tr("zvu"));
    closeSubtitleFile(false);
    closeVideoFile();
    closeTermbases();
    clearProjectInfo();
    resetProjectRecord();
    // The key is what tells that there is a watermark to remove, so it must be read before the
    // next call empties it.
    if (!ui->videoPlayer->decryptionKey().isEmpty())
        ui->videoPlayer->clearWatermark();
    ui->videoPlayer->setDecryptionKey(QString());
    emit projectClosed();
}

void SubtitleEditPage::clearProjectInfo()
{
    ui->labelProjectFilePath->setText(tr("<subtitle empty>"));
    ui->labelInfoVideoPath->setText(tr("<video empty>"));
    for (QLabel* label : {ui->labelConvert, ui->labelPlayRes, ui->labelSubEncoding,
                          ui->labelCreateDate, ui->labelModifyDate, ui->labelSubInformation})
        label->clear();
    ui->plainTextEdit->clear();
}

void SubtitleEditPage::openVideo(const QString& filePath)
{
    loadVideoFile(filePath, true);
}

// A result of 1 is success, a negative one is reported as a failure, and any other is dropped
// without a message. The output path must be the last argument, because that is the file removed
// when the job does not succeed.
bool SubtitleEditPage::makeBlankVideo(const QStringList& arguments, int durationSeconds)
{
    GenerateBlankVideo job(durationSeconds);
    job.setArguments(arguments);
    const int result = m_host->runBlankVideo(&job, this);
    if (result == 1)
        return true;
    // A half-written video is never left behind to be opened later.
    QFile::remove(arguments.last());
    if (result < 0)
        showStatusMessage(tr("The blank video could not be made"));
    return false;
}

void SubtitleEditPage::afterBlankVideo(int width, int height)
{
    reloadPlayerSubtitle(renderedSubtitleFile());
    updateUiState();
    applyVideoAspect(width, height);
}

// The order of the suffixes is the order of preference, so film.zvuml wins over film.ass even if
// the folder lists the latter first. Returns an empty path when none is found.
QString SubtitleEditPage::sameNamedSubtitle(const QString& video) const
{
    const QFileInfo info(video);
    const QString base = info.completeBaseName();
    const QFileInfoList entries = info.absoluteDir().entryInfoList(QDir::Files);
    for (const QString& suffix : {QStringLiteral(".zvuml"), QStringLiteral(".ass"),
                                 QStringLiteral(".ssa"), QStringLiteral(".srt")}) {
        for (const QFileInfo& entry : entries) {
            const QString name = entry.fileName();
            // The length test demands an exact name: for film.mp4, "film.srt" has 4 + 4 = 8
            // characters and fits, while "film.en.srt" has 11 and does not. The base name must
            // match in case, the suffix need not, so "film.SRT" is found.
            if (name.size() == base.size() + suffix.size() && name.startsWith(base)
                && name.endsWith(suffix, Qt::CaseInsensitive))
                return entry.filePath();
        }
    }
    return {};
}

// An audio file is first turned into a video with a plain picture and that sound. If the user
// declines or the job fails, the audio file itself is loaded instead.
void SubtitleEditPage::loadVideoFile(const QString& path, bool autoOpenSubtitle)
{
    if (path.isEmpty())
        return;
    QString video = QDir::toNativeSeparators(path);
    if (Common::isAudioFile(video)) {
        EditPageHost::BlankVideoOptions options;
        if (m_host->chooseBlankVideo(true, options, this)) {
            // Whole seconds, rounded down by integer division: 61999 becomes 61. The same figure
            // sets the length of the colour picture and is given to the job as its duration.
            const int seconds = MediaTool::mediaDuration(video) / 1000;
            ui->videoPlayer->showVideoPage();
            const QString output = blankVideoName(writableFolder(QFileInfo(video).absolutePath()));
            // The first input is the sound. The "-f lavfi" applies to the second input, the
            // generated picture, so it must stay between the two. The output path stays last for
            // makeBlankVideo().
            const QStringList arguments = {QStringLiteral("-i"), video, QStringLiteral("-f"),
                                           QStringLiteral("lavfi"), QStringLiteral("-i"),
                                           colorSource(options, seconds), QStringLiteral("-y"),
                                           output};
            if (makeBlankVideo(arguments, seconds)) {
                afterBlankVideo(options.width, options.height);
                video = output;
            }
        }
    }
    loadVideo(video, QString());
    onVideoFileChosen(video);
    GlobalSettings::instance()->setValue(GlobalSettings::LastVisitedPath,
                                         QFileInfo(video).absolutePath());
    // A matching subtitle is looked for only when no document is open, so loading a video never
    // replaces one.
    if (!m_currentFile.isEmpty() || !autoOpenSubtitle)
        return;
    const QString subtitle = sameNamedSubtitle(video);
    if (!subtitle.isEmpty() && openSubtitle(subtitle, true, false, false, false))
        onProjectFileOpened(subtitle, true, false);
}

// An empty path is ignored here. Taking the video away from a document goes straight to
// setDocumentVideo() instead.
void SubtitleEditPage::onVideoFileChosen(const QString& file)
{
    if (!file.isEmpty() && !m_currentFile.isEmpty())
        setDocumentVideo(file, false);
}

// Stores the video's path in the project record, the table model and the file on disk. For a local
// document the file monitor is paused around the writes; for an online task it is left alone
// throughout.
void SubtitleEditPage::setDocumentVideo(const QString& file, bool forceSave)
{
    const bool task = m_projectData.taskId != -1;
    // The monitor would take the page's own write for another program's change.
    if (!task && m_window)
        m_window->setPeriodicTaskActive(false);
    SubtitleModelBase* model = ui->subtitleTable->subtitleModel();
    // setVideoPath() must stay on the left of the "||". With forceSave first, a true value would
    // skip the call and leave the old path in the project record.
    if (m_projectData.setVideoPath(file) || forceSave) {
        SubCtx::SubtitleData info = model->documentInfo();
        info.videoPath = file;
        model->setDocumentInfo(info);
        if (!m_projectManage->saveProject())
            showStatusMessage(tr("Save subtitles to local failed"));
    }
    model->setVideoFile(file);
    // An auto-save copy that exists is rewritten, so that restoring from it does not bring back
    // the former video. None is created if there was none.
    const QString copy = m_currentFile + ProjectManage::kAutoSaveSuffix;
    if (!m_currentFile.isEmpty() && QFileInfo::exists(copy))
        m_projectManage->saveProjectAs(copy);
    if (task)
        return;
    if (!m_currentFile.isEmpty()) {
        // The time is read after the writes above and before the monitor is switched on again; an
        // older time would make the page's own save look like a change from outside.
        m_projectLastModified = QFileInfo(m_currentFile).lastModified();
        if (m_window)
            m_window->setPeriodicTaskActive(true);
    }
}

// Finishes the opening of a local project file; other subtitle formats, online projects and calls
// with attach false end at once, without the signal. A video that is open and still on disk is
// written into the project, but projectOpened is emitted with or without one.
void SubtitleEditPage::onProjectFileOpened(const QString& file, bool attach, bool forceSave)
{
    if (!Common::isProjectFile(file) || isOnlineProject() || !attach)
        return;
    if (!m_currentVideo.isEmpty() && QFileInfo::exists(m_currentVideo))
        setDocumentVideo(m_currentVideo, forceSave);
    emit projectOpened();
}

void SubtitleEditPage::openProject(int projectId)
{
    LocalStorage* storage = GlobalSettings::instance()->localStorage();
    if (!storage || !storage->hasProject(projectId))
        return;
    LocalStorage::TaskProjectItem task;
    if (storage->isTaskProject(projectId) && storage->findTaskProject(projectId, task)) {
        // The task takes a record of its own once the server has answered: until then the
        // open document keeps its id, as it stays open when the open is refused or fails.
        openTask(task.taskId, task.taskMemberId, true, {});
        return;
    }
    LocalStorage::ProjectItem item;
    if (!storage->findLocalProject(projectId, item))
        return;
    const int previousId = m_projectData.localProjectId;
    // Set ahead of the open, which is why openSubtitle() gets false for bResetProjectData: true
    // would reset the id to -1 while the old document is closed.
    m_projectData.localProjectId = projectId;
    const bool opened = openSubtitle(item.subtitleFile, true, false, false, false);
    // A refused close question keeps the open document, which must keep its own record.
    if (!opened && !m_currentFile.isEmpty()) {
        m_projectData.localProjectId = previousId;
        return;
    }
    m_projectData.localProjectOpen = opened;
    restoreProjectProgress(projectId);
    updateUiState();
    if (opened)
        onProjectFileOpened(item.subtitleFile, true, false);
}

void SubtitleEditPage::onOpenProjectClicked()
{
    const int chosen = m_host->chooseLocalProject(
        [this](int removed) {
            if (removed == m_projectData.localProjectId)
                closeProject();
        },
        this);
    if (chosen < 0 || !queryCloseProject(true))
        return;
    // The close has been settled, so the flag is cleared to keep the following open from asking
    // about saving once more.
    setModified(false, true);
    openProject(chosen);
}

void SubtitleEditPage::onOpenProject(const QString& projectId)
{
    if (deferDuringLongWork([=] { onOpenProject(projectId); }))
        return;
    bool isNumber = false;
    const int id = projectId.toInt(&isNumber);
    // The id arrives as text; something like "12a" makes toInt() report failure and is ignored
    // before any question is asked.
    if (!isNumber || !queryCloseProject(true))
        return;
    openProject(id);
    setModified(false, true);
}

// Imports text in one of two ways, fixed at the start by whether a document is open: it builds and
// saves a new project, or appends the lines to the open document as one undoable step.
void SubtitleEditPage::openText(const QString& filePath)
{
    if (filePath.isEmpty() || deferDuringLongWork([=] { openText(filePath); }))
        return;
    const bool newProject = m_currentFile.isEmpty();
    EditPageHost::TextImport import;
    if (!m_host->importText(filePath, newProject, import, this))
        return;
    m_textImportKind = import.outputKind;
    m_textImportStyleTemplate = import.styleTemplatePath;
    m_textImportProjectPath = import.projectFilePath;
    // This is a reference to the program-wide setting, so assigning to it for a new project
    // changes the languages everywhere. When appending, the setting stays as it is and the parser
    // uses it.
    TranslationProperty& languages = GlobalSettings::instance()->translationProperty;
    if (newProject) {
        languages = import.languages;
        updateLockButtons(SubCtx::SubtitleLock());
    }

    TextParser parser;
    parser.setTranslationProperty(languages);
    parser.setLayoutMode(import.inputLayout);
    m_importedTextPath = filePath;
    if (import.inputLayout == kTimestampLayout) {
        // The first line alone decides how times are read. One holding something like 00:01:02,345
        // has milliseconds; otherwise the user is asked for a frame rate, offered as 25 and
        // limited to 23 to 100 with three decimals, so 23.976 can be entered. Dismissing that box
        // ends the import.
        const QString firstLine = import.text.section(QLatin1Char('\n'), 0, 0);
        static const QRegularExpression millisecondTime(
            QStringLiteral("\\d{2}:\\d{2}:\\d{2},\\d{3}"));
        if (millisecondTime.match(firstLine).hasMatch()) {
            parser.setMillisecondTimecodes(true);
        } else {
            bool accepted = false;
            const double rate = getDoubleValue(tr("Enter frame rate dialog box"),
                                               tr("Set the frame rate:"), 25, 23.0, 100.0, 3,
                                               &accepted);
            if (!accepted)
                return;
            parser.setTimecodeFrameRate(rate);
        }
    }
    SubCtx::SubtitleData document;
    parser.parse(import.text, document);
    document.charset = import.codecName;
    QList<SubCtx::SubtitleDialog>& lines = document.primaryPart.dialogs;
    // Leaves before the table or the undo stack is touched, so a text without usable lines changes
    // no row.
    if (lines.isEmpty()) {
        showStatusMessage(tr("The text has no lines to import"));
        return;
    }

    updateUiState();
    SubtitleModelBase* model = ui->subtitleTable->subtitleModel();
    if (newProject)
        model->setTranslationProperty(languages);
    // Text without times gives its lines zero length at the end of the table's last row: if that
    // row ends at 90000, each new line starts and ends at 90000. In an empty table they sit at 0.
    if (import.inputLayout != kTimestampLayout) {
        const int rows = model->rowCount();
        const int end = rows > 0 ? model->dialogAt(rows - 1).end : 0;
        for (SubCtx::SubtitleDialog& line : lines)
            line.start = line.end = end;
    }
    if (!newProject) {
        // push() hands the command to the undo stack and carries it out at once. If the content is
        // locked, the parsed lines are dropped.
        if (checkContentLock())
            m_undoStack->push(new AppendSubtitlesCommand(ui->subtitleTable, document, false, this));
        return;
    }

    setModified(true, true);
    SubCtx::defaultTags(m_tags);
    m_currentTag = m_tags.value(0);
    document.tags = m_tags;
    document.currentTag = m_currentTag;
    document.format = kProjectFormat;
    document.subType = import.outputKind == 1 ? 1 : 0;
    if (document.subType == 1) {
        SubCtx::SubtitleData script;
        // The built-in script supplies the script information and styles. It also stands in for
        // the style template when the chosen one cannot be read, so an ass project is never built
        // without a template.
        AssParser().parse(Common::readTextFile(QStringLiteral(":/ass/default.ass")), script);
        document.scriptInfo = script.scriptInfo;
        document.styles = script.styles;
        SubCtx::SubtitleData styleTemplate;
        if (!AssStyleManager::instance()->templateData(import.styleTemplatePath, styleTemplate))
            styleTemplate = script;
        SubCtx::applyBilingualStyles(document, styleTemplate, languages);
        // Set again after the styles are applied, so that the document ends up as an ass project
        // whatever that call did to these fields.
        document.format = kProjectFormat;
        document.subType = 1;
    }
    document.languages = languages;
    model->load(document);
    // The path must be set before saveProject() below, which writes the new project to it for the
    // first time.
    setCurrentFile(import.projectFilePath);
    updateUiState();
    onSubtitleModelLoaded();
    saveProject(false);
    m_bufferPending = true;
    SubCtx::SubtitleData loaded;
    // Read back from the model, so the project record is built from what the table holds after
    // loading and not from the parser's copy.
    model->subtitleData(loaded, {});
    m_projectData.loadParts(loaded, m_currentFile);
    emit projectOpened();
}

void SubtitleEditPage::onNewProjectClicked()
{
    // A video opened on its own is kept and offered to the new project. In the other cases
    // closeProject() unloads the video too, and m_currentVideo is not carried over.
    const bool onlyVideo = m_projectData.localProjectId == -1 && !m_currentVideo.isEmpty()
        && m_currentFile.isEmpty();
    if (!onlyVideo) {
        const bool hasDocument = hasProject();
        tryCommitDialogEdit();
        if (hasDocument && !isOnlineProject() && m_modified) {
            Common::MessageBoxRequest request;
            request.icon = QMessageBox::Question;
            request.text = tr("The new project will close the current project. Do you want to "
                              "save the unsaved content?");
            request.buttons = {{tr("No save"), QMessageBox::NoRole},
                               {tr("Save"), QMessageBox::YesRole},
                               {tr("Cancel"), QMessageBox::RejectRole}};
            request.parent = this;
            const int answer = m_host->messageBox(request);
            // The answer is the button's position: 0 is No save, 1 is Save, 2 is Cancel. A failed
            // save stops here like Cancel does, as does any other value, so the project closes
            // only on a clear choice.
            if (answer == 1 && !saveProject(false))
                return;
            if (answer != 0 && answer != 1)
                return;
        }
        closeProject();
    }
    NewProjectInfo info;
    if (!m_host->newProjectWithLines(m_currentVideo, info, this))
        return;
    m_projectManage->createProject(info.projectPath, info.styleTemplate, info.subType,
                                   info.originalLanguage, info.translationLanguage,
                                   info.lineCount, -1);
}

void SubtitleEditPage::onOpenBlankVideoClicked()
{
    if (!m_currentVideo.isEmpty()) {
        if (!m_host->askYesNo(
                tr("Have you loaded the video and need to close it after using blank video?"),
                this))
            return;
        closeVideoFile();
    }
    EditPageHost::BlankVideoOptions options;
    if (!m_host->chooseBlankVideo(false, options, this))
        return;
    const QString fileFolder = QFileInfo(m_currentFile).absolutePath();
    const bool besideFile = !m_currentFile.isEmpty() && QFileInfo::exists(m_currentFile);
    // Three choices in turn: beside the document if it exists on disk, else the cache folder, and
    // writableFolder() falls back to the temporary folder when the one chosen cannot be written
    // to.
    const QString folder = writableFolder(besideFile ? fileFolder : Common::avsCachePath());
    const QString output = blankVideoName(folder);
    const QStringList arguments = {QStringLiteral("-f"), QStringLiteral("lavfi"),
                                   QStringLiteral("-i"),
                                   colorSource(options, options.durationSeconds),
                                   QStringLiteral("-y"), output};
    if (!makeBlankVideo(arguments, options.durationSeconds))
        return;
    ui->videoPlayer->showVideoPage();
    loadVideo(output, QString());
    onVideoFileChosen(output);
    afterBlankVideo(options.width, options.height);
}

// Serves a local project that has an id but no subtitle file. The source is copied to a place the
// user picks, and that copy becomes the project's file; the source itself is not attached unless
// it was picked as the target.
bool SubtitleEditPage::appendIntoProjectWithoutSubtitle(const QString& source,
                                                        const QString& codec)
{
    Common::FileChooserRequest request;
    request.kind = Common::FileChooserRequest::SaveFile;
    request.parent = this;
    request.caption = tr("Save as");
    request.directory = Common::uniqueFilePath(source);
    request.filter = applicationFilter(QT_TRANSLATE_NOOP("Application", "SrtAssFileFilter"));
    const QString target = m_host->chooseFiles(request).value(0);
    if (target.isEmpty())
        return false;
    // The source is never deleted first: chosen as its own target it is read in place, and a
    // copy replaces the target only once it is written whole.
    if (!sameFile(source, target)) {
        QFile file(source);
        if (!file.open(QIODevice::ReadOnly) || !ProjectManage::writeBytes(target, file.readAll())) {
            m_host->inform(tr("Save subtitles to local failed"), this);
            return false;
        }
    }
    if (!m_projectManage->readSubtitleFile(target, codec, nullptr, 14, false)) {
        m_host->inform(tr("Sorry, the project file is corrupted, parse failed."), this);
        return false;
    }
    // Follows the successful read, so a file that cannot be parsed never becomes the current one.
    // The path is then stored under the project's id, where openProject() finds it the next time.
    setCurrentFile(target);
    LocalStorage* storage = GlobalSettings::instance()->localStorage();
    if (storage && m_projectData.localProjectId != -1)
        storage->setProjectSubtitleFile(m_projectData.localProjectId, target);
    return true;
}

// Parses the file apart from the open document and adds the result as one undo step. An unknown
// format, a failed parse and a file without lines all end in the same message, with nothing
// changed.
bool SubtitleEditPage::appendLinesFromFile(const QString& file, const QString& codec)
{
    const int format = SubtitleParserBase::detectFormat(file);
    std::unique_ptr<SubtitleParserBase> parser = ProjectManage::createParser(format);
    QString text;
    SubCtx::SubtitleData appended;
    SubtitleModelBase* model = ui->subtitleTable->subtitleModel();
    if (parser) {
        parser->setTranslationProperty(model->documentInfo().languages);
        Encoding::readFile(file, codec.toLatin1(), text);
    }
    if (!parser || !parser->parse(text, appended) || appended.primaryPart.dialogs.isEmpty()) {
        m_host->inform(tr("The subtitle format you opened is incorrect!"), this);
        return false;
    }
    if (format == kProjectFormat) {
        // Lines from a project file bring ids from that project. They are emptied so that the
        // appended lines do not pass for lines already in this one, for example when a file is
        // appended to itself.
        for (SubCtx::SubtitleDialog& line : appended.primaryPart.dialogs) {
            line.id.clear();
            line.time.clear();
        }
    }
    const bool sharesStyles = std::any_of(appended.styles.cbegin(), appended.styles.cend(),
                                          [model](const SubCtx::SubtitleStyle& style) {
                                              return model->hasStyle(style.value(QStringLiteral("Name")).toString());
                                          });
    // The question comes up only when at least one style name exists on both sides. Without a
    // clash, replaceStyles is false and the user is not bothered.
    const bool replaceStyles = sharesStyles && m_host->askYesNo(tr("Cover same name styles?"), this);
    m_undoStack->push(
        new AppendSubtitlesCommand(ui->subtitleTable, appended, replaceStyles, this));
    return true;
}

void SubtitleEditPage::onAppendSubtitleClicked()
{
    Common::FileChooserRequest request;
    request.parent = this;
    request.caption = tr("subtitle file");
    request.filter = applicationFilter(QT_TRANSLATE_NOOP("Application", "AllSubFileFilter"));
    const QString file = m_host->chooseFiles(request).value(0);
    if (file.isEmpty())
        return;
    if (m_projectData.localProjectId == -1 && m_currentFile.isEmpty()) {
        if (!Common::isProjectFile(file))
            m_host->inform(tr("Please create a new project before adding subtitles!"), this);
        if (openThroughManager(file))
            onProjectFileOpened(m_currentFile, true, false);
        return;
    }
    const QString codec = m_host->previewCharset(file, this);
    // The preview gives an empty name when there is no choice to use, and codecForName() returns
    // null for a name Qt does not know. Either way nothing is read.
    if (codec.isEmpty() || !QTextCodec::codecForName(codec.toLatin1()))
        return;
    if (m_currentFile.isEmpty()) {
        appendIntoProjectWithoutSubtitle(file, codec);
        return;
    }
    if (checkContentLock())
        appendLinesFromFile(file, codec);
}

// Takes the first subtitle and the first media file and ignores the rest, as well as addresses
// that are not local files. Both can be opened from one drop.
void SubtitleEditPage::openDroppedFiles(const QList<QUrl>& urls)
{
    if (deferDuringLongWork([=] { openDroppedFiles(urls); }))
        return;
    QString subtitle;
    QString media;
    for (const QUrl& url : urls) {
        if (!url.isLocalFile())
            continue;
        const QString path = url.toLocalFile();
        if (subtitle.isEmpty() && Common::isSubtitleFile(path))
            subtitle = path;
        else if (media.isEmpty()
                 && (Common::isVideoFileBySuffix(path) || Common::isAudioFileBySuffix(path)))
            media = path;
    }
    // The second argument turns off the search for a subtitle of the same name when one was
    // dropped along. Otherwise film.mp4 dropped with other.ass would first open film.srt and then
    // have to replace it.
    if (!media.isEmpty())
        loadVideoFile(media, subtitle.isEmpty());
    if (subtitle.isEmpty())
        return;
    if (m_projectData.taskId == -1)
        openFile(subtitle, m_currentFile.isEmpty());
    else
        askCloseTaskAndLoad(subtitle);
}

void SubtitleEditPage::askCloseTaskAndLoad(const QString& file)
{
    Common::MessageBoxRequest request;
    request.icon = QMessageBox::Question;
    request.text = tr("Captions/project files cannot be loaded until the online task is "
                      "currently loaded.")
        + QLatin1Char('\n') + tr("Do you want to close the current task and load it?");
    request.buttons = {{tr("Cancel"), QMessageBox::RejectRole},
                       {tr("Close and load"), QMessageBox::AcceptRole}};
    request.buttonWidth = 100;
    request.parent = this;
    // Button 1 is Close and load; any other answer, including a dismissed box, keeps the task.
    // queryCloseProject() can still stop it with its own question about saving.
    if (m_host->messageBox(request) != 1 || !queryCloseProject(true))
        return;
    const auto load = [this, file] {
        if (file.endsWith(QLatin1String(".txt"), Qt::CaseInsensitive))
            openText(file);
        else if (openThroughManager(file))
            onProjectFileOpened(m_currentFile, true, false);
    };
    // Checked again when the timer fires, since long work may have begun by then. The whole lambda
    // is queued, so the open keeps its follow-up.
    QTimer::singleShot(0, this, [this, load] {
        if (!deferDuringLongWork(load))
            load();
    });
}

void SubtitleEditPage::onOpenFile()
{
    Common::FileChooserRequest request;
    request.parent = this;
    request.caption = tr("video or subtitle file");
    openFile(m_host->chooseFiles(request).value(0), false);
}

void SubtitleEditPage::onOpenSubtitleClicked()
{
    if (m_projectData.taskId != -1) {
        showMessage(tr("You can not open a subtitle in a online project."));
        return;
    }
    Common::FileChooserRequest request;
    request.parent = this;
    request.caption = tr("subtitle file");
    request.filter = applicationFilter(QT_TRANSLATE_NOOP("Application", "AllSubFileFilter"));
    // A cancelled dialog gives an empty list and value(0) an empty path, which openSubtitle()
    // turns down before it closes anything.
    const QString file = m_host->chooseFiles(request).value(0);
    if (openSubtitle(file, true, false, false, false))
        onProjectFileOpened(m_currentFile, true, false);
}

void SubtitleEditPage::onOpenTextClicked()
{
    Common::FileChooserRequest request;
    request.parent = this;
    request.caption = tr("text file");
    request.filter = applicationFilter("TextFileFilter");
    openText(m_host->chooseFiles(request).value(0));
}

void SubtitleEditPage::onOpenVideoClicked()
{
    Common::FileChooserRequest request;
    request.parent = this;
    request.caption = tr("video file");
    request.filter = applicationFilter(QT_TRANSLATE_NOOP("Application", "VideoAudioFileFilter"));
    request.directory = m_currentFile.isEmpty()
        ? GlobalSettings::instance()->value(GlobalSettings::LastVisitedPath)
        : QFileInfo(m_currentFile).absolutePath();
    const QString file = m_host->chooseFiles(request).value(0);
    if (!file.isEmpty())
        openVideo(file);
}

// Unloads the player and nothing more; the path stored in the document stays. Removing the video
// from the project is the work of on_unloadVideoFileButton_clicked().
void SubtitleEditPage::onCloseVideoClicked()
{
    ui->videoPlayer->unload();
}

void SubtitleEditPage::onRemoveProjectClicked()
{
    queryCloseProject(true);
}

void SubtitleEditPage::onOpenDownloadedFile(const QString& file)
{
    if (deferDuringLongWork([=] { onOpenDownloadedFile(file); }))
        return;
    emit switchTab(ZORVU::MainWindowTab(1));
    if (!QFileInfo::exists(file))
        return;
    if (Common::isVideoFile(file)) {
        closeVideoFile();
        openVideo(file);
    } else if (Common::isSubtitleFile(file) && openSubtitle(file, true, false, false, false)) {
        onProjectFileOpened(m_currentFile, true, false);
    }
}

// Names of the form on_widget_signal follow the pattern by which Qt's setupUi() connects slots.
// Renaming the method or the widget alone would break such a connection without a compile error.
void SubtitleEditPage::on_unloadSubtitleFileButton_clicked()
{
    queryCloseSubtitleProject(false);
}

void SubtitleEditPage::on_unloadVideoFileButton_clicked()
{
    // Writes an empty path into the document and saves it, so the project does not bring the video
    // back when it is opened again.
    setDocumentVideo(QString(), false);
    closeVideoFile();
}

void SubtitleEditPage::on_removeButton_clicked()
{
    on_unloadVideoFileButton_clicked();
}

void SubtitleEditPage::on_changeButton_clicked()
{
    onOpenVideoClicked();
}

void SubtitleEditPage::on_convertButton_clicked()
{
    on_convertInnerSubTypeButton_clicked();
}

void SubtitleEditPage::on_fileBrowserButton_clicked()
{
    if (m_currentFile.isEmpty())
        onOpenSubtitleClicked();
    else
        Common::showInExplorer(m_currentFile);
}

void SubtitleEditPage::on_videoBrowserButton_clicked()
{
    if (m_currentVideo.isEmpty())
        onOpenVideoClicked();
    else
        Common::showInExplorer(m_currentVideo);
}

void SubtitleEditPage::on_infoListWidget_itemSelectionChanged()
{
    const QList<QListWidgetItem*> selected = ui->infoListWidget->selectedItems();
    if (selected.isEmpty())
        return;
    const int row = ui->infoListWidget->row(selected.first());
    // The row number is used as the page index, so the list entries and the stacked pages must be
    // kept in the same order. The preview is refreshed each time row 1 is selected.
    ui->projectInfoStackedWidget->setCurrentIndex(row);
    if (row == 1)
        showFilePreview();
}

void SubtitleEditPage::on_modifyButton_clicked()
{
    changeLanguageDirection();
}

void SubtitleEditPage::on_projectInfoLable_clicked()
{
    changeLanguageDirection();
}

void SubtitleEditPage::changeLanguageDirection()
{
    if (m_currentFile.isEmpty() || !QFileInfo::exists(m_currentFile))
        return;
    if (isOnlineProject()) {
        m_host->inform(tr("Sorry, this project file has been associated with online tasks, and "
                          "language direction modification is not supported!"),
                       this);
        return;
    }
    // A copy, not a reference: it is the value the undo command goes back to and must not follow
    // later changes of the setting.
    const TranslationProperty current = GlobalSettings::instance()->translationProperty;
    TranslationProperty chosen = current;
    if (!m_host->chooseLanguagePair(chosen, this))
        return;
    // An unchanged pair is left out so that the undo stack gets no step that does nothing.
    // Otherwise push() applies the new languages by running the command.
    if (chosen.originalLanguage == current.originalLanguage
        && chosen.translationLanguage == current.translationLanguage)
        return;
    m_undoStack->push(new SubtitleTranslationCommand(current, chosen, this));
}

// On a dismissed box the starting value is returned, which looks the same as accepting it
// unchanged. Callers that must tell the two apart pass accepted; it may be null.
double SubtitleEditPage::getDoubleValue(const QString& title, const QString& label, double value,
                                        double minimum, double maximum, int decimals,
                                        bool* accepted)
{
    double entered = value;
    const bool ok = m_host->inputDouble(this, title, label, entered, minimum, maximum, decimals);
    if (accepted)
        *accepted = ok;
    return ok ? entered : value;
}

// Brings the information panel in line with a freshly loaded document. The conversion controls are
// for project files alone, and subType 1 means ass, anything else srt; the buttons offer the
// opposite of the current type.
void SubtitleEditPage::onSubtitleModelLoaded()
{
    SubtitleModelBase* model = ui->subtitleTable->subtitleModel();
    const SubCtx::SubtitleData document = model->documentInfo();
    const bool project = document.format == kProjectFormat;
    for (QWidget* widget : {static_cast<QWidget*>(ui->zvumlConvertFrame),
                            static_cast<QWidget*>(ui->labelConvert),
                            static_cast<QWidget*>(ui->labelPlayRes),
                            static_cast<QWidget*>(ui->convertButton)})
        widget->setVisible(project);
    ui->noShowPunctButton->setChecked(document.replaceSpace.enable);
    const bool ass = document.subType == 1;
    ui->curInnerSubTypeLabel->setText(ass ? tr("Current is ass") : tr("Current is srt"));
    const QString convertText = ass ? tr("Convert to srt") : tr("Convert to ass");
    ui->convertInnerSubTypeButton->setText(convertText);
    ui->convertButton->setText(convertText);
    // Their text is set only now, after the page widened its buttons to their first texts.
    Common::widenToContents(ui->convertInnerSubTypeButton);
    Common::widenToContents(ui->convertButton);
    // A narrow panel would squeeze the row below what its label and button need.
    QFrame* convertRow = ui->zvumlConvertFrame;
    // The width only grows: a row with a minimum of 180 whose layout needs 210 gets 210, and a
    // later text needing 190 leaves it there, so the panel does not jump when the type is
    // converted.
    convertRow->setMinimumWidth(
        qMax(convertRow->minimumWidth(), convertRow->layout()->minimumSize().width()));
    ui->labelConvert->setText(ass ? QStringLiteral("ass") : QStringLiteral("srt"));
    updatePlayResLabel(document);
    ui->labelSubInformation->setText(tr("Total %1 line of subtitles").arg(model->rowCount()));
    ui->labelSubEncoding->setText(document.charset);
}

// Hides the conversion controls but leaves the label texts; clearProjectInfo() empties those when
// the whole project is closed.
void SubtitleEditPage::onSubtitleModelCleared()
{
    for (QWidget* widget : {static_cast<QWidget*>(ui->zvumlConvertFrame),
                            static_cast<QWidget*>(ui->labelConvert),
                            static_cast<QWidget*>(ui->labelPlayRes),
                            static_cast<QWidget*>(ui->convertButton)})
        widget->hide();
}
