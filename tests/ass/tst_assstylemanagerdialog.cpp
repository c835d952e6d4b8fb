/*
 * Drives the style manager dialog by finding its child widgets by object name, setting them and
 * clicking them, then checks three places: the file data the dialog hands back, the stored
 * templates and the signals it emits. Message boxes, file choosers and nested dialogs go to
 * handlers installed before each test, so no test waits for a user. Those handlers read the
 * members at call time, so a test sets its answer or path first and clicks afterwards. Templates
 * live in the shared AssStyleManager and outlast a single test, so tests remove names they depend
 * on before adding or importing them.
 */
#include "widgets/common_boxes.h"
#include "widgets/common_dialogs.h"
#include "widgets/common_filechooser.h"
#include "core/common_files.h"
#include "ass/assstyleeditdialog.h"
#include "ass/assstylemanager.h"
#include "Frames/asseditor/assstylemanagerdialog.h"
#include "formats/subtitleparserbase.h"
#include "tests/support/memorysubtitlemodel.h"

#include <QComboBox>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QSignalSpy>
#include <QSpinBox>
#include <QTemporaryDir>
#include <QtTest>

using SubCtx::SubtitleData;
using SubCtx::SubtitleStyle;

namespace {

// Compared as a whole string, so the space on either side of the line break counts.
const QString kNotice = "We recalculated the size of the font margin border shadow \n for you "
                        "based on the new resolution";
// A mask for 1920 by 1080 with corners at 100,100 and 500,300. Scaling by two thirds does not
// divide evenly, which makes the rounding visible in scaleAssCode.
const QString kRectangle = "{\\p1\\bord0\\shad0\\an7\\pos(0, 0)\\1c&H000000&\\clip(0, 0, 1920, "
                           "1080)}m 100 100 l 500 100 500 300 100 300{\\p0}";
const QString kCurves = "{\\p1\\bord0\\shad0\\an7\\pos(0, 0)\\1c&H000000&\\clip(0, 0, 1920, "
                        "1080)}m 0 0 b 960 0 960 540 1920 540 b 960 540 960 1080 0 1080{\\p0}";

// Only the name and size differ from the dialog's default style. Tests that look at other fields,
// such as MarginV or Outline, therefore depend on those defaults.
SubtitleStyle style(const QString& name, int size)
{
    SubtitleStyle style = AssStyleManagerDialog::defaultStyle();
    style.insert("Name", name);
    style.insert("Fontsize", size);
    return style;
}

// The width decides for both resolution keys: with 0 neither is written and the height is ignored,
// which gives a file without a resolution.
SubtitleData assFile(int width, int height, const QList<SubtitleStyle>& styles)
{
    SubtitleData file;
    file.subType = 1;
    if (width > 0) {
        file.scriptInfo.insert("PlayResX", width);
        file.scriptInfo.insert("PlayResY", height);
    }
    file.styles = styles;
    return file;
}

// Matches the text the list shows, not the stored style name. If nothing matches, value(0) yields
// a null item and no row is current, so the check after the next click fails instead of the lookup
// crashing.
void select(QListWidget* list, const QString& text)
{
    list->setCurrentItem(list->findItems(text, Qt::MatchExactly).value(0));
}

} // namespace

// Qt Test runs the private slots as tests in declared order, apart from init and cleanup, which
// surround each run, and the slots ending in _data, which supply rows to the test of the same
// name.
class TestAssStyleManagerDialog : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void fileWithoutResolutionGetsDefaultOnOk();
    void zeroWidthRemovesTheResolution();
    void templateHeightCommitsOnOk();
    void widthOnlyRescalesNothing();
    void builtinsCannotBeRemoved();
    void copyTemplateProposesFreeName();
    void renameList();
    void copyToFileAsksForSameNameIgnoringCase();
    void copyToFileNotice_data();
    void copyToFileNotice();
    void copyToTemplateRescalesAndNotices();
    void applyToFile();
    void scaleAssCode_data();
    void scaleAssCode();
    void scaleAssCodeWithoutOldResolution();
    void importAndExport_data();
    void importAndExport();
    void importOverwritesUnderExistingName();
    void importRefusesNames();
    void twoLanguageStylesShowLabelsKeepNames();

