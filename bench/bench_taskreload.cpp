// Applying a reload of one changed part of an open cloud task: 20 parts of 1,500 lines each, the
// user on part 5, another member's change announced in a task status. The time runs from the
// status until the page shows the part again, with the task's project file served by the
// stand-in service over loopback. Yardsticks: reading the changed part's lines alone from a
// project file of their own, and reading the whole task file the server sends.

#include "Frames/edit/editpagehost.h"
#include "Frames/edit/subtitleeditpage.h"
#include "bench/benchmain.h"
#include "core/globalsettings.h"
#include "formats/zvuparser.h"
#include "project/projectmanage.h"
#include "tests/support/standinsession.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QJsonArray>
#include <QLabel>
#include <QTemporaryDir>

namespace {

constexpr int kParts = 20;
constexpr int kLinesPerPart = 1500;
constexpr int kShownPart = 4;
constexpr qint64 kTask = 4242;

class SilentHost : public EditPageHost
{
public:
    int messageBox(const Common::MessageBoxRequest&) override { return 0; }
    void toast(QWidget*, const QString&, const QSize&, int) override {}
};

SubCtx::SubtitlePart partOf(int index)
{
    SubCtx::SubtitlePart part;
    part.id = QString::number(index + 1);
    for (int i = 0; i < kLinesPerPart; ++i) {
        SubCtx::SubtitleDialog line;
        line.start = (index * kLinesPerPart + i) * 2000;
        line.end = line.start + 1800;
        line.id = QString::number(index * kLinesPerPart + i + 1);
        line.ext.original =
            QStringLiteral("Line %1 of the original, a sentence of average length.").arg(i);
        line.ext.translation = QStringLiteral("第%1行译文，长度一般的一句话。").arg(i);
        part.dialogs << line;
    }
    return part;
}

QByteArray projectBytes(const SubCtx::SubtitleData& document, const QString& path)
{
    if (!ProjectManage::writeDocumentAs(document, path, 2, 6, document.languages, false))
        return {};
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

SubCtx::SubtitleData documentOf(int firstPart, int parts)
{
    SubCtx::SubtitleData document;
    document.format = 6;
    document.languages = TranslationProperty{0, 16, true, false};
    document.primaryPart = partOf(firstPart);
    for (int i = firstPart + 1; i < firstPart + parts; ++i)
        document.parts << partOf(i);
    return document;
}

QTemporaryDir& workDir()
{
    static QTemporaryDir dir;
    return dir;
}

const QByteArray& taskBytes()
{
    static const QByteArray bytes =
        projectBytes(documentOf(0, kParts), workDir().filePath(QStringLiteral("served.zvuml")));
    return bytes;
}

const QByteArray& partBytes()
{
    static const QByteArray bytes =
        projectBytes(documentOf(kShownPart, 1), workDir().filePath(QStringLiteral("part.zvuml")));
    return bytes;
}

FakeService& service()
{
    static FakeService running;
    static const bool started = [] {
        if (!running.start())
            return false;
        useStandInService(running);
        GlobalSettings::instance()->setLoggedIn();
        return true;
    }();
    (void)started;
    return running;
}

QJsonObject taskStatus(qint64 metaTime, qint64 shownPartTime)
{
    QJsonArray parts;
    for (int i = 0; i < kParts; ++i)
        parts << QJsonObject{{"partId", QString::number(i + 1)},
                             {"partName", QStringLiteral("Part %1").arg(i + 1)},
                             {"lastModifyTimeNum", i == kShownPart ? shownPartTime : 1}};
    return {{"editRole", 1},
            {"metaModifyTime", metaTime},
            {"snaps", QJsonArray{QJsonObject{{"parts", parts}}}}};
}

// Until the page reports the fetched file as applied; false after 30 s.
bool applyAndWait(SubtitleEditPage& page, const QJsonObject& status)
{
    auto* label = page.findChild<QLabel*>(QStringLiteral("statusMsgLabel"));
    label->clear();
    page.updateTask(status);
    QElapsedTimer clock;
    clock.start();
    while (label->text() != QLatin1String("Fetch Zvuml successfully")) {
        if (clock.elapsed() > 30000)
            return false;
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 50);
    }
    return true;
}

void BM_ParsePartAlone(benchmark::State& state)
{
    const QString text = QString::fromUtf8(partBytes());
    for (auto _ : state) {
        SubCtx::SubtitleData document;
        ZvuParser().parse(text, document);
        benchmark::DoNotOptimize(document.primaryPart.dialogs.size());
    }
    state.SetItemsProcessed(state.iterations() * kLinesPerPart);
}
BENCHMARK(BM_ParsePartAlone)->Unit(benchmark::kMillisecond);

void BM_ParseWholeTask(benchmark::State& state)
{
    const QString text = QString::fromUtf8(taskBytes());
    for (auto _ : state) {
        SubCtx::SubtitleData document;
        ZvuParser().parse(text, document);
        benchmark::DoNotOptimize(document.parts.size());
    }
    state.SetItemsProcessed(state.iterations() * kParts * kLinesPerPart);
}
BENCHMARK(BM_ParseWholeTask)->Unit(benchmark::kMillisecond);

void BM_ApplyChangedPartReload(benchmark::State& state)
{
    FakeService& stand = service();
    GlobalSettings* settings = GlobalSettings::instance();
    settings->translationProperty = TranslationProperty{0, 16, true, false};
    const QString taskFile = workDir().filePath(QStringLiteral("task/snapshot_-1.zvuml"));
    QDir().mkpath(QFileInfo(taskFile).absolutePath());
    const QByteArray& served = taskBytes();
    QFile::remove(taskFile);
    QFile::copy(workDir().filePath(QStringLiteral("served.zvuml")), taskFile);
    stand.setReply(QStringLiteral("/pc/queryZvuml"),
                   {{"raw_body", QString::fromUtf8(served)},
                    {"content_type", "application/octet-stream"}});

    SilentHost host;
    SubtitleEditPage page;
    page.setHost(&host);
    if (!page.openSubtitle(taskFile, false, false, true, false)) {
        state.SkipWithError("the task file did not open");
        return;
    }
    LocalStorage::TaskProjectItem item;
    item.name = QStringLiteral("task");
    item.taskId = kTask;
    page.projectData().localProjectId = settings->localStorage()->addTaskProject(item);
    page.projectData().taskId = kTask;
    page.invalidateProjectState();
    qint64 partTime = 1;
    if (!applyAndWait(page, taskStatus(1, partTime))) {
        state.SkipWithError("the task was not loaded");
        return;
    }
    page.switchToPart(kShownPart);
    if (page.projectData().currentPartIndex() != kShownPart) {
        state.SkipWithError("the part was not shown");
        return;
    }

    for (auto _ : state) {
        if (!applyAndWait(page, taskStatus(1, ++partTime)))
            state.SkipWithError("the changed part was not reloaded");
    }
    state.SetItemsProcessed(state.iterations() * kLinesPerPart);
}
BENCHMARK(BM_ApplyChangedPartReload)->Unit(benchmark::kMillisecond)->MinTime(3.0);

} // namespace

// The web engine that the page's cloud wiring starts refuses a root account with its sandbox.
ZORVUE_BENCHMARK_MAIN_OF(QApplication, (qputenv("QT_QPA_PLATFORM", "offscreen"),
                                        qputenv("QTWEBENGINE_DISABLE_SANDBOX", "1")))
