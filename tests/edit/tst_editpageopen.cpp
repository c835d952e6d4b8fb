// Opening and closing on the edit page: subtitle files made into projects, projects with their
// autosave copies, texts, videos with subtitles beside them, drops, blank videos, new projects,
// appended lines and the questions asked before anything open is replaced. Every box goes through
// a scripted host; a real modal box fails the test.

#include "Frames/edit/editpagehost.h"
#include "Frames/filetools/importfiledialog.h"
#include "Frames/video/blankvideooptiondialog.h"
#include "Frames/edit/editpagewindow.h"
#include "Frames/edit/subtitleeditpage.h"
#include "core/common_files.h"
#include "core/common_paths.h"
#include "core/globalsettings.h"
#include "core/localstorage.h"
#include "document/subctx_tags.h"
#include "media/generateblankvideo.h"
#include "project/projectmanage.h"
#include "table/subtitlemodelbase.h"
#include "table/removelinescommand.h"
#include "table/subtitletablemodel.h"
#include "table/subtitletableview.h"
#include "tests/support/catchrealboxes.h"
#include "tests/support/editprojectfile.h"
#include "tests/support/lavfimedia.h"
#include "tests/support/readonlyfolder.h"
#include "widgets/colorbutton.h"
#include "widgets/common_boxes.h"
#include "widgets/common_dialogs.h"
#include "widgets/common_filechooser.h"
#include "widgets/customprogressdialog.h"
#include "table/openmemoryestimate.h"
#include "document/subctx_time.h"

#include <QApplication>
#include <QCloseEvent>
#include <QDir>
#include <QDropEvent>
#include <QMimeData>
#include <QEventLoop>
#include <QFile>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QTextCodec>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QProcess>
#include <QTextCursor>
#include <QPushButton>
#include <QRadioButton>
#include <QSaveFile>
#include <QScrollBar>
#include <QSet>
#include <QSignalSpy>
#include <QSpinBox>
#include <QTemporaryDir>
#include <QTimer>
#include <QUndoStack>
#include <QUrl>
#include <QtTest>

#include <utility>

namespace {

using GS = GlobalSettings;

// These texts are keys into ScriptedHost::answers and must match the page's wording to the letter.
// A text that differs finds no answer, so the box comes back as -1, the value the tests use for a
// dismissed box.
const QString kTempFound = QStringLiteral("Temp file found, use it?");
const QString kSaveQuestion = QStringLiteral("The subtitle has modified, save?");
const QString kSureToClose = QStringLiteral("Are you sure to close the project?");

// Stands in for the dialogs of the page: each override notes what was asked and answers at once
// from the fields a test has filled in beforehand. Nothing here waits for a user, so an open that
// asks several questions runs through in one call. init() puts a fresh one in place for each test
// row, so neither answers nor records carry over.
class ScriptedHost : public EditPageHost
{
public:
    int messageBox(const Common::MessageBoxRequest& request) override
    {
        boxes << request.text;
        // A question without a scripted answer counts as dismissed, so a test has to insert an
        // answer for a box it wants accepted. The text is recorded first, so an unexpected
        // question still shows up in `boxes`.
        return answers.value(request.text, -1);
    }
    QStringList chooseFiles(const Common::FileChooserRequest& request) override
    {
        choosers << request.caption;
        // Each chooser takes one path off the front of the list, so a flow with two choosers needs
        // its paths in the order it asks. appendIntoProjectWithoutSubtitle lists the source first
        // and the target second. With the list used up, a chooser that is not for saving gets an
        // empty list, as if it were cancelled.
        if (!chosenFiles.isEmpty())
            return {chosenFiles.takeFirst()};
        // A save dialog is accepted with the name it proposes.
        if (request.kind == Common::FileChooserRequest::SaveFile)
            return {request.directory};
        return {};
    }
    void toast(QWidget*, const QString& text, const QSize&, int) override { toasts << text; }
    // Accepts the import without reading the file, with fixed languages 0 and 16.
    // closingResetsLanguagesAndPage expects the same pair after a close.
    bool importFile(const QString& inputPath, const SubCtx::SubtitleData&, const QString&,
                    const QString&, int, bool, QWidget*, ImportDialogResult& result) override
    {
        imports << inputPath;
        result.codecName = QStringLiteral("UTF-8");
        result.languages = TranslationProperty{0, 16, true, false};
        // The project always gets the same name in the folder of its source, so two subtitles
        // imported from one folder would share one project file. A test that makes several
        // projects this way has to give each source its own folder.
        result.projectFilePath =
            QFileInfo(inputPath).absolutePath() + QStringLiteral("/imported.zvuml");
        return true;
    }
    bool importText(const QString& path, bool createProject, TextImport& result,
                    QWidget*) override
    {
        textImports << path;
        textCreatesProject = createProject;
        // The whole scripted struct is copied first and its text is filled in after that. The
        // other way round, the copy would overwrite the text just read from the file. If the file
        // can't be opened, the scripted text stands.
        result = textImport;
        QFile file(path);
        if (file.open(QIODevice::ReadOnly))
            result.text = QString::fromUtf8(file.readAll());
        return true;
    }
    // The label goes into `boxes` along with the message texts, which lets a test tell whether the
    // rate was asked for. The answer is 25 whatever the proposed value, so a stamp of one second
    // and no frames comes out at 1000 ms.
    bool inputDouble(QWidget*, const QString&, const QString& label, double& value, double,
                     double, int) override
    {
        boxes << label;
        value = 25.0;
        return true;
    }
    // The two recorded texts tell whether the dialog was asked to leave out the duration, as it is
    // when the length can come from an audio file.
    bool chooseBlankVideo(bool hideDuration, BlankVideoOptions& options, QWidget*) override
    {
        boxes << (hideDuration ? QStringLiteral("blank video without duration")
                               : QStringLiteral("blank video"));
        options = blankVideo;
        return true;
    }
    // Runs the real job to its end and answers 1 for a normal exit with code 0, otherwise -1. The
    // arguments are noted before the start, so a test can read them, the output path last among
    // them, even when the job fails.
    int runBlankVideo(GenerateBlankVideo* job, QWidget*) override
    {
        jobs << job->arguments();
        bool done = false;
        bool succeeded = false;
        QEventLoop loop;
        // The loop is the context object of this connection, so the connection ends with it. The
        // loop is declared after the two flags and is destroyed before them, and the lambda can't
        // run once they are gone.
        QObject::connect(job, &GenerateBlankVideo::finished, &loop,
                         [&](int code, QProcess::ExitStatus status) {
                             done = true;
                             succeeded = status == QProcess::NormalExit && code == 0;
                             loop.quit();
                         });
        // A job that hangs for a minute ends the loop with `succeeded` still false and is reported
        // as failed, so the test run goes on instead of blocking.
        QTimer::singleShot(60000, &loop, &QEventLoop::quit);
        job->start();
        // The job may finish while start() is still running. The quit() of that moment would be
        // lost on a loop that has not been entered, and exec() would then wait for the timeout,
        // hence the check.
        if (!done)
            loop.exec();
        return succeeded ? 1 : -1;
    }
    QString previewCharset(const QString&, QWidget*) override { return charset; }
    // An empty project path in the scripted info plays the user cancelling the dialog. A test that
    // wants the project made has to set the path.
    bool newProjectWithLines(const QString& videoPath, NewProjectInfo& info, QWidget*) override
    {
        boxes << QStringLiteral("new project dialog") + videoPath;
        info = newProjectInfo;
        return !info.projectPath.isEmpty();
    }

    // Holds more than message boxes: the label of the number input and the texts noted for the
    // blank video and new project dialogs go in as well. A test that compares the whole list
    // therefore also proves that none of those was asked.
    QStringList boxes;
    QStringList choosers;
    QStringList toasts;
    QStringList imports;
    QStringList textImports;
    QList<QStringList> jobs;
    QMap<QString, int> answers;
    // Used up from the front by chooseFiles, so it has to be filled again before a second action
    // that opens a chooser.
    QStringList chosenFiles;
    TextImport textImport;
    bool textCreatesProject = false;
    BlankVideoOptions blankVideo;
    QString charset = QStringLiteral("UTF-8");
    NewProjectInfo newProjectInfo;
};

// A main window that ignores most calls and keeps the two things the tests look at: the range of
// visible rows and whether the periodic task is on.
class RecordingWindow : public EditPageWindow
{
public:
    void bindSubtitleModel(SubtitleTableModel*) override {}
    void setHighlightConditionsProvider(const HighlightConditionsProvider&) override {}
    void setVisibleRows(int first, int last) override { visible = {first, last}; }
    void requestCutForWords() override {}
    void setPeriodicTask(std::function<void()>) override {}
    void setPeriodicTaskActive(bool active) override { periodicActive = active; }

    // Starts at a pair that is no row range, so a first row of 0 can only have come from a call of
    // setVisibleRows.
    QPair<int, int> visible{-2, -2};
    bool periodicActive = false;
};

// Watches for the open's progress dialog and presses its Cancel once `pressWhen` says so, from
// the event loop as a user's click would come; records what its bar showed.
class ProgressWatcher : public QObject
{
public:
    // A filter on the application object sees the events of the widgets in the program, which is
    // how the watcher meets a dialog that the page creates in the middle of an open. It has to be
    // in place before the open starts and is taken off again with the watcher.
    ProgressWatcher() { qApp->installEventFilter(this); }
    ~ProgressWatcher() override { qApp->removeEventFilter(this); }

    // Asked when the dialog is shown and again at each change of the bar. Left empty, the watcher
    // only records and presses nothing.
    std::function<bool(const QProgressBar&)> pressWhen;
    int shows = 0;
    int lastValue = -1;
    int lastMaximum = -1;

protected:
    // Picks out the show events of progress dialogs and returns false in each case, so the events
    // go on to their widgets as if nobody had looked.
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        auto* dialog = qobject_cast<CustomProgressDialog*>(watched);
        if (!dialog || event->type() != QEvent::Show)
            return false;
        // Only the first show connects to the bar. A dialog shown a second time would otherwise be
        // connected twice and report each value twice, while `shows` still counts each time.
        if (shows++ == 0) {
            QProgressBar* bar = dialog->progressBar();
            connect(bar, &QProgressBar::valueChanged, this, [this, dialog, bar](int value) {
                lastValue = value;
                lastMaximum = bar->maximum();
                pressIfDue(dialog);
            });
        }
        // Needed beside the check in valueChanged: a condition that holds from the start, such as
        // cancelling while the file is still being read, has to work before the bar has moved at
        // all.
        pressIfDue(dialog);
        return false;
    }

private:
    void pressIfDue(CustomProgressDialog* dialog)
    {
        // Queued, so the click arrives when the event loop next turns and not in the middle of the
        // show or value change that led to it. While the condition holds, each further change of
        // the bar queues another click.
        if (pressWhen && pressWhen(*dialog->progressBar()))
            QMetaObject::invokeMethod(dialog->cancelButton(), "click", Qt::QueuedConnection);
    }
};

// Writes the bytes, replacing a file that is already there, and returns the path so the call can
// stand inside another one. It ends the run with qFatal on failure, because the QVERIFY macros
// return without a value and can't be used in a function that returns one.
QString writeFile(const QString& path, const QByteArray& bytes)
{
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size())
        qFatal("cannot write fixture %s", qPrintable(path));
    return path;
}

