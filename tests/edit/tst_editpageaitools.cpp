// The AI tools of the edit page: AI transcription of the video into a new task, the
// forced-alignment window with its range and changes, the dictation hand-over and the
// evaluation page.

#include "../support/editpagetesthost.h"
#include "../support/fakeservice.h"
#include "../support/lavfimedia.h"
#include "../support/standinpage.h"

#include "Frames/cloud/prepareaitransdialog.h"
#include "Frames/ocr/grabvideosubtitledialog.h"
#include "Frames/start/custombrowser.h"
#include "Frames/timing/timeproofreaddialog.h"
#include "Frames/timing/timeproofreadwidget.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QFile>
#include <QItemSelectionModel>
#include <QJsonArray>
#include <QLabel>
#include <QLineEdit>
#include <QTemporaryDir>
#include <QSignalSpy>
#include <QPointer>
#include <QtTest>

namespace {

using Lines = QList<SubCtx::SubtitleDialog>;
using GS = GlobalSettings;

// The text import answers as a user would: into a project of the test's folder, or cancelled.
class AiToolsHost : public EditPageTestHost {
public:
    // The path is logged before anything is decided, so a cancelled import leaves a trace too. The
    // text is read here and now, since the page removes its file once the import is over.
    bool importText(const QString& path, bool, TextImport& result, QWidget*) override
    {
        imported << path;
        // Without a project path the import counts as cancelled by the user.
        if (projectFile.isEmpty())
            return false;
        QFile file(path);
        if (!file.open(QIODevice::ReadOnly))
            return false;
        result.text = QString::fromUtf8(file.readAll());
        result.projectFilePath = projectFile;
        result.languages = TranslationProperty{0, 16, true, false};
        return true;
    }
    QString projectFile;
    QStringList imported;
};

// The set-up of the AI transcription, filled in and accepted.
int acceptTranscription(QDialog* dialog, QString& cost)
{
    // Dialogs without this set-up inside them, such as a progress window, are turned away, so one
    // hook can serve whatever the page runs.
    auto* setup = dialog->findChild<PrepareAITransDialog*>();
    if (!setup)
        return QDialog::Rejected;
    // Read while the dialog still exists; the test compares it only after the run is over.
    cost = setup->findChild<QLabel*>("castAIValueLabel")->text();
    setup->findChild<QLineEdit*>("taskNameEdit")->setText("Interview");
    auto* target = setup->findChild<QComboBox*>("toLanguageCombo");
    // The language is chosen by its code and not by its position in the list. A code that is not
    // offered gives index -1, which clears the choice.
    target->setCurrentIndex(target->findData(16));
    return QDialog::Accepted;
}

// The range tests count on these exact times. Row 2 has no times yet, and row 3 ends at 7500,
// later than every other row.
Lines fourLines()
{
    return {testLine(1000, 2000, "a"), testLine(3000, 4000, "b"), testLine(0, 0, "c"),
            testLine(6000, 7500, "d")};
}

} // namespace

class TestEditPageAiTools : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void timeProofreadGuards();
    void timeProofreadRange_data();
    void timeProofreadRange();
    void timeProofreadWindowLifetime();
    void timeProofreadChangesAreOneStep();
    void dictationIntoOpenDocument_data();
    void dictationIntoOpenDocument();
    void emptyDictationIsIgnored();
    void frameToFrameGuards();
    void recognitionGuards_data();
    void recognitionGuards();
    void aiListenGuards_data();
    void aiListenGuards();
    void aiListenAsksBeforeClosing();
    void aiListenCreatesTask_data();
    void aiListenCreatesTask();
    void aiListenFailures_data();
    void aiListenFailures();
    void dictationAsNewProject_data();
    void dictationAsNewProject();
    void evaluationPage();

