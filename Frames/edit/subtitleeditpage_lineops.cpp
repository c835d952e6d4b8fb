// Operations on whole lines of the table: splitting, swapping, clearing, extending, adding text,
// case changes, paste, aligning to the player, and lines handed over by other dialogs and pages.
// Each change is one undo command with the page as callback.

#include "Frames/edit/subtitleeditpage.h"

#include "ui_subtitleeditpage.h"

#include "Frames/edit/editpagehost.h"
#include "core/globalsettings.h"
#include "document/subctx_lines.h"
#include "document/subctx_overridetags.h"
#include "formats/subtitleparserbase.h"
#include "player/bakaplayer.h"
#include "project/projectmanage.h"
#include "table/addnewlinescommand.h"
#include "table/modifysubtitlecommand.h"
#include "table/removelinescommand.h"
#include "table/subtitlemodelbase.h"
#include "table/subtitletableeditor.h"
#include "table/subtitletableview.h"
#include "widgets/common_boxes.h"
#include "widgets/dialogtextedit.h"

#include <QApplication>
#include <QClipboard>
#include <QMimeData>
#include <QRegularExpression>
#include <QUndoStack>

#include <memory>

namespace {

using SubCtx::SubtitleDialog;

// Both arrive as plain integers from m_host->toggleCase, so the order of the names is part of that
// interface. A mode outside the list leaves the text as it is.
enum CaseMode { Lower = 0, Upper, Toggle, Sentence, Capitalize };
enum CaseScope { OriginalScope = 0, TranslationScope, BothScope, SelectedTextScope };

// Case changes that would change the text's length (such as a German sharp s) leave it alone.
bool caseChangeable(const QString& text, QString& lower, QString& upper)
{
    // Equal lengths let the callers treat index i as the same letter in text, lower and upper.
    // Text without cased letters, such as digits, is refused too. Both outputs are filled even
    // when the answer is false.
    lower = text.toLower();
    upper = text.toUpper();
    return lower != upper && lower.length() == text.length() && upper.length() == text.length();
}

QString toggledCase(const QString& text)
{
    QString lower;
    QString upper;
    if (!caseChangeable(text, lower, upper))
        return text;
    QString result = text;
    // A character equal to its upper form is lowered, others are raised; a digit is the same in
    // both forms and stays. "aB1" becomes "Ab1".
    for (int i = 0; i < result.length(); ++i)
        result[i] = text.at(i) == upper.at(i) ? lower.at(i) : upper.at(i);
    return result;
}

// Upper-cases the first qualifying letter of every part between separators.
QString capitalized(const QString& text, const QRegularExpression& separators,
                    bool firstCasedLetter, bool skipFirstPart)
{
    QString lower;
    QString upper;
    if (!caseChangeable(text, lower, upper))
        return text;
    // The whole text is lowered first, including a part that is then skipped: "HELLO. YOU" split
    // at sentences becomes "Hello. You".
    QString result = lower;
    auto raiseFirst = [&](int from, int to) {
        for (int i = from; i < to; ++i) {
            const QChar c = result.at(i);
            // For words the first cased letter is raised, so "1st" becomes "1St". For sentences
            // the first character that is not a space decides, so "1st" keeps its form.
            const bool qualifies = firstCasedLetter ? c != upper.at(i) : !c.isSpace();
            if (qualifies) {
                result[i] = upper.at(i);
                return;
            }
        }
    };
    QList<QPair<int, int>> parts;
    int partStart = 0;
    QRegularExpressionMatchIterator matches = separators.globalMatch(result);
    while (matches.hasNext()) {
        const QRegularExpressionMatch match = matches.next();
        // Text that starts with a separator gives no empty first part, so skipFirstPart refers to
        // real text.
        if (match.capturedStart() > partStart)
            parts << qMakePair(partStart, match.capturedStart());
        partStart = match.capturedEnd();
    }
    if (partStart < result.length())
        parts << qMakePair(partStart, result.length());
    if (parts.isEmpty()) {
        if (!skipFirstPart)
            raiseFirst(0, result.length());
        return result;
    }
    // A skipped first part continues the sentence of the line before: "and then. he left" becomes
    // "and then. He left".
    for (int i = skipFirstPart ? 1 : 0; i < parts.size(); ++i)
        raiseFirst(parts.at(i).first, parts.at(i).second);
    return result;
}

QString convertedCase(const QString& text, int mode, bool skipFirstPart)
{
    static const QRegularExpression sentences(QStringLiteral("[\\r\\n.?!;…]+"));
    // Apostrophe and hyphen do not separate words: "don't" gives "Don't" and "well-known" gives
    // "Well-known".
    static const QRegularExpression words(QStringLiteral("[\\r\\n\\s,.?!:;]+"));
    switch (mode) {
    case Lower:
        return text.toLower();
    case Upper:
        return text.toUpper();
    case Toggle:
        return toggledCase(text);
    case Sentence:
        return capitalized(text, sentences, false, skipFirstPart);
    case Capitalize:
        return capitalized(text, words, true, false);
    default:
        return text;
    }
}

// A sentence of these languages may run on into the next line.
bool sentenceRunsOn(int languageId, const QString& text)
{
    static const QList<int> languages = {0,  4,  13, 14, 5,  7,  12, 2,  1,  17, 15, 11, 18,
                                         3,  24, 27, 66, 23, 63, 22, 40, 34, 38, 32, 10, 620};
    if (!languages.contains(languageId) || text.isEmpty())
        return false;
    return !QStringLiteral(".?!;…").contains(text.back());
}

} // namespace

