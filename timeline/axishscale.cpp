/*
 * Ignores scale changes too small to matter and converts between pixels and milliseconds, cutting
 * fractions off, so a round trip can lose a little.
 */
#include "timeline/axishscale.h"

#include <cmath>

bool AxisHScale::changesScale(float scale) const
{
    return std::abs(scale - m_hScale) >= 0.01f;
}

void AxisHScale::setHScale(float scale)
{
    if (changesScale(scale))
        m_hScale = scale;
}

int AxisHScale::pixelsToTime(int px) const
{
    return int(float(px * 1000) / m_hScale);
}

int AxisHScale::timeToPixels(int ms) const
{
    return int(float(ms) * m_hScale / 1000);
}
