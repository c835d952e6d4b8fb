// Keeping the edit page's work safe: saving and its failures, the autosave copy, archive copies,
// the position record of a local project and the watch on the open file. Every box goes through
// a recording host; the byte-writer seam stands for a full disk.

#include "Frames/edit/editpagewindow.h"
#include "core/globalsettings.h"
#include "core/localstorage.h"
#include "project/projectmanage.h"
#include "tests/support/editpagetesting.h"
#include "tests/support/filetime.h"
#include "tests/support/fulldisk.h"
#include "tests/support/heldbackpool.h"
#include "widgets/dialogtextedit.h"

#include <QDir>
#include <QFile>
#include <QLabel>
#include <QSaveFile>
#include <QStackedWidget>
#include <QTemporaryDir>
#include <QThreadPool>
#include <QUndoStack>
#include <QUuid>
#include <QtTest>

namespace {

using GS = GlobalSettings;
using SubCtx::SubtitleDialog;

// Stands in for the page's window: the calls do nothing, except that setPeriodicTaskActive()
// appends its argument. A test can so read back, in order, when the page paused and resumed its
// periodic task.
class RecordingWindow : public EditPageWindow
{
public:
    void bindSubtitleModel(SubtitleTableModel*) override {}
    void setHighlightConditionsProvider(const HighlightConditionsProvider&) override {}
    void setVisibleRows(int, int) override {}
    void requestCutForWords() override {}
    void setPeriodicTask(std::function<void()>) override {}
    void setPeriodicTaskActive(bool active) override { activeStates << active; }

    QList<bool> activeStates;
};

constexpr int kYes = 1; // what the Yes/No box answers
constexpr int kNo = 0;
// Appended to a project's path it gives the path of its autosave copy: `story.zvuml` has its copy
// at `story.zvuml.~a~`, in the same folder.
const QString kSuffix = QStringLiteral(".~a~");

// The page's open document as the project of cloud task `taskId`, recorded as such.
void makeOnlineTask(ProjectData& project, qint64 taskId)
{
    // The storage hands out the id that becomes localProjectId, so the record is added first.
    // Callers change the project behind the page's back this way and call invalidateProjectState()
    // before they ask whether it is online.
    LocalStorage::TaskProjectItem item;
    item.name = QStringLiteral("task");
    item.taskId = taskId;
    project.localProjectId = GS::instance()->localStorage()->addTaskProject(item);
    project.taskId = taskId;
}

SubtitleDialog line(int start, const QString& original)
{
    SubtitleDialog dialog;
    dialog.start = start;
    dialog.end = start + 900;
    dialog.ext.original = original;
    dialog.key = QUuid::createUuid().toString();
    return dialog;
}

// A file that cannot be opened reads as empty. A check that some text is not in a file therefore
// also passes when there is no such file, while a check that it is there fails.
QByteArray readAll(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

} // namespace

// Each test function, and each data row of one, runs between init() and cleanup(), with its own
// folder, page, host and window. A test opens a project with openProject(), edits it through the
// real text boxes, then calls the page's timer slots directly instead of waiting for timers. What
// is checked is the files on disk and what the host and the window recorded.
class TestEditPageSave : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void unmodifiedSaveWritesNothing();
    void lineCutInItsBoxIsSavedWhole();
    void autosaveCopyHoldsTheEditUntilSaved();
    void autosaveCopyOnAFullDiskIsToldOnce();
    void autosaveGivenUpForAnEditOfEveryLineIsWrittenLater();
    void failingSaveIsAFailure();
    void failedSaveToAnotherFileKeepsTheProjectsFile();
    void onlineProjectKeepsItsCopyWhileUnpushed();
    void savingAsALocalProject_data();
    void savingAsALocalProject();
    void terminationWritesTheCopyOfAModifiedDocument();
    void archiveNamesAndRepeats();
    void archiveHoldsTheLinesOfItsMoment();
    void archiveOfAnOnlineTaskHasASafeName_data();
    void archiveOfAnOnlineTaskHasASafeName();
    void progressIsRecordedWhenItChanges();
    void progressRestore_data();
    void progressRestore();
    void outsideChangeIsAskedOncePerChange_data();
    void outsideChangeIsAskedOncePerChange();
    void removedFolderIsWrittenAgain();
    void removedFolderOnAFullDiskOpensNoDialog();
    void tableSectionSettings_data();
    void tableSectionSettings();
    void undoingToTheSavedStateIsUnmodified_data();
    void undoingToTheSavedStateIsUnmodified();
    void rapidVideoMakeSavesAndHandsOverTheFiles();
    void rapidVideoMakeStopsWhenTheSaveFails();

private:
    SubtitleTableView* table() const { return subtitleTable(*m_page); }
    // The project written to disk and loaded into the page, its first line current.
    void openProject(const QString& name, int lineCount = 3,
                     const QString& firstOriginal = QString());
    void typeIntoOriginal(const QString& text);

