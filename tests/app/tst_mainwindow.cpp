// The main window's tabs, start button, guide links, page wiring, pages made on first use, UI
// state and window events.

#include "Frames/transfer/downloadtaskitemwidget.h"
#include "core/common_files.h"
#include "core/common_paths.h"
#include "core/globalsettings.h"
#include "tests/support/editprojectfile.h"
#include "tests/support/fulldisk.h"
#include "tests/support/mainwindowtesting.h"
#include "tests/support/transferrecords.h"
#include "widgets/languagesupportdialog.h"

#include <QAction>
#include <QApplication>
#include <QDataStream>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QAbstractButton>
#include <QMenu>
#include <QScreen>
#include <QSettings>
#include <QSplitter>
#include <QPlainTextEdit>
#include <QTableView>
#include <QTemporaryDir>
#include <QTest>
#include <QTextCursor>
#include <QTimer>
#include <QTranslator>
#include <QWindow>

#include <algorithm>

namespace {

// A project the edit page really opens, written once.
QString projectFile()
{
    // The folder is removed with its static when the program ends, so the tests can share the
    // file. It is declared first because the path is built inside it.
    static QTemporaryDir folder;
    static const QString path = [] {
        const QString file = folder.filePath(QStringLiteral("episode 3.zvuml"));
        writeEditProject(file, {QStringLiteral("a line")});
        return file;
    }();
    return path;
}

// Writes a state as the window is expected to read it: the marker, two byte arrays, a number and
// two more byte arrays, turned into hexadecimal text. QDataStream puts a four-byte length ahead of
// a string or array, so marker 5 takes 4 + 2 bytes, or 12 digits. unusableUiStateMaximises_data
// cuts the text by these sizes.
QString uiStateText(const QString& marker, const QByteArray& geometry,
                    const QByteArray& editState)
{
    QByteArray bytes;
    QDataStream out(&bytes, QIODevice::WriteOnly);
    out << marker << geometry << editState << qint32(0) << QByteArray("d") << QByteArray("m");
    return QString::fromLatin1(bytes.toHex());
}

// The state is a set of flags, so one is tested rather than the whole compared. It can be asked
// before the window is shown.
bool isMaximised(const QWidget* window)
{
    return window->windowState().testFlag(Qt::WindowMaximized);
}

} // namespace

// Drives a real main window with clicks, guide links and the signals of its pages, then reads the
// outcome from the stack, the buttons, the settings and the recorded message boxes. init gives a
// test a new window on a blank state and cleanup takes it down, so a test that needs another state
// sets it and calls createWindow again. perform turns the text actions of the data tables into
// calls, and m_events keeps the order of page changes. Tab numbers and stack indexes are two
// different countings throughout.
class TestMainWindow : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void tabsAndStartButton_data();
    void tabsAndStartButton();
    void guideMenuSelectsStartPageSection_data();
    void guideMenuSelectsStartPageSection();
    void startPageIsAChildPage();
    void webGuideLinks_data();
    void webGuideLinks();
    void languageGuideLinksOpenTheDialog_data();
    void languageGuideLinksOpenTheDialog();
    void permissionGuideLinks_data();
    void permissionGuideLinks();
    void projectFilesReachTheEditPage_data();
    void projectFilesReachTheEditPage();
    void pendingProjectFileOpensAtTheEndOfConstruction();
    void unreadableProjectPathIsTold_data();
    void unreadableProjectPathIsTold();
    void unsavedSettingsAreToldOnce();
    void projectFromTheCommandLineSaves_data();
    void projectFromTheCommandLineSaves();
    void shortcutRequestsOpenTheShortcutSettings_data();
    void shortcutRequestsOpenTheShortcutSettings();
    void attachmentDownloadGoesToTheTransferPage();
    void uiStateRoundTrip();
    void featurePagesWaitForTheirFirstUse_data();
    void featurePagesWaitForTheirFirstUse();
    void layoutsOfUnopenedPagesAreKept();
    void unusableUiStateMaximises_data();
    void unusableUiStateMaximises();
    void escapeAndReturnAreSwallowed();
    void titledWithTheProgramsNameBeforeAProjectOpens();
    void tabRowLookStaysOnTheTabRow();
    void maximisingClampsTheMinimumSize_data();
    void maximisingClampsTheMinimumSize();
    void typingReplacesTheSelectedOutputPath_data();
    void undoneRemovalCountsTheRowsShownSelected_data();
    void undoneRemovalCountsTheRowsShownSelected();
    void typingReplacesTheSelectedOutputPath();

private:
    void perform(const QString& action);
    MainWindow* createWindow();

    BoxScript m_boxes;
    MainWindow* m_window = nullptr;
    // Page changes since the last clear, written as pre:tab@index and post:tab@index.
    QStringList m_events;
};

// Replaces the window under test. The old one goes first, so two never exist together, and
// deleting null on the first call does nothing. The signals are connected after construction, so
// page changes made by the constructor are not recorded. The stack pointer held by the lambdas
// belongs to the same window, whose end also ends the connections.
MainWindow* TestMainWindow::createWindow()
{
    delete m_window;
    m_window = new MainWindow;
    MainWindowParts parts(m_window);
    // Each signal with the stack index at its emission: before and after the change.
    QStackedWidget* stack = parts.stack();
    connect(m_window, &MainWindow::PrePageChanged, this, [this, stack](int tab) {
        m_events << QStringLiteral("pre:%1@%2").arg(tab).arg(stack->currentIndex());
    });
    connect(m_window, &MainWindow::PostPageChanged, this, [this, stack](int tab) {
        m_events << QStringLiteral("post:%1@%2").arg(tab).arg(stack->currentIndex());
    });
    return m_window;
}

// The transfer page restores its rows from the local store, which the settings' set-up makes.
void TestMainWindow::initTestCase()
{
    TransferRecords::storage();
}

void TestMainWindow::init()
{
    GlobalSettings* settings = GlobalSettings::instance();
    // Settings outlive a window, and the window reads the saved state while it is built, so the
    // blank state must be set before createWindow.
    settings->setValue(GlobalSettings::UiState, QString());
    pointWebPagesAtClosedPort();
    // A path without a host; webGuideLinks expects the host put in front of it.
    settings->setValue(GlobalSettings::MyAccountUrl, QStringLiteral("/html/account/index.html"));
    m_boxes.clear();
    m_events.clear();
    createWindow();
}

