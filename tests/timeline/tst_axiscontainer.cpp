// The scroll host: wheel, following the play cursor, the ensure operations and centred zoom.
#include "timeline/axiscontainer.h"
#include "timeline/axispanelbase.h"
#include "timeline/axispanelwave.h"

#include <QScrollBar>
#include <QtTest>

namespace {
// Turns a small number into a block key by a plain cast. The tests use such keys just for identity
// and never dereference them.
BlockKeyType key(quintptr k)
{
    return reinterpret_cast<BlockKeyType>(k);
}

// Start and end are in milliseconds. The block is made on the heap and handed to the panel, and no
// test deletes it.
void addLine(AxisPanelWave* panel, quintptr k, int start, int end)
{
    auto* block = new DialogBlock;
    block->key = key(k);
    block->start = start;
    block->end = end;
    panel->addBlock(block);
}

// Builds a wheel event with an empty pixel delta and a vertical angle delta, where 120 is one
// notch of a usual wheel. sendEvent delivers it before returning, so a caller can check signals
// and scroll values on the next line.
void wheel(QWidget* target, Qt::KeyboardModifiers modifiers, int delta)
{
    QWheelEvent event(QPointF(10, 10), QPointF(10, 10), QPoint(), QPoint(0, delta), Qt::NoButton,
                      modifiers, Qt::NoScrollPhase, false);
    QApplication::sendEvent(target, &event);
}
}

// Each test, and each row of a data table, gets a fresh host and wave panel from init. At 50 px/s
// one pixel is 20 ms, which is how the times and scroll values below relate.
class TestAxisContainer : public QObject {
    Q_OBJECT

    AxisContainer* m_host = nullptr;
    AxisPanelWave* m_panel = nullptr;

private slots:
    void init()
    {
        m_host = new AxisContainer;
        m_panel = new AxisPanelWave;
        m_panel->setTotalTime(600000); // 30,000 px at 50 px/s
        m_host->setAxisPanel(m_panel);
        m_host->resize(1000, 300);
        // The viewport width and the scroll ranges that the tests read come from the layout, so
        // the host is shown and exposed before any of them runs.
        m_host->show();
        QVERIFY(QTest::qWaitForWindowExposed(m_host));
    }

    void cleanup() { delete m_host; }

    // Qt Test runs private slots that return void, so this helper and bar() are not taken for
    // tests. Expected positions use this width rather than 1000, as frame and scroll bars may take
    // part of it.
    int viewportWidth() const { return m_host->viewport()->width(); }
    QScrollBar* bar() const { return m_host->horizontalScrollBar(); }

    void wheelOverThePanel_data()
    {
        QTest::addColumn<int>("modifiers");
        QTest::addColumn<int>("delta");
        QTest::addColumn<int>("enlarge");
        QTest::addColumn<int>("narrow");
        QTest::addColumn<bool>("scrolls");
        QTest::newRow("plain") << int(Qt::NoModifier) << -120 << 0 << 0 << true;
        QTest::newRow("ctrl up") << int(Qt::ControlModifier) << 120 << 1 << 0 << false;
        QTest::newRow("ctrl down") << int(Qt::ControlModifier) << -120 << 0 << 1 << false;
        // A delta of 0 with Ctrl counts as narrowing: just a positive delta enlarges.
        QTest::newRow("ctrl 0") << int(Qt::ControlModifier) << 0 << 0 << 1 << false;
        QTest::newRow("shift") << int(Qt::ShiftModifier) << -120 << 0 << 0 << false;
        QTest::newRow("ctrl shift") << int(Qt::ControlModifier | Qt::ShiftModifier) << -120 << 0 << 0 << false;
        QTest::newRow("alt") << int(Qt::AltModifier) << -120 << 0 << 0 << false;
    }

    void wheelOverThePanel()
    {
        QFETCH(int, modifiers);
        QFETCH(int, delta);
        QFETCH(int, enlarge);
        QFETCH(int, narrow);
        QFETCH(bool, scrolls);
        // Both spies have to exist before the wheel is sent, because the signals are counted right
        // after the synchronous delivery.
        QSignalSpy enlarged(m_host, &AxisContainer::horiEnlarge);
        QSignalSpy narrowed(m_host, &AxisContainer::horiNarrow);
        wheel(m_panel, Qt::KeyboardModifiers(modifiers), delta);
        QCOMPARE(enlarged.count(), enlarge);
        QCOMPARE(narrowed.count(), narrow);
        if (scrolls)
            QVERIFY(bar()->value() > 0);
        const QList<QVariant> none;
        Q_UNUSED(none)
    }

    void wheelOnTheVerticalBarIsSwallowed()
    {
        // A panel of 2000 px in a host of 300 px gives the vertical bar a range. Without one its
        // value would stay 0 whatever the wheel did.
        m_panel->setPanelMinimumHeight(2000);
        QScrollBar* vertical = m_host->verticalScrollBar();
        wheel(vertical, Qt::NoModifier, -120);
        QCOMPARE(vertical->value(), 0);
    }

    void rulerFollowsTheVerticalScroll()
    {
        m_panel->setPanelMinimumHeight(2000);
        m_host->verticalScrollBar()->setValue(120);
        QCOMPARE(m_panel->rulerTop(), 120);
    }

