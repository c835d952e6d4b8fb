// What follows an edit on the manual timing page: the buffer tick writing the player's copy and
// the autosave copy only while something is stale, a copy that cannot be written tried again and
// reported once, the refused project creation after an edit, a long undo history, and export.

#include "../support/editprojectfile.h"
#include "../support/manualtimetesting.h"
#include "Frames/filetools/subtitleexportdialog.h"
#include "formats/zvuparser.h"
#include "project/autosavewriter.h"
#include "table/subtitletablemodel.h"
#include "table/subtitletableview.h"
#include "widgets/common_dialogs.h"

#include <QComboBox>
#include <QDesktopServices>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QUndoStack>
#include <QUrl>
#include <QtTest>

#include <memory>

namespace {

using GS = GlobalSettings;

// An unreadable path gives an empty string, so a contains() check on a copy that was not written
// fails as an ordinary comparison.
QString readText(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
}

// Global because a Qt message handler is a plain function and can carry no state of its own.
QStringList warnings;

void keepWarnings(QtMsgType type, const QMessageLogContext&, const QString& message)
{
    if (type == QtWarningMsg)
        warnings << message;
}

} // namespace

// Stands in for the desktop, recording the folders it is asked to open.
class FolderRecorder : public QObject
{
    Q_OBJECT

public:
    QList<QUrl> urls;

public slots:
    // Has to stay a slot of this name: QDesktopServices calls the handler by its name through the
    // meta-object system.
    void openUrl(const QUrl& url) { urls << url; }
};

// Every test and data row gets a new directory and a new page from init(). The usual course is
// open(), removeCopies(), an edit sent through the table's dialogTextCommitted signal, tick(), and
// then a look at which files are on disk. Because the copies are deleted before the tick, a file
// that exists afterwards was written by that tick.
class TestManualTimeBuffer : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void bufferTick_data();
    void bufferTick();
    void twoPartProject();
    void failedAutosaveTriedAgain();
    void refusedProjectCreationKeepsEdit();
    void longUndoHistory();
    void exportOutcome_data();
    void exportOutcome();

private:
    SubtitleTableView* table() const { return m_page->findChild<SubtitleTableView*>("subtitleTable"); }
    SubtitleModelBase* model() const { return table()->subtitleModel(); }
    QUndoStack* undo() const { return m_page->findChild<QUndoStack*>(); }
    QString autosave() const { return m_project + QStringLiteral(".~a~"); }
    QString rendered() const { return m_page->renderedSubtitlePath(); }
    bool open(const QStringList& originals);
    void removeCopies() const;
    // One tick of the buffer timer, until its copies are written and reported.
    void tick() const;

    // Left standing by cleanup(); the next init() replaces it, which deletes the old directory and
    // its files.
    std::unique_ptr<QTemporaryDir> m_dir;
    std::unique_ptr<ScriptedBoxes> m_boxes;
    ManualTimeProofreadWidget* m_page = nullptr;
    ToastRecorder* m_toasts = nullptr;
    QString m_project;
    FolderRecorder m_folders;
};

void TestManualTimeBuffer::initTestCase()
{
    initManualTimeTests();
    QDesktopServices::setUrlHandler(QStringLiteral("file"), &m_folders, "openUrl");
}

void TestManualTimeBuffer::init()
{
    m_dir = std::make_unique<QTemporaryDir>();
    m_project = QDir(m_dir->path()).filePath(QStringLiteral("lines.zvuml"));
    m_boxes = std::make_unique<ScriptedBoxes>();
    m_page = new ManualTimeProofreadWidget;
    m_toasts = new ToastRecorder(m_page);
    m_folders.urls.clear();
}

void TestManualTimeBuffer::cleanup()
{
    // Handlers set by the tests capture local variables by reference. Those are gone by now, also
    // when a failed check left the test early, so the handler is dropped before the page is
    // deleted.
    Common::setDialogHandler({});
    delete m_page;
    m_page = nullptr;
    m_boxes.reset();
}

// False when the project cannot be written, when the page did not take the path, or when the rows
// do not match the texts in number.
bool TestManualTimeBuffer::open(const QStringList& originals)
{
    if (!writeEditProject(m_project, originals, {}, 1))
        return false;
    m_page->openSubtitle(m_project);
    return m_page->projectFile() == m_project && model()->rowCount() == originals.size();
}

void TestManualTimeBuffer::removeCopies() const
{
    QFile::remove(autosave());
    QFile::remove(rendered());
}

void TestManualTimeBuffer::tick() const
{
    m_page->onBufferSubTimeout();
    // The write is waited for first and the events run after it, because a result queued for this
    // thread arrives only in the event loop. Without both, a second tick could start before the
    // page knew how the first ended.
    m_page->findChild<AutoSaveWriter*>()->waitForWrite();
    QCoreApplication::processEvents();
}

