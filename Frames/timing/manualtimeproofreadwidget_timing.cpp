// Timing lines by hand on the manual timing page: blocks dragged and resized, the selection
// clicked into to time line after line, submitted or added as a line, lines split, texts
// committed in the table, sorting and the panel's editing switches.

#include "Frames/timing/manualtimeproofreadwidget.h"

#include "ui_manualtimeproofreadwidget.h"

#include "document/subctx_lines.h"
#include "formats/subtitlelinguistbase.h"
#include "table/addnewlinescommand.h"
#include "table/modifysubtitlecommand.h"
#include "table/sortcommand.h"
#include "table/splitsubtitlecommand.h"
#include "table/subtitletableeditor.h"
#include "table/subtitletablemodel.h"
#include "timeline/axispanelwave.h"

#include <QStandardItem>
#include <QUndoStack>

#include <algorithm>
#include <memory>

namespace {

using GS = GlobalSettings;

// Carries edits made on the timeline or in the table cells back into the subtitle lines. Panel
// signals arrive with a block or a time selection; a block is resolved to its table row, the line
// is copied from the model, changed and handed back as a command on the undo stack. Shifts of
// several lines go through the table editor instead, which may decline them. The row is looked up
// afresh in each handler, because rows move while blocks keep their key.
constexpr int kNewLineAfterSelectionMs = 1000;

} // namespace

void ManualTimeProofreadWidget::connectTimingOperations()
{
    // The panel only reports what was done to it; the handlers connected here make the change to
    // the document.
    connect(panel, &SubtitleAxisPanel::dialogBlockChanged, this,
            &ManualTimeProofreadWidget::onDialogBlockChanged);
    connect(panel, &SubtitleAxisPanel::dialogBlockSelected, this,
            &ManualTimeProofreadWidget::onDialogBlockSelected);
    connect(panel, &SubtitleAxisPanel::splitDialog, this, &ManualTimeProofreadWidget::onSplitDialog);
    connect(panel, &SubtitleAxisPanel::selectionAreaClicked, this,
            &ManualTimeProofreadWidget::onSelectionAreaClicked);
}

// -1 for a block whose row has gone: its key is then no longer one of the page's.
int ManualTimeProofreadWidget::rowOfBlock(const DialogBlock* block) const
{
    if (!block)
        return -1;
    // The key is compared as a bare pointer first and followed only once blockKeys is known to
    // hold it. Calling row() before that test could touch an item that has been deleted.
    const auto* item = static_cast<const QStandardItem*>(block->key);
    return blockKeys.contains(item) ? item->row() : -1;
}

// Gives the rows that move together with a dragged block, the dragged row included. A multiple
// selection that contains the block wins over the align-after button; without either, the list is
// empty and the caller changes the one line alone.
QList<int> ManualTimeProofreadWidget::rowsShiftedWith(const DialogBlock* block, int row) const
{
    QList<int> rows;
    const QList<BlockKeyType> selected = panel->selectedKeys();
    if (selected.size() > 1 && selected.contains(block->key)) {
        for (BlockKeyType key : selected) {
            // The probe carries nothing but the key, so that rowOfBlock can apply its check for
            // rows that have gone; such rows are skipped.
            DialogBlock probe;
            probe.key = key;
            const int selectedRow = rowOfBlock(&probe);
            if (selectedRow >= 0)
                rows << selectedRow;
        }
    } else if (ui->axisAlignAfterButton->isChecked()) {
        // With align-after, every line from the dragged one down to the end of the table moves.
        for (int r = row; r < ui->subtitleTable->subtitleModel()->rowCount(); ++r)
            rows << r;
    }
    return rows;
}

