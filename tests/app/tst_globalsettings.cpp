/*
 * Exercises the program's settings store through its one shared instance: defaults, URLs derived
 * from the hosts, loading and saving of the settings file, shortcuts, cookies, web data and login
 * state. Tests change values in memory, save, and then either load again or read the raw file,
 * which tells what was really written from what was merely remembered. The instance outlives each
 * test, so cleanup() deletes the file and reloads the defaults after every run. Files end up under
 * the folder named by ZORVU_DATA_ROOT, which has to be set before the program starts.
 */
#include "core/globalsettings.h"

#include "core/common_paths.h"

#include <QDir>
#include <QFile>
#include <QKeySequence>
#include <QMetaEnum>
#include <QRegularExpression>
#include <QSignalSpy>
#include <QStandardPaths>
#include <QSysInfo>
#include <QtTest>

namespace {

using GS = GlobalSettings;

GS* settings()
{
    return GS::instance();
}

// Creates missing parent folders and replaces an existing file. A failed check in here leaves just
// this helper, though the running test is still marked as failed.
void writeFile(const QString& path, const QByteArray& bytes)
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    QCOMPARE(file.write(bytes), qint64(bytes.size()));
}

// The file's lines as written, "[group]" lines included, so nothing goes through a settings cache.
QStringList fileLines()
{
    QFile file(GS::settingsFilePath());
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return QString::fromUtf8(file.readAll()).split('\n', Qt::SkipEmptyParts);
}

// Returns the text before the first "=" of each line in one group, so "SaveSubtitle=F5" gives
// "SaveSubtitle". Lines ahead of the first header belong to no group and are passed over.
QStringList keysOfGroup(const QStringList& lines, const QString& group)
{
    QStringList keys;
    bool inGroup = false;
    for (const QString& line : lines) {
        if (line.startsWith('[')) {
            // Compares the whole header, so a group whose name merely begins alike does not match;
            // any other header ends the group.
            inGroup = line == '[' + group + ']';
            continue;
        }
        if (inGroup)
            keys.append(line.section('=', 0, 0));
    }
    return keys;
}

QString keyName(int key)
{
    return QString::fromLatin1(QMetaEnum::fromType<GS::SettingKey>().valueToKey(key));
}

// Keys that save() must leave out of the file: numbers 0 to 19, number 200, and 213 to 222, which
// makes 20 + 1 + 10 = 31. The loops lean on the enum having no gaps, and a key placed inside one
// of these ranges joins the list by itself.
QList<int> neverSavedKeys()
{
    QList<int> keys;
    for (int key = GS::CookieMatchDomain; key <= GS::ChatAppID; ++key)
        keys.append(key);
    keys.append(GS::ConfirmWhenUpdateAxis);
    for (int key = GS::SignKey; key <= GS::UploadDiscoveryUrl4; ++key)
        keys.append(key);
    return keys;
}

QNetworkCookie cookie(const QByteArray& name, const QString& domain, const QByteArray& value = "v")
{
    QNetworkCookie result(name, value);
    result.setDomain(domain);
    return result;
}

// Sorted, so that the tests do not depend on the order in which the store returns cookies.
// Repeated names are kept and would show up as a mismatch.
QStringList cookieNames(const QList<QNetworkCookie>& cookies)
{
    QStringList names;
    for (const QNetworkCookie& item : cookies)
        names.append(QString::fromLatin1(item.name()));
    names.sort();
    return names;
}

} // namespace

class TestGlobalSettings : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanup();

    void enumeratorNumbers_data();
    void enumeratorNumbers();
    void defaultsWithoutFile_data();
    void defaultsWithoutFile();
    void shortcutDefaultsArePortableText();
    void derivedUrls_data();
    void derivedUrls();
    void fileOverridesOnLoad();
    void confirmWhenUpdateAxisStartsAtOne();
    void uiStateOfAnotherQtVersionIsDropped();
    void saveWritesSavedKeysAndKeepsUnknownOnes();
    void saveWritesEveryKeyWithDefault();
    void savedTextsRoundTrip_data();
    void savedTextsRoundTrip();
    void setValueSignalsOnlyChanges();
    void valueNeverInserts();
    void resetShortcutsRestoresEveryShortcut();
    void cookiesForDomain_data();
    void cookiesForDomain();
    void newCookieValueIsSecondEntryUntilOldRemoved();
    void userAgentAndVersions();
    void paths();
    void clearWebDataAndSize();
    void webCacheClearDue_data();
    void webCacheClearDue();
    void loginStateAndFlags();
    void saveOnExitBeforeInitSavesOnly();
};

