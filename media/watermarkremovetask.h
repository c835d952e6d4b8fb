#pragma once
// The queue of the watermark removal page: delogo passes with ffmpeg, or the filter preview
// with ffplay, one command line after another.

#include "media/mediajobqueue.h"

class WatermarkRemoveTask : public MediaJobQueue {
    Q_OBJECT
public:
    WatermarkRemoveTask(QObject* parent, const QString& program, const QList<QStringList>& jobs);
};