    // Replaced in each init(), which removes the folder of the test before, so tests can reuse
    // file names.
    std::unique_ptr<QTemporaryDir> m_dir;
    // Gives the page the answers and paths a test has queued, and records its boxes and toasts.
    // The page holds a pointer to it, so it has to outlive m_page.
    RecordingEditPageHost m_host;
    RecordingWindow m_window;
    // Owned here: made in init() and deleted in cleanup(), while the host and the window it points
    // to still exist.
    SubtitleEditPage* m_page = nullptr;
    // Path of the project openProject() opened last. It is not updated when the page moves to
    // another file, so tests can compare it with currentFile().
    QString m_path;
    // Collects the texts of boxes that did not go through the host; any of them fails the test in
    // cleanup().
    std::unique_ptr<RealBoxGuard> m_realBoxes;
};

void TestEditPageSave::initTestCase()
{
    // The signal spies store the argument of switchTab as a QVariant, which needs the type
    // registered.
    qRegisterMetaType<ZORVU::MainWindowTab>();
    GS::instance()->init();
}

void TestEditPageSave::init()
{
    m_dir = std::make_unique<QTemporaryDir>();
    QVERIFY(m_dir->isValid());
    GS* settings = GS::instance();
    settings->translationProperty = TranslationProperty{0, 16, true, false};
    settings->setValue(GS::TranslationEditUp, QStringLiteral("0"));
    // Moves the user data into the temporary folder before the page is made, so progress records
    // land under `user/progress` there and no test finds the record of another.
    settings->setValue(GS::UserDataPath, m_dir->filePath("user"));
    m_realBoxes = std::make_unique<RealBoxGuard>();
    // Assigned anew so that no box, toast or queued answer of the test before is left. The page
    // that pointed to the old values is already deleted.
    m_host = RecordingEditPageHost();
    m_window = RecordingWindow();
    m_page = new SubtitleEditPage;
    m_page->setHost(&m_host);
    m_page->setMainWindow(&m_window);
}

void TestEditPageSave::cleanup()
{
    // The page goes first, while its host and window are still alive. The byte writer and the
    // archive clock are static and would carry over into the next test, so both are put back to
    // their defaults.
    delete m_page;
    m_page = nullptr;
    ProjectManage::setByteWriter({});
    SubtitleEditPage::setArchiveClock({});
    // The archive tests compare the full list of files in this folder, so each has to start
    // without the archives of another.
    QDir(SubtitleEditPage::archivesFolder()).removeRecursively();
    QVERIFY2(m_realBoxes->texts.isEmpty(), qPrintable(m_realBoxes->texts.join('|')));
}

void TestEditPageSave::openProject(const QString& name, int lineCount,
                                   const QString& firstOriginal)
{
    SubCtx::SubtitleData document;
    document.format = 6;
    document.languages = GS::instance()->translationProperty;
    document.primaryPart.id = QStringLiteral("7");
    // Only a null firstOriginal means the default text; an empty string that is not null is used
    // as it is.
    for (int i = 0; i < lineCount; ++i)
        document.primaryPart.dialogs << line(i * 1000, i == 0 && !firstOriginal.isNull()
                                                 ? firstOriginal
                                                 : QStringLiteral("line %1").arg(i));
    m_path = m_dir->filePath(name);
    // Lets a name carry a folder, as in `gone/project.zvuml`, which the tests of a removed folder
    // need.
    QVERIFY(QDir().mkpath(QFileInfo(m_path).absolutePath()));
    QVERIFY(ProjectManage::writeDocumentAs(document, m_path, 2, 6, document.languages, true));
    putDocument(*m_page, document, m_path);
    selectLine(*m_page, 0);
}

void TestEditPageSave::typeIntoOriginal(const QString& text)
{
    QTest::keyClicks(m_page->findChild<DialogTextEdit*>("upDialogEdit"), text);
}

void TestEditPageSave::unmodifiedSaveWritesNothing()
{
    openProject("quiet.zvuml");
    const QByteArray before = readAll(m_path);
    // With the file gone, any write would bring it back. The save still has to report success,
    // since there was nothing to save.
    QFile::remove(m_path);
    QVERIFY(m_page->saveProject());
    QVERIFY(!QFile::exists(m_path));
    QVERIFY(!before.isEmpty());
}