void ManualTimeProofreadWidget::onDialogBlockChanged(DialogBlock* block)
{
    const int row = rowOfBlock(block);
    if (row < 0)
        return;
    SubtitleModelBase* model = ui->subtitleTable->subtitleModel();
    SubCtx::SubtitleDialog line = model->dialogAt(row);
    // The block already has its new times while the model still has the old ones, so the
    // differences tell a move from a resize. For a line at 1000 to 3000, a block at 1500 to 3500
    // gives 500 and 500, a move; a block at 1000 to 3500 gives 0 and 500, a resize.
    const int startDelta = block->start - line.start;
    const int endDelta = block->end - line.end;
    // A resize never shifts other lines.
    const QList<int> shifted = startDelta == endDelta && startDelta != 0
        ? rowsShiftedWith(block, row)
        : QList<int>();
    if (shifted.isEmpty()) {
        line.start = block->start;
        line.end = block->end;
        undoStack->push(new ModifySubtitleCommand(ui->subtitleTable, {row}, {line}, nullptr));
        return;
    }
    QList<SubCtx::SubtitleDialog> lines;
    for (const int r : shifted) {
        // Each line starts from its own times in the model and gets the same delta, so lengths and
        // gaps are kept. For the dragged line the sum equals the block's new times.
        SubCtx::SubtitleDialog moved = model->dialogAt(r);
        moved.start += startDelta;
        moved.end += startDelta;
        lines << moved;
    }
    tableEditor->modifyDialogs(shifted, lines);
    // A declined shift leaves the table as it was; so must the blocks be.
    for (const int r : shifted)
        updateBlock(r, model->dialogAt(r));
}

void ManualTimeProofreadWidget::onDialogBlockSelected(DialogBlock* block)
{
    // A block whose row has gone leaves the table selection untouched.
    const int row = rowOfBlock(block);
    if (row >= 0)
        ui->subtitleTable->selectSingleRow(row);
}

void ManualTimeProofreadWidget::appendLine(int start, int end, const QString& partId)
{
    SubCtx::SubtitleDialog line;
    line.start = start;
    line.end = end;
    // The row count is the index just past the last line, so the new line lands at the end.
    const int rowCount = ui->subtitleTable->subtitleModel()->rowCount();
    undoStack->push(new AddNewLinesCommand(ui->subtitleTable, rowCount, {line}, partId, nullptr,
                                           newLineTags, false));
}

// A click into the selection times the current line and moves on, so repeated clicks work down the
// table. With 2000 to 3500 selected on the last row, that row gets these times and a new line from
// 3500 to 4500 is appended for the next click.
void ManualTimeProofreadWidget::onSelectionAreaClicked()
{
    const int s = panel->selectionStart();
    const int e = panel->selectionEnd();
    SubtitleModelBase* model = ui->subtitleTable->subtitleModel();
    const int rowCount = model->rowCount();
    if (rowCount == 0) {
        appendLine(s, e, QStringLiteral("0"));
        return;
    }
    // currentRow() is -1 when no row is current; timing then begins at the first line.
    const int row = std::max(ui->subtitleTable->currentRow(), 0);
    SubCtx::SubtitleDialog line = model->dialogAt(row);
    line.start = s;
    line.end = e;
    undoStack->push(new ModifySubtitleCommand(ui->subtitleTable, {row}, {line}, nullptr));
    // The appended line takes over the part id of the last row, so it stays in the same part.
    if (row == rowCount - 1)
        appendLine(e, e + kNewLineAfterSelectionMs,
                   model->item(row, 0)->data(SubtitleModelBase::kPartIdRole).toString());
    else
        tableEditor->selectNextRow(false);
}

void ManualTimeProofreadWidget::on_submitCurDlgBlockButton_clicked()
{
    onSubmitPanelDlgBlock(panel);
}

void ManualTimeProofreadWidget::onSubmitPanelDlgBlock(AxisPanelBase* target)
{
    const int row = ui->subtitleTable->currentRow();
    // The row is tested first, so without a current line the selection is not checked at all.
    if (row < 0 || !checkWaveSelection(target))
        return;
    SubCtx::SubtitleDialog line = ui->subtitleTable->subtitleModel()->dialogAt(row);
    line.start = target->selectionStart();
    line.end = target->selectionEnd();
    undoStack->push(new ModifySubtitleCommand(ui->subtitleTable, {row}, {line}, nullptr));
}

