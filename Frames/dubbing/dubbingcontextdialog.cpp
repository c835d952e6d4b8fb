// The workspace's construction, the operations its hosts call, its keys and its end.

#include "Frames/dubbing/dubbingcontextdialog.h"

#include "ui_dubbingcontextdialog.h"

#include "Frames/dubbing/dubbingworker.h"
#include "Frames/edit/editpagehost.h"
#include "Frames/voices/voiceactorlistdialog.h"
#include "Frames/voices/voicetracklistdialog.h"
#include "core/common_files.h"
#include "core/common_paths.h"
#include "core/delaytask.h"
#include "table/commonitemfilterbase.h"
#include "table/subtitletabledelegate.h"
#include "core/globalsettings.h"
#include "table/subtitletablemodel.h"
#include "timeline/audioaxisitemwidget.h"
#include "timeline/audiowaveformitemwidget.h"
#include "timeline/audiowaveformwidget.h"
#include "timeline/axiscontainer.h"
#include "timeline/axispaneldub.h"
#include "widgets/common_views.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QDialog>
#include <QGridLayout>
#include <QKeyEvent>
#include <QScrollBar>
#include <QStandardItem>
#include <QThread>

namespace {

// The longest time the destructor blocks the interface while waiting for the worker thread to end.
constexpr int kThreadStopWaitMs = 1000;
// The shortest time span the main track is drawn for. Audio of 45 s is laid out on 60000 ms, audio
// of 90 s on its own 90000 ms.
constexpr int kMinimumTrackScaleMs = 60000;
// Rows put in while loading are finished on a turn of their own, this long after the table
// announces them.
constexpr int kFinishInsertedRowsMs = 10;

// One host shared by the dialogs that were given none. It is made on first use and outlives them,
// so its address can be kept in m_host.
EditPageHost& defaultHost()
{
    static EditPageHost host;
    return host;
}

} // namespace

// The project path is kept as a pointer, not copied: later changes of the caller's string are seen
// here, and the string must outlive the dialog and its worker. The set-up steps run in a fixed
// order, since the tracks, table, worker and output all use the widgets made by setupUi().
DubbingContextDialog::DubbingContextDialog(QWidget* parent, int mode,
                                           const QString* projectFilePath,
                                           ModifiedHandler modified, InputArgsProvider inputArgs)
    : QWidget(parent)
    , ui(new Ui::DubbingContextDialog)
    , m_dubMode(mode)
    , m_projectFilePath(projectFilePath)
    , m_modifiedCallback(std::move(modified))
    , m_extraInputArgsCallback(std::move(inputArgs))
    , m_host(&defaultHost())
{
    // Qt can queue a signal to another thread only when its argument types are registered, so this
    // is done before any such signal is sent.
    qRegisterMetaType<OutputVideoArgs>("OutputVideoArgs");
    // A plain QWidget subclass does not paint a style sheet background unless this attribute is
    // set.
    setAttribute(Qt::WA_StyledBackground);
    setStyleSheet(Common::readTextFile(QStringLiteral(":/qss/dub_context.qss"),
                                       QStringLiteral("UTF-8")));
    ui->setupUi(this);
    setUpForm();
    // onPageToggled() looks up the page in this map, so it must be filled before the buttons are
    // connected and checked below.
    m_pageButtons = {{ui->optionBtn, ui->optionPage},
                     {ui->separateBtn, ui->separatePage},
                     {ui->overlapBtn, ui->overlapPage},
                     {ui->outputBtn, ui->outputPage}};
    setUpTracks();
    ui->scrollArea->verticalScrollBar()->installEventFilter(this);
    const QList<QPair<ClickableLabel*, QAbstractButton*>> headers{
        {ui->optionClickLabel, ui->optionBtn},
        {ui->separateClickLabel, ui->separateBtn},
        {ui->overlapClickLabel, ui->overlapBtn},
        {ui->outputClickLabel, ui->outputBtn}};
    for (const auto& header : headers) {
        QAbstractButton* button = header.second;
        connect(header.first, &ClickableLabel::clicked, button, &QAbstractButton::toggle);
    }
    for (QAbstractButton* button : m_pageButtons.keys()) {
        connect(button, &QAbstractButton::toggled, this, &DubbingContextDialog::onPageToggled);
        // Connected first and checked second, so that the change runs the slot and opens the page
        // that belongs to the button.
        button->setChecked(true);
    }
    setUpTable();
    setUpFilters();
    m_overlapRefreshDelay = new DelayTask(0, this);
    m_overlapRefreshDelay->setInterval(100);
    m_overlapRefreshDelay2 = new DelayTask(0, this);
    m_overlapRefreshDelay2->setInterval(100);
    m_insertedWhileLoading = new DelayTask(DelayTask::StartWhenIdle, this);
    m_insertedWhileLoading->setInterval(kFinishInsertedRowsMs);
    setUpWorker();
    setUpDragSettings();
    setUpOutput();
    // Each click on a header flips the one order kept for the whole table, whichever column is
    // hit: ascending on one column is followed by descending on the next. The sorting itself is
    // left to whoever receives the signal.
    connect(ui->tableView->horizontalHeader(), &QHeaderView::sectionClicked, this,
            [this](int column) {
                m_sortOrder = m_sortOrder == Qt::AscendingOrder ? Qt::DescendingOrder
                                                                : Qt::AscendingOrder;
                emit sortRequested(column, m_sortOrder);
            });
}

