#include "core/globalsettings.h"
#include "net/serverrequest.h"
#include "tests/support/fakeservice.h"

#include <QCryptographicHash>
#include <QNetworkCookie>
#include <QtTest>

namespace {

using GS = GlobalSettings;

GS* settings()
{
    return GS::instance();
}

QJsonArray pair(const QString& key, const QString& value)
{
    return QJsonArray{key, value};
}

} // namespace

class TestServerRequestSign : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void init();

    void makeSign_data();
    void makeSign();
    void makeSk_data();
    void makeSk();

    void appInitRequest();
    void appInitTimesOut();

private:
    FakeService service;
};

void TestServerRequestSign::initTestCase()
{
    QVERIFY(service.start());
}

void TestServerRequestSign::init()
{
    settings()->setValue(GS::RequestHost, service.apiUrl());
    service.clearRequests();
    service.clearReplies();
}

void TestServerRequestSign::makeSign_data()
{
    QTest::addColumn<QString>("key");
    QTest::addColumn<QString>("t");
    QTest::addColumn<QString>("query");
    QTest::addColumn<QString>("expected");
    // Digests computed independently of this program.
    QTest::newRow("status report") << "Sk3yS1gnTest0001" << "1700000000123" << "taskId=42&status=2"
                                   << "0a8f32db8caf21b68f2c53e1f6de51756cdfea30";
    QTest::newRow("raw name with space, ampersand, umlaut")
        << "Sk3yS1gnTest0001" << "1700000000123" << QString::fromUtf8("fileName=a b&ü.mp4&size=10")
        << "7cf654f5f03be22569141fd95f9f7256117d851a";
}

void TestServerRequestSign::makeSign()
{
    QFETCH(QString, key);
    QFETCH(QString, t);
    QFETCH(QString, query);
    QFETCH(QString, expected);
    settings()->setValue(GS::SignKey, key);
    QCOMPARE(ServerRequest::makeSign(t, query), expected);
}

void TestServerRequestSign::makeSk_data()
{
    QTest::addColumn<QStringList>("values");
    QTest::addColumn<QString>("expected");
    QTest::newRow("values in order") << QStringList{"42", QString::fromUtf8("hello wörld"), "zh"}
                                     << "ef129b3052d1d336abad9e1b4228d3f6";
    QTest::newRow("key alone") << QStringList() << "c13d9f6070a94777b4507c671596b5a0";
}

void TestServerRequestSign::makeSk()
{
    QFETCH(QStringList, values);
    QFETCH(QString, expected);
    settings()->setValue(GS::SkKey, "SkK3yTestValue01");
    QCOMPARE(ServerRequest::makeSk(values), expected);
}

void TestServerRequestSign::appInitRequest()
{
    settings()->setValue(GS::UpdateCheckKey, service.updateCheckKey());
    // A logged-in user's cookies never go with the update check.
    QNetworkCookie cookie("session", "c00k1e-v4lue");
    cookie.setDomain("." + settings()->value(GS::CookieMatchDomain));
    settings()->onWebEngineCookieAdded(cookie);

    int successes = 0;
    int failures = 0;
    QJsonDocument reply;
    ServerRequest::appInit(
        [&](const QJsonDocument& document) {
            ++successes;
            reply = document;
        },
        [&](int, const QString&) { ++failures; });
    QCOMPARE(successes + failures, 0);
    QTRY_COMPARE(successes + failures, 1);
    QCOMPARE(successes, 1);
    QCOMPARE(reply.object().value("code").toInt(), 200);
    settings()->onWebEngineCookieRemoved(cookie);

    const QJsonArray requests = service.requests();
    QCOMPARE(requests.size(), 1);
    const QJsonObject request = requests[0].toObject();
    QCOMPARE(request["method"].toString(), QStringLiteral("GET"));
    QCOMPARE(request["path"].toString(), QStringLiteral("/checkUpdate"));
    const QString userAgent = GS::userAgent();
    QCOMPARE(request["headers"].toObject()["user-agent"].toString(), userAgent);
    QVERIFY(!request["headers"].toObject().contains("cookie"));
    const QString vcode = GS::version().remove('.');
    QCOMPARE(vcode, QStringLiteral("314"));
    const QString ak = QString::fromLatin1(
        QCryptographicHash::hash((service.updateCheckKey() + userAgent + "vcode=" + vcode).toUtf8(),
                                 QCryptographicHash::Md5)
            .toHex());
    QCOMPARE(request["query"].toArray(), (QJsonArray{pair("vcode", vcode), pair("ak", ak)}));
    QVERIFY(request["ak_ok"].toBool());
}

void TestServerRequestSign::appInitTimesOut()
{
    service.setReply("/checkUpdate", {{"hang_ms", 8000}});
    int code = 0;
    int calls = 0;
    QElapsedTimer clock;
    clock.start();
    ServerRequest::appInit([&](const QJsonDocument&) { ++calls; },
                           [&](int failureCode, const QString&) {
                               ++calls;
                               code = failureCode;
                           });
    QTRY_COMPARE_WITH_TIMEOUT(calls, 1, 7000);
    QCOMPARE(code, 327680);
    // The transfer timer is coarse and may fire a little early, never at once.
    QVERIFY2(clock.elapsed() >= 2000, qPrintable(QString::number(clock.elapsed())));
}

QTEST_MAIN(TestServerRequestSign)
#include "tst_serverrequest_sign.moc"
