/*
 * Checks the rectangle and circle shapes that the user edits with the mouse: where their eight
 * handles lie, which cursor a hover gives, how a drag changes the geometry, when shrinking is
 * refused and when a signal is sent. Small converters turn the circle's points and the handles
 * into lists, so that expectations can be written as literals. The drag tests activate a scene,
 * add the shape, send mouse events with the helpers from shapescene.h and then compare the shape's
 * geometry with what its signal reported. Scene and shape coordinates are the same throughout, so
 * press positions can be read straight off the geometry.
 */
#include "Frames/asseditor/graphicsitems.h"

#include "shapescene.h"

#include <QImage>
#include <QPainter>
#include <QSignalSpy>
#include <QtTest>

namespace {

using Points = QList<QPointF>;

// The first and last points coincide, which closes the outline. P5 (0, 0) and P2 (600, 300) are
// opposite corners of the frame, and P0 and P3 are the middles of its top and bottom edges.
const Points kDefaultCircle{{300, 0},   {600, 0}, {600, 300}, {300, 300},
                            {0, 300},   {0, 0},   {300, 0}};

Points pointsOf(const AssCubicbezirPoint& circle)
{
    return Points(circle.points.begin(), circle.points.end());
}

// Copies as many points as the list holds without checking the target, so the list must not be
// longer than the array. The lists passed in this test hold seven points.
AssCubicbezirPoint circleOf(const Points& points)
{
    AssCubicbezirPoint circle;
    std::copy(points.begin(), points.end(), circle.points.begin());
    return circle;
}

// A QList lets QCOMPARE check all handles at once, including their number and order.
QList<QPoint> handlesOf(const GraphicsItem& item)
{
    return QList<QPoint>(item.handles().begin(), item.handles().end());
}

// One row of the circle's drag table: per point "h" for half of the step, "1" for all of it and
// "0" for none, x then y, as in "h1 01 00 h0 10 11 h1".
Points followed(const Points& start, const QString& row, const QPointF& d)
{
    const QStringList cells = row.split(QLatin1Char(' '));
    // With a step of (8, 6), the cell "h1" gives factors 0.5 and 1, so (300, 0) becomes (304, 6).
    const auto factor = [](QChar c) { return c == QLatin1Char('h') ? 0.5 : c.digitValue(); };
    Points moved;
    // The row needs one cell of two characters for each point, because at(i) requires the index to
    // exist.
    for (int i = 0; i < start.size(); ++i) {
        const QString cell = cells.at(i);
        moved << start.at(i) + QPointF(factor(cell[0]) * d.x(), factor(cell[1]) * d.y());
    }
    return moved;
}

// A failing check returns from this helper but not from the calling test, which is marked as
// failed and runs on to its next line.
void comparePoints(const Points& actual, const Points& expected)
{
    QCOMPARE(actual.size(), expected.size());
    for (int i = 0; i < actual.size(); ++i) {
        // qFuzzyCompare works relative to the size of its operands and is of no use next to 0, a
        // frequent coordinate here. Adding 1e6 to both sides turns it into an absolute tolerance
        // of about 0.000001.
        QVERIFY2(qFuzzyCompare(actual[i].x() + 1e6, expected[i].x() + 1e6)
                     && qFuzzyCompare(actual[i].y() + 1e6, expected[i].y() + 1e6),
                 qPrintable(QStringLiteral("point %1: (%2, %3) instead of (%4, %5)")
                                .arg(i)
                                .arg(actual[i].x())
                                .arg(actual[i].y())
                                .arg(expected[i].x())
                                .arg(expected[i].y())));
    }
}

} // namespace

class TestGraphicsItems : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void defaults();
    void handlePlacement_data();
    void handlePlacement();
    void circleFrame_data();
    void circleFrame();
    void hoverHitsWithinFivePixels_data();
    void hoverHitsWithinFivePixels();
    void handlesShowOnlyWhileHovered();
    void rectangleDrag_data();
    void rectangleDrag();
    void narrowRectangleRefusesFurtherShrinking();
    void circleDrag_data();
    void circleDrag();
    void circleBodyFollowsWithoutRounding();
    void smallCircleRefusesShrinking();
    void releaseReportsEvenWithoutChange();
    void pressWithoutFocusStartsNoDrag();
    void quietChangesEmitNothing();
    void positionMovesTheShapeInstead();
    void boundingRects();
};

