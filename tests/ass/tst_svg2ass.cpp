/*
 * Checks the conversion of SVG shapes into ASS drawing events, from exact text to rendered pixels.
 * Most tests wrap a fragment with svgDocument(), write it to a temporary file and collect the
 * output through a callback; eventTexts() and drawingOf() then cut out the part to compare. Others
 * go through svg2ass() to look at files, messages and return values. The last one renders the
 * events with libass and measures how well they cover what QSvgRenderer draws.
 */
#include "core/common_files.h"
#include "ass/csriwrapper.h"
#include "ass/svg2assconverter.h"

#include <QPainter>
#include <QRegularExpression>
#include <QSvgRenderer>
#include <QTemporaryDir>
#include <QtConcurrent>
#include <QtTest>

namespace {

const QByteArray kEventStart = "Dialogue: ";
// The style block of a shape without attributes: opaque black fill, and a stroke that doesn't show
// because its border is 0.
const QByteArray kPlainStyle = "{\\an7\\fscx100\\fscy100\\1c&H000000&\\1a&H00&\\3c&H000000&\\3a&H00&"
                               "\\bord0\\shad0\\pos(0,0)\\p1}";

QByteArray svgDocument(const QByteArray& body)
{
    return "<?xml version=\"1.0\"?>\n<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"320\" "
           "height=\"240\">\n"
        + body + "\n</svg>\n";
}

class Fixture
{
public:
    // Returns an empty path if writing fails. svg2ass() takes an empty input path as nothing to
    // convert and succeeds, so a failed write shows up as missing events, not as an error code.
    QString write(const QByteArray& content, const QString& name = QStringLiteral("in.svg"))
    {
        const QString path = m_dir.filePath(name);
        return Common::writeFile(path, content) ? path : QString();
    }
    QString path(const QString& name) const { return m_dir.filePath(name); }

private:
    QTemporaryDir m_dir;
};

struct Collected {
    // The pieces stay apart because one test checks where they are cut; the others use text().
    int result = 0;
    QByteArrayList pieces;
    QByteArray text() const { return pieces.join(); }
};

// The options are taken by value, so the callback, which refers to a local variable here, doesn't
// get into the caller's options. Each piece is copied as it arrives. The temporary folder goes
// when this returns, so the conversion must be complete by then.
Collected convertWith(Svg2AssConverter& converter, const QByteArray& svg, Svg2AssOptions options = {})
{
    Fixture fixture;
    Collected collected;
    options.outputCallback = [&collected](const char* piece) { collected.pieces.append(piece); };
    collected.result = converter.convert(fixture.write(svg), QString(), &options);
    return collected;
}

// Uses a new converter each time, so no precision is carried over from an earlier call. Tests
// about such carried state call convertWith() with a converter of their own.
QByteArray convertBody(const QByteArray& body, const Svg2AssOptions& options = {})
{
    Svg2AssConverter converter;
    return convertWith(converter, svgDocument(body), options).text();
}

// The text of each event after its "Dialogue: ...,," fields.
QByteArrayList eventTexts(const QByteArray& output)
{
    QByteArrayList texts;
    for (const QByteArray& line : output.split('\n')) {
        if (!line.startsWith(kEventStart))
            continue;
        // Nine commas end the fields from Layer to Effect. Later ones, as in \pos(0,0), belong to
        // the text and are kept.
        int fields = 0, at = 0;
        while (fields < 9 && at < line.size())
            fields += line[at++] == ',';
        texts.append(line.mid(at));
    }
    return texts;
}

QByteArray onlyEvent(const QByteArray& body)
{
    const QByteArrayList texts = eventTexts(convertBody(body));
    // With any other number of events the count is returned as text, so a failed comparison shows
    // how many there were.
    return texts.size() == 1 ? texts.first() : QByteArray("events: ") + QByteArray::number(texts.size());
}

// The drawing commands between the override blocks of one event.
QByteArray drawingOf(const QByteArray& eventText)
{
    // The 4 skips "\p1}" itself. The blank before the closing block stays in the result, which is
    // why expected drawings often end with one. Both marks have to be in the text.
    const int start = eventText.indexOf("\\p1}") + 4;
    return eventText.mid(start, eventText.lastIndexOf("{\\p0}") - start);
}

// Expects a line that begins with kEventStart: "Dialogue: 12,0:00..." gives 12.
int layerOf(const QByteArray& line)
{
    return line.mid(kEventStart.size(), line.indexOf(',') - kEventStart.size()).toInt();
}

QList<int> layersOf(const QByteArray& output)
{
    QList<int> layers;
    for (const QByteArray& line : output.split('\n')) {
        if (line.startsWith(kEventStart))
            layers.append(layerOf(line));
    }
    return layers;
}

// The script has the size of the SVG page, so one drawing unit is one pixel when it is rendered at
// that size.
QByteArray scriptHeader(int width, int height)
{
    return "[Script Info]\nScriptType: v4.00+\nPlayResX: " + QByteArray::number(width) + "\nPlayResY: "
        + QByteArray::number(height)
        + "\nScaledBorderAndShadow: yes\n\n[V4+ Styles]\n"
          "Format: Name, Fontname, Fontsize, PrimaryColour, SecondaryColour, OutlineColour, "
          "BackColour, Bold, Italic, Underline, StrikeOut, ScaleX, ScaleY, Spacing, Angle, "
          "BorderStyle, Outline, Shadow, Alignment, MarginL, MarginR, MarginV, Encoding\n"
          "Style: Default,DejaVu Sans,20,&H00FFFFFF,&H000000FF,&H00000000,&H00000000,0,0,0,0,"
          "100,100,0,0,1,0,0,7,0,0,0,1\n\n[Events]\n"
          "Format: Layer, Start, End, Style, Name, MarginL, MarginR, MarginV, Effect, Text\n";
}

// Pixels brighter than half in any channel.
QVector<bool> coverage(const QImage& image)
{
    // Filled row by row, so in two images of equal size the same index is the same pixel.
    QVector<bool> covered;
    const QImage rgb = image.convertToFormat(QImage::Format_RGB32);
    for (int y = 0; y < rgb.height(); ++y) {
        for (int x = 0; x < rgb.width(); ++x) {
            const QRgb p = rgb.pixel(x, y);
            covered.append(std::max({qRed(p), qGreen(p), qBlue(p)}) > 127);
        }
    }
    return covered;
}

} // namespace

