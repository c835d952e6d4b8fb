// Clicks, double clicks, sorting and selection in the subtitle table, moving to lines on request,
// and the table's context menu with the button menus built beside it.

#include "Frames/edit/subtitleeditpage.h"

#include "ui_subtitleeditpage.h"

#include "Frames/cloud/subunitcontainer.h"
#include "Frames/edit/editpagehost.h"
#include "Frames/linedialogs/locatelinedialog.h"
#include "core/common_files.h"
#include "core/common_paths.h"
#include "core/globalsettings.h"
#include "player/bakaplayer.h"
#include "project/projectmanage.h"
#include "table/sortcommand.h"
#include "table/subtitletableeditor.h"
#include "table/subtitletablemodel.h"
#include "table/tagcommand.h"
#include "widgets/common_views.h"

#include <QAction>
#include <QCheckBox>
#include <QDateTime>
#include <QHeaderView>
#include <QMenu>
#include <QPlainTextEdit>
#include <QStandardItemModel>
#include <QToolButton>
#include <QUndoStack>


namespace {
// How long a repeated double click on the same row is ignored by seekFromCell.
constexpr qint64 kRepeatedSeekMs = 2000;
// initButtonMenus makes one action of each QChar, so a symbol added here must fit in a single
// UTF-16 unit; a surrogate pair would be split into two broken entries.
const QString kSpecialSymbols = QStringLiteral("♪＠©™℃℉°π½≤≥≈㎡㎥㎢㎦㎠㎤♩♫♬¶※");

// The two marks painted beside the line number, from the cell and the number's length; right
// and bottom inclusive as Qt's setters keep them.
QRect tagMarkRect(const QRect& cell, int digits)
{
    // The right edge has to be set before the left, which is derived from it. For a cell at 0,0
    // that is 100 wide and 28 high, with a two-digit number, right is 99 - 50 - 10 - 3 = 36 and
    // left 22, and the mark spans rows 7 to 21: 15 by 15 pixels.
    QRect mark;
    mark.setRight(cell.right() - cell.width() / 2 - 5 * digits - 3);
    mark.setLeft(mark.right() - 14);
    mark.setTop(cell.top() + cell.height() / 2 - 7);
    mark.setBottom(cell.top() + cell.height() / 2 + 7);
    return mark;
}

QRect postilMarkRect(const QRect& cell, int digits)
{
    // Here the left edge comes first and the right one follows from it. In a cell at 0,0 that is
    // 100 wide and 60 high, with two digits, the mark runs from 10 + 4 + 50 = 64 to 84 and from
    // row 15 to row 44.
    QRect mark;
    mark.setLeft(cell.left() + 5 * digits + 4 + cell.width() / 2);
    mark.setRight(mark.left() + 20);
    mark.setTop(cell.top() + 15);
    mark.setBottom(cell.bottom() - 15);
    return mark;
}

// A setting can hold several shortcuts separated by semicolons: "Ctrl+D;Del" gives two sequences.
// PortableText keeps the stored form independent of the user's language and platform.
QList<QKeySequence> shortcutsOf(GlobalSettings::SettingKey key)
{
    QList<QKeySequence> sequences;
    for (const QString& part : GlobalSettings::instance()->value(key).split(QLatin1Char(';')))
        sequences << QKeySequence(part, QKeySequence::PortableText);
    return sequences;
}
} // namespace