// QSignalSpy stores signal arguments as QVariant, so the point type has to be known to the
// meta-type system before a test spies on the circle.
void TestGraphicsItems::initTestCase()
{
    qRegisterMetaType<AssCubicbezirPoint>();
}

void TestGraphicsItems::defaults()
{
    GraphicsItemRect rect;
    QCOMPARE(rect.rect(), QRect(0, 0, 200, 200));
    // QGraphicsItem::UserType is 65536, so the circle is UserType + 1 and the rectangle UserType +
    // 2. qgraphicsitem_cast tells the shapes apart by these numbers, which therefore have to
    // differ.
    QCOMPARE(rect.type(), 65538);
    QCOMPARE(rect.handleRadius(), 6);
    QCOMPARE(rect.minimumWidth(), 50);
    QCOMPARE(rect.minimumHeight(), 50);
    QVERIFY(!rect.maskColor().isValid());
    QVERIFY(rect.acceptHoverEvents());
    // The two flags carry behavior tested below: a press needs an item that can take focus, and Qt
    // announces a position change to the item only with ItemSendsGeometryChanges set.
    QVERIFY(rect.flags() & QGraphicsItem::ItemIsFocusable);
    QVERIFY(rect.flags() & QGraphicsItem::ItemSendsGeometryChanges);
    GraphicsItemCubicBezirCircle circle;
    QCOMPARE(circle.type(), 65537);
    QCOMPARE(pointsOf(circle.points()), kDefaultCircle);
}

// Handles are numbered row by row: 0 to 2 along the top, 3 and 4 at the left and right middles, 5
// to 7 along the bottom.
void TestGraphicsItems::handlePlacement_data()
{
    QTest::addColumn<QRect>("rect");
    QTest::addColumn<QList<QPoint>>("handles");
    // The right and bottom middles lie one past the inclusive corners.
    QTest::newRow("default rectangle")
        << QRect(0, 0, 200, 200)
        << QList<QPoint>{{0, 0},   {100, 0}, {199, 0},   {0, 100},
                         {200, 100}, {0, 199}, {100, 200}, {199, 199}};
    // The middles use integer division: 5 + 51 / 2 = 30 and 7 + 31 / 2 = 22. The inclusive right
    // edge is 5 + 51 - 1 = 55, while the right middle handle sits at 5 + 51 = 56.
    QTest::newRow("odd sizes")
        << QRect(5, 7, 51, 31)
        << QList<QPoint>{{5, 7}, {30, 7}, {55, 7}, {5, 22}, {56, 22}, {5, 37}, {30, 38}, {55, 37}};
    // Halving applies to the size and not to the coordinates, so a negative corner brings no
    // rounding of its own: -20 + 60 / 2 = 10.
    QTest::newRow("negative corner")
        << QRect(-20, -10, 60, 50)
        << QList<QPoint>{{-20, -10}, {10, -10}, {39, -10}, {-20, 15},
                         {40, 15},   {-20, 39}, {10, 40},  {39, 39}};
}

void TestGraphicsItems::handlePlacement()
{
    QFETCH(QRect, rect);
    QFETCH(QList<QPoint>, handles);
    GraphicsItemRect item;
    item.setRect(rect);
    QCOMPARE(handlesOf(item), handles);
}

