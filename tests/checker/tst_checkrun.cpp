/*
 * Runs CheckRun through Qt Test on tiny subtitle documents whose hits can be worked out by hand.
 * The helpers build lines, documents and project parts, and flatten the result model into text
 * such as part1:3:1, meaning part name, displayed row number and rule id. The usual path is to
 * load a table model, sometimes a project too, attach them to the run, choose rows with setRange
 * or refreshCheckRows, run with a settings source and a colour source, then compare the text.
 */
#include "core/globalsettings.h"
#include "document/projectdata.h"
#include "table/checkrun.h"
#include "table/subtitlemodelitem.h"
#include "table/subtitletablemodel.h"
#include "tests/support/contrast.h"

#include <QSignalSpy>
#include <QtTest>

namespace {

using SubCtx::SubtitleDialog;

// Lines differ only in their times and tag, as the two texts are the same for each. Without a tag
// argument the tag list stays empty, which is what the "no tagged" range selects.
SubtitleDialog line(int start, int end, const QString& tag = {})
{
    SubtitleDialog d;
    d.start = start;
    d.end = end;
    d.ext.translation = QStringLiteral("t");
    d.ext.original = QStringLiteral("o");
    if (!tag.isEmpty())
        d.tags.append({QString(), tag});
    return d;
}

SubCtx::SubtitleData document(const QList<SubtitleDialog>& lines)
{
    SubCtx::SubtitleData data;
    data.primaryPart.dialogs = lines;
    return data;
}

// Turns rules on over the defaults and turns none off, so the exact result strings hold only while
// the defaults leave the other rules disabled. The ids are captured by value because the source is
// called after this function has returned.
CheckRun::SettingsSource enabling(QList<int> ids)
{
    return [ids] {
        CheckSettings settings = CheckRules::defaultSettings();
        for (const int id : ids)
            settings.enabled[id] = true;
        return settings;
    };
}

// A rule id doubles as the rule's position in the list, so reordering the rules without
// renumbering them would pick the wrong colour.
const CheckRun::ColorSource ruleColor = [](int id) { return CheckRules::rules().at(id).color; };

struct Result {
    QString part;
    int row;
    int rule;
};

// Row number and rule id both sit in roles of the index column's item. A role that was never set
// reads as 0, which looks the same as rule 0.
QList<Result> results(CheckRun& run)
{
    QList<Result> list;
    QStandardItemModel* model = run.resultModel();
    for (int r = 0; r < model->rowCount(); ++r)
        list.append({model->item(r, CheckRun::PartColumn)->text(),
                     model->item(r, CheckRun::IndexColumn)->data(CheckRun::kRowNumberRole).toInt(),
                     model->item(r, CheckRun::IndexColumn)->data(CheckRun::kRuleRole).toInt()});
    return list;
}

// Keeps the order of the model, so comparing the text checks the order of the results as well. An
// empty list gives an empty string.
QString describe(const QList<Result>& list)
{
    QStringList parts;
    for (const Result& r : list)
        parts.append(QStringLiteral("%1:%2:%3").arg(r.part).arg(r.row).arg(r.rule));
    return parts.join(QLatin1Char(' '));
}

// firstRow is the displayed, 1-based number of the part's first line, so it must continue from the
// part before: two lines from 1 make the next part start at 3.
ProjectPart part(const QList<SubtitleDialog>& lines, int firstRow)
{
    ProjectPart p;
    p.firstRow = firstRow;
    p.rowCount = lines.size();
    p.data = document(lines);
    return p;
}

} // namespace

// Each test builds its own objects, so the tests share no state. The model and project are
// declared before the run that points at them, and are therefore destroyed after it.
class TestCheckRun : public QObject {
    Q_OBJECT
private slots:
    void neighboursInATagRange();
    void oneLineDocument();
    void resultItemsCarryRuleAndLine();
    void allPartsOfAThreePartProject();
    void singlePartProjectChecksTheTable();
    void currentPartRowsLeaveOutHiddenAndOtherParts();
    void overlapRows();
    void beforeCheckHandlerRunsFirst();
    void secondRunDuringARunDoesNothing();
    void rowsRemovedAfterTheRangeWasChosen();
    void rowCountChangeRecomputesRows();
    void resultTextReadsOnEveryRuleColour();
};

