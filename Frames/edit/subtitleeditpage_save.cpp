// Keeping the user's work safe: saving, the autosave copy beside the file, the time-stamped
// archive copies, the position in a local project, and the watch on the open file.

#include "Frames/edit/subtitleeditpage.h"

#include "ui_subtitleeditpage.h"

#include "Frames/edit/editpagehost.h"
#include "Frames/edit/editpagewindow.h"
#include "core/common_files.h"
#include "document/projectdata.h"
#include "project/autosavewriter.h"
#include "project/projectmanage.h"
#include "table/subtitlemodelbase.h"

#include <QCoreApplication>
#include <QDebug>
#include <QDir>
#include <QEventLoop>
#include <QFile>
#include <QFileInfo>
#include <QStackedWidget>
#include <QTimer>

#include <memory>
#include <utility>

namespace {

// One clock for all pages. While it is empty, archiveCurrentSubtitle() takes the system time.
std::function<QDateTime()>& archiveClock()
{
    static std::function<QDateTime()> clock;
    return clock;
}

// A missing video is reported once per path, whichever page asks.
QString& reportedMissingVideo()
{
    // Starts out empty, which cannot hide a report, since the monitor tests that the video path is
    // not empty first.
    static QString path;
    return path;
}

// A copy of the table's lines for another thread to write to `path`.
AutoSaveWriter::Job tableCopyJob(const SubtitleModelBase& model, const ProjectManage& manage,
                                 const QString& path)
{
    // Everything the writer needs is copied here, on the calling thread, so the job does not refer
    // back to the model or the project. Parts and merging are left to the caller, as the autosave
    // and the archive decide them differently.
    AutoSaveWriter::Job job;
    job.lines = model.lineSnapshot();
    job.path = path;
    job.stage = manage.projectStage();
    job.languages = GlobalSettings::instance()->translationProperty;
    return job;
}

} // namespace

// Sets up two independent writers, one for the autosave copy and one for the archive, and connects
// the three timers that drive them and the progress record. The timers must exist before this is
// called.
void SubtitleEditPage::initSaving()
{
    m_autoSaveWriter = new AutoSaveWriter(this, [this](const AutoSaveWriter::Done& done) {
        // Given up for an edit of many lines, which the next tick's copy holds.
        if (done.abandoned) {
            // onBufferSubTimeout() cleared the flag when it posted this job. Unless it is set
            // again, the next tick would find nothing pending and skip the lost copy.
            m_bufferPending = true;
            return;
        }
        storeAutoSavedPart(done.part, done.job.parts);
        reportAutoSaveCopy(done.written, done.diskFull);
    });
    // Only the autosave writer gives up its lines for such an edit. The archive writer is not
    // connected, so its callback has no abandoned case.
    connect(ui->subtitleTable->subtitleModel(), &SubtitleModelBase::manyLinesAboutToChange,
            m_autoSaveWriter, &AutoSaveWriter::letGoOfLines);
    m_archiveWriter = new AutoSaveWriter(this, [this](const AutoSaveWriter::Done& done) {
        storeAutoSavedPart(done.part, done.job.parts);
        onArchiveWritten(done.job.path, done.written, done.copyHash);
    });
    connect(m_bufferTimer, &QTimer::timeout, this, &SubtitleEditPage::onBufferSubTimeout);
    // The open archives its project itself once it is loaded.
    connect(m_archiveTimer, &QTimer::timeout, this, [this] {
        // A tick during long work is dropped, not postponed; the timer's next one archives.
        if (!isInLongWork())
            archiveCurrentSubtitle();
    });
    connect(m_progressTimer, &QTimer::timeout, this, &SubtitleEditPage::recordProjectProgress);
}

void SubtitleEditPage::setArchiveClock(std::function<QDateTime()> clock)
{
    archiveClock() = std::move(clock);
}

// Saves to the local file first and pushes to the server second, so a failed local save also stops
// the push. True does not prove that the server has the changes: with waitOnlineSync false nothing
// waits for them, and otherwise the wait ends after a second.
bool SubtitleEditPage::saveProject(bool waitOnlineSync)
{
    if (!m_modified)
        return true;
    if (!saveProjectToLocal())
        return false;
    // For a local project finishLocalSave() has already cleared the modified state.
    if (!isOnlineProject())
        return true;
    if (m_projectData.modifiedLogSize() == 0) {
        // Every part is on the server and the file was just written: nothing is left unsaved,
        // as after a push whose own write of the file failed.
        setModified(false, false);
        return true;
    }
    if (!syncProjectToServer({}))
        return false;
    // A project still marked as modified here has a push under way; the wait watches for that mark
    // to go.
    if (waitOnlineSync && m_modified)
        waitForOnlineSync();
    return true;
}

