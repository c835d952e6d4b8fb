// The current line and saving on the edit page, at 1,500 and 50,000 lines: a keystroke in the
// original box until its command is pushed, beside pushing the same command directly; the GUI
// thread's part of one autosave tick, beside taking the table's lines alone; and a save, beside
// writing the same document with the project writer.

#include "Frames/edit/subtitleeditpage.h"
#include "bench/benchmain.h"
#include "core/globalsettings.h"
#include "project/projectmanage.h"
#include "table/modifysubtitlecommand.h"
#include "table/subtitlemodelbase.h"
#include "table/subtitletableview.h"

#include <QCoreApplication>
#include <QPlainTextEdit>
#include <QTemporaryDir>
#include <QThreadPool>
#include <QUndoStack>
#include <QUuid>

#include <memory>

namespace {

void initSettingsOnce()
{
    static const bool done = [] {
        GlobalSettings::instance()->init();
        GlobalSettings::instance()->translationProperty = TranslationProperty{0, 16, true, false};
        return true;
    }();
    (void)done;
}

SubCtx::SubtitleData document(int lines)
{
    SubCtx::SubtitleData doc;
    doc.format = 6;
    doc.languages = GlobalSettings::instance()->translationProperty;
    doc.primaryPart.id = QStringLiteral("1");
    for (int i = 0; i < lines; ++i) {
        SubCtx::SubtitleDialog line;
        line.start = i * 2000;
        line.end = line.start + 1800;
        line.ext.original = QStringLiteral("Line %1 of the original, as long as a line goes").arg(i);
        line.ext.translation = QStringLiteral("Zeile %1 der Übersetzung, so lang wie eine").arg(i);
        line.key = QUuid::createUuid().toString();
        doc.primaryPart.dialogs << line;
    }
    return doc;
}

// A page holding the project of `lines` lines, the middle line current.
struct LoadedPage {
    explicit LoadedPage(int lines)
    {
        initSettingsOnce();
        const SubCtx::SubtitleData doc = document(lines);
        path = dir.filePath(QStringLiteral("film.zvuml"));
        ProjectManage::writeDocumentAs(doc, path, 2, 6, doc.languages, true);
        page.projectData().loadParts(doc, path);
        table()->subtitleModel()->load(doc);
        page.setCurrentFile(path);
        table()->selectRow(lines / 2);
        page.onCurDialogChanged(lines / 2);
    }
    SubtitleTableView* table()
    {
        return page.findChild<SubtitleTableView*>(QStringLiteral("subtitleTable"));
    }

    QTemporaryDir dir;
    QString path;
    SubtitleEditPage page;
};

void BM_Keystroke(benchmark::State& state)
{
    LoadedPage loaded(int(state.range(0)));
    QPlainTextEdit* box = loaded.page.originalEdit();
    for (auto _ : state)
        box->insertPlainText(QStringLiteral("a"));
    state.counters["commands"] = loaded.page.undoStack()->count();
}
BENCHMARK(BM_Keystroke)->Arg(1500)->Arg(50000)->Unit(benchmark::kMillisecond);

void BM_Yardstick_PushCommand(benchmark::State& state)
{
    LoadedPage loaded(int(state.range(0)));
    const int row = loaded.table()->currentRow();
    SubCtx::SubtitleDialog line = loaded.table()->subtitleModel()->dialogAt(row);
    for (auto _ : state) {
        line.ext.original += QLatin1Char('a');
        loaded.page.undoStack()->push(
            new ModifySubtitleCommand(loaded.table(), {row}, {line}, &loaded.page));
    }
}
BENCHMARK(BM_Yardstick_PushCommand)->Arg(1500)->Arg(50000)->Unit(benchmark::kMillisecond);

void BM_AutosaveTickOnGuiThread(benchmark::State& state)
{
    LoadedPage loaded(int(state.range(0)));
    for (auto _ : state) {
        loaded.page.setModified(true, false);
        loaded.page.onBufferSubTimeout();
        state.PauseTiming();
        QThreadPool::globalInstance()->waitForDone();
        state.ResumeTiming();
        // What the GUI thread does once the copy is written.
        QCoreApplication::processEvents();
        // The old lines are freed on the pool meanwhile; ticks come seconds apart, not back to
        // back, so the next one does not share the heap with that.
        state.PauseTiming();
        QThreadPool::globalInstance()->waitForDone();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_AutosaveTickOnGuiThread)->Arg(1500)->Arg(50000)->Unit(benchmark::kMillisecond);

void BM_Yardstick_TakeLines(benchmark::State& state)
{
    LoadedPage loaded(int(state.range(0)));
    for (auto _ : state) {
        SubCtx::SubtitleData doc;
        loaded.table()->subtitleModel()->subtitleData(doc, {});
        benchmark::DoNotOptimize(doc.primaryPart.dialogs.size());
    }
}
BENCHMARK(BM_Yardstick_TakeLines)->Arg(1500)->Arg(50000)->Unit(benchmark::kMillisecond);

void BM_Save(benchmark::State& state)
{
    LoadedPage loaded(int(state.range(0)));
    for (auto _ : state) {
        loaded.page.setModified(true, false);
        benchmark::DoNotOptimize(loaded.page.saveProjectToLocal());
    }
}
BENCHMARK(BM_Save)->Arg(50000)->Unit(benchmark::kMillisecond);

void BM_Yardstick_WriteProject(benchmark::State& state)
{
    initSettingsOnce();
    const SubCtx::SubtitleData doc = document(int(state.range(0)));
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("film.zvuml"));
    for (auto _ : state)
        benchmark::DoNotOptimize(ProjectManage::writeDocumentAs(doc, path, 2, 6, doc.languages, true));
}
BENCHMARK(BM_Yardstick_WriteProject)->Arg(50000)->Unit(benchmark::kMillisecond);

} // namespace

ZORVUE_WIDGETS_BENCHMARK_MAIN()
