/*
 * Checks how a video frame is cut into overlapping texture tiles and drawn back without visible
 * joins. The layout tests pass plain numbers to tileLayout and largestPassingSize, so they need no
 * OpenGL. The drawing tests fill a patterned frame, upload it, render it into an offscreen context
 * and compare what they read back with the source bytes; they skip when no context can be made.
 * Upload comes before render, because the upload is what sets the tiles and the texture size that
 * the tests then inspect.
 */
#include "ass/videooutgl.h"

#include "tests/support/offscreengl.h"

#include <QtTest>

#include <vector>

namespace {

// Every pixel differs from its neighbours, so a tile reading the wrong source shows.
std::vector<uchar> patternFrame(int width, int height, int pitch)
{
    // Bytes between the last pixel of a row and the pitch keep 0xEE. With width 300 and pitch 1300
    // that is 100 bytes a row, which a correct tile leaves out.
    std::vector<uchar> data(size_t(pitch) * height, 0xEE);
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            uchar* pixel = data.data() + size_t(y) * pitch + size_t(x) * 4;
            pixel[0] = uchar(x * 7 + y);      // blue
            pixel[1] = uchar(x / 3 + y * 5);  // green
            // The shift binds tighter than the xor, so this is (x >> 4) ^ (y * 3): x = 32, y = 1
            // gives 2 ^ 3 = 1. The cast wraps each channel at 256.
            pixel[2] = uchar(x >> 4 ^ y * 3); // red
            pixel[3] = 255;
        }
    }
    return data;
}

QRgb framePixel(const std::vector<uchar>& data, int pitch, int x, int y)
{
    const uchar* pixel = data.data() + size_t(y) * pitch + size_t(x) * 4;
    // qRgb takes red first although the bytes start with blue. It also sets alpha to 255, so an
    // image pixel matches only if it reads back opaque.
    return qRgb(pixel[2], pixel[1], pixel[0]);
}

// The first pixel that differs, or (-1, -1).
QPoint firstDifference(const QImage& image, const std::vector<uchar>& data, int pitch,
                       bool flipped)
{
    for (int y = 0; y < image.height(); ++y) {
        // Flipped, the top image row shows the last source row: at height 1000, y = 0 compares
        // with row 999.
        const int sourceRow = flipped ? image.height() - 1 - y : y;
        for (int x = 0; x < image.width(); ++x) {
            if (image.pixel(x, y) != framePixel(data, pitch, x, sourceRow))
                return {x, y};
        }
    }
    return {-1, -1};
}

} // namespace

// Qt Test runs the private slots in the order declared here, and a slot ending in _data supplies
// the rows for the test of the same name. Q_OBJECT in a .cpp file is why the generated .moc is
// included at the end.
class TestVideoOutGL : public QObject
{
    Q_OBJECT

private slots:
    void tileTable_data();
    void tileTable();
    void tileOffsetsFollowThePitch();
    void probeHalvesFailingSizes();
    void drawsFrameWithoutSeams_data();
    void drawsFrameWithoutSeams();
    void smallestTextureSize();
    void ignoresEmptyAndBadFrames();
    void nothingWithoutContext();
};

