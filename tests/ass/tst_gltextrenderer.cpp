/*
 * Prints text with GLTextRenderer into an offscreen framebuffer cleared to mid grey, then counts
 * light, dark and blended pixels. On grey both the white glyphs and their black outline stand out,
 * which a black or white background would not allow. Tests compare areas and counts, not exact
 * glyph shapes, so small differences in font rasterisation do not matter. Each renderer is local
 * to its test and so is destroyed before cleanup() releases the context.
 */
#include "ass/gltextrenderer.h"

#include "tests/support/offscreengl.h"

#include <QFontMetrics>
#include <QtTest>

namespace {

// Must equal the colour init() clears to, since census() treats exactly this value as untouched.
constexpr QRgb kGrey = 0xff808080;

struct Census {
    int white = 0;
    int black = 0;
    int other = 0;
};

// Pixels of the exact background grey are left out. Of the rest, a grey level above 245 counts as
// white, below 60 as black, and what lies between, such as blended edges, as other. The area must
// lie within the image.
Census census(const QImage& image, const QRect& area)
{
    Census result;
    for (int y = area.top(); y <= area.bottom(); ++y) {
        for (int x = area.left(); x <= area.right(); ++x) {
            const QRgb pixel = image.pixel(x, y);
            if (pixel == kGrey)
                continue;
            if (qGray(pixel) > 245)
                ++result.white;
            else if (qGray(pixel) < 60)
                ++result.black;
            else
                ++result.other;
        }
    }
    return result;
}

QFont testFont()
{
    QFont font(QStringLiteral("DejaVu Sans"));
    font.setPixelSize(24);
    return font;
}

} // namespace

class TestGLTextRenderer : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void printsGlyphsWithOutline();
    void colourTintsGlyphs();
    void measure();
    void manyGlyphsFillSeveralTextures();
    void nothingWithoutContext();

private:
    OffscreenGL gl;
};

void TestGLTextRenderer::init()
{
    if (!gl.makeCurrent(200, 100))
        QSKIP("no OpenGL context here");
    // Exactly 128 grey.
    glClearColor(128 / 255.f, 128 / 255.f, 128 / 255.f, 1.f);
    // Comes after makeCurrent(), as clearing needs a current context.
    glClear(GL_COLOR_BUFFER_BIT);
}

void TestGLTextRenderer::cleanup()
{
    gl.doneCurrent();
}

void TestGLTextRenderer::printsGlyphsWithOutline()
{
    GLTextRenderer text;
    text.setFont(testFont());
    text.setColour(Qt::white);
    text.print(QStringLiteral("HI"), 20, 30);
    const QImage image = gl.read();
    const QSize size = text.measure(QStringLiteral("HI"));
    // The text starts at (20, 30). The box is one pixel larger on each side to take in the
    // outline.
    const QRect box(19, 29, size.width() + 2, size.height() + 2);
    const Census inside = census(image, box);
    QVERIFY2(inside.white > 50, qPrintable(QString::number(inside.white)));
    QVERIFY2(inside.black > 50, qPrintable(QString::number(inside.black)));
    // Nothing is drawn beyond the outline's pixel around the text.
    const Census outside = census(image, QRect(0, 0, 200, 28));
    QCOMPARE(outside.white + outside.black + outside.other, 0);
    const Census right = census(image, QRect(box.right() + 1, 0, 200 - box.right() - 1, 100));
    QCOMPARE(right.white + right.black + right.other, 0);
}

void TestGLTextRenderer::colourTintsGlyphs()
{
    GLTextRenderer text;
    text.setFont(testFont());
    text.setColour(Qt::red);
    text.print(QStringLiteral("H"), 20, 30);
    const QImage image = gl.read();
    int red = 0;
    for (int y = 30; y < 60; ++y)
        for (int x = 20; x < 40; ++x)
            red += image.pixel(x, y) == qRgb(255, 0, 0);
    QVERIFY(red > 30);
}

void TestGLTextRenderer::measure()
{
    GLTextRenderer text;
    text.setFont(testFont());
    const QFontMetrics metrics(testFont());
    const QSize size = text.measure(QStringLiteral("Ab"));
    // The width is the sum of the single advances, without kerning between the letters.
    QCOMPARE(size.width(), metrics.horizontalAdvance(QStringLiteral("A"))
                               + metrics.horizontalAdvance(QStringLiteral("b")));
    QCOMPARE(size.height(), metrics.height());
    // Empty text has no height either, not one line of the font.
    QCOMPARE(text.measure(QString()), QSize(0, 0));
}

void TestGLTextRenderer::manyGlyphsFillSeveralTextures()
{
    GLTextRenderer text;
    QFont big = testFont();
    big.setPixelSize(90);
    text.setFont(big);
    text.setColour(Qt::white);
    QString many;
    // Together the loops give 52 different letters, each about 90 pixels tall, so the glyph cache
    // has a lot to hold.
    for (ushort c = 0x41; c < 0x41 + 26; ++c)
        many += QChar(c);
    for (ushort c = 0x61; c < 0x61 + 26; ++c)
        many += QChar(c);
    text.print(many, 0, -200); // off the framebuffer: only the cache fills
    text.setFont(testFont());
    // A glyph in another font must still come out right after the large ones were cached.
    text.print(QStringLiteral("H"), 20, 30);
    const Census inside = census(gl.read(), QRect(19, 29, 30, 32));
    QVERIFY(inside.white > 20);
    // An OpenGL error stays recorded until it is asked for, so this also covers the large print
    // above.
    QCOMPARE(glGetError(), GLenum(GL_NO_ERROR));
}

void TestGLTextRenderer::nothingWithoutContext()
{
    gl.doneCurrent();
    GLTextRenderer text;
    text.print(QStringLiteral("H"), 0, 0);
    // Measuring has to work without a context, and here even without setFont().
    QVERIFY(text.measure(QStringLiteral("H")).width() > 0);
}

int main(int argc, char** argv)
{
    OffscreenGL::chooseDisplayPlatform();
    QGuiApplication app(argc, argv);
    TestGLTextRenderer test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_gltextrenderer.moc"
