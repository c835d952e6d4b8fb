// The frame-step timeline: conversions, widths, rows, guards and the mouse handling.
#include "core/globalsettings.h"
#include "media/videoframeinfo.h"
#include "timeline/axispanelwavebyframe.h"
#include "timeline/bubbletipswidget.h"
#include "timelinetesting.h"

#include <QPushButton>
#include <QtTest>

#include <algorithm>

namespace {
// QTest::mouseMove moves the system cursor, which the offscreen platform does not turn into
// events; the handlers get the event directly.
void moveTo(QWidget* widget, const QPoint& pos)
{
    // The move names no button of its own. Held buttons come from the application's state, so a
    // move sent between a press and a release still carries the pressed button, as a real drag
    // would.
    QMouseEvent event(QEvent::MouseMove, pos, widget->mapToGlobal(pos), Qt::NoButton,
                      QApplication::mouseButtons(), Qt::NoModifier);
    // sendEvent delivers before it returns, so the checks after a moveTo already see its effect,
    // and the event can live on the stack.
    QApplication::sendEvent(widget, &event);
}
// Builds an index from a list of frame times in seconds. The duration runs one 40 ms frame past
// the last time, so {0, 0.04} lasts 0.08 s; an empty list gives duration 0.
QSharedPointer<VideoFrameInfo> indexOf(const QList<double>& seconds)
{
    auto info = QSharedPointer<VideoFrameInfo>::create();
    info->setStartTimeAndDuration(0, seconds.isEmpty() ? 0 : seconds.last() + 0.04);
    for (double s : seconds) {
        VideoFrameInfo::Frame frame;
        frame.orderTime = s;
        frame.ptsTime = s;
        info->addPacket(frame);
    }
    // The count is set apart from the packets, so a test can later raise it above the number of
    // listed frames, as edgeDraggedPastTheListedFrames does.
    info->setFrameCount(seconds.size());
    return info;
}

// Frames 40 ms apart: frame f is at 40·f ms, so 100 frames end with one at 3960 ms.
QSharedPointer<VideoFrameInfo> steadyIndex(int frames)
{
    QList<double> seconds;
    for (int i = 0; i < frames; ++i)
        seconds << i * 0.04;
    return indexOf(seconds);
}

// No frame list, only a duration: 25 frames per second are assumed.
QSharedPointer<VideoFrameInfo> durationOnly(double seconds)
{
    auto info = QSharedPointer<VideoFrameInfo>::create();
    // The start of -1 is expected to read back as 0.0 once the panel is armed;
    // assumedRateConversions checks that.
    info->setStartTimeAndDuration(-1, seconds);
    return info;
}

// Makes a line with times in milliseconds. The key is a small number cast to the key type and
// serves only as an identity; no test reads through it.
DialogBlock* line(quintptr key, int start, int end, const QString& text = QString())
{
    auto* block = new DialogBlock;
    block->key = reinterpret_cast<BlockKeyType>(key);
    block->start = start;
    block->end = end;
    block->original = text;
    return block;
}

// Casts the same way as line(), so key(1) finds the block made by line(1, ...).
BlockKeyType key(quintptr k)
{
    return reinterpret_cast<BlockKeyType>(k);
}
}

// Each test builds its own panel, so the global settings are the only state that could pass from
// one test to the next, and init() resets the one used here. In most tests a y of 90 falls in the
// first row of lines (69 to 118) and a y of 300 on the wave below it.
class TestAxisPanelWaveByFrame : public QObject {
    Q_OBJECT

    // 10 s at an assumed 25 fps: 250 frames, 2500 px, frame f at 10·f px and 40·f ms.
    void arm(AxisPanelWaveByFrame& panel, QSharedPointer<VideoFrameInfo> info, bool withImage = true)
    {
        // The panel gets the index before the signal is emitted, because a signal reaches only
        // receivers that are already connected. Until then the conversions have no frames to work
        // with.
        panel.setFrameInfo(info);
        emit info->frameInfoLoaded();
        if (withImage)
            panel.setWaveImage(QSharedPointer<AxisImage>::create(), 50);
        panel.setFixedHeight(100);
        // The panel has to be at least 400 px high for the presses at y 300 to fall inside it.
        panel.setPanelMinimumHeight(400);
    }

    // Runs the event loop until the layout has caught up with the added blocks; row positions and
    // mouse hits are only meaningful after that. An empty panel has no anchor block, hence the
    // second condition. A timeout returns from this function only: the test is marked failed but
    // its remaining lines still run.
    static void settle(AxisPanelWaveByFrame& panel)
    {
        QTRY_VERIFY(panel.anchorBlock() != nullptr || panel.allBlocks().isEmpty());
        QTRY_VERIFY(relayoutDone(panel));
    }

private slots:
    // QtTest calls this before every test function and every data row. With "1" an edge drag does
    // not seek, and a value set by an earlier row cannot leak into the next.
    void init() { GlobalSettings::instance()->setValue(GlobalSettings::AxisAdjustSubNoSyncToPlayer, "1"); }

