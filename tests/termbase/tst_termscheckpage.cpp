// The batch terms check page over temporary project files: tabs, opening and removing projects,
// the run's progress texts and badges, writing lines and ignore marks back with the one-time
// backup, the reset, and the term bases a user loads.

#include "Frames/termbase/termbaseitemwidget.h"
#include "Frames/termbase/termbaselanguagesedit.h"
#include "Frames/termbase/termbasesdialog.h"
#include "Frames/termbase/termscheckdatahandler.h"
#include "Frames/termbase/termscheckpage.h"
#include "Frames/termbase/termscheckwidget.h"
#include "core/globalsettings.h"
#include "formats/subtitleparserbase.h"
#include "formats/zvuparser.h"
#include "project/projectmanage.h"
#include "termbase/termbaseparserbase.h"
#include "tests/support/fakeservice.h"
#include "tests/support/standinsession.h"
#include "tests/support/scriptedtermmatcher.h"
#include "tests/support/termscheckfixture.h"
#include "widgets/common_boxes.h"
#include "widgets/common_dialogs.h"
#include "widgets/common_filechooser.h"

#include <QDateTime>
#include <QDropEvent>
#include <QFile>
#include <QLabel>
#include <QListWidget>
#include <QMimeData>
#include <QPointer>
#include <QProcess>
#include <QPushButton>
#include <QStackedWidget>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QtTest>

#include <memory>

using namespace TermsCheckFixture;

namespace {

// Compared as a whole string with the style of a badge without the dot, so a change to that style
// in the page has to be repeated here.
const QString kPlainBadge = QStringLiteral("QLabel{font-size: 12px;}");

// The id also sets the times: "2" runs from 2000 to 2500, so lines with different whole-number ids
// do not overlap. Ids must be numeric text; otherwise toInt() gives 0 and the line starts at 0.
SubCtx::SubtitleDialog projectLine(const QString& id, const QString& original,
                                   const QString& translation)
{
    SubCtx::SubtitleDialog made = line(original, translation);
    made.id = id;
    made.start = 1000 * id.toInt();
    made.end = made.start + 500;
    return made;
}

// An unreadable file gives a marker text instead of an empty array, so a missing file does not
// pass for an empty one.
QByteArray bytesOf(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<unreadable>");
}

// The stage as Python's XML reader finds it, so the written file is plain XML to others too.
QString stageByPython(const QString& path)
{
    QProcess python;
    python.start(QStringLiteral("python3"),
                 {QStringLiteral("-c"),
                  QStringLiteral("import sys, xml.etree.ElementTree as E\n"
                                 "print(E.parse(sys.argv[1]).getroot().find('body').get('stage'))"),
                  path});
    // If python3 cannot be started or takes longer than 20 seconds, the output is empty and the
    // caller's comparison fails; the test is not skipped.
    python.waitForFinished(20000);
    return QString::fromUtf8(python.readAllStandardOutput()).trimmed();
}

// Reads the file from disk with a parser of its own, past the page, so a test sees what was
// written and not what the page holds in memory. The format number 6 is the one writeProject()
// writes with.
SubCtx::SubtitleData readProject(const QString& path)
{
    std::unique_ptr<SubtitleParserBase> parser(SubtitleParserBase::create(6));
    SubCtx::SubtitleData document;
    QFile file(path);
    file.open(QIODevice::ReadOnly);
    parser->parse(QString::fromUtf8(file.readAll()), document);
    return document;
}

// Makes an ignore mark, type 3, over a whole word: "mast" ends at 4. The reset removes marks of
// this type and keeps those of type 2.
SubCtx::SpellWord termIgnore(const QString& word)
{
    SubCtx::SpellWord mark;
    mark.type = 3;
    mark.word = word;
    mark.to = word.size();
    return mark;
}

} // namespace

// Each test writes project files into a new temporary folder, opens them in a new page, and then
// calls the page's slots or emits the check widget's signals as a user's action would. A scripted
// matcher records requests and answers when finishGroupOf() says so, which holds a run at a chosen
// point; two tests put the real worker in its place. Dialogs, file choosers and message boxes are
// answered from queues and fields that the test fills before the click. Results are read from the
// page's widgets, the files on disk and the requests the fake service received.
class TestTermsCheckPage : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void tabButtonsActAsTabs();
    void samePathTwiceGivesOneRow();
    void folderDropOpensProjectsWithoutFollowingLinks();
    void corruptProjectTellsWhenPressed();
    void progressTextNamesFileAndStatement();
    void badgeCountsUpToThreeDigits_data();
    void badgeCountsUpToThreeDigits();
    void redDotUntilPressed();
    void removingTheRunningProjectMovesOn();
    void firstWriteBacksUpAndKeepsTheStage_data();
    void firstWriteBacksUpAndKeepsTheStage();
    void projectWithoutPrimaryLinesIsNotWritten();
    void unknownLineIdsAreSkipped();
    void resetWritesOnlyProjectsThatHadMarks();
    void resetWaitsForTheWorkerToLeave();
    void stopEndsTheRun();
    void keyboardSelectedRowGetsNoEdits();
    void wholeRunOverRealWorker();
    void cloudBasesAllLoadedSendNoRequest();
    void chosenCloudBasesBecomeChips();
    void projectsOnlineBaseIsAskedForOnce();
    void projectsOnlineBaseCopyWithoutLogin();
    void loadedTbxStaysByteIdentical();
    void unreadableTermBaseIsNotLoaded();
    void nonTbxSourceIsSavedAsTbx();

