#pragma once
// Frame counts and timecodes at one of the six frame-rate codes of EBU STL files.

#include <array>
#include <cstdint>

class StlTimecode
{
public:
    // Codes outside 0-5 count at 25 fps.
    explicit StlTimecode(int tvStandard);

    int nominalRate() const { return m_nominalRate; }
    bool dropFrame() const { return m_dropFrame; }

    // The frame count of a timecode; a drop-frame code that names a dropped frame moves on to
    // the next one that exists.
    long long framesOf(int hours, int minutes, int seconds, int frames) const;
    // The count of the timecode that reads as this clock time, rounded up to a whole frame of the
    // nominal rate; a drop-frame time on a skipped label moves on as in `framesOf`.
    long long framesOfMilliseconds(long long milliseconds) const;
    // Hours, minutes, seconds and frames; a negative count is frame 0, and a count past hour 255
    // gives the last frame of that hour. Hours are not taken modulo 24.
    std::array<std::uint8_t, 4> timecodeOf(long long frames) const;

private:
    int m_nominalRate = 25;
    bool m_dropFrame = false;
};
