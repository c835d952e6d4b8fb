/*
 * Checks how AppWorker cuts subtitle lines into runs with a highlight type, and how requests and
 * answers pass between it and SubtitleTableModel. A pass of doCutForWords sends an answer for each
 * row it cuts, and the bound model stores it with the cell's cut state. Dub-syllable cuts start at
 * the model, which numbers its requests so that outdated ones can be told. Most tests keep both
 * objects on one thread, where signals arrive within the call; the last two start a worker thread.
 * Several tests undo a connection and deliver by hand, after the model has changed.
 */
#include "app/appworker.h"
#include "core/globalsettings.h"
#include "table/subtitletablemodel.h"
#include "tests/support/cutformat.h"
#include "tests/support/workerthread.h"

#include <QSignalSpy>
#include <QtTest>

using HighlightHelper::HighlightCondition;
using Runs = QList<QPair<QString, int>>;
using CutResult = QList<QPair<QString, Runs>>;
using Conditions = QList<HighlightCondition>;

namespace {

// As the rows of cutsEveryCellLine_data show, scope 1 is the translation, 2 the original, 3 both
// and 0 neither; type is the number the matching run carries.
HighlightCondition condition(const QStringList& keywords, int scope, int type)
{
    HighlightCondition result;
    result.keywords = keywords;
    result.scope = scope;
    result.type = type;
    return result;
}

SubCtx::SubtitleDialog line(const QString& translation, const QString& original)
{
    SubCtx::SubtitleDialog result;
    result.ext.translation = translation;
    result.ext.original = original;
    return result;
}

// The texts carry their row number, so a line can be recognised after a sort: document(2) holds
// "t0" with "o0" and "t1" with "o1". With 0 rows only the punctuation setting is filled in.
SubCtx::SubtitleData document(int rows, const SubCtx::SubPunctProcessInfo& punctuation = {})
{
    SubCtx::SubtitleData result;
    for (int row = 0; row < rows; ++row)
        result.primaryPart.dialogs << line(QStringLiteral("t%1").arg(row),
                                           QStringLiteral("o%1").arg(row));
    result.replaceSpace = punctuation;
    return result;
}

// 0 means still to be cut, 1 asked for and 2 cut and stored. A cell without the role reads as 0.
int cutState(const SubtitleTableModel& model, int row, int column)
{
    return model.item(row, column)->data(SubtitleTableModel::kCutStateRole).toInt();
}

// Gives an empty list when the cell holds no result.
CutResult storedResult(const SubtitleTableModel& model, int row, int column)
{
    return model.item(row, column)->data(SubtitleTableModel::kCutResultRole).value<CutResult>();
}

// A worker bound to a model on this thread, so that answers arrive at once; it records the rows
// whose word cuts it sends, in order.
struct BoundWorker {
    explicit BoundWorker(const SubCtx::SubtitleData& data, const Conditions& conditions = {})
    {
        model.load(data);
        worker.bindSubtitleModel(&model);
        worker.setHighlightConditionsProvider([conditions] { return conditions; });
        // Connected in the constructor, so the row is already recorded when a slot that a test
        // connects later runs for the same answer.
        QObject::connect(&worker, &AppWorker::finishedCutForWords, &worker,
                         [this](QStandardItem* item, int, const CutResult&) {
                             cutRows << item->row();
                         });
    }

    // Declared before the worker and so destroyed after it, as the worker is bound to this model.
    SubtitleTableModel model;
    AppWorker worker;
    QList<int> cutRows;
};

// Dub-syllable requests held back from the worker, as a queue holds them until they run.
struct HeldRequests {
    // The spies are declared after the model and the worker because they connect to both when they
    // are built.
    explicit HeldRequests(int rows)
        : requests(&model, &SubtitleTableModel::onCutForDubSyllable)
        , answers(&worker, &AppWorker::finishedCutForDubSyllable)
    {
        model.load(document(rows));
        worker.bindSubtitleModel(&model);
        // Undoes just the request connection that binding made. The spy still records every
        // request, and an answer still finds its way back to the model once a test calls
        // doCutForDubSyllable itself.
        QObject::disconnect(&model, &SubtitleTableModel::onCutForDubSyllable, &worker,
                            &AppWorker::doCutForDubSyllable);
    }

