// The visual ASS editors the edit page opens on its current line, the mask-line test, the frame
// grab they draw over, and the guard of edit boxes whose line has ruby text. Every dialog and box
// goes through a recording host; a real modal box fails the test.

#include "Frames/asseditor/assmaskeditdialog.h"
#include "Frames/asseditor/asspictureeditdialog.h"
#include "Frames/asseditor/assshowdialog.h"
#include "Frames/edit/editpagehost.h"
#include "Frames/edit/subtitleeditpage.h"
#include "ass/assstylemanager.h"
#include "core/common_paths.h"
#include "core/globalsettings.h"
#include "table/subtitlemodelbase.h"
#include "table/subtitletableview.h"
#include "widgets/common_boxes.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QDialog>
#include <QDir>
#include <QFile>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QUndoStack>
#include <QtTest>

#include <functional>

namespace {

using GS = GlobalSettings;

// Stands in for the real host so that no window blocks a test. Each request the page makes is
// written to one of the lists, which the tests compare afterwards, while the return values come
// from what the test set up beforehand: `answers` for message boxes and `acceptTemplate` for
// dialogs. `init()` makes a new one for each test, so the lists start empty.
class ToolsHost : public EditPageHost
{
public:
    int messageBox(const Common::MessageBoxRequest& request) override
    {
        boxes << request.text;
        // Answers are used up in order, one per box. With none left the box gets -1, which matches
        // none of the button numbers 0, 1 and 2 that the tests hand out, and its text is still
        // recorded.
        return answers.isEmpty() ? -1 : answers.takeFirst();
    }
    void toast(QWidget*, const QString& text, const QSize&, int) override { toasts << text; }
    bool newProject(const QString&, NewProjectInfo&, QWidget*) override
    {
        // Recorded among the boxes, so a test that expects `boxes` to be empty also fails if the
        // page asks for a new project.
        boxes << QStringLiteral("new project dialog");
        return false;
    }
    int execDialog(QDialog* dialog) override
    {
        // Noted before the accept check, so a cancelled dialog shows up in the list as well.
        dialogs << QString::fromLatin1(dialog->metaObject()->className());
        if (!acceptTemplate)
            return QDialog::Rejected;
        // The dialog is never shown or run; the choice is made straight in its combo box and only
        // the result code is returned. The page therefore has to read the template from the
        // dialog's widgets. `findText` gives -1 for an unknown name, which would leave nothing
        // selected; `initTestCase()` checks that "Blue" exists.
        auto* combo = dialog->findChild<QComboBox*>(QStringLiteral("styleTemplateCombo"));
        combo->setCurrentIndex(combo->findText(QStringLiteral("Blue")));
        return QDialog::Accepted;
    }

    QStringList boxes;
    QStringList toasts;
    QStringList dialogs;
    QList<int> answers;
    bool acceptTemplate = false;
};

// Fills only the times and the original text. Other fields keep their defaults, so a test that
// needs more, such as `hasRuby`, sets it on the result.
SubCtx::SubtitleDialog line(const QString& original, int start = 1000, int end = 2000)
{
    SubCtx::SubtitleDialog dialog;
    dialog.start = start;
    dialog.end = end;
    dialog.ext.original = original;
    return dialog;
}

// ASS writes colours as blue, green, red, so `&H0000FF&` is pure red. Its alpha counts
// transparency: `&H80&` is 128, which becomes a `QColor` alpha of 255 - 128 = 127. The four
// `\clip` numbers are the left, top, right and bottom edges.
const QString kMaskLine = QStringLiteral("{\\clip(10,20,300,400)\\c&H0000FF&\\1a&H80&\\p1}"
                                         "m 0 0 l 100 0 100 100 0 100{\\p0}");

} // namespace

// Qt Test calls `init()` before and `cleanup()` after each test, and again for each data row, so
// no row sees the page, host or editors of another. The settings singleton, the message box
// handler and the temporary folder are shared by the whole run.
class TestEditPageAssTools : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void cleanup();

    void findMaskDrawing_data();
    void findMaskDrawing();
    void assShowOnSrtConvertsThenOpens_data();
    void assShowOnSrtConvertsThenOpens();
    void maskAndPictureButtonsOnlyConvertSrt_data();
    void maskAndPictureButtonsOnlyConvertSrt();
    void maskLineAsksWhichEditor_data();
    void maskLineAsksWhichEditor();
    void maskEditorWithoutMaskLine();
    void maskEditorCreatesThenModifies();
    void pictureEditorGetsFrameAndDocument();
    void assEditorWithoutCurrentRowLoadsRowZero();
    void rubyGuard_data();
    void rubyGuard();
    void screenshotEmptiesItsFolder();

