// The mix window with 1,500 and 50,000 lines a side: loading both sides, the comparison from the
// first row, and a copy across with its undo. Yardsticks: reading and parsing both files without
// the window, and the similarity of every pair alone.
#include "Frames/filetools/mixsubtitledialog.h"
#include "core/common_text.h"
#include "formats/encoding.h"
#include "formats/srtparser.h"
#include "widgets/common_filechooser.h"
#include "bench/benchmain.h"

#include <QComboBox>
#include <QFile>
#include <QPushButton>
#include <QTableView>
#include <QTemporaryDir>

namespace {

// Builds two SRT files that differ only in the case of one letter per line, then drives the mix
// window by clicking its own buttons. Handlers installed beforehand answer the preview and the
// file chooser, so nothing waits for a user. Loading must come before comparing or copying, since
// those act on the rows the window already holds. The two window-free benchmarks repeat the
// parsing and the text comparison on equal data, so their times can be set against the window's.
QString writeSide(const QTemporaryDir& dir, const QString& name, int lines, const QString& word)
{
    SubCtx::SubtitleData document;
    for (int i = 0; i < lines; ++i) {
        SubCtx::SubtitleDialog line;
        line.start = i * 2000;
        line.end = i * 2000 + 1500 + (i % 7);
        line.ext.original = QStringLiteral("%1 number %2 of the test film").arg(word).arg(i);
        document.primaryPart.dialogs.append(line);
    }
    QString text;
    SrtParser().write(document, text, false, false, 0, false, false);
    const QString path = dir.filePath(name);
    QFile file(path);
    file.open(QIODevice::WriteOnly);
    file.write(text.toUtf8());
    return path;
}

// Owns the two input files for one benchmark. dir has to stay the first member: members are
// initialised in declaration order, and both paths are written into it.
struct Sides {
    QTemporaryDir dir;
    QString left;
    QString right;
    explicit Sides(int lines)
        : left(writeSide(dir, QStringLiteral("left.srt"), lines, QStringLiteral("Line")))
        , right(writeSide(dir, QStringLiteral("right.srt"), lines, QStringLiteral("line")))
    {
    }
};

// Keeps a reference to chosen, so the list must outlive any file chooser the window opens. An
// empty list answers like a cancelled chooser, with no file.
void answerWindows(QStringList& chosen)
{
    MixSubtitleDialog::Services services;
    services.previewFile = [](QWidget*, const QString&) {
        MixSubtitleDialog::FilePreview preview;
        preview.accepted = true;
        // The same four values that parseBothOnly gives its parser, so both read the files under
        // the same language setting.
        preview.languages = {0, -1, true, false};
        preview.codecName = QStringLiteral("UTF-8");
        return preview;
    };
    MixSubtitleDialog::setServices(services);
    Common::setFileChooserHandler([&chosen](const Common::FileChooserRequest&) {
        return chosen.isEmpty() ? QStringList() : QStringList{chosen.takeFirst()};
    });
}

// A browse click takes one path off the front of the list, so the order of the two appends must
// match the order of the two clicks.
void loadBoth(MixSubtitleDialog& dialog, QStringList& chosen, const Sides& sides)
{
    chosen << sides.left << sides.right;
    dialog.findChild<QPushButton*>("leftBrowseButton")->click();
    dialog.findChild<QPushButton*>("rightBrowseButton")->click();
}

void loadBothSides(benchmark::State& state)
{
    const Sides sides(int(state.range(0)));
    QStringList chosen;
    answerWindows(chosen);
    // One window serves all iterations, so from the second one on a load replaces sides that are
    // already filled.
    MixSubtitleDialog dialog;
    for (auto _ : state)
        loadBoth(dialog, chosen, sides);
}

void parseBothOnly(benchmark::State& state)
{
    const Sides sides(int(state.range(0)));
    for (auto _ : state)
        for (const QString& path : {sides.left, sides.right}) {
            QString text;
            Encoding::readFile(path, "UTF-8", text);
            SubCtx::SubtitleData document;
            // A new parser and document per file keep one side's lines from piling up on the
            // other's.
            SrtParser reader;
            reader.setTranslationProperty({0, -1, true, false});
            benchmark::DoNotOptimize(reader.parse(text, document));
        }
}

void compareFromFirstRow(benchmark::State& state)
{
    const Sides sides(int(state.range(0)));
    QStringList chosen;
    answerWindows(chosen);
    MixSubtitleDialog dialog;
    loadBoth(dialog, chosen, sides);
    auto* combo = dialog.findChild<QComboBox*>("rightCompareCombo");
    // Setting the index a combo box already has emits no change signal, so the index alternates, 0
    // to 2 and back, to make the window compare again in each iteration.
    for (auto _ : state)
        combo->setCurrentIndex(combo->currentIndex() == 0 ? 2 : 0);
}

void similarityOnly(benchmark::State& state)
{
    QStringList left;
    QStringList right;
    for (int i = 0; i < state.range(0); ++i) {
        // The same wording writeSide gives the two files, differing in the capital L.
        left << QStringLiteral("Line number %1 of the test film").arg(i);
        right << QStringLiteral("line number %1 of the test film").arg(i);
    }
    for (auto _ : state)
        for (int i = 0; i < left.size(); ++i)
            benchmark::DoNotOptimize(Common::textSimilarity(left.at(i), right.at(i)));
}

// From the first row, so the comparison after it runs over every row.
void copyAcrossAndUndo(benchmark::State& state)
{
    const Sides sides(int(state.range(0)));
    QStringList chosen;
    answerWindows(chosen);
    MixSubtitleDialog dialog;
    loadBoth(dialog, chosen, sides);
    auto* left = dialog.findChild<QTableView*>("leftSubTable");
    left->selectRow(0);
    auto* copy = dialog.findChild<QPushButton*>("copyToRightButton");
    auto* undo = dialog.findChild<QPushButton*>("undoButton");
    for (auto _ : state) {
        copy->click();
        // Undoing inside the loop puts the right side back, so the next copy starts from the same
        // rows.
        undo->click();
    }
}

} // namespace

// Arg is the number of lines a side, read back through state.range(0).
BENCHMARK(loadBothSides)->Arg(1500)->Arg(50000)->Unit(benchmark::kMillisecond);
BENCHMARK(parseBothOnly)->Arg(1500)->Arg(50000)->Unit(benchmark::kMillisecond);
BENCHMARK(compareFromFirstRow)->Arg(50000)->Unit(benchmark::kMillisecond);
BENCHMARK(similarityOnly)->Arg(50000)->Unit(benchmark::kMillisecond);
BENCHMARK(copyAcrossAndUndo)->Arg(50000)->Unit(benchmark::kMillisecond);

ZORVUE_WIDGETS_BENCHMARK_MAIN()
