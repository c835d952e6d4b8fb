#include "core/globalsettings.h"
#include "document/projectdata.h"
#include "project/projectmanage.h"
#include "project/projectmanagehost.h"
#include "formats/encoding.h"
#include "formats/srtparser.h"
#include "tests/support/memorysubtitlemodel.h"
#include "bench/benchmain.h"

#include <QDir>
#include <QFile>
#include <QSaveFile>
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

} // namespace

ZORVUE_BENCHMARK_MAIN()
