// The page's side of its table, its project manager and its table editor: most reactions forward
// a value to a member, a label, the local project list or the worker; the two around a document
// being opened and unloaded reset the page as a whole.

#include "Frames/edit/subtitleeditpage.h"

#include "ui_subtitleeditpage.h"

#include "Frames/checker/checkerrordialog.h"
#include "Frames/cloud/subunitcontainer.h"
#include "Frames/edit/editpagewindow.h"
#include "Frames/playersubtitle.h"
#include "Frames/termbase/matchedtermdialog.h"
#include "core/globalsettings.h"
#include "core/localstorage.h"
#include "project/projectmanage.h"
#include "table/subtitletableeditor.h"
#include "table/subtitletablemodel.h"
#include "table/subtitletableview.h"
#include "widgets/common_views.h"
#include "widgets/customprogressdialog.h"

#include <QDateTime>
#include <QFile>
#include <QFileInfo>
#include <QScrollBar>
#include <QUndoStack>

// The table editor has to be built before its signals are connected near the end, and it is handed
// m_undoStack here, so the undo stack must exist before this runs. The same goes for
// m_projectManage, whose signals are connected directly.
void SubtitleEditPage::initTableWiring()
{
    SubtitleTableView* table = ui->subtitleTable;
    SubtitleModelBase* model = table->subtitleModel();
    // The stored section goes through toInt(), which gives 0 for text that is not a number, so an
    // unreadable setting falls back to section 0.
    table->applyTableSection(
        GlobalSettings::instance()->value(GlobalSettings::translateTableSection).toInt());

    // The editor gets functions instead of values, so each call reads the player's position at
    // that moment; int() drops any fraction of the reading.
    SubtitleTableEditor::PlayerTimes player;
    player.currentTime = [this] { return int(ui->videoPlayer->currentTime()); };
    player.totalTime = [this] { return int(ui->videoPlayer->totalTime()); };
    // The address of m_tagModeTags is passed, not a copy. When onSubtitleUnloaded() or the tag
    // mode button clears or replaces the list, the editor works with the new content without being
    // told. The member must therefore stay in place for as long as the editor lives.
    m_tableEditor = new SubtitleTableEditor(
        table, player, &m_tagModeTags,
        [this] {
            // With no sub units the start row is 0, so a row counted from it equals the row of the
            // whole document.
            SubUnitContainer* units = ui->subUnitContainer;
            return units->count() == 0 ? 0 : units->subUnitStartRow(units->currentIndex());
        },
        [this] { return checkSubtitleLoaded(); },
        [this] { return checkProjectCreated(true); },
        [this] { return checkContentLock(); }, [this] { return checkTimeLock(); }, m_undoStack,
        this, this);
    model->setCommandCallBack(this);

    connect(table, &SubtitleTableView::curDialogChanged, this,
            &SubtitleEditPage::onCurDialogChanged);
    // This connection belongs to the selection model the view has now.
    // QAbstractItemView::setModel() installs a new selection model, so giving the table another
    // model later would silently end these notifications.
    connect(table->selectionModel(), &QItemSelectionModel::selectionChanged, this,
            &SubtitleEditPage::onDialogSelectionChanged);
    connect(table, &SubtitleTableView::sortRequested, this,
            &SubtitleEditPage::onSubtitleSortRequested);
    connect(table, &QAbstractItemView::doubleClicked, this,
            &SubtitleEditPage::onSubtitleDoubleClicked);
    connect(table, &QAbstractItemView::clicked, this, &SubtitleEditPage::onSubtitleClicked);
    connect(table, &SubtitleTableView::dialogTextCommitted, this,
            &SubtitleEditPage::onDialogTextCommitted);
    connect(table, &SubtitleTableView::selectionItemChange, this,
            &SubtitleEditPage::selectionItemChange);
    // A reset, a removal or a new order changes the selection without a word from it.
    connect(model, &QAbstractItemModel::modelReset, this, &SubtitleEditPage::selectionItemChange);
    connect(model, &QAbstractItemModel::layoutChanged, this, &SubtitleEditPage::selectionItemChange);
    connect(model, &QAbstractItemModel::rowsRemoved, this, &SubtitleEditPage::selectionItemChange);
    connect(model, &QAbstractItemModel::rowsInserted, this, &SubtitleEditPage::selectionItemChange);
    connect(table, &SubtitleTableView::savePageTableSection, this,
            &SubtitleEditPage::onSavePageTableSection);
    connect(table, &QWidget::customContextMenuRequested, this,
            &SubtitleEditPage::popupTableContextMenu);

    connect(model, &SubtitleModelBase::cleared, this, &SubtitleEditPage::onSubtitleModelCleared);
    connect(model, &SubtitleModelBase::loaded, this, &SubtitleEditPage::onSubtitleModelLoaded);
    // Edits to other rows leave the page's controls as they are; a refresh is needed when the
    // edited row is the one they describe.
    connect(model, &SubtitleModelBase::dialogDataUpdated, this,
            [this](int row, const SubCtx::SubtitleDialog&, const SubCtx::SubtitleDialog&) {
                if (row == ui->subtitleTable->currentRow())
                    updateUiState();
            });
    // A batch reports its rows together, so the state is refreshed at most once however many lines
    // changed.
    connect(model, &SubtitleModelBase::dialogsUpdated, this,
            [this](const QList<int>& rows) {
                if (rows.contains(ui->subtitleTable->currentRow()))
                    updateUiState();
            });
    // The row count signal is declared by SubtitleTableModel, not by the base, hence the cast.
    // Passing false makes filterDialogs() renew the count label and the timeline marks without
    // opening the tag dialog or hiding and showing rows.
    if (auto* tableModel = qobject_cast<SubtitleTableModel*>(model))
        connect(tableModel, &SubtitleTableModel::onRowCountChange, this, [this] {
            filterDialogs(ui->filterCombo, ui->filterCombo->currentIndex(), false);
        });
    connect(model, &SubtitleModelBase::dubSerialNoChanged, this,
            &SubtitleEditPage::onDubSerialNoChanged);
    connect(model, &SubtitleModelBase::videoFileChanged, this,
            &SubtitleEditPage::onModelVideoFileChanged);

    ProjectManage* manage = m_projectManage;
    connect(manage, &ProjectManage::setCurrentSubtitleFile, this,
            &SubtitleEditPage::setCurrentFile);
    connect(manage, &ProjectManage::updateLockSetting, this,
            [this](const SubCtx::SubtitleLock& lock) { updateLockButtons(lock); });
    connect(manage, &ProjectManage::setProjectModified, this,
            [this](bool modified) { setModified(modified, true); });
    connect(manage, &ProjectManage::setProjectLastModifiedTime, this,
            [this](const QDateTime& time) { m_projectLastModified = time; });
    connect(manage, &ProjectManage::subtitlePreOpenEvent, this,
            &SubtitleEditPage::onSubtitlePreOpen);
    connect(manage, &ProjectManage::subtitlePostOpenEvent, this,
            &SubtitleEditPage::onSubtitlePostOpen);
    connect(manage, &ProjectManage::subtitleFileLoaded, this,
            &SubtitleEditPage::subtitleFileLoaded);
    connect(manage, &ProjectManage::projectOpened, this, &SubtitleEditPage::projectOpened);
    connect(manage, &ProjectManage::pengdingOpenOtherStageZVUML, this,
            &SubtitleEditPage::pengdingOpenOtherStageZVUML);
    connect(manage, &ProjectManage::subtitleFileUnloaded, this,
            &SubtitleEditPage::onSubtitleUnloaded);
    connect(manage, &ProjectManage::loadVideo, this,
            [this](const QString& path) { loadVideo(path, QString()); });
    connect(manage, &ProjectManage::closeVideo, this, &SubtitleEditPage::closeVideoFile);
    connect(manage, &ProjectManage::projectCreated, this, &SubtitleEditPage::onProjectCreated);
    connect(manage, &ProjectManage::projectClosed, this,
            &SubtitleEditPage::onProjectManageClosed);
    connect(manage, &ProjectManage::initTermBasesOfTask, this,
            &SubtitleEditPage::onTermBasesOfTask);
    connect(manage, &ProjectManage::showStatusMessage, this,
            &SubtitleEditPage::showStatusMessage);
    connect(manage, &ProjectManage::showNotifyMessage, this,
            [this](const QString& text) { showMessage(text); });
    connect(manage, &ProjectManage::updateLocalStorage, this,
            &SubtitleEditPage::recordProjectInStorage);
    // The storage pointer can be null, so this handler and the next one drop the update in that
    // case. Neither touches the page, as the project id arrives with the signal.
    connect(manage, &ProjectManage::updateLocalStorageSubtitle, this,
            [](int id, const QString& file) {
                if (LocalStorage* storage = GlobalSettings::instance()->localStorage())
                    storage->setProjectSubtitleFile(id, file);
            });
    connect(manage, &ProjectManage::updateLocalStorageVideo, this,
            [](int id, const QString& file) {
                if (LocalStorage* storage = GlobalSettings::instance()->localStorage())
                    storage->setProjectVideoFile(id, file);
            });
    // The id is taken over only when a project is found for the file. Without storage or a match,
    // localProjectId keeps the value it had.
    connect(manage, &ProjectManage::obtainLocalStorageProjectId, this,
            [this](const QString& file) {
                LocalStorage* storage = GlobalSettings::instance()->localStorage();
                LocalStorage::ProjectItem item;
                if (storage && storage->findLocalProjectBySubtitle(file, item))
                    m_projectData.localProjectId = item.id;
            });

    connect(m_tableEditor, &SubtitleTableEditor::showNotifyMessage, this,
            [this](const QString& text) { showMessage(text); });
    connect(m_tableEditor, &SubtitleTableEditor::dontMoveAxis, this,
            [this] { m_skipNextAxisMove = true; });

    // Both signals are needed: scrolling moves the value, while hiding rows or resizing the view
    // can change the range and leave the value alone.
    QScrollBar* scroll = table->verticalScrollBar();
    connect(scroll, &QScrollBar::valueChanged, this, &SubtitleEditPage::updateVisibleRows);
    connect(scroll, &QScrollBar::rangeChanged, this, &SubtitleEditPage::updateVisibleRows);
}

