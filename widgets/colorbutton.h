#pragma once
// A button showing a colour; optionally it lets the user pick a new one when clicked.

#include <QColor>
#include <QPushButton>

class ColorButton : public QPushButton {
    Q_OBJECT
public:
    explicit ColorButton(QWidget* parent = nullptr, bool pickOnClick = true);
    ~ColorButton() override;

    QColor color() const;
    void setColor(const QColor& color);

signals:
    void colorChanged(const QColor& oldColor, const QColor& newColor);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    void pickColor();

    QColor m_color{0, 0, 0, 255};
};
