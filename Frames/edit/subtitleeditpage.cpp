/*
 * Builds the subtitle editing page and keeps its widgets, layout and edited state in step with the
 * open file, video and project. The constructor wires everything in a fixed order, and a main
 * window may attach afterwards to lend its worker thread and periodic task. Edits arrive through
 * the undo stack or setModified and end in markEdited, which flags the document, the buffer and
 * the current part. updateUiState derives button states from a cached project state. Events of
 * child widgets pass through one event filter, and boxes and dialogs go through a replaceable host
 * shared with the project manager.
 */
#include "Frames/edit/subtitleeditpage.h"

#include "ui_subtitleeditpage.h"

#include "Frames/asseditor/asspictureeditdialog.h"
#include "Frames/cloud/loginbutton.h"
#include "Frames/cloud/subunitcontainer.h"
#include "Frames/dubbing/dubbingcontextdialog.h"
#include "Frames/edit/editpagehost.h"
#include "Frames/edit/editpagewindow.h"
#include "Frames/termbase/matchedtermdialog.h"
#include "Frames/video/unitconversiondialog.h"
#include "ass/csriwrapper.h"
#include "core/common_files.h"
#include "core/common_paths.h"
#include "core/common_parallel.h"
#include "core/delaytask.h"
#include "core/eventjoin.h"
#include "core/languagehelper.h"
#include "core/md5calculator.h"
#include "formats/encoding.h"
#include "formats/subtitleparserbase.h"
#include "project/autosavewriter.h"
#include "project/projectmanage.h"
#include "table/subtitletablemodel.h"
#include "timeline/axiscontainer.h"
#include "timeline/axispanelbase.h"
#include "widgets/common_shortcuts.h"
#include "widgets/common_views.h"
#include "widgets/elidedlabel.h"
#include "widgets/qxtglobalshortcut.h"
#include "widgets/ribbonbuttongroup.h"

#include <QAbstractButton>
#include <QCloseEvent>
#include <QDataStream>
#include <QDebug>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QListView>
#include <QPlainTextEdit>
#include <QScrollArea>
#include <QScrollBar>
#include <QTimer>
#include <QToolButton>
#include <QUndoStack>

#include <algorithm>

namespace {
constexpr int kStatusMessageMs = 3000;
constexpr int kToastMs = 3000;
constexpr int kAxisFrameHeight = 250;
// The timeline at its least: its ruler and the lane of blocks below it.
constexpr int kLeastAxisFrameHeight = 100;
// Room for one row of the timeline buttons below the timeline.
constexpr int kAxisToolRowHeight = 40;
// The lines the table keeps in view however much the panels above it would take.
constexpr int kLeastTableRows = 8;

constexpr int kLanguageLabelWidth = 80;

// An id the language helper does not know gives an empty string, so the labels show a blank name
// rather than an error.
QString languageName(int id)
{
    LanguageInfo info;
    if (LanguageHelper::instance()->findById(id, &info))
        return info.name;
    return {};
}

// Callers must cope with an empty result: a missing resource is only logged. The page then runs
// without its style sheet, and loadRenderingTemplate leaves the template as it was.
QByteArray readResourceText(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        qWarning().noquote() << "SubtitleEditPage: missing resource" << path;
        return {};
    }
    return file.readAll();
}
// The page's sizes were measured with another platform's fonts; here they are minimums, and a
// text these fonts draw wider widens its widget instead of being cut. A container frame whose
// largest width no longer holds its widened contents, and a toolbar group, widen with them, inner
// ones first, so buttons never lie on top of each other or beyond their frame's edge.
void widenCutTexts(QWidget* page, QLabel* durationLabel)
{
    // A button that shows only its image has no text to cut and keeps its measured size.
    for (QAbstractButton* button : page->findChildren<QAbstractButton*>()) {
        // Runs before the frames are treated below, because a frame can only be measured rightly
        // once the buttons inside it have their final minimum width.
        if (!button->text().isEmpty())
            Common::widenToContents(button);
    }
    Common::widenToContents(durationLabel);
    // findChildren lists a parent ahead of its children, so the loop below walks the list
    // backwards to reach inner frames before the frames around them.
    const QList<QFrame*> frames = page->findChildren<QFrame*>();
    for (auto frame = frames.crbegin(); frame != frames.crend(); ++frame) {
        // An exact class match is wanted here: labels, splitters and scroll areas also derive from
        // QFrame, and a cast would take them for containers and widen them too.
        const bool container = (*frame)->metaObject() == &QFrame::staticMetaObject;
        if (qobject_cast<RibbonButtonGroup*>(*frame)
            || (container && (*frame)->maximumWidth() < (*frame)->minimumSizeHint().width()))
            Common::widenToContents(*frame);
    }
}
} // namespace

