// Opening a project on the edit page until its table holds every line, beside the project
// manager opening the same file into a table model of its own: the page's share is what its
// reactions to the open add (labels, tags, archive, undo stack, video check). Sizes: a film of
// 1,500 lines and a series of 50,000.
//
// BM_WindowOpensProject opens it as the command line does, through the shown main window,
// beside the yardstick of the same iteration: the same lines' SRT read by a plain reader and a
// plain item model of as many rows and of the table's columns filled. BM_WindowImportsSrt opens
// that SRT on the edit page of the window as a new project (the import dialog answered, the
// project saved as a new file) beside the same yardstick. Both report the longest stretch the
// GUI thread went without turning its event loop, from the open until the work it handed to
// other threads has come back, and what the open leaves held once that work is done (held_MiB).
// Their memory figures are only meaningful for one benchmark run alone:
//   bench_editpageopen --benchmark_filter=BM_WindowOpensProject/50000
// BM_WindowLinesBesideRowShape sets what the window's lines hold beside a plain model of the
// table's row shape built in the same process.

#include "app/mainwindow.h"
#include "Frames/edit/editpagehost.h"
#include "Frames/edit/subtitleeditpage.h"
#include "bench/benchmain.h"
#include "bench/benchpage.h"
#include "bench/benchproject.h"
#include "bench/stallmeter.h"
#include "bench/plainsrt.h"
#include "bench/processmemory.h"
#include "document/subctx_time.h"
#include "tests/support/mainwindowtesting.h"
#include "core/globalsettings.h"
#include "document/projectdata.h"
#include "project/projectmanage.h"
#include "table/subtitletablemodel.h"
#include "table/subtitletableview.h"

#include <QApplication>
#include <QDateTime>
#include <QFile>
#include <QStandardItemModel>
#include <QTemporaryDir>
#include <QTime>

namespace {

// Every question is answered No; nothing is asked of a project that opens cleanly.
class SilentHost : public EditPageHost
{
public:
    int messageBox(const Common::MessageBoxRequest&) override { return 0; }
    void toast(QWidget*, const QString&, const QSize&, int) override {}
};

void BM_PageOpensProject(benchmark::State& state)
{
    initSettingsOnce();
    const int lines = int(state.range(0));
    const QString path = projectOf(lines);
    SilentHost host;
    SubtitleEditPage page;
    page.setHost(&host);
    for (auto _ : state) {
        if (!page.openSubtitle(path, true, false, false, false)
            || page.findChild<SubtitleTableView*>(QStringLiteral("subtitleTable"))
                       ->subtitleModel()
                       ->rowCount()
                   != lines)
            state.SkipWithError("the project did not open");
        state.PauseTiming();
        page.closeSubtitleFile(false);
        state.ResumeTiming();
    }
}
BENCHMARK(BM_PageOpensProject)->Arg(1500)->Arg(50000)->Unit(benchmark::kMillisecond);

void BM_Yardstick_ManagerOpensProject(benchmark::State& state)
{
    initSettingsOnce();
    const int lines = int(state.range(0));
    const QString path = projectOf(lines);
    SilentHost host;
    ProjectData data;
    SubtitleTableModel model;
    QString currentFile;
    QString video;
    ProjectManage manage(&data, &model, &currentFile, &video, nullptr, false, 2, &host);
    for (auto _ : state) {
        if (!manage.openProject(path, false) || model.rowCount() != lines)
            state.SkipWithError("the project did not open");
        state.PauseTiming();
        manage.unloadSubtitle(false);
        state.ResumeTiming();
    }
}
BENCHMARK(BM_Yardstick_ManagerOpensProject)->Arg(1500)->Arg(50000)->Unit(benchmark::kMillisecond);

// The lines of projectOf as an SRT file's bytes, both languages in each cue.
QByteArray plainSrtOf(int lines)
{
    QString text;
    for (int i = 0; i < lines; ++i) {
        const int start = i * 2000;
        text += QStringLiteral("%1\r\n%2 --> %3\r\n")
                    .arg(i + 1)
                    .arg(SubCtx::timeToString(start, QStringLiteral(",")),
                         SubCtx::timeToString(start + 1800, QStringLiteral(",")));
        text += QStringLiteral("Line %1 of the original, a sentence of average length.\r\n").arg(i);
        text += QStringLiteral("第%1行译文，长度一般的一句话。\r\n\r\n").arg(i);
    }
    return text.toUtf8();
}

void fillPlainModel(QStandardItemModel& model, const PlainCues& cues)
{
    for (int row = 0; row < cues.texts.size(); ++row) {
        QList<QStandardItem*> cells;
        cells.reserve(SubtitleTableModel::kColumnCount);
        for (int column = 0; column < SubtitleTableModel::kColumnCount; ++column)
            cells << new QStandardItem(column == 0 ? cues.texts.at(row)
                                                   : QString::number(cues.times.at(row).first));
        model.appendRow(cells);
    }
}

// Answers the import dialog of a subtitle as a two-language project saved as `projectPath`.
class ImportingHost : public SilentHost
{
public:
    bool importFile(const QString&, const SubCtx::SubtitleData&, const QString&, const QString&,
                    int, bool, QWidget*, ImportDialogResult& result) override
    {
        result.codecName = QStringLiteral("UTF-8");
        result.languages = TranslationProperty{0, 16, true, false};
        result.projectFilePath = projectPath;
        return true;
    }
    QString saveFileName(const QString&, const QString&, QWidget*) override
    {
        return projectPath;
    }

