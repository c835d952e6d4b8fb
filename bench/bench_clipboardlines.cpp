// Reading the clipboard form of a feature film's lines, as a paste of the whole table does.

#include "bench/benchmain.h"
#include "document/subctx.h"

#include <QDataStream>

#include <benchmark/benchmark.h>

namespace {

constexpr int kFilmLines = 2000;

QByteArray filmClipboard()
{
    QByteArray bytes;
    QDataStream out(&bytes, QIODevice::WriteOnly);
    out << qint32(kFilmLines);
    for (int i = 0; i < kFilmLines; ++i) {
        SubCtx::SubtitleDialog line;
        line.start = i * 3000;
        line.end = i * 3000 + 2500;
        line.ext.original = QStringLiteral("Line %1 of the original, long enough to be real").arg(i);
        line.ext.translation = QStringLiteral("第%1行的译文，长度与真实字幕相当").arg(i);
        line.assFields.insert(QStringLiteral("Name"), QStringLiteral("Speaker"));
        line.assFields.insert(QStringLiteral("Effect"), QString());
        line.tags = {{QStringLiteral("默认标记"), QStringLiteral("默认标记")}};
        line.character = QStringLiteral("Ann");
        out << line;
    }
    return bytes;
}

void BM_PasteFilmLines(benchmark::State& state)
{
    const QByteArray bytes = filmClipboard();
    for (auto _ : state) {
        QDataStream in(bytes);
        qint32 count = 0;
        in >> count;
        QList<SubCtx::SubtitleDialog> lines;
        lines.reserve(count);
        for (int i = 0; i < count && in.status() == QDataStream::Ok; ++i) {
            SubCtx::SubtitleDialog line;
            in >> line;
            lines.append(line);
        }
        benchmark::DoNotOptimize(lines);
    }
    state.SetItemsProcessed(state.iterations() * kFilmLines);
}
BENCHMARK(BM_PasteFilmLines)->Unit(benchmark::kMillisecond);

} // namespace

ZORVUE_BENCHMARK_MAIN()