void TestMainWindow::cleanup()
{
    delete m_window;
    // createWindow deletes this pointer in the next init, so it must not keep the old address.
    m_window = nullptr;
    resetAccount();
    // The style sheet belongs to the application, not to the window, and two of the tests set it.
    qApp->setStyleSheet(QString());
}

// An action is a kind and a value with a colon between: click takes a button's object name, link a
// guide link number, stage a stage number. A misspelt kind fails the test, though QFAIL leaves
// only this function.
void TestMainWindow::perform(const QString& action)
{
    const QString kind = action.section(':', 0, 0);
    const QString value = action.section(':', 1);
    MainWindowParts parts(m_window);
    if (kind == QLatin1String("click"))
        parts.button(value.toLatin1().constData())->click();
    else if (kind == QLatin1String("link"))
        m_window->openGuideLink(GuideSubLinkType(value.toInt()));
    else if (kind == QLatin1String("stage"))
        m_window->onPengdingOpenOtherStageZVUML(value.toInt(), projectFile());
    else
        QFAIL(qPrintable("unknown action " + action));
}

// An event such as pre:8@0 reads: tab 8 announced while the stack still stood at index 0. The last
// column lists the events of the final action alone; the earlier actions only set the scene. An
// empty button name stands for no checked tab button.
void TestMainWindow::tabsAndStartButton_data()
{
    QTest::addColumn<QStringList>("actions");
    QTest::addColumn<int>("stackIndex");
    QTest::addColumn<QString>("checkedButton");
    QTest::addColumn<QString>("startText");
    QTest::addColumn<int>("startWidth");
    QTest::addColumn<bool>("startHasMenu");
    QTest::addColumn<int>("workLayout");
    QTest::addColumn<QStringList>("lastActionEvents");

    QTest::newRow("edit tab") << QStringList{"click:subtitleEditButton"} << 1
                              << "subtitleEditButton" << "start" << 55 << false << 0
                              << QStringList{"pre:1@0", "post:1@1"};
    // Tab 8 sits at index 9. The feature gives the start button its own name and a menu, and no
    // tab button stays checked.
    QTest::newRow("feature page from a guide link")
        << QStringList{"link:1"} << 9 << "" << "AI grab" << 90 << true << 0
        << QStringList{"pre:8@0", "post:8@9"};
    QTest::newRow("feature page left for the edit tab")
        << QStringList{"link:1", "click:subtitleEditButton"} << 1 << "subtitleEditButton"
        << "AI grab" << 90 << false << 0 << QStringList{"pre:1@9", "post:1@1"};
    // The button first goes to the start page, tab 0, and from there to the feature, so two full
    // changes are recorded.
    QTest::newRow("start button returns to the feature page")
        << QStringList{"link:1", "click:subtitleEditButton", "click:startButton"} << 9 << ""
        << "AI grab" << 90 << true << 0
        << QStringList{"pre:0@1", "post:0@0", "pre:8@0", "post:8@9"};
    QTest::newRow("start button after returning is plain again")
        << QStringList{"link:1", "click:subtitleEditButton", "click:startButton",
                       "click:settingsButton"}
        << 6 << "settingsButton" << "AI grab" << 90 << false << 0
        << QStringList{"pre:7@9", "post:7@6"};
    // Tab 2 has no page of its own: it is the edit page at index 1 with layout 1. That is why post
    // names tab 1 although pre named tab 2.
    QTest::newRow("axis layout from the start page")
        << QStringList{"link:3"} << 1 << "startButton" << "Axis process" << 90 << true << 1
        << QStringList{"pre:2@0", "post:1@1"};
    // The edit page is already the current one, so the index does not move and no post event
    // follows.
    QTest::newRow("axis layout from the edit tab")
        << QStringList{"click:subtitleEditButton", "link:3"} << 1 << "" << "Axis process" << 90
        << true << 1 << QStringList{"pre:2@1"};
    QTest::newRow("edit tab after the axis layout")
        << QStringList{"click:subtitleEditButton", "link:3", "click:subtitleEditButton"} << 1
        << "subtitleEditButton" << "Axis process" << 90 << false << 0 << QStringList{"pre:1@1"};
    QTest::newRow("start button returns to the axis layout")
        << QStringList{"link:3", "click:settingsButton", "click:startButton"} << 1
        << "startButton" << "Axis process" << 90 << true << 1
        << QStringList{"pre:0@6", "post:0@0", "pre:2@0", "post:1@1"};
    QTest::newRow("stage 0 opens the dictation page")
        << QStringList{"stage:0"} << 7 << "" << "Manual dictation" << 90 << true << 0
        << QStringList{"pre:10@0", "post:10@7"};
    QTest::newRow("stage 1 opens the manual timing page")
        << QStringList{"stage:1"} << 8 << "" << "Manual time proofread" << 90 << true << 0
        << QStringList{"pre:11@0", "post:11@8"};
    // An empty list means that not even the announcing pre event was sent.
    QTest::newRow("stage 3 changes nothing")
        << QStringList{"stage:3"} << 0 << "startButton" << "start" << 55 << false << 0
        << QStringList{};
    QTest::newRow("guide link 0 does nothing")
        << QStringList{"link:0"} << 0 << "startButton" << "start" << 55 << false << 0
        << QStringList{};
    QTest::newRow("guide link 18 does nothing")
        << QStringList{"link:18"} << 0 << "startButton" << "start" << 55 << false << 0
        << QStringList{};
    QTest::newRow("guide link 7 is the edit tab")
        << QStringList{"link:7"} << 1 << "subtitleEditButton" << "start" << 55 << false << 0
        << QStringList{"pre:1@0", "post:1@1"};
    QTest::newRow("smart dubbing feature page")
        << QStringList{"link:6"} << 11 << "" << "Smart dubbing subtitle" << 90 << true << 0
        << QStringList{"pre:12@0", "post:12@11"};
    QTest::newRow("a long name left for the edit tab")
        << QStringList{"link:6", "click:subtitleEditButton"} << 1 << "subtitleEditButton"
        << "Smart dubbing subtitle" << 90 << false << 0 << QStringList{"pre:1@11", "post:1@1"};
}