private:
    void load(const QList<SubCtx::SubtitleDialog>& lines, int kind, const QString& suffix);
    void setCurrentRow(int row);
    SubtitleModelBase* model() const;
    SubtitleTableView* table() const;

    // The page is the parent of any editor `init()` has to create, so deleting the page deletes
    // those too. The editor pointers are valid only between `init()` and `cleanup()`.
    SubtitleEditPage* m_page = nullptr;
    ToolsHost* m_host = nullptr;
    AssShowDialog* m_assEditor = nullptr;
    AssMaskEditDialog* m_maskEditor = nullptr;
    AssPictureEditDialog* m_pictureEditor = nullptr;
    // Texts of boxes that reached the common handler instead of the host; `cleanup()` requires it
    // to be empty.
    QStringList m_realBoxes;
    QTemporaryDir m_dir;
};

void TestEditPageAssTools::initTestCase()
{
    GS::instance()->init();
    // Catches boxes that bypass the host. Returning -1 at once keeps the run from hanging on a
    // modal box, and the recorded text makes `cleanup()` fail the test that caused it.
    Common::setMessageBoxHandler([this](const Common::MessageBoxRequest& request) {
        m_realBoxes << request.text;
        return -1;
    });
    // `ToolsHost::execDialog()` selects this template by name. A failure here stops the run before
    // the tests, instead of letting the conversion tests fail for a less obvious reason.
    QVERIFY(AssStyleManager::instance()->templateNames().contains(QStringLiteral("Blue")));
}

// The page holds one editor of each kind, made once; these stand in for the page's own.
void TestEditPageAssTools::init()
{
    // The settings object outlives each page, so it is put back to defaults before the new page is
    // built.
    GS::instance()->translationProperty = TranslationProperty();
    m_realBoxes.clear();
    m_host = new ToolsHost;
    m_page = new SubtitleEditPage;
    m_page->setHost(m_host);
    // An editor the page already has is preferred; otherwise one is made as the page's child.
    // Either way the test holds the pointer before any button is pressed, so it can also check
    // that an editor stayed hidden.
    m_assEditor = m_page->assShowDialog();
    if (!m_assEditor)
        m_assEditor = new AssShowDialog(m_page);
    m_maskEditor = m_page->findChild<AssMaskEditDialog*>();
    if (!m_maskEditor)
        m_maskEditor = new AssMaskEditDialog(m_page);
    m_pictureEditor = m_page->assPictureEditDialog();
    if (!m_pictureEditor)
        m_pictureEditor = new AssPictureEditDialog(m_page);
}

void TestEditPageAssTools::cleanup()
{
    // The page goes first because it was given the host's pointer. The check comes last since a
    // failing `QVERIFY2` returns from the function, which would otherwise skip the deletes.
    delete m_page;
    m_page = nullptr;
    delete m_host;
    m_host = nullptr;
    QVERIFY2(m_realBoxes.isEmpty(), qPrintable(m_realBoxes.join('|')));
}

SubtitleTableView* TestEditPageAssTools::table() const
{
    return m_page->findChild<SubtitleTableView*>(QStringLiteral("subtitleTable"));
}

SubtitleModelBase* TestEditPageAssTools::model() const
{
    return table()->subtitleModel();
}

// Puts the same document into the table model and the project data, as part 0. `kind` is the
// document's `subType`: 0 goes with the SRT tests and 1 with the ASS ones. Only then are script
// info and a Default style filled in.
void TestEditPageAssTools::load(const QList<SubCtx::SubtitleDialog>& lines, int kind,
                                const QString& suffix)
{
    SubCtx::SubtitleData document;
    document.format = 6;
    document.subType = kind;
    document.languages.originalLanguage = 1;
    if (kind == 1) {
        // The 1280 x 720 size comes back in `maskEditorCreatesThenModifies()` as the clip `(0, 0,
        // 1280, 720)`, so the two must change together.
        document.scriptInfo = {{QStringLiteral("PlayResX"), 1280},
                               {QStringLiteral("PlayResY"), 720}};
        document.styles = {{{QStringLiteral("Name"), QStringLiteral("Default")}}};
    }
    document.primaryPart.dialogs = lines;
    // Only a name for the page to work with; nothing is written to it here.
    const QString path = m_dir.filePath(QStringLiteral("doc") + suffix);
    m_page->setCurrentFile(path);
    model()->load(document);
    m_page->projectData().loadParts(document, path);
    m_page->projectData().setCurrentPartIndex(0);
}