SubtitleEditPage::SubtitleEditPage(QWidget* parent)
    : QWidget(parent)
    , ui(new Ui::SubtitleEditPage)
    , m_ownHost(new EditPageHost)
    , m_host(m_ownHost.get())
{
    // Until setHost is called, m_host points at the host the page owns, so initialisation further
    // down may already hand it on.
    setAcceptDrops(true);
    // A widget of our own class paints the ground its sheet gives it only when asked to.
    setAttribute(Qt::WA_StyledBackground);
    setStyleSheet(QString::fromUtf8(readResourceText(QStringLiteral(":/qss/subtitle_edit.qss"))));
    ui->setupUi(this);
    Common::sizeStackToCurrentPage(ui->workStack);

    // Both folders are created up front because later steps count on them; pruneArchives at the
    // end of this constructor already walks the archive folder.
    QDir().mkpath(Common::tempPath());
    QDir().mkpath(archivesFolder());

    // The id -1 means that no project is open; queryProjectState and isOnlineProject test for
    // exactly this value.
    m_projectData.localProjectId = -1;
    // Return in the table moves the focus to the box used last, so the pointer needs a valid box
    // before either has had the focus.
    m_lastFocusedEdit = ui->upDialogEdit;
    m_groupButtons = {ui->editGroupButton, ui->operateGroupButton, ui->toolGroupButton,
                      ui->axisButton,      ui->dubButton,          ui->smartCorrectButton,
                      ui->smartBaseButton, ui->projectInfoButton};

    ui->label_subtitle_path->setText(tr("<subtitle empty>"));
    ui->label_video_path->setText(tr("<video empty>"));
    // The two path labels have no click signal of their own. eventFilter turns a press on them
    // into opening a file when the path is empty, and into showing the file in its folder
    // otherwise.
    ui->label_subtitle_path->installEventFilter(this);
    ui->label_video_path->installEventFilter(this);
    ui->zvumlConvertFrame->hide();
    // A path is told apart by its folder and its file name: the cut goes in the middle.
    for (ElidedLabel* path : {ui->label_subtitle_path, ui->label_video_path, ui->labelProjectFilePath,
                              ui->labelInfoVideoPath})
        path->setElideMode(Qt::ElideMiddle);
    // At least 440 px wide, and wider where its rows need it: a set minimum width would let the
    // frame squeeze its rows below theirs and cut their texts.
    ui->verticalLayout_right->addStrut(440);

    // Each renderer is a thread of its own; the destructor has to stop and delete both.
    m_renderers[0] = new CsriWrapper(0);
    m_renderers[1] = new CsriWrapper(1);

    // The two delay tasks get no parent, so the destructor deletes them by hand.
    m_playerTimeTask = new DelayTask(0);
    m_playerTimeTask->setInterval(10);
    m_playerSubtitleTask = new DelayTask(DelayTask::Restart);
    m_playerSubtitleTask->setInterval(kPreviewSettleMs);
    // Registered so that values of these types can travel in queued signals between threads, which
    // fail at run time for an unknown type name.
    qRegisterMetaType<SubCtx::VoiceCharacter>("SubCtx::VoiceCharacter");
    qRegisterMetaType<SubCtx::SubtitleVoiceCharacters>("SubCtx::SubtitleVoiceCharacters");

    initToolbar();
    initRibbon();
    initTimeline();
    toolbarButton(QStringLiteral("Remove project"))->setEnabled(false);
    // The manager is given pointers to the page's project data, current file and current video, so
    // both work on the same state and these members must outlive its use of them.
    m_projectManage = new ProjectManage(&m_projectData, ui->subtitleTable->subtitleModel(),
                                        &m_currentFile, &m_currentVideo, this, false, 2, m_host);
    // Only an open's reads wait with the event loop turning: what it may run meanwhile is
    // guarded during long work.
    m_projectManage->setLongWorkRunner([this](const std::function<void()>& work) {
        // Outside long work the job simply runs in place. Inside it, the event loop keeps turning
        // meanwhile: with the progress showing, user input is handled too, and without it input
        // stays queued until the job is done.
        if (!isInLongWork()) {
            work();
            return;
        }
        const bool watched = showOpenProgress();
        Common::runWhileEventLoopTurns(work, watched ? QEventLoop::AllEvents
                                                     : QEventLoop::ExcludeUserInputEvents);
        // A question may follow, which the progress must not cover.
        hideOpenProgress();
    });
    // The flag is read anew at each check, so a cancel requested in the middle of an open is
    // noticed at the next one.
    m_projectManage->setCancelCheck([this] { return m_openCancelRequested; });
    // An undo, a paste or a shift of many rows is long work as an open is.
    ui->subtitleTable->subtitleModel()->setChunkPacing(
        {[this] {
             // Long work is declared before the progress appears, because events handled from then
             // on must already find isInLongWork true.
             beginLongWork();
             showOpenProgress();
         },
         [this] {
             // Events are handled first and the cancel is tested after them, so a cancel that
             // arrives in this turn takes effect at once and not a chunk later.
             turnEventLoopDuringLongWork();
             giveUpLoadIfCancelled();
         },
         // An open's progress stays up for the steps after its rows (onSubtitlePostOpen).
         [this] { endLongWork(); },
         [this](int done, int total) { showLoadedRows(done, total); }});
    initChildDialogs();
    initTags();
    toolbarButton(QStringLiteral("close_video"))->setEnabled(false);
    connect(ui->rapidVideoMakeButton, &QPushButton::clicked, this, &SubtitleEditPage::rapidVideoMake);
    initEditBoxes();
    initTimers();
    initCurrentLine();
    initSaving();
    initTableWiring();
    initTable();
    initTerms();
    initShortcuts();
    initAccount();
    initTaskData();

    // Must come before scrollRightPanels, which computes the table's least height from the row
    // height set in here.
    hideStartUpWidgets();
    scrollRightPanels();
    initOpening();

    ui->videoAndSubtitleDurationLabel->setText(
        tr("Video duration: %1 Subtitle duration: %2")
            .arg(QStringLiteral("00:00:00"), QStringLiteral("00:00:00")));

    ui->snapshotCombo->setView(new QListView(ui->snapshotCombo));
    ui->subUnitContainer->setupContent();

    // Refreshes the widgets once the steps above have made them and set their first state. The
    // flags are reset right after, so whatever the set-up touched does not count as an edit.
    updateUiState();
    m_lineLoading = false;
    setModified(false, true);
    // setModified(false) leaves this flag alone, so an edit noted during set-up would otherwise
    // still trigger a buffer write.
    m_bufferPending = false;

    pruneArchives(archivesFolder(), QDate::currentDate());
    ui->projectInfoLable->installEventFilter(this);
    loadRenderingTemplate();

    m_eventJoin = new EventJoin(this);
    // The settings object is shared and outlives the page. The connection is kept in a list so the
    // destructor can cut it before the members that onSettingChanged uses are gone.
    m_connections << connect(GlobalSettings::instance(), &GlobalSettings::settingChanged, this,
                             &SubtitleEditPage::onSettingChanged);

    // These hidden widgets and mode 0 belong together: setLayoutMode returns at once for the
    // current mode, so the page must already look like mode 0 here.
    ui->bottomFrame->hide();
    ui->label->hide();
    ui->label_2->hide();
    m_layoutMode = 0;

    m_md5 = new Md5Calculator(this);
    initPlayer();
    connect(ui->displayOverlapBtn, &QPushButton::clicked, this, [this](bool checked) {
        if (auto* model = qobject_cast<SubtitleTableModel*>(ui->subtitleTable->subtitleModel()))
            model->setOverlapHighlight(checked);
    });
    // Comes last, when the constructor has set its texts and built the toolbar, since a text
    // changed later is not measured again by this pass.
    widenCutTexts(this, ui->videoAndSubtitleDurationLabel);
}

SubtitleEditPage::~SubtitleEditPage()
{
    // The timers from initTimers are direct children of the page. They are stopped first so that
    // none fires into a page that is being taken apart.
    for (QTimer* timer : findChildren<QTimer*>(QString(), Qt::FindDirectChildrenOnly))
        timer->stop();
    delete m_playerTimeTask;
    delete m_playerSubtitleTask;
    for (CsriWrapper*& renderer : m_renderers) {
        // A QThread must not be deleted while it runs, as that ends the program. The interruption
        // request reaches a loop that polls for it, quit ends an event loop, and wait blocks until
        // the thread has really finished.
        if (renderer->isRunning()) {
            renderer->requestInterruption();
            renderer->quit();
            renderer->wait();
        }
        delete renderer;
        renderer = nullptr;
    }
    // Hot keys are registered system-wide, so a leftover one would keep swallowing its keys after
    // the page is gone.
    releaseHotKeys();
    for (const QMetaObject::Connection& connection : qAsConst(m_connections))
        disconnect(connection);
}