    void assumedRateConversions()
    {
        AxisPanelWaveByFrame panel;
        // Without an index the panel keeps a default width and every time maps to pixel 0.
        QCOMPARE(panel.width(), 2048);
        QCOMPARE(panel.timeToPixels(1000), 0);
        const auto info = durationOnly(10);
        arm(panel, info);
        QVERIFY(panel.noFrameIndex());
        QCOMPARE(info->frameCount(), 250);
        QCOMPARE(info->startTime(), 0.0);
        QCOMPARE(panel.width(), 2500);
        // The scale is in pixels per second: 2500 px over 10 s.
        QCOMPARE(panel.hScale(), 250.0f);
        QCOMPARE(panel.timeToPixels(1000), 250);
        QCOMPARE(panel.pixelToFrame(250), 25);
        QCOMPARE(panel.pixelsToTime(250), 1000);
        // Pixels round to the nearest frame, with halves going up: 254 is 25.4 and gives frame 25,
        // 255 is 25.5 and gives frame 26, which is at 1040 ms.
        QCOMPARE(panel.pixelToFrame(254), 25);
        QCOMPARE(panel.pixelToFrame(255), 26);
        QCOMPARE(panel.pixelsToTime(255), 1040);
        // Positions outside the timeline clamp to the first and last frame, 0 and 249.
        QCOMPARE(panel.pixelToFrame(-100), 0);
        QCOMPARE(panel.pixelToFrame(99999), 249);
    }

    void framesPerStep_data()
    {
        QTest::addColumn<int>("step");
        QTest::addColumn<int>("width");
        QTest::addColumn<int>("frameAt10");
        // The width is 10 px for each step, with a last partial step counted whole: 1001 frames in
        // steps of 4 need 251 steps, so 2510 px.
        QTest::newRow("1") << 1 << 10010 << 1;
        QTest::newRow("4") << 4 << 2510 << 4;
        QTest::newRow("10") << 10 << 1010 << 10;
        QTest::newRow("0 counts as 1") << 0 << 10010 << 1;
        QTest::newRow("negative counts as 1") << -3 << 10010 << 1;
    }

    void framesPerStep()
    {
        QFETCH(int, step);
        QFETCH(int, width);
        QFETCH(int, frameAt10);
        AxisPanelWaveByFrame panel;
        arm(panel, steadyIndex(1001));
        panel.setFramesPerStep(step);
        QCOMPARE(panel.width(), width);
        QCOMPARE(panel.pixelToFrame(10), frameAt10);
        // A step below 1 is stored as 1, not just treated as 1 when converting.
        QCOMPARE(panel.framesPerStep(), std::max(step, 1));
    }

    void variableRateInterpolates_data()
    {
        QTest::addColumn<int>("ms");
        QTest::addColumn<int>("px");
        // The frames are at 0, 40, 100 and 300 ms and sit at 0, 10, 20 and 30 px. 70 ms is halfway
        // from 40 to 100, so 15 px; 90 ms is 50/60 of that gap, 18.3, so 18 px. A time past the
        // last frame stays at that frame's 30 px.
        QTest::newRow("on a frame") << 40 << 10;
        QTest::newRow("after a frame") << 70 << 15;
        QTest::newRow("before a frame") << 20 << 5;
        QTest::newRow("before the next frame") << 90 << 18;
        QTest::newRow("after the last frame") << 500 << 30;
    }

    void variableRateInterpolates()
    {
        QFETCH(int, ms);
        QFETCH(int, px);
        AxisPanelWaveByFrame panel;
        arm(panel, indexOf({0, 0.04, 0.1, 0.3}));
        QVERIFY(!panel.noFrameIndex());
        QCOMPARE(panel.timeToPixels(ms), px);
    }

    void odd_indexes_data()
    {
        QTest::addColumn<QList<double>>("frames");
        QTest::newRow("one frame") << QList<double>{0.0};
        // 40.2 and 40.4 ms both become 40 ms, so two neighbouring frames have no time between them
        // and interpolation must not divide by that gap.
        QTest::newRow("same millisecond") << QList<double>{0.0, 0.0402, 0.0404, 0.08};
        QTest::newRow("no frames") << QList<double>{};
    }

