// The dubbing workspace on its own: its form, the dub table with its columns, filters and
// counters, dubbing every line through a stand-in worker that writes real audio, the quota
// through the stand-in service, the voice options and lists, the dub target, the characters and
// dictionaries, and an end that leaves no thread behind.

#include "../support/editpagetesthost.h"
#include "../support/fakeservice.h"
#include "../support/lavfimedia.h"
#include "../support/standinpage.h"

#include "Frames/dubbing/dubbingcontextdialog.h"
#include "Frames/dubbing/dubbingitemwidget.h"
#include "Frames/dubbing/dubbingoptionsdialog.h"
#include "Frames/dubbing/dubbingselectdialog.h"
#include "Frames/dubbing/dubbingworker.h"
#include "Frames/voices/voiceactorlistdialog.h"
#include "Frames/voices/pronouncingdictionaryrelationdialog.h"
#include "Frames/voices/voicetracklistdialog.h"
#include "core/common_paths.h"
#include "core/globalsettings.h"
#include "table/removelinescommand.h"
#include "table/subtitletablemodel.h"
#include "timeline/axispaneldub.h"

#include <QAbstractButton>
#include <QCheckBox>
#include <QComboBox>
#include <QFile>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QJsonArray>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPointer>
#include <QProcess>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollArea>
#include <QSignalSpy>
#include <QTableView>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QThread>
#include <QTimer>
#include <QtTest>

#include <atomic>
#include <limits>
#include <memory>

using GS = GlobalSettings;
using Lines = QList<SubCtx::SubtitleDialog>;

namespace {

// What the stand-in worker does with each line; read on the worker's thread.
struct Script {
    // Answer code for the lines that are to fail; 0 means success and makes even those lines
    // succeed. It is atomic because the test's thread sets it while the worker's thread may be
    // reading it.
    std::atomic<int> resultCode{0};
    // The lines from this one on (counted from 0) end with resultCode, those before succeed.
    std::atomic<int> failFrom{0};
    // Time between dubStart and the line's answer. Tests that need to catch a line with status 2
    // raise it; init() puts it back to 0.
    std::atomic<int> delayMs{0};
    // Length of the generated tone, and also the duration reported with it. init() does not reset
    // this one, and dubAllWritesAudio() relies on the 700.
    std::atomic<int> audioMs{700};
    // Makes onDubTerminate() hold up its thread for 1.5 s and return without passing the request
    // on to DubbingWorker.
    std::atomic<bool> ignoreStop{false};
    // A plain string without a lock, so it must stay unchanged while a worker runs; no test
    // assigns it. endBoxes_data() has the same words in its expected boxes.
    QString errorText = QStringLiteral("service says no");
};

// Writes a real FLAC per line into the dubbing folder with ffmpeg's sine source and answers
// after a delay; a stop is honoured before the next line.
class StandInWorker : public DubbingWorker {
public:
    // The script is borrowed, not owned. It must outlive the worker, which holds because it is a
    // member of the test object while the worker goes with its workspace.
    StandInWorker(const QString* path, int mode, Script* script)
        : DubbingWorker(path, mode)
        , m_script(script)
    {
    }

    // One step of a pass: it ends in dubTerminated, in dubFinished, or in dubStart with an answer
    // scheduled. answer() then emits dubNext to ask for the following step.
    void onDubNext() override
    {
        // Checked before a line is taken, so a stop takes effect between lines: one that has
        // already started still gets its answer, and the lines left in the queue are dropped.
        if (takeStopRequest()) {
            clearQueue();
            emit dubTerminated();
            return;
        }
        // A null item means the queue is empty, which is the normal end of a pass.
        QStandardItem* item = takeNext();
        if (!item) {
            emit dubFinished();
            return;
        }
        emit dubStart(item);
        // With this as the context object the answer runs on the worker's thread and is dropped if
        // the worker is destroyed first. Even a delay of 0 goes through the event loop. The item
        // may leave the table meanwhile, so it is passed on as a mere pointer and not dereferenced
        // here.
        QTimer::singleShot(m_script->delayMs.load(), this, [this, item] { answer(item); });
    }

    void onDubTerminate() override
    {
        // The sleep blocks the calling thread, so no queued event is handled there for 1.5 s. This
        // is the stuck worker of stuckWorkerLeavesNoThread().
        if (m_script->ignoreStop) {
            QThread::msleep(1500);
            return;
        }
        DubbingWorker::onDubTerminate();
    }

private:
    // Both outcomes emit dubComplete and then dubNext in that order, so the result of one line is
    // out before the next line is asked for.
    void answer(QStandardItem* item)
    {
        // The count is compared before it is raised. With failFrom 2 the counts 0 and 1 give
        // success and count 2 onwards gives resultCode; with failFrom 0 the first line already
        // gets resultCode.
        const int code = m_answered++ >= m_script->failFrom ? m_script->resultCode.load() : 0;
        if (code != 0) {
            emit dubComplete(item, code, m_script->errorText, QString(), 0);
            emit dubNext();
            return;
        }
        // Numbered by success, not by row: if the first two answers succeed they are line1.flac
        // and line2.flac whatever rows they belong to. A new worker starts at 1 again, hence the
        // -y below, which lets ffmpeg overwrite a file left by an earlier test.
        const QString name = QStringLiteral("line%1.flac").arg(++m_count);
        const QString path = Common::dubbingFilePath(passProjectPath(), name);
        // ffmpeg does not create missing folders, so the dubbing folder has to exist before it
        // runs.
        QDir().mkpath(QFileInfo(path).absolutePath());
        // Dividing by a double keeps the fraction: 700 ms becomes 0.7 s, where an integer division
        // would give 0.
        const double seconds = m_script->audioMs / 1000.0;
        // execute() blocks until ffmpeg has ended, so the file is complete before dubComplete
        // names it.
        QProcess::execute(Common::toolPath(QStringLiteral("ffmpeg")),
                          {"-v", "error", "-f", "lavfi", "-i",
                           QStringLiteral("sine=frequency=440:duration=%1").arg(seconds), "-y",
                           path});
        // The duration is the one asked for, not one measured from the file, which lets tests
        // compare it exactly.
        emit dubComplete(item, 0, QString(), name, m_script->audioMs);
        emit dubNext();
    }

    Script* m_script;
    // Successful lines so far; it supplies the number in the file name.
    int m_count = 0;
    // Answers given so far, failed ones included. It runs on over the worker's whole life and is
    // not reset between passes.
    int m_answered = 0;
};

// Builds one line with its times in milliseconds. The translation's dub record gets a language and
// voice only for a status other than 0, so a line with status 0 keeps the record's default values
// there.
SubCtx::SubtitleDialog line(int start, int end, const QString& text, int status = 0)
{
    SubCtx::SubtitleDialog l = testLine(start, end, text, text + QStringLiteral(" o"));
    // The values as the tests use them: 0 is not configured, 1 waits for its dub, 2 is being
    // dubbed, 3 is finished and -1 has an empty voice.
    l.dubTrans.status = status;
    if (status != 0) {
        // The number and the code below go together: the service replies describe en-US, and
        // voiceListsAskedOnce() asks for the same list as language 16.
        l.dubTrans.lang = 16;
        l.dubTrans.langCode = QStringLiteral("en-US");
        l.dubTrans.voiceCode = QStringLiteral("v1");
    }
    return l;
}

Lines configured(int count, int status = 1)
{
    Lines lines;
    for (int i = 0; i < count; ++i)
        lines << line(i * 2000, i * 2000 + 1500, QStringLiteral("line %1").arg(i), status);
    return lines;
}

// Lets a test reach a dialog after it has been created and before it is run, through the prepare
// hook.
class WorkspaceHost : public EditPageTestHost {
public:
    // Calls EditPageHost's implementation by name, so the real dialog is built and then handed to
    // the hook.
    QWidget* createDialogWith(Dialog dialog, QWidget* parent, const DialogArgs& args) override
    {
        QWidget* widget = EditPageHost::createDialogWith(dialog, parent, args);
        // An empty std::function throws when called, and most tests set no hook.
        if (prepare)
            prepare(widget);
        return widget;
    }
    // Receives every widget created through this host, so a hook has to check the type with
    // qobject_cast. Hooks often capture a test's local variables by reference; init() replaces the
    // whole host, which drops them before the next test runs.
    std::function<void(QWidget*)> prepare;
};

} // namespace

// Each test builds a workspace, acts on its widgets and compares the table, the boxes recorded by
// the host and the requests seen by the service. Qt Test runs the slots in the order declared
// here, with init() before and cleanup() after each data row. The settings, the worker factory and
// the clone languages are shared by the whole process, so a test that changes them affects the
// ones after it unless they are set back.
class TestDubbingWorkspace : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void formObjects_data();
    void formObjects();
    void tabOrderAndSections();
    void workerOnItsThread();
    void stuckWorkerLeavesNoThread();
    void modeColumns_data();
    void modeColumns();
    void translationLanguageColumns_data();
    void translationLanguageColumns();
    void voiceNameColumns();
    void filtersAndCounters_data();
    void filtersAndCounters();
    void checkButtonCyclesOverlaps();
    void dubAllChecks_data();
    void dubAllChecks();
    void quotaThroughService_data();
    void quotaThroughService();
    void dubAllWritesAudio();
    void endBoxes_data();
    void endBoxes();
    void stopLeavesNoLineDubbing();
    void removedRowIgnored();
    void editKeepsAudioAndUndoGivesItBack();
    void dubOptions_data();
    void dubOptions();
    void voiceListsAskedOnce();
    void dubTargetSwitches();
    void characterListsComeWithTheFirstShow_data();
    void characterListsComeWithTheFirstShow();
    void keySAssignsOnlyWhileListOpen();
    void relationDictKeepsSameSpeech();
    void lineOperations_data();
    void lineOperations();
    void keys_data();
    void keys();
    void dragSettingsCancelled();
    // Before any list loads the process-wide clone languages.
    void keyAAddsTimeSlots();
    void cloneVoicesChecked_data();
    void cloneVoicesChecked();
    void programWorkerAnswersEveryLine();
    void programWorkerStopIsSaid();
    void nanParametersDiscard();
    void characterAndSpecifiedFilters();
    void removeAndUndoGiveTheTableBack_data();
    void removeAndUndoGiveTheTableBack();

