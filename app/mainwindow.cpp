/*
 * Builds the main window with its page stack, tab buttons, corner widgets and worker thread, and
 * connects the pages with one another. Tab changes run through switchTab() or showFeaturePage(): a
 * waiting page is made, PrePageChanged is emitted, the stack turns, and the stack's own signal
 * leads to PostPageChanged. Pages made on first use are wired by connectMadePage(), which also
 * hands them the login notice and layout state kept for them. Login and logout write the shared
 * GlobalSettings fields first and then tell the pages by signal. Closing asks the pages, saves the
 * UI state, hides the window and quits a little later, while the destructor takes back pointers
 * that longer-lived objects hold.
 */
#include "app/mainwindow.h"

#include "Frames/cloud/accountinfowidget.h"
#include "Frames/cloud/aitranslatesubtitle.h"
#include "Frames/cloud/prepareaitransdialog.h"
#include "Frames/ocr/exportgraphicdialog.h"
#include "Frames/transfer/downloadtaskpopupwidget.h"
#include "Frames/ocr/grabvideosubtitlewidget.h"
#include "Frames/ocr/grabvideosubtitlewrappage.h"
#include "Frames/timing/listenrecordpage.h"
#include "Frames/timing/manualtimeproofreadwidget.h"
#include "Frames/dubbing/smartdubbing.h"
#include "Frames/start/browserpage.h"
#include "Frames/start/logindialog.h"
#include "Frames/start/messagepopup.h"
#include "Frames/start/settingpage.h"
#include "Frames/start/splashscreen.h"
#include "Frames/start/startpagewidget.h"
#include "Frames/edit/subtitleeditpage.h"
#include "Frames/timing/timeproofreadwrappage.h"
#include "Frames/transfer/uploadtaskpopupwidget.h"
#include "Frames/video/videomakingpage.h"
#include "Frames/video/videotoolpage.h"
#include "app/appworker.h"
#include "widgets/common_boxes.h"
#include "widgets/common_views.h"
#include "core/common_files.h"
#include "core/globalsettings.h"
#include "core/common_paths.h"
#include "net/downloader.h"
#include "net/filetransferserver.h"
#include "net/serverrequest_requests.h"
#include "net/updatecheck.h"
#include "net/webbridge.h"
#include "net/websocketclient.h"
#include "app/mainwindowform.h"
#include "widgets/customprogressbutton.h"
#include "widgets/languagesupportdialog.h"

#include <QCloseEvent>
#include <QCoreApplication>
#include <QDataStream>
#include <QDateTime>
#include <QDebug>
#include <QDir>
#include <QFileInfo>
#include <QGuiApplication>
#include <QJsonObject>
#include <QKeyEvent>
#include <QLabel>
#include <QMenu>
#include <QPointer>
#include <QPushButton>
#include <QScreen>
#include <QSignalBlocker>
#include <QThread>
#include <QTimer>
#include <QToolButton>

#include <utility>

namespace {

// Time between two runs of the periodic task while setPeriodicTaskActive(true) is in force.
constexpr int kPeriodicIntervalMs = 3000;
// Changed settings are written this long after the last change of a burst.
constexpr int kSettingsSaveDelayMs = 1000;
// Time the event loop keeps running behind the hidden window before closeEvent() lets the program
// quit.
constexpr int kQuitDelayMs = 1000;
// The longest the destructor waits for the worker thread; after that it goes on even if the thread
// is still busy.
constexpr int kWorkerQuitWaitMs = 1000;
constexpr int kFeatureStartButtonWidth = 90;
constexpr int kPlainStartButtonWidth = 55;
// Category index that openShortcutSettings() hands to the settings page, so it has to follow the
// order of the categories there.
constexpr int kShortcutsCategory = 4;
// A logout request refused with this HTTP status means the server no longer knows the session, so
// loginOrLogout() treats it as a completed logout.
constexpr int kUnauthorized = 401;
constexpr int kAvatarTimeoutMs = 30000;
// Below a maximised window's minimum height, so the task bar stays reachable.
constexpr int kMaximisedHeightMargin = 100;
// Written first by saveUiState() and compared by restoreUiState(), which reads the fields after it
// by position. A change to the order or type of those fields needs a new marker, or an old state
// would be read as something else.
const QString kUiStateMarker = QStringLiteral("5");

const QString kFeatureStartButtonStyle = QStringLiteral(
    "QPushButton::menu-indicator {image: url(:/icons/drop_down1.png); width: 10px; height:10px; "
    "subcontrol-origin: padding; subcontrol-position: bottom right; bottom:8px; right: 5px;}");
const QString kPlainStartButtonStyle =
    QStringLiteral("QPushButton::menu-indicator {image: none; width : 0; height : 0;}");

// The tutorials are articles of an outside platform; their paths are ours to choose.
const QMap<int, QString> kTutorialPaths = {
    {GuideAiGrabTutorial, QStringLiteral("/html/tutorial/ai-grab.html")},
    {GuideAxisProcessTutorial, QStringLiteral("/html/tutorial/axis-process.html")},
    {GuideManualDictationTutorial, QStringLiteral("/html/tutorial/manual-dictation.html")},
    {GuideManualTimeProofreadTutorial, QStringLiteral("/html/tutorial/manual-time-proofread.html")},
    {GuideSmartDubbingTutorial, QStringLiteral("/html/tutorial/smart-dubbing.html")},
    {GuideTimeProofreadTutorial, QStringLiteral("/html/tutorial/time-proofread.html")},
};

QString executableName()
{
    return QFileInfo(QCoreApplication::applicationFilePath()).fileName();
}

// A page refuses by ignoring the close event.
bool pageAcceptsClose(QWidget* page, QCloseEvent* event)
{
    // One event object is passed from page to page, so an earlier answer is reset before it is
    // sent. sendEvent() delivers at once, and after a refusal the event stays ignored, which keeps
    // the window open as well.
    event->accept();
    QCoreApplication::sendEvent(page, event);
    return event->isAccepted();
}

// Answers false when the totals say nothing and the caller's own rule applies.
bool showProgressOfTotals(CustomProgressButton* indicator, qint64 finished, qint64 total)
{
    if (total <= 0)
        return false;
    // The fraction is cut off, not rounded, so 100 appears only when the counts are equal: 999 of
    // 1000 gives 99.
    indicator->setProgress(finished == total ? 100 : int(finished * 100.0 / total));
    return true;
}

// Takes the first name that is not empty, in the order realName, nickname, userName. A missing key
// reads as an empty string, so the result is empty when none of the three is there.
QString displayName(const QJsonObject& data)
{
    for (const char* key : {"realName", "nickname"}) {
        const QString name = data.value(QLatin1String(key)).toString();
        if (!name.isEmpty())
            return name;
    }
    return data.value(QLatin1String("userName")).toString();
}

} // namespace

// The order of the steps matters. The worker exists before connections name it, setupUi() runs
// before ui is touched, the corner widgets exist before connectCornerWidgets() and the layout
// calls use them, and the tables are filled before the first tab switch. mainWindowReady is set
// near the end, and a project file left pending until then is opened last.
MainWindow::MainWindow(QWidget* parent) : QDialog(parent), ui(new MainWindowForm)
{
    m_confirmOnClose = true;
    GlobalSettings::instance()->mainWindow = this;

    workerThread = new QThread;
    workerThread->start();
    worker = new AppWorker;
    // The worker has no parent, which moveToThread() requires. From here on its queued slots run
    // on workerThread and not on the GUI thread.
    worker->moveToThread(workerThread);
    // These registrations come before setupUi(), so a page that looks for the worker or the window
    // while it is being built finds them set.
    TermMatchingWorker::setCurrent(worker);
    AccountInfoWidget::setMainWindow(this);
    PrepareAITransDialog::setResultQueryWorker(worker);

    // setWindowFlags() replaces the flags QDialog has set instead of adding to them, so the wanted
    // title bar buttons are named one by one.
    setWindowFlags(Qt::WindowMinimizeButtonHint | Qt::WindowMaximizeButtonHint
                   | Qt::WindowCloseButtonHint);
    setStyleSheet(Common::readTextFile(QStringLiteral(":/qss/main_window.qss")));
    ui->setupUi(this);

    // The worker lives in another thread, so this connection is queued: the emit below returns at
    // once and the work is done on the worker's thread.
    connect(this, &MainWindow::initEnv, worker, &AppWorker::initEnv);
    emit initEnv();

    // Only the interval is set here; the timer stands still until setPeriodicTaskActive(true).
    periodicTimer.setInterval(kPeriodicIntervalMs);
    connect(&periodicTimer, &QTimer::timeout, this, [this] {
        // The timer can run before a task has been set, and calling an empty std::function throws.
        if (periodicTask)
            periodicTask();
    });

    // Written soon after they change, not only at exit: a disk that cannot take them is told
    // while the window is there to tell it.
    auto* settingsSaveTimer = new QTimer(this);
    settingsSaveTimer->setObjectName(QStringLiteral("settingsSaveTimer"));
    settingsSaveTimer->setSingleShot(true);
    settingsSaveTimer->setInterval(kSettingsSaveDelayMs);
    connect(settingsSaveTimer, &QTimer::timeout, this, &MainWindow::saveChangedSettings);
    // start() on a running timer begins the wait again. Changes at 0, 400 and 800 ms therefore
    // lead to a single save at about 1800 ms.
    connect(GlobalSettings::instance(), &GlobalSettings::settingChanged, settingsSaveTimer,
            qOverload<>(&QTimer::start));

    ui->subtitleEditPage->setMainWindow(this);
    createTopRightWidgets();
    createGuideMenu();
    connectPages();
    connectCornerWidgets();

    // Comes after the popups are registered with the relay and their signals are connected, so
    // what is announced reaches them. The task counts read next decide whether the two indicators
    // are shown.
    ui->fileTransferPage->announceTasks();
    downloadTasksButton->setVisible(downloadPopup->taskCount() > 0);
    uploadTasksButton->setVisible(uploadPopup->taskCount() > 0);
    restoreUiState();
    layoutTopRightButtons();
    showDownloadPopup(layoutTransferButtons());

    // Must run before the first switchToTab(), which looks up the stack index in these tables.
    fillTables();
    currentTab = 0;
    lastFeatureTab = 0;
    switchToTab(ZORVU::StartTab);

    connectTabButtons();
    GlobalSettings* settings = GlobalSettings::instance();
    settings->mainWindowReady = true;
    // A file left here before the window was ready is opened now and then cleared, so it is not
    // opened a second time.
    if (!settings->pendingProjectFile.isEmpty()) {
        openProjectFile(settings->pendingProjectFile);
        settings->pendingProjectFile.clear();
    }
}

