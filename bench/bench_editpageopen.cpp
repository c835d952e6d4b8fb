// Opening a project on the edit page until its table holds every line, beside the project
// manager opening the same file into a table model of its own: the page's share is what its
// reactions to the open add (labels, tags, archive, undo stack, video check). Sizes: a film of
// 1,500 lines and a series of 50,000.
//
// BM_WindowOpensProject opens it as the command line does, through the shown main window,
// beside the yardstick of the same iteration: the same lines' SRT read by a plain reader and a
// plain item model of as many rows and of the table's columns filled. Its memory figures are
// peaks and only meaningful for that benchmark run alone:
//   bench_editpageopen --benchmark_filter=BM_WindowOpensProject

#include "app/mainwindow.h"
#include "Frames/edit/editpagehost.h"
#include "Frames/edit/subtitleeditpage.h"
#include "bench/benchmain.h"
#include "bench/benchpage.h"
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
#include <QMap>
#include <QStandardItemModel>
#include <QTemporaryDir>

namespace {

// Every question is answered No; nothing is asked of a project that opens cleanly.
class SilentHost : public EditPageHost
{
public:
    int messageBox(const Common::MessageBoxRequest&) override { return 0; }
    void toast(QWidget*, const QString&, const QSize&, int) override {}
};

// One two-language project of `lines` lines, written once per size.
QString projectOf(int lines)
{
    static QTemporaryDir dir;
    static QMap<int, QString> written;
    if (written.contains(lines))
        return written.value(lines);
    SubCtx::SubtitleData document;
    document.format = 6;
    document.languages = TranslationProperty{0, 16, true, false};
    for (int i = 0; i < lines; ++i) {
        SubCtx::SubtitleDialog line;
        line.start = i * 2000;
        line.end = line.start + 1800;
        line.ext.original = QStringLiteral("Line %1 of the original, a sentence of average length.").arg(i);
        line.ext.translation = QStringLiteral("第%1行译文，长度一般的一句话。").arg(i);
        document.primaryPart.dialogs << line;
    }
    GlobalSettings::instance()->translationProperty = document.languages;
    const QString path = dir.filePath(QStringLiteral("project_%1.zvuml").arg(lines));
    ProjectManage::writeDocumentFile(document, path, 2, true);
    written.insert(lines, path);
    return path;
}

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

void BM_WindowOpensProject(benchmark::State& state)
{
    initSettingsOnce();
    pointWebPagesAtClosedPort();
    const int lines = int(state.range(0));
    const QString path = projectOf(lines);
    const QByteArray srt = plainSrtOf(lines);
    Common::setMessageBoxHandler([](const Common::MessageBoxRequest&) { return 0; });
    MainWindow window;
    window.show();
    QApplication::processEvents();
    auto* page = window.findChild<SubtitleEditPage*>();
    SubtitleModelBase* model =
        page->findChild<SubtitleTableView*>(QStringLiteral("subtitleTable"))->subtitleModel();
    Growth open;
    Growth yardstick;
    double closeSeconds = 0;
    for (auto _ : state) {
        {
            QStandardItemModel plain;
            yardstick = growthOf([&] { fillPlainModel(plain, plainSrtRead(srt)); });
            benchmark::DoNotOptimize(plain.rowCount());
        }
        open = growthOf([&] {
            window.openProjectFile(path);
            QApplication::processEvents();
        });
        if (model->rowCount() != lines)
            state.SkipWithError("the project did not open");
        closeSeconds = secondsOfRun([&] {
            page->closeSubtitleFile(false);
            QApplication::processEvents();
        });
    }
    reportGrowths(state, open, yardstick);
    state.counters["close_ms"] = closeSeconds * 1000;
}
BENCHMARK(BM_WindowOpensProject)->Arg(1500)->Arg(50000)->Unit(benchmark::kMillisecond)->UseRealTime();

} // namespace

ZORVUE_BENCHMARK_MAIN_OF(QApplication, {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    qputenv("QTWEBENGINE_DISABLE_SANDBOX", "1");
    QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts);
})
