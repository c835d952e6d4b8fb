/*
 * Drives the shortcut editor page through its child widgets and checks the outcome in the shared
 * GlobalSettings object, the tree's second column, the combo box and the page's labels. A test
 * builds an Editor, selects an operation, then types a combination or clicks a button. Typing
 * changes only the text shown in the box; the assign, remove and reset buttons are what write to
 * the settings. Those settings outlive each page, so cleanup() resets the shortcuts after every
 * test function and data row.
 */
#include "Frames/start/shortcuteditor.h"

#include "core/globalsettings.h"
#include "widgets/shortcuthelper.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QTreeWidget>
#include <QtTest>

namespace {

using GS = GlobalSettings;

GS* settings()
{
    return GS::instance();
}

// Looks through the rows below each group for the one whose data under role 5001 equals the key.
// Returns null when no row carries the key, which treeShape() uses to prove that some settings are
// not listed.
QTreeWidgetItem* operationItem(QTreeWidget* tree, GS::SettingKey key)
{
    for (int group = 0; group < tree->topLevelItemCount(); ++group) {
        QTreeWidgetItem* groupItem = tree->topLevelItem(group);
        for (int child = 0; child < groupItem->childCount(); ++child) {
            if (groupItem->child(child)->data(0, 5001).toInt() == key)
                return groupItem->child(child);
        }
    }
    return nullptr;
}

// Returns the text of every label below the page, not only of toasts, so callers must compare
// counts or look for an exact message.
QStringList toasts(const QWidget* page)
{
    QStringList texts;
    for (const QLabel* label : page->findChildren<QLabel*>())
        texts << label->text();
    return texts;
}

struct Editor {
    // The pointers are looked up once and belong to the page, so they stay valid as long as the
    // Editor. A combo box has a line edit only while it is editable, which the tests rely on.
    Editor()
    {
        page.resize(600, 500);
        page.show();
        tree = page.findChild<QTreeWidget*>("shortcutsTree");
        list = page.findChild<QComboBox*>("keyboardList");
        edit = list->lineEdit();
    }

