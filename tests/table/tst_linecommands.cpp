/*
 * Checks the undoable commands that remove, add, append and modify rows of the subtitle table. A
 * test loads lines into a Table, puts a command on its stack, directly or through checkRoundTrip,
 * and then compares texts, numbers and selected rows, often with an undo or redo in between. Rows
 * count from 0, while the text in column 0 is the row plus one, and times are in milliseconds. The
 * callback records its calls as strings, so a test can also check what the command reported and in
 * which order.
 */
#include "table/addnewlinescommand.h"
#include "table/appendsubtitlescommand.h"
#include "table/modifysubtitlecommand.h"
#include "table/removelinescommand.h"
#include "table/subtitlemodelitem.h"
#include "table/subtitlesortproxymodel.h"
#include "tests/support/tablecommandfixture.h"

using namespace TableTesting;

namespace {

// A style is a map from field name to value. The append tests read "Fontsize" back to tell which
// of two styles with the same "Name" was kept.
SubCtx::SubtitleStyle style(const QString& name, int size)
{
    return {{"Name", name}, {"Fontsize", size}};
}

} // namespace

// Qt Test runs the private slots as tests, and a slot ending in _data supplies the rows for the
// slot named without that ending. The tests build their own Table, so lines, selection and undo
// steps do not carry over from one to the next.
class TestLineCommands : public QObject
{
    Q_OBJECT

private slots:
    void removeScatteredRows()
    {
        Table table;
        table.load(numberedLines(10));
        table.checkRoundTrip(new RemoveLinesCommand(&table.view, {7, 2, 5}, &table.callBack));
        QCOMPARE(table.model.rowCount(), 7);
        QVERIFY(!originals(table.model).contains("line 2"));
        QVERIFY(!originals(table.model).contains("line 7"));
        QCOMPARE(table.model.item(2, 0)->text(), QString("3"));

        table.stack.undo();
        QStringList all;
        for (const SubtitleDialog& l : numberedLines(10))
            all << l.ext.original;
        QCOMPARE(originals(table.model), all);
        QCOMPARE(table.model.dialogAt(5).ext.original, QString("line 5"));
        // The rows were given as 7, 2, 5; the expected selection after undo lists them in
        // ascending order.
        QCOMPARE(table.selectedRows(), (QList<int>{2, 5, 7}));
        // The first number is the part and the second the change in the number of rows: undoing
        // the removal of three lines reports 3.
        QCOMPARE(table.callBack.calls.last(), QString("range 0 3 1"));
    }

    void removeIgnoresRepeatedAndMissingRows()
    {
        Table table;
        table.load(numberedLines(4));
        table.checkRoundTrip(new RemoveLinesCommand(&table.view, {2, 2, 99, -1}, &table.callBack));
        QCOMPARE(originals(table.model), (QStringList{"line 0", "line 1", "line 3"}));
    }

    // With parts of 3, 3 and 2 lines, rows 0 to 2 are the first part, 3 to 5 the second and 6 to 7
    // the third. The cases take the line at a boundary, lines from three parts at once, and a part
    // down to its last line, where no neighbour of the same part is left to take the id from on
    // undo.
    void removeGivesPartIdsBack_data()
    {
        QTest::addColumn<QList<int>>("rows");
        QTest::newRow("first of a part") << QList<int>{3};
        QTest::newRow("across parts") << QList<int>{2, 3, 6};
        QTest::newRow("whole part") << QList<int>{3, 4, 5};
    }

    // The rows fetched here are positions in the whole table, not within a part. The test leaves
    // its checking to checkRoundTrip.
    void removeGivesPartIdsBack()
    {
        QFETCH(QList<int>, rows);
        Table table;
        table.loadParts({3, 3, 2});
        table.checkRoundTrip(new RemoveLinesCommand(&table.view, rows, &table.callBack));
    }

