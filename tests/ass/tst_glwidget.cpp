/*
 * Drives a GLWidget with synthetic mouse events and setters, then checks the signals it emits, the
 * region it stores and the pixels it paints. For each test, init() builds a new 400 by 300 widget
 * on a flat dark background, with a SignalLog that writes signals down as text, so a test can
 * compare a whole sequence at once. Two coordinate systems meet here: pixels with y down, and view
 * coordinates with y up, where -1 to 1 spans the widget. Many expected values come from
 * viewFromPixel() and pixelFromView(), which are checked against fixed tables.
 */
#include "ass/glwidget.h"

#include <QApplication>
#include <QMouseEvent>
#include <QSignalSpy>
#include <QToolTip>
#include <QtTest>

namespace {

// A dark grey that none of the handle colours comes near, so an unpainted pixel is easy to tell.
const QRgb kBackground = qRgb(40, 40, 40);

// Every signal of the widget as text, in the order they came.
class SignalLog
{
public:
    // The lambdas keep this object's address and stay connected for as long as the widget lives,
    // so the widget must not emit after the log is gone.
    explicit SignalLog(GLWidget& widget)
    {
        QObject::connect(&widget, &GLWidget::xRotationChanged,
                         [this](int a) { entries << QStringLiteral("x %1").arg(a); });
        QObject::connect(&widget, &GLWidget::yRotationChanged,
                         [this](int a) { entries << QStringLiteral("y %1").arg(a); });
        QObject::connect(&widget, &GLWidget::zRotationChanged,
                         [this](float a) { entries << QStringLiteral("z %1").arg(a); });
        QObject::connect(&widget, &GLWidget::positionChanged, [this](float x, float y) {
            entries << QStringLiteral("position %1 %2").arg(x).arg(y);
        });
        QObject::connect(&widget, &GLWidget::originChanged, [this](float x, float y) {
            entries << QStringLiteral("origin %1 %2").arg(x).arg(y);
        });
        QObject::connect(&widget, &GLWidget::scaleChanged, [this](float x, float y) {
            entries << QStringLiteral("scale %1 %2").arg(x).arg(y);
        });
        QObject::connect(&widget, &GLWidget::move, [this](float a, float b, float c, float d) {
            entries << QStringLiteral("move %1 %2 %3 %4").arg(a).arg(b).arg(c).arg(d);
        });
    }
    QStringList entries;
};

QString viewText(const QString& name, const QPoint& pixel, const QSize& size)
{
    const QPointF view = GLWidget::viewFromPixel(pixel, size);
    // Narrowed to float because the signals carry floats; both texts are then formatted from the
    // same value.
    return QStringLiteral("%1 %2 %3").arg(name).arg(float(view.x())).arg(float(view.y()));
}

// Here button is the one that caused the event, and held is the set still down afterwards. So a
// move passes no button, and a release leaves the released button out of held. sendEvent()
// delivers at once, so the effect can be checked on the next line, without an event loop and
// without showing the widget.
void mouse(GLWidget& widget, QEvent::Type type, const QPoint& pos, Qt::MouseButton button,
           Qt::MouseButtons held)
{
    QMouseEvent event(type, pos, widget.mapToGlobal(pos), button, held, Qt::NoModifier);
    QApplication::sendEvent(&widget, &event);
}

void press(GLWidget& widget, const QPoint& pos)
{
    mouse(widget, QEvent::MouseButtonPress, pos, Qt::LeftButton, Qt::LeftButton);
}

void moveTo(GLWidget& widget, const QPoint& pos, bool held = true)
{
    mouse(widget, QEvent::MouseMove, pos, Qt::NoButton, held ? Qt::LeftButton : Qt::NoButton);
}

void release(GLWidget& widget, const QPoint& pos)
{
    mouse(widget, QEvent::MouseButtonRelease, pos, Qt::LeftButton, Qt::NoButton);
}

void doubleClick(GLWidget& widget, const QPoint& pos)
{
    mouse(widget, QEvent::MouseButtonDblClick, pos, Qt::LeftButton, Qt::LeftButton);
}

void enter(GLWidget& widget)
{
    // Tells the widget that the pointer has come in, wherever the real pointer is.
    QEvent event(QEvent::Enter);
    QApplication::sendEvent(&widget, &event);
}

QImage grabbed(GLWidget& widget)
{
    // Painting happens inside grab(), so a call also brings about whatever the widget does only
    // while it paints. RGB32 has no transparency, so pixels compare directly with qRgb() values.
    return widget.grab().toImage().convertToFormat(QImage::Format_RGB32);
}

// The tolerance applies to each channel on its own and absorbs small blending differences.
bool isColour(QRgb pixel, QRgb expected, int tolerance = 8)
{
    return std::abs(qRed(pixel) - qRed(expected)) <= tolerance
           && std::abs(qGreen(pixel) - qGreen(expected)) <= tolerance
           && std::abs(qBlue(pixel) - qBlue(expected)) <= tolerance;
}

// Thin antialiased lines: some pixel within one of the point.
template <typename Test>
bool anyNear(const QImage& image, const QPoint& point, Test test)
{
    // Searches the 3 by 3 block around the point, which must therefore lie at least one pixel
    // inside the image.
    for (int dy = -1; dy <= 1; ++dy)
        for (int dx = -1; dx <= 1; ++dx)
            if (test(image.pixel(point + QPoint(dx, dy))))
                return true;
    return false;
}

bool isCyan(QRgb pixel)
{
    return qRed(pixel) < 60 && qGreen(pixel) > 200 && qBlue(pixel) > 200;
}

bool isWhitish(QRgb pixel)
{
    return qRed(pixel) > 180 && qGreen(pixel) > 180 && qBlue(pixel) > 180;
}

// Loose enough for thin lines: pure red covering half a pixel over the background gives about
// (148, 20, 20), which passes, while the background itself fails on red.
bool isReddish(QRgb pixel)
{
    return qRed(pixel) > 90 && qGreen(pixel) < 50 && qBlue(pixel) < 50;
}

} // namespace