void TestMainWindow::tabsAndStartButton()
{
    QFETCH(QStringList, actions);
    QFETCH(int, stackIndex);
    QFETCH(QString, checkedButton);
    QFETCH(QString, startText);
    QFETCH(int, startWidth);
    QFETCH(bool, startHasMenu);
    QFETCH(int, workLayout);
    QFETCH(QStringList, lastActionEvents);

    for (const QString& action : actions) {
        // Cleared ahead of each action, so what is left at the end belongs to the last one.
        m_events.clear();
        perform(action);
    }
    MainWindowParts parts(m_window);
    QPushButton* start = parts.button("startButton");
    QCOMPARE(m_events, lastActionEvents);
    QCOMPARE(parts.stack()->currentIndex(), stackIndex);
    QCOMPARE(parts.checkedButton(), checkedButton);
    QCOMPARE(start->text(), startText);
    // The width is a least one: a longer name widens the button so that it stays whole.
    QCOMPARE(start->width(), std::max(startWidth, start->sizeHint().width()));
    QVERIFY(start->width() >= start->fontMetrics().horizontalAdvance(startText));
    QCOMPARE(start->menu() != nullptr, startHasMenu);
    // With a menu the button takes no focus; once plain again it must take it as before.
    QCOMPARE(start->focusPolicy(), startHasMenu ? Qt::NoFocus : Qt::StrongFocus);
    QCOMPARE(parts.editPage()->layoutMode(), workLayout);
}

void TestMainWindow::guideMenuSelectsStartPageSection_data()
{
    QTest::addColumn<int>("action");
    QTest::addColumn<int>("section");
    QTest::newRow("Function guidance") << 0 << int(StartPageWidget::GuideSection);
    QTest::newRow("Project") << 1 << int(StartPageWidget::ProjectSection);
    QTest::newRow("Tutorial") << 2 << int(StartPageWidget::TutorialSection);
    QTest::newRow("Notice") << 3 << int(StartPageWidget::NoticeSection);
}

void TestMainWindow::guideMenuSelectsStartPageSection()
{
    QFETCH(int, action);
    QFETCH(int, section);
    MainWindowParts parts(m_window);
    // Leaves the page on the guide section, so the other three rows have to move it. link:2 then
    // opens a feature, which gives the start button its menu.
    parts.startPage()->showNoticeSection();
    parts.startPage()->showGuideSection();
    perform(QStringLiteral("link:2"));
    QMenu* menu = parts.button("startButton")->menu();
    QVERIFY(menu);
    QCOMPARE(menu->actions().size(), 4);

    menu->actions().at(action)->trigger();

    QCOMPARE(parts.stack()->currentIndex(), 0);
    QCOMPARE(parts.checkedButton(), QStringLiteral("startButton"));
    QCOMPARE(int(parts.startPage()->currentSection()), section);
}

// The page sets dialog flags of its own; the stack still makes it a child page.
void TestMainWindow::startPageIsAChildPage()
{
    MainWindowParts parts(m_window);
    StartPageWidget* page = parts.startPage();
    QVERIFY(page);
    QVERIFY(!page->isWindow());
    QCOMPARE(parts.stack()->indexOf(page), 0);
    QCOMPARE(page->parentWidget(), parts.stack());
}

void TestMainWindow::webGuideLinks_data()
{
    QTest::addColumn<int>("link");
    QTest::addColumn<QString>("url");
    // Has to equal the host that init sets through pointWebPagesAtClosedPort. Nothing is expected
    // to answer there, so only the requested address is checked, not a loaded page.
    const QString host = QStringLiteral("http://127.0.0.1:9");
    const QString account = host + QStringLiteral("/html/account/index.html");
    QTest::newRow("12 AI notice") << 12 << host + "/html/AINotice/index.html";
    QTest::newRow("25 account") << 25 << account;
    // The recharge page is the account address with a query added, so it follows the MyAccountUrl
    // that init stores.
    QTest::newRow("26 recharge") << 26 << account + "?chargeType=1&detailTab=3";
    QTest::newRow("27 translate service") << 27 << host + "/html/translateService/index.html";
    QTest::newRow("28 voice service") << 28 << host + "/html/translateService/voice.html";
    QTest::newRow("29 home") << 29 << host;
}

void TestMainWindow::webGuideLinks()
{
    QFETCH(int, link);
    QFETCH(QString, url);
    perform(QStringLiteral("link:%1").arg(link));
    MainWindowParts parts(m_window);
    QCOMPARE(parts.stack()->currentIndex(), 2);
    QCOMPARE(parts.checkedButton(), QStringLiteral("onlineProcessButton"));
    QCOMPARE(parts.browser()->currentUrl(), url);
}

void TestMainWindow::languageGuideLinksOpenTheDialog_data()
{
    QTest::addColumn<int>("link");
    for (int link : {19, 23, 24})
        QTest::newRow(qPrintable(QString::number(link))) << link;
}

void TestMainWindow::languageGuideLinksOpenTheDialog()
{
    QFETCH(int, link);
    // A value that no row uses, so a dialog that never came up fails the comparison below.
    int shownLink = -1;
    QWidget* shownParent = nullptr;
    // The dialog runs its own event loop inside openGuideLink, which does not return until it is
    // closed. The timer is set beforehand, fires within that loop, notes what is shown and rejects
    // the dialog. Set after the call, it would come too late to close anything.
    QTimer::singleShot(0, this, [&] {
        auto* dialog = qobject_cast<LanguageSupportDialog*>(QApplication::activeModalWidget());
        if (!dialog)
            return;
        shownLink = dialog->linkType();
        shownParent = dialog->parentWidget();
        dialog->reject();
    });
    m_window->openGuideLink(GuideSubLinkType(link));
    QCOMPARE(shownLink, link);
    QCOMPARE(shownParent, m_window);
    QCOMPARE(MainWindowParts(m_window).stack()->currentIndex(), 0);
}

