#pragma once
// Shared by the timeline tests.

#include "app/delaytask.h"

#include <QLayout>
#include <QObject>
#include <QStringList>
#include <QWidget>

#include <algorithm>

// The panels debounce their relayout with a delayed task: true once none of them is pending.
inline bool relayoutDone(const QObject& panel)
{
    const auto tasks = panel.findChildren<DelayTask*>();
    return std::none_of(tasks.cbegin(), tasks.cend(), [](const DelayTask* task) { return task->isActive(); });
}

// The object names of a proposal bar's buttons, in their order.
inline QStringList barButtons(const QWidget* bar)
{
    QStringList names;
    const QLayout* layout = bar->layout();
    for (int i = 0; i < layout->count(); ++i)
        names << layout->itemAt(i)->widget()->objectName();
    return names;
}