void TestGlobalSettings::initTestCase()
{
    // cleanup() deletes this file after each test, so the run stops here if one already exists. It
    // also ensures that the instance created next starts from plain defaults.
    QVERIFY(!QFile::exists(GS::settingsFilePath()));
    settings();
}

// Every test starts from the defaults and no file.
void TestGlobalSettings::cleanup()
{
    // Must come before load(), which would otherwise read the finished test's values back in.
    QFile::remove(GS::settingsFilePath());
    settings()->load();
}

void TestGlobalSettings::enumeratorNumbers_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<int>("number");
    // The chosen names lie mostly at the edges of blocks of keys. A key inserted in the middle
    // shifts all later ones: one added before SaveSubtitle would turn its 30 into 31.
    const QList<QPair<const char*, int>> rows = {
        {"CookieMatchDomain", 0},    {"ChatAppID", 19},         {"UserDataPath", 20},
        {"UiState", 23},             {"IgnoreUnforcedUpgrade", 29}, {"SaveSubtitle", 30},
        {"LocateDialoyByIndex", 40}, {"NewAfter", 50},          {"AlignAfter", 60},
        {"AxisSplitSubtitle", 70},   {"MountSubtitleAccurately", 80},
        {"SpellingCheckError", 90},  {"GotoSubtitleEndTime", 100}, {"DecSpeed10", 110},
        {"PlayerNormalSpeed", 113},  {"VolumeUp", 114},         {"VideoControl", 116},
        {"AlignTimeValue", 120},     {"OffsetTimeTipEnabled", 130},
        {"AITransOnlyUploadAudio", 140}, {"LastClearWebCacheTime", 141},
        {"WatermarkXMargin", 150},   {"AdHeadSubtitleEnabled", 160}, {"AdTailVideoFile", 170},
        {"AdWatermarkEndTime", 180}, {"DurationDialogHiddenEnabled", 190},
        {"ConfirmWhenUpdateAxis", 200}, {"translateTableSection", 205}, {"dubTableSection", 208},
        {"CaseMode", 210},           {"UILanguage", 212},       {"SignKey", 213},
        {"PlayPasswordSalt", 218},   {"UploadDiscoveryUrl1", 219}, {"UploadDiscoveryUrl4", 222},
    };
    for (const auto& row : rows)
        QTest::newRow(row.first) << QString::fromLatin1(row.first) << row.second;
}

void TestGlobalSettings::enumeratorNumbers()
{
    QFETCH(QString, name);
    QFETCH(int, number);
    const QMetaEnum keys = QMetaEnum::fromType<GS::SettingKey>();
    // With 223 keys the numbers run from 0 to 222. This catches a key appended at the end, which
    // would shift none of the rows.
    QCOMPARE(keys.keyCount(), 223);
    QCOMPARE(keys.keyToValue(name.toLatin1().constData()), number);
}

void TestGlobalSettings::defaultsWithoutFile_data()
{
    // This location differs between machines and users, so the expected path is built at run time.
    const QString download = QStandardPaths::writableLocation(QStandardPaths::DownloadLocation);
    QTest::addColumn<int>("key");
    QTest::addColumn<QString>("expected");
    QTest::newRow("domain") << int(GS::CookieMatchDomain) << "zorvue.com";
    QTest::newRow("request host") << int(GS::RequestHost) << "https://api.zorvue.com";
    QTest::newRow("main host") << int(GS::MainHost) << "https://www.zorvue.com";
    QTest::newRow("work host") << int(GS::WorkHost) << "https://work.zorvue.com";
    QTest::newRow("web socket") << int(GS::WebSocketUrl) << "wss://api.zorvue.com/webSocketHandler";
    QTest::newRow("my task")
        << int(GS::MyTaskUrl)
        << "https://www.zorvue.com/html/account/index.html?chargeType=1&detailTab=3";
    QTest::newRow("user data") << int(GS::UserDataPath) << download + "/ZORVU";
    QTest::newRow("log") << int(GS::LogEnabled) << "1";
    QTest::newRow("tag") << int(GS::Tag) << "Ctrl+T;T";
    QTest::newRow("next tag") << int(GS::NextTag) << "Ctrl+PgDown";
    QTest::newRow("normal speed") << int(GS::PlayerNormalSpeed) << "\\";
    QTest::newRow("mount") << int(GS::MountSubtitleAccurately) << "1";
    QTest::newRow("align time") << int(GS::AlignTimeValue) << "00:00:00,300";
    QTest::newRow("translate sections") << int(GS::translateTableSection) << "703";
    QTest::newRow("axis sections") << int(GS::axisTableSection) << "959";
    QTest::newRow("post sections") << int(GS::postProductionTableSection) << "1103";
    QTest::newRow("dub sections") << int(GS::dubTableSection) << "6287";
    QTest::newRow("confirm axis") << int(GS::ConfirmWhenUpdateAxis) << "1";
    QTest::newRow("case scope") << int(GS::CaseScope) << "-1";
    QTest::newRow("shaping") << int(GS::SubtitleShapingMode) << "complex";
    // Reads the same as the keys below that have no default at all. The difference shows on
    // saving: an empty default is written to the file, a missing one is not.
    QTest::newRow("empty default") << int(GS::LocateDialoyByIndex) << "";
    for (int key : {GS::ChatAppID, GS::UiState, GS::CancelTag, GS::SwapShowOrder,
                    GS::VideoControl, GS::LastClearWebCacheTime, GS::UILanguage, GS::SignKey,
                    GS::UploadDiscoveryUrl4})
        QTest::newRow(qPrintable("no default " + keyName(key))) << key << "";
}

