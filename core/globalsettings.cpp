#include "core/globalsettings.h"

#include "core/common_files.h"
#include "core/common_paths.h"
#include "core/crashhandler.h"
#include "core/globalsettingshost.h"
#include "core/localstorage.h"
#include "core/logger.h"

#include <QApplication>
#include <QCoreApplication>
#include <QDebug>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMetaEnum>
#include <QSettings>
#include <QStandardPaths>
#include <QSysInfo>
#include <QUrl>
#include <QWebEngineCookieStore>
#include <QWebEngineDownloadItem>
#include <QWebEngineProfile>

#include <cstdio>
#include <initializer_list>
#include <utility>

CrashHandler* GlobalSettings::crashHandler = nullptr;

namespace {

using Key = GlobalSettings::SettingKey;

constexpr char kServiceDomain[] = "zorvue.com";
constexpr char kPlatform[] = "Linux64";
constexpr char kSettingsGroup[] = "settings";
constexpr char kAcceptLanguages[] =
    "zh-CN,zh;q=0.8,zh-TW;q=0.7,zh-HK;q=0.5,en-US;q=0.3,en;q=0.2";

constexpr int kFirstResetShortcut = GlobalSettings::SaveSubtitle;
constexpr int kLastResetShortcut = GlobalSettings::VolumeDown;

struct FixedDefault {
    Key key;
    const char* text;
};

// Keys missing here and in loadDefaults have no default: they read empty and are never saved
// until something sets them.
const FixedDefault kFixedDefaults[] = {
    {GlobalSettings::LogEnabled, "1"},
    {GlobalSettings::NetworkLogOn, "0"},
    {GlobalSettings::TranslationEditUp, "1"},
    {GlobalSettings::SubtitleTableScrollLock, "0"},
    {GlobalSettings::AlwaysShowGuide, "1"},
    {GlobalSettings::AlwaysShowStartPage, "1"},
    {GlobalSettings::HighDpiScalingMode, "0"},
    {GlobalSettings::IgnoreUnforcedUpgrade, "0"},
    {GlobalSettings::SaveSubtitle, "Ctrl+S"},
    {GlobalSettings::OpenSubtitle, "Ctrl+O"},
    {GlobalSettings::CloseSubtitle, "Ctrl+Shift+O"},
    {GlobalSettings::ExportSubtitle, "Ctrl+E"},
    {GlobalSettings::ExportMultiSubtitle, "Shift+E"},
    {GlobalSettings::AppendSubtitle, "Ctrl+Shift+A"},
    {GlobalSettings::Find, "Ctrl+F"},
    {GlobalSettings::FindNext, "F3"},
    {GlobalSettings::Replace, "Ctrl+H"},
    {GlobalSettings::LocateDialog, "Ctrl+L"},
    {GlobalSettings::LocateDialoyByIndex, ""},
    {GlobalSettings::Tag, "Ctrl+T;T"},
    {GlobalSettings::Postil, "F11"},
    {GlobalSettings::ClearOriginal, ""},
    {GlobalSettings::ClearTranslation, ""},
    {GlobalSettings::NameList, "Ctrl+Shift+R"},
    {GlobalSettings::PrependAppend, ""},
    {GlobalSettings::AssStyleApply, ""},
    {GlobalSettings::NewBefore, "Ctrl+B"},
    {GlobalSettings::NewAfter, "Ctrl+N"},
    {GlobalSettings::NewAfterWithVideoTime, "Alt+N"},
    {GlobalSettings::InsertMultiLines, "Ctrl+M"},
    {GlobalSettings::Redo, "Ctrl+Y"},
    {GlobalSettings::Undo, "Ctrl+Z"},
    {GlobalSettings::Delete, "Del"},
    {GlobalSettings::FillStartTime, "W"},
    {GlobalSettings::FillEndTime, "E"},
    {GlobalSettings::AlignNextDialog, "R"},
    {GlobalSettings::AlignCurrent, "Alt+C"},
    {GlobalSettings::AlignAfter, "Alt+F"},
    {GlobalSettings::AlignAll, "Alt+A"},
    {GlobalSettings::AlignBetween, "Alt+B"},
    {GlobalSettings::MergeDialogs, "Alt+M"},
    {GlobalSettings::MergeDialogsMultiLine, ""},
    {GlobalSettings::MergeIdentical, ""},
    {GlobalSettings::MoveTime, "Shift+M"},
    {GlobalSettings::ExtendTime, "Ctrl+D"},
    {GlobalSettings::SplitSubtitle, "Shift+S"},
    {GlobalSettings::AxisSplitSubtitle, "X"},
    {GlobalSettings::CCProcess, "Shift+C"},
    {GlobalSettings::ClearTime, "Ctrl+Alt+T"},
    {GlobalSettings::ClearContent, "Ctrl+Alt+C"},
    {GlobalSettings::ClearAssCode, ""},
    {GlobalSettings::MergeWithPrevDialog, "Alt+,"},
    {GlobalSettings::MergeWidthNextDialog, "Alt+."},
    {GlobalSettings::FocusTranslationEdit, ""},
    {GlobalSettings::FocusOriginalEdit, ""},
    {GlobalSettings::FocusSubtitleTable, ""},
    {GlobalSettings::MountSubtitleAccurately, "1"},
    {GlobalSettings::SortByStartTime, "Ctrl+Shift+S"},
    {GlobalSettings::SortByEndTime, "Ctrl+Shift+E"},
    {GlobalSettings::SortByContent, "Ctrl+Shift+C"},
    {GlobalSettings::NextTag, "Ctrl+PgDown"},
    {GlobalSettings::LastTag, "Ctrl+PgUp"},
    {GlobalSettings::PrevDialog, "Alt+Return"},
    {GlobalSettings::NextDialog, "Ctrl+Return"},
    {GlobalSettings::AssEffectEdit, ""},
    {GlobalSettings::ContentCheckError, ""},
    {GlobalSettings::SpellingCheckError, ""},
    {GlobalSettings::OpenVideo, "Alt+O"},
    {GlobalSettings::PlayPause, "Alt+P"},
    {GlobalSettings::StopVideo, "Alt+S"},
    {GlobalSettings::PlayRange, "Alt+L"},
    {GlobalSettings::ForwardOneSecond, "Right"},
    {GlobalSettings::BackwardOneSecond, "Left"},
    {GlobalSettings::ForwardThreeSecond, "Ctrl+Right"},
    {GlobalSettings::BackwardThreeSecond, "Ctrl+Left"},
    {GlobalSettings::GotoSubtitleStartTime, "Ctrl+G"},
    {GlobalSettings::GotoSubtitleEndTime, "Ctrl+Shift+G"},
    {GlobalSettings::PlaySubtitleTime, "Ctrl+P"},
    {GlobalSettings::StopSubtitleTime, "Shift+P"},
    {GlobalSettings::ForwardOneFrame, "Shift+Right"},
    {GlobalSettings::BackwardOneFrame, "Shift+Left"},
    {GlobalSettings::ForwardFrames, "Alt+Right"},
    {GlobalSettings::BackwardFrames, "Alt+Left"},
    {GlobalSettings::ForwardOneKeyFrame, "Ctrl+Shift+Right"},
    {GlobalSettings::BackwardOneKeyFrame, "Ctrl+Shift+Left"},
    {GlobalSettings::IncSpeed10, "]"},
    {GlobalSettings::DecSpeed10, "["},
    {GlobalSettings::PlayerDoubleSpeed, "Shift+]"},
    {GlobalSettings::PlayerHalveSpeed, "Shift+["},
    {GlobalSettings::PlayerNormalSpeed, "\\"},
    {GlobalSettings::VolumeUp, "Alt+Up"},
    {GlobalSettings::VolumeDown, "Alt+Down"},
    {GlobalSettings::NoticeIntervalOne, "50"},
    {GlobalSettings::FrameStepNumber, "10"},
    {GlobalSettings::AlignTime, "advance"},
    {GlobalSettings::AlignTimeValue, "00:00:00,300"},
    {GlobalSettings::BlankTimeValue, "00:00:01,000"},
    {GlobalSettings::AdSubAddress, ""},
    {GlobalSettings::PressEditToPause, "1"},
    {GlobalSettings::AutoNextDialogWhenEndTime, "1"},
    {GlobalSettings::UseAudioPts, "0"},
    {GlobalSettings::NoEastAsiaCharCountAsOne, "2"},
    {GlobalSettings::AxisAdjustSubNoSyncToPlayer, "0"},
    {GlobalSettings::ConfirmWhenRemoveDialogs, "1"},
    {GlobalSettings::SubtitleRenderedInterval, "1"},
    {GlobalSettings::OffsetTimeTipEnabled, "0"},
    {GlobalSettings::LastExportEncoding, "UTF-8"},
    {GlobalSettings::ExportSrtKeepAss, "0"},
    {GlobalSettings::ExportPathMode, "0"},
    {GlobalSettings::LastExportPath, ""},
    {GlobalSettings::SplitWhenEnter, "1"},
    {GlobalSettings::OffsetTimeMode, "0"},
    {GlobalSettings::OffsetTimeTarget, "0"},
    {GlobalSettings::AITransFromLanguage, "0"},
    {GlobalSettings::AITransOnlyUploadAudio, "0"},
    {GlobalSettings::VideoMakingSetting, ""},
    {GlobalSettings::PlayerRenderVideoOptionOne, "opengl-cb"},
    {GlobalSettings::PlayerHwDecEnabledOne, "0"},
    {GlobalSettings::TrackDialogMode, "0"},
    {GlobalSettings::IgnoreTrackAssInlineDialog, "0"},
    {GlobalSettings::WatermarkFile, ""},
    {GlobalSettings::WatermarkAlignLeft, "1"},
    {GlobalSettings::WatermarkAlignTop, "1"},
    {GlobalSettings::WatermarkXMargin, "0"},
    {GlobalSettings::WatermarkCustomSizeEnabled, "0"},
    {GlobalSettings::WatermarkCustomWidth, "0"},
    {GlobalSettings::WatermarkCustomHeight, "0"},
    {GlobalSettings::AdUpdateTime, "0"},
    {GlobalSettings::AdHeadVideoEnabled, "0"},
    {GlobalSettings::AdHeadVideoFile, ""},
    {GlobalSettings::AdHeadVideoVolumeNormalizationEnabled, "0"},
    {GlobalSettings::AdHeadVideoVolumeNormalizationValue, "100"},
    {GlobalSettings::AdHeadSubtitleEnabled, "0"},
    {GlobalSettings::AdHeadSubtitleFile, ""},
    {GlobalSettings::AdHeadSubtitleStartTime, "0"},
    {GlobalSettings::AdTailSubtitleEnabled, "0"},
    {GlobalSettings::AdTailSubtitleFile, ""},
    {GlobalSettings::AdTailSubtitleStartTime, "0"},
    {GlobalSettings::AdBodySubtitleEnabled, "0"},
    {GlobalSettings::AdBodySubtitleFile, ""},
    {GlobalSettings::AdBodySubtitleStartTime, "0"},
    {GlobalSettings::AdTailVideoEnabled, "0"},
    {GlobalSettings::AdTailVideoFile, ""},
    {GlobalSettings::AdTailVideoVolumeNormalizationEnabled, "0"},
    {GlobalSettings::AdTailVideoVolumeNormalizationValue, "100"},
    {GlobalSettings::AdWatermarkEnabled, "0"},
    {GlobalSettings::AdWatermarkFile, ""},
    {GlobalSettings::AdWatermarkAlignLeft, "1"},
    {GlobalSettings::AdWatermarkAlignTop, "1"},
    {GlobalSettings::AdWatermarkXMargin, "0"},
    {GlobalSettings::AdWatermarkYMargin, "0"},
    {GlobalSettings::AdWatermarkStartTime, "0"},
    {GlobalSettings::AdWatermarkEndTime, "0"},
    {GlobalSettings::AdWatermarkCustomSizeEnabled, "0"},
    {GlobalSettings::AdWatermarkCustomWidth, "256"},
    {GlobalSettings::AdWatermarkCustomHeight, "256"},
    {GlobalSettings::CheckErrorSetting, ""},
    {GlobalSettings::StatisticsIgnoredValue, "20"},
    {GlobalSettings::StatisticsHalfOneValue, "40"},
    {GlobalSettings::DurationDialogHiddenEnabled, "0"},
    {GlobalSettings::DurationHiddenThreshold, "3000"},
    {GlobalSettings::FindReplaceKeywords, ""},
    {GlobalSettings::IgnoreMajorUpdateTip, "0"},
    {GlobalSettings::LocateRowNoCloseWindow, "0"},
    {GlobalSettings::ConfirmWhenAITrans, "1"},
    {GlobalSettings::ConfirmWhenAIListen, "1"},
    {GlobalSettings::ConfirmWhenOcrImage, "1"},
    {GlobalSettings::ConfirmWhenDub, "1"},
    {GlobalSettings::ConfirmWhenUpdateAxis, "1"},
    {GlobalSettings::ConfirmWhenRemovePronouncingDict, "1"},
    {GlobalSettings::SubtitleShapingMode, "complex"},
    {GlobalSettings::FilterActivedOnPlayer, "0"},
    {GlobalSettings::FilterActivedOnAxis, "0"},
    {GlobalSettings::PlayerVolumeNormalizationValue, "100"},
    {GlobalSettings::CaseMode, "-1"},
    {GlobalSettings::CaseScope, "-1"},
};

// The subtitle table's visible columns, one bit per column-section id.
QString sectionSet(std::initializer_list<int> sectionIds)
{
    int bits = 0;
    for (int id : sectionIds)
        bits |= 1 << id;
    return QString::number(bits);
}

QString keyName(Key key)
{
    if (key == GlobalSettings::UiState)
        return GlobalSettings::uiStateKey();
    return QString::fromLatin1(QMetaEnum::fromType<Key>().valueToKey(key));
}

bool readsBack(const QString& path, const QVariantMap& values)
{
    const QSettings file(path, QSettings::IniFormat);
    if (file.status() != QSettings::NoError || file.allKeys().size() != values.size())
        return false;
    for (auto it = values.cbegin(); it != values.cend(); ++it) {
        if (file.value(it.key()) != it.value())
            return false;
    }
    return true;
}

bool renameOver(const QString& from, const QString& to)
{
    return std::rename(QFile::encodeName(from).constData(), QFile::encodeName(to).constData()) == 0;
}

// QSettings commits its file without flushing it, so on a full disk it would put an empty or
// cut file in place of the settings. They are written beside it instead, and take its place only
// when a fresh read gives every value back. QSettings keeps what it wrote in memory under the
// file's name, so the read goes through a second name.
bool writeSettingsFile(const QString& path, const QVariantMap& values)
{
    const QString written = path + QLatin1Char('.') + Common::createUuid();
    const QString checked = written + QStringLiteral(".read");
    {
        QSettings file(written, QSettings::IniFormat);
        for (auto it = values.cbegin(); it != values.cend(); ++it)
            file.setValue(it.key(), it.value());
        file.sync();
        if (file.status() != QSettings::NoError) {
            QFile::remove(written);
            return false;
        }
    }
    const bool saved = renameOver(written, checked) && readsBack(checked, values)
                       && renameOver(checked, path);
    if (!saved) {
        QFile::remove(written);
        QFile::remove(checked);
    }
    return saved;
}

void readKey(const QSettings& file, const QString& name, QString& value)
{
    if (file.contains(name))
        value = file.value(name).toString();
}

// A copy carries its source's time, so an unchanged source is recognised at the next start.
void copyKeepingTime(const QFileInfo& source, const QString& target)
{
    if (!QFile::copy(source.filePath(), target))
        return;
    QFile copy(target);
    if (copy.open(QIODevice::ReadWrite))
        copy.setFileTime(source.lastModified(), QFileDevice::FileModificationTime);
}

} // namespace

