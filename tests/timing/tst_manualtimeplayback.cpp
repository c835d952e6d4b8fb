// Listening and viewing on the manual timing page, through the player's recorded mpv calls: the
// bar buttons' ranges clamped at 0, the bar steps, the loop over the selected lines, going to a
// line's ends, the table's double clicks with their debounce and frame directions, zoom within
// its bounds, the waves/spectrum switch, the flag, previous and next line, the sliders following
// the panel and the long-line hiding dialog.

#include "../player/recordingmpvapi.h"
#include "../support/lineformatfixture.h"
#include "../support/manualtimetesting.h"
#include "Frames/timing/hidedialogsettingdialog.h"
#include "document/subctx_linekey.h"
#include "player/bakaplayer.h"
#include "player/mpvwidget.h"
#include "player/player.h"
#include "table/subtitletablemodel.h"
#include "table/subtitletableview.h"
#include "timeline/axiscontainer.h"
#include "timeline/axispanelwave.h"
#include "widgets/common_dialogs.h"
#include "widgets/dialogeditpopupwindow.h"

#include <QDoubleSpinBox>
#include <QGroupBox>
#include <QItemSelectionModel>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSlider>
#include <QUndoStack>
#include <QtTest>

#include <optional>

namespace {

using GS = GlobalSettings;
using SubCtx::SubtitleDialog;

// Adds a new key to the fixture's line, since the panel finds a block by its line's key. The text
// becomes the original and the translation stays empty.
SubtitleDialog line(int start, int end, const QString& text = QStringLiteral("a"))
{
    SubtitleDialog held = LineFormatFixture::line(start, end, text, QString());
    held.key = SubCtx::newLineKey();
    return held;
}

} // namespace

// Playback is judged by two things: the calls that m_mpv has recorded and the player's own state.
// Tests that play or seek call startMedia() first, which also empties the record.
class TestManualTimePlayback : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void barButtons_data();
    void barButtons();
    void barSteps_data();
    void barSteps();
    void stopPlayRange();
    void loopOverSelectedLines();
    void gotoLineEnds_data();
    void gotoLineEnds();
    void doubleClickDebounce();
    void doubleClickFrameDirections_data();
    void doubleClickFrameDirections();
    void doubleClickOutsideMedia();
    void doubleClickIndexTogglesTags();
    void doubleClickTextOpensPopup();
    void zoomSteps();
    void wavesOrSpectrum();
    void flagAtPlayTime();
    void previousAndNextLine();
    void slidersFollowScale();
    void axisSeekPauses_data();
    void axisSeekPauses();
    void hideSetting_data();
    void hideSetting();
    void hideThresholdEdges_data();
    void hideThresholdEdges();

private:
    template <typename T = QWidget>
    T* child(const char* name) const { return m_page->findChild<T*>(QLatin1String(name)); }
    AxisPanelWave* panel() const { return child<AxisPanelWave>("panel"); }
    SubtitleTableView* table() const { return child<SubtitleTableView>("subtitleTable"); }
    BakaPlayer* player() const { return m_page->findChild<BakaPlayer*>(); }
    void click(const char* button) const { child<QPushButton>(button)->click(); }
    void load(const QList<SubtitleDialog>& lines);
    // Makes the first of the rows current and selects them all. An empty list clears the selection
    // but leaves the current row alone.
    void select(const QList<int>& rows);
    void startMedia();
    QList<QStringList> seeks() const;
    // The start of the last seek in ms; -1 when there was none.
    int lastSeek() const;
    // Takes the calls out of the record instead of just reading them, so each call returns what
    // came since the last one. seeks() loses its entries too, so read the seeks first.
    QStringList loopCalls();

    std::unique_ptr<ScriptedBoxes> m_boxes;
    ManualTimeProofreadWidget* m_page = nullptr;
    ToastRecorder* m_toasts = nullptr;
    // Not owned: the unique_ptr handed out by the factory owns the object. The pointer is good as
    // long as the page's player lives, so cleanup() resets it along with the page.
    RecordingMpvApi* m_mpv = nullptr;
};

void TestManualTimePlayback::initTestCase()
{
    initManualTimeTests();
}

