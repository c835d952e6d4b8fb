#pragma once
// The process-wide settings store "settings.ini" and the state the whole program shares.

#include "core/translationproperty.h"

#include <QDateTime>
#include <QList>
#include <QMap>
#include <QNetworkCookie>
#include <QObject>
#include <QSet>
#include <QSize>
#include <QString>
#include <QStringList>

class CrashHandler;
class GlobalSettingsHost;
class LocalStorage;
class MainWindow;
class QUrl;
class QWebEngineDownloadItem;
class QWebEngineProfile;
class WebBridge;
class WebSocketClient;

// A cookie is held once per name, value and domain.
inline uint qHash(const QNetworkCookie& cookie, uint seed = 0)
{
    return qHash(cookie.name() + cookie.value() + cookie.domain().toUtf8(), seed);
}

class GlobalSettings : public QObject {
    Q_OBJECT
public:
    // The enumerator names are the keys in "settings.ini"; never reorder or renumber.
    enum SettingKey {
        CookieMatchDomain = 0,
        RequestHost,
        MainHost,
        WorkHost,
        NavHomeUrl,
        LoginUrl,
        SystemNoticeUrl,
        QueryWordsUrl,
        MyTaskUrl,
        TaskDetailUrl,
        TaskCreateUrl,
        AppDownloadUrl,
        CustomerServiceUrl,
        WebSocketUrl,
        MyAccountUrl,
        RechargeUrl,
        RechargeTypeUrl,
        AppraisalUrl,
        SmartTransUrl,
        ChatAppID,
        UserDataPath = 20,
        LogEnabled,
        NetworkLogOn,
        UiState,
        TranslationEditUp,
        SubtitleTableScrollLock,
        AlwaysShowGuide,
        AlwaysShowStartPage,
        HighDpiScalingMode,
        IgnoreUnforcedUpgrade,
        SaveSubtitle = 30,
        OpenSubtitle,
        CloseSubtitle,
        ExportSubtitle,
        ExportMultiSubtitle,
        AppendSubtitle,
        Find,
        FindNext,
        Replace,
        LocateDialog,
        LocateDialoyByIndex = 40,
        Tag,
        CancelTag,
        Postil,
        ClearOriginal,
        ClearTranslation,
        NameList,
        PrependAppend,
        AssStyleApply,
        NewBefore,
        NewAfter = 50,
        NewAfterWithVideoTime,
        InsertMultiLines,
        Redo,
        Undo,
        Delete,
        FillStartTime,
        FillEndTime,
        AlignNextDialog,
        AlignCurrent,
        AlignAfter = 60,
        AlignAll,
        AlignBetween,
        MergeDialogs,
        MergeDialogsMultiLine,
        MergeIdentical,
        MoveTime,
        ExtendTime,
        SwapShowOrder,
        SplitSubtitle,
        AxisSplitSubtitle = 70,
        CCProcess,
        ClearTime,
        ClearContent,
        ClearAssCode,
        MergeWithPrevDialog,
        MergeWidthNextDialog,
        FocusTranslationEdit,
        FocusOriginalEdit,
        FocusSubtitleTable,
        MountSubtitleAccurately = 80,
        SortByStartTime,
        SortByEndTime,
        SortByContent,
        NextTag,
        LastTag,
        PrevDialog,
        NextDialog,
        AssEffectEdit,
        ContentCheckError,
        SpellingCheckError = 90,
        OpenVideo,
        PlayPause,
        StopVideo,
        PlayRange,
        ForwardOneSecond,
        BackwardOneSecond,
        ForwardThreeSecond,
        BackwardThreeSecond,
        GotoSubtitleStartTime,
        GotoSubtitleEndTime = 100,
        PlaySubtitleTime,
        StopSubtitleTime,
        ForwardOneFrame,
        BackwardOneFrame,
        ForwardFrames,
        BackwardFrames,
        ForwardOneKeyFrame,
        BackwardOneKeyFrame,
        IncSpeed10,
        DecSpeed10 = 110,
        PlayerDoubleSpeed,
        PlayerHalveSpeed,
        PlayerNormalSpeed,
        VolumeUp,
        VolumeDown,
        VideoControl,
        NoticeIntervalOne,
        FrameStepNumber,
        AlignTime,
        AlignTimeValue = 120,
        BlankTimeValue,
        AdSubAddress,
        PressEditToPause,
        AutoNextDialogWhenEndTime,
        UseAudioPts,
        NoEastAsiaCharCountAsOne,
        AxisAdjustSubNoSyncToPlayer,
        ConfirmWhenRemoveDialogs,
        SubtitleRenderedInterval,
        OffsetTimeTipEnabled = 130,
        LastExportEncoding,
        ExportSrtKeepAss,
        ExportPathMode,
        LastExportPath,
        LastVisitedPath,
        SplitWhenEnter,
        OffsetTimeMode,
        OffsetTimeTarget,
        AITransFromLanguage,
        AITransOnlyUploadAudio = 140,
        LastClearWebCacheTime,
        VideoMakingSetting,
        PlayerRenderVideoOptionOne,
        PlayerHwDecEnabledOne,
        TrackDialogMode,
        IgnoreTrackAssInlineDialog,
        WatermarkFile,
        WatermarkAlignLeft,
        WatermarkAlignTop,
        WatermarkXMargin = 150,
        WatermarkYMargin,
        WatermarkCustomSizeEnabled,
        WatermarkCustomWidth,
        WatermarkCustomHeight,
        AdUpdateTime,
        AdHeadVideoEnabled,
        AdHeadVideoFile,
        AdHeadVideoVolumeNormalizationEnabled,
        AdHeadVideoVolumeNormalizationValue,
        AdHeadSubtitleEnabled = 160,
        AdHeadSubtitleFile,
        AdHeadSubtitleStartTime,
        AdTailSubtitleEnabled,
        AdTailSubtitleFile,
        AdTailSubtitleStartTime,
        AdBodySubtitleEnabled,
        AdBodySubtitleFile,
        AdBodySubtitleStartTime,
        AdTailVideoEnabled,
        AdTailVideoFile = 170,
        AdTailVideoVolumeNormalizationEnabled,
        AdTailVideoVolumeNormalizationValue,
        AdWatermarkEnabled,
        AdWatermarkFile,
        AdWatermarkAlignLeft,
        AdWatermarkAlignTop,
        AdWatermarkXMargin,
        AdWatermarkYMargin,
        AdWatermarkStartTime,
        AdWatermarkEndTime = 180,
        AdWatermarkCustomSizeEnabled,
        AdWatermarkCustomWidth,
        AdWatermarkCustomHeight,
        CompressionQueueSettings,
        FaststartLastPath,
        MkvToMp4LastPath,
        CheckErrorSetting,
        StatisticsIgnoredValue,
        StatisticsHalfOneValue,
        DurationDialogHiddenEnabled = 190,
        DurationHiddenThreshold,
        FindReplaceKeywords,
        IgnoreMajorUpdateTip,
        LocateRowNoCloseWindow,
        DialogEditFontSize,
        ConfirmWhenAITrans,
        ConfirmWhenAIListen,
        ConfirmWhenOcrImage,
        ConfirmWhenDub,
        ConfirmWhenUpdateAxis = 200,
        ConfirmWhenRemovePronouncingDict,
        SubtitleShapingMode,
        FilterActivedOnPlayer,
        FilterActivedOnAxis,
        translateTableSection,
        axisTableSection,
        postProductionTableSection,
        dubTableSection,
        PlayerVolumeNormalizationValue,
        CaseMode = 210,
        CaseScope,
        UILanguage,
        // Deployment values: service keys, salts and the upload discovery URLs. Only a
        // hand-written "settings.ini" supplies them; they are never saved, logged or shown.
        SignKey = 213,
        SkKey,
        UploadSignatureKey,
        UpdateCheckKey,
        TaskLockSalt,
        PlayPasswordSalt,
        UploadDiscoveryUrl1,
        UploadDiscoveryUrl2,
        UploadDiscoveryUrl3,
        UploadDiscoveryUrl4,
    };
    Q_ENUM(SettingKey)

