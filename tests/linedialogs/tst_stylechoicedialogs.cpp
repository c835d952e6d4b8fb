// The ASS style choice dialogs: the style boxes filled from the selection's common values, the
// layer box of lines with different layers, "view" reporting only real style changes, and the
// template name's limits.

#include "Frames/linedialogs/inputtemplatenamedialog.h"
#include "Frames/linedialogs/stylesettingdialog.h"
#include "widgets/common_dialogs.h"
#include "ass/assstyleeditdialog.h"
#include "formats/assparser.h"
#include "tests/linedialogs/modalanswer.h"
#include "tests/support/memorysubtitlemodel.h"

#include <QComboBox>
#include <QDoubleSpinBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QSpinBox>
#include <QtTest>

namespace {

using Names = QStringList;
using NameSet = QSet<QString>;

// Starts from the parser's defaults so that the style has its full set of fields, then fixes the
// ones that matter here. Two styles made this way differ in their name alone, and calling it again
// gives an equal value to compare a reported style with.
SubCtx::SubtitleStyle style(const QString& name)
{
    SubCtx::SubtitleStyle fields;
    const QMap<QString, QString>& defaults = AssParser::defaultStyleValues();
    for (auto it = defaults.begin(); it != defaults.end(); ++it)
        fields.insert(it.key(), it.value());
    fields.insert("Name", name);
    fields.insert("Fontname", "Noto Sans");
    fields.insert("Fontsize", "48");
    fields.insert("PrimaryColour", "&H00FFFFFF");
    fields.insert("SecondaryColour", "&H000000FF");
    fields.insert("OutlineColour", "&H00000000");
    // Written by most files as -1; the editor writes its flags as 1.
    fields.insert("Bold", "-1");
    return fields;
}

// Lists the entries in box order with repeats kept, so a comparison also catches a wrong position
// or a doubled entry.
QStringList itemTexts(const QComboBox* box)
{
    QStringList texts;
    for (int i = 0; i < box->count(); ++i)
        texts.append(box->itemText(i));
    return texts;
}

} // namespace

// Tests the dialogs with one document model that is loaded once, before the first test, and then
// shared. Dialogs opened from within a dialog do not run for real: a test installs a handler that
// plays the user, and cleanup() takes it away again. Most checks come as a data function with its
// rows and a test function of the same name that runs once per row.
class TestStyleChoiceDialogs : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanup();
    void styleBoxStartsOnTheCommonValue_data();
    void styleBoxStartsOnTheCommonValue();
    void manyStyles();
    void layerBox_data();
    void layerBox();
    void viewWithoutAStyleOpensNothing_data();
    void viewWithoutAStyleOpensNothing();
    void viewReportsOnlyARealChange_data();
    void viewReportsOnlyARealChange();
    void templateNameLimits_data();
    void templateNameLimits();
    void templateNameTypedDown();

private:
    // Offers the two styles that initTestCase() puts into the model, so "view" can find them there
    // by name. The three sets are the style names in use for whole lines, translations and
    // originals; a layer of -1 means that the lines differ.
    std::unique_ptr<StyleSettingDialog> settingDialog(const NameSet& lines, const NameSet& translations,
                                                      const NameSet& originals, int layer)
    {
        return std::make_unique<StyleSettingDialog>(&model, Names{"Default", "Alt"}, lines,
                                                    translations, originals, layer);
    }

    MemoryModel model;
};

void TestStyleChoiceDialogs::initTestCase()
{
    SubCtx::SubtitleData document;
    document.styles = {style("Default"), style("Alt")};
    document.scriptInfo.insert("PlayResX", "1920");
    document.scriptInfo.insert("PlayResY", "1080");
    document.scriptInfo.insert("ScaledBorderAndShadow", "yes");
    model.load(document);
}

void TestStyleChoiceDialogs::cleanup()
{
    // The handlers capture local variables of the test by reference. One left installed would
    // refer to variables that no longer exist once the test has returned.
    Common::setDialogHandler({});
}

