/*
 * Turns user actions on the subtitle table into undoable edits and clipboard transfers. A typical
 * action first runs its guards, then takes the selected or current rows, builds changed copies of
 * their lines and pushes an undo command, whose redo makes the change in the model. No line in the
 * model is written directly here. Row commands depend on the view's current row and selection, so
 * some actions select a row again after their push. Settings are read when an action runs, so
 * nothing is cached between calls.
 */
#include "table/subtitletableeditor.h"

#include "widgets/common_boxes.h"
#include "widgets/common_confirm.h"
#include "widgets/common_views.h"
#include "core/globalsettings.h"
#include "document/subctx_lines.h"
#include "document/subctx_time.h"
#include "core/languagehelper.h"
#include "formats/srtparser.h"
#include "table/addnewlinescommand.h"
#include "table/lineeditdialogs.h"
#include "table/mergeforidenticalcommand.h"
#include "table/mergesubtitlecommand.h"
#include "table/modifysubtitlecommand.h"
#include "table/removelinescommand.h"
#include "table/splitsubtitlecommand.h"
#include "table/subtitlemodelbase.h"
#include "table/tagcommand.h"

#include <QApplication>
#include <QClipboard>
#include <QDataStream>
#include <QItemSelectionModel>
#include <QMimeData>
#include <QTableView>
#include <QUndoStack>

#include <QVector>

#include <algorithm>
#include <cmath>

namespace {

using SubCtx::SubtitleDialog;
using Key = GlobalSettings::SettingKey;

// Length of a line inserted at the player's position, in the same milliseconds as the line times.
constexpr int kAtPlayerDuration = 1000;
// Stands in for the blank time setting while that setting is empty.
constexpr int kDefaultBlankTime = 1000;

QString setting(Key key)
{
    return GlobalSettings::instance()->value(key);
}

// Only the exact text "1" counts as on; any other value, an empty one included, is off.
bool settingOn(Key key)
{
    return setting(key) == QLatin1String("1");
}

int blankTime()
{
    // The empty case is handled before parsing, so an unset value gives 1000.
    const QString text = setting(Key::BlankTimeValue);
    return text.isEmpty() ? kDefaultBlankTime : SubCtx::parseTime(text);
}

// The line without its texts and what is derived from them; times, style, tags and the rest
// stay.
SubtitleDialog blankCopy(SubtitleDialog line)
{
    // The line came in by value, so callers can go on reading the times of the line they copied
    // from.
    line.ext.translation.clear();
    line.ext.original.clear();
    line.ext.translationPieces.clear();
    line.ext.originalPieces.clear();
    line.ext.vertAttr.clear();
    line.ext.ruby.setItems({});
    // Both flags describe data that was just emptied, so they are reset with it; otherwise the
    // blank line would still claim ruby and vertical text.
    line.hasRuby = false;
    line.vertical = false;
    return line;
}

// Empty for languages written without spaces, so that joining texts or removing line breaks adds
// no gap there.
QString wordSeparator(int languageId)
{
    return LanguageHelper::usesWordSpacing(languageId) ? QStringLiteral(" ") : QString();
}

const TranslationProperty& languages()
{
    return GlobalSettings::instance()->translationProperty;
}

} // namespace

// The player callbacks, the part start callback and the guards may be empty: missing times count
// as 0 and an empty guard counts as passed. The tag pointer may be null too. The parent serves
// both as QObject owner and as the window for questions and dialogs.
SubtitleTableEditor::SubtitleTableEditor(QTableView* view, const PlayerTimes& player,
                                         const Tags* tagModeTags,
                                         std::function<int()> currentPartStartTime,
                                         Guard checkSubtitleLoaded, Guard checkProject,
                                         Guard checkContentLock, Guard checkTimeLock,
                                         QUndoStack* undoStack, CommonCommandCallBack* callBack,
                                         QWidget* parent)
    : QObject(parent)
    , m_view(view)
    , m_player(player)
    , m_tagModeTags(tagModeTags)
    , m_currentPartStartTime(std::move(currentPartStartTime))
    , m_checkSubtitleLoaded(std::move(checkSubtitleLoaded))
    , m_checkProject(std::move(checkProject))
    , m_checkContentLock(std::move(checkContentLock))
    , m_checkTimeLock(std::move(checkTimeLock))
    , m_undoStack(undoStack)
    , m_callBack(callBack)
    , m_parent(parent)
{
}

// Signed shift added to the player time. With a stored value of 200 ms, "advance" gives -200 and
// any other setting gives 200.
int SubtitleTableEditor::alignOffset()
{
    const int offset = SubCtx::parseTime(setting(Key::AlignTimeValue));
    return setting(Key::AlignTime) == QLatin1String("advance") ? -offset : offset;
}