// The first window given is kept for good; null and later calls are ignored. This also ensures
// that the word-cutting timer is connected once and does not send its request several times per
// tick.
void SubtitleEditPage::setMainWindow(EditPageWindow* window)
{
    if (m_window || !window)
        return;
    m_window = window;
    if (auto* model = qobject_cast<SubtitleTableModel*>(ui->subtitleTable->subtitleModel()))
        m_window->bindSubtitleModel(model);
    // The provider captures the table pointer and not the page, and asks the table each time it is
    // called, so changed highlight conditions need no second registration.
    m_window->setHighlightConditionsProvider(
        [table = ui->subtitleTable] { return table->highlightConditions(); });
    // The timer has been ticking every second since initTimers, but without a window there is no
    // worker to ask, so it is connected only here.
    connect(m_wordCutTimer, &QTimer::timeout, this, [this] {
        // A tick during an open or another long change is dropped, not postponed: the rows are
        // still changing, and the next tick comes a second later.
        if (!isInLongWork())
            m_window->requestCutForWords();
    });
}

// Null brings back the page's own host. A host passed in is not deleted here, so the caller must
// keep it alive while it is set. The project manager is told as well, or its questions would still
// go to the previous host.
void SubtitleEditPage::setHost(EditPageHost* host)
{
    m_host = host ? host : m_ownHost.get();
    m_projectManage->setHost(m_host);
}

EditPageHost* SubtitleEditPage::host() const
{
    return m_host;
}

Ui::SubtitleEditPage* SubtitleEditPage::form() const
{
    return ui.get();
}

void SubtitleEditPage::initEditBoxes()
{
    // The casts give the items of the braced list one common type, without which the range loop
    // could not deduce it. The filters feed eventFilter, which handles focus, Return and Escape,
    // and the folding of the timeline page.
    for (QWidget* widget : {static_cast<QWidget*>(ui->fromEdit), static_cast<QWidget*>(ui->toEdit),
                            static_cast<QWidget*>(ui->upDialogEdit),
                            static_cast<QWidget*>(ui->downDialogEdit),
                            static_cast<QWidget*>(ui->subtitleTable),
                            static_cast<QWidget*>(ui->axisPage),
                            static_cast<QWidget*>(ui->axisToolFrame)})
        widget->installEventFilter(this);
    // Mouse and wheel events of a text box arrive at its viewport, so a filter on the box alone
    // would not see them.
    ui->upDialogEdit->viewport()->installEventFilter(this);
    ui->downDialogEdit->viewport()->installEventFilter(this);
}

void SubtitleEditPage::initTimers()
{
    // The page is made the parent of each timer, which both deletes it in the end and lets the
    // destructor find it among the direct children.
    auto make = [this](int interval, bool singleShot) {
        auto* timer = new QTimer(this);
        timer->setInterval(interval);
        timer->setSingleShot(singleShot);
        return timer;
    };
    m_subUnitTimer = make(3000, false);
    // The setting counts seconds and is held at one or more, because an interval of 0 would fire
    // on every turn of the event loop. A value of 5 gives 5000 ms; 0, a negative number or a text
    // that is no number gives 1000 ms.
    const int seconds = GlobalSettings::instance()->value(GlobalSettings::SubtitleRenderedInterval).toInt();
    m_bufferTimer = make(qMax(1, seconds) * 1000, false);
    m_bufferTimer->setObjectName(QStringLiteral("bufferTimer"));
    m_progressTimer = make(5000, false);
    m_aiMonitorTimer = make(5000, false);
    m_statusTimer = make(kStatusMessageMs, true);
    m_archiveTimer = make(600000, false);
    m_cloudTermBasesTimer = make(5000, false);
    m_wordCutTimer = make(1000, false);
    m_taskTimeTimer = make(10000, false);
    m_blockOrderTimer = make(5000, false);
    connect(m_statusTimer, &QTimer::timeout, ui->statusMsgLabel, &QLabel::clear);
    // Every five seconds both overlap slots run as though their buttons had been clicked. They are
    // skipped during long work, when the rows they look at may be half loaded.
    connect(m_blockOrderTimer, &QTimer::timeout, this, [this] {
        if (isInLongWork())
            return;
        on_clearOverlapButton_clicked();
        on_clearOverlapNewButton_clicked();
    });
    // Only these four run from the start. The others stay idle until something starts them, as
    // showStatusMessage does with the status timer.
    m_bufferTimer->start();
    m_progressTimer->start();
    m_wordCutTimer->start();
    m_blockOrderTimer->start();
}

void SubtitleEditPage::hideStartUpWidgets()
{
    for (QWidget* widget :
         {static_cast<QWidget*>(ui->fontButton), static_cast<QWidget*>(ui->prevDialogButton),
          static_cast<QWidget*>(ui->nextDialogButton),
          static_cast<QWidget*>(ui->hideDialogSettingButton),
          static_cast<QWidget*>(ui->axisVScaleSlider), static_cast<QWidget*>(ui->cloneTrackButton),
          static_cast<QWidget*>(ui->smartDubbingNewButton),
          static_cast<QWidget*>(ui->locateAxisFlagButton),
          static_cast<QWidget*>(ui->videoFrameEdit), static_cast<QWidget*>(ui->labelConvert),
          static_cast<QWidget*>(ui->labelPlayRes), static_cast<QWidget*>(ui->convertButton),
          static_cast<QWidget*>(ui->cloudTermBaseMoreButton)})
        widget->hide();
    ui->tableView->verticalHeader()->hide();
    ui->subtitleTable->verticalHeader()->hide();
    // The row height also decides how tall the table must at least be: scrollRightPanels
    // multiplies it by the number of rows to keep in view.
    ui->subtitleTable->verticalHeader()->setDefaultSectionSize(50);
    ui->termsTable->verticalHeader()->hide();
}

void SubtitleEditPage::loadRenderingTemplate()
{
    const QString text = QString::fromUtf8(readResourceText(QStringLiteral(":/ass/rendered.ass")));
    if (text.isEmpty())
        return;
    // When the resource is missing or no parser can be made, the template simply stays empty and
    // the page still opens.
    std::unique_ptr<SubtitleParserBase> parser(SubtitleParserBase::create(1));
    if (parser)
        parser->parse(text, m_renderTemplate);
}

