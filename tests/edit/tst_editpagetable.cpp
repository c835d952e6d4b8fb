// Working in the edit page's table: the marks of the number column, double clicks with their
// seeks, sorting, locating lines, the context menu and the button menus, and the choice of tags.

#include "editpagefixture.h"

#include "Frames/cloud/subunitcontainer.h"
#include "Frames/cloud/subunitinfo.h"
#include "Frames/linedialogs/findreplacedialog.h"
#include "Frames/linedialogs/locatelinedialog.h"
#include "table/lineeditdialogs.h"
#include "table/subtitletableeditor.h"

#include <QAction>
#include <QCheckBox>
#include <QLabel>
#include <QHeaderView>
#include <QListWidget>
#include <QMenu>
#include <QStandardItemModel>
#include <QTableView>
#include <QToolButton>
#include <QtTest>

#include <algorithm>

namespace {
using Line = SubCtx::SubtitleDialog;
using Tags = QList<QPair<QString, QString>>;
// A tag is a pair of group and name, and the default tag carries the same text in both. A double
// click in the number column and the Tag entry of the context menu are expected to give lines
// exactly this pair.
const QPair<QString, QString> kDefaultTag{QStringLiteral("默认标记"), QStringLiteral("默认标记")};

// Flattens a menu into its entry texts in menu order, with "-" for a separator, so that one list
// comparison covers wording, order and separators. Ampersands stay in the texts, a submenu appears
// by its title, and hidden entries are listed as well.
QStringList entryTexts(const QMenu* menu)
{
    QStringList texts;
    for (const QAction* action : menu->actions()) {
        if (action->isSeparator())
            texts << QStringLiteral("-");
        else
            texts << action->text();
    }
    return texts;
}

// Finds a direct submenu by its title. An entry with the same text but no menu of its own is
// passed over, and the result is null when nothing matches.
QMenu* submenu(const QMenu* menu, const QString& title)
{
    for (const QAction* action : menu->actions()) {
        if (action->menu() && action->text() == title)
            return action->menu();
    }
    return nullptr;
}

// Returns the first entry whose text matches exactly, ampersand included, so "&Copy" is found and
// "Copy" is not. Submenus are not searched; for their entries pass the submenu itself.
QAction* entry(const QMenu* menu, const QString& text)
{
    for (QAction* action : menu->actions()) {
        if (action->text() == text)
            return action;
    }
    return nullptr;
}
} // namespace

class TestEditPageTable : public QObject {
    Q_OBJECT

private slots:
    // Runs once before the first test. The guards get the address of the member list, so that list
    // has to live as long as the test object, and it is emptied rather than replaced between
    // tests.
    void initTestCase() { EditPageFixture::installBoxGuards(&m_realBoxes); }
    void init();
    void cleanup();

    // Qt Test pairs a function with its table by the "_data" suffix, so the two names must change
    // together.
    void numberMarks_data();
    void numberMarks();
    void doubleClickOnTheNumberTogglesTheTag();
    void doubleClickSeeksOncePerColumnWithinTwoSeconds();
    void doubleClickBeyondTheMediaSeeksNothing();
    void sorting();
    void selectionLoopsThePlayerOverTheSelectedLines();
    void selectionCountFollowsTheTable();
    void subtitleDurationFollowsAShift();
    void locateByNumber_data();
    void locateByNumber();
    void locateByNumberKeepsTheDialogOpenWhenAsked();
    void locateByNumberAcrossSubUnits();
    void findAndReplaceButtonsTakeTheSelectedText();
    void locateByLineKeyAndItem();
    void locateByPlayerTime_data();
    void locateByPlayerTime();
    void previousAndNextRow();
    void contextMenuEntries();
    void contextMenuShowsTheTagEntryThatApplies();
    void contextMenuTakesNewShortcutTexts();
    void buttonMenus();
    void specialSymbolGoesToTheUpperBoxWithATranslation();
    void multiTagOffersTheSelectedLinesTags();
    void projectInformationTable();

private:
    EditPageFixture f;
    // Written through the pointer given to the box guards. It is emptied before a test and has to
    // be empty after it.
    QStringList m_realBoxes;
};

void TestEditPageTable::init()
{
    // Emptied before the set-up, so that a box raised during the set-up still counts against the
    // test that is starting.
    m_realBoxes.clear();
    f.setUp();
}

void TestEditPageTable::cleanup()
{
    // The teardown comes before the check, so a box raised while the page is taken down fails the
    // test too. The failure message joins the recorded entries with '|'.
    f.tearDown();
    QVERIFY2(m_realBoxes.isEmpty(), qPrintable(m_realBoxes.join('|')));
}

