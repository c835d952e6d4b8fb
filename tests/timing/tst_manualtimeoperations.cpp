// Timing lines by hand on the manual timing page, driven through the panel's signals and the
// page's slots over an opened subtitle file: block moves and resizes with the multi-selection
// and "drag align after", the negative-time question, stale blocks, the selection click's three
// cases, submit and add, the split and its boundaries, text commits, sorting and undo.

#include "../support/editprojectfile.h"
#include "../support/lineformatfixture.h"
#include "../support/manualtimetesting.h"
#include "document/subctx_linekey.h"
#include "table/subtitletablemodel.h"
#include "table/subtitletableview.h"
#include "timeline/axispanelwave.h"

#include <QPushButton>
#include <QTemporaryDir>
#include <QUndoStack>
#include <QtTest>

#include <memory>

namespace {

using GS = GlobalSettings;
using Times = QList<int>;

// blockMoves() opens this many lines and both helpers below build lists of this length, so the row
// numbers used in its data, up to 9, must stay under it.
constexpr int kLines = 10;

// Line i runs from 1000 + 1000 i for 500 ms.
Times startsAfter(const Times& rows, int startDelta)
{
    Times starts;
    for (int i = 0; i < kLines; ++i)
        starts << std::max(1000 + 1000 * i + (rows.contains(i) ? startDelta : 0), 0);
    return starts;
}

// Each end is clamped by itself, not along with its start. With -1200, row 0 ends at 1500 - 1200 =
// 300 although its start was cut to 0, so the line gets shorter.
Times endsAfter(const Times& rows, int endDelta)
{
    Times ends;
    for (int i = 0; i < kLines; ++i)
        ends << std::max(1500 + 1000 * i + (rows.contains(i) ? endDelta : 0), 0);
    return ends;
}

} // namespace

// QtTest runs init() and cleanup() around each data row, so each row works on a new page. The
// accessors look widgets up again on each call and hold no pointer from an earlier page.
class TestManualTimeOperations : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void blockMoves_data();
    void blockMoves();
    void staleBlockDoesNothing();
    void blockSelectedSelectsRow();
    void selectionClick_data();
    void selectionClick();
    void submitAndAdd();
    void split_data();
    void split();
    void textCommit_data();
    void textCommit();
    void sort_data();
    void sort();
    void undoLeavesModified();
    void switches();

private:
    AxisPanelWave* panel() const { return m_page->findChild<AxisPanelWave*>("panel"); }
    SubtitleTableView* table() const { return m_page->findChild<SubtitleTableView*>("subtitleTable"); }
    SubtitleModelBase* model() const { return table()->subtitleModel(); }
    QUndoStack* undo() const { return m_page->findChild<QUndoStack*>(); }
    // The item in column 0 stands for the line's key, which ties a table row to its block on the
    // panel. The lookup follows the row's present content, so a row number means another block
    // after rows are removed or sorted.
    DialogBlock* block(int row) const { return panel()->blockForKey(model()->item(row, 0)); }
    // Returns a bool to be wrapped in QVERIFY by the caller. A QVERIFY inside the helper would
    // leave just the helper, and the test would run on with a wrong document.
    bool open(int lines);
    Times starts() const;
    Times ends() const;

    std::unique_ptr<QTemporaryDir> m_dir;
    std::unique_ptr<ScriptedBoxes> m_boxes;
    // Owned by the fixture: created in init() and deleted in cleanup(). Pointers taken from the
    // panel, table or undo stack end with it.
    ManualTimeProofreadWidget* m_page = nullptr;
    ToastRecorder* m_toasts = nullptr;
};

void TestManualTimeOperations::initTestCase()
{
    initManualTimeTests();
}

void TestManualTimeOperations::init()
{
    m_dir = std::make_unique<QTemporaryDir>();
    // The settings object is shared by the whole program and textCommit() overwrites this value,
    // so it is put back before each page is built.
    GS::instance()->translationProperty = TranslationProperty{0, 16, true, false};
    GS::instance()->setValue(GS::OffsetTimeTipEnabled, QStringLiteral("0"));
    // The scripted answers exist before the page is built and are dropped after it is deleted, so
    // they cover the page's whole life.
    m_boxes = std::make_unique<ScriptedBoxes>();
    m_page = new ManualTimeProofreadWidget;
    m_toasts = new ToastRecorder(m_page);
}