    using SettingMap = QMap<SettingKey, QString>;

    static GlobalSettings* instance();

    // Installed before init(). Without a host, init() makes no web services and the folder
    // checks show no boxes, as tools and tests that need only the store want. Not owned.
    void setHost(GlobalSettingsHost* host);

    QString value(SettingKey key) const;
    void setValue(SettingKey key, const QString& text);
    void resetShortcuts();
    void load();
    bool save();
    void saveOnExit();
    static QString uiStateKey();
    static void updateUrls(SettingMap& settings);

    bool hasLogin() const;
    void setLoggedIn();
    void setLoggedOut();
    bool isSignTranslate() const;
    void setIsSignTranslate(bool signTranslate);
    void setShowGptButton(bool shown);
    bool hasTtsPermission() const;
    void setHasTtsPermission(bool permission);
    void setUserSign(const QString& memberIdText, const QString& userSign);

    LocalStorage* localStorage() const;
    WebBridge* webBridge() const;
    WebSocketClient* webSocketClient() const;

    static QString settingsFilePath();
    static QString localDbPath();
    static QString crashDumpPath();
    static QString avsPluginsPath();
    static QString webCacheDirName();
    static QString webCacheRoot();
    static QString webCachePath();
    static QString webStoragePath();
    static QString userAgent();
    static QString version();
    static QString gitRevision();

