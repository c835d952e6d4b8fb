// The error checker's window: its rule rows, the select-all box, the Netflix value, the cloud
// buttons, the buttons that hand rows to the page and the result list.

#include "Frames/checker/checkerrordialog.h"
#include "Frames/checker/customcontentsdialog.h"
#include "Frames/checker/subtitlereversecheckdialog.h"
#include "Frames/edit/editpagehost.h"
#include "core/globalsettings.h"
#include "table/checkrun.h"
#include "table/subtitlemodelitem.h"
#include "table/subtitletablemodel.h"
#include "widgets/colorbutton.h"
#include "widgets/subtitletimeedit.h"

#include <QCheckBox>
#include <QComboBox>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLabel>
#include <QPushButton>
#include <QSignalSpy>
#include <QSpinBox>
#include <QTableView>
#include <QTimer>
#include <QtTest>

#include <functional>

namespace {

using SubCtx::SubtitleDialog;

// Both texts are a single lower-case letter, so a line built here is never empty. The tests vary
// the start and end times and leave the text alone, except where one overwrites the translation to
// recognise the line later.
SubtitleDialog line(int start, int end)
{
    SubtitleDialog d;
    d.start = start;
    d.end = end;
    d.ext.translation = QStringLiteral("t");
    d.ext.original = QStringLiteral("o");
    return d;
}

// Fills only the primary part. An empty list gives a document without lines, which is what init()
// loads to empty the shared model.
SubCtx::SubtitleData document(const QList<SubtitleDialog>& lines)
{
    SubCtx::SubtitleData data;
    data.primaryPart.dialogs = lines;
    return data;
}

// Runs the dialogs the window opens through `onExec`; rejects them when it is empty.
class ScriptedHost : public EditPageHost {
public:
    // The return value stands for the result of exec(), so no modal loop starts and a test never
    // waits for a user. The lambdas set here capture locals of a test by reference and must not
    // outlive it.
    std::function<int(QDialog*)> onExec;
    QStringList toasts;
    int execDialog(QDialog* dialog) override
    {
        return onExec ? onExec(dialog) : int(QDialog::Rejected);
    }
    // Keeps only the text, in the order the toasts arrive. The list lasts across tests because
    // init() does not empty it, so a test that compares it has to clear it first.
    void toast(QWidget*, const QString& text, const QSize&, int) override { toasts << text; }
};

// Finds a widget anywhere below `parent` by object name and type. A widget with the right name but
// another type counts as missing. A miss ends the whole program through qFatal(), which is why
// callers use the result without a null check.
template <typename T>
T* child(const QWidget& parent, const QString& name)
{
    T* widget = parent.findChild<T*>(name);
    if (!widget)
        qFatal("no widget %s", qPrintable(name));
    return widget;
}

QCheckBox* check(const QWidget& dialog, int ruleId);

} // namespace

// QtTest runs the private slots in the order they are declared and calls init() before each test
// and each of its data rows. A slot ending in `_data` fills the table for the test of the same
// name. The tests build their own dialog as a local, while the model and the host are shared.
class TestCheckErrorDialog : public QObject {
    Q_OBJECT
private slots:
    void init();
    void ruleRows_data();
    void ruleRows();
    void templateValuesReachTheWidgets_data();
    void templateValuesReachTheWidgets();
    void selectAllFollowsTheRuleBoxes();
    void netflixValue_data();
    void netflixValue();
    void netflixBoxRestoresTheShownValue();
    void cloudButtons_data();
    void cloudButtons();
    void adjustRowSpacing();
    void reverseCheckForwardsTheRows();
    void contentsButtonsEditTheirList_data();
    void contentsButtonsEditTheirList();
    void oneRunAtATime();
    void resultListFilterAndLocate();
    void filterAllSendsVisibleRowsOfTheCurrentPart();
    void eliminateOverlap_data();
    void eliminateOverlap();
    void eliminateOverlapSaysHowMany_data();
    void eliminateOverlapSaysHowMany();
    void partColumnFollowsThePartRange();
    void partColumnLeavesWithAResetRange_data();
    void partColumnLeavesWithAResetRange();
    void closeButtonHidesAndKeepsTheState();

private:
    // Outlives the dialogs that show it, since those are locals of the test functions.
    SubtitleTableModel m_model;
    ScriptedHost m_host;
};

namespace {

// The index is the rule id, so the order must match CheckRules::rules() and the row table in
// ruleRows_data(). The strings are object names looked up exactly as spelled here; changing one
// only in this list makes child() abort. Each ends in "Check", which ruleRows() relies on when it
// cuts off five characters. A missing entry at the end would compile and leave a null pointer.
const char* const kCheckNames[CheckRules::RuleCount] = {
    "startTimeLaterCheck", "overlappedCheck", "zeroDurationCheck", "durationGreaterCheck",
    "durationLessCheck", "spacingCheck", "linesExceedCheck", "transLinesExceedCheck",
    "origLinesExceedCheck", "transExceedCheck", "origExceedCheck", "transLessButMultiLinesCheck",
    "origLessButMultiLinesCheck", "transHasLineLessCheck", "transHasLineExceedCheck",
    "origHasLineLessCheck", "origHasLineExceedCheck", "transSpeedLessCheck",
    "transSpeedExceedCheck", "origSpeedLessCheck", "origSpeedExceedCheck", "textMisplacedCheck",
    "transHasExtraSpacesOnBOrECheck", "origHasExtraSpacesOnBOrECheck",
    "transHasExtraSpacesInTheMCheck", "origHasExtraSpacesInTheMCheck",
    "transHasMultipleConsecutiveSpacesCheck", "origHasMultipleConsecutiveSpacesCheck",
    "transHasRepeatedWordsOrPhrasesCheck", "origHasRepeatedWordsOrPhrasesCheck",
    "transHasDuplicateCharactersCheck", "origHasDuplicateCharactersCheck",
    "transHasMultUppercaseLettersAtTheBCheck", "origHasMultUppercaseLettersAtTheBCheck",
    "transEmptyCheck", "origEmptyCheck", "transAllUpperCaseCheck", "origAllUpperCaseCheck",
    "transContainsChPuncCheck", "origContainsChPuncCheck", "transContainsLatinPuncCheck",
    "origContainsLatinPuncCheck", "transContainsChSpaceCheck", "origContainsChSapceCheck",
    "transContainsLatinSpaceCheck", "origContainsLatinSpaceCheck", "transContainsContentsCheck",
    "origContainsContentsCheck", "transStartsWithContentsCheck", "origStartsWithContentsCheck",
    "transEndsWithContentsCheck", "origEndsWithContentsCheck"};

// `ruleId` must lie between 0 and RuleCount - 1, as it indexes the array without a check.
QCheckBox* check(const QWidget& dialog, int ruleId)
{
    return child<QCheckBox>(dialog, QLatin1String(kCheckNames[ruleId]));
}

// Collects the labels below the widget's parent, at any depth, so the caller sees the texts of the
// row the widget stands in. The widget must have a parent.
QStringList labelsBeside(const QWidget* widget)
{
    QStringList texts;
    for (const QLabel* label : widget->parentWidget()->findChildren<QLabel*>())
        texts << label->text();
    return texts;
}

QStringList comboTexts(const QComboBox* combo)
{
    QStringList texts;
    for (int i = 0; i < combo->count(); ++i)
        texts << combo->itemText(i);
    return texts;
}

// Looks for QAbstractButton so that it serves any kind of button. click() runs directly connected
// slots before it returns, so the effect can be compared on the next line. On a disabled button it
// does nothing.
void click(const QWidget& dialog, const char* button)
{
    child<QAbstractButton>(dialog, QLatin1String(button))->click();
}

} // namespace

