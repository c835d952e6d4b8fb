/*
 * Runs a WebSocketClient against a local FakeService and checks the signals it emits, the frames
 * it sends and the lines it logs. A Qt message handler collects the log, recordEvents() turns
 * signals into lines of text, and the tests compare both with expected text or counts. init()
 * resets this shared state before each test, and cleanup() destroys the client and waits for the
 * service to have no sockets left. Tests that push or query go through connectedClient() first. A
 * time scale shrinks the client's intervals, while the waits in the tests are in real
 * milliseconds.
 */
#include "net/websocketclient.h"

#include "core/globalsettings.h"
#include "tests/support/fakeservice.h"

#include <QJsonDocument>
#include <QNetworkCookie>
#include <QSignalSpy>
#include <QTcpServer>
#include <QtTest>

#include <functional>
#include <memory>

namespace {

using GS = GlobalSettings;

// Sent as a cookie and then searched for in the captured log, so the text must not turn up in log
// lines for another reason.
constexpr char kCookieValue[] = "s3cr3t-cookie-value";
constexpr char kPushPath[] = "/webSocketHandler";

QStringList& capturedLog()
{
    // A function-local static exists from the first call on. It is returned by reference because
    // the handler appends to it and init() clears it.
    static QStringList lines;
    return lines;
}

// Does not forward to the earlier handler, so once installed, Qt messages are found only in
// capturedLog(). The type is dropped, which makes a debug line and a warning count alike.
void captureMessage(QtMsgType type, const QMessageLogContext& context, const QString& message)
{
    Q_UNUSED(type)
    Q_UNUSED(context)
    capturedLog().append(message);
}

// Matches by prefix only: "WebSocketClient::open url:" counts attempts to whatever address, and
// appending the address narrows the count to that one.
int logCount(const QString& start)
{
    int count = 0;
    for (const QString& line : capturedLog())
        count += line.startsWith(start) ? 1 : 0;
    return count;
}

// Compact output of a QJsonObject has sorted keys and no spaces, so the text can be compared
// directly. A value that is neither array nor object comes out as {}.
QString json(const QJsonValue& value)
{
    if (value.isArray())
        return QString::fromUtf8(QJsonDocument(value.toArray()).toJson(QJsonDocument::Compact));
    return QString::fromUtf8(QJsonDocument(value.toObject()).toJson(QJsonDocument::Compact));
}

// QMap iterates in ascending key order, so the text does not depend on the order in which entries
// arrived. An empty map gives {}.
template <typename Map> QString describeMap(const Map& map)
{
    QStringList items;
    for (auto it = map.cbegin(); it != map.cend(); ++it)
        items.append(QStringLiteral("%1:%2").arg(it.key()).arg(it.value()));
    return '{' + items.join(',') + '}';
}

QString flag(bool value)
{
    return value ? QStringLiteral("true") : QStringLiteral("false");
}

// Every event signal as one line of text, in the order of emission.
void recordEvents(WebSocketClient* client, QStringList& events)
{
    using C = WebSocketClient;
    // The lambdas hold the list by reference and have no context object, so the list must stay
    // alive as long as the client can emit. cleanup() sees to that by destroying the client first.
    QObject::connect(client, &C::hasUnreadMessages, [&events] { events << "unread"; });
    QObject::connect(client, &C::taskAIGenerateStatusResponsed, [&events](qint64 id, int status) {
        events << QStringLiteral("aiStatus %1:%2").arg(id).arg(status);
    });
    QObject::connect(
        client, &C::multiTasksAIGenerateStatusResponsed,
        [&events](const QMap<qint64, int>& map) { events << "aiStatuses " + describeMap(map); });
    QObject::connect(
        client, &C::termBasesStatusResponsed,
        [&events](const QMap<qint64, qint64>& map) { events << "termBases " + describeMap(map); });
    QObject::connect(
        client, &C::termBasesTemplatesStatusResponsed,
        [&events](const QMap<qint64, qint64>& bases, const QMap<qint64, qint64>& templates) {
            events << "termBasesTemplates " + describeMap(bases) + ' ' + describeMap(templates);
        });
    QObject::connect(
        client, &C::timeUpdateTaskStatusResponsed,
        [&events](const QJsonObject& object) { events << "taskUpdate " + json(object); });
    QObject::connect(client, &C::spleeterCompleteResponsed,
                     [&events](const QStringList& accompaniment, const QStringList& vocals) {
                         // The two lists are joined separately, so a signal with two empty lists
                         // reads "spleeter [] []", which differs from no signal at all.
                         events << "spleeter [" + accompaniment.join(',') + "] [" + vocals.join(',')
                                       + ']';
                     });
    QObject::connect(client, &C::shotDetectCompleteResponsed,
                     [&events](bool succ, const C::ShotChanges& changes) {
                         QStringList items;
                         for (const auto& change : changes)
                             items << QStringLiteral("%1/%2").arg(change.first).arg(change.second);
                         events << "shots " + flag(succ) + " [" + items.join(',') + ']';
                     });
    QObject::connect(client, &C::forceAlignCompleteResponsed,
                     [&events](bool succ, const QJsonArray& array) {
                         events << "forceAlign " + flag(succ) + ' ' + json(array);
                     });
    QObject::connect(client, &C::speakerDiarizationResponsed,
                     [&events](bool succ, const QJsonArray& array) {
                         events << "diarization " + flag(succ) + ' ' + json(array);
                     });
    QObject::connect(client, &C::batchOcrCompleteResponsed,
                     [&events](bool succ, const C::OcrLines& lines) {
                         QStringList items;
                         // Each line is a nested pair: the inner pair holds start and end, the
                         // outer second the text. [1,2,"a"] becomes 1-2:a.
                         for (const auto& line : lines)
                             items << QStringLiteral("%1-%2:%3")
                                          .arg(line.first.first)
                                          .arg(line.first.second)
                                          .arg(line.second);
                         events << "ocr " + flag(succ) + " [" + items.join(',') + ']';
                     });
}

QNetworkCookie cookie(const QByteArray& name, const QByteArray& value, const QString& domain)
{
    QNetworkCookie result(name, value);
    result.setDomain(domain);
    return result;
}

// The text frames clients sent, keep-alive pings left out.
QStringList queryFrames(FakeService& service)
{
    QStringList texts;
    for (const QJsonValue& frame : service.frames()) {
        // A frame without a text value yields an empty string here and is kept in the list, so it
        // would show up as an unexpected frame.
        const QString text = frame.toObject().value("text").toString();
        if (text != QLatin1String("PING"))
            texts << text;
    }
    return texts;
}

int pingCount(FakeService& service)
{
    int count = 0;
    for (const QJsonValue& frame : service.frames())
        count += frame.toObject().value("text").toString() == QLatin1String("PING") ? 1 : 0;
    return count;
}

// One query call and the frame it should produce. The name is kept as a bare pointer, so it has to
// be a string literal.
struct QueryRow {
    const char* name;
    std::function<void(WebSocketClient&)> send;
    QString expected; // empty: nothing goes out
};

const QList<QueryRow>& queryRows()
{
    using C = WebSocketClient;
    // Built once and shared by the data slot and the test slot, so an index means the same row in
    // both. Some rows pin the optional members: a member id of -1 leaves out taskMemberId, and a
    // template id of 0 leaves out templateId. Key spellings count exactly, fadeInOUt included.
    static const QList<QueryRow> rows = {
        {"batch ocr", [](C& c) { c.queryBatchOcrResult("m5", "en"); },
         R"({"EventKey":"checkOcr","EventData":{"md5":"m5","lang":"en"}})"},
        {"force align", [](C& c) { c.queryForceAlignList("t5"); },
         R"({"EventKey":"ForceAlign","EventData":"t5"})"},
        {"modify with member", [](C& c) { c.queryModify4PC(12, 34); },
         R"({"EventKey":"QueryModify4PC","EventData":{"taskId":12,"taskMemberId":34}})"},
        {"modify without member", [](C& c) { c.queryModify4PC(12, -1); },
         R"({"EventKey":"QueryModify4PC","EventData":{"taskId":12}})"},
        {"batch ai status",
         [](C& c) {
             // The second id is 2 to the power of 40. Squeezed through a 32-bit integer it would
             // become 0, so the row catches narrowing of ids.
             c.queryBatchAiStatus({1, 1099511627776});
         },
         R"({"EventKey":"BatchAiStatus","EventData":[1,1099511627776]})"},
        {"term base status with template", [](C& c) { c.queryBatchTermBaseStatus(12, 5); },
         R"({"EventKey":"BatchTermBaseStatus","EventData":{"taskId":12,"templateId":5}})"},
        {"term base status without template", [](C& c) { c.queryBatchTermBaseStatus(12, 0); },
         R"({"EventKey":"BatchTermBaseStatus","EventData":{"taskId":12}})"},
        {"shot detect", [](C& c) { c.queryShotDetect("m", 1, 0); },
         R"({"EventKey":"ShotDetect","EventData":{"md5":"m","fadeInOUt":1,"fastCut":0}})"},
        {"diarization", [](C& c) { c.querySpeakerDiarization("a", "s", 80); },
         R"({"EventKey":"SpeakerDiarization","EventData":{"audioMd5":"a","subMd5":"s","score":80}})"},
        {"spleeter", [](C& c) { c.querySpleeter("m"); },
         R"({"EventKey":"Spleeter","EventData":{"md5":"m","multi_models":1}})"},
        {"ai status", [](C& c) { c.queryAiStatus(77); },
         R"({"EventKey":"AiStatus","EventData":77})"},
        {"term bases",
         [](C& c) {
             c.queryTermBasesStatus({3, 4});
         },
         R"({"EventKey":"TermBasesStatus","EventData":[3,4]})"},
        {"no term bases sends nothing", [](C& c) { c.queryTermBasesStatus({}); }, QString()},
    };
    return rows;
}

} // namespace

