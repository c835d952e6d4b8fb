// The dub table: the model's dubbing columns, its blocks on the timeline, the voice names of
// columns 29 to 31, the overlap colours, the ten filters and the counters.

#include "Frames/dubbing/dubbingcontextdialog.h"

#include "ui_dubbingcontextdialog.h"

#include "Frames/dubbing/dubbingfiltercharacter.h"
#include "Frames/dubbing/dubbingfilteroverlap.h"
#include "Frames/dubbing/dubbingfilterstatus.h"
#include "Frames/dubbing/dubbingworker.h"
#include "Frames/edit/editpagehost.h"
#include "Frames/voices/voiceactorlistdialog.h"
#include "Frames/voices/voicetracklistdialog.h"
#include "core/delaytask.h"
#include "core/globalsettings.h"
#include "document/subctx_overridetags.h"
#include "table/allfilter.h"
#include "table/multitagsfilter.h"
#include "table/specifiedfilter.h"
#include "table/subtitlemodelitem.h"
#include "table/subtitletabledelegate.h"
#include "table/subtitletablemodel.h"
#include "table/tagfilter.h"
#include "timeline/audiowaveformitemwidget.h"
#include "timeline/audiowaveformwidget.h"
#include "timeline/axispaneldub.h"
#include "timeline/dialogblock.h"
#include "timeline/extradata.h"
#include "widgets/common_views.h"
#include "widgets/customtooltip.h"

#include <QHeaderView>
#include <QItemSelectionModel>
#include <QScrollBar>
#include <QSet>
#include <QStandardItem>

#include <memory>
#include <utility>

namespace {

using Column = SubtitleTableModel::SubtitleTableColumn;

// Keeps the dub table, the timeline blocks and the overlap list in step with the subtitle model.
// Model signals, wired in connectModel, lead to row refreshes, block changes and delayed overlap
// refreshes. refreshOverlaps compares the length of each finished dub with the room before the
// next line, colours the rows, and then runs the current filter, which in turn updates the
// counters. Blocks, overlaps and filters all identify a line by its item in column 0, which stays
// the same when rows shift. Which dub columns show, and which dub record of a line is read,
// depends on the dubbing mode.
constexpr int kFirstDubColumn = SubtitleTableModel::DubIndex;
constexpr int kLastDubColumn = SubtitleTableModel::DubCloneStabilityColumn;
constexpr int kRowHeight = 40;
// Position of the SpecifiedFilter in the list built by setUpFilters. setSpecifiedRows casts the
// entry at this index without a check, so both must change together.
constexpr int kSpecifiedEntry = 9;

// Absolute model column numbers, hidden in the one mode or the other. No column stands in both
// lists, and a column in neither, such as 28, shows in both modes. A column inserted in the model
// shifts the numbers.
const QList<int> kSyntheticHidden{21, 23, 25, 27, 33, 35, 37, 38, 39};
const QList<int> kCloneHidden{20, 22, 24, 26, 29, 30, 31, 32, 34, 36};

int columnWidth(int column)
{
    switch (column) {
    case SubtitleTableModel::DubIndex:
        return 80;
    case SubtitleTableModel::DubFromColumn:
    case SubtitleTableModel::DubToColumn:
        return 140;
    case SubtitleTableModel::DubTextColumn:
    case SubtitleTableModel::DubRefTextColumn:
        return 250;
    case SubtitleTableModel::DubCharacterColumn:
        // Zero means the column keeps the width it has; setColumnWidths passes over it.
        return 0;
    case SubtitleTableModel::DubSampleVoiceColumn:
        return 130;
    case SubtitleTableModel::DubStyleColumn:
        return 100;
    default:
        return column >= SubtitleTableModel::DubSpeedColumn ? 80 : 85;
    }
}

// Taken by value because the tags are replaced in place.
QString plainText(QString text)
{
    SubCtx::replaceAssTags(text, QString());
    return text;
}

const QColor kOverlapColour(240, 128, 128, 255);
const QColor kNoColour(0, 0, 0, 0);

} // namespace

void DubbingContextDialog::setUpTable()
{
    m_dubDelegate = new SubtitleTableDelegate(ui->tableView);
    m_dubDelegate->setView(ui->tableView);
    ui->tableView->setItemDelegate(m_dubDelegate);
    // Without tracking, the view emits entered only while a mouse button is held, and the text
    // tooltips would not appear on hovering.
    ui->tableView->setMouseTracking(true);
    connect(ui->tableView, &QTableView::entered, this, &DubbingContextDialog::onTableEntered);
    connect(ui->tableView, &QTableView::doubleClicked, this,
            &DubbingContextDialog::onTableDoubleClicked);
}