// Every running pass is asked to stop before the thread is; a thread that does not end in time
// is left to end on its own, taking the worker with it.
DubbingContextDialog::~DubbingContextDialog()
{
    emit dubTerminate();
    emit synthesisTerminate();
    emit eliminateTerminate();
    // Cuts the worker's signals to this object, so that results of a pass still ending do not
    // reach a dialog that is being taken apart.
    disconnect(m_dubWorker, nullptr, this, nullptr);
    m_workerThread->quit();
    // Once the thread has ended nothing runs in the worker any more, and it can be deleted
    // directly from this thread.
    if (m_workerThread->wait(kThreadStopWaitMs)) {
        delete m_dubWorker;
    } else {
        // As a child the thread would be deleted together with the dialog, and Qt aborts the
        // program when a running QThread is destroyed. Without a parent it lives on, and its
        // finished signal then disposes of the worker and of the thread itself.
        m_workerThread->setParent(nullptr);
        connect(m_workerThread, &QThread::finished, m_dubWorker, &QObject::deleteLater);
        connect(m_workerThread, &QThread::finished, m_workerThread, &QObject::deleteLater);
    }
    qDeleteAll(m_filters);
    delete ui;
}

// The thread starts with an empty event loop; the worker is made in this thread, set up by direct
// calls and moved over as the last step of connectWorker(). From then on it is driven through
// signals.
void DubbingContextDialog::setUpWorker()
{
    m_workerThread = new QThread(this);
    m_workerThread->setObjectName(QStringLiteral("dubbingWorkerThread"));
    m_workerThread->start(QThread::InheritPriority);
    m_dubWorker = DubbingWorker::create(m_projectFilePath, m_dubMode);
    m_dubWorker->setExtraInputArgsCallback(m_extraInputArgsCallback);
    // The types carried by the signals between the two threads are registered by name before the
    // connections are made; a queued signal with an unregistered argument would not be delivered.
    qRegisterMetaType<QList<QStandardItem*>>("QList<QStandardItem*>");
    qRegisterMetaType<SubCtx::SubtitleDialog>("SubCtx::SubtitleDialog");
    qRegisterMetaType<SubCtx::VoiceCharacter>("SubCtx::VoiceCharacter");
    qRegisterMetaType<SubCtx::SubtitleVoiceCharacters>("SubCtx::SubtitleVoiceCharacters");
    qRegisterMetaType<SubCtx::VoiceTrack>("SubCtx::VoiceTrack");
    qRegisterMetaType<QList<DubSpeakerInfo>>("QList<DubSpeakerInfo>");
    connectWorker();
}

