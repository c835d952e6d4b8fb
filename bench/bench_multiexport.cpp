// Runs over many files: the per-language export with traditional rows (and OpenCC's cost per
// call), a batch conversion of 100 files and a merge of 10, each beside the yardstick of the
// plain parser work the run cannot avoid.
#include "Frames/filetools/exportmultilangsdialog.h"
#include "Frames/filetools/mergesubtitledialog.h"
#include "Frames/filetools/subtitleconvertbatchdialog.h"
#include "bench/benchmain.h"
#include "core/globalsettings.h"
#include "document/projectdata.h"
#include "formats/openccwrapper.h"
#include "formats/subtitleparserbase.h"
#include "table/subtitletablemodel.h"
#include "widgets/common_boxes.h"
#include "widgets/common_filechooser.h"

#include <QApplication>
#include <QComboBox>
#include <QCheckBox>
#include <QDesktopServices>
#include <QLineEdit>
#include <QTemporaryDir>

#include <memory>

namespace {

// Runs the export, batch and merge dialogs without a user: settings go in through their child
// widgets, the button slots are called directly, and handlers set in main answer message boxes and
// swallow requests to open files. documentOf and textOf produce the test data for both the dialogs
// and the plain parser runs beside them. Input files are made before the timing loops, and outputs
// go to temporary folders that are removed when the benchmark returns.
class UrlSink : public QObject {
    Q_OBJECT
public slots:
    void open(const QUrl&) {}
};

SubCtx::SubtitleData documentOf(int count)
{
    SubCtx::SubtitleData document;
    document.format = 6;
    document.languages = {0, 16, true, false};
    for (int i = 0; i < count; ++i) {
        SubCtx::SubtitleDialog line;
        line.start = i * 2000;
        line.end = line.start + 1500;
        line.ext.original = QStringLiteral("An English line of a feature film, number %1").arg(i);
        line.ext.translation = QStringLiteral("{\\i1}这是电影的第%1句简体中文字幕").arg(i);
        document.primaryPart.dialogs.append(line);
    }
    return document;
}

// Creates a parser for the format number and returns what it writes; nothing touches the disk.
QString textOf(const SubCtx::SubtitleData& document, int format)
{
    const std::unique_ptr<SubtitleParserBase> writer(SubtitleParserBase::create(format));
    QString text;
    writer->save(document, text, false, false, 0, false, false);
    return text;
}

void perLanguageExport(benchmark::State& state)
{
    // Matches the languages documentOf stores in the document, and is set before the model and the
    // dialog exist.
    GlobalSettings::instance()->translationProperty = {0, 16, true, false};
    const QTemporaryDir out;
    SubtitleTableModel model;
    model.load(documentOf(int(state.range(0))));
    ProjectData project;
    for (auto _ : state) {
        // Building the dialog is part of the timed work. Later iterations export under the same
        // names, so they replace earlier files.
        ExportMultiLangsDialog dialog(&project, &model);
        dialog.findChild<QCheckBox*>(QStringLiteral("addTradVersionCheck"))->setChecked(true);
        dialog.setPaths(out.path(), QStringLiteral("film"), QString(), QStringLiteral("untitled"));
        dialog.on_okButton_clicked();
        benchmark::DoNotOptimize(dialog.exportedFiles().size());
    }
}

// Yardstick: the 13 rows' texts written by the writers alone, without conversion or copies.
void writersAlone(benchmark::State& state)
{
    const SubCtx::SubtitleData document = documentOf(int(state.range(0)));
    for (auto _ : state) {
        // One entry per exported row: five texts in format 0, five in format 1 and three in format
        // 4.
        for (int format : {0, 0, 0, 0, 0, 1, 1, 1, 1, 1, 4, 4, 4})
            benchmark::DoNotOptimize(textOf(document, format).size());
    }
}

void openccPerCall(benchmark::State& state)
{
    OpenCCWrapper converter;
    // Opened once outside the loop, so loading the dictionaries is not charged to a call.
    converter.open(0);
    int i = 0;
    // The rising number makes the text different in each call; formatting it is part of the
    // measured time.
    for (auto _ : state)
        benchmark::DoNotOptimize(converter.convert(QStringLiteral("这是电影的第%1句简体中文字幕").arg(++i)));
}

// Holds a folder of input files with identical content, written once as text and saved under
// numbered names such as in0.ass. The files last as long as this object.
struct Inputs {
    Inputs(int files, int lines, int format, const QString& suffix)
    {
        const QString text = textOf(documentOf(lines), format);
        for (int i = 0; i < files; ++i) {
            QFile file(dir.filePath(QStringLiteral("in%1%2").arg(i).arg(suffix)));
            file.open(QIODevice::WriteOnly);
            file.write(text.toUtf8());
            paths << file.fileName();
        }
    }
    QTemporaryDir dir;
    QStringList paths;
};

void batchConversion(benchmark::State& state)
{
    const Inputs inputs(100, 1500, 1, QStringLiteral(".ass"));
    const QTemporaryDir out;
    SubtitleConvertBatchDialog dialog;
    dialog.addFiles(inputs.paths);
    // Index 0 is set against the yardstick's textOf(document, 0), so the two sides should be
    // writing the same format.
    dialog.findChild<QComboBox*>(QStringLiteral("destFormatCombo"))->setCurrentIndex(0);
    dialog.findChild<QLineEdit*>(QStringLiteral("outputDirEdit"))->setText(out.path());
    for (auto _ : state) {
        dialog.on_startButton_clicked();
        benchmark::DoNotOptimize(dialog.writtenFiles().size());
    }
}

// Yardstick: the same 100 files parsed and written as SRT by the parsers alone.
void parseAndWrite(benchmark::State& state)
{
    const Inputs inputs(100, 1500, 1, QStringLiteral(".ass"));
    for (auto _ : state) {
        for (const QString& path : inputs.paths) {
            QFile file(path);
            file.open(QIODevice::ReadOnly);
            SubCtx::SubtitleData document;
            const std::unique_ptr<SubtitleParserBase> reader(SubtitleParserBase::create(1));
            reader->parse(QString::fromUtf8(file.readAll()), document);
            benchmark::DoNotOptimize(textOf(document, 0).size());
        }
    }
}

void mergeTen(benchmark::State& state)
{
    const Inputs inputs(10, 1500, 0, QStringLiteral(".srt"));
    const QString output = inputs.dir.filePath(QStringLiteral("merged.zvuml"));
    // Answers with the same output path whenever the dialog asks, so the merges after the first
    // write over the previous result. The handler refers to the local output string.
    Common::setFileChooserHandler([&](const Common::FileChooserRequest&) { return QStringList{output}; });
    MergeSubtitleDialog dialog;
    for (const QString& path : inputs.paths) {
        // Adding goes through the edit field, as a user would do it: the path has to be in place
        // before the add button's slot runs.
        dialog.findChild<QLineEdit*>(QStringLiteral("subtitleFileEdit"))->setText(path);
        dialog.on_addButton_clicked();
    }
    for (auto _ : state) {
        dialog.on_mergeButton_clicked();
        benchmark::DoNotOptimize(dialog.mergedFile().size());
    }
    // Removed before output goes out of scope, since the handler would otherwise refer to a dead
    // string.
    Common::setFileChooserHandler({});
}

// Yardstick: the 10 inputs parsed and one project of all their lines written.
void parseTenWriteOne(benchmark::State& state)
{
    const Inputs inputs(10, 1500, 0, QStringLiteral(".srt"));
    for (auto _ : state) {
        // Starts empty in each iteration and gathers 10 * 1500 = 15,000 lines; declared outside
        // the loop it would keep growing.
        SubCtx::SubtitleData all;
        for (const QString& path : inputs.paths) {
            QFile file(path);
            file.open(QIODevice::ReadOnly);
            SubCtx::SubtitleData document;
            const std::unique_ptr<SubtitleParserBase> reader(SubtitleParserBase::create(0));
            reader->parse(QString::fromUtf8(file.readAll()), document);
            all.primaryPart.dialogs << document.primaryPart.dialogs;
        }
        benchmark::DoNotOptimize(textOf(all, 6).size());
    }
}

} // namespace