    SubtitleTableModel model;
    AppWorker worker;
    QSignalSpy requests;
    QSignalSpy answers;
};

} // namespace

class TestAppWorkerCutting : public QObject {
    Q_OBJECT

private slots:
    // The order of the two texts is a global setting that cutsEveryCellLine changes, so each test
    // starts from the same one.
    void init() { GlobalSettings::instance()->translationProperty.translationLineFirst = true; }

    void cutsEveryCellLine_data()
    {
        QTest::addColumn<QString>("translation");
        QTest::addColumn<QString>("original");
        QTest::addColumn<bool>("translationFirst");
        QTest::addColumn<Conditions>("conditions");
        QTest::addColumn<SubCtx::SubPunctProcessInfo>("punctuation");
        QTest::addColumn<QString>("expected");

        const SubCtx::SubPunctProcessInfo off;
        // "Hello\n" and "World" are joined by a line break into three lines, the middle one empty.
        // Where a condition applies to the text, the empty line gives no runs.
        QTest::newRow("empty middle line, a condition applies")
            << "Hello\n" << "World" << true << Conditions{condition({"World", "Hello"}, 3, 1)}
            << off << "\"Hello\": [(\"Hello\", 1)]\n\"\": []\n\"World\": [(\"World\", 1)]";
        // Scope 2 leaves the translation without a condition. Its lines then come back as one run
        // of type 0 each, and the empty line as one empty run.
        QTest::newRow("empty middle line, none applies")
            << "Hello\n" << "World" << true << Conditions{condition({"World"}, 2, 1)} << off
            << "\"Hello\": [(\"Hello\", 0)]\n\"\": [(\"\", 0)]\n\"World\": [(\"World\", 1)]";
        // The same keyword with a different type per scope shows which of the two conditions was
        // used for a line.
        const Conditions byScope{condition({"A"}, 1, 1), condition({"A"}, 2, 2)};
        QTest::newRow("translation shown first")
            << "A x\nA y" << "A z" << true << byScope << off
            << "\"A x\": [(\"A\", 1), (\" x\", 0)]\n\"A y\": [(\"A\", 1), (\" y\", 0)]\n"
               "\"A z\": [(\"A\", 2), (\" z\", 0)]";
        // The types follow the text and not the position: "A z" now comes first but keeps type 2.
        QTest::newRow("original shown first")
            << "A x\nA y" << "A z" << false << byScope << off
            << "\"A z\": [(\"A\", 2), (\" z\", 0)]\n\"A x\": [(\"A\", 1), (\" x\", 0)]\n"
               "\"A y\": [(\"A\", 1), (\" y\", 0)]";
        // Had scope 0 counted, "A x" could have matched as a whole with type 1; the line is split
        // at "A" instead.
        QTest::newRow("scope 3 applies to both, scope 0 to none")
            << "A x" << "A x" << true
            << Conditions{condition({"A x"}, 0, 1), condition({"A"}, 3, 2)} << off
            << "\"A x\": [(\"A\", 2), (\" x\", 0)]\n\"A x\": [(\"A\", 2), (\" x\", 0)]";

        // The translation loses its closing mark and the space after it, while the original keeps
        // the same mark. The text before the colon stays as it is in the cell; only the runs
        // change.
        SubCtx::SubPunctProcessInfo tailOnTranslation;
        tailOnTranslation.enable = true;
        tailOnTranslation.trans.tailCheck = true;
        tailOnTranslation.trans.tailReplaceChars = QString::fromUtf8("。");
        tailOnTranslation.orig.tailCheck = false;
        QTest::newRow("punctuation rule per text")
            << QString::fromUtf8("你好。 ") << QString::fromUtf8("Hi。") << true << Conditions()
            << tailOnTranslation
            << QString::fromUtf8("\"你好。 \": [(\"你好\", 0)]\n\"Hi。\": [(\"Hi。\", 0)]");
        // The tail rule is still set, but with enable off even the space at the end stays.
        SubCtx::SubPunctProcessInfo disabled = tailOnTranslation;
        disabled.enable = false;
        QTest::newRow("punctuation processing off")
            << QString::fromUtf8("你好。 ") << "Hi" << true << Conditions() << disabled
            << QString::fromUtf8("\"你好。 \": [(\"你好。 \", 0)]\n\"Hi\": [(\"Hi\", 0)]");
    }

