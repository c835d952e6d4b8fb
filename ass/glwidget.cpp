/*
 * Shows an image and lets the mouse edit a position, an origin, rotations, a scale, a two-point
 * move or a region on top of it, depending on the tool mode. Most geometry is held in view units,
 * from about -1 to 1 with y upwards, while pointer and move points are held in pixels with y
 * downwards. A press records what was grabbed, moves update the shared state and emit signals, a
 * release clears the drag flags, and paintEvent draws from that same state. Setters called from
 * outside change the state and mostly ask for a repaint.
 */
#include "ass/glwidget.h"

#include <QApplication>
#include <QColor>
#include <QLinearGradient>
#include <QMatrix4x4>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QPixmap>
#include <QPolygonF>
#include <QScreen>
#include <QToolTip>

#include <algorithm>
#include <cmath>

namespace {

constexpr double kNear = 0.1;          // hit distance, Manhattan, view units
constexpr double kCoincident = 0.01;   // position on the origin, Euclidean
constexpr float kDegreesToRadians = 0.017453292f;
constexpr float kRadiansToDegrees = 57.29578f;
// Default place of position and origin: the middle of the bottom edge, as view y runs from -1 at
// the bottom to 1 at the top.
const QPointF kBottomCentre(0.0, -1.0);

double manhattan(const QPointF& a, const QPointF& b)
{
    return std::abs(a.x() - b.x()) + std::abs(a.y() - b.y());
}

double euclidean(const QPointF& a, const QPointF& b)
{
    return std::hypot(a.x() - b.x(), a.y() - b.y());
}

QPen widePen(Qt::GlobalColor colour)
{
    return QPen(QBrush(colour, Qt::SolidPattern), 2, Qt::SolidLine, Qt::SquareCap, Qt::BevelJoin);
}

QColor handleColour(bool dragged, bool hovered)
{
    if (dragged)
        return Qt::green;
    return hovered ? Qt::blue : Qt::red;
}

QPoint truncated(const QVector3D& point)
{
    return QPoint(int(point.x()), int(point.y()));
}

// Halves toward zero and keeps what halving drops.
int halfStep(int delta, int& remainder)
{
    // Carrying the remainder keeps slow drags from losing movement. A delta of 3 gives step 1 and
    // remainder 1; another 3 makes 4, so step 2 and remainder 0. Negative deltas mirror this: -3
    // gives -1 and remainder -1.
    const int total = delta + remainder;
    const int step = total / 2;
    remainder = total - step * 2;
    return step;
}

} // namespace

GLWidget::GLWidget(QWidget* parent) : QWidget(parent)
{
    // Without tracking, move events would come only while a button is down, and hover colours and
    // the crosshair would not follow the pointer.
    setMouseTracking(true);
    setFocusPolicy(Qt::StrongFocus);
    reset();
}

QSize GLWidget::sizeHint() const
{
    return {400, 400};
}

QSize GLWidget::minimumSizeHint() const
{
    return {50, 50};
}

// The centre is a whole pixel, (size - 1) / 2. At 400 wide that is 199, so pixel 199 gives 0,
// pixel 0 gives -0.995 and pixel 399 gives 1. The y axis is flipped.
QPointF GLWidget::viewFromPixel(const QPoint& pixel, const QSize& size)
{
    const int cx = (size.width() - 1) / 2;
    const int cy = (size.height() - 1) / 2;
    const auto x = float((pixel.x() - cx) * 2.0 / size.width());
    const auto y = float((pixel.y() - cy) * -2.0 / size.height());
    return {x, y};
}

// Measures from the exact half size and truncates, so it is not the exact inverse of
// viewFromPixel: at 400 wide, view 0 gives pixel 200.
QPoint GLWidget::pixelFromView(const QPointF& view, const QSize& size)
{
    const double halfWidth = size.width() * 0.5;
    const double halfHeight = size.height() * 0.5;
    return {int(halfWidth + view.x() * halfWidth), int(halfHeight - view.y() * halfHeight)};
}

