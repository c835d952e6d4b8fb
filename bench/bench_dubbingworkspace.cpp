// A 50,000-line document loaded into a model the dubbing workspace shows, then its overlap
// recount, against the same load into the model with no workspace attached.
#include "benchmain.h"

#include "Frames/dubbing/dubbingcontextdialog.h"
#include "core/globalsettings.h"
#include "table/subtitletablemodel.h"

#include <QCoreApplication>
#include <QEventLoop>
#include <QTimer>

#include <memory>

namespace {

SubCtx::SubtitleData film(int lines)
{
    SubCtx::SubtitleData document;
    for (int i = 0; i < lines; ++i) {
        SubCtx::SubtitleDialog d;
        d.start = i * 2000;
        d.end = d.start + 1500;
        d.ext.original = QStringLiteral("Line number %1 of the film").arg(i);
        d.ext.translation = QStringLiteral("{\\i1}Translated line %1").arg(i);
        d.dubTrans.status = i % 3 == 0 ? 0 : 1;
        d.dubTrans.lang = -1; // no voice list to ask for
        document.primaryPart.dialogs.append(d);
    }
    return document;
}

// Loads and waits for the time index the overlap recount walks.
void loadSorted(SubtitleTableModel& model, const SubCtx::SubtitleData& document)
{
    QEventLoop loop;
    QObject::connect(&model, &SubtitleTableModel::innerDlgSorted, &loop, &QEventLoop::quit);
    QTimer::singleShot(10000, &loop, &QEventLoop::quit);
    model.load(document);
    loop.exec();
}

void BM_LoadWithoutWorkspace(benchmark::State& state)
{
    const SubCtx::SubtitleData document = film(int(state.range(0)));
    for (auto _ : state) {
        SubtitleTableModel model;
        loadSorted(model, document);
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_LoadWithoutWorkspace)->Arg(50000)->Unit(benchmark::kMillisecond)->Iterations(3);

// A shown workspace of a project recounts its overlaps after the model sorted its lines; the
// output button's "enable" property is set by every recount.
void BM_LoadIntoWorkspaceAndRecount(benchmark::State& state)
{
    GlobalSettings::instance()->translationProperty.translationLanguage = 16;
    const SubCtx::SubtitleData document = film(int(state.range(0)));
    const QString project = QStringLiteral("/nowhere/show.zvuml");
    for (auto _ : state) {
        SubtitleTableModel model;
        DubbingContextDialog workspace(nullptr, 0, &project, {}, {});
        workspace.setModel(&model);
        model.setExtDataSource(&workspace);
        workspace.show();
        auto* output = workspace.findChild<QWidget*>(QStringLiteral("synthesisOutputPushButton"));
        output->setProperty("enable", QVariant());
        loadSorted(model, document);
        while (!output->property("enable").isValid())
            QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 50);
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_LoadIntoWorkspaceAndRecount)->Arg(50000)->Unit(benchmark::kMillisecond)->Iterations(3);

} // namespace

ZORVUE_WIDGETS_BENCHMARK_MAIN()