private:
    SubtitleModelBase* model() { return pageModel(*m_page); }
    // The rows are added one by one to an emptied selection. The current index is not moved, so
    // only the set of rows counts and not their order.
    void select(const QList<int>& rows)
    {
        QItemSelectionModel* selection = pageTable(*m_page)->selectionModel();
        selection->clearSelection();
        for (int row : rows)
            selection->select(model()->index(row, 0),
                              QItemSelectionModel::Select | QItemSelectionModel::Rows);
    }
    TimeProofreadDialog* window() { return m_page->findChild<TimeProofreadDialog*>(); }
    // Presses the button through its slot, found by name. It gives null when no window is open and
    // also when there are two, so a duplicate window fails a test as surely as a missing one.
    TimeProofreadDialog* openWindow()
    {
        QMetaObject::invokeMethod(m_page, "on_aiTimeProofreadButton_clicked");
        const QList<TimeProofreadDialog*> windows = findWindows();
        return windows.size() == 1 ? windows.first() : nullptr;
    }
    // The window has no parent, so it cannot be found below the page. The application's top-level
    // widgets include hidden ones, which the checks on its lifetime need.
    static QList<TimeProofreadDialog*> findWindows()
    {
        QList<TimeProofreadDialog*> windows;
        for (QWidget* widget : QApplication::topLevelWidgets())
            if (auto* dialog = qobject_cast<TimeProofreadDialog*>(widget))
                windows << dialog;
        return windows;
    }

    // An audio-only clip of the given length, made once per length.
    QString clip(double seconds);
    void startTranscription(const QString& media, QString& cost);

    FakeService m_service;
    QTemporaryDir m_dir;
    QStringList m_escaped;
    AiToolsHost m_host;
    SubtitleEditPage* m_page = nullptr;
};

void TestEditPageAiTools::initTestCase()
{
    QVERIFY(startStandInForPages(m_service, m_escaped, m_dir.path()));
    GS::instance()->setValue(GS::MainHost, m_service.webUrl());
}

void TestEditPageAiTools::init()
{
    m_page = newStandInPage(m_service, m_host);
    loadLines(*m_page, fourLines());
    // Only a name is needed: with an empty path the page acts as if no document were open.
    m_page->setCurrentFile(QStringLiteral("/nowhere/a.srt"));
}

void TestEditPageAiTools::cleanup()
{
    // The alignment window is not a child of the page, so deleting the page does not delete it by
    // itself. The check that follows makes sure none is left over for the next test.
    closeStandInPage(m_page);
    QVERIFY(findWindows().isEmpty());
    logOutIfLoggedIn();
    QVERIFY2(m_escaped.isEmpty(), qPrintable(m_escaped.join('|')));
}

QString TestEditPageAiTools::clip(double seconds)
{
    // The length in milliseconds is part of the name, so 2 seconds give tone2000.wav and a second
    // test of that length finds the clip ready.
    const QString path = m_dir.filePath(QStringLiteral("tone%1.wav").arg(int(seconds * 1000)));
    // The clip is silence. Its length is passed with three decimals, so that 59.999 is not rounded
    // up to 60. An empty result tells the caller to skip its test.
    if (!QFile::exists(path)
        && !makeLavfiMedia(path, {"-f", "lavfi", "-i", "anullsrc=r=8000:cl=mono", "-t",
                                  QString::number(seconds, 'f', 3)}))
        return QString();
    return path;
}

void TestEditPageAiTools::startTranscription(const QString& media, QString& cost)
{
    GS::instance()->setLoggedIn();
    // With no document open the page goes straight to the set-up and does not first ask whether to
    // close one.
    m_page->setCurrentFile(QString());
    m_page->loadVideo(media, QString());
    // The limit of 2000 ms is below the 8000 ms for which the hanging replies stay silent, so
    // those rows end by timeout.
    m_page->setServerWaitLimit(2000);
    // Set after the video was loaded, so dialogs run by loading do not reach it. It keeps a
    // reference to the caller's string, which must live as long as the host may still run a
    // dialog.
    m_host.onExec = [&cost](QDialog* dialog) { return acceptTranscription(dialog, cost); };
    // Called directly in the same thread, so the set-up has been through its run when this returns
    // and the callers can check most results at once.
    QMetaObject::invokeMethod(m_page, "on_aiListenButton_clicked");
}