private:
    // Each row as the table and the timeline show it, then the counters.
    QStringList shownState() const;
    // Mode 0 is the synthetic one and 1 the cloned one, as modeColumns_data() names them.
    void build(int mode, const Lines& lines);
    void select(const QList<int>& rows);
    void waitForPass();
    // A finished dub with a real audio file of the duration.
    void finish(SubCtx::SubtitleDialog& l, int durationMs);
    // Reads the translation's record whatever the dub target is, so it says nothing about a dub of
    // the original text.
    SubCtx::DubData record(int row) const { return m_model->dialogAt(row).dubTrans; }
    // Searches the whole widget tree by object name and type. A name that does not exist, or a
    // type that does not fit, gives null, and the callers use the result unchecked.
    template <typename T>
    T* child(const char* name) const
    {
        return m_workspace->findChild<T*>(QLatin1String(name));
    }

    // One service for the whole run; init() clears its recorded requests and its replies, so
    // request counts start at 0 in each test.
    FakeService m_service;
    QStringList m_escaped;
    // Shared by all tests, so audio files written by one are still there for the next. Names must
    // therefore be unique or be overwritten on purpose.
    QTemporaryDir m_dir;
    // The workspace gets the address of this string, not a copy, so it must stay alive as long as
    // the workspace does. An empty string means that there is no project.
    QString m_project;
    Script m_script;
    WorkspaceHost m_host;
    std::unique_ptr<SubtitleTableModel> m_model;
    // A QPointer turns null once the dialog is gone. Tests that delete the workspace themselves
    // can thus leave cleanup() to delete a null pointer, which does nothing.
    QPointer<DubbingContextDialog> m_workspace;
    // What the workspace reported through its modified callback, in order.
    QList<bool> m_modified;
};

// If a check in here fails, Qt Test runs none of the test functions.
void TestDubbingWorkspace::initTestCase()
{
    QVERIFY(startStandInForPages(m_service, m_escaped, m_dir.path()));
    QVERIFY(mediaToolsPresent({QStringLiteral("ffmpeg")}));
    m_project = m_dir.filePath(QStringLiteral("show.zvuml"));
    // The factory holds for the process. The tests of the program's own worker clear it and
    // install this same one again, so a change here belongs there too.
    DubbingWorker::setFactory([this](const QString* path, int mode) {
        return new StandInWorker(path, mode, &m_script);
    });
}

// Brings the shared state back to a known start before every data row.
void TestDubbingWorkspace::init()
{
    m_service.clearRequests();
    m_service.clearReplies();
    // A fresh host clears the recorded boxes and dialogs together with the answers and hooks of
    // the test before.
    m_host = WorkspaceHost();
    // removeAndUndoGiveTheTableBack() empties the path, so it is set again each time.
    m_project = m_dir.filePath(QStringLiteral("show.zvuml"));
    m_script.resultCode = 0;
    m_script.failFrom = 0;
    m_script.delayMs = 0;
    m_script.ignoreStop = false;
    m_modified.clear();
    GS* settings = GS::instance();
    settings->setLoggedIn();
    // With this permission a pass starts without asking the service for quota;
    // quotaThroughService() switches it off for that reason.
    settings->setHasTtsPermission(true);
    // The settings object is a singleton that outlives each test. translationLanguageColumns() and
    // dubTargetSwitches() change these two values, so they are restored here.
    settings->translationProperty = TranslationProperty{0, 16, true, false};
    settings->dubTargetIsTranslation = true;
}

void TestDubbingWorkspace::cleanup()
{
    // The workspace goes before the model, because it still points to the model while it shuts
    // down.
    delete m_workspace;
    m_model.reset();
    logOutIfLoggedIn();
    QVERIFY2(m_escaped.isEmpty(), qPrintable(m_escaped.join('|')));
}

// Brings up a visible workspace with loaded lines in one call. A failed QVERIFY in here leaves
// build() alone and is recorded, while the calling test carries on with what was set up so far.
void TestDubbingWorkspace::build(int mode, const Lines& lines)
{
    m_model = std::make_unique<SubtitleTableModel>();
    // The first callback collects the modified reports. The second supplies an empty list.
    m_workspace = new DubbingContextDialog(
        nullptr, mode, &m_project, [this](bool on) { m_modified << on; }, [] { return QStringList(); });
    m_workspace->setHost(&m_host);
    m_workspace->setModel(m_model.get());
    // The model takes additional data from the workspace, so this is in place before the lines are
    // loaded.
    m_model->setExtDataSource(m_workspace);
    SubCtx::SubtitleData document;
    document.primaryPart.dialogs = lines;
    // load() does not finish the sorting itself: innerDlgSorted has to arrive while wait() runs
    // the event loop. With no lines there is nothing to wait for, so the wait is skipped.
    QSignalSpy sorted(m_model.get(), &SubtitleTableModel::innerDlgSorted);
    m_model->load(document);
    if (!lines.isEmpty())
        QVERIFY(sorted.wait(5000));
    m_workspace->resize(1118, 850);
    // The window has to be shown for real, since isVisible() on a child is false while its window
    // is hidden.
    m_workspace->show();
    m_workspace->refreshDubTable();
}

// Replaces the selection by whole rows. The Rows flag matters because selectedRows() leaves out a
// row in which only some cells are selected. An empty list just clears the selection.
void TestDubbingWorkspace::select(const QList<int>& rows)
{
    QItemSelectionModel* selection = m_workspace->tableView()->selectionModel();
    selection->clearSelection();
    for (int row : rows)
        selection->select(m_model->index(row, SubtitleTableModel::DubIndex),
                          QItemSelectionModel::Select | QItemSelectionModel::Rows);
}

// The Dubbing button is disabled while a pass runs, so its return to enabled marks the end. If no
// pass is running the wait ends at once. The limit is generous because every successful line
// starts an ffmpeg process.
void TestDubbingWorkspace::waitForPass()
{
    auto* button = child<QAbstractButton>("allDubbingPushButton");
    QTRY_VERIFY_WITH_TIMEOUT(button->isEnabled(), 20000);
}

// Works on the caller's line and has to run before that line goes into build(). It writes real
// audio, so code that looks for the file on disk finds it.
void TestDubbingWorkspace::finish(SubCtx::SubtitleDialog& l, int durationMs)
{
    // Static, so the names given1.flac, given2.flac and so on stay unique over the whole run and
    // do not clash with the worker's line1.flac.
    static int number = 0;
    const QString name = QStringLiteral("given%1.flac").arg(++number);
    const QString path = Common::dubbingFilePath(m_project, name);
    QDir().mkpath(QFileInfo(path).absolutePath());
    QVERIFY(makeLavfiMedia(path, {"-f", "lavfi", "-i",
                                  QStringLiteral("sine=duration=%1").arg(durationMs / 1000.0)}));
    l.dubTrans.status = 3;
    l.dubTrans.duration = durationMs;
    // In a dub record, text holds the name of the audio file and not the words spoken;
    // Common::dubbingFilePath() turns it into a path.
    l.dubTrans.text = name;
}

void TestDubbingWorkspace::formObjects_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("className");
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("enabled");
    QTest::addColumn<bool>("hidden");
    // The defaults stand for the common case, a widget that is enabled and not hidden, so only the
    // exceptions spell out their flags. fromUtf8() is needed for the sign in the line gap label.
    const auto row = [](const char* name, const char* cls, const char* text, bool enabled = true,
                        bool hidden = false) {
        QTest::newRow(name) << name << cls << QString::fromUtf8(text) << enabled << hidden;
    };
    row("modifyDubTargetButton", "QPushButton", "Modify >>>");
    row("firstLabel", "QLabel", "Step 1: set dubbing options");
    row("label_6", "QLabel", "Step 2: Separate vocals from music");
    row("secondLabel", "QLabel", "Step 3: automatically eliminate overlap");
    row("thirdLabel", "QLabel", "Step 4: composite export");
    row("optionClickLabel", "ClickableLabel", "");
    // formObjects() selects no row, and the buttons that work on selected lines are expected to be
    // disabled then. Tests that click them select rows first.
    row("dubOptionsButton", "QToolButton", "Dub options", false);
    row("editSubtitleButton", "QToolButton", "Edit subtitle", false);
    row("playOriginalButton", "QToolButton", "Play original", false);
    row("playDubbingButton", "QToolButton", "Play dubbing", false);
    row("mergeSubtitleButton", "QToolButton", "Merge subtitle", false);
    row("removeLinesButton", "QToolButton", "Remove lines", false);
    row("pronouncingDictButton", "QToolButton", "Pronouncing Dict");
    row("relationDictButton", "QToolButton", "Relation Dict", false);
    row("characterListBtn", "QToolButton", "Character list");
    row("cleanCharacterBtn", "QToolButton", "Clear character");
    // Hidden until setSaveButtonVisible() shows it, which keys() uses.
    row("saveBtn", "QToolButton", "Save", true, true);
    row("label_2", "QLabel", "Filter");
    row("allDubbingPushButton", "QPushButton", "Dubbing");
    row("allDubbingStopPushButton", "QPushButton", "Stop");
    row("eliminatePushButton", "QPushButton", "Start separation");
    row("replaceSelectBtn", "QPushButton", "Replace selected");
    row("viewPushButton", "QPushButton", "View ");
    row("markAllPushButton", "QPushButton", "marked for modification");
    row("recheckPushButton", "QPushButton", "Recheck");
    row("maxRangeEdit0", "QLineEdit", "2.0");
    row("minRangeEdit", "QLineEdit", "1.0");
    row("maxRangeEdit", "QLineEdit", "1.2");
    row("minRangeEdit2", "QLineEdit", "1.2");
    row("maxRangeEdit2", "QLineEdit", "1.5");
    row("label_14", "QLabel", "line gap ≤");
    row("dragBtn", "QPushButton", "Settings>>>");
    row("label_15", "QLabel", "Video path");
    row("useSubtitlePushButton", "QPushButton", "Use this subtitle");
    // Disabled because the lines here have no audio yet; dubAllWritesAudio() sees it enabled after
    // a complete pass.
    row("synthesisOutputPushButton", "QPushButton", "Output", false);
    row("videoWidthLe", "QLineEdit", "1920", false);
    row("videoHeightLe", "QLineEdit", "1080", false);
    row("musicWtLe", "QLineEdit", "", false);
    row("resolutionchk", "QCheckBox", "KeepAspectRatio");
}

