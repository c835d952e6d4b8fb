/*
 * Draws shapes through GLDrawer into a 100 by 100 offscreen OpenGL framebuffer and checks single
 * pixels of the image read back. Before a test function runs, init() gives it a fresh drawer, a
 * current context, a red line colour and a fully transparent fill; cleanup() releases the context.
 * A test then sets colours, draws, calls gl.read() and samples points well inside and well outside
 * the expected shape. Where a test calls gl.makeCurrent(100, 100) again, it relies on getting a
 * black image, so that earlier drawing cannot satisfy or spoil the next check.
 */
#include "ass/gldrawer.h"

#include "tests/support/offscreengl.h"

#include <QtTest>

namespace {

constexpr QRgb kBlack = 0xff000000;

// Limits instead of equality let a line pixel that is slightly blended with the black background
// still count: (210, 10, 10) passes, (190, 0, 0) does not.
bool isRed(QRgb pixel)
{
    return qRed(pixel) > 200 && qGreen(pixel) < 40 && qBlue(pixel) < 40;
}

// Compares the whole pixel, alpha byte included, so a count of 0 also needs the image to come back
// opaque.
int colouredPixels(const QImage& image)
{
    int count = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            count += image.pixel(x, y) != kBlack;
    return count;
}

} // namespace

class TestGLDrawer : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void line();
    void dashedLine();
    void emptyDashedLinesDrawNothing_data();
    void emptyDashedLinesDrawNothing();
    void rectangleFillAndOutline();
    void triangle();
    void ring();
    void ellipse();
    void colouredLines();
    void linesAndStrips();
    void polygonsFillByNonZeroRule();
    void invertedPolygons();
    void originMovesLaterDrawing();
    void scaleShrinksLaterDrawing();
    void nothingWithoutContext();

private:
    // Shared by the test functions, so colours or transforms left by one would reach the next if
    // init() did not overwrite it.
    GLDrawer drawer;
    OffscreenGL gl;
};

void TestGLDrawer::init()
{
    // Runs before the context is made current, so a default GLDrawer has to be constructible and
    // assignable without one.
    drawer = GLDrawer();
    // A skip inside init() also skips the test function it was run for, so a machine without
    // OpenGL reports skips and not failures.
    if (!gl.makeCurrent(100, 100))
        QSKIP("no OpenGL context here");
    drawer.setLineColour(Qt::red);
    // Alpha 0 switches the fill off. Tests that check filled shapes set their own fill colour.
    drawer.setFillColour(Qt::red, 0.f);
}

void TestGLDrawer::cleanup()
{
    gl.doneCurrent();
}

void TestGLDrawer::line()
{
    // A y of 20.5 runs through the centres of pixel row 20, so the row that gets the line does not
    // depend on rounding. The samples at 11 and 58 stay clear of the end pixels.
    drawer.drawLine({10.f, 20.5f}, {60.f, 20.5f});
    const QImage image = gl.read();
    QVERIFY(isRed(image.pixel(11, 20)));
    QVERIFY(isRed(image.pixel(58, 20)));
    QCOMPARE(image.pixel(30, 23), kBlack);
    QCOMPARE(image.pixel(70, 20), kBlack);
}

void TestGLDrawer::dashedLine()
{
    // Dashes start at the second point: 100 to 90 drawn, 90 to 80 a gap, and so on.
    drawer.drawDashedLine({0.f, 10.5f}, {100.f, 10.5f}, 10.f);
    const QImage image = gl.read();
    QVERIFY(isRed(image.pixel(95, 10)));
    QCOMPARE(image.pixel(85, 10), kBlack);
    QVERIFY(isRed(image.pixel(75, 10)));
    // With dashes of 10 counted from x 100, 20 to 10 is drawn and 10 to 0 is a gap. A pattern
    // counted from the first point would colour this pixel.
    QCOMPARE(image.pixel(5, 10), kBlack);
}

void TestGLDrawer::emptyDashedLinesDrawNothing_data()
{
    QTest::addColumn<float>("dash");
    QTest::addColumn<float>("length");
    QTest::newRow("dash 0") << 0.f << 50.f;
    QTest::newRow("negative dash") << -4.f << 50.f;
    // Comparisons such as dash <= 0 are false for NaN, so this row catches a guard that tests only
    // for small values.
    QTest::newRow("not a number") << std::numeric_limits<float>::quiet_NaN() << 50.f;
    QTest::newRow("length 0") << 5.f << 0.f;
}

