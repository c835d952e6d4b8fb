/*
 * Checks the document header defaults, the lookup and editing of styles by name, the scaling and
 * merging of styles, and the handling of info maps and version text. Most tests fill a fresh
 * SubtitleData or style by hand, call one function and compare the whole result, so an extra or
 * missing key fails as well as a wrong value. Styles are maps kept in a list, where names may
 * repeat; many cases therefore fix which of several equal names is used and in what order the
 * styles end up.
 */
#include "document/subctx_styles.h"

#include <QtTest>

using SubCtx::SubtitleStyle;

namespace {

// The font serves as a mark that tells styles with the same name apart.
SubtitleStyle style(const QString& name, const QString& font = QStringLiteral("Arial"))
{
    return {{"Name", name}, {"Fontname", font}};
}

// Gives entries such as A/1 in list order, so a single comparison covers the order, the names and
// which of several equal names survived.
QStringList fontsOf(const QList<SubtitleStyle>& styles)
{
    QStringList fonts;
    for (const SubtitleStyle& s : styles)
        fonts << s.value("Name").toString() + "/" + s.value("Fontname").toString();
    return fonts;
}

} // namespace

class TestSubCtxStyles : public QObject
{
    Q_OBJECT

private slots:
    void newDocumentHeader();
    void headerKeepsOtherKeysAndStyles();
    void defaultDialogFields();
    void playResSize_data();
    void playResSize();
    void findReplaceRemove();
    void styleValueSkipsStylesWithoutKey();
    void styleExists_data();
    void styleExists();
    void scaleStyle();
    void scaleStyleMargins_data();
    void scaleStyleMargins();
    void mergeStyles_data();
    void mergeStyles();
    void mergeCustomInfo();
    void infoMapsEqual_data();
    void infoMapsEqual();
    void infoMapsEqualLogsComparedKeys();
    void upgradeVersion_data();
    void upgradeVersion();
};

void TestSubCtxStyles::newDocumentHeader()
{
    SubCtx::SubtitleData document;
    document.initDefaultAssHeader();

    const QVariantMap info = {{"Synch Point", 1}, {"ScriptType", "v4.00+"},
                              {"Collisions", "Normal"}, {"ScaledBorderAndShadow", "yes"}};
    QCOMPARE(document.scriptInfo, info);
    // Comparing the maps does not settle the number type, since QVariant can treat numbers of
    // different types as equal.
    QCOMPARE(document.scriptInfo.value("Synch Point").userType(), int(QMetaType::Int));

    const QString black = "&H00000000";
    const SubtitleStyle expected = {
        {"Name", "Default"}, {"Fontname", "Arial"}, {"Fontsize", 22},
        {"PrimaryColour", "&H00FFFFFF"}, {"SecondaryColour", black}, {"OutlineColour", black},
        {"BackColour", black}, {"Bold", 0}, {"Italic", 0}, {"Underline", 0}, {"StrikeOut", 0},
        {"ScaleX", 100}, {"ScaleY", 100}, {"Spacing", 0}, {"Angle", 0}, {"BorderStyle", 1},
        {"Outline", 2}, {"Shadow", 0}, {"Alignment", 2}, {"MarginL", 30}, {"MarginR", 30},
        {"MarginV", 15}, {"Encoding", 1}};
    QCOMPARE(document.styles.size(), 1);
    QCOMPARE(document.styles.first(), expected);
    QCOMPARE(document.styles.first().value("Fontsize").userType(), int(QMetaType::Int));
    // The default header sets no PlayResX or PlayResY, so this is the fallback size.
    QCOMPARE(SubCtx::playResSize(document), QSize(384, 288));
}

// On a filled document the header's own keys are overwritten, here ScriptType, while other keys
// stay.
void TestSubCtxStyles::headerKeepsOtherKeysAndStyles()
{
    SubCtx::SubtitleData document;
    document.scriptInfo = {{"PlayResX", 1280}, {"ScriptType", "v4.00"}};
    document.styles = {style("Default", "Noto Sans")};
    document.initDefaultAssHeader();

    QCOMPARE(document.scriptInfo.value("PlayResX"), QVariant(1280));
    QCOMPARE(document.scriptInfo.value("ScriptType"), QVariant("v4.00+"));
    // The default style is appended even if the name is taken. A lookup that stops at the first
    // match, as findStyle does, still finds the Noto Sans one.
    QCOMPARE(fontsOf(document.styles), QStringList({"Default/Noto Sans", "Default/Arial"}));
}

