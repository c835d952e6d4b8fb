// The edit page's two timelines: blocks following the table through loads, edits and removals,
// block drags and splits as single undo steps, the time lock putting blocks back, committing and
// adding selected ranges, the scales and switches, and the waveform and spectrum pictures made by
// ffmpeg and audiowaveform for lavfi clips, with the tools present, missing or outrun by a new
// video. Every box goes through a recording host.

#include "../player/nullmpvclient.h"
#include "../support/editpagetesting.h"
#include "../support/lavfimedia.h"
#include "../support/tablecommandfixture.h"
#include "Frames/edit/editpagehost.h"
#include "Frames/edit/subtitleeditpage.h"
#include "core/common_paths.h"
#include "core/globalsettings.h"
#include "table/modifysubtitlecommand.h"
#include "table/subtitletableeditor.h"
#include "table/subtitletablemodel.h"
#include "table/subtitletableview.h"
#include "timeline/axiscontainer.h"
#include "timeline/axispanelwave.h"
#include "timeline/axispanelwavebyframe.h"

#include <QComboBox>
#include <QDialog>
#include <QDir>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QSignalSpy>
#include <QSlider>
#include <QTemporaryDir>
#include <QToolButton>
#include <QUndoStack>
#include <QtTest>

namespace {

using GS = GlobalSettings;
using SubCtx::SubtitleDialog;

// Answers the page's boxes at once, so no test waits for a user. Toasts and boxes are read from
// the base class; menus are kept here.
class RecordingHost : public RecordingEditPageHost
{
public:
    // Answers as a user who turned the new project down, and leaves the info untouched.
    bool newProject(const QString&, NewProjectInfo&, QWidget*) override { return false; }
    // The frame index is not needed here.
    int execDialog(QDialog* dialog) override
    {
        // The dialog is never run: reject() sets its result to Rejected, which is then handed back
        // as if the user had cancelled.
        dialog->reject();
        return dialog->result();
    }
    // Notes the menu's entries as one string and picks the first of them without opening the menu.
    // An empty menu gives a null action, since value(0) falls back to the default.
    QAction* execMenu(QMenu* menu, const QPoint&) override
    {
        QStringList texts;
        for (QAction* action : menu->actions())
            texts << action->text();
        menus << texts.join('|');
        return menu->actions().value(0);
    }

    // One entry for each menu asked for, its action texts joined by a bar. A test that wants to
    // see no further menu has to clear it first.
    QStringList menus;
};

SubtitleDialog line(int start, int end, const QString& original = QStringLiteral("text"),
                    const QString& translation = QString())
{
    return TableTesting::line(start, end, original, translation);
}

// Writes the table as text in row order, so one comparison checks times, order and row count
// together: two lines give "0-1000 2000-3000", an empty table gives an empty string.
QString timesOf(SubtitleModelBase* model)
{
    QStringList times;
    for (int row = 0; row < model->rowCount(); ++row)
        times << QString("%1-%2").arg(model->dialogAt(row).start).arg(model->dialogAt(row).end);
    return times.join(' ');
}

} // namespace

// Drives a real edit page without a user. Lines go in through loadLines(), an action is played on
// the table, the panels or a button, and the result is read back from the model, the blocks, the
// undo stack and the host's lists. Each data row gets its own page from init().
class TestEditPageTimeline : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void blocksFollowTheTable();
    void aFilmsBlocksComeBackWithItsLines();
    void blockDragsAreOneUndoStep_data();
    void blockDragsAreOneUndoStep();
    void timeLockPutsTheBlocksBack();
    void splittingALine_data();
    void splittingALine();
    void committingTheSelectedRange_data();
    void committingTheSelectedRange();
    void addingALineForTheRange_data();
    void addingALineForTheRange();
    void rangeNeededForSubmitAndAdd();
    void currentLineScrollsUnlessToldNot();
    void scalesAndSwitches();
    void promptFollowsTheLayout();
    void wavesAndSpectrumForAClip();
    void waveGenerationFailures_data();
    void waveGenerationFailures();
    void runningGenerationDropped_data();
    void runningGenerationDropped();

