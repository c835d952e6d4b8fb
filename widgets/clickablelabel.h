#pragma once
// A label that reports clicks instead of selecting text or following links.

#include <QLabel>

class ClickableLabel : public QLabel {
    Q_OBJECT
public:
    explicit ClickableLabel(QWidget* parent = nullptr);
    ~ClickableLabel() override;

signals:
    void clicked();
    // Local coordinates; a right press reports this first, then clicked().
    void clicked_right(const QPoint& pos);

protected:
    void mousePressEvent(QMouseEvent* event) override;
};
