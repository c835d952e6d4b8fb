/*
 * Checks the Common helpers that read or change item views, combo boxes, menus and widget sizes.
 * The tests build small real widgets, call one or two helpers and then compare the state that Qt
 * itself reports, such as the selection model, the item texts or the geometry. For table views a
 * small fixture supplies the model and an independent reading of the selected rows, so a helper is
 * not checked only by another helper. One test needs a window really shown on screen, because row
 * positions depend on the layout.
 */
#include "widgets/common_views.h"

#include <QAction>
#include <QClipboard>
#include <QCheckBox>
#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QScrollBar>
#include <QStandardItemModel>
#include <QTableView>
#include <QTableWidget>
#include <QtTest>

#include <algorithm>

#include <memory>

using RowRanges = QList<Common::RowRange>;

namespace {

// A table of `rows` × 3 cells in a view of its own.
struct Table {
    // The view does not take ownership of the model; both belong to this struct. Setting the model
    // also creates the selection model that the tests use.
    explicit Table(int rows = 10) : model(rows, 3) { view.setModel(&model); }

    // Asks the selection model row by row and so returns the rows in ascending order. It cannot
    // show the order of selection; selectedRowsInOrder covers that.
    QList<int> fullySelectedRows() const
    {
        QList<int> rows;
        for (int row = 0; row < model.rowCount(); ++row) {
            if (view.selectionModel()->isRowSelected(row, QModelIndex()))
                rows.append(row);
        }
        return rows;
    }

    // Declared before the view and therefore destroyed after it, so the view never outlives its
    // model.
    QStandardItemModel model;
    QTableView view;
};

QStringList comboItems(const QComboBox& combo)
{
    QStringList items;
    for (int i = 0; i < combo.count(); ++i)
        items.append(combo.itemText(i));
    return items;
}

QStringList rowTexts(const QTableWidget& table, int row)
{
    QStringList texts;
    for (int column = 0; column < table.columnCount(); ++column) {
        const QTableWidgetItem* item = table.item(row, column);
        // The marker keeps a cell without an item apart from a cell whose item has an empty text.
        texts.append(item ? item->text() : QStringLiteral("<none>"));
    }
    return texts;
}

// True only when the row fits entirely into the viewport. A row scrolled off the top has a
// negative position, and one cut off at the bottom ends below the viewport height.
bool rowVisible(const QTableView& view, int row)
{
    const int top = view.rowViewportPosition(row);
    return top >= 0 && top + view.rowHeight(row) <= view.viewport()->height();
}

} // namespace

class TestCommonViews : public QObject {
    Q_OBJECT

private slots:
    void currentRow();
    void selectRowRanges_data();
    void selectRowRanges();
    void selectedRowsInOrder();
    void wholeRowsAsTheSelectionModelCountsThem();
    void selectTableRowAndScroll();
    void removeSelectedListItems();
    void tableRowTexts_data();
    void tableRowTexts();
    void addComboHistory_data();
    void addComboHistory();
    void fitComboPopupWidth();
    void copyContextMenu();
    void widenToContents_data();
    void widenToContents();
};

void TestCommonViews::currentRow()
{
    Table table;
    // A fresh view has no current index, which is reported as -1.
    QCOMPARE(Common::currentRow(&table.view), -1);
    table.view.setCurrentIndex(table.model.index(3, 1));
    QCOMPARE(Common::currentRow(&table.view), 3);
}

void TestCommonViews::selectRowRanges_data()
{
    QTest::addColumn<RowRanges>("ranges");
    QTest::addColumn<QList<int>>("rows");

    QTest::newRow("two ranges") << RowRanges{{2, 4}, {7, 7}} << QList<int>{2, 3, 4, 7};
    QTest::newRow("single row") << RowRanges{{0, 0}} << QList<int>{0};
    // The rows are given out of order, but the expected list is ascending because
    // fullySelectedRows reads from top to bottom.
    QTest::newRow("from rows") << Common::rowsToRanges({9, 1, 5}) << QList<int>{1, 5, 9};
    QTest::newRow("nothing clears") << RowRanges{} << QList<int>{};
}

void TestCommonViews::selectRowRanges()
{
    QFETCH(RowRanges, ranges);
    QFETCH(QList<int>, rows);
    Table table;
    // A leftover selection in row 8 that the call must replace, not extend. For the row without
    // ranges it is what has to be cleared.
    table.view.selectionModel()->select(table.model.index(8, 2), QItemSelectionModel::Select);

    Common::selectRowRanges(&table.view, ranges);
    QCOMPARE(table.fullySelectedRows(), rows);
    // The row list would miss a single cell still selected in row 8, so the cells are counted too:
    // 4 rows of 3 columns make 12.
    QCOMPARE(table.view.selectionModel()->selectedIndexes().size(), rows.size() * 3);
}