private:
    SubtitleTableView* table() const
    {
        return m_page->findChild<SubtitleTableView*>("subtitleTable");
    }
    SubtitleModelBase* model() const { return table()->subtitleModel(); }
    AxisPanelWave* panel() const { return m_page->findChild<AxisPanelWave*>("panel"); }
    AxisPanelWaveByFrame* framePanel() const
    {
        return m_page->findChild<AxisPanelWaveByFrame*>("panelByFrame");
    }
    // The tool strip has switches of the same names; these are the ribbon's.
    QPushButton* button(const char* name) const
    {
        // Searched below the ribbon page only, and null when nothing there has the name, so
        // callers that click straight away rely on the button being in the ribbon.
        return m_page->findChild<QWidget*>("axisPage")->findChild<QPushButton*>(name);
    }
    // The tool strip's container has the same name; this is the ribbon's.
    AxisContainer* plainContainer() const
    {
        return m_page->findChild<QWidget*>("axisPage")->findChild<AxisContainer*>("axisContainer");
    }
    // A block is keyed by the row's first item, not by the row number. The key therefore stays
    // with its line when rows above it go, and has to be fetched before its own line is removed.
    BlockKeyType keyOf(int row) const { return model()->item(row, 0); }
    void loadLines(const QList<SubtitleDialog>& lines, bool timeLocked = false);
    bool generateWaves();

    // Holds the two clips for the whole run and is deleted with the test object. The tests also
    // use it to form the path of lines.srt, which they hand to the page as its current file.
    QTemporaryDir m_dir;
    QString m_clip;
    QString m_silentClip;
    // The PATH found at the start, from which init() builds the search path anew for each test.
    QByteArray m_path;
    // The page keeps a pointer to this object, so it has to outlive the page. It does: cleanup()
    // deletes the page while the test object still stands.
    RecordingHost m_host;
    // Owned by the test: made in init(), deleted in cleanup(), and null in between tests or once a
    // test has deleted it itself.
    SubtitleEditPage* m_page = nullptr;
    // Collects the texts of boxes that did not go through the host. cleanup() fails the test if
    // there are some.
    RealBoxGuard m_realBoxes;
};

// Runs once, before the first init(). A skip here skips all the tests of the class, as they lean
// on the clips made below.
void TestEditPageTimeline::initTestCase()
{
    GS::instance()->init();
    NullMpvClient::install();
    // Our audiowaveform is built beside the program, not beside the tests.
    m_path = qgetenv("PATH");
    // The directory goes in front of the old PATH, so a tool found there wins over one installed
    // in the system.
    qputenv("PATH", QCoreApplication::applicationDirPath().toUtf8() + "/../bin:" + m_path);
    if (!mediaToolsPresent({"ffmpeg", "ffprobe"}))
        QSKIP("ffmpeg and ffprobe are needed");
    m_clip = m_dir.filePath("clip.mp4");
    m_silentClip = m_dir.filePath("silent.mp4");
    // Six seconds of test picture at 25 frames a second, used for both clips, so that they differ
    // in the sound track and not in the video.
    const QStringList video{"-f", "lavfi", "-i", "testsrc2=size=160x120:rate=25:duration=6"};
    QVERIFY(makeLavfiMedia(m_clip, video
                                       + QStringList{"-f", "lavfi", "-i", "sine=duration=6",
                                                     "-c:v", "libx264", "-c:a", "aac",
                                                     "-shortest"}));
    QVERIFY(makeLavfiMedia(m_silentClip, video + QStringList{"-c:v", "libx264"}));
}

void TestEditPageTimeline::init()
{
    // Has to be set again each time, because waveGenerationFailures() replaces PATH and does not
    // put it back.
    qputenv("PATH", QCoreApplication::applicationDirPath().toUtf8() + "/../bin:" + m_path);
    // Written before the page is built, so a value left in the settings by an earlier run cannot
    // reach it.
    GS::instance()->setValue(GS::MountSubtitleAccurately, QStringLiteral("0"));
    m_realBoxes.texts.clear();
    // Assigning a new host empties the recorded toasts, boxes and menus while the object keeps its
    // address.
    m_host = RecordingHost();
    m_page = new SubtitleEditPage;
    m_page->setHost(&m_host);
}

void TestEditPageTimeline::cleanup()
{
    // The page may already be gone, as in the "page closed" row; deleting null does nothing. The
    // boxes are checked after the deletion, so one raised while the page is torn down counts too.
    delete m_page;
    m_page = nullptr;
    QVERIFY2(m_realBoxes.texts.isEmpty(), qPrintable(m_realBoxes.texts.join('|')));
}

