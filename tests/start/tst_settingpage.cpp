/*
 * Operates a settings page through its child widgets and compares them with GlobalSettings, the
 * single store all tests share. Both directions are covered: a changed control must reach the
 * store, and a changed setting must reach the control. initTestCase() records the starting values
 * and installs handlers that answer message boxes and file choosers without a user; init() empties
 * what they record, and cleanup() writes the recorded values back after each test row. A page
 * reads the store while it is being built, so a test of loading has to set its values before it
 * creates the page.
 */
#include "Frames/start/settingpage.h"

#include "Frames/start/webdataclearoptiondialog.h"
#include "app/appsettingshost.h"
#include "widgets/common_boxes.h"
#include "widgets/common_dialogs.h"
#include "core/common_files.h"
#include "widgets/common_filechooser.h"
#include "core/globalsettings.h"
#include "tests/support/contrast.h"
#include "tests/support/fakeservice.h"
#include "widgets/subtitletimeedit.h"

#include <QAbstractButton>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalSpy>
#include <QSpinBox>
#include <QStackedWidget>
#include <QTemporaryDir>
#include <QtTest>

#include <algorithm>

namespace {

using GS = GlobalSettings;

GS* settings()
{
    return GS::instance();
}

// The settings recorded in initTestCase() and restored by cleanup(). A setting that a test changes
// but that is not listed here keeps its new value for the tests after it; updateCheck() relies on
// this for RequestHost and UpdateCheckKey.
const QList<GS::SettingKey> kPageKeys = {
    GS::HighDpiScalingMode,        GS::SubtitleShapingMode,       GS::UserDataPath,
    GS::PlayerRenderVideoOptionOne, GS::FrameStepNumber,          GS::PlayerHwDecEnabledOne,
    GS::TrackDialogMode,           GS::IgnoreTrackAssInlineDialog, GS::AlignTime,
    GS::AlignTimeValue,            GS::AutoNextDialogWhenEndTime, GS::UseAudioPts,
    GS::MountSubtitleAccurately,   GS::BlankTimeValue,            GS::PressEditToPause,
    GS::ConfirmWhenRemoveDialogs,  GS::OffsetTimeTipEnabled,      GS::SubtitleRenderedInterval,
    GS::NoEastAsiaCharCountAsOne,  GS::AxisAdjustSubNoSyncToPlayer,
};

// The fixed part of the explanation label. The page appends " - " and the time for advance, or " +
// " and the time for delay.
const QString kExplain =
    "The current time of video is T, press the shortcut key, and the time of the timeline is T";

} // namespace

class TestSettingPage : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();
    void cleanupTestCase();
    void defaultsShown();
    void controlStores_data();
    void controlStores();
    void timeEditsStoreOnFocusOut();
    void loadRules();
    void mirrorsChangesElsewhere();
    void categories();
    void updateCheck_data();
    void updateCheck();
    void browseReadOnlyFolder();
    void browseCancelled();
    void webDataDialog();
    void sectionsAreDarkWithLightTexts_data();
    void sectionsAreDarkWithLightTexts();
    void categoriesShareOneIndent();

private:
    // Texts read before the first test. They serve cleanup() and are also what controlStores()
    // expects after a second click on a box.
    QMap<GS::SettingKey, QString> m_defaults;
    // Boxes requested since the last init(), oldest first.
    QList<Common::MessageBoxRequest> m_boxes;
    // What the file chooser handler returns; left empty, it stands for a cancelled chooser.
    QStringList m_chosen;
    FakeService m_service;
    // Keeps the service running from the first row of updateCheck() on, so that later rows don't
    // start it again.
    bool m_serviceStarted = false;
};

void TestSettingPage::initTestCase()
{
    for (GS::SettingKey key : kPageKeys)
        m_defaults[key] = settings()->value(key);
    // Records the request and answers 0 at once, so no test waits for somebody to press a button.
    Common::setMessageBoxHandler([this](const Common::MessageBoxRequest& request) {
        m_boxes.append(request);
        return 0;
    });
    // m_chosen is read when the chooser opens, not here, so a test can set it at any time before
    // its click.
    Common::setFileChooserHandler([this](const Common::FileChooserRequest&) { return m_chosen; });
    // The read-only box of a chosen folder comes through the program's host.
    AppSettingsHost::install();
}