void TestManualTimePlayback::init()
{
    GS* settings = GS::instance();
    // Several tests write these shared settings, so they are put back before each page is built.
    // Values are stored as strings, the threshold in milliseconds.
    settings->setValue(GS::MountSubtitleAccurately, QStringLiteral("0"));
    settings->setValue(GS::DurationDialogHiddenEnabled, QStringLiteral("0"));
    settings->setValue(GS::DurationHiddenThreshold, QStringLiteral("3000"));
    m_boxes = std::make_unique<ScriptedBoxes>();
    // Installed before the page is created, so that the player built inside it receives the
    // recording object. The raw pointer is kept before ownership passes to the caller.
    MpvApi::setFactory([this] {
        auto recording = std::make_unique<RecordingMpvApi>();
        m_mpv = recording.get();
        return recording;
    });
    m_page = new ManualTimeProofreadWidget;
    NullMpvClient::install();
    m_toasts = new ToastRecorder(m_page);
}

void TestManualTimePlayback::cleanup()
{
    // The handlers set by the tests capture local variables by reference. They must be gone before
    // anything else could open a dialog, since those variables ended with the test function.
    Common::setDialogHandler({});
    delete m_page;
    m_page = nullptr;
    m_mpv = nullptr;
    m_boxes.reset();
}

void TestManualTimePlayback::load(const QList<SubtitleDialog>& lines)
{
    SubCtx::SubtitleData document;
    // The languages are copied from the settings at this moment, so a test that needs other ones
    // has to change the settings before calling load().
    document.languages = GS::instance()->translationProperty;
    document.primaryPart.dialogs = lines;
    table()->loadSubtitleData(document);
}

void TestManualTimePlayback::select(const QList<int>& rows)
{
    QItemSelectionModel* selection = table()->selectionModel();
    selection->clearSelection();
    // Without this return, rows.first() below would be called on an empty list.
    if (rows.isEmpty())
        return;
    QAbstractItemModel* model = table()->model();
    // NoUpdate moves the current index without touching the selection, which is then built row by
    // row. This keeps the current row and the selected rows independent.
    selection->setCurrentIndex(model->index(rows.first(), 3), QItemSelectionModel::NoUpdate);
    for (const int row : rows)
        selection->select(model->index(row, 0),
                          QItemSelectionModel::Select | QItemSelectionModel::Rows);
}

void TestManualTimePlayback::startMedia()
{
    player()->load(QStringLiteral("/tmp/clip.mp4"));
    // The loaded event is queued by hand and handled by the direct on_mpv_events() call below, so
    // no test has to wait for a real file.
    m_mpv->pushFileLoaded(10);
    MpvWidget* widget = player()->player()->mpvWidget();
    widget->on_mpv_events();
    // The tests start from a paused player at time 0 with a length of 10000 ms. Checks for "is
    // playing" therefore show an effect of the tested action.
    widget->setPlayState(Mpv::Paused);
    player()->setTotalTime(10000);
    widget->timeSeconds = 0;
    widget->setMsecsTime(0);
    // Has to be last: it drops the calls made while loading, which would otherwise be counted by
    // seeks() and loopCalls().
    m_mpv->calls.clear();
}

QList<QStringList> TestManualTimePlayback::seeks() const
{
    QList<QStringList> found;
    for (const QStringList& words : m_mpv->callsOf("async")) {
        // The seek word is cut off, so the first entry of each result is the target time in
        // seconds, as text.
        if (words.first() == QLatin1String("seek"))
            found << words.mid(1);
    }
    return found;
}

int TestManualTimePlayback::lastSeek() const
{
    const QList<QStringList> all = seeks();
    // Rounding matters because the seconds pass through a double: 1.04 * 1000 need not be exactly
    // 1040, and a plain cast could lose a millisecond.
    return all.isEmpty() ? -1 : qRound(all.last().first().toDouble() * 1000);
}

QStringList TestManualTimePlayback::loopCalls()
{
    QStringList found;
    for (const QStringList& call : qAsConst(m_mpv->calls)) {
        // The first entry is the name of the call; the rest is joined into one text such as "pause
        // 1", which the tests can search.
        const QString words = call.mid(1).join(' ');
        if (words.contains("ab-loop") || words.startsWith("pause"))
            found << words;
    }
    m_mpv->calls.clear();
    return found;
}

