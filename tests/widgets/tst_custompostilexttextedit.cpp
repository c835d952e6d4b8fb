// The postil text box hands the focus on with the arrow keys and asks to be deleted.

#include "widgets/custompostilexttextedit.h"

#include <QSignalSpy>
#include <QTest>

class TestCustomPostilExtTextEdit : public QObject {
    Q_OBJECT

private slots:
    void arrows_data();
    void arrows();
    void altDeleteAsksForDeletion();
    void modifiedArrowsAreTheTextEditsOwn();
};

void TestCustomPostilExtTextEdit::arrows_data()
{
    // Each row gives the start position, the key, the position afterwards and how often each of
    // the two focus signals fires.
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("cursor");
    QTest::addColumn<int>("key");
    QTest::addColumn<int>("cursorAfter");
    QTest::addColumn<int>("previous");
    QTest::addColumn<int>("next");
    // "first\nsecond" has 12 characters: the break sits at 5 and the second line runs from 6 to
    // 12. Up from 3 goes to 0 and keeps the focus.
    QTest::newRow("up in the first line") << "first\nsecond" << 3 << int(Qt::Key_Up) << 0 << 0 << 0;
    QTest::newRow("up at the end of the first line") << "first\nsecond" << 5 << int(Qt::Key_Up) << 0 << 0 << 0;
    // The focus moves on only when the cursor already stands at the edge, so from position 3 it
    // takes two presses of Up: one to reach 0, one to leave.
    QTest::newRow("up at the start") << "first\nsecond" << 0 << int(Qt::Key_Up) << 0 << 1 << 0;
    QTest::newRow("down in the last line") << "first\nsecond" << 8 << int(Qt::Key_Down) << 12 << 0 << 0;
    QTest::newRow("down at the start of the last line") << "first\nsecond" << 6 << int(Qt::Key_Down) << 12 << 0 << 0;
    QTest::newRow("down at the end") << "first\nsecond" << 12 << int(Qt::Key_Down) << 12 << 0 << 1;
    // Away from the last line the cursor just changes lines: column 0 of the first line becomes
    // position 6, column 0 of the second.
    QTest::newRow("down in the first line") << "first\nsecond" << 0 << int(Qt::Key_Down) << 6 << 0 << 0;
    QTest::newRow("up in the last line") << "first\nsecond" << 6 << int(Qt::Key_Up) << 0 << 0 << 0;
    // In an empty text, 0 is the start and the end at once, so either arrow leaves at the first
    // press.
    QTest::newRow("up in an empty box") << "" << 0 << int(Qt::Key_Up) << 0 << 1 << 0;
    QTest::newRow("down in an empty box") << "" << 0 << int(Qt::Key_Down) << 0 << 0 << 1;
}

void TestCustomPostilExtTextEdit::arrows()
{
    QFETCH(QString, text);
    QFETCH(int, cursor);
    QFETCH(int, key);
    QFETCH(int, cursorAfter);
    QFETCH(int, previous);
    QFETCH(int, next);
    CustomPostilExtTextEdit edit;
    edit.resize(300, 200);
    edit.show();
    // Vertical moves follow the laid-out lines, so the box has its size and is on screen before
    // the key arrives.
    QVERIFY(QTest::qWaitForWindowExposed(&edit));
    edit.setPlainText(text);
    QTextCursor textCursor = edit.textCursor();
    // textCursor() returns a copy; the new position counts only once setTextCursor() hands it
    // back. The text has to be set first, because setPlainText() resets the cursor.
    textCursor.setPosition(cursor);
    edit.setTextCursor(textCursor);
    QSignalSpy previousSpy(&edit, &CustomPostilExtTextEdit::moveToPrevCtrl);
    QSignalSpy nextSpy(&edit, &CustomPostilExtTextEdit::moveToNextCtrl);
    QTest::keyClick(&edit, Qt::Key(key));
    QCOMPARE(edit.textCursor().position(), cursorAfter);
    QCOMPARE(previousSpy.count(), previous);
    QCOMPARE(nextSpy.count(), next);
}

void TestCustomPostilExtTextEdit::altDeleteAsksForDeletion()
{
    CustomPostilExtTextEdit edit;
    edit.setPlainText(QStringLiteral("note"));
    // With the cursor before the "n", a Delete that also reached the text would turn "note" into
    // "ote", which the comparison below would catch.
    edit.moveCursor(QTextCursor::Start);
    QSignalSpy deletion(&edit, &CustomPostilExtTextEdit::delThis);
    QTest::keyClick(&edit, Qt::Key_Delete, Qt::AltModifier);
    QCOMPARE(deletion.count(), 1);
    QCOMPARE(edit.toPlainText(), QStringLiteral("note"));
    // Without Alt the same key edits the text and the signal count stays at 1.
    QTest::keyClick(&edit, Qt::Key_Delete);
    QCOMPARE(deletion.count(), 1);
    QCOMPARE(edit.toPlainText(), QStringLiteral("ote"));
}

void TestCustomPostilExtTextEdit::modifiedArrowsAreTheTextEditsOwn()
{
    CustomPostilExtTextEdit edit;
    edit.setPlainText(QStringLiteral("one\ntwo"));
    edit.moveCursor(QTextCursor::Start);
    QSignalSpy previous(&edit, &CustomPostilExtTextEdit::moveToPrevCtrl);
    // At position 0 a plain Up would ask for the previous control; with Shift it belongs to the
    // selection and must not.
    QTest::keyClick(&edit, Qt::Key_Up, Qt::ShiftModifier);
    QCOMPARE(previous.count(), 0);
}

QTEST_MAIN(TestCustomPostilExtTextEdit)
#include "tst_custompostilexttextedit.moc"