QPointF GLWidget::toView(const QPoint& pixel) const
{
    return viewFromPixel(pixel, size());
}

QPoint GLWidget::toPixel(const QPointF& view) const
{
    return pixelFromView(view, size());
}

QPointF GLWidget::pointerView() const
{
    return toView(m_pointer);
}

// Dividing the half width by the aspect makes the handle square in pixels. At 800 by 400, hx is
// 1/60 of 400 pixels and hy 1/30 of 200, about 6.7 each.
QRectF GLWidget::handleSquare(const QPointF& centre) const
{
    const double aspect = double(width()) / height();
    const double hx = (1.0 / 30) / aspect;
    const double hy = 1.0 / 30;
    return QRectF(toPixel({centre.x() - hx, centre.y() + hy}),
                  toPixel({centre.x() + hx, centre.y() - hy}));
}

void GLWidget::setImage(const QImage& image)
{
    m_image = image;
    update();
}

void GLWidget::setToolMode(int mode)
{
    m_toolMode = mode;
    if (mode == MovePoints) {
        const QPixmap pixmap(QStringLiteral(":/icons/crossCursor2.png"));
        // If the icon cannot be loaded, the cursor stays as it was.
        if (!pixmap.isNull())
            setCursor(QCursor(pixmap.scaled(21, 21, Qt::IgnoreAspectRatio, Qt::FastTransformation)));
    } else {
        setCursor(Qt::ArrowCursor);
    }
    update();
}

int GLWidget::toolMode() const
{
    return m_toolMode;
}

// The origin follows the position unless setOrigin was called beforehand. That flag is used up by
// one position: after setOrigin, the first setPosition keeps the origin and the second takes it
// along.
void GLWidget::positionSet()
{
    if (m_originSet)
        m_originSet = false;
    else
        m_origin = m_position;
}

void GLWidget::setPosition(float x, float y)
{
    // The position also becomes the first move point, converted with the widget's present size,
    // and any second point is dropped.
    m_position = QPointF(x, y);
    m_firstMovePoint = toPixel(m_position);
    m_secondMovePoint = QPoint();
    positionSet();
    update();
}

void GLWidget::setMove(float x1, float y1, float x2, float y2)
{
    // The position of a move is its midpoint: (0, 0) to (1, 0.5) gives (0.5, 0.25).
    m_position = QPointF(float((x1 + x2) / 2), float((y1 + y2) / 2));
    positionSet();
    m_firstMovePoint = toPixel({x1, y1});
    m_secondMovePoint = toPixel({x2, y2});
    update();
}

void GLWidget::setOrigin(float x, float y)
{
    m_origin = QPointF(x, y);
    m_originSet = true;
    update();
}

void GLWidget::offsetPosition(float dx, float dy)
{
    m_position = QPointF(float(m_position.x() + dx), float(m_position.y() + dy));
    positionSet();
    emit positionChanged(float(m_position.x()), float(m_position.y()));
    update();
}

// Stores values without emitting the change signals, unlike setXRotation and setYRotation. frx 30
// is kept as 330, fscx 150 as 1.5, and frz 90 as about -1.57 radians. Other names change nothing
// and cause no repaint.
void GLWidget::setTagValue(const QString& name, int value)
{
    if (name == QLatin1String("frx"))
        m_xRotation = 360 - value;
    else if (name == QLatin1String("fry"))
        m_yRotation = value;
    else if (name == QLatin1String("fscx"))
        m_scale.setX(value / 100.0f);
    else if (name == QLatin1String("fscy"))
        m_scale.setY(value / 100.0f);
    else if (name == QLatin1String("frz"))
        m_zAngle = -value * kDegreesToRadians;
    else
        return;
    update();
}

void GLWidget::setPlayResSize(float width, float height)
{
    m_playResX = int(width);
    m_playResY = int(height);
}

void GLWidget::setRegionPoints(const QVector<QPointF>& points)
{
    m_regionPoints = points;
    // Hover and drag are indices into the old list, so they must not survive the change.
    m_regionHover = -1;
    m_regionDrag = -1;
}

