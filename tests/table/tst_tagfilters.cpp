/*
 * Checks which table lines each filter hides: isFilteredOut returns true for a hidden line and
 * false for a shown one. Tag lists from the data functions become items through itemWithTags, and
 * the tag filters judge them one at a time. The row filter is given items inside a model instead,
 * because a row number exists only there. The last test passes a plain item, a null pointer and an
 * item without a line to the filters.
 */
#include "table/allfilter.h"
#include "table/multitagsfilter.h"
#include "table/specifiedfilter.h"
#include "table/subtitlemodelitem.h"
#include "table/tagfilter.h"

#include <QStandardItemModel>
#include <QtTest>

#include <memory>

using TagPair = QPair<QString, QString>;
using TagPairs = QList<TagPair>;

namespace {

// The caller owns the returned item. A temporary lives to the end of the full expression, so
// .get() inside a QCOMPARE argument stays valid during the check.
std::unique_ptr<SubtitleModelItem> itemWithTags(const TagPairs& tags)
{
    auto* dialog = new SubCtx::SubtitleDialog;
    dialog->tags = tags;
    return std::make_unique<SubtitleModelItem>(dialog);
}

} // namespace

class TestTagFilters : public QObject
{
    Q_OBJECT

private slots:
    void tagFilter_data();
    void tagFilter();
    void multiTagsFilter_data();
    void multiTagsFilter();
    void multiTagsFilterKeysAreReplaced();
    void specifiedFilter();
    void onlyLineItemsPass();
};

// The line is hidden exactly when showTagged equals "has no tags": true with an empty list hides,
// and so does false with a filled one.
void TestTagFilters::tagFilter_data()
{
    QTest::addColumn<bool>("showTagged");
    QTest::addColumn<TagPairs>("tags");
    QTest::addColumn<bool>("hidden");
    QTest::newRow("tagged shown") << true << TagPairs{{"", "A"}} << false;
    QTest::newRow("untagged hidden") << true << TagPairs{} << true;
    QTest::newRow("untagged shown") << false << TagPairs{} << false;
    QTest::newRow("tagged hidden") << false << TagPairs{{"G", "x"}, {"", "B"}} << true;
}

void TestTagFilters::tagFilter()
{
    QFETCH(bool, showTagged);
    QFETCH(TagPairs, tags);
    QFETCH(bool, hidden);
    const TagFilter filter(showTagged);
    QCOMPARE(filter.isFilteredOut(itemWithTags(tags).get()), hidden);
}

// A pair is group first, name second, and an empty group marks a top-level tag. A top-level key
// matches that tag itself and the members of the group so named; a member key matches members by
// name alone, whatever their group.
void TestTagFilters::multiTagsFilter_data()
{
    QTest::addColumn<TagPairs>("keys");
    QTest::addColumn<TagPairs>("tags");
    QTest::addColumn<bool>("hidden");
    const TagPairs topA{{"", "A"}};
    QTest::newRow("top-level key, member of its group") << topA << TagPairs{{"A", "x"}} << false;
    QTest::newRow("top-level key, the tag itself") << topA << TagPairs{{"", "A"}} << false;
    QTest::newRow("top-level key, another tag") << topA << TagPairs{{"", "B"}} << true;
    // The key's name is compared with a member's group, not with its name: B is not A, so the line
    // stays hidden.
    QTest::newRow("top-level key, member named like it")
        << topA << TagPairs{{"B", "A"}} << true;
    QTest::newRow("member key, same name in another group")
        << TagPairs{{"G", "x"}} << TagPairs{{"H", "x"}} << false;
    QTest::newRow("member key, top-level tag of that name")
        << TagPairs{{"G", "x"}} << TagPairs{{"", "x"}} << true;
    // Key and tag are equal here, yet a key with an empty name matches nothing.
    QTest::newRow("key without name") << TagPairs{{"G", ""}} << TagPairs{{"G", ""}} << true;
    QTest::newRow("untagged line") << topA << TagPairs{} << true;
    // One matching pair is enough, at any position: B fits neither key, but y sits in group C,
    // which the second key names.
    QTest::newRow("second tag matches second key")
        << TagPairs{{"", "A"}, {"", "C"}} << TagPairs{{"", "B"}, {"C", "y"}} << false;
    // An empty key list hides even tagged lines; it does not mean "no restriction".
    QTest::newRow("no keys") << TagPairs{} << TagPairs{{"", "A"}} << true;
    // The table's selection words mean nothing here: they are plain groups.
    QTest::newRow("group all is a group") << TagPairs{{"all", "x"}} << TagPairs{{"", "A"}} << true;
    QTest::newRow("group all, member match")
        << TagPairs{{"all", "x"}} << TagPairs{{"G", "x"}} << false;
    QTest::newRow("group no tagged, untagged line")
        << TagPairs{{"no tagged", ""}} << TagPairs{} << true;
}

