#pragma once
// One line edge close to a shot change; the all-zero value stands for none.

#include "timeline/dialogblock.h"

#include <QMetaType>
#include <QPersistentModelIndex>

#include <cmath>

struct GapInfo {
    int row = 0;
    int edge = 0; // 0 the line's start, 1 its end
    double dialogTime = 0;
    double shotTime = 0; // s
    int shotFrame = 0;
    BlockKeyType item = nullptr;
    QPersistentModelIndex index; // invalid once the line is deleted

    // Where an edge moved onto the shot change lands, truncated to whole milliseconds. Frame
    // times such as 1.001 s are 1000.999... ms in binary; taking the microsecond first keeps
    // them from losing a millisecond. Shot times are never negative.
    static int shotTimeMs(double seconds) { return int(std::llround(seconds * 1e6) / 1000); }
};

Q_DECLARE_METATYPE(GapInfo)