QVector<QPointF> GLWidget::regionPoints() const
{
    return m_regionPoints;
}

void GLWidget::setPositionTagged(bool tagged)
{
    // Just the change from tagged to untagged puts position and origin back to the default;
    // repeated calls with false leave them alone.
    if (m_positionTagged && !tagged) {
        m_position = kBottomCentre;
        m_origin = kBottomCentre;
    }
    m_positionTagged = tagged;
}

// Removes the points in reverse order of picking, one per call. A null QPoint, which is (0, 0),
// stands for a point not set.
void GLWidget::dropLastMovePoint()
{
    if (m_toolMode != MovePoints)
        return;
    if (!m_secondMovePoint.isNull())
        m_secondMovePoint = QPoint();
    else if (!m_firstMovePoint.isNull())
        m_firstMovePoint = QPoint();
    else
        return;
    update();
}

// Restores the editing values but keeps the image, the tool mode and the region points.
void GLWidget::reset()
{
    m_xRotation = 0;
    m_yRotation = 0;
    m_position = kBottomCentre;
    m_origin = kBottomCentre;
    m_draggingPosition = false;
    m_hoveringPosition = false;
    m_zAngle = 0.f;
    m_scale = QPointF(1.0, 1.0);
    m_originSet = false;
    m_positionTagged = false;
    const QScreen* screen = QGuiApplication::primaryScreen();
    // 96 dots per inch counts as 1, so 144 gives 1.5. The scale is held at 1 for lower densities
    // and when Qt does the high-DPI scaling itself.
    m_deviceScale = screen ? screen->logicalDotsPerInch() / 96.0 : 1.0;
    if (m_deviceScale < 1.0 || QCoreApplication::testAttribute(Qt::AA_EnableHighDpiScaling))
        m_deviceScale = 1.0;
    m_firstMovePoint = QPoint();
    m_secondMovePoint = QPoint();
    update();
}

void GLWidget::setXRotation(int angle)
{
    // Returning on an equal value lets a two-way connection with a control come to rest instead of
    // echoing signals.
    if (angle == m_xRotation)
        return;
    m_xRotation = angle;
    emit xRotationChanged(angle);
    update();
}

void GLWidget::setYRotation(int angle)
{
    if (angle == m_yRotation)
        return;
    m_yRotation = angle;
    emit yRotationChanged(angle);
    update();
}

void GLWidget::setZRotation(int)
{
}

// ---- painting

void GLWidget::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    // The image is stretched to the whole widget and drawn first, so the tool graphics lie on top.
    if (!m_image.isNull())
        painter.drawImage(rect(), m_image);
    switch (m_toolMode) {
    case Locate:
        paintLocate(painter);
        break;
    case PositionOrigin:
        paintPositionOrigin(painter);
        break;
    case RotateZ:
        paintRotateZ(painter);
        break;
    case RotateXY:
        paintRotateXY(painter);
        break;
    case Scale:
        paintScale(painter);
        break;
    case MovePoints:
        paintMovePoints(painter);
        break;
    case Region:
        paintRegion(painter);
        break;
    default:
        break;
    }
}

void GLWidget::paintLocate(QPainter& painter)
{
    if (!m_pointerInside)
        return;
    const QPointF view = pointerView();
    // Turns view units into script coordinates: with a width of 1920, view x 0 gives 960. For y
    // the sign is reversed, so the top edge is about 0.
    const QString text = QString::number(m_playResX * (view.x() + 1) * 0.5, 'f', 1)
                         + QLatin1Char(' ')
                         + QString::number(m_playResY * (1 - view.y()) * 0.5, 'f', 1)
                         + QLatin1Char(' ') + tr("Double-click to locate");
    const QPoint offset(int(42 * m_deviceScale), int(50 * m_deviceScale));
    QToolTip::showText(mapToGlobal(m_pointer) - offset, text, this);
    painter.setPen(widePen(Qt::cyan));
    painter.drawLine(0, m_pointer.y(), width(), m_pointer.y());
    painter.drawLine(m_pointer.x(), 0, m_pointer.x(), height());
}

