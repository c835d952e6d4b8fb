// Find and replace over the lines of the selected finding. Replacements change translations
// only, and go through the same line editing as typing into a box.

#include "Frames/termbase/termscheckdatahandler.h"
#include "Frames/termbase/termscheckwidget.h"
#include "document/subctx_lines.h"
#include "widgets/common_boxes.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QRegularExpression>
#include <QSignalBlocker>
#include <QTableWidget>
#include <QTextCursor>
#include <QTextEdit>

#include <limits>

namespace {

// These values go into TextMatch::text, whose default 0 stands for no match.
constexpr int kTranslationText = 1;
constexpr int kOriginalText = 2;

// Letter case is always ignored; without the regular-expression box the text is literal. An
// invalid expression matches nothing.
QRegularExpression findPattern(const QString& text, bool regularExpression)
{
    return QRegularExpression(regularExpression ? text : QRegularExpression::escape(text),
                              QRegularExpression::CaseInsensitiveOption);
}

// Searches from offset `from`, but the offsets returned count from the start of the text, with
// `end` one past the match: "cat" in "a cat sat" gives 2 and 5.
TermsCheckWidget::TextMatch matchIn(const QString& text, const QRegularExpression& pattern,
                                    int which, int from)
{
    TermsCheckWidget::TextMatch result;
    if (!pattern.isValid())
        return result;
    const QRegularExpressionMatch match = pattern.match(text, from);
    if (!match.hasMatch())
        return result;
    result.found = true;
    result.text = which;
    result.start = match.capturedStart();
    result.end = match.capturedEnd();
    return result;
}

} // namespace

// Tries the translation first and falls through to the original if the scope includes it.
// startPosition applies only to the text named by textType, so after a fall-through the original
// is searched from 0. A search that starts in the original never goes back to the translation.
TermsCheckWidget::TextMatch TermsCheckWidget::findInLineTexts(const SubCtx::SubExtData& texts,
                                                              const FindReplaceContext& request,
                                                              int textType, int startPosition)
{
    const QRegularExpression pattern = findPattern(request.findText, request.regExp);
    const bool translationScope = request.scope & FindReplaceContext::Translation;
    const bool originalScope = request.scope & FindReplaceContext::Original;
    if (textType == kTranslationText) {
        if (translationScope) {
            const TextMatch match =
                matchIn(texts.translation, pattern, kTranslationText, startPosition);
            if (match.found)
                return match;
        }
        return originalScope ? matchIn(texts.original, pattern, kOriginalText, 0) : TextMatch();
    }
    if (textType == kOriginalText && originalScope)
        return matchIn(texts.original, pattern, kOriginalText, startPosition);
    return {};
}

// Replaces only when the selection is exactly a match of the first pair, so an arbitrary selection
// is left alone. With "cat" to "tiger" in "a cat sat", selection 2 to 5 gives "a tiger sat", while
// 2 to 4 changes nothing.
TermsCheckWidget::Replacement TermsCheckWidget::replaceMatchAt(const SubCtx::SubExtData& texts,
                                                               const FindReplaceContext& request,
                                                               int textType, int selectionStart,
                                                               int selectionEnd)
{
    Replacement result;
    result.texts = texts;
    if (textType != kTranslationText || request.pairs.isEmpty())
        return result;
    const QPair<QString, QString>& pair = request.pairs.first();
    const QRegularExpression pattern = findPattern(pair.first, request.regExp);
    const TextMatch match =
        matchIn(texts.translation, pattern, kTranslationText, selectionStart);
    if (!match.found || match.start != selectionStart || match.end != selectionEnd)
        return result;
    QString piece = texts.translation.mid(match.start, match.end - match.start);
    piece.replace(pattern, pair.second);
    result.texts.translation =
        texts.translation.left(match.start) + piece + texts.translation.mid(match.end);
    result.changed = true;
    result.selectionStart = match.start;
    // The new selection covers the inserted text, 2 to 7 for "tiger" at 2, so findInLines, which
    // starts at the selection's end, goes on behind it.
    result.selectionEnd = match.start + piece.size();
    return result;
}

// Pairs run in order on the result of the earlier ones, so "a" to "b" followed by "b" to "c" turns
// "a" into "c". True means that a pair matched, even if the text came out the same.
bool TermsCheckWidget::replacePairsInLineTexts(const SubCtx::SubExtData& source,
                                               const FindReplaceContext& request,
                                               SubCtx::SubExtData& target)
{
    target.translation = source.translation;
    bool changed = false;
    for (const QPair<QString, QString>& pair : request.pairs) {
        if (pair.first.isEmpty())
            continue;
        // The scope has to be Translation alone: with Original added, a match in target.original
        // would count as a change.
        FindReplaceContext single = request;
        single.findText = pair.first;
        if (!findInLineTexts(target, single, kTranslationText, 0).found)
            continue;
        target.translation.replace(findPattern(pair.first, request.regExp), pair.second);
        changed = true;
    }
    return changed;
}