// The thread and the worker end with the process; a worker busy past the wait must not be
// deleted under its thread.
MainWindow::~MainWindow()
{
    periodicTimer.stop();
    if (workerThread->isRunning()) {
        // quit() takes effect when the worker returns to its event loop, so a slot that is running
        // is finished first, and the wait for it is bounded.
        workerThread->quit();
        workerThread->wait(kWorkerQuitWaitMs);
    }
    // Compares against ui->fileTransferPage and therefore has to run before ui is deleted.
    withdrawRegistrations();
    delete ui;
}

AppWorker* MainWindow::appWorker() const
{
    return worker;
}

void MainWindow::setPeriodicTask(std::function<void()> task)
{
    periodicTask = std::move(task);
}

// A direct call on the caller's thread, unlike requestCutForWords(), which queues its work to the
// worker's thread. The same holds for the provider and the visible rows below.
void MainWindow::bindSubtitleModel(SubtitleTableModel* model)
{
    worker->bindSubtitleModel(model);
}

void MainWindow::setHighlightConditionsProvider(const HighlightConditionsProvider& provider)
{
    worker->setHighlightConditionsProvider(provider);
}

void MainWindow::setVisibleRows(int first, int last)
{
    worker->setVisibleRows(first, last);
}

// Returns at once; the words are cut when the worker's event loop reaches the queued call.
void MainWindow::requestCutForWords()
{
    QMetaObject::invokeMethod(worker, &AppWorker::doCutForWords, Qt::QueuedConnection);
}

// The dialog's requests run on the worker's thread and the result comes back on the dialog's own,
// as the connections are queued both ways. Call it once for a dialog, since a second call would
// deliver its signals twice.
void MainWindow::connectPgsExport(ExportGraphicDialog* dialog)
{
    connect(dialog, &ExportGraphicDialog::exportPgs, worker, &AppWorker::doExportPgs,
            Qt::QueuedConnection);
    connect(dialog, &ExportGraphicDialog::exportPgsStop, worker, &AppWorker::doExportPgsStop,
            Qt::QueuedConnection);
    connect(worker, &AppWorker::exportPgsFinished, dialog, &ExportGraphicDialog::onExportPgsFinished,
            Qt::QueuedConnection);
}

// Activating the task again while it runs starts the interval afresh, so the next run is a full 3
// seconds away.
void MainWindow::setPeriodicTaskActive(bool active)
{
    if (active)
        periodicTimer.start();
    else
        periodicTimer.stop();
}

void MainWindow::saveChangedSettings()
{
    if (GlobalSettings::instance()->save()) {
        m_settingsUnsavedTold = false;
        return;
    }
    // exchange() sets the flag and answers its old value, so a row of failures is told once. A
    // successful save clears the flag: fail, fail, success, fail shows the message at the first
    // and the last failure.
    if (!std::exchange(m_settingsUnsavedTold, true))
        ui->subtitleEditPage->showStatusMessage(
            tr("The settings could not be saved: what was changed is lost when the program ends."));
}

// The edit tab is shown before the file is checked, so the window stands on that tab even when the
// file is refused.
void MainWindow::openProjectFile(const QString& file)
{
    switchToTab(ZORVU::SubtitleEditTab);
    // A folder, a missing file or a link that leads round in a loop: the open would pass over it
    // without a word.
    if (!QFileInfo(file).isFile()) {
        Common::informationBox(tr("The project %1 could not be opened: it is not a file that can "
                                  "be read.")
                                   .arg(QDir::toNativeSeparators(file)),
                               tr("OK"), this);
        return;
    }
    ui->subtitleEditPage->openSubtitle(file, true, false, false, false);
}

void MainWindow::openHomePage()
{
    ui->browserPage->makeHomeTab();
}

// Answers the page behind a tab and makes it first if it is still waiting. The connections are
// made only on the path that makes the page, because connecting the same page again would deliver
// its signals twice.
QWidget* MainWindow::pageOfTab(int tab)
{
    const int index = tabToStackIndex.value(tab);
    if (!ui->isWaiting(index))
        return ui->mainStackedPanel->widget(index);
    QWidget* page = ui->makeWaitingPage(index);
    connectMadePage(page);
    return page;
}

void MainWindow::requestRefreshAccountInfo(int accountInfoType)
{
    emit refreshAccountInfo(accountInfoType);
}

void MainWindow::setSplashScreen(SplashScreen* splash)
{
    splashScreen = splash;
}

// Lets a receiver of mainWindowClose stop the close: closeEvent() sets the flag to true, emits the
// signal and reads the flag back straight afterwards. A value set before the close begins is
// overwritten there.
void MainWindow::setConfirmOnClose(bool confirm)
{
    m_confirmOnClose = confirm;
}

bool MainWindow::confirmOnClose() const
{
    return m_confirmOnClose;
}

// The splash screen closes once, when the shown window lets it finish; that starts the
// automatic update check and tells the pages that wait for it.
bool MainWindow::eventFilter(QObject* watched, QEvent* event)
{
    // main() installs this window as the splash screen's event filter. The visibility test passes
    // over a close event that reaches a splash screen already hidden, so the update check is not
    // started by it.
    if (splashScreen && watched == splashScreen && event->type() == QEvent::Close
        && splashScreen->isVisible()) {
        UpdateCheck::run(this, false, [](bool) {});
        emit splashWidgetClosed();
    }
    return QDialog::eventFilter(watched, event);
}

// ---- construction -------------------------------------------------------------------------

void MainWindow::createTopRightWidgets()
{
    // The relay is shared by the process. The three pointers registered with it below are the ones
    // withdrawRegistrations() takes back.
    FileTransferServer* relay = FileTransferServer::instance();

    systemMsgButton = new QPushButton(tr("system message"), this);
    systemMsgButton->setObjectName(QStringLiteral("systemMsgButton"));
    systemMsgButton->setCheckable(true);
    systemMsgButton->setFixedSize(80, 24);
    // A translated caption can need more than the 80 pixels set above, so the layout code asks for
    // width() instead of relying on that number.
    Common::widenToContents(systemMsgButton);
    // Stays disabled until loginStateChanged reports a login; see connectCornerWidgets().
    systemMsgButton->setEnabled(false);
    messagePopup = new MessagePopup(systemMsgButton);
    systemMsgButton->setMenu(messagePopup);

    downloadTasksButton = new CustomProgressButton(CustomProgressButton::Download, this);
    downloadTasksButton->setObjectName(QStringLiteral("downloadTasksButton"));
    downloadTasksButton->setButtonSize(60, 24);
    downloadTasksButton->setEnabled(true);
    downloadTasksButton->setCheckable(true);
    downloadPopup = new DownloadTaskPopupWidget(downloadTasksButton);
    downloadTasksButton->setMenu(downloadPopup);
    relay->setDownloadFileInterface(downloadPopup);

    uploadTasksButton = new CustomProgressButton(CustomProgressButton::Upload, this);
    uploadTasksButton->setObjectName(QStringLiteral("uploadTasksButton"));
    uploadTasksButton->setButtonSize(60, 24);
    uploadTasksButton->setEnabled(true);
    uploadTasksButton->setCheckable(true);
    uploadPopup = new UploadTaskPopupWidget(uploadTasksButton);
    uploadTasksButton->setMenu(uploadPopup);
    relay->setUploadFileInterface(uploadPopup);

    relay->setFileTransferOperatorInterface(ui->fileTransferPage);

    // Made after the system message button because a later sibling is drawn above an earlier one.
    // The mark is placed inside the button's right end and would otherwise be hidden beneath it.
    newSystemMsgMark = new QLabel(this);
    newSystemMsgMark->setObjectName(QStringLiteral("newSystemMsgMark"));
    newSystemMsgMark->setAlignment(Qt::AlignCenter);
    newSystemMsgMark->setFixedSize(10, 10);
    newSystemMsgMark->hide();

    collapseButton = new QPushButton(this);
    collapseButton->setObjectName(QStringLiteral("collapseButton"));
    collapseButton->setCheckable(true);
    collapseButton->setFixedSize(30, 30);
}

void MainWindow::createGuideMenu()
{
    guideMenu = new QMenu(ui->startButton);
    guideMenu->setObjectName(QStringLiteral("guideMenu"));
    // Pairs a menu caption with the start page method that shows its section, so a new entry needs
    // just one more row.
    const QList<QPair<QString, void (StartPageWidget::*)()>> sections = {
        {tr("Function guidance"), &StartPageWidget::showGuideSection},
        {tr("Project"), &StartPageWidget::showProjectSection},
        {tr("Tutorial"), &StartPageWidget::showTutorialSection},
        {tr("Notice"), &StartPageWidget::showNoticeSection},
    };
    for (const auto& section : sections) {
        QAction* action = guideMenu->addAction(section.first);
        // Copied out of the loop variable, because the lambda runs long after the list has gone.
        const auto show = section.second;
        connect(action, &QAction::triggered, this, [this, show] {
            switchToTab(ZORVU::StartTab);
            (ui->startPage->*show)();
        });
    }
}