// Wires both directions while the worker still belongs to this thread. The connections are
// automatic, so Qt decides at each emit: after the move, requests run in the worker thread and the
// answers run in this one.
void DubbingContextDialog::connectWorker()
{
    using W = DubbingWorker;
    DubbingWorker* w = m_dubWorker;
    connect(this, &DubbingContextDialog::attachPendingList, w, &W::onAttachDubPendingList);
    connect(this, &DubbingContextDialog::processNext, w, &W::onDubNext);
    connect(this, &DubbingContextDialog::dubDialog, w, &W::onDubDialog);
    connect(this, &DubbingContextDialog::synthesisOutput, w, &W::onSynthesisOutput);
    connect(this, &DubbingContextDialog::synthesisAudioOutput, w, &W::onSynthesisAudioOutput);
    connect(this, &DubbingContextDialog::dubTerminate, w, &W::onDubTerminate);
    connect(this, &DubbingContextDialog::synthesisTerminate, w, &W::onSynthesisTerminate);
    connect(this, &DubbingContextDialog::dubItemUpdateCheck, w, &W::onDubItemUpdateCheck);
    connect(this, &DubbingContextDialog::eliminateVocals, w, &W::onEliminateVocals);
    connect(this, &DubbingContextDialog::eliminateTerminate, w, &W::onEliminateTerminate);
    connect(this, &DubbingContextDialog::replaceAudioChanged, w, &W::onReplaceAudio);
    connect(w, &W::dubStart, this, &DubbingContextDialog::onDubStart);
    connect(w, &W::dubComplete, this, &DubbingContextDialog::onDubComplete);
    connect(w, &W::dubFinished, this, &DubbingContextDialog::onDubFinished);
    connect(w, &W::dubTerminated, this, &DubbingContextDialog::onDubTerminated);
    // processNext is itself a signal, connected above to onDubNext. The worker's request for the
    // next line thus passes through this thread's event loop and returns to the worker as a new
    // event.
    connect(w, &W::dubNext, this, &DubbingContextDialog::processNext);
    connect(w, &W::dubItemUpdated, this, &DubbingContextDialog::onDubItemUpdated);
    // The overlaps are worked out again only when the check reports that something was updated.
    connect(w, &W::dubItemUpdateFinished, this, [this](bool update) {
        if (update)
            refreshOverlaps(true, false);
    });
    // The calculated weights go into the edit fields with up to six significant digits: 0.33333333
    // is shown as 0.333333.
    connect(w, &W::autocalcSound, this, [this](double music, double vocal) {
        ui->musicWtLe->setText(QString::number(music, 'g', 6));
        ui->vocalsWtLe->setText(QString::number(vocal, 'g', 6));
    });
    // Qt moves an object only from the thread it lives in and only when it has no parent. After
    // this line direct calls into the worker would run in the wrong thread.
    w->moveToThread(m_workerThread);
}

