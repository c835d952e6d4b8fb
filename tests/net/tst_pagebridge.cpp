// A web view's bridge passes messages on only from the service's own origins, and a page may
// ask to upload only the files the user dropped on it.

#include "core/globalsettings.h"
#include "net/pagebridge.h"
#include "net/webbridge.h"

#include <QSignalSpy>
#include <QtTest>

namespace {

using GS = GlobalSettings;

// A function-local static exists from the first call on, whoever makes it, so the message handler
// and the tests share one list.
QStringList& logLines()
{
    static QStringList lines;
    return lines;
}

void recordMessage(QtMsgType, const QMessageLogContext&, const QString& message)
{
    // The text alone is kept; type and context are dropped, so a warning and a debug line look
    // alike in logLines().
    logLines() << message;
}

} // namespace

class TestPageBridge : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanupTestCase();
    void forwardsOnlyFromServiceOrigins_data();
    void forwardsOnlyFromServiceOrigins();
    void refusalLogsTheOriginNotTheText();
    void uploadKeepsOnlyDroppedPaths();
    void dropsAreForgottenWithTheirPage();
    void forwardingIsSynchronous();
    void pagePublishesTheBridgeInterface();

private:
    WebBridge bridge;
    QUrl pageUrl;
    // Members are built in the order declared, so bridge and pageUrl exist before pageBridge takes
    // the pointer and the callback. The callback reads pageUrl when called, so a test moves to
    // another page just by assigning it.
    PageBridge pageBridge{&bridge, [this] { return pageUrl; }};
    QtMessageHandler previous = nullptr;
};

void TestPageBridge::initTestCase()
{
    GS* settings = GS::instance();
    // MainHost and WorkHost share an address and differ in port, so a match on the host name alone
    // would not tell them from port 5003 below. WorkHost also has a path, which the "other path"
    // row expects to play no part.
    settings->setValue(GS::MainHost, "http://127.0.0.1:5000");
    settings->setValue(GS::WorkHost, "http://127.0.0.1:5001/work");
    settings->setValue(GS::RequestHost, "https://api.other.test");
    settings->setValue(GS::CookieMatchDomain, ".example.test");
    previous = qInstallMessageHandler(recordMessage);
}

// Runs before each test function and each data row, so neither a refused page nor dropped files
// carry over into the next.
void TestPageBridge::init()
{
    logLines().clear();
    pageUrl = QUrl("http://127.0.0.1:5000/page");
    pageBridge.forgetDroppedFiles();
}

void TestPageBridge::cleanupTestCase()
{
    qInstallMessageHandler(previous);
}

void TestPageBridge::forwardsOnlyFromServiceOrigins_data()
{
    QTest::addColumn<QString>("page");
    QTest::addColumn<bool>("forwarded");
    // The rows change one part of the origin at a time. RequestHost has no port, yet its page with
    // port 443 must match, since 443 is the default for https.
    QTest::newRow("main host") << "http://127.0.0.1:5000/a/b?c=1#d" << true;
    QTest::newRow("work host, other path") << "http://127.0.0.1:5001/elsewhere" << true;
    QTest::newRow("request host, default port") << "https://api.other.test:443/x" << true;
    QTest::newRow("request host over http") << "http://api.other.test/x" << false;
    QTest::newRow("main host, other port") << "http://127.0.0.1:5003/" << false;
    QTest::newRow("main host over https") << "https://127.0.0.1:5000/" << false;
    QTest::newRow("main host by another name") << "http://localhost:5000/" << false;
    // The cookie domain admits https pages on any port, for the bare domain and for names below
    // it. "evilexample.test" ends in the same letters but lacks the dot before them, so it must be
    // refused.
    QTest::newRow("cookie domain itself") << "https://example.test/" << true;
    QTest::newRow("inside cookie domain") << "https://www.example.test:8443/" << true;
    QTest::newRow("cookie domain over http") << "http://www.example.test/" << false;
    QTest::newRow("name ending like the domain") << "https://evilexample.test/" << false;
    QTest::newRow("domain as a prefix") << "https://example.test.evil.org/" << false;
    QTest::newRow("local file") << "file:///tmp/page.html" << false;
    QTest::newRow("data") << "data:text/html,<p>x</p>" << false;
    QTest::newRow("blank") << "about:blank" << false;
    QTest::newRow("none") << "" << false;
}