void TestGraphicsItems::circleFrame_data()
{
    QTest::addColumn<Points>("points");
    QTest::addColumn<QList<QPoint>>("handles");
    // The extreme points are themselves the inclusive corners, so the frame is 601 x 301. That
    // puts the right middle at 601 and the bottom middle at 301, while the corners stay at 600 and
    // 300.
    QTest::newRow("default circle")
        << kDefaultCircle
        << QList<QPoint>{{0, 0},   {300, 0},   {600, 0},   {0, 150},
                         {601, 150}, {0, 300}, {300, 301}, {600, 300}};
    // The points are rounded before they make the frame.
    Points moved;
    for (const QPointF& point : kDefaultCircle)
        moved << point + QPointF(10.4, -3.6);
    // 10.4 rounds to 10 and -3.6 to -4, so the corner is (10, -4). The top middle follows from the
    // rounded frame: 10 + 601 / 2 = 310.
    QTest::newRow("moved by a fraction")
        << moved
        << QList<QPoint>{{10, -4},  {310, -4},  {610, -4},  {10, 146},
                         {611, 146}, {10, 296}, {310, 297}, {610, 296}};
    // A point further up and left than P5 takes the frame's corner.
    QTest::newRow("start point beyond the corner")
        << Points{{-10, -20}, {600, 0}, {600, 300}, {300, 300}, {0, 300}, {0, 0}, {-10, -20}}
        << QList<QPoint>{{-10, -20}, {295, -20}, {600, -20}, {-10, 140},
                         {601, 140}, {-10, 300}, {295, 301}, {600, 300}};
}

void TestGraphicsItems::circleFrame()
{
    QFETCH(Points, points);
    QFETCH(QList<QPoint>, handles);
    GraphicsItemCubicBezirCircle circle;
    circle.setPoints(circleOf(points));
    QCOMPARE(handlesOf(circle), handles);
}

void TestGraphicsItems::hoverHitsWithinFivePixels_data()
{
    QTest::addColumn<QPointF>("position");
    QTest::addColumn<int>("cursor");
    const auto row = [](const char* name, QPointF position, Qt::CursorShape cursor) {
        QTest::newRow(name) << position << int(cursor);
    };
    row("handle 0", {0, 0}, Qt::SizeFDiagCursor);
    row("handle 1", {100, 0}, Qt::SizeVerCursor);
    row("handle 2", {199, 0}, Qt::SizeBDiagCursor);
    row("handle 3", {0, 100}, Qt::SizeHorCursor);
    row("handle 4", {200, 100}, Qt::SizeHorCursor);
    row("handle 5", {0, 199}, Qt::SizeBDiagCursor);
    row("handle 6", {100, 200}, Qt::SizeVerCursor);
    row("handle 7", {199, 199}, Qt::SizeFDiagCursor);
    row("5 px right of handle 0", {5, 0}, Qt::SizeFDiagCursor);
    row("6 px right of handle 0", {6, 0}, Qt::SizeAllCursor);
    row("5 px below handle 1", {100, 5}, Qt::SizeVerCursor);
    row("6 px below handle 1", {100, 6}, Qt::SizeAllCursor);
    row("5.4 px rounds to 5", {105.4, 0}, Qt::SizeVerCursor);
    row("5.5 px rounds to 6", {105.5, 0}, Qt::SizeAllCursor);
    row("body", {50, 50}, Qt::SizeAllCursor);
}

void TestGraphicsItems::hoverHitsWithinFivePixels()
{
    QFETCH(QPointF, position);
    QFETCH(int, cursor);
    QGraphicsScene scene;
    auto* item = new GraphicsItemRect;
    scene.addItem(item);
    // Enters over the body first, so the cursor compared below comes from the move to the tested
    // position.
    hover(scene, item, QEvent::GraphicsSceneHoverEnter, QPointF(50, 50));
    hover(scene, item, QEvent::GraphicsSceneHoverMove, position);
    QCOMPARE(int(item->cursor().shape()), cursor);
    hover(scene, item, QEvent::GraphicsSceneHoverLeave, position);
    QCOMPARE(item->cursor().shape(), Qt::ArrowCursor);
}

