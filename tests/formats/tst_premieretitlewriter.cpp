/*
 * Checks how PremiereTitleWriter fills in a title template. Most tests load the template, write
 * twoLineTitle() through it, parse the XML that comes back and compare single elements found by
 * path. The template's own values are checked first, so that its 1104 × 622 frame can be told from
 * the 1920 × 1080 written over it. Further tests remove an element and expect an empty title, or
 * save the title as UTF-16 and read it back.
 */
#include "core/common_files.h"
#include "formats/domhelper.h"
#include "formats/premieretitlewriter.h"
#include "tests/support/minidom.h"
#include "tests/support/titlexml.h"

#include <QTemporaryDir>
#include <QtTest>

namespace {

// The numbers make derived results easy to recognise: size 40 scaled by 150 and 33 percent gives
// 60 and 13, and the box height 101 puts the vertical centre on a half. Italic is not set, so the
// 0 expected for it rests on the writer's default.
PremiereTitleWriter twoLineTitle()
{
    PremiereTitleWriter writer;
    writer.frameSize = QSize(1920, 1080);
    writer.fontName = QStringLiteral("Microsoft YaHei");
    writer.fontFamily = QStringLiteral("Microsoft YaHei");
    writer.fontSize = 40;
    writer.scaleY = 150;
    writer.scaleX = 33;
    writer.spacing = 2;
    writer.bold = true;
    writer.underline = true;
    writer.outlineWidth = 4;
    writer.shadowDepth = 3;
    writer.outlineColor = QColor(0, 0, 0);
    writer.backColor = QColor(16, 32, 48, 128);
    writer.primaryColor = QColor(255, 255, 0);
    writer.rect = QRectF(100, 900, 1720.5, 101);
    writer.text = QStringLiteral("First line\nSecond <line>");
    writer.alignment = QStringLiteral("right");
    return writer;
}

// Shaders are found by the text of their cReference child, whatever their position. An unknown
// reference gives a null element; colourSpec() then finds no child in it and returns an empty
// string, so the comparison fails without a crash.
QDomElement shader(const QDomDocument& document, const QString& reference)
{
    const QDomElement shaders =
        DomHelper::findElement(document.documentElement(), QStringLiteral("InscriberLayouts/Layout/Shaders"));
    for (QDomElement element = shaders.firstChildElement(); !element.isNull();
         element = element.nextSiblingElement()) {
        if (element.firstChildElement(QStringLiteral("cReference")).text() == reference)
            return element;
    }
    return {};
}

// red, green, blue and xpar of colour number `index`.
QString colourSpec(const QDomElement& shader, int index)
{
    // A shader can hold several ColorSpec elements. The index attribute decides which one is
    // meant, not its place among them.
    for (QDomElement colorSpec = shader.firstChildElement(QStringLiteral("ColorSpec")); !colorSpec.isNull();
         colorSpec = colorSpec.nextSiblingElement(QStringLiteral("ColorSpec"))) {
        if (colorSpec.attribute(QStringLiteral("index")) == QString::number(index))
            return QStringList{colorSpec.firstChildElement(QStringLiteral("red")).text(),
                               colorSpec.firstChildElement(QStringLiteral("green")).text(),
                               colorSpec.firstChildElement(QStringLiteral("blue")).text(),
                               colorSpec.firstChildElement(QStringLiteral("xpar")).text()}
                .join(QLatin1Char(' '));
    }
    return {};
}

// The paths start below the root element and end in a slash so that a name can be appended;
// chopped(1) removes it where the parent itself is wanted. kLayout has to stay first, because the
// other two are built from it during initialisation, which follows the order of definition.
const QString kLayout = QStringLiteral("InscriberLayouts/Layout/");
const QString kTypeSpec = kLayout + QStringLiteral("TextDescriptions/TextDescription/TypeSpec/");
const QString kChain = kLayout + QStringLiteral("Layers/Layer/TextPage/TextChain/");

} // namespace

class TestPremiereTitleWriter : public QObject
{
    Q_OBJECT

private slots:
    void templateHoldsTheReplacedElements();
    void carriesTheLinesValues_data();
    void carriesTheLinesValues();
    void fragmentsTakeOutlineAndShadow();
    void shadersTakeTheColours();
    void textHeightIsAnIntegerProduct_data();
    void textHeightIsAnIntegerProduct();
    void missingTemplateElementGivesNoTitle_data();
    void missingTemplateElementGivesNoTitle();
    void writtenFileIsUtf16Xml();
};