private:
    QString newTemplate(const QString& name);

    // Texts of the boxes that do not have exactly two buttons, in the order shown.
    QStringList m_boxes;
    // Texts of the two-button boxes, kept apart so that a test can check notices and questions
    // separately.
    QStringList m_questions;
    bool m_answer = true;
    // The single path returned by every file chooser, for export as well as import. Set it again
    // before each click that opens one.
    QString m_chosenPath;
    // Plays the user in nested dialogs. Its return value is handed back as the dialog's result.
    std::function<int(QDialog*)> m_dialogs;
    std::unique_ptr<QTemporaryDir> m_dir;
};

void TestAssStyleManagerDialog::init()
{
    m_boxes.clear();
    m_questions.clear();
    m_answer = true;
    m_chosenPath.clear();
    // A test that expects no nested dialog still gets an answer: the dialog counts as cancelled.
    m_dialogs = [](QDialog*) { return int(QDialog::Rejected); };
    // A new directory for each run, so exported files never meet leftovers; replacing the pointer
    // deletes the previous directory.
    m_dir = std::make_unique<QTemporaryDir>();
    Common::setMessageBoxHandler([this](const Common::MessageBoxRequest& request) {
        // The number of buttons is what tells a question from a plain notice. The return value is
        // the index of the button pressed.
        if (request.buttons.size() == 2) {
            m_questions << request.text;
            // Yes is the second button of the question box.
            return m_answer ? 1 : 0;
        }
        m_boxes << request.text;
        return 0;
    });
    Common::setFileChooserHandler(
        [this](const Common::FileChooserRequest&) { return QStringList{m_chosenPath}; });
    // Calls through m_dialogs instead of copying it, so a test can assign a new function without
    // installing the handler again.
    Common::setDialogHandler([this](QDialog* dialog) { return m_dialogs(dialog); });
}

void TestAssStyleManagerDialog::cleanup()
{
    // The handlers capture this test object, so they are emptied after each run, including one
    // that failed.
    Common::setMessageBoxHandler({});
    Common::setFileChooserHandler({});
    Common::setDialogHandler({});
}

// A template of its own, made current; the built-ins stay untouched for other tests.
QString TestAssStyleManagerDialog::newTemplate(const QString& name)
{
    // Two styles at 384 by 288, so a factor in the tests is simply the other height divided by
    // 288. The defaults left by style() matter too: templateHeightCommitsOnOk doubles them.
    SubtitleData document = assFile(384, 288, {style("Top", 20), style("Bottom", 14)});
    document.customInfo.insert("TranslationTextStyle", "Top");
    document.customInfo.insert("OriginalTextStyle", "Bottom");
    // Data-driven tests call this once per row with the same name, so the template of the previous
    // row has to go first. Callers select the new one in templateCombo themselves.
    AssStyleManager::instance()->removeTemplate(name);
    AssStyleManager::instance()->addTemplate(name, document);
    return name;
}

void TestAssStyleManagerDialog::fileWithoutResolutionGetsDefaultOnOk()
{
    AssStyleManagerDialog dialog(assFile(0, 0, {style("Default", 20)}));
    // The boxes offer 384 by 288 although the file has no resolution. It reaches the script info
    // when OK is clicked.
    QCOMPARE(dialog.findChild<QSpinBox*>("filePlayResXSpin")->value(), 384);
    QCOMPARE(dialog.findChild<QSpinBox*>("filePlayResYSpin")->value(), 288);
    dialog.findChild<QPushButton*>("okButton")->click();
    QCOMPARE(dialog.result(), int(QDialog::Accepted));
    const SubtitleData file = dialog.fileData();
    QCOMPARE(file.scriptInfo.value("PlayResX").toInt(), 384);
    QCOMPARE(file.scriptInfo.value("PlayResY").toInt(), 288);
    // Taking on the default resolution is not a change of resolution: the size stays 20 and no
    // notice appears.
    QCOMPARE(file.styles.first().value("Fontsize").toInt(), 20);
    QVERIFY(m_boxes.isEmpty());
}

