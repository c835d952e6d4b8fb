/*
 * Checks how the advertisement dialog moves its data: settings are read into the controls when it
 * is built, adParams() turns the controls into a record, and OK writes them back to the settings.
 * GlobalSettings is shared by the tests, so init() resets the keys first, and a test that wants
 * other values must store them before it creates the dialog. Closing or clearing without OK has to
 * leave the settings alone. The controls are reached by object name, so renaming one in the dialog
 * breaks these tests. A last test covers the small AVS dialog, which has two filter choices.
 */
#include "Frames/video/adsettingdialog.h"
#include "Frames/video/avssettingdialog.h"

#include "../support/namedchild.h"
#include "core/common_paths.h"
#include "core/globalsettings.h"
#include "widgets/subtitletimeedit.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QGroupBox>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QtTest>

namespace {

using GS = GlobalSettings;

// In the order the dialog stores them.
const QList<GS::SettingKey> adKeys = {
    GS::AdHeadVideoEnabled,        GS::AdHeadVideoFile,
    GS::AdHeadVideoVolumeNormalizationEnabled, GS::AdHeadVideoVolumeNormalizationValue,
    GS::AdHeadSubtitleEnabled,     GS::AdHeadSubtitleFile,
    GS::AdHeadSubtitleStartTime,   GS::AdTailSubtitleEnabled,
    GS::AdTailSubtitleFile,        GS::AdTailSubtitleStartTime,
    GS::AdBodySubtitleEnabled,     GS::AdBodySubtitleFile,
    GS::AdBodySubtitleStartTime,   GS::AdTailVideoEnabled,
    GS::AdTailVideoFile,           GS::AdTailVideoVolumeNormalizationEnabled,
    GS::AdTailVideoVolumeNormalizationValue, GS::AdWatermarkEnabled,
    GS::AdWatermarkFile,           GS::AdWatermarkAlignLeft,
    GS::AdWatermarkAlignTop,       GS::AdWatermarkXMargin,
    GS::AdWatermarkYMargin,        GS::AdWatermarkStartTime,
    GS::AdWatermarkEndTime,        GS::AdWatermarkCustomSizeEnabled,
    GS::AdWatermarkCustomWidth,    GS::AdWatermarkCustomHeight,
};

// Reads in the order of adKeys, so the result can be compared directly with a list that was given
// to store().
QStringList storedValues()
{
    QStringList values;
    for (GS::SettingKey key : adKeys)
        values << GS::instance()->value(key);
    return values;
}

// A list shorter than adKeys is allowed: value(i) gives an empty string past the end, so the
// remaining keys are blanked and don't keep their defaults. Seven values blank the other 21.
void store(const QStringList& values)
{
    for (int i = 0; i < adKeys.size(); ++i)
        GS::instance()->setValue(adKeys.at(i), values.value(i));
}

// One value per entry of adKeys, in the same order; a key added or moved there needs the same
// change here. The two "1" entries are the left and top flags, so the watermark starts at the top
// left.
const QStringList defaults = {"0", "", "0", "100", "0", "", "0", "0", "", "0", "0", "", "0", "0",
                              "", "0", "100", "0", "", "1", "1", "0", "0", "0", "0", "0", "256", "256"};

} // namespace

class TestAdSettingDialog : public QObject {
    Q_OBJECT

private slots:
    void init();
    void keysRoundTripInTableOrder();
    void uncheckedGroupsGiveADefaultRecord();
    void checkedGroupsGiveTheirFields_data();
    void checkedGroupsGiveTheirFields();
    void clearWithoutOkKeepsTheStoredSettings();
    void storedTextThatIsNoNumberReadsAsZero();
    void avsChoicesAndDefaults();
};

void TestAdSettingDialog::init()
{
    store(defaults);
}