class TestGLWidget : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void sizes();
    void viewFromPixel_data();
    void viewFromPixel();
    void pixelFromView_data();
    void pixelFromView();
    void cursorPerMode();
    void locateDoubleClick();
    void doubleClickElsewhereOnlyTracksPointer_data();
    void doubleClickElsewhereOnlyTracksPointer();
    void locateCrosshairAndTooltip();
    void positionDragCarriesCoincidentOrigin();
    void positionDragLeavesSeparateOrigin();
    void originDrag();
    void zRotationDrag();
    void zRotationSuspendedNearOrigin();
    void xyRotationDrag_data();
    void xyRotationDrag();
    void xyRotationNeedsLeftButton();
    void scaleDrag();
    void movePoints();
    void movePointsIgnorePixelZero();
    void movePointsStayPixelsOnResize();
    void dropLastMovePoint();
    void regionDrags();
    void rotationSlots();
    void tagValuesEmitNothing();
    void offsetAndOriginSetters();
    void positionTaggedFlag();
    void resetKeepsModeAndRegion();
    void paintsPositionHandle();
    void paintsOriginHandleWhenApart();
    void handlesFollowResize();
    void paintsRotationRing();
    void ringGrowsWithPositionToOrigin();
    void paintsRotationGrid();
    void paintsScaleBars();
    void paintsMovePoints();
    void paintsRegion();
    void paintsImageStretched();

private:
    GLWidget* widget = nullptr;
    SignalLog* log = nullptr;
};

void TestGLWidget::init()
{
    widget = new GLWidget;
    widget->resize(400, 300);
    // One flat colour, so stretching the small image over the widget cannot change any pixel
    // value.
    QImage background(40, 30, QImage::Format_RGB32);
    background.fill(kBackground);
    widget->setImage(background);
    // Attached last, so signals from setting up the widget would not show in the log.
    log = new SignalLog(*widget);
}

void TestGLWidget::cleanup()
{
    // The log goes first, and nothing is sent to the widget between the two deletions.
    delete log;
    delete widget;
}

void TestGLWidget::sizes()
{
    QCOMPARE(widget->sizeHint(), QSize(400, 400));
    QCOMPARE(widget->minimumSizeHint(), QSize(50, 50));
    // Without tracking, Qt sends moves only while a button is down, and hovering and the crosshair
    // need them at other times.
    QVERIFY(widget->hasMouseTracking());
    QCOMPARE(widget->focusPolicy(), Qt::StrongFocus);
    QCOMPARE(widget->toolMode(), 0);
}

void TestGLWidget::viewFromPixel_data()
{
    QTest::addColumn<QSize>("size");
    QTest::addColumn<QPoint>("pixel");
    QTest::addColumn<QPointF>("view");
    // The centre is ((w - 1) / 2, (h - 1) / 2) truncated.
    QTest::newRow("centre") << QSize(400, 300) << QPoint(199, 149) << QPointF(0, 0);
    // The centre pixel is (199, 149), so the left edge maps to -0.995 and the top to about 0.993,
    // not quite to the full range.
    QTest::newRow("top left") << QSize(400, 300) << QPoint(0, 0)
                              << QPointF(-199 * 2.0 / 400, 149 * 2.0 / 300);
    // On this side the range is reached exactly: 200 * 2 / 400 is 1 and -150 * 2 / 300 is -1.
    QTest::newRow("bottom right") << QSize(400, 300) << QPoint(399, 299)
                                  << QPointF(200 * 2.0 / 400, -150 * 2.0 / 300);
    QTest::newRow("odd size centre") << QSize(301, 201) << QPoint(150, 100) << QPointF(0, 0);
    // The centre is (49, 49), and 100 pixels to the left and down give (-2, -2). Points outside
    // the widget are converted, not clamped.
    QTest::newRow("outside") << QSize(100, 100) << QPoint(-51, 149) << QPointF(-2, -2);
}

void TestGLWidget::viewFromPixel()
{
    QFETCH(QSize, size);
    QFETCH(QPoint, pixel);
    QFETCH(QPointF, view);
    const QPointF result = GLWidget::viewFromPixel(pixel, size);
    // Compared as floats, the precision in which the signals carry view coordinates.
    QCOMPARE(float(result.x()), float(view.x()));
    QCOMPARE(float(result.y()), float(view.y()));
}

void TestGLWidget::pixelFromView_data()
{
    QTest::addColumn<QSize>("size");
    QTest::addColumn<QPointF>("view");
    QTest::addColumn<QPoint>("pixel");
    // View zero lands on pixel (200, 150), while viewFromPixel() calls (199, 149) the centre. The
    // two are not exact inverses: at this size a round trip ends one pixel further right and down.
    QTest::newRow("centre") << QSize(400, 300) << QPointF(0, 0) << QPoint(200, 150);
    QTest::newRow("bottom centre") << QSize(400, 300) << QPointF(0, -1) << QPoint(200, 300);
    QTest::newRow("top left") << QSize(400, 300) << QPointF(-1, 1) << QPoint(0, 0);
    // x is (0.5 + 1) / 2 * 300 = 225. y is turned over: (1 - 0.5) / 2 * 200 = 50.
    QTest::newRow("quarter") << QSize(300, 200) << QPointF(0.5, 0.5) << QPoint(225, 50);
    // 1.1 * 150.5 is 165.55 and 1.1 * 100.5 is 110.55; the fractions are cut off, not rounded.
    QTest::newRow("truncated") << QSize(301, 201) << QPointF(0.1, -0.1) << QPoint(165, 110);
}