void TestManualTimePlayback::barButtons_data()
{
    QTest::addColumn<QString>("button");
    QTest::addColumn<int>("start");
    QTest::addColumn<int>("end");
    QTest::addColumn<int>("playedStart"); // -1: nothing played
    QTest::addColumn<int>("playedEnd");   // the last time still inside; -1: no end

    QTest::newRow("range") << "playRangeButton" << 3000 << 5000 << 3000 << 5000;
    // The four 500 ms buttons play next to one edge of the range. For 3000-5000 these are
    // 2500-3000 and 3000-3500 around the left bar, 4500-5000 and 5000-5500 around the right one.
    QTest::newRow("front 500") << "playBeforeLeftBarButton" << 3000 << 5000 << 2500 << 3000;
    QTest::newRow("head 500") << "playAfterLeftBarButton" << 3000 << 5000 << 3000 << 3500;
    QTest::newRow("tail 500") << "playBeforeRightBarButton" << 3000 << 5000 << 4500 << 5000;
    QTest::newRow("back 500") << "playAfterRightBarButton" << 3000 << 5000 << 5000 << 5500;
    QTest::newRow("from range on") << "playFromLeftBarToEndButton" << 3000 << 5000 << 3000 << -1;
    // 200 - 500 = -300 is raised to 0 and the end stays at the left bar, so 200 ms are played
    // instead of 500.
    QTest::newRow("front from 200 clamps at 0") << "playBeforeLeftBarButton" << 200 << 900 << 0
                                                << 200;
    // 300 - 500 = -200 is raised to 0, which makes the played part the whole range.
    QTest::newRow("tail of 300 clamps at 0") << "playBeforeRightBarButton" << 0 << 300 << 0 << 300;
    // Played as [0, 0] the range would have no end.
    QTest::newRow("front at 0 plays nothing") << "playBeforeLeftBarButton" << 0 << 900 << -1 << -1;
    QTest::newRow("no selection") << "playRangeButton" << -1 << -1 << -1 << -1;
    QTest::newRow("no selection, from range") << "playFromLeftBarToEndButton" << -1 << -1 << -1
                                              << -1;
}

void TestManualTimePlayback::barButtons()
{
    QFETCH(QString, button);
    QFETCH(int, start);
    QFETCH(int, end);
    QFETCH(int, playedStart);
    QFETCH(int, playedEnd);
    startMedia();
    panel()->setSelectionRange(start, end);
    click(qPrintable(button));
    // The toast belongs to a missing selection. "Front at 0" plays nothing either, but has a
    // selection and so stays silent.
    QCOMPARE(m_toasts->texts,
             start < 0 ? QStringList{"Please select a wave range"} : QStringList());
    // Playing around the bars must not move them, even where the played part was clamped.
    QCOMPARE(panel()->selectionStart(), start);
    QCOMPARE(panel()->selectionEnd(), end);
    if (playedStart < 0) {
        QVERIFY(seeks().isEmpty());
        QVERIFY(!player()->isPlayRangeActive());
        return;
    }
    QCOMPARE(lastSeek(), playedStart);
    QVERIFY(player()->isPlaying());
    if (playedEnd < 0) {
        // 9900 is far past the right bar and close to the media's end of 10000. The range is still
        // active there, so it has no end of its own.
        player()->setCurrentTime(9900);
        QVERIFY(player()->isPlayRangeActive());
        return;
    }
    // The end belongs to the range: at 3000-5000 the player still plays at 5000, and the first
    // time beyond, 5001, ends the range and pauses.
    player()->setCurrentTime(playedEnd);
    QVERIFY(player()->isPlayRangeActive());
    player()->setCurrentTime(playedEnd + 1);
    QVERIFY(!player()->isPlayRangeActive());
    QVERIFY(player()->isPaused());
}

void TestManualTimePlayback::barSteps_data()
{
    QTest::addColumn<QStringList>("buttons");
    QTest::addColumn<int>("start");
    QTest::addColumn<int>("end");
    QTest::addColumn<int>("newStart");
    QTest::addColumn<int>("newEnd");

    // Each click takes 500 ms from the left bar, 3000 to 2500 to 2000, and leaves the right bar
    // alone.
    QTest::newRow("advance twice") << QStringList{"advanceLeftBarButton", "advanceLeftBarButton"}
                                   << 3000 << 5000 << 2000 << 5000;
    QTest::newRow("delay") << QStringList{"delayRightBarButton"} << 3000 << 5000 << 3000 << 5500;
    // 300 - 500 would be -200; the bar stops at 0. The next row starts at 0 and shows that the
    // range is not lost when there is nothing left to move.
    QTest::newRow("advance from 300 stops at 0") << QStringList{"advanceLeftBarButton"} << 300
                                                 << 2000 << 0 << 2000;
    QTest::newRow("advance at 0 keeps the range") << QStringList{"advanceLeftBarButton"} << 0
                                                  << 2000 << 0 << 2000;
    QTest::newRow("no selection") << QStringList{"delayRightBarButton"} << -1 << -1 << -1 << -1;
}