// Clipboard.

void SubtitleTableEditor::copyDialogs()
{
    if (!passes({&m_checkSubtitleLoaded}))
        return;
    const QList<int> rows = selectedRows();
    if (rows.isEmpty())
        return;
    // Two forms are built side by side: a binary stream that pasteDialogs() can read back in full,
    // and SRT text for other programs.
    QByteArray bytes;
    QDataStream out(&bytes, QIODevice::WriteOnly);
    // The count goes first as a qint32 because readClipboardLines() reads it in that type before
    // any line.
    out << qint32(rows.size());
    SubCtx::SubtitleData document;
    document.format = 0;
    QList<int> numbers;
    for (int row : rows) {
        const SubtitleDialog line = model()->dialogAt(row);
        out << line;
        document.primaryPart.dialogs << line;
        // The number shown in the first column is used, so the copied SRT text matches the table;
        // a row without that item falls back to its position plus the model's number base.
        const QStandardItem* number = model()->item(row, 0);
        numbers << (number ? number->text().toInt() : row + model()->rowNumberBase());
    }
    QString text;
    SrtParser().writeDialogs(document, text, true, false, 0, false, false, numbers);
    putOnClipboard(bytes, text);
}

void SubtitleTableEditor::copyOriginalLines()
{
    copyTexts(Original, true);
}

void SubtitleTableEditor::copyOriginalText()
{
    copyTexts(Original, false);
}

void SubtitleTableEditor::copyTranslationLines()
{
    copyTexts(Translation, true);
}

void SubtitleTableEditor::copyTranslationText()
{
    copyTexts(Translation, false);
}

// With asLines each row stays a line of its own, holding just the wanted side's text. Otherwise
// the texts of all rows become one single line.
void SubtitleTableEditor::copyTexts(int side, bool asLines)
{
    if (!passes({&m_checkSubtitleLoaded}))
        return;
    const QList<int> rows = selectedRows();
    if (rows.isEmpty())
        return;
    QByteArray bytes;
    QDataStream out(&bytes, QIODevice::WriteOnly);
    // Must equal the number of lines streamed below: one for each row, or just the joined one.
    out << qint32(asLines ? rows.size() : 1);
    const int language =
        side == Original ? languages().originalLanguage : languages().translationLanguage;
    const QString separator = asLines ? QStringLiteral("\n") : wordSeparator(language);
    QStringList texts;
    for (int row : rows) {
        SubtitleDialog line = model()->dialogAt(row);
        // Both references point into the local copy, so clearing the other side leaves the model
        // as it is.
        QString& own = side == Original ? line.ext.original : line.ext.translation;
        QString& other = side == Original ? line.ext.translation : line.ext.original;
        texts << own;
        if (asLines) {
            other.clear();
            out << line;
        }
    }
    const QString joined = texts.join(separator);
    if (!asLines) {
        // A fresh line carries the joined text, so no row's times, style or tags go with it. Rows
        // "Hello" and "there" give "Hello there" in a language that uses word spacing.
        SubtitleDialog line;
        (side == Original ? line.ext.original : line.ext.translation) = joined;
        out << line;
    }
    putOnClipboard(bytes, joined);
}

void SubtitleTableEditor::putOnClipboard(const QByteArray& lines, const QString& text)
{
    // Both formats must sit in one object, because setting the clipboard replaces what it held.
    // The clipboard takes ownership of the object.
    auto* data = new QMimeData;
    data->setData(QLatin1String(kMimeType), lines);
    data->setText(text);
    QApplication::clipboard()->setMimeData(data);
}

void SubtitleTableEditor::pasteDialogs()
{
    if (!passes({&m_checkSubtitleLoaded, &m_checkContentLock}))
        return;
    const int row = currentRow();
    QList<SubtitleDialog> lines;
    // Fails only for a damaged stream. A clipboard without table lines succeeds with an empty
    // list, so pasting then does nothing and shows no message.
    if (!readClipboardLines(lines)) {
        emit showNotifyMessage(tr("The copied lines cannot be read."));
        return;
    }
    // The pasted lines take the current row's place and push it down; without a current row they
    // go to the top.
    if (!lines.isEmpty())
        insertLines(row < 0 ? 0 : row, lines, m_callBack);
}

bool SubtitleTableEditor::readClipboardLines(QList<SubtitleDialog>& lines)
{
    const QMimeData* data = QApplication::clipboard()->mimeData();
    if (!data || !data->hasFormat(QLatin1String(kMimeType)))
        return true;
    QDataStream in(data->data(QLatin1String(kMimeType)));
    // A stream too short for the count leaves it unread and is reported as damaged. A count of
    // zero or less gives an empty list and success.
    qint32 count = 0;
    in >> count;
    if (in.status() != QDataStream::Ok)
        return false;
    // The count comes from another program: it is trusted only as far as there are lines.
    for (qint32 i = 0; i < count && !in.atEnd(); ++i) {
        SubtitleDialog line;
        in >> line;
        // A line that breaks off discards those already read, so the caller never pastes part of a
        // damaged copy.
        if (in.status() != QDataStream::Ok) {
            lines.clear();
            return false;
        }
        lines << line;
    }
    return true;
}