// The box shows only the start of the line; the other box's edit saves the line whole.
void TestEditPageSave::lineCutInItsBoxIsSavedWhole()
{
    // 1 << 20 is 1,048,576 characters; the box has to show fewer than 20,971 of them, a fiftieth.
    const QString whole(1 << 20, QLatin1Char('a'));
    openProject("long.zvuml", 2, whole);
    auto* original = m_page->findChild<DialogTextEdit*>("upDialogEdit");
    QTRY_VERIFY(original->toPlainText().startsWith(QLatin1String("aaaa")));
    QVERIFY(original->toPlainText().size() < whole.size() / 50);
    // Typed into the box that shows only part of the line, this must not reach the document:
    // taking the box's text over would replace the million characters by the short start. The `ok`
    // in the other box is a real edit of the same line and has to be kept.
    typeIntoOriginal("!");
    QTest::keyClicks(m_page->findChild<DialogTextEdit*>("downDialogEdit"), "ok");
    // Leaving the row ends the edit of its line, so the save below works on what the page took
    // over from both boxes.
    selectLine(*m_page, 1);
    QVERIFY(m_page->isModified());

    QVERIFY(m_page->saveProject(false));
    const QByteArray saved = readAll(m_path);
    QVERIFY(saved.contains(whole.toUtf8()));
    QVERIFY(!saved.contains("a!"));
    QVERIFY(!saved.contains("Only the start"));
    QVERIFY(saved.contains("ok"));
}

void TestEditPageSave::autosaveCopyHoldsTheEditUntilSaved()
{
    openProject("story.zvuml");
    typeIntoOriginal("!");
    QVERIFY(m_page->isModified());
    // The copy is written off this thread, so its existence and then its content are polled. The
    // project's own file keeps the old text until the save, which also removes the copy.
    m_page->onBufferSubTimeout();
    QTRY_VERIFY(QFile::exists(m_path + kSuffix));
    QTRY_VERIFY(readAll(m_path + kSuffix).contains("line 0!"));
    QVERIFY(!readAll(m_path).contains("line 0!"));

    QVERIFY(m_page->saveProject(false));
    QVERIFY(!m_page->isModified());
    QVERIFY(!QFile::exists(m_path + kSuffix));
    QVERIFY(readAll(m_path).contains("line 0!"));
    // Saved and unchanged: the next tick writes no copy again.
    m_page->onBufferSubTimeout();
    // Lets pending events run before the check, as a copy would not have to be there by the time
    // the tick returns.
    QTest::qWait(0);
    QVERIFY(!QFile::exists(m_path + kSuffix));
    QVERIFY(m_host.boxes.isEmpty());
}

// An edit of every line made while the copy is being written has the write let go of the lines
// rather than the table copy each one; the copy given up is written at a later tick, with the
// edit, though the table was written straight and told the page nothing.
void TestEditPageSave::autosaveGivenUpForAnEditOfEveryLineIsWrittenLater()
{
    // The last line starts at 1,499 s; nine hours later that is 09:24:59, the time looked for in
    // the copy below. No line has a time that late before the change.
    constexpr int kLines = 1500;
    openProject("film.zvuml", kLines);
    typeIntoOriginal("!");
    SubtitleModelBase* model = table()->subtitleModel();
    // Where each line lives in memory. The same addresses before and after the change mean the
    // lines were altered in place; a table sharing them with the writer would have had to copy
    // them, and the addresses would differ.
    const auto addresses = [model] {
        QVector<const SubCtx::SubtitleDialog*> lines;
        for (int row = 0; row < model->rowCount(); ++row)
            lines << model->dialogPointer(row);
        return lines;
    };
    QList<int> rows;
    for (int row = 0; row < kLines; ++row)
        rows << row;
    constexpr int kNineHours = 9 * 3600 * 1000;
    {
        // Lives for this block only. The copy is awaited after it, when a later tick can write
        // again.
        const HeldBackPool pool;
        // The second tick writes when the first let the player's preview go first.
        m_page->onBufferSubTimeout();
        m_page->onBufferSubTimeout();
        const QVector<const SubCtx::SubtitleDialog*> before = addresses();
        // Goes straight to the model and not through the page, so the page learns of no new edit.
        // The copy that follows can only come from the page remembering that it gave one up.
        model->retimeDialogs(rows, [model](int row) {
            const SubCtx::SubtitleDialog* line = model->dialogPointer(row);
            return SubtitleModelBase::Times{line->start + kNineHours, line->end + kNineHours};
        }, false);
        QVERIFY(addresses() == before);
    }
    // The whole expression is evaluated at each poll, so every try is another tick followed by a
    // look at the copy. One tick alone might find the given-up write still unfinished.
    QTRY_VERIFY((m_page->onBufferSubTimeout(), readAll(m_path + kSuffix).contains("09:24:59")));
    QVERIFY(readAll(m_path + kSuffix).contains("line 0!"));
}

