// The table reports every dragged source cell of its own drags, before it applies the drop.

#include "widgets/customtablewidget.h"

#include <QApplication>
#include <QDropEvent>
#include <QMimeData>
#include <QSignalSpy>
#include <QTest>

#include <memory>

namespace {

// A drop reaches only the widget that accepted the drag's entry.
void drop(CustomTableWidget& table, QMimeData* data, const QPoint& at)
{
    // Item views get their drag events through the viewport, so both events go there, in viewport
    // coordinates. The events only point to the data, which stays with the caller.
    QDragEnterEvent enter(at, Qt::CopyAction, data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(table.viewport(), &enter);
    QDropEvent event(at, Qt::CopyAction, data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(table.viewport(), &event);
}

// Each cell's text names its own row and column, so a copied text tells where it came from. Drag
// and drop has to be switched on, or the view would not accept the entry.
void fill(CustomTableWidget& table)
{
    table.setRowCount(4);
    table.setColumnCount(2);
    for (int row = 0; row < 4; ++row) {
        for (int col = 0; col < 2; ++col)
            table.setItem(row, col, new QTableWidgetItem(QStringLiteral("%1,%2").arg(row).arg(col)));
    }
    table.setDragDropMode(QAbstractItemView::DragDrop);
    table.setDefaultDropAction(Qt::CopyAction);
    table.resize(300, 200);
    table.show();
}

} // namespace

class TestCustomTableWidget : public QObject {
    Q_OBJECT

private slots:
    void reportsEveryDraggedCellBeforeTheDrop();
    void foreignDropsReportNothing();
    void brokenItemDataStopsTheReports();
};

void TestCustomTableWidget::reportsEveryDraggedCellBeforeTheDrop()
{
    CustomTableWidget table;
    fill(table);
    QVERIFY(QTest::qWaitForWindowExposed(&table));
    // mimeData() returns a new object that belongs to the caller. The two cells share neither row
    // nor column, so reports that covered a whole block would show up as extra pairs.
    std::unique_ptr<QMimeData> data(table.model()->mimeData(
        {table.model()->index(0, 0), table.model()->index(2, 1)}));
    QList<QPair<int, int>> cells;
    QStringList targetWhenReported;
    const QPoint target = table.visualItemRect(table.item(3, 0)).center();
    // The slot runs directly during the emit, so it reads the target's text as it stands at that
    // moment.
    connect(&table, &CustomTableWidget::dropTriggered, &table, [&](int row, int col) {
        cells.append({row, col});
        targetWhenReported << table.item(3, 0)->text();
    });
    drop(table, data.get(), target);
    QCOMPARE(cells, (QList<QPair<int, int>>{{0, 0}, {2, 1}}));
    // Still the old text at both reports: even the second one comes before the drop is written.
    QCOMPARE(targetWhenReported, (QStringList{"3,0", "3,0"}));
    // After the drop, the upper left dragged cell has replaced the text of the target cell.
    QCOMPARE(table.item(3, 0)->text(), QStringLiteral("0,0"));
}

void TestCustomTableWidget::foreignDropsReportNothing()
{
    CustomTableWidget table;
    fill(table);
    QVERIFY(QTest::qWaitForWindowExposed(&table));
    QMimeData files;
    // A list of files carries no item data, so there are no source cells to report.
    files.setUrls({QUrl::fromLocalFile(QStringLiteral("/tmp/a.wav"))});
    QSignalSpy dropped(&table, &CustomTableWidget::dropTriggered);
    drop(table, &files, table.visualItemRect(table.item(1, 0)).center());
    QCOMPARE(dropped.count(), 0);
}

void TestCustomTableWidget::brokenItemDataStopsTheReports()
{
    CustomTableWidget table;
    fill(table);
    QVERIFY(QTest::qWaitForWindowExposed(&table));
    QByteArray bytes;
    {
        QDataStream stream(&bytes, QIODevice::WriteOnly);
        // One whole record in Qt's item format: row 1, column 1, then a map from role to value,
        // here the display role 0 with "x".
        stream << 1 << 1 << QMap<int, QVariant>{{0, QStringLiteral("x")}};
    }
    // The length is needed because the text starts with a zero byte and would otherwise count as
    // empty. A row number takes four bytes, so these three cannot form the next record.
    bytes.append("\x00\x00\x00", 3);
    QMimeData data;
    data.setData(QStringLiteral("application/x-qabstractitemmodeldatalist"), bytes);
    QSignalSpy dropped(&table, &CustomTableWidget::dropTriggered);
    drop(table, &data, table.visualItemRect(table.item(1, 0)).center());
    // The whole record is still reported; the cut-off one adds nothing.
    QCOMPARE(dropped.count(), 1);
}

QTEST_MAIN(TestCustomTableWidget)
#include "tst_customtablewidget.moc"