class TestSvg2Ass : public QObject
{
    Q_OBJECT

private slots:
    void rectangleGivesTheWholeEvent();
    void styleAndShapeExamples_data();
    void styleAndShapeExamples();
    void svgReadAsDefined_data();
    void svgReadAsDefined();
    void groupWithoutFillKeepsChildrenTransparent();
    void precision_data();
    void precision();
    void precisionOutOfRangeKeepsThePreviousOne();
    void layersCountFromOneOnEveryCall();
    void callbackGetsPiecesOneByOne();
    void fileOutputHasHeaderPreludeAndCrLf();
    void failedOpensAndMissingOptions();
    void badInput_data();
    void badInput();
    void hugeArcIsCapped();
    void manyShapesAndDeepNesting();
    void conversionsMayOverlap();
    void renderedOutputCoversTheSvgPixels();
};

void TestSvg2Ass::rectangleGivesTheWholeEvent()
{
    // The corners follow from x 10 + 100 = 110 and y 20 + 50 = 70. One l serves all three further
    // points.
    QCOMPARE(onlyEvent("<rect x=\"10\" y=\"20\" width=\"100\" height=\"50\"/>"),
             kPlainStyle + "m 10 20 l 110 20 110 70 10 70 {\\p0}");
}

void TestSvg2Ass::styleAndShapeExamples_data()
{
    QTest::addColumn<QByteArray>("body");
    QTest::addColumn<QByteArray>("part"); // found in the event text

    // Completes the rect elements below, which differ only in the attributes before it.
    const QByteArray rect = " x=\"0\" y=\"0\" width=\"4\" height=\"4\"/>";
    QTest::newRow("fill #FF0000") << "<rect fill=\"#FF0000\"" + rect << QByteArray("\\1c&H0000FF&\\1a&H00&");
    QTest::newRow("fill none") << "<rect fill=\"none\"" + rect << QByteArray("\\1a&HFF&");
    // Half opacity leaves 255 * 0.5 = 127.5, which is cut to 127, written 7F.
    QTest::newRow("fill-opacity 0.5") << "<rect fill-opacity=\"0.5\"" + rect << QByteArray("\\1a&H7F&");
    QTest::newRow("fill:red") << "<rect style=\"fill:red\"" + rect << QByteArray("\\1c&H0000FF&");
    // The keyword stands for #FF8C00, which reads 008CFF with blue first.
    QTest::newRow("keyword any case") << "<rect fill=\"DarkOrange\"" + rect << QByteArray("\\1c&H008CFF&");
    // A colour that isn't known falls back to black, the default fill.
    QTest::newRow("unknown colour") << "<rect fill=\"blurple\"" + rect << QByteArray("\\1c&H000000&");
    QTest::newRow("stroke and width") << "<rect stroke=\"#102030\" stroke-opacity=\"0\" stroke-width=\"2.5\"" + rect
                                      << QByteArray("\\3c&H302010&\\3a&HFF&\\bord2.5\\shad0");
    QTest::newRow("style stroke none") << "<rect style=\"stroke: none; stroke-width: 3\"" + rect
                                       << QByteArray("\\3a&HFF&\\bord3\\shad0");
    // The transform on the right is applied first: (1,1) is scaled to (2,2) and then moved to
    // (12,22). The other order would give (22,42).
    QTest::newRow("translate then scale")
        << QByteArray("<line x1=\"1\" y1=\"1\" x2=\"1\" y2=\"1\" transform=\"translate(10,20) scale(2)\"/>")
        << QByteArray("\\p1}m 12 22 l 12 22 {\\p0}");
    // The first point lies 10 to the right of the centre and turns to 10 below it, as y grows
    // downwards. The second point is the centre and stays.
    QTest::newRow("rotate about a centre")
        << QByteArray("<line x1=\"20\" y1=\"10\" x2=\"10\" y2=\"10\" transform=\"rotate(90, 10, 10)\"/>")
        << QByteArray("\\p1}m 10 20 l 10 10 {\\p0}");
    // ASS has cubic curves only, so each control point is put two thirds of the way to the
    // quadratic one: (10,10) gives 6.7 6.7 and 13.3 6.7. T mirrors (10,10) at (20,0) to (30,-10),
    // which gives 26.7 -6.7 and 33.3 -6.7.
    QTest::newRow("quadratic reflection") << QByteArray("<path d=\"M 0 0 Q 10 10 20 0 T 40 0\"/>")
                                          << QByteArray("\\p1}m 0 0 b 6.7 6.7 13.3 6.7 20 0 b 26.7 -6.7 33.3 -6.7 40 0 {\\p0}");
    // SVG leaves out an arc that ends where it starts, so only the move remains.
    QTest::newRow("arc to its own start") << QByteArray("<path d=\"M 10 10 A 5 5 0 0 1 10 10\"/>")
                                          << QByteArray("\\p1}m 10 10 {\\p0}");
    // With a radius of 0 an arc becomes a straight line to its end.
    QTest::newRow("arc with rx 0") << QByteArray("<path d=\"M 10 10 A 0 5 0 0 1 20 20\"/>")
                                   << QByteArray("\\p1}m 10 10 l 20 20 {\\p0}");
    // The second pair after m is a relative line, to (3,1). z writes nothing but returns the
    // current point to (1,1), so the last line ends at (2,2).
    QTest::newRow("relative path") << QByteArray("<path d=\"m 1 1 2 0 h 3 v 4 z l 1 1\"/>")
                                   << QByteArray("\\p1}m 1 1 l 3 1 l 6 1 l 6 5 l 2 2 {\\p0}");
    // No line back to the first point is written, since ASS closes the outline of a drawing
    // itself.
    QTest::newRow("polygon") << QByteArray("<polygon points=\"0,0 10,0 10,10\"/>")
                             << QByteArray("\\p1}m 0 0 l 10 0 l 10 10 {\\p0}");
    QTest::newRow("tiny circle") << QByteArray("<circle cx=\"5\" cy=\"6\" r=\"0\"/>")
                                 << QByteArray("\\p1}m 5 6 l 6 6 {\\p0}");
}

