// The edit page: building it (form, toolbar, ribbon, timers) beside building its subtitle table
// alone, and its control-state pass over a store of 10,000 projects beside one project lookup in
// that store, the scan the cached project state saves on every current-line change.

#include "Frames/edit/subtitleeditpage.h"
#include "bench/benchmain.h"
#include "bench/benchpage.h"
#include "core/globalsettings.h"
#include "core/localstorage.h"
#include "table/subtitletableview.h"

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTemporaryDir>

namespace {

constexpr int kProjects = 10000;

// A store of kProjects local projects; the last one is the page's.
LocalStorage* storeWithProjects()
{
    static QTemporaryDir dir;
    QJsonArray projects;
    for (int id = 1; id <= kProjects; ++id)
        projects.append(QJsonObject{{"id", id},
                                    {"type", 0},
                                    {"name", QStringLiteral("episode %1").arg(id)},
                                    {"subtitle_file", QStringLiteral("/s/%1.srt").arg(id)},
                                    {"last_modified_time", 1700000000 + id},
                                    {"stage", 2}});
    const QString file = dir.filePath(QStringLiteral("local.db"));
    QFile out(file);
    if (out.open(QIODevice::WriteOnly))
        out.write(QJsonDocument(QJsonObject{{"version", "3"}, {"projects", projects}})
                      .toJson(QJsonDocument::Compact));
    out.close();
    LocalStorage* storage = GlobalSettings::instance()->localStorage();
    storage->open(file);
    return storage;
}

void BM_ConstructEditPage(benchmark::State& state)
{
    initSettingsOnce();
    for (auto _ : state) {
        SubtitleEditPage page;
        benchmark::DoNotOptimize(&page);
    }
}
BENCHMARK(BM_ConstructEditPage)->Unit(benchmark::kMillisecond);

void BM_Yardstick_ConstructTable(benchmark::State& state)
{
    initSettingsOnce();
    for (auto _ : state) {
        SubtitleTableView table;
        benchmark::DoNotOptimize(&table);
    }
}
BENCHMARK(BM_Yardstick_ConstructTable)->Unit(benchmark::kMillisecond);

void BM_UpdateUiState(benchmark::State& state)
{
    initSettingsOnce();
    storeWithProjects();
    SubtitleEditPage page;
    page.projectData().localProjectId = kProjects;
    for (auto _ : state)
        page.updateUiState();
}
BENCHMARK(BM_UpdateUiState)->Unit(benchmark::kMicrosecond);

void BM_Yardstick_ProjectLookup(benchmark::State& state)
{
    initSettingsOnce();
    LocalStorage* storage = storeWithProjects();
    for (auto _ : state)
        benchmark::DoNotOptimize(storage->isLocalProject(kProjects));
}
BENCHMARK(BM_Yardstick_ProjectLookup)->Unit(benchmark::kMicrosecond);

} // namespace

ZORVUE_WIDGETS_BENCHMARK_MAIN()
