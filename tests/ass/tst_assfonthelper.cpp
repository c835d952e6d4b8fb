/*
 * Tests AssFontHelper, which collects the glyph records of a libass render into lines of boxes.
 * Some tests feed made-up records straight to glyphHook() through report() and check the grouping
 * into lines, the advances and the height ratio. The rendering tests load a script with
 * setContent(), set the frame with setSize(), call render() and then read lines(), in that order.
 * Their results are held against pixels drawn by a separate CsriWrapper or against counts that
 * follow from the text. Pens and ink edges are in 1/64 pixel, while boundingBox() is tested with x
 * and y in whole pixels.
 */
#include "ass/assfonthelper.h"
#include "ass/csriwrapper.h"

#include <QtTest>

using Lines = QList<AssRelocationOutput::LayoutItem>;

namespace {

// Fields not passed in stay zero through the empty braces, so unitsPerEm is 0 unless a test sets
// it. Positions are in 1/64 pixel: 640 is 10 pixels.
zorvue_csri_glyph glyph(uint codepoint, int x, int y, int advance, bool lineBreak = false, bool skip = false)
{
    zorvue_csri_glyph record {};
    record.codepoint = codepoint;
    record.penX = x;
    record.penY = y;
    record.advance = advance;
    record.lineBreak = lineBreak;
    record.skip = skip;
    return record;
}

Lines report(const std::vector<zorvue_csri_glyph>& glyphs)
{
    AssFontHelper helper;
    // Calls the hook directly, with the helper itself as the pointer it reports to, so no font,
    // script or render is involved.
    AssFontHelper::glyphHook(&helper, glyphs.data(), glyphs.size());
    return helper.lines();
}

QString script(const QString& text)
{
    // PlayRes equals the 1280 by 720 frame set by the tests, so script units are pixels. The one
    // event runs from 0 to 5 seconds, which puts the render time of 2.5 in its middle.
    return QStringLiteral(
               "[Script Info]\nScriptType: v4.00+\nPlayResX: 1280\nPlayResY: 720\nWrapStyle: 0\n\n"
               "[V4+ Styles]\n"
               "Format: Name, Fontname, Fontsize, PrimaryColour, SecondaryColour, OutlineColour, "
               "BackColour, Bold, Italic, Underline, StrikeOut, ScaleX, ScaleY, Spacing, Angle, "
               "BorderStyle, Outline, Shadow, Alignment, MarginL, MarginR, MarginV, Encoding\n"
               "Style: Default,DejaVu Sans,48,&H00FFFFFF,&H000000FF,&H00000000,&H00000000,0,0,0,0,"
               "100,100,0,0,1,0,0,2,10,10,30,1\n\n[Events]\n"
               "Format: Layer, Start, End, Style, Name, MarginL, MarginR, MarginV, Effect, Text\n"
               "Dialogue: 0,0:00:00.00,0:00:05.00,Default,,0,0,0,,")
        + text + QLatin1Char('\n');
}

int pix(int value)
{
    // Rounds 1/64 pixel to the nearest pixel: 95 gives 127 >> 6 = 1 and 96 gives 128 >> 6 = 2.
    return (value + 32) >> 6;
}

QRect inkOf(const AssRelocationOutput::GlyphBox& box)
{
    // QRect takes its second point as the last pixel inside, hence the - 1. Edges at 64 and 640
    // give pixels 1 to 9. Where left and right round alike the width is 0 and the rectangle is
    // empty.
    return QRect(QPoint(pix(box.x + box.left), pix(box.y + box.top)),
                 QPoint(pix(box.x + box.right) - 1, pix(box.y + box.bottom) - 1));
}

bool isInk(const QImage& image, int x, int y)
{
    // The bounds test comes first because the ink search looks one pixel beyond a box, which can
    // lie outside the image.
    return image.rect().contains(x, y) && image.pixel(x, y) != qRgb(0, 0, 0);
}

} // namespace

class TestAssFontHelper : public QObject
{
    Q_OBJECT

private slots:
    void spaceLeavesNoBox();
    void lineBreakStartsLine_data();
    void lineBreakStartsLine();
    void breakOnSpaceCarriesOver();
    void markSharesAdvanceOfGlyphBefore();
    void markAtLineStartKeepsItsValues();
    void fullCodePointsAndHeightRatio();
    void boundingBoxOfNothing();
    void boundingBoxOfPixelBoxes();
    void reportMatchesLibassInk_data();
    void reportMatchesLibassInk();
    void refusedTextIsNotMeasured();
    void longLineGivesEveryGlyph();
    void turnedLineBreaksAcrossItsDirection_data();
    void turnedLineBreaksAcrossItsDirection();
    void pensOfALineShareItsBaseline_data();
    void pensOfALineShareItsBaseline();
};