void TestMainWindow::permissionGuideLinks_data()
{
    QTest::addColumn<int>("link");
    QTest::addColumn<bool>("loggedIn");
    QTest::addColumn<bool>("contracted");
    QTest::addColumn<bool>("tts");
    QTest::addColumn<int>("stackIndex");
    QTest::addColumn<QStringList>("boxes");

    const QString login = QStringLiteral("You should log in first. Log in?");
    const QString contractOnly =
        QStringLiteral("Must be a contracted translator to use this feature");
    const QString noPermission = QStringLiteral("You do not have permission for this feature");
    // Both rights are granted in this row, so the login question alone can stop the link.
    QTest::newRow("8 logged out asks to log in")
        << 8 << false << true << true << 0 << QStringList{login};
    // Links 8 and 10 depend on the contract and link 9 on the tts right. The other right is set to
    // the opposite in these rows, so a check of the wrong one gives the wrong page or box.
    QTest::newRow("8 not contracted") << 8 << true << false << true << 0 << QStringList{contractOnly};
    QTest::newRow("8 contracted") << 8 << true << true << false << 12 << QStringList{};
    QTest::newRow("9 without permission")
        << 9 << true << true << false << 0 << QStringList{noPermission};
    QTest::newRow("9 with permission") << 9 << true << false << true << 13 << QStringList{};
    QTest::newRow("10 not contracted")
        << 10 << true << false << true << 0 << QStringList{contractOnly};
    QTest::newRow("10 contracted") << 10 << true << true << false << 14 << QStringList{};
}

void TestMainWindow::permissionGuideLinks()
{
    QFETCH(int, link);
    QFETCH(bool, loggedIn);
    QFETCH(bool, contracted);
    QFETCH(bool, tts);
    QFETCH(int, stackIndex);
    QFETCH(QStringList, boxes);
    GlobalSettings* settings = GlobalSettings::instance();
    if (loggedIn)
        settings->setLoggedIn();
    settings->setIsSignTranslate(contracted);
    settings->setHasTtsPermission(tts);

    m_window->openGuideLink(GuideSubLinkType(link));

    QCOMPARE(m_boxes.texts, boxes);
    for (const QString& title : m_boxes.titles)
        QVERIFY(title.isEmpty());
    QCOMPARE(MainWindowParts(m_window).stack()->currentIndex(), stackIndex);
}

void TestMainWindow::projectFilesReachTheEditPage_data()
{
    QTest::addColumn<QString>("route");
    QTest::addColumn<int>("stackIndex");
    QTest::newRow("openProjectFile") << "window" << 1;
    QTest::newRow("start page file") << "start page" << 1;
    QTest::newRow("stage 2") << "stage" << 1;
    // The file is loaded, yet the window stays on the page it shows.
    QTest::newRow("manual timing keeps the tab") << "manual timing" << 0;
}

// Four ways in, one meeting point: the window's own call and signals from three pages must all
// load the file into the edit page. Emitting the signals stands in for the user's work on those
// pages and checks the window's connections.
void TestMainWindow::projectFilesReachTheEditPage()
{
    QFETCH(QString, route);
    QFETCH(int, stackIndex);
    MainWindowParts parts(m_window);
    if (route == QLatin1String("window"))
        m_window->openProjectFile(projectFile());
    else if (route == QLatin1String("start page"))
        emit parts.startPage()->tryOpenFile(projectFile());
    else if (route == QLatin1String("stage"))
        emit parts.dictation()->pengdingOpenOtherStageZVUML(2, projectFile());
    else
        emit parts.manualTiming()->openAndEditSubtitle(projectFile());

    QCOMPARE(parts.editPage()->currentFile(), projectFile());
    QCOMPARE(parts.stack()->currentIndex(), stackIndex);
}

void TestMainWindow::pendingProjectFileOpensAtTheEndOfConstruction()
{
    GlobalSettings* settings = GlobalSettings::instance();
    // Set while init's window still exists. The one made next takes the file over and empties the
    // field, so a further window would not open it again.
    settings->pendingProjectFile = projectFile();
    createWindow();
    MainWindowParts parts(m_window);
    QVERIFY(settings->pendingProjectFile.isEmpty());
    QVERIFY(settings->mainWindowReady);
    QCOMPARE(settings->mainWindow, m_window);
    QCOMPARE(parts.editPage()->currentFile(), projectFile());
    QCOMPARE(parts.stack()->currentIndex(), 1);
}

void TestMainWindow::unreadableProjectPathIsTold_data()
{
    QTest::addColumn<QString>("kind");
    QTest::newRow("a folder") << "folder";
    QTest::newRow("a link in a loop") << "loop";
    QTest::newRow("nothing there") << "missing";
}

void TestMainWindow::unreadableProjectPathIsTold()
{
    QFETCH(QString, kind);
    QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("film.zvuml"));
    if (kind == QLatin1String("folder"))
        QVERIFY(QDir().mkpath(path));
    else if (kind == QLatin1String("loop"))
        QVERIFY(QFile::link(path, path));
    // A link that points at itself can never be resolved, and for the missing kind nothing was
    // made at the path. The three kinds lead to the same box, with the full path in it.
    m_window->openProjectFile(path);
    QCOMPARE(m_boxes.texts,
             QStringList{QStringLiteral("The project %1 could not be opened: it is not a file that "
                                        "can be read.")
                             .arg(path)});
    QVERIFY(MainWindowParts(m_window).editPage()->currentFile().isEmpty());
}

