/*
 * Runs undoable table commands on small tables and compares rows, numbers, tags and selection
 * after the command and after its undo. A test loads lines into a Table, which brings the model,
 * the view, the command stack and the callback together, and gives it a command by a plain push or
 * through checkRoundTrip. Sorting is checked for what travels with a row and for lying under a
 * second command, tagging for how tag lists are spread over rows, and the clean-up by texts with
 * the lines expected of them. Undos run in reverse order of the pushes.
 */
#include "table/addnewlinescommand.h"
#include "table/appendsubtitlescommand.h"
#include "table/ccprocesscommand.h"
#include "table/mergeforidenticalcommand.h"
#include "table/mergesubtitlecommand.h"
#include "table/modifysubtitlecommand.h"
#include "table/removelinescommand.h"
#include "table/sortcommand.h"
#include "table/splitsubtitlecommand.h"
#include "table/tagcommand.h"
#include "tests/support/tablecommandfixture.h"

using namespace TableTesting;

namespace {

using Tags = TagCommand::Tags;

// Writes a row as one string, such as "0-1000 A", so that a single compare of lists covers the row
// count, the times and the text. An empty text leaves the blank after the times: "0-1 ".
QStringList timedOriginals(const SubtitleModelBase& model)
{
    QStringList texts;
    for (int row = 0; row < model.rowCount(); ++row) {
        const SubtitleDialog l = model.dialogAt(row);
        texts << QString("%1-%2 %3").arg(l.start).arg(l.end).arg(l.ext.original);
    }
    return texts;
}

CCProcessOptions options(bool split, int maximum = 65, bool colon = false)
{
    // The placeholder is off, so a missing translation stays missing;
    // placeholderFillsMissingTranslations turns it on for itself.
    CCProcessOptions result;
    result.splitLines = split;
    result.lineMaxCharCount = maximum;
    result.removeColonLeadingText = colon;
    result.addPlaceholder = false;
    return result;
}

// Whether the row's start cell shows its line's start and its number cells the row's number.
bool showsItsLineAndNumber(const SubtitleTableModel& model, int row)
{
    using Column = SubtitleTableModel::SubtitleTableColumn;
    // Both number cells count from 1 by place, so after a sort they must not show the number the
    // line had before.
    const QString number = QString::number(row + 1);
    return model.item(row, Column::FromColumn)->data(SubtitleModelBase::kRawValueRole)
               == QVariant(model.dialogAt(row).start)
           && model.item(row, Column::IndexColumn)->text() == number
           && model.item(row, Column::DubIndex)->text() == number;
}

// The command of each name, made on the table as it stands (ten lines, sorted by start
// descending, so that row r holds "line 9-r").
QUndoCommand* commandNamed(const QString& name, Table& table)
{
    // A name without a branch ends in nullptr, so a name added to
    // sortUndoAfterAnotherCommandsUndo_data needs its branch here as well.
    QTableView* view = &table.view;
    PartsCallBack* callBack = &table.callBack;
    if (name == "merge")
        return new MergeSubtitleCommand(view, {2, 3}, MergeSubtitleCommand::OneTextLine, callBack);
    if (name == "remove")
        return new RemoveLinesCommand(view, {2, 3, 7}, callBack);
    if (name == "remove all")
        return new RemoveLinesCommand(view, {0, 1, 2, 3, 4, 5, 6, 7, 8, 9}, callBack);
    if (name == "split")
        return new SplitSubtitleCommand(view, 2, {line(7000, 7400, "a"), line(7400, 7900, "b")},
                                        callBack);
    if (name == "closed-caption clean-up")
        return new CCProcessCommand(view, options(false), callBack);
    // This branch and the next put the same line at the same row; only the last argument differs,
    // which asks for a sort on top of the insertion.
    if (name == "add")
        return new AddNewLinesCommand(view, 4, {line(100, 200, "new")}, "-1", callBack, {}, false);
    if (name == "add and sort")
        return new AddNewLinesCommand(view, 4, {line(100, 200, "new")}, "-1", callBack, {}, true);
    if (name == "append") {
        SubtitleData appended;
        appended.primaryPart.dialogs = {line(20000, 21000, "appended")};
        return new AppendSubtitlesCommand(view, appended, false, callBack);
    }
    if (name == "modify")
        return new ModifySubtitleCommand(view, {1, 5}, {line(1, 2, "x"), line(3, 4, "y")},
                                         callBack);
    if (name == "tag")
        return new TagCommand(view, {0, 6}, {Tags{{"", "t"}}}, callBack);
    // Rows 0 and 1 are the pair that the test gives the same start and end; with equal starts they
    // stay side by side in the sorted table.
    if (name == "merge identical") {
        return new MergeForIdenticalCommand(view, {0, 1, 2}, callBack);
    }
    // The texts run from the highest number down, so an ascending sort by text has to move rows,
    // and its undo has to bring back an order that was itself made by a sort.
    if (name == "sort again")
        return new SortCommand(view, SubtitleTableModel::DialogColumn, Qt::AscendingOrder,
                               callBack);
    return nullptr;
}

} // namespace