void TestSvg2Ass::styleAndShapeExamples()
{
    QFETCH(QByteArray, body);
    QFETCH(QByteArray, part);
    const QByteArray event = onlyEvent(body);
    QVERIFY2(event.contains(part), event.constData());
}

// Cases where the reading follows SVG rather than the old converter's.
void TestSvg2Ass::svgReadAsDefined_data()
{
    QTest::addColumn<QByteArray>("body");
    QTest::addColumn<QByteArray>("part");

    // Both ends are (1,1), so the drawing shows where the transform takes that one point.
    const QByteArray line = "<line x1=\"1\" y1=\"1\" x2=\"1\" y2=\"1\" transform=\"";
    QTest::newRow("translate by blanks") << line + "translate(10 20)\"/>" << QByteArray("\\p1}m 11 21 l 11 21 ");
    QTest::newRow("matrix by blanks") << line + "matrix(1 0 0 1 10 20)\"/>" << QByteArray("\\p1}m 11 21 l 11 21 ");
    // Blanks, commas and both together part the numbers: 2 * 1 + 10 = 12 and 2 * 1 + 20 = 22.
    QTest::newRow("matrix mixed") << line + "matrix(2, 0 0,2 , 10 20)\"/>" << QByteArray("\\p1}m 12 22 l 12 22 ");
    // Scaled first and then moved: 2 + 1 = 3 and 2 + 2 = 4.
    QTest::newRow("transforms by a comma") << line + "translate(1,2),scale(2)\"/>" << QByteArray("\\p1}m 3 4 l 3 4 ");
    QTest::newRow("transforms on lines") << line + "translate(1,2)\n\tscale(2)\"/>" << QByteArray("\\p1}m 3 4 l 3 4 ");
    const QByteArray rect = " x=\"0\" y=\"0\" width=\"4\" height=\"4\"/>";
    QTest::newRow("#rgb") << "<rect fill=\"#f00\"" + rect << QByteArray("\\1c&H0000FF&");
    // Each digit is doubled, so #0a8 means #00aa88 and reads 88AA00 with blue first.
    QTest::newRow("#rgb stroke") << "<rect stroke=\"#0a8\"" + rect << QByteArray("\\3c&H88AA00&");
    QTest::newRow("blank before semicolon") << "<rect style=\"fill:red ;stroke:lime\"" + rect
                                            << QByteArray("\\1c&H0000FF&\\1a&H00&\\3c&H00FF00&");
    QTest::newRow("blank around value") << "<rect style=\"fill:  blue  \"" + rect << QByteArray("\\1c&HFF0000&");
}

