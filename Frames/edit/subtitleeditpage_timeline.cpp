// The two timelines under the player: their blocks mirror the table's rows, edits made on them
// become undo commands, and the waveform and spectrum pictures under the blocks are made by
// ffmpeg and audiowaveform in the background.

#include "Frames/edit/subtitleeditpage.h"

#include "ui_subtitleeditpage.h"

#include "Frames/edit/editpagehost.h"
#include "core/common_parallel.h"
#include "core/common_paths.h"
#include "document/subctx_lines.h"
#include "document/subctx_overridetags.h"
#include "media/ffmpegdecode.h"
#include "media/mediatool.h"
#include "project/projectmanage.h"
#include "table/addnewlinescommand.h"
#include "table/modifysubtitlecommand.h"
#include "table/subtitletableeditor.h"
#include "table/subtitlemodelitem.h"
#include "table/subtitletablemodel.h"
#include "timeline/axiscontainer.h"
#include "timeline/axisimage.h"
#include "timeline/axispanelwave.h"
#include "timeline/axispanelwavebyframe.h"
#include "timeline/axisprocesswidget.h"
#include "widgets/common_views.h"

#include <QComboBox>
#include <QDebug>
#include <QFile>
#include <QHBoxLayout>
#include <QListView>
#include <QListWidget>
#include <QMenu>
#include <QProcess>
#include <QPushButton>
#include <QTime>
#include <QToolButton>
#include <QUndoStack>

#include <cmath>

namespace {
using Key = GlobalSettings::SettingKey;

// Both pictures are drawn at this scale and the panels are told the same number, so a block and
// the sound under it share one time axis. Changing it in one place changes all of them.
constexpr int kPixelsPerSecond = 50;
constexpr int kImageHeight = 128;
// Floor in milliseconds for the length of the main timeline: shorter media and an unloaded video
// still get a minute of axis.
constexpr int kMinimumTotalTime = 60000;
// Thirty minutes. It decides which message is shown when generation starts, not how the generation
// is done.
constexpr int kLongMediaMs = 1800000;
// Data roles on the audio track entries. The stream index is the file's own numbering and is read
// back when ffmpeg is told which stream to map.
constexpr int kStreamIndexRole = 5000;
constexpr int kCodecNameRole = 5001;
// Fewer new rows than this have their blocks made on the calling thread alone.
constexpr int kMinBlocksPerRange = 512;

// Works for times inside one day, for example 3723004 gives 01:02:03,004. A negative value or one
// of 24 hours and more makes an invalid QTime, whose text is empty.
QString clockText(int ms)
{
    return QTime::fromMSecsSinceStartOfDay(ms).toString(QStringLiteral("hh:mm:ss,zzz"));
}

// Taken by value because the tags are replaced inside the string itself; the caller's text keeps
// its tags.
QString strippedText(QString text)
{
    SubCtx::replaceAssTags(text, QString());
    return text;
}

// Builds what a panel draws for one line: the times as they are and both texts without override
// tags. The key is the row's first cell, which ties the block to its row without storing a row
// number that later inserts would make stale.
DialogBlock blockOfLine(BlockKeyType key, const SubCtx::SubtitleDialog& line)
{
    DialogBlock block;
    block.key = key;
    block.start = line.start;
    block.end = line.end;
    block.translation = strippedText(line.ext.translation);
    block.original = strippedText(line.ext.original);
    return block;
}

// The line a row's key cell holds, read without the model's lookup of the row.
const SubCtx::SubtitleDialog* lineOfKey(const QStandardItem* key)
{
    // The type is compared before the cast, since a plain QStandardItem in the key column holds no
    // line. Such a cell gives null and the caller has to provide for it.
    return key->type() == SubtitleModelItem::kType
        ? static_cast<const SubtitleModelItem*>(key)->dialogPointer()
        : nullptr;
}

// For the log only. The processes are started with the argument list itself, so a path with spaces
// needs no quoting here.
QString commandLine(const QString& program, const QStringList& arguments)
{
    return program + QLatin1Char(' ') + arguments.join(QLatin1Char(' '));
}
} // namespace