// Runs before each data row as well. The setting belongs to a process-wide object, and
// closeButtonHidesAndKeepsTheState() leaves a saved template in it, so it is reset here to keep
// tests independent of their order.
void TestCheckErrorDialog::init()
{
    GlobalSettings::instance()->setValue(GlobalSettings::CheckErrorSetting, QString());
    // Drops the lambda of the previous test, whose captured locals no longer exist.
    m_host.onExec = nullptr;
    m_model.load(document({}));
}

// One data row per rule. Which numbers count depends on the kind of parameter widget: a spin box
// uses all three, a time edit only `value`, and a contents button none of them.
void TestCheckErrorDialog::ruleRows_data()
{
    QTest::addColumn<int>("id");
    QTest::addColumn<QString>("label");
    QTest::addColumn<QString>("parameter"); // empty: no parameter widget
    QTest::addColumn<int>("minimum");
    QTest::addColumn<int>("maximum");
    QTest::addColumn<int>("value");
    struct Row {
        const char* label;
        const char* parameter;
        int minimum, maximum, value;
    };
    // Indexed by rule id like kCheckNames, so a new rule must be inserted at the same position in
    // both. Labels are compared as whole strings, including double spaces. "Translation contains"
    // and "Original contains" each occur twice, at ids 42 and 44 and at 43 and 45, so there only
    // the parameter widget tells the rows apart.
    const Row rows[CheckRules::RuleCount] = {
        {"Start time later than end time", "", 0, 0, 0},
        {"Dialog time overlapped", "", 0, 0, 0},
        {"Zero duration time", "", 0, 0, 0},
        {"Duration greater than", "durationGreaterTimeEdit", 0, 0, 5000},
        {"Duration less than", "durationLessTimeEdit", 0, 0, 500},
        {"Row spacing less than", "spacingSpin", 0, 1000, 100},
        {"Line count exceeds", "linesExceedSpin", 1, 99, 2},
        {"Translation line count exceeds", "transLinesExceedSpin", 1, 99, 2},
        {"Original line count exceeds", "origLinesExceedSpin", 1, 99, 2},
        {"Translation exceeds", "transExceedSpin", 1, 999, 18},
        {"Original exceeds", "origExceedSpin", 1, 999, 80},
        {"Translation less than", "transLessButMultiLinesSpin", 1, 999, 18},
        {"Original less than", "origLessButMultiLinesSpin", 1, 999, 60},
        {"Translation has line less than", "transHasLineLessSpin", 1, 999, 18},
        {"Translation has line exceed", "transHasLineExceedSpin", 1, 999, 25},
        {"Original has line less than", "origHasLineLessSpin", 1, 999, 60},
        {"Original has line exceed", "origHasLineExceedSpin", 1, 999, 90},
        {"Translation speed less than", "transSpeedLessSpin", 1, 999, 2},
        {"Translation speed exceed", "transSpeedExceedSpin", 1, 999, 10},
        {"Original speed less than", "origSpeedLessSpin", 1, 999, 20},
        {"Original speed exceed", "origSpeedExceedSpin", 1, 999, 50},
        {"Original or translation may misplaced(Zh Jp not supported)", "", 0, 0, 0},
        {"Translation has extra spaces at the beginning/end of a sentence", "", 0, 0, 0},
        {"Original  has extra spaces at the beginning/end of a sentence", "", 0, 0, 0},
        {"Translation sentence has extra spaces", "", 0, 0, 0},
        {"Original sentence has extra spaces", "", 0, 0, 0},
        {"Translation has multiple consecutive spaces", "", 0, 0, 0},
        {"Original has multiple consecutive spaces", "", 0, 0, 0},
        {"Translation has repeated words/phrases", "", 0, 0, 0},
        {"Original has repeated words/phrases", "", 0, 0, 0},
        {"Translation has duplicate characters exceed", "transCharRepeatSpin", 1, 100, 1},
        {"Original has duplicate characters exceed", "origCharRepeatSpin", 1, 100, 1},
        {"Translation has capitalize multiple letters at the beginning of a sentence", "", 0, 0, 0},
        {"Original has capitalize multiple letters at the beginning of a sentence", "", 0, 0, 0},
        {"Translation empty", "", 0, 0, 0},
        {"Original empty", "", 0, 0, 0},
        {"Translation all upper case", "", 0, 0, 0},
        {"Original all upper case", "", 0, 0, 0},
        {"Translation contains Chinese punctuations", "", 0, 0, 0},
        {"Original contains Chinese punctuations", "", 0, 0, 0},
        {"Translation contains Latin punctuations", "", 0, 0, 0},
        {"Original contains Latin punctuations", "", 0, 0, 0},
        {"Translation contains", "transChSpaceSpin", 1, 99, 2},
        {"Original contains", "originalChSpaceSpin", 1, 99, 2},
        {"Translation contains", "transLatinSpaceSpin", 1, 99, 2},
        {"Original contains", "originalLatinSpaceSpin", 1, 99, 2},
        {"Translation contains customized contents", "transContainsContentsSettingButton", 0, 0, 0},
        {"Original contains customized contents", "origContainsContentsSettingButton", 0, 0, 0},
        {"Translation starts with customized contents", "transStartsWithContentsSettingButton", 0, 0, 0},
        {"Original starts with customized contents", "origStartsWithContentsSettingButton", 0, 0, 0},
        {"Translation ends with customized contents", "transEndsWithContentsSettingButton", 0, 0, 0},
        {"Original ends with customized contents", "origEndsWithContentsSettingButton", 0, 0, 0},
    };
    for (int id = 0; id < CheckRules::RuleCount; ++id) {
        const Row& r = rows[id];
        // The check box name becomes the data tag, so a failure names its rule. The texts are
        // converted to QString because the type of each streamed value must match its column.
        QTest::newRow(kCheckNames[id]) << id << QString::fromUtf8(r.label)
                                       << QString::fromLatin1(r.parameter) << r.minimum
                                       << r.maximum << r.value;
    }
}

