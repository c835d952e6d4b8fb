// The subtitle time editor under the keyboard, the mouse, the wheel and the clipboard.

#include "widgets/subtitletimeedit.h"

#include <QApplication>
#include <QClipboard>
#include <QMenu>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>
#include <QTimer>
#include <QWheelEvent>
#include <QInputMethodEvent>

#include <climits>

namespace {

// Counts the keys that the editor passes on.
class KeyCountingParent : public QWidget {
public:
    int keys = 0;

protected:
    // Qt offers a key event to the parent widget when the child leaves it ignored, so each count
    // stands for one key the editor did not keep to itself.
    void keyPressEvent(QKeyEvent*) override { ++keys; }
};

QPushButton* signButton(const QLineEdit& edit)
{
    // The button is found by its type, so this relies on the editor having no other QPushButton
    // that could be found first.
    return edit.findChild<QPushButton*>();
}

void setUp(SubtitleTimeEdit& edit, const QString& text, int cursor)
{
    // The text has to go in first, because setText() moves the cursor to the end.
    edit.setText(text);
    edit.setCursorPosition(cursor);
}

} // namespace

// Exercises the editor through real events and checks its text, cursor, value and signals. Cursor
// positions in the data tables follow the layout "00:00:00,000": hours at 0 and 1, a colon at 2,
// minutes at 3 and 4, a colon at 5, seconds at 6 and 7, the comma at 8, milliseconds at 9 to 11,
// and 12 is the end. The text holds only the magnitude; the sign lives on a button, and value()
// combines the two.
class TestSubtitleTimeEdit : public QObject {
    Q_OBJECT

private slots:
    void startsAtZero();
    void setValue_data();
    void setValue();
    void signOnlyChangeEmitsNothing();
    void typing_data();
    void typing();
    void typingIntoAnEmptyEditorStartsFromZero();
    void typingOverASelectionStartsAtItsStart();
    void threeHourDigits_data();
    void threeHourDigits();
    void textsPastTheLargestValueReadAsIt_data();
    void textsPastTheLargestValueReadAsIt();
    void backspace_data();
    void backspace();
    void stepping_data();
    void stepping();
    void wheelStepsTheFieldUnderTheCursor_data();
    void wheelStepsTheFieldUnderTheCursor();
    void paste_data();
    void paste();
    void pasteKeepsTheSign();
    void contextMenuPasteValidates();
    void editingKeysDoNothing_data();
    void editingKeysDoNothing();
    void readOnlyTakesNoEdit_data();
    void readOnlyTakesNoEdit();
    void plainKeysReachTheParent();
    void cursorKeysMove_data();
    void cursorKeysMove();
    void controlCCopies();
    void inputMethodCommitsOneDigit_data();
    void inputMethodCommitsOneDigit();
    void contextMenuOffersNoEditing();
    void signButtonSwitchesTheSign();
    void signButtonIsASquareAtTheLeft();
};

void TestSubtitleTimeEdit::startsAtZero()
{
    SubtitleTimeEdit edit;
    QCOMPARE(edit.text(), QStringLiteral("00:00:00,000"));
    QCOMPARE(edit.value(), 0);
    QCOMPARE(signButton(edit)->text(), QStringLiteral("+"));
    QVERIFY(!edit.isSignVisible());
    // The input method is off by default, so the input method tests send their events to the
    // editor directly.
    QVERIFY(!edit.testAttribute(Qt::WA_InputMethodEnabled));
}

void TestSubtitleTimeEdit::setValue_data()
{
    QTest::addColumn<int>("value");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("sign");
    QTest::addColumn<int>("readBack");
    // The minus shows on the button only: -1500 gives the text "00:00:01,500" and the sign "-".
    QTest::newRow("negative") << -1500 << "00:00:01,500" << "-" << -1500;
    QTest::newRow("last of a day") << 86399999 << "23:59:59,999" << "+" << 86399999;
    QTest::newRow("one day") << 86400000 << "24:00:00,000" << "+" << 86400000;
    QTest::newRow("minus one day") << -86400000 << "24:00:00,000" << "-" << -86400000;
    QTest::newRow("25 hours") << 90000000 << "25:00:00,000" << "+" << 90000000;
    QTest::newRow("last of two digits") << 359999999 << "99:59:59,999" << "+" << 359999999;
    QTest::newRow("100 hours") << 360000000 << "100:00:00,000" << "+" << 360000000;
    // 2147483647 ms are 596 hours (2145600000), 31 minutes (1860000) and 23647 ms. The most
    // negative int has a magnitude one larger, which does not fit, so it is held at the largest
    // value and reads back as -2147483647.
    QTest::newRow("largest int") << INT_MAX << "596:31:23,647" << "+" << INT_MAX;
    // Its magnitude is past the largest value.
    QTest::newRow("most negative int") << INT_MIN << "596:31:23,647" << "-" << -INT_MAX;
}