void TestPremiereTitleWriter::templateHoldsTheReplacedElements()
{
    const QByteArray bytes = Common::readFile(QStringLiteral(":/premiere/template.prtl"));
    QVERIFY(bytes.startsWith("\xFF\xFE<\0?\0x\0m\0l\0"));
    QVERIFY(minidomReads(bytes));
    // These values are the template's own. As they differ from those of twoLineTitle(), a field
    // the writer failed to replace would show up in carriesTheLinesValues().
    const QDomDocument document = PremiereTitleWriter::loadTemplate();
    QCOMPARE(document.documentElement().tagName(), QStringLiteral("Adobe_Root"));
    QCOMPARE(textAt(document, QStringLiteral("Adobe_Title/Version")), QStringLiteral("20080702"));
    QCOMPARE(textAt(document, kLayout + QStringLiteral("LayoutDimension/pXPIXELS")), QStringLiteral("1104"));
    QCOMPARE(textAt(document, kLayout + QStringLiteral("LayoutDimension/pYLINES")), QStringLiteral("622"));
    QCOMPARE(textAt(document, kTypeSpec + QStringLiteral("size")), QStringLiteral("360"));
}

void TestPremiereTitleWriter::carriesTheLinesValues_data()
{
    QTest::addColumn<QString>("path");
    QTest::addColumn<QString>("value");
    QTest::newRow("width") << kLayout + "LayoutDimension/pXPIXELS" << "1920";
    QTest::newRow("height") << kLayout + "LayoutDimension/pYLINES" << "1080";
    QTest::newRow("full name") << kTypeSpec + "fifullName" << "Microsoft YaHei";
    QTest::newRow("family") << kTypeSpec + "fifontFamilyName" << "Microsoft YaHei";
    // The height is 40 × 150 / 100 = 60.
    QTest::newRow("text height") << kTypeSpec + "txHeight" << "60";
    // 40 × 33 / 100 is 13.2, written as the whole number 13.
    QTest::newRow("text width") << kTypeSpec + "txWidth" << "13";
    QTest::newRow("kerning") << kTypeSpec + "txKern" << "2";
    // The flags differ in form: bold and italic are written as 1 or 0, underline as a word.
    QTest::newRow("bold") << kTypeSpec + "fiBold" << "1";
    QTest::newRow("italic") << kTypeSpec + "fiItalic" << "0";
    QTest::newRow("underline") << kTypeSpec + "txUnderline" << "true";
    QTest::newRow("left") << kChain + "ChainProperty/Position/x" << "100";
    QTest::newRow("top") << kChain + "ChainProperty/Position/y" << "900";
    QTest::newRow("box width") << kChain + "ChainProperty/Size/x" << "1720.5";
    QTest::newRow("box height") << kChain + "ChainProperty/Size/y" << "101";
    // The line feed turns into a space, so both lines share one TRString. The angle brackets come
    // back unchanged after parsing, which shows that they were escaped in the XML.
    QTest::newRow("one line") << kChain + "TextLine/TRString" << "First line Second <line>";
    QTest::newRow("alignment") << kChain + "TextLine/Alignment" << "right";
    // The centre is the top plus half the box height: 900 + 101 / 2 = 950.5.
    QTest::newRow("vertical centre") << kChain + "TextLine/BaseProperties/txBase" << "950.5";
    QTest::newRow("x") << kChain + "TextLine/BaseProperties/XPos" << "100";
}

void TestPremiereTitleWriter::carriesTheLinesValues()
{
    QFETCH(QString, path);
    QFETCH(QString, value);
    // Each row loads the template anew, so no row depends on what an earlier one wrote.
    const QString title = twoLineTitle().write(PremiereTitleWriter::loadTemplate());
    QCOMPARE(textAt(parsed(title), path), value);
}

void TestPremiereTitleWriter::fragmentsTakeOutlineAndShadow()
{
    const QDomDocument title = parsed(twoLineTitle().write(PremiereTitleWriter::loadTemplate()));
    const QDomElement list = DomHelper::findElement(
        title.documentElement(), kLayout + QStringLiteral("Styles/Style/FragmentList"));
    // Each fragment is noted as size/offset in document order. The outline width 4 goes into the
    // size of the first and the shadow depth 3 into the offset of the last, while the face between
    // them has 0 for both.
    QStringList fragments;
    for (QDomElement fragment = list.firstChildElement(); !fragment.isNull();
         fragment = fragment.nextSiblingElement())
        fragments << fragment.firstChildElement(QStringLiteral("size")).text() + QLatin1Char('/')
                         + fragment.firstChildElement(QStringLiteral("offset")).text();
    // edge, face, shadow
    QCOMPARE(fragments, (QStringList{"4/0", "0/0", "0/3"}));
    const QDomElement attributes = DomHelper::findElement(
        title.documentElement(),
        kChain + QStringLiteral("TextLine/RunLengthEncodedCharacterAttributes/CharacterAttributes"));
    // The joined text "First line Second <line>" has 10 + 1 + 13 = 24 characters, and the run
    // count is one more than that.
    QCOMPARE(attributes.attribute(QStringLiteral("RunCount")), QStringLiteral("25"));
    QCOMPARE(attributes.attribute(QStringLiteral("StyleRef")), QStringLiteral("4097"));
}