// Times.

int SubtitleTableEditor::playerTime(bool withOffset) const
{
    // A missing player callback counts as time 0. The upper limit is raised to at least 0 because
    // qBound() needs its bounds in order; with no media length known the result is therefore 0.
    int time = m_player.currentTime ? m_player.currentTime() : 0;
    if (withOffset)
        time += alignOffset();
    // An advance near the start would give a time before the media begins.
    return qBound(0, time, std::max(m_player.totalTime ? m_player.totalTime() : 0, 0));
}

// Asked after the guards have passed, so a locked table refuses without putting this question
// first.
bool SubtitleTableEditor::confirmAxisUpdate()
{
    return Common::askYesNoOnce(
        m_parent, Key::ConfirmWhenUpdateAxis,
        tr("You pressed the shortcut key to modify the axis. Do you want to modify the axis?"),
        QString());
}

void SubtitleTableEditor::fillStartTime(bool withOffset)
{
    fillTime(true, withOffset);
}

void SubtitleTableEditor::fillEndTime(bool withOffset)
{
    fillTime(false, withOffset);
}

// Changes one end of the current line and leaves the other as it was.
void SubtitleTableEditor::fillTime(bool start, bool withOffset)
{
    if (!passes({&m_checkSubtitleLoaded, &m_checkTimeLock}) || !confirmAxisUpdate())
        return;
    const int row = currentRow();
    if (!hasRow(row))
        return;
    SubtitleDialog line = model()->dialogAt(row);
    (start ? line.start : line.end) = playerTime(withOffset);
    push(new ModifySubtitleCommand(m_view, {row}, {line}, m_callBack));
    // Only a filled end moves on: after a start the row stays current, so that its end can be
    // filled next.
    if (!start && settingOn(Key::AutoNextDialogWhenEndTime))
        selectNextRow(true);
}

void SubtitleTableEditor::fillEndAndNextStart()
{
    if (!passes({&m_checkSubtitleLoaded, &m_checkTimeLock}) || !confirmAxisUpdate())
        return;
    const int row = currentRow();
    if (!hasRow(row))
        return;
    // Read once for both lines. During playback a second reading could differ, and the end and the
    // next start would no longer meet.
    const int time = playerTime(true);
    QList<int> rows{row};
    QList<SubtitleDialog> lines{model()->dialogAt(row)};
    lines.first().end = time;
    // Looks for the first visible row below, skipping rows that are hidden. If there is none, only
    // the current line's end is changed.
    for (int next = row + 1; next < model()->rowCount(); ++next) {
        if (m_view->isRowHidden(next))
            continue;
        rows << next;
        lines << model()->dialogAt(next);
        lines.last().start = time;
        break;
    }
    // One command holds both lines, so a single undo takes back the end and the next start
    // together.
    push(new ModifySubtitleCommand(m_view, rows, lines, m_callBack));
    selectNextRow(true);
}

void SubtitleTableEditor::clearTexts()
{
    // The question comes last in the condition, so it is not shown when a guard has refused.
    if (!passes({&m_checkSubtitleLoaded, &m_checkContentLock})
        || !Common::questionBox(tr("Are you sure to clear content?"), m_parent))
        return;
    const QList<int> rows = selectedRows();
    if (rows.isEmpty())
        return;
    // These are copies; the model changes when the pushed command runs.
    QList<SubtitleDialog> lines = model()->linesOfRows(rows);
    for (SubtitleDialog& line : lines) {
        line.ext.translation.clear();
        line.ext.original.clear();
    }
    push(new ModifySubtitleCommand(m_view, rows, lines, m_callBack));
}

void SubtitleTableEditor::clearTimes()
{
    if (!passes({&m_checkSubtitleLoaded, &m_checkTimeLock}))
        return;
    const QList<int> rows = selectedRows();
    if (rows.isEmpty())
        return;
    // Only the two times are reset in the copies, so texts, style and tags go back unchanged.
    QList<SubtitleDialog> lines = model()->linesOfRows(rows);
    for (SubtitleDialog& line : lines) {
        line.start = 0;
        line.end = 0;
    }
    push(new ModifySubtitleCommand(m_view, rows, lines, m_callBack));
}

// Selection.