void TestGlobalSettings::defaultsWithoutFile()
{
    QFETCH(int, key);
    QFETCH(QString, expected);
    QCOMPARE(settings()->value(GS::SettingKey(key)), expected);
}

// A typo in a key name ("PgDn") would bind nothing.
void TestGlobalSettings::shortcutDefaultsArePortableText()
{
    // Relies on the shortcut keys lying together in the enum. The one flag among them holds "1" or
    // "0" and not a key sequence, so it is skipped.
    for (int key = GS::SaveSubtitle; key <= GS::VolumeDown; ++key) {
        if (key == GS::MountSubtitleAccurately)
            continue;
        // One value may hold several shortcuts: "Ctrl+T;T" is checked as "Ctrl+T" and as "T". An
        // empty default splits into one empty text, which is passed over.
        for (const QString& text : settings()->value(GS::SettingKey(key)).split(';')) {
            if (text.isEmpty())
                continue;
            const QKeySequence sequence = QKeySequence::fromString(text, QKeySequence::PortableText);
            QVERIFY2(sequence[0] != Qt::Key_unknown, qPrintable(keyName(key)));
            // Writing the sequence back must give the same text, which also catches a spelling
            // that Qt understands but would itself write differently.
            QCOMPARE(sequence.toString(QKeySequence::PortableText), text);
        }
    }
}

void TestGlobalSettings::derivedUrls_data()
{
    QTest::addColumn<QString>("requestHost");
    QTest::addColumn<int>("key");
    QTest::addColumn<QString>("expected");
    QTest::newRow("socket from https") << "https://h" << int(GS::WebSocketUrl)
                                       << "wss://h/webSocketHandler";
    QTest::newRow("socket without scheme") << "h" << int(GS::WebSocketUrl)
                                           << "wss://h/webSocketHandler";
    QTest::newRow("socket from http with port") << "http://h:8080" << int(GS::WebSocketUrl)
                                                << "ws://h:8080/webSocketHandler";
    QTest::newRow("socket from https with port") << "https://h:8443" << int(GS::WebSocketUrl)
                                                 << "wss://h:8443/webSocketHandler";
    QTest::newRow("scheme removal is case-sensitive") << "HTTPS://h" << int(GS::WebSocketUrl)
                                                      << "wss://HTTPS://h/webSocketHandler";
    // The one-letter hosts show where each address comes from: "m" is the main host, "w" the work
    // host, and "r" the request host, which must not turn up in these rows.
    QTest::newRow("nav home") << "r" << int(GS::NavHomeUrl) << "https://w";
    QTest::newRow("login") << "r" << int(GS::LoginUrl) << "https://m/pc-html/login/login.html";
    QTest::newRow("notice") << "r" << int(GS::SystemNoticeUrl) << "https://w/#/message";
    QTest::newRow("my task") << "r" << int(GS::MyTaskUrl)
                             << "https://m/html/account/index.html?chargeType=1&detailTab=3";
    QTest::newRow("task create") << "r" << int(GS::TaskCreateUrl) << "https://w/#/task?pc=1";
    // This address and the appraisal one stay bare paths without a host, and the %1 and %2 marks
    // are left for the caller to fill in.
    QTest::newRow("recharge type path") << "r" << int(GS::RechargeTypeUrl)
                                        << "/html/account/pay%1.html?chargeType=%2";
    QTest::newRow("appraisal path") << "r" << int(GS::AppraisalUrl)
                                    << "/html/task-evaluation/task-evaluation.html?taskId=";
    QTest::newRow("smart trans") << "r" << int(GS::SmartTransUrl) << "https://w/#/smart-translation";
}

