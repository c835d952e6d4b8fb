/*
 * Checks the functions that write per-language style names onto subtitle lines and read them back
 * from leading reset tags. Each table-driven test builds a one-line document, passes it with a
 * style template or style list to one function, and compares the line's Style field and its two
 * texts with the row's expectation. The upper text is carried by the line style, while the lower
 * one gets a reset tag such as {\rOrig}. The torder value decides which text is the upper one: 1
 * for the translation, 2 for the original.
 */
#include "document/subctx_bilingualstyles.h"

#include <QtTest>

using namespace SubCtx;

namespace {

// The two properties differ only in the second value, and the tests treat -1 there as having no
// translation language.
const TranslationProperty kWithTranslation{0, 16, true, false};
const TranslationProperty kWithoutTranslation{0, -1, true, false};

// The font is the same everywhere, so styles built here differ by name alone and a comparison of
// style lists is a comparison of names.
SubtitleStyle namedStyle(const QString& name)
{
    return {{"Name", name}, {"Fontname", "Arial"}};
}

// Both names in the custom info also exist as styles. Tests that need missing names overwrite
// customInfo and keep the style list.
SubtitleData bilingualTemplate()
{
    SubtitleData t;
    t.scriptInfo = {{"PlayResX", 1920}, {"PlayResY", 1080}};
    t.customInfo = {{"TranslationTextStyle", "Trans"}, {"OriginalTextStyle", "Orig"}};
    t.styles = {namedStyle("Trans"), namedStyle("Orig")};
    return t;
}

// The style defaults to "Default", a name the template does not have, so an expectation of
// "Default" means that the line's style was left alone.
SubtitleDialog line(int torder, const QString& translation, const QString& original,
                    const QString& styleName = "Default")
{
    SubtitleDialog d;
    d.torder = torder;
    d.ext.translation = translation;
    d.ext.original = original;
    d.assFields.insert("Style", styleName);
    return d;
}

// Puts the same dialog into the primary part and into one extra part, so that a function which
// rewrites only one of the two places is caught. The styles and the "Kept" entry exist to be
// replaced: merging them with the template's instead would break the comparisons.
SubtitleData documentWith(const SubtitleDialog& dialog)
{
    SubtitleData document;
    document.styles = {namedStyle("Default"), namedStyle("Old")};
    document.customInfo = {{"Kept", "no"}};
    document.primaryPart.dialogs = {dialog};
    SubtitlePart part;
    part.dialogs = {dialog};
    document.parts = {part};
    return document;
}

// Rows must stream their values in exactly this order, because Qt Test matches them to columns by
// position. A table with a column of its own in front, like "names", adds it before calling this.
void addLineColumns()
{
    QTest::addColumn<int>("torder");
    QTest::addColumn<bool>("withTranslation");
    QTest::addColumn<QString>("translation");
    QTest::addColumn<QString>("original");
    QTest::addColumn<QString>("style");
    QTest::addColumn<QString>("newTranslation");
    QTest::addColumn<QString>("newOriginal");
}

} // namespace

class TestBilingualStyles : public QObject
{
    Q_OBJECT

private slots:
    void applyBilingualStyles_data();
    void applyBilingualStyles();
    void applyIsIdempotent();
    void unnamedStylesKeepLines_data();
    void unnamedStylesKeepLines();
    void reapplyBilingualStyles_data();
    void reapplyBilingualStyles();
    void takeResetStyle_data();
    void takeResetStyle();
    void applyResetStyles_data();
    void applyResetStyles();
};

void TestBilingualStyles::applyBilingualStyles_data()
{
    addLineColumns();
    // With order 1 the translation is on top: the line takes "Trans", "Hello" stays bare, and the
    // lower "Bonjour" gets {\rOrig}.
    QTest::newRow("translation first")
        << 1 << true << "Hello" << "Bonjour" << "Trans" << "Hello" << "{\\rOrig}Bonjour";
    QTest::newRow("original first")
        << 2 << true << "Hello" << "Bonjour" << "Orig" << "{\\rTrans}Hello" << "Bonjour";
    // A text that already starts with the right tag must not get a second one.
    QTest::newRow("already prefixed")
        << 1 << true << "Hello" << "{\\rOrig}Bonjour" << "Trans" << "Hello" << "{\\rOrig}Bonjour";
    // An empty lower text stays empty, since a tag alone would turn it into a non-empty text.
    QTest::newRow("empty original")
        << 1 << true << "Hello" << "" << "Trans" << "Hello" << "";
    QTest::newRow("empty translation")
        << 2 << true << "" << "Bonjour" << "Orig" << "" << "Bonjour";
    QTest::newRow("no translation language, order 1")
        << 1 << false << "Hello" << "Bonjour" << "Orig" << "Hello" << "Bonjour";
    // Without a translation language order 2 expects an empty style. A missing key also reads as
    // an empty string, so this row accepts both an absent and an empty field.
    QTest::newRow("no translation language, order 2")
        << 2 << false << "Hello" << "Bonjour" << "" << "Hello" << "Bonjour";
}