    void addPutsLinesInOrderAtTheRow()
    {
        Table table;
        table.load(numberedLines(10));
        const QList<SubtitleDialog> lines{line(1, 2, "a"), line(3, 4, "b"), line(5, 6, "c")};
        table.checkRoundTrip(new AddNewLinesCommand(&table.view, 4, lines, "-1", &table.callBack,
                                                    {}, false),
                             false);
        QCOMPARE(originals(table.model).mid(3, 5),
                 (QStringList{"line 3", "a", "b", "c", "line 4"}));
        // Just the first of the added rows is selected, not all three.
        QCOMPARE(table.selectedRows(), QList<int>{4});
        QCOMPARE(table.model.item(7, 0)->text(), QString("8"));
        QCOMPARE(table.callBack.calls.last(), QString("range 0 3 1"));

        table.stack.undo();
        QCOMPARE(table.model.rowCount(), 10);
        QCOMPARE(table.selectedRows(), QList<int>{4});
        QCOMPARE(table.model.dialogAt(4).ext.original, QString("line 4"));
    }

    // The command makes a new key when it is redone, so a key noted before an undo does not find
    // the line after the redo. Code that remembers lines by key must read the key again. The null
    // callback shows that the command also runs without one.
    void addGivesFreshKeysOnEveryRedo()
    {
        Table table;
        table.load(numberedLines(2));
        table.stack.push(new AddNewLinesCommand(&table.view, 1, {line(1, 2, "a")}, "-1", nullptr,
                                                {}, false));
        const QString first = table.model.dialogAt(1).key;
        table.stack.undo();
        table.stack.redo();
        const QString second = table.model.dialogAt(1).key;
        QVERIFY(!first.isEmpty());
        QVERIFY(first != second);
        QVERIFY(first != line(1, 2, "a").key);
    }

    // Tag mode replaces the line's own tags and does not add to them: with a mode of two tags the
    // expected result is those two, without "own". An empty mode leaves the line's tags as they
    // are.
    void addTakesTagModeTagsAndDropsServerFields_data()
    {
        QTest::addColumn<AddNewLinesCommand::Tags>("tagMode");
        QTest::addColumn<AddNewLinesCommand::Tags>("expected");
        const AddNewLinesCommand::Tags own{{"", "own"}};
        const AddNewLinesCommand::Tags mode{{"group", "mode"}, {"", "other"}};
        QTest::newRow("tag mode") << mode << mode;
        QTest::newRow("no tag mode") << AddNewLinesCommand::Tags() << own;
    }

    // A line that comes with an id, a time and postils is stored without them, while its tags
    // follow the rule of the data rows.
    void addTakesTagModeTagsAndDropsServerFields()
    {
        QFETCH(AddNewLinesCommand::Tags, tagMode);
        QFETCH(AddNewLinesCommand::Tags, expected);
        Table table;
        table.load(numberedLines(1));
        SubtitleDialog added = line(1, 2, "a");
        added.tags = {{"", "own"}};
        added.id = "server id";
        added.time = "2024-01-01 00:00:00";
        added.postils << SubCtx::SubtitlePostil{"note", "user", "uid", QDateTime()};
        table.stack.push(new AddNewLinesCommand(&table.view, 0, {added, added}, "-1", nullptr,
                                                tagMode, false));
        for (int row : {0, 1}) {
            const SubtitleDialog stored = table.model.dialogAt(row);
            QCOMPARE(stored.tags, expected);
            QVERIFY(stored.id.isEmpty());
            QVERIFY(stored.time.isEmpty());
            QVERIFY(stored.postils.isEmpty());
        }
    }

    // Two parts of three lines have the ids "11" and "12". Row 3 is on the boundary and goes to
    // the part that starts there, not to that of the line above. Row 6 is past the last line and
    // takes the last part. A table without lines still has a part, and the new line joins it.
    void addTakesThePartOfTheInsertionPoint_data()
    {
        QTest::addColumn<QList<int>>("sizes");
        QTest::addColumn<int>("row");
        QTest::addColumn<QString>("partId");
        QTest::newRow("start of a part") << QList<int>{3, 3} << 3 << "12";
        QTest::newRow("inside a part") << QList<int>{3, 3} << 1 << "11";
        QTest::newRow("end of table") << QList<int>{3, 3} << 6 << "12";
        QTest::newRow("empty table") << QList<int>{0} << 0 << "11";
    }

    // Sorting is off, so the new line stands at the row asked for and its part can be read there.
    void addTakesThePartOfTheInsertionPoint()
    {
        QFETCH(QList<int>, sizes);
        QFETCH(int, row);
        QFETCH(QString, partId);
        Table table;
        table.loadParts(sizes);
        table.checkRoundTrip(new AddNewLinesCommand(&table.view, row, {line(1, 2, "a")}, "-1",
                                                    &table.callBack, {}, false),
                             false);
        QCOMPARE(table.model.partIdOfRow(row), partId);
    }