// Puts the lines in as a whole document, directly into the model and not as an undo command. That
// is why the tests can expect an undo count of exactly one after a single edit, or zero after a
// refused one. The current file is set only when the page has none.
void TestEditPageTimeline::loadLines(const QList<SubtitleDialog>& lines, bool timeLocked)
{
    SubCtx::SubtitleData document;
    document.languages.originalLanguage = 1; // a created project
    document.lock.lockTime = timeLocked;
    document.primaryPart.dialogs = lines;
    model()->load(document);
    // The table's edits want a loaded file.
    if (m_page->currentFile().isEmpty())
        m_page->setCurrentFile(m_dir.filePath("lines.srt"));
}

// Takes one page through load, command, undo, removal, reload and clear in turn. Each step starts
// from the table the last one left, so the order matters.
void TestEditPageTimeline::blocksFollowTheTable()
{
    loadLines({line(0, 1000, "{\\b1}bold{\\b0}", "{\\i1}tilted"), line(2000, 3000),
               line(4000, 5000)});
    // The casts give both pointers one type; a braced list of two different pointer types would
    // not compile here.
    for (SubtitleAxisPanel* timeline :
         {static_cast<SubtitleAxisPanel*>(panel()), static_cast<SubtitleAxisPanel*>(framePanel())}) {
        QCOMPARE(timeline->allBlocks().size(), 3);
        const DialogBlock* first = timeline->blockForKey(keyOf(0));
        // QVERIFY leaves the test when it fails, so the reads below do not touch a null block.
        QVERIFY(first);
        QCOMPARE(first->original, QStringLiteral("bold"));
        QCOMPARE(first->translation, QStringLiteral("tilted"));
    }

    // A changed copy is handed to the command, and the model is altered only when the command is
    // pushed. Undo then has the old start of 2000 to return to.
    SubtitleDialog moved = model()->dialogAt(1);
    moved.start = 2500;
    m_page->undoStack()->push(new ModifySubtitleCommand(table(), {1}, {moved}, m_page));
    QCOMPARE(panel()->blockForKey(keyOf(1))->start, 2500);
    QCOMPARE(framePanel()->blockForKey(keyOf(1))->start, 2500);
    m_page->undoStack()->undo();
    QCOMPARE(panel()->blockForKey(keyOf(1))->start, 2000);

    // Fetched before the removal: afterwards row 0 is the line that used to be row 1, with a key
    // of its own.
    const BlockKeyType gone = keyOf(0);
    model()->removeRows(0, 1);
    QCOMPARE(panel()->allBlocks().size(), 2);
    QVERIFY(!panel()->blockForKey(gone));

    // A whole new document replaces every block; none keeps a key of the old rows.
    loadLines({line(100, 200), line(300, 400), line(500, 600), line(700, 800)});
    QCOMPARE(panel()->allBlocks().size(), 4);
    QCOMPARE(framePanel()->allBlocks().size(), 4);
    for (int row = 0; row < 4; ++row)
        QCOMPARE(panel()->blockForKey(keyOf(row))->start, 100 + row * 200);
    model()->clear(1);
    QVERIFY(panel()->allBlocks().isEmpty());
    QVERIFY(framePanel()->allBlocks().isEmpty());
}

// Thousands of lines put back at once have their blocks made over several threads: each row's
// block on both timelines, with its times and its text stripped of tags.
void TestEditPageTimeline::aFilmsBlocksComeBackWithItsLines()
{
    constexpr int kLines = 3000;
    QList<SubtitleDialog> lines;
    QList<int> rows;
    for (int i = 0; i < kLines; ++i) {
        lines << line(i * 1000, i * 1000 + 700 + i % 3 * 200, QString("{\\b1}line %1").arg(i));
        rows << i;
    }
    loadLines(lines);
    // Lines and part ids are copied while the rows still exist. Both lists follow the order of the
    // row list, which the insertion takes them by.
    const QList<SubtitleDialog> removed = model()->linesOfRows(rows);
    QStringList partIds;
    for (int row : rows)
        partIds << model()->partIdOfRow(row);
    model()->removeRowList(rows);
    // With no block left at this point, the blocks checked below must come from the insertion and
    // not from the first load.
    QVERIFY(panel()->allBlocks().isEmpty());
    model()->insertDialogsAt(rows, removed, false, partIds);
    for (SubtitleAxisPanel* timeline :
         {static_cast<SubtitleAxisPanel*>(panel()), static_cast<SubtitleAxisPanel*>(framePanel())}) {
        QCOMPARE(timeline->allBlocks().size(), kLines);
        for (int row = 0; row < kLines; ++row) {
            const DialogBlock* block = timeline->blockForKey(keyOf(row));
            QVERIFY(block);
            QCOMPARE(block->start, lines.at(row).start);
            QCOMPARE(block->end, lines.at(row).end);
            QCOMPARE(block->original, QString("line %1").arg(row));
        }
        // Every third line overlaps the next: two rows.
        QCOMPARE(timeline->rowCount(), 2);
    }
}