// Makes numbered cues one second apart and 0.8 s long: the second text becomes cue 2, from
// 00:00:02,000 to 00:00:02,800. The seconds are a single digit after a fixed zero, so the list may
// hold nine texts at most. The text is put in last, so a percent sign followed by a digit in it is
// left as it is.
QByteArray srtText(const QStringList& texts)
{
    QByteArray out;
    for (int i = 0; i < texts.size(); ++i)
        out += QStringLiteral("%1\n00:00:0%2,000 --> 00:00:0%2,800\n%3\n\n")
                   .arg(i + 1)
                   .arg(i + 1)
                   .arg(texts.at(i))
                   .toUtf8();
    return out;
}

// Stage 2 is the one this page opens itself. Another stage is passed only to check that such a
// project is handed on, as projectOfAnEarlierStageGoesToItsPage does with 0.
QString writeProject(const QString& path, const QStringList& texts, const QString& video = {},
                     int stage = 2)
{
    if (!writeEditProject(path, texts, video, stage))
        qFatal("cannot write project %s", qPrintable(path));
    return path;
}

} // namespace

// Drives a real SubtitleEditPage from outside, through its public calls, its signals and child
// widgets found by object name. Each data row gets its own page, host, window and folder from
// init(), while the two media files are made once for all. GlobalSettings and its local project
// list outlive the rows, so tests that read them have to allow for what others left there.
class TestEditPageOpen : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void badPathsOpenNothing_data();
    void badPathsOpenNothing();
    void corruptProjectLeavesNoSubtitle();
    void unreadableFileKeepsTheOpenProject_data();
    void unreadableFileKeepsTheOpenProject();
    void projectOfAnEarlierStageGoesToItsPage();
    void subtitleBecomesProjectThroughTheImport();
    void everyProjectHasTheDefaultTag_data();
    void everyProjectHasTheDefaultTag();
    void reopeningOffersTheAutoSaveCopy_data();
    void reopeningOffersTheAutoSaveCopy();
    void reopenCheckTakesOnlyTheSameFile();
    void closeQuestionBeforeAnotherFile_data();
    void closeQuestionBeforeAnotherFile();
    void queryCloseProject_data();
    void queryCloseProject();
    void closingResetsLanguagesAndPage();
    void closingThePageAsksFirst_data();
    void closingThePageAsksFirst();
    void textThroughOpenFileIsImported_data();
    void textThroughOpenFileIsImported();
    void videoOpensTheSubtitleBesideIt_data();
    void videoOpensTheSubtitleBesideIt();
    void droppedVideoAndSubtitle();
    void blankVideoFromAudio();
    void failedBlankVideoKeepsTheAudio();
    void blankVideoBesideAReadOnlyAudioGoesToTemp();
    void readOnlyProjectIsOpenedFromABackup_data();
    void readOnlyProjectIsOpenedFromABackup();
    void newProjectIsCreatedAndSaved();
    void newProjectCancelKeepsTheModifiedDocument();
    void appendIntoProjectWithoutSubtitle_data();
    void appendIntoProjectWithoutSubtitle();
    void appendedLinesAreOneUndoableCommand();
    void localProjectOpensAndRefusalKeepsTheOldRecord();
    void eachProjectFromASubtitleHasItsOwnRecord();
    void missingDocumentVideoIsReported();
    void visibleRowsSkipHiddenLastRows();
    void onlyTheCurrentRowRefreshesTheControls();
    void dubSerialNumberGoesToEveryPart();
    void importDialogGivesTheProjectPath_data();
    void importDialogGivesTheProjectPath();
    void textImportDialogDecodesInTheChosenSet();
    void blankVideoDialogKeepsItsLastValues();
    void unknownSourceLanguageIsStillAProject_data();
    void unknownSourceLanguageIsStillAProject();
    void requestsDuringAnOpenWaitForIt_data();
    void requestsDuringAnOpenWaitForIt();
    void closingDuringAnOpenWaitsForIt();
    void autoSaveDuringAnOpenWritesNothing();
    void requestsDuringALongUndoWaitForIt_data();
    void requestsDuringALongUndoWaitForIt();
    void cancelledOpenKeepsTheOpenProject_data();
    void cancelledOpenKeepsTheOpenProject();
    void openBeyondTheFreeMemoryIsRefused();
    void longOpenShowsItsProgressToTheEnd();
    void requestsOnceTheRowsAreInWaitForTheOpen_data();
    void requestsOnceTheRowsAreInWaitForTheOpen();

private:
    // Looked up through the current page at each call and not kept, because init() makes a new
    // page, and with it a new model, for each row.
    SubtitleModelBase* model() const { return m_page->findChild<SubtitleTableView*>("subtitleTable")->subtitleModel(); }
    QString originalAt(int row) const { return model()->dialogAt(row).ext.original; }
    bool openNow(const QString& path)
    {
        // The third argument is false here, so a path that is already open is opened again. With
        // it true, the page leaves its current file alone, as reopenCheckTakesOnlyTheSameFile
        // shows.
        return m_page->openSubtitle(path, true, false, false, false);
    }
    // A project long enough that its open reads and loads while the event loop turns.
    QString writeSeries(const QString& name)
    {
        QStringList texts;
        for (int i = 0; i < kSeriesLines; ++i)
            texts << QStringLiteral("series line %1").arg(i);
        return writeProject(m_dir->filePath(name), texts);
    }
    // Opens `path`, running `request` once from the event loop while the open is under way;
    // answers whether the request ran then.
    bool openWhileRequesting(const QString& path, const std::function<void()>& request)
    {
        // Both flags live in this frame and are changed from the timer's lambda, which runs nested
        // inside openNow. `opening` is still true at that moment only if the open really turned
        // the event loop.
        bool opening = true;
        bool ranDuringTheOpen = false;
        QTimer timer;
        timer.setSingleShot(true);
        connect(&timer, &QTimer::timeout, this, [&] {
            ranDuringTheOpen = opening;
            request();
        });
        // A timer of 0 ms fires at the next turn of the event loop and not here. If the open never
        // turned the loop, the request would not run at all: the timer is a local and goes away
        // when this function returns.
        timer.start(0);
        const bool opened = openNow(path);
        opening = false;
        // Both must hold. An open that succeeded without letting the request in would leave the
        // calling test with nothing to prove, so it counts as a failure.
        return opened && ranDuringTheOpen;
    }

    // Larger than one chunk of rows, so the event loop turns while they go in, or go back in on
    // undo. Tests that look at the row count from the event loop depend on catching it below this
    // number.
    static constexpr int kSeriesLines = 10000;
    // Enough lines for an open to show its progress, in a few chunks of rows.
    static constexpr int kArchiveLines = 30000;
    // Writes the same lines as a project or as SubRip, chosen by the suffix of the name, so one
    // test can cancel either kind of open.
    QString writeArchive(const QString& name)
    {
        QStringList texts;
        for (int i = 0; i < kArchiveLines; ++i)
            texts << QStringLiteral("archive line %1").arg(i);
        if (name.endsWith(QLatin1String(".zvuml")))
            return writeProject(m_dir->filePath(name), texts);
        QByteArray srt;
        // Cue i starts at i * 2000 ms and lasts 1500 ms, so cues never overlap. The last of the
        // 30000 starts at 59998000 ms, which is 16:39:58, far beyond what the one-digit seconds of
        // srtText could write.
        for (int i = 0; i < texts.size(); ++i)
            srt += QStringLiteral("%1\n%2 --> %3\n%4\n\n")
                       .arg(i + 1)
                       .arg(SubCtx::timeToString(i * 2000, QStringLiteral(",")),
                            SubCtx::timeToString(i * 2000 + 1500, QStringLiteral(",")),
                            texts.at(i))
                       .toUtf8();
        return writeFile(m_dir->filePath(name), srt);
    }

    // A member and not a local because the page only gets its address. init() assigns a new value
    // to the same object, so the address given to a page stays good until that page is deleted in
    // cleanup().
    ScriptedHost m_host;
    RecordingWindow m_window;
    // Owned by hand: init() creates it and cleanup() deletes it, before m_dir is replaced by the
    // next init().
    SubtitleEditPage* m_page = nullptr;
    std::unique_ptr<QTemporaryDir> m_dir;
    // Unlike m_dir, this folder lasts as long as the test object, so ffmpeg makes the clip and the
    // tone once. Tests copy them into m_dir before they use them beside other files.
    QTemporaryDir m_media;
    QString m_video;
    QString m_audio;
    // Filled by the hook set in initTestCase. A test that expects a real box has to clear the list
    // itself, or cleanup() fails it.
    QStringList m_realBoxes;
};

void TestEditPageOpen::initTestCase()
{
    GS::instance()->init();
    // The list is handed over once and filled from then on, so it has to be a member that outlives
    // each test and may be cleared but not replaced.
    catchRealBoxes(m_realBoxes);
    m_video = m_media.filePath(QStringLiteral("clip.mp4"));
    m_audio = m_media.filePath(QStringLiteral("tone.wav"));
    QVERIFY(makeLavfiMedia(m_video, {"-f", "lavfi", "-i", "testsrc2=size=64x48:rate=10", "-t",
                                     "1", "-c:v", "mpeg4"}));
    // The two seconds of this tone come back in blankVideoFromAudio as duration=2 in the arguments
    // of the blank video.
    QVERIFY(makeLavfiMedia(m_audio, {"-f", "lavfi", "-i", "sine=frequency=440:duration=2"}));
}

void TestEditPageOpen::init()
{
    // The language pair is global and tests change it, directly or by opening files. Without this
    // reset a row would start with the languages of the row before it.
    GS::instance()->translationProperty = TranslationProperty();
    m_realBoxes.clear();
    m_host = ScriptedHost();
    m_window = RecordingWindow();
    // Replacing the pointer deletes the folder of the previous row with all its projects and
    // autosave copies, so the same file names can be used again without meeting old files.
    m_dir.reset(new QTemporaryDir);
    m_page = new SubtitleEditPage;
    m_page->setHost(&m_host);
    m_page->setMainWindow(&m_window);
}

void TestEditPageOpen::cleanup()
{
    // The page goes first, while the host and window it points to are still unchanged.
    delete m_page;
    m_page = nullptr;
    // Both hooks are static and would reach into later tests. They are reset here and not at the
    // end of the tests that set them, because a failed check leaves a test early while cleanup()
    // still runs.
    ProjectManage::setByteWriter({});
    OpenMemoryEstimate::setAvailableSource({});
    // Has to stay last: a failing QVERIFY2 returns at once and would skip whatever came after it.
    QVERIFY2(m_realBoxes.isEmpty(), qPrintable(m_realBoxes.join('|')));
}

void TestEditPageOpen::badPathsOpenNothing_data()
{
    QTest::addColumn<QString>("name");
    QTest::newRow("empty") << QString();
    QTest::newRow("missing") << QStringLiteral("missing.srt");
    QTest::newRow("folder") << QStringLiteral("folder.srt");
}