void TestSubtitleTimeEdit::setValue()
{
    QFETCH(int, value);
    QFETCH(QString, text);
    QFETCH(QString, sign);
    QFETCH(int, readBack);
    SubtitleTimeEdit edit;
    edit.setValue(value);
    QCOMPARE(edit.text(), text);
    QCOMPARE(signButton(edit)->text(), sign);
    QCOMPARE(edit.value(), readBack);
}

void TestSubtitleTimeEdit::signOnlyChangeEmitsNothing()
{
    SubtitleTimeEdit edit;
    QSignalSpy changed(&edit, &SubtitleTimeEdit::valueChanged);
    edit.setValue(-1500);
    QCOMPARE(changed.count(), 1);
    // Going from -1500 to 1500 leaves the digits "00:00:01,500" as they were. The signal does not
    // report a change of sign alone, so a listener that needs the sign has to read value().
    edit.setValue(1500);
    QCOMPARE(changed.count(), 1);
    QCOMPARE(edit.value(), 1500);
}

void TestSubtitleTimeEdit::typing_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("cursor");
    QTest::addColumn<int>("key");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<int>("cursorAfter");
    // A 2 in front of the old units 5 would make 25 hours, so the units are reset and the result
    // is 20.
    QTest::newRow("2 into the hour tens") << "05:00:00,000" << 0 << int(Qt::Key_2) << "20:00:00,000" << 1;
    QTest::newRow("2 clears hour units 4+") << "07:00:00,000" << 0 << int(Qt::Key_2) << "20:00:00,000" << 1;
    // A tens digit that cannot start an hour is refused outright, and the cursor stays where it
    // was. An impossible minute or second tens digit is refused too, but there the cursor moves on
    // by one, as the rows for 7 and 8 below show.
    QTest::newRow("9 at the hour tens") << "05:00:00,000" << 0 << int(Qt::Key_9) << "05:00:00,000" << 0;
    // Here the digit just typed wins: 27 is no hour of the day, so the tens are cleared and 07
    // remains. A 3 does fit after the 2 and gives 23.
    QTest::newRow("7 after a 2 clears it") << "20:00:00,000" << 1 << int(Qt::Key_7) << "07:00:00,000" << 2;
    QTest::newRow("3 after a 2") << "20:00:00,000" << 1 << int(Qt::Key_3) << "23:00:00,000" << 2;
    // A digit typed on a separator goes into the first place of the field after it, so the cursor
    // moves by two: from 2 past the digit at 3 to 4.
    QTest::newRow("on the first colon") << "00:00:00,000" << 2 << int(Qt::Key_4) << "00:40:00,000" << 4;
    QTest::newRow("7 at minute tens") << "00:00:00,000" << 3 << int(Qt::Key_7) << "00:00:00,000" << 4;
    QTest::newRow("5 at minute tens") << "00:00:00,000" << 3 << int(Qt::Key_5) << "00:50:00,000" << 4;
    QTest::newRow("9 at minute units") << "00:00:00,000" << 4 << int(Qt::Key_9) << "00:09:00,000" << 5;
    QTest::newRow("on the second colon") << "00:00:00,000" << 5 << int(Qt::Key_3) << "00:00:30,000" << 7;
    QTest::newRow("8 at second tens") << "00:00:00,000" << 6 << int(Qt::Key_8) << "00:00:00,000" << 7;
    QTest::newRow("8 at second units") << "00:00:00,000" << 7 << int(Qt::Key_8) << "00:00:08,000" << 8;
    QTest::newRow("on the comma") << "00:00:00,000" << 8 << int(Qt::Key_9) << "00:00:00,900" << 10;
    QTest::newRow("last millisecond") << "00:00:00,000" << 11 << int(Qt::Key_9) << "00:00:00,009" << 12;
    // There is no place left after the last millisecond, so the digit is dropped.
    QTest::newRow("at the end") << "00:00:00,000" << 12 << int(Qt::Key_9) << "00:00:00,000" << 12;
}