// The copy is written unasked, so its full disk is told in the status row: once, until a copy
// is written again.
void TestEditPageSave::autosaveCopyOnAFullDiskIsToldOnce()
{
    // A pool thread started before the disk is mounted would write past it, in the mount
    // namespace it was started in: the copy's writer starts on a fresh thread.
    QThreadPool::globalInstance()->waitForDone();
    // The project is opened below this folder, so that the project file and its copy both lie on
    // the small disk.
    FullDisk disk(m_dir->filePath("disk"));
    if (!disk.mounted())
        QSKIP("A small disk of its own could not be mounted here (root in a mount namespace is needed)");
    openProject("disk/film.zvuml");
    typeIntoOriginal("!");
    auto* status = m_page->findChild<QLabel*>("statusMsgLabel");
    const QString told("The disk is full: the autosave copy of the project is no longer written.");
    // Filled only now: the project file itself had to fit on the disk first.
    QVERIFY(disk.fill());
    m_page->onBufferSubTimeout();
    QTRY_COMPARE(status->text(), told);
    // Cleared so that a second message would show. writeAutoSaveCopy() finishes before it returns,
    // so the empty label can be checked at once; the tick above needed polling.
    status->clear();
    m_page->writeAutoSaveCopy();
    QCOMPARE(status->text(), QString());
    QVERIFY(!QFile::exists(m_path + kSuffix));

    // A copy that gets written ends the silence: when the disk fills up again after it, the same
    // message has to appear once more.
    disk.empty();
    m_page->writeAutoSaveCopy();
    QVERIFY(readAll(m_path + kSuffix).contains("line 0!"));
    QVERIFY(disk.fill());
    typeIntoOriginal("?");
    m_page->writeAutoSaveCopy();
    QCOMPARE(status->text(), told);
    QVERIFY(m_host.boxes.isEmpty());
}

void TestEditPageSave::failingSaveIsAFailure()
{
    openProject("full.zvuml");
    const QByteArray before = readAll(m_path);
    typeIntoOriginal("?");
    // A writer that returns -1 acts as a failed write. The save then has to return false, leave
    // the document modified and leave the file on disk byte for byte as it was.
    ProjectManage::setByteWriter([](QSaveFile&, const QByteArray&) { return qint64(-1); });
    QVERIFY(!m_page->saveProjectToLocal());
    QVERIFY(m_page->isModified());
    QCOMPARE(readAll(m_path), before);
    // The user asked: another file is offered.
    QCOMPARE(m_host.boxes, QStringList{"save dialog"});
}

// The other file offered after a failed save is the project's only once it holds the project.
void TestEditPageSave::failedSaveToAnotherFileKeepsTheProjectsFile()
{
    openProject("kept.zvuml");
    typeIntoOriginal("?");
    const QString other = m_dir->filePath("other.zvuml");
    // One path for the first dialog. Saving there fails as well, so a second dialog is opened; it
    // finds no path left and the save gives up. That makes two boxes, where the test above, with
    // no path at all, sees one.
    m_host.saveAsPaths = QStringList{other};
    ProjectManage::setByteWriter([](QSaveFile&, const QByteArray&) { return qint64(-1); });
    QVERIFY(!m_page->saveProjectToLocal());
    QCOMPARE(m_host.boxes, (QStringList{"save dialog", "save dialog"}));
    QCOMPARE(m_page->currentFile(), m_path);
    QVERIFY(!QFile::exists(other));
    // The stored record is checked as well as the page: both have to keep naming the old file, or
    // the project would later be looked for in a file that was never written.
    LocalStorage::ProjectItem record;
    QVERIFY(GS::instance()->localStorage()->findLocalProject(m_page->projectData().localProjectId,
                                                            record));
    QCOMPARE(record.subtitleFile, m_path);
    // The project file is where it was: no tick takes it for deleted.
    m_page->onSubFileModifiedMonitorTimeout();
    QCOMPARE(m_host.toasts.filter("has been deleted"), QStringList());

    // With writing possible again the save goes to the project's own file without asking, and the
    // file offered earlier is still not created.
    ProjectManage::setByteWriter({});
    QVERIFY(m_page->saveProjectToLocal());
    QVERIFY(readAll(m_path).contains("line 0?"));
    QVERIFY(!QFile::exists(other));
}