// Builds a new workspace for each row of the table above, so no widget carries state over from the
// check before.
void TestDubbingWorkspace::formObjects()
{
    QFETCH(QString, name);
    QFETCH(QString, className);
    QFETCH(QString, text);
    QFETCH(bool, enabled);
    QFETCH(bool, hidden);
    build(0, configured(2));
    QWidget* widget = m_workspace->findChild<QWidget*>(name);
    QVERIFY(widget);
    // Compares the exact class, so a subclass with its own meta object would not pass for its
    // base.
    QCOMPARE(QString::fromLatin1(widget->metaObject()->className()), className);
    // Reading text as a property serves labels, buttons and edits alike without a cast. A widget
    // that has no such property gives an empty string.
    const QVariant shown = widget->property("text");
    QCOMPARE(shown.toString(), text);
    QCOMPARE(widget->isEnabled(), enabled);
    // isHidden() tells whether the widget itself was hidden, whereas isVisible() also depends on
    // all of its parents.
    QCOMPARE(widget->isHidden(), hidden);
}

void TestDubbingWorkspace::tabOrderAndSections()
{
    build(0, configured(2));
    QCOMPARE(m_workspace->windowTitle(), QStringLiteral("DubbingContextDialog"));
    const QStringList order{"scrollArea", "optionBtn", "dubOptionsButton", "editSubtitleButton",
                            "playOriginalButton", "playDubbingButton", "mergeSubtitleButton",
                            "removeLinesButton", "filterCombo", "tableView",
                            "checkNotifyPushButton", "allDubbingPushButton",
                            "allDubbingStopPushButton", "overlapBtn", "radioButton",
                            "radioButton2", "radioButton3", "radioButton4", "viewPushButton",
                            "viewEachPushButton2", "viewEachPushButton3", "viewEachPushButton4",
                            "acceptAllPushButton2", "acceptAllPushButton3", "markAllPushButton",
                            "recheckPushButton", "modifyDubTargetButton", "outputBtn",
                            "subtitlePathEdit", "videoPathEdit", "outputPathEdit",
                            "videoBitrateLe", "audioBitrateLe", "videoWidthLe", "videoHeightLe",
                            "musicWtLe", "vocalsWtLe"};
    // Starts at 1 because each entry is looked up from the one before it.
    for (int i = 1; i < order.size(); ++i) {
        // Inner widgets of a compound one (the scroll area's contents) come between.
        QWidget* next = m_workspace->findChild<QWidget*>(order.at(i - 1))->nextInFocusChain();
        // The focus chain is a ring, so the walk ends at the latest when it comes back to the
        // widget it started from, whose name is in the list.
        while (!order.contains(next->objectName()))
            next = next->nextInFocusChain();
        QVERIFY2(next->objectName() == order.at(i), qPrintable(order.at(i)));
    }
    auto* combo = child<QComboBox>("bitrateCmb");
    QCOMPARE(combo->count(), 6);
    QCOMPARE(combo->currentIndex(), 5);
    // Choosing a preset writes its numbers into the bitrate fields: the second entry sets 1800 for
    // the video, the first one 192 for the audio and leaves that field editable.
    combo->setCurrentIndex(1);
    QCOMPARE(child<QLineEdit>("videoBitrateLe")->text(), QStringLiteral("1800"));
    combo->setCurrentIndex(0);
    QCOMPARE(child<QLineEdit>("audioBitrateLe")->text(), QStringLiteral("192"));
    QVERIFY(!child<QLineEdit>("audioBitrateLe")->isReadOnly());
    // validate() takes the cursor position by reference, so a variable is needed even though its
    // value is not used.
    int pos = 0;
    // Invalid means that the text cannot be typed at all. The next value, "1.", must not be
    // invalid, because typing 1.2 passes through it.
    QString value = QStringLiteral("2.01");
    QCOMPARE(child<QLineEdit>("minRangeEdit2")->validator()->validate(value, pos),
             QValidator::Invalid);
    value = QStringLiteral("1.");
    QVERIFY(child<QLineEdit>("minRangeEdit2")->validator()->validate(value, pos)
            != QValidator::Invalid);
    // Each section's button shows and hides its page.
    for (const char* pair : {"optionBtn/optionPage", "separateBtn/separatePage",
                             "overlapBtn/overlapPage", "outputBtn/outputPage"}) {
        // Splits a pair into the button's name and the page's name.
        const QStringList names = QString::fromLatin1(pair).split('/');
        auto* button = m_workspace->findChild<QAbstractButton*>(names.first());
        QWidget* page = m_workspace->findChild<QWidget*>(names.last());
        QVERIFY(button->isChecked());
        QVERIFY(page->isVisible());
        // The first click closes the page and the second opens it again, so each section is back
        // in its starting state before the next is tried.
        button->click();
        QVERIFY(!page->isVisible());
        button->click();
        QVERIFY(page->isVisible());
    }
}

// Checks that the worker has a running thread of its own and that this thread is gone as soon as
// the workspace is deleted.
void TestDubbingWorkspace::workerOnItsThread()
{
    build(0, configured(1));
    // Signals that cross threads are queued, and Qt can queue only argument types it knows. An
    // unregistered type would make such a call fail at run time with no more than a warning.
    QVERIFY(QMetaType::type("OutputVideoArgs") != QMetaType::UnknownType);
    QVERIFY(QMetaType::type("QList<QStandardItem*>") != QMetaType::UnknownType);
    QVERIFY(QMetaType::type("SubCtx::VoiceTrack") != QMetaType::UnknownType);
    QThread* thread = m_workspace->workerThread();
    QVERIFY(thread->isRunning());
    QVERIFY(thread != QThread::currentThread());
    QPointer<QThread> watched(thread);
    delete m_workspace;
    // Checked without waiting: for a worker that obeys, the thread object must be destroyed by the
    // time delete returns.
    QVERIFY(!watched);
}

// A worker that does not react to the stop may outlive the workspace for a while, yet its thread
// still has to end.
void TestDubbingWorkspace::stuckWorkerLeavesNoThread()
{
    m_script.ignoreStop = true;
    build(0, configured(1));
    QPointer<QThread> thread(m_workspace->workerThread());
    delete m_workspace;
    // Polled, unlike in workerOnItsThread(), because the worker sleeps 1.5 s in its stop handler.
    // The script it reads belongs to the test object and is still alive then.
    QTRY_VERIFY_WITH_TIMEOUT(!thread, 10000);
}

void TestDubbingWorkspace::modeColumns_data()
{
    QTest::addColumn<int>("mode");
    QTest::addColumn<QList<int>>("hidden");
    QTest::addColumn<int>("speedColumn");
    // The two modes hide opposite columns. Column 32 carries the speed in synthetic mode and is
    // hidden in cloned mode, and column 33 the other way round; column 28 is in neither list and
    // stays visible in both.
    QTest::newRow("synthetic") << 0 << QList<int>{21, 23, 25, 27, 33, 35, 37, 38, 39} << 32;
    QTest::newRow("cloned") << 1 << QList<int>{20, 22, 24, 26, 29, 30, 31, 32, 34, 36} << 33;
}

void TestDubbingWorkspace::modeColumns()
{
    QFETCH(int, mode);
    QFETCH(QList<int>, hidden);
    QFETCH(int, speedColumn);
    build(mode, configured(3));
    QTableView* view = m_workspace->tableView();
    for (int column = 0; column < m_model->columnCount(); ++column) {
        // Columns 0 to 14 are hidden in either mode, and from 15 on the list decides. All columns
        // are compared, so one added later is expected to be visible until it is listed.
        const bool expected = column < 15 || hidden.contains(column);
        QVERIFY2(view->isColumnHidden(column) == expected, qPrintable(QString::number(column)));
    }
    QCOMPARE(view->columnWidth(SubtitleTableModel::DubFromColumn), 140);
    QCOMPARE(view->columnWidth(speedColumn), 80);
    for (int row = 0; row < m_model->rowCount(); ++row)
        QCOMPARE(view->rowHeight(row), 40);
}

void TestDubbingWorkspace::translationLanguageColumns_data()
{
    QTest::addColumn<int>("translationLanguage");
    QTest::addColumn<bool>("target");
    QTest::addColumn<int>("width");
    QTest::addColumn<QString>("header");
    QTest::addColumn<QString>("label");
    // The reference column shows the text that is not dubbed, so its header is the opposite of the
    // dub target.
    QTest::newRow("translation dubbed") << 16 << true << 250 << "original" << "Dubbing \"translation\"";
    QTest::newRow("original dubbed") << 16 << false << 250 << "translation" << "Dubbing \"original\"";
    // Without a translation there is no reference text: its column and the button that changes the
    // target are hidden, and the dubbing text widens from 250 to 480.
    QTest::newRow("no translation") << -1 << false << 480 << "translation" << "Dubbing \"original\"";
}

void TestDubbingWorkspace::translationLanguageColumns()
{
    QFETCH(int, translationLanguage);
    QFETCH(bool, target);
    QFETCH(int, width);
    QFETCH(QString, header);
    QFETCH(QString, label);
    // Set before build(), so the workspace is created with these values instead of the ones from
    // init().
    GS::instance()->translationProperty.translationLanguage = translationLanguage;
    GS::instance()->dubTargetIsTranslation = target;
    build(0, configured(2));
    QTableView* view = m_workspace->tableView();
    QCOMPARE(view->columnWidth(SubtitleTableModel::DubTextColumn), width);
    QCOMPARE(view->isColumnHidden(SubtitleTableModel::DubRefTextColumn), translationLanguage == -1);
    QCOMPARE(child<QWidget>("modifyDubTargetButton")->isHidden(), translationLanguage == -1);
    QCOMPARE(m_model->headerData(SubtitleTableModel::DubRefTextColumn, Qt::Horizontal).toString(),
             header);
    QCOMPARE(child<QLabel>("dubTargetLabel")->text(), label);
}