// Makes one row for each number length from 1 to 5 digits, because the marks move outwards as the
// number gets wider.
void TestEditPageTable::numberMarks_data()
{
    QTest::addColumn<int>("digits");
    for (int digits = 1; digits <= 5; ++digits)
        QTest::newRow(qPrintable(QStringLiteral("%1 digits").arg(digits))) << digits;
}

void TestEditPageTable::numberMarks()
{
    QFETCH(int, digits);
    using Mark = SubtitleEditPage::NumberMark;
    // A number cell of 120 x 50 at (10, 100): the tag mark spans x 52 - 5n to 66 - 5n and y 118
    // to 132, the postil mark x 74 + 5n to 94 + 5n and y 115 to 134, both ends inclusive.
    const QRect cell(10, 100, 120, 50);
    // The innermost column of the tag mark and, below, of the postil mark; the other points are
    // derived from these two. With 3 digits the tag mark spans x 37 to 51 and the postil mark x 89
    // to 109.
    const int tagRight = 66 - 5 * digits;
    const int postilLeft = 74 + 5 * digits;
    QCOMPARE(SubtitleEditPage::numberMarkAt(cell, digits, {tagRight, 125}), Mark::Tag);
    // The corner opposite to the previous point, 14 to the left and on the top row, still hits:
    // the mark is 15 columns wide with both ends counted. One more column to the left, or row 133
    // below it, misses.
    QCOMPARE(SubtitleEditPage::numberMarkAt(cell, digits, {tagRight - 14, 118}), Mark::Tag);
    QCOMPARE(SubtitleEditPage::numberMarkAt(cell, digits, {tagRight - 15, 125}), Mark::None);
    QCOMPARE(SubtitleEditPage::numberMarkAt(cell, digits, {tagRight, 133}), Mark::None);
    // x 70 falls between the two marks for every length tried. Even with 1 digit, where they are
    // closest, the tag mark ends at 61 and the postil mark starts at 79.
    QCOMPARE(SubtitleEditPage::numberMarkAt(cell, digits, {70, 125}), Mark::None);
    QCOMPARE(SubtitleEditPage::numberMarkAt(cell, digits, {postilLeft, 115}), Mark::Postil);
    // The far corner of the postil mark, which is 21 columns by 20 rows. The two points after it
    // lie one column too far right and one row too high.
    QCOMPARE(SubtitleEditPage::numberMarkAt(cell, digits, {postilLeft + 20, 134}), Mark::Postil);
    QCOMPARE(SubtitleEditPage::numberMarkAt(cell, digits, {postilLeft + 21, 125}), Mark::None);
    QCOMPARE(SubtitleEditPage::numberMarkAt(cell, digits, {postilLeft + 5, 114}), Mark::None);
}

void TestEditPageTable::doubleClickOnTheNumberTogglesTheTag()
{
    f.load({f.line(0, 1000, "a", ""), f.line(2000, 3000, "b", "")});
    // Column 0 is the number column. The first double click adds the default tag and the second
    // one, on the same cell, takes it away again, each as an undo step of its own.
    f.page->onSubtitleDoubleClicked(f.model()->index(1, 0));
    QCOMPARE(f.model()->dialogTags(1), Tags{kDefaultTag});
    f.page->onSubtitleDoubleClicked(f.model()->index(1, 0));
    QVERIFY(f.model()->dialogTags(1).isEmpty());
    QCOMPARE(f.undo()->count(), 2);
    f.undo()->undo();
    QCOMPARE(f.model()->dialogTags(1), Tags{kDefaultTag});
    f.undo()->undo();
    QVERIFY(f.model()->dialogTags(1).isEmpty());
    // The other line must come through the two toggles and their undoing without a tag.
    QVERIFY(f.model()->dialogTags(0).isEmpty());
    // An invalid index must be ignored. The undo index is compared rather than the count, because
    // the count still includes the two undone steps; a newly pushed step would move the index to
    // 1.
    f.page->onSubtitleDoubleClicked(QModelIndex());
    QCOMPARE(f.undo()->index(), 0);
}

