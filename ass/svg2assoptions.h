#pragma once
// What the caller of the SVG converter chooses for one conversion.

#include <QByteArray>

#include <functional>

struct Svg2AssOptions
{
    int precision = 1; // decimals of every number written, 0 to 5
    int scaleX = 100;
    int scaleY = 100;
    double posX = 0.0;
    double posY = 0.0;
    QByteArray startTime = "0:00:00.00"; // "H:MM:SS.CC", written as it stands
    QByteArray endTime = "0:00:01.00";
    // Written first into an output file; a null header writes no file at all.
    QByteArray header;
    // Written after the header when it is not null.
    QByteArray prelude;
    // When set, every piece of output goes here, zero-terminated, and no file is written.
    std::function<void(const char*)> outputCallback;
};
