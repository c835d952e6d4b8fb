/*
 * Checks how one subtitle line becomes a title for Premiere or EDIUS: its rectangle, font,
 * colours, text, relative position and file. init() swaps the renderer for a measurer that answers
 * with m_box, m_laidOut and m_scale and records what it was asked to lay out, so expected pixels
 * follow from arithmetic and not from installed fonts. A test changes those fields before it
 * builds a title, then reads values out of the resulting XML by path. Only rendererLaysTheLineOut
 * goes through the layout installed by initTestCase().
 */
#include "ass/assfonthelper.h"
#include "core/common_files.h"
#include "core/globalsettings.h"
#include "formats/asslinemeasurer.h"
#include "formats/domhelper.h"
#include "formats/ediustitlewriter.h"
#include "formats/titleexport.h"
#include "formats/v5xmemlparser.h"
#include "tests/support/minidom.h"
#include "tests/support/premieresourcetext.h"
#include "tests/support/titlexml.h"

#include <QJsonDocument>
#include <QJsonObject>
#include <QTemporaryDir>
#include <QtTest>

namespace {

// Sizes are in script units. Scaled by 1.5, the font of 40 becomes 60, the outline of 2 becomes 3
// and the shadow of 1 becomes 1.5; many expected values below rest on these.
SubCtx::SubtitleStyle style(const QString& name, const QString& font)
{
    return {{"Name", name},          {"Fontname", font},          {"Fontsize", 40},
            {"PrimaryColour", "&H00FFFFFF"}, {"OutlineColour", "&H00000000"},
            {"BackColour", "&H80000000"},    {"Bold", 0},        {"Italic", 0},
            {"Underline", 0},        {"ScaleX", 100},             {"ScaleY", 100},
            {"Spacing", 0},          {"Outline", 2},              {"Shadow", 1},
            {"Alignment", 2},        {"MarginL", 20},             {"MarginR", 30},
            {"MarginV", 40}};
}

// 1280 x 720, exported for a 1920 x 1080 video: every size grows by 1.5.
SubCtx::SubtitleData assDocument()
{
    SubCtx::SubtitleData document;
    document.subType = 1;
    document.scriptInfo.insert("PlayResX", 1280);
    document.scriptInfo.insert("PlayResY", 720);
    // Main comes first, which makes it the fallback for a line whose style is not found. Tests
    // that need another alignment write to styles[0].
    document.styles = {style("Main", "Arial"), style("Other", "Courier")};
    return document;
}

// The text may carry override tags. The start keeps its default and the style is Main, so a test
// that needs something else overwrites the field afterwards.
SubCtx::SubtitleDialog line(const QString& original, const QString& translation = QString())
{
    SubCtx::SubtitleDialog dialog;
    dialog.end = 2000;
    dialog.assFields.insert("Style", "Main");
    dialog.ext.original = original;
    dialog.ext.translation = translation;
    return dialog;
}

// Paths are relative to the root element and end in a slash, so that the name of a leaf can be
// appended.
const QString kLayout = QStringLiteral("InscriberLayouts/Layout/");
const QString kTypeSpec = kLayout + QStringLiteral("TextDescriptions/TextDescription/TypeSpec/");
const QString kChainProperty =
    kLayout + QStringLiteral("Layers/Layer/TextPage/TextChain/ChainProperty/");
const QString kEdiusTitle = QStringLiteral("m_TitleObList/CCtsTextObject/CCtsTitleObject/");

// x, y, width and height of a Premiere title's text box.
QString premiereRect(const QString& title)
{
    // The width read here includes the em added to the measured box: a box of 400 with an em of 60
    // reads as 460.
    const QDomDocument document = parsed(title);
    return QStringList{textAt(document, kChainProperty + "Position/x"),
                       textAt(document, kChainProperty + "Position/y"),
                       textAt(document, kChainProperty + "Size/x"),
                       textAt(document, kChainProperty + "Size/y")}
        .join(QLatin1Char(','));
}

// The text of a type 101 parameter.
QString parameterText(const QString& base64)
{
    // A missing key yields an empty object and in the end an empty string, so a malformed
    // parameter shows up as a failed comparison and not as a crash.
    return QJsonDocument::fromJson(unframedSourceText(base64).toUtf8())
        .object()
        .value("mTextParam")
        .toObject()
        .value("mStyleSheet")
        .toObject()
        .value("mText")
        .toString();
}

} // namespace