GlobalSettings* GlobalSettings::instance()
{
    static GlobalSettings settings;
    return &settings;
}

GlobalSettings::GlobalSettings()
{
    qRegisterMetaType<GlobalSettings::SettingKey>();
    for (int key = CookieMatchDomain; key <= ChatAppID; ++key)
        m_neverSaved.insert(SettingKey(key));
    m_neverSaved.insert(ConfirmWhenUpdateAxis);
    for (int key = SignKey; key <= UploadDiscoveryUrl4; ++key)
        m_neverSaved.insert(SettingKey(key));
    load();
}

void GlobalSettings::setHost(GlobalSettingsHost* host)
{
    m_host = host;
}

QString GlobalSettings::value(SettingKey key) const
{
    return m_values.value(key);
}

void GlobalSettings::setValue(SettingKey key, const QString& text)
{
    auto it = m_values.find(key);
    if (it == m_values.end())
        it = m_values.insert(key, QString());
    if (*it == text)
        return;
    *it = text;
    emit settingChanged(key, text);
}

// Through setValue, so window shortcuts bound to a changed key rebind; the edit page's flag
// inside the range is not a shortcut and keeps its value.
void GlobalSettings::resetShortcuts()
{
    for (int key = kFirstResetShortcut; key <= kLastResetShortcut; ++key) {
        if (key != MountSubtitleAccurately)
            setValue(SettingKey(key), m_defaults.value(SettingKey(key)));
    }
}

