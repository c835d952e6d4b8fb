#include "widgets/common_boxes.h"
#include "core/common_paths.h"
#include "core/globalsettings.h"
#include "core/logger.h"
#include "core/mediataskterminater.h"
#include "net/serverrequest.h"
#include "tests/support/fakeservice.h"
#include "tests/support/tlsstubserver.h"

#include <QDir>
#include <QFile>
#include <QHttpMultiPart>
#include <QNetworkAccessManager>
#include <QNetworkCookie>
#include <QNetworkReply>
#include <QSslCertificate>
#include <QSslConfiguration>
#include <QSslKey>
#include <QSslSocket>
#include <QTcpServer>
#include <QTemporaryDir>
#include <QThread>
#include <QtTest>

namespace {

using GS = GlobalSettings;

GS* settings()
{
    return GS::instance();
}

// What a request reported, and the order of its callback and any message box.
struct Outcome {
    int successes = 0;
    int failures = 0;
    int code = 0;
    QString message;
    QJsonDocument reply;
    QByteArray body;
    QThread* thread = nullptr;
    QStringList events;

    ServerRequest::SuccessCallback onSuccess()
    {
        return [this](const QJsonDocument& document) {
            ++successes;
            reply = document;
            thread = QThread::currentThread();
            events.append("success");
        };
    }
    ServerRequest::RawSuccessCallback onRawSuccess()
    {
        return [this](const QByteArray& bytes) {
            ++successes;
            body = bytes;
            events.append("success");
        };
    }
    ServerRequest::FailureCallback onFailure()
    {
        return [this](int failureCode, const QString& text) {
            ++failures;
            code = failureCode;
            message = text;
            thread = QThread::currentThread();
            events.append("failure");
        };
    }
    int calls() const { return successes + failures; }
};

QJsonArray pairs(const ServerRequest::Params& params)
{
    QJsonArray list;
    for (const auto& param : params)
        list.append(QJsonArray{param.first, param.second});
    return list;
}

QByteArray rawBody(const QJsonObject& request)
{
    return QByteArray::fromBase64(request["body_raw"].toString().toLatin1());
}

QString header(const QJsonObject& request, const QString& name)
{
    return request["headers"].toObject()[name].toString();
}

// Waits for the one outcome, then a little longer, so a second one would be seen.
#define WAIT_FOR_ONE_OUTCOME(outcome)                                                            \
    do {                                                                                          \
        QTRY_COMPARE_WITH_TIMEOUT((outcome).calls(), 1, 10000);                                   \
        QTest::qWait(300);                                                                        \
        QCOMPARE((outcome).calls(), 1);                                                           \
    } while (false)

const char kSignKey[] = "S1gnK3yOfTheTest";
const char kSkKey[] = "SkK3yOfTheTest00";
const char kCookieValue[] = "s3ss10n-c00k1e-v4lue";

} // namespace

class TestServerRequestTransport : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void cleanupTestCase();

    void encodeParams_data();
    void encodeParams();
    void formBody();
    void emptyFormBody();
    void queryBody();
    void jsonBody_data();
    void jsonBody();
    void multipartBody();
    void cookiesAndUserAgent();
    void preparedRequest_data();
    void preparedRequest();

    void envelope_data();
    void envelope();
    void refusedConnection();
    void terminaterCancels();
    void terminaterAfterOutcomeDoesNothing();
    void rawReply_data();
    void rawReply();
    void requestsFromAnotherThread();
    void tlsWithoutStapledResponseIsSentOnceMore_data();
    void tlsWithoutStapledResponseIsSentOnceMore();
    void tlsCertificateErrorsAreNeverIgnored();

    // Last: everything above has written to the log.
    void logHoldsNoSecrets();

private:
    FakeService service;
    QList<Common::MessageBoxRequest> boxes;
    QList<QThread*> boxThreads;
    Outcome* boxWitness = nullptr;
};