// Names for accent, voice and style come from the service's language tree, which arrives after the
// table is already shown.
void TestDubbingWorkspace::voiceNameColumns()
{
    const QJsonArray tree{QJsonObject{
        {"local", "en-US"}, {"localName", "English"},
        {"voices", QJsonArray{QJsonObject{{"code", "v1"}, {"name", "Jenny"},
                                          {"styles", QJsonArray{QJsonObject{{"code", "s"}, {"name", 5}}}}}}}}};
    // The reply is held back for 300 ms so that the loading text can be seen before the names
    // replace it.
    m_service.setReply("/pc/getDubLanguageCode", {{"hang_ms", 300}, {"data", tree}});
    Lines lines = configured(2);
    // A line without a language has nothing to load, so its accent is unknown from the start.
    lines[1].dubTrans.lang = -1;
    build(0, lines);
    const auto cell = [this](int row, int column) { return m_model->item(row, column)->text(); };
    QCOMPARE(cell(0, SubtitleTableModel::DubAccentColumn), QStringLiteral("loading"));
    QCOMPARE(cell(1, SubtitleTableModel::DubAccentColumn), QStringLiteral("unknown"));
    QCOMPARE(cell(1, SubtitleTableModel::DubStyleColumn), QString());
    // Polled because the delayed reply fills the cell. The other cells of the row are filled from
    // the same reply, so they can be compared directly afterwards.
    QTRY_COMPARE(cell(0, SubtitleTableModel::DubAccentColumn), QStringLiteral("English"));
    QCOMPARE(cell(0, SubtitleTableModel::DubSampleVoiceColumn), QStringLiteral("Jenny"));
    // A style name of the wrong type reads as empty; a style not in the tree is unknown.
    QCOMPARE(cell(0, SubtitleTableModel::DubStyleColumn), QStringLiteral("unknown"));
    // One request has to serve all the voice cells of the table.
    QCOMPARE(m_service.requestsTo("/pc/getDubLanguageCode").size(), 1);
}

// The rows are those of the four lines in filtersAndCounters(): row 0 waits, rows 1 and 2 are
// finished with only row 1 overlapping, and row 3 is not configured. Lines without audio count as
// not overlapping.
void TestDubbingWorkspace::filtersAndCounters_data()
{
    QTest::addColumn<int>("entry");
    QTest::addColumn<QList<int>>("visible");
    QTest::newRow("All") << 0 << QList<int>{0, 1, 2, 3};
    QTest::newRow("Overlap") << 1 << QList<int>{1};
    QTest::newRow("No overlap") << 2 << QList<int>{0, 2, 3};
    QTest::newRow("Waitting Dub") << 3 << QList<int>{0};
    QTest::newRow("Finished") << 4 << QList<int>{1, 2};
    QTest::newRow("Charactor, none chosen") << 5 << QList<int>{0, 1, 2, 3};
}

void TestDubbingWorkspace::filtersAndCounters()
{
    QFETCH(int, entry);
    QFETCH(QList<int>, visible);
    Lines lines = configured(4);
    // The line keeps the language and voice from configured(); the status alone keeps it out of
    // the waiting entry.
    lines[3].dubTrans.status = 0;
    finish(lines[1], 2500); // runs into row 2
    // It starts at 4000 and ends at 4500, well before row 3 at 6000. Row 1 above starts at 2000
    // and sounds until 4500, past the start of row 2 at 4000.
    finish(lines[2], 500);
    build(0, lines);
    QStringList texts;
    auto* combo = child<QComboBox>("filterCombo");
    for (int i = 0; i < combo->count(); ++i)
        texts << combo->itemText(i);
    QCOMPARE(texts, (QStringList{"All", "Overlap", "No overlap", "Waitting Dub", "Finished",
                                 "Charactor", "Has tagged dialogs", "No tagged dialogs",
                                 "Multi tagged dialogs", "Specified dialogs"}));
    // Everything is selected before the filter is applied, so that the filter has a selection to
    // cut down.
    select({0, 1, 2, 3});
    combo->setCurrentIndex(entry);
    QList<int> shown;
    // Filtering hides rows in the view and leaves the model alone, so row numbers stay the same
    // under every filter.
    for (int row = 0; row < m_model->rowCount(); ++row) {
        if (!m_workspace->tableView()->isRowHidden(row))
            shown << row;
    }
    QCOMPARE(shown, visible);
    QCOMPARE(child<QLabel>("filterTextLabel")->text(), QStringLiteral("total %1").arg(visible.size()));
    // Both counters follow the filter. Under "Overlap" only row 1 is shown, which gives 1 of 1;
    // under "Waitting Dub" it is 0 of 1.
    int finished = 0;
    for (int row : visible)
        finished += row == 1 || row == 2;
    QCOMPARE(child<QLabel>("checkNotifyLabel")->text(),
             QStringLiteral("%1 / %2 sentences have been completed ").arg(finished).arg(visible.size()));
    // The selection keeps the rows that stay visible.
    QList<int> selected;
    for (const QModelIndex& index : m_workspace->tableView()->selectionModel()->selectedRows())
        selected << index.row();
    // selectedRows() promises no order, so the rows are sorted before they are compared.
    std::sort(selected.begin(), selected.end());
    QCOMPARE(selected, visible);
    // The overlap colour is on the item whether or not the filter shows its row.
    QCOMPARE(m_model->item(1, 20)->background().color(), QColor(240, 128, 128, 255));
}

void TestDubbingWorkspace::checkButtonCyclesOverlaps()
{
    Lines lines = configured(4);
    for (SubCtx::SubtitleDialog& l : lines)
        finish(l, 2500);
    finish(lines[3], 100);
    build(0, lines);
    auto* button = child<QAbstractButton>("checkNotifyPushButton");
    QVERIFY(!button->isHidden());
    QCOMPARE(button->text(), QStringLiteral("with 3 time overlaps"));
    QList<int> visited;
    // Three overlaps and four clicks: the last click has to wrap round to row 0.
    for (int i = 0; i < 4; ++i) {
        button->click();
        visited << m_workspace->tableView()->selectionModel()->selectedRows().value(0).row();
    }
    QCOMPARE(visited, (QList<int>{0, 1, 2, 0}));
}

void TestDubbingWorkspace::dubAllChecks_data()
{
    QTest::addColumn<Lines>("lines");
    QTest::addColumn<QStringList>("boxes");
    Lines empty = configured(3, 0);
    empty[2].ext.translation.clear();
    QTest::newRow("empty text, even unconfigured")
        << empty
        << QStringList{"The dubbing text in line 3 is empty. Please correct it before dubbing."};
    QTest::newRow("nothing configured")
        << configured(2, 0)
        << QStringList{"The current dubbing status is not configured.Please click apply for dubbing."};
    QTest::newRow("empty table")
        << Lines()
        << QStringList{"The current dubbing status is not configured.Please click apply for dubbing."};
    // Lines whose voice is empty neither raise a box nor leave a pass running.
    QTest::newRow("only empty voices") << configured(2, -1) << QStringList();
}

void TestDubbingWorkspace::dubAllChecks()
{
    QFETCH(Lines, lines);
    QFETCH(QStringList, boxes);
    build(0, lines);
    child<QAbstractButton>("allDubbingPushButton")->click();
    // Compared right after the click, without waiting, so these checks have to be done before the
    // click returns.
    QCOMPARE(m_host.boxes, boxes);
    QVERIFY(child<QAbstractButton>("allDubbingPushButton")->isEnabled());
}

void TestDubbingWorkspace::quotaThroughService_data()
{
    QTest::addColumn<QJsonObject>("reply");
    QTest::addColumn<QStringList>("boxes");
    QTest::addColumn<int>("disabledAlerts");
    QTest::addColumn<int>("recharges");
    // A reply with data and no code is a grant, and its data is the serial number that the
    // document stores.
    QTest::newRow("granted") << QJsonObject{{"data", "serial-1"}} << QStringList() << 0 << 0;
    // This code leads to a signal instead of a box, as does -5 below, whose data travels on as a
    // number with the recharge signal.
    QTest::newRow("-4") << QJsonObject{{"code", -4}, {"data", "off"}} << QStringList() << 1 << 0;
    QTest::newRow("-5") << QJsonObject{{"code", -5}, {"data", "12"}} << QStringList() << 0 << 1;
    QTest::newRow("other") << QJsonObject{{"code", 500}, {"data", "busy"}} << QStringList{"busy"}
                           << 0 << 0;
    // The service stays silent for 8 s, longer than the 2 s limit the test sets, so this row runs
    // into the limit.
    QTest::newRow("no answer")
        << QJsonObject{{"hang_ms", 8000}}
        << QStringList{"Sorry, the current network connection is abnormal, please try again later!"}
        << 0 << 0;
}

void TestDubbingWorkspace::quotaThroughService()
{
    QFETCH(QJsonObject, reply);
    QFETCH(QStringList, boxes);
    QFETCH(int, disabledAlerts);
    QFETCH(int, recharges);
    // Without the permission the workspace has to ask the service before it dubs.
    GS::instance()->setHasTtsPermission(false);
    // The granted row expects no box at all, so no confirmation may show up among the recorded
    // ones.
    GS::instance()->setValue(GS::ConfirmWhenDub, QStringLiteral("0"));
    m_service.setReply("/pc/dubListenConsume", reply);
    build(0, configured(3)); // the last line ends at 5.5 s: one minute
    m_workspace->setServerWaitLimit(2000);
    QSignalSpy alerts(m_workspace.data(), &DubbingContextDialog::alertAiFunctionDisabled);
    QSignalSpy recharge(m_workspace.data(), &DubbingContextDialog::rechargeMessageBox);
    child<QAbstractButton>("allDubbingPushButton")->click();
    // Looked at straight after the click, which therefore must not return before the service has
    // answered or the limit has passed.
    const QJsonArray sent = m_service.requestsTo("/pc/dubListenConsume");
    QCOMPARE(sent.size(), 1);
    // The minutes are sent as a string. The search runs over the whole request as text, so it does
    // not depend on the field's name.
    QVERIFY(QJsonDocument(sent.first().toObject()).toJson().contains("\"1\""));
    QCOMPARE(m_host.boxes, boxes);
    QCOMPARE(alerts.size(), disabledAlerts);
    QCOMPARE(recharge.size(), recharges);
    if (recharges)
        QCOMPARE(recharge.first().at(3).toInt(), 12);
    // Just the first data row has data without a code. In all the others the serial number has to
    // stay empty.
    const bool granted = reply.contains("data") && !reply.contains("code");
    QCOMPARE(m_model->documentInfo().dubSerialNo, granted ? QStringLiteral("serial-1") : QString());
    // A granted quota starts a pass, which has to end before cleanup() removes the model. After a
    // refusal this returns at once.
    waitForPass();
}