void TestSvg2Ass::svgReadAsDefined()
{
    QFETCH(QByteArray, body);
    QFETCH(QByteArray, part);
    const QByteArray event = onlyEvent(body);
    QVERIFY2(event.contains(part), event.constData());
}

void TestSvg2Ass::groupWithoutFillKeepsChildrenTransparent()
{
    const QByteArrayList events = eventTexts(convertBody(
        "<g fill=\"none\"><rect width=\"1\" height=\"1\"/><rect fill=\"#00FF00\" width=\"1\" height=\"1\"/></g>"
        "<rect width=\"1\" height=\"1\"/>"));
    QCOMPARE(events.size(), 3);
    QVERIFY2(events[0].contains("\\1c&H000000&\\1a&HFF&"), events[0].constData());
    QVERIFY2(events[1].contains("\\1c&H00FF00&\\1a&HFF&"), events[1].constData());
    QVERIFY2(events[2].contains("\\1c&H000000&\\1a&H00&"), events[2].constData()); // the group ended
}

void TestSvg2Ass::precision_data()
{
    QTest::addColumn<int>("precision");
    QTest::addColumn<QByteArray>("drawing");

    // 3.0 loses its trailing zero. The tiny negative y rounds to zero at each of these precisions
    // but keeps its minus sign.
    const QByteArray tail = " l 3 -0 ";
    // 2.50 becomes 3 here, not the 2 that rounding halves to the even neighbour would give.
    QTest::newRow("0") << 0 << QByteArray("m 1 3") + tail;
    QTest::newRow("1") << 1 << QByteArray("m 1.2 2.5") + tail;
    QTest::newRow("2") << 2 << QByteArray("m 1.23 2.5") + tail;
    QTest::newRow("3") << 3 << QByteArray("m 1.235 2.5") + tail;
    QTest::newRow("5") << 5 << QByteArray("m 1.23457 2.5") + tail;
}

void TestSvg2Ass::precision()
{
    QFETCH(int, precision);
    QFETCH(QByteArray, drawing);
    Svg2AssOptions options;
    options.precision = precision;
    const QByteArray body = "<line x1=\"1.234567\" y1=\"2.50\" x2=\"3.0\" y2=\"-0.0000001\" stroke-width=\"0.26\"/>";
    const QByteArray event = eventTexts(convertBody(body, options)).value(0);
    QCOMPARE(drawingOf(event), drawing);
    // The border width is rounded like the coordinates: 0.26 becomes 0 without decimals, 0.3 with
    // one, and stays as it is from two on.
    QVERIFY2(event.contains(QByteArray("\\bord") + (precision == 0 ? "0" : precision == 1 ? "0.3" : "0.26")),
             event.constData());
}

void TestSvg2Ass::precisionOutOfRangeKeepsThePreviousOne()
{
    const QByteArray svg = svgDocument("<line x1=\"1.23456\" y1=\"0\" x2=\"0\" y2=\"0\"/>");
    Svg2AssConverter converter;
    Svg2AssOptions options;
    options.precision = 3;
    // Also stores the three decimals in the converter, which the next conversion falls back on.
    QCOMPARE(drawingOf(eventTexts(convertWith(converter, svg, options).text()).value(0)), QByteArray("m 1.235 0 l 0 0 "));

    // The precision test above shows that 0 to 5 are taken, so 6 is the first value past the end
    // and -1, further down, the first before it.
    options.precision = 6;
    QTest::ignoreMessage(QtCriticalMsg, "argument for option -f out of range");
    QTest::ignoreMessage(QtInfoMsg, "svg2ass SVG to ASS converter version 0.1.2-Unknown");
    QTest::ignoreMessage(QtInfoMsg, QRegularExpression("^Usage: svg2ass "));
    const Collected second = convertWith(converter, svg, options);
    // A refused precision is only reported; the conversion goes on and succeeds.
    QCOMPARE(second.result, 0);
    QCOMPARE(drawingOf(eventTexts(second.text()).value(0)), QByteArray("m 1.235 0 l 0 0 "));

    // A converter of its own starts from one decimal.
    options.precision = -1;
    QTest::ignoreMessage(QtCriticalMsg, "argument for option -f out of range");
    QTest::ignoreMessage(QtInfoMsg, "svg2ass SVG to ASS converter version 0.1.2-Unknown");
    QTest::ignoreMessage(QtInfoMsg, QRegularExpression("^Usage: svg2ass "));
    Svg2AssConverter fresh;
    QCOMPARE(drawingOf(eventTexts(convertWith(fresh, svg, options).text()).value(0)), QByteArray("m 1.2 0 l 0 0 "));
}

