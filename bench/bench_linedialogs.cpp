// The find and replace pair template: 10,000 pairs through the file and through the dialog,
// against plain reading and splitting of the same file as the yardstick; and the postil manager
// opened and saved with 200 postils; and the tag manager's in-use test over 50,000 lines.
#include "Frames/linedialogs/findreplacedialog.h"
#include "Frames/linedialogs/findreplacetemplate.h"
#include "Frames/linedialogs/postilmanagerdialog.h"
#include "Frames/linedialogs/tagmanagerdialog.h"
#include "widgets/common_boxes.h"
#include "table/subtitletablemodel.h"
#include "core/common_paths.h"
#include "bench/benchmain.h"

#include <QDir>
#include <QFile>
#include <QListWidget>


namespace {

QList<FindReplaceTemplate::Pair> manyPairs(int count)
{
    QList<FindReplaceTemplate::Pair> pairs;
    for (int i = 0; i < count; ++i)
        pairs.append({QString("from word %1").arg(i), QString("to word %1").arg(i)});
    return pairs;
}

QString templatePath()
{
    return Common::dataRootPath() + "/find_template.txt";
}

void saveTemplate(benchmark::State& state)
{
    const auto pairs = manyPairs(int(state.range(0)));
    for (auto _ : state)
        benchmark::DoNotOptimize(FindReplaceTemplate::save(templatePath(), pairs));
}

void loadTemplate(benchmark::State& state)
{
    FindReplaceTemplate::save(templatePath(), manyPairs(int(state.range(0))));
    for (auto _ : state)
        benchmark::DoNotOptimize(FindReplaceTemplate::load(templatePath()));
}

// Yardstick: the bytes read and split into lines, nothing more.
void readAndSplitOnly(benchmark::State& state)
{
    FindReplaceTemplate::save(templatePath(), manyPairs(int(state.range(0))));
    for (auto _ : state) {
        QFile file(templatePath());
        file.open(QIODevice::ReadOnly);
        benchmark::DoNotOptimize(QString::fromUtf8(file.readAll()).split("\r\n"));
    }
}

// Construction reads the default file into the table; destruction writes it back.
void dialogOpenAndClose(benchmark::State& state)
{
    FindReplaceTemplate::save(templatePath(), manyPairs(int(state.range(0))));
    for (auto _ : state) {
        FindReplaceDialog dialog;
        benchmark::DoNotOptimize(&dialog);
    }
}

void postilsOpenAndSave(benchmark::State& state)
{
    QList<SubCtx::SubtitlePostil> postils;
    for (int i = 0; i < state.range(0); ++i)
        postils.append({QString("comment %1 ").arg(i).repeated(20), "user", "7",
                        QDateTime::currentDateTime()});
    for (auto _ : state) {
        PostilManagerDialog dialog(7, true);
        dialog.setPostils(postils);
        dialog.show();
        QMetaObject::invokeMethod(&dialog, "on_saveButton_clicked");
        benchmark::DoNotOptimize(dialog.postils());
    }
}

// Removing an unused tag walks every line's tags before the question, answered No here.
void tagInUseTest(benchmark::State& state)
{
    SubCtx::SubtitleData document;
    for (int i = 0; i < state.range(0); ++i) {
        SubCtx::SubtitleDialog line;
        line.start = i * 1000;
        line.end = line.start + 900;
        line.ext.original = QString("line %1").arg(i);
        line.tags = {{"", "used"}, {"used", "sub"}};
        document.primaryPart.dialogs << line;
    }
    SubtitleTableModel model;
    model.load(document);
    SubCtx::SubtitleTag unused;
    unused.name = "unused";
    TagManagerDialog dialog(&model);
    dialog.addTag(unused, false);
    dialog.findChild<QListWidget*>("tagList")->setCurrentRow(0);
    Common::setMessageBoxHandler([](const Common::MessageBoxRequest&) { return 0; });
    for (auto _ : state)
        QMetaObject::invokeMethod(&dialog, "on_removeButton_clicked");
    Common::setMessageBoxHandler({});
}

} // namespace

BENCHMARK(postilsOpenAndSave)->Arg(200)->Unit(benchmark::kMillisecond);
BENCHMARK(saveTemplate)->Arg(10000)->Unit(benchmark::kMillisecond);
BENCHMARK(loadTemplate)->Arg(10000)->Unit(benchmark::kMillisecond);
BENCHMARK(readAndSplitOnly)->Arg(10000)->Unit(benchmark::kMillisecond);
BENCHMARK(dialogOpenAndClose)->Arg(10000)->Unit(benchmark::kMillisecond);
// Last: work that follows its 50,000-line model runs several times slower.
BENCHMARK(tagInUseTest)->Arg(50000)->Unit(benchmark::kMillisecond);

ZORVUE_WIDGETS_BENCHMARK_MAIN()
