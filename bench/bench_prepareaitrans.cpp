// Building the AI set-up panel with the whole language table (its accent list from the stand-in
// service on loopback), against filling one bare combo box with as many items.
#include "benchmain.h"

#include "Frames/cloud/prepareaitransdialog.h"
#include "core/globalsettings.h"
#include "core/languagehelper.h"
#include "tests/support/fakeservice.h"

#include <QComboBox>

namespace {

// Two benchmarks time the building of widgets, and only the second needs this set-up. The first
// call starts a FakeService, writes its URL and keys into the global settings and registers one
// accent reply, en-US with US; later calls return the same object. It is not deleted, so the
// reference stays valid until the process ends.
FakeService& service()
{
    static FakeService* running = [] {
        auto* started = new FakeService;
        if (started->start()) {
            GlobalSettings* settings = GlobalSettings::instance();
            settings->setValue(GlobalSettings::RequestHost, started->apiUrl());
            settings->setValue(GlobalSettings::SignKey, FakeService::signKey());
            settings->setValue(GlobalSettings::SkKey, FakeService::skKey());
            started->setReply("/pc/queryLanguageCode",
                              {{"data", QJsonArray{QJsonObject{{"key", "en-US"}, {"value", "US"}}}}});
        }
        return started;
    }();
    return *running;
}

void BM_EmptyComboWithLanguageCount(benchmark::State& state)
{
    // Read once before the loop, so the time covers the combo's construction, filling and
    // destruction, not the lookup.
    const QList<LanguageInfo> languages = LanguageHelper::instance()->knownLanguages();
    for (auto _ : state) {
        QComboBox combo;
        for (const LanguageInfo& language : languages)
            combo.addItem(language.name, language.id);
        benchmark::DoNotOptimize(combo.count());
    }
    state.counters["items"] = double(languages.size());
}
BENCHMARK(BM_EmptyComboWithLanguageCount)->Unit(benchmark::kMicrosecond);

void BM_BuildSetupPanel(benchmark::State& state)
{
    // Called before the loop, which keeps the service's start out of the measured time and has the
    // settings in place before the first panel is built.
    service();
    for (auto _ : state) {
        PrepareAITransDialog panel(QStringLiteral("/media/clip.mp4"), 2);
        benchmark::DoNotOptimize(panel.accentKey());
    }
}
BENCHMARK(BM_BuildSetupPanel)->Unit(benchmark::kMicrosecond);

} // namespace

ZORVUE_WIDGETS_BENCHMARK_MAIN()