void TestEditPageSave::onlineProjectKeepsItsCopyWhileUnpushed()
{
    openProject("task.zvuml");
    ProjectData& project = m_page->projectData();
    makeOnlineTask(project, 99);
    m_page->invalidateProjectState();
    QVERIFY(m_page->isOnlineProject());
    typeIntoOriginal("#");
    // The edit is logged as a change of the task that is not pushed yet. This is what the checks
    // below depend on: the save writes the project file, yet the copy stays and the document still
    // counts as modified. For a local project a save ends both.
    QVERIFY(project.modifiedLogSize() > 0);

    QVERIFY(m_page->saveProjectToLocal());
    QVERIFY(readAll(m_path).contains("line 0#"));
    QVERIFY(readAll(m_path + kSuffix).contains("line 0#"));
    QVERIFY(m_page->isModified());
}

void TestEditPageSave::savingAsALocalProject_data()
{
    QTest::addColumn<bool>("chosen");
    QTest::newRow("file chosen") << true;
    QTest::newRow("dialog cancelled") << false;
}

// Run once with a path for the dialog and once without. Cancelled, the call returns false and the
// page keeps its task, its file and its lines; `copy` does not exist then and reads as empty,
// which gives the expected false.
void TestEditPageSave::savingAsALocalProject()
{
    QFETCH(bool, chosen);

    openProject("online.zvuml");
    // A reference taken before the save and read after it, so the page has to go on using the same
    // ProjectData object when it turns into a local project.
    ProjectData& project = m_page->projectData();
    makeOnlineTask(project, 99);
    m_page->invalidateProjectState();
    const QString copy = m_dir->filePath("mine.zvuml");
    if (chosen)
        m_host.saveAsPath = copy;

    QCOMPARE(m_page->saveAsLocalProject(), chosen);
    QCOMPARE(m_page->isOnlineProject(), !chosen);
    QCOMPARE(m_page->currentFile(), chosen ? copy : m_path);
    QCOMPARE(readAll(copy).contains("line 1"), chosen);
    // The copy is opened as a local project with the lines.
    QCOMPARE(subtitleTable(*m_page)->subtitleModel()->rowCount(), 3);
    QCOMPARE(project.taskId, chosen ? qint64(-1) : qint64(99));
}

void TestEditPageSave::terminationWritesTheCopyOfAModifiedDocument()
{
    openProject("quit.zvuml");
    // Nothing is edited yet, so even the copy written at the end of the process must not appear.
    m_page->writeAutoSaveCopy();
    QVERIFY(!QFile::exists(m_path + kSuffix));
    typeIntoOriginal("x");
    m_page->writeAutoSaveCopy();
    // Written before it returns: the process ends right after.
    QVERIFY(readAll(m_path + kSuffix).contains("line 0x"));
}

void TestEditPageSave::archiveNamesAndRepeats()
{
    // The name is the file's base name with date and time: 3 March 2025, 14:05:09 gives
    // `_20250303_140509`. Captured by reference, the clock moves for the page whenever the test
    // advances it.
    QDateTime clock(QDate(2025, 3, 3), QTime(14, 5, 9));
    SubtitleEditPage::setArchiveClock([&clock] { return clock; });
    openProject("ep01.zvuml");
    m_page->archiveCurrentSubtitle();
    m_page->waitForArchive();
    const QDir archives(SubtitleEditPage::archivesFolder());
    QCOMPARE(archives.entryList(QDir::Files), QStringList{"ep01_20250303_140509.zvuml"});

    // At 14:15:09 the lines are the same as in the last archive, so no file of that time appears.
    // After the edit at 14:25:09 a second one does, named `_142509`.
    clock = clock.addSecs(600);
    m_page->archiveCurrentSubtitle();
    m_page->waitForArchive();
    QCOMPARE(archives.entryList(QDir::Files), QStringList{"ep01_20250303_140509.zvuml"});

    typeIntoOriginal("+");
    clock = clock.addSecs(600);
    m_page->archiveCurrentSubtitle();
    m_page->waitForArchive();
    QCOMPARE(archives.entryList(QDir::Files),
             (QStringList{"ep01_20250303_140509.zvuml", "ep01_20250303_142509.zvuml"}));
    QVERIFY(readAll(archives.filePath("ep01_20250303_142509.zvuml")).contains("line 0+"));
}