// textCursor() returns a copy, so the selection takes effect only through setTextCursor.
void TermsCheckWidget::selectTextRange(QTextEdit* box, int start, int end)
{
    QTextCursor cursor = box->textCursor();
    cursor.setPosition(start);
    cursor.setPosition(end, QTextCursor::KeepAnchor);
    box->setTextCursor(cursor);
}

QTextEdit* TermsCheckWidget::boxAt(QTableWidget* table, int row)
{
    return qobject_cast<QTextEdit*>(table->cellWidget(row, 0));
}

namespace {

void dropSelection(QTextEdit* box)
{
    if (!box)
        return;
    QTextCursor cursor = box->textCursor();
    cursor.clearSelection();
    box->setTextCursor(cursor);
}

} // namespace

TermsCheckWidget::FindReplaceContext TermsCheckWidget::findRequest(int scope) const
{
    const bool original = scope == FindReplaceContext::Original;
    FindReplaceContext request;
    request.scope = scope;
    request.lineIndex = 0;
    request.findText = original ? m_originFromEdit->text() : m_transFromEdit->text();
    request.regExp = original ? m_originRegularCheck->isChecked() : m_transRegularCheck->isChecked();
    request.loop = m_loopCheck->isChecked();
    return request;
}

TermsCheckWidget::FindReplaceContext TermsCheckWidget::replaceRequest() const
{
    FindReplaceContext request = findRequest(FindReplaceContext::Translation);
    request.pairs = {{m_transFromEdit->text(), m_transToEdit->text()}};
    return request;
}

void TermsCheckWidget::resetFindState()
{
    m_originFind = FindState();
    m_transFind = FindState();
    m_originFromEdit->clear();
    m_transFromEdit->clear();
    m_transToEdit->clear();
}

void TermsCheckWidget::on_findButton_clicked()
{
    // Each search may scroll its table to a different line, so the link between the scroll bars is
    // off until both are done.
    m_scrollBarsLinked = false;
    findInLines(findRequest(FindReplaceContext::Original));
    findInLines(findRequest(FindReplaceContext::Translation));
    m_scrollBarsLinked = true;
}

void TermsCheckWidget::on_replaceButton_clicked()
{
    replaceCurrent(replaceRequest());
}

void TermsCheckWidget::on_replaceAllButton_clicked()
{
    replaceAllInLines(replaceRequest());
}

// One call moves to the next match: from the end of the selection in the current line, through the
// following lines, then wrapping to the first. `i` limits a single call, while side.searched adds
// up the lines left behind over several calls with the same request and so tells when the whole
// group has been covered.
void TermsCheckWidget::findInLines(const FindReplaceContext& request)
{
    if (!m_handler || request.findText.isEmpty() || m_resultTable->currentRow() < 0)
        return;
    const bool translationSide = request.scope == FindReplaceContext::Translation;
    FindState& side = translationSide ? m_transFind : m_originFind;
    FindState& other = translationSide ? m_originFind : m_transFind;
    QTableWidget* table = translationSide ? m_transDlgTable : m_originDlgTable;
    const int textType = translationSide ? kTranslationText : kOriginalText;
    const QList<int> lines = currentGroupLines();
    const int n = lines.size();
    if (n == 0)
        return;

    const int startLine = table->currentRow() >= 0 && table->currentRow() < n ? table->currentRow() : 0;
    QTextEdit* startBox = boxAt(table, startLine);
    int position = startBox ? startBox->textCursor().selectionEnd() : 0;
    const bool atStart = startBox && startBox->textCursor().atStart();
    const int passes = n + (atStart ? 0 : 1);
    if (!side.started || side.context != request) {
        side.searched = 0;
        side.limit = passes;
        for (int row = 0; row < table->rowCount(); ++row)
            dropSelection(boxAt(table, row));
    }
    // Looping never reports the end of the search, but the limit on passes still stops a call that
    // finds nothing.
    if (request.loop) {
        side.searched = 0;
        side.limit = std::numeric_limits<int>::max();
    }
    side.started = true;
    side.context = request;

    const QList<SubCtx::SubtitleDialog>& document = TermsCheckDataHandler::linesOf(m_handler->document);
    int line = startLine;
    for (int i = 0;; ++i) {
        if (i >= passes) {
            announceNothingFound(side, other);
            return;
        }
        if (side.searched >= side.limit) {
            announceEndOfSearch(side, other);
            side.searched = 0;
            // The next search may start behind a match, so it needs one pass more to come back to
            // the part of that line before it.
            side.limit = n + 1;
            return;
        }
        // The document's text is searched, not the box's, so the offsets fit the box only while
        // both hold the same text.
        const TextMatch match =
            findInLineTexts(document.at(lines.at(line)).ext, request, textType, position);
        QTextEdit* box = boxAt(table, line);
        if (match.found) {
            table->setCurrentCell(line, 0);
            table->scrollToItem(table->item(line, 0), QAbstractItemView::PositionAtCenter);
            if (box)
                selectTextRange(box, match.start, match.end);
            return;
        }
        // The start line keeps its selection, so the last match found stays marked when the search
        // runs out, and the next call goes on from it.
        if (line != startLine || (i == 0 && atStart))
            dropSelection(box);
        position = 0;
        line = (line + 1) % n;
        ++side.searched;
    }
}

