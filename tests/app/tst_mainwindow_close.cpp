// Closing the main window: the pages and busy work are asked in order, any refusal keeps the
// window, and a confirmed close hides it, stores the UI state and quits a second later.

#include "Frames/transfer/uploadtaskitemwidget.h"
#include "app/appworker.h"
#include "core/globalsettings.h"
#include "net/filetransferserver.h"
#include "media/ffmpegwork.h"
#include "tests/support/helddubbingworker.h"
#include "tests/support/mainwindowtesting.h"
#include "tests/support/stubffmpeg.h"
#include "tests/support/transferrecords.h"
#include "widgets/subtitletimeedit.h"

#include <QCloseEvent>
#include <QFile>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSettings>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QThread>
#include <QTimer>

namespace {

// Both questions are compared word for word with what the message boxes recorded, so a changed
// wording in the window has to be changed here too.
const QString kFinalQuestion = QStringLiteral("Are you sure to close?");
const QString kDubbingQuestion =
    QStringLiteral("You are dubbing. Do you want to close the project and stop dubbing?");

// The list holds the names of the busy kinds in the window's fixed order, joined by "、", as in
// "uploading、compressing、downloading、dubbing". A single kind stands alone with no separator.
QString busyQuestion(const QString& list)
{
    return QStringLiteral("You still have file in %1. Are you sure you want to close the software?")
        .arg(list);
}

// Stands for a page that refuses to close, as after a cancelled save question.
class CloseRefuser : public QObject {
public:
    // Only close events are caught; the rest pass on to the page. A close event starts out
    // accepted, so ignore() is what makes this a refusal. Returning true then keeps the page's own
    // handler from seeing the event and accepting it again.
    bool eventFilter(QObject*, QEvent* event) override
    {
        if (event->type() != QEvent::Close)
            return false;
        event->ignore();
        return true;
    }
};

// A real job on the video making page, run by a stand-in ffmpeg that sleeps until it is stopped.
void startHeldVideoJob(VideoMakingPage* page, StubFFmpeg& ffmpeg, const QString& folder)
{
    ffmpeg.hold();
    page->findChild<FFmpegWork*>()->setProgram(ffmpeg.program());
    const QString video = folder + QStringLiteral("/source.mp4");
    QFile file(video);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.close();
    page->findChild<QLineEdit*>(QStringLiteral("videoPathEdit"))->setText(video);
    page->findChild<QLineEdit*>(QStringLiteral("outputEdit"))->setText(folder + QStringLiteral("/out.mp4"));
    page->findChild<QRadioButton*>(QStringLiteral("userDefineRadioButton"))->setChecked(true);
    page->findChild<SubtitleTimeEdit*>(QStringLiteral("endTimeEdit"))->setValue(2000);
    QMetaObject::invokeMethod(page->findChild<QPushButton*>(QStringLiteral("startMakingButton")), "click");
    QTRY_VERIFY(ffmpeg.callCount() == 1);
    QVERIFY(page->isMaking());
}

} // namespace

// Runs each case on a window of its own, built by init() and deleted by cleanup(). m_boxes
// supplies the answers to the message boxes and records their texts and titles, so a case sets
// answers, closes the window, then compares the texts with the questions it expected. Cases that
// need a visible window call showWindow() first, because a hidden one closes without asking.
class TestMainWindowClose : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void closeQuestions_data();
    void closeQuestions();
    void editPageRefusalKeepsTheWindowWithoutQuestions();
    void secondAttemptAsksAgain();
    void hiddenWindowClosesWithoutQuestions();
    void confirmedCloseStoresTheStateAndQuits();
    void destructionEndsTheWorkerThreadAndLeavesTheRelay();

private:
    void showWindow();

    BoxScript m_boxes;
    MainWindow* m_window = nullptr;
};

// The transfer page restores its rows from the local store, which the settings' set-up makes.
void TestMainWindowClose::initTestCase()
{
    TransferRecords::storage();
    useHeldDubbingWorkers();
}

