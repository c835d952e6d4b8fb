/*
 * Runs ProjectManage through importing, opening, creating and saving subtitle projects, and checks
 * the result on disk, in the model and in the signals. Each test works in its own temporary
 * directory with a fresh ProjectData, MemoryModel and FakeHost, to which the manager gets plain
 * pointers. A test first sets the answers in the host, then builds a manager with makeManager and
 * calls it, and last reads back the questions, messages, rows and file bytes. Write failures come
 * from a replaced byte writer, a full disk or a read-only folder, and the tests then expect the
 * old file unchanged byte for byte. The byte writer and GlobalSettings outlive a single test, so
 * init and cleanup put them back.
 */
#include "core/globalsettings.h"
#include "ass/assstylemanager.h"
#include "document/projectdata.h"
#include "project/projectmanage.h"
#include "project/projectmanagehost.h"
#include "document/subctx_lines.h"
#include "core/common_files.h"
#include "core/common_paths.h"
#include "core/constants.h"
#include "formats/ebu3264parser.h"
#include "formats/ediustitlewriter.h"
#include "formats/subtitleparserbase.h"
#include "formats/v5xmemlparser.h"
#include "formats/zvuparser.h"
#include "tests/support/filetime.h"
#include "tests/support/fulldisk.h"
#include "tests/support/lavfimedia.h"
#include "tests/support/memorysubtitlemodel.h"
#include "tests/support/readonlyfolder.h"

#include <QMessageBox>

#include <QProcess>
#include <QSaveFile>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QtTest>

using SubCtx::SubtitleData;
using SubCtx::SubtitleDialog;
using SubCtx::SubtitlePart;

namespace {

// Answers every question and dialog from its fields and records what it was shown.
class FakeHost : public ProjectManageHost
{
public:
    bool question(const QString& text, QWidget*) override
    {
        questions << text;
        return answerYes;
    }
    int yesNoCancel(const QString& text, QWidget*) override
    {
        questions << text;
        return yesNoCancelAnswer;
    }
    void information(const QString& text, QWidget*) override { informations << text; }
    // Null and empty mean different things here: a null savePath accepts the offered default,
    // while QString("") is not null and is returned as it is, which tells the manager that no file
    // was chosen.
    QString saveFileName(const QString& defaultPath, const QString&, QWidget*) override
    {
        return savePath.isNull() ? defaultPath : savePath;
    }
    // The answer is copied into result before whileImporting runs, so the hook can change files on
    // disk but no longer the dialog's answer. Because the hook runs before the return, its changes
    // fall between what the manager read for the preview and what it does once the dialog has
    // closed.
    bool importFile(const QString& path, const SubtitleData&, const QString&, const QString& codec,
                    int, bool, QWidget*, ImportDialogResult& result) override
    {
        importedPath = path;
        offeredCodec = codec;
        result = import;
        if (whileImporting)
            whileImporting();
        return acceptImport;
    }
    // Records the rate the question starts from and declines. The output rate stays untouched, so
    // an import that needs a frame rate ends here.
    bool chooseFrameRate(double presetRate, double&, QWidget*) override
    {
        offeredFrameRates << presetRate;
        return false;
    }
    bool previewImageSubtitles(const QString&, const QList<SubtitleDialog>&, bool& hasImages,
                               QString&, QWidget*) override
    {
        hasImages = false;
        return false;
    }

    // The info is filled in even when the dialog is declined, so a caller has to go by the return
    // value.
    bool newProject(const QString&, NewProjectInfo& info, QWidget*) override
    {
        info = newProjectInfo;
        return acceptNewProject;
    }

    bool answerYes = true;
    bool acceptNewProject = false;
    NewProjectInfo newProjectInfo;
    // The tests use Yes, No and 0, where 0 is neither button and counts as Cancel.
    int yesNoCancelAnswer = QMessageBox::Yes;
    bool acceptImport = true;
    std::function<void()> whileImporting; // what happens while the dialog is open
    QString savePath; // null: take the offered default
    ImportDialogResult import;
    QString importedPath;
    QString offeredCodec;
    QList<double> offeredFrameRates;
    QStringList questions;
    QStringList informations;
};

// A file that cannot be opened and an empty file both give an empty array, so a test that compares
// contents should also know that the file exists.
QByteArray readAll(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Every file name with its bytes, to show that nothing on disk changed.
QMap<QString, QByteArray> snapshot(const QString& folder)
{
    // The map sorts by name, so two snapshots compare equal whatever order the directory lists its
    // files in. Hidden files are included to catch a leftover temporary file; subfolders are not
    // entered.
    QMap<QString, QByteArray> files;
    for (const QFileInfo& info : QDir(folder).entryInfoList(QDir::Files | QDir::Hidden))
        files.insert(info.fileName(), readAll(info.filePath()));
    return files;
}

// Fills in the translation and leaves the original text empty. Times are in milliseconds. Tests
// that need an original text set ext.original afterwards.
SubtitleDialog line(int start, int end, const QString& translation)
{
    SubtitleDialog dialog;
    dialog.start = start;
    dialog.end = end;
    dialog.ext.translation = translation;
    return dialog;
}

// The manager uses the same words in the message box and at the start of the status message, so
// the tests compare with this one string.
const QString kWriteFailed = QStringLiteral("Save subtitles to local failed");

// Returns -1, the value with which QIODevice::write reports an error, and touches nothing in the
// file. It has the signature of ProjectManage::ByteWriter and can be handed to setByteWriter as it
// is.
qint64 refuseEveryByte(QSaveFile&, const QByteArray&)
{
    return -1;
}

// Root may write a file without write permission, so the file is made immutable as well.
bool makeReadOnly(const QString& path)
{
    // Dropping the write permission is enough for an ordinary user. If the file still counts as
    // writable, chattr sets the immutable flag, which needs privileges and a file system that
    // knows it. The last check reports whether either way worked, so the caller can skip the test
    // instead of failing it.
    QFile::setPermissions(path, QFileDevice::ReadOwner | QFileDevice::ReadGroup);
    if (QFileInfo(path).isWritable())
        QProcess::execute(QStringLiteral("chattr"), {QStringLiteral("+i"), path});
    return !QFileInfo(path).isWritable();
}

// The immutable flag has to go first, since an immutable file refuses a change of permissions too.
// The exit code of chattr is ignored because the flag may not have been set at all. Without this
// call the temporary directory could not delete an immutable file.
void makeWritable(const QString& path)
{
    QProcess::execute(QStringLiteral("chattr"), {QStringLiteral("-i"), path});
    QFile::setPermissions(path, QFileDevice::ReadOwner | QFileDevice::WriteOwner);
}

// What a page shows after an open: every row and the document settings the project carries.
struct OpenedProject {
    QList<SubtitleDialog> rows;
    QList<QStringList> fields; // the event fields as their users read them: as text
    // The torder of each row, in row order, so that a difference in numbering shows even when the
    // texts agree.
    QList<int> orders;
    SubtitleData info;
    QStringList partIds;
};

// Collects what one open left in the model and the project data into plain values, so that two
// opens can be compared field by field. An absent event field and an empty one both become an
// empty text, and a number equals its written form, so 0 and "0" do not count as a difference.
OpenedProject opened(const MemoryModel& model, ProjectData& data)
{
    OpenedProject result;
    result.rows = model.lines();
    for (const SubtitleDialog& row : result.rows) {
        QStringList texts;
        for (const char* name :
             {"Layer", "Style", "Name", "MarginL", "MarginR", "MarginV", "Effect"})
            texts << row.assFields.value(name).toString();
        result.fields << texts;
        result.orders << row.torder;
    }
    result.info = model.documentInfo();
    for (const ProjectPart& part : data.parts())
        result.partIds << QString::number(part.id);
    return result;
}

} // namespace

// Qt Test runs init before and cleanup after each test function, and again for each row of a
// function that has a matching _data slot. A failed QVERIFY or QCOMPARE returns from the function
// at once, so clean-up that must happen belongs in cleanup or before the first check.
class TestProjectManage : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void importsSubtitleAsProject();
    void importsEbuStlAsProject();
    void autosaveCopyIsOfferedAndDeletedOnSave();
    void earlierStageProjectIsHandedOver();
    void badInputChangesNothing_data();
    void badInputChangesNothing();
    void corruptProjectKeepsLanguagePair();
    void createProjectInsertsBlankLines();
    void createAssProjectTakesDefaultScript();
    void assProjectsTakeTheChosenTemplate();
    void failedWriteKeepsOldFile();
    void saveOntoFullDiskSaysSo();
    void astralTextIsWrittenWhole_data();
    void astralTextIsWrittenWhole();
    void longProjectIsWrittenWhole();
    void readOnlyFolderKeepsOldFile();
    void existingProjectIsOffered();
    void projectMustBeCreatedFirst();
    void projectPathAlwaysGetsProjectFormat();
    void emptyFirstPartStillSaves();
    void refusedProjectWriteOpensNothing_data();
    void refusedProjectWriteOpensNothing();
    void failedBackupWriteIsReported();
    void handOverKeepsOpenProjectStage();
    void failedOpenKeepsProjectStage();
    void importReadsTheFileAsTheDialogLeftIt_data();
    void importReadsTheFileAsTheDialogLeftIt();
    void importedDocumentIsTheWrittenProject_data();
    void importedDocumentIsTheWrittenProject();
    void assProjectsKeepLineStylesAndTexts();
    void assCommentsAndActorsReachTheProjectAndBack();
    void rightToLeftTextsAreWrappedForThePage();
    void frameRateQuestionStartsFromTheVideo();
    void sequenceOfEdiusTitlesGivesTheirTexts();
    void existingProjectIsComparedWithTheOpenedSequence();

private:
    ProjectManage* makeManager(int stage = 2);
    QString importedProject();
    void writeTitleSequence(const QStringList& texts);