void TestManualTimePlayback::barSteps()
{
    QFETCH(QStringList, buttons);
    QFETCH(int, start);
    QFETCH(int, end);
    QFETCH(int, newStart);
    QFETCH(int, newEnd);
    startMedia();
    panel()->setSelectionRange(start, end);
    for (const QString& button : buttons)
        click(qPrintable(button));
    QCOMPARE(panel()->selectionStart(), newStart);
    QCOMPARE(panel()->selectionEnd(), newEnd);
    QCOMPARE(m_toasts->texts,
             start < 0 ? QStringList{"Please select a wave range"} : QStringList());
    // Moving a bar changes the selection and does not play or seek.
    QVERIFY(seeks().isEmpty());
    // The next play check passes: the selection survived the step.
    if (start >= 0) {
        click("playRangeButton");
        QCOMPARE(lastSeek(), newStart);
    }
}

void TestManualTimePlayback::stopPlayRange()
{
    startMedia();
    // Without a selection the stop still works: it needs none.
    click("stopPlayRangeButton");
    QVERIFY(m_toasts->texts.isEmpty());
    panel()->setSelectionRange(1000, 2000);
    click("playRangeButton");
    QVERIFY(player()->isPlayRangeActive());
    // The selection goes away while its range is still playing. The stop has to go by the player's
    // state, not by the selection, and must not ask for a wave range.
    panel()->setSelectionRange(-1, -1);
    click("stopPlayRangeButton");
    QVERIFY(!player()->isPlayRangeActive());
    QVERIFY(m_toasts->texts.isEmpty());
}

void TestManualTimePlayback::loopOverSelectedLines()
{
    // The lines are deliberately not in time order. The loop has to run from the smallest start, 1
    // s, to the largest end, 6 s; taking the end of the last row would give 4 s.
    load({line(1000, 2000), line(5000, 6000), line(3000, 4000)});
    startMedia();
    select({});
    m_page->onPlaySubtitleTime();
    // With nothing selected, neither a loop point nor the pause state is touched.
    QCOMPARE(loopCalls(), QStringList());

    select({0, 1, 2});
    m_page->onPlaySubtitleTime();
    const QString started = loopCalls().join(';');
    QVERIFY2(started.contains("ab-loop-a 1") && started.contains("ab-loop-b 6")
                 && started.contains("pause 0"),
             qPrintable(started));
    QVERIFY(player()->isPlaying());

    m_page->onStopSubtitleTime();
    const QString stopped = loopCalls().join(';');
    // Stopping sets both loop points to -1 and pauses, so playback does not run on after the loop.
    QVERIFY2(stopped.contains("ab-loop-a -1") && stopped.contains("ab-loop-b -1")
                 && stopped.contains("pause 1"),
             qPrintable(stopped));
    QVERIFY(player()->isPaused());
}

void TestManualTimePlayback::gotoLineEnds_data()
{
    QTest::addColumn<bool>("toStart");
    QTest::addColumn<int>("currentRow");
    QTest::addColumn<int>("seekTo");

    QTest::newRow("start") << true << 1 << 3000;
    QTest::newRow("end") << false << 1 << 4500;
    // Without a current row there is no seek at all, which lastSeek() reports as -1.
    QTest::newRow("no current row") << true << -1 << -1;
}

void TestManualTimePlayback::gotoLineEnds()
{
    QFETCH(bool, toStart);
    QFETCH(int, currentRow);
    QFETCH(int, seekTo);
    load({line(1000, 2000), line(3000, 4500)});
    startMedia();
    // clear() removes the current index as well; select({}) would leave it in place and the row
    // with -1 would not test its case.
    table()->selectionModel()->clear();
    if (currentRow >= 0)
        select({currentRow});
    if (toStart)
        m_page->onGotoSubtitleStartTime();
    else
        m_page->onGotoSubtitleEndTime();
    QCOMPARE(lastSeek(), seekTo);
}