void TestManualTimeOperations::cleanup()
{
    delete m_page;
    m_page = nullptr;
    m_boxes.reset();
}

// A project of this stage is opened, then its lines are replaced by `lines` numbered ones.
bool TestManualTimeOperations::open(int lines)
{
    const QString path = m_dir->filePath(QStringLiteral("lines.zvuml"));
    if (!writeEditProject(path, {QStringLiteral("x")}, {}, 1))
        return false;
    m_page->openSubtitle(path);
    // The loaded document is copied and just its primary lines are exchanged, so whatever else the
    // project file brought along stays as it was read.
    SubCtx::SubtitleData document = table()->subtitleData();
    document.primaryPart.dialogs.clear();
    for (int i = 0; i < lines; ++i) {
        SubCtx::SubtitleDialog line = LineFormatFixture::line(
            1000 + 1000 * i, 1500 + 1000 * i, QStringLiteral("line %1").arg(i + 1), QString());
        // Blocks are found by line key, so each line needs its own. Lines sharing a key could not
        // be told apart by block() or by the multi-selection.
        line.key = SubCtx::newLineKey();
        document.primaryPart.dialogs << line;
    }
    table()->loadSubtitleData(document);
    // The tests compare undo counts and the modified state against this starting point, so a page
    // that already counts as changed must fail here and not in a later check.
    return m_page->projectFile() == path && model()->rowCount() == lines && !m_page->isModified();
}

// Reads the table's model, not the blocks. blockMoves() compares the blocks separately, which
// shows whether both sides agree.
Times TestManualTimeOperations::starts() const
{
    Times found;
    for (int row = 0; row < model()->rowCount(); ++row)
        found << model()->dialogAt(row).start;
    return found;
}

Times TestManualTimeOperations::ends() const
{
    Times found;
    for (int row = 0; row < model()->rowCount(); ++row)
        found << model()->dialogAt(row).end;
    return found;
}

void TestManualTimeOperations::blockMoves_data()
{
    QTest::addColumn<Times>("selected");
    QTest::addColumn<bool>("alignAfter");
    QTest::addColumn<int>("row");
    QTest::addColumn<int>("startDelta");
    QTest::addColumn<int>("endDelta");
    // Values from 0 up are scripted as the box's answer; -1 also makes the test require that the
    // question was not asked.
    QTest::addColumn<int>("answer"); // to the negative-time question; -1 none asked
    QTest::addColumn<Times>("starts");
    QTest::addColumn<Times>("ends");
    QTest::addColumn<int>("commands");

    QTest::newRow("move 30 ms") << Times{} << false << 2 << 30 << 30 << -1
                                << startsAfter({2}, 30) << endsAfter({2}, 30) << 1;
    // With "align after" checked, a resize still touches one line: row 2 goes from 3000-3500 to
    // 3000-3700, and rows 3 to 9 keep their times.
    QTest::newRow("resize with align after") << Times{} << true << 2 << 0 << 200 << -1
                                             << startsAfter({}, 0) << endsAfter({2}, 200) << 1;
    // A resize is not passed on to the other selected lines. Row 3 starts at 3900 instead of 4000
    // and row 1 stays at 2000.
    QTest::newRow("resize in a multi-selection") << Times{1, 3} << false << 3 << -100 << 0 << -1
                                                 << startsAfter({3}, -100) << endsAfter({}, 0) << 1;
    QTest::newRow("three selected move 200") << Times{1, 3, 5} << false << 3 << 200 << 200 << -1
                                             << startsAfter({1, 3, 5}, 200)
                                             << endsAfter({1, 3, 5}, 200) << 1;
    // The dragged row 3 stays positive at 2800; it is the selected row 0, at 1000 - 1200 = -200,
    // that raises the question. After a yes its start becomes 0 and its end 300.
    QTest::newRow("three selected, negative confirmed")
        << Times{0, 3, 5} << false << 3 << -1200 << -1200 << kBoxYes
        << startsAfter({0, 3, 5}, -1200) << endsAfter({0, 3, 5}, -1200) << 1;
    // A no cancels the shift for all three rows, including those that would have stayed positive,
    // and nothing reaches the undo stack.
    QTest::newRow("three selected, negative declined")
        << Times{0, 3, 5} << false << 3 << -1200 << -1200 << kBoxNo << startsAfter({}, 0)
        << endsAfter({}, 0) << 0;
    // Rows count from 0, so the dragged row and the four after it move, while rows 0 to 4 stay.
    QTest::newRow("align after from row 5 of 10")
        << Times{} << true << 5 << 300 << 300 << -1 << startsAfter({5, 6, 7, 8, 9}, 300)
        << endsAfter({5, 6, 7, 8, 9}, 300) << 1;
    // Dragging a block that is not part of the multi-selection moves that block alone; the
    // selected rows 1 and 3 stay.
    QTest::newRow("moved block outside the selection") << Times{1, 3} << false << 5 << 100 << 100
                                                       << -1 << startsAfter({5}, 100)
                                                       << endsAfter({5}, 100) << 1;
    QTest::newRow("equal times still push") << Times{} << false << 4 << 0 << 0 << -1
                                            << startsAfter({}, 0) << endsAfter({}, 0) << 1;
}