void MainWindow::fillTables()
{
    // Holds only tabs that have a button of their own. The feature pages are missing on purpose:
    // switchTab() finds no button to check for them.
    buttonToTab = {{ui->startButton, ZORVU::StartTab},
                   {ui->subtitleEditButton, ZORVU::SubtitleEditTab},
                   {ui->onlineProcessButton, ZORVU::OnlineProcessTab},
                   {ui->fileTransferButton, ZORVU::FileTransferTab},
                   {ui->videoMakingButton, ZORVU::VideoMakingTab},
                   {ui->videoToolButton, ZORVU::VideoToolTab},
                   {ui->settingsButton, ZORVU::SettingsTab}};
    // The numbers are positions in mainStackedPanel and must follow its order. A tab without an
    // entry would be looked up as 0, the start page.
    tabToStackIndex = {{ZORVU::StartTab, 0},         {ZORVU::SubtitleEditTab, 1},
                       {ZORVU::AxisProcessTab, 1},   {ZORVU::OnlineProcessTab, 2},
                       {ZORVU::FileTransferTab, 3},  {ZORVU::VideoMakingTab, 4},
                       {ZORVU::VideoToolTab, 5},     {ZORVU::SettingsTab, 6},
                       {ZORVU::AiGrabTab, 9},        {ZORVU::AiTranslateTab, 10},
                       {ZORVU::ManualDictationTab, 7}, {ZORVU::ManualTimeProofreadTab, 8},
                       {ZORVU::SmartDubbingTab, 11}, {ZORVU::TimeProofreadTab, 12},
                       {ZORVU::TextToSpeechTab, 13}, {ZORVU::SpleeterTab, 14}};
    // Besides the names, this table decides what counts as a feature page: switchTab() remembers
    // such a page when it is left, and updateStartButton() gives the start button its menu on it.
    featureTabNames = {{ZORVU::AxisProcessTab, tr("Axis process")},
                       {ZORVU::AiGrabTab, tr("AI grab")},
                       {ZORVU::AiTranslateTab, tr("AI translate")},
                       {ZORVU::ManualDictationTab, tr("Manual dictation")},
                       {ZORVU::ManualTimeProofreadTab, tr("Manual time proofread")},
                       {ZORVU::SmartDubbingTab, tr("Smart dubbing subtitle")},
                       {ZORVU::TimeProofreadTab, tr("Time proofread subtitle")},
                       {ZORVU::TextToSpeechTab, tr("Text to speech")},
                       {ZORVU::SpleeterTab, tr("Spleeter Gui")}};

    GlobalSettings* settings = GlobalSettings::instance();
    const QString mainHost = settings->value(GlobalSettings::MainHost);
    const QString account = mainHost + settings->value(GlobalSettings::MyAccountUrl);
    // The links are put together once from the host set at this moment; a host changed later does
    // not reach them until the table is filled again.
    guideLinks.clear();
    for (auto it = kTutorialPaths.cbegin(); it != kTutorialPaths.cend(); ++it)
        guideLinks.insert(it.key(), mainHost + it.value());
    guideLinks.insert(GuideAiNotice, mainHost + QStringLiteral("/html/AINotice/index.html"));
    guideLinks.insert(GuideMyAccount, account);
    // The query is added with its own question mark, so the account address must not already
    // contain one.
    guideLinks.insert(GuideRecharge, account + QStringLiteral("?chargeType=1&detailTab=3"));
    guideLinks.insert(GuideTranslateService,
                      mainHost + QStringLiteral("/html/translateService/index.html"));
    guideLinks.insert(GuideVoiceService,
                      mainHost + QStringLiteral("/html/translateService/voice.html"));
    guideLinks.insert(GuideMainHome, mainHost);
}

void MainWindow::connectTabButtons()
{
    for (QAbstractButton* button : buttonToTab.keys()) {
        // Checking one button unchecks another and both emit toggled; only the checked one may
        // switch the tab. When switchTab() checks a button itself, it blocks that button's
        // signals, so this does not run again.
        connect(button, &QAbstractButton::toggled, this, [this, button](bool checked) {
            if (checked && buttonToTab.contains(button))
                switchToTab(buttonToTab.value(button));
        });
    }
}

// ---- tabs ---------------------------------------------------------------------------------

void MainWindow::switchToTab(int tab)
{
    switchTab(static_cast<ZORVU::MainWindowTab>(tab));
}

// Shows a tab and keeps the memory of the last feature page. Leaving AiGrabTab for the edit tab
// stores it in lastFeatureTab; choosing the start tab then turns the stack to the start page, goes
// on to AiGrabTab and forgets it. From such a detour the pages hear the page signals for the start
// tab first and for the feature page after it.
void MainWindow::switchTab(ZORVU::MainWindowTab tabIndex)
{
    const int tab = tabIndex;
    // A page made here is connected in time to receive the PrePageChanged of its own first
    // showing, and the stack has a real page to turn to.
    pageOfTab(tab);
    for (auto it = buttonToTab.cbegin(); it != buttonToTab.cend(); ++it) {
        if (it.value() == tab && !it.key()->isChecked()) {
            // Without the blocker the button's toggled signal would call this method again for the
            // same tab. After a click by the user the button is already checked and this step is
            // skipped.
            const QSignalBlocker blocker(it.key());
            it.key()->setChecked(true);
        }
    }
    emit PrePageChanged(tab);
    // The stack reports a change only when the index differs. Between the edit and the axis
    // process tab it stays 1, so that switch emits PrePageChanged but no PostPageChanged.
    ui->mainStackedPanel->setCurrentIndex(tabToStackIndex.value(tab));
    updateStartButton(tab);
    if (tab == ZORVU::SubtitleEditTab)
        ui->subtitleEditPage->setLayoutMode(0);
    else if (tab == ZORVU::AxisProcessTab)
        ui->subtitleEditPage->setLayoutMode(1);

    if (tab == ZORVU::StartTab) {
        // Nothing is remembered, so the start page itself stays on show.
        if (lastFeatureTab == ZORVU::StartTab) {
            currentTab = ZORVU::StartTab;
        } else if (lastFeatureTab == ZORVU::AxisProcessTab) {
            // Goes through switchToTab() because this tab also needs the layout mode set. The
            // nested call can store a feature page of its own, so lastFeatureTab is reset only
            // after it returns.
            switchToTab(ZORVU::AxisProcessTab);
            lastFeatureTab = ZORVU::StartTab;
        } else {
            showFeaturePage(lastFeatureTab);
            lastFeatureTab = ZORVU::StartTab;
        }
        return;
    }
    // currentTab still names the page being left. updateStartButton() ran with the older
    // lastFeatureTab, so the caption is set again here with the page just remembered.
    if (featureTabNames.contains(currentTab)) {
        lastFeatureTab = currentTab;
        ui->startButton->setText(featureTabNames.value(currentTab));
        fitStartButton(kFeatureStartButtonWidth);
    }
    currentTab = tab;
}

// No tab button stands for a feature page, so none stays checked.
void MainWindow::showFeaturePage(int tab)
{
    // Follows the order of switchTab(): make the page, announce the change, then turn the stack.
    // Unlike switchTab() it does not put the page being left into lastFeatureTab.
    pageOfTab(tab);
    emit PrePageChanged(tab);
    ui->mainStackedPanel->setCurrentIndex(tabToStackIndex.value(tab));
    updateStartButton(tab);
    ui->menuButtonGroup->setExclusive(false);
    for (QAbstractButton* button : ui->menuButtonGroup->buttons()) {
        const QSignalBlocker blocker(button);
        button->setChecked(false);
    }
    ui->menuButtonGroup->setExclusive(true);
    // The next switchTab() reads this to remember the feature page it leaves.
    currentTab = tab;
}

// On a feature page the start button names it and opens the guide menu; elsewhere it leads
// back to the start page, or to the feature page left last.
void MainWindow::updateStartButton(int tab)
{
    QPushButton* button = ui->startButton;
    if (featureTabNames.contains(tab)) {
        // With a menu set, a press opens the menu instead of checking the button, so on a feature
        // page the button does not change the tab.
        button->setFocusPolicy(Qt::NoFocus);
        button->setMenu(guideMenu);
        button->setText(featureTabNames.value(tab));
        button->setStyleSheet(kFeatureStartButtonStyle);
        fitStartButton(kFeatureStartButtonWidth);
        return;
    }
    button->setFocusPolicy(Qt::StrongFocus);
    // The menu has to go, or a press would open it and the button could not lead back.
    button->setMenu(nullptr);
    button->setStyleSheet(kPlainStartButtonStyle);
    // The button names the page it would lead to, which is the remembered feature page if there is
    // one.
    if (featureTabNames.contains(lastFeatureTab)) {
        button->setText(featureTabNames.value(lastFeatureTab));
        fitStartButton(kFeatureStartButtonWidth);
    } else {
        button->setText(tr("start"));
        fitStartButton(kPlainStartButtonWidth);
    }
}

// The width is the least the button takes; a longer feature name widens it to stay whole.
void MainWindow::fitStartButton(int leastWidth)
{
    Common::fixWidthAtLeast(ui->startButton, leastWidth);
}

