/*
 * Checks which way Common::showInExplorer takes: a D-Bus call to a file manager when one is on the
 * session bus, otherwise opening the folder through QDesktopServices. Both ends are replaced by
 * recorders in this process, with a private dbus-daemon carrying the calls. The test without a
 * file manager must stay declared before asksTheFileManager, which registers the service name and
 * leaves it registered.
 */
#include "core/common_files.h"

#include <QDBusConnection>
#include <QDesktopServices>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QUrl>
#include <QtTest>

// A file manager on the private session bus, recording what it is asked to show.
class FakeFileManager : public QObject
{
    Q_OBJECT
    Q_CLASSINFO("D-Bus Interface", "org.freedesktop.FileManager1")

public:
    // Each call appends one entry to both lists, so equal indexes belong to the same call.
    QList<QStringList> shown;
    QStringList startupIds;

public slots:
    void ShowItems(const QStringList& uris, const QString& startupId)
    {
        shown.append(uris);
        startupIds.append(startupId);
    }
};

// Stands in for the desktop, recording the folders it is asked to open.
class UrlRecorder : public QObject
{
    Q_OBJECT

public:
    QList<QUrl> urls;

public slots:
    void openUrl(const QUrl& url) { urls.append(url); }
};

class TestShowInExplorer : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void init();
    void opensTheFolderWithoutAFileManager();
    void asksTheFileManager();

private:
    QProcess bus;
    QTemporaryDir dir;
    QString root;
    QString file;
    UrlRecorder recorder;
    FakeFileManager fileManager;
};

void TestShowInExplorer::initTestCase()
{
    if (QStandardPaths::findExecutable("dbus-daemon").isEmpty())
        QSKIP("dbus-daemon is not installed");
    // --nofork keeps the daemon as this very process, so cleanupTestCase can end it, and
    // --print-address makes it write the address read below.
    bus.start("dbus-daemon", {"--session", "--nofork", "--print-address"});
    QVERIFY(bus.waitForStarted());
    QVERIFY(bus.waitForReadyRead(10000));
    const QByteArray address = bus.readLine().trimmed();
    QVERIFY(!address.isEmpty());
    // Has to precede the first use of sessionBus(): Qt connects once and keeps that connection.
    qputenv("DBUS_SESSION_BUS_ADDRESS", address);
    QVERIFY(QDBusConnection::sessionBus().isConnected());

    QDesktopServices::setUrlHandler("file", &recorder, "openUrl");
    root = QFileInfo(dir.path()).canonicalFilePath();
    file = root + "/shown file.srt";
    QFile out(file);
    QVERIFY(out.open(QIODevice::WriteOnly));
}

void TestShowInExplorer::cleanupTestCase()
{
    QDesktopServices::unsetUrlHandler("file");
    if (bus.state() != QProcess::NotRunning) {
        bus.terminate();
        bus.waitForFinished(5000);
    }
}

void TestShowInExplorer::init()
{
    // The recorders live as long as the test object, so calls from the previous test are dropped
    // here.
    recorder.urls.clear();
    fileManager.shown.clear();
    fileManager.startupIds.clear();
}

void TestShowInExplorer::opensTheFolderWithoutAFileManager()
{
    Common::showInExplorer(file);
    QTRY_COMPARE_WITH_TIMEOUT(recorder.urls, QList<QUrl>{QUrl::fromLocalFile(root)}, 10000);
}

void TestShowInExplorer::asksTheFileManager()
{
    QDBusConnection session = QDBusConnection::sessionBus();
    // The object goes up before the name, so whoever finds the service also finds ShowItems on it.
    QVERIFY(session.registerObject("/org/freedesktop/FileManager1", &fileManager,
                                   QDBusConnection::ExportAllSlots));
    QVERIFY(session.registerService("org.freedesktop.FileManager1"));

    Common::showInExplorer(file);
    QTRY_COMPARE_WITH_TIMEOUT(fileManager.shown.size(), 1, 10000);
    QCOMPARE(fileManager.shown.first(), QStringList{QUrl::fromLocalFile(file).toString()});
    QCOMPARE(fileManager.startupIds.first(), QString());
    Common::showInExplorer(root);
    QTRY_COMPARE_WITH_TIMEOUT(fileManager.shown.size(), 2, 10000);
    QCOMPARE(fileManager.shown.last(), QStringList{QUrl::fromLocalFile(root).toString()});
    // Leaves time for a late fallback to the folder to show up before its absence is checked.
    QTest::qWait(200);
    QVERIFY(recorder.urls.isEmpty());
}

QTEST_MAIN(TestShowInExplorer)
#include "tst_showinexplorer.moc"