void SubtitleEditPage::initTimeline()
{
    ui->locateAxisFlagButton->hide();
    // Where the page is too narrow for the row of timeline buttons, they go on in a second row
    // instead of covering the time code.
    ui->axisToolFrame->setMargins(0, 0, 0, 0);
    ui->axisToolFrame->setSpacing(2, 2);
    ui->axisToolFrame->adoptLayout();
    m_axisPanel = new AxisPanelWave;
    m_axisPanel->setObjectName(QStringLiteral("panel"));
    ui->axisContainer->setAxisPanel(m_axisPanel);
    m_framePanel = new AxisPanelWaveByFrame;
    m_framePanel->setObjectName(QStringLiteral("panelByFrame"));
    AxisProcessWidget* strip = ui->axisProcessWidget;
    strip->axisContainer()->setAxisPanel(m_framePanel);
    m_axisPanel->setFrameInfo(ui->videoPlayer->frameInfo());
    m_framePanel->setFrameInfo(ui->videoPlayer->frameInfo());
    connect(strip, &AxisProcessWidget::edgesLeftInPlace, this,
            &SubtitleEditPage::showEdgesLeftInPlace);

    // The two panels send the same signal but reach different slots, so a line added from the
    // frame timeline is made from that panel's own selection.
    connect(m_framePanel, &AxisPanelBase::dialogAdd, this,
            &SubtitleEditPage::on_addDialogForSelectedWavesNew_clicked);
    connect(m_axisPanel, &AxisPanelBase::dialogAdd, this,
            &SubtitleEditPage::on_addDialogForSelectedWaves_clicked);

    ui->axisPage->setFixedHeight(0);
    ui->axisFrame->setFixedHeight(0);
    setWavesLabelVisible(false);
    // Resizes of both containers have to be seen by the page, so that the prompt lying over them
    // can be centred again; see centerWavePrompt().
    ui->axisContainer->installEventFilter(this);
    strip->axisContainer()->installEventFilter(this);

    ui->absorbButton->setChecked(true);
    // The form starts it checked, so no toggle reaches the panel.
    on_absorbButton_toggled(true);
    ui->scrollWaveBtn->setChecked(true);
    ui->nextLineAfterCommittedBtn->setChecked(true);
    connect(ui->scrollWaveBtn, &QPushButton::clicked, this,
            [this](bool checked) { m_axisPanel->setFollowPlayback(checked); });
    // Connected to clicked and not to toggled: clicked is not emitted by setChecked(), so when
    // excludeAutoSwitch() unchecks the other button it does not come back in here.
    connect(ui->autoCommitBtn, &QPushButton::clicked, this,
            [this] { excludeAutoSwitch(ui->autoCommitBtn, ui->autoAddDlgBtn); });
    connect(ui->autoAddDlgBtn, &QPushButton::clicked, this,
            [this] { excludeAutoSwitch(ui->autoAddDlgBtn, ui->autoCommitBtn); });

    // Switches are stored in the settings as text, and any value but "1" counts as off.
    m_axisPanel->setHideDialogEnabled(
        GlobalSettings::instance()->value(Key::DurationDialogHiddenEnabled) == QLatin1String("1"));
    m_axisPanel->setHideDialogThreshold(
        GlobalSettings::instance()->value(Key::DurationHiddenThreshold).toInt());

    buildWavePrompt();
    m_extractTool = new MediaTool(this);

    for (AxisPanelBase* panel : {static_cast<AxisPanelBase*>(m_axisPanel),
                                 static_cast<AxisPanelBase*>(m_framePanel)})
        connect(panel, &AxisPanelBase::startMultiSelection, this,
                [this] { ui->alignFrameButton->setChecked(false); });

    // These slots lead to resetWaveGeneration(), which uses the prompt, the track list, the
    // extract tool and both panels, so they are connected after all of those have been made.
    connect(this, &SubtitleEditPage::videoFileLoaded, this, &SubtitleEditPage::onTimelineVideoLoaded);
    connect(this, &SubtitleEditPage::videoFileUnloaded, this,
            &SubtitleEditPage::onTimelineVideoUnloaded);
    connect(this, &SubtitleEditPage::generateGram, this, &SubtitleEditPage::collectGramResult);
    connect(this, &SubtitleEditPage::projectOpened, this,
            [this] { toolbarButton(QStringLiteral("Remove project"))->setEnabled(true); });
    // Closing a project also ends any generation under way, so that no picture of the old video
    // turns up later.
    connect(this, &SubtitleEditPage::projectClosed, this, [this] {
        resetWaveGeneration();
        toolbarButton(QStringLiteral("Remove project"))->setEnabled(false);
        updateUiState();
        updateLockButtons(SubCtx::SubtitleLock());
    });
    connect(m_extractTool, &MediaTool::completed, this, &SubtitleEditPage::onAudioExtracted);
    toolbarButton(QStringLiteral("Remove project"))->setEnabled(false);

    connectTimelineToModel();
    connectPanels();
    initAxisScales();
    Common::addCopyContextMenu(this, ui->labelTimeCode);
    applyFrameStep();
}

void SubtitleEditPage::connectTimelineToModel()
{
    // The duration signal is declared by the concrete model and not by its base, hence the cast.
    auto* model = qobject_cast<SubtitleTableModel*>(ui->subtitleTable->subtitleModel());
    connect(model, &SubtitleTableModel::onSubtitleDurationChange, this,
            &SubtitleEditPage::updateVideoAndSubtitleDuration);
    // The line that arrives with the signal is used directly, which spares another lookup in the
    // model.
    connect(model, &SubtitleModelBase::dialogDataUpdated, this,
            [this](int row, const SubCtx::SubtitleDialog&, const SubCtx::SubtitleDialog& line) {
                updateBlocksForRow(row, line);
            });
    connect(model, &SubtitleModelBase::dialogsUpdated, this,
            [this](const QList<int>& rows) {
                updateBlocksForRows(rows);
            });
    connect(model, &QAbstractItemModel::rowsInserted, this,
            [this](const QModelIndex&, int first, int last) { addBlocksForRows(first, last); });
    // Taken before the removal, while the rows still have their items: those item pointers are the
    // keys by which the blocks are found. Inserted rows are handled after the fact for the same
    // reason, as their items exist only then.
    connect(model, &QAbstractItemModel::rowsAboutToBeRemoved, this,
            [this](const QModelIndex&, int first, int last) { removeBlocksForRows(first, last); });
    // A whole-document load replaces every item: keys of the old ones would dangle.
    connect(model, &QAbstractItemModel::modelAboutToBeReset, this, &SubtitleEditPage::dropAllBlocks);
    connect(model, &SubtitleModelBase::cleared, this, &SubtitleEditPage::dropAllBlocks);
}

void SubtitleEditPage::connectPanels()
{
    // Wiring that is the same for both timelines. The selection click needs to know which panel it
    // came from, so the lambda carries the panel along.
    for (SubtitleAxisPanel* panel : {static_cast<SubtitleAxisPanel*>(m_axisPanel),
                                     static_cast<SubtitleAxisPanel*>(m_framePanel)}) {
        connect(panel, &SubtitleAxisPanel::dialogBlockChanged, this,
                &SubtitleEditPage::onDialogBlockChanged);
        connect(panel, &SubtitleAxisPanel::dialogBlockSelected, this,
                &SubtitleEditPage::onDialogBlockSelected);
        connect(panel, &SubtitleAxisPanel::selectionAreaClicked, this,
                [this, panel] { onSelectionAreaClicked(panel); });
        connect(panel, &SubtitleAxisPanel::splitDialog, this, &SubtitleEditPage::onSplitDialog);
        connect(ui->videoPlayer, &BakaPlayer::intensiveTimeChanged, panel,
                [panel](qint64 ms) { panel->setPlayTime(int(ms)); });
    }
    // Selecting a row moves the timeline, and selecting a block moves the table, so the two follow
    // each other in both directions.
    connect(ui->subtitleTable, &SubtitleTableView::curDialogChanged, this,
            &SubtitleEditPage::onTimelineCurrentRow);
    m_axisPanel->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(m_axisPanel, &QWidget::customContextMenuRequested, this,
            &SubtitleEditPage::showAxisContextMenu);
    connect(m_axisPanel, &SubtitleAxisPanel::currentTime, this,
            [this](int ms) { ui->labelTimeCode->setText(clockText(ms)); });
    connect(m_framePanel, &SubtitleAxisPanel::currentTime, this,
            [this](int ms) { ui->axisProcessWidget->labelTimeCode()->setText(clockText(ms)); });
    connect(m_axisPanel, &AxisPanelWave::axisSeek, this, &SubtitleEditPage::onAxisSeek);
    connect(m_framePanel, &AxisPanelWaveByFrame::axisSeekToFrame, this,
            &SubtitleEditPage::onAxisSeekToFrame);
    // The strip's zoom requests run the same slots as its buttons. The main container's requests
    // are answered in initAxisScales() instead.
    AxisContainer* strip = ui->axisProcessWidget->axisContainer();
    connect(strip, &AxisContainer::horiNarrow, this, &SubtitleEditPage::on_narrowButton_clicked);
    connect(strip, &AxisContainer::horiEnlarge, this, &SubtitleEditPage::on_enlargeButton_clicked);
}

