/*
 * Starts the fake service as a child process and checks, with real HTTP and web socket clients,
 * that it records and answers requests as other tests rely on. One process with separate api,
 * upload, web and control ports serves the class, and init() clears records and reply rules before
 * each test. A test usually sets a rule, sends a request through finish() and compares
 * lastRecord() with what it sent. For signed requests the digest is computed here with the keys
 * FakeService exposes, and the service's verdict is read from a flag in the record.
 */
#include "tests/support/fakeservice.h"

#include "formats/zvuparser.h"

#include <QCryptographicHash>
#include <QHttpMultiPart>
#include <QNetworkAccessManager>
#include <QNetworkCookie>
#include <QNetworkReply>
#include <QWebSocket>
#include <QtTest>

namespace {

using Pairs = QList<QPair<QString, QString>>;

// Holds what the tests read of a reply, copied out because finish() deletes the reply itself. The
// status stays 0 when no HTTP response arrived.
struct Answer {
    QNetworkReply::NetworkError error = QNetworkReply::NoError;
    int status = 0;
    QByteArray body;
    QList<QNetworkReply::RawHeaderPair> headers;

    // Header names are compared without regard to case, and the first match wins. A missing header
    // gives an empty array.
    QByteArray header(const QByteArray& name) const
    {
        for (const auto& pair : headers) {
            if (pair.first.compare(name, Qt::CaseInsensitive) == 0)
                return pair.second;
        }
        return QByteArray();
    }
};

// Turns an asynchronous request into a blocking call by running a local event loop until the reply
// is finished. It takes ownership of the reply. Network errors are returned in the answer for the
// test to judge.
Answer finish(QNetworkReply* reply)
{
    QEventLoop loop;
    QObject::connect(reply, &QNetworkReply::finished, &loop, &QEventLoop::quit);
    // A reply that is already finished does not send the signal again, so entering the loop then
    // would block forever.
    if (!reply->isFinished())
        loop.exec();
    // The braces fill the fields in the order they are declared in Answer. A cancelled reply is
    // closed for reading, so its body is left empty without trying to read it.
    Answer answer{reply->error(), reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt(),
                  reply->isReadable() ? reply->readAll() : QByteArray(), reply->rawHeaderPairs()};
    // The loop has returned, so the finished signal is no longer being delivered. A multipart body
    // parented to the reply is deleted with it.
    delete reply;
    return answer;
}

// The timeout makes finish() return even if the service never answers; the reply then ends with
// OperationCanceledError. The "hang" row passes 300 ms to get there quickly.
QNetworkRequest requestFor(const QString& url, int timeoutMs = 10000)
{
    QNetworkRequest request{QUrl(url)};
    request.setTransferTimeout(timeoutMs);
    return request;
}

// Hashes the UTF-8 bytes and gives lower-case hex. The text must match the service's input byte
// for byte, or the digests differ.
QString hex(QCryptographicHash::Algorithm algorithm, const QString& text)
{
    return QString::fromLatin1(QCryptographicHash::hash(text.toUtf8(), algorithm).toHex());
}

// Percent-encodes names and values, so separators inside a value survive: "a b&ü" becomes
// a%20b%26%C3%BC. A space never becomes a plus sign.
QByteArray formBody(const Pairs& pairs)
{
    QByteArrayList items;
    for (const auto& pair : pairs)
        items << pair.first.toUtf8().toPercentEncoding() + '=' + pair.second.toUtf8().toPercentEncoding();
    return items.join('&');
}

// Uses an array of two-element arrays instead of an object, because an object would lose the order
// and keep only one of two equal names, such as the two taskId values in the query row.
QJsonArray jsonPairs(const Pairs& pairs)
{
    QJsonArray array;
    for (const auto& pair : pairs)
        array.append(QJsonArray{pair.first, pair.second});
    return array;
}

// The disposition is sent exactly as given, so tests can try names with and without quotes.
QHttpPart valuePart(const QByteArray& disposition, const QByteArray& value)
{
    QHttpPart part;
    part.setRawHeader("Content-Disposition", disposition);
    part.setBody(value);
    return part;
}

QHttpPart filePart(const QByteArray& disposition, const QByteArray& type, const QByteArray& data)
{
    QHttpPart part = valuePart(disposition, data);
    part.setRawHeader("Content-Type", type);
    return part;
}

// Gives the newest record, or an empty object when there is none, so a missing request shows as a
// failed comparison. Called without a server it also finds requests to the web host, as
// ruleCountsAndServers() relies on.
QJsonObject lastRecord(FakeService& service, const QString& server = QString())
{
    const QJsonArray records = service.requests(server);
    return records.isEmpty() ? QJsonObject() : records.last().toObject();
}

} // namespace

class TestFakeService : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void recordsBodies_data();
    void recordsBodies();
    void recordsHeadersAndCookies();
    void recordsMultipartParts();
    void replyRules_data();
    void replyRules();
    void ruleCountsAndServers();
    void noticePages_data();
    void noticePages();
    void checksDigests_data();
    void checksDigests();
    void checksMultipartDigest_data();
    void checksMultipartDigest();
    void pushChannel();
    void silentPushChannel();
    void uploadHost();
    void webHostServesRanges();
    void cloudTask();
    void exitsWhenInputCloses();

private:
    // Started once in initTestCase() and kept for the whole class, since starting a process for
    // each test would be slow.
    FakeService m_service;
    QNetworkAccessManager m_network;
};

void TestFakeService::initTestCase()
{
    QVERIFY(m_service.start());
    // Ports are checked to be set after the start. They differ between instances, so tests take
    // addresses from the service and never write a port down.
    QVERIFY(m_service.apiPort() > 0);
    QVERIFY(m_service.uploadPort() > 0);
    QVERIFY(m_service.webPort() > 0);
    QVERIFY(m_service.controlPort() > 0);
}