void SubtitleEditPage::initTable()
{
    initTableContextMenu();

    ui->infoListWidget->addItems({tr("base"), tr("initial data")});
    ui->infoListWidget->setCurrentRow(0);
    ui->labelProjectFilePath->setText(tr("<subtitle empty>"));
    ui->labelInfoVideoPath->setText(tr("<video empty>"));
    auto* partsModel = new QStandardItemModel(0, 6, this);
    partsModel->setHorizontalHeaderLabels(
        {QString(), tr("start time"), tr("end time"), tr("start-end line"), tr("line number"),
         QString()});
    // The model has to be set before the widths and resize modes below, because the header has no
    // sections until it knows the columns.
    ui->tableView->setModel(partsModel);
    QHeaderView* header = ui->tableView->horizontalHeader();
    header->setStyleSheet(QStringLiteral(
        "QHeaderView::section{ border-left:0px solid #000; border-right:1px solid rgb(102,102,102);}"));
    ui->tableView->setStyleSheet(QStringLiteral("QTableView {gridline-color: rgb(102,102,102);}"));
    const int widths[] = {100, 120, 120, 150, 80, 0};
    for (int column = 0; column < 6; ++column) {
        Common::setColumnWidthAtLeast(ui->tableView, column, widths[column]);
        // The last column isn't fixed, as it takes up the remaining width through
        // setStretchLastSection.
        if (column < 5)
            header->setSectionResizeMode(column, QHeaderView::Fixed);
    }
    header->setStretchLastSection(true);
    // Each row is 28 pixels high already: without more between them, the panel fits a laptop's
    // screen beside the edit buttons.
    ui->gridLayout_base->setVerticalSpacing(0);
}

SubtitleTableEditor* SubtitleEditPage::tableEditor() const
{
    return m_tableEditor;
}

LocateLineDialog* SubtitleEditPage::locateLineDialog() const
{
    return m_locateLineDialog;
}

QMenu* SubtitleEditPage::tableContextMenu() const
{
    return m_tableMenu;
}

SubtitleModelBase* SubtitleEditPage::tableModel() const
{
    return ui->subtitleTable->subtitleModel();
}

QList<int> SubtitleEditPage::selectedRows() const
{
    return ui->subtitleTable->selectedRows();
}

int SubtitleEditPage::currentRow() const
{
    return ui->subtitleTable->currentRow();
}

// The page's current tag, which tag mode may have changed since the document was loaded.
SubtitleEditPage::Tags SubtitleEditPage::currentTagList() const
{
    // The list has exactly one entry, so passing it on sets a tag, whereas an empty list takes the
    // tags away.
    return {qMakePair(m_currentTag.top, m_currentTag.name)};
}

// A single click matters only in the number column, and there only on one of the two marks. What
// was hit is worked out from the pointer's position, since the index names just the cell.
void SubtitleEditPage::onSubtitleClicked(const QModelIndex& index)
{
    if (!index.isValid() || index.column() != SubtitleTableModel::IndexColumn)
        return;
    // visualRect is in viewport coordinates, so the pointer is mapped to the viewport and not to
    // the table, whose headers would shift it.
    const QPoint click = ui->subtitleTable->viewport()->mapFromGlobal(QCursor::pos());
    const NumberMark mark = numberMarkAt(ui->subtitleTable->visualRect(index),
                                         index.data().toString().length(), click);
    if (mark == NumberMark::Tag) {
        // The mark's area can be hit on any row, so a click there does nothing unless the line
        // really has tags; postils are handled the same way.
        if (!tableModel()->dialogTags(index.row()).isEmpty())
            chooseTagsForSelectedLines();
    } else if (mark == NumberMark::Postil) {
        if (!tableModel()->postilsOfRow(index.row()).isEmpty())
            on_postil();
    }
}

// The order of the tests doesn't matter: the tag mark ends left of the cell's middle and the
// postil mark begins right of it. digits must be the length of the number as shown, because both
// marks move outwards by 5 pixels for each digit.
SubtitleEditPage::NumberMark SubtitleEditPage::numberMarkAt(const QRect& cell, int digits,
                                                            const QPoint& point)
{
    if (tagMarkRect(cell, digits).contains(point))
        return NumberMark::Tag;
    if (postilMarkRect(cell, digits).contains(point))
        return NumberMark::Postil;
    return NumberMark::None;
}

void SubtitleEditPage::onSubtitleDoubleClicked(const QModelIndex& index)
{
    if (!index.isValid())
        return;
    const int row = index.row();
    switch (index.column()) {
    case SubtitleTableModel::IndexColumn: {
        // Double-clicking the number switches the tag: a line that has tags gets an empty list,
        // one without gets the page's current tag. It goes through the undo stack, so it can be
        // taken back.
        const Tags tags = tableModel()->dialogTags(row).isEmpty() ? currentTagList() : Tags();
        m_undoStack->push(new TagCommand(ui->subtitleTable, {row}, {tags}, this));
        break;
    }
    case SubtitleTableModel::FromColumn:
        seekFromCell(row, true);
        break;
    case SubtitleTableModel::ToColumn:
        seekFromCell(row, false);
        break;
    case SubtitleTableModel::DialogColumn:
        setTextEditSeleced();
        break;
    default:
        break;
    }
}