void TestGlobalSettings::derivedUrls()
{
    QFETCH(QString, requestHost);
    QFETCH(int, key);
    QFETCH(QString, expected);
    GS::SettingMap map{{GS::MainHost, "https://m"}, {GS::WorkHost, "https://w"},
                       {GS::RequestHost, requestHost}};
    // Works on the map it is given, so the shared instance is not touched and needs no restoring.
    GS::updateUrls(map);
    QCOMPARE(map.value(GS::SettingKey(key)), expected);
    // Only derived addresses may be added; a key with nothing to derive it from must stay absent.
    QVERIFY(!map.contains(GS::ChatAppID));
}

void TestGlobalSettings::fileOverridesOnLoad()
{
    // Mixes hosts with an address that is normally derived from one of them, to show which wins.
    // SignKey is a key that is not saved, yet it is still read when the file holds it.
    writeFile(GS::settingsFilePath(), "[settings]\n"
                                      "RequestHost=http://127.0.0.1:9000\n"
                                      "WorkHost=https://work.example.test\n"
                                      "NavHomeUrl=https://nav.example.test\n"
                                      "SignKey=deployment-key\n"
                                      "SaveSubtitle=F5\n");
    settings()->load();
    QCOMPARE(settings()->value(GS::RequestHost), "http://127.0.0.1:9000");
    // Nothing in the file sets this address, so it must have been derived from the host just
    // loaded, after the file was read.
    QCOMPARE(settings()->value(GS::WebSocketUrl), "ws://127.0.0.1:9000/webSocketHandler");
    QCOMPARE(settings()->value(GS::SystemNoticeUrl), "https://work.example.test/#/message");
    // Written in the file itself, so it beats the address that would follow from WorkHost.
    QCOMPARE(settings()->value(GS::NavHomeUrl), "https://nav.example.test");
    QCOMPARE(settings()->value(GS::MainHost), "https://www.zorvue.com");
    QCOMPARE(settings()->value(GS::SignKey), "deployment-key");
    QCOMPARE(settings()->value(GS::SaveSubtitle), "F5");
}

void TestGlobalSettings::confirmWhenUpdateAxisStartsAtOne()
{
    settings()->setValue(GS::ConfirmWhenUpdateAxis, "0");
    // This key is left out of the file, so the "0" is lost and load() brings the default back.
    settings()->save();
    settings()->load();
    QCOMPARE(settings()->value(GS::ConfirmWhenUpdateAxis), "1");
}

void TestGlobalSettings::uiStateOfAnotherQtVersionIsDropped()
{
    QVERIFY(QRegularExpression("^UiState\\d+_\\d+_\\d+$").match(GS::uiStateKey()).hasMatch());
    // Neither the bare name nor the name for another Qt version may be taken as the current state.
    writeFile(GS::settingsFilePath(), "[settings]\nUiState=plain\nUiState5_0_0=old\n");
    settings()->load();
    QCOMPARE(settings()->value(GS::UiState), "");

    settings()->setValue(GS::UiState, "state");
    settings()->save();
    const QStringList keys = keysOfGroup(fileLines(), "settings");
    // Reads the raw file because a round trip through load() alone would not show under which name
    // the state was stored.
    QVERIFY(keys.contains(GS::uiStateKey()));
    settings()->load();
    QCOMPARE(settings()->value(GS::UiState), "state");
}

void TestGlobalSettings::saveWritesSavedKeysAndKeepsUnknownOnes()
{
    // Neither the unknown key nor the other group means anything to the program, yet both must
    // survive a save.
    writeFile(GS::settingsFilePath(), "[settings]\nUnknownKey=kept\n[other]\nx=1\n");
    settings()->load();
    settings()->setValue(GS::SaveSubtitle, "F5");
    // Changed in memory so that its absence from the file is a real check: a changed value of such
    // a key is still not written.
    settings()->setValue(GS::NavHomeUrl, "https://changed.example.test");
    settings()->setValue(GS::SkKey, "secret-value");
    settings()->setValue(GS::ConfirmWhenUpdateAxis, "0");
    settings()->save();

    const QStringList lines = fileLines();
    QVERIFY(lines.contains("SaveSubtitle=F5"));
    QVERIFY(lines.contains("UnknownKey=kept"));
    QCOMPARE(keysOfGroup(lines, "other"), QStringList{"x"});
    const QStringList keys = keysOfGroup(lines, "settings");
    for (int key : neverSavedKeys())
        QVERIFY2(!keys.contains(keyName(key)), qPrintable(keyName(key)));
    QVERIFY(!keys.contains("UiState"));
    // Looks through the whole text, so the value would also be found under another key or in
    // another group.
    QVERIFY(!QString(lines.join('\n')).contains("secret-value"));
}