void TestServerRequestTransport::initTestCase()
{
    QDir().mkpath(Common::logPath());
    Logger::instance()->init(Common::logPath());
    QVERIFY(service.start());
    settings()->setValue(GS::SignKey, kSignKey);
    settings()->setValue(GS::SkKey, kSkKey);
    settings()->setValue(GS::UpdateCheckKey, service.updateCheckKey());
    Common::setMessageBoxHandler([this](const Common::MessageBoxRequest& request) {
        boxes.append(request);
        boxThreads.append(QThread::currentThread());
        if (boxWitness)
            boxWitness->events.append("box");
        return 0;
    });
}

void TestServerRequestTransport::init()
{
    settings()->setValue(GS::RequestHost, service.apiUrl());
    service.clearRequests();
    service.clearReplies();
    boxes.clear();
    boxThreads.clear();
    boxWitness = nullptr;
}

void TestServerRequestTransport::cleanupTestCase()
{
    Common::setMessageBoxHandler({});
}

void TestServerRequestTransport::encodeParams_data()
{
    QTest::addColumn<ServerRequest::Params>("params");
    QTest::addColumn<QString>("expected");
    QTest::newRow("empty") << ServerRequest::Params() << QString();
    QTest::newRow("space and ampersand")
        << ServerRequest::Params{{"txt", "a b&c"}, {"from", "zh"}} << "txt=a%20b%26c&from=zh";
    QTest::newRow("reserved marks") << ServerRequest::Params{{"k=+", "/?#%"}}
                                    << "k%3D%2B=%2F%3F%23%25";
    QTest::newRow("unreserved kept") << ServerRequest::Params{{"a-b.c_d~", "Z9-._~"}}
                                     << "a-b.c_d~=Z9-._~";
    QTest::newRow("utf-8 bytes") << ServerRequest::Params{{"name", QString::fromUtf8("ü字")}}
                                 << "name=%C3%BC%E5%AD%97";
    QTest::newRow("repeated key and empty value")
        << ServerRequest::Params{{"id", "1"}, {"id", ""}} << "id=1&id=";
}

void TestServerRequestTransport::encodeParams()
{
    QFETCH(ServerRequest::Params, params);
    QFETCH(QString, expected);
    QCOMPARE(ServerRequest::encodeParams(params), expected);
}

void TestServerRequestTransport::formBody()
{
    ServerRequest::Params params;
    ServerRequest::addParam(params, "txt", "a b&c=d+e");
    ServerRequest::addParam(params, "from", "zh");
    ServerRequest::addParam(params, QString::fromUtf8("名"), QString::fromUtf8("ü字~-._"));
    ServerRequest::addParam(params, "id", "1");
    ServerRequest::addParam(params, "id", "");
    Outcome outcome;
    ServerRequest::post("/pc/checkIsTaskAdmin", params, outcome.onSuccess(), outcome.onFailure());
    QCOMPARE(outcome.calls(), 0);
    WAIT_FOR_ONE_OUTCOME(outcome);
    QCOMPARE(outcome.successes, 1);

    const QJsonObject request = service.requests().at(0).toObject();
    QCOMPARE(request["method"].toString(), QStringLiteral("POST"));
    QCOMPARE(request["path"].toString(), QStringLiteral("/pc/checkIsTaskAdmin"));
    QCOMPARE(header(request, "content-type"), QStringLiteral("application/x-www-form-urlencoded"));
    QCOMPARE(request["form"].toArray(), pairs(params));
    QCOMPARE(QString::fromLatin1(rawBody(request)), ServerRequest::encodeParams(params));
    QVERIFY(!rawBody(request).contains('+'));
}