// Stack index 1 holds both edit layouts; it always reports the edit tab.
int MainWindow::tabForStackIndex(int index) const
{
    for (auto it = tabToStackIndex.cbegin(); it != tabToStackIndex.cend(); ++it) {
        if (it.value() == index)
            return it.key();
    }
    // Also the answer for an index no tab has, and for any index while the table is still empty.
    return ZORVU::StartTab;
}

void MainWindow::switchFileTransferTab(FileTransferPage::TransferTabType tab)
{
    switchToTab(ZORVU::FileTransferTab);
    ui->fileTransferPage->switchTranserTab(tab);
}

// Features that are pages of the window are handled in the switch and return there. What is left
// is either a language link, answered with a dialog, or a web link, looked up in guideLinks and
// loaded in the browser page. A link found in none of these does nothing.
void MainWindow::openGuideLink(GuideSubLinkType link)
{
    const QString contractedOnly = tr("Must be a contracted translator to use this feature");
    switch (link) {
    case GuideAiGrab:
        showFeaturePage(ZORVU::AiGrabTab);
        return;
    case GuideAiTranslate:
        showFeaturePage(ZORVU::AiTranslateTab);
        return;
    case GuideAxisProcess:
        // Uses switchToTab() and not showFeaturePage(), since this feature is a layout of the edit
        // page and only switchTab() sets the layout mode.
        switchToTab(ZORVU::AxisProcessTab);
        // An exclusive group keeps its checked button, so exclusivity is lifted to uncheck it.
        if (ui->subtitleEditButton->isChecked()) {
            const QSignalBlocker blocker(ui->subtitleEditButton);
            ui->menuButtonGroup->setExclusive(false);
            ui->subtitleEditButton->setChecked(false);
            ui->menuButtonGroup->setExclusive(true);
        }
        return;
    case GuideManualDictation:
        showFeaturePage(ZORVU::ManualDictationTab);
        return;
    case GuideManualTimeProofread:
        showFeaturePage(ZORVU::ManualTimeProofreadTab);
        return;
    case GuideSmartDubbing:
        showFeaturePage(ZORVU::SmartDubbingTab);
        return;
    case GuideSubtitleEdit:
        switchToTab(ZORVU::SubtitleEditTab);
        return;
    case GuideTimeProofread:
        if (isPermitted(&GlobalSettings::isSignTranslate, contractedOnly))
            switchToTab(ZORVU::TimeProofreadTab);
        return;
    case GuideTextToSpeech:
        if (isPermitted(&GlobalSettings::hasTtsPermission,
                        tr("You do not have permission for this feature")))
            showFeaturePage(ZORVU::TextToSpeechTab);
        return;
    case GuideSpleeter:
        if (isPermitted(&GlobalSettings::isSignTranslate, contractedOnly))
            showFeaturePage(ZORVU::SpleeterTab);
        return;
    default:
        break;
    }
    // Both ends are included, so the language links must stay one unbroken run of values.
    if (link >= GuideLanguagesFirst && link <= GuideLanguagesLast) {
        LanguageSupportDialog dialog(link, this);
        dialog.exec();
        return;
    }
    // An unknown link reads as an empty string, and then the tab is left as it is.
    const QString url = guideLinks.value(link);
    if (!url.isEmpty()) {
        switchToTab(ZORVU::OnlineProcessTab);
        ui->browserPage->loadUrl(url);
    }
}

// Some features are for some accounts only; a logged-out user is offered the login first.
bool MainWindow::isPermitted(bool (GlobalSettings::*permission)() const, const QString& refusal)
{
    // Answers false for a user who was logged out, even when the login offered there succeeds, so
    // the feature has to be chosen again afterwards.
    if (!checkLogin())
        return false;
    // The caller names the check as a member pointer, so one method serves different permissions.
    // The isSignTranslate flag is filled by a later server reply, not by the login itself.
    if ((GlobalSettings::instance()->*permission)())
        return true;
    Common::informationBox(refusal, tr("OK"), this, QString());
    return false;
}

void MainWindow::openShortcutSettings()
{
    // Must come first: the settings page is made on its first use, and this switch makes it.
    switchToTab(ZORVU::SettingsTab);
    ui->settingPage->setCurrentCategory(kShortcutsCategory);
}

// The number comes through the web bridge. Types 0, 1, 3 and 4 go the way of a guide link, with
// its login and permission checks where it has them, while 2 presses the translate button on the
// edit page. Other numbers are ignored.
void MainWindow::openAIPage(int pageType)
{
    switch (pageType) {
    case 0:
        openGuideLink(GuideAiTranslate);
        break;
    case 1:
        openGuideLink(GuideAiGrab);
        break;
    case 2:
        switchToTab(ZORVU::SubtitleEditTab);
        ui->subtitleEditPage->aiTransButton()->click();
        break;
    case 3:
        openGuideLink(GuideSmartDubbing);
        break;
    case 4:
        openGuideLink(GuideTimeProofread);
        break;
    default:
        break;
    }
}

// Opens a project file on the page for its stage: 0 is dictation, 1 is manual timing and 2 is
// subtitle editing. For 0 and 1 the page is shown first because it may not have been made yet; 2
// also gets the file check of openProjectFile().
void MainWindow::onPengdingOpenOtherStageZVUML(int stage, const QString& file)
{
    switch (stage) {
    case 0:
        showFeaturePage(ZORVU::ManualDictationTab);
        ui->manualDictation->openProjectFile(file, false);
        break;
    case 1:
        showFeaturePage(ZORVU::ManualTimeProofreadTab);
        ui->manualTimeProofread->openProject(file);
        break;
    case 2:
        openProjectFile(file);
        break;
    default:
        break;
    }
}

// ---- window events ------------------------------------------------------------------------

// Escape must not close the window, and no default button is triggered.
void MainWindow::keyPressEvent(QKeyEvent* event)
{
    switch (event->key()) {
    case Qt::Key_Escape:
    case Qt::Key_Return:
    case Qt::Key_Enter:
        return;
    default:
        QDialog::keyPressEvent(event);
    }
}

// The corner widgets belong to no layout, so they are placed by hand whenever the width changes.
void MainWindow::resizeEvent(QResizeEvent* event)
{
    layoutTopRightButtons();
    QDialog::resizeEvent(event);
}

void MainWindow::changeEvent(QEvent* event)
{
    if (event->type() == QEvent::WindowStateChange) {
        // The active flag is masked out so that it cannot spoil the comparison. The comparison is
        // exact: a maximised window that is also minimised carries both flags and is not clamped.
        const Qt::WindowStates state = windowState() & ~Qt::WindowActive;
        if (state == Qt::WindowMaximized || state == Qt::WindowFullScreen)
            clampMinimumSize();
        layoutTopRightButtons();
    }
    QDialog::changeEvent(event);
}

// A minimum size above the desktop would push a maximised window off the screen.
void MainWindow::clampMinimumSize()
{
    const QSize desktop = QGuiApplication::primaryScreen()->virtualSize();
    QSize minimum = minimumSize().boundedTo(desktop);
    // On a desktop of 1920 by 1080, a minimum of 1200 by 1100 is first bounded to 1200 by 1080
    // and, as that still fills the height, becomes 1200 by 980.
    if (minimum.height() >= desktop.height())
        minimum.setHeight(desktop.height() - kMaximisedHeightMargin);
    setMinimumSize(minimum);
}

// ---- UI state -----------------------------------------------------------------------------

void MainWindow::saveUiState()
{
    QByteArray state;
    QDataStream out(&state, QIODevice::WriteOnly);
    // The fields go out in the order restoreUiState() reads them. For a page that was not opened
    // in this run, the state loaded at the start is written back, so its saved layout is not lost.
    out << kUiStateMarker << saveGeometry() << ui->subtitleEditPage->saveLayoutState()
        << qint32(windowState())
        << (ui->manualDictation ? ui->manualDictation->saveLayoutState() : m_dictationState)
        << (ui->manualTimeProofread ? ui->manualTimeProofread->saveLayoutState()
                                    : m_manualTimingState);
    // The setting is text, so the bytes are stored as hex digits; restoreUiState() turns them back
    // with fromHex().
    GlobalSettings::instance()->setValue(GlobalSettings::UiState,
                                         QString::fromLatin1(state.toHex()));
}

// A missing, older or damaged state only maximises the window over the screen's free area.
void MainWindow::restoreUiState()
{
    // An empty setting gives an empty array. Reading the marker from it fails and leaves the
    // marker empty, which leads to the default placement below.
    const QByteArray state = QByteArray::fromHex(
        GlobalSettings::instance()->value(GlobalSettings::UiState).toLatin1());
    QDataStream in(state);
    QString marker;
    QByteArray geometry;
    QByteArray editPageState;
    qint32 windowStateFlags = 0;
    in >> marker;
    // The other fields are read only behind a matching marker, since otherwise their layout is not
    // known.
    if (marker == kUiStateMarker)
        in >> geometry >> editPageState >> windowStateFlags;
    if (marker != kUiStateMarker || geometry.isEmpty() || editPageState.isEmpty()
        || in.status() != QDataStream::Ok) {
        // Also the size left when a window manager does not maximise, or when the user restores.
        setGeometry(QGuiApplication::primaryScreen()->availableGeometry());
        setWindowState(Qt::WindowMaximized);
        return;
    }
    if (windowStateFlags != 0)
        setWindowState(Qt::WindowStates(windowStateFlags));
    restoreGeometry(geometry);
    ui->subtitleEditPage->restoreLayoutState(editPageState);

    // Read after the window itself has been restored, so a state that ends before these two fields
    // still gives back the geometry and the edit page. The locals keep a half-read pair out of the
    // members.
    QByteArray dictationState;
    QByteArray manualTimingState;
    in >> dictationState >> manualTimingState;
    if (in.status() != QDataStream::Ok)
        return;
    // The pages may not exist yet; connectDictation() and connectManualTiming() apply these when
    // they are made.
    m_dictationState = dictationState;
    m_manualTimingState = manualTimingState;
}

