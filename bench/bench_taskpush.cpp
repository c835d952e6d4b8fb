// The push of one 1,500-line part of a cloud task: building its line array and serialising it as
// the request does, beside serialising the same lines as plain objects of their stored values;
// and building and sending it to the stand-in service on the loopback until its answer is read.

#include "Frames/edit/subtitleeditpage.h"
#include "bench/benchmain.h"
#include "core/globalsettings.h"
#include "net/serverrequest_requests.h"
#include "tests/support/fakeservice.h"

#include <QEventLoop>

namespace {

constexpr int kLines = 1500;
constexpr qint64 kTaskId = 88;
constexpr qint64 kPartId = 501;

QList<SubCtx::SubtitleTag> tags()
{
    SubCtx::SubtitleTag tag;
    tag.top = tag.name = QStringLiteral("默认标记");
    tag.color = QColor(QStringLiteral("#4affff"));
    tag.inUse = 1;
    tag.builtin = 1;
    return {tag};
}

QList<SubCtx::SubtitleDialog> lines()
{
    QList<SubCtx::SubtitleDialog> all;
    for (int i = 0; i < kLines; ++i) {
        SubCtx::SubtitleDialog line;
        line.start = i * 2000;
        line.end = line.start + 1800;
        line.ext.original = QStringLiteral("{\\i1}Line %1{\\i0} of the original, as long as a "
                                           "line goes")
                                .arg(i);
        line.ext.translation = QStringLiteral("第%1行的译文，和一行差不多长").arg(i);
        line.id = QString::number(900000 + i);
        line.time = QStringLiteral("1700000000000");
        if (i % 10 == 0)
            line.tags = {{tags().first().top, tags().first().name}};
        all << line;
    }
    return all;
}

void BM_BuildPushLines(benchmark::State& state)
{
    const QList<SubCtx::SubtitleDialog> part = lines();
    const QList<SubCtx::SubtitleTag> marks = tags();
    for (auto _ : state) {
        const QJsonArray subs = SubtitleEditPage::taskPushLines(part, marks, 0, 16);
        benchmark::DoNotOptimize(QJsonDocument(subs).toJson(QJsonDocument::Compact));
    }
}
BENCHMARK(BM_BuildPushLines)->Unit(benchmark::kMillisecond);

// Yardstick: the stored values of each line as a plain object, nothing computed.
void BM_PlainJsonOfLines(benchmark::State& state)
{
    const QList<SubCtx::SubtitleDialog> part = lines();
    for (auto _ : state) {
        QJsonArray subs;
        for (const SubCtx::SubtitleDialog& line : part) {
            subs.append(QJsonObject{{QStringLiteral("startTime"), line.start},
                                    {QStringLiteral("endTime"), line.end},
                                    {QStringLiteral("transText"), line.ext.translation},
                                    {QStringLiteral("origText"), line.ext.original},
                                    {QStringLiteral("torder"), line.torder},
                                    {QStringLiteral("transId"), line.id},
                                    {QStringLiteral("lastModifyTimeNum"), line.time}});
        }
        benchmark::DoNotOptimize(QJsonDocument(subs).toJson(QJsonDocument::Compact));
    }
}
BENCHMARK(BM_PlainJsonOfLines)->Unit(benchmark::kMillisecond);

void BM_SendPush(benchmark::State& state)
{
    FakeService service;
    if (!service.start()) {
        state.SkipWithError("the stand-in service did not start");
        return;
    }
    GlobalSettings::instance()->init();
    GlobalSettings::instance()->setValue(GlobalSettings::RequestHost, service.apiUrl());
    service.createTask({{"taskId", kTaskId}, {"parts", QJsonArray{QJsonObject{{"id", kPartId}}}}});
    const QList<SubCtx::SubtitleDialog> part = lines();
    const QList<SubCtx::SubtitleTag> marks = tags();
    int updates = 0;
    for (auto _ : state) {
        QEventLoop loop;
        ServerRequest::syncPartContentToServer(
            SubtitleEditPage::taskPushLines(part, marks, 0, 16), kTaskId, kPartId, 0,
            QStringLiteral("1"),
            [&](const QJsonDocument& reply) {
                updates = reply.object().value("data").toObject().value("updates").toArray().size();
                loop.quit();
            },
            [&](int, const QString&) {
                updates = -1;
                loop.quit();
            });
        loop.exec();
    }
    if (updates != kLines)
        state.SkipWithError("the push was not answered with one update per line");
}
BENCHMARK(BM_SendPush)->Unit(benchmark::kMillisecond)->UseRealTime();

} // namespace

ZORVUE_BENCHMARK_MAIN()
