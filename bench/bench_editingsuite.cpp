/*
 * Times writing and reading subtitle and editing-suite formats, the title export, the Premiere
 * text sequence and the PGS encoder, on films generated in memory. Most benchmarks build their
 * input before the timed loop, and the readers parse text that the matching writer has just made.
 * Memory figures come from the high-water mark of the whole process, so it has to be restarted
 * before the work and read right after it. The frame rate is set through a static call and is
 * therefore shared by the parsers, not held by one of them.
 */
#include "core/common_files.h"
#include "formats/common_encodedtext.h"
#include "formats/fcpxmlparser.h"
#include "formats/pgsencoder.h"
#include "formats/srtparser.h"
#include "formats/titleexport.h"
#include "formats/v5xmemlparser.h"

#include "bench/benchmain.h"
#include "bench/benchtiming.h"
#include "bench/processmemory.h"

#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QTemporaryDir>
#include <QTextStream>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <limits>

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
    // The rate outlives this call, so the parsers BM_Read makes afterwards run with the 25 fps set
    // here.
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
    // Making and configuring the parser counts in the time, as written() does both on each pass.
    for (auto _ : state)
        benchmark::DoNotOptimize(written<Parser>(document).size());
    state.SetItemsProcessed(state.iterations() * state.range(0));
}