// Lays out four rows in a one-column table: row 0 holds the main waveform with the dubbing axis
// beside it, rows 1 to 3 the separation tracks. The row numbers are used again for the focus mark
// and by setAudioFile(), which fetches the container from row 0.
void DubbingContextDialog::setUpTracks()
{
    QTableWidget* table = ui->tableWidget;
    table->setColumnCount(1);
    table->setRowCount(4);
    table->setHorizontalHeader(new AudioAxisItemWidget(Qt::Horizontal, this));
    table->verticalHeader()->hide();
    table->setHorizontalScrollMode(QAbstractItemView::ScrollPerPixel);
    table->setVerticalScrollMode(QAbstractItemView::ScrollPerPixel);
    table->horizontalScrollBar()->setSingleStep(5);
    table->verticalScrollBar()->setSingleStep(5);
    table->setAutoScroll(false);
    // Each track is made where the table keeps it: a widget moved there from elsewhere has its
    // whole tree matched against the style sheets a second time.
    auto* container = new QWidget(table->viewport());
    container->setObjectName(QStringLiteral("mainTrackContainer"));
    m_mainTrack = new AudioWaveformItemWidget(container);
    m_mainTrack->setTrackType(0, 0, 0);
    m_mainTrack->setAxisDuration(kMinimumTrackScaleMs);
    // The pairs become the second and third arguments of setTrackType(), and their order fixes the
    // table rows. The row count set above must match: one main track plus these three.
    const QList<QPair<int, int>> kinds{{1, 0}, {3, 1}, {3, 2}};
    for (const auto& kind : kinds) {
        auto* track = new AudioWaveformItemWidget(table->viewport());
        track->setTrackType(0, kind.first, kind.second);
        m_separationTracks << track;
    }
    // The main track and the first separation track form an exclusive group, so one of the two is
    // the chosen source. The main track starts checked and the other box disabled, which keeps the
    // user from switching at first.
    auto* group = new QButtonGroup(this);
    for (AudioWaveformItemWidget* track : {m_mainTrack, m_separationTracks.first()}) {
        track->checkBox()->setAutoExclusive(true);
        group->addButton(track->checkBox());
    }
    m_mainTrack->setChecked(true);
    m_separationTracks.first()->checkBox()->setEnabled(false);
    auto* grid = new QGridLayout(container);
    grid->setContentsMargins(0, 0, 0, 0);
    grid->setColumnMinimumWidth(0, 50);
    grid->addWidget(m_mainTrack, 0, 0);
    auto* axis = new AxisContainer(container);
    axis->setObjectName(QStringLiteral("dubAxisContainer"));
    // The axis shows no scroll bars of its own; it sits inside a table cell, and the surrounding
    // table does the scrolling.
    axis->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    axis->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    axis->horizontalScrollBar()->setEnabled(false);
    grid->addWidget(axis, 0, 1);
    table->setCellWidget(0, 0, container);
    table->setRowHeight(0, 100);
    // Row 0 is taken by the main track, so the track at index 0 goes to row 1, and so on.
    for (int i = 0; i < m_separationTracks.size(); ++i) {
        table->setCellWidget(i + 1, 0, m_separationTracks.at(i));
        table->setRowHeight(i + 1, m_separationTracks.at(i)->sizeHint().height());
    }
    table->resizeColumnsToContents();
    // The main track is put at the head of the list so that a list index equals its table row. The
    // pressed row gets the focus mark, and the others lose it.
    connect(table, &QTableWidget::cellPressed, this, [this](int row, int) {
        QList<AudioWaveformItemWidget*> rows{m_mainTrack};
        rows << m_separationTracks;
        for (int i = 0; i < rows.size(); ++i)
            rows.at(i)->setShowFocus(i == row);
    });
    m_dubPanel = new AxisPanelDub(axis);
    axis->setAxisPanel(m_dubPanel);
    m_dubPanel->setSettledLines(
        [this](BlockKeyType key, ExtraData& settled) { fillSettledLines(key, settled); });
    connect(m_dubPanel, &AxisPanelDub::dialogBlockChanged, this,
            &DubbingContextDialog::dialogBlockChanged);
    connect(m_dubPanel, &AxisPanelDub::rangeChanged, m_mainTrack,
            &AudioWaveformItemWidget::onRangeChanged);
    // The key of a block is the address of its table item, which is how a click on the axis finds
    // the row to select. A null block selects nothing.
    connect(m_dubPanel, &AxisPanelDub::dialogBlockSelected, this, [this](DialogBlock* block) {
        if (block)
            selectItemRow(static_cast<QStandardItem*>(const_cast<void*>(block->key)));
    });
}

// The host is not owned: the destructor leaves it alone, so it must outlive its use here. Passing
// null goes back to the shared default.
void DubbingContextDialog::setHost(EditPageHost* host)
{
    m_host = host ? host : &defaultHost();
}

int DubbingContextDialog::mode() const
{
    return m_dubMode;
}

SubtitleModelBase* DubbingContextDialog::model() const
{
    return m_subtitleModel;
}

// Null when no model is set or when the model is of another kind, so callers have to check.
SubtitleTableModel* DubbingContextDialog::tableModel() const
{
    return qobject_cast<SubtitleTableModel*>(m_subtitleModel.data());
}

// The file is loaded first because its duration sets the scale. The scale in turn comes before the
// size hint is read, and the column is fitted last, once the container has its new fixed width.
void DubbingContextDialog::setAudioFile(const QString& path)
{
    m_mainTrack->loadFile(path);
    AudioWaveformWidget* waveform = m_mainTrack->waveformWidget();
    m_mainTrack->setAxisDuration(qMax(waveform->mediaDuration(), kMinimumTrackScaleMs));
    if (QWidget* container = ui->tableWidget->cellWidget(0, 0))
        container->setFixedWidth(m_mainTrack->sizeHint().width());
    ui->tableWidget->resizeColumnsToContents();
}