// Moves the player to the start or end of a row's line. Times below zero or past the end of the
// video are ignored.
void SubtitleEditPage::seekFromCell(int row, bool fromStart)
{
    const SubCtx::SubtitleDialog line = tableModel()->dialogAt(row);
    const int time = fromStart ? line.start : line.end;
    if (time < 0 || time > ui->videoPlayer->totalTime())
        return;
    // A reference, so that starts and ends each keep their own clock, while the row is shared by
    // both. A double click on the start after one on the end of the same row therefore still
    // seeks.
    qint64& lastSeek = fromStart ? m_lastStartSeekMs : m_lastEndSeekMs;
    const qint64 now = QDateTime::currentMSecsSinceEpoch();
    // After a seek at 10000 ms, one on the same row at 11500 is dropped (1500 < 2000). It doesn't
    // renew the clock, so one at 12100 seeks again.
    if (now - lastSeek < kRepeatedSeekMs && row == m_lastSeekRow)
        return;
    lastSeek = now;
    m_lastSeekRow = row;
    // The accurate seek asks for a frame at or after a start but before an end, so that the frame
    // shown lies on the line's side of either time.
    if (GlobalSettings::instance()->value(GlobalSettings::MountSubtitleAccurately)
        == QLatin1String("1"))
        ui->videoPlayer->accurateSeek(time, fromStart ? VideoFrameInfo::AtOrAfter
                                                      : VideoFrameInfo::Before);
    else
        ui->videoPlayer->seek(time);
}

void SubtitleEditPage::onSubtitleSortRequested(int column, Qt::SortOrder order)
{
    // The number column only shows the position, so there is nothing to sort by, and an empty
    // table would leave a useless step on the undo stack.
    if (column == SubtitleTableModel::IndexColumn || tableModel()->rowCount() == 0)
        return;
    m_undoStack->push(new SortCommand(ui->subtitleTable, column, order, this));
}

void SubtitleEditPage::onDialogSelectionChanged(const QItemSelection& /*selected*/,
                                                const QItemSelection& /*deselected*/)
{
    // While the loop button is checked, the loop follows the selection and is started anew for the
    // rows now selected.
    if (ui->abLoopButton->isChecked())
        playSelectionAbLoop();
}

void SubtitleEditPage::selectionItemChange()
{
    const int selected = Common::selectedVisibleRows(ui->subtitleTable).size();
    ui->selectionCountLabel->setText(selected == 1
                                         ? tr("1 subtitle has been selected")
                                         : tr("%1 subtitles have been selected").arg(selected));
}

void SubtitleEditPage::targetItem(QStandardItem* item)
{
    auto* model = qobject_cast<QStandardItemModel*>(tableModel());
    // The item is found by its address in column 0. If the table's model isn't a
    // QStandardItemModel, the cast gives null and the loop doesn't run; an item that isn't found
    // leaves the selection as it was.
    for (int row = 0; model && row < model->rowCount(); ++row) {
        if (model->item(row, 0) == item) {
            ui->subtitleTable->selectRow(row);
            return;
        }
    }
}

void SubtitleEditPage::onLocateItemAndSeek(QStandardItem* item)
{
    targetItem(item);
    // An item that belongs to no model has an invalid index, and then there is no row to read a
    // start time from.
    if (item && item->index().isValid())
        ui->videoPlayer->seek(tableModel()->dialogAt(item->index().row()).start);
}

void SubtitleEditPage::selectLocatedRow(int row)
{
    ui->subtitleTable->selectRow(row);
    hideLocateDialog();
}

// The dialog may stay open when the user has chosen to keep it, so callers can't take it for
// hidden afterwards; onLocateRow asks isVisible.
void SubtitleEditPage::hideLocateDialog()
{
    m_locateLineDialog->hideUnlessKeptOpen();
}