// QtTest runs the private slots in the order declared. A slot ending in _data supplies the rows of
// the test it is named after; initTestCase, init and cleanup are called by the framework, the last
// two around every data row.
class TestTitleExport : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();
    void assColor_data();
    void assColor();
    void tagColor_data();
    void tagColor();
    void rectangleOfEveryAlignment_data();
    void rectangleOfEveryAlignment();
    void positionedLineIsPlacedByItsAnchor_data();
    void positionedLineIsPlacedByItsAnchor();
    void ediusTitleIsInsetByOutlineAndShadow();
    void lineWithoutGlyphsTakesTheDefaultBox();
    void fontScaleOfTheLayoutDividesTheSize();
    void tagValuesOverrideTheStyle();
    void hostileTagValuesStayInRange_data();
    void hostileTagValuesStayInRange();
    void srtDocumentTakesTheDefaultOptions();
    void textsFollowTheLanguagePair_data();
    void textsFollowTheLanguagePair();
    void unknownStyleFallsBackToTheFirst();
    void titleFilesAreWrittenBesideTheXml_data();
    void titleFilesAreWrittenBesideTheXml();
    void folderThatCannotBeMadeGivesNoPath();
    void lineThatCannotBeLaidOutGivesNoEdiusTitle();
    void otherTypesGiveNothing();
    void rendererLaysTheLineOut();

private:
    // The measurer's last line and document, and the fixed box it answers.
    SubCtx::SubtitleDialog m_measuredLine;
    // Overwritten at each call of the measurer, so a test reads it after building a title.
    SubCtx::SubtitleData m_measuredDocument;
    QRectF m_box;
    // The font scale the layout reports; the title's font size is divided by it.
    double m_scale = 1.0;
    // The lines the layout reports; an empty list stands for a layout that drew nothing.
    QStringList m_laidOut;
    TitleExport m_export;
};

void TestTitleExport::initTestCase()
{
    // Serves an exporter that has no measurer of its own, so it has to be in place before
    // rendererLaysTheLineOut runs.
    AssLineMeasurer::install(&AssFontHelper::layoutDocument);
}

void TestTitleExport::init()
{
    // The settings object is shared by the whole process, so a known value is put in before every
    // test and row.
    GlobalSettings::instance()->translationProperty = TranslationProperty{0, -1, true, false};
    // A fixed clock keeps whatever the EDIUS writer takes from the time the same in every run.
    EdiusTitleWriter::setClockSource([] { return QDateTime(QDate(2026, 1, 2), QTime(3, 4, 5)); });
    m_box = QRectF(QPointF(100, 200), QPointF(500.7, 250.9)); // 400 x 50 once truncated
    m_scale = 1.0;
    m_laidOut = QStringList{QStringLiteral("Hello")};
    m_export = TitleExport();
    // The lambda reads the fields when it is called, not now, so a test can still change m_box,
    // m_scale or m_laidOut after init().
    m_export.setMeasurer([this](const SubCtx::SubtitleData& document,
                                const SubCtx::SubtitleDialog& measured, bool,
                                QStringList* lines, double* scale) {
        m_measuredDocument = document;
        m_measuredLine = measured;
        *lines = m_laidOut;
        *scale = m_scale;
        return m_box;
    });
}

void TestTitleExport::cleanup()
{
    // An empty function takes the fixed clock out again, so it does not outlast the test.
    EdiusTitleWriter::setClockSource({});
}

void TestTitleExport::assColor_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QColor>("colour");
    // ASS writes alpha, blue, green, red, and its alpha counts transparency: 80 is 128, so the
    // opacity is 255 - 128 = 127. Six digits carry no alpha and give an opaque colour; three
    // digits give an invalid one.
    QTest::newRow("alpha 80, blue FF") << "&H80FF0000" << QColor(0, 0, 255, 127);
    QTest::newRow("opaque white") << "&H00FFFFFF" << QColor(255, 255, 255, 255);
    QTest::newRow("without alpha") << "&H00FF80" << QColor(128, 255, 0, 255);
    QTest::newRow("another length") << "&HFFF" << QColor();
}

