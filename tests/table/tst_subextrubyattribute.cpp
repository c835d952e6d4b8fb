/*
 * Checks copying, assigning and comparing of the ruby attribute, an object with a QObject parent
 * and name that sits by value inside a subtitle line. Its items are its value; parent and object
 * name belong to the one object and do not travel. The equality tests change one property at a
 * time against a fixed set of items or pieces, so a property left out of a comparison shows up as
 * a failing row of its own.
 */
#include "document/subctx.h"
#include "document/subextrubyattribute.h"

#include <QtTest>

using RubyItems = QMap<int, SubExtRubyItem>;
using Pieces = QList<SubCtx::AssPiece>;

namespace {

// The size is a QVariant so that a case can pass 20.0 for 20 and change the type without the
// value.
SubExtRubyItem rubyItem(int id, const QString& text, const QVariant& size = 20)
{
    SubExtRubyItem item;
    item.id = id;
    item.text = text;
    item.attributes.insert("ruby_fn", "Noto Sans CJK JP");
    item.attributes.insert("ruby_fs", size);
    return item;
}

const RubyItems twoItems{{1, rubyItem(1, "かん")}, {2, rubyItem(2, "じ")}};

SubCtx::AssPiece piece(const QString& drawText, const QList<SubCtx::AssPieceItem>& items)
{
    return SubCtx::AssPiece{"{\\fs20}", drawText, items};
}

} // namespace

// The alias is needed: the macro takes one argument, and the comma between the map's two types
// would split it.
Q_DECLARE_METATYPE(RubyItems)
Q_DECLARE_METATYPE(Pieces)

class TestSubExtRubyAttribute : public QObject
{
    Q_OBJECT

private slots:
    void copyStandsAlone();
    void assignmentKeepsTheObject();
    void selfAssignment();
    void equality_data();
    void equality();
    void pieceEquality_data();
    void pieceEquality();
};

void TestSubExtRubyAttribute::copyStandsAlone()
{
    QObject owner;
    SubCtx::SubtitleDialog dialog;
    dialog.ext.ruby.setItems(twoItems);
    dialog.ext.ruby.setParent(&owner);
    dialog.ext.ruby.setObjectName("source");

    const SubCtx::SubtitleDialog copy = dialog;
    // A parent deletes its children, and this one is a member of a local variable, so it is taken
    // off the owner again.
    dialog.ext.ruby.setParent(nullptr);

    QCOMPARE(copy.ext.ruby.items(), twoItems);
    QCOMPARE(copy.ext.ruby.parent(), nullptr);
    QVERIFY(copy.ext.ruby.objectName().isEmpty());
    QVERIFY(copy.ext.ruby == dialog.ext.ruby);
}

void TestSubExtRubyAttribute::assignmentKeepsTheObject()
{
    QObject owner;
    SubExtRubyAttribute target;
    target.setParent(&owner);
    target.setObjectName("target");
    SubExtRubyAttribute source;
    source.setItems(twoItems);

    target = source;
    QCOMPARE(target.items(), twoItems);
    QCOMPARE(target.parent(), &owner);
    QCOMPARE(target.objectName(), QString("target"));
    target.setParent(nullptr);
}

void TestSubExtRubyAttribute::selfAssignment()
{
    SubExtRubyAttribute attribute;
    attribute.setItems(twoItems);
    SubExtRubyAttribute& same = attribute;
    // An assignment that emptied the target before reading the source would lose the items here.
    attribute = same;
    QCOMPARE(attribute.items(), twoItems);
}

void TestSubExtRubyAttribute::equality_data()
{
    QTest::addColumn<RubyItems>("other");
    QTest::addColumn<bool>("equal");

    QTest::newRow("same items") << twoItems << true;
    // The map key counts by itself: the items are the same but lie under 3 and 4 instead of 1 and
    // 2.
    QTest::newRow("same items under other ids")
        << RubyItems{{3, rubyItem(1, "かん")}, {4, rubyItem(2, "じ")}} << false;
    QTest::newRow("item id") << RubyItems{{1, rubyItem(5, "かん")}, {2, rubyItem(2, "じ")}}
                             << false;
    QTest::newRow("ruby text") << RubyItems{{1, rubyItem(1, "から")}, {2, rubyItem(2, "じ")}}
                               << false;
    QTest::newRow("attribute value")
        << RubyItems{{1, rubyItem(1, "かん", 24)}, {2, rubyItem(2, "じ")}} << false;
    // QVariant compares numbers of different types by value, so the double 20.0 equals the int 20.
    QTest::newRow("attribute of another type, same value")
        << RubyItems{{1, rubyItem(1, "かん", 20.0)}, {2, rubyItem(2, "じ")}} << true;
    QTest::newRow("one item fewer") << RubyItems{{1, rubyItem(1, "かん")}} << false;
    QTest::newRow("no items") << RubyItems{} << false;
}

void TestSubExtRubyAttribute::equality()
{
    QFETCH(RubyItems, other);
    QFETCH(bool, equal);
    SubExtRubyAttribute a;
    a.setItems(twoItems);
    SubExtRubyAttribute b;
    b.setItems(other);
    // Both orders are tried, because a comparison that walked only the left side's items would
    // find a smaller set equal to a larger one.
    QCOMPARE(a == b, equal);
    QCOMPARE(a != b, !equal);
    QCOMPARE(b == a, equal);
}

void TestSubExtRubyAttribute::pieceEquality_data()
{
    QTest::addColumn<Pieces>("other");
    QTest::addColumn<bool>("equal");

    const QList<SubCtx::AssPieceItem> items{{"漢", 1, false}, {"字", 0, true}};
    QTest::newRow("same") << Pieces{piece("漢字", items)} << true;
    QTest::newRow("draw text only") << Pieces{piece("漢", items)} << false;
    QTest::newRow("compile tag") << Pieces{{"{\\fs21}", "漢字", items}} << false;
    QTest::newRow("item text") << Pieces{piece("漢字", {{"漢", 1, false}, {"子", 0, true}})}
                               << false;
    QTest::newRow("ruby id") << Pieces{piece("漢字", {{"漢", 2, false}, {"字", 0, true}})}
                             << false;
    QTest::newRow("horizontal flag")
        << Pieces{piece("漢字", {{"漢", 1, false}, {"字", 0, false}})} << false;
    QTest::newRow("item missing") << Pieces{piece("漢字", {{"漢", 1, false}})} << false;
    // A further piece with no text and no items still makes the lists differ, as their lengths do.
    QTest::newRow("piece added") << Pieces{piece("漢字", items), piece("", {})} << false;
}

void TestSubExtRubyAttribute::pieceEquality()
{
    QFETCH(Pieces, other);
    QFETCH(bool, equal);
    const Pieces pieces{piece("漢字", {{"漢", 1, false}, {"字", 0, true}})};
    QCOMPARE(pieces == other, equal);
    // The same answer has to come through SubExtData, whose equality takes originalPieces in.
    SubCtx::SubExtData a;
    a.originalPieces = pieces;
    SubCtx::SubExtData b;
    b.originalPieces = other;
    QCOMPARE(a == b, equal);
}

QTEST_MAIN(TestSubExtRubyAttribute)
#include "tst_subextrubyattribute.moc"