// Equal deltas stand for a move, a changed end alone for a resize. The rows start from 0-1000
// 2000-3000 4000-5000 6000-7000, and the expected text is the whole table after the drag.
void TestEditPageTimeline::blockDragsAreOneUndoStep_data()
{
    QTest::addColumn<int>("row");
    QTest::addColumn<int>("startDelta");
    QTest::addColumn<int>("endDelta");
    QTest::addColumn<bool>("alignAfter");
    QTest::addColumn<QList<int>>("selected");
    QTest::addColumn<QString>("expected");
    const QList<int> none;
    QTest::newRow("move alone")
        << 1 << 500 << 500 << false << none << "0-1000 2500-3500 4000-5000 6000-7000";
    // Row 1 moves by 500 and the rows after it move by the same amount, 4000 to 4500 and 6000 to
    // 6500. Row 0 lies before the block and stays.
    QTest::newRow("move with align after")
        << 1 << 500 << 500 << true << none << "0-1000 2500-3500 4500-5500 6500-7500";
    // Only the end changes, 3000 to 3300. The later lines stay although the switch is on, since a
    // resize does not shift them.
    QTest::newRow("resize with align after")
        << 1 << 0 << 300 << true << none << "0-1000 2000-3300 4000-5000 6000-7000";
    // Row 2 is dragged and the selected rows 0 and 3 go with it by 200; row 1 is not selected and
    // keeps its place between them.
    QTest::newRow("move of a selection of three")
        << 2 << 200 << 200 << false << QList<int>{0, 2, 3}
        << "200-1200 2000-3000 4200-5200 6200-7200";
    // The dragged row 1 is outside the selection, so it moves by itself and rows 0 and 2 stay.
    QTest::newRow("selection not holding the block")
        << 1 << 100 << 100 << false << QList<int>{0, 2} << "0-1000 2100-3100 4000-5000 6000-7000";
}

// Plays the end of a drag: the block is given its new times first and the signal follows, as the
// handler reads them from the block. Only the dragged block is altered here, so shifts of other
// lines must come from the handling of the signal.
void TestEditPageTimeline::blockDragsAreOneUndoStep()
{
    QFETCH(int, row);
    QFETCH(int, startDelta);
    QFETCH(int, endDelta);
    QFETCH(bool, alignAfter);
    QFETCH(QList<int>, selected);
    QFETCH(QString, expected);
    loadLines({line(0, 1000), line(2000, 3000), line(4000, 5000), line(6000, 7000)});
    const QString before = timesOf(model());
    button("axisAlignAfterButton")->setChecked(alignAfter);
    QList<BlockKeyType> keys;
    for (int r : selected)
        keys << keyOf(r);
    panel()->setSelectedKeys(keys);

    DialogBlock* block = panel()->blockForKey(keyOf(row));
    block->start += startDelta;
    block->end += endDelta;
    emit panel()->dialogBlockChanged(block);
    QCOMPARE(timesOf(model()), expected);
    // One step even where several lines moved, so the single undo below has to bring all of them
    // back.
    QCOMPARE(m_page->undoStack()->count(), 1);
    QCOMPARE(framePanel()->blockForKey(keyOf(row))->start, model()->dialogAt(row).start);
    m_page->undoStack()->undo();
    QCOMPARE(timesOf(model()), before);
    QCOMPARE(panel()->blockForKey(keyOf(row))->start, model()->dialogAt(row).start);
}