void TestEditPageOpen::badPathsOpenNothing()
{
    QFETCH(QString, name);
    // The folder is made for each row, but only the third one asks for it. It carries a subtitle
    // suffix, so a check of the suffix alone would let it through.
    QDir(m_dir->path()).mkdir(QStringLiteral("folder.srt"));
    const QString path = name.isEmpty() ? QString() : m_dir->filePath(name);
    QVERIFY(!openNow(path));
    m_page->openFile(path);
    // openFile puts its work off to the event loop, so the loop has to turn before the checks
    // below can show that nothing was opened.
    QTest::qWait(10);
    QVERIFY(m_page->currentFile().isEmpty());
    QCOMPARE(model()->rowCount(), 0);
    QVERIFY(m_host.imports.isEmpty());
}

// A project that can't be parsed is treated differently from an unreadable subtitle: the open
// project has already been closed for it, so the page ends empty.
// unreadableFileKeepsTheOpenProject covers the other case.
void TestEditPageOpen::corruptProjectLeavesNoSubtitle()
{
    const QString good = writeProject(m_dir->filePath("good.zvuml"), {"kept"});
    QVERIFY(openNow(good));
    const QString bad = writeFile(m_dir->filePath("bad.zvuml"), "<?xml version=\"1.0\"?><broken");
    QVERIFY(!openNow(bad));
    QVERIFY(m_host.boxes.contains("Sorry, the project file is corrupted, parse failed."));
    QVERIFY(m_page->currentFile().isEmpty());
    QCOMPARE(model()->rowCount(), 0);
    // Nothing on disk is touched by the failed open.
    QCOMPARE(QFile(bad).size(), qint64(strlen("<?xml version=\"1.0\"?><broken")));
    QVERIFY(QFile::exists(good));
}

void TestEditPageOpen::unreadableFileKeepsTheOpenProject_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QString>("refusal");
    QTest::newRow("empty SubRip") << "empty.srt" << QByteArray() << "Not a SubRip file: no subtitle found.";
    QTest::newRow("NULs as ASS") << "nuls.ass" << QByteArray(512, '\0')
                                 << "Not a SubStation Alpha file: no subtitle found.";
    QTest::newRow("WebVTT without a cue") << "empty.vtt" << QByteArray("WEBVTT\n")
                                          << "Not a WebVTT file: no subtitle found.";
}

// The file is read before the open project is closed for it.
void TestEditPageOpen::unreadableFileKeepsTheOpenProject()
{
    QFETCH(QString, name);
    QFETCH(QByteArray, bytes);
    QFETCH(QString, refusal);
    const QString good = writeProject(m_dir->filePath("good.zvuml"), {"kept"});
    QVERIFY(openNow(good));
    // Makes the page have something to lose. Had the open got as far as closing the project, the
    // save question would appear in `boxes` ahead of the refusal, and the comparison with a list
    // of one would fail.
    m_page->setModified(true, true);
    QVERIFY(!openNow(writeFile(m_dir->filePath(name), bytes)));
    QCOMPARE(m_host.boxes, QStringList{refusal});
    QVERIFY(m_host.imports.isEmpty());
    QCOMPARE(m_page->currentFile(), good);
    QCOMPARE(originalAt(0), QStringLiteral("kept"));
    QVERIFY(m_page->isModified());
}

// The open counts as successful although this page takes no rows: it hands the project on through
// the signal, whose first argument is the stage read from the file.
void TestEditPageOpen::projectOfAnEarlierStageGoesToItsPage()
{
    const QString listen = writeProject(m_dir->filePath("listen.zvuml"), {"a"}, {}, 0);
    QSignalSpy other(m_page, &SubtitleEditPage::pengdingOpenOtherStageZVUML);
    QVERIFY(openNow(listen));
    QCOMPARE(other.count(), 1);
    QCOMPARE(other.first().at(0).toInt(), 0);
    QCOMPARE(model()->rowCount(), 0);
}

// Follows a subtitle through the whole import: the file is parsed, the scripted dialog names a
// project, the project is saved, and the page then works on that project and not on the subtitle.
// The result counts as saved, with an empty undo stack, so undo can't take back the import.
void TestEditPageOpen::subtitleBecomesProjectThroughTheImport()
{
    const QString srt = writeFile(m_dir->filePath("film.srt"), srtText({"Hello", "World"}));
    QSignalSpy loaded(m_page, &SubtitleEditPage::subtitleFileLoaded);
    QSignalSpy opened(m_page, &SubtitleEditPage::projectOpened);
    m_page->openFile(srt);
    // Deferred, so the dialog or drop that asked has finished first.
    QCOMPARE(model()->rowCount(), 0);
    QTRY_COMPARE(model()->rowCount(), 2);
    QCOMPARE(m_host.imports, QStringList{srt});
    const QString project = QDir::toNativeSeparators(m_dir->filePath("imported.zvuml"));
    QCOMPARE(m_page->currentFile(), project);
    QVERIFY(QFile::exists(project));
    QCOMPARE(model()->documentInfo().format, 6);
    QCOMPARE(m_page->findChild<QLabel*>("label_subtitle_path")->text(), project);
    QCOMPARE(m_page->findChild<QLabel*>("labelSubInformation")->text(),
             QStringLiteral("Total 2 line of subtitles"));
    QVERIFY(!m_page->findChild<QWidget*>("zvumlConvertFrame")->isHidden());
    QCOMPARE(loaded.count(), 1);
    QVERIFY(opened.count() >= 1);
    QVERIFY(!m_page->isModified());
    QCOMPARE(m_page->undoStack()->count(), 0);
    QVERIFY(m_window.periodicActive);
    // The source subtitle is left as it was.
    QCOMPARE(QFile(srt).size(), qint64(srtText({"Hello", "World"}).size()));
}

void TestEditPageOpen::everyProjectHasTheDefaultTag_data()
{
    QTest::addColumn<QString>("source");
    QTest::newRow("made from an SRT") << "srt";
    QTest::newRow("written without tags") << "project";
}

// The first built-in tag is current, so "Tag" has something to put on the line.
void TestEditPageOpen::everyProjectHasTheDefaultTag()
{
    QFETCH(QString, source);
    if (source == "srt") {
        m_page->openFile(writeFile(m_dir->filePath("film.srt"), srtText({"Hello", "World"})));
        QTRY_COMPARE(model()->rowCount(), 2);
    } else {
        QVERIFY(openNow(writeProject(m_dir->filePath("bare.zvuml"), {"Hello", "World"})));
    }
    // The built-in list is fetched from the same function the program uses, so the test keeps
    // working when the tags change, as long as there is at least one.
    QList<SubCtx::SubtitleTag> builtIn;
    SubCtx::defaultTags(builtIn);
    QCOMPARE(m_page->tags().size(), builtIn.size());
    QCOMPARE(m_page->currentTag().name, builtIn.first().name);
    QCOMPARE(model()->documentInfo().tags.size(), builtIn.size());
    m_page->findChild<SubtitleTableView*>("subtitleTable")->selectRow(1);
    m_page->on_tagButton_clicked();
    // A line stores a tag as a pair of its `top` and its `name`, in that order.
    const QPair<QString, QString> pair(builtIn.first().top, builtIn.first().name);
    QCOMPARE(model()->dialogAt(1).tags, (QList<QPair<QString, QString>>{pair}));
}

void TestEditPageOpen::reopeningOffersTheAutoSaveCopy_data()
{
    QTest::addColumn<int>("answer");
    QTest::addColumn<QString>("firstLine");
    QTest::addColumn<bool>("modified");
    // Taking the copy leaves the page modified, since the lines it shows are not yet in the
    // project file. The other two answers read the file itself and leave nothing to save.
    QTest::newRow("yes takes the copy") << 1 << "unsaved edit" << true;
    QTest::newRow("no reads the file") << 0 << "saved" << false;
    QTest::newRow("dismissed reads the file") << -1 << "saved" << false;
}

void TestEditPageOpen::reopeningOffersTheAutoSaveCopy()
{
    QFETCH(int, answer);
    QFETCH(QString, firstLine);
    QFETCH(bool, modified);
    const QString project = writeProject(m_dir->filePath("work.zvuml"), {"saved"});
    // The copy is the project's full path with .~a~ added after the suffix, so work.zvuml has
    // work.zvuml.~a~ beside it.
    writeProject(project + ".~a~", {"unsaved edit"});
    m_host.answers.insert(kTempFound, answer);
    QVERIFY(openNow(project));
    QCOMPARE(m_host.boxes.count(kTempFound), 1);
    QCOMPARE(originalAt(0), firstLine);
    QCOMPARE(m_page->isModified(), modified);
    // Whatever the copy gave, the page works on the project itself.
    QCOMPARE(m_page->currentFile(), QDir::toNativeSeparators(project));
    QVERIFY(QFile::exists(project + ".~a~"));
}

void TestEditPageOpen::reopenCheckTakesOnlyTheSameFile()
{
    const QString first = writeProject(m_dir->filePath("first.zvuml"), {"one"});
    const QString second = writeProject(m_dir->filePath("second.zvuml"), {"two"});
    QVERIFY(openNow(first));
    m_page->setModified(true, true);
    m_host.boxes.clear();
    // With the third argument true, opening the current file again succeeds without doing
    // anything: no question is asked and the unsaved state stays. Reading the file again would
    // have thrown the edits away.
    QVERIFY(m_page->openSubtitle(first, true, true, false, false));
    QVERIFY(m_host.boxes.isEmpty());
    QVERIFY(m_page->isModified());
    // A file of the same folder is another file: it is asked for and opened.
    m_host.answers.insert(kSaveQuestion, 0);
    QVERIFY(m_page->openSubtitle(second, true, true, false, false));
    QCOMPARE(originalAt(0), QStringLiteral("two"));
}

void TestEditPageOpen::closeQuestionBeforeAnotherFile_data()
{
    QTest::addColumn<int>("answer");
    QTest::addColumn<bool>("opensSecond");
    // Answers 2 and -1 both stop the open, so closing the box by its corner can't lose edits. 0
    // drops the changes and goes on, 1 saves them and goes on.
    QTest::newRow("cancel") << 2 << false;
    QTest::newRow("box dismissed") << -1 << false;
    QTest::newRow("no") << 0 << true;
    QTest::newRow("yes") << 1 << true;
}

void TestEditPageOpen::closeQuestionBeforeAnotherFile()
{
    QFETCH(int, answer);
    QFETCH(bool, opensSecond);
    const QString first = writeProject(m_dir->filePath("first.zvuml"), {"one"});
    const QString second = writeProject(m_dir->filePath("second.zvuml"), {"two"});
    QVERIFY(openNow(first));
    m_page->setModified(true, true);
    // Written only after the first project is open. Had it been there before, that open would have
    // asked about the temp file.
    writeProject(first + ".~a~", {"one, edited"});
    m_host.answers.insert(kSaveQuestion, answer);

    QCOMPARE(openNow(second), opensSecond);
    QCOMPARE(m_host.boxes.count(kSaveQuestion), 1);
    QCOMPARE(originalAt(0), opensSecond ? QStringLiteral("two") : QStringLiteral("one"));
    QCOMPARE(m_page->currentFile(),
             QDir::toNativeSeparators(opensSecond ? second : first));
    if (!opensSecond)
        QVERIFY(m_page->isModified());
    // Saving them or throwing them away ends the autosave copy of the unsaved edits.
    QCOMPARE(QFile::exists(first + ".~a~"), !opensSecond);
}

