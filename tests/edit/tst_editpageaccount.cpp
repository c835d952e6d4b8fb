// The edit page's side of the account and of the cloud's live channels: log-in and log-out, the
// push channel's AI status events (sent by the stand-in service over a real socket), the web
// bridge's requests, and the account, recharge, task and customer-service addresses.

#include "../support/editpagetesthost.h"
#include "../support/standinsession.h"
#include "tests/support/editpagetesting.h"

#include "Frames/checker/checkerrordialog.h"
#include "Frames/cloud/loginbutton.h"
#include "Frames/termbase/typocheckdialog.h"
#include "net/webbridge.h"
#include "net/websocketclient.h"
#include "project/projectmanage.h"

#include <QDesktopServices>
#include <QImage>
#include <QJsonDocument>
#include <QJsonObject>
#include <QPlainTextEdit>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTimer>
#include <QtTest>

namespace {

using GS = GlobalSettings;

const QString kMainHost = QStringLiteral("https://main.example");
const QString kTaskList = QStringLiteral("https://main.example/html/account/index.html?tab=3");
const QString kTaskDetail = QStringLiteral("https://work.example/#/task-details");
const QString kService = QStringLiteral("https://main.example/service.html");
// Above 2^32, so an id passed on as 32 bits would name another task.
constexpr qint64 kTask = (qint64(1) << 40) + 7;

// Stands in for the system browser. Addresses handed to QDesktopServices end up in this list, so a
// test can compare them and no browser starts.
class UrlRecorder : public QObject {
    Q_OBJECT
public:
    QList<QUrl> urls;
public slots:
    // QDesktopServices finds this slot by the name given to setUrlHandler, so the name and the
    // single QUrl parameter must stay in step with that call.
    void open(const QUrl& url) { urls << url; }
};

} // namespace

// The service, its one socket and the address handler serve the whole run. The page, the host and
// the log are new for each test, so a test may leave them in whatever state it likes.
class TestEditPageAccount : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();
    void cleanupTestCase();

    void loginAndLogout();
    void checkerKnowsTheLoginWheneverMade_data();
    void checkerKnowsTheLoginWheneverMade();
    void unreadableAvatarDoesNotStopTheLogin();
    void loggingOutKeepsTheOpenTaskLocally();
    void aiStatusEvents_data();
    void aiStatusEvents();
    void aiMonitorAsksThePushChannel();
    void quotaBox_data();
    void quotaBox();
    void disabledAccountBox();
    void accountAddresses_data();
    void accountAddresses();
    void taskListNeedsALogin();
    void taskDetailAddress_data();
    void taskDetailAddress();
    void noticeAddressOpensTheWebTab();
    void customerServiceOpensTheSystemBrowser();
    void bridgeFileQueueTabs_data();
    void bridgeFileQueueTabs();

private:
    // Finds a timer by its object name, since the page's timers are checked only from outside. An
    // unknown name gives null.
    QTimer* timer(const char* name) { return m_page->findChild<QTimer*>(QLatin1String(name)); }
    LoginButton* loginButton() { return m_page->findChild<LoginButton*>(QStringLiteral("loginButton")); }
    // Reading empties the log, so each comparison covers only the signals since the one before.
    QStringList takeLog() { return std::exchange(m_log, {}); }

    FakeService m_service;
    QTemporaryDir m_dir;
    EditPageTestHost m_host;
    SubtitleEditPage* m_page = nullptr;
    // Texts of boxes that went round the page's host. cleanup() fails the test when there are
    // some.
    QStringList m_escaped;
    // The page's signals to the main window, in the order they came.
    QStringList m_log;
    UrlRecorder m_urls;
};