void TestSvg2Ass::layersCountFromOneOnEveryCall()
{
    const QByteArray svg = svgDocument("<rect width=\"1\" height=\"1\"/><g><circle r=\"2\"/></g><path d=\"M 0 0 L 1 1\"/>");
    Svg2AssConverter converter;
    Svg2AssOptions options;
    options.startTime = "0:00:02.00";
    options.endTime = "0:00:03.50";
    const QByteArray first = convertWith(converter, svg, options).text();
    // Each shape takes the next layer and the group takes none, so later shapes are drawn over
    // earlier ones, as in SVG.
    QCOMPARE(layersOf(first), QList<int>({1, 2, 3}));
    QVERIFY(first.startsWith("Dialogue: 1,0:00:02.00,0:00:03.50,Default,,0,0,0,,{\\an7"));
    // Run again on the same converter, to show that the count doesn't go on from 3.
    QCOMPARE(layersOf(convertWith(converter, svg, options).text()), QList<int>({1, 2, 3}));
}

void TestSvg2Ass::callbackGetsPiecesOneByOne()
{
    Svg2AssOptions options;
    options.scaleX = 50;
    options.scaleY = 200;
    options.posX = 12.5;
    options.posY = -3;
    options.header = "never written to a callback\n";
    Svg2AssConverter converter;
    const Collected collected = convertWith(converter, svgDocument("<line x1=\"1\" y1=\"2\" x2=\"30\" y2=\"4\"/>"), options);
    QCOMPARE(collected.result, 0);
    // Numbers arrive whole, while most commands and separators come one character at a time. The
    // header doesn't appear at all.
    const QByteArrayList expected = {
        "Dialogue: 1,0:00:00.00,0:00:01.00,Default,,0,0,0,,",
        "{\\an7\\fscx50\\fscy200\\1c&H000000&\\1a&H00&\\3c&H000000&\\3a&H00&",
        "\\", "b", "o", "r", "d", "0", "\\", "s", "h", "a", "d", "0", "\\", "p", "o", "s", "(", "12.5", ",", "-3", ")",
        "\\", "p", "1", "}",
        "m", " ", "1", " ", "2", " ", "l", " ", "30", " ", "4", " ",
        "{\\p0}\n",
    };
    // Compares the list and not the joined text, so a change in where the pieces are cut fails
    // too.
    QCOMPARE(collected.pieces, expected);
}

void TestSvg2Ass::fileOutputHasHeaderPreludeAndCrLf()
{
    Fixture fixture;
    // The names hold characters from outside ASCII, so both paths must reach the file system
    // unharmed.
    const QString input = fixture.write(svgDocument("<rect width=\"1\" height=\"1\"/>\n<line x2=\"1\"/>"),
                                        QStringLiteral("图形 ä.svg"));
    const QString output = fixture.path(QStringLiteral("输出 ö.ass"));
    Svg2AssOptions options;
    // Mixes both kinds of line end, to show that a bare line feed gains a carriage return and an
    // existing pair isn't doubled.
    options.header = "[Script Info]\nTitle: x\r\n";
    options.prelude = "[Events]\n";
    QCOMPARE(svg2ass(input, output, &options), 0);
    QFile file(output);
    QVERIFY(file.open(QIODevice::ReadOnly));
    const QByteArray written = file.readAll();
    QVERIFY2(written.startsWith("[Script Info]\r\nTitle: x\r\n[Events]\r\nDialogue: 1,"), written.constData());
    // Two header lines, one prelude line and two events. The equal count of line feeds below
    // proves that none stands without its carriage return.
    QCOMPARE(written.count("\r\n"), 5);
    QCOMPARE(written.count('\n'), 5);
    QVERIFY(written.endsWith("{\\p0}\r\n"));

    // The callback sees the same events with bare line feeds.
    Collected collected;
    options.outputCallback = [&collected](const char* piece) { collected.pieces.append(piece); };
    QCOMPARE(svg2ass(input, QString(), &options), 0);
    // Header and prelude go to the file only, so the comparison starts at the first event.
    QCOMPARE(collected.text(), written.mid(written.indexOf("Dialogue")).replace("\r\n", "\n"));
}

