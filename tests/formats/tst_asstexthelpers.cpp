/*
 * Exercises AssParser on ASS override blocks: splitting text into pieces or JSON segments, joining
 * them back unchanged, finding, removing and building tags, and gathering ruby spans. The helpers
 * in the unnamed namespace build the inputs, and the data-driven tests fetch rows from the method
 * of the same name ending in _data. The tests share no state, so they can run singly or in another
 * order. Several tests fix opposite choices for similar functions, such as whether the first or
 * the last of two equal tags counts.
 */
#include "formats/assparser.h"

#include <QColor>
#include <QtTest>

namespace {

// toArray() gives an empty array when "parsed" is absent or not an array, so a renamed key shows
// up as failed comparisons, not as a crash.
QJsonArray segmentsOf(const QString& text)
{
    return AssParser::parseText(text).value("parsed").toArray();
}

// Only text and ruby id are set; hori keeps the default of AssPieceItem. An id of 0 marks an item
// without ruby.
SubCtx::AssPieceItem item(const QString& text, int rubyId)
{
    SubCtx::AssPieceItem result;
    result.text = text;
    result.rubyId = rubyId;
    return result;
}

// Leaves torder at its default; readLeadingTags sets it afterwards because the order of the two
// texts matters there.
SubCtx::SubtitleDialog dialog(const QString& translation, const QString& original)
{
    SubCtx::SubtitleDialog line;
    line.ext.translation = translation;
    line.ext.original = original;
    return line;
}

} // namespace

class TestAssTextHelpers : public QObject {
    Q_OBJECT

private slots:
    // Qt Test finds the row provider by name, slot name plus _data, and runs the slot once per
    // row. Renaming one of a pair without the other leaves QFETCH without its data.
    void pieces();
    void pieces_data();
    void piecesWithoutTags();
    void segmentsToStrings();
    void segmentAtPosition_data();
    void segmentAtPosition();
    void findTagValue();
    void removeTag();
    void hasOverrideTags_data();
    void hasOverrideTags();
    void readLeadingTags_data();
    void readLeadingTags();
    void buildOverrideTags_data();
    void buildOverrideTags();
    void singleTags();
    void collectRubySpans();
};

// The three lists run in parallel with one entry per expected piece, so a new row needs lists of
// equal length. Tags are given without their braces.
void TestAssTextHelpers::pieces_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QStringList>("tags");
    QTest::addColumn<QStringList>("texts");
    QTest::addColumn<QStringList>("drawings");
    QTest::addColumn<QString>("written");
    QTest::newRow("two pieces") << "{\\b1}Hi{\\i1}there" << QStringList{"\\b1", "\\i1"}
                                << QStringList{"Hi", "there"} << QStringList{"", ""}
                                << "{\\b1}Hi{\\i1}there";
    // Text without any block still makes one piece. Its tag is empty, and writing it back must not
    // add "{}".
    QTest::newRow("no blocks") << "Plain" << QStringList{""} << QStringList{"Plain"}
                               << QStringList{""} << "Plain";
    // After \p1 the text lands in drawText and the item text stays empty, until \p0 switches back:
    // "x" is an ordinary item again.
    QTest::newRow("drawing") << "{\\p1}m 0 0 l 10 0{\\p0}x" << QStringList{"\\p1", "\\p0"}
                             << QStringList{"", "x"} << QStringList{"m 0 0 l 10 0", ""}
                             << "{\\p1}m 0 0 l 10 0{\\p0}x";
    QTest::newRow("comments and unknown tags stay as they stand")
        << "{note}A{\\b1\\xyz}B" << QStringList{"note", "\\b1\\xyz"} << QStringList{"A", "B"}
        << QStringList{"", ""} << "{note}A{\\b1\\xyz}B";
    QTest::newRow("a comment that reads like a drawing switch stays a comment")
        << "{p1 note}Hello" << QStringList{"p1 note"} << QStringList{"Hello"} << QStringList{""}
        << "{p1 note}Hello";
}

