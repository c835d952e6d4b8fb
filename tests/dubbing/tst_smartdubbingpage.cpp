// The smart-dubbing page driven through its embedded workspace's signals: one undo command per
// edit, characters applied to lines, opening by chooser and drop, the autosave copy, outside
// changes and the close question.

#include "Frames/dubbing/dubbingcontextdialog.h"
#include "Frames/dubbing/smartdubbing.h"
#include "Frames/timing/timingpagewindow.h"
#include "core/common_paths.h"
#include "core/globalsettings.h"
#include "core/mainwindowtab.h"
#include "project/projectmanage.h"
#include "table/subtitletablemodel.h"
#include "timeline/dialogblock.h"
#include "widgets/common_boxes.h"
#include "widgets/common_filechooser.h"

#include "../support/editprojectfile.h"
#include "../support/fakeservice.h"
#include "../support/filetime.h"
#include "../support/lavfimedia.h"
#include "../support/standinpage.h"
#include "../support/standinsession.h"

#include <QDropEvent>
#include <QFile>
#include <QFileInfo>
#include <QLineEdit>
#include <QMimeData>
#include <QPushButton>
#include <QTemporaryDir>
#include <QUndoStack>
#include <QUrl>
#include <QtTest>

#include <functional>
#include <memory>

namespace {

// Keeps what the page hands to the main window, so a test can run the periodic task by hand and
// read the flags instead of waiting for a timer.
class WindowStub : public TimingPageWindow {
public:
    void setPeriodicTask(std::function<void()> task) override { this->task = std::move(task); }
    void setPeriodicTaskActive(bool on) override { active = on; }
    void setConfirmOnClose(bool confirm) override { confirmClose = confirm; }
    bool confirmOnClose() const override { return confirmClose; }

    std::function<void()> task;
    bool active = false;
    // Starts as true; closeQuestion expects a cancelled close to turn it to false.
    bool confirmClose = true;
};

// A character whose voice, language and style equal those the clip test puts on its line, so the
// speed is the one thing that can differ.
SubCtx::VoiceCharacter character(double speed)
{
    SubCtx::VoiceCharacter made;
    made.name = QStringLiteral("Ann");
    made.actor.language = 16;
    // The voice code and the language code joined by bars; the clip test expects them back apart,
    // as "v1" and "en-US".
    made.actor.voice = QStringLiteral("v1|||en-US");
    made.actor.style = QStringLiteral("calm");
    made.actor.speed = speed;
    return made;
}

} // namespace

// Emits the workspace's signals and checks the model, the undo stack and the message boxes. init()
// builds a fresh page for each test and data row, and cleanup() destroys it, so undo counts start
// from zero. Boxes and choosers are answered from queues that a test fills before it triggers
// them.
class TestSmartDubbingPage : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void workspaceSignalsBecomeCommands_data();
    void workspaceSignalsBecomeCommands();
    void overlapTagOnce();
    void removalAsksUntilTicked();
    void blockMoveIsOneCommand();
    void characterKeepsOrForgetsTheClip_data();
    void characterKeepsOrForgetsTheClip();
    void openByChooserAndDrop();
    void autosaveAndSave();
    void failedSaveIsReported();
    void outsideChangeAsksOnce();
    void closeQuestion_data();
    void closeQuestion();

private:
    void openProject(const QStringList& lines);
    int answer(const Common::MessageBoxRequest& request);

    FakeService m_service;
    // Texts of boxes raised while no test is running; cleanup() fails if there are any.
    QStringList m_escaped;
    QTemporaryDir m_dir;
    QString m_project;
    std::unique_ptr<SmartDubbing> m_page;
    WindowStub m_window;
    QStringList m_boxes;
    // Answers for the coming boxes, taken from the front.
    QList<int> m_answers;
    QStringList m_chosen;
    bool m_tick = false;
};

// Stands in for the user at a message box: it records the text, sets the check box if the request
// has one and returns the next queued answer. With an empty queue it returns 0, which the removal
// and close tests use as "no".
int TestSmartDubbingPage::answer(const Common::MessageBoxRequest& request)
{
    m_boxes << request.text;
    if (request.checkBoxState)
        *request.checkBoxState = m_tick;
    return m_answers.isEmpty() ? 0 : m_answers.takeFirst();
}

