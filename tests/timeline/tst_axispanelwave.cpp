// The linear timeline: its scale, ticks, axis length and what its mouse handling does apart.
#include "core/globalsettings.h"
#include "timeline/axispanelwave.h"
#include "timelinetesting.h"

#include <QtTest>

namespace {
// QTest::mouseMove moves the system cursor, which the offscreen platform does not turn into
// events; the handlers get the event directly.
void moveTo(QWidget* widget, const QPoint& pos)
{
    // A move has no button of its own, so the button argument is NoButton. The held buttons come
    // from QApplication, which still reports the left one between a QTest press and release, so
    // the move arrives as part of a drag.
    QMouseEvent event(QEvent::MouseMove, pos, widget->mapToGlobal(pos), Qt::NoButton,
                      QApplication::mouseButtons(), Qt::NoModifier);
    // sendEvent delivers synchronously, so the handler has finished when this returns. The event
    // can therefore live on the stack, and a test may check the panel straight after a move.
    QApplication::sendEvent(widget, &event);
}
// Builds a heap block with just a key and its times in milliseconds. Nothing here deletes it; the
// tests hand the pointer straight to addBlock or addBlocks.
DialogBlock* line(quintptr key, int start, int end)
{
    auto* block = new DialogBlock;
    block->key = reinterpret_cast<BlockKeyType>(key);
    block->start = start;
    block->end = end;
    return block;
}

// Makes the same cast as line(), so key(1) finds the block built by line(1, ...). The numbers are
// identities and point at no real object.
BlockKeyType key(quintptr k)
{
    return reinterpret_cast<BlockKeyType>(k);
}
}

// QtTest runs each private slot as a test, once per row where a matching _data slot exists; arm
// and settle are plain helpers outside that section. Every test builds its own panel. Mouse
// positions rest on the initial scale of 50 px per second, so one pixel is 20 ms. Presses at y 80
// hit a line in the first row, and those at y 300 hit the area below the lines.
class TestAxisPanelWave : public QObject {
    Q_OBJECT

    static void arm(AxisPanelWave& panel)
    {
        panel.setWaveImage(QSharedPointer<AxisImage>::create(), 50);
        panel.setFixedHeight(100);
        panel.setPanelMinimumHeight(400);
    }

    // Waits for work the panel finishes only after control returns to the event loop, which
    // QTRY_VERIFY keeps running while it polls. Call it after the last addBlock and before reading
    // a block's geometry or pressing on it.
    static void settle(AxisPanelWave& panel)
    {
        QTRY_VERIFY(panel.anchorBlock() != nullptr);
        QTRY_VERIFY(relayoutDone(panel));
    }

private slots:
    // Runs before every test function and every data row. The settings object is shared by the
    // whole process, so the value is set again each time instead of relying on what an earlier
    // test left.
    void init() { GlobalSettings::instance()->setValue(GlobalSettings::AxisAdjustSubNoSyncToPlayer, "0"); }

    void initialConversions()
    {
        AxisPanelWave panel;
        QCOMPARE(panel.timeToPixels(1000), 50);
        QCOMPARE(panel.pixelsToTime(75), 1500);
        // An empty panel already spans 60 s: 60000 ms at 50 px per second gives 3000 px.
        QCOMPARE(panel.width(), 3000);
        QCOMPARE(panel.rulerHeight(), 86);
    }

    void ticksFollowTheScale_data()
    {
        QTest::addColumn<float>("scale");
        QTest::addColumn<int>("tick");
        QTest::newRow("20") << 20.0f << 5000;
        // 70 is still on the coarser side of the step; the next row, just above it, pins the
        // boundary.
        QTest::newRow("70") << 70.0f << 2000;
        QTest::newRow("70.5") << 70.5f << 1000;
    }

    void ticksFollowTheScale()
    {
        QFETCH(float, scale);
        QFETCH(int, tick);
        AxisPanelWave panel;
        QSignalSpy changed(&panel, &AxisPanelWave::scaleChanged);
        panel.setHScale(scale);
        QCOMPARE(panel.tickStep(), tick);
        QCOMPARE(changed.count(), 1);
        QCOMPARE(panel.width(), int(60000 * scale / 1000));
    }

    void smallScaleChangesAreIgnored()
    {
        AxisPanelWave panel;
        QSignalSpy changed(&panel, &AxisPanelWave::scaleChanged);
        // These differ from the current scales by 0.005 and 0.009, too little to count as a
        // change, so no signal may come.
        panel.setHScale(50.005f);
        panel.setVScale(1.009f);
        QCOMPARE(changed.count(), 0);
        panel.setVScale(2);
        QCOMPARE(changed.count(), 1);
        // The vertical scale is the second argument of scaleChanged.
        QCOMPARE(changed.first().at(1).toFloat(), 2.0f);
    }