void TestAssStyleManagerDialog::zeroWidthRemovesTheResolution()
{
    AssStyleManagerDialog dialog(assFile(1920, 1080, {style("Default", 60)}));
    // Only the width is set to 0, yet both keys must disappear. The height box still holds 1080 at
    // that point.
    dialog.findChild<QSpinBox*>("filePlayResXSpin")->setValue(0);
    dialog.findChild<QPushButton*>("okButton")->click();
    QVERIFY(!dialog.fileData().scriptInfo.contains("PlayResX"));
    QVERIFY(!dialog.fileData().scriptInfo.contains("PlayResY"));
}

void TestAssStyleManagerDialog::templateHeightCommitsOnOk()
{
    const QString name = newTemplate("Tall");
    AssStyleManagerDialog dialog(assFile(384, 288, {}));
    auto* combo = dialog.findChild<QComboBox*>("templateCombo");
    combo->setCurrentText(name);
    // Doubles the height from 288 to 576 while the width stays at 384, so the expected factor of 2
    // can only come from the height.
    dialog.findChild<QSpinBox*>("tplPlayResYSpin")->setValue(576);
    SubtitleData stored;
    QVERIFY(AssStyleManager::instance()->templateData(name, stored));
    QCOMPARE(stored.styles.first().value("Fontsize").toInt(), 20); // still pending
    dialog.findChild<QPushButton*>("okButton")->click();
    // Read again because stored is a copy from before the commit. Size 20 becomes 40, and the
    // default margin and outline double to 20 and 4.
    QVERIFY(AssStyleManager::instance()->templateData(name, stored));
    QCOMPARE(stored.styles.first().value("Fontsize").toDouble(), 40.0);
    QCOMPARE(stored.styles.first().value("MarginV").toInt(), 20);
    QCOMPARE(stored.styles.first().value("Outline").toDouble(), 4.0);
    QCOMPARE(stored.scriptInfo.value("PlayResY").toInt(), 576);
    // The commit has to reach the template's file on disk as well as the manager's data.
    QVERIFY(Common::readFile(AssStyleManager::templatePath(name)).contains("PlayResY: 576"));
    // One notice for the whole template, although it holds two styles.
    QCOMPARE(m_boxes, QStringList{kNotice});
}

void TestAssStyleManagerDialog::widthOnlyRescalesNothing()
{
    const QString name = newTemplate("Wide");
    AssStyleManagerDialog dialog(assFile(384, 288, {}));
    auto* combo = dialog.findChild<QComboBox*>("templateCombo");
    combo->setCurrentText(name);
    // 384 to 512 is a factor of 4/3, which would turn size 20 into about 26.7 if the width
    // counted.
    dialog.findChild<QSpinBox*>("tplPlayResXSpin")->setValue(512);
    // Switching to another template commits the pending width without OK.
    combo->setCurrentText("Black");
    SubtitleData stored;
    QVERIFY(AssStyleManager::instance()->templateData(name, stored));
    QCOMPARE(stored.styles.first().value("Fontsize").toInt(), 20);
    QCOMPARE(stored.scriptInfo.value("PlayResX").toInt(), 512);
}

void TestAssStyleManagerDialog::builtinsCannotBeRemoved()
{
    // Added before the dialog is built, so that the combo box can offer it beside the built-ins.
    newTemplate("Mine");
    AssStyleManagerDialog dialog(assFile(384, 288, {}));
    auto* combo = dialog.findChild<QComboBox*>("templateCombo");
    auto* remove = dialog.findChild<QPushButton*>("removeTplButton");
    for (const char* builtin : {"Black", "Blue", "Yahei"}) {
        combo->setCurrentText(builtin);
        QVERIFY(!remove->isEnabled());
    }
    combo->setCurrentText("Mine");
    QVERIFY(remove->isEnabled());
    remove->click();
    // The template has to leave both the manager and the open combo box, where findText gives -1
    // for a missing entry.
    QVERIFY(!AssStyleManager::instance()->templateNames().contains("Mine"));
    QCOMPARE(combo->findText("Mine"), -1);
}