void TestGraphicsItems::handlesShowOnlyWhileHovered()
{
    QGraphicsScene scene(0, 0, 300, 300);
    auto* item = new GraphicsItemRect;
    item->setMaskColor(QColor(230, 230, 230));
    item->setRect(QRect(50, 50, 100, 100));
    scene.addItem(item);
    // Renders the scene 1:1, so image pixels equal scene coordinates. Pixel (46, 50) is 4 px left
    // of the shape's corner at (50, 50): outside the rectangle but within handle 0, so it changes
    // color with the handle and not with the mask fill.
    const auto handleColorAtCorner = [&scene] {
        QImage image(300, 300, QImage::Format_RGB32);
        image.fill(Qt::black);
        QPainter painter(&image);
        scene.render(&painter, QRectF(0, 0, 300, 300), QRectF(0, 0, 300, 300));
        // Ends painting before the image is read.
        painter.end();
        return image.pixelColor(46, 50);
    };
    QCOMPARE(handleColorAtCorner(), QColor(Qt::black));
    hover(scene, item, QEvent::GraphicsSceneHoverEnter, QPointF(100, 100));
    QCOMPARE(handleColorAtCorner(), QColor(41, 182, 242));
    hover(scene, item, QEvent::GraphicsSceneHoverLeave, QPointF(400, 400));
    QCOMPARE(handleColorAtCorner(), QColor(Qt::black));
}

void TestGraphicsItems::rectangleDrag_data()
{
    QTest::addColumn<QRect>("start");
    QTest::addColumn<QPointF>("press");
    QTest::addColumn<QPointF>("step");
    QTest::addColumn<QRect>("expected");

    // 100, 100 to 219, 189 inclusive; the handles lie at their table places.
    const QRect r(100, 100, 120, 90);
    const QPointF d(7, 5);
    // The dragged edges follow and the opposite ones stay: x goes from 100 to 107 while the width
    // drops from 120 to 113, and y goes to 105 while the height drops from 90 to 85.
    QTest::newRow("0 top-left") << r << QPointF(100, 100) << d << QRect(107, 105, 113, 85);
    // Edge handles ignore the step across their direction: the 7 to the right has no effect here.
    QTest::newRow("1 top") << r << QPointF(160, 100) << d << QRect(100, 105, 120, 85);
    QTest::newRow("2 top-right") << r << QPointF(219, 100) << d << QRect(100, 105, 127, 85);
    QTest::newRow("3 left") << r << QPointF(100, 145) << d << QRect(107, 100, 113, 90);
    QTest::newRow("4 right") << r << QPointF(220, 145) << d << QRect(100, 100, 127, 90);
    QTest::newRow("5 bottom-left") << r << QPointF(100, 189) << d << QRect(107, 100, 113, 95);
    QTest::newRow("6 bottom") << r << QPointF(160, 190) << d << QRect(100, 100, 120, 95);
    QTest::newRow("7 bottom-right") << r << QPointF(219, 189) << d << QRect(100, 100, 127, 95);
    QTest::newRow("8 body") << r << QPointF(150, 150) << d << QRect(107, 105, 120, 90);
    // The rectangle keeps whole pixels, so a step of (6.7, 4.8) moves it by (7, 5).
    QTest::newRow("steps are rounded")
        << r << QPointF(150.4, 150.4) << QPointF(6.7, 4.8) << QRect(107, 105, 120, 90);

    // 40 x 40 is below both minimums: a step that would shrink it further is refused.
    const QRect s(100, 100, 40, 40);
    // These steps run along one axis each, so a refusal can be put down to the width or to the
    // height alone.
    QTest::newRow("0 refuses right") << s << QPointF(100, 100) << QPointF(3, 0) << s;
    QTest::newRow("0 refuses down") << s << QPointF(100, 100) << QPointF(0, 3) << s;
    // The minimum does not force a size: growing is allowed even if the result, 43, is still below
    // 50.
    QTest::newRow("0 grows left")
        << s << QPointF(100, 100) << QPointF(-3, 0) << QRect(97, 100, 43, 40);
    QTest::newRow("1 refuses down") << s << QPointF(120, 100) << QPointF(0, 3) << s;
    QTest::newRow("2 refuses left") << s << QPointF(139, 100) << QPointF(-3, 0) << s;
    QTest::newRow("2 refuses down") << s << QPointF(139, 100) << QPointF(0, 3) << s;
    QTest::newRow("3 refuses right") << s << QPointF(100, 120) << QPointF(3, 0) << s;
    QTest::newRow("4 refuses left") << s << QPointF(140, 120) << QPointF(-3, 0) << s;
    QTest::newRow("4 grows right")
        << s << QPointF(140, 120) << QPointF(3, 0) << QRect(100, 100, 43, 40);
    QTest::newRow("5 refuses right") << s << QPointF(100, 139) << QPointF(3, 0) << s;
    QTest::newRow("5 refuses up") << s << QPointF(100, 139) << QPointF(0, -3) << s;
    QTest::newRow("6 refuses up") << s << QPointF(120, 140) << QPointF(0, -3) << s;
    QTest::newRow("7 refuses left") << s << QPointF(139, 139) << QPointF(-3, 0) << s;
    QTest::newRow("7 refuses up") << s << QPointF(139, 139) << QPointF(0, -3) << s;
    // A body drag leaves the size alone, so the minimum does not matter to it.
    QTest::newRow("8 always moves")
        << s << QPointF(120, 120) << QPointF(-3, -3) << QRect(97, 97, 40, 40);
}

