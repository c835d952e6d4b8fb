/*
 * Checks the tag helpers of SubCtx: the built-in tag list, the merge of two documents' lists, the
 * CSS text of a tag's colour and the search for rows that carry selected tags. A tag is known by
 * its group and name together, and an empty group marks a top-level tag. Small builders turn
 * literals into tags and tagged lines, and expected results are whole lists, so their order is
 * checked too. Each _data slot fills the table that Qt Test feeds row by row to the slot named
 * without the suffix.
 */
#include "document/subctx_tags.h"

#include <QtTest>

using SubCtx::SubtitleTag;
using TagPair = QPair<QString, QString>;
using TagPairs = QList<TagPair>;

namespace {

SubtitleTag tag(const QString& group, const QString& name, const QString& color = "#123456")
{
    SubtitleTag t;
    t.top = group;
    t.name = name;
    t.color = QColor(color);
    return t;
}

// Group and name are joined by a slash, so a top-level tag starts with it: group "" and name "b"
// give "/b".
QStringList namesOf(const QList<SubtitleTag>& tags)
{
    QStringList names;
    for (const SubtitleTag& t : tags)
        names << t.top + "/" + t.name;
    return names;
}

SubCtx::SubtitleDialog tagged(const TagPairs& tags)
{
    SubCtx::SubtitleDialog dialog;
    dialog.tags = tags;
    return dialog;
}

// Rows: 0 untagged, 1 the top-level "translation error", 2 one of its members, 3 a member of the
// same name in another group, 4 another top-level tag, 5 a member of another group.
QList<SubCtx::SubtitleDialog> fixtureLines()
{
    // Row 5 carries a grouped and a top-level tag, so one selection can reach it twice and must
    // still list it once.
    return {tagged({}),
            tagged({{"", "translation error"}}),
            tagged({{"translation error", "mistranslation"}}),
            tagged({{"other", "mistranslation"}}),
            tagged({{"", "lyrics"}}),
            tagged({{"low fault", "formal error"}, {"", "lyrics"}})};
}

} // namespace

// QTest::addColumn and QFETCH keep table cells in QVariant, which needs this type known before
// mergeTags_data uses lists of it.
Q_DECLARE_METATYPE(SubCtx::SubtitleTag)

class TestSubCtxTags : public QObject
{
    Q_OBJECT

private slots:
    void defaultTags();
    void defaultTagsAppend();
    void mergeTags_data();
    void mergeTags();
    void mergeTagsOfTwoEmptyDocuments();
    void tagColorCss_data();
    void tagColorCss();
    void rowsMatchingTags_data();
    void rowsMatchingTags();
    void rowsMatchingTagsPerPart();
};

void TestSubCtxTags::defaultTags()
{
    QList<SubtitleTag> tags;
    SubCtx::defaultTags(tags);
    QCOMPARE(tags.size(), 28);

    const SubtitleTag& first = tags.first();
    QCOMPARE(first.name, QStringLiteral("default tag"));
    QVERIFY(first.top.isEmpty());
    QCOMPARE(first.inUse, 1);
    QCOMPARE(first.color, QColor(0x4a, 0xff, 0xff));
    QCOMPARE(first.color.alpha(), 255);

    // Only entry 0 is in use, while each entry counts as built in and has a valid colour.
    for (int i = 0; i < tags.size(); ++i) {
        QCOMPARE(tags[i].builtin, 1);
        QCOMPARE(tags[i].inUse, i == 0 ? 1 : 0);
        QVERIFY(tags[i].color.isValid());
    }
    // Members directly follow their top-level tag: entry 5 opens the group, 6 to 8 name it as
    // theirs, and the empty group of entry 9 ends it.
    QCOMPARE(tags[5].name, QStringLiteral("translation error"));
    for (int i = 6; i <= 8; ++i)
        QCOMPARE(tags[i].top, tags[5].name);
    QVERIFY(tags[9].top.isEmpty());
    QCOMPARE(tags[27].top, QStringLiteral("minority language"));
    QCOMPARE(tags[27].name, QStringLiteral("japanese"));
    QCOMPARE(tags[27].color, QColor("#996666"));
}