QString DubbingContextDialog::audioFile() const
{
    return m_mainTrack->waveformWidget()->sourceFile();
}

void DubbingContextDialog::setVideoPath(const QString& path)
{
    ui->videoPathEdit->setText(path);
    // Applies the selected bitrate preset again after the path has changed, without the user
    // having to touch the box.
    applyBitratePreset(ui->bitrateCmb->currentIndex());
}

void DubbingContextDialog::setDuration(int ms)
{
    m_dubPanel->setMediaDuration(ms);
}

// The disabled "dub all" button doubles as the sign of a running dub, so code that changes its
// state also changes this answer. Synthesis has a flag of its own.
bool DubbingContextDialog::isBusy() const
{
    return !ui->allDubbingPushButton->isEnabled() || m_synthesizing;
}

// Stops a dub through the same slot as the stop button. Synthesis is merely asked to stop by a
// signal the worker handles in its own thread, so isBusy() can still be true when this returns.
void DubbingContextDialog::stopAll()
{
    if (!ui->allDubbingPushButton->isEnabled())
        on_allDubbingStopPushButton_clicked();
    if (!ui->synthesisOutputPushButton->isEnabled() && m_synthesizing)
        emit synthesisTerminate();
}

void DubbingContextDialog::setControlsEnabled(bool on)
{
    ui->frame_9->setEnabled(on);
    ui->scrollAreaWidgetContents->setEnabled(on);
}

void DubbingContextDialog::setVideoPathVisible(bool visible)
{
    ui->label_15->setVisible(visible);
    ui->videoPathEdit->setVisible(visible);
    ui->videoPathPushButton->setVisible(visible);
}

void DubbingContextDialog::setSaveButtonVisible(bool visible)
{
    ui->saveBtn->setVisible(visible);
}

void DubbingContextDialog::setTagColors(const QMap<QString, QColor>& colors)
{
    m_dubDelegate->setHighlightMap(colors);
    // The new colours do not repaint the table by themselves, so its viewport is asked to redraw.
    ui->tableView->viewport()->update();
}

QTableView* DubbingContextDialog::tableView() const
{
    return ui->tableView;
}

QCheckBox* DubbingContextDialog::dragCheckBox() const
{
    return ui->dragChk;
}

// Works only as a slot of the page buttons: the sender picks the page. A direct call has no
// sender, finds no page and does nothing.
void DubbingContextDialog::onPageToggled(bool checked)
{
    if (QWidget* page = m_pageButtons.value(qobject_cast<QAbstractButton*>(sender())))
        page->setVisible(checked);
}

bool DubbingContextDialog::event(QEvent* e)
{
    if (e->type() == QEvent::Show)
        makeCharacterLists();
    // Qt sends this event before it looks for a matching shortcut; accepting it keeps the shortcut
    // from firing. The plain keys S and A are acted on right here, and only while one of their
    // flags is set. S works for either the actor or the track list, A for the track list alone.
    // With any modifier held, the event goes on to the base class.
    if (e->type() == QEvent::ShortcutOverride) {
        auto* key = static_cast<QKeyEvent*>(e);
        if (key->modifiers() == Qt::NoModifier && key->key() == Qt::Key_S
            && (m_actorListKeyS || m_trackListKeyS)) {
            assignCharacterByKey();
            e->accept();
            return true;
        }
        if (key->modifiers() == Qt::NoModifier && key->key() == Qt::Key_A && m_trackListKeyA) {
            addTimeSlotsByKey();
            e->accept();
            return true;
        }
    }
    return QWidget::event(e);
}

// Swallows wheel events on the vertical scroll bar of the options area, so the wheel over that bar
// does not move it. Everything else passes through.
bool DubbingContextDialog::eventFilter(QObject* object, QEvent* e)
{
    return object == ui->scrollArea->verticalScrollBar() && e->type() == QEvent::Wheel;
}