void TestAssTextHelpers::pieces()
{
    QFETCH(QString, text);
    QFETCH(QStringList, tags);
    QFETCH(QStringList, texts);
    QFETCH(QStringList, drawings);
    QFETCH(QString, written);
    const QList<SubCtx::AssPiece> pieces = AssParser::parseTextPieces(text);
    // QCOMPARE leaves the test function on failure, so this check keeps the indexing below inside
    // the lists.
    QCOMPARE(pieces.size(), tags.size());
    for (int i = 0; i < pieces.size(); ++i) {
        QCOMPARE(pieces.at(i).compileTag, tags.at(i));
        QCOMPARE(pieces.at(i).drawText, drawings.at(i));
        // Parsing makes exactly one item per piece, even for a drawing whose item text is empty;
        // first() below relies on that.
        QCOMPARE(pieces.at(i).items.size(), 1);
        QCOMPARE(pieces.at(i).items.first().text, texts.at(i));
        QCOMPARE(pieces.at(i).items.first().rubyId, 0);
        QCOMPARE(pieces.at(i).items.first().hori, false);
    }
    // The piece route and the segment route must both reproduce the input, so a change to one way
    // of writing cannot drift from the other.
    QCOMPARE(AssParser::piecesToText(pieces), written);
    QCOMPARE(AssParser::segmentsToStrings(segmentsOf(text)).join(QString()), written);
}

void TestAssTextHelpers::piecesWithoutTags()
{
    SubCtx::AssPiece piece;
    // Items are joined in order and the drawing follows them: "ab" + "c" + "m 0 0". Ruby ids leave
    // no trace in the text, and an empty tag adds no braces.
    piece.items << item("ab", 1) << item("c", 0);
    piece.drawText = "m 0 0";
    QCOMPARE(AssParser::piecesToText({piece}), QStringLiteral("abcm 0 0"));
    QCOMPARE(AssParser::piecesToText({}), QString());
}

void TestAssTextHelpers::segmentsToStrings()
{
    // Blocks nobody edited are written as they were read.
    QCOMPARE(AssParser::segmentsToStrings(segmentsOf("A{\\pos(1.5,2)\\bord2.5}B{}C")),
             (QStringList{"A", "{\\pos(1.5,2)\\bord2.5}B", "{}C"}));
    // The first brace is plain text because another one opens before any closes. The second
    // segment is the block {\} followed by the text "}".
    QCOMPARE(AssParser::segmentsToStrings(segmentsOf("{{\\}}")), (QStringList{"{", "{\\}}"}));
    // A drawing is written after its block just as text is, and a block holding a single space
    // keeps that space.
    QCOMPARE(AssParser::segmentsToStrings(segmentsOf("{\\p1}m 0 0{ }x")),
             (QStringList{"{\\p1}m 0 0", "{ }x"}));
    QCOMPARE(AssParser::segmentsToStrings(QJsonArray()), QStringList());
}

// Positions count characters of the written text, tags and braces included. The expected segment
// is an index into the parsed array, or -1 when the position lies past the text.
void TestAssTextHelpers::segmentAtPosition_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("position");
    QTest::addColumn<int>("segment");
    QTest::addColumn<bool>("inText");
    // "{\b1}Hi" spans 0-7 with its text at 5-7; "{\i1}there" spans 7-17 with its text at 12-17.
    const QString tagged = QStringLiteral("{\\b1}Hi{\\i1}there");
    QTest::newRow("start, in the tags") << tagged << 0 << 0 << false;
    QTest::newRow("text start") << tagged << 5 << 0 << true;
    QTest::newRow("inside text") << tagged << 6 << 0 << true;
    // Position 7 is both the end of "Hi" and the start of the second block. The earlier segment
    // wins, so a cursor behind "Hi" still belongs to it.
    QTest::newRow("end of first segment") << tagged << 7 << 0 << true;
    QTest::newRow("inside second tags") << tagged << 9 << 1 << false;
    QTest::newRow("second text") << tagged << 15 << 1 << true;
    QTest::newRow("very end") << tagged << 17 << 1 << true;
    // The text is 17 characters long, so 17 is still a valid cursor position and 18 is the first
    // one that finds nothing.
    QTest::newRow("beyond the end") << tagged << 18 << -1 << false;
    QTest::newRow("plain") << "Hello" << 3 << 0 << true;
    QTest::newRow("empty text") << "" << 0 << 0 << true;
    // Written "{" "{\}}" as read: the block stays, or the braces would pair.
    QTest::newRow("text after an empty block that stays") << "{{\\}}" << 4 << 1 << true;
}