    QString projectPath;
};

// The same lines' SRT as a file, written once per size.
QString srtOf(int lines)
{
    static QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("series_%1.srt").arg(lines));
    if (!QFile::exists(path)) {
        QFile file(path);
        if (file.open(QIODevice::WriteOnly))
            file.write(plainSrtOf(lines));
    }
    return path;
}

// The window shown as at start-up, its message boxes answered No.
struct ShownWindow {
    ShownWindow()
    {
        initSettingsOnce();
        pointWebPagesAtClosedPort();
        Common::setMessageBoxHandler([](const Common::MessageBoxRequest&) { return 0; });
        window.show();
        QApplication::processEvents();
        page = window.findChild<SubtitleEditPage*>();
        model = page->findChild<SubtitleTableView*>(QStringLiteral("subtitleTable"))
                    ->subtitleModel();
    }
    MainWindow window;
    SubtitleEditPage* page = nullptr;
    SubtitleModelBase* model = nullptr;
};

Growth yardstickOf(const QByteArray& srt)
{
    QStandardItemModel plain;
    const Growth growth = growthOf([&] { fillPlainModel(plain, plainSrtRead(srt)); });
    benchmark::DoNotOptimize(plain.rowCount());
    return growth;
}

// The row shape the table's columns ask for, built plainly: every cell its own item with its
// text, its alignment and its refresh stamp, the cells of times and numbers their raw value too.
void fillRowShapeModel(QStandardItemModel& model, const PlainCues& cues)
{
    const auto textColumn = [](int column) {
        return column == SubtitleTableModel::DialogColumn
               || column == SubtitleTableModel::PostilColumn
               || column == SubtitleTableModel::DubTextColumn
               || column == SubtitleTableModel::DubRefTextColumn;
    };
    const qint64 stamp = QDateTime::currentMSecsSinceEpoch();
    for (int row = 0; row < cues.texts.size(); ++row) {
        QList<QStandardItem*> cells;
        cells.reserve(SubtitleTableModel::kColumnCount);
        for (int column = 0; column < SubtitleTableModel::kColumnCount; ++column) {
            auto* cell = new QStandardItem;
            if (textColumn(column)) {
                cell->setText(column == SubtitleTableModel::DialogColumn ? cues.texts.at(row)
                                                                         : QString());
                cell->setData(int(Qt::AlignLeft | Qt::AlignVCenter), Qt::TextAlignmentRole);
            } else {
                const int value = column == SubtitleTableModel::ToColumn
                                      ? cues.times.at(row).second
                                      : column == SubtitleTableModel::FromColumn
                                            ? cues.times.at(row).first
                                            : row + 1;
                cell->setText(QString::number(value));
                cell->setData(value, SubtitleModelBase::kRawValueRole);
                cell->setData(int(Qt::AlignCenter), Qt::TextAlignmentRole);
            }
            cell->setData(stamp, SubtitleModelBase::kTouchRole);
            cells << cell;
        }
        model.appendRow(cells);
    }
}

Growth rowShapeYardstickOf(const QByteArray& srt)
{
    QStandardItemModel plain;
    const Growth growth = growthOf([&] { fillRowShapeModel(plain, plainSrtRead(srt)); });
    benchmark::DoNotOptimize(plain.rowCount());
    return growth;
}

// Times `open` (the open and one turn of the event loop), then watches the GUI thread until
// the work handed elsewhere has come back, and closes the document again.
template <typename Open>
void measureOpens(benchmark::State& state, ShownWindow& shown, const QByteArray& srt,
                  const Open& open, Growth (*yardstickOfSrt)(const QByteArray&) = yardstickOf)
{
    const int lines = int(state.range(0));
    Growth opened;
    Growth yardstick;
    qint64 stallMs = 0;
    double heldMiB = 0;
    double closeSeconds = 0;
    for (auto _ : state) {
        yardstick = yardstickOfSrt(srt);
        {
            const StallMeter stalls;
            opened = growthOf([&] {
                open();
                QApplication::processEvents();
            });
            turnEventLoopUntilSettled();
            stallMs = stalls.longestMs();
        }
        state.counters["VmHWM_MiB"] = statusMiB("VmHWM:");
        settleMemory();
        heldMiB = statusMiB("VmRSS:") - opened.startMiB;
        if (shown.model->rowCount() != lines)
            state.SkipWithError("the document did not open");
        closeSeconds = secondsOfRun([&] {
            shown.page->closeSubtitleFile(false);
            QApplication::processEvents();
        });
        turnEventLoopUntilSettled();
    }
    reportGrowths(state, opened, yardstick);
    state.counters["held_MiB"] = heldMiB;
    state.counters["gui_stall_ms"] = double(stallMs);
    state.counters["close_ms"] = closeSeconds * 1000;
}

