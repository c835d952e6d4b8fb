/*
 * Runs the application object, its start-up helpers and the update check against a fake service,
 * with no box or browser opened. Message boxes go to a handler that records each request and
 * returns a preset answer, and addresses meant for the desktop land in a recorder. Log lines are
 * kept as well, because the update tests learn from them that a reply has been handled.
 * initTestCase installs these hooks once, and init empties the records and resets the shared
 * settings before each test function or data row. main builds a real Application, since the event
 * tests send their events to qApp.
 */
#include "app/application.h"

#include "widgets/common_boxes.h"
#include "Frames/edit/subtitleeditpage.h"
#include "core/globalsettings.h"
#include "app/mainwindow.h"
#include "net/updatecheck.h"
#include "tests/support/editprojectfile.h"
#include "tests/support/fakeservice.h"

#include <QDesktopServices>
#include <QFileOpenEvent>
#include <QOpenGLContext>
#include <QScreen>
#include <QTemporaryDir>
#include <QWidget>
#include <QtTest>

#include <algorithm>

namespace {

using GS = GlobalSettings;

GS* settings()
{
    return GS::instance();
}

// Receives the addresses the program hands to the desktop.
class UrlCatcher : public QObject {
    Q_OBJECT
public:
    QList<QUrl> opened;
public slots:
    // QDesktopServices calls this by its name through the meta-object, so a rename or a changed
    // parameter would show at run time, not when compiling.
    void open(const QUrl& url) { opened.append(url); }
};

// Refuses to close, like a window whose user cancels the save question, so the program (and
// the test) keeps running.
class StubbornWindow : public QWidget {
public:
    // forcedUpdate expects 0 right after the reply and 1 once the delayed closing has run.
    int closeRequests = 0;

protected:
    void closeEvent(QCloseEvent* event) override
    {
        ++closeRequests;
        event->ignore();
    }
};

// Static inside a function, so that the plain function recordMessage, which has no object to write
// to, can reach it.
QStringList& logLines()
{
    static QStringList lines;
    return lines;
}

QtMessageHandler& previousHandler()
{
    // Null until initTestCase stores the handler that was replaced; recordMessage checks for that.
    static QtMessageHandler handler = nullptr;
    return handler;
}

// Records the line, then passes it on to the earlier handler, so that normal logging goes on as
// before.
void recordMessage(QtMsgType type, const QMessageLogContext& context, const QString& message)
{
    logLines().append(message);
    if (previousHandler())
        previousHandler()(type, context, message);
}

// The success line is compared whole, the error line by its start, as a code and a text follow it.
// The list must be emptied before a check starts: a line left from an earlier one would end the
// wait at once.
bool updateReplyHandled()
{
    return std::any_of(logLines().cbegin(), logLines().cend(), [](const QString& line) {
        return line == QLatin1String("ServerRequest::appInit ok")
            || line.startsWith(QLatin1String("ServerRequest::appInit error"));
    });
}

// Tries to create a context on the machine at hand, so that startUpFacts can derive its
// expectation instead of assuming a platform.
bool canMakeOpenGlContext()
{
    QOpenGLContext context;
    return context.create();
}

} // namespace

class TestApplication : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void cleanupTestCase();

    void fileOpenEvent_data();
    void fileOpenEvent();
    void fileOpenEventOnceTheWindowIsReady();
    void otherEventsReachTheBase();
    void startUpFacts();
    void fileWriteFailedBox();

    void noNewVersion();
    void failedCheckShowsNothing();
    void forcedUpdate_data();
    void forcedUpdate();
    void optionalUpdate_data();
    void optionalUpdate();
    void ignoreTickedInTheBox();
    void parentGoneBeforeReply();

private:
    void replyUpdate(const QJsonObject& data);
    // Runs a check and waits until its reply was handled: the handlers log first and do the
    // rest within the same call.
    void runCheck(bool manual);
    // Every box is recorded and answered with boxAnswer.
    void recordBoxes();

    FakeService service;
    UrlCatcher urls;
    QList<Common::MessageBoxRequest> boxes;
    // Index of the button taken as pressed, or -1 for a box closed without one. In the optional
    // update box 0 is No and 1 is Yes.
    int boxAnswer = -1;
    // What the callback of UpdateCheck::run received. It stays empty when the check fails or finds
    // an update.
    QList<bool> results;
};

// The handler reads boxAnswer when a box is asked, so a test may set it after the handler is
// installed.
void TestApplication::recordBoxes()
{
    Common::setMessageBoxHandler([this](const Common::MessageBoxRequest& request) {
        boxes.append(request);
        return boxAnswer;
    });
}