void SubtitleEditPage::on_newLinesButton_clicked()
{
    m_tableEditor->insertMultiLines();
}

void SubtitleEditPage::on_removeLinesButton_clicked()
{
    const bool wholeTask = isOnlineProject() && ui->subtitleTable->isAllSelected();
    if (!wholeTask && !checkSubtitleLoaded())
        return;
    m_tableEditor->removeSelectedDialogs();
}

void SubtitleEditPage::on_mergeSingleButton_clicked()
{
    m_tableEditor->mergeSelectedDialogs();
}

void SubtitleEditPage::on_mergeMultiButton_clicked()
{
    m_tableEditor->mergeSelectedMultiLine();
}

void SubtitleEditPage::on_mergeIdenticalButton_clicked()
{
    m_tableEditor->mergeIdenticalDialogs();
}

void SubtitleEditPage::on_offsetTimeButton_clicked()
{
    m_tableEditor->offsetTimes();
}

void SubtitleEditPage::on_removeLineBreaksButton_clicked()
{
    m_tableEditor->removeLineBreaks();
}

void SubtitleEditPage::on_adjustRowSpacingButton_clicked()
{
    m_tableEditor->adjustRowSpacing();
}

void SubtitleEditPage::on_splitButton_clicked()
{
    if (!checkSubtitleLoaded())
        return;
    const int row = currentRow();
    if (row < 0)
        return;
    // A copy, since the table may change while the dialog below is open and the key is compared
    // with it afterwards.
    const SubtitleDialog line = tableModel()->dialogAt(row);
    QList<SubCtx::SubExtData> pieces;
    if (!m_host->splitLine(this, line.ext, pieces) || pieces.isEmpty())
        return;
    // The table may have changed while the dialog was open.
    if (row >= tableModel()->rowCount() || tableModel()->dialogAt(row).key != line.key)
        return;
    // Time is shared out by text length, translation and original counted together.
    QList<int> weights;
    qint64 total = 0;
    for (const SubCtx::SubExtData& piece : pieces) {
        weights << SubCtx::joinTexts(piece, true).length();
        total += weights.last();
    }
    const int span = line.end - line.start;
    QList<SubtitleDialog> lines;
    int time = line.start;
    for (int i = 0; i < pieces.size(); ++i) {
        SubtitleDialog piece = line;
        // postils, tags, id and time stay with the first piece alone, so that the new lines do not
        // repeat them.
        if (i > 0) {
            piece.postils.clear();
            piece.tags.clear();
            piece.id.clear();
            piece.time.clear();
        }
        piece.start = time;
        // The last piece takes the old end directly, so rounding does not move it. For 1000 to
        // 5000 with weights 10 and 30 the first piece ends at 1000 + 0.25 * 4000 = 2000 and the
        // second runs from 2001 to 5000. If no piece has text, total is 0 and equal shares avoid
        // the division by it.
        if (i == pieces.size() - 1)
            piece.end = line.end;
        else if (total > 0)
            piece.end = int(double(weights.at(i)) / total * span + time);
        else
            piece.end = int(double(span) / pieces.size() + time);
        piece.ext.translation = pieces.at(i).translation;
        piece.ext.original = pieces.at(i).original;
        lines << piece;
        time = piece.end + 1;
    }
    m_tableEditor->splitDialog(row, lines);
}