void TestGLWidget::pixelFromView()
{
    QFETCH(QSize, size);
    QFETCH(QPointF, view);
    QFETCH(QPoint, pixel);
    QCOMPARE(GLWidget::pixelFromView(view, size), pixel);
}

void TestGLWidget::cursorPerMode()
{
    widget->setToolMode(5);
    QCOMPARE(widget->toolMode(), 5);
    QCOMPARE(widget->cursor().shape(), Qt::BitmapCursor);
    QCOMPARE(widget->cursor().pixmap().size(), QSize(21, 21));
    // The middle of the 21 by 21 bitmap, so the picked pixel is the one under its centre.
    QCOMPARE(widget->cursor().hotSpot(), QPoint(10, 10));
    // The first pass comes straight from mode 5, so it also checks that the bitmap cursor is taken
    // off again.
    for (int mode : {0, 1, 2, 3, 4, 6}) {
        widget->setToolMode(mode);
        QCOMPARE(widget->cursor().shape(), Qt::ArrowCursor);
    }
}

void TestGLWidget::locateDoubleClick()
{
    widget->setToolMode(0);
    doubleClick(*widget, {100, 200});
    QCOMPARE(log->entries, QStringList({viewText("position", {100, 200}, widget->size())}));
    // The origin went along: mode 1 shows no origin handle at the old place, the bottom centre.
    widget->setToolMode(1);
    const QImage image = grabbed(*widget);
    QVERIFY(isColour(image.pixel(200, 295), kBackground));
    const QPoint handle = GLWidget::pixelFromView(GLWidget::viewFromPixel({100, 200}, {400, 300}),
                                                  {400, 300});
    // Without a position tag the handle stands above its point, so the sample is 5 pixels up. The
    // double conversion above yields (101, 201), the place where the handle is painted.
    QVERIFY(isColour(image.pixel(handle - QPoint(0, 5)), qRgb(255, 0, 0)));
    // Other buttons do nothing.
    mouse(*widget, QEvent::MouseButtonDblClick, {50, 50}, Qt::RightButton, Qt::RightButton);
    // The right button is tried in mode 1 and again in mode 0, the mode in which the left one does
    // locate.
    widget->setToolMode(0);
    mouse(*widget, QEvent::MouseButtonDblClick, {50, 50}, Qt::RightButton, Qt::RightButton);
    QCOMPARE(log->entries.size(), 1);
}

void TestGLWidget::doubleClickElsewhereOnlyTracksPointer_data()
{
    QTest::addColumn<int>("mode");
    for (int mode = 1; mode <= 6; ++mode)
        QTest::addRow("mode %d", mode) << mode;
}

void TestGLWidget::doubleClickElsewhereOnlyTracksPointer()
{
    QFETCH(int, mode);
    widget->setToolMode(mode);
    // Emits nothing itself, so the log is still empty when the double clicks arrive.
    widget->setPosition(0, 0);
    doubleClick(*widget, {199, 149});
    doubleClick(*widget, {50, 60});
    QVERIFY(log->entries.isEmpty());
    // A move by nothing still emits the current position, so offsetPosition(0, 0) serves here and
    // in later tests to read it out. Had a double click moved the position, the values would not
    // be 0 0.
    widget->offsetPosition(0, 0);
    QCOMPARE(log->entries, QStringList({"position 0 0"}));
}

void TestGLWidget::locateCrosshairAndTooltip()
{
    widget->setToolMode(0);
    // The expected text below uses 1920 and 1080, so the fractions are cut off before the
    // coordinates are worked out.
    widget->setPlayResSize(1920.7f, 1080.2f);
    widget->show();
    QVERIFY(QTest::qWaitForWindowExposed(widget));
    QImage image = grabbed(*widget);
    QVERIFY(!isCyan(image.pixel(10, 80))); // pointer outside: nothing
    enter(*widget);
    moveTo(*widget, {120, 80}, false);
    image = grabbed(*widget);
    QVERIFY(isCyan(image.pixel(10, 80)));
    QVERIFY(isCyan(image.pixel(390, 80)));
    QVERIFY(isCyan(image.pixel(120, 290)));
    // Off both lines of the crosshair, so the picture must show through.
    QVERIFY(isColour(image.pixel(200, 200), kBackground));
    const QPointF view = GLWidget::viewFromPixel({120, 80}, widget->size());
    // For 400 by 300 pixels, (120, 80) is (-0.395, 0.46) in view terms. That gives 1920 * 0.605 /
    // 2 = 580.8 and 1080 * 0.54 / 2 = 291.6, with y counted from the top.
    const QString expected = QString::number(1920 * (float(view.x()) + 1) * 0.5, 'f', 1) + ' '
                             + QString::number(1080 * (1 - float(view.y())) * 0.5, 'f', 1)
                             + " Double-click to locate";
    QCOMPARE(QToolTip::text(), expected);
    // Moving the pointer in mode 0 shows coordinates but changes nothing.
    QVERIFY(log->entries.isEmpty());
    QToolTip::hideText();
}

void TestGLWidget::positionDragCarriesCoincidentOrigin()
{
    widget->setToolMode(1);
    widget->setPosition(0, 0);
    // Pixel (200, 150) is (0.005, -0.007) in view terms, near enough to the position at (0, 0) to
    // grab it.
    press(*widget, {200, 150});
    moveTo(*widget, {260, 100});
    moveTo(*widget, {260, 100}); // the same place: no new signal
    release(*widget, {260, 100});
    const QString moved = viewText("position", {260, 100}, widget->size());
    // One entry comes from the first move and one from the release, which reports the final
    // position again.
    QCOMPARE(log->entries, QStringList({moved, moved}));
    // The origin moved along, so no origin handle is left at the centre.
    QVERIFY(isColour(grabbed(*widget).pixel(200, 152), kBackground));
}