// Settings that no disk takes are told while the program runs, once until they are written.
void TestMainWindow::unsavedSettingsAreToldOnce()
{
    const QString settingsFile = GlobalSettings::settingsFilePath();
    // Takes the place of the data folder during the test, so that filling it makes the saving of
    // the settings fail.
    FullDisk disk(Common::dataRootPath());
    if (!disk.mounted())
        QSKIP("A small disk of its own could not be mounted here (root in a mount namespace is needed)");
    auto* saving = m_window->findChild<QTimer*>(QStringLiteral("settingsSaveTimer"));
    QVERIFY(saving);
    // An interval of 0 lets the save run at the next turn of the event loop instead of after a
    // delay.
    saving->setInterval(0);
    auto* status = MainWindowParts(m_window).editPage()->findChild<QLabel*>(QStringLiteral("statusMsgLabel"));
    const QString told("The settings could not be saved: what was changed is lost when the program ends.");
    GlobalSettings* settings = GlobalSettings::instance();
    // Changes a setting and waits until the save it starts has been tried: the timer must be going
    // right after setValue and has stopped once it fired. A failed check inside returns from the
    // lambda only.
    const auto change = [&](const char* value) {
        settings->setValue(GlobalSettings::LastExportEncoding, QString::fromLatin1(value));
        QVERIFY(saving->isActive());
        QTRY_VERIFY(!saving->isActive());
    };

    QVERIFY(disk.fill());
    change("GB18030");
    QCOMPARE(status->text(), told);
    status->clear();
    change("Big5");
    QCOMPARE(status->text(), QString());

    // A save that works ends the quiet: the keys found in the file prove the write, and the next
    // failure is told anew.
    disk.empty();
    change("UTF-8");
    QVERIFY(QSettings(settingsFile, QSettings::IniFormat).allKeys().size() > 0);
    QVERIFY(disk.fill());
    change("GB18030");
    QCOMPARE(status->text(), told);
}

void TestMainWindow::projectFromTheCommandLineSaves_data()
{
    QTest::addColumn<QByteArray>("sourceLanguage");
    // Replaced by itself, so this row keeps the file as writeEditProject made it.
    QTest::newRow("known language") << QByteArray("<source-lang>en</source-lang>");
    QTest::newRow("regional code") << QByteArray("<source-lang>en-US</source-lang>");
}

void TestMainWindow::projectFromTheCommandLineSaves()
{
    QFETCH(QByteArray, sourceLanguage);
    QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("film.zvuml"));
    QVERIFY(writeEditProject(path, {QStringLiteral("a line")}));
    QFile file(path);
    QVERIFY(file.open(QIODevice::ReadOnly));
    QByteArray bytes = file.readAll();
    file.close();
    bytes.replace("<source-lang>en</source-lang>", sourceLanguage);
    QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate) && file.write(bytes) == bytes.size());
    file.close();

    m_window->openProjectFile(path);
    SubtitleEditPage* page = MainWindowParts(m_window).editPage();
    QCOMPARE(page->currentFile(), path);
    page->findChild<QTableView*>(QStringLiteral("subtitleTable"))->selectRow(0);
    page->onCurDialogChanged(0);
    page->originalEdit()->moveCursor(QTextCursor::End);
    QTest::keyClicks(page->originalEdit(), QStringLiteral(" edited"));
    // From here on only boxes raised by saving count. The second save goes over the file the first
    // one wrote and must be just as silent.
    m_boxes.clear();
    page->onSaveProjectClicked();
    page->onSaveProjectClicked();
    QCOMPARE(m_boxes.texts, QStringList());
    QVERIFY(file.open(QIODevice::ReadOnly));
    QVERIFY(file.readAll().contains("a line edited"));
}

void TestMainWindow::shortcutRequestsOpenTheShortcutSettings_data()
{
    QTest::addColumn<QString>("sender");
    for (const char* sender : {"edit page", "video tools", "dictation", "manual timing"})
        QTest::newRow(sender) << sender;
}

// Four pages ask in the same way, manual timing through a signal of another name. All must lead to
// the settings page at index 6, opened at category 4.
void TestMainWindow::shortcutRequestsOpenTheShortcutSettings()
{
    QFETCH(QString, sender);
    MainWindowParts parts(m_window);
    if (sender == QLatin1String("edit page"))
        emit parts.editPage()->setShortcutsRequested();
    else if (sender == QLatin1String("video tools"))
        emit parts.videoTools()->setShortcutsRequested();
    else if (sender == QLatin1String("dictation"))
        emit parts.dictation()->setShortcutsRequested();
    else
        emit parts.manualTiming()->toEditShortcut();
    QCOMPARE(parts.stack()->currentIndex(), 6);
    QCOMPARE(parts.checkedButton(), QStringLiteral("settingsButton"));
    QCOMPARE(parts.settings()->currentCategory(), 4);
}

void TestMainWindow::attachmentDownloadGoesToTheTransferPage()
{
    MainWindowParts parts(m_window);
    TransferRecords::storage();
    QTemporaryDir folder;
    const QString target = folder.filePath(QStringLiteral("a.docx"));
    emit parts.browser()->downloadAttachment(QStringLiteral("http://127.0.0.1:9/a.docx"), target,
                                             nullptr);
    const QList<DownloadTaskItemWidget*> rows = parts.transfers()->downloadRows();
    QCOMPARE(rows.size(), 1);
    const LocalStorage::DownloadTaskItem task = rows.first()->task();
    QCOMPARE(task.url, QStringLiteral("http://127.0.0.1:9/a.docx"));
    QCOMPARE(task.localFile, target);
    QCOMPARE(task.taskId, qint64(-1));
    // The records are wiped before the last checks, because a failed check leaves the function and
    // the download would come back as a row in later windows.
    TransferRecords::clear();
    QCOMPARE(parts.stack()->currentIndex(), 3);
    QCOMPARE(parts.transfers()->currentTransferTab(), FileTransferPage::DownloadingTab);
}