// QTest columns and QFETCH carry values in a QVariant, which needs the type declared. The macro
// specialises a Qt template, so it has to stand outside the unnamed namespace and before the first
// use of the type.
Q_DECLARE_METATYPE(CCProcessOptions)
Q_DECLARE_METATYPE(QList<Tags>)

class TestSortTagCCCommands : public QObject
{
    Q_OBJECT

private slots:
    void sortUndoGivesTheOldOrderBack_data()
    {
        QTest::addColumn<int>("order");
        QTest::newRow("descending") << int(Qt::DescendingOrder);
        QTest::newRow("ascending") << int(Qt::AscendingOrder);
    }

    void sortUndoGivesTheOldOrderBack()
    {
        QFETCH(int, order);
        Table table;
        // Three lines start at 1000, and a2 ends first of them, at 1500. A sort that looked at the
        // end as well would part them; with the start as the only key they stay a1, a2, a3, so
        // descending order is no plain reversal of ascending.
        table.load({line(3000, 4000, "c"), line(1000, 2000, "a1"), line(5000, 6000, "e"),
                    line(1000, 1500, "a2"), line(1000, 2000, "a3")});
        // checkRoundTrip leaves the command done, as the sorted order read next shows, so one undo
        // is enough to reach the loaded order.
        table.checkRoundTrip(new SortCommand(&table.view, SubtitleTableModel::FromColumn, order,
                                             &table.callBack));
        // Equal starts keep their order in both directions.
        QCOMPARE(originals(table.model), order == Qt::AscendingOrder
                                             ? (QStringList{"a1", "a2", "a3", "c", "e"})
                                             : (QStringList{"e", "c", "a1", "a2", "a3"}));
        QCOMPARE(table.model.item(0, 0)->text(), QString("1"));
        table.stack.undo();
        QCOMPARE(originals(table.model), (QStringList{"c", "a1", "e", "a2", "a3"}));
    }

