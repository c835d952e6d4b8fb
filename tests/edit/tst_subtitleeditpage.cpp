// The edit page shell: its form, the project-state rules of its controls, its layout state, the
// callback of the undo commands, and the toolbar and ribbon. Every box goes through a recording
// host; a real modal box fails the test.

#include "Frames/cloud/subunitcontainer.h"
#include "Frames/cloud/subunitwidget.h"
#include "Frames/edit/editpagehost.h"
#include "Frames/edit/editpagewindow.h"
#include "Frames/edit/subtitleeditpage.h"
#include "Frames/termbase/matchedtermdialog.h"
#include "core/common_files.h"
#include "core/globalsettings.h"
#include "core/localstorage.h"
#include "project/projectmanage.h"
#include "table/modifysubtitlecommand.h"
#include "table/subtitletablemodel.h"
#include "table/subtitletableview.h"
#include "tests/support/catchrealboxes.h"
#include "timeline/axiscontainer.h"
#include "timeline/axispanelwave.h"
#include "timeline/axispanelwavebyframe.h"
#include "widgets/common_boxes.h"
#include "widgets/common_filechooser.h"
#include "widgets/qxtglobalshortcut.h"
#include "widgets/ribbonbuttongroup.h"

#include <QAbstractButton>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QMetaMethod>
#include <QPlainTextEdit>
#include <QSignalSpy>
#include <QSplitter>
#include <QStackedWidget>
#include <QTemporaryDir>

#include <functional>
#include <utility>
#include <QTimer>
#include <QToolButton>
#include <QTranslator>
#include <QUndoStack>
#include <QtTest>

namespace {

using GS = GlobalSettings;

// Box texts, titles and toasts pile up here in call order, so a test can compare whole lists and
// thereby also show that nothing extra came up. The page keeps a pointer to this object, and
// init() resets it by assigning a fresh value to the same object, which leaves that pointer valid.
class RecordingHost : public EditPageHost
{
public:
    // The texts go into the lists before the hook runs, so a box raised from inside the hook is
    // listed after the one that is still up. The tick state is written whether or not a box is
    // accepted, and an empty answer queue gives -1.
    int messageBox(const Common::MessageBoxRequest& request) override
    {
        boxes << request.text;
        titles << request.title;
        if (request.checkBoxState)
            *request.checkBoxState = tickCheckBox;
        // The hook is moved out and the member emptied before the call. Were it called in place, a
        // second box raised while it runs would start it again.
        if (duringBox)
            std::exchange(duringBox, {})();
        return answers.isEmpty() ? -1 : answers.takeFirst();
    }
    // An empty list stands for a chooser that was left without a choice.
    QStringList chooseFiles(const Common::FileChooserRequest&) override { return {}; }
    void toast(QWidget*, const QString& text, const QSize&, int) override { toasts << text; }
    // The project dialog is logged in the same list as the message boxes under a fixed text, so a
    // test can count it there. Returning false means that no project was made, and the info
    // argument stays untouched.
    bool newProject(const QString&, NewProjectInfo&, QWidget*) override
    {
        boxes << QStringLiteral("new project dialog");
        return false;
    }

    QStringList boxes;
    QStringList titles;
    QStringList toasts;
    // Taken from the front, one for each message box. A test that expects several boxes queues the
    // answers in the order in which the boxes appear.
    QList<int> answers;
    bool tickCheckBox = false;
    // Runs once, while the next box is up.
    std::function<void()> duringBox;
};

// Keeps the models bound to it and the order of the periodic-task calls. The remaining requests do
// nothing, so a test of the page needs no real main window.
class RecordingWindow : public EditPageWindow
{
public:
    void bindSubtitleModel(SubtitleTableModel* model) override { bound << model; }
    void setHighlightConditionsProvider(const HighlightConditionsProvider&) override {}
    void setVisibleRows(int, int) override {}
    void requestCutForWords() override {}
    // Records whether a callable was handed over or an empty one, which is how a task is
    // withdrawn. The task itself is neither kept nor run.
    void setPeriodicTask(std::function<void()> task) override
    {
        calls << (task ? QStringLiteral("task") : QStringLiteral("no task"));
    }
    void setPeriodicTaskActive(bool active) override
    {
        calls << (active ? QStringLiteral("active") : QStringLiteral("inactive"));
    }

    QList<SubtitleTableModel*> bound;
    QStringList calls;
};

// Reads how many connections a signal has, which QObject keeps to itself.
struct ReceiverCount : QObject {
    static int of(QObject* sender, const QMetaMethod& signal)
    {
        // QObject::receivers() expects the form that the SIGNAL() macro builds: a code digit
        // followed by the normalized signature. The bare signature would not be recognised as a
        // signal.
        const QByteArray name = QByteArray::number(QSIGNAL_CODE) + signal.methodSignature();
        return static_cast<ReceiverCount*>(sender)->receivers(name.constData());
    }
};

// The search goes through the whole object tree, so a name is found at whatever depth the form
// places it. Without a template argument the result is a plain QWidget, which is enough for checks
// of visibility, enabled state and parent.
template <typename T = QWidget>
T* child(QObject& page, const char* name)
{
    return page.findChild<T*>(QLatin1String(name));
}

// The program's English wording, installed for one test only: the other tests read the source
// texts.
struct EnglishWording {
    // A constructor cannot fail a test by itself, so the result of the load is kept for the test
    // to verify. Build this before the page whose texts are to be English: the page from init()
    // already exists by then, which is why the English tests create one of their own.
    EnglishWording()
    {
        loaded = translator.load(QStringLiteral(":/translations/zorvue_en"));
        QCoreApplication::installTranslator(&translator);
    }
    ~EnglishWording() { QCoreApplication::removeTranslator(&translator); }
    QTranslator translator;
    bool loaded = false;
};

// Keys under which toolbarButton() finds a button. Eleven of the thirteen contain an underscore,
// so a button that still shows its raw key instead of wording is caught by looking for that
// character.
const char* const kToolbarKeys[] = {"new_project",     "open_project", "save_project",
                                    "undo",            "redo",         "open_subtitle",
                                    "append_subtitle", "open_text",    "open_blank_video",
                                    "open_video",      "close_video",  "cloud_info",
                                    "cloud_file"};

// Brings suffixes to one form with a leading dot: "srt" becomes ".srt", while ".srt" stays as it
// is. The filter test appends them directly to a file name, where a missing dot would give
// "clipsrt".
QStringList dotted(const QStringList& suffixes)
{
    QStringList out;
    for (const QString& suffix : suffixes)
        out << (suffix.startsWith(QLatin1Char('.')) ? suffix : QLatin1Char('.') + suffix);
    return out;
}

} // namespace

// QtTest runs the private slots in the order of their declaration and calls init() and cleanup()
// around each data row, not just around each function. Every row therefore starts with a new page
// and an empty recorder, while the settings singleton lives on through the whole run.
class TestSubtitleEditPage : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void constructsWithoutAnyBox();
    void formObjects_data();
    void formObjects();
    void stacksHoldTheirPagesInOrder();
    void everyNamedSlotIsBound();
    void everyImageResolves();
    void uiState_data();
    void uiState();
    void currentFileShowsPathTitleAndDates();
    void languageLabels();
    void renderedIntervalActsAtOnce();
    void charCountRuleRecountsTheRows();
    void archivesOlderThanAMonthGo();
    void layoutStateRoundTrip();
    void unreadableLayoutStateKeepsThePage_data();
    void unreadableLayoutStateKeepsThePage();
    void layoutModeMovesTheEditors();
    void returnInTheTableFocusesAnEditBox_data();
    void returnInTheTableFocusesAnEditBox();
    void callbackAnswers();
    void serverTimesOfOnlineLines_data();
    void serverTimesOfOnlineLines();
    void guards_data();
    void guards();
    void loginGuardOffersTheLogin();
    void taskIdAndToken_data();
    void taskIdAndToken();
    void ribbonSwitchesPanelsAndColumns();
    void ribbonCollapseAndForcedSwitch();
    void smartBaseHidesTheMatchedTerms();
    void exportMenuAndUndoActions();
    void welcomeBox_data();
    void welcomeBox();
    void welcomeBoxWaitsForTheOpen();
    void periodicTaskFollowsTheEditTabs();
    void secondMainWindowChangesNothing();
    void commandsSwitchToTheirPartFirst();
    void partRowRangesFollowTheRowCount();
    void overlayCentresBelowTheRuler_data();
    void overlayCentresBelowTheRuler();
    void hoverHotKeysNeverOutliveTheHover();
    void englishToolbarReadsAsWords();
    void fileFiltersParseAsQtFilters_data();
    void fileFiltersParseAsQtFilters();
    void toolbarFitsTheWindow_data();
    void toolbarFitsTheWindow();

private:
    RecordingHost m_host;
    // Created by init() and deleted by cleanup(), so it is valid inside a test function and null
    // between tests.
    SubtitleEditPage* m_page = nullptr;
    // Handed to catchRealBoxes() once for the whole run, emptied before each test and checked
    // after it.
    QStringList m_realBoxes;
};

// Runs once, before the first init(), which already writes to the settings and builds a page on
// top of them.
void TestSubtitleEditPage::initTestCase()
{
    GS::instance()->init();
    catchRealBoxes(m_realBoxes);
}

void TestSubtitleEditPage::init()
{
    // The settings outlive the page, so login state, languages and values left by an earlier test
    // would leak into this one. They are reset before the page is built, so that its constructor
    // already meets the defaults.
    GS* settings = GS::instance();
    settings->setLoggedOut();
    settings->translationProperty = TranslationProperty();
    settings->setValue(GS::TranslationEditUp, QStringLiteral("0"));
    m_realBoxes.clear();
    // The recorder is attached once the constructor has returned, so its lists cover what happens
    // from that point on.
    m_host = RecordingHost();
    m_page = new SubtitleEditPage;
    m_page->setHost(&m_host);
}