void TestManualTimeBuffer::bufferTick_data()
{
    QTest::addColumn<bool>("edit");
    QTest::addColumn<bool>("save");
    QTest::addColumn<bool>("autosaved");
    QTest::addColumn<bool>("renderedAgain");

    QTest::newRow("nothing changed") << false << false << false << false;
    QTest::newRow("edited") << true << false << true << true;
    // Saved, the project needs no copy; the player still shows the old timing.
    QTest::newRow("edited, then saved") << true << true << false << true;
}

void TestManualTimeBuffer::bufferTick()
{
    QFETCH(bool, edit);
    QFETCH(bool, save);
    QFETCH(bool, autosaved);
    QFETCH(bool, renderedAgain);
    QVERIFY(open({"first", "second"}));
    // Opening the project may already have rendered a copy for the player; with it removed, the
    // checks below see just what the tick wrote.
    removeCopies();
    if (edit)
        emit table()->dialogTextCommitted(1, QStringLiteral("edited"));
    if (save) {
        QVERIFY(m_page->saveProject());
        QVERIFY(!m_page->isModified());
    }
    tick();
    QCOMPARE(QFile::exists(autosave()), autosaved);
    QCOMPARE(QFile::exists(rendered()), renderedAgain);
    if (autosaved) {
        SubCtx::SubtitleData copy;
        QVERIFY(ZvuParser().parse(readText(autosave()), copy));
        QCOMPARE(copy.primaryPart.dialogs.size(), 2);
        QCOMPARE(copy.primaryPart.dialogs.at(1).ext.original, QStringLiteral("edited"));
    }
    if (renderedAgain)
        QVERIFY(readText(rendered()).contains(edit ? "edited" : "second"));
    // Consumed: the next tick writes nothing.
    removeCopies();
    tick();
    QVERIFY(!QFile::exists(autosave()));
    QVERIFY(!QFile::exists(rendered()));
}

// The table shows the lines of both parts; the autosave copy keeps them as two parts, the
// player shows them all.
void TestManualTimeBuffer::twoPartProject()
{
    SubCtx::SubtitleData document;
    document.format = 6;
    document.languages = TranslationProperty{0, 16, true, false};
    GS::instance()->translationProperty = document.languages;
    // Makes a part with one line of 800 ms, so the two calls below give 1000 to 1800 and 5000 to
    // 5800.
    const auto part = [](const QString& id, int start, const QString& text) {
        SubCtx::SubtitlePart made;
        made.id = id;
        SubCtx::SubtitleDialog line;
        line.start = start;
        line.end = start + 800;
        line.ext.original = text;
        made.dialogs << line;
        return made;
    };
    document.primaryPart = part(QStringLiteral("1"), 1000, QStringLiteral("first part"));
    // The primary part is held apart from the list, so two parts mean one entry in document.parts,
    // which is what the size check on the copy below counts.
    document.parts << part(QStringLiteral("2"), 5000, QStringLiteral("second part"));
    QVERIFY(ProjectManage::writeDocumentFile(document, m_project, 1, true));
    m_page->openSubtitle(m_project);
    QCOMPARE(m_page->projectFile(), m_project);
    QCOMPARE(model()->rowCount(), 2);
    removeCopies();
    emit table()->dialogTextCommitted(0, QStringLiteral("edited"));
    tick();
    SubCtx::SubtitleData copy;
    QVERIFY(ZvuParser().parse(readText(autosave()), copy));
    // One line, not two: the rows the table shows together must be divided into their parts again
    // when the copy is written.
    QCOMPARE(copy.primaryPart.dialogs.size(), 1);
    QCOMPARE(copy.primaryPart.dialogs.first().ext.original, QStringLiteral("edited"));
    QCOMPARE(copy.parts.size(), 1);
    QCOMPARE(copy.parts.first().dialogs.first().ext.original, QStringLiteral("second part"));
    const QString shown = readText(rendered());
    QVERIFY(shown.contains("edited"));
    QVERIFY(shown.contains("second part"));
}

void TestManualTimeBuffer::failedAutosaveTriedAgain()
{
    QVERIFY(open({"first"}));
    // A directory under the copy's name makes the file impossible to open for writing, whatever
    // rights the test runs with.
    QVERIFY(QDir().mkpath(autosave()));
    emit table()->dialogTextCommitted(0, QStringLiteral("edited"));
    warnings.clear();
    // Between installing and restoring the handler there is no QVERIFY or QCOMPARE: either would
    // return on failure and leave the handler in place for the later tests.
    const QtMessageHandler previous = qInstallMessageHandler(keepWarnings);
    tick();
    tick();
    qInstallMessageHandler(previous);
    QCOMPARE(warnings.filter(QStringLiteral("autosave copy")).size(), 1);
    QVERIFY(readText(rendered()).contains("edited"));

    QVERIFY(QDir(autosave()).removeRecursively());
    // No edit comes before this tick, so the copy it writes shows that the failed ticks kept the
    // copy marked as stale.
    tick();
    QVERIFY(readText(autosave()).contains("edited"));
    QFile::remove(autosave());
    tick();
    QVERIFY(!QFile::exists(autosave()));
}