void TestDubbingWorkspace::dubAllWritesAudio()
{
    m_script.delayMs = 50;
    build(0, configured(3));
    QList<int> seen;
    // Status 2 lasts only for a moment, so it is collected from the update signal instead of being
    // looked for afterwards.
    connect(m_model.get(), &SubtitleModelBase::dialogDataUpdated, this,
            [&seen](int, const SubCtx::SubtitleDialog&, const SubCtx::SubtitleDialog& now) {
                seen << now.dubTrans.status;
            });
    child<QAbstractButton>("allDubbingPushButton")->click();
    // The button is disabled within the click itself, which waitForPass() depends on: otherwise it
    // could return before the pass had begun.
    QVERIFY(!child<QAbstractButton>("allDubbingPushButton")->isEnabled());
    QVERIFY(m_workspace->isBusy());
    waitForPass();
    QVERIFY(seen.contains(2));
    for (int row = 0; row < 3; ++row) {
        QCOMPARE(record(row).status, 3);
        // The 700 is the default of Script::audioMs, as reported by the worker.
        QCOMPARE(record(row).duration, 700);
        QVERIFY(QFile::exists(Common::dubbingFilePath(m_project, record(row).text)));
    }
    QVERIFY(!m_modified.isEmpty());
    QCOMPARE(m_host.boxes, QStringList());
    QVERIFY(child<QAbstractButton>("synthesisOutputPushButton")->isEnabled());
}

// How a pass reports failures: one box at the end with the reason and the number of failed lines,
// not one box per line. Code 1 adds the service's words to a fixed text, code 4 shows those words
// alone, and 2, 3 and 6 have fixed texts.
void TestDubbingWorkspace::endBoxes_data()
{
    QTest::addColumn<int>("code");
    QTest::addColumn<int>("failFrom");
    QTest::addColumn<QString>("box");
    const QString both = QStringLiteral("\n2 of 2 lines could not be dubbed.");
    QTest::newRow("1") << 1 << 0 << "Sorry, the current network connection is abnormal, please try again later!\nservice says no" + both;
    QTest::newRow("2") << 2 << 0 << "Order error, please try again!" + both;
    QTest::newRow("3") << 3 << 0 << "Unable to generate voice dubbing data. Please check whether the language in the voice dubbing options is consistent with the text content!" + both;
    QTest::newRow("4") << 4 << 0 << "service says no" + both;
    QTest::newRow("6") << 6 << 0 << "Audio post processing failed!" + both;
    // The lines fail here too, but this code ends the pass without a box.
    QTest::newRow("5 says nothing") << 5 << 0 << QString();
    // With failFrom 2 the first two of five lines succeed, which leaves 3 of 5 in the message.
    QTest::newRow("failing from the third line on")
        << 1 << 2 << "Sorry, the current network connection is abnormal, please try again later!\nservice says no\n3 of 5 lines could not be dubbed.";
}

void TestDubbingWorkspace::endBoxes()
{
    QFETCH(int, code);
    QFETCH(int, failFrom);
    QFETCH(QString, box);
    m_script.resultCode = code;
    m_script.failFrom = failFrom;
    // Two lines are enough when all fail; the row with failFrom 2 needs five to have both
    // successes and failures.
    const int count = failFrom == 0 ? 2 : 5;
    build(0, configured(count));
    // Stored beforehand to see whether it survives: an order error, code 2, must clear it, and the
    // other codes must leave it.
    m_model->setDubSerialNo(QStringLiteral("serial"));
    child<QAbstractButton>("allDubbingPushButton")->click();
    waitForPass();
    QCOMPARE(m_host.boxes, box.isEmpty() ? QStringList() : QStringList{box});
    // A failed line goes back to 1 and so waits for a new attempt, while the lines before failFrom
    // stay finished.
    for (int row = 0; row < count; ++row)
        QCOMPARE(record(row).status, row < failFrom ? 3 : 1);
    QCOMPARE(m_model->documentInfo().dubSerialNo, code == 2 ? QString() : QStringLiteral("serial"));
}

void TestDubbingWorkspace::stopLeavesNoLineDubbing()
{
    // Long enough for the poll below to catch the first line while it is being dubbed.
    m_script.delayMs = 200;
    build(0, configured(5));
    child<QAbstractButton>("allDubbingPushButton")->click();
    QTRY_COMPARE(record(0).status, 2);
    child<QAbstractButton>("allDubbingStopPushButton")->click();
    waitForPass();
    int finished = 0;
    for (int row = 0; row < 5; ++row) {
        // No line may be left at 2 once the pass has ended, since nothing would move it on from
        // there.
        QVERIFY(record(row).status != 2);
        finished += record(row).status == 3;
    }
    QVERIFY(finished < 5);
    QCOMPARE(child<QLabel>("progressNotifyLabel")->text(), QStringLiteral("Dubbing terminated!"));
}

void TestDubbingWorkspace::removedRowIgnored()
{
    m_script.delayMs = 150;
    build(0, configured(3));
    child<QAbstractButton>("allDubbingPushButton")->click();
    QTRY_COMPARE(record(0).status, 2);
    // Removed while the worker holds the row's item, so the answer due after 150 ms is for an item
    // that is no longer in the table. It has to be ignored, and the two lines behind it must still
    // be dubbed.
    m_model->removeRowList({0});
    waitForPass();
    QCOMPARE(m_model->rowCount(), 2);
    for (int row = 0; row < 2; ++row)
        QCOMPARE(record(row).status, 3);
}

void TestDubbingWorkspace::editKeepsAudioAndUndoGivesItBack()
{
    build(0, configured(2));
    child<QAbstractButton>("allDubbingPushButton")->click();
    waitForPass();
    // A copy of the finished line, kept to write it back later as an undo would.
    const SubCtx::SubtitleDialog finished = m_model->dialogAt(0);
    const QString file = Common::dubbingFilePath(m_project, finished.dubTrans.text);
    SubCtx::SubtitleDialog edited = finished;
    // The translation is the dub target, so changing it changes the spoken words. The audio no
    // longer fits, and the record falls back to waiting with no duration, a scale of 1.0 and no
    // file name.
    edited.ext.translation = QStringLiteral("changed words");
    m_model->updateDialog(0, edited);
    QCOMPARE(record(0).status, 1);
    QCOMPARE(record(0).duration, 0);
    QCOMPARE(record(0).videoScale, 1.0);
    QVERIFY(record(0).text.isEmpty());
    // The file stays on disk although the record no longer names it; that is what makes the undo
    // below possible.
    QVERIFY(QFile::exists(file));
    // The host's undo writes the line back as it was: its audio is still there and it stays.
    m_model->updateDialog(0, finished);
    QCOMPARE(record(0).status, 3);
    QVERIFY(QFile::exists(Common::dubbingFilePath(m_project, record(0).text)));
}

void TestDubbingWorkspace::dubOptions_data()
{
    QTest::addColumn<QString>("voice");
    QTest::addColumn<double>("speed");
    QTest::addColumn<int>("status");
    // This is about the record's reference to its file. The file on disk stays in all three cases,
    // as the test checks.
    QTest::addColumn<bool>("keepsFile");
    // Accepting the dialog without a change must not throw the audio away.
    QTest::newRow("no change") << "v1" << 1.0 << 3 << true;
    QTest::newRow("speed alone") << "v1" << 1.5 << 1 << false;
    // An empty voice gives -1, so the line does not wait for a dub, whereas a changed speed sends
    // it back to 1.
    QTest::newRow("empty voice") << "" << 1.0 << -1 << false;
}

void TestDubbingWorkspace::dubOptions()
{
    QFETCH(QString, voice);
    QFETCH(double, speed);
    QFETCH(int, status);
    QFETCH(bool, keepsFile);
    const QJsonArray voices{QJsonObject{{"code", "v1"}, {"name", "Voice one"}},
                            QJsonObject{{"code", "v2"}, {"name", "Voice two"}}};
    m_service.setReply("/pc/getDubLanguageCode",
                       {{"data", QJsonArray{QJsonObject{
                                     {"local", "en-US"}, {"localName", "English"}, {"voices", voices}}}}});
    build(0, configured(2));
    child<QAbstractButton>("allDubbingPushButton")->click();
    waitForPass();
    // Remembered now, because the record may have lost the name by the time the file is looked
    // for.
    const QString name = record(0).text;
    QString prefilled;
    // The dialog exists only once the workspace creates it, so its pointer is caught here and
    // passed to onExec, which plays the user's part.
    m_host.prepare = [&](QWidget* widget) {
        auto* options = qobject_cast<DubbingOptionsDialog*>(widget);
        if (!options)
            return;
        m_host.onExec = [options, voice, speed, &prefilled](QDialog*) {
            DubbingOptionsDialog::Values values = options->values();
            // Read before anything is changed, to see what the dialog was filled with from the
            // selected line.
            prefilled = values.voice;
            values.voice = voice;
            values.speed = speed;
            options->setValues(values);
            return int(QDialog::Accepted);
        };
    };
    select({0});
    child<QAbstractButton>("dubOptionsButton")->click();
    QCOMPARE(m_host.executed, QStringList{"DubbingOptionsDialog"});
    QCOMPARE(prefilled, QStringLiteral("v1"));
    QCOMPARE(record(0).status, status);
    QCOMPARE(record(0).text.isEmpty(), !keepsFile);
    QVERIFY(QFile::exists(Common::dubbingFilePath(m_project, name)));
    // Row 1 was not selected, so its audio has to be untouched.
    QCOMPARE(record(1).status, 3);
}