void TestVideoOutGL::tileTable_data()
{
    QTest::addColumn<int>("width");
    QTest::addColumn<int>("height");
    QTest::addColumn<int>("maxSize");
    QTest::addColumn<bool>("rectangular");
    QTest::addColumn<int>("tileCount");
    QTest::addColumn<int>("lastTile");
    QTest::addColumn<QRect>("lastSource"); // x offset (pixels), y row, width, height
    QTest::addColumn<QSize>("lastTexture");
    // QRect counts its second point as inside, so width() would be one more than right minus left.
    // Only the corners are meaningful here.
    QTest::addColumn<QRect>("lastQuad");   // left, top, right, bottom as a rect's corners

    QTest::newRow("1920x1080 rectangular")
        << 1920 << 1080 << 2048 << true << 1 << 0 << QRect(0, 0, 1920, 1080) << QSize(2048, 2048)
        << QRect(QPoint(0, 0), QPoint(2048, 2048));
    QTest::newRow("1920x1080 square")
        << 1920 << 1080 << 2048 << false << 1 << 0 << QRect(0, 0, 1920, 1080) << QSize(2048, 2048)
        << QRect(QPoint(0, 0), QPoint(2048, 2048));
    // Sides round up to a power of two, 480 to 512. Without rectangular textures the shorter side
    // grows to match the longer, giving 2048x2048 in the next row.
    QTest::newRow("1920x480 rectangular")
        << 1920 << 480 << 2048 << true << 1 << 0 << QRect(0, 0, 1920, 480) << QSize(2048, 512)
        << QRect(QPoint(0, 0), QPoint(2048, 512));
    QTest::newRow("1920x480 square")
        << 1920 << 480 << 2048 << false << 1 << 0 << QRect(0, 0, 1920, 480) << QSize(2048, 2048)
        << QRect(QPoint(0, 0), QPoint(2048, 2048));
    // Tiles advance by the limit less 2, so the second starts at 2046 and holds the remaining 4000
    // - 2046 = 1954 pixels. Its quad starts one pixel in, at 2047, because the first tile draws up
    // to there, and ends at 2046 + 2048 = 4094.
    QTest::newRow("4000x1000 second column")
        << 4000 << 1000 << 2048 << true << 2 << 1 << QRect(2046, 0, 1954, 1000)
        << QSize(2048, 1024) << QRect(QPoint(2047, 0), QPoint(4094, 1024));
    QTest::newRow("1x1")
        << 1 << 1 << 2048 << true << 1 << 0 << QRect(0, 0, 1, 1) << QSize(1, 1)
        << QRect(QPoint(0, 0), QPoint(1, 1));
    QTest::newRow("1x1 at 64")
        << 1 << 1 << 64 << false << 1 << 0 << QRect(0, 0, 1, 1) << QSize(1, 1)
        << QRect(QPoint(0, 0), QPoint(1, 1));
    // Step 62: 162 rows and columns; the last tile starts at 161 * 62 = 9982.
    QTest::newRow("10000x10000 at 64")
        << 10000 << 10000 << 64 << true << 162 * 162 << 162 * 162 - 1
        << QRect(9982, 9982, 18, 18) << QSize(32, 32)
        << QRect(QPoint(9983, 9983), QPoint(10014, 10014));
    // Step 16382: one row and column.
    QTest::newRow("10000x10000 at 16384")
        << 10000 << 10000 << 16384 << true << 1 << 0 << QRect(0, 0, 10000, 10000)
        << QSize(16384, 16384) << QRect(QPoint(0, 0), QPoint(16384, 16384));
}

void TestVideoOutGL::tileTable()
{
    QFETCH(int, width);
    QFETCH(int, height);
    QFETCH(int, maxSize);
    QFETCH(bool, rectangular);
    QFETCH(int, tileCount);
    QFETCH(int, lastTile);
    QFETCH(QRect, lastSource);
    QFETCH(QSize, lastTexture);
    QFETCH(QRect, lastQuad);

    const auto tiles = VideoOutGL::tileLayout(width, height, width * 4, 4, maxSize, rectangular);
    QCOMPARE(tiles.size(), tileCount);
    const VideoOutGL::Tile& tile = tiles.at(lastTile);
    // The layout was given a pitch of width * 4, so the expected byte offset follows from row and
    // column: 2046 * 4 = 8184 for the second column of the 4000 pixel frame.
    QCOMPARE(tile.sourceOffset, (qint64(lastSource.y()) * width + lastSource.x()) * 4);
    QCOMPARE(tile.sourceWidth, lastSource.width());
    QCOMPARE(tile.sourceHeight, lastSource.height());
    QCOMPARE(QSize(tile.textureWidth, tile.textureHeight), lastTexture);
    QCOMPARE(QRect(QPoint(tile.left, tile.top), QPoint(tile.right, tile.bottom)), lastQuad);
}

