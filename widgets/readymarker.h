#pragma once
// Tells when a window can be used: once it is on the screen and the event loop has nothing
// left to do. With ZORVU_READY_MARK set, "ready" is written to standard output then; start-up
// benchmarks wait for it, a user's start writes nothing. Work the window need not wait for is
// run from then on.

#include <QObject>

#include <functional>

class QWidget;

class ReadyMarker : public QObject {
public:
    // Call after `window` is shown. Does nothing unless the environment asks for the mark.
    static void watch(QWidget* window);
    // Writes `mark` the next time the event loop has nothing left to do, when the environment
    // asks for marks: what was started before the call is on the screen by then.
    static void markOnceIdle(QObject* owner, const char* mark);
    // Runs `work` once, as an event of its own after the window became ready, so it is no part
    // of the wait for the window. A window that was never shown runs it at the next event.
    static void whenReady(QWidget* window, std::function<void()> work);

    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    ReadyMarker(QObject* parent, std::function<void()> onReady)
        : QObject(parent), m_onReady(std::move(onReady))
    {
    }
    static void attach(QWidget* window, std::function<void()> onReady);
    static bool marksWanted();
    static void writeMark(const char* mark);
    void markWhenIdle();

    std::function<void()> m_onReady;
};