void TestApplication::initTestCase()
{
    previousHandler() = qInstallMessageHandler(recordMessage);
    QVERIFY(service.start());
    settings()->setValue(GS::RequestHost, service.apiUrl());
    settings()->setValue(GS::UpdateCheckKey, service.updateCheckKey());
    recordBoxes();
    // Schemes that the program must refuse are caught too: a file or ftp address opened by mistake
    // then shows up in urls.opened instead of starting a program.
    for (const char* scheme : {"http", "https", "file", "ftp"})
        QDesktopServices::setUrlHandler(QString::fromLatin1(scheme), &urls, "open");
}

// The settings are one instance shared by all tests, so leftovers would reach the next one.
// fileOpenEvent, for instance, needs mainWindowReady false to find its path in pendingProjectFile.
void TestApplication::init()
{
    boxes.clear();
    results.clear();
    urls.opened.clear();
    boxAnswer = -1;
    service.clearRequests();
    service.clearReplies();
    settings()->pendingProjectFile.clear();
    settings()->mainWindowReady = false;
    settings()->setValue(GS::IgnoreUnforcedUpgrade, "0");
}

// The box handler points to this object, so it is removed while the object still exists.
void TestApplication::cleanupTestCase()
{
    Common::setMessageBoxHandler({});
    qInstallMessageHandler(previousHandler());
}

// The suffix counts without regard to case and only at the end of the file name: "/tmp/Show.ZVUML"
// is kept, while "/tmp/x.zvuml/show" leaves the pending path empty.
void TestApplication::fileOpenEvent_data()
{
    QTest::addColumn<QString>("path");
    QTest::addColumn<QString>("pending");
    QTest::newRow("project in capitals") << "/tmp/Show.ZVUML" << "/tmp/Show.ZVUML";
    QTest::newRow("project") << "/tmp/a b/show.zvuml" << "/tmp/a b/show.zvuml";
    QTest::newRow("subtitle swallowed") << "/tmp/show.srt" << QString();
    QTest::newRow("suffix only in the folder") << "/tmp/x.zvuml/show" << QString();
}

void TestApplication::fileOpenEvent()
{
    QFETCH(QString, path);
    QFETCH(QString, pending);
    QFileOpenEvent event(path);
    // sendEvent returns what the application's event handling returned, so a subtitle file must
    // count as handled too, although nothing is kept of it.
    QVERIFY(QCoreApplication::sendEvent(qApp, &event));
    QVERIFY(event.isAccepted());
    QCOMPARE(settings()->pendingProjectFile, pending);
}

void TestApplication::fileOpenEventOnceTheWindowIsReady()
{
    MainWindow window;
    auto* editPage = window.findChild<SubtitleEditPage*>("subtitleEditPage");
    QVERIFY(editPage);
    QTemporaryDir folder;
    const QString project = folder.filePath(QStringLiteral("Show.ZVUML"));
    QVERIFY(writeEditProject(project, {QStringLiteral("a line")}));
    // The project goes first and the .srt second. If the page still names the project afterwards,
    // the second event has not replaced it.
    for (const QString& path : {project, folder.filePath(QStringLiteral("show.srt"))}) {
        QFileOpenEvent event(path);
        QVERIFY(QCoreApplication::sendEvent(qApp, &event));
    }
    QVERIFY(settings()->pendingProjectFile.isEmpty());
    QCOMPARE(editPage->currentFile(), project);
}

void TestApplication::otherEventsReachTheBase()
{
    // The base class refuses an event type below User that it does not know; so must we.
    QEvent unknown(QEvent::Type(QEvent::User - 1));
    QVERIFY(!QCoreApplication::sendEvent(qApp, &unknown));
    QVERIFY(settings()->pendingProjectFile.isEmpty());
}

void TestApplication::startUpFacts()
{
    // Holds for a 64-bit build only.
    QCOMPARE(Application::architectureText(), QStringLiteral("64 bit"));
    // The test platforms show one screen, at the origin.
    const QScreen* screen = QGuiApplication::primaryScreen();
    // Geometry is in device-independent pixels: 1000 x 500 at a ratio of 2 must be reported as
    // 2000 x 1000.
    QCOMPARE(Application::primaryScreenResolution(),
             screen->geometry().size() * screen->devicePixelRatio());
    // Offscreen there is no OpenGL; under a display server the renderer has a name.
    QCOMPARE(Application::graphicsAdapterNames().isEmpty(), !canMakeOpenGlContext());
}

void TestApplication::fileWriteFailedBox()
{
    QWidget parent;
    Application::showFileWriteFailed(&parent);
    QCOMPARE(boxes.size(), 1);
    QCOMPARE(boxes[0].text,
             QStringLiteral("File written failed! Please delete app data directory."));
    QCOMPARE(boxes[0].title, QString());
    QCOMPARE(boxes[0].parent, &parent);
    QCOMPARE(boxes[0].buttons.size(), 1);
    QCOMPARE(boxes[0].buttons[0].text, QStringLiteral("OK"));
}

