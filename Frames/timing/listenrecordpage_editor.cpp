// The record editor of the dictation page: tags, its context menu, undo and find and replace.

#include "Frames/timing/listenrecordpage.h"
#include "ui_listenrecordpage.h"

#include "core/languagehelper.h"

#include <QMenu>
#include <QRegularExpression>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>

namespace {

// The search text taken literally; framed by word boundaries only when it is a word sequence.
QRegularExpression searchPattern(const QString& text, bool caseSensitive, bool wholeWord)
{
    // Escaping makes characters such as "." or "(" stand for themselves, so searching for "3.5"
    // does not also hit "345".
    QString pattern = QRegularExpression::escape(text);
    // \b matches between a word character and something else. Around text such as "..." it would
    // demand a letter directly beside the dots, so such text stays unframed even when whole words
    // are asked for.
    if (wholeWord && !LanguageHelper::isNotWordSequence(text))
        pattern = QStringLiteral("\\b") + pattern + QStringLiteral("\\b");
    // With Unicode properties \b counts accented and non-Latin letters as word characters. Without
    // them a whole-word search for "caf" would also stop inside "café".
    QRegularExpression::PatternOptions options = QRegularExpression::UseUnicodePropertiesOption;
    if (!caseSensitive)
        options |= QRegularExpression::CaseInsensitiveOption;
    return QRegularExpression(pattern, options);
}

QRegularExpression findPattern(const CommonFindReplaceDialog::FindReplaceContext& context)
{
    return searchPattern(context.findText, context.caseSensitive, context.wholeWord);
}

QRegularExpression replacePattern(const CommonFindReplaceDialog::FindReplaceContext& context)
{
    // Same rules as findPattern, but built from textToReplace: the context keeps the text for
    // finding and the text to be replaced in separate fields.
    return searchPattern(context.textToReplace, context.caseSensitive, context.wholeWord);
}

// The format of the first character of [start, end), which the replacement takes over.
QTextCharFormat formatOfRange(QTextDocument* document, int start)
{
    QTextCursor probe(document);
    // A cursor's charFormat() describes the character before its position, so the character at
    // start is read from start + 1. For a range starting at 4 the cursor stands at 5 and reports
    // character 4.
    probe.setPosition(start + 1);
    return probe.charFormat();
}

// Replaces [start, end) inside the caller's edit block, keeping the format of the replaced text.
void replaceRange(QTextCursor& cursor, int start, int end, const QString& replacement)
{
    // Read before the insertion, because insertText() removes the selected text and its format
    // with it. A tagged word therefore stays tagged after it is replaced.
    const QTextCharFormat format = formatOfRange(cursor.document(), start);
    cursor.setPosition(start);
    cursor.setPosition(end, QTextCursor::KeepAnchor);
    cursor.insertText(replacement, format);
}

} // namespace

void ListenRecordPage::cmdUndo()
{
    ui->recordEdit->undo();
}

void ListenRecordPage::cmdRedo()
{
    ui->recordEdit->redo();
}

void ListenRecordPage::setTagFormat(const QColor& background)
{
    // textCursor() returns a copy, but the copy edits the shared document, so the format change
    // needs no setTextCursor() afterwards.
    QTextCursor cursor = ui->recordEdit->textCursor();
    if (!cursor.hasSelection())
        return;
    // The format holds nothing but the background, so merging leaves the other character
    // properties as they are. Qt emits textChanged for a format change too, not just for typed
    // text.
    QTextCharFormat format;
    format.setBackground(background);
    cursor.mergeCharFormat(format);
}

void ListenRecordPage::cmdTag()
{
    setTagFormat(tagColor());
}

void ListenRecordPage::cmdUntag()
{
    // A merge can set properties but not take them away, so the tag colour is overwritten with a
    // fully transparent one (alpha 0).
    setTagFormat(QColor(0, 0, 0, 0));
}

void ListenRecordPage::showRecordContextMenu(const QPoint& position, const QPoint& globalPosition)
{
    // Qt hands the standard menu to the caller, which is why it is deleted by hand at the end.
    QMenu* menu = ui->recordEdit->createStandardContextMenu(position);
    // actions() returns a list of its own, so removing an entry from the menu does not disturb the
    // loop.
    for (QAction* action : menu->actions()) {
        // The "&" that marks a menu mnemonic is stripped before comparing, since it may sit
        // anywhere in the label.
        if (action->text().remove(QLatin1Char('&')) == QLatin1String("Insert Unicode control character"))
            menu->removeAction(action);
    }
    // Without a selection setTagFormat() would do nothing, so both entries are greyed out instead.
    const bool selected = ui->recordEdit->textCursor().hasSelection();
    QAction* tag = menu->addAction(tr("Tag"), this, &ListenRecordPage::cmdTag);
    tag->setEnabled(selected);
    QAction* untag = menu->addAction(tr("CancelTag"), this, &ListenRecordPage::cmdUntag);
    untag->setEnabled(selected);
    // exec() returns once the menu has closed and the chosen command has run, so nothing needs the
    // menu after this.
    menu->exec(globalPosition);
    delete menu;
}

void ListenRecordPage::cmdFind()
{
    m_findDialog->show();
    m_findDialog->switchTab(0);
}

