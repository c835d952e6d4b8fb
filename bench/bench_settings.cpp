#include "app/globalsettings.h"

#include <QTemporaryDir>

#include <benchmark/benchmark.h>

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

int main(int argc, char** argv)
{
    QTemporaryDir root;
    if (!root.isValid())
        return 1;
    qputenv("ZORVU_DATA_ROOT", root.path().toLocal8Bit());
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
