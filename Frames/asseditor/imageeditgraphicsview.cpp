/*
 * Shows a picture with a mask shape over it and passes the shape's geometry on. The add methods
 * create a shape, chain its signal to the view's own, give it the mask colour and report its
 * starting geometry; from then on mouse drags report themselves. The setters push values into the
 * shapes without a signal, so a listener can write back without a loop. The view owns the scene,
 * which owns the picture and the shapes.
 */
#include "Frames/asseditor/imageeditgraphicsview.h"

#include <QGraphicsPixmapItem>
#include <QGraphicsScene>

ImageEditGraphicsView::ImageEditGraphicsView(QWidget* parent)
    : QGraphicsView(parent)
    , m_picture(new QGraphicsPixmapItem)
{
    auto* scene = new QGraphicsScene(this);
    scene->setBackgroundBrush(QColor(83, 83, 83));
    scene->addItem(m_picture);
    setScene(scene);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    centerOn(0, 0);
}

ImageEditGraphicsView::~ImageEditGraphicsView() = default;

void ImageEditGraphicsView::setImage(const QImage& image)
{
    const QRectF area(0, 0, image.width(), image.height());
    scene()->setSceneRect(area);
    m_picture->setPixmap(QPixmap::fromImage(image));
    fitInView(area, Qt::IgnoreAspectRatio);
}

void ImageEditGraphicsView::addRectItem()
{
    auto* item = new GraphicsItemRect;
    connect(item, &GraphicsItemRect::rectPoint, this, &ImageEditGraphicsView::getRectPoint);
    addShape(item);
    // Adding a shape sends no signal by itself, so listeners get the starting rectangle from here.
    emit getRectPoint(item->rect());
}

void ImageEditGraphicsView::addCircleItem()
{
    auto* item = new GraphicsItemCubicBezirCircle;
    connect(item, &GraphicsItemCubicBezirCircle::assCubicBezirPoint, this,
            &ImageEditGraphicsView::getAssCubicBezirPoint);
    addShape(item);
    emit getAssCubicBezirPoint(item->points());
}

void ImageEditGraphicsView::addShape(GraphicsItem* item)
{
    item->setMaskColor(m_maskColor);
    scene()->addItem(item);
}

// Deleted later, since a retired shape may be the one whose event is being handled.
void ImageEditGraphicsView::clearItems()
{
    // The list is a copy, so items can be removed during the loop. The picture must survive,
    // because setImage keeps using it; a removed item belongs to the caller and has to be deleted
    // here.
    for (QGraphicsItem* item : scene()->items()) {
        if (item == m_picture)
            continue;
        scene()->removeItem(item);
        if (auto* shape = dynamic_cast<GraphicsItem*>(item))
            shape->deleteLater();
        else
            delete item;
    }
}

void ImageEditGraphicsView::setMaskColor(const QColor& color)
{
    m_maskColor = color;
    for (QGraphicsItem* item : scene()->items()) {
        if (auto* shape = dynamic_cast<GraphicsItem*>(item))
            shape->setMaskColor(color);
    }
}

QColor ImageEditGraphicsView::maskColor() const
{
    return m_maskColor;
}

void ImageEditGraphicsView::setRect(const QRect& rect)
{
    for (QGraphicsItem* item : scene()->items()) {
        if (auto* shape = qgraphicsitem_cast<GraphicsItemRect*>(item))
            shape->setRect(rect);
    }
}

void ImageEditGraphicsView::setCirclePoints(const AssCubicbezirPoint& points)
{
    for (QGraphicsItem* item : scene()->items()) {
        if (auto* shape = qgraphicsitem_cast<GraphicsItemCubicBezirCircle*>(item))
            shape->setPoints(points);
    }
}

GraphicsItem* ImageEditGraphicsView::shapeItem() const
{
    // Descending order puts the topmost item first, so the first one that is not the picture is
    // the shape on top.
    for (QGraphicsItem* item : scene()->items(Qt::DescendingOrder)) {
        if (item != m_picture)
            return dynamic_cast<GraphicsItem*>(item);
    }
    return nullptr;
}

void ImageEditGraphicsView::moveItem(int direction, int step)
{
    GraphicsItem* shape = shapeItem();
    if (!shape)
        return;
    // Indexed by Direction, with y growing downwards: Up with a step of 5 moves the shape by (0,
    // -5). Any other direction moves nothing, but the geometry is still emitted.
    static const QPoint kUnits[] = {{-1, 0}, {0, -1}, {1, 0}, {0, 1}};
    if (direction >= Left && direction <= Down)
        shape->moveShapeBy(kUnits[direction] * step);
    // moveShapeBy is silent, so the new geometry is reported here, through the signal that fits
    // the shape's type.
    if (auto* circle = qgraphicsitem_cast<GraphicsItemCubicBezirCircle*>(shape))
        emit getAssCubicBezirPoint(circle->points());
    else if (auto* rect = qgraphicsitem_cast<GraphicsItemRect*>(shape))
        emit getRectPoint(rect->rect());
}