void TestDubbingWorkspace::voiceListsAskedOnce()
{
    m_service.setReply("/pc/getDubLanguageCode", {{"code", 500}, {"desc", "down"}});
    build(0, configured(1, 0));
    DubbingItemWidget first;
    DubbingItemWidget second;
    // Both pickers ask through the workspace and both listen to its answer, so a single reply can
    // serve them together.
    for (DubbingItemWidget* picker : {&first, &second}) {
        picker->setDubMode(nullptr, 0);
        connect(picker, &DubbingItemWidget::requestDubInfo, m_workspace.data(),
                &DubbingContextDialog::onRequestDubInfo);
        connect(m_workspace.data(), &DubbingContextDialog::setItemDubInfo, picker,
                &DubbingItemWidget::onSetDubInfo);
    }
    first.setLanguage(16);
    // Asked for the same language before the first reply is in. It must join the request under
    // way, so there is one request and one error box for both pickers.
    second.setLanguage(16);
    QTRY_COMPARE(m_host.boxes, QStringList{"Get dub language failed!"});
    QCOMPARE(m_service.requestsTo("/pc/getDubLanguageCode").size(), 1);
    // The failure left nothing behind: the next picker asks again, and gets the list.
    m_service.setReply("/pc/getDubLanguageCode",
                       {{"data", QJsonArray{QJsonObject{{"local", "en-US"}, {"localName", "English"}}}}});
    first.setLanguage(16);
    QTRY_COMPARE(first.voices().size(), 1);
    QCOMPARE(m_service.requestsTo("/pc/getDubLanguageCode").size(), 2);
    QVERIFY(m_workspace->hasVoices(16));
}

void TestDubbingWorkspace::dubTargetSwitches()
{
    Lines lines = configured(2);
    finish(lines[0], 300);
    finish(lines[1], 300);
    // The dubs of the two targets are separate records. The original's record of row 0 merely
    // waits, so switching the target takes the counter from 2 of 2 to 0 of 2 although the
    // translation's audio is still there.
    lines[0].dubOrigin.status = 1;
    build(0, lines);
    QCOMPARE(child<QLabel>("checkNotifyLabel")->text(),
             QStringLiteral("2 / 2 sentences have been completed "));
    // Chooses the original text before the dialog is run; onExec then accepts it.
    m_host.prepare = [](QWidget* widget) {
        if (auto* select = qobject_cast<DubbingSelectDialog*>(widget))
            select->setTranslation(false);
    };
    m_host.answers.clear();
    m_host.onExec = [](QDialog*) { return int(QDialog::Accepted); };
    child<QAbstractButton>("modifyDubTargetButton")->click();
    QVERIFY(!GS::instance()->dubTargetIsTranslation);
    QCOMPARE(child<QLabel>("dubTargetLabel")->text(), QStringLiteral("Dubbing \"original\""));
    QCOMPARE(m_model->headerData(SubtitleTableModel::DubRefTextColumn, Qt::Horizontal).toString(),
             QStringLiteral("translation"));
    QCOMPARE(child<QLabel>("checkNotifyLabel")->text(),
             QStringLiteral("0 / 2 sentences have been completed "));
}

void TestDubbingWorkspace::characterListsComeWithTheFirstShow_data()
{
    QTest::addColumn<bool>("modelFirst");
    QTest::newRow("model set before the first show") << true;
    QTest::newRow("model set after it") << false;
}

// A workspace that stays closed does without its character lists; once shown, both lists work
// on the workspace's model, whenever that was set.
void TestDubbingWorkspace::characterListsComeWithTheFirstShow()
{
    QFETCH(bool, modelFirst);
    // Set up by hand, because build() sets the model before the window is shown and leaves no
    // place for the other order.
    m_model = std::make_unique<SubtitleTableModel>();
    m_workspace = new DubbingContextDialog(nullptr, 0, &m_project, {}, [] { return QStringList(); });
    m_workspace->setHost(&m_host);
    if (modelFirst)
        m_workspace->setModel(m_model.get());
    QVERIFY(!m_workspace->findChild<VoiceCharacterListDialog*>());
    m_workspace->show();
    if (!modelFirst)
        m_workspace->setModel(m_model.get());
    // Searched by the common base class, so the list of actors and the list of tracks are both
    // found.
    const QList<VoiceCharacterListDialog*> lists =
        m_workspace->findChildren<VoiceCharacterListDialog*>();
    QCOMPARE(lists.size(), 2);
    for (VoiceCharacterListDialog* list : lists)
        QCOMPARE(list->model(), m_model.get());
}

void TestDubbingWorkspace::keySAssignsOnlyWhileListOpen()
{
    build(0, configured(3));
    QSignalSpy assigned(m_workspace.data(), &DubbingContextDialog::batchModifyDubCharacter);
    select({0, 2});
    m_workspace->tableView()->setFocus();
    // The list is still closed here, so the key must do nothing even though rows are selected and
    // the table has the focus.
    QTest::keyClick(m_workspace->tableView(), Qt::Key_S);
    QCOMPARE(assigned.size(), 0);
    auto* list = m_workspace->findChild<VoiceActorListDialog*>(QStringLiteral("voiceActorList"));
    QVERIFY(list);
    SubCtx::VoiceCharacter ann;
    ann.name = QStringLiteral("Ann");
    m_model->setVoiceCharacters({{ann.name, ann}}, false, false);
    child<QAbstractButton>("characterListBtn")->click();
    QVERIFY(list->isVisible());
    // Opening the list may take the activation away, so the workspace is made active again before
    // it is sent keys.
    m_workspace->activateWindow();
    // A new row without a name cannot be saved, so nothing is assigned.
    list->findChild<QPushButton*>(QStringLiteral("newButton"))->click();
    // The key is sent as a ShortcutOverride event straight to the workspace, so the result does
    // not depend on which widget has the focus.
    QKeyEvent refused(QEvent::ShortcutOverride, Qt::Key_S, Qt::NoModifier);
    QApplication::sendEvent(m_workspace, &refused);
    QCOMPARE(assigned.size(), 0);
    // Removes the row without a name and selects Ann's, after which the same key assigns her to
    // the selected rows 0 and 2.
    list->findChild<QPushButton*>(QStringLiteral("deleteButton"))->click();
    list->findChild<QTableWidget*>(QStringLiteral("tableWidget"))->selectRow(0);
    QKeyEvent accepted(QEvent::ShortcutOverride, Qt::Key_S, Qt::NoModifier);
    QApplication::sendEvent(m_workspace, &accepted);
    QCOMPARE(assigned.size(), 1);
    QCOMPARE(assigned.first().at(0).value<QList<int>>(), (QList<int>{0, 2}));
    QCOMPARE(assigned.first().at(1).value<SubCtx::VoiceCharacter>().name, QStringLiteral("Ann"));
    list->close();
    QKeyEvent closed(QEvent::ShortcutOverride, Qt::Key_S, Qt::NoModifier);
    // Closing the list takes the meaning of the key away again, so the count stays at 1.
    QApplication::sendEvent(m_workspace, &closed);
    QCOMPARE(assigned.size(), 1);
}

void TestDubbingWorkspace::relationDictKeepsSameSpeech()
{
    Lines lines = configured(2);
    build(0, lines);
    // "Zed" occurs in none of the texts, so choosing this dictionary leaves the speech as it was.
    // The other one replaces "line", which every text contains.
    SubCtx::PronouncingDictionary unrelated;
    unrelated.id = 7;
    unrelated.name = QStringLiteral("names");
    unrelated.entries = {{5, QStringLiteral("Zed"), QStringLiteral("Zee")}};
    SubCtx::PronouncingDictionary spoken = unrelated;
    spoken.id = 8;
    spoken.name = QStringLiteral("lines");
    spoken.entries = {{5, QStringLiteral("line"), QStringLiteral("lyne")}};
    m_model->setDubDictionaries({{"names", unrelated}, {"lines", spoken}});
    child<QAbstractButton>("allDubbingPushButton")->click();
    waitForPass();
    // Captured by reference, so the second click can choose another dictionary through the same
    // hook.
    QSet<qint64> chosen{7};
    m_host.prepare = [&chosen](QWidget* widget) {
        if (auto* relation = qobject_cast<PronouncingDictionaryRelationDialog*>(widget))
            relation->setSelectedIds(chosen);
    };
    m_host.onExec = [](QDialog*) { return int(QDialog::Accepted); };
    select({0});
    child<QAbstractButton>("relationDictButton")->click();
    // The choice is stored in either case; what differs is whether the audio is kept.
    QCOMPARE(m_model->dialogAt(0).dictIds, QSet<qint64>{7});
    QCOMPARE(record(0).status, 3);
    chosen = {8};
    child<QAbstractButton>("relationDictButton")->click();
    QCOMPARE(record(0).status, 1);
    QCOMPARE(record(1).status, 3);
}

void TestDubbingWorkspace::lineOperations_data()
{
    QTest::addColumn<QString>("button");
    QTest::addColumn<QList<int>>("rows");
    QTest::addColumn<int>("merges");
    QTest::addColumn<int>("removals");
    // A merge takes at least two lines, so with one selected no signal goes out.
    QTest::newRow("merge one") << "mergeSubtitleButton" << QList<int>{1} << 0 << 0;
    QTest::newRow("merge two") << "mergeSubtitleButton" << QList<int>{0, 1} << 1 << 0;
    QTest::newRow("remove none") << "removeLinesButton" << QList<int>{} << 0 << 0;
    QTest::newRow("remove one") << "removeLinesButton" << QList<int>{2} << 0 << 1;
}

void TestDubbingWorkspace::lineOperations()
{
    QFETCH(QString, button);
    QFETCH(QList<int>, rows);
    QFETCH(int, merges);
    QFETCH(int, removals);
    build(0, configured(3));
    // The workspace does not change the lines by itself here; it emits signals, and these are what
    // the test counts.
    QSignalSpy merged(m_workspace.data(), &DubbingContextDialog::mergeMultiDub);
    QSignalSpy removed(m_workspace.data(), &DubbingContextDialog::removeDialogs);
    select(rows);
    // Invokes the slot by name, because click() does nothing on a disabled button and the remove
    // button is disabled while no row is selected.
    QMetaObject::invokeMethod(m_workspace, qPrintable(QStringLiteral("on_%1_clicked").arg(button)));
    QCOMPARE(merged.size(), merges);
    QCOMPARE(removed.size(), removals);
    QSignalSpy cleared(m_workspace.data(), &DubbingContextDialog::batchModifyDubCharacter);
    QMetaObject::invokeMethod(m_workspace, "on_cleanCharacterBtn_clicked");
    // Clearing a character uses the signal for assigning one, with an empty name. It goes out even
    // when no row is selected, as in the "remove none" case.
    QCOMPARE(cleared.size(), 1);
    QVERIFY(cleared.first().at(1).value<SubCtx::VoiceCharacter>().name.isEmpty());
    QCOMPARE(cleared.first().at(2).toInt(), 0);
}

