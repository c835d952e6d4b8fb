#pragma once
// The application style: the base style in everything but the focus frame, which is never drawn.

#include <QProxyStyle>

class NoFocusProxyStyle : public QProxyStyle {
    Q_OBJECT
public:
    // A null base takes Qt's default style.
    explicit NoFocusProxyStyle(QStyle* baseStyle = nullptr);

    void drawPrimitive(PrimitiveElement element, const QStyleOption* option, QPainter* painter,
                       const QWidget* widget = nullptr) const override;
};
