/*
 * Runs the table model and a sorting proxy on top of it under Qt's model tester, through loads,
 * single edits and undoable bulk commands. The tester reports by warnings, which a message handler
 * collects in a global list, and each test ends by requiring that list to be empty. For bulk
 * commands, the expected texts and signal counts are worked out before the command is pushed, then
 * compared after the redo and again after the undo.
 */
#include "core/globalsettings.h"
#include "table/addnewlinescommand.h"
#include "table/mergesubtitlecommand.h"
#include "table/modifysubtitlecommand.h"
#include "table/removelinescommand.h"
#include "table/sortcommand.h"
#include "table/subtitlesortproxymodel.h"
#include "table/subtitletablemodel.h"
#include "tests/support/tablecommandfixture.h"

#include <QAbstractItemModelTester>
#include <QtTest>

using SubCtx::SubtitleData;
using SubCtx::SubtitleDialog;

namespace {

// A two-language film of `lines` lines, split into three parts.
SubtitleData film(int lines)
{
    // Integer division sets the parts: 10000 lines split into 3333, 3333 and 3334, and 60 lines
    // into 20 each.
    SubtitleData data;
    data.primaryPart.id = QStringLiteral("1");
    SubCtx::SubtitlePart second;
    second.id = QStringLiteral("2");
    SubCtx::SubtitlePart third;
    third.id = QStringLiteral("3");
    for (int i = 0; i < lines; ++i) {
        SubtitleDialog line;
        line.start = i * 2000;
        // Starts are 2000 apart and lengths run from 1500 to 2700, so three lines of seven fit
        // before the next start and the other four run 100 to 700 past it.
        line.end = i * 2000 + 1500 + (i % 7) * 200;
        line.ext.translation = QStringLiteral("translation %1").arg(i);
        line.ext.original = QStringLiteral("original %1\nsecond line").arg(i);
        line.dubTrans.status = i % 4;
        (i < lines / 3 ? data.primaryPart.dialogs
                       : i < 2 * lines / 3 ? second.dialogs : third.dialogs) << line;
    }
    data.parts << second << third;
    return data;
}

// The tester's findings, gathered from its warnings: its Qt Test mode formats a message for
// every check it passes, which takes minutes over a model this size.
QStringList g_findings;
// Global because a Qt message handler is a plain function and cannot carry state of its own.
QtMessageHandler g_previousHandler = nullptr;

// Only messages of the tester's category are kept. The rest go on to the handler that was there
// before, so Qt Test still sees warnings from elsewhere.
void collectFindings(QtMsgType type, const QMessageLogContext& context, const QString& message)
{
    if (context.category && qstrcmp(context.category, "qt.modeltest") == 0)
        g_findings << message;
    else
        g_previousHandler(type, context, message);
}

} // namespace

// Gathers the tester's findings of one test and hands them over at its end.
struct FindingsLog {
    // Only one log may exist at a time: a second would store collectFindings as the previous
    // handler, and forwarding a message would then call itself without end.
    FindingsLog()
    {
        // The list outlives each log, so findings of an earlier data row would otherwise count
        // against this one.
        g_findings.clear();
        g_previousHandler = qInstallMessageHandler(collectFindings);
    }
    ~FindingsLog() { qInstallMessageHandler(g_previousHandler); }
    QStringList findings() const { return g_findings; }
};

// A bulk change through a command, with what the table shows after it and the structural
// signals each direction makes.
struct BulkChange {
    // Not owned here; pushing it on the undo stack hands it over. It stays null for a name that
    // bulkChange does not know.
    QUndoCommand* command = nullptr;
    QStringList after;
    // Removals and insertions of the redo, then of the undo.
    QList<int> structural{0, 0, 0, 0};
    // The same count is expected for the redo and for the undo.
    int layoutChanges = 0;
};

// The end is exclusive: rowRange(30, 33) gives 30, 31 and 32.
QList<int> rowRange(int first, int end)
{
    QList<int> rows;
    for (int row = first; row < end; ++row)
        rows << row;
    return rows;
}

QStringList without(QStringList texts, const QList<int>& rows)
{
    // Goes from the back so that the remaining row numbers stay valid; the rows must be ascending
    // and distinct. Going forward with rows 1 and 3, the second removal would hit what was row 4.
    for (auto row = rows.crbegin(); row != rows.crend(); ++row)
        texts.removeAt(*row);
    return texts;
}