private:
    QString writeProject(const QString& name, const QList<SubCtx::SubtitleDialog>& lines,
                         int stage = 2, const QList<SubCtx::SubtitleDialog>& partLines = {});
    QListWidget* projectList() const { return m_page->findChild<QListWidget*>("projectList"); }
    QListWidget* termBaseList() const { return m_page->findChild<QListWidget*>("termBaseList"); }
    // projects() is keyed by the file path. An unknown path gives a default entry, so the path
    // must be the same string that was opened.
    QLabel* badgeOf(const QString& path) const { return m_page->projects().value(path).badge; }
    TermsCheckDataHandler* handlerOf(const QString& path) const
    {
        return m_page->projects().value(path).handler;
    }
    // Calls the slot with the project's item as a mouse press would, but leaves the list's current
    // row alone. A test that depends on the current row sets it itself.
    void press(const QString& path)
    {
        m_page->on_projectList_itemPressed(m_page->projects().value(path).item);
    }
    QString notifyText() const
    {
        return m_page->checkWidget()->findChild<QLabel*>("notifyLabel")->text();
    }
    void fillResults(const QString& path, int count);
    QString writeTbx(const QString& name, const QStringList& originals);

    // The worker unless a test runs the real one: it answers only when a test says so.
    void finishGroupOf(const QString& path);

    // Started once in initTestCase() and shared by the tests; init() clears its requests and
    // replies, so counts start from zero.
    FakeService m_service;
    ScriptedTermMatcher m_matcher;
    // The button number returned by any message box. It is read when the box opens, so a test can
    // change it between two clicks.
    int m_boxAnswer = 0;
    std::unique_ptr<QTemporaryDir> m_dir;
    std::unique_ptr<TermsCheckPage> m_page;
    QStringList m_boxes;
    // Each dialog that opens takes the first script, which acts on it and returns its result code.
    // The order has to match the order in which the dialogs appear.
    QList<std::function<int(QDialog*)>> m_dialogScripts;
    QStringList m_chosenFiles;
    QStringList m_chooserCaptions;
};

void TestTermsCheckPage::initTestCase()
{
    // When this check fails, QtTest runs none of the tests, so the rest can count on a listening
    // service.
    QVERIFY(m_service.start());
    useStandInService(m_service);
}

void TestTermsCheckPage::init()
{
    m_dir = std::make_unique<QTemporaryDir>();
    // Moves the user data folder into the temporary folder before the page is built. The term_base
    // folder that the page makes then lands there and not among the real user's files.
    GlobalSettings::instance()->setValue(GlobalSettings::UserDataPath,
                                         m_dir->filePath(QStringLiteral("user")));
    m_service.clearRequests();
    m_service.clearReplies();
    Common::setMessageBoxHandler([this](const Common::MessageBoxRequest& request) {
        m_boxes << request.text;
        return m_boxAnswer;
    });
    Common::setDialogHandler([this](QDialog* dialog) {
        // A dialog without a script is rejected at once, so an unexpected one cannot hang the
        // test.
        return m_dialogScripts.isEmpty() ? int(QDialog::Rejected)
                                         : m_dialogScripts.takeFirst()(dialog);
    });
    m_chooserCaptions.clear();
    Common::setFileChooserHandler([this](const Common::FileChooserRequest& request) {
        m_chooserCaptions << request.caption;
        // An empty list is what a cancelled chooser returns. Otherwise one prepared file is handed
        // out per request, even if the chooser would allow several.
        return m_chosenFiles.isEmpty() ? QStringList() : QStringList{m_chosenFiles.takeFirst()};
    });
    m_matcher.requests.clear();
    m_matcher.stops = 0;
    m_matcher.running = false;
    // Registered before the page is made, so the page cannot come across another worker first.
    TermMatchingWorker::setCurrent(&m_matcher);
    m_page = std::make_unique<TermsCheckPage>();
}

// Plays the worker's final answer to the latest request. The handler's present operationCount goes
// with it because an answer with an outdated number is dropped, as stopEndsTheRun() shows. There
// must have been a request, since last() is not valid on an empty list.
void TestTermsCheckPage::finishGroupOf(const QString& path)
{
    TermsCheckDataHandler* handler = handlerOf(path);
    emit m_matcher.finishedMatchedTermsIncomplete(m_matcher.requests.last(),
                                                  handler->operationCount, handler);
}

void TestTermsCheckPage::cleanup()
{
    // The page goes first, while the matcher and the handlers it may still call are in place.
    m_page.reset();
    Common::setMessageBoxHandler({});
    Common::setDialogHandler({});
    Common::setFileChooserHandler({});
    TermMatchingWorker::setCurrent(nullptr);
    m_boxAnswer = 0;
    m_boxes.clear();
    m_dialogScripts.clear();
    m_chosenFiles.clear();
    // The login is kept in the global settings and outlives the page, so without this a test that
    // logged in would change the ones after it.
    logOutIfLoggedIn();
}

// Writes a project into the temporary folder and returns its path. The stage goes in as a number:
// 0, 1 and 2 are stored as ListenRecord, Axis and SubtitleEdit. Lines given as partLines go into
// one extra part, apart from the primary lines.
QString TestTermsCheckPage::writeProject(const QString& name,
                                         const QList<SubCtx::SubtitleDialog>& lines, int stage,
                                         const QList<SubCtx::SubtitleDialog>& partLines)
{
    SubCtx::SubtitleData made = document(lines);
    if (!partLines.isEmpty()) {
        SubCtx::SubtitlePart part;
        part.id = QStringLiteral("part-1");
        part.dialogs = partLines;
        made.parts << part;
    }
    const QString path = m_dir->filePath(name);
    // The name may hold folders, as in "tree/a/b/c/deep.ZVUML", and these must exist before the
    // file can be written.
    QDir().mkpath(QFileInfo(path).absolutePath());
    if (!ProjectManage::writeDocumentAs(made, path, stage, 6, made.languages, false))
        qWarning() << "fixture project not written" << path;
    return path;
}

// Gives the handler a number of blank results, since the badge and the progress text need just the
// count. Nothing is redrawn until the test emits updateProgress().
void TestTermsCheckPage::fillResults(const QString& path, int count)
{
    TermsCheckDataHandler* handler = handlerOf(path);
    handler->results.clear();
    for (int i = 0; i < count; ++i)
        handler->results << TermsCheckResult();
}

// Each original gets itself plus "-t" as its translation, so "mast" is paired with "mast-t". An
// empty list writes a term base file without terms.
QString TestTermsCheckPage::writeTbx(const QString& name, const QStringList& originals)
{
    TBCtx::TermBase base;
    for (const QString& original : originals)
        base.addTerm(term(-1, original, original + QStringLiteral("-t")));
    const QString path = m_dir->filePath(name);
    TermBaseParserBase::create(TermBaseParserBase::Tbx)->write(base, path);
    return path;
}

void TestTermsCheckPage::tabButtonsActAsTabs()
{
    auto* termbase = m_page->findChild<QPushButton*>("termbaseButton");
    auto* correction = m_page->findChild<QPushButton*>("correctionButton");
    auto* stack = m_page->findChild<QStackedWidget*>("stackedWidget");
    QVERIFY(correction->isChecked());
    QVERIFY(!termbase->isChecked());
    QCOMPARE(stack->currentIndex(), 0);

    termbase->click();
    QVERIFY(termbase->isChecked());
    QVERIFY(!correction->isChecked());
    QCOMPARE(stack->currentIndex(), 1);
    // A checkable button on its own would switch off at the second click; as a tab it has to stay
    // on, and the page must not change.
    termbase->click(); // the checked tab again
    QVERIFY(termbase->isChecked());
    QCOMPARE(stack->currentIndex(), 1);
    correction->click();
    QVERIFY(correction->isChecked());
    QVERIFY(!termbase->isChecked());
    QCOMPARE(stack->currentIndex(), 0);
}

