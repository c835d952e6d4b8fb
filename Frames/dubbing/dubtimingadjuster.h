#pragma once
// Moves the times of an ASS or SRT file onto the timeline of a dubbed video whose picture was
// slowed under some lines and whose lines the overlap fixes moved, and writes the result beside
// the input.

#include "document/subctx.h"

#include <QList>
#include <QString>

class DubTimingAdjuster {
public:
    DubTimingAdjuster(const SubCtx::SubtitleData& document, int dubMode);

    // The file to burn into the video made at outputPath.
    QString adjust(const QString& outputPath, const QString& madeSubtitlePath) const;
    // The adjusted copy's path; a path that is neither ASS nor SRT comes back unchanged, and a
    // copy that cannot be written gives an empty path.
    QString adjustFile(const QString& path) const;
    int mapTime(int ms) const;
    void mapRange(int& start, int& end) const;

private:
    struct ScaleSegment {
        int from = 0;
        int to = 0;
        int oldFrom = 0;
        int oldTo = 0;
        int offset = 0;
        double scale = 1.0;
    };

    // A line that stands elsewhere than its dub record's first times, its picture not slowed.
    struct MovedLine {
        int oldFrom = 0;
        int oldTo = 0;
        int start = 0;
        int end = 0;
    };

    QString adjustAss(const QString& text) const;
    QString adjustSrt(const QString& text) const;

    QList<ScaleSegment> m_segments;
    QList<MovedLine> m_moved;
};