// Ties the two sliders and the main container's scales together in both directions. Sliders hold
// whole numbers, so the horizontal one stands for tenths of its scale and the vertical one for ten
// times its scale: 12 means 120.0 across, 15 means 1.5 in height.
void SubtitleEditPage::initAxisScales()
{
    AxisContainer* container = ui->axisContainer;
    QSlider* h = ui->axisHScaleSlider;
    h->setRange(int(container->minHScale() / 10), int(container->maxHScale() / 10));
    h->setSingleStep(1);
    h->setPageStep(1);
    // Set before valueChanged is connected, so the truncated slider value is not written back as
    // the panel's scale.
    h->setValue(int(m_axisPanel->hScale() / 10));
    QSlider* v = ui->axisVScaleSlider;
    v->setRange(int(container->minVScale() * 10), int(container->maxVScale() * 10));
    v->setSingleStep(1);
    v->setPageStep(1);
    v->setValue(int(m_axisPanel->vScale() * 10));
    connect(h, &QSlider::valueChanged, container,
            [container](int value) { container->setHScale(value * 10.0f); });
    connect(v, &QSlider::valueChanged, container,
            [container](int value) { container->setVScale(value / 10.0f); });
    // Without the blockers a scale change from the panel would return through valueChanged as a
    // rounded one: a scale of 123 puts the slider on 12, which would then set the scale to 120.
    connect(m_axisPanel, &AxisPanelWave::scaleChanged, this, [h, v](float hScale, float vScale) {
        const QSignalBlocker hBlock(h);
        const QSignalBlocker vBlock(v);
        h->setValue(int(std::lround(hScale / 10)));
        v->setValue(int(std::lround(vScale * 10)));
    });
    // A step that would leave the allowed range is dropped whole, not cut to fit: five below the
    // maximum, a step of ten changes nothing.
    auto stepScale = [container](float delta) {
        const float scale = container->hScale() + delta;
        if (scale >= container->minHScale() && scale <= container->maxHScale())
            container->setHScale(scale);
    };
    connect(container, &AxisContainer::horiEnlarge, this, [stepScale] { stepScale(10); });
    connect(container, &AxisContainer::horiNarrow, this, [stepScale] { stepScale(-10); });
}

// Keeps auto commit and auto add from being on together; both may be off. Called after the clicked
// button has already changed its state.
void SubtitleEditPage::excludeAutoSwitch(QAbstractButton* clicked, QAbstractButton* other)
{
    const bool commit = clicked == ui->autoCommitBtn;
    // The other mode is switched off in the panel as well as on its button, because unchecking the
    // button by code does not reach the panel. It is done before the clicked mode is switched on,
    // so the panel never has both.
    if (clicked->isChecked()) {
        other->setChecked(false);
        if (commit)
            m_axisPanel->setAutoAddDialog(false);
        else
            m_axisPanel->setAutoCommit(false);
    }
    if (commit)
        m_axisPanel->setAutoCommit(clicked->isChecked());
    else
        m_axisPanel->setAutoAddDialog(clicked->isChecked());
}

// The first cell of a row serves as the identity of its blocks in both panels. Callers check for
// null.
QStandardItem* SubtitleEditPage::rowKeyItem(int row) const
{
    return ui->subtitleTable->subtitleModel()->item(row, 0);
}

// Turns a block back into its present row, or -1 for a null block or one whose row is gone. The
// set must be asked first: the key is a raw pointer, and after its row is deleted it must not be
// followed.
int SubtitleEditPage::rowOfBlock(const DialogBlock* block) const
{
    if (!block || !m_blockKeys.contains(block->key))
        return -1;
    // Only keys the panels hold for live rows are turned back into items.
    return static_cast<const QStandardItem*>(block->key)->row();
}

// A series opens with tens of thousands of rows at once: its lines are read in place, their
// blocks made over the thread pool, and each panel takes them in one go.
void SubtitleEditPage::addBlocksForRows(int first, int last)
{
    // Rows without a key cell are left out, so from here on an index counts entries of this list
    // and not rows.
    QVector<QStandardItem*> keys;
    keys.reserve(last - first + 1);
    for (int row = first; row <= last; ++row)
        if (QStandardItem* key = rowKeyItem(row))
            keys << key;
    // Reserving no more than there is room for may shrink the set.
    if (m_blockKeys.capacity() < m_blockKeys.size() + keys.size())
        m_blockKeys.reserve(m_blockKeys.size() + keys.size());
    // The keys are known before the panels receive the blocks, so a block reported by a panel
    // during the adding can already be traced to its row.
    for (QStandardItem* key : qAsConst(keys))
        m_blockKeys.insert(key);
    const QList<SubtitleAxisPanel*> panels = timelinePanels();
    // Each list is sized here, so that no thread detaches a shared one.
    QVector<QVector<DialogBlock*>> added(panels.size());
    for (QVector<DialogBlock*>& blocks : added)
        blocks.resize(keys.size());
    // Stands in for a row whose key cell holds no subtitle line; its block gets default times and
    // empty texts.
    const SubCtx::SubtitleDialog none;
    // The rows stay as they are meanwhile: this thread waits.
    Common::forEachRange(keys.size(), kMinBlocksPerRange, [&](int from, int to) {
        // Results are written by index, so the blocks keep the order of the rows whichever thread
        // finishes first, and no lock is needed around the lists.
        for (int i = from; i < to; ++i) {
            const SubCtx::SubtitleDialog* line = lineOfKey(keys.at(i));
            const DialogBlock block = blockOfLine(keys.at(i), line ? *line : none);
            // Each panel gets a block of its own, since a drag changes the block in place. The
            // page keeps no pointer to them; after addBlocks() they are the panel's.
            for (QVector<DialogBlock*>& blocks : added)
                blocks[i] = new DialogBlock(block);
        }
    });
    // Back on the calling thread, because the panels are widgets and may not be touched from the
    // pool.
    for (int i = 0; i < panels.size(); ++i)
        panels[i]->addBlocks(added.at(i).toList());
}