// Runs before the rows of a new document are worked on. Index 0 is "All dialogs"; setting it from
// code does not emit activated(), so onFilterActivated() is not entered. The undo stack is emptied
// because its commands belong to the lines of the previous document.
void SubtitleEditPage::onSubtitlePreOpen()
{
    ui->filterCombo->setCurrentIndex(0);
    updateEditBoxLanguages();
    updateUiState();
    refreshPlayerSubtitle();
    m_undoStack->clear();
    ui->subtitleTable->hideLoading();
}

// The page's tag list is replaced, not merged, so the default from resetTags() survives only if
// the document carries it. The colors must reach the table through setTagColors(), since assigning
// m_tags alone does not recolor anything.
void SubtitleEditPage::onSubtitlePostOpen(const SubCtx::SubtitleData& document)
{
    m_tags = document.tags;
    m_currentTag = document.currentTag;
    QMap<QString, QColor> colors;
    // The map is keyed by name, so of two tags with the same name the later one's color wins.
    for (const SubCtx::SubtitleTag& tag : qAsConst(m_tags))
        colors.insert(tag.name, tag.color);
    setTagColors(colors);

    updateVideoAndSubtitleDuration();
    ui->subtitleTable->setRowNumberBase(1);
    // A taskId of -1 marks a project without a task, the value recordProjectInStorage() writes for
    // a new local entry. Only such projects switch the window's periodic task on;
    // onSubtitleUnloaded() switches it off for all.
    if (m_projectData.taskId == -1 && m_window)
        m_window->setPeriodicTaskActive(true);
    m_archiveTimer->start();
    finishOpenedRows();
    // A document with subType 1 keeps its own styling in the player; any other type is drawn with
    // options derived from its srtMeta.
    if (document.subType == 1)
        ui->videoPlayer->disableAssOverride();
    else
        ui->videoPlayer->applySrtStyle(PlayerSubtitle::srtOptions(document.srtMeta));
}