void TestGLWidget::positionDragLeavesSeparateOrigin()
{
    widget->setToolMode(1);
    widget->setPosition(0, 0);
    // With the origin away from the position, dragging the position must not carry it along.
    widget->setOrigin(-0.5f, 0.5f);
    press(*widget, {200, 150});
    moveTo(*widget, {300, 150});
    release(*widget, {300, 150});
    // One signal for the move and one for the release. An origin signal would make it three.
    QCOMPARE(log->entries.size(), 2);
    // The origin handle, a red triangle, stays at (-0.5, 0.5): pixel (100, 75).
    QVERIFY(isColour(grabbed(*widget).pixel(100, 75), qRgb(255, 0, 0)));
}

void TestGLWidget::originDrag()
{
    widget->setToolMode(1);
    widget->setPosition(0, 0);
    widget->setOrigin(0.5f, 0.5f); // pixel (300, 75)
    // One pixel below the handle's point, so the press has to allow a little distance.
    press(*widget, {300, 76});
    moveTo(*widget, {320, 90});
    grabbed(*widget); // the origin follows the pointer as it is painted
    release(*widget, {320, 90});
    grabbed(*widget);
    // A single entry: the origin reports once for the whole drag, while a position drag reports on
    // the move and on the release. The grabs are part of the drag, as painting is what carries the
    // origin along.
    QCOMPARE(log->entries, QStringList({viewText("origin", {320, 90}, widget->size())}));

    // Mode 2 grabs the origin the same way.
    log->entries.clear();
    // The press below is at (320, 90), so it also checks that the origin really stayed where the
    // first drag left it.
    widget->setToolMode(2);
    press(*widget, {320, 90});
    moveTo(*widget, {330, 100});
    grabbed(*widget);
    release(*widget, {330, 100});
    QCOMPARE(log->entries, QStringList({viewText("origin", {330, 100}, widget->size())}));
}

void TestGLWidget::zRotationDrag()
{
    widget->setToolMode(2);
    widget->setPosition(0, 0); // origin too, at pixel (199, 149) in view terms
    QSignalSpy spy(widget, &GLWidget::zRotationChanged);
    // Row 149 is view y 0, so the drag starts at exactly 0 degrees and the angles reached can be
    // compared directly.
    press(*widget, {299, 149});   // straight right of the origin
    moveTo(*widget, {199, 49});   // straight above: a quarter turn counter-clockwise, \frz 90
    QCOMPARE(spy.size(), 1);
    // Compares to a thousandth of a degree, without depending on the last digits of the float.
    QCOMPARE(qRound(spy.at(0).at(0).toFloat() * 1000), 90000);
    moveTo(*widget, {99, 139}); // up and to the left: another 82.4 degrees
    const QPointF view = GLWidget::viewFromPixel({99, 139}, widget->size());
    // Angles are taken in view coordinates, where the two axes have different scales. The pointer
    // is at (-0.5, 0.067), which is about 172.4 degrees; plain pixel distances would give about
    // 174.3.
    const double turned = std::atan2(view.y(), view.x()) * 57.29578 - 90;
    QCOMPARE(qRound(spy.at(1).at(0).toFloat() * 10), qRound((90 + turned) * 10));
    release(*widget, {99, 149});
    // With the button up this move must not rotate. The unchanged count shows that the release
    // emitted nothing either.
    moveTo(*widget, {199, 249}, false);
    QCOMPARE(spy.size(), 2);
}

void TestGLWidget::zRotationSuspendedNearOrigin()
{
    widget->setToolMode(2);
    widget->setPosition(0, 0);
    QSignalSpy spy(widget, &GLWidget::zRotationChanged);
    press(*widget, {299, 149});
    // Four pixels right of the origin is 4 * 2 / 400 = 0.02. So close to it, a tiny movement would
    // swing the angle widely.
    moveTo(*widget, {203, 149}); // within 0.1 of the origin
    QCOMPARE(spy.size(), 0);
    moveTo(*widget, {199, 49});
    QCOMPARE(spy.size(), 1);
    // The full 90 degrees from the press: the suspended move neither added to the turn nor reset
    // its start.
    QCOMPARE(qRound(spy.at(0).at(0).toFloat()), 90);
}

void TestGLWidget::xyRotationDrag_data()
{
    // The same 10 pixels are covered in one, ten or three moves. Three steps split them into 3, 3
    // and 4 through integer division.
    QTest::addColumn<int>("steps");
    QTest::newRow("quick") << 1;
    QTest::newRow("slow") << 10;
    QTest::newRow("three moves") << 3;
}

void TestGLWidget::xyRotationDrag()
{
    QFETCH(int, steps);
    widget->setToolMode(3);
    widget->setTagValue(QStringLiteral("frx"), 30); // stored as 330
    QSignalSpy xSpy(widget, &GLWidget::xRotationChanged);
    QSignalSpy ySpy(widget, &GLWidget::yRotationChanged);
    press(*widget, {200, 200});
    // Upward by 10 pixels in equal steps (the last takes what is left).
    for (int i = 1; i <= steps; ++i)
        moveTo(*widget, {200, 200 - 10 * i / steps});
    QVERIFY(!xSpy.isEmpty());
    // Half a degree per pixel: 10 pixels up take 330 to 325. A single pixel is worth less than one
    // whole degree, so the halves must not be lost between moves, or the slow row would end
    // elsewhere.
    QCOMPARE(xSpy.last().at(0).toInt(), 325);
    // A purely vertical drag leaves the y rotation alone.
    QVERIFY(ySpy.isEmpty());
    // Sideways by 10 one pixel at a time: the y rotation goes up by 5.
    for (int i = 1; i <= 10; ++i)
        moveTo(*widget, {200 + i, 190});
    QVERIFY(!ySpy.isEmpty());
    QCOMPARE(ySpy.last().at(0).toInt(), 5);
    QCOMPARE(xSpy.last().at(0).toInt(), 325);
    release(*widget, {210, 190});
}