void SubtitleEditPage::on_swapLinesButton_clicked()
{
    // Swapping writes to the originals, so the content lock is asked for;
    // on_swapShowOrderButton_clicked changes torder alone and does without it.
    if (!checkSubtitleLoaded() || !checkContentLock() || currentRow() < 0)
        return;
    const QList<int> rows = selectedRows();
    QList<SubtitleDialog> lines;
    for (int row : rows) {
        SubtitleDialog line = tableModel()->dialogAt(row);
        std::swap(line.ext.translation, line.ext.original);
        lines << line;
    }
    m_undoStack->push(new ModifySubtitleCommand(ui->subtitleTable, rows, lines, this));
}

void SubtitleEditPage::on_swapShowOrderButton_clicked()
{
    if (!checkSubtitleLoaded() || currentRow() < 0)
        return;
    const QList<int> rows = selectedRows();
    QList<SubtitleDialog> lines;
    for (int row : rows) {
        SubtitleDialog line = tableModel()->dialogAt(row);
        // Toggles between 1 and 2; a value other than these becomes 1.
        line.torder = line.torder == 1 ? 2 : 1;
        lines << line;
    }
    m_undoStack->push(new ModifySubtitleCommand(ui->subtitleTable, rows, lines, this));
}

void SubtitleEditPage::on_clearOriginalButton_clicked()
{
    if (!checkSubtitleLoaded() || !checkContentLock())
        return;
    if (!m_host->askYesNo(tr("Are you sure to clear originals?"), this))
        return;
    const QList<int> rows = selectedRows();
    QList<SubtitleDialog> lines;
    for (int row : rows) {
        SubtitleDialog line = tableModel()->dialogAt(row);
        line.ext.original.clear();
        lines << line;
    }
    pushModifyCommand(rows, lines);
}

void SubtitleEditPage::on_clearTranslationButton_clicked()
{
    // The content lock is not asked for, because the originals are untouched.
    if (!checkSubtitleLoaded())
        return;
    if (!m_host->askYesNo(tr("Are you sure to clear translations?"), this))
        return;
    const QList<int> rows = selectedRows();
    QList<SubtitleDialog> lines;
    for (int row : rows) {
        SubtitleDialog line = tableModel()->dialogAt(row);
        line.ext.translation.clear();
        lines << line;
    }
    pushModifyCommand(rows, lines);
}

void SubtitleEditPage::on_extendTimeButton_clicked()
{
    if (!checkSubtitleLoaded() || !checkTimeLock())
        return;
    const int current = currentRow();
    int extend = 0;
    // The dialog opens even without a current row, with 0 as the start, but its result is then
    // dropped.
    if (!m_host->extendTime(this, current >= 0 ? tableModel()->dialogAt(current).start : 0, extend)
        || current < 0)
        return;
    const int lastRow = tableModel()->rowCount() - 1;
    const QList<int> rows = selectedRows();
    QList<SubtitleDialog> lines;
    for (int row : rows) {
        SubtitleDialog line = tableModel()->dialogAt(row);
        line.end += extend;
        if (row != lastRow) {
            const int nextStart = tableModel()->dialogAt(row + 1).start;
            if (line.end >= nextStart)
                line.end = nextStart - 1;
        }
        lines << line;
    }
    pushModifyCommand(rows, lines);
}

