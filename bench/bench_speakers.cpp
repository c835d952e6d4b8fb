// The syllable check over 50,000 lines against the stand-in service, as the time per batch
// beside the stand-in's own answer to the same two requests made straight; and the statistics
// tick of the character table over 50,000 lines, beside one copy of the document.

#include "Frames/voices/generatedubvoiceactordialog.h"
#include "Frames/voices/syllableconsistencydialog.h"
#include "bench/benchmain.h"
#include "bench/benchtiming.h"
#include "core/globalsettings.h"
#include "net/serverrequest_requests.h"
#include "table/subtitletablemodel.h"
#include "tests/support/fakeservice.h"

#include <QEventLoop>
#include <QPushButton>
#include <QTimer>

#include <memory>

namespace {

std::unique_ptr<SubtitleTableModel> makeModel(int count, int characters)
{
    auto model = std::make_unique<SubtitleTableModel>();
    SubCtx::SubtitleData document;
    for (int i = 0; i < count; ++i) {
        SubCtx::SubtitleDialog line;
        line.start = i * 2000;
        line.end = line.start + 1500;
        line.ext.original = QStringLiteral("one two three four %1").arg(i);
        line.ext.translation = QStringLiteral("un deux trois %1").arg(i);
        line.character = QStringLiteral("Character %1").arg(i % characters);
        document.primaryPart.dialogs << line;
    }
    // Registers the same names the lines carry, so no line names a speaker the document does not
    // know.
    for (int i = 0; i < characters; ++i) {
        SubCtx::VoiceCharacter vc;
        vc.name = QStringLiteral("Character %1").arg(i);
        document.characters.insert(vc.name, vc);
    }
    // Connected before load(), so the signal cannot come while nobody listens. The timer ends the
    // wait after 30 s if it never comes, and the model is returned either way.
    QEventLoop sorted;
    QObject::connect(model.get(), &SubtitleTableModel::innerDlgSorted, &sorted, &QEventLoop::quit);
    QTimer::singleShot(30000, &sorted, &QEventLoop::quit);
    model->load(document);
    sorted.exec();
    return model;
}

// One batch's two requests, origin then translation, made straight.
double standInBatch(const QStringList& texts)
{
    // The second request starts only once the first has ended, so the result is the sum of both
    // round trips. The error callback quits the loop as well; without that a failed request would
    // hang the benchmark.
    return secondsOfRun([&] {
        for (const QString& lang : {QStringLiteral("en"), QStringLiteral("cn")}) {
            QEventLoop loop;
            ServerRequest::g2pCount(texts, lang, [&loop](const QJsonDocument&) { loop.quit(); },
                                    [&loop](int, const QString&) { loop.quit(); });
            loop.exec();
        }
    });
}

} // namespace

void BM_SyllableCheck(benchmark::State& state)
{
    FakeService service;
    if (!service.start()) {
        state.SkipWithError("the stand-in service did not start");
        return;
    }
    GlobalSettings* settings = GlobalSettings::instance();
    // The host and both keys have to be set before the first request, since the dialog and
    // standInBatch() take no address of their own.
    settings->setValue(GlobalSettings::RequestHost, service.apiUrl());
    settings->setValue(GlobalSettings::SignKey, FakeService::signKey());
    settings->setValue(GlobalSettings::SkKey, FakeService::skKey());
    settings->translationProperty.originalLanguage = 0;
    settings->translationProperty.translationLanguage = 16;
    const int lines = int(state.range(0));
    const auto model = makeModel(lines, 20);
    // Rounded up, as five lines share a batch and a last short one still counts: 50,000 lines give
    // 10,000 batches, 7 lines give 2.
    const int batches = (lines + 4) / 5;
    const QStringList texts{"one two", "three four", "five", "six seven", "eight"};
    double check = 0;
    double straight = 0;
    for (auto _ : state) {
        // A new dialog each round, so nothing an earlier check left in it is reused. Building it
        // and finding the button stay outside the measured time.
        SyllableConsistencyDialog dialog;
        dialog.setModel(model.get(), [](QStandardItem*) { return true; });
        auto* button = dialog.findChild<QPushButton*>(QStringLiteral("checkButton"));
        // The enabled button is the only sign that the check has ended, so this relies on click()
        // leaving it disabled while work remains. Events must be processed meanwhile, or no reply
        // would be delivered.
        check += secondsOfRun([&] {
            button->click();
            while (!button->isEnabled())
                QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 50);
        });
        // The mean of 200 batches, 400 requests in all, so that one slow answer hardly moves the
        // yardstick.
        double direct = 0;
        for (int i = 0; i < 200; ++i)
            direct += standInBatch(texts);
        straight += direct / 200;
    }
    const double runs = double(state.iterations());
    state.counters["batches"] = batches;
    state.counters["batch_ms"] = check * 1000 / runs / batches;
    state.counters["standin_batch_ms"] = straight * 1000 / runs;
    state.counters["batch_ratio"] = straight > 0 ? (check / batches) / straight : 0;
}
// The fixed count keeps the library from choosing its own number of repeats; one round already
// averages over 10,000 batches.
BENCHMARK(BM_SyllableCheck)->Arg(50000)->Iterations(1)->Unit(benchmark::kSecond);

void BM_CharacterTableTick(benchmark::State& state)
{
    const auto model = makeModel(int(state.range(0)), 200);
    // Declared before the dialog, which is given its address, so that it is destroyed after it.
    QString project = QStringLiteral("/tmp/bench.zvuml");
    GenerateDubVoiceActorDialog dialog(&project, nullptr, 0);
    dialog.setModel(model.get());
    dialog.loadVoiceCharacters(-1);
    dialog.show();
    double tick = 0;
    double copy = 0;
    for (auto _ : state) {
        tick += secondsOfRun([&] { dialog.onStatistical(); });
        // The document is built and freed inside the measured run, so the yardstick includes
        // giving the copy back.
        copy += secondsOfRun([&] {
            SubCtx::SubtitleData document;
            model->subtitleData(document, {});
            benchmark::DoNotOptimize(document.primaryPart.dialogs.size());
        });
    }
    const double runs = double(state.iterations());
    state.counters["tick_ms"] = tick * 1000 / runs;
    state.counters["copy_ms"] = copy * 1000 / runs;
    state.counters["tick_ratio"] = copy > 0 ? tick / copy : 0;
}
BENCHMARK(BM_CharacterTableTick)->Arg(50000)->Unit(benchmark::kMillisecond);

ZORVUE_WIDGETS_BENCHMARK_MAIN();