// Wraps the data in a successful answer; a test that needs another code or a delay sets its reply
// directly.
void TestApplication::replyUpdate(const QJsonObject& data)
{
    service.setReply("/checkUpdate", {{"code", 200}, {"desc", "success"}, {"data", data}});
}

void TestApplication::runCheck(bool manual)
{
    logLines().clear();
    UpdateCheck::run(nullptr, manual, [this](bool newer) { results.append(newer); });
    // The wait keeps the event loop running, which the network reply needs in order to arrive.
    QTRY_VERIFY(updateReplyHandled());
}

// Without an address in the data there is no newer version: the callback gets false, and the
// description alone brings up no box, even on a manual check.
void TestApplication::noNewVersion()
{
    replyUpdate({{"forceUpdate", 0}, {"updateDes", "x"}});
    runCheck(true);
    QCOMPARE(results, QList<bool>{false});
    QVERIFY(boxes.isEmpty());
}

// A failure is kept apart from "no new version": the callback is not called at all, where
// noNewVersion gets one false.
void TestApplication::failedCheckShowsNothing()
{
    service.setReply("/checkUpdate", {{"code", 500}, {"desc", "busy"}});
    runCheck(true);
    QVERIFY(logLines().contains("ServerRequest::appInit error 500 \"busy\""));
    QVERIFY(results.isEmpty());
    QVERIFY(boxes.isEmpty());
    QVERIFY(urls.opened.isEmpty());
}

// Every row shows the box; the scheme decides only whether the address is opened.
void TestApplication::forcedUpdate_data()
{
    QTest::addColumn<QString>("url");
    QTest::addColumn<QString>("description");
    QTest::addColumn<bool>("opened");
    QTest::newRow("web page") << "https://dl.example.org/new" << "Faster." << true;
    QTest::newRow("empty description") << "http://dl.example.org/new" << "" << true;
    QTest::newRow("local file refused") << "file:///usr/bin/true" << "x" << false;
    QTest::newRow("ftp refused") << "ftp://dl.example.org/new" << "x" << false;
}

void TestApplication::forcedUpdate()
{
    QFETCH(QString, url);
    QFETCH(QString, description);
    QFETCH(bool, opened);
    StubbornWindow window;
    window.show();
    replyUpdate({{"url", url}, {"forceUpdate", 1}, {"updateDes", description}});
    // boxAnswer is still -1 from init, so the download does not depend on a button being pressed.
    runCheck(false);
    QVERIFY(results.isEmpty());
    QCOMPARE(boxes.size(), 1);
    QCOMPARE(boxes[0].icon, QMessageBox::Information);
    QCOMPARE(boxes[0].text,
             "The current version is too old, the new version will be downloaded.\n\n"
                 + description);
    QCOMPARE(urls.opened, opened ? QList<QUrl>{QUrl(url)} : QList<QUrl>{});
    // The windows are asked to close three seconds later, through their own closing path.
    QCOMPARE(window.closeRequests, 0);
    // The limit leaves several seconds beyond the three-second delay for a slow machine.
    QTRY_COMPARE_WITH_TIMEOUT(window.closeRequests, 1, 8000);
    QVERIFY(window.isVisible());
}

// The setting holds the ignored address, or "0" for none. It silences an automatic check only when
// it equals the offered address: with v2 ignored and v2 offered no box appears, yet a manual check
// still asks.
void TestApplication::optionalUpdate_data()
{
    QTest::addColumn<bool>("manual");
    QTest::addColumn<int>("forceUpdate");
    QTest::addColumn<QString>("description");
    QTest::addColumn<QString>("ignored");
    QTest::addColumn<int>("answer");
    QTest::addColumn<bool>("asked");
    QTest::addColumn<QString>("ignoredAfter");
    QTest::addColumn<bool>("opened");

    const QString url = "https://dl.example.org/v2";
    QTest::newRow("automatic, yes") << false << 0 << "" << "0" << 1 << true << "0" << true;
    QTest::newRow("automatic, no") << false << 0 << "Fixes." << "0" << 0 << true << "0" << false;
    QTest::newRow("forceUpdate 2 is optional") << false << 2 << "" << "0" << 0 << true << "0"
                                                << false;
    QTest::newRow("closed without a button") << true << 0 << "" << "0" << -1 << true << "0"
                                              << false;
    QTest::newRow("automatic, ignored") << false << 0 << "" << url << 1 << false << url << false;
    QTest::newRow("manual, ignored, yes") << true << 0 << "" << url << 1 << true << url << true;
    // v1 is ignored but v2 is offered, so the box appears, and answering it with the check box
    // unticked puts the setting back to "0".
    QTest::newRow("older ignore replaced") << false << 0 << "" << "https://dl.example.org/v1" << 0
                                           << true << "0" << false;
}