void GLWidget::paintPositionOrigin(QPainter& painter)
{
    // While the two coincide, the connecting line and the origin marker are left out and just the
    // position handle shows.
    if (manhattan(m_position, m_origin) >= 0.01) {
        painter.setPen(QPen(Qt::blue, 1));
        painter.drawLine(toPixel(m_position), toPixel(m_origin));
        paintOrigin(painter);
    }
    const double hx = (1.0 / 30) / (double(width()) / height());
    // The handle hangs below a tagged position and stands on an untagged one. At the default
    // bottom centre it therefore lies inside the widget.
    const double top = m_positionTagged ? m_position.y() : m_position.y() + 1.0 / 15;
    const double bottom = m_positionTagged ? m_position.y() - 1.0 / 15 : m_position.y();
    const QRectF handle(toPixel({m_position.x() - hx, top}),
                        toPixel({m_position.x() + hx, bottom}));
    painter.setPen(QPen(Qt::white, 1));
    painter.setBrush(handleColour(m_draggingPosition, m_hoveringPosition));
    painter.drawRect(handle);
}

void GLWidget::paintOrigin(QPainter& painter)
{
    // An origin drag takes effect here, during painting; the mouse handlers just set the flag and
    // request a repaint. Skipping this call would stop the drag from moving the origin or emitting
    // its signal.
    if (m_draggingOrigin) {
        m_origin = pointerView();
        emit originChanged(float(m_origin.x()), float(m_origin.y()));
    }
    // Grows with the widget, so the triangle keeps roughly the same pixel size: at 401 by 401, d
    // is 160 and 6 / d comes to about 7.5 pixels.
    const auto d = float(((width() - 1) + (height() - 1)) / 5.0);
    const double ox = m_origin.x();
    const double oy = m_origin.y();
    const QPolygonF triangle({toPixel({ox + 6 / d, oy + 8 / d}), toPixel({ox - 6 / d, oy + 8 / d}),
                              toPixel({ox, oy - 10 / d}), toPixel({ox + 6 / d, oy + 8 / d})});
    painter.setPen(QPen(Qt::white, 1));
    painter.setBrush(handleColour(m_draggingOrigin, m_hoveringOrigin));
    painter.drawPolygon(triangle);
}

void GLWidget::paintRotateZ(QPainter& painter)
{
    // The ring passes near the position when position and origin lie apart: a view distance of 0.3
    // gives 100 pixels. The minimum of 50 keeps it usable when they coincide.
    const double radius = std::max(50.0, 333.3333 * euclidean(m_position, m_origin));
    const QPointF centre = toPixel(m_origin);
    const QColor fill(255, 255, 255, 200);

    QPainterPath ring;
    // With the odd-even rule the inner disc cancels out, which leaves a band 10 pixels wide.
    ring.setFillRule(Qt::OddEvenFill);
    ring.addEllipse(centre, radius, radius);
    ring.addEllipse(centre, radius + 10, radius + 10);
    painter.fillPath(ring, fill);

    // Sector angles run clockwise from straight up; the painter's arcs counter-clockwise
    // from three o'clock.
    const double inner = radius + 18;
    const double outer = radius + 35;
    // Six sectors, each 30 degrees wide and centred on a multiple of 60.
    for (int i = 0; i < 6; ++i) {
        const double start = i * 60 - 15;
        const double end = i * 60 + 15;
        const double startRadians = start * 3.14 / 180;
        QPainterPath sector;
        sector.moveTo(centre.x() + std::sin(startRadians) * outer,
                      centre.y() - std::cos(startRadians) * outer);
        // For i = 1 the sector spans 45 to 75 degrees: the outer arc starts at the painter's 45
        // and sweeps -30 to 15, then the inner arc starts at 15 and sweeps 30 back, so the outline
        // closes without crossing.
        sector.arcTo(QRectF(centre.x() - outer, centre.y() - outer, 2 * outer, 2 * outer),
                     90 - start, start - end);
        const double endRadians = end * 3.14 / 180;
        sector.lineTo(centre.x() + std::sin(endRadians) * inner,
                      centre.y() - std::cos(endRadians) * inner);
        sector.arcTo(QRectF(centre.x() - inner, centre.y() - inner, 2 * inner, 2 * inner),
                     90 - end, end - start);
        sector.closeSubpath();
        painter.fillPath(sector, fill);
    }

    painter.setPen(widePen(Qt::cyan));
    // Used with pixel y downwards, so a growing m_zAngle turns the line clockwise on screen.
    const QPointF spoke(std::cos(m_zAngle) * radius, std::sin(m_zAngle) * radius);
    painter.drawLine(centre + spoke, centre - spoke);
    if (m_position != m_origin)
        painter.drawLine(toPixel(m_position), toPixel(m_origin));
    // Near the origin the pointer gives no useful direction, so the line to it is left out.
    if (m_pointerInside && euclidean(pointerView(), m_origin) > 0.1) {
        painter.setPen(QPen(m_rotating ? Qt::green : Qt::red, 2));
        painter.drawLine(centre, QPointF(m_pointer));
    }
    paintOrigin(painter);
}