// The flag matters for an unmodified project only. With it false the call answers true at once and
// leaves the project open, and with it true the user has to confirm. A modified project is asked
// about in either case, as the dismissed row with the flag off shows.
void TestEditPageOpen::queryCloseProject_data()
{
    QTest::addColumn<bool>("modified");
    QTest::addColumn<bool>("queryClose");
    QTest::addColumn<QString>("question");
    QTest::addColumn<int>("answer");
    QTest::addColumn<bool>("result");
    QTest::addColumn<bool>("closed");
    const QString saveIt = QStringLiteral(
        "The project you opened in Subtitle edit has been modified. Do you want to save it?");
    QTest::newRow("unmodified, no question") << false << false << QString() << -1 << true << false;
    QTest::newRow("unmodified, sure: yes") << false << true << kSureToClose << 1 << true << true;
    QTest::newRow("unmodified, sure: no") << false << true << kSureToClose << 0 << false << false;
    QTest::newRow("unmodified, sure: dismissed") << false << true << kSureToClose << -1 << false << false;
    QTest::newRow("modified: cancel") << true << true << saveIt << 2 << false << false;
    QTest::newRow("modified: dismissed") << true << false << saveIt << -1 << false << false;
    QTest::newRow("modified: no") << true << true << saveIt << 0 << true << true;
    QTest::newRow("modified: yes") << true << true << saveIt << 1 << true << true;
}

void TestEditPageOpen::queryCloseProject()
{
    QFETCH(bool, modified);
    QFETCH(bool, queryClose);
    QFETCH(QString, question);
    QFETCH(int, answer);
    QFETCH(bool, result);
    QFETCH(bool, closed);
    const QString project = writeProject(m_dir->filePath("work.zvuml"), {"one"});
    QVERIFY(openNow(project));
    m_page->setModified(modified, true);
    // Opening may have asked something already. The list is emptied so that the comparison below
    // covers the questions of this one call.
    m_host.boxes.clear();
    m_host.answers.insert(question, answer);
    QSignalSpy closedSpy(m_page, &SubtitleEditPage::projectClosed);

    QCOMPARE(m_page->queryCloseProject(queryClose), result);
    QCOMPARE(m_host.boxes, question.isEmpty() ? QStringList() : QStringList{question});
    QCOMPARE(closedSpy.count(), closed ? 1 : 0);
    QCOMPARE(model()->rowCount(), closed ? 0 : 1);
    QCOMPARE(m_page->currentFile().isEmpty(), closed);
    QCOMPARE(m_host.toasts.contains("Project has deleted."), closed);
    if (!closed)
        QCOMPARE(m_page->isModified(), modified);
    // In spite of the wording of the toast checked above, closing a project never removes its
    // file.
    QVERIFY(QFile::exists(project));
}

void TestEditPageOpen::closingResetsLanguagesAndPage()
{
    const QString project = writeProject(m_dir->filePath("work.zvuml"), {"one"});
    QVERIFY(openNow(project));
    // Values different from what a close leaves behind, so the checks for 0, 16 and "1" below
    // can't pass just because nothing was changed.
    GS::instance()->translationProperty = TranslationProperty{3, 5, false, false};
    GS::instance()->setValue(GS::TranslationEditUp, QStringLiteral("0"));
    QSignalSpy unloaded(m_page, &SubtitleEditPage::subtitleFileUnloaded);
    QVERIFY(m_page->closeSubtitleFile(false));
    const TranslationProperty pair = GS::instance()->translationProperty;
    QCOMPARE(pair.originalLanguage, 0);
    QCOMPARE(pair.translationLanguage, 16);
    QCOMPARE(GS::instance()->value(GS::TranslationEditUp), QStringLiteral("1"));
    QCOMPARE(unloaded.count(), 1);
    QCOMPARE(m_page->findChild<QLabel*>("label_subtitle_path")->text(),
             QStringLiteral("<subtitle empty>"));
    QVERIFY(m_page->findChild<QLabel*>("labelSubInformation")->text().isEmpty());
    QVERIFY(m_page->findChild<QWidget*>("zvumlConvertFrame")->isHidden());
    QVERIFY(!m_window.periodicActive);

    // Without a document (a video alone), the project closes without any question.
    m_page->openVideo(m_video);
    m_host.boxes.clear();
    QSignalSpy closed(m_page, &SubtitleEditPage::projectClosed);
    // The argument true would bring the confirmation if a project were open, as queryCloseProject
    // shows. With a video alone there is nothing to confirm, yet projectClosed is still sent.
    QVERIFY(m_page->queryCloseProject(true));
    QVERIFY(m_host.boxes.isEmpty());
    QCOMPARE(closed.count(), 1);
}

void TestEditPageOpen::closingThePageAsksFirst_data()
{
    QTest::addColumn<bool>("modified");
    QTest::addColumn<int>("answer");
    QTest::addColumn<bool>("accepted");
    // An unmodified page closes without a question and also keeps its document, so a row is still
    // there afterwards. Only the answer "no" on a modified page empties the table, which is what
    // the condition on the row count below expresses.
    QTest::newRow("unmodified") << false << -1 << true;
    QTest::newRow("modified, dismissed") << true << -1 << false;
    QTest::newRow("modified, cancel") << true << 2 << false;
    QTest::newRow("modified, no") << true << 0 << true;
}

void TestEditPageOpen::closingThePageAsksFirst()
{
    QFETCH(bool, modified);
    QFETCH(int, answer);
    QFETCH(bool, accepted);
    const QString project = writeProject(m_dir->filePath("work.zvuml"), {"one"});
    QVERIFY(openNow(project));
    m_page->setModified(modified, true);
    m_host.answers.insert(QStringLiteral("The project you opened in Subtitle edit has been "
                                         "modified. Do you want to save it?"),
                          answer);
    // A QCloseEvent starts out accepted, so a refusal shows only if the page calls ignore() on it.
    // Sending it by hand lets the test read that flag, which close() would not hand back.
    QCloseEvent close;
    QApplication::sendEvent(m_page, &close);
    QCOMPARE(close.isAccepted(), accepted);
    QCOMPARE(model()->rowCount(), accepted && modified ? 0 : 1);
    if (!accepted)
        QVERIFY(m_page->isModified());
}

void TestEditPageOpen::textThroughOpenFileIsImported_data()
{
    QTest::addColumn<QByteArray>("text");
    QTest::addColumn<int>("layout");
    QTest::addColumn<bool>("asksRate");
    QTest::addColumn<int>("firstStart");
    QTest::newRow("plain lines") << QByteArray("First line\nSecond line\n") << 0 << false << 0;
    QTest::newRow("millisecond stamps")
        << QByteArray("00:00:01,000 00:00:02,000\nFirst line\n00:00:03,000 00:00:04,000\n"
                      "Second line\n")
        << 4 << false << 1000;
    // The last field follows a colon here and a comma in the row above. That makes it a frame
    // number, which can't be turned into time without a rate, so the page asks for one.
    // 00:00:01:00 is one second and frame 0, hence 1000 ms.
    QTest::newRow("frame stamps")
        << QByteArray("00:00:01:00 00:00:02:00\nFirst line\n00:00:03:00 00:00:04:00\n"
                      "Second line\n")
        << 4 << true << 1000;
}

void TestEditPageOpen::textThroughOpenFileIsImported()
{
    QFETCH(QByteArray, text);
    QFETCH(int, layout);
    QFETCH(bool, asksRate);
    QFETCH(int, firstStart);
    const QString txt = writeFile(m_dir->filePath("script.txt"), text);
    // The layout is scripted because the host takes the place of the dialog where a user would
    // pick it. It has to fit the text of the row: 0 goes with bare lines and 4 with lines under a
    // pair of stamps.
    m_host.textImport.inputLayout = layout;
    m_host.textImport.languages = TranslationProperty{0, -1, true, false};
    m_host.textImport.projectFilePath = m_dir->filePath("script.zvuml");
    m_host.textImport.codecName = QStringLiteral("UTF-8");
    QSignalSpy opened(m_page, &SubtitleEditPage::projectOpened);

    m_page->openFile(txt);
    QTRY_COMPARE(model()->rowCount(), 2);
    QCOMPARE(m_host.textImports, QStringList{txt});
    QVERIFY(m_host.textCreatesProject);
    QVERIFY(m_host.imports.isEmpty());
    QCOMPARE(m_host.boxes.contains("Set the frame rate:"), asksRate);
    QCOMPARE(model()->dialogAt(0).start, firstStart);
    QCOMPARE(model()->documentInfo().format, 6);
    QCOMPARE(model()->documentInfo().charset, QStringLiteral("UTF-8"));
    QCOMPARE(m_page->currentFile(), m_dir->filePath("script.zvuml"));
    // The new project is saved at once.
    QVERIFY(!m_page->isModified());
    QVERIFY(QFile::exists(m_dir->filePath("script.zvuml")));
    QCOMPARE(opened.count(), 1);
    QCOMPARE(m_page->projectData().partCount(), 1);

    // Into an open document the lines come as one command that undo takes back.
    m_page->openText(txt);
    QCOMPARE(model()->rowCount(), 4);
    // The same host call is made with the flag false this time, since a document is already open
    // and no project path is needed from the dialog.
    QVERIFY(!m_host.textCreatesProject);
    m_page->undoStack()->undo();
    QCOMPARE(model()->rowCount(), 2);
}

void TestEditPageOpen::videoOpensTheSubtitleBesideIt_data()
{
    QTest::addColumn<QStringList>("beside");
    QTest::addColumn<QString>("opened");
    // The SubRip file is listed, and therefore written, first. The ASS file has to win by its kind
    // and not by the order in which the files were made.
    QTest::newRow("ASS before SRT") << QStringList{"film.srt", "film.ass"} << "film.ass";
    QTest::newRow("suffix in capitals") << QStringList{"film.SRT"} << "film.SRT";
    QTest::newRow("project first") << QStringList{"film.srt", "film.zvuml"} << "film.zvuml";
    // The suffix may differ in case, as in the row with capitals, but the base name may not:
    // film.mp4 does not take Film.srt.
    QTest::newRow("base name differs in case") << QStringList{"Film.srt"} << QString();
    QTest::newRow("longer base name") << QStringList{"film.en.srt"} << QString();
}

