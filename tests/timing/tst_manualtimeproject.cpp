// The manual timing page's project life cycle against temporary files: opening with a video
// loaded, a dictation project forwarded, the close question in all its cases, saving and its
// failure, changes by other programs, a missing video, a removed folder, the hand-over to the
// edit stage, the player's subtitle, following the play head and the line text popup.

#include "../support/editprojectfile.h"
#include "../support/filetime.h"
#include "../support/manualtimetesting.h"
#include "../support/pythonrun.h"
#include "../support/readonlyfolder.h"
#include "core/common_paths.h"
#include "core/localstorage.h"
#include "player/bakaplayer.h"
#include "formats/subtitleparserbase.h"
#include "formats/zvuparser.h"
#include "project/projectmanage.h"
#include "table/subtitletablemodel.h"
#include "table/subtitletableview.h"
#include "widgets/common_dialogs.h"
#include "widgets/dialogeditpopupwindow.h"

#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QProcess>
#include <QRegularExpression>
#include <QPushButton>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QUndoStack>
#include <QtTest>

#include <memory>

namespace {

using GS = GlobalSettings;

// A file that cannot be opened gives the same empty array as an empty file, so a before/after
// comparison proves something only when the file is known to exist.
QByteArray readAll(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// The stage attribute of the project's body as Python's XML reader sees it.
QString stageByPython(const QString& path)
{
    // An independent reader checks the XML, so the application's own parser cannot hide a badly
    // written file. The body may be the root element or lie deeper, and a body without the
    // attribute prints "None".
    return runPython(QStringLiteral("import sys, xml.etree.ElementTree as E\n"
                                    "r = E.parse(sys.argv[1]).getroot()\n"
                                    "b = r if r.tag == 'body' else next(r.iter('body'))\n"
                                    "print(b.get('stage'))"),
                     path);
}

} // namespace

// Qt Test runs init() and cleanup() around each test function, and around each row where a _data
// slot of the same name supplies rows. A row therefore starts with a new page, folder and set of
// scripted answers. The QVERIFY and QCOMPARE macros return from the test function on failure, so
// whatever has to be undone in every case belongs in cleanup().
class TestManualTimeProject : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void openingSubtitleKeepsLoadedVideo();
    void dictationProjectIsForwarded();
    void confirmClose_data();
    void confirmClose();
    void saveWritesAndClearsModified();
    void failedSaveKeepsProjectOpen();
    void outsideChange_data();
    void outsideChange();
    void ownWritesAreNoOutsideChange_data();
    void ownWritesAreNoOutsideChange();
    void missingVideoReportedOncePerPath();
    void removedFolderIsSavedAgain();
    void handOverRewritesStage();
    void handOverCancelLeavesFileAlone();
    void renderedSubtitleScale_data();
    void renderedSubtitleScale();
    void projectPreviewIsReadByTheLineReaders_data();
    void projectPreviewIsReadByTheLineReaders();
    void followPlayback_data();
    void followPlayback();
    void popupSignals();

private:
    // Returns the full path of the written project, or an empty string if writing failed. The
    // default stage 1 is the one this page opens itself; a project with stage 0 is passed on
    // instead.
    QString project(const QString& name, const QStringList& lines, const QString& video = {},
                    int stage = 1);
    void open(const QString& file);
    void editFirstLine(const QString& text);
    QString firstOriginal() const;
    SubtitleTableView* table() const { return m_page->findChild<SubtitleTableView*>("subtitleTable"); }

    // cleanup() leaves the folder in place. It is replaced by the next init(), so its files
    // outlive the page that used them.
    std::unique_ptr<QTemporaryDir> m_dir;
    std::unique_ptr<ScriptedBoxes> m_boxes;
    // Held by value and reset by assignment, so its address, which the page receives in init(),
    // stays the same for the whole run.
    RecordingTimingWindow m_window;
    // Owned by the fixture: created in init() and deleted in cleanup(). Child widgets found
    // through it must not be kept beyond one test.
    ManualTimeProofreadWidget* m_page = nullptr;
    ToastRecorder* m_toasts = nullptr;
};

