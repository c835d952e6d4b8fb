/*
 * Widget tests that drive a SubtitleTableView with synthetic clicks, key presses and tool-tip
 * events and check columns, row heights, selection, tips, scrolling and the signals it emits.
 * ShownView loads a document into a view, puts it on screen with a fixed font and size, and turns
 * rows and columns into pixel positions for the events. Tests that need no window use a plain
 * view. Popups, the tip label and the scroll-lock setting outlive a single view, so cleanup()
 * resets them after every test.
 */
#include "core/globalsettings.h"
#include "table/subtitletablemodel.h"
#include "table/subtitletableview.h"
#include "widgets/customtiplabel.h"
#include "widgets/customtooltip.h"
#include "widgets/loadingframe.h"

#include <QApplication>
#include <QHeaderView>
#include <QLabel>
#include <QMenu>
#include <QMovie>
#include <QPlainTextEdit>
#include <QScrollBar>
#include <QSignalSpy>
#include <QtTest>

#include <algorithm>

using SubCtx::SubtitleData;
using SubCtx::SubtitleDialog;
using Column = SubtitleTableModel::SubtitleTableColumn;
using SortRequest = QPair<int, int>;

// Lets lists of sort requests be used as test data. The alias is needed because the comma in
// QPair<int, int> would split the macro's argument in two.
Q_DECLARE_METATYPE(SortRequest)

namespace {

// All lines have the same times, so the tests here tell rows apart by their text.
SubtitleDialog line(const QString& original, const QString& translation = QString())
{
    SubtitleDialog result;
    result.start = 1000;
    result.end = 2000;
    result.ext.original = original;
    result.ext.translation = translation;
    return result;
}

SubtitleData documentOf(const QList<SubtitleDialog>& lines)
{
    SubtitleData result;
    result.primaryPart.dialogs = lines;
    return result;
}

// The row number is part of the text, so a test can see which line a cell or the model holds.
SubtitleData documentOfSize(int rows)
{
    QList<SubtitleDialog> lines;
    for (int row = 0; row < rows; ++row)
        lines << line(QStringLiteral("line %1").arg(row));
    return documentOf(lines);
}

// The date is fixed so that the text of a tip is predictable. An empty user name is shown as
// "unknown".
SubCtx::SubtitlePostil postil(const QString& content, const QString& user = QString(),
                              const QString& uid = QString())
{
    return SubCtx::SubtitlePostil{content, user, uid,
                                  QDateTime(QDate(2026, 3, 4), QTime(5, 6, 7))};
}

QList<int> hiddenColumns(const QTableView& view)
{
    QList<int> hidden;
    for (int column = 0; column < view.model()->columnCount(); ++column)
        if (view.isColumnHidden(column))
            hidden << column;
    return hidden;
}

// Both ends are included: range(0, 14) has 15 values. If first is greater than last, the list is
// empty.
QList<int> range(int first, int last)
{
    QList<int> values;
    for (int value = first; value <= last; ++value)
        values << value;
    return values;
}

// The helpers only work with a visible window and real section sizes, so the constructor does all
// the setup and the view lives as long as this object.
struct ShownView {
    SubtitleTableView view;

    explicit ShownView(const SubtitleData& document)
    {
        // The spots for tags and postils are measured from the width of a drawn digit, so the font
        // must not depend on the machine.
        view.setFont(QFont(QStringLiteral("DejaVu Sans"), 10));
        // As the pages' forms have it: the row numbers are a column of their own.
        view.verticalHeader()->hide();
        view.resize(1200, 500);
        view.loadSubtitleData(document);
        view.show();
        // Clicks and tips need a window that is really on screen, so the constructor waits until
        // it has been exposed.
        QVERIFY(QTest::qWaitForWindowExposed(&view));
    }

    // The middle of the section is used because a press near its edge would start resizing. The
    // position takes scrolling into account, and the event goes to the header's viewport, which is
    // where a scroll area receives the mouse. A hidden column has no width and can't be clicked
    // this way.
    void clickHeader(int column)
    {
        QHeaderView* header = view.horizontalHeader();
        const QPoint centre(header->sectionViewportPosition(column)
                                + header->sectionSize(column) / 2,
                            header->height() / 2);
        QTest::mouseClick(header->viewport(), Qt::LeftButton, {}, centre);
    }

    // The column menu, as a click on the header of column 0 opens it.
    QMenu* openColumnMenu()
    {
        clickHeader(Column::IndexColumn);
        // The result is null if no menu has opened, which is how a test sees that the menu is
        // switched off. The click returns before the menu closes, so the menu must be opened
        // without blocking.
        return qobject_cast<QMenu*>(QApplication::activePopupWidget());
    }

    // Hovering over the cells: the viewport passes the tool-tip event on to the view.
    void askForTip(const QPoint& cellPoint)
    {
        QWidget* cells = view.viewport();
        // The event needs the same point in local and in global coordinates. sendEvent() delivers
        // it at once, so a tip can be checked as soon as this returns.
        QHelpEvent event(QEvent::ToolTip, cellPoint, cells->mapToGlobal(cellPoint));
        QApplication::sendEvent(cells, &event);
    }