void TestServerRequestTransport::emptyFormBody()
{
    Outcome outcome;
    ServerRequest::post("/pc/queryMemTermBases", {}, outcome.onSuccess(), outcome.onFailure());
    WAIT_FOR_ONE_OUTCOME(outcome);
    const QJsonObject request = service.requests().at(0).toObject();
    QCOMPARE(request["method"].toString(), QStringLiteral("POST"));
    QCOMPARE(header(request, "content-type"), QStringLiteral("application/x-www-form-urlencoded"));
    QVERIFY(rawBody(request).isEmpty());
}

void TestServerRequestTransport::queryBody()
{
    const ServerRequest::Params params{
        {"taskId", "-5"}, {"token", "a b&c=d+e"}, {"name", QString::fromUtf8("ü字")}};
    Outcome outcome;
    ServerRequest::get("/pc/queryIsSecret", params, outcome.onSuccess(), outcome.onFailure());
    WAIT_FOR_ONE_OUTCOME(outcome);
    QCOMPARE(outcome.successes, 1);
    const QJsonObject request = service.requests().at(0).toObject();
    QCOMPARE(request["method"].toString(), QStringLiteral("GET"));
    QCOMPARE(request["path"].toString(), QStringLiteral("/pc/queryIsSecret"));
    QCOMPARE(request["query"].toArray(), pairs(params));
    QVERIFY(rawBody(request).isEmpty());
}

void TestServerRequestTransport::jsonBody_data()
{
    QTest::addColumn<int>("size");
    QTest::addColumn<bool>("compressed");
    QTest::newRow("small") << 40 << false;
    QTest::newRow("1024 bytes raw") << 1024 << false;
    QTest::newRow("1025 bytes compressed") << 1025 << true;
    QTest::newRow("large compressed") << 200000 << true;
}

void TestServerRequestTransport::jsonBody()
{
    QFETCH(int, size);
    QFETCH(bool, compressed);
    // {"text":"xxx…"} padded to the wanted size.
    const QByteArray frame = R"({"text":""})";
    const QByteArray body = R"({"text":")" + QByteArray(size - frame.size(), 'x') + R"("})";
    QCOMPARE(body.size(), size);

    Outcome outcome;
    ServerRequest::postJson("/pc/synctask/pushAllSubs", body, "application/json",
                            outcome.onSuccess(), outcome.onFailure());
    WAIT_FOR_ONE_OUTCOME(outcome);
    QCOMPARE(outcome.successes, 1);
    const QJsonObject request = service.requests().at(0).toObject();
    QCOMPARE(header(request, "content-type"), QStringLiteral("application/json"));
    QCOMPARE(request["body_text"].toString().toUtf8(), body);
    const QByteArray sent = rawBody(request);
    if (compressed) {
        QCOMPARE(header(request, "content-encoding"), QStringLiteral("deflate"));
        QCOMPARE(quint8(sent.at(0)), quint8(0x78));
        QVERIFY(sent.size() < body.size());
    } else {
        QVERIFY(!request["headers"].toObject().contains("content-encoding"));
        QCOMPARE(sent, body);
    }
}