// The lock is part of the loaded document. The drag is refused with a toast, nothing reaches the
// undo stack, and the blocks must take their times from the table again.
void TestEditPageTimeline::timeLockPutsTheBlocksBack()
{
    loadLines({line(0, 1000), line(2000, 3000), line(4000, 5000)}, true);
    panel()->setSelectedKeys({keyOf(0), keyOf(1)});
    DialogBlock* first = panel()->blockForKey(keyOf(0));
    DialogBlock* second = panel()->blockForKey(keyOf(1));
    first->start += 400;
    first->end += 400;
    second->start += 400; // the panel moves every selected block
    second->end += 400;
    emit panel()->dialogBlockChanged(first);
    QCOMPARE(m_host.toasts, QStringList{"Operation failed. The caption is locked."});
    QCOMPARE(m_page->undoStack()->count(), 0);
    // The pointers fetched before the signal are read again here, so the refusal has to reset the
    // blocks in place and not make new ones.
    QCOMPARE(first->start, 0);
    QCOMPARE(second->start, 2000);
    QCOMPARE(timesOf(model()), QStringLiteral("0-1000 2000-3000 4000-5000"));
}

void TestEditPageTimeline::splittingALine_data()
{
    QTest::addColumn<QString>("way");
    QTest::newRow("panel") << "panel";
    QTest::newRow("menu") << "menu";
}

// Both ways, the panel's own signal and the context menu, must end in the same table. The file is
// set ahead of the load, so loadLines() leaves it alone.
void TestEditPageTimeline::splittingALine()
{
    QFETCH(QString, way);
    m_page->setCurrentFile(m_dir.filePath("lines.srt"));
    loadLines({line(0, 1000), line(2000, 4000, "original", "translation"), line(5000, 6000)});
    if (way == "panel") {
        emit panel()->splitDialog(3000, panel()->blockForKey(keyOf(1)));
    } else {
        // The flag gives the time of the split: 3000 lies inside 2000-4000. The host then picks
        // the menu's only entry, which carries the split out.
        panel()->setAxisFlag(3000);
        emit panel()->customContextMenuRequested(QPoint(10, 10));
        QCOMPARE(m_host.menus, QStringList{"Split dialog"});
    }
    QCOMPARE(m_page->undoStack()->count(), 1);
    // The first part ends at 3000 and the second starts at 3001, so the two do not share a time.
    // Both texts stay with the first part and the new line is empty.
    QCOMPARE(timesOf(model()), QStringLiteral("0-1000 2000-3000 3001-4000 5000-6000"));
    QCOMPARE(model()->dialogAt(1).ext.original, QStringLiteral("original"));
    QCOMPARE(model()->dialogAt(1).ext.translation, QStringLiteral("translation"));
    QVERIFY(model()->dialogAt(2).ext.original.isEmpty());
    QVERIFY(model()->dialogAt(2).ext.translation.isEmpty());
    QCOMPARE(panel()->allBlocks().size(), 4);
    m_page->undoStack()->undo();
    QCOMPARE(timesOf(model()), QStringLiteral("0-1000 2000-4000 5000-6000"));
    QCOMPARE(panel()->allBlocks().size(), 3);

    // Nothing under the flag: no menu.
    m_host.menus.clear();
    // After the undo, 1500 falls in the gap between 1000 and 2000, where no line lies.
    panel()->setAxisFlag(1500);
    emit panel()->customContextMenuRequested(QPoint(10, 10));
    QVERIFY(m_host.menus.isEmpty());
}

// A current row of -1 means that no row is selected.
void TestEditPageTimeline::committingTheSelectedRange_data()
{
    QTest::addColumn<QList<SubtitleDialog>>("lines");
    QTest::addColumn<int>("current");
    QTest::addColumn<QString>("expected");
    QTest::newRow("empty table") << QList<SubtitleDialog>{} << -1 << "1200-1800";
    // The current row takes the range. As it is the last one, a new line is added after it,
    // starting where the range ends and 1000 long: 1800-2800.
    QTest::newRow("last line current")
        << QList<SubtitleDialog>{line(0, 500), line(600, 900)} << 1 << "0-500 1200-1800 1800-2800";
    // Another line follows, so none is added. The table is not sorted again either: 1200-1800
    // stays in front of 600-900.
    QTest::newRow("earlier line current")
        << QList<SubtitleDialog>{line(0, 500), line(600, 900)} << 0 << "1200-1800 600-900";
}

void TestEditPageTimeline::committingTheSelectedRange()
{
    QFETCH(QList<SubtitleDialog>, lines);
    QFETCH(int, current);
    QFETCH(QString, expected);
    loadLines(lines);
    if (current >= 0)
        table()->selectSingleRow(current);
    panel()->setSelectionRange(1200, 1800);
    emit panel()->selectionAreaClicked();
    QCOMPARE(timesOf(model()), expected);
    QVERIFY(m_host.boxes.isEmpty());
}

