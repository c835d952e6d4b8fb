#pragma once
// A label drawing its picture clipped to a circle, with a ring while hovered when asked for.

#include <QLabel>

class RoundPictureLabel : public QLabel {
    Q_OBJECT
public:
    explicit RoundPictureLabel(QWidget* parent = nullptr, bool hoverRing = false);

    // The owner decides when the label counts as hovered.
    void setHovered(bool hovered);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    bool m_hoverRing = false;
    bool m_hovered = false;
};