    // The manager holds plain pointers to the data, the model, the host and the two paths. It is
    // declared last so that it is destroyed first, while everything it points to still exists.
    std::unique_ptr<QTemporaryDir> m_dir;
    std::unique_ptr<ProjectData> m_data;
    std::unique_ptr<MemoryModel> m_model;
    FakeHost m_host;
    // The path of the open file, shared with the manager through a pointer. The manager writes it
    // on opening, and a test can assign to it to send the next save elsewhere.
    QString m_current;
    QString m_video;
    std::unique_ptr<ProjectManage> m_manager;
};

// Sets up a folder with movie.srt, a file of two lines, and a host that accepts the import and
// places the project at movie.zvuml beside it. Assigning a new FakeHost drops the answers, records
// and hooks of the test before. The global language pair is reset as well, because the settings
// object is shared by the whole process.
void TestProjectManage::init()
{
    m_dir = std::make_unique<QTemporaryDir>();
    m_data = std::make_unique<ProjectData>();
    m_model = std::make_unique<MemoryModel>();
    m_host = FakeHost();
    m_host.import.codecName = QStringLiteral("UTF-8");
    m_host.import.languages = TranslationProperty{3, 16, true, false};
    m_host.import.projectFilePath = m_dir->filePath(QStringLiteral("movie.zvuml"));
    m_current.clear();
    m_video.clear();
    GlobalSettings::instance()->translationProperty = TranslationProperty{};
    QFile::copy(QFINDTESTDATA("../data/project/movie.srt"), m_dir->filePath("movie.srt"));
}

// The byte writer is static, so a test that fails before restoring it would make later tests fail
// too. The manager goes before init replaces the data and the model it points to.
void TestProjectManage::cleanup()
{
    ProjectManage::setByteWriter({});
    m_manager.reset();
}

// Replaces the manager but keeps the data, the model and the host, so a second manager in a test
// starts with the rows the first one left. The earlier manager is deleted by the assignment, and
// pointers returned before are no longer valid. Stage -1 stands for a page without a stage.
ProjectManage* TestProjectManage::makeManager(int stage)
{
    m_manager = std::make_unique<ProjectManage>(m_data.get(), m_model.get(), &m_current, &m_video,
                                                nullptr, false, stage, &m_host);
    return m_manager.get();
}

// Imports movie.srt through the fake dialog and gives the path of the written project, or an empty
// string if the import failed, which the caller has to check. The manager stays in m_manager with
// the project open, ready for a save.
QString TestProjectManage::importedProject()
{
    ProjectManage* manager = makeManager();
    if (!manager->openProject(m_dir->filePath("movie.srt"), false))
        return {};
    return m_host.import.projectFilePath;
}

// The base case the other tests vary: the subtitle is read, written as a project, and the project,
// not the subtitle, becomes the current file. The language pair chosen in the dialog must reach
// both the global settings and the document in the model.
void TestProjectManage::importsSubtitleAsProject()
{
    ProjectManage* manager = makeManager();
    QSignalSpy current(manager, &ProjectManage::setCurrentSubtitleFile);
    QSignalSpy opened(manager, &ProjectManage::projectOpened);
    QVERIFY(manager->openProject(m_dir->filePath("movie.srt"), false));

    const QString project = m_host.import.projectFilePath;
    const QByteArray bytes = readAll(project);
    // The three bytes are the UTF-8 byte order mark. A project starts with it, directly followed
    // by the XML declaration.
    QVERIFY(bytes.startsWith("\xEF\xBB\xBF<?xml"));
    // The name under which stage 2, the default of makeManager, is stored in a project.
    QVERIFY(bytes.contains("SubtitleEdit"));
    // The signal may be sent more than once during an open, so the last value is the one that
    // counts.
    QCOMPARE(current.last().first().toString(), project);
    QCOMPARE(m_current, project);
    QCOMPARE(opened.count(), 1);
    QCOMPARE(m_model->rowCount(), 2);
    QCOMPARE(m_model->dialogAt(1).end, 5000);
    QCOMPARE(GlobalSettings::instance()->translationProperty, m_host.import.languages);
    QCOMPARE(m_model->documentInfo().languages, m_host.import.languages);
    QVERIFY(manager->isProjectOpen());
    QVERIFY(m_host.informations.isEmpty());
}

// The binary file is read from its bytes, not as text.
void TestProjectManage::importsEbuStlAsProject()
{
    SubtitleData subtitles;
    // Start times in milliseconds; each cue lasts one second, giving 1000 to 2000 and 3000 to
    // 4000. EBU STL stores times in whole frames, and whole seconds fall on a frame, so the times
    // come back exactly.
    const std::pair<int, const char*> lines[] = {{1000, "Hello"}, {3000, "World"}};
    for (const auto& [start, text] : lines) {
        SubtitleDialog dialog;
        dialog.start = start;
        dialog.end = start + 1000;
        dialog.ext.original = QString::fromLatin1(text);
        subtitles.primaryPart.dialogs.append(dialog);
    }
    QByteArray bytes;
    Ebu3264Parser().write(subtitles, bytes, 0);
    QFile file(m_dir->filePath("movie.stl"));
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(bytes);
    file.close();

    ProjectManage* manager = makeManager();
    QVERIFY(manager->openProject(file.fileName(), false));
    QCOMPARE(m_model->rowCount(), 2);
    QCOMPARE(m_model->dialogAt(0).ext.original, QStringLiteral("Hello"));
    QCOMPARE(m_model->dialogAt(1).start, 3000);
    QCOMPARE(m_model->dialogAt(1).end, 4000);
    QVERIFY(readAll(m_host.import.projectFilePath).contains("World"));
}