void TestDubbingWorkspace::keys_data()
{
    QTest::addColumn<int>("key");
    QTest::addColumn<int>("modifiers");
    QTest::addColumn<bool>("saveShown");
    QTest::addColumn<bool>("tableFocus");
    // The one signal that is expected; an empty string means none of the four.
    QTest::addColumn<QString>("signal");
    QTest::newRow("Ctrl+Z") << int(Qt::Key_Z) << int(Qt::ControlModifier) << false << false << "tryUndo";
    QTest::newRow("Ctrl+Shift+Y") << int(Qt::Key_Y) << int(Qt::ControlModifier | Qt::ShiftModifier) << false << false << "tryRedo";
    QTest::newRow("Ctrl+S, save shown") << int(Qt::Key_S) << int(Qt::ControlModifier) << true << false << "saveSignal";
    QTest::newRow("Ctrl+S, save hidden") << int(Qt::Key_S) << int(Qt::ControlModifier) << false << false << "";
    QTest::newRow("Delete in the table") << int(Qt::Key_Delete) << 0 << false << true << "removeDialogs";
    QTest::newRow("Delete elsewhere") << int(Qt::Key_Delete) << 0 << false << false << "";
}

void TestDubbingWorkspace::keys()
{
    QFETCH(int, key);
    QFETCH(int, modifiers);
    QFETCH(bool, saveShown);
    QFETCH(bool, tableFocus);
    QFETCH(QString, signal);
    build(0, configured(2));
    m_workspace->setSaveButtonVisible(saveShown);
    // A row is selected in both Delete cases, so the focus alone decides whether lines are
    // removed.
    select({1});
    // A widget gets the focus only in the active window, so the workspace is activated first.
    QApplication::setActiveWindow(m_workspace);
    if (tableFocus)
        m_workspace->tableView()->setFocus();
    else
        child<QWidget>("filterCombo")->setFocus();
    QSignalSpy undo(m_workspace.data(), &DubbingContextDialog::tryUndo);
    QSignalSpy redo(m_workspace.data(), &DubbingContextDialog::tryRedo);
    QSignalSpy save(m_workspace.data(), &DubbingContextDialog::saveSignal);
    QSignalSpy remove(m_workspace.data(), &DubbingContextDialog::removeDialogs);
    QKeyEvent press(QEvent::KeyPress, key, Qt::KeyboardModifiers(modifiers));
    // The event goes to the workspace and not to the focused widget, so the workspace has to find
    // out for itself where the focus is.
    QApplication::sendEvent(m_workspace, &press);
    const QMap<QString, int> counts{{"tryUndo", undo.size()}, {"tryRedo", redo.size()},
                                    {"saveSignal", save.size()}, {"removeDialogs", remove.size()}};
    // Checks all four signals, so a key that sets off a second one as well is noticed. An empty
    // expected name matches none of them and demands 0 everywhere.
    for (auto it = counts.begin(); it != counts.end(); ++it)
        QVERIFY2(it.value() == (it.key() == signal ? 1 : 0), qPrintable(it.key()));
}

void TestDubbingWorkspace::dragSettingsCancelled()
{
    build(0, configured(2));
    auto* dialog = child<QDialog>("dragSettingsDialog");
    auto* current = dialog->findChild<QRadioButton*>(QStringLiteral("moveCurrentLineRadio"));
    auto* all = dialog->findChild<QRadioButton*>(QStringLiteral("moveAllLinesRadio"));
    QVERIFY(all->isChecked());
    // The property holds the accepted choice: 1 moves all lines, 0 the current one.
    QCOMPARE(dialog->property("move").toInt(), 1);
    // Changes the choice and then cancels, so the radio buttons have to go back to what was
    // accepted last.
    m_host.onExec = [current](QDialog*) {
        current->setChecked(true);
        return int(QDialog::Rejected);
    };
    child<QAbstractButton>("dragBtn")->click();
    QVERIFY(all->isChecked());
    m_host.onExec = [current](QDialog*) {
        current->setChecked(true);
        return int(QDialog::Accepted);
    };
    child<QAbstractButton>("dragBtn")->click();
    QCOMPARE(dialog->property("move").toInt(), 0);
    QCOMPARE(m_host.executed, (QStringList{"QDialog", "QDialog"}));
}

void TestDubbingWorkspace::cloneVoicesChecked_data()
{
    QTest::addColumn<bool>("allVerified");
    QTest::addColumn<QJsonObject>("reply");
    QTest::addColumn<int>("requests");
    QTest::addColumn<bool>("valid");
    // Voices that are already verified are not checked again, so the service sees no request.
    QTest::newRow("all verified") << true << QJsonObject() << 0 << true;
    QTest::newRow("known") << false << QJsonObject{{"data", QJsonArray{"voice-a"}}} << 1 << true;
    // The list that opens on an invalid set checks once more by itself.
    QTest::newRow("unknown") << false << QJsonObject{{"data", QJsonArray{"other"}}} << 2 << false;
    QTest::newRow("failed") << false << QJsonObject{{"code", 500}, {"desc", "down"}} << 2 << false;
}

void TestDubbingWorkspace::cloneVoicesChecked()
{
    QFETCH(bool, allVerified);
    QFETCH(QJsonObject, reply);
    QFETCH(int, requests);
    QFETCH(bool, valid);
    if (!reply.isEmpty())
        m_service.setReply("/pc/checkVoiceCode", reply);
    // Built by hand because the characters have to be part of the loaded document, while build()
    // fills in lines only. Mode 1 is the cloned one.
    m_model = std::make_unique<SubtitleTableModel>();
    m_workspace = new DubbingContextDialog(nullptr, 1, &m_project, {}, {});
    m_workspace->setHost(&m_host);
    m_workspace->setModel(m_model.get());
    SubCtx::SubtitleData document;
    document.primaryPart.dialogs = configured(2);
    SubCtx::VoiceCharacter ann;
    ann.name = QStringLiteral("Ann");
    ann.track.voiceId = QStringLiteral("voice-a");
    ann.track.verified = allVerified;
    document.characters.insert(ann.name, ann);
    m_model->load(document);
    m_workspace->show();
    m_workspace->refreshDubTable();
    auto* list = m_workspace->findChild<QWidget*>(QStringLiteral("voiceTrackList"));
    const QStringList box{"Some sound track configurations are invalid, please try again!"};
    QTRY_COMPARE(m_host.boxes, valid ? QStringList() : box);
    QTRY_COMPARE(m_service.requestsTo("/pc/checkVoiceCode").size(), requests);
    // The count could still rise after it has reached the expected number, so the test waits a
    // little and looks again.
    QTest::qWait(200);
    QCOMPARE(m_service.requestsTo("/pc/checkVoiceCode").size(), requests);
    // An invalid set opens the track list for correction; a valid one must leave it closed.
    QCOMPARE(list->isVisible(), !valid);
    // A voice the service knows is marked as verified in the document. The "all verified" row is
    // left out because it was verified from the start.
    if (valid && requests)
        QVERIFY(m_model->documentInfo().characters.value("Ann").track.verified);
}

void TestDubbingWorkspace::programWorkerAnswersEveryLine()
{
    // Without a factory the workspace creates the program's own worker, which talks to the service
    // itself.
    DubbingWorker::setFactory({});
    Lines lines = configured(3);
    finish(lines[0], 800);
    finish(lines[1], 800);
    build(0, lines);
    // Audio gone from disk is found by the worker's re-examination; audio that is not the clip
    // of the line's voice and text is found too.
    QFile::remove(Common::dubbingFilePath(m_project, record(1).text));
    // A change of the dictionaries makes the worker examine the finished lines again. Row 1 has
    // lost its file; row 0 still has one, but under a name from finish() that does not belong to
    // its voice and text.
    emit m_model->dubDictionariesChanged({});
    QTRY_COMPARE(record(1).status, 1);
    QTRY_COMPARE(record(0).status, 1);
    m_model->setDubSerialNo(QStringLiteral("serial"));
    // The service refuses every line with this text, which ends up in the one box at the end.
    m_service.setReply("/pc/textToSpeech", {{"code", 402}, {"desc", "No dubbing minutes left."}});
    child<QAbstractButton>("allDubbingPushButton")->click();
    waitForPass();
    DubbingWorker::setFactory([this](const QString* path, int mode) {
        return new StandInWorker(path, mode, &m_script);
    });
    QCOMPARE(m_host.boxes, QStringList{"No dubbing minutes left.\n3 of 3 lines could not be dubbed."});
    for (int row = 0; row < 3; ++row)
        QCOMPARE(record(row).status, 1);
}

// A Stop while the service has not answered yet ends the pass with its word on the progress line.
void TestDubbingWorkspace::programWorkerStopIsSaid()
{
    DubbingWorker::setFactory({});
    build(0, configured(3));
    m_model->setDubSerialNo(QStringLiteral("serial"));
    // Holds the answer back for 5 s, so the stop falls into the middle of the first request.
    m_service.setReply("/pc/textToSpeech", {{"hang_ms", 5000}, {"code", 500}});
    child<QAbstractButton>("allDubbingPushButton")->click();
    // Makes sure that the request is under way; a stop before that would test something else.
    QTRY_COMPARE(m_service.requestsTo("/pc/textToSpeech").size(), 1);
    child<QAbstractButton>("allDubbingStopPushButton")->click();
    waitForPass();
    DubbingWorker::setFactory([this](const QString* path, int mode) {
        return new StandInWorker(path, mode, &m_script);
    });
    QCOMPARE(child<QLabel>("progressNotifyLabel")->text(), QStringLiteral("Dubbing terminated!"));
    // Being stopped is not a failure, so there is no box and the lines go on waiting.
    QCOMPARE(m_host.boxes, QStringList());
    for (int row = 0; row < 3; ++row)
        QCOMPARE(record(row).status, 1);
}

