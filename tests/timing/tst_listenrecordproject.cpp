// The dictation page's projects against temporary files: what a save writes (read back by
// Python's xml.etree), tags through save and reopen, stages and hand-over, the temporary copy,
// outside changes, imports, the export, the close questions and failed writes.

#include "Frames/defaultprojectmanagehost.h"
#include "Frames/timing/listenrecordpage.h"
#include "Frames/timing/timingpagewindow.h"
#include "core/common_files.h"
#include "core/globalsettings.h"
#include "core/localstorage.h"
#include "document/subctx.h"
#include "formats/zvuparser.h"
#include "player/bakaplayer.h"
#include "player/mpvapi.h"
#include "player/mpvwidget.h"
#include "widgets/common_boxes.h"
#include "widgets/common_dialogs.h"
#include "widgets/common_filechooser.h"
#include "widgets/sidebaredit.h"
#include "../player/recordingmpvapi.h"

#include <QApplication>
#include <QComboBox>
#include <QKeyEvent>
#include <QTimer>
#include <QDialog>
#include <QDir>
#include <QDropEvent>
#include <QMimeData>
#include <QUrl>
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLabel>
#include <QLineEdit>
#include <QProcess>
#include <QPushButton>
#include <QSignalSpy>
#include <QSplitter>
#include <QTemporaryDir>
#include <QTest>
#include <QTextCursor>
#include <QTextDocument>

#include <functional>
#include <memory>
#include <vector>

namespace {

// Prints one JSON object for the project file named on the command line: the stage attribute of
// body, null when it is absent, and one entry per t element in document order. A missing original
// or translation becomes an empty string, so the C++ side can compare plain strings. A file
// without a body raises an error in Python, and readProject turns that into an empty object.
const char* kReader = R"(
import json, sys, xml.etree.ElementTree as E
body = E.parse(sys.argv[1]).getroot().find('.//body')
lines = []
for t in body.iter('t'):
    lines.append({'original': t.findtext('original') or '',
                  'translation': t.findtext('translation') or '',
                  'start': t.findtext('start-time'), 'end': t.findtext('end-time'),
                  'tags': [[int(g.get('start')), int(g.get('end'))] for g in t.findall('tag')]})
print(json.dumps({'stage': body.get('stage'), 'lines': lines}))
)";

// The project file as Python's XML reader sees it.
QJsonObject readProject(const QString& path)
{
    QProcess python;
    // With -c Python puts "-c" itself into argv[0], so the path passed after the script arrives as
    // argv[1].
    python.start(QStringLiteral("python3"), {QStringLiteral("-c"), QString::fromLatin1(kReader), path});
    // A timeout or a non-zero exit gives an empty object after logging Python's message. The
    // caller's comparison of stage or texts then fails, instead of the helper ending the test.
    if (!python.waitForFinished(30000) || python.exitCode() != 0) {
        qWarning() << python.readAllStandardError();
        return {};
    }
    return QJsonDocument::fromJson(python.readAllStandardOutput()).object();
}

// Keeps file order and keeps lines without text as "", so the length of the list equals the number
// of lines in the project. Tests use this to tell an emptied line from a removed one.
QStringList originals(const QJsonObject& project)
{
    QStringList texts;
    for (const QJsonValue& line : project.value("lines").toArray())
        texts << line.toObject().value("original").toString();
    return texts;
}

// Flattens the tags for comparison: ranges within a line are joined by ',' and lines by '|'. Two
// lines with a single range 2-5 on the second give "|2-5", two lines without tags give "|", and
// one line without tags gives "".
QString tagsText(const QJsonObject& project)
{
    QStringList lists;
    for (const QJsonValue& line : project.value("lines").toArray()) {
        QStringList pairs;
        for (const QJsonValue& pair : line.toObject().value("tags").toArray())
            pairs << QStringLiteral("%1-%2").arg(pair.toArray().at(0).toInt()).arg(pair.toArray().at(1).toInt());
        lists << pairs.join(',');
    }
    return lists.join('|');
}

// A project of `count` lines "line i", line i from i s to i s + 500 ms.
void writeFixture(const QString& path, int count, const QString& stage)
{
    SubCtx::SubtitleData document;
    for (int i = 0; i < count; ++i) {
        SubCtx::SubtitleDialog dialog;
        dialog.start = i * 1000;
        dialog.end = i * 1000 + 500;
        dialog.ext.original = QStringLiteral("line %1").arg(i);
        document.primaryPart.dialogs.append(dialog);
    }
    // The stage is set on the parser, separately from the document, before the write. With a count
    // of 0 the loop adds no dialog, which gives a project without lines for the tests that want
    // all lines to come from the record.
    ZvuParser parser;
    parser.setStage(stage);
    QString out;
    parser.write(document, out, true, false, 0, false, false);
    // A failed QVERIFY here leaves just this helper. The calling test is marked as failed but
    // keeps running, so later failures in it may merely follow from this one.
    QVERIFY(Common::writeFile(path, out.toUtf8()));
}

// Tells whether the character at this index has the tag background. QTextCursor reports the format
// of the character before the cursor, hence the + 1. At the start of a non-empty block Qt reports
// the character after the cursor instead, so a line break is judged by the first character of the
// next line: in "ab\ncd" with "cd" tagged, index 2 counts as tagged too.
bool taggedAt(QTextDocument* document, int position)
{
    QTextCursor cursor(document);
    cursor.setPosition(position + 1);
    return cursor.charFormat().background().color() == ListenRecordPage::tagColor();
}

// One mark per character, line breaks included, so two documents can be compared as strings and a
// failure shows where they differ. characterCount also counts the final paragraph separator that
// each QTextDocument has, which the - 1 leaves out.
QString taggedChars(QTextDocument* document)
{
    QString marks;
    for (int i = 0; i < document->characterCount() - 1; ++i)
        marks += taggedAt(document, i) ? QLatin1Char('T') : QLatin1Char('.');
    return marks;
}

