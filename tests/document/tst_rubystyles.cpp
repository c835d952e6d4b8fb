/*
 * Tests the ruby and vertical styles that are derived from a subtitle document's base styles, and
 * how long they stay in the document. The make functions build a derived style and store it in
 * rubyStyles or verticalStyles, ensureLayoutStyle does so only when it is absent, and
 * releaseLayoutStyle drops one that no line of the primary part needs. switchLayoutStyles combines
 * these when a line changes from one style to another. Each test builds a small document, calls
 * one of these and compares the map keys or single fields.
 */
#include "document/subctx_rubystyles.h"

#include <QtTest>

using namespace SubCtx;

namespace {

// The numbers are stored as integers, whereas some derived fields are expected as formatted text
// such as "11.0000".
SubtitleStyle baseStyle(const QString& name)
{
    return {{"Name", name},          {"Fontname", "Arial"}, {"Fontsize", 22},
            {"PrimaryColour", "&H00FFFFFF"}, {"Outline", 2}, {"Shadow", 2},
            {"Angle", 0},            {"MarginL", 30},       {"MarginR", 30}};
}

// An index of 0 stands for a line that does not count as a previous user of its style, so the
// default is 1.
SubtitleDialog layoutLine(const QString& style, bool hasRuby, bool vertical, int index = 1)
{
    SubtitleDialog d;
    d.index = index;
    d.hasRuby = hasRuby;
    d.vertical = vertical;
    d.assFields.insert("Style", style);
    return d;
}

// Sub type 1 is needed for switchLayoutStyles to act; with 0 it leaves the document alone.
SubtitleData assDocument()
{
    SubtitleData document;
    document.subType = 1;
    document.styles = {baseStyle("A"), baseStyle("B")};
    return document;
}

// Converts to text so that integer and string fields compare alike; a missing field gives an empty
// string.
QString field(const SubtitleStyle& style, const char* key)
{
    return style.value(QLatin1String(key)).toString();
}

} // namespace

class TestRubyStyles : public QObject
{
    Q_OBJECT

private slots:
    void derivedStyles();
    void baseWithoutFontFields();
    void sideMargin_data();
    void sideMargin();
    void missingBaseStyle();
    void ensureKeepsExistingStyle();
    void releaseLayoutStyle_data();
    void releaseLayoutStyle();
    void switchLayoutStyles_data();
    void switchLayoutStyles();
    void switchIgnoresSrtDocuments();
};

void TestRubyStyles::derivedStyles()
{
    SubtitleData document;
    document.styles = {baseStyle("Default")};
    makeRubyStyle("Default", document);
    makeVerticalStyle("Default", document);
    makeVerticalRubyStyle("Default", document);

    // Both ruby variants share one map. The vertical one is kept apart by the "_vert" suffix on
    // its key, while the Name field has a further "_ruby" that the key lacks.
    QCOMPARE(document.rubyStyles.keys(), QStringList({"Default", "Default_vert"}));
    QCOMPARE(document.verticalStyles.keys(), QStringList({"Default"}));

    const SubtitleStyle ruby = document.rubyStyles.value("Default");
    QCOMPARE(field(ruby, "Name"), QString("Default_ruby"));
    // Ruby takes half the base size and outline, 22 to 11 and 2 to 1, and drops the shadow. The
    // remaining fields checked here are copied.
    QCOMPARE(field(ruby, "Fontsize"), QString("11.0000"));
    QCOMPARE(field(ruby, "Outline"), QString("1"));
    QCOMPARE(field(ruby, "Shadow"), QString("0"));
    QCOMPARE(field(ruby, "Fontname"), QString("Arial"));
    QCOMPARE(field(ruby, "Angle"), QString("0"));
    QCOMPARE(field(ruby, "MarginL"), QString("30"));
    QCOMPARE(field(ruby, "PrimaryColour"), QString("&H00FFFFFF"));

    const SubtitleStyle vertical = document.verticalStyles.value("Default");
    QCOMPARE(field(vertical, "Name"), QString("Default_vertical"));
    // The "@" prefix selects the font's vertical glyph variant, and the 270 degree angle turns the
    // line upright. Size and outline stay as in the base.
    QCOMPARE(field(vertical, "Fontname"), QString("@Arial"));
    QCOMPARE(field(vertical, "Angle"), QString("270.00"));
    QCOMPARE(field(vertical, "MarginL"), QString("43"));
    QCOMPARE(field(vertical, "MarginR"), QString("43"));
    QCOMPARE(field(vertical, "Fontsize"), QString("22"));
    QCOMPARE(field(vertical, "Outline"), QString("2"));

    // Combines both derivations: halved size and no shadow from ruby; font prefix, angle and
    // margins from vertical.
    const SubtitleStyle verticalRuby = document.rubyStyles.value("Default_vert");
    QCOMPARE(field(verticalRuby, "Name"), QString("Default_vert_ruby"));
    QCOMPARE(field(verticalRuby, "Fontsize"), QString("11.0000"));
    QCOMPARE(field(verticalRuby, "Fontname"), QString("@Arial"));
    QCOMPARE(field(verticalRuby, "Angle"), QString("270.00"));
    QCOMPARE(field(verticalRuby, "Shadow"), QString("0"));
    QCOMPARE(field(verticalRuby, "MarginR"), QString("43"));

    // The base style itself is not touched.
    QCOMPARE(document.styles, QList<SubtitleStyle>{baseStyle("Default")});
}