void GlobalSettings::loadDefaults()
{
    m_defaults.clear();
    const QString domain = QString::fromLatin1(kServiceDomain);
    m_defaults[CookieMatchDomain] = domain;
    m_defaults[RequestHost] = "https://api." + domain;
    m_defaults[MainHost] = "https://www." + domain;
    m_defaults[WorkHost] = "https://work." + domain;
    updateUrls(m_defaults);
    m_defaults[UserDataPath] = QStandardPaths::writableLocation(QStandardPaths::DownloadLocation)
                               + "/" + Common::appName();
    for (const FixedDefault& fixed : kFixedDefaults)
        m_defaults[fixed.key] = QString::fromLatin1(fixed.text);
    m_defaults[translateTableSection] = sectionSet({0, 1, 2, 3, 4, 5, 7, 9});
    m_defaults[axisTableSection] = sectionSet({0, 1, 2, 3, 4, 5, 7, 8, 9});
    m_defaults[postProductionTableSection] = sectionSet({0, 1, 2, 3, 6, 10});
    m_defaults[dubTableSection] = sectionSet({0, 1, 2, 3, 7, 11, 12});
    m_values = m_defaults;
}

// Hosts first, so the URLs follow them; then every key again, so a hand-edited file can still
// name a URL of its own.
void GlobalSettings::load()
{
    loadDefaults();
    if (!QFile::exists(settingsFilePath()))
        return;
    QSettings file(settingsFilePath(), QSettings::IniFormat);
    file.beginGroup(kSettingsGroup);
    for (SettingKey host : {MainHost, WorkHost, RequestHost})
        readKey(file, keyName(host), m_values[host]);
    updateUrls(m_values);
    const QMetaEnum keys = QMetaEnum::fromType<SettingKey>();
    for (int i = 0; i < keys.keyCount(); ++i) {
        const QString name = QString::fromLatin1(keys.key(i));
        if (file.contains(name))
            m_values[SettingKey(keys.value(i))] = file.value(name).toString();
    }
    // A state saved by another Qt version cannot be restored.
    m_values[UiState] = file.value(uiStateKey()).toString();
}

