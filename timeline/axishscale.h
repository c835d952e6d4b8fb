#pragma once
// The time scale the audio track widgets share: pixels per second and the axis duration, with
// the conversions between pixels and milliseconds.

class AxisHScale {
public:
    virtual ~AxisHScale() = default;

    virtual void setAxisDuration(int ms) { m_duration = ms; }
    // Changes below 0.01 pixels per second are ignored.
    virtual void setHScale(float scale);

    float hScale() const { return m_hScale; }
    int axisDuration() const { return m_duration; }
    int pixelsToTime(int px) const;
    int timeToPixels(int ms) const;

protected:
    // True when the scale differs enough from the current one to be taken.
    bool changesScale(float scale) const;

    float m_hScale = 50;
    int m_duration = 0;
};
