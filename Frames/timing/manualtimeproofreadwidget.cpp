// Construction of the manual timing page: the form and what is set up after it, the panel, the
// project manager and table editor, the line text popup, the timers, page activation and the
// saved splitter layout.

#include "Frames/timing/manualtimeproofreadwidget.h"

#include "ui_manualtimeproofreadwidget.h"

#include "core/common_files.h"
#include "core/common_paths.h"
#include "core/constants.h"
#include "document/subctx_lines.h"
#include "formats/subtitlelinguistbase.h"
#include "Frames/timing/timingpagewindow.h"
#include "media/mediatool.h"
#include "player/bakaplayer.h"
#include "project/projectmanage.h"
#include "table/modifysubtitlecommand.h"
#include "table/subtitletableeditor.h"
#include "table/subtitletablemodel.h"
#include "timeline/axispanelwave.h"
#include "widgets/common_boxes.h"
#include "widgets/common_views.h"
#include "widgets/dialogeditpopupwindow.h"
#include "widgets/dragdropproxy.h"
#include "widgets/messagewidget.h"

#include <QDir>
#include <QDropEvent>
#include <QFile>
#include <QFileInfo>
#include <QMimeData>
#include <QTimer>
#include <QUndoStack>

#include <memory>

namespace {

using GS = GlobalSettings;

// Page index that onPostPageChanged and onPrePageChanged compare their argument with. If the
// page's index changes, this must change too, or the timers and the periodic task would follow the
// wrong page.
constexpr int kOwnTab = 11;
constexpr int kAxisFrameHeight = 250;
constexpr int kOverlapIntervalMs = 5000;
const QColor kDefaultTagColor(QStringLiteral("#4affff"));

} // namespace

SubCtx::SubtitleTag ManualTimeProofreadWidget::defaultTag()
{
    SubCtx::SubtitleTag tag;
    tag.top = kDefaultTagName;
    tag.name = kDefaultTagName;
    tag.color = kDefaultTagColor;
    tag.inUse = 1;
    tag.builtin = 1;
    return tag;
}

// The setup order matters. The form must exist before any init step touches it, initPage creates
// the undo stack that initProject hands to the table editor, and initAxisPanel creates the panel
// that later steps may use.
ManualTimeProofreadWidget::ManualTimeProofreadWidget(QWidget* parent)
    : QWidget(parent)
    , ui(new Ui::ManualTimeProofreadWidget)
    , currentTag(defaultTag())
{
    tags = {currentTag};
    // The player's subtitle and the sound pictures are written there.
    QDir().mkpath(Common::tempPath());
    setStyleSheet(Common::readTextFile(QStringLiteral(":/qss/manual_time_proofread.qss")));
    ui->setupUi(this);
    initPage();
    initAxisPanel();
    initProject();
    initContextMenu();
    initDialogEditPopup();
    initShortcuts();
    initTimers();
    connectPlaybackAndView();
    connectTimingOperations();

    keepCurrentVideo = false;
    // The casts give the braced list a single element type, which the range-based loop needs to
    // deduce it.
    for (QWidget* hidden : {static_cast<QWidget*>(ui->submitCurDlgBlockButton),
                            static_cast<QWidget*>(ui->addDialogForSelectedWaves),
                            static_cast<QWidget*>(ui->hideDialogSettingButton)})
        hidden->hide();
    // Nothing is open yet. Passing false leaves the close button as it is, so that button is
    // disabled separately on the next line.
    setProjectButtonsEnabled(false);
    ui->closeButton->setEnabled(false);

    auto* proxy = new DragDropProxy(this);
    proxy->setTarget(this);
    connect(proxy, &DragDropProxy::dropTriggered, this, [this](QDropEvent* event) {
        // A drop without URLs, such as dragged text, is left unaccepted and opens nothing.
        if (!event->mimeData()->hasUrls())
            return;
        event->acceptProposedAction();
        openDroppedFiles(event->mimeData()->urls());
    });
}

ManualTimeProofreadWidget::~ManualTimeProofreadWidget()
{
    // Comes first, while the form and the members are still intact, because the writer's
    // completion callback enters onBufferWritten on this page.
    waitForBufferWrite();
    bufferTimer->stop();
    overlapTimer->stop();
    // The jobs still running report as they are killed on their way out, when the form is gone.
    for (QObject* job : {static_cast<QObject*>(extractTool), static_cast<QObject*>(wavesProcess),
                         static_cast<QObject*>(spectrumProcess)})
        job->disconnect(this);
    ++generation;
    if (!tempAudioFile.isEmpty())
        QFile::remove(tempAudioFile);
    removeRenderedSubtitle();
    delete ui;
}