    void cutsEveryCellLine()
    {
        QFETCH(QString, translation);
        QFETCH(QString, original);
        QFETCH(bool, translationFirst);
        QFETCH(Conditions, conditions);
        QFETCH(SubCtx::SubPunctProcessInfo, punctuation);
        QFETCH(QString, expected);

        GlobalSettings::instance()->translationProperty.translationLineFirst = translationFirst;
        // The document supplies only the punctuation setting; the row's own line is added next.
        SubCtx::SubtitleData data = document(0, punctuation);
        data.primaryPart.dialogs << line(translation, original);
        BoundWorker bound(data, conditions);
        const SubtitleTableModel& model = bound.model;
        AppWorker& worker = bound.worker;
        QSignalSpy answers(&worker, &AppWorker::finishedCutForWords);

        worker.doCutForWords();

        QCOMPARE(answers.count(), 1);
        // The answer names the row by its index cell, while state and result are stored in the
        // dialog cell.
        QCOMPARE(answers.first().at(0).value<QStandardItem*>(),
                 model.item(0, SubtitleTableModel::IndexColumn));
        QCOMPARE(cutState(model, 0, SubtitleTableModel::DialogColumn), 2);
        QCOMPARE(formatCut(storedResult(model, 0, SubtitleTableModel::DialogColumn)), expected);
    }

    // The rule under test is the translation rule of the row's setting.
    void appliesPunctuationRulesToRuns_data()
    {
        QTest::addColumn<Runs>("runs");
        QTest::addColumn<SubCtx::SubPunctProcessInfo>("rule");
        QTest::addColumn<Runs>("expected");

        SubCtx::SubPunctProcessInfo both;
        both.trans.tailCheck = true;
        both.trans.middleCheck = true;
        both.trans.tailReplaceChars = QString::fromUtf8("。");
        both.trans.middleReplaceChars = QString::fromUtf8("，");
        // The middle rule turns the comma into a space, and the tail rule then removes that space
        // and the full stop, leaving "a". In the other order the comma would hide the full stop
        // from the tail rule.
        QTest::newRow("single run: middle rule before the tail rule")
            << Runs{{QString::fromUtf8("a。，"), 2}} << both << Runs{{"a", 2}};
        // Spaces go only at the outer ends of the whole line. "Hi " keeps the space made from its
        // comma, and the last run keeps its leading one, since words of neighbouring runs would
        // otherwise join.
        QTest::newRow("first, middle and last runs")
            << Runs{{QString::fromUtf8("  Hi，"), 0}, {QString::fromUtf8("t，o"), 1},
                    {QString::fromUtf8("，x。 "), 0}}
            << both << Runs{{"Hi ", 0}, {"t o", 1}, {" x", 0}};
        SubCtx::SubPunctProcessInfo twoSpaces = both;
        twoSpaces.trans.middleReplaceCount = 2;
        QTest::newRow("two spaces") << Runs{{QString::fromUtf8("a，b"), 0}} << twoSpaces
                                    << Runs{{"a  b", 0}};
        // With no check set, the space inside the line, between "a" and "b", is still kept.
        QTest::newRow("rules off: outer spaces still go")
            << Runs{{"  a ", 0}, {" b  ", 0}} << SubCtx::SubPunctProcessInfo()
            << Runs{{"a ", 0}, {" b", 0}};
        QTest::newRow("no runs") << Runs() << both << Runs();
    }