// The service is started and the settings are pointed at it before the socket opens, because the
// pushed events travel over that connection.
void TestEditPageAccount::initTestCase()
{
    QVERIFY(m_dir.isValid());
    QVERIFY(m_service.start());
    useStandInService(m_service);
    GS* settings = GS::instance();
    settings->setValue(GS::MainHost, kMainHost);
    settings->setValue(GS::MyTaskUrl, kTaskList);
    settings->setValue(GS::CustomerServiceUrl, kService);
    QVERIFY(settings->webSocketClient());
    QVERIFY(settings->webBridge());
    settings->webSocketClient()->open();
    // The connection is made in the background. Without this wait a push in a later test could
    // find no socket to go to.
    QTRY_COMPARE_WITH_TIMEOUT(m_service.socketCount(), 1, 10000);
    catchRealBoxes(m_escaped);
    // The handler belongs to the process and not to this object, so cleanupTestCase() takes it
    // away again before m_urls is gone.
    QDesktopServices::setUrlHandler(QStringLiteral("https"), &m_urls, "open");
}

void TestEditPageAccount::init()
{
    // taskDetailAddress() may leave this empty, so it is set again for every test.
    GS::instance()->setValue(GS::TaskDetailUrl, kTaskDetail);
    // Replaced while no page exists, so answers, boxes and toasts of the test before cannot leak
    // into this one.
    m_host = EditPageTestHost();
    m_urls.urls.clear();
    m_log.clear();
    m_page = new SubtitleEditPage;
    m_page->setHost(&m_host);
    // Signals are turned into short words in one list, which lets a test check their order across
    // different signals as well as their values.
    connect(m_page, &SubtitleEditPage::switchTab, this,
            [this](ZORVU::MainWindowTab tab) { m_log << QStringLiteral("tab %1").arg(tab); });
    connect(m_page, &SubtitleEditPage::navigate, this,
            [this](const QString& url) { m_log << QStringLiteral("go ") + url; });
    connect(m_page, &SubtitleEditPage::reloadAllBrowsers, this,
            [this] { m_log << QStringLiteral("reload"); });
    connect(m_page, &SubtitleEditPage::updateLoginStateForBrowsers, this,
            [this] { m_log << QStringLiteral("login state"); });
    // A bool is written as a number, so marking the messages as read shows up as "unread 0".
    connect(m_page, &SubtitleEditPage::markSystemMessageUnread, this,
            [this](bool unread) { m_log << QStringLiteral("unread %1").arg(unread); });
}

void TestEditPageAccount::cleanup()
{
    // The page goes before the log-out, so the log-out cannot reach it and add work to a test that
    // is already over.
    delete m_page;
    m_page = nullptr;
    logOutIfLoggedIn();
    QVERIFY2(m_escaped.isEmpty(), qPrintable(m_escaped.join('|')));
}

void TestEditPageAccount::cleanupTestCase()
{
    QDesktopServices::unsetUrlHandler(QStringLiteral("https"));
    m_service.stop();
}

void TestEditPageAccount::loginAndLogout()
{
    const QString avatar = m_dir.filePath(QStringLiteral("face.png"));
    QImage face(8, 8, QImage::Format_RGB32);
    face.fill(Qt::red);
    QVERIFY(face.save(avatar));

    // The picture is a real 8 by 8 image that was just saved;
    // unreadableAvatarDoesNotStopTheLogin() covers a file that cannot be decoded.
    m_page->onLoginSuccessNotify(QStringLiteral("Ann"), avatar, true);
    QVERIFY(loginButton()->isLoggedIn());
    QCOMPARE(loginButton()->userName(), QStringLiteral("Ann"));
    QVERIFY(timer("cloudTermBasesTimer")->isActive());
    // The browsers learn of the log-in a moment later, their state before their reload.
    QVERIFY(m_log.isEmpty());
    // The log was empty right after the call, so the two signals come from a later turn of the
    // event loop and have to be waited for.
    QTRY_COMPARE(m_log, QStringList({"login state", "reload"}));
    takeLog();

    auto* spelling = m_page->typoCheckDialog();
    QVERIFY(spelling);
    // Shown first, because the check that logging out hides it would otherwise pass for a dialog
    // that was never open.
    spelling->show();

    m_page->onLogoutNotify();
    QVERIFY(!loginButton()->isLoggedIn());
    QVERIFY(!timer("cloudTermBasesTimer")->isActive());
    QVERIFY(!spelling->isVisible());
    // Unlike the log-in, the log-out reports at once, so the log is compared without waiting.
    QCOMPARE(takeLog(), QStringList({"reload", "unread 0"}));
}

