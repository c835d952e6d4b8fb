/*
 * Checks how a watermark dialog exchanges its controls with eight keys in the global settings. The
 * settings object is shared state: it outlives the dialogs, so the keys are emptied before a test
 * function or data row starts. A test then fills the keys, builds a dialog and reads it through
 * watermarkParams(), or sets the controls, leaves the dialog and reads the keys back. Stored
 * values must be in place before the dialog is constructed, because the tests look at what a new
 * dialog shows.
 */
#include "Frames/video/watermarkdialog.h"

#include "core/globalsettings.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QtTest>

namespace {

// The order is a contract: store() and storedValues() pair list positions with these keys, and the
// tests rely on it. Position 5, for example, is the custom size switch.
const QList<GlobalSettings::SettingKey> kKeys = {
    GlobalSettings::WatermarkFile,          GlobalSettings::WatermarkAlignLeft,
    GlobalSettings::WatermarkAlignTop,      GlobalSettings::WatermarkXMargin,
    GlobalSettings::WatermarkYMargin,       GlobalSettings::WatermarkCustomSizeEnabled,
    GlobalSettings::WatermarkCustomWidth,   GlobalSettings::WatermarkCustomHeight,
};

QStringList storedValues()
{
    QStringList values;
    for (GlobalSettings::SettingKey key : kKeys)
        values << GlobalSettings::instance()->value(key);
    return values;
}

// QStringList::value() gives an empty string past the end of the list, so a short list blanks the
// remaining keys and an empty list blanks the eight of them.
void store(const QStringList& values)
{
    for (int i = 0; i < kKeys.size(); ++i)
        GlobalSettings::instance()->setValue(kKeys.at(i), values.value(i));
}

} // namespace

class TestWatermarkDialog : public QObject {
    Q_OBJECT

private slots:
    // Qt Test calls init() before a test function and again before a data row, so no row sees what
    // the one before it stored.
    void init() { store(QStringList()); }

    void withoutStoredValues();
    void storedValuesAreShownClamped_data();
    void storedValuesAreShownClamped();
    void okStoresTheEightKeys();
    void closingWithoutOkKeepsControlsButStoresNothing();
};

void TestWatermarkDialog::withoutStoredValues()
{
    WatermarkDialog dialog;
    const FFmpegContext::WatermarkParams params = dialog.watermarkParams();
    QVERIFY(params.enabled);
    QVERIFY(params.picture.isEmpty());
    QVERIFY(!params.alignLeft);
    QVERIFY(!params.alignTop);
    QCOMPARE(params.marginX, 0);
    QCOMPARE(params.marginY, 0);
    QVERIFY(!params.customSize);
    // With no stored size the dialog reports 2 x 2, the same lower bound that the "below the
    // range" row meets.
    QCOMPARE(params.size, QSize(2, 2));
    QVERIFY(params.ranges.isEmpty());
    QVERIFY(!dialog.findChild<QSpinBox*>(QStringLiteral("widthSpinBox"))->isEnabled());
}

void TestWatermarkDialog::storedValuesAreShownClamped_data()
{
    QTest::addColumn<QStringList>("stored");
    QTest::addColumn<int>("marginX");
    QTest::addColumn<int>("marginY");
    QTest::addColumn<QSize>("size");
    QTest::addColumn<bool>("left");

    // Margins 5000 and 4097 and the width 9999 come down to 4096, while the height 4096 is kept.
    QTest::newRow("above the range") << QStringList{"/a/b.png", "1", "1", "5000", "4097", "1", "9999", "4096"}
                                     << 4096 << 4096 << QSize(4096, 4096) << true;
    // "yes" leaves the left alignment off, -5 and "x" become margin 0, and the sizes 0 and 1 rise
    // to 2.
    QTest::newRow("below the range and not numbers")
        << QStringList{"", "yes", "true", "-5", "x", "1", "0", "1"} << 0 << 0 << QSize(2, 2) << false;
    QTest::newRow("inside") << QStringList{"", "0", "1", "12", "34", "1", "640", "360"} << 12 << 34
                            << QSize(640, 360) << false;
}

void TestWatermarkDialog::storedValuesAreShownClamped()
{
    QFETCH(QStringList, stored);
    QFETCH(int, marginX);
    QFETCH(int, marginY);
    QFETCH(QSize, size);
    QFETCH(bool, left);
    store(stored);
    WatermarkDialog dialog;
    const FFmpegContext::WatermarkParams params = dialog.watermarkParams();
    QCOMPARE(params.marginX, marginX);
    QCOMPARE(params.marginY, marginY);
    QCOMPARE(params.size, size);
    QCOMPARE(params.alignLeft, left);
    QCOMPARE(params.customSize, stored.at(5) == QLatin1String("1"));
    QCOMPARE(dialog.findChild<QSpinBox*>(QStringLiteral("heightSpinBox"))->isEnabled(), params.customSize);
}

void TestWatermarkDialog::okStoresTheEightKeys()
{
    WatermarkDialog dialog;
    FFmpegContext::WatermarkParams params;
    params.picture = QStringLiteral("/pictures/logo.png");
    params.alignLeft = true;
    params.alignTop = false;
    params.marginX = 16;
    params.marginY = 24;
    params.customSize = true;
    params.size = QSize(320, 180);
    dialog.setWatermarkParams(params);
    QSignalSpy accepted(&dialog, &QDialog::accepted);
    dialog.findChild<QPushButton*>(QStringLiteral("okButton"))->click();
    QCOMPARE(accepted.count(), 1);
    QCOMPARE(storedValues(),
             (QStringList{"/pictures/logo.png", "1", "0", "16", "24", "1", "320", "180"}));

    // A second dialog knows nothing of the first, so matching values must have travelled through
    // the settings.
    WatermarkDialog next;
    const FFmpegContext::WatermarkParams again = next.watermarkParams();
    QCOMPARE(again.picture, params.picture);
    QCOMPARE(again.alignTop, false);
    QCOMPARE(again.size, params.size);
}

void TestWatermarkDialog::closingWithoutOkKeepsControlsButStoresNothing()
{
    WatermarkDialog dialog;
    dialog.show();
    dialog.findChild<QLineEdit*>(QStringLiteral("imageLineEdit"))->setText(QStringLiteral("/tmp/mark.png"));
    dialog.findChild<QRadioButton*>(QStringLiteral("leftRadioButton"))->setChecked(true);
    dialog.findChild<QSpinBox*>(QStringLiteral("leftOrRightSpinBox"))->setValue(40);
    dialog.close();
    // Closing hides the dialog but the object lives on the stack, so its controls can still be
    // read.
    QCOMPARE(dialog.watermarkParams().picture, QStringLiteral("/tmp/mark.png"));
    QVERIFY(dialog.watermarkParams().alignLeft);
    QCOMPARE(dialog.watermarkParams().marginX, 40);
    for (const QString& value : storedValues())
        QVERIFY(value.isEmpty());
    QVERIFY(WatermarkDialog().watermarkParams().picture.isEmpty());
}

// The test class is declared in this source file, so the moc output has to be included below it;
// otherwise its meta-object code would be missing at link time.
QTEST_MAIN(TestWatermarkDialog)
#include "tst_watermarkdialog.moc"