    void aLateBlockWidensAtOnce()
    {
        AxisPanelWave panel;
        panel.addBlock(line(1, 70000, 80000));
        // There is no settle here on purpose: total time and width must be right as soon as
        // addBlock returns. 80000 ms at 50 px per second is 4000 px.
        QCOMPARE(panel.totalTime(), 80000);
        QCOMPARE(panel.width(), 4000);
    }

    void blockEndingAtZeroOpensARow()
    {
        AxisPanelWave panel;
        panel.setFixedHeight(100);
        panel.addBlock(line(1, 0, 1000));
        // The end lies before the start, yet the line must not share the row of the one running
        // from 0 to 1000. The third line, starting at 2000, then fits without a third row.
        panel.addBlock(line(2, 500, 0));
        QCOMPARE(panel.rowCount(), 2);
        panel.addBlock(line(3, 2000, 3000));
        QCOMPARE(panel.rowCount(), 2);
        settle(panel);
        QCOMPARE(panel.blockForKey(key(1))->top, 55);
        QCOMPARE(panel.height(), 65 * 2 + 57);
    }

    void blockAtFindsHiddenBlocks()
    {
        AxisPanelWave panel;
        panel.addBlock(line(1, 0, 5000));
        panel.setHideDialogEnabled(true);
        QVERIFY(!panel.blockForKey(key(1))->visible);
        // 100 falls inside the line, and the lookup must still return it although it is not
        // visible.
        QCOMPARE(panel.blockAt(100), panel.blockForKey(key(1)));
    }

    void rightEdgeSnapsToANeighbour()
    {
        AxisPanelWave panel;
        arm(panel);
        panel.setSnapEnabled(true);
        panel.addBlock(line(1, 1000, 2000));
        panel.addBlock(line(2, 2130, 3000));
        settle(panel);
        QTest::mousePress(&panel, Qt::LeftButton, Qt::NoModifier, QPoint(100, 80));
        // 104 px is 2080 ms, 50 ms short of the neighbour's start at 2130. The expected end is
        // therefore the neighbour's start and not the pointer's time.
        moveTo(&panel, QPoint(104, 80));
        QTest::mouseRelease(&panel, Qt::LeftButton, Qt::NoModifier, QPoint(104, 80));
        QCOMPARE(panel.blockForKey(key(1))->end, 2130);
    }

    // A 0.38 s line at 290 to 309 px, its range also drawn as the selection (as a double click
    // draws it): a drag keeps the line a frame long, and no snap takes its own other edge.
    void edgeDragsKeepALineAFrameLong_data()
    {
        QTest::addColumn<int>("press");
        QTest::addColumn<int>("to");
        QTest::addColumn<bool>("snap");
        QTest::addColumn<int>("start");
        QTest::addColumn<int>("end");
        // The press is 3 px left of the edge at 290 and still grabs it. 307 px is 6140 ms;
        // snapping on to 6180 would leave the line with no length.
        QTest::newRow("start snapping towards its end") << 287 << 307 << true << 6140 << 6180;
        QTest::newRow("start onto its end") << 290 << 309 << false << 6140 << 6180;
        // 310 px is 6200 ms, only 20 ms past the end, so the start stays one 40 ms frame before
        // it, at 6140.
        QTest::newRow("start within a frame of its end") << 290 << 310 << false << 6140 << 6180;
        // 312 px is 6240 ms, 60 ms past the end. The edges swap roles: the old end 6180 becomes
        // the start and the pointer sets the new end.
        QTest::newRow("start a frame past its end turns") << 290 << 312 << false << 6180 << 6240;
        QTest::newRow("end onto its start") << 309 << 290 << true << 5800 << 5840;
        QTest::newRow("end a frame past its start turns") << 309 << 287 << false << 5740 << 5800;
    }

    void edgeDragsKeepALineAFrameLong()
    {
        QFETCH(int, press);
        QFETCH(int, to);
        QFETCH(bool, snap);
        QFETCH(int, start);
        QFETCH(int, end);
        AxisPanelWave panel;
        arm(panel);
        panel.setSnapEnabled(snap);
        panel.addBlock(line(1, 5800, 6180));
        settle(panel);
        // The selection's edges lie exactly on the line's own, so they are snap targets that must
        // not pull the dragged edge onto the opposite one.
        panel.setSelectionRange(5800, 6180);
        QTest::mousePress(&panel, Qt::LeftButton, Qt::NoModifier, QPoint(press, 80));
        moveTo(&panel, QPoint(to, 80));
        QTest::mouseRelease(&panel, Qt::LeftButton, Qt::NoModifier, QPoint(to, 80));
        QCOMPARE(panel.blockForKey(key(1))->start, start);
        QCOMPARE(panel.blockForKey(key(1))->end, end);
    }