// Puts the given line's times and texts on the row's blocks in both panels. It also serves to undo
// a drag on screen: given the model's unchanged line, it sets the moved block back.
void SubtitleEditPage::updateBlocksForRow(int row, const SubCtx::SubtitleDialog& line)
{
    QStandardItem* key = rowKeyItem(row);
    if (!key || !m_blockKeys.contains(key))
        return;
    DialogBlock source = blockOfLine(key, line);
    for (SubtitleAxisPanel* panel : timelinePanels())
        panel->updateBlock(&source);
}

void SubtitleEditPage::updateBlocksForRows(const QList<int>& rows)
{
    const SubtitleModelBase* model = ui->subtitleTable->subtitleModel();
    // All sources are collected first, so each panel is updated in one call however many rows
    // changed. Rows without a key, a line or a registered block are passed over.
    QVector<DialogBlock> sources;
    sources.reserve(rows.size());
    for (int row : rows) {
        QStandardItem* key = rowKeyItem(row);
        const SubCtx::SubtitleDialog* line = model->dialogPointer(row);
        if (key && line && m_blockKeys.contains(key))
            sources << blockOfLine(key, *line);
    }
    for (SubtitleAxisPanel* panel : timelinePanels())
        panel->updateBlocks(sources);
}

void SubtitleEditPage::removeBlocksForRows(int first, int last)
{
    // Every row going, as a merge of them all takes them: no block need be looked for.
    if (first == 0 && last == ui->subtitleTable->subtitleModel()->rowCount() - 1) {
        dropAllBlocks();
        return;
    }
    // Leaving the set and entering the list happen together: remove() is true only for a key that
    // was registered, so the panels are asked about known blocks only.
    QList<BlockKeyType> keys;
    for (int row = first; row <= last; ++row) {
        QStandardItem* key = rowKeyItem(row);
        if (key && m_blockKeys.remove(key))
            keys << key;
    }
    for (SubtitleAxisPanel* panel : timelinePanels())
        panel->removeBlocks(keys);
}

// Blocks and keys have to go together. A key left in the set would let rowOfBlock() follow a
// pointer to an item that is being deleted.
void SubtitleEditPage::dropAllBlocks()
{
    for (SubtitleAxisPanel* panel : timelinePanels())
        panel->clearBlocks();
    m_blockKeys.clear();
}

QList<SubtitleAxisPanel*> SubtitleEditPage::timelinePanels() const
{
    return {m_axisPanel, m_framePanel};
}

// The panel of the layout in use: mode 1 shows the frame timeline, any other value the main one.
SubtitleAxisPanel* SubtitleEditPage::layoutPanel() const
{
    if (m_layoutMode == 1)
        return m_framePanel;
    return m_axisPanel;
}

// Brings the main timeline to the row that became current. The frame panel is not moved from here.
void SubtitleEditPage::onTimelineCurrentRow(int row)
{
    SubtitleModelBase* model = ui->subtitleTable->subtitleModel();
    if (row < 0 || row >= model->rowCount())
        return;
    // A one-time request to leave the timeline where it is. It is used up by the next change to a
    // valid row; a row out of range returns earlier and leaves it set.
    if (m_skipNextAxisMove) {
        m_skipNextAxisMove = false;
        return;
    }
    const SubCtx::SubtitleDialog line = model->dialogAt(row);
    // A line at zero to zero has not been timed yet, and following it would throw the view back to
    // the start.
    if (line.start == 0 && line.end == 0)
        return;
    QStandardItem* key = rowKeyItem(row);
    m_axisPanel->selectBlock(key);
    ui->axisContainer->ensureBlockVisible(key);
}

void SubtitleEditPage::onDialogBlockSelected(DialogBlock* block)
{
    const int row = rowOfBlock(block);
    if (row >= 0)
        ui->subtitleTable->selectSingleRow(row);
}

// Rows come in the order of the panel's selection, which need not be table order. Keys without a
// live row are skipped.
QList<int> SubtitleEditPage::selectedBlockRows(const SubtitleAxisPanel* panel) const
{
    QList<int> rows;
    for (BlockKeyType key : panel->selectedKeys()) {
        DialogBlock probe;
        // rowOfBlock() looks at nothing but the key, so an otherwise empty block is enough to ask
        // with.
        probe.key = key;
        const int row = rowOfBlock(&probe);
        if (row >= 0)
            rows << row;
    }
    return rows;
}

// Called when a block was dragged: the block already has the new times while the model still holds
// the old ones. The outcome is a refusal, a shift of several lines, or an edit of this one line.
void SubtitleEditPage::onDialogBlockChanged(DialogBlock* block)
{
    const int row = rowOfBlock(block);
    if (row < 0)
        return;
    SubtitleAxisPanel* panel = layoutPanel();
    // The selection is taken along only if the dragged block belongs to it and it has more than
    // one member. Dragging a block outside the selection concerns that block alone.
    const bool multi = panel->selectedKeys().size() > 1 && panel->selectedKeys().contains(block->key);
    const QList<int> selectedRows = multi ? selectedBlockRows(panel) : QList<int>{row};
    SubtitleModelBase* model = ui->subtitleTable->subtitleModel();
    const SubCtx::SubtitleDialog old = model->dialogAt(row);
    const bool timesChanged = old.start != block->start || old.end != block->end;
    // With the times locked the model keeps its values, so the blocks of all rows concerned are
    // redrawn from it; otherwise they would stay where the mouse left them.
    if (timesChanged && !checkTimeLock()) {
        for (int selected : selectedRows)
            updateBlocksForRow(selected, model->dialogAt(selected));
        return;
    }
    // Equal differences mean the whole block was moved, unequal ones that an edge was pulled. A
    // line of 1000 to 3000 dropped at 1500 to 3500 gives 500 and 500, a move; pulled out to 1000
    // to 3500 it gives 0 and 500, an edit of one line.
    const int ds = block->start - old.start;
    const int de = block->end - old.end;
    QList<int> shifted;
    if (ds == de && ds != 0) {
        // Each layout has its own button for taking the following lines along, and the one
        // belonging to the layout in use decides.
        const QAbstractButton* alignAfter = m_layoutMode == 1
            ? static_cast<QAbstractButton*>(ui->axisProcessWidget->axisAlignAfterNewButton())
            : ui->axisAlignAfterButton;
        // A multiple selection goes before the button: then just the selected rows move, even if
        // the button is checked. With the button, this row and all rows below it move.
        if (multi)
            shifted = selectedRows;
        else if (alignAfter->isChecked())
            for (int r = row; r < model->rowCount(); ++r)
                shifted << r;
    }
    if (!shifted.isEmpty()) {
        QList<SubCtx::SubtitleDialog> lines;
        // The shift is applied to the model's lines and not to the blocks, so each line keeps its
        // own length. The dragged row is among them and ends up where its block was dropped.
        for (int r : qAsConst(shifted)) {
            SubCtx::SubtitleDialog line = model->dialogAt(r);
            line.start += ds;
            line.end += ds;
            lines << line;
        }
        tableEditor()->modifyDialogs(shifted, lines);
        // A refused or cancelled shift leaves the table as it was; so must the blocks be.
        for (int r : qAsConst(shifted))
            updateBlocksForRow(r, model->dialogAt(r));
        return;
    }
    // A drag that ended where it began is no edit: no undo step, the document stays unmodified.
    if (!timesChanged)
        return;
    // Only the times come from the block. Its texts have lost their override tags and must not be
    // written back, so the rest is taken from the model's line. A plain move without companions
    // arrives here too.
    SubCtx::SubtitleDialog line = old;
    line.start = block->start;
    line.end = block->end;
    m_undoStack->push(new ModifySubtitleCommand(ui->subtitleTable, {row}, {line}, this));
}