void TestSmartDubbingPage::initTestCase()
{
    QVERIFY(startStandInForPages(m_service, m_escaped, m_dir.path()));
    m_project = m_dir.filePath(QStringLiteral("show.zvuml"));
}

void TestSmartDubbingPage::init()
{
    m_boxes.clear();
    m_answers.clear();
    m_chosen.clear();
    m_tick = false;
    // A fresh stub drops the task and flags that the previous page left behind.
    m_window = WindowStub();
    Common::setMessageBoxHandler([this](const Common::MessageBoxRequest& request) { return answer(request); });
    Common::setFileChooserHandler([this](const Common::FileChooserRequest&) {
        return m_chosen.isEmpty() ? QStringList() : QStringList{m_chosen.takeFirst()};
    });
    GlobalSettings* settings = GlobalSettings::instance();
    settings->setValue(GlobalSettings::SubtitleRenderedInterval, "1");
    // Set again for each test because removalAsksUntilTicked leaves this setting at "0".
    settings->setValue(GlobalSettings::ConfirmWhenRemoveDialogs, "1");
    settings->dubTargetIsTranslation = true;
    settings->setLoggedIn();
    m_page = std::make_unique<SmartDubbing>();
    m_page->setMainWindow(&m_window);
    m_page->resize(1400, 850);
    m_page->show();
}

void TestSmartDubbingPage::cleanup()
{
    // The page goes first, while the test's own handlers are still in place, so a box raised by
    // its destruction lands in m_boxes and not in m_escaped.
    m_page.reset();
    logOutIfLoggedIn();
    // The project and its autosave copy share one path across the tests; a copy left here would
    // break the checks on whether one exists.
    QFile::remove(m_project);
    QFile::remove(m_project + ProjectManage::kAutoSaveSuffix);
    // From here until the next init() a box is noted as escaped. One raised in that gap fails the
    // cleanup() of the following test.
    Common::setMessageBoxHandler([this](const Common::MessageBoxRequest& request) {
        m_escaped << request.text;
        return -1;
    });
    Common::setFileChooserHandler({});
    QVERIFY2(m_escaped.isEmpty(), qPrintable(m_escaped.join('|')));
}

// Leaves the project open with its lines loaded and an empty undo stack, so later counts cover
// just the test's own edits. The rows may arrive after openSubtitle() has returned, hence the
// waiting comparison.
void TestSmartDubbingPage::openProject(const QStringList& lines)
{
    QVERIFY(writeEditProject(m_project, lines));
    m_page->openSubtitle(m_project);
    QCOMPARE(m_page->currentFile(), m_project);
    QTRY_COMPARE(m_page->model()->rowCount(), lines.size());
    QCOMPARE(m_page->undoStack()->count(), 0);
}

void TestSmartDubbingPage::workspaceSignalsBecomeCommands_data()
{
    QTest::addColumn<QString>("signal");
    QTest::addColumn<QList<int>>("rows");
    QTest::addColumn<int>("column");
    QTest::addColumn<int>("commands");

    QTest::newRow("modify") << "modify" << QList<int>{0, 1} << 0 << 1;
    // Merging needs at least two rows, so a single one makes no command.
    QTest::newRow("merge one") << "merge" << QList<int>{1} << 0 << 0;
    QTest::newRow("merge two") << "merge" << QList<int>{0, 1} << 0 << 1;
    // Sorting by column 0 makes no command even in descending order, while column 4 makes one.
    QTest::newRow("sort by index") << "sort" << QList<int>{} << 0 << 0;
    QTest::newRow("sort by text") << "sort" << QList<int>{} << 4 << 1;
}

void TestSmartDubbingPage::workspaceSignalsBecomeCommands()
{
    QFETCH(QString, signal);
    QFETCH(QList<int>, rows);
    QFETCH(int, column);
    QFETCH(int, commands);

    openProject({"a", "b", "c"});
    DubbingContextDialog* workspace = m_page->workspace();
    if (signal == QLatin1String("modify")) {
        QList<SubCtx::SubtitleDialog> lines;
        // Both lines are changed but sent in one signal, which must give one command and not one
        // per row.
        for (int row : rows) {
            SubCtx::SubtitleDialog line = m_page->model()->dialogAt(row);
            line.ext.original += QStringLiteral("!");
            lines << line;
        }
        emit workspace->batchModifyDub(rows, lines);
        QCOMPARE(m_page->model()->dialogAt(1).ext.original, QStringLiteral("b!"));
    } else if (signal == QLatin1String("merge")) {
        emit workspace->mergeMultiDub(workspace->tableView(), rows);
    } else {
        emit workspace->sortRequested(column, Qt::DescendingOrder);
    }
    QCOMPARE(m_page->undoStack()->count(), commands);
    // A single undo has to bring back three rows with "b" in the middle, so the whole edit must
    // sit in one command.
    if (commands) {
        emit workspace->tryUndo();
        QCOMPARE(m_page->model()->rowCount(), 3);
        QCOMPARE(m_page->model()->dialogAt(1).ext.original, QStringLiteral("b"));
    }
}