void TestManualTimeProject::initTestCase()
{
    initManualTimeTests();
}

void TestManualTimeProject::init()
{
    m_dir = std::make_unique<QTemporaryDir>();
    // These settings are shared by the whole process, so they are set again for each test.
    // followPlayback() gives its document the same four values.
    GS::instance()->translationProperty = TranslationProperty{0, 16, true, false};
    m_boxes = std::make_unique<ScriptedBoxes>();
    // Clears what the previous test left behind, such as the recorded active states and the
    // confirm flag.
    m_window = RecordingTimingWindow();
    m_page = new ManualTimeProofreadWidget;
    m_page->setMainWindow(&m_window);
    m_toasts = new ToastRecorder(m_page);
}

void TestManualTimeProject::cleanup()
{
    // The page goes first, while the scripted boxes still exist, so the boxes outlast everything
    // the page does in its destructor.
    delete m_page;
    m_page = nullptr;
    m_boxes.reset();
    // The writer is static state of ProjectManage and would otherwise carry over into the next
    // test.
    ProjectManage::setByteWriter({});
}

QString TestManualTimeProject::project(const QString& name, const QStringList& lines,
                                       const QString& video, int stage)
{
    const QString path = m_dir->filePath(name);
    // The name may contain a folder, as in "gone/f.zvuml", which has to exist before the file can
    // be written.
    QDir().mkpath(QFileInfo(path).path());
    if (!writeEditProject(path, lines, video, stage))
        return {};
    return path;
}

void TestManualTimeProject::open(const QString& file)
{
    m_page->openSubtitle(file);
}

// Stands in for typing: it emits the popup's own signal for row 0, so the change takes the page's
// normal editing path, and the popup need not be visible.
void TestManualTimeProject::editFirstLine(const QString& text)
{
    auto* popup = m_page->findChild<DialogEditPopupWindow*>();
    emit popup->dialogTextChanged(0, text);
}

QString TestManualTimeProject::firstOriginal() const
{
    return table()->subtitleModel()->dialogAt(0).ext.original;
}

void TestManualTimeProject::openingSubtitleKeepsLoadedVideo()
{
    const QString video = m_dir->filePath("clip.mp4");
    QVERIFY(writeEditProject(video, {"not media"})); // any file the player is handed
    m_page->openVideo(video);
    const QString file = project("a.zvuml", {"one", "two"});
    // Created after openVideo(), so it counts only what opening the project causes. The count of 0
    // below means the player's video was kept, not loaded a second time.
    QSignalSpy loaded(m_page, &ManualTimeProofreadWidget::videoFileLoaded);
    open(file);
    QCOMPARE(m_page->projectFile(), file);
    QCOMPARE(table()->subtitleModel()->rowCount(), 2);
    QCOMPARE(m_page->findChild<QLineEdit*>("videoPathEdit")->text(), QDir::toNativeSeparators(video));
    // The project file named no video, so the path found in the document can only be the one
    // already loaded.
    QCOMPARE(table()->subtitleModel()->documentInfo().videoPath, QDir::toNativeSeparators(video));
    QCOMPARE(loaded.count(), 0);
    QCOMPARE(m_page->findChild<BakaPlayer*>()->currentFile(), QDir::toNativeSeparators(video));
    // The next project brings its own video, which is opened instead.
    const QString other = m_dir->filePath("other.mp4");
    QVERIFY(writeEditProject(other, {"not media either"}));
    open(project("b.zvuml", {"three"}, other));
    QCOMPARE(m_page->findChild<QLineEdit*>("videoPathEdit")->text(), other);
    QVERIFY(m_page->findChild<QPushButton*>("saveButton")->isEnabled());
}

void TestManualTimeProject::dictationProjectIsForwarded()
{
    // Stage 0 marks the project as belonging to another page. The signal carries the stage first
    // and the path second, and this page must stay empty: no project file and no rows.
    const QString file = project("dictation.zvuml", {"typed"}, {}, 0);
    QSignalSpy forwarded(m_page, &ManualTimeProofreadWidget::pengdingOpenOtherStageZVUML);
    open(file);
    QCOMPARE(forwarded.count(), 1);
    QCOMPARE(forwarded.at(0).at(0).toInt(), 0);
    QCOMPARE(forwarded.at(0).at(1).toString(), file);
    QVERIFY(m_page->projectFile().isEmpty());
    QCOMPARE(table()->subtitleModel()->rowCount(), 0);
}

