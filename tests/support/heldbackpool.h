#pragma once
// Keeps the global thread pool from starting the work posted to it until release(), so that a
// test's edit falls inside a write posted to another thread wherever the machine's threads are.

#include <QSemaphore>
#include <QThreadPool>

#include <utility>

class HeldBackPool
{
public:
    HeldBackPool()
        : m_threads(QThreadPool::globalInstance()->maxThreadCount())
    {
        QThreadPool::globalInstance()->waitForDone();
        QThreadPool::globalInstance()->setMaxThreadCount(1);
        QThreadPool::globalInstance()->start([this] { m_gate.acquire(); });
    }
    ~HeldBackPool()
    {
        release();
        QThreadPool::globalInstance()->waitForDone();
        QThreadPool::globalInstance()->setMaxThreadCount(m_threads);
    }
    HeldBackPool(const HeldBackPool&) = delete;
    HeldBackPool& operator=(const HeldBackPool&) = delete;

    void release()
    {
        if (!std::exchange(m_released, true))
            m_gate.release();
    }

private:
    QSemaphore m_gate;
    const int m_threads;
    bool m_released = false;
};