void ManualTimeProofreadWidget::setMainWindow(TimingPageWindow* mainWindow)
{
    // Only the pointer is kept: the destructor does not delete the window. It may be null, and the
    // page-change handlers check for that before using it.
    window = mainWindow;
}

void ManualTimeProofreadWidget::initPage()
{
    lastStartSeekTime = 0;
    lastEndSeekTime = 0;
    // No row has this index, so the first seek cannot match a remembered row.
    lastSeekRow = -1;
    VideoPlayerWrapWidget* wrap = ui->playerWrapWidget;
    wrap->setFillButtonsVisible(true);
    wrap->setSpeedVisible(true);
    // Builds one click handler per path field. The handler captures the field, not its text, so
    // the path is read at click time and follows later edits. An empty path, a folder or a file
    // that has since gone makes the click do nothing.
    auto revealer = [](QLineEdit* edit) {
        return [edit] {
            const QString path = edit->text().trimmed();
            if (QFileInfo(path).isFile())
                Common::showInExplorer(path);
        };
    };
    connect(ui->videoPathLabel, &ClickableLabel::clicked, this, revealer(ui->videoPathEdit));
    connect(ui->subtitlePathLabel, &ClickableLabel::clicked, this, revealer(ui->subtitlePathEdit));
    connect(wrap, &VideoPlayerWrapWidget::setVideo, this, &ManualTimeProofreadWidget::openVideo);
    connect(wrap, &VideoPlayerWrapWidget::setProject, this, &ManualTimeProofreadWidget::openProject);
    connect(wrap, &VideoPlayerWrapWidget::closed, this, &ManualTimeProofreadWidget::videoFileUnloaded);
    connect(wrap->player(), &BakaPlayer::timeChanged, this, &ManualTimeProofreadWidget::followPlayback);
    wrap->player()->setVideoDropHint();
    // Shared undo history: initProject passes this stack to the table editor, and
    // onDialogTextChanged pushes the popup's edits onto it, so both kinds of edit are undone in
    // the order they were made.
    undoStack = new QUndoStack(this);
    connect(undoStack, &QUndoStack::indexChanged, this,
            &ManualTimeProofreadWidget::onUndoStackIndexChanged);
}

void ManualTimeProofreadWidget::initAxisPanel()
{
    ui->locateAxisFlagButton->hide();
    panel = new AxisPanelWave;
    panel->setObjectName(QStringLiteral("panel"));
    panel->setFrameInfo(ui->playerWrapWidget->player()->frameInfo());
    ui->axisContainer->setAxisPanel(panel);
    ui->axisFrame->setFixedHeight(kAxisFrameHeight);
    ui->wavesLabel->hide();
    // Lets eventFilter see the container's resize events and put the generate frame back in place.
    ui->axisContainer->installEventFilter(this);
    ui->absorbButton->setChecked(true);
    GS* settings = GS::instance();
    // Only the exact text "1" turns hiding on; any other stored value, including an empty one,
    // leaves it off.
    panel->setHideDialogEnabled(settings->value(GS::DurationDialogHiddenEnabled) == QLatin1String("1"));
    panel->setHideDialogThreshold(settings->value(GS::DurationHiddenThreshold).toInt());

    buildGenerateFrame();
    ui->axisHScaleSlider->hide();
    ui->axisVScaleSlider->hide();
    connectBlocksToModel();
    // The panel is the context object, so the connection ends with the panel and the lambda cannot
    // run on a destroyed one. The narrowing to int holds for times up to about 24 days in
    // milliseconds.
    connect(ui->playerWrapWidget->player(), &BakaPlayer::intensiveTimeChanged, panel,
            [this](qint64 ms) { panel->setPlayTime(int(ms)); });
}

