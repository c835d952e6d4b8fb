// The shortcut tips panel: its grid, the native key texts and how it follows the settings.

#include "core/globalsettings.h"
#include "widgets/displayshortcut.h"

#include <QGridLayout>
#include <QLabel>
#include <QShortcut>
#include <QTest>

namespace {

using GS = GlobalSettings;

// The defaults mean that the text was not found. Grid rows and columns start at 0, so -1 fails any
// comparison with a real cell.
struct Cell {
    int row = -1;
    int column = -1;
    int columnSpan = 0;
};

// Walks the grid's items by index and returns the first label whose text matches exactly, so with
// duplicates only the earliest is seen. The static_cast relies on the panel's layout being a
// QGridLayout.
Cell cellOf(const DisplayShortcut& panel, const QString& text)
{
    auto* grid = static_cast<QGridLayout*>(panel.layout());
    for (int i = 0; i < grid->count(); ++i) {
        // An item without a widget gives null here, and qobject_cast passes null through, so
        // spacers and widgets other than labels are skipped by the next check.
        auto* label = qobject_cast<QLabel*>(grid->itemAt(i)->widget());
        if (label && label->text() == text) {
            Cell cell;
            int rowSpan = 0;
            grid->getItemPosition(i, &cell.row, &cell.column, &rowSpan, &cell.columnSpan);
            return cell;
        }
    }
    return {};
}

// Searches all descendants and not just the grid, so an empty result proves that no label of the
// panel still shows the text. It also counts duplicates, which cellOf() cannot.
QList<QLabel*> labelsWithText(const DisplayShortcut& panel, const QString& text)
{
    QList<QLabel*> found;
    for (QLabel* label : panel.findChildren<QLabel*>()) {
        if (label->text() == text)
            found << label;
    }
    return found;
}

// Writes the settings as well as building the groups, so it has to run before the panel reads its
// key texts. Entry 3 * g + i gets a matching key and description: g = 1, i = 2 takes keys[5],
// Postil, with "F6" and "does 6".
DisplayShortcut::ShortcutGroups twoGroupsOfThree()
{
    const GS::SettingKey keys[] = {GS::Find, GS::Tag, GS::Replace, GS::Undo, GS::Redo, GS::Postil};
    DisplayShortcut::ShortcutGroups groups(2);
    for (int g = 0; g < 2; ++g) {
        for (int i = 0; i < 3; ++i) {
            const GS::SettingKey key = keys[3 * g + i];
            GS::instance()->setValue(key, QStringLiteral("F%1").arg(3 * g + i + 1));
            groups[g].append({key, QStringLiteral("does %1").arg(3 * g + i + 1), [] {}});
        }
    }
    return groups;
}

} // namespace

// The tests share the one GlobalSettings instance, whose values outlast a test, so each test first
// sets the keys its panel lists. Tests concerned with real key bindings pass true as the last
// argument of setShortcuts(), the others false.
class TestDisplayShortcut : public QObject {
    Q_OBJECT

private slots:
    void layout_data();
    void layout();
    void showsEverySequenceNatively();
    void followsTheSettings();
    void bindingFollowsTheSettings();
    void keyListedTwiceFollowsWithItsFirstLabel();
    void emptySettingShowsAndBindsNothing();
};

// Positions are those of the descriptions; each key text sits one column further right. Vertical
// puts the groups side by side and horizontal puts one below the other: the fourth entry, first of
// the second group, is at row 1, column 2 or at row 2, column 0.
void TestDisplayShortcut::layout_data()
{
    QTest::addColumn<int>("orientation");
    QTest::addColumn<QList<int>>("rows");
    QTest::addColumn<QList<int>>("columns");
    QTest::newRow("vertical") << int(Qt::Vertical) << QList<int>{1, 2, 3, 1, 2, 3}
                              << QList<int>{0, 0, 0, 2, 2, 2};
    QTest::newRow("horizontal") << int(Qt::Horizontal) << QList<int>{1, 1, 1, 2, 2, 2}
                                << QList<int>{0, 2, 4, 0, 2, 4};
}

void TestDisplayShortcut::layout()
{
    QFETCH(int, orientation);
    QFETCH(QList<int>, rows);
    QFETCH(QList<int>, columns);
    DisplayShortcut panel;
    panel.setShortcuts(twoGroupsOfThree(), Qt::Orientation(orientation), false);

    const Cell title = cellOf(panel, QStringLiteral("Common shortcut tips"));
    QCOMPARE(title.row, 0);
    QCOMPARE(title.column, 0);
    QCOMPARE(title.columnSpan, 2);
    int lastRow = 0;
    for (int n = 0; n < 6; ++n) {
        const Cell description = cellOf(panel, QStringLiteral("does %1").arg(n + 1));
        const Cell key = cellOf(panel, QStringLiteral("F%1").arg(n + 1));
        QCOMPARE(description.row, rows[n]);
        QCOMPARE(description.column, columns[n]);
        QCOMPARE(key.row, rows[n]);
        QCOMPARE(key.column, columns[n] + 1);
        lastRow = qMax(lastRow, rows[n]);
    }
    const Cell prompt = cellOf(panel, QStringLiteral("Right click prompt"));
    QCOMPARE(prompt.column, 0);
    QCOMPARE(prompt.columnSpan, 2);
    // At least one row must lie between the last entry and the prompt. In the vertical layout the
    // last entry is in row 3, so the prompt is in row 5 or below.
    QVERIFY(prompt.row > lastRow + 1);
    auto* grid = static_cast<QGridLayout*>(panel.layout());
    bool blankLine = false;
    // An empty grid row takes up no height by itself, so the gap is visible only if a row in
    // between has a minimum height.
    for (int row = lastRow + 1; row < prompt.row; ++row)
        blankLine = blankLine || grid->rowMinimumHeight(row) > 0;
    QVERIFY(blankLine);
}