// The page goes first and the list is checked afterwards, so a real box raised while the page is
// being destroyed fails the test too.
void TestSubtitleEditPage::cleanup()
{
    delete m_page;
    m_page = nullptr;
    QVERIFY2(m_realBoxes.isEmpty(), qPrintable(m_realBoxes.join('|')));
}

void TestSubtitleEditPage::constructsWithoutAnyBox()
{
    QVERIFY(m_host.boxes.isEmpty());
    QVERIFY(m_host.toasts.isEmpty());
    // The page is not shown here, so isVisible() would be false for each widget and prove nothing.
    // isHidden() tells whether the widget itself was hidden explicitly.
    for (const char* name :
         {"zvumlConvertFrame", "fontButton", "prevDialogButton", "nextDialogButton",
          "hideDialogSettingButton", "axisVScaleSlider", "cloneTrackButton",
          "smartDubbingNewButton", "bottomFrame", "label", "label_2", "locateAxisFlagButton",
          "videoFrameEdit", "labelConvert", "labelPlayRes", "convertButton",
          "cloudTermBaseMoreButton"})
        QVERIFY2(child(*m_page, name)->isHidden(), name);
    QVERIFY(child<QTableView>(*m_page, "tableView")->verticalHeader()->isHidden());
    QVERIFY(!child(*m_page, "toolFrame")->isHidden());
    QVERIFY(child<QToolButton>(*m_page, "editGroupButton")->isChecked());
    // No translator is installed in this test, so the labels carry the source texts.
    QCOMPARE(child<QLabel>(*m_page, "label_subtitle_path")->text(), QStringLiteral("<subtitle empty>"));
    QCOMPARE(child<QLabel>(*m_page, "label_video_path")->text(), QStringLiteral("<video empty>"));
    QVERIFY(!m_page->toolbarButton("Remove project")->isEnabled());
    QVERIFY(!m_page->toolbarButton("close_video")->isEnabled());
    QVERIFY(!m_page->isModified());
}

void TestSubtitleEditPage::formObjects_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("className");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("toolTip");
    // The object name doubles as the row's tag. A text or tool tip left out becomes an empty
    // string, and the tool tip is compared in any case, so leaving it out asserts that the widget
    // has none.
    auto row = [](const char* name, const char* cls, const char* text = "", const char* tip = "") {
        QTest::newRow(name) << name << cls << text << tip;
    };
    row("toolFrame", "QFrame");
    row("projectGroup", "RibbonButtonGroup");
    row("loginButton", "LoginButton");
    row("baseSplitter", "QSplitter");
    row("videoPlayer", "BakaPlayer");
    row("videoTracker", "TrackSlider");
    row("playerControlFrame", "WheelCaptureFrame");
    row("offlineTaskLabel", "QLabel", "offline task");
    row("videoTimeEdit", "QLineEdit", "00:00:00,000/00:00:00,000");
    row("videoFrameEdit", "QLineEdit", "000000/000000");
    row("stopButton", "QPushButton", "", "stop (Alt+S)");
    row("playPauseButton", "QPushButton", "", "play (Alt+P)");
    row("srtStyleButton", "QPushButton", "", "Set the SRT subtitle style");
    row("jumpTimeButton", "QPushButton", "", "Jump to video specified time");
    row("videoAutoSeekButton", "QPushButton", "", "Video auto seek");
    row("subUnitContainer", "SubUnitContainer");
    row("scrollAreaWidgetContents_3", "QWidget");
    row("TranslatePage", "FlowContainer");
    row("queryWordsButton", "QPushButton", "query words");
    row("selTextTransCheck", "QCheckBox", "Selection translate");
    row("ocrButton", "QToolButton", "AI recognize Image");
    row("aiTransButton", "QToolButton", "AI translate");
    row("completeTransButton", "QPushButton", "complete translation");
    row("upDialogEdit", "DialogTextEdit");
    row("fromEdit", "SubtitleTimeEdit", "00:00:00,000", "Start time");
    row("subTitleDuration", "SubtitleTimeEdit", "00:00:00,000", "Line duration");
    row("abLoopButton", "QPushButton", "", "AB loop");
    row("specialSymbolsButton", "QToolButton", "", "Special symbols");
    row("shortcutKeyButton", "QPushButton", "Shortcut key");
    row("label_subtitle_path", "ElidedLabel", "<subtitle empty>");
    row("rapidVideoMakeButton", "QPushButton", "Rapid video make");
    row("editGroupButton", "QToolButton", "Edit");
    row("toolGroupButton", "QToolButton", "Subtitle style");
    row("projectInfoButton", "QToolButton", "Project Infomation");
    row("label_5", "QLabel", "Filter");
    row("swapLinesButton", "QPushButton", "Swap translation original", "Swap translation original");
    row("noShowPunctButton", "QPushButton", "Dont display punctuation", "Dont display punctuation");
    row("alignVideoTimeButton", "QPushButton", "Align to play time", "Align to play time");
    row("styleSettingHelpButton", "QPushButton", "Style setting help", "Style setting help");
    row("axisContainer", "AxisContainer");
    row("axisHScaleSlider", "QSlider", "", "Axis horizontal scale");
    row("playFromLeftBarToEndButton", "QPushButton", "", "Play from range");
    row("hideDialogSettingButton", "QPushButton", "", "Hide long duration dialogs");
    row("nextLineAfterCommittedBtn", "QPushButton", "", "Next line after committed");
    row("wavesLabel", "QLabel", "Generating waves...");
    row("smartDubbingNewButton", "QPushButton", "Smart dubbing");
    row("consistencyCheckButton", "QPushButton", "Consistency check", "Consistency check");
    row("manageCloudTermBasesButton", "QPushButton", "Manage cloud term bases", "Manage cloud term bases");
    row("subtitleTable", "SubtitleTableView");
    row("label_3", "QLabel", "Loaded term bases");
    row("searchTermButton", "QPushButton", "Search terms");
    row("label_10", "QLabel", "Import Subtitle Encoding:");
    row("label_6", "QLabel", "project file path:");
    row("fileBrowserButton", "QPushButton", "Open Position");
    row("plainTextEdit", "QPlainTextEdit");
    row("projectInfoLable", "ClickableLabel", "Original: English | Translation: Chinese");
    row("axisProcessWidget", "AxisProcessWidget");
    row("aiStatusLabel", "QLabel");
}

// Checks one named object for its class, its tool tip and, where it has one, its text. A renamed
// object fails at the lookup, before its other properties are read.
void TestSubtitleEditPage::formObjects()
{
    QFETCH(QString, name);
    QFETCH(QString, className);
    QFETCH(QString, text);
    QFETCH(QString, toolTip);
    QWidget* widget = m_page->findChild<QWidget*>(name);
    QVERIFY(widget);
    // inherits() walks up the meta objects, so a subclass passes as well. On failure the message
    // names the class that was actually found.
    QVERIFY2(widget->inherits(className.toLatin1()), widget->metaObject()->className());
    QCOMPARE(widget->toolTip(), toolTip);
    // property() returns an invalid value when the class has no such property, as for a frame or a
    // splitter, and the text comparison is then skipped.
    const QVariant shown = widget->property("text");
    if (shown.isValid() && !widget->inherits("QPlainTextEdit"))
        QCOMPARE(shown.toString(), text);
    if (widget->inherits("QAbstractButton") && text.isEmpty())
        QVERIFY(static_cast<QAbstractButton*>(widget)->text().isEmpty());
}

// The order matters because pages are chosen by index. The ribbon tests expect 6 for smartBasePage
// and 7 for emptyPage, and layout mode 1 puts the work stack on 3, tmpEditPage. Inserting a page
// in the middle shifts the ones behind it.
void TestSubtitleEditPage::stacksHoldTheirPagesInOrder()
{
    auto names = [](QStackedWidget* stack) {
        QStringList out;
        for (int i = 0; i < stack->count(); ++i)
            out << stack->widget(i)->objectName();
        return out;
    };
    auto* tools = child<QStackedWidget>(*m_page, "subButtonGroupStack");
    auto* work = child<QStackedWidget>(*m_page, "workStack");
    QCOMPARE(names(tools), QStringList({"subEditPage", "subOperatePage", "subToolPage", "axisPage",
                                        "dubPage", "smartCorrectPage", "smartBasePage", "emptyPage"}));
    QCOMPARE(names(work), QStringList({"subtitleTablePage", "termBasePage", "projectInfoPage",
                                       "tmpEditPage"}));
    QCOMPARE(names(child<QStackedWidget>(*m_page, "projectInfoStackedWidget")),
             QStringList({"basePage", "originalDataPage"}));
    QCOMPARE(tools->currentIndex(), 0);
    QCOMPARE(work->currentIndex(), 0);
}