void TestVideoOutGL::tileOffsetsFollowThePitch()
{
    // A second row of tiles starts at row 62 of a frame whose rows are 1000 bytes apart.
    const auto tiles = VideoOutGL::tileLayout(100, 100, 1000, 4, 64, true);
    // Tiles are listed row by row: index 1 is the next column, index 2 the next row.
    QCOMPARE(tiles.size(), 4);
    QCOMPARE(tiles[1].sourceOffset, qint64(62 * 4));
    QCOMPARE(tiles[2].sourceOffset, qint64(62 * 1000));
    QCOMPARE(tiles[3].sourceOffset, qint64(62 * 1000 + 62 * 4));
    // Texture coordinates skip the outer texel on shared edges only.
    QCOMPARE(tiles[0].texRight, 1.f - 1.f / 64);
    // The last tile holds 38 pixels in a 64 texel texture. It shares its left edge, so it starts
    // at 1/64, but its right edge has no neighbour and runs to 1.
    QCOMPARE(tiles[3].texLeft, 1.f / 64);
    QCOMPARE(tiles[3].texRight, 1.f);
}

void TestVideoOutGL::probeHalvesFailingSizes()
{
    QList<int> tried;
    // The inner lambda holds limit by value, since the parameter is gone once passesUpTo returns,
    // and tried by reference, so the calls add to one list.
    auto passesUpTo = [&tried](int limit) {
        return [&tried, limit](int size) {
            tried.append(size);
            return size <= limit;
        };
    };
    QCOMPARE(VideoOutGL::largestPassingSize(16384, passesUpTo(4096)), 4096);
    // This has to be compared before the next probe, which appends to the same list.
    QCOMPARE(tried, QList<int>({16384, 8192, 4096}));
    // When no size passes, the result stops at 64 rather than falling to zero.
    QCOMPARE(VideoOutGL::largestPassingSize(16384, passesUpTo(0)), 64);
    QCOMPARE(VideoOutGL::largestPassingSize(64, passesUpTo(0)), 64);
    // A size below the smallest any driver must offer is not believed.
    QCOMPARE(VideoOutGL::largestPassingSize(0, passesUpTo(0)), 64);
}

void TestVideoOutGL::drawsFrameWithoutSeams_data()
{
    QTest::addColumn<int>("width");
    QTest::addColumn<int>("height");
    QTest::addColumn<int>("pitch");
    QTest::addColumn<int>("limit");
    QTest::addColumn<bool>("flipped");
    // Counts follow from a step of limit - 2. At 128 the step is 126, so 300 pixels need columns
    // at 0, 126 and 252, and 200 rows need tiles at 0 and 126: 3 * 2 = 6.
    QTest::addColumn<int>("tileCount");

    QTest::newRow("4000x1000, two tiles") << 4000 << 1000 << 4000 * 4 << 2048 << false << 2;
    QTest::newRow("flipped") << 4000 << 1000 << 4000 * 4 << 2048 << true << 2;
    // Rows of tiles after the first read from the pitch, not from the width.
    QTest::newRow("padded rows, 3x2 tiles") << 300 << 200 << 1300 << 128 << false << 6;
    QTest::newRow("10000x1 at 64") << 10000 << 1 << 10000 * 4 << 64 << false << 162;
    QTest::newRow("1x10000 at 64") << 1 << 10000 << 4 << 64 << false << 162;
}