    // The rectangle is in viewport coordinates, as the tip events need them.
    QRect numberCell(int row) const
    {
        return view.visualRect(view.model()->index(row, Column::IndexColumn));
    }

    // The spots beside a one-digit row number.
    QPoint tagSpot(int row) const
    {
        // In a cell from x = 0 with a width of 80, right() is 79, so the spot is at 79 - 40 - 15 =
        // 24, left of the centred number.
        const QRect r = numberCell(row);
        return QPoint(r.right() - r.width() / 2 - 5 - 3 - 7, r.top() + r.height() / 2);
    }
    QPoint postilSpot(int row) const
    {
        // The counterpart on the right of the number: the same cell gives 0 + 40 + 19 = 59.
        const QRect r = numberCell(row);
        return QPoint(r.left() + r.width() / 2 + 5 + 4 + 10, r.top() + r.height() / 2);
    }
};

} // namespace

class TestSubtitleTableView : public QObject {
    Q_OBJECT

private slots:
    void initTestCase()
    {
        // A signal spy can only record arguments whose types are registered with the meta-type
        // system.
        qRegisterMetaType<Qt::SortOrder>();
        // The application font has to be set before any view exists, so that headers, menus and
        // tips are measured with it too.
        QApplication::setFont(QFont(QStringLiteral("DejaVu Sans"), 10));
        GlobalSettings::instance()->dubTargetIsTranslation = true;
    }

    // Runs after every test and data row, also when a check failed and left the test early. That
    // is why the settings are restored here and not at the end of the test that changes them.
    // Deleting the tip is harmless if there is none.
    void cleanup()
    {
        delete CustomTipLabel::current();
        if (QWidget* popup = QApplication::activePopupWidget())
            popup->close();
        GlobalSettings::instance()->setValue(GlobalSettings::SubtitleTableScrollLock,
                                             QStringLiteral("0"));
    }

    void constructionSetsWidthsAndIcons()
    {
        SubtitleTableView view;
        // The given widths are the least; a wider title (beside its icon) widens its column.
        const QList<int> widths{80, 120, 120, 510, 80, 70, 90, 65, 70, 70, 50, 60, 60, 0, 150};
        const QHeaderView* header = view.horizontalHeader();
        for (int column = 0; column < widths.size(); ++column) {
            // A column given 50 whose title needs 58 would become 58 wide. The column given 0 is
            // left at 0, whatever its title needs.
            const int whole = widths.at(column) > 0
                ? std::max(widths.at(column), header->sectionSizeHint(column)) : 0;
            QCOMPARE(header->sectionSize(column), whole);
        }
        QCOMPARE(view.contextMenuPolicy(), Qt::CustomContextMenu);
        auto* model = static_cast<SubtitleTableModel*>(view.subtitleModel());
        QCOMPARE(view.model(), model);
        QVERIFY(!model->horizontalHeaderItem(0)->icon().isNull());
        // The icon on column 0 marks the header that opens the column menu, so it goes when the
        // menu is disabled.
        view.setColumnMenuEnabled(false);
        QVERIFY(model->horizontalHeaderItem(0)->icon().isNull());
        // The overlay exists from the start and is only shown while loading, so it can be found by
        // its object name here.
        auto* overlay = view.findChild<LoadingFrame*>(QStringLiteral("lockMsgFrame"));
        QVERIFY(overlay);
        QVERIFY(!overlay->isVisible());
    }

    // Bit n of the number stands for column n. For example 703 is 512 + 128 + 32 + 16 + 8 + 4 + 2
    // + 1, which are the bits 9, 7, 5, 4, 3, 2, 1 and 0.
    void sectionNumberShowsExactlyItsColumns_data()
    {
        QTest::addColumn<int>("number");
        QTest::addColumn<QList<int>>("shown");
        QTest::newRow("0 hides everything") << 0 << QList<int>();
        QTest::newRow("translate default 703") << 703 << QList<int>{0, 1, 2, 3, 4, 5, 7, 9};
        QTest::newRow("dub default 6287") << 6287 << QList<int>{0, 1, 2, 3, 7, 11, 12};
        QTest::newRow("without bit 0") << 702 << QList<int>{1, 2, 3, 4, 5, 7, 9};
        // Column 13 isn't shown even when its bit is set, and it has no entry in the menu either.
        QTest::newRow("bit 13 stays hidden") << (1 | 1 << 13) << QList<int>{0};
        QTest::newRow("bits of no column") << (1 | 1 << 15 | 1 << 30) << QList<int>{0};
        // -1 has all its bits set, so this leaves out column 13 alone.
        QTest::newRow("every bit")
            << -1 << QList<int>{0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 14};
    }