void DubbingContextDialog::setUpFilters()
{
    auto character = std::make_unique<DubbingFilterCharacter>();
    // The typed pointer is kept because onFilterActivated has to set the character name; the
    // object itself is handed over to the filter list below.
    m_characterFilter = character.get();
    const QList<QPair<const char*, CommonItemFilterBase*>> entries{
        {QT_TR_NOOP("All"), new AllFilter},
        {QT_TR_NOOP("Overlap"), new DubbingFilterOverlap(&m_overlapItems, true)},
        {QT_TR_NOOP("No overlap"), new DubbingFilterOverlap(&m_overlapItems, false)},
        {QT_TR_NOOP("Waitting Dub"), new DubbingFilterStatus(1, m_dubMode)},
        {QT_TR_NOOP("Finished"), new DubbingFilterStatus(3, m_dubMode)},
        {QT_TR_NOOP("Charactor"), character.release()},
        {QT_TR_NOOP("Has tagged dialogs"), new TagFilter(true)},
        {QT_TR_NOOP("No tagged dialogs"), new TagFilter(false)},
        {QT_TR_NOOP("Multi tagged dialogs"), new MultiTagsFilter},
        {QT_TR_NOOP("Specified dialogs"), new SpecifiedFilter},
    };
    for (const auto& entry : entries) {
        // Appended before the combo entry: the first entry added becomes the current one, and the
        // slot for that change already reads m_filters.first(). The shared order also lets a combo
        // index serve as an index into m_filters.
        m_filters << entry.second;
        ui->filterCombo->addItem(tr(entry.first),
                                 QVariant::fromValue(static_cast<void*>(entry.second)));
    }
    // activated fires only on the user's choice, and also when the same entry is picked again.
    // That is what lets the character and tag choosers reopen, while setCurrentIndex from code
    // opens no dialog.
    connect(ui->filterCombo, QOverload<int>::of(&QComboBox::activated), this,
            &DubbingContextDialog::onFilterActivated);
    m_currentFilter = m_filters.first();
    ui->filterCombo->setCurrentIndex(0);
}

void DubbingContextDialog::setModel(SubtitleModelBase* model)
{
    m_subtitleModel = model;
    ui->tableView->setModel(model);
    if (m_voiceActorList)
        m_voiceActorList->setModel(model);
    if (m_voiceTrackList)
        m_voiceTrackList->setModel(model);
    m_dubWorker->setModel(tableModel());
    // A null model is passed on to the view, the lists and the worker above, but there is nothing
    // to lay out or connect.
    if (!model)
        return;
    // Hides the columns that belong to other tables; the dub columns are settled by
    // applyModeColumns afterwards.
    for (int column = 0; column < model->columnCount(); ++column)
        ui->tableView->setColumnHidden(column, column < kFirstDubColumn);
    ui->tableView->verticalHeader()->hide();
    ui->tableView->setAlternatingRowColors(true);
    ui->tableView->setShowGrid(false);
    ui->tableView->setSelectionBehavior(QAbstractItemView::SelectRows);
    setColumnWidths();
    ui->tableView->horizontalHeader()->setSectionsMovable(true);
    applyModeColumns();
    m_dubPanel->setObjectName(QStringLiteral("panelDub"));
    // Must follow the view's setModel, as connectModel uses the selection model that the view
    // creates there.
    connectModel();
    // A workspace made after its document's video was set has not heard of it.
    const QString video = model->documentInfo().videoPath;
    if (!video.isEmpty())
        onDocumentVideoChanged(video);
}

void DubbingContextDialog::setColumnWidths()
{
    for (int column = kFirstDubColumn; column <= kLastDubColumn; ++column) {
        if (const int width = columnWidth(column))
            Common::setColumnWidthAtLeast(ui->tableView, column, width);
    }
}

void DubbingContextDialog::applyModeColumns()
{
    const QList<int>& hidden = m_dubMode == 1 ? kCloneHidden : kSyntheticHidden;
    // Every dub column is set either way, so changing the mode also brings back what the other
    // mode had hidden.
    for (int column = kFirstDubColumn; column <= kLastDubColumn; ++column)
        ui->tableView->setColumnHidden(column, hidden.contains(column));
}