    void init();
    // The web engine's profile, given the program's identity, cookie policy and folders the
    // first time it is asked for: the engine starts then, so the first web view or the idle
    // window brings it up, never the start before the window. Needs the widgets application.
    QWebEngineProfile* webEngineProfile();
    void checkWritable();
    bool probeWritable(const QString& folder);
    void syncAvsPlugins();
    void migrateOldFiles();
    // The command line of the report tool for a crash dump, empty when the tool is missing.
    // The crash handler takes it when installed and runs it after a crash.
    QStringList launchCrashReporter(const QString& dumpPath) const;

    QList<QNetworkCookie> cookiesForDomain(const QString& host) const;
    // Whether a cookie of the URL's host may go with a request for it: a Secure cookie only over
    // https, and only a cookie whose path covers the URL's.
    static bool cookieFitsUrl(const QNetworkCookie& cookie, const QUrl& url);
    QList<QNetworkCookie> serviceCookies() const;
    void clearWebData(int flags);
    qint64 webDataSize(int flags) const;
    // The periodic cache clearing is due more than six calendar days after the last one.
    static bool isWebCacheClearDue(const QString& lastClearTime, const QDateTime& now);

    // Flags of clearWebData, webDataSize and pendingWebDataClear.
    enum WebDataFlag { WebStorage = 1, WebCache = 2 };

    static CrashHandler* crashHandler;

    QString userName;
    qint64 memberId = -1;
    int memberAuthority = -1;
    int memberRole = -1;
    int certStatus = -1;
    QString userLabel;
    QString pendingProjectFile;
    MainWindow* mainWindow = nullptr;
    bool mainWindowReady = false;
    // Read on the GUI thread only; another thread gets a copy.
    TranslationProperty translationProperty;
    QSize videoSize;
    QString webVersion;
    int pendingWebDataClear = 0;
    bool dubTargetIsTranslation = true;

public slots:
    void onWebEngineCookieAdded(const QNetworkCookie& cookie);
    void onWebEngineCookieRemoved(const QNetworkCookie& cookie);

signals:
    void settingChanged(GlobalSettings::SettingKey key, const QString& newSetting);
    void loginStateChanged(bool hasLogin);
    // A download any web view of the program starts.
    void webDownloadRequested(QWebEngineDownloadItem* item);

private:
    GlobalSettings();

    void loadDefaults();
    void createDataFolders();
    void setUpWebProfile();
    void setWebProfilePaths();
    void showReadOnly(const QString& path);

    GlobalSettingsHost* m_host = nullptr;
    LocalStorage* m_localStorage = nullptr;
    QString m_memberIdText;
    QString m_userSign;
    bool m_loggedIn = false;
    bool m_signTranslate = false;
    bool m_gptButtonShown = false;
    bool m_ttsPermission = false;
    QMap<QString, QSet<QNetworkCookie>> m_cookies;
    WebBridge* m_webBridge = nullptr;
    WebSocketClient* m_webSocketClient = nullptr;
    SettingMap m_values;
    SettingMap m_defaults;
    QSet<SettingKey> m_neverSaved;
    bool m_initDone = false;
    bool m_webProfileSetUp = false;
};