void TestCheckRun::neighboursInATagRange()
{
    // Rows 1, 3 and 4 are tagged and overlap everything; the untagged rows 0, 2, 5 overlap
    // only their neighbours in the range.
    SubtitleTableModel model;
    model.load(document({line(0, 5000), line(0, 99999, "x"), line(4000, 6000),
                         line(0, 99999, "x"), line(0, 99999, "x"), line(5500, 7000)}));
    CheckRun run;
    run.setModel(&model);
    run.setRange(false, {QStringLiteral("no tagged"), QString()});
    QCOMPARE(run.checkRows(), (QList<QList<int>>{{0, 2, 5}}));
    QVERIFY(run.run(enabling({1}), ruleColor));
    // Row 2 starts at 4000, before row 0 ends at 5000, and row 5 starts at 5500, before row 2 ends
    // at 6000. They are shown 1-based as 3 and 6; the earlier line of each pair is not reported.
    QCOMPARE(describe(results(run)), QStringLiteral("part1:3:1 part1:6:1"));
}

void TestCheckRun::oneLineDocument()
{
    SubtitleTableModel model;
    model.load(document({line(100, 100)}));
    CheckRun run;
    run.setModel(&model);
    run.refreshCheckRows();
    QSignalSpy reported(&run, &CheckRun::ruleReported);
    QVERIFY(run.run(enabling({1, 2, 5}), ruleColor));
    // A single line has no neighbour to overlap, so rule 1 stays silent, while equal start and end
    // times trigger rule 2. ruleReported fires only for the rule that had a hit, with its id as
    // first argument.
    QCOMPARE(describe(results(run)), QStringLiteral("part1:1:2"));
    QCOMPARE(reported.size(), 1);
    QCOMPARE(reported.at(0).at(0).toInt(), 2);
}

void TestCheckRun::resultItemsCarryRuleAndLine()
{
    SubtitleTableModel model;
    model.load(document({line(2000, 1000)}));
    // With a base of 40, table row 0 is displayed as 40.
    model.setRowNumberBase(40);
    CheckRun run;
    run.setModel(&model);
    run.refreshCheckRows();
    // A colour handed in by the test, so the background checks prove that the items take it from
    // the colour source.
    QColor picked(Qt::darkCyan);
    run.run(enabling({0}), [&](int) { return picked; });
    // This local hides the results() helper for the rest of the test. It is read again after the
    // second run, so the run has to empty this same model instead of replacing it.
    QStandardItemModel* results = run.resultModel();
    QCOMPARE(results->columnCount(), 3);
    QCOMPARE(results->headerData(2, Qt::Horizontal).toString(), QStringLiteral("type"));
    QCOMPARE(results->rowCount(), 1);
    QCOMPARE(results->item(0, 0)->data(CheckRun::kPartRole).toInt(), 1);
    auto* lineItem = dynamic_cast<SubtitleModelItem*>(results->item(0, 1));
    // Stops the test here if the cast gave null, before the pointer is used below.
    QVERIFY(lineItem);
    QCOMPARE(lineItem->text(), QStringLiteral("40"));
    QCOMPARE(lineItem->dialog(), model.dialogAt(0));
    QCOMPARE(lineItem->data(Qt::BackgroundRole).value<QColor>(), picked);
    QCOMPARE(results->item(0, 2)->text(), QStringLiteral("Start time later than end time"));
    QCOMPARE(results->item(0, 2)->data(Qt::BackgroundRole).value<QColor>(), picked);
    QCOMPARE(results->item(0, 2)->textAlignment(), Qt::AlignCenter);
    // No enabled rule: the next run leaves an empty list.
    run.run(enabling({}), ruleColor);
    QCOMPARE(results->rowCount(), 0);
}

