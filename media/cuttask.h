#pragma once
// The queue of the video cut page: one ffmpeg job per numbered part, and afterwards the subtitle
// project cut into matching parts.

#include "media/cutsubtitleinfo.h"
#include "media/mediajobqueue.h"

class CutTask : public MediaJobQueue {
    Q_OBJECT
public:
    CutTask(QObject* parent, const QString& program, const QList<QStringList>& jobs);

    // Meant for a queue that has not started.
    void setSubtitleInfo(const CutSubtitleInfo& info) { subtitleInfo = info; }

private:
    void jobLaunched() override;
    void jobSucceeded() override;
    bool queueDone() override;

    CutSubtitleInfo subtitleInfo;
};
