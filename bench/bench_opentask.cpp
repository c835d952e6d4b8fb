// Opening a cloud task of 20 parts and 30,000 lines on the edit page, over loopback from the
// stand-in service, until the page holds the task's document. Beside it, in the same iteration:
// the project reader parsing the same file alone (the yardstick), and fetching the two replies
// without the page (the wire's share, which the Python service dominates). Client time is the
// open less the fetch.

#include "Frames/edit/editpagehost.h"
#include "Frames/edit/subtitleeditpage.h"
#include "bench/benchmain.h"
#include "bench/benchtiming.h"
#include "core/common_files.h"
#include "core/globalsettings.h"
#include "core/localstorage.h"
#include "formats/zvuparser.h"
#include "project/projectmanage.h"
#include "tests/support/standinsession.h"

#include <QCoreApplication>
#include <QDir>
#include <QJsonArray>
#include <QJsonObject>
#include <QNetworkAccessManager>
#include <QNetworkProxy>
#include <QNetworkReply>
#include <QTemporaryDir>

namespace {

constexpr qint64 kTask = (qint64(1) << 40) + 7;
// 20 parts of 1500 lines make the 30,000 lines; the id above, 1099511627783, does not fit in 32
// bits, so the task id has to travel as a 64-bit number.
constexpr int kParts = 20;
constexpr int kLinesPerPart = 1500;
constexpr qint64 kPartTime = 1700000000000;

// Every question is answered No, every dialog cancelled.
class SilentHost : public EditPageHost
{
public:
    // Returns at once, so no modal window can hold up the timed opening.
    int messageBox(const Common::MessageBoxRequest&) override { return 0; }
    void toast(QWidget*, const QString&, const QSize&, int) override {}
    int execDialog(QDialog*) override { return 0; }
};

SubCtx::SubtitleData taskDocument()
{
    SubCtx::SubtitleData document;
    document.format = 6;
    document.languages = TranslationProperty{0, 16, true, false};
    document.task.id = QString::number(kTask);
    document.task.token = QStringLiteral("token");
    for (int p = 0; p < kParts; ++p) {
        SubCtx::SubtitlePart part;
        part.id = QString::number(101 + p);
        part.lastModifyTime = QDateTime::fromMSecsSinceEpoch(kPartTime);
        for (int i = 0; i < kLinesPerPart; ++i) {
            SubCtx::SubtitleDialog line;
            // Ids and times run on across parts: the first line of the second part has id 1501 and
            // starts at 3,000,000.
            line.id = QString::number(p * kLinesPerPart + i + 1);
            line.start = (p * kLinesPerPart + i) * 2000;
            line.end = line.start + 1800;
            line.ext.original =
                QStringLiteral("Line %1 of the original, a sentence of average length.").arg(i);
            line.ext.translation = QStringLiteral("第%1行译文，长度一般的一句话。").arg(i);
            part.dialogs << line;
        }
        // The document keeps its first part apart from the rest, so parts ends up with 19 entries.
        if (p == 0)
            document.primaryPart = part;
        else
            document.parts << part;
    }
    return document;
}

QJsonObject taskData()
{
    QJsonArray parts;
    for (int p = 0; p < kParts; ++p)
        parts.append(QJsonObject{{"partId", 101 + p},
                                 {"partName", QStringLiteral("Part %1").arg(p + 1)},
                                 {"lastModifyTimeNum", kPartTime},
                                 {"subTimeStr", "00:00:00-00:50:00"},
                                 {"currentProcess", "translating"}});
    return {{"editRole", 1},      {"videoUrl", ""},     {"metaModifyTime", 5},
            {"origLang", "en"},   {"targetLang", "zh"}, {"taskName", "Series"},
            {"isTransTask", 1},   {"aiStatus", 3},      {"isShowSubmit", 1},
            {"snaps", QJsonArray{QJsonObject{{"parts", parts}}}}};
}

// The bytes of one GET, waited for in a local loop.
QByteArray fetch(QNetworkAccessManager& network, const QString& url)
{
    QNetworkReply* reply = network.get(QNetworkRequest(QUrl(url)));
    QEventLoop loop;
    // The finished signal arrives through the event loop, so connecting after the request has been
    // issued does not miss it.
    QObject::connect(reply, &QNetworkReply::finished, &loop, &QEventLoop::quit);
    loop.exec();
    const QByteArray bytes = reply->readAll();
    delete reply;
    return bytes;
}

void BM_OpenTask(benchmark::State& state)
{
    FakeService service;
    if (!service.start()) {
        state.SkipWithError("the stand-in service did not start");
        return;
    }
    useStandInService(service);
    QTemporaryDir dir;
    GlobalSettings* settings = GlobalSettings::instance();
    // Comes before the page is made, because the task file awaited below lies under this folder.
    settings->setValue(GlobalSettings::UserDataPath, dir.filePath(QStringLiteral("user")));
    settings->setLoggedIn();
    const QString served = dir.filePath(QStringLiteral("served.zvuml"));
    const SubCtx::SubtitleData document = taskDocument();
    // The document is written once by the project's own writer, and the resulting bytes become the
    // service's reply as well as the parser's input.
    ProjectManage::writeDocumentAs(document, served, 2, 6, document.languages, false);
    const QByteArray fileBytes = Common::readFile(served);
    service.setReply(QStringLiteral("/pc/querySnapAllTransParts"), {{"data", taskData()}});
    service.setReply(QStringLiteral("/pc/queryZvuml"),
                     {{"raw_body", QString::fromUtf8(fileBytes)}, {"content_type", "application/xml"}});
    service.setReply(QStringLiteral("/pc/queryTaskRefTermBases"), {{"data", QJsonArray()}});

    SilentHost host;
    SubtitleEditPage page;
    page.setHost(&host);
    // Where the page stores this task and snapshot -1. Native separators are needed because the
    // path is compared with currentFile() as a plain string.
    const QString taskFile =
        QDir::toNativeSeparators(dir.filePath(QStringLiteral("user/tasks/task%1/snapshot_-1.zvuml").arg(kTask)));
    QNetworkAccessManager network;
    // Requests go straight to the loopback address, whatever proxy the system has configured.
    network.setProxy(QNetworkProxy::NoProxy);
    double open = 0;
    double parse = 0;
    double wire = 0;
    for (auto _ : state) {
        open += secondsOfRun([&] {
            page.openTask(kTask, -1, false, {});
            // Opening finishes asynchronously, so events are processed until the page names the
            // task's file as its current one.
            while (page.currentFile() != taskFile)
                QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 50);
        });
        parse += secondsOfRun([&] {
            SubCtx::SubtitleData parsed;
            // Reading the file from disk counts towards the parse time.
            ZvuParser().parse(Common::readTextFile(served, QStringLiteral("UTF-8")), parsed);
            benchmark::DoNotOptimize(parsed.parts.size());
        });
        wire += secondsOfRun([&] {
            benchmark::DoNotOptimize(
                fetch(network, service.apiUrl() + QStringLiteral("/pc/querySnapAllTransParts")).size()
                + fetch(network, service.apiUrl() + QStringLiteral("/pc/queryZvuml")).size());
        });
        state.PauseTiming();
        page.closeProject();
        // processEvents does not carry out deferred deletions posted here, so they are forced;
        // otherwise objects of the closed project could linger into the next timed opening.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        state.ResumeTiming();
    }
    const double runs = double(state.iterations());
    state.counters["open_ms"] = open * 1000 / runs;
    state.counters["parse_ms"] = parse * 1000 / runs;
    state.counters["wire_ms"] = wire * 1000 / runs;
    // With 900 ms to open, 300 on the wire and 200 to parse, the client time is 600,
    // client_to_parse is 3 and open_to_parse 4.5.
    state.counters["client_ms"] = (open - wire) * 1000 / runs;
    state.counters["client_to_parse"] = parse > 0 ? (open - wire) / parse : 0;
    state.counters["open_to_parse"] = parse > 0 ? open / parse : 0;
    // The settings object is shared by the process and outlives this benchmark, so the login is
    // taken back.
    settings->setLoggedOut();
}
BENCHMARK(BM_OpenTask)->Unit(benchmark::kMillisecond)->Iterations(5)->UseRealTime();

} // namespace

ZORVUE_WIDGETS_BENCHMARK_MAIN()
