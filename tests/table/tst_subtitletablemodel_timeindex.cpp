/*
 * Qt Test cases for the subtitle model's time index and for the values derived from it or
 * delivered later through signals: durations, dub line spacing, syllable and word cuts, and
 * pronunciation markup. Each test builds a small document with the helpers below, loads it into
 * its own model and reads the result back through the model's accessors. Where a test needs the
 * index at once it calls sortRowIndex() itself; the debounce tests leave that to the event loop
 * and count signals. GlobalSettings is shared by the whole process, so init() sets the one value
 * the tests rely on before each of them.
 */
#include "core/globalsettings.h"
#include "table/subtitletablemodel.h"

#include <QSignalSpy>
#include <QtTest>

#include <tuple>

using SubCtx::SubtitleData;
using SubCtx::SubtitleDialog;
using Entry = SubtitleTableModel::TimeIndexEntry;
using CutResult = SubtitleTableModel::CutResult;

namespace {

// The default text serves tests that care about times only.
SubtitleDialog line(int start, int end, const QString& original = QStringLiteral("x"))
{
    SubtitleDialog result;
    result.start = start;
    result.end = end;
    result.ext.original = original;
    return result;
}

SubtitleData documentOf(const QList<SubtitleDialog>& lines)
{
    SubtitleData result;
    result.primaryPart.dialogs = lines;
    return result;
}

using Keys = QList<std::tuple<int, int, int>>;

// Tuples have an equality operator, so two whole indexes can go into one QCOMPARE. The order of
// the entries is kept, which makes the comparison check the sorting as well as the contents.
Keys keysOf(const QVector<Entry>& entries)
{
    Keys keys;
    for (const Entry& entry : entries)
        keys << std::make_tuple(entry.row, entry.start, entry.end);
    return keys;
}

// The index a model builds from scratch over the lines `model` holds now.
Keys freshIndexOf(const SubtitleTableModel& model)
{
    // The lines are copied out of the edited model and loaded into one that has seen no edit, so
    // its index can't carry over anything from an earlier state.
    SubtitleData document;
    model.appendDialogs(0, model.rowCount(), document.primaryPart.dialogs);
    SubtitleTableModel fresh;
    fresh.load(document);
    fresh.sortRowIndex();
    return keysOf(fresh.timeIndex());
}

QList<int> rowsOf(const QList<Entry>& entries)
{
    QList<int> rows;
    for (const Entry& entry : entries)
        rows << entry.row;
    return rows;
}

// The key is derived from the start, as in "{line at 1000}", so lines need different starts to get
// different keys.
SubtitleDialog dubbed(int start, int end, int status)
{
    SubtitleDialog result = line(start, end);
    result.dubTrans.status = status;
    result.key = QStringLiteral("{line at %1}").arg(start);
    return result;
}

} // namespace

// Each private slot is a test. A slot whose name ends in _data fills the table for the test of the
// same name, which then runs once per row.
class TestSubtitleTableModelTimeIndex : public QObject {
    Q_OBJECT

private slots:
    // Qt Test calls this before every test and every data row, so a changed setting can't leak
    // from one to the next.
    void init() { GlobalSettings::instance()->dubTargetIsTranslation = true; }

    void ordersByStartEndThenRow()
    {
        SubtitleTableModel model;
        model.load(documentOf({line(500, 900), line(100, 800), line(100, 300), line(100, 300),
                               line(900, 400)}));
        model.sortRowIndex();
        QList<int> order;
        for (const Entry& entry : model.timeIndex())
            order << entry.row;
        // Rows 2 and 3 are both 100 to 300, so the row number decides between them. Row 1 also
        // starts at 100 but ends at 800 and comes after both. Row 4 goes last by its start of 900,
        // although it ends at 400.
        QCOMPARE(order, (QList<int>{2, 3, 1, 0, 4}));
        QCOMPARE(model.nextRowInTimeOrder(2), 3);
        QCOMPARE(model.nextRowInTimeOrder(0), 4);
        // The last entry has no successor and gives -1; so do row numbers outside the document, as
        // the next two checks show.
        QCOMPARE(model.nextRowInTimeOrder(4), -1);
        QCOMPARE(model.nextRowInTimeOrder(17), -1);
        QCOMPARE(model.nextRowInTimeOrder(-1), -1);
    }