void TestManualTimeProject::confirmClose_data()
{
    QTest::addColumn<bool>("withProject");
    QTest::addColumn<bool>("modified");
    QTest::addColumn<bool>("windowClose");
    QTest::addColumn<bool>("otherPageCancelled");
    // The scripted reply to the close question. It is -1 in rows where the project has no changes
    // and no question may appear.
    QTest::addColumn<int>("answer");
    QTest::addColumn<bool>("result");
    QTest::addColumn<bool>("stillOpen");
    QTest::addColumn<bool>("confirmFlag");
    QTest::addColumn<int>("questions");

    // The project file is written in this row too but never opened, so closing concerns only the
    // loaded video and succeeds without a question.
    QTest::newRow("video only") << false << false << false << false << -1 << true << false << true << 0;
    QTest::newRow("unmodified") << true << false << false << false << -1 << true << false << true << 0;
    QTest::newRow("yes saves") << true << true << false << false << kBoxYes << true << false << true << 1;
    QTest::newRow("no drops") << true << true << false << false << kBoxNo << true << false << true << 1;
    QTest::newRow("cancel") << true << true << false << false << kBoxCancel << false << true << false << 1;
    QTest::newRow("cancel in app close")
        << true << true << true << false << kBoxCancel << false << true << false << 1;
    // The window's flag is already false when this page is asked, so it must not ask as well. The
    // scripted Yes stays unused, the question count is 0 and the edited project remains open and
    // unsaved.
    QTest::newRow("other page cancelled")
        << true << true << true << true << kBoxYes << false << true << false << 0;
}

void TestManualTimeProject::confirmClose()
{
    QFETCH(bool, withProject);
    QFETCH(bool, modified);
    QFETCH(bool, windowClose);
    QFETCH(bool, otherPageCancelled);
    QFETCH(int, answer);
    QFETCH(bool, result);
    QFETCH(bool, stillOpen);
    QFETCH(bool, confirmFlag);
    QFETCH(int, questions);

    const QString video = m_dir->filePath("v.mp4");
    QVERIFY(writeEditProject(video, {"x"}));
    m_page->openVideo(video);
    const QString file = project("p.zvuml", {"first", "second"});
    if (withProject)
        open(file);
    if (modified)
        editFirstLine(QStringLiteral("edited"));
    // Read after opening and editing, because the page may write the project itself when it takes
    // over the loaded video. Reading earlier could mistake that write for one made by closing.
    const QByteArray before = readAll(file);
    const QString copy = file + ProjectManage::kAutoSaveSuffix;
    // Puts an empty auto-save copy beside the project. The temporary QFile closes at the end of
    // the statement, so no open handle is left to hinder its removal.
    QFile(copy).open(QIODevice::WriteOnly);
    m_boxes->answer(QStringLiteral("has been modified"), answer);
    m_window.confirm_ = !otherPageCancelled;

    // The application's close slot is not checked for a return value; its outcome is read from the
    // window's confirm flag below. The result column still matters in these rows, as it decides
    // which file content is expected.
    if (windowClose)
        m_page->onMainWindowClose();
    else
        QCOMPARE(m_page->confirmCloseProject(), result);
    QCOMPARE(m_boxes->count(QStringLiteral("has been modified")), questions);
    QCOMPARE(!m_page->projectFile().isEmpty(), stillOpen);
    QCOMPARE(m_window.confirm_, confirmFlag);
    // Only a Yes that really led to closing may change the file. With "other page cancelled" the
    // answer is Yes but the result is false, so the old bytes are expected.
    if (answer == kBoxYes && result)
        QVERIFY(readAll(file).contains("edited"));
    else
        QCOMPARE(readAll(file), before);
    // Answering No gives up the edits, and the auto-save copy must go with them, or it would still
    // offer the dropped text.
    if (answer == kBoxNo)
        QVERIFY(!QFile::exists(copy));
}

