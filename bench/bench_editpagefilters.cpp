// The edit page over 50,000 lines: a tag filter applied through the filter combo beside the
// filter's row scan alone, and a placeholder replacement with its undo beside the bare text
// replacements of the same lines.

#include "bench/benchmain.h"
#include "bench/benchpage.h"
#include "table/hastagdialogfilter.h"

#include <QComboBox>
#include <QFile>
#include <QTemporaryDir>

namespace {

// Works the page through its filter combo and its placeholder button's slot, and sets each against
// the bare work on lines generated the same way. The filter pair depends on the tags that
// benchLines() gives to some lines, the replacement pair on the names in its texts. Each benchmark
// builds its own data before its loop, so the setup stays out of the timing and no state passes
// between them.
constexpr int kLines = 50000;

QList<SubCtx::SubtitleDialog> benchLines()
{
    QList<SubCtx::SubtitleDialog> lines;
    lines.reserve(kLines);
    for (int i = 0; i < kLines; ++i) {
        SubCtx::SubtitleDialog line =
            testLine(i * 1000, i * 1000 + 900, QStringLiteral("Tom说第%1句，Jerry听").arg(i),
                     QStringLiteral("Tom says line %1").arg(i));
        // Tags rows 0, 3, 6 and so on up to 49,998, which makes 16,667 of the 50,000, so the scan
        // meets both tagged and untagged rows.
        if (i % 3 == 0)
            line.tags = {{QString(), QStringLiteral("review")}};
        lines << line;
    }
    return lines;
}

void BM_TagFilterThroughCombo(benchmark::State& state)
{
    BenchPage bench(benchLines());
    QComboBox* combo = bench.page.findChild<QComboBox*>(QStringLiteral("filterCombo"));
    int index = 2;
    for (auto _ : state) {
        combo->setCurrentIndex(index);
        // QComboBox sends activated() only when a user makes the choice, so after
        // setCurrentIndex() it has to be emitted by hand.
        emit combo->activated(index);
        // The index alternates between 2 and 3, because setting the one already current would be
        // no change and send no currentIndexChanged().
        index = index == 2 ? 3 : 2;
    }
}
BENCHMARK(BM_TagFilterThroughCombo)->Unit(benchmark::kMillisecond);

void BM_Yardstick_TagFilterRowScan(benchmark::State& state)
{
    BenchPage bench(benchLines());
    const HasTagDialogFilter filter(pageModel(bench.page));
    for (auto _ : state)
        benchmark::DoNotOptimize(filter.filterRows());
}
BENCHMARK(BM_Yardstick_TagFilterRowScan)->Unit(benchmark::kMillisecond);

void BM_ReplacePlaceholdersAndUndo(benchmark::State& state)
{
    BenchPage bench(benchLines());
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("pairs.txt"));
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        state.SkipWithError("no pair file");
    // Each pair is a name, its replacement and a blank line. Closing the file flushes it, so the
    // text is on disk before the first round.
    file.write("Tom\r\n汤姆\r\n\r\nJerry\r\n杰瑞\r\n\r\n");
    file.close();
    for (auto _ : state) {
        bench.host.files = QStringList{path};
        // Invoking by name reaches the slot whatever its C++ access. The page lives in this
        // thread, so the call is direct and has finished before the undo.
        QMetaObject::invokeMethod(&bench.page, "on_replacePlaceholdersButton_clicked");
        bench.page.undoStack()->undo();
    }
}
BENCHMARK(BM_ReplacePlaceholdersAndUndo)->Unit(benchmark::kMillisecond);

void BM_Yardstick_TextReplacements(benchmark::State& state)
{
    const QList<SubCtx::SubtitleDialog> lines = benchLines();
    for (auto _ : state) {
        for (const SubCtx::SubtitleDialog& line : lines) {
            // The copy detaches on its first change, so the source lines keep their names for the
            // next round.
            QString text = line.ext.translation;
            text.replace(QStringLiteral("Tom"), QStringLiteral("汤姆"), Qt::CaseInsensitive);
            text.replace(QStringLiteral("Jerry"), QStringLiteral("杰瑞"), Qt::CaseInsensitive);
            benchmark::DoNotOptimize(text);
        }
    }
}
BENCHMARK(BM_Yardstick_TextReplacements)->Unit(benchmark::kMillisecond);

} // namespace

ZORVUE_WIDGETS_BENCHMARK_MAIN()