void TestRubyStyles::baseWithoutFontFields()
{
    SubtitleData document;
    // With no size or font in the base, the result is the same as for 22 and Arial.
    document.styles = {{{"Name", "Bare"}}};
    makeVerticalRubyStyle("Bare", document);
    const SubtitleStyle style = document.rubyStyles.value("Bare_vert");
    QCOMPARE(field(style, "Fontsize"), QString("11.0000"));
    QCOMPARE(field(style, "Fontname"), QString("@Arial"));
}

void TestRubyStyles::sideMargin_data()
{
    QTest::addColumn<QVariant>("width");
    QTest::addColumn<QVariant>("height");
    QTest::addColumn<QString>("margin");

    // The margin is half of width minus height, less 5: (1920 - 1080) / 2 - 5 = 415.
    QTest::newRow("1080p") << QVariant(1920) << QVariant(1080) << "415";
    // Without a script resolution the result equals that of 384 by 288: 96 / 2 - 5 = 43.
    QTest::newRow("unset") << QVariant() << QVariant() << "43";
    // A negative result is clamped to 0; here it would be -425.
    QTest::newRow("portrait") << QVariant(1080) << QVariant(1920) << "0";
    QTest::newRow("odd difference truncates") << QVariant(400) << QVariant(300) << "45";
    // The difference of 5 halves to 2 in integer division, and 2 - 5 = -3 is clamped to 0.
    QTest::newRow("small negative") << QVariant(300) << QVariant(295) << "0";
    // The difference is 4294967294, which overflows a 32-bit int, so the subtraction needs a wider
    // type. Half of it less 5 is 2147483642.
    QTest::newRow("extreme values") << QVariant(2147483647) << QVariant(-2147483647) << "2147483642";
}

void TestRubyStyles::sideMargin()
{
    QFETCH(QVariant, width);
    QFETCH(QVariant, height);
    QFETCH(QString, margin);

    SubtitleData document;
    // An invalid width leaves scriptInfo empty, which is the unset case.
    if (width.isValid())
        document.scriptInfo = {{"PlayResX", width}, {"PlayResY", height}};
    document.styles = {baseStyle("Default")};
    makeVerticalStyle("Default", document);
    QCOMPARE(field(document.verticalStyles.value("Default"), "MarginL"), margin);
    QCOMPARE(field(document.verticalStyles.value("Default"), "MarginR"), margin);
}

void TestRubyStyles::missingBaseStyle()
{
    SubtitleData document = assDocument();
    makeRubyStyle("Nope", document);
    makeVerticalStyle("Nope", document);
    makeVerticalRubyStyle("Nope", document);
    // 7 is none of the layout kinds. An unknown base style must add no entry, whichever kind is
    // asked for.
    for (int kind : {int(LayoutVertical), int(LayoutRuby), int(LayoutVerticalRuby), 7})
        ensureLayoutStyle("Nope", kind, document);
    QVERIFY(document.rubyStyles.isEmpty());
    QVERIFY(document.verticalStyles.isEmpty());
}

void TestRubyStyles::ensureKeepsExistingStyle()
{
    SubtitleData document = assDocument();
    ensureLayoutStyle("A", LayoutRuby, document);
    // Changing the base after the ruby style exists shows that ensure does not refresh it: the
    // size stays 11, not 20.
    document.styles[0].insert("Fontsize", 40);
    ensureLayoutStyle("A", LayoutRuby, document);
    QCOMPARE(field(document.rubyStyles.value("A"), "Fontsize"), QString("11.0000"));

    // Building it outright replaces the entry.
    makeRubyStyle("A", document);
    QCOMPARE(field(document.rubyStyles.value("A"), "Fontsize"), QString("20.0000"));
}