void TestEditPageSave::archiveHoldsTheLinesOfItsMoment()
{
    SubtitleEditPage::setArchiveClock([] { return QDateTime(QDate(2025, 3, 3), QTime(9, 0)); });
    openProject("ep02.zvuml");
    m_page->archiveCurrentSubtitle();
    // The copy is written on another thread: an edit made meanwhile is not in it.
    typeIntoOriginal("later");
    // Makes the typed text part of the document while the archive may still be being written.
    // Without it, `later` would sit in the box only and its absence from the archive would prove
    // nothing.
    m_page->tryCommitDialogEdit();
    m_page->waitForArchive();
    const QByteArray archived =
        readAll(QDir(SubtitleEditPage::archivesFolder()).filePath("ep02_20250303_090000.zvuml"));
    // Shows that the archive was written at all; an unreadable file would pass the next check too.
    QVERIFY(archived.contains("line 2"));
    QVERIFY(!archived.contains("later"));
}

void TestEditPageSave::archiveOfAnOnlineTaskHasASafeName_data()
{
    QTest::addColumn<QString>("taskName");
    QTest::addColumn<QString>("base");

    QTest::newRow("plain") << "Folge 3" << "Folge 3";
    // Each of the three separators becomes an underscore and the dots stay, so the name can no
    // longer lead into another folder.
    QTest::newRow("separators") << "../a/b\\c" << ".._a_b_c";
    // The null character is added as a QChar because a C string literal would end at it.
    QTest::newRow("control characters") << QString("x\ny") + QChar(0) << "x_y_";
    // Contains no character that is replaced elsewhere, yet names the parent folder, so the whole
    // name is replaced.
    QTest::newRow("dot dot") << ".." << "_";
}

void TestEditPageSave::archiveOfAnOnlineTaskHasASafeName()
{
    QFETCH(QString, taskName);
    QFETCH(QString, base);

    SubtitleEditPage::setArchiveClock([] { return QDateTime(QDate(2025, 1, 2), QTime(3, 4, 5)); });
    // The archive must take its name from the task, not from this file name.
    openProject("snapshot_-1.zvuml");
    ProjectData& project = m_page->projectData();
    project.localProjectId = 4242;
    project.taskId = 5;
    project.setTaskName(taskName);
    m_page->invalidateProjectState();
    m_page->archiveCurrentSubtitle();
    m_page->waitForArchive();
    // A name that starts with a dot, such as `.._a_b_c_20250102_030405.zvuml`, counts as hidden on
    // Unix, and QDir::Files alone would leave it out.
    QCOMPARE(QDir(SubtitleEditPage::archivesFolder()).entryList(QDir::Files | QDir::Hidden),
             QStringList{base + "_20250102_030405.zvuml"});
}

void TestEditPageSave::progressIsRecordedWhenItChanges()
{
    openProject("local.zvuml");
    m_page->projectData().localProjectId = 12;
    table()->selectRow(2);
    m_page->recordProjectProgress();
    const QString path = SubtitleEditPage::progressFilePath(12);
    QCOMPARE(path, m_dir->filePath("user") + "/progress/project_12");
    // The player's position, a space, then the selected row. No media is open, so the position is
    // 0.
    QCOMPARE(readAll(path), QByteArray("0 2"));

    // The same position and row are not written again.
    QFile::remove(path);
    m_page->recordProjectProgress();
    QVERIFY(!QFile::exists(path));
    table()->selectRow(1);
    m_page->recordProjectProgress();
    QCOMPARE(readAll(path), QByteArray("0 1"));

    // A task keeps its position elsewhere.
    m_page->projectData().taskId = 3;
    // Row 0 differs from the recorded row 1, so a local project would write `0 0` here. The
    // unchanged file shows that the task id alone stops the record.
    table()->selectRow(0);
    m_page->recordProjectProgress();
    QCOMPARE(readAll(path), QByteArray("0 1"));
}

void TestEditPageSave::progressRestore_data()
{
    QTest::addColumn<QByteArray>("record");
    QTest::addColumn<int>("row");

    // Only a record with two numbers and a row that exists moves the selection. In the other rows
    // it stays on row 0, where openProject() put it.
    QTest::newRow("position and row") << QByteArray("83500 41") << 41;
    QTest::newRow("one item") << QByteArray("83500") << 0;
    QTest::newRow("garbage") << QByteArray("ab cd") << 0;
    QTest::newRow("row past the end") << QByteArray("10 500") << 0;
    QTest::newRow("empty") << QByteArray() << 0;
}

void TestEditPageSave::progressRestore()
{
    QFETCH(QByteArray, record);
    QFETCH(int, row);

    // Rows 0 to 49, so 41 is within the table and 500 is past its end.
    openProject("resume.zvuml", 50);
    const QString path = SubtitleEditPage::progressFilePath(8);
    // The user folder is new for each test and has no progress folder yet.
    QVERIFY(QDir().mkpath(QFileInfo(path).absolutePath()));
    QVERIFY(ProjectManage::writeBytes(path, record));
    m_page->restoreProjectProgress(8);
    QCOMPARE(table()->currentRow(), row);
}