bool GlobalSettings::save()
{
    QVariantMap values;
    if (QFile::exists(settingsFilePath())) {
        const QSettings old(settingsFilePath(), QSettings::IniFormat);
        for (const QString& key : old.allKeys())
            values.insert(key, old.value(key));
    }
    for (auto it = m_values.cbegin(); it != m_values.cend(); ++it) {
        if (!m_neverSaved.contains(it.key()))
            values.insert(QLatin1String(kSettingsGroup) + QLatin1Char('/') + keyName(it.key()),
                          it.value());
    }
    if (writeSettingsFile(settingsFilePath(), values))
        return true;
    qWarning() << "Settings could not be written to" << settingsFilePath();
    return false;
}

// The web data is cleared before saving, so the time of a cache clearing is saved with the rest.
void GlobalSettings::saveOnExit()
{
    if (m_initDone) {
        m_localStorage->flush();
        clearWebData(pendingWebDataClear);
    }
    save();
}

QString GlobalSettings::uiStateKey()
{
    return "UiState" + QString::fromLatin1(qVersion()).replace('.', '_');
}

void GlobalSettings::updateUrls(SettingMap& settings)
{
    const QString main = settings.value(MainHost);
    const QString work = settings.value(WorkHost);
    QString request = settings.value(RequestHost);
    settings[NavHomeUrl] = work;
    settings[LoginUrl] = main + "/pc-html/login/login.html";
    settings[SystemNoticeUrl] = work + "/#/message";
    settings[QueryWordsUrl] = main + "/html/check-word/index.html";
    settings[MyAccountUrl] = "/html/account/index.html";
    settings[MyTaskUrl] = main + settings.value(MyAccountUrl) + "?chargeType=1&detailTab=3";
    settings[TaskDetailUrl] = work + "/#/task-details";
    settings[TaskCreateUrl] = work + "/#/task?pc=1";
    settings[AppDownloadUrl] = main + "/html/support/down-load.html";
    settings[CustomerServiceUrl] = main + "/html/index/customerService.html";
    settings[RechargeUrl] = "/html/account/charge-type.html";
    settings[RechargeTypeUrl] = "/html/account/pay%1.html?chargeType=%2";
    settings[AppraisalUrl] = "/html/task-evaluation/task-evaluation.html?taskId=";
    settings[SmartTransUrl] = work + "/#/smart-translation";
    // A plain-http host (a loopback stand-in) has no TLS on its socket either.
    const QString socketScheme = request.startsWith("http://") ? "ws://" : "wss://";
    settings[WebSocketUrl] =
        socketScheme + request.remove("http://").remove("https://") + "/webSocketHandler";
}

