/*
 * Watches one widget at a time through an event filter and passes its drag events on as signals.
 * setTarget moves the filter to another widget, and forFirstFile joins a proxy to a callback. The
 * event pointers are good only while a signal is being delivered, so receivers must use them at
 * once.
 */
#include "widgets/dragdropproxy.h"

#include <QDragEnterEvent>
#include <QMimeData>
#include <QWidget>

DragDropProxy::DragDropProxy(QObject* parent) : QObject(parent) {}

void DragDropProxy::setTarget(QWidget* widget)
{
    // Detaching first keeps the filter on one widget at most; a null widget just leaves the proxy
    // without a target.
    clearTarget();
    m_target = widget;
    if (!widget)
        return;
    widget->setAcceptDrops(true);
    widget->installEventFilter(this);
}

void DragDropProxy::clearTarget()
{
    if (m_target)
        m_target->removeEventFilter(this);
    m_target = nullptr;
}

bool DragDropProxy::eventFilter(QObject* watched, QEvent* event)
{
    if (!m_target || watched != m_target)
        return QObject::eventFilter(watched, event);
    switch (event->type()) {
    case QEvent::DragEnter: {
        auto* enter = static_cast<QDragEnterEvent*>(event);
        // Anything else (plain text into a line edit) keeps the widget's own handling.
        if (!enter->mimeData() || !enter->mimeData()->hasUrls())
            break;
        enter->acceptProposedAction();
        emit dragEnterTriggered(enter);
        // The widget's own enter handling is skipped here, while move, leave and drop still reach
        // it after their signals.
        return true;
    }
    case QEvent::DragMove:
        emit dragMoveTriggered(static_cast<QDragMoveEvent*>(event));
        break;
    case QEvent::DragLeave:
        emit dragLeaveTriggered(static_cast<QDragLeaveEvent*>(event));
        break;
    case QEvent::Drop:
        emit dropTriggered(static_cast<QDropEvent*>(event));
        break;
    default:
        break;
    }
    return QObject::eventFilter(watched, event);
}

DragDropProxy* DragDropProxy::forFirstFile(QWidget* target, QObject* owner,
                                           const std::function<void(const QString&)>& handle)
{
    auto* proxy = new DragDropProxy(owner);
    proxy->setTarget(target);
    // A drop without URLs calls nothing; a URL that is no local file, such as an http one, gives
    // an empty path.
    connect(proxy, &DragDropProxy::dropTriggered, owner, [handle](QDropEvent* event) {
        const QList<QUrl> urls = event->mimeData()->urls();
        if (!urls.isEmpty())
            handle(urls.first().toLocalFile());
    });
    return proxy;
}