// Has to run before the command is pushed, because the expected texts are derived from what the
// table shows now.
BulkChange bulkChange(const QString& name, TableTesting::Table& table)
{
    using TableTesting::line;
    QTableView* view = &table.view;
    const QStringList before = TableTesting::originals(table.model);
    const int rows = before.size();
    BulkChange change;
    if (name.startsWith("remove")) {
        // The last alternative serves "remove runs": rows 5 to 24 and 70 to 72, with row 95 added
        // below, make three separate runs.
        QList<int> removed = name == "remove a block"     ? rowRange(30, 60)
                             : name == "remove a few"     ? rowRange(30, 33)
                             : name == "remove the end"   ? rowRange(rows - 20, rows)
                             : name == "remove every row" ? rowRange(0, rows)
                                                          : rowRange(5, 25) + rowRange(70, 73);
        if (name == "remove runs")
            removed << 95;
        change.command = new RemoveLinesCommand(view, removed, &table.callBack);
        change.after = without(before, removed);
        const int runs = name == "remove runs" ? 3 : 1;
        // Each unbroken run should cost one removal on redo and one insertion on undo, however
        // many rows it has.
        change.structural = {runs, 0, 0, runs};
    } else if (name.startsWith("add")) {
        const int at = name == "add at the top" ? 0 : name == "add at the end" ? rows : 50;
        QList<SubtitleDialog> added;
        for (int i = 0; i < (name == "add a few" ? 2 : 25); ++i)
            added << line(i, i + 1, QString("new %1").arg(i));
        change.command = new AddNewLinesCommand(view, at, added, "-1", nullptr, {}, false);
        change.after = before;
        // Inserting at rising positions keeps the new lines in order, each right after the one
        // before.
        for (int i = 0; i < added.size(); ++i)
            change.after.insert(at + i, added.at(i).ext.original);
        // All the added lines must arrive as one insertion and leave again as one removal.
        change.structural = {0, 1, 1, 0};
    } else if (name == "sort") {
        change.command = new SortCommand(view, SubtitleTableModel::FromColumn,
                                         Qt::DescendingOrder, nullptr);
        // Counts on the table being in ascending time order, so that sorting by start in
        // descending order is a plain reversal.
        std::reverse_copy(before.cbegin(), before.cend(), std::back_inserter(change.after));
        // A sort should rearrange the rows by a layout change, leaving the expected removals and
        // insertions at zero.
        change.layoutChanges = 1;
    } else if (name == "merge every row") {
        change.command = new MergeSubtitleCommand(view, rowRange(0, rows),
                                                  MergeSubtitleCommand::TextLinePerLine, nullptr);
        change.after = QStringList{before.join('\n')};
        // The merged row replaces the old ones by one removal and one insertion, and undo swaps
        // them back the same way.
        change.structural = {1, 1, 1, 1};
    } else if (name == "move every line") {
        QList<SubtitleDialog> moved;
        for (int row = 0; row < rows; ++row) {
            moved << table.model.dialogAt(row);
            // Shifting all lines by the same 500 keeps their order, so no row may be inserted,
            // removed or rearranged.
            moved.last().start += 500;
            moved.last().end += 500;
        }
        change.command = new ModifySubtitleCommand(view, rowRange(0, rows), moved, nullptr);
        change.after = before;
    }
    return change;
}

QStringList partIds(const SubtitleData& data)
{
    QStringList ids{data.primaryPart.id};
    for (const SubCtx::SubtitlePart& part : data.parts)
        ids << part.id;
    return ids;
}

class TestSubtitleTableModelTester : public QObject {
    Q_OBJECT

private slots:
    void init() { GlobalSettings::instance()->translationProperty.translationLineFirst = true; }

    // Shared by the load test and the edit test, so both run once with parts mode off and once
    // with it on.
    void modes_data()
    {
        QTest::addColumn<bool>("partsMode");
        QTest::newRow("plain") << false;
        QTest::newRow("parts") << true;
    }

    // The tester walks the whole model on every signal, so the film is loaded, cleared and
    // loaded again under it; the edits are tried on a short document below.
    void loadsAFilm_data() { modes_data(); }

