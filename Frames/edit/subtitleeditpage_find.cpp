// Finding text in the lines of the table, moving from match to match with wrap-around, showing
// only the matching lines, and replacing matches in the selection, the selected lines or all lines.

#include "Frames/edit/subtitleeditpage.h"

#include "ui_subtitleeditpage.h"

#include "Frames/edit/editpagehost.h"
#include "Frames/linedialogs/findreplacedialog.h"
#include "core/globalsettings.h"
#include "core/languagehelper.h"
#include "document/subctx_lines.h"
#include "formats/subtitlelinguistbase.h"
#include "table/modifysubtitlecommand.h"
#include "table/subtitlemodelbase.h"
#include "table/subtitletableview.h"
#include "widgets/common_boxes.h"

#include <QCoreApplication>
#include <QPlainTextEdit>
#include <QSound>
#include <QTextCursor>
#include <QUndoStack>

#include <climits>
#include <memory>

namespace {

using SubCtx::SubExtData;
using Context = SubtitleEditPage::FindReplaceContext;

constexpr int kTranslationSide = 1;
constexpr int kOriginalSide = 2;

// The joined text of one-line mode: where each side starts in it (-1 when the side is left out).
struct JoinedTexts {
    // For translation "Hi" and original "Hallo" with the translation first, the text is "Hi", a
    // line feed and "Hallo", with translationOffset 0 and originalOffset 3. With one side empty,
    // the other starts at 0.
    QString text;
    int translationOffset = -1;
    int originalOffset = -1;