void TestMainWindowClose::init()
{
    // The stored state is emptied before the window is built, so a state saved by an earlier case
    // neither shapes this window nor passes for the one that
    // confirmedCloseStoresTheStateAndQuits() expects.
    GlobalSettings::instance()->setValue(GlobalSettings::UiState, QString());
    pointWebPagesAtClosedPort();
    m_boxes.clear();
    m_window = new MainWindow;
}

void TestMainWindowClose::cleanup()
{
    // The window goes first, while its records and the account are still there. Deleting null is
    // harmless, which the destruction case relies on after deleting the window itself.
    delete m_window;
    m_window = nullptr;
    TransferRecords::clear();
    resetAccount();
}

void TestMainWindowClose::showWindow()
{
    m_window->show();
    QVERIFY(QTest::qWaitForWindowExposed(m_window));
}

void TestMainWindowClose::closeQuestions_data()
{
    QTest::addColumn<int>("uploading");
    QTest::addColumn<int>("downloading");
    // Compressing rows are picked from the uploading ones, so this number must not exceed
    // "uploading". The question names uploading only for what is left: 1 upload with 1 compressing
    // leaves none, 2 with 1 leaves one.
    QTest::addColumn<int>("compressing");
    QTest::addColumn<bool>("making");
    QTest::addColumn<bool>("editDubbing");
    QTest::addColumn<bool>("smartDubbing");
    QTest::addColumn<bool>("receiverCancels");
    QTest::addColumn<QList<int>>("answers");
    QTest::addColumn<QStringList>("questions");
    QTest::addColumn<bool>("closed");
    // Counts mainWindowClose, which is emitted after the busy and dubbing questions and before the
    // final one. It is therefore 1 even when the final question is answered No, and 0 when an
    // earlier question settles the matter.
    QTest::addColumn<int>("closeSignals");

    QTest::newRow("nothing busy, Yes") << 0 << 0 << 0 << false << false << false << false
                                       << QList<int>{1} << QStringList{kFinalQuestion} << true << 1;
    QTest::newRow("nothing busy, No") << 0 << 0 << 0 << false << false << false << false
                                      << QList<int>{0} << QStringList{kFinalQuestion} << false << 1;
    QTest::newRow("compressing alone") << 1 << 0 << 1 << false << false << false << false
                                       << QList<int>{1} << QStringList{busyQuestion("compressing")}
                                       << true << 0;
    QTest::newRow("uploading alone") << 1 << 0 << 0 << false << false << false << false
                                     << QList<int>{1} << QStringList{busyQuestion("uploading")}
                                     << true << 0;
    // A confirmed busy question closes the window at once: no final question follows and the
    // signal is not sent. Dubbing on the edit page is listed here only because other work is busy;
    // alone it brings up no busy question, as a later row shows.
    QTest::newRow("everything at once")
        << 2 << 1 << 1 << false << true << false << false << QList<int>{1}
        << QStringList{busyQuestion("uploading、compressing、downloading、dubbing")} << true << 0;
    QTest::newRow("video making counts as compressing")
        << 0 << 0 << 0 << true << false << false << false << QList<int>{1}
        << QStringList{busyQuestion("compressing")} << true << 0;
    QTest::newRow("download, No keeps the window")
        << 0 << 1 << 0 << false << false << false << false << QList<int>{0}
        << QStringList{busyQuestion("downloading")} << false << 0;
    QTest::newRow("edit page dubbing alone asks only the final question")
        << 0 << 0 << 0 << false << true << false << false << QList<int>{1}
        << QStringList{kFinalQuestion} << true << 1;
    // No answers are scripted, since the receiver turns the close down before a box is shown.
    QTest::newRow("a receiver cancels without the final question")
        << 0 << 0 << 0 << false << false << false << true << QList<int>{} << QStringList{} << false
        << 1;
    QTest::newRow("smart dubbing, No") << 0 << 0 << 0 << false << false << true << false
                                       << QList<int>{0} << QStringList{kDubbingQuestion} << false
                                       << 0;
    // The two answers are used in the order of the questions: the first ends the dubbing, the
    // second confirms the close.
    QTest::newRow("smart dubbing, Yes goes on")
        << 0 << 0 << 0 << false << false << true << false << QList<int>{1, 1}
        << QStringList{kDubbingQuestion, kFinalQuestion} << true << 1;
}