void ListenRecordPage::cmdReplace()
{
    m_findDialog->show();
    m_findDialog->switchTab(1);
}

void ListenRecordPage::cmdFindNext()
{
    // Searches with what the dialog holds at the moment, whether or not it is showing.
    doFindNext(m_findDialog->findContext());
}

void ListenRecordPage::doFindNext(const CommonFindReplaceDialog::FindReplaceContext& context)
{
    if (context.findText.isEmpty())
        return;
    const QRegularExpression pattern = findPattern(context);
    // In the plain text each line break is one character, as it is in the document, so match
    // offsets can be used directly as cursor positions.
    const QString text = ui->recordEdit->toPlainText();
    // Starting behind the selection steps over the current hit: with 4 to 7 selected the search
    // begins at 7. Without a selection this is the caret.
    const int from = ui->recordEdit->textCursor().selectionEnd();
    QRegularExpressionMatch match = pattern.match(text, from);
    // Wraps to the top once. From 0 the whole text has already been searched, so a second try
    // would change nothing.
    if (!match.hasMatch() && from > 0)
        match = pattern.match(text, 0);
    if (!match.hasMatch())
        return;
    QTextCursor cursor = ui->recordEdit->textCursor();
    cursor.setPosition(match.capturedStart());
    cursor.setPosition(match.capturedEnd(), QTextCursor::KeepAnchor);
    ui->recordEdit->setTextCursor(cursor);
}

void ListenRecordPage::doFindPrevious(const CommonFindReplaceDialog::FindReplaceContext& context)
{
    if (context.findText.isEmpty())
        return;
    const QRegularExpression pattern = findPattern(context);
    const QString text = ui->recordEdit->toPlainText();
    // The search accepts hits that start before the selection: with a selection starting at 10 it
    // looks from 9 backwards.
    const int start = ui->recordEdit->textCursor().selectionStart();
    QRegularExpressionMatch match;
    // From -1 the backward search covers the whole text from its end.
    int found = text.lastIndexOf(pattern, start - 1, &match);
    // With start at 0 the first call already ran from -1 over the whole text, so wrapping is left
    // to the other positions.
    if (found < 0 && start > 0)
        found = text.lastIndexOf(pattern, -1, &match);
    if (found < 0)
        return;
    QTextCursor cursor = ui->recordEdit->textCursor();
    cursor.setPosition(match.capturedStart());
    cursor.setPosition(match.capturedEnd(), QTextCursor::KeepAnchor);
    ui->recordEdit->setTextCursor(cursor);
}

void ListenRecordPage::doReplaceSelectedText(
    const CommonFindReplaceDialog::FindReplaceContext& context)
{
    if (context.textToReplace.isEmpty())
        return;
    const QRegularExpression pattern = replacePattern(context);
    QTextCursor cursor = ui->recordEdit->textCursor();
    const int start = cursor.selectionStart();
    const int end = cursor.selectionEnd();
    // Matching in the whole text from start, not in the selected piece alone, lets \b see the
    // neighbouring characters.
    const QRegularExpressionMatch match = pattern.match(ui->recordEdit->toPlainText(), start);
    // The hit must cover the selection exactly. With "cat" at 4 to 7, a selection from 4 to 6 is
    // not replaced and the call just moves on to the next hit.
    if (match.hasMatch() && match.capturedStart() == start && match.capturedEnd() == end) {
        cursor.beginEditBlock();
        replaceRange(cursor, start, end, context.replacement);
        cursor.endEditBlock();
        // Selects the new text, so that the search below continues behind it. A replacement of
        // five characters at 4 is selected as 4 to 9, and the search starts at 9.
        cursor.setPosition(start);
        cursor.setPosition(start + context.replacement.size(), QTextCursor::KeepAnchor);
        ui->recordEdit->setTextCursor(cursor);
    }
    // doFindNext() reads findText, so the text to be replaced is moved there in a copy; the case
    // and whole-word choices go along unchanged.
    CommonFindReplaceDialog::FindReplaceContext next = context;
    next.findText = context.textToReplace;
    doFindNext(next);
}

void ListenRecordPage::doReplaceInAll(const CommonFindReplaceDialog::FindReplaceContext& context)
{
    if (context.textToReplace.isEmpty())
        return;
    const QRegularExpression pattern = replacePattern(context);
    // The hits are collected before the first edit, so replacement text is not searched again.
    // Replacing "a" with "aa" therefore comes to an end.
    QVector<QPair<int, int>> matches;
    QRegularExpressionMatchIterator it = pattern.globalMatch(ui->recordEdit->toPlainText());
    while (it.hasNext()) {
        const QRegularExpressionMatch match = it.next();
        matches.append({match.capturedStart(), match.capturedEnd()});
    }
    if (matches.isEmpty())
        return;
    QTextCursor cursor(ui->recordEdit->document());
    // One edit block makes the whole replacement a single undo step.
    cursor.beginEditBlock();
    // Back to front, so the positions still to be replaced stay where they were found.
    for (auto match = matches.crbegin(); match != matches.crend(); ++match)
        replaceRange(cursor, match->first, match->second, context.replacement);
    cursor.endEditBlock();
    QTextCursor plain = ui->recordEdit->textCursor();
    plain.clearSelection();
    ui->recordEdit->setTextCursor(plain);
}