// Without this, the request counts and lastRecord() of one test would include traffic of the one
// before, and a rule whose count was not used up would answer the next test.
void TestFakeService::init()
{
    m_service.clearRequests();
    m_service.clearReplies();
}

void TestFakeService::recordsBodies_data()
{
    QTest::addColumn<QByteArray>("verb");
    QTest::addColumn<QByteArray>("contentType");
    QTest::addColumn<QByteArray>("contentEncoding");
    QTest::addColumn<QByteArray>("body");
    QTest::addColumn<QString>("query");
    QTest::addColumn<QJsonArray>("form");
    QTest::addColumn<QJsonArray>("queryPairs");
    QTest::addColumn<QJsonValue>("json");

    const QJsonObject document{{"taskId", 7}, {"text", QString(2000, QChar('x'))}};
    const QByteArray compact = QJsonDocument(document).toJson(QJsonDocument::Compact);
    // qCompress() puts the uncompressed length into four bytes in front of the zlib stream.
    // Cutting them off leaves what the deflate content encoding carries.
    const QByteArray zlibStream = qCompress(compact, 5).mid(4);

    // A "+" is a plus sign, never a space: a client that sends one for a space shows up.
    QTest::newRow("form") << QByteArray("POST") << QByteArray("application/x-www-form-urlencoded")
                          << QByteArray() << QByteArray("txt=a%20b%26c&plus=+&name=%C3%BC&empty=")
                          << QString()
                          << jsonPairs({{"txt", "a b&c"}, {"plus", "+"}, {"name", QString::fromUtf8("ü")}, {"empty", ""}})
                          << QJsonArray() << QJsonValue(QJsonValue::Null);
    // A form without fields is recorded as an empty array, and the body is not taken for JSON.
    QTest::newRow("empty form") << QByteArray("POST") << QByteArray("application/x-www-form-urlencoded")
                                << QByteArray() << QByteArray() << QString() << QJsonArray() << QJsonArray()
                                << QJsonValue(QJsonValue::Null);
    QTest::newRow("json") << QByteArray("POST") << QByteArray("application/json") << QByteArray()
                          << QByteArray(R"({"ids":[1,2]})") << QString() << QJsonArray() << QJsonArray()
                          << QJsonValue(QJsonObject{{"ids", QJsonArray{1, 2}}});
    QTest::newRow("deflated json") << QByteArray("POST") << QByteArray("application/json")
                                   << QByteArray("deflate") << zlibStream << QString() << QJsonArray()
                                   << QJsonArray() << QJsonValue(document);
    // The four-byte length in front of the zlib header is not a zlib stream.
    QTest::newRow("length-prefixed zlib") << QByteArray("POST") << QByteArray("application/json")
                                          << QByteArray("deflate") << qCompress(compact, 5) << QString()
                                          << QJsonArray() << QJsonArray() << QJsonValue(QJsonValue::Null);
    // The repeated name must be kept twice and in order, and values must come back decoded.
    QTest::newRow("get query") << QByteArray("GET") << QByteArray() << QByteArray() << QByteArray()
                               << QString("taskId=5&token=a%20b&taskId=6") << QJsonArray()
                               << jsonPairs({{"taskId", "5"}, {"token", "a b"}, {"taskId", "6"}})
                               << QJsonValue(QJsonValue::Null);
}

void TestFakeService::recordsBodies()
{
    QFETCH(QByteArray, verb);
    QFETCH(QByteArray, contentType);
    QFETCH(QByteArray, contentEncoding);
    QFETCH(QByteArray, body);
    QFETCH(QString, query);
    QFETCH(QJsonArray, form);
    QFETCH(QJsonArray, queryPairs);
    QFETCH(QJsonValue, json);

    QUrl url(m_service.apiUrl() + "/pc/probe");
    url.setQuery(query, QUrl::TolerantMode);
    // The fully encoded form keeps %20 as it was written; the default form of toString() would
    // decode it to a plain space.
    QNetworkRequest request = requestFor(url.toString(QUrl::FullyEncoded));
    if (!contentType.isEmpty())
        request.setHeader(QNetworkRequest::ContentTypeHeader, contentType);
    if (!contentEncoding.isEmpty())
        request.setRawHeader("Content-Encoding", contentEncoding);
    // The GET row has an empty body, which the recorded raw body must show as well.
    const Answer answer = finish(verb == "GET" ? m_network.get(request) : m_network.post(request, body));
    QCOMPARE(answer.error, QNetworkReply::NoError);
    // This is the standard answer to a path without a rule: code 200, the word success and an
    // empty data object.
    QCOMPARE(QJsonDocument::fromJson(answer.body).object(),
             (QJsonObject{{"code", 200}, {"desc", "success"}, {"data", QJsonObject()}}));

    const QJsonObject record = lastRecord(m_service);
    QCOMPARE(record.value("method").toString(), QString::fromLatin1(verb));
    QCOMPARE(record.value("path").toString(), QString("/pc/probe"));
    // The raw body is recorded as it came over the wire, so for the deflated row it is still the
    // compressed stream.
    QCOMPARE(QByteArray::fromBase64(record.value("body_raw").toString().toLatin1()), body);
    QCOMPARE(record.value("form").toArray(), form);
    QCOMPARE(record.value("query").toArray(), queryPairs);
    // A key missing from the record would give an undefined value, which is not equal to null. The
    // service must therefore write json as null when the body is not JSON.
    QCOMPARE(record.value("json"), json);
    // QJsonObject keeps its keys sorted, so writing it again gives the same compact text that was
    // compressed, and the inflated body can be compared byte for byte.
    if (contentEncoding == "deflate" && json.isObject())
        QCOMPARE(record.value("body_text").toString().toUtf8(), QJsonDocument(json.toObject()).toJson(QJsonDocument::Compact));
}

