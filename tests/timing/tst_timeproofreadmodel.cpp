// The line table of the forced alignment: the six columns, the tag mark, the host's row filter
// and how changes of the source model reach the rows.

#include "Frames/timing/timeproofreadmodel.h"

#include "table/subtitletablemodel.h"

#include "../support/memorysubtitlemodel.h"

#include <QIcon>
#include <QSignalSpy>
#include <QTest>

namespace {

using Tags = QList<QPair<QString, QString>>;

// Times are milliseconds: 3723004 given here shows as 01:02:03,004 in the table. The text goes
// into the original side only.
SubCtx::SubtitleDialog line(int start, int end, const QString& text,
                            const QList<QPair<QString, QString>>& tags = {})
{
    SubCtx::SubtitleDialog dialog;
    dialog.start = start;
    dialog.end = end;
    dialog.ext.original = text;
    dialog.tags = tags;
    return dialog;
}

// Takes the base class so that both MemoryModel and SubtitleTableModel can be filled. The lines
// land in the primary part, while the tags belong to the document and a line refers to them by
// name.
void loadLines(SubtitleModelBase& model, const QList<SubCtx::SubtitleDialog>& lines,
               const QList<SubCtx::SubtitleTag>& tags = {})
{
    SubCtx::SubtitleData document;
    document.tags = tags;
    document.primaryPart.dialogs = lines;
    model.load(document);
}

// Reads one column from top to bottom, so a single list comparison checks the row count, the order
// and the texts together. The cells read must hold an item, because item() returns null for an
// empty cell and the result is used at once.
QStringList column(const TimeProofreadModel& model, int column)
{
    QStringList texts;
    for (int row = 0; row < model.rowCount(); ++row)
        texts << model.item(row, column)->text();
    return texts;
}

} // namespace

class TestTimeProofreadModel : public QObject {
    Q_OBJECT

private slots:
    void columnsShowTheLine();
    void emptySourceGivesNoRows();
    void tagMark_data();
    void tagMark();
    void filterKeepsRowsOut();
    void editedLineRewritesOnlyItsRow();
    void removedLineDisappears();
    void sentTextMatchesOnlyAnUnchangedLine();
};

void TestTimeProofreadModel::columnsShowTheLine()
{
    // The source is declared before the table model and so outlives it; the table model holds a
    // pointer to it, as subtitleModel() shows.
    MemoryModel source;
    loadLines(source, {line(1000, 2500, "first"), line(3723004, 3725000, "second")});
    TimeProofreadModel model;
    int hooked = 0;
    // The hook has to be in place before setSubtitleModel(), which builds the rows and calls it
    // once for each of them. The text it writes must survive in the voice column, so the hook runs
    // after the model has filled the row.
    model.setRowRefreshHook([&hooked](int row, QStandardItemModel* rows) {
        ++hooked;
        rows->item(row, TimeProofreadModel::AlignVoiceColumn)->setText(QStringLiteral("hooked"));
    });
    model.setSubtitleModel(&source, {});
    QVERIFY(model.hasSubtitleModel());
    QCOMPARE(model.subtitleModel(), &source);
    QCOMPARE(model.columnCount(), 6);
    QStringList headers;
    for (int c = 0; c < model.columnCount(); ++c)
        headers << model.headerData(c, Qt::Horizontal).toString();
    QCOMPARE(headers, (QStringList{"index", "from", "to", "original text", "dialect", "voice"}));
    QCOMPARE(column(model, 0), (QStringList{"1", "2"}));
    // 3723004 ms is 3600000 + 2 * 60000 + 3 * 1000 + 4, which covers hours, minutes, seconds and
    // zero-padded milliseconds in one value.
    QCOMPARE(column(model, 1), (QStringList{"00:00:01,000", "01:02:03,004"}));
    QCOMPARE(column(model, 2), (QStringList{"00:00:02,500", "01:02:05,000"}));
    QCOMPARE(column(model, 3), (QStringList{"first", "second"}));
    QCOMPARE(column(model, 5), (QStringList{"hooked", "hooked"}));
    QCOMPARE(hooked, 2);
    // Only the horizontal flag is masked out, so the text column may still be centred vertically;
    // the time column must be centred both ways.
    QCOMPARE(model.item(0, 3)->textAlignment() & Qt::AlignHCenter, Qt::Alignment());
    QCOMPARE(model.item(0, 1)->textAlignment(), Qt::AlignCenter);
    QCOMPARE(model.sourceItem(1), source.item(1, 0));
}

