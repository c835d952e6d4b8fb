// The subtitle timelines on a feature film: placing 1,500 and 50,000 lines in rows up to the
// end of the relayout (beside the plain scan of every row as the yardstick), the periodic
// re-layout of lines out of time order, one paint of a 1920 x 330 view, and making and loading
// a two-hour timeline picture with its peak memory.

#include "bench/benchmain.h"
#include "bench/benchtiming.h"
#include "timeline/axisimage.h"
#include "timeline/axispanelwave.h"
#include "timeline/blockrows.h"

#include <QApplication>
#include <QFile>
#include <QPainter>
#include <QTemporaryDir>

#include <memory>
#include <vector>

namespace {

QTemporaryDir& workDir()
{
    static QTemporaryDir dir;
    return dir;
}

// Lines of 1.5 to 3.5 s one after another; every seventh overlaps the one before.
std::vector<DialogBlock> filmLines(int count)
{
    std::vector<DialogBlock> lines(static_cast<size_t>(count));
    int time = 0;
    for (int i = 0; i < count; ++i) {
        DialogBlock& line = lines[size_t(i)];
        line.key = reinterpret_cast<BlockKeyType>(quintptr(i + 1));
        line.start = i % 7 == 6 ? time - 800 : time;
        line.end = line.start + 1500 + (i * 37) % 2000;
        line.original = QStringLiteral("Line %1 of the film").arg(i);
        time = line.end + 100;
    }
    return lines;
}

void waitForRelayout(SubtitleAxisPanel& panel)
{
    while (!panel.anchorBlock())
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
}

void addAll(SubtitleAxisPanel& panel, const std::vector<DialogBlock>& lines)
{
    for (const DialogBlock& line : lines)
        panel.addBlock(new DialogBlock(line));
}

// The placement every block would get from a scan of every block of every row.
int scanRows(std::vector<DialogBlock>& lines)
{
    std::vector<std::vector<const DialogBlock*>> rows;
    for (const DialogBlock& b : lines) {
        bool placed = false;
        for (auto& row : rows) {
            bool clash = false;
            for (const DialogBlock* p : row) {
                if (BlockRows::overlaps(b, *p)) {
                    clash = true;
                    break;
                }
            }
            if (!clash) {
                row.push_back(&b);
                placed = true;
                break;
            }
        }
        if (!placed)
            rows.push_back({&b});
    }
    return int(rows.size());
}

void BM_AddBlocksUntilRelayout(benchmark::State& state)
{
    const std::vector<DialogBlock> lines = filmLines(int(state.range(0)));
    for (auto _ : state) {
        AxisPanelWave panel;
        addAll(panel, lines);
        waitForRelayout(panel);
        benchmark::DoNotOptimize(panel.rowCount());
        state.PauseTiming();
        state.counters["rows"] = panel.rowCount();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_AddBlocksUntilRelayout)->Arg(1500)->Arg(50000)->Unit(benchmark::kMillisecond);

void BM_RowsScanYardstick(benchmark::State& state)
{
    std::vector<DialogBlock> lines = filmLines(int(state.range(0)));
    for (auto _ : state)
        benchmark::DoNotOptimize(scanRows(lines));
}
BENCHMARK(BM_RowsScanYardstick)->Arg(1500)->Arg(50000)->Unit(benchmark::kMillisecond);

void BM_RowsOrdered(benchmark::State& state)
{
    std::vector<DialogBlock> lines = filmLines(int(state.range(0)));
    for (auto _ : state) {
        BlockRows rows;
        for (DialogBlock& line : lines)
            rows.add(&line);
        benchmark::DoNotOptimize(rows.count());
    }
}
BENCHMARK(BM_RowsOrdered)->Arg(1500)->Arg(50000)->Unit(benchmark::kMillisecond);

// The page puts every timeline's rows back in order every few seconds, here on lines out of time
// order, as a series often is; BM_RowsScanYardstick is its yardstick.
void BM_SyncBlockOrderOutOfTimeOrder(benchmark::State& state)
{
    const std::vector<DialogBlock> lines = filmLines(int(state.range(0)));
    std::vector<DialogBlock> shuffled(lines.size());
    for (size_t i = 0; i < lines.size(); ++i)
        shuffled[(i * 7919) % lines.size()] = lines[i];
    AxisPanelWave panel;
    addAll(panel, shuffled);
    waitForRelayout(panel);
    for (auto _ : state)
        panel.syncBlockOrder();
}
BENCHMARK(BM_SyncBlockOrderOutOfTimeOrder)->Arg(1500)->Arg(50000)->Unit(benchmark::kMillisecond);

// A two-hour picture at 50 px per second, 128 rows with transparent bands above and below.
QString twoHourPng()
{
    static const QString path = [] {
        const QString file = workDir().filePath(QStringLiteral("film.png"));
        QImage picture(360000, 128, QImage::Format_ARGB32);
        picture.fill(Qt::transparent);
        QPainter painter(&picture);
        for (int x = 0; x < picture.width(); x += 3)
            painter.fillRect(x, 64 - (x % 40), 2, 2 * (x % 40) + 1, QColor(80, 200, 255));
        painter.end();
        picture.save(file, "PNG", 90);
        return file;
    }();
    return path;
}

qint64 peakKilobytes()
{
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return 0;
    for (const QByteArray& line : status.readAll().split('\n')) {
        if (line.startsWith("VmHWM:"))
            return line.mid(6).trimmed().split(' ').first().toLongLong();
    }
    return 0;
}

qint64 currentKilobytes()
{
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return 0;
    for (const QByteArray& line : status.readAll().split('\n')) {
        if (line.startsWith("VmRSS:"))
            return line.mid(6).trimmed().split(' ').first().toLongLong();
    }
    return 0;
}

void resetPeak()
{
    QFile refs(QStringLiteral("/proc/self/clear_refs"));
    if (refs.open(QIODevice::WriteOnly))
        refs.write("5");
}

void BM_AxisImageCreateTwoHours(benchmark::State& state)
{
    const QString png = twoHourPng();
    for (auto _ : state) {
        resetPeak();
        const qint64 base = currentKilobytes();
        const AxisImage image = AxisImage::create(png, 360000, 128);
        state.PauseTiming();
        state.counters["peak_MB"] = double(peakKilobytes() - base) / 1024;
        state.counters["rows"] = image.height();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_AxisImageCreateTwoHours)->Unit(benchmark::kMillisecond)->Iterations(3);

void BM_AxisImageAcquireTwoHours(benchmark::State& state)
{
    AxisImage image = AxisImage::create(twoHourPng(), 360000, 128);
    for (auto _ : state) {
        resetPeak();
        const qint64 base = currentKilobytes();
        image.acquirePixels();
        state.PauseTiming();
        state.counters["peak_MB"] = double(peakKilobytes() - base) / 1024;
        image.releasePixels();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_AxisImageAcquireTwoHours)->Unit(benchmark::kMillisecond)->Iterations(5);

void BM_PaintView50000(benchmark::State& state)
{
    auto image = QSharedPointer<AxisImage>::create(AxisImage::create(twoHourPng(), 360000, 128));
    AxisPanelWave panel;
    panel.setWaveImage(image, 50);
    panel.setSpectrumImage(image, 50);
    addAll(panel, filmLines(50000));
    waitForRelayout(panel);
    panel.setPanelMinimumHeight(330);
    panel.setSelectionRange(3600000, 3610000);
    panel.setPlayTime(3605000);
    panel.setAxisFlag(3604000);
    const QRect view(panel.timeToPixels(3590000), 0, 1920, 330);
    panel.selectBlock(panel.blockAt(3600000) ? panel.blockAt(3600000)->key : nullptr);
    QImage canvas(view.size(), QImage::Format_ARGB32_Premultiplied);
    for (auto _ : state) {
        panel.render(&canvas, QPoint(), QRegion(view), QWidget::DrawChildren);
        benchmark::DoNotOptimize(canvas.constBits());
    }
}
BENCHMARK(BM_PaintView50000)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    if (!workDir().isValid())
        return 1;
    qputenv("ZORVU_DATA_ROOT", QFile::encodeName(workDir().path()));
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    return runRegisteredBenchmarks(argc, argv);
}