// Catches a key missing from the defaults: it would read empty and never be saved.
void TestGlobalSettings::saveWritesEveryKeyWithDefault()
{
    // A new key without a default has to be listed here, or this test expects it in the file and
    // fails.
    const QList<int> withoutDefault = {
        GS::UiState,           GS::CancelTag,          GS::SwapShowOrder,
        GS::VideoControl,      GS::LastVisitedPath,    GS::LastClearWebCacheTime,
        GS::WatermarkYMargin,  GS::CompressionQueueSettings, GS::FaststartLastPath,
        GS::MkvToMp4LastPath,  GS::DialogEditFontSize, GS::UILanguage};
    const QList<int> neverSaved = neverSavedKeys();
    QStringList expected;
    for (int key = GS::CookieMatchDomain; key <= GS::UploadDiscoveryUrl4; ++key) {
        if (!withoutDefault.contains(key) && !neverSaved.contains(key))
            expected.append(keyName(key));
    }
    settings()->save();
    QStringList written = keysOfGroup(fileLines(), "settings");
    written.sort();
    expected.sort();
    // An exact comparison catches unwanted keys as well as missing ones. Both lists are sorted
    // because the order in the file does not matter.
    QCOMPARE(written, expected);
}

// These texts hold characters that INI syntax can treat specially: separators, comment marks,
// escapes, quotes and outer spaces. Each must come back exactly as it was set.
void TestGlobalSettings::savedTextsRoundTrip_data()
{
    QTest::addColumn<int>("key");
    QTest::addColumn<QString>("text");
    QTest::newRow("comma") << int(GS::MergeWithPrevDialog) << "Alt+,";
    QTest::newRow("semicolon") << int(GS::Tag) << "Ctrl+T;T";
    QTest::newRow("backslash") << int(GS::PlayerNormalSpeed) << "\\";
    QTest::newRow("at sign") << int(GS::LastExportPath) << "@Variant(x)";
    QTest::newRow("non-ascii and spaces") << int(GS::LastExportPath) << " /tmp/字幕 a=b ";
    QTest::newRow("quotes") << int(GS::FindReplaceKeywords) << "\"a\" 'b'";
}

void TestGlobalSettings::savedTextsRoundTrip()
{
    QFETCH(int, key);
    QFETCH(QString, text);
    settings()->setValue(GS::SettingKey(key), text);
    settings()->save();
    // Replaces the values in memory, so the comparison sees what came through the file.
    settings()->load();
    QCOMPARE(settings()->value(GS::SettingKey(key)), text);
}

void TestGlobalSettings::setValueSignalsOnlyChanges()
{
    QSignalSpy spy(settings(), &GS::settingChanged);
    // This is the default, so setting it changes nothing and must not signal.
    settings()->setValue(GS::SaveSubtitle, "Ctrl+S");
    QCOMPARE(spy.count(), 0);
    settings()->setValue(GS::SaveSubtitle, "F6");
    QCOMPARE(spy.count(), 1);
    QCOMPARE(spy.at(0).at(0).value<GS::SettingKey>(), GS::SaveSubtitle);
    QCOMPARE(spy.at(0).at(1).toString(), "F6");
    settings()->setValue(GS::SaveSubtitle, "F6");
    QCOMPARE(spy.count(), 1);

    // A key without a default takes the empty text silently, and from then on it is saved.
    settings()->setValue(GS::CancelTag, QString());
    QCOMPARE(spy.count(), 1);
    settings()->save();
    QVERIFY(keysOfGroup(fileLines(), "settings").contains("CancelTag"));
}

void TestGlobalSettings::valueNeverInserts()
{
    QCOMPARE(settings()->value(GS::SwapShowOrder), QString());
    settings()->save();
    const QStringList keys = keysOfGroup(fileLines(), "settings");
    // Proves that the file was written and parsed; without it the next check would also pass on an
    // empty list.
    QVERIFY(keys.contains("SaveSubtitle"));
    QVERIFY(!keys.contains("SwapShowOrder"));
}