// QTest runs the private slots in order of declaration and feeds each _data slot's rows to the
// slot of the same name. init() and cleanup() run around every row, not only around every
// function.
class TestWebSocketClient : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void connectsWithServiceCookiesOnly();
    void pushedEventsReachTheirSignals_data();
    void pushedEventsReachTheirSignals();
    void unreadNoticeIsMutedFor30Seconds();
    void queriesAreSentAsEvents_data();
    void queriesAreSentAsEvents();
    void keepsAliveWithPings();
    void reconnectsAfterTheSocketIsDropped();
    void reconnectsAfterSilence();
    void closeEndsReconnection_data();
    void closeEndsReconnection();
    void failedAttemptsRetryUntilClosed();
    void missingOcspResponseReopensOnce_data();
    void missingOcspResponseReopensOnce();
    void destructionClosesTheSocket();

private:
    // A client of its own for each test; scale shortens every interval of the channel.
    WebSocketClient* connectedClient(double scale);
    int handshakes();
    void waitForEvents(const QString& sentinelText, const QString& sentinelEvent);

    // Started once and shared by all tests; only its replies and requests are cleared in between.
    FakeService service;
    std::unique_ptr<WebSocketClient> client;
    QStringList events;
};

void TestWebSocketClient::initTestCase()
{
    // Installed here because QTest sets its own handler before the first slot runs, and the later
    // installation wins.
    qInstallMessageHandler(captureMessage);
    QVERIFY(service.start());
    GS* settings = GS::instance();
    settings->setValue(GS::CookieMatchDomain, "127.0.0.1");
    settings->onWebEngineCookieAdded(cookie("session", kCookieValue, "127.0.0.1"));
    // A counterexample for the cookie test: its domain differs from CookieMatchDomain, so it must
    // not appear in the handshake.
    settings->onWebEngineCookieAdded(cookie("elsewhere", "foreign", "example.net"));
}

