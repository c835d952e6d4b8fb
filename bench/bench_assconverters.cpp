// The ASS converters of the picture editor: svg2ass on an SVG of 10,000 paths (aim under 1 s),
// beside QtSvg reading the same file, and imageToAssDrawing of a 256 x 256 picture (aim under
// 50 ms).

#include "ass/imagetoassdrawing.h"
#include "ass/svg2assconverter.h"
#include "bench/benchmain.h"

#include <QSvgRenderer>
#include <QTemporaryDir>

#include <cstring>

namespace {

constexpr int kPaths = 10000;

QByteArray manyPaths()
{
    QByteArray svg = "<?xml version=\"1.0\"?>\n<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"1920\" height=\"1080\">\n";
    for (int i = 0; i < kPaths; ++i) {
        const QByteArray x = QByteArray::number(i % 1900), y = QByteArray::number(i / 10 % 1060);
        svg += "<g transform=\"translate(" + x + " " + y + ") rotate(" + QByteArray::number(i % 360) + ")\">"
            "<path fill=\"#" + QByteArray::number(0x100000 + i * 97 % 0xEFFFFF, 16) + "\" style=\"fill-opacity: 0.8\" "
            "d=\"M 0 0 L 10.5 0 C 14 2 14 8 10.5 10 Q 5 14 0 10 A 4 5 0 0 1 0 0 Z\"/></g>\n";
    }
    return svg + "</svg>\n";
}

const QString& svgFile()
{
    static QTemporaryDir folder;
    static const QString path = [] {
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
    options.header = "[Script Info]\nScriptType: v4.00+\n\n[Events]\n";
    for (auto _ : state) {
        if (svg2ass(svgFile(), output, &options) != 0)
            state.SkipWithError("conversion failed");
    }
    state.counters["paths"] = kPaths;
}
BENCHMARK(BM_Svg2AssToFile)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_Svg2AssToCallback(benchmark::State& state)
{
    qint64 characters = 0;
    Svg2AssOptions options;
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
        QSvgRenderer renderer(svgFile());
        if (!renderer.isValid())
            state.SkipWithError("QtSvg refused the file");
    }
}
BENCHMARK(BM_QtSvgLoad)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_ImageToAssDrawing256(benchmark::State& state)
{
    QImage image(256, 256, QImage::Format_ARGB32);
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x)
            image.setPixel(x, y, qRgba(x, y, (x * y) % 256, (x + y) % 256));
    }
    qsizetype characters = 0;
    for (auto _ : state)
        characters = imageToAssDrawing(image).size();
    state.counters["characters"] = double(characters);
}
BENCHMARK(BM_ImageToAssDrawing256)->Unit(benchmark::kMillisecond)->UseRealTime();

} // namespace

ZORVUE_BENCHMARK_MAIN()
