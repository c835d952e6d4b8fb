#pragma once
// A frame that turns wheel turns over it into whole wheel steps.

#include <QFrame>

class WheelCaptureFrame : public QFrame {
    Q_OBJECT
public:
    explicit WheelCaptureFrame(QWidget* parent = nullptr);

signals:
    // orientation holds a Qt::Orientation value; deltas under one step give 0.
    void onWheel(int orientation, int wheelStep);

protected:
    void wheelEvent(QWheelEvent* event) override;
};
