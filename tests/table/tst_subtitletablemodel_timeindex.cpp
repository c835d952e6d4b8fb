#include "app/globalsettings.h"
#include "table/subtitletablemodel.h"

#include <QSignalSpy>
#include <QtTest>

using SubCtx::SubtitleData;
using SubCtx::SubtitleDialog;
using Entry = SubtitleTableModel::TimeIndexEntry;
using CutResult = SubtitleTableModel::CutResult;

namespace {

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

QList<int> rowsOf(const QList<Entry>& entries)
{
    QList<int> rows;
    for (const Entry& entry : entries)
        rows << entry.row;
    return rows;
}

SubtitleDialog dubbed(int start, int end, int status)
{
    SubtitleDialog result = line(start, end);
    result.dubTrans.status = status;
    result.key = QStringLiteral("{line at %1}").arg(start);
    return result;
}

} // namespace

class TestSubtitleTableModelTimeIndex : public QObject {
    Q_OBJECT

private slots:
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
        QCOMPARE(order, (QList<int>{2, 3, 1, 0, 4}));
        QCOMPARE(model.nextRowInTimeOrder(2), 3);
        QCOMPARE(model.nextRowInTimeOrder(0), 4);
        QCOMPARE(model.nextRowInTimeOrder(4), -1);
        QCOMPARE(model.nextRowInTimeOrder(17), -1);
        QCOMPARE(model.nextRowInTimeOrder(-1), -1);
    }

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
        QCOMPARE(duration.count(), 0);
    }

    void resortIsDebouncedAndAnnouncesTheDuration()
    {
        SubtitleTableModel model;
        QSignalSpy sorted(&model, &SubtitleTableModel::innerDlgSorted);
        QSignalSpy duration(&model, &SubtitleTableModel::onSubtitleDurationChange);
        model.load(documentOf({line(0, 1000), line(2000, 3000), line(5000, 6000)}));
        for (int i = 0; i < 5; ++i)
            model.updateDialog(0, line(i * 10, 1000));
        QCOMPARE(sorted.count(), 0);
        QTRY_COMPARE(sorted.count(), 1);
        QCOMPARE(duration.count(), 1);
        QCOMPARE(rowsOf(model.rowsAtTime(40)), QList<int>{0});

        model.removeRows(2, 1);
        QCOMPARE(duration.count(), 1);
        QTRY_COMPARE(duration.count(), 2);
        QTest::qWait(250);
        QCOMPARE(duration.count(), 2);
        QCOMPARE(sorted.count(), 2);
    }

    void textOnlyEditsDoNotResort()
    {
        SubtitleTableModel model;
        QSignalSpy sorted(&model, &SubtitleTableModel::innerDlgSorted);
        model.load(documentOf({line(0, 1000)}));
        QTRY_COMPARE(sorted.count(), 1);
        model.updateDialog(0, line(0, 1000, "other text"));
        QTest::qWait(250);
        QCOMPARE(sorted.count(), 1);
    }

    void lockIconsOnTheHeaders()
    {
        SubtitleTableModel model;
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
        QTest::newRow("up to the next dubbed line") << 1 << "4000";
        QTest::newRow("no dubbing required counts as dubbed") << 2 << "1000";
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
        SubtitleDialog next;
        QCOMPARE(model.nextDubbedDialogAfter(model.dialogAt(1), next, false), true);
        QCOMPARE(next.start, 5000);
    }

    void staleSyllableAnswersAreDropped()
    {
        SubtitleTableModel model;
        model.load(documentOf({line(0, 1000, "ab")}));
        QSignalSpy requests(&model, &SubtitleTableModel::onCutForDubSyllable);
        QVERIFY(model.syllableCutsOfRow(0, {"ab"}, 0).isEmpty());
        QCOMPARE(requests.count(), 1);
        QVERIFY(model.syllableCutsOfRow(0, {"ab"}, 0).isEmpty());
        QCOMPARE(requests.count(), 1);

        model.updateDialog(0, line(0, 1000, "abc"));
        QVERIFY(model.syllableCutsOfRow(0, {"abc"}, 0).isEmpty());
        QCOMPARE(requests.count(), 2);
        QStandardItem* key = requests.at(0).at(0).value<QStandardItem*>();
        const CutResult old{{"ab", {{"ab", 0}}}};
        model.onFinishedCutForDubSyllable(key, requests.at(0).at(1).toInt(), old);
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
        QStandardItem* key = model.item(0, 0);
        const CutResult cut{{"one", {{"one", 0}}}};
        QSignalSpy answers(&model, &QAbstractItemModel::dataChanged);
        QVERIFY(model.wordCutsOfRow(0, {"one"}).isEmpty());
        // The worker answers with the number its request carried.
        const QList<WordCutRequest> requests = model.wordCutRequests(0, 0, {});
        QCOMPARE(requests.size(), 1);
        model.onFinishedCutForWords(key, requests.first().number, cut);
        QCOMPARE(model.wordCutsOfRow(0, {"one"}).size(), 1);
        QVERIFY(model.wordCutsOfRow(0, {"two"}).isEmpty());
        QCOMPARE(model.item(0, SubtitleTableModel::DialogColumn)
                     ->data(SubtitleTableModel::kCutStateRole).toInt(), 0);
        QCOMPARE(start.count(), 0);
        QTRY_COMPARE(start.count(), 1);
        QTest::qWait(600);
        QCOMPARE(start.count(), 1);
    }

    void pronunciationConditions()
    {
        SubtitleData data = documentOf({line(0, 1000, "ab abc")});
        data.primaryPart.dialogs[0].dictIds = {1, 99};
        SubCtx::PronouncingDictionary dictionary;
        dictionary.id = 1;
        dictionary.entries << SubCtx::PronouncingDictionary::Entry{0, "ab", "cardinal"}
                           << SubCtx::PronouncingDictionary::Entry{5, "abc", "ABC"}
                           << SubCtx::PronouncingDictionary::Entry{4, "b", "bi"};
        data.dubDictionaries.insert("d", dictionary);
        SubtitleTableModel model;
        model.load(data);

        SubtitleTableModel::KeyMarkups pairs;
        QList<HighlightHelper::HighlightCondition> conditions =
            model.dubHighlightConditions(0, pairs, false, true);
        QCOMPARE(pairs.size(), 3);
        QCOMPARE(pairs.at(0), qMakePair(QString("abc"), QString("ABC")));
        QCOMPARE(pairs.at(1).second, QString("<say-as interpret-as=\"cardinal\">ab</say-as>"));
        QCOMPARE(pairs.at(2).second, QString("<phoneme alphabet=\"ipa\" ph=\"bi\">b</phoneme>"));
        QCOMPARE(conditions.at(2).type, 3);
        QVERIFY(conditions.at(0).caseSensitive);
        QCOMPARE(conditions.at(0).scope, 3);
        QVERIFY(model.item(0, SubtitleTableModel::DubTextColumn)
                    ->data(SubtitleTableModel::kDubConditionsRole).isValid());

        model.dubHighlightConditionsForLine(model.dialogAt(0), pairs, true);
        QCOMPARE(pairs.size(), 1);

        // Dictionary 99 is unknown: the line lets go of it.
        model.onDubDictionariesChanged({1});
        QCOMPARE(model.dialogAt(0).dictIds, QSet<qint64>{1});
        QVERIFY(!model.item(0, SubtitleTableModel::DubTextColumn)
                     ->data(SubtitleTableModel::kDubConditionsRole).isValid());
    }
};

QTEST_MAIN(TestSubtitleTableModelTimeIndex)
#include "tst_subtitletablemodel_timeindex.moc"
