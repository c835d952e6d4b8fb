// The line-count tick of the two character lists over a long document with 200 characters,
// against one copy of that document out of the model.
#include "benchmain.h"

#include "../tests/support/fakeservice.h"
#include "../tests/support/standinsession.h"

#include "Frames/voices/voiceactorlistdialog.h"
#include "Frames/voices/voicetracklistdialog.h"
#include "table/subtitletablemodel.h"

#include <memory>

namespace {

constexpr int kCharacters = 200;

// Builds a document whose characters are keyed by name, the same text that lines use to refer to
// them. Languages run from 1 to 5, with 40 characters each.
SubCtx::SubtitleData film(int lines)
{
    SubCtx::SubtitleData document;
    for (int c = 0; c < kCharacters; ++c) {
        SubCtx::VoiceCharacter character;
        character.name = QStringLiteral("Character %1").arg(c);
        character.actor.language = 1 + c % 5;
        character.track.cloneEmotion = QStringLiteral("general");
        document.characters.insert(character.name, character);
    }
    for (int i = 0; i < lines; ++i) {
        SubCtx::SubtitleDialog line;
        line.start = i * 2000;
        line.end = line.start + 1800;
        line.ext.original = QStringLiteral("Line number %1 of the film").arg(i);
        line.ext.translation = QStringLiteral("Zeile %1 des Films").arg(i);
        if (i % 3 != 0)
            line.character = QStringLiteral("Character %1").arg(i % kCharacters);
        document.primaryPart.dialogs.append(line);
    }
    return document;
}

std::unique_ptr<SubtitleTableModel> loadedModel(int lines)
{
    auto model = std::make_unique<SubtitleTableModel>();
    model->load(film(lines));
    return model;
}

// The yardstick: the document copied once, as each tick would if it took the document whole.
void BM_DocumentCopy(benchmark::State& state)
{
    const auto model = loadedModel(int(state.range(0)));
    for (auto _ : state) {
        SubCtx::SubtitleData document;
        model->subtitleData(document, {});
        benchmark::DoNotOptimize(document);
    }
}
BENCHMARK(BM_DocumentCopy)->Arg(50000)->Unit(benchmark::kMillisecond);

void BM_SyntheticListTick(benchmark::State& state)
{
    // The list receives only a raw pointer, so the model is declared first and outlives it.
    const auto model = loadedModel(int(state.range(0)));
    VoiceActorListDialog list(nullptr);
    list.setModel(model.get());
    list.loadVoiceCharacters(-1);
    list.show();
    // The tick is called directly, so no waiting between ticks is measured.
    for (auto _ : state)
        list.onStatistical();
}
BENCHMARK(BM_SyntheticListTick)->Arg(50000)->Unit(benchmark::kMillisecond);

void BM_ClonedListTick(benchmark::State& state)
{
    FakeService service;
    if (!service.start()) {
        state.SkipWithError("the stand-in service did not start");
        return;
    }
    useStandInApi(service);
    GlobalSettings::instance()->setLoggedIn();
    const auto model = loadedModel(int(state.range(0)));
    VoiceTrackListDialog list(nullptr, nullptr);
    list.setModel(model.get());
    if (!list.loadVoiceCharacters(-1)) {
        state.SkipWithError("the clone languages did not load");
        return;
    }
    list.show();
    // Service, login and loading are all done by now; the loop times the tick alone.
    for (auto _ : state)
        list.onStatistical();
}
BENCHMARK(BM_ClonedListTick)->Arg(50000)->Unit(benchmark::kMillisecond);

} // namespace

ZORVUE_WIDGETS_BENCHMARK_MAIN()