void TestEditPageAiTools::timeProofreadGuards()
{
    m_page->setCurrentFile(QString());
    QVERIFY(!openWindow());
    QCOMPARE(m_host.boxes, QStringList{"Subtitle file not loaded!"});

    // The path is put back first, so that the second refusal can only come from the lock. A
    // missing document is told in a box, a lock in a toast.
    m_page->setCurrentFile(QStringLiteral("/nowhere/a.srt"));
    SubCtx::SubtitleLock lock;
    lock.lockTime = true;
    model()->setSubtitleLock(lock);
    QVERIFY(!openWindow());
    QVERIFY(m_host.toasts.contains("Operation failed. The caption is locked."));
}

void TestEditPageAiTools::timeProofreadRange_data()
{
    QTest::addColumn<QList<int>>("selected");
    QTest::addColumn<bool>("withParts");
    QTest::addColumn<int>("start");
    QTest::addColumn<int>("end");
    QTest::addColumn<QList<int>>("rows");

    // Selected from the bottom up, yet the range runs from row 0's start to row 3's end. Row 1
    // lies between and is taken in, while row 2 at 0 is outside 1000 to 7500 and is left out.
    QTest::newRow("two lines span the lines between") << QList<int>{3, 0} << false << 1000 << 7500
                                                      << QList<int>{0, 1, 3};
    // With neighbours the range is 1000 to 4000, the first start and the last end.
    QTest::newRow("two close lines") << QList<int>{0, 1} << false << 1000 << 4000
                                     << QList<int>{0, 1};
    // One line gives no range of its own, so the document's span is used. Row 2 at 0 now falls
    // inside it, and row 3 drops out because it ends at 7500, past 6500.
    QTest::newRow("one line takes the document's span") << QList<int>{1} << true << 0 << 6500
                                                         << QList<int>{0, 1, 2};
    // Naming row 2 twice still selects one row, so this is the single-line case with a line that
    // has no times.
    QTest::newRow("zero lines take the document's span") << QList<int>{2, 2} << true << 0 << 6500
                                                          << QList<int>{0, 1, 2};
    // Without parts there is no span to fall back on, so the range stays 0 to 0 and just the
    // selected row is listed.
    QTest::newRow("no span: only the selected line") << QList<int>{1} << false << 0 << 0
                                                     << QList<int>{1};
}

void TestEditPageAiTools::timeProofreadRange()
{
    QFETCH(QList<int>, selected);
    QFETCH(bool, withParts);
    QFETCH(int, start);
    QFETCH(int, end);
    QFETCH(QList<int>, rows);
    // Loading the parts is what gives the project data its span; the rows without it check the
    // page when there is none.
    if (withParts)
        m_page->projectData().loadParts(pageTable(*m_page)->subtitleData(), QString());
    select(selected);
    TimeProofreadDialog* dialog = openWindow();
    QVERIFY(dialog);
    QVERIFY(dialog->isVisible());
    QCOMPARE(dialog->widget()->timeRange(), qMakePair(start, end));
    TimeProofreadModel* lines = dialog->widget()->lineModel();
    // The window has its own list, so each of its lines is traced back to its row in the main
    // table before comparing.
    QList<int> shown;
    for (int row = 0; row < lines->rowCount(); ++row)
        shown << lines->sourceItem(row)->row();
    QCOMPARE(shown, rows);
    QCOMPARE(m_host.boxes, QStringList());
}