void TestSubCtxStyles::defaultDialogFields()
{
    QVariantMap fields;
    SubCtx::initDefaultDialogFields(fields);
    const QVariantMap expected = {{"Layer", 0}, {"Style", "Default"},
                                  {"MarginL", 0}, {"MarginR", 0}, {"MarginV", 0}};
    QCOMPARE(fields, expected);

    // A map that already holds this one entry gets no defaults at all, not even the missing Layer
    // and Style.
    QVariantMap effectOnly = {{"Effect", "Scroll up"}};
    SubCtx::initDefaultDialogFields(effectOnly);
    QCOMPARE(effectOnly, QVariantMap({{"Effect", "Scroll up"}}));
}

// Width and height stand or fall together: 1920 with no height gives 384 by 288, not 1920 by 288.
// Numbers stored as text are accepted, zero is not.
void TestSubCtxStyles::playResSize_data()
{
    QTest::addColumn<QVariant>("x");
    QTest::addColumn<QVariant>("y");
    QTest::addColumn<QSize>("size");

    QTest::newRow("numbers") << QVariant(1920) << QVariant(1080) << QSize(1920, 1080);
    QTest::newRow("texts") << QVariant("1280") << QVariant("720") << QSize(1280, 720);
    QTest::newRow("height absent") << QVariant(1920) << QVariant() << QSize(384, 288);
    QTest::newRow("width not a number") << QVariant("wide") << QVariant(1080) << QSize(384, 288);
    QTest::newRow("zero width") << QVariant(0) << QVariant(1080) << QSize(384, 288);
}

void TestSubCtxStyles::playResSize()
{
    QFETCH(QVariant, x);
    QFETCH(QVariant, y);
    QFETCH(QSize, size);

    SubCtx::SubtitleData document;
    // An invalid QVariant in the row stands for an absent key. Inserting it would test a key
    // without a value instead.
    if (x.isValid())
        document.scriptInfo.insert("PlayResX", x);
    if (y.isValid())
        document.scriptInfo.insert("PlayResY", y);
    QCOMPARE(SubCtx::playResSize(document), size);
}

void TestSubCtxStyles::findReplaceRemove()
{
    SubCtx::SubtitleData document;
    // A recognisable value, to show that a failed search does not write to its output.
    SubtitleStyle found = style("untouched");
    QVERIFY(!document.findStyle("Default", found));
    QVERIFY(!document.replaceStyle("Default", style("Default")));
    QVERIFY(!document.removeStyle("Default"));

    // Two exact matches and one in another letter case, so the steps below show both that case
    // counts and that the first match wins. Each step builds on the list left by the one before.
    document.styles = {style("default", "A"), style("Default", "B"), style("Top", "C"),
                       style("Default", "D")};
    QVERIFY(!document.findStyle("DEFAULT", found));
    QCOMPARE(found, style("untouched"));
    QVERIFY(document.findStyle("Default", found));
    QCOMPARE(found, style("Default", "B"));

    // The new style takes over the slot and brings its own name. From here on, only the last entry
    // is still called Default.
    QVERIFY(document.replaceStyle("Default", style("Renamed", "E")));
    QCOMPARE(fontsOf(document.styles),
             QStringList({"default/A", "Renamed/E", "Top/C", "Default/D"}));

    // This removes Default/D, the one match left, which is why the same call fails right after.
    QVERIFY(document.removeStyle("Default"));
    QCOMPARE(fontsOf(document.styles), QStringList({"default/A", "Renamed/E", "Top/C"}));
    QVERIFY(!document.removeStyle("Default"));
}

void TestSubCtxStyles::styleValueSkipsStylesWithoutKey()
{
    SubCtx::SubtitleData document;
    SubtitleStyle withSize = style("Top");
    withSize.insert("Fontsize", 40);
    document.styles = {style("Top"), withSize};

    // The first Top has no Fontsize, so the search goes on to the second one. Stopping at the
    // first matching name would give an invalid value.
    QCOMPARE(SubCtx::styleValue(document, "Top", "Fontsize"), QVariant(40));
    QCOMPARE(SubCtx::styleValue(document, "Top", "Fontname"), QVariant("Arial"));
    QVERIFY(!SubCtx::styleValue(document, "Top", "Outline").isValid());
    QVERIFY(!SubCtx::styleValue(document, "top", "Fontsize").isValid());
}

void TestSubCtxStyles::styleExists_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<bool>("exists");

    QTest::newRow("exact") << "Default" << true;
    QTest::newRow("other case") << "DEFAULT" << false;
    // The list in the test does hold a style with an empty name, so the empty name is refused as
    // such and not for lack of a match.
    QTest::newRow("empty name, style with empty name") << "" << false;
    QTest::newRow("absent") << "Top" << false;
}

