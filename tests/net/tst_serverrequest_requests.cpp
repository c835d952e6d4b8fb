// Every request function against the loopback stand-in service: what goes on the wire (path,
// method, body kind, fields in order, digests, cookies, user agent) and what reaches the callbacks.

#include "widgets/common_boxes.h"
#include "core/globalsettings.h"
#include "document/subctx.h"
#include "core/mediataskterminater.h"
#include "net/serverrequest_requests.h"
#include "tests/support/fakeservice.h"

#include <QCryptographicHash>
#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>
#include <QNetworkCookie>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>
#include <QThread>

#include <functional>

using namespace ServerRequest;

namespace {

// Placeholders in the expected values. The time and the digest are known only once the request has
// been sent, so verifyFields(), verifyParts() and skOf() put the real ones in while checking.
const QString kT = QStringLiteral("{t}");
const QString kSk = QStringLiteral("{sk}");
const QString kCookieName = QStringLiteral("session");
const QString kCookieValue = QStringLiteral("cookie-value-1");

using Fields = QList<QPair<QString, QString>>;

// What the callbacks of one request received.
struct Outcome {
    // Lives behind a shared pointer that each callback copies. A callback that arrives after the
    // Outcome itself is gone still writes to valid memory, and the copy returned by run() sees the
    // same counters.
    struct State {
        int successes = 0;
        int failures = 0;
        QJsonDocument document;
        QByteArray body;
        int code = 0;
        QString message;
        // Set by the success callbacks alone. It starts as true, so it says something only after a
        // success.
        bool onGuiThread = true;
    };
    QSharedPointer<State> state = QSharedPointer<State>::create();
    // Handed to the requests that can be cut short; the terminater() test emits its signal to do
    // so.
    Terminater terminater = Terminater::create();

    SuccessCallback ok() const
    {
        // Copies the pointer into a local because capturing the member would capture "this", and
        // the callback may outlive the Outcome.
        auto s = state;
        return [s](const QJsonDocument& document) {
            ++s->successes;
            s->document = document;
            s->onGuiThread = QThread::currentThread() == qApp->thread();
        };
    }
    RawSuccessCallback raw() const
    {
        auto s = state;
        return [s](const QByteArray& body) {
            ++s->successes;
            s->body = body;
            s->onGuiThread = QThread::currentThread() == qApp->thread();
        };
    }
    // Keeps the code and text of the last failure. The counter shows whether failure was reported
    // more than once.
    FailureCallback fail() const
    {
        auto s = state;
        return [s](int code, const QString& message) {
            ++s->failures;
            s->code = code;
            s->message = message;
        };
    }
    // True after the first callback of either kind. A second callback would show in the counters,
    // which is why the tests compare them with exact numbers.
    bool done() const { return state->successes + state->failures > 0; }
};

using Call = std::function<void(const Outcome&)>;

// Says how a request carries its data, and with it which checks wireShape() makes. The last two
// are GET requests whose reply is handed over as bytes: RawQuery has a query string and the
// application's cookie and user agent, PlainGet has none of these.
enum class Body { Form, Query, Json, Multipart, RawQuery, PlainGet };

// One expected part of a multipart body. The disposition is compared as a whole string, so its
// quotes and spaces count.
struct Part {
    QString disposition;
    QString contentType; // empty: the part has none
    QByteArray data;     // kSk stands for the digest
};

// One call of a request function with everything expected on the wire. The same rows feed
// wireShape(), errorText() and terminater(), so adding a row here extends each test whose filter
// lets it through.
struct Row {
    QString name;
    QString path;
    Body body;
    Call call;
    Fields fields;      // form or query in wire order, without "t" and "sign" of a signed row
    QJsonObject json;
    QList<Part> parts;
    // The order is that of the digest input, which often differs from the order of the fields. An
    // empty list means the request has no digest.
    QStringList sk;     // digest values after the key; kT stands for the time sent
    // Signed requests end with two more fields, a time and a signature, which are checked apart
    // from the listed ones.
    bool isSigned = false;
    bool errorFromData = false;
    // Marks a call that passes the terminater on. Setting it on a call that does not would leave
    // the terminater() test waiting for an end that does not come.
    bool guarded = false;

    // This and the three methods below return a changed copy, so they can be chained onto a row
    // inside the table, as in form(...).withSk(...).guard().
    Row withSk(const QStringList& values) const
    {
        Row row = *this;
        row.sk = values;
        return row;
    }
    Row signedFields() const
    {
        Row row = *this;
        row.isSigned = true;
        return row;
    }
    Row fromData() const
    {
        Row row = *this;
        row.errorFromData = true;
        return row;
    }
    Row guard() const
    {
        Row row = *this;
        row.guarded = true;
        return row;
    }
};

Row form(const QString& name, const QString& path, const Fields& fields, Call call)
{
    // The trailing empty values fill json, parts and sk by position, so a new member of Row placed
    // before them must be added here and in the sibling builders.
    return {name, path, Body::Form, std::move(call), fields, {}, {}, {}};
}

Row query(const QString& name, const QString& path, const Fields& fields, Call call)
{
    return {name, path, Body::Query, std::move(call), fields, {}, {}, {}};
}

Row json(const QString& name, const QString& path, const QJsonObject& body, Call call)
{
    return {name, path, Body::Json, std::move(call), {}, body, {}, {}};
}

// The two requests whose reply body reaches the caller unparsed.
Row rawGet(const QString& name, const QString& path, Body body, const Fields& fields, Call call)
{
    // Takes the body kind from the caller, because the two raw requests differ in whether they
    // send a query and the usual headers.
    return {name, path, body, std::move(call), fields, {}, {}, {}};
}

Row multipart(const QString& name, const QString& path, const QList<Part>& parts, Call call)
{
    return {name, path, Body::Multipart, std::move(call), {}, {}, parts, {}};
}

// Lower-case hex over the UTF-8 bytes. Text with characters such as "坏狼" would give another digest
// in another encoding.
QString md5Hex(const QString& text)
{
    return QString::fromLatin1(
        QCryptographicHash::hash(text.toUtf8(), QCryptographicHash::Md5).toHex());
}

QString sha1Hex(const QString& text)
{
    return QString::fromLatin1(
        QCryptographicHash::hash(text.toUtf8(), QCryptographicHash::Sha1).toHex());
}

// Turns the recorded [[name, value], ...] into a list and not a map, so the order and repeated
// names survive; g2pCount sends "texts" twice.
Fields pairList(const QJsonValue& value)
{
    Fields fields;
    for (const QJsonValue& pair : value.toArray())
        fields.append({pair.toArray().at(0).toString(), pair.toArray().at(1).toString()});
    return fields;
}

// Header names are case-insensitive in HTTP, so an exact lookup in the JSON object could miss one
// that is there.
QString header(const QJsonObject& headers, const QString& name)
{
    for (auto it = headers.begin(); it != headers.end(); ++it) {
        if (it.key().compare(name, Qt::CaseInsensitive) == 0)
            return it.value().toString();
    }
    // A missing header and an empty one both give an empty string here; hasHeader() tells them
    // apart.
    return QString();
}

bool hasHeader(const QJsonObject& headers, const QString& name)
{
    for (auto it = headers.begin(); it != headers.end(); ++it) {
        if (it.key().compare(name, Qt::CaseInsensitive) == 0)
            return true;
    }
    return false;
}

// The first "t" of the list, or an empty string when there is none. The empty string does no harm
// for rows without a time, as their digests do not use it.
QString sentTime(const Fields& fields)
{
    for (const auto& field : fields) {
        if (field.first == QLatin1String("t"))
            return field.second;
    }
    return QString();
}

} // namespace

// initTestCase() starts the service and builds the rows; the data functions then choose rows by
// index and the test functions run them. Qt Test calls initTestCase() before the data functions,
// so m_rows is filled by the time they read it.
class TestServerRequestRequests : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void wireShape_data();
    void wireShape();
    void errorText_data();
    void errorText();
    void terminater_data();
    void terminater();
    void g2pCountWithoutText_data();
    void g2pCountWithoutText();
    void rawRequestOffGuiThread();