void SubtitleTableEditor::selectNextRow(bool emitDontMoveAxis)
{
    // With no current row the search begins at row 0. If no visible row follows, the selection
    // stays where it is.
    for (int row = currentRow() + 1; row < model()->rowCount(); ++row) {
        if (!m_view->isRowHidden(row)) {
            m_view->clearSelection();
            m_view->selectRow(row);
            break;
        }
    }
    // Sent even when no further row was found, so a listener hears of it after a fill on the last
    // row as well.
    if (emitDontMoveAxis)
        emit dontMoveAxis();
}

void SubtitleTableEditor::selectPreviousRow()
{
    // Without a current row, or on row 0, the loop does not run and the selection is kept.
    for (int row = currentRow() - 1; row >= 0; --row) {
        if (!m_view->isRowHidden(row)) {
            m_view->clearSelection();
            m_view->selectRow(row);
            return;
        }
    }
}

void SubtitleTableEditor::selectNextTagged()
{
    if (!passes({&m_checkSubtitleLoaded}))
        return;
    // Stops at the nearest tagged row below and does not wrap round to the top; the selection is
    // kept when there is none.
    for (int row = currentRow() + 1; row < model()->rowCount(); ++row)
        if (!model()->dialogTags(row).isEmpty())
            return selectSingleRow(row);
}

void SubtitleTableEditor::selectPreviousTagged()
{
    if (!passes({&m_checkSubtitleLoaded}))
        return;
    for (int row = currentRow() - 1; row >= 0; --row)
        if (!model()->dialogTags(row).isEmpty())
            return selectSingleRow(row);
}

bool SubtitleTableEditor::selectionHasTags() const
{
    // The model is null while the view has none of the expected type, and this query runs no guard
    // that could rule that out.
    if (!model())
        return false;
    const QList<int> rows = selectedRows();
    return std::any_of(rows.cbegin(), rows.cend(),
                       [this](int row) { return !model()->dialogTags(row).isEmpty(); });
}

// Inserting.

void SubtitleTableEditor::insertDialogAtPlayer()
{
    if (!passes({&m_checkProject, &m_checkContentLock}))
        return;
    const int row = currentRow();
    // Style, tags and other attributes come from the current line; with no current row they have
    // their default values.
    SubtitleDialog line = blankCopy(baseLine(row));
    line.start = m_player.currentTime ? m_player.currentTime() : 0;
    line.end = line.start + kAtPlayerDuration;
    // A current row of -1 makes this row 0, so insertion also works in an empty table. Unlike the
    // other insertions, this one hands the command no callback.
    insertLines(row + 1, {line}, nullptr);
}

void SubtitleTableEditor::insertDialogAfter()
{
    if (!passes({&m_checkProject, &m_checkContentLock}))
        return;
    const int row = currentRow();
    const SubtitleDialog base = baseLine(row);
    SubtitleDialog line = blankCopy(base);
    // The new line begins where the current one ends: after a line ending at 4000 with a blank
    // time of 1000 it runs from 4000 to 5000. Later lines are not moved.
    line.start = base.end;
    line.end = base.end + blankTime();
    insertLines(row + 1, {line}, m_callBack);
}

void SubtitleTableEditor::insertDialogBefore()
{
    if (!passes({&m_checkProject, &m_checkContentLock}))
        return;
    // Without a current row the new line goes to the top, based on the first line if there is one.
    const int row = qMax(currentRow(), 0);
    const SubtitleDialog base = baseLine(row);
    const int blank = blankTime();
    SubtitleDialog line = blankCopy(base);
    line.end = base.start;
    // The start stops at 0 when the gap is too small. Before a line starting at 5000 a blank of
    // 1000 gives 4000 to 5000; before one starting at 600 it gives 0 to 600.
    line.start = blank < base.start ? base.start - blank : 0;
    insertLines(row, {line}, m_callBack);
}