void TestAssStyleManagerDialog::copyTemplateProposesFreeName()
{
    AssStyleManager::instance()->removeTemplate("Black (2)");
    AssStyleManager::instance()->removeTemplate("Black (1)");
    // Empty data is enough to occupy the name. With "Black (1)" taken and "Black (2)" freed above,
    // the next free number is 2.
    AssStyleManager::instance()->addTemplate("Black (1)", {});
    AssStyleManagerDialog dialog(assFile(384, 288, {}));
    dialog.findChild<QComboBox*>("templateCombo")->setCurrentText("Black");
    QString proposed;
    QString title;
    // Stands in for the user: it notes what the name dialog proposes, then clicks its real OK
    // button so that the dialog's own checks run.
    m_dialogs = [&](QDialog* shown) {
        title = shown->windowTitle();
        proposed = shown->findChild<QLineEdit*>("nameEdit")->text();
        shown->findChild<QPushButton*>("okButton")->click();
        return shown->result();
    };
    dialog.findChild<QPushButton*>("copyTplButton")->click();
    QCOMPARE(title, QString("Copy template"));
    QCOMPARE(proposed, QString("Black (2)"));
    SubtitleData copy;
    QVERIFY(AssStyleManager::instance()->templateData("Black (2)", copy));
    // Three styles show that the data came from "Black", since "Black (1)" was added empty.
    QCOMPARE(copy.styles.size(), 3);
    QCOMPARE(dialog.findChild<QComboBox*>("templateCombo")->currentText(), QString("Black (2)"));
}

void TestAssStyleManagerDialog::renameList()
{
    AssStyleManagerDialog dialog(assFile(384, 288, {style("A", 20), style("Other", 20)}));
    auto* list = dialog.findChild<QListWidget*>("fileStyleList");
    QString next;
    // Captures next by reference, so each step below only changes the variable before its click. A
    // dialog of another type is left alone and returns its untouched result.
    m_dialogs = [&](QDialog* shown) {
        if (auto* editor = qobject_cast<AssStyleEditDialog*>(shown)) {
            editor->findChild<QLineEdit*>("styleNameEdit")->setText(next);
            editor->findChild<QPushButton*>("okButton")->click();
        }
        return shown->result();
    };
    next = "B";
    select(list, "A");
    dialog.findChild<QPushButton*>("editFileStyleButton")->click();
    next = "C";
    select(list, "B");
    dialog.findChild<QPushButton*>("editFileStyleButton")->click();
    // Two renames in a row, A to B and B to C, fold into the single entry A to C, because the file
    // only ever knew A.
    QCOMPARE(dialog.renamedStyles(), (QList<AssStyleManagerDialog::Rename>{{"A", "C"}}));

    // A new style takes the old name A, so the entry from A to C is no longer reported while that
    // style exists.
    next = "A";
    dialog.findChild<QPushButton*>("newFileStyleButton")->click();
    QVERIFY(dialog.renamedStyles().isEmpty());

    // With the new A gone the old name is free again, and the rename to C comes back. It was held
    // back, not forgotten.
    select(list, "A");
    dialog.findChild<QPushButton*>("removeFileStyleButton")->click();
    QCOMPARE(dialog.renamedStyles(), (QList<AssStyleManagerDialog::Rename>{{"A", "C"}}));
    // Without C the rename has no target, so nothing is left to report.
    select(list, "C");
    dialog.findChild<QPushButton*>("removeFileStyleButton")->click();
    QVERIFY(dialog.renamedStyles().isEmpty());
    QCOMPARE(m_questions.count("Are you sure to remove the style?"), 2);
}

void TestAssStyleManagerDialog::copyToFileAsksForSameNameIgnoringCase()
{
    const QString name = newTemplate("Cased");
    // Differs from the template's "Top" in case and in size, 10 against 20, so the checks can tell
    // which side each value came from.
    AssStyleManagerDialog dialog(assFile(384, 288, {style("top", 10)}));
    dialog.findChild<QComboBox*>("templateCombo")->setCurrentText(name);
    select(dialog.findChild<QListWidget*>("tplStyleList"), "Top");
    // The copy must still use the file's committed height of 288. With 576 the size would become
    // 40 and a notice would appear.
    dialog.findChild<QSpinBox*>("filePlayResYSpin")->setValue(576); // pending: no notice
    dialog.findChild<QPushButton*>("copyToFileButton")->click();
    QCOMPARE(m_questions, QStringList{"There is already a same style name, overwrite?"});
    QVERIFY(m_boxes.isEmpty());
    const SubtitleData file = dialog.fileData();
    QCOMPARE(file.styles.size(), 1);
    // Overwriting takes the template's values but keeps the file's spelling of the name.
    QCOMPARE(file.styles.first().value("Name").toString(), QString("top"));
    QCOMPARE(file.styles.first().value("Fontsize").toInt(), 20);
}