private:
    void buildRows();
    void addRowColumn(const std::function<bool(const Row&)>& filter);
    Outcome run(const Row& row);
    QString skOf(const QStringList& values, const QString& t) const;
    void verifyFields(const Fields& sent, const Row& row);
    void verifyParts(const QJsonArray& sent, const Row& row, const QString& t);

    FakeService m_service;
    // The folder and the sample files in it vanish with the test object, so they must not be
    // needed beyond it.
    QTemporaryDir m_dir;
    QString m_image;
    QByteArray m_imageBytes;
    QString m_zip;
    QString m_sampleA;
    QString m_sampleB;
    QString m_document;
    QString m_subtitle;
    QVector<Row> m_rows;
};

void TestServerRequestRequests::initTestCase()
{
    // Answers message boxes at once; a real one would block the failure tests.
    Common::setMessageBoxHandler([](const Common::MessageBoxRequest&) { return 0; });
    QVERIFY(m_dir.isValid());
    QVERIFY(m_service.start());
    GlobalSettings* settings = GlobalSettings::instance();
    settings->setValue(GlobalSettings::RequestHost, m_service.apiUrl());
    settings->setValue(GlobalSettings::SignKey, FakeService::signKey());
    settings->setValue(GlobalSettings::SkKey, FakeService::skKey());
    settings->setValue(GlobalSettings::CookieMatchDomain, QStringLiteral("127.0.0.1"));
    QNetworkCookie cookie(kCookieName.toUtf8(), kCookieValue.toUtf8());
    cookie.setDomain(QStringLiteral("127.0.0.1"));
    settings->onWebEngineCookieAdded(cookie);

    // Returns the path, or an empty string if the file could not be written in full. The loop
    // below turns an empty string into a test failure, since QVERIFY cannot be used in a lambda
    // that returns a value.
    auto write = [this](const QString& name, const QByteArray& bytes) {
        const QString path = m_dir.filePath(name);
        QFile file(path);
        if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size())
            return QString();
        return path;
    };
    m_imageBytes = QByteArray("\x89PNG\r\n\x1a\n", 8) + QByteArray(300, '\x07');
    // The space in this and other file names shows that names reach the Content-Disposition header
    // unescaped.
    m_image = write(QStringLiteral("frame 01.png"), m_imageBytes);
    m_zip = write(QStringLiteral("frames.part1.zip"), "PK\x03\x04zip");
    m_sampleA = write(QStringLiteral("sample a.wav"), "RIFFa");
    m_sampleB = write(QStringLiteral("sample b.wav"), "RIFFb");
    m_document = write(QStringLiteral("script notes.docx"), "PK docx");
    m_subtitle = write(QStringLiteral("episode.srt"), "1\n00:00:01,000 --> 00:00:02,000\nHi\n");
    for (const QString& path : {m_image, m_zip, m_sampleA, m_sampleB, m_document, m_subtitle})
        QVERIFY(!path.isEmpty());
    // Comes last because the rows copy the file paths and the service's address, which are not
    // known earlier.
    buildRows();
}

// Joins the key and the values without separators and takes the MD5. For {"201", "12", "7", "en",
// "zh"} the input is the key followed by "201127enzh". The placeholder for the time is replaced by
// the one actually sent.
QString TestServerRequestRequests::skOf(const QStringList& values, const QString& t) const
{
    QString input = FakeService::skKey();
    for (const QString& value : values)
        input += value == kT ? t : value;
    return md5Hex(input);
}

Outcome TestServerRequestRequests::run(const Row& row)
{
    Outcome outcome;
    row.call(outcome);
    // The macro leaves its function with a plain return when time runs out, which would not
    // compile in a function that returns an Outcome; the lambda gives it a void one. After a
    // timeout the test is marked as failed and the unfinished outcome is still returned.
    [&] { QTRY_VERIFY_WITH_TIMEOUT(outcome.done(), 15000); }();
    return outcome;
}

// Puts the index of a row into the test data, not the row itself, so Row need not be known to Qt's
// meta-type system. The index stays valid because m_rows is not changed after initTestCase().
void TestServerRequestRequests::addRowColumn(const std::function<bool(const Row&)>& filter)
{
    QTest::addColumn<int>("row");
    for (int i = 0; i < m_rows.size(); ++i) {
        if (filter(m_rows.at(i)))
            QTest::newRow(qPrintable(m_rows.at(i).name)) << i;
    }
}

// Rebuilds the list that should have been sent by replacing the placeholders, then compares it
// with the recorded one. A failing check returns from this helper alone: the test counts as
// failed, but its caller goes on.
void TestServerRequestRequests::verifyFields(const Fields& sent, const Row& row)
{
    const QString t = sentTime(sent);
    Fields expected;
    for (const auto& field : row.fields) {
        if (field.second == kT) {
            // Thirteen digits are a time in milliseconds since 1970 for present dates; one in
            // seconds would have ten. The value itself cannot be foreseen, so it is checked for
            // shape and then taken over.
            QVERIFY2(QRegularExpression(QStringLiteral("^\\d{13}$")).match(t).hasMatch(),
                     qPrintable(t));
            expected.append({field.first, t});
        } else if (field.second == kSk) {
            expected.append({field.first, skOf(row.sk, t)});
        } else {
            expected.append(field);
        }
    }
    // An unsigned request must match in names, values, order and number of fields, so an extra
    // field fails here too.
    if (!row.isSigned) {
        QCOMPARE(sent, expected);
        return;
    }
    // Signed: "t" and "sign" close the list, the signature covering the unencoded fields.
    QCOMPARE(sent.size(), expected.size() + 2);
    // Sizes are compared first, which makes the positions used from here on valid.
    QCOMPARE(sent.mid(0, expected.size()), expected);
    QCOMPARE(sent.at(expected.size()).first, QStringLiteral("t"));
    QCOMPARE(sent.last().first, QStringLiteral("sign"));
    QStringList pairs;
    for (const auto& field : expected)
        pairs.append(field.first + QLatin1Char('=') + field.second);
    const QString signTime = sent.at(expected.size()).second;
    QVERIFY(QRegularExpression(QStringLiteral("^\\d{13}$")).match(signTime).hasMatch());
    // SHA-1 of key, time and the fields joined as name=value with "&". For setUpdateProgress the
    // last piece is "fileMd5=md5f&uploadSize=1048576". The time stands in front and is not
    // repeated among the pairs.
    QCOMPARE(sent.last().second,
             sha1Hex(FakeService::signKey() + signTime + pairs.join(QLatin1Char('&'))));
}

void TestServerRequestRequests::verifyParts(const QJsonArray& sent, const Row& row,
                                            const QString& t)
{
    // Must come before the loop, which reads a recorded part for each expected one.
    QCOMPARE(sent.size(), row.parts.size());
    for (int i = 0; i < row.parts.size(); ++i) {
        const Part& part = row.parts.at(i);
        const QJsonObject got = sent.at(i).toObject();
        const QJsonObject headers = got.value(QStringLiteral("headers")).toObject();
        QCOMPARE(header(headers, QStringLiteral("Content-Disposition")), part.disposition);
        // Plain text parts must have no Content-Type at all; an empty one would not do, hence
        // hasHeader() and not header().
        if (part.contentType.isEmpty())
            QVERIFY2(!hasHeader(headers, QStringLiteral("Content-Type")),
                     qPrintable(part.disposition));
        else
            QCOMPARE(header(headers, QStringLiteral("Content-Type")), part.contentType);
        // The service records part data in base64, because file contents need not be valid text.
        const QByteArray data =
            QByteArray::fromBase64(got.value(QStringLiteral("data_base64")).toString().toLatin1());
        // A part holding the digest placeholder is compared with the computed digest, the others
        // byte for byte with the given data.
        const QByteArray expected = part.data == kSk.toLatin1() ? skOf(row.sk, t).toLatin1()
                                                                : part.data;
        QCOMPARE(data, expected);
    }
}

void TestServerRequestRequests::wireShape_data()
{
    addRowColumn([](const Row&) { return true; });
}