    void odd_indexes()
    {
        QFETCH(QList<double>, frames);
        AxisPanelWaveByFrame panel;
        arm(panel, indexOf(frames));
        // The times and pixels reach before the start and past the end. The bounds are loose
        // because only a sane result matters here, not its exact value.
        for (int ms : {-10, 0, 40, 41, 5000})
            QVERIFY(panel.timeToPixels(ms) >= 0);
        for (int px : {-5, 0, 10, 100})
            QVERIFY(panel.pixelsToTime(px) >= -1000);
        panel.addBlock(line(1, 0, 40));
        // Grabbing forces a paint, which takes the drawing code through the same odd index with a
        // block present.
        panel.grab();
    }

    void zeroDurationKeepsTheScale()
    {
        AxisPanelWaveByFrame panel;
        arm(panel, durationOnly(0));
        // Width over duration would be 0 / 0, so the scale must keep a usable value while the
        // width becomes 0.
        QCOMPARE(panel.hScale(), 50.0f);
        QCOMPARE(panel.width(), 0);
        QCOMPARE(panel.pixelsToTime(100), 0);
    }

    void hugeWidthIsClamped()
    {
        AxisPanelWaveByFrame panel;
        // 100000 s at 25 fps and 10 px a frame is 25000000 px, more than a widget can have. The
        // expected message is registered before arm() because the resize happens there; the test
        // also fails if the warning never comes.
        QTest::ignoreMessage(QtWarningMsg, "Timeline width 25000000 clamped to 16777214");
        arm(panel, durationOnly(100000));
        QCOMPARE(panel.width(), QWIDGETSIZE_MAX - 1);
    }

    void centringTime()
    {
        AxisPanelWaveByFrame panel;
        arm(panel, durationOnly(100));
        // A 400 px view shows 40 frames, so centring a time puts the left side 20 frames, or 800
        // ms, earlier: 19200. For 100 ms that would be -700, which is held at 0.
        QCOMPARE(panel.scrollTimeForCentre(20000, 400), 20000 - 20 * 40);
        QCOMPARE(panel.scrollTimeForCentre(100, 400), 0);
    }

    void rowsAndHeights()
    {
        AxisPanelWaveByFrame panel;
        arm(panel, durationOnly(10));
        panel.setPanelMinimumHeight(0);
        // A requested minimum of 0 does not shrink the panel below 400 px.
        QCOMPARE(panel.height(), 400);
        panel.addBlock(line(1, 1000, 2000));
        panel.addBlock(line(2, 2000, 3000)); // touches: same row
        panel.addBlock(line(3, 1999, 2500)); // overlaps by 1 ms
        panel.addBlock(line(4, 1000, 2000)); // identical to line 1
        QCOMPARE(panel.rowCount(), 3);
        settle(panel);
        QCOMPARE(panel.blockForKey(key(1))->top, 69);
        QCOMPARE(panel.blockForKey(key(3))->top, 69 + 65);
        QCOMPARE(panel.blockForKey(key(4))->bottom, 69 + 130 + 49);
        QCOMPARE(panel.anchorBlock()->start, 1000);
        for (int i = 5; i < 12; ++i)
            panel.addBlock(line(quintptr(i), 1000, 2000));
        settle(panel);
        QCOMPARE(panel.rowCount(), 10);
        QCOMPARE(panel.height(), 65 * 10 + 71);

        // The change is passed as a copy on the stack that carries the same key, so the panel has
        // to match it to its own block by key.
        DialogBlock moved = *panel.blockForKey(key(2));
        moved.start = 1500;
        panel.updateBlock(&moved);
        QCOMPARE(panel.rowCount(), 10); // keeps its row though it overlaps now
        panel.syncBlockOrder();
        QCOMPARE(panel.rowCount(), 11);
    }

    void removedBlocksAreForgotten_data()
    {
        QTest::addColumn<bool>("clearAll");
        QTest::newRow("one removed") << false;
        QTest::newRow("all cleared") << true;
    }

    void removedBlocksAreForgotten()
    {
        QFETCH(bool, clearAll);
        AxisPanelWaveByFrame panel;
        arm(panel, durationOnly(10));
        panel.addBlock(line(1, 1000, 2000));
        settle(panel);
        panel.selectBlock(key(1));
        // The press lands mid-line (250 to 500 px) and starts a drag, so the block disappears
        // while the drag still refers to it.
        QTest::mousePress(&panel, Qt::LeftButton, Qt::NoModifier, QPoint(375, 90));
        if (clearAll)
            panel.clearBlocks();
        else
            panel.removeBlock(key(1));
        QVERIFY(!panel.blockForKey(key(1)));
        QVERIFY(panel.allBlocks().isEmpty());
        QVERIFY(!panel.currentBlock());
        QVERIFY(!panel.anchorBlock());
        // The spy starts after the removal, so it counts only what the leftover move and release
        // report. They must find no block to change.
        QSignalSpy changed(&panel, &AxisPanelWaveByFrame::dialogBlockChanged);
        moveTo(&panel, QPoint(450, 90));
        QTest::mouseRelease(&panel, Qt::LeftButton, Qt::NoModifier, QPoint(450, 90));
        QCOMPARE(changed.count(), 0);
        QCOMPARE(panel.rowCount(), 0);
    }