void TestEditPageSave::outsideChangeIsAskedOncePerChange_data()
{
    QTest::addColumn<bool>("modified");
    QTest::addColumn<int>("answer");
    QTest::addColumn<QString>("question");

    QTest::newRow("unmodified, no") << false << kNo << "Subtitle modified by other application, reload?";
    QTest::newRow("modified, no")
        << true << kNo
        << "Subtitle modified by other application, your modifications will be lost, reload?";
    QTest::newRow("unmodified, yes") << false << kYes << "Subtitle modified by other application, reload?";
}

void TestEditPageSave::outsideChangeIsAskedOncePerChange()
{
    QFETCH(bool, modified);
    QFETCH(int, answer);
    QFETCH(QString, question);

    openProject("watched.zvuml");
    QVERIFY(m_page->saveProjectToLocal());
    // The page has just written the file itself; its own save must not be taken for a change from
    // outside.
    m_page->onSubFileModifiedMonitorTimeout();
    QVERIFY(m_host.boxes.isEmpty());
    if (modified)
        typeIntoOriginal("~");
    // Put there by hand to see what the answer does to it: a reload drops the autosave copy, a
    // refusal keeps it.
    QFile::copy(m_path, m_path + kSuffix);

    // A minute ahead, so the file time differs from the one the page knows however coarse the file
    // system's clock is.
    QVERIFY(setModified(m_path, QDateTime::currentDateTime().addSecs(60)));
    // One answer for two ticks: the second finds the same file time, already asked about, and must
    // not open another box.
    m_host.answers << answer;
    m_page->onSubFileModifiedMonitorTimeout();
    m_page->onSubFileModifiedMonitorTimeout();
    QCOMPARE(m_host.boxes, QStringList{question});
    QCOMPARE(QFile::exists(m_path + kSuffix), answer != kYes);
    // The monitor pauses while it asks (a reload opens the file, which starts it as well).
    QVERIFY(m_window.activeStates.size() >= 2);
    QCOMPARE(m_window.activeStates.first(), false);
    QVERIFY(!m_window.activeStates.mid(1).contains(false));
}

void TestEditPageSave::removedFolderIsWrittenAgain()
{
    openProject("gone/project.zvuml");
    QVERIFY(QDir(m_dir->filePath("gone")).removeRecursively());
    // The document is unmodified, yet the tick makes the folder again and writes all lines from
    // memory, without a box or a toast.
    m_page->onSubFileModifiedMonitorTimeout();
    QVERIFY(readAll(m_path).contains("line 2"));
    QVERIFY(m_host.boxes.isEmpty());
    QVERIFY(m_host.toasts.isEmpty());
}

void TestEditPageSave::removedFolderOnAFullDiskOpensNoDialog()
{
    openProject("lost/project.zvuml");
    typeIntoOriginal("!");
    QVERIFY(QDir(m_dir->filePath("lost")).removeRecursively());
    ProjectManage::setByteWriter([](QSaveFile&, const QByteArray&) { return qint64(-1); });
    // Each tick tries the write again and fails. The failure is told by one toast rather than one
    // per tick, and no save dialog opens, because nobody asked for this save.
    for (int tick = 0; tick < 3; ++tick)
        m_page->onSubFileModifiedMonitorTimeout();
    QVERIFY(m_host.boxes.isEmpty());
    QCOMPARE(m_host.toasts.size(), 1);
    QVERIFY(m_page->isModified());

    // Once a save succeeds, the next failure is told again.
    ProjectManage::setByteWriter({});
    // This tick succeeds, which ends the silence. The folder is then removed again so that the
    // next tick has something to fail at, bringing the toasts to two.
    m_page->onSubFileModifiedMonitorTimeout();
    QVERIFY(QFile::exists(m_path));
    QVERIFY(QDir(m_dir->filePath("lost")).removeRecursively());
    ProjectManage::setByteWriter([](QSaveFile&, const QByteArray&) { return qint64(-1); });
    m_page->onSubFileModifiedMonitorTimeout();
    QCOMPARE(m_host.toasts.size(), 2);
}

void TestEditPageSave::tableSectionSettings_data()
{
    QTest::addColumn<int>("page");
    QTest::addColumn<int>("key");

    // Each page of the button stack has a setting for its table section; pages 1 and 3 share
    // axisTableSection.
    QTest::newRow("translation") << 0 << int(GS::translateTableSection);
    QTest::newRow("timeline") << 1 << int(GS::axisTableSection);
    QTest::newRow("post-production") << 2 << int(GS::postProductionTableSection);
    QTest::newRow("tools") << 3 << int(GS::axisTableSection);
    QTest::newRow("dubbing") << 4 << int(GS::dubTableSection);
}

