#pragma once
// A painted speech bubble: a rounded body with an arrow on one side; the owner fills it with
// a layout of its own widgets.

#include <QColor>
#include <QPolygonF>
#include <QRectF>
#include <QWidget>

class BubbleTipsWidget : public QWidget {
    Q_OBJECT

public:
    enum ArrowSide { Left = 1, Top = 2, Right = 3, Bottom = 4 };

    explicit BubbleTipsWidget(QWidget* parent = nullptr);

    void setBackgroundColor(int red, int green, int blue, int alpha);
    QColor backgroundColor() const { return m_color; }
    void setArrow(int side, double position);
    int arrowSide() const { return m_arrowSide; }
    double arrowPosition() const { return m_arrowPosition; }
    void setContentMargins(int horizontal, int vertical);

    QRectF bodyRect() const;
    // All three points are the origin for an unknown side, so no arrow shows.
    QPolygonF arrowPolygon() const;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QColor m_color;
    int m_arrowSide = Bottom;
    double m_arrowPosition = 0.75;
    int m_horizontalMargin = 6;
    int m_verticalMargin = 6;
};