void TestAssTextHelpers::segmentAtPosition()
{
    QFETCH(QString, text);
    QFETCH(int, position);
    QFETCH(int, segment);
    QFETCH(bool, inText);
    bool found = false;
    QCOMPARE(AssParser::segmentAtPosition(segmentsOf(text), position, found), segment);
    QCOMPARE(found, inText);
    // The second call starts with the flag at true. In rows that expect false, such as position 9,
    // it must still be true afterwards: the function raises the flag but does not clear it, so
    // callers have to set it to false first.
    bool untouched = true;
    AssParser::segmentAtPosition(segmentsOf(text), position, untouched);
    QVERIFY(untouched);
}

void TestAssTextHelpers::findTagValue()
{
    const QJsonArray segments = segmentsOf("{\\b1}A{\\b0\\pos(1,2)}B");
    // The later \b0 wins over the \b1 of the first segment. Compare frzValue in singleTags, where
    // the first tag counts.
    QCOMPARE(AssParser::findTagValue(segments, "b"), QJsonValue(0));
    QCOMPARE(AssParser::findTagValue(segments, "pos"), QJsonValue(QJsonArray{1, 2}));
    // An absent tag gives undefined, which callers can tell apart from a tag set to 0.
    QVERIFY(AssParser::findTagValue(segments, "i").isUndefined());
    QVERIFY(AssParser::findTagValue(QJsonArray(), "b").isUndefined());
}

void TestAssTextHelpers::removeTag()
{
    const QJsonArray segments = segmentsOf("{\\b1\\i1}A{\\b0}B{\\b1}C");
    // With false the tag goes from every segment. The second block has nothing left, so its braces
    // vanish too, unlike a "{}" that was read from the text and never edited.
    const QJsonArray removed = AssParser::removeTag(segments, "b", false);
    QCOMPARE(AssParser::segmentsToStrings(removed), (QStringList{"{\\i1}A", "B", "C"}));
    // With true the \b1 of the last segment survives while the earlier two are removed.
    const QJsonArray kept = AssParser::removeTag(segments, "b", true);
    QCOMPARE(AssParser::segmentsToStrings(kept), (QStringList{"{\\i1}A", "B", "{\\b1}C"}));
    // Dropping an emptied block must not disturb the segment's own text entry.
    QCOMPARE(removed.at(1).toObject().value("text").toString(), QStringLiteral("B"));
    // The input array is left as it was; the result is a separate array, which is why both calls
    // above can start from the same segments.
    QCOMPARE(AssParser::segmentsToStrings(segments),
             (QStringList{"{\\b1\\i1}A", "{\\b0}B", "{\\b1}C"}));
}