// The error checker may be made before or after the log-in and log-out; its template buttons
// follow the account either way.
void TestEditPageAccount::checkerKnowsTheLoginWheneverMade_data()
{
    QTest::addColumn<bool>("madeFirst");
    QTest::addColumn<bool>("logOut");
    QTest::newRow("made, then logged in") << true << false;
    QTest::newRow("logged in, then made") << false << false;
    QTest::newRow("made, then logged in and out") << true << true;
    QTest::newRow("logged in and out, then made") << false << true;
}

void TestEditPageAccount::checkerKnowsTheLoginWheneverMade()
{
    QFETCH(bool, madeFirst);
    QFETCH(bool, logOut);
    // The call is made only to create the checker before the account changes. Otherwise the call
    // in the comparison is the first one and creates it afterwards.
    if (madeFirst)
        m_page->checkErrorDialog();
    m_page->onLoginSuccessNotify(QStringLiteral("Ann"), QString(), false);
    if (logOut)
        m_page->onLogoutNotify();
    // Task admin, online project, logged in.
    QCOMPARE(m_page->checkErrorDialog()->cloudState(), (QList<bool>{false, false, !logOut}));
}

// Builds an open online task with one edit that was not pushed, out of four parts that must agree:
// the file on disk, the document in the page, the local project record and the ids in the project
// data.
void TestEditPageAccount::loggingOutKeepsTheOpenTaskLocally()
{
    GS::instance()->translationProperty = TranslationProperty{0, 16, true, false};
    SubCtx::SubtitleData document;
    document.format = 6;
    document.languages = GS::instance()->translationProperty;
    document.primaryPart.id = QStringLiteral("7");
    document.primaryPart.dialogs << testLine(0, 900, QString(), QStringLiteral("line 0"));
    const QString path = m_dir.filePath(QStringLiteral("task.zvuml"));
    // The file has to exist before the page gets its path, and it is read again at the end to see
    // whether the log-out saved the edit into it.
    QVERIFY(ProjectManage::writeDocumentAs(document, path, 2, 6, document.languages, true));
    putDocument(*m_page, document, path);
    selectLine(*m_page, 0);
    LocalStorage::TaskProjectItem item;
    item.name = QStringLiteral("task");
    item.taskId = kTask;
    m_page->projectData().localProjectId = GS::instance()->localStorage()->addTaskProject(item);
    m_page->projectData().taskId = kTask;
    // The ids were written straight into the project data, so the page has to be told that what it
    // worked out from the old values no longer holds.
    m_page->invalidateProjectState();
    QTest::keyClicks(m_page->originalEdit(), "#");
    // A precondition of the test: with an empty log there would be no unpushed edit to keep.
    QVERIFY(m_page->projectData().modifiedLogSize() > 0);
    connect(m_page, &SubtitleEditPage::projectClosed, this, [this] { m_log << "closed"; });

    m_page->onLogoutNotify();
    QVERIFY2(m_host.toasts.isEmpty(), qPrintable(m_host.toasts.join('|')));
    // The project closes before the browsers reload, and the log holds the signals in that order.
    QCOMPARE(takeLog(), QStringList({"closed", "reload", "unread 0"}));
    // -1 is the id of no task, so the page no longer counts the document as the online one.
    QCOMPARE(m_page->projectData().taskId, qint64(-1));
    QFile saved(path);
    QVERIFY(saved.open(QIODevice::ReadOnly));
    QVERIFY(saved.readAll().contains("<original>#line 0</original>"));
    // The unpushed edit waits in the autosave copy for the next log-in.
    QVERIFY(QFileInfo::exists(path + QStringLiteral(".~a~")));
    QVERIFY(m_host.boxes.isEmpty());
}

void TestEditPageAccount::unreadableAvatarDoesNotStopTheLogin()
{
    const QString broken = m_dir.filePath(QStringLiteral("broken.png"));
    QFile file(broken);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write("not a picture");
    file.close();
    // The file exists and can be opened, so only decoding it as a picture can fail. The name and
    // the timer must still be set as in a normal log-in.
    m_page->onLoginSuccessNotify(QStringLiteral("Bo"), broken, false);
    QVERIFY(loginButton()->isLoggedIn());
    QCOMPARE(loginButton()->userName(), QStringLiteral("Bo"));
    QVERIFY(timer("cloudTermBasesTimer")->isActive());
}

