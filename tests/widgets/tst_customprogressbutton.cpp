/*
 * Drives a transfer indicator through its states and checks what it shows, then checks its
 * progress bar alone by the pixels it paints. Small helpers look up the button's child widgets,
 * and two predicates combine them with the transfer state into one answer each: everything moving,
 * or everything at rest. The tests change the state or the progress and then ask for one of these
 * answers. The return to rest after 100 percent comes from the event loop, so tests that depend on
 * it have to keep that loop running.
 */
#include "widgets/customprogressbar.h"
#include "widgets/customprogressbutton.h"

#include <QLabel>
#include <QMovie>
#include <QPointer>
#include <QtTest>

namespace {

// The label is found by its object name, so the name has to match the one the button sets;
// findChild() returns null for an unknown name.
QLabel* picture(const CustomProgressButton& button)
{
    return button.findChild<QLabel*>("pictureLabel");
}

QLabel* animation(const CustomProgressButton& button)
{
    return button.findChild<QLabel*>("animationLabel");
}

CustomProgressBar* bar(const CustomProgressButton& button)
{
    return button.findChild<CustomProgressBar*>();
}

// Uses isHidden(), not isVisible(): the button is never shown in these tests, and a child of an
// unshown parent is never visible, while isHidden() still tells whether the child itself was
// hidden.
bool animating(const CustomProgressButton& button)
{
    return button.transferState() == CustomProgressButton::Transferring && !animation(button)->isHidden()
           && !bar(button)->isHidden() && picture(button)->isHidden()
           && animation(button)->movie()->state() == QMovie::Running;
}

// Not the plain negation of animating(): if the parts disagree, say a hidden animation whose movie
// still runs, both return false and either check fails.
bool still(const CustomProgressButton& button)
{
    return button.transferState() != CustomProgressButton::Transferring && animation(button)->isHidden()
           && bar(button)->isHidden() && !picture(button)->isHidden()
           && animation(button)->movie()->state() == QMovie::NotRunning;
}

} // namespace

// The transfer indicator: its states, its return to idle and the geometry of its parts.
class TestCustomProgressButton : public QObject {
    Q_OBJECT

private slots:
    void startsAnimated();
    void progressBelowHundredAnimates();
    void hundredGoesIdleASecondLater();
    void laterCallsAnimateAgain();
    void destroyedWithPendingReturn();
    void picturesOfTheKind_data();
    void picturesOfTheKind();
    void partsArePlaced();
    void barPaintsItsShare();
};

void TestCustomProgressButton::startsAnimated()
{
    CustomProgressButton button(CustomProgressButton::Upload);
    QVERIFY(animating(button));
    QCOMPARE(button.focusPolicy(), Qt::NoFocus);
    QCOMPARE(bar(button)->height(), 4);
    QVERIFY(!bar(button)->isTextVisible());
}

void TestCustomProgressButton::progressBelowHundredAnimates()
{
    CustomProgressButton button(CustomProgressButton::Download);
    button.setTransferState(CustomProgressButton::Done);
    QVERIFY(still(button));
    // A negative progress does not start the animation; the state set before stays. The next call,
    // with 40, does leave Done.
    button.setProgress(-3);
    QVERIFY(still(button));
    button.setProgress(40);
    QVERIFY(animating(button));
    QCOMPARE(button.progress(), 40);
}

void TestCustomProgressButton::hundredGoesIdleASecondLater()
{
    CustomProgressButton button(CustomProgressButton::Upload);
    button.setProgress(100);
    QCOMPARE(button.progress(), 100);
    // Reaching 100 does not stop the animation at once; the button keeps moving until the delayed
    // return.
    QVERIFY(animating(button));
    // Repeats the check while events are processed, for up to five seconds by default, which
    // leaves room for the one second return.
    QTRY_VERIFY(still(button));
    QCOMPARE(button.transferState(), int(CustomProgressButton::Done));
}