// Finds the widgets of one rule by name and uses their common parent as proof that they belong to
// the same row. No model is set, so the rows and their defaults must exist without one.
void TestCheckErrorDialog::ruleRows()
{
    QFETCH(int, id);
    QFETCH(QString, label);
    QFETCH(QString, parameter);
    QFETCH(int, minimum);
    QFETCH(int, maximum);
    QFETCH(int, value);
    CheckErrorDialog dialog(nullptr, &m_host);
    QCheckBox* box = check(dialog, id);
    QVERIFY(!box->isChecked());
    QVERIFY(box->text().isEmpty());
    // Cuts "Check" off to get the stem of the colour button's name: "spacingCheck" gives
    // "spacing", and the button is then "spacingButton".
    const QString stem = box->objectName().chopped(5);
    auto* color = child<ColorButton>(dialog, stem + QLatin1String("Button"));
    QCOMPARE(color->color(), CheckRules::rules().at(id).color);
    QCOMPARE(color->parentWidget(), box->parentWidget());
    QVERIFY2(labelsBeside(box).contains(label), qPrintable(labelsBeside(box).join('|')));
    if (parameter.isEmpty())
        return;
    QWidget* widget = child<QWidget>(dialog, parameter);
    QCOMPARE(widget->parentWidget(), box->parentWidget());
    // The type of the widget decides what is compared. Anything that is neither a spin box nor a
    // time edit has to be a push button, since the last branch uses that cast without a check.
    if (auto* spin = qobject_cast<QSpinBox*>(widget)) {
        QCOMPARE(spin->minimum(), minimum);
        QCOMPARE(spin->maximum(), maximum);
        QCOMPARE(spin->value(), value);
        QCOMPARE(spin->singleStep(), 1);
        QVERIFY(spin->suffix().isEmpty());
    } else if (auto* time = qobject_cast<SubtitleTimeEdit*>(widget)) {
        // Only the value is compared for time edits; the minimum and maximum columns are ignored
        // here.
        QCOMPARE(time->value(), value);
    } else {
        QCOMPARE(qobject_cast<QPushButton*>(widget)->text(), QStringLiteral("Contents setting"));
    }
}

// Each `member` is one JSON member without the outer braces, which the test adds. `value` is what
// the widget shows after the template is applied to a new window.
void TestCheckErrorDialog::templateValuesReachTheWidgets_data()
{
    QTest::addColumn<QString>("member");
    QTest::addColumn<QString>("widget");
    QTest::addColumn<int>("value");
    // The spin box goes from 1 to 99, so 500 ends at 99.
    QTest::newRow("limit above the range") << R"("LinesExceed": {"limit": 500})" << "linesExceedSpin" << 99;
    // The rule is present but its limit is not, and the box falls to its minimum 1 instead of
    // keeping the default 18.
    QTest::newRow("limit missing") << R"("TranslationExceed": {})" << "transExceedSpin" << 1;
    // A string where a number belongs ends at 0, the minimum of this box, and not at its default
    // 100.
    QTest::newRow("spacing of another type") << R"("RowSpacingLess": {"spacing": "x"})" << "spacingSpin" << 0;
    // Time edits are not limited to positive values, so a negative time comes through unchanged.
    QTest::newRow("negative time") << R"("DurationGreater": {"time": -1500})" << "durationGreaterTimeEdit" << -1500;
    // This is the largest 32-bit signed integer, so it must pass without wrapping or being cut.
    QTest::newRow("largest time") << R"("DurationLess": {"time": 2147483647})" << "durationLessTimeEdit" << 2147483647;
    QTest::newRow("repeat count is not stored") << R"("TransHasDuplicateCharacters": {"count": 7})" << "transCharRepeatSpin" << 1;
    // A member that matches no rule is skipped, and the known rules keep their defaults, here 2.
    QTest::newRow("unknown rule") << R"("NoSuchRule": {"limit": 7})" << "linesExceedSpin" << 2;
}

void TestCheckErrorDialog::templateValuesReachTheWidgets()
{
    QFETCH(QString, member);
    QFETCH(QString, widget);
    QFETCH(int, value);
    CheckErrorDialog dialog(nullptr, &m_host);
    // For the first data row the text becomes {"LinesExceed": {"limit": 500}}.
    dialog.applyTemplateJson(QJsonDocument::fromJson(QStringLiteral("{%1}").arg(member).toUtf8()));
    QWidget* shown = child<QWidget>(dialog, widget);
    if (auto* spin = qobject_cast<QSpinBox*>(shown))
        QCOMPARE(spin->value(), value);
    else
        QCOMPARE(qobject_cast<SubtitleTimeEdit*>(shown)->value(), value);
}