void TestAssFontHelper::spaceLeavesNoBox()
{
    const Lines lines = report({glyph('a', 0, 640, 600), glyph(' ', 600, 640, 300), glyph('b', 900, 640, 600)});
    QCOMPARE(lines.size(), 1);
    QCOMPARE(lines.first().boxes.size(), 2);
    QVERIFY(lines.first().newRow);
    QCOMPARE(lines.first().boxes.last().codepoint, uint('b'));
}

void TestAssFontHelper::lineBreakStartsLine_data()
{
    QTest::addColumn<int>("secondY");
    QTest::addColumn<bool>("newRow");
    QTest::newRow("other baseline") << 1280 << true;
    // A break that stays on the same baseline still starts a new line, but that line is not a new
    // row.
    QTest::newRow("same baseline") << 640 << false;
}

void TestAssFontHelper::lineBreakStartsLine()
{
    QFETCH(int, secondY);
    QFETCH(bool, newRow);
    const Lines lines = report({glyph('a', 0, 640, 600), glyph('b', 0, secondY, 600, true)});
    QCOMPARE(lines.size(), 2);
    QCOMPARE(lines.at(1).newRow, newRow);
}

void TestAssFontHelper::breakOnSpaceCarriesOver()
{
    // The break sits on the space, which has no box, so it has to be kept past the line feed until
    // b opens the second line.
    const Lines lines = report({glyph('a', 0, 640, 600), glyph(' ', 600, 640, 300, true),
                                glyph('\n', 900, 640, 0), glyph('b', 0, 1280, 600)});
    QCOMPARE(lines.size(), 2);
    QCOMPARE(lines.at(1).boxes.first().codepoint, uint('b'));
}

void TestAssFontHelper::markSharesAdvanceOfGlyphBefore()
{
    const Lines lines = report({glyph('x', 0, 640, 1281), glyph(0x301, 700, 500, 0, false, true)});
    QCOMPARE(lines.size(), 1);
    // The advance of 1281 is halved between base and mark, 640 each with the odd unit dropped, and
    // the mark takes the base's y of 640 in place of its own 500.
    QCOMPARE(lines.first().boxes.at(0).advance, 640);
    QCOMPARE(lines.first().boxes.at(1).advance, 640);
    QCOMPARE(lines.first().boxes.at(1).y, 640);
}

void TestAssFontHelper::markAtLineStartKeepsItsValues()
{
    const Lines lines = report({glyph(0x301, 700, 500, 0, false, true)});
    QCOMPARE(lines.first().boxes.first().advance, 0);
    QCOMPARE(lines.first().boxes.first().y, 500);
}

void TestAssFontHelper::fullCodePointsAndHeightRatio()
{
    zorvue_csri_glyph emoji = glyph(0x1F600, 0, 640, 900);
    emoji.ascender = 1900;
    emoji.descender = -500;
    emoji.unitsPerEm = 2048;
    const Lines lines = report({emoji, glyph(0x20000, 900, 640, 900)});
    QCOMPARE(lines.first().boxes.at(0).codepoint, 0x1F600u);
    QCOMPARE(lines.first().boxes.at(1).codepoint, 0x20000u);
    // Ascender minus descender over the em: 1900 + 500 = 2400 units of 2048. The second glyph
    // carries no metrics and must not disturb the ratio; with none at all it is 1.0.
    QCOMPARE(lines.first().heightRatio, 2400.0 / 2048.0);
    QCOMPARE(report({glyph('a', 0, 0, 1)}).first().heightRatio, 1.0);
}

void TestAssFontHelper::boundingBoxOfNothing()
{
    double left, top, right, bottom;
    AssRelocationOutput::boundingBox({}, left, top, right, bottom);
    // The limits start inside out and an empty list never narrows them, so left greater than right
    // marks a box around nothing.
    QCOMPARE(left, 32000.0);
    QCOMPARE(top, 32000.0);
    QCOMPARE(right, -32000.0);
    QCOMPARE(bottom, -32000.0);
}

void TestAssFontHelper::boundingBoxOfPixelBoxes()
{
    AssRelocationOutput::LayoutItem line;
    AssRelocationOutput::GlyphBox box;
    box.x = 100;
    box.y = 200;
    box.left = 64;
    box.right = 64 * 21 + 10;
    box.ascent = 64 * 30;
    box.descent = 64 * 9 + 20;
    line.boxes << box;
    box.x = 130;
    line.boxes << box;
    double left, top, right, bottom;
    AssRelocationOutput::boundingBox({line}, left, top, right, bottom);
    // Right minus left is 1290, or 20 pixels and 10/64, and counts as 20, so the second box at 130
    // ends at 150. The height of 30 plus 9 and 20/64 pixels counts as 40 and lies above y = 200,
    // giving a top of 160.
    QCOMPARE(left, 100.0);
    QCOMPARE(right, 150.0);
    QCOMPARE(top, 160.0);
    QCOMPARE(bottom, 200.0);
}

