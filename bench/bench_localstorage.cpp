#include "core/localstorage.h"
#include "bench/benchmain.h"

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTemporaryDir>

namespace {

constexpr int kProjectCount = 10000;

QTemporaryDir* benchDir()
{
    static QTemporaryDir dir;
    return &dir;
}

// A "local.db" with as many local projects as a long-time user gathers, written once.
QString projectsFile()
{
    static const QString path = [] {
        QJsonArray projects;
        for (int id = 1; id <= kProjectCount; ++id) {
            const QString name = QStringLiteral("episode %1").arg(id);
            projects.append(QJsonObject{{"id", id},
                                        {"type", 0},
                                        {"name", name},
                                        {"video_file", "/home/user/videos/" + name + ".mp4"},
                                        {"subtitle_file", "/home/user/subtitles/" + name + ".srt"},
                                        {"last_modified_time", 1700000000 + id},
                                        {"stage", 2}});
        }
        const QJsonObject root{{"version", "3"},
                               {"projects", projects},
                               {"upload_tasks", QJsonArray()},
                               {"download_tasks", QJsonArray()},
                               {"attach_video_history", QJsonArray()}};
        const QString file = benchDir()->filePath("local.db");
        QFile out(file);
        if (out.open(QIODevice::WriteOnly))
            out.write(QJsonDocument(root).toJson(QJsonDocument::Compact));
        return file;
    }();
    return path;
}

void BM_OpenLocalDb(benchmark::State& state)
{
    const QString path = projectsFile();
    LocalStorage store;
    for (auto _ : state)
        benchmark::DoNotOptimize(store.open(path));
    state.SetItemsProcessed(state.iterations() * kProjectCount);
}
BENCHMARK(BM_OpenLocalDb)->Unit(benchmark::kMillisecond);

void BM_SaveLocalDb(benchmark::State& state)
{
    LocalStorage store;
    store.open(projectsFile());
    for (auto _ : state)
        store.save();
    state.SetItemsProcessed(state.iterations() * kProjectCount);
}
BENCHMARK(BM_SaveLocalDb)->Unit(benchmark::kMillisecond);

} // namespace

ZORVUE_BENCHMARK_MAIN()