void TestSubtitleTimeEdit::typing()
{
    QFETCH(QString, text);
    QFETCH(int, cursor);
    QFETCH(int, key);
    QFETCH(QString, typed);
    QFETCH(int, cursorAfter);
    SubtitleTimeEdit edit;
    setUp(edit, text, cursor);
    QTest::keyClick(&edit, Qt::Key(key));
    QCOMPARE(edit.text(), typed);
    QCOMPARE(edit.cursorPosition(), cursorAfter);
}

void TestSubtitleTimeEdit::typingIntoAnEmptyEditorStartsFromZero()
{
    SubtitleTimeEdit edit;
    // An empty text is allowed and reads as 0. The first digit is then typed into an all-zero
    // time: a 1 at the hour tens gives 10 hours, which is 36000000 ms.
    edit.setText(QString());
    QCOMPARE(edit.value(), 0);
    edit.setCursorPosition(0);
    QTest::keyClick(&edit, Qt::Key_1);
    QCOMPARE(edit.text(), QStringLiteral("10:00:00,000"));
    QCOMPARE(edit.value(), 36000000);
}

void TestSubtitleTimeEdit::typingOverASelectionStartsAtItsStart()
{
    SubtitleTimeEdit edit;
    edit.setText(QStringLiteral("00:00:00,000"));
    // Selecting from 9 over 3 characters leaves the cursor at 12, where a digit would have no
    // effect. The digit must instead replace the one at 9, and the rest of the text must keep its
    // length.
    edit.setSelection(9, 3);
    QTest::keyClick(&edit, Qt::Key_7);
    QCOMPARE(edit.text(), QStringLiteral("00:00:00,700"));
    QCOMPARE(edit.cursorPosition(), 10);
}

// From 100 hours on, the fields sit one place further right.
void TestSubtitleTimeEdit::threeHourDigits_data()
{
    QTest::addColumn<int>("value");
    QTest::addColumn<int>("cursor");
    QTest::addColumn<int>("key");
    QTest::addColumn<QString>("edited");
    QTest::addColumn<int>("cursorAfter");
    QTest::newRow("3 into the hundreds") << 360000000 << 0 << int(Qt::Key_3) << "300:00:00,000" << 1;
    QTest::newRow("on the first colon") << 360000000 << 3 << int(Qt::Key_4) << "100:40:00,000" << 5;
    QTest::newRow("7 at minute tens") << 360000000 << 4 << int(Qt::Key_7) << "100:00:00,000" << 5;
    QTest::newRow("on the comma") << 360000000 << 9 << int(Qt::Key_9) << "100:00:00,900" << 11;
    QTest::newRow("at the end") << 360000000 << 13 << int(Qt::Key_9) << "100:00:00,000" << 13;
    QTest::newRow("hours up") << 360000000 << 2 << int(Qt::Key_Up) << "101:00:00,000" << 2;
    // Position 6 is the second colon here, and stepping on a separator changes the field before
    // it, so the minutes go up.
    QTest::newRow("minutes up") << 360000000 << 6 << int(Qt::Key_Up) << "100:01:00,000" << 6;
    // Another hour would go past the largest int, so the step is dropped as a whole instead of
    // being cut down to fit.
    QTest::newRow("hours up at the largest") << INT_MAX << 1 << int(Qt::Key_Up) << "596:31:23,647" << 1;
}

void TestSubtitleTimeEdit::threeHourDigits()
{
    QFETCH(int, value);
    QFETCH(int, cursor);
    QFETCH(int, key);
    QFETCH(QString, edited);
    QFETCH(int, cursorAfter);
    SubtitleTimeEdit edit;
    edit.setValue(value);
    edit.setCursorPosition(cursor);
    QTest::keyClick(&edit, Qt::Key(key));
    QCOMPARE(edit.text(), edited);
    QCOMPARE(edit.cursorPosition(), cursorAfter);
}