// Every slot named on_<object>_<signal> reaches its object, those of the timeline tool strip too.
void TestSubtitleEditPage::everyNamedSlotIsBound()
{
    const QMetaObject* meta = m_page->metaObject();
    int bound = 0;
    // Starting at methodOffset() leaves out the methods inherited from the base classes, so just
    // the slots that the page declares are examined.
    for (int i = meta->methodOffset(); i < meta->methodCount(); ++i) {
        const QMetaMethod slot = meta->method(i);
        const QString name = QString::fromLatin1(slot.name());
        if (!name.startsWith(QLatin1String("on_")))
            continue;
        // The last underscore separates the signal, since object names may contain underscores
        // themselves. For on_label_2_clicked it is at position 10, so mid(3, 7) gives "label_2"
        // and the rest "clicked".
        const int split = name.lastIndexOf(QLatin1Char('_'));
        const QString objectName = name.mid(3, split - 3);
        const QByteArray signalName = name.mid(split + 1).toLatin1();
        QObject* object = m_page->findChild<QObject*>(objectName);
        QVERIFY2(object, qPrintable(objectName));
        const QMetaObject* objectMeta = object->metaObject();
        // The slot name holds no parameter types, so the connections of each signal with that name
        // are added up. One connected overload is enough.
        int receivers = 0;
        for (int s = 0; s < objectMeta->methodCount(); ++s) {
            const QMetaMethod signal = objectMeta->method(s);
            if (signal.methodType() == QMetaMethod::Signal && signal.name() == signalName)
                receivers += ReceiverCount::of(object, signal);
        }
        QVERIFY2(receivers > 0, qPrintable(name));
        ++bound;
    }
    // Without a lower bound the test would also pass if the loop found no slots at all.
    QVERIFY(bound >= 150);
    QVERIFY(m_page->findChild<QObject*>(QStringLiteral("enlargeButton")));
}

// A missing image raises no error in Qt, it just leaves an empty space, so each path is looked up
// in the compiled resources instead.
void TestSubtitleEditPage::everyImageResolves()
{
    QFile sheet(QStringLiteral(":/qss/subtitle_edit.qss"));
    QVERIFY(sheet.open(QIODevice::ReadOnly));
    const QString text = QString::fromUtf8(sheet.readAll());
    // Captures the resource path between the brackets, for instance ":/icons/lock.png" from
    // url(:/icons/lock.png). Addresses that do not begin with :/icons/ are not collected.
    QRegularExpressionMatchIterator urls =
        QRegularExpression(QStringLiteral("url\\((:/icons/[^)]+)\\)")).globalMatch(text);
    int count = 0;
    while (urls.hasNext()) {
        const QString path = urls.next().captured(1);
        QVERIFY2(QFile::exists(path), qPrintable(path));
        ++count;
    }
    // Guards against a pattern that no longer fits the style sheet, which would leave the loop
    // with nothing to check.
    QVERIFY(count > 80);
    // Buttons whose direct parent is loginButton are left out of the icon check. The others in the
    // tool frame must have an icon.
    for (QToolButton* button : child(*m_page, "toolFrame")->findChildren<QToolButton*>()) {
        if (button->parent()->objectName() != QLatin1String("loginButton"))
            QVERIFY2(!button->icon().isNull(), qPrintable(button->text()));
    }
    for (const char* name : {"newLinesButton", "displayOverlapBtn", "syllableConsistencyButton",
                             "termsCheckButton", "imageToAssButton"})
        QVERIFY2(!child<QAbstractButton>(*m_page, name)->icon().isNull(), name);
    for (const char* name : {"lock.png", "show_waves.png", "show_spectrum.png", "keyboard.svg",
                             "keyboard_pressed.svg", "my_task_disabled.png"})
        QVERIFY2(QFile::exists(QStringLiteral(":/icons/") + name), name);
}

// Each row pairs one project state with the expected state of the controls. Among the online rows,
// role 1 can be edited and roles 2 and 3 cannot. Role 3 is also logged out, so its disabled cloud
// button is seen with both conditions present.
void TestSubtitleEditPage::uiState_data()
{
    QTest::addColumn<QString>("project");
    QTest::addColumn<bool>("loggedIn");
    QTest::addColumn<int>("editRole");
    QTest::addColumn<QString>("lock");
    QTest::addColumn<QString>("cloudText");
    QTest::addColumn<bool>("cloudEnabled");
    QTest::addColumn<bool>("editable");
    QTest::addColumn<bool>("originalReadOnly");
    QTest::addColumn<bool>("timesReadOnly");
    QTest::addColumn<bool>("saveManageShown");

    QTest::newRow("nothing, logged out") << "none" << false << 1 << "" << "upload to cloud" << false
                                         << true << false << false << false;
    QTest::newRow("nothing, logged in") << "none" << true << 1 << "" << "upload to cloud" << false
                                        << true << false << false << false;
    // The two locks act on different controls. The content lock makes the original text read-only
    // but leaves the translation editable, and the time lock touches just the time boxes. In both
    // cases the project still counts as editable.
    QTest::newRow("local, content lock") << "local" << true << 1 << "content" << "upload to cloud"
                                         << false << true << true << false << false;
    QTest::newRow("local, time lock") << "local" << false << 1 << "time" << "upload to cloud"
                                      << false << true << false << true << false;
    QTest::newRow("online, role 1") << "online" << true << 1 << "" << "cloud info" << true << true
                                    << false << false << true;
    QTest::newRow("online, role 2") << "online" << true << 2 << "" << "cloud info" << true << false
                                    << true << true << false;
    QTest::newRow("online, role 3") << "online" << false << 3 << "" << "upload to cloud" << false
                                    << false << true << true << false;
}

// Builds the state first and calls updateUiState() last, since that call is what carries project,
// role, login and locks over to the controls being compared.
void TestSubtitleEditPage::uiState()
{
    QFETCH(QString, project);
    QFETCH(bool, loggedIn);
    QFETCH(int, editRole);
    QFETCH(QString, lock);
    QFETCH(QString, cloudText);
    QFETCH(bool, cloudEnabled);
    QFETCH(bool, editable);
    QFETCH(bool, originalReadOnly);
    QFETCH(bool, timesReadOnly);
    QFETCH(bool, saveManageShown);

    GS* settings = GS::instance();
    if (loggedIn)
        settings->setLoggedIn();
    ProjectData& data = m_page->projectData();
    // The kind of project follows from its id. A local one needs a real record in the local
    // storage, an id without such a record counts as a cloud task, and leaving the id alone means
    // no project.
    if (project == QLatin1String("local")) {
        LocalStorage::ProjectItem item;
        item.subtitleFile = QStringLiteral("/s/a.srt");
        data.localProjectId = settings->localStorage()->addLocalProject(item, 2);
    } else if (project == QLatin1String("online")) {
        data.localProjectId = 987654;
    }
    data.editRole = editRole;
    SubCtx::SubtitleLock documentLock;
    documentLock.lockContent = lock == QLatin1String("content");
    documentLock.lockTime = lock == QLatin1String("time");
    auto* table = child<SubtitleTableView>(*m_page, "subtitleTable");
    // The strip's read-only states follow the project's for the current line.
    SubCtx::SubtitleData document;
    // One empty line is enough: selectRow(0) needs a row to make current.
    document.primaryPart.dialogs = {SubCtx::SubtitleDialog()};
    table->subtitleModel()->load(document);
    table->selectRow(0);
    table->subtitleModel()->setSubtitleLock(documentLock);
    m_page->updateUiState();

    QToolButton* cloud = m_page->toolbarButton("cloud_info");
    QCOMPARE(cloud->text(), cloudText);
    QCOMPARE(cloud->isEnabled(), cloudEnabled);
    QCOMPARE(m_page->toolbarButton("cloud_file")->isEnabled(), project == QLatin1String("online"));
    QCOMPARE(m_page->toolbarButton("open_subtitle")->isEnabled(), project != QLatin1String("online"));
    // These two stay disabled in each of the rows, the editable online one included.
    QVERIFY(!m_page->toolbarButton("Export versions")->isEnabled());
    QVERIFY(!m_page->toolbarButton("Subtitle partition")->isEnabled());
    for (const char* name : {"newLinesButton", "splitButton", "fpsButton", "styleSettingButton",
                             "adjustRowSpacingButton", "ccProcessButton"})
        QCOMPARE(child(*m_page, name)->isEnabled(), editable);
    // Searching changes nothing, so it stays available where the buttons above are disabled.
    QVERIFY(child(*m_page, "findButton")->isEnabled());
    QCOMPARE(m_page->translationEdit()->isReadOnly(), !editable);
    QCOMPARE(m_page->originalEdit()->isReadOnly(), originalReadOnly);
    QCOMPARE(child<QLineEdit>(*m_page, "fromEdit")->isReadOnly(), timesReadOnly);
    QCOMPARE(child<QLineEdit>(*m_page, "toEdit")->isReadOnly(), timesReadOnly);
    // Compared through isHidden(), as the page is not shown in this test.
    QCOMPARE(!child(*m_page, "saveManageButton")->isHidden(), saveManageShown);
    QVERIFY(child(*m_page, "completeTransButton")->isHidden());
    QCOMPARE(child(*m_page, "selTextTransCheck")->isEnabled(), loggedIn);
    QCOMPARE(child(*m_page, "offlineTaskLabel")->isHidden(), project == QLatin1String("online"));
    QVERIFY(child(*m_page, "unloadSubtitleFileButton")->isHidden());
    QVERIFY(child(*m_page, "unloadVideoFileButton")->isHidden());
    // The two queries that other code can ask must agree with what the controls show.
    QCOMPARE(m_page->isOnlineProject(), project == QLatin1String("online"));
    QCOMPARE(m_page->queryProjectState().editable, editable);
}