    void aBlockRemovedOnSelectionIsNotTouchedAgain()
    {
        AxisPanelWaveByFrame panel;
        arm(panel, durationOnly(10));
        panel.addBlock(line(1, 1000, 2000));
        settle(panel);
        // The block is removed from inside the signal, before the press has finished. A block
        // pointer taken before the signal must not be used after it, neither by the rest of the
        // press nor by the move and release that follow.
        connect(&panel, &AxisPanelWaveByFrame::dialogBlockSelected, &panel,
                [&panel](DialogBlock* block) { panel.removeBlock(block->key); });
        QSignalSpy changed(&panel, &AxisPanelWaveByFrame::dialogBlockChanged);
        QTest::mousePress(&panel, Qt::LeftButton, Qt::NoModifier, QPoint(375, 90));
        QVERIFY(!panel.blockForKey(key(1)));
        moveTo(&panel, QPoint(450, 90));
        QTest::mouseRelease(&panel, Qt::LeftButton, Qt::NoModifier, QPoint(450, 90));
        QCOMPARE(changed.count(), 0);
    }

    void hoverCursorsSurviveARepaint()
    {
        AxisPanelWaveByFrame panel;
        arm(panel, durationOnly(10));
        panel.addBlock(line(1, 1000, 2000));
        settle(panel);
        moveTo(&panel, QPoint(375, 90));
        // Painting must leave the cursor chosen by the last hover alone.
        panel.grab();
        QCOMPARE(panel.cursor().shape(), Qt::SizeAllCursor);
        // The cursor changes with the mode itself; no further mouse move is sent.
        panel.setSplitMode(true);
        panel.grab();
        QCOMPARE(panel.cursor().shape(), Qt::BitmapCursor);
        QCOMPARE(panel.cursor().pixmap().size(), QSize(16, 16));
        QCOMPARE(panel.cursor().hotSpot(), QPoint(8, 8));
    }

    void leftEdgeDragSwapsAtTheRightEdge()
    {
        AxisPanelWaveByFrame panel;
        arm(panel, durationOnly(10));
        panel.addBlock(line(1, 1000, 2000));
        settle(panel);
        QSignalSpy changed(&panel, &AxisPanelWaveByFrame::dialogBlockChanged);
        QSignalSpy selected(&panel, &AxisPanelWaveByFrame::dialogBlockSelected);
        QSignalSpy times(&panel, &AxisPanelWaveByFrame::currentTime);
        QTest::mousePress(&panel, Qt::LeftButton, Qt::NoModifier, QPoint(250, 90));
        QVERIFY(panel.isDragging());
        // Pressing an edge starts the drag but selects nothing yet; the selection follows at the
        // release, checked below.
        QVERIFY(panel.selectedKeys().isEmpty());
        QCOMPARE(selected.count(), 0);
        moveTo(&panel, QPoint(600, 90));
        DialogBlock* block = panel.blockForKey(key(1));
        // 600 px is 2400 ms, past the right edge at 2000. The old end becomes the start, the
        // pointer's time becomes the end, and the drag carries on as a right-edge drag, so the
        // start stays at 2000 from then on.
        QCOMPARE(block->start, 2000);
        QCOMPARE(block->end, 2400);
        QCOMPARE(panel.dragMode(), SubtitleAxisPanel::DragMode::RightEdge);
        moveTo(&panel, QPoint(700, 90));
        QCOMPARE(block->start, 2000);
        QCOMPARE(block->end, 2800);
        QTest::mouseRelease(&panel, Qt::LeftButton, Qt::NoModifier, QPoint(700, 90));
        QVERIFY(!panel.isDragging());
        QCOMPARE(changed.count(), 1);
        // The signal carries the panel's own block, changed in place, so the pointer fetched
        // during the drag is still the right one.
        QCOMPARE(changed.first().first().value<DialogBlock*>(), block);
        QCOMPARE(selected.count(), 1);
        QCOMPARE(panel.currentBlock(), block);
        QCOMPARE(times.count(), 2);
        QCOMPARE(times.last().first().toInt(), 2800);
    }