    void appliesPunctuationRulesToRuns()
    {
        QFETCH(Runs, runs);
        QFETCH(SubCtx::SubPunctProcessInfo, rule);
        QFETCH(Runs, expected);
        // Changes the runs in place; the types must come through unchanged.
        AppWorker::applyPunctuationRule(runs, rule.trans);
        QCOMPARE(formatRuns(runs), formatRuns(expected));
    }

    // Both ends of the range are included. After the rows in view the pass cuts one more, the
    // first that is still uncut; a range that is reversed or starts below zero counts as no rows
    // in view.
    void cutsVisibleRowsFirst_data()
    {
        QTest::addColumn<int>("first");
        QTest::addColumn<int>("last");
        QTest::addColumn<QList<int>>("expected");
        QTest::newRow("rows in view, then the first uncut") << 5 << 7 << QList<int>{5, 6, 7, 0};
        // The extra row is looked for after row 0 has been cut, so it is row 1.
        QTest::newRow("top row in view") << 0 << 0 << QList<int>{0, 1};
        QTest::newRow("last before first") << 5 << 3 << QList<int>{0};
        QTest::newRow("negative first") << -1 << 4 << QList<int>{0};
    }

    void cutsVisibleRowsFirst()
    {
        QFETCH(int, first);
        QFETCH(int, last);
        QFETCH(QList<int>, expected);
        BoundWorker bound(document(10));
        AppWorker& worker = bound.worker;
        QList<int>& cutRows = bound.cutRows;
        worker.setVisibleRows(first, last);

        worker.doCutForWords();

        QCOMPARE(cutRows, expected);
    }

    void cutsNothingWhenEverythingIsCut()
    {
        BoundWorker bound(document(4));
        AppWorker& worker = bound.worker;
        QList<int>& cutRows = bound.cutRows;
        worker.setVisibleRows(0, 3);
        worker.doCutForWords();
        // All four rows are in view, so the pass finds no further row to add.
        QCOMPARE(cutRows, (QList<int>{0, 1, 2, 3}));

        cutRows.clear();
        worker.doCutForWords();
        QCOMPARE(cutRows, QList<int>());

        // The visible range is still set, so the next pass goes through the same rows in the same
        // order.
        bound.model.resetWordCutStates();
        worker.doCutForWords();
        QCOMPARE(cutRows, (QList<int>{0, 1, 2, 3}));
    }

    // Rows above the first uncut one are not looked at again, unless something may have made
    // one of them uncut.
    void cutsRowsThatBecomeUncutAgain_data()
    {
        QTest::addColumn<QString>("change");
        QTest::addColumn<int>("expected");
        QTest::newRow("cell written directly") << "write" << 1;
        QTest::newRow("line updated") << "update" << 1;
        QTest::newRow("row inserted") << "insert" << 1;
        // Two passes have cut rows 0 and 1 of four. Reversing the rows puts the uncut lines on
        // top, so row 0 is next; a search that went on from row 2 would meet only cut lines.
        QTest::newRow("rows sorted") << "sort" << 0;
    }

    void cutsRowsThatBecomeUncutAgain()
    {
        QFETCH(QString, change);
        QFETCH(int, expected);
        BoundWorker bound(document(4));
        SubtitleTableModel& model = bound.model;
        AppWorker& worker = bound.worker;
        // With no rows in view, each pass cuts exactly one row, the first uncut, so the number of
        // passes sets how many are cut.
        worker.setVisibleRows(-1, -1);
        const int cutBefore = change == "sort" ? 2 : 4;
        for (int pass = 0; pass < cutBefore; ++pass)
            worker.doCutForWords();
        QCOMPARE(bound.cutRows.size(), cutBefore);
        bound.cutRows.clear();

        // Writes the state straight into the item, past the model's own methods, and the worker
        // must notice that as well.
        if (change == "write")
            model.item(1, SubtitleTableModel::DialogColumn)->setData(0, SubtitleTableModel::kCutStateRole);
        else if (change == "update")
            model.updateDialog(1, line("changed", "o1"));
        else if (change == "insert")
            model.insertDialog(1, line("new", "o"), false, QString());
        else if (change == "sort")
            model.sort(SubtitleTableModel::IndexColumn, Qt::DescendingOrder);
        worker.doCutForWords();

        QCOMPARE(bound.cutRows, QList<int>{expected});
    }

