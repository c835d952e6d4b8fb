// The main window joined to the services the settings store brings up at start: the web bridge
// of the service's pages and the push channel.

#include "Frames/edit/subtitleeditpage.h"
#include "app/appsettingshost.h"
#include "core/globalsettings.h"
#include "app/mainwindow.h"
#include "net/webbridge.h"
#include "net/websocketclient.h"
#include "tests/support/mainwindowtesting.h"

#include <QJsonDocument>
#include <QJsonObject>
#include <QSignalSpy>
#include <QToolButton>
#include <QtTest>

// All cases share one window, so init() returns it to the start tab and empties the recorded boxes
// before each of them. The services are driven by emitting their signals directly, without a web
// page or a server.
class TestMainWindowServices : public QObject {
    Q_OBJECT

private slots:
    void initTestCase()
    {
        // The order matters: the host is installed before the settings start up, and the window is
        // built last, when the bridge and the push channel it connects to exist.
        AppSettingsHost::install();
        GlobalSettings::instance()->init();
        QVERIFY(GlobalSettings::instance()->webBridge());
        pointWebPagesAtClosedPort();
        m_window = new MainWindow;
    }
    void cleanupTestCase() { delete m_window; }
    void init()
    {
        m_window->switchTab(ZORVU::StartTab);
        m_boxes.clear();
    }

    void aiPageRequestsFromWebPages_data()
    {
        QTest::addColumn<int>("pageType");
        // Index 0 is the start tab set by init(), so a row expecting 0 says that the request led
        // nowhere.
        QTest::addColumn<int>("stackIndex");
        QTest::addColumn<bool>("translationClicked");
        QTest::addColumn<QStringList>("questions");
        const QStringList none;
        QTest::newRow("AI subtitle generation") << 0 << 10 << false << none;
        QTest::newRow("burnt-in recognition") << 1 << 9 << false << none;
        QTest::newRow("AI translation in the editor") << 2 << 1 << true << none;
        // The login question is answered 0, a refusal, so the window stays on the start tab. This
        // row needs a logged-out account.
        QTest::newRow("smart dubbing") << 3 << 11 << false << none;
        QTest::newRow("forced alignment asks for a login first")
            << 4 << 0 << false << QStringList{"You should log in first. Log in?"};
        QTest::newRow("unknown page") << 9 << 0 << false << none;
    }
    void aiPageRequestsFromWebPages()
    {
        QFETCH(int, pageType);
        QFETCH(int, stackIndex);
        QFETCH(bool, translationClicked);
        QFETCH(QStringList, questions);
        MainWindowParts parts(m_window);
        // Page type 2 must do more than show the editor: it also clicks the translation button
        // there, once, and the other types must leave that button alone.
        QSignalSpy clicked(parts.editPage()->aiTransButton(), &QToolButton::clicked);
        m_boxes.answers = {0};

        emit GlobalSettings::instance()->webBridge()->openAIPage(pageType);

        QCOMPARE(parts.stack()->currentIndex(), stackIndex);
        QCOMPARE(clicked.count(), translationClicked ? 1 : 0);
        QCOMPARE(m_boxes.texts, questions);
    }

    void unreadMarkFollowsPushChannelAndWebPages()
    {
        MainWindowParts parts(m_window);
        emit GlobalSettings::instance()->webSocketClient()->hasUnreadMessages();
        // The window is never shown here, so isVisible() would be false either way; isHidden()
        // reads the mark's own state.
        QVERIFY(!parts.unreadMark()->isHidden());
        emit GlobalSettings::instance()->webBridge()->noUnreadSystemMsg();
        QVERIFY(parts.unreadMark()->isHidden());
    }

    void loginAndLogoutFromTheWebPages()
    {
        WebBridge* bridge = GlobalSettings::instance()->webBridge();
        // The reply nests the account under "data". The label joins name and number: "ann01" and
        // 42 give "ann01(42)".
        emit bridge->loginSuccess(QJsonDocument(
            QJsonObject{{"data", QJsonObject{{"userName", "ann01"}, {"mid", 42}}}}));
        QVERIFY(GlobalSettings::instance()->hasLogin());
        QCOMPARE(GlobalSettings::instance()->userLabel, QStringLiteral("ann01(42)"));
        emit bridge->logout();
        QVERIFY(!GlobalSettings::instance()->hasLogin());
        // -1 is the number of no member, so a logout must put it back and not just clear the login
        // state.
        QCOMPARE(GlobalSettings::instance()->memberId, qint64(-1));
    }

private:
    BoxScript m_boxes;
    MainWindow* m_window = nullptr;
};

QTEST_MAIN(TestMainWindowServices)
#include "tst_mainwindow_services.moc"
