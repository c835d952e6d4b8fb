// One tick of the Chinese conversion examining 50,000 rows that hold no Chinese text, so the
// whole selection is read in one tick, against the yardstick of copying every row's line and
// testing its text (what reading each examined row whole would cost).
#include "Frames/linedialogs/chineseconversiondialog.h"
#include "core/globalsettings.h"
#include "bench/benchmain.h"
#include "core/languagehelper.h"
#include "table/subtitletablemodel.h"

#include <QApplication>
#include <QTableView>

namespace {

struct Table {
    explicit Table(int count)
    {
        SubCtx::SubtitleData document;
        for (int i = 0; i < count; ++i) {
            SubCtx::SubtitleDialog line;
            line.start = i * 2000;
            line.end = line.start + 1500;
            line.ext.original = QStringLiteral("An English line of a feature film, number %1").arg(i);
            line.ext.translation = QStringLiteral("Une ligne traduite, numéro %1").arg(i);
            document.primaryPart.dialogs.append(line);
        }
        model.load(document);
        view.setModel(&model);
        for (int row = 0; row < count; ++row)
            rows.append(row);
    }

    SubtitleTableModel model;
    QTableView view;
    QList<int> rows;
};

void conversionTick(benchmark::State& state)
{
    GlobalSettings::instance()->translationProperty.originalLanguage = 16;
    GlobalSettings::instance()->translationProperty.translationLanguage = -1;
    Table table(int(state.range(0)));
    ChineseConversionDialog dialog;
    dialog.setTableView(&table.view);
    for (auto _ : state) {
        dialog.setRows(table.rows);
        QMetaObject::invokeMethod(&dialog, "onConvertTimeout");
    }
}

// Yardstick: a full copy of every examined row's line, then the same text test.
void copyEveryLine(benchmark::State& state)
{
    Table table(int(state.range(0)));
    for (auto _ : state) {
        int found = 0;
        for (int row : qAsConst(table.rows))
            found += LanguageHelper::containsChinese(table.model.dialogAt(row).ext.original);
        benchmark::DoNotOptimize(found);
    }
}

} // namespace

BENCHMARK(conversionTick)->Arg(50000)->Unit(benchmark::kMillisecond);
BENCHMARK(copyEveryLine)->Arg(50000)->Unit(benchmark::kMillisecond);

int main(int argc, char** argv)
{
    const QTemporaryDir root;
    if (!root.isValid())
        return 1;
    qputenv("ZORVU_DATA_ROOT", QFile::encodeName(root.path()));
    QApplication app(argc, argv);
    return runRegisteredBenchmarks(argc, argv);
}
