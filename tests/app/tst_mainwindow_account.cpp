// The main window's account corner against the stand-in service: login and logout, the unread
// mark, the transfer indicators with their pop-ups, and the update check after the splash screen.

#include "Frames/cloud/accountinfowidget.h"
#include "Frames/start/logindialog.h"
#include "Frames/start/splashscreen.h"
#include "core/globalsettings.h"
#include "net/filetransferserver.h"
#include "net/serverrequest_requests.h"
#include "tests/support/fakeservice.h"
#include "tests/support/mainwindowtesting.h"
#include "tests/support/messagelog.h"
#include "tests/support/transferrecords.h"

#include <QApplication>
#include <QFileInfo>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLabel>
#include <QPushButton>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <memory>

namespace {

// Wraps the user fields in the envelope the window's login handler takes: code 200, desc, and the
// fields themselves under "data". Tests vary only the inner object.
QJsonDocument loginReply(const QJsonObject& data)
{
    return QJsonDocument(QJsonObject{{"code", 200}, {"desc", "success"}, {"data", data}});
}

// A user with a value for each field the login tests read. The mid needs more than 32 bits, so a
// cut to int anywhere on the way would show, yet it lies below 2^53, so a JSON number held as a
// double keeps it exact. Callers pass empty strings for the names to try the fallback, and replace
// "pic" to try a download.
QJsonObject fullUser(const QString& realName, const QString& nickname, const QString& userName)
{
    return {{"realName", realName},     {"nickname", nickname},    {"userName", userName},
            {"mid", qint64(9007199254740)},   {"mAuthority", 2},          {"mRole", 3},
            {"certStatus", 1},          {"qcUserSign", "sign-1"},   {"pic", ""},
            {"showGptButton", true},    {"hasTtsPermission", true}};
}

} // namespace

// Drives a real MainWindow against a local fake service, with message boxes answered from a script
// and log lines captured. QTest calls init and cleanup around each data row, so each row gets its
// own window, while the service, the box script and the log live for the whole run and are emptied
// in init. Account state sits in the GlobalSettings singleton, not in the window, so cleanup has
// to reset it. Requests are asynchronous: tests wait for a log line or a recorded request before
// they check what a reply changed.
class TestMainWindowAccount : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void init();
    void cleanup();

    void loginFillsTheUserFields_data();
    void loginFillsTheUserFields();
    void avatarArrivesWithoutHoldingUpTheLogin();
    void absentNumbersReadAsMinusOne();
    void secondOrEmptyLoginChangesNothing();
    void logout_data();
    void logout();
    void logoutWhileLoggedOutOpensTheLoginDialog();
    void checkLoginOffersTheLogin_data();
    void checkLoginOffersTheLogin();
    void loginStateEnablesTheMessageButton();
    void unreadMark();
    void collapseButtonAsksForTheToolbar();
    void cornerLayoutFollowsTheTransfers();
    void overallProgress_data();
    void overallProgress();
    void updateCheckRunsOnceWhenTheSplashCloses();
    void welcomeBoxFollowsTheSplash();
    void aiPageAccountPanelFollowsTheWindow();
    void latePagesAccountPanelsKnowTheLoginWheneverMade_data();
    void latePagesAccountPanelsKnowTheLoginWheneverMade();

private:
    // Hands the reply straight to the window's handler, so no dialog and no login request take
    // part.
    void login(const QJsonObject& data);
    // Needed for actions that open a modal login dialog, which would otherwise block the test
    // until someone closed it.
    int runLoginDialogClosed(const std::function<void()>& action);

    // Installed while the test logger runs, which has its own handler.
    std::unique_ptr<MessageLog> m_log;
    FakeService m_service;
    BoxScript m_boxes;
    MainWindow* m_window = nullptr;
};

void TestMainWindowAccount::initTestCase()
{
    // The settings' set-up makes the local store the transfer page restores from.
    TransferRecords::storage();
    m_log = std::make_unique<MessageLog>();
    // The service has to run before its apiUrl is stored as the request host below. If it fails to
    // start, QVERIFY leaves this function and QTest runs none of the tests.
    QVERIFY(m_service.start());
    GlobalSettings* settings = GlobalSettings::instance();
    pointWebPagesAtClosedPort();
    settings->setValue(GlobalSettings::RequestHost, m_service.apiUrl());
    settings->setValue(GlobalSettings::UpdateCheckKey, FakeService::updateCheckKey());
    settings->setValue(GlobalSettings::CookieMatchDomain, QStringLiteral("127.0.0.1"));
}

