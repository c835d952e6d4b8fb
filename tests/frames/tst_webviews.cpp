// The program's web views against stand-in pages: only web addresses load, mailto reaches the
// mail handler once and only from a click, the bridge answers service pages only, and windows
// a page opens become tab requests without leaving hidden views behind.

#include "Frames/start/custombrowser.h"
#include "Frames/start/webpage.h"
#include "core/globalsettings.h"
#include "net/pagebridge.h"
#include "net/webbridge.h"
#include "tests/support/fakeservice.h"

#include <QDesktopServices>
#include <QSignalSpy>
#include <QUrlQuery>
#include <QtTest>

namespace {

using GS = GlobalSettings;

// Receives the addresses handed to the desktop.
class UrlCatcher : public QObject {
    Q_OBJECT
public:
    // Filled by open() and emptied by init(), so the count covers a single test or data row.
    QList<QUrl> opened;
public slots:
    // QDesktopServices calls this slot by the name given as text in initTestCase(). Renaming it
    // would still compile, but no address would arrive.
    void open(const QUrl& url) { opened.append(url); }
};

// The using declaration makes the protected decision function public, so a test can ask for a
// verdict without loading a page.
class ExposedPage : public WebPage {
public:
    using WebPage::acceptNavigationRequest;
};

// Schemes that must be refused are listed as well as mailto. If one did reach the desktop
// services, it would be counted here and not start a program on the machine running the test.
const QStringList kCaughtSchemes = {"mailto", "file", "ftp", "zorvue-x", "javascript", "data"};

} // namespace

class TestWebViews : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanupTestCase();
    void navigationSchemes_data();
    void navigationSchemes();
    void clickedLinks_data();
    void clickedLinks();
    void bridgeAnswersServicePagesOnly_data();
    void bridgeAnswersServicePagesOnly();
    void openedWindowsBecomeRequests();
    void windowWithoutAddressLeavesNothing();

private:
    QString pageUrl(const QString& path, const QUrlQuery& query = {}) const;
    QStringList recordedCalls();
    bool loadAndWait(QWebEngineView& view, const QString& url);

    FakeService service;
    UrlCatcher catcher;
};

void TestWebViews::initTestCase()
{
    // Skipping here skips the test functions too, before the service or any web view is started.
    if (qEnvironmentVariableIsEmpty("DISPLAY"))
        QSKIP("the web engine needs a display; run under xvfb-run");
    // The service is started first because its addresses go into the settings just below.
    QVERIFY(service.start());
    GS* settings = GS::instance();
    settings->setValue(GS::MainHost, service.webUrl());
    settings->setValue(GS::WorkHost, service.webUrl());
    settings->setValue(GS::RequestHost, service.apiUrl());
    settings->setValue(GS::CookieMatchDomain, "example.test");
    for (const QString& scheme : kCaughtSchemes)
        QDesktopServices::setUrlHandler(scheme, &catcher, "open");
}

// Runs before every data row as well as every test. Without clearing the requests, a "connected"
// left by an earlier row would end the next row's wait at once.
void TestWebViews::init()
{
    catcher.opened.clear();
    service.clearRequests();
}

void TestWebViews::cleanupTestCase()
{
    // The handlers point at catcher, so they are removed while it still exists.
    for (const QString& scheme : kCaughtSchemes)
        QDesktopServices::unsetUrlHandler(scheme);
}

QString TestWebViews::pageUrl(const QString& path, const QUrlQuery& query) const
{
    QUrl url(service.webUrl() + path);
    url.setQuery(query);
    // Full encoding lets quotes and braces in a query value travel as percent escapes, as the JSON
    // given to the bridge page needs.
    return url.toString(QUrl::FullyEncoded);
}

// Gives the names the pages reported to /calls on the web host. A record without a name adds an
// empty string, which matches none of the names waited for.
QStringList TestWebViews::recordedCalls()
{
    QStringList names;
    for (const QJsonValue& record : service.requestsTo("/calls", "web"))
        names << record.toObject().value("json").toObject().value("name").toString();
    return names;
}