// One message serves both sides: the side that fails first only lowers its flag, and the second
// shows the box and raises both flags again. announceEndOfSearch works the same way with the
// flag's sense reversed.
void TermsCheckWidget::announceNothingFound(FindState& side, FindState& other)
{
    side.notFoundQuiet = false;
    if (other.notFoundQuiet)
        return;
    side.notFoundQuiet = true;
    other.notFoundQuiet = true;
    Common::informationBox(tr("Don't find content!"), tr("OK"), this);
}

void TermsCheckWidget::announceEndOfSearch(FindState& side, FindState& other)
{
    side.finishedPending = true;
    if (!other.finishedPending)
        return;
    side.finishedPending = false;
    other.finishedPending = false;
    Common::informationBox(tr("Finished searching the document!"), tr("OK"), this);
}

void TermsCheckWidget::replaceCurrent(const FindReplaceContext& request)
{
    if (!m_handler || m_resultTable->currentRow() < 0 || request.pairs.isEmpty())
        return;
    // An empty pattern would match at the cursor and insert the replacement there.
    if (request.pairs.first().first.isEmpty())
        return;
    FindReplaceContext next = request;
    next.findText = request.pairs.first().first;
    // With no match selected yet, the first match from the cursor on is the one replaced.
    if (!replaceSelectedMatch(request)) {
        // findInLines selects its match in the box, and the second try replaces that selection.
        // Without a match the second try fails too.
        findInLines(next);
        if (!replaceSelectedMatch(request))
            return;
    }
    findInLines(next);
}

bool TermsCheckWidget::replaceSelectedMatch(const FindReplaceContext& request)
{
    const QList<int> lines = currentGroupLines();
    const int line = m_transDlgTable->currentRow() < 0 ? 0 : m_transDlgTable->currentRow();
    if (line >= lines.size())
        return false;
    QTextEdit* box = boxAt(m_transDlgTable, line);
    const int selectionStart = box ? box->textCursor().selectionStart() : 0;
    const int selectionEnd = box ? box->textCursor().selectionEnd() : 0;
    const SubCtx::SubExtData& texts =
        TermsCheckDataHandler::linesOf(m_handler->document).at(lines.at(line)).ext;
    const Replacement replacement =
        replaceMatchAt(texts, request, kTranslationText, selectionStart, selectionEnd);
    // Signals stay on here, unlike in replaceAllInLines, since nothing else in this method passes
    // the new text on. `texts` refers into the document, so it should not be read after
    // setPlainText.
    if (replacement.changed && box) {
        box->setPlainText(replacement.texts.translation);
        selectTextRange(box, replacement.selectionStart, replacement.selectionEnd);
    }
    return replacement.changed;
}

// Reads the document unchanged throughout the loop, collects the changed lines and hands them to
// applyLineEdits in one call, so `old` and `document` are not used after the edit.
void TermsCheckWidget::replaceAllInLines(const FindReplaceContext& request)
{
    if (!m_handler || m_resultTable->currentRow() < 0)
        return;
    const QList<int> groupRows = currentGroupRows();
    const QList<SubCtx::SubtitleDialog>& document = TermsCheckDataHandler::linesOf(m_handler->document);
    QList<int> changedRows;
    QList<SubCtx::SubtitleDialog> newLines;
    // `i` is the table row and advances only for rows in the document: with group rows 4, 99 and
    // 5, where 99 is no document row, row 5 is in table row 1.
    int i = 0;
    for (int row : groupRows) {
        if (!m_handler->isDocumentRow(row))
            continue;
        const SubCtx::SubtitleDialog& old = document.at(row);
        SubCtx::SubtitleDialog line = old;
        if (replacePairsInLineTexts(old.ext, request, line.ext)) {
            SubCtx::dropStaleDerivedData(old, line);
            changedRows << row;
            newLines << line;
            if (QTextEdit* box = boxAt(m_transDlgTable, i)) {
                // The box is updated silently because applyLineEdits takes care of the line; a
                // change signal could start a separate edit for it.
                const QSignalBlocker blocker(box);
                box->setPlainText(line.ext.translation);
            }
        }
        ++i;
    }
    if (!changedRows.isEmpty())
        applyLineEdits(groupRows, changedRows, newLines);
    // The number counts changed lines, not matches: three matches in one line count as 1.
    Common::informationBox(tr("Complete %1 replacements.").arg(changedRows.size()), tr("OK"),
                           this);
}