void TestFakeService::recordsHeadersAndCookies()
{
    QNetworkRequest request = requestFor(m_service.apiUrl() + "/member/get_info");
    request.setHeader(QNetworkRequest::UserAgentHeader, QByteArray("Zorvue/3.1.4 (Linux64)"));
    request.setHeader(QNetworkRequest::CookieHeader,
                      QVariant::fromValue(QList<QNetworkCookie>{QNetworkCookie("sid", "abc"), QNetworkCookie("lang", "zh")}));
    finish(m_network.post(request, QByteArray()));

    const QJsonObject record = lastRecord(m_service);
    // Header names are recorded in lower case, however the client spells them.
    QCOMPARE(record.value("headers").toObject().value("user-agent").toString(), QString("Zorvue/3.1.4 (Linux64)"));
    QCOMPARE(record.value("cookies").toObject(), (QJsonObject{{"sid", "abc"}, {"lang", "zh"}}));

    // A cookie header set by hand does not enter the manager's cookie jar, so the second request
    // carries none. The record must then have no cookies, neither sent nor left over from the
    // first request.
    finish(m_network.post(requestFor(m_service.apiUrl() + "/member/logout"), QByteArray()));
    QVERIFY(lastRecord(m_service).value("cookies").toObject().isEmpty());
    QVERIFY(!lastRecord(m_service).value("headers").toObject().contains("cookie"));
}

void TestFakeService::recordsMultipartParts()
{
    // The bytes include a zero and a line break followed by two dashes, which looks like the start
    // of a part boundary. The explicit length of 10 keeps the zero from ending the array early.
    const QByteArray image("\x89PNG\r\n--\x00\x01", 10);
    auto* multipart = new QHttpMultiPart(QHttpMultiPart::FormDataType);
    // The name has no quotes while the file name has them and contains a space; the next parts try
    // a quoted name and an unquoted one without a file name.
    multipart->append(filePart(R"(form-data; name=files;filename="a b.wav")", "application/octet-stream", image));
    multipart->append(valuePart(R"(form-data; name="voiceCode")", "v1"));
    multipart->append(valuePart("form-data; name=lang", QByteArray()));
    // No content type is set here: the manager adds the multipart type with its boundary.
    QNetworkReply* reply = m_network.post(requestFor(m_service.apiUrl() + "/pc/registVoice"), multipart);
    // The manager does not take ownership of the multipart body. As a child of the reply it lives
    // until finish() deletes the reply.
    multipart->setParent(reply);
    QCOMPARE(finish(reply).error, QNetworkReply::NoError);

    const QJsonArray parts = lastRecord(m_service).value("parts").toArray();
    QCOMPARE(parts.size(), 3);
    const QJsonObject file = parts.at(0).toObject();
    QCOMPARE(file.value("name").toString(), QString("files"));
    QCOMPARE(file.value("filename").toString(), QString("a b.wav"));
    QCOMPARE(file.value("headers").toObject().value("content-disposition").toString(),
             QString(R"(form-data; name=files;filename="a b.wav")"));
    QCOMPARE(file.value("headers").toObject().value("content-type").toString(), QString("application/octet-stream"));
    QCOMPARE(QByteArray::fromBase64(file.value("data_base64").toString().toLatin1()), image);
    QCOMPARE(parts.at(1).toObject().value("name").toString(), QString("voiceCode"));
    // The file name must be present in the record as null, which tells an ordinary value from a
    // file; a missing key would be undefined and fail this check.
    QVERIFY(parts.at(1).toObject().value("filename").isNull());
    QCOMPARE(parts.at(1).toObject().value("data_text").toString(), QString("v1"));
    QCOMPARE(parts.at(2).toObject().value("name").toString(), QString("lang"));
    QCOMPARE(parts.at(2).toObject().value("data_text").toString(), QString());
}

void TestFakeService::replyRules_data()
{
    QTest::addColumn<QJsonObject>("rule");
    QTest::addColumn<int>("timeoutMs");
    QTest::addColumn<QNetworkReply::NetworkError>("error");
    QTest::addColumn<int>("status");
    QTest::addColumn<QByteArray>("body");
    QTest::addColumn<QByteArray>("header");

    // The code in the rule changes only the JSON envelope; the HTTP status remains 200, so the
    // client sees no network error.
    QTest::newRow("envelope code") << QJsonObject{{"code", 404}, {"desc", "gone"}} << 10000
                                   << QNetworkReply::NoError << 200
                                   << QByteArray(R"({"code":404,"desc":"gone","data":{}})") << QByteArray();
    // The JSON type of a value is kept: a code given as text comes back as text, and data may be a
    // plain string.
    QTest::newRow("code as text") << QJsonObject{{"code", "200"}, {"data", "S1"}} << 10000
                                  << QNetworkReply::NoError << 200
                                  << QByteArray(R"({"code":"200","desc":"success","data":"S1"})") << QByteArray();
    // The reverse case: the HTTP status changes while the envelope still says 200. Qt reports 503
    // as an error but keeps the body readable.
    QTest::newRow("http status") << QJsonObject{{"http_status", 503}} << 10000
                                 << QNetworkReply::ServiceUnavailableError << 503
                                 << QByteArray(R"({"code":200,"desc":"success","data":{}})") << QByteArray();
    QTest::newRow("garbage") << QJsonObject{{"raw_body", "<html>busy</html>"}} << 10000
                             << QNetworkReply::NoError << 200 << QByteArray("<html>busy</html>")
                             << QByteArray("text/html");
    QTest::newRow("any json") << QJsonObject{{"json", QJsonArray{1, 2}}} << 10000 << QNetworkReply::NoError
                              << 200 << QByteArray("[1,2]") << QByteArray("application/json");
    // A header in the rule replaces the service's own value for the same name.
    QTest::newRow("extra header") << QJsonObject{{"headers", QJsonObject{{"Content-Type", "text/plain"}}}} << 10000
                                  << QNetworkReply::NoError << 200
                                  << QByteArray(R"({"code":200,"desc":"success","data":{}})")
                                  << QByteArray("text/plain");
    // The client gives up after 300 ms, long before the 5000 ms are over, so there is neither a
    // status nor a body.
    QTest::newRow("hang") << QJsonObject{{"hang_ms", 5000}} << 300 << QNetworkReply::OperationCanceledError
                          << 0 << QByteArray() << QByteArray();
    // The connection is closed without any response, which Qt reports as a host that hung up.
    QTest::newRow("close") << QJsonObject{{"close", true}} << 10000 << QNetworkReply::RemoteHostClosedError
                           << 0 << QByteArray() << QByteArray();
}