void TestTermsCheckPage::samePathTwiceGivesOneRow()
{
    const QString path = writeProject("a.zvuml", {projectLine("1", "mast", "Mast")});
    m_page->openProject(path);
    m_page->openProject(path);
    QCOMPARE(projectList()->count(), 1);
    QCOMPARE(projectList()->item(0)->data(TermsCheckPage::ProjectPathRole).toString(), path);
    // State 1 stands for a project that was read, against 2 for one that could not be parsed.
    // firstSave is still 1 because nothing has been written yet.
    QCOMPARE(m_page->projects().value(path).state, 1);
    QCOMPARE(m_page->projects().value(path).firstSave, 1);
}

void TestTermsCheckPage::folderDropOpensProjectsWithoutFollowingLinks()
{
    const QList<SubCtx::SubtitleDialog> lines{projectLine("1", "mast", "Mast")};
    const QString top = writeProject("tree/top.zvuml", lines);
    // Three folders down and with the extension in capitals: the search has to go deep and ignore
    // case.
    const QString deep = writeProject("tree/a/b/c/deep.ZVUML", lines);
    const QString outside = writeProject("elsewhere/linked.zvuml", lines);
    // Both links lead to a project outside the dropped folder. If either were followed, a third
    // path would appear in the list at the end.
    QFile::link(m_dir->filePath("elsewhere"), m_dir->filePath("tree/a/dirlink"));
    QFile::link(outside, m_dir->filePath("tree/filelink.zvuml"));
    for (int i = 0; i < 50; ++i) {
        QFile other(m_dir->filePath(QStringLiteral("tree/a/note%1.txt").arg(i)));
        other.open(QIODevice::WriteOnly);
    }
    m_page->show();
    QVERIFY(QTest::qWaitForWindowExposed(m_page.get()));

    QMimeData mime;
    mime.setUrls({QUrl::fromLocalFile(m_dir->filePath("tree"))});
    // Sends the two events a real drag causes, straight to the list's viewport, where an item view
    // receives them. The drag has to be accepted on entering, or a real drop would not follow.
    QDragEnterEvent enter(QPoint(5, 5), Qt::CopyAction, &mime, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(projectList()->viewport(), &enter);
    QVERIFY(enter.isAccepted());
    QDropEvent drop(QPointF(5, 5), Qt::CopyAction, &mime, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(projectList()->viewport(), &drop);

    QStringList opened = m_page->projects().keys();
    // The paths are expected in sorted order, "tree/a/..." before "tree/top.zvuml", although top
    // was written first.
    QCOMPARE(opened, (QStringList{deep, top}));
}

void TestTermsCheckPage::corruptProjectTellsWhenPressed()
{
    const QString path = m_dir->filePath("broken.zvuml");
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    // The markup breaks off inside a tag, so the parser has to give up. The project still gets its
    // entry, with state 2, and the message waits until the row is pressed.
    file.write("<zvuml><body");
    file.close();
    m_page->openProject(path);
    QCOMPARE(m_page->projects().value(path).state, 2);
    press(path);
    QCOMPARE(m_boxes, QStringList{path + " file parsing failed!"});
    QVERIFY(!m_page->checkWidget()->dataHandler());
    // With no readable project in the list the run has nothing to do and must report its end at
    // once instead of waiting for an answer.
    m_page->onCheckStart();
    QCOMPARE(notifyText(), QStringLiteral("The check is complete"));
    QCOMPARE(bytesOf(path), QByteArray("<zvuml><body"));
}

void TestTermsCheckPage::progressTextNamesFileAndStatement()
{
    const QList<SubCtx::SubtitleDialog> lines{projectLine("1", "mast", "Mast")};
    writeProject("a.zvuml", lines);
    const QString second = writeProject("b.zvuml", lines);
    writeProject("c.zvuml", lines);
    // Opened as c, a, b, but the run goes by path: after a comes b, which is therefore file 2 of
    // 3.
    for (const char* name : {"c.zvuml", "a.zvuml", "b.zvuml"})
        m_page->openProject(m_dir->filePath(name));
    // The test calls onCheckStart() itself, so it also has to put the check widget into the
    // running state.
    m_page->checkWidget()->setRunning(true);
    m_page->onCheckStart();
    finishGroupOf(m_dir->filePath("a.zvuml"));
    QCOMPARE(m_page->checkingHandler(), handlerOf(second));
    fillResults(second, 7);
    // One report feeds both places: 40 and 120 come from the signal, while the 7 in the text and
    // on the badge is the size of the handler's result list.
    emit handlerOf(second)->updateProgress(40, 120);
    QCOMPARE(notifyText(),
             QStringLiteral("Checking file 2/3, statement 40/120... 7 problematic statement detected"));
    QCOMPARE(badgeOf(second)->text(), QStringLiteral("7"));
}

void TestTermsCheckPage::badgeCountsUpToThreeDigits_data()
{
    QTest::addColumn<int>("problems");
    QTest::addColumn<QString>("shown");
    QTest::newRow("none") << 0 << "0";
    QTest::newRow("some") << 12 << "12";
    QTest::newRow("three digits") << 999 << "999";
    // The badge stops at 999, so 1000 is the first count that is not shown as it is.
    QTest::newRow("at the limit") << 1000 << "999";
    QTest::newRow("many") << 1500 << "999";
}

void TestTermsCheckPage::badgeCountsUpToThreeDigits()
{
    QFETCH(int, problems);
    QFETCH(QString, shown);
    const QString path = writeProject("a.zvuml", {projectLine("1", "mast", "Mast")});
    m_page->openProject(path);
    m_page->onCheckStart();
    fillResults(path, problems);
    // A change in the result list does not show by itself; the progress report makes the page read
    // the count again.
    emit handlerOf(path)->updateProgress(1, 1500);
    QCOMPARE(badgeOf(path)->text(), shown);
}

void TestTermsCheckPage::redDotUntilPressed()
{
    const QList<SubCtx::SubtitleDialog> lines{projectLine("1", "mast", "Mast")};
    const QString hidden = writeProject("a.zvuml", lines);
    const QString shown = writeProject("b.zvuml", lines);
    m_page->openProject(hidden);
    m_page->openProject(shown);
    // Puts b on screen while a, first by path, is the one being checked. Both cases, hidden and
    // shown, then come up within a single run.
    press(shown);
    m_page->onCheckStart();

    fillResults(hidden, 3);
    emit handlerOf(hidden)->updateProgress(2, 10);
    QVERIFY(badgeOf(hidden)->styleSheet().contains("red_dot.png"));

    // The project on screen gets none.
    finishGroupOf(hidden);
    QCOMPARE(m_page->checkingHandler(), handlerOf(shown));
    fillResults(shown, 2);
    emit handlerOf(shown)->updateProgress(2, 10);
    QCOMPARE(badgeOf(shown)->styleSheet(), kPlainBadge);

    // Pressing the row counts as having seen the findings: the dot goes, and the check widget
    // changes to this project's handler.
    press(hidden);
    QCOMPARE(badgeOf(hidden)->styleSheet(), kPlainBadge);
    QCOMPARE(m_page->checkWidget()->dataHandler(), handlerOf(hidden));
}

void TestTermsCheckPage::removingTheRunningProjectMovesOn()
{
    ScriptedTermMatcher& matcher = m_matcher;
    const QList<SubCtx::SubtitleDialog> lines{projectLine("1", "mast here.", "Mast da.")};
    const QString first = writeProject("a.zvuml", lines);
    const QString second = writeProject("b.zvuml", lines);
    const QString third = writeProject("c.zvuml", lines);
    for (const QString& path : {first, second, third})
        m_page->openProject(path);
    m_page->addTermBaseItem([] {
        TBCtx::TermBase base;
        base.addTerm(term(-1, "mast", "Mast"));
        return base;
    }(), 0, m_dir->filePath("x.tbx"));

    m_page->checkWidget()->setRunning(true);
    m_page->onCheckStart();
    QCOMPARE(m_page->checkingHandler(), handlerOf(first));
    // The project being checked is also the one on screen, so its removal has to clear the check
    // widget as well as move the run on.
    press(first);

    // Removing another project leaves the run alone.
    m_page->removeProject(third);
    QCOMPARE(m_page->checkingHandler(), handlerOf(first));

    // A QPointer turns null when its object is deleted, so the late report further down is sent
    // just if the handler still exists, whether the page deletes it at once or later.
    QPointer<TermsCheckDataHandler> removed = handlerOf(first);
    m_page->removeProject(first);
    QCOMPARE(m_page->checkingHandler(), handlerOf(second));
    QVERIFY(!m_page->checkWidget()->dataHandler());
    QCOMPARE(projectList()->count(), 1);
    // One request for the first project and one for the second. Removing the third, which was not
    // being checked, must not have started anything.
    QCOMPARE(matcher.requests.size(), 2);

    // A late report of the removed project reaches nothing.
    if (removed)
        emit removed->updateProgress(1, 1);
    QCOMPARE(m_page->checkingHandler(), handlerOf(second));
}

void TestTermsCheckPage::firstWriteBacksUpAndKeepsTheStage_data()
{
    QTest::addColumn<int>("stage");
    QTest::addColumn<bool>("dropStage");
    QTest::addColumn<bool>("oldBackup");
    QTest::addColumn<QString>("written");
    QTest::newRow("axis") << 1 << false << false << "Axis";
    QTest::newRow("listen record") << 0 << false << false << "ListenRecord";
    // A file without a stage is written back as SubtitleEdit; the other cases keep the stage they
    // had.
    QTest::newRow("no stage") << 2 << true << false << "SubtitleEdit";
    // With a .bak already there, the new backup must take the next name, .bak.1, and leave the old
    // one as it is.
    QTest::newRow("existing backup") << 1 << false << true << "Axis";
}

void TestTermsCheckPage::firstWriteBacksUpAndKeepsTheStage()
{
    QFETCH(int, stage);
    QFETCH(bool, dropStage);
    QFETCH(bool, oldBackup);
    QFETCH(QString, written);
    const QString path = writeProject("a.zvuml", {projectLine("1", "mast", "Mast"),
                                                  projectLine("2", "keel", "Kiel")},
                                      stage);
    // The text cut out is the one stage 2 produces, so this flag has to go with stage 2.
    // readStage() then confirms that the attribute is gone, as replace() says nothing when it
    // finds no match.
    if (dropStage) {
        QByteArray bytes = bytesOf(path);
        bytes.replace(" stage=\"SubtitleEdit\"", "");
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write(bytes);
        file.close();
        QVERIFY(ZvuParser::readStage(path).isEmpty());
    }
    if (oldBackup)
        QVERIFY(QFile::copy(m_dir->filePath("a.zvuml"), path + ".bak"));
    const QByteArray original = bytesOf(path);
    const QByteArray oldBackupBytes = oldBackup ? original : QByteArray();
    m_page->openProject(path);
    press(path);

    // A copy of the second line with an ignore mark added. The page's own document is unchanged
    // until the signal below hands the copy over.
    SubCtx::SubtitleDialog ignored = m_page->projects().value(path).document.primaryPart.dialogs.at(1);
    ignored.ext.originalSpelling << termIgnore("keel");
    QSignalSpy succeeded(m_page.get(), &TermsCheckPage::ignoreDialogTermSucc);
    // Stands for the user ignoring a term. The page answers with ignoreDialogTermSucc once the
    // file is written, and no message box may appear.
    emit m_page->checkWidget()->ignoreDialogTerm(1, ignored);
    QCOMPARE(succeeded.size(), 1);
    QVERIFY(m_boxes.isEmpty());

    const QString backup = oldBackup ? path + ".bak.1" : path + ".bak";
    // The backup must hold the bytes from before the first write, so it has to be made ahead of
    // the change.
    QCOMPARE(bytesOf(backup), original);
    if (oldBackup)
        QCOMPARE(bytesOf(path + ".bak"), oldBackupBytes);
    // Checked twice, with the program's own reader and with Python's, so that an error shared by
    // its writer and reader would still come out.
    QCOMPARE(ZvuParser::readStage(path), written);
    QCOMPARE(stageByPython(path), written);
    const SubCtx::SubtitleData back = readProject(path);
    QCOMPARE(back.primaryPart.dialogs.size(), 2);
    QCOMPARE(back.primaryPart.dialogs.at(1).ext.originalSpelling.size(), 1);
    QCOMPARE(back.primaryPart.dialogs.at(1).ext.originalSpelling.first().type, 3);

    // Later writes make no further backup.
    SubCtx::SubtitleDialog changed = back.primaryPart.dialogs.at(0);
    changed.ext.translation = QStringLiteral("Der Mast");
    emit m_page->checkWidget()->modifyProjectData({changed});
    QCOMPARE(readProject(path).primaryPart.dialogs.at(0).ext.translation, QStringLiteral("Der Mast"));
    // A second backup under the same name would replace the original bytes with a version that
    // already carries the ignore mark.
    QCOMPARE(bytesOf(backup), original);
    QVERIFY(!QFileInfo::exists(path + (oldBackup ? ".bak.2" : ".bak.1")));
}

// The project's one line sits in a part and the primary list is empty. An edit of that line is
// refused: a message comes up, the success signal stays away, and neither a changed file nor a
// backup is left behind.
void TestTermsCheckPage::projectWithoutPrimaryLinesIsNotWritten()
{
    const QString path =
        writeProject("parts.zvuml", {}, 1, {projectLine("7", "mast", "Mast")});
    const QByteArray original = bytesOf(path);
    m_page->openProject(path);
    QCOMPARE(m_page->projects().value(path).lineIndex.value("7"), qMakePair(0, 0));
    press(path);
    SubCtx::SubtitleDialog ignored = m_page->projects().value(path).document.parts.at(0).dialogs.at(0);
    ignored.ext.originalSpelling << termIgnore("mast");
    QSignalSpy succeeded(m_page.get(), &TermsCheckPage::ignoreDialogTermSucc);
    emit m_page->checkWidget()->ignoreDialogTerm(0, ignored);
    QCOMPARE(m_boxes, QStringList{"Failed to edit project file!"});
    QCOMPARE(succeeded.size(), 0);
    QCOMPARE(bytesOf(path), original);
    QVERIFY(!QFileInfo::exists(path + ".bak"));
}

void TestTermsCheckPage::unknownLineIdsAreSkipped()
{
    const QString path = writeProject("a.zvuml", {projectLine("1", "mast", "Mast")});
    m_page->openProject(path);
    press(path);
    const QByteArray original = bytesOf(path);

    emit m_page->checkWidget()->modifyProjectData({projectLine("99", "x", "y")});
    QCOMPARE(m_boxes, QStringList{"Failed to edit project file!"});
    QCOMPARE(bytesOf(path), original);
    QVERIFY(!QFileInfo::exists(path + ".bak"));

    m_boxes.clear();
    SubCtx::SubtitleDialog known = m_page->projects().value(path).document.primaryPart.dialogs.at(0);
    known.ext.translation = QStringLiteral("Der Mast");
    // With one known line among the changes, the unknown one is passed over without a message and
    // the known one is written.
    emit m_page->checkWidget()->modifyProjectData({projectLine("99", "x", "y"), known});
    QVERIFY(m_boxes.isEmpty());
    const SubCtx::SubtitleData back = readProject(path);
    // Still one line: the unknown entry must not have been added as a new one.
    QCOMPARE(back.primaryPart.dialogs.size(), 1);
    QCOMPARE(back.primaryPart.dialogs.at(0).ext.translation, QStringLiteral("Der Mast"));
}

void TestTermsCheckPage::resetWritesOnlyProjectsThatHadMarks()
{
    SubCtx::SubtitleDialog marked = projectLine("1", "mast", "Mast");
    marked.ext.originalSpelling << termIgnore("mast");
    SubCtx::SpellWord spelling;
    spelling.type = 2;
    spelling.word = QStringLiteral("Mast");
    // The translation carries a mark of each type, so the test shows that the reset picks out type
    // 3 and does not empty the list.
    marked.ext.translationSpelling << spelling << termIgnore("Mast");
    const QString withMarks = writeProject("a.zvuml", {marked});
    SubCtx::SubtitleDialog unmarked = projectLine("1", "keel", "Kiel");
    // This project has a mark too, but of type 2. It counts as having nothing to reset, and its
    // file must not be rewritten.
    unmarked.ext.originalSpelling << spelling;
    const QString withoutMarks = writeProject("b.zvuml", {unmarked});
    const QString empty = writeProject("c.zvuml", {});
    const QByteArray untouched = bytesOf(withoutMarks);
    const QByteArray emptyBytes = bytesOf(empty);
    // Puts the real worker in place of the scripted matcher. The reset starts a check, which would
    // otherwise wait for an answer that no one sends.
    RegisteredWorker worker;
    for (const QString& path : {withMarks, withoutMarks, empty})
        m_page->openProject(path);

    m_page->onResetCheckIgnore();
    // The run goes on in the event loop, so the text is polled until it appears; the files are
    // compared after that.
    QTRY_COMPARE(notifyText(), QStringLiteral("The check is complete"));
    const SubCtx::SubtitleDialog back = readProject(withMarks).primaryPart.dialogs.at(0);
    QVERIFY(back.ext.originalSpelling.isEmpty());
    QCOMPARE(back.ext.translationSpelling.size(), 1);
    QCOMPARE(back.ext.translationSpelling.first().type, 2);
    QVERIFY(QFileInfo::exists(withMarks + ".bak"));
    QCOMPARE(bytesOf(withoutMarks), untouched);
    QCOMPARE(bytesOf(empty), emptyBytes);
    // A backup would be a trace of a write, even one that changed no bytes.
    QVERIFY(!QFileInfo::exists(withoutMarks + ".bak"));
    QVERIFY(!QFileInfo::exists(empty + ".bak"));
}

void TestTermsCheckPage::resetWaitsForTheWorkerToLeave()
{
    SubCtx::SubtitleDialog marked = projectLine("1", "mast", "Mast");
    marked.ext.originalSpelling << termIgnore("mast");
    const QString path = writeProject("a.zvuml", {marked});
    const QByteArray original = bytesOf(path);
    m_page->openProject(path);
    m_page->checkWidget()->setRunning(true);
    m_page->onCheckStart();
    // The matcher now claims to be in the middle of a group, so the stop request alone does not
    // mean that it has finished.
    m_matcher.running = true;

    m_page->onResetCheckIgnore();
    QCOMPARE(m_matcher.stops, 1);
    QTest::qWait(50); // the window keeps answering while the worker is busy
    // Nothing may be written while the worker is still busy, although the stop has been asked for.
    QCOMPARE(bytesOf(path), original);
    m_matcher.running = false;
    // Once the worker has left, the marks are removed without any further call from the test.
    QTRY_VERIFY(readProject(path).primaryPart.dialogs.at(0).ext.originalSpelling.isEmpty());
    QVERIFY(m_page->checkWidget()->isRunning());
    QCOMPARE(m_page->checkingHandler(), handlerOf(path));
    // One request from the first start and one from the new run that follows the reset, which
    // begins again with this project.
    QCOMPARE(m_matcher.requests.size(), 2);
}

void TestTermsCheckPage::stopEndsTheRun()
{
    const QString path = writeProject("a.zvuml", {projectLine("1", "mast", "Mast")});
    m_page->openProject(path);
    m_page->checkWidget()->setRunning(true);
    m_page->onCheckStart();
    // Taken before the stop, so the answer sent at the end carries the number of the run that was
    // ended.
    const int operation = handlerOf(path)->operationCount;
    m_page->onCheckStop();
    QCOMPARE(m_matcher.stops, 1);
    QCOMPARE(notifyText(), QStringLiteral("Detection terminated"));
    QVERIFY(!m_page->checkWidget()->isRunning());
    // The answer still under way is dropped.
    emit m_matcher.finishedMatchedTermsIncomplete(m_matcher.requests.last(), operation,
                                                  handlerOf(path));
    QCOMPARE(notifyText(), QStringLiteral("Detection terminated"));
}

void TestTermsCheckPage::keyboardSelectedRowGetsNoEdits()
{
    const QString shown = writeProject("a.zvuml", {projectLine("1", "mast", "Mast")});
    const QString other = writeProject("b.zvuml", {projectLine("1", "keel", "Kiel")});
    m_page->openProject(shown);
    m_page->openProject(other);
    m_page->show();
    QVERIFY(QTest::qWaitForWindowExposed(m_page.get()));
    // a.zvuml was opened first and is row 0. Current row and shown project agree at this point.
    projectList()->setCurrentRow(0);
    press(shown);
    projectList()->setFocus();
    // The arrow key moves the current row to b without a press, so the check widget goes on
    // showing a.
    QTest::keyClick(projectList(), Qt::Key_Down);
    QCOMPARE(projectList()->currentRow(), 1);
    const QByteArray otherBytes = bytesOf(other);

    SubCtx::SubtitleDialog changed = m_page->projects().value(shown).document.primaryPart.dialogs.at(0);
    changed.ext.translation = QStringLiteral("Der Mast");
    // The change has to go to the project on screen. Taking the target from the list's current row
    // would look for the line in b.
    emit m_page->checkWidget()->modifyProjectData({changed});
    QCOMPARE(readProject(shown).primaryPart.dialogs.at(0).ext.translation, QStringLiteral("Der Mast"));
    QCOMPARE(bytesOf(other), otherBytes);
}

void TestTermsCheckPage::wholeRunOverRealWorker()
{
    RegisteredWorker worker;
    // The first line is the one finding of the run: "mast" is in the original, but "Mast" is
    // missing from "Es brach.". The keel line and the line in b have their translations.
    const QString first = writeProject("a.zvuml", {projectLine("1", "The mast broke.", "Es brach."),
                                                   projectLine("2", "A keel.", "Ein Kiel.")});
    const QString second = writeProject("b.zvuml", {projectLine("1", "No mast.", "Kein Mast.")});
    const QString empty = writeProject("c.zvuml", {});
    for (const QString& path : {first, second, empty})
        m_page->openProject(path);
    TBCtx::TermBase base;
    base.addTerm(term(-1, "mast", "Mast"));
    base.addTerm(term(-1, "keel", "Kiel"));
    m_page->addTermBaseItem(base, 0, m_dir->filePath("x.tbx"));

    m_page->checkWidget()->setRunning(true);
    m_page->onCheckStart();
    // The real worker answers through the event loop, so the test polls for up to ten seconds.
    QTRY_COMPARE_WITH_TIMEOUT(notifyText(), QStringLiteral("The check is complete"), 10000);
    QVERIFY(!m_page->checkWidget()->isRunning());
    QVERIFY(!m_page->checkingHandler());
    QCOMPARE(badgeOf(first)->text(), QStringLiteral("1"));
    QVERIFY(badgeOf(first)->styleSheet().contains("red_dot.png"));
    QCOMPARE(badgeOf(second)->text(), QStringLiteral("0"));
    // A project without lines gets its zero as well and must not hold up the end of the run.
    QCOMPARE(badgeOf(empty)->text(), QStringLiteral("0"));
    press(first);
    QCOMPARE(m_page->checkWidget()->resultTable()->rowCount(), 1);
}

void TestTermsCheckPage::cloudBasesAllLoadedSendNoRequest()
{
    GlobalSettings::instance()->setLoggedIn();
    TBCtx::TermBase base;
    base.id = 301;
    // Base 301 is already loaded before the dialog offers it again.
    m_page->addTermBaseItem(base, 1, QString());
    // Acts for the user: fills the dialog with base 301, makes its row visible, ticks it and
    // accepts.
    m_dialogScripts << [](QDialog* dialog) {
        auto* bases = qobject_cast<TermBasesDialog*>(dialog);
        bases->setTermBases({QJsonObject{{"baseId", 301}, {"tname", "Ships"}}});
        auto* table = bases->findChild<QTableWidget*>("termBasesTable");
        table->setRowHidden(0, false);
        table->item(0, 0)->setCheckState(Qt::Checked);
        return int(QDialog::Accepted);
    };
    m_page->findChild<QPushButton*>("loadCloudTermBasesButton")->click();
    // That nothing is sent can just be shown by waiting. The pause gives a wrongly sent request
    // time to reach the service.
    QTest::qWait(200);
    QCOMPARE(m_service.requestsTo("/pc/queryTermDetail").size(), 0);
    QCOMPARE(termBaseList()->count(), 1);
}

void TestTermsCheckPage::chosenCloudBasesBecomeChips()
{
    // Without a login the user is asked, and nothing is sent.
    QSignalSpy login(m_page.get(), &TermsCheckPage::tryLogin);
    // The box offers a login. With this answer the page emits tryLogin and stops there, without
    // asking the service for the list of bases.
    m_boxAnswer = 1; // Yes
    m_page->findChild<QPushButton*>("loadCloudTermBasesButton")->click();
    QCOMPARE(m_boxes, QStringList{"You should log in first. Log in?"});
    QCOMPARE(login.size(), 1);
    QCOMPARE(m_service.requestsTo("/pc/queryMemTermBases").size(), 0);
    m_boxAnswer = 0;

    GlobalSettings::instance()->setLoggedIn();
    // The name holds path separators. It later becomes part of a file name, so this checks that
    // the file still belongs in the term_base folder.
    const QJsonObject base{{"baseId", 301}, {"tname", "../../x"}, {"sourceLang", "en"},
                           {"targetLang", "de"}, {"lastModifyTimeNum", 5000}};
    // The reply also contains a base that was not asked for; it must not become a chip.
    const QJsonObject stranger{{"baseId", 999}, {"tname", "Not asked"}};
    // The first term lists its own text among its forms. The second lacks an id and has a number
    // where text belongs, to show how incomplete entries are read.
    const QJsonArray terms{QJsonObject{{"termId", 11}, {"originalText", "mast"},
                                       {"translateText", "Mast"}, {"declension", "mast\nmasts\n"}},
                           QJsonObject{{"originalText", 5}, {"translateText", "Kiel"}}};
    m_service.setReply("/pc/queryTermDetail",
                       {{"code", 200},
                        {"data", QJsonArray{QJsonObject{{"termBase", base}, {"terms", terms}},
                                            QJsonObject{{"termBase", stranger}}}}});
    m_dialogScripts << [](QDialog* dialog) {
        auto* bases = qobject_cast<TermBasesDialog*>(dialog);
        bases->setTermBases({QJsonObject{{"baseId", 301}, {"tname", "../../x"}}});
        auto* table = bases->findChild<QTableWidget*>("termBasesTable");
        table->setRowHidden(0, false);
        table->item(0, 0)->setCheckState(Qt::Checked);
        return int(QDialog::Accepted);
    };
    m_page->findChild<QPushButton*>("loadCloudTermBasesButton")->click();
    QTRY_COMPARE_WITH_TIMEOUT(termBaseList()->count(), 1, 10000);

    const QJsonObject sent =
        m_service.requestsTo("/pc/queryTermDetail").first().toObject().value("json").toObject();
    // A request made from the dialog belongs to no project, which is sent as task -1 with an empty
    // token.
    QCOMPARE(sent, (QJsonObject{{"baseIds", QJsonArray{301}}, {"taskId", -1}, {"token", ""}}));
    auto* chip = qobject_cast<TermBaseItemWidget*>(termBaseList()->itemWidget(termBaseList()->item(0)));
    QCOMPARE(chip->source(), 1);
    QCOMPARE(chip->lastModifyTime(), qint64(5000));
    const QString folder = m_dir->filePath("user/term_base");
    QCOMPARE(QFileInfo(chip->path()).absolutePath(), folder);
    // Id, underscore, name: the slashes in "../../x" turn into underscores, so the dots that
    // remain cannot lead out of the folder.
    QCOMPARE(QFileInfo(chip->path()).fileName(), QStringLiteral("301_.._.._x.tbx"));
    QVERIFY(QFileInfo(folder).isDir());
    // The folder has been created, but the chip merely knows where its file would go; loading the
    // base does not write it.
    QVERIFY(!QFileInfo::exists(chip->path()));
    QCOMPARE(chip->termBase().termCount(), 2);
    TBCtx::Term mast;
    QVERIFY(chip->termBase().term(11, mast));
    // "mast\nmasts\n" splits into "mast", "masts" and an empty piece. The first, equal to the term
    // itself, is left out, and the empty one at the end stays.
    QCOMPARE(mast.declension, (QStringList{"masts", ""}));
    QCOMPARE(mast.status, 0);
    TBCtx::Term keel;
    // A missing id is read as 0, and a number in place of text as an empty string, so the broken
    // entry still counts as a term.
    QVERIFY(chip->termBase().term(0, keel));
    QVERIFY(keel.originalText.isEmpty());
    QCOMPARE(m_page->allTerms().size(), 2);
    QCOMPARE(termBaseList()->currentRow(), 0);
}

void TestTermsCheckPage::projectsOnlineBaseIsAskedForOnce()
{
    GlobalSettings::instance()->setLoggedIn();
    const QJsonObject base{{"baseId", 42}, {"tname", "Fleet"}, {"sourceLang", "cn"},
                           {"lastModifyTimeNum", 9000}};
    const QJsonArray terms{QJsonObject{{"termId", 1}, {"originalText", "mast"},
                                       {"translateText", "Mast"}}};
    m_service.setReply("/pc/queryTermDetail",
                       {{"code", 200},
                        {"data", QJsonArray{QJsonObject{{"termBase", base}, {"terms", terms}},
                                            QJsonObject{{"termBase", QJsonObject{{"baseId", 7}}}}}}});
    QStringList paths;
    for (const char* name : {"a.zvuml", "b.zvuml"}) {
        // Languages 0 and 5 are set on the project. The reply names another source language, which
        // lets the test tell the two sources apart.
        SubCtx::SubtitleData made = document({projectLine("1", "mast", "Mast")}, 0, 5);
        made.task.id = QStringLiteral("77");
        made.task.token = QStringLiteral("secret-token");
        // The record has an id but no path to a local copy, so the base can come just from the
        // service.
        made.onlineTermBases << SubCtx::OnlineTermBase{"42", QString(), QDateTime(), QString()};
        paths << m_dir->filePath(name);
        QVERIFY(ProjectManage::writeDocumentAs(made, paths.last(), 2, 6, made.languages, true));
    }
    for (const QString& path : paths)
        m_page->openProject(path);
    QTRY_COMPARE_WITH_TIMEOUT(termBaseList()->count(), 1, 10000);
    // Both projects send their request, as the second is opened before the first reply can be
    // handled. The id then keeps the second reply from adding another chip.
    QTRY_COMPARE_WITH_TIMEOUT(m_service.requestsTo("/pc/queryTermDetail").size(), 2, 10000);
    QTest::qWait(300); // the second reply adds nothing
    QCOMPARE(termBaseList()->count(), 1);
    const QJsonObject sent =
        m_service.requestsTo("/pc/queryTermDetail").first().toObject().value("json").toObject();
    // The project's own task goes with the request: the id, stored as text, is sent as a number,
    // together with the project's token.
    QCOMPARE(sent, (QJsonObject{{"baseIds", QJsonArray{42}}, {"taskId", 77}, {"token", "secret-token"}}));
    auto* chip = qobject_cast<TermBaseItemWidget*>(termBaseList()->itemWidget(termBaseList()->item(0)));
    QCOMPARE(chip->source(), 1);
    QVERIFY(chip->path().isEmpty());
    QCOMPARE(chip->termBase().name, QStringLiteral("Fleet"));
    QCOMPARE(chip->termBase().originalLanguage, 0); // the project's languages, not the reply's
    QCOMPARE(chip->termBase().translationLanguage, 5);
    QCOMPARE(m_page->allTerms().size(), 1);
}

void TestTermsCheckPage::projectsOnlineBaseCopyWithoutLogin()
{
    // The copy on disk is an ordinary term base file; writeTbx() gives it no id.
    const QString copy = writeTbx("42_Fleet.tbx", {"mast"});
    const QByteArray copyBytes = bytesOf(copy);
    SubCtx::SubtitleData made = document({projectLine("1", "mast", "Mast")}, 0, 5);
    // The record pairs id 42 with the path of the copy. That is enough to load the base without a
    // login.
    made.onlineTermBases << SubCtx::OnlineTermBase{"42", QString(),
                                                   QDateTime::fromMSecsSinceEpoch(60000), copy};
    const QString path = m_dir->filePath("a.zvuml");
    QVERIFY(ProjectManage::writeDocumentAs(made, path, 2, 6, made.languages, true));
    m_page->openProject(path);
    QCOMPARE(termBaseList()->count(), 1);
    auto* chip = qobject_cast<TermBaseItemWidget*>(termBaseList()->itemWidget(termBaseList()->item(0)));
    QCOMPARE(chip->source(), 1);
    // The id comes from the project's record, since the copy was written without one.
    QCOMPARE(chip->termBase().id, qint64(42));
    QCOMPARE(chip->path(), copy);
    QCOMPARE(bytesOf(copy), copyBytes);
    QCOMPARE(m_service.requestsTo("/pc/queryTermDetail").size(), 0);
}

void TestTermsCheckPage::loadedTbxStaysByteIdentical()
{
    const QString path = writeTbx("ships.tbx", {"mast", "keel"});
    QFile file(path);
    QVERIFY(file.open(QIODevice::Append));
    // A comment after the end of the document would be lost if the file were parsed and saved
    // again, so equal bytes prove that loading does not write.
    file.write("<!-- kept as it was -->\n");
    file.close();
    const QByteArray original = bytesOf(path);
    m_chosenFiles << path;
    m_page->findChild<QPushButton*>("loadLocalTermBasesButton")->click();
    QCOMPARE(termBaseList()->count(), 1);
    QCOMPARE(bytesOf(path), original);
    QCOMPARE(m_page->allTerms().size(), 2);

    // The same file again is refused with a message.
    m_chosenFiles << path;
    m_page->findChild<QPushButton*>("loadLocalTermBasesButton")->click();
    QCOMPARE(m_boxes, QStringList{"The termbase file already exists!"});
    QCOMPARE(termBaseList()->count(), 1);
}

void TestTermsCheckPage::unreadableTermBaseIsNotLoaded()
{
    // A file in the right format but without terms is refused just like one whose content is
    // unknown.
    const QString empty = writeTbx("empty.tbx", {});
    const QByteArray emptyBytes = bytesOf(empty);
    const QString foreign = m_dir->filePath("foreign.tbx");
    QFile file(foreign);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write("<martif><text>nothing we know</text></martif>");
    file.close();
    m_page->loadLocalTermBase(empty);
    m_page->loadLocalTermBase(foreign);
    QCOMPARE(termBaseList()->count(), 0);
    QCOMPARE(m_boxes.size(), 2);
    // There is one message per file, and each contains the path, so the user can tell which file
    // was refused.
    QVERIFY(m_boxes.at(0).contains(empty));
    QVERIFY(m_boxes.at(1).contains(foreign));
    QCOMPARE(bytesOf(empty), emptyBytes);
    QCOMPARE(bytesOf(foreign), QByteArray("<martif><text>nothing we know</text></martif>"));
}

void TestTermsCheckPage::nonTbxSourceIsSavedAsTbx()
{
    const QString source = m_dir->filePath("ships.txt");
    QFile file(source);
    QVERIFY(file.open(QIODevice::WriteOnly));
    // Original and translation stand on lines of their own, with an empty line between terms,
    // which makes two terms.
    file.write("mast\nMast\n\nkeel\nKiel");
    file.close();
    const QByteArray original = bytesOf(source);

    // Cancelling the save dialog loads nothing.
    m_dialogScripts << [](QDialog*) { return int(QDialog::Accepted); };
    m_page->loadLocalTermBase(source);
    QCOMPARE(termBaseList()->count(), 0);

    const QString target = m_dir->filePath("ships-copy.tbx");
    // Accepts just the language dialog. If another kind came up first, it would be rejected and
    // the count below would fail.
    m_dialogScripts << [](QDialog* dialog) {
        return int(qobject_cast<TermBaseLanguagesEdit*>(dialog) ? QDialog::Accepted
                                                                : QDialog::Rejected);
    };
    m_chosenFiles << target;
    m_page->loadLocalTermBase(source);
    QCOMPARE(termBaseList()->count(), 1);
    bool toast = false;
    // The notice is a plain label inside the page, so the test looks through the labels for its
    // text. The file chooser shows the same sentence as its caption.
    for (const QLabel* label : m_page->findChildren<QLabel*>())
        toast |= label->text() == "You opened a non-tbx term base, please save as a tbx file.";
    QVERIFY(toast);
    QCOMPARE(m_chooserCaptions.last(),
             QStringLiteral("You opened a non-tbx term base, please save as a tbx file."));
    auto* chip = qobject_cast<TermBaseItemWidget*>(termBaseList()->itemWidget(termBaseList()->item(0)));
    QCOMPARE(chip->path(), target);
    // The base takes its name from the file it was saved to, without the extension, not from the
    // source.
    QCOMPARE(chip->termBase().name, QStringLiteral("ships-copy"));
    QCOMPARE(bytesOf(source), original);
    TBCtx::TermBase back;
    // Reads the saved file back to prove that it holds both terms, while the source text file
    // keeps its bytes.
    QVERIFY(TermBaseParserBase::create(TermBaseParserBase::Tbx)->read(target, back));
    QCOMPARE(back.termCount(), 2);
}

QTEST_MAIN(TestTermsCheckPage)
#include "tst_termscheckpage.moc"