template <class Parser>
void BM_Read(benchmark::State& state)
{
    // The text is made once, outside the timing. The parser and the document are new on each pass,
    // so lines of one pass don't pile up in the next.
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

// The film as an ASS script at 1280 x 720 whose lines take its one style.
SubCtx::SubtitleData styledFilm(int lines)
{
    SubCtx::SubtitleData document = film(lines);
    document.subType = 1;
    document.initDefaultAssHeader();
    // The resolution goes in after the default header, so that 1280 x 720 holds whatever the
    // header set.
    document.scriptInfo.insert(QStringLiteral("PlayResX"), 1280);
    document.scriptInfo.insert(QStringLiteral("PlayResY"), 720);
    for (SubCtx::SubtitleDialog& dialog : document.primaryPart.dialogs)
        dialog.assFields.insert(QStringLiteral("Style"), QStringLiteral("Default"));
    return document;
}

// A measurer that lays nothing out, to show the renderer's share of an export.
QRectF fixedBox(const SubCtx::SubtitleData&, const SubCtx::SubtitleDialog&, bool,
                QStringList* lines, double* scale)
{
    *lines = QStringList{QStringLiteral("Line")};
    *scale = 1.0;
    // The two points are opposite corners, which gives a box 900 wide and 60 high.
    return QRectF(QPointF(500, 900), QPointF(1400, 960));
}

// Titles of 1,500 lines for one export type (100, 101, 102); range 1 set: a fixed box instead
// of the renderer's layout. Items per second are titles per second.
void BM_TitleExport(benchmark::State& state)
{
    const int type = static_cast<int>(state.range(0));
    const bool fixed = state.range(1) != 0;
    const SubCtx::SubtitleData document = styledFilm(1500);
    const QTemporaryDir folder;
    const QFileInfo xml(folder.filePath(QStringLiteral("film.xml")));
    for (auto _ : state) {
        // A new exporter for each pass, so that no pass gains from what an earlier one left in it.
        TitleExport exporter;
        if (fixed)
            exporter.setMeasurer(&fixedBox);
        int line = 0;
        for (const SubCtx::SubtitleDialog& dialog : document.primaryPart.dialogs) {
            QPointF position;
            const QString suffix = QStringLiteral("%1").arg(++line, 4, 10, QLatin1Char('0'));
            benchmark::DoNotOptimize(exporter.writeLineTitle(xml, suffix, document, dialog, type,
                                                             false, 1920, 1080, position));
        }
    }
    state.SetItemsProcessed(state.iterations() * document.primaryPart.dialogs.size());
}

// The parallel lists of a Premiere text sequence at 25 fps, texts from the title export.
struct PremiereSequence {
    // Entry i of each of the five lists belongs to line i, so they must be filled together and
    // stay equally long.
    QByteArrayList texts;
    QByteArrayList starts;
    QByteArrayList ends;
    QByteArrayList durations;
    QList<QPointF> positions;

    explicit PremiereSequence(int lines)
    {
        const SubCtx::SubtitleData document = styledFilm(lines);
        TitleExport exporter;
        // With the fixed box, building the sequence costs no layout, and its texts don't depend on
        // the renderer's measuring.
        exporter.setMeasurer(&fixedBox);
        for (const SubCtx::SubtitleDialog& dialog : document.primaryPart.dialogs) {
            QPointF position;
            texts << exporter
                         .buildLineTitle(document, dialog, TitleExport::PremiereText, false, 1920,
                                         1080, position)
                         .toLatin1();
            const int start = static_cast<int>(std::ceil(dialog.start / 1000.0 * 25));
            const int end = static_cast<int>(std::ceil(dialog.end / 1000.0 * 25));
            starts << QByteArray::number(start);
            ends << QByteArray::number(end);
            durations << QByteArray::number(end - start + 1);
            positions << position;
        }
    }

    QByteArray write() const
    {
        return V5XmemlParser::writePremiereTextXmeml(texts, "film", starts, ends, durations, "1920",
                                                     "1080", 25, positions);
    }
};

void BM_PremiereTextSequenceWrite(benchmark::State& state)
{
    // The lists stay alive during the loop, so peak_MB includes them as well as the memory of the
    // write.
    const PremiereSequence sequence(static_cast<int>(state.range(0)));
    qint64 bytes = 0;
    // This is the peak reached up to here, the building of the lists included. It has to be read
    // before restartPeak() discards it.
    state.counters["before_MB"] = statusMiB("VmHWM:");
    restartPeak();
    for (auto _ : state)
        bytes = sequence.write().size();
    state.SetItemsProcessed(state.iterations() * state.range(0));
    state.counters["MB"] = bytes / 1.0e6;
    state.counters["peak_MB"] = statusMiB("VmHWM:");
}

void BM_PremiereTextSequenceRead(benchmark::State& state)
{
    // The sequence is a temporary that is gone after this statement, so only the text, not the
    // five lists, is held while parsing.
    const QString text = QString::fromUtf8(PremiereSequence(static_cast<int>(state.range(0))).write());
    state.counters["before_MB"] = statusMiB("VmHWM:");
    restartPeak();
    for (auto _ : state) {
        V5XmemlParser parser;
        SubCtx::SubtitleData document;
        parser.parse(text, document);
        benchmark::DoNotOptimize(document.primaryPart.dialogs.size());
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
    state.counters["peak_MB"] = statusMiB("VmHWM:");
}

// Peak memory of a piece of work above what the process held before it, MiB.
template <typename Work>
double peakMiBOf(const Work& work)
{
    // The start is what the process holds now (VmRSS), not its earlier peak. With 120 MiB held
    // before and a high-water mark of 170 MiB after the work, the result is 50.
    const double before = statusMiB("VmRSS:");
    restartPeak();
    work();
    return statusMiB("VmHWM:") - before;
}

double fileMiB(const QString& path)
{
    // Binary units, to match peakMiBOf(), as the two are divided by each other.
    return QFileInfo(path).size() / (1024.0 * 1024.0);
}

// A film written to its file as the export writes it: the whole text made, then written.
template <class Parser>
bool writeTextFile(const SubCtx::SubtitleData& document, const QString& path)
{
    // The whole text exists as a UTF-16 QString before any of it is encoded, so for ASCII
    // characters it takes twice the bytes they need in the file.
    return Common::writeEncodedTextFile(path, written<Parser>(document), QStringLiteral("UTF-8"));
}

bool streamXmemlFile(const SubCtx::SubtitleData& document, const QString& path)
{
    // The same rate and picture size as in written(), so that the streamed and the whole-text runs
    // are set up alike.
    SubtitleParserBase::setFrameRate(25);
    V5XmemlParser parser;
    parser.setVideoWidth(1920);
    parser.setVideoHeight(1080);
    return Common::writeEncodedTextStream(path, QStringLiteral("UTF-8"), [&](QTextStream& out) {
        parser.writeStream(document, out);
    });
}

// An XMEML file of the film, range 0: its whole text made and written, 1: streamed. Each
// iteration also writes the FCPXML file of the film (the yardstick, untimed by the framework):
// "x_fcpxml" is the time as a multiple of its, "peak_x_file" the memory the write takes above
// what the process held, as a multiple of the file's size.
void BM_XmemlFile(benchmark::State& state)
{
    const bool streamed = state.range(0) != 0;
    const SubCtx::SubtitleData document = film(static_cast<int>(state.range(1)));
    const QTemporaryDir folder;
    const QString xmeml = folder.filePath(QStringLiteral("film.xml"));
    const QString fcpxml = folder.filePath(QStringLiteral("film.fcpxml"));
    // Starting from the largest double makes the first run the best so far. The times are the best
    // of all iterations, while the two peaks are overwritten and come from the last one.
    double best = std::numeric_limits<double>::max();
    double bestYardstick = std::numeric_limits<double>::max();
    double peak = 0;
    double yardstickPeak = 0;
    for (auto _ : state) {
        peak = peakMiBOf([&] {
            best = std::min(best, secondsOfRun([&] {
                streamed ? streamXmemlFile(document, xmeml)
                         : writeTextFile<V5XmemlParser>(document, xmeml);
            }));
        });
        state.PauseTiming();
        yardstickPeak = peakMiBOf([&] {
            bestYardstick = std::min(bestYardstick, secondsOfRun([&] {
                writeTextFile<FcpxmlParser>(document, fcpxml);
            }));
        });
        state.ResumeTiming();
    }
    state.SetItemsProcessed(state.iterations() * state.range(1));
    // A best of 0.6 s against 0.4 s for the FCPXML file gives 1.5.
    state.counters["x_fcpxml"] = best / bestYardstick;
    state.counters["MB"] = fileMiB(xmeml);
    state.counters["peak_x_file"] = peak / fileMiB(xmeml);
    state.counters["fcpxml_MB"] = fileMiB(fcpxml);
    state.counters["fcpxml_peak_x_file"] = yardstickPeak / fileMiB(fcpxml);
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
    // With a period of 25, frames 0 to 24 show the first image, 25 to 49 the second, and frame 50
    // the first again. Period 0 is tested first, as it would otherwise divide by zero.
    const QImage& image = source->frames[source->period ? (frame / source->period) % 2 : 0];
    // One copy is enough because a 32-bit image has no padding between its rows. The images must
    // have the size passed to encode(), here 1920 x 1080 or 8,294,400 bytes, or the copy would run
    // past their end.
    std::memcpy(buffer, image.constBits(), size_t(width) * height * 4);
    return 0;
}

QImage pgsLine(int width)
{
    QImage image(1920, 1080, QImage::Format_ARGB32);
    // A new QImage holds undefined pixels, so the area around the bar has to be cleared.
    image.fill(Qt::transparent);
    // The bar is centred: a width of 800 starts at x = 560. The painter is a temporary, so it has
    // finished with the image before the image is returned.
    QPainter(&image).fillRect(QRect(960 - width / 2, 950, width, 70), Qt::white);
    return image;
}

void BM_PgsEncode(benchmark::State& state)
{
    // Both images are drawn before the loop, so a frame costs the encoder's callback only a copy.
    PgsSource source{static_cast<int>(state.range(0)), {pgsLine(800), pgsLine(1200)}};
    const QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("out.sup"));
    for (auto _ : state)
        PgsEncoder::encode(path, 25, 1, 0, kPgsFrames - 1, 1920, 1080, &source, nullptr, &pgsFrame);
    state.SetItemsProcessed(state.iterations() * kPgsFrames);
}

} // namespace