void TestSettingPage::init()
{
    m_boxes.clear();
    m_chosen.clear();
    // This is a plain member and not a keyed setting, so the restore in cleanup() doesn't reach
    // it.
    settings()->pendingWebDataClear = 0;
}

void TestSettingPage::cleanup()
{
    // QtTest calls cleanup() after a failed row too, so a check that leaves a test early can't
    // pass its settings on to the next.
    for (auto it = m_defaults.cbegin(); it != m_defaults.cend(); ++it)
        settings()->setValue(it.key(), it.value());
    Common::setDialogHandler({});
}

void TestSettingPage::cleanupTestCase()
{
    // Both handlers capture this object, so they are removed before it goes away.
    Common::setMessageBoxHandler({});
    Common::setFileChooserHandler({});
}

void TestSettingPage::defaultsShown()
{
    // The spy exists before the page does: filling the controls from the store must not write
    // anything back.
    QSignalSpy changes(settings(), &GS::settingChanged);
    SettingPage page;
    QCOMPARE(changes.count(), 0);
    QCOMPARE(page.findChild<QStackedWidget*>("settingStack")->currentIndex(), 0);
    QVERIFY(page.findChild<QRadioButton*>("advanceButton")->isChecked());
    QCOMPARE(page.findChild<SubtitleTimeEdit*>("alignTimeLineEdit")->text(), "00:00:00,300");
    QCOMPARE(page.findChild<SubtitleTimeEdit*>("blankTimeLineEdit")->text(), "00:00:01,000");
    QCOMPARE(page.findChild<QSpinBox*>("noEastAsiaCharSpin")->value(), 2);
    QCOMPARE(page.findChild<QSpinBox*>("subRenderedIntervalSpin")->value(), 1);
    QCOMPARE(page.findChild<QComboBox*>("playerRenderOptionCombo")->currentText(), "OpenGL");
    QCOMPARE(page.findChild<QLabel*>("alignTimeExplainLabel")->text(),
             kExplain + " - 00:00:00,300");
}

// kind: "check" clicks the box, "combo" picks the index `value`, "spin" sets `value`.
void TestSettingPage::controlStores_data()
{
    QTest::addColumn<QString>("control");
    QTest::addColumn<QString>("kind");
    QTest::addColumn<int>("value");
    // The key travels as an int and is cast back to SettingKey in controlStores().
    QTest::addColumn<int>("key");
    QTest::addColumn<QString>("stored");
    // The control's object name doubles as the name of the row, so a failure names the control.
    auto row = [](const char* name, const char* kind, int value, GS::SettingKey key,
                  const char* stored) {
        QTest::newRow(name) << name << kind << value << int(key) << stored;
    };
    // Combo boxes don't all store the same kind of text: this one stores the index, "2", while the
    // next two store words. The render combo stores "gpu-hq" for the entry it shows as "GPU-HQ".
    row("highDpiScalingModeCombo", "combo", 2, GS::HighDpiScalingMode, "2");
    row("subtitleShapingModeCombo", "combo", 1, GS::SubtitleShapingMode, "simple");
    row("playerRenderOptionCombo", "combo", 1, GS::PlayerRenderVideoOptionOne, "gpu-hq");
    row("stepFrameSpin", "spin", 25, GS::FrameStepNumber, "25");
    // Check rows ignore the value 0. The expected text is the state after one click, so "1" marks
    // a box that starts unticked and "0" one that starts ticked.
    row("playerHwDecCheck", "check", 0, GS::PlayerHwDecEnabledOne, "1");
    row("trackModeCombo", "combo", 1, GS::TrackDialogMode, "1");
    row("ignoreTrackInlineAssCheck", "check", 0, GS::IgnoreTrackAssInlineDialog, "1");
    row("autoNextDialogCheck", "check", 0, GS::AutoNextDialogWhenEndTime, "0");
    row("useAudioPtsCheck", "check", 0, GS::UseAudioPts, "1");
    row("mountSubtitleCheckBox", "check", 0, GS::MountSubtitleAccurately, "0");
    row("pressToPauseCheck", "check", 0, GS::PressEditToPause, "0");
    row("confirmRemoveCheck", "check", 0, GS::ConfirmWhenRemoveDialogs, "0");
    row("offsetTimeTipEnabledCheck", "check", 0, GS::OffsetTimeTipEnabled, "1");
    row("subRenderedIntervalSpin", "spin", 7, GS::SubtitleRenderedInterval, "7");
    row("noEastAsiaCharSpin", "spin", 1, GS::NoEastAsiaCharCountAsOne, "1");
    row("axisAdjustSubNoSyncToPlayerCheck", "check", 0, GS::AxisAdjustSubNoSyncToPlayer, "1");
    row("delayButton", "check", 0, GS::AlignTime, "delay");
}