void DubbingContextDialog::connectModel()
{
    SubtitleModelBase* model = m_subtitleModel;
    // Read at the time of each signal, not when connecting, since the project path can be set
    // later.
    const auto hasProject = [this] { return m_projectFilePath && !m_projectFilePath->isEmpty(); };
    connect(model, &SubtitleModelBase::cleared, this, [this, hasProject] {
        if (!hasProject())
            return;
        ui->dragChk->setChecked(false);
        scheduleOverlapRefresh();
    });
    connect(model, &SubtitleModelBase::loaded, this, [this] {
        // A load's sort refreshes the overlaps; the rest follows here.
        m_rowsInsertedWhileLoading = false;
        setRowHeights();
        onFilter();
        // Two marks, each used once: the next sort of the lines runs checkDubItems, and the next
        // refreshDubTable checks the clone voices.
        m_checkDubItemsAfterLoad = true;
        m_refreshAfterLoad = true;
    });
    if (SubtitleTableModel* table = tableModel()) {
        // A change that put rows in while loading, as a removal's undo does, announces them
        // once it is done.
        connect(table, &SubtitleTableModel::onRowCountChange, this, [this](bool inserted) {
            // exchange reads and clears the flag in one go, so one batch of inserted rows is
            // finished once.
            if (inserted && std::exchange(m_rowsInsertedWhileLoading, false))
                m_insertedWhileLoading->post([this] { finishRowsInsertedWhileLoading(); });
        });
        connect(table, &SubtitleTableModel::innerDlgSorted, this, [this, hasProject] {
            if (!hasProject())
                return;
            // The overlaps follow the time order of the lines, which has just changed.
            scheduleOverlapRefresh();
            if (m_checkDubItemsAfterLoad) {
                m_checkDubItemsAfterLoad = false;
                checkDubItems(true);
            }
        });
    }
    connect(model, &SubtitleModelBase::dialogDataUpdated, this,
            &DubbingContextDialog::onDialogDataUpdated);
    connect(model, &SubtitleModelBase::dubDictionariesChanged, this,
            [this] { checkDubItems(true); });
    connect(model, &QAbstractItemModel::rowsInserted, this,
            [this](const QModelIndex&, int first, int last) { onRowsInserted(first, last); });
    // Caught before the removal, while the items that serve as block keys can still be read from
    // the model.
    connect(model, &QAbstractItemModel::rowsAboutToBeRemoved, this,
            [this](const QModelIndex&, int first, int last) {
                onRowsAboutToBeRemoved(first, last);
            });
    connect(model, &QAbstractItemModel::rowsRemoved, this,
            [this](const QModelIndex&, int first, int) {
                // The row above now has another line after it, so what it shows about the gap may
                // have changed. Inserted rows are handled the same way.
                if (first >= 1)
                    refreshRow(first - 1);
                scheduleOverlapRefresh2();
            });
    connect(model, &SubtitleModelBase::videoFileChanged, this,
            &DubbingContextDialog::onDocumentVideoChanged);
    QItemSelectionModel* selection = ui->tableView->selectionModel();
    connect(selection, &QItemSelectionModel::currentChanged, this,
            [this](const QModelIndex& current) { onCurrentChanged(current); });
    connect(selection, &QItemSelectionModel::selectionChanged, this,
            &DubbingContextDialog::onSelectionChanged);
}

void DubbingContextDialog::onRowsInserted(int first, int last)
{
    SubtitleModelBase* model = m_subtitleModel;
    // During a load each row gets only its block here. Heights, filter, counters and overlaps
    // would be repeated for every batch, so they wait until the load is over.
    const bool loading = model->isLoading();
    const SubCtx::SubtitleDialog none;
    QList<DialogBlock*> blocks;
    blocks.reserve(last - first + 1);
    for (int row = first; row <= last; ++row) {
        if (!loading) {
            ui->tableView->setRowHeight(row, kRowHeight);
            ui->tableView->setRowHidden(row, m_currentFilter
                                                 && m_currentFilter->isFilteredOut(
                                                     model->item(row, 0)));
        }
        // Read in place: a series opens with tens of thousands of rows at once.
        const SubCtx::SubtitleDialog* stored = model->dialogPointer(row);
        // A row without a stored line still gets a block, made from an empty line, so the panel
        // holds one for each row.
        blocks << new DialogBlock(blockOfRow(row, stored ? *stored : none));
    }
    // A new block is settled: the panel holds no record for it.
    m_dubPanel->addBlocks(blocks);
    if (loading) {
        m_rowsInsertedWhileLoading = true;
        return;
    }
    if (first >= 1)
        refreshRow(first - 1);
    updateCounters();
    scheduleOverlapRefresh();
}