void TestEditPageTable::doubleClickSeeksOncePerColumnWithinTwoSeconds()
{
    f.load({f.line(1000, 2000, "a", ""), f.line(3000, 4000, "b", "")});
    f.startMedia(0);
    f.page->onSubtitleDoubleClicked(f.model()->index(0, 1));
    // The calls follow each other without a wait, so this second click on the same cell is a
    // repeat and adds no seek.
    f.page->onSubtitleDoubleClicked(f.model()->index(0, 1));
    QCOMPARE(f.seeks().size(), 1);
    // Column 2 is a different cell of the same row, so it seeks at once although the row was
    // clicked just before.
    f.page->onSubtitleDoubleClicked(f.model()->index(0, 2));
    QCOMPARE(f.seeks().size(), 2);
    // Another row is not a repeat, and makes the first row's cells count as new again.
    f.page->onSubtitleDoubleClicked(f.model()->index(1, 1));
    f.page->onSubtitleDoubleClicked(f.model()->index(0, 1));
    // Two more seeks than before: one for the second row, and one for returning to a cell that had
    // already been used.
    QCOMPARE(f.seeks().size(), 4);
    // Seek positions are passed as text in seconds. Column 1 goes to the line's start, 1000 ms or
    // "1", and column 2 to its end, 2000 ms or "2".
    QCOMPARE(f.seeks().first().first(), QStringLiteral("1"));
    QCOMPARE(f.seeks().at(1).first(), QStringLiteral("2"));
}

void TestEditPageTable::doubleClickBeyondTheMediaSeeksNothing()
{
    // One line with both ends out of range: the start at -5 lies before the beginning and the end
    // at 20000 lies past the media started below. Neither time cell may lead to a seek.
    f.load({f.line(-5, 20000, "a", "")});
    f.startMedia(0);
    f.page->onSubtitleDoubleClicked(f.model()->index(0, 1));
    f.page->onSubtitleDoubleClicked(f.model()->index(0, 2));
    QVERIFY(f.seeks().isEmpty());
}

void TestEditPageTable::sorting()
{
    // Asked for before any lines are loaded, a sort has nothing to order and must not leave an
    // undo step.
    f.page->onSubtitleSortRequested(1, Qt::AscendingOrder);
    QCOMPARE(f.undo()->count(), 0);
    f.load({f.line(3000, 4000, "late", ""), f.line(1000, 2000, "early", "")});
    // Column 0 holds the row numbers and gives no order to sort by, so this request changes
    // nothing either.
    f.page->onSubtitleSortRequested(0, Qt::DescendingOrder);
    QCOMPARE(f.undo()->count(), 0);
    // The later line was loaded first, so an ascending sort by start time really has to move rows.
    // The whole reordering is a single undo step.
    f.page->onSubtitleSortRequested(1, Qt::AscendingOrder);
    QCOMPARE(f.texts(false), (QStringList{"early", "late"}));
    QCOMPARE(f.undo()->count(), 1);
    f.undo()->undo();
    QCOMPARE(f.texts(false), (QStringList{"late", "early"}));
}

// The status row counts what the table holds selected, whatever changed it.
void TestEditPageTable::selectionCountFollowsTheTable()
{
    QList<Line> all;
    for (int i = 0; i < 120; ++i)
        all << f.line(i * 1000, i * 1000 + 900, "t", QStringLiteral("line %1").arg(i));
    f.load(all);
    const QLabel* label = f.child<QLabel>("selectionCountLabel");
    // Builds the expected text from the table's own selection, so the check holds however many
    // rows an operation leaves selected. The wording is the plural one, which fits any count but
    // 1; a single row has its own sentence.
    const auto shown = [this] {
        return QStringLiteral("%1 subtitles have been selected")
            .arg(f.table()->selectionModel()->selectedRows().size());
    };
    f.table()->selectRow(5);
    QCOMPARE(label->text(), QStringLiteral("1 subtitle has been selected"));
    // A frame rate change and its undo alter the lines from code, not by a click in the table. The
    // label has to agree with the selection after that as well.
    f.page->tableEditor()->onFps25To23d976Action();
    f.undo()->undo();
    QCOMPARE(label->text(), shown());
    // Rows a filter hides are not counted.
    f.page->filterSpecifiedDialogRows({5, 6});
    // The filter leaves rows 5 and 6 shown, and the label counts just those two of the 120 lines.
    QCOMPARE(label->text(), QStringLiteral("2 subtitles have been selected"));
    // Closing the subtitle must bring the label back to zero, not leave the last count standing.
    QVERIFY(f.page->closeSubtitleFile(false));
    QCOMPARE(label->text(), QStringLiteral("0 subtitles have been selected"));
}