    void sectionNumberShowsExactlyItsColumns()
    {
        QFETCH(int, number);
        QFETCH(QList<int>, shown);
        ShownView shownView(documentOfSize(2));
        SubtitleTableView& view = shownView.view;
        QSignalSpy saved(&view, &SubtitleTableView::savePageTableSection);
        view.applyTableSection(number);
        // Starts with every column hidden and takes out the shown ones, so a column that appears
        // by mistake fails the test as well as one that is missing.
        QList<int> expectedHidden = range(0, Column::DubCloneStabilityColumn);
        for (int column : shown)
            expectedHidden.removeOne(column);
        QCOMPARE(hiddenColumns(view), expectedHidden);
        // A column can count as visible and still be 0 wide, so the width is checked separately.
        for (int column : shown)
            QVERIFY(view.columnWidth(column) > 0);
        // Applying a number isn't a choice made by the user and must not be saved back.
        QCOMPARE(saved.count(), 0);

        // The menu opens from the number column's header, which the number may hide.
        view.showColumn(Column::IndexColumn);
        QMenu* menu = shownView.openColumnMenu();
        QVERIFY(menu);
        const QList<QAction*> actions = menu->actions();
        // There are 15 columns; column 0, whose header opens the menu, and column 13 have no
        // entry.
        QCOMPARE(actions.size(), 13);
        const QList<int> menuColumns{1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 14};
        for (int i = 0; i < actions.size(); ++i) {
            const int column = menuColumns.at(i);
            QCOMPARE(actions.at(i)->text(),
                     view.model()->headerData(column, Qt::Horizontal).toString());
            // Column 0 isn't in the menu, so showing it above doesn't disturb the comparison with
            // the check marks.
            QCOMPARE(actions.at(i)->isChecked(), shown.contains(column));
        }
    }

    // The reverse of applyTableSection(): each column adds its bit. Adding column 8 to the first
    // list gives 703 + 256 = 959, and the third list gives 15 + 64 + 1024 = 1103.
    void sectionNumberOfColumns()
    {
        QCOMPARE(SubtitleTableView::sectionNumberOfColumns({0, 1, 2, 3, 4, 5, 7, 9}), 703);
        QCOMPARE(SubtitleTableView::sectionNumberOfColumns({0, 1, 2, 3, 4, 5, 7, 8, 9}), 959);
        QCOMPARE(SubtitleTableView::sectionNumberOfColumns({0, 1, 2, 3, 6, 10}), 1103);
        // Columns outside 0 to 14 are ignored. A negative one must not reach the shift, since
        // shifting by -1 is undefined.
        QCOMPARE(SubtitleTableView::sectionNumberOfColumns({15, 20, -1}), 0);
        QCOMPARE(SubtitleTableView::kSectionColumns, range(0, 14));
    }

    void togglingAColumnSavesTheNumber()
    {
        ShownView shownView(documentOfSize(2));
        SubtitleTableView& view = shownView.view;
        view.applyTableSection(703);
        // Column 6 is hidden by 703 and is now left without a width as well, so making it visible
        // alone wouldn't bring it into view.
        view.setColumnWidth(Column::StyleColumn, 0);
        QSignalSpy saved(&view, &SubtitleTableView::savePageTableSection);
        QMenu* menu = shownView.openColumnMenu();
        QVERIFY(menu);
        // The menu's fifth entry is column 6, the sixth column 7.
        menu->actions().at(5)->trigger();
        QVERIFY(!view.isColumnHidden(Column::StyleColumn));
        // A column without a width comes back at 50, not at the 90 it is given on construction.
        QCOMPARE(view.columnWidth(Column::StyleColumn), 50);
        // Triggering an action from code doesn't close the menu, so the same menu serves for the
        // second change.
        menu->actions().at(6)->trigger();
        QVERIFY(view.isColumnHidden(Column::DurationColumn));
        QCOMPARE(saved.count(), 2);
        // Each toggle reports the complete new number: 703 + 64 = 767 after the first, 767 - 128 =
        // 639 after the second.
        QCOMPARE(saved.at(0).at(0).toInt(), 703 | 1 << 6);
        QCOMPARE(saved.at(1).at(0).toInt(), (703 | 1 << 6) & ~(1 << 7));
    }

    void headerClicksRequestSorting_data()
    {
        QTest::addColumn<QList<int>>("clicks");
        QTest::addColumn<bool>("sortEnabled");
        QTest::addColumn<QList<SortRequest>>("requests");
        const int up = Qt::AscendingOrder;
        const int down = Qt::DescendingOrder;
        QTest::newRow("words per second never sorts")
            << QList<int>{5} << true << QList<SortRequest>();
        QTest::newRow("the same column twice")
            << QList<int>{2, 2} << true << QList<SortRequest>{{2, up}, {2, down}};
        // Returning to ascending order depends on the column having changed, not on how many
        // clicks came before.
        QTest::newRow("another column starts ascending")
            << QList<int>{2, 2, 1} << true << QList<SortRequest>{{2, up}, {2, down}, {1, up}};
        QTest::newRow("sorting switched off") << QList<int>{2, 1} << false << QList<SortRequest>();
        // A click here opens the column menu instead of sorting.
        QTest::newRow("the number column") << QList<int>{0} << true << QList<SortRequest>();
    }