void TestGraphicsItems::rectangleDrag()
{
    QFETCH(QRect, start);
    QFETCH(QPointF, press);
    QFETCH(QPointF, step);
    QFETCH(QRect, expected);
    QGraphicsScene scene;
    // An item can take focus only in an active scene, and without focus the press starts no drag.
    activateScene(scene);
    auto* item = new GraphicsItemRect;
    item->setRect(start);
    scene.addItem(item);
    QSignalSpy reported(item, &GraphicsItemRect::rectPoint);
    drag(scene, press, {press + step});
    QCOMPARE(item->rect(), expected);
    // A refused step is silent, and an accepted one reports exactly once. The button is still down
    // at this point; a release would add a report of its own.
    QCOMPARE(reported.count(), expected == start ? 0 : 1);
    if (!reported.isEmpty())
        QCOMPARE(reported.last().at(0).toRect(), expected);
}

// The refusal is tested before the step, and a refused step still uses up its movement.
void TestGraphicsItems::narrowRectangleRefusesFurtherShrinking()
{
    QGraphicsScene scene;
    activateScene(scene);
    auto* item = new GraphicsItemRect;
    item->setRect(QRect(100, 100, 52, 100));
    scene.addItem(item);
    // The width of 52 is still above the minimum of 50, so the whole step of 10 is accepted and
    // leaves 42.
    drag(scene, QPointF(100, 150), {QPointF(110, 150)});
    QCOMPARE(item->rect(), QRect(110, 100, 42, 100));
    QSignalSpy reported(item, &GraphicsItemRect::rectPoint);
    // The drag goes on, since drag() leaves the button pressed. At 42 the width is below the
    // minimum, so this step of 5 to the right is refused.
    sendMouse(scene, QEvent::GraphicsSceneMouseMove, QPointF(115, 150));
    QCOMPARE(item->rect().width(), 42);
    QCOMPARE(reported.count(), 0);
    // Counted from 115, the refused position, this is a step of -3: the left edge goes from 110 to
    // 107 and the width grows to 45. Counted from 110 it would be +2 and refused again.
    sendMouse(scene, QEvent::GraphicsSceneMouseMove, QPointF(112, 150));
    QCOMPARE(item->rect(), QRect(107, 100, 45, 100));
    QCOMPARE(reported.count(), 1);
}

// Corner handles move the points on their two edges fully and the middles P0, P3 and P6 by half
// along x, which keeps these centered. Handle 0 with a step of (8, 6) moves P5 to (8, 6), P1 to
// (600, 6) and P0 to (304, 6), halfway between 8 and 600. P0 and P6 have equal cells in each row,
// so the outline stays closed.
void TestGraphicsItems::circleDrag_data()
{
    QTest::addColumn<QPointF>("press");
    QTest::addColumn<QString>("follows");
    QTest::newRow("0 top-left") << QPointF(0, 0) << "h1 01 00 h0 10 11 h1";
    QTest::newRow("1 top") << QPointF(300, 0) << "01 01 00 00 00 01 01";
    QTest::newRow("2 top-right") << QPointF(600, 0) << "h1 11 10 h0 00 01 h1";
    QTest::newRow("3 left") << QPointF(0, 150) << "h0 00 00 h0 10 10 h0";
    QTest::newRow("4 right") << QPointF(601, 150) << "h0 10 10 h0 00 00 h0";
    QTest::newRow("5 bottom-left") << QPointF(0, 300) << "h0 00 01 h1 11 10 h0";
    QTest::newRow("6 bottom") << QPointF(300, 301) << "00 00 01 01 01 00 00";
    QTest::newRow("7 bottom-right") << QPointF(600, 300) << "h0 10 11 h1 01 00 h0";
    QTest::newRow("8 body") << QPointF(300, 150) << "11 11 11 11 11 11 11";
}

