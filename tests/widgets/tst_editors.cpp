// The shortcut field and the spin box that hides needless decimals.

#include "widgets/customdoublespinbox.h"
#include "widgets/keypressedit.h"

#include <QInputMethodEvent>
#include <QLineEdit>
#include <QSignalSpy>
#include <QTest>

// Checks two input widgets apart from each other: a line edit that reports key combinations by
// signal instead of typing them, and a spin box that formats whole numbers without decimals. The
// key tests press keys on a KeyPressEdit and compare the texts its signal carried with the field's
// own text, which must not change. The spin box tests call textFromValue() directly for a table of
// values and then go through setValue() and stepBy(). No state is shared between tests.
class TestEditors : public QObject {
    Q_OBJECT

private slots:
    void keyPressEditReportsCombinations_data();
    void keyPressEditReportsCombinations();
    void keyPressEditNeverTypes();
    void spinBoxDropsNeedlessDecimals_data();
    void spinBoxDropsNeedlessDecimals();
    void spinBoxShowsWholeValuesWithoutDecimals();
};

// Each row lists every report in order, because Qt Test presses the modifier keys first, one by
// one, and each of these presses is reported as an unfinished combination such as "Ctrl+".
void TestEditors::keyPressEditReportsCombinations_data()
{
    QTest::addColumn<int>("key");
    QTest::addColumn<int>("modifiers");
    QTest::addColumn<QStringList>("expected");
    const int ctrl = int(Qt::ControlModifier);
    QTest::newRow("Ctrl then S") << int(Qt::Key_S) << ctrl
                                 << QStringList{QStringLiteral("Ctrl+"), QStringLiteral("Ctrl+S")};
    // Shift is pressed before Ctrl, yet the second report reads "Ctrl+Shift+", so the text follows
    // a fixed order and not the order of pressing.
    QTest::newRow("Ctrl+Shift then Z")
        << int(Qt::Key_Z) << int(Qt::ControlModifier | Qt::ShiftModifier)
        << QStringList{QStringLiteral("Shift+"), QStringLiteral("Ctrl+Shift+"),
                       QStringLiteral("Ctrl+Shift+Z")};
    QTest::newRow("F5") << int(Qt::Key_F5) << 0 << QStringList{QStringLiteral("F5")};
    QTest::newRow("Escape") << int(Qt::Key_Escape) << 0 << QStringList{QStringLiteral("Esc")};
    QTest::newRow("Backspace") << int(Qt::Key_Backspace) << 0
                               << QStringList{QStringLiteral("Backspace")};
    QTest::newRow("Delete") << int(Qt::Key_Delete) << 0 << QStringList{QStringLiteral("Del")};
    // KeypadModifier is a flag and not a key, so no press comes before the digit and there is one
    // report only.
    QTest::newRow("keypad 5") << int(Qt::Key_5) << int(Qt::KeypadModifier)
                              << QStringList{QStringLiteral("Num+5")};
}

// Sends a press without a release, so the reports come from pressing alone. The field stays empty
// because the text goes out only through the signal.
void TestEditors::keyPressEditReportsCombinations()
{
    QFETCH(int, key);
    QFETCH(int, modifiers);
    QFETCH(QStringList, expected);
    KeyPressEdit edit;
    edit.show();
    QVERIFY(!edit.testAttribute(Qt::WA_InputMethodEnabled));
    QSignalSpy pressed(&edit, &KeyPressEdit::keyPressText);

    QTest::keyPress(&edit, Qt::Key(key), Qt::KeyboardModifiers(modifiers));

    QStringList seen;
    for (const QList<QVariant>& arguments : pressed)
        seen << arguments.at(0).toString();
    QCOMPARE(seen, expected);
    QVERIFY(edit.text().isEmpty());
}

void TestEditors::keyPressEditNeverTypes()
{
    KeyPressEdit edit;
    edit.setText(QStringLiteral("Ctrl+O"));
    edit.show();
    QSignalSpy pressed(&edit, &KeyPressEdit::keyPressText);

    QTest::keyClicks(&edit, QStringLiteral("ab"));
    QTest::keyClick(&edit, Qt::Key_Backspace);
    QInputMethodEvent composed;
    // Text committed by an input method comes without a key press, so it must neither enter the
    // field nor add a report.
    composed.setCommitString(QStringLiteral("\u4e2d"));
    QCoreApplication::sendEvent(&edit, &composed);

    QCOMPARE(edit.text(), QStringLiteral("Ctrl+O"));
    // Two letters and Backspace make three reports; the releases add none. The small a is reported
    // as "A".
    QCOMPARE(pressed.count(), 3);
    QCOMPARE(pressed.at(0).at(0).toString(), QStringLiteral("A"));
    QCOMPARE(pressed.at(2).at(0).toString(), QStringLiteral("Backspace"));
}

// Rounding to a whole number is not enough to lose the decimals: 2.004 shows as "2", but 2.999,
// which is rounded up to reach 3, keeps "3.00".
void TestEditors::spinBoxDropsNeedlessDecimals_data()
{
    QTest::addColumn<double>("value");
    QTest::addColumn<QString>("text");
    QTest::newRow("3.00") << 3.0 << QStringLiteral("3");
    QTest::newRow("3.25") << 3.25 << QStringLiteral("3.25");
    QTest::newRow("2.999") << 2.999 << QStringLiteral("3.00");
    QTest::newRow("2.004") << 2.004 << QStringLiteral("2");
    QTest::newRow("-3.004") << -3.004 << QStringLiteral("-3");
    QTest::newRow("0") << 0.0 << QStringLiteral("0");
    QTest::newRow("0.01") << 0.01 << QStringLiteral("0.01");
}

void TestEditors::spinBoxDropsNeedlessDecimals()
{
    QFETCH(double, value);
    QFETCH(QString, text);
    CustomDoubleSpinBox spin;
    // Fixes the decimal separator as a point, whatever the locale of the machine.
    spin.setLocale(QLocale::c());
    spin.setDecimals(2);
    QCOMPARE(spin.textFromValue(value), text);
}

void TestEditors::spinBoxShowsWholeValuesWithoutDecimals()
{
    CustomDoubleSpinBox spin;
    spin.setLocale(QLocale::c());
    spin.setDecimals(2);
    spin.setRange(0, 100);
    spin.setValue(24);
    QCOMPARE(spin.text(), QStringLiteral("24"));
    spin.setValue(23.98);
    QCOMPARE(spin.text(), QStringLiteral("23.98"));
    spin.stepBy(1);
    // Stepping starts from the exact value 23.98, so hiding decimals affects the display and not
    // the stored number.
    QCOMPARE(spin.value(), 24.98);
}

QTEST_MAIN(TestEditors)
#include "tst_editors.moc"