    void headerClicksRequestSorting()
    {
        QFETCH(QList<int>, clicks);
        QFETCH(bool, sortEnabled);
        QFETCH(QList<SortRequest>, requests);
        ShownView shownView(documentOfSize(3));
        shownView.view.setHeaderSortEnabled(sortEnabled);
        QSignalSpy sorts(&shownView.view, &SubtitleTableView::sortRequested);
        for (int column : clicks) {
            shownView.clickHeader(column);
            // A menu left open could take the next click away from the header.
            if (QWidget* popup = QApplication::activePopupWidget())
                popup->close();
        }
        QList<SortRequest> actual;
        for (const QList<QVariant>& request : sorts)
            actual << SortRequest(request.at(0).toInt(), request.at(1).toInt());
        QCOMPARE(actual, requests);
    }

    void charCountMenuFollowsTheModelsAnswer()
    {
        ShownView shownView(documentOfSize(3));
        SubtitleTableView& view = shownView.view;
        QSignalSpy sorts(&view, &SubtitleTableView::sortRequested);
        // Opens the menu again for every choice and finds the action by its text, so the order of
        // the entries doesn't matter. The menu is closed afterwards to free the header for the
        // next click.
        const auto choose = [&shownView, &view](const QString& text) {
            shownView.clickHeader(Column::CharCountColumn);
            auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
            QVERIFY(menu);
            QCOMPARE(menu->parent(), &view);
            QCOMPARE(menu->actions().size(), 2);
            for (QAction* action : menu->actions())
                if (action->text() == text)
                    action->trigger();
            menu->close();
        };
        const QString original = QStringLiteral("Sort by original char count");
        const QString translation = QStringLiteral("Sort by translation char count");
        // Choosing the original count three times asks for ascending, then descending, and then
        // descending again; it doesn't go back to ascending.
        choose(original);
        choose(original);
        choose(original);
        choose(translation);
        // Loading a document starts afresh. The translation count was asked for in ascending order
        // just before, and the same choice is ascending once more.
        view.loadSubtitleData(documentOfSize(3));
        choose(translation);
        QList<int> orders;
        for (const QList<QVariant>& request : sorts) {
            QCOMPARE(request.at(0).toInt(), int(Column::CharCountColumn));
            orders << request.at(1).toInt();
        }
        QCOMPARE(orders, (QList<int>{Qt::AscendingOrder, Qt::DescendingOrder, Qt::DescendingOrder,
                                     Qt::AscendingOrder, Qt::AscendingOrder}));
    }

    void columnMenuOpensOnlyWhenEnabled()
    {
        ShownView shownView(documentOfSize(1));
        QVERIFY(shownView.openColumnMenu());
        // The open menu has to go first, or the check below would find it as the active popup.
        QApplication::activePopupWidget()->close();
        shownView.view.setColumnMenuEnabled(false);
        QVERIFY(!shownView.openColumnMenu());
    }

    // A row gets 25 pixels for each text line of original and translation together, and at least
    // 50. Three lines give 75 and twenty give 500, while a single line or no text stays at 50.
    void rowHeightsFollowTheTextLines_data()
    {
        QTest::addColumn<QString>("original");
        QTest::addColumn<QString>("translation");
        QTest::addColumn<int>("height");
        QTest::newRow("empty line") << QString() << QString() << 50;
        QTest::newRow("one text of one line") << QStringLiteral("a") << QString() << 50;
        QTest::newRow("two texts, three lines")
            << QStringLiteral("a\nb") << QStringLiteral("c") << 75;
        // Removing the last line feed keeps this at twenty lines; with it, an empty twenty-first
        // line would count too.
        QTest::newRow("twenty lines")
            << QString(QStringLiteral("x\n")).repeated(20).chopped(1) << QString() << 500;
        QTest::newRow("a trailing line feed counts")
            << QStringLiteral("a\nb\n") << QString() << 75;
    }

    void rowHeightsFollowTheTextLines()
    {
        QFETCH(QString, original);
        QFETCH(QString, translation);
        QFETCH(int, height);
        // The view is never shown, so heights must be set by loading and not by painting.
        SubtitleTableView view;
        view.loadSubtitleData(documentOf({line(QStringLiteral("a")), line(original, translation)}));
        QCOMPARE(view.rowHeight(1), height);
        // The neighbour keeps its own height, so heights are worked out row by row.
        QCOMPARE(view.rowHeight(0), 50);

        // An edit in the model has to reach the height as well, not only a load.
        view.subtitleModel()->updateDialog(0, line(original, translation));
        QCOMPARE(view.rowHeight(0), height);
    }