    // An edge dragged onto the other one stops a frame of the video short of it.
    void edgeOntoTheOtherEdgeKeepsAFrame_data()
    {
        QTest::addColumn<int>("fps");
        QTest::addColumn<int>("press");
        QTest::addColumn<int>("to");
        QTest::addColumn<int>("start");
        QTest::addColumn<int>("end");
        QTest::newRow("start, 25 fps") << 25 << 250 << 500 << 1960 << 2000;
        QTest::newRow("end, 25 fps") << 25 << 500 << 250 << 1000 << 1040;
        // At 60 fps 1000 ms is frame 60 (600 px) and 2000 ms is frame 120 (1200 px). One frame
        // before the end is 119/60 s, rounded to 1983 ms; one after the start is 61/60 s, rounded
        // to 1017. A fixed 40 ms gap would fail these rows.
        QTest::newRow("start, 60 fps") << 60 << 600 << 1200 << 1983 << 2000;
        QTest::newRow("end, 60 fps") << 60 << 1200 << 600 << 1000 << 1017;
    }

    void edgeOntoTheOtherEdgeKeepsAFrame()
    {
        QFETCH(int, fps);
        QFETCH(int, press);
        QFETCH(int, to);
        QFETCH(int, start);
        QFETCH(int, end);
        QList<double> seconds;
        for (int i = 0; i < 10 * fps; ++i)
            seconds << i / double(fps);
        AxisPanelWaveByFrame panel;
        arm(panel, indexOf(seconds));
        panel.addBlock(line(1, 1000, 2000));
        settle(panel);
        QTest::mousePress(&panel, Qt::LeftButton, Qt::NoModifier, QPoint(press, 90));
        moveTo(&panel, QPoint(to, 90));
        QTest::mouseRelease(&panel, Qt::LeftButton, Qt::NoModifier, QPoint(to, 90));
        QCOMPARE(panel.blockForKey(key(1))->start, start);
        QCOMPARE(panel.blockForKey(key(1))->end, end);
    }

    // The index counted more packets than it lists: the frames it does not list have no time,
    // and an edge dragged onto them stops at the last listed frame.
    void edgeDraggedPastTheListedFrames()
    {
        AxisPanelWaveByFrame panel;
        const auto info = steadyIndex(100);
        // The count is raised before arm(), since the width is taken from it: 110 frames give 1100
        // px, though the last listed frame is 99, at 3960 ms.
        info->setFrameCount(110);
        arm(panel, info);
        QCOMPARE(panel.width(), 1100);
        panel.addBlock(line(1, 3000, 3600));
        settle(panel);
        // 3600 ms is frame 90, so the right edge is at 900 px. The move to 1050 px points at frame
        // 105, which has no time.
        QTest::mousePress(&panel, Qt::LeftButton, Qt::NoModifier, QPoint(900, 90));
        QCOMPARE(panel.dragMode(), SubtitleAxisPanel::DragMode::RightEdge);
        moveTo(&panel, QPoint(1050, 90));
        DialogBlock* block = panel.blockForKey(key(1));
        QCOMPARE(block->start, 3000);
        QCOMPARE(block->end, 3960);
        QTest::mouseRelease(&panel, Qt::LeftButton, Qt::NoModifier, QPoint(1050, 90));
        // The release must not work the end out again and get another value.
        QCOMPARE(block->end, 3960);
        QCOMPARE(panel.pixelsToTime(1090), 3960);
        QCOMPARE(panel.frameToTime(105), 3960);
    }

    void dragEndingAtThePressReportsNothing()
    {
        AxisPanelWaveByFrame panel;
        arm(panel, durationOnly(10));
        panel.addBlock(line(1, 1000, 2000));
        settle(panel);
        QSignalSpy changed(&panel, &AxisPanelWaveByFrame::dialogBlockChanged);
        QTest::mousePress(&panel, Qt::LeftButton, Qt::NoModifier, QPoint(500, 90));
        // The edge goes out to 3200 ms and back to 2000. What counts at the release is whether the
        // times differ from those at the press, not whether the mouse moved.
        moveTo(&panel, QPoint(800, 90));
        moveTo(&panel, QPoint(500, 90));
        QTest::mouseRelease(&panel, Qt::LeftButton, Qt::NoModifier, QPoint(500, 90));
        QCOMPARE(changed.count(), 0);
    }

    void edgeDragsSeekOnlyWhenTheSettingIsZero_data()
    {
        QTest::addColumn<QString>("setting");
        QTest::addColumn<int>("seeks");
        // Only the exact text "0" turns seeking on. An empty value or "00" would also be zero if
        // the setting were read as a number, so the comparison has to be on the text.
        QTest::newRow("0") << "0" << 1;
        QTest::newRow("1") << "1" << 0;
        QTest::newRow("empty") << "" << 0;
        QTest::newRow("00") << "00" << 0;
    }