// The status row's subtitle duration is that of the lines the table holds, moved or not.
void TestEditPageTable::subtitleDurationFollowsAShift()
{
    // Answers the time offset question in place of a real dialog, which would wait for a user. It
    // fills in a shift of 10000 ms, and returning true stands for confirming the dialog.
    struct LaterByTenSeconds : LineEditDialogs {
        bool offsetTime(QWidget*, int, OffsetTime& result) override
        {
            result.mode = 1;
            result.offset = 10000;
            result.target = 1;
            return true;
        }
    } later;
    f.load({f.line(0, 900, "a", ""), f.line(1000, 1900, "b", ""), f.line(2000, 2900, "c", "")});
    // The project data gets the same lines the table was given, so both agree before the shift.
    // The shift itself is then made through the table editor.
    SubCtx::SubtitleData project;
    project.primaryPart.dialogs = f.lines();
    f.page->projectData().loadParts(project, QStringLiteral("/tmp/edittable-test.zvuml"));
    const QLabel* label = f.child<QLabel>("videoAndSubtitleDurationLabel");
    // Takes the label's last word, after the final space, which is the subtitle duration; the text
    // before it is of no interest here.
    const auto shownSpan = [label] { return label->text().section(QLatin1Char(' '), -1); };
    // The label may be refreshed a little later than the change, so the comparison is retried
    // until it holds or times out.
    QTRY_COMPARE(shownSpan(), QStringLiteral("00:00:02,900"));
    // The last line ends at 2900 ms and so fixes the duration. Shifted by 10000 ms it ends at
    // 12900, which the label shows as 00:00:12,900.
    f.table()->selectRow(2);
    LineEditDialogs::install(&later);
    f.page->tableEditor()->offsetTimes();
    LineEditDialogs::install(nullptr);
    QTRY_COMPARE(shownSpan(), QStringLiteral("00:00:12,900"));
    f.undo()->undo();
    QTRY_COMPARE(shownSpan(), QStringLiteral("00:00:02,900"));
}

void TestEditPageTable::selectionLoopsThePlayerOverTheSelectedLines()
{
    f.load({f.line(1000, 2000, "a", ""), f.line(3000, 4500, "b", ""), f.line(500, 800, "c", "")});
    f.startMedia(0);
    // The rows are selected in reverse, so the loop cannot simply take its start from the first
    // row selected.
    f.select({1, 0});
    f.page->onDialogSelectionChanged({}, {});
    // While the loop button is off, a change of selection sends nothing to the player.
    QVERIFY(f.mpv->calls.isEmpty());
    f.child<QAbstractButton>("abLoopButton")->setChecked(true);
    // Switching the button on may itself send commands. They are dropped, so what follows comes
    // from the selection change alone.
    f.mpv->calls.clear();
    f.page->onDialogSelectionChanged({}, {});
    QString loop;
    for (const QStringList& call : f.mpv->calls) {
        // Keeps the commands that concern the loop and cuts off their first word, which leaves the
        // property name with its value.
        if (call.join(' ').contains("ab-loop"))
            loop += call.mid(1).join(' ') + ';';
    }
    // The loop runs from the earliest start, 1000 ms or 1, to the latest end, 4500 ms or 4.5, and
    // so spans the gap between the two lines. The third line, at 500 to 800, is not selected and
    // does not pull the start forward.
    QVERIFY2(loop.contains("ab-loop-a 1") && loop.contains("ab-loop-b 4.5"), qPrintable(loop));
}

void TestEditPageTable::locateByNumber_data()
{
    // The row is the number minus the base: 12 with base 11 gives row 1. Number 4 with base 1
    // gives row 3, past the last of three rows, and 10 with base 11 falls below the first. A row
    // of -1 means nothing may be found.
    QTest::addColumn<int>("base");
    QTest::addColumn<int>("number");
    QTest::addColumn<int>("row");
    QTest::newRow("first") << 1 << 1 << 0;
    QTest::newRow("last") << 1 << 3 << 2;
    QTest::newRow("after the last") << 1 << 4 << -1;
    QTest::newRow("below the base") << 11 << 10 << -1;
    QTest::newRow("with a base") << 11 << 12 << 1;
}

void TestEditPageTable::locateByNumber()
{
    QFETCH(int, base);
    QFETCH(int, number);
    QFETCH(int, row);
    f.load({f.line(0, 1, "a", ""), f.line(2, 3, "b", ""), f.line(4, 5, "c", "")});
    f.model()->setRowNumberBase(base);
    // Clears the selection, so that a failed search can be recognised by its staying empty.
    f.select({});
    f.page->onLocateRow(number);
    QCOMPARE(f.table()->selectedRows(), row < 0 ? QList<int>() : QList<int>{row});
    // A number outside the table is reported with one toast; a number that is found must stay
    // silent.
    QCOMPARE(f.host->toasts.size(), row < 0 ? 1 : 0);
    if (row < 0)
        QCOMPARE(f.host->toasts.first(),
                 QStringLiteral("Sorry, the sequence number you entered does not correspond to the subtitle!"));
}