void TestMainWindowAccount::cleanupTestCase()
{
    // Released here because the test object itself is destroyed only after QTest has finished the
    // run, when the test logger is no longer in place.
    m_log.reset();
}

void TestMainWindowAccount::init()
{
    // Settings outlast a window, so the stored state is emptied before the new window is made and
    // cannot carry over from an earlier row.
    GlobalSettings::instance()->setValue(GlobalSettings::UiState, QString());
    m_service.clearRequests();
    m_service.clearReplies();
    m_boxes.clear();
    m_log->clear();
    // Made last, after the clearing above, so requests, boxes and log lines that come from the
    // construction itself are kept for the test.
    m_window = new MainWindow;
}

void TestMainWindowAccount::cleanup()
{
    // The window goes first: it reacts to login changes in the settings, as the message button
    // test shows, so the account is reset only when no window is left to respond. Cleanup also
    // runs after a failed test, which is why the reset is here and not at the end of the tests.
    delete m_window;
    m_window = nullptr;
    TransferRecords::clear();
    resetAccount();
}

void TestMainWindowAccount::login(const QJsonObject& data)
{
    m_window->onLoginSuccessNotify(loginReply(data));
    // A failure here returns from this helper only; it is recorded, but the calling test carries
    // on with its next line.
    QVERIFY(GlobalSettings::instance()->hasLogin());
}

// Runs the action while a timer rejects the login dialog it opens; answers how many opened.
int TestMainWindowAccount::runLoginDialogClosed(const std::function<void()>& action)
{
    int opened = 0;
    QTimer closer;
    // The zero interval makes the timer fire whenever an event loop is idle, including the nested
    // loop of a modal dialog opened by the action. Rejecting the dialog hides it, so it is no
    // longer the active modal widget at the next tick and is counted once. Other modal widgets are
    // left alone.
    connect(&closer, &QTimer::timeout, this, [&] {
        if (auto* dialog = qobject_cast<LoginDialog*>(QApplication::activeModalWidget())) {
            ++opened;
            dialog->reject();
        }
    });
    closer.start(0);
    action();
    // Only dialogs that run while the action is still on the stack are counted; one opened later
    // from the event loop would be missed and left open.
    closer.stop();
    return opened;
}

void TestMainWindowAccount::loginFillsTheUserFields_data()
{
    QTest::addColumn<QJsonObject>("user");
    QTest::addColumn<QString>("displayName");
    QTest::addColumn<QJsonObject>("infoRule");
    QTest::addColumn<bool>("contracted");

    // The get_info answers differ in isSignTranslate alone: 1 must read as contracted and 0 as
    // not. The failing answer carries no such field and must leave the flag false.
    const QJsonObject contracted{{"data", QJsonObject{{"isSignTranslate", 1}}}};
    const QJsonObject plain{{"data", QJsonObject{{"isSignTranslate", 0}}}};
    const QJsonObject failing{{"code", 500}, {"desc", "busy"}};
    // The three rows walk down the order of names: realName wins, an empty one gives way to
    // nickname, and when both are empty userName is shown.
    QTest::newRow("real name first")
        << fullUser("Ann Lee", "annie", "ann01") << "Ann Lee" << contracted << true;
    QTest::newRow("nickname without a real name")
        << fullUser("", "annie", "ann01") << "annie" << plain << false;
    QTest::newRow("user name when both are empty")
        << fullUser("", "", "ann01") << "ann01" << failing << false;
}