void TestFakeService::replyRules()
{
    QFETCH(QJsonObject, rule);
    QFETCH(int, timeoutMs);
    QFETCH(QNetworkReply::NetworkError, error);
    QFETCH(int, status);
    QFETCH(QByteArray, body);
    QFETCH(QByteArray, header);

    m_service.setReply("/pc/ruled", rule);
    QNetworkRequest request = requestFor(m_service.apiUrl() + "/pc/ruled", timeoutMs);
    request.setHeader(QNetworkRequest::ContentTypeHeader, QByteArray("application/x-www-form-urlencoded"));
    const Answer answer = finish(m_network.post(request, QByteArray("a=1")));
    QCOMPARE(answer.error, error);
    QCOMPARE(answer.status, status);
    // An empty expectation in a row means that the value is not checked.
    if (!body.isEmpty())
        QCOMPARE(answer.body, body);
    // Only the beginning is compared, since a charset may follow the type.
    if (!header.isEmpty())
        QVERIFY2(answer.header("Content-Type").startsWith(header), answer.header("Content-Type"));
    // Requests are recorded before the rule decides how (or whether) they are answered.
    QVERIFY(!m_service.requestsTo("/pc/ruled").isEmpty());
}

void TestFakeService::ruleCountsAndServers()
{
    // The rule is used up after two answers, and the third request gets the standard one: 500,
    // 500, 200.
    m_service.setReply("/pc/counted", {{"code", 500}, {"times", 2}});
    // Rules are kept per server, so this one neither replaces the counted rule for the same path
    // on the api host nor uses it up.
    m_service.setReply("/pc/counted", {{"code", 401}}, "web");
    QList<int> codes;
    for (int i = 0; i < 3; ++i) {
        const Answer answer = finish(m_network.get(requestFor(m_service.apiUrl() + "/pc/counted")));
        codes << QJsonDocument::fromJson(answer.body).object().value("code").toInt();
    }
    QCOMPARE(codes, (QList<int>{500, 500, 200}));

    const Answer web = finish(m_network.get(requestFor(m_service.webUrl() + "/pc/counted")));
    QCOMPARE(QJsonDocument::fromJson(web.body).object().value("code").toInt(), 401);
    QCOMPARE(lastRecord(m_service).value("server").toString(), QString("web"));

    // An empty rule removes the earlier one, and the web host goes back to its own page.
    m_service.setReply("/pc/counted", {}, "web");
    QVERIFY(finish(m_network.get(requestFor(m_service.webUrl() + "/pc/counted"))).body.startsWith("<!DOCTYPE html>"));
}

void TestFakeService::noticePages_data()
{
    // The pair type is used through its alias, because QFETCH cannot take a type with a comma in
    // it.
    QTest::addColumn<Pairs>("form");
    QTest::addColumn<QStringList>("titles");
    QTest::newRow("first page") << Pairs{{"pageSize", "3"}, {"pageNo", "1"}}
                                << QStringList{"Notice 1", "Notice 2", "Notice 3"};
    // There are 25 notices. With 20 on a page, page 2 holds numbers 21 to 25 and page 3 is empty.
    QTest::newRow("last, part full") << Pairs{{"pageSize", "20"}, {"pageNo", "2"}}
                                     << QStringList{"Notice 21", "Notice 22", "Notice 23", "Notice 24", "Notice 25"};
    QTest::newRow("past the end") << Pairs{{"pageSize", "20"}, {"pageNo", "3"}} << QStringList();
    // Pages count from 1, so page 0 has no entries and is not taken for the first one.
    QTest::newRow("page 0") << Pairs{{"pageSize", "20"}, {"pageNo", "0"}} << QStringList();
    // Values that are not numbers fall back to the first page with 20 entries.
    QTest::newRow("not numbers") << Pairs{{"pageSize", "x"}, {"pageNo", "y"}}
                                 << QStringList{"Notice 1", "Notice 2", "Notice 3", "Notice 4", "Notice 5",
                                                "Notice 6", "Notice 7", "Notice 8", "Notice 9", "Notice 10",
                                                "Notice 11", "Notice 12", "Notice 13", "Notice 14", "Notice 15",
                                                "Notice 16", "Notice 17", "Notice 18", "Notice 19", "Notice 20"};
}

// The notice pages the start page turns through, until a test's own rule replaces them.
void TestFakeService::noticePages()
{
    QFETCH(Pairs, form);
    QFETCH(QStringList, titles);
    QNetworkRequest request = requestFor(m_service.apiUrl() + "/mainpage/queryNotice");
    request.setHeader(QNetworkRequest::ContentTypeHeader, QByteArray("application/x-www-form-urlencoded"));
    // Sends the same request at each call, so the two comparisons below differ only in the rule
    // set between them.
    const auto listed = [&] {
        const Answer answer = finish(m_network.post(request, formBody(form)));
        QStringList result;
        const QJsonObject reply = QJsonDocument::fromJson(answer.body).object();
        for (const QJsonValue& notice : reply.value("data").toObject().value("list").toArray())
            result << notice.toObject().value("title").toString();
        return result;
    };
    QCOMPARE(listed(), titles);
    // A rule replaces the built-in list altogether; the 25 notices are not mixed in.
    m_service.setReply("/mainpage/queryNotice", {{"data", QJsonObject{{"list", QJsonArray{QJsonObject{{"title", "own"}}}}}}});
    QCOMPARE(listed(), QStringList{"own"});
}