void TestAssTextHelpers::hasOverrideTags_data()
{
    QTest::addColumn<QString>("translation");
    QTest::addColumn<QString>("original");
    QTest::addColumn<bool>("has");
    // A reset on its own does not count as an override, but it does not hide others either: the
    // last row adds \b1 and expects true.
    QTest::newRow("reset only") << ""
                                << "{\\rDefault}Text" << false;
    QTest::newRow("no tags") << "Hello"
                             << "World" << false;
    QTest::newRow("comment block") << ""
                                   << "{note}Text" << false;
    // A block counts for its known tags, so neither comment text nor the unknown \xyz1 is enough.
    QTest::newRow("comment and unknown tag") << ""
                                             << "{note\\xyz1}Text" << false;
    QTest::newRow("italic") << ""
                            << "{\\i1}Text" << true;
    // An unknown tag inside \t must not make the whole transform count as unknown.
    QTest::newRow("transform holding an unknown tag") << ""
                                                      << "{\\t(0,500,\\xyz1\\frz45)}Text"
                                                      << true;
    // The tag sits in the translation alone, so looking at the original text is not enough.
    QTest::newRow("in the translation") << "{\\an8}Up"
                                        << "Down" << true;
    QTest::newRow("reset and more") << ""
                                    << "{\\rAlt\\b1}Text" << true;
}

void TestAssTextHelpers::hasOverrideTags()
{
    QFETCH(QString, translation);
    QFETCH(QString, original);
    QFETCH(bool, has);
    QCOMPARE(AssParser::hasOverrideTags(dialog(translation, original)), has);
}

// A translationLanguage of -1 stands for a single-language document. Otherwise torder decides
// whose tags are read: 1 takes the translation, 2 the original.
void TestAssTextHelpers::readLeadingTags_data()
{
    QTest::addColumn<int>("translationLanguage");
    QTest::addColumn<int>("torder");
    QTest::addColumn<QString>("translation");
    QTest::addColumn<QString>("original");
    QTest::addColumn<QVariantMap>("properties");
    // \c is stored under c1, the same key form as for numbered colours, and its value loses the &H
    // and & around it.
    QTest::newRow("size, colour, alignment")
        << -1 << 1 << ""
        << "{\\fs20\\c&HFFFFFF&\\an8}Text"
        << QVariantMap{{"fs", "20"}, {"c1", "FFFFFF"}, {"an", "8"}};
    // Reading stops at the first visible text, so a size set after "Text" is not picked up.
    QTest::newRow("no leading block") << -1 << 1 << ""
                                      << "Text{\\fs20}" << QVariantMap();
    // Two blocks with no text between them both count as leading, and the later value wins: \b1
    // and then \b0 give 0. An explicit \i0 is stored as 0, not left out.
    QTest::newRow("numbers and flags")
        << -1 << 1 << ""
        << "{\\fnArial\\bord2.5\\fscx120\\b1\\i0\\3a&H80&}{\\b0}x"
        << QVariantMap{{"fn", "Arial"}, {"bord", "2.5"}, {"fscx", "120"},
                       {"b", 0.0},      {"i", 0.0},      {"a3", "80"}};
    // Alignment is the exception to the leading rule: \an2 is found although it comes after the
    // "x".
    QTest::newRow("alignment from the whole text")
        << -1 << 1 << ""
        << "{\\b1}x{\\an2}y" << QVariantMap{{"b", 1.0}, {"an", "2"}};
    QTest::newRow("translation ignored when single-language") << -1 << 1 << "{\\fs30}T"
                                                              << "O" << QVariantMap();
    QTest::newRow("translation first") << 16 << 1 << "{\\fs30}T"
                                       << "{\\fs10}O" << QVariantMap{{"fs", "30"}};
    QTest::newRow("original first") << 16 << 2 << "{\\fs30}T"
                                    << "{\\fs10}O" << QVariantMap{{"fs", "10"}};
}

void TestAssTextHelpers::readLeadingTags()
{
    QFETCH(int, translationLanguage);
    QFETCH(int, torder);
    QFETCH(QString, translation);
    QFETCH(QString, original);
    QFETCH(QVariantMap, properties);
    TranslationProperty languages;
    languages.translationLanguage = translationLanguage;
    // The line must not be const: the result is stored in its tagProperties, not returned.
    SubCtx::SubtitleDialog line = dialog(translation, original);
    line.torder = torder;
    AssParser::readLeadingTags(languages, line);
    QCOMPARE(line.tagProperties, properties);
}