void TestSubtitleEditPage::currentFileShowsPathTitleAndDates()
{
    QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("show.srt"));
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write("1\n00:00:01,000 --> 00:00:02,000\nHello\n");
    file.close();
    const QDateTime modified(QDate(2024, 3, 7), QTime(8, 9, 10));
    // Writing would set the modification time to the present, so the text is written and the file
    // closed first. It is then opened again just to stamp the fixed time, which needs an open
    // file.
    QVERIFY(file.open(QIODevice::ReadWrite));
    QVERIFY(file.setFileTime(modified, QFileDevice::FileModificationTime));
    file.close();

    QSignalSpy titles(m_page, &SubtitleEditPage::setMainWindowTitle);
    m_page->setCurrentFile(path);
    QCOMPARE(m_page->currentFile(), path);
    QCOMPARE(child<QLabel>(*m_page, "label_subtitle_path")->text(), path);
    QCOMPARE(child<QLabel>(*m_page, "labelProjectFilePath")->text(), path);
    // takeFirst() also removes the entry, so the next title can again be read from the front.
    QCOMPARE(titles.takeFirst().at(0).toString(), QStringLiteral("zvu - ") + path);
    // Month and day appear without a leading zero, the time with one: 7 March 2024, 8:09:10 gives
    // 3month7day and 08:09:10.
    QCOMPARE(child<QLabel>(*m_page, "labelModifyDate")->text(),
             QStringLiteral("2024year3month7day 08:09:10"));
    // The creation time cannot be set to a known value here, so the label is just required to show
    // something.
    QVERIFY(!child<QLabel>(*m_page, "labelCreateDate")->text().isEmpty());
    // The file's text is read once its page is chosen, and leaves with the file.
    auto* preview = child<QPlainTextEdit>(*m_page, "plainTextEdit");
    auto* infoPages = child<QListWidget>(*m_page, "infoListWidget");
    // Setting the file leaves the preview empty. Reading is put off until row 1 of the list is
    // chosen, so opening a file does not pay for a preview that nobody looks at.
    QVERIFY(preview->toPlainText().isEmpty());
    infoPages->setCurrentRow(1);
    QVERIFY(preview->toPlainText().contains("Hello"));
    // The preview page has to be left before the file changes. With row 1 still chosen, an empty
    // preview could no longer be told from one that had just been filled again.
    infoPages->setCurrentRow(0);
    const QString other = folder.filePath(QStringLiteral("other.srt"));
    QVERIFY(QFile::copy(path, other));
    m_page->setCurrentFile(other);
    QVERIFY(preview->toPlainText().isEmpty());
    titles.clear();

    // An empty path means no file: the title falls back to the bare program name and the date is
    // cleared instead of keeping that of the last file.
    m_page->setCurrentFile(QString());
    QCOMPARE(titles.takeFirst().at(0).toString(), QStringLiteral("zvu"));
    QVERIFY(child<QLabel>(*m_page, "labelModifyDate")->text().isEmpty());
}

void TestSubtitleEditPage::languageLabels()
{
    // Index 0 is shown as English, and -1 stands for a language that is left out and is shown as
    // Ignored.
    GS::instance()->translationProperty = {0, -1, true, false};
    m_page->updateLanguageLabels();
    QCOMPARE(child<QLabel>(*m_page, "projectInfoLable")->text(),
             QStringLiteral("Original: English | Translation: Ignored"));
    QCOMPARE(child<QLabel>(*m_page, "labelOriginalLanguage")->text(), QStringLiteral("English"));
    QCOMPARE(child<QLabel>(*m_page, "labelTranslationLanguage")->text(),
             QStringLiteral("Translation:   Ignored"));
    // With the translation ignored, its edit box and the flip button have no use and are hidden.
    // This is checked after updateUiState(), the call that applies project state to the controls.
    m_page->updateUiState();
    QVERIFY(m_page->translationEdit()->isHidden());
    QVERIFY(child(*m_page, "dialogFlipButton")->isHidden());
}

// The setting is in seconds and the timer in milliseconds, so "5" becomes 5000. Nothing is called
// on the page between the write and the check: it has to react to the changed setting by itself.
void TestSubtitleEditPage::renderedIntervalActsAtOnce()
{
    auto* timer = m_page->findChild<QTimer*>(QStringLiteral("bufferTimer"));
    QVERIFY(timer);
    GS::instance()->setValue(GS::SubtitleRenderedInterval, QStringLiteral("5"));
    QCOMPARE(timer->interval(), 5000);
    // A text that is not a number converts to 0, and a QTimer with interval 0 fires on each pass
    // of the event loop. At least one second must therefore remain.
    GS::instance()->setValue(GS::SubtitleRenderedInterval, QStringLiteral("junk"));
    QVERIFY(timer->interval() >= 1000);
    GS::instance()->setValue(GS::SubtitleRenderedInterval, QStringLiteral("1"));
    QCOMPARE(timer->interval(), 1000);
}

void TestSubtitleEditPage::charCountRuleRecountsTheRows()
{
    GS* settings = GS::instance();
    // Kept so that it can be put back at the end, as init() does not reset this setting for later
    // tests.
    const QString rule = settings->value(GS::NoEastAsiaCharCountAsOne);
    settings->setValue(GS::NoEastAsiaCharCountAsOne, QStringLiteral("2"));
    SubCtx::SubtitleData document;
    document.languages.originalLanguage = 1;
    document.languages.translationLanguage = 16; // Chinese: narrow letters count in pairs
    SubCtx::SubtitleDialog line;
    line.ext.translation = QStringLiteral("abcd");
    document.primaryPart.dialogs = {line};
    SubtitleModelBase* model = child<SubtitleTableView>(*m_page, "subtitleTable")->subtitleModel();
    model->load(document);
    const QModelIndex count = model->index(0, SubtitleTableModel::CharCountColumn);
    // The rule gives the number of narrow letters that count as one character: "abcd" has four, so
    // 4 / 2 = 2 here and 4 / 4 = 1 after the change below.
    QCOMPARE(count.data(SubtitleTableModel::kTranslationLengthRole).toInt(), 2);
    // The document is not loaded again. The same cell must give the new length as soon as the
    // setting changes.
    settings->setValue(GS::NoEastAsiaCharCountAsOne, QStringLiteral("4"));
    QCOMPARE(count.data(SubtitleTableModel::kTranslationLengthRole).toInt(), 1);
    settings->setValue(GS::NoEastAsiaCharCountAsOne, rule);
}

// A file changed exactly one month ago stays; a day older goes. Folders and links stay.
void TestSubtitleEditPage::archivesOlderThanAMonthGo()
{
    QTemporaryDir folder;
    const QDate today(2026, 3, 15);
    auto make = [&](const QString& name, const QDate& date) {
        QFile file(folder.filePath(name));
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write("x");
        // The buffer has to reach the file before the time is set. Written later, at the close, it
        // would move the modification time back to the present.
        file.flush();
        QVERIFY(file.setFileTime(QDateTime(date, QTime(12, 0)), QFileDevice::FileModificationTime));
    };
    make(QStringLiteral("month.zvuml"), today.addMonths(-1));
    make(QStringLiteral("older.zvuml"), today.addMonths(-1).addDays(-1));
    make(QStringLiteral("fresh.zvuml"), today);
    QVERIFY(QDir(folder.path()).mkdir(QStringLiteral("old folder")));
    // The link points to the file that gets removed. Its target's date is past the limit, so a
    // cleanup that followed links would take the link for an old file.
    QVERIFY(QFile::link(folder.filePath(QStringLiteral("older.zvuml")),
                        folder.filePath(QStringLiteral("link.zvuml"))));
    SubtitleEditPage::pruneArchives(folder.path(), today);
    // The link has lost its target by now, and on Unix QDir lists a broken link just when
    // QDir::System is given.
    const QStringList left = QDir(folder.path()).entryList(QDir::AllEntries | QDir::System | QDir::NoDotAndDotDot, QDir::Name);
    QCOMPARE(left, QStringList({"fresh.zvuml", "link.zvuml", "month.zvuml", "old folder"}));
    // A folder that does not exist must be passed over quietly, as there is nothing to remove.
    SubtitleEditPage::pruneArchives(folder.filePath(QStringLiteral("missing")), today);
}

// Saves the state of one page and restores it in a second one of the same size. The size has to
// match, since a splitter scales restored sizes to the room it has.
void TestSubtitleEditPage::layoutStateRoundTrip()
{
    m_page->resize(1400, 860);
    m_page->show();
    // The splitter gets its real sizes from a layout pass, so both pages are shown before their
    // sizes are set or read.
    QVERIFY(QTest::qWaitForWindowExposed(m_page));
    auto* main = child<QSplitter>(*m_page, "mainSplitter");
    main->setSizes({900, 500});
    auto* header = child<SubtitleTableView>(*m_page, "subtitleTable")->horizontalHeader();
    // moveSection() takes visual positions. The check at the end asks for logical column 1 and
    // expects it at visual position 2 in the other page.
    header->moveSection(1, 2);
    // Read back rather than assumed to be 900 and 500, because the splitter adjusts requested
    // sizes to its width and the minimum sizes of its children.
    const QList<int> sizes = main->sizes();
    const QByteArray state = m_page->saveLayoutState();

    SubtitleEditPage other;
    other.setHost(&m_host);
    other.resize(1400, 860);
    other.show();
    QVERIFY(QTest::qWaitForWindowExposed(&other));
    other.restoreLayoutState(state);
    QCOMPARE(child<QSplitter>(other, "mainSplitter")->sizes(), sizes);
    QCOMPARE(child<SubtitleTableView>(other, "subtitleTable")->horizontalHeader()->visualIndex(1), 2);

    // An empty geometry leaves the page where it is.
    QByteArray noGeometry;
    QDataStream out(&noGeometry, QIODevice::WriteOnly);
    // The layout state is a stream of five byte arrays, with the splitter's first. The last four
    // are empty here, so the stream reads without error but brings no geometry.
    out << main->saveState() << QByteArray() << QByteArray() << QByteArray() << QByteArray();
    const QRect before = other.geometry();
    other.restoreLayoutState(noGeometry);
    QCOMPARE(other.geometry(), before);
}