    explicit JoinedTexts(const SubExtData& texts)
    {
        const bool translationFirst =
            GlobalSettings::instance()->translationProperty.translationLineFirst;
        text = SubCtx::joinTexts(texts, translationFirst);
        const bool both = !texts.translation.isEmpty() && !texts.original.isEmpty();
        // The + 1 steps over the line feed between the sides, so these sums hold only as long as
        // joinTexts puts exactly one character there.
        if (!texts.translation.isEmpty())
            translationOffset = translationFirst || !both ? 0 : texts.original.length() + 1;
        if (!texts.original.isEmpty())
            originalOffset = !translationFirst || !both ? 0 : texts.translation.length() + 1;
    }
    int offsetOf(int side) const
    {
        return side == kOriginalSide ? originalOffset : translationOffset;
    }
    // Compares the position with the later offset, then uses the order of the two offsets to name
    // the side. With offset 0 for the translation and 3 for the original, position 3 gives the
    // original and position 2 the translation.
    int sideAt(int position) const
    {
        if (translationOffset < 0)
            return kOriginalSide;
        if (originalOffset < 0)
            return kTranslationSide;
        const bool inLater = position >= qMax(translationOffset, originalOffset);
        return inLater == (originalOffset > translationOffset) ? kOriginalSide : kTranslationSide;
    }
    // Start and end (exclusive) of text line `index`; false outside the lines.
    bool lineRange(int index, int& start, int& end) const
    {
        if (index < 0)
            return false;
        start = 0;
        for (int i = 0; i < index; ++i) {
            const int feed = text.indexOf(QLatin1Char('\n'), start);
            if (feed < 0)
                return false;
            start = feed + 1;
        }
        end = text.indexOf(QLatin1Char('\n'), start);
        if (end < 0)
            end = text.length();
        return true;
    }
};

bool isWordSequence(const QString& text)
{
    return !LanguageHelper::isNotWordSequence(text);
}

// A regular expression takes precedence over whole word, and plain text is escaped so that a dot
// matches a dot. With forReplace the word boundaries become groups 1 and 2, which
// replaceInLineTexts refers to as \1 and \2; both capture empty text.
QRegularExpression buildPattern(const Context& context, const QString& findText, bool forReplace)
{
    QString pattern;
    if (context.regExp)
        pattern = findText;
    else if (context.wholeWord && isWordSequence(findText))
        pattern = forReplace ? QStringLiteral("(\\b)") + QRegularExpression::escape(findText)
                + QStringLiteral("(\\b)")
                             : QStringLiteral("\\b") + QRegularExpression::escape(findText)
                + QStringLiteral("\\b");
    else
        pattern = QRegularExpression::escape(findText);
    return QRegularExpression(pattern, context.caseSensitive
                                           ? QRegularExpression::NoPatternOption
                                           : QRegularExpression::CaseInsensitiveOption);
}

// Finds the first match at or after from, end exclusive. The whole text is passed with an offset,
// not cut at it, so \b and lookbehind still see the characters before from. On failure start and
// end keep their values.
bool matchForward(const QRegularExpression& pattern, const QString& text, int from, int& start,
                  int& end)
{
    if (from > text.length())
        return false;
    const QRegularExpressionMatch match = pattern.match(text, qMax(0, from));
    if (!match.hasMatch())
        return false;
    start = match.capturedStart();
    end = match.capturedEnd();
    return true;
}

// The last match starting before `before`; -1 searches the whole text.
bool matchBackward(const QRegularExpression& pattern, const QString& text, int before, int& start,
                   int& end)
{
    if (before == 0)
        return false;
    const int limit = before < 0 ? text.length() : before - 1;
    bool found = false;
    QRegularExpressionMatchIterator matches = pattern.globalMatch(text);
    // Matches come in ascending order and without overlap, so the last one kept is the nearest
    // before the limit; looking for "aa" in "aaa" yields 0, not 1.
    while (matches.hasNext()) {
        const QRegularExpressionMatch match = matches.next();
        if (match.capturedStart() > limit)
            break;
        start = match.capturedStart();
        end = match.capturedEnd();
        found = true;
    }
    return found;
}

QString& textOfSide(SubExtData& texts, int side)
{
    return side == kOriginalSide ? texts.original : texts.translation;
}

const QString& textOfSide(const SubExtData& texts, int side)
{
    return side == kOriginalSide ? texts.original : texts.translation;
}

bool inScope(const Context& context, int side)
{
    return context.scope & (side == kOriginalSide ? Context::Original : Context::Translation);
}

// The outcome of a request from the find dialog stands beside it, so its buttons stay in view
// for the next request.
void informBeside(EditPageHost* host, QWidget* page, QWidget* findDialog, const QString& text)
{
    Common::MessageBoxRequest request = Common::informationRequest(
        text, QCoreApplication::translate("Common", "OK"), page);
    request.besideWindow = findDialog;
    host->messageBox(request);
}

} // namespace

// The reference points into m_findPatterns and is lost when a later call clears it, so use it
// before looking up a different pattern.
const QRegularExpression& SubtitleEditPage::findPattern(const FindReplaceContext& context,
                                                        const QString& findText, bool forReplace)
{
    // One request looks every row up with the same few patterns; compiling them per row costs
    // far more than the search itself.
    constexpr int kKeptPatterns = 64;
    const QString key = QString::number(int(context.caseSensitive) | int(context.wholeWord) << 1
                                        | int(context.regExp) << 2 | int(forReplace) << 3)
        + findText;
    auto found = m_findPatterns.constFind(key);
    if (found != m_findPatterns.constEnd())
        return found.value();
    if (m_findPatterns.size() >= kKeptPatterns)
        m_findPatterns.clear();
    return m_findPatterns.insert(key, buildPattern(context, findText, forReplace)).value();
}