void TestCommonViews::selectedRowsInOrder()
{
    // Each row becomes a range of its own, in the order given, with no sorting or merging. The
    // parentheses keep the commas inside the braces from splitting the macro's arguments.
    QCOMPARE(Common::rowsToRanges({5, 1, 3}), (RowRanges{{5, 5}, {1, 1}, {3, 3}}));

    Table table;
    Common::selectRowRanges(&table.view, {{7, 7}, {2, 3}});
    // A row with only some cells selected does not count.
    table.view.selectionModel()->select(table.model.index(5, 0), QItemSelectionModel::Select);
    // The order is that of the ranges, 7 before 2 and 3, and not the order on screen.
    QCOMPARE(Common::selectedRows(&table.view), (QList<int>{7, 2, 3}));

    table.view.setRowHidden(2, true);
    // Hiding a row does not deselect it; only the helper for visible rows leaves 2 out.
    QCOMPARE(Common::selectedVisibleRows(&table.view), (QList<int>{7, 3}));
}

void TestCommonViews::wholeRowsAsTheSelectionModelCountsThem()
{
    Table table;
    QItemSelectionModel* selection = table.view.selectionModel();
    const auto rows = [&](int top, int bottom) {
        return QItemSelection(table.model.index(top, 0), table.model.index(bottom, 2));
    };
    // The two ranges overlap in rows 6 and 7, which must still be listed once.
    selection->select(rows(6, 8), QItemSelectionModel::Select);
    selection->select(rows(2, 7), QItemSelectionModel::Select);
    // A row without a cell that can be selected is not selected, though a range covers it.
    for (int column = 0; column < 3; ++column) {
        // The items are replaced after selecting, so the ranges still cover row 3 although none of
        // its cells can be selected any more. The model takes ownership of the items.
        auto* disabled = new QStandardItem;
        disabled->setEnabled(false);
        table.model.setItem(3, column, disabled);
    }
    // Only one cell of row 4 is barred, so unlike row 3 this row still counts as selected.
    auto* unselectable = new QStandardItem;
    unselectable->setSelectable(false);
    table.model.setItem(4, 0, unselectable);

    const QList<int> selected = Common::selectedRows(&table.view);
    QList<int> counted;
    for (const QModelIndex& index : selection->selectedRows(0))
        counted << index.row();
    // Compares the order as well as the rows. The sorted check below then pins the actual rows, so
    // an error common to both sides would not pass.
    QCOMPARE(selected, counted);
    QList<int> sorted = selected;
    std::sort(sorted.begin(), sorted.end());
    QCOMPARE(sorted, (QList<int>{2, 4, 5, 6, 7, 8}));
}

void TestCommonViews::selectTableRowAndScroll()
{
    // 200 rows in a view 150 pixels high, so rows 10 and 120 cannot be visible together and seeing
    // one proves that the view scrolled.
    Table table(200);
    table.view.resize(300, 150);
    table.view.show();
    // Row positions and the viewport height are settled only once the window is really shown.
    QVERIFY(QTest::qWaitForWindowExposed(&table.view));
    Common::selectRowRanges(&table.view, {{1, 1}});

    Common::selectTableRow(&table.view, 120);
    QCOMPARE(table.fullySelectedRows(), QList<int>{120});
    // Views start with auto-scroll on, so this shows that selectTableRow turned it off and left it
    // off.
    QVERIFY(!table.view.hasAutoScroll());
    QVERIFY(rowVisible(table.view, 120));

    Common::scrollToRow(&table.view, 10);
    QVERIFY(rowVisible(table.view, 10));
    QVERIFY(!rowVisible(table.view, 120));
}

void TestCommonViews::removeSelectedListItems()
{
    QListWidget list;
    list.addItems({"a", "b", "c", "d"});
    // The default mode would allow one selected item only. Items 1 and 3 are not adjacent, so
    // removing one shifts the place of the other and a loop over stale indices would fail.
    list.setSelectionMode(QAbstractItemView::MultiSelection);
    list.item(1)->setSelected(true);
    list.item(3)->setSelected(true);
    Common::removeSelectedListItems(&list);
    QCOMPARE(list.count(), 2);
    QCOMPARE(list.item(0)->text(), QString("a"));
    QCOMPARE(list.item(1)->text(), QString("c"));
}

