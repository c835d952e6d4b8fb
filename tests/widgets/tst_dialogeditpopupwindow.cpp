// The line edit popup reports text changes with its row and turns two chords into requests.

#include "widgets/dialogeditpopupwindow.h"

#include <QLabel>
#include <QPlainTextEdit>
#include <QSignalSpy>
#include <QTest>

class TestDialogEditPopupWindow : public QObject {
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void buildsTheForm();
    void retargetingEmitsNothingButTypingDoes();
    void hiddenPopupReportsNothing();
    void chordsEmitWithoutBreakingTheLine_data();
    void chordsEmitWithoutBreakingTheLine();
    void otherReturnsAreNoChords_data();
    void otherReturnsAreNoChords();
    void upAndDownJumpToTheTextEdges_data();
    void upAndDownJumpToTheTextEdges();

private:
    // Looks the box up by object name on each call, because every test gets a popup of its own.
    QPlainTextEdit* edit() const { return m_popup->findChild<QPlainTextEdit*>("dialogEdit"); }

    DialogEditPopupWindow* m_popup = nullptr;
};

void TestDialogEditPopupWindow::init()
{
    // Runs before each test and each data row, so no row number, text or connection carries over.
    m_popup = new DialogEditPopupWindow;
}

void TestDialogEditPopupWindow::cleanup()
{
    delete m_popup;
    m_popup = nullptr;
}

void TestDialogEditPopupWindow::buildsTheForm()
{
    // No row belongs to the popup until setDialogText() names one.
    QCOMPARE(m_popup->row(), -1);
    QCOMPARE(m_popup->objectName(), QStringLiteral("DialogEditPopupWindow"));
    QCOMPARE(m_popup->windowTitle(), QStringLiteral("Dialog edit assistant"));
    QCOMPARE(m_popup->size(), QSize(420, 169));
    QCOMPARE(m_popup->windowType(), Qt::Dialog);
    QVERIFY(m_popup->windowFlags() & Qt::WindowCloseButtonHint);
    // The flag joins the minimize and the maximize button, so the check fails if either of them is
    // present.
    QVERIFY(!(m_popup->windowFlags() & Qt::WindowMinMaxButtonsHint));
    QVERIFY(edit());
    auto* label = m_popup->findChild<QLabel*>("label");
    QVERIFY(label);
    QCOMPARE(label->text(), QString::fromUtf8("“ctrl+enter”Save and close the window，"
                                              "“alt+enter”Save and open the next line"));
    QCOMPARE(label->minimumHeight(), 30);
}

void TestDialogEditPopupWindow::retargetingEmitsNothingButTypingDoes()
{
    // Shown first, because a hidden popup reports nothing and the zero below would then prove
    // nothing.
    m_popup->show();
    QSignalSpy changed(m_popup, &DialogEditPopupWindow::dialogTextChanged);
    m_popup->setDialogText(5, QStringLiteral("Hello"));
    QCOMPARE(changed.count(), 0);
    QCOMPARE(m_popup->row(), 5);
    // The cursor goes to the end of the new text, here after the five letters of "Hello", so
    // typing continues the line.
    QCOMPARE(edit()->textCursor().position(), 5);

    QTest::keyClick(edit(), Qt::Key_Exclam, Qt::NoModifier);
    // One keystroke gives one signal, which carries the row set before and the whole text, not
    // just the typed character.
    QCOMPARE(changed.count(), 1);
    QCOMPARE(changed.at(0).at(0).toInt(), 5);
    QCOMPARE(changed.at(0).at(1).toString(), QStringLiteral("Hello!"));
}

void TestDialogEditPopupWindow::hiddenPopupReportsNothing()
{
    QSignalSpy changed(m_popup, &DialogEditPopupWindow::dialogTextChanged);
    m_popup->setDialogText(2, QStringLiteral("a"));
    // The cursor stands after "a", so the text becomes "ab". The change does happen; only the
    // report is held back while the popup is hidden.
    edit()->insertPlainText(QStringLiteral("b"));
    QCOMPARE(changed.count(), 0);
    QCOMPARE(edit()->toPlainText(), QStringLiteral("ab"));
}

void TestDialogEditPopupWindow::chordsEmitWithoutBreakingTheLine_data()
{
    // Modifiers are passed as an int and turned back into flags at the click.
    QTest::addColumn<int>("modifiers");
    QTest::addColumn<bool>("current");
    // True expects currentRowEdit once and nextRowEdit not at all; false expects the reverse.
    QTest::newRow("Ctrl+Return closes") << int(Qt::ControlModifier) << true;
    QTest::newRow("Alt+Return goes on") << int(Qt::AltModifier) << false;
}

void TestDialogEditPopupWindow::chordsEmitWithoutBreakingTheLine()
{
    QFETCH(int, modifiers);
    QFETCH(bool, current);
    m_popup->show();
    m_popup->setDialogText(1, QStringLiteral("line"));
    QSignalSpy currentSpy(m_popup, &DialogEditPopupWindow::currentRowEdit);
    QSignalSpy nextSpy(m_popup, &DialogEditPopupWindow::nextRowEdit);
    // The spies start after the text is set, so they count only what the chord causes.
    QSignalSpy changed(m_popup, &DialogEditPopupWindow::dialogTextChanged);
    QTest::keyClick(edit(), Qt::Key_Return, Qt::KeyboardModifiers(modifiers));
    QCOMPARE(currentSpy.count(), current ? 1 : 0);
    QCOMPARE(nextSpy.count(), current ? 0 : 1);
    // The chord is swallowed: it neither breaks the line nor counts as an edit.
    QCOMPARE(changed.count(), 0);
    QCOMPARE(edit()->toPlainText(), QStringLiteral("line"));
    // The popup only asks; saving, closing and going to the next row are left to whoever receives
    // the signal.
    QVERIFY(m_popup->isVisible());
}