    void loadsAFilm()
    {
        QFETCH(bool, partsMode);
        // Declared first, so the handler is in place before the testers attach and is taken down
        // only after they are gone.
        const FindingsLog log;
        SubtitleTableModel model;
        model.setPartsMode(partsMode);
        // Attached while the model is still empty, so the tester follows the first load as well.
        const QAbstractItemModelTester tester(&model, kMode);
        SubtitleSortProxyModel proxy;
        proxy.setSourceModel(&model);
        proxy.sort(SubtitleTableModel::FromColumn);
        const QAbstractItemModelTester proxyTester(&proxy, kMode);

        const SubtitleData data = film(10000);
        model.load(data);
        // Without parts mode only the primary part has rows, 3333 of the 10000.
        QCOMPARE(model.rowCount(), partsMode ? 10000 : data.primaryPart.dialogs.size());
        QCOMPARE(proxy.rowCount(), model.rowCount());
        // Loads over a full table first, then clears and loads into an empty one, so both ways of
        // filling the model pass under the testers.
        model.load(data);
        model.clear(0);
        QCOMPARE(proxy.rowCount(), 0);
        model.load(data);

        SubtitleData out;
        model.subtitleData(out, {});
        // All three parts must come back out even in plain mode, where the rows cover only the
        // first.
        QCOMPARE(partIds(out), (QStringList{"1", "2", "3"}));
        // Comparing with an empty list, instead of checking a flag, prints the findings when there
        // are any.
        QCOMPARE(log.findings(), QStringList());
    }

    void editsUnderTheTester_data() { modes_data(); }

    void editsUnderTheTester()
    {
        QFETCH(bool, partsMode);
        const FindingsLog log;
        SubtitleTableModel model;
        model.setPartsMode(partsMode);
        const QAbstractItemModelTester tester(&model, kMode);
        SubtitleSortProxyModel proxy;
        proxy.setSourceModel(&model);
        proxy.sort(SubtitleTableModel::FromColumn);
        const QAbstractItemModelTester proxyTester(&proxy, kMode);
        model.load(film(60));

        SubtitleDialog changed = model.dialogAt(5);
        // Far beyond the film's last start of 118000, so the proxy has to move this row to its
        // very end, where the next check reads it.
        changed.start = 99999999;
        changed.end = changed.start + 10;
        model.updateDialog(5, changed);
        QCOMPARE(proxy.index(proxy.rowCount() - 1, SubtitleTableModel::FromColumn)
                     .data(SubtitleModelBase::kRawValueRole).toInt(), changed.start);
        model.insertDialog(0, changed, false, "-1");
        model.renumberRows(0);
        model.removeRows(10, 20);
        model.setOverlapHighlight(true);
        // The rows are turned round before the time index is sorted again, and the index must
        // still hold one entry for each row.
        model.sort(SubtitleTableModel::IndexColumn, Qt::DescendingOrder);
        model.sortRowIndex();
        QCOMPARE(model.timeIndex().size(), model.rowCount());

        SubtitleData out;
        model.subtitleData(out, {});
        QCOMPARE(partIds(out), (QStringList{"1", "2", "3"}));
        const int rows = model.rowCount();
        model.clear(0);
        // Feeds the model its own output, which must give back as many rows as were there before
        // the clear.
        model.load(out);
        QCOMPARE(model.rowCount(), rows);
        QCOMPARE(log.findings(), QStringList());
    }

    void bulkChangesUnderTheTester_data()
    {
        QTest::addColumn<QString>("change");
        // bulkChange matches these names by their text, so a new one needs a branch there too.
        for (const char* name :
             {"remove a block", "remove a few", "remove the end", "remove every row",
              "remove runs", "add a block", "add a few", "add at the top", "add at the end",
              "sort", "merge every row", "move every line"})
            QTest::newRow(name) << QString(name);
    }