void GLWidget::paintRotateXY(QPainter& painter)
{
    const QPoint anchor = toPixel(m_position) - QPoint(0, 15);
    QMatrix4x4 rotation;
    rotation.rotate(float(-m_xRotation), 1.f, 0.f, 0.f);
    rotation.rotate(float(m_yRotation), 0.f, 1.f, 0.f);
    // Read from the last step to the first: a point is moved so that the anchor is at zero,
    // rotated, and moved back. The grid thus turns about the anchor and not about the widget's
    // corner.
    QMatrix4x4 grid;
    grid.translate(float(anchor.x()), float(anchor.y()));
    grid *= rotation;
    grid.translate(float(-anchor.x()), float(-anchor.y()));
    auto onGrid = [&](double x, double y) {
        const QPoint pixel = toPixel({x, y});
        return truncated(grid.map(QVector3D(float(pixel.x()), float(pixel.y()), 0.f)));
    };

    const double px = m_position.x();
    const double py = m_position.y();
    for (int e = 0; e <= 16; ++e) {
        const double f = 0.06 * e;
        const QColor edge(200, 0, 0, 58);
        // Lines fade with distance from the centre: alpha falls from 250 to 58 at e = 16, where it
        // equals the edge colour and the gradient is flat.
        const QColor middle(200, 0, 0, 250 - 12 * e);
        const QPoint lines[4][2] = {
            {onGrid(px + f, py - 0.96), onGrid(px + f, py + 0.96)},
            {onGrid(px - f, py - 0.96), onGrid(px - f, py + 0.96)},
            {onGrid(px - 0.96, py - f), onGrid(px + 0.96, py - f)},
            {onGrid(px - 0.96, py + f), onGrid(px + 0.96, py + f)},
        };
        for (const auto& line : lines) {
            QLinearGradient gradient(line[0], line[1]);
            gradient.setColorAt(0.0, edge);
            gradient.setColorAt(0.5, middle);
            gradient.setColorAt(1.0, edge);
            painter.setPen(QPen(QBrush(gradient), 1));
            painter.drawLine(line[0], line[1]);
        }
    }

    struct Axis {
        QVector3D tip, head1, head2;
    };
    // Lengths are in pixels and do not follow the widget size. The second axis has a negative y
    // because pixel y grows downwards; the third points along z and shrinks to a dot without
    // rotation.
    const Axis axes[] = {
        {{80, 0, 0}, {75, -5, 0}, {75, 5, 0}},
        {{0, -80, 0}, {-5, -75, 0}, {5, -75, 0}},
        {{0, 0, -80}, {-5, 0, -75}, {5, 0, -75}},
    };
    painter.setPen(widePen(Qt::cyan));
    for (const Axis& axis : axes) {
        const QPoint tip = truncated(rotation.map(axis.tip)) + anchor;
        painter.drawLine(anchor, tip);
        painter.drawLine(tip, truncated(rotation.map(axis.head1)) + anchor);
        painter.drawLine(tip, truncated(rotation.map(axis.head2)) + anchor);
    }
}

