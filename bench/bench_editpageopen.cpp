// Opening a project on the edit page until its table holds every line, beside the project
// manager opening the same file into a table model of its own: the page's share is what its
// reactions to the open add (labels, tags, archive, undo stack, video check). Sizes: a film of
// 1,500 lines and a series of 50,000.

#include "Frames/edit/editpagehost.h"
#include "Frames/edit/subtitleeditpage.h"
#include "bench/benchmain.h"
#include "bench/benchpage.h"
#include "core/globalsettings.h"
#include "document/projectdata.h"
#include "project/projectmanage.h"
#include "table/subtitletablemodel.h"
#include "table/subtitletableview.h"

#include <QMap>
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

} // namespace

ZORVUE_WIDGETS_BENCHMARK_MAIN()