    // The proxy filters by the text of the line held in the item, so inserted items must carry
    // their lines for it to judge them. Of 4 + 2 rows it hides "skip" and shows 5.
    void addedLinesReachAFilteringProxy()
    {
        Table table;
        table.load(numberedLines(4));
        SubtitleSortProxyModel proxy(nullptr, [](SubtitleModelItem* item) {
            return !item->dialog().ext.original.startsWith("skip");
        });
        proxy.setSourceModel(&table.model);
        table.stack.push(new AddNewLinesCommand(
            &table.view, 2, {line(1500, 1600, "new"), line(1600, 1700, "skip")}, "-1", nullptr,
            {}, false));
        QCOMPARE(proxy.rowCount(), 5);
        // The new line is at row 2 of the model, so its number is 3. The hidden line has number 4,
        // which leaves 1, 2, 3, 5, 6 in the proxy.
        proxy.sort(0);
        QCOMPARE(proxy.index(2, 0).data().toString(), QString("3"));
    }

    // With sorting on, the row given does not decide the place. The line is asked for at row 0,
    // but its start of 2500 falls between 2000 and 3000, so it lands on row 3 and the selection
    // follows it there.
    void addWithSortFindsItsLine()
    {
        Table table;
        table.load(numberedLines(5));
        table.checkRoundTrip(new AddNewLinesCommand(&table.view, 0, {line(2500, 2600, "a")}, "-1",
                                                    nullptr, {}, true),
                             false);
        QCOMPARE(table.model.dialogAt(3).ext.original, QString("a"));
        QCOMPARE(table.selectedRows(), QList<int>{3});
    }

    // The starts are in seconds and the new starts in milliseconds. The expected lists show that
    // the table is sorted as a whole: in the third case 5, 1, 7, 0, 3, 6, 2, 4 comes out in order
    // too, with 1500 after "1" and 4500 after "4". Undo then has to bring back the disorder, not a
    // sorted table.
    void addWithSortPutsEveryLineBack_data()
    {
        QTest::addColumn<QList<int>>("starts");
        QTest::addColumn<QList<int>>("newStarts");
        QTest::addColumn<int>("row");
        QTest::addColumn<QStringList>("sorted");
        QTest::newRow("lines apart, in order")
            << QList<int>{0, 1, 2, 3, 4, 5, 6, 7} << QList<int>{2500, 5500} << 2
            << QStringList{"0", "1", "2", "new 0", "3", "4", "5", "new 1", "6", "7"};
        QTest::newRow("lines out of order, at the top")
            << QList<int>{0, 1, 2, 3, 4, 5, 6, 7} << QList<int>{6500, 500, 3500} << 0
            << QStringList{"0", "new 1", "1", "2", "3", "new 2", "4", "5", "6", "new 0", "7"};
        QTest::newRow("table out of order")
            << QList<int>{5, 1, 7, 0, 3, 6, 2, 4} << QList<int>{4500, 1500} << 5
            << QStringList{"0", "1", "new 1", "2", "3", "4", "new 0", "5", "6", "7"};
        QTest::newRow("at the end, already in place")
            << QList<int>{0, 1, 2, 3} << QList<int>{8000, 9000} << 4
            << QStringList{"0", "1", "2", "3", "new 0", "new 1"};
    }

    void addWithSortPutsEveryLineBack()
    {
        QFETCH(QList<int>, starts);
        QFETCH(QList<int>, newStarts);
        QFETCH(int, row);
        QFETCH(QStringList, sorted);
        QList<SubtitleDialog> lines;
        // A line lasts 900 ms, so a new one at 2500 to 2600 lies within the line from 2000 to
        // 2900. The start alone decides that it comes after that line.
        for (int start : starts)
            lines << line(start * 1000, start * 1000 + 900, QString::number(start));
        QList<SubtitleDialog> added;
        for (int i = 0; i < newStarts.size(); ++i)
            added << line(newStarts.at(i), newStarts.at(i) + 100, QString("new %1").arg(i));
        Table table;
        table.load(lines);
        table.checkRoundTrip(new AddNewLinesCommand(&table.view, row, added, "-1",
                                                    &table.callBack, {}, true),
                             false);
        QCOMPARE(originals(table.model), sorted);
        // The selection goes to the first line given, even if another new line ends up higher. In
        // the second case "new 0" is on row 9 and "new 1" on row 1.
        QCOMPARE(table.selectedRows(), QList<int>{int(sorted.indexOf("new 0"))});
        // Sorting moves old lines as well, so the numbers are checked from top to bottom and not
        // just around the new lines.
        for (int r = 0; r < table.model.rowCount(); ++r)
            QCOMPARE(table.model.item(r, 0)->text(), QString::number(r + 1));
    }

