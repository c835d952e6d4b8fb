#pragma once
// An AppWorker on a thread of its own, as the main window runs it. The thread ends with the
// object, also when a test fails half-way.

#include "app/appworker.h"

#include <QThread>

class WorkerThread
{
public:
    WorkerThread()
        : m_worker(new AppWorker)
    {
        m_worker->moveToThread(&m_thread);
        QObject::connect(&m_thread, &QThread::finished, m_worker, &QObject::deleteLater);
    }
    ~WorkerThread() { stop(); }
    WorkerThread(const WorkerThread&) = delete;
    WorkerThread& operator=(const WorkerThread&) = delete;

    AppWorker* worker() const { return m_worker; }
    void start() { m_thread.start(); }
    // Returns once every request queued so far has run.
    void stop()
    {
        m_thread.quit();
        m_thread.wait();
    }

private:
    QThread m_thread;
    AppWorker* m_worker;
};