    // A scroll and a restart request arriving during the pass send it to the new rows at once.
    void restartRedirectsTheVisiblePass()
    {
        BoundWorker bound(document(10));
        AppWorker& worker = bound.worker;
        SubtitleTableModel& model = bound.model;
        QList<int>& cutRows = bound.cutRows;
        // Runs inside the first answer, while the pass over rows 2 to 4 is under way. The test on
        // the size keeps later answers from asking for another restart.
        connect(&worker, &AppWorker::finishedCutForWords, this, [&worker, &model, &cutRows] {
            if (cutRows.size() != 1)
                return;
            worker.setVisibleRows(8, 9);
            emit model.onStartCutForWords();
        });
        worker.setVisibleRows(2, 4);

        worker.doCutForWords();

        // Row 2 was done before the request. Rows 3 and 4 are given up for 8 and 9, and the first
        // uncut row closes the pass.
        QCOMPARE(cutRows, (QList<int>{2, 8, 9, 0}));
    }

    // Either one alone must not be enough: without a provider there are no conditions to cut by,
    // and without a model there are no rows.
    void cutsNothingWithoutProviderOrModel()
    {
        SubtitleTableModel model;
        model.load(document(2));
        AppWorker withoutProvider;
        withoutProvider.bindSubtitleModel(&model);
        QSignalSpy answers(&withoutProvider, &AppWorker::finishedCutForWords);
        withoutProvider.doCutForWords();
        QCOMPARE(answers.count(), 0);

        AppWorker withoutModel;
        withoutModel.setHighlightConditionsProvider([] { return Conditions(); });
        QSignalSpy noAnswers(&withoutModel, &AppWorker::finishedCutForWords);
        withoutModel.doCutForWords();
        QCOMPARE(noAnswers.count(), 0);
    }

    void dropsWordCutsThatArriveAfterAChange_data()
    {
        QTest::addColumn<QString>("change");
        QTest::addColumn<bool>("stored");
        QTest::newRow("no change") << "none" << true;
        QTest::newRow("line updated") << "update" << false;
        QTest::newRow("all cells to be cut again") << "reset" << false;
        QTest::newRow("row removed, a new one in its place") << "replace" << false;
    }

    void dropsWordCutsThatArriveAfterAChange()
    {
        QFETCH(QString, change);
        QFETCH(bool, stored);
        BoundWorker bound(document(1), {condition({"t0"}, 3, 1)});
        SubtitleTableModel& model = bound.model;
        AppWorker& worker = bound.worker;
        // Hold the answer back, as a queued connection does.
        disconnect(&worker, &AppWorker::finishedCutForWords, &model,
                   &SubtitleTableModel::onFinishedCutForWords);
        QSignalSpy answers(&worker, &AppWorker::finishedCutForWords);
        worker.setVisibleRows(-1, -1);
        worker.doCutForWords();
        QCOMPARE(answers.count(), 1);
        // Holds the arguments a queued call would carry: the index cell, the request number and
        // the cut result.
        const QList<QVariant> answer = answers.takeFirst();

        QStandardItem* rowKey = answer.at(0).value<QStandardItem*>();
        if (change == "update") {
            model.updateDialog(0, line("changed", "o0"));
        } else if (change == "reset") {
            model.resetWordCutStates();
        } else if (change == "replace") {
            // Removing the row deletes its cells, so rowKey no longer points to a live one and may
            // from here on serve only as an address.
            model.removeRows(0, 1);
            model.insertDialog(0, line("new", "o0"), false, QString());
            // The new index cell may well take the freed cell's address.
            rowKey = model.item(0, SubtitleTableModel::IndexColumn);
        }
        // In the "replace" case the answer comes with the new row's own index cell, so the cell
        // alone cannot show that it is outdated.
        model.onFinishedCutForWords(rowKey, answer.at(1).toInt(), answer.at(2).value<CutResult>());

        // A dropped answer must leave the cell at 0, so that a later pass cuts it.
        QCOMPARE(cutState(model, 0, SubtitleTableModel::DialogColumn), stored ? 2 : 0);
        if (stored)
            QCOMPARE(formatCut(storedResult(model, 0, SubtitleTableModel::DialogColumn)),
                     formatCut(answer.at(2).value<CutResult>()));
    }

