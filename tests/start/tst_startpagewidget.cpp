// The start page: its form, the navigation between the four sections, the recent projects, the
// tutorials and the notice pages against the stand-in service, the guide cards' layout and links.

#include "Frames/start/startpagewidget.h"
#include "app/appsettingshost.h"
#include "widgets/common_boxes.h"
#include "widgets/common_filechooser.h"
#include "core/common_files.h"
#include "core/globalsettings.h"
#include "core/localstorage.h"
#include "tests/support/fakeservice.h"
#include "tests/support/messagelog.h"
#include "tests/support/timezoneoverride.h"
#include "widgets/guidesubwidget.h"

#include <QApplication>
#include <QDesktopServices>
#include <QDialog>
#include <QLabel>
#include <QListWidget>
#include <QMetaMethod>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QSignalSpy>
#include <QStackedWidget>
#include <QtTest>

namespace {

using GS = GlobalSettings;

// Base of the built-in tutorial addresses. It differs from the test service's own web address, so
// tutorials() can tell which of the two lists an entry came from.
const char kMain[] = "http://127.0.0.1:9/main";

// Records the addresses handed to the desktop instead of opening them.
class DesktopRecorder : public QObject {
    Q_OBJECT
public:
    // Registers this object by slot name, so "open" has to stay an invokable slot. "file" is in
    // the list so that a local address passed on by the page is recorded and fails the "local
    // file" row.
    DesktopRecorder()
    {
        for (const char* scheme : {"http", "https", "file"})
            QDesktopServices::setUrlHandler(QLatin1String(scheme), this, "open");
    }
    // URL handlers belong to the whole process. Taking them back here, with the same three schemes
    // as in the constructor, gives later tests the default behaviour again.
    ~DesktopRecorder() override
    {
        for (const char* scheme : {"http", "https", "file"})
            QDesktopServices::unsetUrlHandler(QLatin1String(scheme));
    }
    // Addresses in the order they were opened. Tests compare the whole list, so an address opened
    // twice shows up as a difference.
    QStringList opened;

public slots:
    void open(const QUrl& url) { opened << url.toString(); }
};

// Row texts from top to bottom, so one comparison checks the content, the order and the number of
// entries together.
QStringList texts(const QListWidget* list)
{
    QStringList result;
    for (int row = 0; row < list->count(); ++row)
        result << list->item(row)->text();
    return result;
}

// The Qt::UserRole value of each row as text. A row without such data gives an empty string, which
// is how formAtConstruction() sees that the navigation entries carry none.
QStringList dataOf(const QListWidget* list)
{
    QStringList result;
    for (int row = 0; row < list->count(); ++row)
        result << list->item(row)->data(Qt::UserRole).toString();
    return result;
}

// The texts of the toasts shown over the page.
QStringList toasts(const QWidget& page)
{
    QStringList result;
    // Takes the page's direct dialog children, whether they are visible or not. A toast that still
    // exists is therefore counted again, and tests delete the old ones before they check for a new
    // one.
    for (const QDialog* toast : page.findChildren<QDialog*>(QString(), Qt::FindDirectChildrenOnly)) {
        // Labels are searched at any depth inside the toast, and each adds one entry. Comparing
        // with a one-element list therefore also proves that there is exactly one toast with one
        // label.
        for (const QLabel* label : toast->findChildren<QLabel*>())
            result << label->text();
    }
    return result;
}

// Wraps the notices as the member "list" of the member "data", the shape in which the page looks
// for them in a reply. The result is passed to setReply() as a rule.
QJsonObject noticeList(const QJsonArray& notices)
{
    return QJsonObject{{"data", QJsonObject{{"list", notices}}}};
}

// Signatures of one kind of method in the order of the meta-object, which within a kind is the
// order of declaration.
QStringList methodNames(const QMetaObject& meta, QMetaMethod::MethodType type)
{
    QStringList names;
    // Starting at methodOffset() leaves out what the class inherits from QWidget and QObject, so
    // changes in Qt's own classes do not disturb the comparison.
    for (int index = meta.methodOffset(); index < meta.methodCount(); ++index) {
        const QMetaMethod method = meta.method(index);
        if (method.methodType() == type)
            names << QString::fromLatin1(method.methodSignature());
    }
    return names;
}

} // namespace

// Drives real StartPageWidget objects against a local service and reads the results from their
// child widgets, their signals and the log. Each test builds its own page, while the service, the
// settings and the project store are shared by the whole run. init() and cleanup() therefore reset
// what a test leaves behind. Qt runs the private slots in order of declaration and repeats a test
// for each row of its _data function.
class TestStartPageWidget : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void formAtConstruction();
    void signalsAndSlotsInOrder();
    void navigation_data();
    void navigation();
    void recentProjectsNewestFirst_data();
    void recentProjectsNewestFirst();
    void recentProjectsAcrossDaylightSaving();
    void vanishedProjectsLeaveTheList();
    void tenThousandProjects();
    void tutorials_data();
    void tutorials();
    void tutorialClickOpensOnlyWebPages_data();
    void tutorialClickOpensOnlyWebPages();
    void noticePaging();
    void badNoticeRepliesLeaveTheListEmpty_data();
    void badNoticeRepliesLeaveTheListEmpty();
    void noticeClicks_data();
    void noticeClicks();
    void replyAfterThePageIsGone();
    void guideLayout_data();
    void guideLayout();
    void guideLinks_data();
    void guideLinks();
    void openFile_data();
    void openFile();
    void screenshots();

private:
    // Finds a descendant by object name and type at any depth. It returns null when name or type
    // does not match, and callers use the result directly, so the object names in the form are
    // part of what these tests depend on.
    template <typename T> T* part(const StartPageWidget& page, const char* name) const
    {
        return page.findChild<T*>(QLatin1String(name));
    }
    QListWidget* list(const StartPageWidget& page, const char* name) const
    {
        return part<QListWidget>(page, name);
    }
    void waitForLogLine(MessageLog& log, const QString& start);
    void clearProjects();

    // One instance serves the whole run. It records the requests it receives and answers them by
    // the rules given to setReply(); init() clears both.
    FakeService service;
    // Message boxes the page asked for, caught by the handler from initTestCase() instead of being
    // shown. It is emptied before each test or data row.
    QList<Common::MessageBoxRequest> m_boxes;
};

void TestStartPageWidget::initTestCase()
{
    // The service has to run first, because the addresses and keys stored below are taken from it.
    // A failure here makes Qt skip all the tests.
    QVERIFY(service.start());
    GS* settings = GS::instance();
    AppSettingsHost::install();
    settings->init();
    settings->setValue(GS::RequestHost, service.apiUrl());
    settings->setValue(GS::WebSocketUrl, service.wsUrl());
    settings->setValue(GS::SignKey, FakeService::signKey());
    settings->setValue(GS::SkKey, FakeService::skKey());
    settings->setValue(GS::MainHost, kMain);
    // Answers at once, so a click that asks for a message box returns without waiting for a user.
    // The handler stays in place for the whole run and collects the requests for noticeClicks().
    Common::setMessageBoxHandler([this](const Common::MessageBoxRequest& request) {
        m_boxes << request;
        return 0;
    });
}