void TestFakeService::checksDigests_data()
{
    QTest::addColumn<QString>("server");
    QTest::addColumn<QString>("path");
    QTest::addColumn<Pairs>("form");
    QTest::addColumn<QString>("query");
    QTest::addColumn<QString>("flag");
    QTest::addColumn<QJsonValue>("expected");

    // A fixed time keeps the digests repeatable, since it is part of most of them.
    const QString t("1700000000123");
    // The space, the ampersand and the umlaut all change under percent-encoding, so signing raw
    // and encoded values gives different digests.
    const QString name = QString::fromUtf8("a b&ü.mp4");
    // The input is the key, the time and then name=value pairs joined by ampersands in the order
    // of the form. The fields t and sign are left out of the pairs.
    const QString sign = hex(QCryptographicHash::Sha1, FakeService::signKey() + t + "fileMd5=m1&fileName=" + name
                                                           + "&taskId=7&totalSize=100&duration=3");
    QTest::newRow("sign over raw values")
        << "api" << "/pcpush/pushUploadVideoInfo"
        << Pairs{{"fileMd5", "m1"}, {"fileName", name}, {"taskId", "7"}, {"totalSize", "100"}, {"duration", "3"}, {"t", t}, {"sign", sign}}
        << QString() << "sign_ok" << QJsonValue(true);
    // The same name is signed in its encoded form. The service must compare against the decoded
    // values and reject this.
    const QString encodedSign = hex(QCryptographicHash::Sha1, FakeService::signKey() + t + "fileMd5=m1&fileName="
                                                                  + QString::fromLatin1(name.toUtf8().toPercentEncoding()));
    QTest::newRow("sign over encoded values")
        << "api" << "/pcpush/pushUploadVideoInfo" << Pairs{{"fileMd5", "m1"}, {"fileName", name}, {"t", t}, {"sign", encodedSign}}
        << QString() << "sign_ok" << QJsonValue(false);
    // A request without a signature is recorded as null, which tells "not signed" from "signed
    // wrongly".
    QTest::newRow("no sign") << "api" << "/pc/submitTask" << Pairs{{"taskId", "1"}} << QString() << "sign_ok"
                             << QJsonValue(QJsonValue::Null);

    // The parts are joined without separators: consumeType 201, quantity 5, from zh and to en give
    // "2015zhen".
    QTest::newRow("sk without task id")
        << "api" << "/pc/transConsume"
        << Pairs{{"consumeType", "201"}, {"quantity", "5"}, {"from", "zh"}, {"to", "en"}, {"sk", hex(QCryptographicHash::Md5, FakeService::skKey() + "2015zhen")}}
        << QString() << "sk_ok" << QJsonValue(true);
    // A task id goes between the quantity and the languages, so 201, 5, 9, zh and en give
    // "20159zhen".
    QTest::newRow("sk with task id")
        << "api" << "/pc/transConsume"
        << Pairs{{"consumeType", "201"}, {"quantity", "5"}, {"taskId", "9"}, {"from", "zh"}, {"to", "en"}, {"sk", hex(QCryptographicHash::Md5, FakeService::skKey() + "20159zhen")}}
        << QString() << "sk_ok" << QJsonValue(true);
    // Quantity and type are swapped, which gives "5201zhen" and must fail although the same values
    // are used.
    QTest::newRow("sk in the wrong order")
        << "api" << "/pc/transConsume"
        << Pairs{{"consumeType", "201"}, {"quantity", "5"}, {"from", "zh"}, {"to", "en"}, {"sk", hex(QCryptographicHash::Md5, FakeService::skKey() + "5201zhen")}}
        << QString() << "sk_ok" << QJsonValue(false);
    // Here the time comes first, then the language, and the type is not included. The order of the
    // digest is fixed by the path, not by the form, which lists sk before t.
    QTest::newRow("sk with time first")
        << "api" << "/pc/getDubLanguageCode"
        << Pairs{{"sk", hex(QCryptographicHash::Md5, FakeService::skKey() + t + "en")}, {"t", t}, {"lang", "en"}, {"type", "1"}}
        << QString() << "sk_ok" << QJsonValue(true);
    // A digest sent to a path that has none is marked false, not null, so a client that adds one
    // needlessly is noticed.
    QTest::newRow("sk on a path without one")
        << "api" << "/pc/submitTask" << Pairs{{"taskId", "1"}, {"sk", hex(QCryptographicHash::Md5, FakeService::skKey() + "1")}}
        << QString() << "sk_ok" << QJsonValue(false);

    // The agent is part of the digest, so it must equal the user agent that checksDigests() sends.
    const QString agent("Zorvue/3.1.4 (Linux64)");
    QTest::newRow("update check")
        << "api" << "/checkUpdate" << Pairs()
        << "vcode=314&ak=" + hex(QCryptographicHash::Md5, FakeService::updateCheckKey() + agent + "vcode=314")
        << "ak_ok" << QJsonValue(true);
    QTest::newRow("update check of another agent")
        << "api" << "/checkUpdate" << Pairs()
        << "vcode=314&ak=" + hex(QCryptographicHash::Md5, FakeService::updateCheckKey() + "Other/1.0" + "vcode=314")
        << "ak_ok" << QJsonValue(false);
    // In this digest the key comes after the time, not before it; md5 and encrypt are not covered.
    QTest::newRow("upload signature")
        << "upload" << "/pc/apass_check" << Pairs()
        << "r=" + t + "&s=" + hex(QCryptographicHash::Sha1, t + FakeService::uploadSignatureKey()) + "&md5=x&encrypt=0"
        << "s_ok" << QJsonValue(true);
    // The digest is made for the time "1" while r carries another one, so the two no longer belong
    // together.
    QTest::newRow("upload signature of another time")
        << "upload" << "/pc/apass_check" << Pairs()
        << "r=" + t + "&s=" + hex(QCryptographicHash::Sha1, "1" + FakeService::uploadSignatureKey()) + "&md5=x&encrypt=0"
        << "s_ok" << QJsonValue(false);
}