// Runs a nested event loop until m_modified is cleared or 1000 ms have passed, checking every 10
// ms. It reports no result, so a caller has to look at m_modified itself.
void SubtitleEditPage::waitForOnlineSync()
{
    constexpr int kWaitMs = 1000;
    constexpr int kPollMs = 10;
    QEventLoop loop;
    QTimer poll;
    connect(&poll, &QTimer::timeout, &loop, [this, &loop] {
        if (!m_modified)
            loop.quit();
    });
    poll.start(kPollMs);
    QTimer::singleShot(kWaitMs, &loop, &QEventLoop::quit);
    // Timers and network replies are still handled, but clicks and keys are held back until later,
    // so the user cannot start another edit or save in the middle of this one.
    loop.exec(QEventLoop::ExcludeUserInputEvents);
}

// Writes the merged document over the project file and then drops the autosave copy. If merging or
// writing fails, it returns before the removal, so the autosave copy stays.
bool SubtitleEditPage::writeSyncedProject()
{
    // A background write finishing after the removal below would bring the autosave copy back.
    m_autoSaveWriter->waitForWrite();
    // The lines in the table go into their part first, since the merge reads the parts and not the
    // table.
    storeTableInPart();
    SubCtx::SubtitleData document;
    if (!m_projectData.mergedSubtitleData(document, true)
        || !m_projectManage->writeFile(document, m_currentFile, false)) {
        qWarning().noquote() << "SubtitleEditPage: pushed project not written:" << m_currentFile;
        return false;
    }
    // Remembered so that the file monitor does not take the page's own write for a change by
    // another application.
    m_projectLastModified = QFileInfo(m_currentFile).lastModified();
    QFile::remove(m_currentFile + ProjectManage::kAutoSaveSuffix);
    return true;
}

bool SubtitleEditPage::saveProjectToLocal(const QString& forceErrorNotify)
{
    tryCommitDialogEdit();
    // Lets a background copy finish before the save, so that one with older lines cannot land
    // after it.
    m_autoSaveWriter->waitForWrite();
    qDebug() << "cur rowCounter:" << ui->subtitleTable->subtitleModel()->rowCount();
    return finishLocalSave(m_projectManage->saveToLocal(forceErrorNotify, isOnlineProject()));
}

// The save for callers without a user waiting, such as the file monitor. In a row of failures only
// the first shows the message; a success resets the flag, so a later failure is reported again.
bool SubtitleEditPage::saveUnattended(const QString& failMessage)
{
    tryCommitDialogEdit();
    m_autoSaveWriter->waitForWrite();
    const bool saved = m_projectManage->saveToLocal(QString(), isOnlineProject(), false);
    if (!saved && !m_unattendedSaveFailed)
        showMessage(failMessage);
    m_unattendedSaveFailed = !saved;
    return finishLocalSave(saved);
}

// Common end of both local saves. A local project is now fully saved, while an online one stays
// modified, because its changes still have to reach the server.
bool SubtitleEditPage::finishLocalSave(bool saved)
{
    if (!saved)
        return false;
    m_projectLastModified = QFileInfo(m_currentFile).lastModified();
    if (!isOnlineProject()) {
        setModified(false, false);
        // The file now holds everything, so the next autosave tick has nothing to copy.
        m_bufferPending = false;
    } else if (m_projectData.modifiedLogSize() > 0) {
        // Unpushed parts would otherwise be replaced by the server's document at the next open.
        writeAutoSaveSnapshot(true);
    }
    return true;
}

bool SubtitleEditPage::saveAsLocalProject()
{
    const QString path = m_host->saveFileName(
        {}, QCoreApplication::translate("Application", "ZvumlFileFilter"), this);
    if (path.isEmpty())
        return false;
    setCurrentFile(path);
    // -1 stands for no local project id; recordProjectProgress() writes nothing while it is set.
    m_projectData.localProjectId = -1;
    invalidateProjectState();
    // Without this, saveProject() would return at once for an unmodified project and the new file
    // would never be written.
    setModified(true, true);
    if (!saveProject(false))
        return false;
    openSubtitle(path, false, false, false, false);
    return true;
}

void SubtitleEditPage::onSaveProjectClicked()
{
    if (checkProjectCreated(true))
        saveProject(false);
}

