// The smart-translation window against the stand-in's web host: built once with the page
// bridge, F5 reads the address again, a second show loads nothing.

#include "../support/standinsession.h"

#include "Frames/cloud/smarttranslatedialog.h"

#include <QShortcut>
#include <QSignalSpy>
#include <QWebChannel>
#include <QWebEnginePage>
#include <QWebEngineView>
#include <QtTest>

namespace {
using GS = GlobalSettings;
} // namespace

class TestSmartTranslateDialog : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void builtWithBridgeAndLoadedOnce();
    void f5ReadsTheAddressAgain();

private:
    int loadsOf(const QString& path) { return m_service.requestsTo(path, QStringLiteral("web")).size(); }
    // The count is the total since the spy was made, not the number of new loads: a test waits for
    // 1 after construction and for 2 after a reload.
    static bool waitForLoad(QSignalSpy& finished, int count)
    {
        return QTest::qWaitFor([&] { return finished.count() >= count; }, 20000);
    }
    void pointAt(const QString& path)
    {
        // The part after # stays in the browser and is never sent, so the service records the bare
        // path that loadsOf() asks for.
        GS::instance()->setValue(GS::SmartTransUrl, m_service.webUrl() + path + "#/smart-translation");
    }

    FakeService m_service;
};

void TestSmartTranslateDialog::initTestCase()
{
    QVERIFY(m_service.start());
    useStandInService(m_service);
    m_service.addFile(QStringLiteral("/smart.html"), "<html><body>smart</body></html>");
    m_service.addFile(QStringLiteral("/moved.html"), "<html><body>moved</body></html>");
}

void TestSmartTranslateDialog::builtWithBridgeAndLoadedOnce()
{
    m_service.clearRequests();
    pointAt(QStringLiteral("/smart.html"));
    SmartTranslateDialog dialog(nullptr);
    // The spy can be attached after construction because loadFinished comes from the event loop,
    // which has not run yet.
    QSignalSpy finished(dialog.view()->page(), &QWebEnginePage::loadFinished);
    QVERIFY(waitForLoad(finished, 1));
    QCOMPARE(loadsOf("/smart.html"), 1);
    QCOMPARE(dialog.objectName(), QStringLiteral("SmartTranslateDialog"));
    QCOMPARE(dialog.view()->contextMenuPolicy(), Qt::NoContextMenu);
    QWebChannel* channel = dialog.view()->page()->webChannel();
    QVERIFY(channel);
    QVERIFY(channel->registeredObjects().contains(QStringLiteral("bridge")));

    dialog.show();
    dialog.close();
    QVERIFY(!dialog.isVisible());
    dialog.show();
    // Gives a wrongly started second load time to reach the service before the count is compared.
    QTest::qWait(200);
    QCOMPARE(loadsOf("/smart.html"), 1);
}

void TestSmartTranslateDialog::f5ReadsTheAddressAgain()
{
    m_service.clearRequests();
    pointAt(QStringLiteral("/smart.html"));
    SmartTranslateDialog dialog(nullptr);
    QSignalSpy finished(dialog.view()->page(), &QWebEnginePage::loadFinished);
    QVERIFY(waitForLoad(finished, 1));
    pointAt(QStringLiteral("/moved.html"));
    QShortcut* refresh = dialog.findChild<QShortcut*>();
    QVERIFY(refresh);
    QCOMPARE(refresh->key(), QKeySequence(Qt::Key_F5));
    // Emitting the signal directly needs neither keyboard focus nor a visible window. The key
    // itself is checked just above.
    emit refresh->activated();
    QVERIFY(waitForLoad(finished, 2));
    QCOMPARE(loadsOf("/moved.html"), 1);
    // Still 1 from construction, so the reload went to the new address alone.
    QCOMPARE(loadsOf("/smart.html"), 1);
}

QTEST_MAIN(TestSmartTranslateDialog)
#include "tst_smarttranslatedialog.moc"