void TestServerRequestTransport::multipartBody()
{
    QTemporaryDir folder;
    const QString path = folder.filePath("frame one.png");
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write("\x89PNG-bytes");
    file.close();

    auto* multiPart = new QHttpMultiPart(QHttpMultiPart::FormDataType);
    QHttpPart value;
    value.setHeader(QNetworkRequest::ContentDispositionHeader, "form-data; name=\"lang\"");
    value.setBody(QString::fromUtf8("zh ü").toUtf8());
    multiPart->append(value);
    QHttpPart image;
    image.setHeader(QNetworkRequest::ContentTypeHeader, "image/png");
    image.setHeader(QNetworkRequest::ContentDispositionHeader,
                    "form-data; name=\"file\"; filename=\"frame one.png\"");
    auto* device = new QFile(path, multiPart);
    QVERIFY(device->open(QIODevice::ReadOnly));
    image.setBodyDevice(device);
    multiPart->append(image);
    QPointer<QHttpMultiPart> watched(multiPart);

    Outcome outcome;
    ServerRequest::postMultipart("/pc/ocrPicOnce", multiPart, outcome.onSuccess(),
                                 outcome.onFailure());
    WAIT_FOR_ONE_OUTCOME(outcome);
    QCOMPARE(outcome.successes, 1);
    // The body is released with the outcome.
    QTRY_VERIFY(watched.isNull());

    const QJsonObject request = service.requests().at(0).toObject();
    QVERIFY(header(request, "content-type").startsWith("multipart/form-data"));
    const QJsonArray parts = request["parts"].toArray();
    QCOMPARE(parts.size(), 2);
    QCOMPARE(parts[0].toObject()["name"].toString(), QStringLiteral("lang"));
    QCOMPARE(QByteArray::fromBase64(parts[0].toObject()["data_base64"].toString().toLatin1()),
             QString::fromUtf8("zh ü").toUtf8());
    QCOMPARE(parts[1].toObject()["name"].toString(), QStringLiteral("file"));
    QCOMPARE(parts[1].toObject()["filename"].toString(), QStringLiteral("frame one.png"));
    QCOMPARE(QByteArray::fromBase64(parts[1].toObject()["data_base64"].toString().toLatin1()),
             QByteArray("\x89PNG-bytes"));
}

void TestServerRequestTransport::cookiesAndUserAgent()
{
    QNetworkCookie service1("session", kCookieValue);
    service1.setDomain("." + settings()->value(GS::CookieMatchDomain));
    QNetworkCookie service2("lang", "zh");
    service2.setDomain(settings()->value(GS::CookieMatchDomain));
    QNetworkCookie foreign("tracker", "f0r31gn");
    foreign.setDomain(".example.org");

    Outcome without;
    ServerRequest::get("/pc/queryVideoUrl", {{"taskId", "1"}}, without.onSuccess(),
                       without.onFailure());
    WAIT_FOR_ONE_OUTCOME(without);

    for (const QNetworkCookie& cookie : {service1, service2, foreign})
        settings()->onWebEngineCookieAdded(cookie);
    Outcome with;
    ServerRequest::post("/pc/checkIsTaskAdmin", {{"taskId", "1"}}, with.onSuccess(),
                        with.onFailure());
    WAIT_FOR_ONE_OUTCOME(with);
    for (const QNetworkCookie& cookie : {service1, service2, foreign})
        settings()->onWebEngineCookieRemoved(cookie);

    const QJsonArray requests = service.requests();
    QCOMPARE(requests.size(), 2);
    const QJsonObject first = requests[0].toObject();
    const QJsonObject second = requests[1].toObject();
    QVERIFY(!first["headers"].toObject().contains("cookie"));
    QCOMPARE(second["cookies"].toObject(),
             (QJsonObject{{"session", kCookieValue}, {"lang", "zh"}}));
    QCOMPARE(header(first, "user-agent"), GS::userAgent());
    QCOMPARE(header(second, "user-agent"), GS::userAgent());
}

void TestServerRequestTransport::preparedRequest_data()
{
    QTest::addColumn<QString>("path");
    QTest::addColumn<bool>("slow");
    for (const char* path :
         {"/pc/synctask/pushAllSubs", "/g2p/count", "/pc/spellCheckTxt", "/pc/textToSpeech",
          "/pc/ocrPic", "/pc/ocrPicOnce", "/pc/doForceAlign", "/pc/getDubLanguageCode",
          "/pc/getForceAlignVoiceCode", "/pc/formatChinese"})
        QTest::newRow(path) << QString::fromLatin1(path) << true;
    QTest::newRow("other path") << "/pc/checkIsTaskAdmin" << false;
    QTest::newRow("prefix of a slow path") << "/pc/ocrPicOnce2" << false;
    QTest::newRow("slow path with a query") << "/pc/ocrPic?x=1" << false;
}

