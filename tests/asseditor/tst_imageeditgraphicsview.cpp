/*
 * Checks the view that shows a picture with editable shapes on top and passes the shapes' geometry
 * on through its own signals. Adding a shape or moving it with moveItem() is reported, while
 * setRect() and setCirclePoints() change shapes silently. The tests therefore place their signal
 * spies before or after the shapes are added, depending on whether the first report should count.
 * The last tests cover how a picture is stretched over the view and how the scene looks.
 */
#include "Frames/asseditor/imageeditgraphicsview.h"

#include <QGraphicsPixmapItem>
#include <QSignalSpy>
#include <QtTest>

namespace {

// The scene also holds the picture item, which the cast filters out. dynamic_cast is used because
// it accepts both kinds of shape through their base class, whereas qgraphicsitem_cast looks for
// one type number. QGraphicsScene::items() lists the topmost item first, and so does the result.
QList<GraphicsItem*> shapes(const ImageEditGraphicsView& view)
{
    QList<GraphicsItem*> found;
    for (QGraphicsItem* item : view.scene()->items()) {
        if (auto* shape = dynamic_cast<GraphicsItem*>(item))
            found << shape;
    }
    return found;
}

} // namespace

class TestImageEditGraphicsView : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void newShapesReportAtOnce();
    void shapesTakeTheMaskColor();
    void clearItemsKeepsOnlyThePicture();
    void setRectAndPointsReachTheirKindQuietly();
    void moveItem_data();
    void moveItem();
    void moveItemMovesTheTopmostShape();
    void moveItemWithoutShape();
    void setImageStretchesThePicture();
    void sceneLook();
};

// Lets the spies below store the circle's points as signal arguments.
void TestImageEditGraphicsView::initTestCase()
{
    qRegisterMetaType<AssCubicbezirPoint>();
}

void TestImageEditGraphicsView::newShapesReportAtOnce()
{
    ImageEditGraphicsView view;
    // Both spies exist before the shapes, since the first report is sent while the shape is being
    // added.
    QSignalSpy rects(&view, &ImageEditGraphicsView::getRectPoint);
    QSignalSpy circles(&view, &ImageEditGraphicsView::getAssCubicBezirPoint);
    view.addRectItem();
    QCOMPARE(rects.count(), 1);
    QCOMPARE(rects.last().at(0).toRect(), QRect(0, 0, 200, 200));
    view.addCircleItem();
    QCOMPARE(circles.count(), 1);
    const AssCubicbezirPoint points = circles.last().at(0).value<AssCubicbezirPoint>();
    QCOMPARE(points.points[0], QPointF(300, 0));
    QCOMPARE(points.points[3], QPointF(300, 300));
    QCOMPARE(points.points[6], QPointF(300, 0));
    // Points 0, 3 and 6 are spelled out above; comparing with a fresh circle covers the others.
    QCOMPARE(points, GraphicsItemCubicBezirCircle().points());
    QCOMPARE(shapes(view).size(), 2);
}

void TestImageEditGraphicsView::shapesTakeTheMaskColor()
{
    ImageEditGraphicsView view;
    view.addRectItem();
    QVERIFY(!shapes(view).first()->maskColor().isValid());
    const QColor color(230, 230, 230, 128);
    // The color reaches shapes already in the scene, and the view keeps it for later ones, such as
    // the circle added below.
    view.setMaskColor(color);
    QCOMPARE(view.maskColor(), color);
    QCOMPARE(shapes(view).first()->maskColor(), color);
    view.addCircleItem();
    for (GraphicsItem* shape : shapes(view))
        QCOMPARE(shape->maskColor(), color);
}

// A retired shape is deleted, and never reports again.
void TestImageEditGraphicsView::clearItemsKeepsOnlyThePicture()
{
    ImageEditGraphicsView view;
    view.addRectItem();
    view.addCircleItem();
    // QPointer turns null when its object is deleted, so it can be tested after the shape is gone.
    QPointer<QObject> retired = shapes(view).first();
    view.clearItems();
    // The picture item is there from the start, although no image has been set in this test.
    QCOMPARE(view.scene()->items().size(), 1);
    QVERIFY(qgraphicsitem_cast<QGraphicsPixmapItem*>(view.scene()->items().first()));
    QVERIFY(!view.shapeItem());
    // The shapes have left the scene by now but are deleted later through the event queue. No
    // event loop runs here, so the pending deletions are carried out by hand.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QVERIFY(retired.isNull());
}

void TestImageEditGraphicsView::setRectAndPointsReachTheirKindQuietly()
{
    ImageEditGraphicsView view;
    view.addRectItem();
    view.addCircleItem();
    // Placed after the shapes were added, so their first reports are not counted and both spies
    // must stay at 0.
    QSignalSpy rects(&view, &ImageEditGraphicsView::getRectPoint);
    QSignalSpy circles(&view, &ImageEditGraphicsView::getAssCubicBezirPoint);
    view.setRect(QRect(5, 6, 70, 80));
    AssCubicbezirPoint points = GraphicsItemCubicBezirCircle().points();
    // Shifts the points away from the defaults, so a circle that ignored setCirclePoints() would
    // fail the comparison.
    for (QPointF& point : points.points)
        point += QPointF(1, 2);
    view.setCirclePoints(points);
    for (GraphicsItem* shape : shapes(view)) {
        if (auto* rect = qgraphicsitem_cast<GraphicsItemRect*>(shape))
            QCOMPARE(rect->rect(), QRect(5, 6, 70, 80));
        else
            QCOMPARE(qgraphicsitem_cast<GraphicsItemCubicBezirCircle*>(shape)->points(), points);
    }
    QCOMPARE(rects.count(), 0);
    QCOMPARE(circles.count(), 0);
}