void TestEditPageTable::locateByNumberKeepsTheDialogOpenWhenAsked()
{
    f.load({f.line(0, 1, "a", ""), f.line(2, 3, "b", "")});
    LocateLineDialog* dialog = f.page->locateLineDialog();
    f.page->on_locateByIndexButton_clicked();
    QVERIFY(dialog->isVisible());
    f.page->onLocateRow(2);
    // With the box left unchecked, a successful search closes the dialog.
    QVERIFY(!dialog->isVisible());
    f.page->on_locateByIndexButton_clicked();
    // In spite of its object name, a checked box keeps the dialog open after a search.
    dialog->findChild<QCheckBox*>(QStringLiteral("checkboxCloseWindow"))->setChecked(true);
    f.page->onLocateRow(1);
    QVERIFY(dialog->isVisible());
    QCOMPARE(f.table()->currentRow(), 0);
    dialog->findChild<QCheckBox*>(QStringLiteral("checkboxCloseWindow"))->setChecked(false);
    dialog->hide();
}

void TestEditPageTable::locateByNumberAcrossSubUnits()
{
    // The table holds the second of two units, numbered from 4.
    f.load({f.line(0, 1, "d", ""), f.line(2, 3, "e", ""), f.line(4, 5, "f", "")});
    f.model()->setRowNumberBase(4);
    auto* units = f.child<SubUnitContainer>("subUnitContainer");
    // Two units of three rows, starting at numbers 1 and 4, so together they cover the numbers 1
    // to 6.
    for (int first : {1, 4}) {
        SubUnitInfo info;
        info.partId = first;
        info.firstRow = first;
        info.rowCount = 3;
        units->addSubUnit(info);
    }
    f.select({});
    f.page->onLocateRow(5);
    // Number 5 belongs to the second unit: 5 minus its base of 4 is row 1, and the unit at index 1
    // becomes the current one.
    QCOMPARE(f.table()->selectedRows(), QList<int>{1});
    QCOMPARE(units->currentIndex(), 1);
    // Number 9 lies beyond both units. It is reported, and the row found before stays selected.
    f.page->onLocateRow(9);
    QCOMPARE(f.host->toasts.size(), 1);
    QCOMPARE(f.table()->selectedRows(), QList<int>{1});
}

void TestEditPageTable::findAndReplaceButtonsTakeTheSelectedText()
{
    FindReplaceDialog* dialog = f.page->findReplaceDialog();
    f.page->on_findButton_clicked();
    // Without a subtitle the button only reports this through the host, and the dialog stays
    // closed.
    QCOMPARE(f.host->boxes, QStringList{"Subtitle file not loaded!"});
    QVERIFY(!dialog->isVisible());
    f.load({f.line(0, 1, "", "")});
    QPlainTextEdit* box = f.page->translationEdit();
    box->setPlainText(QStringLiteral("find these words"));
    QTextCursor cursor = box->textCursor();
    // Positions 5 to 10 of "find these words" enclose "these"; KeepAnchor leaves position 5 as the
    // other end of the selection.
    cursor.setPosition(5);
    cursor.setPosition(10, QTextCursor::KeepAnchor);
    box->setTextCursor(cursor);
    QFocusEvent focus(QEvent::FocusIn);
    // The focus event is sent by hand, so that this box counts as the one being edited without
    // relying on the window system to give it focus. sendEvent does not take ownership, so an
    // event on the stack is fine.
    QCoreApplication::sendEvent(box, &focus);
    f.page->on_replaceButton_clicked();
    QVERIFY(dialog->isVisible());
    QCOMPARE(dialog->findContext().findText, QStringLiteral("these"));
    dialog->hide();
}

void TestEditPageTable::locateByLineKeyAndItem()
{
    f.load({f.line(0, 1, "a", ""), f.line(2, 3, "b", ""), f.line(4, 5, "c", "")});
    f.page->onLocateRowByDialog(f.model()->dialogAt(2));
    QCOMPARE(f.table()->selectedRows(), QList<int>{2});
    Line stranger = f.line(0, 1, "x", "");
    // Its times equal those of the first line but its key is unknown. Lines are found by key, so
    // nothing matches and the selection stays on row 2.
    stranger.key = QStringLiteral("unknown");
    f.page->onLocateRowByDialog(stranger);
    QCOMPARE(f.table()->selectedRows(), QList<int>{2});

    auto* model = qobject_cast<QStandardItemModel*>(f.model());
    QVERIFY(model);
    f.startMedia(0);
    // An item of the number column is enough to find its row. This call makes the row current and
    // also seeks, exactly once.
    f.page->onLocateItemAndSeek(model->item(1, 0));
    QCOMPARE(f.table()->currentRow(), 1);
    QCOMPARE(f.seeks().size(), 1);
    // A null item must be ignored and leave the current row alone.
    f.page->targetItem(nullptr);
    QCOMPARE(f.table()->currentRow(), 1);
}