// Tells how far the open project may be edited. The answer is cached under the project id, the
// login and the edit role, since it is asked for on every refresh and the local storage need not
// be searched each time.
SubtitleEditPage::ProjectState SubtitleEditPage::queryProjectState()
{
    GlobalSettings* settings = GlobalSettings::instance();
    const StateKey key{m_projectData.localProjectId, settings->hasLogin(), m_projectData.editRole};
    if (m_stateCached && key == m_stateKey)
        return m_state;
    ProjectState state;
    state.loggedIn = key.loggedIn;
    state.hasProject = key.projectId != -1;
    // Without a local storage no project counts as local, so an open one is then treated as an
    // online task.
    state.isLocalProject = state.hasProject && settings->localStorage()
        && settings->localStorage()->isLocalProject(key.projectId);
    state.isOnlineTask = state.hasProject && !state.isLocalProject;
    state.canEditTask = state.isOnlineTask && key.editRole == 1;
    // Locked only for an online task whose role is not 1. With id -1 the result is true, a local
    // project gives true whatever its role, and an online task with role 2 gives false.
    state.editable = !(state.hasProject && !state.isLocalProject && !state.canEditTask);
    m_state = state;
    m_stateKey = key;
    m_stateCached = true;
    return state;
}

// Needed when the answer changes while id, login and role stay the same, for instance when a
// project is added to or dropped from the local storage; the cache cannot notice that by itself.
void SubtitleEditPage::invalidateProjectState()
{
    m_stateCached = false;
}

bool SubtitleEditPage::isOnlineProject()
{
    // Answers the common case without touching the cache or the storage.
    if (m_projectData.localProjectId == -1)
        return false;
    return queryProjectState().isOnlineTask;
}

bool SubtitleEditPage::hasMultipleParts() const
{
    return m_projectData.partCount() > 1;
}

QPlainTextEdit* SubtitleEditPage::translationEdit() const
{
    // The setting is read on each call because the boxes can be swapped while the page is open;
    // keep no pointer to the result across a swap. Any value other than "1", an empty one
    // included, puts the translation in the lower box.
    const bool up = GlobalSettings::instance()->value(GlobalSettings::TranslationEditUp)
        == QLatin1String("1");
    return up ? static_cast<QPlainTextEdit*>(ui->upDialogEdit) : ui->downDialogEdit;
}

QPlainTextEdit* SubtitleEditPage::originalEdit() const
{
    return translationEdit() == ui->upDialogEdit ? static_cast<QPlainTextEdit*>(ui->downDialogEdit)
                                                  : ui->upDialogEdit;
}

bool SubtitleEditPage::currentLineHasRuby() const
{
    // The current row is negative when no line is selected, and the model must not be asked for
    // such a row.
    const int row = ui->subtitleTable->currentRow();
    if (row < 0)
        return false;
    return ui->subtitleTable->subtitleModel()->dialogAt(row).hasRuby;
}

// Safe to call as often as wanted: it only derives widget states from the project state, the two
// paths and the settings. Call it after any of these has changed, because nothing here watches
// them.
void SubtitleEditPage::updateUiState()
{
    const ProjectState state = queryProjectState();
    const bool fileSet = !m_currentFile.isEmpty();
    const bool videoSet = !m_currentVideo.isEmpty();

    QToolButton* cloudInfo = toolbarButton(QStringLiteral("cloud_info"));
    const bool showsInfo = state.loggedIn && state.isOnlineTask;
    const QString cloudInfoText = showsInfo ? tr("cloud info") : tr("upload to cloud");
    // The button is measured again only when its wording really changes. It is widened before its
    // group, since the group's width follows from the button's.
    if (cloudInfo->text() != cloudInfoText) {
        cloudInfo->setText(cloudInfoText);
        Common::widenToContents(cloudInfo);
        Common::widenToContents(ui->cloudGroup);
    }
    // An online task has information to show; otherwise there must be a subtitle or a video that
    // could be uploaded. Without a login the button is disabled in both cases.
    cloudInfo->setEnabled(state.loggedIn && (state.isOnlineTask || fileSet || videoSet));
    toolbarButton(QStringLiteral("cloud_file"))->setEnabled(state.isOnlineTask);
    toolbarButton(QStringLiteral("open_subtitle"))->setEnabled(!state.isOnlineTask);
    ui->offlineTaskLabel->setVisible(!state.isOnlineTask);
    ui->snapshotCombo->setVisible(state.isOnlineTask);
    ui->partsOperateFrame->setVisible(hasMultipleParts());
    ui->rapidVideoMakeButton->setEnabled(fileSet && videoSet);
    ui->unloadSubtitleFileButton->setVisible(fileSet);
    ui->unloadVideoFileButton->setVisible(videoSet);

    for (QWidget* button :
         {ui->newLinesButton, ui->removeLinesButton, ui->swapLinesButton, ui->swapShowOrderButton,
          ui->alignVideoTimeButton, ui->mergeSingleButton, ui->mergeMultiButton,
          ui->removeLineBreaksButton, ui->mergeIdenticalButton, ui->offsetTimeButton,
          ui->splitButton, ui->fpsButton, ui->alignFrameButton, ui->replaceButton, ui->tagButton,
          ui->cancelTagButton, ui->tagManagerButton, ui->clearAssCodeButton,
          ui->clearOriginalButton, ui->clearTranslationButton, ui->addContentButton,
          ui->adjustRowSpacingButton, ui->styleSettingButton})
        button->setEnabled(state.editable);
    ui->tagModeButton->setChecked(!m_tagModeTags.isEmpty());

    updateStripReadOnly();

    // A translation language of -1 means the document has no translation, so its box, its title,
    // the splitter and the button that flips the boxes disappear together.
    const bool translationShown = GlobalSettings::instance()->translationProperty.translationLanguage != -1;
    const bool up = translationEdit() == ui->upDialogEdit;
    translationEdit()->setVisible(translationShown);
    (up ? ui->upDialogTitle : ui->downDialogTitle)->setVisible(translationShown);
    ui->dialogTextSplitter->setVisible(translationShown);
    ui->dialogFlipButton->setVisible(translationShown);

    ui->ccProcessButton->setEnabled(state.editable);
    ui->noShowPunctButton->setEnabled(state.editable);
    ui->subtitleTable->setContextMenuPolicy(state.editable ? Qt::CustomContextMenu
                                                           : Qt::NoContextMenu);
    ui->selTextTransCheck->setEnabled(state.loggedIn);

    // isHidden tells whether the button itself was hidden. isVisible would also be false while the
    // page or a parent is not shown, and a change would then be missed or wrongly seen.
    const bool saveManageWas = !ui->saveManageButton->isHidden();
    const bool completeWas = !ui->completeTransButton->isHidden();
    ui->saveManageButton->setVisible(state.isOnlineTask && state.editable);
    ui->saveManageButton->setEnabled(state.editable);
    ui->completeTransButton->setVisible(state.isOnlineTask && state.editable
                                        && m_projectData.isShowSubmit);
    ui->completeTransButton->setEnabled(state.editable);
    ui->evaluationBtn->setVisible(m_projectData.showAppraisal);
    // Showing or hiding one of these buttons changes the room their page needs, so the layout
    // around it is told to ask for its size again.
    if (saveManageWas != !ui->saveManageButton->isHidden()
        || completeWas != !ui->completeTransButton->isHidden())
        ui->TranslatePage->updateGeometry();

    toolbarButton(QStringLiteral("Export versions"))->setEnabled(fileSet);
    toolbarButton(QStringLiteral("Subtitle partition"))->setEnabled(fileSet);
    updateLanguageLabels();
}