    // A sort puts other lines under the index cells that answers under way name: an answer
    // reaches its own line or none, and a line whose answer was lost is cut in a later pass.
    void wordCutsAskedBeforeASortReachOnlyTheirLines()
    {
        BoundWorker bound(document(3), {condition({"t0"}, 3, 1)});
        SubtitleTableModel& model = bound.model;
        AppWorker& worker = bound.worker;
        disconnect(&worker, &AppWorker::finishedCutForWords, &model,
                   &SubtitleTableModel::onFinishedCutForWords);
        QSignalSpy answers(&worker, &AppWorker::finishedCutForWords);
        worker.setVisibleRows(0, 2);
        worker.doCutForWords();
        QCOMPARE(answers.count(), 3);

        model.sort(SubtitleTableModel::IndexColumn, Qt::DescendingOrder);
        // The answers still name the index cells they were asked for, though other lines may now
        // stand beside these.
        for (const QList<QVariant>& answer : qAsConst(answers))
            model.onFinishedCutForWords(answer.at(0).value<QStandardItem*>(), answer.at(1).toInt(),
                                        answer.at(2).value<CutResult>());
        // Joined again so that the next pass stores its results by itself.
        connect(&worker, &AppWorker::finishedCutForWords, &model,
                &SubtitleTableModel::onFinishedCutForWords);
        // Rows 0 to 2 are still the visible range, so this one pass reaches every line whose
        // answer was dropped.
        worker.doCutForWords();

        for (int row = 0; row < 3; ++row) {
            const QString text = model.item(row, SubtitleTableModel::DialogColumn)->text();
            // The descending sort reversed the three lines: row 0 holds "t2" and row 2 holds "t0".
            QCOMPARE(text, QStringLiteral("t%1\no%1").arg(2 - row));
            QCOMPARE(cutState(model, row, SubtitleTableModel::DialogColumn), 2);
            // A result stored under the wrong line would show here, as its first text would not be
            // the cell's first line.
            QCOMPARE(storedResult(model, row, SubtitleTableModel::DialogColumn).first().first,
                     text.section('\n', 0, 0));
        }
    }

    void dubSyllableCutAskedBeforeASortIsNotLost()
    {
        HeldRequests held(2);
        SubtitleTableModel& model = held.model;
        AppWorker& worker = held.worker;
        model.requestCutForDubSyllable(0, {"t0"}, {});
        QStandardItem* item = held.requests.first().at(0).value<QStandardItem*>();
        const int number = held.requests.first().at(1).toInt();

        model.sort(SubtitleTableModel::IndexColumn, Qt::DescendingOrder);
        worker.doCutForDubSyllable(item, number, {"t0"}, {});

        QCOMPARE(model.dialogAt(1).ext.translation, QString("t0"));
        // "t1" now stands in row 0 and was never asked for, so it must not have received the cut
        // of "t0".
        QCOMPARE(cutState(model, 0, SubtitleTableModel::DubTextColumn), 0);
        // Reading the cuts of a line that has none stored sends a new request, which would be the
        // second one counted below. A line left marked as asked for, with no answer and no new
        // request, fails the test.
        const CutResult cut = model.syllableCutsOfRow(1, {"t0"}, 0);
        // Either the answer reached the line, or the line is asked for again.
        if (cutState(model, 1, SubtitleTableModel::DubTextColumn) == 2)
            QCOMPARE(cut.value(0).first, QString("t0"));
        else
            QCOMPARE(held.requests.count(), 2);
    }