void TestGraphicsItems::circleDrag()
{
    QFETCH(QPointF, press);
    QFETCH(QString, follows);
    QGraphicsScene scene;
    activateScene(scene);
    auto* item = new GraphicsItemCubicBezirCircle;
    scene.addItem(item);
    // One move has to give one report, and the points it carries must equal those the item holds
    // afterwards.
    QSignalSpy reported(item, &GraphicsItemCubicBezirCircle::assCubicBezirPoint);
    const QPointF d(8, 6);
    drag(scene, press, {press + d});
    const Points expected = followed(kDefaultCircle, follows, d);
    comparePoints(pointsOf(item->points()), expected);
    QCOMPARE(reported.count(), 1);
    comparePoints(pointsOf(reported.last().at(0).value<AssCubicbezirPoint>()), expected);
}

void TestGraphicsItems::circleBodyFollowsWithoutRounding()
{
    QGraphicsScene scene;
    activateScene(scene);
    auto* item = new GraphicsItemCubicBezirCircle;
    scene.addItem(item);
    // Unlike the rectangle, the circle keeps fractions: a body step of (10.4, -3.6) is added to
    // the points as it is. Rounding happens when the handles are derived from them.
    drag(scene, QPointF(300, 150), {QPointF(310.4, 146.4)});
    Points expected;
    for (const QPointF& point : kDefaultCircle)
        expected << point + QPointF(10.4, -3.6);
    comparePoints(pointsOf(item->points()), expected);
}

void TestGraphicsItems::smallCircleRefusesShrinking()
{
    QGraphicsScene scene;
    activateScene(scene);
    auto* item = new GraphicsItemCubicBezirCircle;
    const Points small{{20, 0}, {40, 0}, {40, 40}, {20, 40}, {0, 40}, {0, 0}, {20, 0}};
    item->setPoints(circleOf(small));
    scene.addItem(item);
    QSignalSpy reported(item, &GraphicsItemCubicBezirCircle::assCubicBezirPoint);
    // Handle 4 sits at (41, 20): a step left would shrink the 40-wide circle further.
    drag(scene, QPointF(41, 20), {QPointF(38, 20)});
    QCOMPARE(pointsOf(item->points()), small);
    QCOMPARE(reported.count(), 0);
    // The refused position was used up here too, so this step runs from 38 to 42. P1 moves by 4,
    // from 40 to 44, and growing is accepted although the circle is still small.
    sendMouse(scene, QEvent::GraphicsSceneMouseMove, QPointF(42, 20));
    QCOMPARE(item->points().points[1], QPointF(44, 0));
    QCOMPARE(reported.count(), 1);
}

void TestGraphicsItems::releaseReportsEvenWithoutChange()
{
    QGraphicsScene scene;
    activateScene(scene);
    auto* rect = new GraphicsItemRect;
    scene.addItem(rect);
    QSignalSpy rectReported(rect, &GraphicsItemRect::rectPoint);
    // Press and release at the same spot with no move between them: the release alone sends the
    // unchanged geometry.
    sendMouse(scene, QEvent::GraphicsSceneMousePress, QPointF(100, 100));
    sendMouse(scene, QEvent::GraphicsSceneMouseRelease, QPointF(100, 100));
    QCOMPARE(rectReported.count(), 1);
    QCOMPARE(rectReported.last().at(0).toRect(), QRect(0, 0, 200, 200));

    QGraphicsScene circleScene;
    activateScene(circleScene);
    auto* circle = new GraphicsItemCubicBezirCircle;
    circleScene.addItem(circle);
    QSignalSpy circleReported(circle, &GraphicsItemCubicBezirCircle::assCubicBezirPoint);
    sendMouse(circleScene, QEvent::GraphicsSceneMousePress, QPointF(300, 150));
    sendMouse(circleScene, QEvent::GraphicsSceneMouseRelease, QPointF(300, 150));
    QCOMPARE(circleReported.count(), 1);
}