// Checks both directions: the rule boxes set the state of the select-all box, and a click on that
// box sets all the rules. Unchecked means no rule is on, checked means all are, and anything
// between is partial.
void TestCheckErrorDialog::selectAllFollowsTheRuleBoxes()
{
    CheckErrorDialog dialog(nullptr, &m_host);
    auto* all = child<QCheckBox>(dialog, "selectAllCheck");
    QCOMPARE(all->checkState(), Qt::Unchecked);
    check(dialog, 7)->setChecked(true);
    QCOMPARE(all->checkState(), Qt::PartiallyChecked);
    for (int id = 0; id < CheckRules::RuleCount; ++id)
        check(dialog, id)->setChecked(true);
    QCOMPARE(all->checkState(), Qt::Checked);
    check(dialog, 51)->setChecked(false);
    QCOMPARE(all->checkState(), Qt::PartiallyChecked);

    // Created only after the boxes above were switched, so it counts nothing but the changes
    // caused by the next click.
    QSignalSpy states(all, &QCheckBox::stateChanged);
    all->click(); // partial: every rule on, with no state on the way
    QCOMPARE(all->checkState(), Qt::Checked);
    QCOMPARE(states.size(), 1);
    // The first index is the emission and the second its argument. One emission carrying Checked
    // shows that switching the rules on one after another did not send the box back through
    // partial.
    QCOMPARE(states.at(0).at(0).toInt(), int(Qt::Checked));
    // `enabled` is indexed by rule id. Comparing the whole vector checks its length along with the
    // flags.
    QCOMPARE(dialog.ruleSettings().enabled, QVector<bool>(CheckRules::RuleCount, true));
    all->click();
    QCOMPARE(all->checkState(), Qt::Unchecked);
    QCOMPARE(dialog.ruleSettings().enabled, QVector<bool>(CheckRules::RuleCount, false));

    // A template switching one rule on leaves the box partial.
    dialog.applyTemplateJson(QJsonDocument::fromJson(R"({"ZeroDuration": {"enabled": true}})"));
    QCOMPARE(all->checkState(), Qt::PartiallyChecked);
}

// The expected values agree with the shortest whole number of frames that lasts at least 5/6 of a
// second, rounded up to a millisecond. At 25 fps, 5/6 s is 20.83 frames, so 21 frames give 840 ms.
// At 23.976 fps, 20 frames last 834.17 ms, which gives 835.
void TestCheckErrorDialog::netflixValue_data()
{
    QTest::addColumn<QString>("rate");
    QTest::addColumn<int>("duration");
    QTest::newRow("23.976") << "23.976" << 835;
    QTest::newRow("24") << "24" << 834;
    QTest::newRow("25") << "25" << 840;
    QTest::newRow("29.97") << "29.97" << 835;
    QTest::newRow("30") << "30" << 834;
    QTest::newRow("59.94") << "59.94" << 835;
    QTest::newRow("60") << "60" << 834;
    // The lowest rate that is used as given: a single frame already lasts 1000 ms. The rows for
    // 0.5, 1001 and the empty text fall outside the range and get the result for 24 fps.
    QTest::newRow("1") << "1" << 1000;
    QTest::newRow("1000") << "1000" << 834;
    QTest::newRow("0.5 counts as 24") << "0.5" << 834;
    QTest::newRow("1001 counts as 24") << "1001" << 834;
    QTest::newRow("empty counts as 24") << "" << 834;
}

// Tests the calculation twice, first through the static function and then through the combo box,
// so a mistake in the wiring shows up apart from a mistake in the arithmetic.
void TestCheckErrorDialog::netflixValue()
{
    QFETCH(QString, rate);
    QFETCH(int, duration);
    QCOMPARE(CheckErrorDialog::netflixMinimumDuration(rate), duration);

    CheckErrorDialog dialog(nullptr, &m_host);
    auto* fps = child<QComboBox>(dialog, "fpsCombo");
    QCOMPARE(comboTexts(fps), (QStringList{"23.976", "24", "25", "29.97", "30", "59.94", "60"}));
    QCOMPARE(fps->currentText(), QStringLiteral("24"));
    QVERIFY(!fps->isEnabled());
    click(dialog, "useNetflixButton");
    QVERIFY(fps->isEnabled());
    // Sets the text from code, so even an empty rate gets to the window. For the row "24" the text
    // does not change, so there the 834 must already have come from the click.
    fps->setEditText(rate);
    QCOMPARE(child<SubtitleTimeEdit>(dialog, "durationLessTimeEdit")->value(), duration);
}

// Switching the button on remembers the time shown at that moment. Switching it off brings that
// time back, so 700 becomes 834, is edited to 900 and ends at 700; the 900 is dropped.
void TestCheckErrorDialog::netflixBoxRestoresTheShownValue()
{
    CheckErrorDialog dialog(nullptr, &m_host);
    auto* shortest = child<SubtitleTimeEdit>(dialog, "durationLessTimeEdit");
    shortest->setValue(700);
    click(dialog, "useNetflixButton");
    QCOMPARE(shortest->value(), 834);
    shortest->setValue(900); // by hand while the box is on
    click(dialog, "useNetflixButton");
    QCOMPARE(shortest->value(), 700);
    QVERIFY(!child<QComboBox>(dialog, "fpsCombo")->isEnabled());
    // The validator keeps letters and a second point out.
    const QValidator* validator = child<QComboBox>(dialog, "fpsCombo")->validator();
    // validate() takes the text and the position by non-const reference, so both need to be
    // variables.
    QString text = QStringLiteral("2x");
    int pos = 0;
    QCOMPARE(validator->validate(text, pos), QValidator::Invalid);
    text = QStringLiteral("29.97");
    QCOMPARE(validator->validate(text, pos), QValidator::Acceptable);
}