    // A line shows from its start up to, but not including, its end. At 1000 rows 0 and 1 both
    // begin, and row 1 comes first because it ends at 2000 rather than 7000; at 2000 it is already
    // gone.
    void rowsAtTime_data()
    {
        QTest::addColumn<int>("ms");
        QTest::addColumn<QList<int>>("expected");
        QTest::newRow("before everything") << 0 << QList<int>();
        QTest::newRow("a start is included, index order") << 1000 << QList<int>{1, 0};
        QTest::newRow("an end is excluded") << 2000 << QList<int>{0};
        QTest::newRow("inside the long line only") << 5000 << QList<int>{0};
        QTest::newRow("two at once") << 6500 << QList<int>{0, 2};
        QTest::newRow("equal starts") << 8000 << QList<int>{3, 4};
        QTest::newRow("after everything") << 20000 << QList<int>();
        // Row 5 runs from 12000 back to 11000, and 11500 lies between the two, so a test that
        // swapped the ends would wrongly find it.
        QTest::newRow("end before start never shows") << 11500 << QList<int>();
    }

    void rowsAtTime()
    {
        QFETCH(int, ms);
        QFETCH(QList<int>, expected);
        SubtitleTableModel model;
        model.load(documentOf({line(1000, 7000), line(1000, 2000), line(6000, 7000),
                               line(8000, 8500), line(8000, 9000), line(12000, 11000)}));
        model.sortRowIndex();
        QCOMPARE(rowsOf(model.rowsAtTime(ms)), expected);
    }

    void emptyDocumentHasNoIndex()
    {
        SubtitleTableModel model;
        QSignalSpy duration(&model, &SubtitleTableModel::onSubtitleDurationChange);
        model.load(SubtitleData());
        model.sortRowIndex();
        QVERIFY(model.timeIndex().isEmpty());
        QVERIFY(model.rowsAtTime(0).isEmpty());
        QCOMPARE(model.nextRowInTimeOrder(0), -1);
        // With no lines there is no duration to announce, even after an explicit sort.
        QCOMPARE(duration.count(), 0);
    }

    void resortIsDebouncedAndAnnouncesTheDuration()
    {
        SubtitleTableModel model;
        QSignalSpy sorted(&model, &SubtitleTableModel::innerDlgSorted);
        QSignalSpy duration(&model, &SubtitleTableModel::onSubtitleDurationChange);
        model.load(documentOf({line(0, 1000), line(2000, 3000), line(5000, 6000)}));
        // All five edits happen before the event loop runs again, so together with the load they
        // must lead to a single sort. The last one leaves the line at 40 to 1000, which is why the
        // lookup at 40 below finds row 0.
        for (int i = 0; i < 5; ++i)
            model.updateDialog(0, line(i * 10, 1000));
        QCOMPARE(sorted.count(), 0);
        QTRY_COMPARE(sorted.count(), 1);
        QCOMPARE(duration.count(), 1);
        QCOMPARE(rowsOf(model.rowsAtTime(40)), QList<int>{0});

        // This removes the line that ends last. The count stays at 1 right after the call because
        // the resort is still pending.
        model.removeRows(2, 1);
        QCOMPARE(duration.count(), 1);
        QTRY_COMPARE(duration.count(), 2);
        // The wait gives a surplus timer time to fire; without it a second announcement would go
        // unnoticed.
        QTest::qWait(250);
        QCOMPARE(duration.count(), 2);
        QCOMPARE(sorted.count(), 2);
    }