void TestSubCtxTags::defaultTagsAppend()
{
    // The built-ins go behind what the list already holds: 1 + 28 = 29. The in-use mark lands on
    // the first built-in, now at index 1, and not on the list's first entry.
    QList<SubtitleTag> tags = {tag("", "own")};
    SubCtx::defaultTags(tags);
    QCOMPARE(tags.size(), 29);
    QCOMPARE(tags[0].inUse, 0);
    QCOMPARE(tags[1].name, QStringLiteral("default tag"));
    QCOMPARE(tags[1].inUse, 1);
}

void TestSubCtxTags::mergeTags_data()
{
    QTest::addColumn<QList<SubtitleTag>>("own");
    QTest::addColumn<QList<SubtitleTag>>("other");
    QTest::addColumn<QStringList>("merged");

    const QList<SubtitleTag> defaultOnly = {tag("", "default tag")};
    // Within one group names match regardless of letter case, and the own spelling is the one that
    // stays.
    QTest::newRow("same tag in other letter case")
        << defaultOnly << QList<SubtitleTag>({tag("", "Default Tag")})
        << QStringList({"/default tag"});
    QTest::newRow("same name in another group")
        << defaultOnly << QList<SubtitleTag>({tag("Group", "default tag")})
        << QStringList({"/default tag", "Group/default tag"});
    // The middle tag is a duplicate and drops out; b stays ahead of a because nothing is sorted.
    QTest::newRow("new tags appended in their order")
        << defaultOnly
        << QList<SubtitleTag>({tag("", "b"), tag("", "DEFAULT TAG"), tag("", "a")})
        << QStringList({"/default tag", "/b", "/a"});
    // One empty list does not bring in the built-ins; that takes two, as
    // mergeTagsOfTwoEmptyDocuments shows.
    QTest::newRow("own list empty") << QList<SubtitleTag>()
                                    << QList<SubtitleTag>({tag("", "x"), tag("x", "y")})
                                    << QStringList({"/x", "x/y"});
    QTest::newRow("other list empty") << defaultOnly << QList<SubtitleTag>()
                                      << QStringList({"/default tag"});
}

void TestSubCtxTags::mergeTags()
{
    QFETCH(QList<SubtitleTag>, own);
    QFETCH(QList<SubtitleTag>, other);
    QFETCH(QStringList, merged);

    SubCtx::SubtitleData document;
    document.tags = own;
    // This tag is in neither list, so the last check proves that the merge leaves the current tag
    // alone.
    document.currentTag = tag("", "current");
    SubCtx::SubtitleData otherDocument;
    otherDocument.tags = other;
    document.mergeTags(otherDocument);
    QCOMPARE(namesOf(document.tags), merged);
    QCOMPARE(document.currentTag.name, QStringLiteral("current"));
}

void TestSubCtxTags::mergeTagsOfTwoEmptyDocuments()
{
    // With no tags on either side the merge falls back to the built-in list and also makes its
    // first entry the current tag.
    SubCtx::SubtitleData document;
    document.mergeTags(SubCtx::SubtitleData());
    QCOMPARE(document.tags.size(), 28);
    QCOMPARE(document.currentTag.name, QStringLiteral("default tag"));
    QCOMPARE(document.currentTag.inUse, 1);
    QCOMPARE(document.currentTag.color, QColor("#4affff"));
}

void TestSubCtxTags::tagColorCss_data()
{
    QTest::addColumn<TagPair>("pair");
    QTest::addColumn<QString>("css");

    // Alpha is written as 0 to 255 and not as a fraction; 0x4a of the built-in colour is 74.
    QTest::newRow("first built-in") << TagPair("", "default tag") << "rgba(74,255,255,255)";
    QTest::newRow("member") << TagPair("translation error", "mistranslation")
                            << "rgba(255,153,102,255)";
    // Unlike the merge, this lookup minds letter case. A pair that names no tag gives an empty
    // string.
    QTest::newRow("other letter case") << TagPair("", "Default Tag") << "";
    QTest::newRow("other group") << TagPair("low fault", "default tag") << "";
    QTest::newRow("translucent") << TagPair("", "glass") << "rgba(1,2,3,128)";
    QTest::newRow("empty pair") << TagPair() << "";
}

