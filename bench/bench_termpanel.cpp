// The term panel with 10,000 terms in five local bases: the refresh after one term is added
// (writing the base, rebuilding the term index and the table's highlight conditions), all on the
// GUI thread, beside the matched-term check of one line against every term, which the worker
// runs.

#include "Frames/edit/editpagehost.h"
#include "Frames/edit/subtitleeditpage.h"
#include "Frames/termbase/termeditdialog.h"
#include "app/appworker.h"
#include "bench/benchmain.h"
#include "core/globalsettings.h"
#include "termbase/termbaseparserbase.h"
#include "widgets/common_filechooser.h"

#include <QFile>
#include <QPushButton>
#include <QTemporaryDir>

namespace {

constexpr int kBases = 5;
constexpr int kTermsPerBase = 2000;

// Each file read gives kTermsPerBase distinct terms; writing keeps nothing.
class GeneratingParser : public TermBaseParserBase {
public:
    bool read(const QString& path, TBCtx::TermBase& base) override
    {
        const QString stem = QFileInfo(path).completeBaseName();
        for (int i = 0; i < kTermsPerBase; ++i) {
            TBCtx::Term term;
            term.originalText = QStringLiteral("%1 term %2").arg(stem).arg(i);
            term.translateText = QStringLiteral("%1 译 %2").arg(stem).arg(i);
            term.declension = QStringList{term.originalText + QStringLiteral("s")};
            term.status = i % 4;
            base.addTerm(term);
        }
        return true;
    }
    void write(const TBCtx::TermBase&, const QString&) override { setLastWriteOk(true); }
};

class AcceptedTermDialog : public TermEditDialog {
public:
    using TermEditDialog::TermEditDialog;
    int exec() override
    {
        TBCtx::Term term;
        term.originalText = QStringLiteral("new term");
        setTerm(term);
        return Accepted;
    }
};

class BenchHost : public EditPageHost {
public:
    QStringList files;
    QStringList chooseFiles(const Common::FileChooserRequest&) override
    {
        return files.isEmpty() ? QStringList() : QStringList{files.takeFirst()};
    }
    int messageBox(const Common::MessageBoxRequest&) override { return -1; }
    void toast(QWidget*, const QString&, const QSize&, int) override {}
    QWidget* createDialog(Dialog dialog, QWidget* parent) override
    {
        if (dialog == Dialog::TermAdd)
            return new AcceptedTermDialog(0, parent);
        return EditPageHost::createDialog(dialog, parent);
    }
};

void initOnce()
{
    static const bool done = [] {
        GlobalSettings::instance()->init();
        TermBaseParserBase::setFactory([](int) -> std::unique_ptr<TermBaseParserBase> {
            return std::make_unique<GeneratingParser>();
        });
        return true;
    }();
    (void)done;
}

// A page with kBases local bases loaded through its button.
struct LoadedPage {
    LoadedPage()
    {
        initOnce();
        page.setHost(&host);
        for (int i = 0; i < kBases; ++i) {
            const QString path = dir.filePath(QStringLiteral("base%1.tbx").arg(i));
            QFile(path).open(QIODevice::WriteOnly);
            host.files << path;
            page.on_loadLocalTermBasesButton_clicked();
        }
    }
    QTemporaryDir dir;
    BenchHost host;
    SubtitleEditPage page;
};

void BM_TermRefreshAfterAdd(benchmark::State& state)
{
    LoadedPage loaded;
    for (auto _ : state)
        loaded.page.on_addTermButton_clicked();
    state.counters["terms"] = loaded.page.allTerms().size();
}
BENCHMARK(BM_TermRefreshAfterAdd)->Unit(benchmark::kMillisecond);

void BM_MatchedTermCheckOnWorker(benchmark::State& state)
{
    const QList<TBCtx::Term> terms = LoadedPage().page.allTerms();
    SubCtx::SubtitleDialog line;
    line.ext.original =
        QStringLiteral("Today base3 term 1500 and base0 term 7 meet at the harbour.");
    line.ext.translation = QStringLiteral("今天 base3 译 1500 在港口");
    AppWorker worker;
    int matched = 0;
    QObject::connect(&worker, &AppWorker::finishedCheckMatchedTerms,
                     [&matched](const QList<TBCtx::Term>& found) { matched = found.size(); });
    for (auto _ : state)
        worker.doCheckCurrentMatchedTerms(line, terms);
    state.counters["terms"] = terms.size();
    state.counters["matched"] = matched;
}
BENCHMARK(BM_MatchedTermCheckOnWorker)->Unit(benchmark::kMillisecond);

} // namespace

ZORVUE_WIDGETS_BENCHMARK_MAIN()