void TestSettingPage::controlStores()
{
    QFETCH(QString, control);
    QFETCH(QString, kind);
    QFETCH(int, value);
    QFETCH(int, key);
    QFETCH(QString, stored);
    SettingPage page;
    page.show();
    // Created after the page, so the count covers only what act() causes.
    QSignalSpy changes(settings(), &GS::settingChanged);
    QWidget* widget = page.findChild<QWidget*>(control);
    QVERIFY(widget);
    // click() toggles a check box each time, while setCurrentIndex() and setValue() signal only a
    // real change. That difference decides which branch below applies to the second call.
    auto act = [&] {
        if (kind == "check")
            qobject_cast<QAbstractButton*>(widget)->click();
        else if (kind == "combo")
            qobject_cast<QComboBox*>(widget)->setCurrentIndex(value);
        else
            qobject_cast<QSpinBox*>(widget)->setValue(value);
    };
    act();
    QCOMPARE(settings()->value(GS::SettingKey(key)), stored);
    // Exactly one: a control that stored its value twice, or touched a second setting as well,
    // would fail here.
    QCOMPARE(changes.count(), 1);
    QCOMPARE(changes.at(0).at(0).value<GS::SettingKey>(), GS::SettingKey(key));
    QCOMPARE(changes.at(0).at(1).toString(), stored);

    // The same value again changes nothing; a second click on a box stores the old text back.
    changes.clear();
    // A radio button stays checked when it is clicked again, so delayButton belongs with the combo
    // and spin boxes, where repeating the action is silent.
    if (kind == "check" && control != "delayButton") {
        act();
        QCOMPARE(settings()->value(GS::SettingKey(key)), m_defaults.value(GS::SettingKey(key)));
        QCOMPARE(changes.count(), 1);
    } else {
        act();
        QCOMPARE(changes.count(), 0);
    }
}

void TestSettingPage::timeEditsStoreOnFocusOut()
{
    SettingPage page;
    page.show();
    // Row 3 is "Subtitle edit". The time edits must be on the visible page, as a hidden widget
    // can't take the focus this test depends on.
    page.setCurrentCategory(3);
    QVERIFY(QTest::qWaitForWindowExposed(&page));
    auto* align = page.findChild<SubtitleTimeEdit*>("alignTimeLineEdit");
    auto* blank = page.findChild<SubtitleTimeEdit*>("blankTimeLineEdit");
    auto* label = page.findChild<QLabel*>("alignTimeExplainLabel");
    page.activateWindow();
    align->setFocus();
    QTRY_VERIFY(align->hasFocus());
    // Starts from zero so that the typed digits don't mix with the default of 300 ms.
    align->setValue(0);
    for (char digit : QByteArray("500"))
        QTest::keyClick(align, digit);
    // Read back instead of spelled out, so the test doesn't depend on where the edit puts the
    // three digits, only on the result differing from the default.
    const QString typed = align->text();
    QVERIFY(typed != "00:00:00,300");
    // The label follows the typing at once, but the store keeps the old value as long as the edit
    // has the focus.
    QCOMPARE(label->text(), kExplain + " - " + typed);
    QCOMPARE(settings()->value(GS::AlignTimeValue), m_defaults.value(GS::AlignTimeValue));

    // Moving the focus to the other edit is what makes the first one store its text.
    blank->setFocus();
    QTRY_VERIFY(blank->hasFocus());
    QCOMPARE(settings()->value(GS::AlignTimeValue), typed);
    // Setting the value from code doesn't store it either; 2500 ms reaches the store as
    // "00:00:02,500" only when the focus leaves.
    blank->setValue(2500);
    QCOMPARE(settings()->value(GS::BlankTimeValue), m_defaults.value(GS::BlankTimeValue));
    align->setFocus();
    QTRY_VERIFY(align->hasFocus());
    QCOMPARE(settings()->value(GS::BlankTimeValue), "00:00:02,500");

    // Switching to delay changes the sign in the label and keeps the typed time.
    page.findChild<QRadioButton*>("delayButton")->click();
    QCOMPARE(label->text(), kExplain + " + " + typed);
}