void TestGlobalSettings::resetShortcutsRestoresEveryShortcut()
{
    // Sits at number 29, just below the first shortcut at 30, while VideoControl sits beyond the
    // volume keys. Together they catch a reset that runs past either end of the shortcut range.
    settings()->setValue(GS::IgnoreUnforcedUpgrade, "https://down.example.test");
    settings()->setValue(GS::SaveSubtitle, "F5");
    settings()->setValue(GS::MountSubtitleAccurately, "0");
    settings()->setValue(GS::CancelTag, "Ctrl+K");
    settings()->setValue(GS::PlayerNormalSpeed, "F2");
    settings()->setValue(GS::VolumeUp, "Alt+U");
    settings()->setValue(GS::VolumeDown, "Alt+D");
    settings()->setValue(GS::VideoControl, "1");
    // Created after the changes above, so it counts the signals of the reset alone.
    QSignalSpy spy(settings(), &GS::settingChanged);

    settings()->resetShortcuts();
    QCOMPARE(settings()->value(GS::SaveSubtitle), "Ctrl+S");
    // Lies inside the shortcut range but is a flag, so the reset must leave the user's choice
    // alone.
    QCOMPARE(settings()->value(GS::MountSubtitleAccurately), "0");
    // Has no default, so resetting it means going back to the empty text.
    QCOMPARE(settings()->value(GS::CancelTag), "");
    QCOMPARE(settings()->value(GS::PlayerNormalSpeed), "\\");
    QCOMPARE(settings()->value(GS::VolumeUp), "Alt+Up");
    QCOMPARE(settings()->value(GS::VolumeDown), "Alt+Down");
    QCOMPARE(settings()->value(GS::VideoControl), "1");
    QCOMPARE(settings()->value(GS::IgnoreUnforcedUpgrade), "https://down.example.test");

    // One signal per key that really changed, none for the flag or keys already at their default.
    QSet<GS::SettingKey> changed;
    for (const QList<QVariant>& args : spy)
        changed.insert(args.at(0).value<GS::SettingKey>());
    // Eight keys were changed and three of them are kept, which leaves five. The count and the set
    // together show that no key was signalled twice.
    QCOMPARE(spy.count(), 5);
    QCOMPARE(changed, (QSet<GS::SettingKey>{GS::SaveSubtitle, GS::CancelTag, GS::PlayerNormalSpeed,
                                            GS::VolumeUp, GS::VolumeDown}));

    spy.clear();
    settings()->resetShortcuts();
    QCOMPARE(spy.count(), 0);
}

void TestGlobalSettings::cookiesForDomain_data()
{
    QTest::addColumn<QString>("host");
    QTest::addColumn<QStringList>("expected");
    // "vue.com" occurs in "zorvue.com" without being a domain above it.
    QTest::newRow("service domain") << "zorvue.com" << QStringList{"bare", "dotted", "upper"};
    // A host gets its own cookies and those of the domains above it. The reverse does not hold:
    // "api" is missing from the row for the plain domain.
    QTest::newRow("sub-domain host") << "api.zorvue.com"
                                     << QStringList{"api", "bare", "dotted", "upper"};
    QTest::newRow("host in upper case") << "API.ZORVUE.COM"
                                        << QStringList{"api", "bare", "dotted", "upper"};
    // Ends in the same letters but has no dot before them, so a plain comparison of text endings
    // would wrongly match.
    QTest::newRow("host ending in the domain text") << "notzorvue.com" << QStringList{};
    QTest::newRow("host starting with the domain") << "zorvue.com.example.net" << QStringList{};
    QTest::newRow("other domain") << "other.com" << QStringList{"other"};
    QTest::newRow("unknown host") << "unrelated.net" << QStringList{};
}

void TestGlobalSettings::cookiesForDomain()
{
    QFETCH(QString, host);
    QFETCH(QStringList, expected);
    // "dotted" is added twice and expected once, so an equal cookie must not be stored again. The
    // cookies with an empty domain or a lone dot must not match any of the hosts.
    for (const QNetworkCookie& item :
         {cookie("dotted", ".zorvue.com"), cookie("dotted", ".zorvue.com"),
          cookie("bare", "zorvue.com"), cookie("upper", "ZORVUE.COM"),
          cookie("api", "api.zorvue.com"), cookie("other", "other.com"), cookie("blank", ""),
          cookie("short", "vue.com"),
          cookie("dot", ".")})
        settings()->onWebEngineCookieAdded(item);
    QCOMPARE(cookieNames(settings()->cookiesForDomain(host)), expected);
    if (host == "zorvue.com")
        QCOMPARE(cookieNames(settings()->serviceCookies()), expected);
}

