#include "core/globalsettings.h"
#include "bench/benchmain.h"

namespace {

void BM_SettingsLoad(benchmark::State& state)
{
    GlobalSettings* settings = GlobalSettings::instance();
    settings->save();
    for (auto _ : state)
        settings->load();
}
BENCHMARK(BM_SettingsLoad);

// A changed value each round, so every save really rewrites the file.
void BM_SettingsSave(benchmark::State& state)
{
    GlobalSettings* settings = GlobalSettings::instance();
    int round = 0;
    for (auto _ : state) {
        settings->setValue(GlobalSettings::LastExportPath, QString::number(++round));
        settings->save();
    }
}
BENCHMARK(BM_SettingsSave);

} // namespace

ZORVUE_BENCHMARK_MAIN()