void TestSubCtxStyles::styleExists()
{
    QFETCH(QString, name);
    QFETCH(bool, exists);
    QCOMPARE(SubCtx::styleExists(name, {style(""), style("Default")}), exists);
}

void TestSubCtxStyles::scaleStyle()
{
    SubtitleStyle plain = {{"Fontsize", 20}, {"MarginL", 10}, {"MarginV", 15},
                           {"Outline", 2}, {"Shadow", "1"}};
    SubCtx::scaleStyle(plain, 1.5f, false);
    // The font size turns from int into float, whereas margins stay whole numbers.
    QCOMPARE(plain.value("Fontsize").userType(), int(QMetaType::Float));
    QCOMPARE(plain.value("Fontsize").toFloat(), 30.0f);
    QCOMPARE(plain.value("MarginL"), QVariant(15));
    // 15 * 1.5 is 22.5, which rounds up to 23.
    QCOMPARE(plain.value("MarginV"), QVariant(23));
    // Keys the style lacked are added with zero, so scaling can make the map larger.
    QCOMPARE(plain.value("MarginR"), QVariant(0));
    QCOMPARE(plain.value("Spacing"), QVariant(0.0f));
    QCOMPARE(plain.value("LineSpacing"), QVariant(0.0f));
    // With false as the last argument, borders keep their value and even their type: Shadow is
    // still text.
    QCOMPARE(plain.value("Outline"), QVariant(2));
    QCOMPARE(plain.value("Shadow"), QVariant("1"));

    // With true, Outline and Shadow are scaled too and become floats. Text is read as a number
    // first: "1" * 0.5 gives 0.5.
    SubtitleStyle withBorders = {{"Outline", 2}, {"Shadow", "1"}, {"Spacing", "-2"}};
    SubCtx::scaleStyle(withBorders, 0.5f, true);
    QCOMPARE(withBorders.value("Outline"), QVariant(1.0f));
    QCOMPARE(withBorders.value("Shadow"), QVariant(0.5f));
    QCOMPARE(withBorders.value("Spacing"), QVariant(-1.0f));
}

void TestSubCtxStyles::scaleStyleMargins_data()
{
    QTest::addColumn<QVariant>("margin");
    QTest::addColumn<float>("factor");
    QTest::addColumn<int>("scaled");

    QTest::newRow("half rounds up") << QVariant(15) << 1.5f << 23;
    // -16 * 0.1 is -1.6, and rounding to nearest would give -2. Adding 0.5 and dropping the
    // fraction gives -1.1 and then -1, as expected here.
    QTest::newRow("negative rounds toward zero") << QVariant(-16) << 0.1f << -1;
    QTest::newRow("text") << QVariant("10") << 2.0f << 20;
    QTest::newRow("not a number") << QVariant("wide") << 2.0f << 0;
    // In C++, converting a floating-point value that does not fit into int is undefined, so the
    // limit has to be applied before the conversion.
    QTest::newRow("beyond int, clamped") << QVariant(3e9) << 1.0f << INT_MAX;
    QTest::newRow("below int, clamped") << QVariant(-3e9) << 1.0f << INT_MIN;
}

void TestSubCtxStyles::scaleStyleMargins()
{
    QFETCH(QVariant, margin);
    QFETCH(float, factor);
    QFETCH(int, scaled);

    SubtitleStyle s = {{"MarginL", margin}};
    SubCtx::scaleStyle(s, factor, false);
    QCOMPARE(s.value("MarginL").userType(), int(QMetaType::Int));
    QCOMPARE(s.value("MarginL").toInt(), scaled);
}

// The overwrite flag decides which list wins for a shared name, and the winner takes the existing
// slot: B/2 stays between A and C.
void TestSubCtxStyles::mergeStyles_data()
{
    QTest::addColumn<QList<SubtitleStyle>>("first");
    QTest::addColumn<QList<SubtitleStyle>>("second");
    QTest::addColumn<bool>("overwrite");
    QTest::addColumn<QStringList>("merged");

    const QList<SubtitleStyle> ab = {style("A", "1"), style("B", "1")};
    const QList<SubtitleStyle> bc = {style("B", "2"), style("C", "2")};
    QTest::newRow("keep present") << ab << bc << false << QStringList({"A/1", "B/1", "C/2"});
    QTest::newRow("overwrite present") << ab << bc << true << QStringList({"A/1", "B/2", "C/2"});
    // Even with overwrite off, a later repeat within the first list wins and the earlier entry is
    // dropped, so A moves behind B.
    QTest::newRow("repeat in first moves to the end")
        << QList<SubtitleStyle>({style("A", "1"), style("B", "1"), style("A", "3")})
        << QList<SubtitleStyle>() << false << QStringList({"B/1", "A/3"});
    // Repeats within the second list follow the flag as if the earlier one were already merged:
    // C/1 stays without overwrite, C/2 replaces it with overwrite.
    const QList<SubtitleStyle> repeated = {style("C", "1"), style("C", "2")};
    QTest::newRow("repeat in second, first kept")
        << ab << repeated << false << QStringList({"A/1", "B/1", "C/1"});
    QTest::newRow("repeat in second, last kept")
        << ab << repeated << true << QStringList({"A/1", "B/1", "C/2"});
    QTest::newRow("both empty") << QList<SubtitleStyle>() << QList<SubtitleStyle>() << true
                                << QStringList();
}