    // The key must have a row in the tree; for any other key the null item would leave no
    // operation current.
    void select(GS::SettingKey key) { tree->setCurrentItem(operationItem(tree, key)); }
    // The key goes to the combo box itself, not to its line edit, so the box's own key handling is
    // what gets tested.
    void press(Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
    {
        QTest::keyClick(list, key, modifiers);
    }
    // The name must belong to a button of the page, since the result of the search is used
    // unchecked.
    void click(const char* name) { page.findChild<QPushButton*>(name)->click(); }
    QStringList items() const
    {
        QStringList texts;
        for (int index = 0; index < list->count(); ++index)
            texts << list->itemText(index);
        return texts;
    }

    ShortcutEditor page;
    QTreeWidget* tree = nullptr;
    QComboBox* list = nullptr;
    QLineEdit* edit = nullptr;
};

} // namespace

class TestShortcutEditor : public QObject {
    Q_OBJECT

private slots:
    void cleanup();
    void treeShape();
    void capture_data();
    void capture();
    void assignTwiceAddsOnce();
    void combinationWithSemicolonIsRefused_data();
    void combinationWithSemicolonIsRefused();
    void pastedUnstorableTextIsNotAssigned_data();
    void pastedUnstorableTextIsNotAssigned();
    void removeRestoresCapturedTextFirst();
    void removeLastEntry();
    void resetAllRebindsWindowShortcuts();
};

void TestShortcutEditor::cleanup()
{
    settings()->resetShortcuts();
}

void TestShortcutEditor::treeShape()
{
    Editor editor;
    QCOMPARE(editor.tree->topLevelItemCount(), 4);
    const QStringList groups = {"SubtitleFile", "SubtitleEdit", "VideoPlay", "ToolOption"};
    const QList<int> sizes = {6, 44, 25, 7};
    int operations = 0;
    for (int group = 0; group < 4; ++group) {
        QTreeWidgetItem* item = editor.tree->topLevelItem(group);
        QCOMPARE(item->text(0), groups.at(group));
        // Group rows carry no key, which tells them apart from operations.
        QVERIFY(!item->data(0, 5001).isValid());
        QVERIFY(item->isExpanded());
        QCOMPARE(item->childCount(), sizes.at(group));
        operations += item->childCount();
    }
    QCOMPARE(operations, 82);
    QTreeWidgetItem* tag = operationItem(editor.tree, GS::Tag);
    QCOMPARE(tag->text(0), "Tag/cancelTag");
    // One cell shows all combinations of an operation joined by ";". Selecting the row splits
    // them, so "Ctrl+T;T" becomes two entries in the box, with the first one shown.
    QCOMPARE(tag->text(1), "Ctrl+T;T");
    QCOMPARE(operationItem(editor.tree, GS::ForwardOneKeyFrame)->text(1), "Ctrl+Shift+Right");
    // These keys exist in the settings but have no row to edit.
    QVERIFY(!operationItem(editor.tree, GS::MountSubtitleAccurately));
    QVERIFY(!operationItem(editor.tree, GS::NameList));
    editor.select(GS::Tag);
    QCOMPARE(editor.items(), (QStringList{"Ctrl+T", "T"}));
    QCOMPARE(editor.edit->text(), "Ctrl+T");
}

void TestShortcutEditor::capture_data()
{
    QTest::addColumn<int>("key");
    QTest::addColumn<int>("modifiers");
    QTest::addColumn<QString>("shown");
    QTest::addColumn<QString>("toast");
    // capture() stores "Ctrl+S;F8" for SaveSubtitle, so a match with one entry of the list is
    // enough to refuse the key and keep Alt+O.
    QTest::newRow("held by another") << int(Qt::Key_S) << int(Qt::ControlModifier) << "Alt+O"
                                     << "KeyPress [Ctrl+S] Conflict with [SaveSubtitle].";
    // An operation does not conflict with itself, so its own combination raises no toast.
    QTest::newRow("the shown combination") << int(Qt::Key_O) << int(Qt::AltModifier) << "Alt+O"
                                           << QString();
    QTest::newRow("unlisted holder") << int(Qt::Key_R)
                                     << int(Qt::ControlModifier | Qt::ShiftModifier)
                                     << "Ctrl+Shift+R" << QString();
    QTest::newRow("free") << int(Qt::Key_F9) << 0 << "F9" << QString();
    // Both settings prepared by capture() hold F8, yet a single toast is expected, naming the
    // later holder.
    QTest::newRow("later group named") << int(Qt::Key_F8) << 0 << "Alt+O"
                                       << "KeyPress [F8] Conflict with [Content check].";
}

// OpenVideo (Alt+O) is selected; F8 is held by an early and by a late group.
void TestShortcutEditor::capture()
{
    QFETCH(int, key);
    QFETCH(int, modifiers);
    QFETCH(QString, shown);
    QFETCH(QString, toast);
    settings()->setValue(GS::SaveSubtitle, "Ctrl+S;F8");
    settings()->setValue(GS::ContentCheckError, "F8");
    Editor editor;
    editor.select(GS::OpenVideo);
    QCOMPARE(editor.edit->text(), "Alt+O");
    const QStringList before = toasts(&editor.page);
    editor.press(Qt::Key(key), Qt::KeyboardModifiers(modifiers));
    QCOMPARE(editor.edit->text(), shown);
    const QStringList after = toasts(&editor.page);
    // Each toast adds one label, so the difference counts new toasts whatever labels the page had
    // before.
    QCOMPARE(after.size() - before.size(), toast.isEmpty() ? 0 : 1);
    if (!toast.isEmpty())
        QVERIFY(after.contains(toast));
    // Even an accepted key such as F9 is only shown at this point; nothing is stored until the
    // assign button is clicked.
    QCOMPARE(settings()->value(GS::OpenVideo), "Alt+O");
}

void TestShortcutEditor::assignTwiceAddsOnce()
{
    Editor editor;
    QSignalSpy apply(&editor.page, &ShortcutEditor::shortcutsApply);
    editor.select(GS::MergeIdentical);
    // Nothing has been typed yet, so this click must not announce a change.
    editor.click("assignButton");
    QCOMPARE(apply.count(), 0);
    editor.press(Qt::Key_F9, Qt::ShiftModifier);
    // Created after the key press, so it counts only what the two clicks below write. The second
    // finds Shift+F9 already stored and must write nothing, which leaves both counts at 1.
    QSignalSpy changes(settings(), &GS::settingChanged);
    editor.click("assignButton");
    editor.click("assignButton");
    QCOMPARE(settings()->value(GS::MergeIdentical), "Shift+F9");
    QCOMPARE(changes.count(), 1);
    QCOMPARE(apply.count(), 1);
    QCOMPARE(editor.items(), QStringList{"Shift+F9"});
    QCOMPARE(operationItem(editor.tree, GS::MergeIdentical)->text(1), "Shift+F9");
    QVERIFY(toasts(&editor.page).contains("assign success"));

    editor.select(GS::Tag);
    editor.press(Qt::Key_F10);
    editor.click("assignButton");
    // A new combination goes to the end of the list and keeps the existing ones.
    QCOMPARE(settings()->value(GS::Tag), "Ctrl+T;T;F10");
}

// The stored value is a ";"-separated list: Ctrl+; would be stored as empty entries.
void TestShortcutEditor::combinationWithSemicolonIsRefused_data()
{
    QTest::addColumn<int>("modifiers");
    QTest::addColumn<QString>("shown");
    QTest::newRow("Ctrl+;") << int(Qt::ControlModifier) << "Ctrl+;";
    QTest::newRow(";") << 0 << ";";
}

void TestShortcutEditor::combinationWithSemicolonIsRefused()
{
    QFETCH(int, modifiers);
    QFETCH(QString, shown);
    Editor editor;
    editor.select(GS::ClearTime);
    QCOMPARE(editor.edit->text(), "Ctrl+Alt+T");
    // Must come before the key press that logs the warning; the test also fails if the expected
    // message never arrives.
    QTest::ignoreMessage(QtWarningMsg, qPrintable("ShortcutEditor: refused the combination \""
                                                  + shown + "\""));
    editor.press(Qt::Key_Semicolon, Qt::KeyboardModifiers(modifiers));
    QCOMPARE(editor.edit->text(), "Ctrl+Alt+T");
    QVERIFY(toasts(&editor.page).contains(
        "KeyPress [" + shown + "] cannot be assigned: shortcuts are stored separated by \";\"."));
    // The box still shows the operation's own Ctrl+Alt+T, so assigning it adds nothing and reports
    // no success.
    editor.click("assignButton");
    QCOMPARE(settings()->value(GS::ClearTime), "Ctrl+Alt+T");
    QVERIFY(!toasts(&editor.page).contains("assign success"));
}

void TestShortcutEditor::pastedUnstorableTextIsNotAssigned_data()
{
    QTest::addColumn<QString>("pasted");
    QTest::addColumn<QString>("toast");
    const QString semicolon = "cannot be assigned: shortcuts are stored separated by \";\".";
    QTest::newRow("semicolon") << "Ctrl+;" << "KeyPress [Ctrl+;] " + semicolon;
    // F9 and F10 would each be storable alone, but the text is refused as a whole, not split into
    // two entries.
    QTest::newRow("two combinations") << "F9;F10" << "KeyPress [F9;F10] " + semicolon;
    // Has no semicolon but names no key, so it gets the other message.
    QTest::newRow("no combination")
        << "Ctrl+Nothing" << "KeyPress [Ctrl+Nothing] cannot be stored as a shortcut.";
}

void TestShortcutEditor::pastedUnstorableTextIsNotAssigned()
{
    QFETCH(QString, pasted);
    QFETCH(QString, toast);
    Editor editor;
    editor.select(GS::ClearTime);
    // Setting the text directly bypasses the key handling that refuses a typed semicolon, so the
    // check made on assigning has to catch it.
    editor.edit->setText(pasted);
    QSignalSpy apply(&editor.page, &ShortcutEditor::shortcutsApply);
    editor.click("assignButton");
    QCOMPARE(settings()->value(GS::ClearTime), "Ctrl+Alt+T");
    QCOMPARE(apply.count(), 0);
    QCOMPARE(editor.items(), QStringList{"Ctrl+Alt+T"});
    QVERIFY(!toasts(&editor.page).contains("assign success"));
    QVERIFY(toasts(&editor.page).contains(toast));
}

void TestShortcutEditor::removeRestoresCapturedTextFirst()
{
    Editor editor;
    QSignalSpy apply(&editor.page, &ShortcutEditor::shortcutsApply);
    editor.select(GS::Tag);
    editor.press(Qt::Key_F9);
    QCOMPARE(editor.edit->text(), "F9");
    // The box shows F9, which is not stored, so the first click only brings back Ctrl+T. The
    // second removes that entry, turning "Ctrl+T;T" into "T".
    editor.click("removeButton");
    QCOMPARE(editor.edit->text(), "Ctrl+T");
    QCOMPARE(settings()->value(GS::Tag), "Ctrl+T;T");
    QCOMPARE(apply.count(), 0);
    editor.click("removeButton");
    QCOMPARE(settings()->value(GS::Tag), "T");
    QCOMPARE(operationItem(editor.tree, GS::Tag)->text(1), "T");
    QCOMPARE(apply.count(), 1);
    QVERIFY(toasts(&editor.page).contains("remove success"));
}

void TestShortcutEditor::removeLastEntry()
{
    Editor editor;
    editor.select(GS::SaveSubtitle);
    editor.click("removeButton");
    QCOMPARE(settings()->value(GS::SaveSubtitle), "");
    QCOMPARE(operationItem(editor.tree, GS::SaveSubtitle)->text(1), "");
    // An empty value must give an empty box, not one blank entry.
    QCOMPARE(editor.list->count(), 0);
    // Nothing left: a further click changes nothing.
    QSignalSpy changes(settings(), &GS::settingChanged);
    editor.click("removeButton");
    QCOMPARE(changes.count(), 0);
}

// Checks that a reset reaches shortcuts already bound in another window, not just the stored
// values and the tree.
void TestShortcutEditor::resetAllRebindsWindowShortcuts()
{
    QWidget window;
    window.resize(200, 100);
    window.show();
    QApplication::setActiveWindow(&window);
    QVERIFY(QTest::qWaitForWindowActive(&window));
    auto* helper = new ShortcutHelper(&window);
    int saves = 0;
    helper->bindShortcut(GS::SaveSubtitle, [&saves] { ++saves; });
    // Changed after binding, so the Ctrl+S press at the end works only if the binding follows the
    // reset back from F9.
    settings()->setValue(GS::SaveSubtitle, "F9");
    settings()->setValue(GS::VolumeUp, "Alt+U");
    settings()->setValue(GS::MountSubtitleAccurately, "0");

    Editor editor;
    QSignalSpy apply(&editor.page, &ShortcutEditor::shortcutsApply);
    editor.click("resetAllButton");
    QCOMPARE(apply.count(), 1);
    QCOMPARE(settings()->value(GS::VolumeUp), "Alt+Up");
    // The reset covers shortcuts only; this setting keeps the "0" stored above.
    QCOMPARE(settings()->value(GS::MountSubtitleAccurately), "0");
    QCOMPARE(operationItem(editor.tree, GS::SaveSubtitle)->text(1), "Ctrl+S");
    QCOMPARE(operationItem(editor.tree, GS::VolumeUp)->text(1), "Alt+Up");

    // Showing the editor page can take the activation away, and a window's shortcuts fire only
    // while it is active.
    QApplication::setActiveWindow(&window);
    QVERIFY(QTest::qWaitForWindowActive(&window));
    QTest::keyClick(&window, Qt::Key_S, Qt::ControlModifier);
    QCOMPARE(saves, 1);
    // The reset does not restore this value, so the test does it to avoid leaving "0" in the
    // shared settings.
    settings()->setValue(GS::MountSubtitleAccurately, "1");
}

QTEST_MAIN(TestShortcutEditor)
#include "tst_shortcuteditor.moc"