void TestSubtitleEditPage::unreadableLayoutStateKeepsThePage_data()
{
    QTest::addColumn<QByteArray>("state");
    QTest::addColumn<QString>("section");
    QByteArray valid;
    QDataStream out(&valid, QIODevice::WriteOnly);
    out << QByteArray("a") << QByteArray("b") << QByteArray("c") << QByteArray("d")
        << QByteArray("e");
    QTest::newRow("empty") << QByteArray() << "15";
    // Each one-letter array takes 5 bytes, a 4-byte length and the letter, so the whole has 25.
    // Seven bytes hold the first array and half of the second one's length.
    QTest::newRow("truncated") << valid.left(7) << "not a number";
    // This one reads without a stream error, yet none of the five arrays is a state that a widget
    // can accept.
    QTest::newRow("foreign arrays") << valid << "";
    // The length announces almost 2 GB and nothing follows. The reader must give up instead of
    // trusting the number.
    QTest::newRow("huge length") << QByteArray::fromHex("7ffffff0") << "-3";
}

// Each row pairs a broken state with an odd value of the column setting. Afterwards the geometry
// must be unchanged and the page must still be able to save a layout, so one bad entry does not
// spoil later saves.
void TestSubtitleEditPage::unreadableLayoutStateKeepsThePage()
{
    QFETCH(QByteArray, state);
    QFETCH(QString, section);
    GS::instance()->setValue(GS::translateTableSection, section);
    const QRect before = m_page->geometry();
    m_page->restoreLayoutState(state);
    QCOMPARE(m_page->geometry(), before);
    QVERIFY(!m_page->saveLayoutState().isEmpty());
}

// Mode 1 moves the editor frame into the bottom frame, shows the work stack's page 3 and hides the
// tool panels. Mode 0 has to reverse each of these, because the same widget is handed back and
// forth rather than duplicated.
void TestSubtitleEditPage::layoutModeMovesTheEditors()
{
    QWidget* editor = child(*m_page, "dialogEditorFrame");
    m_page->setLayoutMode(1);
    QCOMPARE(m_page->layoutMode(), 1);
    QCOMPARE(editor->parentWidget(), child(*m_page, "bottomFrame"));
    QCOMPARE(child<QStackedWidget>(*m_page, "workStack")->currentIndex(), 3);
    QVERIFY(child(*m_page, "subButtonGroupStack")->isHidden());
    QVERIFY(!child(*m_page, "bottomFrame")->isHidden());
    // Choosing the active mode again must change nothing. The editor is already in its new place
    // and must not be moved a second time.
    m_page->setLayoutMode(1);
    QCOMPARE(editor->parentWidget(), child(*m_page, "bottomFrame"));
    m_page->setLayoutMode(0);
    QCOMPARE(editor->parentWidget(), child(*m_page, "subtitleEditFrame"));
    QCOMPARE(child<QStackedWidget>(*m_page, "workStack")->currentIndex(), 0);
    QVERIFY(child(*m_page, "bottomFrame")->isHidden());
}

void TestSubtitleEditPage::returnInTheTableFocusesAnEditBox_data()
{
    QTest::addColumn<int>("key");
    QTest::addColumn<int>("modifiers");
    QTest::addColumn<bool>("moves");
    QTest::newRow("Return") << int(Qt::Key_Return) << int(Qt::NoModifier) << true;
    // Qt reports the keypad's Enter as a different key and with KeypadModifier set, so a handler
    // that accepts just Return without modifiers would miss it.
    QTest::newRow("keypad Enter") << int(Qt::Key_Enter) << int(Qt::KeypadModifier) << true;
    QTest::newRow("Shift+Return") << int(Qt::Key_Return) << int(Qt::ShiftModifier) << false;
    QTest::newRow("Ctrl+Return") << int(Qt::Key_Return) << int(Qt::ControlModifier) << false;
}

void TestSubtitleEditPage::returnInTheTableFocusesAnEditBox()
{
    QFETCH(int, key);
    QFETCH(int, modifiers);
    QFETCH(bool, moves);
    m_page->show();
    // A widget gains keyboard focus just while its window is active, so the window is activated
    // and waited for before the table gets the focus.
    QApplication::setActiveWindow(m_page);
    QVERIFY(QTest::qWaitForWindowActive(m_page));
    auto* table = child(*m_page, "subtitleTable");
    table->setFocus();
    QTRY_VERIFY(table->hasFocus());
    QTest::keyClick(table, Qt::Key(key), Qt::KeyboardModifiers(modifiers));
    // Compared with the expected value in both directions: with Shift or Ctrl held, the edit box
    // must not take the focus.
    QCOMPARE(child(*m_page, "upDialogEdit")->hasFocus(), moves);
}

// Calls the page through the interface that the undo commands hold, in a state without parts or
// file. Each answer must be harmless there, as a command may ask before anything has been loaded.
void TestSubtitleEditPage::callbackAnswers()
{
    CommonCommandCallBack* callback = m_page;
    QCOMPARE(callback->getCurrentPartIndex(), m_page->projectData().currentPartIndex());
    // Asking for the part that is already current gives false, meaning that no switch took place.
    QVERIFY(!callback->switchToPart(callback->getCurrentPartIndex()));
    auto* table = child<SubtitleTableView>(*m_page, "subtitleTable");
    const int base = table->subtitleModel()->rowNumberBase();
    // This test has added no part, so the changed row count belongs to nothing and the numbering
    // of the table must stay where it was.
    callback->updatePartRowRange(0, 25, true);
    QCOMPARE(table->subtitleModel()->rowNumberBase(), base);
    QVERIFY(callback->extraInputArgs().isEmpty());
    QVERIFY(callback->videoInfo().isEmpty());
    QVERIFY(!callback->queryOnlineRowState(0, nullptr, nullptr));
    SubCtx::SubtitleDialog line;
    line.id = QStringLiteral("7");
    QVERIFY(!callback->fillLastModifyTime(line));
    QVERIFY(callback->currentFile().isEmpty());
    QVERIFY(callback->checkOfflineOnly());
    callback->updateModified(true);
    QVERIFY(m_page->isModified());
    callback->updateModified(false);
    QVERIFY(!m_page->isModified());

    // The same pair the parts hold already marks nothing.
    m_page->setCurrentFile(QStringLiteral("/nowhere/a.srt"));
    const TranslationProperty pair = GS::instance()->translationProperty;
    callback->updateTranslateLanguages(pair.originalLanguage, pair.translationLanguage);
    QVERIFY(!m_page->isModified());
    // A style change marks the document as modified even when the style name is not known to it.
    callback->applyFileStyle(QStringLiteral("no such style"), SubCtx::SubtitleStyle());
    QVERIFY(m_page->isModified());
    QVERIFY(m_host.boxes.isEmpty());
}

// The result does not say whether a time was found. An unknown line in an online project also
// gives true and keeps its time, while false means a local project or a line without an id.
void TestSubtitleEditPage::serverTimesOfOnlineLines_data()
{
    QTest::addColumn<bool>("online");
    QTest::addColumn<QString>("lineId");
    QTest::addColumn<bool>("result");
    QTest::addColumn<QString>("time");
    const QString kept = QStringLiteral("kept");
    QTest::newRow("local project") << false << "7" << false << kept;
    QTest::newRow("online, line without id") << true << "" << false << kept;
    QTest::newRow("online, known line") << true << "7" << true << "2026-01-02 03:04:05";
    QTest::newRow("online, unknown line") << true << "8" << true << kept;
}

void TestSubtitleEditPage::serverTimesOfOnlineLines()
{
    QFETCH(bool, online);
    QFETCH(QString, lineId);
    QFETCH(bool, result);
    QFETCH(QString, time);
    ProjectData& project = m_page->projectData();
    if (online)
        project.localProjectId = 424242; // no local record: a cloud task
    // The times are looked up by line id in the project's current part, so the part has to be
    // added and made current before the call.
    ProjectPart part;
    part.data.primaryPart.dialogTimes.insert(QStringLiteral("7"),
                                             QStringLiteral("2026-01-02 03:04:05"));
    project.appendPart(part);
    project.setCurrentPartIndex(0);
    SubCtx::SubtitleDialog line;
    line.id = lineId;
    // A value that no server time equals, so an untouched line can be told from one that was
    // filled in.
    line.time = QStringLiteral("kept");
    QCOMPARE(static_cast<CommonCommandCallBack*>(m_page)->fillLastModifyTime(line), result);
    QCOMPARE(line.time, time);
}

// The setup column takes a lock name, "file" or "role" with a digit. Locks are reported as a
// toast, which does not interrupt, while a missing file and a missing permission are reported in a
// box.
void TestSubtitleEditPage::guards_data()
{
    QTest::addColumn<QString>("guard");
    QTest::addColumn<QString>("setup");
    QTest::addColumn<bool>("result");
    QTest::addColumn<QString>("box");
    QTest::addColumn<QString>("toast");
    const QString locked = QStringLiteral("Operation failed. The caption is locked.");
    QTest::newRow("content lock off") << "content" << "" << true << "" << "";
    QTest::newRow("content lock on") << "content" << "content" << false << "" << locked;
    QTest::newRow("time lock on") << "time" << "time" << false << "" << locked;
    // The two locks are independent: a locked text does not stop a change of times.
    QTest::newRow("time lock, content only") << "time" << "content" << true << "" << "";
    QTest::newRow("nothing loaded") << "loaded" << "" << false << "Subtitle file not loaded!" << "";
    QTest::newRow("loaded") << "loaded" << "file" << true << "" << "";
    QTest::newRow("local may edit") << "permission" << "" << true << "" << "";
    QTest::newRow("role 2") << "permission" << "role 2" << false
                            << "Your account does not have permission to edit this task." << "";
    QTest::newRow("role 3") << "permission" << "role 3" << false
                            << "You are no longer a participant in this task and cannot submit your work."
                            << "";
}

