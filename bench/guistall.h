#pragma once
// The longest stretch the GUI thread went without turning its event loop while it was watched:
// a 0 ms timer fires at every turn, and the widest gap between two firings is the stall a user
// would feel (no repaint, no input) during the watched work.

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QThreadPool>
#include <QTimer>

#include <algorithm>
#include <chrono>

class GuiStallWatch
{
public:
    GuiStallWatch()
    {
        m_timer.setInterval(0);
        QObject::connect(&m_timer, &QTimer::timeout, [this] { tick(); });
    }

    void start()
    {
        m_longest = 0;
        m_last = std::chrono::steady_clock::now();
        m_timer.start();
    }

    // Seconds of the longest stretch since start().
    double stop()
    {
        tick();
        m_timer.stop();
        return m_longest;
    }

private:
    void tick()
    {
        const auto now = std::chrono::steady_clock::now();
        m_longest = std::max(m_longest, std::chrono::duration<double>(now - m_last).count());
        m_last = now;
    }

    QTimer m_timer;
    std::chrono::steady_clock::time_point m_last;
    double m_longest = 0;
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