// Searches one row from a side and a position, in the reading order translation, then original.
// start and end are relative to the text of foundSide, not to the joined text. Going backward
// through a side, from is an exclusive upper bound and -1 means the whole side.
bool SubtitleEditPage::findInLineTexts(const SubExtData& texts, const FindReplaceContext& context,
                                       bool forward, int side, int from, int& foundSide,
                                       int& start, int& end)
{
    const QRegularExpression& pattern = findPattern(context, context.findText, false);
    // An unfinished expression such as an open bracket is invalid and counts as no match, so the
    // replace methods leave the text alone as well.
    if (!pattern.isValid() || context.findText.isEmpty())
        return false;
    if (context.scope & Context::ByLine) {
        const JoinedTexts joined(texts);
        int lineStart = 0;
        int lineEnd = 0;
        if (!joined.lineRange(context.lineIndex, lineStart, lineEnd))
            return false;
        const int sideOffset = qMax(0, joined.offsetOf(side));
        // Turns the position within the side into one within the line. If the line and the
        // original side both start at 3, position 2 in the original stays 2; position 2 in the
        // translation gives -1 and is raised to 0, the line's start.
        const int relative = qMax(0, from + sideOffset - lineStart);
        int matchStart = 0;
        int matchEnd = 0;
        if (!matchForward(pattern, joined.text.mid(lineStart, lineEnd - lineStart), relative,
                          matchStart, matchEnd))
            return false;
        foundSide = joined.sideAt(lineStart);
        start = lineStart + matchStart - joined.offsetOf(foundSide);
        end = start + context.findText.length();
        return true;
    }
    auto searchSide = [&](int which, int position, bool ahead) {
        if (!inScope(context, which))
            return false;
        const QString& text = textOfSide(texts, which);
        const bool found = ahead ? matchForward(pattern, text, position, start, end)
                                 : matchBackward(pattern, text, position, start, end);
        if (found)
            foundSide = which;
        return found;
    };
    // Going forward from the original, the translation of this row is already behind, so it is
    // left for a later visit to the row. Backward mirrors this.
    if (forward) {
        if (side == kOriginalSide)
            return searchSide(kOriginalSide, from, true);
        return searchSide(kTranslationSide, from, true) || searchSide(kOriginalSide, 0, true);
    }
    if (side == kOriginalSide)
        return searchSide(kOriginalSide, from, false) || searchSide(kTranslationSide, -1, false);
    return searchSide(kTranslationSide, from, false);
}

QPlainTextEdit* SubtitleEditPage::editOfSide(int side) const
{
    return side == kOriginalSide ? originalEdit() : translationEdit();
}

int SubtitleEditPage::sideOfEdit(QPlainTextEdit* box) const
{
    return box == translationEdit() ? kTranslationSide : kOriginalSide;
}

void SubtitleEditPage::doSelectInDialogEdit(QPlainTextEdit* box, int start, int end)
{
    QTextCursor cursor = box->textCursor();
    // characterCount() includes the closing paragraph mark, so the last cursor position is one
    // less; an empty box gives 0. Bounding matters because setPosition() rejects a position
    // outside the document.
    const int length = box->document()->characterCount() - 1;
    cursor.setPosition(qBound(0, start, length));
    cursor.setPosition(qBound(0, end, length), QTextCursor::KeepAnchor);
    box->setTextCursor(cursor);
    // Leaves a selection in one box at most. changeCaseOfSelection takes the upper box first, so
    // an old selection there would win over the new one below.
    QPlainTextEdit* other = box == ui->upDialogEdit ? static_cast<QPlainTextEdit*>(ui->downDialogEdit)
                                                     : ui->upDialogEdit;
    QTextCursor otherCursor = other->textCursor();
    otherCursor.clearSelection();
    other->setTextCursor(otherCursor);
}

void SubtitleEditPage::on_findButton_clicked()
{
    showFindReplaceDialog(0);
}

void SubtitleEditPage::on_replaceButton_clicked()
{
    showFindReplaceDialog(1);
}

void SubtitleEditPage::showFindReplaceDialog(int tab)
{
    if (!checkSubtitleLoaded())
        return;
    FindReplaceDialog* dialog = findReplaceDialog();
    const QTextCursor cursor = m_lastFocusedEdit->textCursor();
    if (cursor.hasSelection()) {
        dialog->setFindText(cursor.selectedText());
        dialog->setReplaceFromText(cursor.selectedText());
    }
    dialog->switchTab(tab);
    dialog->showNormal();
}

