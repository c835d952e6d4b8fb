#pragma once
// A still picture with one shape over it (rectangle or circle). The scene is the picture's size,
// so scene coordinates are picture pixels; every geometry change of the shape is re-emitted here.

#include "Frames/asseditor/graphicsitems.h"

#include <QColor>
#include <QGraphicsView>
#include <QImage>

class QGraphicsPixmapItem;

class ImageEditGraphicsView : public QGraphicsView {
    Q_OBJECT
public:
    enum Direction { Left = 0, Up = 1, Right = 2, Down = 3 };

    explicit ImageEditGraphicsView(QWidget* parent = nullptr);
    ~ImageEditGraphicsView() override;

    // Stretches the picture over the whole view; the view does not refit when resized.
    void setImage(const QImage& image);
    void addRectItem();
    void addCircleItem();
    // Takes every shape out of the scene and deletes it.
    void clearItems();
    // Given to every shape; they show it at their next repaint.
    void setMaskColor(const QColor& color);
    QColor maskColor() const;
    // Without a signal.
    void setRect(const QRect& rect);
    void setCirclePoints(const AssCubicbezirPoint& points);
    // Moves the topmost shape by `step` pixels and emits its geometry.
    void moveItem(int direction, int step);
    // The topmost shape, or null.
    GraphicsItem* shapeItem() const;

signals:
    void getRectPoint(const QRect& rect);
    void getAssCubicBezirPoint(const AssCubicbezirPoint& points);

private:
    void addShape(GraphicsItem* item);

    QGraphicsPixmapItem* m_picture;
    QColor m_maskColor;
};