// ---- closing ------------------------------------------------------------------------------

void MainWindow::closeEvent(QCloseEvent* event)
{
    // A close event for a window already hidden, such as one that comes in the wait before quit(),
    // asks no question again.
    if (!isVisible())
        return;
    // The pages are asked one after the other, and the first refusal ends the close with the event
    // still ignored. The video page is asked only if it has been made.
    if (!pageAcceptsClose(ui->subtitleEditPage, event)
        || (ui->videoMakingPage && !pageAcceptsClose(ui->videoMakingPage, event)))
        return;
    if (ui->smartDubbingPage && ui->smartDubbingPage->isDubbing()) {
        if (!Common::questionBox(
                tr("You are dubbing. Do you want to close the project and stop dubbing?"), this,
                QString())) {
            event->ignore();
            return;
        }
        // Dubbing ends as soon as the user agrees, before the questions below are asked.
        ui->smartDubbingPage->stopDubbing();
    }
    // Set back to true so that a refusal from an earlier attempt to close does not count in this
    // one.
    m_confirmOnClose = true;
    const int busyAnswer = confirmCloseWithTransfers();
    if (busyAnswer == 0) {
        event->ignore();
        return;
    }
    if (busyAnswer < 0) {
        emit mainWindowClose();
        // The receivers have run by the time emit returns, so a page that refused has already
        // cleared the flag. The last question is then skipped and the window stays open.
        if (!m_confirmOnClose || !Common::questionBox(tr("Are you sure to close?"), this, QString())) {
            event->ignore();
            return;
        }
    }
    // From here on the close is decided. It comes after the last question, so an abandoned close
    // does not write the state.
    saveUiState();
    qDebug() << "Program" << executableName() << " quit at"
             << QDateTime::currentDateTime().toString(Qt::TextDate);
    hide();
    // Ignored although the close goes ahead: the window is already hidden, and it is the delayed
    // quit() that ends the program, after the event loop has run on for another second.
    event->ignore();
    QTimer::singleShot(kQuitDelayMs, this, [] { QCoreApplication::quit(); });
}

// main.cpp registers this as its termination hook and clears the hook before the window is
// destroyed.
void MainWindow::writeAutoSaveCopies()
{
    ui->subtitleEditPage->writeAutoSaveCopy();
}

// -1 when nothing is busy; otherwise whether the user closes anyway (1) or not (0).
int MainWindow::confirmCloseWithTransfers()
{
    const FileTransferPage* transfers = ui->fileTransferPage;
    const int uploading = transfers->uploadingCount();
    const int downloading = transfers->downloadingCount();
    const int compressing = transfers->compressingCount();
    const bool making = ui->videoMakingPage && ui->videoMakingPage->isMaking();
    const bool dubbing = ui->subtitleEditPage->isDubbingBusy();
    // Dubbing on the edit page does not raise this question by itself; it is named only beside
    // other work that does.
    if (uploading <= 0 && downloading <= 0 && compressing <= 0 && !making)
        return -1;

    QStringList busy;
    // Files being compressed are taken as part of the uploads. With 3 uploading and 3 compressing
    // only the compressing is named; with 3 and 1 both are.
    if (uploading > 0 && compressing < uploading)
        busy << tr("uploading");
    if (compressing > 0 || making)
        busy << tr("compressing");
    if (downloading > 0)
        busy << tr("downloading");
    if (dubbing)
        busy << tr("dubbing");
    const QString question =
        tr("You still have file in %1. Are you sure you want to close the software?")
            .arg(busy.join(QStringLiteral("、")));
    return Common::questionBox(question, this, QString()) ? 1 : 0;
}

// ---- wiring -------------------------------------------------------------------------------

void MainWindow::connectPages()
{
    // Kept before any page hears of it, so a page made while the login is told misses nothing.
    connect(this, &MainWindow::loginSuccessNotify, this,
            [this](const QString& userInfo, const QString& facePath, bool showGptButton) {
                m_loginNotice = LoginNotice{userInfo, facePath, showGptButton};
            });
    // Without this, a page made after the logout would be told of a login that is over.
    connect(this, &MainWindow::logoutNotify, this, [this] { m_loginNotice.reset(); });
    // The edit page hears of the new index first, and PostPageChanged follows for everybody. The
    // index is turned back into a tab, as the receivers work with tabs.
    connect(ui->mainStackedPanel, &QStackedWidget::currentChanged, this, [this](int index) {
        ui->subtitleEditPage->onMainStackChanged(index);
        emit PostPageChanged(tabForStackIndex(index));
    });
    connect(messagePopup, &MessagePopup::tryOpenUrl, this, [this](const QString& url) {
        switchToTab(ZORVU::OnlineProcessTab);
        ui->browserPage->loadUrl(url);
    });
    connectServices();

    StartPageWidget* startPage = ui->startPage;
    SubtitleEditPage* editPage = ui->subtitleEditPage;
    connect(startPage, &StartPageWidget::tryOpenGuideLink, this, &MainWindow::openGuideLink);
    connect(startPage, &StartPageWidget::tryOpenProject, this, [this](const QString& id) {
        // The switch comes before the call, so that questions or messages raised while opening
        // appear over the edit page. The same goes for the tasks below.
        switchToTab(ZORVU::SubtitleEditTab);
        ui->subtitleEditPage->onOpenProject(id);
    });
    connect(startPage, &StartPageWidget::tryOpenTask, this, [this](const QString& id) {
        switchToTab(ZORVU::SubtitleEditTab);
        ui->subtitleEditPage->onOpenTask(id);
    });
    connect(startPage, &StartPageWidget::tryOpenFile, this, &MainWindow::openProjectFile);
    connect(startPage, &StartPageWidget::tryOpenUrl, editPage, &SubtitleEditPage::onOpenUrl);
    connectEditPage();
    connectFeaturePages();
}

void MainWindow::connectServices()
{
    // The push channel and the bridge are looked up once, while the window is built. Either may be
    // absent, and one that is set later gets no connections from here.
    GlobalSettings* settings = GlobalSettings::instance();
    if (WebSocketClient* pushChannel = settings->webSocketClient())
        connect(pushChannel, &WebSocketClient::hasUnreadMessages, this,
                [this] { markSystemMessageUnread(true); });
    if (WebBridge* bridge = settings->webBridge()) {
        connect(bridge, &WebBridge::noUnreadSystemMsg, this,
                [this] { markSystemMessageUnread(false); });
        // This is how a login result gets in: loginOrLogout() ignores what the login dialog
        // returns and relies on this signal.
        connect(bridge, &WebBridge::loginSuccess, this, &MainWindow::onLoginSuccessNotify);
        connect(bridge, &WebBridge::logout, this, &MainWindow::onLogoutNotify);
        connect(bridge, &WebBridge::getClientVersion, ui->browserPage,
                &BrowserPage::getClientVersion);
        connect(bridge, &WebBridge::openAIPage, this, &MainWindow::openAIPage);
    }
}

