/*
 * Measures how fast ZvuParser turns a subtitle document into project text and back, and sets the
 * reading against a bare XML pass over the same text. Two generated documents feed it: a short one
 * with many fields per line and a long one with little besides times and texts. projectText()
 * saves them to strings in memory, which the reading benchmarks then parse, so what they read is
 * whatever save() currently writes. Documents and texts are prepared before the timed loops, and
 * each timed read or write uses a new parser.
 */
#include "formats/zvuparser.h"
#include "bench/benchmain.h"
#include "bench/benchtiming.h"

#include <QXmlStreamReader>

#include <algorithm>
#include <limits>

namespace {

// A dubbed feature: 10,000 two-language lines, each with a synthetic and a cloned voice, a
// dictionary, a spelling finding and a tag.
constexpr int kLines = 10000;

SubCtx::SubtitleData dubbedFeature()
{
    SubCtx::SubtitleData document;
    document.languages = {0, 16, true, false};
    document.primaryPart.id = QStringLiteral("1");
    document.primaryPart.dialogs.reserve(kLines);
    for (int i = 0; i < kLines; ++i) {
        SubCtx::SubtitleDialog dialog;
        dialog.start = i * 2000;
        dialog.end = i * 2000 + 1500;
        dialog.id = QString::number(900000 + i);
        // The LL suffix matters: the sum does not fit in a 32-bit int.
        dialog.time = QString::number(1700000000000LL + i);
        // The ampersand has to be escaped in XML, so each line takes that path when written and
        // again when read.
        dialog.ext.original =
            QStringLiteral("Line %1 of the feature, said slowly & clearly.").arg(i);
        dialog.ext.translation = QStringLiteral("正片里的第%1句台词，\n慢慢地说。").arg(i);
        dialog.ext.originalSpelling = {{5, 7, 0, QStringLiteral("of")}};
        dialog.tags = {{QStringLiteral("Review"), QStringLiteral("Check")}};
        dialog.character = QStringLiteral("Narrator");
        dialog.dubTrans.lang = 16;
        dialog.dubTrans.voiceCode = QStringLiteral("zh-F1");
        dialog.dubTrans.videoScale = 1.2;
        dialog.dubTrans.duration = 1800;
        dialog.dubTrans.text = QStringLiteral("%1-trans.wav").arg(i);
        dialog.cloneOrigin.voiceId = QStringLiteral("vc-42");
        dialog.cloneOrigin.duration = 1500;
        dialog.cloneOrigin.text = QStringLiteral("%1-clone.wav").arg(i);
        dialog.dictIds = {3, 12};
        document.primaryPart.dialogs.append(dialog);
    }
    return document;
}

// A film as an SRT import makes it: 100,000 two-language lines and nothing else.
constexpr int kImportedLines = 100000;

// Sets only times and texts, leaving all else at its defaults. The last line ends at 199,999,500
// ms, which still fits in a 32-bit int.
SubCtx::SubtitleData importedFilm()
{
    SubCtx::SubtitleData document;
    document.languages = {0, 16, true, false};
    document.primaryPart.dialogs.reserve(kImportedLines);
    for (int i = 0; i < kImportedLines; ++i) {
        SubCtx::SubtitleDialog dialog;
        dialog.start = i * 2000;
        dialog.end = i * 2000 + 1500;
        dialog.ext.original = QStringLiteral("Line %1 of the film, said slowly.").arg(i);
        dialog.ext.translation = QStringLiteral("影片里的第%1句台词。").arg(i);
        document.primaryPart.dialogs.append(dialog);
    }
    return document;
}

// Passes the same arguments to save() as BM_WriteZvu, but sets no stage.
QString projectText(const SubCtx::SubtitleData& document)
{
    ZvuParser parser;
    QString text;
    parser.save(document, text, false, false, 0, false, false);
    return text;
}

QString featureText()
{
    return projectText(dubbedFeature());
}

const QString& importedFilmText()
{
    // Built on first use and kept, as several benchmarks share it and the library may call a
    // benchmark function repeatedly while it settles the iteration count.
    static const QString text = projectText(importedFilm());
    return text;
}

void BM_WriteZvu(benchmark::State& state)
{
    const SubCtx::SubtitleData document = dubbedFeature();
    for (auto _ : state) {
        ZvuParser parser;
        parser.setStage(QStringLiteral("SubtitleEdit"));
        QString text;
        parser.save(document, text, false, false, 0, false, false);
        benchmark::DoNotOptimize(text.size());
    }
    state.SetItemsProcessed(state.iterations() * kLines);
}
BENCHMARK(BM_WriteZvu)->Unit(benchmark::kMillisecond);

void readProject(benchmark::State& state, const QString& text, int lines)
{
    // A QString holds UTF-16, so the text is converted to count its UTF-8 bytes; 1,048,576 of them
    // show as 1.0.
    state.counters["MiB"] = text.toUtf8().size() / (1024.0 * 1024.0);
    for (auto _ : state) {
        ZvuParser parser;
        SubCtx::SubtitleData document;
        parser.parse(text, document);
        benchmark::DoNotOptimize(document.primaryPart.dialogs.size());
    }
    state.SetItemsProcessed(state.iterations() * lines);
}

void BM_ReadZvu(benchmark::State& state)
{
    readProject(state, featureText(), kLines);
}
BENCHMARK(BM_ReadZvu)->Unit(benchmark::kMillisecond);

void BM_ReadImportedZvu(benchmark::State& state)
{
    readProject(state, importedFilmText(), kImportedLines);
}
BENCHMARK(BM_ReadImportedZvu)->Unit(benchmark::kMillisecond);

// Yardstick: the XML reader alone over the same text, every name, attribute and text taken.
void scanXml(const QString& text)
{
    QXmlStreamReader reader(text);
    // The sizes are summed and handed to DoNotOptimize so that the compiler cannot drop the
    // accesses being timed.
    qint64 seen = 0;
    // atEnd() also turns true after a parse error, so malformed text ends the scan early instead
    // of looping forever.
    while (!reader.atEnd()) {
        switch (reader.readNext()) {
        case QXmlStreamReader::StartElement:
            seen += reader.qualifiedName().size() + reader.attributes().size();
            break;
        case QXmlStreamReader::Characters: seen += reader.text().size(); break;
        default: break;
        }
    }
    benchmark::DoNotOptimize(seen);
}

void BM_XmlStreamPass(benchmark::State& state)
{
    const QString& text = importedFilmText();
    for (auto _ : state)
        scanXml(text);
    state.SetItemsProcessed(state.iterations() * kImportedLines);
}
BENCHMARK(BM_XmlStreamPass)->Unit(benchmark::kMillisecond);

// The read beside the yardstick's scan of the same text, one after the other in each iteration
// so that a busy machine slows both alike; "x_xml_scan" is the fastest read over the fastest
// scan. Argument 0: the dubbed feature, 1: the imported film.
void BM_ReadOverXmlScan(benchmark::State& state)
{
    const bool imported = state.range(0) == 1;
    const QString text = imported ? importedFilmText() : featureText();
    double bestRead = std::numeric_limits<double>::max();
    double bestScan = std::numeric_limits<double>::max();
    for (auto _ : state) {
        // The scan runs inside the iteration but stays out of the reported time, since only the
        // read is passed to SetIterationTime().
        bestScan = std::min(bestScan, secondsOfRun([&] { scanXml(text); }));
        const double read = secondsOfRun([&] {
            ZvuParser parser;
            SubCtx::SubtitleData document;
            parser.parse(text, document);
            benchmark::DoNotOptimize(document.primaryPart.dialogs.size());
        });
        bestRead = std::min(bestRead, read);
        state.SetIterationTime(read);
    }
    state.counters["read_ms"] = bestRead * 1000;
    state.counters["scan_ms"] = bestScan * 1000;
    // Both are in seconds, so the ratio has no unit: a best read of 0.3 s over a best scan of 0.1
    // s gives 3.
    state.counters["x_xml_scan"] = bestRead / bestScan;
}
// With manual time the three-second minimum counts reads only, so the whole run takes longer by
// the scans.
BENCHMARK(BM_ReadOverXmlScan)->Arg(0)->Arg(1)->MinTime(3)->UseManualTime()->Unit(
    benchmark::kMillisecond);

} // namespace

ZORVUE_BENCHMARK_MAIN()
