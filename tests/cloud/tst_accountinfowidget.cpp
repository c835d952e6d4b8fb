// The account panel: its business types, quota texts, login view, refreshes and guide links,
// reached from a stand-in main window through the registered window object.

#include "../support/catchrealboxes.h"
#include "../support/standinsession.h"

#include "Frames/cloud/accountinfowidget.h"

#include <QLabel>
#include <QPushButton>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QtTest>

namespace {

using GS = GlobalSettings;

// The main window's account signals and slots, as the panel finds them by name.
class StandInWindow : public QObject {
    Q_OBJECT
public:
    // Holds the link numbers in click order, which lets a test compare a whole sequence of clicks
    // at once. init() empties it before each test.
    QList<int> openedLinks;
    // Unlike openedLinks, the two counters run on across tests, so a check for exactly one login
    // holds only while a single test clicks the login button.
    int logins = 0;
    int logouts = 0;

signals:
    // Since the match is by name, a signal or slot renamed here still compiles and shows up only
    // as a failing test.
    void loginSuccessNotify(const QString& userInfo, const QString& facePath, bool showGptButton);
    void logoutNotify();
    void refreshAccountInfo(int accountInfoType);

public slots:
    void onLogin() { ++logins; }
    void onLogout() { ++logouts; }
    void openGuideLink(GuideSubLinkType link) { openedLinks << int(link); }
};

} // namespace

class TestAccountInfoWidget : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void businessTypes_data();
    void businessTypes();
    void quotaTexts_data();
    void quotaTexts();
    void refreshOnlyForOwnBusiness();
    void loginAndLogoutView();
    void unreadableAvatarIsTransparent();
    void guideButtonsSendTheirLink();

private:
    // Finds children by object name, so those names are part of what the tests rely on. An unknown
    // name gives null, which the callers use without a check.
    QLabel* label(const char* name) { return m_panel->findChild<QLabel*>(name); }
    QPushButton* button(const char* name) { return m_panel->findChild<QPushButton*>(name); }
    // Counts since the last clearRequests(), which init() calls.
    int summaryRequests() { return m_service.requestsTo("/memberAccount/accountSummary").size(); }

    FakeService m_service;
    // Must be empty after each test, or cleanup() fails that test and prints the collected texts.
    QStringList m_escaped;
    StandInWindow m_window;
    // Has no parent, so cleanup() must delete it.
    AccountInfoWidget* m_panel = nullptr;
};

void TestAccountInfoWidget::initTestCase()
{
    catchRealBoxes(m_escaped);
    QVERIFY(m_service.start());
    useStandInApi(m_service);
    // Set once for the class, before init() builds the first panel. The window is a member of the
    // test object and so outlives each panel.
    AccountInfoWidget::setMainWindow(&m_window);
}

void TestAccountInfoWidget::init()
{
    // Clearing comes before the panel is built, so that anything requested during construction
    // belongs to this test.
    m_service.clearRequests();
    m_service.clearReplies();
    m_window.openedLinks.clear();
    m_panel = new AccountInfoWidget;
}

void TestAccountInfoWidget::cleanup()
{
    delete m_panel;
    m_panel = nullptr;
    QVERIFY2(m_escaped.isEmpty(), qPrintable(m_escaped.join('|')));
}

void TestAccountInfoWidget::businessTypes_data()
{
    QTest::addColumn<int>("type");
    QTest::addColumn<QString>("title");
    QTest::addColumn<bool>("recordShown");
    // A QVariant and not an int, because an invalid value stands for a button whose linkUrl
    // property was not set.
    QTest::addColumn<QVariant>("tutorialLink");
    QTest::addColumn<QVariant>("learnLink");
    QTest::addColumn<QString>("learnText");
    QTest::addColumn<QString>("remain");

    const QString human = QStringLiteral("Learn about official human translation services");
    QTest::newRow("AI subtitles") << 1 << "AI translate duration" << true << QVariant(12)
                                  << QVariant(27) << human << "-- minute";
    QTest::newRow("machine translation") << 2 << "Machine translate duration" << false
                                         << QVariant() << QVariant() << "Learn about"
                                         << "-- character";
    QTest::newRow("burnt-in recognition") << 3 << "AI grab duration" << false << QVariant(11)
                                          << QVariant(27) << human << "-- minute";
    QTest::newRow("smart dubbing") << 4 << "Smart dubbing duration" << false << QVariant(16)
                                   << QVariant(28)
                                   << "Learn about official voice dubbing services" << "-- minute";
    // Type -1 keeps the bracketed texts and carries no tutorial or learn link. A refresh in this
    // state is expected to send no request.
    QTest::newRow("not set") << -1 << "[title]" << true << QVariant() << QVariant()
                             << "Learn about" << "[remain text 1]";
}

