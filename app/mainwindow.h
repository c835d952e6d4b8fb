#pragma once
// The program's only top-level window: the tab buttons above the page stack, the account and
// transfer controls in the top-right corner, the worker thread and the periodic timer that the
// visible page borrows.

#include "Frames/edit/editpagewindow.h"
#include "Frames/transfer/filetransferpage.h"
#include "Frames/timing/timingpagewindow.h"
#include "core/guidesublinktype.h"
#include "core/mainwindowtab.h"
#include "document/subctx.h"

#include <QDialog>
#include <QJsonDocument>
#include <QList>
#include <QMap>
#include <QPoint>
#include <QString>
#include <QTimer>

#include <functional>
#include <optional>

class AppWorker;
class GlobalSettings;
class CustomProgressButton;
class DownloadTaskPopupWidget;
class LoginDialog;
class MainWindowForm;
class MessagePopup;
class QAbstractButton;
class QLabel;
class QMenu;
class QPushButton;
class QThread;
class SplashScreen;
class UploadTaskPopupWidget;

class MainWindow : public QDialog, public EditPageWindow, public TimingPageWindow {
    Q_OBJECT
public:
    explicit MainWindow(QWidget* parent = nullptr);
    ~MainWindow() override;

    AppWorker* appWorker() const;
    // An empty task clears the stored one.
    void setPeriodicTask(std::function<void()> task) override;
    void setPeriodicTaskActive(bool active) override;
    // The edit page's table model and rows, handed on to the worker thread.
    void bindSubtitleModel(SubtitleTableModel* model) override;
    void setHighlightConditionsProvider(const HighlightConditionsProvider& provider) override;
    void setVisibleRows(int first, int last) override;
    void requestCutForWords() override;
    void connectPgsExport(ExportGraphicDialog* dialog) override;
    // Opens the file in the edit tab whatever its suffix; callers test the suffix.
    void openProjectFile(const QString& file);
    // The browser's home page, which brings up the web engine and signs a returning user in:
    // started once the window takes input, as nothing before it needs the web.
    void openHomePage();
    void setSplashScreen(SplashScreen* splash);
    // The page a tab shows, made now when the tab was not used before.
    QWidget* pageOfTab(int tab);
    // Asks the account panels of that business type to show the account again.
    void requestRefreshAccountInfo(int accountInfoType);
    // Offers the login when nobody is logged in; the caller goes on only with true.
    Q_INVOKABLE bool checkLogin();
    void setConfirmOnClose(bool confirm) override;
    bool confirmOnClose() const override;
    // For a quit that passes the close event: every page that holds a document writes its
    // autosave copy, which the next open offers.
    void writeAutoSaveCopies();

    bool eventFilter(QObject* watched, QEvent* event) override;

signals:
    void initEnv();
    void collapseToolbarRequested(bool collapsed);
    void splashWidgetClosed();
    void loginSuccessNotify(const QString& userInfo, const QString& facePath, bool showGptButton);
    void logoutNotify();
    void refreshAccountInfo(int accountInfoType);
    void PrePageChanged(int Page);
    void PostPageChanged(int Page);
    void modifyMainModelData(const QList<SubCtx::SubtitleDialog>& newDlgDatas);
    void modifyMainModelVoiceCharacterName(const QString& oldName, const QString& newName);
    void updateMainModelVoiceId(const QString& uuid, const QString& voiceCode);
    void mainWindowClose();

public slots:
    void switchTab(ZORVU::MainWindowTab tabIndex);
    void switchFileTransferTab(FileTransferPage::TransferTabType tab);
    void openGuideLink(GuideSubLinkType link);
    void markSystemMessageUnread(bool unread);
    void receiveOverallUploadProgress(qint64 speed, qint64 finished, qint64 total);
    void receiveOverallDownloadProgress(qint64 speed, qint64 finished, qint64 total);
    void onPengdingOpenOtherStageZVUML(int stage, const QString& file);
    void onLogin();
    void onLogout();
    void onLoginSuccessNotify(const QJsonDocument& doc);
    void onLogoutNotify();

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    void createTopRightWidgets();
    void createGuideMenu();
    void connectPages();
    void connectEditPage();
    void connectFeaturePages();
    void connectMadePage(QWidget* page);
    void connectSettingPage();
    void connectVideoTools();
    void connectDictation();
    void connectAiGrab();
    void connectSmartDubbing();
    void connectManualTiming();
    void connectServices();
    void connectCornerWidgets();
    void connectTabButtons();
    void fillTables();

    void switchToTab(int tab);
    void showFeaturePage(int tab);
    void updateStartButton(int tab);
    void fitStartButton(int leastWidth);
    int tabForStackIndex(int index) const;
    void openShortcutSettings();
    void openAIPage(int pageType);
    bool isPermitted(bool (GlobalSettings::*permission)() const, const QString& refusal);
    void clampMinimumSize();
    void saveUiState();
    void restoreUiState();
    int confirmCloseWithTransfers();
    void loginOrLogout();
    QString startAvatarDownload(const QString& url);
    void layoutTopRightButtons();
    QPoint layoutTransferButtons();
    void showDownloadPopup(QPoint anchor);
    void withdrawRegistrations();
    void saveChangedSettings();

    MainWindowForm* ui;
    SplashScreen* splashScreen = nullptr;
    LoginDialog* loginDialog = nullptr;
    QPushButton* systemMsgButton = nullptr;
    MessagePopup* messagePopup = nullptr;
    QLabel* newSystemMsgMark = nullptr;
    QPushButton* collapseButton = nullptr;
    CustomProgressButton* downloadTasksButton = nullptr;
    DownloadTaskPopupWidget* downloadPopup = nullptr;
    CustomProgressButton* uploadTasksButton = nullptr;
    UploadTaskPopupWidget* uploadPopup = nullptr;
    QMenu* guideMenu = nullptr;

    QMap<QAbstractButton*, int> buttonToTab;
    QMap<int, int> tabToStackIndex;
    QMap<int, QString> featureTabNames;
    QMap<int, QString> guideLinks;

    QTimer periodicTimer;
    std::function<void()> periodicTask;
    int currentTab = 0;
    int lastFeatureTab = 0;
    QThread* workerThread = nullptr;
    AppWorker* worker = nullptr;
    bool m_confirmOnClose = true;
    // The saved layouts of pages not made yet, applied when they are and saved again as read.
    QByteArray m_dictationState;
    QByteArray m_manualTimingState;
    bool m_settingsUnsavedTold = false; // until the settings are written again
    // The login as the pages were told of it, told again to a page made after it.
    struct LoginNotice {
        QString userInfo;
        QString facePath;
        bool showGptButton = false;
    };
    std::optional<LoginNotice> m_loginNotice;
};