void TestEditPageAccount::aiStatusEvents_data()
{
    QTest::addColumn<qint64>("monitored");
    QTest::addColumn<qint64>("eventTask");
    QTest::addColumn<int>("status");
    QTest::addColumn<bool>("ended");

    // Codes 2 and 3 end the monitoring, and 0 and 1 leave it running. The rows after these four
    // check that the event's task also has to match.
    QTest::newRow("finished") << kTask << kTask << 2 << true;
    QTest::newRow("failed") << kTask << kTask << 3 << true;
    QTest::newRow("waiting") << kTask << kTask << 0 << false;
    QTest::newRow("processing") << kTask << kTask << 1 << false;
    QTest::newRow("finished, other task") << kTask << kTask + 1 << 2 << false;
    // kTask is 2^40 + 7, so its low 32 bits are exactly 7. A comparison in 32 bits would take this
    // event for the monitored task and end the monitoring.
    QTest::newRow("failed, same low bits") << kTask << qint64(7) << 3 << false;
    QTest::newRow("nothing monitored") << qint64(-1) << kTask << 3 << false;
}

void TestEditPageAccount::aiStatusEvents()
{
    QFETCH(qint64, monitored);
    QFETCH(qint64, eventTask);
    QFETCH(int, status);
    QFETCH(bool, ended);

    // -1 is what aiMonitoredTask() gives when nothing is monitored, so that row starts no
    // monitoring.
    if (monitored != -1)
        m_page->startAiMonitoring(monitored);
    // Attached before the push so the event cannot be missed. Waiting for it matters most in the
    // rows that expect no change: they must show that an event arrived and was ignored, not that
    // it was still on its way.
    QSignalSpy events(GS::instance()->webSocketClient(),
                      &WebSocketClient::taskAIGenerateStatusResponsed);
    const QJsonObject message{{"taskId", eventTask}, {"code", status}};
    QCOMPARE(m_service.push({{"type", 3}, {"message", message}}), 1);
    QTRY_COMPARE(events.count(), 1);

    // The timer runs only if monitoring was started and has not ended. For "finished, other task"
    // it stays active, and for "nothing monitored" it is inactive although nothing ended.
    const bool wasMonitoring = monitored != -1;
    QCOMPARE(m_page->aiMonitoredTask(), ended ? qint64(-1) : monitored);
    QCOMPARE(timer("aiMonitorTimer")->isActive(), wasMonitoring && !ended);
}

void TestEditPageAccount::aiMonitorAsksThePushChannel()
{
    // Picks the status queries out of all the frames the service received, since other traffic
    // shares the socket.
    const auto aiQueries = [this] {
        QStringList texts;
        for (const QJsonValue& frame : m_service.frames()) {
            const QString text = frame.toObject().value("text").toString();
            if (text.contains(QLatin1String("AiStatus")))
                texts << text;
        }
        return texts;
    };
    // Counted first, because the service may still hold queries from earlier tests.
    const int before = aiQueries().size();
    // This timeout comes with nothing monitored and must send nothing. Only the one after
    // startAiMonitoring() may ask, so the total grows by exactly one.
    m_page->onAIMonitorTimeout();
    m_page->startAiMonitoring(kTask);
    m_page->onAIMonitorTimeout();
    QTRY_COMPARE(aiQueries().size(), before + 1);
    const QJsonObject query = QJsonDocument::fromJson(aiQueries().constLast().toUtf8()).object();
    QCOMPARE(query.value("EventKey").toString(), QStringLiteral("AiStatus"));
    // Read through a variant as 64 bits, which keeps the high part of the id whether it was sent
    // as a number or as text.
    QCOMPARE(query.value("EventData").toVariant().toLongLong(), kTask);
}