void TestSettingPage::loadRules()
{
    // Nearly all of these texts are ones the page can't use as they stand. They go in before the
    // spy and the page are created, so the spy counts only what loading writes.
    settings()->setValue(GS::HighDpiScalingMode, "7");
    settings()->setValue(GS::SubtitleShapingMode, "fancy");
    settings()->setValue(GS::PlayerRenderVideoOptionOne, "direct3d");
    settings()->setValue(GS::TrackDialogMode, ";;;");
    settings()->setValue(GS::FrameStepNumber, "many");
    settings()->setValue(GS::SubtitleRenderedInterval, QString(1000, 'x'));
    settings()->setValue(GS::NoEastAsiaCharCountAsOne, "abc");
    settings()->setValue(GS::AlignTime, "sideways");
    // A point instead of a comma is still a readable time: it shows as "00:00:01,250". The text on
    // the next line is not, and shows as zero.
    settings()->setValue(GS::AlignTimeValue, "00:00:01.250");
    settings()->setValue(GS::BlankTimeValue, "garbage");
    settings()->setValue(GS::PlayerHwDecEnabledOne, "1");
    settings()->setValue(GS::MountSubtitleAccurately, "0");
    QSignalSpy changes(settings(), &GS::settingChanged);
    SettingPage page;

    // Unknown texts end in two ways. This combo and the render combo are left with no entry
    // selected, index -1, while the shaping combo falls back to "auto" and the track combo to its
    // first entry.
    QCOMPARE(page.findChild<QComboBox*>("highDpiScalingModeCombo")->currentIndex(), -1);
    QCOMPARE(page.findChild<QComboBox*>("subtitleShapingModeCombo")->currentText(), "auto");
    QCOMPARE(page.findChild<QComboBox*>("playerRenderOptionCombo")->currentIndex(), -1);
    QCOMPARE(page.findChild<QComboBox*>("trackModeCombo")->currentIndex(), 0);
    // Texts that are no number leave all three spin boxes at 1.
    QCOMPARE(page.findChild<QSpinBox*>("stepFrameSpin")->value(), 1);
    QCOMPARE(page.findChild<QSpinBox*>("subRenderedIntervalSpin")->value(), 1);
    QCOMPARE(page.findChild<QSpinBox*>("noEastAsiaCharSpin")->value(), 1);
    QVERIFY(page.findChild<QRadioButton*>("advanceButton")->isChecked());
    QCOMPARE(page.findChild<SubtitleTimeEdit*>("alignTimeLineEdit")->text(), "00:00:01,250");
    QCOMPARE(page.findChild<SubtitleTimeEdit*>("blankTimeLineEdit")->text(), "00:00:00,000");
    QVERIFY(page.findChild<QCheckBox*>("playerHwDecCheck")->isChecked());
    QVERIFY(!page.findChild<QCheckBox*>("mountSubtitleCheckBox")->isChecked());

    // Only the unblocked CJK spin box writes back its raised value.
    QCOMPARE(changes.count(), 1);
    QCOMPARE(settings()->value(GS::NoEastAsiaCharCountAsOne), "1");
    // What the page can't show stays in the store as it was; merely opening the page must not
    // replace it.
    QCOMPARE(settings()->value(GS::HighDpiScalingMode), "7");
    QCOMPARE(settings()->value(GS::PlayerRenderVideoOptionOne), "direct3d");
    QCOMPARE(settings()->value(GS::FrameStepNumber), "many");

    // A stored lower-case text finds the entry shown in capitals. A second page is built to see
    // this on loading.
    settings()->setValue(GS::PlayerRenderVideoOptionOne, "gpu-hq");
    SettingPage next;
    QCOMPARE(next.findChild<QComboBox*>("playerRenderOptionCombo")->currentText(), "GPU-HQ");
}