void TestSubtitleTimeEdit::textsPastTheLargestValueReadAsIt_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("value");
    // 999 hours are 3596400000 ms and 596:59:00,000 is 2149140000 ms, both above 2147483647. Such
    // texts read as the largest value rather than wrapping round, even when the hours alone have
    // too many digits for an int.
    QTest::newRow("hours past it") << "999:00:00,000" << INT_MAX;
    QTest::newRow("minutes past it") << "596:59:00,000" << INT_MAX;
    QTest::newRow("too long for a number") << "99999999999999999999:00:00,000" << INT_MAX;
    QTest::newRow("just below") << "596:31:23,646" << INT_MAX - 1;
    // Only size is clamped. A minutes field of 60 makes the text no valid time, and that reads as
    // 0.
    QTest::newRow("60 minutes") << "100:60:00,000" << 0;
}

void TestSubtitleTimeEdit::textsPastTheLargestValueReadAsIt()
{
    QFETCH(QString, text);
    QFETCH(int, value);
    SubtitleTimeEdit edit;
    edit.setText(text);
    QCOMPARE(edit.value(), value);
}

void TestSubtitleTimeEdit::backspace_data()
{
    QTest::addColumn<int>("cursor");
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("cursorAfter");
    QTest::newRow("at the start") << 0 << "12:34:56,789" << 0;
    // Backspace writes a 0 over the digit before the cursor instead of removing it, so 12 hours
    // become 10 and the layout keeps its length.
    QTest::newRow("after the hour units") << 2 << "10:34:56,789" << 1;
    // A separator is only stepped over: the cursor moves from 3 to 2 and the text stays whole.
    QTest::newRow("after a colon") << 3 << "12:34:56,789" << 2;
    QTest::newRow("after the comma") << 9 << "12:34:56,789" << 8;
    QTest::newRow("at the end") << 12 << "12:34:56,780" << 11;
}

void TestSubtitleTimeEdit::backspace()
{
    QFETCH(int, cursor);
    QFETCH(QString, text);
    QFETCH(int, cursorAfter);
    SubtitleTimeEdit edit;
    setUp(edit, QStringLiteral("12:34:56,789"), cursor);
    QTest::keyClick(&edit, Qt::Key_Backspace);
    QCOMPARE(edit.text(), text);
    QCOMPARE(edit.cursorPosition(), cursorAfter);
}

void TestSubtitleTimeEdit::stepping_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("cursor");
    QTest::addColumn<int>("key");
    QTest::addColumn<QString>("stepped");
    // A field at its limit stays there and nothing carries into its neighbour: 59 minutes do not
    // become an hour, and 999 milliseconds do not become a second.
    QTest::newRow("minutes at 59 up") << "00:59:00,000" << 4 << int(Qt::Key_Up) << "00:59:00,000";
    QTest::newRow("hours at 00 down") << "00:10:00,000" << 1 << int(Qt::Key_Down) << "00:10:00,000";
    // Stepping may pass 23 hours, although typing a digit keeps two-digit hours within a day. It
    // stops at 99, where one more hour would need a third digit; a time already at 100 hours can
    // be stepped on.
    QTest::newRow("hours at 23 up") << "23:00:00,000" << 0 << int(Qt::Key_Up) << "24:00:00,000";
    QTest::newRow("hours at 99 up") << "99:00:00,000" << 1 << int(Qt::Key_Up) << "99:00:00,000";
    // On a separator the step goes to the field before it, the opposite of typing, which fills the
    // field after it. Position 12 likewise still belongs to the milliseconds.
    QTest::newRow("hours on the colon up") << "09:00:00,000" << 2 << int(Qt::Key_Up) << "10:00:00,000";
    QTest::newRow("seconds down") << "00:00:10,000" << 8 << int(Qt::Key_Down) << "00:00:09,000";
    QTest::newRow("milliseconds at 999 up") << "00:00:00,999" << 12 << int(Qt::Key_Up) << "00:00:00,999";
    QTest::newRow("milliseconds up") << "00:00:00,099" << 9 << int(Qt::Key_Up) << "00:00:00,100";
}

