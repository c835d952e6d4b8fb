#pragma once
// Turns asynchronous media work into a blocking call that keeps the calling thread's events flowing.

#include "core/mediataskterminater.h"

#include <QSharedPointer>

#include <functional>

class QEventLoop;

class MediaTask {
public:
    // Connects its job's completion to the loop (quit or exit with a code), the terminater's
    // terminate() to the job's stop, starts the job and returns at once. A task that finishes
    // inside the call marks the terminater exited instead.
    using Task = std::function<void(QEventLoop&, QSharedPointer<MediaTaskTerminater>)>;

    static MediaTask* instance();

    // False exactly when the time-out ended the wait; the job itself is not stopped then.
    // A negative time-out waits without limit. A given terminater is reset before the run.
    bool exec(const Task& task, int timeoutMs = -1, int* exitCode = nullptr,
              QSharedPointer<MediaTaskTerminater> terminater = {});

    // Ends the wait on `loop` with `code`, from any thread. The end is queued to the loop's own
    // thread, so one that comes before that thread has begun to wait is kept for the wait, where
    // QEventLoop::exit would be lost and the run would wait for ever.
    static void endWait(QEventLoop* loop, int code);

private:
    MediaTask() = default;
};