bool GlobalSettings::hasLogin() const
{
    return m_loggedIn;
}

void GlobalSettings::setLoggedIn()
{
    m_loggedIn = true;
    if (m_webSocketClient)
        m_host->openPushChannel(m_webSocketClient);
    emit loginStateChanged(true);
}

void GlobalSettings::setLoggedOut()
{
    m_loggedIn = false;
    if (m_webSocketClient)
        m_host->closePushChannel(m_webSocketClient);
    emit loginStateChanged(false);
}

bool GlobalSettings::isSignTranslate() const
{
    return m_signTranslate;
}

void GlobalSettings::setIsSignTranslate(bool signTranslate)
{
    m_signTranslate = signTranslate;
}

void GlobalSettings::setShowGptButton(bool shown)
{
    m_gptButtonShown = shown;
}

bool GlobalSettings::hasTtsPermission() const
{
    return m_ttsPermission;
}

void GlobalSettings::setHasTtsPermission(bool permission)
{
    m_ttsPermission = permission;
}

void GlobalSettings::setUserSign(const QString& memberIdText, const QString& userSign)
{
    m_memberIdText = memberIdText;
    m_userSign = userSign;
}

LocalStorage* GlobalSettings::localStorage() const
{
    return m_localStorage;
}

WebBridge* GlobalSettings::webBridge() const
{
    return m_webBridge;
}