void TestEditPageAccount::quotaBox_data()
{
    QTest::addColumn<int>("type");
    QTest::addColumn<int>("answer");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QStringList>("log");

    const QString minutes = QStringLiteral(
        "The current content takes 30 minutes, but the account quota is 12 minutes. The quota is "
        "insufficient. Please go to the recharge center to recharge.");
    // Both places take the same number, so pay.arg(3) ends in "pay3.html?chargeType=3".
    const QString pay = kMainHost + QStringLiteral("/html/account/pay%1.html?chargeType=%1");
    QTest::newRow("characters, got it")
        << 2 << 1
        << QStringLiteral("The current content needs to consume 30 character quota, but the "
                          "account quota is 12 character quota. The quota is insufficient. Please "
                          "go to the recharge center to recharge.")
        << QStringList();
    QTest::newRow("minutes, recharge") << 1 << 0 << minutes
                                       << QStringList({"tab 3", "go " + pay.arg(1)});
    // The answer -1 is a box closed without a button. It leads to the pay page just as button 0
    // does, and only button 1 leaves the page where it is.
    QTest::newRow("minutes, closed") << 3 << -1 << minutes
                                     << QStringList({"tab 3", "go " + pay.arg(3)});
    QTest::newRow("minutes, type 4") << 4 << 0 << minutes
                                     << QStringList({"tab 3", "go " + pay.arg(4)});
    // A type without a text or a pay page still asks, with an empty text, and the answer switches
    // the tab without opening an address.
    QTest::newRow("unknown type") << 7 << -1 << QString() << QStringList({"tab 3"});
}

void TestEditPageAccount::quotaBox()
{
    QFETCH(int, type);
    QFETCH(int, answer);
    QFETCH(QString, text);
    QFETCH(QStringList, log);

    // Plays the window that ran out of quota. It is shown so that the check below proves the call
    // hid it.
    QWidget outOfQuota;
    outOfQuota.show();
    m_host.answers << answer;
    m_page->rechargeMessageBox(&outOfQuota, type, 30, 12);

    QVERIFY(!outOfQuota.isVisible());
    QCOMPARE(m_host.requests.size(), 1);
    const Common::MessageBoxRequest& box = m_host.requests.constFirst();
    QCOMPARE(box.text, text);
    QCOMPARE(box.title, QStringLiteral("Insufficient account quota"));
    QCOMPARE(box.icon, QMessageBox::Information);
    QCOMPARE(box.buttonWidth, 100);
    QCOMPARE(box.buttons.size(), 2);
    QCOMPARE(box.buttons.at(0).text, QStringLiteral("Recharge"));
    // The position in the list is the number the box returns, so "Recharge" is answer 0 and "Got
    // it" is answer 1 in the rows above.
    QCOMPARE(box.buttons.at(0).role, QMessageBox::RejectRole);
    QCOMPARE(box.buttons.at(1).text, QStringLiteral("Got it"));
    QCOMPARE(box.buttons.at(1).role, QMessageBox::AcceptRole);
    QCOMPARE(takeLog(), log);
}

void TestEditPageAccount::disabledAccountBox()
{
    QWidget caller;
    caller.show();
    m_page->alertAiFunctionDisabled(&caller, 1);
    QCOMPARE(m_host.boxes, QStringList{"Your account has been disabled and cannot be used"});
    QCOMPARE(m_host.requests.constFirst().buttons.size(), 1);
    QCOMPARE(m_host.requests.constFirst().title, QString());
    // Unlike the window in quotaBox(), the caller stays open behind this message.
    QVERIFY(caller.isVisible());
}

void TestEditPageAccount::accountAddresses_data()
{
    QTest::addColumn<QString>("action");
    QTest::addColumn<QStringList>("log");

    QTest::newRow("recharge centre")
        << "recharge 0"
        << QStringList({"tab 3", "go " + kMainHost + "/html/account/charge-type.html"});
    QTest::newRow("recharge type 3")
        << "recharge 3"
        << QStringList({"tab 3", "go " + kMainHost + "/html/account/pay3.html?chargeType=3"});
    QTest::newRow("recharge, unknown type") << "recharge 5" << QStringList({"tab 3"});
    QTest::newRow("account")
        << "account" << QStringList({"tab 3", "go " + kMainHost + "/html/account/index.html"});
    // The task list sends the address before the tab and the other rows do it the other way round,
    // so the two lists are not interchangeable.
    QTest::newRow("task list") << "tasks" << QStringList({"go " + kTaskList, "tab 3"});
}

