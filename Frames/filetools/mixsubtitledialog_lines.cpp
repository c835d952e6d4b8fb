// The line operations of both sides: each but marking one command on the shared history, followed
// by the comparison from the first row it touched.

#include "Frames/filetools/mixsubtitledialog.h"

#include "Frames/filetools/mixsubtitlemodel.h"
#include "Frames/linedialogs/mixsubtitletexteditdialog.h"
#include "Frames/linedialogs/splitsubtitledialog.h"
#include "document/subctx_lines.h"
#include "document/subctx_overridetags.h"
#include "table/addnewlinescommand.h"
#include "table/mergesubtitlecommand.h"
#include "table/modifysubtitlecommand.h"
#include "table/removelinescommand.h"
#include "table/splitsubtitlecommand.h"
#include "widgets/common_boxes.h"
#include "widgets/common_views.h"

#include <QMenu>
#include <QTableView>
#include <QUndoStack>

#include <algorithm>

namespace {

// Works on its own copy, so the caller's text keeps its tags.
QString withoutTags(QString text)
{
    SubCtx::replaceAssTags(text, QString());
    return text;
}

// The target keeps its words; the source's tags are taken whole when the words are the same, else
// only its leading tag run replaces the target's.
void takeAssCode(const QString& source, QString& target)
{
    // With equal words the whole source can be taken, which also brings tags from the middle of
    // the line: "{\i1}Hi{\i0} there" replaces a plain "Hi there".
    if (withoutTags(source) == withoutTags(target)) {
        target = source;
        return;
    }
    // Without a leading tag run in the source the target stays as it is, its own tags included.
    QString sourceTags;
    QString sourceRest;
    if (source.isEmpty() || !SubCtx::splitLeadingTags(source, sourceTags, sourceRest)
        || sourceTags.isEmpty())
        return;
    // The rest starts out as the whole target, to cover a target without leading tags. A source
    // "{\an8}Hello" and a target "{\i1}Salut" give "{\an8}Salut".
    QString targetTags;
    QString targetRest = target;
    SubCtx::splitLeadingTags(target, targetTags, targetRest);
    target = sourceTags + targetRest;
}

// Starts and ends of the pieces of a line, by their share of the text; each piece starts 1 ms after
// the one before and none leaves the line's own span.
QList<SubCtx::SubtitleDialog> timedPieces(const SubCtx::SubtitleDialog& line,
                                          const QList<SubCtx::SubExtData>& texts)
{
    // A piece's weight is the length of both its texts joined, so neither language alone decides
    // the timing.
    QList<int> lengths;
    int total = 0;
    for (const SubCtx::SubExtData& text : texts) {
        lengths.append(SubCtx::joinTexts(text, true).length());
        total += lengths.last();
    }
    // For a line from 1000 to 5000 with pieces of 10 and 30 characters, the shares are 0.25 and
    // 0.75: the first runs from 1000 to 2000, the second from 2001 to 5000.
    const int duration = line.end - line.start;
    QList<SubCtx::SubtitleDialog> pieces;
    int start = line.start;
    for (int piece = 0; piece < texts.size(); ++piece) {
        // Each piece begins as a copy of the line, so everything but times and texts carries over.
        SubCtx::SubtitleDialog timed = line;
        // When all pieces are empty the total is 0; equal shares then avoid the division by zero.
        const double share =
            total > 0 ? double(lengths.at(piece)) / total : 1.0 / double(texts.size());
        const bool last = piece == texts.size() - 1;
        // The 1 ms steps can carry the start past the end of a very short line. Clamping it keeps
        // the piece inside the span and gives qBound a lower limit that does not exceed its upper
        // one.
        timed.start = qMin(start, line.end);
        // The last piece takes the line's exact end, which absorbs rounding and the 1 ms gaps.
        // Three equal pieces of 1000 to 2000 become 1000-1333, 1334-1667 and 1668-2000.
        timed.end = last ? line.end
                         : qBound(timed.start, int(start + share * duration), line.end);
        timed.ext = texts.at(piece);
        pieces.append(timed);
        start = timed.end + 1;
    }
    return pieces;
}

// Looks for the smallest row instead of relying on the order of the selection. The list must not
// be empty, as the result of min_element is dereferenced; callers check that first.
int firstOf(const QList<int>& rows)
{
    return *std::min_element(rows.cbegin(), rows.cend());
}

} // namespace

// The stack takes ownership of the command and runs its redo() during push, so the comparison
// afterwards already sees the changed rows. fromRow must not lie below the first row the command
// changes, or results above it go stale.
void MixSubtitleDialog::pushCommand(QUndoCommand* command, int fromRow)
{
    m_undoStack->push(command);
    updateCompareResult(fromRow);
}