// Rows put in while the model loads are left as they come: a load ends in loaded(), but an
// undo of a removal does not, so they get their heights, the filter, the counters and the
// overlaps once the loading is over.
void DubbingContextDialog::finishRowsInsertedWhileLoading()
{
    // By the time the delayed call runs the model may be gone or loading again; in the latter case
    // that load takes care of the rows.
    if (!m_subtitleModel || m_subtitleModel->isLoading())
        return;
    setRowHeights();
    onFilter();
    scheduleOverlapRefresh();
}

void DubbingContextDialog::onRowsAboutToBeRemoved(int first, int last)
{
    QList<BlockKeyType> keys;
    keys.reserve(last - first + 1);
    // Collected from column 0, the same key that blockOfRow gives each block.
    for (int row = first; row <= last; ++row)
        keys << m_subtitleModel->item(row, 0);
    m_dubPanel->removeBlocks(keys);
}

DialogBlock DubbingContextDialog::blockOfRow(int row, const SubCtx::SubtitleDialog& line) const
{
    const SubCtx::DubData& record = currentRecord(line);
    DialogBlock block;
    block.key = m_subtitleModel->item(row, 0);
    block.start = line.start;
    // A dubbed line is drawn as long as its sound: start 1000, end 3000 and a dub of 2600 give a
    // block from 1000 to 3600, which makes an overlap visible. Without a dub the subtitle's own
    // end is used.
    block.end = record.duration != 0 ? line.start + record.duration : line.end;
    block.widthDivisor = record.videoScale;
    block.translation = plainText(line.ext.translation);
    block.original = plainText(line.ext.original);
    return block;
}

// The panel keeps the block it was given and copies into it on update.
void DubbingContextDialog::updateBlock(int row, const SubCtx::SubtitleDialog& line)
{
    DialogBlock block = blockOfRow(row, line);
    m_dubPanel->updateBlock(&block);
    // A proposal was worked out for the line as it was before, so it is dropped on every update.
    settleBlock(row);
}

void DubbingContextDialog::settleBlock(int row)
{
    m_dubPanel->clearExtraData(m_subtitleModel->item(row, 0));
}

// As they stand: a settled record made before the last edit of its line reads the edited line.
void DubbingContextDialog::fillSettledLines(const void* key, ExtraData& settled) const
{
    // The key is the line's item in column 0. It is dereferenced here, so it must still belong to
    // the model.
    const int row = static_cast<const QStandardItem*>(key)->row();
    const SubCtx::SubtitleDialog* line = m_subtitleModel ? m_subtitleModel->dialogPointer(row)
                                                         : nullptr;
    // An empty line stands in when none is found, so rows and dialogs keep the same length and can
    // be read side by side.
    settled.rows = {row};
    // One copy of the line: a list made from braces would copy it twice.
    settled.dialogs.append(line ? *line : SubCtx::SubtitleDialog());
}

void DubbingContextDialog::onCurrentChanged(const QModelIndex& current)
{
    SubtitleModelBase* model = m_subtitleModel;
    // The current index can still name a row that is gone or filtered out, and neither should move
    // the timeline.
    if (!model || !current.isValid() || current.row() >= model->rowCount()
        || ui->tableView->isRowHidden(current.row()))
        return;
    const SubCtx::SubtitleDialog line = model->dialogAt(current.row());
    // A line without times has no place on the timeline to scroll to.
    if (line.start == 0 && line.end == 0)
        return;
    m_dubPanel->selectBlock(model->item(current.row(), 0));
    // Centres on the middle of the line: 1000 to 3000 scrolls to 2000.
    scrollTracksToTime(line.start + (line.end - line.start) / 2);
}

void DubbingContextDialog::onSelectionChanged()
{
    const int n = selectedRows().size();
    ui->dubOptionsButton->setEnabled(n > 0);
    ui->editSubtitleButton->setEnabled(n == 1);
    ui->playOriginalButton->setEnabled(n == 1);
    ui->playDubbingButton->setEnabled(n == 1);
    ui->mergeSubtitleButton->setEnabled(n > 1);
    ui->removeLinesButton->setEnabled(n > 0);
    ui->relationDictButton->setEnabled(n > 0);
}