// Without the switch the line goes to the end, even though 1200 is earlier than 3000. With it the
// line goes in front of the first one that starts later.
void TestEditPageTimeline::addingALineForTheRange_data()
{
    QTest::addColumn<bool>("autoAdd");
    QTest::addColumn<QString>("expected");
    QTest::newRow("appended") << false << "0-500 3000-4000 1200-1800";
    QTest::newRow("before the first later line") << true << "0-500 1200-1800 3000-4000";
}

void TestEditPageTimeline::addingALineForTheRange()
{
    QFETCH(bool, autoAdd);
    QFETCH(QString, expected);
    loadLines({line(0, 500), line(3000, 4000)});
    if (autoAdd)
        button("autoAddDlgBtn")->click();
    panel()->setSelectionRange(1200, 1800);
    m_page->onAddDialogForSelectedWaves(panel());
    QCOMPARE(timesOf(model()), expected);
    // The new line becomes the current one wherever it was put: row 2 when appended, row 1 when
    // inserted.
    QCOMPARE(model()->dialogAt(table()->currentRow()).start, 1200);
}

// A range of -1 to -1 counts as none. Submitting and adding each answer with a toast of their own
// and leave the table and the undo stack as they were.
void TestEditPageTimeline::rangeNeededForSubmitAndAdd()
{
    loadLines({line(0, 500)});
    table()->selectSingleRow(0);
    panel()->setSelectionRange(-1, -1);
    m_page->onSubmitPanelDlgBlock(panel());
    m_page->onAddDialogForSelectedWaves(panel());
    QCOMPARE(m_host.toasts, (QStringList{"Please select a wave range", "Please select a wave range"}));
    QCOMPARE(m_page->undoStack()->count(), 0);

    // The same call on the same row now goes through, which shows that the missing range alone
    // caused the refusal.
    panel()->setSelectionRange(700, 900);
    m_page->onSubmitPanelDlgBlock(panel());
    QCOMPARE(timesOf(model()), QStringLiteral("700-900"));
}

// The lines lie 10000 apart, so the rows used here are far from each other on the axis: row 30
// starts at 300000, row 3 at 30000.
void TestEditPageTimeline::currentLineScrollsUnlessToldNot()
{
    QList<SubtitleDialog> lines;
    for (int i = 0; i < 40; ++i)
        lines << line(i * 10000, i * 10000 + 2000);
    loadLines(lines);
    m_page->resize(1200, 900);
    m_page->show();
    m_page->findChild<QToolButton*>("axisButton")->click();
    QVERIFY(QTest::qWaitForWindowExposed(m_page));
    auto* container = plainContainer();
    table()->selectSingleRow(30);
    QVERIFY(panel()->currentBlock());
    QCOMPARE(panel()->currentBlock()->key, keyOf(30));
    // 301000 is the middle of row 30, which runs from 300000 to 302000.
    QVERIFY(container->isTimeVisible(301000));

    // The table editor moved the line without the timeline following: one change is skipped.
    QMetaObject::invokeMethod(m_page->findChild<SubtitleTableEditor*>(), "dontMoveAxis");
    // The view must still show row 30 after this change. The request is used up by it, so
    // selecting row 3 scrolls again, to the middle of 30000-32000.
    table()->selectSingleRow(2);
    QVERIFY(container->isTimeVisible(301000));
    table()->selectSingleRow(3);
    QVERIFY(container->isTimeVisible(31000));
}