void TestEditPageSave::tableSectionSettings()
{
    QFETCH(int, page);
    QFETCH(int, key);

    auto* stack = m_page->findChild<QStackedWidget*>("subButtonGroupStack");
    // QStackedWidget ignores an index it does not have, and the value would then be stored under
    // the key of another page.
    QVERIFY(stack && stack->count() > page);
    stack->setCurrentIndex(page);
    m_page->onSavePageTableSection(37);
    QCOMPARE(GS::instance()->value(GS::SettingKey(key)), QStringLiteral("37"));
}

void TestEditPageSave::undoingToTheSavedStateIsUnmodified_data()
{
    QTest::addColumn<int>("undos");
    QTest::addColumn<int>("redos");
    QTest::addColumn<bool>("modified");
    // Typing `a`, saving and typing `b` puts the save at undo index 1 and the document at 2. One
    // undo leads to 1, unmodified; two lead to 0, modified; two and a redo lead back to 1; one and
    // a redo lead to 2, modified.
    QTest::newRow("back to the save") << 1 << 0 << false;
    QTest::newRow("before the save") << 2 << 0 << true;
    QTest::newRow("before and forward to the save") << 2 << 1 << false;
    QTest::newRow("past the save again") << 1 << 1 << true;
}

void TestEditPageSave::undoingToTheSavedStateIsUnmodified()
{
    QFETCH(int, undos);
    QFETCH(int, redos);
    QFETCH(bool, modified);
    openProject("clean.zvuml");
    typeIntoOriginal("a");
    QVERIFY(m_page->saveProject(false));
    QVERIFY(!m_page->isModified());
    typeIntoOriginal("b");
    QVERIFY(m_page->isModified());
    QUndoStack* stack = m_page->undoStack();
    for (int i = 0; i < undos; ++i)
        stack->undo();
    for (int i = 0; i < redos; ++i)
        stack->redo();
    QCOMPARE(m_page->isModified(), modified);
    // A change outside the undo stack is never forgotten by undoing.
    m_page->setModified(true, false);
    // Goes to 0 first so that reaching 1, the index of the save, is a real move. That move would
    // clear the modified state if the undo stack alone decided it.
    stack->setIndex(0);
    stack->setIndex(1);
    QVERIFY(m_page->isModified());
}

void TestEditPageSave::rapidVideoMakeSavesAndHandsOverTheFiles()
{
    openProject("film.zvuml");
    typeIntoOriginal("!");
    // Both spies have to exist before the click, as the page sends its signals while it is being
    // handled.
    QSignalSpy tabs(m_page, &SubtitleEditPage::switchTab);
    QSignalSpy made(m_page, &SubtitleEditPage::rapidVideoMakeRequested);
    // Emitted directly, so the button need not be visible or enabled as it would for a mouse
    // click.
    emit m_page->findChild<QPushButton*>("rapidVideoMakeButton")->clicked();
    QCOMPARE(tabs.count(), 1);
    QCOMPARE(tabs.first().first().value<ZORVU::MainWindowTab>(), ZORVU::MainWindowTab(5));
    QCOMPARE(made.count(), 1);
    // The second argument is the project's file. It already holds the edit by then, because the
    // save comes before the hand-over.
    QCOMPARE(made.first().value(1).toString(), m_path);
    QVERIFY(readAll(m_path).contains("line 0!"));
    QVERIFY(!m_page->isModified());
}

void TestEditPageSave::rapidVideoMakeStopsWhenTheSaveFails()
{
    openProject("film.zvuml");
    typeIntoOriginal("!");
    // With the save failing, neither signal may be sent: whoever makes the video would read a file
    // without the last edit. The document stays modified and one toast tells the user.
    ProjectManage::setByteWriter([](QSaveFile&, const QByteArray&) { return qint64(-1); });
    QSignalSpy tabs(m_page, &SubtitleEditPage::switchTab);
    QSignalSpy made(m_page, &SubtitleEditPage::rapidVideoMakeRequested);
    emit m_page->findChild<QPushButton*>("rapidVideoMakeButton")->clicked();
    QCOMPARE(made.count(), 0);
    QCOMPARE(tabs.count(), 0);
    QVERIFY(m_page->isModified());
    QCOMPARE(m_host.toasts.filter("No video was made").size(), 1);
}

QTEST_MAIN(TestEditPageSave)
#include "tst_editpagesave.moc"
