#pragma once
// One tile of the video tool page: its picture and texts, and the window it shows or, for a tile
// without a window, what a click does.

#include <QString>
#include <QWidget>

#include <functional>

struct VideoToolItem {
    QString image;
    QString name;
    QString info;
    QWidget* widget = nullptr;
    std::function<void()> action;
};