    void answersOnlyTheLatestDubSyllableRequest()
    {
        HeldRequests held(2);
        SubtitleTableModel& model = held.model;
        AppWorker& worker = held.worker;
        QSignalSpy& requests = held.requests;
        QSignalSpy& answers = held.answers;
        const Conditions conditions{condition({"b"}, 3, 1)};
        model.requestCutForDubSyllable(0, {"ab"}, conditions);
        model.requestCutForDubSyllable(0, {"abc"}, conditions);
        QCOMPARE(requests.count(), 2);
        QCOMPARE(cutState(model, 0, SubtitleTableModel::DubTextColumn), 1);
        QStandardItem* item = requests.at(0).at(0).value<QStandardItem*>();
        const int older = requests.at(0).at(1).toInt();
        const int latest = requests.at(1).at(1).toInt();
        QVERIFY(latest > older);
        // The model remembers one number per row, that of its latest request, and the worker
        // compares against it.
        QCOMPARE(model.pendingCalcCount(item), latest);

        // The older number is recognised before an answer is sent, so the count stays at 0.
        worker.doCutForDubSyllable(item, older, {"ab"}, conditions);
        QCOMPARE(answers.count(), 0);
        worker.doCutForDubSyllable(item, latest, {"abc"}, conditions);
        QCOMPARE(answers.count(), 1);
        QCOMPARE(answers.first().at(1).toInt(), latest);
        QCOMPARE(cutState(model, 0, SubtitleTableModel::DubTextColumn), 2);
        QCOMPARE(formatCut(storedResult(model, 0, SubtitleTableModel::DubTextColumn)),
                 QString("\"abc\": [(\"a\", 0), (\"b\", 1), (\"c\", 0)]"));
        // Word cuts and syllable cuts keep their states in separate columns, so one does not mark
        // the other as done.
        QCOMPARE(cutState(model, 0, SubtitleTableModel::DialogColumn), 0);
    }

    void dropsDubSyllableRequestsOfRemovedRows()
    {
        HeldRequests held(2);
        SubtitleTableModel& model = held.model;
        AppWorker& worker = held.worker;
        QSignalSpy& requests = held.requests;
        QSignalSpy& answers = held.answers;
        model.requestCutForDubSyllable(0, {"x"}, {});
        QStandardItem* item = requests.first().at(0).value<QStandardItem*>();
        const int number = requests.first().at(1).toInt();
        QVERIFY(model.isItemPending(item));

        // Deletes the index cell; item is from now on a mere key and must not be dereferenced.
        model.removeRows(0, 1);
        worker.doCutForDubSyllable(item, number, {"x"}, {});

        QCOMPARE(answers.count(), 0);
        QVERIFY(!model.isItemPending(item));
        QCOMPARE(model.pendingCalcCount(item), 0);
        // Asked a second time because the look-up of the number in between must not have entered
        // the removed cell again.
        QVERIFY(!model.isItemPending(item));
        // The remaining row never had a request, yet it counts as pending: the model tells here
        // which index cells it still knows, not which requests are open.
        QVERIFY(model.isItemPending(model.item(0, SubtitleTableModel::IndexColumn)));
    }

    // One worker serves two models. The answers go out by separate signals, so a cut asked for by
    // the dubbing model cannot land in the edit model's row of the same number.
    void smartDubbingModelGetsItsOwnAnswers()
    {
        BoundWorker bound(document(1));
        const SubtitleTableModel& editModel = bound.model;
        AppWorker& worker = bound.worker;
        SubtitleTableModel dubbingModel;
        dubbingModel.load(document(1));
        worker.bindSmartDubbingModel(&dubbingModel);
        QSignalSpy editAnswers(&worker, &AppWorker::finishedCutForDubSyllable);
        QSignalSpy dubbingAnswers(&worker, &AppWorker::finishedCutForDubSyllableSmartDubbing);

        dubbingModel.requestCutForDubSyllable(0, {"ab"}, {condition({"a"}, 3, 1)});

        QCOMPARE(editAnswers.count(), 0);
        QCOMPARE(dubbingAnswers.count(), 1);
        QCOMPARE(cutState(dubbingModel, 0, SubtitleTableModel::DubTextColumn), 2);
        QCOMPARE(formatCut(storedResult(dubbingModel, 0, SubtitleTableModel::DubTextColumn)),
                 QString("\"ab\": [(\"a\", 1), (\"b\", 0)]"));
        QCOMPARE(cutState(editModel, 0, SubtitleTableModel::DubTextColumn), 0);
    }