void TestSubtitleEditPage::guards()
{
    QFETCH(QString, guard);
    QFETCH(QString, setup);
    QFETCH(bool, result);
    QFETCH(QString, box);
    QFETCH(QString, toast);
    SubCtx::SubtitleLock lock;
    lock.lockContent = setup == QLatin1String("content");
    lock.lockTime = setup == QLatin1String("time");
    child<SubtitleTableView>(*m_page, "subtitleTable")->subtitleModel()->setSubtitleLock(lock);
    if (setup == QLatin1String("file"))
        m_page->setCurrentFile(QStringLiteral("/nowhere/a.srt"));
    // A role matters in a cloud task, so the id is set to one without a local record. The role is
    // the last character of the setup text: "role 2" gives 2.
    if (setup.startsWith(QLatin1String("role"))) {
        m_page->projectData().localProjectId = 424242;
        m_page->projectData().editRole = setup.right(1).toInt();
    }
    bool answer = false;
    if (guard == QLatin1String("content"))
        answer = m_page->checkContentLock();
    else if (guard == QLatin1String("time"))
        answer = m_page->checkTimeLock();
    else if (guard == QLatin1String("loaded"))
        answer = m_page->checkSubtitleLoaded();
    else
        answer = m_page->checkEditPermission();
    QCOMPARE(answer, result);
    // Whole lists are compared, so a guard that lets the operation through is also shown to stay
    // silent.
    QCOMPARE(m_host.boxes, box.isEmpty() ? QStringList() : QStringList{box});
    QCOMPARE(m_host.toasts, toast.isEmpty() ? QStringList() : QStringList{toast});
}

// The first answer, 0, declines and the second, 1, accepts. checkLogin() gives false even when the
// user accepts: it emits the request and does not wait for the login, so the caller has to try
// again afterwards.
void TestSubtitleEditPage::loginGuardOffersTheLogin()
{
    QSignalSpy logins(m_page, &SubtitleEditPage::tryLogin);
    m_host.answers = {0, 1};
    QVERIFY(!m_page->checkLogin());
    QCOMPARE(logins.count(), 0);
    QVERIFY(!m_page->checkLogin());
    QCOMPARE(logins.count(), 1);
    const QString question = QStringLiteral("You should log in first. Log in?");
    QCOMPARE(m_host.boxes, QStringList({question, question}));
    GS::instance()->setLoggedIn();
    QVERIFY(m_page->checkLogin());
    // Still two: once logged in, the third call asked nothing.
    QCOMPARE(m_host.boxes.size(), 2);
}

// Id and token are of use just as a pair. When either is missing, the result is -1 and an empty
// token, so a caller cannot go on with half of them.
void TestSubtitleEditPage::taskIdAndToken_data()
{
    QTest::addColumn<QString>("taskId");
    QTest::addColumn<QString>("token");
    QTest::addColumn<qint64>("id");
    QTest::addColumn<QString>("outToken");
    QTest::newRow("id and token") << "1234" << "tok" << qint64(1234) << "tok";
    QTest::newRow("id without token") << "1234" << "" << qint64(-1) << "";
    QTest::newRow("token without id") << "" << "tok" << qint64(-1) << "";
}

void TestSubtitleEditPage::taskIdAndToken()
{
    QFETCH(QString, taskId);
    QFETCH(QString, token);
    QFETCH(qint64, id);
    QFETCH(QString, outToken);
    SubCtx::SubtitleData document;
    document.task.id = taskId;
    document.task.token = token;
    child<SubtitleTableView>(*m_page, "subtitleTable")->subtitleModel()->setDocumentInfo(document);
    // Both start with values that no row expects, which shows that the call overwrites them even
    // when there is no task.
    qint64 gotId = 0;
    QString gotToken = QStringLiteral("stale");
    m_page->getTaskIdAndName(gotId, gotToken);
    QCOMPARE(gotId, id);
    QCOMPARE(gotToken, outToken);
}

// Clicks five ribbon buttons and compares both stacks, the visible columns and the checked button.
// Each click goes to another button than the one before, because a second click on the same one
// would collapse the panel.
void TestSubtitleEditPage::ribbonSwitchesPanelsAndColumns()
{
    GS* settings = GS::instance();
    settings->setValue(GS::axisTableSection, QStringLiteral("5"));
    // A column setting that cannot be read as a number falls back to section 0, which is what the
    // dub row below expects. The axis row takes the 5 written above.
    settings->setValue(GS::dubTableSection, QStringLiteral("not a number"));
    auto* tools = child<QStackedWidget>(*m_page, "subButtonGroupStack");
    auto* work = child<QStackedWidget>(*m_page, "workStack");
    auto* table = child<SubtitleTableView>(*m_page, "subtitleTable");
    auto hiddenColumns = [](SubtitleTableView* view) {
        QList<bool> hidden;
        for (int c = 0; c < view->horizontalHeader()->count(); ++c)
            hidden << view->horizontalHeader()->isSectionHidden(c);
        return hidden;
    };
    // A separate table to which the expected section is applied directly. Comparing with it avoids
    // repeating here which columns belong to a section.
    SubtitleTableView reference;
    const struct {
        const char* button;
        int tools;
        int work;
        int section;
    } rows[] = {{"operateGroupButton", 1, 0, 5}, {"dubButton", 4, 0, 0}, {"axisButton", 3, 0, 5},
                {"smartBaseButton", 6, 1, 0}, {"projectInfoButton", 7, 2, 0}};
    for (const auto& row : rows) {
        QTest::mouseClick(child<QToolButton>(*m_page, row.button), Qt::LeftButton);
        QCOMPARE(tools->currentIndex(), row.tools);
        QCOMPARE(work->currentIndex(), row.work);
        QVERIFY(!tools->isHidden());
        reference.applyTableSection(row.section);
        QCOMPARE(hiddenColumns(table), hiddenColumns(&reference));
        int checked = 0;
        // Each checked button adds one, so a sum of 1 shows that the previous button was released.
        for (QToolButton* button : child(*m_page, "groupWidget")->findChildren<QToolButton*>())
            checked += button->isChecked();
        QCOMPARE(checked, 1);
    }
}

void TestSubtitleEditPage::ribbonCollapseAndForcedSwitch()
{
    auto* tools = child<QStackedWidget>(*m_page, "subButtonGroupStack");
    auto* work = child<QStackedWidget>(*m_page, "workStack");
    auto* edit = child<QToolButton>(*m_page, "editGroupButton");
    QTest::mouseClick(child<QToolButton>(*m_page, "projectInfoButton"), Qt::LeftButton);
    // A second click on the same button folds the tool panel away but leaves the work page as it
    // is.
    QTest::mouseClick(child<QToolButton>(*m_page, "projectInfoButton"), Qt::LeftButton);
    QVERIFY(tools->isHidden());
    QCOMPARE(work->currentIndex(), 2);
    QTest::mouseClick(edit, Qt::LeftButton);
    QVERIFY(!tools->isHidden());
    QCOMPARE(tools->currentIndex(), 0);
    QCOMPARE(work->currentIndex(), 0);

    QTest::mouseClick(edit, Qt::LeftButton);
    QVERIFY(tools->isHidden());
    // A forced switch unfolds the panel and changes the page without a click, and toolGroupButton
    // is not checked by it.
    m_page->switchRibbonPage(2, 0, 0, true);
    QVERIFY(!tools->isHidden());
    QCOMPARE(tools->currentIndex(), 2);
    QVERIFY(!child<QToolButton>(*m_page, "toolGroupButton")->isChecked());
    // The tool stack has pages 0 to 7 and the work stack 0 to 3, so 8 and 4 are both one too far.
    // The second call names a valid tool page, 0, yet the stack stays on 2: one bad index rejects
    // the whole call.
    m_page->switchRibbonPage(8, 0, 0, true);
    m_page->switchRibbonPage(0, 4, 0, true);
    QCOMPARE(tools->currentIndex(), 2);
}

// The smart base page must take the floating list of matched terms off the screen. Going back to
// the edit page does not bring it back by itself.
void TestSubtitleEditPage::smartBaseHidesTheMatchedTerms()
{
    MatchedTermDialog* terms = m_page->matchedTermDialog();
    m_page->show();
    terms->setHasTerms(true);
    terms->show();
    QTest::mouseClick(child<QToolButton>(*m_page, "smartBaseButton"), Qt::LeftButton);
    QVERIFY(terms->isHidden());
    QTest::mouseClick(child<QToolButton>(*m_page, "editGroupButton"), Qt::LeftButton);
    QVERIFY(terms->isHidden()); // no current line to match
}

void TestSubtitleEditPage::exportMenuAndUndoActions()
{
    QMenu* menu = m_page->exportMenu();
    QStringList texts;
    for (QAction* action : menu->actions())
        texts << action->text();
    QCOMPARE(texts, QStringList({"Export text subtitle", "Export graphic subtitle",
                                 "Export XML subtitle"}));
    QToolButton* exportButton = m_page->toolbarButton("Subtitle partition");
    // The menu is attached to a button whose main area keeps its own action. MenuButtonPopup opens
    // the menu from the arrow alone.
    QCOMPARE(exportButton->menu(), menu);
    QCOMPARE(exportButton->popupMode(), QToolButton::MenuButtonPopup);

    QAction* undo = m_page->toolbarButton("undo")->defaultAction();
    QAction* redo = m_page->toolbarButton("redo")->defaultAction();
    QVERIFY(undo && redo);
    QCOMPARE(undo->text(), QStringLiteral("undo"));
    QVERIFY(!undo->isEnabled());
    // The stack takes ownership of the command, so it is not deleted here. The push is the first
    // of the two changes counted below and the undo is the second.
    m_page->undoStack()->push(new QUndoCommand(QStringLiteral("edit")));
    QVERIFY(undo->isEnabled());
    QVERIFY(m_page->isModified());
    undo->trigger();
    QVERIFY(redo->isEnabled());
    // A document without an original language asks for a project first, at every change.
    QCOMPARE(m_host.boxes.count(QStringLiteral("new project dialog")), 2);
}

