// The line editor's hot paths: one preview refresh as the page makes it (the document written,
// loaded into the renderer, one 1920 x 1080 frame) against libass reading and rendering the
// same text; and one tag change on a long line against parsing that line once.

#include "Frames/asseditor/assshowdialog.h"
#include "ass/csriwrapper.h"
#include "bench/benchmain.h"
#include "core/globalsettings.h"
#include "formats/assparser.h"
#include "table/subtitletablemodel.h"

#include <QAbstractButton>
#include <QPlainTextEdit>

extern "C" {
#include <ass/ass.h>
}

namespace {

// Makes a script of evenly spaced lines, each with override tags and a translation. With 0 lines
// it yields the header alone, which the tag benchmark fills with its own line.
SubCtx::SubtitleData document(int lines)
{
    SubCtx::SubtitleData data;
    data.subType = 1;
    data.initDefaultAssHeader();
    data.scriptInfo.insert(QStringLiteral("PlayResX"), 1920);
    data.scriptInfo.insert(QStringLiteral("PlayResY"), 1080);
    for (int i = 0; i < lines; ++i) {
        SubCtx::SubtitleDialog line;
        line.start = i * 2000;
        line.end = i * 2000 + 1800;
        // The x of 960 is the middle of the 1920-wide script; y cycles through 900 to 999 and so
        // stays inside its height of 1080.
        line.ext.original = QStringLiteral("{\\pos(960,%1)\\b1}Line %2 of the document").arg(900 + i % 100).arg(i);
        line.ext.translation = QStringLiteral("Zeile %1").arg(i);
        data.primaryPart.dialogs << line;
    }
    return data;
}

// Uses the same writer arguments as BM_PreviewRefresh, so that libass reads the text which the
// preview loads.
QString scriptText(int lines)
{
    QString text;
    AssParser().write(document(lines), text, true, false, 0, false, false);
    return text;
}

QImage background()
{
    QImage image(1920, 1080, QImage::Format_ARGB32);
    image.fill(QColor(40, 60, 90));
    return image;
}

// A frame in the middle of the document, as after a seek.
double middleSeconds(int lines)
{
    return (lines / 2) * 2.0 + 0.5;
}

void BM_PreviewRefresh(benchmark::State& state)
{
    const int lines = int(state.range(0));
    const SubCtx::SubtitleData data = document(lines);
    const QImage frame = background();
    // Created once and kept, so its construction isn't timed; the script is written and loaded
    // again in every pass.
    CsriWrapper renderer(0);
    for (auto _ : state) {
        QString text;
        AssParser().write(data, text, true, false, 0, false, false);
        renderer.setContent(text);
        renderer.setSize(1920, 1080);
        renderer.setStorageSize(1920, 1080);
        benchmark::DoNotOptimize(renderer.render(middleSeconds(lines), frame));
    }
}
BENCHMARK(BM_PreviewRefresh)->Arg(1500)->Arg(50000)->Unit(benchmark::kMillisecond);

// Yardstick: libass reading the same script text and rendering the same frame.
void BM_LibassReadAndRender(benchmark::State& state)
{
    const int lines = int(state.range(0));
    // Not const, because ass_read_memory takes a pointer to writable characters.
    QByteArray text = scriptText(lines).toUtf8();
    ASS_Library* library = ass_library_init();
    ASS_Renderer* renderer = ass_renderer_init(library);
    // Fonts are set up before the loop, which keeps the search for them out of the measured time.
    ass_set_fonts(renderer, nullptr, "sans-serif", ASS_FONTPROVIDER_AUTODETECT, nullptr, 1);
    ass_set_frame_size(renderer, 1920, 1080);
    int change = 0;
    for (auto _ : state) {
        // Parsed anew in each pass, to match the reload in BM_PreviewRefresh. Each track is freed
        // before the next is read, or the large script would pile up in memory.
        ASS_Track* track = ass_read_memory(library, text.data(), size_t(text.size()), nullptr);
        // The returned images belong to the renderer and aren't freed here. libass takes
        // milliseconds, hence the factor of 1000.
        benchmark::DoNotOptimize(
            ass_render_frame(renderer, track, long(middleSeconds(lines) * 1000), &change));
        ass_free_track(track);
    }
    ass_renderer_done(renderer);
    ass_library_done(library);
}
BENCHMARK(BM_LibassReadAndRender)->Arg(1500)->Arg(50000)->Unit(benchmark::kMillisecond);

// 2,000 characters in 40 override blocks.
QString longLine()
{
    // A block has 18 characters of tags, such as {\fs20\c&H00FF00&}, and 32 letters, 50 in all.
    // The sizes run from 20 to 59 and the colour digits are padded to two, so the length is the
    // same in all 40 blocks.
    QString text;
    for (int i = 0; i < 40; ++i)
        text += QStringLiteral("{\\fs%1\\c&H00FF%2&}").arg(20 + i).arg(i % 10, 2, 10, QLatin1Char('0'))
                + QString(50 - 18, QLatin1Char('a' + i % 26));
    return text;
}

void BM_TagChangeOnLongLine(benchmark::State& state)
{
    GlobalSettings::instance()->translationProperty.translationLanguage = -1;
    // Declared before the editor, which holds a pointer to it, so that it is destroyed after it.
    SubtitleTableModel model;
    SubCtx::SubtitleData data = document(0);
    SubCtx::SubtitleDialog line;
    line.end = 1000;
    line.ext.original = longLine();
    data.primaryPart.dialogs << line;
    model.load(data);
    AssShowDialog editor;
    editor.setModel(&model);
    editor.setCurrentRow(0);
    // Looked up by object name. The result isn't checked, so renaming the widget in the dialog
    // means changing the name here as well.
    auto* original = editor.findChild<QPlainTextEdit*>(QStringLiteral("textEditDown"));
    QTextCursor cursor = original->textCursor();
    // Twenty blocks of 50 characters come before this position, so in the text of longLine it is
    // the start of the 21st block, halfway through.
    cursor.setPosition(1000);
    original->setTextCursor(cursor);
    auto* bold = editor.findChild<QAbstractButton*>(QStringLiteral("boldButton"));
    state.counters["chars"] = line.ext.original.size();
    // Nothing is reset between passes: each click works on the text that the one before it left.
    for (auto _ : state)
        bold->click();
}
BENCHMARK(BM_TagChangeOnLongLine)->Unit(benchmark::kMicrosecond);

// Yardstick: parsing the same line once.
void BM_ParseLongLine(benchmark::State& state)
{
    const QString text = longLine();
    for (auto _ : state)
        benchmark::DoNotOptimize(AssParser::parseText(text));
}
BENCHMARK(BM_ParseLongLine)->Unit(benchmark::kMicrosecond);

} // namespace

ZORVUE_WIDGETS_BENCHMARK_MAIN()