void TestManualTimeProject::saveWritesAndClearsModified()
{
    const QString file = project("s.zvuml", {"first"});
    open(file);
    QVERIFY(!m_page->isModified());
    editFirstLine(QStringLiteral("changed"));
    QVERIFY(m_page->isModified());
    QVERIFY(m_page->saveProject());
    QVERIFY(!m_page->isModified());
    QVERIFY(readAll(file).contains("changed"));
    // The page's own write is not another program's change.
    m_page->onSubFileModifiedMonitorTimeout();
    QVERIFY(m_boxes->asked.isEmpty());
}

void TestManualTimeProject::failedSaveKeepsProjectOpen()
{
    ReadOnlyFolder folder(m_dir->filePath("locked"));
    // Some systems or accounts can write in spite of a folder's permissions. The save would then
    // succeed and the test would prove nothing, so it is skipped.
    if (!folder.binds())
        QSKIP("no folder can be made read-only here");
    const QString file = folder.filePath("r.zvuml");
    QVERIFY(writeEditProject(file, {"first"}, {}, 1));
    open(file);
    editFirstLine(QStringLiteral("unsaved"));
    // Locked only after opening and editing, so that the save made on closing is the step that
    // fails.
    QVERIFY(folder.makeReadOnly());
    const QByteArray before = readAll(file);
    m_boxes->answer(QStringLiteral("has been modified"), kBoxYes);
    // Although the answer is Yes, closing has to be refused: the edits exist only in memory once
    // the save has failed.
    QVERIFY(!m_page->confirmCloseProject());
    // Unlocked before the comparisons, since a failing one would leave the function at once with
    // the folder still locked.
    QVERIFY(folder.makeWritable());
    QCOMPARE(m_page->projectFile(), file);
    QVERIFY(m_page->isModified());
    QCOMPARE(firstOriginal(), QStringLiteral("unsaved"));
    QCOMPARE(readAll(file), before);
    // One file chooser was offered after the failure. The project path checked above is unchanged,
    // so no other file was taken in its place.
    QCOMPARE(m_boxes->choosers.size(), 1);
    QVERIFY(!m_window.confirm_);
    QVERIFY(m_toasts->texts.contains(
        QStringLiteral("Save subtitles to local failed, please save another writable file.")));
}

void TestManualTimeProject::outsideChange_data()
{
    QTest::addColumn<bool>("modified");
    QTest::addColumn<int>("answer");
    QTest::addColumn<QString>("question");
    QTest::addColumn<QString>("shownAfter");

    // The wording depends on whether reloading would discard edits, and the test compares the full
    // text, so both sentences must match the page's exactly.
    const QString lost = QStringLiteral(
        "Subtitle modified by other application, your modifications will be lost, reload?");
    const QString plain = QStringLiteral("Subtitle modified by other application, reload?");
    QTest::newRow("reload") << false << kBoxYes << plain << "outside";
    QTest::newRow("keep") << false << kBoxNo << plain << "mine";
    QTest::newRow("reload losing edits") << true << kBoxYes << lost << "outside";
    QTest::newRow("keep edits") << true << kBoxNo << lost << "edited";
}

void TestManualTimeProject::outsideChange()
{
    QFETCH(bool, modified);
    QFETCH(int, answer);
    QFETCH(QString, question);
    QFETCH(QString, shownAfter);

    const QString file = project("o.zvuml", {"mine"});
    open(file);
    if (modified)
        editFirstLine(QStringLiteral("edited"));
    QVERIFY(writeEditProject(file, {"outside"}, {}, 1));
    // The file's time is moved five seconds ahead because two quick writes can share one timestamp
    // on a coarse file system, and the change would then go unnoticed.
    QVERIFY(setModified(file, QFileInfo(file).lastModified().addSecs(5)));
    // Both wordings contain this fragment, so one scripted answer serves all rows.
    m_boxes->answer(QStringLiteral("Subtitle modified"), answer);
    m_page->onSubFileModifiedMonitorTimeout();
    QCOMPARE(m_boxes->asked, QStringList{question});
    QCOMPARE(firstOriginal(), shownAfter);
    // One question gives exactly one false followed by one true: the state is switched off for the
    // question and restored after it.
    QCOMPARE(m_window.activeStates, (QList<bool>{false, true}));
    // Answered once; asked again only for the next change.
    m_page->onSubFileModifiedMonitorTimeout();
    QCOMPARE(m_boxes->asked.size(), 1);
    // Only the time changes here, not the content, and that alone is enough to bring the question
    // back.
    QVERIFY(setModified(file, QFileInfo(file).lastModified().addSecs(5)));
    m_page->onSubFileModifiedMonitorTimeout();
    QCOMPARE(m_boxes->asked.size(), 2);
}