void TestManualTimePlayback::doubleClickDebounce()
{
    load({line(1000, 2000), line(3000, 4000)});
    startMedia();
    QAbstractItemModel* model = table()->model();
    // Returns the last seek, which stays the same when a double click is ignored. That is why the
    // number of seeks is compared as well.
    auto doubleClick = [&](int row, int column) {
        m_page->onSubtitleDoubleClicked(model->index(row, column));
        return lastSeek();
    };
    QCOMPARE(doubleClick(0, SubtitleTableModel::FromColumn), 1000);
    QCOMPARE(doubleClick(0, SubtitleTableModel::FromColumn), 1000);
    // The second double click on the same cell was swallowed; the equal time above is still that
    // of the first.
    QCOMPARE(seeks().size(), 1);
    // The end column has its own time.
    QCOMPARE(doubleClick(0, SubtitleTableModel::ToColumn), 2000);
    QCOMPARE(seeks().size(), 2);
    QCOMPARE(doubleClick(0, SubtitleTableModel::ToColumn), 2000);
    QCOMPARE(seeks().size(), 2);
    // Another row seeks at once; the row is shared by both columns.
    QCOMPARE(doubleClick(1, SubtitleTableModel::FromColumn), 3000);
    // Row 0's end was sought before, but row 1 came in between, so this counts as a new row and
    // seeks: the fourth seek.
    QCOMPARE(doubleClick(0, SubtitleTableModel::ToColumn), 2000);
    QCOMPARE(seeks().size(), 4);
    m_page->onSubtitleDoubleClicked(QModelIndex());
    QCOMPARE(seeks().size(), 4);
}

void TestManualTimePlayback::doubleClickFrameDirections_data()
{
    QTest::addColumn<QString>("accurate");
    QTest::addColumn<int>("column");
    QTest::addColumn<int>("seekTo");

    // Frames every 40 ms; the start lands on the next frame, the end on the previous one.
    QTest::newRow("start, next frame") << "1" << int(SubtitleTableModel::FromColumn) << 1040;
    QTest::newRow("end, previous frame") << "1" << int(SubtitleTableModel::ToColumn) << 2000;
    // With the accurate setting off, the line's own time is used, even though it falls between two
    // frames.
    QTest::newRow("start, plain seek") << "0" << int(SubtitleTableModel::FromColumn) << 1010;
    QTest::newRow("end, plain seek") << "0" << int(SubtitleTableModel::ToColumn) << 2010;
}

void TestManualTimePlayback::doubleClickFrameDirections()
{
    QFETCH(QString, accurate);
    QFETCH(int, column);
    QFETCH(int, seekTo);
    GS::instance()->setValue(GS::MountSubtitleAccurately, accurate);
    load({line(1010, 2010)});
    startMedia();
    QSharedPointer<VideoFrameInfo> frames = player()->frameInfo();
    frames->setStartTimeAndDuration(0, 10);
    // 250 packets at 40 ms fill the 10 s given above, and every 25th, one per second, has its last
    // field set.
    for (int i = 0; i < 250; ++i)
        frames->addPacket({i * 0.04, i * 0.04, 0, i % 25 == 0});
    m_page->onSubtitleDoubleClicked(table()->model()->index(0, column));
    QCOMPARE(lastSeek(), seekTo);
}

void TestManualTimePlayback::doubleClickOutsideMedia()
{
    // The line starts inside the media of 10000 ms and ends after it. The start is sought; the end
    // at 12000 is ignored, so the count stays at 1.
    load({line(9000, 12000)});
    startMedia();
    m_page->onSubtitleDoubleClicked(table()->model()->index(0, SubtitleTableModel::FromColumn));
    QCOMPARE(lastSeek(), 9000);
    m_page->onSubtitleDoubleClicked(table()->model()->index(0, SubtitleTableModel::ToColumn));
    QCOMPARE(seeks().size(), 1);
}

void TestManualTimePlayback::doubleClickIndexTogglesTags()
{
    load({line(1000, 2000), line(3000, 4000)});
    auto* undo = m_page->findChild<QUndoStack*>();
    SubtitleModelBase* model = table()->subtitleModel();
    // The index column works on the line and not on the player, so this test needs no
    // startMedia().
    const QModelIndex index = model->index(1, SubtitleTableModel::IndexColumn);
    m_page->onSubtitleDoubleClicked(index);
    QCOMPARE(model->dialogAt(1).tags.size(), 1);
    QVERIFY(model->dialogAt(0).tags.isEmpty());
    QCOMPARE(undo->count(), 1);
    // The same double click takes the tag away again. Each toggle is a command of its own, so a
    // single undo brings the tag back.
    m_page->onSubtitleDoubleClicked(index);
    QVERIFY(model->dialogAt(1).tags.isEmpty());
    QCOMPARE(undo->count(), 2);
    undo->undo();
    QCOMPARE(model->dialogAt(1).tags.size(), 1);
    QVERIFY(m_page->isModified());
}