void TestEditPageOpen::videoOpensTheSubtitleBesideIt()
{
    QFETCH(QStringList, beside);
    QFETCH(QString, opened);
    const QString video = m_dir->filePath("film.mp4");
    QVERIFY(QFile::copy(m_video, video));
    for (const QString& name : beside) {
        if (name.endsWith(".zvuml"))
            writeProject(m_dir->filePath(name), {"project line"});
        else if (name.endsWith(".ass"))
            writeFile(m_dir->filePath(name),
                      "[Script Info]\nScriptType: v4.00+\n\n[V4+ Styles]\nFormat: Name, Fontname, "
                      "Fontsize\nStyle: Default,Arial,20\n\n[Events]\nFormat: Layer, Start, End, "
                      "Style, Name, MarginL, MarginR, MarginV, Effect, Text\nDialogue: "
                      "0,0:00:01.00,0:00:02.00,Default,,0,0,0,,ass line\n");
        else
            writeFile(m_dir->filePath(name), srtText({"srt line"}));
    }
    m_page->openVideo(video);
    // openVideo looks for the subtitle within the call itself, so an empty result can be checked
    // at once without waiting for the event loop.
    if (opened.isEmpty()) {
        QVERIFY(m_host.imports.isEmpty());
        QVERIFY(m_page->currentFile().isEmpty());
        return;
    }
    if (opened.endsWith(".zvuml")) {
        QCOMPARE(m_page->currentFile(), QDir::toNativeSeparators(m_dir->filePath(opened)));
        QCOMPARE(originalAt(0), QStringLiteral("project line"));
    } else {
        QCOMPARE(m_host.imports, QStringList{QDir::toNativeSeparators(m_dir->filePath(opened))});
        QCOMPARE(model()->rowCount(), 1);
    }
}

void TestEditPageOpen::droppedVideoAndSubtitle()
{
    const QString video = m_dir->filePath("film.mp4");
    QVERIFY(QFile::copy(m_video, video));
    writeFile(m_dir->filePath("film.srt"), srtText({"beside the video"}));
    const QString dropped = writeProject(m_dir->filePath("dropped.zvuml"), {"dropped"});
    QMimeData mime;
    // The project is put before the video on purpose, to show that the page sorts a drop by kind
    // and not by position. The third entry is not a local file and must neither be opened nor keep
    // the drop from being accepted.
    mime.setUrls({QUrl::fromLocalFile(dropped), QUrl::fromLocalFile(video),
                  QUrl(QStringLiteral("https://example.org/other.srt"))});
    QDragEnterEvent enter(QPoint(10, 10), Qt::CopyAction, &mime, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(m_page, &enter);
    QVERIFY(enter.isAccepted());
    QDropEvent drop(QPointF(10, 10), Qt::CopyAction, &mime, Qt::LeftButton, Qt::NoModifier);
    // The drop follows a drag enter, as it does in Qt, where a widget that did not accept the
    // enter gets no drop.
    QApplication::sendEvent(m_page, &drop);
    // The video came first and alone; the subtitle beside it was not looked for.
    QVERIFY(m_host.imports.isEmpty());
    QTRY_COMPARE(originalAt(0), QStringLiteral("dropped"));
    // Nothing was open, so the dropped project takes the dropped video.
    QCOMPARE(QFileInfo(model()->documentInfo().videoPath), QFileInfo(video));
}

// An audio file has no picture, so the page offers to make a blank video from it and then opens
// the result in place of the audio.
void TestEditPageOpen::blankVideoFromAudio()
{
    const QString audio = m_dir->filePath("tone.wav");
    QVERIFY(QFile::copy(m_audio, audio));
    m_host.blankVideo.width = 64;
    m_host.blankVideo.height = 48;
    m_host.blankVideo.color = QColor(0x12, 0xab, 0xef);
    m_page->openVideo(audio);
    QVERIFY(m_host.boxes.contains("blank video without duration"));
    QCOMPARE(m_host.jobs.size(), 1);
    const QStringList arguments = m_host.jobs.first();
    QCOMPARE(arguments.mid(0, 5), (QStringList{"-i", QDir::toNativeSeparators(audio), "-f",
                                               "lavfi", "-i"}));
    // The options are joined into one lavfi source: the colour in capital hex, the size as 64x48,
    // and a duration of 2 taken from the tone, since the dialog was told to leave the duration
    // out. The test does not set the rate.
    QCOMPARE(arguments.at(5), QStringLiteral("color=c=#12ABEF@0.0:duration=2:r=25:s=64x48"));
    const QString output = arguments.last();
    QCOMPARE(QFileInfo(output).absolutePath(), QFileInfo(audio).absolutePath());
    QVERIFY(QFileInfo(output).fileName().startsWith("blankvideo"));
    QVERIFY(QFileInfo(output).size() > 0);
    QVERIFY(QFile::exists(audio));
    QCOMPARE(m_page->currentVideo(), output);
}

void TestEditPageOpen::failedBlankVideoKeepsTheAudio()
{
    const QString audio = m_dir->filePath("tone.wav");
    QVERIFY(QFile::copy(m_audio, audio));
    // Makes the real job fail, so runBlankVideo answers -1. The page then falls back to the audio
    // itself, says so in its status line and leaves no output file behind.
    m_host.blankVideo.frameRate = QStringLiteral("not-a-rate");
    m_page->openVideo(audio);
    QCOMPARE(m_host.jobs.size(), 1);
    QVERIFY(!QFile::exists(m_host.jobs.first().last()));
    QCOMPARE(m_page->findChild<QLabel*>("statusMsgLabel")->text(),
             QStringLiteral("The blank video could not be made"));
    QCOMPARE(m_page->currentVideo(), QDir::toNativeSeparators(audio));
    QVERIFY(QFile::exists(audio));
}

void TestEditPageOpen::blankVideoBesideAReadOnlyAudioGoesToTemp()
{
    ReadOnlyFolder folder(m_dir->filePath("readonly"));
    if (!folder.binds())
        QSKIP("no read-only folder can be made here");
    const QString audio = folder.filePath("tone.wav");
    QVERIFY(QFile::copy(m_audio, audio));
    // Only after the copy, which could not be written into the folder any more.
    QVERIFY(folder.makeReadOnly());
    m_page->openVideo(audio);
    QCOMPARE(m_host.jobs.size(), 1);
    const QString output = m_host.jobs.first().last();
    QCOMPARE(QFileInfo(output).absolutePath(), QFileInfo(Common::tempPath()).absoluteFilePath());
    QVERIFY(QFileInfo(output).size() > 0);
    QCOMPARE(m_page->currentVideo(), output);
    // The video lies in the program's temp folder and not in m_dir, so it would outlive the test
    // if it were not removed here.
    QFile::remove(output);
}

void TestEditPageOpen::readOnlyProjectIsOpenedFromABackup_data()
{
    QTest::addColumn<int>("answer");
    QTest::addColumn<bool>("opened");
    QTest::newRow("no backup") << 0 << false;
    QTest::newRow("backup") << 1 << true;
}

void TestEditPageOpen::readOnlyProjectIsOpenedFromABackup()
{
    QFETCH(int, answer);
    QFETCH(bool, opened);
    ReadOnlyFolder folder(m_dir->filePath("readonly"));
    if (!folder.binds())
        QSKIP("no read-only folder can be made here");
    const QString project = writeProject(folder.filePath("locked.zvuml"), {"locked"});
    // Read before the folder is locked and compared after the open, for both answers: the locked
    // project must stay byte for byte the same even when a backup is made of it.
    const QByteArray bytes = Common::readFile(project);
    QVERIFY(folder.makeReadOnly());
    const QString backup = m_dir->filePath("backup.zvuml");
    m_host.answers.insert(QStringLiteral("The file is read only, save to a backup?"), answer);
    // Handed to the chooser that asks where to put the backup. With the answer "no" it should
    // simply stay unused.
    m_host.chosenFiles = QStringList{backup};

    QCOMPARE(openNow(project), opened);
    QCOMPARE(m_host.boxes.count("The file is read only, save to a backup?"), 1);
    QCOMPARE(Common::readFile(project), bytes);
    if (!opened) {
        QCOMPARE(model()->rowCount(), 0);
        return;
    }
    QCOMPARE(originalAt(0), QStringLiteral("locked"));
    // From here on the page works on the backup, so later saves go to a place that can be written.
    QCOMPARE(m_page->currentFile(), QDir::toNativeSeparators(backup));
}

void TestEditPageOpen::newProjectIsCreatedAndSaved()
{
    const QString path = m_dir->filePath("new.zvuml");
    m_host.newProjectInfo.projectPath = path;
    m_host.newProjectInfo.subType = 0;
    m_host.newProjectInfo.originalLanguage = 0;
    m_host.newProjectInfo.translationLanguage = 16;
    m_host.newProjectInfo.lineCount = 3;
    QSignalSpy opened(m_page, &SubtitleEditPage::projectOpened);
    // Runs to its end within the call, so the results are checked without waiting. The three empty
    // lines are created, the file is saved, the first line is selected and the project is added to
    // the local list.
    m_page->onNewProjectClicked();
    QCOMPARE(model()->rowCount(), 3);
    QCOMPARE(m_page->currentFile(), path);
    QVERIFY(QFile::exists(path));
    QCOMPARE(opened.count(), 1);
    QCOMPARE(m_page->findChild<SubtitleTableView*>("subtitleTable")->selectedRows(), QList<int>{0});
    // The new project is on the local list, at the editing stage, as the page's project.
    LocalStorage::ProjectItem listed;
    QVERIFY(GS::instance()->localStorage()->findLocalProject(m_page->projectData().localProjectId,
                                                            listed));
    QCOMPARE(listed.subtitleFile, path);
    // The listed name is the file name without its suffix: new.zvuml gives "new".
    QCOMPARE(listed.name, QStringLiteral("new"));
}

void TestEditPageOpen::newProjectCancelKeepsTheModifiedDocument()
{
    const QString project = writeProject(m_dir->filePath("work.zvuml"), {"one"});
    QVERIFY(openNow(project));
    m_page->setModified(true, true);
    // With a path set, the host would accept the new project dialog. What stops the new project is
    // therefore the dismissed question and not a cancelled dialog.
    m_host.newProjectInfo.projectPath = m_dir->filePath("new.zvuml");
    const QString question = QStringLiteral("The new project will close the current project. Do "
                                            "you want to save the unsaved content?");
    m_host.answers.insert(question, -1);
    m_page->onNewProjectClicked();
    QCOMPARE(m_host.boxes.count(question), 1);
    QCOMPARE(originalAt(0), QStringLiteral("one"));
    QVERIFY(m_page->isModified());
    QVERIFY(!QFile::exists(m_dir->filePath("new.zvuml")));
}

void TestEditPageOpen::appendIntoProjectWithoutSubtitle_data()
{
    QTest::addColumn<bool>("targetIsSource");
    QTest::addColumn<bool>("diskFull");
    QTest::newRow("source chosen as target") << true << false;
    // The source may also be chosen as the target, in the row before the last two. It is then read
    // and written as one file, and its content has to come out unchanged.
    QTest::newRow("another file as target") << false << false;
    QTest::newRow("another file, disk full") << false << true;
}

void TestEditPageOpen::appendIntoProjectWithoutSubtitle()
{
    QFETCH(bool, targetIsSource);
    QFETCH(bool, diskFull);
    const QByteArray sourceBytes = srtText({"appended"});
    const QByteArray targetBytes = srtText({"old target"});
    const QString source = writeFile(m_dir->filePath("lines.srt"), sourceBytes);
    const QString target =
        targetIsSource ? source : writeFile(m_dir->filePath("target.srt"), targetBytes);
    if (diskFull)
        ProjectManage::setByteWriter([](QSaveFile&, const QByteArray&) { return qint64(-1); });
    // Gives the page a project that has no subtitle yet, the one case in which appending also asks
    // for a target file.
    m_page->projectData().localProjectId = 7;
    m_host.chosenFiles = QStringList{source, target};

    m_page->onAppendSubtitleClicked();
    QCOMPARE(Common::readFile(source), sourceBytes);
    if (diskFull) {
        // The failed write leaves the old target intact. The writer hook gets a QSaveFile, which
        // replaces the real file only on commit, so an aborted save costs nothing.
        QCOMPARE(Common::readFile(target), targetBytes);
        QVERIFY(m_host.boxes.contains("Save subtitles to local failed"));
        QCOMPARE(model()->rowCount(), 0);
        return;
    }
    QCOMPARE(Common::readFile(target), sourceBytes);
    QCOMPARE(model()->rowCount(), 1);
    QCOMPARE(m_page->currentFile(), QDir::toNativeSeparators(target));
}

void TestEditPageOpen::appendedLinesAreOneUndoableCommand()
{
    const QString project = writeProject(m_dir->filePath("work.zvuml"), {"one", "two"});
    QVERIFY(openNow(project));
    const QString more = writeFile(m_dir->filePath("more.srt"), srtText({"three", "four"}));
    m_host.chosenFiles = QStringList{more};
    m_page->onAppendSubtitleClicked();
    QCOMPARE(model()->rowCount(), 4);
    // Two lines came in but one command went on the stack, so a single undo takes both back.
    QCOMPARE(m_page->undoStack()->count(), 1);
    m_page->undoStack()->undo();
    QCOMPARE(model()->rowCount(), 2);
    QCOMPARE(originalAt(1), QStringLiteral("two"));

    // An unknown character set from the preview cancels the append.
    m_host.chosenFiles = QStringList{more};
    m_host.charset = QStringLiteral("no-such-charset");
    m_page->onAppendSubtitleClicked();
    QCOMPARE(model()->rowCount(), 2);
}

void TestEditPageOpen::localProjectOpensAndRefusalKeepsTheOldRecord()
{
    LocalStorage* storage = GS::instance()->localStorage();
    QVERIFY(storage);
    LocalStorage::ProjectItem first;
    first.subtitleFile = writeProject(m_dir->filePath("first.zvuml"), {"one"});
    LocalStorage::ProjectItem second;
    second.subtitleFile = writeProject(m_dir->filePath("second.zvuml"), {"two"});
    const int firstId = storage->addLocalProject(first, 2);
    const int secondId = storage->addLocalProject(second, 2);

    m_page->openProject(firstId);
    QCOMPARE(originalAt(0), QStringLiteral("one"));
    QCOMPARE(m_page->projectData().localProjectId, firstId);
    QVERIFY(m_page->projectData().localProjectOpen);

    m_page->setModified(true, true);
    // Answer 2 cancels. The id and the lines of the first project must both survive, which means
    // the page may take over the new id only once the old project has really been closed.
    m_host.answers.insert(kSaveQuestion, 2);
    m_page->openProject(secondId);
    QCOMPARE(originalAt(0), QStringLiteral("one"));
    QCOMPARE(m_page->projectData().localProjectId, firstId);

    // An id the test did not add to the list. The page ignores it and keeps its current project.
    m_page->openProject(12345);
    QCOMPARE(m_page->projectData().localProjectId, firstId);

    // A listed project opened as a file becomes the page's project too.
    m_host.answers.insert(kSaveQuestion, 0);
    QVERIFY(m_page->queryCloseSubtitleProject(false));
    // Closing resets the id to -1, so the check after the next open proves that the record was
    // found again by the path of the file.
    QCOMPARE(m_page->projectData().localProjectId, -1);
    QVERIFY(openNow(second.subtitleFile));
    QCOMPARE(m_page->projectData().localProjectId, secondId);
}

// One project after another made from a subtitle file, each saved: all three are listed.
void TestEditPageOpen::eachProjectFromASubtitleHasItsOwnRecord()
{
    LocalStorage* storage = GS::instance()->localStorage();
    QVERIFY(storage);
    QStringList projects;
    QSet<int> ids;
    for (const QString name : {"one", "two", "three"}) {
        // A folder for each source, because the host names each imported project imported.zvuml in
        // the folder it came from. In one shared folder the three projects would be one file.
        QVERIFY(QDir().mkpath(m_dir->filePath(name)));
        const QString srt = writeFile(m_dir->filePath(name + "/film.srt"), srtText({name}));
        QVERIFY(openNow(srt));
        projects << m_page->currentFile();
        m_page->setModified(true, true);
        QVERIFY(m_page->saveProject(false));
        // Collected in a set: had two projects shared a record, the set would end with fewer than
        // three ids.
        ids << m_page->projectData().localProjectId;
    }
    QCOMPARE(ids.size(), 3);
    QStringList listed;
    // The local list also holds records added by other tests, so it is filtered down to the
    // projects made here. Both lists are sorted before they are compared, which leaves the order
    // of the storage out of the check.
    for (const LocalStorage::ProjectItem& item : storage->localProjects())
        if (projects.contains(item.subtitleFile))
            listed << item.subtitleFile;
    listed.sort();
    projects.sort();
    QCOMPARE(listed, projects);
}

void TestEditPageOpen::missingDocumentVideoIsReported()
{
    const QString gone = m_dir->filePath("gone.mp4");
    const QString project = writeProject(m_dir->filePath("work.zvuml"), {"one"}, gone);
    QVERIFY(openNow(project));
    QCOMPARE(model()->rowCount(), 1);
    // A missing video is a notice and not a failure: the lines are opened all the same, and the
    // toast comes exactly once.
    QCOMPARE(m_host.toasts.count("Input video file not found!"), 1);

    const QString noVideo = writeProject(m_dir->filePath("novideo.zvuml"), {"two"});
    m_host.toasts.clear();
    QVERIFY(openNow(noVideo));
    QVERIFY(m_host.toasts.isEmpty());
}

void TestEditPageOpen::visibleRowsSkipHiddenLastRows()
{
    QStringList texts;
    for (int i = 0; i < 40; ++i)
        texts << QStringLiteral("line %1").arg(i);
    const QString project = writeProject(m_dir->filePath("long.zvuml"), texts);
    QVERIFY(openNow(project));
    m_page->resize(1400, 900);
    m_page->show();
    // The view knows which rows fit only after it has been laid out on screen, so the window has
    // to be shown before the visible range means anything.
    QVERIFY(QTest::qWaitForWindowExposed(m_page));
    auto* table = m_page->findChild<SubtitleTableView*>("subtitleTable");
    QTRY_COMPARE(m_window.visible.first, 0);
    QVERIFY(m_window.visible.second > 0);
    // Below the last shown row the view is empty: the bottom is that row, not "none".
    for (int row = 3; row < 40; ++row)
        table->setRowHidden(row, true);
    table->verticalScrollBar()->setValue(0);
    QTRY_COMPARE(m_window.visible, qMakePair(0, 2));
}

void TestEditPageOpen::onlyTheCurrentRowRefreshesTheControls()
{
    const QString project = writeProject(m_dir->filePath("work.zvuml"), {"one", "two"});
    QVERIFY(openNow(project));
    auto* table = m_page->findChild<SubtitleTableView*>("subtitleTable");
    // Makes row 0 the current one, so that row 1 can stand for a line whose change must not touch
    // the controls.
    table->selectSingleRow(0);
    QCOMPARE(table->currentRow(), 0);
    // A control the state pass always enables tells whether the pass ran.
    QWidget* newLines = m_page->findChild<QWidget*>("newLinesButton");
    newLines->setEnabled(false);
    SubCtx::SubtitleDialog line = model()->dialogAt(1);
    line.ext.original = QStringLiteral("two, changed");
    model()->updateDialog(1, line);
    QVERIFY(!newLines->isEnabled());
    line = model()->dialogAt(0);
    line.ext.original = QStringLiteral("one, changed");
    model()->updateDialog(0, line);
    QVERIFY(newLines->isEnabled());
}

void TestEditPageOpen::dubSerialNumberGoesToEveryPart()
{
    const QString project = writeProject(m_dir->filePath("work.zvuml"), {"one"});
    QVERIFY(openNow(project));
    model()->setDubSerialNo(QStringLiteral("serial-7"));
    const QList<ProjectPart> parts = m_page->projectData().parts();
    // Without this check the loop below would pass over an empty list and prove nothing.
    QVERIFY(!parts.isEmpty());
    for (const ProjectPart& part : parts)
        QCOMPARE(part.data.dubSerialNo, QStringLiteral("serial-7"));
}

void TestEditPageOpen::importDialogGivesTheProjectPath_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<bool>("accepted");
    QTest::addColumn<QString>("fileName");
    QTest::newRow("named") << "film" << true << "film.zvuml";
    QTest::newRow("no name") << "" << true << "untitled.zvuml";
    // A name that would lead out of the folder is refused with a box and the dialog stays
    // unaccepted. An empty name is no error and falls back to untitled.zvuml.
    QTest::newRow("path in the name") << "../elsewhere" << false << QString();
}