// Text that never changes, against text that changes every 25 frames, which splits the 500 frames
// into 20 stretches.
BENCHMARK(BM_PgsEncode)->Arg(0)->Arg(25)->Unit(benchmark::kMillisecond);
// The two sizes show how the cost grows: if it is linear, items per second stay about the same
// from 1,500 to 50,000 lines.
BENCHMARK_TEMPLATE(BM_Write, SrtParser)->Arg(1500)->Arg(50000)->Unit(benchmark::kMillisecond);
BENCHMARK_TEMPLATE(BM_Write, FcpxmlParser)->Arg(1500)->Arg(50000)->Unit(benchmark::kMillisecond);
BENCHMARK_TEMPLATE(BM_Write, V5XmemlParser)->Arg(1500)->Arg(50000)->Unit(benchmark::kMillisecond);
BENCHMARK_TEMPLATE(BM_Read, SrtParser)->Arg(1500)->Arg(50000)->Unit(benchmark::kMillisecond);
BENCHMARK_TEMPLATE(BM_Read, FcpxmlParser)->Arg(1500)->Arg(50000)->Unit(benchmark::kMillisecond);
BENCHMARK_TEMPLATE(BM_Read, V5XmemlParser)->Arg(1500)->Arg(50000)->Unit(benchmark::kMillisecond);

BENCHMARK(BM_TitleExport)
    ->ArgsProduct({{TitleExport::PremiereTitle, TitleExport::PremiereText, TitleExport::EdiusTitle}, {0, 1}})
    ->Unit(benchmark::kMillisecond);
// The product gives four runs: whole text and streamed, each at both sizes. The line count is
// range 1 here, not range 0.
BENCHMARK(BM_XmemlFile)
    ->ArgsProduct({{0, 1}, {1500, 50000}})
    ->Iterations(2)
    ->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PremiereTextSequenceWrite)->Arg(1500)->Arg(50000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PremiereTextSequenceRead)->Arg(1500)->Arg(50000)->Unit(benchmark::kMillisecond);

// Fonts and the title layout need a GUI application.
int main(int argc, char** argv)
{
    // Declared before the application, so the folder is removed only after the application is
    // gone.
    const QTemporaryDir root;
    if (!root.isValid())
        return 1;
    qputenv("ZORVU_DATA_ROOT", QFile::encodeName(root.path()));
    // Qt chooses its platform plugin while the application is constructed, so this has to come
    // first. A platform the caller has set is kept; otherwise no display is needed.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    return runRegisteredBenchmarks(argc, argv);
}