    // What a row holds besides its line follows it through a sort and its undo: the view's
    // current cell and selection, an index held elsewhere, the current-row mark, a stored cut,
    // and the row number stays that of the place.
    void sortCarriesEachRowsStateAlong()
    {
        using Column = SubtitleTableModel::SubtitleTableColumn;
        // Each line carries a state of its own: c the current cell, a the current-row mark, e the
        // selection and the cut, b the held index. A state that slips to another row can so be
        // told by its line.
        Table table;
        SubtitleTableModel& model = table.model;
        table.load({line(3000, 4000, "c"), line(1000, 2000, "a"), line(5000, 6000, "e"),
                    line(2000, 2500, "b")});
        // The current cell is set before the selection, because setting it can change the
        // selection too. ClearAndSelect then leaves row 2 alone selected, while the current cell
        // stays in row 0.
        table.view.setCurrentIndex(model.index(0, Column::DialogColumn));
        table.view.selectionModel()->select(model.index(2, 0), QItemSelectionModel::ClearAndSelect
                                                                   | QItemSelectionModel::Rows);
        // A persistent index has to be moved along by the model when rows change places; a plain
        // QModelIndex would go on naming row 3.
        const QPersistentModelIndex held(model.index(3, Column::ToColumn));
        model.setRowCurrent(1, true);
        model.item(2, Column::DialogColumn)->setData(2, SubtitleTableModel::kCutStateRole);
        // Finds a row by its text, which works because the four texts differ. The model is read
        // afresh at each call, so one check serves both the sorted and the restored table.
        const auto rowOf = [&model](const QString& original) {
            return originals(model).indexOf(original);
        };
        // A failed QCOMPARE returns from the lambda only, but the failure stays on record and
        // fails the test.
        const auto check = [&] {
            QCOMPARE(table.view.currentIndex(), model.index(rowOf("c"), Column::DialogColumn));
            QCOMPARE(table.selectedRows(), QList<int>{rowOf("e")});
            QCOMPARE(held, QPersistentModelIndex(model.index(rowOf("b"), Column::ToColumn)));
            // The loop reads every row and not just the marked one, so a mark or a cut left behind
            // at the old place fails too. A cell without a cut gives 0 from toInt.
            for (int row = 0; row < model.rowCount(); ++row) {
                QCOMPARE(model.isRowCurrent(row), row == rowOf("a"));
                QCOMPARE(model.item(row, Column::DialogColumn)
                             ->data(SubtitleTableModel::kCutStateRole).toInt(),
                         row == rowOf("e") ? 2 : 0);
                QVERIFY(showsItsLineAndNumber(model, row));
            }
        };

        table.stack.push(new SortCommand(&table.view, Column::FromColumn, Qt::AscendingOrder,
                                         &table.callBack));
        QCOMPARE(originals(model), (QStringList{"a", "b", "c", "e"}));
        check();
        table.stack.undo();
        QCOMPARE(originals(model), (QStringList{"c", "a", "e", "b"}));
        check();
    }

    // A cell that is not one of the table's own cannot take over another's contents; from its
    // row on the cells themselves move, and the sort and its undo end as they would without it.
    // Sorting the lines below moves rows 0, 1, 5, 2, 3 round one cycle and swaps rows 6 and 7.
    void sortMovesACellOfAnotherKindWithItsRow_data()
    {
        // Row 0 takes "a" from row 1, row 1 takes "b" from row 5, row 5 "f" from row 2, row 2 "c"
        // from row 3 and row 3 "d" from row 0, which closes the cycle; "e" in row 4 stays.
        QTest::addColumn<int>("row");
        QTest::newRow("first row of a cycle") << 0;
        QTest::newRow("inside a cycle") << 2;
        QTest::newRow("a row that stays") << 4;
        QTest::newRow("first row of a later cycle") << 6;
        QTest::newRow("inside a later cycle") << 7;
    }

    void sortMovesACellOfAnotherKindWithItsRow()
    {
        QFETCH(int, row);
        using Column = SubtitleTableModel::SubtitleTableColumn;
        Table table;
        SubtitleTableModel& model = table.model;
        const QStringList before{"d", "a", "f", "c", "e", "b", "h", "g"};
        QList<SubtitleDialog> lines;
        for (const QString& name : before) {
            // "a" starts at 1000 and "d" at 4000, so sorting by start is sorting by letter.
            const int start = (name.at(0).unicode() - 'a' + 1) * 1000;
            lines << line(start, start + 500, name);
        }
        table.load(lines);
        // The model takes the new cell over and deletes the one it replaces. The end column suits
        // this, as showsItsLineAndNumber reads the start and number cells, which must stay right
        // in this row too.
        model.setItem(row, Column::ToColumn, new QStandardItem("other kind"));
        const QString owner = before.at(row);
        // The odd cell is looked for where its line is expected: with row 2 chosen the owner is
        // "f", found in row 5 once sorted and in row 2 again after the undo.
        const auto check = [&](const QStringList& expected) {
            QCOMPARE(originals(model), expected);
            QCOMPARE(model.item(expected.indexOf(owner), Column::ToColumn)->text(),
                     QString("other kind"));
            for (int r = 0; r < model.rowCount(); ++r)
                QVERIFY(showsItsLineAndNumber(model, r));
        };

        table.stack.push(new SortCommand(&table.view, Column::FromColumn, Qt::AscendingOrder,
                                         &table.callBack));
        check({"a", "b", "c", "d", "e", "f", "g", "h"});
        table.stack.undo();
        check(before);
    }