void SubtitleEditPage::on_addContentButton_clicked()
{
    if (!checkSubtitleLoaded() || selectedRows().isEmpty())
        return;
    EditPageHost::AddContent choice;
    if (!m_host->addContent(this, choice))
        return;
    // Read after the dialog has closed, so the change goes to the rows selected at that moment.
    const QList<int> rows = selectedRows();
    // Mode 0 with both original fields empty is the one choice that goes on without the content
    // lock.
    const bool touchesOriginal = choice.mode != 0 || !choice.originalPrepend.isEmpty()
        || !choice.originalAppend.isEmpty();
    if (touchesOriginal && !checkContentLock())
        return;
    QList<SubtitleDialog> lines;
    for (int row : rows) {
        const SubtitleDialog old = tableModel()->dialogAt(row);
        SubtitleDialog line = old;
        SubCtx::SubExtData& texts = line.ext;
        if (choice.mode == 0) {
            texts.translation = choice.translationPrepend + texts.translation
                + choice.translationAppend;
            texts.original = choice.originalPrepend + texts.original + choice.originalAppend;
        } else if (choice.mode == 1) {
            // The tags are put in front of the translation; what it already starts with stays, so
            // running this twice adds them twice.
            texts.translation = SubCtx::leadingTagBlocks(texts.original) + texts.translation;
        } else {
            texts.original = SubCtx::leadingTagBlocks(texts.translation) + texts.original;
        }
        lines << line;
    }
    pushModifyCommand(rows, lines);
}

void SubtitleEditPage::on_changeCaseButton_clicked()
{
    if (!checkContentLock())
        return;
    int mode = -1;
    int scope = -1;
    if (!m_host->toggleCase(this, mode, scope))
        return;
    // A text selection is handled in the edit box and needs no selected rows.
    if (scope == SelectedTextScope) {
        changeCaseOfSelection(mode);
        return;
    }
    if (selectedRows().isEmpty()) {
        showMessage(tr("Please select rows needed converted!"));
        return;
    }
    const TranslationProperty& languages = GlobalSettings::instance()->translationProperty;
    const bool original = scope == OriginalScope || scope == BothScope;
    const bool translation = scope == TranslationScope || scope == BothScope;
    QList<int> rows;
    QList<SubtitleDialog> lines;
    // -2 makes previousRow + 1 equal -1, which no row has, so the first row does not count as
    // following.
    int previousRow = -2;
    SubtitleDialog previous;
    for (int row : selectedRows()) {
        const SubtitleDialog old = tableModel()->dialogAt(row);
        // For selected rows 3, 4 and 6 only 4 follows its predecessor. This relies on
        // selectedRows() being in ascending order.
        const bool follows = mode == Sentence && row == previousRow + 1;
        SubtitleDialog line = old;
        if (original)
            line.ext.original = convertedCase(
                old.ext.original, mode,
                follows && sentenceRunsOn(languages.originalLanguage, previous.ext.original));
        if (translation)
            line.ext.translation = convertedCase(
                old.ext.translation, mode,
                follows && sentenceRunsOn(languages.translationLanguage, previous.ext.translation));
        // Set before the continue below, so that an unchanged row still serves as the predecessor
        // of the next one.
        previousRow = row;
        previous = old;
        if (line.ext.original == old.ext.original && line.ext.translation == old.ext.translation)
            continue;
        rows << row;
        lines << line;
    }
    pushModifyCommand(rows, lines);
}