void MainWindow::connectEditPage()
{
    // Joins the edit page to the browser and the transfer page, which are there from the start.
    // Most requests of the edit page go straight to the page that serves them; the window steps in
    // where a tab has to be changed or a page has to be made.
    SubtitleEditPage* editPage = ui->subtitleEditPage;
    BrowserPage* browser = ui->browserPage;
    FileTransferPage* transfers = ui->fileTransferPage;
    connect(this, &MainWindow::splashWidgetClosed, editPage,
            &SubtitleEditPage::onSplashWidgetClosed);
    connect(this, &MainWindow::PrePageChanged, editPage, &SubtitleEditPage::onPrePageChanged);
    connect(this, &MainWindow::PostPageChanged, editPage, &SubtitleEditPage::onPostPageChanged);
    connect(this, &MainWindow::loginSuccessNotify, editPage,
            &SubtitleEditPage::onLoginSuccessNotify);
    connect(this, &MainWindow::logoutNotify, editPage, &SubtitleEditPage::onLogoutNotify);
    connect(this, &MainWindow::modifyMainModelData, editPage,
            &SubtitleEditPage::onModifyMainModelData);
    connect(this, &MainWindow::modifyMainModelVoiceCharacterName, editPage,
            &SubtitleEditPage::onModifyDialogsVoiceCharacterName);
    connect(this, &MainWindow::updateMainModelVoiceId, editPage,
            &SubtitleEditPage::onUpdateDialogsVoiceId);
    // The page's matched-term check runs on the worker with copies of the line and the terms.
    connect(editPage, &SubtitleEditPage::checkCurrentMatchedTerms, worker,
            &AppWorker::doCheckCurrentMatchedTerms, Qt::QueuedConnection);
    // The answer is queued back as well, so the page touches its widgets on its own thread.
    connect(worker, &AppWorker::finishedCheckMatchedTerms, editPage,
            &SubtitleEditPage::onFinishedCheckMatchedTerms, Qt::QueuedConnection);
    connect(editPage, &SubtitleEditPage::tryLogin, this, &MainWindow::onLogin);
    connect(editPage, &SubtitleEditPage::tryLogout, this, &MainWindow::onLogout);
    connect(editPage, &SubtitleEditPage::tryOpenWizard, this, [this] {
        switchToTab(ZORVU::StartTab);
        ui->startPage->showTutorialSection();
    });
    connect(editPage, &SubtitleEditPage::setMainWindowTitle, this, &QWidget::setWindowTitle);
    connect(editPage, &SubtitleEditPage::markSystemMessageUnread, this,
            &MainWindow::markSystemMessageUnread);
    connect(editPage, &SubtitleEditPage::switchTab, this, &MainWindow::switchTab);
    connect(editPage, &SubtitleEditPage::switchFileTransferTab, this,
            &MainWindow::switchFileTransferTab);
    connect(editPage, &SubtitleEditPage::navigate, browser, &BrowserPage::loadUrl);
    connect(editPage, &SubtitleEditPage::navigateInNewTab, browser, &BrowserPage::addNewTab);
    connect(editPage, &SubtitleEditPage::reloadCurrentBrowser, browser, &BrowserPage::reload);
    connect(editPage, &SubtitleEditPage::reloadAllBrowsers, browser, &BrowserPage::reloadAll);
    connect(editPage, &SubtitleEditPage::updateTaskDetailForBrowsers, browser,
            &BrowserPage::updateTaskDetail);
    connect(editPage, &SubtitleEditPage::updateLoginStateForBrowsers, browser,
            &BrowserPage::updateLoginState);
    connect(editPage, &SubtitleEditPage::prepareCreateTask, browser,
            &BrowserPage::prepareCreateTask);
    connect(editPage, &SubtitleEditPage::updateBrowserStateAfterTasksProjected, browser,
            &BrowserPage::updateAfterTasksCreated);
    connect(editPage, &SubtitleEditPage::addNewUploadTask, transfers,
            &FileTransferPage::addNewUploadTask);
    // Both signal and slot are overloaded, so the argument lists are spelled out to choose the
    // pair.
    connect(editPage,
            qOverload<const LocalStorage::DownloadTaskItem&, QWebEngineDownloadItem*>(
                &SubtitleEditPage::addNewDownloadTask),
            transfers,
            qOverload<const LocalStorage::DownloadTaskItem&, QWebEngineDownloadItem*>(
                &FileTransferPage::addNewDownloadTask));
    // The signal with one argument has no browser download to pass on, so the lambda fills in a
    // null item for the slot.
    connect(editPage,
            qOverload<const LocalStorage::DownloadTaskItem&>(&SubtitleEditPage::addNewDownloadTask),
            transfers, [transfers](const LocalStorage::DownloadTaskItem& task) {
                transfers->addNewDownloadTask(task, nullptr);
            });
    connect(editPage, &SubtitleEditPage::pengdingOpenOtherStageZVUML, this,
            &MainWindow::onPengdingOpenOtherStageZVUML);

    // The way back: the transfer page reports how uploads and downloads went, and the edit page
    // reacts.
    connect(transfers, &FileTransferPage::uploadTaskCompressCompleted, editPage,
            &SubtitleEditPage::onUploadTaskCompressCompleted);
    connect(transfers, &FileTransferPage::uploadTaskErrorMaxReached, editPage,
            &SubtitleEditPage::onUploadTaskErrorMaxReached);
    connect(transfers, &FileTransferPage::uploadTaskUploadCompleted, editPage,
            &SubtitleEditPage::onUploadTaskUploadCompleted);
    connect(transfers, &FileTransferPage::uploadTaskAIGenerateCompleted, editPage,
            &SubtitleEditPage::onUploadTaskAIGenerateCompleted);
    connect(transfers, &FileTransferPage::uploadTaskRemoved, editPage,
            &SubtitleEditPage::onUploadTaskRemoved);
    connect(transfers, &FileTransferPage::downloadTaskDownloadCompleted, editPage,
            &SubtitleEditPage::onDownloadTaskDownloadCompleted);
    connect(transfers, &FileTransferPage::openFileRequested, editPage,
            &SubtitleEditPage::onOpenDownloadedFile);
    connect(transfers, &FileTransferPage::switchTaskDetailPage, editPage,
            &SubtitleEditPage::onSwitchTaskDetailPage);
    connect(transfers, &FileTransferPage::updateUploadDir, browser, &BrowserPage::updateUploadDir);
    connect(browser, &BrowserPage::downloadAttachment, this,
            [this](const QString& url, const QString& localFile,
                   QWebEngineDownloadItem* downloadItem) {
                // The browser knows just the address and the target file, so a task record is made
                // up from them before the transfer page takes over. The list of running downloads
                // is shown afterwards.
                LocalStorage::DownloadTaskItem task;
                task.url = url;
                task.localFile = localFile;
                task.taskId = -1;
                ui->fileTransferPage->addNewDownloadTask(task, downloadItem);
                switchFileTransferTab(FileTransferPage::DownloadingTab);
            });
    connect(editPage, &SubtitleEditPage::rapidVideoMakeRequested, this,
            [this](const QString& videoFile, const QString& subtitleFile) {
                // Makes the video page if it is still waiting, without showing it.
                // ui->videoMakingPage can be used only after this call.
                pageOfTab(ZORVU::VideoMakingTab);
                ui->videoMakingPage->simpleMake(videoFile, subtitleFile);
            });
    connect(editPage, &SubtitleEditPage::setShortcutsRequested, this,
            &MainWindow::openShortcutSettings);
}

// Receivers of one signal run in connection order: page-leave and page-enter handlers rely on
// PrePageChanged coming before the stack changes and PostPageChanged after it.
void MainWindow::connectFeaturePages()
{
    SubtitleEditPage* editPage = ui->subtitleEditPage;
    connect(this, &MainWindow::collapseToolbarRequested, editPage,
            &SubtitleEditPage::onCollapseToolbarRequested);
    // These pages exist from the start, so they are connected here and not in connectMadePage();
    // they receive the login signal itself and need no stored notice.
    connect(ui->timeProofreadPage, &TimeProofreadWrapPage::tryOpenGuideLink, this,
            &MainWindow::openGuideLink);
    connect(ui->timeProofreadPage, &TimeProofreadWrapPage::tryLogin, this, &MainWindow::onLogin);
    connect(this, &MainWindow::loginSuccessNotify, ui->timeProofreadPage,
            &TimeProofreadWrapPage::onLoginSucceeded);
    connect(this, &MainWindow::mainWindowClose, ui->timeProofreadPage,
            &TimeProofreadWrapPage::onMainWindowClose);

    AITranslateSubtitle* aiTranslate = ui->AITranslateSubtitlePage;
    connect(aiTranslate, &AITranslateSubtitle::addNewUploadTask, ui->fileTransferPage,
            &FileTransferPage::addNewUploadTaskByAITranslateSubtitle);
    connect(aiTranslate, &AITranslateSubtitle::rechargeMessageBox, editPage,
            &SubtitleEditPage::rechargeMessageBox);
    connect(aiTranslate, &AITranslateSubtitle::tryLogin, this, &MainWindow::onLogin);
    connect(this, &MainWindow::PostPageChanged, aiTranslate,
            &AITranslateSubtitle::onMainWindowPostPageChanged);
    connect(aiTranslate, &AITranslateSubtitle::viewWeb, this, &MainWindow::openGuideLink);
    connectVideoTools();
}

// A page made on its first use is connected as it would have been with the window, and its
// account panel is told of the login it missed; it has not been shown, so no page change it
// missed concerns it.
void MainWindow::connectMadePage(QWidget* page)
{
    // A made page without a branch here, such as the video page, gets no connections from this
    // method and goes straight on to the login notice. A new page made on first use that needs
    // wiring has to be added to this chain.
    if (page == ui->settingPage)
        connectSettingPage();
    else if (page == ui->manualDictation)
        connectDictation();
    else if (page == ui->manualTimeProofread)
        connectManualTiming();
    else if (page == ui->aiGrabPage)
        connectAiGrab();
    else if (page == ui->smartDubbingPage)
        connectSmartDubbing();
    // Filled at the login and emptied at the logout, so it is set exactly while there is a login
    // the page could have missed.
    if (!m_loginNotice)
        return;
    // The search covers the whole tree below the page, so a panel nested in other widgets is found
    // too.
    for (AccountInfoWidget* panel : page->findChildren<AccountInfoWidget*>())
        panel->onLoginSuccessNotify(m_loginNotice->userInfo, m_loginNotice->facePath,
                                    m_loginNotice->showGptButton);
}

void MainWindow::connectSettingPage()
{
    SubtitleEditPage* editPage = ui->subtitleEditPage;
    SettingPage* settingPage = ui->settingPage;
    // Changed shortcuts go to both the edit page and the video tools, hence two connections for
    // one signal.
    connect(settingPage, &SettingPage::shortcutsApply, editPage,
            &SubtitleEditPage::onShortcutsApplied);
    connect(settingPage, &SettingPage::shortcutsApply, ui->videoToolPage,
            &VideoToolPage::shortcutsApply);
    connect(settingPage, &SettingPage::usingAudioTime, editPage,
            &SubtitleEditPage::onUsingAudioTime);
}

void MainWindow::connectVideoTools()
{
    VideoToolPage* videoTools = ui->videoToolPage;
    connect(videoTools, &VideoToolPage::listenRecordLoadRequested, ui->subtitleEditPage,
            &SubtitleEditPage::onListenRecordLoadRequested);
    connect(videoTools, &VideoToolPage::setShortcutsRequested, this,
            &MainWindow::openShortcutSettings);
    connect(videoTools, &VideoToolPage::switchTab, this, &MainWindow::switchTab);
    connect(videoTools, &VideoToolPage::navigate, ui->browserPage, &BrowserPage::loadUrl);
}

