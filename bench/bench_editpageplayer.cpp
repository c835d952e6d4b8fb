// The edit page's work per player position at 50,000 lines, with the table following playback,
// beside the table model's own time lookup; and a document of 50,000 lines loaded with the blocks
// of both timelines beside the table model's load alone.

#include "Frames/edit/subtitleeditpage.h"
#include "bench/benchmain.h"
#include "bench/benchpage.h"
#include "core/globalsettings.h"
#include "player/bakaplayer.h"
#include "table/subtitletablemodel.h"
#include "table/subtitletableview.h"

#include <QCoreApplication>
#include <QPushButton>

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

} // namespace

ZORVUE_WIDGETS_BENCHMARK_MAIN()
