#pragma once
// What the EBU STL writer is asked to produce; the export dialog fills it.

#include <array>
#include <cstdint>

struct Ebu3264Options {
    int tvStandard = 0;  // frame-rate code 0-5: 23.976, 24, 25, 29.97, 29.97 drop-frame, 30
    int codePage = 0;    // 0 ISO 6937, 1-4 ISO 8859-5 to -8
    int maxCharPerRow = 0;
    int lineWrapType = 0; // 0 and 3 keep rows, 1 re-wraps them, 2 leaves out lines that do not fit
    bool translateAlignments = false; // vertical position and justification from the alignment
    std::array<std::uint8_t, 4> timecodeOffset{}; // hours, minutes, seconds, frames
    bool offsetEndTime = false;                   // every end one frame earlier
    std::uint8_t displayStandard = 0;             // 0 open subtitles, 1 and 2 teletext levels
};