void TestWebSocketClient::init()
{
    // Set again for each test because failedAttemptsRetryUntilClosed() points the setting at a
    // port where nothing listens.
    GS::instance()->setValue(GS::WebSocketUrl, service.wsUrl());
    service.clearReplies();
    service.clearRequests();
    capturedLog().clear();
    events.clear();
}

void TestWebSocketClient::cleanup()
{
    // Runs even when a test stopped at a failed check. Waiting for the sockets to go keeps an old
    // connection out of the next test, where pushText() and dropSockets() are expected to return
    // 1.
    client.reset();
    QTRY_COMPARE(service.socketCount(), 0);
}

// Returns null if no connection came about, so callers wrap the call in QVERIFY to end the test
// there. The client stays owned by the fixture.
WebSocketClient* TestWebSocketClient::connectedClient(double scale)
{
    client = std::make_unique<WebSocketClient>();
    client->setTimeScale(scale);
    recordEvents(client.get(), events);
    // The spy has to exist before open(). wait() runs the event loop and returns false after five
    // real seconds without a new emission, whatever the scale.
    QSignalSpy connected(client.get(), &WebSocketClient::connected);
    client->open();
    if (!connected.wait(5000))
        return nullptr;
    return client.get();
}

int TestWebSocketClient::handshakes()
{
    // Counts since the last init(): 1 means the first connection is the only one, 2 means it was
    // replaced once.
    return service.requestsTo(kPushPath).size();
}