void TestSubtitleTimeEdit::stepping()
{
    QFETCH(QString, text);
    QFETCH(int, cursor);
    QFETCH(int, key);
    QFETCH(QString, stepped);
    SubtitleTimeEdit edit;
    setUp(edit, text, cursor);
    QTest::keyClick(&edit, Qt::Key(key));
    QCOMPARE(edit.text(), stepped);
    // The cursor must not move, or a repeated key press would step a different field.
    QCOMPARE(edit.cursorPosition(), cursor);
}

void TestSubtitleTimeEdit::wheelStepsTheFieldUnderTheCursor_data()
{
    QTest::addColumn<int>("delta");
    QTest::addColumn<QString>("stepped");
    QTest::newRow("up") << 120 << "00:11:00,000";
    QTest::newRow("down") << -120 << "00:09:00,000";
    // A delta of 0 steps like a negative one, from 10 minutes to 9.
    QTest::newRow("zero") << 0 << "00:09:00,000";
}

void TestSubtitleTimeEdit::wheelStepsTheFieldUnderTheCursor()
{
    QFETCH(int, delta);
    QFETCH(QString, stepped);
    SubtitleTimeEdit edit;
    // The text cursor at 3 selects the minutes, which are the field that the rows expect to
    // change.
    setUp(edit, QStringLiteral("00:10:00,000"), 3);
    const QPoint centre = edit.rect().center();
    QWheelEvent wheel(centre, edit.mapToGlobal(centre), QPoint(), QPoint(0, delta), Qt::NoButton,
                      Qt::NoModifier, Qt::NoScrollPhase, false);
    QApplication::sendEvent(&edit, &wheel);
    QCOMPARE(edit.text(), stepped);
    // The event has to come back ignored even though the text was stepped, so Qt goes on to offer
    // it to the widgets around the editor.
    QVERIFY(!wheel.isAccepted());
}

void TestSubtitleTimeEdit::paste_data()
{
    QTest::addColumn<QString>("clipboard");
    QTest::addColumn<int>("value");
    // The editor starts from a value other than 0, so a refused paste can be told from one that
    // resets the time.
    const int unchanged = 1000;
    // One hour (3600000), two minutes (120000) and 3456 ms add up to 3723456.
    QTest::newRow("full time") << "01:02:03,456" << 3723456;
    QTest::newRow("point") << "01:02:03.456" << 3723456;
    // Read as whole milliseconds, not as tenths.
    QTest::newRow("one fraction digit") << "01:02:03,5" << 3723005;
    QTest::newRow("two fraction digits") << "01:02:03,23" << 3723023;
    // Minutes and seconds may have one digit, but hours need two, as the "one-digit hours" row
    // shows. A fraction is required, and a 4 there means 4 ms.
    QTest::newRow("one-digit minutes and seconds") << "01:2:3,4" << 3723004;
    QTest::newRow("no fraction") << "01:02:03" << unchanged;
    QTest::newRow("one-digit hours") << "1:02:03,456" << unchanged;
    // The whole clipboard text has to be a time. Words around it, or even a single line feed after
    // it, make the paste a no-op.
    QTest::newRow("text around") << "at 01:02:03,456" << unchanged;
    QTest::newRow("line feed after") << "01:02:03,456\n" << unchanged;
    // A pasted time has to lie within one day, although setValue() accepts 24 hours and more.
    QTest::newRow("24 hours") << "24:00:00,000" << unchanged;
    QTest::newRow("60 seconds") << "23:59:60,000" << unchanged;
    QTest::newRow("garbage") << "\x01\xff{}" << unchanged;
    QTest::newRow("empty") << "" << unchanged;
}

void TestSubtitleTimeEdit::paste()
{
    QFETCH(QString, clipboard);
    QFETCH(int, value);
    SubtitleTimeEdit edit;
    edit.setValue(1000);
    // The cursor starts away from 0, so the check below can see that an accepted paste moves it to
    // the start.
    edit.setCursorPosition(5);
    QApplication::clipboard()->setText(clipboard);
    QTest::keyClick(&edit, Qt::Key_V, Qt::ControlModifier);
    QCOMPARE(edit.value(), value);
    if (value != 1000)
        QCOMPARE(edit.cursorPosition(), 0);
}