void TestGLWidget::xyRotationNeedsLeftButton()
{
    widget->setToolMode(3);
    moveTo(*widget, {100, 100}, false);
    // These moves come with no button held and must neither rotate nor shift the start of the drag
    // below.
    moveTo(*widget, {140, 160}, false);
    QVERIFY(log->entries.isEmpty());
    press(*widget, {140, 160});
    moveTo(*widget, {150, 140});
    // From the press, 20 pixels up give -10 for x and 10 to the right give 5 for y. The x signal
    // comes first.
    QCOMPARE(log->entries, QStringList({"x -10", "y 5"}));
}

void TestGLWidget::scaleDrag()
{
    widget->setToolMode(4);
    press(*widget, {100, 200});
    moveTo(*widget, {180, 200});
    moveTo(*widget, {180, 120});
    moveTo(*widget, {-500, 400});
    release(*widget, {-500, 400});
    // Scales are factors, starting at 1, and 80 pixels are worth 1: to the right adds to x, upward
    // adds to y. The last move goes far left and down, where both stop at 0 and do not turn
    // negative.
    QCOMPARE(log->entries, QStringList({"scale 2 1", "scale 2 2", "scale 0 0"}));
    // A new drag starts from the scale reached.
    log->entries.clear();
    // The tag is in per cent, so 50 is stored as 0.5.
    widget->setTagValue(QStringLiteral("fscx"), 50);
    press(*widget, {0, 0});
    moveTo(*widget, {40, 0});
    // 40 pixels add 0.5 to the 0.5 from the tag. The y scale is still 0 from the drag before.
    QCOMPARE(log->entries, QStringList({"scale 1 0"}));
}

void TestGLWidget::movePoints()
{
    widget->setToolMode(5);
    const QSize size = widget->size();
    press(*widget, {100, 100});
    release(*widget, {100, 100});
    // The first point alone emits nothing; the signal needs both ends.
    QVERIFY(log->entries.isEmpty());
    press(*widget, {300, 200});
    release(*widget, {300, 200});
    const QPointF a = GLWidget::viewFromPixel({100, 100}, size);
    const QPointF b = GLWidget::viewFromPixel({300, 200}, size);
    QCOMPARE(log->entries, QStringList({QStringLiteral("move %1 %2 %3 %4")
                                            .arg(float(a.x())).arg(float(a.y()))
                                            .arg(float(b.x())).arg(float(b.y()))}));
    // A third press starts over with a new first point.
    press(*widget, {50, 50});
    // Still one signal, so the third press did not pair with an old point. The fourth completes
    // the new pair.
    QCOMPARE(log->entries.size(), 1);
    press(*widget, {60, 60});
    QCOMPARE(log->entries.size(), 2);
}

void TestGLWidget::movePointsIgnorePixelZero()
{
    widget->setToolMode(5);
    press(*widget, {0, 0});
    press(*widget, {10, 20}); // the first point after all
    QVERIFY(log->entries.isEmpty());
    press(*widget, {0, 0}); // picks nothing as second
    QVERIFY(log->entries.isEmpty());
    press(*widget, {30, 40});
    QCOMPARE(log->entries.size(), 1);
    // With an empty name viewText() starts with a space, which mid(1) removes. What is left is the
    // second point, the tail of the move entry.
    QVERIFY(log->entries[0].endsWith(viewText("", {30, 40}, widget->size()).mid(1)));
}

void TestGLWidget::movePointsStayPixelsOnResize()
{
    widget->setToolMode(5);
    press(*widget, {100, 100});
    widget->resize(200, 200);
    press(*widget, {150, 50});
    // Both ends are converted with the size at the time of the signal. The first point becomes
    // (100 - 99) * 2 / 200 = 0.01 in x, where the old width would have given -0.495.
    const QPointF a = GLWidget::viewFromPixel({100, 100}, {200, 200});
    const QPointF b = GLWidget::viewFromPixel({150, 50}, {200, 200});
    QCOMPARE(log->entries, QStringList({QStringLiteral("move %1 %2 %3 %4")
                                            .arg(float(a.x())).arg(float(a.y()))
                                            .arg(float(b.x())).arg(float(b.y()))}));
}

void TestGLWidget::dropLastMovePoint()
{
    widget->setToolMode(5);
    press(*widget, {100, 100});
    press(*widget, {300, 200});
    widget->dropLastMovePoint(); // drops the second
    press(*widget, {250, 250});   // a new second: emits again from the same first
    QCOMPARE(log->entries.size(), 2);
    // Sections 0 to 2 are the word move and the first point's two coordinates, so just the second
    // point may differ.
    QVERIFY(log->entries[1].startsWith(log->entries[0].section(' ', 0, 2)));
    widget->dropLastMovePoint();
    widget->dropLastMovePoint(); // drops the first too
    // Now a first point again, hence no new signal.
    press(*widget, {10, 10});
    QCOMPARE(log->entries.size(), 2);
    // Only in mode 5.
    widget->setToolMode(1);
    // Has no effect in mode 1, so the point picked at (10, 10) is kept through both mode changes.
    // The next press is therefore a second point and emits.
    widget->dropLastMovePoint();
    widget->setToolMode(5);
    press(*widget, {20, 20});
    QCOMPARE(log->entries.size(), 3);
}

