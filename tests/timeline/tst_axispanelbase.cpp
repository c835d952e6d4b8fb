// The panel base: current block and multi-selection, the selected range and auto-scroll.
#include "timeline/axispanelbase.h"

#include <QtTest>

namespace {
// Casts a number to a key. It is compared by value and never followed as a pointer.
BlockKeyType key(quintptr k)
{
    return reinterpret_cast<BlockKeyType>(k);
}

// Sets the protected state that checkAutoScroll reads, so its decisions can be tested without a
// real drag or a visible window.
class ProbePanel : public AxisPanelBase {
public:
    // The block is only pointed to, so it has to outlive the call to checkAutoScroll. Direction is
    // -1 for left, 1 for right and 0 before any move, and the visible range is in the same unit as
    // the block's times.
    void watch(DialogBlock* block, int direction, int visibleStart, int visibleEnd)
    {
        m_autoScrollBlock = block;
        m_dragDirection = direction;
        m_visibleStart = visibleStart;
        m_visibleEnd = visibleEnd;
    }
};
}

class TestAxisPanelBase : public QObject {
    Q_OBJECT

private slots:
    void currentBlockKeepsOnlyItsOwnSelection_data()
    {
        QTest::addColumn<QList<int>>("keys");
        QTest::addColumn<bool>("kept");
        // The selection survives if it consists of exactly the new current block. A selection that
        // merely contains it, or holds another one, is emptied.
        QTest::newRow("just k") << QList<int>{1} << true;
        QTest::newRow("k and m") << QList<int>{1, 2} << false;
        QTest::newRow("just m") << QList<int>{2} << false;
    }

    void currentBlockKeepsOnlyItsOwnSelection()
    {
        QFETCH(QList<int>, keys);
        QFETCH(bool, kept);
        QList<BlockKeyType> selection;
        for (int k : keys)
            selection << key(quintptr(k));
        AxisPanelBase panel;
        panel.setSelectedKeys(selection);
        // The order matters: it is the change of the current block that clears the selection set
        // before it.
        panel.setCurrentBlock(key(1));
        QCOMPARE(panel.currentKey(), key(1));
        QCOMPARE(panel.selectedKeys(), kept ? selection : QList<BlockKeyType>{});
    }

    void bareHooks()
    {
        AxisPanelBase panel;
        QCOMPARE(panel.rulerHeight(), 0);
        // The base has no time scale of its own, so both conversions give 0 even for 100. Derived
        // panels have to supply them.
        QCOMPARE(panel.pixelsToTime(100), 0);
        QCOMPARE(panel.timeToPixels(100), 0);
        QCOMPARE(panel.hScale(), 1.0f);
        QCOMPARE(panel.vScale(), 1.0f);
        QCOMPARE(panel.selectionLength(), 0);
        panel.setSelectionRange(100, 350);
        QCOMPARE(panel.selectionLength(), 250);
        QVERIFY(!panel.blockForKey(key(3)));
        // No block has this key, and the call must simply return.
        panel.setBlockEnabled(key(3), false);
        QCOMPARE(panel.playTime(), -1);
        QVERIFY(panel.followPlayback());
        QVERIFY(!panel.isDragging());
    }

    void autoScroll_data()
    {
        QTest::addColumn<int>("start");
        QTest::addColumn<int>("end");
        QTest::addColumn<int>("direction");
        QTest::addColumn<QList<int>>("offsets");
        // With 1000 to 5000 visible, an edge that is out of view scrolls by 10 px only while the
        // drag goes towards it. Here the start at 500 is hidden on the left and the drag goes
        // left.
        QTest::newRow("left in, moving left") << 500 << 2000 << -1 << QList<int>{-10};
        QTest::newRow("left in, moving right") << 500 << 2000 << 1 << QList<int>{};
        QTest::newRow("wider, no move yet") << 500 << 9000 << 0 << QList<int>{};
        // Both edges are hidden, so the direction alone picks the side. Without a direction, as in
        // the row above, nothing moves.
        QTest::newRow("wider, moving right") << 500 << 9000 << 1 << QList<int>{10};
        QTest::newRow("wider, moving left") << 500 << 9000 << -1 << QList<int>{-10};
        QTest::newRow("inside") << 2000 << 3000 << 1 << QList<int>{};
        QTest::newRow("right out, moving right") << 4000 << 6000 << 1 << QList<int>{10};
        QTest::newRow("right out, moving left") << 4000 << 6000 << -1 << QList<int>{};
    }

    void autoScroll()
    {
        QFETCH(int, start);
        QFETCH(int, end);
        QFETCH(int, direction);
        QFETCH(QList<int>, offsets);
        ProbePanel panel;
        DialogBlock block;
        block.start = start;
        block.end = end;
        panel.watch(&block, direction, 1000, 5000);
        QSignalSpy moves(&panel, &AxisPanelBase::requestMoveAxis);
        panel.checkAutoScroll();
        QList<int> got;
        for (const auto& args : moves)
            got << args.first().toInt();
        // Comparing the whole list also shows that one check asks for no more than one move.
        QCOMPARE(got, offsets);
    }
};

QTEST_MAIN(TestAxisPanelBase)
#include "tst_axispanelbase.moc"