void TestTimeProofreadModel::emptySourceGivesNoRows()
{
    MemoryModel source;
    TimeProofreadModel model;
    QVERIFY(!model.hasSubtitleModel());
    // Asking for a source item before a model is set must give null, as must an out-of-range row
    // afterwards.
    QVERIFY(!model.sourceItem(0));
    model.setSubtitleModel(&source, {});
    QCOMPARE(model.rowCount(), 0);
    QVERIFY(!model.sourceItem(0));
    QVERIFY(!model.sourceItem(-1));
}

void TestTimeProofreadModel::tagMark_data()
{
    QTest::addColumn<Tags>("lineTags");
    QTest::addColumn<bool>("marked");

    QTest::newRow("first tag of the document") << Tags{{"", "red"}} << true;
    // Only the first tag of a line counts. "gone" is not a tag of the document, so the line stays
    // unmarked although the known "red" follows it.
    QTest::newRow("first tag unknown, second known")
        << Tags{{"", "gone"}, {"", "red"}} << false;
    QTest::newRow("no tag") << Tags{} << false;
}

void TestTimeProofreadModel::tagMark()
{
    // The alias is needed here: the comma in the spelled-out pair type would split the arguments
    // of the macro.
    QFETCH(Tags, lineTags);
    QFETCH(bool, marked);
    SubCtx::SubtitleTag red;
    red.name = QStringLiteral("red");
    red.color = QColor(200, 10, 20);
    MemoryModel source;
    loadLines(source, {line(0, 1000, "a", lineTags)}, {red});
    TimeProofreadModel model;
    model.setSubtitleModel(&source, {});
    QCOMPARE(model.tags().size(), 1);
    QCOMPARE(!model.item(0, 0)->icon().isNull(), marked);
    // The tag colour goes to the text of the whole row, not just to the cell with the icon.
    // Without a tag the role must be unset, so that the view falls back to its own text colour.
    for (int c = 0; c < model.columnCount(); ++c) {
        const QVariant foreground = model.item(0, c)->data(Qt::ForegroundRole);
        QCOMPARE(foreground.isValid(), marked);
        if (marked)
            QCOMPARE(foreground.value<QBrush>().color(), red.color);
    }

    // A line that loses its tag loses the mark.
    SubCtx::SubtitleDialog untagged = source.dialogAt(0);
    // The edit goes through the source model alone, so the row must follow the source's change and
    // drop both the icon and the colour.
    untagged.tags.clear();
    source.updateDialog(0, untagged);
    QVERIFY(model.item(0, 0)->icon().isNull());
    QVERIFY(!model.item(0, 3)->data(Qt::ForegroundRole).isValid());
}

void TestTimeProofreadModel::filterKeepsRowsOut()
{
    SubtitleTableModel source;
    loadLines(source, {line(0, 1, "a"), line(1, 2, "b"), line(2, 3, "c"), line(3, 4, "d")});
    TimeProofreadModel model;
    // The filter sees source items. Source rows 1 and 3 pass and become table rows 0 and 1, so
    // sourceItem(1) has to lead back to source row 3, and table row 2 no longer exists.
    model.setSubtitleModel(&source, [](SubtitleModelItem* item) { return item->row() % 2 == 1; });
    QCOMPARE(column(model, 3), (QStringList{"b", "d"}));
    QCOMPARE(model.sourceItem(1), source.item(3, 0));
    QVERIFY(!model.sourceItem(2));

    // The same source is set again with another filter. The rows must be rebuilt even though the
    // source pointer has not changed.
    model.setSubtitleModel(&source, [](SubtitleModelItem* item) { return item->row() < 3; });
    QCOMPARE(column(model, 3), (QStringList{"a", "b", "c"}));
    QCOMPARE(column(model, 0), (QStringList{"1", "2", "3"}));
}

