// Rendering and glyph measurement through our libass plug-in, against libass alone.

#include "core/globalsettings.h"
#include "ass/assfonthelper.h"
#include "formats/asslinemeasurer.h"
#include "formats/assrelocationoutput.h"
#include "document/subctx_rubystyles.h"
#include "ass/csriwrapper.h"
#include "formats/assparser.h"
#include "bench/benchmain.h"

extern "C" {
#include <ass/ass.h>
}

namespace {

// One line of mixed Japanese and Latin text, broken into two rows by \N and shown from 0 to 5 s.
// Both frame benchmarks render it at 2.5 s, well inside that span.
QString script()
{
    return QStringLiteral(
        "[Script Info]\nScriptType: v4.00+\nPlayResX: 1280\nPlayResY: 720\nScaledBorderAndShadow: yes\n\n"
        "[V4+ Styles]\n"
        "Format: Name, Fontname, Fontsize, PrimaryColour, SecondaryColour, OutlineColour, BackColour, "
        "Bold, Italic, Underline, StrikeOut, ScaleX, ScaleY, Spacing, Angle, BorderStyle, Outline, "
        "Shadow, Alignment, MarginL, MarginR, MarginV, Encoding\n"
        "Style: Default,Noto Sans CJK SC,48,&H00FFFFFF,&H000000FF,&H00000000,&H80000000,0,0,0,0,"
        "100,100,0,0,1,2,1,2,10,10,30,1\n\n[Events]\n"
        "Format: Layer, Start, End, Style, Name, MarginL, MarginR, MarginV, Effect, Text\n"
        "Dialogue: 0,0:00:00.00,0:00:05.00,Default,,0,0,0,,東京へ行く日は Tokyo day\\N"
        "A second row of the subtitle\n");
}

// The base of the other documents too: the ruby and vertical builders keep its header and script
// size and replace its single line.
SubCtx::SubtitleData oneLineDocument()
{
    SubCtx::SubtitleData document;
    document.subType = 1;
    document.initDefaultAssHeader();
    document.scriptInfo.insert(QStringLiteral("PlayResX"), 1280);
    document.scriptInfo.insert(QStringLiteral("PlayResY"), 720);
    SubCtx::SubtitleDialog line;
    // Must reach past 2.5 s, the moment at which BM_RenderLineWithoutReport draws.
    line.end = 5000;
    line.ext.original = QStringLiteral("東京へ行く日は Tokyo day");
    document.primaryPart.dialogs = {line};
    return document;
}

void BM_RenderFrame(benchmark::State& state)
{
    CsriWrapper wrapper(0);
    // Loaded once before the loop, so the passes measure rendering without parsing.
    wrapper.setContent(script());
    for (auto _ : state)
        benchmark::DoNotOptimize(wrapper.render(2.5, QImage()));
}
BENCHMARK(BM_RenderFrame)->Unit(benchmark::kMillisecond);

// Yardstick: libass's own frame render of the same script, with no picture around it.
void BM_LibassRenderFrame(benchmark::State& state)
{
    ASS_Library* library = ass_library_init();
    ASS_Renderer* renderer = ass_renderer_init(library);
    ass_set_fonts(renderer, nullptr, "sans-serif", ASS_FONTPROVIDER_AUTODETECT, nullptr, 1);
    // Equals the PlayRes of the script, so the text is rendered at its own scale.
    ass_set_frame_size(renderer, 1280, 720);
    QByteArray text = script().toUtf8();
    // Read once, as BM_RenderFrame loads its script once, so both loops time the frame alone.
    ASS_Track* track = ass_read_memory(library, text.data(), size_t(text.size()), nullptr);
    int change = 0;
    for (auto _ : state) {
        // Each frame anew, as a changed script is rendered.
        ass_set_cache_limits(renderer, 0, 0);
        benchmark::DoNotOptimize(ass_render_frame(renderer, track, 2500, &change));
    }
    // The track and the renderer were made from the library, so they are released before it.
    ass_free_track(track);
    ass_renderer_done(renderer);
    ass_library_done(library);
}
BENCHMARK(BM_LibassRenderFrame)->Unit(benchmark::kMillisecond);

// One measurement as the layout makes it: write, open, render, report.
void BM_MeasureLine(benchmark::State& state)
{
    const SubCtx::SubtitleData document = oneLineDocument();
    for (auto _ : state)
        benchmark::DoNotOptimize(AssFontHelper::layoutDocument(document, false));
}
BENCHMARK(BM_MeasureLine)->Unit(benchmark::kMillisecond);

// Yardstick: the same line opened and rendered without the glyph report.
void BM_RenderLineWithoutReport(benchmark::State& state)
{
    const SubCtx::SubtitleData document = oneLineDocument();
    for (auto _ : state) {
        QString text;
        AssParser().save(document, text, false, false, 0, false, false);
        // Created in each pass, because opening the script is part of what BM_MeasureLine pays for
        // and has to be paid here as well.
        CsriWrapper wrapper(0);
        wrapper.setContent(text);
        benchmark::DoNotOptimize(wrapper.render(2.5, QImage()));
    }
}
BENCHMARK(BM_RenderLineWithoutReport)->Unit(benchmark::kMillisecond);

// Line `i` of a 1,500-line document: 1.5 s every 2 s, in the default style.
SubCtx::SubtitleDialog numberedLine(int i)
{
    SubCtx::SubtitleDialog line;
    line.index = i + 1;
    line.start = i * 2000;
    line.end = line.start + 1500;
    line.assFields.insert(QStringLiteral("Style"), QStringLiteral("Default"));
    return line;
}

// 1,500 lines, each with a ruby over its first two characters.
SubCtx::SubtitleData rubyDocument()
{
    SubCtx::SubtitleData document = oneLineDocument();
    // Derives from the style named Default, the same name that numberedLine puts into each line.
    SubCtx::makeRubyStyle(QStringLiteral("Default"), document);
    QList<SubCtx::SubtitleDialog> lines;
    for (int i = 0; i < 1500; ++i) {
        SubCtx::SubtitleDialog line = numberedLine(i);
        line.hasRuby = true;
        // The line number makes all 1,500 texts different.
        const QString rest = QStringLiteral("へ行く日 %1").arg(i);
        line.ext.original = QStringLiteral("東京") + rest;
        // The pieces must add up to the original text. The 1 on the first piece is the number
        // under which the ruby item is set below, while the rest carries 0.
        line.ext.originalPieces = {{QString(), QString(),
                                    {{QStringLiteral("東京"), 1, false}, {rest, 0, false}}}};
        line.ext.ruby.setItems({{1, {1, QStringLiteral("とうきょう"), {}}}});
        lines << line;
    }
    // Replaces the single line that came with oneLineDocument.
    document.primaryPart.dialogs = lines;
    return document;
}

// 1,500 vertical lines of two columns, each with a horizontal run of digits.
SubCtx::SubtitleData verticalDocument()
{
    SubCtx::SubtitleData document = oneLineDocument();
    SubCtx::makeVerticalStyle(QStringLiteral("Default"), document);
    QList<SubCtx::SubtitleDialog> lines;
    for (int i = 0; i < 1500; ++i) {
        SubCtx::SubtitleDialog line = numberedLine(i);
        line.vertical = true;
        // At most two digits, so that the horizontal run stays short. Only 100 different texts
        // occur, each of them 15 times.
        const QString number = QString::number(i % 100);
        // The column break is written in two ways that must agree: as the two characters \N in the
        // original text and as a real newline in the pieces.
        line.ext.original = QStringLiteral("縦書きの\\N字幕第") + number + QStringLiteral("行");
        line.ext.originalPieces = {{QString(), QString(),
                                    {{QStringLiteral("縦書きの\n字幕第"), 0, false},
                                     {number, 0, true},
                                     {QStringLiteral("行"), 0, false}}}};
        lines << line;
    }
    document.primaryPart.dialogs = lines;
    return document;
}

void clearLayoutCache()
{
    // The cache is shared by the whole process, so it is cleared under its own mutex.
    QMutexLocker lock(&AssRelocationOutput::layoutCacheMutex());
    AssRelocationOutput::layoutCache().clear();
}

// Times saving a whole document, either with the layouts already cached or with an empty cache in
// each pass. The document is only read, so all passes write the same thing.
void writeDocument(benchmark::State& state, const SubCtx::SubtitleData& document, bool warm)
{
    GlobalSettings::instance()->translationProperty.translationLanguage = -1;
    // Drops what an earlier benchmark left behind; otherwise the result would depend on the order
    // in which they run.
    clearLayoutCache();
    QString text;
    // An untimed save fills the cache, so the first measured pass is already a warm one.
    if (warm)
        AssParser().save(document, text, false, false, 0, false, false);
    for (auto _ : state) {
        if (!warm) {
            // Each save fills the cache again, so a cold run has to empty it before every pass.
            // The clock is stopped meanwhile, as clearing isn't part of saving.
            state.PauseTiming();
            clearLayoutCache();
            state.ResumeTiming();
        }
        AssParser().save(document, text, false, false, 0, false, false);
        benchmark::DoNotOptimize(text);
    }
}

void BM_WriteRubyDocumentCold(benchmark::State& state)
{
    // The document is built as an argument, before the timed loop starts, so its construction
    // isn't counted.
    writeDocument(state, rubyDocument(), false);
}
// A fixed count of one replaces the library's own choice of iterations, so a single cold save of
// 1,500 lines is timed. The warm variants let the library choose.
BENCHMARK(BM_WriteRubyDocumentCold)->Unit(benchmark::kMillisecond)->Iterations(1);

void BM_WriteRubyDocumentWarm(benchmark::State& state)
{
    writeDocument(state, rubyDocument(), true);
}
BENCHMARK(BM_WriteRubyDocumentWarm)->Unit(benchmark::kMillisecond);

void BM_WriteVerticalDocumentCold(benchmark::State& state)
{
    writeDocument(state, verticalDocument(), false);
}
BENCHMARK(BM_WriteVerticalDocumentCold)->Unit(benchmark::kMillisecond)->Iterations(1);

void BM_WriteVerticalDocumentWarm(benchmark::State& state)
{
    writeDocument(state, verticalDocument(), true);
}
BENCHMARK(BM_WriteVerticalDocumentWarm)->Unit(benchmark::kMillisecond);

} // namespace

// The writer lays ruby and vertical lines out with the renderer, as the program does.
ZORVUE_BENCHMARK_MAIN_OF(QCoreApplication,
                         AssLineMeasurer::install(&AssFontHelper::layoutDocument))