void TestEditPageAiTools::timeProofreadWindowLifetime()
{
    select({0, 1});
    // A QPointer turns null when the window is deleted, which is how the test sees below that
    // closing it really destroys it.
    QPointer<TimeProofreadDialog> first = openWindow();
    QVERIFY(first);
    QVERIFY(!first->parentWidget());
    first->hide();
    // Pressed again while it exists, the same window shows with its range kept.
    select({0, 3});
    // The selection now reaches to row 3, but an existing window keeps the range it was opened
    // with, so the end stays at 4000 and does not become 7500.
    QCOMPARE(openWindow(), first.data());
    QVERIFY(first->isVisible());
    QCOMPARE(first->widget()->timeRange(), qMakePair(1000, 4000));

    first->close();
    // Closing only schedules the deletion. No event loop runs here, so the pending deletion has to
    // be carried out by hand before the pointer is checked.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QVERIFY(!first);
    // A new window reads the selection afresh, and rows 0 and 3 now give 1000 to 7500.
    TimeProofreadDialog* second = openWindow();
    QVERIFY(second);
    QCOMPARE(second->widget()->timeRange(), qMakePair(1000, 7500));
}

void TestEditPageAiTools::timeProofreadChangesAreOneStep()
{
    TimeProofreadDialog* dialog = openWindow();
    QVERIFY(dialog);
    const int commands = m_page->undoStack()->count();
    // A batch without changes must not leave an undo step that does nothing.
    emit dialog->widget()->batchModifyDialog({}, {});
    QCOMPARE(m_page->undoStack()->count(), commands);

    SubCtx::SubtitleDialog first = model()->dialogAt(0);
    SubCtx::SubtitleDialog last = model()->dialogAt(3);
    first.start = 1100;
    last.end = 7000;
    // The two lists run side by side: the first line belongs to row 0 and the second to row 3.
    emit dialog->widget()->batchModifyDialog({0, 3}, {first, last});
    // Both rows change in a single command, so the one undo below must bring back 1000 and 7500
    // together.
    QCOMPARE(m_page->undoStack()->count(), commands + 1);
    QCOMPARE(model()->dialogAt(0).start, 1100);
    QCOMPARE(model()->dialogAt(3).end, 7000);
    m_page->undoStack()->undo();
    QCOMPARE(model()->dialogAt(0).start, 1000);
    QCOMPARE(model()->dialogAt(3).end, 7500);
}

void TestEditPageAiTools::dictationIntoOpenDocument_data()
{
    QTest::addColumn<bool>("withParts");
    QTest::addColumn<int>("time");

    QTest::newRow("no part at the sub-unit") << false << 0;
    // With parts loaded the new lines take the start of the first one, 1000; without them they
    // start at 0.
    QTest::newRow("the sub-unit's start") << true << 1000;
}

void TestEditPageAiTools::dictationIntoOpenDocument()
{
    QFETCH(bool, withParts);
    QFETCH(int, time);
    if (withParts)
        m_page->projectData().loadParts(pageTable(*m_page)->subtitleData(), QString());
    QSignalSpy tabs(m_page, &SubtitleEditPage::switchTab);
    const int commands = m_page->undoStack()->count();
    // The text breaks into " first ", an empty piece, a blank one and "second" with a carriage
    // return. Trimming and dropping what is empty leaves two lines.
    m_page->onListenRecordLoadRequested(QStringLiteral(" first \n\n \nsecond\r\n"));
    QCOMPARE(tabs.count(), 1);
    QCOMPARE(tabs.first().first().value<ZORVU::MainWindowTab>(), ZORVU::SubtitleEditTab);
    QCOMPARE(m_page->undoStack()->count(), commands + 1);
    // Four lines and two new ones. They go in at the top, so the old first line is found at row 2
    // below.
    QCOMPARE(model()->rowCount(), 6);
    const QStringList originals{model()->dialogAt(0).ext.original, model()->dialogAt(1).ext.original};
    QCOMPARE(originals, (QStringList{"first", "second"}));
    // Dictated text carries no times, so start and end are the same and the line has no length.
    for (int row = 0; row < 2; ++row) {
        QCOMPARE(model()->dialogAt(row).start, time);
        QCOMPARE(model()->dialogAt(row).end, time);
    }
    QCOMPARE(model()->dialogAt(2).ext.translation, QStringLiteral("a"));
    m_page->undoStack()->undo();
    // All dictated lines form one command, so a single undo gives back the four old lines.
    QCOMPARE(pageTranslations(*m_page), (QStringList{"a", "b", "c", "d"}));
}