// Goes to the line with the number the user typed. With several parts, the one holding the number
// is opened first; whatever isn't found ends at the message below.
void SubtitleEditPage::onLocateRow(int number)
{
    SubUnitContainer* units = ui->subUnitContainer;
    if (units->count() > 1) {
        const int unit = units->locateRow(number);
        if (unit >= 0) {
            // The part must be switched before the row is worked out, as rowNumberBase and
            // rowCount describe the part now in the table. With a base of 101, number 150 is row
            // 49.
            switchToPart(unit);
            const int row = number - tableModel()->rowNumberBase();
            if (row >= 0 && row < tableModel()->rowCount()) {
                selectLocatedRow(row);
                return;
            }
        }
    } else {
        const int row = number - tableModel()->rowNumberBase();
        if (row >= 0 && row < tableModel()->rowCount()) {
            selectLocatedRow(row);
            return;
        }
    }
    // Hidden first, so that isVisible tells where the message belongs: over the dialog if it
    // stayed open, otherwise over the page.
    hideLocateDialog();
    QWidget* where = m_locateLineDialog->isVisible() ? static_cast<QWidget*>(m_locateLineDialog)
                                                     : this;
    m_host->toast(where,
                  tr("Sorry, the sequence number you entered does not correspond to the subtitle!"),
                  QSize(200, 80), 3000);
}

// Finds a line by its key, which, unlike a row number, still fits after lines have been moved. A
// single part is searched in the table itself, several through the project, which also names the
// part to open.
void SubtitleEditPage::onLocateRowByDialog(const SubCtx::SubtitleDialog& line)
{
    if (ui->subUnitContainer->count() <= 1) {
        for (int row = 0; row < tableModel()->rowCount(); ++row) {
            const SubCtx::SubtitleDialog* held = tableModel()->dialogPointer(row);
            if (held && held->key == line.key) {
                ui->subtitleTable->selectSingleRow(row);
                return;
            }
        }
        return;
    }
    int part = -1;
    int row = -1;
    // part and row are filled in by findDialog; when the key isn't found, the page stays on the
    // part it shows.
    if (!m_projectData.findDialog(false, line.key, part, row))
        return;
    switchToPart(part);
    // The row comes from the project's data, so it is checked against the table after the switch
    // before it is used.
    if (row >= 0 && row < tableModel()->rowCount())
        ui->subtitleTable->selectRow(row);
}

void SubtitleEditPage::on_locateByIndexButton_clicked()
{
    if (!checkSubtitleLoaded())
        return;
    m_locateLineDialog->showAtLastPosition();
}

void SubtitleEditPage::on_locateDialogButton_clicked()
{
    if (!checkSubtitleLoaded())
        return;
    const qint64 position = ui->videoPlayer->currentTime();
    // Starting from the video's length means that a line farther away than that isn't taken as
    // nearest. The strict comparison below keeps the first of two equally near lines.
    qint64 best = ui->videoPlayer->totalTime();
    int nearest = -1;
    for (int row = 0; row < tableModel()->rowCount(); ++row) {
        const SubCtx::SubtitleDialog* line = tableModel()->dialogPointer(row);
        if (!line)
            continue;
        const qint64 distance = qAbs(line->start - position);
        if (distance < best) {
            best = distance;
            nearest = row;
        }
        // A line covering the position wins over any nearer start and ends the search, so of
        // overlapping lines the first in table order is selected. Both ends count as inside.
        if (line->start <= position && position <= line->end) {
            nearest = row;
            break;
        }
    }
    if (nearest == -1)
        return;
    ui->subtitleTable->clearSelection();
    ui->subtitleTable->selectRow(nearest);
}

void SubtitleEditPage::on_prevDialogButton_clicked()
{
    // Committed before the row changes, because the text in the edit boxes belongs to the row
    // being left.
    tryCommitDialogEdit();
    m_tableEditor->selectPreviousRow();
}

void SubtitleEditPage::on_nextDialogButton_clicked()
{
    tryCommitDialogEdit();
    m_tableEditor->selectNextRow(false);
}

void SubtitleEditPage::seekToCurrentLineStart()
{
    const int row = currentRow();
    if (row >= 0)
        ui->videoPlayer->seek(tableModel()->dialogAt(row).start);
}