void TestTagFilters::multiTagsFilter()
{
    QFETCH(TagPairs, keys);
    QFETCH(TagPairs, tags);
    QFETCH(bool, hidden);
    MultiTagsFilter filter;
    filter.setTags(keys);
    QCOMPARE(filter.isFilteredOut(itemWithTags(tags).get()), hidden);
}

// One item serves all four steps, so only the keys can change the answer. Were setTags to add to
// the old keys, A would still match after B and C are set.
void TestTagFilters::multiTagsFilterKeysAreReplaced()
{
    MultiTagsFilter filter;
    const auto item = itemWithTags({{"", "A"}});
    QVERIFY(filter.isFilteredOut(item.get()));
    filter.setTags({{"", "A"}});
    QVERIFY(!filter.isFilteredOut(item.get()));
    filter.setTags({{"", "B"}, {"", "C"}});
    QVERIFY(filter.isFilteredOut(item.get()));
    filter.setTags({});
    QVERIFY(filter.isFilteredOut(item.get()));
}

void TestTagFilters::specifiedFilter()
{
    QStandardItemModel model;
    // release() hands each item to the model, which deletes it.
    for (int row = 0; row < 4; ++row)
        model.appendRow(itemWithTags({}).release());
    SpecifiedFilter filter;
    QVERIFY(filter.isFilteredOut(model.item(0)));
    // Rows 9 and -1 lie outside the four-row model and have no effect, so rows 0 and 2 show while
    // 1 and 3 are hidden.
    filter.setRows({0, 2, 9, -1});
    QList<bool> hidden;
    for (int row = 0; row < model.rowCount(); ++row)
        hidden << filter.isFilteredOut(model.item(row));
    QCOMPARE(hidden, (QList<bool>{false, true, false, true}));
    filter.setRows({3});
    QVERIFY(filter.isFilteredOut(model.item(0)));
    QVERIFY(!filter.isFilteredOut(model.item(3)));
}

void TestTagFilters::onlyLineItemsPass()
{
    QStandardItemModel model;
    model.appendRow(new QStandardItem("plain"));
    const SubtitleModelItem empty(nullptr);

    const AllFilter all;
    const TagFilter untagged(false);
    MultiTagsFilter multi;
    multi.setTags({{"", "A"}});
    SpecifiedFilter specified;
    // Row 0 is the plain item's own row, so it is hidden for its type and not for its position.
    specified.setRows({0});

    QVERIFY(!all.isFilteredOut(model.item(0)));
    QVERIFY(!all.isFilteredOut(nullptr));
    // The casts give the braced list one element type; three different pointer types would not
    // deduce.
    for (const CommonItemFilterBase* filter :
         {static_cast<const CommonItemFilterBase*>(&untagged),
          static_cast<const CommonItemFilterBase*>(&multi),
          static_cast<const CommonItemFilterBase*>(&specified)}) {
        QVERIFY(filter->isFilteredOut(model.item(0)));
        QVERIFY(filter->isFilteredOut(nullptr));
    }
    // An item without a line reads as an untagged line.
    QVERIFY(!untagged.isFilteredOut(&empty));
    QVERIFY(multi.isFilteredOut(&empty));
}

QTEST_GUILESS_MAIN(TestTagFilters)
#include "tst_tagfilters.moc"