// All eight combinations of the three flags. Upload needs the admin flag and a login; change and
// update need an online project as well.
void TestCheckErrorDialog::cloudButtons_data()
{
    QTest::addColumn<QList<bool>>("state"); // task admin, online project, logged in
    QTest::addColumn<bool>("upload");
    QTest::addColumn<bool>("changeAndUpdate");
    QTest::newRow("local project") << QList<bool>{false, false, false} << false << false;
    QTest::newRow("admin, local, logged in") << QList<bool>{true, false, true} << true << false;
    QTest::newRow("admin, online, logged in") << QList<bool>{true, true, true} << true << true;
    QTest::newRow("admin, online, logged out") << QList<bool>{true, true, false} << false << false;
    QTest::newRow("no admin, online, logged in") << QList<bool>{false, true, true} << false << false;
    QTest::newRow("admin, local, logged out") << QList<bool>{true, false, false} << false << false;
    QTest::newRow("no admin, online, logged out") << QList<bool>{false, true, false} << false << false;
    QTest::newRow("no admin, local, logged in") << QList<bool>{false, false, true} << false << false;
}

void TestCheckErrorDialog::cloudButtons()
{
    QFETCH(QList<bool>, state);
    QFETCH(bool, upload);
    QFETCH(bool, changeAndUpdate);
    CheckErrorDialog dialog(nullptr, &m_host);
    dialog.setCloudState(state.at(0), state.at(1), state.at(2));
    QCOMPARE(dialog.cloudState(), state);
    // The dialog is never shown here, so isVisible() would be false for every button. isHidden()
    // reports whether the button itself was hidden, which is what the window controls.
    QCOMPARE(!child<QPushButton>(dialog, "saveCloudButton")->isHidden(), upload);
    QCOMPARE(!child<QPushButton>(dialog, "changeTemplateButton")->isHidden(), changeAndUpdate);
    QCOMPARE(!child<QPushButton>(dialog, "updateButton")->isHidden(), changeAndUpdate);
    // Logging out later hides them with the admin flag kept.
    dialog.updateTemplateButtons(state.at(1), false);
    // The login flag alone is enough to hide the button, whatever the other two are.
    QVERIFY(child<QPushButton>(dialog, "saveCloudButton")->isHidden());
    // Logging in to an online project shows them all, unless cloud use is off.
    dialog.updateTemplateButtons(true, true);
    // With an online project and a login given, only the admin flag from setCloudState() is left
    // to decide. It must therefore have survived the logged-out call before.
    for (const char* name : {"saveCloudButton", "changeTemplateButton", "updateButton"})
        QCOMPARE(!child<QPushButton>(dialog, name)->isHidden(), state.at(0));
}

void TestCheckErrorDialog::adjustRowSpacing()
{
    CheckErrorDialog dialog(nullptr, &m_host);
    QSignalSpy adjust(&dialog, &CheckErrorDialog::adjustRowSpacing);
    click(dialog, "adjustRowButton");
    QCOMPARE(adjust.size(), 1);
}

// The host's lambda plays the part of the user in the reverse check window. It emits that window's
// signal while the window is still open, and the test then looks for the same rows on the
// checker's own signal.
void TestCheckErrorDialog::reverseCheckForwardsTheRows()
{
    CheckErrorDialog dialog(nullptr, &m_host);
    dialog.setModel(&m_model);
    QStringList opened;
    m_host.onExec = [&](QDialog* opening) {
        auto* reverse = qobject_cast<SubtitleReverseCheckDialog*>(opening);
        opened << QString::fromLatin1(opening->metaObject()->className());
        // A wrong type, model or parent ends without emitting, so the count of forwarded signals
        // below stays 0 and the test fails there.
        if (!reverse || reverse->model() != &m_model || reverse->parentWidget() != &dialog)
            return int(QDialog::Rejected);
        emit reverse->reverseSubtitleRequested({4, 1});
        return int(QDialog::Accepted);
    };
    QSignalSpy reversed(&dialog, &CheckErrorDialog::reverseSubtitleRequested);
    click(dialog, "reverseCheckButton");
    QCOMPARE(opened, QStringList{"SubtitleReverseCheckDialog"});
    QCOMPARE(reversed.size(), 1);
    // The rows are given out of order on purpose of the comparison: {4, 1} must arrive as it is,
    // neither sorted nor checked against the model, which is empty here.
    QCOMPARE(reversed.at(0).at(0).value<QList<int>>(), (QList<int>{4, 1}));
    // The opened window must not stay behind as a child, or each click would add another.
    QVERIFY(dialog.findChildren<SubtitleReverseCheckDialog*>().isEmpty());
}

void TestCheckErrorDialog::contentsButtonsEditTheirList_data()
{
    QTest::addColumn<QString>("button");
    QTest::addColumn<int>("ruleId");
    QTest::newRow("translation contains") << "transContainsContentsSettingButton" << 46;
    QTest::newRow("original contains") << "origContainsContentsSettingButton" << 47;
    QTest::newRow("translation starts with") << "transStartsWithContentsSettingButton" << 48;
    QTest::newRow("original starts with") << "origStartsWithContentsSettingButton" << 49;
    QTest::newRow("translation ends with") << "transEndsWithContentsSettingButton" << 50;
    QTest::newRow("original ends with") << "origEndsWithContentsSettingButton" << 51;
}