void DubbingContextDialog::onTableDoubleClicked(const QModelIndex& index)
{
    // The sections can be dragged into another order, but the index carries the model's column, so
    // the cases hold wherever a column is shown.
    switch (index.column()) {
    case SubtitleTableModel::DubFromColumn:
    case SubtitleTableModel::DubToColumn:
        emit locateItemAndSeek(m_subtitleModel->item(index.row(), 0));
        break;
    case SubtitleTableModel::DubTextColumn:
        on_editSubtitleButton_clicked();
        break;
    default:
        if (index.column() >= SubtitleTableModel::DubAccentColumn)
            on_dubOptionsButton_clicked();
        break;
    }
}

void DubbingContextDialog::onTableEntered(const QModelIndex& index)
{
    if (index.column() != SubtitleTableModel::DubTextColumn
        && index.column() != SubtitleTableModel::DubRefTextColumn)
        return;
    const SubCtx::SubtitleDialog line = m_subtitleModel->dialogAt(index.row());
    // The text column shows the language being dubbed and the reference column the other one.
    // Comparing the two booleans covers all four cases: with the original as target, the reference
    // column gives false == false and so the translation.
    const bool translation = GlobalSettings::instance()->dubTargetIsTranslation
        == (index.column() == SubtitleTableModel::DubTextColumn);
    const QString text = plainText(translation ? line.ext.translation : line.ext.original);
    if (text.isEmpty())
        return;
    const QPoint at = QCursor::pos();
    CustomToolTip::showText(at, QStringLiteral(" "), 0, false, this);
    CustomToolTip::setStyleSheet(QStringLiteral("background-color:#FFFFFF; margin:5px 5px;"
                                                "font-size:14px;color:#333333;text-align:left;"));
    CustomToolTip::showText(at, text, 0, false, this);
}

void DubbingContextDialog::updateExtColumns(int row, SubtitleTableModel* model)
{
    // In this mode the three voice columns are hidden, so there is nothing to fill.
    if (m_dubMode == 1)
        return;
    // Only the record is copied: a series fills these columns for every row it opens with.
    const SubCtx::SubtitleDialog* stored = model->dialogPointer(row);
    const SubCtx::DubData record = stored ? currentRecord(*stored) : SubCtx::DubData();
    QString texts[3];
    const QList<DubSpeakerInfo> tree = m_dubInfoCache.value(record.lang);
    if (record.lang != -1 && !tree.isEmpty()) {
        // Set first and overwritten level by level. A known language with an unknown voice code
        // leaves its name followed by "unknown" twice, since styles are looked up only inside the
        // voice that matched.
        texts[0] = texts[1] = texts[2] = tr("unknown");
        for (const DubSpeakerInfo& language : tree) {
            if (language.code != record.langCode)
                continue;
            texts[0] = language.name;
            for (const DubSpeakerInfo& voice : language.children) {
                if (voice.code != record.voiceCode)
                    continue;
                texts[1] = voice.name;
                for (const DubSpeakerInfo& style : voice.children) {
                    if (style.code == record.styleCode) {
                        texts[2] = style.name;
                        break;
                    }
                }
                break;
            }
            break;
        }
    } else if (record.lang != -1) {
        // A language is chosen but its voices are not in the cache, so they are requested and the
        // cells show a placeholder until the row is filled again.
        texts[0] = texts[1] = texts[2] = tr("loading");
        onRequestDubInfo(record.lang);
    } else {
        // No language is set; the style cell stays empty here.
        texts[0] = texts[1] = tr("unknown");
    }
    const int columns[] = {SubtitleTableModel::DubAccentColumn,
                           SubtitleTableModel::DubSampleVoiceColumn,
                           SubtitleTableModel::DubStyleColumn};
    for (int i = 0; i < 3; ++i) {
        if (QStandardItem* cell = model->item(row, columns[i]))
            cell->setText(texts[i]);
    }
}

void DubbingContextDialog::refreshDubTable()
{
    SubtitleModelBase* model = m_subtitleModel;
    if (!model)
        return;
    for (int row = 0; row < model->rowCount(); ++row)
        refreshRow(row);
    const bool translation = GlobalSettings::instance()->dubTargetIsTranslation;
    model->setHeaderData(SubtitleTableModel::DubRefTextColumn, Qt::Horizontal,
                         translation ? tr("original") : tr("translation"), Qt::EditRole);
    updateDubTargetLabel();
    // Forced, so the overlaps are found even while the window is hidden. It also counts the
    // finished lines anew, which the test below depends on.
    refreshOverlaps(true, true);
    setProgressText(0, QString());
    m_dubPanel->update();
    // The row count is tested first, as an empty table would otherwise pass for a fully dubbed one
    // with 0 equal to 0.
    if (model->rowCount() > 0 && m_finishedCount == model->rowCount()) {
        resetFixView(true);
        advanceFixStep();
    }
    if (m_refreshAfterLoad) {
        // Cleared before the delayed check, so further refreshes in the meantime do not queue a
        // second one.
        m_refreshAfterLoad = false;
        QTimer::singleShot(100, this, [this] {
            if (verifyCloneVoices())
                return;
            inform(tr("Some sound track configurations are invalid, please try again!"),
                   nullptr);
            on_characterListBtn_clicked();
        });
    }
}