void TestMainWindowAccount::loginFillsTheUserFields()
{
    QFETCH(QJsonObject, user);
    QFETCH(QString, displayName);
    QFETCH(QJsonObject, infoRule);
    QFETCH(bool, contracted);
    // Has to be set before the login, because the login itself sends the get_info request.
    m_service.setReply(QStringLiteral("/member/get_info"), infoRule);
    QSignalSpy notified(m_window, &MainWindow::loginSuccessNotify);
    MainWindowParts parts(m_window);

    login(user);

    GlobalSettings* settings = GlobalSettings::instance();
    QCOMPARE(settings->userName, displayName);
    QCOMPARE(settings->memberId, qint64(9007199254740));
    // The label is the chosen display name followed by the member id in brackets, so the first row
    // expects "Ann Lee(9007199254740)".
    QCOMPARE(settings->userLabel, displayName + "(9007199254740)");
    QCOMPARE(settings->memberAuthority, 2);
    QCOMPARE(settings->memberRole, 3);
    QCOMPARE(settings->certStatus, 1);
    QVERIFY(settings->hasTtsPermission());
    QCOMPARE(parts.startPage()->memberId(), qint64(9007199254740));
    QVERIFY(parts.button("systemMsgButton")->isEnabled());
    QCOMPARE(notified.count(), 1);
    QCOMPARE(notified[0][0].toString(), displayName);
    // The second argument is the local path of the face picture. It is empty here because the
    // user's "pic" is empty; the avatar test covers a filled one.
    QCOMPARE(notified[0][1].toString(), QString());
    QCOMPARE(notified[0][2].toBool(), true);

    // The login does not wait for get_info, so the test does. The two checks after this line
    // compare at once and depend on the log line appearing when the answer has been dealt with.
    QTRY_VERIFY(m_log->hasLineStartingWith(QStringLiteral("ServerRequest::getInfo")));
    QCOMPARE(m_service.requestsTo(QStringLiteral("/member/get_info")).size(), 1);
    QCOMPARE(settings->isSignTranslate(), contracted);
}

void TestMainWindowAccount::avatarArrivesWithoutHoldingUpTheLogin()
{
    const QByteArray picture(2048, 'p');
    m_service.addFile(QStringLiteral("/face.png"), picture);
    QJsonObject user = fullUser("Ann Lee", "", "ann01");
    user["pic"] = m_service.fileUrl() + "/face.png";
    QSignalSpy notified(m_window, &MainWindow::loginSuccessNotify);

    login(user);

    // Checked without waiting: the notification must come out of the login call itself, with the
    // path already chosen although the picture may still be on its way.
    QCOMPARE(notified.count(), 1);
    const QString facePath = notified[0][1].toString();
    QVERIFY(QFileInfo(facePath).fileName().startsWith("user_face_"));
    // A file that does not exist has size 0, so this keeps polling until the whole picture of 2048
    // bytes is in place.
    QTRY_COMPARE(QFileInfo(facePath).size(), qint64(picture.size()));

    // A picture host that fails leaves no file and only a log line.
    resetAccount();
    user["pic"] = m_service.fileUrl() + "/missing.png";
    login(user);
    const QString missingPath = notified[1][1].toString();
    QTRY_VERIFY(m_log->hasLineStartingWith(QStringLiteral("Download face error")));
    QVERIFY(!QFileInfo::exists(missingPath));
    // A failed download must not leave a partial file beside the target path either.
    QVERIFY(!QFileInfo::exists(missingPath + ".part"));
}

void TestMainWindowAccount::absentNumbersReadAsMinusOne()
{
    // Only the user name and the id are present. The display name falls through to userName,
    // giving the label "ann01(42)", and the missing authority, role and certificate numbers must
    // read as -1, which keeps them apart from a real 0. A missing permission reads as false.
    login(QJsonObject{{"userName", "ann01"}, {"mid", 42}});
    GlobalSettings* settings = GlobalSettings::instance();
    QCOMPARE(settings->userLabel, QStringLiteral("ann01(42)"));
    QCOMPARE(settings->memberAuthority, -1);
    QCOMPARE(settings->memberRole, -1);
    QCOMPARE(settings->certStatus, -1);
    QVERIFY(!settings->hasTtsPermission());
}

void TestMainWindowAccount::secondOrEmptyLoginChangesNothing()
{
    // The spy covers all three attempts, so the final count of 1 is 0 for the empty document, 1
    // for Ann and 0 for the reply that arrives while she is logged in.
    QSignalSpy notified(m_window, &MainWindow::loginSuccessNotify);
    m_window->onLoginSuccessNotify(QJsonDocument());
    QVERIFY(!GlobalSettings::instance()->hasLogin());

    login(fullUser("Ann Lee", "", "ann01"));
    m_window->onLoginSuccessNotify(loginReply(QJsonObject{{"userName", "other"}, {"mid", 7}}));

    QCOMPARE(GlobalSettings::instance()->userName, QStringLiteral("Ann Lee"));
    QCOMPARE(GlobalSettings::instance()->memberId, qint64(9007199254740));
    QCOMPARE(notified.count(), 1);
}

