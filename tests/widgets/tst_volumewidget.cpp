// The volume popup's slider, label, wheel rule and focus behaviour.

#include "widgets/volumewidget.h"

#include <QApplication>
#include <QLabel>
#include <QPointer>
#include <QStyle>
#include <QSignalSpy>
#include <QSlider>
#include <QTest>

namespace {

QSlider* slider(const VolumeWidget& popup)
{
    return popup.findChild<QSlider*>(QStringLiteral("volumeSlider"));
}

QString label(const VolumeWidget& popup)
{
    return popup.findChild<QLabel*>(QStringLiteral("labelVolumeSize"))->text();
}

// delta is in the units of QWheelEvent, 120 to a usual notch, and at is in the target's own
// coordinates. The event is handled before this returns, so callers can check the volume right
// away.
void turn(QWidget* target, int delta, QPoint at = QPoint(5, 5))
{
    QWheelEvent event(at, target->mapToGlobal(at), QPoint(), QPoint(0, delta), Qt::NoButton,
                      Qt::NoModifier, Qt::NoScrollPhase, false);
    QApplication::sendEvent(target, &event);
}

struct ShownPopup {
    ShownPopup()
    {
        popup.show();
        exposed = QTest::qWaitForWindowExposed(&popup);
    }
    VolumeWidget popup;
    bool exposed = false;
};

} // namespace

class TestVolumeWidget : public QObject {
    Q_OBJECT

private slots:
    void startsAtAQuarter();
    void wheelUpGoesBeyondTheSlider();
    void wheelDownStopsAtZero();
    void lessThanANotchChangesNothing();
    void wheelOverTheSliderFollowsThePopupRule();
    void wheelOutsideThePopupIsIgnored();
    void setVolumeFollowsQuietly();
    void keysClampAtTheEnds_data();
    void keysClampAtTheEnds();
    void sliderMovesApplyTheVolume();
    void anyButtonSetsTheSliderWhereClicked_data();
    void anyButtonSetsTheSliderWhereClicked();
    void losingFocusHidesThePopup();
    void applicationStyleOutlivesThePopup();
};

void TestVolumeWidget::startsAtAQuarter()
{
    VolumeWidget popup;
    QCOMPARE(popup.volume(), 25);
    QCOMPARE(label(popup), QStringLiteral("25%"));
    QCOMPARE(slider(popup)->value(), 25);
    QCOMPARE(slider(popup)->maximum(), 100);
    QCOMPARE(slider(popup)->singleStep(), 5);
    QCOMPARE(popup.size(), QSize(35, 113));
    QVERIFY(popup.windowFlags() & Qt::FramelessWindowHint);
    QCOMPARE(popup.windowType(), Qt::Tool);
}

void TestVolumeWidget::wheelUpGoesBeyondTheSlider()
{
    ShownPopup shown;
    QVERIFY(shown.exposed);
    VolumeWidget& popup = shown.popup;
    popup.applyVolume(100);
    QSignalSpy changed(&popup, &VolumeWidget::volumeChanged);
    turn(&popup, 120);
    // One notch adds 5, which takes the volume past the slider's maximum of 100; the slider stays
    // at its end while volume and label go on.
    QCOMPARE(popup.volume(), 105);
    QCOMPARE(label(popup), QStringLiteral("105%"));
    QCOMPARE(slider(popup)->value(), 100);
    QCOMPARE(changed.count(), 1);
    QCOMPARE(changed.first().first().toInt(), 105);
    // Sixty more notches would lead to 105 + 60 * 5 = 405. The limit of 300 is reached after 39,
    // and the rest must change nothing.
    for (int i = 0; i < 60; ++i)
        turn(&popup, 120);
    QCOMPARE(popup.volume(), 300);
    QCOMPARE(label(popup), QStringLiteral("300%"));
}

void TestVolumeWidget::wheelDownStopsAtZero()
{
    ShownPopup shown;
    QVERIFY(shown.exposed);
    shown.popup.applyVolume(5);
    // Two notches from 5 would lead to 5 - 10 = -5, so the volume has to be held at 0.
    turn(&shown.popup, -240);
    QCOMPARE(shown.popup.volume(), 0);
    QCOMPARE(slider(shown.popup)->value(), 0);
}

void TestVolumeWidget::lessThanANotchChangesNothing()
{
    ShownPopup shown;
    QVERIFY(shown.exposed);
    // One unit short of a notch upwards, then half a notch downwards: neither may move the volume
    // or the slider.
    turn(&shown.popup, 119);
    turn(&shown.popup, -60);
    QCOMPARE(shown.popup.volume(), 25);
    QCOMPARE(slider(shown.popup)->value(), 25);
}

void TestVolumeWidget::wheelOverTheSliderFollowsThePopupRule()
{
    ShownPopup shown;
    QVERIFY(shown.exposed);
    shown.popup.applyVolume(100);
    // The slider is already at its maximum and could not rise by itself, so 105 shows that the
    // popup's rule was applied to an event sent to its child.
    turn(slider(shown.popup), 120, QPoint(5, 20));
    QCOMPARE(shown.popup.volume(), 105);
    QCOMPARE(slider(shown.popup)->value(), 100);
}