void TestEditPageAiTools::emptyDictationIsIgnored()
{
    QSignalSpy tabs(m_page, &SubtitleEditPage::switchTab);
    const int commands = m_page->undoStack()->count();
    m_page->onListenRecordLoadRequested(QString());
    m_page->onListenRecordLoadRequested(QStringLiteral(" \n \n"));
    // Of the two calls one still switches the tab. Neither adds a line or an undo step.
    QCOMPARE(tabs.count(), 1);
    QCOMPARE(m_page->undoStack()->count(), commands);
    QCOMPARE(model()->rowCount(), 4);
}

void TestEditPageAiTools::frameToFrameGuards()
{
    select({0});
    SubCtx::SubtitleLock lock;
    lock.lockTime = true;
    model()->setSubtitleLock(lock);
    m_page->onFrameToFrame();
    // No video is loaded here either, so the toast shows that the lock is checked before the
    // video.
    QVERIFY(m_host.toasts.contains("Operation failed. The caption is locked."));

    model()->setSubtitleLock(SubCtx::SubtitleLock());
    m_page->onFrameToFrame();
    // One box after two calls: the locked attempt raised none, and this one comes from the second
    // call.
    QCOMPARE(m_host.boxes, QStringList{"Please load a video file!"});
    QCOMPARE(m_host.executed, QStringList());
}

void TestEditPageAiTools::recognitionGuards_data()
{
    QTest::addColumn<bool>("grab");
    QTest::addColumn<bool>("loggedIn");
    QTest::addColumn<QString>("message");

    // The logged-out rows have no video either, so they also fix the order: the log-in is asked
    // for before the video.
    QTest::newRow("grab, logged out") << true << false << "Please login!";
    QTest::newRow("grab, no video") << true << true << "Please load a video file!";
    QTest::newRow("frame, logged out") << false << false << "Please login!";
    QTest::newRow("frame, no video") << false << true << "Please load a video file!";
}

void TestEditPageAiTools::recognitionGuards()
{
    QFETCH(bool, grab);
    QFETCH(bool, loggedIn);
    QFETCH(QString, message);
    if (loggedIn)
        GlobalSettings::instance()->setLoggedIn();
    if (grab)
        m_page->onAiGrabSubtitle();
    else
        m_page->onRecognizeSubtitle();
    if (loggedIn)
        GlobalSettings::instance()->setLoggedOut();
    QCOMPARE(m_host.boxes, QStringList{message});
    // A refused request must not leave the grab window open behind the message.
    QVERIFY(m_page->grabVideoSubtitleDialog()->isHidden());
}

void TestEditPageAiTools::aiListenGuards_data()
{
    QTest::addColumn<bool>("loggedIn");
    QTest::addColumn<QString>("message");
    QTest::newRow("logged out") << false << "Please login!";
    QTest::newRow("no video") << true << "Please load a video file!";
}

void TestEditPageAiTools::aiListenGuards()
{
    QFETCH(bool, loggedIn);
    QFETCH(QString, message);
    if (loggedIn)
        GS::instance()->setLoggedIn();
    QMetaObject::invokeMethod(m_page, "on_aiListenButton_clicked");
    // A document is open as well, but the question about closing it does not come up: the log-in
    // and the video are checked before it.
    QCOMPARE(m_host.boxes, QStringList{message});
    QCOMPARE(m_host.executed, QStringList());
    // Nothing may be charged to the account before the set-up was accepted.
    QCOMPARE(m_service.requestsTo("/pc/aiListenConsume").size(), 0);
}