void TestFakeService::checksDigests()
{
    QFETCH(QString, server);
    QFETCH(QString, path);
    QFETCH(Pairs, form);
    QFETCH(QString, query);
    QFETCH(QString, flag);
    QFETCH(QJsonValue, expected);

    QUrl url((server == "upload" ? m_service.uploadUrl() : m_service.apiUrl()) + path);
    url.setQuery(query, QUrl::TolerantMode);
    QNetworkRequest request = requestFor(url.toString(QUrl::FullyEncoded));
    request.setHeader(QNetworkRequest::UserAgentHeader, QByteArray("Zorvue/3.1.4 (Linux64)"));
    // Rows without form fields carry their values in the query and are sent as GET, the others as
    // a form by POST.
    if (form.isEmpty()) {
        finish(m_network.get(request));
    } else {
        request.setHeader(QNetworkRequest::ContentTypeHeader, QByteArray("application/x-www-form-urlencoded"));
        finish(m_network.post(request, formBody(form)));
    }
    const QJsonObject record = lastRecord(m_service, server);
    QCOMPARE(record.value("path").toString(), path);
    // The flag must exist in the record even when it is null, since a missing key would be
    // undefined and not equal to null.
    QCOMPARE(record.value(flag), expected);
}

void TestFakeService::checksMultipartDigest_data()
{
    QTest::addColumn<QString>("path");
    QTest::addColumn<QByteArray>("fileDisposition");
    QTest::addColumn<QString>("serialNo");
    QTest::addColumn<QString>("digestInput");

    // The same ten bytes are written again in checksMultipartDigest(). Both must stay equal,
    // because the picture rows include their base64 text in the digest.
    const QByteArray image("\x89PNG\r\n\x1a\n\x00\x00", 10);
    // The digest covers the serial number, the language and the picture as base64, in this order.
    // The row after it sends no serial number and so begins with the language.
    QTest::newRow("ocr with serial number") << "/pc/ocrPic" << QByteArray(R"(form-data; name=pic; filename="f.png")")
                                            << "S42" << "S42zh" + QString::fromLatin1(image.toBase64());
    QTest::newRow("ocr once") << "/pc/ocrPicOnce" << QByteArray(R"(form-data; name=pic; filename="f.png")")
                              << QString() << "zh" + QString::fromLatin1(image.toBase64());
    // Only the file name counts here, not the content, and only up to its first dot:
    // frames.part1.zip gives "frames".
    QTest::newRow("batch ocr base name") << "/pc/batchOcr" << QByteArray(R"(form-data; name=zip; filename="frames.part1.zip")")
                                         << "S42" << "S42zhframes";
}

void TestFakeService::checksMultipartDigest()
{
    QFETCH(QString, path);
    QFETCH(QByteArray, fileDisposition);
    QFETCH(QString, serialNo);
    QFETCH(QString, digestInput);

    const QByteArray image("\x89PNG\r\n\x1a\n\x00\x00", 10);
    const QString sk = hex(QCryptographicHash::Md5, FakeService::skKey() + digestInput);
    // Each row runs twice, first with the right digest and then with its first digit changed. A
    // leading 0 becomes 1 and any other digit becomes 0, so the second one is always wrong. The
    // change is made on a copy, which leaves sk for the comparison below.
    for (const QString& digest : {sk, QString(sk).replace(0, 1, sk.at(0) == '0' ? "1" : "0")}) {
        auto* multipart = new QHttpMultiPart(QHttpMultiPart::FormDataType);
        // The file comes before the language and the digest, so the service can only check once it
        // has read all the parts.
        multipart->append(filePart(fileDisposition, "application/octet-stream", image));
        multipart->append(valuePart("form-data; name=lang", "zh"));
        multipart->append(valuePart("form-data; name=sk", digest.toLatin1()));
        // The field is left out altogether when the row has no serial number, not sent empty.
        if (!serialNo.isEmpty())
            multipart->append(valuePart("form-data; name=serialNo", serialNo.toUtf8()));
        QNetworkReply* reply = m_network.post(requestFor(m_service.apiUrl() + path), multipart);
        multipart->setParent(reply);
        finish(reply);
        QCOMPARE(lastRecord(m_service).value("sk_ok").toBool(), digest == sk);
    }
}

