#pragma once
// A one-line label that cuts its text with an ellipsis instead of growing its parent.

#include <QColor>
#include <QLabel>

class ElidedLabel : public QLabel {
    Q_OBJECT
    Q_PROPERTY(QColor hoverColor READ hoverColor WRITE setHoverColor)
public:
    explicit ElidedLabel(QWidget* parent = nullptr);
    ~ElidedLabel() override;

    QColor hoverColor() const;
    // An invalid colour keeps the text colour while hovered.
    void setHoverColor(const QColor& color);

signals:
    void mousePressed();

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    QColor m_hoverColor;
};