void DubbingContextDialog::updateDubTargetLabel()
{
    const bool translation = GlobalSettings::instance()->dubTargetIsTranslation;
    ui->dubTargetLabel->setText(tr("Dubbing") + QLatin1Char(' ')
                                + (translation ? tr("\"translation\"") : tr("\"original\"")));
    // Without a translation language there is only one text to dub: the button for switching the
    // target and the reference column disappear, and the text column takes the freed width.
    const bool hasTranslation =
        GlobalSettings::instance()->translationProperty.translationLanguage != -1;
    ui->modifyDubTargetButton->setVisible(hasTranslation);
    ui->tableView->setColumnHidden(SubtitleTableModel::DubRefTextColumn, !hasTranslation);
    ui->tableView->setColumnWidth(SubtitleTableModel::DubTextColumn, hasTranslation ? 250 : 480);
}

// One walk back through the time order gives each line the start of the next dubbed line.
void DubbingContextDialog::refreshOverlaps(bool resetNotifyIndex, bool force)
{
    SubtitleTableModel* model = tableModel();
    // Unless forced, nothing is done while hidden, and the overlap list and finished count stay as
    // they were.
    if (!model || (!force && !isVisible()))
        return;
    m_finishedCount = 0;
    if (resetNotifyIndex)
        m_overlapNotifyIndex = -1;
    resetMissingDubFiles();
    // Remembers which rows were coloured, to clear those that no longer overlap. The pointers are
    // only compared, not followed, so an item removed since then does no harm here.
    const QSet<QStandardItem*> coloured(m_overlapItems.begin(), m_overlapItems.end());
    m_overlapItems.clear();
    const int rows = model->rowCount();
    QVector<bool> overlaps(rows, false);
    const auto timeIndex = model->timeIndex();
    const int spacingColumn = m_dubMode == 1 ? SubtitleTableModel::DubCloneLineSpacingColumn
                                             : SubtitleTableModel::DubLineSpacingColumn;
    // Negative until a line with dubbing options has been met, which marks the last such line in
    // time.
    int nextStart = -1;
    for (int position = timeIndex.size() - 1; position >= 0; --position) {
        const int row = timeIndex.at(position).row;
        const SubCtx::SubtitleDialog* line = model->dialogPointer(row);
        // The time index may name a row that is out of range or has no line.
        if (row < 0 || row >= rows || !line)
            continue;
        const SubCtx::DubData& record = currentRecord(*line);
        if (record.status == 3) {
            int limit = nextStart;
            if (limit < 0) {
                // The last line may run to the end of the media. When that length is unknown, its
                // own dub length is taken as the room, which at a scale of 1 gives an overrun of
                // 0.
                limit = m_dubPanel->mediaDuration() != 0 ? m_dubPanel->mediaDuration()
                                                          : line->start + record.duration;
                // Only this last line has its spacing cell written here, because its limit comes
                // from the media and not from another line.
                if (QStandardItem* cell = model->item(row, spacingColumn))
                    cell->setText(QString::number(limit - line->start));
            }
            const int span = limit - line->start;
            // Slowing the picture widens the room. A dub of 2600 ms in a span of 2000 overruns by
            // 600 at a scale of 1, but at 1.32 the room is 2640 and the overlap is gone. The cast
            // drops fractions, so less than a full millisecond does not count.
            const int overrun = static_cast<int>(record.duration - span * record.videoScale);
            overlaps[row] = overrun > 0;
        }
        // A line limits the one before it as soon as it has options, even if it is not dubbed yet.
        // Lines of status 0 are passed over and leave the room open to the next one.
        if (record.status != 0)
            nextStart = line->start;
    }
    // Only rows whose colour changes are painted: a row never coloured shows no background.
    const QBrush overlapBrush(kOverlapColour);
    const QBrush noBrush(kNoColour);
    // A second pass in row order, so that m_overlapItems follows the table and stepping through
    // the overlaps runs from top to bottom.
    for (int row = 0; row < rows; ++row) {
        const SubCtx::SubtitleDialog* line = model->dialogPointer(row);
        if (line && currentRecord(*line).status == 3)
            ++m_finishedCount;
        QStandardItem* item = model->item(row, 0);
        if (overlaps.at(row))
            m_overlapItems << item;
        // Skips just the rows that overlap neither now nor before. A row that still overlaps is
        // painted again.
        if (overlaps.at(row) == coloured.contains(item) && !overlaps.at(row))
            continue;
        for (int column = kFirstDubColumn; column <= kLastDubColumn; ++column) {
            if (QStandardItem* cell = model->item(row, column))
                cell->setBackground(overlaps.at(row) ? overlapBrush : noBrush);
        }
    }
    // Comes after the list is complete: the two overlap filters were given its address and read it
    // now, and the counters use it too.
    onFilter();
    const bool finished = m_finishedCount != 0;
    ui->synthesisOutputPushButton->setEnabled(finished);
    ui->synthesisOutputPushButton->setProperty("enable", finished);
}