void TestAssStyleManagerDialog::copyToFileNotice_data()
{
    QTest::addColumn<int>("fileHeight");
    QTest::addColumn<int>("fontSize");
    QTest::addColumn<bool>("notice");
    QTest::newRow("same height") << 288 << 20 << false;
    // The template is 288 high, so 576 gives a factor of 2 and turns size 20 into 40.
    QTest::newRow("double height") << 576 << 40 << true;
}

void TestAssStyleManagerDialog::copyToFileNotice()
{
    QFETCH(int, fileHeight);
    QFETCH(int, fontSize);
    QFETCH(bool, notice);
    const QString name = newTemplate("Notice");
    // Keeps the 4:3 shape of the template: 288 gives 384 and 576 gives 768, both without a
    // remainder.
    AssStyleManagerDialog dialog(assFile(fileHeight * 4 / 3, fileHeight, {}));
    dialog.findChild<QComboBox*>("templateCombo")->setCurrentText(name);
    select(dialog.findChild<QListWidget*>("tplStyleList"), "Top");
    dialog.findChild<QPushButton*>("copyToFileButton")->click();
    QCOMPARE(dialog.fileData().styles.size(), 1);
    QCOMPARE(dialog.fileData().styles.first().value("Fontsize").toInt(), fontSize);
    QCOMPARE(m_boxes, notice ? QStringList{kNotice} : QStringList());
}

void TestAssStyleManagerDialog::copyToTemplateRescalesAndNotices()
{
    const QString name = newTemplate("Back");
    AssStyleManagerDialog dialog(assFile(1920, 1080, {style("Big", 72)}));
    dialog.findChild<QComboBox*>("templateCombo")->setCurrentText(name);
    select(dialog.findChild<QListWidget*>("fileStyleList"), "Big");
    dialog.findChild<QPushButton*>("copyToTplButton")->click();
    SubtitleData stored;
    QVERIFY(AssStyleManager::instance()->templateData(name, stored));
    SubtitleStyle big;
    QVERIFY(stored.findStyle("Big", big));
    // 72 * 288 / 1080 is 19.2, which is compared with a tolerance because it has no exact binary
    // form.
    QVERIFY(qAbs(big.value("Fontsize").toDouble() - 19.2) < 1e-4);
    QCOMPARE(m_boxes, QStringList{kNotice});
    // The copied style also becomes a choice for the translation role: Top, Bottom and Big.
    QCOMPARE(dialog.findChild<QComboBox*>("transStyleCombo")->count(), 3);
}

void TestAssStyleManagerDialog::applyToFile()
{
    const QString name = newTemplate("Applied");
    // Declared before the dialog that uses it, so it is destroyed after the dialog.
    MemoryModel model;
    SubCtx::SubtitleDialog mask;
    mask.ext.original = kRectangle;
    mask.ext.translation = "kept";
    model.insertDialog(0, mask, false, "-1");
    AssStyleManagerDialog dialog(assFile(1920, 1080, {style("Old", 60)}));
    dialog.setModel(&model);
    QSignalSpy applied(&dialog, &AssStyleManagerDialog::applyAssStyleToFile);
    QSignalSpy lines(&dialog, &AssStyleManagerDialog::modifyOriginTextAssCode);
    dialog.findChild<QComboBox*>("templateCombo")->setCurrentText(name);

    // The handler reads m_answer at each question, so the same button can be refused first and
    // confirmed afterwards.
    m_answer = false;
    dialog.findChild<QPushButton*>("applyToFileButton")->click();
    QCOMPARE(applied.count(), 0);

    m_answer = true;
    dialog.findChild<QPushButton*>("applyToFileButton")->click();
    QCOMPARE(applied.count(), 1);
    QCOMPARE(lines.count(), 1);
    // The signal carries the row, the translation and the rescaled original. The translation
    // passes through unchanged; the clip shrinks from 1920 by 1080 to the template's 384 by 288.
    QCOMPARE(lines.first().at(0).toInt(), 0);
    QCOMPARE(lines.first().at(1).toString(), QString("kept"));
    QVERIFY(lines.first().at(2).toString().contains("clip(0, 0, 384, 288)"));
    QCOMPARE(dialog.currentTemplateData().styles.size(), 2);
    // Applying replaces the file's style list instead of adding to it: "Old" is gone, and the
    // height box and style list follow at once.
    QCOMPARE(dialog.fileData().styles, dialog.currentTemplateData().styles);
    QCOMPARE(dialog.findChild<QSpinBox*>("filePlayResYSpin")->value(), 288);
    QCOMPARE(dialog.findChild<QListWidget*>("fileStyleList")->count(), 2);
}

