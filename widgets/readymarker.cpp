#include "widgets/readymarker.h"

#include <QAbstractEventDispatcher>
#include <QEvent>
#include <QWidget>
#include <QWindow>

#include <cstdio>

void ReadyMarker::watch(QWidget* window)
{
    if (qEnvironmentVariableIsEmpty("ZORVU_READY_MARK") || !window->windowHandle())
        return;
    auto* marker = new ReadyMarker(window);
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
        disconnect(dispatcher, nullptr, this, nullptr);
        std::fputs("ready\n", stdout);
        std::fflush(stdout);
        deleteLater();
    });
}