// Pushes arrive in order, so once the sentinel's signal is seen everything before it was handled.
void TestWebSocketClient::waitForEvents(const QString& sentinelText, const QString& sentinelEvent)
{
    // A failed check returns from this helper only; QTest records the failure and the caller goes
    // on.
    QCOMPARE(service.pushText(sentinelText), 1);
    QTRY_VERIFY(!events.isEmpty() && events.last() == sentinelEvent);
    // Takes the sentinel off again, so events holds just what came before it and can be compared
    // with a row's expected list.
    events.removeLast();
}

void TestWebSocketClient::connectsWithServiceCookiesOnly()
{
    QVERIFY(connectedClient(1.0));
    const QJsonArray handshake = service.requestsTo(kPushPath);
    QCOMPARE(handshake.size(), 1);
    // Compares the whole cookie object, so an additional cookie fails the test as much as a
    // missing one.
    QCOMPARE(handshake.at(0).toObject().value("cookies").toObject(),
             QJsonObject({{"session", kCookieValue}}));
    QCOMPARE(logCount("WebSocketClient::open url: " + service.wsUrl()), 1);
    QVERIFY(!capturedLog().join('\n').contains(kCookieValue));
}

void TestWebSocketClient::pushedEventsReachTheirSignals_data()
{
    QTest::addColumn<QString>("push");
    QTest::addColumn<QStringList>("expected");
    // True where exactly one "ws job failed:" line is expected; false demands that there is none.
    QTest::addColumn<bool>("failureLogged");
    const auto row = [](const char* name, const char* push, const QStringList& expected,
                        bool logged = false) { QTest::newRow(name) << push << expected << logged; };
    row("sign of life", R"({"type":1,"message":{"any":1}})", {});
    row("unread", R"({"type":2,"message":"unread"})", {"unread"});
    row("other notice", R"({"type":2,"message":"read"})", {});
    row("ai status with string id", R"({"type":3,"message":{"taskId":"12","code":3}})",
        {"aiStatus 12:3"});
    // The large id is 2 to the power of 53 plus 1, which a double cannot hold: read as a double it
    // would end in 992 instead of 993. Task 1 comes twice, and its later code 5 replaces 2.
    row("ai statuses, later duplicate wins",
        R"({"type":4,"message":[{"taskId":1,"code":2},{"taskId":9007199254740993,"code":1},{"taskId":1,"code":5}]})",
        {"aiStatuses {1:5,9007199254740993:1}"});
    // An empty list still emits a signal here, with an empty map, whereas the empty term base list
    // of type 15 below emits nothing.
    row("ai statuses empty", R"({"type":4,"message":[]})", {"aiStatuses {}"});
    row("term bases and templates",
        R"({"type":13,"message":{"bases":[{"baseId":5,"lastModifyTime":"1700000000000"}],"templates":[{"templateId":"6","lastModifyTime":7}]}})",
        {"termBasesTemplates {5:1700000000000} {6:7}"});
    row("task update", R"({"type":14,"message":{"taskId":3,"x":"y"}})",
        {R"(taskUpdate {"taskId":3,"x":"y"})"});
    row("term bases", R"({"type":15,"message":[{"baseId":"8","lastModifyTime":9}]})",
        {"termBases {8:9}"});
    row("term bases empty", R"({"type":15,"message":[]})", {});
    row("spleeter done",
        R"({"type":17,"message":{"status":1,"audio":[{"accompaniment":"a1","vocals":"v1"},{"accompaniment":"a2","vocals":"v2"}]}})",
        {"spleeter [a1,a2] [v1,v2]"});
    row("spleeter working", R"({"type":17,"message":{"status":2,"audio":[]}})", {});
    // The push carries an audio entry, yet status 0 must deliver empty lists. Status 2 in the row
    // above emits no signal at all.
    row("spleeter failed",
        R"({"type":17,"message":{"status":0,"audio":[{"accompaniment":"a","vocals":"v"}]}})",
        {"spleeter [] []"});
    row("shots done",
        R"({"type":18,"message":{"code":1,"shot_changes":[{"frames":10,"times":400},{"frames":"20","times":800}]}})",
        {"shots true [10/400,20/800]"});
    row("shots working", R"({"type":18,"message":{"code":2}})", {});
    // Codes 3 and 0 report failure without a log line, while 7 also logs one. Code 0 differs by
    // type: it is quiet for types 18 and 20 but logged for 22 and 25.
    row("shots failed quietly", R"({"type":18,"message":{"code":3}})", {"shots false []"});
    row("shots failed loudly", R"({"type":18,"message":{"code":7}})", {"shots false []"}, true);
    row("shots code 0 quiet", R"({"type":18,"message":{"code":0}})", {"shots false []"});
    row("force align done", R"({"type":20,"message":{"code":1,"fragments":[{"begin":"0.1"}]}})",
        {R"(forceAlign true [{"begin":"0.1"}])"});
    row("force align failed", R"({"type":20,"message":{"code":0,"fragments":[1]}})",
        {"forceAlign false []"});
    row("diarization done", R"({"type":22,"message":{"code":1,"results":[{"speaker":1}]}})",
        {R"(diarization true [{"speaker":1}])"});
    row("diarization code 0 logged", R"({"type":22,"message":{"code":0,"results":[1]}})",
        {"diarization false []"}, true);
    row("ocr done", R"({"type":25,"message":{"code":1,"subs":[[1,2,"a"],[3,4,"b"]]}})",
        {"ocr true [1-2:a,3-4:b]"});
    // One bad entry discards the whole result, the valid first line included, so a listener never
    // gets a partial list. The rows below do the same for other kinds of bad entry.
    row("ocr with a short line fails whole",
        R"({"type":25,"message":{"code":1,"subs":[[1,2,"a"],[3,4]]}})", {"ocr false []"});
    row("ocr negative start fails whole",
        R"({"type":25,"message":{"code":1,"subs":[[1,2,"a"],[-500,4,"b"]]}})", {"ocr false []"});
    row("ocr end before start fails whole",
        R"({"type":25,"message":{"code":1,"subs":[[3000,2000,"a"]]}})", {"ocr false []"});
    row("ocr number as the text fails whole",
        R"({"type":25,"message":{"code":1,"subs":[[1,2,7]]}})", {"ocr false []"});
    row("ocr text as a time fails whole",
        R"({"type":25,"message":{"code":1,"subs":[["soon",2,"a"]]}})", {"ocr false []"});
    row("ocr subs not a list fails",
        R"({"type":25,"message":{"code":1,"subs":{"0":[1,2,"a"]}}})", {"ocr false []"});
    // The accepted limits: times may be numeric strings, the end may equal the start, as in 5 and
    // 5, and the text may be empty.
    row("ocr times as texts and empty lines pass",
        R"({"type":25,"message":{"code":1,"subs":[["1","2","a"],[5,5,""]]}})", {"ocr true [1-2:a,5-5:]"});
    row("ocr code 0 logged", R"({"type":25,"message":{"code":0,"subs":[]}})", {"ocr false []"},
        true);
    // This row and the next two must pass without a signal and without a failure line: an unknown
    // type, text that is not JSON, and JSON that is not an object.
    row("unknown type", R"({"type":99,"message":{"code":1}})", {});
    row("answer to a ping", "PONG", {});
    row("json array", "[1,2]", {});
}

