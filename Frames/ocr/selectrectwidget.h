#pragma once
// Shows a frame stretched over the widget and lets the user drag a rectangle over it.

#include <QPen>
#include <QPixmap>
#include <QPoint>
#include <QRect>
#include <QWidget>

class SelectRectWidget : public QWidget {
    Q_OBJECT
public:
    explicit SelectRectWidget(QWidget* parent = nullptr);

    void setPixmap(const QPixmap& pixmap);
    QPixmap pixmap() const { return m_pixmap; }
    void setPen(const QPen& pen);
    QPen pen() const { return m_pen; }
    void setReadOnly(bool readOnly) { m_selectable = !readOnly; }
    bool isReadOnly() const { return !m_selectable; }

signals:
    // In widget coordinates, normalised.
    void rectSelected(const QRect& rect);

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    QPixmap m_pixmap;
    QPen m_pen;
    QPoint m_dragStart;
    QPoint m_dragEnd;
    bool m_dragging = false;
    bool m_selectable = true;
};
