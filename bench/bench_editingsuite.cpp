#include "formats/fcpxmlparser.h"
#include "formats/pgsencoder.h"
#include "formats/srtparser.h"
#include "formats/v5xmemlparser.h"

#include "bench/benchmain.h"

#include <QImage>
#include <QPainter>
#include <QTemporaryDir>

#include <cstring>

namespace {

// Two-language lines with a leading tag; SRT of the same document is the yardstick.
SubCtx::SubtitleData film(int lines)
{
    SubCtx::SubtitleData document;
    document.primaryPart.dialogs.reserve(lines);
    for (int i = 0; i < lines; ++i) {
        SubCtx::SubtitleDialog dialog;
        dialog.start = i * 2000;
        dialog.end = i * 2000 + 1500;
        dialog.ext.original = QStringLiteral("{\\b1}Line %1 of the film, said slowly.").arg(i);
        dialog.ext.translation = QStringLiteral("影片里的第%1句台词，慢慢地说。").arg(i);
        document.primaryPart.dialogs.append(dialog);
    }
    return document;
}

template <class Parser>
QString written(const SubCtx::SubtitleData& document)
{
    SubtitleParserBase::setFrameRate(25);
    Parser parser;
    parser.setVideoWidth(1920);
    parser.setVideoHeight(1080);
    QString text;
    parser.save(document, text, true, false, 0, false, false);
    return text;
}

template <class Parser>
void BM_Write(benchmark::State& state)
{
    const SubCtx::SubtitleData document = film(static_cast<int>(state.range(0)));
    for (auto _ : state)
        benchmark::DoNotOptimize(written<Parser>(document).size());
    state.SetItemsProcessed(state.iterations() * state.range(0));
}

template <class Parser>
void BM_Read(benchmark::State& state)
{
    const QString text = written<Parser>(film(static_cast<int>(state.range(0))));
    for (auto _ : state) {
        Parser parser;
        parser.setTranslationProperty({0, 16, true, false});
        SubCtx::SubtitleData document;
        parser.parse(text, document);
        benchmark::DoNotOptimize(document.primaryPart.dialogs.size());
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
    state.counters["MB"] = text.toUtf8().size() / 1.0e6;
}

constexpr int kPgsFrames = 500;

// A bottom line whose text changes every `period` frames (0: never), drawn once per change.
struct PgsSource {
    int period = 0;
    QImage frames[2];
};

int pgsFrame(quint8* buffer, void* context, void*, int width, int height, int frame, bool)
{
    const auto* source = static_cast<const PgsSource*>(context);
    const QImage& image = source->frames[source->period ? (frame / source->period) % 2 : 0];
    std::memcpy(buffer, image.constBits(), size_t(width) * height * 4);
    return 0;
}

QImage pgsLine(int width)
{
    QImage image(1920, 1080, QImage::Format_ARGB32);
    image.fill(Qt::transparent);
    QPainter(&image).fillRect(QRect(960 - width / 2, 950, width, 70), Qt::white);
    return image;
}

void BM_PgsEncode(benchmark::State& state)
{
    PgsSource source{static_cast<int>(state.range(0)), {pgsLine(800), pgsLine(1200)}};
    const QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("out.sup"));
    for (auto _ : state)
        PgsEncoder::encode(path, 25, 1, 0, kPgsFrames - 1, 1920, 1080, &source, nullptr, &pgsFrame);
    state.SetItemsProcessed(state.iterations() * kPgsFrames);
}

} // namespace

BENCHMARK(BM_PgsEncode)->Arg(0)->Arg(25)->Unit(benchmark::kMillisecond);
BENCHMARK_TEMPLATE(BM_Write, SrtParser)->Arg(1500)->Arg(50000)->Unit(benchmark::kMillisecond);
BENCHMARK_TEMPLATE(BM_Write, FcpxmlParser)->Arg(1500)->Arg(50000)->Unit(benchmark::kMillisecond);
BENCHMARK_TEMPLATE(BM_Write, V5XmemlParser)->Arg(1500)->Arg(50000)->Unit(benchmark::kMillisecond);
BENCHMARK_TEMPLATE(BM_Read, SrtParser)->Arg(1500)->Arg(50000)->Unit(benchmark::kMillisecond);
BENCHMARK_TEMPLATE(BM_Read, FcpxmlParser)->Arg(1500)->Arg(50000)->Unit(benchmark::kMillisecond);
BENCHMARK_TEMPLATE(BM_Read, V5XmemlParser)->Arg(1500)->Arg(50000)->Unit(benchmark::kMillisecond);

ZORVUE_BENCHMARK_MAIN();