void TestCustomProgressButton::laterCallsAnimateAgain()
{
    CustomProgressButton button(CustomProgressButton::Upload);
    button.setTransferState(CustomProgressButton::Done);
    button.setProgress(100);
    // Falling back to 50 does not cancel the return that 100 has started, so the button comes to
    // rest although its progress is below 100.
    button.setProgress(50);
    QVERIFY(animating(button));
    // The pending return still fires.
    QTRY_VERIFY(still(button));
    button.setProgress(60);
    QVERIFY(animating(button));
}

void TestCustomProgressButton::destroyedWithPendingReturn()
{
    QPointer<CustomProgressButton> button = new CustomProgressButton(CustomProgressButton::Upload);
    button->setProgress(100);
    delete button;
    // Waits past the one second return, so that a callback still bound to the deleted button would
    // run within this test.
    QTest::qWait(1200);
    QVERIFY(button.isNull());
}

void TestCustomProgressButton::picturesOfTheKind_data()
{
    QTest::addColumn<int>("kind");
    QTest::addColumn<QString>("still");
    QTest::addColumn<QString>("moving");

    QTest::newRow("upload") << 1 << ":/icons/uploadfile.png" << ":/icons/uploadfile.gif";
    QTest::newRow("download") << 2 << ":/icons/downloadfile.png" << ":/icons/downloadfile.gif";
    // The kind is a plain int, and 7 falls back to the download pictures.
    QTest::newRow("any other kind") << 7 << ":/icons/downloadfile.png" << ":/icons/downloadfile.gif";
}

void TestCustomProgressButton::picturesOfTheKind()
{
    QFETCH(int, kind);
    QFETCH(QString, still);
    QFETCH(QString, moving);
    CustomProgressButton button(kind);
    // Converted to images because QPixmap has no comparison of its own, while QImage compares
    // pixels.
    QCOMPARE(picture(button)->pixmap(Qt::ReturnByValue).toImage(), QPixmap(still).toImage());
    QCOMPARE(animation(button)->movie()->fileName(), moving);
    QVERIFY(animation(button)->movie()->isValid());
}

void TestCustomProgressButton::partsArePlaced()
{
    CustomProgressButton button(CustomProgressButton::Upload);
    button.setButtonSize(60, 24);
    QCOMPARE(button.size(), QSize(60, 24));
    // The picture is centred: (60 - 18) / 2 = 21 and (24 - 18) / 2 = 3.
    QCOMPARE(picture(button)->geometry(), QRect(21, 3, 18, 18));
    // Centred across, (60 - 14) / 2 = 23, but held near the top at 1 so that it ends above the bar
    // at 18.
    QCOMPARE(animation(button)->geometry(), QRect(23, 1, 14, 14));
    // The bar leaves 5 pixels on either side, 60 - 10 = 50, and ends at 22, two pixels above the
    // lower edge.
    QCOMPARE(bar(button)->geometry(), QRect(5, 18, 50, 4));
}

void TestCustomProgressButton::barPaintsItsShare()
{
    CustomProgressBar progress;
    progress.setRadius(2, 2);
    progress.setRange(0, 100);
    progress.setValue(50);
    progress.resize(100, 8);
    QImage image(progress.size(), QImage::Format_ARGB32);
    // A new QImage holds undefined pixels, and render() paints over what is there, so the image is
    // cleared before each pass.
    image.fill(Qt::transparent);
    progress.render(&image);
    const QColor chunk(0, 177, 234);
    // At 50 of 100 the filled part covers about the left half of the 100 pixels: 25 lies in it, 75
    // does not.
    QCOMPARE(image.pixelColor(25, 4), chunk);
    QVERIFY(image.pixelColor(75, 4) != chunk);

    // Minimum equal to maximum leaves no span to take a share of; the bar then paints no filled
    // part at 25.
    progress.setRange(0, 0);
    image.fill(Qt::transparent);
    progress.render(&image);
    QVERIFY(image.pixelColor(25, 4) != chunk);
}

QTEST_MAIN(TestCustomProgressButton)
#include "tst_customprogressbutton.moc"
