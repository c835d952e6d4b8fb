#pragma once
// Keeps four spin boxes (left, top, width, height) and the rectangle they describe in step.

#include <QObject>
#include <QRect>

class QSpinBox;

class RectSpinsMonitor : public QObject {
    Q_OBJECT
public:
    RectSpinsMonitor(QSpinBox* left, QSpinBox* top, QSpinBox* width, QSpinBox* height,
                     QObject* parent = nullptr);

    // Shows `rect` without emitting anything.
    void setRect(const QRect& rect);
    QRect rect() const { return m_rect; }

signals:
    void rectChanged(const QRect& oldRect, const QRect& newRect);

public slots:
    void onSpinValueChanged(int value);

private:
    QSpinBox* m_left;
    QSpinBox* m_top;
    QSpinBox* m_width;
    QSpinBox* m_height;
    QRect m_rect;
};
