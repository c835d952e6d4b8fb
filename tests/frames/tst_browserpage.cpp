// The browser page against stand-in pages: the version rule, page functions with their exact
// arguments, tabs, the home tab made on first use, zoom, typed addresses, dropped files and
// download names.

#include "Frames/start/browserpage.h"
#include "Frames/start/custombrowser.h"
#include "Frames/start/customtabbar.h"
#include "app/appsettingshost.h"
#include "core/globalsettings.h"
#include "net/webbridge.h"
#include "tests/support/fakeservice.h"

#include <QDropEvent>
#include <QLineEdit>
#include <QMimeData>
#include <QSignalSpy>
#include <QStackedWidget>
#include <QTemporaryDir>
#include <QUrlQuery>
#include <QWebEngineDownloadItem>
#include <QtTest>

namespace {

using GS = GlobalSettings;

} // namespace

// Runs a real BrowserPage against a local FakeService and judges it mostly by what the service
// recorded: the pages requested, and the calls those pages report to /calls. initTestCase() starts
// the service and points the global settings at it; init() then builds a new page for each test
// and returns once the home page has loaded and reported "connected", so a test starts with a
// working bridge. Service, settings and user data folder are shared, so init() clears the web
// version and the recorded requests. Loading and script calls are asynchronous, so their results
// are polled for, while currentUrl() and the tab bar are compared at once.
class TestBrowserPage : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();
    void versionRule_data();
    void versionRule();
    void loadUrlExLoadsOnce();
    void pageFunctionsGetExactArguments();
    void tabsOpenAndClose();
    void homeTabWaitsForFirstUse_data();
    void homeTabWaitsForFirstUse();
    void zoomStopsAtItsLimits();
    void typedAddressesGetTheirScheme_data();
    void typedAddressesGetTheirScheme();
    void droppedFilesReachThePage();
    void downloadTargetPath_data();
    void downloadTargetPath();
    void pageDownloadReachesTheSignal();

private:
    // Plain joining, so `path` has to bring its own leading slash.
    QString webUrl(const QString& path) const { return service.webUrl() + path; }
    CustomBrowser* currentView() const;
    bool waitForPage(const QString& path, int count = 1);
    QJsonArray calls(const QString& name);

    // Members are destroyed in reverse order, so a page still alive at the end goes before the
    // folder and the service it uses.
    FakeService service;
    QTemporaryDir userData;
    std::unique_ptr<BrowserPage> page;
};

void TestBrowserPage::initTestCase()
{
    // A skip or failure in initTestCase() keeps Qt Test from running the test functions at all, so
    // none of them has to check for the display itself.
    if (qEnvironmentVariableIsEmpty("DISPLAY"))
        QSKIP("the web engine needs a display; run under xvfb-run");
    QVERIFY(service.start());
    QVERIFY(userData.isValid());
    GS* settings = GS::instance();
    AppSettingsHost::install();
    settings->init();
    settings->setValue(GS::MainHost, service.webUrl());
    settings->setValue(GS::WorkHost, service.webUrl());
    settings->setValue(GS::RequestHost, service.apiUrl());
    // The address the first tab opens; init() waits for a request to this same path.
    settings->setValue(GS::NavHomeUrl, webUrl("/pages/home"));
    // Download names are resolved against this folder, so the tests for them write only inside the
    // temporary directory.
    settings->setValue(GS::UserDataPath, userData.path());
}

void TestBrowserPage::init()
{
    // The settings object outlives the page: a version left by an earlier test would be added to
    // the addresses this one loads.
    GS::instance()->webVersion.clear();
    // Has to come before the page is made, or the wait below could be met by the home request of
    // the previous test.
    service.clearRequests();
    page = std::make_unique<BrowserPage>();
    page->resize(800, 600);
    page->show();
    QVERIFY(waitForPage("/pages/home"));
    // The request alone shows only that loading began. Page functions need the bridge, and
    // "connected" is the sign that it is up.
    QTRY_VERIFY_WITH_TIMEOUT(!calls("connected").isEmpty(), 10000);
}

void TestBrowserPage::cleanup()
{
    page.reset();
}