// The cursor walk the tag ranges follow, one position at a time.
QList<QList<TagRange>> cursorWalk(QTextDocument* document)
{
    QList<QList<TagRange>> lists;
    // One list per block, even when it stays empty, so that the result lines up with the lines of
    // the record.
    for (int i = 0; i < document->blockCount(); ++i)
        lists.append(QList<TagRange>());
    QTextCursor cursor(document);
    // runStart is the last position found untagged. A tagged run therefore begins there, and its
    // range is runStart up to, but not including, the position after the last tagged character,
    // counted from the start of the document and not of the line.
    int runStart = 0;
    const int last = document->characterCount() - 1;
    for (int position = 1; position <= last; ++position) {
        cursor.setPosition(position);
        if (cursor.charFormat().background().color() == ListenRecordPage::tagColor())
            continue;
        if (position != runStart + 1)
            lists[cursor.blockNumber()].append({runStart, position - 1});
        runStart = position;
    }
    // A run that reaches the end of the text has no untagged position behind it to close it, so it
    // is added here, to the last line.
    if (last > runStart)
        lists.last().append({runStart, last});
    return lists;
}

// A key the window system has queued: it reaches the window only when the event loop gets to
// it, as a user's typing does.
class QueuedKey : public QObject
{
public:
    QueuedKey(QWindow* window, char key) : m_window(window), m_key(key) {}

    // The event is posted to this object, not to the window, and the queue takes ownership of it.
    // The object has to stay alive until the event is delivered, since Qt drops the pending events
    // of a destroyed QObject.
    void post() { QCoreApplication::postEvent(this, new QEvent(QEvent::User)); }

protected:
    // Runs when whichever event loop is active delivers the posted event, possibly the nested loop
    // of a modal dialog. Only then is the key sent to the window.
    void customEvent(QEvent*) override { QTest::keyClick(m_window, m_key); }

private:
    QWindow* m_window;
    char m_key;
};

// Stands in for the main window and merely stores what the page sets. No timer runs: a test calls
// task itself to simulate a tick, and reads active and confirm to see what the page asked of its
// window.
class FakeWindow : public TimingPageWindow
{
public:
    std::function<void()> task;
    bool active = false;
    bool confirm = true;

    void setPeriodicTask(std::function<void()> t) override { task = std::move(t); }
    void setPeriodicTaskActive(bool a) override { active = a; }
    bool confirmOnClose() const override { return confirm; }
    void setConfirmOnClose(bool c) override { confirm = c; }
};

} // namespace

// Each test drives a real ListenRecordPage, with a recording player and handlers in place of the
// message boxes, the file chooser and the save dialog. A test first sets answers, dialogPaths or
// chosenPath, then types, clicks or calls the page, and finally compares the texts collected in
// boxes, the widgets and the files on disk. Page, window and answers are renewed before each test
// and each data row. The temporary folder and the settings are shared by the whole run, so files
// left by one test are still there for the next.
class TestListenRecordProject : public QObject {
    Q_OBJECT

private:
    QTemporaryDir dir;
    std::unique_ptr<ListenRecordPage> page;
    FakeWindow window;
    // The text of each message box in the order shown. Comparing the whole list also proves that
    // no further box appeared; tests clear it before the step they are about.
    QStringList boxes;
    // Answer by the start of a box's text; -1 (closed) when none fits.
    QMap<QString, int> answers;
    // What the file chooser returns. Empty stands for a cancelled chooser, as the handler then
    // returns an empty list.
    QString chosenPath;
    // What the "Save project" dialog is given, and what it showed first.
    QStringList dialogPaths;
    QString dialogPreset;

    QString path(const QString& name) const { return dir.filePath(name); }
    // Looked up on each call and not kept, because init builds a new page, and with it new
    // widgets, before each test.
    SidebarEdit* edit() const { return page->findChild<SidebarEdit*>("recordEdit"); }
    QPushButton* button(const char* name) const { return page->findChild<QPushButton*>(name); }
    QLineEdit* line(const char* name) const { return page->findChild<QLineEdit*>(name); }

    // Appends the text as one edit through a cursor and leaves the editor's cursor behind it. With
    // no project open this is what raises the "Save project" question, so dialogPaths has to be
    // set beforehand if the question is to be accepted.
    void type(const QString& text)
    {
        QTextCursor cursor = edit()->textCursor();
        cursor.movePosition(QTextCursor::End);
        cursor.insertText(text);
        edit()->setTextCursor(cursor);
    }
    // Selects the characters from start up to, but not including, end, as positions in the whole
    // document, and runs the page's tag command on that selection.
    void tag(int start, int end)
    {
        QTextCursor cursor = edit()->textCursor();
        cursor.setPosition(start);
        cursor.setPosition(end, QTextCursor::KeepAnchor);
        edit()->setTextCursor(cursor);
        page->cmdTag();
    }
    // Replaces the whole record through a cursor, so the page sees an ordinary edit of the
    // document.
    void setRecord(const QString& text)
    {
        QTextCursor cursor(edit()->document());
        cursor.select(QTextCursor::Document);
        cursor.insertText(text);
    }
    // For projects that are expected to open. The page reports its file with native separators, so
    // the expected path is converted as well. A mismatch ends this helper but not the calling
    // test.
    void open(const QString& file)
    {
        page->openProjectFile(file, false);
        QCOMPARE(page->projectFile(), QDir::toNativeSeparators(file));
    }

