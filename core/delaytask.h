#pragma once
// Coalesces a burst of requests into one run (or one immediate and one trailing run).

#include <QObject>
#include <QTimer>

#include <functional>

class DelayTask : public QObject {
    Q_OBJECT
public:
    using Task = std::function<void()>;

    enum Mode : int {
        Restart = 0,        // runs one interval after the last post of a burst
        StartWhenIdle = 1,  // runs one interval after the first post of a burst
        RunNowWhenIdle = 2, // runs at once when idle, then once more at the end of the interval
    };

    explicit DelayTask(int mode, QObject* parent = nullptr);

    void post(Task task);
    void setInterval(int ms);
    void stop();
    bool isActive() const;

private:
    void runPending();

    int m_mode;
    QTimer m_timer{this};
    Task m_task;
};
