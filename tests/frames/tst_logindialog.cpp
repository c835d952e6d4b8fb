// The login dialog against a stand-in login page: a login ends exec Accepted, listeners see it
// in connection order, the page sizes the dialog and F5 brings the login page back.

#include "Frames/start/logindialog.h"
#include "app/appsettingshost.h"
#include "core/globalsettings.h"
#include "net/webbridge.h"
#include "tests/support/fakeservice.h"
#include "tests/support/messagelog.h"

#include <QScreen>
#include <QShortcut>
#include <QSignalSpy>
#include <QTimer>
#include <QWebEnginePage>
#include <QWebEngineView>
#include <QtTest>

namespace {

using GS = GlobalSettings;

const char kLoginPath[] = "/pages/login";

} // namespace

class TestLoginDialog : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void form();
    void loginEndsExecAccepted();
    void listenersSeeTheLoginInConnectionOrder();
    void pageSizesTheDialogAndF5RestoresIt();
    void pageSizeStaysWithinBounds_data();
    void pageSizeStaysWithinBounds();

private:
    bool waitForLoginPages(int count);
    void notifyFromPage(LoginDialog& dialog, const QString& message);
    bool waitForChannel(LoginDialog& dialog);

    FakeService service;
};

void TestLoginDialog::initTestCase()
{
    if (qEnvironmentVariableIsEmpty("DISPLAY"))
        QSKIP("the web engine needs a display; run under xvfb-run");
    QVERIFY(service.start());
    GS* settings = GS::instance();
    AppSettingsHost::install();
    settings->init();
    settings->setValue(GS::MainHost, service.webUrl());
    settings->setValue(GS::LoginUrl, service.webUrl() + kLoginPath);
}

void TestLoginDialog::init()
{
    if (GS::instance()->hasLogin())
        GS::instance()->setLoggedOut();
    service.clearRequests();
}

bool TestLoginDialog::waitForLoginPages(int count)
{
    QElapsedTimer clock;
    clock.start();
    while (clock.elapsed() < 20000) {
        if (service.requestsTo(kLoginPath, "web").size() >= count)
            return true;
        QTest::qWait(50);
    }
    return false;
}

bool TestLoginDialog::waitForChannel(LoginDialog& dialog)
{
    auto* view = dialog.findChild<QWebEngineView*>("loginView");
    for (int i = 0; i < 400; ++i) {
        QVariant ready;
        bool answered = false;
        view->page()->runJavaScript("bridge !== null", [&](const QVariant& value) {
            ready = value;
            answered = true;
        });
        for (int wait = 0; wait < 100 && !answered; ++wait)
            QTest::qWait(50);
        if (ready.toBool())
            return true;
        QTest::qWait(50);
    }
    return false;
}

void TestLoginDialog::notifyFromPage(LoginDialog& dialog, const QString& message)
{
    auto* view = dialog.findChild<QWebEngineView*>("loginView");
    // The message travels as a JSON string literal, so it reaches the page unchanged.
    const QString literal =
        QString::fromUtf8(QJsonDocument(QJsonArray{message}).toJson(QJsonDocument::Compact)).mid(1).chopped(1);
    view->page()->runJavaScript(QStringLiteral("sendNotify(%1);").arg(literal));
}

void TestLoginDialog::form()
{
    LoginDialog dialog;
    QCOMPARE(dialog.size(), QSize(423, 334));
    QCOMPARE(dialog.minimumSize(), dialog.maximumSize());
    QCOMPARE(dialog.windowTitle(), QString("login"));
    QVERIFY(!(dialog.windowFlags() & Qt::WindowContextHelpButtonHint));
    QVERIFY(dialog.windowFlags() & Qt::WindowCloseButtonHint);
    auto* view = dialog.findChild<QWebEngineView*>("loginView");
    QVERIFY(view);
    QCOMPARE(view->contextMenuPolicy(), Qt::NoContextMenu);
    // The page loads at construction, before anybody opens the dialog.
    QVERIFY(waitForLoginPages(1));
}

void TestLoginDialog::loginEndsExecAccepted()
{
    LoginDialog dialog;
    QVERIFY(waitForChannel(dialog));
    QTimer::singleShot(0, this, [&] {
        notifyFromPage(dialog, R"({"action":"loginSuccess","data":{"mid":5}})");
    });
    QTimer::singleShot(15000, &dialog, &QDialog::reject);
    QCOMPARE(dialog.exec(), int(QDialog::Accepted));
    // A fresh login page for the next opening.
    QVERIFY(waitForLoginPages(2));
}