void TestAssStyleManagerDialog::scaleAssCode_data()
{
    QTest::addColumn<QString>("original");
    QTest::addColumn<QString>("expected");
    // Each axis scales by 2/3 and the fraction is dropped: 100 gives 66.67 and becomes 66, 500
    // gives 333.33 and becomes 333.
    QTest::newRow("rectangle")
        << kRectangle
        << "{\\p1\\bord0\\shad0\\an7\\pos(0, 0)\\1c&H000000&\\clip(0, 0, 1280, 720)}m 66 66 l "
           "333 66 333 200 66 200{\\p0}";
    QTest::newRow("curves")
        << kCurves
        << "{\\p1\\bord0\\shad0\\an7\\pos(0, 0)\\1c&H000000&\\clip(0, 0, 1280, 720)}m 0 0 b 640 "
           "0 640 360 1280 360 b 640 360 640 720 0 720{\\p0}";
    // A drawing without the mask's opening tags is left alone. The empty expected text stands for
    // no signal at all.
    QTest::newRow("no mask") << "{\\p1}m 0 0 l 10 10{\\p0}" << "";
}

void TestAssStyleManagerDialog::scaleAssCode()
{
    QFETCH(QString, original);
    QFETCH(QString, expected);
    MemoryModel model;
    SubCtx::SubtitleDialog line;
    line.ext.original = original;
    model.insertDialog(0, line, false, "-1");
    AssStyleManagerDialog dialog(assFile(1920, 1080, {}));
    dialog.setModel(&model);
    QSignalSpy lines(&dialog, &AssStyleManagerDialog::modifyOriginTextAssCode);
    // The argument order is old width, old height, new height, new width. Here the width does
    // change, from 1920 to 1280, but an equal height alone stops the scaling.
    dialog.scaleAssCode(1920, 1080, 1080, 1280); // same height: nothing
    QCOMPARE(lines.count(), 0);
    dialog.scaleAssCode(1920, 1080, 720, 1280);
    QCOMPARE(lines.count(), expected.isEmpty() ? 0 : 1);
    // Without a signal the spy's list is empty, and first() must not be called on it.
    if (!expected.isEmpty())
        QCOMPARE(lines.first().at(2).toString(), expected);
}

void TestAssStyleManagerDialog::scaleAssCodeWithoutOldResolution()
{
    MemoryModel model;
    SubCtx::SubtitleDialog line;
    line.ext.original = "{\\p1\\bord0\\shad0\\an7\\pos(0, 0)\\1c&H000000&\\clip(0, 0, 384, 288)}"
                        "m 192 144 l 384 144 384 288 192 288{\\p0}";
    model.insertDialog(0, line, false, "-1");
    AssStyleManagerDialog dialog(assFile(0, 0, {}));
    dialog.setModel(&model);
    QSignalSpy lines(&dialog, &AssStyleManagerDialog::modifyOriginTextAssCode);
    // An old resolution of 0 by 0 counts as 384 by 288, so 768 by 576 doubles both axes: 192
    // becomes 384 and 144 becomes 288.
    dialog.scaleAssCode(0, 0, 576, 768);
    QCOMPARE(lines.count(), 1);
    QCOMPARE(lines.first().at(2).toString(),
             QString("{\\p1\\bord0\\shad0\\an7\\pos(0, 0)\\1c&H000000&\\clip(0, 0, 768, 576)}"
                     "m 384 288 l 768 288 768 576 384 576{\\p0}"));
}