void TestServerRequestRequests::wireShape()
{
    QFETCH(int, row);
    const Row& r = m_rows.at(row);
    // Drops what earlier rows sent, so that the count of exactly one below belongs to this call.
    m_service.clearRequests();
    // The reply carries the row's name, so a callback that was given the answer to some other
    // request would not pass.
    const QJsonObject reply{{QStringLiteral("code"), 200},
                            {QStringLiteral("desc"), QStringLiteral("success")},
                            {QStringLiteral("data"), QJsonObject{{QStringLiteral("row"), r.name}}}};
    QJsonObject rule = reply;
    // Makes the service send text that is not JSON, which shows that the raw callback gets the
    // bytes as they came, without an attempt to parse them.
    if (r.body == Body::RawQuery)
        rule.insert(QStringLiteral("raw_body"), QStringLiteral("<zvuml>not json</zvuml>"));
    m_service.setReply(r.path, rule);

    const Outcome outcome = run(r);
    // Both counters are compared exactly, so a callback that fires twice, or a success followed by
    // a failure, is caught.
    QCOMPARE(outcome.state->failures, 0);
    QCOMPARE(outcome.state->successes, 1);
    if (r.body == Body::RawQuery)
        QCOMPARE(outcome.state->body, QByteArray("<zvuml>not json</zvuml>"));
    else if (r.body == Body::PlainGet)
        QCOMPARE(QJsonDocument::fromJson(outcome.state->body).object(), reply);
    else
        QCOMPARE(outcome.state->document.object(), reply);

    const QJsonArray requests = m_service.requests();
    // One call must make one request; a retry or an additional query would change this number.
    QCOMPARE(requests.size(), 1);
    const QJsonObject sent = requests.first().toObject();
    const QJsonObject headers = sent.value(QStringLiteral("headers")).toObject();
    const QJsonObject cookies = sent.value(QStringLiteral("cookies")).toObject();
    const bool isGet =
        r.body == Body::Query || r.body == Body::RawQuery || r.body == Body::PlainGet;
    QCOMPARE(sent.value(QStringLiteral("method")).toString(),
             isGet ? QStringLiteral("GET") : QStringLiteral("POST"));
    QCOMPARE(sent.value(QStringLiteral("path")).toString(), r.path);
    // A plain GET goes to an address passed in by the caller, and it must not carry the session
    // cookie or the application's user agent there.
    if (r.body == Body::PlainGet) {
        QVERIFY(cookies.isEmpty());
        QVERIFY(header(headers, QStringLiteral("User-Agent")) != GlobalSettings::userAgent());
    } else {
        QCOMPARE(cookies.value(kCookieName).toString(), kCookieValue);
        QCOMPARE(header(headers, QStringLiteral("User-Agent")), GlobalSettings::userAgent());
    }

    // The stand-in checks the digests on its own too.
    QCOMPARE(sent.value(QStringLiteral("sk_ok")), r.sk.isEmpty() ? QJsonValue() : QJsonValue(true));
    // A default QJsonValue is null, while value() of an absent name gives undefined, and the two
    // are not equal. So for a request without digest or signature the service's record must hold
    // the name with a null.
    QCOMPARE(sent.value(QStringLiteral("sign_ok")), r.isSigned ? QJsonValue(true) : QJsonValue());

    const QString contentType = header(headers, QStringLiteral("Content-Type"));
    switch (r.body) {
    case Body::Form:
        QCOMPARE(contentType, QStringLiteral("application/x-www-form-urlencoded"));
        // The data must travel in the body alone, not in the address as well.
        QVERIFY(pairList(sent.value(QStringLiteral("query"))).isEmpty());
        verifyFields(pairList(sent.value(QStringLiteral("form"))), r);
        break;
    case Body::Query:
        // An ordinary GET has no body and must not announce a type for one.
        QVERIFY(!hasHeader(headers, QStringLiteral("Content-Type")));
        verifyFields(pairList(sent.value(QStringLiteral("query"))), r);
        break;
    case Body::RawQuery:
        // Unlike the other GET requests this one does send the form content type, although it has
        // no body.
        QCOMPARE(contentType, QStringLiteral("application/x-www-form-urlencoded"));
        verifyFields(pairList(sent.value(QStringLiteral("query"))), r);
        break;
    case Body::PlainGet:
        QVERIFY(pairList(sent.value(QStringLiteral("query"))).isEmpty());
        break;
    case Body::Json:
        QCOMPARE(contentType, QStringLiteral("application/json"));
        // Compact text with the members typed as given (an int 1 is not a true).
        QCOMPARE(sent.value(QStringLiteral("body_text")).toString().toUtf8(),
                 QJsonDocument(r.json).toJson(QJsonDocument::Compact));
        break;
    case Body::Multipart: {
        // The boundary is generated for each request, so just the fixed beginning can be compared.
        QVERIFY2(contentType.startsWith(QLatin1String("multipart/form-data; boundary=")),
                 qPrintable(contentType));
        verifyParts(sent.value(QStringLiteral("parts")).toArray(), r,
                    sentTime(pairList(sent.value(QStringLiteral("form")))));
        break;
    }
    }
}

void TestServerRequestRequests::errorText_data()
{
    // Both raw kinds are left out: their replies are passed on unparsed, so there is no code and
    // no text to take an error from.
    addRowColumn([](const Row& row) {
        return row.body != Body::RawQuery && row.body != Body::PlainGet;
    });
}

// Only the five consumption-style requests take their failure text from "data".
void TestServerRequestRequests::errorText()
{
    QFETCH(int, row);
    const Row& r = m_rows.at(row);
    // The reply succeeds as HTTP but its code is not 200. "desc" and "data" hold different texts,
    // so the message shows which of them was read.
    m_service.setReply(r.path, QJsonObject{{QStringLiteral("code"), 201},
                                           {QStringLiteral("desc"), QStringLiteral("the desc")},
                                           {QStringLiteral("data"), QStringLiteral("the data")}});
    const Outcome outcome = run(r);
    QCOMPARE(outcome.state->successes, 0);
    QCOMPARE(outcome.state->code, 201);
    QCOMPARE(outcome.state->message,
             r.errorFromData ? QStringLiteral("the data") : QStringLiteral("the desc"));
}

void TestServerRequestRequests::terminater_data()
{
    addRowColumn([](const Row& row) { return row.guarded; });
}

void TestServerRequestRequests::terminater()
{
    QFETCH(int, row);
    const Row& r = m_rows.at(row);
    m_service.clearRequests();
    // The service holds the answer back for 20 seconds, longer than the waits below together, so
    // the request cannot end by itself in time and pass for a cancelled one.
    m_service.setReply(r.path, QJsonObject{{QStringLiteral("hang_ms"), 20000}});
    Outcome outcome;
    r.call(outcome);
    // Cancelling before the request has arrived would test another case, so this waits until the
    // service has seen it.
    QTRY_COMPARE_WITH_TIMEOUT(m_service.requests().size(), 1, 10000);
    QVERIFY(!outcome.done());
    // Emitted from outside the object, as a cancel button might do. The request must then report a
    // failure, not just fall silent, because callers wait for one of the two callbacks.
    emit outcome.terminater->terminate();
    QTRY_VERIFY_WITH_TIMEOUT(outcome.done(), 5000);
    QCOMPARE(outcome.state->successes, 0);
    QCOMPARE(outcome.state->code, 327680);
}

void TestServerRequestRequests::g2pCountWithoutText_data()
{
    QTest::addColumn<QStringList>("texts");
    QTest::addColumn<QByteArray>("data");
    // The answer has one zero for each text, so its length still matches the request; no texts
    // give an empty list, not a failure.
    QTest::newRow("three empty") << QStringList{QString(), QString(), QString()}
                                 << QByteArray("[0,0,0]");
    QTest::newRow("none") << QStringList() << QByteArray("[]");
}

// Nothing to count: the answer comes before the call returns and nothing is sent.
void TestServerRequestRequests::g2pCountWithoutText()
{
    QFETCH(QStringList, texts);
    QFETCH(QByteArray, data);
    m_service.clearRequests();
    Outcome outcome;
    g2pCount(texts, QStringLiteral("en"), outcome.ok(), outcome.fail(), outcome.terminater);
    // Read straight after the call, with no event loop in between, so an answer that was merely
    // posted would fail here.
    QCOMPARE(outcome.state->successes, 1);
    const QJsonObject reply = outcome.state->document.object();
    QCOMPARE(reply.value(QStringLiteral("code")).toInt(), 200);
    QCOMPARE(QJsonDocument(reply.value(QStringLiteral("data")).toArray()).toJson(
                 QJsonDocument::Compact),
             data);
    // Gives a request or a second callback that was only queued time to show up before the last
    // two checks.
    QTest::qWait(300);
    QCOMPARE(m_service.requests().size(), 0);
    QCOMPARE(outcome.state->successes, 1);
}