void GLWidget::paintScale(QPainter& painter)
{
    // Includes the aspect so that vertical and horizontal lengths agree in pixels. At 800 by 400,
    // k is 0.006: 80 * k covers 96 pixels vertically, and 80 * 0.003 covers 96 horizontally.
    const double k = (double(width()) / height()) * 0.003;
    const double vx = m_scale.x() * 80;
    const double vy = m_scale.y() * 80;
    const QPoint verticalEnds[2] = {toPixel({0.285, -vy * k}), toPixel({0.285, vy * k})};
    const QPoint horizontalEnds[2] = {toPixel({-vx * 0.003, -95 * k}),
                                      toPixel({vx * 0.003, -95 * k})};
    const QColor fill(0, 255, 255, 80);

    painter.setPen(widePen(Qt::white));
    painter.drawLine(verticalEnds[0], verticalEnds[1]);
    painter.drawLine(horizontalEnds[0], horizontalEnds[1]);
    painter.setBrush(fill);
    for (const QPoint& end : {verticalEnds[0], verticalEnds[1], horizontalEnds[0], horizontalEnds[1]})
        painter.drawEllipse(QPointF(end), 6, 6);
    // The corners start at the bottom, which gives the rectangle a negative height until it is
    // normalised.
    painter.drawRect(QRectF(toPixel({0.24, -80 * k}), toPixel({0.27, 80 * k})).normalized());
    painter.drawRect(QRectF(toPixel({-0.24, -80 * k}), toPixel({0.24, -90 * k})).normalized());
}

void GLWidget::paintMovePoints(QPainter& painter)
{
    if (m_firstMovePoint.isNull())
        return;
    const bool secondSet = !m_secondMovePoint.isNull();
    // Until the second point is picked, the pointer stands in for it and its handle is blue.
    const QPoint second = secondSet ? m_secondMovePoint : m_pointer;
    painter.setPen(QPen(Qt::white, 1));
    painter.setBrush(QColor(Qt::red));
    painter.drawRect(handleSquare(toView(m_firstMovePoint)));
    painter.setBrush(secondSet ? QColor(Qt::red) : QColor(Qt::blue));
    painter.drawRect(handleSquare(toView(second)));

    // Points this close give the arrow no clear direction.
    if (manhattan(toView(m_firstMovePoint), toView(second)) < 0.01)
        return;
    painter.setPen(QPen(Qt::red, 1));
    painter.drawLine(m_firstMovePoint, second);
    // Adding half a turn makes the angle point back from the tip towards the first point. The two
    // barbs open 0.4 radians to either side of it.
    const double angle =
        std::atan2(second.y() - m_firstMovePoint.y(), second.x() - m_firstMovePoint.x())
        + 3.1415926;
    const double length = width() * 0.5 * 0.05;
    const QPointF tip(second);
    const QPolygonF head({tip, tip + QPointF(std::cos(angle - 0.4), std::sin(angle - 0.4)) * length,
                          tip + QPointF(std::cos(angle + 0.4), std::sin(angle + 0.4)) * length});
    painter.setPen(Qt::NoPen);
    painter.setBrush(QColor(Qt::red));
    painter.drawPolygon(head);
}

void GLWidget::paintRegion(QPainter& painter)
{
    if (m_regionPoints.size() <= 2)
        return;
    QPolygonF outline;
    for (const QPointF& point : qAsConst(m_regionPoints))
        outline.append(toPixel(point));
    // An index equal to the number of points stands for the region as a whole; -1 stands for
    // nothing.
    const bool wholeDragged = m_regionDrag == m_regionPoints.size();
    const bool wholeHovered = m_regionHover == m_regionPoints.size();
    painter.setPen(QPen(handleColour(wholeDragged, wholeHovered), 1));
    painter.setBrush(Qt::NoBrush);
    painter.drawPolygon(outline);

    for (int i = 0; i < m_regionPoints.size(); ++i) {
        const bool dragged = m_regionDrag == i;
        const bool hovered = m_regionHover == i;
        if (!dragged && !hovered && !wholeHovered)
            continue;
        painter.setPen(QPen(Qt::white, 1));
        painter.setBrush(handleColour(dragged, hovered));
        painter.drawRect(handleSquare(m_regionPoints[i]));
    }
}