// With false the document counts as saved: the undo stack's present position becomes the clean
// one, and markPart has no effect. With true the change is one the undo stack does not hold.
void SubtitleEditPage::setModified(bool modified, bool markPart)
{
    if (!modified) {
        m_modified = false;
        m_changedOffStack = false;
        m_undoStack->setClean();
        return;
    }
    // Remembered so that undoing back to the clean position does not pass for a return to the
    // saved state: the stack cannot take back this change.
    m_changedOffStack = true;
    markEdited(markPart);
}

// The common end of edits on and beside the undo stack. It does not touch m_changedOffStack, which
// setModified sets only for changes the stack knows nothing of.
void SubtitleEditPage::markEdited(bool markPart)
{
    m_modified = true;
    m_bufferPending = true;
    // Edits made beside the undo stack (the file's styles, its languages) reach the picture too.
    postPlayerSubtitleRefresh();
    if (markPart)
        m_projectData.markPartModified(m_projectData.currentPartIndex());
}

bool SubtitleEditPage::isModified() const
{
    return m_modified;
}

// Gives an empty text for an invalid time. Day and month are not padded but the time is:
// untranslated, 5 March 2024 at 14:07:09 becomes "2024year3month5day 14:07:09".
QString SubtitleEditPage::dateText(const QDateTime& time) const
{
    if (!time.isValid())
        return {};
    const QDate date = time.date();
    return tr("%1year%2month%3day ").arg(date.year()).arg(date.month()).arg(date.day())
        + time.toString(QStringLiteral("hh:mm:ss"));
}

void SubtitleEditPage::setCurrentFile(const QString& path)
{
    // Assigned first, because showFilePreview and updateUiState further down read the member and
    // not the argument.
    m_currentFile = path;
    ui->label_subtitle_path->setText(path.isEmpty() ? tr("<subtitle empty>") : path);
    ui->labelProjectFilePath->setText(path);
    emit setMainWindowTitle(path.isEmpty() ? tr("zvu") : tr("zvu") + QStringLiteral(" - ") + path);
    showFilePreview();
    const QFileInfo info(path);
    // Not every file system records when a file was created; the time of the last metadata change
    // then stands in for it.
    ui->labelCreateDate->setText(path.isEmpty() ? QString() : dateText(info.birthTime().isValid() ? info.birthTime() : info.metadataChangeTime()));
    ui->labelModifyDate->setText(path.isEmpty() ? QString() : dateText(info.lastModified()));
    // The export and cloud buttons follow the file; the pre-open refresh ran before it was set.
    updateUiState();
}

QString SubtitleEditPage::currentFile()
{
    return m_currentFile;
}

QString SubtitleEditPage::currentVideo() const
{
    return m_currentVideo;
}

void SubtitleEditPage::showMessage(const QString& text, const QSize& size)
{
    m_host->toast(this, text, size, kToastMs);
}

void SubtitleEditPage::showStatusMessage(const QString& text)
{
    ui->statusMsgLabel->setText(text);
    // Starting a running timer begins its interval anew, so each message gets its full three
    // seconds: with one at 0 s and another at 2 s, the label is cleared at 5 s and not at 3 s.
    m_statusTimer->start();
}

void SubtitleEditPage::updateLanguageLabels()
{
    const TranslationProperty& pair = GlobalSettings::instance()->translationProperty;
    const QString original = languageName(pair.originalLanguage);
    // The value -1 stands for no translation and has its own wording; passed to languageName it
    // would be looked up like a language id.
    const QString translation = pair.translationLanguage == -1
        ? tr("Ignored")
        : languageName(pair.translationLanguage);
    ui->projectInfoLable->setText(tr("Original: %1 | Translation: %2").arg(original, translation));
    ui->labelOriginalLanguage->setText(original);
    // The form's 80 px are the least; a longer name widens the label.
    ui->labelOriginalLanguage->setMinimumWidth(
        std::max(kLanguageLabelWidth, ui->labelOriginalLanguage->sizeHint().width()));
    ui->labelTranslationLanguage->setText(tr("Translation:   %1").arg(translation));
}

void SubtitleEditPage::showFilePreview()
{
    if (m_currentFile.isEmpty())
        return;
    // A long file takes seconds to lay out in the box, so it is read only while its page shows;
    // selecting the page shows it again. Until then the text of an earlier file must not stay.
    if (ui->projectInfoStackedWidget->currentIndex() != 1) {
        if (!ui->plainTextEdit->document()->isEmpty())
            ui->plainTextEdit->clear();
        return;
    }
    // A buffered copy beside the file is preferred, so for "a.srt" the box shows "a.srt.~a~"
    // whenever that exists, and the file itself otherwise.
    const QString buffered = m_currentFile + QStringLiteral(".~a~");
    const QString source = QFileInfo::exists(buffered) ? buffered : m_currentFile;
    if (!QFileInfo::exists(source))
        return;
    QString text;
    Encoding::readFileAuto(source, text);
    ui->plainTextEdit->setPlainText(text);
}

bool SubtitleEditPage::isDubbingBusy() const
{
    // Workspaces not made yet have nothing running.
    return m_dubbing || (m_dubbingWorkspace && m_dubbingWorkspace->isBusy())
        || (m_cloneDubbingWorkspace && m_cloneDubbingWorkspace->isBusy());
}

// Switching on only raises the flag. Switching off also stops what the workspaces are running,
// provided they have been made.
void SubtitleEditPage::setDubbing(bool dubbing)
{
    m_dubbing = dubbing;
    if (dubbing || !m_dubbingWorkspace)
        return;
    m_dubbingWorkspace->stopAll();
    m_cloneDubbingWorkspace->stopAll();
}