void TestAdSettingDialog::keysRoundTripInTableOrder()
{
    // Pins the numbers of the keys: 156 to 183 makes 28, the size of the table, and the next
    // setting follows at 184. A key inserted before or among them shifts the numbers and fails
    // here.
    QCOMPARE(adKeys.size(), 28);
    QCOMPARE(int(GS::AdHeadVideoEnabled), 156);
    QCOMPARE(int(GS::AdWatermarkCustomHeight), 183);
    QCOMPARE(int(GS::CompressionQueueSettings), 184);
    const QStringList values = {"1", "/ads/head.mp4", "1", "80", "1", "/ads/head.srt", "1500", "1", "/ads/tail.ass",
                                "-2000", "1", "/ads/body.srt", "300", "1", "/ads/tail.mp4", "1", "60", "1",
                                "/ads/logo.png", "0", "1", "12", "34", "5000", "9000", "1", "320", "180"};
    store(values);
    {
        // The inner block destroys the dialog before the settings are compared, so the result also
        // covers what happens when it goes away.
        AdSettingDialog dialog;
        // Building the dialog is enough for this folder to exist.
        QVERIFY(QDir(Common::dataRootPath() + "/advertisement").exists());
        QVERIFY(child<QSpinBox>(&dialog, "headVideoVolNormalizationSpin")->isEnabled());
        QVERIFY(child<QSpinBox>(&dialog, "widthSpinBox")->isEnabled());
        // The two stored flags, left 0 and top 1, become one combo entry.
        QCOMPARE(child<QComboBox>(&dialog, "alignCombo")->currentText(), QStringLiteral("Top right"));
        // Wipes the settings while the dialog is open. Without this the comparison below would
        // pass even if OK wrote nothing, as the values stored above would still be there.
        store(defaults);
        child<QPushButton>(&dialog, "okButton")->click();
    }
    QCOMPARE(storedValues(), values);
}

void TestAdSettingDialog::uncheckedGroupsGiveADefaultRecord()
{
    // Both group flags are "0" while their file names are filled in, so it is the flag and not the
    // text that decides. The keys after these seven are blanked.
    store({"0", "/ads/head.mp4", "1", "80", "0", "/ads/head.srt", "1500"});
    AdSettingDialog dialog;
    const FFmpegContext::AdParams params = dialog.adParams();
    const FFmpegContext::AdParams blank;
    QCOMPARE(params.headVideo, blank.headVideo);
    // -1 means that no volume is to be applied.
    QCOMPARE(params.headVideoVolume, -1);
    QCOMPARE(params.headSubtitle, QString());
    QCOMPARE(params.headSubtitleStart, 0);
    QCOMPARE(params.bodySubtitle, QString());
    QCOMPARE(params.tailSubtitle, QString());
    QCOMPARE(params.tailVideo, QString());
    QCOMPARE(params.tailVideoVolume, -1);
    QVERIFY(!params.watermark.enabled);
    QVERIFY(!child<QSpinBox>(&dialog, "tailVideoVolNormalizationSpin")->isEnabled());
}

void TestAdSettingDialog::checkedGroupsGiveTheirFields_data()
{
    // align is the index in the combo box, and left and top are the flags it must turn into: 2 is
    // bottom right, 3 is bottom left.
    QTest::addColumn<bool>("normalize");
    QTest::addColumn<int>("align");
    QTest::addColumn<int>("start");
    QTest::addColumn<int>("end");
    QTest::addColumn<bool>("left");
    QTest::addColumn<bool>("top");

    QTest::newRow("normalisation off, bottom left") << false << 3 << 1000 << 4000 << true << false;
    // A range from 0 to 0 must arrive as it is, not be dropped as empty.
    QTest::newRow("normalisation on, bottom right, 0-0 range") << true << 2 << 0 << 0 << false << false;
}

void TestAdSettingDialog::checkedGroupsGiveTheirFields()
{
    QFETCH(bool, normalize);
    QFETCH(int, align);
    QFETCH(int, start);
    QFETCH(int, end);
    QFETCH(bool, left);
    QFETCH(bool, top);

    AdSettingDialog dialog;
    // The remaining groups stay off from the defaults, which is why the head subtitle is expected
    // to be empty below.
    for (const char* group : {"headVideoGroup", "bodySubtitleGroup", "watermarkGroup"})
        child<QGroupBox>(&dialog, group)->setChecked(true);
    // The leading blank belongs to the file name and must not be trimmed.
    child<QLineEdit>(&dialog, "headVideoEdit")->setText(" head clip.mp4");
    child<QCheckBox>(&dialog, "headVideoVolNormalizationCheck")->setChecked(normalize);
    // Set in both rows, so the row without normalisation shows that the check box decides: it
    // expects -1 although the spin box holds 70.
    child<QSpinBox>(&dialog, "headVideoVolNormalizationSpin")->setValue(70);
    child<QLineEdit>(&dialog, "bodySubtitleEdit")->setText("/ads/body.srt");
    child<SubtitleTimeEdit>(&dialog, "bodySubtitleStartTimeEdit")->setValue(2500);
    child<QComboBox>(&dialog, "alignCombo")->setCurrentIndex(align);
    child<SubtitleTimeEdit>(&dialog, "watermarkStartTimeEdit")->setValue(start);
    child<SubtitleTimeEdit>(&dialog, "watermarkEndTimeEdit")->setValue(end);
    // The custom size stays off, yet the record still carries the numbers: 300 as set here and 256
    // from the defaults.
    child<QSpinBox>(&dialog, "widthSpinBox")->setValue(300);

    const FFmpegContext::AdParams params = dialog.adParams();
    QCOMPARE(params.headVideo, QStringLiteral(" head clip.mp4"));
    QCOMPARE(params.headVideoVolume, normalize ? 70 : -1);
    QCOMPARE(params.bodySubtitle, QStringLiteral("/ads/body.srt"));
    QCOMPARE(params.bodySubtitleStart, 2500);
    QVERIFY(params.headSubtitle.isEmpty());
    QVERIFY(params.watermark.enabled);
    QCOMPARE(params.watermark.alignLeft, left);
    QCOMPARE(params.watermark.alignTop, top);
    QCOMPARE(params.watermark.ranges, (QList<FFmpegContext::Range>{{start, end}}));
    QVERIFY(!params.watermark.customSize);
    QCOMPARE(params.watermark.size, QSize(300, 256));

    child<QPushButton>(&dialog, "okButton")->click();
    QCOMPARE(GS::instance()->value(GS::AdWatermarkAlignLeft), left ? QStringLiteral("1") : QStringLiteral("0"));
    // Top was stored as "1" by init(), so a "0" here proves that OK wrote it.
    QCOMPARE(GS::instance()->value(GS::AdWatermarkAlignTop), QStringLiteral("0"));
}