// Opens the same contents window twice. The first run is rejected and the second accepted, with
// the same edit made in both, so the difference can only come from the answer.
void TestCheckErrorDialog::contentsButtonsEditTheirList()
{
    QFETCH(QString, button);
    QFETCH(int, ruleId);
    CheckErrorDialog dialog(nullptr, &m_host);
    const QString name = QString::fromLatin1(CheckRules::rules().at(ruleId).name);
    dialog.applyTemplateJson(QJsonDocument::fromJson(
        QStringLiteral(R"({"%1": {"contents": ["a", " B"]}})").arg(name).toUtf8()));
    QStringList shown;
    // Captured by reference, so the change to Accepted further down applies to the second click
    // without a new lambda.
    int answer = QDialog::Rejected;
    m_host.onExec = [&](QDialog* opening) {
        auto* contents = qobject_cast<CustomContentsDialog*>(opening);
        if (!contents)
            return int(QDialog::Rejected);
        shown = contents->contents();
        contents->setContents({"x", ""});
        return answer;
    };
    child<QPushButton>(dialog, button)->click();
    QCOMPARE(shown, (QStringList{"a", " B"}));
    // The window's list was already changed to {"x", ""} when it was rejected, yet the rule keeps
    // its old list. The leading space in " B" also shows that entries are not trimmed.
    QCOMPARE(dialog.ruleSettings().contents.at(ruleId), (QStringList{"a", " B"}));
    answer = QDialog::Accepted;
    child<QPushButton>(dialog, button)->click();
    // The empty entry is stored too; accepting does not filter the list.
    QCOMPARE(dialog.ruleSettings().contents.at(ruleId), (QStringList{"x", ""}));
    // Ids 46 to 51 are the six rules with a contents list. The other five must stay empty, which
    // shows that each button is tied to its own rule.
    for (int other = 46; other <= 51; ++other) {
        if (other != ruleId)
            QVERIFY(dialog.ruleSettings().contents.at(other).isEmpty());
    }
}

// Tries to start a second check from inside the first. Both lines have zero duration, so rule 2
// gives two results, while rule 3 finds nothing above its default of 5000.
void TestCheckErrorDialog::oneRunAtATime()
{
    m_model.load(document({line(0, 0), line(10, 10)}));
    CheckErrorDialog dialog(nullptr, &m_host);
    dialog.setModel(&m_model);
    dialog.setTagList({});
    int runs = 0;
    // Called once per run, so the counter tells how many runs really started.
    dialog.setBeforeCheckHandler([&] { ++runs; });
    check(dialog, 2)->setChecked(true);
    check(dialog, 3)->setChecked(true);
    const QStringList controls{"checkButton",        "filterButton", "eliminateButton",
                               "reverseCheckButton", "importButton", "partComboBox",
                               "tagRangeCombo"};
    QStringList enabledDuringTheRun;
    // Starts at -1 so that a timer that never fired cannot be taken for a run without results.
    int rowsDuringTheRun = -1;
    // The click below does not return to an event loop of the test, so this fires before the
    // comparisons only if the check itself processes events. The code inside then runs in the
    // middle of the check.
    QTimer::singleShot(0, &dialog, [&] {
        for (const QString& name : controls) {
            if (child<QWidget>(dialog, name)->isEnabled())
                enabledDuringTheRun << name;
        }
        // Tries both ways in: the button, which is disabled and ignores the click, and the direct
        // call, which no button state can stop and which has to refuse by itself.
        child<QPushButton>(dialog, "checkButton")->click();
        dialog.runCheck();
        rowsDuringTheRun = dialog.checkRun()->resultModel()->rowCount();
    });
    click(dialog, "checkButton");
    QCOMPARE(runs, 1);
    QCOMPARE(rowsDuringTheRun, 2);
    QCOMPARE(enabledDuringTheRun, QStringList());
    QCOMPARE(dialog.checkRun()->resultModel()->rowCount(), 2);
    for (const QString& name : controls)
        QVERIFY2(child<QWidget>(dialog, name)->isEnabled(), qPrintable(name));
    // The table must repaint again once the run is over.
    QVERIFY(child<QTableView>(dialog, "errorTable")->updatesEnabled());
}

// The durations are 6000, 0 and 6600, so rule 2 finds the middle line and rule 3 the other two.
// The results are grouped by rule: the zero line comes first although it is the second line of the
// document.
void TestCheckErrorDialog::resultListFilterAndLocate()
{
    // Starts between its neighbours, so the lines stay in order of start time. Its own text lets
    // the test recognise it in the signal.
    SubtitleDialog zero = line(300, 300);
    zero.ext.translation = QStringLiteral("zero");
    m_model.load(document({line(0, 6000), zero, line(400, 7000)}));
    CheckErrorDialog dialog(nullptr, &m_host);
    dialog.setModel(&m_model);
    dialog.setTagList({});
    check(dialog, 2)->setChecked(true);
    check(dialog, 3)->setChecked(true);
    check(dialog, 9)->setChecked(true); // no line exceeds 18 characters
    // Set before the run, because both the icon in the rule combo and the background of the result
    // cells are expected to carry this colour.
    child<ColorButton>(dialog, "durationGreaterButton")->setColor(QColor("#123456"));
    click(dialog, "checkButton");

    auto* rules = child<QComboBox>(dialog, "errorRangeCombo");
    // Only rules with results are listed. Rule 9 is switched on but finds nothing, so it has no
    // entry.
    QCOMPARE(comboTexts(rules), (QStringList{"all", "Zero duration", "Duration greater"}));
    QCOMPARE(rules->itemData(0).toInt(), -1);
    // The item data holds the rule id, not the position: entry 2 stands for rule 3. The entry
    // "all" carries -1, which is no valid id.
    QCOMPARE(rules->itemData(2).toInt(), 3);
    QCOMPARE(rules->itemIcon(2).pixmap(16, 16).toImage().pixelColor(8, 8), QColor("#123456"));
    QStandardItemModel* results = dialog.checkRun()->resultModel();
    QCOMPARE(results->rowCount(), 3);
    QCOMPARE(results->item(1, CheckRun::TypeColumn)->data(Qt::BackgroundRole).value<QColor>(),
             QColor("#123456"));

    auto* table = child<QTableView>(dialog, "errorTable");
    rules->setCurrentIndex(2);
    // Filtering hides rows in the view and leaves the result model untouched, so the row numbers
    // used below keep their meaning.
    QCOMPARE(QList<bool>({table->isRowHidden(0), table->isRowHidden(1), table->isRowHidden(2)}),
             (QList<bool>{true, false, false}));
    rules->setCurrentIndex(0);
    QVERIFY(!table->isRowHidden(0) && !table->isRowHidden(1) && !table->isRowHidden(2));

    QSignalSpy located(&dialog, &CheckErrorDialog::locateRow);
    table->setCurrentIndex(results->index(0, CheckRun::TypeColumn));
    QCOMPARE(located.size(), 1);
    QCOMPARE(located.at(0).at(0).value<SubtitleDialog>().ext.translation, QStringLiteral("zero"));
    // Emitted by hand. The current cell does not move, so the second locate can only come from the
    // double click.
    emit table->doubleClicked(results->index(0, CheckRun::TypeColumn));
    QCOMPARE(located.size(), 2);
    // The keyboard moves the current row and locates its line too.
    QTest::keyClick(table, Qt::Key_Down);
    QCOMPARE(located.size(), 3);
    // QStandardItem is not a QObject, so qobject_cast cannot be used on the items.
    const auto* second = dynamic_cast<SubtitleModelItem*>(results->item(1, CheckRun::IndexColumn));
    QVERIFY(second);
    QCOMPARE(located.at(2).at(0).value<SubtitleDialog>().start, second->dialog().start);
    QCOMPARE(located.at(2).at(0).value<SubtitleDialog>().end, second->dialog().end);
}