void TestManualTimeProject::ownWritesAreNoOutsideChange_data()
{
    QTest::addColumn<QString>("how");
    QTest::newRow("a project taking the loaded video") << "keep video";
    QTest::newRow("a new project for an open subtitle") << "new project";
}

// The page writes the project itself; its monitor must not take that for another program.
void TestManualTimeProject::ownWritesAreNoOutsideChange()
{
    QFETCH(QString, how);
    const QString video = m_dir->filePath("clip.mp4");
    QVERIFY(writeEditProject(video, {"not media"}));
    m_page->openVideo(video);
    const QString file = project("own.zvuml", {"one", "two"});
    open(file);
    if (how == "new project") {
        SubCtx::SubtitleData document = table()->subtitleData();
        // With the original language at -1, the next edit brings up the project dialog instead of
        // going straight into the open project. The document is loaded back into the table so that
        // the page sees the value.
        document.languages.originalLanguage = -1;
        table()->loadSubtitleData(document);
        // Must be installed before the edit, because the dialog appears while the edit is being
        // handled. The handler fills in folder and name, presses OK and returns the dialog's
        // result.
        Common::setDialogHandler([this](QDialog* dialog) {
            dialog->findChild<QLineEdit*>("lineEditSavePath")->setText(m_dir->path());
            dialog->findChild<QLineEdit*>("lineEditProject")->setText("made");
            dialog->findChild<QPushButton*>("pushButtonOK")->click();
            return dialog->result();
        });
        editFirstLine(QStringLiteral("typed"));
        // The handler is shared by the whole program and captures this object, so it is removed as
        // soon as the dialog is done.
        Common::setDialogHandler({});
        QCOMPARE(m_page->projectFile(), QDir::toNativeSeparators(m_dir->filePath("made.zvuml")));
    }
    QVERIFY(QFileInfo::exists(m_page->projectFile()));
    m_page->onSubFileModifiedMonitorTimeout();
    // Only questions about outside changes are counted; other messages may have been shown on the
    // way.
    QCOMPARE(m_boxes->asked.filter(QStringLiteral("modified by other application")),
             QStringList());
}

void TestManualTimeProject::missingVideoReportedOncePerPath()
{
    const QString file = project("m.zvuml", {"line"});
    open(file);
    const QString notice = QStringLiteral("This video file has been deleted");
    // Two paths with two monitor runs each make four runs but only two notices. The second run on
    // a path stays silent, and opening another video makes the notice possible again.
    for (const QString& name : {QStringLiteral("first.mp4"), QStringLiteral("second.mp4")}) {
        const QString video = m_dir->filePath(name);
        QVERIFY(writeEditProject(video, {"x"}));
        m_page->openVideo(video);
        QVERIFY(QFile::remove(video));
        m_page->onSubFileModifiedMonitorTimeout();
        m_page->onSubFileModifiedMonitorTimeout();
    }
    QCOMPARE(m_boxes->count(notice), 2);
}

void TestManualTimeProject::removedFolderIsSavedAgain()
{
    const QString file = project("gone/f.zvuml", {"kept line"});
    open(file);
    QVERIFY(QDir(m_dir->filePath("gone")).removeRecursively());
    // The project is still in memory, so the monitor must create the folder and the file again
    // without asking and keep the same project path.
    m_page->onSubFileModifiedMonitorTimeout();
    QVERIFY(readAll(file).contains("kept line"));
    QVERIFY(m_boxes->asked.isEmpty());
    QCOMPARE(m_page->projectFile(), file);
}