    void resortAfterEditsMatchesAFreshIndex_data()
    {
        // Each edit is (row, start, end); then optionally a row goes in or out before the resort.
        QTest::addColumn<QList<QList<int>>>("edits");
        QTest::addColumn<QString>("then");
        QTest::newRow("one line later") << QList<QList<int>>{{1, 7500, 7900}} << QString();
        QTest::newRow("one line earlier") << QList<QList<int>>{{9, 0, 100}} << QString();
        QTest::newRow("only the end") << QList<QList<int>>{{4, 4000, 100}} << QString();
        QTest::newRow("onto an equal start, before by end")
            << QList<QList<int>>{{8, 3000, 3100}} << QString();
        QTest::newRow("onto an equal start and end, after by row")
            << QList<QList<int>>{{0, 5000, 5500}} << QString();
        // Row 2 is moved to 9000 and then to 50, so only its last position may be left in the
        // index.
        QTest::newRow("several lines, one twice")
            << QList<QList<int>>{{2, 9000, 9100}, {6, 100, 200}, {2, 50, 60}, {11, 3000, 3500}}
            << QString();
        // Eight of the twelve lines get falling starts from 11000 to 4000, which reverses their
        // order among themselves. Their ends of 1 lie before their starts.
        QTest::newRow("most lines")
            << QList<QList<int>>{{0, 11000, 1}, {1, 10000, 1}, {2, 9000, 1}, {3, 8000, 1},
                                 {4, 7000, 1}, {5, 6000, 1}, {6, 5000, 1}, {7, 4000, 1}}
            << QString();
        // The insertion happens above the edited line and pushes it from row 5 to row 6, so a row
        // number remembered from the edit no longer fits.
        QTest::newRow("then a line inserted") << QList<QList<int>>{{5, 200, 300}}
                                              << QStringLiteral("insert");
        // The row removed is the one just edited; afterwards row 5 holds a different line.
        QTest::newRow("then a line removed") << QList<QList<int>>{{5, 200, 300}}
                                             << QStringLiteral("remove");
        QTest::newRow("a time cell written directly")
            << QList<QList<int>>{{7, 0, 0}} << QStringLiteral("cell");
    }

    void resortAfterEditsMatchesAFreshIndex()
    {
        QFETCH(QList<QList<int>>, edits);
        QFETCH(QString, then);
        QList<SubtitleDialog> lines;
        // Rows share a start in pairs while their ends vary. Rows 2 and 3 both start at 1000 but
        // end at 1700 and 1500, so row 3 comes before row 2 in the index.
        for (int i = 0; i < 12; ++i)
            lines << line(i / 2 * 1000, i / 2 * 1000 + 500 + i % 3 * 100);
        SubtitleTableModel model;
        model.load(documentOf(lines));
        // The index exists before the edits, so the later sort starts from an older index rather
        // than from none.
        model.sortRowIndex();
        for (const QList<int>& edit : edits)
            model.updateDialog(edit.at(0), line(edit.at(1), edit.at(2)));
        if (then == QLatin1String("insert"))
            model.insertDialog(3, line(250, 260), false, QString());
        else if (then == QLatin1String("remove"))
            model.removeRows(5, 1);
        else if (then == QLatin1String("cell"))
            model.item(7, SubtitleTableModel::FromColumn)
                ->setData(5200, SubtitleTableModel::kRawValueRole);
        model.sortRowIndex();
        // The value 5200 is later than the largest start in the document, 5000, so the entry has
        // to be the last one.
        if (then == QLatin1String("cell")) {
            // The line keeps its old start; the index reads the cell.
            QCOMPARE(model.timeIndex().at(model.rowCount() - 1).start, 5200);
            // A fresh index is built from the lines, where row 7 still starts at 0, so the
            // comparison below can't hold in this case.
            return;
        }
        QCOMPARE(keysOf(model.timeIndex()), freshIndexOf(model));
        // Walking all neighbours checks that the lookup by row agrees with the order of the index.
        for (int position = 0; position + 1 < model.timeIndex().size(); ++position)
            QCOMPARE(model.nextRowInTimeOrder(model.timeIndex().at(position).row),
                     model.timeIndex().at(position + 1).row);
        const Entry last = model.timeIndex().last();
        // A line must be found at its own start unless its end isn't later. With "most lines" the
        // last entry is row 0, from 11000 to 1, and must not be found.
        QCOMPARE(rowsOf(model.rowsAtTime(last.start)).contains(last.row), last.end > last.start);
    }

    void textOnlyEditsDoNotResort()
    {
        SubtitleTableModel model;
        QSignalSpy sorted(&model, &SubtitleTableModel::innerDlgSorted);
        model.load(documentOf({line(0, 1000)}));
        // The load triggers a sort of its own; waiting for it first means that anything counted
        // later comes from the text edit.
        QTRY_COMPARE(sorted.count(), 1);
        model.updateDialog(0, line(0, 1000, "other text"));
        QTest::qWait(250);
        QCOMPARE(sorted.count(), 1);
    }