// The setting is compared as text: just "0" shows the box, and "00" counts as something else
// although its number is zero. Ticking the box writes "1", which keeps it away from then on.
void TestSubtitleEditPage::welcomeBox_data()
{
    QTest::addColumn<QString>("setting");
    QTest::addColumn<bool>("tick");
    QTest::addColumn<bool>("shown");
    QTest::addColumn<QString>("after");
    QTest::newRow("0, ticked") << "0" << true << true << "1";
    QTest::newRow("0, not ticked") << "0" << false << true << "0";
    QTest::newRow("1") << "1" << false << false << "1";
    QTest::newRow("other text") << "00" << false << false << "00";
}

void TestSubtitleEditPage::welcomeBox()
{
    QFETCH(QString, setting);
    QFETCH(bool, tick);
    QFETCH(bool, shown);
    QFETCH(QString, after);
    GS::instance()->setValue(GS::IgnoreMajorUpdateTip, setting);
    m_host.tickCheckBox = tick;
    m_page->onSplashWidgetClosed();
    // The box is not raised within the call but some time later, so the list must still be empty
    // here. The wait that follows is longer than that delay.
    QVERIFY(m_host.boxes.isEmpty());
    QTest::qWait(1300);
    const QString welcome = QStringLiteral("The current version is %1. Welcome to use.")
                                .arg(GlobalSettings::version());
    QCOMPARE(m_host.boxes, shown ? QStringList{welcome} : QStringList());
    // Titled with the program's name, as the main window is: a window manager shows no bare box.
    QCOMPARE(m_host.titles, shown ? QStringList{QStringLiteral("zvu")} : QStringList());
    QCOMPARE(GS::instance()->value(GS::IgnoreMajorUpdateTip), after);
}

void TestSubtitleEditPage::welcomeBoxWaitsForTheOpen()
{
    GS::instance()->setValue(GS::IgnoreMajorUpdateTip, QStringLiteral("0"));
    QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("series.zvuml"));
    SubCtx::SubtitleData document;
    document.format = 6;
    document.primaryPart.dialogs << SubCtx::SubtitleDialog();
    // With the auto-save copy beside the document, opening it has to ask which of the two to use.
    for (const QString& file : {path, path + ProjectManage::kAutoSaveSuffix})
        QVERIFY(ProjectManage::writeDocumentAs(document, file, 2, 6, {}, false));
    const QString welcome = QStringLiteral("The current version is %1. Welcome to use.")
                                .arg(GlobalSettings::version());
    // The open's own question is up when the start-up notice is due.
    m_page->onSplashWidgetClosed();
    // Keeps the question up for 1.3 seconds with the event loop running, so the delayed notice
    // falls due while another box is open.
    m_host.duringBox = [] { QTest::qWait(1300); };
    QVERIFY(m_page->openSubtitle(path, true, false, false, false));
    // The notice has come due by now, but it was held back instead of appearing on top of the
    // question.
    QCOMPARE(m_host.boxes, QStringList{"Temp file found, use it?"});
    // It must follow once the open has ended. The extra brackets keep the comma inside the list
    // from being read as another macro argument.
    QTRY_COMPARE(m_host.boxes, (QStringList{"Temp file found, use it?", welcome}));
}

// Follows the page through tab changes. Tabs 1 and 2 set the task and start it, and a change to
// tab 4 stops it.
void TestSubtitleEditPage::periodicTaskFollowsTheEditTabs()
{
    RecordingWindow window;
    m_page->setMainWindow(&window);
    m_page->show();
    m_page->onPostPageChanged(1);
    QCOMPARE(window.calls, QStringList({"task", "active"}));
    window.calls.clear();
    m_page->onPrePageChanged(2);
    m_page->onPostPageChanged(2);
    QCOMPARE(window.calls, QStringList({"task", "active"}));
    window.calls.clear();
    m_page->onPrePageChanged(4);
    // It is made inactive before it is taken away, so the window is at no moment active without a
    // task.
    QCOMPARE(window.calls, QStringList({"inactive", "no task"}));
    window.calls.clear();
    // An id without a local record makes this a cloud task, for which no periodic task is set up.
    m_page->projectData().localProjectId = 31337;
    m_page->onPostPageChanged(1);
    QVERIFY(window.calls.isEmpty());
}

// The first window stays the bound one. A second call must neither bind the model again nor hand
// it to another window.
void TestSubtitleEditPage::secondMainWindowChangesNothing()
{
    RecordingWindow first;
    RecordingWindow second;
    m_page->setMainWindow(&first);
    m_page->setMainWindow(&second);
    QCOMPARE(first.bound.size(), 1);
    QVERIFY(second.bound.isEmpty());
}

// Two parts of a cloud task, each with two rows of its own; part 1 is shown.
static SubUnitContainer* showTwoParts(SubtitleEditPage& page)
{
    ProjectData& project = page.projectData();
    SubCtx::SubtitleData document;
    document.languages.originalLanguage = 1;
    document.primaryPart.dialogs = {SubCtx::SubtitleDialog(), SubCtx::SubtitleDialog()};
    for (const char* id : {"1", "2"}) {
        ProjectPart part;
        part.data = document;
        part.data.primaryPart.id = QLatin1String(id);
        project.appendPart(part);
    }
    project.setCurrentPartIndex(1);
    auto* units = child<SubUnitContainer>(page, "subUnitContainer");
    // Rows are numbered from 1 across the parts: the first part covers rows 1 and 2, the second
    // one rows 3 and 4.
    SubUnitInfo first;
    first.firstRow = 1;
    first.rowCount = 2;
    SubUnitInfo second;
    second.firstRow = 3;
    second.rowCount = 2;
    units->addSubUnit(first);
    units->addSubUnit(second);
    units->setCurrentSubUnit(1, false);
    ProjectPart shown;
    project.partAt(1, shown);
    child<SubtitleTableView>(page, "subtitleTable")->subtitleModel()->load(shown.data);
    return units;
}

void TestSubtitleEditPage::commandsSwitchToTheirPartFirst()
{
    SubUnitContainer* units = showTwoParts(*m_page);
    QSignalSpy switches(units, &SubUnitContainer::subUnitWidgetSelectionChanged);
    auto* table = child<SubtitleTableView>(*m_page, "subtitleTable");
    SubCtx::SubtitleDialog changed;
    changed.ext.translation = QStringLiteral("changed");
    // push() carries out the command at once. The shown part is then the one the command belongs
    // to, so no switch may be signalled.
    m_page->undoStack()->push(new ModifySubtitleCommand(table, {0}, {changed}, m_page));
    QVERIFY(switches.isEmpty()); // made in the part that is shown

    // The user goes on in part 0; undoing the edit made in part 1 shows part 1 first.
    units->setCurrentSubUnit(0, false);
    m_page->projectData().setCurrentPartIndex(0);
    m_page->undoStack()->undo();
    // One signal with index 1: the switch happened once and to the part in which the edit was
    // made.
    QCOMPARE(switches.count(), 1);
    QCOMPARE(switches.first().first().toInt(), 1);
    QCOMPARE(units->currentIndex(), 1);
    // The parts have an original language, so the changes raise no project dialog either.
    QVERIFY(m_host.boxes.isEmpty());
}

void TestSubtitleEditPage::partRowRangesFollowTheRowCount()
{
    SubUnitContainer* units = showTwoParts(*m_page);
    CommonCommandCallBack* callback = m_page;
    SubtitleModelBase* model = child<SubtitleTableView>(*m_page, "subtitleTable")->subtitleModel();
    // The second argument is a difference, not a total: 2 rows plus 3 make 5. Part 1 still starts
    // at row 3, as nothing changed in front of it.
    callback->updatePartRowRange(1, 3, false);
    QCOMPARE(units->subUnitWidgets().at(1)->subUnitInfo().rowCount, 5);
    QCOMPARE(model->rowNumberBase(), 3);
    // Rows removed from part 0 move part 1 up; the numbering starts with part 0's first row.
    callback->updatePartRowRange(0, -1, false);
    QCOMPARE(units->subUnitWidgets().at(0)->subUnitInfo().rowCount, 1);
    QCOMPARE(units->subUnitStartRow(1), 2);
    QCOMPARE(model->rowNumberBase(), 1);
}

void TestSubtitleEditPage::overlayCentresBelowTheRuler_data()
{
    QTest::addColumn<QString>("timeline");
    QTest::addColumn<QSize>("overlaySize");
    QTest::addColumn<bool>("hidden");
    QTest::addColumn<QPoint>("position");
    // A 600 x 300 panel; the plain timeline's ruler is 86 high, the frame timeline's 100.
    QTest::newRow("plain") << "wave" << QSize(200, 50) << false << QPoint(200, 168);
    // (600 - 201) / 2 = 199.5 becomes 199, and 86 + (214 - 51) / 2 = 167.5 becomes 167.
    QTest::newRow("odd sizes round down") << "wave" << QSize(201, 51) << false << QPoint(199, 167);
    QTest::newRow("frame timeline") << "frames" << QSize(200, 50) << false << QPoint(200, 175);
    QTest::newRow("hidden overlay stays") << "wave" << QSize(200, 50) << true << QPoint(7, 7);
    QTest::newRow("no timeline") << "" << QSize(200, 50) << false << QPoint(7, 7);
}

