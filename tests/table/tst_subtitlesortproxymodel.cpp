/*
 * Checks how SubtitleSortProxyModel sorts, follows edits and filters, using five short lines.
 * initTestCase loads them once into m_model, which several tests share and none changes;
 * followsEdits, which edits rows, works on a model of its own. Order is compared through
 * originals(), which reads the texts row by row through the proxy, while the filter tests only
 * count rows.
 */
#include "table/subtitlemodelitem.h"
#include "table/subtitlesortproxymodel.h"
#include "table/subtitletablemodel.h"

#include <QStandardItemModel>
#include <QtTest>

using SubCtx::SubtitleDialog;

namespace {

SubtitleDialog line(int start, int end, const QString& original)
{
    SubtitleDialog result;
    result.start = start;
    result.end = end;
    result.ext.original = original;
    return result;
}

QStringList originals(const QSortFilterProxyModel& proxy)
{
    QStringList texts;
    for (int row = 0; row < proxy.rowCount(); ++row)
        texts << proxy.index(row, SubtitleTableModel::DialogColumn).data().toString();
    return texts;
}

} // namespace

class TestSubtitleSortProxyModel : public QObject {
    Q_OBJECT

private slots:
    void initTestCase()
    {
        SubCtx::SubtitleData data;
        // By start and then end these sort as 500, 1000-2000 twice, 1000-5000, 3000. The twins tie
        // on both times, so only their source order can separate them.
        data.primaryPart.dialogs << line(3000, 4000, "c") << line(1000, 5000, "b-long")
                                 << line(1000, 2000, "b-short") << line(500, 600, "a")
                                 << line(1000, 2000, "b-twin");
        m_model.load(data);
    }

    void ordersByTimeWhateverTheColumn_data()
    {
        QTest::addColumn<int>("column");
        QTest::addColumn<int>("order");
        QTest::addColumn<QStringList>("expected");
        const QStringList ascending{"a", "b-short", "b-twin", "b-long", "c"};
        QTest::newRow("from") << int(SubtitleTableModel::FromColumn) << int(Qt::AscendingOrder)
                              << ascending;
        QTest::newRow("subtitle") << int(SubtitleTableModel::DialogColumn)
                                  << int(Qt::AscendingOrder) << ascending;
        // By length alone b-long (4000) would come last, after c (1000); the expected list still
        // ends with c.
        QTest::newRow("duration") << int(SubtitleTableModel::DurationColumn)
                                  << int(Qt::AscendingOrder) << ascending;
        // This is not the ascending list reversed: the tied b-short and b-twin keep their source
        // order in both directions.
        QTest::newRow("descending") << int(SubtitleTableModel::IndexColumn)
                                    << int(Qt::DescendingOrder)
                                    << QStringList{"c", "b-long", "b-short", "b-twin", "a"};
    }

    void ordersByTimeWhateverTheColumn()
    {
        QFETCH(int, column);
        QFETCH(int, order);
        QFETCH(QStringList, expected);
        SubtitleSortProxyModel proxy;
        proxy.setSourceModel(&m_model);
        proxy.setSortRole(SubtitleModelBase::kRawValueRole);
        proxy.sort(column, Qt::SortOrder(order));
        QCOMPARE(originals(proxy), expected);
    }

    void followsEdits()
    {
        SubtitleTableModel model;
        SubCtx::SubtitleData data;
        m_model.subtitleData(data, {});
        model.load(data);
        SubtitleSortProxyModel proxy;
        proxy.setSourceModel(&model);
        proxy.sort(SubtitleTableModel::FromColumn);
        // Source row 3 is "a" at 500. Moved to 9000 it must end up last without another call to
        // sort().
        model.updateDialog(3, line(9000, 9500, "a"));
        model.insertDialog(0, line(0, 10, "first"), false, "-1");
        QCOMPARE(originals(proxy), (QStringList{"first", "b-short", "b-twin", "b-long", "c", "a"}));
    }

    void filterTakesTheLineItem()
    {
        SubtitleSortProxyModel proxy(nullptr, [](SubtitleModelItem* row) {
            // Holds for b-long, b-short and b-twin, hence three rows.
            return row->dialog().start == 1000;
        });
        proxy.setSourceModel(&m_model);
        QCOMPARE(proxy.rowCount(), 3);
    }

    void otherSourceModels()
    {
        QStandardItemModel plain(3, 2);
        // This filter accepts whatever it is given, so the zero rows below show that rows of a
        // plain model are dropped regardless of its answer.
        SubtitleSortProxyModel filtered(nullptr, [](SubtitleModelItem*) { return true; });
        filtered.setSourceModel(&plain);
        QCOMPARE(filtered.rowCount(), 0);
        SubtitleSortProxyModel unfiltered;
        unfiltered.setSourceModel(&plain);
        QCOMPARE(unfiltered.rowCount(), 3);
    }

private:
    SubtitleTableModel m_model;
};

QTEST_MAIN(TestSubtitleSortProxyModel)
#include "tst_subtitlesortproxymodel.moc"