void TestCommonViews::tableRowTexts_data()
{
    QTest::addColumn<QStringList>("appended");
    QTest::addColumn<int>("row");
    QTest::addColumn<QStringList>("set");
    QTest::addColumn<QStringList>("cells");

    // Surplus texts are dropped instead of adding columns.
    QTest::newRow("more texts than columns")
        << QStringList{"1", "2", "3", "4"} << 0 << QStringList{} << QStringList{"1", "2", "3"};
    QTest::newRow("fewer texts")
        << QStringList{"1", "2"} << 0 << QStringList{} << QStringList{"1", "2", "<none>"};
    QTest::newRow("set fewer texts")
        << QStringList{"1", "2", "3"} << 0 << QStringList{"x"} << QStringList{"x", "2", "3"};
    QTest::newRow("set more texts")
        << QStringList{"1", "2", "3"} << 0 << QStringList{"x", "y", "z", "w"}
        << QStringList{"x", "y", "z"};
    // The table starts with an item in column 0 only. Setting two texts has to create the missing
    // item in column 1 and leave column 2 without one.
    QTest::newRow("set a cell without item")
        << QStringList{"1"} << 0 << QStringList{"x", "y"} << QStringList{"x", "y", "<none>"};
    QTest::newRow("row outside ignored")
        << QStringList{"1", "2", "3"} << 1 << QStringList{"x"} << QStringList{"1", "2", "3"};
    QTest::newRow("negative row ignored")
        << QStringList{"1", "2", "3"} << -1 << QStringList{"x"} << QStringList{"1", "2", "3"};
}

void TestCommonViews::tableRowTexts()
{
    QFETCH(QStringList, appended);
    QFETCH(int, row);
    QFETCH(QStringList, set);
    QFETCH(QStringList, cells);
    QTableWidget table(0, 3);
    Common::appendTableRow(&table, appended);
    // Rows with an empty list here test only the appending.
    if (!set.isEmpty())
        Common::setTableRowTexts(&table, row, set);
    // A row index outside the table must be ignored, not answered by adding rows.
    QCOMPARE(table.rowCount(), 1);
    QCOMPARE(rowTexts(table, 0), cells);
}

void TestCommonViews::addComboHistory_data()
{
    QTest::addColumn<bool>("editable");
    QTest::addColumn<QStringList>("history");
    QTest::addColumn<QString>("current");
    QTest::addColumn<int>("maxCount");
    QTest::addColumn<QStringList>("result");

    QTest::newRow("known text moves up")
        << true << QStringList{"b", "a"} << "a" << 2 << QStringList{"a", "b"};
    // Three texts for two places: "c" goes to the front and "a", the last entry, falls out.
    QTest::newRow("new text drops the oldest")
        << true << QStringList{"b", "a"} << "c" << 2 << QStringList{"c", "b"};
    QTest::newRow("room left") << true << QStringList{"b", "a"} << "c" << 5
                               << QStringList{"c", "b", "a"};
    QTest::newRow("case counts") << true << QStringList{"A", "b"} << "a" << 3
                                 << QStringList{"a", "A", "b"};
    QTest::newRow("empty text unchanged")
        << true << QStringList{"b", "a"} << "" << 2 << QStringList{"b", "a"};
    QTest::newRow("chosen item of a fixed list")
        << false << QStringList{"b", "a"} << "a" << 2 << QStringList{"a", "b"};
}

void TestCommonViews::addComboHistory()
{
    QFETCH(bool, editable);
    QFETCH(QStringList, history);
    QFETCH(QString, current);
    QFETCH(int, maxCount);
    QFETCH(QStringList, result);
    QComboBox combo;
    combo.setEditable(editable);
    combo.addItems(history);
    // An editable combo takes this as free text, even if no entry matches; a fixed list can only
    // switch to an existing entry.
    combo.setCurrentText(current);
    // Filling an empty combo makes its first entry current, so the index has to be reset to get a
    // combo with nothing chosen.
    if (current.isEmpty())
        combo.setCurrentIndex(-1);

    Common::addComboHistory(&combo, maxCount);
    QCOMPARE(comboItems(combo), result);
    // Reordering the entries must not change what the user sees in the field, and afterwards that
    // text is the current first entry.
    QCOMPARE(combo.currentText(), current);
    if (!current.isEmpty())
        QCOMPARE(combo.currentIndex(), 0);
}