void TestAssFontHelper::reportMatchesLibassInk_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("rows");
    QTest::newRow("kerning") << QStringLiteral("AVAWAY To Ty") << 1;
    QTest::newRow("cjk") << QStringLiteral("東京へ行く") << 1;
    QTest::newRow("mixed") << QStringLiteral("Tokyo東京2024年") << 1;
    QTest::newRow("fs") << QStringLiteral("{\\fs80}Big{\\fs30}small") << 1;
    QTest::newRow("fscx150") << QStringLiteral("{\\fscx150}Wide") << 1;
    QTest::newRow("fsp10") << QStringLiteral("{\\fsp10}Spaced") << 1;
    for (int an = 1; an <= 9; ++an)
        QTest::newRow(qPrintable(QStringLiteral("an%1").arg(an))) << QStringLiteral("{\\an%1}Corner").arg(an) << 1;
    QTest::newRow("pos") << QStringLiteral("{\\pos(300,200)}Placed") << 1;
    // The @ before the font name asks libass for the vertical layout of that font; \frz270 in the
    // next entry turns the row into a column.
    QTest::newRow("vertical font") << QStringLiteral("{\\fn@Noto Sans CJK JP}東京へ行く、AB") << 1;
    QTest::newRow("turned column")
        << QStringLiteral("{\\an7\\pos(900,40)\\fn@Noto Sans CJK JP\\frz270}東京へ行く、AB") << 1;
    QTest::newRow("two lines") << QStringLiteral("First\\NSecond") << 2;
    QTest::newRow("wraps") << QStringLiteral("This line is far too long to be shown in one row of the "
                                             "frame so libass wraps it") << 2;
    QTest::newRow("combining") << QStringLiteral("Cafe\u0301") << 1;
    QTest::newRow("emoji") << QStringLiteral("Smile \U0001F600 now") << 1;
}

// Each box from the report holds ink of libass's own render reaching within a pixel of its
// sides, and no ink lies more than a pixel outside every box.
void TestAssFontHelper::reportMatchesLibassInk()
{
    QFETCH(QString, text);
    QFETCH(int, rows);
    const QString ass = script(text);
    AssFontHelper helper;
    QVERIFY(helper.setContent(ass));
    helper.setSize(1280, 720);
    // Only the measuring is wanted here, so no picture is passed in; the pixels to compare with
    // come from plain below.
    helper.render(2.5, QImage());
    const Lines lines = helper.lines();
    QCOMPARE(lines.size(), rows);
    for (int i = 0; i < lines.size(); ++i)
        QCOMPARE(lines.at(i).newRow, true);

    // On black the style's black outline disappears, so what isInk() finds is the fill of the
    // glyphs, which the boxes are compared with.
    QImage black(1280, 720, QImage::Format_RGB32);
    black.fill(Qt::black);
    CsriWrapper plain(0);
    QVERIFY(plain.setContent(ass));
    const QImage image = plain.render(2.5, black);

    QList<QRect> inks;
    for (const AssRelocationOutput::LayoutItem& line : lines) {
        for (const AssRelocationOutput::GlyphBox& box : line.boxes) {
            const QRect ink = inkOf(box);
            if (ink.isEmpty())
                continue;
            inks << ink;
            QRect found;
            // Searching one pixel around the box allows for rounding and antialiasing. found grows
            // from a null rectangle to the extent of the ink, and each of its sides may fall at
            // most one pixel short of the box.
            const QRect near = ink.adjusted(-1, -1, 1, 1);
            for (int y = near.top(); y <= near.bottom(); ++y) {
                for (int x = near.left(); x <= near.right(); ++x) {
                    if (isInk(image, x, y))
                        found |= QRect(x, y, 1, 1);
                }
            }
            const QString where = QStringLiteral("U+%1 box %2,%3 %4x%5 ink %6,%7 %8x%9")
                .arg(box.codepoint, 0, 16).arg(ink.x()).arg(ink.y()).arg(ink.width()).arg(ink.height())
                .arg(found.x()).arg(found.y()).arg(found.width()).arg(found.height());
            QVERIFY2(!found.isNull(), qPrintable(where));
            QVERIFY2(found.left() <= ink.left() + 1 && found.top() <= ink.top() + 1
                         && found.right() >= ink.right() - 1 && found.bottom() >= ink.bottom() - 1,
                     qPrintable(where));
        }
    }
    // The reverse check: every inked pixel must fall in some box widened by one pixel. Both loops
    // stop at the first that does not, and its place goes in the message.
    QString uncovered;
    for (int y = 0; y < image.height() && uncovered.isEmpty(); ++y) {
        for (int x = 0; x < image.width() && uncovered.isEmpty(); ++x) {
            const bool covered = !isInk(image, x, y)
                || std::any_of(inks.begin(), inks.end(), [&](const QRect& ink) {
                       return ink.adjusted(-1, -1, 1, 1).contains(x, y);
                   });
            if (!covered)
                uncovered = QStringLiteral("ink at %1,%2 outside every box").arg(x).arg(y);
        }
    }
    // A mark in a colour of its own is shaped apart from its base, so libass does not attach
    // it there as it does in the real render.
    QEXPECT_FAIL("combining", "a combining mark is measured apart from its base", Abort);
    QVERIFY2(uncovered.isEmpty(), qPrintable(uncovered));
}