    // Commands whose undo puts lines back in cells made anew, followed by undoing the sort
    // made before them.
    void sortUndoAfterAnotherCommandsUndo_data()
    {
        QTest::addColumn<QString>("command");
        for (const char* name :
             {"merge", "remove", "remove all", "split", "closed-caption clean-up", "add",
              "add and sort", "append", "modify", "tag", "merge identical", "sort again"})
            QTest::newRow(name) << QString(name);
    }

    void sortUndoAfterAnotherCommandsUndo()
    {
        QFETCH(QString, command);
        Table table;
        QList<SubtitleDialog> lines = numberedLines(10);
        // Two lines of the same times, for the identical merge.
        lines[8].start = lines[9].start;
        lines[8].end = lines[9].end;
        table.load(lines);
        const QStringList before = snapshot(table.model);
        table.stack.push(new SortCommand(&table.view, SubtitleTableModel::FromColumn,
                                         Qt::DescendingOrder, &table.callBack));
        // Both states are kept, since each undo is compared with the table before its own command:
        // first this sorted one, then the loaded one.
        const QStringList sorted = snapshot(table.model);
        table.stack.push(commandNamed(command, table));
        QVERIFY(snapshot(table.model, false) != sorted);
        table.stack.undo();
        QCOMPARE(snapshot(table.model), sorted);
        table.stack.undo();
        QCOMPARE(snapshot(table.model), before);
        QCOMPARE(table.model.item(9, 0)->text(), QString("10"));
    }

    void tagSetsOneListOrEach_data()
    {
        // Lists go to rows by position: a single list goes to each of the three rows, three lists
        // go one to a row, and with no list the rows end up without tags.
        QTest::addColumn<QList<Tags>>("newTags");
        QTest::addColumn<QList<Tags>>("expected");
        const Tags x{{"", "x"}};
        const Tags y{{"g", "y"}};
        const Tags z{{"", "z"}, {"g", "y"}};
        QTest::newRow("one for all") << QList<Tags>{x} << QList<Tags>{x, x, x};
        QTest::newRow("one each") << QList<Tags>{x, y, z} << QList<Tags>{x, y, z};
        QTest::newRow("none") << QList<Tags>{} << QList<Tags>{{}, {}, {}};
    }

    void tagSetsOneListOrEach()
    {
        QFETCH(QList<Tags>, newTags);
        QFETCH(QList<Tags>, expected);
        Table table;
        QList<SubtitleDialog> lines = numberedLines(5);
        // Old tags on two of the rows show that a new list replaces the old one: row 4 is expected
        // to hold "x" alone, not "old4" beside it.
        lines[1].tags = {{"", "old1"}};
        lines[4].tags = {{"", "old4"}};
        table.load(lines);
        // The rows are not in ascending order, and the lists follow the order given: in the case
        // "one each" row 4 gets x, row 1 gets y and row 2 gets z.
        table.checkRoundTrip(new TagCommand(&table.view, {4, 1, 2}, newTags, &table.callBack));
        QCOMPARE((QList<Tags>{table.model.dialogTags(4), table.model.dialogTags(1),
                              table.model.dialogTags(2)}),
                 expected);
        table.stack.undo();
        QCOMPARE(table.model.dialogTags(4), lines[4].tags);
        QCOMPARE(table.selectedRows(), (QList<int>{1, 2, 4}));
    }