    void lockIconsOnTheHeaders()
    {
        SubtitleTableModel model;
        // The header item is read anew on every call, so the lambda sees the icon as it is after
        // each change of the lock.
        const auto icon = [&model](int column) {
            return model.horizontalHeaderItem(column)->icon();
        };
        SubCtx::SubtitleLock lock;
        lock.lockTime = true;
        model.setSubtitleLock(lock);
        QVERIFY(!icon(SubtitleTableModel::FromColumn).isNull());
        // An icon of a file that is not there is not null, but paints nothing.
        QVERIFY(!icon(SubtitleTableModel::FromColumn).pixmap(QSize(16, 16)).isNull());
        QVERIFY(icon(SubtitleTableModel::DialogColumn).isNull());
        QVERIFY(model.subtitleLock().lockTime);

        // Turning one flag off and the other on in the same call checks that an old icon is taken
        // away as well as a new one set.
        lock.lockTime = false;
        lock.lockContent = true;
        model.setSubtitleLock(lock);
        QVERIFY(icon(SubtitleTableModel::FromColumn).isNull());
        QVERIFY(!icon(SubtitleTableModel::DialogColumn).isNull());
    }

    void dubLineSpacing_data()
    {
        QTest::addColumn<int>("row");
        QTest::addColumn<QString>("expected");
        QTest::newRow("not dubbed, though a dubbed line follows") << 0 << "0";
        // The line at 2000 has status 0 and is skipped, so the distance runs from 1000 to 5000.
        QTest::newRow("up to the next dubbed line") << 1 << "4000";
        // Status -1 counts as dubbed: from its start at 5000 to the next dubbed start at 6000.
        QTest::newRow("no dubbing required counts as dubbed") << 2 << "1000";
        // Nothing dubbed follows, so its own 6500 - 6000 is used.
        QTest::newRow("the last dubbed line keeps its own length") << 3 << "500";
    }

    void dubLineSpacing()
    {
        QFETCH(int, row);
        QFETCH(QString, expected);
        SubtitleTableModel model;
        // Rows out of time order: spacing follows the index, not the rows.
        model.load(documentOf({dubbed(0, 500, 0), dubbed(1000, 1500, 3), dubbed(5000, 5800, -1),
                               dubbed(6000, 6500, 1), dubbed(2000, 2500, 0)}));
        model.sortRowIndex();
        QCOMPARE(model.item(row, SubtitleTableModel::DubLineSpacingColumn)->text(), expected);
        QCOMPARE(model.item(row, SubtitleTableModel::DubCloneLineSpacingColumn)->text(),
                 QString("0"));
        // The same search is available directly: from row 1 it passes over the undubbed line at
        // 2000 and hands the line at 5000 back through the reference.
        SubtitleDialog next;
        QCOMPARE(model.nextDubbedDialogAfter(model.dialogAt(1), next, false), true);
        QCOMPARE(next.start, 5000);
    }

    void staleSyllableAnswersAreDropped()
    {
        SubtitleTableModel model;
        model.load(documentOf({line(0, 1000, "ab")}));
        QSignalSpy requests(&model, &SubtitleTableModel::onCutForDubSyllable);
        // Asking for cuts that aren't there returns an empty result and sends a request. Asking
        // again while that request is open sends no second one.
        QVERIFY(model.syllableCutsOfRow(0, {"ab"}, 0).isEmpty());
        QCOMPARE(requests.count(), 1);
        QVERIFY(model.syllableCutsOfRow(0, {"ab"}, 0).isEmpty());
        QCOMPARE(requests.count(), 1);

        model.updateDialog(0, line(0, 1000, "abc"));
        QVERIFY(model.syllableCutsOfRow(0, {"abc"}, 0).isEmpty());
        QCOMPARE(requests.count(), 2);
        // A request carries the row's item and a number. The item is the same for both answers
        // here, so the number alone tells the outdated answer from the current one.
        QStandardItem* key = requests.at(0).at(0).value<QStandardItem*>();
        const CutResult old{{"ab", {{"ab", 0}}}};
        model.onFinishedCutForDubSyllable(key, requests.at(0).at(1).toInt(), old);
        // The late answer wasn't stored, not even for the old text, and no third request goes out
        // while the second is open.
        QVERIFY(model.syllableCutsOfRow(0, {"ab"}, 0).isEmpty());
        QCOMPARE(requests.count(), 2);

        const CutResult latest{{"abc", {{"abc", 0}}}};
        model.onFinishedCutForDubSyllable(key, requests.at(1).at(1).toInt(), latest);
        QCOMPARE(model.syllableCutsOfRow(0, {"abc"}, 0).size(), 1);
    }