void TestBilingualStyles::applyBilingualStyles()
{
    QFETCH(int, torder);
    QFETCH(bool, withTranslation);
    QFETCH(QString, translation);
    QFETCH(QString, original);
    QFETCH(QString, style);
    QFETCH(QString, newTranslation);
    QFETCH(QString, newOriginal);

    SubtitleData document = documentWith(line(torder, translation, original));
    const SubtitleData t = bilingualTemplate();
    // The namespace must be spelled out: inside the class the plain name finds the test slot of
    // the same name, which hides the function.
    const QString prefix = SubCtx::applyBilingualStyles(
        document, t, withTranslation ? kWithTranslation : kWithoutTranslation);

    // The returned prefix depends on the translation language and not on the order. "original
    // first" still expects {\rOrig}, although the tag written to that line is {\rTrans}.
    QCOMPARE(prefix, withTranslation ? QString("{\\rOrig}") : QString());
    for (const SubtitleDialog& d : {document.primaryPart.dialogs.at(0),
                                    document.parts.at(0).dialogs.at(0)}) {
        QCOMPARE(d.assFields.value("Style").toString(), style);
        QCOMPARE(d.ext.translation, newTranslation);
        QCOMPARE(d.ext.original, newOriginal);
    }
    // The header data must equal the template's completely, so the document's own styles and its
    // "Kept" entry have to be gone.
    QCOMPARE(document.format, 1);
    QCOMPARE(document.styles, t.styles);
    QCOMPARE(document.customInfo, t.customInfo);
    QCOMPARE(document.scriptInfo, t.scriptInfo);
}

void TestBilingualStyles::applyIsIdempotent()
{
    SubtitleData document = documentWith(line(1, "Hello", "Bonjour"));
    SubCtx::applyBilingualStyles(document, bilingualTemplate(), kWithTranslation);
    // The copy is taken between the two runs, so the second run is measured against the result of
    // the first and not against the input.
    const SubtitleData once = document;
    SubCtx::applyBilingualStyles(document, bilingualTemplate(), kWithTranslation);
    QCOMPARE(document.primaryPart.dialogs.at(0).ext.original, QString("{\\rOrig}Bonjour"));
    QCOMPARE(document.primaryPart.dialogs.at(0).assFields, once.primaryPart.dialogs.at(0).assFields);
}

void TestBilingualStyles::unnamedStylesKeepLines_data()
{
    QTest::addColumn<QVariantMap>("names");
    addLineColumns();

    // An empty map means that neither text has a style name, so the line must keep "Default" and
    // get no tag.
    const QVariantMap none;
    const QVariantMap onlyOriginal{{"OriginalTextStyle", "Orig"}};
    QTest::newRow("no names, order 1")
        << none << 1 << true << "Hello" << "Bonjour" << "Default" << "Hello" << "Bonjour";
    QTest::newRow("no names, order 2")
        << none << 2 << true << "Hello" << "Bonjour" << "Default" << "Hello" << "Bonjour";
    QTest::newRow("no names, no translation language, order 2")
        << none << 2 << false << "Hello" << "Bonjour" << "Default" << "Hello" << "Bonjour";
    // Each text is handled by its own name. The upper translation has none, so the line style
    // stays, yet the lower original is still tagged.
    QTest::newRow("only the original named, order 1")
        << onlyOriginal << 1 << true << "Hello" << "Bonjour" << "Default" << "Hello"
        << "{\\rOrig}Bonjour";
    // Here the original is on top and gives the line its style, while the unnamed translation
    // below gets no tag.
    QTest::newRow("only the original named, order 2")
        << onlyOriginal << 2 << true << "Hello" << "Bonjour" << "Orig" << "Hello" << "Bonjour";
}