void SubtitleEditPage::on_findNextButton_clicked()
{
    if (!checkSubtitleLoaded())
        return;
    doFindNext(findReplaceDialog()->findContext());
}

void SubtitleEditPage::doFindNext(const FindReplaceDialog::FindReplaceContext& context)
{
    findStep(context, true);
}

void SubtitleEditPage::doFindPrevious(const FindReplaceDialog::FindReplaceContext& context)
{
    findStep(context, false);
}

// Runs one step of a search that spans several requests. m_findCounter counts the rows left behind
// since the search began and m_findLimit how many make a full cycle; visits limits the loop for
// this one request.
void SubtitleEditPage::findStep(const FindReplaceContext& context, bool forward)
{
    int row = currentRow();
    if (context.findText.isEmpty() || row < 0)
        return;
    QPlainTextEdit* box = m_lastFocusedEdit;
    int side = sideOfEdit(box);
    const QTextCursor cursor = box->textCursor();
    int from = forward ? cursor.selectionEnd() : cursor.selectionStart();
    const int rowCount = tableModel()->rowCount();
    // The starting row is normally visited twice, first for the text beyond the cursor and at the
    // end of the cycle for the rest, hence rowCount + 1. One visit less is enough when the cursor
    // stands where the first visit covers the whole row.
    const bool wholeCycleFromHere = forward
        ? box == translationEdit() && cursor.position() == 0
        : box == originalEdit() && cursor.atEnd();
    int visits = wholeCycleFromHere ? rowCount : rowCount + 1;

    // A new direction or changed context starts a new cycle; the same request repeated goes on
    // counting. Both members are therefore compared before they are overwritten below.
    if (m_findForward != forward || m_lastFindContext != context) {
        m_findCounter = 0;
        m_findLimit = visits;
    }
    // Looping does not reach the limit, so the finished message stays away; visits still ends a
    // request that finds nothing.
    if (context.loop) {
        m_findCounter = 0;
        m_findLimit = INT_MAX;
    }
    m_findForward = forward;
    m_lastFindContext = context;

    for (; visits > 0; --visits) {
        // Going forward through three rows, with the cursor inside row 0 and a single match in row
        // 1, the limit is 4. The first request finds the match at count 1; the second passes rows
        // 1, 2 and 0, reaches 4 and reports the end. The reset lets the next request begin another
        // cycle.
        if (m_findCounter >= m_findLimit) {
            informBeside(m_host, this, findReplaceDialog(), tr("Finished searching the document!"));
            m_findCounter = 0;
            m_findLimit = rowCount + 1;
            return;
        }
        int foundSide = 0;
        int start = 0;
        int end = 0;
        const SubCtx::SubtitleDialog* line = tableModel()->dialogPointer(row);
        if (line && findInLineTexts(line->ext, context, forward, side, from, foundSide, start, end)) {
            // The offsets belong to the found row, so the row has to be current, with its text in
            // the boxes, before the selection is set.
            ui->subtitleTable->selectRow(row);
            ui->subtitleTable->scrollToRow(row, QAbstractItemView::PositionAtCenter);
            QPlainTextEdit* target = editOfSide(foundSide);
            doSelectInDialogEdit(target, start, end);
            m_lastFocusedEdit = target;
            return;
        }
        if (forward) {
            side = kTranslationSide;
            from = 0;
            row = row + 1 < rowCount ? row + 1 : 0;
        } else {
            side = kOriginalSide;
            from = -1;
            row = row > 0 ? row - 1 : rowCount - 1;
        }
        ++m_findCounter;
    }
    // Reached when a request has used up its visits, as in a new search without a match: count and
    // limit meet only after the last visit, so the finished message is not shown instead.
    informBeside(m_host, this, findReplaceDialog(), tr("Don't find content!"));
    if (forward)
        QSound::play(QStringLiteral(":sound/find_null.wav"));
}

