#include "core/globalsettings.h"

#include "app/appsettingshost.h"
#include "Frames/start/webpage.h"
#include "widgets/common_boxes.h"
#include "core/common_paths.h"
#include "core/crashhandler.h"
#include "net/websocketclient.h"
#include "tests/support/fakeservice.h"
#include "tests/support/filetime.h"

#include <QDir>
#include <QFile>
#include <QNetworkCookie>
#include <QSignalSpy>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QWebEngineCookieStore>
#include <QWebEnginePage>
#include <QWebEngineProfile>
#include <QtTest>

#include <csignal>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

using GS = GlobalSettings;

const QString kReadOnlyTail = QStringLiteral(" is read only, please check!");
const QString kWriteFailed =
    QStringLiteral("File written failed! Please delete app data directory.");
const QByteArray kFreshLocalDb =
    R"({"attach_video_history":[],"download_tasks":[],"projects":[],"upload_tasks":[],"version":"3"})";

GS* settings()
{
    return GS::instance();
}

void writeFile(const QString& path, const QByteArray& bytes)
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    QCOMPARE(file.write(bytes), qint64(bytes.size()));
}

QByteArray readFile(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

QString oldDataFolder()
{
    return QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation) + "/ZORVU";
}

// A regular file where a folder should be refuses every file put into it, even for root.
void blockFolder(const QString& folder)
{
    QVERIFY(QDir(folder).removeRecursively());
    writeFile(folder, "blocked");
}

void unblockFolder(const QString& folder)
{
    if (QFileInfo(folder).isFile())
        QFile::remove(folder);
    QDir().mkpath(folder);
}

} // namespace

class TestGlobalSettingsInit : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void cleanup();

    void createsDataRootAndFolders();
    void firstStartClearsWebCache();
    void movesOldFilesIntoDataRoot();
    void syncAvsPluginsCopiesChangedOnly_data();
    void syncAvsPluginsCopiesChangedOnly();
    void checkWritable_data();
    void checkWritable();
    void unusableDataRootReportsEachFolder();
    void crashWritesDumpAndRunsReporter_data();
    void crashWritesDumpAndRunsReporter();
    void noReporterWithoutTool();
    void loginOpensAndLogoutClosesThePushChannel();
    void webProfileCarriesTheClientIdentityAndFolders();

private:
    QString pluginsFolder() const { return Common::appDirPath() + "/plugins"; }

    QTemporaryDir m_toolDir;
    QString m_originalPath;
    QList<Common::MessageBoxRequest> m_boxes;
    qint64 m_initStart = 0;
};

void TestGlobalSettingsInit::initTestCase()
{
    Common::setMessageBoxHandler([this](const Common::MessageBoxRequest& request) {
        m_boxes.append(request);
        return 0;
    });

    // A stand-in report tool on PATH that records its arguments.
    QVERIFY(m_toolDir.isValid());
    const QString tool = m_toolDir.filePath("DumpReporter");
    writeFile(tool, "#!/bin/sh\nprintf '%s\\n' \"$@\" > \"$(dirname \"$0\")/arguments.txt\"\n");
    QVERIFY(QFile::setPermissions(tool, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner));
    m_originalPath = qEnvironmentVariable("PATH");
    qputenv("PATH", (m_toolDir.path() + ":" + m_originalPath).toLocal8Bit());

    // A data root several missing folders deep.
    qputenv("ZORVU_DATA_ROOT", (qEnvironmentVariable("ZORVU_DATA_ROOT") + "/a/b/ZORVU").toLocal8Bit());
    writeFile(oldDataFolder() + "/settings.ini", "[settings]\nSaveSubtitle=F7\n");
    writeFile(oldDataFolder() + "/local.db", kFreshLocalDb);
    writeFile(pluginsFolder() + "/source.dll", "plug-in");
    writeFile(pluginsFolder() + "/readme.txt", "not a plug-in");

    m_initStart = QDateTime::currentSecsSinceEpoch();
    AppSettingsHost::install();
    settings()->init();
    QVERIFY(m_boxes.isEmpty());
}

void TestGlobalSettingsInit::cleanupTestCase()
{
    QDir(pluginsFolder()).removeRecursively();
    Common::setMessageBoxHandler({});
}

void TestGlobalSettingsInit::cleanup()
{
    m_boxes.clear();
}