// Runs before each test and before each data row, so request counts start at zero and no reply
// rule or project carries over from the previous row.
void TestStartPageWidget::init()
{
    service.clearRequests();
    service.clearReplies();
    m_boxes.clear();
    clearProjects();
}

// Runs after each test or data row, even when a check has failed, so a login made in
// recentProjectsNewestFirst() does not reach the next row.
void TestStartPageWidget::cleanup()
{
    if (GS::instance()->hasLogin())
        GS::instance()->setLoggedOut();
    // openFile() installs a handler that refers to its local variables. It has to be removed here
    // because those variables are gone once the test has returned.
    Common::setFileChooserHandler({});
}

// Empties the shared store: the local projects first, then the task projects, which are read per
// member.
void TestStartPageWidget::clearProjects()
{
    LocalStorage* storage = GS::instance()->localStorage();
    for (const LocalStorage::ProjectItem& project : storage->localProjects(-1))
        storage->removeProject(project.id);
    // These are the two members the tests store tasks for. A test that uses another member id has
    // to add it here, or its tasks stay in the store for the tests that follow.
    for (qint64 member : {7, 8})
        for (const LocalStorage::TaskProjectItem& project : storage->taskProjects(member))
            storage->removeProject(project.id);
}

// Runs the event loop until a line with this beginning is in the log, for at most ten seconds.
// Lines logged earlier count too, so a test that waits for the same text twice clears the log in
// between. On a timeout the macro leaves this helper only: the test is marked as failed, but the
// caller carries on with its next check.
void TestStartPageWidget::waitForLogLine(MessageLog& log, const QString& start)
{
    QTRY_VERIFY_WITH_TIMEOUT(log.hasLineStartingWith(start), 10000);
}

// Checks a page that is never shown. That is why hidden parts are tested with isHidden(), which is
// true for a widget hidden in its own right; isVisible() would be false for all children here.
void TestStartPageWidget::formAtConstruction()
{
    StartPageWidget page;
    QCOMPARE(page.objectName(), QStringLiteral("StartPage"));
    QVERIFY(page.windowFlags().testFlag(Qt::Dialog));
    QVERIFY(page.windowFlags().testFlag(Qt::WindowCloseButtonHint));
    QVERIFY(!page.styleSheet().isEmpty());

    QListWidget* navigation = list(page, "listWidget");
    // The order matters beyond the look: navigation() expects the row of an entry to equal the
    // value of its section.
    QCOMPARE(texts(navigation),
             (QStringList{"Function guidance", "Project", "Tutorial", "Notice"}));
    QCOMPARE(dataOf(navigation), (QStringList{"", "", "", ""}));
    for (int row = 0; row < navigation->count(); ++row) {
        const QListWidgetItem* item = navigation->item(row);
        QVERIFY(!item->icon().isNull());
        QCOMPARE(item->sizeHint(), QSize(120, 36));
        QCOMPARE(item->textAlignment(), int(Qt::AlignVCenter));
        // Exactly these two flags, which is less than a new QListWidgetItem has: by default an
        // item can also be dragged and checked.
        QCOMPARE(item->flags(), Qt::ItemIsSelectable | Qt::ItemIsEnabled);
    }
    QCOMPARE(navigation->iconSize(), QSize(20, 20));
    QCOMPARE(navigation->gridSize(), QSize(120, 72));
    // No entry is current although the guide is already showing. Choosing the guide entry later is
    // therefore a real change of the current row, even on a fresh page.
    QVERIFY(!navigation->currentItem());
    QCOMPARE(page.currentSection(), StartPageWidget::GuideSection);
    QCOMPARE(part<QStackedWidget>(page, "stackedWidget")->currentIndex(), 0);
    // The member id a page reports until setMemberId() is called.
    QCOMPARE(page.memberId(), qint64(-1));

    for (const char* hidden : {"tutorialPageLabel", "prevTutorialButton", "nextTutorialButton"})
        QVERIFY2(part<QWidget>(page, hidden)->isHidden(), hidden);
    // The account frame holds its controls and never shows.
    QWidget* account = part<QWidget>(page, "loginButton")->parentWidget();
    QCOMPARE(account->objectName(), QStringLiteral("frame"));
    QVERIFY(account->isHidden());
    for (const char* control : {"logoutButton", "imageLabel", "nameLabel"})
        QCOMPARE(part<QWidget>(page, control)->parentWidget(), account);
    QCOMPARE(part<QLabel>(page, "imageLabel")->size(), QSize(60, 60));
    auto* openFile = part<QPushButton>(page, "openFileButton");
    QVERIFY(openFile->text().isEmpty());
    QVERIFY(!openFile->icon().isNull());
    QCOMPARE(openFile->minimumSize(), QSize(140, 46));
    // Minimum and maximum are equal, so the layout cannot stretch the button, and the icon of the
    // same size covers all of it.
    QCOMPARE(openFile->maximumSize(), QSize(140, 46));
    QCOMPARE(openFile->iconSize(), QSize(140, 46));
    QCOMPARE(part<QLabel>(page, "label")->text(), QStringLiteral("open file to quick start"));
    // The text from the form. It stays until a page of notices has been loaded, which
    // badNoticeRepliesLeaveTheListEmpty() uses as proof that nothing was taken over.
    QCOMPARE(part<QLabel>(page, "noticePageLabel")->text(), QStringLiteral("nth page"));
    QCOMPARE(part<QLabel>(page, "guideNotifyLabel")->text(),
             QStringLiteral("You can use the following functions according to your guidance"));
    QVERIFY(part<QScrollArea>(page, "scrollArea")->widgetResizable());
    // All ten cards exist in the form, including number 9, which guideLayout() expects to be
    // hidden.
    for (int card = 1; card <= 10; ++card)
        QVERIFY(part<GuideSubWidget>(page, qPrintable(QStringLiteral("subWidget%1").arg(card))));
    // Building the page sends nothing. Requests belong to opening the tutorial or the notice
    // section, as navigation() shows.
    QCOMPARE(service.requests("api").size(), 0);
}