void TestGLWidget::regionDrags()
{
    widget->setToolMode(6);
    // The corners lie at pixels (100, 75), (300, 75), (300, 225) and (100, 225).
    const QVector<QPointF> square = {{-0.5, 0.5}, {0.5, 0.5}, {0.5, -0.5}, {-0.5, -0.5}};
    widget->setRegionPoints(square);
    const QSize size = widget->size();
    // A corner: pixel (100, 75) is (-0.5, 0.5) to within a pixel.
    press(*widget, {101, 76});
    moveTo(*widget, {80, 60});
    release(*widget, {80, 60});
    QVector<QPointF> expected = square;
    // The corner takes the pointer's own place. The small distance between press and corner is not
    // carried along.
    expected[0] = GLWidget::viewFromPixel({80, 60}, size);
    QCOMPARE(widget->regionPoints(), expected);
    // Inside: the whole region follows the pointer.
    press(*widget, {200, 150});
    moveTo(*widget, {220, 130});
    moveTo(*widget, {240, 110});
    release(*widget, {240, 110});
    // 40 pixels to the right are 0.2 and 40 up are about 0.267. The two moves together must shift
    // the region by exactly this.
    const QPointF shift = GLWidget::viewFromPixel({240, 110}, size)
                          - GLWidget::viewFromPixel({200, 150}, size);
    const QVector<QPointF> moved = widget->regionPoints();
    for (int i = 0; i < 4; ++i) {
        // A small tolerance, since the shift may be summed over several moves.
        QVERIFY(qAbs(moved[i].x() - (expected[i].x() + shift.x())) < 1e-6);
        QVERIFY(qAbs(moved[i].y() - (expected[i].y() + shift.y())) < 1e-6);
    }
    // Outside: nothing moves; after release nothing follows.
    press(*widget, {5, 5});
    moveTo(*widget, {9, 9});
    release(*widget, {9, 9});
    moveTo(*widget, {300, 300}, false);
    QCOMPARE(widget->regionPoints(), moved);
    // None of the drags above emitted a signal in the log. The result is read from regionPoints().
    QVERIFY(log->entries.isEmpty());
    // Two points: still grabbed, though nothing is drawn.
    widget->setRegionPoints({{0, 0}, {0.5, 0.5}});
    press(*widget, {200, 150});
    moveTo(*widget, {210, 150});
    // The press was near the point at (0, 0), and that point follows the pointer.
    QCOMPARE(widget->regionPoints().at(0), GLWidget::viewFromPixel({210, 150}, size));
}

void TestGLWidget::rotationSlots()
{
    widget->setXRotation(0);
    widget->setYRotation(0);
    widget->setZRotation(45);
    // The x and y rotations were already 0, and a z rotation set through its slot emits nothing
    // even when it changes.
    QVERIFY(log->entries.isEmpty());
    widget->setXRotation(12);
    widget->setYRotation(-3);
    widget->setXRotation(12);
    // The second call with 12 adds no entry.
    QCOMPARE(log->entries, QStringList({"x 12", "y -3"}));
}

void TestGLWidget::tagValuesEmitNothing()
{
    widget->setTagValue(QStringLiteral("frx"), 30);
    widget->setTagValue(QStringLiteral("fry"), 20);
    widget->setTagValue(QStringLiteral("fscx"), 150);
    widget->setTagValue(QStringLiteral("frz"), 90);
    widget->setTagValue(QStringLiteral("blur"), 4);
    QVERIFY(log->entries.isEmpty());
    // The stored values show through the slots: equal values emit nothing.
    widget->setXRotation(330);
    // Unlike frx, where 30 is stored as 330, the fry value is kept as given.
    widget->setYRotation(20);
    QVERIFY(log->entries.isEmpty());
}

void TestGLWidget::offsetAndOriginSetters()
{
    widget->setPosition(0.25f, 0.5f);
    widget->offsetPosition(0.25f, -0.25f);
    // Only the offset emits, and it reports the sum: 0.25 + 0.25 and 0.5 - 0.25.
    QCOMPARE(log->entries, QStringList({"position 0.5 0.25"}));
    widget->setMove(-0.5f, 0.f, 0.5f, 0.5f);
    widget->offsetPosition(0, 0);
    // setMove() puts the position midway between its ends: (-0.5 + 0.5) / 2 = 0 and (0 + 0.5) / 2
    // = 0.25.
    QCOMPARE(log->entries.last(), QStringLiteral("position 0 0.25"));
}

void TestGLWidget::positionTaggedFlag()
{
    widget->setPositionTagged(true);
    widget->setPosition(0.3f, 0.3f);
    // Setting the flag to the value it already has must not touch the position set in between.
    widget->setPositionTagged(true); // no change
    widget->offsetPosition(0, 0);
    QCOMPARE(log->entries.last(), QStringLiteral("position 0.3 0.3"));
    widget->setPositionTagged(false);
    widget->offsetPosition(0, 0);
    // Taking the tag away puts the position back to its default, the bottom centre.
    QCOMPARE(log->entries.last(), QStringLiteral("position 0 -1"));
}

void TestGLWidget::resetKeepsModeAndRegion()
{
    widget->setToolMode(6);
    widget->setRegionPoints({{0, 0}, {0.5, 0}, {0.5, 0.5}});
    widget->setTagValue(QStringLiteral("frx"), 30);
    widget->setPosition(0.5f, 0.5f);
    widget->reset();
    QCOMPARE(widget->toolMode(), 6);
    QCOMPARE(widget->regionPoints().size(), 3);
    // Emits nothing, which shows that reset() took the stored x rotation back to 0 and did not
    // leave it at 330.
    widget->setXRotation(0);
    widget->offsetPosition(0, 0);
    // The only entry is the probe's, so neither reset() nor the slot emitted anything.
    QCOMPARE(log->entries, QStringList({"position 0 -1"}));
}