void TestCheckErrorDialog::filterAllSendsVisibleRowsOfTheCurrentPart()
{
    m_model.load(document({line(0, 0), line(0, 9000), line(5, 5)}));
    // Makes the shown row numbers differ from the table rows. The emitted list must still be {0,
    // 2}, which are positions in the model counted from 0.
    m_model.setRowNumberBase(10);
    CheckErrorDialog dialog(nullptr, &m_host);
    dialog.setModel(&m_model);
    dialog.setTagList({});
    check(dialog, 2)->setChecked(true);
    check(dialog, 3)->setChecked(true);
    dialog.show();
    click(dialog, "checkButton");
    QCOMPARE(dialog.checkRun()->resultModel()->rowCount(), 3);
    // The three results are rows 0 and 2 with zero duration and row 1 with 9000. Choosing the
    // first rule hides row 1, so it must be absent from the list sent.
    child<QComboBox>(dialog, "errorRangeCombo")->setCurrentIndex(1); // zero duration only
    QSignalSpy filtered(&dialog, &CheckErrorDialog::filterRows);
    click(dialog, "filterButton");
    QCOMPARE(filtered.size(), 1);
    QCOMPARE(filtered.at(0).at(0).value<QList<int>>(), (QList<int>{0, 2}));
    QVERIFY(dialog.isMinimized());
    QCOMPARE(dialog.checkRun()->resultModel()->rowCount(), 3);

    dialog.clearResults();
    click(dialog, "filterButton");
    QCOMPARE(filtered.size(), 2);
    // Without results the signal is still emitted, with an empty list, so a receiver has to cope
    // with no rows.
    QCOMPARE(filtered.at(1).at(0).value<QList<int>>(), QList<int>());
}

void TestCheckErrorDialog::eliminateOverlap_data()
{
    QTest::addColumn<QList<SubtitleDialog>>("lines");
    QTest::addColumn<QList<int>>("rows"); // empty: nothing is emitted
    // Rows count from 0 and an overlap is reported as the later line of the pair: the line at 50
    // starts before the one from 40 to 60 ends, which gives 3.
    QTest::newRow("line 3 starts before line 2 ends")
        << QList<SubtitleDialog>{line(0, 10), line(20, 30), line(40, 60), line(50, 70)}
        << QList<int>{3};
    // The second line starts at 10, exactly where the first one ends. Touching times do not count
    // as an overlap.
    QTest::newRow("no overlap")
        << QList<SubtitleDialog>{line(0, 10), line(10, 30), line(40, 60)} << QList<int>();
}

void TestCheckErrorDialog::eliminateOverlap()
{
    QFETCH(QList<SubtitleDialog>, lines);
    QFETCH(QList<int>, rows);
    m_model.load(document(lines));
    CheckErrorDialog dialog(nullptr, &m_host);
    dialog.setModel(&m_model);
    dialog.setTagList({});
    check(dialog, 3)->setChecked(true);
    // With a limit of 1 every line here is too long, so the list has results before the click and
    // the clearing can be seen.
    child<SubtitleTimeEdit>(dialog, "durationGreaterTimeEdit")->setValue(1);
    click(dialog, "checkButton");
    QVERIFY(dialog.checkRun()->resultModel()->rowCount() > 0);
    QSignalSpy eliminated(&dialog, &CheckErrorDialog::eliminateOverlapRows);
    click(dialog, "eliminateButton");
    QCOMPARE(eliminated.size(), rows.isEmpty() ? 0 : 1);
    if (!rows.isEmpty())
        QCOMPARE(eliminated.at(0).at(0).value<QList<int>>(), rows);
    // The results and the rule combo are emptied whether or not an overlap was found. The combo
    // loses its "all" entry as well.
    QCOMPARE(dialog.checkRun()->resultModel()->rowCount(), 0);
    QCOMPARE(child<QComboBox>(dialog, "errorRangeCombo")->count(), 0);
}

// In the shared list the overlaps are at rows 1 and 3. `pageMends` tells whether the receiver of
// the signal really changes the model.
void TestCheckErrorDialog::eliminateOverlapSaysHowMany_data()
{
    QTest::addColumn<QList<SubtitleDialog>>("lines");
    QTest::addColumn<bool>("pageMends");
    QTest::addColumn<QString>("told");
    const QList<SubtitleDialog> twoOverlaps{line(0, 25), line(20, 30), line(40, 60), line(50, 70)};
    QTest::newRow("two mended") << twoOverlaps << true << "2 overlap(s) eliminated";
    QTest::newRow("a locked table keeps them") << twoOverlaps << false << "0 overlap(s) eliminated";
    QTest::newRow("none") << QList<SubtitleDialog>{line(0, 10), line(10, 30)} << true
                          << "0 overlap(s) eliminated";
}

