// Opening subtitles as a project: the import dialog's preview, the new project written beside the
// subtitle, and the lines in the page's model. BM_OpenAsProject puts the whole open into the real
// table model beside a plain item model of as many one-text cells, in the same iteration.
// Memory growth is a peak and only meaningful for that benchmark run alone:
//   bench_projectopen --benchmark_filter=BM_OpenAsProject

#include "core/globalsettings.h"
#include "document/projectdata.h"
#include "document/subctx_time.h"
#include "project/projectmanage.h"
#include "project/projectmanagehost.h"
#include "formats/encoding.h"
#include "formats/srtparser.h"
#include "table/subtitletablemodel.h"
#include "tests/support/memorysubtitlemodel.h"
#include "bench/benchmain.h"
#include "bench/benchtiming.h"
#include "bench/processmemory.h"

#include <QDir>
#include <QFile>
#include <QSaveFile>
#include <QStandardItemModel>
#include <QTemporaryDir>

namespace {

// A feature film with a long tail of signs and songs: 100,000 cues of two text lines.
constexpr int kCues = 100000;

// Accepts the import into a project beside the subtitle and answers every other box with No.
class ImportingHost : public ProjectManageHost
{
public:
    ImportingHost(QString projectPath, const TranslationProperty& languages)
        : m_projectPath(std::move(projectPath))
        , m_languages(languages)
    {
    }

    bool question(const QString&, QWidget*) override { return false; }
    int yesNoCancel(const QString&, QWidget*) override { return 0x10000; }
    void information(const QString&, QWidget*) override {}
    QString saveFileName(const QString& defaultPath, const QString&, QWidget*) override
    {
        return defaultPath;
    }
    bool importFile(const QString&, const SubCtx::SubtitleData&, const QString&, const QString&,
                    int, bool, QWidget*, ImportDialogResult& result) override
    {
        result.codecName = QStringLiteral("UTF-8");
        result.languages = m_languages;
        result.projectFilePath = m_projectPath;
        return true;
    }
    bool chooseFrameRate(double, double&, QWidget*) override { return false; }
    bool previewImageSubtitles(const QString&, const QList<SubCtx::SubtitleDialog>&, bool&,
                               QString&, QWidget*) override
    {
        return false;
    }
    bool newProject(const QString&, NewProjectInfo&, QWidget*) override { return false; }

private:
    QString m_projectPath;
    TranslationProperty m_languages;
};

QString srtTime(int ms)
{
    return QString::asprintf("%02d:%02d:%02d,%03d", ms / 3600000, ms / 60000 % 60, ms / 1000 % 60,
                             ms % 1000);
}

QByteArray featureSrt()
{
    QString text;
    text.reserve(kCues * 80);
    for (int i = 0; i < kCues; ++i) {
        const int start = i * 2000;
        text += QString::number(i + 1) + QLatin1Char('\n');
        text += srtTime(start) + QStringLiteral(" --> ")
                + srtTime(start + 1500) + QLatin1Char('\n');
        text += QStringLiteral("Line %1 of the feature,\nsaid slowly and clearly.\n\n").arg(i);
    }
    return text.toUtf8();
}

struct Fixture {
    QTemporaryDir dir;
    QString srtPath = dir.filePath(QStringLiteral("feature.srt"));
    QString projectPath = dir.filePath(QStringLiteral("feature.zvuml"));

    Fixture()
    {
        QSaveFile file(srtPath);
        if (file.open(QIODevice::WriteOnly)) {
            file.write(featureSrt());
            file.commit();
        }
    }
};

Fixture& fixture()
{
    static Fixture instance;
    return instance;
}

// The user's open of the SRT: import dialog, new project written beside it, table loaded. With
// argument 0 the dialog keeps the language pair the preview was read with, with 1 the user picks
// another pair, so the text must be split again.
void BM_ImportSrt(benchmark::State& state)
{
    Fixture& files = fixture();
    const TranslationProperty shown;
    const TranslationProperty picked{3, 16, true, false};
    ImportingHost host(files.projectPath, state.range(0) == 0 ? shown : picked);
    for (auto _ : state) {
        state.PauseTiming();
        QFile::remove(files.projectPath);
        ProjectData data;
        MemoryModel model;
        QString current;
        QString video;
        ProjectManage manager(&data, &model, &current, &video, nullptr, false, 2, &host);
        state.ResumeTiming();
        const bool opened = manager.openProject(files.srtPath, false);
        if (!opened || model.rowCount() != kCues)
            state.SkipWithError("import failed");
        benchmark::DoNotOptimize(model.rowCount());
    }
    state.SetItemsProcessed(state.iterations() * kCues);
}

// Yardstick: one read, decode and parse of the same SRT.
void BM_ParseSrtOnce(benchmark::State& state)
{
    Fixture& files = fixture();
    for (auto _ : state) {
        QString text;
        Encoding::readFile(files.srtPath, "UTF-8", text);
        SrtParser parser;
        parser.setTranslationProperty(TranslationProperty());
        SubCtx::SubtitleData document;
        parser.parse(text, document);
        benchmark::DoNotOptimize(document.primaryPart.dialogs.size());
    }
    state.SetItemsProcessed(state.iterations() * kCues);
}

BENCHMARK(BM_ParseSrtOnce)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ImportSrt)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