void TestGlobalSettingsInit::createsDataRootAndFolders()
{
    const QFileInfo root(Common::dataRootPath());
    QVERIFY(root.isDir());
    const QFile::Permissions others = QFile::ReadGroup | QFile::WriteGroup | QFile::ExeGroup
                                      | QFile::ReadOther | QFile::WriteOther | QFile::ExeOther;
    QCOMPARE(root.permissions() & others, QFile::Permissions());
    for (const QString& folder : {Common::avsCachePath(), Common::logPath(), GS::webCacheRoot(),
                                  GS::crashDumpPath(), GS::avsPluginsPath()})
        QVERIFY2(QFileInfo(folder).isDir(), qPrintable(folder));
    QVERIFY(GS::crashHandler);
    QVERIFY(settings()->localStorage());
    QVERIFY(QFile::exists(GS::localDbPath()));
    QCOMPARE(settings()->memberId, qint64(-1));
    QCOMPARE(settings()->translationProperty, (TranslationProperty{0, 16, true, false}));
}

void TestGlobalSettingsInit::firstStartClearsWebCache()
{
    const qint64 recorded = settings()->value(GS::LastClearWebCacheTime).toLongLong();
    QVERIFY(recorded >= m_initStart);
    QVERIFY(recorded <= QDateTime::currentSecsSinceEpoch());
}

void TestGlobalSettingsInit::movesOldFilesIntoDataRoot()
{
    QCOMPARE(readFile(GS::settingsFilePath()), QByteArray("[settings]\nSaveSubtitle=F7\n"));
    QVERIFY(QFile::exists(GS::localDbPath()));
    QVERIFY(!QFile::exists(oldDataFolder() + "/settings.ini"));
    QVERIFY(!QFile::exists(oldDataFolder() + "/local.db"));

    // A file already in the data root is never replaced by an old one.
    writeFile(oldDataFolder() + "/local.db", "old");
    settings()->migrateOldFiles();
    QCOMPARE(readFile(oldDataFolder() + "/local.db"), QByteArray("old"));
    QVERIFY(readFile(GS::localDbPath()) != "old");
}

void TestGlobalSettingsInit::syncAvsPluginsCopiesChangedOnly_data()
{
    QTest::addColumn<QByteArray>("newSource");
    QTest::addColumn<int>("timeShiftSeconds");
    QTest::addColumn<bool>("copied");
    QTest::newRow("unchanged") << QByteArray("plug-in") << 0 << false;
    QTest::newRow("size changed") << QByteArray("plug-in v2") << 0 << true;
    QTest::newRow("time changed") << QByteArray("plug-in") << 3600 << true;
}

void TestGlobalSettingsInit::syncAvsPluginsCopiesChangedOnly()
{
    QFETCH(QByteArray, newSource);
    QFETCH(int, timeShiftSeconds);
    QFETCH(bool, copied);
    const QString source = pluginsFolder() + "/source.dll";
    const QString target = GS::avsPluginsPath() + "/source.dll";
    QCOMPARE(readFile(target), readFile(source));
    QVERIFY(!QFile::exists(GS::avsPluginsPath() + "/readme.txt"));

    // A marker of the same size and time as the source shows whether the copy was made again.
    const QDateTime baseTime = QDateTime::currentDateTime().addDays(-10);
    writeFile(source, "plug-in");
    QVERIFY(setModified(source, baseTime));
    writeFile(target, "MARKER!");
    QVERIFY(setModified(target, baseTime));
    settings()->syncAvsPlugins();
    QCOMPARE(readFile(target), QByteArray("MARKER!"));

    writeFile(source, newSource);
    QVERIFY(setModified(source, baseTime.addSecs(timeShiftSeconds)));
    settings()->syncAvsPlugins();
    QCOMPARE(readFile(target), copied ? newSource : QByteArray("MARKER!"));
    QCOMPARE(QFileInfo(target).lastModified(),
             copied ? QFileInfo(source).lastModified() : baseTime);

    // Leave the pair in step for the next row.
    writeFile(source, "plug-in");
    QVERIFY(QFile::remove(target));
    settings()->syncAvsPlugins();
}

