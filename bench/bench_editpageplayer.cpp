// The edit page's work per player position at 50,000 lines, with the table following playback,
// beside the table model's own time lookup; a document of 50,000 lines loaded with the blocks
// of both timelines beside the table model's load alone; the GUI thread's share of the
// player's ASS preview of 50,000 lines beside the SRT writer's text of the same lines; and the
// time from an edit of one line until the preview file holds it, at 1,500 and 50,000 lines,
// beside the same lines written as ASS by a plain loop in the same iteration.

#include "Frames/edit/subtitleeditpage.h"
#include "bench/benchmain.h"
#include "bench/benchpage.h"
#include "bench/benchtiming.h"
#include "core/globalsettings.h"
#include "formats/subtitleparserbase.h"
#include "player/bakaplayer.h"
#include "table/subtitletablemodel.h"
#include "table/subtitletableview.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QPushButton>
#include <QTemporaryDir>
#include <QThreadPool>
#include <QTimer>

#include <memory>

namespace {

constexpr int kLines = 50000;

// Lines of two seconds every three seconds: a film of 41 hours, one line at most per position.
SubCtx::SubtitleData film(int lines = kLines)
{
    SubCtx::SubtitleData document;
    for (int i = 0; i < lines; ++i) {
        SubCtx::SubtitleDialog line;
        line.start = i * 3000;
        line.end = line.start + 2000;
        line.ext.original = QStringLiteral("line %1").arg(i);
        document.primaryPart.dialogs << line;
    }
    return document;
}

SubtitleTableModel* loadedPage(SubtitleEditPage& page)
{
    auto* model = qobject_cast<SubtitleTableModel*>(
        page.findChild<SubtitleTableView*>(QStringLiteral("subtitleTable"))->subtitleModel());
    model->load(film());
    model->sortRowIndex();
    QCoreApplication::processEvents();
    return model;
}

void BM_PositionUpdate(benchmark::State& state)
{
    initSettingsOnce();
    SubtitleEditPage page;
    loadedPage(page);
    page.setCurrentFile(QStringLiteral("/bench/film.srt"));
    page.findChild<QPushButton*>(QStringLiteral("dialogTrackButton"))->setChecked(true);
    auto* player = page.findChild<BakaPlayer*>(QStringLiteral("videoPlayer"));
    qint64 t = 0;
    for (auto _ : state) {
        t = (t + 1500) % (qint64(kLines) * 3000);
        player->setCurrentTime(t); // timeChanged: read-outs, offset and track-dialog step
    }
}
BENCHMARK(BM_PositionUpdate)->Unit(benchmark::kMicrosecond);

void BM_Yardstick_RowsAtTime(benchmark::State& state)
{
    initSettingsOnce();
    SubtitleEditPage page;
    SubtitleTableModel* model = loadedPage(page);
    int t = 0;
    for (auto _ : state) {
        t = (t + 1500) % (kLines * 3000);
        benchmark::DoNotOptimize(model->rowsAtTime(t));
    }
}
BENCHMARK(BM_Yardstick_RowsAtTime)->Unit(benchmark::kMicrosecond);

void BM_LoadWithBlocks(benchmark::State& state)
{
    initSettingsOnce();
    SubtitleEditPage page;
    auto* model = page.findChild<SubtitleTableView*>(QStringLiteral("subtitleTable"))->subtitleModel();
    const SubCtx::SubtitleData document = film();
    for (auto _ : state) {
        model->load(document);
        QCoreApplication::processEvents(); // the panels' deferred layout
    }
}
BENCHMARK(BM_LoadWithBlocks)->Unit(benchmark::kMillisecond)->Iterations(3);

void BM_Yardstick_ModelLoad(benchmark::State& state)
{
    initSettingsOnce();
    SubtitleTableView table;
    const SubCtx::SubtitleData document = film();
    for (auto _ : state) {
        table.subtitleModel()->load(document);
        QCoreApplication::processEvents();
    }
}
BENCHMARK(BM_Yardstick_ModelLoad)->Unit(benchmark::kMillisecond)->Iterations(3);

// Only what the GUI thread does counts: the call, and writing the script once it is made.
void BM_PreviewGuiTime(benchmark::State& state)
{
    initSettingsOnce();
    SubtitleEditPage page;
    SubCtx::SubtitleData document = film();
    document.format = 6;
    int i = 0;
    QElapsedTimer timer;
    for (auto _ : state) {
        // A changed line each time, so the file is written every time.
        document.primaryPart.dialogs[0].ext.original = QString::number(++i);
        timer.start();
        page.refreshPlayerSubtitle(document);
        qint64 gui = timer.nsecsElapsed();
        QThreadPool::globalInstance()->waitForDone();
        timer.start();
        QCoreApplication::processEvents();
        gui += timer.nsecsElapsed();
        state.SetIterationTime(gui / 1e9);
    }
}
BENCHMARK(BM_PreviewGuiTime)->Unit(benchmark::kMillisecond)->UseManualTime();

void BM_Yardstick_SrtText(benchmark::State& state)
{
    initSettingsOnce();
    const std::unique_ptr<SubtitleParserBase> parser(SubtitleParserBase::create(0));
    const SubCtx::SubtitleData document = film();
    QString text;
    for (auto _ : state) {
        parser->write(document, text, false, true, 0, false, false);
        benchmark::DoNotOptimize(text);
    }
}
BENCHMARK(BM_Yardstick_SrtText)->Unit(benchmark::kMillisecond);

// "h:mm:ss.cc", as a script's events give their times.
QString assTime(int ms)
{
    const int cs = ms / 10;
    return QStringLiteral("%1:%2:%3.%4")
        .arg(cs / 360000)
        .arg(cs / 6000 % 60, 2, 10, QLatin1Char('0'))
        .arg(cs / 100 % 60, 2, 10, QLatin1Char('0'))
        .arg(cs % 100, 2, 10, QLatin1Char('0'));
}

// The yardstick: the lines as a script with one style, made and written by a plain loop.
void writePlainAss(const SubCtx::SubtitleData& document, const QString& path)
{
    QString text = QStringLiteral(
        "[Script Info]\nScriptType: v4.00+\n\n[V4+ Styles]\nFormat: Name, Fontname, Fontsize\n"
        "Style: Default,Arial,20\n\n[Events]\nFormat: Layer, Start, End, Style, Name, MarginL, "
        "MarginR, MarginV, Effect, Text\n");
    for (const SubCtx::SubtitleDialog& line : document.primaryPart.dialogs)
        text += QStringLiteral("Dialogue: 0,%1,%2,Default,,0,0,0,,%3\n")
                    .arg(assTime(line.start), assTime(line.end), line.ext.original);
    QFile file(path);
    if (file.open(QIODevice::WriteOnly))
        file.write(QByteArray("\xEF\xBB\xBF") + text.toUtf8());
}

// Whether the first kilobytes of the preview file, where the first line is, hold `text`.
bool previewHeadHolds(const QString& text)
{
    QFile file(SubtitleEditPage::renderedSubtitleFile());
    return file.open(QIODevice::ReadOnly) && QString::fromUtf8(file.read(8192)).contains(text);
}

// Turns the event loop until the preview holds `text`, at most 20 s.
bool waitForPreview(const QString& text)
{
    QElapsedTimer waited;
    waited.start();
    while (!previewHeadHolds(text) && waited.elapsed() < 20000)
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
    return previewHeadHolds(text);
}

// From an edit of the first line, as the ASS editor sends it, until the preview file holds it:
// the wait for the edits that follow it, the copy of the document, its script made and written.
void BM_EditToPreviewWritten(benchmark::State& state)
{
    initSettingsOnce();
    const int lines = int(state.range(0));
    EditPageTestHost host;
    SubtitleEditPage page;
    page.setHost(&host);
    SubCtx::SubtitleData document = film(lines);
    document.format = 6;
    pageModel(page)->load(document);
    page.setCurrentFile(QStringLiteral("/bench/film.zvuml"));
    // Whatever the page's own timers do, the loop below wakes up often.
    QTimer wake;
    wake.start(5);
    if (!waitForPreview(QStringLiteral(",line 0\r\n")))
        state.SkipWithError("the loaded lines never reached the preview");
    const QTemporaryDir dir;
    const QString plainPath = dir.filePath(QStringLiteral("plain.ass"));
    double oursSeconds = 0;
    double plainSeconds = 0;
    int edit = 0;
    for (auto _ : state) {
        const QString text = QStringLiteral("edit %1").arg(++edit);
        SubCtx::SubtitleDialog line = pageModel(page)->dialogAt(0);
        line.ext.original = text;
        bool written = false;
        const double ours = secondsOfRun([&] {
            page.modifyRowTexts(0, QString(), text, line);
            written = waitForPreview(text);
        });
        if (!written)
            state.SkipWithError("the preview never held the edit");
        document.primaryPart.dialogs[0].ext.original = text;
        const double plain = secondsOfRun([&] { writePlainAss(document, plainPath); });
        state.SetIterationTime(ours);
        oursSeconds += ours;
        plainSeconds += plain;
    }
    state.counters["plain_ms"] = plainSeconds * 1000 / edit;
    state.counters["x_plain"] = oursSeconds / plainSeconds;
}
BENCHMARK(BM_EditToPreviewWritten)
    ->Arg(1500)
    ->Arg(50000)
    ->Unit(benchmark::kMillisecond)
    ->UseManualTime()
    ->MinTime(2.0);

} // namespace

ZORVUE_WIDGETS_BENCHMARK_MAIN()