// Directions 0 to 3 stand for left, up, right and down, and y grows downward. The shape may leave
// the picture: 10 to the left of x = 0 gives -10, with no clamping.
void TestImageEditGraphicsView::moveItem_data()
{
    QTest::addColumn<int>("direction");
    QTest::addColumn<int>("step");
    QTest::addColumn<QRect>("expected");
    QTest::newRow("left") << 0 << 10 << QRect(-10, 0, 200, 200);
    QTest::newRow("up 5") << 1 << 5 << QRect(0, -5, 200, 200);
    QTest::newRow("right") << 2 << 1 << QRect(1, 0, 200, 200);
    QTest::newRow("down") << 3 << 5 << QRect(0, 5, 200, 200);
    // No move for another direction, but the geometry is still reported.
    QTest::newRow("unknown direction") << 4 << 5 << QRect(0, 0, 200, 200);
}

void TestImageEditGraphicsView::moveItem()
{
    QFETCH(int, direction);
    QFETCH(int, step);
    QFETCH(QRect, expected);
    ImageEditGraphicsView view;
    view.addRectItem();
    QSignalSpy rects(&view, &ImageEditGraphicsView::getRectPoint);
    view.moveItem(direction, step);
    QCOMPARE(rects.count(), 1);
    QCOMPARE(rects.last().at(0).toRect(), expected);
}

void TestImageEditGraphicsView::moveItemMovesTheTopmostShape()
{
    ImageEditGraphicsView view;
    view.addRectItem();
    view.addCircleItem();
    QSignalSpy rects(&view, &ImageEditGraphicsView::getRectPoint);
    QSignalSpy circles(&view, &ImageEditGraphicsView::getAssCubicBezirPoint);
    // The circle was added last and so lies on top. It alone moves up by 5, taking its start point
    // from (300, 0) to (300, -5).
    view.moveItem(1, 5);
    QCOMPARE(rects.count(), 0);
    QCOMPARE(circles.count(), 1);
    QCOMPARE(circles.last().at(0).value<AssCubicbezirPoint>().points[0], QPointF(300, -5));
}

void TestImageEditGraphicsView::moveItemWithoutShape()
{
    ImageEditGraphicsView view;
    // The picture is an item of the scene too, but it must not be taken for a shape: nothing is
    // there to move, so nothing is reported.
    view.setImage(QImage(10, 10, QImage::Format_RGB32));
    QSignalSpy rects(&view, &ImageEditGraphicsView::getRectPoint);
    view.moveItem(0, 5);
    QCOMPARE(rects.count(), 0);
}

// The whole picture is stretched over the view; shapes keep picture coordinates.
void TestImageEditGraphicsView::setImageStretchesThePicture()
{
    ImageEditGraphicsView view;
    // Without a frame the viewport gets the full 960 x 540, exactly half of the picture in both
    // directions.
    view.setFrameShape(QFrame::NoFrame);
    view.resize(960, 540);
    view.show();
    // The viewport has its final size only after the window is shown, and the scale depends on
    // that size.
    QVERIFY(QTest::qWaitForWindowExposed(&view));
    view.addRectItem();
    QImage image(1920, 1080, QImage::Format_RGB32);
    image.fill(Qt::darkGreen);
    view.setImage(image);
    QCOMPARE(view.sceneRect(), QRectF(0, 0, 1920, 1080));
    const QRect shown = view.mapFromScene(view.sceneRect()).boundingRect();
    // One pixel of slack for mapping to whole view pixels; the lower limits that follow allow a
    // narrow margin around the picture.
    QVERIFY2(view.viewport()->rect().adjusted(-1, -1, 1, 1).contains(shown),
             qPrintable(QStringLiteral("%1 x %2").arg(shown.width()).arg(shown.height())));
    QVERIFY(shown.width() >= 950 && shown.height() >= 530);
    QVERIFY(qAbs(view.transform().m11() - 0.5) < 0.01);
    QVERIFY(qAbs(view.transform().m22() - 0.5) < 0.01);
    // The scaling belongs to the view's transform, so the rectangle still measures 200 x 200 in
    // picture pixels.
    QCOMPARE(qgraphicsitem_cast<GraphicsItemRect*>(view.shapeItem())->rect(),
             QRect(0, 0, 200, 200));

    // Stretched, not letterboxed: a square picture fills a wide view too.
    view.setImage(QImage(100, 100, QImage::Format_RGB32));
    // A 100 x 100 picture is scaled by about 9.6 across and 5.4 down, a ratio near 1.78. Keeping
    // the aspect ratio would give 1.
    const double stretch = view.transform().m11() / view.transform().m22();
    QVERIFY2(qAbs(stretch - 960.0 / 540.0) < 0.03, qPrintable(QString::number(stretch)));
}

void TestImageEditGraphicsView::sceneLook()
{
    ImageEditGraphicsView view;
    QCOMPARE(view.scene()->backgroundBrush().color(), QColor(83, 83, 83));
    // The picture is fitted to the viewport, and a scroll bar that appeared would take space from
    // it and change the scale.
    QCOMPARE(view.horizontalScrollBarPolicy(), Qt::ScrollBarAlwaysOff);
    QCOMPARE(view.verticalScrollBarPolicy(), Qt::ScrollBarAlwaysOff);
}

QTEST_MAIN(TestImageEditGraphicsView)
#include "tst_imageeditgraphicsview.moc"