WebSocketClient* GlobalSettings::webSocketClient() const
{
    return m_webSocketClient;
}

QString GlobalSettings::settingsFilePath()
{
    return Common::dataRootPath() + "/settings.ini";
}

QString GlobalSettings::localDbPath()
{
    return Common::dataRootPath() + "/local.db";
}

QString GlobalSettings::crashDumpPath()
{
    return Common::dataRootPath() + "/crashes";
}

QString GlobalSettings::avsPluginsPath()
{
    return Common::dataRootPath() + "/avs_plugins";
}

QString GlobalSettings::webCacheDirName()
{
    return QStringLiteral("/web_cache%1_5.15.7").arg(QLatin1String(kPlatform));
}

QString GlobalSettings::webCacheRoot()
{
    return Common::dataRootPath() + webCacheDirName();
}

QString GlobalSettings::webCachePath()
{
    return webCacheRoot() + "/cache/QtWebEngine/Default";
}

QString GlobalSettings::webStoragePath()
{
    return webCacheRoot() + "/QtWebEngine/Default";
}

QString GlobalSettings::userAgent()
{
    return QStringLiteral("Zvu-%1/%2 %3/%4/%5")
        .arg(QLatin1String(kPlatform))
        .arg(QStringLiteral("1.0.0"))
        .arg(QSysInfo::WordSize)
        .arg(QSysInfo::prettyProductName().replace('/', ' '))
        .arg(version());
}

QString GlobalSettings::version()
{
    return QStringLiteral(ZORVUE_VERSION);
}

QString GlobalSettings::gitRevision()
{
    return QStringLiteral(ZORVUE_GIT_REVISION);
}