CustomBrowser* TestBrowserPage::currentView() const
{
    // The cast gives null when the stack is empty or shows something other than a CustomBrowser.
    return qobject_cast<CustomBrowser*>(page->findChild<QStackedWidget*>("browserStack")->currentWidget());
}

// Polls until the service has at least `count` requests for `path`, counted since the last
// clearRequests(), or gives up after 20 seconds. More requests than asked for also pass, so a test
// that needs an exact number compares it separately. The result is returned because QVERIFY can
// only be used in a function returning void.
bool TestBrowserPage::waitForPage(const QString& path, int count)
{
    QElapsedTimer clock;
    clock.start();
    while (clock.elapsed() < 20000) {
        if (service.requestsTo(path, "web").size() >= count)
            return true;
        // qWait() runs the event loop, without which the page would make no progress.
        QTest::qWait(50);
    }
    return false;
}

// Collects the argument list of each recorded call to `name`. The lists stay nested: one call of
// updateDir with 9 and 5 gives [[9, 5]], so size() is the number of calls.
QJsonArray TestBrowserPage::calls(const QString& name)
{
    QJsonArray arguments;
    for (const QJsonValue& record : service.requestsTo("/calls", "web")) {
        const QJsonObject call = record.toObject().value("json").toObject();
        if (call.value("name").toString() == name)
            arguments.append(call.value("args"));
    }
    return arguments;
}

void TestBrowserPage::versionRule_data()
{
    QTest::addColumn<QString>("version");
    QTest::addColumn<QString>("url");
    QTest::addColumn<QString>("expected");
    QTest::newRow("no version") << "" << "http://h/a?b=1" << "http://h/a?b=1";
    QTest::newRow("no question mark") << "2.4.0" << "http://h/a" << "http://h/a?ver=2.4.0";
    QTest::newRow("question mark") << "2.4.0" << "http://h/a?b=1" << "http://h/a?b=1&ver=2.4.0";
    QTest::newRow("after a fragment") << "2.4.0" << "http://h/a#top" << "http://h/a#top?ver=2.4.0";
    QTest::newRow("version already there") << "2.4.0" << "http://h/a?ver=1" << "http://h/a?ver=1&ver=2.4.0";
}

void TestBrowserPage::versionRule()
{
    QFETCH(QString, version);
    QFETCH(QString, url);
    QFETCH(QString, expected);
    GS::instance()->webVersion = version;
    QCOMPARE(BrowserPage::withWebVersion(url), expected);
    page->loadUrl(url);
    // currentUrl() gives the address handed to the view at once, so the made-up host never has to
    // answer.
    QCOMPARE(page->currentUrl(), expected);
}

// Asking loadUrlEx() for the same address again makes no second request, while loadUrl() loads
// every time: two calls each, one request against two.
void TestBrowserPage::loadUrlExLoadsOnce()
{
    GS::instance()->webVersion = "2.4.0";
    page->loadUrlEx(webUrl("/pages/ex"));
    QVERIFY(waitForPage("/pages/ex"));
    page->loadUrlEx(webUrl("/pages/ex"));
    page->loadUrl(webUrl("/pages/plain"));
    QVERIFY(waitForPage("/pages/plain"));
    page->loadUrl(webUrl("/pages/plain"));
    QVERIFY(waitForPage("/pages/plain", 2));
    // A request that should not come cannot be waited for, so a surplus one gets half a second to
    // show up before the counts are taken.
    QTest::qWait(500);
    const QJsonArray ex = service.requestsTo("/pages/ex", "web");
    QCOMPARE(ex.size(), 1);
    QCOMPARE(ex.first().toObject().value("query_raw").toString(), QString("ver=2.4.0"));
    QCOMPARE(service.requestsTo("/pages/plain", "web").size(), 2);
}