void ManualTimeProofreadWidget::initProject()
{
    SubtitleTableView* table = ui->subtitleTable;
    connect(table, &SubtitleTableView::sortRequested, this,
            &ManualTimeProofreadWidget::onSubtitleSortRequested);
    connect(table, &SubtitleTableView::dialogTextCommitted, this,
            &ManualTimeProofreadWidget::onDialogTextCommitted);
    connect(table, &QAbstractItemView::doubleClicked, this,
            &ManualTimeProofreadWidget::onSubtitleDoubleClicked);
    using Column = SubtitleTableModel::SubtitleTableColumn;
    table->applyTableSection(SubtitleTableView::sectionNumberOfColumns(
        {Column::IndexColumn, Column::FromColumn, Column::ToColumn, Column::DialogColumn,
         Column::CharCountColumn, Column::WordSpeedColumn, Column::DurationColumn}));

    // Three cases: an existing file is shown in the path field and loaded; a missing file is
    // reported and the current video is unloaded; an empty name does nothing, so a loaded video
    // stays.
    connect(table->subtitleModel(), &SubtitleModelBase::videoFileChanged, this,
            [this](const QString& file) {
                if (QFileInfo::exists(file)) {
                    ui->videoPathEdit->setText(file);
                    loadVideo(file, QString());
                } else if (!file.isEmpty()) {
                    showMessage(tr("Input video file not found!"));
                    unloadVideo();
                }
            });
    // The manager receives the addresses of projectData, subtitleFile and videoFile, so it works
    // on the page's own fields, not on copies. It must exist before connectProjectManage runs.
    projectManage = new ProjectManage(&projectData, table->subtitleModel(), &subtitleFile,
                                      &videoFile, this, true, 1);
    connectProjectManage();

    BakaPlayer* player = ui->playerWrapWidget->player();
    // The editor gets functions instead of fixed numbers, so it reads the playback position and
    // the length at the moment it needs them. The player pointer is captured by value because the
    // local variable ends with this method.
    const SubtitleTableEditor::PlayerTimes times{[player] { return int(player->currentTime()); },
                                                 [player] { return int(player->totalTime()); }};
    tableEditor = new SubtitleTableEditor(
        table, times, &newLineTags, {}, [this] { return checkSubtitleLoaded(); },
        [this] { return projectManage->checkProjectCreated(true); }, {}, {}, undoStack, nullptr,
        this);
    connect(tableEditor, &SubtitleTableEditor::showNotifyMessage, this,
            [this](const QString& text) { showMessage(text); });
    VideoPlayerWrapWidget* wrap = ui->playerWrapWidget;
    connect(wrap, &VideoPlayerWrapWidget::fillStartTime, tableEditor,
            [this] { tableEditor->fillStartTime(true); });
    connect(wrap, &VideoPlayerWrapWidget::fillEndTime, tableEditor,
            [this] { tableEditor->fillEndTime(true); });

    connect(this, &ManualTimeProofreadWidget::projectOpened, this,
            [this] { setProjectButtonsEnabled(true); });
    // Closing the project does not always disable the close button: while a video is still loaded
    // there is something left to close, so the button stays usable.
    connect(this, &ManualTimeProofreadWidget::projectClosed, this, [this] {
        setProjectButtonsEnabled(false);
        if (!ui->playerWrapWidget->player()->isLoaded())
            ui->closeButton->setEnabled(false);
    });
}

void ManualTimeProofreadWidget::setProjectButtonsEnabled(bool open)
{
    for (QPushButton* button : {ui->saveButton, ui->exportButton, ui->editSubtitleButton})
        button->setEnabled(open);
    // Deliberately one-sided: opening enables the close button, but a false argument does not
    // disable it. The projectClosed handler decides that, since it also looks at the player.
    if (open)
        ui->closeButton->setEnabled(true);
}

// The timers are only configured here, not started. onPostPageChanged starts both when the page is
// entered, and onPrePageChanged stops them when it is left.
void ManualTimeProofreadWidget::initTimers()
{
    overlapTimer = new QTimer(this);
    overlapTimer->setInterval(kOverlapIntervalMs);
    connect(overlapTimer, &QTimer::timeout, this,
            &ManualTimeProofreadWidget::on_clearOverlapButton_clicked);
    bufferTimer = new QTimer(this);
    // The setting counts seconds and QTimer wants milliseconds, so 30 becomes 30000. It needs to
    // be a positive number: an interval of 0 makes a QTimer fire whenever the event loop is idle.
    bufferTimer->setInterval(GS::instance()->value(GS::SubtitleRenderedInterval).toInt() * 1000);
    connect(bufferTimer, &QTimer::timeout, this, &ManualTimeProofreadWidget::onBufferSubTimeout);
    bufferWriter = new AutoSaveWriter(
        this, [this](const AutoSaveWriter::Done& done) { onBufferWritten(done); });
}

// ---- the line text popup ------------------------------------------------------------------

void ManualTimeProofreadWidget::initDialogEditPopup()
{
    dialogEditPopup = new DialogEditPopupWindow(this);
    dialogEditPopup->hide();
    connect(dialogEditPopup, &DialogEditPopupWindow::dialogTextChanged, this,
            &ManualTimeProofreadWidget::onDialogTextChanged);
    connect(dialogEditPopup, &DialogEditPopupWindow::currentRowEdit, this,
            &ManualTimeProofreadWidget::showCurrentRowInPopup);
    connect(dialogEditPopup, &DialogEditPopupWindow::nextRowEdit, this,
            &ManualTimeProofreadWidget::showNextRowInPopup);
}

