// The overlap wizard's move step over 50,000 lines of which 1,000 overrun their time: the
// detection and "Accept all" (each move applied at once, as the owning page does), against one
// recount of the overlaps of the same document as the yardstick.
#include "benchmain.h"

#include "Frames/dubbing/dubbingcontextdialog.h"
#include "Frames/dubbing/dubbingworker.h"
#include "core/common_files.h"
#include "core/common_paths.h"
#include "core/globalsettings.h"
#include "document/subctx_linekey.h"
#include "table/subtitletablemodel.h"

#include <QDir>
#include <QEventLoop>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QTimer>

#include <memory>

namespace {

constexpr int kLines = 50000;
constexpr int kOverlapEvery = 50;

// Leaves every dub as it is: the lines' audio is a stand-in file.
class QuietWorker : public DubbingWorker {
public:
    using DubbingWorker::DubbingWorker;
    void onDubItemUpdateCheck(QList<QStandardItem*>, bool) override {}
    void report() { emit dubItemUpdateFinished(true); }
};

// Lines 2 s apart; every 50th one is dubbed 300 ms too long, and the line after it has 500 ms
// free behind it, so each overrun can be moved.
SubCtx::SubtitleData film()
{
    SubCtx::SubtitleData document;
    for (int i = 0; i < kLines; ++i) {
        SubCtx::SubtitleDialog line;
        line.key = SubCtx::newLineKey();
        line.start = i * 2000;
        line.end = line.start + 1500;
        line.ext.translation = QStringLiteral("line %1").arg(i);
        line.dubTrans.lang = -1;
        line.dubTrans.voiceCode = QStringLiteral("v");
        line.dubTrans.status = 1;
        if (i % kOverlapEvery == 0) {
            line.dubTrans.status = 3;
            line.dubTrans.duration = 2300;
            line.dubTrans.text = QStringLiteral("given.flac");
        }
        document.primaryPart.dialogs.append(line);
    }
    return document;
}

struct Workspace {
    explicit Workspace(const QString* project)
    {
        DubbingWorker::setFactory([this](const QString* path, int mode) {
            worker = new QuietWorker(path, mode);
            return worker;
        });
        view = std::make_unique<DubbingContextDialog>(nullptr, 0, project, nullptr, nullptr);
        DubbingWorker::setFactory({});
        view->setModel(&model);
        model.setExtDataSource(view.get());
        QObject::connect(view.get(), &DubbingContextDialog::batchModifyDub, &model,
                         [this](QList<int> rows, QList<SubCtx::SubtitleDialog> lines) {
                             for (int i = 0; i < rows.size(); ++i)
                                 model.updateDialog(rows.at(i), lines.at(i));
                             model.sortRowIndex();
                         });
        QEventLoop loop;
        QObject::connect(&model, &SubtitleTableModel::innerDlgSorted, &loop, &QEventLoop::quit);
        QTimer::singleShot(60000, &loop, &QEventLoop::quit);
        model.load(film());
        loop.exec();
        view->show();
        QCoreApplication::processEvents();
    }
    ~Workspace() { model.setExtDataSource(nullptr); }

    SubtitleTableModel model;
    QuietWorker* worker = nullptr;
    std::unique_ptr<DubbingContextDialog> view;
};

QString project(const QTemporaryDir& dir)
{
    const QString path = dir.filePath(QStringLiteral("film.zvuml"));
    const QString audio = Common::dubbingFilePath(path, QStringLiteral("given.flac"));
    QDir().mkpath(QFileInfo(audio).absolutePath());
    Common::writeFile(audio, QByteArray(1024, 'a'));
    return path;
}

void BM_MoveDetectionAndAcceptAll(benchmark::State& state)
{
    GlobalSettings::instance()->dubTargetIsTranslation = true;
    const QTemporaryDir dir;
    const QString path = project(dir);
    for (auto _ : state) {
        state.PauseTiming();
        auto workspace = std::make_unique<Workspace>(&path);
        state.ResumeTiming();
        workspace->view->on_recheckPushButton_clicked();
        workspace->view->on_acceptAllPushButton_clicked();
        state.PauseTiming();
        if (workspace->model.dialogAt(1).start != 2300)
            state.SkipWithError("the moves were not applied");
        workspace.reset();
        state.ResumeTiming();
    }
    state.SetItemsProcessed(state.iterations() * (kLines / kOverlapEvery));
}
BENCHMARK(BM_MoveDetectionAndAcceptAll)->Unit(benchmark::kMillisecond)->Iterations(1);

// The yardstick: one recount of the overlaps of the same document.
void BM_RefreshOverlaps(benchmark::State& state)
{
    GlobalSettings::instance()->dubTargetIsTranslation = true;
    const QTemporaryDir dir;
    const QString path = project(dir);
    Workspace workspace(&path);
    for (auto _ : state)
        workspace.worker->report();
    state.SetItemsProcessed(state.iterations() * kLines);
}
BENCHMARK(BM_RefreshOverlaps)->Unit(benchmark::kMillisecond)->Iterations(5);

} // namespace

ZORVUE_WIDGETS_BENCHMARK_MAIN()