void SubtitleEditPage::doFilter(const FindReplaceDialog::FindReplaceContext& context)
{
    if (context.findText.isEmpty())
        return;
    QList<int> rows;
    for (int row = 0; row < tableModel()->rowCount(); ++row) {
        const SubCtx::SubtitleDialog* line = tableModel()->dialogPointer(row);
        int side = 0;
        int start = 0;
        int end = 0;
        if (line && findInLineTexts(line->ext, context, true, kTranslationSide, 0, side, start, end))
            rows << row;
    }
    filterSpecifiedDialogRows(rows);
}

// Applies the pairs in order to the same texts, so a later pair sees what an earlier one wrote: a
// to b followed by b to c turns "a" into "c". True means a pair matched, even if its replacement
// equals the found text.
bool SubtitleEditPage::replaceInLineTexts(const SubExtData& texts,
                                          const FindReplaceContext& context, SubExtData& result)
{
    result = texts;
    bool replaced = false;
    for (const QPair<QString, QString>& pair : context.pairs) {
        if (pair.first.isEmpty())
            continue;
        FindReplaceContext probe = context;
        probe.findText = pair.first;
        int side = 0;
        int start = 0;
        int end = 0;
        if (!findInLineTexts(result, probe, true, kTranslationSide, 0, side, start, end))
            continue;
        replaced = true;
        const QRegularExpression& pattern = findPattern(context, pair.first, true);
        // Must hold in the same cases in which buildPattern adds the two groups, otherwise \1 and
        // \2 would have nothing to refer to. For "cat" to "dog" the replacement is \1dog\2, which
        // yields "dog".
        const bool wrapsWord = !context.regExp && context.wholeWord && isWordSequence(pair.first);
        const QString replacement = wrapsWord
            ? QStringLiteral("\\1") + pair.second + QStringLiteral("\\2")
            : pair.second;
        if (context.scope & Context::ByLine) {
            const TranslationProperty& languages = GlobalSettings::instance()->translationProperty;
            // The chosen line may belong to either side, so the joined text is edited and the
            // linguist divides its lines between the sides again.
            QStringList lines = SubCtx::joinTexts(result, languages.translationLineFirst)
                                    .split(QLatin1Char('\n'));
            if (context.lineIndex < 0 || context.lineIndex >= lines.size())
                continue;
            lines[context.lineIndex].replace(pattern, replacement);
            const std::unique_ptr<SubtitleLinguistBase> linguist(
                SubtitleLinguistBase::create(languages));
            SubtitleLinguistBase::Texts split;
            linguist->split(lines, &split);
            result.translation = split.first;
            result.original = split.second;
            continue;
        }
        if (context.scope & Context::Translation)
            result.translation.replace(pattern, replacement);
        if (context.scope & Context::Original)
            result.original.replace(pattern, replacement);
    }
    return replaced;
}

// Replaces with the first pair, and only if the selection is exactly a match. When it returns
// false, newStart and newEnd are untouched and result must not be used.
bool SubtitleEditPage::replaceSelectedMatch(const SubExtData& texts,
                                            const FindReplaceContext& context, int side,
                                            int selectionStart, int selectionEnd,
                                            SubExtData& result, int& newStart, int& newEnd)
{
    if (context.pairs.isEmpty() || context.pairs.first().first.isEmpty())
        return false;
    const QPair<QString, QString> pair = context.pairs.first();
    FindReplaceContext probe = context;
    probe.findText = pair.first;
    // The reference stays good across findInLineTexts below, because probe leads to the same
    // stored pattern.
    const QRegularExpression& pattern = findPattern(context, pair.first, false);
    if (!pattern.isValid())
        return false;
    result = texts;
    QString& text = textOfSide(result, side);
    if (context.scope & Context::ByLine) {
        int foundSide = 0;
        int start = 0;
        int end = 0;
        if (!findInLineTexts(texts, probe, true, side, selectionStart, foundSide, start, end)
            || foundSide != side || start != selectionStart || end != selectionEnd)
            return false;
        QString selected = text.mid(selectionStart, selectionEnd - selectionStart);
        selected.replace(pattern, pair.second);
        text = text.left(selectionStart) + selected + text.mid(selectionEnd);
        newStart = selectionStart;
        newEnd = selectionEnd;
        return true;
    }
    if (!inScope(context, side))
        return false;
    int start = 0;
    int end = 0;
    if (!matchForward(pattern, textOfSide(texts, side), selectionStart, start, end)
        || start != selectionStart || end != selectionEnd)
        return false;
    QString matched = text.mid(start, end - start);
    matched.replace(pattern, pair.second);
    text = text.left(start) + matched + text.mid(end);
    newStart = start;
    // Replacing "cat" at 4 to 7 by "horse" gives 4 to 9. The following search starts at 9, so it
    // does not look into the inserted text.
    newEnd = start + matched.length();
    return true;
}

