// The seek slider's hover, click, wheel, enter and leave reports.

#include "widgets/trackslider.h"

#include <QApplication>
#include <QSignalSpy>
#include <QStyleOptionSlider>
#include <QTest>

namespace {

// Puts a slider on screen at a fixed size and range, so that pixel positions have known values: x
// runs from 0 to 299 while the value runs from 0 to 1000.
struct ShownSlider {
    ShownSlider()
    {
        slider.setRange(0, 1000);
        slider.resize(300, 20);
        slider.move(40, 100);
        slider.show();
        // QVERIFY would merely return from this constructor and let the test run on, so the
        // outcome is kept for the test to check itself.
        exposed = QTest::qWaitForWindowExposed(&slider);
    }

    void move(int x)
    {
        const QPoint local(x, 10);
        // No button is held, which makes this a hover and not a drag. The event goes straight to
        // the slider, so the real cursor plays no part.
        QMouseEvent event(QEvent::MouseMove, local, slider.mapToGlobal(local), Qt::NoButton,
                          Qt::NoButton, Qt::NoModifier);
        QApplication::sendEvent(&slider, &event);
    }

    QRect handle()
    {
        QStyleOptionSlider option;
        // QSlider keeps its own initStyleOption protected, so the fields the style needs to place
        // the handle are filled in here by hand.
        option.initFrom(&slider);
        option.minimum = slider.minimum();
        option.maximum = slider.maximum();
        option.sliderPosition = slider.sliderPosition();
        option.sliderValue = slider.value();
        option.orientation = Qt::Horizontal;
        return slider.style()->subControlRect(QStyle::CC_Slider, &option, QStyle::SC_SliderHandle,
                                              &slider);
    }

    TrackSlider slider;
    bool exposed = false;
};

} // namespace

class TestTrackSlider : public QObject {
    Q_OBJECT

private slots:
    void isHorizontalAndTracksTheMouse();
    void hoverReportsValueAndTipPoint_data();
    void hoverReportsValueAndTipPoint();
    void clickOnTheGrooveJumps();
    void clickOnTheHandleDrags();
    void rightClickIsTheSlidersOwn();
    void wheelReportsNotches_data();
    void wheelReportsNotches();
    void enterAndLeave();
};

void TestTrackSlider::isHorizontalAndTracksTheMouse()
{
    TrackSlider slider;
    QCOMPARE(slider.orientation(), Qt::Horizontal);
    QVERIFY(slider.hasMouseTracking());
}

void TestTrackSlider::hoverReportsValueAndTipPoint_data()
{
    QTest::addColumn<int>("x");
    QTest::addColumn<int>("value");
    QTest::newRow("left end") << 0 << 0;
    // The last pixel, 299 of a width of 300, must give the full maximum and not 1000 * 299 / 300 =
    // 996.
    QTest::newRow("right end") << 299 << 1000;
}

void TestTrackSlider::hoverReportsValueAndTipPoint()
{
    QFETCH(int, x);
    QFETCH(int, value);
    ShownSlider shown;
    QVERIFY(shown.exposed);
    QSignalSpy hover(&shown.slider, &TrackSlider::onHover);
    shown.move(x);
    QCOMPARE(hover.count(), 1);
    const QList<QVariant> arguments = hover.takeFirst();
    QCOMPARE(arguments.at(0).toInt(), x);
    QCOMPARE(arguments.at(1).toInt(), value);
    const QPoint globalMouse = shown.slider.mapToGlobal(QPoint(x, 10));
    const int sliderTop = shown.slider.mapToGlobal(QPoint(0, 0)).y();
    // The tip point is 25 pixels left of the mouse and 40 above the slider's top edge, in global
    // coordinates. Its height comes from the slider and not from the mouse's y of 10. For x = 299
    // it lies 274 pixels right of the slider's left edge.
    QCOMPARE(arguments.at(2).toPoint(), QPoint(globalMouse.x() - 25, sliderTop - 40));
    QCOMPARE(arguments.at(3).toPoint(), QPoint(x, 10));
}