void TestFakeService::pushChannel()
{
    QWebSocket socket;
    QStringList received;
    bool closed = false;
    connect(&socket, &QWebSocket::textMessageReceived, this, [&](const QString& text) { received << text; });
    connect(&socket, &QWebSocket::disconnected, this, [&] { closed = true; });
    QNetworkRequest request{QUrl(m_service.wsUrl())};
    // The cookies go out with the handshake request, which is recorded like any other request.
    request.setRawHeader("Cookie", "sid=abc; uid=7");
    socket.open(request);
    // The client counts as connected only after the service has answered the handshake, so its
    // record can be read below without waiting.
    QTRY_COMPARE_WITH_TIMEOUT(socket.state(), QAbstractSocket::ConnectedState, 10000);

    const QJsonArray handshakes = m_service.requestsTo("/webSocketHandler");
    QCOMPARE(handshakes.size(), 1);
    QCOMPARE(handshakes.at(0).toObject().value("cookies").toObject(), (QJsonObject{{"sid", "abc"}, {"uid", "7"}}));
    QCOMPARE(m_service.socketCount(), 1);

    socket.sendTextMessage("PING");
    QTRY_COMPARE_WITH_TIMEOUT(received, QStringList{"PONG"}, 10000);
    // Text other than PING is only recorded, not answered: the next message to arrive must be the
    // pushed event.
    const QString query(R"({"EventKey":"AiStatus","EventData":12})");
    socket.sendTextMessage(query);
    QTRY_COMPARE_WITH_TIMEOUT(m_service.frames().size(), 2, 10000);
    QCOMPARE(m_service.frames().at(1).toObject().value("text").toString(), query);

    const QJsonObject event{{"type", 3}, {"message", QJsonObject{{"taskId", 12}, {"code", 1}}}};
    // The return value is the number of sockets the event was sent to.
    QCOMPARE(m_service.push(event), 1);
    QTRY_COMPARE_WITH_TIMEOUT(received.size(), 2, 10000);
    QCOMPARE(QJsonDocument::fromJson(received.at(1).toUtf8()).object(), event);
    // This variant sends the text as it is, so a test can deliver something that is not JSON.
    QCOMPARE(m_service.pushText("not json"), 1);
    QTRY_COMPARE_WITH_TIMEOUT(received.size(), 3, 10000);
    QCOMPARE(received.at(2), QString("not json"));

    // The service ends the connection itself. The client has to notice it, and the count must be
    // back at 0.
    QCOMPARE(m_service.dropSockets(), 1);
    QTRY_VERIFY_WITH_TIMEOUT(closed, 10000);
    QCOMPARE(m_service.socketCount(), 0);
}

void TestFakeService::silentPushChannel()
{
    // The rule holds for one connection only. The first round gets no pong and sees the event
    // first; the second gets the pong again.
    m_service.setReply("/webSocketHandler", {{"silent", true}, {"times", 1}});
    const QJsonObject event{{"type", 1}, {"message", ""}};
    const QString eventText = QString::fromUtf8(QJsonDocument(event).toJson(QJsonDocument::Compact));
    for (const QString& expectedFirst : {eventText, QString("PONG")}) {
        QWebSocket socket;
        QStringList received;
        connect(&socket, &QWebSocket::textMessageReceived, this, [&](const QString& text) { received << text; });
        socket.open(QUrl(m_service.wsUrl()));
        QTRY_COMPARE_WITH_TIMEOUT(socket.state(), QAbstractSocket::ConnectedState, 10000);
        socket.sendTextMessage("PING");
        QTRY_COMPARE_WITH_TIMEOUT(m_service.frames().size(), 1, 10000);
        // The event goes out after the ping was handled, so a pong would have come first.
        m_service.push(event);
        QTRY_VERIFY_WITH_TIMEOUT(!received.isEmpty(), 10000);
        QCOMPARE(received.first(), expectedFirst);
        socket.close();
        // Waiting for the count to reach 0 makes sure that the event of the next round goes to the
        // new socket alone.
        QTRY_COMPARE_WITH_TIMEOUT(m_service.socketCount(), 0, 10000);
        // This clears the recorded frames too; otherwise the wait for one frame in the next round
        // would be met by the ping of this one.
        m_service.clearRequests();
    }
}

void TestFakeService::uploadHost()
{
    const QString t("1700000000123");
    const QString signature = "r=" + t + "&s=" + hex(QCryptographicHash::Sha1, t + FakeService::uploadSignatureKey());
    const QByteArray file("0123456789");
    const QString md5 = QString::fromLatin1(QCryptographicHash::hash(file, QCryptographicHash::Md5).toHex());
    // Asks whether the service already holds a file with this MD5: 0 before the upload and 1 once
    // it is complete.
    const auto flash = [&] {
        const Answer answer = finish(m_network.get(requestFor(m_service.uploadUrl() + "/pc/apass_check?" + signature + "&md5=" + md5 + "&encrypt=0")));
        return QJsonDocument::fromJson(answer.body).object().value("apass").toInt();
    };
    // Sends one piece of a file. The range is inclusive, so six bytes from position 4 of 10 give
    // "bytes 4-9/10". The session id ties the pieces of one file together.
    const auto sendPart = [&](qint64 start, const QByteArray& data, qint64 total, const QByteArray& session) {
        QNetworkRequest request = requestFor(m_service.uploadUrl() + "/pc/upload?" + signature + "&extract_mp3=1");
        request.setHeader(QNetworkRequest::ContentTypeHeader, QByteArray("application/octet-stream"));
        request.setRawHeader("X-Content-Range", QStringLiteral("bytes %1-%2/%3").arg(start).arg(start + data.size() - 1).arg(total).toLatin1());
        request.setRawHeader("X-Session-ID", session);
        return finish(m_network.post(request, data));
    };

    QCOMPARE(finish(m_network.get(requestFor(m_service.uploadUrl() + "/any/server"))).body, m_service.uploadHost().toLatin1());
    QCOMPARE(flash(), 0);

    // The first four bytes do not complete the file, so the answer is 201 with the range held so
    // far.
    const Answer first = sendPart(0, file.left(4), file.size(), "m1-77");
    QCOMPARE(first.status, 201);
    QCOMPARE(first.header("Range"), QByteArray("0-3/10"));
    // The second piece fills the file up to its total, which turns the answer into 200 with a
    // result in the body.
    const Answer last = sendPart(4, file.mid(4), file.size(), "m1-77");
    QCOMPARE(last.status, 200);
    QCOMPARE(QJsonDocument::fromJson(last.body).object().value("code").toInt(), 1);
    QCOMPARE(flash(), 1);
    // The newest upload record belongs to the flash() call just above, so this checks its
    // signature.
    QVERIFY(lastRecord(m_service, "upload").value("s_ok").toBool());

    // The MD5 is that of the whole file, so the pieces must have been joined in the right order.
    const QJsonObject session = m_service.uploads().at(0).toObject();
    QCOMPARE(session.value("session").toString(), QString("m1-77"));
    QCOMPARE(session.value("md5").toString(), md5);

    // An empty file is accepted with a single empty piece.
    QCOMPARE(sendPart(0, QByteArray(), 0, "empty-1").status, 200);
    // Three bytes are sent for a file announced as two, so the range runs past the total and is
    // refused.
    QCOMPARE(sendPart(0, "abc", 2, "bad-1").status, 400);
}