// Goes through the selection model, so the page gets the usual change signals. A negative row
// passes an invalid index, which leaves the table with no current row and no selection.
void TestEditPageAssTools::setCurrentRow(int row)
{
    table()->selectionModel()->setCurrentIndex(
        row < 0 ? QModelIndex() : model()->index(row, 0), QItemSelectionModel::ClearAndSelect);
}

void TestEditPageAssTools::findMaskDrawing_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("mask");
    QTest::addColumn<QRect>("rect"); // x1, y1 as the corner, x2, y2 as the far corner
    QTest::addColumn<QColor>("color");

    const QColor fill(230, 230, 230, 255);
    QTest::newRow("clip, colour and alpha")
        << kMaskLine << true << QRect(QPoint(10, 20), QPoint(300, 400)) << QColor(255, 0, 0, 127);
    QTest::newRow("clip without colour")
        << "{\\clip(1,2,3,4)\\p1}m 0 0 l 1 1{\\p0}" << true << QRect(QPoint(1, 2), QPoint(3, 4))
        << fill;
    // `&H00&` means fully opaque, so the expected alpha is 255, the same as the default fill.
    QTest::newRow("alpha only keeps the default fill")
        << "{\\clip(1,2,3,4)\\1a&H00&\\p1}m 0 0 l 1 1{\\p0}" << true
        << QRect(QPoint(1, 2), QPoint(3, 4)) << fill;
    // This row and the next three show that a mask needs both a rectangular `\clip` with four
    // numbers and a `\p1` drawing. When either is lacking the defaults must come through
    // unchanged.
    QTest::newRow("drawing without clip") << "{\\p1}m 0 0 l 100 0 100 100{\\p0}" << false
                                          << QRect(QPoint(0, 0), QPoint(50, 50)) << fill;
    QTest::newRow("vector clip") << "{\\clip(m 0 0 l 5 5)\\p1}m 0 0 l 1 1{\\p0}" << false
                                 << QRect(QPoint(0, 0), QPoint(50, 50)) << fill;
    QTest::newRow("clip without drawing") << "{\\clip(1,2,3,4)}plain text" << false
                                          << QRect(QPoint(0, 0), QPoint(50, 50)) << fill;
    QTest::newRow("garbage") << "{\\clip(,,\\p1}}{m x" << false
                             << QRect(QPoint(0, 0), QPoint(50, 50)) << fill;
    QTest::newRow("empty") << "" << false << QRect(QPoint(0, 0), QPoint(50, 50)) << fill;
}

void TestEditPageAssTools::findMaskDrawing()
{
    QFETCH(QString, text);
    QFETCH(bool, mask);
    QFETCH(QRect, rect);
    QFETCH(QColor, color);
    // The page's defaults, which a line that is no mask leaves as they are.
    AssMaskSettings settings;
    // `clipX1` and `clipY1` are left at their own defaults, which the rows for non-masks expect to
    // be 0.
    settings.color = QColor(230, 230, 230, 255);
    settings.clipX2 = 50;
    settings.clipY2 = 50;
    QCOMPARE(m_page->findMaskDrawing(text, settings), mask);
    QCOMPARE(QRect(QPoint(settings.clipX1, settings.clipY1),
                   QPoint(settings.clipX2, settings.clipY2)),
             rect);
    QCOMPARE(settings.color, color);
}

void TestEditPageAssTools::assShowOnSrtConvertsThenOpens_data()
{
    QTest::addColumn<bool>("accept");
    QTest::newRow("template chosen") << true;
    QTest::newRow("cancelled") << false;
}