void TestEditPageTimeline::scalesAndSwitches()
{
    auto* container = plainContainer();
    auto* h = m_page->findChild<QSlider*>("axisHScaleSlider");
    auto* v = m_page->findChild<QSlider*>("axisVScaleSlider");
    // The sliders hold whole numbers, so the scales are converted: the horizontal slider holds a
    // tenth of its scale, the vertical one ten times its scale. A 7 gives 70.0 and a 25 gives 2.5.
    QCOMPARE(h->minimum(), int(container->minHScale() / 10));
    QCOMPARE(h->maximum(), int(container->maxHScale() / 10));
    QCOMPARE(v->minimum(), int(container->minVScale() * 10));
    QCOMPARE(v->maximum(), int(container->maxVScale() * 10));
    QCOMPARE(h->value(), int(panel()->hScale() / 10));
    h->setValue(7);
    QCOMPARE(panel()->hScale(), 70.0f);
    v->setValue(25);
    QCOMPARE(panel()->vScale(), 2.5f);
    // One enlargement is one slider step, 70 to 80, and the slider has to follow the panel.
    emit container->horiEnlarge();
    QCOMPARE(panel()->hScale(), 80.0f);
    QCOMPARE(h->value(), 8);
    // At either end a further step must leave the scale at the container's limit.
    h->setValue(h->maximum());
    emit container->horiEnlarge();
    QCOMPARE(panel()->hScale(), container->maxHScale());
    h->setValue(h->minimum());
    emit container->horiNarrow();
    QCOMPARE(panel()->hScale(), container->minHScale());

    QVERIFY(button("scrollWaveBtn")->isChecked());
    QVERIFY(button("absorbButton")->isChecked());
    QVERIFY(button("nextLineAfterCommittedBtn")->isChecked());
    button("scrollWaveBtn")->click();
    QVERIFY(!panel()->followPlayback());
    button("autoCommitBtn")->click();
    QVERIFY(panel()->autoCommit());
    // Switching automatic adding on takes automatic committing off, in the panel as well as on its
    // button.
    button("autoAddDlgBtn")->click();
    QVERIFY(panel()->autoAddDialog());
    QVERIFY(!panel()->autoCommit());
    QVERIFY(!button("autoCommitBtn")->isChecked());
    button("autoAddDlgBtn")->click();
    QVERIFY(!panel()->autoAddDialog());
    QCOMPARE(framePanel()->framesPerStep(), 5);
}

void TestEditPageTimeline::promptFollowsTheLayout()
{
    // Fetched once and checked in both layouts, so the prompt has to be moved between the two
    // parents, not made anew.
    QWidget* prompt = button("generateWavesButton")->parentWidget();
    QWidget* strip = m_page->findChild<QWidget*>("axisProcessWidget");
    m_page->setLayoutMode(1);
    QVERIFY(strip->isAncestorOf(prompt));
    // isHidden() tells whether a widget was itself hidden, so it also works on this page, which is
    // never shown; isVisible() would be false throughout.
    QVERIFY(!prompt->parentWidget()->isHidden());
    m_page->setLayoutMode(0);
    QVERIFY(m_page->findChild<QWidget*>("axisPage")->isAncestorOf(prompt));
    QVERIFY(!prompt->parentWidget()->isHidden());
}

// Only starts the generation. The outcome arrives later as a toast, so callers have to wait for
// it. Returns false when the ribbon has no such button.
bool TestEditPageTimeline::generateWaves()
{
    QPushButton* generate = button("generateWavesButton");
    if (!generate)
        return false;
    generate->click();
    return true;
}

void TestEditPageTimeline::wavesAndSpectrumForAClip()
{
    if (Common::toolPath("audiowaveform").isEmpty())
        QSKIP("audiowaveform is not built");
    m_page->loadVideo(m_clip, QString());
    auto* combo = m_page->findChild<QPushButton*>("generateWavesButton")->parentWidget()
                      ->findChild<QComboBox*>();
    QCOMPARE(combo->count(), 1);
    QCOMPARE(combo->itemText(0), QStringLiteral("Audio track 1: aac"));
    QCOMPARE(combo->itemData(0, 5000).toInt(), 1);
    QCOMPARE(panel()->totalTime(), 60000);

    QVERIFY(generateWaves());
    QCOMPARE(m_host.toasts, QStringList{"Waveform is being generated, Please wait!"});
    QVERIFY(!m_page->findChild<QLabel*>("wavesLabel")->isHidden());
    // Handles events while it waits, so the background work can report; the first toast is already
    // there, the second brings the outcome.
    QTRY_COMPARE_WITH_TIMEOUT(m_host.toasts.size(), 2, 30000);
    QCOMPARE(m_host.toasts.last(), QStringLiteral("Waveform generation success"));
    QVERIFY(m_page->findChild<QLabel*>("wavesLabel")->isHidden());
    QVERIFY(button("generateWavesButton")->parentWidget()->isHidden());
    const QDir temp(Common::tempPath());
    // The extracted sound is only a step on the way and must be gone by now, while the two
    // pictures stay.
    QVERIFY(temp.entryList({"temp_audio_*.flac"}).isEmpty());
    QVERIFY(!temp.entryList({"waves_*.png"}).isEmpty());
    QVERIFY(!temp.entryList({"spectrum_*.png"}).isEmpty());
    // The panel draws both pictures: switching to the spectrum changes what it shows.
    const QImage waveform = panel()->grab().toImage();
    panel()->toggleSpectrum();
    QVERIFY(panel()->grab().toImage() != waveform);

    // Closing the video brings the prompt back and empties its track list, as the tracks belonged
    // to that clip.
    m_page->closeVideoFile();
    QVERIFY(!button("generateWavesButton")->parentWidget()->isHidden());
    QCOMPARE(combo->count(), 0);
}