void TestWebSocketClient::pushedEventsReachTheirSignals()
{
    QFETCH(QString, push);
    QFETCH(QStringList, expected);
    QFETCH(bool, failureLogged);
    QVERIFY(connectedClient(1.0));
    QCOMPARE(service.pushText(push), 1);
    // A sentinel no row pushes itself, so the wait cannot end on the row's own event.
    waitForEvents(R"({"type":14,"message":{"sentinel":1}})", R"(taskUpdate {"sentinel":1})");
    QCOMPARE(events, expected);
    // The sentinel was handled after the row's push, so the log count is already final here.
    QCOMPARE(logCount("ws job failed:"), failureLogged ? 1 : 0);
}

void TestWebSocketClient::unreadNoticeIsMutedFor30Seconds()
{
    const QString unread = R"({"type":2,"message":"unread"})";
    const QString sentinel = R"({"type":14,"message":{"sentinel":1}})";
    // At this scale the 30 seconds last 1.5 seconds, which leaves the first push time to arrive
    // while the notice is still muted.
    QVERIFY(connectedClient(0.05));
    client->muteUnreadNotice();
    QCOMPARE(service.pushText(unread), 1);
    waitForEvents(sentinel, R"(taskUpdate {"sentinel":1})");
    QCOMPARE(events, QStringList());

    // 1.7 real seconds is just past the scaled 1.5, so the same push must now get through.
    QTest::qWait(1700);
    QCOMPARE(service.pushText(unread), 1);
    waitForEvents(sentinel, R"(taskUpdate {"sentinel":1})");
    QCOMPARE(events, QStringList{"unread"});
}

