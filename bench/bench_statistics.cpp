// The subtitle statistics run of the statistics tool over 100 SRT files of 500 lines each (50,000
// lines), beside the SRT reader alone reading the same files in the same iteration; the counter
// "ratio" is the run's time over the reader's.

#include "bench/benchmain.h"
#include "bench/benchtiming.h"

#include "Frames/video/statisticsdialog.h"
#include "document/subctx.h"
#include "formats/encoding.h"
#include "formats/subtitleparserbase.h"

#include <QFile>
#include <QPushButton>
#include <QTableWidget>
#include <QTemporaryDir>

#include <memory>

namespace {

constexpr int kFiles = 100;
constexpr int kLines = 500;

// Takes times of zero or more. 1,499,500 ms, the end of the last line in a file, becomes
// 00:24:59,500.
QString srtTime(int ms)
{
    return QStringLiteral("%1:%2:%3,%4")
        .arg(ms / 3600000, 2, 10, QLatin1Char('0'))
        .arg(ms / 60000 % 60, 2, 10, QLatin1Char('0'))
        .arg(ms / 1000 % 60, 2, 10, QLatin1Char('0'))
        .arg(ms % 1000, 3, 10, QLatin1Char('0'));
}

// The files are written on the first call and only looked up afterwards. The directory is declared
// before the list because the lambda writes into it. One failed write gives an empty list, which
// the benchmark tells from a full one by its size.
const QStringList& files()
{
    static QTemporaryDir dir;
    static const QStringList paths = [] {
        QStringList result;
        for (int f = 0; f < kFiles; ++f) {
            QString text;
            // The first arg() fills both places marked %1, the block number and the end of the
            // text; the next fills the two times. Block 1 runs from 00:00:00,000 to 00:00:02,500,
            // block 2 starts at 00:00:03,000.
            for (int i = 0; i < kLines; ++i)
                text += QStringLiteral("%1\r\n%2 --> %3\r\nWhere are you going tonight? %1\r\n\r\n")
                            .arg(i + 1)
                            .arg(srtTime(i * 3000), srtTime(i * 3000 + 2500));
            const QString path = dir.filePath(QStringLiteral("part%1.srt").arg(f));
            QFile file(path);
            if (!file.open(QIODevice::WriteOnly) || file.write(text.toUtf8()) < 0)
                return QStringList();
            result << path;
        }
        return result;
    }();
    return paths;
}

// Opening each file and detecting its encoding count as reading, along with the parsing. The total
// lets the caller check that no line was lost.
int readAll()
{
    int lines = 0;
    for (const QString& path : files()) {
        const std::unique_ptr<SubtitleParserBase> parser(SubtitleParserBase::createForFile(path));
        QString text;
        Encoding::readFileAuto(path, text);
        SubCtx::SubtitleData document;
        parser->parse(text, document);
        lines += document.primaryPart.dialogs.size();
    }
    return lines;
}

void BM_SubtitleStatistics(benchmark::State& state)
{
    // This first call also writes the files, so their creation stays out of both measured times.
    if (files().size() != kFiles) {
        state.SkipWithError("the SRT files could not be written");
        return;
    }
    StatisticsDialog dialog;
    for (const QString& path : files())
        dialog.addSubtitleFile(path);
    auto* run = dialog.findChild<QPushButton*>(QStringLiteral("subtitleStatisticsButton"));
    auto* table = dialog.findChild<QTableWidget*>(QStringLiteral("subtitleStatisticsTable"));
    double ours = 0;
    double reader = 0;
    for (auto _ : state) {
        // No events are processed before the table is checked, so the run has to be complete when
        // click() returns.
        ours += secondsOfRun([&] { run->click(); });
        int lines = 0;
        reader += secondsOfRun([&] { lines = readAll(); });
        // One row per file and exactly 50,000 lines read: a side that skipped work would make the
        // ratio meaningless.
        if (table->rowCount() != kFiles || lines != kFiles * kLines) {
            state.SkipWithError("the run or the reader missed lines");
            return;
        }
    }
    state.counters["ours_ms"] = ours * 1000 / state.iterations();
    state.counters["reader_ms"] = reader * 1000 / state.iterations();
    // Both sums cover the same rounds, so no division by their number is needed: 300 ms over 200
    // ms gives 1.5.
    state.counters["ratio"] = ours / reader;
}
BENCHMARK(BM_SubtitleStatistics)->Unit(benchmark::kMillisecond)->Iterations(5)->UseRealTime();

} // namespace

ZORVUE_WIDGETS_BENCHMARK_MAIN();
