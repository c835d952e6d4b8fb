// The start page's recent-projects section over a store of 1,500 and 10,000 local projects,
// from the click to a painted list. The yardsticks: reading the same records from the store,
// and a bare list widget filled with as many plain text rows.

#include "Frames/start/startpagewidget.h"
#include "app/appsettingshost.h"
#include "core/globalsettings.h"
#include "core/localstorage.h"
#include "bench/benchmain.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QListWidget>
#include <QTemporaryDir>

namespace {

// The directory is made on the first call and removed at program exit, after any static object
// completed later than it.
QTemporaryDir* benchDir()
{
    static QTemporaryDir dir;
    return &dir;
}

// A store of `count` local projects, modified in an order unlike their ids.
QString storeWithProjects(int count)
{
    QJsonArray projects;
    for (int id = 1; id <= count; ++id) {
        const QString name = QStringLiteral("episode %1").arg(id);
        // The factor 7919 shares no divisor with 1,500 or 10,000, so every project gets a time of
        // its own. With 1,500 projects, ids 1 to 4 are 419, 838, 1257 and 176 seconds past the
        // base.
        projects.append(QJsonObject{{"id", id},
                                    {"type", 0},
                                    {"name", name},
                                    {"video_file", "/home/user/videos/" + name + ".mp4"},
                                    {"subtitle_file", "/home/user/subtitles/" + name + ".srt"},
                                    {"last_modified_time", 1700000000 + (id * 7919) % count},
                                    {"stage", id % 5}});
    }
    // Each count has its own file name, so the two sizes never overwrite each other; a repeat with
    // the same count rewrites its file with the same content.
    const QString file = benchDir()->filePath(QStringLiteral("local-%1.db").arg(count));
    QFile out(file);
    if (out.open(QIODevice::WriteOnly))
        out.write(QJsonDocument(QJsonObject{{"version", "3"}, {"projects", projects}})
                      .toJson(QJsonDocument::Compact));
    return file;
}

// The store belongs to the settings and is shared by the benchmarks, so each one opens the count
// it needs instead of relying on what an earlier one left.
LocalStorage* openStore(int count)
{
    LocalStorage* storage = GlobalSettings::instance()->localStorage();
    storage->open(storeWithProjects(count));
    return storage;
}

void BM_RecentProjectsSection(benchmark::State& state)
{
    openStore(int(state.range(0)));
    // Showing the page and running its events here keeps the first layout and paint out of the
    // measured rounds.
    StartPageWidget page;
    page.resize(1600, 900);
    page.show();
    QApplication::processEvents();
    auto* list = page.findChild<QListWidget*>(QStringLiteral("projectListWidget"));
    for (auto _ : state) {
        // Leaves the section with the clock stopped, so every timed round is a real switch to it
        // and not a request for the section already shown.
        state.PauseTiming();
        page.showGuideSection();
        QApplication::processEvents();
        state.ResumeTiming();
        page.showProjectSection();
        // repaint() draws at once instead of queueing a paint, and processEvents() then runs
        // whatever the switch left queued. Without the two, work put off until later would escape
        // the clock.
        page.repaint();
        QApplication::processEvents();
    }
    // A list that holds only part of the projects would look fast, so the run is reported as an
    // error unless there is one row per project.
    if (list->count() != state.range(0))
        state.SkipWithError("the list does not hold every project");
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_RecentProjectsSection)->Arg(1500)->Arg(10000)->Unit(benchmark::kMillisecond);

void BM_YardstickReadProjects(benchmark::State& state)
{
    // Writing and opening the store happen before the loop, so only the reads are timed.
    const LocalStorage* storage = openStore(int(state.range(0)));
    for (auto _ : state)
        benchmark::DoNotOptimize(storage->localProjects(-1));
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_YardstickReadProjects)->Arg(1500)->Arg(10000)->Unit(benchmark::kMillisecond);

void BM_YardstickPlainList(benchmark::State& state)
{
    QListWidget list;
    list.resize(1450, 880);
    list.show();
    QApplication::processEvents();
    const int count = int(state.range(0));
    for (auto _ : state) {
        // Emptied with the clock stopped, so each round fills a bare list and the rows of earlier
        // rounds neither pile up nor have their removal counted.
        state.PauseTiming();
        list.clear();
        QApplication::processEvents();
        state.ResumeTiming();
        for (int row = 0; row < count; ++row)
            list.addItem(QStringLiteral("episode %1").arg(row));
        list.repaint();
        QApplication::processEvents();
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_YardstickPlainList)->Arg(1500)->Arg(10000)->Unit(benchmark::kMillisecond);

} // namespace

// The order matters: the data root must be in the environment before the settings are set up, and
// the platform before QApplication is constructed, which is when Qt reads it.
int main(int argc, char** argv)
{
    const QTemporaryDir root;
    // Made before the settings, so the stores in it outlive the store's last save at exit.
    if (!root.isValid() || !benchDir()->isValid())
        return 1;
    qputenv("ZORVU_DATA_ROOT", QFile::encodeName(root.path()));
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    AppSettingsHost::install();
    GlobalSettings::instance()->init();
    return runRegisteredBenchmarks(argc, argv);
}
