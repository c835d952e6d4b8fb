#pragma once
// One tab of the browser page's tab bar: a checkable button showing a 16 x 16 picture and an
// elided text; the button's own text stays empty. The tab's data is its "TabData" property.

#include <QPushButton>

class ElidedLabel;
class QLabel;

class TabButton : public QPushButton {
    Q_OBJECT
public:
    explicit TabButton(QWidget* parent = nullptr);

    void setTabText(const QString& text);
    QString tabText() const;
    void setPicture(const QPixmap& picture);

private:
    QLabel* m_picture;
    ElidedLabel* m_text;
};
