// The long-line hiding dialog on its own: seconds shown for milliseconds given, milliseconds
// rounded from the seconds entered, the switch, the bounds and the buttons.

#include "Frames/timing/hidedialogsettingdialog.h"

#include <QDoubleSpinBox>
#include <QGroupBox>
#include <QPushButton>
#include <QtTest>

// Each test builds its own dialog on the stack, so no state passes from one to the next. Values go
// in through the setters or the spin box and come back through the getters, and the _data slots
// supply the rows for the test of the same name.
class TestHideDialogSetting : public QObject {
    Q_OBJECT

private slots:
    void form();
    void shownSeconds_data();
    void shownSeconds();
    void storedMilliseconds_data();
    void storedMilliseconds();
    void everyTwoDecimalValueRoundTrips();
    void hideSwitch();
    void buttons_data();
    void buttons();
};

namespace {
QDoubleSpinBox* spin(const HideDialogSettingDialog& dialog)
{
    // Found by object name, so the name set in the dialog's form has to stay equal to this string.
    return dialog.findChild<QDoubleSpinBox*>(QStringLiteral("durationSpin"));
}
} // namespace

void TestHideDialogSetting::form()
{
    HideDialogSettingDialog dialog;
    QCOMPARE(dialog.windowTitle(), QStringLiteral("Hide dialog setting"));
    QVERIFY(!(dialog.windowFlags() & Qt::WindowContextHelpButtonHint));
    QVERIFY(dialog.windowFlags() & Qt::WindowCloseButtonHint);
    QVERIFY(!dialog.isHideEnabled());
    QCOMPARE(spin(dialog)->minimum(), 0.0);
    QCOMPARE(spin(dialog)->maximum(), 100.0);
    QCOMPARE(spin(dialog)->decimals(), 2);
}

void TestHideDialogSetting::shownSeconds_data()
{
    QTest::addColumn<int>("ms");
    QTest::addColumn<QString>("shown");
    QTest::addColumn<int>("stored");

    QTest::newRow("3000") << 3000 << "3.00" << 3000;
    QTest::newRow("0") << 0 << "0.00" << 0;
    // The box keeps two decimals, so 1234 ms becomes 1.23 and reads back as 1230: the threshold
    // comes from the rounded value, not from the number passed in.
    QTest::newRow("1234") << 1234 << "1.23" << 1230;
    // Out-of-range input is clamped, not refused: 150 s becomes the 100 s maximum, and the
    // negative row below becomes 0.
    QTest::newRow("above 100 s") << 150000 << "100.00" << 100000;
    QTest::newRow("negative") << -500 << "0.00" << 0;
}

void TestHideDialogSetting::shownSeconds()
{
    QFETCH(int, ms);
    QFETCH(QString, shown);
    QFETCH(int, stored);
    HideDialogSettingDialog dialog;
    dialog.setThreshold(ms);
    // text() includes any prefix or suffix, so a unit added to the box would fail here.
    QCOMPARE(spin(dialog)->text(), shown);
    QCOMPARE(dialog.threshold(), stored);
}

void TestHideDialogSetting::storedMilliseconds_data()
{
    QTest::addColumn<double>("seconds");
    QTest::addColumn<int>("stored");

    QTest::newRow("2.50") << 2.50 << 2500;
    // Truncated, 2.01 would come back as 2009.
    QTest::newRow("2.01") << 2.01 << 2010;
    QTest::newRow("0.29") << 0.29 << 290;
    QTest::newRow("100") << 100.0 << 100000;
}

void TestHideDialogSetting::storedMilliseconds()
{
    QFETCH(double, seconds);
    QFETCH(int, stored);
    HideDialogSettingDialog dialog;
    spin(dialog)->setValue(seconds);
    QCOMPARE(dialog.threshold(), stored);
}

void TestHideDialogSetting::everyTwoDecimalValueRoundTrips()
{
    HideDialogSettingDialog dialog;
    // Walks the whole range in steps of 0.01 s. One hundredth is 10 ms, so 201 enters 2.01 and
    // must give 2010.
    for (int hundredths = 0; hundredths <= 10000; ++hundredths) {
        spin(dialog)->setValue(hundredths / 100.0);
        QCOMPARE(dialog.threshold(), hundredths * 10);
    }
}

void TestHideDialogSetting::hideSwitch()
{
    HideDialogSettingDialog dialog;
    dialog.setHideEnabled(true);
    QVERIFY(dialog.isHideEnabled());
    QVERIFY(dialog.findChild<QGroupBox*>(QStringLiteral("enableGroup"))->isChecked());
    dialog.setHideEnabled(false);
    QVERIFY(!dialog.isHideEnabled());
}

void TestHideDialogSetting::buttons_data()
{
    QTest::addColumn<QString>("button");
    QTest::addColumn<int>("result");

    QTest::newRow("Ok") << "okButton" << int(QDialog::Accepted);
    QTest::newRow("Close") << "closeButton" << int(QDialog::Rejected);
}

void TestHideDialogSetting::buttons()
{
    QFETCH(QString, button);
    QFETCH(int, result);
    HideDialogSettingDialog dialog;
    // Shown first so that the layout has given the button its real size, and so that the final
    // hidden check means something: a dialog never shown is invisible too. Rejected is 0, also a
    // new dialog's result, so for Close that last check is the telling one.
    dialog.show();
    QPushButton* pressed = dialog.findChild<QPushButton*>(button);
    QCOMPARE(pressed->size(), QSize(80, 28));
    pressed->click();
    QCOMPARE(dialog.result(), result);
    QVERIFY(!dialog.isVisible());
}

QTEST_MAIN(TestHideDialogSetting)
#include "tst_hidedialogsetting.moc"