void TestSvg2Ass::failedOpensAndMissingOptions()
{
    Fixture fixture;
    const QString input = fixture.write(svgDocument("<rect width=\"1\" height=\"1\"/>"));
    const QString output = fixture.path(QStringLiteral("out.ass"));
    // Without options the call succeeds and does nothing.
    QCOMPARE(svg2ass(input, output, nullptr), 0);
    QVERIFY(!QFile::exists(output));

    Svg2AssOptions options; // no header: no file
    QCOMPARE(svg2ass(input, output, &options), 0);
    QVERIFY(!QFile::exists(output));

    options.header = "[Script Info]\n";
    const QString missing = fixture.path(QStringLiteral("missing.svg"));
    QTest::ignoreMessage(QtCriticalMsg, qPrintable(QStringLiteral("fopen '%1': No such file or directory").arg(missing)));
    QCOMPARE(svg2ass(missing, output, &options), -1);
    // A missing input must not leave an output file behind.
    QVERIFY(!QFile::exists(output));

    const QString noFolder = fixture.path(QStringLiteral("no/folder/out.ass"));
    // The reason after the path is the system's own wording, so any text is taken there. The path
    // is escaped because its dot would otherwise match any character.
    QTest::ignoreMessage(QtCriticalMsg, QRegularExpression("^fopen '" + QRegularExpression::escape(noFolder) + "': .+"));
    QCOMPARE(svg2ass(input, noFolder, &options), -1);

    // An empty input path converts nothing and still succeeds.
    QCOMPARE(svg2ass(QString(), output, &options), 0);
    QFile file(output);
    QVERIFY(file.open(QIODevice::ReadOnly));
    // The output file is created but stays empty: the header isn't written when there is no input.
    QCOMPARE(file.readAll(), QByteArray());
}

void TestSvg2Ass::badInput_data()
{
    QTest::addColumn<QByteArray>("svg");
    QTest::addColumn<int>("result");
    // A result of -1 means the document as a whole was refused, so no events are expected. With 0
    // it was read, and single shapes may still have failed.
    QTest::addColumn<int>("events");
    QTest::addColumn<QString>("warning"); // empty for none
    QTest::addColumn<bool>("shapeFails");

    QTest::newRow("not XML") << QByteArray("this is no svg at all") << -1 << 0 << QString() << false;
    // The length has to be given, since the text would otherwise end at its first NUL: eight
    // signature bytes and three NULs make 11.
    QTest::newRow("binary") << QByteArray("\x89PNG\r\n\x1a\n\0\0\0", 11) << -1 << 0 << QString() << false;
    // The rect is complete, yet it gives no event, because the document is refused as a whole.
    QTest::newRow("unclosed") << QByteArray("<svg><rect width=\"1\" height=\"1\"/>") << -1 << 0 << QString() << false;
    QTest::newRow("empty file") << QByteArray() << -1 << 0 << QString() << false;
    QTest::newRow("blanks only") << QByteArray(" \r\n\t") << -1 << 0 << QString() << false;
    QTest::newRow("comment only") << QByteArray("<!-- no element -->") << -1 << 0 << QString() << false;
    QTest::newRow("NUL first") << svgDocument("<rect width=\"1\" height=\"1\"/>").prepend('\0') << -1 << 0
                               << QString() << false;
    QTest::newRow("NUL after the document") << svgDocument("<rect width=\"1\" height=\"1\"/>").append('\0')
                                            << -1 << 0 << QString() << false;
    // Well-formed XML without an svg element is no error; its shapes are just not converted.
    QTest::newRow("no svg element") << QByteArray("<html><rect width=\"1\" height=\"1\"/></html>") << 0 << 0 << QString() << false;
    // The warning quotes the rest of the path from the place where reading stopped.
    QTest::newRow("garbage path") << svgDocument("<path d=\"M 0 0 L 5 5 ##garbage\"/>") << 0 << 1
                                  << QStringLiteral("parsePath failed at \"##garbage\"") << true;
    // 1e400 is beyond the range of a double. The warning names the whole command, not just the
    // number.
    QTest::newRow("1e400 in a path") << svgDocument("<path d=\"M 0 0 L 1e400 5\"/>") << 0 << 1
                                     << QStringLiteral("parsePath failed at \"L 1e400 5\"") << true;
    QTest::newRow("nan in a path") << svgDocument("<path d=\"M 0 0 L nan 5\"/>") << 0 << 1
                                   << QStringLiteral("parsePath failed at \"L nan 5\"") << true;
    // C needs six numbers and gets two.
    QTest::newRow("command without numbers") << svgDocument("<path d=\"M 0 0 C 1 2\"/>") << 0 << 1
                                             << QStringLiteral("parsePath failed at \"C 1 2\"") << true;
    QTest::newRow("nan attributes") << svgDocument("<rect x=\"nan\" y=\"1e400\" width=\"inf\" height=\"2\" "
                                                   "transform=\"scale(nan)\" stroke-width=\"nan\"/>")
                                    << 0 << 1 << QString() << false;
    QTest::newRow("empty points") << svgDocument("<polyline points=\"\"/>") << 0 << 1 << QString() << true;
    // Each factor fits into a double, but their product of 1e600 doesn't.
    QTest::newRow("overflowing transform") << svgDocument("<rect width=\"1\" height=\"1\" transform=\"scale(1e300) scale(1e300)\"/>")
                                           << 0 << 1 << QString() << true;
    // The radius itself is in range, but its square of 1e400 is not.
    QTest::newRow("huge radius overflow") << svgDocument("<path d=\"M 0 0 A 1e200 1e200 0 0 1 10 0\"/>") << 0 << 1
                                          << QString() << true;
    QTest::newRow("nested svg") << svgDocument("<svg><rect width=\"1\" height=\"1\"/></svg>") << 0 << 1
                                << QStringLiteral("nested <svg> element!") << false;
}