void TestSettingPage::mirrorsChangesElsewhere()
{
    SettingPage page;
    auto* confirm = page.findChild<QCheckBox*>("confirmRemoveCheck");
    auto* cjk = page.findChild<QSpinBox*>("noEastAsiaCharSpin");
    QVERIFY(confirm->isChecked());
    QSignalSpy changes(settings(), &GS::settingChanged);
    // Written straight to the store, as another part of the program would do; the open page has to
    // follow without being rebuilt.
    settings()->setValue(GS::ConfirmWhenRemoveDialogs, "0");
    settings()->setValue(GS::NoEastAsiaCharCountAsOne, "4");
    QVERIFY(!confirm->isChecked());
    QCOMPARE(cjk->value(), 4);
    // The two calls above account for both changes. A control that stored yet another value while
    // following would add a third.
    QCOMPARE(changes.count(), 2);
}

void TestSettingPage::categories()
{
    SettingPage page;
    auto* list = page.findChild<QListWidget*>("classifiedList");
    auto* stack = page.findChild<QStackedWidget*>("settingStack");
    QCOMPARE(list->count(), 6);
    const QStringList names = {"Version", "Path", "Player", "Subtitle edit", "Shortcuts", "About"};
    for (int row = 0; row < 6; ++row) {
        QCOMPARE(list->item(row)->text(), names.at(row));
        // The custom data role 5000 holds the category's index, which must match its row.
        QCOMPARE(list->item(row)->data(5000).toInt(), row);
    }
    // The list and the stack have to move together: index 4 is "Shortcuts" in the list and
    // shortcutPage in the stack.
    page.setCurrentCategory(4);
    QCOMPARE(page.currentCategory(), 4);
    QCOMPARE(stack->currentWidget()->objectName(), "shortcutPage");
}

void TestSettingPage::updateCheck_data()
{
    QTest::addColumn<QJsonObject>("reply");
    QTest::addColumn<bool>("boxShown");
    // A successful answer that has a version but no url counts as no update and is reported in a
    // box; the failing answer below stays silent.
    QTest::newRow("no url") << QJsonObject{{"code", 200}, {"desc", "success"},
                                           {"data", QJsonObject{{"version", "1.0"}}}}
                            << true;
    QTest::newRow("failing") << QJsonObject{{"code", 500}, {"desc", "busy"}} << false;
}

void TestSettingPage::updateCheck()
{
    QFETCH(QJsonObject, reply);
    QFETCH(bool, boxShown);
    if (!m_serviceStarted) {
        QVERIFY(m_service.start());
        m_serviceStarted = true;
        settings()->setValue(GS::RequestHost, m_service.apiUrl());
        settings()->setValue(GS::UpdateCheckKey, m_service.updateCheckKey());
    }
    // Without this, the request of the previous row would satisfy the wait below before the new
    // one was sent.
    m_service.clearRequests();
    m_service.setReply("/checkUpdate", reply);
    SettingPage page;
    page.findChild<QPushButton*>("upgradeButton")->click();
    // The click only starts the request, so its arrival, and later the box, are waited for while
    // events run.
    QTRY_VERIFY(!m_service.requestsTo("/checkUpdate").isEmpty());
    if (boxShown) {
        QTRY_COMPARE(m_boxes.size(), 1);
        QCOMPARE(m_boxes[0].text, "There is no new version.");
        QCOMPARE(m_boxes[0].title, QString());
        QCOMPARE(m_boxes[0].parent, &page);
    } else {
        // The absence of a box can't be waited for, so the reply gets 300 ms to be handled before
        // the check.
        QTest::qWait(300);
        QVERIFY(m_boxes.isEmpty());
    }
}