void TestEditPageAiTools::aiListenAsksBeforeClosing()
{
    const QString media = clip(2);
    // The clip is made with ffmpeg, and where that cannot be done the test is skipped, not failed.
    if (media.isEmpty())
        QSKIP("ffmpeg cannot make the clip");
    GS::instance()->setLoggedIn();
    m_page->loadVideo(media, QString());
    m_host.executed.clear(); // the frame index's progress
    const QString question = QStringLiteral("A subtitle has been loaded, are you sure to close?");
    QMetaObject::invokeMethod(m_page, "on_aiListenButton_clicked");
    // No answer was scripted, so the box returns -1. That counts as a refusal, and the four lines
    // stay.
    QCOMPARE(m_host.boxes, QStringList{question});
    QCOMPARE(m_host.executed, QStringList());
    QCOMPARE(model()->rowCount(), 4);

    // Yes closes the document and keeps the video for the set-up, here cancelled.
    m_host.answers = {1};
    QMetaObject::invokeMethod(m_page, "on_aiListenButton_clicked");
    // The set-up sits in a plain QDialog, which gives this name. With no hook set the host does
    // not accept it.
    QCOMPARE(m_host.executed, QStringList{"QDialog"});
    QCOMPARE(model()->rowCount(), 0);
    QCOMPARE(m_page->currentVideo(), media);
    QCOMPARE(m_service.requestsTo("/pc/aiListenConsume").size(), 0);
}

void TestEditPageAiTools::aiListenCreatesTask_data()
{
    QTest::addColumn<double>("length");
    QTest::addColumn<QString>("seconds");
    QTest::addColumn<QString>("cost");
    // The service is sent whole seconds, cut and not rounded, so 59.999 becomes 59. The cost shown
    // counts every started minute, so 59 seconds make 1 minute and 61 make 2.
    QTest::newRow("59 999 ms") << 59.999 << "59" << "1 minute";
    QTest::newRow("61 000 ms") << 61.0 << "61" << "2 minute";
}

void TestEditPageAiTools::aiListenCreatesTask()
{
    QFETCH(double, length);
    QFETCH(QString, seconds);
    QFETCH(QString, cost);
    const QString media = clip(length);
    if (media.isEmpty())
        QSKIP("ffmpeg cannot make the clip");
    // The replies have to be in place before the run starts, since the requests are sent while the
    // set-up is open. The serial number given here must come back in the creation request and in
    // the upload task.
    m_service.setReply("/pc/aiListenConsume", {{"data", "SN-9"}});
    m_service.setReply("/pc/synctask/createAiTask", {{"data", 4242}});
    // The accent list offers a single entry; its key, not its label, must reach the booking
    // request and the upload task.
    m_service.setReply("/pc/queryLanguageCode",
                       {{"data", QJsonArray{QJsonObject{{"key", "en-US"}, {"value", "US"}}}}});
    QSignalSpy uploads(m_page, &SubtitleEditPage::addNewUploadTask);
    QString shownCost;
    startTranscription(media, shownCost);

    QCOMPARE(shownCost, cost);
    const QJsonArray consumed = m_service.requestsTo("/pc/aiListenConsume");
    QCOMPARE(consumed.size(), 1);
    QCOMPARE(FakeService::field(consumed.first(), "form", "quantity"), seconds);
    QCOMPARE(FakeService::field(consumed.first(), "form", "lcode"), QStringLiteral("en-US"));
    // The set-up was given language 16, which this request carries as "cn".
    QCOMPARE(FakeService::field(consumed.first(), "form", "destLang"), QStringLiteral("cn"));
    const QJsonArray created = m_service.requestsTo("/pc/synctask/createAiTask");
    QCOMPARE(created.size(), 1);
    const QJsonObject body = created.first().toObject().value("json").toObject();
    QCOMPARE(body.value("serialNo").toString(), QStringLiteral("SN-9"));
    QCOMPARE(body.value("taskName").toString(), QStringLiteral("Interview"));

    // The upload is handed over through this signal. Its task carries the id from the creation
    // reply, so the file goes to the task that was just made.
    QCOMPARE(uploads.count(), 1);
    const auto task = uploads.first().first().value<LocalStorage::UploadTaskItem>();
    QCOMPARE(task.taskId, qint64(4242));
    QCOMPARE(task.taskName, QStringLiteral("Interview"));
    QCOMPARE(task.originalFile, media);
    QVERIFY(task.needAiTranslate);
    QVERIFY(!task.isOnlyAudio && !task.isTrial);
    QCOMPARE(task.accentKey, QStringLiteral("en-US"));
    QCOMPARE(task.serialNo, QStringLiteral("SN-9"));
    // Monitoring starts with the new task, before any status event has come for it.
    QCOMPARE(m_page->aiMonitoredTask(), qint64(4242));
    // Asks whether the frame would show if the table did. isVisible() would also depend on the
    // windows around it being on screen.
    QVERIFY(pageTable(*m_page)->findChild<QWidget*>("lockMsgFrame")->isVisibleTo(pageTable(*m_page)));
    QCOMPARE(m_host.boxes, QStringList());
}

