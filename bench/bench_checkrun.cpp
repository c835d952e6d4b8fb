// The error checker over a table: all 52 rules against copying every line out of the model 52
// times, and the result rows of one rule that reports every line against building the same
// items without a model; the same rows reaching the checker window's shown result table.
#include "benchmain.h"

#include "Frames/checker/checkerrordialog.h"
#include "table/checkrun.h"
#include "table/subtitlemodelitem.h"
#include "table/subtitletablemodel.h"

#include <QCheckBox>

#include <memory>

namespace {

using SubCtx::SubtitleDialog;

SubCtx::SubtitleData film(int lines, bool zeroDurations)
{
    SubCtx::SubtitleData document;
    for (int i = 0; i < lines; ++i) {
        SubtitleDialog d;
        d.start = i * 2000;
        d.end = zeroDurations ? d.start : d.start + 1800 + (i % 7) * 100;
        // The doubled spaces and the loose hyphen give the text rules something to find.
        d.ext.original = QStringLiteral("Line number %1 of the film,  he said  -so").arg(i);
        // Every fourth translation opens an italics tag that is not closed, and all of them have
        // two rows.
        d.ext.translation = (i % 4 == 0 ? QStringLiteral("{\\i1}") : QString())
                            + QString::fromUtf8("第%1行字幕，好好的\n第二行").arg(i);
        if (i % 3 == 0)
            d.tags.append({QString(), QStringLiteral("lyrics")});
        document.primaryPart.dialogs.append(d);
    }
    return document;
}

// Starts from the defaults so that settings not touched here keep usable values, then switches
// every rule on.
CheckSettings allRules()
{
    CheckSettings settings = CheckRules::defaultSettings();
    settings.enabled.fill(true);
    // Walks the ids as plain integers with the last one included, so the content rules must stay
    // consecutive in the enum. Of the two words, "xyz" occurs in no line of film() and "film" in
    // every original, so both a miss and a hit are searched for.
    for (int id = CheckRules::TranslationContainsCustomizedContents;
         id <= CheckRules::OriginalEndsWithCustomizedContents; ++id)
        settings.contents[id] = QStringList{QStringLiteral("xyz"), QStringLiteral("film")};
    return settings;
}

// Uses the id as an index, so rules() must list the rules in the order of their ids. CheckRun
// takes this function as its source of row colours.
QColor ruleColor(int id)
{
    return CheckRules::rules().at(id).color;
}

// The yardstick of the run: each rule copies every line it tests out of the model.
void BM_CopyLines52Times(benchmark::State& state)
{
    SubtitleTableModel model;
    model.load(film(int(state.range(0)), false));
    for (auto _ : state) {
        // One copy per rule and line: 1500 lines make 78,000 copies an iteration, 50,000 lines
        // make 2.6 million.
        for (int rule = 0; rule < CheckRules::RuleCount; ++rule)
            for (int row = 0; row < model.rowCount(); ++row)
                benchmark::DoNotOptimize(model.dialogAt(row));
    }
    // Counts lines, not copies, so that the rate can be set directly beside that of
    // BM_CheckAllRules.
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_CopyLines52Times)->Arg(1500)->Arg(50000)->Unit(benchmark::kMillisecond);

void BM_CheckAllRules(benchmark::State& state)
{
    SubtitleTableModel model;
    model.load(film(int(state.range(0)), false));
    // Declared after the model it points to, so it is destroyed first.
    CheckRun run;
    run.setModel(&model);
    // Done once before the loop, so working out which rows to check is not part of the time.
    run.refreshCheckRows();
    const CheckSettings settings = allRules();
    for (auto _ : state)
        run.run([&] { return settings; }, ruleColor);
    state.counters["results"] = run.resultModel()->rowCount();
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_CheckAllRules)->Arg(1500)->Arg(50000)->Unit(benchmark::kMillisecond);

// The yardstick of the result list: the three items of each row, made and dropped.
void BM_BuildResultItems(benchmark::State& state)
{
    const SubCtx::SubtitleData document = film(int(state.range(0)), true);
    const QString text = QStringLiteral("Zero duration");
    // Rule 2 is the one BM_ResultRowsOfOneRule switches on, so both build rows for the same rule.
    const QColor color = ruleColor(2);
    for (auto _ : state) {
        for (int row = 0; row < document.primaryPart.dialogs.size(); ++row) {
            // The three items are freed at the end of each pass, so the time covers both making
            // and dropping them, with no insertion into a model.
            auto part = std::make_unique<QStandardItem>(QStringLiteral("part%1").arg(1));
            part->setData(1, CheckRun::kPartRole);
            part->setTextAlignment(Qt::AlignCenter);
            auto line = std::make_unique<SubtitleModelItem>(
                QString::number(row + 1), new SubtitleDialog(document.primaryPart.dialogs.at(row)));
            line->setData(color, Qt::BackgroundRole);
            line->setData(QColor(Qt::black), Qt::ForegroundRole);
            // Rows are numbered from 1 here, matching the text of the item.
            line->setData(row + 1, CheckRun::kRowNumberRole);
            line->setData(2, CheckRun::kRuleRole);
            line->setTextAlignment(Qt::AlignCenter);
            auto type = std::make_unique<QStandardItem>(text);
            type->setData(color, Qt::BackgroundRole);
            type->setData(QColor(Qt::black), Qt::ForegroundRole);
            type->setTextAlignment(Qt::AlignCenter);
            benchmark::DoNotOptimize(type.get());
        }
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_BuildResultItems)->Arg(50000)->Unit(benchmark::kMillisecond);

void BM_ResultRowsOfOneRule(benchmark::State& state)
{
    SubtitleTableModel model;
    // With zero durations all lines break the rule, so the result list grows as long as the table.
    model.load(film(int(state.range(0)), true));
    CheckRun run;
    run.setModel(&model);
    run.refreshCheckRows();
    CheckSettings settings = CheckRules::defaultSettings();
    settings.enabled[2] = true;
    for (auto _ : state)
        run.run([&] { return settings; }, ruleColor);
    state.counters["results"] = run.resultModel()->rowCount();
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_ResultRowsOfOneRule)->Arg(50000)->Unit(benchmark::kMillisecond);

void BM_WindowResultRowsOfOneRule(benchmark::State& state)
{
    SubtitleTableModel model;
    model.load(film(int(state.range(0)), true));
    CheckErrorDialog window;
    window.setModel(&model);
    window.setTagList({});
    // The box is found by its object name, and findChild gives null for a name that does not
    // exist, so renaming it in the dialog means changing it here too.
    window.findChild<QCheckBox*>(QStringLiteral("zeroDurationCheck"))->setChecked(true);
    // Shown before the loop, so each run also pays for what a visible table does when its rows
    // change.
    window.show();
    for (auto _ : state)
        window.runCheck();
    // The same count as in BM_ResultRowsOfOneRule; the two times compare only while these agree.
    state.counters["results"] = window.checkRun()->resultModel()->rowCount();
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_WindowResultRowsOfOneRule)->Arg(50000)->Unit(benchmark::kMillisecond);

} // namespace

// The widgets form of main, as CheckErrorDialog is a window and cannot exist without a
// QApplication.
ZORVUE_WIDGETS_BENCHMARK_MAIN()
