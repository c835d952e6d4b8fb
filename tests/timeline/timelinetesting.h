#pragma once
// Shared by the timeline tests.

#include "core/delaytask.h"
#include "media/waveformbuffer.h"

#include <QLayout>
#include <QObject>
#include <QPair>
#include <QStringList>
#include <QWidget>

#include <algorithm>
#include <functional>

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

// A waveform data file of `points` points, 50 a second (320 samples of 16 kHz each), point i
// from `point(i).first` to `point(i).second`. False when it cannot be written.
inline bool writeWaveform(const QString& path, int points,
                          const std::function<QPair<qint16, qint16>(int)>& point)
{
    WaveformBuffer buffer;
    buffer.setSampleRate(16000);
    buffer.setSamplesPerPixel(320);
    for (int p = 0; p < points; ++p) {
        const QPair<qint16, qint16> extent = point(p);
        buffer.appendPair(extent.first, extent.second);
    }
    return buffer.save(path, 16);
}
