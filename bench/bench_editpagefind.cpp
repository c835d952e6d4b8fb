// The edit page over a 50,000-line document: a whole find cycle that matches nothing, replacing
// in every row with its undo, and pasting 10,000 lines of SRT text. Each beside its yardstick:
// one compiled expression run over the same texts, the same replacement done on bare strings,
// and reading the same text with the SRT reader alone.

#include "Frames/edit/editpagehost.h"
#include "Frames/edit/subtitleeditpage.h"
#include "bench/benchmain.h"
#include "core/globalsettings.h"
#include "formats/subtitleparserbase.h"
#include "table/modifysubtitlecommand.h"
#include "table/subtitlemodelbase.h"
#include "table/subtitletableview.h"

#include <QApplication>
#include <QClipboard>
#include <QPlainTextEdit>
#include <QRegularExpression>
#include <QUndoStack>

#include <memory>

namespace {

// Runs the page's find, replace and paste calls on generated documents, and the bare string or
// parser work on the same texts. LoadedPage gives each page benchmark a fresh page with its table
// filled and its first row selected. Where a round changes the document, it also undoes the
// change, so every round starts from the same text. The timer is paused around whichever half is
// not being measured, so replacing and undoing get separate figures.
constexpr int kLines = 50000;
constexpr int kPastedLines = 10000;

// Both overrides return at once, so no message box can hold up a loop waiting for an answer.
class QuietHost : public EditPageHost
{
public:
    int messageBox(const Common::MessageBoxRequest&) override { return -1; }
    void toast(QWidget*, const QString&, const QSize&, int) override {}
};

SubCtx::SubtitleData document(int lines)
{
    SubCtx::SubtitleData made;
    made.languages.originalLanguage = 0;
    made.languages.translationLanguage = 16;
    for (int i = 0; i < lines; ++i) {
        SubCtx::SubtitleDialog line;
        line.start = i * 2000;
        line.end = i * 2000 + 1500;
        // Only the original contains "fox", once per line, so the replacements below change one
        // text of each line although both languages are in scope.
        line.ext.original = QStringLiteral("The quick brown fox %1 jumps over the lazy dog").arg(i);
        line.ext.translation = QStringLiteral("敏捷的棕色狐狸 %1 跳过了懒狗").arg(i);
        made.primaryPart.dialogs << line;
    }
    return made;
}

struct LoadedPage {
    QuietHost host;
    // Held by pointer so that the constructor can initialize the settings before the page is
    // built. Being declared after the host, the page is also destroyed before it.
    std::unique_ptr<SubtitleEditPage> page;

