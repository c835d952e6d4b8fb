/*
 * Runs asynchronous work as a blocking call: exec starts the task, then holds the caller in a
 * local event loop until the task ends the loop or the time-out quits it. The terminater is read
 * between those two steps, so a task that finished inside its own call is never waited for.
 */
#include "core/mediatask.h"

#include <QEventLoop>
#include <QMutex>
#include <QMutexLocker>
#include <QTimer>

#include <memory>

MediaTask* MediaTask::instance()
{
    static QBasicMutex mutex;
    static std::unique_ptr<MediaTask> task;
    QMutexLocker locker(&mutex);
    if (!task)
        task.reset(new MediaTask);
    return task.get();
}

bool MediaTask::exec(const Task& task, int timeoutMs, int* exitCode,
                     QSharedPointer<MediaTaskTerminater> terminater)
{
    QEventLoop loop;
    QTimer timer;
    bool timedOut = false;
    const bool hasTimeout = timeoutMs >= 0;
    if (hasTimeout) {
        timer.setSingleShot(true);
        timer.setInterval(timeoutMs);
        QObject::connect(&timer, &QTimer::timeout, &loop, [&] {
            // A completion handled earlier in the same pass has already told the loop to exit;
            // its code stands.
            if (!loop.isRunning())
                return;
            timedOut = true;
            loop.quit();
        });
    }

    // An exit left over from an earlier run would make this one skip its wait.
    if (terminater)
        terminater->reset();
    else
        terminater = QSharedPointer<MediaTaskTerminater>::create();

    task(loop, terminater);

    int code = 0;
    if (terminater->isExited()) {
        code = terminater->exitCode();
    } else {
        // Started only after the task has returned, so the time-out measures the wait alone.
        if (hasTimeout)
            timer.start();
        code = loop.exec();
    }
    if (exitCode)
        *exitCode = code;
    return !timedOut;
}

void MediaTask::endWait(QEventLoop* loop, int code)
{
    QMetaObject::invokeMethod(loop, [loop, code] { loop->exit(code); }, Qt::QueuedConnection);
}
