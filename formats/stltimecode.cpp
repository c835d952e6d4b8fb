#include "formats/stltimecode.h"

#include <algorithm>
#include <cmath>

namespace {

struct Rate {
    int nominalRate;
    bool dropFrame;
};

// A file names only 24, 25 or 30 frames per second, so its timecodes are clock times counted at
// that rate; 23.976 and 29.97 count at it too, or a reader would find every time late by 3.6 s
// an hour.
constexpr Rate kRates[] = {
    {24, false}, {24, false}, {25, false}, {30, false}, {30, true}, {30, false},
};

// Frames in ten drop-frame minutes, and in one minute after the first of ten.
constexpr long long kTenMinutes = 17982;
constexpr long long kDroppedMinute = 1798;

// Hours are one byte.
constexpr int kLastHour = 255;

} // namespace

StlTimecode::StlTimecode(int tvStandard)
{
    const Rate rate = tvStandard >= 0 && tvStandard <= 5 ? kRates[tvStandard] : kRates[2];
    m_nominalRate = rate.nominalRate;
    m_dropFrame = rate.dropFrame;
}

long long StlTimecode::framesOf(int hours, int minutes, int seconds, int frames) const
{
    if (!m_dropFrame)
        return frames + m_nominalRate * (3600LL * hours + 60LL * minutes + seconds);
    if (seconds == 0 && frames < 2 && minutes % 10 != 0)
        frames = 2;
    return frames + 30LL * seconds + kTenMinutes * (6LL * hours + minutes / 10)
           + kDroppedMinute * (minutes % 10);
}

long long StlTimecode::framesOfMilliseconds(long long milliseconds) const
{
    const long long g = m_nominalRate;
    const auto clockFrames =
        static_cast<long long>(std::ceil(static_cast<double>(milliseconds) * g / 1000.0));
    if (!m_dropFrame || clockFrames < 0)
        return clockFrames;
    return framesOf(static_cast<int>(clockFrames / (3600 * g)),
                    static_cast<int>(clockFrames / (60 * g) % 60),
                    static_cast<int>(clockFrames / g % 60), static_cast<int>(clockFrames % g));
}

std::array<std::uint8_t, 4> StlTimecode::timecodeOf(long long frames) const
{
    const long long g = m_nominalRate;
    frames = std::clamp(frames, 0LL, framesOf(kLastHour, 59, 59, m_nominalRate - 1));
    if (m_dropFrame)
        frames += 18 * (frames / kTenMinutes) + 2 * ((frames % kTenMinutes - 2) / kDroppedMinute);
    return {static_cast<std::uint8_t>(frames / (3600 * g)),
            static_cast<std::uint8_t>((frames / (60 * g)) % 60),
            static_cast<std::uint8_t>((frames / g) % 60), static_cast<std::uint8_t>(frames % g)};
}