void DubbingContextDialog::onFilter()
{
    SubtitleModelBase* model = m_subtitleModel;
    if (!model)
        return;
    for (int row = 0; row < model->rowCount(); ++row) {
        const bool hidden = m_currentFilter && m_currentFilter->isFilteredOut(model->item(row, 0));
        // Only rows whose state differs are touched, which spares the view needless layout work in
        // long tables.
        if (ui->tableView->isRowHidden(row) != hidden)
            ui->tableView->setRowHidden(row, hidden);
    }
    updateCounters();
}

void DubbingContextDialog::updateCounters()
{
    SubtitleTableModel* model = tableModel();
    if (!model)
        return;
    m_overlapNotifyItems.clear();
    for (QStandardItem* item : qAsConst(m_overlapItems)) {
        // item->row() is read only after the model has answered for the item, so the order of the
        // two tests matters.
        if (model->isItemPending(item) && !ui->tableView->isRowHidden(item->row()))
            m_overlapNotifyItems << item;
    }
    // Both numbers cover visible rows only and change with the filter, while m_finishedCount
    // covers the whole table and decides whether output is enabled.
    int visible = 0;
    int finished = 0;
    for (int row = 0; row < model->rowCount(); ++row) {
        if (ui->tableView->isRowHidden(row))
            continue;
        ++visible;
        const SubCtx::SubtitleDialog* line = model->dialogPointer(row);
        if (line && currentRecord(*line).status == 3)
            ++finished;
    }
    ui->filterTextLabel->setText(tr("total %1").arg(visible));
    // The inner text is built first, for example "3 / 10", and then fills the single marker of the
    // translated sentence.
    ui->checkNotifyLabel->setText(
        tr("%1 sentences have been completed ").arg(QStringLiteral("%1 / %2").arg(finished).arg(visible)));
    // arg() replaces the lowest marker present, so a lone %2 is filled by the first argument.
    ui->checkNotifyPushButton->setText(tr("with %2 time overlaps").arg(m_overlapNotifyItems.size()));
    ui->checkNotifyPushButton->setVisible(!m_overlapNotifyItems.isEmpty());
}

void DubbingContextDialog::on_checkNotifyPushButton_clicked()
{
    if (m_overlapNotifyItems.isEmpty())
        return;
    // Starts at -1, so the first click gives 0, and wraps after the last. If the list has shrunk
    // the index still falls inside: 7 with three entries left gives 8 % 3 = 2.
    m_overlapNotifyIndex = (m_overlapNotifyIndex + 1) % m_overlapNotifyItems.size();
    selectItemRow(m_overlapNotifyItems.at(m_overlapNotifyIndex));
}

void DubbingContextDialog::selectItemRow(QStandardItem* item)
{
    SubtitleModelBase* model = m_subtitleModel;
    for (int row = 0; model && row < model->rowCount(); ++row) {
        // Compares pointers and never follows the item, so one that has been removed simply
        // selects nothing.
        if (model->item(row, 0) == item) {
            ui->tableView->selectRow(row);
            return;
        }
    }
}

void DubbingContextDialog::refreshRow(int row)
{
    // Takes any number, so callers need not check whether the neighbour they ask for exists.
    if (m_subtitleModel && row >= 0 && row < m_subtitleModel->rowCount())
        m_subtitleModel->updateRow(row);
}