bool SubtitleEditPage::originalEditHasSelection() const
{
    return originalEdit()->textCursor().hasSelection();
}

bool SubtitleEditPage::originalTextSelected() const
{
    return originalEditHasSelection();
}

ProjectData& SubtitleEditPage::projectData()
{
    return m_projectData;
}

QUndoStack* SubtitleEditPage::undoStack() const
{
    return m_undoStack;
}

MatchedTermDialog* SubtitleEditPage::matchedTermDialog() const
{
    return m_matchedTermDialog;
}

int SubtitleEditPage::layoutMode() const
{
    return m_layoutMode;
}

void SubtitleEditPage::setLayoutMode(int mode)
{
    // Modes other than 0 and 1 are ignored, and so is the current one; moving the frames a second
    // time would be needless work.
    if (mode == m_layoutMode || (mode != 0 && mode != 1))
        return;
    m_layoutMode = mode;
    const bool timeline = mode == 1;
    // Both modes share the same editor frames: adding them to the target layout takes them out of
    // the one they were in, so they are moved and never duplicated.
    QLayout* target = timeline ? ui->bottomFrame->layout() : ui->subtitleEditFrame->layout();
    if (timeline) {
        target->addWidget(ui->dialogEditorFrame);
        target->addWidget(ui->frame_3);
    } else {
        auto* box = static_cast<QBoxLayout*>(target);
        // The positions are fixed because other widgets stay behind in this layout. The editor has
        // to go in at 1 before the second frame goes in at 2, or their order would be lost.
        box->insertWidget(1, ui->dialogEditorFrame);
        box->insertWidget(2, ui->frame_3);
    }
    ui->workStack->setCurrentIndex(timeline ? 3 : 0);
    for (QWidget* widget : {static_cast<QWidget*>(ui->subtitleEditFrame),
                            static_cast<QWidget*>(ui->neckFrame),
                            static_cast<QWidget*>(ui->groupTabFrame),
                            static_cast<QWidget*>(ui->subButtonGroupStack)})
        widget->setVisible(!timeline);
    ui->bottomFrame->setVisible(timeline);
    // The video gives way to the timeline and its controls rather than squeezing them.
    if (timeline)
        ui->bottomFrame->setMinimumHeight(ui->bottomFrame->minimumSizeHint().height());
    moveWavePrompt(mode);
}

// Writes five byte arrays in a fixed order: main splitter, left splitter, table header, base
// splitter, geometry. restoreLayoutState reads them in the same order, so a change here has to be
// made there too.
QByteArray SubtitleEditPage::saveLayoutState()
{
    // The column setting is applied first, so that the header is saved in the state the setting
    // asks for.
    applyTableSectionSetting(GlobalSettings::translateTableSection);
    QByteArray state;
    QDataStream out(&state, QIODevice::WriteOnly);
    out << ui->mainSplitter->saveState() << ui->leftSplitter->saveState()
        << ui->subtitleTable->horizontalHeader()->saveState() << ui->baseSplitter->saveState()
        << saveGeometry();
    return state;
}

void SubtitleEditPage::restoreLayoutState(const QByteArray& state)
{
    QDataStream in(state);
    QByteArray main, left, header, base, geometry;
    in >> main >> left >> header >> base >> geometry;
    // All five parts are read before any is used, so a cut-off or empty state changes nothing
    // instead of restoring half a layout.
    if (in.status() == QDataStream::Ok) {
        // The geometry comes before the splitters, because a later change of size would spread
        // their panes anew and undo the restored positions.
        if (!geometry.isEmpty())
            restoreGeometry(geometry);
        ui->mainSplitter->restoreState(main);
        ui->leftSplitter->restoreState(left);
        ui->subtitleTable->horizontalHeader()->restoreState(header);
        ui->baseSplitter->restoreState(base);
    } else {
        qWarning() << "SubtitleEditPage::restoreLayoutState: unreadable state of" << state.size()
                   << "bytes";
    }
    // Applied on both paths: a restored header brings its own column state, which must not
    // override the setting.
    applyTableSectionSetting(GlobalSettings::translateTableSection);
}

void SubtitleEditPage::applyTableSectionSetting(GlobalSettings::SettingKey key)
{
    ui->subtitleTable->applyTableSection(GlobalSettings::instance()->value(key).toInt(nullptr, 10));
}

void SubtitleEditPage::centerAxisOverlay(AxisContainer* panel, QWidget* overlay)
{
    // Without an axis panel the ruler height is unknown, and a hidden overlay needs no place; both
    // cases leave the overlay where it is.
    if (!panel || !overlay || overlay->isHidden() || !panel->axisPanel())
        return;
    // The overlay is centred in the area below the ruler, not in the whole panel. In a panel of
    // 1000 by 250 with a ruler of 30, an overlay of 200 by 40 goes to x = 400 and y = 30 + (250 -
    // 30 - 40) / 2 = 120.
    const int ruler = panel->axisPanel()->rulerHeight();
    overlay->move((panel->width() - overlay->width()) / 2,
                  ruler + (panel->height() - ruler - overlay->height()) / 2);
}

void SubtitleEditPage::onUndoStackIndexChanged(int /*index*/)
{
    // An emptied stack also reports itself clean, so this case has to be dealt with before the
    // clean test below, which would take it for a return to the save.
    if (m_undoStack->count() == 0) {
        // What was changed before the history went can no longer be undone back to the save.
        m_changedOffStack = m_changedOffStack || m_modified;
        return;
    }
    // Without a project there is no saved state to come back to.
    if (m_undoStack->isClean() && !m_changedOffStack && hasProject() && !isOnlineProject()) {
        m_modified = false;
        // A write still under way could put the copy back after it was removed, so the writer has
        // to finish first.
        m_autoSaveWriter->waitForWrite();
        discardAutoSaveCopy();
        return;
    }
    // Undo and redo count as edits just as new commands do, unless they lead back to the saved
    // state handled above.
    markEdited(true);
    if (hasProject())
        return;
    // The first edit without a project tries to have one created. If that succeeds the edit still
    // has to reach the buffer, whatever the creation did to the flag set by markEdited.
    if (checkProjectCreated(true))
        m_bufferPending = true;
}