void TestServerRequestTransport::preparedRequest()
{
    QFETCH(QString, path);
    QFETCH(bool, slow);
    settings()->setValue(GS::RequestHost, "https://api.example.org");
    QNetworkRequest request;
    ServerRequest::prepareRequest(request, path);
    QCOMPARE(request.transferTimeout(), slow ? 60000 : 0);
    QVERIFY(request.sslConfiguration().ocspStaplingEnabled());
    QVERIFY(request.url().toString().startsWith("https://api.example.org/"));

    // A GET never gets the time-out, not even on a slow path.
    QNetworkRequest getRequest;
    ServerRequest::prepareGetRequest(getRequest, path, "a=%20b%26");
    QCOMPARE(getRequest.transferTimeout(), 0);
    QVERIFY(getRequest.sslConfiguration().ocspStaplingEnabled());
    QCOMPARE(getRequest.url().query(QUrl::FullyEncoded), QStringLiteral("a=%20b%26"));
}

void TestServerRequestTransport::envelope_data()
{
    QTest::addColumn<QJsonObject>("rule");
    QTest::addColumn<bool>("errorTextFromData");
    QTest::addColumn<bool>("succeeds");
    QTest::addColumn<int>("code");
    QTest::addColumn<QString>("message");
    QTest::addColumn<bool>("box");

    QTest::newRow("success") << QJsonObject{{"code", 200}, {"desc", "success"}, {"data", 5}}
                             << false << true << 0 << "" << false;
    QTest::newRow("success without data") << QJsonObject{{"raw_body", R"({"code":200})"}} << false
                                          << true << 0 << "" << false;
    QTest::newRow("code as text")
        << QJsonObject{{"raw_body", R"({"code":"200","desc":"text code"})"}} << false << false
        << 0 << "text code" << false;
    QTest::newRow("array") << QJsonObject{{"raw_body", "[1,2]"}} << false << false << 0 << ""
                           << false;
    QTest::newRow("html page") << QJsonObject{{"raw_body", "<html><body>hi</body></html>"}}
                               << false << false << -1 << "read doc error" << false;
    QTest::newRow("empty body") << QJsonObject{{"raw_body", ""}} << false << false << -1
                                << "read doc error" << false;
    QTest::newRow("json null") << QJsonObject{{"raw_body", "null"}} << false << false << -1
                               << "read doc error" << false;
    QTest::newRow("404 shows a box") << QJsonObject{{"code", 404}, {"desc", "No such task"}}
                                     << false << false << 404 << "No such task" << true;
    QTest::newRow("500 shows none") << QJsonObject{{"code", 500}, {"desc", "Busy"}} << false
                                    << false << 500 << "Busy" << false;
    QTest::newRow("message from data")
        << QJsonObject{{"code", 201}, {"desc", "desc text"}, {"data", "data text"}} << true
        << false << 201 << "data text" << false;
    QTest::newRow("data not a string gives the desc")
        << QJsonObject{{"code", 201}, {"desc", "desc text"}, {"data", QJsonObject{{"a", 1}}}}
        << true << false << 201 << "desc text" << false;
    QTest::newRow("no data gives the desc")
        << QJsonObject{{"code", 201}, {"desc", "desc text"}} << true << false << 201
        << "desc text" << false;
    QTest::newRow("empty data stays empty")
        << QJsonObject{{"code", 201}, {"desc", "desc text"}, {"data", ""}} << true << false << 201
        << "" << false;
    QTest::newRow("desc without the flag")
        << QJsonObject{{"code", 201}, {"desc", "desc text"}, {"data", "data text"}} << false
        << false << 201 << "desc text" << false;
    QTest::newRow("http 500") << QJsonObject{{"http_status", 500}} << false << false
                              << int(QNetworkReply::InternalServerError) * 65536 << "*" << false;
    QTest::newRow("http 404 is a network error")
        << QJsonObject{{"http_status", 404}, {"code", 404}} << false << false
        << int(QNetworkReply::ContentNotFoundError) * 65536 << "*" << false;
    QTest::newRow("dropped connection")
        << QJsonObject{{"close", true}} << false << false
        << int(QNetworkReply::RemoteHostClosedError) * 65536 << "*" << false;
}