void MainWindow::connectDictation()
{
    ListenRecordPage* dictation = ui->manualDictation;
    connect(dictation, &ListenRecordPage::pengdingOpenOtherStageZVUML, this,
            &MainWindow::onPengdingOpenOtherStageZVUML);
    connect(dictation, &ListenRecordPage::setShortcutsRequested, this,
            &MainWindow::openShortcutSettings);
    connect(this, &MainWindow::PrePageChanged, dictation,
            &ListenRecordPage::onMainWindowPrePageChanged);
    connect(this, &MainWindow::PostPageChanged, dictation,
            &ListenRecordPage::onMainWindowPostPageChanged);
    dictation->setMainWindow(this);
    connect(this, &MainWindow::mainWindowClose, dictation, &ListenRecordPage::onMainWindowClose);
    // Null means there was no saved layout. QDataStream keeps null arrays null, so a page that has
    // never been opened still reads as having none after several runs.
    if (!m_dictationState.isNull())
        dictation->restoreLayoutState(m_dictationState);
}

void MainWindow::connectAiGrab()
{
    // The page signals go to the widget inside the wrapping page, not to the wrapping page itself.
    GrabVideoSubtitleWidget* grab = ui->aiGrabPage->grabVideoSubtitleWidget();
    connect(this, &MainWindow::PrePageChanged, grab, &GrabVideoSubtitleWidget::onPrePageChanged);
    connect(this, &MainWindow::PostPageChanged, grab, &GrabVideoSubtitleWidget::onPostPageChanged);
}

void MainWindow::connectSmartDubbing()
{
    SmartDubbing* dubbing = ui->smartDubbingPage;
    SubtitleEditPage* editPage = ui->subtitleEditPage;
    connect(dubbing, &SmartDubbing::rechargeMessageBox, editPage,
            &SubtitleEditPage::rechargeMessageBox);
    connect(dubbing, &SmartDubbing::alertAiFunctionDisabled, editPage,
            &SubtitleEditPage::alertAiFunctionDisabled);
    connect(dubbing, &SmartDubbing::pengdingOpenOtherStageZVUML, this,
            &MainWindow::onPengdingOpenOtherStageZVUML);
    connect(this, &MainWindow::PrePageChanged, dubbing, &SmartDubbing::onMainWindowPrePageChanged);
    connect(this, &MainWindow::PostPageChanged, dubbing,
            &SmartDubbing::onMainWindowPostPageChanged);
    connect(dubbing, &SmartDubbing::tryLogin, this, &MainWindow::onLogin);
    // One signal drives another here, so the request leaves the window just as it does from
    // requestRefreshAccountInfo().
    connect(dubbing, &SmartDubbing::refreshAccountInfo, this, &MainWindow::refreshAccountInfo);
    // Runs inside closeEvent(), between setting and reading m_confirmOnClose, which is the moment
    // when setConfirmOnClose(false) can still stop the close.
    connect(this, &MainWindow::mainWindowClose, dubbing, &SmartDubbing::confirmSaveOnClose);
    dubbing->setMainWindow(this);
    // The model exists only with the page, so the worker is told of it here and not when the
    // window is built.
    appWorker()->bindSmartDubbingModel(dubbing->model());
}

void MainWindow::connectManualTiming()
{
    ManualTimeProofreadWidget* manualTiming = ui->manualTimeProofread;
    manualTiming->setMainWindow(this);
    connect(this, &MainWindow::mainWindowClose, manualTiming,
            &ManualTimeProofreadWidget::onMainWindowClose);
    connect(this, &MainWindow::PrePageChanged, manualTiming,
            &ManualTimeProofreadWidget::onPrePageChanged);
    connect(this, &MainWindow::PostPageChanged, manualTiming,
            &ManualTimeProofreadWidget::onPostPageChanged);
    connect(manualTiming, &ManualTimeProofreadWidget::toEditSubtitle, this,
            [this] { switchToTab(ZORVU::SubtitleEditTab); });
    // Opens the file without changing the tab; the switch is a separate request, toEditSubtitle,
    // connected above.
    connect(manualTiming, &ManualTimeProofreadWidget::openAndEditSubtitle, this,
            [this](const QString& file) {
                ui->subtitleEditPage->openSubtitle(file, true, false, false, false);
            });
    connect(manualTiming, &ManualTimeProofreadWidget::toEditShortcut, this,
            &MainWindow::openShortcutSettings);
    connect(manualTiming, &ManualTimeProofreadWidget::pengdingOpenOtherStageZVUML, this,
            &MainWindow::onPengdingOpenOtherStageZVUML);
    // Applied once, when the page is made; saveUiState() asks the page itself from then on.
    if (!m_manualTimingState.isNull())
        manualTiming->restoreLayoutState(m_manualTimingState);
}

void MainWindow::connectCornerWidgets()
{
    // The message button follows the login state, and an open message list is closed at the logout
    // so that it does not stay on screen behind a disabled button.
    connect(GlobalSettings::instance(), &GlobalSettings::loginStateChanged, this, [this] {
        const bool loggedIn = GlobalSettings::instance()->hasLogin();
        systemMsgButton->setEnabled(loggedIn);
        if (!loggedIn)
            messagePopup->hide();
    });
    // clicked comes after a checkable button has changed its state, so isChecked() already gives
    // the new one.
    connect(collapseButton, &QPushButton::clicked, this,
            [this] { emit collapseToolbarRequested(collapseButton->isChecked()); });
    // Reading all messages has to be told in three places: the mark on the button, the web pages,
    // and the push channel, which would otherwise go on giving notice. The channel is looked up at
    // this time because it may be absent.
    connect(messagePopup, &MessagePopup::readAllActionDone, this, [this] {
        markSystemMessageUnread(false);
        ui->browserPage->updateSystemMsgReadAllState();
        if (WebSocketClient* pushChannel = GlobalSettings::instance()->webSocketClient())
            pushChannel->muteUnreadNotice();
    });
    connect(downloadPopup, &TransferPopupMenu::viewAllTasks, this,
            [this] { switchFileTransferTab(FileTransferPage::DownloadingTab); });
    // The button is shown first because showDownloadPopup() does nothing for a hidden one, and the
    // layout runs before the popup because it answers the position the popup hangs from.
    connect(downloadPopup, qOverload<>(&DownloadTaskPopupWidget::addDownloadTask), this, [this] {
        downloadTasksButton->show();
        downloadTasksButton->setTransferState(CustomProgressButton::Transferring);
        downloadTasksButton->setActive(true);
        showDownloadPopup(layoutTransferButtons());
    });
    // When the last download goes, the indicator is hidden and the layout moves an upload
    // indicator that is left into the free place.
    connect(downloadPopup, &DownloadTaskPopupWidget::noneDownloadTask, this, [this] {
        downloadTasksButton->hide();
        downloadTasksButton->setActive(false);
        layoutTransferButtons();
    });
    connect(uploadPopup, &TransferPopupMenu::viewAllTasks, this,
            [this] { switchFileTransferTab(FileTransferPage::UploadingTab); });
    // Unlike a new download, a new upload sets the progress back to 0 and does not open its popup.
    connect(uploadPopup, qOverload<>(&UploadTaskPopupWidget::addUploadTask), this, [this] {
        uploadTasksButton->show();
        uploadTasksButton->setTransferState(CustomProgressButton::Transferring);
        uploadTasksButton->setProgress(0);
        uploadTasksButton->setActive(true);
        layoutTransferButtons();
    });
    connect(uploadPopup, &UploadTaskPopupWidget::noneUploadTask, this, [this] {
        uploadTasksButton->hide();
        uploadTasksButton->setActive(false);
        layoutTransferButtons();
    });
    connect(downloadPopup, &DownloadTaskPopupWidget::sendOverallDownloadProgress, this,
            &MainWindow::receiveOverallDownloadProgress);
    connect(uploadPopup, &UploadTaskPopupWidget::sendOverallUploadProgress, this,
            &MainWindow::receiveOverallUploadProgress);
}

// The relay outlives the window; it must not call popups that are gone.
void MainWindow::withdrawRegistrations()
{
    // A registration is cleared only while it still points to this window's object, so one that
    // has since been replaced by somebody else is left alone.
    FileTransferServer* relay = FileTransferServer::instance();
    if (relay->downloadFileInterface() == downloadPopup)
        relay->setDownloadFileInterface(nullptr);
    if (relay->uploadFileInterface() == uploadPopup)
        relay->setUploadFileInterface(nullptr);
    if (relay->fileTransferOperatorInterface() == ui->fileTransferPage)
        relay->setFileTransferOperatorInterface(nullptr);
    GlobalSettings* settings = GlobalSettings::instance();
    if (settings->mainWindow == this) {
        settings->mainWindow = nullptr;
        settings->mainWindowReady = false;
    }
}

// ---- system messages and transfer indicators ----------------------------------------------

void MainWindow::markSystemMessageUnread(bool unread)
{
    newSystemMsgMark->setVisible(unread);
}

// With usable totals the percentage is shown and nothing else happens. Without them, an active
// indicator runs out in two reports: at 60 with no download left, the first sets 100, and the
// next, with no speed and nothing finished, switches it off.
void MainWindow::receiveOverallDownloadProgress(qint64 speed, qint64 finished, qint64 total)
{
    CustomProgressButton* indicator = downloadTasksButton;
    if (showProgressOfTotals(indicator, finished, total) || !indicator->isActive())
        return;
    // Read before the value is changed below, which is why filling up and switching off take two
    // separate reports.
    const int progress = indicator->progress();
    if (progress >= 0 && progress < 100 && ui->fileTransferPage->downloadingCount() == 0)
        indicator->setProgress(100);
    if (progress == 100 && speed <= 0 && finished <= 0) {
        indicator->setProgress(100);
        indicator->setActive(false);
    }
}