    void rightEdgeTurningLeftSeeksWithType1()
    {
        AxisPanelWave panel;
        arm(panel);
        panel.addBlock(line(1, 1000, 2000));
        settle(panel);
        QSignalSpy seek(&panel, &AxisPanelWave::axisSeek);
        QTest::mousePress(&panel, Qt::LeftButton, Qt::NoModifier, QPoint(100, 80));
        moveTo(&panel, QPoint(90, 80));
        // 40 px is 800 ms, left of the start at 1000, so the dragged edge is now the left one. The
        // seek type changes from 2 to 1, and the old start becomes the end.
        moveTo(&panel, QPoint(40, 80));
        moveTo(&panel, QPoint(30, 80));
        QTest::mouseRelease(&panel, Qt::LeftButton, Qt::NoModifier, QPoint(30, 80));
        // One seek per move; neither the press nor the release adds one.
        QCOMPARE(seek.count(), 3);
        QCOMPARE(seek.at(0), (QList<QVariant>{1800, 2}));
        QCOMPARE(seek.at(1), (QList<QVariant>{800, 1}));
        QCOMPARE(seek.at(2), (QList<QVariant>{600, 1}));
        QCOMPARE(panel.blockForKey(key(1))->start, 600);
        QCOMPARE(panel.blockForKey(key(1))->end, 1000);
    }

    void dragsStopAtZero()
    {
        AxisPanelWave panel;
        arm(panel);
        panel.addBlock(line(1, 1000, 2000)); // 50 to 100 px
        panel.addBlock(line(2, 500, 800));
        settle(panel);
        QTest::mousePress(&panel, Qt::LeftButton, Qt::NoModifier, QPoint(50, 80));
        moveTo(&panel, QPoint(-50, 80));
        QTest::mouseRelease(&panel, Qt::LeftButton, Qt::NoModifier, QPoint(-50, 80));
        QCOMPARE(panel.blockForKey(key(1))->start, 0);

        // Puts back the start that the first drag moved to 0, so the line is 1000 to 2000 again
        // for the group drag.
        panel.blockForKey(key(1))->start = 1000;
        panel.setSelectedKeys({key(1), key(2)});
        QTest::mousePress(&panel, Qt::LeftButton, Qt::NoModifier, QPoint(75, 80));
        // The pointer asks for 100 px, or 2000 ms, to the left. The earliest selected line starts
        // at 500, so both move by 500 only and keep their lengths and distance.
        moveTo(&panel, QPoint(-25, 80));
        QTest::mouseRelease(&panel, Qt::LeftButton, Qt::NoModifier, QPoint(-25, 80));
        QCOMPARE(panel.blockForKey(key(1))->start, 500);
        QCOMPARE(panel.blockForKey(key(1))->end, 1500);
        QCOMPARE(panel.blockForKey(key(2))->start, 0);
        QCOMPARE(panel.blockForKey(key(2))->end, 300);

        // 1000 ms is 50 px, exactly where the next press lands, so the drag takes hold of the
        // flag.
        panel.setAxisFlag(1000);
        QTest::mousePress(&panel, Qt::LeftButton, Qt::NoModifier, QPoint(50, 300));
        moveTo(&panel, QPoint(-40, 300));
        QTest::mouseRelease(&panel, Qt::LeftButton, Qt::NoModifier, QPoint(-40, 300));
        QCOMPARE(panel.axisFlag(), 0);
    }

    void fiftyThousandLines()
    {
        AxisPanelWave panel;
        for (int i = 0; i < 50000; ++i)
            panel.addBlock(line(quintptr(i + 1), i * 2000 - (i % 5 == 4 ? 500 : 0), i * 2000 + 1800));
        QCOMPARE(panel.rowCount(), 2);
        settle(panel);
        QCOMPARE(panel.totalTime(), 49999 * 2000 + 1800);
        // Grabbing forces a paint of a 1920 px wide strip about 2.5 million pixels along the
        // panel.
        panel.grab(QRect(panel.timeToPixels(50000000), 0, 1920, 330));
    }

    void manyAtOnceAsOneByOne_data()
    {
        QTest::addColumn<quintptr>("shownKey"); // 0: none shown before
        QTest::addColumn<quintptr>("twiceInTheList");
        QTest::newRow("new keys") << quintptr(0) << quintptr(0);
        QTest::newRow("a key already shown") << quintptr(7) << quintptr(0);
        QTest::newRow("a key twice") << quintptr(0) << quintptr(9);
    }