// The line editor needs ASS: an SRT document is converted first and, when it was, the editor
// opens on the current row at once.
void TestEditPageAssTools::assShowOnSrtConvertsThenOpens()
{
    QFETCH(bool, accept);
    load({line(QStringLiteral("a")), line(QStringLiteral("b"))}, 0, QStringLiteral(".srt"));
    setCurrentRow(1);
    m_host->acceptTemplate = accept;
    m_page->onAssShow();
    QCOMPARE(m_host->dialogs, QStringList{QStringLiteral("StylePreviewDialog")});
    // Cancelling the template dialog must leave the document as SRT, `subType` 0, and the editor
    // closed.
    QCOMPARE(model()->documentInfo().subType, accept ? 1 : 0);
    QCOMPARE(m_assEditor->isVisible(), accept);
    if (accept)
        QCOMPARE(m_assEditor->currentRow(), 1);
    QVERIFY(m_host->boxes.isEmpty());
}

void TestEditPageAssTools::maskAndPictureButtonsOnlyConvertSrt_data()
{
    QTest::addColumn<QString>("button");
    QTest::newRow("mask") << "videoMaskEditButton";
    QTest::newRow("picture") << "imageToAssButton";
}

// Unlike `onAssShow()`, these two buttons stop after the conversion: one click turns the document
// into ASS and opens none of the three editors.
void TestEditPageAssTools::maskAndPictureButtonsOnlyConvertSrt()
{
    QFETCH(QString, button);
    load({line(QStringLiteral("a"))}, 0, QStringLiteral(".srt"));
    setCurrentRow(0);
    m_host->acceptTemplate = true;
    m_page->findChild<QAbstractButton*>(button)->click();
    QCOMPARE(m_host->dialogs, QStringList{QStringLiteral("StylePreviewDialog")});
    QCOMPARE(model()->documentInfo().subType, 1);
    QVERIFY(!m_maskEditor->isVisible());
    QVERIFY(!m_pictureEditor->isVisible());
    QVERIFY(!m_assEditor->isVisible());
}

void TestEditPageAssTools::maskLineAsksWhichEditor_data()
{
    QTest::addColumn<int>("answer");
    QTest::newRow("yes: mask editor") << 1;
    QTest::newRow("no: line editor") << 0;
}

void TestEditPageAssTools::maskLineAsksWhichEditor()
{
    QFETCH(int, answer);
    // The mask is on the second row with times of its own, so the checks below fail if the page
    // reads the first row instead of the current one.
    load({line(QStringLiteral("x")), line(kMaskLine, 3000, 4500)}, 1, QStringLiteral(".ass"));
    setCurrentRow(1);
    m_host->answers = {answer};
    m_page->onAssShow();
    QCOMPARE(m_host->boxes, QStringList{QStringLiteral(
                                "It's a mask ass style, edit? Click No to edit normal ass style.")});
    QCOMPARE(m_maskEditor->isVisible(), answer == 1);
    QCOMPARE(m_assEditor->isVisible(), answer == 0);
    // The remaining checks concern the mask editor, which opens only for answer 1.
    if (answer != 1)
        return;
    QVERIFY(m_maskEditor->createButton()->isVisibleTo(m_maskEditor));
    QVERIFY(m_maskEditor->modifyButton()->isVisibleTo(m_maskEditor));
    const AssMaskSettings settings = m_maskEditor->maskSettings();
    QCOMPARE(settings.start, 3000);
    QCOMPARE(settings.end, 4500);
    QCOMPARE(QRect(QPoint(settings.clipX1, settings.clipY1),
                   QPoint(settings.clipX2, settings.clipY2)),
             QRect(QPoint(10, 20), QPoint(300, 400)));
    // No video: the grab gives no picture.
    QVERIFY(m_maskEditor->screenshot().isNull());
}

// A plain line opens the mask editor in create mode only, with the page's defaults.
void TestEditPageAssTools::maskEditorWithoutMaskLine()
{
    // A drawing without `\clip` does not count as a mask, so Modify stays hidden, but the line's
    // times 500 and 900 are still taken over.
    load({line(QStringLiteral("{\\p1}m 0 0 l 1 1{\\p0}"), 500, 900)}, 1, QStringLiteral(".ass"));
    setCurrentRow(0);
    m_page->findChild<QAbstractButton*>(QStringLiteral("videoMaskEditButton"))->click();
    QVERIFY(m_host->boxes.isEmpty());
    QVERIFY(m_host->dialogs.isEmpty());
    QVERIFY(m_maskEditor->isVisible());
    QVERIFY(m_maskEditor->createButton()->isVisibleTo(m_maskEditor));
    QVERIFY(!m_maskEditor->modifyButton()->isVisibleTo(m_maskEditor));
    const AssMaskSettings settings = m_maskEditor->maskSettings();
    QCOMPARE(settings.start, 500);
    QCOMPARE(settings.end, 900);
    QCOMPARE(settings.color, QColor(230, 230, 230, 255));
    QCOMPARE(QRect(QPoint(settings.clipX1, settings.clipY1),
                   QPoint(settings.clipX2, settings.clipY2)),
             QRect(QPoint(0, 0), QPoint(50, 50)));
}

