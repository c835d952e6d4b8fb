#pragma once
// One tile of the video tool page: its picture and texts, and the window it shows or, for a tile
// without a window, what a click does. The window is built the first time it is asked for.

#include <QString>
#include <QWidget>

#include <functional>

struct VideoToolItem {
    QString image;
    QString name;
    QString info;
    std::function<QWidget*()> window;
    std::function<void()> action;
};