void TestAssStyleManagerDialog::importAndExport_data()
{
    QTest::addColumn<QString>("fileName");
    QTest::newRow("ass") << "Imported.ass";
    QTest::newRow("project") << "Imported Project.zvuml";
}

void TestAssStyleManagerDialog::importAndExport()
{
    QFETCH(QString, fileName);
    // Drops only the last suffix, so "Imported Project.zvuml" gives "Imported Project", the name
    // the import is expected to propose.
    const QString name = QFileInfo(fileName).completeBaseName();
    // Frees the name, since importing under an existing one asks whether to overwrite.
    AssStyleManager::instance()->removeTemplate(name);
    // The export of a built-in becomes the file imported.
    AssStyleManagerDialog dialog(assFile(384, 288, {}));
    dialog.findChild<QComboBox*>("templateCombo")->setCurrentText("Blue");
    m_chosenPath = m_dir->filePath("exported.ass");
    dialog.findChild<QPushButton*>("exportTplButton")->click();
    // The name and font are searched as one run of UTF-8 bytes, which checks the encoding and the
    // order of these two fields together.
    QVERIFY(Common::readFile(m_chosenPath).contains(QString("Style: 原文字幕,方正综艺_GBK").toUtf8()));

    m_chosenPath = m_dir->filePath(fileName);
    if (fileName.endsWith(".zvuml")) {
        // A project made from the exported template: an ASS-kind project with its styles.
        SubtitleData blue;
        AssStyleManager::instance()->templateData("Blue", blue);
        blue.format = 6;
        blue.subType = 1;
        // The caller owns the writer that create returns. It is made for the same format number as
        // the data.
        std::unique_ptr<SubtitleParserBase> writer(SubtitleParserBase::create(6));
        QString text;
        writer->save(blue, text, false, false, 0, false, false);
        QVERIFY(Common::writeFile(m_chosenPath, text.toUtf8()));
    } else {
        // QFile::copy refuses to replace an existing file; the new directory from init guarantees
        // that there is none.
        QVERIFY(QFile::copy(m_dir->filePath("exported.ass"), m_chosenPath));
    }
    QString proposed;
    // Accepts without clicking anything, so the import uses the proposed name as it stands.
    m_dialogs = [&](QDialog* shown) {
        proposed = shown->findChild<QLineEdit*>("tplNameEdit")->text();
        return int(QDialog::Accepted);
    };
    dialog.findChild<QPushButton*>("importTplButton")->click();
    QCOMPARE(proposed, name);
    SubtitleData imported;
    QVERIFY(AssStyleManager::instance()->templateData(name, imported));
    QCOMPARE(imported.styles.size(), 3);
    // The style's role has to survive both routes, through the exported ASS file and through the
    // project file.
    QCOMPARE(imported.customInfo.value("OriginalTextStyle").toString(), QString("原文字幕"));
    QCOMPARE(dialog.findChild<QComboBox*>("templateCombo")->currentText(), name);
}

void TestAssStyleManagerDialog::importOverwritesUnderExistingName()
{
    // The file below is called "mixed", so the names differ only in case and still count as the
    // same template.
    newTemplate("Mixed");
    const QString path = m_dir->filePath("mixed.ass");
    QVERIFY(Common::writeFile(path, "[V4+ Styles]\r\nFormat: Name, Fontsize\r\nStyle: Only,33\r\n"));
    m_chosenPath = path;
    m_dialogs = [](QDialog*) { return int(QDialog::Accepted); };
    AssStyleManagerDialog dialog(assFile(384, 288, {}));
    dialog.findChild<QPushButton*>("importTplButton")->click();
    QCOMPARE(m_questions, QStringList{"There is already a same template, overwrite?"});
    SubtitleData mixed;
    QVERIFY(AssStyleManager::instance()->templateData("Mixed", mixed));
    // The content is replaced, two styles by the single one from the file, while the name keeps
    // its old spelling and stays in the list once.
    QCOMPARE(mixed.styles.size(), 1);
    QCOMPARE(AssStyleManager::instance()->templateNames().count("Mixed"), 1);
    QVERIFY(!AssStyleManager::instance()->templateNames().contains("mixed"));
}