void TestTitleExport::assColor()
{
    QFETCH(QString, text);
    QFETCH(QColor, colour);
    const QColor result = TitleExport::assColor(text);
    QCOMPARE(result, colour);
    QCOMPARE(result.alpha(), colour.alpha());
}

void TestTitleExport::tagColor_data()
{
    QTest::addColumn<QVariantMap>("tags");
    QTest::addColumn<QColor>("colour");
    // The alpha of 40 shows which parts of the fallback survive: a colour tag alone keeps it, and
    // an alpha tag alone keeps 10, 20, 30.
    const QColor grey(10, 20, 30, 40);
    QTest::newRow("none") << QVariantMap{} << grey;
    QTest::newRow("colour") << QVariantMap{{"c3", "0000FF"}} << QColor(255, 0, 0, 40);
    QTest::newRow("alpha") << QVariantMap{{"a3", "80"}} << QColor(10, 20, 30, 127);
    QTest::newRow("both") << QVariantMap{{"c3", "FF8000"}, {"a3", "00"}} << QColor(0, 128, 255, 255);
    // Tags are looked up by their number, so c1 leaves colour 3 alone.
    QTest::newRow("another number") << QVariantMap{{"c1", "FF8000"}} << grey;
}

void TestTitleExport::tagColor()
{
    QFETCH(QVariantMap, tags);
    QFETCH(QColor, colour);
    SubCtx::SubtitleDialog dialog;
    // Keys are the tag's letter and number, values the bare hex digits without &H.
    dialog.tagProperties = tags;
    const QColor result = TitleExport::tagColor(3, dialog, QColor(10, 20, 30, 40));
    QCOMPARE(result, colour);
    QCOMPARE(result.alpha(), colour.alpha());
}

// Box 400 x 50 and em 60 (font 40 x 1.5); margins 30, 45 and 60 after scaling; the Premiere
// default rectangle is the frame less a tenth on every side (192, 108).
void TestTitleExport::rectangleOfEveryAlignment_data()
{
    QTest::addColumn<int>("alignment");
    QTest::addColumn<QString>("rect");
    QTest::addColumn<QString>("alignmentName");
    // The width is 400 + 60 = 460. An edge takes the larger of the scaled margin and the frame's
    // tenth: the left is max(30, 192) = 192, the right 1920 - 192 - 460 = 1268, the bottom 1080 -
    // 108 - 50 = 922. Centred values are (1920 - 460) / 2 = 730 and (1080 - 50) / 2 = 515.
    QTest::newRow("1") << 1 << "192,922,460,50" << "left";
    QTest::newRow("2") << 2 << "730,922,460,50" << "center";
    QTest::newRow("3") << 3 << "1268,922,460,50" << "right";
    QTest::newRow("4") << 4 << "192,515,460,50" << "left";
    QTest::newRow("5") << 5 << "730,515,460,50" << "center";
    QTest::newRow("6") << 6 << "1268,515,460,50" << "right";
    QTest::newRow("7") << 7 << "192,108,460,50" << "left";
    QTest::newRow("8: max(MarginV, top)") << 8 << "730,108,460,50" << "center";
    QTest::newRow("9") << 9 << "1268,108,460,50" << "right";
    // Alignment 0 matches no edge: the box goes to the origin and the text is centred.
    QTest::newRow("none") << 0 << "0,0,460,50" << "center";
}

void TestTitleExport::rectangleOfEveryAlignment()
{
    QFETCH(int, alignment);
    QFETCH(QString, rect);
    QFETCH(QString, alignmentName);
    SubCtx::SubtitleData document = assDocument();
    document.styles[0].insert("Alignment", alignment);
    QPointF position;
    const QString title = m_export.buildLineTitle(document, line("Hello"), TitleExport::PremiereTitle,
                                                  false, 1920, 1080, position);
    QCOMPARE(premiereRect(title), rect);
    QCOMPARE(textAt(parsed(title), kLayout + "Layers/Layer/TextPage/TextChain/TextLine/Alignment"),
             alignmentName);
    const QStringList pieces = rect.split(',');
    // The position is the top left corner as a fraction of the frame, rounded to two decimals: 730
    // x 100 / 1920 = 38.02 becomes 0.38.
    QCOMPARE(position, QPointF(std::floor(pieces.at(0).toDouble() * 100 / 1920 + 0.5) / 100,
                               std::floor(pieces.at(1).toDouble() * 100 / 1080 + 0.5) / 100));
}