void TestCheckRun::allPartsOfAThreePartProject()
{
    // Part 2 begins before part 1 ends and its row 2 starts before its row 1 ends: only the
    // latter is an overlap, and part 2's rows count from its own first row.
    ProjectData project;
    project.appendParts({part({line(0, 1000), line(2000, 9000)}, 1),
                         part({line(100, 200), line(3000, 4000), line(50, 60)}, 3),
                         part({line(0, 0)}, 6)});
    project.setCurrentPartIndex(0);
    SubtitleTableModel model;
    model.load(project.parts().at(0).data);
    CheckRun run;
    run.setModel(&model);
    run.setProjectInfo(&project);
    run.setRange(true, {QStringLiteral("all"), QString()});
    QVERIFY(run.checksAllParts());
    QCOMPARE(run.checkRows(), (QList<QList<int>>{{0, 1}, {0, 1, 2}, {0}}));
    run.run(enabling({1, 2}), ruleColor);
    // In part 2 the line starting at 50 comes after one ending at 4000, and its displayed number
    // is 3 + 2 = 5. The 0 to 0 line of part 3 is row 6.
    QCOMPARE(describe(results(run)), QStringLiteral("part2:5:1 part3:6:2"));
}

void TestCheckRun::singlePartProjectChecksTheTable()
{
    ProjectData project;
    project.appendParts({part({line(0, 1000)}, 1)});
    project.setCurrentPartIndex(0);
    SubtitleTableModel model;
    // The project's copy has one line and the table has two, so the overlap on row 2 can only come
    // from the table. Asking for all parts has no effect with a single part.
    model.load(document({line(0, 1000), line(500, 600)}));
    CheckRun run;
    run.setModel(&model);
    run.setProjectInfo(&project);
    run.setRange(true, {QStringLiteral("all"), QString()});
    QVERIFY(!run.checksAllParts());
    run.run(enabling({1}), ruleColor);
    QCOMPARE(describe(results(run)), QStringLiteral("part1:2:1"));
}

void TestCheckRun::currentPartRowsLeaveOutHiddenAndOtherParts()
{
    ProjectData project;
    project.appendParts({part({line(5, 5)}, 1), part({line(5, 5), line(1, 1), line(2, 3)}, 2),
                         part({line(5, 5)}, 5)});
    project.setCurrentPartIndex(1);
    SubtitleTableModel model;
    model.load(project.parts().at(1).data);
    model.setRowNumberBase(2);
    CheckRun run;
    run.setModel(&model);
    run.setProjectInfo(&project);
    run.setRange(true, {QStringLiteral("all"), QString()});
    run.run(enabling({2, 4}), ruleColor);
    // Results are grouped by rule first, then by part. This gives nine result rows, of which 1, 2,
    // 5, 6 and 7 belong to the current part.
    QCOMPARE(describe(results(run)),
             QStringLiteral("part1:1:2 part2:2:2 part2:3:2 part3:5:2 "
                            "part1:1:4 part2:2:4 part2:3:4 part2:4:4 part3:5:4"));
    // The predicate receives a row of the result list, but the returned values are table rows:
    // displayed number 2 less the base 2 is row 0. A line hit by two rules appears twice.
    QCOMPARE(run.currentPartRows([](int) { return false; }), (QList<int>{0, 1, 0, 1, 2}));
    // Hiding result rows from 4 on removes the rule 4 hits and leaves result rows 1 and 2, which
    // are table rows 0 and 1.
    QCOMPARE(run.currentPartRows([](int r) { return r >= 4; }), (QList<int>{0, 1}));
    QCOMPARE(run.currentPartRows([](int) { return true; }), QList<int>());
}

void TestCheckRun::overlapRows()
{
    SubtitleTableModel model;
    model.load(document({line(0, 10), line(10, 20), line(20, 1000), line(900, 1200)}));
    CheckRun run;
    run.setModel(&model);
    // Touching times such as 10 and 10 are no overlap; only row 3 counts, starting at 900 before
    // 1000. No range was chosen beforehand, and the rows returned are 0-based.
    QCOMPARE(run.overlapRows(), QList<int>{3});
    model.load(document({line(0, 10), line(10, 20)}));
    QCOMPARE(run.overlapRows(), QList<int>());
    CheckRun withoutModel;
    QCOMPARE(withoutModel.overlapRows(), QList<int>());
}

