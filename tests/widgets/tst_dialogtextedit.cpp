// The keys and mouse actions the line text editor turns into signals, and capitals after a
// sentence end.

#include "document/common_dialogtext.h"
#include "widgets/dialogtextedit.h"

#include <QApplication>
#include <QContextMenuEvent>
#include <QMenu>
#include <QMouseEvent>
#include <QSignalSpy>
#include <QTest>
#include <QTextBlock>
#include <QVBoxLayout>

// Drives a DialogTextEdit with synthetic key, mouse, focus and context-menu events and checks
// which signals it emits, what text remains and where the cursor ends. Each test builds its own
// editor, so no state passes from one test to the next. The usual order is to set text, cursor and
// read-only state, act, then read the QSignalSpy counts; a spy records only what is emitted after
// its creation. Functions ending in _data fill a table, and Qt Test runs the namesake test once
// for each row. Tests that depend on real focus, a mouse drag or a popup show the widget first and
// wait for the window.
class TestDialogTextEdit : public QObject {
    Q_OBJECT

private slots:
    void ctrlKeysEmit_data();
    void ctrlKeysEmit();
    void arrowsAtTheEndsMoveOn();
    void arrowsInAnEmptyTextMoveOn();
    void readOnlyReports_data();
    void readOnlyReports();
    void readOnlyReportsDoubleClick();
    void focusInEmits();
    void selectingWithTheMouseEmits();
    void capitalizesAfterSentenceEnd_data();
    void capitalizesAfterSentenceEnd();
    void readOnlyTextKeepsItsCapitals();
    void rtlWrapKeepsTheCursorAfterTheTypedLetter();
    void gutterLanguageStartsUnset();
    void contextMenuOffersNoTermbaseOutsideTheEditPage();

private:
    static void placeCursor(DialogTextEdit& edit, int position);
};

// Works on a copy: textCursor() returns a QTextCursor by value, so the move reaches the editor
// only through setTextCursor(). The position counts characters from 0, with a line break as one
// character, and must lie within the text. Any earlier selection is dropped, because setPosition()
// moves the anchor too.
void TestDialogTextEdit::placeCursor(DialogTextEdit& edit, int position)
{
    QTextCursor cursor = edit.textCursor();
    cursor.setPosition(position);
    edit.setTextCursor(cursor);
}

// The undo and redo columns hold expected signal counts, while number holds the expected argument,
// with -1 for no number signal at all. Ctrl+Shift+Z counts as another undo and only Ctrl+Y as
// redo. Ctrl+0 is a row of its own because 0 lies outside the digits that are reported.
void TestDialogTextEdit::ctrlKeysEmit_data()
{
    QTest::addColumn<int>("key");
    QTest::addColumn<int>("modifiers");
    QTest::addColumn<int>("undo");
    QTest::addColumn<int>("redo");
    QTest::addColumn<int>("number");
    // Qt Test requires a streamed value to have exactly the column's type, so the enum values are
    // turned into int here and in the rows.
    const int ctrl = Qt::ControlModifier;
    QTest::newRow("Ctrl+Z") << int(Qt::Key_Z) << ctrl << 1 << 0 << -1;
    QTest::newRow("Ctrl+Shift+Z") << int(Qt::Key_Z) << int(ctrl | Qt::ShiftModifier) << 1 << 0
                                  << -1;
    QTest::newRow("Ctrl+Y") << int(Qt::Key_Y) << ctrl << 0 << 1 << -1;
    QTest::newRow("Ctrl+3") << int(Qt::Key_3) << ctrl << 0 << 0 << 3;
    // Digits from the keypad arrive with KeypadModifier next to Ctrl, so this row passes only if
    // the extra modifier does not hide the combination.
    QTest::newRow("Ctrl+keypad 9") << int(Qt::Key_9) << int(ctrl | Qt::KeypadModifier) << 0 << 0
                                   << 9;
    QTest::newRow("Ctrl+0") << int(Qt::Key_0) << ctrl << 0 << 0 << -1;
    QTest::newRow("Z") << int(Qt::Key_Z) << int(Qt::NoModifier) << 0 << 0 << -1;
}