void TestManualTimeOperations::blockMoves()
{
    QFETCH(Times, selected);
    QFETCH(bool, alignAfter);
    QFETCH(int, row);
    QFETCH(int, startDelta);
    QFETCH(int, endDelta);
    QFETCH(int, answer);
    QFETCH(Times, starts);
    QFETCH(Times, ends);
    QFETCH(int, commands);
    QVERIFY(open(kLines));
    m_page->findChild<QPushButton*>("axisAlignAfterButton")->setChecked(alignAfter);
    QList<BlockKeyType> keys;
    for (const int r : selected)
        keys << model()->item(r, 0);
    panel()->setSelectedKeys(keys);
    if (answer >= 0)
        m_boxes->answer(QStringLiteral("will be changed to negative"), answer);
    // This imitates a drag: the panel's own block is changed in place and the signal follows. When
    // the page's slot runs, the block holds the new times and the table still the old ones, and
    // the difference is the shift.
    DialogBlock* moved = block(row);
    moved->start += startDelta;
    moved->end += endDelta;
    emit panel()->dialogBlockChanged(moved);
    QCOMPARE(this->starts(), starts);
    QCOMPARE(this->ends(), ends);
    QCOMPARE(undo()->count(), commands);
    QCOMPARE(m_boxes->count(QStringLiteral("will be changed to negative")), answer >= 0 ? 1 : 0);
    QCOMPARE(m_page->isModified(), commands > 0);
    // The blocks show the table's times, also after a declined shift.
    for (int r = 0; r < kLines; ++r) {
        // In the declined row the test itself had moved block 3 to 2800, so finding it at 4000
        // again proves that the page wrote the table's times back.
        QCOMPARE(block(r)->start, starts.at(r));
        QCOMPARE(block(r)->end, ends.at(r));
    }
    if (commands > 0) {
        // One undo is enough however many rows moved, because the whole shift is a single command.
        undo()->undo();
        QCOMPARE(this->starts(), startsAfter({}, 0));
    }
}

void TestManualTimeOperations::staleBlockDoesNothing()
{
    QVERIFY(open(3));
    // A copy, because the row is removed next and the panel's own block for it must not be relied
    // on after that.
    DialogBlock stale = *block(1);
    const QList<BlockKeyType> keys{model()->item(0, 0), stale.key};
    model()->removeRow(1);
    stale.start += 100;
    stale.end += 100;
    panel()->setSelectedKeys(keys);
    m_page->onDialogBlockChanged(&stale);
    m_page->onDialogBlockSelected(&stale);
    // The copy now runs from 2100 to 2600, so 2300 lies well inside it. The boundary rules would
    // allow this split; what stops it is that the key no longer has a row.
    m_page->onSplitDialog(stale.start + 200, &stale);
    m_page->onDialogBlockChanged(nullptr);
    // The row was removed directly on the model, which pushes no command, so 0 means that none of
    // the four slot calls pushed one either.
    QCOMPARE(undo()->count(), 0);
    QCOMPARE(starts(), (Times{1000, 3000}));
    // A multi-selection holding the stale key still moves the live line.
    DialogBlock* live = block(0);
    live->start += 50;
    live->end += 50;
    emit panel()->dialogBlockChanged(live);
    QCOMPARE(starts(), (Times{1050, 3000}));
}