void TestAssTextHelpers::buildOverrideTags_data()
{
    QTest::addColumn<QVariantMap>("properties");
    QTest::addColumn<bool>("horizontal");
    QTest::addColumn<QString>("tags");
    // A leading @ on the font name is the usual mark for a vertical font, so it appears when
    // horizontal is false.
    QTest::newRow("vertical font") << QVariantMap{{"fn", "Arial"}} << false << "\\fn@Arial";
    QTest::newRow("horizontal font") << QVariantMap{{"fn", "Arial"}} << true << "\\fnArial";
    // A false flag writes nothing, not \b0, so the style's own setting stays in force.
    QTest::newRow("false flag adds nothing") << QVariantMap{{"f_b", false}} << true << "";
    QTest::newRow("all flags") << QVariantMap{{"f_s", true},
                                              {"f_u", true},
                                              {"f_i", true},
                                              {"f_b", true}}
                               << true << "\\b1\\i1\\u1\\s1";
    // ASS alpha runs opposite to Qt's: opaque is 00 and fully transparent is FF. A colour without
    // alpha counts as opaque.
    QTest::newRow("opaque white") << QVariantMap{{"fColor1", "#FFFFFF"}} << true
                                  << "\\1c&HFFFFFF&\\1a&H00&";
    QTest::newRow("transparent white")
        << QVariantMap{{"fColor1", "#00FFFFFF"}} << true << "\\1c&HFFFFFF&\\1a&HFF&";
    QTest::newRow("invalid colour") << QVariantMap{{"shadColor", "nonsense"}} << true << "";
    // Colour bytes turn from red-green-blue to blue-green-red, so #102030 becomes 302010. Whole
    // numbers get no decimals, 80.5 keeps its one, and colours follow the sizes, border before
    // shadow.
    QTest::newRow("order and numbers")
        << QVariantMap{{"shadColor", "#102030"},
                       {"blur", 1},
                       {"shad", 2},
                       {"bord", 3},
                       {"fscy", 80.5},
                       {"fscx", 120},
                       {"fsp", 1},
                       {"fs", 24},
                       {"fn", "Noto"},
                       {"bordColor", "#ff0000"}}
        << true
        << "\\fnNoto\\fs24\\fsp1\\fscx120\\fscy80.5\\bord3\\shad2\\blur1"
           "\\3c&H0000FF&\\3a&H00&\\4c&H302010&\\4a&H00&";
    QTest::newRow("empty") << QVariantMap() << true << "";
}

void TestAssTextHelpers::buildOverrideTags()
{
    QFETCH(QVariantMap, properties);
    QFETCH(bool, horizontal);
    QFETCH(QString, tags);
    QCOMPARE(AssParser::buildOverrideTags(properties, horizontal), tags);
}

