#pragma once
// Turns the drag-and-drop events of one widget into signals; only drags carrying URLs are taken.

#include <QObject>
#include <QPointer>

#include <functional>

class QDragEnterEvent;
class QDragLeaveEvent;
class QDragMoveEvent;
class QDropEvent;
class QWidget;

class DragDropProxy : public QObject {
    Q_OBJECT
public:
    explicit DragDropProxy(QObject* parent = nullptr);

    void setTarget(QWidget* widget);
    // The widget keeps accepting drops.
    void clearTarget();

    bool eventFilter(QObject* watched, QEvent* event) override;

    // A proxy owned by `owner` that hands the local path of the first dropped URL to `handle`.
    static DragDropProxy* forFirstFile(QWidget* target, QObject* owner,
                                       const std::function<void(const QString&)>& handle);

signals:
    void dragEnterTriggered(QDragEnterEvent* event);
    void dragMoveTriggered(QDragMoveEvent* event);
    void dragLeaveTriggered(QDragLeaveEvent* event);
    void dropTriggered(QDropEvent* event);

private:
    QPointer<QWidget> m_target;
};
