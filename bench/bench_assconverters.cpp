// The ASS converters of the picture editor: svg2ass on an SVG of 10,000 paths (aim under 1 s),
// beside QtSvg reading the same file, and imageToAssDrawing of a 256 x 256 picture (aim under
// 50 ms). Then VideoOutGL on the software rasteriser (Mesa llvmpipe under Xvfb): one 1920x1080
// frame uploaded and drawn, against one sub-image upload and one textured quad. Run under
// xvfb-run; without a display there is no OpenGL and those rows are skipped.

#include "ass/imagetoassdrawing.h"
#include "ass/svg2assconverter.h"
#include "ass/videooutgl.h"
#include "bench/benchmain.h"
#include "tests/support/offscreengl.h"

#include <QSvgRenderer>
#include <QTemporaryDir>

#include <cstring>
#include <vector>

namespace {

constexpr int kPaths = 10000;

// Builds the same text on each run. Every path has its own group with a translation and a
// rotation, and its outline mixes straight lines, a cubic and a quadratic curve and an arc.
QByteArray manyPaths()
{
    QByteArray svg = "<?xml version=\"1.0\"?>\n<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"1920\" height=\"1080\">\n";
    for (int i = 0; i < kPaths; ++i) {
        // x runs from 0 to 1899 and starts over, while y moves down by one every ten paths. The
        // last path, 9999, gets x 499 and y 999, so the limit of 1060 isn't reached.
        const QByteArray x = QByteArray::number(i % 1900), y = QByteArray::number(i / 10 % 1060);
        // The remainder binds tighter than the sum, so the colour is 0x100000 plus a value below
        // 0xEFFFFF. The offset keeps it at six hex digits: path 0 gets #100000.
        svg += "<g transform=\"translate(" + x + " " + y + ") rotate(" + QByteArray::number(i % 360) + ")\">"
            "<path fill=\"#" + QByteArray::number(0x100000 + i * 97 % 0xEFFFFF, 16) + "\" style=\"fill-opacity: 0.8\" "
            "d=\"M 0 0 L 10.5 0 C 14 2 14 8 10.5 10 Q 5 14 0 10 A 4 5 0 0 1 0 0 Z\"/></g>\n";
    }
    return svg + "</svg>\n";
}

// Writes the file on the first call and returns the same path from then on. An empty path means
// that opening or writing failed.
const QString& svgFile()
{
    // Must be declared before the path, whose initialiser uses it. Being static, the folder lasts
    // until the program exits and is then removed with the file.
    static QTemporaryDir folder;
    static const QString path = [] {
        // The file object is destroyed when the lambda returns, which flushes and closes it before
        // a reader gets the name.
        const QString name = folder.filePath(QStringLiteral("paths.svg"));
        QFile file(name);
        const QByteArray svg = manyPaths();
        return file.open(QIODevice::WriteOnly) && file.write(svg) == svg.size() ? name : QString();
    }();
    return path;
}

void BM_Svg2AssToFile(benchmark::State& state)
{
    const QTemporaryDir folder;
    const QString output = folder.filePath(QStringLiteral("paths.ass"));
    Svg2AssOptions options;
    // A header has to be set here, because a null one would mean that no file is written.
    options.header = "[Script Info]\nScriptType: v4.00+\n\n[Events]\n";
    for (auto _ : state) {
        if (svg2ass(svgFile(), output, &options) != 0)
            state.SkipWithError("conversion failed");
    }
    state.counters["paths"] = kPaths;
}
// Wall-clock time is reported, so waiting for the disk counts; CPU time would leave it out.
BENCHMARK(BM_Svg2AssToFile)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_Svg2AssToCallback(benchmark::State& state)
{
    // Adds up over all iterations, hence the division by their number at the end.
    qint64 characters = 0;
    Svg2AssOptions options;
    // The callback holds a reference to the local counter, so the options mustn't be used after
    // this function returns.
    options.outputCallback = [&characters](const char* piece) { characters += qint64(std::strlen(piece)); };
    for (auto _ : state) {
        if (svg2ass(svgFile(), QString(), &options) != 0)
            state.SkipWithError("conversion failed");
    }
    state.counters["characters"] = double(characters) / double(state.iterations());
}
BENCHMARK(BM_Svg2AssToCallback)->Unit(benchmark::kMillisecond)->UseRealTime();

// The yardstick: QtSvg reading the same file into its own tree.
void BM_QtSvgLoad(benchmark::State& state)
{
    for (auto _ : state) {
        // Built anew in each pass, since the constructor does the reading. Nothing is painted, so
        // the figure covers loading alone.
        QSvgRenderer renderer(svgFile());
        if (!renderer.isValid())
            state.SkipWithError("QtSvg refused the file");
    }
}
BENCHMARK(BM_QtSvgLoad)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_ImageToAssDrawing256(benchmark::State& state)
{
    // Red and green equal x and y, so no two of the 65,536 pixels share a colour. Alpha is (x + y)
    // % 256, which leaves 256 pixels fully transparent: the origin and the diagonal where x + y is
    // 256.
    QImage image(256, 256, QImage::Format_ARGB32);
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x)
            image.setPixel(x, y, qRgba(x, y, (x * y) % 256, (x + y) % 256));
    }
    qsizetype characters = 0;
    // Each pass converts the same picture, so the size from the last one is reported without
    // dividing.
    for (auto _ : state)
        characters = imageToAssDrawing(image).size();
    state.counters["characters"] = double(characters);
}
BENCHMARK(BM_ImageToAssDrawing256)->Unit(benchmark::kMillisecond)->UseRealTime();