void TestSvg2Ass::badInput()
{
    QFETCH(QByteArray, svg);
    QFETCH(int, result);
    QFETCH(int, events);
    QFETCH(QString, warning);
    QFETCH(bool, shapeFails);
    Fixture fixture;
    const QString input = fixture.write(svg);
    // Messages are announced before the conversion, and each one that is announced must also
    // arrive.
    if (result < 0)
        QTest::ignoreMessage(QtCriticalMsg, qPrintable(QStringLiteral("parsing file '%1'").arg(input)));
    if (!warning.isEmpty())
        QTest::ignoreMessage(QtWarningMsg, qPrintable(warning));
    if (shapeFails)
        QTest::ignoreMessage(QtCriticalMsg, QRegularExpression("^svg2ass_inner: .+"));
    Collected collected;
    Svg2AssOptions options;
    options.outputCallback = [&collected](const char* piece) { collected.pieces.append(piece); };
    QCOMPARE(svg2ass(input, QString(), &options), result);
    const QByteArrayList texts = eventTexts(collected.text());
    QCOMPARE(texts.size(), events);
    for (const QByteArray& text : texts) {
        QVERIFY2(text.endsWith("{\\p0}"), text.constData()); // a failed shape still ends its event
        // libass would have no use for such words among the coordinates, so they must not get into
        // the output even when the attributes hold them.
        QVERIFY2(!text.contains("nan") && !text.contains("inf"), text.constData());
    }
}

void TestSvg2Ass::hugeArcIsCapped()
{
    QElapsedTimer timer;
    timer.start();
    // "m 0 0 l ", then "x y " per point, the last without a blank.
    const auto points = [](const QByteArray& drawing) { return (drawing.count(' ') - 3) / 2; };
    // The points are 2000000000 apart, twice the radius, so this is half a circle. At the usual
    // step it would take far more points than the cap of 10000.
    const QByteArray half = drawingOf(onlyEvent("<path d=\"M 0 0 A 1000000000 1000000000 0 0 1 2000000000 0\"/>"));
    QVERIFY2(half.startsWith("m 0 0 l 0 0 "), half.left(40).constData());
    QCOMPARE(points(half), 10000);
    // The last point is the exact end given in the path, so what follows it joins without a gap.
    QVERIFY(half.endsWith(" 2000000000 0"));
    // The large-arc flag picks the long way round, nearly the full circle, and the cap is the
    // same.
    const QByteArray large = drawingOf(onlyEvent("<path d=\"M 0 0 A 1000000000 1000000000 0 1 1 10 0\"/>"));
    QCOMPARE(points(large), 10000);
    QVERIFY(large.endsWith(" 10 0"));
    QVERIFY(timer.elapsed() < 5000);

    // A small arc keeps the usual step: a half circle of radius 10 takes eight points and its end.
    QCOMPARE(points(drawingOf(onlyEvent("<path d=\"M 0 0 A 10 10 0 0 1 20 0\"/>"))), 9);
}

void TestSvg2Ass::manyShapesAndDeepNesting()
{
    QByteArray shapes;
    for (int i = 0; i < 100000; ++i)
        shapes += "<rect x=\"" + QByteArray::number(i % 300) + "\" width=\"1\" height=\"1\"/>";
    QByteArray output = convertBody(shapes);
    QCOMPARE(output.count(kEventStart), 100000);
    // Layers are counted past 65535 without starting over.
    QCOMPARE(layersOf(output).last(), 100000);

    // Deeper than the XML guard allows: refused, not a stack overflow.
    const QByteArray deep = svgDocument(QByteArray("<g>").repeated(10000) + "<rect width=\"1\" height=\"1\"/>"
                                        + QByteArray("</g>").repeated(10000));
    Fixture fixture;
    const QString input = fixture.write(deep);
    QTest::ignoreMessage(QtCriticalMsg, qPrintable(QStringLiteral("parsing file '%1'").arg(input)));
    Svg2AssOptions options;
    options.outputCallback = [](const char*) {};
    QCOMPARE(svg2ass(input, QString(), &options), -1);

    // As deep as the guard allows still converts, with the transforms of every level.
    const QByteArray allowed = QByteArray("<g transform=\"translate(1)\">").repeated(900)
        + "<line x1=\"0\" y1=\"0\" x2=\"0\" y2=\"0\"/>" + QByteArray("</g>").repeated(900);
    // Each of the 900 groups adds 1 to x. translate() with a single number leaves y alone.
    QCOMPARE(drawingOf(eventTexts(convertBody(allowed)).value(0)), QByteArray("m 900 0 l 900 0 "));
}

