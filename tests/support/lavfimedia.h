#pragma once
// Media files for tests, made by ffmpeg from its lavfi sources.

#include "core/common_paths.h"

#include <QStringList>

// True when every named tool can be run.
inline bool mediaToolsPresent(const QStringList& tools)
{
    for (const QString& tool : tools) {
        if (Common::toolPath(tool).isEmpty())
            return false;
    }
    return true;
}

// Runs ffmpeg with `arguments` into `path`; false when it failed.
inline bool makeLavfiMedia(const QString& path, const QStringList& arguments)
{
    int code = -1;
    Common::runProcess(Common::toolPath(QStringLiteral("ffmpeg")),
                       QStringList{"-v", "error"} + arguments + QStringList{"-y", path}, 60000, &code);
    return code == 0;
}

// A small film of `seconds`: a moving test picture at 320x240 and 25 frames a second in H.264,
// with a tone in AAC.
inline bool makeTestClip(const QString& path, int seconds)
{
    const QString duration = QString::number(seconds);
    return makeLavfiMedia(path, {"-f", "lavfi", "-i",
                                 "testsrc2=size=320x240:rate=25:duration=" + duration, "-f",
                                 "lavfi", "-i", "sine=duration=" + duration, "-c:v", "libx264",
                                 "-pix_fmt", "yuv420p", "-c:a", "aac", "-shortest"});
}

// A film of three seconds whose first frame is red and every other one green, in H.264: a grab
// of the picture tells which frame is shown.
inline bool makeRedFirstFrameClip(const QString& path)
{
    return makeLavfiMedia(path, {"-f", "lavfi", "-i", "color=c=red:s=320x240:r=25:d=0.04", "-f",
                                 "lavfi", "-i", "color=c=lime:s=320x240:r=25:d=2.96",
                                 "-filter_complex", "[0:v][1:v]concat=n=2:v=1[v]", "-map", "[v]",
                                 "-c:v", "libx264", "-pix_fmt", "yuv420p"});
}
