// A forced alignment of 10,000 lines: collecting the groups, the text MD5 and applying the
// pushed result, beside the yardstick of the MD5 of a 10 MB file in the same iteration.

#include "Frames/timing/alignvoicecache.h"
#include "Frames/timing/timeproofreadwidget.h"
#include "bench/benchmain.h"
#include "bench/benchtiming.h"
#include "core/common_paths.h"
#include "table/subtitlemodelbase.h"
#include "table/subtitlemodelitem.h"

#include <QFile>
#include <QJsonObject>
#include <QTemporaryDir>

namespace {

// Shared by the lines and the voice cache entry, which have to agree on the language.
constexpr int kLanguage = 2;

class LineModel : public SubtitleModelBase {
public:
    // Does nothing, so the timings contain no row refresh from this class.
    void updateRow(int) override {}
    QList<QStandardItem*> createRowItems(const SubCtx::SubtitleDialog& dialog) override
    {
        // The item gets a heap copy of its own, because the argument refers to an object that
        // belongs to the caller.
        return {new SubtitleModelItem(new SubCtx::SubtitleDialog(dialog))};
    }
};

// Runs of three lines share a voice, so every third line starts a group.
void fillLines(LineModel& model, int count)
{
    SubCtx::SubtitleData document;
    for (int i = 0; i < count; ++i) {
        SubCtx::SubtitleDialog line;
        line.start = i * 2000;
        line.end = line.start + 1500;
        line.ext.original = QStringLiteral("Line number %1 of the film\r\nits second half").arg(i);
        line.forceAlign = {kLanguage, QStringLiteral("xx-one"), (i / 3) % 2 ? QStringLiteral("v2") : QStringLiteral("v1")};
        document.primaryPart.dialogs << line;
    }
    model.load(document);
}

// Every line moved by 100 ms.
QJsonArray shiftedFragments(const QList<TimeProofreadWidget::SentLine>& sent, const LineModel& model)
{
    QJsonArray fragments;
    for (const auto& line : sent) {
        const SubCtx::SubtitleDialog dialog = model.dialogAt(line.line.row());
        fragments.append(QJsonObject{{"lines", QJsonArray::fromStringList(line.text.split("\r\n"))},
                                     {"begin", dialog.start + 100},
                                     {"end", dialog.end + 100}});
    }
    return fragments;
}

QString writeYardstickFile(const QTemporaryDir& dir)
{
    const QString path = dir.filePath(QStringLiteral("yardstick.bin"));
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return QString();
    QByteArray block(1 << 20, '\0');
    // Only the low byte is kept, giving a pattern that repeats after 256 bytes.
    for (int i = 0; i < block.size(); ++i)
        block[i] = char(i * 31);
    for (int i = 0; i < 10; ++i)
        file.write(block);
    return path;
}

} // namespace

void BM_ForceAlignLines(benchmark::State& state)
{
    const QTemporaryDir dir;
    const QString yardstickFile = writeYardstickFile(dir);
    // Holds the same speaker and voice ids that fillLines writes, so the lines name voices that
    // the cache knows.
    AlignVoiceCache::instance().store(kLanguage, {{"xx-one", "One", {{"v1", "Voice 1"}, {"v2", "Voice 2"}}}});
    LineModel model;
    fillLines(model, int(state.range(0)));
    TimeProofreadWidget widget;
    widget.setSubtitleModel(&model, {});
    QList<TimeProofreadWidget::AlignGroup> groups;
    // This untimed pass supplies the sent lines and fragments, which then stay the same for all
    // iterations.
    widget.collectAlignGroups(groups);
    QList<TimeProofreadWidget::SentLine> sent;
    for (const auto& group : groups)
        sent << group.lines;
    const QJsonArray fragments = shiftedFragments(sent, model);

    double yardstick = 0;
    double collect = 0;
    double md5 = 0;
    double apply = 0;
    int changed = 0;
    for (auto _ : state) {
        // The yardstick runs next to the measured steps, so a slow spell of the machine tends to
        // weigh on both sides of the ratios.
        yardstick += secondsOfRun([&] { benchmark::DoNotOptimize(Common::fileMd5(yardstickFile)); });
        collect += secondsOfRun([&] { widget.collectAlignGroups(groups); });
        md5 += secondsOfRun([&] {
            benchmark::DoNotOptimize(TimeProofreadWidget::textMd5(QStringLiteral("0123456789abcdef"), 0, 20000000, true, groups));
        });
        apply += secondsOfRun([&] {
            // The result lists are new in each run, so their growth and release are part of the
            // apply time.
            QList<int> rows;
            QList<SubCtx::SubtitleDialog> lines;
            widget.applyFragments(sent, fragments, rows, lines);
            changed = rows.size();
        });
    }
    const double runs = double(state.iterations());
    state.counters["groups"] = groups.size();
    state.counters["changed"] = changed;
    // Seconds summed over the runs become milliseconds per run: 0.5 s over 25 runs is 20. The
    // ratios can divide the sums directly, since both cover the same number of runs.
    state.counters["yardstick_ms"] = yardstick * 1000 / runs;
    state.counters["collect_ratio"] = yardstick > 0 ? collect / yardstick : 0;
    state.counters["md5_ratio"] = yardstick > 0 ? md5 / yardstick : 0;
    state.counters["apply_ratio"] = yardstick > 0 ? apply / yardstick : 0;
}
BENCHMARK(BM_ForceAlignLines)->Arg(10000)->Unit(benchmark::kMillisecond);

ZORVUE_WIDGETS_BENCHMARK_MAIN();