void TestGlobalSettingsInit::checkWritable_data()
{
    QTest::addColumn<bool>("readOnlySettings");
    QTest::addColumn<bool>("badUserData");
    QTest::addColumn<QStringList>("blocked");
    QTest::addColumn<QStringList>("expectedTexts");
    const QString settingsPath = QDir::toNativeSeparators(GS::settingsFilePath());
    const QString badUserData = Common::dataRootPath() + "/not-a-folder/ZORVU";
    QTest::newRow("all writable") << false << false << QStringList() << QStringList();
    QTest::newRow("blocked folders")
        << false << false << QStringList{Common::avsCachePath(), GS::crashDumpPath()}
        << QStringList{kWriteFailed, kWriteFailed};
    QTest::newRow("read-only settings skips the probes")
        << true << false << QStringList{GS::crashDumpPath()}
        << QStringList{settingsPath + kReadOnlyTail};
    QTest::newRow("read-only user data stops the check")
        << true << true << QStringList{GS::crashDumpPath()}
        << QStringList{badUserData + kReadOnlyTail};
}

void TestGlobalSettingsInit::checkWritable()
{
    QFETCH(bool, readOnlySettings);
    QFETCH(bool, badUserData);
    QFETCH(QStringList, blocked);
    QFETCH(QStringList, expectedTexts);

    const QString userData = settings()->value(GS::UserDataPath);
    const QString notAFolder = Common::dataRootPath() + "/not-a-folder";
    if (badUserData) {
        writeFile(notAFolder, "file");
        settings()->setValue(GS::UserDataPath, notAFolder + "/ZORVU");
    }
    if (readOnlySettings)
        QVERIFY(QFile::setPermissions(GS::settingsFilePath(), QFile::ReadOwner | QFile::ReadUser));
    for (const QString& folder : blocked)
        blockFolder(folder);

    settings()->checkWritable();

    for (const QString& folder : blocked)
        unblockFolder(folder);
    QFile::setPermissions(GS::settingsFilePath(), QFile::ReadOwner | QFile::WriteOwner
                                                      | QFile::ReadUser | QFile::WriteUser);
    QFile::remove(notAFolder);
    settings()->setValue(GS::UserDataPath, userData);

    QStringList texts;
    for (const Common::MessageBoxRequest& box : m_boxes) {
        texts.append(box.text);
        QCOMPARE(box.title, QString());
        QCOMPARE(box.buttons.size(), 1);
        QCOMPARE(box.buttons.first().text, "OK");
        QVERIFY(!box.parent);
    }
    QCOMPARE(texts, expectedTexts);
    // The probes leave nothing behind.
    QCOMPARE(QDir(GS::crashDumpPath()).entryList(QDir::Files), QStringList());
}

void TestGlobalSettingsInit::unusableDataRootReportsEachFolder()
{
    const QByteArray root = qgetenv("ZORVU_DATA_ROOT");
    const QString file = QString::fromLocal8Bit(root) + "/plain-file";
    writeFile(file, "x");
    qputenv("ZORVU_DATA_ROOT", (file + "/ZORVU").toLocal8Bit());
    settings()->checkWritable();
    settings()->save();
    qputenv("ZORVU_DATA_ROOT", root);
    QFile::remove(file);
    QCOMPARE(m_boxes.size(), 3);
    for (const Common::MessageBoxRequest& box : m_boxes)
        QCOMPARE(box.text, kWriteFailed);
}

void TestGlobalSettingsInit::crashWritesDumpAndRunsReporter_data()
{
    QTest::addColumn<int>("signalNumber");
    QTest::addColumn<QString>("name");
    QTest::newRow("segmentation fault") << SIGSEGV << "SIGSEGV";
    QTest::newRow("abort") << SIGABRT << "SIGABRT";
}

void TestGlobalSettingsInit::crashWritesDumpAndRunsReporter()
{
    QFETCH(int, signalNumber);
    QFETCH(QString, name);
    const QString dumpPath = GS::crashHandler->dumpPath();
    const QString arguments = m_toolDir.filePath("arguments.txt");
    QFile::remove(dumpPath);
    QFile::remove(arguments);

    const pid_t child = fork();
    QVERIFY(child >= 0);
    if (child == 0) {
        const rlimit noCore {0, 0};
        setrlimit(RLIMIT_CORE, &noCore);
        raise(signalNumber);
        _exit(0);
    }
    int status = 0;
    QCOMPARE(waitpid(child, &status, 0), child);
    QVERIFY(WIFSIGNALED(status));
    QCOMPARE(WTERMSIG(status), signalNumber);

    QCOMPARE(QFileInfo(dumpPath).absolutePath(), GS::crashDumpPath());
    QVERIFY(dumpPath.endsWith(".dmp"));
    const QString report = QString::fromUtf8(readFile(dumpPath));
    QVERIFY2(report.startsWith(QString("Fatal signal %1 (%2)\nBacktrace:\n")
                                   .arg(signalNumber).arg(name)),
             qPrintable(report));
    QCOMPARE(QString::fromUtf8(readFile(arguments)).split('\n', Qt::SkipEmptyParts),
             (QStringList{"3.1.4", dumpPath, Common::logPath(),
                          settings()->value(GS::RequestHost)}));
}

