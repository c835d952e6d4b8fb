#include "formats/assparser.h"

#include "bench/benchtiming.h"

#include <QFile>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <algorithm>
#include <limits>

extern "C" {
#include <ass/ass.h>
}

// The reader against libass's own (ass_read_file on the same script, from a file in the page
// cache, track freed); each reader benchmark prints its time as a multiple of libass's as
// "x_libass".

namespace {

QString clock(int ms)
{
    return QString::asprintf("%d:%02d:%02d.%02d", ms / 3600000, ms / 60000 % 60, ms / 1000 % 60,
                             ms % 1000 / 10);
}

const QString kHead = QStringLiteral(
    "[Script Info]\r\nTitle: Film\r\nScriptType: v4.00+\r\nPlayResX: 1920\r\n"
    "PlayResY: 1080\r\n\r\n[V4+ Styles]\r\n"
    "Format: Name, Fontname, Fontsize, PrimaryColour, SecondaryColour, OutlineColour, "
    "BackColour, Bold, Italic, Underline, StrikeOut, ScaleX, ScaleY, Spacing, Angle, "
    "BorderStyle, Outline, Shadow, Alignment, MarginL, MarginR, MarginV, Encoding\r\n"
    "Style: Default,Noto Sans,56,&H00FFFFFF,&H000000FF,&H00000000,&H80000000,0,0,0,0,100,"
    "100,0,0,1,2.5,1,2,30,30,40,1\r\n"
    "Style: Sign,Noto Sans,48,&H00FFFFFF,&H0000FFFF,&H00000000,&H80000000,-1,0,0,0,100,"
    "100,0,0,1,3,0,8,30,30,40,1\r\n\r\n[Events]\r\n"
    "Format: Layer, Start, End, Style, Name, MarginL, MarginR, MarginV, Effect, Text\r\n");

// Film dialogue: mostly plain lines, some of two rows, a few in italics or placed.
QString dialogueText(int i)
{
    switch (i % 8) {
    case 0:
        return QStringLiteral("I told you already, we leave at dawn.");
    case 1:
        return QStringLiteral("- Where is he?\\N- Down by the harbour, with the boats.");
    case 2:
        return QStringLiteral("{\\i1}The radio crackles, then falls silent.{\\i0}");
    case 3:
        return QStringLiteral("{\\an8\\pos(960,80)}HARBOUR MASTER'S OFFICE");
    default:
        return QStringLiteral("Line %1 of the film, said quickly and without a pause.").arg(i);
    }
}

// The same lines with a Chinese row before the English one, as bilingual scripts hold them.
QString bilingualText(int i)
{
    return QStringLiteral("我早就告诉过你，我们黎明出发。\\N") + dialogueText(i);
}

// The same lines with a French row before the English one.
QString englishFrenchText(int i)
{
    return QStringLiteral("Je te l'ai déjà dit, nous partons à l'aube.\\N") + dialogueText(i);
}

QString filmScript(int events, QString (*text)(int))
{
    QString script = kHead;
    for (int i = 0; i < events; ++i) {
        const int start = i * 2500;
        script += QStringLiteral("Dialogue: 0,%1,%2,%3,,0,0,0,,%4\r\n")
                      .arg(clock(start), clock(start + 2200), i % 4 == 3 ? "Sign" : "Default",
                           text(i));
    }
    return script;
}

// Each iteration also reads the script with libass (untimed by the framework); the ratio is of
// the best runs of each, which a busy machine disturbs least.
void readScript(benchmark::State& state, const QString& script,
                const TranslationProperty& languages)
{
    QTemporaryDir folder;
    QFile file(folder.filePath(QStringLiteral("film.ass")));
    if (!folder.isValid() || !file.open(QIODevice::WriteOnly)) {
        state.SkipWithError("no temporary file");
        return;
    }
    file.write(script.toUtf8());
    file.close();
    QByteArray path = QFile::encodeName(file.fileName());
    ASS_Library* library = ass_library_init();
    ass_set_message_cb(library, [](int, const char*, va_list, void*) {}, nullptr);
    const auto readWithLibass = [&] {
        ASS_Track* track = ass_read_file(library, path.data(), nullptr);
        benchmark::DoNotOptimize(track);
        ass_free_track(track);
    };
    const auto readWithParser = [&] {
        AssParser parser;
        parser.setTranslationProperty(languages);
        SubCtx::SubtitleData document;
        parser.parse(script, document);
        benchmark::DoNotOptimize(document.primaryPart.dialogs.size());
    };
    double bestOurs = std::numeric_limits<double>::max();
    double bestYardstick = std::numeric_limits<double>::max();
    for (auto _ : state) {
        bestOurs = std::min(bestOurs, secondsOfRun(readWithParser));
        state.PauseTiming();
        bestYardstick = std::min(bestYardstick, secondsOfRun(readWithLibass));
        state.ResumeTiming();
    }
    ass_library_done(library);
    state.counters["x_libass"] = bestOurs / bestYardstick;
    state.SetBytesProcessed(state.iterations() * script.size() * 2);
}

const TranslationProperty kOneLanguage{0, -1, true, false};
const TranslationProperty kTwoLanguages{0, 16, true, false};
const TranslationProperty kEnglishFrench{0, 4, true, false};

void BM_ReadAss(benchmark::State& state)
{
    const int events = int(state.range(0));
    readScript(state, filmScript(events, dialogueText), kOneLanguage);
    state.SetItemsProcessed(state.iterations() * events);
}
BENCHMARK(BM_ReadAss)->Arg(1500)->Arg(100000)->MinTime(2)->Unit(benchmark::kMillisecond);

void BM_ReadAssTwoLanguages(benchmark::State& state)
{
    const int events = int(state.range(0));
    readScript(state, filmScript(events, bilingualText), kTwoLanguages);
    state.SetItemsProcessed(state.iterations() * events);
}
BENCHMARK(BM_ReadAssTwoLanguages)->Arg(1500)->Arg(100000)->MinTime(2)->Unit(
    benchmark::kMillisecond);

// Two languages neither of which is Chinese: each row's language is detected.
void BM_ReadAssEnglishFrench(benchmark::State& state)
{
    const int events = int(state.range(0));
    readScript(state, filmScript(events, englishFrenchText), kEnglishFrench);
    state.SetItemsProcessed(state.iterations() * events);
}
BENCHMARK(BM_ReadAssEnglishFrench)->Arg(1500)->Arg(100000)->MinTime(2)->Unit(
    benchmark::kMillisecond);

void BM_WriteAss(benchmark::State& state)
{
    const int events = 100000;
    AssParser reader;
    reader.setTranslationProperty(kOneLanguage);
    SubCtx::SubtitleData document;
    reader.parse(filmScript(events, dialogueText), document);
    for (auto _ : state) {
        AssParser parser;
        QString out;
        parser.save(document, out, false, false, 0, false, false);
        benchmark::DoNotOptimize(out.size());
    }
    state.SetItemsProcessed(state.iterations() * events);
}
BENCHMARK(BM_WriteAss)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