// The state is saved by a confirmed close and read by the next window.
void TestMainWindow::uiStateRoundTrip()
{
    MainWindowParts first(m_window);
    // Started on a blank state the window is maximised, and then the geometry set next would not
    // be the one in use.
    m_window->setWindowState(Qt::WindowNoState);
    m_window->setGeometry(40, 50, 900, 560);
    auto* firstSplitter = first.editPage()->findChild<QSplitter*>(QStringLiteral("mainSplitter"));
    firstSplitter->setSizes({700, 200});
    first.dictation()->findChild<QSplitter*>(QStringLiteral("mainSplitter"))->setSizes({600, 300});
    auto* timingSplitter =
        first.manualTiming()->findChild<QSplitter*>(QStringLiteral("mainSplitter"));
    timingSplitter->setSizes({300, 900});
    const QByteArray timingState = timingSplitter->saveState();
    m_window->show();
    QVERIFY(QTest::qWaitForWindowExposed(m_window));
    // Showing the window lays it out anew, so the sizes are set again. They are read back instead
    // of taken as 700 and 200, since a splitter fits them to the room it has.
    firstSplitter->setSizes({700, 200});
    const QList<int> splitterSizes = firstSplitter->sizes();
    const QByteArray dictationState = first.dictation()->saveLayoutState();
    // The answer for the box that asks before closing. The hidden window below shows that the
    // close was accepted, which is when the state is saved.
    m_boxes.answers = {1};
    m_window->close();
    QVERIFY(!m_window->isVisible());
    const QSize savedSize = m_window->size();
    const QString saved = GlobalSettings::instance()->value(GlobalSettings::UiState);
    QVERIFY(!saved.isEmpty());
    QCOMPARE(saved, saved.toLower());

    createWindow();
    MainWindowParts second(m_window);
    QVERIFY(!isMaximised(m_window));
    QCOMPARE(m_window->size(), savedSize);
    m_window->show();
    QVERIFY(QTest::qWaitForWindowExposed(m_window));
    QCOMPARE(second.editPage()->findChild<QSplitter*>(QStringLiteral("mainSplitter"))->sizes(),
             splitterSizes);
    QCOMPARE(second.dictation()->saveLayoutState(), dictationState);
    QCOMPARE(second.manualTiming()
                 ->findChild<QSplitter*>(QStringLiteral("mainSplitter"))
                 ->saveState(),
             timingState);
}

void TestMainWindow::featurePagesWaitForTheirFirstUse_data()
{
    QTest::addColumn<int>("tab");
    QTest::addColumn<QString>("page");
    QTest::addColumn<int>("stackIndex");
    QTest::newRow("video making") << int(ZORVU::VideoMakingTab) << "videoMakingPage" << 4;
    QTest::newRow("settings") << int(ZORVU::SettingsTab) << "settingPage" << 6;
    QTest::newRow("dictation") << int(ZORVU::ManualDictationTab) << "manualDictation" << 7;
    QTest::newRow("manual timing") << int(ZORVU::ManualTimeProofreadTab) << "manualTimeProofread"
                                   << 8;
    QTest::newRow("AI grab") << int(ZORVU::AiGrabTab) << "aiGrabPage" << 9;
    QTest::newRow("smart dubbing") << int(ZORVU::SmartDubbingTab) << "smartDubbingPage" << 11;
    QTest::newRow("separation") << int(ZORVU::SpleeterTab) << "spleeterGuiPage" << 14;
}

// Made when the tab is first shown, in its own place of the stack, and told of the change that
// shows it like a page that was there from the start.
void TestMainWindow::featurePagesWaitForTheirFirstUse()
{
    QFETCH(int, tab);
    QFETCH(QString, page);
    QFETCH(int, stackIndex);
    MainWindowParts parts(m_window);
    // part only looks, so null means that the page does not exist yet.
    QVERIFY(!parts.part<QWidget>(qPrintable(page)));
    const int pages = parts.stack()->count();

    m_window->switchTab(ZORVU::MainWindowTab(tab));
    QWidget* made = parts.part<QWidget>(qPrintable(page));
    QVERIFY(made);
    // The new page takes the place held for it. Adding one to the stack instead would shift the
    // indexes of the pages behind it.
    QCOMPARE(parts.stack()->count(), pages);
    QCOMPARE(parts.stack()->currentWidget(), made);
    QCOMPARE(parts.stack()->indexOf(made), stackIndex);
    QCOMPARE(m_window->pageOfTab(tab), made);
    QVERIFY(m_events.contains(QStringLiteral("pre:%1@0").arg(tab)));
    QVERIFY(m_events.contains(QStringLiteral("post:%1@%2").arg(tab).arg(stackIndex)));
}

// A start that never opens the dictation or manual timing page saves their layouts as it read
// them, so the next start that opens them still finds them.
void TestMainWindow::layoutsOfUnopenedPagesAreKept()
{
    MainWindowParts first(m_window);
    // Asking for the pages here creates them without switching to their tabs.
    first.dictation()->findChild<QSplitter*>(QStringLiteral("mainSplitter"))->setSizes({600, 300});
    auto* timingSplitter =
        first.manualTiming()->findChild<QSplitter*>(QStringLiteral("mainSplitter"));
    timingSplitter->setSizes({300, 900});
    const QByteArray timingState = timingSplitter->saveState();
    const QByteArray dictationState = first.dictation()->saveLayoutState();
    // Reads m_window when called, so it closes whichever window is current. The answer is set
    // again for each close.
    const auto closeShown = [this] {
        m_window->show();
        QVERIFY(QTest::qWaitForWindowExposed(m_window));
        m_boxes.answers = {1};
        m_window->close();
        QVERIFY(!m_window->isVisible());
    };
    closeShown();

    createWindow();
    // Looked up with part, because dictation() would create the page and this window has to close
    // without it.
    QVERIFY(!MainWindowParts(m_window).part<QWidget>("manualDictation"));
    closeShown();

    createWindow();
    MainWindowParts third(m_window);
    QCOMPARE(third.dictation()->saveLayoutState(), dictationState);
    QCOMPARE(third.manualTiming()
                 ->findChild<QSplitter*>(QStringLiteral("mainSplitter"))
                 ->saveState(),
             timingState);
}

void TestMainWindow::unusableUiStateMaximises_data()
{
    QTest::addColumn<QString>("state");
    // A real geometry from a throwaway widget, so a row with another part damaged fails for that
    // part and not for this one.
    const QByteArray geometry = QWidget().saveGeometry();
    const QString valid = uiStateText("5", geometry, "edit");
    QTest::newRow("empty") << QString();
    QTest::newRow("older marker 4") << uiStateText("4", geometry, "edit");
    QTest::newRow("no geometry") << uiStateText("5", QByteArray(), "edit");
    QTest::newRow("no edit page state") << uiStateText("5", geometry, QByteArray());
    // The marker takes 12 digits and the length of the geometry 8, so 20 digits end just where the
    // geometry's bytes should begin.
    QTest::newRow("cut after the marker") << valid.left(20);
    QTest::newRow("cut inside the geometry") << valid.left(valid.size() / 3);
    QTest::newRow("not hexadecimal") << QStringLiteral("this is no state at all");
    // Claims a geometry far longer than the few bytes that follow.
    QTest::newRow("huge length prefix")
        << QStringLiteral("00000002003500") + QStringLiteral("7ffffff0") + "00";
}