void TestMainWindowAccount::logout_data()
{
    // "answer" is what the confirmation box returns, 1 for Yes and 0 for No. "rule" is the
    // service's reply to the logout, where an empty object keeps the service's default. A 401 in
    // the envelope ends the login just as success does, while a 500 keeps the user logged in.
    QTest::addColumn<int>("answer");
    QTest::addColumn<QJsonObject>("rule");
    QTest::addColumn<bool>("loggedOut");
    QTest::addColumn<int>("requests");
    QTest::newRow("confirmed and accepted") << 1 << QJsonObject() << true << 1;
    QTest::newRow("envelope 401 logs out locally")
        << 1 << QJsonObject{{"code", 401}, {"desc", "expired"}} << true << 1;
    QTest::newRow("other failure keeps the login")
        << 1 << QJsonObject{{"code", 500}, {"desc", "busy"}} << false << 1;
    QTest::newRow("No sends nothing") << 0 << QJsonObject() << false << 0;
}

void TestMainWindowAccount::logout()
{
    QFETCH(int, answer);
    QFETCH(QJsonObject, rule);
    QFETCH(bool, loggedOut);
    QFETCH(int, requests);
    if (!rule.isEmpty())
        m_service.setReply(QStringLiteral("/member/logout"), rule);
    login(fullUser("Ann Lee", "", "ann01"));
    // Attached after the login, and the boxes are cleared after it too, so that only what the
    // logout causes is counted.
    QSignalSpy notified(m_window, &MainWindow::logoutNotify);
    m_boxes.clear();
    m_boxes.answers = {answer};

    m_window->onLogout();

    QCOMPARE(m_boxes.texts,
             QStringList{"Unable to save after logged out, are you sure to log out?"});
    // With No there is no request and so no log line to wait for; waiting would only run into the
    // timeout.
    if (requests > 0)
        QTRY_VERIFY(m_log->hasLineStartingWith(QStringLiteral("ServerRequest::logout")));
    QCOMPARE(m_service.requestsTo(QStringLiteral("/member/logout")).size(), requests);
    GlobalSettings* settings = GlobalSettings::instance();
    QCOMPARE(!settings->hasLogin(), loggedOut);
    QCOMPARE(notified.count(), loggedOut ? 1 : 0);
    if (loggedOut) {
        // Logging out puts the numbers back to the same -1 that stands for absent values, and
        // empties both names.
        QCOMPARE(settings->memberId, qint64(-1));
        QCOMPARE(settings->memberAuthority, -1);
        QVERIFY(settings->userName.isEmpty());
        QVERIFY(settings->userLabel.isEmpty());
        QVERIFY(!MainWindowParts(m_window).button("systemMsgButton")->isEnabled());
    }
}

void TestMainWindowAccount::logoutWhileLoggedOutOpensTheLoginDialog()
{
    // With nobody logged in, onLogout skips the confirmation and offers the login instead, so one
    // dialog and no box are expected.
    QCOMPARE(runLoginDialogClosed([this] { m_window->onLogout(); }), 1);
    QVERIFY(m_boxes.texts.isEmpty());
}

void TestMainWindowAccount::checkLoginOffersTheLogin_data()
{
    QTest::addColumn<int>("answer");
    QTest::addColumn<int>("dialogs");
    QTest::newRow("Yes opens the login dialog") << 1 << 1;
    QTest::newRow("No opens nothing") << 0 << 0;
}

void TestMainWindowAccount::checkLoginOffersTheLogin()
{
    QFETCH(int, answer);
    QFETCH(int, dialogs);
    m_boxes.answers = {answer};
    // Starts as true so that the false checked below can only have come from checkLogin. It is
    // false in both rows, since even after Yes the dialog is rejected and nobody logs in.
    bool result = true;
    QCOMPARE(runLoginDialogClosed([&] { result = m_window->checkLogin(); }), dialogs);
    QVERIFY(!result);
    QCOMPARE(m_boxes.texts, QStringList{"You should log in first. Log in?"});

    // Second half: once logged in, checkLogin returns true and asks nothing, so the box list must
    // stay empty after the clear.
    login(fullUser("Ann Lee", "", "ann01"));
    m_boxes.clear();
    QVERIFY(m_window->checkLogin());
    QVERIFY(m_boxes.texts.isEmpty());
}