// Fills the indicator when no upload is left, but does not switch it off as the download side
// does; that happens when noneUploadTask arrives.
void MainWindow::receiveOverallUploadProgress(qint64 /*speed*/, qint64 finished, qint64 total)
{
    CustomProgressButton* indicator = uploadTasksButton;
    if (showProgressOfTotals(indicator, finished, total))
        return;
    const int progress = indicator->progress();
    if (indicator->isActive() && progress >= 0 && progress < 100
        && ui->fileTransferPage->uploadingCount() == 0)
        indicator->setProgress(100);
}

void MainWindow::layoutTopRightButtons()
{
    const int w = width();
    // In a window 1200 wide, the collapse button of 30 stands at 1170 and a message button of 80
    // at 1060, which leaves a gap of 30 between them.
    collapseButton->move(w - collapseButton->width(), 0);
    systemMsgButton->move(w - systemMsgButton->width() - 60, 4);
    layoutTransferButtons();
}

// Answers where the download indicator stands, (0, 0) when it is not shown.
QPoint MainWindow::layoutTransferButtons()
{
    const int w = width();
    // 75 from the right edge lies inside the message button, whose right end is 60 from that edge.
    newSystemMsgMark->move(w - 75, 2);
    const bool downloads = downloadPopup->taskCount() > 0;
    const bool uploads = uploadPopup->taskCount() > 0;
    const int messageWidth = systemMsgButton->width();
    const int downloadWidth = downloadTasksButton->width();
    // The place next to the message button. With a window of 1200, a message button of 80 and
    // indicators of 60 it is 995, which ends 5 pixels before the button at 1060.
    const int singleX = w - messageWidth - uploadTasksButton->width() - 65;
    // With the same widths the download indicator stands at 995 and the upload indicator at 925,
    // 10 pixels to its left. The sum counts the download width twice and so expects both
    // indicators to be equally wide.
    if (downloads && uploads) {
        downloadTasksButton->move(w - messageWidth - downloadWidth - 65, 4);
        uploadTasksButton->move(w - 2 * downloadWidth - messageWidth - 75, 4);
        return downloadTasksButton->pos();
    }
    if (downloads) {
        downloadTasksButton->move(singleX, 4);
        return downloadTasksButton->pos();
    }
    if (uploads)
        uploadTasksButton->move(singleX, 4);
    // Reached with uploads alone as well as with nothing to show, because the answer concerns only
    // the download indicator.
    return QPoint(0, 0);
}

// Right-aligned to the indicator's centre, just below it.
void MainWindow::showDownloadPopup(QPoint anchor)
{
    if (!downloadTasksButton->isVisible() || downloadPopup->isVisible())
        return;
    // For an indicator of 60 by 24 at (995, 4) and a popup 300 wide, this gives (725, 28): the
    // popup's right edge falls on 1025, the middle of the indicator.
    const QPoint corner(downloadTasksButton->width() / 2 + anchor.x() - downloadPopup->width(),
                        downloadTasksButton->height() + anchor.y());
    downloadPopup->show();
    // The corner is reckoned inside this window, while the popup is a window of its own and is
    // placed in screen coordinates.
    downloadPopup->move(mapToGlobal(corner));
}

// ---- login --------------------------------------------------------------------------------

bool MainWindow::checkLogin()
{
    if (GlobalSettings::instance()->hasLogin())
        return true;
    if (Common::questionBox(tr("You should log in first. Log in?"), this, QString()))
        onLogin();
    // False even after a login has just succeeded: the caller stops, and the user starts the
    // action again.
    return false;
}

void MainWindow::onLogin()
{
    // loginOrLogout() goes by the current state, so without this test a request to log in would
    // start a logout for a user who is already logged in.
    if (!GlobalSettings::instance()->hasLogin())
        loginOrLogout();
}

void MainWindow::onLogout()
{
    loginOrLogout();
}

void MainWindow::loginOrLogout()
{
    if (!GlobalSettings::instance()->hasLogin()) {
        // Made when first asked for: its page loads the sign-in site, no part of the start.
        if (!loginDialog)
            loginDialog = new LoginDialog(this);
        // Blocks until the dialog closes. On success onLoginSuccessNotify() hides the dialog, and
        // hiding it ends this call.
        loginDialog->exec();
        return;
    }
    if (!Common::questionBox(tr("Unable to save after logged out, are you sure to log out?"),
                             this, QString()))
        return;
    // The reply can arrive after the window has been destroyed; the guarded pointer is null then,
    // and the callbacks leave the window alone.
    const QPointer<MainWindow> window(this);
    ServerRequest::logout(
        [window](const QJsonDocument&) {
            qDebug() << "ServerRequest::logout ok";
            if (window)
                window->onLogoutNotify();
        },
        [window](int code, const QString& message) {
            qDebug() << "ServerRequest::logout error" << code << message;
            // With any other error the login stays as it is, here as well as on the server.
            if (code == kUnauthorized && window)
                window->onLogoutNotify();
        });
}

// The picture comes in the background, so a slow picture host never holds up the login; the
// path is handed on at once and holds the picture when it has arrived.
QString MainWindow::startAvatarDownload(const QString& url)
{
    if (url.isEmpty())
        return {};
    // The time stamp gives each download a file name of its own, so a new picture does not write
    // over one that is still shown.
    const QString path =
        QDir::toNativeSeparators(Common::tempPath() + "/user_face_" + Common::timestampId());
    // Owned by the window in case it is still running when the window goes; otherwise it deletes
    // itself when it is done.
    auto* downloader = new Downloader(this);
    downloader->setTask(url, path);
    // A child of the downloader, so it is deleted together with it and cannot fire for a download
    // that has completed and gone.
    auto* deadline = new QTimer(downloader);
    deadline->setSingleShot(true);
    // Shared by an error and the deadline. The signals are cut first so that stop() cannot lead
    // back into this code, then the partial files are removed. deleteLater() is needed because
    // this can run inside a signal of the downloader itself.
    const auto fail = [downloader, path] {
        qDebug() << "Download face error";
        downloader->disconnect();
        downloader->stop();
        Downloader::removeFiles(path);
        downloader->deleteLater();
    };
    connect(downloader, &Downloader::completed, downloader, &QObject::deleteLater);
    connect(downloader, &Downloader::error, downloader, fail);
    connect(deadline, &QTimer::timeout, downloader, fail);
    deadline->start(kAvatarTimeoutMs);
    downloader->start();
    return path;
}

void MainWindow::onLoginSuccessNotify(const QJsonDocument& doc)
{
    GlobalSettings* settings = GlobalSettings::instance();
    // The login can be reported more than once; a repeat, or an empty document, must not run the
    // steps below again.
    if (settings->hasLogin() || doc.isNull())
        return;
    const QJsonObject data = doc.object().value(QLatin1String("data")).toObject();
    const QString name = displayName(data);
    settings->userName = name;
    // Going through QVariant accepts the number both as a JSON number and as a string. A missing
    // one gives 0.
    settings->memberId = data.value(QLatin1String("mid")).toVariant().toLongLong();
    // A field that is missing or not a number becomes -1, the same value onLogoutNotify() writes.
    settings->memberAuthority = data.value(QLatin1String("mAuthority")).toInt(-1);
    settings->memberRole = data.value(QLatin1String("mRole")).toInt(-1);
    settings->certStatus = data.value(QLatin1String("certStatus")).toInt(-1);
    const QString memberIdText = QString::number(settings->memberId);
    // A member "Ann" with the number 42 is labelled "Ann(42)".
    settings->userLabel = name + QLatin1Char('(') + memberIdText + QLatin1Char(')');
    settings->setUserSign(memberIdText, data.value(QLatin1String("qcUserSign")).toString());
    // Comes after the member fields, so whoever reacts to the new login state reads the values of
    // this member and not of the last one.
    settings->setLoggedIn();
    ui->startPage->setMemberId(settings->memberId);
    // Answers the path before the picture is there, and an empty path when the account has none.
    const QString facePath = startAvatarDownload(data.value(QLatin1String("pic")).toString());
    if (loginDialog)
        loginDialog->hide();
    const bool showGptButton = data.value(QLatin1String("showGptButton")).toBool();
    settings->setShowGptButton(showGptButton);
    settings->setHasTtsPermission(data.value(QLatin1String("hasTtsPermission")).toBool());
    // connectPages() stores this notice before the pages receive it, as that connection is made
    // first.
    emit loginSuccessNotify(name, facePath, showGptButton);

    // The contract state comes with a second request, so it can still be missing for a moment
    // after the login. The callbacks touch only the settings and not the window, so they need no
    // guard against its end.
    ServerRequest::getInfo(
        [](const QJsonDocument& reply) {
            qDebug() << "ServerRequest::getInfo ok";
            const QJsonObject info = reply.object().value(QLatin1String("data")).toObject();
            // Only the value 1 counts; a missing field reads as 0 and gives false. After an error
            // the flag keeps its value.
            GlobalSettings::instance()->setIsSignTranslate(
                info.value(QLatin1String("isSignTranslate")).toInt() == 1);
        },
        [](int code, const QString& message) {
            qDebug() << "ServerRequest::getInfo error" << code << message;
        });
}

// The avatar file stays where it is.
void MainWindow::onLogoutNotify()
{
    // Reached from the web bridge as well as from the reply to a logout request, and writes the
    // same values each time. The member fields are cleared before the signal goes out, so the
    // pages find no trace of the old member in them, and the signal also drops the stored login
    // notice.
    GlobalSettings* settings = GlobalSettings::instance();
    settings->setLoggedOut();
    settings->setIsSignTranslate(false);
    settings->memberId = -1;
    settings->memberAuthority = -1;
    settings->memberRole = -1;
    settings->certStatus = -1;
    settings->userName.clear();
    settings->userLabel.clear();
    emit logoutNotify();
}