void TestGLWidget::paintsPositionHandle()
{
    widget->setToolMode(1);
    widget->setPosition(0, 0); // pixel (200, 150); the handle is 5 pixels each side, 10 tall
    QImage image = grabbed(*widget);
    // Five pixels above the point is halfway up the handle. The sample 8 pixels to the side is
    // beyond its width.
    QVERIFY(isColour(image.pixel(200, 145), qRgb(255, 0, 0)));
    QVERIFY(isColour(image.pixel(200, 155), kBackground));
    QVERIFY(isColour(image.pixel(208, 145), kBackground));
    // Tagged lines carry the handle below the position.
    widget->setPositionTagged(true);
    image = grabbed(*widget);
    QVERIFY(isColour(image.pixel(200, 155), qRgb(255, 0, 0)));
    QVERIFY(isColour(image.pixel(200, 145), kBackground));
    // Hovered blue, dragged green.
    moveTo(*widget, {200, 152}, false);
    // A move with no button held is enough to mark the handle as hovered.
    QVERIFY(isColour(grabbed(*widget).pixel(200, 155), qRgb(0, 0, 255)));
    press(*widget, {200, 152});
    QVERIFY(isColour(grabbed(*widget).pixel(200, 155), qRgb(0, 255, 0)));
}

void TestGLWidget::paintsOriginHandleWhenApart()
{
    widget->setToolMode(1);
    widget->setPosition(0, 0);
    widget->setOrigin(0.5f, -0.5f); // pixel (300, 225)
    const QImage image = grabbed(*widget);
    QVERIFY(isColour(image.pixel(300, 225), qRgb(255, 0, 0)));
    // Halfway between the two handles, (200, 150) and (300, 225), runs a thin blue line that joins
    // them.
    QVERIFY(anyNear(image, {250, 187}, [](QRgb p) { return qBlue(p) > 150 && qRed(p) < 60; }));
}

void TestGLWidget::handlesFollowResize()
{
    widget->setToolMode(1);
    widget->setPosition(0.5f, 0.f); // pixel (300, 150)
    QVERIFY(isColour(grabbed(*widget).pixel(300, 146), qRgb(255, 0, 0)));
    widget->resize(800, 600); // the same view place: pixel (600, 300)
    const QImage image = grabbed(*widget);
    QVERIFY(isColour(image.pixel(600, 290), qRgb(255, 0, 0)));
    // The handle is placed from its view coordinates again, so nothing may be left at its old
    // pixel.
    QVERIFY(isColour(image.pixel(300, 146), kBackground));
}

void TestGLWidget::ringGrowsWithPositionToOrigin()
{
    widget->setToolMode(2);
    // Coinciding points give the radius of 50 pixels that paintsRotationRing() checks. Here the
    // position lies away from the origin, and the ring is centred on the origin.
    widget->setPosition(0.3f, 0.f);
    widget->setOrigin(0.f, 0.f); // 0.3 apart: radius 100 pixels about (200, 150)
    const QImage image = grabbed(*widget);
    QVERIFY(isWhitish(image.pixel(200, 45)));
    // Where the ring of radius 50 would be, so it has moved outward and was not just added to.
    QVERIFY(isColour(image.pixel(200, 95), kBackground));
    QVERIFY(isWhitish(image.pixel(200, 24))); // the sector straight up, 18 to 35 beyond
}

void TestGLWidget::paintsRotationRing()
{
    widget->setToolMode(2);
    widget->setPosition(0, 0); // ring of radius 50 about pixel (200, 150)
    QImage image = grabbed(*widget);
    QVERIFY(isWhitish(image.pixel(200, 95)));             // the ring, straight up
    QVERIFY(isColour(image.pixel(200, 110), kBackground)); // inside it
    QVERIFY(isWhitish(image.pixel(200, 74)));             // the sector straight up
    // Offset (38, -66) is about 76 pixels from the centre, as far out as the sector above, but 30
    // degrees from straight up.
    QVERIFY(isColour(image.pixel(238, 84), kBackground));  // between sectors, 30 degrees
    // Offset (66, -38) is at the same distance, 60 degrees from straight up.
    QVERIFY(isWhitish(image.pixel(266, 112)));            // the sector at 60 degrees
    QVERIFY(isCyan(image.pixel(230, 150)));               // the diameter at angle 0
    widget->setTagValue(QStringLiteral("frz"), 90);
    image = grabbed(*widget);
    // A quarter turn takes the diameter from horizontal to vertical, so the sample 30 pixels to
    // the right must lose the cyan.
    QVERIFY(isCyan(image.pixel(200, 120)));
    QVERIFY(!isCyan(image.pixel(230, 150)));
    // The pointer line, green while rotating.
    enter(*widget);
    // Straight right of the centre, so the pointer line runs along row 150 and the sample at x 290
    // lies on it.
    press(*widget, {300, 150});
    moveTo(*widget, {330, 150});
    image = grabbed(*widget);
    QVERIFY(isColour(image.pixel(290, 150), qRgb(0, 255, 0), 40));
}

void TestGLWidget::paintsRotationGrid()
{
    widget->setToolMode(3);
    widget->setPosition(0, 0); // anchor at pixel (200, 135)
    QImage image = grabbed(*widget);
    QVERIFY(isCyan(image.pixel(240, 135)));  // x axis
    QVERIFY(isCyan(image.pixel(200, 95)));   // y axis, upward
    QVERIFY(anyNear(image, {200, 250}, isReddish)); // the grid's middle column
    QVERIFY(anyNear(image, {260, 150}, isReddish)); // the grid's middle row
    // At width 400, 0.06 in view terms is 0.06 * 200 = 12 pixels.
    QVERIFY(anyNear(image, {212, 250}, isReddish)); // the next column, 0.06 to the right
    QVERIFY(isColour(image.pixel(206, 250), kBackground)); // between the two
    // \frx 90 tips the y axis toward the viewer and the z axis down.
    widget->setTagValue(QStringLiteral("frx"), 90);
    image = grabbed(*widget);
    QVERIFY(!isCyan(image.pixel(200, 95)));
    // As far below the anchor as the y axis reached above it before; the cyan here is the z axis.
    QVERIFY(isCyan(image.pixel(200, 175)));
}