void BM_WindowOpensProject(benchmark::State& state)
{
    const int lines = int(state.range(0));
    const QString path = projectOf(lines);
    ShownWindow shown;
    measureOpens(state, shown, plainSrtOf(lines), [&] { shown.window.openProjectFile(path); });
}
BENCHMARK(BM_WindowOpensProject)->Arg(1500)->Arg(50000)->Unit(benchmark::kMillisecond)->UseRealTime();

// Imports an SRT of the run's line count as a project named `projectName`.
void measureImports(benchmark::State& state, const QString& projectName,
                    Growth (*yardstickOfSrt)(const QByteArray&))
{
    const int lines = int(state.range(0));
    const QString srt = srtOf(lines);
    ShownWindow shown;
    ImportingHost host;
    host.projectPath = QFileInfo(srt).absolutePath() + QLatin1Char('/') + projectName;
    shown.page->setHost(&host);
    measureOpens(
        state, shown, plainSrtOf(lines),
        [&] {
            // A project left from the last round would be offered instead of the import.
            QFile::remove(host.projectPath);
            shown.page->openSubtitle(srt, true, false, true, false);
        },
        yardstickOfSrt);
    shown.page->setHost(nullptr);
}

void BM_WindowImportsSrt(benchmark::State& state)
{
    measureImports(state, QStringLiteral("imported.zvuml"), yardstickOf);
}
BENCHMARK(BM_WindowImportsSrt)->Arg(1500)->Arg(50000)->Unit(benchmark::kMillisecond)->UseRealTime();

// A season's archive: an SRT of hundreds of thousands of lines imported as a project, and that
// project opened, beside the plain model of the table's row shape. A million lines take about
// four times as long and as much; run each alone for its memory figures:
//   bench_editpageopen --benchmark_filter=BM_WindowImportsArchive
void BM_WindowImportsArchive(benchmark::State& state)
{
    measureImports(state, QStringLiteral("archive.zvuml"), rowShapeYardstickOf);
}
BENCHMARK(BM_WindowImportsArchive)->Arg(250000)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(1);

void BM_WindowOpensArchiveProject(benchmark::State& state)
{
    const int lines = int(state.range(0));
    const QString path = projectOf(lines);
    ShownWindow shown;
    measureOpens(
        state, shown, plainSrtOf(lines), [&] { shown.window.openProjectFile(path); },
        rowShapeYardstickOf);
}
BENCHMARK(BM_WindowOpensArchiveProject)->Arg(250000)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(1);

// The whole process as a user runs it: the shown window idle ("idle_MiB", its resident size),
// then how far its peak rises while the row shape's model of as many rows is built
// ("shape_MiB") and while the window opens the project of that many lines ("lines_MiB"), in
// the same run, and each per line. Meaningful for one benchmark run alone:
//   bench_editpageopen --benchmark_filter=BM_WindowLinesBesideRowShape
void BM_WindowLinesBesideRowShape(benchmark::State& state)
{
    const int lines = int(state.range(0));
    const QString path = projectOf(lines);
    ShownWindow shown;
    turnEventLoopUntilSettled();
    settleMemory();
    const double idleMiB = statusMiB("VmRSS:");
    Growth shape;
    Growth opened;
    for (auto _ : state) {
        shape = rowShapeYardstickOf(plainSrtOf(lines));
        opened = growthOf([&] {
            shown.window.openProjectFile(path);
            turnEventLoopUntilSettled();
        });
        if (shown.model->rowCount() != lines)
            state.SkipWithError("the document did not open");
        shown.page->closeSubtitleFile(false);
        turnEventLoopUntilSettled();
    }
    state.counters["idle_MiB"] = idleMiB;
    state.counters["shape_MiB"] = shape.peakMiB;
    state.counters["lines_MiB"] = opened.peakMiB;
    state.counters["ratio"] = opened.peakMiB / shape.peakMiB;
    state.counters["shape_KiB_per_line"] = shape.peakMiB * 1024 / lines;
    state.counters["KiB_per_line"] = opened.peakMiB * 1024 / lines;
}
BENCHMARK(BM_WindowLinesBesideRowShape)->Arg(50000)->Unit(benchmark::kMillisecond)->Iterations(1);

} // namespace

ZORVUE_BENCHMARK_MAIN_OF(QApplication, {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    qputenv("QTWEBENGINE_DISABLE_SANDBOX", "1");
    QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts);
})