bool TestWebViews::loadAndWait(QWebEngineView& view, const QString& url)
{
    // The spy is connected before the load starts, so an early finish is not missed.
    QSignalSpy loaded(&view, &QWebEngineView::loadFinished);
    view.load(QUrl(url));
    // False means either no finish within 20 seconds or a finish that reported failure. The order
    // matters, as first() may not be called on an empty spy.
    return loaded.wait(20000) && loaded.first().first().toBool();
}

void TestWebViews::navigationSchemes_data()
{
    QTest::addColumn<QString>("url");
    // The navigation type travels as a plain int and is cast back in the test, which spares
    // registering the enum with Qt's meta-type system.
    QTest::addColumn<int>("type");
    QTest::addColumn<bool>("accepted");
    QTest::addColumn<int>("opened");
    const int clicked = QWebEnginePage::NavigationTypeLinkClicked;
    const int typed = QWebEnginePage::NavigationTypeTyped;
    // Only the decision is asked for, so nothing has to answer at this address.
    QTest::newRow("http") << "http://127.0.0.1:1/" << typed << true << 0;
    // QUrl lowers the scheme while parsing, so capitals must make no difference.
    QTest::newRow("https") << "HTTPS://127.0.0.1:1/" << clicked << true << 0;
    QTest::newRow("about") << "about:blank" << typed << true << 0;
    QTest::newRow("mailto clicked") << "mailto:someone@example.test" << clicked << false << 1;
    // The same address as in the row above, but without a click: it is refused and also not handed
    // to the desktop.
    QTest::newRow("mailto by script") << "mailto:someone@example.test" << typed << false << 0;
    QTest::newRow("file") << "file:///etc/passwd" << clicked << false << 0;
    QTest::newRow("ftp") << "ftp://127.0.0.1/x" << clicked << false << 0;
    QTest::newRow("custom") << "zorvue-x://run" << clicked << false << 0;
    QTest::newRow("javascript") << "javascript:alert(1)" << clicked << false << 0;
    QTest::newRow("data") << "data:text/html,x" << typed << false << 0;
}

void TestWebViews::navigationSchemes()
{
    QFETCH(QString, url);
    QFETCH(int, type);
    QFETCH(bool, accepted);
    QFETCH(int, opened);
    ExposedPage page;
    // The last argument says that the request is for the main frame. For a clicked mailto the
    // expected answer is false with one address opened, so the hand-over happens inside this call.
    QCOMPARE(page.acceptNavigationRequest(QUrl(url), QWebEnginePage::NavigationType(type), true),
             accepted);
    QCOMPARE(catcher.opened.size(), opened);
}

void TestWebViews::clickedLinks_data()
{
    QTest::addColumn<QString>("href");
    QTest::addColumn<int>("opened");
    QTest::newRow("unknown scheme") << "zorvue-x://run?x=1" << 0;
    QTest::newRow("local file") << "file:///etc/passwd" << 0;
    QTest::newRow("mailto") << "mailto:someone@example.test" << 1;
}

void TestWebViews::clickedLinks()
{
    QFETCH(QString, href);
    QFETCH(int, opened);
    CustomBrowser view;
    // The bridge is published before the page loads, since the page reports "connected" only
    // through its own scripts later on.
    static_cast<WebPage*>(view.page())->publishBridge(GS::instance()->webBridge());
    view.resize(400, 300);
    view.show();
    QVERIFY(QTest::qWaitForWindowExposed(&view));
    QVERIFY(loadAndWait(view, pageUrl("/pages/links", QUrlQuery{{"href", href}})));
    QTRY_VERIFY_WITH_TIMEOUT(recordedCalls().contains("connected"), 10000);
    // The web engine takes mouse input in an inner widget, the focus proxy, so a click sent to the
    // view itself would not reach the page.
    QWidget* target = view.focusProxy();
    QVERIFY(target);
    // The point is the middle of the 400 by 300 view.
    QTest::mouseClick(target, Qt::LeftButton, Qt::NoModifier, QPoint(200, 150));
    // Rows that expect no opened address have no event to wait for, so a fixed pause gives a wrong
    // one time to show up.
    QTest::qWait(1500);
    QCOMPARE(catcher.opened.size(), opened);
    if (opened)
        QCOMPARE(catcher.opened.first(), QUrl(href));
    // Whatever the link was, the view must still be on the service's page.
    QCOMPARE(view.url().scheme(), QString("http"));
}

