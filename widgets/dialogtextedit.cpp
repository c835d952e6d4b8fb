/*
 * Turns key, mouse and paste events into an edit by the base class, a signal that asks the owner
 * to act, or both. A key press goes first to handleCtrlKey, then to handleVerticalMove; what
 * neither takes reaches the base editor, after which a sentence end may capitalise the next letter
 * and a read-only editor emits tryEditReadOnly. Text changes pass through onTextChanged, which
 * does nothing unless right-to-left wrapping is on. Oversized pastes are turned away in
 * insertFromMimeData by the same test that callers can use on their own texts.
 */
#include "widgets/dialogtextedit.h"

#include "widgets/dialogtexteditowner.h"
#include "document/common_dialogtext.h"

#include <QKeyEvent>
#include <QMenu>
#include <QMimeData>
#include <QSet>
#include <QTextBoundaryFinder>
#include <QTextCursor>

namespace {

constexpr int kLongestRun = 10000;
constexpr int kLongestText = 200000;

bool endsSentence(const QString& keyText)
{
    static const QSet<QString> sentenceEnds{QStringLiteral("."), QStringLiteral("?"),
                                            QStringLiteral("!")};
    return sentenceEnds.contains(keyText);
}

void removeUnicodeControlMenu(QMenu* menu)
{
    // The submenu's class is private to Qt, so its meta-object name has to identify it.
    for (QAction* action : menu->actions()) {
        if (action->menu()
            && qstrcmp(action->menu()->metaObject()->className(), "QUnicodeControlCharacterMenu")
                   == 0) {
            menu->removeAction(action);
            return;
        }
    }
}

} // namespace

DialogTextEdit::DialogTextEdit(QWidget* parent) : SidebarEdit(parent)
{
    setAcceptDrops(false);
    connect(this, &QPlainTextEdit::textChanged, this, &DialogTextEdit::onTextChanged);
}

DialogTextEdit::~DialogTextEdit() = default;

void DialogTextEdit::setAutoCapitalize(bool on)
{
    m_autoCapitalize = on;
}

bool DialogTextEdit::autoCapitalize() const
{
    return m_autoCapitalize;
}

void DialogTextEdit::setRtlWrap(int flag)
{
    m_rtlWrap = flag;
}

int DialogTextEdit::rtlWrap() const
{
    return m_rtlWrap;
}

void DialogTextEdit::setOwnerPage(const DialogTextEditOwner* page)
{
    m_ownerPage = page;
}

void DialogTextEdit::setMarked(bool marked)
{
    m_marked = marked;
}

bool DialogTextEdit::isMarked() const
{
    return m_marked;
}

bool DialogTextEdit::isTextSelected() const
{
    return textCursor().hasSelection();
}

void DialogTextEdit::undo()
{
    emit tryUndo();
}

void DialogTextEdit::redo()
{
    emit tryRedo();
}

// Setting the text anew clears the editor's own undo history, which its owner keeps anyway.
void DialogTextEdit::onTextChanged()
{
    if (!m_rtlWrap)
        return;
    const QString current = toPlainText();
    const QString wrapped = Common::wrapRtlSegments(current);
    if (wrapped == current)
        return;
    // Read before setPlainText, which puts the cursor back at the start. It steps one place on if
    // the character before it is no longer the same there.
    int position = textCursor().position();
    if (position > 0 && position <= wrapped.size()
        && wrapped.at(position - 1) != current.at(position - 1))
        ++position;
    {
        // Without the blocker, replacing the text would emit textChanged and enter this slot
        // again.
        const QSignalBlocker blocker(this);
        setPlainText(wrapped);
    }
    QTextCursor cursor = textCursor();
    cursor.setPosition(std::min(position, int(wrapped.size())));
    setTextCursor(cursor);
}

void DialogTextEdit::mousePressEvent(QMouseEvent* event)
{
    SidebarEdit::mousePressEvent(event);
}

void DialogTextEdit::mouseReleaseEvent(QMouseEvent* event)
{
    SidebarEdit::mouseReleaseEvent(event);
    if (isTextSelected())
        emit textSelectCompleted();
}

void DialogTextEdit::mouseDoubleClickEvent(QMouseEvent* event)
{
    SidebarEdit::mouseDoubleClickEvent(event);
    if (isReadOnly())
        emit tryEditReadOnly();
}

void DialogTextEdit::keyPressEvent(QKeyEvent* event)
{
    if (handleCtrlKey(event) || handleVerticalMove(event))
        return;
    // The sentence end must be in the text, with the cursor behind it, before the search for the
    // next letter starts.
    SidebarEdit::keyPressEvent(event);
    // A read-only text must not change, not even its capitals.
    if (m_autoCapitalize && !isReadOnly() && endsSentence(event->text()))
        capitalizeNextLetter();
    if (isReadOnly())
        emit tryEditReadOnly();
}

void DialogTextEdit::focusInEvent(QFocusEvent* event)
{
    emit onFocus();
    SidebarEdit::focusInEvent(event);
}

void DialogTextEdit::contextMenuEvent(QContextMenuEvent* event)
{
    QMenu* menu = createStandardContextMenu(event->pos());
    menu->setAttribute(Qt::WA_DeleteOnClose);
    removeUnicodeControlMenu(menu);
    if (ownerOffersTermbase()) {
        menu->addSeparator();
        QAction* action = menu->addAction(tr("add to term library"));
        action->setEnabled(isTextSelected());
        connect(action, &QAction::triggered, this, &DialogTextEdit::addToTermbase);
    }
    // popup() returns at once, so the menu cannot be deleted here; WA_DeleteOnClose does it later.
    menu->popup(event->globalPos());
}