    void edgeDragsSeekOnlyWhenTheSettingIsZero()
    {
        QFETCH(QString, setting);
        QFETCH(int, seeks);
        // Replaces the "1" that init() has just set; the next init() puts it back.
        GlobalSettings::instance()->setValue(GlobalSettings::AxisAdjustSubNoSyncToPlayer, setting);
        AxisPanelWaveByFrame panel;
        arm(panel, durationOnly(10));
        panel.addBlock(line(1, 1000, 2000));
        settle(panel);
        QSignalSpy seek(&panel, &AxisPanelWaveByFrame::axisSeekToFrame);
        QTest::mousePress(&panel, Qt::LeftButton, Qt::NoModifier, QPoint(500, 90));
        moveTo(&panel, QPoint(520, 90));
        QTest::mouseRelease(&panel, Qt::LeftButton, Qt::NoModifier, QPoint(520, 90));
        // The whole drag gives one seek, to the frame under the final position: 520 px is frame
        // 52.
        QCOMPARE(seek.count(), seeks);
        if (seeks)
            QCOMPARE(seek.first().first().toInt(), 52);
    }

    void hoverReportsTheTimeOfTheEdgeUnderThePointer()
    {
        AxisPanelWaveByFrame panel;
        arm(panel, durationOnly(10));
        panel.addBlock(line(1, 1000, 2000));
        panel.addBlock(line(2, 2000, 3000));
        settle(panel);
        QSignalSpy times(&panel, &AxisPanelWaveByFrame::currentTime);
        // Both points are one pixel inside their line, beside edges at 250 and 750 px, so an edge
        // is caught without an exact hit. The edge the two lines share at 500 px is not tested.
        moveTo(&panel, QPoint(251, 90)); // left edge of line 1
        moveTo(&panel, QPoint(749, 90)); // right edge of line 2
        QCOMPARE(times.count(), 2);
        QCOMPARE(times.at(0).first().toInt(), 1000);
        QCOMPARE(times.at(1).first().toInt(), 3000);
    }

    void ctrlAndShiftSelection()
    {
        AxisPanelWaveByFrame panel;
        arm(panel, durationOnly(20));
        panel.addBlock(line(1, 1000, 2000));
        panel.addBlock(line(2, 3000, 4000));
        panel.addBlock(line(3, 5000, 6000));
        panel.addBlock(line(4, 7000, 8000));
        settle(panel);
        // The lines' middles are at 375, 875, 1375 and 1875 px. With nothing selected yet, Shift
        // selects from the first line up to the clicked one.
        QTest::mouseClick(&panel, Qt::LeftButton, Qt::ShiftModifier, QPoint(1375, 90));
        QCOMPARE(panel.selectedKeys(), (QList<BlockKeyType>{key(1), key(2), key(3)}));
        QTest::mouseClick(&panel, Qt::LeftButton, Qt::ControlModifier, QPoint(875, 90));
        QCOMPARE(panel.selectedKeys(), (QList<BlockKeyType>{key(1), key(3)}));
        QTest::mouseClick(&panel, Qt::LeftButton, Qt::ControlModifier, QPoint(1875, 90));
        QCOMPARE(panel.selectedKeys(), (QList<BlockKeyType>{key(1), key(3), key(4)}));
        // Shift from the first selected line to line 2 keeps line 1 and adds line 2.
        QTest::mouseClick(&panel, Qt::LeftButton, Qt::ShiftModifier, QPoint(875, 90));
        QCOMPARE(panel.selectedKeys(), (QList<BlockKeyType>{key(1), key(2)}));
    }

    void groupMoveCarriesTheSelection()
    {
        AxisPanelWaveByFrame panel;
        arm(panel, durationOnly(20));
        panel.addBlock(line(1, 1000, 2000));
        panel.addBlock(line(2, 3000, 4000));
        settle(panel);
        panel.setSelectedKeys({key(1), key(2)});
        QSignalSpy changed(&panel, &AxisPanelWaveByFrame::dialogBlockChanged);
        QTest::mousePress(&panel, Qt::LeftButton, Qt::NoModifier, QPoint(375, 90));
        // A plain press on a line that is already selected keeps the whole selection; reducing it
        // to one line would make a group move impossible.
        QCOMPARE(panel.selectedKeys().size(), 2);
        moveTo(&panel, QPoint(400, 90));
        QTest::mouseRelease(&panel, Qt::LeftButton, Qt::NoModifier, QPoint(400, 90));
        // 25 px is 2.5 frames, which lands on 3 frames, so both lines shift by 120 ms and keep
        // their length of 1000 ms.
        QCOMPARE(panel.blockForKey(key(1))->start, 1120);
        QCOMPARE(panel.blockForKey(key(1))->end, 2120);
        QCOMPARE(panel.blockForKey(key(2))->start, 3120);
        QCOMPARE(panel.blockForKey(key(2))->end, 4120);
        // The group is reported once, not once per line.
        QCOMPARE(changed.count(), 1);
        QCOMPARE(panel.dragDirection(), 1);
    }