void TestGLWidget::paintsScaleBars()
{
    widget->setToolMode(4);
    QImage image = grabbed(*widget);
    // k = 4/3 * 0.003: the vertical bar at x 0.285 (pixel 257) spans 0.32 up and down.
    QVERIFY(isWhitish(image.pixel(257, 150)));
    // At height 300, 0.32 is 48 pixels, so the bar runs from about y 102 to 198. The sample at 110
    // is on it and the one at 90 past its end.
    QVERIFY(isWhitish(image.pixel(257, 110)));
    QVERIFY(isColour(image.pixel(257, 90), kBackground));
    QVERIFY(isColour(image.pixel(251, 150), qRgb(25, 104, 104), 12)); // the track
    // Still empty at 100 per cent. The same pixel is covered once fscx is 200.
    QVERIFY(isColour(image.pixel(120, 207), kBackground));
    widget->setTagValue(QStringLiteral("fscx"), 200);
    image = grabbed(*widget);
    QVERIFY(isWhitish(image.pixel(120, 207)));               // the horizontal bar, doubled
    QVERIFY(!isColour(image.pixel(104, 201), kBackground));   // the ring at its end
}

void TestGLWidget::paintsMovePoints()
{
    widget->setToolMode(5);
    // Nothing may be painted before the first point is picked.
    QVERIFY(isColour(grabbed(*widget).pixel(100, 100), kBackground));
    press(*widget, {100, 100});
    moveTo(*widget, {300, 100}, false);
    QImage image = grabbed(*widget);
    QVERIFY(isColour(image.pixel(100, 100), qRgb(255, 0, 0)));
    QVERIFY(isColour(image.pixel(303, 98), qRgb(0, 0, 255))); // at the pointer
    // Halfway between the picked point and the pointer, so the line shows before the second point
    // exists.
    QVERIFY(anyNear(image, {200, 100}, isReddish)); // the line
    // The line now slopes down from (100, 100) to (300, 200). Ten pixels back from its end is
    // about (291, 196), which is where the arrow head is sampled below.
    press(*widget, {300, 200});
    image = grabbed(*widget);
    QVERIFY(isColour(image.pixel(300, 200), qRgb(255, 0, 0)));
    // The arrow head points at the second end, 10 pixels long.
    QVERIFY(isColour(image.pixel(291, 197), qRgb(255, 0, 0), 60));
}

void TestGLWidget::paintsRegion()
{
    widget->setToolMode(6);
    widget->setRegionPoints({{-0.5, 0.5}, {0.5, 0.5}, {0.5, -0.5}, {-0.5, -0.5}});
    QImage image = grabbed(*widget);
    QVERIFY(isReddish(image.pixel(100, 150)));              // the left edge
    QVERIFY(isColour(image.pixel(200, 150), kBackground));  // not filled
    QVERIFY(isColour(image.pixel(100, 75), qRgb(255, 0, 0), 90)); // corner, no square yet
    // Two pixels inside the corner: bare while nothing is hovered, covered as soon as the corner
    // has its square.
    QVERIFY(isColour(image.pixel(102, 77), kBackground));
    moveTo(*widget, {200, 150}, false); // over the whole region: every corner gets a square
    image = grabbed(*widget);
    QVERIFY(isColour(image.pixel(102, 77), qRgb(255, 0, 0)));
    QVERIFY(isColour(image.pixel(298, 223), qRgb(255, 0, 0)));
    // Hovering over the region turns its edges from red to blue, which the next check confirms.
    QVERIFY(image.pixel(100, 150) != qRgb(255, 0, 0));
    QVERIFY(anyNear(image, {100, 150}, [](QRgb p) { return qBlue(p) > 120 && qRed(p) < 60; }));
    moveTo(*widget, {101, 76}, false); // over one corner: only its square, blue
    image = grabbed(*widget);
    QVERIFY(isColour(image.pixel(102, 77), qRgb(0, 0, 255)));
    // The corner diagonally opposite loses its square when just one corner is hovered.
    QVERIFY(isColour(image.pixel(298, 223), kBackground));
    press(*widget, {101, 76});
    QVERIFY(isColour(grabbed(*widget).pixel(102, 77), qRgb(0, 255, 0)));
    // Two points draw nothing.
    widget->setRegionPoints({{-0.5, 0.5}, {0.5, 0.5}});
    // The middle of the line between the two points, where an edge would have been painted.
    QVERIFY(isColour(grabbed(*widget).pixel(200, 75), kBackground));
}

void TestGLWidget::paintsImageStretched()
{
    // Stretched over 400 by 300, each of its pixels covers 100 by 150, so (20, 20) falls in the
    // yellow one and (390, 290) in a blue one.
    QImage frame(4, 2, QImage::Format_RGB32);
    frame.fill(Qt::blue);
    frame.setPixel(0, 0, qRgb(255, 255, 0));
    widget->setImage(frame);
    widget->setToolMode(4);
    const QImage image = grabbed(*widget);
    QVERIFY(isColour(image.pixel(20, 20), qRgb(255, 255, 0), 30));
    QVERIFY(isColour(image.pixel(390, 290), qRgb(0, 0, 255), 30));
    // A null image must take the old picture away; what is painted in its place is left open.
    widget->setImage(QImage());
    QVERIFY(!isColour(grabbed(*widget).pixel(390, 290), qRgb(0, 0, 255), 30));
}

// Creates the application object before the tests run, which widgets, cursors and tooltips need.
QTEST_MAIN(TestGLWidget)

#include "tst_glwidget.moc"