// ---- pointer

int GLWidget::regionPointNear(const QPointF& view) const
{
    // Takes the first point within reach, not the nearest, so the lower index wins where handles
    // overlap.
    for (int i = 0; i < m_regionPoints.size(); ++i) {
        if (manhattan(m_regionPoints[i], view) < kNear)
            return i;
    }
    return -1;
}

bool GLWidget::insideRegion(const QPointF& view) const
{
    return QPolygonF(m_regionPoints).containsPoint(view, Qt::OddEvenFill);
}

void GLWidget::movePositionTo(const QPointF& view)
{
    // Tested before the position changes. An origin lying on the position moves along with it,
    // without originChanged being emitted; a separate origin stays where it is.
    const bool coincident = euclidean(m_position, m_origin) < kCoincident;
    m_position = view;
    if (coincident)
        m_origin = view;
    emit positionChanged(float(m_position.x()), float(m_position.y()));
}

void GLWidget::rotateByDrag(const QPoint& delta)
{
    // Vertical movement turns about x and horizontal movement about y, at two pixels per degree.
    // Each direction keeps its own remainder.
    const int xStep = halfStep(delta.y(), m_rotationRemainder.ry());
    const int yStep = halfStep(delta.x(), m_rotationRemainder.rx());
    setXRotation(m_xRotation + xStep);
    setYRotation(m_yRotation + yStep);
}

void GLWidget::mousePressEvent(QMouseEvent* event)
{
    m_lastPointer = m_pointer = event->pos();
    // A remainder from the previous drag must not leak into this one.
    m_rotationRemainder = QPoint();
    const QPointF view = pointerView();
    switch (m_toolMode) {
    case PositionOrigin:
        // The position is tested first, so it is the one grabbed when both are within reach.
        if (manhattan(view, m_position) < kNear)
            m_draggingPosition = true;
        else if (manhattan(view, m_origin) < kNear)
            m_draggingOrigin = true;
        break;
    case RotateZ:
        if (manhattan(view, m_origin) < kNear) {
            m_draggingOrigin = true;
        } else {
            m_rotating = true;
            m_rotationStartAngle = float(std::atan2(view.y() - m_origin.y(), view.x() - m_origin.x()));
        }
        break;
    case Scale:
        m_scaling = true;
        // Scaling is computed from these start values on each move, so rounding does not build up
        // during a drag.
        m_scaleDragStart = event->pos();
        m_scaleAtDragStart = m_scale;
        break;
    case MovePoints:
        // Presses cycle through three states: the first sets the start, the second sets the end
        // and emits move, and the third begins anew with a fresh start point.
        if (m_firstMovePoint.isNull()) {
            m_firstMovePoint = event->pos();
        } else if (m_secondMovePoint.isNull()) {
            m_secondMovePoint = event->pos();
            // A press on pixel (0, 0) picks nothing.
            if (!m_secondMovePoint.isNull()) {
                const QPointF first = toView(m_firstMovePoint);
                const QPointF second = toView(m_secondMovePoint);
                emit move(float(first.x()), float(first.y()), float(second.x()), float(second.y()));
            }
        } else {
            m_firstMovePoint = event->pos();
            m_secondMovePoint = QPoint();
        }
        break;
    case Region:
        // Corners take precedence over the interior; a press inside but near a corner drags that
        // corner.
        m_regionDrag = regionPointNear(view);
        if (m_regionDrag < 0 && insideRegion(view)) {
            m_regionDrag = m_regionPoints.size();
            m_regionGrab = view;
        }
        break;
    default:
        break;
    }
    update();
}