void TestSmartDubbingPage::overlapTagOnce()
{
    openProject({"a", "b"});
    emit m_page->workspace()->addOverlapTag({0, 1});
    // Both lines already carry the tag, so repeating the signal must add neither a command nor a
    // second entry to the document's tag list.
    emit m_page->workspace()->addOverlapTag({0, 1});
    QCOMPARE(m_page->undoStack()->count(), 1);
    const QList<SubCtx::SubtitleTag> tags = m_page->model()->documentInfo().tags;
    QCOMPARE(std::count_if(tags.cbegin(), tags.cend(),
                           [](const SubCtx::SubtitleTag& tag) { return tag.name == "dubbing overlap"; }),
             1);
    QCOMPARE(m_page->model()->dialogTags(1), (SubtitleModelBase::Tags{{QString(), "dubbing overlap"}}));
}

// The row count goes 3, 3, 2, 1: the first removal is refused, the second confirmed with the box
// ticked, and the third runs without a question. Only the two that took place are on the undo
// stack.
void TestSmartDubbingPage::removalAsksUntilTicked()
{
    openProject({"a", "b", "c"});
    DubbingContextDialog* workspace = m_page->workspace();
    m_answers = {0};
    emit workspace->removeDialogs(workspace->tableView(), {0});
    QCOMPARE(m_boxes, QStringList{"Are you sure to remove selected dialogs?"});
    QCOMPARE(m_page->model()->rowCount(), 3);

    // Ticking the box together with the confirming answer stores "0" in the setting, which
    // silences later removals.
    m_tick = true;
    m_answers = {1};
    emit workspace->removeDialogs(workspace->tableView(), {0});
    QCOMPARE(GlobalSettings::instance()->value(GlobalSettings::ConfirmWhenRemoveDialogs), QStringLiteral("0"));
    QCOMPARE(m_page->model()->rowCount(), 2);
    // Emptied so that the comparison below sees just the third removal.
    m_boxes.clear();
    emit workspace->removeDialogs(workspace->tableView(), {0});
    QCOMPARE(m_boxes, QStringList());
    QCOMPARE(m_page->model()->rowCount(), 1);
    QCOMPARE(m_page->undoStack()->count(), 2);
}

void TestSmartDubbingPage::blockMoveIsOneCommand()
{
    openProject({"a", "b"});
    DialogBlock block;
    // The block names its line by the address of the model's item, not by a row number.
    block.key = m_page->model()->item(1, 0);
    block.start = 2500;
    block.end = 2900;
    emit m_page->workspace()->dialogBlockChanged(&block);
    QCOMPARE(m_page->undoStack()->count(), 1);
    QCOMPARE(m_page->model()->dialogAt(1).start, 2500);
    QCOMPARE(m_page->model()->dialogAt(1).end, 2900);
    // Its key points at a local variable and so matches no line; the signal must leave the undo
    // stack as it was.
    DialogBlock stranger;
    int outside = 0;
    stranger.key = &outside;
    emit m_page->workspace()->dialogBlockChanged(&stranger);
    QCOMPARE(m_page->undoStack()->count(), 1);
}

void TestSmartDubbingPage::characterKeepsOrForgetsTheClip_data()
{
    QTest::addColumn<double>("speed");
    QTest::addColumn<bool>("keepsClip");
    QTest::newRow("same voice") << 1.0 << true;
    QTest::newRow("new speed") << 1.25 << false;
}