void TestEditPageTable::locateByPlayerTime_data()
{
    QTest::addColumn<int>("position");
    QTest::addColumn<bool>("media");
    QTest::addColumn<int>("row");
    // The lines run from 2000 to 2200, 3000 to 4000 and 6000 to 7000. 3500 lies inside the second.
    // 5400 lies in a gap and goes to the nearest start, 6000, only 600 away. 2500 is 500 from both
    // 2000 and 3000, and the earlier row wins.
    QTest::newRow("inside a line") << 3500 << true << 1;
    QTest::newRow("nearest start") << 5400 << true << 2;
    QTest::newRow("first of equals") << 2500 << true << 0;
    QTest::newRow("no media, inside a line") << 3500 << false << 1;
    // With no media there is no falling back to the nearest start: a position between lines
    // selects nothing.
    QTest::newRow("no media, between lines") << 5400 << false << -1;
}

void TestEditPageTable::locateByPlayerTime()
{
    QFETCH(int, position);
    QFETCH(bool, media);
    QFETCH(int, row);
    f.load({f.line(2000, 2200, "a", ""), f.line(3000, 4000, "b", ""), f.line(6000, 7000, "c", "")});
    f.select({});
    if (media) {
        f.startMedia(position);
    } else {
        // A total time of 0 makes the player count as having no media, while it still reports a
        // current position.
        f.player()->setTotalTime(0);
        f.player()->setCurrentTime(position);
    }
    f.page->on_locateDialogButton_clicked();
    QCOMPARE(f.table()->selectedRows(), row < 0 ? QList<int>() : QList<int>{row});
}

void TestEditPageTable::previousAndNextRow()
{
    f.load({f.line(0, 1, "a", ""), f.line(2, 3, "b", ""), f.line(4, 5, "c", "")});
    // Two steps forward from the first row reach the last one, and one step back returns to the
    // middle.
    f.page->on_nextDialogButton_clicked();
    f.page->on_nextDialogButton_clicked();
    QCOMPARE(f.table()->currentRow(), 2);
    f.page->on_prevDialogButton_clicked();
    QCOMPARE(f.table()->currentRow(), 1);
}

void TestEditPageTable::contextMenuEntries()
{
    QMenu* menu = f.page->tableContextMenu();
    // CancelTag appears in this list although it is hidden at first, since the helper does not
    // look at visibility.
    QCOMPARE(entryTexts(menu),
             (QStringList{"&Copy", "Paste", "&Delete", "Copy original", "Copy translation", "-",
                          "SubtitleEdit", "ToolOption", "Scroll lock", "time lock",
                          "content lock", "Ass Show", "postil", "Tag", "CancelTag", "MultiTag"}));
    QCOMPARE(entryTexts(submenu(menu, "SubtitleEdit")),
             (QStringList{"&NewBefore", "&NewAfter", "&Insert multi lines", "&SplitSubtitle",
                          "merge subtitles", "&MoveTime", "&Tag", "&CancelTag", "&NextTag",
                          "&LastTag", "&ClearTime", "&ClearContent"}));
    QCOMPARE(entryTexts(submenu(menu, "ToolOption")),
             (QStringList{"&CCProcess", "&SortByStartTime", "&SortByEndTime", "&SortByContent"}));
    QCOMPARE(entryTexts(submenu(menu, "Copy original")), (QStringList{"Single line", "Multi-line"}));
    QCOMPARE(entry(menu, "&Copy")->shortcut(), QKeySequence(QKeySequence::Copy));
    QCOMPARE(entry(menu, "Paste")->shortcut(), QKeySequence(QKeySequence::Paste));
    // The setting may hold several key sequences separated by ';'. The first of them is the
    // action's primary shortcut, the one shortcut() returns.
    const QString deleteKeys = GlobalSettings::instance()->value(GlobalSettings::Delete);
    QCOMPARE(entry(menu, "&Delete")->shortcut().toString(QKeySequence::PortableText),
             deleteKeys.section(';', 0, 0));
    QVERIFY(entry(menu, "Scroll lock")->isCheckable());
    QVERIFY(!entry(menu, "CancelTag")->isVisible());

    // The player has a context menu of its own, built apart from the table's.
    QMenu* player = f.player()->contextMenu();
    QVERIFY(player);
    QCOMPARE(player->title(), QStringLiteral("VideoPlay"));
    QCOMPARE(entryTexts(player),
             (QStringList{"&GotoSubtitleStartTime", "&GotoSubtitleEndTime", "&PlaySubtitleTime",
                          "&StopSubtitleTime", "&IncSpeed10", "&DecSpeed10", "&DoubleSpeed",
                          "&HalveSpeed", "&NormalSpeed", "Full screen/Restore", "&HideControl"}));
}