void TestMainWindowAccount::loginStateEnablesTheMessageButton()
{
    m_window->show();
    QVERIFY(QTest::qWaitForWindowExposed(m_window));
    MainWindowParts parts(m_window);
    QPushButton* button = parts.button("systemMsgButton");
    QVERIFY(!button->isEnabled());
    // Changes the settings directly, without a reply or a call to the window, which shows that the
    // button follows the settings' own login state.
    GlobalSettings::instance()->setLoggedIn();
    QVERIFY(button->isEnabled());
    // Opened by hand so that the logout has a pop-up to close.
    parts.messagePopup()->show();
    GlobalSettings::instance()->setLoggedOut();
    QVERIFY(!button->isEnabled());
    QVERIFY(!parts.messagePopup()->isVisible());
}

void TestMainWindowAccount::unreadMark()
{
    MainWindowParts parts(m_window);
    // isHidden tells whether the mark itself was hidden. The window is never shown in this test,
    // so isVisible would be false whatever the mark's state.
    QVERIFY(parts.unreadMark()->isHidden());
    m_window->markSystemMessageUnread(true);
    QVERIFY(!parts.unreadMark()->isHidden());
    // The mark has two sources and one way back: the window's own slot and the edit page's signal
    // set it, and the pop-up's read-all signal clears it.
    emit parts.messagePopup()->readAllActionDone();
    QVERIFY(parts.unreadMark()->isHidden());
    emit parts.editPage()->markSystemMessageUnread(true);
    QVERIFY(!parts.unreadMark()->isHidden());
}

void TestMainWindowAccount::collapseButtonAsksForTheToolbar()
{
    QSignalSpy requested(m_window, &MainWindow::collapseToolbarRequested);
    QPushButton* button = MainWindowParts(m_window).button("collapseButton");
    button->click();
    button->click();
    QCOMPARE(requested.count(), 2);
    // The button acts as a toggle: the first click asks with true, the second with false.
    QCOMPARE(requested[0][0].toBool(), true);
    QCOMPARE(requested[1][0].toBool(), false);
}

void TestMainWindowAccount::cornerLayoutFollowsTheTransfers()
{
    m_window->show();
    // Visibility and global positions are compared below, so the window has to be on screen first.
    QVERIFY(QTest::qWaitForWindowExposed(m_window));
    MainWindowParts parts(m_window);
    CustomProgressButton* download = parts.downloadIndicator();
    CustomProgressButton* upload = parts.uploadIndicator();
    // Positions count from the right edge. With a window 1000 wide and a message button of 80, the
    // button sits at x 860, the download indicator at 795 and the upload indicator at 725.
    const int w = m_window->width();
    QCOMPARE(parts.button("collapseButton")->pos(), QPoint(w - 30, 0));
    // The message button is at least 80 wide, wider where its text needs it.
    const int m = parts.button("systemMsgButton")->width();
    QVERIFY(m >= 80);
    QCOMPARE(parts.button("systemMsgButton")->pos(), QPoint(w - m - 60, 4));
    QCOMPARE(parts.unreadMark()->pos(), QPoint(w - 75, 2));
    QVERIFY(download->isHidden());
    QVERIFY(upload->isHidden());

    // The relay tells tasks apart by the object pointer, so the same two objects add a task and
    // later remove it. Their content does not matter.
    QObject downloadRow;
    QObject uploadRow;
    FileTransferServer* relay = FileTransferServer::instance();
    relay->addDownloadTask(&downloadRow, LocalStorage::DownloadTaskItem());
    QVERIFY(download->isVisible());
    QVERIFY(download->isActive());
    QCOMPARE(download->transferState(), int(CustomProgressButton::Transferring));
    QCOMPARE(download->pos(), QPoint(w - m - 125, 4));
    DownloadTaskPopupWidget* popup = parts.downloadPopup();
    QVERIFY(popup->isVisible());
    // The pop-up opens 330 to the left of the indicator and 24 below its top. In the example above
    // that is x 795 + 30 - 360 = 465 and y 28, in window coordinates before mapping.
    QCOMPARE(popup->pos(), m_window->mapToGlobal(QPoint(w - m - 125 + 30 - 360, 4 + 24)));
    popup->hide();

    relay->addUploadTask(&uploadRow, LocalStorage::UploadTaskItem());
    QVERIFY(upload->isVisible());
    QVERIFY(upload->isActive());
    QCOMPARE(upload->progress(), 0);
    // While both run, the upload takes the place 70 to the left of the download, which does not
    // move. Unlike the download, this upload does not open its pop-up.
    QCOMPARE(upload->pos(), QPoint(w - m - 195, 4));
    QCOMPARE(download->pos(), QPoint(w - m - 125, 4));
    QVERIFY(!parts.uploadPopup()->isVisible());

    relay->removeDownloadTask(&downloadRow);
    QVERIFY(download->isHidden());
    QVERIFY(!download->isActive());
    // With the download gone, the upload moves into the first place, so no gap is left beside the
    // message button.
    QCOMPARE(upload->pos(), QPoint(w - m - 125, 4));
    relay->removeUploadTask(&uploadRow);
    QVERIFY(upload->isHidden());
    QVERIFY(!upload->isActive());
}