// The two raw requests build their own GET: from a worker they still send and answer on the
// GUI thread.
void TestServerRequestRequests::rawRequestOffGuiThread()
{
    m_service.clearRequests();
    m_service.setReply(QStringLiteral("/pc/queryZvuml"),
                       QJsonObject{{QStringLiteral("raw_body"), QStringLiteral("zvuml bytes")}});
    Outcome outcome;
    // The lambda runs on the worker and holds a reference to the local outcome, which stays alive
    // until the wait below has ended. The callbacks keep the shared state by themselves.
    QThread* worker = QThread::create([&outcome] { queryZvuml(5, outcome.raw(), outcome.fail()); });
    worker->start();
    // wait() stops this thread's event loop, so queryZvuml() must hand the work over and return;
    // if it waited for the GUI thread, both would stand still until the five seconds are up. The
    // request itself proceeds in the wait that follows.
    QVERIFY(worker->wait(5000));
    delete worker;
    QTRY_VERIFY_WITH_TIMEOUT(outcome.done(), 10000);
    QCOMPARE(outcome.state->body, QByteArray("zvuml bytes"));
    QVERIFY(outcome.state->onGuiThread);
}

// Fills the table. The values given to each call and the expected wire content are written out
// separately, so a mistake in a request function is not repeated in the expectation. Where a
// parameter can be left out, a second row shows what happens then.
void TestServerRequestRequests::buildRows()
{
    const QString png = QStringLiteral("frame 01.png");
    const QString octet = QStringLiteral("application/octet-stream");
    // The digest of an image upload covers the picture as base64 text, not as raw bytes.
    const QString imageBase64 = QString::fromLatin1(m_imageBytes.toBase64());

    TBCtx::Term term;
    // The id and the declension are set on purpose although no expected body contains them. The
    // ids sent come from separate arguments, 5 for the base and 55 for the term.
    term.id = 999;
    term.originalText = QStringLiteral("Bad Wolf");
    term.declension = QStringList{QStringLiteral("Bad Wolves")};
    term.translateText = QStringLiteral("坏狼");
    term.category = QStringLiteral("name");
    term.remark = QStringLiteral("a remark");
    term.reference = QStringLiteral("s01e13");
    term.objection = QStringLiteral("disputed");
    const QJsonObject termTexts{{QStringLiteral("originalText"), term.originalText},
                                {QStringLiteral("translateText"), term.translateText},
                                {QStringLiteral("category"), term.category},
                                {QStringLiteral("remark"), term.remark},
                                {QStringLiteral("reference"), term.reference}};
    // Both bodies start from the shared texts. The order of insertion does not matter, because
    // QJsonObject keeps its names sorted, and so the compact text compared later is the same.
    QJsonObject addTermBody = termTexts;
    addTermBody.insert(QStringLiteral("baseId"), 5);
    QJsonObject saveTermBody = termTexts;
    saveTermBody.insert(QStringLiteral("termId"), 55);
    // The objection goes out when a term is saved but not when one is added, so it is missing from
    // the other body.
    saveTermBody.insert(QStringLiteral("objection"), term.objection);

    BatchTaskItem timed;
    timed.taskName = QStringLiteral("Episode 1");
    timed.transType = 2;
    timed.origLang = QStringLiteral("en");
    timed.transLang = QStringLiteral("zh");
    timed.duration = QStringLiteral("60000");
    timed.password = QStringLiteral("pw");
    timed.endtime = QStringLiteral("2025-01-31 18:00");
    // The copy keeps the duration of 60000, but its transType is 1, and the expected body has no
    // duration for it. It is sent with encrypt 0 and an empty password, while the first item has
    // encrypt 1 and its duration.
    BatchTaskItem open = timed;
    open.taskName = QStringLiteral("Episode 2");
    open.transType = 1;
    open.password.clear();

    // The two sides use different marks and opposite switches, so mixing up original and
    // translation would show. The repeat count of the original side is left at its default, which
    // the expected body gives as 1.
    SubCtx::SubPunctProcessInfo punct;
    punct.enable = true;
    punct.trans.tailCheck = true;
    punct.trans.tailReplaceChars = QStringLiteral("。");
    punct.trans.middleReplaceChars = QStringLiteral("，");
    punct.trans.middleReplaceCount = 2;
    punct.orig.middleCheck = true;
    punct.orig.tailReplaceChars = QStringLiteral(".");
    punct.orig.middleReplaceChars = QStringLiteral(",");

    // The pointers are null because just the voice and the texts go into the request. Two groups
    // of different length show that the texts stay with their own voice.
    ForceAlignGroup first{QStringLiteral("voice-a"), {{nullptr, QStringLiteral("One")},
                                                      {nullptr, QStringLiteral("Two")}}};
    ForceAlignGroup second{QStringLiteral("voice-b"), {{nullptr, QStringLiteral("Three")}}};

    // Over 1024 bytes, so the body goes compressed.
    const QJsonArray subs{QJsonObject{{QStringLiteral("startTime"), 1000},
                                      {QStringLiteral("endTime"), 2000},
                                      {QStringLiteral("transText"), QString(1200, 'x')},
                                      {QStringLiteral("subExt"), QString()}}};
    const QJsonArray marks{QJsonObject{{QStringLiteral("top"), QString()},
                                       {QStringLiteral("value"), QStringLiteral("Check")},
                                       {QStringLiteral("inUse"), 1},
                                       {QStringLiteral("builtin"), 0},
                                       {QStringLiteral("color"), QStringLiteral("#ff0000")}}};
    // Too large for 32 bits: cut to that size it would become 410065409, so a task or project id
    // passed through an int anywhere fails the comparison.
    const qint64 bigId = 9000000001LL;
    const QString templateUrl = m_service.apiUrl() + QStringLiteral("/templates/t31.json");
    // Local copies let the lambdas capture these by value with [=]; naming the members there would
    // capture "this" instead.
    const QString image = m_image;
    // This file is not created. The row that uses it expects the request to go out all the same,
    // with an empty picture part.
    const QString missing = m_dir.filePath(QStringLiteral("missing.png"));
    const QString zip = m_zip;
    const QString sampleA = m_sampleA;
    const QString sampleB = m_sampleB;
    const QString document = m_document;
    const QString subtitle = m_subtitle;

    m_rows = {
        // Cloud tasks.
        json("createTask all members", "/pc/synctask/createAiTask",
             {{"taskName", "Ep 1"}, {"origLang", "en"}, {"destLang", "zh"}, {"isTrans", 1},
              {"serialNo", "SN1"}, {"aiLongSentence", true}, {"lcode", "en-US"},
              {"transArea", 3}, {"taskEndTime", "2025-01-31 18:00"}},
             [](const Outcome& o) {
                 // Two flags, two forms: isTrans is sent as the number 1, aiLongSentence as a JSON
                 // true. The comparison of the body text tells them apart.
                 createTask("Ep 1", "en", "zh", true, 3, "2025-01-31 18:00", "SN1", true, "en-US",
                            o.ok(), o.fail());
             }),
        json("createTask without area and end", "/pc/synctask/createAiTask",
             {{"taskName", "Ep 1"}, {"origLang", "en"}, {"destLang", "zh"}, {"isTrans", 0},
              {"serialNo", "SN1"}, {"aiLongSentence", false}, {"lcode", ""}},
             [](const Outcome& o) {
                 // An area of -1 and an empty end time leave their members out, while an empty
                 // accent code is still sent as an empty string.
                 createTask("Ep 1", "en", "zh", false, -1, "", "SN1", false, "", o.ok(), o.fail());
             }),
        json("createTasksForProject", "/pc/synctask/createBatchTask",
             {{"projectId", bigId},
              {"noFile", "1"},
              {"childTasks",
               QJsonArray{QJsonObject{{"taskName", "Episode 1"}, {"transType", 2},
                                      {"origLang", "en"}, {"transLang", "zh"},
                                      {"duration", "60000"}, {"encrypt", 1},
                                      {"password", "pw"}, {"endtime", "2025-01-31 18:00"}},
                          QJsonObject{{"taskName", "Episode 2"}, {"transType", 1},
                                      {"origLang", "en"}, {"transLang", "zh"}, {"encrypt", 0},
                                      {"password", ""}, {"endtime", "2025-01-31 18:00"}}}}},
             [=](const Outcome& o) {
                 // The list keeps its order in childTasks. "noFile" is passed as text and must
                 // stay text.
                 createTasksForProject(bigId, "1", {timed, open}, o.ok(), o.fail());
             }),
        form("aiGenerateSubtitle", "/pc/autoGenerateSrt",
             {{"taskId", "12"}, {"lcode", "en-GB"}, {"ignore", "1"}},
             [](const Outcome& o) { aiGenerateSubtitle(12, "en-GB", 1, o.ok(), o.fail()); }),
        form("aiGenerateSubtitle without accent", "/pc/autoGenerateSrt",
             {{"taskId", "12"}, {"ignore", "1"}},
             [](const Outcome& o) { aiGenerateSubtitle(12, "", 1, o.ok(), o.fail()); }),
        form("completeTask", "/pc/submitTask",
             {{"taskId", "7"}, {"taskMemberId", "70"}, {"partId", "3"}},
             [](const Outcome& o) { completeTask(7, 70, 3, o.ok(), o.fail()); }),
        form("completeTask without member", "/pc/submitTask", {{"taskId", "7"}, {"partId", "3"}},
             [](const Outcome& o) { completeTask(7, -1, 3, o.ok(), o.fail()); }),
        form("checkIsTaskAdmin", "/pc/checkIsTaskAdmin", {{"taskId", "9000000001"}},
             [=](const Outcome& o) { checkIsTaskAdmin(bigId, o.ok(), o.fail()); }),
        form("modifyFormat", "/pc/modifyFormat",
             {{"taskId", "7"}, {"format", "ass"}, {"srtMeta", "<m/>"}, {"assMeta", "[Script Info]"},
              {"assStyle", "<ass-style/>"}, {"originalAss", "{\\rOrig}"}},
             [](const Outcome& o) {
                 // In source the last text has its backslash escaped, so it is sent with one. In
                 // the row below, an empty SRT meta is left out, while the empty ASS texts go out
                 // as empty fields.
                 modifyFormat(7, "ass", "<m/>", "[Script Info]", "<ass-style/>", "{\\rOrig}",
                              o.ok(), o.fail());
             }),
        form("modifyFormat without SRT meta", "/pc/modifyFormat",
             {{"taskId", "7"}, {"format", "srt"}, {"assMeta", ""}, {"assStyle", ""},
              {"originalAss", ""}},
             [](const Outcome& o) { modifyFormat(7, "srt", "", "", "", "", o.ok(), o.fail()); }),
        json("changeReplaceSpaceSetting", "/pc/synctask/changeReplaceSpaceSetting",
             {{"taskId", 7},
              {"setting",
               QJsonObject{{"enable", true},
                           {"orig", QJsonObject{{"middleCheck", true}, {"tailCheck", false},
                                                {"middleReplaceChars", ","},
                                                {"middleReplaceCount", 1},
                                                {"tailReplaceChars", "."}}},
                           {"trans", QJsonObject{{"middleCheck", false}, {"tailCheck", true},
                                                 {"middleReplaceChars", "，"},
                                                 {"middleReplaceCount", 2},
                                                 {"tailReplaceChars", "。"}}}}}},
             [=](const Outcome& o) { changeReplaceSpaceSetting(7, punct, o.ok(), o.fail()); }),
        query("queryIsSecret", "/pc/queryIsSecret", {{"taskId", "7"}, {"token", "tok en"}},
              [](const Outcome& o) { queryIsSecret(7, "tok en", o.ok(), o.fail()); }),
        query("queryIsSecret without token", "/pc/queryIsSecret", {{"taskId", "7"}},
              [](const Outcome& o) { queryIsSecret(7, "", o.ok(), o.fail()); }),
        query("querySubtitleAndVideo", "/pc/queryVideoUrl", {{"taskId", "7"}},
              [](const Outcome& o) { querySubtitleAndVideo(7, o.ok(), o.fail()); }),
        form("modifyLockPwd", "/pc/modifyLockPwd",
             {{"taskId", "7"}, {"lockTimestamp", "1700000000000"}, {"lockPwd", "a1b2c3"},
              {"lockTime", "1"}, {"lockContent", "0"}},
             [](const Outcome& o) {
                 // The two flags travel as "1" and "0". Being opposite here, they would show up if
                 // exchanged; modifyLockType below has them the other way round.
                 modifyLockPwd(7, "1700000000000", "a1b2c3", true, false, o.ok(), o.fail());
             }),
        form("modifyLockType", "/pc/modifyLockType",
             {{"taskId", "7"}, {"lockTime", "0"}, {"lockContent", "1"}},
             [](const Outcome& o) { modifyLockType(7, false, true, o.ok(), o.fail()); }),
        query("checkVideoSecret", "/pc/checkVideoSecret",
              {{"taskId", "7"}, {"t", "1700000000000"}, {"password", "p w&="}},
              [](const Outcome& o) {
                  // The time comes from the caller and is sent unchanged, which matters because
                  // the reply's key may depend on it. The password holds a space, "&" and "=" to
                  // test the encoding; without a password, the row below, the field is left out.
                  checkVideoSecret(7, "1700000000000", "p w&=", o.ok(), o.fail());
              }),
        query("checkVideoSecret without password", "/pc/checkVideoSecret",
              {{"taskId", "7"}, {"t", "1700000000000"}},
              [](const Outcome& o) { checkVideoSecret(7, "1700000000000", "", o.ok(), o.fail()); }),

        // Term bases and check templates.
        form("queryAllTermBases", "/pc/queryMemTermBases", {},
             [](const Outcome& o) { queryAllTermBases(o.ok(), o.fail()); }),
        query("queryAttachedTermBasesOfTask", "/pc/queryTaskRefTermBases", {{"taskId", "7"}},
              [](const Outcome& o) { queryAttachedTermBasesOfTask(7, o.ok(), o.fail()); }),
        json("modifyTaskRefTermBase", "/pc/modifyTaskRefTermBase",
             {{"taskId", 7}, {"baseIds", QJsonArray{5, bigId}}},
             [=](const Outcome& o) { modifyTaskRefTermBase(7, {5, bigId}, o.ok(), o.fail()); }),
        json("modifyTaskRefTermBase without bases", "/pc/modifyTaskRefTermBase",
             {{"taskId", 7}, {"baseIds", QJsonArray()}},
             [](const Outcome& o) { modifyTaskRefTermBase(7, {}, o.ok(), o.fail()); }),
        json("queryTerms", "/pc/queryTermDetail",
             {{"baseIds", QJsonArray{5, 6}}, {"taskId", 7}, {"token", "tok"}},
             [](const Outcome& o) { queryTerms({5, 6}, 7, "tok", o.ok(), o.fail()); }),
        json("addTerm", "/pc/saveTerm", addTermBody,
             [=](const Outcome& o) { addTerm(5, term, o.ok(), o.fail()); }),
        json("saveTerm", "/pc/saveTerm", saveTermBody,
             [=](const Outcome& o) { saveTerm(55, term, o.ok(), o.fail()); }),
        json("removeTerms", "/pc/removeTerms", {{"termIds", QJsonArray{55, 56}}},
             [](const Outcome& o) { removeTerms({55, 56}, o.ok(), o.fail()); }),
        json("confirmTerms", "/pc/confirmTerms", {{"baseId", 5}, {"termIds", QJsonArray{55}}},
             [](const Outcome& o) { confirmTerms(5, {55}, o.ok(), o.fail()); }),
        form("queryTermByOriginalForConflict", "/pc/queryTerm4Orig",
             {{"orig", "Bad Wolf"}, {"trans", "坏狼"}, {"category", "name"},
              {"reference", "s01e13"}, {"baseId", "5"}, {"termId", "55"}},
             [=](const Outcome& o) {
                 // A positive term id is sent as termId.
                 queryTermByOriginalForConflict(term, 5, 55, o.ok(), o.fail());
             }),
        form("queryTermByOriginalForConflict term 0", "/pc/queryTerm4Orig",
             {{"orig", "Bad Wolf"}, {"trans", "坏狼"}, {"category", "name"},
              {"reference", "s01e13"}, {"baseId", "5"}},
             [=](const Outcome& o) {
                 // An id of 0 leaves termId out, and so does the -1 of the row below; the rest of
                 // the fields stay the same.
                 queryTermByOriginalForConflict(term, 5, 0, o.ok(), o.fail());
             }),
        form("queryTermByOriginalForConflict term -1", "/pc/queryTerm4Orig",
             {{"orig", "Bad Wolf"}, {"trans", "坏狼"}, {"category", "name"},
              {"reference", "s01e13"}, {"baseId", "5"}},
             [=](const Outcome& o) {
                 queryTermByOriginalForConflict(term, 5, -1, o.ok(), o.fail());
             }),
        form("queryCorrectTemplates", "/pc/queryCorrectTemplates", {{"taskId", "7"}},
             [](const Outcome& o) { queryCorrectTemplates(7, o.ok(), o.fail()); }),
        form("queryCorrectTemplate", "/pc/queryCorrectTemplate", {{"templateId", "31"}},
             [](const Outcome& o) { queryCorrectTemplate(31, o.ok(), o.fail()); }),
        form("changeCorrectTemplate", "/pc/changeCorrectTemplate",
             {{"taskId", "7"}, {"templateId", "31"}},
             [](const Outcome& o) { changeCorrectTemplate(7, 31, o.ok(), o.fail()); }),
        form("saveCorrectTemplate", "/pc/saveCorrectTemplate",
             {{"taskId", "7"}, {"templateId", "31"}, {"templateName", "Mine"},
              {"content", "{\"rules\":[1]}"}},
             [](const Outcome& o) {
                 // With template id 31 both id and content are sent. The next row passes -1 and an
                 // empty content, and then neither field may appear, so the request describes a
                 // new template.
                 saveCorrectTemplate(7, 31, "Mine", "{\"rules\":[1]}", o.ok(), o.fail());
             }),
        form("saveCorrectTemplate as new without content", "/pc/saveCorrectTemplate",
             {{"taskId", "7"}, {"templateName", "New one"}},
             [](const Outcome& o) { saveCorrectTemplate(7, -1, "New one", "", o.ok(), o.fail()); }),
        rawGet("getCorrectTemplateData", "/templates/t31.json", Body::PlainGet, {},
               [=](const Outcome& o) { getCorrectTemplateData(templateUrl, o.raw(), o.fail()); }),

        // Language services.
        form("transConsume", "/pc/transConsume",
             {{"consumeType", "201"}, {"quantity", "12"}, {"taskId", "7"}, {"from", "en"},
              {"to", "zh"}, {"sk", kSk}},
             [](const Outcome& o) { transConsume(201, 12, 7, "en", "zh", o.ok(), o.fail()); })
            .withSk({"201", "12", "7", "en", "zh"})
            .fromData(),
        form("transConsume without task", "/pc/transConsume",
             {{"consumeType", "200"}, {"quantity", "12"}, {"from", "en"}, {"to", "zh"},
              {"sk", kSk}},
             [](const Outcome& o) { transConsume(200, 12, -1, "en", "zh", o.ok(), o.fail()); })
            .withSk({"200", "12", "en", "zh"})
            .fromData(),
        form("translate", "/pc/translate",
             {{"txt", "Hello world & more"}, {"from", "en"}, {"to", "zh"}, {"taskId", "7"},
              {"serialNo", "SN2"}, {"sk", kSk}},
             [](const Outcome& o) {
                 // Wire order and digest order differ: the task id is the fourth field but the
                 // second digest value. The digest takes the text before it is encoded. With task
                 // -1, in the row below, the id disappears from both lists.
                 translate("Hello world & more", "en", "zh", 7, "SN2", o.ok(), o.fail());
             })
            .withSk({"Hello world & more", "7", "en", "zh", "SN2"}),
        form("translate without task", "/pc/translate",
             {{"txt", "Hi"}, {"from", "en"}, {"to", "zh"}, {"serialNo", "SN2"}, {"sk", kSk}},
             [](const Outcome& o) { translate("Hi", "en", "zh", -1, "SN2", o.ok(), o.fail()); })
            .withSk({"Hi", "en", "zh", "SN2"}),
        form("checkSpelling", "/pc/spellCheckTxt", {{"txt", "Teh cat"}, {"lcode", "en-GB"}},
             [](const Outcome& o) { checkSpelling("Teh cat", "en-GB", o.ok(), o.fail()); }),
        form("listSpellingDialects", "/pc/querySpellCheckLcode", {{"lang", "en"}},
             [](const Outcome& o) { listSpellingDialects("en", o.ok(), o.fail()); }),
        form("lookupWord", "/pc/seekWord",
             {{"keyword", "run"}, {"from", "en"}, {"to", "zh"}, {"isShowSub", "1"}},
             [](const Outcome& o) { lookupWord("run", "en", "zh", o.ok(), o.fail()); }),
        form("queryChineseConversionModes", "/pc/queryChineseList", {},
             [](const Outcome& o) { queryChineseConversionModes(o.ok(), o.fail()); }),
        json("convertChinese", "/pc/formatChinese",
             {{"chineseType", 2}, {"contents", QJsonArray{"汉字", "乾坤"}}},
             [](const Outcome& o) { convertChinese(2, {"汉字", "乾坤"}, o.ok(), o.fail()); }),
        json("lineSplit", "/ai/lineSplit",
             {{"lines", QJsonArray{"a b", "c"}}, {"lang", "en"}, {"maxLineLength", 42},
              {"onlyPunctuation", 1}},
             [](const Outcome& o) { lineSplit({"a b", "c"}, "en", 42, 1, o.ok(), o.fail()); }),
        json("lineSplit without limits", "/ai/lineSplit",
             {{"lines", QJsonArray{"a b"}}, {"lang", "en"}},
             [](const Outcome& o) { lineSplit({"a b"}, "en", 0, -1, o.ok(), o.fail()); }),
        form("g2pCount", "/g2p/count", {{"texts", ""}, {"texts", "hello there"}, {"lang", "en"}},
             [](const Outcome& o) {
                 // The empty text is still sent, as an empty "texts" field, because another one
                 // has content; its place in the answer would otherwise be lost. When no text has
                 // content, nothing is sent at all, see g2pCountWithoutText().
                 g2pCount({"", "hello there"}, "en", o.ok(), o.fail(), o.terminater);
             })
            .guard(),
        form("listLanguageAccents", "/pc/queryLanguageCode", {{"from", "en"}},
             [](const Outcome& o) { listLanguageAccents("en", o.ok(), o.fail()); }),

        // Media AI services and consumption.
        form("ocrConsume", "/pc/ocrConsume", {{"quantity", "30"}, {"lang", "en"}, {"sk", kSk}},
             [](const Outcome& o) { ocrConsume(30, "en", o.ok(), o.fail()); })
            .withSk({"30", "en"})
            .fromData(),
        form("aiListenConsume", "/pc/aiListenConsume",
             {{"quantity", "600"}, {"lcode", "en-US"}, {"md5", "md5a"}, {"destLang", "zh"},
              {"sk", kSk}},
             [](const Outcome& o) {
                 // Five values go into the form, but the digest covers the quantity alone: its
                 // input is the key followed by "600".
                 aiListenConsume(600, "en-US", "md5a", "zh", o.ok(), o.fail());
             })
            .withSk({"600"})
            .fromData(),
        form("dubListenConsume", "/pc/dubListenConsume", {{"quantity", "10"}, {"sk", kSk}},
             [](const Outcome& o) { dubListenConsume(10, o.ok(), o.fail()); })
            .withSk({"10"})
            .fromData(),
        form("closeConsume", "/pc/closeConsume", {{"serialNo", "SN3"}, {"sk", kSk}},
             [](const Outcome& o) { closeConsume("SN3", o.ok(), o.fail()); })
            .withSk({"SN3"}),
        form("queryMemberAiResult", "/console/synctask/queryMemberAiResult",
             {{"lcode", "en-US"}, {"videoMd5", "md5a"}, {"destLang", "zh"}},
             [](const Outcome& o) { queryMemberAiResult("en-US", "md5a", "zh", o.ok(), o.fail()); })
            .fromData(),
        form("textToSpeech", "/pc/textToSpeech",
             {{"sk", kSk}, {"t", kT}, {"serialNo", "SN4"}, {"languageCode", "en-US"},
              {"voiceCode", "v1"}, {"speakingRate", "1.00"}, {"text", "Hi there"},
              {"styleCode", "calm"}, {"volume", "0.50"}, {"pitch", "-0.50"}, {"type", "1"},
              {"similarityBoost", "0.75"}, {"stability", "1.23"}},
             [](const Outcome& o) {
                 // Numbers are sent with two decimals, so 1.0 becomes "1.00" and 1.234 becomes
                 // "1.23". The field "type" does not come from an argument. The time is sent as a
                 // field and is also the first digest value, so both must be the same reading of
                 // the clock.
                 textToSpeech("SN4", "en-US", "v1", 1.0, "Hi there", "calm", 0.5, -0.5, 0.75,
                              1.234, o.ok(), o.fail(), o.terminater);
             })
            .withSk({kT, "en-US", "v1", "calm", "Hi there", "SN4"})
            .guard(),
        form("getDubLanguageCode", "/pc/getDubLanguageCode",
             {{"sk", kSk}, {"t", kT}, {"lang", "en"}, {"type", "1"}},
             [](const Outcome& o) { getDubLanguageCode("en", o.ok(), o.fail()); })
            .withSk({kT, "en"}),
        form("getForceAlignVoiceCode", "/pc/getForceAlignVoiceCode",
             {{"sk", kSk}, {"t", kT}, {"lang", "en"}},
             [](const Outcome& o) { getForceAlignVoiceCode("en", o.ok(), o.fail()); })
            .withSk({kT, "en"}),
        form("elevenlabsSupportLanguage", "/pc/elevenlabsSupportLanguage", {},
             [](const Outcome& o) { elevenlabsSupportLanguage(o.ok(), o.fail()); }),
        form("checkVoiceCode", "/pc/checkVoiceCode", {{"voiceCodes", "a,b"}},
             [](const Outcome& o) { checkVoiceCode({"a", "b"}, o.ok(), o.fail()); }),
        form("checkVoiceCode one code", "/pc/checkVoiceCode", {{"voiceCodes", "a"}},
             [](const Outcome& o) { checkVoiceCode({"a"}, o.ok(), o.fail()); }),
        form("checkVoiceCode no code", "/pc/checkVoiceCode", {{"voiceCodes", ""}},
             [](const Outcome& o) { checkVoiceCode({}, o.ok(), o.fail()); }),
        form("checkSupportShotChange", "/pc/checkSupportShotChange",
             {{"md5", "md5v"}, {"duration", "120"}},
             [](const Outcome& o) {
                 // Listed as guarded, so this call also runs in the terminater() test.
                 checkSupportShotChange("md5v", 120, o.ok(), o.fail(), o.terminater);
             })
            .guard(),
        json("doForceAlign", "/pc/doForceAlign",
             {{"audio_md5", "md5a"}, {"from", 1000}, {"to", 5000}, {"remove_bgm", 1},
              {"data", QJsonArray{QJsonObject{{"voice_code", "voice-a"},
                                              {"texts", QJsonArray{"One", "Two"}}},
                                  QJsonObject{{"voice_code", "voice-b"},
                                              {"texts", QJsonArray{"Three"}}}}},
              {"text_md5", "md5t"}},
             [=](const Outcome& o) {
                 // The bounds and the switch are JSON numbers. The groups keep the order given,
                 // and each one's texts stay in sequence.
                 doForceAlign("md5a", 1000, 5000, 1, {first, second}, "md5t", o.ok(), o.fail());
             }),
        json("doSpeakerDiarization", "/pc/doSpeakerDiarization",
             {{"audio_md5", "md5a"}, {"sub_md5", "md5s"}, {"score", 80}},
             [](const Outcome& o) { doSpeakerDiarization("md5a", "md5s", 80, o.ok(), o.fail()); }),
        multipart("ocrImage with serial number", "/pc/ocrPic",
                  {{"form-data; name=pic; filename=\"" + png + "\"", octet, m_imageBytes},
                   {"form-data; name=lang", "", "en"},
                   {"form-data; name=sk", "", kSk.toLatin1()},
                   {"form-data; name=serialNo", "", "SN5"},
                   {"form-data; name=newModel", "", "1"}},
                  [=](const Outcome& o) {
                      // A serial number selects /pc/ocrPic, adds the parts serialNo and newModel,
                      // and puts the serial number first in the digest.
                      ocrImage(image, "en", "SN5", o.ok(), o.fail(), o.terminater);
                  })
            .withSk({"SN5", "en", imageBase64})
            .guard(),
        multipart("ocrImage once", "/pc/ocrPicOnce",
                  {{"form-data; name=pic; filename=\"" + png + "\"", octet, m_imageBytes},
                   {"form-data; name=lang", "", "jp"},
                   {"form-data; name=sk", "", kSk.toLatin1()}},
                  [=](const Outcome& o) {
                      // Without a serial number the request goes to /pc/ocrPicOnce and the two
                      // additional parts are gone. The digest then starts with the language; for a
                      // missing file, as in the next row, the picture adds nothing and "jp" is all
                      // that follows the key.
                      ocrImage(image, "jp", "", o.ok(), o.fail(), o.terminater);
                  })
            .withSk({"jp", imageBase64})
            .guard(),
        multipart("ocrImage of a missing file", "/pc/ocrPicOnce",
                  {{"form-data; name=pic; filename=\"missing.png\"", octet, ""},
                   {"form-data; name=lang", "", "jp"},
                   {"form-data; name=sk", "", kSk.toLatin1()}},
                  [=](const Outcome& o) { ocrImage(missing, "jp", "", o.ok(), o.fail()); })
            .withSk({"jp"}),
        multipart("batchOcr", "/pc/batchOcr",
                  {{"form-data; name=zip; filename=\"frames.part1.zip\"", "application/zip",
                    "PK\x03\x04zip"},
                   {"form-data; name=lang", "", "en"},
                   {"form-data; name=sk", "", kSk.toLatin1()},
                   {"form-data; name=serialNo", "", "SN6"}},
                  [=](const Outcome& o) {
                      // The digest uses the file name up to its first dot, so "frames.part1.zip"
                      // counts as "frames" and not as "frames.part1". The part itself still
                      // carries the full name.
                      batchOcr(zip, "en", "SN6", o.ok(), o.fail(), o.terminater);
                  })
            .withSk({"SN6", "en", "frames"})
            .guard(),
        multipart("registVoice", "/pc/registVoice",
                  {{"form-data; name=\"voiceCode\"", "", "vc1"},
                   {"form-data; name=\"name\"", "", "Anna Ö"},
                   {"form-data; name=files;filename=\"sample a.wav\"", octet, "RIFFa"},
                   {"form-data; name=files;filename=\"sample b.wav\"", octet, "RIFFb"}},
                  [=](const Outcome& o) {
                      // The text parts have quoted names, the file parts unquoted ones with no
                      // space before "filename". These forms are compared literally, so tidying
                      // them up in the request code breaks this row. Both samples use the same
                      // part name and keep their order.
                      registVoice("vc1", "Anna Ö", {sampleA, sampleB}, o.ok(), o.fail());
                  }),
        multipart("uploadAvatarVoice", "/pc/uploadAvatarVoice",
                  {{"form-data; name=files;filename=\"sample b.wav\"", octet, "RIFFb"}},
                  [=](const Outcome& o) { uploadAvatarVoice({sampleB}, o.ok(), o.fail()); }),

        // Account, messages, notices, team disks and upload reports.
        form("getInfo", "/member/get_info", {},
             [](const Outcome& o) { getInfo(o.ok(), o.fail()); }),
        form("logout", "/member/logout", {}, [](const Outcome& o) { logout(o.ok(), o.fail()); }),
        form("accountSummary", "/memberAccount/accountSummary", {{"businessType", "3"}},
             [](const Outcome& o) { accountSummary(3, o.ok(), o.fail()); }),
        form("queryMessageDetail", "/pc/queryMsgDetail", {{"pageNo", "1"}, {"pageSize", "20"}},
             [](const Outcome& o) { queryMessageDetail(20, o.ok(), o.fail()); }),
        form("readAllMsgs", "/pc/doReadMsg4Batch", {},
             [](const Outcome& o) { readAllMsgs(o.ok(), o.fail()); }),
        form("queryNotice", "/mainpage/queryNotice", {{"pageSize", "20"}, {"pageNo", "2"}},
             [](const Outcome& o) { queryNotice(20, 2, o.ok(), o.fail()); }),
        form("queryTechInfo", "/mainpage/queryTechInfo", {},
             [](const Outcome& o) { queryTechInfo(o.ok(), o.fail()); }),
        form("listTeamDiskTreeVo", "/disk/team/listTeamDiskTreeVo",
             {{"teamId", "12"}, {"directoryIds", "3,4"}},
             [](const Outcome& o) { listTeamDiskTreeVo("12", "3,4", o.ok(), o.fail()); }),
        json("netDiskAddRecord", "/disk/team/addRecord",
             {{"teamId", 12}, {"fileMd5", "md5f"}, {"fileName", "a.mp4"}, {"dirId", 4},
              {"fileRelativePath", "dir/a.mp4"}},
             [](const Outcome& o) {
                 // The ids are numbers in this JSON body, whereas the form request above sends its
                 // team id as text.
                 netDiskAddRecord(12, "md5f", "a.mp4", 4, "dir/a.mp4", o.ok(), o.fail());
             }),
        form("initUpload", "/pcpush/pushUploadVideoInfo",
             {{"fileMd5", "md5f"}, {"fileName", "my film & ü=1.mp4"}, {"taskId", "9000000001"},
              {"totalSize", "123456789012"}, {"duration", "3600"}},
             [=](const Outcome& o) {
                 // The file name holds "&", "=" and "ü". The signature is made from it as it
                 // stands, so signing the encoded form would fail here. The total size does not
                 // fit into 32 bits either.
                 initUpload("md5f", "my film & ü=1.mp4", bigId, 123456789012LL, 3600, o.ok(),
                            o.fail());
             })
            .signedFields(),
        form("setUpdateProgress", "/pcpush/pushVideoProcess",
             {{"fileMd5", "md5f"}, {"uploadSize", "1048576"}},
             [](const Outcome& o) { setUpdateProgress("md5f", 1048576, o.ok(), o.fail()); })
            .signedFields(),
        form("uploadComplete", "/pcpush/pushUploadComplete", {{"fileMd5", "md5f"}, {"taskId", "7"}},
             [](const Outcome& o) { uploadComplete("md5f", 7, o.ok(), o.fail()); })
            .signedFields(),
        form("changeFileUploadStatus", "/pc/changeFileUploadStatus",
             {{"taskId", "7"}, {"status", "1"}},
             [](const Outcome& o) { changeFileUploadStatus(7, 1, o.ok(), o.fail()); })
            .signedFields(),
        multipart("uploadDocument", "/pc/uploadDoc",
                  {{"form-data; name=doc;filename=\"script notes.docx\"", octet, "PK docx"},
                   {"form-data; name=\"taskId\"", "", "7"}},
                  [=](const Outcome& o) { uploadDocument(document, 7, o.ok(), o.fail()); }),
        multipart("uploadNormalSubtitle", "/upload4Pc/uploadSrt4Detail",
                  {{"form-data; name=srt;filename=\"episode.srt\"", octet,
                    "1\n00:00:01,000 --> 00:00:02,000\nHi\n"},
                   {"form-data; name=\"taskId\"", "", "9000000001"}},
                  [=](const Outcome& o) {
                      // The id is a plain text part, and the large value shows that it is written
                      // out in full.
                      uploadNormalSubtitle(subtitle, bigId, o.ok(), o.fail());
                  }),

        // Task content and snapshots.
        json("syncPartContentToServer", "/pc/synctask/pushAllSubs",
             {{"subs", subs}, {"taskId", 7}, {"partId", 3}, {"lastModifyTime", 1700000000123LL},
              {"updateMethod", "1"}},
             [=](const Outcome& o) {
                 // The time of change is a JSON number beyond the range of 32 bits, and
                 // updateMethod is text. The body is compared as plain JSON, so compression must
                 // not alter its content.
                 syncPartContentToServer(subs, 7, 3, 1700000000123LL, "1", o.ok(), o.fail());
             }),
        json("syncPartContentToServer without lines", "/pc/synctask/pushAllSubs",
             {{"subs", QJsonArray()}, {"taskId", 7}, {"partId", 3}, {"lastModifyTime", 5},
              {"updateMethod", "1"}},
             [](const Outcome& o) {
                 // A part without lines is still sent, with an empty array, so emptying a part
                 // reaches the server too.
                 syncPartContentToServer({}, 7, 3, 5, "1", o.ok(), o.fail());
             }),
        json("pushAllMarks", "/pc/pushAllMarks", {{"marks", marks}, {"taskId", 7}},
             [=](const Outcome& o) { pushAllMarks(marks, 7, o.ok(), o.fail()); }),
        json("pushAllCharacters", "/pc/pushAllCharacters",
             {{"taskId", 7},
              {"characters",
               QJsonArray{QJsonObject{{"characterName", "Anna"}, {"voiceActor", "Voice A"}},
                          QJsonObject{{"characterName", "Ben"}, {"voiceActor", ""}}}}},
             [](const Outcome& o) {
                 // Each pair gives an object with a name and an actor. An empty actor is kept as
                 // an empty string and not left out, and the list keeps its order.
                 pushAllCharacters(7, {{"Anna", "Voice A"}, {"Ben", ""}}, o.ok(), o.fail());
             }),
        query("querySnapAllTransParts", "/pc/querySnapAllTransParts",
              {{"taskId", "7"}, {"taskMemberId", "70"}},
              [](const Outcome& o) { querySnapAllTransParts(7, 70, o.ok(), o.fail()); }),
        query("querySnapAllTransParts without member", "/pc/querySnapAllTransParts",
              {{"taskId", "7"}},
              [](const Outcome& o) { querySnapAllTransParts(7, -1, o.ok(), o.fail()); }),
        rawGet("queryZvuml", "/pc/queryZvuml", Body::RawQuery, {{"taskId", "7"}, {"snapId", "-1"}},
               [](const Outcome& o) { queryZvuml(7, o.raw(), o.fail()); }),
        form("generateTaskSnapshot", "/pc/generateTaskSnapshot", {{"taskId", "7"}},
             [](const Outcome& o) { generateTaskSnapshot(7, o.ok(), o.fail(), o.terminater); })
            .guard(),
        form("listTaskSnapshot", "/pc/listTaskSnapshot", {{"taskId", "7"}},
             [](const Outcome& o) { listTaskSnapshot(7, o.ok(), o.fail(), o.terminater); })
            .guard(),
        form("renameSnapshot", "/pc/renameSnapshot", {{"snapId", "8"}, {"snapName", "Before QC"}},
             [](const Outcome& o) {
                 // The snapshot calls from here on, like the two before, take the terminater and
                 // are marked as guarded, so the terminater() test runs them too.
                 renameSnapshot(8, "Before QC", o.ok(), o.fail(), o.terminater);
             })
            .guard(),
        form("removeSnapshot", "/pc/removeSnapshot", {{"snapId", "8"}},
             [](const Outcome& o) { removeSnapshot(8, o.ok(), o.fail(), o.terminater); })
            .guard(),
        form("revertSnapshot", "/pc/revertSnapshot", {{"snapId", "8"}},
             [](const Outcome& o) { revertSnapshot(8, o.ok(), o.fail(), o.terminater); })
            .guard(),
    };
}

QTEST_MAIN(TestServerRequestRequests)
#include "tst_serverrequest_requests.moc"