    void closedCaptionCleanUp_data()
    {
        QTest::addColumn<QList<SubtitleDialog>>("lines");
        QTest::addColumn<CCProcessOptions>("options");
        QTest::addColumn<QStringList>("expected");
        // Each caption repeats the last row of the one before. "B" is left of the second and "C"
        // of the third, and the times stay as they were.
        QTest::newRow("roll-up")
            << QList<SubtitleDialog>{line(0, 1000, "A"), line(1000, 2000, "A\nB"),
                                     line(2000, 3000, "B\nC")}
            << options(false) << QStringList{"0-1000 A", "1000-2000 B", "2000-3000 C"};
        // The second text begins with the whole of the first, so the two become one line from the
        // first start, 1000, to the second end, 3000. Its capitals are lowered as in the case
        // "shouting".
        QTest::newRow("growing line")
            << QList<SubtitleDialog>{line(1000, 2000, "HELLO"), line(2000, 3000, "HELLO THERE")}
            << options(true) << QStringList{"1000-3000 Hello there"};
        // A lone dash at the start goes; where another dash follows in the text, as in the next
        // case, both stay.
        QTest::newRow("one dash")
            << QList<SubtitleDialog>{line(0, 1, "- Where are you?")} << options(false)
            << QStringList{"0-1 Where are you?"};
        QTest::newRow("two dashes")
            << QList<SubtitleDialog>{line(0, 1, "- Yes - no")} << options(false)
            << QStringList{"0-1 - Yes - no"};
        // The colon option drops the name up to the colon, and the letter that then comes first is
        // not raised. In the next case the option is off and the name stays.
        QTest::newRow("speaker name")
            << QList<SubtitleDialog>{line(0, 1, "JOHN: come here")} << options(false, 65, true)
            << QStringList{"0-1 come here"};
        QTest::newRow("speaker name kept")
            << QList<SubtitleDialog>{line(0, 1, "John: come here")} << options(false)
            << QStringList{"0-1 John: come here"};
        QTest::newRow("sound notes")
            << QList<SubtitleDialog>{line(0, 1, "[MUSIC] (laughs) hello")} << options(false)
            << QStringList{"0-1 hello"};
        // A bracket that is never closed takes the rest of the text with it, and the blank before
        // it.
        QTest::newRow("unclosed bracket")
            << QList<SubtitleDialog>{line(0, 1, "well <unclosed")} << options(false)
            << QStringList{"0-1 well"};
        QTest::newRow("shouting")
            << QList<SubtitleDialog>{line(0, 1, "WHERE ARE YOU? I AM HERE.")} << options(false)
            << QStringList{"0-1 Where are you? I am here."};
        // Letters after a sentence end are raised, but the very first letter of the line stays
        // small.
        QTest::newRow("sentence starts")
            << QList<SubtitleDialog>{line(0, 1, "fine. then go! now")} << options(false)
            << QStringList{"0-1 fine. Then go! Now"};
        QTest::newRow("no letters")
            << QList<SubtitleDialog>{line(0, 1, "123. 456")} << options(false)
            << QStringList{"0-1 123. 456"};
        // Of 14 characters 10 are allowed, so the cut falls after the second blank, which stays
        // with the first piece. Time is shared by length: 1400 * 10 / 14 = 1000.
        QTest::newRow("cut at a break")
            << QList<SubtitleDialog>{line(0, 1400, "aaaa bbbb cccc")} << options(true, 10)
            << QStringList{"0-1000 aaaa bbbb ", "1000-1400 cccc"};
        // With no blank to cut at, the word is cut every 10 characters; 25 characters over 2500 ms
        // give 100 ms to each.
        QTest::newRow("cut a long word")
            << QList<SubtitleDialog>{line(0, 2500, QString(25, 'a'))} << options(true, 10)
            << QStringList{"0-1000 " + QString(10, 'a'), "1000-2000 " + QString(10, 'a'),
                           "2000-2500 aaaaa"};
        // A text row stays whole although its 14 characters exceed the maximum of 10. Its time is
        // counted against all 21 characters, the line break included: 2000 * 14 / 21 = 1333.
        QTest::newRow("text rows as chunks")
            << QList<SubtitleDialog>{line(0, 2000, "first row here\nsecond")}
            << options(true, 10) << QStringList{"0-1333 first row here", "1333-2000 second"};
        // With splitting on, a line whose original is blank is dropped even though it has a
        // translation.
        QTest::newRow("blank original")
            << QList<SubtitleDialog>{line(0, 1, " ", "translated"), line(2, 3, "kept")}
            << options(true) << QStringList{"2-3 kept"};
        // Nothing is left once the note is gone, so splitting drops the line; without splitting,
        // in the next case, it stays as a row with an empty text.
        QTest::newRow("note only, split")
            << QList<SubtitleDialog>{line(0, 1, "[MUSIC]")} << options(true) << QStringList{};
        QTest::newRow("note only, kept")
            << QList<SubtitleDialog>{line(0, 1, "[MUSIC]")} << options(false)
            << QStringList{"0-1 "};
        // The last argument of line is the translation; it ends up in the original, ahead of the
        // text that was there.
        QTest::newRow("translation first")
            << QList<SubtitleDialog>{line(0, 1, "b", "a")} << options(false)
            << QStringList{"0-1 a b"};
    }