void DubbingContextDialog::keyPressEvent(QKeyEvent* e)
{
    // Tests the Control bit alone, so Ctrl+Shift+Z counts as undo as well.
    const bool ctrl = e->modifiers() & Qt::ControlModifier;
    if (ctrl && e->key() == Qt::Key_Z) {
        emit tryUndo();
    } else if (ctrl && e->key() == Qt::Key_Y) {
        // Delete removes lines only while the table has the focus, so the key keeps its normal
        // meaning elsewhere in the form.
        emit tryRedo();
    } else if (e->key() == Qt::Key_Delete && ui->tableView->hasFocus()) {
        on_removeLinesButton_clicked();
    } else if (ctrl && e->key() == Qt::Key_S) {
        // Ctrl+S ends here even when the save button is hidden and nothing is emitted. The other
        // keys handled above still go on to the base class.
        if (ui->saveBtn->isVisible())
            emit saveSignal();
        return;
    }
    QWidget::keyPressEvent(e);
}

void DubbingContextDialog::inform(const QString& text, QWidget* parent)
{
    m_host->inform(text, parent);
}

void DubbingContextDialog::toast(const QString& text)
{
    m_host->toast(this, text, QSize(200, 80), 3000);
}

QWidget* DubbingContextDialog::createDialog(int kind, QWidget* parent,
                                            const SubCtx::SubtitleData& document)
{
    EditPageHost::DialogArgs args;
    args.mode = m_dubMode;
    // The argument structure takes a non-const pointer, hence the cast. The dialog made by the
    // host receives the same string object this one was given, not a copy.
    args.currentFile = const_cast<QString*>(m_projectFilePath);
    args.document = document;
    args.model = m_subtitleModel;
    return m_host->createDialogWith(static_cast<EditPageHost::Dialog>(kind), parent, args);
}

int DubbingContextDialog::execDialog(QDialog* dialog)
{
    return m_host->execDialog(dialog);
}

QList<int> DubbingContextDialog::selectedRows() const
{
    // A view has no selection model until a model is set on it; the selection then counts as
    // empty.
    if (!ui->tableView->selectionModel())
        return {};
    return Common::selectedVisibleRows(ui->tableView);
}

// Picks one of the four dub records a line carries: mode 1 moves to the second pair, dubbing the
// original adds one. Mode 1 with the original gives 2 + 1 = 3; any other mode with the translation
// gives 0.
int DubbingContextDialog::recordIndex() const
{
    return (m_dubMode == 1 ? 2 : 0) + (GlobalSettings::instance()->dubTargetIsTranslation ? 0 : 1);
}

// The array must keep the order recordIndex() counts in: 0 dubTrans, 1 dubOrigin, 2 cloneTrans, 3
// cloneOrigin. The reference points into the line passed in, so writing through it changes that
// line, and it is valid no longer than the line is.
SubCtx::DubData& DubbingContextDialog::currentRecord(SubCtx::SubtitleDialog& line) const
{
    SubCtx::DubData* records[] = {&line.dubTrans, &line.dubOrigin, &line.cloneTrans,
                                  &line.cloneOrigin};
    return *records[recordIndex()];
}

const SubCtx::DubData& DubbingContextDialog::currentRecord(const SubCtx::SubtitleDialog& line) const
{
    // Casting const away only reuses the lookup above; nothing is written, and the result is const
    // again.
    return currentRecord(const_cast<SubCtx::SubtitleDialog&>(line));
}

// Follows the same setting as recordIndex(), so the text spoken and the record it is kept in
// belong to the same language.
QString DubbingContextDialog::dubText(const SubCtx::SubtitleDialog& line) const
{
    return GlobalSettings::instance()->dubTargetIsTranslation ? line.ext.translation
                                                              : line.ext.original;
}

// Resets the record in place. Fields other than these four keep their values, and nothing on disk
// is touched here.
void DubbingContextDialog::discardDub(SubCtx::DubData& record)
{
    record.status = 1;
    record.duration = 0;
    record.videoScale = 1.0;
    record.text.clear();
}

// Reads the project path at the time of the call, so a project saved elsewhere is followed.
// Without a path pointer an empty path is passed on.
QString DubbingContextDialog::dubFilePath(const QString& fileName) const
{
    return Common::dubbingFilePath(m_projectFilePath ? *m_projectFilePath : QString(), fileName);
}

// The handler is optional; a host that passed none is simply not told about changes.
void DubbingContextDialog::notifyModified()
{
    if (m_modifiedCallback)
        m_modifiedCallback(true);
}