// Below a plain file no folder can be made, whoever runs the test.
void TestSettingPage::browseReadOnlyFolder()
{
    QTemporaryDir temp;
    QVERIFY(Common::writeFile(temp.filePath("plain"), QByteArray()));
    const QString folder = temp.filePath("plain/data");
    m_chosen = QStringList{folder};
    SettingPage page;
    page.findChild<QPushButton*>("userDataPathBrowseButton")->click();
    // The choice is stored despite the warning. The store keeps the path as chosen, while the edit
    // shows it with the platform's separators.
    QCOMPARE(settings()->value(GS::UserDataPath), folder);
    QCOMPARE(page.findChild<QLineEdit*>("userDataPathEdit")->text(),
             QDir::toNativeSeparators(folder));
    QCOMPARE(m_boxes.size(), 1);
    QCOMPARE(m_boxes[0].text, folder + " is read only, please check!");
}

void TestSettingPage::browseCancelled()
{
    SettingPage page;
    const QString shown = page.findChild<QLineEdit*>("userDataPathEdit")->text();
    QSignalSpy changes(settings(), &GS::settingChanged);
    // init() has emptied m_chosen, so the chooser returns no path and the click must leave both
    // store and edit alone.
    page.findChild<QPushButton*>("userDataPathBrowseButton")->click();
    QCOMPARE(changes.count(), 0);
    QCOMPARE(page.findChild<QLineEdit*>("userDataPathEdit")->text(), shown);
    QVERIFY(m_boxes.isEmpty());
}

// Accepting replaces the pending flags, even with nothing ticked; cancelling keeps them.
void TestSettingPage::webDataDialog()
{
    SettingPage page;
    auto* button = page.findChild<QPushButton*>("clearWebCacheButton");
    // Builds a dialog handler that sets the two ticks and closes with the given result. The inner
    // lambda copies its three values, because it is called long after answer() has returned.
    auto answer = [](bool storage, bool cache, int result) {
        return [=](QDialog* dialog) {
            auto* options = qobject_cast<WebDataClearOptionDialog*>(dialog);
            // Any other dialog is turned down. The cast to int is needed because both returns of
            // the lambda must have the same type.
            if (!options)
                return int(QDialog::Rejected);
            options->findChild<QCheckBox*>("clearWebStorageCheck")->setChecked(storage);
            options->findChild<QCheckBox*>("clearWebCacheCheck")->setChecked(cache);
            return result;
        };
    };
    Common::setDialogHandler(answer(true, true, QDialog::Accepted));
    button->click();
    // Storage counts 1 and cache 2: both ticked give 3, and cache alone gives 2 in the next step.
    QCOMPARE(settings()->pendingWebDataClear, 3);
    Common::setDialogHandler(answer(false, true, QDialog::Accepted));
    button->click();
    QCOMPARE(settings()->pendingWebDataClear, 2);
    // The ticks would give 1 if they were accepted, so an unchanged 2 shows that the rejected
    // dialog was ignored.
    Common::setDialogHandler(answer(true, false, QDialog::Rejected));
    button->click();
    QCOMPARE(settings()->pendingWebDataClear, 2);
    Common::setDialogHandler(answer(false, false, QDialog::Accepted));
    button->click();
    QCOMPARE(settings()->pendingWebDataClear, 0);
}

void TestSettingPage::sectionsAreDarkWithLightTexts_data()
{
    QTest::addColumn<int>("section");
    // The shortcut section is a tree and buttons, without labels of its own.
    for (int section : {0, 1, 2, 3, 5})
        QTest::newRow(qPrintable(QString::number(section))) << section;
}