void ManualTimeProofreadWidget::on_addDialogForSelectedWaves_clicked()
{
    onAddDialogForSelectedWaves(panel);
}

void ManualTimeProofreadWidget::onAddDialogForSelectedWaves(AxisPanelBase* target)
{
    if (!checkWaveSelection(target))
        return;
    // The line is appended even if its times lie before those of other lines; nothing is sorted
    // here.
    appendLine(target->selectionStart(), target->selectionEnd(), QStringLiteral("-1"));
    // The row count is read again after the push, so that its last index is the line just added.
    ui->subtitleTable->selectRow(ui->subtitleTable->subtitleModel()->rowCount() - 1);
}

// A cut at or next to an end would leave a piece that ends before it starts.
void ManualTimeProofreadWidget::onSplitDialog(int time, DialogBlock* block)
{
    const int row = rowOfBlock(block);
    if (row < 0)
        return;
    const SubCtx::SubtitleDialog line = ui->subtitleTable->subtitleModel()->dialogAt(row);
    // Both pieces must keep some length: for a line from 1000 to 2000, cuts from 1001 to 1998 are
    // accepted, while 1000 and 1999 are ignored.
    if (!(line.start < time && time + 1 < line.end))
        return;
    undoStack->push(
        new SplitSubtitleCommand(ui->subtitleTable, row, SubCtx::splitLineAt(line, time), nullptr));
}

void ManualTimeProofreadWidget::onDialogTextCommitted(int row, QString text)
{
    SubtitleModelBase* model = ui->subtitleTable->subtitleModel();
    // The row comes from the caller and may no longer exist, and dialogAt needs a valid one.
    if (row < 0 || row >= model->rowCount())
        return;
    SubCtx::SubtitleDialog line = model->dialogAt(row);
    const TranslationProperty& languages = GS::instance()->translationProperty;
    const QStringList parts = text.split(QLatin1Char('\n'));
    // In this case the text is stored whole, line breaks included, and a translation already held
    // by the line is left alone.
    if (languages.translationLanguage == -1) {
        line.ext.original = text;
        line.torder = 2;
    } else if (parts.size() == 1) {
        // A single line of text counts as the original, so an earlier translation is dropped
        // rather than kept beside new text.
        line.ext.original = text;
        line.ext.translation.clear();
        line.torder = 2;
    } else {
        const std::unique_ptr<SubtitleLinguistBase> linguist(
            SubtitleLinguistBase::create(languages));
        SubtitleLinguistBase::Texts texts;
        // The return value of split decides the stored order, 1 for true and 2 for false; the
        // texts come back as translation first, original second.
        line.torder = linguist->split(parts, &texts) ? 1 : 2;
        line.ext.translation = texts.first;
        line.ext.original = texts.second;
    }
    undoStack->push(new ModifySubtitleCommand(ui->subtitleTable, {row}, {line}, nullptr));
}

void ManualTimeProofreadWidget::onSubtitleSortRequested(int column, Qt::SortOrder order)
{
    // Returning early keeps sorts that could change nothing, or have no column to go by, off the
    // undo stack.
    if (column == SubtitleTableModel::IndexColumn
        || ui->subtitleTable->subtitleModel()->rowCount() == 0)
        return;
    undoStack->push(new SortCommand(ui->subtitleTable, column, order, nullptr));
}

void ManualTimeProofreadWidget::on_absorbButton_toggled(bool checked)
{
    panel->setSnapEnabled(checked);
}

void ManualTimeProofreadWidget::on_splitModeButton_toggled(bool checked)
{
    panel->setSplitMode(checked);
}
