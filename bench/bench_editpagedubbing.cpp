// The character of 10,000 lines given in one undo step (a synthetic voice with its language code,
// as the character list's key S does) and its undo, beside pushing and undoing a command that
// only renames the same lines (what any one-step change of them must do at least).

#include "bench/benchmain.h"
#include "bench/benchpage.h"

namespace {

constexpr int kLines = 10000;

QList<SubCtx::SubtitleDialog> benchLines()
{
    QList<SubCtx::SubtitleDialog> lines;
    lines.reserve(kLines);
    for (int i = 0; i < kLines; ++i) {
        SubCtx::SubtitleDialog line =
            testLine(i * 1000, i * 1000 + 800, QStringLiteral("line %1").arg(i));
        line.character = QStringLiteral("Ann");
        line.dubTrans.text = QStringLiteral("dub_%1.mp3").arg(i);
        lines << line;
    }
    return lines;
}

struct CharacterPage : BenchPage {
    CharacterPage() : BenchPage(benchLines())
    {
        for (int i = 0; i < kLines; ++i)
            rows << i;
    }
    QList<int> rows;
};

void BM_ApplyVoiceCharacterAndUndo(benchmark::State& state)
{
    CharacterPage bench;
    SubCtx::VoiceCharacter vc;
    vc.name = QStringLiteral("Ann");
    vc.actor.language = 16;
    vc.actor.voice = QStringLiteral("Jenny|||en-US");
    vc.actor.speed = 1.1;
    for (auto _ : state) {
        bench.page.applyVoiceCharacter(bench.rows, vc, 0);
        bench.page.undoStack()->undo();
    }
    state.counters["lines"] = kLines;
}
BENCHMARK(BM_ApplyVoiceCharacterAndUndo)->Unit(benchmark::kMillisecond);

void BM_Yardstick_RenameCommandAndUndo(benchmark::State& state)
{
    CharacterPage bench;
    SubtitleModelBase* model = pageModel(bench.page);
    for (auto _ : state) {
        QList<SubCtx::SubtitleDialog> lines;
        lines.reserve(kLines);
        for (int row : bench.rows) {
            SubCtx::SubtitleDialog line = model->dialogAt(row);
            line.character = QStringLiteral("Bob");
            lines << line;
        }
        bench.page.pushModifyCommand(bench.rows, lines);
        bench.page.undoStack()->undo();
    }
}
BENCHMARK(BM_Yardstick_RenameCommandAndUndo)->Unit(benchmark::kMillisecond);

} // namespace

ZORVUE_WIDGETS_BENCHMARK_MAIN()