    void wordCutsAreStaleWhenTheLinesDiffer()
    {
        SubtitleTableModel model;
        model.load(documentOf({line(0, 1000, "one")}));
        QSignalSpy start(&model, &SubtitleTableModel::onStartCutForWords);
        // The item in the row's first column tells the model which row an answer belongs to.
        QStandardItem* key = model.item(0, 0);
        const CutResult cut{{"one", {{"one", 0}}}};
        QSignalSpy answers(&model, &QAbstractItemModel::dataChanged);
        QVERIFY(model.wordCutsOfRow(0, {"one"}).isEmpty());
        // The worker answers with the number its request carried.
        const QList<WordCutRequest> requests = model.wordCutRequests(0, 0, {});
        QCOMPARE(requests.size(), 1);
        model.onFinishedCutForWords(key, requests.first().number, cut);
        QCOMPARE(model.wordCutsOfRow(0, {"one"}).size(), 1);
        // The stored cut belongs to "one", so it isn't handed out for other text.
        QVERIFY(model.wordCutsOfRow(0, {"two"}).isEmpty());
        QCOMPARE(model.item(0, SubtitleTableModel::DialogColumn)
                     ->data(SubtitleTableModel::kCutStateRole).toInt(), 0);
        QCOMPARE(start.count(), 0);
        // The lookups before and after the answer both found nothing usable, yet the start signal
        // comes once, after a delay. The wait that follows would reveal a second one.
        QTRY_COMPARE(start.count(), 1);
        QTest::qWait(600);
        QCOMPARE(start.count(), 1);
    }

    void pronunciationConditions()
    {
        SubtitleData data = documentOf({line(0, 1000, "ab abc")});
        // Only id 1 gets a dictionary below; id 99 refers to none.
        data.primaryPart.dialogs[0].dictIds = {1, 99};
        SubCtx::PronouncingDictionary dictionary;
        dictionary.id = 1;
        dictionary.entries << SubCtx::PronouncingDictionary::Entry{0, "ab", "cardinal"}
                           << SubCtx::PronouncingDictionary::Entry{5, "abc", "ABC"}
                           << SubCtx::PronouncingDictionary::Entry{4, "b", "bi"};
        // The line finds the dictionary by its id, so the map key "d" plays no part in the match.
        data.dubDictionaries.insert("d", dictionary);
        SubtitleTableModel model;
        model.load(data);

        SubtitleTableModel::KeyMarkups pairs;
        QList<HighlightHelper::HighlightCondition> conditions =
            model.dubHighlightConditions(0, pairs, false, true);
        // The pairs come out by falling key length: abc, ab, b. Each shorter key is contained in
        // the longer ones and would match inside them if it were tried first.
        QCOMPARE(pairs.size(), 3);
        QCOMPARE(pairs.at(0), qMakePair(QString("abc"), QString("ABC")));
        QCOMPARE(pairs.at(1).second, QString("<say-as interpret-as=\"cardinal\">ab</say-as>"));
        QCOMPARE(pairs.at(2).second, QString("<phoneme alphabet=\"ipa\" ph=\"bi\">b</phoneme>"));
        QCOMPARE(conditions.at(2).type, 3);
        QVERIFY(conditions.at(0).caseSensitive);
        QCOMPARE(conditions.at(0).scope, 3);
        // Building the conditions also stores them in the cell, so a change of dictionaries has to
        // discard them.
        QVERIFY(model.item(0, SubtitleTableModel::DubTextColumn)
                    ->data(SubtitleTableModel::kDubConditionsRole).isValid());

        model.dubHighlightConditionsForLine(model.dialogAt(0), pairs, true);
        // The list is replaced rather than extended: it held three pairs before this call.
        QCOMPARE(pairs.size(), 1);

        // Dictionary 99 is unknown: the line lets go of it.
        model.onDubDictionariesChanged({1});
        QCOMPARE(model.dialogAt(0).dictIds, QSet<qint64>{1});
        QVERIFY(!model.item(0, SubtitleTableModel::DubTextColumn)
                     ->data(SubtitleTableModel::kDubConditionsRole).isValid());
    }
};

// The class with Q_OBJECT is declared in a .cpp file, so the generated moc code has to be included
// after it for the test to link.
QTEST_MAIN(TestSubtitleTableModelTimeIndex)
#include "tst_subtitletablemodel_timeindex.moc"
