#include "formats/avidcaptionparser.h"
#include "formats/srtparser.h"
#include "formats/textparser.h"
#include "formats/textscriptparser.h"
#include "formats/ttmlparser.h"
#include "formats/vttparser.h"

#include "bench/benchtiming.h"
#include "bench/plainsrt.h"

#include <benchmark/benchmark.h>

#include <QStringView>

#include <algorithm>
#include <limits>

namespace {

// Two-language cues, English original first, with an inline tag; by default a season
// compilation of 50,000.
constexpr int kCues = 50000;
// The languages of a read: the original alone, or with a Chinese or a French translation.
constexpr int kOneLanguage = 1;
constexpr int kEnglishChinese = 2;
constexpr int kEnglishFrench = 3;
// A feature film, and a text long enough that set-up costs vanish.
constexpr int kFilmCues = 1500;
constexpr int kLongCues = 100000;

QString translationText(int languages, int cue)
{
    if (languages == kEnglishFrench)
        return QStringLiteral("Réplique %1 de la <i>série</i>, dite lentement.").arg(cue);
    return QStringLiteral("合集里的第%1句台词，慢慢地说。").arg(cue);
}

SubCtx::SubtitleData compilation(int cues = kCues, int languages = kEnglishChinese)
{
    SubCtx::SubtitleData document;
    document.primaryPart.dialogs.reserve(cues);
    for (int i = 0; i < cues; ++i) {
        SubCtx::SubtitleDialog dialog;
        dialog.start = i * 2000;
        dialog.end = i * 2000 + 1500;
        dialog.torder = 2;
        dialog.ext.original = QStringLiteral("Line %1 of the <i>set</i>, said slowly.").arg(i);
        dialog.ext.translation = translationText(languages, i);
        document.primaryPart.dialogs.append(dialog);
    }
    return document;
}

QString srtText(int cues, int languages)
{
    QString text;
    SrtParser().save(compilation(cues, languages), text, languages != kOneLanguage, false, 0,
                     false, false);
    return text;
}

TranslationProperty languagePair(int languages)
{
    switch (languages) {
    case kEnglishChinese:
        return {0, 16, true, false};
    case kEnglishFrench:
        return {0, 4, true, false};
    default:
        return {0, -1, true, false};
    }
}

template <class Parser>
void BM_Write(benchmark::State& state)
{
    const SubCtx::SubtitleData document = compilation();
    for (auto _ : state) {
        Parser parser;
        QString text;
        parser.save(document, text, true, false, 0, false, false);
        benchmark::DoNotOptimize(text.size());
    }
    state.SetItemsProcessed(state.iterations() * kCues);
}

template <class Parser>
void BM_Read(benchmark::State& state)
{
    QString text;
    Parser().save(compilation(), text, true, false, 0, false, false);
    for (auto _ : state) {
        Parser parser;
        parser.setTranslationProperty({0, 16, true, false});
        SubCtx::SubtitleData document;
        parser.parse(text, document);
        benchmark::DoNotOptimize(document.primaryPart.dialogs.size());
    }
    state.SetItemsProcessed(state.iterations() * kCues);
}

// The same decoding as the yardstick's, then the reader.
SubCtx::SubtitleData srtRead(const QByteArray& bytes, int languages)
{
    SrtParser parser;
    parser.setTranslationProperty(languagePair(languages));
    SubCtx::SubtitleData document;
    parser.parse(QString::fromUtf8(bytes), document);
    return document;
}

// One round's end: the reader's fastest time kept and its time the iteration's; both reads must
// have found the same cues.
void endRound(benchmark::State& state, const PlainCues& plain,
              const SubCtx::SubtitleData& document, double readerMs, double& readerBest)
{
    readerBest = std::min(readerBest, readerMs);
    state.SetIterationTime(readerMs / 1000);
    if (plain.times.size() != document.primaryPart.dialogs.size())
        state.SkipWithError("the readers found different cues");
}

// Arguments: cue count, languages (one, English with Chinese, English with French). Each
// iteration reads the same file bytes with the yardstick and with SrtParser, one after the other,
// so a busy machine slows both alike; what each read leaves is freed after its time is taken, as
// a document outlives its reading. The counters give the fastest time of each and "ratio",
// SrtParser's over the yardstick's.
void BM_SrtReadOverPlain(benchmark::State& state)
{
    const int languages = static_cast<int>(state.range(1));
    const QByteArray bytes = srtText(static_cast<int>(state.range(0)), languages).toUtf8();
    double plainBest = std::numeric_limits<double>::max();
    double srtBest = std::numeric_limits<double>::max();
    for (auto _ : state) {
        PlainCues plain;
        SubCtx::SubtitleData document;
        plainBest = std::min(plainBest, 1000 * secondsOfRun([&] { plain = plainSrtRead(bytes); }));
        const double srt = 1000 * secondsOfRun([&] { document = srtRead(bytes, languages); });
        endRound(state, plain, document, srt, srtBest);
    }
    state.counters["plain_ms"] = plainBest;
    state.counters["srt_ms"] = srtBest;
    state.counters["ratio"] = srtBest / plainBest;
}

// What the document's shape of a line costs whatever the parse: as many list entries as cues, each
// a copy of one read line. The list is freed after its time is taken, as a read's lines are.
double linesOfOneCopyMs(const SubCtx::SubtitleDialog& line, int count)
{
    QList<SubCtx::SubtitleDialog> lines;
    return 1000 * secondsOfRun([&] {
        lines.reserve(count);
        for (int i = 0; i < count; ++i)
            lines.append(line);
    });
}

// Argument: cue count, the original alone. The parse's share of the read: each iteration decodes
// the file bytes once, then parses the same text with the yardstick and with SrtParser, one
// after the other. "ratio" is SrtParser's fastest parse over the yardstick's; "decode_ms" the
// fastest decode, which both reads share and which the ratio of BM_SrtReadOverPlain includes;
// "lines_ms" the fastest making of the document's lines alone, part of SrtParser's time.
void BM_SrtParseOverPlain(benchmark::State& state)
{
    const QByteArray bytes = srtText(static_cast<int>(state.range(0)), kOneLanguage).toUtf8();
    double decodeBest = std::numeric_limits<double>::max();
    double plainBest = std::numeric_limits<double>::max();
    double srtBest = std::numeric_limits<double>::max();
    double linesBest = std::numeric_limits<double>::max();
    for (auto _ : state) {
        QString text;
        decodeBest =
            std::min(decodeBest, 1000 * secondsOfRun([&] { text = QString::fromUtf8(bytes); }));
        PlainCues plain;
        SubCtx::SubtitleData document;
        plainBest = std::min(plainBest, 1000 * secondsOfRun([&] { plain = plainSrtParse(text); }));
        const double srt = 1000 * secondsOfRun([&] {
            SrtParser parser;
            parser.setTranslationProperty(languagePair(kOneLanguage));
            parser.parse(text, document);
        });
        endRound(state, plain, document, srt, srtBest);
        const QList<SubCtx::SubtitleDialog>& read = document.primaryPart.dialogs;
        if (!read.isEmpty())
            linesBest = std::min(linesBest, linesOfOneCopyMs(read.first(), read.size()));
    }
    state.counters["decode_ms"] = decodeBest;
    state.counters["lines_ms"] = linesBest;
    state.counters["plain_ms"] = plainBest;
    state.counters["srt_ms"] = srtBest;
    state.counters["ratio"] = srtBest / plainBest;
}

// Plain text is read in blocks, the layout that splits by the language pair.
void prepareReader(SubtitleParserBase&) {}
void prepareReader(TextParser& parser)
{
    parser.setLayoutMode(1);
}

// Argument: cue count, in English and Chinese. Each iteration reads the reader's own file of the
// cues and, as the yardstick, the SRT file of the same cues with the plain reader; "ratio" is the
// reader's fastest time over the yardstick's.
template <class Parser>
void BM_ReadOverPlain(benchmark::State& state)
{
    const int cues = static_cast<int>(state.range(0));
    QString text;
    Parser().save(compilation(cues), text, true, false, 0, false, false);
    const QByteArray srtBytes = srtText(cues, kEnglishChinese).toUtf8();
    double plainBest = std::numeric_limits<double>::max();
    double readerBest = std::numeric_limits<double>::max();
    for (auto _ : state) {
        PlainCues plain;
        SubCtx::SubtitleData document;
        plainBest = std::min(plainBest, 1000 * secondsOfRun([&] { plain = plainSrtRead(srtBytes); }));
        const double reader = 1000 * secondsOfRun([&] {
            Parser parser;
            prepareReader(parser);
            parser.setTranslationProperty(languagePair(kEnglishChinese));
            parser.parse(text, document);
        });
        endRound(state, plain, document, reader, readerBest);
    }
    state.counters["plain_ms"] = plainBest;
    state.counters["reader_ms"] = readerBest;
    state.counters["ratio"] = readerBest / plainBest;
}

BENCHMARK_TEMPLATE(BM_Write, SrtParser)->Unit(benchmark::kMillisecond);
BENCHMARK_TEMPLATE(BM_Read, SrtParser)->Unit(benchmark::kMillisecond);
BENCHMARK_TEMPLATE(BM_Write, VttParser)->Unit(benchmark::kMillisecond);
BENCHMARK_TEMPLATE(BM_Read, VttParser)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SrtReadOverPlain)
    ->ArgsProduct({{kFilmCues, kLongCues}, {kOneLanguage, kEnglishChinese, kEnglishFrench}})
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SrtParseOverPlain)
    ->Arg(kFilmCues)
    ->Arg(kLongCues)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);
#define READ_OVER_PLAIN(Parser)                                                                    \
    BENCHMARK_TEMPLATE(BM_ReadOverPlain, Parser)                                                   \
        ->Arg(kFilmCues)                                                                           \
        ->Arg(kCues)                                                                               \
        ->UseManualTime()                                                                          \
        ->Unit(benchmark::kMillisecond)
READ_OVER_PLAIN(VttParser);
READ_OVER_PLAIN(TtmlParser);
READ_OVER_PLAIN(TextParser);
READ_OVER_PLAIN(TextScriptParser);
READ_OVER_PLAIN(AvidCaptionParser);

} // namespace

BENCHMARK_MAIN();