void TestGlobalSettings::newCookieValueIsSecondEntryUntilOldRemoved()
{
    // Uses a domain found in no other test, so cookies left in the shared instance cannot disturb
    // the counts.
    const QNetworkCookie oldCookie = cookie("session", "cookie.test", "1");
    const QNetworkCookie newCookie = cookie("session", "cookie.test", "2");
    settings()->onWebEngineCookieAdded(oldCookie);
    settings()->onWebEngineCookieAdded(newCookie);
    // The value is part of what makes two cookies equal, so the new one joins the old instead of
    // replacing it.
    QCOMPARE(settings()->cookiesForDomain("cookie.test").size(), 2);
    // Must take out exactly the entry with the value "1"; matching by name and domain alone could
    // remove the wrong one.
    settings()->onWebEngineCookieRemoved(oldCookie);
    const QList<QNetworkCookie> left = settings()->cookiesForDomain("cookie.test");
    QCOMPARE(left.size(), 1);
    QCOMPARE(left.first().value(), QByteArray("2"));
    settings()->onWebEngineCookieRemoved(cookie("never", "absent.test"));
    QVERIFY(settings()->cookiesForDomain("absent.test").isEmpty());
}

void TestGlobalSettings::userAgentAndVersions()
{
    // The slash separates the fields of the user agent, so one inside the system's name has to
    // become a space: "GNU/Linux" turns into "GNU Linux".
    const QString os = QSysInfo::prettyProductName().replace('/', ' ');
    QCOMPARE(GS::userAgent(), "Zvu-Linux64/1.0.0 64/" + os + "/3.1.4");
    QCOMPARE(GS::version(), "3.1.4");
    // Asks for the full 40 lower-case hexadecimal digits, so an empty or shortened revision fails.
    QVERIFY(QRegularExpression("^[0-9a-f]{40}$").match(GS::gitRevision()).hasMatch());
}

void TestGlobalSettings::paths()
{
    const QString root = qEnvironmentVariable("ZORVU_DATA_ROOT");
    // With an empty root the expected paths below would silently start at the top of the file
    // system.
    QVERIFY(!root.isEmpty());
    QCOMPARE(GS::settingsFilePath(), root + "/settings.ini");
    QCOMPARE(GS::localDbPath(), root + "/local.db");
    QCOMPARE(GS::crashDumpPath(), root + "/crashes");
    QCOMPARE(GS::avsPluginsPath(), root + "/avs_plugins");
    // The name carries its own leading slash, so it can be appended straight to the data root.
    QCOMPARE(GS::webCacheDirName(), "/web_cacheLinux64_5.15.7");
    QCOMPARE(GS::webCacheRoot(), root + "/web_cacheLinux64_5.15.7");
    QCOMPARE(GS::webCachePath(), root + "/web_cacheLinux64_5.15.7/cache/QtWebEngine/Default");
    QCOMPARE(GS::webStoragePath(), root + "/web_cacheLinux64_5.15.7/QtWebEngine/Default");
}

void TestGlobalSettings::clearWebDataAndSize()
{
    writeFile(GS::webStoragePath() + "/a.bin", "123");
    writeFile(GS::webStoragePath() + "/Local Storage/b.bin", "4567");
    writeFile(GS::webCachePath() + "/c.bin", "89012");
    // The argument is a set of flags: zero selects nothing. Storage holds 3 + 4 = 7 bytes
    // including its sub-folder, the cache holds 5, and both flags together give 12.
    QCOMPARE(settings()->webDataSize(0), qint64(0));
    QCOMPARE(settings()->webDataSize(GS::WebStorage), qint64(7));
    QCOMPARE(settings()->webDataSize(GS::WebCache), qint64(5));
    QCOMPARE(settings()->webDataSize(GS::WebStorage | GS::WebCache), qint64(12));

    QSignalSpy spy(settings(), &GS::settingChanged);
    settings()->clearWebData(0);
    QCOMPARE(settings()->webDataSize(GS::WebStorage | GS::WebCache), qint64(12));

    settings()->clearWebData(GS::WebStorage);
    QVERIFY(QDir(GS::webStoragePath()).isEmpty());
    QCOMPARE(settings()->webDataSize(GS::WebCache), qint64(5));
    // Clearing the storage alone must not count as a cache clear, so no time is recorded yet.
    QCOMPARE(settings()->value(GS::LastClearWebCacheTime), "");

    // Taking the time on both sides of the call allows for the clock moving on to the next second
    // in between.
    const qint64 before = QDateTime::currentSecsSinceEpoch();
    settings()->clearWebData(GS::WebCache);
    const qint64 after = QDateTime::currentSecsSinceEpoch();
    // A missing folder also counts as empty for QDir, so its existence is checked separately.
    QVERIFY(QDir(GS::webCachePath()).exists());
    QVERIFY(QDir(GS::webCachePath()).isEmpty());
    const qint64 recorded = settings()->value(GS::LastClearWebCacheTime).toLongLong();
    QVERIFY(recorded >= before && recorded <= after);
    // The clear time is stored without settingChanged, unlike a change made through setValue().
    QCOMPARE(spy.count(), 0);
}