    void splitMode()
    {
        AxisPanelWaveByFrame panel;
        arm(panel, durationOnly(10));
        panel.addBlock(line(1, 1000, 2000));
        settle(panel);
        panel.setSplitMode(true);
        QSignalSpy split(&panel, &AxisPanelWaveByFrame::splitDialog);
        QSignalSpy selected(&panel, &AxisPanelWaveByFrame::dialogBlockSelected);
        // The click is outside every line, so it neither splits nor starts a selection on the
        // wave.
        QTest::mouseClick(&panel, Qt::LeftButton, Qt::NoModifier, QPoint(1500, 300));
        QCOMPARE(split.count(), 0);
        QCOMPARE(panel.selectionStart(), -1);
        QTest::mouseClick(&panel, Qt::LeftButton, Qt::NoModifier, QPoint(400, 90));
        QCOMPARE(split.count(), 1);
        // The signal carries the clicked time, 400 px or 1600 ms, and the click does not select
        // the line as it would outside split mode.
        QCOMPARE(split.first().at(0).toInt(), 1600);
        QCOMPARE(selected.count(), 0);
        QVERIFY(!panel.currentBlock());
        panel.setAxisFlag(1200);
        panel.splitAtFlag();
        QCOMPARE(split.count(), 2);
        QCOMPARE(split.last().at(0).toInt(), 1200);
    }

    void wavePressMovesTheFlagAndDrawsASelection()
    {
        AxisPanelWaveByFrame panel;
        arm(panel, durationOnly(10));
        QSignalSpy times(&panel, &AxisPanelWaveByFrame::currentTime);
        QTest::mousePress(&panel, Qt::LeftButton, Qt::NoModifier, QPoint(1500, 300));
        QCOMPARE(panel.axisFlag(), 6000);
        QCOMPARE(times.count(), 1);
        // The drag runs leftwards from 6000 to 5000 ms, yet the range comes out in order, with the
        // smaller time as its start.
        moveTo(&panel, QPoint(1250, 300));
        QTest::mouseRelease(&panel, Qt::LeftButton, Qt::NoModifier, QPoint(1250, 300));
        QCOMPARE(panel.selectionStart(), 5000);
        QCOMPARE(panel.selectionEnd(), 6000);
    }

    void withoutAnImageAPressDoesNothing()
    {
        AxisPanelWaveByFrame panel;
        arm(panel, durationOnly(10), false);
        panel.setSelectionRange(100, 200);
        QTest::mousePress(&panel, Qt::LeftButton, Qt::NoModifier, QPoint(1500, 300));
        // -1 means that no flag is set. The existing selection also stays, so the press is dropped
        // before it can clear anything.
        QCOMPARE(panel.axisFlag(), -1);
        QCOMPARE(panel.selectionStart(), 100);
    }

    void flagDragSeeks()
    {
        AxisPanelWaveByFrame panel;
        arm(panel, durationOnly(10));
        panel.setAxisFlag(2000);
        QSignalSpy seek(&panel, &AxisPanelWaveByFrame::axisSeekToFrame);
        // The flag at 2000 ms is at 500 px; a press one pixel beside it still takes hold of it
        // instead of setting a new one.
        QTest::mousePress(&panel, Qt::LeftButton, Qt::NoModifier, QPoint(501, 300));
        QCOMPARE(panel.dragMode(), SubtitleAxisPanel::DragMode::Flag);
        moveTo(&panel, QPoint(600, 300));
        QTest::mouseRelease(&panel, Qt::LeftButton, Qt::NoModifier, QPoint(600, 300));
        QCOMPARE(panel.axisFlag(), 2400);
        // The flag seeks even though init() has set "1"; that setting holds back edge drags only.
        QCOMPARE(seek.count(), 1);
        QCOMPARE(seek.first().first().toInt(), 60);
    }