void TestApplication::optionalUpdate()
{
    QFETCH(bool, manual);
    QFETCH(int, forceUpdate);
    QFETCH(QString, description);
    QFETCH(QString, ignored);
    QFETCH(int, answer);
    QFETCH(bool, asked);
    QFETCH(QString, ignoredAfter);
    QFETCH(bool, opened);
    const QString url = "https://dl.example.org/v2";
    settings()->setValue(GS::IgnoreUnforcedUpgrade, ignored);
    boxAnswer = answer;
    replyUpdate({{"url", url}, {"forceUpdate", forceUpdate}, {"updateDes", description}});
    runCheck(manual);

    QVERIFY(results.isEmpty());
    QCOMPARE(boxes.size(), asked ? 1 : 0);
    if (asked) {
        QCOMPARE(boxes[0].icon, QMessageBox::Question);
        QCOMPARE(boxes[0].text, description.isEmpty()
                                    ? QStringLiteral("New version available, download?")
                                    : "New version available,\n" + description + "\n\nDownload?");
        // The order matters, as the handler's answer is an index into this list.
        QCOMPARE(boxes[0].buttons.size(), 2);
        QCOMPARE(boxes[0].buttons[0].text, QStringLiteral("No(&N)"));
        QCOMPARE(boxes[0].buttons[0].role, QMessageBox::RejectRole);
        QCOMPARE(boxes[0].buttons[1].text, QStringLiteral("Yes(&Y)"));
        QCOMPARE(boxes[0].buttons[1].role, QMessageBox::AcceptRole);
    }
    QCOMPARE(settings()->value(GS::IgnoreUnforcedUpgrade), ignoredAfter);
    QCOMPARE(urls.opened, opened ? QList<QUrl>{QUrl(url)} : QList<QUrl>{});
}

// The user ticks "Ignore this version" and declines: the next automatic check stays quiet.
void TestApplication::ignoreTickedInTheBox()
{
    const QString url = "https://dl.example.org/v2";
    settings()->setValue(GS::IgnoreUnforcedUpgrade, "0");
    // Starts as true, so that the later check also fails when the box came without a check box.
    bool startedTicked = true;
    Common::setMessageBoxHandler([this, &startedTicked](const Common::MessageBoxRequest& request) {
        boxes.append(request);
        if (request.checkBoxState) {
            startedTicked = *request.checkBoxState;
            *request.checkBoxState = true;
        }
        return 0;
    });
    replyUpdate({{"url", url}, {"forceUpdate", 0}, {"updateDes", ""}});
    runCheck(false);

    QCOMPARE(boxes.size(), 1);
    QCOMPARE(boxes[0].checkBoxText, QStringLiteral("Ignore this version"));
    QVERIFY(!startedTicked);
    QCOMPARE(boxes[0].buttonWidth, 80);
    QCOMPARE(boxes[0].buttons[0].shortcut, QKeySequence(Qt::Key_N));
    // The address itself is stored, which is the state the "automatic, ignored" row starts from.
    QCOMPARE(settings()->value(GS::IgnoreUnforcedUpgrade), url);
    QVERIFY(urls.opened.isEmpty());
    // The handler above refers to a local of this function, so it must be replaced before the
    // function returns.
    recordBoxes();
}

void TestApplication::parentGoneBeforeReply()
{
    // The delay lets the parent be deleted before the reply arrives.
    service.setReply("/checkUpdate", {{"hang_ms", 300},
                                      {"code", 200},
                                      {"data", QJsonObject{{"url", "https://dl.example.org/v3"}}}});
    auto* parent = new QWidget;
    logLines().clear();
    // The empty callback is part of the case. runCheck cannot be used, as it passes no parent and
    // waits for the reply itself.
    UpdateCheck::run(parent, true, {});
    delete parent;
    QTRY_VERIFY(updateReplyHandled());
    QCOMPARE(boxes.size(), 1);
    // The box must come without a parent, not with the address of the deleted widget.
    QCOMPARE(boxes[0].parent, nullptr);
}

// The test object's events go through Application, so the application object is ours.
int main(int argc, char* argv[])
{
    Application app(argc, argv);
    app.setAttribute(Qt::AA_Use96Dpi, true);
    TestApplication test;
    QTEST_SET_MAIN_SOURCE_PATH
    return QTest::qExec(&test, argc, argv);
}

#include "tst_application.moc"