// The main window's form names the page "settingPage": the page's own look must not hang on
// an object name. Every label, check box and radio button of a section reads clearly on the
// ground painted behind it.
void TestSettingPage::sectionsAreDarkWithLightTexts()
{
    QFETCH(int, section);
    // The sheet is set on the whole application, so it is taken off again at the end; otherwise
    // pages in later tests would be styled by it too.
    qApp->setStyleSheet(Common::readTextFile(QStringLiteral(":/qss/app.qss")));
    SettingPage page;
    page.setObjectName(QStringLiteral("settingPage"));
    page.resize(1200, 700);
    page.setCurrentCategory(section);
    page.show();
    QVERIFY(QTest::qWaitForWindowExposed(&page));
    const QImage picture = page.grab().toImage();
    // Samples the page's ground four pixels in from the bottom right corner.
    QCOMPARE(QColor(picture.pixel(page.width() - 4, page.height() - 4)), QColor("#1f232b"));

    auto* stack = page.findChild<QStackedWidget*>("settingStack");
    int texts = 0;
    for (QWidget* widget : stack->currentWidget()->findChildren<QWidget*>()) {
        const bool text = qobject_cast<QLabel*>(widget) || qobject_cast<QCheckBox*>(widget)
                          || qobject_cast<QRadioButton*>(widget);
        // Hidden texts have nothing painted in the picture to measure.
        if (!text || !widget->isVisible())
            continue;
        ++texts;
        const double ratio = textContrast(picture, &page, widget);
        QVERIFY2(ratio >= 4.5, qPrintable(QStringLiteral("%1: contrast %2")
                                              .arg(widget->objectName())
                                              .arg(ratio)));
    }
    // Guards against an empty pass: if no visible text was found, the loop has checked nothing.
    QVERIFY(texts > 0);
    qApp->setStyleSheet(QString());
}

// Every category's text starts at the same distance from the list's left edge, selected or not;
// text pixels stand out from the item's ground far more than the selection's own shades.
void TestSettingPage::categoriesShareOneIndent()
{
    SettingPage page;
    page.setObjectName(QStringLiteral("settingPage"));
    page.resize(1200, 700);
    page.show();
    QVERIFY(QTest::qWaitForWindowExposed(&page));
    auto* list = page.findChild<QListWidget*>("classifiedList");
    // Grabs the viewport and not the whole list, because visualItemRect() gives viewport
    // coordinates.
    const QImage picture = list->viewport()->grab().toImage();
    QList<int> starts;
    for (int row = 0; row < list->count(); ++row) {
        const QRect item = list->visualItemRect(list->item(row));
        // Taken from the row's own right end, away from the text, so the selected row is measured
        // against its selection colour.
        const QRgb ground = picture.pixel(item.right() - 1, item.center().y());
        int start = -1;
        // Scans column by column from the left and stops at the first column that holds a text
        // pixel. If there is none, start stays -1.
        for (int x = item.left(); x < item.right() && start < 0; ++x) {
            for (int y = item.top(); y <= item.bottom(); ++y) {
                const QRgb pixel = picture.pixel(x, y);
                // The largest difference among the three channels counts. Against a ground of 30,
                // a channel value of 94 differs by 64 and is still ground, while 95 is text.
                const int difference =
                    std::max({qAbs(qRed(pixel) - qRed(ground)), qAbs(qGreen(pixel) - qGreen(ground)),
                              qAbs(qBlue(pixel) - qBlue(ground))});
                if (difference > 64) {
                    start = x;
                    break;
                }
            }
        }
        starts << start;
    }
    // Row 0 must be the selected one, since the loop below compares every other row with it.
    QCOMPARE(list->currentRow(), 0);
    // One pixel of slack leaves room for first letters of different shapes.
    for (int row = 1; row < starts.size(); ++row)
        QVERIFY2(qAbs(starts.at(row) - starts.first()) <= 1,
                 qPrintable(QStringLiteral("row %1 starts at %2, the selected row at %3")
                                .arg(row).arg(starts.at(row)).arg(starts.first())));
    // Also catches a list in which no text was found: all rows would then be -1 and agree with
    // each other.
    QVERIFY(starts.first() >= 16);
}

QTEST_MAIN(TestSettingPage)
#include "tst_settingpage.moc"
