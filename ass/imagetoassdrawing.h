#pragma once
// A picture as ASS drawing text: every pixel a 1 by 1 square of its own colour and alpha,
// every row one line. Works on a private copy, so it may run on any thread.

#include <QImage>
#include <QString>

// At 39 characters a pixel, larger pictures would make texts of many megabytes; the picture
// editor scales them down first.
constexpr int kMaxAssDrawingPixels = 1000000;

// Empty, with a log line, for a picture of more than kMaxAssDrawingPixels pixels.
QString imageToAssDrawing(const QImage& image);