void SubtitleEditPage::changeCaseOfSelection(int mode)
{
    QPlainTextEdit* box = ui->upDialogEdit->textCursor().hasSelection()
        ? static_cast<QPlainTextEdit*>(ui->upDialogEdit)
        : ui->downDialogEdit->textCursor().hasSelection() ? ui->downDialogEdit : nullptr;
    if (!box) {
        showMessage(tr("Please select texts!"));
        return;
    }
    // A read-only box is not changed; it emits its signal so that whoever listens can react.
    if (box->isReadOnly()) {
        if (auto* edit = qobject_cast<DialogTextEdit*>(box))
            emit edit->tryEditReadOnly();
        return;
    }
    const QTextCursor cursor = box->textCursor();
    const int start = cursor.selectionStart();
    const int end = cursor.selectionEnd();
    QString text = box->toPlainText();
    text.replace(start, end - start, convertedCase(text.mid(start, end - start), mode, false));
    box->setPlainText(text);
    // setPlainText() loses the selection; restoring it lets the user change the same text again.
    doSelectInDialogEdit(box, start, end);
    box->setFocus(Qt::OtherFocusReason);
}

QList<SubtitleDialog> SubtitleEditPage::linesFromClipboard(bool& hadMime) const
{
    const QMimeData* data = QApplication::clipboard()->mimeData();
    // hadMime tells a missing table format from one that could not be read. In the second case the
    // list is empty and pasteDialogs stops, without trying the plain text.
    hadMime = data && data->hasFormat(QLatin1String(SubtitleTableEditor::kMimeType));
    QList<SubtitleDialog> lines;
    if (hadMime && !SubtitleTableEditor::readClipboardLines(lines))
        lines.clear();
    return lines;
}

QList<SubtitleDialog> SubtitleEditPage::linesFromText(const QString& text) const
{
    // Only the very beginning counts; text with a space before the word is parsed as format 0.
    const bool assLines = text.startsWith(QLatin1String("Dialogue:"));
    QList<SubtitleDialog> lines;
    auto parseAs = [&](int format) {
        std::unique_ptr<SubtitleParserBase> parser(SubtitleParserBase::create(format));
        if (!parser)
            return;
        parser->setTranslationProperty(GlobalSettings::instance()->translationProperty);
        parser->parseDialogs(text, lines);
    };
    parseAs(assLines ? 1 : 0);
    // Format 4 is tried when 0 gave no lines, and not for text already taken as Dialogue lines.
    if (!assLines && !text.isEmpty() && lines.isEmpty())
        parseAs(4);
    return lines;
}

bool SubtitleEditPage::offerNewProjectForPaste()
{
    // True lets the paste go on, either because a project or file is open or because one was just
    // created. A cancelled dialog gives false and ends the paste.
    if (m_projectData.localProjectId != -1 || !m_currentFile.isEmpty())
        return true;
    NewProjectInfo info;
    if (!m_host->newProject(QString(), info, this))
        return false;
    m_projectManage->createProject(info.projectPath, info.styleTemplate, info.subType,
                                   info.originalLanguage, info.translationLanguage,
                                   info.lineCount, currentRow());
    return true;
}

void SubtitleEditPage::pasteDialogs()
{
    if (!checkContentLock())
        return;
    // With no current row the command is given row 0.
    const int row = qMax(0, currentRow());
    bool hadMime = false;
    const QList<SubtitleDialog> copied = linesFromClipboard(hadMime);
    if (hadMime) {
        if (!copied.isEmpty())
            m_undoStack->push(new AddNewLinesCommand(ui->subtitleTable, row, copied,
                                                     QStringLiteral("-1"), this, m_tagModeTags,
                                                     false));
        return;
    }
    const QMimeData* data = QApplication::clipboard()->mimeData();
    if (!data || !data->hasText())
        return;
    // Taken as a copy before a project dialog may open, since the mime data belongs to the
    // clipboard and can vanish when its content changes.
    const QString text = data->text();
    if (!offerNewProjectForPaste())
        return;
    const QList<SubtitleDialog> lines = linesFromText(text);
    if (lines.isEmpty())
        return;
    m_undoStack->push(new AddNewLinesCommand(ui->subtitleTable, row, lines, QStringLiteral("-1"),
                                             this, m_tagModeTags, false));
}

