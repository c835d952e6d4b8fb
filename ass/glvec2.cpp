/*
 * Compares, measures, rounds and formats a pair of floats; the methods return new values and leave
 * the vector unchanged.
 */
#include "ass/glvec2.h"

#include <algorithm>
#include <cmath>

bool GLVec2::isSet() const
{
    // An exact comparison, so (0, 0) counts as set.
    return *this != GLVec2();
}

GLVec2 GLVec2::max(GLVec2 other) const
{
    return {std::max(m_x, other.m_x), std::max(m_y, other.m_y)};
}

GLVec2 GLVec2::min(GLVec2 other) const
{
    return {std::min(m_x, other.m_x), std::min(m_y, other.m_y)};
}

float GLVec2::length() const
{
    return std::hypot(m_x, m_y);
}

GLVec2 GLVec2::unit() const
{
    const float len = length();
    return len == 0.f ? GLVec2(0.f, 0.f) : *this / len;
}

float GLVec2::angle() const
{
    return std::atan2(m_y, m_x);
}

GLVec2 GLVec2::rounded(float step) const
{
    // Halves go up, for negative values too: with step 1, 2.5 becomes 3 and -2.5 becomes -2.
    return {std::floor(m_x / step + 0.5f) * step, std::floor(m_y / step + 0.5f) * step};
}

GLVec2 GLVec2::singleAxis() const
{
    // On a tie x is kept: (3, -3) gives (3, 0).
    return std::abs(m_x) < std::abs(m_y) ? GLVec2(0.f, m_y) : GLVec2(m_x, 0.f);
}

QString GLVec2::toText(const QString& separator) const
{
    return QString::number(m_x, 'f') + separator + QString::number(m_y, 'f');
}

QString GLVec2::toIntegerText(const QString& separator) const
{
    return QString::number(std::lround(m_x)) + separator + QString::number(std::lround(m_y));
}

QString GLVec2::toParenthesisedText(const QString& separator) const
{
    return QLatin1Char('(') + toText(separator) + QLatin1Char(')');
}