void GlobalSettings::init()
{
    createDataFolders();
    checkWritable();
    syncAvsPlugins();
    migrateOldFiles();
    if (value(LogEnabled) == "1")
        Logger::instance()->init(Common::logPath());
    crashHandler = CrashHandler::install(crashDumpPath(), [this](const QString& dumpPath) {
        return launchCrashReporter(dumpPath);
    });
    m_localStorage = new LocalStorage(this);
    m_localStorage->open(localDbPath());

    m_loggedIn = false;
    m_signTranslate = false;
    m_gptButtonShown = false;
    m_ttsPermission = false;
    memberId = -1;
    memberAuthority = -1;
    memberRole = -1;
    certStatus = -1;

    if (m_host) {
        m_webBridge = m_host->createWebBridge(this);
        m_webSocketClient = m_host->createWebSocketClient(this);
    }
    translationProperty = TranslationProperty();
    pendingWebDataClear = 0;
    dubTargetIsTranslation = true;

    if (isWebCacheClearDue(value(LastClearWebCacheTime), QDateTime::currentDateTime()))
        clearWebData(WebCache);
    m_initDone = true;
}

// The AviSynth cache starts empty at every start.
void GlobalSettings::createDataFolders()
{
    const QString root = Common::dataRootPath();
    if (!QFileInfo::exists(root) && QDir().mkpath(root))
        QFile::setPermissions(root, QFileDevice::ReadOwner | QFileDevice::WriteOwner
                                        | QFileDevice::ExeOwner);
    QDir(Common::avsCachePath()).removeRecursively();
    for (const QString& folder :
         {Common::avsCachePath(), Common::logPath(), webCacheRoot(), crashDumpPath()})
        QDir().mkpath(folder);
}

namespace {
// The web engine lives only in a widgets application; command-line tools and headless tests
// that run init() without one have no profile to set up.
QWebEngineProfile* webProfile()
{
    return qobject_cast<QApplication*>(QCoreApplication::instance())
               ? QWebEngineProfile::defaultProfile()
               : nullptr;
}
} // namespace

// The service's login page leaves its cookies in the default profile; the table mirrors them
// for the server requests and the push channel.
QWebEngineProfile* GlobalSettings::webEngineProfile()
{
    if (!std::exchange(m_webProfileSetUp, true)) {
        setUpWebProfile();
        setWebProfilePaths();
    }
    return QWebEngineProfile::defaultProfile();
}

void GlobalSettings::setUpWebProfile()
{
    QWebEngineProfile* profile = webProfile();
    if (!profile)
        return;
    connect(profile, &QWebEngineProfile::downloadRequested, this,
            &GlobalSettings::webDownloadRequested);
    QWebEngineCookieStore* cookieStore = profile->cookieStore();
    connect(cookieStore, &QWebEngineCookieStore::cookieAdded, this,
            &GlobalSettings::onWebEngineCookieAdded);
    connect(cookieStore, &QWebEngineCookieStore::cookieRemoved, this,
            &GlobalSettings::onWebEngineCookieRemoved);
    profile->setPersistentCookiesPolicy(QWebEngineProfile::AllowPersistentCookies);
    profile->setHttpUserAgent(userAgent());
    profile->setHttpAcceptLanguage(QString::fromLatin1(kAcceptLanguages));
}

void GlobalSettings::setWebProfilePaths()
{
    QWebEngineProfile* profile = webProfile();
    if (!profile)
        return;
    profile->setCachePath(webCachePath());
    profile->setPersistentStoragePath(webStoragePath());
}

void GlobalSettings::checkWritable()
{
    const QString userDataPath = value(UserDataPath);
    QDir().mkpath(userDataPath);
    QFile probe(userDataPath + "/" + Common::createUuid());
    probe.open(QIODevice::WriteOnly | QIODevice::Truncate);
    if (!probe.exists()) {
        showReadOnly(userDataPath);
        return;
    }
    probe.close();
    probe.remove();

    const QFileInfo settingsFile(settingsFilePath());
    if (settingsFile.exists() && !settingsFile.permission(QFileDevice::WriteOwner)) {
        showReadOnly(QDir::toNativeSeparators(settingsFile.filePath()));
        return;
    }
    probeWritable(Common::dataRootPath());
    probeWritable(Common::avsCachePath());
    probeWritable(crashDumpPath());
}

void GlobalSettings::showReadOnly(const QString& path)
{
    if (m_host)
        m_host->showInformation(path + tr(" is read only, please check!"), tr("OK"));
}

bool GlobalSettings::probeWritable(const QString& folder)
{
    QFile probe(folder + "/" + Common::createUuid());
    probe.open(QIODevice::WriteOnly | QIODevice::Truncate);
    if (probe.exists()) {
        probe.close();
        probe.remove();
        return true;
    }
    if (m_host)
        m_host->showFileWriteFailed();
    return false;
}