void MixSubtitleDialog::on_copyToRightButton_clicked()
{
    copyLineAcross(m_left, m_right);
}

void MixSubtitleDialog::on_copyToLeftButton_clicked()
{
    copyLineAcross(m_right, m_left);
}

void MixSubtitleDialog::copyLineAcross(const Side& from, const Side& to)
{
    // The two current rows need not be the same number, so a line can be copied to a different
    // position. If either table has no current row, nothing happens.
    const int sourceRow = Common::currentRow(from.table);
    const int targetRow = Common::currentRow(to.table);
    if (sourceRow < 0 || targetRow < 0)
        return;
    // The target line is replaced as a whole, with times and other fields, not just its texts.
    pushCommand(new ModifySubtitleCommand(to.table, {targetRow}, {from.model->dialogAt(sourceRow)},
                                          nullptr),
                targetRow);
}

void MixSubtitleDialog::on_copyAssToRightButton_clicked()
{
    copyAssAcross(m_left, m_right);
}

void MixSubtitleDialog::on_copyAssToLeftButton_clicked()
{
    copyAssAcross(m_right, m_left);
}

void MixSubtitleDialog::copyAssAcross(const Side& from, const Side& to)
{
    const int paired = qMin(from.model->rowCount(), to.model->rowCount());
    QList<int> rows;
    QList<SubCtx::SubtitleDialog> lines;
    for (int row = 0; row < paired; ++row) {
        // The percentage is read from the right table in both directions, because the comparison
        // writes it only there. What counts as equal therefore depends on the texts chosen in the
        // compare boxes.
        const QStandardItem* diff = m_right.model->item(row, MixSubtitleModel::TextDiffColumn);
        if (!diff || diff->text() != QLatin1String("100%"))
            continue;
        const SubCtx::SubtitleDialog source = from.model->dialogAt(row);
        SubCtx::SubtitleDialog target = to.model->dialogAt(row);
        // A source without ASS fields leaves those of the target alone.
        if (!source.assFields.isEmpty())
            target.assFields = source.assFields;
        // Each language is treated on its own: if the boxes compare translations only, the
        // originals may still differ, and then only their leading tags are exchanged.
        takeAssCode(source.ext.translation, target.ext.translation);
        takeAssCode(source.ext.original, target.ext.original);
        rows.append(row);
        lines.append(target);
    }
    // All matching rows go into one command, so a single undo takes the whole transfer back. Rows
    // were gathered in ascending order, so the first is also the lowest.
    if (!rows.isEmpty())
        pushCommand(new ModifySubtitleCommand(to.table, rows, lines, nullptr), rows.first());
}

void MixSubtitleDialog::on_leftInsertBeforeButton_clicked()
{
    insertEmptyLine(m_left, false);
}

void MixSubtitleDialog::on_leftInsertAfterButton_clicked()
{
    insertEmptyLine(m_left, true);
}

void MixSubtitleDialog::on_rightInsertBeforeButton_clicked()
{
    insertEmptyLine(m_right, false);
}

void MixSubtitleDialog::on_rightInsertAfterButton_clicked()
{
    insertEmptyLine(m_right, true);
}

void MixSubtitleDialog::insertEmptyLine(const Side& side, bool after)
{
    const QList<int> rows = Common::selectedRows(side.table);
    if (rows.isEmpty())
        return;
    const int row = rows.first();
    // The new line is a copy of the selected one, so it keeps that line's times and fields; only
    // the texts and the flags that describe them are reset. The appended tag marks it as inserted.
    SubCtx::SubtitleDialog line = side.model->dialogAt(row);
    line.tags.append(defaultTag());
    line.ext.clear();
    line.hasRuby = false;
    line.vertical = false;
    // The comparison starts at the selected row for both directions, which covers the new line
    // whether it lands at row or at row + 1.
    pushCommand(new AddNewLinesCommand(side.table, after ? row + 1 : row, {line},
                                       QStringLiteral("-1"), nullptr, {}, false),
                row);
}

void MixSubtitleDialog::on_leftRemoveButton_clicked()
{
    removeDialogs(m_left);
}

void MixSubtitleDialog::on_rightRemoveButton_clicked()
{
    removeDialogs(m_right);
}

void MixSubtitleDialog::removeDialogs(const Side& side)
{
    const QList<int> rows = Common::selectedRows(side.table);
    // Lines below the first removed row move up and meet new partners, so the comparison has to
    // start there.
    if (!rows.isEmpty())
        pushCommand(new RemoveLinesCommand(side.table, rows, nullptr), firstOf(rows));
}

void MixSubtitleDialog::copyDialog(const Side& side)
{
    const int row = Common::currentRow(side.table);
    if (row < 0)
        return;
    // The line is held by value, so later edits or removal of its row do not affect it. Both sides
    // share this one slot, which lets a line be copied on one side and pasted on the other.
    m_clipboardLine = side.model->dialogAt(row);
    m_clipboardFilled = true;
}