void TestAccountInfoWidget::businessTypes()
{
    QFETCH(int, type);
    QFETCH(QString, title);
    QFETCH(bool, recordShown);
    QFETCH(QVariant, tutorialLink);
    QFETCH(QVariant, learnLink);
    QFETCH(QString, learnText);
    QFETCH(QString, remain);

    m_panel->setBusinessType(type);
    QCOMPARE(m_panel->businessType(), type);
    QCOMPARE(label("titleLabel")->text(), title);
    // The panel is never shown, so isVisible() would be false for every child. isVisibleTo() tells
    // whether the child would appear if the panel did.
    QCOMPARE(button("recordButton")->isVisibleTo(m_panel), recordShown);
    QCOMPARE(button("tutorialButton")->property("linkUrl"), tutorialLink);
    QCOMPARE(button("learnAboutButton")->property("linkUrl"), learnLink);
    QCOMPARE(button("learnAboutButton")->text(), learnText);
    // The account centre link is 25 in each row, whatever the business type.
    QCOMPARE(button("accountCenterButton")->property("linkUrl"), QVariant(25));
    QCOMPARE(label("remainLabel0")->text(), remain);
    QVERIFY(!button("logoutButton")->isVisibleTo(m_panel));

    m_panel->onRefreshAccountInfo();
    // The request reaches the service through the event loop, hence the polling compare.
    QTRY_COMPARE(summaryRequests(), type == -1 ? 0 : 1);
}

void TestAccountInfoWidget::quotaTexts_data()
{
    QTest::addColumn<int>("type");
    QTest::addColumn<QJsonObject>("reply");
    QTest::addColumn<QString>("remain0");
    QTest::addColumn<QString>("remain1");

    // The first label shows the sum, 30 + 15 = 45, and the second shows the two parts.
    QTest::newRow("dubbing 30 and 15")
        << 4 << QJsonObject{{"data", QJsonObject{{"freeAvailable", 30}, {"payAvailable", 15}}}}
        << "remain 45 minute" << "remain free : 30 minute\n remain pay : 15 minute";
    // 1200 + 30000 gives 31,200. The commas come from the locale that quotaTexts() sets on the
    // panel.
    QTest::newRow("group separators")
        << 2
        << QJsonObject{{"data", QJsonObject{{"freeAvailable", 1200}, {"payAvailable", 30000}}}}
        << "remain 31,200 character" << "remain free : 1,200 character\n remain pay : 30,000 character";
    // Failures and replies of the wrong shape keep the texts or show zeros, never a box.
    QTest::newRow("refused") << 1 << QJsonObject{{"code", 500}, {"desc", "busy"}} << "-- minute"
                             << "remain free : -- minute\n remain pay : -- minute";
    const QString unknown = QStringLiteral("remain free : -- minute\n remain pay : -- minute");
    QTest::newRow("data not an object") << 1 << QJsonObject{{"data", "12"}} << "-- minute"
                                        << unknown;
    // With one of the two numbers absent no partial sum is shown: the 3 that did arrive is dropped
    // too.
    QTest::newRow("member missing")
        << 1 << QJsonObject{{"data", QJsonObject{{"freeAvailable", 3}}}} << "-- minute" << unknown;
    // A number sent as a string is not converted, and the valid payAvailable of 1 is not shown
    // either.
    QTest::newRow("member of the wrong type")
        << 1 << QJsonObject{{"data", QJsonObject{{"freeAvailable", "3"}, {"payAvailable", 1}}}}
        << "-- minute" << unknown;
}

void TestAccountInfoWidget::quotaTexts()
{
    QFETCH(int, type);
    QFETCH(QJsonObject, reply);
    QFETCH(QString, remain0);
    QFETCH(QString, remain1);
    // Fixes the group separator, so the expected texts do not depend on the machine's own locale.
    m_panel->setLocale(QLocale(QLocale::English, QLocale::UnitedStates));
    m_service.setReply("/memberAccount/accountSummary", reply);
    m_panel->setBusinessType(type);

    emit m_window.refreshAccountInfo(type);
    // Waits for the request first, then for the label, because the reply is handled later than the
    // request is seen.
    QTRY_COMPARE(summaryRequests(), 1);
    const QJsonArray sent = m_service.requestsTo("/memberAccount/accountSummary");
    QCOMPARE(FakeService::field(sent.first(), "form", "businessType"), QString::number(type));
    QTRY_COMPARE(label("remainLabel0")->text(), remain0);
    // Read without polling, so the panel has to set both labels while handling the same reply.
    QCOMPARE(label("remainLabel1")->text(), remain1);
}