// The fourth number is transparency, the reverse of alpha: the shadow's alpha of 128 becomes 255 -
// 128 = 127, and the opaque outline and face give 0.
void TestPremiereTitleWriter::shadersTakeTheColours()
{
    const QDomDocument title = parsed(twoLineTitle().write(PremiereTitleWriter::loadTemplate()));
    QCOMPARE(colourSpec(shader(title, "4096"), 0), QStringLiteral("0 0 0 0"));
    QCOMPARE(colourSpec(shader(title, "4097"), 0), QStringLiteral("16 32 48 127"));
    QCOMPARE(colourSpec(shader(title, "4101"), 0), QStringLiteral("255 255 0 0"));
    // The background and the other colour slots keep the template's.
    QCOMPARE(colourSpec(shader(title, "4098"), 0), QStringLiteral("0 0 0 255"));
    QCOMPARE(colourSpec(shader(title, "4101"), 1), QStringLiteral("255 255 255 0"));
}

// The product of size and scale is divided by 100 and stays a whole number: 40 × 33 = 1320 gives
// "13", not "13.2".
void TestPremiereTitleWriter::textHeightIsAnIntegerProduct_data()
{
    QTest::addColumn<int>("fontSize");
    QTest::addColumn<int>("scale");
    QTest::addColumn<QString>("height");
    QTest::newRow("40 at 150") << 40 << 150 << "60";
    QTest::newRow("40 at 33") << 40 << 33 << "13";
    QTest::newRow("45 at 100") << 45 << 100 << "45";
}

void TestPremiereTitleWriter::textHeightIsAnIntegerProduct()
{
    QFETCH(int, fontSize);
    QFETCH(int, scale);
    QFETCH(QString, height);
    PremiereTitleWriter writer = twoLineTitle();
    writer.fontSize = fontSize;
    // The text height depends on scaleY; scaleX, left at 33 here, goes into the width instead.
    writer.scaleY = scale;
    QCOMPARE(textAt(parsed(writer.write(PremiereTitleWriter::loadTemplate())), kTypeSpec + "txHeight"),
             height);
}

// The removed elements come from different branches of the tree, and both containers and single
// values are among them. Each row names the parent's path and the child to take out.
void TestPremiereTitleWriter::missingTemplateElementGivesNoTitle_data()
{
    QTest::addColumn<QString>("parentPath");
    QTest::addColumn<QString>("tagName");
    QTest::newRow("frame width") << kLayout + "LayoutDimension" << "pXPIXELS";
    QTest::newRow("font family") << kTypeSpec.chopped(1) << "fifontFamilyName";
    QTest::newRow("fragments") << kLayout + "Styles/Style" << "FragmentList";
    QTest::newRow("shaders") << kLayout.chopped(1) << "Shaders";
    QTest::newRow("box size") << kChain + "ChainProperty" << "Size";
    QTest::newRow("text") << kChain + "TextLine" << "TRString";
    QTest::newRow("character attributes")
        << kChain + "TextLine/RunLengthEncodedCharacterAttributes" << "CharacterAttributes";
}

void TestPremiereTitleWriter::missingTemplateElementGivesNoTitle()
{
    QFETCH(QString, parentPath);
    QFETCH(QString, tagName);
    // Loaded anew for each row, so that the removals do not add up. QDom objects refer to shared
    // nodes, which is why removing the child through parent changes titleTemplate itself.
    QDomDocument titleTemplate = PremiereTitleWriter::loadTemplate();
    QDomElement parent = DomHelper::findElement(titleTemplate.documentElement(), parentPath);
    // Makes sure there is something to remove. With a wrong path or tag name the test would
    // otherwise run on an intact template.
    QVERIFY(!parent.firstChildElement(tagName).isNull());
    parent.removeChild(parent.firstChildElement(tagName));
    // One missing element must give an empty string, not a title filled in halfway.
    QCOMPARE(twoLineTitle().write(titleTemplate), QString());
}

void TestPremiereTitleWriter::writtenFileIsUtf16Xml()
{
    const QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("title.prtl"));
    // The declaration inside the text names UTF-16, so the encoding passed here has to agree with
    // it, or an XML reader would be told the wrong one.
    Common::writeTextFile(path, twoLineTitle().write(PremiereTitleWriter::loadTemplate()),
                          QStringLiteral("UTF-16"));
    const QByteArray bytes = Common::readFile(path);
    QVERIFY(bytes.startsWith("\xFF\xFE<\0?\0x\0m\0l\0"));
    // The template's declaration, byte for byte.
    const QLatin1String declaration("<?xml version=\"1.0\" encoding=\"UTF-16\" ?>\n");
    // The template is held against the same literal as the written title, so the two checks
    // together show that the declaration passed through parsing and writing unchanged, down to the
    // space before its end.
    QVERIFY(Common::readTextFile(QStringLiteral(":/premiere/template.prtl"), QStringLiteral("UTF-16"))
                .startsWith(declaration));
    QVERIFY(Common::readTextFile(path, QStringLiteral("UTF-16")).startsWith(declaration));
    QVERIFY(minidomReads(bytes));
}

QTEST_MAIN(TestPremiereTitleWriter)
#include "tst_premieretitlewriter.moc"