void TestWebViews::bridgeAnswersServicePagesOnly_data()
{
    QTest::addColumn<bool>("onServiceHost");
    QTest::newRow("service host") << true;
    QTest::newRow("other host") << false;
}

void TestWebViews::bridgeAnswersServicePagesOnly()
{
    QFETCH(bool, onServiceHost);
    // A bridge of its own keeps signals from other pages out of the two spies.
    WebBridge bridge;
    QWebEngineView view;
    auto* page = new WebPage(&view);
    view.setPage(page);
    PageBridge* pageBridge = page->publishBridge(&bridge);
    QSignalSpy aiPages(&bridge, &WebBridge::openAIPage);
    QSignalSpy uploads(&bridge, &WebBridge::dragUpload);
    // The stand-in's web host answers as localhost too, an origin outside the service.
    QString url = pageUrl("/pages/bridge", QUrlQuery{{"notify", R"({"action":"openAIPage","type":3})"}});
    // The same server answers under both names, but the origin differs, so the page is identical
    // and only the bridge's verdict changes.
    if (!onServiceHost)
        url.replace("127.0.0.1", "localhost");
    QVERIFY(loadAndWait(view, url));
    QTRY_VERIFY_WITH_TIMEOUT(recordedCalls().contains("connected"), 10000);
    QTRY_COMPARE_WITH_TIMEOUT(aiPages.count(), onServiceHost ? 1 : 0, 3000);

    // The page is told of the drop on either host. What depends on the host is whether its request
    // below is acted on.
    pageBridge->onDragFile(R"(["/home/u/dropped.srt"])");
    QTRY_VERIFY_WITH_TIMEOUT(recordedCalls().contains("dragFile"), 10000);
    page->runJavaScript(R"(sendNotify(JSON.stringify({action: "dragFilesUpload", teamId: 1, dirId: 2,)"
                        R"( path: ["/home/u/dropped.srt", "/home/u/.ssh/id_rsa"]}));)");
    // A count of zero would match at once, so this pause lets an unwanted signal arrive first.
    QTest::qWait(500);
    QTRY_COMPARE_WITH_TIMEOUT(uploads.count(), onServiceHost ? 1 : 0, 3000);
    // The page asked for two paths but only one was dropped, and only that one may be in the
    // signal's third argument.
    if (onServiceHost)
        QCOMPARE(uploads.first().value(2).toStringList(), QStringList{"/home/u/dropped.srt"});
}

void TestWebViews::openedWindowsBecomeRequests()
{
    CustomBrowser view;
    static_cast<WebPage*>(view.page())->publishBridge(GS::instance()->webBridge());
    QSignalSpy requests(&view, &CustomBrowser::newWindowRequested);
    const QString target = pageUrl("/plain/target");
    QVERIFY(loadAndWait(view, pageUrl("/pages/opener", QUrlQuery{{"open", "2"}, {"openTarget", target}})));
    QTRY_COMPARE_WITH_TIMEOUT(requests.count(), 2, 10000);
    for (const QList<QVariant>& arguments : requests)
        QCOMPARE(arguments.first().toString(), target);
    // The search covers the browser's children, not the browser itself. It is repeated for up to 5
    // seconds because helper views may be deleted after the request is sent.
    QTRY_VERIFY_WITH_TIMEOUT(view.findChildren<QWebEngineView*>().isEmpty(), 5000);
}

void TestWebViews::windowWithoutAddressLeavesNothing()
{
    CustomBrowser view;
    static_cast<WebPage*>(view.page())->publishBridge(GS::instance()->webBridge());
    // No target is passed this time, so the opened window has no address to turn into a request,
    // yet its view must still go away.
    QVERIFY(loadAndWait(view, pageUrl("/pages/opener", QUrlQuery{{"open", "1"}})));
    QTRY_VERIFY_WITH_TIMEOUT(recordedCalls().contains("connected"), 10000);
    QTRY_VERIFY_WITH_TIMEOUT(view.findChildren<QWebEngineView*>().isEmpty(), 12000);
}

int main(int argc, char** argv)
{
    // Qt WebEngine needs shared OpenGL contexts, and this attribute only takes effect if set
    // before the application object is constructed.
    QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts);
    QApplication app(argc, argv);
    TestWebViews test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_webviews.moc"
