#pragma once
// An enlargeable view of part of a frame that reports the colour under the picker.

#include <QColor>
#include <QPixmap>
#include <QWidget>

class ScaleImageWidget : public QWidget {
    Q_OBJECT
public:
    explicit ScaleImageWidget(QWidget* parent = nullptr);

    void setPixmap(const QPixmap& pixmap);
    QPixmap pixmap() const { return m_pixmap; }
    // The colour of the widget's own rendering at `point`; invalid outside it.
    QColor colorAt(const QPoint& point);

signals:
    void currentColorChanged(const QColor& color);
    void colorPicked(const QColor& color);

protected:
    void mouseMoveEvent(QMouseEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    // The picker cursor is 20 x 20 with its hot spot in the middle; its tip sits here.
    static QPoint pickedPoint(const QPoint& mouse) { return mouse + QPoint(-8, 8); }

    QPixmap m_pixmap;
};
