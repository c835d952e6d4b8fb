// The term conflict page against the stand-in's page: the term reaching its script intact, the
// page's size notice, its done notice, and the page loaded again on every login change.

#include "Frames/termbase/termconflictprocessdialog.h"
#include "core/globalsettings.h"
#include "tests/support/fakeservice.h"
#include "tests/support/standinsession.h"

#include <QGuiApplication>
#include <QScreen>
#include <QSignalSpy>
#include <QWebEngineView>
#include <QtTest>

#include <memory>

namespace {

using GS = GlobalSettings;
// Used both to count how often the page was fetched and to check the address the view ends up
// with.
const QString kPagePath = QStringLiteral("/pc-html/term-conflict.html");

} // namespace

// Traffic is checked in both directions. What the dialog calls in the page is reported by the page
// to the fake service under "/calls", where calls() picks it out by name; what the page tells the
// dialog is triggered through runInPage. Both are asynchronous, so tests wait for an effect
// instead of checking right away. Each test gets a new dialog that starts logged out.
class TestTermConflictProcessDialog : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void termReachesThePageIntact();
    void termHandedBeforeLoadingWaitsForThePage();
    void pageSizeIsClamped_data();
    void pageSizeIsClamped();
    void doneNoticeCloses_data();
    void doneNoticeCloses();
    void hiddenDialogIgnoresNotices();
    void everyLoginChangeReloads();

private:
    QWebEngineView* view() const { return m_dialog->findChild<QWebEngineView*>("termConflictView"); }
    QJsonArray calls(const QString& name);
    void showLoadedPage();
    // runJavaScript returns before the script has run, so the caller has to wait for what the
    // script brings about.
    void runInPage(const QString& script) { view()->page()->runJavaScript(script); }

    FakeService m_service;
    std::unique_ptr<TermConflictProcessDialog> m_dialog;
};

void TestTermConflictProcessDialog::initTestCase()
{
    // A skip in initTestCase skips all tests of the class, so no web view is created without a
    // display.
    if (qEnvironmentVariableIsEmpty("DISPLAY"))
        QSKIP("the web engine needs a display; run under xvfb-run");
    QVERIFY(m_service.start());
    useStandInService(m_service);
    // The dialog takes the address of its page from this setting, so it has to be set before a
    // page is loaded.
    GS::instance()->setValue(GS::MainHost, m_service.webUrl());
}

void TestTermConflictProcessDialog::init()
{
    // Done while no dialog of this test exists yet. A dialog that saw the change would load its
    // page, and the tests that begin with a blank view or count page fetches would be off.
    logOutIfLoggedIn();
    m_service.clearRequests();
    m_dialog = std::make_unique<TermConflictProcessDialog>();
}

void TestTermConflictProcessDialog::cleanup()
{
    m_dialog.reset();
}

QJsonArray TestTermConflictProcessDialog::calls(const QString& name)
{
    QJsonArray found;
    for (const QJsonValue& record : m_service.requestsTo("/calls", "web")) {
        const QJsonObject call = record.toObject().value("json").toObject();
        if (call.value("name").toString() == name)
            found << call.value("args");
    }
    return found;
}

void TestTermConflictProcessDialog::showLoadedPage()
{
    m_dialog->show();
    // The window has to be visible before notices are sent, because a hidden dialog ignores them.
    QVERIFY(QTest::qWaitForWindowExposed(m_dialog.get()));
    m_dialog->loadPage();
    // The page reports "connected" once its script can talk to the dialog. A notice run in the
    // page before that would have nobody to reach.
    QTRY_COMPARE_WITH_TIMEOUT(calls("connected").size(), 1, 20000);
}

void TestTermConflictProcessDialog::termReachesThePageIntact()
{
    showLoadedPage();
    TBCtx::Term term;
    // The texts hold characters that can end or break a script string if the term is pasted in
    // unescaped: both quotes, the backslash, and U+2028 and U+2029, which older JavaScript treats
    // as line ends. The last three bytes of the remark are one non-ASCII character in UTF-8.
    term.originalText = QStringLiteral("it's");
    term.translateText = QStringLiteral("\"quoted\"");
    term.category = QStringLiteral("back\\slash");
    term.reference = QString::fromUtf8("line\u2028sep\u2029para");
    term.remark = QString::fromUtf8("a 'quote', a \\ backslash and a \" double quote \xe5\xad\x97");
    m_dialog->resetTermConflict(5000000001LL, term);
    QCOMPARE(m_dialog->baseId(), qint64(5000000001LL));
    QTRY_COMPARE_WITH_TIMEOUT(calls("_resetTermConflict").size(), 1, 20000);
    // The page reports two arguments: the text it was handed and the object it parsed from that
    // text.
    const QJsonArray args = calls("_resetTermConflict").first().toArray();
    const QJsonObject parsed = args.at(1).toObject();
    QCOMPARE(parsed, (QJsonObject{{"baseId", 5000000001.0},
                                  {"origText", term.originalText},
                                  {"transText", term.translateText},
                                  {"type", term.category},
                                  {"ref", term.reference},
                                  {"remark", term.remark}}));
    // The page got the compact text itself, members in key order.
    QCOMPARE(args.at(0).toString(),
             QString::fromUtf8(QJsonDocument(parsed).toJson(QJsonDocument::Compact)));
}