// The two languages of a film's cues: the second line in Chinese or in French.
struct LanguagePair {
    TranslationProperty languages;
    const char* secondLine;
};

const LanguagePair kPairs[] = {
    {{0, 16, true, false}, "影片里的第%1句台词，慢慢地说。"},
    {{0, 4, true, false}, "Réplique %1 du film, dite lentement."},
};

QByteArray twoLanguageSrt(const LanguagePair& pair)
{
    QString text;
    for (int i = 0; i < kCues; ++i)
        text += QStringLiteral("%1\n%2 --> %3\nLine %4 of the film, said slowly.\n%5\n\n")
                    .arg(i + 1)
                    .arg(SubCtx::timeToString(i * 2000, QStringLiteral(",")),
                         SubCtx::timeToString(i * 2000 + 1500, QStringLiteral(",")))
                    .arg(i)
                    .arg(QString::fromUtf8(pair.secondLine).arg(i));
    return text.toUtf8();
}

// Yardstick: a plain item model filled with one text item per cell of the table's rows.
void fillPlainModel(QStandardItemModel& model)
{
    for (int row = 0; row < kCues; ++row) {
        QList<QStandardItem*> cells;
        cells.reserve(SubtitleTableModel::kColumnCount);
        for (int column = 0; column < SubtitleTableModel::kColumnCount; ++column)
            cells << new QStandardItem(QString::number(row));
        model.appendRow(cells);
    }
}

// The user's open of a two-language SRT (0: English and Chinese, 1: English and French, the
// pair the import dialog is left with): preview, new project beside it, the table model
// filled. Ratios are to the plain model, time and peak memory growth.
void BM_OpenAsProject(benchmark::State& state)
{
    const LanguagePair& pair = kPairs[state.range(0)];
    const QTemporaryDir dir;
    const QString srtPath = dir.filePath(QStringLiteral("film.srt"));
    const QString projectPath = dir.filePath(QStringLiteral("film.zvuml"));
    {
        QSaveFile file(srtPath);
        if (!file.open(QIODevice::WriteOnly) || file.write(twoLanguageSrt(pair)) < 0
            || !file.commit()) {
            state.SkipWithError("fixture not written");
            return;
        }
    }
    ImportingHost host(projectPath, pair.languages);
    Growth open;
    Growth yardstick;
    double closeSeconds = 0;
    for (auto _ : state) {
        {
            QStandardItemModel plain;
            yardstick = growthOf([&] { fillPlainModel(plain); });
            benchmark::DoNotOptimize(plain.rowCount());
        }
        QFile::remove(projectPath);
        ProjectData data;
        SubtitleTableModel model;
        QString current;
        QString video;
        ProjectManage manager(&data, &model, &current, &video, nullptr, false, 2, &host);
        bool opened = false;
        open = growthOf([&] { opened = manager.openProject(srtPath, false); });
        if (!opened || model.rowCount() != kCues)
            state.SkipWithError("open failed");
        closeSeconds = secondsOfRun([&] { manager.closeProject(); });
        settleMemory();
    }
    reportGrowths(state, open, yardstick);
    state.counters["close_ms"] = closeSeconds * 1000;
    state.SetItemsProcessed(state.iterations() * kCues);
}
BENCHMARK(BM_OpenAsProject)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->UseRealTime();

} // namespace

ZORVUE_BENCHMARK_MAIN()