void TestEditPageTable::contextMenuShowsTheTagEntryThatApplies()
{
    Line tagged = f.line(2, 3, "b", "");
    tagged.tags = {kDefaultTag};
    f.load({f.line(0, 1, "a", ""), tagged});
    QMenu* menu = f.page->tableContextMenu();
    // The table's own request opens the menu.
    auto* table = f.page->findChild<QTableView*>(QStringLiteral("subtitleTable"));
    emit table->customContextMenuRequested({5, 5});
    QVERIFY(menu->isVisible());
    // Before the tagged second line is selected, the menu offers Tag and keeps CancelTag hidden.
    QVERIFY(entry(menu, "Tag")->isVisible());
    QVERIFY(!entry(menu, "CancelTag")->isVisible());
    menu->hide();
    f.select({0, 1});
    f.page->popupTableContextMenu({5, 5});
    // One tagged line among the two selected is enough to swap Tag for CancelTag.
    QVERIFY(!entry(menu, "Tag")->isVisible());
    entry(menu, "CancelTag")->trigger();
    menu->hide();
    QVERIFY(f.model()->dialogTags(1).isEmpty());
    entry(menu, "Tag")->trigger();
    QCOMPARE(f.model()->dialogTags(0), Tags{kDefaultTag});
    QCOMPARE(f.model()->dialogTags(1), Tags{kDefaultTag});
    // Each entry acted on both selected lines in one undo step, which makes two steps in total.
    QCOMPARE(f.undo()->count(), 2);
}

void TestEditPageTable::contextMenuTakesNewShortcutTexts()
{
    GlobalSettings* settings = GlobalSettings::instance();
    const QString before = settings->value(GlobalSettings::NewBefore);
    // Two sequences in one setting must become two shortcuts of the action, in the same order.
    settings->setValue(GlobalSettings::NewBefore, QStringLiteral("Ctrl+Alt+B;F7"));
    f.page->initTableContextMenu();
    QAction* action = entry(submenu(f.page->tableContextMenu(), "SubtitleEdit"), "&NewBefore");
    // The setting is put back before the comparisons, because a failing QCOMPARE returns at once
    // and would leave the changed keys to later tests.
    settings->setValue(GlobalSettings::NewBefore, before);
    QCOMPARE(action->shortcuts(),
             (QList<QKeySequence>{QKeySequence(QStringLiteral("Ctrl+Alt+B")), QKeySequence(Qt::Key_F7)}));
    // Building the menu again must replace the old one instead of leaving a second menu of that
    // name under the page.
    QCOMPARE(f.page->findChildren<QMenu*>(QStringLiteral("tableContextMenu")).size(), 1);
}

void TestEditPageTable::buttonMenus()
{
    auto* symbols = f.child<QToolButton>("specialSymbolsButton");
    QCOMPARE(symbols->popupMode(), QToolButton::MenuButtonPopup);
    // The button takes no focus, so a click on it does not pull the focus away from the text box
    // being edited.
    QCOMPARE(symbols->focusPolicy(), Qt::NoFocus);
    // Joining the texts checks the symbols and their order at once; a separator would show up as
    // "-".
    QCOMPARE(entryTexts(symbols->menu()).join(QString()),
             QStringLiteral("♪＠©™℃℉°π½≤≥≈㎡㎥㎢㎦㎠㎤♩♫♬¶※"));
    QCOMPARE(entryTexts(f.child<QToolButton>("ocrButton")->menu()),
             (QStringList{"AI grab subtitle", "recognize image subtitle", "Frame to frame"}));
    QCOMPARE(entryTexts(f.child<QToolButton>("aiTransButton")->menu()),
             (QStringList{"machine translate", "machine translate batch"}));
    // Building the context menu again must not append the translation entries a second time.
    f.page->initTableContextMenu();
    auto* translate = f.child<QToolButton>("aiTransButton");
    QCOMPARE(entryTexts(translate->menu()).size(), 2);
    translate->click();
    QVERIFY(translate->menu()->isVisible());
    translate->menu()->hide();
}