void TestEditPageOpen::importDialogGivesTheProjectPath()
{
    QFETCH(QString, name);
    QFETCH(bool, accepted);
    QFETCH(QString, fileName);
    const QString srt = writeFile(m_dir->filePath("film.srt"), srtText({"Hello"}));
    // The handler runs in place of showing the dialog, so the real dialog is built and operated
    // without blocking. It reaches into this function's locals by reference and must not stay set
    // after the function returns.
    Common::setDialogHandler([&](QDialog* dialog) {
        auto* import = qobject_cast<ImportFileDialog*>(dialog);
        import->findChild<QLineEdit*>("lineEditProject")->setText(name);
        import->findChild<QPushButton*>("okButton")->click();
        return import->result();
    });
    // The program's own host and not the scripted one, as the dialog behind it is what is being
    // tested.
    EditPageHost host;
    ImportDialogResult result;
    const bool ok = host.importFile(srt, {}, {}, QStringLiteral("UTF-8"), 0, false, nullptr, result);
    // Taken off before the first check, because a failing check returns at once and would leave a
    // handler behind that refers to dead locals.
    Common::setDialogHandler({});
    QCOMPARE(ok, accepted);
    if (!ok) {
        // The refusal is the dialog's own box, not one of the page's.
        QCOMPARE(m_realBoxes.size(), 1);
        // The box was expected here. Left in the list, it would make cleanup() fail the row.
        m_realBoxes.clear();
        return;
    }
    QCOMPARE(result.projectFilePath, m_dir->filePath(fileName));
    QCOMPARE(result.codecName, QStringLiteral("UTF-8"));
    QVERIFY(!result.assSelected);
}