void TestManualTimeBuffer::refusedProjectCreationKeepsEdit()
{
    QVERIFY(open({"first"}));
    SubCtx::SubtitleData document = table()->subtitleData();
    // With -1 as the original language the page answers the next edit by asking for a new project,
    // which the handler below rejects.
    document.languages.originalLanguage = -1;
    table()->loadSubtitleData(document);
    QStringList dialogs;
    Common::setDialogHandler([&dialogs](QDialog* dialog) {
        dialogs << QString::fromLatin1(dialog->metaObject()->className());
        return int(QDialog::Rejected);
    });
    emit table()->dialogTextCommitted(0, QStringLiteral("kept"));
    QCOMPARE(m_boxes->count(QStringLiteral("Please create the project first!")), 1);
    QCOMPARE(dialogs, QStringList{QStringLiteral("NewProjectDialog")});
    // The refusal must not roll back the edit: the command stays on the stack, the text in the
    // table and the page modified.
    QCOMPARE(undo()->count(), 1);
    QCOMPARE(model()->dialogAt(0).ext.original, QStringLiteral("kept"));
    QVERIFY(m_page->isModified());
    // Not saved: the file still holds the old text.
    QVERIFY(!readText(m_project).contains("kept"));
}

void TestManualTimeBuffer::longUndoHistory()
{
    QVERIFY(open({"first", "second"}));
    constexpr int kCommands = 10000;
    // Commits alternate between rows 0 and 1, so row 0 ends with 9998 and row 1 with 9999. The
    // count of 10000 also shows that no command was merged or dropped.
    for (int i = 0; i < kCommands; ++i)
        emit table()->dialogTextCommitted(i % 2, QString::number(i));
    QCOMPARE(undo()->count(), kCommands);
    while (undo()->canUndo())
        m_page->onUndo();
    QCOMPARE(model()->dialogAt(0).ext.original, QStringLiteral("first"));
    QCOMPARE(model()->dialogAt(1).ext.original, QStringLiteral("second"));
    // The texts are back to those in the file, yet the page still counts as modified: undoing to
    // the bottom of the stack does not clear the flag.
    QVERIFY(m_page->isModified());
    while (undo()->canRedo())
        m_page->onRedo();
    QCOMPARE(model()->dialogAt(0).ext.original, QString::number(kCommands - 2));
    QCOMPARE(model()->dialogAt(1).ext.original, QString::number(kCommands - 1));
}

// An empty box or toast means none may appear. The toast also serves as the success mark: the
// exported file and the opened folder are expected just when it is not empty.
void TestManualTimeBuffer::exportOutcome_data()
{
    QTest::addColumn<QString>("target");
    QTest::addColumn<bool>("accepted");
    QTest::addColumn<QString>("box");
    QTest::addColumn<QString>("toast");

    QTest::newRow("written") << "out.srt" << true << "" << "Export completed.";
    QTest::newRow("failed") << "missing/out.srt" << true << "Export Failed!" << "";
    QTest::newRow("closed") << "out.srt" << false << "" << "";
}

void TestManualTimeBuffer::exportOutcome()
{
    QFETCH(QString, target);
    QFETCH(bool, accepted);
    QFETCH(QString, box);
    QFETCH(QString, toast);
    QVERIFY(open({"first", "second"}));
    const QString chosen = QDir(m_dir->path()).filePath(target);
    m_boxes->chosenFile = chosen;
    QString firstFormat;
    Common::setDialogHandler([&](QDialog* dialog) {
        firstFormat = dialog->findChild<QComboBox*>(QStringLiteral("subFormatComboBox"))->itemText(0);
        if (!accepted)
            return int(QDialog::Rejected);
        // Clicks the button in place of the user; the file name comes from chosenFile, and the
        // result the slot leaves on the dialog is handed back as the answer.
        static_cast<SubtitleExportDialog*>(dialog)->on_exportButton_clicked();
        return dialog->result();
    });
    m_boxes->asked.clear();
    m_page->on_exportButton_clicked();
    QCOMPARE(firstFormat, QStringLiteral("SubRip(*.srt)"));
    QCOMPARE(m_boxes->asked.filter(QStringLiteral("Export")),
             box.isEmpty() ? QStringList() : QStringList{box});
    QCOMPARE(m_toasts->texts, toast.isEmpty() ? QStringList() : QStringList{toast});
    QCOMPARE(QFile::exists(chosen), !toast.isEmpty());
    if (!toast.isEmpty()) {
        QVERIFY(readText(chosen).contains("second"));
        // The folder may be opened after the export call has returned, hence the wait.
        // canonicalPath() gives the directory without the file name and with symbolic links
        // resolved, so the page has to pass it in that form.
        QTRY_COMPARE(m_folders.urls,
                     QList<QUrl>{QUrl::fromLocalFile(QFileInfo(chosen).canonicalPath())});
    } else {
        QCoreApplication::processEvents();
        QVERIFY(m_folders.urls.isEmpty());
    }
}

QTEST_MAIN(TestManualTimeBuffer)
#include "tst_manualtimebuffer.moc"