void TestStyleChoiceDialogs::styleBoxStartsOnTheCommonValue_data()
{
    QTest::addColumn<Names>("styleNames");
    // The set holds the distinct style names of the selection. Exactly one entry means a common
    // value, which the box starts on; none or several make it start on "(No modify)", which does
    // not apply. The translation and original boxes also end with "(Clear)".
    QTest::addColumn<NameSet>("common");
    QTest::addColumn<Names>("lineBox");
    QTest::addColumn<Names>("translationBox");
    QTest::addColumn<QString>("current");
    QTest::addColumn<bool>("applies");
    QTest::addColumn<QString>("name");
    const Names two{"Default", "Alt"};
    QTest::newRow("all Default") << two << NameSet{"Default"} << two
                                 << Names{"Default", "Alt", "(Clear)"} << "Default" << true
                                 << "Default";
    QTest::newRow("two styles") << two << NameSet{"Default", "Alt"}
                                << Names{"Default", "Alt", "(No modify)"}
                                << Names{"Default", "Alt", "(No modify)", "(Clear)"}
                                << "(No modify)" << false << "";
    // A set holding one empty name is not an empty set: the lines agree on having no style, so an
    // empty entry is added and applies. The next row, with nothing in the set, starts on "(No
    // modify)".
    QTest::newRow("no line has one") << two << NameSet{""} << Names{"Default", "Alt", ""}
                                     << Names{"Default", "Alt", "", "(Clear)"} << "" << true << "";
    QTest::newRow("empty set") << two << NameSet{} << Names{"Default", "Alt", "(No modify)"}
                               << Names{"Default", "Alt", "(No modify)", "(Clear)"}
                               << "(No modify)" << false << "";
    // Names match exactly, so "default" is not taken for "Default" but joins the list as an entry
    // of its own.
    QTest::newRow("letter case counts") << two << NameSet{"default"}
                                        << Names{"Default", "Alt", "default"}
                                        << Names{"Default", "Alt", "default", "(Clear)"}
                                        << "default" << true << "default";
    QTest::newRow("markup in a name") << Names{"<b>Sign</b>", "Alt"} << NameSet{"<b>Sign</b>"}
                                      << Names{"<b>Sign</b>", "Alt"}
                                      << Names{"<b>Sign</b>", "Alt", "(Clear)"} << "<b>Sign</b>"
                                      << true << "<b>Sign</b>";
    // A repeated style name is listed once, at its first position.
    QTest::newRow("same name twice") << Names{"Default", "Alt", "Default"} << NameSet{"Alt"}
                                     << two << Names{"Default", "Alt", "(Clear)"} << "Alt" << true
                                     << "Alt";
    // The style's name equals the caption of the clearing entry, so the text appears twice. The
    // first entry must return the name and the last one an empty name, which means the choice
    // cannot be told from the text alone.
    QTest::newRow("a style named like an entry") << Names{"(Clear)"} << NameSet{"(Clear)"}
                                                 << Names{"(Clear)"} << Names{"(Clear)", "(Clear)"}
                                                 << "(Clear)" << true << "(Clear)";
}

void TestStyleChoiceDialogs::styleBoxStartsOnTheCommonValue()
{
    QFETCH(Names, styleNames);
    QFETCH(NameSet, common);
    QFETCH(Names, lineBox);
    QFETCH(Names, translationBox);
    QFETCH(QString, current);
    QFETCH(bool, applies);
    QFETCH(QString, name);
    // The same set goes to the three boxes, so one row checks the line box and the two boxes with
    // "(Clear)" together.
    StyleSettingDialog dialog(&model, styleNames, common, common, common, 0);
    auto* lines = child<QComboBox>(&dialog, "styleAttrCombo");
    auto* translations = child<QComboBox>(&dialog, "transStyleCombo");
    QCOMPARE(itemTexts(lines), lineBox);
    QCOMPARE(itemTexts(translations), translationBox);
    QCOMPARE(itemTexts(child<QComboBox>(&dialog, "originalStyleCombo")), translationBox);
    QCOMPARE(lines->currentText(), current);
    QCOMPARE(translations->currentText(), current);
    QCOMPARE(dialog.isStyleAttrModified(), applies);
    QCOMPARE(dialog.isTranslationStyleModified(), applies);
    QCOMPARE(dialog.styleAttr(), name);
    QCOMPARE(dialog.originalStyle(), name);

    // The last entry is "(Clear)". It reports a modification with an empty name, whereas "(No
    // modify)" gives an empty name without one, so the name has a meaning only together with the
    // modified state.
    translations->setCurrentIndex(translations->count() - 1);
    QVERIFY(dialog.isTranslationStyleModified());
    QCOMPARE(dialog.translationStyle(), QString());
}

void TestStyleChoiceDialogs::manyStyles()
{
    Names names;
    for (int i = 0; i < 500; ++i)
        names.append(QStringLiteral("Style %1").arg(i));
    // "Style 499" and "Style 7" are in the list and need no extra entry. The translation set is
    // empty, so its box gets "(No modify)" and "(Clear)" on top: 500 + 2 = 502.
    StyleSettingDialog dialog(&model, names, {"Style 499"}, {}, {"Style 7"}, 0);
    QCOMPARE(child<QComboBox>(&dialog, "styleAttrCombo")->count(), 500);
    QCOMPARE(child<QComboBox>(&dialog, "transStyleCombo")->count(), 502);
    QCOMPARE(dialog.styleAttr(), QStringLiteral("Style 499"));
    QCOMPARE(dialog.originalStyle(), QStringLiteral("Style 7"));
    QVERIFY(!dialog.isTranslationStyleModified());
}