// When an autosave copy lies beside the project and the user agrees, its content is opened under
// the project's own name. The content then differs from what was last saved, so the project counts
// as modified until a save writes it to the project file and removes the copy.
void TestProjectManage::autosaveCopyIsOfferedAndDeletedOnSave()
{
    const QString project = importedProject();
    QVERIFY(!project.isEmpty());
    const QString copy = project + ProjectManage::kAutoSaveSuffix;
    QVERIFY(QFile::copy(project, copy));

    ProjectManage* manager = makeManager();
    QSignalSpy modified(manager, &ProjectManage::setProjectModified);
    // Drops whatever the import above recorded, so that the comparison below sees the questions of
    // this open and no others.
    m_host.questions.clear();
    QVERIFY(manager->openProject(project, false));
    QCOMPARE(m_host.questions, QStringList{"Temp file found, use it?"});
    QCOMPARE(modified.last().first().toBool(), true);
    QCOMPARE(m_current, QDir::toNativeSeparators(project));
    QCOMPARE(m_data->modifiedLogSize(), 1);
    QCOMPARE(m_data->projectFilePath(), QDir::toNativeSeparators(project));

    // An empty path saves to the current file, which is the project and not the autosave copy.
    QVERIFY(manager->saveToLocal(QString(), false));
    QVERIFY(!QFile::exists(copy));
    QCOMPARE(modified.last().first().toBool(), false);
    QVERIFY(readAll(project).startsWith("\xEF\xBB\xBF"));
}

// A project of stage 0 opened on a page of stage 2 is passed on by a signal with its stage and
// path. This page must stay as it was: no rows, no current file, no open project and no change on
// disk.
void TestProjectManage::earlierStageProjectIsHandedOver()
{
    SubtitleData document;
    document.format = 6;
    document.primaryPart.dialogs << line(0, 1000, "x");
    const QString path = m_dir->filePath("dictation.zvuml");
    // The numbers are the stage, here 0, and the format, here 6 for a project. The last argument
    // demands at least one line, so that an empty document is refused.
    QVERIFY(ProjectManage::writeDocumentAs(document, path, 0, 6, TranslationProperty{}, true));
    const auto before = snapshot(m_dir->path());

    ProjectManage* manager = makeManager(2);
    QSignalSpy handOver(manager, &ProjectManage::pengdingOpenOtherStageZVUML);
    // Handing the project over counts as success, so the return value alone does not tell that
    // this page opened anything.
    QVERIFY(manager->openProject(path, false));
    QCOMPARE(handOver.count(), 1);
    QCOMPARE(handOver.first().at(0).toInt(), 0);
    QCOMPARE(handOver.first().at(1).toString(), path);
    QCOMPARE(m_model->rowCount(), 0);
    QVERIFY(m_current.isEmpty());
    QVERIFY(!manager->isProjectOpen());
    QCOMPARE(snapshot(m_dir->path()), before);

    // A page without a stage opens it.
    ProjectManage* noStage = makeManager(-1);
    QSignalSpy noHandOver(noStage, &ProjectManage::pengdingOpenOtherStageZVUML);
    QVERIFY(noStage->openProject(path, false));
    QCOMPARE(noHandOver.count(), 0);
    QCOMPARE(m_model->rowCount(), 1);
}

// Each row names an input that must be refused. Empty bytes mean that no file is written, and an
// empty message means that the user is told nothing.
void TestProjectManage::badInputChangesNothing_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<bool>("acceptImport");
    QTest::addColumn<QString>("codec");
    QTest::addColumn<QString>("message");

    QTest::newRow("missing") << "none.srt" << QByteArray() << true << "UTF-8" << QString();
    QTest::newRow("directory") << "folder.srt" << QByteArray() << true << "UTF-8" << QString();
    // The length is given because the bytes begin with zeros, at which a plain C string would end:
    // four bytes and the eight letters make 12. The literal is split after \x18 because the f that
    // follows is a hexadecimal digit and would be read as part of the escape.
    QTest::newRow("video") << "clip.mp4" << QByteArray("\0\0\0\x18" "ftypmp42", 12) << false
                           << "UTF-8" << QString();
    QTest::newRow("corrupt project")
        << "corrupt.zvuml" << readAll(QFINDTESTDATA("../data/project/corrupt.zvuml")) << true
        << "UTF-8" << "Sorry, the project file is corrupted, parse failed.";
    // A codec name nobody knows gives no text and so no lines, and the project write is refused
    // for want of lines.
    QTest::newRow("unknown encoding")
        << "movie2.srt" << readAll(QFINDTESTDATA("../data/project/movie.srt")) << true
        << "No-Such-Codec" << kWriteFailed;
    // A file without a cue is refused with the message of its format.
    QTest::newRow("SubViewer without a cue") << "notes.sbv" << QByteArray("\n\nhello\n") << true
                                             << "UTF-8"
                                             << "Not a SubViewer file: no subtitle found.";
    // The general block is 1024 bytes long. The text has 11 characters, and 1014 spaces bring it
    // to 1025, one byte more than the block and too little for a subtitle.
    QTest::newRow("EBU STL of a general block and a byte")
        << "empty.stl" << QByteArray("850STL25.01") + QByteArray(1014, ' ') << true << "UTF-8"
        << "Not a Tech 3264 (EBU STL) file: no subtitle found.";
}

void TestProjectManage::badInputChangesNothing()
{
    QFETCH(QString, name);
    QFETCH(QByteArray, bytes);
    QFETCH(bool, acceptImport);
    QFETCH(QString, codec);
    QFETCH(QString, message);

    const QString path = m_dir->filePath(name);
    if (name.startsWith("folder"))
        QVERIFY(QDir().mkpath(path));
    else if (!bytes.isEmpty())
        QVERIFY(ProjectManage::writeBytes(path, bytes));
    m_host.acceptImport = acceptImport;
    m_host.import.codecName = codec;
    m_host.import.projectFilePath = m_dir->filePath("out.zvuml");
    // Taken once the input is in place, so any difference later comes from the manager: a project,
    // a temporary file or a changed input.
    const auto before = snapshot(m_dir->path());

    ProjectManage* manager = makeManager();
    QVERIFY(!manager->openProject(path, false));
    QCOMPARE(snapshot(m_dir->path()), before);
    QCOMPARE(m_host.informations, message.isEmpty() ? QStringList() : QStringList{message});
    QVERIFY(m_current.isEmpty());
    QCOMPARE(m_model->rowCount(), 0);
}

// The language pair of a project may be published only once the project has been parsed. The pair
// set here must survive the failed read, and the pages must not be told to update their lock
// setting.
void TestProjectManage::corruptProjectKeepsLanguagePair()
{
    const TranslationProperty pair{5, 2, false, false};
    GlobalSettings::instance()->translationProperty = pair;
    ProjectManage* manager = makeManager();
    int locks = 0;
    connect(manager, &ProjectManage::updateLockSetting, this, [&locks] { ++locks; });
    QVERIFY(!manager->readSubtitleFile(QFINDTESTDATA("../data/project/corrupt.zvuml"),
                                       QString(), nullptr, 6, false));
    QCOMPARE(GlobalSettings::instance()->translationProperty, pair);
    QCOMPARE(locks, 0);
}