void TestGLDrawer::emptyDashedLinesDrawNothing()
{
    QFETCH(float, dash);
    QFETCH(float, length);
    drawer.drawDashedLine({10.f, 10.5f}, {10.f + length, 10.5f}, dash);
    QCOMPARE(colouredPixels(gl.read()), 0);
}

void TestGLDrawer::rectangleFillAndOutline()
{
    drawer.setFillColour(Qt::blue);
    drawer.setLineColour(Qt::white);
    // Corners on .5 put the outline through the centres of row 20 and column 20, where the next
    // checks sample it.
    drawer.drawRectangle({20.5f, 20.5f}, {60.5f, 40.5f});
    const QImage image = gl.read();
    QCOMPARE(image.pixel(40, 30), qRgb(0, 0, 255));
    // Green tells the two colours apart: the blue fill has none, the white outline has 255.
    QVERIFY(qGreen(image.pixel(40, 20)) > 200); // the outline, white
    QVERIFY(qGreen(image.pixel(20, 30)) > 200);
    QCOMPARE(image.pixel(40, 45), kBlack);

    // No line alpha: the fill alone.
    drawer.setLineColour(Qt::white, 0.f);
    // The fill is still blue from above. Pixel (80, 70) lies in the top row, where an outline
    // would show.
    drawer.drawRectangle({70.f, 70.f}, {90.f, 90.f});
    QCOMPARE(gl.read().pixel(80, 70), qRgb(0, 0, 255));
}

void TestGLDrawer::triangle()
{
    drawer.setFillColour(Qt::green);
    drawer.setLineColour(Qt::green, 0.f);
    // The slanted side is the line x + y = 100, so (20, 20) is inside and (80, 80) is beyond it.
    drawer.drawTriangle({10.f, 10.f}, {90.f, 10.f}, {10.f, 90.f});
    const QImage image = gl.read();
    QCOMPARE(image.pixel(20, 20), qRgb(0, 255, 0));
    QCOMPARE(image.pixel(80, 80), kBlack);
}

void TestGLDrawer::ring()
{
    drawer.setFillColour(Qt::red);
    drawer.setLineColour(Qt::red, 0.f);
    drawer.drawRing({50.f, 50.f}, 20.f, 30.f); // radii in either order
    const QImage image = gl.read();
    // Pixel centres lie at .5, so this one is 25.5 from the ring's centre, between the radii 20
    // and 30. The last sample, at 35.5, is outside.
    QCOMPARE(image.pixel(75, 50), qRgb(255, 0, 0));
    QCOMPARE(image.pixel(50, 24), qRgb(255, 0, 0));
    QCOMPARE(image.pixel(50, 50), kBlack);
    QCOMPARE(image.pixel(85, 50), kBlack);

    // A quarter from 0 to 90 degrees: angles run counter-clockwise on screen (y down).
    gl.makeCurrent(100, 100);
    drawer.drawRing({50.f, 50.f}, 30.f, 20.f, 1.f, 0.f, 90.f);
    const QImage quarter = gl.read();
    // Offset (18.5, -17.5) from the centre: distance about 25.5, to the upper right at about 43
    // degrees. Angles running clockwise would colour (68, 68) instead.
    QCOMPARE(quarter.pixel(68, 32), qRgb(255, 0, 0));
    QCOMPARE(quarter.pixel(32, 68), kBlack);
    QCOMPARE(quarter.pixel(68, 68), kBlack);
}

void TestGLDrawer::ellipse()
{
    drawer.setFillColour(Qt::red);
    drawer.setLineColour(Qt::red, 0.f);
    // The second argument holds half axes: (85, 50) is 35.5 to the right and still inside 40,
    // while (50, 65) is 15.5 down and outside 10.
    drawer.drawEllipse({50.f, 50.f}, {40.f, 10.f});
    const QImage image = gl.read();
    QCOMPARE(image.pixel(85, 50), qRgb(255, 0, 0));
    QCOMPARE(image.pixel(50, 57), qRgb(255, 0, 0));
    QCOMPARE(image.pixel(50, 65), kBlack);
}

