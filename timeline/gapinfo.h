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
    int shotFrameMs = 1; // the shot frame's length, at least 1 ms
    BlockKeyType item = nullptr;
    QPersistentModelIndex index; // invalid once the line is deleted

    // Where an edge moved onto the shot change lands, truncated to whole milliseconds. Frame
    // times such as 1.001 s are 1000.999... ms in binary; taking the microsecond first keeps
    // them from losing a millisecond. Shot times are never negative.
    static int shotTimeMs(double seconds) { return int(std::llround(seconds * 1e6) / 1000); }

    // Moves this edge of the line [start, end] onto the shot change. A line that would then
    // last less than the shot frame could no longer be seen: false, and both stay.
    bool moveEdge(int& start, int& end) const
    {
        const int shot = shotTimeMs(shotTime);
        const int newStart = edge == 0 ? shot : start;
        const int newEnd = edge == 0 ? end : shot;
        if (newEnd - newStart < shotFrameMs)
            return false;
        start = newStart;
        end = newEnd;
        return true;
    }
};

Q_DECLARE_METATYPE(GapInfo)