void TestWebSocketClient::queriesAreSentAsEvents_data()
{
    QTest::addColumn<int>("index");
    // Only the index travels through the test column; the row with its function is looked up in
    // the shared table.
    for (int i = 0; i < queryRows().size(); ++i)
        QTest::newRow(queryRows().at(i).name) << i;
}

// A query for AI status -1 closes each row, so a query that sends nothing is seen as such.
void TestWebSocketClient::queriesAreSentAsEvents()
{
    QFETCH(int, index);
    const QueryRow& row = queryRows().at(index);
    QVERIFY(connectedClient(1.0));
    row.send(*client);
    client->queryAiStatus(-1);
    const QString closing = R"({"EventKey":"AiStatus","EventData":-1})";
    // Compared as parsed JSON, so key order and spacing do not matter. No row sends -1 itself, so
    // this match is certain to be the closing query.
    QTRY_VERIFY(!queryFrames(service).isEmpty()
                && QJsonDocument::fromJson(queryFrames(service).last().toUtf8())
                       == QJsonDocument::fromJson(closing.toUtf8()));
    QStringList sent = queryFrames(service);
    sent.removeLast();
    // With the closing query removed, a row that expects nothing must leave an empty list.
    if (row.expected.isEmpty()) {
        QCOMPARE(sent, QStringList());
        return;
    }
    QCOMPARE(sent.size(), 1);
    QCOMPARE(QJsonDocument::fromJson(sent.first().toUtf8()),
             QJsonDocument::fromJson(row.expected.toUtf8()));
}