// The cut is worked out from the model's full line and not from the block, whose texts are
// stripped of tags.
void SubtitleEditPage::onSplitDialog(int time, DialogBlock* block)
{
    const int row = rowOfBlock(block);
    if (row < 0)
        return;
    tableEditor()->splitDialog(row, SubCtx::splitLineAt(ui->subtitleTable->subtitleModel()->dialogAt(row),
                                                time));
}

void SubtitleEditPage::showAxisContextMenu(const QPoint& pos)
{
    // The menu belongs to the block under the time flag, not to the one under the mouse; with no
    // block at the flag no menu opens.
    DialogBlock* block = m_axisPanel->blockAt(m_axisPanel->axisFlag());
    if (!block)
        return;
    QMenu menu(this);
    const QAction* split = menu.addAction(tr("Split dialog"));
    if (m_host->execMenu(&menu, m_axisPanel->mapToGlobal(pos)) == split)
        onSplitDialog(m_axisPanel->axisFlag(), block);
}

void SubtitleEditPage::onAxisSplitSubtitle()
{
    if (!checkContentLock())
        return;
    // The cut goes to the timeline of the layout in use, and a hidden one is left alone, since its
    // flag could not be seen.
    SubtitleAxisPanel* panel = layoutPanel();
    if (panel->isVisible())
        panel->splitAtFlag();
}

// Gives the reason to the user itself, so callers just return on false.
bool SubtitleEditPage::checkWaveSelection(AxisPanelBase* panel)
{
    // A click without a drag leaves a range of no length, which the panel does not draw.
    if (panel->selectionStart() < 0 || panel->selectionEnd() < 0 || panel->selectionLength() == 0) {
        showMessage(tr("Please select a wave range"));
        return false;
    }
    return true;
}

// A line with nothing but its times set; texts and all other fields keep their defaults.
SubCtx::SubtitleDialog SubtitleEditPage::rangeLine(int start, int end) const
{
    SubCtx::SubtitleDialog line;
    line.start = start;
    line.end = end;
    return line;
}

// Inserts before the given row; the row count itself as position appends. It goes over the undo
// stack, so the model's signals create the blocks.
void SubtitleEditPage::pushNewLine(int row, const SubCtx::SubtitleDialog& line)
{
    m_undoStack->push(new AddNewLinesCommand(ui->subtitleTable, row, {line}, QStringLiteral("-1"),
                                             this, m_tagModeTags, false));
}

// Commits the selected range to the current row and gets the next row ready, which allows timing
// line after line by mouse.
void SubtitleEditPage::onSelectionAreaClicked(AxisPanelBase* panel)
{
    if (!checkProjectCreated(true) || !checkTimeLock())
        return;
    const int s = panel->selectionStart();
    const int e = panel->selectionEnd();
    SubtitleModelBase* model = ui->subtitleTable->subtitleModel();
    if (model->rowCount() == 0) {
        pushNewLine(0, rangeLine(s, e));
        return;
    }
    // Without a current row the first one is used. The table is known to have at least one row
    // here.
    const int row = std::max(ui->subtitleTable->currentRow(), 0);
    SubCtx::SubtitleDialog line = model->dialogAt(row);
    line.start = s;
    line.end = e;
    m_undoStack->push(new ModifySubtitleCommand(ui->subtitleTable, {row}, {line}, this));
    // At the last row there is no next line to go to, so one second is appended behind the range:
    // committing 2000 to 4500 leaves a new line of 4500 to 5500. This line is an undo step of its
    // own, pushed after the edit.
    if (row == model->rowCount() - 1)
        pushNewLine(model->rowCount(), rangeLine(e, e + 1000));
    else if (ui->nextLineAfterCommittedBtn->isChecked())
        on_nextDialogButton_clicked();
}

// Writes the range to the current row and stays there. Unlike a click on the selection, it does
// nothing without a current row.
void SubtitleEditPage::onSubmitPanelDlgBlock(AxisPanelBase* panel)
{
    const int row = ui->subtitleTable->currentRow();
    if (row < 0 || !checkTimeLock() || !checkWaveSelection(panel))
        return;
    SubCtx::SubtitleDialog line = ui->subtitleTable->subtitleModel()->dialogAt(row);
    line.start = panel->selectionStart();
    line.end = panel->selectionEnd();
    m_undoStack->push(new ModifySubtitleCommand(ui->subtitleTable, {row}, {line}, this));
}

void SubtitleEditPage::onAddDialogForSelectedWaves(AxisPanelBase* panel)
{
    if (!checkWaveSelection(panel) || !checkTimeLock())
        return;
    SubtitleModelBase* model = ui->subtitleTable->subtitleModel();
    const int start = panel->selectionStart();
    int row = model->rowCount();
    // The new line goes before the first row that starts later, which keeps a table sorted by
    // start in order. With starts of 0, 2000 and 5000, a range from 2000 is put at row 2, behind
    // the line with the equal start. Without auto add it is appended.
    if (panel->autoAddDialog()) {
        for (int r = 0; r < model->rowCount(); ++r) {
            if (model->dialogAt(r).start > start) {
                row = r;
                break;
            }
        }
    }
    pushNewLine(row, rangeLine(start, panel->selectionEnd()));
    // The count is read again after the push; the limit keeps the index from passing the last row.
    ui->subtitleTable->selectRow(std::min(row, model->rowCount() - 1));
}