void TestTrackSlider::clickOnTheGrooveJumps()
{
    ShownSlider shown;
    QVERIFY(shown.exposed);
    QSignalSpy moved(&shown.slider, &QSlider::sliderMoved);
    QSignalSpy pressed(&shown.slider, &QSlider::sliderPressed);
    QSignalSpy released(&shown.slider, &QSlider::sliderReleased);
    QSignalSpy changed(&shown.slider, &QSlider::valueChanged);
    // At value 0 the handle sits at the left end, so pixel 299 is on the groove.
    QTest::mouseClick(&shown.slider, Qt::LeftButton, Qt::NoModifier, QPoint(299, 10));
    QCOMPARE(shown.slider.value(), 1000);
    QCOMPARE(changed.count(), 1);
    QCOMPARE(moved.count(), 1);
    QCOMPARE(moved.first().first().toInt(), 1000);
    QCOMPARE(pressed.count(), 1);
    // The jump reports a press but starts no drag, so there is nothing for the release to end.
    QCOMPARE(released.count(), 0);
    QVERIFY(!shown.slider.isSliderDown());
}

void TestTrackSlider::clickOnTheHandleDrags()
{
    ShownSlider shown;
    QVERIFY(shown.exposed);
    const QPoint onHandle = shown.handle().center();
    QTest::mousePress(&shown.slider, Qt::LeftButton, Qt::NoModifier, onHandle);
    QVERIFY(shown.slider.isSliderDown());
    // A press on the handle must grab it where it is; a jump to the pressed pixel could change the
    // value.
    QCOMPARE(shown.slider.value(), 0);
    QTest::mouseRelease(&shown.slider, Qt::LeftButton, Qt::NoModifier, onHandle);
    QVERIFY(!shown.slider.isSliderDown());
}

void TestTrackSlider::rightClickIsTheSlidersOwn()
{
    ShownSlider shown;
    QVERIFY(shown.exposed);
    QSignalSpy pressed(&shown.slider, &QSlider::sliderPressed);
    // The same spot as in clickOnTheGrooveJumps, where the left button does emit sliderPressed.
    QTest::mouseClick(&shown.slider, Qt::RightButton, Qt::NoModifier, QPoint(299, 10));
    QCOMPARE(pressed.count(), 0);
}

void TestTrackSlider::wheelReportsNotches_data()
{
    QTest::addColumn<int>("delta");
    QTest::addColumn<int>("step");
    QTest::newRow("up") << 120 << 1;
    QTest::newRow("down") << -120 << -1;
    QTest::newRow("two notches") << 240 << 2;
}

void TestTrackSlider::wheelReportsNotches()
{
    QFETCH(int, delta);
    QFETCH(int, step);
    TrackSlider slider;
    slider.setRange(0, 1000);
    slider.setValue(500);
    QSignalSpy wheel(&slider, &TrackSlider::onWheel);
    QWheelEvent event(QPointF(5, 5), QPointF(5, 5), QPoint(), QPoint(0, delta), Qt::NoButton,
                      Qt::NoModifier, Qt::NoScrollPhase, false);
    QApplication::sendEvent(&slider, &event);
    QCOMPARE(wheel.count(), 1);
    QCOMPARE(wheel.first().at(0).toInt(), int(Qt::Vertical));
    QCOMPARE(wheel.first().at(1).toInt(), step);
    QVERIFY(event.isAccepted());
    // Reporting the notch must not replace the slider's own scrolling. Starting at 500 leaves room
    // both ways, and the comparison below checks the direction: -120 must end under 500.
    QVERIFY(slider.value() != 500);
    QCOMPARE(slider.value() > 500, step > 0);
}

void TestTrackSlider::enterAndLeave()
{
    TrackSlider slider;
    QSignalSpy entered(&slider, &TrackSlider::onEnter);
    QSignalSpy left(&slider, &TrackSlider::onLeave);
    QEvent enter(QEvent::Enter);
    QApplication::sendEvent(&slider, &enter);
    QEvent leave(QEvent::Leave);
    QApplication::sendEvent(&slider, &leave);
    QCOMPARE(entered.count(), 1);
    QCOMPARE(left.count(), 1);
}

QTEST_MAIN(TestTrackSlider)
#include "tst_trackslider.moc"