void TestMainWindowAccount::overallProgress_data()
{
    // With a total, progress is finished * 100 / total, cut down to a whole number: 2 of 3 gives
    // 66. Without one, the outcome hangs on whether the indicator is active, how many tasks are
    // listed, the current progress and the speed.
    QTest::addColumn<bool>("download");
    QTest::addColumn<int>("startProgress");
    QTest::addColumn<bool>("active");
    QTest::addColumn<int>("running");
    QTest::addColumn<qint64>("speed");
    QTest::addColumn<qint64>("finished");
    QTest::addColumn<qint64>("total");
    QTest::addColumn<int>("progress");
    QTest::addColumn<bool>("stillActive");

    for (bool download : {true, false}) {
        const QByteArray kind = download ? "download: " : "upload: ";
        QTest::newRow(kind + "share of the total")
            << download << 0 << true << 1 << qint64(10) << qint64(50) << qint64(200) << 25 << true;
        QTest::newRow(kind + "share truncated")
            << download << 0 << true << 1 << qint64(1) << qint64(2) << qint64(3) << 66 << true;
        // Byte counts of 3 and 4 times 2^40 do not fit 32 bits; the share must still come out as
        // 75.
        QTest::newRow(kind + "share of a huge total")
            << download << 0 << true << 1 << qint64(1) << (qint64(3) << 40) << (qint64(4) << 40)
            << 75 << true;
        QTest::newRow(kind + "all finished")
            << download << 40 << true << 1 << qint64(0) << qint64(500) << qint64(500) << 100
            << true;
        // With nothing listed, an active indicator at 40 jumps to 100 but stays active. A listed
        // task or an inactive indicator leaves it at 40, as the next two rows show.
        QTest::newRow(kind + "no total, list empty")
            << download << 40 << true << 0 << qint64(0) << qint64(0) << qint64(0) << 100 << true;
        QTest::newRow(kind + "no total, list busy")
            << download << 40 << true << 1 << qint64(0) << qint64(0) << qint64(0) << 40 << true;
        QTest::newRow(kind + "no total while inactive")
            << download << 40 << false << 0 << qint64(0) << qint64(0) << qint64(0) << 40 << false;
        QTest::newRow(kind + "no total at 100 with speed")
            << download << 100 << true << 0 << qint64(5) << qint64(0) << qint64(0) << 100 << true;
    }
    // Outside the loop because the two kinds differ here. A report without a total that finds a
    // download already at 100 with speed 0 switches its indicator off; an upload's stays on. So a
    // download starting at 40 needs two such reports: one to reach 100, one to switch off.
    QTest::newRow("download: no total at 100 and idle")
        << true << 100 << true << 0 << qint64(0) << qint64(0) << qint64(0) << 100 << false;
    QTest::newRow("upload: no total at 100 and idle stays active")
        << false << 100 << true << 0 << qint64(0) << qint64(0) << qint64(0) << 100 << true;
}