// With waitForWrite false the copy is handed to the writer's thread, and false means that no copy
// was accepted, so the caller should try again. With true the copy is written on this thread, and
// the result tells whether it reached the disk.
bool SubtitleEditPage::writeAutoSaveSnapshot(bool waitForWrite)
{
    if (!waitForWrite && m_autoSaveWriter->isBusy())
        return false;
    AutoSaveWriter::Job job = tableCopyJob(*ui->subtitleTable->subtitleModel(), *m_projectManage,
                                           m_currentFile + ProjectManage::kAutoSaveSuffix);
    if (m_projectData.taskId != -1 || m_projectData.partCount() > 0) {
        job.parts = m_projectData.parts();
        // A local project with one part carries it unmerged and one with two parts is merged; an
        // online project is merged whatever the count.
        job.mergeParts = m_projectData.taskId != -1 || m_projectData.partCount() > 1;
    }
    if (!waitForWrite)
        return m_autoSaveWriter->post(std::move(job));
    // Both writes go to the same path, so the earlier one has to be finished before this one
    // starts.
    m_autoSaveWriter->waitForWrite();
    const AutoSaveWriter::Done done = AutoSaveWriter::write(std::move(job));
    // The direct write does not pass through the writer's callback, so its two steps are repeated
    // here.
    storeAutoSavedPart(done.part, done.job.parts);
    reportAutoSaveCopy(done.written, done.diskFull);
    return done.written;
}

void SubtitleEditPage::storeAutoSavedPart(const SubCtx::SubtitleData& part,
                                          const QList<ProjectPart>& partsSeen)
{
    AutoSaveWriter::storeWrittenPart(m_projectData, part, partsSeen);
}

// Tells of a full disk once until a copy succeeds again. For full, full, written, full, the
// message appears at the first and the fourth result. Other failures show nothing and leave the
// flag alone.
void SubtitleEditPage::reportAutoSaveCopy(bool written, bool diskFull)
{
    if (written) {
        m_autoSaveDiskFullTold = false;
        return;
    }
    if (!diskFull || std::exchange(m_autoSaveDiskFullTold, true))
        return;
    showStatusMessage(tr("The disk is full: the autosave copy of the project is no longer "
                         "written."));
}

void SubtitleEditPage::onBufferSubTimeout()
{
    // A copy taken mid-open would hold half the lines; the next tick takes it.
    if (m_currentFile.isEmpty() || isInLongWork())
        return;
    // Committed before the flag is read, so that a change still in an open editor can count in
    // this tick.
    tryCommitDialogEdit();
    if (!m_bufferPending)
        return;
    // A long document's preview is being made from a copy of its lines: the autosave copy waits
    // a tick rather than hold a second copy beside it, one tick only, so that the previews of
    // steady typing never keep it from being written.
    if (m_previewRunning && !std::exchange(m_autoSaveWaitedForPreview, true))
        return;
    // Cleared so that a later copy may wait once again: with a preview running throughout, one
    // tick waits, the next writes, and the one after that may wait.
    m_autoSaveWaitedForPreview = false;
    // If the writer refuses, the return leaves m_bufferPending set and the next tick tries again.
    // An unmodified project needs no copy and just clears the flag.
    if (m_modified && !writeAutoSaveSnapshot(false))
        return; // the copy of the last tick is still being written
    // The player's preview file is written and reloaded with the player wiring.
    m_bufferPending = false;
}

// Writes the copy at once and on this thread, without looking at m_bufferPending, so it has
// finished when the call returns.
void SubtitleEditPage::writeAutoSaveCopy()
{
    qInfo() << "SubtitleEditPage::writeAutoSaveCopy:"
            << (m_currentFile.isEmpty() ? QStringLiteral("no project open") : m_currentFile);
    if (m_currentFile.isEmpty() || isInLongWork())
        return;
    tryCommitDialogEdit();
    if (m_modified && !writeAutoSaveSnapshot(true))
        qWarning().noquote() << "SubtitleEditPage: autosave copy not written beside"
                             << m_currentFile;
}

// Builds folder, base name, time stamp and suffix. For film.v2.abc the base is film.v2, as only
// the last suffix is cut off. The stamp counts whole seconds, so two copies within one second get
// the same path.
QString SubtitleEditPage::archivePath(const QDateTime& time)
{
    const QFileInfo file(m_currentFile);
    QString base = file.completeBaseName();
    // An online project is archived under its task name, which must first be made fit for a file
    // name; an empty one falls back to the name of the local file.
    if (isOnlineProject() && !m_projectData.taskName().isEmpty())
        base = Common::safeFileName(m_projectData.taskName());
    return Common::fitFileName(archivesFolder() + QLatin1Char('/') + base,
                               QLatin1Char('_') + time.toString(QStringLiteral("yyyyMMdd_hhmmss"))
                                   + QLatin1Char('.') + file.suffix());
}

