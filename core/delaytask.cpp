#include "core/delaytask.h"

#include <utility>

DelayTask::DelayTask(int mode, QObject* parent) : QObject(parent), m_mode(mode)
{
    m_timer.setSingleShot(true);
    m_timer.setInterval(1000);
    connect(&m_timer, &QTimer::timeout, this, &DelayTask::runPending);
}

void DelayTask::post(Task task)
{
    m_task = std::move(task);
    switch (m_mode) {
    case Restart:
        m_timer.start();
        break;
    case StartWhenIdle:
        if (!m_timer.isActive())
            m_timer.start();
        break;
    case RunNowWhenIdle:
        if (!m_timer.isActive()) {
            // Counting starts before the task runs, so a post made from inside it is deferred.
            Task now = std::exchange(m_task, [] {});
            m_timer.start();
            if (now)
                now();
        }
        break;
    default:
        break;
    }
}

void DelayTask::setInterval(int ms)
{
    m_timer.setInterval(ms);
}

void DelayTask::stop()
{
    m_timer.stop();
}

bool DelayTask::isActive() const
{
    return m_timer.isActive();
}

void DelayTask::runPending()
{
    // A copy, so the task may post a new one while it runs.
    const Task task = m_task;
    if (task)
        task();
}
