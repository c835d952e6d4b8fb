#pragma once
// What libmpv itself holds, read the way the player reads it: asked for, and waited for with
// the event loop running, so the thread that draws the video never waits for the core.

#include "player/mpvwidget.h"

#include <QTest>

#include <memory>

inline QVariant mpvProperty(MpvWidget* mpv, const QString& name)
{
    struct Answer {
        bool arrived = false;
        QVariant value;
    };
    const auto answer = std::make_shared<Answer>();
    mpv->readProperty(name, [answer](const QVariant& value) {
        answer->value = value;
        answer->arrived = true;
    });
    // An answer that never comes reads as no value.
    if (!QTest::qWaitFor([&answer] { return answer->arrived; }, 10000))
        return QVariant();
    return answer->value;
}