bool SubtitleEditPage::playerCanAlign() const
{
    return ui->videoPlayer->isLoaded() && !ui->videoPlayer->isStopped();
}

void SubtitleEditPage::alignRows(const QList<int>& rows, int referenceRow)
{
    if (rows.isEmpty())
        return;
    const int delta = int(ui->videoPlayer->currentTime()) - tableModel()->dialogAt(referenceRow).start;
    QList<SubtitleDialog> lines;
    lines.reserve(rows.size());
    for (int row : rows) {
        SubtitleDialog line = tableModel()->dialogAt(row);
        line.start += delta;
        line.end += delta;
        lines << line;
    }
    m_tableEditor->modifyDialogs(rows, lines);
}

// The first selected row is the one set to the player's time; the rest of the selection moves
// along.
void SubtitleEditPage::onAlterCurTriggered()
{
    if (!checkSubtitleLoaded() || !playerCanAlign())
        return;
    const QList<int> rows = selectedRows();
    if (!rows.isEmpty())
        alignRows(rows, rows.first());
}

void SubtitleEditPage::onAlterFollowingTriggered()
{
    if (!checkSubtitleLoaded() || !playerCanAlign() || currentRow() < 0)
        return;
    QList<int> rows;
    for (int row = currentRow(); row < tableModel()->rowCount(); ++row)
        rows << row;
    alignRows(rows, currentRow());
}

void SubtitleEditPage::onAlterAllTriggered()
{
    if (!checkSubtitleLoaded() || !playerCanAlign() || currentRow() < 0)
        return;
    QList<int> rows;
    rows.reserve(tableModel()->rowCount());
    for (int row = 0; row < tableModel()->rowCount(); ++row)
        rows << row;
    alignRows(rows, currentRow());
}

void SubtitleEditPage::onAlterBetweenTagsTriggered()
{
    if (!checkSubtitleLoaded() || !playerCanAlign())
        return;
    const int current = currentRow();
    if (current < 0)
        return;
    // A tagged current row is its own first end. The search for the other end starts one row
    // below, so the same tag does not serve as both.
    int first = current;
    while (first >= 0 && tableModel()->dialogTags(first).isEmpty())
        --first;
    int last = current + 1;
    while (last < tableModel()->rowCount() && tableModel()->dialogTags(last).isEmpty())
        ++last;
    // Both ends must exist. With tags on rows 2 and 7 and row 4 current, rows 2 to 7 move, with
    // row 4 as the reference.
    if (first < 0 || last >= tableModel()->rowCount())
        return;
    QList<int> rows;
    for (int row = first; row <= last; ++row)
        rows << row;
    alignRows(rows, current);
}

void SubtitleEditPage::on_alignCurrentButton_clicked()
{
    onAlterCurTriggered();
}

void SubtitleEditPage::on_alignAfterButton_clicked()
{
    onAlterFollowingTriggered();
}

void SubtitleEditPage::on_alignAllButton_clicked()
{
    onAlterAllTriggered();
}

void SubtitleEditPage::onRemoveDialogs(QTableView* view, const QList<int>& rows)
{
    // The signal's sender is the dialog that asked, and it is given to the message boxes as their
    // parent.
    QWidget* dialog = qobject_cast<QWidget*>(sender());
    if (isOnlineProject() && ui->subtitleTable->isAllSelected()) {
        m_host->messageBox(Common::informationRequest(
            tr("Delete failed! Online tasks should have at least one line of subtitles per Part."),
            tr("Good"), dialog));
        return;
    }
    GlobalSettings* settings = GlobalSettings::instance();
    // The setting is kept as text; a value other than "1" removes without asking.
    if (settings->value(GlobalSettings::ConfirmWhenRemoveDialogs) == QLatin1String("1")) {
        bool noAgain = false;
        Common::MessageBoxRequest request =
            Common::yesNoRequest(tr("Are you sure to remove selected dialogs?"), dialog);
        request.checkBoxText = tr("No again(you can turn on in settings)");
        request.checkBoxState = &noAgain;
        const bool yes = m_host->messageBox(request) == 1;
        // Stored before the answer is looked at, so ticking the box takes effect even when the
        // user says no.
        settings->setValue(GlobalSettings::ConfirmWhenRemoveDialogs,
                           noAgain ? QStringLiteral("0") : QStringLiteral("1"));
        if (!yes)
            return;
    }
    if (rows.isEmpty() || !view)
        return;
    m_undoStack->push(new RemoveLinesCommand(view, rows, this));
}