void TestBrowserPage::pageFunctionsGetExactArguments()
{
    // Holds what would break a script literal if pasted in unescaped: both kinds of quote, a
    // backslash and U+2028, which older JavaScript takes as a line end. The last three bytes are
    // one non-ASCII character in UTF-8.
    const QString taskName = QString::fromUtf8("it's a \\ \"quoted\" name \u2028 \xe5\xad\x97");
    page->getClientVersion();
    page->updateUploadDir(5, 9);
    page->updateTaskDetail(42);
    page->updateLoginState();
    page->updateSystemMsgReadAllState();
    page->prepareCreateTask(taskName, "v'ideo\\.mp4", "sub\".srt", "QUJD");
    // Larger than 32 bits can hold: cut to 32 bits it would arrive as 705032704.
    page->updateAfterTasksCreated(5000000000LL);
    // Only the function called last and the task data are waited for. The other calls are compared
    // without a wait, which relies on them having been recorded by then.
    QTRY_VERIFY_WITH_TIMEOUT(calls("_getTaskListOfProjectPage").size() == 1, 10000);
    QTRY_VERIFY_WITH_TIMEOUT(calls("_getPcTaskBase64OfCreateTask").size() == 1, 10000);
    QCOMPARE(calls("_getClientVersion"), QJsonArray{QJsonArray{GS::version()}});
    // The page receives the two numbers in the opposite order to updateUploadDir(5, 9).
    QCOMPARE(calls("updateDir"), QJsonArray{QJsonArray({9, 5})});
    // The id 42 is not passed on: the page function is called without arguments.
    // _createProjectOfPc below has none either; the task's data travels in
    // _getPcTaskBase64OfCreateTask as one object.
    QCOMPARE(calls("_updatedTaskDetail"), QJsonArray{QJsonArray()});
    QCOMPARE(calls("getAuthorityForIsLogin"), QJsonArray{QJsonArray{true}});
    QCOMPARE(calls("noUnreadSystemMsgNotify"), QJsonArray{QJsonArray()});
    QCOMPARE(calls("_createProjectOfPc"), QJsonArray{QJsonArray()});
    QCOMPARE(calls("_getTaskListOfProjectPage"), QJsonArray{QJsonArray{5000000000.0}});
    const QJsonObject task = calls("_getPcTaskBase64OfCreateTask").first().toArray().first().toObject();
    QCOMPARE(task, (QJsonObject{{"taskName", taskName}, {"videoName", "v'ideo\\.mp4"},
                                {"subtitleName", "sub\".srt"}, {"base64", "QUJD"}}));
}

void TestBrowserPage::tabsOpenAndClose()
{
    auto* bar = page->findChild<CustomTabBar*>("tabBar");
    QVERIFY(bar);
    QCOMPARE(bar->count(), 1);
    // The last remaining tab cannot be closed.
    page->onTabCloseRequested(0);
    QCOMPARE(bar->count(), 1);

    page->addNewTab(webUrl("/pages/second"));
    page->addNewTab(webUrl("/pages/third"));
    QCOMPARE(bar->count(), 3);
    QCOMPARE(bar->currentIndex(), 2);
    QCOMPARE(page->currentUrl(), webUrl("/pages/third"));
    QVERIFY(waitForPage("/pages/third"));

    bar->setCurrentIndex(0);
    QCOMPARE(page->currentUrl(), webUrl("/pages/home"));
    // Closes "second" while "home" is current. "third" moves from index 2 to 1 and becomes
    // current, so the selection follows the place of the closed tab and does not stay on "home".
    page->onTabCloseRequested(1);
    QCOMPARE(bar->count(), 2);
    QCOMPARE(bar->currentIndex(), 1);
    QCOMPARE(page->currentUrl(), webUrl("/pages/third"));
    // The closed view is not gone at once, so the number of views is polled; the bar's count is
    // right immediately.
    QTRY_COMPARE(page->findChildren<CustomBrowser*>().size(), 2);
    QTRY_COMPARE(bar->tabText(0), QString("Bridge page"));

    // A tab closed while it loads.
    page->addNewTab(webUrl("/pages/closing"));
    // No waitForPage() in between, so the view has to be disposed of with its load still under
    // way.
    page->onTabCloseRequested(2);
    QCOMPARE(bar->count(), 2);
    QTRY_COMPARE(page->findChildren<CustomBrowser*>().size(), 2);
}

// `tabs` is also the number of views that must connect. Adding a tab first makes the home tab,
// hence two; loading a link makes the first tab with that link in place of the home address.
void TestBrowserPage::homeTabWaitsForFirstUse_data()
{
    QTest::addColumn<QString>("use");
    QTest::addColumn<int>("tabs");
    QTest::addColumn<QString>("current");
    QTest::newRow("shown") << "show" << 1 << "/pages/home";
    QTest::newRow("link loaded") << "load" << 1 << "/pages/second";
    QTest::newRow("tab added") << "tab" << 2 << "/pages/second";
}