void TestAssStyleManagerDialog::importRefusesNames()
{
    // The content is a valid style section, the same as in the test above, so only the name
    // "config" can cause the refusal.
    const QString path = m_dir->filePath("config.ass");
    QVERIFY(Common::writeFile(path, "[V4+ Styles]\r\nFormat: Name, Fontsize\r\nStyle: Only,33\r\n"));
    m_chosenPath = path;
    m_dialogs = [](QDialog*) { return int(QDialog::Accepted); };
    // Taken before either attempt; comparing the whole list also catches a template stored under
    // some other name.
    const QStringList before = AssStyleManager::instance()->templateNames();
    AssStyleManagerDialog dialog(assFile(384, 288, {}));
    dialog.findChild<QPushButton*>("importTplButton")->click();
    QCOMPARE(m_boxes, QStringList{"This name cannot be used for a template."});
    QCOMPARE(AssStyleManager::instance()->templateNames(), before);

    // Notices pile up during a test, so the first refusal is cleared before the second is checked.
    m_boxes.clear();
    m_chosenPath = m_dir->filePath("plain.srt");
    // A subtitle file with text but no styles gives an import nothing to store, and it is refused
    // with a different message.
    QVERIFY(Common::writeFile(m_chosenPath, "1\r\n00:00:01,000 --> 00:00:02,000\r\nhello\r\n"));
    dialog.findChild<QPushButton*>("importTplButton")->click();
    QCOMPARE(m_boxes, QStringList{"There is no ASS style in this project file and imports are "
                                  "not supported."});
    QCOMPARE(AssStyleManager::instance()->templateNames(), before);
}

// In the English interface the two built-in style names read as English; the files, the
// template's choices and the list's own operations keep the stored names.
void TestAssStyleManagerDialog::twoLanguageStylesShowLabelsKeepNames()
{
    // Declared before the dialog so that it outlives it, and installed before the dialog fills its
    // lists.
    QTranslator english;
    QVERIFY(english.load(QStringLiteral(":/translations/zorvue_en")));
    QCoreApplication::installTranslator(&english);
    // "Top" is the control: a name that is not built in has to be shown exactly as stored.
    SubtitleData document = assFile(384, 288, {style("译文字幕", 20), style("原文字幕", 14), style("Top", 9)});
    document.customInfo.insert("TranslationTextStyle", "译文字幕");
    document.customInfo.insert("OriginalTextStyle", "原文字幕");
    const QString name = "Two languages";
    AssStyleManager::instance()->removeTemplate(name);
    AssStyleManager::instance()->addTemplate(name, document);
    AssStyleManagerDialog dialog(assFile(1920, 1080, {style("译文字幕", 60)}));
    dialog.findChild<QComboBox*>("templateCombo")->setCurrentText(name);

    auto* templateStyles = dialog.findChild<QListWidget*>("tplStyleList");
    QStringList shown;
    for (int i = 0; i < templateStyles->count(); ++i)
        shown << templateStyles->item(i)->text();
    QCOMPARE(shown, (QStringList{"Translation subtitle", "Original subtitle", "Top"}));
    QCOMPARE(dialog.findChild<QComboBox*>("transStyleCombo")->currentText(), QString("Translation subtitle"));
    QCOMPARE(dialog.findChild<QListWidget*>("fileStyleList")->item(0)->text(), QString("Translation subtitle"));

    // The lookup uses the English label because that is the item's text. The removal then has to
    // find the stored name behind it.
    select(templateStyles, "Original subtitle");
    dialog.findChild<QPushButton*>("removeTplStyleButton")->click();
    SubtitleData saved;
    QVERIFY(AssStyleManager::instance()->templateData(name, saved));
    QStringList names;
    for (const SubtitleStyle& kept : saved.styles)
        names << kept.value("Name").toString();
    // The right style is gone, and the remaining names are still the stored ones, not their
    // labels.
    QCOMPARE(names, (QStringList{"译文字幕", "Top"}));
    QCOMPARE(saved.customInfo.value("TranslationTextStyle").toString(), QString("译文字幕"));
    // A translator affects the whole application, so it is taken out before other tests compare
    // texts.
    QCoreApplication::removeTranslator(&english);
    AssStyleManager::instance()->removeTemplate(name);
}

// Creates the application object that the widgets need before any test runs.
QTEST_MAIN(TestAssStyleManagerDialog)
#include "tst_assstylemanagerdialog.moc"