// Compares the complete lists, so adding, removing, renaming or moving a signal or slot of the
// page needs a change here. Signatures are in Qt's normalised form, where a parameter of type
// const QString& reads QString.
void TestStartPageWidget::signalsAndSlotsInOrder()
{
    const QMetaObject& meta = StartPageWidget::staticMetaObject;
    QCOMPARE(methodNames(meta, QMetaMethod::Signal),
             (QStringList{"tryOpenFile(QString)", "tryLogin()", "tryLogout()",
                          "tryOpenProject(QString)", "tryOpenTask(QString)",
                          "tryOpenDocTask(QString)", "tryOpenUrl(QString)",
                          "tryOpenGuideLink(GuideSubLinkType)"}));
    QCOMPARE(methodNames(meta, QMetaMethod::Slot),
             (QStringList{"on_openFileButton_clicked()", "on_loginButton_clicked()",
                          "on_logoutButton_clicked()", "on_prevTutorialButton_clicked()",
                          "on_nextTutorialButton_clicked()", "on_prevNoticeButton_clicked()",
                          "on_nextNoticeButton_clicked()"}));

    StartPageWidget page;
    QSignalSpy login(&page, &StartPageWidget::tryLogin);
    QSignalSpy logout(&page, &StartPageWidget::tryLogout);
    // click() works on a hidden button as long as it is enabled, so the controls of the hidden
    // account frame and the hidden tutorial buttons can be pressed without showing the page.
    part<QPushButton>(page, "loginButton")->click();
    part<QPushButton>(page, "logoutButton")->click();
    part<QPushButton>(page, "prevTutorialButton")->click();
    part<QPushButton>(page, "nextTutorialButton")->click();
    QCOMPARE(login.count(), 1);
    QCOMPARE(logout.count(), 1);
    // The two tutorial buttons are pressed as well, and neither may cause a request.
    QCOMPARE(service.requests("api").size(), 0);
}

// An empty request marks a section that must not contact the service at all.
void TestStartPageWidget::navigation_data()
{
    QTest::addColumn<int>("section");
    QTest::addColumn<QString>("request");
    QTest::newRow("guide") << int(StartPageWidget::GuideSection) << QString();
    QTest::newRow("project") << int(StartPageWidget::ProjectSection) << QString();
    QTest::newRow("tutorial") << int(StartPageWidget::TutorialSection) << "/mainpage/queryTechInfo";
    QTest::newRow("notice") << int(StartPageWidget::NoticeSection) << "/mainpage/queryNotice";
}

// Each show function selects its entry, which switches the page and loads it as a click does;
// a click on the entry does the same.
void TestStartPageWidget::navigation()
{
    QFETCH(int, section);
    QFETCH(QString, request);
    // Indexed with the section value below, so the functions have to stand in the order guide,
    // project, tutorial, notice.
    const QList<void (StartPageWidget::*)()> shows = {
        &StartPageWidget::showGuideSection, &StartPageWidget::showProjectSection,
        &StartPageWidget::showTutorialSection, &StartPageWidget::showNoticeSection};
    // Both ways run within one data row, where init() is not called again. The requests are
    // therefore cleared by hand, and a new page makes the second pass start from the same state as
    // the first.
    for (bool byClick : {false, true}) {
        service.clearRequests();
        StartPageWidget page;
        page.resize(1200, 800);
        page.show();
        QVERIFY(QTest::qWaitForWindowExposed(&page));
        QListWidget* navigation = list(page, "listWidget");
        // From another section, so that the guide's entry becomes current too.
        const int other = section == StartPageWidget::ProjectSection ? 0 : 1;
        // Starts the project section from row 0 and the other three from row 1. Neither of these
        // starting points sends a request, so the count at the end belongs to the section under
        // test.
        navigation->setCurrentRow(other);
        if (byClick) {
            // The rectangle is in viewport coordinates, so the click has to go to the viewport and
            // not to the list widget itself.
            const QRect cell = navigation->visualItemRect(navigation->item(section));
            QTest::mouseClick(navigation->viewport(), Qt::LeftButton, {}, cell.center());
        } else {
            (page.*shows.at(section))();
        }
        QCOMPARE(int(page.currentSection()), section);
        QCOMPARE(navigation->currentRow(), section);
        QCOMPARE(part<QStackedWidget>(page, "stackedWidget")->currentIndex(), section);
        if (!request.isEmpty())
            QTRY_COMPARE(service.requestsTo(request).size(), 1);
        // Counts requests to any path, which also catches a section that loads something in
        // addition to its own list.
        QCOMPARE(service.requests("api").size(), request.isEmpty() ? 0 : 1);
    }
}

// The names are listed in the order expected on screen. Only a logged-in member sees tasks, and
// only their own: the logged-out row sets member 7 too and still expects the three local projects.
void TestStartPageWidget::recentProjectsNewestFirst_data()
{
    QTest::addColumn<bool>("loggedIn");
    QTest::addColumn<qint64>("member");
    QTest::addColumn<QStringList>("names");
    QTest::newRow("logged out") << false << qint64(7)
                                << QStringList{"local new", "local mid", "local old"};
    // Follows from the days used in the test: newest task 9, then local 5, local 3, task 2 and
    // local 1, so both kinds are merged into one order.
    QTest::newRow("logged in")
        << true << qint64(7)
        << QStringList{"task newest", "local new", "local mid", "task old", "local old"};
    // Local records hold no member id; they must not pass for this member's tasks.
    QTest::newRow("member 0") << true << qint64(0)
                              << QStringList{"local new", "local mid", "local old"};
}

// Fills the store with both kinds of project, opens the section and checks the texts, the stored
// ids, the icons and what a click emits.
void TestStartPageWidget::recentProjectsNewestFirst()
{
    QFETCH(bool, loggedIn);
    QFETCH(qint64, member);
    QFETCH(QStringList, names);
    LocalStorage* storage = GS::instance()->localStorage();
    // A fixed starting point makes the order depend only on the number of days added, not on the
    // time of the run.
    const QDateTime base = QDateTime::fromSecsSinceEpoch(1700000000);
    QHash<QString, int> ids;
    // Keeps the id returned by the store under the project's name, so the expected item data can
    // be built from the expected names. The subtitle file is not created; the project has to be
    // listed all the same.
    const auto local = [&](const QString& name, int days) {
        LocalStorage::ProjectItem item;
        item.name = name;
        item.subtitleFile = QStringLiteral("/tmp/%1.srt").arg(name);
        item.lastModifiedTime = base.addDays(days);
        ids[name] = storage->addLocalProject(item, 0);
    };
    const auto task = [&](const QString& name, qint64 member, int days) {
        LocalStorage::TaskProjectItem item;
        item.name = name;
        item.memberId = member;
        // Gives each task an id of its own: 109, 102 and 120.
        item.taskId = 100 + days;
        item.lastModifiedTime = base.addDays(days);
        ids[name] = storage->addTaskProject(item);
    };
    // Inserted neither by time nor grouped by kind, so a list in order of insertion, or one with
    // all tasks before all local projects, fails. "other member" is the newest of all on day 20
    // and would be at the top if it slipped in.
    local("local old", 1);
    task("task newest", 7, 9);
    local("local new", 5);
    task("task old", 7, 2);
    task("other member", 8, 20);
    local("local mid", 3);

    StartPageWidget page;
    // Member and login are set before the section is opened, because opening it is what fills the
    // list.
    page.setMemberId(member);
    QCOMPARE(page.memberId(), member);
    if (loggedIn)
        GS::instance()->setLoggedIn();
    QSignalSpy opened(&page, &StartPageWidget::tryOpenProject);
    page.showProjectSection();
    QListWidget* projects = list(page, "projectListWidget");
    QCOMPARE(texts(projects), names);
    QStringList expectedIds;
    for (const QString& name : names)
        expectedIds << QString::number(ids.value(name));
    // Each row carries the project's id in the store as text, the same value that tryOpenProject()
    // hands on.
    QCOMPARE(dataOf(projects), expectedIds);
    // Equal cache keys mean that the rows share one icon and do not each hold a separately loaded
    // copy.
    const qint64 iconKey = projects->item(0)->icon().cacheKey();
    for (int row = 0; row < projects->count(); ++row) {
        QCOMPARE(projects->item(row)->icon().cacheKey(), iconKey);
        QCOMPARE(projects->item(row)->sizeHint(), QSize(120, 36));
    }
    QVERIFY(!projects->item(0)->icon().isNull());

    page.show();
    QVERIFY(QTest::qWaitForWindowExposed(&page));
    // Clicks the second row, so a handler that always reported the first project would fail. The
    // signal has to come exactly once.
    const QRect second = projects->visualItemRect(projects->item(1));
    QTest::mouseClick(projects->viewport(), Qt::LeftButton, {}, second.center());
    QCOMPARE(opened.count(), 1);
    QCOMPARE(opened.first().first().toString(), expectedIds.at(1));
}