void GLWidget::mouseMoveEvent(QMouseEvent* event)
{
    m_pointer = event->pos();
    const QPointF view = pointerView();
    switch (m_toolMode) {
    case PositionOrigin:
        m_hoveringPosition = manhattan(view, m_position) < kNear;
        if (!m_hoveringPosition)
            m_hoveringOrigin = manhattan(view, m_origin) < kNear;
        if (m_draggingPosition && view != m_position)
            movePositionTo(view);
        break;
    case RotateZ:
        // Close to the origin a small movement swings the angle widely, so rotation pauses there.
        // The start angle is kept, and the next move farther out catches up.
        if (manhattan(view, m_origin) < kNear) {
            m_hoveringOrigin = true;
            break;
        }
        if (m_rotating) {
            const auto angle = float(std::atan2(view.y() - m_origin.y(), view.x() - m_origin.x()));
            // View y runs upwards while m_zAngle is clockwise, hence the reversed difference.
            // Moving from angle 0 to 0.5 lowers m_zAngle by 0.5, and the signal's value rises by
            // about 28.6 degrees.
            m_zAngle += m_rotationStartAngle - angle;
            emit zRotationChanged(-m_zAngle * kRadiansToDegrees);
            m_rotationStartAngle = angle;
        }
        m_hoveringOrigin = false;
        break;
    case RotateXY:
        if (event->buttons() & Qt::LeftButton)
            rotateByDrag(event->pos() - m_lastPointer);
        break;
    case Scale:
        if (m_scaling) {
            // 80 pixels to the right add 1.25 * 80 / 100 = 1, so scale 1 becomes 2. Upward
            // movement enlarges y, and neither factor drops below 0.
            m_scale.setX(std::max(0.0f, float(m_scaleAtDragStart.x())
                                            + 1.25f * float(event->pos().x() - m_scaleDragStart.x()) / 100));
            m_scale.setY(std::max(0.0f, float(m_scaleAtDragStart.y())
                                            - 1.25f * float(event->pos().y() - m_scaleDragStart.y()) / 100));
            emit scaleChanged(float(m_scale.x()), float(m_scale.y()));
        }
        break;
    case Region:
        m_regionHover = regionPointNear(view);
        if (m_regionHover < 0 && insideRegion(view))
            m_regionHover = m_regionPoints.size();
        if (m_regionDrag >= 0 && m_regionDrag < m_regionPoints.size()) {
            m_regionPoints[m_regionDrag] = view;
        } else if (m_regionDrag == m_regionPoints.size()) {
            // The shift is taken since the last move, so the grab point must be advanced
            // afterwards or the region would run ahead of the pointer.
            const QPointF shift = view - m_regionGrab;
            for (QPointF& point : m_regionPoints)
                point += shift;
            m_regionGrab = view;
        }
        break;
    default:
        break;
    }
    // In RotateXY the angle setters repaint when an angle really changes. In MovePoints there is
    // nothing to draw before the first point is set.
    if (m_toolMode != RotateXY && (m_toolMode != MovePoints || !m_firstMovePoint.isNull()))
        update();
    m_lastPointer = event->pos();
}

void GLWidget::mouseReleaseEvent(QMouseEvent*)
{
    // Reports the final position once more, even if the press was not followed by any movement.
    if (m_draggingPosition)
        emit positionChanged(float(m_position.x()), float(m_position.y()));
    m_draggingPosition = false;
    m_draggingOrigin = false;
    m_rotating = false;
    m_scaling = false;
    m_regionDrag = -1;
    update();
}

void GLWidget::mouseDoubleClickEvent(QMouseEvent* event)
{
    if (event->button() != Qt::LeftButton)
        return;
    m_pointer = event->pos();
    // In Locate mode this is what sets the position; in other modes a double-click just updates
    // the pointer.
    if (m_toolMode == Locate)
        movePositionTo(pointerView());
    event->accept();
}

void GLWidget::enterEvent(QEvent*)
{
    // paintLocate and the pointer line in paintRotateZ depend on this flag, so entering and
    // leaving both need a repaint.
    m_pointerInside = true;
    update();
}

void GLWidget::leaveEvent(QEvent*)
{
    m_pointerInside = false;
    update();
}
