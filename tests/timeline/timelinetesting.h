#pragma once
// Shared by the timeline tests.

#include "app/delaytask.h"

#include <QObject>

#include <algorithm>

// The panels debounce their relayout with a delayed task: true once none of them is pending.
inline bool relayoutDone(const QObject& panel)
{
    const auto tasks = panel.findChildren<DelayTask*>();
    return std::none_of(tasks.cbegin(), tasks.cend(), [](const DelayTask* task) { return task->isActive(); });
}