void TestDubbingWorkspace::nanParametersDiscard()
{
    build(0, configured(1));
    child<QAbstractButton>("allDubbingPushButton")->click();
    waitForPass();
    SubCtx::SubtitleDialog changed = m_model->dialogAt(0);
    // NaN is not equal to itself, so a comparison of old and new values finds a difference each
    // time, even when the same line is written twice.
    changed.dubTrans.pitch = std::numeric_limits<double>::quiet_NaN();
    m_model->updateDialog(0, changed);
    QCOMPARE(record(0).status, 1);
    // Written again as it is, a line that already waits stays waiting and nothing breaks.
    m_model->updateDialog(0, m_model->dialogAt(0));
    QCOMPARE(record(0).status, 1);
}

void TestDubbingWorkspace::characterAndSpecifiedFilters()
{
    Lines lines = configured(4);
    lines[1].character = QStringLiteral("Ann");
    lines[3].character = QStringLiteral("Ann");
    build(0, lines);
    SubCtx::VoiceCharacter annCharacter;
    annCharacter.name = QStringLiteral("Ann");
    SubCtx::VoiceCharacter bobCharacter;
    bobCharacter.name = QStringLiteral("Bob");
    m_model->setVoiceCharacters({{annCharacter.name, annCharacter}, {bobCharacter.name, bobCharacter}},
                                false, false);
    const auto shown = [this] {
        QList<int> rows;
        for (int row = 0; row < m_model->rowCount(); ++row) {
            if (!m_workspace->tableView()->isRowHidden(row))
                rows << row;
        }
        return rows;
    };
    auto* combo = child<QComboBox>("filterCombo");
    QString chosen = QStringLiteral("Ann");
    // Plays the user in the chooser by ticking the name held in chosen, and then accepts.
    m_host.onExec = [&chosen](QDialog* dialog) {
        qobject_cast<VoiceActorListDialog*>(dialog)->checkVoiceCharacter(chosen);
        return int(QDialog::Accepted);
    };
    // Setting the index in code does not emit activated(), so no chooser opens, and without a
    // chosen name all lines stay visible.
    combo->setCurrentIndex(5);
    QCOMPARE(shown(), (QList<int>{0, 1, 2, 3}));
    // activated() stands for the user picking the entry, which is what opens the chooser.
    emit combo->activated(5);
    QCOMPARE(shown(), (QList<int>{1, 3}));
    // A cancelled chooser keeps the name chosen before.
    m_host.onExec = [](QDialog*) { return int(QDialog::Rejected); };
    chosen = QStringLiteral("Bob");
    emit combo->activated(5);
    QCOMPARE(shown(), (QList<int>{1, 3}));
    // A character list's filter shows that character's lines through the last entry.
    auto* list = m_workspace->findChild<VoiceActorListDialog*>(QStringLiteral("voiceActorList"));
    SubCtx::VoiceCharacter ann;
    ann.name = QStringLiteral("Ann");
    emit list->filterVoiceCharacter(ann);
    // Index 9 is the last entry, "Specified dialogs". The combo moves there by itself to show
    // which filter is in force.
    QCOMPARE(combo->currentIndex(), 9);
    QCOMPARE(shown(), (QList<int>{1, 3}));
    SubCtx::VoiceCharacter nobody;
    nobody.name = QStringLiteral("Nobody");
    // A character without lines leaves an empty table; it must not fall back to showing
    // everything.
    emit list->filterVoiceCharacter(nobody);
    QCOMPARE(shown(), QList<int>());
    QCOMPARE(child<QLabel>("filterTextLabel")->text(), QStringLiteral("total 0"));
}

void TestDubbingWorkspace::keyAAddsTimeSlots()
{
    // Cloned mode, where the character button opens the track list in place of the actor list.
    build(1, configured(3));
    auto* list = m_workspace->findChild<VoiceTrackListDialog*>(QStringLiteral("voiceTrackList"));
    SubCtx::VoiceCharacter ann;
    ann.name = QStringLiteral("Ann");
    m_model->setVoiceCharacters({{ann.name, ann}}, false, false);
    // Gathers the slices from every character's list widget, so the counts do not depend on which
    // character receives them.
    const auto addedSlots = [list] {
        QList<SubCtx::VoiceTrackUploadContent> found;
        for (auto* slices : list->findChildren<QListWidget*>(QStringLiteral("slicesWidget"))) {
            for (int i = 0; i < slices->count(); ++i)
                found << slices->item(i)->data(VoiceTrackListDialog::SliceRole)
                             .value<SubCtx::VoiceTrackUploadContent>();
        }
        return found;
    };
    select({0, 2});
    QKeyEvent before(QEvent::ShortcutOverride, Qt::Key_A, Qt::NoModifier);
    QApplication::sendEvent(m_workspace, &before);
    // Two rows are selected, but with the list closed the key adds nothing.
    QCOMPARE(addedSlots().size(), 0);
    // A list whose configuration cannot load stays closed and says so; the first load of the
    // process-wide clone languages happens here.
    QVERIFY(!VoiceTrackListDialog::cloneLanguagesLoaded());
    m_service.setReply("/pc/elevenlabsSupportLanguage", {{"code", 500}, {"desc", "down"}});
    child<QAbstractButton>("characterListBtn")->click();
    QVERIFY(!list->isVisible());
    QCOMPARE(m_host.boxes, QStringList{"Unable to obtain server configuration!"});
    // An empty reply takes the place of the error, so the second click can load the languages and
    // open the list.
    m_service.setReply("/pc/elevenlabsSupportLanguage", {});
    child<QAbstractButton>("characterListBtn")->click();
    QVERIFY(list->isVisible());
    QKeyEvent open(QEvent::ShortcutOverride, Qt::Key_A, Qt::NoModifier);
    QApplication::sendEvent(m_workspace, &open);
    QCOMPARE(addedSlots().size(), 2);
    QCOMPARE(addedSlots().last().from, m_model->dialogAt(2).start);
    list->close();
    QKeyEvent closed(QEvent::ShortcutOverride, Qt::Key_A, Qt::NoModifier);
    QApplication::sendEvent(m_workspace, &closed);
    QCOMPARE(addedSlots().size(), 2);
}

// The widgets need the QApplication that this macro sets up. The class with Q_OBJECT is defined in
// a .cpp, so its moc output is included below, after the class.
QTEST_MAIN(TestDubbingWorkspace)
#include "tst_dubbingworkspace.moc"

QStringList TestDubbingWorkspace::shownState() const
{
    // The state is plain text so that two moments can be compared in one go, and a failed
    // comparison shows the entry that differs.
    auto* panel = child<AxisPanelDub>("panelDub");
    const QTableView* view = m_workspace->tableView();
    QStringList state;
    for (int row = 0; row < m_model->rowCount(); ++row) {
        // The item in column 0 is the key under which the timeline panel files a line's block and
        // data.
        QStandardItem* item = m_model->item(row, 0);
        // A line may have no block on the timeline, which is written as -1 for both ends.
        const DialogBlock* block = panel->blockForKey(item);
        const ExtraData settled = panel->extraData(item);
        // value(0) gives a default line if nothing is recorded for the item, so an empty record
        // does not crash here but shows up in the text.
        const SubCtx::SubtitleDialog line = settled.dialogs.value(0);
        state << QStringLiteral("%1 %2 h%3 %4 block %5-%6 record %7 %8 %9 %10")
                     .arg(row)
                     .arg(view->isRowHidden(row) ? "hidden" : "shown")
                     .arg(view->rowHeight(row))
                     .arg(m_model->item(row, SubtitleTableModel::DubIndex)->background().color().name())
                     .arg(block ? block->start : -1)
                     .arg(block ? block->end : -1)
                     .arg(settled.state)
                     .arg(settled.rows.value(0, -1))
                     .arg(settled.dialogs.size())
                     .arg(line.start);
    }
    // The counters come after the rows, so with six rows the total is at index 6, where the test
    // below reads it.
    state << child<QLabel>("filterTextLabel")->text() << child<QLabel>("checkNotifyLabel")->text()
          << child<QAbstractButton>("checkNotifyPushButton")->text()
          << QString::number(child<QAbstractButton>("checkNotifyPushButton")->isHidden());
    return state;
}

void TestDubbingWorkspace::removeAndUndoGiveTheTableBack_data()
{
    QTest::addColumn<bool>("project");
    QTest::addColumn<QList<int>>("removed");
    QTest::addColumn<QString>("totalAfterRemoval");
    // Rows 1 and 4 are not configured, so the waiting filter shows 0, 2, 3 and 5. Removing 1 and 2
    // leaves 0, 3 and 5, a total of 3; removing 0, 3 and 4 in the last case leaves 2 and 5, a
    // total of 2.
    QTest::newRow("one run, project") << true << QList<int>{1, 2} << "total 3";
    QTest::newRow("one run, no project") << false << QList<int>{1, 2} << "total 3";
    QTest::newRow("two runs, no project") << false << QList<int>{0, 3, 4} << "total 2";
}

// An undo puts the rows back while the model says it loads, and no loaded() follows.
void TestDubbingWorkspace::removeAndUndoGiveTheTableBack()
{
    QFETCH(bool, project);
    QFETCH(QList<int>, removed);
    QFETCH(QString, totalAfterRemoval);
    Lines lines = configured(6);
    lines[1].dubTrans.status = 0;
    lines[4].dubTrans.status = 0;
    if (!project)
        m_project.clear();
    build(0, lines);
    child<QComboBox>("filterCombo")->setCurrentIndex(3); // lines waiting for their dub
    const QStringList before = shownState();
    // Makes sure that the filter had taken effect before the removal; otherwise the final
    // comparison could match two states that are both unfiltered.
    QVERIFY(before.at(0).startsWith("0 shown h40"));
    QVERIFY(before.at(1).startsWith("1 hidden"));
    QCOMPARE(before.at(6), QStringLiteral("total 4"));

    RemoveLinesCommand command(m_workspace->tableView(), removed, nullptr);
    // The command is driven directly, without an undo stack: redo() removes the rows and undo()
    // puts them back.
    command.redo();
    QTRY_COMPARE(child<QLabel>("filterTextLabel")->text(), totalAfterRemoval);
    command.undo();
    // Polled, because filter, row heights and timeline may settle after undo() has returned. Each
    // of them has to come back exactly as it was.
    QTRY_COMPARE(shownState(), before);
}
