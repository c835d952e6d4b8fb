#pragma once
// Horizontal seek slider that reports hovering, wheel turns and jumps to a click on its groove.

#include <QSlider>

class TrackSlider : public QSlider {
    Q_OBJECT
public:
    explicit TrackSlider(QWidget* parent = nullptr);
    ~TrackSlider() override;

signals:
    void onEnter();
    void onLeave();
    // point_pos: global tip point 25 px left of the mouse, 40 px above the slider.
    void onHover(int pos, int value, QPoint point_pos, QPoint last_mouse_pos);
    void onWheel(int orientation, int wheelStep);

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;
    void enterEvent(QEvent* event) override;
    void leaveEvent(QEvent* event) override;

private:
    int valueAt(int x) const;

    QPoint m_lastMousePos;
};