void TestEditPageOpen::textImportDialogDecodesInTheChosenSet()
{
    QTextCodec* gb = QTextCodec::codecForName("GB18030");
    QVERIFY(gb);
    // The fixture is written in GB18030, so the text compares equal only if the dialog decodes it
    // in the set chosen in the combo box.
    const QString txt = writeFile(m_dir->filePath("lines.txt"), gb->fromUnicode(QStringLiteral("字幕\n第二行\n")));
    Common::setDialogHandler([](QDialog* dialog) {
        dialog->findChild<QComboBox*>("codecCombo")->setCurrentText(QStringLiteral("GB18030"));
        dialog->findChild<QRadioButton*>("emptyLineRadio")->setChecked(true);
        dialog->findChild<QPushButton*>("okButton")->click();
        return dialog->result();
    });
    EditPageHost host;
    EditPageHost::TextImport result;
    const bool ok = host.importText(txt, true, result, nullptr);
    Common::setDialogHandler({});
    QVERIFY(ok);
    QCOMPARE(result.text, QStringLiteral("字幕\n第二行\n"));
    QCOMPARE(result.codecName, QStringLiteral("GB18030"));
    // Layout 1 is what the empty line radio button, checked in the handler, stands for in the
    // result.
    QCOMPARE(result.inputLayout, 1);
    QCOMPARE(result.projectFilePath, m_dir->filePath("lines.zvuml"));

    // A set nothing here can read leaves the text as the last set that could read it.
    Common::setDialogHandler([](QDialog* dialog) {
        auto* import = qobject_cast<ImportFileDialog*>(dialog);
        import->findChild<QComboBox*>("codecCombo")->setCurrentText(QStringLiteral("GB18030"));
        import->loadPreview(QStringLiteral("no-such-set"));
        import->findChild<QPushButton*>("okButton")->click();
        return import->result();
    });
    QVERIFY(host.importText(txt, true, result, nullptr));
    Common::setDialogHandler({});
    QCOMPARE(result.text, QStringLiteral("字幕\n第二行\n"));
}

void TestEditPageOpen::blankVideoDialogKeepsItsLastValues()
{
    QStringList shownColors;
    Common::setDialogHandler([&](QDialog* dialog) {
        auto* color = dialog->findChild<ColorButton*>("colorButton");
        shownColors << color->color().name();
        color->setColor(QColor(QStringLiteral("#12ABEF")));
        // An odd width on purpose: 641 comes back as 640 in the options.
        dialog->findChild<QSpinBox*>("spinBoxResX")->setValue(641);
        dialog->findChild<QPushButton*>("okButton")->click();
        return dialog->result();
    });
    EditPageHost host;
    EditPageHost::BlankVideoOptions options;
    QVERIFY(host.chooseBlankVideo(true, options, nullptr));
    QVERIFY(host.chooseBlankVideo(false, options, nullptr));
    Common::setDialogHandler({});
    // The second dialog has to open with the colour set in the first one, although it is a new
    // dialog. value(1) gives an empty string if the handler ran only once, so that case fails the
    // comparison instead of reading past the end of the list.
    QCOMPARE(shownColors.value(1), QStringLiteral("#12abef"));
    QCOMPARE(options.color, QColor(0x12, 0xab, 0xef));
    // Encoders take even sizes only.
    QCOMPARE(options.width, 640);
}

void TestEditPageOpen::unknownSourceLanguageIsStillAProject_data()
{
    QTest::addColumn<QByteArray>("code");
    QTest::newRow("unknown code") << QByteArray("<source-lang>en-US</source-lang>");
    QTest::newRow("empty code") << QByteArray("<source-lang></source-lang>");
}

void TestEditPageOpen::unknownSourceLanguageIsStillAProject()
{
    QFETCH(QByteArray, code);
    const QString project = writeProject(m_dir->filePath("regional.zvuml"), {"one"});
    QFile file(project);
    QVERIFY(file.open(QIODevice::ReadOnly));
    QByteArray bytes = file.readAll();
    file.close();
    // Makes sure there is something to replace. If the element were written differently, replace()
    // would change nothing and the test would pass on an ordinary project.
    QVERIFY(bytes.contains("<source-lang>en</source-lang>"));
    writeFile(project, bytes.replace("<source-lang>en</source-lang>", code));
    QVERIFY(openNow(project));
    m_host.boxes.clear();

    m_page->findChild<SubtitleTableView*>("subtitleTable")->selectRow(0);
    m_page->onCurDialogChanged(0);
    // The typed character goes in at the cursor, so the cursor is moved behind the text first:
    // "one" becomes "one!" and not "!one".
    m_page->originalEdit()->moveCursor(QTextCursor::End);
    QTest::keyClicks(m_page->originalEdit(), "!");
    QCOMPARE(originalAt(0), QStringLiteral("one!"));
    QVERIFY(m_page->isModified());
    m_page->onSaveProjectClicked();
    // Saving must not ask for a language, or for anything else, because the code in the file is
    // one the program does not know.
    QCOMPARE(m_host.boxes, QStringList());
    QVERIFY(!m_page->isModified());

    m_page->originalEdit()->moveCursor(QTextCursor::End);
    QTest::keyClicks(m_page->originalEdit(), "?");
    const QString saveIt = QStringLiteral(
        "The project you opened in Subtitle edit has been modified. Do you want to save it?");
    m_host.answers.insert(saveIt, 1);
    QVERIFY(m_page->queryCloseProject(false));
    QCOMPARE(m_host.boxes, QStringList{saveIt});
    QFile saved(project);
    QVERIFY(saved.open(QIODevice::ReadOnly));
    // Both ways of saving have to reach the file: "!" went in through the save button, and "?"
    // through the answer given to the close question.
    QVERIFY(saved.readAll().contains("one!?"));
}


void TestEditPageOpen::requestsDuringAnOpenWaitForIt_data()
{
    QTest::addColumn<QString>("request");
    QTest::newRow("second instance") << QStringLiteral("open");
    QTest::newRow("open file") << QStringLiteral("file");
    QTest::newRow("drop") << QStringLiteral("drop");
}

void TestEditPageOpen::requestsDuringAnOpenWaitForIt()
{
    QFETCH(QString, request);
    const QString series = writeSeries(QStringLiteral("series.zvuml"));
    const QString film = writeProject(m_dir->filePath("film.zvuml"), {"film one", "film two"});
    int rowsSeen = -1;
    // The request is made from the event loop in the middle of the open. Called directly,
    // openSubtitle answers false, but the request is kept and not dropped: the film opens by
    // itself once the series is in, which the QTRY_COMPARE below waits for.
    QVERIFY(openWhileRequesting(series, [&] {
        rowsSeen = model()->rowCount();
        if (request == QLatin1String("open"))
            QVERIFY(!openNow(film));
        else if (request == QLatin1String("file"))
            m_page->openFile(film);
        else
            m_page->openDroppedFiles({QUrl::fromLocalFile(film)});
    }));
    // The request met whole rows, and the open it waited for ended whole.
    QVERIFY(rowsSeen >= 0 && rowsSeen < kSeriesLines);
    QCOMPARE(m_page->currentFile(), series);
    QCOMPARE(model()->rowCount(), kSeriesLines);
    QCOMPARE(originalAt(kSeriesLines - 1), QStringLiteral("series line %1").arg(kSeriesLines - 1));
    QTRY_COMPARE(m_page->currentFile(), film);
    QCOMPARE(model()->rowCount(), 2);
    QCOMPARE(originalAt(1), QStringLiteral("film two"));
    QVERIFY(m_host.boxes.isEmpty());
}

void TestEditPageOpen::closingDuringAnOpenWaitsForIt()
{
    const QString series = writeSeries(QStringLiteral("series.zvuml"));
    // Shown, so that isVisible() can tell a page that was really closed from one that was never
    // open.
    m_page->show();
    bool closeAccepted = true;
    QVERIFY(openWhileRequesting(series, [&] {
        QCloseEvent close;
        QApplication::sendEvent(m_page, &close);
        closeAccepted = close.isAccepted();
    }));
    // The close is refused only for the time being. The page remembers it and closes itself after
    // the open has ended, so the user does not have to ask twice.
    QVERIFY(!closeAccepted);
    QVERIFY(m_page->isVisible());
    QCOMPARE(model()->rowCount(), kSeriesLines);
    // Then the page closes as it would have, keeping its project for the next start.
    QTRY_VERIFY(!m_page->isVisible());
    QCOMPARE(m_page->currentFile(), series);
    QCOMPARE(model()->rowCount(), kSeriesLines);
}

void TestEditPageOpen::autoSaveDuringAnOpenWritesNothing()
{
    const QString film = writeProject(m_dir->filePath("film.zvuml"), {"film one", "film two"});
    const QString series = writeSeries(QStringLiteral("series.zvuml"));
    const QByteArray filmBytes = Common::readFile(film);
    QVERIFY(openNow(film));
    m_page->setModified(true, true);
    m_host.answers.insert(kSaveQuestion, 0); // no: the changes are dropped
    auto* autoSaveTimer = m_page->findChild<QTimer*>(QStringLiteral("bufferTimer"));
    QVERIFY(autoSaveTimer);
    QVERIFY(openWhileRequesting(series, [&] {
        // The timeout signal of QTimer is private and can't be emitted from outside, so it is
        // raised through the meta object. That runs the page's autosave as the timer would,
        // without waiting for its interval, and the direct call after it tries the same work
        // without the timer.
        QMetaObject::invokeMethod(autoSaveTimer, "timeout");
        m_page->writeAutoSaveCopy();
    }));
    QCOMPARE(model()->rowCount(), kSeriesLines);
    // Both names are checked, as the page is between two projects at that moment. A copy beside
    // the film would bring back dropped changes, and one beside the series would hold only part of
    // its lines.
    for (const QString& project : {film, series})
        QVERIFY(!QFileInfo::exists(project + ProjectManage::kAutoSaveSuffix));
    QCOMPARE(Common::readFile(film), filmBytes);
}

void TestEditPageOpen::requestsDuringALongUndoWaitForIt_data()
{
    QTest::addColumn<QString>("request");
    QTest::newRow("open file") << QStringLiteral("file");
    QTest::newRow("close") << QStringLiteral("close");
}

// Putting back more rows than a chunk holds lets the event loop turn, as an open does.
void TestEditPageOpen::requestsDuringALongUndoWaitForIt()
{
    QFETCH(QString, request);
    const QString series = writeSeries(QStringLiteral("series.zvuml"));
    const QString film = writeProject(m_dir->filePath("film.zvuml"), {"film one", "film two"});
    QVERIFY(openNow(series));
    m_page->show();
    QList<int> rows;
    for (int row = 0; row < kSeriesLines; ++row)
        rows << row;
    // Pushing a command on a QUndoStack runs it at once, so the table is empty by the next check.
    // The undo below then has all 10000 rows to put back.
    m_page->undoStack()->push(new RemoveLinesCommand(
        m_page->findChild<SubtitleTableView*>("subtitleTable"), rows, m_page));
    QCOMPARE(model()->rowCount(), 0);
    m_host.answers.insert(kSaveQuestion, 0);

    int rowsSeen = -1;
    bool closeAccepted = true;
    // Fires when undo() lets the event loop turn between two chunks. The row count is read before
    // the request is made, to show how far the undo had come.
    QTimer::singleShot(0, this, [&] {
        rowsSeen = model()->rowCount();
        if (request == QLatin1String("file")) {
            m_page->openFile(film);
            return;
        }
        QCloseEvent close;
        QApplication::sendEvent(m_page, &close);
        closeAccepted = close.isAccepted();
    });
    m_page->undoStack()->undo();
    // More than none and fewer than all: the request really came in the middle. An open may still
    // be reading its file at this point and show no rows, but an undo has nothing to read.
    QVERIFY(rowsSeen > 0 && rowsSeen < kSeriesLines);
    QCOMPARE(model()->rowCount(), kSeriesLines);
    // First, middle and last row, here 0, 5000 and 9999. They would expose chunks put back in the
    // wrong order or a gap where the request came in.
    for (int row : {0, kSeriesLines / 2, kSeriesLines - 1})
        QCOMPARE(originalAt(row), QStringLiteral("series line %1").arg(row));
    QCOMPARE(m_page->currentFile(), series);
    if (request == QLatin1String("file")) {
        QTRY_COMPARE(m_page->currentFile(), film);
        QCOMPARE(model()->rowCount(), 2);
    } else {
        QVERIFY(!closeAccepted);
        QTRY_VERIFY(!m_page->isVisible());
        QCOMPARE(model()->rowCount(), kSeriesLines);
    }
}