void TestManualTimePlayback::doubleClickTextOpensPopup()
{
    // Must precede load(), which copies the languages into the document.
    GS::instance()->translationProperty = TranslationProperty{0, 16, true, false};
    SubtitleDialog held = line(1000, 2000, "Hallo");
    held.ext.translation = QStringLiteral("Hello");
    load({line(0, 500), held});
    m_page->onSubtitleDoubleClicked(table()->model()->index(1, SubtitleTableModel::DialogColumn));
    auto* popup = m_page->findChild<DialogEditPopupWindow*>();
    QVERIFY(popup->isVisible());
    QCOMPARE(popup->row(), 1);
    // The popup joins both texts with a line feed, the translation "Hello" above the original
    // "Hallo".
    QCOMPARE(popup->findChild<QPlainTextEdit*>("dialogEdit")->toPlainText(),
             QStringLiteral("Hello\nHallo"));
    // Another column of no meaning does nothing.
    popup->hide();
    m_page->onSubtitleDoubleClicked(table()->model()->index(1, SubtitleTableModel::DurationColumn));
    QVERIFY(!popup->isVisible());
}

void TestManualTimePlayback::zoomSteps()
{
    auto* container = child<AxisContainer>("axisContainer");
    QCOMPARE(panel()->hScale(), 50.0f);
    // The scale goes up in steps of 10 from 50 to the upper bound 80. The repeated 80 shows that a
    // further click changes nothing.
    for (const float expected : {60.0f, 70.0f, 80.0f, 80.0f}) {
        click("enlargeButton");
        QCOMPARE(panel()->hScale(), expected);
    }
    // From 80 down to the lower bound 20, again with one step too many. These steps come from the
    // container's signal, the ones above from the button; both act on the same scale.
    for (const float expected : {70.0f, 60.0f, 50.0f, 40.0f, 30.0f, 20.0f, 20.0f}) {
        emit container->horiNarrow();
        QCOMPARE(panel()->hScale(), expected);
    }
    emit container->horiEnlarge();
    QCOMPARE(panel()->hScale(), 30.0f);
    click("narrowButton");
    QCOMPARE(panel()->hScale(), 20.0f);
}

void TestManualTimePlayback::wavesOrSpectrum()
{
    auto* button = child<QPushButton>("switchWavesOrSpectrumButton");
    QVERIFY(panel()->isWaveformShown());
    // The tooltip names the mode that a click would bring, while the icon follows the one now
    // shown: with waves on screen it says "Spectrum mode" over the waves icon.
    QCOMPARE(button->toolTip(), QStringLiteral("Spectrum mode"));
    button->click();
    QVERIFY(!panel()->isWaveformShown());
    QCOMPARE(button->toolTip(), QStringLiteral("Waves mode"));
    QCOMPARE(button->styleSheet(),
             QStringLiteral("QPushButton{background-image:url(:/icons/show_spectrum.png);}"));
    button->click();
    QVERIFY(panel()->isWaveformShown());
    QCOMPARE(button->toolTip(), QStringLiteral("Spectrum mode"));
    QCOMPARE(button->styleSheet(),
             QStringLiteral("QPushButton{background-image:url(:/icons/show_waves.png);}"));
}

void TestManualTimePlayback::flagAtPlayTime()
{
    // What is visible depends on the real width of the axis, so the page has to be sized and shown
    // before visibility can be tested.
    m_page->resize(1400, 900);
    m_page->show();
    QVERIFY(QTest::qWaitForWindowExposed(m_page));
    startMedia();
    // startMedia() set a length of 10000, and 400000 would lie beyond it. The panel and the player
    // each keep their own length, so both are raised.
    panel()->setTotalTime(600000);
    player()->setTotalTime(600000);
    player()->setCurrentTime(400000);
    auto* container = child<AxisContainer>("axisContainer");
    container->scrollToTime(0);
    // Makes sure that the time is out of sight first; otherwise the last check would pass without
    // any scrolling.
    QVERIFY(!container->isTimeVisible(400000));
    m_page->on_locateAxisFlagButton_clicked();
    QCOMPARE(panel()->axisFlag(), 400000);
    QVERIFY(container->isTimeVisible(400000));
}