void TestMainWindow::unusableUiStateMaximises()
{
    QFETCH(QString, state);
    // A window on a blank state shows the layouts the pages start with. They are the measure for
    // the second window, which must not have taken over any part of the bad state, such as an edit
    // page state that reads well by itself.
    GlobalSettings::instance()->setValue(GlobalSettings::UiState, QString());
    createWindow();
    const QByteArray untouched = MainWindowParts(m_window).editPage()->saveLayoutState();
    const QByteArray untouchedDictation = MainWindowParts(m_window).dictation()->saveLayoutState();
    GlobalSettings::instance()->setValue(GlobalSettings::UiState, state);
    createWindow();
    MainWindowParts parts(m_window);
    QVERIFY(isMaximised(m_window));
    // Unmaximised, or where nothing maximises it, the window covers the screen's free area.
    const QRect available = QGuiApplication::primaryScreen()->availableGeometry();
    // With a free area of 1280 by 700 and a minimum size of 1000 by 720, the window is 1280 by
    // 720.
    QCOMPARE(m_window->geometry(),
             QRect(available.topLeft(), available.size().expandedTo(m_window->minimumSize())));
    QCOMPARE(parts.editPage()->saveLayoutState(), untouched);
    QCOMPARE(parts.dictation()->saveLayoutState(), untouchedDictation);
}

void TestMainWindow::escapeAndReturnAreSwallowed()
{
    m_window->show();
    QVERIFY(QTest::qWaitForWindowExposed(m_window));
    // Return and Enter are separate keys in Qt, the latter on the number pad. None of the three
    // may close the window or bring up the question asked before closing.
    for (Qt::Key key : {Qt::Key_Escape, Qt::Key_Return, Qt::Key_Enter})
        QTest::keyClick(m_window, key);
    QVERIFY(m_window->isVisible());
    QVERIFY(m_boxes.texts.isEmpty());
}

void TestMainWindow::titledWithTheProgramsNameBeforeAProjectOpens()
{
    QTranslator english;
    QVERIFY(english.load(QStringLiteral(":/translations/zorvue_en")));
    // The title is set during construction, so the translator is needed just for that call. It is
    // taken off before the comparison, which leaves the function when it fails.
    QCoreApplication::installTranslator(&english);
    createWindow();
    QCoreApplication::removeTranslator(&english);
    QCOMPARE(m_window->windowTitle(), QStringLiteral("Zorvue"));
}

// The recognition tab holds a frame of the tab row's name: its buttons keep their own height and
// show whole.
void TestMainWindow::tabRowLookStaysOnTheTabRow()
{
    m_window->resize(1366, 768);
    m_window->switchTab(ZORVU::AiGrabTab);
    m_window->show();
    QVERIFY(QTest::qWaitForWindowExposed(m_window));
    // Lets pending layout and paint events run, without which the sizes below could be those from
    // before.
    QApplication::processEvents();
    auto* page = m_window->findChild<QWidget*>(QStringLiteral("aiGrabPage"));
    QVERIFY(page && page->isVisible());
    auto* next = page->findChild<QPushButton*>(QStringLiteral("nextStepButton"));
    QVERIFY(next->isVisible());
    QCOMPARE(next->height(), 28);
    // The visible region leaves out what parents cut off, so its bounds equal the rect only when
    // the button shows up to all its edges.
    QCOMPARE(next->visibleRegion().boundingRect(), next->rect());
}

void TestMainWindow::maximisingClampsTheMinimumSize_data()
{
    const QSize desktop = QGuiApplication::primaryScreen()->virtualSize();
    QTest::addColumn<QSize>("minimum");
    QTest::addColumn<QSize>("clamped");
    QTest::newRow("inside the desktop") << QSize(300, 200) << QSize(300, 200);
    // A height that reaches the desktop's own drops to 100 below it: on a desktop 1080 high, 1100
    // and 1080 both become 980. A width has no such margin, so 2420 on a desktop 1920 wide becomes
    // 1920.
    QTest::newRow("taller than the desktop")
        << QSize(300, desktop.height() + 20) << QSize(300, desktop.height() - 100);
    QTest::newRow("exactly as tall") << QSize(300, desktop.height())
                                     << QSize(300, desktop.height() - 100);
    QTest::newRow("wider than the desktop")
        << QSize(desktop.width() + 500, 200) << QSize(desktop.width(), 200);
}

void TestMainWindow::maximisingClampsTheMinimumSize()
{
    QFETCH(QSize, minimum);
    QFETCH(QSize, clamped);
    // init's window starts maximised, and the clamping comes with the change to maximised, so the
    // window must leave that state first.
    m_window->setWindowState(Qt::WindowNoState);
    m_window->setMinimumSize(minimum);
    m_window->setWindowState(Qt::WindowMaximized);
    QCOMPARE(m_window->minimumSize(), clamped);
}

// Ways to select text in the field, by keys, mouse and focus. They need not select the same part
// of it.
void TestMainWindow::typingReplacesTheSelectedOutputPath_data()
{
    QTest::addColumn<QString>("how");
    QTest::newRow("select all keys") << "ctrl+a";
    QTest::newRow("triple click") << "triple";
    QTest::newRow("double click") << "double";
    QTest::newRow("drag") << "drag";
    QTest::newRow("shift home") << "shift+home";
    QTest::newRow("tab in") << "tab";
}