void GlobalSettings::syncAvsPlugins()
{
    const QString targetFolder = avsPluginsPath();
    QDir().mkpath(targetFolder);
    for (const QFileInfo& source : Common::listFiles(Common::appDirPath() + "/plugins", {"*.dll"})) {
        const QString target = targetFolder + "/" + source.fileName();
        const QFileInfo current(target);
        if (current.exists() && current.size() == source.size()
            && current.lastModified() == source.lastModified())
            continue;
        QFile::remove(target);
        copyKeepingTime(source, target);
    }
}

// The old file is removed only once its copy exists, so nothing is lost when the copy fails.
void GlobalSettings::migrateOldFiles()
{
    const QString oldFolder = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation)
                              + "/" + Common::appName();
    for (const QString& name : {QStringLiteral("settings.ini"), QStringLiteral("local.db")}) {
        const QString target = Common::dataRootPath() + "/" + name;
        const QString old = oldFolder + "/" + name;
        if (!QFile::exists(target) && QFile::exists(old) && QFile::copy(old, target))
            QFile::remove(old);
    }
}

QStringList GlobalSettings::launchCrashReporter(const QString& dumpPath) const
{
    const QString tool = Common::toolPath(QStringLiteral("DumpReporter"));
    if (tool.isEmpty())
        return {};
    return {tool, version(), dumpPath, Common::logPath(), value(RequestHost)};
}

void GlobalSettings::onWebEngineCookieAdded(const QNetworkCookie& cookie)
{
    m_cookies[cookie.domain()].insert(cookie);
}

void GlobalSettings::onWebEngineCookieRemoved(const QNetworkCookie& cookie)
{
    m_cookies[cookie.domain()].remove(cookie);
}

// A host takes the cookies of its own domain and of the domains above it, never those of a
// domain that merely occurs in its name. An empty domain would match every host.
QList<QNetworkCookie> GlobalSettings::cookiesForDomain(const QString& host) const
{
    QList<QNetworkCookie> found;
    for (auto it = m_cookies.cbegin(); it != m_cookies.cend(); ++it) {
        QString domain = it.key();
        if (domain.startsWith('.'))
            domain.remove(0, 1);
        const bool matches =
            host.compare(domain, Qt::CaseInsensitive) == 0
            || host.endsWith('.' + domain, Qt::CaseInsensitive);
        if (!domain.isEmpty() && matches) {
            for (const QNetworkCookie& cookie : it.value())
                found.append(cookie);
        }
    }
    return found;
}

// The path rule of RFC 6265: the cookie's path is the URL's path or a folder above it.
bool GlobalSettings::cookieFitsUrl(const QNetworkCookie& cookie, const QUrl& url)
{
    if (cookie.isSecure() && url.scheme().compare(QLatin1String("https"), Qt::CaseInsensitive) != 0)
        return false;
    const QString cookiePath = cookie.path().isEmpty() ? QStringLiteral("/") : cookie.path();
    const QString path = url.path().isEmpty() ? QStringLiteral("/") : url.path();
    if (!path.startsWith(cookiePath))
        return false;
    return path.size() == cookiePath.size() || cookiePath.endsWith(QLatin1Char('/'))
        || path.at(cookiePath.size()) == QLatin1Char('/');
}

QList<QNetworkCookie> GlobalSettings::serviceCookies() const
{
    return cookiesForDomain(value(CookieMatchDomain));
}

void GlobalSettings::clearWebData(int flags)
{
    if (flags & WebStorage)
        Common::clearDirectory(webStoragePath());
    if (flags & WebCache) {
        Common::clearDirectory(webCachePath());
        m_values[LastClearWebCacheTime] = QString::number(QDateTime::currentSecsSinceEpoch());
    }
}

qint64 GlobalSettings::webDataSize(int flags) const
{
    qint64 size = 0;
    if (flags & WebStorage)
        size += Common::dirSize(webStoragePath());
    if (flags & WebCache)
        size += Common::dirSize(webCachePath());
    return size;
}

bool GlobalSettings::isWebCacheClearDue(const QString& lastClearTime, const QDateTime& now)
{
    const QDate lastClear = QDateTime::fromSecsSinceEpoch(lastClearTime.toLongLong()).date();
    return lastClear.daysTo(now.toLocalTime().date()) > 6;
}