// An empty path leaves PATH as init() set it. The toasts are the complete list expected: a clip
// without sound gives none, not even the one announcing the start.
void TestEditPageTimeline::waveGenerationFailures_data()
{
    QTest::addColumn<QString>("clip");
    QTest::addColumn<QString>("path");
    QTest::addColumn<QStringList>("toasts");
    QTest::newRow("no audio") << "silent" << "" << QStringList{};
    QTest::newRow("no audiowaveform")
        << "clip" << "/usr/bin:/bin"
        << QStringList{"Waveform is being generated, Please wait!", "Waveform generation failure"};
    // Fails one step earlier than the row above: without ffmpeg the sound cannot be extracted,
    // hence the other message.
    QTest::newRow("no tools at all")
        << "clip" << "/nonexistent"
        << QStringList{"Waveform is being generated, Please wait!", "extract audio failure"};
}

void TestEditPageTimeline::waveGenerationFailures()
{
    QFETCH(QString, clip);
    QFETCH(QString, path);
    QFETCH(QStringList, toasts);
    // Loaded while the tools can still be found; PATH is cut down afterwards, so only the
    // generation misses them.
    m_page->loadVideo(clip == "silent" ? m_silentClip : m_clip, QString());
    if (!path.isEmpty())
        qputenv("PATH", path.toUtf8());
    QVERIFY(generateWaves());
    QTRY_COMPARE_WITH_TIMEOUT(m_host.toasts.size(), toasts.size(), 30000);
    // For the silent clip the wait above ends at once, zero toasts being what it expects. This
    // pause gives an unwanted one time to appear.
    QTest::qWait(200);
    QCOMPARE(m_host.toasts, toasts);
    QVERIFY(m_page->findChild<QLabel*>("wavesLabel")->isHidden());
    QVERIFY(!button("generateWavesButton")->parentWidget()->isHidden());
}

void TestEditPageTimeline::runningGenerationDropped_data()
{
    QTest::addColumn<QString>("by");
    QTest::newRow("new video") << "video";
    QTest::newRow("project closed") << "project";
    QTest::newRow("page closed") << "page";
}

// Starts a generation and cuts it off straight away in one of three ways. Nothing further may be
// reported from it.
void TestEditPageTimeline::runningGenerationDropped()
{
    QFETCH(QString, by);
    m_page->loadVideo(m_clip, QString());
    QVERIFY(generateWaves());
    if (by == "page") {
        // The host outlives the page, so a late toast would still be recorded. Setting the pointer
        // to null keeps cleanup() from deleting the page twice, and the return skips checks that
        // need a page.
        delete m_page;
        m_page = nullptr;
        QTest::qWait(3000);
        QCOMPARE(m_host.toasts, QStringList{"Waveform is being generated, Please wait!"});
        return;
    }
    if (by == "video")
        m_page->loadVideo(m_silentClip, QString());
    else
        emit m_page->projectClosed();
    // The absence of a toast cannot be waited for, so a fixed time is given in which a late
    // success or failure would show up.
    QTest::qWait(3000);
    QCOMPARE(m_host.toasts, QStringList{"Waveform is being generated, Please wait!"});
    QVERIFY(m_page->findChild<QLabel*>("wavesLabel")->isHidden());
    QVERIFY(!button("generateWavesButton")->parentWidget()->isHidden());
    // A dropped generation also has to remove the sound it extracted.
    QVERIFY(QDir(Common::tempPath()).entryList({"temp_audio_*.flac"}).isEmpty());
}

// Supplies main() with a QApplication, which the widgets need. The moc file is included because
// the Q_OBJECT class is declared in this source and not in a header.
QTEST_MAIN(TestEditPageTimeline)
#include "tst_editpagetimeline.moc"