void TestPageBridge::forwardsOnlyFromServiceOrigins()
{
    QFETCH(QString, page);
    QFETCH(bool, forwarded);
    pageUrl = QUrl(page);
    QSignalSpy logout(&bridge, &WebBridge::logout);
    pageBridge.notify(R"({"action":"logOut"})");
    QCOMPARE(logout.count(), forwarded ? 1 : 0);
}

void TestPageBridge::refusalLogsTheOriginNotTheText()
{
    pageUrl = QUrl("http://user:pw@127.0.0.9:7000/secret/path?q=1");
    GS::instance()->webVersion = "kept";
    pageBridge.notify(R"({"action":"version","version":"forged-7731"})");
    QCOMPARE(GS::instance()->webVersion, QString("kept"));
    // Cleared before the log checks: a failing check returns at once and would leave the value in
    // the shared settings object.
    GS::instance()->webVersion.clear();
    QCOMPARE(logLines().size(), 1);
    QVERIFY(logLines().first().contains("http://127.0.0.9:7000"));
    for (const char* hidden : {"forged-7731", "secret", "pw"})
        QVERIFY2(!logLines().first().contains(QLatin1String(hidden)), hidden);
}

void TestPageBridge::uploadKeepsOnlyDroppedPaths()
{
    QSignalSpy toPage(&pageBridge, &WebBridge::dragFile);
    QSignalSpy uploads(&bridge, &WebBridge::dragUpload);
    // This is JSON in a raw string, so the two backslashes decode to one; the expected list below
    // writes that one as an escaped C++ literal.
    const QString dropped = R"(["/home/u/a'b.srt","/home/u/c\\d.ass"])";
    pageBridge.onDragFile(dropped);
    QCOMPARE(toPage.count(), 1);
    QCOMPARE(toPage.first().first().toString(), dropped);

    // The request reverses the order of the drop and adds a path that was not dropped and a
    // number. The two dropped paths must come out in the order requested.
    pageBridge.notify(R"({"action":"dragFilesUpload","teamId":2,"dirId":6,)"
                      R"("path":["/home/u/c\\d.ass","/home/u/.ssh/id_rsa",7,"/home/u/a'b.srt"]})");
    QCOMPARE(uploads.count(), 1);
    QCOMPARE(uploads.first().value(0).toInt(), 2);
    QCOMPARE(uploads.first().value(1).toInt(), 6);
    QCOMPARE(uploads.first().value(2).toStringList(),
             (QStringList{"/home/u/c\\d.ass", "/home/u/a'b.srt"}));
}

void TestPageBridge::dropsAreForgottenWithTheirPage()
{
    QSignalSpy uploads(&bridge, &WebBridge::dragUpload);
    pageBridge.onDragFile(R"(["/home/u/a.srt"])");
    pageBridge.forgetDroppedFiles();
    pageBridge.notify(R"({"action":"dragFilesUpload","path":["/home/u/a.srt"]})");
    // The upload is still signalled, but with an empty list.
    QCOMPARE(uploads.count(), 1);
    QVERIFY(uploads.first().value(2).toStringList().isEmpty());
}

void TestPageBridge::forwardingIsSynchronous()
{
    QStringList order;
    auto first = connect(&bridge, &WebBridge::loginSuccess, this, [&] { order << "first"; });
    auto second = connect(&bridge, &WebBridge::loginSuccess, this, [&] { order << "second"; });
    pageBridge.notify(R"({"action":"loginSuccess","data":{"mid":5}})");
    order << "returned";
    // The lambdas hold a reference to the local list, so they are disconnected before the
    // comparison, which may return early.
    disconnect(first);
    disconnect(second);
    QCOMPARE(order, (QStringList{"first", "second", "returned"}));
}

void TestPageBridge::pagePublishesTheBridgeInterface()
{
    // A Q_OBJECT macro in PageBridge would give it a meta-object of its own and fail this check.
    QCOMPARE(pageBridge.metaObject(), &WebBridge::staticMetaObject);
}

QTEST_GUILESS_MAIN(TestPageBridge)
#include "tst_pagebridge.moc"