void TestBilingualStyles::unnamedStylesKeepLines()
{
    QFETCH(QVariantMap, names);
    QFETCH(int, torder);
    QFETCH(bool, withTranslation);
    QFETCH(QString, translation);
    QFETCH(QString, original);
    QFETCH(QString, style);
    QFETCH(QString, newTranslation);
    QFETCH(QString, newOriginal);

    SubtitleData t = bilingualTemplate();
    t.customInfo = names;
    const TranslationProperty property = withTranslation ? kWithTranslation : kWithoutTranslation;
    // Both functions must agree when names are missing. The document is built inside the loop so
    // that the second pass starts from fresh lines and not from the output of the first.
    for (const bool again : {false, true}) {
        SubtitleData document = documentWith(line(torder, translation, original));
        if (again)
            SubCtx::reapplyBilingualStyles(document, t, property);
        else
            SubCtx::applyBilingualStyles(document, t, property);
        const SubtitleDialog& d = document.primaryPart.dialogs.at(0);
        QCOMPARE(d.assFields.value("Style").toString(), style);
        QCOMPARE(d.ext.translation, newTranslation);
        QCOMPARE(d.ext.original, newOriginal);
        // The template's styles are taken over even when no line could be pointed at them.
        QCOMPARE(document.styles, t.styles);
    }
}

void TestBilingualStyles::reapplyBilingualStyles_data()
{
    addLineColumns();
    // The upper text loses its old tag because the line style now covers it, and the lower one has
    // the name in its tag exchanged: {\rOld} becomes {\rOrig}.
    QTest::newRow("order 1 renames the lower tag")
        << 1 << true << "{\\rOld}Hello" << "{\\rOld}Bonjour"
        << "Trans" << "Hello" << "{\\rOrig}Bonjour";
    QTest::newRow("order 2 renames the lower tag")
        << 2 << true << "{\\rOld}Hello" << "{\\rOld}Bonjour"
        << "Orig" << "{\\rTrans}Hello" << "Bonjour";
    QTest::newRow("tag added when missing")
        << 1 << true << "Hello" << "Bonjour" << "Trans" << "Hello" << "{\\rOrig}Bonjour";
    // Other tags in the block survive. Taking \rOld out of {\b1\rOld} leaves {\b1}, and in
    // {\rOld\i1} only the name changes.
    QTest::newRow("tag kept inside a block")
        << 1 << true << "{\\b1\\rOld}Hello" << "{\\rOld\\i1}Bonjour"
        << "Trans" << "{\\b1}Hello" << "{\\rOrig\\i1}Bonjour";
    QTest::newRow("empty texts untouched")
        << 2 << true << "" << "" << "Orig" << "" << "";
    // This differs from a first apply, which leaves the original untagged for the same input.
    QTest::newRow("no translation language still tags the original")
        << 1 << false << "Hello" << "Bonjour" << "Orig" << "Hello" << "{\\rOrig}Bonjour";
}

void TestBilingualStyles::reapplyBilingualStyles()
{
    QFETCH(int, torder);
    QFETCH(bool, withTranslation);
    QFETCH(QString, translation);
    QFETCH(QString, original);
    QFETCH(QString, style);
    QFETCH(QString, newTranslation);
    QFETCH(QString, newOriginal);

    SubtitleData document = documentWith(line(torder, translation, original));
    const QString prefix = SubCtx::reapplyBilingualStyles(
        document, bilingualTemplate(), withTranslation ? kWithTranslation : kWithoutTranslation);

    // Without a translation language the result is empty even though the last row's original was
    // tagged, so the return value does not tell whether tags were written.
    QCOMPARE(prefix, withTranslation ? QString("{\\rOrig}") : QString());
    for (const SubtitleDialog& d : {document.primaryPart.dialogs.at(0),
                                    document.parts.at(0).dialogs.at(0)}) {
        QCOMPARE(d.assFields.value("Style").toString(), style);
        QCOMPARE(d.ext.translation, newTranslation);
        QCOMPARE(d.ext.original, newOriginal);
    }
    QCOMPARE(document.styles, bilingualTemplate().styles);
}

void TestBilingualStyles::takeResetStyle_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("known");
    QTest::addColumn<QString>("name");
    QTest::addColumn<bool>("exists");
    QTest::addColumn<QString>("rest");

    QTest::newRow("tag followed by tags") << "{\\rAlt\\b1}Hi" << true << "Alt" << true << "{\\b1}Hi";
    // For an unknown style the name is still reported, but the text keeps its tag, so the
    // information is not lost.
    QTest::newRow("unknown style keeps text")
        << "{\\rAlt\\b1}Hi" << false << "Alt" << false << "{\\rAlt\\b1}Hi";
    // When the reset tag was the only content, the braces go with it and no empty {} is left in
    // the text.
    QTest::newRow("whole block") << "{\\rAlt}Hi" << true << "Alt" << true << "Hi";
    QTest::newRow("whole block, unknown") << "{\\rAlt}Hi" << false << "Alt" << false << "{\\rAlt}Hi";
    // Only a tag directly after the opening brace of a closed block counts. These rows expect an
    // empty name and unchanged text.
    QTest::newRow("not leading") << "{\\b1\\rAlt}Hi" << true << "" << false << "{\\b1\\rAlt}Hi";
    QTest::newRow("never closed") << "{\\rAlt" << true << "" << false << "{\\rAlt";
    QTest::newRow("empty name") << "{\\r}Hi" << true << "" << false << "{\\r}Hi";
    QTest::newRow("plain text") << "Hi" << true << "" << false << "Hi";
    QTest::newRow("empty") << "" << true << "" << false << "";
}