void TestRubyStyles::releaseLayoutStyle_data()
{
    QTest::addColumn<int>("kind");
    QTest::addColumn<QString>("lineStyle");
    QTest::addColumn<bool>("hasRuby");
    QTest::addColumn<bool>("vertical");
    QTest::addColumn<bool>("kept");

    const int vertical = LayoutVertical;
    const int ruby = LayoutRuby;
    const int verticalRuby = LayoutVerticalRuby;
    QTest::newRow("vertical, still used") << vertical << "A" << false << true << true;
    QTest::newRow("vertical, other style") << vertical << "B" << false << true << false;
    QTest::newRow("vertical, line not vertical") << vertical << "A" << true << false << false;
    QTest::newRow("ruby, still used") << ruby << "A" << true << false << true;
    // A plain ruby style depends only on the line's ruby flag, so a line that is also vertical
    // still keeps it.
    QTest::newRow("ruby kept by a vertical ruby line") << ruby << "A" << true << true << true;
    QTest::newRow("ruby, line without ruby") << ruby << "A" << false << true << false;
    QTest::newRow("vertical ruby, still used") << verticalRuby << "A" << true << true << true;
    // The vertical ruby style needs both flags on the same line; ruby alone does not keep it.
    QTest::newRow("vertical ruby, plain ruby line") << verticalRuby << "A" << true << false << false;
}

void TestRubyStyles::releaseLayoutStyle()
{
    QFETCH(int, kind);
    QFETCH(QString, lineStyle);
    QFETCH(bool, hasRuby);
    QFETCH(bool, vertical);
    QFETCH(bool, kept);

    SubtitleData document = assDocument();
    // All three derived styles exist at the start, so the test can tell that only the requested
    // kind is removed.
    for (int k : {LayoutVertical, LayoutRuby, LayoutVerticalRuby})
        ensureLayoutStyle("A", k, document);
    document.primaryPart.dialogs = {layoutLine(lineStyle, hasRuby, vertical)};
    // Lines of further parts do not keep a style.
    SubtitlePart part;
    part.dialogs = {layoutLine("A", true, true)};
    document.parts = {part};

    // The total may drop by one at most, which catches a release that also removes another kind;
    // the lookup below then shows which entry went.
    const int before = document.rubyStyles.size() + document.verticalStyles.size();
    // The qualifier is required: inside this class the plain name finds the test slot of the same
    // name, not the function under test.
    SubCtx::releaseLayoutStyle("A", kind, document);
    QCOMPARE(document.rubyStyles.size() + document.verticalStyles.size(), before - (kept ? 0 : 1));
    const bool present = kind == LayoutVertical ? document.verticalStyles.contains("A")
        : kind == LayoutRuby                    ? document.rubyStyles.contains("A")
                                                : document.rubyStyles.contains("A_vert");
    QCOMPARE(present, kept);
}

void TestRubyStyles::switchLayoutStyles_data()
{
    QTest::addColumn<bool>("otherVerticalA");
    QTest::addColumn<bool>("oldCounts");
    QTest::addColumn<bool>("newHasRuby");
    QTest::addColumn<QStringList>("verticalKeys");
    QTest::addColumn<QStringList>("rubyKeys");

    QTest::newRow("A released, B made") << false << true << false << QStringList{"B"} << QStringList{};
    QTest::newRow("A kept by another line")
        << true << true << false << QStringList{"A", "B"} << QStringList{};
    // With index 0 the old line releases nothing, so "A" stays although no line uses it.
    QTest::newRow("default old line releases nothing")
        << false << false << false << QStringList{"A", "B"} << QStringList{};
    // A vertical line with ruby needs two styles, the vertical one and the "_vert" ruby one; no
    // plain "B" ruby style is made.
    QTest::newRow("new vertical ruby line")
        << false << true << true << QStringList{"B"} << QStringList{"B_vert"};
}

void TestRubyStyles::switchLayoutStyles()
{
    QFETCH(bool, otherVerticalA);
    QFETCH(bool, oldCounts);
    QFETCH(bool, newHasRuby);
    QFETCH(QStringList, verticalKeys);
    QFETCH(QStringList, rubyKeys);

    SubtitleData document = assDocument();
    ensureLayoutStyle("A", LayoutVertical, document);
    const SubtitleDialog oldLine = layoutLine("A", false, true, oldCounts ? 1 : 0);
    const SubtitleDialog newLine = layoutLine("B", newHasRuby, true);
    // The document already holds the new version of the line.
    document.primaryPart.dialogs = {newLine};
    if (otherVerticalA)
        document.primaryPart.dialogs << layoutLine("A", false, true, 2);

    oldLine.switchLayoutStyles(newLine, document);
    QCOMPARE(document.verticalStyles.keys(), verticalKeys);
    QCOMPARE(document.rubyStyles.keys(), rubyKeys);
}

void TestRubyStyles::switchIgnoresSrtDocuments()
{
    SubtitleData document = assDocument();
    document.subType = 0;
    // The new line asks for both ruby and vertical, so in a document of sub type 1 this call would
    // create styles.
    SubtitleDialog().switchLayoutStyles(layoutLine("A", true, true), document);
    QVERIFY(document.rubyStyles.isEmpty());
    QVERIFY(document.verticalStyles.isEmpty());
}

// Runs the tests with a QCoreApplication, so no display is needed.
QTEST_GUILESS_MAIN(TestRubyStyles)
#include "tst_rubystyles.moc"