// The blank lines are added behind the existing ones and start where the last line ends. With a
// line ending at 5000 and three blanks of 10000 each they run from 5000 to 15000, 15000 to 25000
// and 25000 to 35000. The blank text goes into the translation and the original stays empty.
void TestProjectManage::createProjectInsertsBlankLines()
{
    ProjectManage* manager = makeManager(-1);
    m_model->insertDialog(0, line(1000, 5000, "first"), false, "-1");
    const QString path = m_dir->filePath("new.zvuml");
    QSignalSpy created(manager, &ProjectManage::projectCreated);
    manager->createProject(path, QString(), 0, 0, 16, 3, -1);

    QCOMPARE(m_model->rowCount(), 4);
    for (int i = 1; i <= 3; ++i) {
        const SubtitleDialog blank = m_model->dialogAt(i);
        QCOMPARE(blank.ext.translation, QString("blank time axis %1").arg(i));
        QVERIFY(blank.ext.original.isEmpty());
        QCOMPARE(blank.start, 5000 + (i - 1) * 10000);
        QCOMPARE(blank.end, blank.start + 10000);
    }
    QCOMPARE(created.count(), 1);
    QCOMPARE(created.first().first().toInt(), 1);
    // The manager was made without a stage; creating the project gives it stage 2, and the file
    // must carry the same stage.
    QCOMPARE(manager->projectStage(), 2);
    QCOMPARE(ZvuParser::readStage(path), QString("SubtitleEdit"));
    QVERIFY(readAll(path).startsWith("\xEF\xBB\xBF"));
    QCOMPARE(m_data->partCount(), 1);

    // An empty table with no blank lines still gives a project file.
    m_model->clear(0);
    const QString empty = m_dir->filePath("empty.zvuml");
    manager->createProject(empty, QString(), 0, 0, 16, 0, -1);
    QVERIFY(readAll(empty).startsWith("\xEF\xBB\xBF<?xml"));
}

// Sub type 1 is ASS. With no template named, the document takes a built-in script with a Default
// style. Reading it from the model shows that the open document has the script, not just the file.
void TestProjectManage::createAssProjectTakesDefaultScript()
{
    ProjectManage* manager = makeManager(-1);
    m_model->insertDialog(0, line(1000, 5000, "first"), false, "-1");
    manager->createProject(m_dir->filePath("styled.zvuml"), QString(), 1, 0, 16, 0, -1);

    const SubtitleData document = m_model->documentInfo();
    QCOMPARE(document.subType, 1);
    QCOMPARE(document.scriptInfo.value("ScaledBorderAndShadow").toString(), QString("yes"));
    SubCtx::SubtitleStyle style;
    QVERIFY(document.findStyle("Default", style));
    QCOMPARE(style.value("Fontname").toString(), QString("Arial"));
    QCOMPARE(style.value("MarginV").toInt(), 15);
}

void TestProjectManage::assProjectsTakeTheChosenTemplate()
{
    SubtitleData blue;
    QVERIFY(AssStyleManager::instance()->templateData("Blue", blue));
    // Shared by the project created from the table and the one created from a subtitle file. A
    // failed QCOMPARE in here leaves the lambda, not the test: the test is marked as failed but
    // goes on.
    const auto checkBlue = [&blue](const SubtitleData& document) {
        QCOMPARE(document.subType, 1);
        QCOMPARE(document.styles, blue.styles);
        QCOMPARE(document.customInfo.value("OriginalTextStyle").toString(), QString("原文字幕"));
        QCOMPARE(document.customInfo.value("TranslationTextStyle").toString(), QString("译文字幕"));
        QCOMPARE(document.scriptInfo.value("PlayResY").toString(), QString("288"));
    };

    ProjectManage* manager = makeManager(-1);
    m_model->insertDialog(0, line(1000, 5000, "first"), false, "-1");
    manager->createProject(m_dir->filePath("blue.zvuml"), "Blue", 1, 0, 16, 0, -1);
    checkBlue(m_model->documentInfo());
    // The line has a translation and no original, so it takes the template's style for
    // translations.
    QCOMPARE(m_model->dialogAt(0).assFields.value("Style").toString(), QString("译文字幕"));

    const QString imported = m_dir->filePath("imported.zvuml");
    QVERIFY(manager->createProjectFromSubtitle(m_dir->filePath("movie.srt"), "UTF-8", imported, 1,
                                               "Blue"));
    // The second project is parsed again from its file, so the styles and script values are shown
    // to have been written and not just held in memory.
    SubtitleData document;
    std::unique_ptr<SubtitleParserBase> reader(SubtitleParserBase::create(6));
    // The parser from create belongs to the caller; format 6 gives the project parser.
    QVERIFY(reader->parse(QString::fromUtf8(readAll(imported)), document));
    checkBlue(document);
}

// A write goes to a QSaveFile, which replaces the target only on commit. A write that falls short
// must therefore leave the old bytes in place, both for a direct call and for the save command.
void TestProjectManage::failedWriteKeepsOldFile()
{
    SubtitleData document;
    document.primaryPart.dialogs << line(0, 1000, "old");
    const QString path = m_dir->filePath("kept.srt");
    QVERIFY(ProjectManage::writeDocumentAs(document, path, 2, 0, TranslationProperty{}, true));
    const QByteArray before = readAll(path);

    // A disk that fills up halfway through, and one that refuses every byte.
    const QList<ProjectManage::ByteWriter> failing = {
        [](QSaveFile& file, const QByteArray& bytes) { return file.write(bytes.left(3)); },
        [](QSaveFile&, const QByteArray&) { return qint64(-1); }};
    document.primaryPart.dialogs << line(2000, 3000, "new");
    for (const ProjectManage::ByteWriter& writer : failing) {
        ProjectManage::setByteWriter(writer);
        QVERIFY(!ProjectManage::writeDocumentAs(document, path, 2, 0, TranslationProperty{}, true));
        QCOMPARE(readAll(path), before);
    }
    ProjectManage::setByteWriter({});

    // A document without lines is refused when lines are required.
    QVERIFY(!ProjectManage::writeDocumentAs(SubtitleData(), path, 2, 0, TranslationProperty{},
                                            true));
    QCOMPARE(readAll(path), before);

    // The save command reports the failure and keeps the project modified.
    const QString project = importedProject();
    QVERIFY(!project.isEmpty());
    const QByteArray projectBefore = readAll(project);
    // Set after the import, which has to be able to write the project.
    ProjectManage::setByteWriter([](QSaveFile&, const QByteArray&) { return qint64(-1); });
    m_host.savePath = QString(""); // no other file chosen
    QSignalSpy status(m_manager.get(), &ProjectManage::showStatusMessage);
    QSignalSpy notify(m_manager.get(), &ProjectManage::showNotifyMessage);
    QVERIFY(!m_manager->saveToLocal(QString(), false));
    QCOMPARE(status.last().first().toString(), QString("Save subtitles to local failed"));
    QCOMPARE(notify.count(), 1);
    QCOMPARE(readAll(project), projectBefore);
}