// Of the three types announced, 1, -1 and 3, only the 3 equals the panel's own type and may cause
// a request.
void TestAccountInfoWidget::refreshOnlyForOwnBusiness()
{
    m_panel->setBusinessType(3);
    emit m_window.refreshAccountInfo(1);
    emit m_window.refreshAccountInfo(-1);
    emit m_window.refreshAccountInfo(3);
    QTRY_COMPARE(summaryRequests(), 1);
    // Gives a surplus request time to arrive, since the first compare passes as soon as the count
    // reaches 1.
    QTest::qWait(50);
    QCOMPARE(summaryRequests(), 1);
}

void TestAccountInfoWidget::loginAndLogoutView()
{
    m_panel->setBusinessType(1);
    QSignalSpy loggedIn(m_panel, &AccountInfoWidget::loginSuccessNotify);
    QSignalSpy loggedOut(m_panel, &AccountInfoWidget::logoutSuccessNotify);
    QVERIFY(button("loginButton")->isVisibleTo(m_panel));
    QVERIFY(!label("nameLabel")->isVisibleTo(m_panel));

    emit m_window.loginSuccessNotify(QStringLiteral("Ann"), QString(), true);
    QCOMPARE(loggedIn.count(), 1);
    QCOMPARE(label("nameLabel")->text(), QStringLiteral("Ann"));
    QVERIFY(label("nameLabel")->isVisibleTo(m_panel));
    QVERIFY(!button("loginButton")->isVisibleTo(m_panel));
    // The login itself asks for the quota; no refreshAccountInfo signal was sent here.
    QTRY_COMPARE(summaryRequests(), 1);

    emit m_window.logoutNotify();
    QCOMPARE(loggedOut.count(), 1);
    QVERIFY(button("loginButton")->isVisibleTo(m_panel));
    // Logging out puts the quota text back to its unknown form.
    QCOMPARE(label("remainLabel0")->text(), QStringLiteral("-- minute"));

    QTest::mouseClick(button("loginButton"), Qt::LeftButton);
    QCOMPARE(m_window.logins, 1);
}

void TestAccountInfoWidget::unreadableAvatarIsTransparent()
{
    QTemporaryDir dir;
    const QString broken = dir.filePath(QStringLiteral("face.png"));
    QFile file(broken);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write("not a picture");
    // Closed before the signal is sent, so the bytes are on disk when the panel reads the path.
    file.close();
    emit m_window.loginSuccessNotify(QStringLiteral("Bo"), broken, false);
    const QImage avatar = label("imageLabel")->pixmap(Qt::ReturnByValue).toImage();
    QCOMPARE(avatar.size(), QSize(60, 60));
    // The broken picture still yields a pixmap of the full 60 x 60 size, but its centre is fully
    // transparent.
    QCOMPARE(qAlpha(avatar.pixel(30, 30)), 0);

    // The face is larger than the label and square, so the test covers both the scaling to 60 x 60
    // and the round cut.
    QImage face(90, 90, QImage::Format_ARGB32);
    face.fill(Qt::red);
    const QString good = dir.filePath(QStringLiteral("good.png"));
    QVERIFY(face.save(good));
    emit m_window.loginSuccessNotify(QStringLiteral("Bo"), good, false);
    const QImage round = label("imageLabel")->pixmap(Qt::ReturnByValue).toImage();
    QCOMPARE(QColor(round.pixel(30, 30)), QColor(Qt::red));
    // Pixel (1, 1) lies about 41 pixels from the centre at (30, 30), outside the radius of 30, so
    // it has to be transparent.
    QCOMPARE(qAlpha(round.pixel(1, 1)), 0);
}

void TestAccountInfoWidget::guideButtonsSendTheirLink()
{
    m_panel->setBusinessType(2);
    for (const char* name : {"accountCenterButton", "tutorialButton", "learnAboutButton"})
        QTest::mouseClick(button(name), Qt::LeftButton);
    m_panel->setBusinessType(1);
    for (const char* name : {"tutorialButton", "recordButton", "learnAboutButton"})
        QTest::mouseClick(button(name), Qt::LeftButton);
    // Type 2 sets no tutorial or learn link, so those two clicks send 0 after the 25 of the
    // account centre. Type 1 then sends 12, 26 for the record button and 27.
    QCOMPARE(m_window.openedLinks, QList<int>({25, 0, 0, 12, 26, 27}));
}

QTEST_MAIN(TestAccountInfoWidget)
#include "tst_accountinfowidget.moc"