void TestManualTimeProject::handOverRewritesStage()
{
    const QString file = project("h.zvuml", {"line"});
    open(file);
    QVERIFY(m_page->saveProject()); // unmodified: nothing to write
    editFirstLine(QStringLiteral("saved before hand-over"));
    QVERIFY(m_page->saveProject());
    // The id of the stored record is remembered so that the later check can tell a record moved to
    // the next stage from a newly added one.
    const int id = [&] {
        LocalStorage::ProjectItem item;
        GS::instance()->localStorage()->findLocalProjectBySubtitle(file, item);
        return item.id;
    }();
    QVERIFY(id >= 0);
    m_boxes->answer(QStringLiteral("Editing can only be done"), kBoxYes);
    QStringList order;
    // Both signals write to one list, which shows their order: the file has to be opened by the
    // other page before that page is shown. Two separate spies would give only counts.
    connect(m_page, &ManualTimeProofreadWidget::openAndEditSubtitle, this,
            [&](const QString& path) { order << "open " + path; });
    connect(m_page, &ManualTimeProofreadWidget::toEditSubtitle, this, [&] { order << "show"; });
    m_page->findChild<QPushButton*>("editSubtitleButton")->click();
    QCOMPARE(order, (QStringList{"open " + file, "show"}));
    // The stage must change in both places: in the file itself, and in the local records, where
    // the same id is looked up below.
    QCOMPARE(stageByPython(file), QStringLiteral("SubtitleEdit"));
    bool recordedAsEdit = false;
    for (const LocalStorage::ProjectItem& item : GS::instance()->localStorage()->localProjects(2))
        recordedAsEdit = recordedAsEdit || item.id == id;
    QVERIFY(recordedAsEdit);
    QVERIFY(m_page->projectFile().isEmpty());
}

void TestManualTimeProject::handOverCancelLeavesFileAlone()
{
    const QString file = project("c.zvuml", {"line"});
    open(file);
    editFirstLine(QStringLiteral("pending"));
    const QByteArray before = readAll(file);
    // Two questions come in turn: the hand-over is accepted, then the question about unsaved
    // changes is cancelled. That must stop everything, with no stage rewritten and neither signal
    // sent.
    m_boxes->answer(QStringLiteral("Editing can only be done"), kBoxYes);
    m_boxes->answer(QStringLiteral("has been modified"), kBoxCancel);
    QSignalSpy handed(m_page, &ManualTimeProofreadWidget::openAndEditSubtitle);
    QSignalSpy shown(m_page, &ManualTimeProofreadWidget::toEditSubtitle);
    m_page->findChild<QPushButton*>("editSubtitleButton")->click();
    QCOMPARE(readAll(file), before);
    QCOMPARE(handed.count(), 0);
    QCOMPARE(shown.count(), 0);
    QCOMPARE(m_page->projectFile(), file);
}

void TestManualTimeProject::renderedSubtitleScale_data()
{
    QTest::addColumn<QString>("sar");
    QTest::addColumn<QString>("scaleX");
    // The horizontal scale is divided by the pixel aspect ratio: 100 / 1.5 = 66.7, rounded to 67.
    // Square pixels leave it at 100.
    QTest::newRow("1.5") << "3/2" << "67";
    QTest::newRow("1.0") << "1/1" << "100";
}