// Writes the popup's text back to the table. The text is cut at line breaks, and the linguist,
// built from the current translation settings, sorts the pieces into translation and original. The
// row is checked because the table may have shrunk since the popup was filled.
void ManualTimeProofreadWidget::onDialogTextChanged(int row, const QString& text)
{
    SubtitleModelBase* model = ui->subtitleTable->subtitleModel();
    if (row < 0 || row >= model->rowCount())
        return;
    const std::unique_ptr<SubtitleLinguistBase> linguist(
        SubtitleLinguistBase::create(GS::instance()->translationProperty));
    // Works on a copy, so all fields other than the two texts keep their values. The model is
    // changed through the undo command, which makes the edit reversible.
    SubCtx::SubtitleDialog line = model->dialogAt(row);
    SubtitleLinguistBase::Texts texts;
    linguist->split(text.split(QLatin1Char('\n')), &texts);
    line.ext.translation = texts.first;
    line.ext.original = texts.second;
    undoStack->push(new ModifySubtitleCommand(ui->subtitleTable, {row}, {line}, nullptr));
}

// Acts as a toggle: the same request hides a visible popup. With no current cell the row is -1 and
// nothing is shown.
void ManualTimeProofreadWidget::showCurrentRowInPopup()
{
    if (dialogEditPopup->isVisible()) {
        dialogEditPopup->hide();
        return;
    }
    const int row = ui->subtitleTable->currentIndex().row();
    if (row >= 0)
        showRowInPopup(row);
}

void ManualTimeProofreadWidget::showNextRowInPopup()
{
    const int row = ui->subtitleTable->currentIndex().row();
    // Stops at the last line: with 10 rows, row 8 moves on to row 9, while row 9 gives 10 >= 10
    // and returns.
    if (row < 0 || row + 1 >= ui->subtitleTable->subtitleModel()->rowCount())
        return;
    // The selection moves along with the popup, so repeated requests walk down the table one row
    // at a time.
    ui->subtitleTable->selectRow(row + 1);
    showRowInPopup(row + 1);
}

// The counterpart of onDialogTextChanged: joins the two texts in the order the translation
// settings ask for. It does no range check, so callers must pass an existing row, as both popup
// slots do.
void ManualTimeProofreadWidget::showRowInPopup(int row)
{
    const SubCtx::SubtitleDialog line = ui->subtitleTable->subtitleModel()->dialogAt(row);
    dialogEditPopup->setDialogText(
        row, SubCtx::joinTexts(line.ext, GS::instance()->translationProperty.translationLineFirst));
    dialogEditPopup->show();
}

// ---- page activation and layout -----------------------------------------------------------

void ManualTimeProofreadWidget::onPostPageChanged(int tab)
{
    if (tab != kOwnTab)
        return;
    placeGenerateFrame();
    if (window) {
        window->setPeriodicTask([this] { onSubFileModifiedMonitorTimeout(); });
        window->setPeriodicTaskActive(true);
    }
    overlapTimer->start();
    bufferTimer->start();
}

void ManualTimeProofreadWidget::onPrePageChanged(int tab)
{
    // Runs before the switch, while the page being left is still visible. A change between two
    // other pages, say 3 to 5, finds this one hidden and returns, so it does not clear a periodic
    // task that this page did not set.
    if (!isVisible() || tab == kOwnTab)
        return;
    bufferTimer->stop();
    overlapTimer->stop();
    if (window) {
        // Deactivated before the task is cleared, the reverse of onPostPageChanged, so the window
        // is never left active with an empty task.
        window->setPeriodicTaskActive(false);
        window->setPeriodicTask({});
    }
}

bool ManualTimeProofreadWidget::event(QEvent* e)
{
    if (e->type() == QEvent::Shortcut)
        handleStandardShortcut(e);
    return QWidget::event(e);
}

bool ManualTimeProofreadWidget::eventFilter(QObject* watched, QEvent* e)
{
    if (watched == ui->axisContainer && e->type() == QEvent::Resize)
        placeGenerateFrame();
    // The resize is only observed, not consumed: the base class returns false, so the container
    // still handles it.
    return QWidget::eventFilter(watched, e);
}

QByteArray ManualTimeProofreadWidget::saveLayoutState() const
{
    return Common::saveSplitterStates({ui->mainSplitter, ui->leftSplitter});
}

void ManualTimeProofreadWidget::restoreLayoutState(const QByteArray& state)
{
    // Names the same splitters in the same order as saveLayoutState; change both lists together.
    Common::restoreSplitterStates(state, {ui->mainSplitter, ui->leftSplitter});
}

void ManualTimeProofreadWidget::showMessage(const QString& text, const QSize& size)
{
    Common::showMessage(this, text, size, 3000);
}

void ManualTimeProofreadWidget::information(const QString& text)
{
    Common::informationBox(text, tr("OK"), this, QString());
}