// Watches all three signals for every key, so a key that triggers the right signal and a second
// one as well still fails. The single Z row shows that the letter without Ctrl stays plain typing.
void TestDialogTextEdit::ctrlKeysEmit()
{
    QFETCH(int, key);
    QFETCH(int, modifiers);
    QFETCH(int, undo);
    QFETCH(int, redo);
    QFETCH(int, number);
    DialogTextEdit edit;
    QSignalSpy undoSpy(&edit, &DialogTextEdit::tryUndo);
    QSignalSpy redoSpy(&edit, &DialogTextEdit::tryRedo);
    QSignalSpy numberSpy(&edit, &DialogTextEdit::onKeyPressCtrlAndNumber);
    QTest::keyClick(&edit, Qt::Key(key), Qt::KeyboardModifiers(modifiers));
    QCOMPARE(undoSpy.count(), undo);
    QCOMPARE(redoSpy.count(), redo);
    QCOMPARE(numberSpy.count(), number < 0 ? 0 : 1);
    // The count has just been compared, so a row with a number has exactly one recorded emission
    // here and first() is valid. For Ctrl+3 the argument must be 3.
    if (number >= 0)
        QCOMPARE(numberSpy.first().first().toInt(), number);
}

// An arrow moves on only when the cursor already stands at the very end of the text in that
// direction. Being on the first or last row is not enough: that press only takes the cursor to the
// end, and the next one emits.
void TestDialogTextEdit::arrowsAtTheEndsMoveOn()
{
    DialogTextEdit edit;
    edit.resize(300, 200);
    edit.setPlainText(QStringLiteral("first row\nsecond row"));
    QSignalSpy prev(&edit, &DialogTextEdit::moveToPrevCtrl);
    QSignalSpy next(&edit, &DialogTextEdit::moveToNextCtrl);
    // Position 4 is inside "first row", so the first Up has to go to 0 silently and only the
    // second Up emits, leaving the cursor at 0.
    placeCursor(edit, 4);
    QTest::keyClick(&edit, Qt::Key_Up);
    QCOMPARE(edit.textCursor().position(), 0);
    QCOMPARE(prev.count(), 0);
    QTest::keyClick(&edit, Qt::Key_Up);
    QCOMPARE(prev.count(), 1);
    QCOMPARE(edit.textCursor().position(), 0);

    // "first row" takes positions 0 to 8 and the line break 9, so the second row starts at 10 and
    // the text ends at 20. Position 13 is therefore inside the last row, and Down goes to 20
    // before it moves on.
    placeCursor(edit, 13);
    QTest::keyClick(&edit, Qt::Key_Down);
    QCOMPARE(edit.textCursor().position(), 20);
    QCOMPARE(next.count(), 0);
    QTest::keyClick(&edit, Qt::Key_Down);
    QCOMPARE(next.count(), 1);
    QCOMPARE(edit.textCursor().position(), 20);
    // Still the one emission from the Up part, so neither Down press was reported as a move
    // backwards.
    QCOMPARE(prev.count(), 1);
}

// With no text, position 0 is both the start and the end, so the first press in either direction
// already emits, without a press that only moves the cursor.
void TestDialogTextEdit::arrowsInAnEmptyTextMoveOn()
{
    DialogTextEdit edit;
    QSignalSpy prev(&edit, &DialogTextEdit::moveToPrevCtrl);
    QSignalSpy next(&edit, &DialogTextEdit::moveToNextCtrl);
    QTest::keyClick(&edit, Qt::Key_Up);
    QTest::keyClick(&edit, Qt::Key_Down);
    QCOMPARE(prev.count(), 1);
    QCOMPARE(next.count(), 1);
}