    void everyRowOfALargeDocumentGetsItsHeight()
    {
        QList<SubtitleDialog> lines;
        for (int row = 0; row < 50000; ++row)
            lines << (row % 3 == 0 ? line(QStringLiteral("a\nb"), QStringLiteral("c"))
                                   : line(QStringLiteral("a")));
        ShownView shownView(documentOf(lines));
        SubtitleTableView& view = shownView.view;
        QCOMPARE(view.rowHeight(0), 75);
        QCOMPARE(view.rowHeight(49998), 75);
        QCOMPARE(view.rowHeight(49999), 50);
        // The rows 0, 3, 6 and so on up to 49998 have three lines, which makes 49998 / 3 + 1 =
        // 16667. The total length is then 16667 * 75 + 33333 * 50 = 2916675 pixels.
        const int threeLineRows = 16667;
        QCOMPARE(view.verticalHeader()->length(),
                 threeLineRows * 75 + (50000 - threeLineRows) * 50);
        QCOMPARE(view.rowViewportPosition(49999) - view.rowViewportPosition(49998), 75);
        QCOMPARE(view.currentRow(), 0);
        // At the very bottom the last pixel must belong to the last row. If the scroll range were
        // computed from wrong heights, the view would end at another row or in empty space.
        view.scrollToBottom();
        QCOMPARE(view.rowAt(view.viewport()->height() - 1), 49999);
    }

    // Rows are moved over as the user sees them: hidden rows are skipped, and if no visible row
    // lies in that direction the current one stays.
    void keysMoveOverVisibleRows_data()
    {
        QTest::addColumn<QList<int>>("hidden");
        QTest::addColumn<int>("start");
        QTest::addColumn<int>("key");
        QTest::addColumn<int>("modifiers");
        QTest::addColumn<int>("current");
        const int none = Qt::NoModifier;
        const int shift = Qt::ShiftModifier;
        const int keypad = Qt::KeypadModifier;
        QTest::newRow("Down skips hidden rows")
            << QList<int>{2, 3} << 1 << int(Qt::Key_Down) << none << 4;
        QTest::newRow("Up skips hidden rows")
            << QList<int>{2, 3} << 4 << int(Qt::Key_Up) << none << 1;
        // Arrow keys can carry the keypad modifier, as they do on macOS, and must then behave as
        // without it.
        QTest::newRow("keypad Down") << QList<int>{2} << 1 << int(Qt::Key_Down) << keypad << 3;
        QTest::newRow("Shift+Down") << QList<int>{2} << 1 << int(Qt::Key_Down) << shift << 3;
        QTest::newRow("Down on the last row keeps it")
            << QList<int>() << 5 << int(Qt::Key_Down) << none << 5;
        QTest::newRow("Down before hidden rows only")
            << QList<int>{4, 5} << 3 << int(Qt::Key_Down) << none << 3;
        QTest::newRow("Up on the first row keeps it")
            << QList<int>() << 0 << int(Qt::Key_Up) << none << 0;
        QTest::newRow("Up after hidden rows only")
            << QList<int>{0, 1} << 2 << int(Qt::Key_Up) << none << 2;
        QTest::newRow("Home goes to the first visible row")
            << QList<int>{0} << 4 << int(Qt::Key_Home) << none << 1;
        QTest::newRow("End goes to the last visible row")
            << QList<int>{5} << 1 << int(Qt::Key_End) << none << 4;
        QTest::newRow("Ctrl+Home goes to the first visible row")
            << QList<int>{0} << 3 << int(Qt::Key_Home) << int(Qt::ControlModifier) << 1;
        QTest::newRow("Ctrl+End goes to the last visible row")
            << QList<int>{5} << 1 << int(Qt::Key_End) << int(Qt::ControlModifier) << 4;
    }

    void keysMoveOverVisibleRows()
    {
        QFETCH(QList<int>, hidden);
        QFETCH(int, start);
        QFETCH(int, key);
        QFETCH(int, modifiers);
        QFETCH(int, current);
        ShownView shownView(documentOfSize(6));
        SubtitleTableView& view = shownView.view;
        // The rows are hidden before the start row is chosen, so the key press works on the final
        // set of visible rows.
        for (int row : hidden)
            view.setRowHidden(row, true);
        view.selectRow(start);
        QCOMPARE(view.currentRow(), start);
        QTest::keyClick(&view, Qt::Key(key), Qt::KeyboardModifiers(modifiers));
        QCOMPARE(view.currentRow(), current);
    }

    // A held Ctrl does not add the row to the selection: the row left behind would go with a
    // Delete that the user aimed at the row shown.
    void ctrlHomeAndEndSelectOnlyTheEdgeRow_data()
    {
        QTest::addColumn<int>("key");
        QTest::addColumn<int>("edge");
        QTest::newRow("Ctrl+Home") << int(Qt::Key_Home) << 0;
        QTest::newRow("Ctrl+End") << int(Qt::Key_End) << 5;
    }

    void ctrlHomeAndEndSelectOnlyTheEdgeRow()
    {
        QFETCH(int, key);
        QFETCH(int, edge);
        ShownView shownView(documentOfSize(6));
        SubtitleTableView& view = shownView.view;
        view.setSelectionBehavior(QAbstractItemView::SelectRows);
        view.selectRow(2);
        // The spy is created after the first selection, so it sees only changes made by the key.
        QSignalSpy changes(&view, &SubtitleTableView::selectionItemChange);
        QTest::keyClick(&view, Qt::Key(key), Qt::ControlModifier);
        QCOMPARE(view.currentRow(), edge);
        // Comparing the full list also shows that row 2 is no longer selected.
        QCOMPARE(view.selectedRows(), QList<int>{edge});
        QVERIFY(!changes.isEmpty());
    }