constexpr int kWidth = 1920;
constexpr int kHeight = 1080;

// Fills 1920 x 1080 x 4 = 8,294,400 bytes with a repeatable pattern that starts 0, 4, 8, 13; the
// cast keeps the low eight bits.
std::vector<uchar> frameData()
{
    std::vector<uchar> data(size_t(kWidth) * kHeight * 4);
    for (size_t i = 0; i < data.size(); ++i)
        data[i] = uchar(i * 31 / 7);
    return data;
}

// Uploads and draws the same frame size every time: the display list is built once.
void BM_VideoOutGLUploadDraw1080p(benchmark::State& state)
{
    // Declared before the VideoOutGL so that it is destroyed after it: the destructor deletes its
    // textures only while a context is current.
    OffscreenGL gl;
    if (!gl.makeCurrent(kWidth, kHeight)) {
        state.SkipWithError("no OpenGL context");
        return;
    }
    const std::vector<uchar> data = frameData();
    // Points into the vector without owning it, so the data must outlive the uploads. A pitch of
    // 7680 bytes means rows without padding.
    const VideoOutGL::Frame frame{data.data(), kWidth, kHeight, kWidth * 4, false};
    VideoOutGL video(int(state.range(0)));
    for (auto _ : state) {
        video.uploadFrame(frame);
        video.render(0, 0, kWidth, kHeight);
        // GL may merely queue commands. Waiting for them here puts the drawing itself inside the
        // measured time.
        glFinish();
    }
    state.counters["tiles"] = double(video.tiles().size());
    state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(data.size()));
}
// 0 leaves the texture size to the driver, while 1024 forces the frame into 2 x 2 tiles. The tiles
// counter shows which layout was measured.
BENCHMARK(BM_VideoOutGLUploadDraw1080p)->Arg(0)->Arg(1024)->Unit(benchmark::kMillisecond);

// The first frame of a new size: probe, textures and display list included.
void BM_VideoOutGLFirstFrame1080p(benchmark::State& state)
{
    OffscreenGL gl;
    if (!gl.makeCurrent(kWidth, kHeight)) {
        state.SkipWithError("no OpenGL context");
        return;
    }
    const std::vector<uchar> data = frameData();
    const VideoOutGL::Frame frame{data.data(), kWidth, kHeight, kWidth * 4, false};
    for (auto _ : state) {
        // A new object in each pass has no probe result and no textures, so nothing is reused. Its
        // destructor runs inside the loop too, which makes the deletion part of the time.
        VideoOutGL video;
        video.uploadFrame(frame);
        video.render(0, 0, kWidth, kHeight);
        glFinish();
    }
}
BENCHMARK(BM_VideoOutGLFirstFrame1080p)->Unit(benchmark::kMillisecond);

// Yardstick: one texture allocated once, one sub-image upload and one quad per frame.
void BM_BareTextureUploadDraw1080p(benchmark::State& state)
{
    OffscreenGL gl;
    if (!gl.makeCurrent(kWidth, kHeight)) {
        state.SkipWithError("no OpenGL context");
        return;
    }
    const std::vector<uchar> data = frameData();
    GLuint texture = 0;
    glGenTextures(1, &texture);
    glBindTexture(GL_TEXTURE_2D, texture);
    // 1920 and 1080 both round up to 2048, the size VideoOutGL picks when the frame fits into one
    // tile.
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, 2048, 2048, 0, GL_BGRA, GL_UNSIGNED_BYTE, nullptr);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    for (auto _ : state) {
        // The rows are tightly packed, so the default row length fits and no tile offsets are
        // needed.
        glTexSubImage2D(GL_TEXTURE_2D, 0, 0, 0, kWidth, kHeight, GL_BGRA, GL_UNSIGNED_BYTE,
                        data.data());
        glEnable(GL_TEXTURE_2D);
        glBegin(GL_QUADS);
        glTexCoord2f(0, 0);
        glVertex2i(0, 0);
        glTexCoord2f(1, 0);
        glVertex2i(2048, 0);
        glTexCoord2f(1, 1);
        glVertex2i(2048, 2048);
        glTexCoord2f(0, 1);
        glVertex2i(0, 2048);
        glEnd();
        glDisable(GL_TEXTURE_2D);
        glFinish();
    }
    // Needs the context, which is still alive here because gl is destroyed at the end of the
    // function.
    glDeleteTextures(1, &texture);
    state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(data.size()));
}
BENCHMARK(BM_BareTextureUploadDraw1080p)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    // Declared first so that the folder is removed last, after the application object is gone.
    const QTemporaryDir root;
    if (!root.isValid())
        return 1;
    // The environment and the platform have to be settled before the application object exists,
    // since QGuiApplication loads its platform plug-in while it is constructed.
    qputenv("ZORVU_DATA_ROOT", QFile::encodeName(root.path()));
    OffscreenGL::chooseDisplayPlatform();
    QGuiApplication app(argc, argv);
    return runRegisteredBenchmarks(argc, argv);
}