void TestServerRequestTransport::envelope()
{
    QFETCH(QJsonObject, rule);
    QFETCH(bool, errorTextFromData);
    QFETCH(bool, succeeds);
    QFETCH(int, code);
    QFETCH(QString, message);
    QFETCH(bool, box);
    service.setReply("/pc/queryConsume", rule);
    Outcome outcome;
    boxWitness = &outcome;
    ServerRequest::post("/pc/queryConsume", {{"id", "1"}}, outcome.onSuccess(),
                        outcome.onFailure(), errorTextFromData);
    WAIT_FOR_ONE_OUTCOME(outcome);
    if (succeeds) {
        QCOMPARE(outcome.successes, 1);
        QCOMPARE(outcome.reply.object().value("code").toInt(), 200);
        QCOMPARE(outcome.reply.object().contains("data"), rule.contains("data"));
    } else {
        QCOMPARE(outcome.failures, 1);
        QCOMPARE(outcome.code, code);
        if (message == "*")
            QVERIFY(!outcome.message.isEmpty());
        else
            QCOMPARE(outcome.message, message);
    }
    if (box) {
        QCOMPARE(outcome.events, (QStringList{"failure", "box"}));
        QCOMPARE(boxes.size(), 1);
        QCOMPARE(boxes[0].text, message);
        QCOMPARE(boxes[0].title, QString());
        QCOMPARE(boxes[0].icon, QMessageBox::Information);
        QCOMPARE(boxes[0].buttons.size(), 1);
    } else {
        QVERIFY(boxes.isEmpty());
    }
}

void TestServerRequestTransport::refusedConnection()
{
    QTcpServer closed;
    QVERIFY(closed.listen(QHostAddress::LocalHost));
    const quint16 port = closed.serverPort();
    closed.close();
    settings()->setValue(GS::RequestHost, QStringLiteral("http://127.0.0.1:%1").arg(port));
    Outcome outcome;
    ServerRequest::post("/pc/checkIsTaskAdmin", {}, outcome.onSuccess(), outcome.onFailure());
    WAIT_FOR_ONE_OUTCOME(outcome);
    QCOMPARE(outcome.code, 65536);
}

void TestServerRequestTransport::terminaterCancels()
{
    service.setReply("/pc/ocrPicOnce", {{"hang_ms", 20000}});
    service.setReply("/g2p/count", {{"hang_ms", 20000}});
    auto terminater = ServerRequest::Terminater::create();
    Outcome form;
    ServerRequest::post("/g2p/count", {{"text", "x"}}, form.onSuccess(), form.onFailure(), false,
                        terminater);
    Outcome multipart;
    auto* body = new QHttpMultiPart(QHttpMultiPart::FormDataType);
    QHttpPart part;
    part.setHeader(QNetworkRequest::ContentDispositionHeader, "form-data; name=\"a\"");
    part.setBody("b");
    body->append(part);
    ServerRequest::postMultipart("/pc/ocrPicOnce", body, multipart.onSuccess(),
                                 multipart.onFailure(), terminater);
    QTRY_COMPARE(service.requests().size(), 2);
    QCOMPARE(form.calls() + multipart.calls(), 0);

    emit terminater->terminate();
    WAIT_FOR_ONE_OUTCOME(form);
    WAIT_FOR_ONE_OUTCOME(multipart);
    QCOMPARE(form.code, 327680);
    QCOMPARE(multipart.code, 327680);
    QVERIFY(!terminater->isExited());
}