void TestCheckRun::beforeCheckHandlerRunsFirst()
{
    // The handler copies the table into the project, as the page does; the run sees its lines.
    ProjectData project;
    project.appendParts({part({line(0, 1)}, 1), part({line(0, 1)}, 2)});
    project.setCurrentPartIndex(0);
    SubtitleTableModel model;
    model.load(document({line(0, 1), line(7, 7)}));
    CheckRun run;
    run.setModel(&model);
    run.setProjectInfo(&project);
    run.setRange(true, {QStringLiteral("all"), QString()});
    QStringList calls;
    run.setBeforeCheckHandler([&] {
        calls << QStringLiteral("handler:%1").arg(run.resultModel()->rowCount());
        project.setPartData(0, document({line(0, 1), line(7, 7)}));
    });
    run.run(enabling({2}), [&](int id) {
        calls << QStringLiteral("rule:%1").arg(id);
        return QColor(Qt::red);
    });
    // The handler sees an empty result list, and the colour is asked for once, after it.
    QCOMPARE(calls, (QStringList{"handler:0", "rule:2"}));
    QCOMPARE(describe(results(run)), QStringLiteral("part1:2:2"));
}

void TestCheckRun::secondRunDuringARunDoesNothing()
{
    SubtitleTableModel model;
    model.load(document({line(5, 5)}));
    CheckRun run;
    run.setModel(&model);
    run.refreshCheckRows();
    QSignalSpy started(&run, &CheckRun::runStarted);
    QSignalSpy finished(&run, &CheckRun::runFinished);
    // Both flags start with the value that fails the checks below, so the test also fails if the
    // colour source is never called.
    bool second = true;
    bool runningInside = false;
    run.run(enabling({2}), [&](int id) {
        runningInside = run.isRunning();
        // The colour source is called in the middle of a run, which makes it the place to try a
        // nested one. The refused call must emit no signals and add no rows.
        second = run.run(enabling({2}), ruleColor);
        return CheckRules::rules().at(id).color;
    });
    QVERIFY(runningInside);
    QVERIFY(!second);
    QVERIFY(!run.isRunning());
    QCOMPARE(started.size(), 1);
    QCOMPARE(finished.size(), 1);
    QCOMPARE(run.resultModel()->rowCount(), 1);
}

void TestCheckRun::rowsRemovedAfterTheRangeWasChosen()
{
    SubtitleTableModel model;
    model.load(document({line(5, 5), line(5, 5), line(5, 5)}));
    CheckRun run;
    run.setModel(&model);
    run.refreshCheckRows();
    // The rows were chosen for three lines and are not refreshed here, yet only the remaining line
    // may be reported.
    model.load(document({line(5, 5)}));
    run.run(enabling({1, 2}), ruleColor);
    QCOMPARE(describe(results(run)), QStringLiteral("part1:1:2"));
}

void TestCheckRun::rowCountChangeRecomputesRows()
{
    SubtitleTableModel model;
    model.load(document({line(5, 5)}));
    CheckRun run;
    run.setModel(&model);
    run.refreshCheckRows();
    // Nothing has changed at this point, so the rows must be replaced and not appended to: {{0}},
    // not {{0, 0}}.
    emit model.onRowCountChange(true);
    QCOMPARE(run.checkRows(), (QList<QList<int>>{{0}}));
    model.load(document({line(5, 5), line(6, 6)}));
    emit model.onRowCountChange(true);
    QCOMPARE(run.checkRows(), (QList<QList<int>>{{0, 1}}));
}

// The index and the rule text stay readable on each rule's colour, the dark ones included.
void TestCheckRun::resultTextReadsOnEveryRuleColour()
{
    CheckRun run;
    for (const CheckRules::Rule& rule : CheckRules::rules()) {
        run.appendErrorRows({{{0, line(0, 0)}}}, rule.id, rule.color, 1);
        // Each pass appends one row, so the rule id finds that row only while the ids run 0, 1, 2
        // in list order.
        const QStandardItem* item = run.resultModel()->item(rule.id, CheckRun::TypeColumn);
        const double ratio = contrastRatio(item->data(Qt::ForegroundRole).value<QColor>(),
                                           rule.color);
        QVERIFY2(ratio >= 4.5, qPrintable(QStringLiteral("%1: %2").arg(rule.name).arg(ratio)));
        QCOMPARE(run.resultModel()->item(rule.id, CheckRun::IndexColumn)->data(Qt::ForegroundRole),
                 item->data(Qt::ForegroundRole));
    }
}

// The test class is declared in this source file, so its generated moc code has to be included
// after it.
QTEST_MAIN(TestCheckRun)
#include "tst_checkrun.moc"