void TestMainWindowClose::closeQuestions()
{
    QFETCH(int, uploading);
    QFETCH(int, downloading);
    QFETCH(int, compressing);
    QFETCH(bool, making);
    QFETCH(bool, editDubbing);
    QFETCH(bool, smartDubbing);
    QFETCH(bool, receiverCancels);
    QFETCH(QList<int>, answers);
    QFETCH(QStringList, questions);
    QFETCH(bool, closed);
    QFETCH(int, closeSignals);

    // The transfer page restores the stored records as paused rows; a preparing row is one
    // whose record says so.
    QTemporaryDir folder;
    // Records are stored before the window is built anew, because the rows are restored during its
    // construction; the window from init() knows nothing of them.
    for (int i = 0; i < uploading; ++i)
        TransferRecords::addPausedUpload(folder.path(), i);
    for (int i = 0; i < downloading; ++i)
        TransferRecords::addPausedDownload(folder.path(), i);
    delete m_window;
    m_window = new MainWindow;
    // Taken from the new window, as the parts of the deleted one are gone.
    MainWindowParts parts(m_window);
    const QList<UploadTaskItemWidget*> rows = parts.transfers()->uploadRows();
    for (int i = 0; i < compressing; ++i) {
        // task() is changed in a copy, so the new state reaches the row only through setTask().
        LocalStorage::UploadTaskItem task = rows.at(i)->task();
        task.taskState = 1;
        rows.at(i)->setTask(task);
    }
    // Checks the set-up before the close. A compressing row still counts as uploading here: with 2
    // uploads and 1 compressing the counts are 2 and 1.
    QCOMPARE(parts.transfers()->uploadingCount(), uploading);
    QCOMPARE(parts.transfers()->downloadingCount(), downloading);
    QCOMPARE(parts.transfers()->compressingCount(), compressing);
    StubFFmpeg ffmpeg;
    QTemporaryDir jobFolder;
    if (making)
        startHeldVideoJob(parts.videoMaking(), ffmpeg, jobFolder.path());
    parts.editPage()->setDubbing(editDubbing);
    if (smartDubbing) {
        GlobalSettings::instance()->setLoggedIn();
        QVERIFY(startHeldPass(parts.smartDubbing()->workspace(), parts.smartDubbing()->model()));
    }
    int closeCount = 0;
    // The flag is on each time the signal arrives, and a receiver objects by switching it off
    // while the signal is being delivered.
    connect(m_window, &MainWindow::mainWindowClose, this, [&] {
        ++closeCount;
        QVERIFY(m_window->confirmOnClose());
        if (receiverCancels)
            m_window->setConfirmOnClose(false);
    });
    showWindow();
    m_boxes.answers = answers;

    m_window->close();

    // Comparing the whole list checks the order of the questions and also that no further box
    // appeared.
    QCOMPARE(m_boxes.texts, questions);
    for (const QString& title : m_boxes.titles)
        QVERIFY(title.isEmpty());
    QCOMPARE(m_window->isVisible(), !closed);
    QCOMPARE(closeCount, closeSignals);
    // Dubbing must survive only a refused close: smart dubbing answered No gives true, answered
    // Yes gives false. The work may take a moment to end, hence the waiting comparison.
    QTRY_COMPARE(parts.smartDubbing()->isDubbing(), smartDubbing && !closed);
    QMetaObject::invokeMethod(parts.videoMaking()->findChild<QPushButton*>(QStringLiteral("stopMakingButton")), "click");
    QTRY_VERIFY(!parts.videoMaking()->isMaking());
}

void TestMainWindowClose::editPageRefusalKeepsTheWindowWithoutQuestions()
{
    CloseRefuser refuser;
    MainWindowParts(m_window).editPage()->installEventFilter(&refuser);
    // The pages are asked before the signal is sent, so a refusing page leaves the spy at 0 and no
    // box appears.
    QSignalSpy closing(m_window, &MainWindow::mainWindowClose);
    showWindow();
    m_window->close();
    QVERIFY(m_window->isVisible());
    QVERIFY(m_boxes.texts.isEmpty());
    QCOMPARE(closing.count(), 0);
}