void TestSubCtxTags::tagColorCss()
{
    QFETCH(TagPair, pair);
    QFETCH(QString, css);

    SubCtx::SubtitleData document;
    SubCtx::defaultTags(document.tags);
    SubtitleTag glass = tag("", "glass");
    glass.color = QColor(1, 2, 3, 128);
    document.tags.append(glass);
    QCOMPARE(SubCtx::tagColorCss(document, pair), css);
}

void TestSubCtxTags::rowsMatchingTags_data()
{
    QTest::addColumn<TagPairs>("selection");
    QTest::addColumn<QList<int>>("rows");

    // Standing alone, this pair selects each row, the untagged one included.
    QTest::newRow("all") << TagPairs({{"all", ""}}) << QList<int>({0, 1, 2, 3, 4, 5});
    QTest::newRow("no tagged") << TagPairs({{"no tagged", ""}}) << QList<int>({0});
    // The name of this pair still counts: row 0 comes in for having no tags, row 5 for its member
    // "formal error".
    QTest::newRow("no tagged with a member name")
        << TagPairs({{"no tagged", "formal error"}}) << QList<int>({0, 5});
    // An empty group finds the tag itself (row 1) and lines whose group bears its name (row 2).
    // Row 3 has the same member name under another group and stays out.
    QTest::newRow("top-level tag with its members")
        << TagPairs({{"", "translation error"}}) << QList<int>({1, 2});
    // With a group given, only the name decides, so row 3 matches although its group is "other".
    QTest::newRow("member name in any group")
        << TagPairs({{"translation error", "mistranslation"}}) << QList<int>({2, 3});
    QTest::newRow("two pairs, line listed once")
        << TagPairs({{"", "lyrics"}, {"x", "formal error"}}) << QList<int>({4, 5});
    QTest::newRow("all among two pairs is no wildcard")
        << TagPairs({{"all", ""}, {"", "lyrics"}}) << QList<int>({4, 5});
    // An empty name matches nothing, even where the group exists, as it does on row 2.
    QTest::newRow("empty name") << TagPairs({{"translation error", ""}}) << QList<int>();
    QTest::newRow("empty pair") << TagPairs({{"", ""}}) << QList<int>();
    QTest::newRow("other letter case") << TagPairs({{"", "Lyrics"}}) << QList<int>();
    QTest::newRow("empty selection") << TagPairs() << QList<int>();
}

void TestSubCtxTags::rowsMatchingTags()
{
    QFETCH(TagPairs, selection);
    QFETCH(QList<int>, rows);

    // The list starts filled to show that matches are appended and earlier content is kept.
    QList<int> found = {99};
    SubCtx::rowsMatchingTags(fixtureLines(), found, selection);
    QCOMPARE(found, QList<int>({99}) + rows);
}

void TestSubCtxTags::rowsMatchingTagsPerPart()
{
    SubCtx::SubtitleData document;
    document.primaryPart.dialogs = fixtureLines();
    const TagPairs selection = {{"", "lyrics"}};
    QCOMPARE(SubCtx::rowsMatchingTagsPerPart(document, selection),
             QList<QList<int>>({{4, 5}}));

    SubCtx::SubtitlePart second;
    second.dialogs = {tagged({{"", "lyrics"}}), tagged({})};
    // Row numbers start at 0 in each part, and a part without matches still gets an empty list. So
    // index 0 is the primary part and index i + 1 is parts[i].
    document.parts = {second, SubCtx::SubtitlePart()};
    QCOMPARE(SubCtx::rowsMatchingTagsPerPart(document, selection),
             QList<QList<int>>({{4, 5}, {0}, {}}));
}

QTEST_GUILESS_MAIN(TestSubCtxTags)
#include "tst_subctx_tags.moc"