void TestTitleExport::positionedLineIsPlacedByItsAnchor_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("rect");
    QTest::addColumn<QPointF>("position");
    // The point is scaled by 1.5 to (960, 540), and \an, which overrides the style's alignment,
    // says which point of the box lies on it: 960 - 230 = 730 and 540 - 25 = 515 for the centre,
    // 960 - 460 = 500 and 540 - 50 = 490 for the bottom right. The margins play no part.
    QTest::newRow("centred on the frame's centre")
        << "{\\an5\\pos(640,360)}Hello" << "730,515,460,50" << QPointF(0.38, 0.48);
    QTest::newRow("bottom right anchor") << "{\\an3\\pos(640,360)}Hello" << "500,490,460,50"
                                         << QPointF(0.26, 0.45);
    // (10.4, 20.2) scales to (15.6, 30.3), which rounds to (16, 30); 16 / 1920 = 0.008 then rounds
    // up to 0.01.
    QTest::newRow("top left anchor") << "{\\an7\\pos(10.4,20.2)}Hello" << "16,30,460,50"
                                     << QPointF(0.01, 0.03);
    QTest::newRow("one value counts as 0, 0") << "{\\an7\\pos(10)}Hello" << "0,0,460,50"
                                              << QPointF(0, 0);
}

void TestTitleExport::positionedLineIsPlacedByItsAnchor()
{
    QFETCH(QString, text);
    QFETCH(QString, rect);
    QFETCH(QPointF, position);
    QPointF result;
    const QString title = m_export.buildLineTitle(assDocument(), line(text), TitleExport::PremiereTitle,
                                                  false, 1920, 1080, result);
    QCOMPARE(premiereRect(title), rect);
    QCOMPARE(result, position);
}

// The EDIUS default rectangle is the whole frame, so the style's margins hold.
void TestTitleExport::ediusTitleIsInsetByOutlineAndShadow()
{
    QPointF position;
    const QDomDocument title = parsed(m_export.buildLineTitle(
        assDocument(), line("Hello"), TitleExport::EdiusTitle, false, 1920, 1080, position));
    // (730, 970, 460, 50): outline 3, shadow 2 (1.5 rounded), em 60
    QCOMPARE(textAt(title, kEdiusTitle + "TitlePointF/X1"), QStringLiteral("733"));
    QCOMPARE(textAt(title, kEdiusTitle + "TitlePointF/Y1"), QStringLiteral("973"));
    // The first TitleRectF is passed over; the size checked here is in the sibling after it.
    const QDomElement box = DomHelper::findElement(title.documentElement(), kEdiusTitle + "TitleRectF")
                                .nextSiblingElement("TitleRectF");
    // The em is not part of this width: 400 less the outline of 3 on both sides and the shadow of
    // 2 is 392, and 50 less the same 8 is 42.
    QCOMPARE(box.firstChildElement("Width").text(), QStringLiteral("392"));
    QCOMPARE(box.firstChildElement("Height").text(), QStringLiteral("42"));
    QCOMPARE(textAt(title, kEdiusTitle + "TitleShadow/iOffsetX"), QStringLiteral("2"));
    QCOMPARE(textAt(title, kEdiusTitle + "TitleFont/iAlignment"), QStringLiteral("1"));
    QCOMPARE(textAt(title, kEdiusTitle + "TitleFont/iSize"), QStringLiteral("45")); // 60 px
    // BackColour has the ASS alpha 80, so an opacity of 127, which is 7F in the top byte. The
    // colour is written as a signed decimal number.
    QCOMPARE(textAt(title, kEdiusTitle + "TitleShadow/color0"), QString::number(qint32(0x7F000000)));
    QCOMPARE(position, QPointF(0.38, 0.9));
    // The measurer is given a document already scaled to the video, not the script's width of
    // 1280.
    QCOMPARE(m_measuredDocument.scriptInfo.value("PlayResX").toInt(), 1920);
}

