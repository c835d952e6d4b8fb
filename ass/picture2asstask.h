#pragma once
// The picture editor's long-lived worker: whenever at least one conversion request waits, it
// runs the editor's conversion once, so many quick changes cause few conversions.

#include <QMutex>
#include <QThread>
#include <QWaitCondition>

#include <atomic>

class Picture2Ass;

class Picture2AssTask : public QThread
{
    Q_OBJECT

public:
    // The converter is not owned and must outlive the thread.
    Picture2AssTask(Picture2Ass* converter, QObject* parent);
    // Stops after the current conversion and waits for it; the thread is never terminated.
    ~Picture2AssTask() override;

    void requestConvert();
    // Takes every waiting request at once; false when none waits.
    bool takeRequest();
    // The worker ends after its current round; wait() for it.
    void requestStop();

protected:
    void run() override;

private:
    Picture2Ass* const m_converter;
    QMutex m_requestLock;
    QWaitCondition m_requestArrived; // also signalled by requestStop
    bool m_requested = false; // requests since the last round; many count as one
    std::atomic<bool> m_stop {false};
};