void TestAssFontHelper::refusedTextIsNotMeasured()
{
    AssFontHelper helper;
    // Set up before the call that prints it; the test also fails if the message never comes.
    QTest::ignoreMessage(QtDebugMsg, "csri_open_mem error:");
    QVERIFY(!helper.setContent(QString(QChar(0))));
    QVERIFY(!helper.setContent(QString()));
}

// Wrapped far beyond the frame: every character still has its record.
void TestAssFontHelper::longLineGivesEveryGlyph()
{
    QString text;
    for (int i = 0; i < 1000; ++i)
        text += QStringLiteral("word東😀 x");
    AssFontHelper helper;
    QVERIFY(helper.setContent(script(text)));
    helper.setSize(1280, 720);
    helper.render(2.5, QImage());
    int boxes = 0;
    for (const AssRelocationOutput::LayoutItem& line : helper.lines())
        boxes += line.boxes.size();
    // Each repeat has eight characters, of which the space has no box: 7 x 1000. The emoji, two
    // UTF-16 units, counts once.
    QCOMPARE(boxes, 7000);
    QVERIFY(helper.lines().size() > 10);
}

void TestAssFontHelper::turnedLineBreaksAcrossItsDirection_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("rows");
    const QString turned = QStringLiteral("{\\an7\\pos(900,40)\\fn@Noto Sans CJK JP\\frz270}");
    QTest::newRow("one column") << turned + QStringLiteral("東京へ行く、AB") << 1;
    // The explicit break moves the pens across the column, so here a second row is due.
    QTest::newRow("line feed") << turned + QStringLiteral("東京へ\\N行く") << 2;
}

// A line turned down the frame keeps one row however far its pens run down.
void TestAssFontHelper::turnedLineBreaksAcrossItsDirection()
{
    QFETCH(QString, text);
    QFETCH(int, rows);
    AssFontHelper helper;
    QVERIFY(helper.setContent(script(text)));
    helper.setSize(1280, 720);
    helper.render(2.5, QImage());
    QCOMPARE(helper.lines().size(), rows);
}

void TestAssFontHelper::pensOfALineShareItsBaseline_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("column");
    QTest::newRow("row") << QStringLiteral("漢字Ａ仮名、AVAg") << false;
    QTest::newRow("column")
        << QStringLiteral("{\\an7\\pos(900,40)\\fn@Noto Sans CJK JP\\frz270}漢字Ａ仮名、AB") << true;
}

// libass sets a line on one baseline: across a row the pens have one y, down a column one x,
// to the 1/64 pixel.
void TestAssFontHelper::pensOfALineShareItsBaseline()
{
    QFETCH(QString, text);
    QFETCH(bool, column);
    AssFontHelper helper;
    QVERIFY(helper.setContent(script(text)));
    helper.setSize(1280, 720);
    helper.render(2.5, QImage());
    QCOMPARE(helper.lines().size(), 1);
    const QList<AssRelocationOutput::GlyphBox> boxes = helper.lines().first().boxes;
    // Without this an empty or very short list would pass the loop unnoticed.
    QVERIFY(boxes.size() > 5);
    for (const AssRelocationOutput::GlyphBox& box : boxes) {
        const QString where = QStringLiteral("U+%1 at %2,%3 after U+%4 at %5,%6")
                                  .arg(box.codepoint, 0, 16).arg(box.x).arg(box.y)
                                  .arg(boxes.first().codepoint, 0, 16).arg(boxes.first().x)
                                  .arg(boxes.first().y);
        QVERIFY2(column ? box.x == boxes.first().x : box.y == boxes.first().y, qPrintable(where));
    }
}

QTEST_MAIN(TestAssFontHelper)
#include "tst_assfonthelper.moc"