// Whole calendar days count, not spans of 24 hours. From 4 March 0:00 to 10 March 9:00 is six
// dates and not yet due. One minute earlier, 3 March 23:59, is seven dates back and due, although
// only 6 days, 9 hours and 1 minute have passed.
void TestGlobalSettings::webCacheClearDue_data()
{
    const QDateTime now(QDate(2024, 3, 10), QTime(9, 0));
    auto secondsAt = [](const QDate& date, const QTime& time) {
        return QString::number(QDateTime(date, time).toSecsSinceEpoch());
    };
    QTest::addColumn<QString>("lastClear");
    QTest::addColumn<QDateTime>("now");
    QTest::addColumn<bool>("due");
    QTest::newRow("never") << "" << now << true;
    // Text that is no number is treated like a clear that never took place.
    QTest::newRow("not a number") << "yesterday" << now << true;
    QTest::newRow("same day") << secondsAt(QDate(2024, 3, 10), QTime(8, 0)) << now << false;
    QTest::newRow("six days, late") << secondsAt(QDate(2024, 3, 4), QTime(23, 59)) << now << false;
    QTest::newRow("six days, early") << secondsAt(QDate(2024, 3, 4), QTime(0, 0)) << now << false;
    QTest::newRow("seven days, late") << secondsAt(QDate(2024, 3, 3), QTime(23, 59)) << now << true;
}

void TestGlobalSettings::webCacheClearDue()
{
    QFETCH(QString, lastClear);
    QFETCH(QDateTime, now);
    QFETCH(bool, due);
    QCOMPARE(GS::isWebCacheClearDue(lastClear, now), due);
}

void TestGlobalSettings::loginStateAndFlags()
{
    QSignalSpy spy(settings(), &GS::loginStateChanged);
    settings()->setLoggedIn();
    QVERIFY(settings()->hasLogin());
    settings()->setLoggedOut();
    QVERIFY(!settings()->hasLogin());
    // One signal for each of the two calls, carrying the new state in the order of the calls.
    QCOMPARE(spy.count(), 2);
    QCOMPARE(spy.at(0).at(0).toBool(), true);
    QCOMPARE(spy.at(1).at(0).toBool(), false);
    QVERIFY(!settings()->webSocketClient());
    QVERIFY(!settings()->webBridge());

    settings()->setIsSignTranslate(true);
    settings()->setHasTtsPermission(true);
    QVERIFY(settings()->isSignTranslate());
    QVERIFY(settings()->hasTtsPermission());
}

void TestGlobalSettings::saveOnExitBeforeInitSavesOnly()
{
    // The file stays on disk after this test. clearWebDataAndSize() counts exact bytes in the same
    // folder, so it has to run first, which the order of the slots ensures.
    writeFile(GS::webCachePath() + "/kept.bin", "x");
    // Requests the clearing of both kinds of web data. Before initialisation, saveOnExit() must
    // still write the settings but leave that data alone.
    settings()->pendingWebDataClear = GS::WebStorage | GS::WebCache;
    settings()->setValue(GS::SaveSubtitle, "F9");
    settings()->saveOnExit();
    // The instance is shared, so the request is withdrawn before anything else can act on it.
    settings()->pendingWebDataClear = 0;
    QVERIFY(fileLines().contains("SaveSubtitle=F9"));
    QVERIFY(QFile::exists(GS::webCachePath() + "/kept.bin"));
    // Still null, so saving on exit did not set up the local storage as a side effect.
    QVERIFY(!settings()->localStorage());
}

QTEST_GUILESS_MAIN(TestGlobalSettings)
#include "tst_globalsettings.moc"