void TestAdSettingDialog::clearWithoutOkKeepsTheStoredSettings()
{
    // Ends with an enabled watermark at the bottom left, 100 by 200 in size, so that clearing has
    // something to change.
    const QStringList values = {"1", "/ads/head.mp4", "1", "80", "1", "/ads/head.srt", "1500", "0", "", "0", "0",
                                "", "0", "0", "", "0", "100", "1", "/ads/logo.png", "1", "0", "5", "6", "0",
                                "3000", "1", "100", "200"};
    store(values);
    {
        AdSettingDialog dialog;
        child<QCheckBox>(&dialog, "headVideoVolNormalizationCheck")->setChecked(true);
        // Clearing is partial: files are emptied, groups are switched off and the size returns to
        // 256, but the normalisation check box and the alignment keep their state.
        child<QPushButton>(&dialog, "clearButton")->click();
        const FFmpegContext::AdParams params = dialog.adParams();
        QVERIFY(params.headVideo.isEmpty());
        QVERIFY(!params.watermark.enabled);
        QVERIFY(!child<QGroupBox>(&dialog, "headVideoGroup")->isChecked());
        QVERIFY(child<QCheckBox>(&dialog, "headVideoVolNormalizationCheck")->isChecked());
        QCOMPARE(child<QSpinBox>(&dialog, "widthSpinBox")->value(), 256);
        QCOMPARE(child<QComboBox>(&dialog, "alignCombo")->currentText(), QStringLiteral("Bottom left"));
        dialog.close();
    }
    QCOMPARE(storedValues(), values);
    // A fresh dialog reads the settings again and so shows the head video that was cleared in the
    // first one.
    AdSettingDialog next;
    QCOMPARE(next.adParams().headVideo, QStringLiteral("/ads/head.mp4"));
}

void TestAdSettingDialog::storedTextThatIsNoNumberReadsAsZero()
{
    // The subtitle group has a proper "1", so its start time does reach the record, and "soon"
    // comes out as 0. The flag "yes" also reads as 0 and leaves its group unchecked.
    store({"yes", "", "1", "loud", "1", "", "soon"});
    AdSettingDialog dialog;
    QVERIFY(!child<QGroupBox>(&dialog, "headVideoGroup")->isChecked());
    QCOMPARE(child<QSpinBox>(&dialog, "headVideoVolNormalizationSpin")->value(), 0);
    QCOMPARE(dialog.adParams().headSubtitleStart, 0);
}

void TestAdSettingDialog::avsChoicesAndDefaults()
{
    AvsSettingDialog dialog;
    QCOMPARE(dialog.videoFilter(), 0);
    QCOMPARE(dialog.audioFilter(), 1);
    // A dialog that was never shown is not visible either, so without this the check after the
    // click would prove nothing.
    dialog.show();
    child<QComboBox>(&dialog, "videoFilterCombo")->setCurrentIndex(1);
    child<QPushButton>(&dialog, "closeButton")->click();
    QVERIFY(!dialog.isVisible());
    QCOMPARE(dialog.videoFilter(), 1);
    // The audio box holds a single entry while audioFilter() gave 1, so that number is not the
    // index in the box.
    QCOMPARE(child<QComboBox>(&dialog, "audioFilterCombo")->count(), 1);
}

QTEST_MAIN(TestAdSettingDialog)
#include "tst_adsettingdialog.moc"
