/*
 * Runs a callback once, when a window is exposed and the event loop is about to sleep. attach goes
 * straight to the idle wait or first filters the window's events until it is exposed; markWhenIdle
 * then hooks the dispatcher, runs the callback and deletes the marker. A marker is a child of its
 * window or owner, so if that goes first the callback is dropped.
 */
#include "widgets/readymarker.h"

#include <QAbstractEventDispatcher>
#include <QEvent>
#include <QTimer>
#include <QWidget>
#include <QWindow>

#include <cstdio>

bool ReadyMarker::marksWanted()
{
    return !qEnvironmentVariableIsEmpty("ZORVU_READY_MARK");
}

void ReadyMarker::writeMark(const char* mark)
{
    std::fputs(mark, stdout);
    std::fputc('\n', stdout);
    // Standard output to a pipe is buffered in blocks; the flush lets a waiting reader see the
    // mark now.
    std::fflush(stdout);
}

void ReadyMarker::watch(QWidget* window)
{
    if (!marksWanted() || !window->windowHandle())
        return;
    attach(window, [] { writeMark("ready"); });
}

void ReadyMarker::markOnceIdle(QObject* owner, const char* mark)
{
    if (!marksWanted())
        return;
    (new ReadyMarker(owner, [mark] { writeMark(mark); }))->markWhenIdle();
}

void ReadyMarker::whenReady(QWidget* window, std::function<void()> work)
{
    if (!window->windowHandle()) {
        QTimer::singleShot(0, window, std::move(work));
        return;
    }
    attach(window, [window, work = std::move(work)] { QTimer::singleShot(0, window, work); });
}

void ReadyMarker::attach(QWidget* window, std::function<void()> onReady)
{
    auto* marker = new ReadyMarker(window, std::move(onReady));
    // An exposed window may get no further expose event, so the filter alone could wait forever.
    if (window->windowHandle()->isExposed())
        marker->markWhenIdle();
    else
        window->windowHandle()->installEventFilter(marker);
}

bool ReadyMarker::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::Expose && static_cast<QWindow*>(watched)->isExposed()) {
        watched->removeEventFilter(this);
        markWhenIdle();
    }
    return false;
}

// The first paint follows the exposure; the loop blocks only once it and everything queued
// before it are done, so input is taken from then on.
void ReadyMarker::markWhenIdle()
{
    QAbstractEventDispatcher* dispatcher = QAbstractEventDispatcher::instance(thread());
    connect(dispatcher, &QAbstractEventDispatcher::aboutToBlock, this, [this, dispatcher] {
        // Disconnected first, so a callback that runs a nested event loop is not entered again.
        disconnect(dispatcher, nullptr, this, nullptr);
        m_onReady();
        deleteLater();
    });
}