void TestManualTimePlayback::previousAndNextLine()
{
    load({line(1000, 2000), line(3000, 4000), line(5000, 6000)});
    // Starts on the middle row, so that one step forward and two steps back reach both ends of the
    // table.
    select({1});
    click("axisNextDialogButton");
    QCOMPARE(table()->currentRow(), 2);
    click("axisPrevDialogButton");
    click("axisPrevDialogButton");
    QCOMPARE(table()->currentRow(), 0);
}

void TestManualTimePlayback::slidersFollowScale()
{
    auto* hSlider = child<QSlider>("axisHScaleSlider");
    auto* vSlider = child<QSlider>("axisVScaleSlider");
    // The horizontal slider counts in tens, so 2 to 8 stands for the scale bounds 20 to 80. The
    // vertical one counts in tenths: 10 to 40 is 1.0 to 4.0.
    QCOMPARE(hSlider->minimum(), 2);
    QCOMPARE(hSlider->maximum(), 8);
    QCOMPARE(vSlider->minimum(), 10);
    QCOMPARE(vSlider->maximum(), 40);
    // The signal is emitted by hand and does not itself change the panel's scale. The 70 read back
    // below shows that the page passes the value on to the panel.
    emit panel()->scaleChanged(70, 2.5f);
    QCOMPARE(hSlider->value(), 7);
    QCOMPARE(vSlider->value(), 25);
    QCOMPARE(panel()->hScale(), 70.0f);
    // The other direction: moving the slider to 30 sets the panel to 3.0.
    vSlider->setValue(30);
    QCOMPARE(panel()->vScale(), 3.0f);
}

void TestManualTimePlayback::axisSeekPauses_data()
{
    QTest::addColumn<QString>("accurate");
    QTest::addColumn<int>("direction");
    QTest::addColumn<int>("seekTo");

    // Direction 0 keeps the picked time even with the accurate setting on. Directions 1 and 2 move
    // 1010 to the frame after it, 1040, or the one before it, 1000.
    QTest::newRow("picked position") << "1" << 0 << 1010;
    QTest::newRow("left edge, next frame") << "1" << 1 << 1040;
    QTest::newRow("right edge, previous frame") << "1" << 2 << 1000;
    QTest::newRow("edge, plain seek") << "0" << 2 << 1010;
}

void TestManualTimePlayback::axisSeekPauses()
{
    QFETCH(QString, accurate);
    QFETCH(int, direction);
    QFETCH(int, seekTo);
    GS::instance()->setValue(GS::MountSubtitleAccurately, accurate);
    startMedia();
    QSharedPointer<VideoFrameInfo> frames = player()->frameInfo();
    frames->setStartTimeAndDuration(0, 10);
    for (int i = 0; i < 250; ++i)
        frames->addPacket({i * 0.04, i * 0.04, 0, i % 25 == 0});
    // startMedia() leaves the player paused, so it is set to playing here; the pause looked for
    // below then has something to stop.
    player()->player()->mpvWidget()->setPlayState(Mpv::Playing);
    emit panel()->axisSeek(1010, direction);
    // Checked before loopCalls(), which empties the record and the seek with it.
    QCOMPARE(lastSeek(), seekTo);
    QVERIFY(loopCalls().join(';').contains("pause 1"));
    // 3723456 ms is 3600000 + 120000 + 3000 + 456, one hour, two minutes, three seconds and 456
    // ms.
    emit panel()->currentTime(3723456);
    QCOMPARE(child<QLabel>("labelTimeCode")->text(), QStringLiteral("01:02:03,456"));
}

void TestManualTimePlayback::hideSetting_data()
{
    QTest::addColumn<bool>("accept");
    QTest::addColumn<bool>("enabled");
    QTest::addColumn<double>("seconds");
    QTest::addColumn<QString>("storedEnabled");
    QTest::addColumn<QString>("storedThreshold");

    QTest::newRow("on at 2.5 s") << true << true << 2.5 << "1" << "2500";
    // The threshold is stored even when hiding is switched off.
    QTest::newRow("off") << true << false << 2.5 << "0" << "2500";
    // 2.01 * 1000 can come out just below 2010 as a double; cutting it off would store 2009.
    QTest::newRow("2.01 s rounded") << true << true << 2.01 << "1" << "2010";
    // Closing the dialog drops what was entered, so the values set by init() remain.
    QTest::newRow("closed") << false << true << 2.5 << "0" << "3000";
}