void TestSubtitleTimeEdit::pasteKeepsTheSign()
{
    SubtitleTimeEdit edit;
    // Any negative value will do here, since only its sign should survive. The pasted text carries
    // no sign and replaces the magnitude, which gives -2000.
    edit.setValue(-1);
    QApplication::clipboard()->setText(QStringLiteral("00:00:02,000"));
    edit.paste();
    QCOMPARE(edit.value(), -2000);
}

void TestSubtitleTimeEdit::contextMenuPasteValidates()
{
    SubtitleTimeEdit edit;
    edit.show();
    QVERIFY(QTest::qWaitForWindowExposed(&edit));
    QApplication::clipboard()->setText(QStringLiteral("00:00:02,000"));
    QContextMenuEvent menuEvent(QContextMenuEvent::Mouse, edit.rect().center(),
                                edit.mapToGlobal(edit.rect().center()));
    // The menu is still open when this returns, so it can be picked up as the active popup and its
    // action triggered by hand.
    QApplication::sendEvent(&edit, &menuEvent);
    auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
    QVERIFY(menu);
    QAction* pasteAction = nullptr;
    for (QAction* action : menu->actions()) {
        // The entry is looked up by QLineEdit's own translated label. A substring match is used
        // because the action text may also carry its shortcut.
        if (action->text().contains(QLineEdit::tr("&Paste")))
            pasteAction = action;
    }
    QVERIFY(pasteAction);
    pasteAction->trigger();
    menu->close();
    QCOMPARE(edit.value(), 2000);
    // The second round uses a text that is no time. The paste must go through the same check as
    // the keyboard does and leave the 2000 ms from the first round in place.
    QApplication::clipboard()->setText(QStringLiteral("not a time"));
    pasteAction = nullptr;
    QApplication::sendEvent(&edit, &menuEvent);
    menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
    QVERIFY(menu);
    for (QAction* action : menu->actions()) {
        if (action->text().contains(QLineEdit::tr("&Paste")))
            action->trigger();
    }
    menu->close();
    QCOMPARE(edit.text(), QStringLiteral("00:00:02,000"));
}

void TestSubtitleTimeEdit::editingKeysDoNothing_data()
{
    QTest::addColumn<int>("key");
    QTest::addColumn<int>("modifiers");
    QTest::newRow("Ctrl+X") << int(Qt::Key_X) << int(Qt::ControlModifier);
    QTest::newRow("Ctrl+Z") << int(Qt::Key_Z) << int(Qt::ControlModifier);
    QTest::newRow("Delete") << int(Qt::Key_Delete) << int(Qt::NoModifier);
    // The key code is still that of a digit, but with Shift held it must not be taken as one.
    QTest::newRow("Shift+5") << int(Qt::Key_5) << int(Qt::ShiftModifier);
    QTest::newRow("letter") << int(Qt::Key_A) << int(Qt::NoModifier);
}

void TestSubtitleTimeEdit::editingKeysDoNothing()
{
    QFETCH(int, key);
    QFETCH(int, modifiers);
    SubtitleTimeEdit edit;
    setUp(edit, QStringLiteral("12:34:56,789"), 4);
    // With everything selected, a key that got through to the plain line edit would cut, delete or
    // replace the whole text, so a leak cannot go unnoticed.
    edit.selectAll();
    QTest::keyClick(&edit, Qt::Key(key), Qt::KeyboardModifiers(modifiers));
    QCOMPARE(edit.text(), QStringLiteral("12:34:56,789"));
}

void TestSubtitleTimeEdit::readOnlyTakesNoEdit_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("cursor");
    QTest::addColumn<QString>("action");
    QTest::newRow("digit") << "00:00:01,500" << 0 << "1";
    // Typing into an empty box normally fills in a zero time first. A read-only box must stay
    // empty instead, also after the cursor key End.
    QTest::newRow("digit into an empty box after End") << "" << 0 << "End 1";
    QTest::newRow("backspace") << "00:00:01,500" << 12 << "Backspace";
    QTest::newRow("up") << "00:00:01,500" << 7 << "Up";
    QTest::newRow("wheel") << "00:00:01,500" << 7 << "wheel";
    QTest::newRow("paste") << "00:00:01,500" << 0 << "paste";
    QTest::newRow("input method") << "00:00:01,500" << 0 << "input method";
}

