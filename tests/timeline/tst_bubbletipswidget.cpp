// Bubble geometry: the body inset and the arrow for every side.
#include "timeline/bubbletipswidget.h"

#include <QtTest>

// Checks where the bubble puts its body and arrow, first as geometry and then as painted pixels,
// on a widget of 200 by 60. Sides are 1 left, 2 top, 3 right and 4 bottom, and the position is a
// fraction of that side's length. The side numbers 0 and 5 give three null points instead of an
// arrow.
class TestBubbleTipsWidget : public QObject {
    Q_OBJECT

private slots:
    void arrow_data()
    {
        QTest::addColumn<int>("side");
        QTest::addColumn<double>("position");
        QTest::addColumn<QPolygonF>("expected");
        QTest::newRow("top at the middle")
            << 2 << 0.5 << QPolygonF({QPointF(95, 6), QPointF(100, 1), QPointF(105, 6)});
        // The tip lies at 0.75 × 200 = 150 and the base reaches 5 to either side, from 145 to 155.
        QTest::newRow("defaults") << 4 << 0.75
                                  << QPolygonF({QPointF(145, 54), QPointF(150, 55), QPointF(155, 54)});
        QTest::newRow("left") << 1 << 0.5 << QPolygonF({QPointF(6, 25), QPointF(1, 30), QPointF(6, 35)});
        QTest::newRow("right")
            << 3 << 0.5 << QPolygonF({QPointF(194, 25), QPointF(195, 30), QPointF(194, 35)});
        QTest::newRow("side 0") << 0 << 0.5 << QPolygonF({QPointF(), QPointF(), QPointF()});
        QTest::newRow("side 5") << 5 << 0.5 << QPolygonF({QPointF(), QPointF(), QPointF()});
    }

    void arrow()
    {
        QFETCH(int, side);
        QFETCH(double, position);
        QFETCH(QPolygonF, expected);
        BubbleTipsWidget bubble;
        bubble.resize(200, 60);
        bubble.setArrow(side, position);
        QCOMPARE(bubble.arrowPolygon(), expected);
        // An inset of 6 on each side leaves 200 - 12 = 188 by 60 - 12 = 48, whatever side the
        // arrow is on.
        QCOMPARE(bubble.bodyRect(), QRectF(6, 6, 188, 48));
    }

    void defaults()
    {
        BubbleTipsWidget bubble;
        QCOMPARE(bubble.backgroundColor(), QColor(0, 0, 0, 255));
        QCOMPARE(bubble.arrowSide(), 4);
        QCOMPARE(bubble.arrowPosition(), 0.75);
        QVERIFY(bubble.testAttribute(Qt::WA_TranslucentBackground));
        QVERIFY(bubble.windowFlags() & Qt::FramelessWindowHint);
    }

    void contentMargins()
    {
        BubbleTipsWidget bubble;
        bubble.setContentMargins(4, 2);
        // The same 6 is added to the given margins: 4 + 6 = 10 and 2 + 6 = 8.
        QCOMPARE(bubble.contentsMargins(), QMargins(10, 8, 10, 8));
    }

    void paintsBodyOnlyForUnknownSide()
    {
        BubbleTipsWidget bubble;
        bubble.resize(200, 60);
        bubble.setBackgroundColor(48, 49, 51, 255);
        bubble.setArrow(2, 0.5);
        QImage withArrow = bubble.grab().toImage();
        // The point (100, 3) lies between the arrow's tip at y 1 and the body's top at y 6, so it
        // is painted only with an arrow.
        QCOMPARE(withArrow.pixelColor(100, 3).alpha(), 255);
        QCOMPARE(withArrow.pixelColor(100, 30), QColor(48, 49, 51));
        bubble.setArrow(0, 0.5);
        const QImage bodyOnly = bubble.grab().toImage();
        QCOMPARE(bodyOnly.pixelColor(100, 3).alpha(), 0);
    }
};

QTEST_MAIN(TestBubbleTipsWidget)
#include "tst_bubbletipswidget.moc"
