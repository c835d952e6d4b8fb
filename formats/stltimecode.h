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
    // Rounded up to the next whole frame.
    long long framesOfMilliseconds(long long milliseconds) const;
    // Hours, minutes, seconds and frames, each cut to one byte; a negative count is frame 0.
    // Hours are not taken modulo 24.
    std::array<std::uint8_t, 4> timecodeOf(long long frames) const;

private:
    long long m_timescale = 25;
    long long m_frameDuration = 1;
    int m_nominalRate = 25;
    bool m_dropFrame = false;
};
