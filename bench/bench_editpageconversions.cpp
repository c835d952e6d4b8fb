// The edit page's conversion of a 50,000-line SRT document to ASS with a style template, pushed
// and undone, beside loading that document into the page's table, which the conversion and its
// undo each do once.

#include "Frames/edit/editpagehost.h"
#include "Frames/edit/subtitleeditpage.h"
#include "ass/assstylemanager.h"
#include "bench/benchmain.h"
#include "core/globalsettings.h"
#include "table/subtitlemodelbase.h"
#include "table/subtitletableview.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QDialog>
#include <QUndoStack>

namespace {

// Clicks the convert button of a page that is never shown, with a host that answers the template
// dialog, and then undoes the change through the page's undo stack. Both benchmarks start from the
// same fixture, which puts one generated document into the table model and into the project data.
// The undo closing each round brings back the unconverted document, so the next click has the same
// work to do. The yardstick loads that document into the same model with no button, dialog or
// command involved.
constexpr int kLines = 50000;

// Chooses the "Blue" template in the template dialog.
class TemplateHost : public EditPageHost
{
public:
    bool newProject(const QString&, NewProjectInfo&, QWidget*) override { return false; }
    int execDialog(QDialog* dialog) override
    {
        auto* combo = dialog->findChild<QComboBox*>(QStringLiteral("styleTemplateCombo"));
        // findText() gives -1 for an absent text, so a dialog without the combo or the template is
        // answered as cancelled instead of accepted with some other style.
        if (!combo || combo->findText(QStringLiteral("Blue")) < 0)
            return QDialog::Rejected;
        combo->setCurrentIndex(combo->findText(QStringLiteral("Blue")));
        return QDialog::Accepted;
    }
};

SubCtx::SubtitleData srtDocument()
{
    SubCtx::SubtitleData document;
    document.format = 6;
    document.languages.originalLanguage = 1;
    document.primaryPart.dialogs.reserve(kLines);
    for (int i = 0; i < kLines; ++i) {
        SubCtx::SubtitleDialog line;
        line.start = i * 2000;
        line.end = line.start + 1500;
        line.ext.original = QStringLiteral("Line %1 of the episode, with some words").arg(i);
        line.ext.translation = QStringLiteral("第%1行的译文").arg(i);
        document.primaryPart.dialogs << line;
    }
    return document;
}

struct Page {
    Page()
    {
        // The library may call a benchmark function several times, building a fixture each time;
        // the static keeps init() to one run per process.
        static const bool settings = [] {
            GlobalSettings::instance()->init();
            return true;
        }();
        (void)settings;
        GlobalSettings::instance()->translationProperty.originalLanguage = 1;
        GlobalSettings::instance()->translationProperty.translationLanguage = 16;
        page.setHost(&host);
        page.setCurrentFile(QStringLiteral("/bench/episode.zvuml"));
        model()->load(document);
        page.projectData().loadParts(document, QStringLiteral("/bench/episode.zvuml"));
        page.projectData().setCurrentPartIndex(0);
    }
    SubtitleModelBase* model()
    {
        return page.findChild<SubtitleTableView*>(QStringLiteral("subtitleTable"))->subtitleModel();
    }

    // Declared before the page and so destroyed after it, which keeps the pointer given to
    // setHost() valid for the page's whole life.
    TemplateHost host;
    SubtitleEditPage page;
    SubCtx::SubtitleData document = srtDocument();
};

void BM_SrtToAssWithTemplateAndUndo(benchmark::State& state)
{
    Page fixture;
    auto* convert =
        fixture.page.findChild<QAbstractButton*>(QStringLiteral("convertInnerSubTypeButton"));
    for (auto _ : state) {
        convert->click();
        fixture.page.undoStack()->undo();
    }
    // An undone command still counts in a QUndoStack until a later push drops it, so a count of 0
    // means that nothing was pushed.
    if (fixture.model()->documentKind() != 0 || fixture.page.undoStack()->count() == 0)
        state.SkipWithError("the conversion did not happen or was not undone");
}
BENCHMARK(BM_SrtToAssWithTemplateAndUndo)->Unit(benchmark::kMillisecond);

void BM_Yardstick_LoadDocumentTwice(benchmark::State& state)
{
    Page fixture;
    for (auto _ : state) {
        fixture.model()->load(fixture.document);
        fixture.model()->load(fixture.document);
    }
}
BENCHMARK(BM_Yardstick_LoadDocumentTwice)->Unit(benchmark::kMillisecond);

} // namespace

ZORVUE_WIDGETS_BENCHMARK_MAIN();