void TestProjectManage::saveOntoFullDiskSaysSo()
{
    // Needs a real file system of limited size, because the wording of the message depends on the
    // disk truly having no room.
    FullDisk disk(m_dir->filePath("disk"));
    if (!disk.mounted())
        QSKIP("A small disk of its own could not be mounted here: neither root nor a user namespace may mount");
    const QString project = importedProject();
    QVERIFY(!project.isEmpty());
    // The manager reads the current path through its pointer, so this sends the save to the small
    // disk without opening the copy.
    m_current = disk.filePath("full.zvuml");
    QVERIFY(QFile::copy(project, m_current));
    const QByteArray before = readAll(m_current);
    m_host.savePath = QString(""); // no other file chosen
    QSignalSpy status(m_manager.get(), &ProjectManage::showStatusMessage);
    QSignalSpy notify(m_manager.get(), &ProjectManage::showNotifyMessage);

    QVERIFY(disk.fill());
    QVERIFY(!m_manager->saveToLocal(QString(), false));
    // Makes room again before the checks, which may leave the function early.
    disk.empty();
    const QString full("The disk is full: the file was kept as it was before the save.");
    QCOMPARE(status.last().first().toString(), kWriteFailed + " " + full);
    QCOMPARE(notify.last().first().toString(),
             "Save subtitles to local failed, please save another writable file.\n" + full);
    QCOMPARE(readAll(m_current), before);
    // Nothing but the project may remain: a temporary file left by the failed save would show up
    // here.
    QCOMPARE(QDir(m_dir->filePath("disk")).entryList(QDir::Files), QStringList{"full.zvuml"});
    // With room again the same save goes through and says nothing of the disk.
    QVERIFY(m_manager->saveToLocal(QString(), false));
    QCOMPARE(status.last().first().toString(), QString("Save subtitles to local successfully"));
}

void TestProjectManage::astralTextIsWrittenWhole_data()
{
    QTest::addColumn<QString>("lead");

    // Long text is written a piece at a time: at either parity some pair falls where a piece ends.
    QTest::newRow("pairs from an even unit") << QString();
    QTest::newRow("pairs from an odd unit") << QString("x");
}

void TestProjectManage::astralTextIsWrittenWhole()
{
    QFETCH(QString, lead);

    SubtitleData document;
    SubtitleDialog astral = line(0, 1000, QString());
    // Each emoji is one surrogate pair, two UTF-16 units and four bytes in UTF-8, so the text has
    // 3,000,000 units. Without a lead the pairs start at even positions, with "x" at odd ones. A
    // pair cut in two between pieces would be encoded as replacement characters instead of the
    // emoji.
    astral.ext.original = lead + QString("\U0001F600").repeated(1500000);
    document.primaryPart.dialogs << astral;
    const QString path = m_dir->filePath("astral.srt");
    QVERIFY(ProjectManage::writeDocumentAs(document, path, 2, 0, TranslationProperty{}, true));

    const std::unique_ptr<SubtitleParserBase> srt(SubtitleParserBase::create(0));
    // Saving into one string and converting it in a single step gives the expected bytes without
    // any pieces. The check that this text contains the line guards against both sides lacking it
    // alike.
    srt->setTranslationProperty(TranslationProperty{});
    QString text;
    srt->save(document, text, false, false, 0, false, false);
    QVERIFY(text.contains(astral.ext.original));
    QVERIFY(readAll(path) == kUtf8Bom + text.toUtf8());
}

void TestProjectManage::longProjectIsWrittenWhole()
{
    // A project is written a few lines at a time: these make one piece each, in two parts.
    SubtitleData document;
    document.parts << SubtitlePart();
    for (int i = 0; i < 3; ++i) {
        SubtitleDialog wide = line(i * 1000, i * 1000 + 500, QString::number(i));
        wide.ext.original = QString("\U0001F600").repeated(600000);
        (i < 2 ? document.primaryPart.dialogs : document.parts.first().dialogs) << wide;
    }
    const QString path = m_dir->filePath("long.zvuml");
    QVERIFY(ProjectManage::writeDocumentAs(document, path, 1, 6, TranslationProperty{}, true));

    ZvuParser parser;
    // writeDocumentAs was given stage 1, which is stored as Axis. The stage is part of the file,
    // so another name here would make the bytes differ.
    parser.setStage("Axis");
    QString text;
    parser.save(document, text, false, false, 0, false, false);
    QCOMPARE(text.count("<t "), 3);
    QVERIFY(readAll(path) == kUtf8Bom + text.toUtf8());
}

// A folder that refuses new files, for root as well; where root may not mount, the byte writer
// refuses as such a folder would.
void TestProjectManage::readOnlyFolderKeepsOldFile()
{
    QTemporaryDir base;
    // Declared after base and therefore destroyed before it, while the directory that holds the
    // folder still exists.
    ReadOnlyFolder folder(base.filePath("read-only"));
    const QString path = folder.filePath("kept.zvuml");
    SubtitleData document;
    document.primaryPart.dialogs << line(0, 1000, "old");
    // The first version has to be written while the folder still takes new files; it is the
    // content that must survive.
    QVERIFY(ProjectManage::writeDocumentAs(document, path, 2, 6, TranslationProperty{}, true));
    const QByteArray before = readAll(path);
    QVERIFY(!before.isEmpty());
    if (folder.binds())
        QVERIFY(folder.makeReadOnly());
    else
        ProjectManage::setByteWriter([](QSaveFile&, const QByteArray&) { return qint64(-1); });

    document.primaryPart.dialogs << line(2000, 3000, "new");
    QVERIFY(!ProjectManage::writeDocumentAs(document, path, 2, 6, TranslationProperty{}, true));
    // The plain byte write is refused in the same way, and the listing below shows that it leaves
    // no file behind.
    QVERIFY(!ProjectManage::writeBytes(folder.filePath("copy_make.srt"), "1"));
    ProjectManage::setByteWriter({});
    QCOMPARE(readAll(path), before);
    QCOMPARE(QDir(base.filePath("read-only")).entryList(QDir::Files), QStringList{"kept.zvuml"});
}

// The document says format 0, which is SRT, but the path ends in .zvuml. The extension wins, since
// an SRT text under a project's name could not be opened as a project.
void TestProjectManage::projectPathAlwaysGetsProjectFormat()
{
    SubtitleData document;
    document.format = 0;
    document.primaryPart.dialogs << line(0, 1000, "x");
    const QString path = m_dir->filePath("as.zvuml");
    QVERIFY(ProjectManage::writeDocumentFile(document, path, 1, true));
    QVERIFY(readAll(path).startsWith("\xEF\xBB\xBF<?xml"));
    QCOMPARE(ZvuParser::readStage(path), QString("Axis"));
}

// Lines are required here, and the first part has none. The requirement is met by a line in any
// part, so a project whose first part is still empty can be saved.
void TestProjectManage::emptyFirstPartStillSaves()
{
    SubtitleData document;
    document.format = 6;
    SubCtx::SubtitlePart second;
    second.id = "2";
    second.dialogs << line(0, 1000, "later part");
    document.parts << second;
    QVERIFY(ProjectManage::writeDocumentFile(document, m_dir->filePath("task.zvuml"), 2, true));
}

void TestProjectManage::existingProjectIsOffered()
{
    const QString project = importedProject();
    QVERIFY(!project.isEmpty());
    const QByteArray before = readAll(project);
    // A minute into the future, so that the project is newer than the subtitle even where file
    // times are coarse.
    QVERIFY(setModified(project, QDateTime::currentDateTime().addSecs(60)));

    m_host.questions.clear();
    m_host.yesNoCancelAnswer = QMessageBox::Yes;
    ProjectManage* manager = makeManager();
    QVERIFY(manager->openProject(m_dir->filePath("movie.srt"), false));
    QCOMPARE(m_host.questions,
             QStringList{"There is a zvuml file, and the file is newer, open it?"});
    // Opening the existing project must not write it again.
    QCOMPARE(readAll(project), before);
    QCOMPARE(m_current, QDir::toNativeSeparators(project));

    m_host.yesNoCancelAnswer = 0; // Cancel
    QVERIFY(!makeManager()->openProject(m_dir->filePath("movie.srt"), false));
}

