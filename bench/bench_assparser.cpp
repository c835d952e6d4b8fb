#include "formats/assparser.h"

#include <benchmark/benchmark.h>

namespace {

QString clock(int ms)
{
    return QString::asprintf("%d:%02d:%02d.%02d", ms / 3600000, ms / 60000 % 60, ms / 1000 % 60,
                             ms % 1000 / 10);
}

constexpr int kEvents = 20000;
constexpr int kSyllables = 12;

// A karaoke script as timing tools write it: two styles, and per event a head block and one
// block per syllable, with commas inside the tag arguments.
QString karaokeScript()
{
    QString script = QStringLiteral(
        "[Script Info]\r\nTitle: Karaoke\r\nScriptType: v4.00+\r\nPlayResX: 1920\r\n"
        "PlayResY: 1080\r\n\r\n[V4+ Styles]\r\n"
        "Format: Name, Fontname, Fontsize, PrimaryColour, SecondaryColour, OutlineColour, "
        "BackColour, Bold, Italic, Underline, StrikeOut, ScaleX, ScaleY, Spacing, Angle, "
        "BorderStyle, Outline, Shadow, Alignment, MarginL, MarginR, MarginV, Encoding\r\n"
        "Style: Romaji,Noto Sans,48,&H00FFFFFF,&H0000FFFF,&H00000000,&H80000000,-1,0,0,0,100,"
        "100,0,0,1,2.5,0,8,30,30,40,1\r\n"
        "Style: Kanji,Noto Sans CJK JP,56,&H00FFFFFF,&H0000FFFF,&H00000000,&H80000000,0,0,0,0,"
        "100,100,0,0,1,3,0,2,30,30,40,1\r\n\r\n[Events]\r\n"
        "Format: Layer, Start, End, Style, Name, MarginL, MarginR, MarginV, Effect, Text\r\n");
    for (int i = 0; i < kEvents; ++i) {
        const int start = i * 3000;
        QString text = QStringLiteral("{\\an8\\pos(%1,50.5)\\fad(100,200)\\bord2.5\\blur0.5"
                                      "\\fnNoto Sans\\fs42\\c&HFFFFFF&\\3c&H000000&\\1a&H00&}")
                           .arg(320 + i % 640);
        for (int s = 0; s < kSyllables; ++s)
            text += QStringLiteral("{\\kf%1\\1c&H00FFFF&\\t(%2,%3,0.8,\\fscx120\\fscy120"
                                   "\\clip(0,0,%4,100))}ka%5 ")
                        .arg(20 + s)
                        .arg(s * 250)
                        .arg(s * 250 + 250)
                        .arg(100 + s * 40)
                        .arg(s);
        script += QStringLiteral("Dialogue: %1,%2,%3,%4,,0,0,0,karaoke,%5\r\n")
                      .arg(i % 2)
                      .arg(clock(start), clock(start + 2800), i % 2 ? "Kanji" : "Romaji", text);
    }
    return script;
}

SubCtx::SubtitleData readScript(const QString& script)
{
    AssParser parser;
    parser.setTranslationProperty({0, -1, true, false});
    SubCtx::SubtitleData document;
    parser.parse(script, document);
    return document;
}

void BM_ReadAss(benchmark::State& state)
{
    const QString script = karaokeScript();
    for (auto _ : state) {
        const SubCtx::SubtitleData document = readScript(script);
        benchmark::DoNotOptimize(document.primaryPart.dialogs.size());
    }
    state.SetItemsProcessed(state.iterations() * kEvents);
    state.SetBytesProcessed(state.iterations() * script.size() * 2);
}
BENCHMARK(BM_ReadAss)->Unit(benchmark::kMillisecond);

void BM_WriteAss(benchmark::State& state)
{
    const SubCtx::SubtitleData document = readScript(karaokeScript());
    for (auto _ : state) {
        AssParser parser;
        QString out;
        parser.save(document, out, false, false, 0, false, false);
        benchmark::DoNotOptimize(out.size());
    }
    state.SetItemsProcessed(state.iterations() * kEvents);
}
BENCHMARK(BM_WriteAss)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