void SubtitleEditPage::finishOpenedRows()
{
    // Under an open's progress each step that follows its rows is a stretch of its own, the
    // event loop turning before it; the progress ends with them, before the open's questions.
    const bool watched = m_openProgress && m_openProgress->isVisible();
    // The cancel flag is read after the event loop has turned, because a click on cancel is
    // delivered during that turn. Without a visible progress no events are processed, but a flag
    // already set still counts.
    const auto turn = [this, watched] {
        if (watched)
            turnEventLoopDuringLongWork();
        return !m_openCancelRequested;
    };
    if (turn())
        archiveCurrentSubtitle();
    // The index is sorted ahead only under a visible progress, and only if no cancel came in. An
    // unwatched open goes straight on.
    if (watched && turn())
        if (auto* table = qobject_cast<SubtitleTableModel*>(ui->subtitleTable->subtitleModel()))
            table->sortPostedRowIndex();
    // Reached on every path, cancelled ones included, so the progress cannot be left standing.
    hideOpenProgress();
}

// Takes the page back to its state without a document. It undoes what onSubtitlePostOpen() set up
// (tags, archive timer, periodic task), and emits subtitleFileUnloaded() last so that listeners
// find the page already reset.
void SubtitleEditPage::onSubtitleUnloaded()
{
    emit setMainWindowTitle(tr("zvu"));
    m_importedTextPath.clear();
    m_tagModeTags.clear();
    resetTags();
    // The rendered file is deleted before the player is sent back to the same path; in the other
    // order the reload would pick up the old lines again.
    QFile::remove(renderedSubtitleFile());
    reloadPlayerSubtitle(renderedSubtitleFile());

    m_undoStack->clear();
    m_matchedTermDialog->setHasTerms(false);
    m_matchedTermDialog->hide();
    // The view has no model until one is set, hence the test.
    if (QAbstractItemModel* info = ui->tableView->model())
        info->removeRows(0, info->rowCount());

    ui->label_subtitle_path->setText(tr("<subtitle empty>"));
    ui->labelProjectFilePath->setText(tr("<subtitle empty>"));
    ui->plainTextEdit->clear();
    ui->subtitleTable->resetCellCaches();
    for (QLabel* label : {ui->labelNum, ui->labelSubEncoding, ui->labelSubInformation})
        label->clear();
    ui->subUnitContainer->clear();
    ui->snapshotCombo->clear();

    // Clearing an editor emits the same change signals as typing. The flag spans the clears and
    // must be lowered again before loadCurrentLineToEditors(), which is an ordinary load.
    m_lineLoading = true;
    ui->upDialogEdit->clear();
    ui->downDialogEdit->clear();
    ui->fromEdit->reset();
    ui->toEdit->reset();
    m_lineLoading = false;
    loadCurrentLineToEditors();
    updateEditBoxLanguages();
    updateUiState();
    updateLockButtons(SubCtx::SubtitleLock());
    updateVideoAndSubtitleDuration();

    m_aiMonitorTimer->stop();
    ui->subtitleTable->hideLoading();
    if (m_window)
        m_window->setPeriodicTaskActive(false);
    m_archiveTimer->stop();
    emit subtitleFileUnloaded();
}

