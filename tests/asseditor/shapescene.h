#pragma once
// Mouse and hover events handed to a graphics scene as a view would hand them, on a scene made
// active so that a pressed item takes the focus.

#include <QApplication>
#include <QGraphicsItem>
#include <QGraphicsScene>
#include <QGraphicsSceneHoverEvent>
#include <QGraphicsSceneMouseEvent>

inline void activateScene(QGraphicsScene& scene)
{
    QEvent activate(QEvent::WindowActivate);
    QApplication::sendEvent(&scene, &activate);
}

inline void sendMouse(QGraphicsScene& scene, QEvent::Type type, const QPointF& scenePos)
{
    QGraphicsSceneMouseEvent event(type);
    event.setScenePos(scenePos);
    event.setButton(Qt::LeftButton);
    event.setButtons(type == QEvent::GraphicsSceneMouseRelease ? Qt::NoButton : Qt::LeftButton);
    event.setButtonDownScenePos(Qt::LeftButton, scenePos);
    QApplication::sendEvent(&scene, &event);
}

// A press at `from`, then one step to each point of `to`; no release.
inline void drag(QGraphicsScene& scene, const QPointF& from, const QList<QPointF>& to)
{
    sendMouse(scene, QEvent::GraphicsSceneMousePress, from);
    for (const QPointF& point : to)
        sendMouse(scene, QEvent::GraphicsSceneMouseMove, point);
}

inline void hover(QGraphicsScene& scene, QGraphicsItem* item, QEvent::Type type,
                  const QPointF& scenePos)
{
    QGraphicsSceneHoverEvent event(type);
    event.setScenePos(scenePos);
    event.setPos(item->mapFromScene(scenePos));
    scene.sendEvent(item, &event);
}
