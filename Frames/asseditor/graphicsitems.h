#pragma once
// The shapes of the image edit view: a rectangle and a closed two-segment curve ("circle"), each
// with eight resize handles. Scene coordinates are picture pixels; the items stay at (0, 0) and
// report every change of their geometry by a signal.

#include <QColor>
#include <QGraphicsItem>
#include <QMetaType>
#include <QObject>
#include <QPointF>
#include <QRect>

#include <array>

// P0 start, P1 and P2 controls, P3 middle, P4 and P5 controls, P6 end (normally P0 again).
struct AssCubicbezirPoint {
    std::array<QPointF, 7> points;
};
bool operator==(const AssCubicbezirPoint& a, const AssCubicbezirPoint& b);
Q_DECLARE_METATYPE(AssCubicbezirPoint)

class GraphicsItem : public QObject, public QGraphicsItem {
public:
    // Handles 0 top-left, 1 top-middle, 2 top-right, 3 left-middle, 4 right-middle, 5 bottom-left,
    // 6 bottom-middle, 7 bottom-right; the body counts as 8.
    static constexpr int kBody = 8;

    GraphicsItem();
    ~GraphicsItem() override;

    // Moves the shape without reporting it.
    virtual void moveShapeBy(const QPoint& offset) = 0;

    void setMaskColor(const QColor& color);
    QColor maskColor() const;
    int handleRadius() const;
    void setHandleRadius(int radius);
    const std::array<QPoint, 8>& handles() const;
    void setHitHalfSize(const QPoint& halfSize);
    int minimumWidth() const;
    int minimumHeight() const;
    // Places the handles on the corners and edge middles of the rectangle.
    void updateHandles(const QRect& rect);

protected:
    void paintHandles(QPainter* painter);
    // Whether the step d by the active handle would take a side of the shape, W wide and H
    // high before it, further below its minimum.
    bool refusesStep(const QPointF& d, qreal width, qreal height) const;

    void hoverEnterEvent(QGraphicsSceneHoverEvent* event) override;
    void hoverMoveEvent(QGraphicsSceneHoverEvent* event) override;
    void hoverLeaveEvent(QGraphicsSceneHoverEvent* event) override;
    void mousePressEvent(QGraphicsSceneMouseEvent* event) override;
    void mouseMoveEvent(QGraphicsSceneMouseEvent* event) override;
    void mouseReleaseEvent(QGraphicsSceneMouseEvent* event) override;
    QVariant itemChange(GraphicsItemChange change, const QVariant& value) override;

    int m_activeHandle = kBody;
    QPointF m_lastPos;

private:
    // The handle whose hit square holds the point, or the body.
    int handleAt(const QPoint& point) const;
    void hoverAt(const QPointF& scenePos);

    QColor m_color;
    int m_handleRadius = 6;
    std::array<QPoint, 8> m_handles{};
    QPoint m_hitHalfSize{6, 6};
    int m_minimumWidth = 50;
    int m_minimumHeight = 50;
};

class GraphicsItemRect : public GraphicsItem {
    Q_OBJECT
public:
    enum { Type = UserType + 2 };

    GraphicsItemRect();

    QRect rect() const;
    // No signal, no repaint.
    void setRect(const QRect& rect);
    void moveShapeBy(const QPoint& offset) override;

    QRectF boundingRect() const override;
    void paint(QPainter* painter, const QStyleOptionGraphicsItem* option, QWidget* widget) override;
    int type() const override;

signals:
    void rectPoint(const QRect& r);

protected:
    void mouseMoveEvent(QGraphicsSceneMouseEvent* event) override;
    void mouseReleaseEvent(QGraphicsSceneMouseEvent* event) override;

private:
    QRect m_rect{0, 0, 200, 200};
};

class GraphicsItemCubicBezirCircle : public GraphicsItem {
    Q_OBJECT
public:
    enum { Type = UserType + 1 };

    GraphicsItemCubicBezirCircle();

    AssCubicbezirPoint points() const;
    // With the handle frame and a repaint of the scene; no signal.
    void setPoints(const AssCubicbezirPoint& points);
    void moveShapeBy(const QPoint& offset) override;
    // Lays the handles on the box between the rounded points furthest up-left and down-right.
    void updateFrame();

    QRectF boundingRect() const override;
    void paint(QPainter* painter, const QStyleOptionGraphicsItem* option, QWidget* widget) override;
    int type() const override;

signals:
    void assCubicBezirPoint(const AssCubicbezirPoint& p);

protected:
    void mouseMoveEvent(QGraphicsSceneMouseEvent* event) override;
    void mouseReleaseEvent(QGraphicsSceneMouseEvent* event) override;

private:
    void dragBy(const QPointF& d);

    AssCubicbezirPoint m_points{{QPointF(300, 0), QPointF(600, 0), QPointF(600, 300),
                                 QPointF(300, 300), QPointF(0, 300), QPointF(0, 0),
                                 QPointF(300, 0)}};
};