    // The open document has "Default" in size 20 and the appended one in size 40. The flag decides
    // which of the two is kept.
    void appendMergesStylesAndCharset_data()
    {
        QTest::addColumn<bool>("overwrite");
        QTest::addColumn<int>("defaultSize");
        QTest::newRow("keep open style") << false << 20;
        QTest::newRow("overwrite") << true << 40;
    }

    // Styles are matched by name. "Default" is in both documents and "Top" in the appended one
    // alone, so there are two styles afterwards, whatever the flag says. The charset comes from
    // the appended document in both cases, the title in neither.
    void appendMergesStylesAndCharset()
    {
        QFETCH(bool, overwrite);
        QFETCH(int, defaultSize);
        Table table;
        SubtitleData open;
        open.styles = {style("Default", 20)};
        open.charset = "UTF-8";
        open.primaryPart.dialogs = numberedLines(2);
        table.model.load(open);
        SubtitleData appended;
        appended.styles = {style("Default", 40), style("Top", 30)};
        appended.charset = "GB18030";
        appended.title = "not taken";
        appended.primaryPart.dialogs = {line(5000, 6000, "x"), line(6000, 7000, "y")};

        table.checkRoundTrip(
            new AppendSubtitlesCommand(&table.view, appended, overwrite, &table.callBack));
        const SubtitleData info = table.model.documentInfo();
        QCOMPARE(originals(table.model), (QStringList{"line 0", "line 1", "x", "y"}));
        QCOMPARE(info.charset, QString("GB18030"));
        QCOMPARE(info.title, QString());
        QCOMPARE(info.styles.size(), 2);
        QCOMPARE(info.styles.first().value("Fontsize").toInt(), defaultSize);
        // The appended lines follow the two open ones, and the first of them, row 2, is selected.
        QCOMPARE(table.selectedRows(), QList<int>{2});
        // Undo must restore the document's charset and styles as well as its rows.
        table.stack.undo();
        QCOMPARE(table.model.documentInfo().charset, QString("UTF-8"));
        QCOMPARE(table.model.documentInfo().styles, open.styles);
    }

    // An appended document without lines still hands over its styles. No row is added, so the
    // selection stays empty and the callback hears of the switch to the part but of no changed
    // range.
    void appendWithoutLinesChangesOnlyStyles()
    {
        Table table;
        table.load(numberedLines(2));
        SubtitleData appended;
        appended.styles = {style("Top", 30)};
        table.stack.push(new AppendSubtitlesCommand(&table.view, appended, false, &table.callBack));
        QCOMPARE(table.model.rowCount(), 2);
        QCOMPARE(table.model.documentInfo().styles.size(), 1);
        QVERIFY(table.selectedRows().isEmpty());
        QCOMPARE(table.callBack.calls, QStringList{"switch 0"});
    }

    // Rows and lines are paired by position in their lists: "three" goes to row 3 and "one" to row
    // 1, although the rows are not in order.
    void modifyUndoSelectsTheRowsGiven()
    {
        Table table;
        table.load(numberedLines(5));
        table.view.selectRow(0);
        table.checkRoundTrip(new ModifySubtitleCommand(
            &table.view, {3, 1}, {line(1, 2, "three"), line(3, 4, "one")}, &table.callBack));
        QCOMPARE(originals(table.model).mid(1, 3), (QStringList{"one", "line 2", "three"}));
        // The selection is moved away first, so that finding rows 1 and 3 selected afterwards
        // proves that the undo itself selected them.
        table.view.selectRow(0);
        table.stack.undo();
        QCOMPARE(table.selectedRows(), (QList<int>{1, 3}));
        table.stack.redo();
        QCOMPARE(table.selectedRows(), (QList<int>{1, 3}));
    }