void TestCommonViews::fitComboPopupWidth()
{
    QComboBox combo;
    combo.addItems({"short", "a considerably longer entry of the list", "mid length"});
    Common::fitComboPopupWidth(&combo);
    QAbstractItemView* popup = combo.view();
    // The longest entry is neither first nor last. Its width is measured in the popup's font,
    // which need not be the combo's; room for the scroll bar and 10 pixels come on top.
    const int widest =
        QFontMetrics(popup->font()).horizontalAdvance("a considerably longer entry of the list");
    QCOMPARE(popup->minimumWidth(),
             widest + popup->verticalScrollBar()->sizeHint().width() + 10);
}

void TestCommonViews::copyContextMenu()
{
    QWidget owner;
    auto* field = new QLineEdit("task 4711", &owner);
    field->setReadOnly(true);
    field->setContextMenuPolicy(Qt::CustomContextMenu);
    Common::addCopyContextMenu(&owner, field);
    QCOMPARE(field->cursor().shape(), Qt::IBeamCursor);
    // Finding the menu below the owner shows that it was created as the owner's child and will be
    // deleted with it.
    auto* menu = owner.findChild<QMenu*>();
    QVERIFY(menu);
    QCOMPARE(menu->actions().size(), 1);
    QAction* copy = menu->actions().first();
    QCOMPARE(copy->text(), QString("Copy"));

    // The signal is emitted directly in place of a right click. Nothing is selected yet, so the
    // action is disabled, and the menu is open when the call returns, which a blocking menu would
    // not allow.
    emit field->customContextMenuRequested(QPoint(2, 2));
    QVERIFY(!copy->isEnabled());
    QVERIFY(menu->isVisible());
    menu->hide();

    // Position 5 is just after "task ", so four characters select "4711". The enabled state has to
    // be worked out anew each time the menu opens.
    field->setSelection(5, 4);
    emit field->customContextMenuRequested(QPoint(2, 2));
    QVERIFY(copy->isEnabled());
    copy->trigger();
    QCOMPARE(QApplication::clipboard()->text(), QString("4711"));
}

void TestCommonViews::widenToContents_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QSize>("fixedSize");
    QTest::addColumn<bool>("widens");
    QTest::newRow("button narrower than its text") << "button" << QSize(40, 20) << true;
    QTest::newRow("button wider than its text") << "button" << QSize(400, 20) << false;
    QTest::newRow("window narrower than its layout") << "window" << QSize(50, 40) << true;
    QTest::newRow("window wider than its layout") << "window" << QSize(900, 40) << false;
}

// A fixed width is a floor: the widget stays fixed, at the larger of it and what its text or
// layout needs; the height is left alone.
void TestCommonViews::widenToContents()
{
    QFETCH(QString, kind);
    QFETCH(QSize, fixedSize);
    QFETCH(bool, widens);
    const QString text = QStringLiteral("A text that takes far more than forty pixels");
    std::unique_ptr<QWidget> widget;
    if (kind == QLatin1String("button")) {
        widget = std::make_unique<QPushButton>(text);
    } else {
        widget = std::make_unique<QWidget>();
        auto* layout = new QHBoxLayout(widget.get());
        // Adding to the layout makes the label and the check box children of the window, so they
        // are deleted with it.
        layout->addWidget(new QLabel(QStringLiteral("Label")));
        layout->addWidget(new QCheckBox(text));
    }
    widget->setFixedSize(fixedSize);
    // Measured before the call, so the expected value does not come from the helper's own result.
    const int need = widget->minimumSizeHint().width();
    Common::widenToContents(widget.get());
    const int expected = widens ? need : fixedSize.width();
    // If both widths happened to be equal with some font, widening and not widening would look the
    // same and the row would prove nothing.
    QVERIFY(need != fixedSize.width());
    // Minimum and maximum must both equal the expected width: raising only the minimum would leave
    // the widget resizable.
    QCOMPARE(widget->minimumWidth(), expected);
    QCOMPARE(widget->maximumWidth(), expected);
    QCOMPARE(widget->width(), expected);
    QCOMPARE(widget->height(), fixedSize.height());
    QCOMPARE(widget->minimumHeight(), fixedSize.height());
    QCOMPARE(widget->maximumHeight(), fixedSize.height());
}

// Widgets need a full application object, which this main function creates before the tests run.
QTEST_MAIN(TestCommonViews)
#include "tst_common_views.moc"
