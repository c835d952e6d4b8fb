// The ASS time editor: hundredths, as many hour digits as the time needs, and the keys it shares with its twin.

#include "widgets/asstimeedit.h"

#include <QApplication>
#include <QClipboard>
#include <QSignalSpy>
#include <QTest>

#include <climits>

// Checks the editor by its text, its value in milliseconds and its cursor position, after setting
// values and after real key, wheel and paste events. Most cases come as tables, because each hour
// digit added shifts the places behind it by one and the typing rules have to hold for each width.
class TestAssTimeEdit : public QObject {
    Q_OBJECT

private slots:
    void startsAtZero();
    void setValue_data();
    void setValue();
    void typing_data();
    void typing();
    void arrowsAndWheelDoNotStep();
    void paste_data();
    void paste();
    void backspaceStepsOverThePoint();
};

void TestAssTimeEdit::startsAtZero()
{
    AssTimeEdit edit;
    QCOMPARE(edit.text(), QStringLiteral("0:00:00.00"));
    QCOMPARE(edit.value(), 0);
}

void TestAssTimeEdit::setValue_data()
{
    QTest::addColumn<int>("value");
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("readBack");
    // The editor keeps hundredths: 1239 ms is cut, not rounded, to 1.23 s and reads back as 1230.
    QTest::newRow("thousandth dropped") << 1239 << "0:00:01.23" << 1230;
    // The sign is not shown in the text but survives in the value, so text alone cannot tell the
    // two apart.
    QTest::newRow("negative") << -1239 << "0:00:01.23" << -1230;
    QTest::newRow("last one-digit hour") << 35999999 << "9:59:59.99" << 35999990;
    // One millisecond more than the row above needs a second hour digit, and the text grows from
    // 10 to 11 characters.
    QTest::newRow("ten hours") << 36000000 << "10:00:00.00" << 36000000;
    QTest::newRow("last of a day") << 86399999 << "23:59:59.99" << 86399990;
    QTest::newRow("one day") << 86400000 << "24:00:00.00" << 86400000;
    QTest::newRow("minus 25 hours") << -90000000 << "25:00:00.00" << -90000000;
    QTest::newRow("100 hours") << 360000000 << "100:00:00.00" << 360000000;
    // 2147483647 ms is 596 h 31 min 23.647 s; dropping the thousandths gives 2147483640, still
    // within int.
    QTest::newRow("largest int") << INT_MAX << "596:31:23.64" << 2147483640;
}

void TestAssTimeEdit::setValue()
{
    QFETCH(int, value);
    QFETCH(QString, text);
    QFETCH(int, readBack);
    AssTimeEdit edit;
    edit.setValue(value);
    QCOMPARE(edit.text(), text);
    QCOMPARE(edit.value(), readBack);
}

void TestAssTimeEdit::typing_data()
{
    QTest::addColumn<int>("value");
    QTest::addColumn<int>("cursor");
    QTest::addColumn<int>("key");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<int>("cursorAfter");
    QTest::newRow("one digit: any hour") << 0 << 0 << int(Qt::Key_9) << "9:00:00.00" << 1;
    // On a separator the digit goes to the place behind it: from 1 it is written at 2, and the
    // cursor ends at 3.
    QTest::newRow("one digit: on the colon") << 0 << 1 << int(Qt::Key_5) << "0:50:00.00" << 3;
    // Minute tens stop at 5, so the 6 changes nothing, yet the cursor moves on.
    QTest::newRow("one digit: minute tens 6") << 0 << 2 << int(Qt::Key_6) << "0:00:00.00" << 3;
    QTest::newRow("one digit: minute units") << 0 << 3 << int(Qt::Key_7) << "0:07:00.00" << 4;
    QTest::newRow("one digit: second colon") << 0 << 4 << int(Qt::Key_4) << "0:00:40.00" << 6;
    QTest::newRow("one digit: second units") << 0 << 6 << int(Qt::Key_8) << "0:00:08.00" << 7;
    QTest::newRow("one digit: on the point") << 0 << 7 << int(Qt::Key_3) << "0:00:00.30" << 9;
    QTest::newRow("one digit: last") << 0 << 9 << int(Qt::Key_3) << "0:00:00.03" << 10;
    // Digits overwrite and do not insert, so behind the last place there is nothing to change.
    QTest::newRow("one digit: end") << 0 << 10 << int(Qt::Key_3) << "0:00:00.00" << 10;
    // With two hour digits the tens accept no 3, and here the cursor stays, unlike at the minute
    // tens. The next row shows 2 accepted.
    QTest::newRow("two digits: 3 at hour tens") << 36000000 << 0 << int(Qt::Key_3) << "10:00:00.00" << 0;
    QTest::newRow("two digits: 2 at hour tens") << 36000000 << 0 << int(Qt::Key_2) << "20:00:00.00" << 1;
    QTest::newRow("two digits: on the point") << 36000000 << 8 << int(Qt::Key_4) << "10:00:00.40" << 10;
    QTest::newRow("two digits: last") << 36000000 << 10 << int(Qt::Key_4) << "10:00:00.04" << 11;
    QTest::newRow("two digits: end") << 36000000 << 11 << int(Qt::Key_4) << "10:00:00.00" << 11;
    // In 100:00:00.00 index 2 is the hour units, so a 7 gives 107.
    QTest::newRow("three digits: hour units") << 360000000 << 2 << int(Qt::Key_7) << "107:00:00.00" << 3;
    QTest::newRow("three digits: last") << 360000000 << 11 << int(Qt::Key_4) << "100:00:00.04" << 12;
}