    // The "Save project" dialog tries the paths of dialogPaths in turn.
    void answerSaveDialog()
    {
        // Runs in place of the dialog's own modal loop. The casts to int give the return
        // statements one type, which the deduced return type of the lambda requires.
        Common::setDialogHandler([this](QDialog* dialog) {
            auto* edit = dialog->findChild<QLineEdit*>("pathEdit");
            // Read before the first path is filled in, otherwise the page's own suggestion would
            // be lost.
            dialogPreset = edit->text();
            for (const QString& given : qAsConst(dialogPaths)) {
                edit->setText(given);
                dialog->findChild<QPushButton*>("okButton")->click();
                // A refused path leaves the dialog without an Accepted result, and the next path
                // is tried in the same dialog, like a user correcting the entry.
                if (dialog->result() == QDialog::Accepted)
                    return int(QDialog::Accepted);
            }
            // With an empty list, or when each path was refused, the dialog counts as cancelled.
            return int(QDialog::Rejected);
        });
    }

private slots:
    void initTestCase()
    {
        QVERIFY(dir.isValid());
        // QSKIP inside initTestCase skips all tests of the class. Nearly all of them read files
        // through Python, so running them without it would only give misleading failures.
        if (QProcess::execute("python3", {"-c", "import xml.etree"}) != 0)
            QSKIP("python3 is needed");
        GlobalSettings::instance()->init();
        // Static, because setDefaultHost receives its address and the host has to outlive the
        // tests that use it.
        static DefaultProjectManageHost host;
        ProjectManageHost::setDefaultHost(&host);
        Common::setMessageBoxHandler([this](const Common::MessageBoxRequest& request) {
            boxes << request.text;
            // The map is walked in key order, so if two keys both fit a text, the one sorting
            // first decides. A key needs just enough of the box's beginning to be distinct.
            for (auto it = answers.cbegin(); it != answers.cend(); ++it) {
                if (request.text.startsWith(it.key()))
                    return it.value();
            }
            return -1;
        });
        Common::setFileChooserHandler([this](const Common::FileChooserRequest&) {
            return chosenPath.isEmpty() ? QStringList() : QStringList{chosenPath};
        });
        answerSaveDialog();
    }

    void init()
    {
        boxes.clear();
        answers.clear();
        chosenPath.clear();
        dialogPaths.clear();
        dialogPreset.clear();
        // Installed again for each test, since some tests put in a handler of their own and a
        // failed check can end them before they restore this one.
        answerSaveDialog();
        // Assigned in place, so the object keeps its address, and done while no page exists that
        // could still be using the old state.
        window = FakeWindow();
        // The factory has to be in place while the page is built, as that is when its player is
        // created. It is emptied right afterwards so that it affects just this page.
        MpvApi::setFactory([] { return std::make_unique<RecordingMpvApi>(); });
        page = std::make_unique<ListenRecordPage>();
        MpvApi::setFactory({});
        page->setMainWindow(&window);
    }

    // Runs after failed tests too. The page is gone before init resets the window that it points
    // to.
    void cleanup() { page.reset(); }

    void firstKeystrokeCreatesAProject()
    {
        const QString project = path("typed.zvuml");
        QFile::remove(project);
        // The first four paths are refused in turn: an ending in capitals, a folder, a relative
        // path and a folder that does not exist. Each shows the same box and leaves the dialog
        // open; the fifth is accepted. That is why exactly four boxes are expected.
        dialogPaths = QStringList{path("typed.ZVUML"), dir.path(), QStringLiteral("typed.zvuml"),
                       path("missing/typed.zvuml"), project};
        type("h");
        QCOMPARE(boxes.size(), 4);
        QCOMPARE(boxes.count("Please select the file save directory and enter a file name"), 4);
        QCOMPARE(page->projectFile(), QDir::toNativeSeparators(project));
        QCOMPARE(line("subtitlePathEdit")->text(), QDir::toNativeSeparators(project));
        QCOMPARE(page->stageName(), QStringLiteral("ListenRecord"));
        QVERIFY(button("saveButton")->isEnabled());
        const QJsonObject written = readProject(project);
        QCOMPARE(written.value("stage").toString(), QStringLiteral("ListenRecord"));
        // The key that raised the question has to be part of the first save, so the file already
        // holds "h" without a further command.
        QCOMPARE(originals(written), QStringList{"h"});
        // Later keys only mark the project modified.
        boxes.clear();
        type("i");
        QVERIFY(boxes.isEmpty());
        // The "i" is in the editor but not in the file: once a project exists, typing alone does
        // not write it.
        QCOMPARE(originals(readProject(project)), QStringList{"h"});
    }

    void typeAheadAroundTheQuestion()
    {
        // The real window-modal run, not the stand-in.
        Common::setDialogHandler({});
        page->show();
        QVERIFY(QTest::qWaitForWindowActive(page.get()));
        edit()->setFocus();
        QTRY_VERIFY(edit()->hasFocus());
        auto* player = page->findChild<BakaPlayer*>();
        // Puts the player into the playing state by hand, since no media is loaded. The pause and
        // resume checks below depend on it.
        page->findChild<MpvWidget*>()->setPlayState(Mpv::Playing);
        QVERIFY(player->isPlaying());

        auto* dialog = page->findChild<QDialog*>("saveProjectDialog");
        auto* languages = dialog->findChild<QComboBox*>("languageCombo");
        // A combo box jumps to an entry when letters are typed into it. Remembering the index
        // shows whether stray keys reached the language list.
        const int language = languages->currentIndex();
        bool answered = false;
        bool pausedWhileAsked = false;
        QString focused;
        QTimer answer;
        connect(&answer, &QTimer::timeout, this, [&] {
            // The zero-interval timer also fires inside the dialog's nested loop, which is the
            // only way to act while the call that opened it is still blocked. It keeps firing, so
            // this check waits for the active dialog and lets the answer happen once.
            if (answered || !dialog->isVisible() || !dialog->isActiveWindow())
                return;
            answered = true;
            pausedWhileAsked = player->isPaused();
            // Typing on once the question is up changes neither the list nor the record.
            for (char key : QByteArray("we y"))
                QTest::keyClick(dialog->windowHandle(), key);
            if (QWidget* widget = QApplication::focusWidget())
                focused = widget->objectName();
            dialog->findChild<QPushButton*>("cancelButton")->click();
        });
        answer.start(0);
        std::vector<std::unique_ptr<QueuedKey>> typed;
        // Posted before the "h" is pressed, so "ello" is already waiting when the question comes
        // up. The record must still end up as "hello", with nothing lost to the dialog. The vector
        // keeps the senders alive until their events have been delivered.
        for (char key : QByteArray("ello")) {
            typed.push_back(std::make_unique<QueuedKey>(page->windowHandle(), key));
            typed.back()->post();
        }
        QTest::keyClick(page->windowHandle(), 'h');
        QTRY_VERIFY(answered);
        QCOMPARE(edit()->toPlainText(), QStringLiteral("hello"));
        QCOMPARE(languages->currentIndex(), language);
        // The focus has to be on one of the two buttons while the question is up. Focus in the
        // path field or the language list would let typed-ahead text change them.
        QVERIFY2(focused == "okButton" || focused == "cancelButton", qPrintable(focused));
        QVERIFY(pausedWhileAsked);
        // Playback was paused during the question and goes on after it, even though the question
        // was cancelled.
        QVERIFY(player->isPlaying());
        QVERIFY(page->projectFile().isEmpty());
        answerSaveDialog();
    }