void TestVolumeWidget::wheelOutsideThePopupIsIgnored()
{
    ShownPopup shown;
    QVERIFY(shown.exposed);
    // The popup is 35 pixels wide, so x = 50 lies outside it although the event is still delivered
    // to it.
    turn(&shown.popup, 120, QPoint(50, 5));
    QCOMPARE(shown.popup.volume(), 25);
}

void TestVolumeWidget::setVolumeFollowsQuietly()
{
    VolumeWidget popup;
    QSignalSpy changed(&popup, &VolumeWidget::volumeChanged);
    // 150 is beyond the slider's range: the slider keeps its old 25 and is not pushed to 100. A
    // value it can show, such as 60 below, does move it. Neither call emits volumeChanged.
    popup.setVolume(150);
    QCOMPARE(label(popup), QStringLiteral("150%"));
    QCOMPARE(slider(popup)->value(), 25);
    QCOMPARE(popup.volume(), 150);
    popup.setVolume(60);
    QCOMPARE(slider(popup)->value(), 60);
    QCOMPARE(changed.count(), 0);
}

void TestVolumeWidget::keysClampAtTheEnds_data()
{
    QTest::addColumn<int>("start");
    QTest::addColumn<bool>("up");
    QTest::addColumn<int>("volume");
    QTest::newRow("up at 300") << 300 << true << 300;
    QTest::newRow("down at 0") << 0 << false << 0;
    // These calls step by 1, not by the wheel's 5, and may pass 100 as well.
    QTest::newRow("up at 100") << 100 << true << 101;
}

void TestVolumeWidget::keysClampAtTheEnds()
{
    QFETCH(int, start);
    QFETCH(bool, up);
    QFETCH(int, volume);
    VolumeWidget popup;
    popup.setVolume(start);
    // For a start of 300 the slider still shows the initial 25, so the expected value is read here
    // and not taken from start.
    const int sliderBefore = slider(popup)->value();
    QSignalSpy changed(&popup, &VolumeWidget::volumeChanged);
    up ? popup.increaseVolume() : popup.decreaseVolume();
    QCOMPARE(popup.volume(), volume);
    // The signal comes once even at an end, where the volume does not change.
    QCOMPARE(changed.count(), 1);
    QCOMPARE(slider(popup)->value(), sliderBefore);
}

void TestVolumeWidget::sliderMovesApplyTheVolume()
{
    VolumeWidget popup;
    QSignalSpy changed(&popup, &VolumeWidget::volumeChanged);
    slider(popup)->setValue(70);
    QCOMPARE(popup.volume(), 70);
    QCOMPARE(label(popup), QStringLiteral("70%"));
    QCOMPARE(changed.count(), 1);
}

void TestVolumeWidget::anyButtonSetsTheSliderWhereClicked_data()
{
    QTest::addColumn<int>("button");
    QTest::newRow("left") << int(Qt::LeftButton);
    QTest::newRow("right") << int(Qt::RightButton);
    QTest::newRow("middle") << int(Qt::MiddleButton);
}

void TestVolumeWidget::anyButtonSetsTheSliderWhereClicked()
{
    QFETCH(int, button);
    ShownPopup shown;
    QVERIFY(shown.exposed);
    QSlider* volumeSlider = slider(shown.popup);
    // The top of the slider is its maximum. Starting from 25, this click has to raise the volume
    // and the next one, on the last pixel row, to lower it; the loose limits leave room for how
    // pixels map to values.
    QTest::mouseClick(volumeSlider, Qt::MouseButton(button), Qt::NoModifier,
                      QPoint(volumeSlider->width() / 2, 1));
    QVERIFY2(shown.popup.volume() > 90, qPrintable(QString::number(shown.popup.volume())));
    QTest::mouseClick(volumeSlider, Qt::MouseButton(button), Qt::NoModifier,
                      QPoint(volumeSlider->width() / 2, volumeSlider->height() - 1));
    QVERIFY2(shown.popup.volume() < 10, qPrintable(QString::number(shown.popup.volume())));
}

void TestVolumeWidget::losingFocusHidesThePopup()
{
    ShownPopup shown;
    QVERIFY(shown.exposed);
    // Focus may arrive some time after the window is exposed, so this waits for it.
    QTRY_VERIFY(slider(shown.popup)->hasFocus());
    QFocusEvent focusOut(QEvent::FocusOut, Qt::MouseFocusReason);
    QApplication::sendEvent(slider(shown.popup), &focusOut);
    QVERIFY(!shown.popup.isVisible());
}

void TestVolumeWidget::applicationStyleOutlivesThePopup()
{
    // A QPointer turns null when its object is deleted. QProxyStyle takes ownership of a style
    // passed to it, so a popup that wrapped the application's style that way would destroy it for
    // the whole program.
    QPointer<QStyle> style = QApplication::style();
    QObject* owner = style->parent();
    delete new VolumeWidget;
    QVERIFY(style);
    QCOMPARE(style->parent(), owner);
    QCOMPARE(style->proxy(), style.data());
    QSlider other;
    other.show();
    QVERIFY(QTest::qWaitForWindowExposed(&other));
    QCOMPARE(other.grab().isNull(), false);
}

QTEST_MAIN(TestVolumeWidget)
#include "tst_volumewidget.moc"