// Lets the user pick tags for all selected rows at once and puts the choice on the undo stack as
// one command.
void SubtitleEditPage::chooseTagsForSelectedLines()
{
    if (!checkSubtitleLoaded())
        return;
    const QList<int> rows = selectedRows();
    if (rows.isEmpty())
        return;
    Tags preselected;
    // Gathers the tags of all selected rows without duplicates: rows tagged A and A, B preselect A
    // and B.
    for (int row : rows) {
        for (const QPair<QString, QString>& tag : tableModel()->dialogTags(row)) {
            if (!preselected.contains(tag))
                preselected << tag;
        }
    }
    Tags chosen;
    // A cancelled dialog returns false and leaves the undo stack untouched. An empty choice that
    // was confirmed goes on and is pushed like any other.
    if (!m_host->chooseTags(this, tableModel()->documentInfo().tags, preselected, chosen))
        return;
    // Rows removed while the dialog was open are no longer selected.
    const QList<int> chosenRows = selectedRows();
    if (!chosenRows.isEmpty())
        m_undoStack->push(new TagCommand(ui->subtitleTable, chosenRows, {chosen}, this));
}

// The same key supplies the shortcuts and picks the handler, so an entry and its shortcut can't do
// different things. The shortcuts are read once, here; a changed setting shows only after the menu
// is built again.
QAction* SubtitleEditPage::addShortcutAction(GlobalSettings::SettingKey key, const QString& text,
                                             QMenu* menu)
{
    QAction* action = menu->addAction(text);
    action->setShortcuts(shortcutsOf(key));
    connect(action, &QAction::triggered, this, [this, key] { runShortcutHandler(key); });
    return action;
}

// Decided at each opening, because the selection may have changed since the last: Tag and
// CancelTag are never shown together.
void SubtitleEditPage::popupTableContextMenu(const QPoint& viewportPos)
{
    const bool tagged = m_tableEditor->selectionHasTags();
    m_cancelTagAction->setVisible(tagged);
    m_tagAction->setVisible(!tagged);
    m_tableMenu->popup(ui->subtitleTable->viewport()->mapToGlobal(viewportPos));
}