    // The selection runs from the current row to the edge and includes both. A start of -1 stands
    // for no current row, where there is nothing to extend from and the key selects nothing.
    void shiftHomeAndEndSelectToTheEdges_data()
    {
        QTest::addColumn<int>("start");
        QTest::addColumn<int>("key");
        QTest::addColumn<QList<int>>("selected");
        QTest::newRow("Shift+Home") << 3 << int(Qt::Key_Home) << QList<int>{0, 1, 2, 3};
        QTest::newRow("Shift+End") << 3 << int(Qt::Key_End) << QList<int>{3, 4, 5};
        QTest::newRow("Shift+Home without current row") << -1 << int(Qt::Key_Home) << QList<int>();
        QTest::newRow("Shift+End without current row") << -1 << int(Qt::Key_End) << QList<int>();
    }

    void shiftHomeAndEndSelectToTheEdges()
    {
        QFETCH(int, start);
        QFETCH(int, key);
        QFETCH(QList<int>, selected);
        ShownView shownView(documentOfSize(6));
        SubtitleTableView& view = shownView.view;
        view.setSelectionBehavior(QAbstractItemView::SelectRows);
        if (start >= 0) {
            view.selectRow(start);
        } else {
            // Loading makes row 0 current, so both the current index and the selection must be
            // cleared to get a view without either.
            view.selectionModel()->clearCurrentIndex();
            view.clearSelection();
        }
        QTest::keyClick(&view, Qt::Key(key), Qt::ShiftModifier);
        QList<int> rows = view.selectedRows();
        // The order of selectedRows() isn't part of what is tested, so the rows are sorted before
        // they are compared.
        std::sort(rows.begin(), rows.end());
        QCOMPARE(rows, selected);
    }

    void cursorNeverMovesBetweenColumns()
    {
        ShownView shownView(documentOfSize(3));
        SubtitleTableView& view = shownView.view;
        // A cell in the middle of the table leaves room on both sides. One step right and one left
        // would cancel out if both worked, but a single key working alone would show.
        view.setCurrentIndex(view.model()->index(1, Column::DialogColumn));
        QTest::keyClick(&view, Qt::Key_Right);
        QTest::keyClick(&view, Qt::Key_Left);
        QCOMPARE(view.currentIndex(), view.model()->index(1, Column::DialogColumn));
    }

    void selectionLeavesOutHiddenRows()
    {
        ShownView shownView(documentOfSize(4));
        SubtitleTableView& view = shownView.view;
        view.setSelectionBehavior(QAbstractItemView::SelectRows);
        view.setRowHidden(2, true);
        // The range covers the hidden row 2, which must not be reported: the user can't see that
        // an action would affect it.
        view.selectRows(1, 3);
        QList<int> rows = view.selectedRows();
        std::sort(rows.begin(), rows.end());
        QCOMPARE(rows, (QList<int>{1, 3}));
        QVERIFY(!view.isAllSelected());
        view.selectAll();
        // Selecting all visible rows counts as everything, although row 2 is still hidden.
        QVERIFY(view.isAllSelected());
        view.selectSingleRow(2);
        // Selecting a single row must leave the view able to select several rows afterwards.
        QCOMPARE(view.selectionMode(), QAbstractItemView::ExtendedSelection);
        // There is no row 7 in a document of four, so the call changes nothing and row 2 stays
        // current.
        view.selectRow(7);
        QCOMPARE(view.currentRow(), 2);
    }

    void currentRowIsMarkedInTheModel()
    {
        ShownView shownView(documentOfSize(4));
        SubtitleTableView& view = shownView.view;
        SubtitleModelBase* model = view.subtitleModel();
        QCOMPARE(view.currentRow(), 0);
        // The model keeps its own mark for the current row. It has to move with the view's, or two
        // rows would be marked at once.
        QVERIFY(model->isRowCurrent(0));
        QSignalSpy changes(&view, &SubtitleTableView::curDialogChanged);
        QSignalSpy selections(&view, &SubtitleTableView::selectionItemChange);
        view.selectRow(2);
        QVERIFY(!model->isRowCurrent(0));
        QVERIFY(model->isRowCurrent(2));
        // Moving to another row announces it exactly once, with the new row as the argument. The
        // spies were set up after loading, so the first row isn't counted.
        QCOMPARE(changes.count(), 1);
        QCOMPARE(changes.first().first().toInt(), 2);
        QVERIFY(selections.count() > 0);
    }

    void tagTipHasAFixedHeight_data()
    {
        QTest::addColumn<int>("tags");
        QTest::newRow("one tag") << 1;
        QTest::newRow("three tags") << 3;
        QTest::newRow("fifty tags") << 50;
    }