void TestManualTimeProject::renderedSubtitleScale()
{
    QFETCH(QString, sar);
    QFETCH(QString, scaleX);
    if (Common::toolPath(QStringLiteral("ffmpeg")).isEmpty())
        QSKIP("ffmpeg is needed");
    const QString video = m_dir->filePath("sar.mp4");
    // Starts at a failing value, so the check for 0 cannot pass unless the run really reported
    // success.
    int code = -1;
    Common::runProcess(Common::toolPath(QStringLiteral("ffmpeg")),
                       {"-v", "error", "-f", "lavfi", "-i", "color=size=96x64:duration=1", "-vf",
                        "setsar=" + sar, "-y", video},
                       60000, &code);
    QCOMPARE(code, 0);
    m_page->openVideo(video);
    SubCtx::SubtitleData document;
    document.format = 6;
    document.subType = 1;
    SubCtx::SubtitleStyle style;
    style.insert(QStringLiteral("Name"), QStringLiteral("Default"));
    style.insert(QStringLiteral("ScaleX"), 100);
    style.insert(QStringLiteral("ScaleY"), 100);
    document.styles << style;
    const QString text = m_page->renderSubtitleText(document, true);
    // Takes the text after the first "Style: " up to the end of that line. It is empty when no
    // style was written, which the next check reports together with the whole text.
    const QString styleLine = text.section(QStringLiteral("Style: "), 1, 1).section('\n', 0, 0);
    QVERIFY2(!styleLine.isEmpty(), qPrintable(text));
    QVERIFY2(styleLine.split(',').contains(scaleX), qPrintable(styleLine));
    QVERIFY(styleLine.split(',').contains("100")); // ScaleY stays
    // One name per process, whatever page asks, with no extension of its own.
    const QString path = m_page->renderedSubtitlePath();
    QCOMPARE(ManualTimeProofreadWidget().renderedSubtitlePath(), path);
    QVERIFY(QRegularExpression(QStringLiteral("rendered_subtitle_mtp\\{[0-9a-f-]{36}\\}$"))
                .match(path)
                .hasMatch());
}

void TestManualTimeProject::projectPreviewIsReadByTheLineReaders_data()
{
    QTest::addColumn<int>("kind");
    QTest::addColumn<int>("readerFormat");
    QTest::newRow("plain project as SRT") << 0 << 0;
    QTest::newRow("styled project as ASS") << 1 << 1;
}

// The player reads SRT and ASS; a project's own XML would show nothing.
void TestManualTimeProject::projectPreviewIsReadByTheLineReaders()
{
    QFETCH(int, kind);
    QFETCH(int, readerFormat);
    SubCtx::SubtitleData document;
    // The document stays in the project format, and only subType differs between the rows. It
    // decides whether the preview comes out as SRT or as ASS.
    document.format = 6;
    document.subType = kind;
    SubCtx::SubtitleDialog line;
    line.start = 1000;
    line.end = 2000;
    line.ext.original = QStringLiteral("first line");
    document.primaryPart.dialogs << line;
    const QString text = m_page->renderSubtitleText(document, true);
    QVERIFY2(!text.trimmed().startsWith('<'), qPrintable(text));
    const std::unique_ptr<SubtitleParserBase> reader(SubtitleParserBase::create(readerFormat));
    SubCtx::SubtitleData read;
    // Parsing the preview back shows that it is usable, not merely that it is no XML. The start of
    // 1000 must survive the round trip, so writer and reader have to agree on the time unit.
    QVERIFY2(reader->parse(text, read), qPrintable(text));
    QCOMPARE(read.primaryPart.dialogs.size(), 1);
    QCOMPARE(read.primaryPart.dialogs.first().ext.original, QStringLiteral("first line"));
    QCOMPARE(read.primaryPart.dialogs.first().start, 1000);
}

void TestManualTimeProject::followPlayback_data()
{
    QTest::addColumn<QString>("mode");
    QTest::addColumn<QString>("ignoreReset");
    QTest::addColumn<int>("time");
    QTest::addColumn<int>("selected");

    // Lines: 0 [1000, 5000), 1 {\r} [1500, 2500), 2 [1500, 2500), 3 [6000, 7000)
    QTest::newRow("shortest, earlier on a tie") << "0" << "0" << 2000 << 1;
    QTest::newRow("shortest, reset lines skipped") << "0" << "1" << 2000 << 2;
    // Modes "1" and "2" both give row 0, for different reasons: it is the longest with 4000, and
    // it starts first at 1000.
    QTest::newRow("longest") << "1" << "0" << 2000 << 0;
    QTest::newRow("first in time order") << "2" << "0" << 2000 << 0;
    // 5500 falls in the gap between 5000 and 6000, so the row selected beforehand stays.
    QTest::newRow("no line keeps the selection") << "0" << "0" << 5500 << 3;
}