void SubtitleTableEditor::insertMultiLines()
{
    if (!passes({&m_checkProject, &m_checkContentLock}))
        return;
    LineEditDialogs::InsertMultiLines answer;
    // Fills the dialog with the configured blank time, which the user may change before it is
    // parsed again below.
    answer.durationText = SubCtx::timeToString(blankTime(), QStringLiteral(","));
    if (!LineEditDialogs::current().insertMultiLines(m_parent, answer) || answer.lineCount <= 0)
        return;
    const int rowCount = model()->rowCount();
    // The last row stands in for a missing current row. In an empty table this becomes -1, which
    // gives insert row 0 in either direction and a default base line.
    const int current = hasRow(currentRow()) ? currentRow() : rowCount - 1;
    const int insertRow = answer.insertBehind ? current + 1 : qMax(current, 0);
    const SubtitleDialog base = baseLine(current);
    const int duration = SubCtx::parseTime(answer.durationText);
    const int partStart = m_currentPartStartTime ? m_currentPartStartTime() : 0;
    // An empty table has no line to follow on from, so the first line starts with the current
    // part.
    const int firstStart = rowCount == 0 ? partStart : base.end;

    QList<SubtitleDialog> lines;
    lines.reserve(answer.lineCount);
    SubtitleDialog line = blankCopy(base);
    // blankCopy() keeps tags, so they are removed here before the line is repeated.
    line.tags.clear();
    for (int k = 0; k < answer.lineCount; ++k) {
        line.ext.original = answer.fillOrder ? tr("blank time axis %1").arg(k + 1) : QString();
        // With a set duration the lines follow each other: a first start of 2000 and a duration of
        // 500 give 2000 to 2500, then 2500 to 3000. Without one, each line has the part's start as
        // both its times.
        line.start = answer.setDuration ? firstStart + k * duration : partStart;
        line.end = answer.setDuration ? line.start + duration : partStart;
        lines << line;
    }
    insertLines(insertRow, lines, m_callBack);
}

void SubtitleTableEditor::insertLines(int row, const QList<SubtitleDialog>& lines,
                                      CommonCommandCallBack* callBack)
{
    // The tag mode's tags are looked up through the pointer at each insertion, so a change made
    // since the last one counts. A null pointer means no tags.
    push(new AddNewLinesCommand(m_view, row, lines, QStringLiteral("-1"), callBack,
                                m_tagModeTags ? *m_tagModeTags : Tags(), false));
}

// Source of the attributes for an inserted line; a row outside the table yields a default line
// instead of reaching into the model.
SubtitleDialog SubtitleTableEditor::baseLine(int row) const
{
    return hasRow(row) ? model()->dialogAt(row) : SubtitleDialog();
}

// Merging and splitting.

void SubtitleTableEditor::mergeIdenticalDialogs()
{
    if (!passes({&m_checkSubtitleLoaded, &m_checkTimeLock}))
        return;
    const QList<int> rows = selectedRows();
    if (rows.size() < 2)
        return;
    auto* command = new MergeForIdenticalCommand(m_view, rows, m_callBack);
    push(command);
    // Read after the push, by which time the merge has run.
    emit showNotifyMessage(tr("%1 Dialogs have been merged").arg(command->mergedCount()));
}

void SubtitleTableEditor::mergeSelectedDialogs()
{
    if (!passes({&m_checkSubtitleLoaded, &m_checkTimeLock, &m_checkContentLock}))
        return;
    const QList<int> rows = selectedRows();
    if (rows.size() < 2)
        return;
    mergeRows(rows, MergeSubtitleCommand::OneTextLine);
    // The merged line stands at the lowest of the rows, whatever order they were selected in.
    selectSingleRow(*std::min_element(rows.cbegin(), rows.cend()));
}

void SubtitleTableEditor::mergeSelectedMultiLine()
{
    if (!passes({&m_checkSubtitleLoaded, &m_checkTimeLock, &m_checkContentLock}))
        return;
    // The selection is not set again here, unlike after mergeSelectedDialogs().
    const QList<int> rows = selectedRows();
    if (rows.size() > 1)
        mergeRows(rows, MergeSubtitleCommand::TextLinePerLine);
}

void SubtitleTableEditor::mergeWithNext()
{
    if (!passes({&m_checkTimeLock, &m_checkContentLock}))
        return;
    const int row = currentRow();
    // Refuses a missing current row and the last row, which has nothing below it to merge with.
    if (row < 0 || row >= model()->rowCount() - 1)
        return;
    mergeRows({row, row + 1}, MergeSubtitleCommand::OneTextLine);
    selectSingleRow(row);
}

void SubtitleTableEditor::mergeWithPrevious()
{
    if (!passes({&m_checkTimeLock, &m_checkContentLock}))
        return;
    const int row = currentRow();
    // Row 0 has no line above it, and -1 means there is no current row.
    if (row <= 0 || row >= model()->rowCount())
        return;
    mergeRows({row - 1, row}, MergeSubtitleCommand::OneTextLine);
    // The merged line takes the upper of the two rows, so the selection moves up by one.
    selectSingleRow(row - 1);
}

void SubtitleTableEditor::mergeRows(const QList<int>& rows, int mode)
{
    push(new MergeSubtitleCommand(m_view, rows, mode, m_callBack));
}