// Keys go to the window as the platform delivers them, so the shortcuts of every page and the
// window's own have their say before the field does.
void TestMainWindow::typingReplacesTheSelectedOutputPath()
{
    QFETCH(QString, how);
    qApp->setStyleSheet(Common::readTextFile(QStringLiteral(":/qss/app.qss")));
    QTemporaryDir folder;
    const QString video = folder.filePath(QStringLiteral("film.mp4"));
    QFile(video).open(QIODevice::WriteOnly);
    MainWindowParts parts(m_window);
    m_window->show();
    QVERIFY(QTest::qWaitForWindowActive(m_window));
    QTest::mouseClick(parts.button("videoMakingButton"), Qt::LeftButton);
    auto* page = parts.videoMaking();
    auto* videoEdit = page->findChild<QLineEdit*>(QStringLiteral("videoPathEdit"));
    auto* output = page->findChild<QLineEdit*>(QStringLiteral("outputEdit"));
    videoEdit->setText(video);
    // The output path is filled in from the video path, maybe not at once, so the text is waited
    // for.
    QTRY_VERIFY(!output->text().isEmpty());
    const QString filled = output->text();
    // Six pixels inside the right edge at half height, where a click lands towards the end of the
    // text.
    const QPoint end(output->width() - 6, output->height() / 2);
    if (how == "ctrl+a") {
        QTest::mouseClick(output, Qt::LeftButton, {}, end);
        QTest::keyClick(m_window->windowHandle(), Qt::Key_A, Qt::ControlModifier);
    } else if (how == "triple") {
        // A line edit takes a press that soon follows a double click as the third click and
        // selects everything.
        QTest::mouseDClick(output, Qt::LeftButton, {}, end);
        QTest::mouseClick(output, Qt::LeftButton, {}, end);
    } else if (how == "double") {
        QTest::mouseDClick(output, Qt::LeftButton, {}, end);
    } else if (how == "drag") {
        // Widget mouse moves carry no button; the window's do.
        QWindow* window = m_window->windowHandle();
        const QPoint start = output->mapTo(m_window, QPoint(3, output->height() / 2));
        QTest::mousePress(window, Qt::LeftButton, {}, start);
        QTest::mouseMove(window, output->mapTo(m_window, end));
        QTest::mouseRelease(window, Qt::LeftButton, {}, output->mapTo(m_window, end));
    } else if (how == "shift+home") {
        QTest::mouseClick(output, Qt::LeftButton, {}, end);
        QTest::keyClick(m_window->windowHandle(), Qt::Key_End);
        QTest::keyClick(m_window->windowHandle(), Qt::Key_Home, Qt::ShiftModifier);
    } else {
        // Focus starts in the subtitle field, so that Tab carries it into the output field, where
        // arriving by Tab selects the text.
        page->findChild<QLineEdit*>(QStringLiteral("subtitlePathEdit"))
            ->setFocus(Qt::MouseFocusReason);
        QTest::keyClick(m_window->windowHandle(), Qt::Key_Tab);
    }
    QVERIFY(!output->selectedText().isEmpty());
    // Worked out from the real selection and before typing, which ends it. With /t/film.mp4 and
    // only film selected (start 3, length 4), the result is /t/new.mp4.mp4; with all selected it
    // is new.mp4.
    QString expected = filled;
    expected.replace(output->selectionStart(), output->selectedText().size(), "new.mp4");
    // One key at a time: a shortcut that grabs a letter or the dot would leave a gap in the text.
    for (QChar c : QStringLiteral("new.mp4"))
        QTest::keyClick(m_window->windowHandle(), c.toLatin1());
    QCOMPARE(output->text(), expected);
}

void TestMainWindow::undoneRemovalCountsTheRowsShownSelected_data()
{
    QTest::addColumn<int>("count");
    QTest::addColumn<bool>("byKey");
    QTest::newRow("one line, button") << 1 << false;
    QTest::newRow("many lines, button") << 2000 << false;
    QTest::newRow("many lines, Delete key") << 2000 << true;
}

// Removed through the page's button or key, undone through the window's Ctrl+Z, the table shown.
void TestMainWindow::undoneRemovalCountsTheRowsShownSelected()
{
    QFETCH(int, count);
    QFETCH(bool, byKey);
    qApp->setStyleSheet(Common::readTextFile(QStringLiteral(":/qss/app.qss")));
    // Turns off the question before a removal, so that no box comes between the key or click and
    // the removal.
    GlobalSettings::instance()->setValue(GlobalSettings::ConfirmWhenRemoveDialogs, "0");
    QTemporaryDir folder;
    const QString file = folder.filePath(QStringLiteral("many.zvuml"));
    QStringList lines;
    for (int i = 0; i < count; ++i)
        lines << QStringLiteral("line %1").arg(i);
    QVERIFY(writeEditProject(file, lines));
    MainWindowParts parts(m_window);
    m_window->show();
    QVERIFY(QTest::qWaitForWindowActive(m_window));
    m_window->openProjectFile(file);
    QTest::mouseClick(parts.button("subtitleEditButton"), Qt::LeftButton);
    auto* table = parts.editPage()->findChild<QTableView*>(QStringLiteral("subtitleTable"));
    QTRY_COMPARE(table->model()->rowCount(), count);
    auto* label = parts.editPage()->findChild<QLabel*>(QStringLiteral("selectionCountLabel"));
    // Ctrl+A acts on whatever has the focus; in the table it selects the rows, in a text field it
    // would select text.
    table->setFocus(Qt::MouseFocusReason);
    QTest::keyClick(m_window->windowHandle(), Qt::Key_A, Qt::ControlModifier);
    if (byKey)
        QTest::keyClick(m_window->windowHandle(), Qt::Key_Delete);
    else
        QTest::mouseClick(
            parts.editPage()->findChild<QAbstractButton*>(QStringLiteral("removeLinesButton")),
            Qt::LeftButton);
    // The removal may finish later than the key or click, so the empty table is waited for. Only
    // then does Ctrl+Z have the whole removal to undo.
    QTRY_COMPARE(table->model()->rowCount(), 0);
    QTest::keyClick(m_window->windowHandle(), Qt::Key_Z, Qt::ControlModifier);
    QTRY_COMPARE(table->model()->rowCount(), count);
    // The rows brought back are shown selected, and the status row counts them.
    QCOMPARE(table->selectionModel()->selectedRows().size(), count);
    QCOMPARE(label->text(), count == 1 ? QStringLiteral("1 subtitle has been selected")
                                       : QStringLiteral("%1 subtitles have been selected").arg(count));
}

QTEST_MAIN(TestMainWindow)
#include "tst_mainwindow.moc"