// Every ping is answered, so the silence check never fires.
void TestWebSocketClient::keepsAliveWithPings()
{
    QVERIFY(connectedClient(0.01));
    QTRY_VERIFY_WITH_TIMEOUT(pingCount(service) >= 5, 10000);
    QCOMPARE(handshakes(), 1);
    QCOMPARE(service.socketCount(), 1);
    QCOMPARE(logCount("ws startRetryConnect"), 0);
}

void TestWebSocketClient::reconnectsAfterTheSocketIsDropped()
{
    QVERIFY(connectedClient(0.01));
    // Both spies are made after the first connection, so a count of 1 for connected means the
    // second one.
    QSignalSpy disconnected(client.get(), &WebSocketClient::disconnected);
    QSignalSpy connected(client.get(), &WebSocketClient::connected);
    QCOMPARE(service.dropSockets(), 1);
    QTRY_COMPARE(disconnected.count(), 1);
    QTRY_COMPARE(connected.count(), 1);
    QCOMPARE(handshakes(), 2);
    QCOMPARE(logCount("ws startRetryConnect"), 1);
    // The reconnection has to present the session cookie again, and again no other.
    QCOMPARE(service.requestsTo(kPushPath).last().toObject().value("cookies").toObject(),
             QJsonObject({{"session", kCookieValue}}));
}

// The stand-in takes the pings but never answers; the client gives the socket up and reconnects.
void TestWebSocketClient::reconnectsAfterSilence()
{
    // Must be set before the client connects. It is limited to one use, so the second connection
    // is answered again and can last.
    service.setReply(kPushPath, {{"silent", true}, {"times", 1}});
    QVERIFY(connectedClient(0.01));
    QSignalSpy connected(client.get(), &WebSocketClient::connected);
    QVERIFY(connected.wait(5000));
    QCOMPARE(handshakes(), 2);
    // Timing decides how many pings and retry lines there are, and pings of both connections
    // count, so only lower bounds are checked.
    QVERIFY(pingCount(service) >= 2);
    QVERIFY(logCount("ws startRetryConnect") >= 1);
    // The answered connection stays.
    QTest::qWait(1000);
    QCOMPARE(handshakes(), 2);
    QCOMPARE(service.socketCount(), 1);
}

void TestWebSocketClient::closeEndsReconnection_data()
{
    QTest::addColumn<bool>("dropFirst");
    QTest::newRow("connected") << false;
    QTest::newRow("waiting to reconnect") << true;
}

void TestWebSocketClient::closeEndsReconnection()
{
    QFETCH(bool, dropFirst);
    QVERIFY(connectedClient(0.01));
    QSignalSpy disconnected(client.get(), &WebSocketClient::disconnected);
    // The spy was connected first, so it has recorded the loss before this handler calls close().
    // In both rows disconnected must be emitted exactly once.
    if (dropFirst) {
        // Closed from inside the loss, while the reconnection waits for its delay.
        connect(client.get(), &WebSocketClient::disconnected, client.get(),
                [this] { client->close(); });
        QCOMPARE(service.dropSockets(), 1);
    } else {
        client->close();
    }
    QTRY_COMPARE(disconnected.count(), 1);
    // At scale 0.01 this second covers 100 seconds of the client's time. The count is checked
    // again afterwards to catch a late second emission or a reconnection.
    QTest::qWait(1000);
    QCOMPARE(disconnected.count(), 1);
    QCOMPARE(handshakes(), 1);
    QCOMPARE(service.socketCount(), 0);
}