void SubtitleEditPage::archiveCurrentSubtitle()
{
    if (m_currentFile.isEmpty())
        return;
    // The copy before is checked against the one before it first.
    m_archiveWriter->finishWrite();
    const QDateTime now = archiveClock() ? archiveClock()() : QDateTime::currentDateTime();
    const SubtitleModelBase& model = *ui->subtitleTable->subtitleModel();
    AutoSaveWriter::Job job = tableCopyJob(model, *m_projectManage, archivePath(now));
    // Unlike the autosave copy, this leaves the parts out when the table itself is in parts mode,
    // and merging depends on the part count alone.
    if (!model.partsMode() && m_projectData.partCount() > 0) {
        job.parts = m_projectData.parts();
        job.mergeParts = m_projectData.partCount() > 1;
    }
    job.videoPath = m_currentVideo;
    job.requireLines = m_projectManage->requiresLines();
    // onArchiveWritten() uses the hash to recognise a copy equal to the one before.
    job.hashCopy = true;
    QDir().mkpath(QFileInfo(job.path).absolutePath());
    // The callback comes later, when another project may be open, so the file is remembered here.
    // The finishWrite() above keeps an earlier job's callback from finding this new value.
    m_archivedFile = m_currentFile;
    m_archiveWriter->post(std::move(job));
    recordProjectInStorage();
}

void SubtitleEditPage::waitForArchive()
{
    m_archiveWriter->finishWrite();
}

void SubtitleEditPage::onArchiveWritten(const QString& path, bool written, const QByteArray& hash)
{
    if (!written) {
        qWarning().noquote() << "SubtitleEditPage: archive copy not written:" << path;
        return;
    }
    // Ten idle minutes would otherwise fill the folder with one copy after another.
    const QPair<QString, QByteArray> last = m_lastArchive.value(m_archivedFile);
    // If copy B equals copy A, B is deleted and A stays on record, so C is again compared with A.
    // An empty hash never counts as equal. The path test protects a copy made within the same
    // second as the last: both share one file, and removing it would leave none.
    if (!hash.isEmpty() && last.second == hash && last.first != path)
        QFile::remove(path);
    else
        m_lastArchive.insert(m_archivedFile, {path, hash});
}

// Project 12 gets progress/project_12 under the user data folder.
QString SubtitleEditPage::progressFilePath(int projectId)
{
    return GlobalSettings::instance()->value(GlobalSettings::UserDataPath)
        + QStringLiteral("/progress/project_") + QString::number(projectId);
}

void SubtitleEditPage::recordProjectProgress()
{
    // Only local projects that have an id keep a position.
    if (isInLongWork() || m_projectData.taskId != -1 || m_projectData.localProjectId == -1)
        return;
    const QString path = progressFilePath(m_projectData.localProjectId);
    const QString text = QStringLiteral("%1 %2")
                             .arg(ui->videoPlayer->currentTime())
                             .arg(ui->subtitleTable->currentRow());
    // The path is part of the record, so an equal position in another project is not mistaken for
    // one already written.
    const QString record = path + QLatin1Char('\n') + text;
    if (record == m_lastProgress)
        return;
    QDir().mkpath(QFileInfo(path).absolutePath());
    // Remembered only after a successful write, so a failed one is tried again at the next tick.
    if (ProjectManage::writeBytes(path, text.toUtf8()))
        m_lastProgress = record;
}

// Reads back what recordProjectProgress() wrote: "1500 7" means position 1500 and row 7. A missing
// or malformed file changes nothing.
void SubtitleEditPage::restoreProjectProgress(int projectId)
{
    QFile file(progressFilePath(projectId));
    if (!file.open(QIODevice::ReadOnly))
        return;
    const QStringList items = QString::fromUtf8(file.read(64)).split(QLatin1Char(' '));
    if (items.size() < 2)
        return;
    bool positionOk = false;
    bool rowOk = false;
    const int position = items.at(0).toInt(&positionOk);
    const int row = items.at(1).trimmed().toInt(&rowOk);
    if (!positionOk || !rowOk || position < 0)
        return; // not a record this page wrote
    // The slot has to disconnect itself, but its connection exists only once connect() has
    // returned. The shared pointer lets the lambda see the value filled in afterwards, so the seek
    // happens on the first played signal only.
    auto connection = std::make_shared<QMetaObject::Connection>();
    *connection = connect(ui->videoPlayer, &BakaPlayer::played, this, [this, position, connection] {
        disconnect(*connection);
        ui->videoPlayer->seek(position);
    });
    m_connections << *connection;
    // The row may be -1 if none was current, or lie past the end if the document has become
    // shorter; then the selection stays as it is.
    if (row >= 0 && row < ui->subtitleTable->subtitleModel()->rowCount())
        ui->subtitleTable->selectRow(row);
}