void TestTitleExport::lineWithoutGlyphsTakesTheDefaultBox()
{
    // The right edge lies left of the left edge and the bottom above the top, so the width and
    // height are negative and cannot serve as a size.
    m_box = QRectF(QPointF(32000, 32000), QPointF(-32000, -32000));
    m_laidOut.clear();
    QPointF position;
    // Alignment 2 centres the widened box, (1920 - 1596) / 2 = 162, and keeps it a tenth above the
    // bottom, 1080 - 108 - 864 = 108.
    const QString title = m_export.buildLineTitle(assDocument(), line(QString()),
                                                  TitleExport::PremiereTitle, false, 1920, 1080,
                                                  position);
    // the frame less a tenth on every side, 1536 x 864, and the em of 60
    QCOMPARE(premiereRect(title), QStringLiteral("162,108,1596,864"));
}

void TestTitleExport::fontScaleOfTheLayoutDividesTheSize()
{
    // The fixed box stays 400 wide whatever the scale, so only the em changes the rectangle: x is
    // (1920 - 438) / 2 = 741.
    m_scale = 1.6;
    QPointF position;
    const QString title = m_export.buildLineTitle(assDocument(), line("Hello"), TitleExport::PremiereTitle,
                                                  false, 1920, 1080, position);
    // 60 / 1.6 = 37.5 rounds up to 38; em 38
    QCOMPARE(textAt(parsed(title), kTypeSpec + "txHeight"), QStringLiteral("38"));
    QCOMPARE(premiereRect(title), QStringLiteral("741,922,438,50"));
}

void TestTitleExport::tagValuesOverrideTheStyle()
{
    QPointF position;
    // These replace the style's values, such as 45 for the font size of 40. The font becomes 45 x
    // 1.5 = 67.5, which the title uses as 68 while the measured text keeps the fraction.
    const QString tags = QStringLiteral(
        "{\\fs45\\fsp-2.5\\fscx50.5\\fscy80\\bord2.5\\shad0.5\\b1\\i1\\u1\\fnCourier"
        "\\c&H0000FF&\\3a&H80&}");
    const QString text = tags + QStringLiteral("Hello");
    const QDomDocument title = parsed(m_export.buildLineTitle(
        assDocument(), line(text), TitleExport::PremiereTitle, false, 1920, 1080, position));
    QCOMPARE(textAt(title, kTypeSpec + "fifullName"), QStringLiteral("Courier"));
    // Spacing is written without the factor of 1.5, which would have made it -3.75 and so -4.
    QCOMPARE(textAt(title, kTypeSpec + "txKern"), QStringLiteral("-3")); // half away from zero
    // 50.5 per cent first rounds to 51. 51 x 68 / 100 = 34.68 is then truncated here, but rounded
    // for the em further down.
    QCOMPARE(textAt(title, kTypeSpec + "txWidth"), QStringLiteral("34")); // 51 x 68 / 100
    QCOMPARE(textAt(title, kTypeSpec + "txHeight"), QStringLiteral("54")); // 80 x 68 / 100
    QCOMPARE(textAt(title, kTypeSpec + "fiBold"), QStringLiteral("1"));
    QCOMPARE(textAt(title, kTypeSpec + "fiItalic"), QStringLiteral("1"));
    QCOMPARE(textAt(title, kTypeSpec + "txUnderline"), QStringLiteral("true"));
    const QDomElement fragments =
        DomHelper::findElement(title.documentElement(), kLayout + "Styles/Style/FragmentList");
    // bord 2.5 rounds to 3, x 1.5 = 4.5, truncated; shad 0.5 rounds to 1, x 1.5 truncated
    QCOMPARE(fragments.firstChildElement("Fragment").firstChildElement("size").text(), QStringLiteral("4"));
    QCOMPARE(fragments.lastChildElement("Fragment").firstChildElement("offset").text(), QStringLiteral("1"));
    // In ASS the later tag wins, so the scaled tags are put behind the line's own and directly in
    // front of the text. The unscaled \fs45, \bord2.5 and \shad0.5 stay in place without effect.
    QCOMPARE(m_measuredLine.ext.original, tags + QStringLiteral("{\\fs67.5}{\\bord4}{\\shad1}Hello"));
    QVERIFY(m_measuredLine.ext.translation.isEmpty());
    QCOMPARE(textAt(title, kLayout + "Layers/Layer/TextPage/TextChain/TextLine/TRString"),
             QStringLiteral("Hello"));
    // font 67.5 rounds up to 68, em round(51 x 68 / 100) = 35
    QCOMPARE(textAt(title, kChainProperty + "Size/x"), QStringLiteral("435"));
    const QDomElement shaders = DomHelper::findElement(title.documentElement(), kLayout + "Shaders");
    QStringList colours;
    // xpar counts transparency, the reverse of QColor's alpha: 80 in a tag is an opacity of 127
    // and an xpar of 128. The list is filled in document order, so the order of the shaders is
    // checked as well.
    for (QDomElement shader = shaders.firstChildElement(); !shader.isNull();
         shader = shader.nextSiblingElement()) {
        const QDomElement colorSpec = shader.firstChildElement("ColorSpec");
        colours << shader.firstChildElement("cReference").text() + ':'
                       + colorSpec.firstChildElement("red").text() + ' '
                       + colorSpec.firstChildElement("xpar").text();
    }
    // The last entry carries the red set by \c; its alpha is still the style's 00, so nothing of
    // it is transparent.
    QCOMPARE(colours, (QStringList{"4096:0 128", "4097:0 128", "4098:0 255", "4101:255 0"}));
}