void TestLoginDialog::listenersSeeTheLoginInConnectionOrder()
{
    WebBridge* bridge = GS::instance()->webBridge();
    QStringList order;
    auto* context = new QObject(this);
    connect(bridge, &WebBridge::loginSuccess, context, [&] {
        order << QStringLiteral("stand-in, logged in: %1").arg(GS::instance()->hasLogin());
    });
    LoginDialog* mainDialog = nullptr;
    // Acts as the main window's handler: records the user and hides the main window's dialog.
    connect(bridge, &WebBridge::loginSuccess, context, [&] {
        order << QStringLiteral("handler");
        GS::instance()->setLoggedIn();
        if (mainDialog)
            mainDialog->hide();
    });
    LoginDialog dialog;
    mainDialog = &dialog;
    QVERIFY(waitForChannel(dialog));
    service.clearRequests();
    QTimer::singleShot(0, this, [&] { notifyFromPage(dialog, R"({"action":"loginSuccess","data":{"mid":5}})"); });
    QTimer::singleShot(15000, &dialog, &QDialog::reject);
    QCOMPARE(dialog.exec(), int(QDialog::Rejected));
    delete context;
    // Hidden by the handler, the dialog's exec returned Rejected.
    QCOMPARE(order, (QStringList{"stand-in, logged in: 0", "handler"}));
    // The main window's dialog saw a logged-in user and did not reload its page.
    QTest::qWait(500);
    QCOMPARE(service.requestsTo(kLoginPath, "web").size(), 0);
}

void TestLoginDialog::pageSizesTheDialogAndF5RestoresIt()
{
    LoginDialog dialog;
    QVERIFY(waitForChannel(dialog));
    notifyFromPage(dialog, R"({"action":"loginResize","width":600,"height":500})");
    QTRY_COMPARE_WITH_TIMEOUT(dialog.size(), QSize(600, 500), 5000);
    QCOMPARE(dialog.minimumSize(), QSize(600, 500));
    QCOMPARE(dialog.maximumSize(), QSize(600, 500));

    service.clearRequests();
    GS::instance()->setValue(GS::LoginUrl, service.webUrl() + kLoginPath + QStringLiteral("?again=1"));
    QShortcut* refresh = nullptr;
    for (QShortcut* shortcut : dialog.findChildren<QShortcut*>()) {
        if (shortcut->key() == QKeySequence(Qt::Key_F5))
            refresh = shortcut;
    }
    QVERIFY(refresh);
    emit refresh->activated();
    QCOMPARE(dialog.size(), QSize(423, 334));
    QVERIFY(waitForLoginPages(1));
    QCOMPARE(service.requestsTo(kLoginPath, "web").first().toObject().value("query_raw").toString(),
             QString("again=1"));
    GS::instance()->setValue(GS::LoginUrl, service.webUrl() + kLoginPath);
}

void TestLoginDialog::pageSizeStaysWithinBounds_data()
{
    QTest::addColumn<QSize>("asked");
    QTest::addColumn<QSize>("given"); // a side of -1 takes the screen's available side
    QTest::newRow("nothing") << QSize(0, 0) << QSize(200, 200);
    QTest::newRow("negative") << QSize(-40, 450) << QSize(200, 450);
    QTest::newRow("small") << QSize(199, 201) << QSize(200, 201);
    QTest::newRow("fits") << QSize(600, 500) << QSize(600, 500);
    QTest::newRow("huge") << QSize(30000, 30000) << QSize(-1, -1);
    QTest::newRow("wide") << QSize(30000, 300) << QSize(-1, 300);
}

void TestLoginDialog::pageSizeStaysWithinBounds()
{
    QFETCH(QSize, asked);
    QFETCH(QSize, given);
    LoginDialog dialog;
    const QSize available = dialog.screen()->availableSize();
    if (given.width() < 0)
        given.setWidth(available.width());
    if (given.height() < 0)
        given.setHeight(available.height());
    MessageLog log;
    emit GS::instance()->webBridge()->loginPageResize(asked.width(), asked.height());
    QVERIFY(log.lines().contains(QStringLiteral("LoginDialog: the login page asks for %1 x %2")
                                     .arg(asked.width()).arg(asked.height())));
    QCOMPARE(dialog.size(), given);
    QCOMPARE(dialog.minimumSize(), given);
    QCOMPARE(dialog.maximumSize(), given);
}

int main(int argc, char** argv)
{
    QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts);
    QApplication app(argc, argv);
    TestLoginDialog test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_logindialog.moc"