void TestTermConflictProcessDialog::termHandedBeforeLoadingWaitsForThePage()
{
    // Blank until a login change: handing a term loads the page, and the term follows.
    TBCtx::Term term;
    term.originalText = QStringLiteral("mast");
    m_dialog->resetTermConflict(3, term);
    QTRY_COMPARE_WITH_TIMEOUT(calls("_resetTermConflict").size(), 1, 20000);
    QCOMPARE(calls("_resetTermConflict").first().toArray().at(1).toObject().value("origText"),
             QJsonValue("mast"));
    // Handing over the term caused one load, not one for the dialog and another for the term.
    QCOMPARE(m_service.requestsTo(kPagePath, "web").size(), 1);

    // A login change while the page loads: the term waits for the new page, and is sent once.
    m_service.clearRequests();
    GS::instance()->setLoggedIn();
    term.originalText = QStringLiteral("keel");
    // Called right after the login change without returning to the event loop, so the new page
    // cannot be ready. The term has to be kept and sent when it is.
    m_dialog->resetTermConflict(4, term);
    QTRY_COMPARE_WITH_TIMEOUT(calls("_resetTermConflict").size(), 1, 20000);
    // A second sending would come after the first, so the count is checked again after a pause.
    QTest::qWait(300);
    QCOMPARE(calls("_resetTermConflict").size(), 1);
    QCOMPARE(calls("_resetTermConflict").first().toArray().at(1).toObject().value("origText"),
             QJsonValue("keel"));
    QCOMPARE(m_service.requestsTo(kPagePath, "web").size(), 1);
}

void TestTermConflictProcessDialog::pageSizeIsClamped_data()
{
    QTest::addColumn<QSize>("asked");
    QTest::addColumn<QSize>("fixed");
    // The upper limit is the usable area of the primary screen, so the expected size of the "huge"
    // row depends on the machine.
    const QSize screen = QGuiApplication::primaryScreen()->availableSize();
    QTest::newRow("as asked") << QSize(600, 400) << QSize(600, 400);
    // A page that asks for nothing still gets the smallest size, 200 by 150.
    QTest::newRow("nothing") << QSize(0, 0) << QSize(200, 150);
    QTest::newRow("huge") << QSize(100000, 100000) << screen;
}

void TestTermConflictProcessDialog::pageSizeIsClamped()
{
    QFETCH(QSize, asked);
    QFETCH(QSize, fixed);
    showLoadedPage();
    runInPage(QStringLiteral("notifyResize(%1, %2)").arg(asked.width()).arg(asked.height()));
    // The dialog gets a fixed size, so minimum and maximum must both equal the clamped size.
    QTRY_COMPARE_WITH_TIMEOUT(m_dialog->minimumSize(), fixed, 20000);
    QCOMPARE(m_dialog->maximumSize(), fixed);
}

void TestTermConflictProcessDialog::doneNoticeCloses_data()
{
    QTest::addColumn<bool>("done");
    QTest::newRow("done") << true;
    QTest::newRow("not done") << false;
}

void TestTermConflictProcessDialog::doneNoticeCloses()
{
    QFETCH(bool, done);
    showLoadedPage();
    TBCtx::Term term;
    // The base id handed over here is what the signal has to carry, hence the 77 below.
    m_dialog->resetTermConflict(77, term);
    QSignalSpy finished(m_dialog.get(), &TermConflictProcessDialog::conflictProcessDone);
    runInPage(QStringLiteral("notifyDone(%1)").arg(done ? "true" : "false"));
    QTRY_VERIFY_WITH_TIMEOUT(!m_dialog->isVisible(), 20000);
    // The dialog closes as accepted in both rows. Whether the conflict was settled can be told
    // only from the signal, which is sent for true and not for false.
    QCOMPARE(m_dialog->result(), int(QDialog::Accepted));
    QCOMPARE(finished.size(), done ? 1 : 0);
    if (done)
        QCOMPARE(finished.first().first().toInt(), 77);
}

void TestTermConflictProcessDialog::hiddenDialogIgnoresNotices()
{
    showLoadedPage();
    const QSize before = m_dialog->size();
    m_dialog->hide();
    QSignalSpy finished(m_dialog.get(), &TermConflictProcessDialog::conflictProcessDone);
    runInPage(QStringLiteral("notifyResize(600, 400); notifyDone(true); notifyLoaded()"));
    // Nothing is expected to happen, so there is no condition to wait for. The fixed pause gives
    // all three notices time to arrive.
    QTest::qWait(500);
    QCOMPARE(finished.size(), 0);
    QCOMPARE(m_dialog->size(), before);
    // QWIDGETSIZE_MAX is Qt's default for a widget without a maximum, so this shows that the
    // resize notice did not fix the size.
    QCOMPARE(m_dialog->maximumSize(), QSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX));
}

void TestTermConflictProcessDialog::everyLoginChangeReloads()
{
    QCOMPARE(view()->url(), QUrl("about:blank"));
    GS::instance()->setLoggedIn();
    QTRY_COMPARE_WITH_TIMEOUT(m_service.requestsTo(kPagePath, "web").size(), 1, 20000);
    // Waiting until the first page is up before logging out makes sure the second fetch comes from
    // the logout and not from a load still under way.
    QTRY_COMPARE_WITH_TIMEOUT(calls("connected").size(), 1, 20000);
    GS::instance()->setLoggedOut();
    QTRY_COMPARE_WITH_TIMEOUT(m_service.requestsTo(kPagePath, "web").size(), 2, 20000);
    QCOMPARE(view()->url(), QUrl(m_service.webUrl() + kPagePath));
}

QTEST_MAIN(TestTermConflictProcessDialog)
#include "tst_termconflictprocessdialog.moc"