void TestManualTimePlayback::hideSetting()
{
    QFETCH(bool, accept);
    QFETCH(bool, enabled);
    QFETCH(double, seconds);
    QFETCH(QString, storedEnabled);
    QFETCH(QString, storedThreshold);
    // The lines last 2500 and 2499 ms, one on each side of a threshold of 2.5 s.
    load({line(0, 2500), line(3000, 5499)});
    // Stays empty if the page never opens the dialog, which is a different failure from offering
    // wrong values.
    std::optional<QPair<bool, QString>> offered;
    Common::setDialogHandler([&](QDialog* dialog) {
        auto* hide = qobject_cast<HideDialogSettingDialog*>(dialog);
        if (!hide)
            return int(QDialog::Rejected);
        // Read before the handler changes anything, so it holds what the page filled in from the
        // settings: hiding off and 3000 ms shown as 3.00.
        offered = {hide->isHideEnabled(), hide->findChild<QDoubleSpinBox*>("durationSpin")->text()};
        hide->setHideEnabled(enabled);
        hide->findChild<QDoubleSpinBox*>("durationSpin")->setValue(seconds);
        hide->findChild<QPushButton*>(accept ? "okButton" : "closeButton")->click();
        return hide->result();
    });
    m_page->on_hideDialogSettingButton_clicked();
    QVERIFY(offered);
    QCOMPARE(offered->first, false);
    QCOMPARE(offered->second, QStringLiteral("3.00"));
    GS* settings = GS::instance();
    QCOMPARE(settings->value(GS::DurationDialogHiddenEnabled), storedEnabled);
    QCOMPARE(settings->value(GS::DurationHiddenThreshold), storedThreshold);
    SubtitleModelBase* model = table()->subtitleModel();
    // A line is hidden when it is as long as the threshold or longer. At 2.5 s that hits the line
    // of 2500 ms and spares the one of 2499; at 2.01 s both are hidden.
    const bool hidesLong = accept && enabled && seconds <= 2.5;
    const DialogBlock* longBlock = panel()->blockForKey(model->item(0, 0));
    const DialogBlock* shortBlock = panel()->blockForKey(model->item(1, 0));
    // A hidden line keeps its block on the panel; hiding changes what isShown() answers, not what
    // blockForKey() finds.
    QVERIFY(longBlock && shortBlock);
    QCOMPARE(panel()->isShown(longBlock), !hidesLong);
    QCOMPARE(panel()->isShown(shortBlock), !(accept && enabled && seconds * 1000 <= 2499));
}

void TestManualTimePlayback::hideThresholdEdges_data()
{
    QTest::addColumn<int>("threshold");
    QTest::addColumn<int>("length");
    QTest::addColumn<bool>("shown");

    // Every length reaches a threshold of 0, even a line of 1 ms, so 0 does not mean that hiding
    // is off.
    QTest::newRow("0 hides everything") << 0 << 1 << false;
    QTest::newRow("2500 hides 2500") << 2500 << 2500 << false;
    QTest::newRow("2500 shows 2499") << 2500 << 2499 << true;
    QTest::newRow("100 s shows 99.999 s") << 100000 << 99999 << true;
}

// The page hands the dialog's numbers to the panel as they are; the panel decides.
void TestManualTimePlayback::hideThresholdEdges()
{
    QFETCH(int, threshold);
    QFETCH(int, length);
    QFETCH(bool, shown);
    load({line(1000, 1000 + length)});
    Common::setDialogHandler([&](QDialog* dialog) {
        auto* hide = qobject_cast<HideDialogSettingDialog*>(dialog);
        hide->setHideEnabled(true);
        hide->setThreshold(threshold);
        // The handler answers for the dialog without pressing a button, so the page has to read
        // the values from the dialog's fields after it returns.
        return int(QDialog::Accepted);
    });
    m_page->on_hideDialogSettingButton_clicked();
    QCOMPARE(GS::instance()->value(GS::DurationHiddenThreshold), QString::number(threshold));
    const DialogBlock* block = panel()->blockForKey(table()->subtitleModel()->item(0, 0));
    QVERIFY(block);
    QCOMPARE(panel()->isShown(block), shown);
}

QTEST_MAIN(TestManualTimePlayback)
#include "tst_manualtimeplayback.moc"