    // Both directions of each bulk change under the tester and a sorting proxy, with the view's
    // current cell and a selected row following their lines.
    void bulkChangesUnderTheTester()
    {
        QFETCH(QString, change);
        const FindingsLog log;
        TableTesting::Table table;
        table.load(TableTesting::numberedLines(100));
        const QAbstractItemModelTester tester(&table.model, kMode);
        SubtitleSortProxyModel proxy;
        proxy.setSourceModel(&table.model);
        proxy.sort(SubtitleTableModel::FromColumn);
        const QAbstractItemModelTester proxyTester(&proxy, kMode);
        QItemSelectionModel* selection = table.view.selectionModel();
        // Sets the current cell without selecting it, so the selection consists of row 40 alone
        // and the two can be followed separately.
        selection->setCurrentIndex(table.model.index(80, SubtitleTableModel::DialogColumn),
                                   QItemSelectionModel::NoUpdate);
        selection->select(table.model.index(40, 0),
                          QItemSelectionModel::Select | QItemSelectionModel::Rows);
        const QStringList before = TableTesting::originals(table.model);
        const BulkChange expected = bulkChange(change, table);
        const auto rowOf = [&table](const QString& text) {
            return TableTesting::originals(table.model).indexOf(text);
        };
        // Where the command itself selects no row, the current cell and the selection stay
        // on their lines.
        const auto followed = [&](bool selectionKept) {
            const QStringList shown = TableTesting::originals(table.model);
            if (shown.contains("line 80")) {
                QCOMPARE(selection->currentIndex().row(), rowOf("line 80"));
                QCOMPARE(selection->currentIndex().column(), int(SubtitleTableModel::DialogColumn));
            }
            if (selectionKept && shown.contains("line 40"))
                QVERIFY(selection->isRowSelected(rowOf("line 40"), QModelIndex()));
        };
        const bool selects = change.startsWith("add") || change == "merge every row";
        // Of the undos only that of the sort leaves the selection alone, so only there is row 40
        // checked again.
        const bool undoSelects = change != "sort";

        QSignalSpy removals(&table.model, &QAbstractItemModel::rowsRemoved);
        QSignalSpy insertions(&table.model, &QAbstractItemModel::rowsInserted);
        QSignalSpy layouts(&table.model, &QAbstractItemModel::layoutChanged);
        int fromCellSignals = 0;
        // Counts the signals whose column range takes in the start column, so moving all 100 lines
        // must produce a single one.
        connect(&table.model, &QAbstractItemModel::dataChanged,
                [&fromCellSignals](const QModelIndex& topLeft, const QModelIndex& bottomRight) {
                    if (topLeft.column() <= SubtitleTableModel::FromColumn
                        && bottomRight.column() >= SubtitleTableModel::FromColumn)
                        ++fromCellSignals;
                });
        // Pushing runs the redo at once, so the spies have to be in place by now; the stack owns
        // the command from here on.
        table.stack.push(expected.command);
        QCOMPARE(TableTesting::originals(table.model), expected.after);
        QCOMPARE((QList<int>{removals.count(), insertions.count()}), expected.structural.mid(0, 2));
        QCOMPARE(layouts.count(), expected.layoutChanges);
        if (change == "move every line") {
            QCOMPARE(fromCellSignals, 1);
            QCOMPARE(table.model.dialogAt(99).start, 99 * 1000 + 500);
        }
        if (!selects)
            followed(true);
        for (int row = 0; row < table.model.rowCount(); ++row)
            QCOMPARE(table.model.item(row, 0)->text(), QString::number(row + 1));
        QCOMPARE(proxy.rowCount(), table.model.rowCount());

        const bool currentKept = !selects && expected.after.contains("line 80");
        // Cleared so that the counts below belong to the undo alone.
        removals.clear();
        insertions.clear();
        layouts.clear();
        table.stack.undo();
        QCOMPARE(TableTesting::originals(table.model), before);
        QCOMPARE((QList<int>{removals.count(), insertions.count()}), expected.structural.mid(2));
        QCOMPARE(layouts.count(), expected.layoutChanges);
        if (currentKept)
            followed(!undoSelects);
        for (int row = 0; row < table.model.rowCount(); ++row)
            QCOMPARE(table.model.item(row, 0)->text(), QString::number(row + 1));
        QCOMPARE(log.findings(), QStringList());
    }

private:
    // Warning mode sends each finding through the message handler, which is what collectFindings
    // relies on.
    static constexpr auto kMode = QAbstractItemModelTester::FailureReportingMode::Warning;
};

QTEST_MAIN(TestSubtitleTableModelTester)
#include "tst_subtitletablemodel_tester.moc"