void TestBilingualStyles::takeResetStyle()
{
    QFETCH(QString, text);
    QFETCH(bool, known);
    QFETCH(QString, name);
    QFETCH(bool, exists);
    QFETCH(QString, rest);

    const QList<SubtitleStyle> styles =
        known ? QList<SubtitleStyle>{namedStyle("Default"), namedStyle("Alt")}
              : QList<SubtitleStyle>{namedStyle("Default")};
    // Both outputs start with values that differ from the expected ones, so a function that
    // returns early without setting them fails.
    QString gotName = "stale";
    bool gotExists = !exists;
    SubCtx::takeResetStyle(text, styles, gotName, gotExists);
    QCOMPARE(gotName, name);
    QCOMPARE(gotExists, exists);
    QCOMPARE(text, rest);
}

void TestBilingualStyles::applyResetStyles_data()
{
    QTest::addColumn<bool>("bothTexts");
    QTest::addColumn<int>("torder");
    QTest::addColumn<QString>("translation");
    QTest::addColumn<QString>("original");
    QTest::addColumn<QString>("style");
    QTest::addColumn<QString>("newTranslation");
    QTest::addColumn<QString>("newOriginal");

    QTest::newRow("only translation")
        << false << 1 << "{\\rAlt}Hi" << "" << "Alt" << "Hi" << "";
    // The original is taken in spite of order 1, because it is the only text the line has.
    QTest::newRow("only original, order 1")
        << false << 1 << "" << "{\\rAlt}Hi" << "Alt" << "" << "Hi";
    QTest::newRow("both, order 1 takes the translation")
        << false << 1 << "{\\rAlt}A" << "{\\rOrig}B" << "Alt" << "A" << "{\\rOrig}B";
    QTest::newRow("both, order 2 takes the original")
        << false << 2 << "{\\rAlt}A" << "{\\rOrig}B" << "Orig" << "{\\rAlt}A" << "B";
    // An order other than 1 or 2 names no upper text, so neither tag may be moved when both texts
    // are present.
    QTest::newRow("both, other order leaves both")
        << false << 3 << "{\\rAlt}A" << "{\\rOrig}B" << "Default" << "{\\rAlt}A" << "{\\rOrig}B";
    // The upper text "A" has no tag, and the tag of the lower text must not be promoted in its
    // place.
    QTest::newRow("lower tag left alone")
        << false << 1 << "A" << "{\\rOrig}B" << "Default" << "A" << "{\\rOrig}B";
    QTest::newRow("unknown style stays")
        << false << 1 << "{\\rNope}Hi" << "" << "Default" << "{\\rNope}Hi" << "";
    // With bothTexts set, known tags leave both texts. The line has room for one style, and the
    // original's name is the one that stays.
    QTest::newRow("both texts, original wins")
        << true << 1 << "{\\rAlt}A" << "{\\rOrig}B" << "Orig" << "A" << "B";
    // An unknown name counts as no candidate: {\rNope} stays in the original and the translation's
    // "Alt" becomes the line style.
    QTest::newRow("both texts, unknown original")
        << true << 1 << "{\\rAlt\\b1}A" << "{\\rNope}B" << "Alt" << "{\\b1}A" << "{\\rNope}B";
}

void TestBilingualStyles::applyResetStyles()
{
    QFETCH(bool, bothTexts);
    QFETCH(int, torder);
    QFETCH(QString, translation);
    QFETCH(QString, original);
    QFETCH(QString, style);
    QFETCH(QString, newTranslation);
    QFETCH(QString, newOriginal);

    QList<SubtitleDialog> dialogs = {line(torder, translation, original)};
    // "Nope" is left out on purpose, as the rows for unknown styles depend on it.
    const QList<SubtitleStyle> styles = {namedStyle("Default"), namedStyle("Alt"),
                                         namedStyle("Orig")};
    SubCtx::applyResetStyles(dialogs, styles, bothTexts);
    QCOMPARE(dialogs.at(0).assFields.value("Style").toString(), style);
    QCOMPARE(dialogs.at(0).ext.translation, newTranslation);
    QCOMPARE(dialogs.at(0).ext.original, newOriginal);
}

QTEST_GUILESS_MAIN(TestBilingualStyles)
#include "tst_bilingualstyles.moc"