// A report of 1 marks a key that the editor takes as an attempt to edit. Plain arrows and the Ctrl
// combinations stay silent, but Shift+Up is reported, so the modifier decides and not the arrow
// key alone.
void TestDialogTextEdit::readOnlyReports_data()
{
    QTest::addColumn<int>("key");
    QTest::addColumn<int>("modifiers");
    QTest::addColumn<int>("reports");
    const int ctrl = Qt::ControlModifier;
    QTest::newRow("letter") << int(Qt::Key_A) << int(Qt::NoModifier) << 1;
    QTest::newRow("Backspace") << int(Qt::Key_Backspace) << int(Qt::NoModifier) << 1;
    QTest::newRow("Shift+Up") << int(Qt::Key_Up) << int(Qt::ShiftModifier) << 1;
    QTest::newRow("Ctrl+Z") << int(Qt::Key_Z) << ctrl << 0;
    QTest::newRow("Ctrl+Y") << int(Qt::Key_Y) << ctrl << 0;
    QTest::newRow("Ctrl+5") << int(Qt::Key_5) << ctrl << 0;
    QTest::newRow("Up") << int(Qt::Key_Up) << int(Qt::NoModifier) << 0;
    QTest::newRow("Down") << int(Qt::Key_Down) << int(Qt::NoModifier) << 0;
}

void TestDialogTextEdit::readOnlyReports()
{
    QFETCH(int, key);
    QFETCH(int, modifiers);
    QFETCH(int, reports);
    DialogTextEdit edit;
    edit.setPlainText(QStringLiteral("one\ntwo"));
    // Position 5 lies between the t and the w of "two", away from both ends of the text, so
    // Backspace would have something to delete if read-only mode let it through.
    placeCursor(edit, 5);
    edit.setReadOnly(true);
    QSignalSpy spy(&edit, &DialogTextEdit::tryEditReadOnly);
    // The key alone, without the presses of its modifier keys, which are keys of their own.
    QKeyEvent press(QEvent::KeyPress, key, Qt::KeyboardModifiers(modifiers));
    QApplication::sendEvent(&edit, &press);
    QCOMPARE(spy.count(), reports);
    QCOMPARE(edit.toPlainText(), QStringLiteral("one\ntwo"));
}

// Uses one editor in both states, so the only difference between no report and one report is the
// read-only flag.
void TestDialogTextEdit::readOnlyReportsDoubleClick()
{
    DialogTextEdit edit;
    edit.setPlainText(QStringLiteral("word"));
    QSignalSpy spy(&edit, &DialogTextEdit::tryEditReadOnly);
    // A scroll area such as this editor gets its mouse events through the viewport, so the click
    // is sent there and not to the editor itself.
    QTest::mouseDClick(edit.viewport(), Qt::LeftButton);
    QCOMPARE(spy.count(), 0);
    edit.setReadOnly(true);
    QTest::mouseDClick(edit.viewport(), Qt::LeftButton);
    QCOMPARE(spy.count(), 1);
}

// Focus has to really change hands: another editor holds it first, and setFocus() on a widget that
// already has it would send no focus event. The window must also be active, since in an inactive
// one setFocus() only notes the widget for later.
void TestDialogTextEdit::focusInEmits()
{
    QWidget window;
    auto* layout = new QVBoxLayout(&window);
    auto* other = new QPlainTextEdit(&window);
    auto* edit = new DialogTextEdit(&window);
    layout->addWidget(other);
    layout->addWidget(edit);
    window.show();
    QApplication::setActiveWindow(&window);
    QVERIFY(QTest::qWaitForWindowActive(&window));
    other->setFocus();
    // Created after the window is active and the other editor has focus, so focus changes during
    // activation are not counted.
    QSignalSpy spy(edit, &DialogTextEdit::onFocus);
    edit->setFocus();
    QCOMPARE(spy.count(), 1);
    QVERIFY(edit->hasFocus());
}