void TestManualTimeOperations::blockSelectedSelectsRow()
{
    QVERIFY(open(3));
    emit panel()->dialogBlockSelected(block(2));
    QCOMPARE(table()->currentRow(), 2);
    QCOMPARE(table()->selectedRows(), QList<int>{2});
}

void TestManualTimeOperations::selectionClick_data()
{
    QTest::addColumn<int>("lines");
    QTest::addColumn<int>("currentRow");
    QTest::addColumn<Times>("starts");
    QTest::addColumn<Times>("ends");
    QTest::addColumn<int>("newCurrentRow");

    // The editor's next row from no current row is row 0 itself.
    QTest::newRow("no current row re-times row 0") << 3 << -1 << Times{7000, 2000, 3000}
                                                   << Times{7400, 2500, 3500} << 0;
    QTest::newRow("middle row, then the next") << 3 << 1 << Times{1000, 7000, 3000}
                                               << Times{1500, 7400, 3500} << 2;
    // Two things happen on the last row: row 2 is re-timed to 7000-7400, then a line is added from
    // its end, 7400, to 7400 + 1000 = 8400, and becomes the current one.
    QTest::newRow("last row appends e to e + 1000") << 3 << 2 << Times{1000, 2000, 7000, 7400}
                                                    << Times{1500, 2500, 7400, 8400} << 3;
    QTest::newRow("empty table creates one line") << 0 << -1 << Times{7000} << Times{7400} << 0;
}

void TestManualTimeOperations::selectionClick()
{
    QFETCH(int, lines);
    QFETCH(int, currentRow);
    QFETCH(Times, starts);
    QFETCH(Times, ends);
    QFETCH(int, newCurrentRow);
    if (lines > 0) {
        QVERIFY(open(lines));
    } else {
        QVERIFY(open(1));
        model()->removeRow(0);
    }
    // clear() also drops the current index, while clearSelection() would keep it. The rows with
    // current row -1 depend on this.
    table()->selectionModel()->clear();
    if (currentRow >= 0)
        table()->selectRow(currentRow);
    panel()->setSelectionRange(7000, 7400);
    // The count is taken after the setup, so the check below measures the click alone.
    const int before = undo()->count();
    emit panel()->selectionAreaClicked();
    QCOMPARE(this->starts(), starts);
    QCOMPARE(this->ends(), ends);
    QCOMPARE(table()->currentRow(), newCurrentRow);
    // More rows than before means that a line was added. From three lines that is a re-time plus
    // an append, two commands; from an empty table it is the append alone. Without a new line it
    // is one re-time.
    QCOMPARE(undo()->count() - before, starts.size() > lines ? (lines > 0 ? 2 : 1) : 1);
    if (lines == 0)
        QCOMPARE(model()->item(0, 0)->data(SubtitleModelBase::kPartIdRole).toString(),
                 QStringLiteral("0"));
    // The appended line takes over the part id of the row before it.
    if (lines == 3 && currentRow == 2)
        QCOMPARE(model()->item(3, 0)->data(SubtitleModelBase::kPartIdRole),
                 model()->item(2, 0)->data(SubtitleModelBase::kPartIdRole));
    QVERIFY(block(starts.size() - 1));
}