// The number told is that of the overlaps that are gone afterwards, not of the rows sent: a
// receiver that leaves the model alone gives 0. No check is run first, so eliminating does not
// depend on a result list.
void TestCheckErrorDialog::eliminateOverlapSaysHowMany()
{
    QFETCH(QList<SubtitleDialog>, lines);
    QFETCH(bool, pageMends);
    QFETCH(QString, told);
    m_model.load(document(lines));
    m_host.toasts.clear();
    CheckErrorDialog dialog(nullptr, &m_host);
    dialog.setModel(&m_model);
    // The page ends each line before the next one starts.
    connect(&dialog, &CheckErrorDialog::eliminateOverlapRows, this, [&](const QList<int>& rows) {
        for (int row : rows) {
            if (!pageMends)
                continue;
            // An overlapping row always has a line before it, so `row - 1` is valid. For row 1,
            // which starts at 20, the end of row 0 goes from 25 to 19.
            SubtitleDialog before = m_model.dialogAt(row - 1);
            before.end = m_model.dialogAt(row).start - 1;
            m_model.updateDialog(row - 1, before);
        }
    });
    // The receiver is connected directly and changes the model during this click, so the count can
    // be taken before click() returns.
    click(dialog, "eliminateButton");
    QCOMPARE(m_host.toasts, QStringList{told});
}

// The part column is only useful when results can come from more than the whole current part. Each
// step moves one combo and compares the column at once, without running a check.
void TestCheckErrorDialog::partColumnFollowsThePartRange()
{
    CheckErrorDialog dialog(nullptr, &m_host);
    dialog.setModel(&m_model);
    SubCtx::SubtitleTag tag;
    tag.top = QStringLiteral("g");
    tag.name = QStringLiteral("red");
    dialog.setTagList({tag});
    auto* parts = child<QComboBox>(dialog, "partComboBox");
    auto* tags = child<QComboBox>(dialog, "tagRangeCombo");
    auto* table = child<QTableView>(dialog, "errorTable");
    QCOMPARE(comboTexts(parts), (QStringList{"curPart", "allPart"}));
    QCOMPARE(comboTexts(tags), (QStringList{"all", "no tagged", "red"}));
    // The data of a tag entry holds group and name together, so the entry does not depend on the
    // shown text, which is the name alone.
    QCOMPARE(tags->itemData(2).value<CheckRun::Tag>(), CheckRun::Tag("g", "red"));
    QVERIFY(table->isColumnHidden(CheckRun::PartColumn));
    parts->setCurrentIndex(1);
    QVERIFY(!table->isColumnHidden(CheckRun::PartColumn));
    parts->setCurrentIndex(0);
    QVERIFY(table->isColumnHidden(CheckRun::PartColumn));
    // The tag combo moves the column too: a tag shows it, "all" hides it again.
    tags->setCurrentIndex(2);
    QVERIFY(!table->isColumnHidden(CheckRun::PartColumn));
    tags->setCurrentIndex(0);
    QVERIFY(table->isColumnHidden(CheckRun::PartColumn));
    parts->setCurrentIndex(1);
    dialog.setTagList({});
    // The new tag list also puts the part combo back to the current part. The two tag entries left
    // are the fixed ones, "all" and "no tagged".
    QCOMPARE(parts->currentIndex(), 0);
    QCOMPARE(tags->count(), 2);
    QVERIFY(table->isColumnHidden(CheckRun::PartColumn));
}

// The numbers are combo positions: part 1 is "allPart", and tag 2 is the first real tag after the
// two fixed entries.
void TestCheckErrorDialog::partColumnLeavesWithAResetRange_data()
{
    QTest::addColumn<int>("part");
    QTest::addColumn<int>("tag");
    QTest::newRow("all parts") << 1 << 0;
    QTest::newRow("a tag") << 0 << 2;
    QTest::newRow("a tag in all parts") << 1 << 2;
}

// A new tag list puts the range back to the whole current part, whichever combo narrowed it.
void TestCheckErrorDialog::partColumnLeavesWithAResetRange()
{
    QFETCH(int, part);
    QFETCH(int, tag);
    CheckErrorDialog dialog(nullptr, &m_host);
    dialog.setModel(&m_model);
    SubCtx::SubtitleTag red;
    red.name = QStringLiteral("red");
    dialog.setTagList({red});
    auto* table = child<QTableView>(dialog, "errorTable");
    child<QComboBox>(dialog, "partComboBox")->setCurrentIndex(part);
    child<QComboBox>(dialog, "tagRangeCombo")->setCurrentIndex(tag);
    // Makes sure the column was visible first, so that finding it hidden below is due to the new
    // tag list.
    QVERIFY(!table->isColumnHidden(CheckRun::PartColumn));
    // The list is the same as before, which shows that the reset does not depend on a change in
    // the tags.
    dialog.setTagList({red});
    QVERIFY(table->isColumnHidden(CheckRun::PartColumn));
}

// Closing hides the window and writes its template text to the global setting, so the saved text
// must equal what the window reports itself.
void TestCheckErrorDialog::closeButtonHidesAndKeepsTheState()
{
    CheckErrorDialog dialog(nullptr, &m_host);
    dialog.show();
    check(dialog, 5)->setChecked(true);
    child<QSpinBox>(dialog, "spacingSpin")->setValue(250);
    click(dialog, "closeButton");
    QVERIFY(dialog.isHidden());
    const QString saved = GlobalSettings::instance()->value(GlobalSettings::CheckErrorSetting);
    QCOMPARE(saved, dialog.templateText());
    const QJsonObject spacing =
        QJsonDocument::fromJson(saved.toUtf8()).object().value("RowSpacingLess").toObject();
    // Compares the whole object, so an extra member in the saved rule would fail as well. The
    // order of the members does not matter.
    QCOMPARE(spacing, (QJsonObject{{"enabled", true}, {"spacing", 250}}));
}

// Supplies main() with an application object, which widgets need. The moc output is included after
// it because the Q_OBJECT class is declared in a source file and not in a header.
QTEST_MAIN(TestCheckErrorDialog)
#include "tst_checkerrordialog.moc"