    void tagTipHasAFixedHeight()
    {
        QFETCH(int, tags);
        SubtitleDialog tagged = line(QStringLiteral("a"));
        // Even tags have no group and odd ones do, so from two tags on both forms occur. The angle
        // brackets in the text test the escaping.
        for (int i = 0; i < tags; ++i)
            tagged.tags << qMakePair(i % 2 ? QStringLiteral("group") : QString(),
                                     QStringLiteral("tag <%1>").arg(i));
        ShownView shownView(documentOf({tagged}));
        // The view finds the cell under a tip 30 pixels, the header's height, above its point.
        QCOMPARE(shownView.view.viewport()->y(), 30);
        shownView.askForTip(shownView.tagSpot(0));
        CustomTipLabel* tip = CustomTipLabel::current();
        QVERIFY(tip);
        QVERIFY(tip->isVisible());
        // Minimum and maximum are equal, which fixes the height at 22 pixels for each tag plus 30:
        // 52 for one tag, 96 for three and 1130 for fifty.
        QCOMPARE(tip->minimumHeight(), 22 * tags + 30);
        QCOMPARE(tip->maximumHeight(), 22 * tags + 30);
        const QString text = CustomToolTip::text();
        QVERIFY(text.startsWith(
            QStringLiteral("<div style = 'margin:10px 10px;font-size:14px;'><table>")));
        // Tag text comes from the document and has to appear as written, not be read as markup.
        QVERIFY(text.contains(QStringLiteral("tag &lt;0&gt;")));
        QVERIFY(text.endsWith(QStringLiteral("</td></tr></table></div>")));
    }

    void tipsAppearOnlyOverTheirSpots()
    {
        SubtitleDialog plain = line(QStringLiteral("a"));
        ShownView shownView(documentOf({plain}));
        // The same spots that open tips in the other tests must stay silent for a line without
        // tags and postils.
        shownView.askForTip(shownView.tagSpot(0));
        QVERIFY(!CustomToolTip::isVisible());
        shownView.askForTip(shownView.postilSpot(0));
        QVERIFY(!CustomToolTip::isVisible());
    }

    void postilTipListsThreeAtMost()
    {
        SubtitleDialog annotated = line(QStringLiteral("a"));
        // Five postils, of which only the first has a user and an id. The tip shows the first
        // three in order and leaves out the rest.
        annotated.postils = {
            postil(QStringLiteral("first"), QStringLiteral("ann"), QStringLiteral("7")),
            postil(QStringLiteral("second")), postil(QStringLiteral("third <b>")),
            postil(QStringLiteral("fourth")), postil(QStringLiteral("fifth"))};
        ShownView shownView(documentOf({annotated}));
        shownView.askForTip(shownView.postilSpot(0));
        QVERIFY(CustomToolTip::isVisible());
        const QString text = CustomToolTip::text();
        // Name and id are joined as "ann(7)"; a postil without a name shows the placeholder
        // instead.
        QVERIFY(text.contains(QStringLiteral("ann(7)")));
        QVERIFY(text.contains(QStringLiteral(">unknown<")));
        // The seconds of 05:06:07 are left out.
        QVERIFY(text.contains(QStringLiteral("2026-03-04 05:06")));
        QVERIFY(text.contains(QStringLiteral(">first<")));
        QVERIFY(text.contains(QStringLiteral("third &lt;b&gt;")));
        QVERIFY(!text.contains(QStringLiteral("fourth")));
        QVERIFY(!text.contains(QStringLiteral("fifth")));
        QVERIFY(text.contains(QString(89, QLatin1Char('1'))));

        // Leaving the spot within the number cell hides the tip again.
        shownView.askForTip(shownView.numberCell(0).topLeft() + QPoint(2, 2));
        // Hiding may take a moment, so the check is repeated until it holds or the time runs out.
        QTRY_VERIFY(!CustomToolTip::isVisible());
    }

    void postilTipAfterATagTipTakesTheHeightOfItsText()
    {
        SubtitleDialog both = line(QStringLiteral("a"));
        both.tags = {{QString(), QStringLiteral("one")}, {QString(), QStringLiteral("two")}};
        both.postils = {postil(QStringLiteral("note"))};
        ShownView shownView(documentOf({both}));
        shownView.askForTip(shownView.tagSpot(0));
        // The tag tip fixes the height at 74. If that limit stayed on the label, the next tip
        // would be 74 high whatever its text.
        QCOMPARE(CustomTipLabel::current()->minimumHeight(), 22 * 2 + 30);
        shownView.askForTip(shownView.postilSpot(0));
        // The label is fetched again, since the second tip need not use the same one.
        CustomTipLabel* tip = CustomTipLabel::current();
        QVERIFY(CustomToolTip::text().contains(QStringLiteral(">note<")));
        // A minimum of 0 and a large maximum leave the height to the text.
        QCOMPARE(tip->minimumHeight(), 0);
        QCOMPARE(tip->maximumHeight(), 10000);
    }