    void ensureTimeVisible()
    {
        bar()->setValue(1000);
        // The bar at 1000 px shows from 20,000 ms on. The time exactly at the right edge still
        // counts as visible, so the bar must not move for it.
        const int rightEdge = m_panel->pixelsToTime(1000 + viewportWidth());
        m_host->ensureTimeVisible(rightEdge);
        QCOMPARE(bar()->value(), 1000);
        m_host->ensureTimeVisible(300000);
        // A time out of view is centred. With a viewport of 1000 px, which spans 20,000 ms,
        // 300,000 less 10,000 gives 290,000 ms, or 14,500 px.
        QCOMPARE(bar()->value(), m_panel->timeToPixels(300000 - m_panel->pixelsToTime(viewportWidth()) / 2));
    }

    void ensureBlockVisible()
    {
        addLine(m_panel, 1, 19000, 21000);   // across the left edge at 20,000 ms
        addLine(m_panel, 2, 200000, 202000); // far right
        bar()->setValue(1000);
        // A block that is partly in view is left as it is, here with its first second hidden.
        m_host->ensureBlockVisible(key(1));
        QCOMPARE(bar()->value(), 1000);
        m_host->ensureBlockVisible(key(2));
        // The block's middle goes to the middle of the view. For a viewport of 1000 px that is
        // (402,000 - 20,000) / 2 = 191,000 ms, or 9,550 px, and the block's middle lies 500 px
        // further on at 10,050.
        QCOMPARE(bar()->value(),
                 m_panel->timeToPixels((200000 + 202000 - m_panel->pixelsToTime(viewportWidth())) / 2));
        // An unknown key must simply be survived.
        m_host->ensureBlockVisible(key(9));
    }

    void followingCreepsTowardsTheCursor()
    {
        bar()->setValue(0);
        const int w = viewportWidth();
        // The cursor is held a little left of the middle. For a width of 1000 this is 500 - 25 =
        // 475 px, or 9,500 ms.
        const int anchor = m_panel->pixelsToTime(w / 2 - w / 40);
        m_panel->setPlayTime(anchor + m_panel->pixelsToTime(10));
        QCOMPARE(bar()->value(), 0);
        m_panel->setPlayTime(anchor + m_panel->pixelsToTime(400));
        // A cursor 400 px past the anchor moves the bar by 20 px, a twentieth of the distance,
        // while 10 px past it moved nothing.
        QCOMPARE(bar()->value(), 20);
    }

    void noFollowingWhileDragging()
    {
        addLine(m_panel, 1, 1000, 2000);
        m_panel->setPanelMinimumHeight(300);
        QTRY_VERIFY(m_panel->anchorBlock());
        QTest::qWait(20);
        // The block covers 50 to 100 px, so x 75 is its middle, away from both edges.
        QTest::mousePress(m_panel, Qt::LeftButton, Qt::NoModifier, QPoint(75, 80));
        QVERIFY(m_panel->isDragging());
        // 200,000 ms is 10,000 px, far outside the view, so the bar would leave 0 if following
        // were still on.
        m_panel->setPlayTime(200000);
        QCOMPARE(bar()->value(), 0);
        QTest::mouseRelease(m_panel, Qt::LeftButton, Qt::NoModifier, QPoint(75, 80));
    }

    void zoomKeepsTheCentre()
    {
        bar()->setValue(5000);
        const int centre = m_host->scrollTime() + m_panel->pixelsToTime(viewportWidth()) / 2;
        m_host->setHScale(100);
        const int after = m_host->scrollTime() + m_panel->pixelsToTime(viewportWidth()) / 2;
        // Scroll positions are whole pixels, so the centre may shift slightly. The 20 ms allowed
        // are one pixel at the old scale and two at the new one.
        QVERIFY(std::abs(after - centre) <= 20);
        // 100 is above the default maximum of 80, yet it is taken: setHScale does not clamp to the
        // bounds.
        QCOMPARE(m_host->hScale(), 100.0f);
    }

    void settingThePanelAgainMovesOnce()
    {
        // init has already set this panel. A second connection of requestMoveAxis would move the
        // bar twice, to 1400.
        m_host->setAxisPanel(m_panel);
        bar()->setValue(1000);
        emit m_panel->requestMoveAxis(200);
        QCOMPARE(bar()->value(), 1200);
    }

    void boundsAreOnlyStored()
    {
        QCOMPARE(m_host->minHScale(), 20.0f);
        QCOMPARE(m_host->maxHScale(), 80.0f);
        QCOMPARE(m_host->minVScale(), 1.0f);
        QCOMPARE(m_host->maxVScale(), 4.0f);
        // A container without a panel has to accept a scroll request and report time 0.
        AxisContainer empty;
        empty.scrollToTime(100);
        QCOMPARE(empty.scrollTime(), 0);
    }
};

// QTEST_MAIN supplies the application object that widgets need. The moc include below is required
// because the Q_OBJECT class is declared in a source file.
QTEST_MAIN(TestAxisContainer)
#include "tst_axiscontainer.moc"