    void rejectedDialogKeepsTheText()
    {
        // dialogPaths is empty here, so the question is rejected. The typed text must survive
        // that, with no project and nothing to save to.
        type("a");
        type("b");
        QCOMPARE(edit()->toPlainText(), QStringLiteral("ab"));
        QVERIFY(page->projectFile().isEmpty());
        QVERIFY(!button("saveButton")->isEnabled());
    }

    void typingWhileTheDialogIsOpenAsksOnce()
    {
        int asked = 0;
        Common::setDialogHandler([&](QDialog*) {
            ++asked;
            // Typing from inside the handler changes the record while the first question is still
            // open. Without protection against re-entry this would open a second question, and
            // asked would exceed 1.
            type("y");
            return int(QDialog::Rejected);
        });
        type("x");
        QCOMPARE(asked, 1);
        QCOMPARE(edit()->toPlainText(), QStringLiteral("xy"));
        // The handler above refers to the local counter, so it must not stay installed once this
        // function has returned.
        answerSaveDialog();
    }

    void dropOfAVideoAndThreeTexts()
    {
        const QString video = path("drop.mp4");
        QVERIFY(Common::writeFile(video, "not really a film"));
        QList<QUrl> urls;
        for (const char* name : {"drop1.txt", "drop2.txt", "drop3.srt"}) {
            // Each file contains its own name, so the text in the editor shows which of them was
            // imported.
            QVERIFY(Common::writeFile(path(name), QByteArray(name) + "\n"));
            urls << QUrl::fromLocalFile(path(name));
        }
        // The video goes between the texts, giving drop1.txt, drop.mp4, drop2.txt, drop3.srt. The
        // page has to sort the files by kind: it takes the video and the first text, and the other
        // two texts leave no trace.
        urls.insert(1, QUrl::fromLocalFile(video));
        QMimeData data;
        data.setUrls(urls);
        QDropEvent drop(QPointF(5, 5), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
        dialogPaths = QStringList{path("drop.zvuml")};
        page->onDropTriggered(&drop);
        QCOMPARE(line("videoPathEdit")->text(), QDir::toNativeSeparators(video));
        QCOMPARE(edit()->toPlainText(), QStringLiteral("drop1.txt"));
        QCOMPARE(page->projectFile(), QDir::toNativeSeparators(path("drop.zvuml")));
    }

    void threeLinesOverFive()
    {
        const QString project = path("five.zvuml");
        writeFixture(project, 5, "ListenRecord");
        open(project);
        QCOMPARE(edit()->toPlainText(), QStringLiteral("line 0\nline 1\nline 2\nline 3\nline 4"));
        // Opened from its file, the project gets a local record of its own, found again later.
        LocalStorage* storage = GlobalSettings::instance()->localStorage();
        LocalStorage::ProjectItem item;
        QVERIFY(storage->findLocalProjectBySubtitle(QDir::toNativeSeparators(project), item));
        // Opening the same file a second time must find the existing record, so the number of
        // local projects stays the same.
        const int records = storage->localProjects().size();
        page->clearPage();
        open(project);
        QCOMPARE(storage->localProjects().size(), records);
        // Three record lines meet five project lines. The empty middle line counts as a line of
        // its own, and the two lines beyond the record lose their text but stay in the file.
        setRecord("a\n\nc");
        QVERIFY(page->cmdSave());
        const QJsonObject written = readProject(project);
        QCOMPARE(originals(written), (QStringList{"a", "", "c", "", ""}));
        const QJsonArray lines = written.value("lines").toArray();
        QCOMPARE(lines.size(), 5);
        for (int i = 0; i < 5; ++i) {
            // Line i keeps the time it had in the fixture, padded to two digits: i = 3 gives
            // "00:00:03,000". Dictating over existing lines must not disturb their timing.
            QCOMPARE(lines.at(i).toObject().value("start").toString(),
                     QStringLiteral("00:00:%1,000").arg(i, 2, 10, QLatin1Char('0')));
            QCOMPARE(lines.at(i).toObject().value("end").toString(),
                     QStringLiteral("00:00:%1,500").arg(i, 2, 10, QLatin1Char('0')));
        }
    }

    void fiveLinesOverThree()
    {
        const QString project = path("three.zvuml");
        writeFixture(project, 3, "ListenRecord");
        open(project);
        setRecord("a\nb\nc\nd\ne");
        QVERIFY(page->cmdSave());
        const QJsonObject written = readProject(project);
        QCOMPARE(originals(written), (QStringList{"a", "b", "c", "d", "e"}));
        const QJsonArray lines = written.value("lines").toArray();
        QCOMPARE(lines.at(2).toObject().value("start").toString(), QStringLiteral("00:00:02,000"));
        QCOMPARE(lines.at(3).toObject().value("start").toString(), QStringLiteral("00:00:00,000"));
        QCOMPARE(lines.at(4).toObject().value("end").toString(), QStringLiteral("00:00:00,000"));
    }

    void tagsWritten_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QList<int>>("tags"); // start, end pairs
        QTest::addColumn<QString>("stored");  // per written line, '|' between lines
        QTest::newRow("last word of line 1") << "ab cd\nef" << QList<int>{3, 5} << "|3-5";
        QTest::newRow("very end") << "ab cd" << QList<int>{3, 5} << "3-5";
        // A run from the start of a line starts at the line break before it, as the cursor walk sees it.
        QTest::newRow("very end of line 2") << "ab\ncd" << QList<int>{3, 5} << "|2-5";
        // The run begins at 0 and goes on over the line break, so it is one range and not one per
        // line. It ends with the text and is filed under the last line.
        QTest::newRow("whole text") << "ab\ncd" << QList<int>{0, 5} << "|0-5";
        QTest::newRow("inside a line") << "abcdef" << QList<int>{1, 3} << "1-3";
        QTest::newRow("two in a line") << "abcdef" << QList<int>{0, 1, 3, 4} << "0-1,3-4";
        QTest::newRow("first word of line 2") << "ab\ncd ef" << QList<int>{3, 5} << "|2-5";
        QTest::newRow("over a line break") << "ab\ncd" << QList<int>{1, 4} << "|1-4";
        QTest::newRow("nothing") << "ab\ncd" << QList<int>{} << "|";
    }