void TestDialogEditPopupWindow::otherReturnsAreNoChords_data()
{
    QTest::addColumn<int>("key");
    QTest::addColumn<int>("modifiers");
    QTest::addColumn<QString>("text");
    // The cursor is at the end of "line", so the break is added there.
    QTest::newRow("Return breaks the line") << int(Qt::Key_Return) << int(Qt::NoModifier)
                                            << QStringLiteral("line\n");
    // Enter on the keypad is a different key from Return and brings its own modifier, so it does
    // not count as the chord even with Ctrl held.
    QTest::newRow("keypad Ctrl+Enter") << int(Qt::Key_Enter)
                                       << int(Qt::ControlModifier | Qt::KeypadModifier)
                                       << QStringLiteral("line");
    // One more modifier is enough to lose the chord: Ctrl or Alt has to be held alone.
    QTest::newRow("Ctrl+Shift+Return") << int(Qt::Key_Return)
                                       << int(Qt::ControlModifier | Qt::ShiftModifier)
                                       << QStringLiteral("line");
    QTest::newRow("Alt+Shift+Return") << int(Qt::Key_Return)
                                      << int(Qt::AltModifier | Qt::ShiftModifier)
                                      << QStringLiteral("line");
}

void TestDialogEditPopupWindow::otherReturnsAreNoChords()
{
    QFETCH(int, key);
    QFETCH(int, modifiers);
    QFETCH(QString, text);
    m_popup->show();
    m_popup->setDialogText(1, QStringLiteral("line"));
    QSignalSpy currentSpy(m_popup, &DialogEditPopupWindow::currentRowEdit);
    QSignalSpy nextSpy(m_popup, &DialogEditPopupWindow::nextRowEdit);
    QTest::keyClick(edit(), Qt::Key(key), Qt::KeyboardModifiers(modifiers));
    // Counts cannot be negative, so a sum of 0 means that neither signal fired.
    QCOMPARE(currentSpy.count() + nextSpy.count(), 0);
    QCOMPARE(edit()->toPlainText(), text);
}

void TestDialogEditPopupWindow::upAndDownJumpToTheTextEdges_data()
{
    QTest::addColumn<int>("key");
    QTest::addColumn<int>("start");
    QTest::addColumn<int>("expected");
    // "first\nsecond": the first line ends at 5, the second starts at 6 and ends at 12. -1: the
    // box moves the cursor up a line by its own rule, -2 down a line, both away from the edges.
    QTest::newRow("Up inside the first line") << int(Qt::Key_Up) << 3 << 0;
    QTest::newRow("Up at the end of the first line") << int(Qt::Key_Up) << 5 << 0;
    QTest::newRow("Up at 0 stays") << int(Qt::Key_Up) << 0 << 0;
    // Position 9 is the fourth place of the second line, so Up leads into the middle of the first
    // line and not to 0.
    QTest::newRow("Up on the last line moves up a line") << int(Qt::Key_Up) << 9 << -1;
    QTest::newRow("Down inside the last line") << int(Qt::Key_Down) << 8 << 12;
    // Position 6 already belongs to the last line, so Down goes straight to the end at 12.
    QTest::newRow("Down at the start of the last line") << int(Qt::Key_Down) << 6 << 12;
    QTest::newRow("Down at the end stays") << int(Qt::Key_Down) << 12 << 12;
    QTest::newRow("Down on the first line moves down a line") << int(Qt::Key_Down) << 2 << -2;
}

void TestDialogEditPopupWindow::upAndDownJumpToTheTextEdges()
{
    QFETCH(int, key);
    QFETCH(int, start);
    QFETCH(int, expected);
    m_popup->resize(420, 169);
    m_popup->show();
    // Moving by lines depends on the layout, so the popup has its size and is on screen before the
    // key is sent.
    QVERIFY(QTest::qWaitForWindowExposed(m_popup));
    m_popup->setDialogText(0, QStringLiteral("first\nsecond"));
    // A copy of the cursor is moved and then set back on the box; this replaces the end position
    // that setDialogText() left.
    QTextCursor cursor = edit()->textCursor();
    cursor.setPosition(start);
    edit()->setTextCursor(cursor);
    QTest::keyClick(edit(), Qt::Key(key));
    const int position = edit()->textCursor().position();
    // Only a range is checked, because with a proportional font the column reached depends on the
    // letter widths. Both limits are excluded: from 9, Up must land on 1 to 5, and from 2, Down
    // must land on 7 to 11, so a jump to an edge fails.
    if (expected == -1)
        QVERIFY2(position > 0 && position < 6, qPrintable(QString::number(position)));
    else if (expected == -2)
        QVERIFY2(position > 6 && position < 12, qPrintable(QString::number(position)));
    else
        QCOMPARE(position, expected);
    // The arrows move the cursor only; the text must come out unchanged.
    QCOMPARE(edit()->toPlainText(), QStringLiteral("first\nsecond"));
}

QTEST_MAIN(TestDialogEditPopupWindow)
#include "tst_dialogeditpopupwindow.moc"