// Called with false, the check just tells the user that there is no project. Called with true, it
// offers the new project dialog and creates the project from the answer. Once a project is open it
// succeeds without asking.
void TestProjectManage::projectMustBeCreatedFirst()
{
    ProjectManage* manager = makeManager();
    QVERIFY(!manager->checkProjectCreated(false));
    QCOMPARE(m_host.informations, QStringList{"Please create the project first!"});

    m_host.acceptNewProject = true;
    m_host.newProjectInfo.projectPath = m_dir->filePath("fresh.zvuml");
    m_host.newProjectInfo.lineCount = 2;
    QVERIFY(manager->checkProjectCreated(true));
    QCOMPARE(m_model->rowCount(), 2);
    QVERIFY(manager->checkProjectCreated(false));
    QVERIFY(QFile::exists(m_dir->filePath("fresh.zvuml")));
}

// Crosses two causes of a refused write, a writer that takes no bytes and a read that gives no
// lines, with an older project being there or not.
void TestProjectManage::refusedProjectWriteOpensNothing_data()
{
    QTest::addColumn<bool>("olderProject");
    QTest::addColumn<bool>("fullDisk");
    QTest::addColumn<QString>("codec");

    QTest::newRow("full disk") << false << true << "UTF-8";
    QTest::newRow("full disk, older project") << true << true << "UTF-8";
    QTest::newRow("empty read") << false << false << "No-Such-Codec";
    QTest::newRow("empty read, older project") << true << false << "No-Such-Codec";
}

void TestProjectManage::refusedProjectWriteOpensNothing()
{
    QFETCH(bool, olderProject);
    QFETCH(bool, fullDisk);
    QFETCH(QString, codec);

    const QString project = m_host.import.projectFilePath;
    if (olderProject) {
        SubtitleData old;
        old.format = 6;
        old.primaryPart.dialogs << line(0, 1000, "old project");
        QVERIFY(ProjectManage::writeDocumentAs(old, project, 2, 6, TranslationProperty{}, true));
    }
    const auto before = snapshot(m_dir->path());
    m_host.yesNoCancelAnswer = QMessageBox::No; // rebuild the project from the subtitle
    m_host.import.codecName = codec;
    // Set after the older project has been written, since that write goes through the same byte
    // writer.
    if (fullDisk)
        ProjectManage::setByteWriter(refuseEveryByte);

    ProjectManage* manager = makeManager();
    QSignalSpy opened(manager, &ProjectManage::projectOpened);
    QVERIFY(!manager->openProject(m_dir->filePath("movie.srt"), false));
    QCOMPARE(m_host.informations, QStringList{kWriteFailed});
    // The import must write the project before it shows anything. If it filled the model first, a
    // refused write would leave rows on the page that belong to no file.
    QCOMPARE(opened.count(), 0);
    QVERIFY(!manager->isProjectOpen());
    QVERIFY(m_current.isEmpty());
    QCOMPARE(m_model->rowCount(), 0);
    QCOMPARE(m_data->partCount(), 0);
    QCOMPARE(snapshot(m_dir->path()), before);
}

void TestProjectManage::failedBackupWriteIsReported()
{
    const QString path = m_dir->filePath("movie.srt");
    if (!makeReadOnly(path))
        QSKIP("the file cannot be made read-only here");
    m_host.savePath = m_dir->filePath("copy.srt");
    ProjectManage::setByteWriter(refuseEveryByte);
    ProjectManage* manager = makeManager();
    // The path is passed by reference so that the manager can point it at the backup. When the
    // backup cannot be written it has to keep its old value, or the caller would go on with a file
    // that does not exist.
    QString checked = path;
    const bool writable = manager->checkFileWritable(checked, 0);
    // Comes before the first check, since a failed check returns and would leave a file behind
    // that the temporary directory may be unable to delete.
    makeWritable(path);
    QVERIFY(!writable);
    QCOMPARE(checked, path);
    QCOMPARE(m_host.questions, QStringList{"The file is read only, save to a backup?"});
    QCOMPARE(m_host.informations, QStringList{kWriteFailed});
    QVERIFY(!QFile::exists(m_dir->filePath("copy.srt")));
}

// Looking at a project of another stage must not change the stage of the one that is open. If the
// manager kept stage 0 from the handed over file, the next save would store it in edit.zvuml, and
// this page would then hand over its own project.
void TestProjectManage::handOverKeepsOpenProjectStage()
{
    SubtitleData document;
    document.format = 6;
    document.primaryPart.dialogs << line(0, 1000, "x");
    const QString own = m_dir->filePath("edit.zvuml");
    const QString dictation = m_dir->filePath("dictation.zvuml");
    QVERIFY(ProjectManage::writeDocumentAs(document, own, 2, 6, TranslationProperty{}, true));
    QVERIFY(ProjectManage::writeDocumentAs(document, dictation, 0, 6, TranslationProperty{}, true));

    ProjectManage* manager = makeManager(2);
    QSignalSpy handOver(manager, &ProjectManage::pengdingOpenOtherStageZVUML);
    QVERIFY(manager->openProject(own, false));
    QVERIFY(manager->openProject(dictation, false));
    QCOMPARE(handOver.count(), 1);
    QCOMPARE(manager->projectStage(), 2);

    // The open project is saved with its own stage and opens again on this page.
    QVERIFY(manager->saveToLocal(QString(), false));
    QCOMPARE(ZvuParser::readStage(own), QString("SubtitleEdit"));
    QVERIFY(manager->openProject(own, false));
    QCOMPARE(handOver.count(), 1);
}

// The same rule for an open that fails: stage 1 of the open project stays in force after the
// corrupt file has been refused, and the save writes it back.
void TestProjectManage::failedOpenKeepsProjectStage()
{
    SubtitleData document;
    document.format = 6;
    document.primaryPart.dialogs << line(0, 1000, "x");
    const QString timing = m_dir->filePath("timing.zvuml");
    QVERIFY(ProjectManage::writeDocumentAs(document, timing, 1, 6, TranslationProperty{}, true));
    const QString corrupt = m_dir->filePath("corrupt.zvuml");
    QVERIFY(QFile::copy(QFINDTESTDATA("../data/project/corrupt.zvuml"), corrupt));

    ProjectManage* manager = makeManager(1);
    QVERIFY(manager->openProject(timing, false));
    QCOMPARE(manager->projectStage(), 1);
    QVERIFY(!manager->openProject(corrupt, false));
    QCOMPARE(manager->projectStage(), 1);
    QVERIFY(manager->saveToLocal(QString(), false));
    QCOMPARE(ZvuParser::readStage(timing), QString("Axis"));
}

void TestProjectManage::importReadsTheFileAsTheDialogLeftIt_data()
{
    QTest::addColumn<int>("original");
    QTest::addColumn<QString>("codec");
    QTest::addColumn<bool>("edited");
    QTest::addColumn<QString>("expected");

    // The two bytes C3 A9 are one letter in UTF-8 and two in Latin-1, so the expected text tells
    // which character set the import really used.
    const QString cafe = QString::fromUtf8("caf\xC3\xA9");
    const QString latin = QString::fromLatin1("caf\xC3\xA9");
    QTest::newRow("pair of the preview, detected set") << 0 << "UTF-8" << false << cafe;
    QTest::newRow("other pair, detected set") << 3 << "UTF-8" << false << cafe;
    // An empty name leaves the character set to be detected, which finds UTF-8 again.
    QTest::newRow("set detected again") << 3 << "" << false << cafe;
    QTest::newRow("pair of the preview, other set") << 0 << "ISO-8859-1" << false << latin;
    QTest::newRow("other pair, other set") << 3 << "ISO-8859-1" << false << latin;
    QTest::newRow("pair of the preview, edited meanwhile") << 0 << "UTF-8" << true << "tease";
    QTest::newRow("other pair, edited meanwhile") << 3 << "UTF-8" << true << "tease";
}