// The signal belongs to a finished selection: a click that selects nothing must not emit, and
// press, drag and release together emit once.
void TestDialogTextEdit::selectingWithTheMouseEmits()
{
    DialogTextEdit edit;
    edit.resize(400, 200);
    edit.setPlainText(QStringLiteral("some words to select"));
    edit.show();
    QVERIFY(QTest::qWaitForWindowExposed(&edit));
    QSignalSpy spy(&edit, &DialogTextEdit::textSelectCompleted);
    QWidget* viewport = edit.viewport();
    placeCursor(edit, 0);
    // With the cursor at 0 this rectangle spans the height of the first row in viewport
    // coordinates, so its centre keeps both mouse points on that row.
    const QRect line = edit.cursorRect();
    const QPoint from(2, line.center().y());
    const QPoint to(edit.fontMetrics().horizontalAdvance(QStringLiteral("some words")),
                    line.center().y());
    QTest::mouseClick(viewport, Qt::LeftButton, Qt::NoModifier, from);
    QCOMPARE(spy.count(), 0);
    QTest::mousePress(viewport, Qt::LeftButton, Qt::NoModifier, from);
    // The event names no button as its cause but lists the left one as held down. The held button
    // is what makes the move a drag that extends the selection.
    QMouseEvent move(QEvent::MouseMove, to, viewport->mapToGlobal(to), Qt::NoButton,
                     Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(viewport, &move);
    QTest::mouseRelease(viewport, Qt::LeftButton, Qt::NoModifier, to);
    QVERIFY(edit.isTextSelected());
    QCOMPARE(spy.count(), 1);
}

// Each row types one character at position and compares the whole text. "Yes hello" with a full
// stop at 3 becomes "Yes. Hello"; the comma row and the row with the option off must leave the
// next letter small.
void TestDialogTextEdit::capitalizesAfterSentenceEnd_data()
{
    QTest::addColumn<bool>("on");
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("position");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("result");
    QTest::newRow("full stop") << true << QStringLiteral("Yes hello") << 3 << QStringLiteral(".")
                               << QStringLiteral("Yes. Hello");
    // A tab and two spaces stand between the mark and the letter, so the search has to pass over
    // several blanks: the s is at index 6 before typing and 7 after it.
    QTest::newRow("question, tab") << true << QStringLiteral("Why\t  so") << 3
                                   << QStringLiteral("?") << QStringLiteral("Why?\t  So");
    QTest::newRow("exclamation") << true << QStringLiteral("No no") << 2 << QStringLiteral("!")
                                 << QStringLiteral("No! No");
    // Nothing follows the full stop here, so the search for a letter must stop at the end of the
    // text.
    QTest::newRow("at the end") << true << QStringLiteral("end") << 3 << QStringLiteral(".")
                                << QStringLiteral("end.");
    QTest::newRow("comma") << true << QStringLiteral("a b") << 1 << QStringLiteral(",")
                           << QStringLiteral("a, b");
    QTest::newRow("off") << false << QStringLiteral("Yes hello") << 3 << QStringLiteral(".")
                         << QStringLiteral("Yes. hello");
}

void TestDialogTextEdit::capitalizesAfterSentenceEnd()
{
    QFETCH(bool, on);
    QFETCH(QString, text);
    QFETCH(int, position);
    QFETCH(QString, typed);
    QFETCH(QString, result);
    DialogTextEdit edit;
    edit.setAutoCapitalize(on);
    edit.setPlainText(text);
    placeCursor(edit, position);
    QTest::keyClicks(&edit, typed);
    QCOMPARE(edit.toPlainText(), result);
    // The cursor belongs right after the typed mark, not after the changed letter. In "Yes. Hello"
    // that is 4, while the H is at 5.
    QCOMPARE(edit.textCursor().position(), position + 1);
}

// Capitalizing is on and a small letter follows the cursor, so only read-only mode keeps the h as
// it is. The key must be reported as an edit attempt instead, once.
void TestDialogTextEdit::readOnlyTextKeepsItsCapitals()
{
    DialogTextEdit edit;
    edit.setAutoCapitalize(true);
    edit.setPlainText(QStringLiteral("Yes. hello"));
    placeCursor(edit, 4);
    edit.setReadOnly(true);
    QSignalSpy spy(&edit, &DialogTextEdit::tryEditReadOnly);
    QTest::keyClicks(&edit, QStringLiteral("."));
    QCOMPARE(edit.toPlainText(), QStringLiteral("Yes. hello"));
    QCOMPARE(spy.count(), 1);
}

// Typing letter by letter has to give the same text as wrapping the finished line in one go, so
// rewrapping after a letter must not pile up or lose anything.
void TestDialogTextEdit::rtlWrapKeepsTheCursorAfterTheTypedLetter()
{
    DialogTextEdit edit;
    edit.setRtlWrap(1);
    edit.setPlainText(QStringLiteral("abc "));
    placeCursor(edit, 4);
    const QString hebrew = QStringLiteral("\u05e9\u05dc\u05d5\u05dd");
    for (const QChar letter : hebrew) {
        // The letter travels in the event's text, and the key code stays unknown because Qt::Key
        // has no constants for Hebrew letters.
        QKeyEvent press(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier, QString(letter));
        QApplication::sendEvent(&edit, &press);
    }
    QCOMPARE(edit.toPlainText(), Common::wrapRtlSegments(QStringLiteral("abc ") + hebrew));
    // Wrapping can change the text's length, so no fixed position is expected. Instead, the
    // character just before the cursor must be the last letter typed.
    const int position = edit.textCursor().position();
    QCOMPARE(edit.toPlainText().at(position - 1), hebrew.back());
}

void TestDialogTextEdit::gutterLanguageStartsUnset()
{
    DialogTextEdit edit;
    QCOMPARE(edit.language(), -1);
    edit.setLanguage(16);
    QCOMPARE(edit.language(), 16);
}

// The edit page offers the term only while its original box has a selection; elsewhere the
// menu is the standard one, without the control-character submenu, and does not block.
void TestDialogTextEdit::contextMenuOffersNoTermbaseOutsideTheEditPage()
{
    DialogTextEdit edit;
    edit.setPlainText(QStringLiteral("term"));
    // With a selection in place, a missing term entry cannot be explained by there being nothing
    // selected.
    edit.selectAll();
    edit.show();
    QVERIFY(QTest::qWaitForWindowExposed(&edit));
    QContextMenuEvent event(QContextMenuEvent::Mouse, QPoint(5, 5), edit.mapToGlobal(QPoint(5, 5)));
    QApplication::sendEvent(edit.viewport(), &event);
    QMenu* menu = nullptr;
    // The event handler hands back no menu, so it is looked up among the top-level widgets, where
    // a popup lives. The visibility check skips menus that exist but are not open.
    for (QWidget* widget : QApplication::topLevelWidgets())
        if (auto* candidate = qobject_cast<QMenu*>(widget); candidate && candidate->isVisible())
            menu = candidate;
    QVERIFY(menu);
    // A menu that does not block outlives the handler that opened it, so it has to delete itself
    // when closed.
    QVERIFY(menu->testAttribute(Qt::WA_DeleteOnClose));
    QVERIFY(!menu->actions().isEmpty());
    for (QAction* action : menu->actions()) {
        QVERIFY(action->text() != QStringLiteral("add to term library"));
        // The submenu's class is private to Qt and cannot be named in a cast, so its class name is
        // compared. qstrcmp() returns 0 for equal strings, hence the check for a nonzero result.
        if (action->menu())
            QVERIFY(qstrcmp(action->menu()->metaObject()->className(),
                            "QUnicodeControlCharacterMenu") != 0);
    }
    // Closing also schedules the menu's deletion, so the pointer must not be used after this.
    menu->close();
}

// Generates main() with a QApplication and runs the private slots in order of declaration. The moc
// file has to be included after it because a Q_OBJECT class defined in a source file has no header
// of its own for moc's code.
QTEST_MAIN(TestDialogTextEdit)
#include "tst_dialogtextedit.moc"