void TestSvg2Ass::conversionsMayOverlap()
{
    QByteArray body;
    for (int i = 0; i < 300; ++i)
        body += "<g transform=\"rotate(" + QByteArray::number(i) + ")\"><circle cx=\"" + QByteArray::number(i)
            + "\" r=\"7.5\" fill=\"#123456\"/></g>";
    Svg2AssOptions options;
    options.precision = 3;
    // Converted alone first, as the text that each overlapping run has to match.
    const QByteArray expected = convertBody(body, options);
    QVERIFY(!expected.isEmpty());
    QList<QFuture<QByteArray>> runs;
    // Each run has its own converter, copy of the options and temporary folder, so a difference
    // could only come from state the conversions share, such as a common layer count.
    for (int i = 0; i < 8; ++i)
        runs.append(QtConcurrent::run([&body, &options] { return convertBody(body, options); }));
    for (QFuture<QByteArray>& run : runs)
        QCOMPARE(run.result(), expected);
}

void TestSvg2Ass::renderedOutputCoversTheSvgPixels()
{
    const QSize size(320, 240);
    // Every fill has channels of 0 or 255 only, so each shape passes the half-bright test of
    // coverage() on black. The shapes bring together nested transforms, rounded corners and each
    // kind of curve.
    const QByteArray svg = svgDocument(
        "<g transform=\"translate(20,10)\" fill=\"#ff0000\">"
        "  <rect width=\"80\" height=\"50\" transform=\"rotate(15 40 25)\"/>"
        "  <circle cx=\"150\" cy=\"40\" r=\"30\" fill=\"#00ff00\" transform=\"scale(1.2,0.8)\"/>"
        "</g>"
        "<ellipse cx=\"80\" cy=\"160\" rx=\"50\" ry=\"25\" fill=\"#0000ff\" transform=\"skewX(20)\"/>"
        "<rect x=\"180\" y=\"120\" width=\"100\" height=\"80\" rx=\"15\" style=\"fill: yellow\"/>"
        "<path d=\"M 200 20 l 60 0 a 30 30 0 0 1 0 60 q -30 20 -60 0 z\" fill=\"#f0f\" transform=\"matrix(1 0 0 1 10 0)\"/>"
        "<polygon points=\"20,230 60,190 100,230\" fill=\"cyan\" transform=\"translate(100 0)\"/>"
        "<path d=\"M 10 60 C 30 20 50 100 70 60 S 110 20 130 60 Z\" fill=\"white\" transform=\"translate(150,140) scale(0.8)\"/>");
    Fixture fixture;
    const QString output = fixture.path(QStringLiteral("drawing.ass"));
    Svg2AssOptions options;
    options.precision = 2;
    options.header = scriptHeader(size.width(), size.height());
    QCOMPARE(svg2ass(fixture.write(svg), output, &options), 0);
    QFile file(output);
    QVERIFY(file.open(QIODevice::ReadOnly));
    const QString script = QString::fromUtf8(file.readAll());
    // One event for each shape; the group adds none.
    QCOMPARE(script.count(QStringLiteral("Dialogue: ")), 7);

    CsriWrapper renderer(0);
    renderer.setSize(size.width(), size.height());
    QVERIFY(renderer.setContent(script));
    QImage black(size, QImage::Format_RGB32);
    black.fill(Qt::black);
    // Half a second lies inside the default event time of 0 to 1 second.
    const QVector<bool> drawn = coverage(renderer.render(0.5, black));

    QImage reference(size, QImage::Format_RGB32);
    reference.fill(Qt::black);
    QSvgRenderer svgRenderer(svg);
    QVERIFY(svgRenderer.isValid());
    QPainter painter(&reference);
    svgRenderer.render(&painter, QRectF(QPointF(0, 0), size));
    // Ends the painting before the image is read.
    painter.end();
    const QVector<bool> expected = coverage(reference);

    // Counts pixels covered in both images and in at least one. Their ratio falls both for missing
    // and for surplus area; colours play no part in it.
    int both = 0, either = 0;
    for (int i = 0; i < expected.size(); ++i) {
        both += drawn[i] && expected[i];
        either += drawn[i] || expected[i];
    }
    // Keeps two nearly empty images from passing and the division below from a zero.
    QVERIFY(either > 20000);
    const double overlap = double(both) / either;
    qInfo("overlap %.4f of %d pixels", overlap, either);
    // The remaining 5 percent allow for edges that the two renderers smooth differently.
    QVERIFY2(overlap >= 0.95, qPrintable(QStringLiteral("overlap %1 of %2 pixels").arg(overlap).arg(either)));
}

QTEST_MAIN(TestSvg2Ass)
#include "tst_svg2ass.moc"
