/*
 * Sends hand-made wheel events to a WheelCaptureFrame and checks that each is accepted and
 * reported by one onWheel signal with an orientation and a signed step count.
 */
#include "Frames/start/wheelcaptureframe.h"

#include <QApplication>
#include <QSignalSpy>
#include <QWheelEvent>
#include <QtTest>

class TestWheelCaptureFrame : public QObject {
    Q_OBJECT

private slots:
    void steps_data();
    void steps();
};

void TestWheelCaptureFrame::steps_data()
{
    QTest::addColumn<QPoint>("angleDelta");
    QTest::addColumn<int>("orientation");
    QTest::addColumn<int>("step");
    // A step is 120 units of angleDelta and keeps its sign: 240 gives 2, -360 gives -3.
    QTest::newRow("240 up") << QPoint(0, 240) << int(Qt::Vertical) << 2;
    QTest::newRow("120 down") << QPoint(0, -120) << int(Qt::Vertical) << -1;
    // Less than a full step gives 0, yet steps() still expects the signal to be emitted.
    QTest::newRow("small touchpad") << QPoint(0, 60) << int(Qt::Vertical) << 0;
    QTest::newRow("horizontal") << QPoint(-360, 0) << int(Qt::Horizontal) << -3;
}

void TestWheelCaptureFrame::steps()
{
    QFETCH(QPoint, angleDelta);
    QFETCH(int, orientation);
    QFETCH(int, step);
    QWidget parent;
    auto* frame = new WheelCaptureFrame(&parent);
    frame->resize(100, 30);
    QSignalSpy spy(frame, &WheelCaptureFrame::onWheel);
    const QPointF at(10, 10);
    QWheelEvent event(at, frame->mapToGlobal(at.toPoint()), QPoint(), angleDelta, Qt::NoButton,
                      Qt::NoModifier, Qt::NoScrollPhase, false);
    // Events start out accepted, so without this the isAccepted() check would pass even if nothing
    // handled the event.
    event.ignore();
    QApplication::sendEvent(frame, &event);
    QVERIFY(event.isAccepted());
    QCOMPARE(spy.count(), 1);
    QCOMPARE(spy.at(0).at(0).toInt(), orientation);
    QCOMPARE(spy.at(0).at(1).toInt(), step);
}

QTEST_MAIN(TestWheelCaptureFrame)
#include "tst_wheelcaptureframe.moc"