void TestManualTimeOperations::submitAndAdd()
{
    QVERIFY(open(2));
    table()->selectionModel()->clear();
    panel()->setSelectionRange(5000, 5600);
    // A range is selected but no row is current, so the submit ends silently, without a command or
    // a toast.
    m_page->on_submitCurDlgBlockButton_clicked();
    QCOMPARE(undo()->count(), 0);
    QVERIFY(m_toasts->texts.isEmpty());

    table()->selectRow(0);
    m_page->on_submitCurDlgBlockButton_clicked();
    QCOMPARE(starts(), (Times{5000, 2000}));
    QCOMPARE(ends(), (Times{5600, 2500}));
    // Unlike the click on the selection, a submit stays on its row.
    QCOMPARE(table()->currentRow(), 0);

    m_page->on_addDialogForSelectedWaves_clicked();
    // The new line goes to the end of the table, and its equal start with row 0 does not matter.
    // It gets part id -1 and becomes the current row.
    QCOMPARE(starts(), (Times{5000, 2000, 5000}));
    QCOMPARE(model()->item(2, 0)->data(SubtitleModelBase::kPartIdRole).toString(),
             QStringLiteral("-1"));
    QCOMPARE(table()->currentRow(), 2);
    QCOMPARE(undo()->count(), 2);

    // -1, -1 means no wave range. Both buttons then answer with a toast, even though row 2 is
    // current, and the undo count stays at 2.
    panel()->setSelectionRange(-1, -1);
    m_page->on_submitCurDlgBlockButton_clicked();
    m_page->on_addDialogForSelectedWaves_clicked();
    QCOMPARE(undo()->count(), 2);
    QCOMPARE(m_toasts->texts, (QStringList{"Please select a wave range", "Please select a wave range"}));
}

void TestManualTimeOperations::split_data()
{
    QTest::addColumn<int>("time");
    QTest::addColumn<Times>("starts");
    QTest::addColumn<Times>("ends");

    // The line runs from 1000 to 1500.
    QTest::newRow("inside") << 1250 << Times{1000, 1251, 2000} << Times{1250, 1500, 2500};
    // The latest split that works: the second half runs from 1499 to 1500 and is 1 ms long.
    QTest::newRow("just inside both ends") << 1498 << Times{1000, 1499, 2000}
                                           << Times{1498, 1500, 2500};
    QTest::newRow("at the start") << 1000 << Times{1000, 2000} << Times{1500, 2500};
    QTest::newRow("at the end") << 1500 << Times{1000, 2000} << Times{1500, 2500};
    // A second half would start at 1499 + 1 = 1500, its own end, and have no length, so the line
    // stays whole.
    QTest::newRow("one before the end") << 1499 << Times{1000, 2000} << Times{1500, 2500};
    QTest::newRow("outside") << 1800 << Times{1000, 2000} << Times{1500, 2500};
}

void TestManualTimeOperations::split()
{
    QFETCH(int, time);
    QFETCH(Times, starts);
    QFETCH(Times, ends);
    QVERIFY(open(2));
    m_page->onSplitDialog(time, block(0));
    QCOMPARE(this->starts(), starts);
    QCOMPARE(this->ends(), ends);
    QCOMPARE(undo()->count(), starts.size() > 2 ? 1 : 0);
    // The text stays with the first half; the second starts with neither original nor translation.
    if (starts.size() > 2) {
        QCOMPARE(model()->dialogAt(0).ext.original, QStringLiteral("line 1"));
        QVERIFY(model()->dialogAt(1).ext.original.isEmpty());
        QVERIFY(model()->dialogAt(1).ext.translation.isEmpty());
    }
}

void TestManualTimeOperations::textCommit_data()
{
    QTest::addColumn<int>("translationLanguage");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("translation");
    QTest::addColumn<QString>("original");
    // The expected `torder`: 1 in the row whose translation comes first, 2 in the others.
    QTest::addColumn<int>("order");

    QTest::newRow("no translation language keeps the line feed")
        << -1 << "first\nsecond" << "" << "first\nsecond" << 2;
    QTest::newRow("one line empties the translation") << 16 << "only" << "" << "only" << 2;
    QTest::newRow("two lines split, translation first") << 16 << "你好\nHello" << "你好"
                                                        << "Hello" << 1;
    // Two lines and a translation language are not enough for a split. Neither line is taken as
    // the translation here, so the whole text stays the original with its line feed.
    QTest::newRow("two English lines stay the original")
        << 16 << "Hallo\nHello" << "" << "Hallo\nHello" << 2;
    // Breaks typed at the end stay with the text they end.
    QTest::newRow("100 line breaks") << -1 << "x" + QString(100, '\n') << ""
                                     << "x" + QString(100, '\n') << 2;
}