void TestEditPageOpen::cancelledOpenKeepsTheOpenProject_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<bool>("whileRowsGoIn");
    QTest::addColumn<bool>("projectOpenBefore");
    QTest::newRow("SubRip, while it is read") << "archive.srt" << false << true;
    QTest::newRow("SubRip, while its rows go in") << "archive.srt" << true << true;
    QTest::newRow("project, while it is read") << "archive.zvuml" << false << true;
    QTest::newRow("project, while its rows go in") << "archive.zvuml" << true << true;
    QTest::newRow("nothing open before") << "archive.zvuml" << true << false;
}

// Cancel gives back the project that was open, whole, and never a half-filled table.
void TestEditPageOpen::cancelledOpenKeepsTheOpenProject()
{
    QFETCH(QString, name);
    QFETCH(bool, whileRowsGoIn);
    QFETCH(bool, projectOpenBefore);
    const QString archive = writeArchive(name);
    const QString kept = writeProject(m_dir->filePath("kept.zvuml"), {"kept one", "kept two"});
    if (projectOpenBefore)
        QVERIFY(openNow(kept));
    m_host.boxes.clear();
    ProgressWatcher watcher;
    // For the reading phase the condition is true from the first show on. For the rows it waits
    // until the bar has a real maximum and has moved, which means that at least one chunk is
    // already in the table and has to be taken out again.
    watcher.pressWhen = [whileRowsGoIn](const QProgressBar& bar) {
        return !whileRowsGoIn || (bar.maximum() > 0 && bar.value() > 0);
    };
    // Created after the first project was opened, so it counts only what the cancelled open does
    // to the table.
    QSignalSpy cleared(model(), &SubtitleModelBase::cleared);
    QVERIFY(!m_page->openSubtitle(archive, true, false, true, false));
    QVERIFY(watcher.shows > 0);
    QVERIFY2(m_host.boxes.isEmpty(), qPrintable(m_host.boxes.join('|')));
    // The progress dialog is a child of the page and has to be gone by the time the call returns.
    // One left behind would also be found by the next open.
    QVERIFY(m_page->findChildren<CustomProgressDialog*>().isEmpty());
    if (!projectOpenBefore) {
        QVERIFY(m_page->currentFile().isEmpty());
        QCOMPARE(model()->rowCount(), 0);
        return;
    }
    QCOMPARE(m_page->currentFile(), kept);
    QCOMPARE(model()->rowCount(), 2);
    QCOMPARE(originalAt(0), QStringLiteral("kept one"));
    QCOMPARE(originalAt(1), QStringLiteral("kept two"));
    QVERIFY(!m_page->isModified());
    // Read but not yet opened, the archive never touched the table.
    if (!whileRowsGoIn && name.endsWith(QLatin1String(".srt")))
        QCOMPARE(cleared.count(), 0);
}

void TestEditPageOpen::openBeyondTheFreeMemoryIsRefused()
{
    const QString kept = writeProject(m_dir->filePath("kept.zvuml"), {"kept one"});
    QVERIFY(openNow(kept));
    const QString archive = writeArchive(QStringLiteral("archive.srt"));
    m_host.boxes.clear();
    // Enough for the small project, far from what thousands of lines need.
    OpenMemoryEstimate::setAvailableSource([] { return qint64(64) * 1024 * 1024; });
    QVERIFY(!m_page->openSubtitle(archive, true, false, true, false));
    QCOMPARE(m_host.boxes.size(), 1);
    // The box is expected to name the free memory in the user's own number format, so the text is
    // built with the same locale call instead of being written out here.
    const QString freeMemory = QLocale().formattedDataSize(qint64(64) * 1024 * 1024);
    QVERIFY2(m_host.boxes.first().contains(freeMemory), qPrintable(m_host.boxes.first()));
    // The refusal comes before the import dialog, so the user does not fill in a dialog for a file
    // that can't be opened.
    QVERIFY(m_host.imports.isEmpty());
    QCOMPARE(m_page->currentFile(), kept);
    QCOMPARE(model()->rowCount(), 1);
    QCOMPARE(originalAt(0), QStringLiteral("kept one"));
    // The same file opens on a machine with the memory free.
    OpenMemoryEstimate::setAvailableSource([] { return qint64(64) * 1024 * 1024 * 1024; });
    // The new figure works without a restart or a new page, so the source is asked again for each
    // open and its answer is not kept.
    QVERIFY(m_page->openSubtitle(archive, true, false, true, false));
    QCOMPARE(model()->rowCount(), kArchiveLines);
}

void TestEditPageOpen::longOpenShowsItsProgressToTheEnd()
{
    const QString archive = writeArchive(QStringLiteral("archive.zvuml"));
    ProgressWatcher watcher;
    QVERIFY(openNow(archive));
    QCOMPARE(model()->rowCount(), kArchiveLines);
    QVERIFY(watcher.shows > 0);
    // The bar counts rows, so its maximum is the number of lines, and its last value has to reach
    // it. A bar that stopped short would show in lastValue.
    QCOMPARE(watcher.lastMaximum, kArchiveLines);
    QCOMPARE(watcher.lastValue, kArchiveLines);
    QVERIFY(m_page->findChildren<CustomProgressDialog*>().isEmpty());
    // A short open shows none.
    ProgressWatcher shortWatcher;
    QVERIFY(openNow(writeProject(m_dir->filePath("short.zvuml"), {"one", "two"})));
    // Two lines are opened too quickly to be worth a dialog. A watcher of its own counts this
    // open, since the first one already has shows from the long open.
    QCOMPARE(shortWatcher.shows, 0);
}

void TestEditPageOpen::requestsOnceTheRowsAreInWaitForTheOpen_data()
{
    QTest::addColumn<bool>("afterLoaded");
    QTest::addColumn<QString>("request");
    QTest::newRow("close, the last rows in") << false << QStringLiteral("close");
    QTest::newRow("close, the table loaded") << true << QStringLiteral("close");
    QTest::newRow("open file, the table loaded") << true << QStringLiteral("file");
    QTest::newRow("cancel, the last rows in") << false << QStringLiteral("cancel");
    QTest::newRow("cancel, the table loaded") << true << QStringLiteral("cancel");
}

// A long open still turns the event loop once its rows are in, before the work that follows them:
// a request then waits for the whole open, and its Cancel still gives back what was open.
void TestEditPageOpen::requestsOnceTheRowsAreInWaitForTheOpen()
{
    QFETCH(bool, afterLoaded);
    QFETCH(QString, request);
    const QString kept = writeProject(m_dir->filePath("kept.zvuml"), {"kept one", "kept two"});
    const QString film = writeProject(m_dir->filePath("film.zvuml"), {"film one", "film two"});
    const QString archive = writeArchive(QStringLiteral("archive.zvuml"));
    QVERIFY(openNow(kept));
    m_page->show();
    m_host.boxes.clear();

    // `opening` tells a request that ran inside the open from one that came after it, and `asked`
    // keeps it to a single request. The lambdas below refer to these locals, so they must not run
    // once the test has returned.
    bool opening = true;
    bool asked = false;
    bool ranDuringTheOpen = false;
    bool closeAccepted = true;
    const auto makeRequest = [&] {
        ranDuringTheOpen = opening;
        if (request == QLatin1String("close")) {
            QCloseEvent close;
            QApplication::sendEvent(m_page, &close);
            closeAccepted = close.isAccepted();
        } else if (request == QLatin1String("file")) {
            m_page->openFile(film);
        } else if (auto* progress = m_page->findChild<CustomProgressDialog*>()) {
            // Clicked directly, because this lambda already runs from the event loop.
            progress->cancelButton()->click();
        }
    };
    // Queued, as a user's click comes, once.
    const auto askOnce = [&] {
        // exchange() gives back the old value and sets the flag in one step, so should the signal
        // come again during the same open, it changes nothing.
        if (!std::exchange(asked, true))
            QTimer::singleShot(0, this, makeRequest);
    };
    // The two moments are caught by different signals. `loaded` comes when the table is complete,
    // while rowsInserted comes for each chunk and only the one whose last row is 29999 counts. The
    // two-row projects used here end at row 1 and can't set it off.
    const QMetaObject::Connection trigger =
        afterLoaded ? connect(model(), &SubtitleModelBase::loaded, this, askOnce)
                    : connect(model(), &QAbstractItemModel::rowsInserted, this,
                              [&](const QModelIndex&, int, int last) {
                                  if (last == kArchiveLines - 1)
                                      askOnce();
                              });
    const bool opened = m_page->openSubtitle(archive, true, false, true, false);
    opening = false;
    // The connections have the test object as context, which outlives this function, so they would
    // not end by themselves. They are cut before the first check, as a failing one would return
    // and leave them pointing at dead locals.
    disconnect(trigger);
    QVERIFY(ranDuringTheOpen);
    QVERIFY(m_page->findChildren<CustomProgressDialog*>().isEmpty());
    QVERIFY2(m_host.boxes.isEmpty(), qPrintable(m_host.boxes.join('|')));
    if (request == QLatin1String("cancel")) {
        QVERIFY(!opened);
        // All the rows of the archive were already in the table when Cancel was pressed, and still
        // the earlier project comes back whole. The open is final only when openSubtitle returns
        // true.
        QCOMPARE(m_page->currentFile(), kept);
        QCOMPARE(model()->rowCount(), 2);
        QCOMPARE(originalAt(1), QStringLiteral("kept two"));
        return;
    }
    // The open ended whole, its row index built, before the request was taken.
    QVERIFY(opened);
    QCOMPARE(m_page->currentFile(), archive);
    QCOMPARE(model()->rowCount(), kArchiveLines);
    // The time index is built after the rows are in. A request served too early would have met a
    // table whose index did not yet cover each line.
    QCOMPARE(qobject_cast<SubtitleTableModel*>(model())->timeIndex().size(), kArchiveLines);
    if (request == QLatin1String("close")) {
        QVERIFY(!closeAccepted);
        QTRY_VERIFY(!m_page->isVisible());
        QCOMPARE(m_page->currentFile(), archive);
        QCOMPARE(model()->rowCount(), kArchiveLines);
    } else {
        QTRY_COMPARE(m_page->currentFile(), film);
        QCOMPARE(model()->rowCount(), 2);
    }
}

// Supplies main() with the application object that the widgets and the event filter on qApp need.
// The .moc file has to be included after it because the class with Q_OBJECT is declared in this
// source file and not in a header.
QTEST_MAIN(TestEditPageOpen)
#include "tst_editpageopen.moc"