    // The requests are copies: the worker cuts on its own thread while this thread holds the
    // model's lock, and a cell changed afterwards does not alter the answer.
    void cutsFromCopiesOnTheWorkerThread()
    {
        SubtitleTableModel model;
        model.load(document(2));
        WorkerThread thread;
        AppWorker* worker = thread.worker();
        worker->bindSubtitleModel(&model);
        worker->setHighlightConditionsProvider([] { return Conditions{condition({"t0"}, 3, 1)}; });
        worker->setVisibleRows(0, 1);
        // The list is filled on the worker's thread and read on this one.
        QMutex answersMutex;
        QList<QPair<QThread*, CutResult>> answers;
        // The direct connection runs this on the thread that sends the answer, so currentThread
        // tells where the cutting took place.
        connect(worker, &AppWorker::finishedCutForWords, worker,
                [&](QStandardItem*, int, const CutResult& result) {
                    const QMutexLocker locker(&answersMutex);
                    answers << qMakePair(QThread::currentThread(), result);
                }, Qt::DirectConnection);
        const auto answerCount = [&] {
            const QMutexLocker locker(&answersMutex);
            return answers.size();
        };

        QThread* const workerThread = worker->thread();
        {
            // Held until both answers are in. If the worker needed the model's lock to cut, none
            // would come and the wait would time out.
            const QMutexLocker modelLocker(model.mutex());
            // Reads the cells on this thread and queues the work for the worker's thread, which
            // has not started yet.
            worker->doCutForWords();
            // Changed before the thread starts, so the cut certainly happens later; the expected
            // result still shows "t0".
            model.item(0, SubtitleTableModel::DialogColumn)->setText(QStringLiteral("changed"));
            thread.start();
            QTRY_COMPARE(answerCount(), 2);
        }
        thread.stop();

        QCOMPARE(answers.at(0).first, workerThread);
        QCOMPARE(answers.at(1).first, workerThread);
        QCOMPARE(formatCut(answers.at(0).second),
                 QString("\"t0\": [(\"t0\", 1)]\n\"o0\": [(\"o0\", 0)]"));
    }

    // The worker on its own thread, the model here: requests and answers queue both ways.
    void cutsAcrossThreads()
    {
        SubtitleTableModel model;
        model.load(document(5));
        WorkerThread thread;
        AppWorker* worker = thread.worker();
        worker->bindSubtitleModel(&model);
        const Conditions conditions{condition({"t1", "o3"}, 3, 2)};
        worker->setHighlightConditionsProvider([conditions] { return conditions; });
        worker->setVisibleRows(0, 4);
        thread.start();

        worker->doCutForWords();
        // Asked while the word cuts are still under way; the two kinds of request must not disturb
        // each other.
        model.requestCutForDubSyllable(4, {"o3 x"}, conditions);

        // The wait also runs this thread's event loop, without which the queued answers would not
        // reach the model.
        for (int row = 0; row < 5; ++row)
            QTRY_COMPARE(cutState(model, row, SubtitleTableModel::DialogColumn), 2);
        QTRY_COMPARE(cutState(model, 4, SubtitleTableModel::DubTextColumn), 2);
        thread.stop();
        // The keyword "t1" marks only the translation of row 1; "o1" matches neither keyword and
        // stays one run of type 0.
        QCOMPARE(formatCut(storedResult(model, 1, SubtitleTableModel::DialogColumn)),
                 QString("\"t1\": [(\"t1\", 2)]\n\"o1\": [(\"o1\", 0)]"));
        QCOMPARE(formatCut(storedResult(model, 4, SubtitleTableModel::DubTextColumn)),
                 QString("\"o3 x\": [(\"o3\", 2), (\" x\", 0)]"));
    }
};

QTEST_GUILESS_MAIN(TestAppWorkerCutting)
#include "tst_appworker_cutting.moc"