void TestServerRequestTransport::terminaterAfterOutcomeDoesNothing()
{
    auto terminater = ServerRequest::Terminater::create();
    Outcome outcome;
    ServerRequest::post("/pc/listTaskSnapshot", {}, outcome.onSuccess(), outcome.onFailure(),
                        false, terminater);
    WAIT_FOR_ONE_OUTCOME(outcome);
    emit terminater->terminate();
    QTest::qWait(200);
    QCOMPARE(outcome.calls(), 1);
    QCOMPARE(outcome.successes, 1);
}

void TestServerRequestTransport::rawReply_data()
{
    QTest::addColumn<QJsonObject>("rule");
    QTest::addColumn<bool>("succeeds");
    QTest::addColumn<int>("code");
    QTest::addColumn<QString>("message");
    QTest::newRow("bytes unparsed") << QJsonObject{{"raw_body", "not json \x01"}} << true << 0
                                    << "";
    QTest::newRow("empty body") << QJsonObject{{"raw_body", ""}} << false << 1000
                                << "Data is emppty!";
    QTest::newRow("http 404 unmultiplied") << QJsonObject{{"http_status", 404}} << false
                                           << int(QNetworkReply::ContentNotFoundError) << "*";
}

void TestServerRequestTransport::rawReply()
{
    QFETCH(QJsonObject, rule);
    QFETCH(bool, succeeds);
    QFETCH(int, code);
    QFETCH(QString, message);
    service.setReply("/pc/queryZvuml", rule);
    auto* manager = new QNetworkAccessManager;
    QNetworkRequest request;
    ServerRequest::prepareGetRequest(request, "/pc/queryZvuml", "taskId=3");
    QNetworkReply* reply = manager->get(request);
    Outcome outcome;
    ServerRequest::watchRawReply(request, {}, manager, reply, outcome.onRawSuccess(),
                                 outcome.onFailure());
    WAIT_FOR_ONE_OUTCOME(outcome);
    if (succeeds) {
        QCOMPARE(outcome.body, rule["raw_body"].toString().toUtf8());
        return;
    }
    QCOMPARE(outcome.code, code);
    if (message == "*")
        QVERIFY(!outcome.message.isEmpty());
    else
        QCOMPARE(outcome.message, message);
}

void TestServerRequestTransport::requestsFromAnotherThread()
{
    service.setReply("/pc/checkIsTaskAdmin", {{"code", 404}, {"desc", "gone"}});
    Outcome form;
    Outcome multipart;
    QScopedPointer<QThread> worker(QThread::create([&] {
        ServerRequest::post("/pc/checkIsTaskAdmin", {{"taskId", "9"}}, form.onSuccess(),
                            form.onFailure());
        auto* body = new QHttpMultiPart(QHttpMultiPart::FormDataType);
        QHttpPart part;
        part.setHeader(QNetworkRequest::ContentDispositionHeader, "form-data; name=\"a\"");
        part.setBody("from the worker");
        body->append(part);
        ServerRequest::postMultipart("/pc/ocrPic", body, multipart.onSuccess(),
                                     multipart.onFailure());
    }));
    worker->start();
    QVERIFY(worker->wait(5000));
    WAIT_FOR_ONE_OUTCOME(form);
    WAIT_FOR_ONE_OUTCOME(multipart);
    QCOMPARE(form.code, 404);
    QCOMPARE(form.thread, qApp->thread());
    QCOMPARE(multipart.successes, 1);
    QCOMPARE(multipart.thread, qApp->thread());
    QCOMPARE(boxThreads, QList<QThread*>{qApp->thread()});
    QCOMPARE(service.requests().size(), 2);
}

void TestServerRequestTransport::tlsWithoutStapledResponseIsSentOnceMore_data()
{
    QTest::addColumn<bool>("multipart");
    QTest::newRow("form") << false;
    QTest::newRow("multipart") << true;
}

