#pragma once
// The output settings of a synthesis, taken from the output form when it starts.

#include <QMetaType>
#include <QString>

struct OutputVideoArgs {
    bool keepOriginalBitrate = false;
    QString videoBitrate; // kb/s text + "k"
    QString audioBitrate;
    bool keepAspectRatio = true;
    int width = 0;
    int height = 0;
    bool userWeights = false;
    double musicWeight = 1.0;
    double vocalsWeight = 1.0;
};

Q_DECLARE_METATYPE(OutputVideoArgs)