void TestMainWindowAccount::overallProgress()
{
    QFETCH(bool, download);
    QFETCH(int, startProgress);
    QFETCH(bool, active);
    QFETCH(int, running);
    QFETCH(qint64, speed);
    QFETCH(qint64, finished);
    QFETCH(qint64, total);
    QFETCH(int, progress);
    QFETCH(bool, stillActive);
    QTemporaryDir folder;
    for (int i = 0; i < running; ++i) {
        if (download)
            TransferRecords::addPausedDownload(folder.path(), i);
        else
            TransferRecords::addPausedUpload(folder.path(), i);
    }
    // The transfer page restores its lists from the local store, and the window from init was made
    // before the records were added. The new one takes its place in m_window, so cleanup deletes
    // it as usual.
    delete m_window;
    m_window = new MainWindow;
    MainWindowParts parts(m_window);
    // Confirms that the records were restored before the reports are judged by the list's length.
    QCOMPARE(download ? parts.transfers()->downloadingCount() : parts.transfers()->uploadingCount(), running);
    CustomProgressButton* indicator = download ? parts.downloadIndicator() : parts.uploadIndicator();
    // Set by hand after the restore, so each row starts from its own progress and active flag
    // whatever the new window had put there.
    indicator->setProgress(startProgress);
    indicator->setActive(active);

    // The relay's overall report reaches the window through the pop-up's signal.
    if (download)
        FileTransferServer::instance()->sendOverallDownloadProgress(speed, finished, total);
    else
        FileTransferServer::instance()->sendOverallUploadProgress(speed, finished, total);

    QCOMPARE(indicator->progress(), progress);
    QCOMPARE(indicator->isActive(), stillActive);
}

void TestMainWindowAccount::updateCheckRunsOnceWhenTheSplashCloses()
{
    SplashScreen splash;
    splash.show();
    m_window->setSplashScreen(&splash);
    // The window learns of the close by filtering the splash screen's events, so both this and
    // setSplashScreen are needed before the splash closes.
    splash.installEventFilter(m_window);
    m_window->show();
    QSignalSpy closed(m_window, &MainWindow::splashWidgetClosed);

    splash.close();
    // The blank at the end of the text closes the name, so a log line with a longer name beginning
    // with appInit would not match.
    QTRY_VERIFY(m_log->hasLineStartingWith(QStringLiteral("ServerRequest::appInit ")));
    QCOMPARE(m_service.requestsTo(QStringLiteral("/checkUpdate")).size(), 1);
    QCOMPARE(closed.count(), 1);

    // A close event that reaches the hidden splash screen starts nothing; a later request that
    // has arrived shows the service has seen everything sent before it.
    splash.close();
    // Nobody is logged in during this test, so the window sends no get_info of its own and the one
    // request awaited below is this marker.
    ServerRequest::getInfo([](const QJsonDocument&) {}, [](int, const QString&) {});
    QTRY_COMPARE(m_service.requestsTo(QStringLiteral("/member/get_info")).size(), 1);
    QCOMPARE(m_service.requestsTo(QStringLiteral("/checkUpdate")).size(), 1);
    QCOMPARE(closed.count(), 1);
}

void TestMainWindowAccount::welcomeBoxFollowsTheSplash()
{
    GlobalSettings::instance()->setValue(GlobalSettings::IgnoreMajorUpdateTip, QStringLiteral("0"));
    SplashScreen splash;
    splash.show();
    m_window->setSplashScreen(&splash);
    splash.installEventFilter(m_window);
    m_window->show();
    const QString welcome = QStringLiteral("The current version is %1. Welcome to use.")
                                .arg(GlobalSettings::version());
    // Runs the event loop for 1.2 seconds with the splash still open, so a box started by a timer
    // of the window instead of by the close would have time to appear.
    QTest::qWait(1200);
    QVERIFY(!m_boxes.texts.contains(welcome)); // nothing before the splash has closed
    splash.close();
    // The box must not come from within the close call itself; it follows later from the event
    // loop, which the next line waits for, and it may come only once.
    QVERIFY(!m_boxes.texts.contains(welcome));
    QTRY_COMPARE(m_boxes.texts.count(welcome), 1);
}

