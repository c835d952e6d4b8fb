// The manual timing page's heavy steps beside their yardsticks in the same run: opening a
// 50,000-line project until table and timeline hold every line, against the project manager
// loading it into a table model of its own; the waveform plus spectrum of a two-hour file,
// against ffmpeg decoding the same file to nothing; and the buffer tick after one edit of that
// project, against the project reader writing the same document once into memory.

#include "Frames/defaultprojectmanagehost.h"
#include "Frames/timing/manualtimeproofreadwidget.h"
#include "bench/benchmain.h"
#include "bench/benchpage.h"
#include "core/common_paths.h"
#include "core/globalsettings.h"
#include "formats/zvuparser.h"
#include "document/projectdata.h"
#include "project/autosavewriter.h"
#include "project/projectmanage.h"
#include "table/subtitletablemodel.h"
#include "table/subtitletableview.h"
#include "timeline/axiscontainer.h"
#include "timeline/axispanelwave.h"
#include "widgets/common_boxes.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTimer>

namespace {

constexpr int kLines = 50000;

QTemporaryDir& workDir()
{
    static QTemporaryDir dir;
    return dir;
}

void prepareOnce()
{
    initSettingsOnce();
    static DefaultProjectManageHost host;
    ProjectManageHost::setDefaultHost(&host);
    Common::setMessageBoxHandler([](const Common::MessageBoxRequest&) { return 0; });
}

QString projectFile()
{
    static const QString path = [] {
        SubCtx::SubtitleData document;
        document.format = 6;
        document.languages = TranslationProperty{0, 16, true, false};
        for (int i = 0; i < kLines; ++i) {
            SubCtx::SubtitleDialog line;
            line.start = i * 2000;
            line.end = line.start + 1800;
            line.ext.original =
                QStringLiteral("Line %1 of the original, a sentence of average length.").arg(i);
            line.ext.translation = QStringLiteral("第%1行译文，长度一般的一句话。").arg(i);
            document.primaryPart.dialogs << line;
        }
        GlobalSettings::instance()->translationProperty = document.languages;
        const QString file = workDir().filePath(QStringLiteral("lines.zvuml"));
        ProjectManage::writeDocumentFile(document, file, 1, true);
        return file;
    }();
    return path;
}

QString twoHourAudio()
{
    static const QString path = [] {
        const QString file = workDir().filePath(QStringLiteral("two_hours.m4a"));
        int code = -1;
        Common::runProcess(Common::toolPath(QStringLiteral("ffmpeg")),
                           {"-v", "error", "-f", "lavfi", "-i",
                            "sine=frequency=330:sample_rate=16000:duration=7200", "-c:a", "aac",
                            "-b:a", "24k", "-y", file},
                           600000, &code);
        return code == 0 ? file : QString();
    }();
    return path;
}

void BM_PageOpensProject(benchmark::State& state)
{
    prepareOnce();
    const QString path = projectFile();
    ManualTimeProofreadWidget page;
    auto* table = page.findChild<SubtitleTableView*>(QStringLiteral("subtitleTable"));
    auto* panel = qobject_cast<AxisPanelWave*>(
        page.findChild<AxisContainer*>(QStringLiteral("axisContainer"))->axisPanel());
    for (auto _ : state) {
        page.openProject(path);
        // The posted layout of the blocks belongs to the open.
        QCoreApplication::processEvents();
        if (table->subtitleModel()->rowCount() != kLines || panel->allBlocks().size() != kLines)
            state.SkipWithError("the project did not open");
        state.PauseTiming();
        page.closeProject();
        QCoreApplication::processEvents();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_PageOpensProject)->Unit(benchmark::kMillisecond);

void BM_Yardstick_ModelLoadsProject(benchmark::State& state)
{
    prepareOnce();
    const QString path = projectFile();
    ProjectData data;
    SubtitleTableModel model;
    QString currentFile;
    QString video;
    ProjectManage manage(&data, &model, &currentFile, &video, nullptr, true, 1);
    for (auto _ : state) {
        if (!manage.openProject(path, false) || model.rowCount() != kLines)
            state.SkipWithError("the project did not open");
        state.PauseTiming();
        manage.unloadSubtitle(false);
        state.ResumeTiming();
    }
}
BENCHMARK(BM_Yardstick_ModelLoadsProject)->Unit(benchmark::kMillisecond);

// From the click until both images are on the panel.
void BM_PageDrawsWaveformAndSpectrum(benchmark::State& state)
{
    prepareOnce();
    const QString audio = twoHourAudio();
    if (audio.isEmpty()) {
        state.SkipWithError("no two-hour file");
        return;
    }
    ManualTimeProofreadWidget page;
    page.openVideo(audio);
    auto* button = page.findChild<QPushButton*>(QStringLiteral("generateWavesButton"));
    for (auto _ : state) {
        QEventLoop loop;
        int reports = 0;
        QObject::connect(&page, &ManualTimeProofreadWidget::generateGram, &loop,
                         [&loop, &reports] {
                             if (++reports == 2)
                                 loop.quit();
                         });
        button->click();
        loop.exec();
        // The frame hides only when both images reached the panel.
        if (!button->parentWidget()->isHidden())
            state.SkipWithError("an image failed");
        state.PauseTiming();
        page.resetMediaSide();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_PageDrawsWaveformAndSpectrum)->Iterations(1)->Unit(benchmark::kMillisecond);

void BM_Yardstick_FFmpegNullDecode(benchmark::State& state)
{
    prepareOnce();
    const QString audio = twoHourAudio();
    for (auto _ : state) {
        int code = -1;
        Common::runProcess(Common::toolPath(QStringLiteral("ffmpeg")),
                           {"-v", "error", "-i", audio, "-f", "null", "-"}, 600000, &code);
        if (code != 0)
            state.SkipWithError("ffmpeg failed");
    }
}
BENCHMARK(BM_Yardstick_FFmpegNullDecode)->Iterations(1)->Unit(benchmark::kMillisecond);

// One text commit, then the tick: the time the GUI thread spends in it. The copies are written on
// a pool thread, waited for outside the measure.
void BM_PageBufferTickAfterEdit(benchmark::State& state)
{
    prepareOnce();
    const QString path = projectFile();
    ManualTimeProofreadWidget page;
    auto* table = page.findChild<SubtitleTableView*>(QStringLiteral("subtitleTable"));
    page.openProject(path);
    QCoreApplication::processEvents();
    if (table->subtitleModel()->rowCount() != kLines) {
        state.SkipWithError("the project did not open");
        return;
    }
    auto* writer = page.findChild<AutoSaveWriter*>();
    int edits = 0;
    for (auto _ : state) {
        state.PauseTiming();
        emit table->dialogTextCommitted(kLines / 2, QStringLiteral("edit %1").arg(++edits));
        state.ResumeTiming();
        page.onBufferSubTimeout();
        state.PauseTiming();
        writer->waitForWrite();
        QCoreApplication::processEvents();
        state.ResumeTiming();
    }
    if (!QFileInfo::exists(path + QStringLiteral(".~a~")))
        state.SkipWithError("no autosave copy");
}
BENCHMARK(BM_PageBufferTickAfterEdit)->Unit(benchmark::kMillisecond);

// The whole tick, until both copies are on disk.
void BM_PageBufferTickWritten(benchmark::State& state)
{
    prepareOnce();
    const QString path = projectFile();
    ManualTimeProofreadWidget page;
    auto* table = page.findChild<SubtitleTableView*>(QStringLiteral("subtitleTable"));
    page.openProject(path);
    QCoreApplication::processEvents();
    auto* writer = page.findChild<AutoSaveWriter*>();
    int edits = 0;
    for (auto _ : state) {
        state.PauseTiming();
        emit table->dialogTextCommitted(kLines / 2, QStringLiteral("edit %1").arg(++edits));
        state.ResumeTiming();
        page.onBufferSubTimeout();
        writer->waitForWrite();
        QCoreApplication::processEvents();
    }
}
BENCHMARK(BM_PageBufferTickWritten)->Unit(benchmark::kMillisecond);

void BM_Yardstick_ZvuParserWritesDocument(benchmark::State& state)
{
    prepareOnce();
    ProjectData data;
    SubtitleTableModel model;
    QString currentFile;
    QString video;
    ProjectManage manage(&data, &model, &currentFile, &video, nullptr, true, 1);
    if (!manage.openProject(projectFile(), false)) {
        state.SkipWithError("the project did not open");
        return;
    }
    SubCtx::SubtitleData document;
    manage.currentSubtitleData(document, false);
    ZvuParser parser;
    parser.setTranslationProperty(document.languages);
    for (auto _ : state) {
        QString text;
        parser.save(document, text, false, false, 0, false, false);
        benchmark::DoNotOptimize(text);
    }
}
BENCHMARK(BM_Yardstick_ZvuParserWritesDocument)->Unit(benchmark::kMillisecond);

} // namespace

ZORVUE_WIDGETS_BENCHMARK_MAIN()