void TestFakeService::webHostServesRanges()
{
    m_service.addFile("/files/a.bin", "0123456789");
    QNetworkRequest ranged = requestFor(m_service.webUrl() + "/files/a.bin");
    // An open range runs to the end of the file: positions 4 to 9 of 10, six bytes.
    ranged.setRawHeader("Range", "bytes=4-");
    const Answer partial = finish(m_network.get(ranged));
    QCOMPARE(partial.status, 206);
    QCOMPARE(partial.body, QByteArray("456789"));
    QCOMPARE(partial.header("Content-Range"), QByteArray("bytes 4-9/10"));

    QCOMPARE(finish(m_network.get(requestFor(m_service.webUrl() + "/files/a.bin"))).body, QByteArray("0123456789"));
    // With this rule the host behaves like one without range support and answers 200 with the
    // whole file, which a resuming client must not append to what it has.
    m_service.setReply("/files/a.bin", {{"ignore_range", true}}, "web");
    const Answer whole = finish(m_network.get(ranged));
    QCOMPARE(whole.status, 200);
    QCOMPARE(whole.body, QByteArray("0123456789"));
    // Only the three downloads count; adding the file and setting the rule are not recorded as
    // requests.
    QCOMPARE(m_service.requests("web").size(), 3);
}

void TestFakeService::exitsWhenInputCloses()
{
    // A second instance is used, since stopping the shared one would break the tests after this.
    FakeService second;
    QVERIFY(second.start());
    QVERIFY(second.apiPort() != m_service.apiPort());
    // The service ends by itself with code 0 when its standard input closes. That also happens
    // when the test program dies, so no process is left running.
    second.closeInput();
    QVERIFY(second.waitForExit(10000));
    QCOMPARE(second.process().exitStatus(), QProcess::NormalExit);
    QCOMPARE(second.process().exitCode(), 0);
}

// The project file of a task reads as our projects do, and another member's change raises the
// time of that part only.
void TestFakeService::cloudTask()
{
    // The ampersand and the angle brackets must survive escaping in the project file, and the
    // translation checks text outside ASCII. The second line has no translation at all.
    const QJsonArray lines{QJsonObject{{"start", 0}, {"end", 900}, {"orig", "A & <b>"}, {"trans", "甲"}},
                           QJsonObject{{"start", 1000}, {"end", 1900}, {"orig", "two"}}};
    // The first part becomes the primary part of the document and the other goes into its list of
    // parts. The numeric ids come back as text.
    const QJsonObject created = m_service.createTask(
        {{"taskId", 41}, {"name", "Episode"}, {"parts", QJsonArray{QJsonObject{{"id", 5}, {"lines", lines}},
                                                                    QJsonObject{{"id", 6}}}}});
    const QJsonArray heldLines = created["parts"][0]["lines"].toArray();
    QCOMPARE(heldLines.size(), 2);

    const Answer file = finish(m_network.get(requestFor(m_service.apiUrl() + "/pc/queryZvuml?taskId=41&snapId=-1")));
    SubCtx::SubtitleData document;
    QVERIFY(ZvuParser().parse(QString::fromUtf8(file.body), document));
    QCOMPARE(document.primaryPart.id, QStringLiteral("5"));
    QCOMPARE(document.parts.size(), 1);
    QCOMPARE(document.parts.first().id, QStringLiteral("6"));
    QCOMPARE(document.primaryPart.dialogs.size(), 2);
    QCOMPARE(document.primaryPart.dialogs.first().ext.original, QStringLiteral("A & <b>"));
    QCOMPARE(document.primaryPart.dialogs.first().ext.translation, QStringLiteral("甲"));
    // createTask() returns the ids given to the lines, and the project file must carry the same
    // ones, so a client can refer to a line by its id.
    QCOMPARE(document.primaryPart.dialogs.first().id, heldLines.at(0)["id"].toString());
    QCOMPARE(document.primaryPart.dialogs.last().end, 1900);

    // Lists the modification time of each part in the order of the parts. The values are read as
    // double because a time in milliseconds does not fit into an int.
    const auto partTimes = [this] {
        const Answer answer = finish(m_network.get(requestFor(m_service.apiUrl() + "/pc/querySnapAllTransParts?taskId=41")));
        QList<double> times;
        for (const QJsonValue& part : QJsonDocument::fromJson(answer.body)["data"]["snaps"][0]["parts"].toArray())
            times << part["lastModifyTimeNum"].toDouble();
        return times;
    };
    // The times must be read before the change, because only the comparison shows which part was
    // touched.
    const QList<double> before = partTimes();
    const QJsonObject changed = m_service.changeTaskPart(41, 6, {{"append", QJsonArray{lines.at(1)}}});
    const QList<double> after = partTimes();
    QCOMPARE(after.size(), 2);
    QCOMPARE(after.at(0), before.at(0));
    // The time must be strictly greater, even if the change follows the creation immediately.
    QVERIFY(after.at(1) > before.at(1));
    // Part 6 was created without lines, so the appended one is its only line.
    QCOMPARE(changed["parts"][1]["lines"].toArray().size(), 1);
}

QTEST_GUILESS_MAIN(TestFakeService)
#include "tst_fakeservice.moc"