void TestManualTimeProject::followPlayback()
{
    QFETCH(QString, mode);
    QFETCH(QString, ignoreReset);
    QFETCH(int, time);
    QFETCH(int, selected);

    // Both settings outlive the row, so each row sets both of them and does not rely on an earlier
    // one.
    GS::instance()->setValue(GS::TrackDialogMode, mode);
    GS::instance()->setValue(GS::IgnoreTrackAssInlineDialog, ignoreReset);
    const QString file = m_dir->filePath("t.zvuml");
    SubCtx::SubtitleData document;
    document.format = 6;
    document.languages = TranslationProperty{0, 16, true, false};
    const QList<QPair<int, int>> times{{1000, 5000}, {1500, 2500}, {1500, 2500}, {6000, 7000}};
    const QStringList texts{"long", "{\\r}reset", "short", "later"};
    for (int row = 0; row < times.size(); ++row) {
        SubCtx::SubtitleDialog line;
        line.start = times.at(row).first;
        line.end = times.at(row).second;
        line.ext.original = texts.at(row);
        document.primaryPart.dialogs << line;
    }
    QVERIFY(ProjectManage::writeDocumentFile(document, file, 1, true));
    open(file);
    QCOMPARE(table()->subtitleModel()->rowCount(), 4);
    // The time index is sorted a moment after the load.
    QTRY_VERIFY(!qobject_cast<SubtitleTableModel*>(table()->subtitleModel())->rowsAtTime(1000).isEmpty());
    // Row 3 is the expected result only in the gap case, so in the other rows a call that does
    // nothing is noticed.
    table()->selectSingleRow(3);
    m_page->findChild<QPushButton*>("dialogTrackButton")->setChecked(true);
    m_page->findChild<BakaPlayer*>()->setCurrentTime(time);
    // Called directly after setting the time, so the test depends neither on a running video nor
    // on a timer.
    m_page->followPlayback();
    QCOMPARE(table()->currentIndex().row(), selected);
}

void TestManualTimeProject::popupSignals()
{
    const QString file = project("pp.zvuml", {"one", "two"});
    open(file);
    auto* popup = m_page->findChild<DialogEditPopupWindow*>();
    QVERIFY(popup->isHidden());
    // The popup's text holds both languages: the first line becomes the translation and the second
    // the original. Changing the two fields together must count as a single undo step.
    emit popup->dialogTextChanged(1, QStringLiteral("第二行\nsecond line"));
    QCOMPARE(m_page->findChild<QUndoStack*>()->count(), 1);
    const SubCtx::SubtitleDialog line = table()->subtitleModel()->dialogAt(1);
    QCOMPARE(line.ext.translation + '|' + line.ext.original,
             QStringLiteral("第二行|second line"));
    // The table has only rows 0 and 1, so row 5 must be ignored without adding an undo step.
    emit popup->dialogTextChanged(5, QStringLiteral("out of range"));
    QCOMPARE(m_page->findChild<QUndoStack*>()->count(), 1);

    table()->selectSingleRow(0);
    // The same signal toggles the popup: the first one shows it and the second hides it again.
    emit popup->currentRowEdit();
    QVERIFY(!popup->isHidden());
    emit popup->currentRowEdit();
    QVERIFY(popup->isHidden());
    // Moves from row 0 to row 1 and also shows the popup, which was hidden at this point.
    emit popup->nextRowEdit();
    QCOMPARE(table()->currentIndex().row(), 1);
    QVERIFY(!popup->isHidden());
    popup->hide();
    // Row 1 is the last row, so there is nowhere to go: the selection stays and the hidden popup
    // is not opened.
    emit popup->nextRowEdit();
    QCOMPARE(table()->currentIndex().row(), 1);
    QVERIFY(popup->isHidden());
}

// Supplies main() with the application object that widgets need. The moc include after it is
// required because the Q_OBJECT class is defined in this source file rather than in a header.
QTEST_MAIN(TestManualTimeProject)
#include "tst_manualtimeproject.moc"