// A read-only box (no current line, a locked time) keeps what it shows.
void TestSubtitleTimeEdit::readOnlyTakesNoEdit()
{
    QFETCH(QString, text);
    QFETCH(int, cursor);
    QFETCH(QString, action);
    SubtitleTimeEdit edit;
    setUp(edit, text, cursor);
    edit.setReadOnly(true);
    // The spy is set up after the text is in place, so filling the box does not count as a change.
    QSignalSpy changes(&edit, &SignedTimeEdit::valueChanged);
    // The clipboard holds a valid time that differs from the text shown, so the paste row can only
    // pass if the editor refuses it for being read-only.
    QApplication::clipboard()->setText(QStringLiteral("01:02:03,456"));
    if (action == "End 1") {
        QTest::keyClick(&edit, Qt::Key_End);
        QTest::keyClicks(&edit, QStringLiteral("1"));
    } else if (action == "1") {
        QTest::keyClicks(&edit, action);
    } else if (action == "Backspace") {
        QTest::keyClick(&edit, Qt::Key_Backspace);
    } else if (action == "Up") {
        QTest::keyClick(&edit, Qt::Key_Up);
    } else if (action == "wheel") {
        QWheelEvent wheel(QPointF(5, 5), edit.mapToGlobal(QPoint(5, 5)), QPoint(), QPoint(0, 120),
                          Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
        QApplication::sendEvent(&edit, &wheel);
    } else if (action == "paste") {
        QTest::keyClick(&edit, Qt::Key_V, Qt::ControlModifier);
    } else {
        QInputMethodEvent commit;
        commit.setCommitString(QStringLiteral("7"));
        QApplication::sendEvent(&edit, &commit);
    }
    QCOMPARE(edit.text(), text);
    QCOMPARE(changes.count(), 0);
}

void TestSubtitleTimeEdit::plainKeysReachTheParent()
{
    KeyCountingParent parent;
    auto* edit = new SubtitleTimeEdit(&parent);
    QTest::keyClick(edit, Qt::Key_5);
    QTest::keyClick(edit, Qt::Key_Return);
    // A plain digit and Return both travel on to the parent. Ctrl+X is kept by the editor, so the
    // count must still be 2 after it.
    QCOMPARE(parent.keys, 2);
    QTest::keyClick(edit, Qt::Key_X, Qt::ControlModifier);
    QCOMPARE(parent.keys, 2);
    edit->setCursorPosition(1);
    // Space moves the cursor one place to the right and types nothing.
    QTest::keyClick(edit, Qt::Key_Space);
    QCOMPARE(edit->cursorPosition(), 2);
    QTest::keyClick(edit, Qt::Key_A, Qt::ControlModifier);
    QCOMPARE(edit->selectedText(), edit->text());
}

void TestSubtitleTimeEdit::cursorKeysMove_data()
{
    QTest::addColumn<int>("key");
    QTest::addColumn<int>("cursorAfter");
    QTest::newRow("Home") << int(Qt::Key_Home) << 0;
    QTest::newRow("End") << int(Qt::Key_End) << 12;
    QTest::newRow("Left") << int(Qt::Key_Left) << 4;
    QTest::newRow("Right") << int(Qt::Key_Right) << 6;
    QTest::newRow("Space") << int(Qt::Key_Space) << 6;
}

void TestSubtitleTimeEdit::cursorKeysMove()
{
    QFETCH(int, key);
    QFETCH(int, cursorAfter);
    SubtitleTimeEdit edit;
    setUp(edit, QStringLiteral("12:34:56,789"), 5);
    QTest::keyClick(&edit, Qt::Key(key));
    QCOMPARE(edit.cursorPosition(), cursorAfter);
    QCOMPARE(edit.text(), QStringLiteral("12:34:56,789"));
}

void TestSubtitleTimeEdit::controlCCopies()
{
    SubtitleTimeEdit edit;
    edit.setValue(3723456);
    // Other tests leave this very time on the clipboard, so it is emptied first; otherwise a copy
    // that did nothing could still pass.
    QApplication::clipboard()->clear();
    QTest::keyClick(&edit, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClick(&edit, Qt::Key_C, Qt::ControlModifier);
    QCOMPARE(QApplication::clipboard()->text(), QStringLiteral("01:02:03,456"));
}

void TestSubtitleTimeEdit::inputMethodCommitsOneDigit_data()
{
    QTest::addColumn<QString>("commit");
    QTest::addColumn<QString>("text");
    // Only the first character of a commit counts. The 7 lands at position 1, giving 07 hours, and
    // the 1 after it is dropped. For the same reason "a7" does nothing: the digit behind the
    // letter is not searched for.
    QTest::newRow("digits") << "71" << "07:00:00,000";
    QTest::newRow("letter first") << "a7" << "00:00:00,000";
    // This character is a digit to Unicode but not one of the ASCII digits 0 to 9, so it must not
    // enter the text.
    QTest::newRow("full-width digit") << QString(QChar(0xFF17)) << "00:00:00,000";
}

void TestSubtitleTimeEdit::inputMethodCommitsOneDigit()
{
    QFETCH(QString, commit);
    QFETCH(QString, text);
    SubtitleTimeEdit edit;
    edit.setCursorPosition(1);
    QInputMethodEvent event;
    event.setCommitString(commit);
    QApplication::sendEvent(&edit, &event);
    QCOMPARE(edit.text(), text);
}

void TestSubtitleTimeEdit::contextMenuOffersNoEditing()
{
    SubtitleTimeEdit edit;
    edit.show();
    QVERIFY(QTest::qWaitForWindowExposed(&edit));
    QContextMenuEvent menuEvent(QContextMenuEvent::Mouse, QPoint(5, 5), edit.mapToGlobal(QPoint(5, 5)));
    QApplication::sendEvent(&edit, &menuEvent);
    auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
    QVERIFY(menu);
    // With this attribute, closing the menu also deletes it, so neither the editor's caller nor
    // this test has to free it.
    QVERIFY(menu->testAttribute(Qt::WA_DeleteOnClose));
    QStringList texts;
    for (QAction* action : menu->actions())
        texts << action->text();
    // The joined labels serve as the failure message too, so a failing check prints the whole
    // menu.
    const QString all = texts.join(QLatin1Char('|'));
    for (const char* removed : {"Cu&t", "Delete", "&Redo", "&Undo"})
        QVERIFY2(!all.contains(QLineEdit::tr(removed)), qPrintable(all));
    for (const char* kept : {"&Copy", "&Paste", "Select All"})
        QVERIFY2(all.contains(QLineEdit::tr(kept)), qPrintable(all));
    menu->close();
}

void TestSubtitleTimeEdit::signButtonSwitchesTheSign()
{
    SubtitleTimeEdit edit;
    edit.setSignVisible(true);
    edit.show();
    QVERIFY(edit.isSignVisible());
    edit.setValue(2500);
    // The spy starts after the value is set, so it sees the clicks alone. As with setValue(), a
    // change of sign leaves the digits alone and emits nothing.
    QSignalSpy changed(&edit, &SubtitleTimeEdit::valueChanged);
    QPushButton* button = signButton(edit);
    QTest::mouseClick(button, Qt::LeftButton);
    QCOMPARE(button->text(), QStringLiteral("-"));
    QCOMPARE(edit.value(), -2500);
    QTest::mouseClick(button, Qt::LeftButton);
    QCOMPARE(edit.value(), 2500);
    QCOMPARE(changed.count(), 0);
}

void TestSubtitleTimeEdit::signButtonIsASquareAtTheLeft()
{
    SubtitleTimeEdit edit;
    edit.resize(150, 30);
    edit.show();
    QVERIFY(QTest::qWaitForWindowExposed(&edit));
    // The side follows from the height: 30 less a margin of 3 above and below leaves 24.
    QCOMPARE(signButton(edit)->geometry(), QRect(3, 3, 24, 24));
    // A child without a cursor of its own would show the text cursor of the line edit around it.
    QCOMPARE(signButton(edit)->cursor().shape(), Qt::ArrowCursor);
}

QTEST_MAIN(TestSubtitleTimeEdit)
#include "tst_subtitletimeedit.moc"
