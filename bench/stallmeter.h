#pragma once
// The longest time the GUI thread went without running a 1 ms timer: how long the window would
// have stood still, whatever work held it.

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QObject>
#include <QThreadPool>
#include <QTimer>

#include <algorithm>

class StallMeter {
public:
    StallMeter()
    {
        m_timer.setInterval(1);
        QObject::connect(&m_timer, &QTimer::timeout, [this] {
            const qint64 stretch = m_clock.restart();
            m_longest = std::max(m_longest, stretch);
            if (stretch >= kBusyStretchMs)
                m_busy += stretch;
        });
        m_clock.start();
        m_timer.start();
    }
    qint64 longestMs() const { return m_longest; }
    // The stretches long enough to be felt, added up: the window's busy time, deferred work
    // included.
    qint64 busyMs() const { return m_busy; }

private:
    static constexpr qint64 kBusyStretchMs = 5;
    QTimer m_timer;
    QElapsedTimer m_clock;
    qint64 m_longest = 0;
    qint64 m_busy = 0;
};

// Turns the event loop until the pool threads are idle and then a little longer, so that the
// answers of work handed to them arrive on the GUI thread; at most `limitMs`.
inline void turnEventLoopUntilSettled(int limitMs = 10000)
{
    QElapsedTimer clock;
    clock.start();
    qint64 idleSince = -1;
    while (clock.elapsed() < limitMs) {
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
        if (QThreadPool::globalInstance()->activeThreadCount() > 0) {
            idleSince = -1;
            continue;
        }
        if (idleSince < 0)
            idleSince = clock.elapsed();
        else if (clock.elapsed() - idleSince > 200)
            return;
    }
}