void TestGLDrawer::colouredLines()
{
    const std::vector<float> vertices = {10.f, 10.5f, 40.f, 10.5f, 10.f, 30.5f, 40.f, 30.5f};
    const std::vector<float> colours = {0, 1, 0, 0, 1, 0, 0, 0, 1, 0, 0, 1};
    // Four vertices of two components make two separate lines, and the twelve colour values give
    // three per vertex: green for the first line, blue for the second.
    drawer.drawColouredLines(vertices, 2, colours, 3);
    const QImage image = gl.read();
    QVERIFY(qGreen(image.pixel(25, 10)) > 200);
    QVERIFY(qBlue(image.pixel(25, 30)) > 200);
    // Too few colours for the vertices: nothing.
    gl.makeCurrent(100, 100);
    // Three values colour one vertex, but there are four.
    drawer.drawColouredLines(vertices, 2, {0, 1, 0}, 3);
    QCOMPARE(colouredPixels(gl.read()), 0);
}

void TestGLDrawer::linesAndStrips()
{
    // Three components per vertex for the strip, two for the pairs.
    drawer.drawLineStrip({10.f, 10.5f, 0.f, 50.5f, 10.5f, 0.f, 50.5f, 60.f, 0.f}, 3);
    drawer.drawLines({70.f, 80.5f, 90.f, 80.5f, 70.5f, 10.f}, 2); // the odd vertex is dropped
    const QImage image = gl.read();
    QVERIFY(isRed(image.pixel(30, 10)));
    QVERIFY(isRed(image.pixel(50, 40)));
    QVERIFY(isRed(image.pixel(80, 80)));
    // A segment from the unpaired third vertex back to the first would run down this column.
    QCOMPARE(image.pixel(70, 40), kBlack);
    // Components other than 2 or 3 draw nothing.
    gl.makeCurrent(100, 100);
    drawer.drawLines({10.f, 10.f, 0.f, 1.f, 50.f, 50.f, 0.f, 1.f}, 4);
    QCOMPARE(colouredPixels(gl.read()), 0);
}

void TestGLDrawer::polygonsFillByNonZeroRule()
{
    // Two overlapping squares wound the same way: the overlap has winding 2, still inside.
    const std::vector<float> points = {10, 10, 50, 10, 50, 50, 10, 50,
                                       30, 30, 70, 30, 70, 70, 30, 70};
    drawer.setFillColour(Qt::red);
    drawer.setLineColour(Qt::red, 0.f);
    // Starts and counts are in points, not floats: the second square starts at point 4, which is
    // float 8.
    drawer.drawPolygons(points, {0, 4}, {4, 4}, {0.f, 0.f}, {100.f, 100.f}, false);
    const QImage image = gl.read();
    QCOMPARE(image.pixel(20, 20), qRgb(255, 0, 0));
    // An even-odd rule would leave this pixel black, so it is the one that tells the two rules
    // apart.
    QCOMPARE(image.pixel(40, 40), qRgb(255, 0, 0));
    QCOMPARE(image.pixel(60, 60), qRgb(255, 0, 0));
    QCOMPARE(image.pixel(60, 20), kBlack);
    QCOMPARE(image.pixel(90, 90), kBlack);

    // The second square wound the other way cancels the overlap.
    gl.makeCurrent(100, 100);
    const std::vector<float> opposite = {10, 10, 50, 10, 50, 50, 10, 50,
                                         30, 30, 30, 70, 70, 70, 70, 30};
    drawer.drawPolygons(opposite, {0, 4}, {4, 4}, {0.f, 0.f}, {100.f, 100.f}, false);
    const QImage cancelled = gl.read();
    QCOMPARE(cancelled.pixel(20, 20), qRgb(255, 0, 0));
    // Inside the overlap, from (30, 30) to (50, 50), the windings +1 and -1 add up to 0, which the
    // non-zero rule treats as outside.
    QCOMPARE(cancelled.pixel(40, 40), kBlack);
    QCOMPARE(cancelled.pixel(60, 60), qRgb(255, 0, 0));
}