void TestTimeProofreadModel::editedLineRewritesOnlyItsRow()
{
    MemoryModel source;
    loadLines(source, {line(0, 1000, "a"), line(1000, 2000, "b"), line(2000, 3000, "c")});
    TimeProofreadModel model;
    QList<int> refreshed;
    model.setRowRefreshHook([&refreshed](int row, QStandardItemModel*) { refreshed << row; });
    model.setSubtitleModel(&source, {});
    // The first fill calls the hook too; clearing the list leaves only the calls caused by the
    // edit.
    refreshed.clear();
    SubCtx::SubtitleDialog edited = source.dialogAt(1);
    edited.start = 1500;
    edited.ext.original = QStringLiteral("B");
    // updateLine() writes to the source and to the table row. The hook must still run exactly
    // once, so the source's own change signal must not lead to a second refresh.
    model.updateLine(1, edited, 0);
    QCOMPARE(refreshed, QList<int>{1});
    QCOMPARE(column(model, 3), (QStringList{"a", "B", "c"}));
    QCOMPARE(model.item(1, 1)->text(), QStringLiteral("00:00:01,500"));
    QCOMPARE(source.dialogAt(1).ext.original, QStringLiteral("B"));
}

void TestTimeProofreadModel::removedLineDisappears()
{
    MemoryModel source;
    loadLines(source, {line(0, 1000, "a"), line(1000, 2000, "b"), line(2000, 3000, "c")});
    TimeProofreadModel model;
    model.setSubtitleModel(&source, {});
    // After the removal, "c" moves from source row 2 to row 1, and the table's mapping has to move
    // with it.
    source.removeRowList({1});
    QCOMPARE(column(model, 3), (QStringList{"a", "c"}));
    QCOMPARE(model.sourceItem(1), source.item(1, 0));
}

void TestTimeProofreadModel::sentTextMatchesOnlyAnUnchangedLine()
{
    MemoryModel source;
    loadLines(source, {line(0, 1000, "a"), line(1000, 2000, "b"), line(2000, 3000, "c")});
    TimeProofreadModel model;
    model.setSubtitleModel(&source, {});
    // Persistent indexes follow their line when rows change, and they turn invalid when that line
    // is removed.
    const QPersistentModelIndex first(source.index(0, 0));
    const QPersistentModelIndex second(source.index(1, 0));
    const QPersistentModelIndex third(source.index(2, 0));
    QVERIFY(model.matchesSentText(first, "a"));
    QVERIFY(!model.matchesSentText(first, "b"));

    SubCtx::SubtitleDialog edited = source.dialogAt(1);
    edited.ext.original = QStringLiteral("changed");
    source.updateDialog(1, edited);
    QVERIFY(!model.matchesSentText(second, "b"));
    // This makes the third index invalid, so a text sent for it finds no line to match.
    source.removeRowList({2});
    QVERIFY(!model.matchesSentText(third, "c"));
    MemoryModel other;
    loadLines(other, {line(0, 1000, "a")});
    // Row and text are the same as in the first check; only the model behind the index differs,
    // and that alone must prevent a match.
    QVERIFY(!model.matchesSentText(QPersistentModelIndex(other.index(0, 0)), "a"));
}

QTEST_MAIN(TestTimeProofreadModel)
#include "tst_timeproofreadmodel.moc"