void SubtitleTableEditor::splitCurrentDialog()
{
    // Only loading is checked before the dialog opens; the time and content locks are checked in
    // splitDialog().
    if (!passes({&m_checkSubtitleLoaded}))
        return;
    const int row = currentRow();
    if (!hasRow(row))
        return;
    const SubtitleDialog line = model()->dialogAt(row);
    QList<SubCtx::SubExtData> texts;
    if (!LineEditDialogs::current().splitSubtitle(m_parent, line.ext, texts) || texts.isEmpty())
        return;

    // The text length of each piece is its weight when the line's time is shared out.
    QVector<int> lengths;
    int total = 0;
    for (const SubCtx::SubExtData& text : texts) {
        lengths << SubCtx::joinTexts(text, true).size();
        total += lengths.last();
    }
    // Pieces without any text share the time equally.
    if (total == 0) {
        lengths.fill(1);
        total = lengths.size();
    }
    const double duration = line.end - line.start;
    QList<SubtitleDialog> pieces;
    int start = line.start;
    for (int i = 0; i < texts.size(); ++i) {
        // Starts from the whole line so that style and similar attributes carry over to each
        // piece.
        SubtitleDialog piece = line;
        piece.ext = texts.at(i);
        // Only the first piece keeps the identity, notes and tags of the line; otherwise several
        // lines would carry the same id after the split.
        if (i > 0) {
            piece.postils.clear();
            piece.tags.clear();
            piece.id.clear();
            piece.time.clear();
        }
        // A line too short for a millisecond between its pieces keeps them inside its time.
        piece.start = qMin(start, line.end);
        // Lengths 10 and 30 in a line from 1000 to 5000: the first share ends at 10 / 40 * 4000 +
        // 1000 = 2000, and the second piece runs from 2001 to 5000.
        const int shareEnd = int(std::trunc(double(lengths.at(i)) / total * duration + start));
        // The last piece takes the line's own end, so rounding and the gaps between pieces never
        // change where the whole ends. The start was limited to that end above, which keeps the
        // bounds of qBound() in order.
        piece.end = i + 1 == texts.size() ? line.end : qBound(piece.start, shareEnd, line.end);
        start = piece.end + 1;
        pieces << piece;
    }
    splitDialog(row, pieces);
}

// Runs its own guards because it takes ready pieces from its caller. An empty list is ignored, so
// the line cannot be replaced by nothing.
void SubtitleTableEditor::splitDialog(int row, const QList<SubtitleDialog>& pieces)
{
    if (!passes({&m_checkSubtitleLoaded, &m_checkTimeLock, &m_checkContentLock}))
        return;
    if (hasRow(row) && !pieces.isEmpty())
        push(new SplitSubtitleCommand(m_view, row, pieces, m_callBack));
}

// Removing and tagging.

void SubtitleTableEditor::removeSelectedDialogs()
{
    if (!passes({&m_checkSubtitleLoaded, &m_checkTimeLock, &m_checkContentLock}))
        return;
    if (settingOn(Key::ConfirmWhenRemoveDialogs)) {
        bool dontAskAgain = false;
        const bool yes = Common::questionBoxWithCheckBox(
            tr("Are you sure to remove selected dialogs?"),
            tr("No again(you can turn on in settings)"), &dontAskAgain, m_parent);
        // Stored before the answer is looked at, so ticking the box and choosing No also turns the
        // question off from then on.
        GlobalSettings::instance()->setValue(Key::ConfirmWhenRemoveDialogs,
                                             dontAskAgain ? QStringLiteral("0")
                                                          : QStringLiteral("1"));
        if (!yes)
            return;
    }
    const QList<int> rows = selectedRows();
    if (!rows.isEmpty())
        push(new RemoveLinesCommand(m_view, rows, m_callBack));
}

void SubtitleTableEditor::tagSelectedDialogs(const Tags& tags)
{
    // Tagging changes neither texts nor times, so neither lock is checked.
    if (!passes({&m_checkSubtitleLoaded}))
        return;
    const QList<int> rows = selectedRows();
    if (!rows.isEmpty())
        push(new TagCommand(m_view, rows, {tags}, m_callBack));
}

// Times of many lines.

void SubtitleTableEditor::offsetTimes()
{
    if (!passes({&m_checkSubtitleLoaded, &m_checkTimeLock}))
        return;
    const int current = currentRow();
    if (!hasRow(current))
        return;
    const int start = model()->dialogAt(current).start;
    LineEditDialogs::OffsetTime answer;
    answer.newStart = start;
    if (!LineEditDialogs::current().offsetTime(m_parent, start, answer))
        return;
    // A new start becomes a distance, so all target rows move by the same amount: from 10000 to
    // 12500 gives 2500. Mode 1 takes the entered offset directly, and any other mode moves
    // nothing.
    const int delta = answer.mode == 0 ? answer.newStart - start
                      : answer.mode == 1 ? answer.offset
                                         : 0;
    // Moving by nothing is no edit to undo.
    if (delta == 0)
        return;
    const QList<int> rows = offsetTargetRows(answer.target, current);
    if (rows.isEmpty())
        return;
    retimeDialogs(rows, [delta](int time) { return time + delta; });
}