void TestEditPageAiTools::aiListenFailures_data()
{
    QTest::addColumn<QJsonObject>("consume");
    QTest::addColumn<QJsonObject>("create");
    QTest::addColumn<QString>("message");
    QTest::addColumn<QStringList>("ownBoxes");

    // These rows fail at the second step, so booking the minutes has to succeed first. An empty
    // creation reply means that step must not be reached at all.
    const QJsonObject booked{{"data", "SN-1"}};
    const QJsonObject none;
    const QString network = QStringLiteral("Network abnormal, please try again later");
    QTest::newRow("account disabled") << QJsonObject{{"code", -4}, {"desc", "off"}} << none
                                      << "Your account has been disabled and cannot be used"
                                      << QStringList();
    // The clip lasts 2 seconds, which counts as 1 minute; the 3 is the quota the service sends as
    // data.
    QTest::newRow("quota too small")
        << QJsonObject{{"code", -5}, {"data", "3"}} << none
        << "The current content takes 1 minutes, but the account quota is 3 minutes. The quota "
           "is insufficient. Please go to the recharge center to recharge."
        << QStringList();
    // The service puts this request's failure text under "data".
    QTest::newRow("server text") << QJsonObject{{"code", 500}, {"data", "Busy"}} << none
                                 << "Busy" << QStringList();
    // With an empty text from the service the page falls back on its own network message, the same
    // one as for no reply.
    QTest::newRow("no text") << QJsonObject{{"code", 500}, {"data", ""}} << none << network
                             << QStringList();
    QTest::newRow("never answered") << QJsonObject{{"hang_ms", 8000}} << none << network
                                    << QStringList();
    // From here on the failure is told by the set-up and not by the page, so the page's message is
    // empty and the text is expected among the set-up's own boxes.
    QTest::newRow("task not created") << booked << QJsonObject{{"code", 500}, {"desc", "No task"}}
                                      << QString() << QStringList{"No task"};
    QTest::newRow("task creation unanswered") << booked << QJsonObject{{"hang_ms", 8000}}
                                              << QString()
                                              << QStringList{"The task was not created: the service did not answer in time."};
}

void TestEditPageAiTools::aiListenFailures()
{
    QFETCH(QJsonObject, consume);
    QFETCH(QJsonObject, create);
    QFETCH(QString, message);
    QFETCH(QStringList, ownBoxes);
    const QString media = clip(2);
    if (media.isEmpty())
        QSKIP("ffmpeg cannot make the clip");
    m_service.setReply("/pc/aiListenConsume", consume);
    if (!create.isEmpty())
        m_service.setReply("/pc/synctask/createAiTask", create);
    QSignalSpy uploads(m_page, &SubtitleEditPage::addNewUploadTask);
    QString cost;
    startTranscription(media, cost);
    // Failures come by two ways: the page's boxes through the host, and the set-up's through the
    // handler that fills m_escaped. Checking both shows that a failure is told once and in the
    // right place.
    QCOMPARE(m_host.boxes, message.isEmpty() ? QStringList() : QStringList{message});
    // The set-up tells its own failure, an unanswered creation in its own words.
    QCOMPARE(m_escaped, ownBoxes);
    // These boxes were expected, and cleanup() would fail the test if they were still listed.
    m_escaped.clear();
    // Creation is asked for only after a booking that worked. The refund is sent in the same rows,
    // and it is waited for because it may reach the service after the run has returned.
    QCOMPARE(m_service.requestsTo("/pc/synctask/createAiTask").size(), create.isEmpty() ? 0 : 1);
    // Minutes charged for a task that was not made are given back.
    QTRY_COMPARE(m_service.requestsTo("/pc/closeConsume").size(), create.isEmpty() ? 0 : 1);
    QCOMPARE(uploads.count(), 0);
    QCOMPARE(m_page->aiMonitoredTask(), qint64(-1));
}