void TestSmartDubbingPage::characterKeepsOrForgetsTheClip()
{
    QFETCH(double, speed);
    QFETCH(bool, keepsClip);

    openProject({"a"});
    SubCtx::SubtitleDialog line = m_page->model()->dialogAt(0);
    line.dubTrans.lang = 16;
    line.dubTrans.voiceCode = QStringLiteral("v1");
    line.dubTrans.langCode = QStringLiteral("en-US");
    line.dubTrans.styleCode = QStringLiteral("calm");
    line.dubTrans.status = 3;
    line.dubTrans.text = QStringLiteral("clip.wav");
    emit m_page->workspace()->batchModifyDub({0}, {line});
    const QString clip = Common::dubbingFilePath(m_project, QStringLiteral("clip.wav"));
    // The clip's folder does not exist yet, and opening the file for writing would not create it.
    QDir().mkpath(QFileInfo(clip).absolutePath());
    QFile file(clip);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.close();

    emit m_page->workspace()->batchModifyDubCharacter({0}, character(speed), 0);
    const SubCtx::DubData record = m_page->model()->dialogAt(0).dubTrans;
    QCOMPARE(m_page->model()->dialogAt(0).character, QStringLiteral("Ann"));
    QCOMPARE(record.voiceCode, QStringLiteral("v1"));
    QCOMPARE(record.langCode, QStringLiteral("en-US"));
    QCOMPARE(record.status, 1);
    QCOMPARE(record.text, keepsClip ? QStringLiteral("clip.wav") : QString());
    // The clip stays on disk even when the line forgets it, so the undo below restores a name that
    // still has its file.
    QVERIFY(QFile::exists(clip));
    QCOMPARE(m_page->undoStack()->count(), 2);
    m_page->undoStack()->undo();
    QCOMPARE(m_page->model()->dialogAt(0).dubTrans.text, QStringLiteral("clip.wav"));
}