// Nothing listens: every attempt fails, and the attempts go on until close().
void TestWebSocketClient::failedAttemptsRetryUntilClosed()
{
    // Listening without naming a port lets the system pick a free one, and closing the server
    // makes connections to it fail. The port must be read before close(), since serverPort()
    // returns 0 afterwards.
    QTcpServer unused;
    QVERIFY(unused.listen(QHostAddress::LocalHost));
    const quint16 port = unused.serverPort();
    unused.close();
    GS::instance()->setValue(GS::WebSocketUrl,
                             QStringLiteral("ws://127.0.0.1:%1/webSocketHandler").arg(port));

    // Built by hand because connectedClient() waits for a connection that cannot come here.
    client = std::make_unique<WebSocketClient>();
    client->setTimeScale(0.01);
    QSignalSpy disconnected(client.get(), &WebSocketClient::disconnected);
    client->open();
    QTRY_VERIFY_WITH_TIMEOUT(logCount("WebSocketClient::open url:") >= 3, 10000);
    // A third attempt means two have failed before it, and each failure is expected to emit
    // disconnected.
    QVERIFY(disconnected.count() >= 2);
    client->close();
    // Taken after close(), so any attempt logged during the next second makes the counts differ.
    const int attempts = logCount("WebSocketClient::open url:");
    QTest::qWait(1000);
    QCOMPARE(logCount("WebSocketClient::open url:"), attempts);
}

void TestWebSocketClient::missingOcspResponseReopensOnce_data()
{
    QTest::addColumn<QList<QSslError>>("errors");
    QTest::addColumn<int>("loggedErrors");
    QTest::addColumn<bool>("reopens");
    QTest::newRow("only the missing response")
        << QList<QSslError>{QSslError(QSslError::OcspNoResponseFound)} << 1 << true;
    // The errors are logged in order until the missing response is met: the first two give 2
    // lines, and the host name mismatch behind them is not reached.
    QTest::newRow("later errors not looked at")
        << QList<QSslError>{QSslError(QSslError::SelfSignedCertificate),
                            QSslError(QSslError::OcspNoResponseFound),
                            QSslError(QSslError::HostNameMismatch)}
        << 2 << true;
    QTest::newRow("other errors only")
        << QList<QSslError>{QSslError(QSslError::SelfSignedCertificate),
                            QSslError(QSslError::HostNameMismatch)}
        << 2 << false;
}

// The re-open replaces the connection once; it starts no reconnection cycle of its own.
void TestWebSocketClient::missingOcspResponseReopensOnce()
{
    QFETCH(QList<QSslError>, errors);
    QFETCH(int, loggedErrors);
    QFETCH(bool, reopens);
    QVERIFY(connectedClient(0.01));
    // The slot is called directly with made-up errors, so the test needs no real TLS failure. Its
    // log lines must be there on return, as no event loop runs before the next check.
    client->onWSSslErrors(errors);
    QCOMPARE(logCount("SSL error:"), loggedErrors);
    if (reopens)
        QTRY_COMPARE(handshakes(), 2);
    QTest::qWait(1000);
    // A reconnection started by the loss of the replaced socket would raise the count to 3 during
    // the wait.
    QCOMPARE(handshakes(), reopens ? 2 : 1);
    QCOMPARE(logCount("WebSocketClient::reopen url: " + service.wsUrl()), reopens ? 1 : 0);
    // The re-open logs under its own prefix, so this count stays at 1 for the first opening; a
    // normal retry would raise it.
    QCOMPARE(logCount("WebSocketClient::open url:"), 1);
    QCOMPARE(service.socketCount(), 1);
}

void TestWebSocketClient::destructionClosesTheSocket()
{
    QVERIFY(connectedClient(1.0));
    QCOMPARE(service.socketCount(), 1);
    // close() is not called first, so the destructor alone has to end the connection. cleanup()
    // then resets an already empty pointer, which does nothing.
    client.reset();
    QTRY_COMPARE(service.socketCount(), 0);
    QTest::qWait(200);
    QCOMPARE(handshakes(), 1);
}

// Creates a QCoreApplication, enough for the event loop and sockets without a display. The moc
// include after it is needed because the Q_OBJECT class is defined in a source file.
QTEST_GUILESS_MAIN(TestWebSocketClient)
#include "tst_websocketclient.moc"