void TestEditPageAiTools::dictationAsNewProject_data()
{
    QTest::addColumn<bool>("accepted");
    QTest::newRow("accepted") << true;
    QTest::newRow("cancelled") << false;
}

void TestEditPageAiTools::dictationAsNewProject()
{
    QFETCH(bool, accepted);
    m_page->setCurrentFile(QString());
    // With neither a path nor lines there is no document to add to, so the page has to make a
    // project through the text import.
    loadLines(*m_page, {});
    const QString project = m_dir.filePath(QStringLiteral("dictation.zvuml"));
    // Removed first, because the check that a cancelled import makes no project would fail on a
    // file left by the accepted row.
    QFile::remove(project);
    if (accepted)
        m_host.projectFile = project;
    // The same text as in dictationIntoOpenDocument(), so both ways must split and trim it alike.
    m_page->onListenRecordLoadRequested(QStringLiteral(" first \n\n \nsecond\r\n"));
    // The page hands its text over as a file, and the host logged that path. The file must be gone
    // afterwards whether the import was accepted or cancelled.
    QCOMPARE(m_host.imported.size(), 1);
    // The text went through the work folder only for the import.
    QVERIFY(!QFile::exists(m_host.imported.first()));
    if (!accepted) {
        QCOMPARE(model()->rowCount(), 0);
        QVERIFY(!QFile::exists(project));
        return;
    }
    QCOMPARE(model()->rowCount(), 2);
    QCOMPARE(model()->dialogAt(0).ext.original, QStringLiteral("first"));
    QCOMPARE(model()->dialogAt(1).ext.original, QStringLiteral("second"));
    // A new project has no part to take a start from, so the lines stay at 0.
    QCOMPARE(model()->dialogAt(1).start, 0);
    QCOMPARE(model()->dialogAt(1).end, 0);
    // The page opens the project under the path the import returned and not under that of the text
    // file.
    QCOMPARE(m_page->currentFile(), project);
    QVERIFY(QFile::exists(project));
    QCOMPARE(m_host.boxes, QStringList());
}

void TestEditPageAiTools::evaluationPage()
{
    // The page has no web view of its own until the evaluation is asked for.
    QVERIFY(!m_page->findChild<CustomBrowser*>());
    auto* button = m_page->findChild<QAbstractButton*>("evaluationBtn");
    // Logged out and without a task, so this press must not open a window.
    button->click();
    QVERIFY(!m_page->findChild<QDialog*>("browserDialog"));

    GS::instance()->setLoggedIn();
    // The task's id becomes the last part of the address, which is why the expected one ends in
    // 812.
    m_page->projectData().taskId = 812;
    button->click();
    auto* window = m_page->findChild<QDialog*>("browserDialog");
    QVERIFY(window);
    auto* browser = window->findChild<CustomBrowser*>();
    QVERIFY(browser);
    QVERIFY(window->isVisible());
    const QString url = m_service.webUrl() + GS::instance()->value(GS::AppraisalUrl) + "812";
    QTRY_COMPARE(browser->url().toString(), url);
    // Pressed again while it shows, it only comes to the front.
    button->click();
    QVERIFY(window->isVisible());
    window->hide();
}

QTEST_MAIN(TestEditPageAiTools)
#include "tst_editpageaitools.moc"