void DubbingContextDialog::refreshRowsOfLanguage(int languageId)
{
    SubtitleModelBase* model = m_subtitleModel;
    for (int row = 0; model && row < model->rowCount(); ++row) {
        const SubCtx::SubtitleDialog* line = model->dialogPointer(row);
        if (line && currentRecord(*line).lang == languageId)
            refreshRow(row);
    }
}

void DubbingContextDialog::setRowHeights()
{
    QHeaderView* header = ui->tableView->verticalHeader();
    // The default serves rows still to come; the loop corrects only those that already have
    // another height.
    header->setDefaultSectionSize(kRowHeight);
    for (int row = 0; m_subtitleModel && row < m_subtitleModel->rowCount(); ++row) {
        if (header->sectionSize(row) != kRowHeight)
            ui->tableView->setRowHeight(row, kRowHeight);
    }
}

void DubbingContextDialog::scheduleOverlapRefresh()
{
    // Not forced: if the window is hidden when the delay runs out, this does nothing, and the
    // overlaps wait for the next refresh.
    m_overlapRefreshDelay->post([this] { refreshOverlaps(true, false); });
}

void DubbingContextDialog::scheduleOverlapRefresh2()
{
    m_overlapRefreshDelay2->post([this] { refreshOverlaps(true, false); });
}

void DubbingContextDialog::onFilterActivated(int index)
{
    CommonItemFilterBase* filter = m_filters.value(index);
    if (filter == m_characterFilter) {
        SubCtx::SubtitleData document;
        m_subtitleModel->subtitleData(document, {});
        // Owned here and deleted on every way out of this branch, including the return when the
        // widget is of another type.
        std::unique_ptr<QWidget> widget(
            createDialog(static_cast<int>(EditPageHost::Dialog::VoiceActorChooser), this, document));
        auto* chooser = qobject_cast<VoiceActorListDialog*>(widget.get());
        if (!chooser)
            return;
        chooser->setWindowTitle(tr("filter character"));
        chooser->checkVoiceCharacter(m_characterFilter->characterName);
        // On cancel the former name stays and the filter is not run again.
        if (execDialog(chooser) == QDialog::Accepted) {
            m_characterFilter->characterName = chooser->selectedVoiceCharacter().name;
            onFilter();
        }
    } else if (auto* tags = dynamic_cast<MultiTagsFilter*>(filter)) {
        EditPageHost::Tags chosen;
        if (m_host->chooseTags(this, m_subtitleModel->documentInfo().tags, m_filterTags, chosen)) {
            tags->setTags(chosen);
            m_filterTags = chosen;
            // Called directly, because the combo index has not changed and sends no signal. If
            // this entry was just selected, the filter has already run with the former tags and
            // must run again with the new ones.
            on_filterCombo_currentIndexChanged(index);
        }
    }
}

void DubbingContextDialog::on_filterCombo_currentIndexChanged(int index)
{
    // Noted before filtering and restored afterwards, so a selected line that stays visible
    // remains selected and one now hidden cannot be acted on unseen.
    const QList<int> remembered = selectedRows();
    QItemSelectionModel* selection = ui->tableView->selectionModel();
    // An index of -1 or past the end falls back to the first entry, which shows all lines.
    m_currentFilter = m_filters.value(index, m_filters.first());
    // The character filter waits for the chooser in onFilterActivated, which runs it once a name
    // has been accepted.
    if (m_currentFilter != m_characterFilter)
        onFilter();
    if (!selection)
        return;
    selection->clearSelection();
    for (int row : remembered) {
        if (ui->tableView->isRowHidden(row))
            continue;
        const QModelIndex from = m_subtitleModel->index(row, kFirstDubColumn);
        const QModelIndex to = m_subtitleModel->index(row, SubtitleTableModel::DubSpeedColumn);
        selection->select(QItemSelection(from, to),
                          QItemSelectionModel::Select | QItemSelectionModel::Rows);
    }
}

void DubbingContextDialog::setSpecifiedRows(const QList<int>& rows)
{
    static_cast<SpecifiedFilter*>(m_filters.at(kSpecifiedEntry))->setRows(rows);
    // Setting the index it already has would emit nothing, and the new rows would not be applied.
    // Going through entry 0 first makes the last call a real change.
    if (ui->filterCombo->currentIndex() == kSpecifiedEntry)
        ui->filterCombo->setCurrentIndex(0);
    ui->filterCombo->setCurrentIndex(kSpecifiedEntry);
}