void TestDisplayShortcut::showsEverySequenceNatively()
{
    GS::instance()->setValue(GS::Find, QStringLiteral("Ctrl+F;Shift+F3"));
    DisplayShortcut panel;
    panel.setShortcuts({{{GS::Find, QStringLiteral("Find"), [] {}}}}, Qt::Vertical, false);
    // The native form differs between platforms, so the expected text is built through
    // QKeySequence, one sequence at a time, and joined with the separator the setting uses.
    const QString native = QKeySequence(QStringLiteral("Ctrl+F")).toString(QKeySequence::NativeText)
                           + QLatin1Char(';')
                           + QKeySequence(QStringLiteral("Shift+F3")).toString(QKeySequence::NativeText);
    QCOMPARE(cellOf(panel, native).column, 1);
}

// Changes a setting after the panel was filled. The old text must be gone from all labels, so the
// label was updated and not joined by a second one.
void TestDisplayShortcut::followsTheSettings()
{
    GS::instance()->setValue(GS::Find, QStringLiteral("Ctrl+F"));
    DisplayShortcut panel;
    panel.setShortcuts({{{GS::Find, QStringLiteral("Find"), [] {}}}}, Qt::Vertical, false);
    GS::instance()->setValue(GS::Find, QStringLiteral("F7"));
    QCOMPARE(cellOf(panel, QStringLiteral("F7")).row, 1);
    QCOMPARE(labelsWithText(panel, QStringLiteral("Ctrl+F")).size(), 0);
    // Tag is not listed in this panel, so a change to it must not appear anywhere.
    GS::instance()->setValue(GS::Tag, QStringLiteral("F8"));
    QCOMPARE(labelsWithText(panel, QStringLiteral("F8")).size(), 0);
}

// After the change the old key must be dead as well as the new one live: F6 leaves the count at 1
// and F9 raises it to 2.
void TestDisplayShortcut::bindingFollowsTheSettings()
{
    GS::instance()->setValue(GS::Find, QStringLiteral("F6"));
    QWidget window;
    auto* panel = new DisplayShortcut(&window);
    int fired = 0;
    panel->setShortcuts({{{GS::Find, QStringLiteral("Find"), [&] { ++fired; }}}}, Qt::Vertical, true);
    window.show();
    QApplication::setActiveWindow(&window);
    // Shortcuts fire only in an active window, so key clicks sent earlier could be lost.
    QVERIFY(QTest::qWaitForWindowActive(&window));
    QTest::keyClick(&window, Qt::Key_F6);
    QCOMPARE(fired, 1);
    GS::instance()->setValue(GS::Find, QStringLiteral("F9"));
    QTest::keyClick(&window, Qt::Key_F6);
    QCOMPARE(fired, 1);
    QTest::keyClick(&window, Qt::Key_F9);
    QCOMPARE(fired, 2);
}

// Pins down what happens when one setting is listed in two groups: both labels start with its
// text, but a later change reaches only the first.
void TestDisplayShortcut::keyListedTwiceFollowsWithItsFirstLabel()
{
    GS::instance()->setValue(GS::Find, QStringLiteral("F2"));
    DisplayShortcut panel;
    panel.setShortcuts({{{GS::Find, QStringLiteral("first"), [] {}}},
                        {{GS::Find, QStringLiteral("second"), [] {}}}},
                       Qt::Vertical, false);
    QCOMPARE(labelsWithText(panel, QStringLiteral("F2")).size(), 2);
    GS::instance()->setValue(GS::Find, QStringLiteral("F4"));
    // Column 1 holds the key texts of the first group and column 3 those of the second, which
    // still shows F2.
    QCOMPARE(cellOf(panel, QStringLiteral("F4")).column, 1);
    QCOMPARE(cellOf(panel, QStringLiteral("F2")).column, 3);
}

// An empty setting keeps its place in the grid with an empty label in the key column, but no
// QShortcut is created even though binding was asked for.
void TestDisplayShortcut::emptySettingShowsAndBindsNothing()
{
    GS::instance()->setValue(GS::Find, QString());
    DisplayShortcut panel;
    panel.setShortcuts({{{GS::Find, QStringLiteral("Find"), [] {}}}}, Qt::Vertical, true);
    QCOMPARE(cellOf(panel, QString()).column, 1);
    QVERIFY(panel.findChildren<QShortcut*>().isEmpty());
}

QTEST_MAIN(TestDisplayShortcut)
#include "tst_displayshortcut.moc"
