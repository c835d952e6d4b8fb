#include "formats/stltimecode.h"

#include <cmath>

namespace {

struct Rate {
    long long timescale;
    long long frameDuration;
    bool dropFrame;
};

constexpr Rate kRates[] = {
    {24000, 1001, false}, {24, 1, false},      {25, 1, false},
    {30000, 1001, false}, {30000, 1001, true}, {30, 1, false},
};

// Frames in ten drop-frame minutes, and in one minute after the first of ten.
constexpr long long kTenMinutes = 17982;
constexpr long long kDroppedMinute = 1798;

} // namespace

StlTimecode::StlTimecode(int tvStandard)
{
    const Rate rate = tvStandard >= 0 && tvStandard <= 5 ? kRates[tvStandard] : kRates[2];
    m_timescale = rate.timescale;
    m_frameDuration = rate.frameDuration;
    m_dropFrame = rate.dropFrame;
    m_nominalRate = static_cast<int>((m_timescale + m_frameDuration - 1) / m_frameDuration);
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
    return static_cast<long long>(
        std::ceil(static_cast<double>(milliseconds) * m_timescale / m_frameDuration / 1000.0));
}

std::array<std::uint8_t, 4> StlTimecode::timecodeOf(long long frames) const
{
    if (frames < 0)
        frames = 0;
    if (m_dropFrame)
        frames += 18 * (frames / kTenMinutes) + 2 * ((frames % kTenMinutes - 2) / kDroppedMinute);
    const long long g = m_nominalRate;
    return {static_cast<std::uint8_t>(frames / (3600 * g)),
            static_cast<std::uint8_t>((frames / (60 * g)) % 60),
            static_cast<std::uint8_t>((frames / g) % 60), static_cast<std::uint8_t>(frames % g)};
}