// Replaces the selected match if there is one, then moves to the next. A first request without a
// selected match therefore only finds, and the second one replaces.
void SubtitleEditPage::doReplaceSelectedText(const FindReplaceDialog::FindReplaceContext& context)
{
    const int row = currentRow();
    if (context.pairs.isEmpty() || row < 0)
        return;
    QPlainTextEdit* box = m_lastFocusedEdit;
    const int side = sideOfEdit(box);
    const QTextCursor cursor = box->textCursor();
    SubExtData replaced;
    int newStart = 0;
    int newEnd = 0;
    if (replaceSelectedMatch(tableModel()->dialogAt(row).ext, context, side,
                             cursor.selectionStart(), cursor.selectionEnd(), replaced, newStart,
                             newEnd)) {
        // setPlainText() drops the selection, so it is set again; doFindNext then continues from
        // its end.
        box->setPlainText(textOfSide(replaced, side));
        doSelectInDialogEdit(box, newStart, newEnd);
        tryCommitDialogEdit();
    }
    FindReplaceContext next = context;
    next.findText = context.pairs.first().first;
    doFindNext(next);
}

void SubtitleEditPage::doReplaceInSelectedRows(const FindReplaceDialog::FindReplaceContext& context)
{
    const QList<int> rows = selectedRows();
    if (!rows.isEmpty())
        doReplaceForRows(context, rows);
}

void SubtitleEditPage::doReplaceInAll(const FindReplaceDialog::FindReplaceContext& context)
{
    QList<int> rows;
    rows.reserve(tableModel()->rowCount());
    for (int row = 0; row < tableModel()->rowCount(); ++row)
        rows << row;
    doReplaceForRows(context, rows);
}

void SubtitleEditPage::doReplaceForRows(const FindReplaceDialog::FindReplaceContext& context,
                                        const QList<int>& rows)
{
    if (context.pairs.isEmpty())
        return;
    // Equality, not a flag test: a scope beyond the translation alone, one-line mode included, may
    // change the original and asks for the content lock.
    if (context.scope != Context::Translation && !checkContentLock())
        return;
    QList<int> changedRows;
    QList<SubCtx::SubtitleDialog> changedLines;
    for (int row : rows) {
        const SubCtx::SubtitleDialog* old = tableModel()->dialogPointer(row);
        SubExtData texts;
        if (!old || !replaceInLineTexts(old->ext, context, texts))
            continue;
        SubCtx::SubtitleDialog line = *old;
        line.ext.translation = texts.translation;
        line.ext.original = texts.original;
        SubCtx::dropStaleDerivedData(*old, line);
        changedRows << row;
        changedLines << line;
    }
    // One command for the whole list of rows, so one undo takes the replacement back.
    if (!changedLines.isEmpty())
        m_undoStack->push(
            new ModifySubtitleCommand(ui->subtitleTable, changedRows, changedLines, this));
    // Counts changed lines, not matches: a line with three matches adds 1. The message also
    // appears with 0.
    informBeside(m_host, this, findReplaceDialog(),
                 tr("Complete %1 replacements.").arg(changedLines.size()));
}