void TestSubCtxStyles::mergeStyles()
{
    QFETCH(QList<SubtitleStyle>, first);
    QFETCH(QList<SubtitleStyle>, second);
    QFETCH(bool, overwrite);
    QFETCH(QStringList, merged);
    QCOMPARE(fontsOf(SubCtx::mergeStyles(first, second, overwrite)), merged);
}

// Keys the document already has win, and only missing ones are taken from the other document.
void TestSubCtxStyles::mergeCustomInfo()
{
    SubCtx::SubtitleData document;
    document.customInfo = {{"OriginalTextStyle", "Orig"}};
    SubCtx::SubtitleData other;
    other.customInfo = {{"OriginalTextStyle", "Other"}, {"TranslationTextStyle", "Trans"}};
    document.mergeCustomInfo(other);
    const QVariantMap expected = {{"OriginalTextStyle", "Orig"}, {"TranslationTextStyle", "Trans"}};
    QCOMPARE(document.customInfo, expected);
}

// The number 1 and the text "1" count as equal. Keys matter as well as values: maps of the same
// size with different keys differ.
void TestSubCtxStyles::infoMapsEqual_data()
{
    QTest::addColumn<QVariantMap>("a");
    QTest::addColumn<QVariantMap>("b");
    QTest::addColumn<bool>("equal");

    QTest::newRow("number and text") << QVariantMap({{"PlayResX", 1}})
                                     << QVariantMap({{"PlayResX", "1"}}) << true;
    QTest::newRow("both empty") << QVariantMap() << QVariantMap() << true;
    QTest::newRow("other size") << QVariantMap({{"PlayResX", 1}})
                                << QVariantMap({{"PlayResX", 1}, {"PlayResY", 2}}) << false;
    QTest::newRow("other value") << QVariantMap({{"PlayResX", 1}})
                                 << QVariantMap({{"PlayResX", 2}}) << false;
    QTest::newRow("other key") << QVariantMap({{"PlayResX", 1}})
                               << QVariantMap({{"PlayResY", 1}}) << false;
}

void TestSubCtxStyles::infoMapsEqual()
{
    QFETCH(QVariantMap, a);
    QFETCH(QVariantMap, b);
    QFETCH(bool, equal);
    QCOMPARE(SubCtx::infoMapsEqual(a, b), equal);
}

void TestSubCtxStyles::infoMapsEqualLogsComparedKeys()
{
    // Qt Test fails the test if an announced message does not arrive, so these lines demand the
    // log output and do not just hide it. The map is walked in key order, and the pair that
    // differs is logged too, with the value from the first map.
    QTest::ignoreMessage(QtDebugMsg, "Iterator Collisions:Normal");
    QTest::ignoreMessage(QtDebugMsg, "Iterator PlayResX:640");
    QVERIFY(!SubCtx::infoMapsEqual({{"Collisions", "Normal"}, {"PlayResX", 640}},
                                   {{"Collisions", "Normal"}, {"PlayResX", 1280}}));
}

// Null, empty and exactly "1" become "2"; the other texts stay. The comparison is by text and not
// by number, so "1.0" is left alone.
void TestSubCtxStyles::upgradeVersion_data()
{
    QTest::addColumn<QString>("version");
    QTest::addColumn<QString>("upgraded");

    QTest::newRow("null") << QString() << "2";
    QTest::newRow("empty") << "" << "2";
    QTest::newRow("1") << "1" << "2";
    QTest::newRow("2") << "2" << "2";
    QTest::newRow("3") << "3" << "3";
    QTest::newRow("1.0") << "1.0" << "1.0";
}

void TestSubCtxStyles::upgradeVersion()
{
    QFETCH(QString, version);
    QFETCH(QString, upgraded);
    SubCtx::upgradeVersion(version);
    QCOMPARE(version, upgraded);
}

// Maps, strings and QSize need no GUI application. The moc file is included below because the
// Q_OBJECT class is defined in this source file and not in a header.
QTEST_GUILESS_MAIN(TestSubCtxStyles)
#include "tst_subctx_styles.moc"