void SubtitleEditPage::onModifyMainModelData(const QList<SubtitleDialog>& newDlgDatas)
{
    // sender() is valid while the slot runs, so it is passed on as an argument and
    // applyModifiedLines can also be called directly.
    applyModifiedLines(newDlgDatas, sender());
}

// Puts changed lines back where they came from: first into the table, then, with several parts,
// into the stored parts. Returns whether a line found its place.
bool SubtitleEditPage::applyModifiedLines(const QList<SubtitleDialog>& lines, QObject* source)
{
    const bool severalUnits = hasMultipleParts();
    if (severalUnits && !checkEditPermission())
        return false;
    const bool byFileId = severalUnits && isOnlineProject();
    QHash<QString, int> rowOfKey;
    for (int row = 0; row < tableModel()->rowCount(); ++row) {
        // A map from key to row saves a walk through the table per line. If two rows share a key,
        // the later one is kept.
        if (const SubtitleDialog* held = tableModel()->dialogPointer(row))
            rowOfKey.insert(byFileId ? held->id : held->key, row);
    }
    bool matched = false;
    // Lines of other parts are not in the table; a change touching several parts must reach
    // them too.
    QList<SubtitleDialog> elsewhere;
    for (const SubtitleDialog& line : lines) {
        const QString key = byFileId ? line.id : line.key;
        // An empty key must not match a row whose key is empty too.
        const int row = key.isEmpty() ? -1 : rowOfKey.value(key, -1);
        if (row < 0) {
            elsewhere << line;
            continue;
        }
        // Goes directly to the model; no undo command is pushed here.
        tableModel()->updateDialog(row, line, true);
        matched = true;
    }
    if (matched) {
        m_projectData.markPartModified(m_projectData.currentPartIndex());
        // The class is compared by name, so renaming either class has to be followed here; the
        // compiler will not notice.
        if (source && (source->inherits("TypoCheckDialog") || source->inherits("TermsCheckWidget")))
            loadCurrentLineToEditors();
        setModified(true, false);
    }
    // With a single part the lines without a row are dropped.
    if (!severalUnits || elsewhere.isEmpty())
        return matched;
    bool stored = false;
    QList<ProjectPart>& parts = m_projectData.partList();
    for (const SubtitleDialog& line : qAsConst(elsewhere)) {
        int partIndex = -1;
        int row = -1;
        // A line with an id is looked up by it first and, once found, is not looked up by key,
        // even if the row is out of range.
        if (!line.id.isEmpty() && m_projectData.findDialog(true, line.id, partIndex, row)) {
            SubtitleDialog restored = line;
            m_projectData.restoreDialogTime(restored);
            QList<SubtitleDialog>& held = parts[partIndex].data.primaryPart.dialogs;
            if (row >= 0 && row < held.size()) {
                held[row] = restored;
                m_projectData.markPartModified(partIndex);
                stored = true;
            }
            continue;
        }
        // A line without a key is no line of the project's.
        if (line.key.isEmpty())
            continue;
        for (int index = 0; index < parts.size(); ++index) {
            QList<SubtitleDialog>& held = parts[index].data.primaryPart.dialogs;
            // No early exit: every stored line with this key, in each part, is overwritten.
            for (SubtitleDialog& candidate : held) {
                if (candidate.key == line.key) {
                    candidate = line;
                    m_projectData.markPartModified(index);
                    stored = true;
                }
            }
        }
    }
    if (stored)
        setModified(true, false);
    return matched || stored;
}