bool DialogTextEdit::isTooLongToLayOut(const QString& text)
{
    // A text of 30000 characters passes when its possible line breaks lie at most 10000 apart, and
    // fails as one unbroken run. Texts of up to 10000 need no scan, and those over 200000 fail
    // without one.
    if (text.size() <= kLongestRun)
        return false;
    if (text.size() > kLongestText)
        return true;
    QTextBoundaryFinder breaks(QTextBoundaryFinder::Line, text);
    int runStart = 0;
    for (int at = breaks.toNextBoundary(); at != -1; at = breaks.toNextBoundary()) {
        if (at - runStart > kLongestRun)
            return true;
        runStart = at;
    }
    return false;
}

QString DialogTextEdit::startOf(const QString& text)
{
    int length = qMin(kLongestRun, text.size());
    // A cut after 10000 units may split a surrogate pair; then 9999 units are returned, without
    // the stray half.
    if (length > 0 && text.at(length - 1).isHighSurrogate())
        --length;
    return text.left(length);
}

void DialogTextEdit::insertFromMimeData(const QMimeData* source)
{
    if (source && source->hasText() && isTooLongToLayOut(source->text())) {
        emit pasteTooLong();
        return;
    }
    SidebarEdit::insertFromMimeData(source);
}

QMimeData* DialogTextEdit::createMimeDataFromSelection() const
{
    QMimeData* data = SidebarEdit::createMimeDataFromSelection();
    if (m_rtlWrap && data && data->hasText())
        data->setText(Common::wrapRtlSegments(data->text()));
    return data;
}

// The key still reaches the editor after the signal, so the shortcut's own text action runs too.
bool DialogTextEdit::handleCtrlKey(QKeyEvent* event)
{
    if (!(event->modifiers() & Qt::ControlModifier))
        return false;
    // The key codes of the digits are consecutive, so Ctrl+3 reports 3. Ctrl+0 and other keys
    // return false and take the normal path.
    const int key = event->key();
    if (key == Qt::Key_Z)
        emit tryUndo();
    else if (key == Qt::Key_Y)
        emit tryRedo();
    else if (key >= Qt::Key_1 && key <= Qt::Key_9)
        emit onKeyPressCtrlAndNumber(key - Qt::Key_0);
    else
        return false;
    SidebarEdit::keyPressEvent(event);
    return true;
}

// Plain Up and Down are never an edit, so they do not report a read-only editor.
bool DialogTextEdit::handleVerticalMove(QKeyEvent* event)
{
    const int key = event->key();
    if (event->modifiers() != Qt::NoModifier || (key != Qt::Key_Up && key != Qt::Key_Down))
        return false;
    // In "abc\nde", Up from position 2 goes to 0, and only from 0 does it emit moveToPrevCtrl;
    // from 5 the base class moves up a line. Down from 4 or 5 goes to 6, and from 6 it emits
    // moveToNextCtrl. An empty text is left on the first press, as 0 is both its start and its
    // end.
    const QString text = toPlainText();
    const int length = text.size();
    const int position = textCursor().position();
    QTextCursor cursor = textCursor();
    if (key == Qt::Key_Up) {
        const int firstLength = text.indexOf(QLatin1Char('\n')) < 0
                                    ? length
                                    : text.indexOf(QLatin1Char('\n'));
        if (position == 0) {
            emit moveToPrevCtrl();
            return true;
        }
        if (position > firstLength) {
            SidebarEdit::keyPressEvent(event);
            return true;
        }
        cursor.movePosition(QTextCursor::Start);
    } else {
        // Without a newline this is -1 + 1 = 0, so a single line counts as the last one from its
        // start.
        const int lastStart = text.lastIndexOf(QLatin1Char('\n')) + 1;
        if (position == length) {
            emit moveToNextCtrl();
            return true;
        }
        if (position < lastStart) {
            SidebarEdit::keyPressEvent(event);
            return true;
        }
        cursor.movePosition(QTextCursor::End);
    }
    setTextCursor(cursor);
    return true;
}

void DialogTextEdit::capitalizeNextLetter()
{
    // Typing a full stop after "hi" in "hi you" gives "hi. you" with the cursor at 3; the blank is
    // skipped and the y at 4 becomes Y. At the end of the text there is no letter to change yet.
    const QString text = toPlainText();
    int index = textCursor().selectionStart();
    while (index < text.size()
           && (text.at(index) == QLatin1Char(' ') || text.at(index) == QLatin1Char('\t')))
        ++index;
    if (index >= text.size())
        return;
    const QString upper = text.mid(index, 1).toUpper();
    if (upper == text.mid(index, 1))
        return;
    // Only the one letter is replaced, so a long text is not laid out again.
    const int position = textCursor().position();
    QTextCursor cursor(document());
    cursor.setPosition(index);
    cursor.setPosition(index + 1, QTextCursor::KeepAnchor);
    cursor.insertText(upper);
    // When the letter stands right at the cursor, the replacement pushes the cursor past it, so
    // the position is set back.
    QTextCursor restored = textCursor();
    restored.setPosition(position);
    setTextCursor(restored);
}

bool DialogTextEdit::ownerOffersTermbase() const
{
    return m_ownerPage && m_ownerPage->originalTextSelected();
}