// Create adds the mask line as one undo step of the page; opened on that line, the editor reads
// its shape back and Modify replaces it.
void TestEditPageAssTools::maskEditorCreatesThenModifies()
{
    // Three lines, so that an insert at the current row can be told from one at the start or the
    // end: the mask lands on row 1 with the times of "b", and "b" moves to row 2.
    load({line(QStringLiteral("a"), 0, 900), line(QStringLiteral("b"), 1000, 1900),
          line(QStringLiteral("c"), 2000, 2900)},
         1, QStringLiteral(".ass"));
    setCurrentRow(1);
    QUndoStack* undo = m_page->undoStack();
    // Steps are counted relative to this value, so anything already on the stack does not matter.
    const int steps = undo->count();
    auto* maskButton = m_page->findChild<QAbstractButton*>(QStringLiteral("videoMaskEditButton"));
    maskButton->click();
    QVERIFY(m_maskEditor->isVisible());
    m_maskEditor->createButton()->click();
    QCOMPARE(model()->rowCount(), 4);
    QCOMPARE(undo->count(), steps + 1);
    // No video: the shape lies on a picture of the script's size.
    const QString created = QStringLiteral(
        "{\\p1\\bord0\\shad0\\an7\\pos(0, 0)\\1c&HE6E6E6&\\1a&H00&\\clip(0, 0, 1280, 720)}"
        "m 0 0 l 199 0 199 199 0 199{\\p0}");
    QCOMPARE(model()->dialogAt(1).ext.original, created);
    QCOMPARE(model()->dialogAt(1).start, 1000);
    QCOMPARE(model()->dialogAt(1).end, 1900);
    QCOMPARE(model()->dialogAt(2).ext.original, QStringLiteral("b"));
    undo->undo();
    QCOMPARE(model()->rowCount(), 3);
    undo->redo();
    QCOMPARE(model()->rowCount(), 4);

    // Selects the new mask line explicitly, wherever undo and redo left the current row.
    setCurrentRow(1);
    maskButton->click();
    QVERIFY(m_maskEditor->modifyButton()->isVisibleTo(m_maskEditor));
    auto* view = m_maskEditor->findChild<QWidget*>(QStringLiteral("graphicsView"));
    // Shift+Right shifts the shape 5 to the right: x goes from 0 to 5 and from 199 to 204, while y
    // and the clip stay the same.
    QTest::keyClick(view, Qt::Key_Right, Qt::ShiftModifier);
    m_maskEditor->modifyButton()->click();
    QCOMPARE(model()->rowCount(), 4);
    QCOMPARE(undo->count(), steps + 2);
    QString moved = created;
    moved.replace(QStringLiteral("m 0 0 l 199 0 199 199 0 199"),
                  QStringLiteral("m 5 0 l 204 0 204 199 5 199"));
    QCOMPARE(model()->dialogAt(1).ext.original, moved);
    undo->undo();
    QCOMPARE(model()->dialogAt(1).ext.original, created);
}

void TestEditPageAssTools::pictureEditorGetsFrameAndDocument()
{
    load({line(QStringLiteral("x"))}, 1, QStringLiteral(".zvuml"));
    // Seeds a real picture, so the null check after the click proves that the page replaced it
    // with its own empty grab.
    m_pictureEditor->setScreenshot(QImage(4, 4, QImage::Format_RGB32));
    m_page->findChild<QAbstractButton*>(QStringLiteral("imageToAssButton"))->click();
    QVERIFY(m_host->dialogs.isEmpty());
    QVERIFY(m_pictureEditor->isVisible());
    QVERIFY(m_pictureEditor->screenshot().isNull());
    // A minimised editor comes back instead of staying in the task bar.
    m_pictureEditor->showMinimized();
    m_page->findChild<QAbstractButton*>(QStringLiteral("imageToAssButton"))->click();
    QVERIFY(!m_pictureEditor->isMinimized());
}