void TestVideoOutGL::drawsFrameWithoutSeams()
{
    QFETCH(int, width);
    QFETCH(int, height);
    QFETCH(int, pitch);
    QFETCH(int, limit);
    QFETCH(bool, flipped);
    QFETCH(int, tileCount);

    OffscreenGL gl;
    if (!gl.makeCurrent(width, height))
        QSKIP("no OpenGL context here");
    const std::vector<uchar> data = patternFrame(width, height, pitch);
    {
        // The inner block destroys video while the context is still current, before doneCurrent
        // below.
        VideoOutGL video(limit);
        video.uploadFrame({data.data(), width, height, pitch, flipped});
        QCOMPARE(video.maxTextureSize(), limit);
        QCOMPARE(video.tiles().size(), tileCount);
        // The viewport has the size of the frame, so one source pixel lands on one output pixel
        // and the comparison can be exact.
        video.render(0, 0, width, height);
        QCOMPARE(firstDifference(gl.read(), data, pitch, flipped), QPoint(-1, -1));
    }
    gl.doneCurrent();
}

void TestVideoOutGL::smallestTextureSize()
{
    OffscreenGL gl;
    if (!gl.makeCurrent(200, 130))
        QSKIP("no OpenGL context here");
    const std::vector<uchar> data = patternFrame(200, 130, 800);
    VideoOutGL video(64);
    video.uploadFrame({data.data(), 200, 130, 800, false});
    QCOMPARE(video.maxTextureSize(), 64);
    // With a step of 62, columns start at 0, 62, 124 and 186, and rows at 0, 62 and 124.
    QCOMPARE(video.tiles().size(), 4 * 3);
    video.render(0, 0, 200, 130);
    QCOMPARE(firstDifference(gl.read(), data, 800, false), QPoint(-1, -1));

    // One pixel: one 1x1 texture stretched over the viewport (its clamped edges fade).
    const uchar red[4] = {0, 0, 255, 255};
    // A second upload on the same object replaces the twelve earlier tiles.
    video.uploadFrame({red, 1, 1, 4, false});
    QCOMPARE(video.tiles().size(), 1);
    video.render(0, 0, 200, 130);
    const QRgb middle = gl.read().pixel(100, 65);
    // Red may lose a little to filtering, while green and blue are zero in the source and have to
    // stay so.
    QVERIFY2(qRed(middle) >= 250 && qGreen(middle) == 0 && qBlue(middle) == 0,
             qPrintable(QString::number(middle, 16)));
    gl.doneCurrent();
}

void TestVideoOutGL::ignoresEmptyAndBadFrames()
{
    OffscreenGL gl;
    if (!gl.makeCurrent(16, 16))
        QSKIP("no OpenGL context here");
    VideoOutGL video;
    // The base frame is valid at 8x8 with pitch 32, so each upload below is refused for the value
    // it changes.
    const std::vector<uchar> data = patternFrame(8, 8, 32);
    video.uploadFrame({data.data(), 0, 8, 32, false});
    video.uploadFrame({data.data(), 8, 0, 32, false});
    video.uploadFrame({nullptr, 8, 8, 32, false});
    video.uploadFrame({data.data(), 8, 8, 16, false}); // pitch shorter than a row
    // Seven pixels need 28 bytes, so 30 is long enough and fails only because it is not a multiple
    // of 4.
    video.uploadFrame({data.data(), 7, 8, 30, false}); // pitch not whole pixels
    QVERIFY(video.tiles().isEmpty());
    video.render(0, 0, 16, 16); // nothing to draw: the cleared framebuffer stays
    QCOMPARE(gl.read().pixel(3, 3), qRgb(0, 0, 0));
    gl.doneCurrent();
}

// The frame itself is valid, so the missing context is the only reason for having no tiles. This
// relies on earlier tests leaving no context current.
void TestVideoOutGL::nothingWithoutContext()
{
    const std::vector<uchar> data = patternFrame(8, 8, 32);
    VideoOutGL video;
    video.uploadFrame({data.data(), 8, 8, 32, false});
    video.render(0, 0, 8, 8);
    QCOMPARE(video.maxTextureSize(), 0);
    QVERIFY(video.tiles().isEmpty());
}

int main(int argc, char** argv)
{
    // The platform has to be chosen first, because the QGuiApplication constructor loads it.
    OffscreenGL::chooseDisplayPlatform();
    QGuiApplication app(argc, argv);
    TestVideoOutGL test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_videooutgl.moc"