void TestTitleExport::hostileTagValuesStayInRange_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("height");
    QTest::newRow("huge sizes") << "{\\fs1e300\\fscy1e300\\bord1e300\\shad-1e300\\fsp1e300}X"
                                << "10000000000"; // a million at a million per cent
    // Here and in the next row the vertical scale stays at 100 per cent, so the height is the size
    // limit of a million itself.
    QTest::newRow("huge position") << "{\\an5\\pos(1e300,-1e300)}X" << "1000000";
    QTest::newRow("not numbers") << "{\\fsnan\\pos(nan,inf)}X" << "1000000";
}

// Values from the line's text reach integers clamped, never through an overflowing cast.
void TestTitleExport::hostileTagValuesStayInRange()
{
    QFETCH(QString, text);
    QFETCH(QString, height);
    // Dividing by this drives any ordinary font size far beyond the limit, so even the rows
    // without a huge \fs end at the clamp.
    m_scale = 1e-300; // the font size grows past any limit
    QPointF position;
    const QDomDocument title = parsed(m_export.buildLineTitle(
        assDocument(), line(text), TitleExport::PremiereTitle, false, 1920, 1080, position));
    // The first row's 10000000000 does not fit a 32-bit integer, so the height has to be computed
    // in a wider type and printed as plain digits.
    QCOMPARE(textAt(title, kTypeSpec + "txHeight"), height);
    QVERIFY(std::isfinite(position.x()) && std::isfinite(position.y()));
    QVERIFY(std::abs(position.x()) <= 1e6 && std::abs(position.y()) <= 1e6);
}

void TestTitleExport::srtDocumentTakesTheDefaultOptions()
{
    SubCtx::SubtitleData document;
    SubCtx::SubtitleDialog dialog = line("Hello");
    // With no ASS fields, no styles and no script size, font and sizes come from the defaults.
    dialog.assFields.clear();
    QPointF position;
    const QDomDocument title = parsed(m_export.buildLineTitle(
        document, dialog, TitleExport::PremiereTitle, false, 1920, 1080, position));
    QCOMPARE(textAt(title, kTypeSpec + "fifullName"), QStringLiteral("Microsoft YaHei"));
    QCOMPARE(textAt(title, kTypeSpec + "fifontFamilyName"), QStringLiteral("Microsoft YaHei"));
    QCOMPARE(textAt(title, kTypeSpec + "txHeight"), QStringLiteral("68")); // 45 x 1.5
    QCOMPARE(textAt(title, kLayout + "LayoutDimension/pXPIXELS"), QStringLiteral("1920"));
    // The script size is filled in for the measurer although the document carries none.
    QCOMPARE(m_measuredDocument.scriptInfo.value("PlayResY").toInt(), 1080);
}