void SubtitleEditPage::onAxisSeek(int time, int type)
{
    BakaPlayer* player = ui->videoPlayer;
    // Type 0 is a plain seek. Types 1 and 2 are handed on as the enum's own numbers, so the
    // panel's values and VideoFrameInfo's must stay in step; they count only when accurate seeking
    // is on. The player is paused in every case.
    if (type == 0) {
        player->seek(time);
    } else if (type == 1 || type == 2) {
        if (GlobalSettings::instance()->value(Key::MountSubtitleAccurately) == QLatin1String("1"))
            player->accurateSeek(time, static_cast<VideoFrameInfo::StuTimeTrend>(type));
        else
            player->seek(time);
    }
    player->pause();
}

void SubtitleEditPage::onAxisSeekToFrame(int frameNum)
{
    BakaPlayer* player = ui->videoPlayer;
    player->seekFrame(frameNum);
    player->pause();
    const QSharedPointer<VideoFrameInfo> index = player->frameInfo();
    // Missing entries read as 0, which the check below turns into no thumbnails.
    const int width = m_videoInfo.value(11).toInt();
    const int height = m_videoInfo.value(12).toInt();
    bool shotChange = false;
    for (const auto& change : m_framePanel->shotChanges())
        shotChange = shotChange || change.first == frameNum;
    if (!shotChange || !index || !index->hasFrames() || width <= 0 || height <= 0)
        return;
    QList<FFmpegDecode::FrameRequest> frames;
    // Three frames before the shot change, the frame itself and two after it, cut at both ends of
    // the video: frame 100 gives 97 to 102, frame 1 gives 0 to 3.
    for (int n = std::max(frameNum - 3, 0); n <= frameNum + 2 && n < index->frameCount(); ++n) {
        FFmpegDecode::FrameRequest request;
        // Only the base part is filled from the index; the number is not covered by that
        // assignment and is set on its own.
        static_cast<VideoFrameInfo::Frame&>(request) = index->frameAt(n);
        request.frameNumber = n;
        frames << request;
    }
    ui->axisProcessWidget->showThumbnails(m_currentVideo, width, height, frames, frameNum);
}

void SubtitleEditPage::setWavesLabelVisible(bool visible)
{
    ui->wavesLabel->setVisible(visible);
    ui->axisProcessWidget->wavesLabel()->setVisible(visible);
}

void SubtitleEditPage::updateVideoAndSubtitleDuration()
{
    // The stored duration may still be that of an earlier video, so it counts only while a video
    // is set.
    const QString video = m_currentVideo.isEmpty() ? clockText(0) : clockText(m_videoDuration);
    // Only the table's earliest and latest lines, not a copy of a series' worth of them.
    const SubCtx::SubtitleDialog* earliest = nullptr;
    const SubCtx::SubtitleDialog* latest = nullptr;
    const SubtitleModelBase* model = ui->subtitleTable->subtitleModel();
    for (int row = 0; row < model->rowCount(); ++row) {
        const SubCtx::SubtitleDialog* line = model->dialogPointer(row);
        if (!line || !ProjectData::countsForSpan(*line))
            continue;
        if (!earliest || line->start < earliest->start)
            earliest = line;
        if (!latest || line->end > latest->end)
            latest = line;
    }
    QList<SubCtx::SubtitleDialog> tableLines;
    // Both pointers are first set by the same row, so a check of one covers the other. They may
    // point to the same line, which is then passed twice without changing the span.
    if (earliest)
        tableLines << *earliest << *latest;
    const int span = m_projectData.timeSpan(tableLines);
    ui->videoAndSubtitleDurationLabel->setText(tr("Video duration: %1 /Subtitle duration: %2")
                                                   .arg(video, clockText(span)));
}

// There is one prompt but a holder in each timeline, so the chosen track and the button stay the
// same when the layout changes. Both holders must exist before the prompt is first shown, because
// showing one hides the other.
void SubtitleEditPage::buildWavePrompt()
{
    auto makeHolder = [](QWidget* parent) {
        auto* holder = new QFrame(parent);
        holder->setFixedSize(250, 30);
        auto* layout = new QHBoxLayout(holder);
        layout->setSpacing(0);
        layout->setContentsMargins(0, 0, 0, 0);
        return holder;
    };
    m_promptHolders[0] = makeHolder(ui->axisContainer);
    m_promptHolders[1] = makeHolder(ui->axisProcessWidget->axisContainer());
    m_wavePrompt = new QFrame(m_promptHolders[0]);
    m_wavePrompt->setFixedSize(250, 30);
    auto* layout = new QHBoxLayout(m_wavePrompt);
    layout->setContentsMargins(0, 0, 0, 0);
    m_audioTrackCombo = new QComboBox(m_wavePrompt);
    m_audioTrackCombo->setView(new QListView(m_audioTrackCombo));
    auto* generate = new QPushButton(tr("Generate waves"), m_wavePrompt);
    generate->setObjectName(QStringLiteral("generateWavesButton"));
    generate->setFixedSize(100, 30);
    layout->addWidget(m_audioTrackCombo);
    layout->addWidget(generate);
    m_promptHolders[0]->layout()->addWidget(m_wavePrompt);
    setWavePromptVisible(true);
    connect(generate, &QPushButton::clicked, this, &SubtitleEditPage::onGenerateWavesClicked);
}

// Adding the prompt to the other holder's layout takes it out of the first. The holder is chosen
// by the argument, but the step after it reads m_layoutMode, so the mode has to be stored before
// this is called.
void SubtitleEditPage::moveWavePrompt(int layoutMode)
{
    m_promptHolders[layoutMode == 1 ? 1 : 0]->layout()->addWidget(m_wavePrompt);
    setWavePromptVisible(!m_wavePrompt->isHidden());
}