    // A shift keeps only the times of the lines it moved; lines changed in more are kept whole.
    void modifyOfRetimedAndRewrittenRowsRoundTrips()
    {
        Table table;
        table.load(numberedLines(5));
        // Start and end move by different amounts, so that an end worked out from the start and
        // the old duration would be wrong. Row 3 goes from 3000 and 3900 to 3500 and 4600.
        const auto moved = [&table](int row) {
            SubtitleDialog line = table.model.dialogAt(row);
            line.start += 500;
            line.end += 700;
            return line;
        };
        // The row with a new text stands between two rows with new times alone, so one command has
        // to handle both kinds and keep them matched to their rows.
        SubtitleDialog rewritten = moved(2);
        rewritten.ext.original = QString("two");
        table.checkRoundTrip(new ModifySubtitleCommand(&table.view, {0, 2, 3},
                                                       {moved(0), rewritten, moved(3)},
                                                       &table.callBack));
        QCOMPARE(originals(table.model).mid(0, 4),
                 (QStringList{"line 0", "line 1", "two", "line 3"}));
        QCOMPARE(table.model.dialogAt(3).start, 3500);
        QCOMPARE(table.model.dialogAt(3).end, 4600);
        table.stack.undo();
        QCOMPARE(table.model.dialogAt(0).end, 900);
        QCOMPARE(table.model.dialogAt(2).start, 2000);
        QCOMPARE(table.model.dialogAt(2).ext.original, QString("line 2"));
    }

    // A change of times alone names no line: what else the rows hold stays, and a row that is
    // not there is left out without shifting the times of the rows after it.
    void retimeKeepsAllButTheTimes()
    {
        Table table;
        QList<SubtitleDialog> lines = numberedLines(4);
        lines[3].tags = {{"", "t"}};
        table.load(lines);
        // Row 9 is missing and takes its pair {1, 2} with it, so row 3 still gets {5000, 5600}.
        // Dropping the row without its pair would give row 3 the times 1 and 2.
        table.checkRoundTrip(new ModifySubtitleCommand(&table.view, {0, 9, 3},
                                                       QVector<QPair<int, int>>{
                                                           {100, 200}, {1, 2}, {5000, 5600}},
                                                       &table.callBack));
        QCOMPARE(table.model.dialogAt(0).start, 100);
        QCOMPARE(table.model.dialogAt(0).end, 200);
        QCOMPARE(table.model.dialogAt(3).start, 5000);
        QCOMPARE(table.model.dialogAt(3).end, 5600);
        QCOMPARE(table.model.dialogAt(1).start, 1000);
        QCOMPARE(table.model.dialogTags(3), (SubtitleModelBase::Tags{{"", "t"}}));
        // The text shown in the table has to follow the stored time: 5000 ms reads 00:00:05,000.
        QCOMPARE(table.model.index(3, SubtitleTableModel::FromColumn).data().toString(),
                 QString("00:00:05,000"));
        QCOMPARE(originals(table.model), (QStringList{"line 0", "line 1", "line 2", "line 3"}));
        table.stack.undo();
        QCOMPARE(table.model.dialogAt(3).start, 3000);
        QCOMPARE(table.model.dialogTags(3), (SubtitleModelBase::Tags{{"", "t"}}));
    }

    // The command remembers the part that was current when it was made. Part 0 is current by the
    // time of the undo, so the callback must be told to switch to part 2 before it hears of the
    // change there.
    void everyStepSwitchesToTheCommandsPartFirst()
    {
        Table table;
        table.load(numberedLines(5));
        table.callBack.currentPart = 2;
        table.stack.push(new RemoveLinesCommand(&table.view, {1}, &table.callBack));
        table.callBack.currentPart = 0;
        table.callBack.calls.clear();
        table.stack.undo();
        QCOMPARE(table.callBack.calls, (QStringList{"switch 2", "range 2 1 1"}));
    }

    void likeCommandsStayTwoSteps()
    {
        Table table;
        table.load(numberedLines(5));
        table.stack.push(new RemoveLinesCommand(&table.view, {0}, nullptr));
        table.stack.push(new RemoveLinesCommand(&table.view, {0}, nullptr));
        QCOMPARE(table.stack.count(), 2);
        table.stack.undo();
        QCOMPARE(originals(table.model).first(), QString("line 1"));
    }
};

// QTEST_MAIN supplies the main function. The moc include after it is needed because the Q_OBJECT
// class is declared in a source file and not in a header.
QTEST_MAIN(TestLineCommands)
#include "tst_linecommands.moc"