void TestEditPageTable::specialSymbolGoesToTheUpperBoxWithATranslation()
{
    auto* upper = f.child<QPlainTextEdit>("upDialogEdit");
    auto* lower = f.child<QPlainTextEdit>("downDialogEdit");
    // No subtitle is loaded here, so the boxes are made writable by hand; a read-only box takes no
    // symbol, as the end of this test shows.
    upper->setReadOnly(false);
    lower->setReadOnly(false);
    QMenu* symbols = f.child<QToolButton>("specialSymbolsButton")->menu();
    entry(symbols, QStringLiteral("♪"))->trigger();
    QCOMPARE(upper->toPlainText(), QStringLiteral("♪"));
    GlobalSettings::instance()->translationProperty.translationLanguage = -1;
    GlobalSettings::instance()->translationProperty.translationLineFirst = true;
    entry(symbols, QStringLiteral("©"))->trigger();
    // With the two translation settings changed above, the symbol goes to the lower box instead of
    // the upper.
    QCOMPARE(lower->toPlainText(), QStringLiteral("©"));
    // Once the box is read-only the same entry must leave its text at the single symbol it already
    // has.
    lower->setReadOnly(true);
    entry(symbols, QStringLiteral("©"))->trigger();
    QCOMPARE(lower->toPlainText(), QStringLiteral("©"));
}

void TestEditPageTable::multiTagOffersTheSelectedLinesTags()
{
    Line first = f.line(0, 1, "a", "");
    first.tags = {{"g", "red"}, kDefaultTag};
    Line second = f.line(2, 3, "b", "");
    second.tags = {kDefaultTag, {"g", "blue"}};
    f.load({first, second, f.line(4, 5, "c", "")});
    // Selected out of order on purpose: the offered tags must follow the order of the rows. The
    // third row has no tags at all.
    f.select({2, 0, 1});
    f.host->tagsAnswer = Tags{{"g", "blue"}};
    f.page->chooseTagsForSelectedLines();
    // The tags of the selected lines are merged without repeats: red and the default tag from the
    // first line, then blue from the second, whose default tag is already there.
    QCOMPARE(f.host->preselectedTags, (Tags{{"g", "red"}, kDefaultTag, {"g", "blue"}}));
    QCOMPARE(f.host->offeredTags.size(), 1);
    // The answer replaces the former tags on every selected line, the untagged one included.
    for (int row = 0; row < 3; ++row)
        QCOMPARE(f.model()->dialogTags(row), (Tags{{"g", "blue"}}));
    f.undo()->undo();
    QCOMPARE(f.model()->dialogTags(1), second.tags);
    // An empty answer stands for a cancelled dialog, which must not push an undo step.
    f.host->tagsAnswer.reset();
    f.page->chooseTagsForSelectedLines();
    QCOMPARE(f.undo()->index(), 0);
    f.host->tagsAnswer = Tags{{"g", "blue"}};
    // Removes the lines while the dialog is open. The answer then has no line left to go to, and
    // nothing may be pushed.
    f.host->duringDialog = [this] { f.model()->removeRowList({0, 1, 2}); };
    f.page->chooseTagsForSelectedLines();
    QCOMPARE(f.undo()->index(), 0);
}

void TestEditPageTable::projectInformationTable()
{
    auto* list = f.child<QListWidget>("infoListWidget");
    QCOMPARE(list->count(), 2);
    QCOMPARE(list->item(0)->text(), QStringLiteral("base"));
    QCOMPARE(list->item(1)->text(), QStringLiteral("initial data"));
    QCOMPARE(list->currentRow(), 0);
    QCOMPARE(f.child<QLabel>("labelInfoVideoPath")->text(), QStringLiteral("<video empty>"));
    // isHidden() tells whether a widget was hidden itself, so the check does not depend on its
    // window being shown.
    for (const char* name : {"labelConvert", "labelPlayRes", "convertButton"})
        QVERIFY2(f.child(name)->isHidden(), name);
    auto* view = f.child<QTableView>("tableView");
    QAbstractItemModel* model = view->model();
    QCOMPARE(model->columnCount(), 6);
    QStringList headers;
    for (int column = 0; column < 6; ++column)
        headers << model->headerData(column, Qt::Horizontal).toString();
    QCOMPARE(headers, (QStringList{"", "start time", "end time", "start-end line", "line number", ""}));
    // The given widths are the least; a heading the fonts here draw wider widens its column.
    const int least[] = {100, 120, 120, 150, 80};
    for (int column = 0; column < 5; ++column) {
        // The header's own hint for the column, which depends on the fonts installed where the
        // test runs.
        const int heading = view->horizontalHeader()->sectionSizeHint(column);
        QCOMPARE(view->columnWidth(column), std::max(least[column], heading));
    }
    QCOMPARE(view->horizontalHeader()->sectionResizeMode(0), QHeaderView::Fixed);
    // The last column takes whatever width is left, which is why the loop above stops before it.
    QVERIFY(view->horizontalHeader()->stretchLastSection());
    QVERIFY(view->verticalHeader()->isHidden());
}

// Creates the application object that widgets need, then runs the test slots. The moc file is
// included below because the Q_OBJECT class is declared in this source file and not in a header.
QTEST_MAIN(TestEditPageTable)
#include "tst_editpagetable.moc"