void TestGlobalSettingsInit::noReporterWithoutTool()
{
    qputenv("PATH", m_originalPath.toLocal8Bit());
    const QStringList command = settings()->launchCrashReporter("/x.dmp");
    qputenv("PATH", (m_toolDir.path() + ":" + m_originalPath).toLocal8Bit());
    QVERIFY(command.isEmpty());
    QCOMPARE(settings()->launchCrashReporter("/x.dmp").size(), 5);
}

void TestGlobalSettingsInit::loginOpensAndLogoutClosesThePushChannel()
{
    FakeService service;
    QVERIFY(service.start());
    settings()->setValue(GS::WebSocketUrl, service.wsUrl());
    settings()->setValue(GS::CookieMatchDomain, "127.0.0.1");
    QNetworkCookie session("session", "login-cookie");
    session.setDomain("127.0.0.1");
    settings()->onWebEngineCookieAdded(session);

    WebSocketClient* channel = settings()->webSocketClient();
    QVERIFY(channel);
    QCOMPARE(channel->parent(), settings());

    QSignalSpy connected(channel, &WebSocketClient::connected);
    settings()->setLoggedIn();
    QTRY_COMPARE(connected.count(), 1);
    const QJsonArray handshakes = service.requestsTo("/webSocketHandler");
    QCOMPARE(handshakes.size(), 1);
    QCOMPARE(handshakes.at(0).toObject().value("cookies").toObject(),
             QJsonObject({{"session", "login-cookie"}}));

    QSignalSpy disconnected(channel, &WebSocketClient::disconnected);
    settings()->setLoggedOut();
    QTRY_COMPARE(disconnected.count(), 1);
    QTRY_COMPARE(service.socketCount(), 0);
}

void TestGlobalSettingsInit::webProfileCarriesTheClientIdentityAndFolders()
{
    // Nothing set it up before: the program's first page finds it ready all the same.
    WebPage firstPage;
    QWebEngineProfile* profile = firstPage.profile();
    QCOMPARE(profile, QWebEngineProfile::defaultProfile());
    QCOMPARE(profile->httpUserAgent(), GS::userAgent());
    QCOMPARE(profile->httpAcceptLanguage(),
             QString("zh-CN,zh;q=0.8,zh-TW;q=0.7,zh-HK;q=0.5,en-US;q=0.3,en;q=0.2"));
    QCOMPARE(profile->persistentCookiesPolicy(), QWebEngineProfile::AllowPersistentCookies);
    QCOMPARE(profile->cachePath(), GS::webCachePath());
    QCOMPARE(profile->persistentStoragePath(), GS::webStoragePath());

    // A cookie the login page leaves in the profile reaches the table the requests read. The
    // store works once a page has brought up the profile's network context.
    QWebEnginePage page(profile);
    QSignalSpy loaded(&page, &QWebEnginePage::loadFinished);
    page.load(QUrl("about:blank"));
    QTRY_COMPARE_WITH_TIMEOUT(loaded.count(), 1, 20000);
    settings()->setValue(GS::CookieMatchDomain, "profile.test");
    QNetworkCookie login("profile_login", "from-web-page");
    login.setDomain(".profile.test");
    login.setPath("/");
    profile->cookieStore()->setCookie(login, QUrl("http://profile.test/"));
    const auto hasLoginCookie = [] {
        for (const QNetworkCookie& cookie : settings()->serviceCookies())
            if (cookie.name() == "profile_login" && cookie.value() == "from-web-page")
                return true;
        return false;
    };
    QTRY_VERIFY(hasLoginCookie());
    profile->cookieStore()->deleteCookie(login, QUrl("http://profile.test/"));
    QTRY_VERIFY(!hasLoginCookie());
}

QTEST_MAIN(TestGlobalSettingsInit)
#include "tst_globalsettings_init.moc"