void TestSmartDubbingPage::openByChooserAndDrop()
{
    // The project names a video of its own, which is not created here; the dropped video must take
    // its place later.
    QVERIFY(writeEditProject(m_project, {"a", "b"}, m_dir.filePath("named.mp4")));
    m_chosen = QStringList{m_project};
    m_page->findChild<QPushButton*>("browseSubtitleButton")->click();
    QCOMPARE(m_page->currentFile(), m_project);
    QTRY_COMPARE(m_page->model()->rowCount(), 2);

    const QString video = m_dir.filePath(QStringLiteral("dropped.mp4"));
    QVERIFY(makeLavfiMedia(video, {"-f", "lavfi", "-i", "color=size=64x48:duration=1", "-f", "lavfi",
                                   "-i", "sine=duration=1", "-shortest"}));
    QMimeData data;
    // Both files come in one drop, and the page has to tell the project from the video itself.
    data.setUrls({QUrl::fromLocalFile(m_project), QUrl::fromLocalFile(video)});
    // Qt sends a drag-enter before a drop, so the test does too. Both events point to the same
    // mime data, which must outlive them.
    QDragEnterEvent enter(QPoint(10, 10), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(m_page.get(), &enter);
    QDropEvent drop(QPointF(10, 10), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(m_page.get(), &drop);
    QCOMPARE(m_boxes, QStringList());
    QCOMPARE(m_page->videoFile(), video);
    QCOMPARE(m_page->findChild<QLineEdit*>("videoPathEdit")->text(), QDir::toNativeSeparators(video));
}

void TestSmartDubbingPage::autosaveAndSave()
{
    openProject({"a", "b"});
    const QString copy = m_project + ProjectManage::kAutoSaveSuffix;
    // Makes the page the current one before the edit. The copy then appears by itself within the
    // 2.5 seconds allowed below.
    m_page->onMainWindowPostPageChanged(ZORVU::SmartDubbingTab);
    emit m_page->workspace()->addOverlapTag({0});
    QTRY_VERIFY_WITH_TIMEOUT(QFile::exists(copy), 2500);
    // Saving removes the copy and leaves nothing unsaved, so the close question that follows has
    // no reason to appear.
    emit m_page->workspace()->saveSignal();
    QVERIFY(!QFile::exists(copy));
    m_page->confirmSaveOnClose();
    QCOMPARE(m_boxes, QStringList());
}

void TestSmartDubbingPage::failedSaveIsReported()
{
    openProject({"a"});
    emit m_page->workspace()->addOverlapTag({0});
    const QDateTime before = QFileInfo(m_project).lastModified();
    // The writer reports -1 instead of a byte count, which makes the save fail without touching
    // the folder's permissions.
    ProjectManage::setByteWriter([](QSaveFile&, const QByteArray&) { return qint64(-1); });
    m_page->saveProject();
    // Reset before the checks, because a failing check returns from the test at once and would
    // leave the broken writer in place for later tests.
    ProjectManage::setByteWriter({});
    QCOMPARE(m_boxes.size(), 1);
    QVERIFY(m_boxes.first().startsWith(QStringLiteral("Failed to save")));
    QVERIFY(!m_page->undoStack()->isClean());
    QCOMPARE(QFileInfo(m_project).lastModified(), before);
}

void TestSmartDubbingPage::outsideChangeAsksOnce()
{
    openProject({"a", "b"});
    m_page->onMainWindowPostPageChanged(ZORVU::SmartDubbingTab);
    QVERIFY(m_window.task);
    QVERIFY(m_window.active);
    m_window.task();
    QCOMPARE(m_boxes, QStringList());
    // Moves the file's time forward by 5 seconds, so the change shows without waiting for the
    // clock.
    QVERIFY(setModified(m_project, QFileInfo(m_project).lastModified().addSecs(5)));
    m_answers = {0};
    m_window.task();
    // The refused change must be remembered: a second run over the same file time asks nothing.
    m_window.task();
    QCOMPARE(m_boxes, QStringList{"Subtitle modified by other application, reload?"});
    QCOMPARE(m_page->model()->rowCount(), 2);
    QVERIFY(m_window.active);

    emit m_page->workspace()->addOverlapTag({1});
    QVERIFY(writeEditProject(m_project, {"x", "y", "z"}));
    // The rewritten file carries the current time, which may lie before the 5 seconds added above.
    // Ten more seconds put it past the time already refused.
    QVERIFY(setModified(m_project, QFileInfo(m_project).lastModified().addSecs(10)));
    m_answers = {1};
    m_window.task();
    QTRY_COMPARE(m_page->model()->rowCount(), 3);
    QCOMPARE(m_boxes.size(), 2);
    // The edit made before the reload cannot be undone into the reloaded rows.
    QCOMPARE(m_page->undoStack()->count(), 0);
    // Leaving for another tab must switch the periodic task off.
    m_page->onMainWindowPrePageChanged(ZORVU::StartTab);
    QVERIFY(!m_window.active);
}

void TestSmartDubbingPage::closeQuestion_data()
{
    QTest::addColumn<int>("answer");
    QTest::addColumn<bool>("saved");
    QTest::addColumn<bool>("copyLeft");
    QTest::addColumn<bool>("keepsOpen");
    QTest::newRow("yes") << 1 << true << false << false;
    QTest::newRow("no") << 0 << false << false << false;
    // Cancel saves nothing, keeps the autosave copy and tells the window to stay open; "no" drops
    // the copy but leaves the edits unsaved.
    QTest::newRow("cancel") << 2 << false << true << true;
}

void TestSmartDubbingPage::closeQuestion()
{
    QFETCH(int, answer);
    QFETCH(bool, saved);
    QFETCH(bool, copyLeft);
    QFETCH(bool, keepsOpen);

    openProject({"a"});
    const QString copy = m_project + ProjectManage::kAutoSaveSuffix;
    // An edit younger than one autosave tick has no copy yet; the question comes all the same.
    m_page->onMainWindowPrePageChanged(ZORVU::StartTab);
    emit m_page->workspace()->addOverlapTag({0});
    QVERIFY(!QFile::exists(copy));
    // An empty copy made by hand shows whether the answer removes it, without waiting for the
    // autosave.
    QFile(copy).open(QIODevice::WriteOnly);
    m_answers = {answer};
    m_page->confirmSaveOnClose();
    QCOMPARE(m_boxes, QStringList{"The project you opened in Smart dubbing subtitle has been modified. Do you want to save it?"});
    // The undo stack becomes clean only through a save, so this tells "yes" from the other two
    // answers.
    QCOMPARE(m_page->undoStack()->isClean(), saved);
    QCOMPARE(QFile::exists(copy), copyLeft);
    QCOMPARE(m_window.confirmClose, !keepsOpen);
}

QTEST_MAIN(TestSmartDubbingPage)
#include "tst_smartdubbingpage.moc"