// Where daylight saving ends the same local hour comes twice; the later instant is newer even
// though its clock time is earlier.
void TestStartPageWidget::recentProjectsAcrossDaylightSaving()
{
    // Has to stay alive while the times are created and the list is sorted, so that local times
    // are those of this zone.
    const TimeZoneOverride berlin("Europe/Berlin");
    LocalStorage* storage = GS::instance()->localStorage();
    const auto add = [storage](const char* name, qint64 seconds) {
        LocalStorage::ProjectItem item;
        item.name = QLatin1String(name);
        item.lastModifiedTime = QDateTime::fromSecsSinceEpoch(seconds);
        storage->addLocalProject(item, 0);
    };
    // The clocks go back at second 1698541200. 1698539400 is 1800 seconds before that, 02:30 in
    // summer time; 1698541800 is 600 seconds after it, 02:10 in winter time. The second is thus
    // 2400 seconds newer, while a comparison of clock times would call it 20 minutes older.
    add("summer 02:30", 1698539400);
    add("winter 02:10", 1698541800);
    add("winter next day", 1698620000);
    add("summer before", 1698500000);
    StartPageWidget page;
    page.showProjectSection();
    QCOMPARE(texts(list(page, "projectListWidget")),
             (QStringList{"winter next day", "winter 02:10", "summer 02:30", "summer before"}));
}

// Nothing is cached: a project removed from the store is gone the next time the section opens.
void TestStartPageWidget::vanishedProjectsLeaveTheList()
{
    LocalStorage* storage = GS::instance()->localStorage();
    StartPageWidget page;
    // Opening the section on an empty store has to give an empty list.
    page.showProjectSection();
    QCOMPARE(list(page, "projectListWidget")->count(), 0);

    LocalStorage::ProjectItem item;
    item.name = QStringLiteral("kept");
    item.lastModifiedTime = QDateTime::currentDateTime();
    const int kept = storage->addLocalProject(item, 0);
    // The same record is stored twice with a new name but the same time, so the order of the two
    // is not defined by their age and only their number is checked below.
    item.name = QStringLiteral("vanishing");
    const int vanishing = storage->addLocalProject(item, 0);
    // Goes through another section, because it is the change to the project entry that reads the
    // store again.
    page.showGuideSection();
    page.showProjectSection();
    QCOMPARE(list(page, "projectListWidget")->count(), 2);

    storage->removeProject(vanishing);
    page.showTutorialSection();
    page.showProjectSection();
    QCOMPARE(texts(list(page, "projectListWidget")), QStringList{"kept"});
    QCOMPARE(dataOf(list(page, "projectListWidget")), QStringList{QString::number(kept)});
}

// A store of 10,000 projects in scrambled time order, every stage, some without a time.
void TestStartPageWidget::tenThousandProjects()
{
    QJsonArray projects;
    // 7919 and 10000 have no common factor, so the 10,000 ids give 10,000 different remainders and
    // no two timed projects share a time. The product reaches at most 79,190,000, which fits an
    // int.
    for (int id = 1; id <= 10000; ++id) {
        QJsonObject project{{"id", id}, {"type", 0}, {"name", QStringLiteral("project %1").arg(id)},
                            {"stage", id % 5}};
        // Leaves ten projects, 1000, 2000 and so on up to 10000, without a time. The count below
        // expects them in the list like the others.
        if (id % 1000 != 0)
            project.insert("last_modified_time", 1600000000 + (id * 7919) % 10000);
        projects.append(project);
    }
    // The folder is deleted when the test returns, so the store has to be switched back to its
    // usual file before that.
    const QTemporaryDir folder;
    const QString file = folder.filePath("local.db");
    QVERIFY(Common::writeFile(file, QJsonDocument(QJsonObject{{"version", "3"}, {"projects", projects}}).toJson()));
    LocalStorage* storage = GS::instance()->localStorage();
    QVERIFY(storage->open(file));

    StartPageWidget page;
    page.showProjectSection();
    // The local variable has the name of the helper function and hides it, hence the call through
    // this.
    QListWidget* list = this->list(page, "projectListWidget");
    QCOMPARE(list->count(), 10000);
    // 7919 * 2321 leaves 9999 modulo 10000: the newest.
    QCOMPARE(list->item(0)->text(), QStringLiteral("project 2321"));
    QCOMPARE(list->item(0)->data(Qt::UserRole).toString(), QStringLiteral("2321"));
    // Twice the newest id gives twice the remainder: 2 * 9999 = 19998, which leaves 9998, one
    // second less than the newest.
    QCOMPARE(list->item(1)->text(), QStringLiteral("project 4642"));

    // The next test starts from the test's own store again.
    QVERIFY(storage->open(GS::localDbPath()));
}