void TestMainWindowAccount::aiPageAccountPanelFollowsTheWindow()
{
    // Asking for the tab makes its page, so the search for the child below has something to find.
    MainWindowParts(m_window).featurePage<QWidget>(ZORVU::AiGrabTab);
    auto* page = m_window->findChild<AITranslateSubtitle*>();
    QVERIFY(page);
    AccountInfoWidget* panel = page->accountInfo();
    m_window->requestRefreshAccountInfo(3);
    m_window->requestRefreshAccountInfo(1);
    // The OCR tab's panel answers the 3, the AI page's panel the 1.
    QTRY_COMPARE(m_service.requestsTo(QStringLiteral("/memberAccount/accountSummary")).size(), 2);
    QStringList businesses;
    for (const QJsonValue& request : m_service.requestsTo(QStringLiteral("/memberAccount/accountSummary")))
        businesses << FakeService::field(request, "form", "businessType");
    // The two requests may arrive in either order, so the values are sorted before the comparison.
    businesses.sort();
    QCOMPARE(businesses, (QStringList{"1", "3"}));
    // The window's signals are emitted directly, which tests the link from window to panel alone:
    // no login takes place and the settings stay as they were.
    emit m_window->loginSuccessNotify(QStringLiteral("Ann"), QString(), false);
    QCOMPARE(panel->findChild<QLabel*>(QStringLiteral("nameLabel"))->text(), QStringLiteral("Ann"));
    emit m_window->logoutNotify();
    QVERIFY(panel->findChild<QPushButton*>(QStringLiteral("loginButton"))->isVisibleTo(panel));
}

void TestMainWindowAccount::latePagesAccountPanelsKnowTheLoginWheneverMade_data()
{
    QTest::addColumn<int>("tab");
    QTest::addColumn<QString>("business");
    QTest::addColumn<bool>("madeFirst");
    QTest::addColumn<bool>("logOut");
    // Pairs each tab with the businessType its panel has to send when it asks for the quota.
    const QList<QPair<int, QString>> pages{{ZORVU::AiGrabTab, "3"}, {ZORVU::SmartDubbingTab, "4"}};
    // Two flags give four orders of making the page, logging in and logging out for each tab, so
    // eight rows in all.
    for (const auto& page : pages) {
        const QByteArray name = page.first == ZORVU::AiGrabTab ? "AI grab" : "smart dubbing";
        QTest::newRow(name + ", made, then logged in") << page.first << page.second << true << false;
        QTest::newRow(name + ", logged in, then made") << page.first << page.second << false << false;
        QTest::newRow(name + ", made, then logged in and out")
            << page.first << page.second << true << true;
        QTest::newRow(name + ", logged in and out, then made")
            << page.first << page.second << false << true;
    }
}

// The panel of a page made on first use shows who is logged in and asks for its quota, as one
// made with the window and told of the login does.
void TestMainWindowAccount::latePagesAccountPanelsKnowTheLoginWheneverMade()
{
    QFETCH(int, tab);
    QFETCH(QString, business);
    QFETCH(bool, madeFirst);
    QFETCH(bool, logOut);
    const MainWindowParts parts(m_window);
    // The page is looked up at each call and made by the first one. With madeFirst that happens
    // before the login, otherwise only when the panel is fetched after the login or logout.
    const auto page = [&] { return parts.featurePage<QWidget>(ZORVU::MainWindowTab(tab)); };
    if (madeFirst)
        QVERIFY(page());
    login(fullUser("Ann Lee", "annie", "ann01"));
    if (logOut)
        m_window->onLogoutNotify();
    auto* panel = page()->findChild<AccountInfoWidget*>();
    QVERIFY(panel);
    auto* name = panel->findChild<QLabel*>(QStringLiteral("nameLabel"));
    // The panel shows either the name or the login button, never both. isVisibleTo judges this
    // relative to the panel, so it holds although the window is not shown.
    QCOMPARE(name->isVisibleTo(panel), !logOut);
    QCOMPARE(panel->findChild<QPushButton*>(QStringLiteral("loginButton"))->isVisibleTo(panel),
             logOut);
    if (logOut)
        return;
    QCOMPARE(name->text(), QStringLiteral("Ann Lee"));
    // Looks for any request with this page's businessType instead of counting, because panels of
    // other pages may ask for their quotas on the same login.
    const auto quotaAsked = [&] {
        for (const QJsonValue& request :
             m_service.requestsTo(QStringLiteral("/memberAccount/accountSummary"))) {
            if (FakeService::field(request, "form", "businessType") == business)
                return true;
        }
        return false;
    };
    QTRY_VERIFY(quotaAsked());
}

// The class with Q_OBJECT is declared in this source file and not in a header, so the moc output
// has to be included below it for the signals, slots and test functions to be found.
QTEST_MAIN(TestMainWindowAccount)
#include "tst_mainwindow_account.moc"
