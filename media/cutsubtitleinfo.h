#pragma once
// The subtitle project that a video cut splits into parts matching the video parts.

#include <QList>
#include <QString>

struct CutSegment {
    int start = 0; // ms in the source video
    int end = 0;   // ms; set by the queue to start + the length the cut really produced
    QString subtitlePartPath;
    QString videoPartPath; // the file the segment's job writes
};

struct CutSubtitleInfo {
    QString projectPath; // empty when no project is split
    QList<CutSegment> segments; // one per job, in job order
};