// The macros only register the functions before main starts; they run later, once main has set up
// its handlers.
BENCHMARK(perLanguageExport)->Arg(1500)->Arg(50000)->Unit(benchmark::kMillisecond);
BENCHMARK(writersAlone)->Arg(1500)->Arg(50000)->Unit(benchmark::kMillisecond);
BENCHMARK(openccPerCall)->Unit(benchmark::kMicrosecond);
BENCHMARK(batchConversion)->Unit(benchmark::kMillisecond);
BENCHMARK(parseAndWrite)->Unit(benchmark::kMillisecond);
BENCHMARK(mergeTen)->Unit(benchmark::kMillisecond);
BENCHMARK(parseTenWriteOne)->Unit(benchmark::kMillisecond);

int main(int argc, char** argv)
{
    const QTemporaryDir root;
    if (!root.isValid())
        return 1;
    // Set before the application object and the benchmarks, so that code reading the variable
    // finds the temporary folder and not the user's data.
    qputenv("ZORVU_DATA_ROOT", QFile::encodeName(root.path()));
    QApplication app(argc, argv);
    UrlSink urls;
    // File URLs go to the empty slot, looked up by its name, so finishing an export opens no file
    // manager.
    QDesktopServices::setUrlHandler(QStringLiteral("file"), &urls, "open");
    // Replacing earlier outputs is answered yes; the closing notes are read by nobody.
    Common::setMessageBoxHandler([](const Common::MessageBoxRequest&) { return 1; });
    return runRegisteredBenchmarks(argc, argv);
}

#include "bench_multiexport.moc"