    void doubleClicks()
    {
        AxisPanelWaveByFrame panel;
        arm(panel, durationOnly(10));
        panel.addBlock(line(1, 1000, 2000));
        settle(panel);
        QSignalSpy seek(&panel, &AxisPanelWaveByFrame::axisSeekToFrame);
        QSignalSpy clicked(&panel, &AxisPanelWaveByFrame::selectionAreaClicked);
        QTest::mouseDClick(&panel, Qt::LeftButton, Qt::NoModifier, QPoint(400, 90));
        // A double click on a line makes its times the selection and seeks to its start, frame 25,
        // not to the clicked frame 40.
        QCOMPARE(panel.selectionStart(), 1000);
        QCOMPARE(panel.selectionEnd(), 2000);
        QCOMPARE(seek.last().first().toInt(), 25);
        // This point is below the line but inside the range just selected (250 to 500 px), so it
        // counts as a click on the selection. The next one, at 1500 px, is outside it and seeks to
        // frame 150.
        QTest::mouseDClick(&panel, Qt::LeftButton, Qt::NoModifier, QPoint(400, 300));
        QCOMPARE(clicked.count(), 1);
        QTest::mouseDClick(&panel, Qt::LeftButton, Qt::NoModifier, QPoint(1500, 300));
        QCOMPARE(seek.last().first().toInt(), 150);
    }

    void shotChangeTip_data()
    {
        QTest::addColumn<QString>("button");
        QTest::addColumn<int>("seeks");
        QTest::newRow("preview") << "previewButton" << 1;
        QTest::newRow("cancel") << "cancelButton" << 0;
    }

    void shotChangeTip()
    {
        QFETCH(QString, button);
        QFETCH(int, seeks);
        AxisPanelWaveByFrame panel;
        arm(panel, durationOnly(10));
        // The shot change is frame 100 at 4000 ms, so it is drawn at 1000 px; hovering 2 px beside
        // it is close enough to open the tip.
        panel.setShotChanges({{100, 4000}});
        QSignalSpy seek(&panel, &AxisPanelWaveByFrame::axisSeekToFrame);
        moveTo(&panel, QPoint(1002, 150));
        BubbleTipsWidget* tip = panel.shotTip();
        QVERIFY(tip);
        QCOMPARE(tip->objectName(), QString("bubbleTipsWidget"));
        QCOMPARE(tip->y(), 253);
        // The tip is centred on the shot change, not on the pointer at 1002.
        QCOMPARE(tip->x(), 1000 - tip->width() / 2);
        moveTo(&panel, QPoint(1500, 300));
        QCOMPARE(panel.shotTip(), tip); // hovering elsewhere keeps it
        auto* pushButton = tip->findChild<QPushButton*>(button);
        QVERIFY(pushButton);
        pushButton->click();
        QCOMPARE(seek.count(), seeks);
        if (seeks)
            QCOMPARE(seek.first().first().toInt(), 100);
        // Either button closes the tip, and shotTip() must be null as soon as the click returns,
        // so nobody keeps a stale pointer.
        QVERIFY(!panel.shotTip());
    }

    void gapHintSeeksToTheShot()
    {
        AxisPanelWaveByFrame panel;
        arm(panel, durationOnly(10));
        QSignalSpy seek(&panel, &AxisPanelWaveByFrame::axisSeekToFrame);
        GapInfo gap;
        gap.shotFrame = 77;
        // The seek comes from the call itself, with no click on the hint.
        panel.showGapHint(gap);
        QCOMPARE(seek.count(), 1);
        QCOMPARE(seek.first().first().toInt(), 77);
    }

    void imagePixelsAreHeldOnlyWhileShown()
    {
        auto wave = QSharedPointer<AxisImage>::create();
        auto spectrum = QSharedPointer<AxisImage>::create();
        {
            AxisPanelWaveByFrame panel;
            panel.setWaveImage(wave, 50);
            panel.setSpectrumImage(spectrum, 50);
            // The count is the panel's hold on the pixels: one for the image on show, none for the
            // other, even though both have been handed over.
            QCOMPARE(wave->useCount(), 1);
            QCOMPARE(spectrum->useCount(), 0);
            panel.toggleSpectrum();
            QCOMPARE(wave->useCount(), 0);
            QCOMPARE(spectrum->useCount(), 1);
            panel.setSpectrumImage(spectrum, 50);
            // Setting the image already on show must not add a second hold, or one toggle would
            // not bring it back to 0.
            QCOMPARE(spectrum->useCount(), 1);
            panel.toggleSpectrum();
            panel.clearWaveImage();
            QCOMPARE(wave->useCount(), 0);
            panel.setWaveImage(wave, 50);
            QCOMPARE(wave->useCount(), 1);
        }
        // The panel went out of scope while showing the wave, so this checks that its destructor
        // gives up the hold. The images outlive it through the shared pointers declared outside
        // the block.
        QCOMPARE(wave->useCount(), 0);
        QCOMPARE(spectrum->useCount(), 0);
    }
};

// The test class is declared in a .cpp file, so its generated moc code has to be included after
// it.
QTEST_MAIN(TestAxisPanelWaveByFrame)
#include "tst_axispanelwavebyframe.moc"
