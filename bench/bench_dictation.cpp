// The dictation page's writes of a 50,000-line record with 5,000 tags: the final save and the
// temporary copy of each timer tick (the same write, not final), and replacing 50,000 matches in
// place; against the editor's toPlainText() of the same document, which every write starts from.
#include "benchmain.h"

#include "Frames/timing/listenrecordpage.h"
#include "widgets/sidebaredit.h"

#include <QTemporaryDir>
#include <QTextBlock>
#include <QTextCursor>

#include <memory>

namespace {

constexpr int kLines = 50000;
constexpr int kTagEvery = 10;

struct Record {
    QTemporaryDir dir;
    std::unique_ptr<ListenRecordPage> page;
    SidebarEdit* edit = nullptr;

    Record()
    {
        page = std::make_unique<ListenRecordPage>();
        edit = page->findChild<SidebarEdit*>(QStringLiteral("recordEdit"));
        const QSignalBlocker blocker(edit);
        QStringList lines;
        for (int i = 0; i < kLines; ++i)
            lines << QStringLiteral("line %1 of what the speaker said here").arg(i);
        edit->setPlainText(lines.join(QLatin1Char('\n')));
        QTextCharFormat tag;
        tag.setBackground(ListenRecordPage::tagColor());
        QTextCursor cursor(edit->document());
        for (int i = 0; i < kLines; i += kTagEvery) {
            const QTextBlock block = edit->document()->findBlockByNumber(i);
            cursor.setPosition(block.position() + 5);
            cursor.setPosition(block.position() + 12, QTextCursor::KeepAnchor);
            cursor.mergeCharFormat(tag);
        }
    }
    QString path(const char* name) const { return dir.filePath(QLatin1String(name)); }
};

Record*& sharedRecord()
{
    static Record* shared = nullptr;
    return shared;
}

// Made once, and gone while the application still stands.
Record& record()
{
    if (!sharedRecord()) {
        sharedRecord() = new Record;
        qAddPostRoutine([] {
            delete sharedRecord();
            sharedRecord() = nullptr;
        });
    }
    return *sharedRecord();
}

void BM_PlainText(benchmark::State& state)
{
    Record& r = record();
    for (auto _ : state)
        benchmark::DoNotOptimize(r.edit->toPlainText());
}
BENCHMARK(BM_PlainText)->Unit(benchmark::kMillisecond);

void BM_SaveProject(benchmark::State& state)
{
    Record& r = record();
    const QString file = r.path("record.zvuml");
    for (auto _ : state)
        r.page->writeProject(file, 0, QStringLiteral("ListenRecord"), true);
}
BENCHMARK(BM_SaveProject)->Unit(benchmark::kMillisecond);

void BM_TemporaryTick(benchmark::State& state)
{
    Record& r = record();
    const QString file = r.path("record.zvuml.~a~");
    for (auto _ : state)
        r.page->writeProject(file, 0, QStringLiteral("ListenRecord"), false);
}
BENCHMARK(BM_TemporaryTick)->Unit(benchmark::kMillisecond);

void BM_CollectTags(benchmark::State& state)
{
    Record& r = record();
    for (auto _ : state)
        benchmark::DoNotOptimize(ListenRecordPage::collectTagRanges(r.edit->document()));
}
BENCHMARK(BM_CollectTags)->Unit(benchmark::kMillisecond);

// A match on every line (50,000) replaced in one edit block, then undone outside the timing.
void BM_ReplaceInAll(benchmark::State& state)
{
    Record& r = record();
    CommonFindReplaceDialog::FindReplaceContext context;
    context.textToReplace = QStringLiteral("said here");
    context.replacement = QStringLiteral("told us");
    for (auto _ : state) {
        const QSignalBlocker blocker(r.edit);
        r.page->doReplaceInAll(context);
        state.PauseTiming();
        r.edit->undo();
        state.ResumeTiming();
    }
    state.counters["matches"] = kLines;
}
BENCHMARK(BM_ReplaceInAll)->Unit(benchmark::kMillisecond)->Iterations(3);

} // namespace

ZORVUE_WIDGETS_BENCHMARK_MAIN();