// Targets are 0 for the selection, 1 for the current row to the end, 2 for the whole table and 3
// for the stretch between two tagged rows. Any other value gives no rows, on which offsetTimes()
// stops.
QList<int> SubtitleTableEditor::offsetTargetRows(int target, int current) const
{
    const int rowCount = model()->rowCount();
    int first = current;
    int last = rowCount - 1;
    switch (target) {
    case 0:
        return selectedRows();
    case 1:
        break;
    case 2:
        first = 0;
        break;
    case 3:
        // Walks up to the nearest tagged row, the current one included, then down to the next
        // tagged row below. With tags on rows 3 and 9, current row 5 gives rows 3 to 9, both
        // included.
        first = current;
        while (first >= 0 && model()->dialogTags(first).isEmpty())
            --first;
        last = current + 1;
        while (last < rowCount && model()->dialogTags(last).isEmpty())
            ++last;
        // Without a tagged row at both ends there is no stretch, so nothing is moved rather than
        // everything to the table's edge.
        if (first < 0 || last >= rowCount)
            return {};
        break;
    default:
        return {};
    }
    QList<int> rows;
    for (int row = first; row <= last; ++row)
        rows << row;
    return rows;
}

void SubtitleTableEditor::modifyDialogs(const QList<int>& rows, QList<SubtitleDialog> lines)
{
    if (!passes({&m_checkSubtitleLoaded, &m_checkTimeLock}))
        return;
    // Each line belongs to the row at the same position. A differing count or one row outside the
    // table drops the whole request, so no part of it is applied.
    if (rows.isEmpty() || rows.size() != lines.size()
        || !std::all_of(rows.cbegin(), rows.cend(), [this](int row) { return hasRow(row); }))
        return;
    // Counted without writing: the caller's lines are shared, and a film's worth of them would
    // be copied for nothing.
    const int negative = int(std::count_if(lines.cbegin(), lines.cend(), [](const SubtitleDialog& line) {
        return line.start < 0 || line.end < 0;
    }));
    if (!acceptsNegativeTimes(negative))
        return;
    // Skipped when nothing is negative, because non-const access to a shared list would copy it.
    for (int i = 0; negative > 0 && i < lines.size(); ++i) {
        SubtitleDialog& line = lines[i];
        line.start = qMax(line.start, 0);
        line.end = qMax(line.end, 0);
    }
    push(new ModifySubtitleCommand(m_view, rows, std::move(lines), m_callBack));
    // Counted by rows because the lines have been moved into the command.
    tellRowsChanged(rows.size());
}

void SubtitleTableEditor::retimeDialogs(const QList<int>& rows,
                                        const std::function<int(int)>& newTime)
{
    if (!passes({&m_checkSubtitleLoaded, &m_checkTimeLock}))
        return;
    if (rows.isEmpty()
        || !std::all_of(rows.cbegin(), rows.cend(), [this](int row) { return hasRow(row); }))
        return;
    // Only times are gathered, so lines with long texts need not be copied just to move them.
    QVector<ModifySubtitleCommand::Times> times;
    times.reserve(rows.size());
    for (int row : rows) {
        const SubtitleDialog* line = model()->dialogPointer(row);
        // Start and end go through the function separately. An offset of -3000 turns 2000 to 4000
        // into -1000 to 1000, which counts as one negative line and, once accepted, becomes 0 to
        // 1000.
        times.append({newTime(line->start), newTime(line->end)});
    }
    const int negative = int(std::count_if(times.cbegin(), times.cend(), [](const auto& time) {
        return time.first < 0 || time.second < 0;
    }));
    if (!acceptsNegativeTimes(negative))
        return;
    for (int i = 0; negative > 0 && i < times.size(); ++i)
        times[i] = {qMax(times.at(i).first, 0), qMax(times.at(i).second, 0)};
    push(new ModifySubtitleCommand(m_view, rows, times, m_callBack));
    tellRowsChanged(rows.size());
}

bool SubtitleTableEditor::acceptsNegativeTimes(int negative) const
{
    // With no negative time the question is skipped and the change goes ahead.
    return negative == 0
        || Common::questionBox(
            tr("%1 dialogs will be changed to negative, they will be fixed to zero, do it?")
                .arg(negative),
            m_parent);
}

void SubtitleTableEditor::tellRowsChanged(int count)
{
    // The message appears only while its setting is on; the edit itself is already pushed.
    if (settingOn(Key::OffsetTimeTipEnabled))
        emit showNotifyMessage(tr("%1 dialogs changed, you can undo.").arg(count));
}