    void tagsWritten()
    {
        QFETCH(QString, text);
        QFETCH(QList<int>, tags);
        QFETCH(QString, stored);
        const QString project = path("tags.zvuml");
        // Starts from a project without lines, so the lines and tags read back come from the
        // record alone.
        writeFixture(project, 0, "ListenRecord");
        open(project);
        setRecord(text);
        // The list holds start and end alternately, so it is read two at a time; a single value
        // left over would be ignored.
        for (int i = 0; i + 1 < tags.size(); i += 2)
            tag(tags[i], tags[i + 1]);
        QVERIFY(page->cmdSave());
        QCOMPARE(tagsText(readProject(project)), stored);
    }

    void tagsSurviveSaveAndReopen_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QList<int>>("tags");
        QTest::newRow("words") << "one two\nthree four" << QList<int>{4, 7, 8, 13};
        // The first range includes the line break at index 2, and the second starts just before
        // the break at index 5.
        QTest::newRow("touching line breaks") << "ab\ncd\nef" << QList<int>{0, 3, 5, 6};
        QTest::newRow("empty lines") << "a\n\n\nb" << QList<int>{0, 2, 3, 5};
        QTest::newRow("whole text") << "a b\nc d" << QList<int>{0, 7};
        QTest::newRow("single characters") << "abcdef" << QList<int>{0, 1, 2, 3, 5, 6};
    }

    void tagsSurviveSaveAndReopen()
    {
        QFETCH(QString, text);
        QFETCH(QList<int>, tags);
        const QString project = path("reopen.zvuml");
        writeFixture(project, 0, "ListenRecord");
        open(project);
        setRecord(text);
        for (int i = 0; i + 1 < tags.size(); i += 2)
            tag(tags[i], tags[i + 1]);
        const QString marks = taggedChars(edit()->document());
        // Checks the page's own way of collecting ranges against the plain position-by-position
        // walk, which serves as the reference for the expected result.
        QCOMPARE(ListenRecordPage::collectTagRanges(edit()->document()), cursorWalk(edit()->document()));
        QVERIFY(page->cmdSave());
        page->clearPage();
        // Makes sure the editor really is empty, so that the marks compared below can only come
        // from the file.
        QVERIFY(edit()->toPlainText().isEmpty());
        open(project);
        QCOMPARE(edit()->toPlainText(), text);
        QCOMPARE(taggedChars(edit()->document()), marks);
    }

    void handEditedTagRangesAreClamped()
    {
        const QString project = path("hand.zvuml");
        writeFixture(project, 2, "ListenRecord");
        QString xml = Common::readTextFile(project);
        // Line 1 "line 0", line 2 "line 1": overlapping, descending and beyond the text.
        xml.replace("<original>line 0</original>",
                    "<original>line 0</original><tag start=\"2\" end=\"4\"/><tag start=\"3\" end=\"6\"/>");
        xml.replace("<original>line 1</original>",
                    "<original>line 1</original><tag start=\"1\" end=\"2\"/><tag start=\"9\" end=\"500\"/>");
        QVERIFY(Common::writeFile(project, xml.toUtf8()));
        open(project);
        // The text has 13 characters, with the line break at index 6. 2-4 and 3-6 together mark 2
        // to 5. 1-2 lies before what is already marked and adds nothing, so index 1 stays a dot.
        // 9-500 is cut at the end of the text and marks 9 to 12.
        QCOMPARE(taggedChars(edit()->document()), QStringLiteral("..TTTT...TTTT"));
    }

    void stages_data()
    {
        QTest::addColumn<QString>("fileStage");
        QTest::addColumn<bool>("makeSubtitle");
        QTest::addColumn<QString>("opened");
        QTest::addColumn<QString>("written");
        QTest::addColumn<int>("emitted");
        QTest::newRow("dictation to timing") << "ListenRecord" << true << "ListenRecord" << "Axis" << 1;
        QTest::newRow("timing stays") << "Axis" << true << "Axis" << "Axis" << 1;
        // An absent or unknown stage opens as SubtitleEdit, and making the timeline does not move
        // it back to Axis. Only ListenRecord advances to Axis, as the first row shows.
        QTest::newRow("missing stage") << "" << true << "SubtitleEdit" << "SubtitleEdit" << 1;
        QTest::newRow("unknown stage") << "Drafting" << true << "SubtitleEdit" << "SubtitleEdit" << 1;
        QTest::newRow("translation from dictation") << "ListenRecord" << false << "ListenRecord" << "SubtitleEdit" << 2;
        QTest::newRow("translation from timing") << "Axis" << false << "Axis" << "SubtitleEdit" << 2;
    }

    void stages()
    {
        QFETCH(QString, fileStage);
        QFETCH(bool, makeSubtitle);
        QFETCH(QString, opened);
        QFETCH(QString, written);
        QFETCH(int, emitted);
        const QString project = path("stage.zvuml");
        writeFixture(project, 2, fileStage);
        open(project);
        QCOMPARE(page->stageName(), opened);
        // Connected before the click, because a spy records only the signals sent after it was
        // created.
        QSignalSpy handed(page.get(), &ListenRecordPage::pengdingOpenOtherStageZVUML);
        answers = {{"Dictation", 1}};
        if (makeSubtitle)
            button("makeTimeLineBtn")->click();
        else
            button("translatorBtn")->click();
        QCOMPARE(boxes.size(), 1);
        // The new stage has to be in the file itself, since the signal carries just a number and
        // the path. The number is 1 for the timeline button and 2 for the translation button.
        QCOMPARE(readProject(project).value("stage").toString(), written);
        QCOMPARE(handed.size(), 1);
        QCOMPARE(handed.at(0).at(0).toInt(), emitted);
        QCOMPARE(handed.at(0).at(1).toString(), QDir::toNativeSeparators(project));
        // After a hand-over the page gives the project up, so that the same file is not open in
        // two places.
        QVERIFY(page->projectFile().isEmpty());
        QVERIFY(line("subtitlePathEdit")->text().isEmpty());
    }

    void declinedHandOverKeepsThePage()
    {
        const QString project = path("declined.zvuml");
        writeFixture(project, 1, "ListenRecord");
        open(project);
        QSignalSpy handed(page.get(), &ListenRecordPage::pengdingOpenOtherStageZVUML);
        answers = {{"Dictation", 0}};
        button("makeTimeLineBtn")->click();
        QVERIFY(handed.isEmpty());
        QCOMPARE(page->projectFile(), QDir::toNativeSeparators(project));
    }

    void temporaryCopy()
    {
        // No project: the tick writes nothing.
        type("x");
        page->writeTempCopy();
        // Looks for a copy of any project in the shared folder. Qt Test runs the functions in the
        // order of declaration, so this relies on no earlier test leaving a copy behind; the next
        // test does leave one.
        QVERIFY(QDir(dir.path()).entryList({"*.~a~"}).isEmpty());

        const QString project = path("temp.zvuml");
        writeFixture(project, 1, "ListenRecord");
        open(project);
        const QString copy = project + ".~a~";
        page->writeTempCopy();
        QVERIFY(!QFile::exists(copy)); // nothing changed yet
        type(" more");
        page->writeTempCopy();
        QVERIFY(QFile::exists(copy));
        // The edit goes into the copy while the project keeps its old text. Only the explicit save
        // below moves it over and removes the copy.
        QCOMPARE(originals(readProject(copy)), QStringList{"line 0 more"});
        QCOMPARE(originals(readProject(project)), QStringList{"line 0"});
        QVERIFY(page->cmdSave());
        QVERIFY(!QFile::exists(copy));
        QCOMPARE(originals(readProject(project)), QStringList{"line 0 more"});
    }

    void temporaryCopyOffered()
    {
        const QString project = path("offer.zvuml");
        writeFixture(project, 1, "ListenRecord");
        open(project);
        type("!");
        page->writeTempCopy();
        // clearPage drops the project without a question and leaves the copy on disk, much as an
        // interrupted session would.
        page->clearPage();
        answers = {{"Temp file found", 1}};
        open(project);
        QCOMPARE(boxes, QStringList{"Temp file found, use it?"});
        QCOMPARE(edit()->toPlainText(), QStringLiteral("line 0!"));
        // Reopened from the copy, the project still counts as changed.
        boxes.clear();
        // The text now differs from the project file, although nothing was typed after opening.
        // Closing must therefore still ask, or the recovered text would be dropped silently.
        answers = {{"File to modify", 0}};
        page->closeProject();
        QCOMPARE(boxes, QStringList{"File to modify, save it?"});
    }

    void reloadAskedOncePerOutsideChange()
    {
        const QString project = path("outside.zvuml");
        writeFixture(project, 1, "ListenRecord");
        open(project);
        // Switching to the page's own number is what hands the periodic task to the window and
        // starts it.
        page->onMainWindowPostPageChanged(ListenRecordPage::kPageNumber);
        QVERIFY(window.active);
        QVERIFY(window.task);
        window.task();
        QVERIFY(boxes.isEmpty());

        writeFixture(project, 2, "ListenRecord");
        QFile file(project);
        QVERIFY(file.open(QIODevice::ReadWrite));
        // Moved a minute ahead, so the change is noticed even if both fixtures were written within
        // one step of the file system's clock.
        QVERIFY(file.setFileTime(QDateTime::currentDateTime().addSecs(60), QFileDevice::FileModificationTime));
        file.close();
        answers = {{"Subtitle modified", 1}};
        window.task();
        // The second tick meets the same time stamp and must stay quiet, whatever the answer to
        // the first question was.
        window.task();
        QCOMPARE(boxes, QStringList{"Subtitle modified by other application, reload?"});
        QCOMPARE(edit()->toPlainText(), QStringLiteral("line 0\nline 1"));
        QVERIFY(window.active);

        // Removed by another program: asked once, nothing lost.
        boxes.clear();
        QVERIFY(QFile::remove(project));
        window.task();
        window.task();
        // The file is gone, so the accepted reload cannot succeed and may bring a further box.
        // That is why the first entry and the number of questions are checked here, not the whole
        // list.
        QCOMPARE(boxes.first(), QStringLiteral("Subtitle modified by other application, reload?"));
        QCOMPARE(boxes.count("Subtitle modified by other application, reload?"), 1);
        QCOMPARE(edit()->toPlainText(), QStringLiteral("line 0\nline 1"));

        page->onMainWindowPrePageChanged(3);
        QVERIFY(!window.active);
        // Leaving the page has to drop the task as well as stop it; otherwise the window would
        // keep a function that refers to this page.
        QVERIFY(!window.task);
    }

    void srtImport()
    {
        const QString srt = path("cues.srt");
        QVERIFY(Common::writeFile(srt, QByteArray("1\n00:00:01,000 --> 00:00:02,000\nHello\n\xe4\xbd\xa0\xe5\xa5\xbd\n\n"
                                                  "2\n00:00:03,000 --> 00:00:04,500\nBye\n\n")));
        const QString project = path("cues.zvuml");
        dialogPaths = QStringList{project};
        page->openProjectFile(srt, false);
        // For an import the dialog suggests the folder of the imported file.
        QCOMPARE(dialogPreset, QDir::toNativeSeparators(dir.path()));
        QCOMPARE(edit()->toPlainText(), QString::fromUtf8("Hello\n\xe4\xbd\xa0\xe5\xa5\xbd\nBye"));
        const QJsonObject written = readProject(project);
        QCOMPARE(written.value("stage").toString(), QStringLiteral("ListenRecord"));
        // A cue of two lines stays one project line with a break inside its text, although the
        // editor shows three lines in all. The second line of a cue is not taken for a
        // translation, as the next checks show.
        QCOMPARE(originals(written), (QStringList{QString::fromUtf8("Hello\n\xe4\xbd\xa0\xe5\xa5\xbd"), "Bye"}));
        const QJsonArray lines = written.value("lines").toArray();
        QCOMPARE(lines.at(0).toObject().value("translation").toString(), QString());
        QCOMPARE(lines.at(1).toObject().value("start").toString(), QStringLiteral("00:00:03,000"));
        QCOMPARE(page->stageName(), QStringLiteral("ListenRecord"));
    }

    void textImport_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QString>("record");
        // Blank lines and the final line break are dropped, so they do not become empty lines in
        // the record.
        QTest::newRow("UTF-8 lines") << QByteArray("one\n\ntwo\n") << "one\ntwo";
        QTest::newRow("no line break") << QByteArray("just one line") << "just one line";
        // These bytes are not valid UTF-8, so the import has to detect that and decode them
        // another way. The expected text is spelled as UTF-8 bytes, which keeps the source plain
        // ASCII.
        QTest::newRow("GB18030") << QByteArray("\xd7\xd6\xc4\xbb\xb2\xe2\xca\xd4\n") << QString::fromUtf8("\xe5\xad\x97\xe5\xb9\x95\xe6\xb5\x8b\xe8\xaf\x95");
    }

    void textImport()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(QString, record);
        const QString text = path("import.txt");
        QVERIFY(Common::writeFile(text, bytes));
        dialogPaths = QStringList{path("import.zvuml")};
        page->openProjectFile(text, false);
        QCOMPARE(edit()->toPlainText(), record);
        QCOMPARE(page->projectFile(), QDir::toNativeSeparators(path("import.zvuml")));
    }

    void otherFormatsRefused_data()
    {
        QTest::addColumn<QString>("name");
        QTest::newRow("ASS") << "other.ass";
        QTest::newRow("unknown ending") << "other.docx";
        QTest::newRow("missing project") << "missing.zvuml";
    }

    void otherFormatsRefused()
    {
        QFETCH(QString, name);
        // The "missing" row leaves its file out on purpose; the other rows need an existing file,
        // so that the refusal comes from the format and not from absence.
        if (!name.startsWith("missing"))
            QVERIFY(Common::writeFile(path(name), "[Script Info]\n"));
        setRecord("keep");
        // setRecord edits a page without a project and so raises the save question. Clearing the
        // list leaves just the box of the refused file.
        boxes.clear();
        page->openProjectFile(path(name), false);
        QCOMPARE(boxes, QStringList{"Unable to open the file."});
        QCOMPARE(edit()->toPlainText(), QStringLiteral("keep"));
        QVERIFY(page->projectFile().isEmpty());
    }

    void missingVideoStillOpens()
    {
        const QString project = path("novideo.zvuml");
        writeFixture(project, 1, "ListenRecord");
        QString xml = Common::readTextFile(project);
        QVERIFY(xml.contains("<body"));
        SubCtx::SubtitleData document;
        ZvuParser parser;
        QVERIFY(parser.parse(xml, document));
        // The fixture helper has no way to set a video, so the project is parsed, given a path
        // where no file exists, and written back. Opening has to leave the video field empty and
        // still load the text.
        document.videoPath = path("gone.mp4");
        QString out;
        parser.write(document, out, true, false, 0, false, false);
        QVERIFY(Common::writeFile(project, out.toUtf8()));
        open(project);
        QVERIFY(line("videoPathEdit")->text().isEmpty());
        QCOMPARE(edit()->toPlainText(), QStringLiteral("line 0"));
    }

    void exportPlainText()
    {
        const QString project = path("export.zvuml");
        writeFixture(project, 0, "ListenRecord");
        open(project);
        setRecord(QString::fromUtf8("first \xe4\xb8\x80\nsecond\nthird"));
        // The tag makes sure that formatting leaves no marks in the exported text.
        tag(0, 5);
        chosenPath = path("export.txt");
        button("exportButton")->click();
        const QByteArray bytes = Common::readFile(chosenPath);
        QVERIFY(!bytes.startsWith("\xEF\xBB\xBF"));
        QStringList lines = QString::fromUtf8(bytes).split("\r\n");
        // Removes the empty piece after the last line break, so the check holds with or without a
        // final one.
        lines.removeAll(QString());
        QCOMPARE(lines, (QStringList{QString::fromUtf8("first \xe4\xb8\x80"), "second", "third"}));

        chosenPath.clear();
        // The first export is deleted, so that a file found after the cancelled chooser could only
        // come from the second click.
        QFile::remove(path("export.txt"));
        button("exportButton")->click();
        QVERIFY(!QFile::exists(path("export.txt")));
    }

    void closeButton_data()
    {
        QTest::addColumn<bool>("edited");
        QTest::addColumn<bool>("ticked");
        QTest::addColumn<int>("answer");
        QTest::addColumn<bool>("asked");
        QTest::addColumn<QString>("saved");
        QTest::newRow("unchanged") << false << false << 1 << false << "line 0";
        // "Within the interval" means that no temporary copy has been written yet. Closing must
        // ask all the same, so the question cannot depend on the copy alone.
        QTest::newRow("edited within the interval, yes") << true << false << 1 << true << "line 0!";
        QTest::newRow("edited within the interval, no") << true << false << 0 << true << "line 0";
        QTest::newRow("copy written, yes") << true << true << 1 << true << "line 0!";
        QTest::newRow("copy written, no") << true << true << 0 << true << "line 0";
    }

    void closeButton()
    {
        QFETCH(bool, edited);
        QFETCH(bool, ticked);
        QFETCH(int, answer);
        QFETCH(bool, asked);
        QFETCH(QString, saved);
        const QString project = path("close.zvuml");
        writeFixture(project, 1, "ListenRecord");
        // The rows share one file name. A copy left by an earlier row would bring up the "Temp
        // file found" question on opening and spoil the comparison of boxes.
        QFile::remove(project + ".~a~");
        open(project);
        if (edited)
            type("!");
        if (ticked)
            page->writeTempCopy();
        answers = {{"File to modify", answer}};
        page->findChild<QPushButton*>("closeButton")->click();
        QCOMPARE(boxes, asked ? QStringList{"File to modify, save it?"} : QStringList());
        QCOMPARE(originals(readProject(project)), QStringList{saved});
        QVERIFY(page->projectFile().isEmpty());
        QVERIFY(edit()->toPlainText().isEmpty());
        QVERIFY(!button("saveButton")->isEnabled());
    }

    void mainWindowClose_data()
    {
        QTest::addColumn<bool>("edited");
        QTest::addColumn<int>("answer");
        QTest::addColumn<bool>("asked");
        QTest::addColumn<bool>("cleared");
        QTest::addColumn<bool>("confirm");
        QTest::addColumn<QString>("saved");
        // Without changes there is no question, and the page also keeps its project, unlike after
        // Yes or No.
        QTest::newRow("unchanged") << false << int(Common::BoxYes) << false << false << true << "line 0";
        QTest::newRow("yes") << true << int(Common::BoxYes) << true << true << true << "line 0!";
        QTest::newRow("no") << true << int(Common::BoxNo) << true << true << true << "line 0";
        // Cancel keeps the project and sets the window's confirm flag to false; it is the only row
        // in which the flag changes.
        QTest::newRow("cancel") << true << int(Common::BoxCancel) << true << false << false << "line 0";
    }

    void mainWindowClose()
    {
        QFETCH(bool, edited);
        QFETCH(int, answer);
        QFETCH(bool, asked);
        QFETCH(bool, cleared);
        QFETCH(bool, confirm);
        QFETCH(QString, saved);
        const QString project = path("quit.zvuml");
        writeFixture(project, 1, "ListenRecord");
        open(project);
        if (edited) {
            type("!");
            page->writeTempCopy();
        }
        // The box answers with the index of its button: No, Yes, Cancel.
        const int index = answer == Common::BoxNo ? 0 : answer == Common::BoxYes ? 1 : 2;
        answers = {{"The project you opened in Manual dictation", index}};
        page->onMainWindowClose();
        QCOMPARE(boxes.size(), asked ? 1 : 0);
        QCOMPARE(page->projectFile().isEmpty(), cleared);
        QCOMPARE(window.confirm, confirm);
        QCOMPARE(originals(readProject(project)), QStringList{saved});
        // Answering No discards the edit completely: with the copy left in place, the next opening
        // would offer the rejected text again.
        if (answer == Common::BoxNo && asked)
            QVERIFY(!QFile::exists(project + ".~a~"));
    }

    void failedSaveKeepsEverything()
    {
        const QString folder = path("blocked");
        QVERIFY(QDir().mkpath(folder));
        const QString project = folder + "/blocked.zvuml";
        writeFixture(project, 1, "ListenRecord");
        open(project);
        type("!");
        page->writeTempCopy();
        const QString copy = project + ".~a~";
        QVERIFY(QFile::exists(copy));
        // The project's place taken by a folder: no write can replace it, even with root rights.
        QVERIFY(QFile::remove(project));
        QVERIFY(QDir().mkpath(project));

        QVERIFY(!page->cmdSave());
        QCOMPARE(boxes, QStringList{"File written failed! Please delete app data directory."});
        // The failed save must not remove the copy, as by now it is the only file that holds the
        // edit.
        QVERIFY(QFile::exists(copy));
        QVERIFY(page->findChild<QLabel*>("statusLabel")->text().isEmpty());

        boxes.clear();
        QSignalSpy handed(page.get(), &ListenRecordPage::pengdingOpenOtherStageZVUML);
        answers = {{"Dictation", 1}};
        button("makeTimeLineBtn")->click();
        // The hand-over has to save first. When that fails, no signal may be sent, and the page
        // keeps its project and its text.
        QVERIFY(handed.isEmpty());
        QCOMPARE(page->projectFile(), QDir::toNativeSeparators(project));
        QCOMPARE(edit()->toPlainText(), QStringLiteral("line 0!"));

        // Closing after the failure keeps the page too.
        boxes.clear();
        answers = {{"File to modify", 1}};
        // Answers Yes, so closing tries to save and fails again. Clearing the page at this point
        // would lose the text.
        page->closeProject();
        QCOMPARE(page->projectFile(), QDir::toNativeSeparators(project));

        // A failed export shows the same box.
        boxes.clear();
        // The export goes below a subfolder that does not exist, so opening the file fails.
        chosenPath = project + "/sub/out.txt";
        button("exportButton")->click();
        QCOMPARE(boxes, QStringList{"File written failed! Please delete app data directory."});
        QVERIFY(QDir(project).removeRecursively());
    }

    void layoutStateRoundTrip()
    {
        page->resize(1113, 747);
        page->show();
        auto* mainSplitter = page->findChild<QSplitter*>("mainSplitter");
        auto* leftSplitter = page->findChild<QSplitter*>("leftSplitter");
        // A splitter fits requested sizes to the room it has, so the sizes actually in effect are
        // read back below and used for the comparison.
        mainSplitter->setSizes({700, 300});
        leftSplitter->setSizes({200, 400});
        const QList<int> mainSizes = mainSplitter->sizes();
        const QList<int> leftSizes = leftSplitter->sizes();
        const QByteArray state = page->saveLayoutState();
        // The saved state is two byte arrays in one stream, first the main splitter's and then the
        // left one's. A change of that order would break reading here and in restoreLayoutState.
        QDataStream in(state);
        QByteArray first;
        QByteArray second;
        in >> first >> second;
        QCOMPARE(first, mainSplitter->saveState());
        QCOMPARE(second, leftSplitter->saveState());

        // The second page creates a player of its own, so the factory is needed again while it is
        // built.
        MpvApi::setFactory([] { return std::make_unique<RecordingMpvApi>(); });
        ListenRecordPage other;
        MpvApi::setFactory({});
        // The same size as the first page, as the comparison is in pixels.
        other.resize(1113, 747);
        other.show();
        other.restoreLayoutState(state);
        QCOMPARE(other.findChild<QSplitter*>("mainSplitter")->sizes(), mainSizes);
        QCOMPARE(other.findChild<QSplitter*>("leftSplitter")->sizes(), leftSizes);
    }
};

int main(int argc, char** argv)
{
    // A full QApplication is needed because the tests create widgets. qExec returns the number of
    // failed tests, so the exit code is 0 only when none failed.
    QApplication app(argc, argv);
    TestListenRecordProject test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_listenrecordproject.moc"