void SubtitleEditPage::onSubFileModifiedMonitorTimeout()
{
    if (m_currentFile.isEmpty() || isInLongWork())
        return;
    const QFileInfo file(m_currentFile);
    if (!file.exists()) {
        // Saving writes the folder and the file again.
        saveUnattended(tr("This project file has been deleted. Please \"save the project\" to "
                          "the new directory!"));
        return;
    }
    // Each box pauses the monitor, so that its ticks do not stack boxes on boxes.
    const auto pauseMonitor = [this](bool paused) {
        if (m_window)
            m_window->setPeriodicTaskActive(!paused);
    };
    if (!m_currentVideo.isEmpty() && m_currentVideo != reportedMissingVideo()
        && !QFileInfo::exists(m_currentVideo)) {
        // Stored before the box opens, so a check made meanwhile does not report the same video
        // again.
        reportedMissingVideo() = m_currentVideo;
        pauseMonitor(true);
        m_host->inform(tr("This video file has been deleted and cannot be used normally!"), this);
        pauseMonitor(false);
    }
    // Tests for any difference, not for a newer time, so a file replaced by an older one is
    // noticed as well. The page's own saves update the stored time.
    if (file.lastModified() == m_projectLastModified)
        return;
    pauseMonitor(true);
    const QString question = m_modified
        ? tr("Subtitle modified by other application, your modifications will be lost, reload?")
        : tr("Subtitle modified by other application, reload?");
    // A copy, because events run while the question is open and the current file could change
    // meanwhile.
    const QString path = m_currentFile;
    if (m_host->askYesNo(question, this)) {
        m_autoSaveWriter->waitForWrite();
        // The autosave copy belongs to the version just replaced, so it goes only once the new
        // file has been read.
        if (m_projectManage->readSubtitleFile(path, QString(), nullptr, 14, false))
            QFile::remove(path + ProjectManage::kAutoSaveSuffix);
    }
    // Recorded after either answer, so a refused reload is not offered again until the file
    // changes once more.
    m_projectLastModified = QFileInfo(path).lastModified();
    if (m_projectData.taskId == -1)
        pauseMonitor(false);
}

// The counterpart of switchRibbonGroup(): it picks the key by the ribbon page showing. Groups 1
// and 3 share one setting, 2 and 4 have their own, and the remaining ones fall to the translate
// setting. The two mappings must be changed together.
void SubtitleEditPage::onSavePageTableSection(int tableSectionNumber)
{
    GlobalSettings::SettingKey key = GlobalSettings::translateTableSection;
    switch (ui->subButtonGroupStack->currentIndex()) {
    case 1:
    case 3:
        key = GlobalSettings::axisTableSection;
        break;
    case 2:
        key = GlobalSettings::postProductionTableSection;
        break;
    case 4:
        key = GlobalSettings::dubTableSection;
        break;
    default:
        break;
    }
    GlobalSettings::instance()->setValue(key, QString::number(tableSectionNumber));
}

// Stores the correction in the project, passes it on to the table and writes the file, in that
// order, so that the file contains it. For a local project the file monitor is paused until the
// new file time is recorded; otherwise a tick in between could report a change by another
// application.
void SubtitleEditPage::onSaveCorrectTemplateToZvuml(qint64 templateId, qint64 lastModifyTime,
                                                    const QString& path)
{
    const bool local = m_projectData.taskId == -1;
    if (local && m_window)
        m_window->setPeriodicTaskActive(false);
    m_projectData.setCorrection(templateId, lastModifyTime, path);
    copyProjectReferencesToTable();
    m_projectManage->saveProject();
    if (!local)
        return;
    m_projectLastModified = QFileInfo(m_currentFile).lastModified();
    if (m_window)
        m_window->setPeriodicTaskActive(true);
}

void SubtitleEditPage::rapidVideoMake()
{
    if (!checkProjectCreated(false))
        return;
    // The video is made from the file: without the latest edits it would not show them.
    if (!saveProject(false)) {
        showMessage(tr("No video was made: the project could not be saved."));
        return;
    }
    emit switchTab(ZORVU::MainWindowTab(5));
    // Lets the main window finish switching tabs before the request that follows is sent.
    QCoreApplication::processEvents();
    emit rapidVideoMakeRequested(m_currentVideo, m_currentFile);
}