// Until it is used the page holds no web view; the tab then made talks to the program as the
// first one always did, so what the program tells the pages reaches it.
void TestBrowserPage::homeTabWaitsForFirstUse()
{
    QFETCH(QString, use);
    QFETCH(int, tabs);
    QFETCH(QString, current);
    // The page made by init() is alive too and has already reported "connected". Dropping its
    // records leaves the counts below to `late` alone.
    service.clearRequests();
    BrowserPage late;
    late.resize(800, 600);
    QVERIFY(late.findChildren<CustomBrowser*>().isEmpty());
    QVERIFY(late.currentUrl().isEmpty());

    if (use == "show")
        late.show();
    else if (use == "load")
        late.loadUrl(webUrl("/pages/second"));
    else
        late.addNewTab(webUrl("/pages/second"));
    auto* bar = late.findChild<CustomTabBar*>("tabBar");
    QCOMPARE(bar->count(), tabs);
    // A tab's data is its view, and givenUrl is the address that view was handed. With two tabs,
    // index 0 must be the home tab although the added one is current.
    QCOMPARE(bar->tabData(0).value<CustomBrowser*>()->property("givenUrl").toString(),
             tabs == 1 ? webUrl(current) : webUrl("/pages/home"));
    QCOMPARE(late.currentUrl(), webUrl(current));
    QVERIFY(waitForPage(current));
    // Every tab has to be connected before the login state is sent, or one of them would miss the
    // call and the count below would fall short.
    QTRY_VERIFY_WITH_TIMEOUT(calls("connected").size() >= tabs, 10000);
    late.updateLoginState();
    QTRY_COMPARE_WITH_TIMEOUT(calls("getAuthorityForIsLogin").size(), tabs, 10000);
    QCOMPARE(calls("getAuthorityForIsLogin").first(), QJsonValue(QJsonArray{true}));
}

void TestBrowserPage::zoomStopsAtItsLimits()
{
    CustomBrowser* view = currentView();
    view->setZoomFactor(3.0);
    page->on_navZoomInButton_clicked();
    QCOMPARE(view->zoomFactor(), 3.0);
    view->setZoomFactor(2.95);
    page->on_navZoomInButton_clicked();
    QVERIFY(qAbs(view->zoomFactor() - 3.05) < 1e-6);
    view->setZoomFactor(0.5);
    page->on_navZoomOutButton_clicked();
    QCOMPARE(view->zoomFactor(), 0.5);
    view->setZoomFactor(0.55);
    page->on_navZoomOutButton_clicked();
    QVERIFY(qAbs(view->zoomFactor() - 0.45) < 1e-6);
    page->on_navZoomRestoreButton_clicked();
    QCOMPARE(view->zoomFactor(), 1.0);
}

void TestBrowserPage::typedAddressesGetTheirScheme_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("loaded");
    QTest::newRow("no scheme") << "  127.0.0.1:9/typed " << "https://127.0.0.1:9/typed";
    QTest::newRow("capital scheme") << "HTTP://127.0.0.1:9/typed" << "HTTP://127.0.0.1:9/typed";
    QTest::newRow("https") << "https://127.0.0.1:9/x" << "https://127.0.0.1:9/x";
}

void TestBrowserPage::typedAddressesGetTheirScheme()
{
    QFETCH(QString, typed);
    QFETCH(QString, loaded);
    // Set so that the comparison also shows that a typed address gets no `ver` added, unlike one
    // given to loadUrl().
    GS::instance()->webVersion = "2.4.0";
    auto* edit = page->findChild<QLineEdit*>("navUrlEdit");
    edit->setText(typed);
    QTest::keyClick(edit, Qt::Key_Return);
    QCOMPARE(page->currentUrl(), loaded);
}