void TestManualTimeOperations::textCommit()
{
    QFETCH(int, translationLanguage);
    QFETCH(QString, text);
    QFETCH(QString, translation);
    QFETCH(QString, original);
    QFETCH(int, order);
    // Set before open(), so the document is opened and the text committed under the row's own
    // language.
    GS::instance()->translationProperty =
        TranslationProperty{0, translationLanguage, true, false};
    QVERIFY(open(2));
    emit table()->dialogTextCommitted(1, text);
    const SubCtx::SubtitleDialog line = model()->dialogAt(1);
    QCOMPARE(line.ext.translation, translation);
    QCOMPARE(line.ext.original, original);
    QCOMPARE(line.torder, order);
    QCOMPARE(undo()->count(), 1);
    // Row 7 does not exist in a table of two lines; the commit is dropped and the undo count stays
    // at 1.
    m_page->onDialogTextCommitted(7, QStringLiteral("out of range"));
    QCOMPARE(undo()->count(), 1);
}

void TestManualTimeOperations::sort_data()
{
    QTest::addColumn<int>("column");
    QTest::addColumn<bool>("empty");
    QTest::addColumn<int>("commands");

    QTest::newRow("start column") << int(SubtitleTableModel::FromColumn) << false << 1;
    QTest::newRow("column 0 ignored") << int(SubtitleTableModel::IndexColumn) << false << 0;
    QTest::newRow("empty table") << int(SubtitleTableModel::FromColumn) << true << 0;
}

void TestManualTimeOperations::sort()
{
    QFETCH(int, column);
    QFETCH(bool, empty);
    QFETCH(int, commands);
    QVERIFY(open(3));
    if (empty)
        model()->removeRows(0, 3);
    // The lines open in ascending order, so a descending sort has to reverse them; an ascending
    // one would look the same as no sort at all.
    emit table()->sortRequested(column, Qt::DescendingOrder);
    QCOMPARE(undo()->count(), commands);
    if (commands > 0)
        QCOMPARE(starts(), (Times{3000, 2000, 1000}));
}

void TestManualTimeOperations::undoLeavesModified()
{
    QVERIFY(open(3));
    QVERIFY(!m_page->isModified());
    for (int i = 0; i < 3; ++i) {
        DialogBlock* moved = block(i);
        moved->start += 10;
        moved->end += 10;
        emit panel()->dialogBlockChanged(moved);
    }
    while (undo()->canUndo())
        m_page->onUndo();
    QCOMPARE(starts(), (Times{1000, 2000, 3000}));
    // The times are back at their opening values, yet the page still counts as modified: undoing
    // everything does not reset that state.
    QVERIFY(m_page->isModified());
    // One redo brings back the oldest move, that of row 0, so its start is 1000 + 10 again.
    m_page->onRedo();
    QCOMPARE(starts().first(), 1010);
}

void TestManualTimeOperations::switches()
{
    auto* absorb = m_page->findChild<QPushButton*>("absorbButton");
    // The starting states are checked before the clicks, because a click toggles: snapping starts
    // on and split mode off.
    QVERIFY(absorb->isChecked());
    QVERIFY(panel()->snapEnabled());
    absorb->click();
    QVERIFY(!panel()->snapEnabled());
    auto* split = m_page->findChild<QPushButton*>("splitModeButton");
    QVERIFY(!panel()->splitMode());
    split->click();
    QVERIFY(panel()->splitMode());
}

// Supplies main() with an application object, which the widgets need. The moc file is included
// after it because the Q_OBJECT class is declared in a .cpp file.
QTEST_MAIN(TestManualTimeOperations)
#include "tst_manualtimeoperations.moc"