    void scrollLockKeepsTheRowNearTheCentre()
    {
        ShownView shownView(documentOfSize(200));
        SubtitleTableView& view = shownView.view;
        QScrollBar* bar = view.verticalScrollBar();
        view.scrollToRow(100, QAbstractItemView::PositionAtCenter);
        // Serves as the reference for the locked case: the scroll position that plain centring
        // gives for row 100.
        const int centred = bar->value();
        // Back to the top, so that the scroll below has to move the view itself.
        view.scrollToRow(0, QAbstractItemView::PositionAtTop);
        QCOMPARE(bar->value(), 0);

        GlobalSettings::instance()->setValue(GlobalSettings::SubtitleTableScrollLock,
                                             QStringLiteral("1"));
        view.scrollToRow(100, QAbstractItemView::EnsureVisible);
        // With the lock on, a request that would only make the row visible brings it near the
        // centre. Three steps less than centring leaves the row slightly below the middle.
        QCOMPARE(bar->value(), centred - 3);
        // The last row can't be brought to the centre because nothing follows it, so the bar stops
        // at its maximum.
        view.scrollToRow(199, QAbstractItemView::EnsureVisible);
        QCOMPARE(bar->value(), bar->maximum());
        // A row beyond the 200 in the document leaves the bar where it is.
        view.scrollToRow(500, QAbstractItemView::EnsureVisible);
        QCOMPARE(bar->value(), bar->maximum());
    }

    void loadingOverlayCoversTheView()
    {
        ShownView shownView(documentOfSize(3));
        SubtitleTableView& view = shownView.view;
        auto* overlay = view.findChild<LoadingFrame*>(QStringLiteral("lockMsgFrame"));
        // The text is set before the overlay is shown and has to be kept until then.
        view.setLoadingText(QStringLiteral("Loading"));
        view.showLoading();
        QVERIFY(overlay->isVisible());
        // The view is disabled while it loads, so no key or click reaches the table under the
        // overlay.
        QVERIFY(!view.isEnabled());
        QCOMPARE(overlay->geometry(), view.rect());
        QCOMPARE(overlay->text(), QStringLiteral("Loading"));
        const QMovie* spinner = overlay->findChild<QLabel*>(QStringLiteral("iconLabel"))->movie();
        // An animation whose file can't be found or read isn't valid, so this also checks that the
        // image is available to the program.
        QVERIFY(spinner->isValid());
        QCOMPARE(spinner->frameCount(), 8);
        QCOMPARE(spinner->state(), QMovie::Running);
        // The overlay isn't placed by a layout, so it has to follow the size of the view.
        view.resize(700, 300);
        QCOMPARE(overlay->geometry(), view.rect());

        // Loading a document ends the loading state by itself: the overlay goes and the view
        // accepts input again.
        view.loadSubtitleData(documentOfSize(5));
        QVERIFY(!overlay->isVisible());
        QVERIFY(view.isEnabled());
        QCOMPARE(view.subtitleModel()->rowCount(), 5);
    }

    void committedTextGoesToThePage()
    {
        ShownView shownView(documentOfSize(3));
        SubtitleTableView& view = shownView.view;
        view.selectRow(1);
        const QModelIndex cell = view.model()->index(1, Column::DialogColumn);
        view.openPersistentEditor(cell);
        // For an open persistent editor indexWidget() returns the editor itself, so the test can
        // type into it directly.
        auto* editor = qobject_cast<QPlainTextEdit*>(view.indexWidget(cell));
        QVERIFY(editor);
        QCOMPARE(editor->toPlainText(), cell.data().toString());
        editor->setPlainText(QStringLiteral("new\ntext"));
        QSignalSpy commits(&view, &SubtitleTableView::dialogTextCommitted);
        // Ctrl+Return commits the text, while the text itself may contain line feeds.
        QTest::keyClick(editor, Qt::Key_Return, Qt::ControlModifier);
        QCOMPARE(commits.count(), 1);
        QCOMPARE(commits.first().at(0).toInt(), 1);
        QCOMPARE(commits.first().at(1).toString(), QStringLiteral("new\ntext"));
        // The view only announces the new text. The model still holds the old line, so whoever
        // receives the signal has to write it.
        QCOMPARE(view.subtitleModel()->dialogAt(1).ext.original, QStringLiteral("line 1"));
    }

    void documentPassesThrough()
    {
        SubtitleTableView view;
        SubtitleData document = documentOfSize(3);
        document.subType = 1;
        view.loadSubtitleData(document);
        QCOMPARE(view.documentKind(), 1);
        QCOMPARE(view.subtitleData().primaryPart.dialogs.size(), 3);
        // An empty document must clear what was loaded before: no rows are left and there is no
        // current row.
        view.loadSubtitleData(SubtitleData());
        QCOMPARE(view.subtitleModel()->rowCount(), 0);
        QCOMPARE(view.currentRow(), -1);
    }
};

// Widgets need a QApplication, which the generated main() creates before it runs the tests.
QTEST_MAIN(TestSubtitleTableView)
#include "tst_subtitletableview.moc"