void MixSubtitleDialog::pasteDialog(const Side& side)
{
    const int row = Common::currentRow(side.table);
    if (row < 0)
        return;
    if (!m_clipboardFilled) {
        Common::informationBox(tr("Copy a line before pasting it."), tr("OK"), this);
        return;
    }
    // Pasting overwrites the current line instead of inserting a new one.
    pushCommand(new ModifySubtitleCommand(side.table, {row}, {m_clipboardLine}, nullptr), row);
}

void MixSubtitleDialog::splitDialog(const Side& side)
{
    const int row = Common::currentRow(side.table);
    if (row < 0)
        return;
    // The line is copied before the child window opens, and the pieces are later timed from this
    // copy.
    const SubCtx::SubtitleDialog line = side.model->dialogAt(row);
    SplitSubtitleDialog dialog(this);
    dialog.setDialog(line.ext);
    if (execChild(dialog) != QDialog::Accepted)
        return;
    const QList<SubCtx::SubExtData> texts = dialog.resultDialogs();
    if (texts.isEmpty()) {
        Common::informationBox(tr("The line cannot be split into empty pieces."), tr("OK"), this);
        return;
    }
    pushCommand(new SplitSubtitleCommand(side.table, row, timedPieces(line, texts), nullptr), row);
}

void MixSubtitleDialog::mergeDialogs(const Side& side, int mode)
{
    const QList<int> rows = Common::selectedRows(side.table);
    // Merging needs at least two rows; a smaller selection is ignored without a message.
    if (rows.size() >= 2)
        pushCommand(new MergeSubtitleCommand(side.table, rows, mode, nullptr), firstOf(rows));
}

void MixSubtitleDialog::mergeToSingle(const Side& side)
{
    mergeDialogs(side, MergeSubtitleCommand::OneTextLine);
}

void MixSubtitleDialog::mergeToMulti(const Side& side)
{
    mergeDialogs(side, MergeSubtitleCommand::TextLinePerLine);
}

void MixSubtitleDialog::onTableViewDoubleClicked(const QModelIndex& index)
{
    // One slot serves both tables, and the sender tells which side was clicked. This works only
    // when the slot is reached through a signal.
    Side* side = sideOf(sender());
    if (!side || !index.isValid())
        return;
    // Double clicks on the time and difference columns do nothing.
    if (index.column() == MixSubtitleModel::IndexColumn)
        markLine(*side, index.row());
    else if (index.column() == MixSubtitleModel::TextColumn)
        editTexts(*side, index.row());
}

void MixSubtitleDialog::markLine(const Side& side, int row)
{
    // A line that already carries a tag is left as it is, so repeated double clicks do not pile up
    // marks. The model is changed directly, so undo does not cover it.
    if (side.model->dialogTags(row).isEmpty())
        side.model->setDialogTags(row, {defaultTag()});
}

void MixSubtitleDialog::editTexts(const Side& side, int row)
{
    SubCtx::SubtitleDialog line = side.model->dialogAt(row);
    MixSubtitleTextEditDialog dialog(this);
    dialog.setExtData(line.ext);
    if (execChild(dialog) != QDialog::Accepted)
        return;
    // Only the texts are replaced; times, fields and tags come from the line as it was read before
    // the window opened.
    line.ext = dialog.extData();
    pushCommand(new ModifySubtitleCommand(side.table, {row}, {line}, nullptr), row);
}

void MixSubtitleDialog::onTableViewContextMenuRequested(const QPoint& position)
{
    Side* side = sideOf(sender());
    if (!side)
        return;
    // The reference points to m_left or m_right, members of the window, so the actions can hold it
    // for as long as the menu is open.
    const Side& target = *side;
    QMenu menu(this);
    menu.addAction(tr("&Copy"), this, [this, &target] { copyDialog(target); },
                   QKeySequence::Copy);
    menu.addAction(tr("Paste"), this, [this, &target] { pasteDialog(target); },
                   QKeySequence::Paste);
    menu.addAction(tr("&Delete"), this, [this, &target] { removeDialogs(target); },
                   QKeySequence::Delete);
    menu.addSeparator();
    menu.addAction(tr("Split dialog"), this, [this, &target] { splitDialog(target); });
    menu.addAction(tr("Merge to single"), this, [this, &target] { mergeToSingle(target); });
    menu.addAction(tr("Merge to multi"), this, [this, &target] { mergeToMulti(target); });
    // The position is relative to the viewport, not to the table with its headers, so it has to be
    // mapped from there.
    menu.exec(target.table->viewport()->mapToGlobal(position));
}