void SubtitleEditPage::onSettingChanged(GlobalSettings::SettingKey key, const QString& value)
{
    // Only settings that need action at once appear here; others are read from the settings when
    // they are used.
    switch (key) {
    case GlobalSettings::PlayerHwDecEnabledOne:
        ui->videoPlayer->setHardwareDecoding(value == QLatin1String("1"));
        break;
    case GlobalSettings::NoEastAsiaCharCountAsOne: {
        ui->upDialogEdit->viewport()->update();
        ui->downDialogEdit->viewport()->update();
        // The rows hold their character counts; they are counted again under the new rule.
        SubtitleModelBase* model = ui->subtitleTable->subtitleModel();
        for (int row = 0; row < model->rowCount(); ++row)
            model->updateRow(row);
        break;
    }
    case GlobalSettings::SubtitleRenderedInterval:
        // Follows the same rule as initTimers, with at least one second. Changing the interval of
        // a running timer also starts its wait over.
        m_bufferTimer->setInterval(qMax(1, value.toInt()) * 1000);
        break;
    default:
        break;
    }
}

QString SubtitleEditPage::archivesFolder()
{
    return QDir::toNativeSeparators(Common::archivesPath());
}

// Deletes files last changed more than a month before the given day. Only the folder itself is
// searched, not its subfolders, and a file that cannot be removed is passed over. The day is a
// parameter, so the result does not depend on the clock.
void SubtitleEditPage::pruneArchives(const QString& folder, const QDate& today)
{
    QDirIterator entries(folder, QDir::Files | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
    while (entries.hasNext()) {
        entries.next();
        const QFileInfo info = entries.fileInfo();
        // Links are left alone, so only regular files lying in the folder itself are judged by
        // their age.
        if (info.isSymLink() || !info.isFile())
            continue;
        // The day one month on is still kept: a file of 10 March stays through 10 April and goes
        // on 11 April. Short months are cut to their last day, so one of 31 January can go from 1
        // March.
        if (info.lastModified().date().addMonths(1) < today)
            QFile::remove(info.filePath());
    }
}

bool SubtitleEditPage::event(QEvent* event)
{
    if (event->type() == QEvent::Shortcut) {
        const auto* shortcut = static_cast<QShortcutEvent*>(event);
        // The character keys are tried first, by shortcut id, and the standard shortcuts after
        // them, by key sequence. What neither takes goes on to QWidget.
        if (handleCharacterKey(shortcut->shortcutId())
            || handleStandardShortcut(shortcut->key()))
            return true;
    } else if (event->type() == QEvent::WindowDeactivate) {
        // Another window is becoming active, and the system-wide keys must work there as usual.
        releaseHotKeys();
    } else if (event->type() == QEvent::Show) {
        // The dubbing workspaces are made when the page is shown and not in the constructor, which
        // is why isDubbingBusy has to allow for null pointers before that.
        makeDubbingWorkspaces();
    }
    return QWidget::event(event);
}

// The axis panel holds the timeline and every row its buttons wrap into; where the table needs
// the room the timeline gives way down to its least height.
void SubtitleEditPage::fitAxisPage()
{
    // Height the wrapped button rows take beyond the first. With a tool frame of 64 and a button
    // of 24 this is 40, so the rows get 80 and the page may range from 180 to 330. A single row
    // gives 0 and a range of 140 to 290; a negative difference counts as 0.
    const int moreRows = ui->axisToolFrame->height() - ui->axisPrevDialogButton->height();
    const int toolRows = kAxisToolRowHeight + std::max(0, moreRows);
    ui->axisPage->setMinimumHeight(kLeastAxisFrameHeight + toolRows);
    ui->axisPage->setMaximumHeight(kAxisFrameHeight + toolRows);
}

// The table has the first claim to the right column's height; the path row, the ribbon and the
// tool panel above it take what is left and scroll when that is not all they need.
void SubtitleEditPage::scrollRightPanels()
{
    auto* column = static_cast<QBoxLayout*>(ui->rightFrame->layout());
    auto* panels = new QWidget;
    panels->setObjectName(QStringLiteral("rightPanels"));
    auto* rows = new QVBoxLayout(panels);
    rows->setSpacing(0);
    rows->setContentsMargins(0, 0, 0, 0);
    // Adding the three panels here takes them out of the column's layout; their order in the list
    // is their order from top to bottom.
    for (QWidget* panel : {static_cast<QWidget*>(ui->neckFrame), static_cast<QWidget*>(ui->groupTabFrame),
                           static_cast<QWidget*>(ui->subButtonGroupStack)})
        rows->addWidget(panel);
    // The room the panels are given beyond their least height goes to the timeline.
    ui->subButtonGroupStack->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    m_rightPanels = new QScrollArea(ui->rightFrame);
    m_rightPanels->setObjectName(QStringLiteral("rightPanelScroll"));
    m_rightPanels->setFrameShape(QFrame::NoFrame);
    m_rightPanels->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // Lets the contents follow the scroll area's width. With the horizontal bar switched off,
    // contents wider than the area could not be reached.
    m_rightPanels->setWidgetResizable(true);
    m_rightPanels->setWidget(panels);
    column->insertWidget(0, m_rightPanels, 1);
    // Lets eventFilter see the layout requests of the panels and refit the scroll area whenever
    // their needs change.
    panels->installEventFilter(this);

    SubtitleTableView* table = ui->subtitleTable;
    // Header, eight rows, a horizontal scroll bar and the frame's two edges. With the row height
    // of 50 set at start-up, the rows alone take 400 pixels.
    table->setMinimumHeight(table->horizontalHeader()->sizeHint().height()
                            + kLeastTableRows * table->verticalHeader()->defaultSectionSize()
                            + table->horizontalScrollBar()->sizeHint().height() + 2 * table->frameWidth());
}

// The panels take no more height than they fill with the timeline at its full height, the table
// the rest; below their least height they scroll.
void SubtitleEditPage::fitRightPanels()
{
    // The panels' least height already contains the timeline at 100, so up to 150 more brings it
    // to its full 250. isVisibleTo also answers rightly before the window is shown, when isVisible
    // would still be false. A least height of 300 thus allows 450 with the timeline and 300
    // without it.
    const int timelineGive =
        ui->axisFrame->isVisibleTo(ui->rightFrame) ? kAxisFrameHeight - kLeastAxisFrameHeight : 0;
    m_rightPanels->setMaximumHeight(m_rightPanels->widget()->minimumSizeHint().height() + timelineGive);
}

bool SubtitleEditPage::eventFilter(QObject* watched, QEvent* event)
{
    // The pointer is tested because filters are installed, and events arrive, before
    // scrollRightPanels has made the scroll area. The request itself is not consumed and continues
    // to the layout.
    if (m_rightPanels && watched == m_rightPanels->widget() && event->type() == QEvent::LayoutRequest)
        fitRightPanels();
    if (forwardVolumeWheel(watched, event))
        return true;
    centerWavePrompt(watched, event);
    const bool editBox = watched == ui->upDialogEdit || watched == ui->downDialogEdit;
    switch (event->type()) {
    case QEvent::FocusIn:
        // Return in the table leads back to this box. Only the boxes themselves match; events of
        // their viewports do not.
        if (editBox)
            m_lastFocusedEdit = static_cast<QPlainTextEdit*>(watched);
        break;
    case QEvent::KeyPress: {
        auto* key = static_cast<QKeyEvent*>(event);
        if (watched == ui->subtitleTable) {
            // Keypad Enter carries the keypad modifier, so the two keys need different tests.
            // Combinations such as Shift+Return match neither and stay with the table.
            const bool plainReturn = key->key() == Qt::Key_Return && key->modifiers() == Qt::NoModifier;
            const bool keypadEnter = key->key() == Qt::Key_Enter && key->modifiers() == Qt::KeypadModifier;
            if (plainReturn || keypadEnter) {
                m_lastFocusedEdit->setFocus(Qt::OtherFocusReason);
                // Consumed, so that the table does not act on the same key press as well.
                return true;
            }
        } else if (editBox && key->key() == Qt::Key_Escape) {
            // The way back from a text box to the table. Unlike Return above, the key press is not
            // consumed and still reaches the box.
            ui->subtitleTable->setFocus(Qt::OtherFocusReason);
        }
        break;
    }
    case QEvent::MouseButtonPress:
        if (watched == ui->label_subtitle_path) {
            if (m_currentFile.isEmpty())
                onOpenSubtitleClicked();
            else
                Common::showInExplorer(m_currentFile);
        } else if (watched == ui->label_video_path) {
            if (m_currentVideo.isEmpty())
                onOpenVideoClicked();
            else
                Common::showInExplorer(m_currentVideo);
        }
        break;
    case QEvent::Show:
    case QEvent::Hide:
        if (watched == ui->axisPage) {
            const bool shown = event->type() == QEvent::Show;
            // Hiding the page folds the timeline frame to height 0, so it leaves no gap, and
            // showing it restores the range from 100 to 250. fitAxisPage then does the same for
            // the page around it.
            ui->axisFrame->setMinimumHeight(shown ? kLeastAxisFrameHeight : 0);
            ui->axisFrame->setMaximumHeight(shown ? kAxisFrameHeight : 0);
            if (shown)
                fitAxisPage();
            else
                ui->axisPage->setFixedHeight(0);
        }
        break;
    case QEvent::Resize:
        // The button frame changes height when its buttons wrap into more or fewer rows. While the
        // page is hidden its height is fixed at 0, and fitting it then would open it again.
        if (watched == ui->axisToolFrame && ui->axisPage->isVisible())
            fitAxisPage();
        break;
    default:
        break;
    }
    return QWidget::eventFilter(watched, event);
}

void SubtitleEditPage::closeEvent(QCloseEvent* event)
{
    // The window closes once the open under way has ended.
    if (deferDuringLongWork([this] { window()->close(); })) {
        event->ignore();
        return;
    }
    // False means the project stays open, so the window has to stay open with it.
    if (!queryCloseProject(false)) {
        event->ignore();
        return;
    }
    // Told only now that nothing can stop the closing any more; marked earlier, the dialog would
    // take the page for closing even after a refusal.
    if (m_assPictureEditDialog)
        m_assPictureEditDialog->markClosing();
    event->accept();
}

void SubtitleEditPage::enterEvent(QEvent* event)
{
    // The hot keys are held only while the pointer is over the page. Leaving, hiding, a
    // deactivated window and destruction each release them.
    registerHotKeys();
    QWidget::enterEvent(event);
}

void SubtitleEditPage::leaveEvent(QEvent* event)
{
    releaseHotKeys();
    QWidget::leaveEvent(event);
}

void SubtitleEditPage::hideEvent(QHideEvent* event)
{
    releaseHotKeys();
    QWidget::hideEvent(event);
}

// Registers Alt+Space and Alt+F4 system-wide where a shortcut setting uses them, since the window
// system normally takes these for itself. Other sequences are passed over here.
void SubtitleEditPage::registerHotKeys()
{
    for (auto it = m_shortcutHandlers.cbegin(); it != m_shortcutHandlers.cend(); ++it) {
        // One setting may hold several sequences: "Ctrl+K;Alt+Space" gives two, of which only the
        // second gets a slot. Empty pieces are dropped, so an empty setting registers nothing.
        const QStringList sequences =
            GlobalSettings::instance()->value(it.key()).split(QLatin1Char(';'), Qt::SkipEmptyParts);
        for (const QString& sequence : sequences) {
            QxtGlobalShortcut** slot = sequence == QLatin1String("Alt+Space") ? &m_altSpaceHotKey
                : sequence == QLatin1String("Alt+F4")                        ? &m_altF4HotKey
                                                                             : nullptr;
            if (!slot)
                continue;
            // An earlier registration is released before the new one, as the same keys cannot be
            // registered twice. Where two settings name the same sequence, the one visited last
            // holds it.
            if (*slot)
                Common::safeDeleteShortcut(*slot);
            // The handler is copied into the callback, so it does not depend on the iterator or on
            // the map staying unchanged.
            const std::function<void()> handler = it.value();
            *slot = Common::registerGlobalShortcut(QKeySequence(sequence), this,
                                                   [handler](const QString&) {
                                                       if (handler)
                                                           handler();
                                                   });
        }
    }
}

void SubtitleEditPage::releaseHotKeys()
{
    if (m_altSpaceHotKey)
        Common::safeDeleteShortcut(m_altSpaceHotKey);
    if (m_altF4HotKey)
        Common::safeDeleteShortcut(m_altF4HotKey);
}

bool SubtitleEditPage::isEditPageTab(int tab) const
{
    return tab == 1 || tab == 2;
}

void SubtitleEditPage::onPrePageChanged(int tab)
{
    // Moving between tabs 1 and 2 keeps the task running. A page that is not visible leaves the
    // window's single task slot alone, as another may be using it.
    if (!m_window || !isVisible() || isEditPageTab(tab))
        return;
    // Stopped before it is emptied, because calling an empty std::function throws.
    m_window->setPeriodicTaskActive(false);
    m_window->setPeriodicTask({});
}

void SubtitleEditPage::onPostPageChanged(int tab)
{
    // An online task gets no watch on its subtitle file, so the slot is left as it is.
    if (!m_window || !isEditPageTab(tab) || queryProjectState().isOnlineTask)
        return;
    // The task is in place before the slot is switched on, the reverse of the order used when
    // leaving.
    m_window->setPeriodicTask([this] { onSubFileModifiedMonitorTimeout(); });
    m_window->setPeriodicTaskActive(true);
}
