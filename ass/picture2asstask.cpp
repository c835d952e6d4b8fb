/*
 * Runs conversions on a worker thread that sleeps on a wait condition until a caller, under the
 * shared mutex, sets the request or the stop flag and wakes it.
 */
#include "ass/picture2asstask.h"

#include "ass/picture2ass.h"

#include <QDebug>
#include <QElapsedTimer>

#include <utility>

namespace {
// The longest idle wait; a request or a stop wakes the worker at once.
constexpr unsigned long kIdleWaitMs = 1000;
}

Picture2AssTask::Picture2AssTask(Picture2Ass* converter, QObject* parent)
    : QThread(parent), m_converter(converter)
{
}

Picture2AssTask::~Picture2AssTask()
{
    requestStop();
    wait();
}

void Picture2AssTask::requestConvert()
{
    QMutexLocker lock(&m_requestLock);
    m_requested = true;
    m_requestArrived.wakeAll();
}

bool Picture2AssTask::takeRequest()
{
    QMutexLocker lock(&m_requestLock);
    return std::exchange(m_requested, false);
}

void Picture2AssTask::requestStop()
{
    QMutexLocker lock(&m_requestLock);
    m_stop = true;
    m_requestArrived.wakeAll();
}

void Picture2AssTask::run()
{
    // A stop wins over a request still waiting, which is then dropped.
    while (!m_stop) {
        // The flag is cleared before converting, so three requests arriving during a conversion
        // cause one more round, not three.
        if (takeRequest()) {
            QElapsedTimer timer;
            timer.start();
            if (m_converter)
                m_converter->convert();
            qDebug() << "AssTask Cost time:" << timer.elapsed() << "milliseconds";
            continue;
        }
        QMutexLocker lock(&m_requestLock);
        // Tested again under the lock, as a wake-up sent since the checks above would otherwise be
        // missed.
        if (!m_requested && !m_stop)
            m_requestArrived.wait(&m_requestLock, kIdleWaitMs);
    }
}