// A scene that is not active gives no focus: the press is not taken and moves change nothing.
void TestGraphicsItems::pressWithoutFocusStartsNoDrag()
{
    QGraphicsScene scene;
    auto* item = new GraphicsItemRect;
    scene.addItem(item);
    QSignalSpy reported(item, &GraphicsItemRect::rectPoint);
    // In an active scene this press on the body would move the rectangle by (50, 20).
    drag(scene, QPointF(100, 100), {QPointF(150, 120)});
    QCOMPARE(item->rect(), QRect(0, 0, 200, 200));
    QCOMPARE(reported.count(), 0);
}

void TestGraphicsItems::quietChangesEmitNothing()
{
    QGraphicsScene scene;
    auto* rect = new GraphicsItemRect;
    auto* circle = new GraphicsItemCubicBezirCircle;
    scene.addItem(rect);
    scene.addItem(circle);
    QSignalSpy rectReported(rect, &GraphicsItemRect::rectPoint);
    QSignalSpy circleReported(circle, &GraphicsItemCubicBezirCircle::assCubicBezirPoint);
    // Setting a shape from code applies no minimum, so a 3 x 4 rectangle is taken as it is.
    // moveShapeBy() then shifts it to (11, 22) and keeps that size.
    rect->setRect(QRect(1, 2, 3, 4));
    rect->moveShapeBy(QPoint(10, 20));
    circle->setPoints(circleOf(kDefaultCircle));
    circle->moveShapeBy(QPoint(-5, 5));
    QCOMPARE(rect->rect(), QRect(11, 22, 3, 4));
    QCOMPARE(circle->points().points[0], QPointF(295, 5));
    // The handles have to be recomputed with the points, or hovers and presses would still look
    // for them at the old place.
    QCOMPARE(handlesOf(*circle).at(0), QPoint(-5, 5));
    QCOMPARE(rectReported.count(), 0);
    QCOMPARE(circleReported.count(), 0);
}

// Scene and shape coordinates stay one: the item keeps (0, 0) and its shape takes the move.
void TestGraphicsItems::positionMovesTheShapeInstead()
{
    QGraphicsScene scene;
    auto* item = new GraphicsItemRect;
    scene.addItem(item);
    // The requested position goes into the shape as a whole-pixel shift: 10.4 becomes 10.
    item->setPos(10.4, 5);
    QCOMPARE(item->pos(), QPointF(0, 0));
    QCOMPARE(item->rect(), QRect(10, 5, 200, 200));
}

void TestGraphicsItems::boundingRects()
{
    GraphicsItemRect rect;
    rect.setRect(QRect(10, 20, 30, 40));
    // The handles stick out over the edges, so the bounds grow by the radius of 6 on each side: 10
    // - 6 = 4 and 30 + 12 = 42. Qt repaints what boundingRect() covers, so a smaller one would
    // leave traces of the handles.
    QCOMPARE(rect.boundingRect(), QRectF(4, 14, 42, 52));
    GraphicsItemCubicBezirCircle circle;
    Points points = kDefaultCircle;
    points[4] = QPointF(-0.9, 300.9); // truncated toward zero: 0 and 300
    circle.setPoints(circleOf(points));
    // Truncation keeps the frame at 600 x 300 and gives 612 x 312 with the margins. Rounding, as
    // used for the handles, would turn -0.9 into -1 and 300.9 into 301 and change the result.
    QCOMPARE(circle.boundingRect(), QRectF(-6, -6, 612, 312));
}

// Scenes, cursors and painting need the full application object that this macro creates.
QTEST_MAIN(TestGraphicsItems)
#include "tst_graphicsitems.moc"