void SubtitleEditPage::initTableContextMenu()
{
    using GS = GlobalSettings;
    // The function can be run again to rebuild the menu. Deleting the old one also deletes the
    // actions made through it, so m_tagAction, m_cancelTagAction and m_ccProcessAction must be set
    // anew below.
    delete m_tableMenu;
    m_tableMenu = new QMenu(this);
    m_tableMenu->setObjectName(QStringLiteral("tableContextMenu"));
    QMenu* menu = m_tableMenu;
    SubtitleTableEditor* editor = m_tableEditor;

    QAction* copy = menu->addAction(tr("&Copy"), editor, &SubtitleTableEditor::copyDialogs);
    copy->setShortcut(QKeySequence::Copy);
    QAction* paste = menu->addAction(tr("Paste"), this, &SubtitleEditPage::pasteDialogs);
    paste->setShortcut(QKeySequence::Paste);
    addShortcutAction(GS::Delete, tr("&Delete"), menu);
    QMenu* copyOriginal = menu->addMenu(tr("Copy original"));
    copyOriginal->addAction(tr("Single line"), editor, &SubtitleTableEditor::copyOriginalText);
    copyOriginal->addAction(tr("Multi-line"), editor, &SubtitleTableEditor::copyOriginalLines);
    QMenu* copyTranslation = menu->addMenu(tr("Copy translation"));
    copyTranslation->addAction(tr("Single line"), editor, &SubtitleTableEditor::copyTranslationText);
    copyTranslation->addAction(tr("Multi-line"), editor, &SubtitleTableEditor::copyTranslationLines);
    menu->addSeparator();

    QMenu* edit = menu->addMenu(tr("SubtitleEdit"));
    // QT_TR_NOOP only marks the texts for translation; the translation itself happens in the loop,
    // where tr gets the stored text.
    const QList<QPair<GS::SettingKey, const char*>> editEntries = {
        {GS::NewBefore, QT_TR_NOOP("&NewBefore")},
        {GS::NewAfter, QT_TR_NOOP("&NewAfter")},
        {GS::InsertMultiLines, QT_TR_NOOP("&Insert multi lines")},
        {GS::SplitSubtitle, QT_TR_NOOP("&SplitSubtitle")},
        {GS::MergeDialogs, QT_TR_NOOP("merge subtitles")},
        {GS::MoveTime, QT_TR_NOOP("&MoveTime")},
        {GS::Tag, QT_TR_NOOP("&Tag")},
        {GS::CancelTag, QT_TR_NOOP("&CancelTag")},
        {GS::NextTag, QT_TR_NOOP("&NextTag")},
        {GS::LastTag, QT_TR_NOOP("&LastTag")},
        {GS::ClearTime, QT_TR_NOOP("&ClearTime")},
        {GS::ClearContent, QT_TR_NOOP("&ClearContent")}};
    for (const auto& entry : editEntries)
        addShortcutAction(entry.first, tr(entry.second), edit);
    QMenu* tools = menu->addMenu(tr("ToolOption"));
    m_ccProcessAction = addShortcutAction(GS::CCProcess, tr("&CCProcess"), tools);
    addShortcutAction(GS::SortByStartTime, tr("&SortByStartTime"), tools);
    addShortcutAction(GS::SortByEndTime, tr("&SortByEndTime"), tools);
    addShortcutAction(GS::SortByContent, tr("&SortByContent"), tools);

    QAction* scrollLock = menu->addAction(tr("Scroll lock"));
    scrollLock->setCheckable(true);
    // Set before the signal is connected, so that showing the stored state doesn't write the
    // setting back.
    scrollLock->setChecked(GS::instance()->value(GS::SubtitleTableScrollLock) == QLatin1String("1"));
    connect(scrollLock, &QAction::toggled, this, [](bool checked) {
        GS::instance()->setValue(GS::SubtitleTableScrollLock,
                                 checked ? QStringLiteral("1") : QStringLiteral("0"));
    });
    // The two lock actions are added but not owned by the menu, so they outlive its deletion and
    // can be added again on a rebuild. They must exist before this runs.
    menu->addAction(m_timeLockAction);
    menu->addAction(m_contentLockAction);
    menu->addAction(tr("Ass Show"), this, [this] {
        // Pausing first keeps playback from running on past the line's start after the seek, and
        // the screenshot folder is emptied before onAssShow so that no earlier pictures remain in
        // it.
        ui->videoPlayer->onPause();
        seekToCurrentLineStart();
        Common::clearDirectory(Common::dataRootPath() + QStringLiteral("/screenshot"));
        onAssShow();
    });
    menu->addAction(tr("postil"), this, &SubtitleEditPage::on_postil);
    // The lambda asks for the current tag when the entry is chosen, not when the menu is built, so
    // a tag changed in between is respected.
    m_tagAction = menu->addAction(tr("Tag"), this,
                                  [this] { m_tableEditor->tagSelectedDialogs(currentTagList()); });
    m_cancelTagAction = menu->addAction(tr("CancelTag"), this,
                                        [this] { m_tableEditor->tagSelectedDialogs({}); });
    m_cancelTagAction->setVisible(false);
    menu->addAction(tr("MultiTag"), this, &SubtitleEditPage::chooseTagsForSelectedLines);

    if (QMenu* playerMenu = ui->videoPlayer->contextMenu()) {
        // The menu belongs to the player, so it is emptied and filled again instead of being
        // replaced; without the clear, each rebuild would add every entry a second time.
        playerMenu->clear();
        playerMenu->setTitle(tr("VideoPlay"));
        addShortcutAction(GS::GotoSubtitleStartTime, tr("&GotoSubtitleStartTime"), playerMenu);
        addShortcutAction(GS::GotoSubtitleEndTime, tr("&GotoSubtitleEndTime"), playerMenu);
        addShortcutAction(GS::PlaySubtitleTime, tr("&PlaySubtitleTime"), playerMenu);
        addShortcutAction(GS::StopSubtitleTime, tr("&StopSubtitleTime"), playerMenu);
        addShortcutAction(GS::IncSpeed10, tr("&IncSpeed10"), playerMenu);
        addShortcutAction(GS::DecSpeed10, tr("&DecSpeed10"), playerMenu);
        addShortcutAction(GS::PlayerDoubleSpeed, tr("&DoubleSpeed"), playerMenu);
        addShortcutAction(GS::PlayerHalveSpeed, tr("&HalveSpeed"), playerMenu);
        addShortcutAction(GS::PlayerNormalSpeed, tr("&NormalSpeed"), playerMenu);
        playerMenu->addAction(tr("Full screen/Restore"), ui->videoPlayer,
                              &BakaPlayer::toggleFullScreen);
        QAction* hideControl = playerMenu->addAction(tr("&HideControl"));
        hideControl->setCheckable(true);
        // Checked before the connect below, so that building the menu neither writes the setting
        // nor calls hideFullScreenControls.
        hideControl->setChecked(GS::instance()->value(GS::VideoControl) == QLatin1String("1"));
        connect(hideControl, &QAction::toggled, this, [this](bool checked) {
            GS::instance()->setValue(GS::VideoControl,
                                     checked ? QStringLiteral("1") : QStringLiteral("0"));
            ui->videoPlayer->hideFullScreenControls(checked);
        });
    }
    initButtonMenus();
}