// The row is selected first so that the state refresh and onSubtitleModelLoaded(), called here by
// hand, already see the right current line. m_bufferPending is raised before setDocumentVideo() so
// that whatever that call starts finds it set.
void SubtitleEditPage::onProjectCreated(int row, const QString& video)
{
    Common::selectTableRow(ui->subtitleTable, row);
    updateUiState();
    onSubtitleModelLoaded();
    m_bufferPending = true;
    setDocumentVideo(video, false);
}

// Both timers are stopped so that no later tick works on the closed project, and -1 leaves no AI
// job being watched.
void SubtitleEditPage::onProjectManageClosed()
{
    closeTermbases();
    clearProjectInfo();
    m_watchedAiJob = -1;
    m_taskTimeTimer->stop();
    m_subUnitTimer->stop();
}

// An empty path is ignored and does not close the video that is playing. A path that leads to no
// file does close it, and the user is told.
void SubtitleEditPage::onModelVideoFileChanged(const QString& path)
{
    if (path.isEmpty())
        return;
    // Canonical paths are compared because one file can be spelled in several ways:
    // "clips/../a.mp4" and "a.mp4" are equal once resolved. With no current video the second path
    // is empty, while an existing file's is not, so the load goes ahead.
    const QFileInfo info(path);
    if (info.isFile()) {
        // The page's own video, handed to the document, needs no second load.
        if (info.canonicalFilePath() != QFileInfo(m_currentVideo).canonicalFilePath())
            loadVideo(path, QString());
        return;
    }
    closeVideoFile();
    showMessage(tr("Input video file not found!"));
}