// The holder goes with the prompt: an empty one would still take the panel's clicks.
void SubtitleEditPage::setWavePromptVisible(bool visible)
{
    const int shown = m_layoutMode == 1 ? 1 : 0;
    m_wavePrompt->setVisible(visible);
    m_promptHolders[shown]->setVisible(visible);
    m_promptHolders[1 - shown]->hide();
    AxisContainer* container =
        shown == 1 ? ui->axisProcessWidget->axisContainer() : ui->axisContainer;
    // The holder lies over the container outside any layout, so it has to be placed by hand.
    centerAxisOverlay(container, m_promptHolders[shown]);
}

// Each holder is centred in its own container, the hidden one as well, so it is in place when the
// layout changes.
void SubtitleEditPage::centerWavePrompt(QObject* watched, QEvent* event)
{
    if (event->type() != QEvent::Resize)
        return;
    AxisContainer* strip = ui->axisProcessWidget->axisContainer();
    if (watched == ui->axisContainer)
        centerAxisOverlay(ui->axisContainer, m_promptHolders[0]);
    else if (watched == strip)
        centerAxisOverlay(strip, m_promptHolders[1]);
}

void SubtitleEditPage::onTimelineVideoLoaded()
{
    // Goes first, as it empties the track list; otherwise the tracks of the last video would stay
    // above the new ones.
    resetWaveGeneration();
    const MediaTool::ProbedAudio audio = MediaTool::probedAudio(m_videoInfo.value(0).toString());
    // With no streams listed the track list stays empty, and then the generate button does
    // nothing.
    if (!audio.listsStreams)
        return;
    m_gram.duration = audio.durationMs;
    // A clip of 12 seconds still gets an axis of 60, while longer media set the length themselves.
    m_axisPanel->setTotalTime(std::max(kMinimumTotalTime, audio.durationMs));
    m_axisPanel->setAxisFlag(-1);
    ui->labelTimeCode->clear();
    for (const auto& [index, codec] : audio.tracks) {
        m_audioTrackCombo->addItem(tr("Audio track %1: %2").arg(index).arg(codec));
        // The index is the stream's number within the file. The entry's place in the list differs
        // from it as soon as a video stream comes first.
        m_audioTrackCombo->setItemData(m_audioTrackCombo->count() - 1, index, kStreamIndexRole);
        m_audioTrackCombo->setItemData(m_audioTrackCombo->count() - 1, codec, kCodecNameRole);
    }
}

void SubtitleEditPage::onTimelineVideoUnloaded()
{
    resetWaveGeneration();
    m_axisPanel->setTotalTime(kMinimumTotalTime);
    m_framePanel->setFixedWidth(2048);
    m_framePanel->setShotChanges({});
    AxisProcessWidget* strip = ui->axisProcessWidget;
    strip->shotDetectNotifyLabel()->clear();
    strip->thumbNotifyLabel()->clear();
    strip->listWidget()->clear();
    strip->thumbNotifyLabel()->show();
    strip->shotDetectButton()->setEnabled(true);
}

// Stops whatever is being generated and brings prompt, tracks and pictures back to the start. It
// may run at any moment, also when nothing is under way.
void SubtitleEditPage::resetWaveGeneration()
{
    // Results still on their way belong to the old generation and are dropped on arrival.
    ++m_gram.generation;
    // Cleared before the tool is stopped, so a completion signal caused by the stop is ignored in
    // onAudioExtracted().
    m_gram.extracting = false;
    m_gram.results = 0;
    m_gram.waveReady = false;
    m_gram.spectrumReady = false;
    setWavePromptVisible(true);
    m_audioTrackCombo->clear();
    for (SubtitleAxisPanel* panel : timelinePanels())
        panel->clearImages();
    m_framePanel->showShotChangeTip(-1);
    m_extractTool->stop();
    // The pointers are null before the first run. A killed process still reports its end later;
    // that report frees it and then stops at the changed generation.
    for (QProcess* process : {m_waveProcess.data(), m_spectrumProcess.data()}) {
        if (process)
            process->kill();
    }
    // A run that was broken off never reaches collectGramResult(), where the temporary audio is
    // normally deleted.
    if (!m_gram.audioPath.isEmpty())
        QFile::remove(m_gram.audioPath);
    setWavesLabelVisible(false);
}

void SubtitleEditPage::onGenerateWavesClicked()
{
    // One run at a time: neither the extraction nor the waveform program may still be busy, and a
    // video and a track must be chosen.
    if (m_currentVideo.isEmpty() || m_extractTool->isRunning() || m_gram.extracting
        || (m_waveProcess && m_waveProcess->state() != QProcess::NotRunning)
        || m_audioTrackCombo->currentIndex() < 0)
        return;
    m_gram.duration = MediaTool::mediaDuration(m_currentVideo);
    const int stream = m_audioTrackCombo->currentData(kStreamIndexRole).toInt();
    setWavesLabelVisible(true);
    if (m_gram.duration > kLongMediaMs)
        showMessage(tr("Your sound/video is large, it will take a long time to generate, please "
                       "wait patiently!"),
                    QSize(400, 80));
    else
        showMessage(tr("Waveform is being generated, Please wait!"));
    // Fifty pixels for each second, the fraction cut off: 90500 ms gives 4525. The same width goes
    // to both programs and to the loading of the pictures.
    m_gram.width = int(m_gram.duration / 1000.0 * kPixelsPerSecond);
    m_wavePrompt->setProperty("wavesWidth", m_gram.width);
    m_gram.audioPath = QDir::toNativeSeparators(Common::tempPath() + QStringLiteral("/temp_audio_%1.flac")
                                                    .arg(Common::timestampId()));
    // These come before -i, because ffmpeg applies options to the file that follows them.
    const QStringList input = extraInputArgs();
    // The chosen stream alone is written as mono at 16 kHz, without video, which keeps the file
    // read by the two drawing programs small.
    const QStringList rest{QStringLiteral("-i"), m_currentVideo, QStringLiteral("-vn"),
                           QStringLiteral("-acodec"), QStringLiteral("flac"),
                           QStringLiteral("-ar"), QStringLiteral("16000"),
                           QStringLiteral("-map"), QStringLiteral("0:%1").arg(stream),
                           QStringLiteral("-ac"), QStringLiteral("1"), QStringLiteral("-y"),
                           m_gram.audioPath};
    // The decryption key stays out of the log.
    qDebug().noquote() << "extract audio:" << commandLine(QStringLiteral("ffmpeg"), rest);
    // Must be set before the start, since a completion that finds it false is thrown away.
    m_gram.extracting = true;
    m_extractTool->setArguments(input + rest);
    m_extractTool->start();
}