// The project holds the file's text as the dialog's character set reads it when the dialog
// closes, whatever the preview read before.
void TestProjectManage::importReadsTheFileAsTheDialogLeftIt()
{
    QFETCH(int, original);
    QFETCH(QString, codec);
    QFETCH(bool, edited);
    QFETCH(QString, expected);

    const QString path = m_dir->filePath("cafe.srt");
    const QByteArray cue = "1\r\n00:00:01,000 --> 00:00:02,000\r\n";
    // The text is five bytes, three letters and the two bytes of the accented one, just as many as
    // "tease". A check of the file size would therefore miss the edit.
    QVERIFY(ProjectManage::writeBytes(path, cue + "caf\xC3\xA9\r\n"));
    // As many bytes as before: only the bytes themselves tell the edit.
    if (edited)
        m_host.whileImporting = [path, cue] {
            QVERIFY(ProjectManage::writeBytes(path, cue + "tease\r\n"));
        };
    m_host.import.codecName = codec;
    m_host.import.languages = TranslationProperty{original, 16, true, false};

    ProjectManage* manager = makeManager();
    QVERIFY(manager->openProject(path, false));
    // The dialog is offered the detected character set in every row, whatever it answers
    // afterwards.
    QCOMPARE(m_host.offeredCodec, QString("UTF-8"));
    QCOMPARE(m_model->rowCount(), 1);
    QCOMPARE(SubCtx::joinTexts(m_model->dialogAt(0).ext, true), expected);
}

void TestProjectManage::importedDocumentIsTheWrittenProject_data()
{
    QTest::addColumn<bool>("ass");
    QTest::addColumn<int>("original");
    QTest::addColumn<int>("translation");

    QTest::newRow("srt, pair of the preview") << false << 0 << 16;
    QTest::newRow("srt, other pair") << false << 3 << 16;
    QTest::newRow("ass, without translation") << true << 0 << -1;
}

// An import shows its document right after writing the project. This opens the written file in a
// second manager and demands the same result, so nothing on the page may depend on values that the
// file does not hold.
void TestProjectManage::importedDocumentIsTheWrittenProject()
{
    QFETCH(bool, ass);
    QFETCH(int, original);
    QFETCH(int, translation);

    m_host.import.assSelected = ass;
    m_host.import.languages = TranslationProperty{original, translation, true, false};
    ProjectManage* manager = makeManager();
    SubtitleData shown;
    connect(manager, &ProjectManage::subtitlePostOpenEvent, this,
            [&shown](const SubtitleData& document) { shown = document; });
    QVERIFY(manager->openProject(m_dir->filePath("movie.srt"), false));
    const OpenedProject imported = opened(*m_model, *m_data);
    const QString project = m_host.import.projectFilePath;

    // The second reader gets its own data, model and current path, so that nothing from the import
    // can leak into the comparison. They are declared before the reader and outlive it.
    ProjectData reopenedData;
    MemoryModel reopenedModel;
    QString current;
    ProjectManage reader(&reopenedData, &reopenedModel, &current, &m_video, nullptr, false, 2,
                         &m_host);
    SubtitleData reread;
    connect(&reader, &ProjectManage::subtitlePostOpenEvent, this,
            [&reread](const SubtitleData& document) { reread = document; });
    QVERIFY(reader.openProject(project, false));
    const OpenedProject reopened = opened(reopenedModel, reopenedData);

    QCOMPARE(imported.rows, reopened.rows);
    QCOMPARE(imported.fields, reopened.fields);
    QCOMPARE(imported.orders, reopened.orders);
    QCOMPARE(imported.partIds, reopened.partIds);
    QCOMPARE(imported.info.languages, reopened.info.languages);
    QCOMPARE(imported.info.subType, reopened.info.subType);
    QCOMPARE(imported.info.format, reopened.info.format);
    QCOMPARE(imported.info.styles, reopened.info.styles);
    QCOMPARE(imported.info.scriptInfo, reopened.info.scriptInfo);
    QCOMPARE(imported.info.customInfo, reopened.info.customInfo);
    QCOMPARE(imported.info.charset, reopened.info.charset);
    QCOMPARE(imported.info.version, reopened.info.version);
    QCOMPARE(imported.info.srtMeta, reopened.info.srtMeta);
    QCOMPARE(m_data->projectFilePath(), reopenedData.projectFilePath());
    QCOMPARE(m_current, current);
    QCOMPARE(shown.version, reread.version);
    QCOMPARE(shown.primaryPart.dialogs, reread.primaryPart.dialogs);
}

// In ASS, {\r switches the style within a line, which lets both languages share one event. Such a
// tag belongs to the stored script; the rows on the page must hold the two texts apart and without
// it. This is checked for a created project, including its blank line, and for an import.
void TestProjectManage::assProjectsKeepLineStylesAndTexts()
{
    ProjectManage* manager = makeManager(-1);
    SubtitleDialog first = line(1000, 5000, "first");
    first.ext.original = QStringLiteral("premier");
    m_model->insertDialog(0, first, false, "-1");
    manager->createProject(m_dir->filePath("styled.zvuml"), QString(), 1, 0, 16, 1, -1);
    QCOMPARE(m_model->rowCount(), 2);
    for (const SubtitleDialog& row : m_model->lines()) {
        QCOMPARE(row.assFields.value("Style").toString(), QString("Default"));
        QVERIFY(!row.ext.original.contains("{\\r"));
        QVERIFY(!row.ext.translation.contains("{\\r"));
    }
    QCOMPARE(m_model->dialogAt(0).ext.original, QString("premier"));

    // An import as ASS with a style template.
    m_host.import.assSelected = true;
    m_host.import.styleTemplate = QStringLiteral("Bilingual");
    // The second manager works on the same model, and the open replaces the two rows there instead
    // of adding to them.
    QVERIFY(makeManager()->openProject(m_dir->filePath("movie.srt"), false));
    QCOMPARE(m_model->rowCount(), 2);
    QCOMPARE(m_model->documentInfo().subType, 1);
    for (const SubtitleDialog& row : m_model->lines()) {
        QCOMPARE(row.assFields.value("Style").toString(), QString("Default"));
        QVERIFY(!row.ext.original.contains("{\\r"));
        QVERIFY(!row.ext.translation.contains("{\\r"));
    }
}

// A typesetter's script opened as a project: its Comment events and actors are kept in the
// project file and written back into the script.
void TestProjectManage::assCommentsAndActorsReachTheProjectAndBack()
{
    const QString script = m_dir->filePath("typeset.ass");
    QFile file(script);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write("[Script Info]\nScriptType: v4.00+\n\n[Events]\n"
               "Format: Layer, Start, End, Style, Name, MarginL, MarginR, MarginV, Effect, Text\n"
               "Comment: 0,0:00:00.00,0:00:01.00,Default,Mara,0,0,0,,check the sign\n"
               "Dialogue: 0,0:00:01.00,0:00:02.00,Default,Jon,0,0,0,,Hello\n");
    file.close();
    m_host.import.assSelected = true;
    QVERIFY(makeManager()->openProject(script, false));
    QVERIFY(readAll(m_host.import.projectFilePath).contains("check the sign"));

    // Opened a second time from the project file, so what is written below has passed through the
    // file and not just through the import.
    QVERIFY(makeManager()->openProject(m_host.import.projectFilePath, false));
    SubtitleData document;
    m_model->subtitleData(document, {});
    QString written;
    // Format 1 is ASS. The temporary pointer lives until the end of the full statement, so the
    // parser still exists while save runs.
    std::unique_ptr<SubtitleParserBase>(SubtitleParserBase::create(1))
        ->save(document, written, false, false, 0, false, false);
    QVERIFY2(written.contains("Comment: 0,0:00:00.00,0:00:01.00,Default,Mara,0,0,0,,check the "
                              "sign\r\nDialogue: 0,0:00:01.00,0:00:02.00,Default,Jon,"),
             qPrintable(written));
}