void TestBrowserPage::droppedFilesReachThePage()
{
    // The view takes drops once this signal has been sent, which the check on acceptDrops() relies
    // on.
    emit GS::instance()->webBridge()->registerDragProxy();
    CustomBrowser* view = currentView();
    QVERIFY(view->acceptDrops());
    auto dropOn = [view](QMimeData* data) {
        QDragEnterEvent enter(QPoint(10, 10), Qt::CopyAction, data, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(view, &enter);
        QDropEvent drop(QPointF(10, 10), Qt::CopyAction, data, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(view, &drop);
    };
    // Dropped first, so the final count of one call also shows that plain text produced none.
    QMimeData text;
    text.setText("just text");
    dropOn(&text);
    QMimeData files;
    files.setUrls({QUrl::fromLocalFile("/home/u/a b.srt"), QUrl::fromLocalFile("/home/u/c'd.ass")});
    dropOn(&files);
    QTRY_COMPARE_WITH_TIMEOUT(calls("dragFile").size(), 1, 10000);
    // First call, first argument: both files arrive together as one list of local paths, with the
    // blank and the quote unchanged.
    QCOMPARE(calls("dragFile").first().toArray().first().toArray(),
             (QJsonArray{"/home/u/a b.srt", "/home/u/c'd.ass"}));
}

// Unsuitable characters become one underscore each, folders are dropped, and a name with nothing
// usable left becomes "_". The collision check comes after that: "a?b.txt" turns into "a_b.txt",
// which exists, so the number goes in before the suffix. The long name has 304 characters and
// keeps 251 plus the 4 of ".txt", which makes 255.
void TestBrowserPage::downloadTargetPath_data()
{
    QTest::addColumn<QString>("suggested");
    QTest::addColumn<QString>("expected");
    QTest::newRow("taken after sanitising") << "a?b.txt" << "a_b (1).txt";
    QTest::newRow("plain") << "c.txt" << "c.txt";
    QTest::newRow("empty") << "" << "_";
    QTest::newRow("folders") << "sub/dir/d.txt" << "d.txt";
    QTest::newRow("climbing") << "../../e.txt" << "e.txt";
    QTest::newRow("only dots") << ".." << "_";
    QTest::newRow("control characters") << QString("f\x01\ng.txt") << "f__g.txt";
    // Cut to the 255 bytes a Linux file system takes, the suffix kept.
    QTest::newRow("long") << QString(300, 'x') + ".txt" << QString(251, 'x') + ".txt";
}

void TestBrowserPage::downloadTargetPath()
{
    QFETCH(QString, suggested);
    QFETCH(QString, expected);
    QFile taken(userData.filePath("a_b.txt"));
    QVERIFY(taken.open(QIODevice::WriteOnly));
    taken.close();
    const QString path = BrowserPage::downloadTargetPath(suggested);
    // The file must lie directly in the user data folder, also for names that contain folders or
    // climb out with "..".
    QCOMPARE(QFileInfo(path).absolutePath(), QFileInfo(userData.path()).absoluteFilePath());
    QCOMPARE(QFileInfo(path).fileName(), expected);
}

void TestBrowserPage::pageDownloadReachesTheSignal()
{
    service.addFile("/files/report.srt", "1\n00:00:01,000 --> 00:00:02,000\nx\n");
    // Occupies the plain name, so the path in the signal has to be the numbered one.
    QFile taken(userData.filePath("report.srt"));
    QVERIFY(taken.open(QIODevice::WriteOnly));
    taken.close();
    QSignalSpy downloads(page.get(), &BrowserPage::downloadAttachment);
    // Cancels the download as soon as it is announced, as only the signal's address and target
    // path are of interest.
    connect(page.get(), &BrowserPage::downloadAttachment, this,
            [](const QString&, const QString&, QWebEngineDownloadItem* item) { item->cancel(); });
    currentView()->page()->download(QUrl(webUrl("/files/report.srt")));
    QTRY_COMPARE_WITH_TIMEOUT(downloads.count(), 1, 10000);
    QCOMPARE(downloads.first().value(0).toString(), webUrl("/files/report.srt"));
    QCOMPARE(downloads.first().value(1).toString(), userData.filePath("report (1).srt"));
}

int main(int argc, char** argv)
{
    // Qt WebEngine needs this attribute, and it has to be set before the application object
    // exists, which is why QTEST_MAIN is not used.
    QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts);
    QApplication app(argc, argv);
    TestBrowserPage test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_browserpage.moc"
