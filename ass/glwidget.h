#pragma once
// The interactive preview of the ASS line editor: one rendered frame with the handles of one
// editing tool over it. Dragging a handle changes the widget's own state and reports the new
// value; the editor turns values into tags and sends back a new frame.
//
// Geometry is kept in view units (x from -1 at the left to +1 at the right, y from -1 at the
// bottom to +1 at the top) and converted to pixels when painting, so handles follow resizes.
// Move points are the exception: they are pixels.

#include <QImage>
#include <QPoint>
#include <QPointF>
#include <QVector>
#include <QWidget>

class QPainter;

class GLWidget : public QWidget
{
    Q_OBJECT

public:
    enum ToolMode { Locate = 0, PositionOrigin = 1, RotateZ = 2, RotateXY = 3, Scale = 4,
                    MovePoints = 5, Region = 6 };

    explicit GLWidget(QWidget* parent = nullptr);

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

    static QPointF viewFromPixel(const QPoint& pixel, const QSize& size);
    static QPoint pixelFromView(const QPointF& view, const QSize& size);

    void setImage(const QImage& image);
    void setToolMode(int mode);
    int toolMode() const;
    void setPosition(float x, float y);
    void setMove(float x1, float y1, float x2, float y2);
    // The next position setter leaves this origin in place.
    void setOrigin(float x, float y);
    void offsetPosition(float dx, float dy);
    // "frx", "fry", "fscx", "fscy" and "frz"; emits nothing.
    void setTagValue(const QString& name, int value);
    void setPlayResSize(float width, float height);
    void setRegionPoints(const QVector<QPointF>& points);
    QVector<QPointF> regionPoints() const;
    void setPositionTagged(bool tagged);
    void dropLastMovePoint();
    // Mode, image, region points and PlayRes stay.
    void reset();

public slots:
    void setXRotation(int angle);
    void setYRotation(int angle);
    void setZRotation(int angle);

signals:
    void xRotationChanged(int angle);
    void yRotationChanged(int angle);
    void zRotationChanged(float angle);
    void positionChanged(float x, float y);
    void originChanged(float x, float y);
    void scaleChanged(float x, float y);
    void move(float x1, float y1, float x2, float y2);

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void enterEvent(QEvent* event) override;
    void leaveEvent(QEvent* event) override;

private:
    QPointF toView(const QPoint& pixel) const;
    QPoint toPixel(const QPointF& view) const;
    QPointF pointerView() const;
    QRectF handleSquare(const QPointF& centre) const;
    void positionSet();
    void movePositionTo(const QPointF& view);
    int regionPointNear(const QPointF& view) const;
    bool insideRegion(const QPointF& view) const;
    void rotateByDrag(const QPoint& delta);

    void paintLocate(QPainter& painter);
    void paintPositionOrigin(QPainter& painter);
    void paintOrigin(QPainter& painter);
    void paintRotateZ(QPainter& painter);
    void paintRotateXY(QPainter& painter);
    void paintScale(QPainter& painter);
    void paintMovePoints(QPainter& painter);
    void paintRegion(QPainter& painter);

    int m_xRotation = 0; // 360 minus the line's \frx
    int m_yRotation = 0;
    float m_zAngle = 0.f; // radians, the negative of \frz
    float m_rotationStartAngle = 0.f;
    QPointF m_position{0.0, -1.0};
    QPointF m_origin{0.0, -1.0};
    bool m_originSet = false;
    QPointF m_scale{1.0, 1.0};
    QPointF m_scaleAtDragStart{1.0, 1.0};
    QPoint m_firstMovePoint;  // null: not picked
    QPoint m_secondMovePoint;
    QVector<QPointF> m_regionPoints;
    int m_regionHover = -1; // a point index, or the count for the whole region
    int m_regionDrag = -1;
    QPointF m_regionGrab;
    int m_toolMode = Locate;

    QPoint m_lastPointer;
    QPoint m_scaleDragStart;
    QPoint m_pointer;
    bool m_pointerInside = false;
    // The part of a rotation drag that halving leaves over, carried to the next move.
    QPoint m_rotationRemainder;

    bool m_draggingPosition = false;
    bool m_hoveringPosition = false;
    bool m_draggingOrigin = false;
    bool m_hoveringOrigin = false;
    bool m_rotating = false;
    bool m_scaling = false;
    int m_playResX = 384;
    int m_playResY = 288;
    bool m_positionTagged = false;
    double m_deviceScale = 1.0;
    QImage m_image;
};