void TestTitleExport::textsFollowTheLanguagePair_data()
{
    QTest::addColumn<int>("translationLanguage");
    QTest::addColumn<bool>("bothTexts");
    QTest::addColumn<int>("order");
    QTest::addColumn<QString>("text");
    // With -1 the translation is left out although the line has one; the last row shows bothTexts
    // bringing it back.
    QTest::newRow("no translation language") << -1 << false << 1 << "Original";
    // An order of 1 puts the translation on top, 2 the original.
    QTest::newRow("translation first") << 16 << false << 1 << "译文\nOriginal";
    QTest::newRow("original first") << 16 << false << 2 << "Original\n译文";
    QTest::newRow("both texts asked for") << -1 << true << 1 << "译文\nOriginal";
}

void TestTitleExport::textsFollowTheLanguagePair()
{
    QFETCH(int, translationLanguage);
    QFETCH(bool, bothTexts);
    QFETCH(int, order);
    QFETCH(QString, text);
    SubCtx::SubtitleData document = assDocument();
    document.languages.translationLanguage = translationLanguage;
    // The \b1 tag must not reach the stored text, which holds only the words.
    SubCtx::SubtitleDialog dialog = line("{\\b1}Original", "译文");
    dialog.torder = order;
    QPointF position;
    QCOMPARE(parameterText(m_export.buildLineTitle(document, dialog, TitleExport::PremiereText,
                                                   bothTexts, 1920, 1080, position)),
             text);
}

void TestTitleExport::unknownStyleFallsBackToTheFirst()
{
    SubCtx::SubtitleDialog dialog = line("Hello");
    dialog.assFields.insert("Style", "Missing");
    // This has to precede the call, and QtTest fails the test if the message never comes. The
    // pattern wants the missing name ahead of the style used instead.
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression("no style.*Missing.*Main"));
    QPointF position;
    const QString title = m_export.buildLineTitle(assDocument(), dialog, TitleExport::PremiereTitle,
                                                  false, 1920, 1080, position);
    QCOMPARE(textAt(parsed(title), kTypeSpec + "fifullName"), QStringLiteral("Arial"));
}

void TestTitleExport::titleFilesAreWrittenBesideTheXml_data()
{
    QTest::addColumn<int>("type");
    QTest::addColumn<QString>("path");
    // The folder name drops just the last suffix of Film.cut.xml, while the file name stops at the
    // first dot and adds the number. The returned path is relative to the folder of the XML.
    QTest::newRow("Premiere") << int(TitleExport::PremiereTitle) << "Film.cut-prtl/Film0007.prtl";
    QTest::newRow("EDIUS") << int(TitleExport::EdiusTitle) << "Film.cut-etl/Film0007.etl";
}

void TestTitleExport::titleFilesAreWrittenBesideTheXml()
{
    QFETCH(int, type);
    QFETCH(QString, path);
    const QTemporaryDir folder;
    const QFileInfo xml(folder.filePath(QStringLiteral("Film.cut.xml")));
    QPointF position;
    QCOMPARE(m_export.writeLineTitle(xml, QStringLiteral("0007"), assDocument(), line("Hello"),
                                     type, false, 1920, 1080, position),
             path);
    const QByteArray bytes = Common::readFile(folder.filePath(path));
    // The file is UTF-16 in little-endian order, opened by the byte order mark FF FE.
    QVERIFY(bytes.startsWith("\xFF\xFE<\0?\0x\0m\0l\0"));
    QVERIFY(minidomReads(bytes));
    if (type == TitleExport::EdiusTitle) {
        QString text;
        // A round trip: the project's own title reader has to find the text that the export wrote.
        QVERIFY(V5XmemlParser::readTitleDocumentText(
            Common::readTextFile(folder.filePath(path), QStringLiteral("UTF-16")), text));
        QCOMPARE(text, QStringLiteral("Hello"));
    }
}