void SubtitleEditPage::initButtonMenus()
{
    // Deleting the old menus also ends their connections to the buttons, as each menu is the
    // context of its own. Otherwise a click after a rebuild would still reach a deleted menu.
    qDeleteAll(m_buttonMenus);
    m_buttonMenus.clear();
    auto menuFor = [this](QToolButton* button) {
        auto* menu = new QMenu(this);
        button->setMenu(menu);
        // In this mode only the arrow opens the menu by itself; the button's main part just emits
        // clicked, which is connected below to open the same menu.
        button->setPopupMode(QToolButton::MenuButtonPopup);
        // Opened without a nested event loop, unlike QToolButton::showMenu, so that a click made
        // by the program does not wait for the user.
        connect(button, &QToolButton::clicked, menu, [button, menu] {
            menu->popup(button->mapToGlobal(QPoint(0, button->height())));
        });
        m_buttonMenus << menu;
        return menu;
    };
    m_specialSymbolMenu = menuFor(ui->specialSymbolsButton);
    // Without focus the button leaves the cursor in the edit box, where the symbol is to go.
    ui->specialSymbolsButton->setFocusPolicy(Qt::NoFocus);
    for (const QChar symbol : kSpecialSymbols) {
        // Each action needs its own copy of the text, as the lambda runs long after the loop has
        // ended.
        const QString text(symbol);
        m_specialSymbolMenu->addAction(text, this, [this, text] { insertSpecialSymbol(text); });
    }
    QMenu* ocr = menuFor(ui->ocrButton);
    ocr->addAction(tr("AI grab subtitle"), this, &SubtitleEditPage::onAiGrabSubtitle);
    ocr->addAction(tr("recognize image subtitle"), this, &SubtitleEditPage::onRecognizeSubtitle);
    ocr->addAction(tr("Frame to frame"), this, &SubtitleEditPage::onFrameToFrame);
    QMenu* translate = menuFor(ui->aiTransButton);
    translate->addAction(tr("machine translate"), this, &SubtitleEditPage::onMachineTrans);
    translate->addAction(tr("machine translate batch"), this,
                         &SubtitleEditPage::onMachineTransBatch);
}

void SubtitleEditPage::insertSpecialSymbol(const QString& symbol)
{
    QPlainTextEdit* box = m_symbolTargetEdit;
    // With no edit box recorded as the target, one is chosen from the language settings: the lower
    // box when no translation language is set (-1) and the translation line comes first, otherwise
    // the upper one.
    if (!box) {
        const TranslationProperty& pair = GlobalSettings::instance()->translationProperty;
        // The cast gives both branches a common type, which the conditional operator needs when
        // the two boxes are of different classes.
        box = pair.translationLanguage == -1 && pair.translationLineFirst
            ? static_cast<QPlainTextEdit*>(ui->downDialogEdit)
            : ui->upDialogEdit;
    }
    // Inserting from code isn't stopped by the read-only state, which only blocks the user's
    // typing, so it has to be checked here.
    if (box->isReadOnly())
        return;
    box->insertPlainText(symbol);
    // Puts the cursor back into the box, so that typing can go on right after the symbol.
    box->setFocus(Qt::OtherFocusReason);
}
