// The text-to-speech page: the whole-WAV export of 1,500 cached one-second clips against one
// concat-demuxer run over the same list; a 50,000-line script loaded into the page against the
// project reader alone; a full paint of the table with the line delegate against the plain one.
#include "benchmain.h"

#include "Frames/voices/texttospeechwidget.h"
#include "core/common_files.h"
#include "core/common_paths.h"
#include "core/globalsettings.h"
#include "formats/encoding.h"
#include "formats/zvuparser.h"
#include "media/common_audio.h"
#include "widgets/common_boxes.h"
#include "widgets/common_filechooser.h"

#include <QDir>
#include <QFile>
#include <QImage>
#include <QPainter>
#include <QPushButton>
#include <QStandardItemModel>
#include <QStyledItemDelegate>
#include <QTableView>
#include <QTemporaryDir>

namespace {

QString writeScript(const QString& path, int lines, const QString& clip, int duration)
{
    SubCtx::SubtitleData document;
    for (int i = 0; i < lines; ++i) {
        SubCtx::SubtitleDialog line;
        line.start = line.end = 10 * i;
        line.ext.original = QStringLiteral("Sentence %1 of the script, with a word to say").arg(i);
        line.dubOrigin.status = clip.isEmpty() ? 1 : 3;
        // A dubbed record keeps its state in the file only with a language.
        line.dubOrigin.lang = clip.isEmpty() ? -1 : 0;
        line.dubOrigin.voiceCode = QStringLiteral("v1");
        line.dubOrigin.text = clip;
        line.dubOrigin.duration = duration;
        line.dictIds = {1};
        document.primaryPart.dialogs << line;
    }
    SubCtx::PronouncingDictionary dictionary;
    dictionary.id = 1;
    dictionary.name = QStringLiteral("d");
    dictionary.entries = {{5, QStringLiteral("word"), QStringLiteral("W")}};
    document.dubDictionaries.insert(dictionary.name, dictionary);
    GlobalSettings::instance()->dubTargetIsTranslation = false;
    ZvuParser parser;
    QString text;
    parser.save(document, text, true, false, 0, false, false);
    Common::writeFile(path, text.toUtf8());
    return path;
}

struct Fixture {
    QTemporaryDir dir;
    QString script;
    QString clip;
    QString silence;
};

Fixture& exportFixture()
{
    static Fixture fixture;
    if (fixture.script.isEmpty()) {
        fixture.script = writeScript(fixture.dir.filePath(QStringLiteral("long.zvuml")), 1500,
                                     QStringLiteral("clip.wav"), 1000);
        fixture.clip = Common::dubbingFilePath(fixture.script, QStringLiteral("clip.wav"));
        fixture.silence = Common::dubbingFilePath(fixture.script, QStringLiteral("null_10.wav"));
        QDir().mkpath(QFileInfo(fixture.clip).absolutePath());
        Common::runFFmpeg({QStringLiteral("-f"), QStringLiteral("lavfi"), QStringLiteral("-i"),
                           QStringLiteral("sine=duration=1"), QStringLiteral("-ar"), QStringLiteral("48000"),
                           QStringLiteral("-ac"), QStringLiteral("1"), QStringLiteral("-y"), fixture.clip});
        Common::generateSilentAudio(fixture.silence, 10);
    }
    return fixture;
}

void BM_WholeWavExport(benchmark::State& state)
{
    Fixture& fixture = exportFixture();
    const QString target = fixture.dir.filePath(QStringLiteral("whole.wav"));
    Common::setMessageBoxHandler([](const Common::MessageBoxRequest&) { return 0; });
    Common::setFileChooserHandler([target](const Common::FileChooserRequest&) { return QStringList{target}; });
    TextToSpeechWidget page;
    page.loadScript(fixture.script);
    auto* button = page.findChild<QPushButton*>(QStringLiteral("exportEntireDubbingButton"));
    for (auto _ : state) {
        button->click();
        if (!QFileInfo::exists(target)) {
            state.SkipWithError("the export wrote nothing");
            break;
        }
        QFile::remove(target);
    }
    state.SetItemsProcessed(state.iterations() * 1500);
}
BENCHMARK(BM_WholeWavExport)->Unit(benchmark::kMillisecond)->Iterations(3);

// The yardstick: the same list joined by one ffmpeg run, nothing around it.
void BM_OneConcatRun(benchmark::State& state)
{
    Fixture& fixture = exportFixture();
    const QString list = fixture.dir.filePath(QStringLiteral("list.txt"));
    QByteArray lines;
    for (int i = 0; i < 1500; ++i) {
        if (i)
            lines += "file '" + fixture.silence.toUtf8() + "'\n";
        lines += "file '" + fixture.clip.toUtf8() + "'\n";
    }
    Common::writeFile(list, lines);
    const QString output = fixture.dir.filePath(QStringLiteral("yardstick.wav"));
    for (auto _ : state)
        Common::runFFmpeg({QStringLiteral("-f"), QStringLiteral("concat"), QStringLiteral("-safe"),
                           QStringLiteral("0"), QStringLiteral("-i"), list, QStringLiteral("-y"), output});
    state.SetItemsProcessed(state.iterations() * 1500);
}
BENCHMARK(BM_OneConcatRun)->Unit(benchmark::kMillisecond)->Iterations(3);

QString& longScript()
{
    static QTemporaryDir dir;
    static QString path = writeScript(dir.filePath(QStringLiteral("50k.zvuml")), 50000, QString(), 0);
    return path;
}

void BM_LoadScript(benchmark::State& state)
{
    const QString path = longScript();
    Common::setMessageBoxHandler([](const Common::MessageBoxRequest&) { return 0; });
    for (auto _ : state) {
        TextToSpeechWidget page;
        page.loadScript(path);
        benchmark::DoNotOptimize(page.model()->rowCount());
    }
    state.SetItemsProcessed(state.iterations() * 50000);
}
BENCHMARK(BM_LoadScript)->Unit(benchmark::kMillisecond)->Iterations(3);

// The yardstick: the project reader over the same file.
void BM_ReadScriptAlone(benchmark::State& state)
{
    const QString path = longScript();
    for (auto _ : state) {
        QString text;
        Encoding::readFileAuto(path, text);
        SubCtx::SubtitleData document;
        ZvuParser parser;
        parser.parse(text, document);
        benchmark::DoNotOptimize(document.primaryPart.dialogs.size());
    }
    state.SetItemsProcessed(state.iterations() * 50000);
}
BENCHMARK(BM_ReadScriptAlone)->Unit(benchmark::kMillisecond)->Iterations(3);

// Paints the whole shown table into an image; `plain` puts the plain delegate on the line column.
void paintTable(benchmark::State& state, bool plain)
{
    static QTemporaryDir dir;
    static const QString path = writeScript(dir.filePath(QStringLiteral("paint.zvuml")), 200, QString(), 0);
    TextToSpeechWidget page;
    page.resize(1105, 1800);
    page.loadScript(path);
    page.show();
    auto* view = page.findChild<QTableView*>(QStringLiteral("tableView"));
    QStyledItemDelegate plainDelegate;
    if (plain)
        view->setItemDelegateForColumn(0, &plainDelegate);
    QImage image(view->viewport()->size(), QImage::Format_ARGB32);
    for (auto _ : state) {
        // A changed line drops its drawing cache; every paint here starts from fresh lines.
        for (int row = 0; row < page.model()->rowCount(); ++row)
            page.setRowLine(row, page.lineAt(row));
        QPainter painter(&image);
        view->viewport()->render(&painter);
    }
}

void BM_PaintWithLineDelegate(benchmark::State& state)
{
    paintTable(state, false);
}
BENCHMARK(BM_PaintWithLineDelegate)->Unit(benchmark::kMillisecond);

void BM_PaintWithPlainDelegate(benchmark::State& state)
{
    paintTable(state, true);
}
BENCHMARK(BM_PaintWithPlainDelegate)->Unit(benchmark::kMillisecond);

} // namespace

ZORVUE_WIDGETS_BENCHMARK_MAIN()