void SubtitleEditPage::onAudioExtracted(int exitCode, QProcess::ExitStatus exitStatus)
{
    if (!m_gram.extracting)
        return;
    m_gram.extracting = false;
    qDebug() << "extract audio" << "code:" << exitCode << "exit status:" << exitStatus;
    // The prompt is not hidden on this path, so the user can try again or choose another track.
    if (exitCode != 0) {
        showMessage(tr("extract audio failure"));
        setWavesLabelVisible(false);
        return;
    }
    const QString wavePath = QDir::toNativeSeparators(
        Common::tempPath() + QStringLiteral("/waves_%1.png").arg(Common::timestampId()));
    const QString spectrumPath = QDir::toNativeSeparators(
        Common::tempPath() + QStringLiteral("/spectrum_%1.png").arg(Common::timestampId()));
    const QString width = QString::number(m_gram.width);
    // Both programs run side by side on the same audio file, so it has to stay until both have
    // reported; collectGramResult() deletes it. Width and height are the same for both, which
    // makes the pictures line up.
    m_waveProcess = startGramProcess(
        QStringLiteral("audiowaveform"),
        {QStringLiteral("-i"), m_gram.audioPath, QStringLiteral("-o"), wavePath,
         QStringLiteral("--pixels-per-second"), QString::number(kPixelsPerSecond),
         QStringLiteral("-w"), width, QStringLiteral("-h"), QString::number(kImageHeight),
         QStringLiteral("--no-axis-labels"), QStringLiteral("--waveform-color"),
         QStringLiteral("4af2a7"), QStringLiteral("--background-color"), QStringLiteral("00000000")},
        wavePath, false);
    m_spectrumProcess = startGramProcess(
        QStringLiteral("ffmpeg"),
        {QStringLiteral("-i"), m_gram.audioPath, QStringLiteral("-lavfi"),
         QStringLiteral("showspectrumpic=s=%1x%2:scale=sqrt:color=rainbow:legend=0")
             .arg(width)
             .arg(kImageHeight),
         QStringLiteral("-vframes"), QStringLiteral("1"), QStringLiteral("-y"), spectrumPath},
        spectrumPath, true);
}

QProcess* SubtitleEditPage::startGramProcess(const QString& tool, const QStringList& arguments,
                                              const QString& imagePath, bool spectrum)
{
    auto* process = new QProcess(this);
    // The run this process belongs to. Its end and the loading of its picture compare it with the
    // current number, so results of an abandoned run change nothing.
    const int generation = m_gram.generation;
    const QString program = Common::toolPath(tool);
    auto report = [this, process, generation, imagePath, spectrum](int exitCode, int status) {
        // Comes before the generation check, so that processes of an abandoned run are freed too.
        process->deleteLater();
        if (generation != m_gram.generation)
            return;
        qDebug() << (spectrum ? "generate spectrogram" : "generate waves") << "code:" << exitCode
                 << "exit status:" << status;
        const int failed = spectrum ? 4 : 3;
        if (exitCode != 0) {
            emit generateGram(failed);
            return;
        }
        // The picture is loaded in the background, and a reset can happen meanwhile, so the
        // generation is compared a second time when it arrives.
        AxisImage::createAsync(imagePath, m_gram.width, kImageHeight, this,
                               [this, generation, spectrum, failed](const AxisImage& image) {
                                   if (generation == m_gram.generation)
                                       showGramImage(image, spectrum, failed);
                               });
    };
    connect(process, qOverload<int, QProcess::ExitStatus>(&QProcess::finished), this,
            [report](int exitCode, QProcess::ExitStatus status) { report(exitCode, status); });
    // A program that cannot start never finishes; it counts as that program's failure.
    connect(process, &QProcess::errorOccurred, this, [report](QProcess::ProcessError error) {
        // Other errors, such as a crash, are followed by finished. Reporting them here as well
        // would count one program twice.
        if (error == QProcess::FailedToStart)
            report(-1, QProcess::CrashExit);
    });
    qDebug().noquote() << commandLine(program, arguments);
    process->start(program, arguments, QIODevice::ReadWrite);
    return process;
}

void SubtitleEditPage::showGramImage(const AxisImage& image, bool spectrum, int failedType)
{
    // A program may end with code 0 and still leave no readable picture; that counts as its
    // failure.
    if (!image.isValid()) {
        emit generateGram(failedType);
        return;
    }
    // Both panels share one image, as a picture of a long video is too large to keep twice.
    const auto shared = QSharedPointer<AxisImage>::create(image);
    for (SubtitleAxisPanel* panel : timelinePanels()) {
        if (spectrum)
            panel->setSpectrumImage(shared, kPixelsPerSecond);
        else
            panel->setWaveImage(shared, kPixelsPerSecond);
    }
    // Sent after the panels have the picture, because the second result leads to the closing
    // message and the final repaint.
    emit generateGram(spectrum ? 2 : 1);
}

// Brings together the reports of the two programs, which may end in either order. Type 1 is a
// finished waveform, 2 a finished spectrum, 3 a failed waveform and 4 a failed spectrum.
void SubtitleEditPage::collectGramResult(int nType)
{
    if (nType == 1 || nType == 3)
        m_gram.waveReady = nType == 1;
    else
        m_gram.spectrumReady = nType == 2;
    // The first report is only noted; the second settles the run. Reports of 1 and then 4 leave
    // the waveform ready and the spectrum not, so the message names the spectrum. If both fail,
    // the waveform is named.
    if (++m_gram.results < 2)
        return;
    if (m_gram.waveReady && m_gram.spectrumReady)
        showMessage(tr("Waveform generation success"));
    else if (m_gram.waveReady)
        showMessage(tr("Spectrum generation failure"));
    else
        showMessage(tr("Waveform generation failure"));
    m_gram.results = 0;
    for (SubtitleAxisPanel* panel : timelinePanels())
        panel->update();
    // Both programs are done with the audio by now. The path is cleared so that a later reset does
    // not look for the file again.
    QFile::remove(m_gram.audioPath);
    m_gram.audioPath.clear();
    setWavesLabelVisible(false);
    // The prompt goes only when both pictures are there; after a partial failure it stays for
    // another try. This reads the two flags, so they are cleared after it.
    if (m_gram.waveReady && m_gram.spectrumReady)
        setWavePromptVisible(false);
    m_gram.waveReady = false;
    m_gram.spectrumReady = false;
}