    void manyAtOnceAsOneByOne()
    {
        QFETCH(quintptr, shownKey);
        QFETCH(quintptr, twiceInTheList);
        // Builds new blocks on each call, so the two panels never share a DialogBlock.
        const auto lines = [&] {
            QList<DialogBlock*> blocks;
            for (quintptr k = 1; k <= 60; ++k) {
                // 37 and 60 have no common factor, so the 60 starts are all different but come out
                // of order. Key 1 starts at 25900, key 60 at 0. Starts 700 ms apart with lengths
                // of 1500 to 3300 ms force overlaps.
                const int start = int((k * 37) % 60) * 700;
                blocks << line(k, start, start + 1500 + int(k % 4) * 600);
            }
            blocks << line(61, 3000, 0);
            if (twiceInTheList)
                blocks << line(twiceInTheList, 100, 5000);
            return blocks;
        };
        // Reduces the rows to keys, since the panels hold different pointers. Comparing the lists
        // checks both the row and the order within it.
        const auto keyRows = [](const SubtitleAxisPanel& panel) {
            QList<QList<BlockKeyType>> rows;
            for (int r = 0; r < panel.rowCount(); ++r) {
                rows << QList<BlockKeyType>();
                for (const DialogBlock* b : panel.rows().row(r))
                    rows.last() << b->key;
            }
            return rows;
        };
        AxisPanelWave oneByOne;
        AxisPanelWave atOnce;
        for (AxisPanelWave* panel : {&oneByOne, &atOnce}) {
            panel->addBlock(line(100, 0, 40000));
            if (shownKey)
                panel->addBlock(line(shownKey, 200, 900));
        }
        for (DialogBlock* block : lines())
            oneByOne.addBlock(block);
        atOnce.addBlocks(lines());
        QVERIFY(oneByOne.rowCount() > 2);
        QCOMPARE(keyRows(atOnce), keyRows(oneByOne));
        QCOMPARE(atOnce.allBlocks().size(), oneByOne.allBlocks().size());
        QCOMPARE(atOnce.totalTime(), oneByOne.totalTime());

        // Mixes the long line, the one ending at zero, a key that was never added and one listed
        // twice; the batch must cope with them as single removals do.
        const QList<BlockKeyType> removed{key(100), key(3), key(61), key(500), key(3)};
        for (BlockKeyType k : removed)
            oneByOne.removeBlock(k);
        atOnce.removeBlocks(removed);
        QCOMPARE(keyRows(atOnce), keyRows(oneByOne));
        QVERIFY(!atOnce.blockForKey(key(3)));
        QCOMPARE(atOnce.allBlocks().size(), oneByOne.allBlocks().size());
    }

    void selectionsDrawnBothWays_data()
    {
        QTest::addColumn<int>("from");
        QTest::addColumn<int>("to");
        QTest::addColumn<int>("start");
        QTest::addColumn<int>("end");
        QTest::newRow("left to right") << 200 << 300 << 4000 << 6000;
        QTest::newRow("right to left") << 300 << 200 << 4000 << 6000;
        // -50 px would be a negative time, so the selection starts at 0 and ends at the press,
        // 2000 ms.
        QTest::newRow("past the left edge") << 100 << -50 << 0 << 2000;
    }

    void selectionsDrawnBothWays()
    {
        QFETCH(int, from);
        QFETCH(int, to);
        QFETCH(int, start);
        QFETCH(int, end);
        AxisPanelWave panel;
        arm(panel);
        panel.setAutoCommit(true);
        QSignalSpy clicked(&panel, &AxisPanelWave::selectionAreaClicked);
        QSignalSpy added(&panel, &AxisPanelWave::dialogAdd);
        QTest::mousePress(&panel, Qt::LeftButton, Qt::NoModifier, QPoint(from, 300));
        moveTo(&panel, QPoint(to, 300));
        QTest::mouseRelease(&panel, Qt::LeftButton, Qt::NoModifier, QPoint(to, 300));
        QCOMPARE(panel.selectionStart(), start);
        QCOMPARE(panel.selectionEnd(), end);
        QCOMPARE(clicked.count(), 1);
        // Even with auto commit on, drawing a selection must not add a line.
        QCOMPARE(added.count(), 0);
    }

    void flagAndWaveDoubleClickSeekWithType0()
    {
        AxisPanelWave panel;
        arm(panel);
        QSignalSpy seek(&panel, &AxisPanelWave::axisSeek);
        QTest::mouseClick(&panel, Qt::LeftButton, Qt::NoModifier, QPoint(200, 300));
        QTest::mouseDClick(&panel, Qt::LeftButton, Qt::NoModifier, QPoint(200, 300));
        // The single click and the double click together give exactly one seek, to 200 px or 4000
        // ms.
        QCOMPARE(seek.count(), 1);
        QCOMPARE(seek.first(), (QList<QVariant>{4000, 0}));
    }
};

QTEST_MAIN(TestAxisPanelWave)
#include "tst_axispanelwave.moc"