void SubtitleTableEditor::adjustRowSpacing()
{
    if (!passes({&m_checkSubtitleLoaded, &m_checkTimeLock}))
        return;
    LineEditDialogs::ChangedLines changed;
    if (!LineEditDialogs::current().adjustRowSpacing(m_parent, model(), changed))
        return;
    QList<int> rows;
    QList<SubtitleDialog> lines;
    // Each entry pairs a row with its new line. A row outside the table ends the action before
    // anything is pushed, so no partial change is left.
    for (const auto& change : qAsConst(changed)) {
        if (!hasRow(change.first))
            return;
        rows << change.first;
        lines << change.second;
    }
    push(new ModifySubtitleCommand(m_view, rows, lines, m_callBack));
}

void SubtitleTableEditor::onFps23d976To25Action()
{
    // 23.976 / 25: the same frames played faster take less time, so 100000 becomes 95904.
    convertFrameRate(0.95904);
}

void SubtitleTableEditor::onFps25To23d976Action()
{
    // About 25 / 23.976, the slower direction: 100000 becomes 104270.
    convertFrameRate(1.0427);
}

void SubtitleTableEditor::convertFrameRate(double factor)
{
    // The order matters: the model is asked for its rows only once a subtitle is known to be
    // loaded, and an empty table returns before the time lock is checked.
    if (!passes({&m_checkSubtitleLoaded}) || model()->rowCount() == 0
        || !passes({&m_checkTimeLock}))
        return;
    // Adding a half before cutting off rounds to the nearest millisecond: 1001 * 0.95904 is
    // 959.999, which gives 960 instead of 959.
    const auto convert = [factor](int time) { return int(std::trunc(time * factor + 0.5)); };
    const int rowCount = model()->rowCount();
    QVector<ModifySubtitleCommand::Times> times;
    QList<int> rows;
    times.reserve(rowCount);
    rows.reserve(rowCount);
    // Covers the whole table whatever is selected or hidden, since a frame rate applies to all
    // lines alike.
    for (int row = 0; row < rowCount; ++row) {
        const SubtitleDialog* line = model()->dialogPointer(row);
        rows << row;
        // A row without a line still gets an entry, so that times and rows stay matched by
        // position.
        times.append(line ? ModifySubtitleCommand::Times{convert(line->start), convert(line->end)}
                          : ModifySubtitleCommand::Times{});
    }
    push(new ModifySubtitleCommand(m_view, rows, times, m_callBack));
}

void SubtitleTableEditor::removeLineBreaks()
{
    if (!passes({&m_checkSubtitleLoaded, &m_checkContentLock}))
        return;
    const QList<int> rows = selectedRows();
    if (rows.isEmpty())
        return;
    // Each side follows its own language, so one text may get spaces where the other is simply
    // closed up.
    const QString translationSeparator = wordSeparator(languages().translationLanguage);
    const QString originalSeparator = wordSeparator(languages().originalLanguage);
    QList<SubtitleDialog> lines = model()->linesOfRows(rows);
    for (SubtitleDialog& line : lines) {
        // "Hello\nthere" becomes "Hello there" with word spacing; without it the break just
        // disappears.
        line.ext.translation.replace(QLatin1Char('\n'), translationSeparator);
        line.ext.original.replace(QLatin1Char('\n'), originalSeparator);
    }
    push(new ModifySubtitleCommand(m_view, rows, lines, m_callBack));
}

// Helpers.

SubtitleModelBase* SubtitleTableEditor::model() const
{
    // Null when the view has no model or one of another type, so callers need a passed guard or a
    // check of their own first.
    return qobject_cast<SubtitleModelBase*>(m_view->model());
}

QList<int> SubtitleTableEditor::selectedRows() const
{
    return Common::selectedVisibleRows(m_view);
}

int SubtitleTableEditor::currentRow() const
{
    return Common::currentRow(m_view);
}

bool SubtitleTableEditor::hasRow(int row) const
{
    // Also refuses the -1 of a missing current row, so callers need no separate test for it.
    return row >= 0 && row < model()->rowCount();
}

void SubtitleTableEditor::selectSingleRow(int row)
{
    // Cleared before the row is checked, so a row outside the table leaves nothing selected.
    m_view->clearSelection();
    const QModelIndex index = model()->index(row, 0);
    if (index.isValid())
        m_view->selectionModel()->setCurrentIndex(
            index, QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
}

// Guards run in the order given and the first refusal ends the check, so later ones are not
// called. An empty guard is skipped as if it had passed.
bool SubtitleTableEditor::passes(std::initializer_list<const Guard*> guards)
{
    for (const Guard* guard : guards)
        if (*guard && !(*guard)())
            return false;
    return true;
}

void SubtitleTableEditor::push(QUndoCommand* command)
{
    // The stack takes ownership and runs the command's redo at once, so the model is already
    // changed when this returns.
    m_undoStack->push(command);
}
