#pragma once
// A one-line label that cuts its text with an ellipsis instead of growing its parent; while
// cut, and with no tool tip of its own, it shows the whole text as its tool tip.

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
    // Where the ellipsis goes: at the end unless told (a path is best cut in the middle).
    void setElideMode(Qt::TextElideMode mode);
    bool isElided() const;
    // An ellipsis wide at the least, whatever the size policy: the text never sets the least width.
    QSize minimumSizeHint() const override;

signals:
    void mousePressed();

protected:
    bool event(QEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    QString shownText() const;

    QColor m_hoverColor;
    Qt::TextElideMode m_elideMode = Qt::ElideRight;
};