// The signal for the page carries a document whose Arabic text is wrapped in direction marks,
// while the model keeps the plain text. Marks in the model would end up in the saved file.
void TestProjectManage::rightToLeftTextsAreWrappedForThePage()
{
    SubtitleData document;
    document.format = 6;
    document.languages = TranslationProperty{54, 16, true, false};
    SubtitleDialog arabic = line(0, 1000, QStringLiteral("中文"));
    arabic.ext.original = QString::fromUtf8("{\\i1}مرحبا");
    document.primaryPart.dialogs << arabic;
    const QString path = m_dir->filePath("arabic.zvuml");
    QVERIFY(ProjectManage::writeDocumentAs(document, path, 2, 6, document.languages, true));

    ProjectManage* manager = makeManager();
    SubtitleData copy;
    connect(manager, &ProjectManage::subtitlePostOpenEvent, this,
            [&copy](const SubtitleData& document) { copy = document; });
    QVERIFY(manager->openProject(path, false));
    // U+202B opens a right-to-left run and U+202C closes it. The marks go behind the {\i1} tag,
    // around the visible text alone.
    QCOMPARE(copy.primaryPart.dialogs.at(0).ext.original,
             QString::fromUtf8("{\\i1}\u202Bمرحبا\u202C"));
    QCOMPARE(copy.primaryPart.dialogs.at(0).ext.translation, QStringLiteral("中文"));
    QCOMPARE(m_model->dialogAt(0).ext.original, arabic.ext.original);
}

void TestProjectManage::frameRateQuestionStartsFromTheVideo()
{
    if (!mediaToolsPresent({"ffmpeg", "ffprobe"}))
        QSKIP("ffmpeg is not installed");
    m_video = m_dir->filePath("clip.mp4");
    QVERIFY(makeLavfiMedia(m_video, {"-f", "lavfi", "-i", "testsrc2=d=1:s=160x120:r=30"}));
    const QString microDvd = m_dir->filePath("movie.sub");
    // MicroDVD counts in frames and needs a rate to become times: at 30 frames a second the cues
    // run from 0 to 1 second and from 1.5 to 3 seconds.
    QVERIFY(ProjectManage::writeBytes(microDvd, "{0}{30}Hello\n{45}{90}There\n"));
    QCOMPARE(SubtitleParserBase::detectFormat(microDvd), 8);

    QVERIFY(!makeManager()->openProject(microDvd, false));
    // Asked once, with the rate of the clip in m_video. The fake host declines the question, which
    // is why the open above fails.
    QCOMPARE(m_host.offeredFrameRates, QList<double>{30.0});
}

// A sequence of two title files beside the clips that name them.
void TestProjectManage::writeTitleSequence(const QStringList& texts)
{
    const QDomDocument titleTemplate = EdiusTitleWriter::loadTemplate();
    QByteArrayList paths;
    QVERIFY(QDir(m_dir->path()).mkdir(QStringLiteral("titles-etl")));
    for (int i = 0; i < texts.size(); ++i) {
        EdiusTitleWriter title;
        title.frameSize = QSize(1920, 1080);
        title.text = texts.at(i);
        title.laidOutLines = QStringList{QString(texts.at(i)).remove(QLatin1Char(' '))};
        // Numbers are padded to four digits, so the first file is titles0001.etl. The path is
        // relative and goes into the sequence as it is, which works because titles.xml is saved in
        // the folder that holds titles-etl.
        const QString path = QStringLiteral("titles-etl/titles%1.etl").arg(i + 1, 4, 10, QLatin1Char('0'));
        Common::writeTextFile(m_dir->filePath(path), title.write(titleTemplate), QStringLiteral("UTF-16"));
        paths << path.toUtf8();
    }
    // Starts and ends are given in frames at 25 a second: frames 25 to 50 are 1000 to 2000
    // milliseconds, and 75 to 100 are 3000 to 4000. The lists have two entries, so the caller has
    // to pass exactly two texts.
    const QByteArray xml = V5XmemlParser::writeTitleFileXmeml(paths, "titles", {"25", "75"},
                                                              {"50", "100"}, {"26", "26"}, "1920",
                                                              "1080", 25);
    QVERIFY(Common::writeFile(m_dir->filePath(QStringLiteral("titles.xml")), xml));
}

// The clips name title files beside the sequence; each line takes its file's text.
void TestProjectManage::sequenceOfEdiusTitlesGivesTheirTexts()
{
    const QStringList texts{QStringLiteral("First title"), QStringLiteral("第二个标题")};
    writeTitleSequence(texts);

    ProjectManage* manager = makeManager();
    QVERIFY(manager->openProject(m_dir->filePath(QStringLiteral("titles.xml")), false));
    QCOMPARE(m_model->rowCount(), 2);
    for (int row = 0; row < texts.size(); ++row) {
        const SubtitleDialog dialog = m_model->dialogAt(row);
        // The import's language pair decides which text of the line holds it.
        QCOMPARE(SubCtx::joinTexts(dialog.ext, true), texts.at(row));
        // Row 0 starts at frame 25, which is 1000, and row 1 at frame 75, which is 3000.
        QCOMPARE(dialog.start, 1000 + 2000 * row);
    }
    // The SRT copy the import read lay in the program's temporary folder and is gone.
    QVERIFY(m_host.importedPath.startsWith(Common::tempPath() + QLatin1Char('/')));
    QVERIFY(!QFileInfo::exists(m_host.importedPath));
}

// The sequence is read through a fresh copy; the project is older or newer than the file the
// user opened, not than that copy.
void TestProjectManage::existingProjectIsComparedWithTheOpenedSequence()
{
    writeTitleSequence({QStringLiteral("First title"), QStringLiteral("Second title")});
    const QString sequence = m_dir->filePath(QStringLiteral("titles.xml"));
    // The content does not matter, since the question is cancelled before the project would be
    // read; the file just has to exist.
    QVERIFY(ProjectManage::writeBytes(m_host.import.projectFilePath, "<project/>"));
    const QDateTime now = QDateTime::currentDateTime();
    // The sequence is two minutes old and the project one minute, so the project is newer than the
    // sequence but older than a copy made now. Compared with the copy, it would not be called
    // newer.
    QVERIFY(setModified(sequence, now.addSecs(-120)));
    QVERIFY(setModified(m_host.import.projectFilePath, now.addSecs(-60)));

    m_host.yesNoCancelAnswer = 0; // Cancel
    QVERIFY(!makeManager()->openProject(sequence, false));
    QCOMPARE(m_host.questions, QStringList{"There is a zvuml file, and the file is newer, open it?"});
}

// The test class with Q_OBJECT is defined in a source file and not in a header, so the output of
// moc has to be included after it.
QTEST_MAIN(TestProjectManage)
#include "tst_projectmanage.moc"