void TestMainWindowClose::secondAttemptAsksAgain()
{
    int attempts = 0;
    // Only the first attempt is refused. The second must reach the final question, which shows
    // that the objection lasts for one attempt and the window switches the flag on again.
    connect(m_window, &MainWindow::mainWindowClose, this, [&] {
        if (++attempts == 1)
            m_window->setConfirmOnClose(false);
    });
    showWindow();
    m_window->close();
    QVERIFY(m_window->isVisible());
    QVERIFY(m_boxes.texts.isEmpty());

    m_boxes.answers = {0};
    m_window->close();
    QCOMPARE(attempts, 2);
    QCOMPARE(m_boxes.texts, QStringList{kFinalQuestion});
    QVERIFY(m_window->isVisible());
}

void TestMainWindowClose::hiddenWindowClosesWithoutQuestions()
{
    QSignalSpy closing(m_window, &MainWindow::mainWindowClose);
    // The window was never shown, so close() succeeds straight away, with no question and no
    // signal.
    QVERIFY(m_window->close());
    QVERIFY(m_boxes.texts.isEmpty());
    QCOMPARE(closing.count(), 0);
}

// The event loop runs here, so the window's delayed quit ends it like the program's own loop.
void TestMainWindowClose::confirmedCloseStoresTheStateAndQuits()
{
    showWindow();
    QSignalSpy quitting(qApp, &QCoreApplication::aboutToQuit);
    QTimer guard;
    guard.setSingleShot(true);
    // Exit code 1 tells a quit that never came from the window's own, which ends the loop with 0.
    // The five seconds leave ample room for the one-second delay.
    connect(&guard, &QTimer::timeout, qApp, [] { QCoreApplication::exit(1); });
    guard.start(5000);
    m_boxes.answers = {1};
    // The close is queued to run inside the loop, since a quit requested before exec() would have
    // no effect.
    QTimer::singleShot(0, m_window, &QWidget::close);

    const int result = QCoreApplication::exec();

    guard.stop();
    QCOMPARE(result, 0);
    QCOMPARE(quitting.count(), 1);
    QVERIFY(!m_window->isVisible());
    QCOMPARE(m_boxes.texts, QStringList{kFinalQuestion});
    GlobalSettings* settings = GlobalSettings::instance();
    const QString state = settings->value(GlobalSettings::UiState);
    QVERIFY(state.startsWith(QLatin1String("00000002")));
    // The state lives in the settings object until save() writes it, so the file is read only
    // afterwards, through a separate QSettings.
    settings->save();
    QSettings file(GlobalSettings::settingsFilePath(), QSettings::IniFormat);
    QCOMPARE(file.value("settings/" + GlobalSettings::uiStateKey()).toString(), state);
    // The key carries the running Qt version with its dots replaced, a.b.c becoming a_b_c, so a
    // state stored under another Qt version is not found under this key.
    QVERIFY(GlobalSettings::uiStateKey().contains(QString(qVersion()).replace('.', '_')));
}

void TestMainWindowClose::destructionEndsTheWorkerThreadAndLeavesTheRelay()
{
    // Fetched before the deletion, since the worker cannot be asked for its thread afterwards.
    QThread* thread = m_window->appWorker()->thread();
    QVERIFY(thread != QThread::currentThread());
    QVERIFY(thread->isRunning());
    // The relay is shared by the program and outlives the window, so the window must withdraw its
    // interfaces on destruction or the relay would call into deleted objects.
    FileTransferServer* relay = FileTransferServer::instance();
    QVERIFY(relay->downloadFileInterface());

    delete m_window;
    m_window = nullptr;

    QVERIFY(thread->isFinished());
    QVERIFY(!relay->downloadFileInterface());
    QVERIFY(!relay->uploadFileInterface());
    QVERIFY(!relay->fileTransferOperatorInterface());
    QVERIFY(!GlobalSettings::instance()->mainWindow);
    // With no interfaces left, these calls must simply return; the check is that they do not
    // crash.
    relay->addDownloadTask(this, LocalStorage::DownloadTaskItem());
    relay->openFile(QStringLiteral("/tmp/gone.srt"));
}

QTEST_MAIN(TestMainWindowClose)
#include "tst_mainwindow_close.moc"