    void closedCaptionCleanUp()
    {
        QFETCH(QList<SubtitleDialog>, lines);
        QFETCH(CCProcessOptions, options);
        QFETCH(QStringList, expected);
        Table table;
        table.load(lines);
        table.checkRoundTrip(new CCProcessCommand(&table.view, options, &table.callBack));
        QCOMPARE(timedOriginals(table.model), expected);
    }

    void splittingKeepsUnchangedLinesWhole()
    {
        Table table;
        SubtitleDialog unchanged = line(0, 1000, "Fine as it is");
        unchanged.assFields.insert("Style", "Top");
        unchanged.tags = {{"", "t"}};
        unchanged.id = "42";
        SubtitleDialog changed = unchanged;
        // The two lines differ in their text only, so whatever the second one lacks below was lost
        // by making it anew.
        changed.ext.original = "[NOTE] Changed";
        table.load({unchanged, changed});
        table.stack.push(new CCProcessCommand(&table.view, options(true), nullptr));
        QCOMPARE(describe(table.model.dialogAt(0), true), describe(unchanged, true));
        const SubtitleDialog remade = table.model.dialogAt(1);
        QCOMPARE(remade.ext.original, QString("Changed"));
        // With splitting on, a line whose text changes is built from a fresh SubtitleDialog:
        // style, tags and id are not carried over. Only a line the clean-up leaves alone keeps
        // them.
        QCOMPARE(remade.assFields, SubtitleDialog().assFields);
        QVERIFY(remade.tags.isEmpty());
        QVERIFY(remade.id.isEmpty());
    }

    void placeholderFillsMissingTranslations()
    {
        Table table;
        table.load({line(0, 1, "a"), line(1, 2, "b", "given")});
        CCProcessOptions withPlaceholder = options(false);
        withPlaceholder.addPlaceholder = true;
        table.checkRoundTrip(new CCProcessCommand(&table.view, withPlaceholder, nullptr));
        // Only the line without a translation gets the filler text; the given one stays, and the
        // undo takes the filler out again.
        QCOMPARE(table.model.dialogAt(0).ext.translation, QString("subtitle"));
        QCOMPARE(table.model.dialogAt(1).ext.translation, QString("given"));
        table.stack.undo();
        QVERIFY(table.model.dialogAt(0).ext.translation.isEmpty());
    }
};

// The tests build a QTableView, which needs a QApplication; QTEST_MAIN sets one up when the test
// is built with Qt Widgets.
QTEST_MAIN(TestSortTagCCCommands)
#include "tst_sorttagcccommands.moc"