void TestServerRequestTransport::tlsWithoutStapledResponseIsSentOnceMore()
{
    QFETCH(bool, multipart);
    TlsStubServer server;
    trustCertificate(server.certificate(), true);
    settings()->setValue(GS::RequestHost, server.url());
    Outcome outcome;
    if (multipart) {
        auto* body = new QHttpMultiPart(QHttpMultiPart::FormDataType);
        QHttpPart part;
        part.setHeader(QNetworkRequest::ContentDispositionHeader, "form-data; name=\"img\"");
        part.setBody("whole-part-body");
        body->append(part);
        ServerRequest::postMultipart("/pc/ocrPic", body, outcome.onSuccess(), outcome.onFailure());
    } else {
        ServerRequest::post("/pc/checkIsTaskAdmin", {{"taskId", "7"}}, outcome.onSuccess(),
                            outcome.onFailure());
    }
    WAIT_FOR_ONE_OUTCOME(outcome);
    trustCertificate(server.certificate(), false);
    QCOMPARE(outcome.successes, 1);
    QCOMPARE(outcome.reply.object()["data"].toObject()["tls"].toBool(), true);
    // The first handshake was given up for want of stapling, the second carried the request.
    QCOMPARE(server.connections, 2);
    QCOMPARE(server.requests, 1);
    QVERIFY(server.lastBody.contains(multipart ? "whole-part-body" : "taskId=7"));
}

void TestServerRequestTransport::tlsCertificateErrorsAreNeverIgnored()
{
    TlsStubServer server;
    settings()->setValue(GS::RequestHost, server.url());
    Outcome outcome;
    auto* body = new QHttpMultiPart(QHttpMultiPart::FormDataType);
    QPointer<QHttpMultiPart> watched(body);
    ServerRequest::postMultipart("/pc/ocrPic", body, outcome.onSuccess(), outcome.onFailure());
    WAIT_FOR_ONE_OUTCOME(outcome);
    QCOMPARE(outcome.failures, 1);
    QCOMPARE(outcome.code, int(QNetworkReply::SslHandshakeFailedError) * 65536);
    QVERIFY(!outcome.message.isEmpty());
    QCOMPARE(server.requests, 0);
    QTRY_VERIFY(watched.isNull());
}

void TestServerRequestTransport::logHoldsNoSecrets()
{
    // Secrets in use while logging: keys in digests, the update check, a cookie in a request.
    QVERIFY(!ServerRequest::makeSign("1", "a=b").isEmpty());
    QVERIFY(!ServerRequest::makeSk({"x"}).isEmpty());
    Outcome update;
    ServerRequest::appInit(update.onSuccess(), update.onFailure());
    WAIT_FOR_ONE_OUTCOME(update);
    QNetworkCookie cookie("session", kCookieValue);
    cookie.setDomain(settings()->value(GS::CookieMatchDomain));
    settings()->onWebEngineCookieAdded(cookie);
    service.setReply("/pc/checkIsTaskAdmin", {{"http_status", 403}});
    Outcome refused;
    ServerRequest::post("/pc/checkIsTaskAdmin", {}, refused.onSuccess(), refused.onFailure());
    WAIT_FOR_ONE_OUTCOME(refused);
    settings()->onWebEngineCookieRemoved(cookie);

    QTest::qWait(1500);
    const QStringList logs = QDir(Common::logPath()).entryList({"*_log.txt"}, QDir::Files);
    QCOMPARE(logs.size(), 1);
    QFile file(QDir(Common::logPath()).filePath(logs[0]));
    QVERIFY(file.open(QIODevice::ReadOnly));
    const QByteArray log = file.readAll();
    // The log was written while the requests ran.
    QVERIFY(log.contains("ServerRequest::appInit"));
    QVERIFY(log.contains("SSL error:"));
    for (const QByteArray& secret :
         {QByteArray(kSignKey), QByteArray(kSkKey), service.updateCheckKey().toUtf8(),
          QByteArray(kCookieValue)})
        QVERIFY2(!log.contains(secret), secret.constData());
}

QTEST_MAIN(TestServerRequestTransport)
#include "tst_serverrequest_transport.moc"