// The rule describes how the service answers, the titles are what the list shows afterwards, and
// the log line marks the moment the answer has been dealt with.
void TestStartPageWidget::tutorials_data()
{
    QTest::addColumn<QJsonObject>("rule");
    QTest::addColumn<QStringList>("titles");
    QTest::addColumn<QString>("logLine");
    // The built-in titles. They are expected in the rows whose log line ends in "error", since a
    // failed request must not change the list.
    const QStringList fixed{"tutorial + FAQ", "use ai to make subtitle", "add timeline and subtitles",
                            "edit subtitle style", "export and make video", "edit subtitle with ass"};
    // An empty rule leaves the service with its own three tutorials.
    QTest::newRow("the stand-in's list")
        << QJsonObject()
        << QStringList{"Stand-in tutorial: first steps", "Stand-in tutorial: timing",
                       "Stand-in tutorial: export"}
        << "ServerRequest::queryTechInfo ok";
    // A refusal inside a readable JSON reply. The next row fails one level lower, with an HTTP
    // status and a body that is not JSON.
    QTest::newRow("refused") << QJsonObject{{"code", 500}, {"desc", "no"}} << fixed
                             << "ServerRequest::queryTechInfo error";
    QTest::newRow("server error") << QJsonObject{{"http_status", 502}, {"raw_body", "bad gateway"}}
                                  << fixed << "ServerRequest::queryTechInfo error";
    // The body breaks off inside a title, so it cannot be parsed although the code before it says
    // success.
    QTest::newRow("cut-off body")
        << QJsonObject{{"raw_body", R"({"code":200,"data":[{"title":"x)"}, {"content_type", "application/json"}}
        << fixed << "ServerRequest::queryTechInfo error";
    QTest::newRow("no answer") << QJsonObject{{"close", true}} << fixed
                               << "ServerRequest::queryTechInfo error";
    // The reply as a whole counts as a success, so the built-in entries go and nothing takes their
    // place.
    QTest::newRow("data not an array") << QJsonObject{{"data", "x"}} << QStringList()
                                       << "ServerRequest::queryTechInfo ok";
    // Each array element gives one row, whatever its type. A title that is a number and an element
    // that is no object both become an empty text, and a wrong "url" does not cost the third entry
    // its title.
    QTest::newRow("members missing or of the wrong type")
        << QJsonObject{{"data", QJsonArray{QJsonObject{{"title", 5}}, "text",
                                           QJsonObject{{"title", "only"}, {"url", QJsonArray()}}}}}
        << QStringList{"", "", "only"} << "ServerRequest::queryTechInfo ok";
}

// Six entries at once; the service's entries replace them, a failure keeps them.
void TestStartPageWidget::tutorials()
{
    QFETCH(QJsonObject, rule);
    QFETCH(QStringList, titles);
    QFETCH(QString, logLine);
    // The rule has to be in place, and the log has to be recording, before the section is opened
    // and sends its request.
    service.setReply("/mainpage/queryTechInfo", rule);
    MessageLog log;
    StartPageWidget page;
    page.showTutorialSection();
    QListWidget* tutorials = list(page, "tutorialListWidget");
    // Read before the event loop runs again, so no answer can have arrived: these are the built-in
    // entries the user sees while waiting.
    QCOMPARE(tutorials->count(), 6);
    const QString main = kMain;
    QCOMPARE(tutorials->item(0)->text(), QStringLiteral("tutorial + FAQ"));
    // The first built-in address is in a folder of its own; the remaining five share the tutorial
    // folder checked in the loop.
    QCOMPARE(tutorials->item(0)->data(Qt::UserRole).toString(), main + "/html/qelt/index.html");
    for (const QString& address : dataOf(tutorials).mid(1))
        QVERIFY2(address.startsWith(main + "/html/tutorial/") && address.endsWith(".html"),
                 qPrintable(address));

    waitForLogLine(log, logLine);
    QCOMPARE(texts(tutorials), titles);
    // The addresses are checked only for the service's own list, where they start with its web
    // address and not with kMain.
    if (rule.isEmpty())
        QCOMPARE(dataOf(tutorials).first(), service.webUrl() + "/html/tutorial/first-steps.html");
    // When the connection is closed without an answer, the service sees the request twice; in the
    // other cases it sees it once.
    QCOMPARE(service.requestsTo("/mainpage/queryTechInfo").size(), rule.contains("close") ? 2 : 1);
}

// http and https addresses have to reach the desktop unchanged. For the other rows nothing at all
// may be opened.
void TestStartPageWidget::tutorialClickOpensOnlyWebPages_data()
{
    QTest::addColumn<QString>("url");
    QTest::addColumn<QStringList>("opened");
    QTest::newRow("https") << "https://127.0.0.1:9/t.html" << QStringList{"https://127.0.0.1:9/t.html"};
    QTest::newRow("http") << "http://127.0.0.1:9/t" << QStringList{"http://127.0.0.1:9/t"};
    QTest::newRow("local file") << "file:///etc/passwd" << QStringList();
    QTest::newRow("other scheme") << "ms-settings:privacy" << QStringList();
    QTest::newRow("empty") << "" << QStringList();
}

void TestStartPageWidget::tutorialClickOpensOnlyWebPages()
{
    QFETCH(QString, url);
    QFETCH(QStringList, opened);
    service.setReply("/mainpage/queryTechInfo",
                     QJsonObject{{"data", QJsonArray{QJsonObject{{"title", "t"}, {"url", url}}}}});
    // Created before the page, so that the click below cannot open a real browser.
    DesktopRecorder desktop;
    MessageLog log;
    StartPageWidget page;
    page.resize(1200, 800);
    page.show();
    QVERIFY(QTest::qWaitForWindowExposed(&page));
    page.showTutorialSection();
    // Until this line appears the list holds the six built-in entries, and the click would hit one
    // of those. The count of 1 then confirms that the service's entry has replaced them.
    waitForLogLine(log, "ServerRequest::queryTechInfo ok");
    QListWidget* tutorials = list(page, "tutorialListWidget");
    QCOMPARE(tutorials->count(), 1);
    QTest::mouseClick(tutorials->viewport(), Qt::LeftButton, {},
                      tutorials->visualItemRect(tutorials->item(0)).center());
    QCOMPARE(desktop.opened, opened);
}

// Page 1 at first, "prev" on it asks nothing, "next" past the end keeps the page, and choosing
// the section again asks for the kept page.
void TestStartPageWidget::noticePaging()
{
    MessageLog log;
    StartPageWidget page;
    QListWidget* notices = list(page, "noticeListWidget");
    auto* label = part<QLabel>(page, "noticePageLabel");
    page.showNoticeSection();
    // The service has 25 notices and the page asks for 20 at a time, which gives a full first
    // page, a second one of 5 and an empty third.
    QTRY_COMPARE(notices->count(), 20);
    QCOMPARE(label->text(), QStringLiteral("1th page"));
    QCOMPARE(notices->item(0)->text(), QStringLiteral("Notice 1"));
    QJsonArray requests = service.requestsTo("/mainpage/queryNotice");
    QCOMPARE(requests.size(), 1);
    QCOMPARE(FakeService::field(requests.at(0), "form", "pageSize"), QStringLiteral("20"));
    QCOMPARE(FakeService::field(requests.at(0), "form", "pageNo"), QStringLiteral("1"));
    // Each row keeps its whole notice as JSON text, from which a click later takes its action.
    // Compact form is required: one line without breaks.
    const QJsonObject first = QJsonDocument::fromJson(notices->item(0)->data(Qt::UserRole).toString().toUtf8()).object();
    QCOMPARE(first.value("title").toString(), QStringLiteral("Notice 1"));
    QCOMPARE(first.value("actionType").toInt(), 1);
    QVERIFY(!notices->item(0)->data(Qt::UserRole).toString().contains('\n'));

    // The message appears without waiting for the service. That nothing was asked is proved
    // further down, where the list of page numbers has no extra entry.
    part<QPushButton>(page, "prevNoticeButton")->click();
    QCOMPARE(toasts(page), QStringList{"no prev page."});
    QCOMPARE(page.findChild<QDialog*>()->minimumSize(), QSize(200, 80));

    log.clear();
    part<QPushButton>(page, "nextNoticeButton")->click();
    // The second page replaces the first and is not added to it. Its last row is number 20 + 5 =
    // 25.
    QTRY_COMPARE(notices->count(), 5);
    QCOMPARE(label->text(), QStringLiteral("2th page"));
    QCOMPARE(notices->item(4)->text(), QStringLiteral("Notice 25"));

    log.clear();
    // Removes the "no prev page." toast, which would otherwise still be found by toasts() and
    // spoil the next comparison.
    qDeleteAll(page.findChildren<QDialog*>(QString(), Qt::FindDirectChildrenOnly));
    // Page 3 really is requested; only its empty answer shows that there is no more. The label and
    // the five rows of page 2 have to survive it.
    part<QPushButton>(page, "nextNoticeButton")->click();
    waitForLogLine(log, "ServerRequest::queryNotice ok");
    QCOMPARE(toasts(page), QStringList{"no next page."});
    QCOMPARE(label->text(), QStringLiteral("2th page"));
    QCOMPARE(notices->count(), 5);

    log.clear();
    page.showGuideSection();
    page.showNoticeSection();
    waitForLogLine(log, "ServerRequest::queryNotice ok");
    requests = service.requestsTo("/mainpage/queryNotice");
    QStringList pages;
    for (const QJsonValue& request : requests) {
        QCOMPARE(FakeService::field(request, "form", "pageSize"), QStringLiteral("20"));
        pages << FakeService::field(request, "form", "pageNo");
    }
    // First opening, "next", "next" past the end, and the section chosen again. The last request
    // is for page 2 and not 3, so an empty page is not remembered as the current one.
    QCOMPARE(pages, (QStringList{"1", "2", "3", "2"}));
    QCOMPARE(label->text(), QStringLiteral("2th page"));

    // Back to the first page and once more past its start.
    log.clear();
    part<QPushButton>(page, "prevNoticeButton")->click();
    QTRY_COMPARE(notices->count(), 20);
    QCOMPARE(label->text(), QStringLiteral("1th page"));
    qDeleteAll(page.findChildren<QDialog*>(QString(), Qt::FindDirectChildrenOnly));
    part<QPushButton>(page, "prevNoticeButton")->click();
    QCOMPARE(toasts(page), QStringList{"no prev page."});
    // The four requests listed above and one for going back to page 1. The last "prev" adds none.
    QCOMPARE(service.requestsTo("/mainpage/queryNotice").size(), 5);
}

// The last column separates two outcomes that both leave the list empty: a failed request brings
// no toast here, while a successful reply without usable notices is treated like a page past the
// end.
void TestStartPageWidget::badNoticeRepliesLeaveTheListEmpty_data()
{
    QTest::addColumn<QJsonObject>("rule");
    QTest::addColumn<QString>("logLine");
    QTest::addColumn<bool>("emptyToast");
    QTest::newRow("refused") << QJsonObject{{"code", 500}, {"desc", "no"}}
                             << "ServerRequest::queryNotice error" << false;
    QTest::newRow("cut-off body")
        << QJsonObject{{"raw_body", R"({"code":200,"data":{"list":[{"tit)"}, {"content_type", "application/json"}}
        << "ServerRequest::queryNotice error" << false;
    QTest::newRow("no answer") << QJsonObject{{"close", true}} << "ServerRequest::queryNotice error"
                               << false;
    QTest::newRow("data missing") << QJsonObject{{"json", QJsonObject{{"code", 200}}}}
                                  << "ServerRequest::queryNotice ok" << true;
    QTest::newRow("list not an array") << QJsonObject{{"data", QJsonObject{{"list", "x"}}}}
                                       << "ServerRequest::queryNotice ok" << true;
    QTest::newRow("data an array") << QJsonObject{{"data", QJsonArray{1, 2}}}
                                   << "ServerRequest::queryNotice ok" << true;
}

// Opens the section for the first time, with no earlier page to fall back on, so an unchanged
// label and an empty list show that the reply left no trace.
void TestStartPageWidget::badNoticeRepliesLeaveTheListEmpty()
{
    QFETCH(QJsonObject, rule);
    QFETCH(QString, logLine);
    QFETCH(bool, emptyToast);
    service.setReply("/mainpage/queryNotice", rule);
    MessageLog log;
    StartPageWidget page;
    page.showNoticeSection();
    waitForLogLine(log, logLine);
    QCOMPARE(list(page, "noticeListWidget")->count(), 0);
    QCOMPARE(part<QLabel>(page, "noticePageLabel")->text(), QStringLiteral("nth page"));
    QCOMPARE(toasts(page), emptyToast ? QStringList{"no next page."} : QStringList());
}

// The row data holds the notice as the page stores it. "urls" is what tryOpenUrl() has to emit,
// and "box" is either empty or the title and text of the message box.
void TestStartPageWidget::noticeClicks_data()
{
    QTest::addColumn<QString>("data");
    QTest::addColumn<QStringList>("urls");
    QTest::addColumn<QStringList>("box");
    // Type 1 shows the content. The page to forward to is present but must not be opened.
    QTest::newRow("show the text")
        << R"({"actionType":1,"title":"Maintenance","content":"Down at 3","forwardPage":"x"})"
        << QStringList() << QStringList{"Maintenance", "Down at 3"};
    QTest::newRow("open the page")
        << R"({"actionType":2,"title":"New","content":"c","forwardPage":"http://127.0.0.1:9/n"})"
        << QStringList{"http://127.0.0.1:9/n"} << QStringList();
    QTest::newRow("other type") << R"({"actionType":3,"title":"t","forwardPage":"x"})"
                                << QStringList() << QStringList();
    // The type has to be a JSON number. The text "2" is not converted, so the click does nothing.
    QTest::newRow("type as text") << R"({"actionType":"2","forwardPage":"x"})" << QStringList()
                                  << QStringList();
    QTest::newRow("no type") << R"({"title":"t","forwardPage":"x"})" << QStringList() << QStringList();
    // A notice that cannot be parsed has to leave the click without effect.
    QTest::newRow("not JSON") << "{\"actionType\":2," << QStringList() << QStringList();
}

void TestStartPageWidget::noticeClicks()
{
    QFETCH(QString, data);
    QFETCH(QStringList, urls);
    QFETCH(QStringList, box);
    // One notice is enough to get a row that can be clicked. Its data is then replaced by the case
    // under test, which makes it possible to try text that is not valid JSON and that a normal
    // reply could not bring into the list.
    service.setReply("/mainpage/queryNotice", noticeList({QJsonObject{{"title", "placeholder"}}}));
    StartPageWidget page;
    page.resize(1200, 800);
    page.show();
    QVERIFY(QTest::qWaitForWindowExposed(&page));
    QSignalSpy opened(&page, &StartPageWidget::tryOpenUrl);
    page.showNoticeSection();
    QListWidget* notices = list(page, "noticeListWidget");
    QTRY_COMPARE(notices->count(), 1);
    notices->item(0)->setData(Qt::UserRole, data);
    QTest::mouseClick(notices->viewport(), Qt::LeftButton, {},
                      notices->visualItemRect(notices->item(0)).center());

    QStringList emitted;
    for (const QList<QVariant>& arguments : opened)
        emitted << arguments.first().toString();
    QCOMPARE(emitted, urls);
    // Checked in every row together with the emitted addresses, so an action that did both, or the
    // wrong one, fails.
    QCOMPARE(m_boxes.size(), box.isEmpty() ? 0 : 1);
    if (!box.isEmpty()) {
        const Common::MessageBoxRequest& request = m_boxes.first();
        QCOMPARE(request.title, box.at(0));
        QCOMPARE(request.text, box.at(1));
        QCOMPARE(request.icon, QMessageBox::Information);
        // The page itself is the parent, which ties the box to the right window.
        QCOMPARE(request.parent, &page);
        QCOMPARE(request.buttons.size(), 1);
        QCOMPARE(request.buttons.first().standardButton, QMessageBox::Ok);
    }
}

// Closes the page while two answers are still on their way. The answers must be handled without
// touching the deleted page.
void TestStartPageWidget::replyAfterThePageIsGone()
{
    // The delay of 300 ms leaves time to delete the page between the arrival of the requests and
    // the replies.
    for (const char* path : {"/mainpage/queryNotice", "/mainpage/queryTechInfo"})
        service.setReply(path, QJsonObject{{"hang_ms", 300}, {"data", QJsonArray()}});
    MessageLog log;
    auto* page = new StartPageWidget;
    page->showNoticeSection();
    page->showTutorialSection();
    // Waits until both requests have reached the service, so that the deletion falls between
    // question and answer and not before the question was sent.
    QTRY_COMPARE(service.requests("api").size(), 2);
    delete page;
    // The log lines show that the answers really came in after the deletion; without them the test
    // could end before the interesting moment.
    waitForLogLine(log, "ServerRequest::queryNotice ok");
    waitForLogLine(log, "ServerRequest::queryTechInfo ok");
}

// The column count depends on the width of the page. The horizontal bar is expected only where not
// even one card of minimum width fits.
void TestStartPageWidget::guideLayout_data()
{
    QTest::addColumn<QSize>("pageSize");
    QTest::addColumn<int>("columns");
    QTest::addColumn<bool>("horizontalBar");
    QTest::newRow("wide: four columns share the width") << QSize(2600, 2000) << 4 << false;
    QTest::newRow("a maximised window on 1920 x 1080") << QSize(1920, 1000) << 3 << false;
    QTest::newRow("the first-start size on 1366 x 768") << QSize(1366, 700) << 2 << false;
    QTest::newRow("narrower than one card: a scroll bar") << QSize(600, 700) << 1 << true;
}

// The cards stand in as many columns as fit whole, in reading order, the hidden one left out.
void TestStartPageWidget::guideLayout()
{
    QFETCH(QSize, pageSize);
    QFETCH(int, columns);
    QFETCH(bool, horizontalBar);
    StartPageWidget page;
    page.resize(pageSize);
    page.show();
    QVERIFY(QTest::qWaitForWindowExposed(&page));
    page.showProjectSection();
    page.showGuideSection();
    // Lets the pending layout and resize events run, so the sizes read below are the final ones.
    QApplication::processEvents();

    auto* area = part<QScrollArea>(page, "scrollArea");
    const int width = area->width();
    const int height = area->height();
    auto* first = part<GuideSubWidget>(page, "subWidget1");
    // The columns share what is left of the width after 180 pixels, rounded down, but a card never
    // gets narrower than its minimum. With a width of 1900 and 3 columns that is 1720 / 3 = 573.
    // The content is then 3 * 573 + 180 = 1899 wide and fits without a horizontal bar.
    const int cardWidth = std::max(first->minimumCardWidth(), (width - 180) / columns);
    QCOMPARE(cardWidth == first->minimumCardWidth(), horizontalBar);
    const int cardHeight = first->cardHeightForWidth(cardWidth);
    // Nine visible cards divided by the columns, rounded up: 4 or 3 columns give 3 rows, 2 columns
    // give 5, and 1 column gives 9.
    const int rows = (9 + columns - 1) / columns;

    QWidget* content = part<QWidget>(page, "guideScrollAreaWidget");
    // From three rows on, each further row adds its cards and a gap of 60. Five rows give 5 card
    // heights + 120, to which the height of frame_5 and 160 are added.
    const int contentHeight =
        rows * cardHeight + (rows - 3) * 60 + part<QWidget>(page, "frame_5")->height() + 160;
    QCOMPARE(content->size(), QSize(columns * cardWidth + 180, contentHeight));
    // The scroll area is set to resize its content, so the content needs a fixed size to keep the
    // calculated one.
    QCOMPARE(content->minimumSize(), content->maximumSize());
    QCOMPARE(area->horizontalScrollBar()->isVisible(), horizontalBar);
    QCOMPARE(columns * cardWidth + 180 > width, horizontalBar);
    QCOMPARE(area->verticalScrollBar()->isVisible(), contentHeight > height);

    // Card 9 is missing and card 10 moves up into its place, so no gap is left in the grid.
    const QList<int> shownCards = {1, 2, 3, 4, 5, 6, 7, 8, 10};
    for (int place = 0; place < shownCards.size(); ++place) {
        auto* widget = part<GuideSubWidget>(
            page, qPrintable(QStringLiteral("subWidget%1").arg(shownCards.at(place))));
        // With 3 columns, card 5 has place 4: column 1 and row 1. Its corner is then at x = 45 +
        // cardWidth + 24 and y = 16 + cardHeight + 60.
        const QPoint corner(45 + (place % columns) * (cardWidth + 24),
                            16 + (place / columns) * (cardHeight + 60));
        QCOMPARE(widget->geometry(), QRect(corner, QSize(cardWidth, cardHeight)));
        QVERIFY(widget->isVisible());
        // The viewport is narrower than the area when the vertical bar is showing, so this also
        // checks that the bar does not cover the last column.
        if (!horizontalBar)
            QVERIFY(widget->geometry().right() < area->viewport()->width());
    }
    QVERIFY(!part<GuideSubWidget>(page, "subWidget9")->isVisible());

    // The text-to-speech card stays hidden through further resizes.
    page.resize(pageSize + QSize(37, 11));
    QApplication::processEvents();
    QVERIFY(!part<GuideSubWidget>(page, "subWidget9")->isVisible());
}

void TestStartPageWidget::guideLinks_data()
{
    QTest::addColumn<int>("card");
    QTest::addColumn<QString>("control");
    QTest::addColumn<int>("linkType");
    // One entry per card, in card order: the type for picture and title, then those for the first
    // and the second link button. 0 stands for a button that is not offered. Card 1, for example,
    // gives 2 for its picture and title, 12 for its first link and 26 for its second.
    const QList<QList<int>> links = {{2, 12, 26}, {1, 11, 0}, {8, 17, 0}, {6, 16, 0}, {4, 14, 0},
                                     {5, 15, 0},  {3, 13, 0}, {7, 0, 0},  {9, 18, 29}, {10, 0, 0}};
    for (int card = 1; card <= 10; ++card) {
        const QList<int>& types = links.at(card - 1);
        const QString name = QStringLiteral("card %1 ").arg(card);
        QTest::newRow(qPrintable(name + "picture")) << card << "imgLabel" << types.at(0);
        QTest::newRow(qPrintable(name + "title")) << card << "titleLabel" << types.at(0);
        QTest::newRow(qPrintable(name + "first link")) << card << "link1Button" << types.at(1);
        QTest::newRow(qPrintable(name + "second link")) << card << "link2Button" << types.at(2);
    }
    // Pairs of card and type for the "View all" links in the descriptions. The type is also the
    // link's address: the pair 2 and 21 is the link "#21" on card 2.
    const QList<QPair<int, int>> anchors = {{1, 19}, {1, 20}, {2, 21}, {2, 22}, {3, 23}, {4, 24}};
    for (const auto& [card, type] : anchors)
        QTest::newRow(qPrintable(QStringLiteral("card %1 View all #%2").arg(card).arg(type)))
            << card << QStringLiteral("#%1").arg(type) << type;
}

// Every link of every card reaches tryOpenGuideLink with its value; a link of type 0 is not
// offered at all.
void TestStartPageWidget::guideLinks()
{
    QFETCH(int, card);
    QFETCH(QString, control);
    QFETCH(int, linkType);
    StartPageWidget page;
    page.resize(2000, 1400);
    page.show();
    QVERIFY(QTest::qWaitForWindowExposed(&page));
    // The name of the control decides how it is triggered below: "#" for a link in the
    // description, "link" for a button, and anything else for a label.
    auto* widget = part<GuideSubWidget>(page, qPrintable(QStringLiteral("subWidget%1").arg(card)));
    QSignalSpy links(&page, &StartPageWidget::tryOpenGuideLink);
    if (control.startsWith('#')) {
        auto* description = widget->findChild<QLabel*>("describeLabel");
        const QString anchor = QStringLiteral("<a style='color:#3b96ec' href=\"%1\">View all</a>").arg(control);
        QVERIFY2(description->text().contains(anchor), qPrintable(description->text()));
        // Emits the label's signal directly, so the test does not depend on where the link ends up
        // in the wrapped text. The check before it makes sure that the link is really there.
        emit description->linkActivated(control);
    } else if (control.startsWith("link")) {
        auto* button = widget->findChild<QPushButton*>(control);
        // Asks whether the button would show if its card did. That gives the right answer for card
        // 9 too, which is hidden as a whole.
        QCOMPARE(button->isVisibleTo(widget), linkType != 0);
        if (linkType == 0)
            return;
        QVERIFY(button->text().endsWith(">>"));
        button->click();
    } else {
        auto* label = widget->findChild<QLabel*>(control);
        // Card 9 is not on the screen and cannot receive a real mouse click, so the clicked()
        // method of its label is called by name.
        if (card != 9)
            QTest::mouseClick(label, Qt::LeftButton);
        else
            QMetaObject::invokeMethod(label, "clicked");
    }
    // Exactly one emission per action, so a picture or title connected twice would fail.
    QCOMPARE(links.count(), 1);
    QCOMPARE(int(links.first().first().value<GuideSubLinkType>()), linkType);
}

// An empty answer is what the file chooser gives when the user cancels; in that case no signal may
// follow.
void TestStartPageWidget::openFile_data()
{
    QTest::addColumn<QStringList>("answer");
    QTest::addColumn<QStringList>("emitted");
    QTest::newRow("chosen") << QStringList{"/tmp/film.mkv"} << QStringList{"/tmp/film.mkv"};
    QTest::newRow("cancelled") << QStringList() << QStringList();
}

void TestStartPageWidget::openFile()
{
    QFETCH(QStringList, answer);
    QFETCH(QStringList, emitted);
    QList<Common::FileChooserRequest> asked;
    // Takes the place of the file dialog and returns at once. It refers to local variables, so
    // cleanup() removes it after the test.
    Common::setFileChooserHandler([&](const Common::FileChooserRequest& request) {
        asked << request;
        return answer;
    });
    StartPageWidget page;
    QSignalSpy files(&page, &StartPageWidget::tryOpenFile);
    page.showProjectSection();
    part<QPushButton>(page, "openFileButton")->click();
    QCOMPARE(asked.size(), 1);
    QCOMPARE(asked.first().kind, Common::FileChooserRequest::OpenFile);
    QCOMPARE(asked.first().parent, &page);
    QCOMPARE(asked.first().caption, QStringLiteral("video or subtitle file"));
    // The page leaves both the starting folder and the filter empty and does not choose a value of
    // its own.
    QVERIFY(asked.first().directory.isEmpty());
    QVERIFY(asked.first().filter.isEmpty());
    QStringList got;
    for (const QList<QVariant>& arguments : files)
        got << arguments.first().toString();
    QCOMPARE(got, emitted);
}

// ZORVUE_SCREENSHOT_DIR keeps pictures of the guide and the notices for a reviewer.
void TestStartPageWidget::screenshots()
{
    // The style sheet applies to the whole application, not just to this page, and is therefore
    // cleared again at the end.
    qApp->setStyleSheet(Common::readTextFile(QStringLiteral(":/qss/app.qss")));
    StartPageWidget page;
    page.resize(1600, 900);
    page.show();
    QVERIFY(QTest::qWaitForWindowExposed(&page));
    page.showGuideSection();
    QApplication::processEvents();
    const QImage guide = page.grab().toImage();
    page.showNoticeSection();
    // The picture is taken only when the notices have arrived; otherwise it would show an empty
    // list.
    QTRY_COMPARE(list(page, "noticeListWidget")->count(), 20);
    const QImage notices = page.grab().toImage();
    // The image size is in device pixels, so it equals the page size at a scale factor of 1.
    QCOMPARE(guide.size(), QSize(1600, 900));
    // Two different pictures prove that the second section was really drawn. This is checked even
    // when no folder is set.
    QVERIFY(guide != notices);
    const QString folder = qEnvironmentVariable("ZORVUE_SCREENSHOT_DIR");
    if (!folder.isEmpty()) {
        // The folder has to exist already, since saving an image does not create it; a failed save
        // fails the test.
        QVERIFY(guide.save(folder + QStringLiteral("/startpage_guide.png")));
        QVERIFY(notices.save(folder + QStringLiteral("/startpage_notices.png")));
    }
    qApp->setStyleSheet(QString());
}

// Creates the QApplication and runs the tests. The include after it is needed because the two
// classes with Q_OBJECT are declared in this source file and not in a header.
QTEST_MAIN(TestStartPageWidget)

#include "tst_startpagewidget.moc"
