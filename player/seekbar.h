#pragma once
// The player's seek bar: chapter ticks and a time tip while the cursor rests over it.

#include "player/customslider.h"

#include <QList>
#include <QPoint>

class SeekBar : public CustomSlider {
    Q_OBJECT

public:
    explicit SeekBar(QWidget* parent = nullptr);

    int totalTime() const { return m_totalTime; }
    const QList<int>& ticks() const { return m_ticks; }
    bool ticksReady() const { return m_ticksReady; }

public slots:
    // A total of 0 only switches the hover tip off; the last total stays.
    void setTracking(int totalTime);
    // Chapter times in seconds; drawn after the next non-zero total scales them.
    void setTicks(const QList<int>& values);

protected:
    void paintEvent(QPaintEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void timerEvent(QTimerEvent* event) override;

private:
    void showTimeTip();

    QList<int> m_tickSeconds;
    QList<int> m_ticks;
    bool m_ticksReady = false;
    int m_totalTime = 0;
    QPoint m_lastCursor;
    int m_hoverTimer = 0;
};