void TestStyleChoiceDialogs::layerBox_data()
{
    QTest::addColumn<int>("initial");
    QTest::addColumn<QString>("shown");
    QTest::addColumn<int>("chosen");
    // Choosing 0 for lines with different layers is a real change; 0 must not be mistaken for
    // "nothing chosen".
    QTest::newRow("different layers, 0 chosen") << -1 << "(No modify)" << 0;
    QTest::newRow("different layers, 3 chosen") << -1 << "(No modify)" << 3;
    QTest::newRow("one layer") << 2 << "2" << 0;
    QTest::newRow("one layer 0") << 0 << "0" << 999;
    // A layer from the document above the usual range must be shown and returned as 1500, because
    // a silent cut would look like a change made by the user.
    QTest::newRow("above the box's range") << 1500 << "1500" << 1;
}

void TestStyleChoiceDialogs::layerBox()
{
    QFETCH(int, initial);
    QFETCH(QString, shown);
    QFETCH(int, chosen);
    const auto dialog = settingDialog({"Default"}, {}, {}, initial);
    auto* spin = child<QSpinBox>(dialog.get(), "spinBoxLayer");
    QCOMPARE(spin->text(), shown);
    QCOMPARE(dialog->layer(), initial);
    QVERIFY(!dialog->isLayerModified());
    spin->setValue(chosen);
    QVERIFY(dialog->isLayerModified());
    QCOMPARE(dialog->layer(), chosen);
    // The state compares with the starting value, so returning to it clears the change. In the -1
    // rows this also needs -1 to stay selectable after another layer was picked.
    spin->setValue(initial);
    QVERIFY(!dialog->isLayerModified());
}

void TestStyleChoiceDialogs::viewWithoutAStyleOpensNothing_data()
{
    QTest::addColumn<QString>("button");
    QTest::addColumn<QString>("box");
    QTest::addColumn<int>("index");
    // The indexes fit the dialog built in the test below. Two differing line styles give Default,
    // Alt, "(No modify)", so index 2; the translation box adds "(Clear)" at index 3; the original
    // box has the empty common value at index 2.
    QTest::newRow("(No modify)") << "stylePushButton" << "styleAttrCombo" << 2;
    QTest::newRow("(Clear)") << "translationStylePushButton" << "transStyleCombo" << 3;
    QTest::newRow("empty common value") << "originalStylePushButton" << "originalStyleCombo" << 2;
}

void TestStyleChoiceDialogs::viewWithoutAStyleOpensNothing()
{
    QFETCH(QString, button);
    QFETCH(QString, box);
    QFETCH(int, index);
    int opened = 0;
    // Takes the place of running a dialog, so nothing blocks the test. It counts the calls and
    // answers as if the user had closed the dialog.
    Common::setDialogHandler([&opened](QDialog*) {
        ++opened;
        return int(QDialog::Rejected);
    });
    const auto dialog = settingDialog({"Default", "Alt"}, {"Default", "Alt"}, {""}, 0);
    child<QComboBox>(dialog.get(), qPrintable(box))->setCurrentIndex(index);
    child<QPushButton>(dialog.get(), qPrintable(button))->click();
    QCOMPARE(opened, 0);
}

void TestStyleChoiceDialogs::viewReportsOnlyARealChange_data()
{
    QTest::addColumn<double>("fontSize");
    QTest::addColumn<bool>("accepted");
    QTest::addColumn<bool>("reported");
    // 48 is the size that style() sets, so nothing changes. The editor writes Bold as 1 where the
    // style holds -1; both mean bold, so this difference in form must not be reported.
    QTest::newRow("Ok, untouched") << 48.0 << true << false;
    QTest::newRow("Ok, changed") << 60.0 << true << true;
    // The size is changed before closing, and still nothing may be reported without Ok.
    QTest::newRow("closed, changed") << 60.0 << false << false;
}