void TestAssTextHelpers::singleTags()
{
    QCOMPARE(AssParser::colourTags(1, QColor(Qt::red)), QStringLiteral("\\1c&H0000FF&\\1a&H00&"));
    // Alpha 0x40 is 64, and 255 - 64 = 191, which is BF.
    QCOMPARE(AssParser::colourTags(3, QColor(0x12, 0x34, 0x56, 0x40)),
             QStringLiteral("\\3c&H563412&\\3a&HBF&"));

    // A missing tag gives -1, while a tag without a digit gives 0. Callers that need a real
    // alignment must rule out both.
    QCOMPARE(AssParser::alignmentTag("{\\an7}x"), 7);
    QCOMPARE(AssParser::alignmentTag("x"), -1);
    QCOMPARE(AssParser::alignmentTag("{\\an}x"), 0);
    QCOMPARE(AssParser::alignmentTag("\\an"), 0);

    // The text between the parentheses comes back unparsed, and without the closing one there is
    // no result.
    QCOMPARE(AssParser::posTag("{\\pos(10,20)}"), QStringLiteral("10,20"));
    QCOMPARE(AssParser::posTag("{\\pos(10,20"), QString());
    QCOMPARE(AssParser::posTag("x"), QString());

    const QPointF fallback(1, 2);
    // Spaces around the numbers are accepted. The fallback covers a missing tag or a count other
    // than two, but an unreadable number in a pair becomes 0, so (a,4) gives (0,4).
    QCOMPARE(AssParser::orgPoint("{\\org( 10.5 , -3 )}", fallback), QPointF(10.5, -3));
    QCOMPARE(AssParser::orgPoint("x", fallback), fallback);
    QCOMPARE(AssParser::orgPoint("{\\org()}", fallback), fallback);
    QCOMPARE(AssParser::orgPoint("{\\org(1,2,3)}", fallback), fallback);
    QCOMPARE(AssParser::orgPoint("{\\org(a,4)}", fallback), QPointF(0, 4));

    // A tag without a readable number gives 0. With two \frz tags the first one counts.
    QCOMPARE(AssParser::frzValue("{\\frz-30.5}"), -30.5);
    QCOMPARE(AssParser::frzValue("{\\frz}"), 0.0);
    QCOMPARE(AssParser::frzValue("{\\frz--}"), 0.0);
    QCOMPARE(AssParser::frzValue("{\\b1\\frz12\\frz40}"), 12.0);
}

void TestAssTextHelpers::collectRubySpans()
{
    SubExtRubyItem ruby;
    ruby.id = 1;
    ruby.text = "ruby";
    ruby.attributes.insert("ruby_fs", "10");
    const QMap<int, SubExtRubyItem> rubies{{1, ruby}};

    // Starts count characters over the item texts of all pieces: AB fills 0-1, C is 2, D is 3, EF
    // fills 4-5 and G starts at 6. Text without ruby counts too.
    SubCtx::AssPiece first;
    first.items << item("A", 1) << item("B", 1);
    SubCtx::AssPiece second;
    second.items << item("C", 0) << item("D", 1) << item("EF", 2);
    SubCtx::AssPiece third;
    third.items << item("G", 1);

    const QList<AssRubyRef> spans = AssParser::collectRubySpans({first, second, third}, rubies);
    // Items without ruby, or with an id the map lacks, end a span; pieces do not.
    QCOMPARE(spans.size(), 3);
    QCOMPARE(spans.at(0).start, 0);
    QCOMPARE(spans.at(0).baseText, QStringLiteral("AB"));
    QCOMPARE(spans.at(0).ruby, ruby);
    QCOMPARE(spans.at(1).start, 3);
    QCOMPARE(spans.at(1).baseText, QStringLiteral("D"));
    QCOMPARE(spans.at(2).start, 6);
    QCOMPARE(spans.at(2).baseText, QStringLiteral("G"));

    // Neighbouring items with the same id join even over a piece boundary, so A, B and H make one
    // span.
    SubCtx::AssPiece across;
    across.items << item("H", 1);
    QCOMPARE(AssParser::collectRubySpans({first, across}, rubies).first().baseText,
             QStringLiteral("ABH"));

    QVERIFY(AssParser::collectRubySpans({first}, {}).isEmpty());
    // AssRubyRef has to survive the trip through QVariant, which needs it to be a complete,
    // copyable type known to the meta-type system.
    QVERIFY(QVariant::fromValue(spans.at(0)).value<AssRubyRef>() == spans.at(0));
}

// The class is declared in a .cpp, so the moc file has to be included after it to supply the
// meta-object through which Qt Test finds the slots.
QTEST_GUILESS_MAIN(TestAssTextHelpers)
#include "tst_asstexthelpers.moc"
