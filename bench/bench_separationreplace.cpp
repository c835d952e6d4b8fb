// Replace selected of the separation page on two hours of 16 kHz mono music (five minutes from
// the input's own sound), against one ffmpeg run that makes the same cut and join with a filter
// graph. Report the ratio of the two times.

#include "bench/benchmain.h"
#include "bench/childprocess.h"

#include "Frames/dubbing/spleeterguipage.h"
#include "core/common_paths.h"
#include "timeline/audiowaveformitemwidget.h"
#include "timeline/audiowaveformwidget.h"

#include <QComboBox>
#include <QDir>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QLabel>
#include <QPushButton>
#include <QTableWidget>

namespace {

// Times a replacement made by clicking through a real SpleeterGuiPage, and the same edit made by a
// single ffmpeg command. Both benchmarks take their audio from input(), which generates it on
// first use in a temporary folder they share. The page loads its waveforms while events are
// processed, so the first benchmark waits for them before the loop and again after each click.
constexpr int kSeconds = 2 * 60 * 60;
// Both bounds are whole seconds, 3600 and 3900, so the yardstick's division by 1000 loses nothing
// and cuts at the same places.
constexpr int kStartMs = 60 * 60 * 1000;
constexpr int kEndMs = 65 * 60 * 1000;

QTemporaryDir& folder()
{
    // Created on first use and removed with its contents at exit, so the generated files last for
    // both benchmarks.
    static QTemporaryDir dir;
    return dir;
}

bool makeAudio(const QString& path, const QString& source)
{
    return runChild({"ffmpeg", "-v", "error", "-nostdin", "-f", "lavfi", "-i", source, "-ac", "1", "-c:a", "flac",
                     "-y", path})
        .succeeded;
}

// The film's sound and its music of two hours; the other two versions only have to exist.
QString input()
{
    // Runs once per process. A failure is kept too: the path stays empty, and each benchmark that
    // asks for it skips with an error.
    static const QString path = [] {
        const QString film = folder().filePath(QStringLiteral("film.flac"));
        if (!makeAudio(film, QStringLiteral("sine=f=220:r=16000:d=%1").arg(kSeconds)))
            return QString();
        // The page's own naming function gives the path, so the files lie where the page expects
        // its results for this film.
        const QString music = SpleeterGuiPage::resultFilePath(film, QStringLiteral("accompaniment"), 0);
        if (!makeAudio(music, QStringLiteral("anoisesrc=d=%1:c=pink:r=16000:a=0.2").arg(kSeconds)))
            return QString();
        for (int i = 1; i < 3; ++i) {
            if (!makeAudio(SpleeterGuiPage::resultFilePath(film, QStringLiteral("accompaniment"), i),
                           QStringLiteral("sine=f=330:r=16000:d=5")))
                return QString();
        }
        return film;
    }();
    return path;
}

// Processes events in passes of up to 50 ms until the condition holds or ten minutes have gone by.
// The last done() also counts a condition met during the final pass.
bool waitUntil(const std::function<bool()>& done)
{
    QElapsedTimer clock;
    clock.start();
    while (!done() && clock.elapsed() < 600000)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
    return done();
}

void BM_ReplaceSelected(benchmark::State& state)
{
    // Has to come before the first input() call, which already runs ffmpeg.
    qputenv("PATH", QFile::encodeName(QCoreApplication::applicationDirPath() + "/../bin") + ":" + qgetenv("PATH"));
    QDir().mkpath(Common::tempPath());
    if (input().isEmpty()) {
        state.SkipWithError("ffmpeg could not make the audio");
        return;
    }
    SpleeterGuiPage page;
    page.setInputFile(input());
    QTableWidget* table = page.inputTable();
    const bool loaded = waitUntil([&] {
        // The row count is tested first, so rowItem() is asked for rows 0 and 1 only once all four
        // rows are there.
        return table->rowCount() == 4 && page.rowItem(table, 0)->waveformWidget()->isWaveformLoaded()
            && page.rowItem(table, 1)->waveformWidget()->isWaveformLoaded();
    });
    if (!loaded) {
        state.SkipWithError("the rows did not load");
        return;
    }
    page.findChild<QComboBox*>(QStringLiteral("comboBox"))->setCurrentIndex(0);
    AudioWaveformWidget* source = page.rowItem(table, 0)->waveformWidget();
    auto* button = page.findChild<QPushButton*>(QStringLiteral("replaceSelectedButton"));
    auto* notice = page.findChild<QLabel*>(QStringLiteral("inputOpNotifyLabel"));
    for (auto _ : state) {
        // Selected anew for each click, with the times converted at the widget's current scale.
        source->setSelectedPixelRange({source->timeToPixels(kStartMs), source->timeToPixels(kEndMs)});
        button->click();
        if (notice->text() != QLatin1String("Replace success")) {
            state.SkipWithError("the replacement failed");
            return;
        }
        // The music row makes its waveform again before it can be patched once more.
        state.PauseTiming();
        AudioWaveformWidget* music = page.rowItem(table, 1)->waveformWidget();
        waitUntil([music] { return !music->isRunning() && music->isWaveformLoaded(); });
        state.ResumeTiming();
    }
}
// Wall-clock time is used because work done in child processes does not show in this process's CPU
// time.
BENCHMARK(BM_ReplaceSelected)->Unit(benchmark::kMillisecond)->Iterations(3)->UseRealTime();

void BM_OneFFmpegRunYardstick(benchmark::State& state)
{
    if (input().isEmpty()) {
        state.SkipWithError("ffmpeg could not make the audio");
        return;
    }
    const QString music = SpleeterGuiPage::resultFilePath(input(), QStringLiteral("accompaniment"), 0);
    const QString start = QString::number(kStartMs / 1000);
    const QString end = QString::number(kEndMs / 1000);
    // Input 0 is the music and input 1 the film: music 0 to 3600 s, film 3600 to 3900 s, then
    // music from 3900 s, which joins to 3600 + 300 + 3300 = 7200 s. asetpts restarts each piece at
    // zero, as concat expects.
    const QString graph = QStringLiteral("[0]atrim=end=%1,asetpts=N/SR/TB[a];[1]atrim=%1:%2,asetpts=N/SR/TB[b];"
                                         "[0]atrim=start=%2,asetpts=N/SR/TB[c];[a][b][c]concat=n=3:v=0:a=1")
                              .arg(start, end);
    const QString output = folder().filePath(QStringLiteral("joined.flac"));
    for (auto _ : state) {
        // The order of the two -i options decides what [0] and [1] mean in the graph. -y lets each
        // iteration overwrite the same output file.
        if (!runChild({"ffmpeg", "-v", "error", "-nostdin", "-i", music, "-i", input(), "-filter_complex", graph,
                       "-sample_fmt", "s16", "-y", output})
                 .succeeded) {
            state.SkipWithError("ffmpeg failed");
            return;
        }
    }
}
BENCHMARK(BM_OneFFmpegRunYardstick)->Unit(benchmark::kMillisecond)->Iterations(3)->UseRealTime();

} // namespace

ZORVUE_WIDGETS_BENCHMARK_MAIN()