void TestEditPageAssTools::assEditorWithoutCurrentRowLoadsRowZero()
{
    load({line(QStringLiteral("x")), line(QStringLiteral("y"))}, 1, QStringLiteral(".ass"));
    setCurrentRow(-1);
    // Row 5 is set beforehand so that reading 0 afterwards can only come from `openAssEditor()`.
    m_assEditor->setCurrentRow(5);
    m_page->openAssEditor();
    QVERIFY(m_assEditor->isVisible());
    QCOMPARE(m_assEditor->currentRow(), 0);
}

void TestEditPageAssTools::rubyGuard_data()
{
    QTest::addColumn<int>("answer");
    QTest::addColumn<bool>("contentLocked");
    QTest::addColumn<bool>("originalBox");
    QTest::addColumn<bool>("asked");
    QTest::addColumn<bool>("writable");
    QTest::addColumn<bool>("rubyPage");

    QTest::newRow("directly modify") << 0 << false << true << true << true << false;
    QTest::newRow("go to ruby editor") << 1 << false << true << true << false << true;
    QTest::newRow("cancel") << 2 << false << true << true << false << false;
    // The answer 0 is queued but never used: with the content locked, the original box stays
    // read-only without asking. The next row shows that this lock does not hold back the
    // translation box.
    QTest::newRow("content lock") << 0 << true << true << false << false << false;
    QTest::newRow("translation box under content lock") << 0 << true << false << true << true
                                                        << false;
}

// The edit box of a line with ruby is read-only; asking to edit it offers the two ways.
void TestEditPageAssTools::rubyGuard()
{
    QFETCH(int, answer);
    QFETCH(bool, contentLocked);
    QFETCH(bool, originalBox);
    QFETCH(bool, asked);
    QFETCH(bool, writable);
    QFETCH(bool, rubyPage);
    SubCtx::SubtitleDialog ruby = line(QStringLiteral("漢字"));
    ruby.hasRuby = true;
    load({ruby}, 1, QStringLiteral(".ass"));
    SubCtx::SubtitleLock lock;
    lock.lockContent = contentLocked;
    model()->setSubtitleLock(lock);
    setCurrentRow(0);
    QPlainTextEdit* box = originalBox ? m_page->originalEdit() : m_page->translationEdit();
    // Sets the starting state directly, so a box that is writable at the end was unlocked by the
    // guard.
    box->setReadOnly(true);
    m_host->answers = {answer};
    // A key typed into the read-only box is what asks.
    QTest::keyClick(box, Qt::Key_A);
    QCOMPARE(m_host->boxes.size(), asked ? 1 : 0);
    QCOMPARE(box->isReadOnly(), !writable);
    QCOMPARE(m_assEditor->isVisible(), rubyPage);
    QCOMPARE(m_assEditor->isRubyPageShown(), rubyPage);
    // In every row, even when direct editing is granted, the key that triggered the question must
    // not reach the stored text.
    QCOMPARE(model()->dialogAt(0).ext.original, QStringLiteral("漢字"));
    QVERIFY(model()->dialogAt(0).hasRuby);
}

void TestEditPageAssTools::screenshotEmptiesItsFolder()
{
    const QString folder = SubtitleEditPage::screenshotFolder();
    QCOMPARE(folder, Common::dataRootPath() + QStringLiteral("/screenshot"));
    // Leaves both a subfolder and a file with the grab's own name, so emptying has to handle
    // directories as well as files.
    QVERIFY(QDir().mkpath(folder + QStringLiteral("/old")));
    QFile stale(folder + QStringLiteral("/screenshot.jpg"));
    QVERIFY(stale.open(QIODevice::WriteOnly));
    stale.write("old frame");
    stale.close();
    // With no video loaded no new picture is written, yet the path is returned and the folder must
    // still exist, empty.
    const QString path = m_page->screenShotForAss();
    QCOMPARE(path, folder + QStringLiteral("/screenshot.jpg"));
    QVERIFY(QDir(folder).exists());
    QVERIFY(QDir(folder).entryList(QDir::NoDotAndDotDot | QDir::AllEntries).isEmpty());
}

// The class is declared in a .cpp file, so its generated moc code has to be included after it for
// `Q_OBJECT` to link.
QTEST_MAIN(TestEditPageAssTools)
#include "tst_editpageasstools.moc"