    explicit LoadedPage(int lines)
    {
        static const bool settings = [] {
            GlobalSettings::instance()->init();
            return true;
        }();
        (void)settings;
        page = std::make_unique<SubtitleEditPage>();
        page->setHost(&host);
        table()->loadSubtitleData(document(lines));
        page->setCurrentFile(QStringLiteral("/tmp/bench-editpagefind.zvuml"));
        table()->selectRow(0);
    }
    SubtitleTableView* table() const
    {
        return page->findChild<SubtitleTableView*>(QStringLiteral("subtitleTable"));
    }
};

SubtitleEditPage::FindReplaceContext request(const QString& find, const QString& replacement = {})
{
    SubtitleEditPage::FindReplaceContext made;
    made.scope = SubtitleEditPage::FindReplaceContext::Translation
        | SubtitleEditPage::FindReplaceContext::Original;
    made.findText = find;
    // Without a replacement the pairs stay unset, which suits a plain find; replacing a text with
    // nothing therefore cannot be asked for through this helper.
    if (!replacement.isEmpty())
        made.pairs = {{find, replacement}};
    return made;
}

void BM_FindCycleWithoutMatch(benchmark::State& state)
{
    LoadedPage loaded(kLines);
    loaded.page->translationEdit()->setFocus();
    // No line contains this phrase, so no match can end the search early.
    for (auto _ : state)
        loaded.page->doFindNext(request(QStringLiteral("nowhere to be found")));
}
BENCHMARK(BM_FindCycleWithoutMatch)->Unit(benchmark::kMillisecond);

void BM_Yardstick_OneExpressionOverAllTexts(benchmark::State& state)
{
    const SubCtx::SubtitleData held = document(kLines);
    // Compiled once, outside the loop, so a round costs only the matching: two texts for each of
    // 50,000 lines, or 100,000 matches.
    const QRegularExpression pattern(QRegularExpression::escape(QStringLiteral("nowhere to be found")),
                                     QRegularExpression::CaseInsensitiveOption);
    for (auto _ : state) {
        int found = 0;
        // The two results are added instead of joined with ||, which would skip the original
        // whenever the translation matched.
        for (const SubCtx::SubtitleDialog& line : held.primaryPart.dialogs)
            found += pattern.match(line.ext.translation).hasMatch()
                + pattern.match(line.ext.original).hasMatch();
        benchmark::DoNotOptimize(found);
    }
}
BENCHMARK(BM_Yardstick_OneExpressionOverAllTexts)->Unit(benchmark::kMillisecond);

void BM_ReplaceInAllRows(benchmark::State& state)
{
    LoadedPage loaded(kLines);
    QUndoStack* undo = loaded.page->undoStack();
    for (auto _ : state) {
        loaded.page->doReplaceInAll(request(QStringLiteral("fox"), QStringLiteral("cat")));
        state.PauseTiming();
        // Puts "fox" back; without this the second round would find nothing to replace.
        undo->undo();
        state.ResumeTiming();
    }
}
// The library chooses an iteration count from the timed part alone, so a fixed count of three
// keeps the untimed undos from stretching the run.
BENCHMARK(BM_ReplaceInAllRows)->Unit(benchmark::kMillisecond)->Iterations(3);

void BM_UndoReplaceInAllRows(benchmark::State& state)
{
    LoadedPage loaded(kLines);
    QUndoStack* undo = loaded.page->undoStack();
    for (auto _ : state) {
        state.PauseTiming();
        // The mirror of the benchmark above: here the replacement is the untimed preparation, and
        // each round needs a new one because an undo uses it up.
        loaded.page->doReplaceInAll(request(QStringLiteral("fox"), QStringLiteral("cat")));
        state.ResumeTiming();
        undo->undo();
    }
}
BENCHMARK(BM_UndoReplaceInAllRows)->Unit(benchmark::kMillisecond)->Iterations(3);

// The share of the table model: the same one command over every row, its lines made beforehand.
void BM_ModifyCommandOverAllRows(benchmark::State& state)
{
    LoadedPage loaded(kLines);
    SubtitleModelBase* model = loaded.table()->subtitleModel();
    QList<int> rows;
    QList<SubCtx::SubtitleDialog> lines;
    for (int row = 0; row < kLines; ++row) {
        SubCtx::SubtitleDialog line = model->dialogAt(row);
        // The translation is left alone since it has no "fox", so these lines carry the same
        // change that the page's replacement makes.
        line.ext.original.replace(QStringLiteral("fox"), QStringLiteral("cat"));
        rows << row;
        lines << line;
    }
    QUndoStack* undo = loaded.page->undoStack();
    for (auto _ : state) {
        // push() takes ownership of the command and runs its redo() at once, which is the work
        // measured. From the second round on it also deletes the command undone in the round
        // before.
        undo->push(new ModifySubtitleCommand(loaded.table(), rows, lines, loaded.page.get()));
        state.PauseTiming();
        undo->undo();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_ModifyCommandOverAllRows)->Unit(benchmark::kMillisecond)->Iterations(3);

void BM_Yardstick_ReplaceInBareStrings(benchmark::State& state)
{
    const SubCtx::SubtitleData held = document(kLines);
    const QRegularExpression pattern(QStringLiteral("fox"), QRegularExpression::CaseInsensitiveOption);
    for (auto _ : state) {
        // The copy shares its data with the held document until the loop below asks for writable
        // lines. That detaches it, so the copying is part of the measured time and the held texts
        // keep their "fox".
        QList<SubCtx::SubtitleDialog> lines = held.primaryPart.dialogs;
        for (SubCtx::SubtitleDialog& line : lines) {
            line.ext.translation.replace(pattern, QStringLiteral("cat"));
            line.ext.original.replace(pattern, QStringLiteral("cat"));
        }
        benchmark::DoNotOptimize(lines);
    }
}
BENCHMARK(BM_Yardstick_ReplaceInBareStrings)->Unit(benchmark::kMillisecond);

QString srtText(int lines)
{
    QString text;
    for (int i = 0; i < lines; ++i)
        text += QStringLiteral("%1\n00:%2:%3,000 --> 00:%2:%3,500\nline %1\n\n")
                    .arg(i + 1)
                    .arg(i / 60 % 60, 2, 10, QLatin1Char('0'))
                    .arg(i % 60, 2, 10, QLatin1Char('0'));
    return text;
}

void BM_PasteTenThousandLines(benchmark::State& state)
{
    // Ten lines are enough for a page to paste into, and they keep the existing document's share
    // of the cost small beside the 10,000 pasted lines.
    LoadedPage loaded(10);
    QApplication::clipboard()->setText(srtText(kPastedLines));
    QUndoStack* undo = loaded.page->undoStack();
    for (auto _ : state) {
        loaded.page->pasteDialogs();
        state.PauseTiming();
        // Takes the pasted lines out again, so the document does not grow from round to round.
        undo->undo();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_PasteTenThousandLines)->Unit(benchmark::kMillisecond)->Iterations(3);

void BM_Yardstick_ReadTenThousandLines(benchmark::State& state)
{
    const QString text = srtText(kPastedLines);
    for (auto _ : state) {
        // A new parser and an empty list in each round keep results from piling up, and creating
        // the parser is part of the measured time.
        std::unique_ptr<SubtitleParserBase> parser(SubtitleParserBase::create(0));
        QList<SubCtx::SubtitleDialog> lines;
        parser->parseDialogs(text, lines);
        benchmark::DoNotOptimize(lines);
    }
}
BENCHMARK(BM_Yardstick_ReadTenThousandLines)->Unit(benchmark::kMillisecond);

} // namespace

ZORVUE_WIDGETS_BENCHMARK_MAIN()