void TestEditPageAccount::accountAddresses()
{
    QFETCH(QString, action);
    QFETCH(QStringList, log);

    // The task list asks for a log-in first, as taskListNeedsALogin() shows, and would otherwise
    // answer with a box.
    GS::instance()->setLoggedIn();
    // The type is the second word of the action: "recharge 3" is passed on as 3.
    if (action.startsWith("recharge"))
        m_page->onRecharge(action.section(' ', 1).toInt());
    else if (action == "account")
        m_page->onMyAccount();
    else
        m_page->onMyTaskClicked();
    QCOMPARE(takeLog(), log);
    QVERIFY(m_host.boxes.isEmpty());
}

void TestEditPageAccount::taskListNeedsALogin()
{
    QSignalSpy login(m_page, &SubtitleEditPage::tryLogin);
    // Button 1 of the question is the one that leads to tryLogin. The list itself stays closed, so
    // the log is empty.
    m_host.answers << 1;
    m_page->onMyTaskClicked();
    QCOMPARE(m_host.boxes.size(), 1);
    QCOMPARE(login.count(), 1);
    QVERIFY(takeLog().isEmpty());
}

void TestEditPageAccount::taskDetailAddress_data()
{
    QTest::addColumn<QString>("base");
    QTest::addColumn<QString>("url");

    // The number is kTask, 2^40 + 7, written out in full. In the name the space becomes %20 and
    // the slash %2F, while %26 and %3D keep the "&" and "=" from being read as parts of the query;
    // "é" is encoded as its two UTF-8 bytes.
    QTest::newRow("name encoded")
        << kTaskDetail << kTaskDetail + "/1099511627783?taskName=A%20b%2Fc%26d%3D%C3%A9";
    QTest::newRow("no detail page") << QString() << QString();
}

void TestEditPageAccount::taskDetailAddress()
{
    QFETCH(QString, base);
    QFETCH(QString, url);

    GS::instance()->setValue(GS::TaskDetailUrl, base);
    QCOMPARE(m_page->taskDetailUrl(kTask, QStringLiteral("A b/c&d=é")), url);
    m_page->onSwitchTaskDetailPage(kTask, QStringLiteral("A b/c&d=é"));
    // Nothing may be sent during the call itself; both signals follow later, the address first.
    // With no detail page set the address is empty, but the tab still changes.
    QVERIFY(m_log.isEmpty());
    QTRY_COMPARE(m_log, QStringList({"go " + url, "tab 3"}));
}

void TestEditPageAccount::noticeAddressOpensTheWebTab()
{
    const QString page = kMainHost + QStringLiteral("/notice/12.html");
    m_page->onOpenUrl(page);
    QCOMPARE(takeLog(), QStringList({"tab 3", "go " + page}));
}

void TestEditPageAccount::customerServiceOpensTheSystemBrowser()
{
    m_page->onCustomerServiceClicked();
    // The whole list is compared, so the address must be opened exactly once. It arrives here
    // through the handler set in initTestCase().
    QCOMPARE(m_urls.urls, QList<QUrl>{QUrl(kService)});
    QVERIFY(takeLog().isEmpty());
}

void TestEditPageAccount::bridgeFileQueueTabs_data()
{
    QTest::addColumn<int>("tab");
    for (int tab = 0; tab <= 5; ++tab)
        QTest::addRow("tab %d", tab) << tab;
}

void TestEditPageAccount::bridgeFileQueueTabs()
{
    QFETCH(int, tab);
    QSignalSpy tabs(m_page, &SubtitleEditPage::switchFileTransferTab);
    // The bridge is shared and outlives the page, so this emits its signal directly in place of a
    // web page asking for the queue.
    emit GS::instance()->webBridge()->showFileQueue(tab);
    QCOMPARE(tabs.count(), 1);
    // The bridge sends a plain number and the page passes it on as an enum value, so the order of
    // that enum is part of what the web pages rely on.
    QCOMPARE(int(tabs.at(0).at(0).value<FileTransferPage::TransferTabType>()), tab);
}

QTEST_MAIN(TestEditPageAccount)
#include "tst_editpageaccount.moc"
