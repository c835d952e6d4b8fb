// Building the settings page with its shortcut tree, and opening the web data dialog over a web
// cache of many small files.

#include "Frames/start/settingpage.h"
#include "Frames/start/webdataclearoptiondialog.h"
#include "core/globalsettings.h"
#include "bench/benchmain.h"

#include <QDir>
#include <QFile>


namespace {

void BM_BuildSettingPage(benchmark::State& state)
{
    for (auto _ : state) {
        SettingPage page;
        benchmark::DoNotOptimize(&page);
    }
}
BENCHMARK(BM_BuildSettingPage)->Unit(benchmark::kMillisecond);

// 100 files of 200 bytes in each sub-folder, as a web cache spreads them.
void fillCache(int files)
{
    const QString cache = GlobalSettings::webCachePath();
    QDir(cache).removeRecursively();
    const QByteArray bytes(200, 'c');
    for (int index = 0; index < files; ++index) {
        const QString folder = cache + QStringLiteral("/%1").arg(index / 100);
        if (index % 100 == 0)
            QDir().mkpath(folder);
        QFile file(folder + QStringLiteral("/f%1").arg(index));
        if (file.open(QIODevice::WriteOnly))
            file.write(bytes);
    }
}

void BM_OpenWebDataDialog(benchmark::State& state)
{
    fillCache(int(state.range(0)));
    for (auto _ : state) {
        WebDataClearOptionDialog dialog;
        benchmark::DoNotOptimize(dialog.clearFlags());
    }
    QDir(GlobalSettings::webCachePath()).removeRecursively();
}
BENCHMARK(BM_OpenWebDataDialog)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);

} // namespace

ZORVUE_WIDGETS_BENCHMARK_MAIN()