void TestSubtitleEditPage::overlayCentresBelowTheRuler()
{
    QFETCH(QString, timeline);
    QFETCH(QSize, overlaySize);
    QFETCH(bool, hidden);
    QFETCH(QPoint, position);
    AxisContainer panel;
    panel.resize(600, 300);
    if (timeline == QLatin1String("wave"))
        panel.setAxisPanel(new AxisPanelWave);
    else if (timeline == QLatin1String("frames"))
        panel.setAxisPanel(new AxisPanelWaveByFrame);
    // As a child of the panel the overlay has its position in panel coordinates. The panel is not
    // shown, so whether the overlay counts as hidden depends on the flag set below and not on
    // visibility.
    auto* overlay = new QWidget(&panel);
    overlay->setGeometry(QRect(QPoint(7, 7), overlaySize));
    overlay->setHidden(hidden);
    m_page->centerAxisOverlay(&panel, overlay);
    QCOMPARE(overlay->pos(), position);
}

// A global shortcut takes its keys away from other programs, so the page may hold them just while
// the pointer is over it. Leaving, hiding and losing the active window each have to release them.
void TestSubtitleEditPage::hoverHotKeysNeverOutliveTheHover()
{
    GS* settings = GS::instance();
    const QString saveKeys = settings->value(GS::SaveSubtitle);
    const QString openKeys = settings->value(GS::OpenSubtitle);
    // Two keys ask for Alt+Space: the page holds one grab of each sequence, never two.
    settings->setValue(GS::SaveSubtitle, QStringLiteral("Alt+Space;Alt+F4"));
    settings->setValue(GS::OpenSubtitle, QStringLiteral("Alt+Space"));
    auto held = [this] { return m_page->findChildren<QxtGlobalShortcut*>().size(); };
    auto send = [this](QEvent::Type type) {
        // The events are sent straight to the page, so the result does not depend on where the
        // real pointer is.
        QEvent event(type);
        QApplication::sendEvent(m_page, &event);
    };
    m_page->show();
    send(QEvent::Enter);
    QCOMPARE(held(), 2);
    // A repeated Enter without a Leave between must not grab the keys a second time.
    send(QEvent::Enter);
    QCOMPARE(held(), 2);
    send(QEvent::Leave);
    QCOMPARE(held(), 0);
    send(QEvent::Enter);
    // Hiding the page sends no Leave from this test, so the release has to come from the hiding
    // itself.
    m_page->hide();
    QCOMPARE(held(), 0);
    m_page->show();
    send(QEvent::Enter);
    send(QEvent::WindowDeactivate);
    QCOMPARE(held(), 0);
    settings->setValue(GS::SaveSubtitle, saveKeys);
    settings->setValue(GS::OpenSubtitle, openKeys);
}

void TestSubtitleEditPage::englishToolbarReadsAsWords()
{
    EnglishWording english;
    QVERIFY(english.loaded);
    // A page of its own, built after the translator was installed, takes the English texts during
    // construction.
    SubtitleEditPage page;
    page.setHost(&m_host);
    for (const char* key : kToolbarKeys) {
        const QString text = page.toolbarButton(QLatin1String(key))->text();
        QVERIFY2(!text.isEmpty() && !text.contains(QLatin1Char('_')), key);
    }
    // The undo stack's actions carry the texts of their buttons.
    QCOMPARE(page.toolbarButton("undo")->defaultAction()->text(),
             QCoreApplication::translate("SubtitleEditPage", "undo"));
}

// Lists, for each filter, the suffixes that it must at least cover. A filter may cover more, and
// the suffix lists from Common keep the filters in step with what the program recognises.
void TestSubtitleEditPage::fileFiltersParseAsQtFilters_data()
{
    QTest::addColumn<QString>("key");
    QTest::addColumn<QStringList>("suffixes");
    const QStringList video = Common::videoSuffixes();
    QTest::newRow("project") << "ZvumlFileFilter" << QStringList{".zvuml"};
    QTest::newRow("every subtitle") << "AllSubFileFilter"
                                    << dotted(Common::subtitleSuffixes()) + QStringList{".csv"};
    QTest::newRow("SRT and ASS") << "SrtAssFileFilter" << QStringList{".srt", ".ass", ".ssa"};
    QTest::newRow("video and audio") << "VideoAudioFileFilter" << video + Common::audioSuffixes();
    QTest::newRow("video") << "VideoFileFilter" << video;
    QTest::newRow("text") << "TextFileFilter" << QStringList{".txt"};
    QTest::newRow("term bases") << "TermBaseFilter" << QStringList{".tbx", ".xlsx", ".txt"};
    QTest::newRow("TBX") << "TbxFilter" << QStringList{".tbx"};
    QTest::newRow("term bases apart") << "TermBaseSeparateFilter"
                                      << QStringList{".tbx", ".xlsx", ".txt"};
    QTest::newRow("SRT") << "SrtFileFilter" << QStringList{".srt"};
    QTest::newRow("ASS") << "AssFileFilter" << QStringList{".ass"};
    QTest::newRow("SRT, ASS and text") << "SrtAssTextFileFilter"
                                       << QStringList{".srt", ".ass", ".txt"};
}

// Each entry reads "description (patterns)", the form Qt's file dialogs split on ";;" and parse.
void TestSubtitleEditPage::fileFiltersParseAsQtFilters()
{
    QFETCH(QString, key);
    QFETCH(QStringList, suffixes);
    EnglishWording english;
    QVERIFY(english.loaded);
    const QString filter = QCoreApplication::translate("Application", key.toLatin1().constData());
    // translate() gives the key back when there is no entry for it, so an equal text means that
    // the wording is missing.
    QVERIFY2(filter != key, qPrintable(key));
    // A description without brackets, then one bracketed group that ends the entry. "Text (*.txt
    // *.srt)" yields "*.txt *.srt" as the second capture.
    const QRegularExpression entryForm(QStringLiteral("^([^()]*\\S)\\s*\\(([^()]+)\\)$"));
    // Accepts a lone "*", or "*." followed by lower-case letters, digits or "~". Two spaces in a
    // row leave an empty pattern after the split, which fails here.
    const QRegularExpression patternForm(QStringLiteral("^\\*(\\.[a-z0-9~]+)?$"));
    QList<QRegularExpression> patterns;
    for (const QString& entry : filter.split(QStringLiteral(";;"))) {
        const QRegularExpressionMatch match = entryForm.match(entry);
        QVERIFY2(match.hasMatch(), qPrintable(entry));
        for (const QString& pattern : match.captured(2).split(QLatin1Char(' '))) {
            QVERIFY2(patternForm.match(pattern).hasMatch(), qPrintable(pattern));
            // "All files" matches everything; the suffixes must be named.
            if (pattern != QLatin1String("*"))
                patterns << QRegularExpression(
                    QRegularExpression::wildcardToRegularExpression(pattern));
        }
    }
    // Tests real file names such as "clip.srt" instead of comparing pattern texts, so each suffix
    // has to be matched by some pattern of the filter.
    for (const QString& suffix : suffixes) {
        const QString name = QStringLiteral("clip") + suffix;
        const bool matched = std::any_of(patterns.cbegin(), patterns.cend(),
                                         [&name](const QRegularExpression& pattern) {
                                             return pattern.match(name).hasMatch();
                                         });
        QVERIFY2(matched, qPrintable(name));
    }
}

void TestSubtitleEditPage::toolbarFitsTheWindow_data()
{
    QTest::addColumn<int>("width");
    QTest::newRow("1230 wide") << 1230;
    QTest::newRow("1600 wide") << 1600;
}

// No button of the toolbar row overlaps another, cuts its text or leaves the row.
void TestSubtitleEditPage::toolbarFitsTheWindow()
{
    QFETCH(int, width);
    EnglishWording english;
    QVERIFY(english.loaded);
    SubtitleEditPage page;
    page.setHost(&m_host);
    page.resize(width, 800);
    page.show();
    QVERIFY(QTest::qWaitForWindowExposed(&page));
    QWidget* row = child(page, "toolFrame");
    // A window cannot become smaller than the minimum its layout needs. If the row were too wide,
    // the page would have grown past the requested width.
    QVERIFY(page.width() <= width);
    QList<QToolButton*> buttons;
    for (RibbonButtonGroup* group : row->findChildren<RibbonButtonGroup*>())
        buttons += group->findChildren<QToolButton*>();
    // A fixed count, so that a button which slips out of its group cannot escape the checks below.
    QCOMPARE(buttons.size(), 21);
    QList<QRect> placed;
    for (QToolButton* button : buttons) {
        // The buttons sit in different groups and their own positions refer to those, so they are
        // mapped to the row before being compared.
        const QRect rect(button->mapTo(row, QPoint(0, 0)), button->size());
        const QString name = button->text();
        // Below its minimum size hint a button has to cut its text.
        QVERIFY2(button->width() >= button->minimumSizeHint().width(), qPrintable(name));
        QVERIFY2(row->rect().contains(rect), qPrintable(name));
        // Compared with the buttons placed before it, so each pair is checked once and no button
        // is compared with itself.
        for (const QRect& other : qAsConst(placed))
            QVERIFY2(!rect.intersects(other), qPrintable(name));
        placed << rect;
    }
    // Nor does a button elsewhere on the page reach beyond the frame that holds it.
    for (QAbstractButton* button : page.findChildren<QAbstractButton*>()) {
        // geometry() is relative to the parent, so it can be held against the parent's rectangle
        // directly. Hidden buttons are skipped, since a layout does not keep their place up to
        // date.
        if (button->isVisible() && !button->text().isEmpty())
            QVERIFY2(button->parentWidget()->rect().contains(button->geometry()),
                     qPrintable(button->objectName()));
    }
}

// Supplies main() with a QApplication, which the widgets need. The moc output is included below
// because the Q_OBJECT class is declared in this source file and not in a header.
QTEST_MAIN(TestSubtitleEditPage)
#include "tst_subtitleeditpage.moc"