void TestGLDrawer::invertedPolygons()
{
    const std::vector<float> points = {30, 30, 70, 30, 70, 70, 30, 70};
    drawer.setFillColour(Qt::red);
    drawer.setLineColour(Qt::white);
    drawer.drawPolygons(points, {0}, {4}, {10.f, 10.f}, {80.f, 80.f}, true);
    const QImage image = gl.read();
    // With the last argument true the fill goes around the polygon, so its inside stays black.
    QCOMPARE(image.pixel(50, 50), kBlack);
    QCOMPARE(image.pixel(20, 20), qRgb(255, 0, 0));
    QCOMPARE(image.pixel(5, 5), kBlack); // outside the bounding box
    // The edge lies at y 30, on the border between two pixel rows, so the limit is lower than for
    // lines through pixel centres.
    QVERIFY(qGreen(image.pixel(50, 30)) > 100); // the outline
    // A polygon reaching past the points it was given is refused.
    gl.makeCurrent(100, 100);
    // Start 2 plus count 4 needs six points, and only four are given.
    drawer.drawPolygons(points, {2}, {4}, {10.f, 10.f}, {80.f, 80.f}, true);
    QCOMPARE(colouredPixels(gl.read()), 0);
}

void TestGLDrawer::originMovesLaterDrawing()
{
    drawer.setFillColour(Qt::red);
    drawer.setLineColour(Qt::red, 0.f);
    drawer.setOrigin({50.f, 50.f});
    drawer.drawRectangle({0.f, 0.f}, {10.f, 10.f});
    drawer.resetTransform();
    // Same coordinates as the first rectangle, so it is the transform alone that puts one at 50 to
    // 60 and the other at 0 to 10.
    drawer.drawRectangle({0.f, 0.f}, {10.f, 10.f});
    const QImage image = gl.read();
    QCOMPARE(image.pixel(55, 55), qRgb(255, 0, 0));
    QCOMPARE(image.pixel(5, 5), qRgb(255, 0, 0));
    QCOMPARE(image.pixel(25, 25), kBlack);
}

void TestGLDrawer::scaleShrinksLaterDrawing()
{
    drawer.setFillColour(Qt::red);
    drawer.setLineColour(Qt::red, 0.f);
    drawer.setScale({50.f, 25.f}); // per cent
    // 80 becomes 40 wide at 50 per cent and 20 high at 25 per cent. The samples at x 45 and y 25
    // lie just past those edges and would also catch swapped axes.
    drawer.drawRectangle({0.f, 0.f}, {80.f, 80.f});
    drawer.resetTransform();
    const QImage image = gl.read();
    QCOMPARE(image.pixel(35, 15), qRgb(255, 0, 0));
    QCOMPARE(image.pixel(45, 15), kBlack);
    QCOMPARE(image.pixel(35, 25), kBlack);
}

// Apart from the two queries, the test passes if the calls simply return.
void TestGLDrawer::nothingWithoutContext()
{
    // init() made the context current, so it has to be released first. cleanup() then releases it
    // a second time, which must be harmless.
    gl.doneCurrent();
    QVERIFY(!GLDrawer::hasCurrentContext());
    QVERIFY(!GLDrawer::isExtensionSupported("GL_ARB_multitexture"));
    drawer.setInvertMode();
    drawer.drawLine({0.f, 0.f}, {1.f, 1.f});
    drawer.drawDashedLine({0.f, 0.f}, {10.f, 1.f}, 1.f);
    drawer.drawRectangle({0.f, 0.f}, {1.f, 1.f});
    drawer.drawRing({0.f, 0.f}, 1.f, 2.f);
    drawer.drawPolygons({0, 0, 1, 0, 1, 1}, {0}, {3}, {0.f, 0.f}, {1.f, 1.f}, false);
    drawer.setRotation(1.f, 2.f, 3.f);
    drawer.resetTransform();
}

int main(int argc, char** argv)
{
    // Has to come before the application object, because Qt settles its platform plugin while
    // QGuiApplication is being built. That is why main() is written out and not left to
    // QTEST_MAIN.
    OffscreenGL::chooseDisplayPlatform();
    QGuiApplication app(argc, argv);
    TestGLDrawer test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_gldrawer.moc"