void SubtitleEditPage::onDubSerialNoChanged(const QString& serialNo)
{
    m_projectData.setDubSerialNo(serialNo);
    saveProjectToLocal(QString());
}

// Updates the entry of the open project, or adds one if there is none to update. Nothing is
// recorded while neither a subtitle nor a video is open.
void SubtitleEditPage::recordProjectInStorage()
{
    LocalStorage* storage = GlobalSettings::instance()->localStorage();
    if (!storage || (m_currentFile.isEmpty() && m_currentVideo.isEmpty()))
        return;
    const QDateTime now = QDateTime::currentDateTime();
    // A reference, so the id returned by addLocalProject() below lands directly in m_projectData.
    int& id = m_projectData.localProjectId;
    // A result of -1 means that no entry was updated, and a new one is made from the same files
    // and time.
    if (storage->updateProjectFiles(id, m_currentVideo, m_currentFile, now) == -1) {
        LocalStorage::ProjectItem item;
        // The subtitle names the project and the video is the fallback. completeBaseName() cuts
        // only the last suffix, so "show.ep1.srt" becomes "show.ep1".
        item.name = QFileInfo(m_currentFile.isEmpty() ? m_currentVideo : m_currentFile)
                        .completeBaseName();
        item.subtitleFile = m_currentFile;
        item.videoFile = m_currentVideo;
        item.lastModifiedTime = now;
        id = storage->addLocalProject(item, 2);
        m_projectData.taskId = -1;
        m_projectData.localProjectOpen = true;
    }
    // Done for updated and new entries alike; by now id refers to the entry in either case.
    storage->setProjectStage(id, 2);
}

// The term bases are loaded on every call, but a template only for a positive id, so 0 or a
// negative number means there is none.
void SubtitleEditPage::onTermBasesOfTask(qint64 templateId, const QString& templatePath)
{
    loadDocumentTermBases();
    if (templateId > 0)
        checkErrorDialog()->loadRelatedTemplate(templateId, templatePath);
}

// Tells the window which rows can be seen, probing the viewport five pixels inside its edges.
// indexAt() gives row -1 where there is no row, so an empty table reports -1 for both ends.
void SubtitleEditPage::updateVisibleRows()
{
    if (!m_window)
        return;
    QTableView* table = ui->subtitleTable;
    const QRect area = table->viewport()->rect();
    const int top = table->indexAt(QPoint(area.x() + 5, area.y() + 5)).row();
    int bottom = table->indexAt(QPoint(area.x() + 5, area.height() - 5)).row();
    // Rows that end above the lower edge leave bottom at -1 although top is valid. The search then
    // runs upwards from the end for the last row that is not hidden: with rows 0 to 3 shown and 4
    // to 9 hidden by a filter, bottom becomes 3. If nothing below top is shown, top itself is
    // used.
    if (top >= 0 && bottom < 0) {
        bottom = top;
        for (int row = table->model()->rowCount() - 1; row > top; --row) {
            if (!table->isRowHidden(row)) {
                bottom = row;
                break;
            }
        }
    }
    m_window->setVisibleRows(top, bottom);
}
