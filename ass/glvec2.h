#pragma once
// A 2-D point or offset for the fixed-function drawing helpers.

#include <QString>

#include <limits>

class GLVec2
{
public:
    // The unset value: both components at the smallest normalised float.
    constexpr GLVec2()
        : m_x(std::numeric_limits<float>::min()), m_y(std::numeric_limits<float>::min())
    {
    }
    constexpr GLVec2(float x, float y) : m_x(x), m_y(y) {}

    constexpr float x() const { return m_x; }
    constexpr float y() const { return m_y; }
    bool isSet() const;

    GLVec2 operator+(GLVec2 other) const { return {m_x + other.m_x, m_y + other.m_y}; }
    GLVec2 operator-(GLVec2 other) const { return {m_x - other.m_x, m_y - other.m_y}; }
    GLVec2 operator*(GLVec2 other) const { return {m_x * other.m_x, m_y * other.m_y}; }
    GLVec2 operator*(float factor) const { return {m_x * factor, m_y * factor}; }
    GLVec2 operator/(GLVec2 other) const { return {m_x / other.m_x, m_y / other.m_y}; }
    GLVec2 operator/(float divisor) const { return {m_x / divisor, m_y / divisor}; }
    bool operator==(GLVec2 other) const { return m_x == other.m_x && m_y == other.m_y; }
    bool operator!=(GLVec2 other) const { return !(*this == other); }

    GLVec2 max(GLVec2 other) const;
    GLVec2 min(GLVec2 other) const;
    float length() const;
    // (0, 0) for a zero vector.
    GLVec2 unit() const;
    float angle() const;
    // Each component to the nearest multiple of step.
    GLVec2 rounded(float step) const;
    // Keeps the component of larger magnitude, the other becomes 0.
    GLVec2 singleAxis() const;

    QString toText(const QString& separator = QStringLiteral(",")) const;
    QString toIntegerText(const QString& separator = QStringLiteral(",")) const;
    QString toParenthesisedText(const QString& separator = QStringLiteral(",")) const;

private:
    float m_x;
    float m_y;
};