void TestStyleChoiceDialogs::viewReportsOnlyARealChange()
{
    QFETCH(double, fontSize);
    QFETCH(bool, accepted);
    QFETCH(bool, reported);
    bool nameReadOnly = false;
    // Plays the user inside the style editor. Another kind of dialog is rejected at once, which
    // leaves nameReadOnly false and fails the test at the check after the click.
    Common::setDialogHandler([&](QDialog* shown) {
        auto* editor = qobject_cast<AssStyleEditDialog*>(shown);
        if (!editor)
            return int(QDialog::Rejected);
        nameReadOnly = child<QLineEdit>(editor, "styleNameEdit")->isReadOnly();
        child<QDoubleSpinBox>(editor, "fontSizeSpin")->setValue(fontSize);
        if (!accepted)
            return int(QDialog::Rejected);
        child<QPushButton>(editor, "okButton")->click();
        // The click on Ok has set the result, so the caller receives what a real run would have
        // returned.
        return editor->result();
    });
    const auto dialog = settingDialog({"Alt"}, {}, {}, 0);
    QSignalSpy modified(dialog.get(), &StyleSettingDialog::modifyFileStyle);
    child<QPushButton>(dialog.get(), "stylePushButton")->click();
    // The view button opens the style for editing its look, not for renaming it.
    QVERIFY(nameReadOnly);
    QCOMPARE(modified.size(), reported ? 1 : 0);
    if (reported) {
        // The signal carries the style name, the old style and the new one, in that order. The old
        // one must equal the stored style, including its Bold of -1.
        QCOMPARE(modified.at(0).at(0).toString(), QStringLiteral("Alt"));
        QCOMPARE(modified.at(0).at(1).value<SubCtx::SubtitleStyle>(), style("Alt"));
        const auto newStyle = modified.at(0).at(2).value<SubCtx::SubtitleStyle>();
        // Compared as a number, so the way the size is written as text does not matter.
        QCOMPARE(newStyle.value("Fontsize").toDouble(), 60.0);
        QCOMPARE(newStyle.value("Name").toString(), QStringLiteral("Alt"));
    }
    // The boxes stay as they were.
    QCOMPARE(dialog->styleAttr(), QStringLiteral("Alt"));
}

void TestStyleChoiceDialogs::templateNameLimits_data()
{
    QTest::addColumn<QString>("proposal");
    QTest::addColumn<QString>("tip");
    QTest::addColumn<bool>("accepts");
    const QString lengthTip = "Template names cannot exceed 50 characters, please check.";
    QTest::newRow("plain") << "Film styles" << "" << true;
    QTest::newRow("50 characters") << QString(50, 'a') << "" << true;
    // 60 is over the limit of 50 but is still kept whole and refused with a tip, so the user can
    // shorten the name rather than find it cut.
    QTest::newRow("60 characters") << QString(60, 'a') << lengthTip << false;
    QTest::newRow("markup") << "<b>Bold</b> styles" << "" << true;
    QTest::newRow("spaces kept") << "  padded  " << "" << true;
    // The line feed must survive in the proposal: the name is refused, not quietly repaired, and
    // templateName() returns it as given.
    QTest::newRow("line feed")
        << "two\nlines" << "Template names cannot hold line breaks, tabs or other control characters."
        << false;
}

void TestStyleChoiceDialogs::templateNameLimits()
{
    QFETCH(QString, proposal);
    QFETCH(QString, tip);
    QFETCH(bool, accepts);
    InputTemplateNameDialog dialog(proposal);
    // Checked as soon as the dialog is built.
    QCOMPARE(child<QLabel>(&dialog, "tipLabel")->text(), tip);
    // Shown first so that the visibility after the click tells an accepted name from a refused
    // one.
    dialog.show();
    child<QPushButton>(&dialog, "okButton")->click();
    QCOMPARE(dialog.result() == QDialog::Accepted, accepts);
    QCOMPARE(dialog.isVisible(), !accepts);
    QCOMPARE(dialog.templateName(), proposal);
}

void TestStyleChoiceDialogs::templateNameTypedDown()
{
    InputTemplateNameDialog dialog(QString(120, 'x'));
    auto* edit = child<QLineEdit>(&dialog, "tplNameEdit");
    auto* tip = child<QLabel>(&dialog, "tipLabel");
    // The field itself holds at most 100 characters, so a proposal of 120 is cut there, while the
    // limit for accepting stays 50.
    QCOMPARE(dialog.templateName().size(), 100);
    dialog.show();
    // 51 is the first length that is refused.
    edit->setText(QString(51, 'x'));
    child<QPushButton>(&dialog, "okButton")->click();
    QVERIFY(dialog.isVisible());
    // An empty name is refused as well, with a tip of its own; the tip changes with the text,
    // before Ok is pressed.
    edit->clear();
    QCOMPARE(tip->text(), QStringLiteral("The template name cannot be empty."));
    child<QPushButton>(&dialog, "okButton")->click();
    QVERIFY(dialog.isVisible());
    // Exactly 50 is still allowed, so the tip vanishes and the Ok that was refused twice now
    // closes the dialog.
    edit->setText(QString(50, 'x'));
    QVERIFY(tip->text().isEmpty());
    child<QPushButton>(&dialog, "okButton")->click();
    QCOMPARE(dialog.result(), int(QDialog::Accepted));
}

QTEST_MAIN(TestStyleChoiceDialogs)
#include "tst_stylechoicedialogs.moc"