void TestTitleExport::folderThatCannotBeMadeGivesNoPath()
{
    const QTemporaryDir folder;
    // A plain file already bears the folder's name, so the folder cannot be created.
    QVERIFY(Common::writeFile(folder.filePath(QStringLiteral("Film-etl")), "a file"));
    QPointF position;
    QCOMPARE(m_export.writeLineTitle(QFileInfo(folder.filePath(QStringLiteral("Film.xml"))),
                                     QStringLiteral("0001"), assDocument(), line("Hello"),
                                     TitleExport::EdiusTitle, false, 1920, 1080, position),
             QString());
}

// No renderer, or a font it cannot use: the layout gives nothing for a line that has text.
void TestTitleExport::lineThatCannotBeLaidOutGivesNoEdiusTitle()
{
    m_box = QRectF(QPointF(32000, 32000), QPointF(-32000, -32000));
    // An empty list together with a text in the dialog marks a failed layout; for a line without
    // text the same answer is normal.
    m_laidOut.clear();
    const QTemporaryDir folder;
    const QFileInfo xml(folder.filePath(QStringLiteral("Film.xml")));
    SubCtx::SubtitleDialog dialog = line("Hello");
    dialog.index = 7;
    dialog.start = 61500;
    // 61500 ms is one minute, one second and 500 ms. The warning identifies the line by its index
    // and start time.
    QTest::ignoreMessage(QtWarningMsg,
                         QRegularExpression("line 7 at 00:01:01,500 .*not be laid out"));
    QPointF position;
    QCOMPARE(m_export.writeLineTitle(xml, QStringLiteral("0007"), assDocument(), dialog,
                                     TitleExport::EdiusTitle, false, 1920, 1080, position),
             QString());
    // Nothing may be left behind, not even an empty Film-etl folder. This check has to come before
    // the calls below, which do write files.
    QVERIFY(QDir(folder.path()).isEmpty());

    // An empty line has nothing to lay out and still gets its title.
    QCOMPARE(m_export.writeLineTitle(xml, QStringLiteral("0008"), assDocument(), line(QString()),
                                     TitleExport::EdiusTitle, false, 1920, 1080, position),
             QStringLiteral("Film-etl/Film0008.etl"));
    // Premiere titles hold the text itself and keep the default box.
    QVERIFY(!m_export.writeLineTitle(xml, QStringLiteral("0007"), assDocument(), dialog,
                                     TitleExport::PremiereTitle, false, 1920, 1080, position)
                 .isEmpty());
}

void TestTitleExport::otherTypesGiveNothing()
{
    const QTemporaryDir folder;
    QPointF position;
    // Type 11 is not one that gets a title file, so the call returns an empty path and makes no
    // folder.
    QCOMPARE(m_export.writeLineTitle(QFileInfo(folder.filePath(QStringLiteral("Film.xml"))),
                                     QStringLiteral("0001"), assDocument(), line("Hello"), 11,
                                     false, 1920, 1080, position),
             QString());
    QVERIFY(QDir(folder.path()).isEmpty());
}

// Without a measurer of the test's own the renderer lays the line out.
void TestTitleExport::rendererLaysTheLineOut()
{
    // A fresh exporter is needed, since m_export already holds the fixed measurer.
    TitleExport rendered;
    QPointF position;
    const QDomDocument title = parsed(rendered.buildLineTitle(
        assDocument(), line("Hello world"), TitleExport::EdiusTitle, false, 1920, 1080, position));
    const double left = textAt(title, kEdiusTitle + "TitlePointF/X1").toDouble();
    const double top = textAt(title, kEdiusTitle + "TitlePointF/Y1").toDouble();
    // Ranges are used because glyph widths depend on the fonts at hand. A centred line has to
    // begin left of the middle at 960, and alignment 2 puts it near the bottom of the frame.
    QVERIFY2(left > 500 && left < 960, qPrintable(QString::number(left)));
    QVERIFY2(top > 800 && top < 1080, qPrintable(QString::number(top)));
    QCOMPARE(textAt(title, kEdiusTitle + "m_sText"), QStringLiteral("Hello world"));
}

// Creates an application with GUI support, which Qt's font classes need.
QTEST_MAIN(TestTitleExport)
#include "tst_titleexport.moc"
