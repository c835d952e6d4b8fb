// The edit page's work per player position at 50,000 lines, with the table following playback,
// beside the table model's own time lookup; a document of 50,000 lines loaded with the blocks
// of both timelines beside the table model's load alone; and the GUI thread's share of the
// player's ASS preview of 50,000 lines beside the SRT writer's text of the same lines.

#include "Frames/edit/subtitleeditpage.h"
#include "bench/benchmain.h"
#include "bench/benchpage.h"
#include "core/globalsettings.h"
#include "formats/subtitleparserbase.h"
#include "player/bakaplayer.h"
#include "table/subtitletablemodel.h"
#include "table/subtitletableview.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QPushButton>
#include <QThreadPool>

#include <memory>

namespace {

constexpr int kLines = 50000;

// Lines of two seconds every three seconds: a film of 41 hours, one line at most per position.
SubCtx::SubtitleData film()
{
    SubCtx::SubtitleData document;
    for (int i = 0; i < kLines; ++i) {
        SubCtx::SubtitleDialog line;
        line.start = i * 3000;
        line.end = line.start + 2000;
        line.ext.original = QStringLiteral("line %1").arg(i);
        document.primaryPart.dialogs << line;
    }
    return document;
}

SubtitleTableModel* loadedPage(SubtitleEditPage& page)
{
    auto* model = qobject_cast<SubtitleTableModel*>(
        page.findChild<SubtitleTableView*>(QStringLiteral("subtitleTable"))->subtitleModel());
    model->load(film());
    model->sortRowIndex();
    QCoreApplication::processEvents();
    return model;
}

void BM_PositionUpdate(benchmark::State& state)
{
    initSettingsOnce();
    SubtitleEditPage page;
    loadedPage(page);
    page.setCurrentFile(QStringLiteral("/bench/film.srt"));
    page.findChild<QPushButton*>(QStringLiteral("dialogTrackButton"))->setChecked(true);
    auto* player = page.findChild<BakaPlayer*>(QStringLiteral("videoPlayer"));
    qint64 t = 0;
    for (auto _ : state) {
        t = (t + 1500) % (qint64(kLines) * 3000);
        player->setCurrentTime(t); // timeChanged: read-outs, offset and track-dialog step
    }
}
BENCHMARK(BM_PositionUpdate)->Unit(benchmark::kMicrosecond);

void BM_Yardstick_RowsAtTime(benchmark::State& state)
{
    initSettingsOnce();
    SubtitleEditPage page;
    SubtitleTableModel* model = loadedPage(page);
    int t = 0;
    for (auto _ : state) {
        t = (t + 1500) % (kLines * 3000);
        benchmark::DoNotOptimize(model->rowsAtTime(t));
    }
}
BENCHMARK(BM_Yardstick_RowsAtTime)->Unit(benchmark::kMicrosecond);

void BM_LoadWithBlocks(benchmark::State& state)
{
    initSettingsOnce();
    SubtitleEditPage page;
    auto* model = page.findChild<SubtitleTableView*>(QStringLiteral("subtitleTable"))->subtitleModel();
    const SubCtx::SubtitleData document = film();
    for (auto _ : state) {
        model->load(document);
        QCoreApplication::processEvents(); // the panels' deferred layout
    }
}
BENCHMARK(BM_LoadWithBlocks)->Unit(benchmark::kMillisecond)->Iterations(3);

void BM_Yardstick_ModelLoad(benchmark::State& state)
{
    initSettingsOnce();
    SubtitleTableView table;
    const SubCtx::SubtitleData document = film();
    for (auto _ : state) {
        table.subtitleModel()->load(document);
        QCoreApplication::processEvents();
    }
}
BENCHMARK(BM_Yardstick_ModelLoad)->Unit(benchmark::kMillisecond)->Iterations(3);

// Only what the GUI thread does counts: the call, and writing the script once it is made.
void BM_PreviewGuiTime(benchmark::State& state)
{
    initSettingsOnce();
    SubtitleEditPage page;
    SubCtx::SubtitleData document = film();
    document.format = 6;
    int i = 0;
    QElapsedTimer timer;
    for (auto _ : state) {
        // A changed line each time, so the file is written every time.
        document.primaryPart.dialogs[0].ext.original = QString::number(++i);
        timer.start();
        page.refreshPlayerSubtitle(document);
        qint64 gui = timer.nsecsElapsed();
        QThreadPool::globalInstance()->waitForDone();
        timer.start();
        QCoreApplication::processEvents();
        gui += timer.nsecsElapsed();
        state.SetIterationTime(gui / 1e9);
    }
}
BENCHMARK(BM_PreviewGuiTime)->Unit(benchmark::kMillisecond)->UseManualTime();

void BM_Yardstick_SrtText(benchmark::State& state)
{
    initSettingsOnce();
    const std::unique_ptr<SubtitleParserBase> parser(SubtitleParserBase::create(0));
    const SubCtx::SubtitleData document = film();
    QString text;
    for (auto _ : state) {
        parser->write(document, text, false, true, 0, false, false);
        benchmark::DoNotOptimize(text);
    }
}
BENCHMARK(BM_Yardstick_SrtText)->Unit(benchmark::kMillisecond);

} // namespace

ZORVUE_WIDGETS_BENCHMARK_MAIN()
