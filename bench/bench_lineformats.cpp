#include "formats/avidcaptionparser.h"
#include "formats/csvparser.h"
#include "formats/ebu3264parser.h"
#include "formats/microdvdparser.h"
#include "formats/sbvparser.h"
#include "formats/srtparser.h"
#include "formats/stlparser.h"
#include "formats/textscriptparser.h"
#include "formats/timecodetxtparser.h"

#include <benchmark/benchmark.h>

namespace {

// A feature film and a season compilation; both stay within one day, as the clock-time formats
// need.
constexpr int kFilmLines = 1500;
constexpr int kLongLines = 50000;

const TranslationProperty kPair{0, 16, true, false};

SubCtx::SubtitleData compilation(int lines)
{
    SubCtx::SubtitleData document;
    document.languages = kPair;
    document.primaryPart.dialogs.reserve(lines);
    for (int i = 0; i < lines; ++i) {
        SubCtx::SubtitleDialog dialog;
        dialog.start = i * 1600;
        dialog.end = i * 1600 + 1200;
        dialog.ext.original = QStringLiteral("Line %1, said \"slowly\".").arg(i);
        dialog.ext.translation = QStringLiteral("第%1句台词，慢慢地说。").arg(i);
        document.primaryPart.dialogs.append(dialog);
    }
    return document;
}

// SRT is the yardstick: the format every other reader and writer is compared with.
template <class Parser>
void BM_Write(benchmark::State& state)
{
    const SubCtx::SubtitleData document = compilation(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        Parser parser;
        QString text;
        parser.write(document, text, true, false, 1, false, false);
        benchmark::DoNotOptimize(text.size());
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}

template <class Parser>
void BM_Read(benchmark::State& state)
{
    QString text;
    Parser().write(compilation(static_cast<int>(state.range(0))), text, true, false, 1, false,
                   false);
    for (auto _ : state) {
        Parser parser;
        parser.setTranslationProperty(kPair);
        SubCtx::SubtitleData document;
        parser.parse(text, document);
        benchmark::DoNotOptimize(document.primaryPart.dialogs.size());
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}

// Codes before each text, as a transcript gives them.
void BM_ReadTimecodedText(benchmark::State& state)
{
    QString text;
    TimecodeTxtParser(25, false).write(compilation(static_cast<int>(state.range(0))), text, true,
                                       false, 0, false, false);
    QString timecoded;
    const QStringList entries = text.split(QStringLiteral("\r\n\r\n"), Qt::SkipEmptyParts);
    for (int i = 0; i < entries.size(); ++i) {
        timecoded += TextScriptParser::toTimecode(i * 1600, 25, ":") + QLatin1Char(' ')
                     + TextScriptParser::toTimecode(i * 1600 + 1200, 25, ":")
                     + QLatin1String("\r\n") + entries.at(i) + QLatin1String("\r\n");
    }
    for (auto _ : state) {
        TimecodeTxtParser parser(25, false);
        parser.setTranslationProperty(kPair);
        QList<SubCtx::SubtitleDialog> dialogs;
        parser.parseDialogs(timecoded, dialogs);
        benchmark::DoNotOptimize(dialogs.size());
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}

void BM_WriteEbu(benchmark::State& state)
{
    const SubCtx::SubtitleData document = compilation(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        Ebu3264Parser parser;
        Ebu3264Options options;
        options.tvStandard = 2;
        options.maxCharPerRow = 40;
        options.lineWrapType = 1;
        parser.setOptions(options);
        QByteArray bytes;
        parser.write(document, bytes, 0);
        benchmark::DoNotOptimize(bytes.size());
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}

void BM_ReadEbu(benchmark::State& state)
{
    Ebu3264Parser writer;
    QByteArray bytes;
    writer.write(compilation(static_cast<int>(state.range(0))), bytes, 0);
    for (auto _ : state) {
        Ebu3264Parser parser;
        SubCtx::SubtitleData document;
        parser.read(bytes, document);
        benchmark::DoNotOptimize(document.primaryPart.dialogs.size());
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}

// A stray quote in the first record: every following line is looked through for its closing
// quote before each is read as a record of its own.
void BM_ReadCsvUnbalancedFirstRecord(benchmark::State& state)
{
    const int lines = static_cast<int>(state.range(0));
    QString text =
        QStringLiteral("Number,Start time,End time,Original text(en),Translation text(cn)\r\n"
                       "1,00:00:00,000,00:00:01,000,\"open, quote, here,x\r\n");
    for (int i = 1; i < lines; ++i)
        text += QStringLiteral("a continued text line %1 without a time\r\n").arg(i);
    for (auto _ : state) {
        CsvParser parser;
        SubCtx::SubtitleData document;
        parser.parse(text, document);
        benchmark::DoNotOptimize(document.primaryPart.dialogs.size());
    }
    state.SetItemsProcessed(state.iterations() * lines);
}

#define LINE_FORMAT_BENCHMARKS(Parser)                                                             \
    BENCHMARK_TEMPLATE(BM_Write, Parser)                                                           \
        ->Arg(kFilmLines)                                                                          \
        ->Arg(kLongLines)                                                                          \
        ->Unit(benchmark::kMillisecond);                                                           \
    BENCHMARK_TEMPLATE(BM_Read, Parser)                                                            \
        ->Arg(kFilmLines)                                                                          \
        ->Arg(kLongLines)                                                                          \
        ->Unit(benchmark::kMillisecond)

LINE_FORMAT_BENCHMARKS(SrtParser);
LINE_FORMAT_BENCHMARKS(CsvParser);
LINE_FORMAT_BENCHMARKS(MicroDVDParser);
LINE_FORMAT_BENCHMARKS(SbvParser);
LINE_FORMAT_BENCHMARKS(StlParser);
LINE_FORMAT_BENCHMARKS(TextScriptParser);
LINE_FORMAT_BENCHMARKS(AvidCaptionParser);
BENCHMARK(BM_ReadTimecodedText)->Arg(kFilmLines)->Arg(kLongLines)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_WriteEbu)->Arg(kFilmLines)->Arg(kLongLines)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ReadEbu)->Arg(kFilmLines)->Arg(kLongLines)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ReadCsvUnbalancedFirstRecord)->Arg(kLongLines)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
