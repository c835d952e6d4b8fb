#pragma once
// Tells a program that started this one when its window can be used: with ZORVU_READY_MARK set,
// "ready" is written to standard output once the window is on the screen and the event loop
// has nothing left to do. Start-up benchmarks wait for it; a user's start writes nothing.

#include <QObject>

class QWidget;

class ReadyMarker : public QObject {
public:
    // Call after `window` is shown. Does nothing unless the environment asks for the mark.
    static void watch(QWidget* window);

    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    explicit ReadyMarker(QObject* parent) : QObject(parent) {}
    void markWhenIdle();
};