void TestAssTimeEdit::typing()
{
    QFETCH(int, value);
    QFETCH(int, cursor);
    QFETCH(int, key);
    QFETCH(QString, typed);
    QFETCH(int, cursorAfter);
    AssTimeEdit edit;
    edit.setValue(value);
    edit.setCursorPosition(cursor);
    QTest::keyClick(&edit, Qt::Key(key));
    QCOMPARE(edit.text(), typed);
    QCOMPARE(edit.cursorPosition(), cursorAfter);
}

void TestAssTimeEdit::arrowsAndWheelDoNotStep()
{
    AssTimeEdit edit;
    edit.setValue(61000);
    edit.setCursorPosition(3);
    QTest::keyClick(&edit, Qt::Key_Up);
    QTest::keyClick(&edit, Qt::Key_Down);
    // An angle delta of 120 is one notch of a common mouse wheel, enough to step an ordinary spin
    // or time editor.
    QWheelEvent wheel(QPointF(5, 5), edit.mapToGlobal(QPoint(5, 5)), QPoint(), QPoint(0, 120),
                      Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
    QApplication::sendEvent(&edit, &wheel);
    QCOMPARE(edit.text(), QStringLiteral("0:01:01.00"));
}

void TestAssTimeEdit::paste_data()
{
    QTest::addColumn<QString>("clipboard");
    QTest::addColumn<QString>("text");
    // Comma and point both separate the fraction; 456 ms is cut to 45 hundredths.
    QTest::newRow("one-digit hours") << "1:02:03,456" << "1:02:03.45";
    QTest::newRow("two-digit hours") << "12:02:03.456" << "12:02:03.45";
    // Whole milliseconds, so a one-digit fraction is below one hundredth.
    QTest::newRow("one fraction digit") << "1:02:03.5" << "1:02:03.00";
    // Without a fraction the text is not taken as a time, and the editor keeps its zero.
    QTest::newRow("no fraction") << "1:02:03" << "0:00:00.00";
    QTest::newRow("garbage") << "::" << "0:00:00.00";
}

void TestAssTimeEdit::paste()
{
    QFETCH(QString, clipboard);
    QFETCH(QString, text);
    AssTimeEdit edit;
    QApplication::clipboard()->setText(clipboard);
    QTest::keyClick(&edit, Qt::Key_V, Qt::ControlModifier);
    QCOMPARE(edit.text(), text);
}

void TestAssTimeEdit::backspaceStepsOverThePoint()
{
    AssTimeEdit edit;
    edit.setValue(1230);
    // Position 8 is just behind the point. The first Backspace moves to 7 without deleting; the
    // second sets the 1 at index 6 to 0, so the text keeps its length.
    edit.setCursorPosition(8);
    QTest::keyClick(&edit, Qt::Key_Backspace);
    QCOMPARE(edit.text(), QStringLiteral("0:00:01.23"));
    QCOMPARE(edit.cursorPosition(), 7);
    QTest::keyClick(&edit, Qt::Key_Backspace);
    QCOMPARE(edit.text(), QStringLiteral("0:00:00.23"));
}

QTEST_MAIN(TestAssTimeEdit)
#include "tst_asstimeedit.moc"
