#pragma once
// A slider that jumps to the clicked point and can be moved by the program without signals.

#include <QSlider>

class CustomSlider : public QSlider {
    Q_OBJECT

public:
    explicit CustomSlider(QWidget* parent = nullptr);

public slots:
    void setValueNoSignal(int value);

protected:
    void mousePressEvent(QMouseEvent* event) override;
};
