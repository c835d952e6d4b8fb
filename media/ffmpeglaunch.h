#pragma once
// What ffmpeg arguments become when a job is launched on this system: the builder's lists stay
// those of the program's own ffmpeg, this layer maps them onto the one installed here.

#include <QString>
#include <QStringList>

class FFmpegLaunch {
public:
    // Why the job cannot run here; empty when it can.
    static QString unavailableReason(const QStringList& arguments);
    static QStringList adapt(const QStringList& arguments);
    static QStringList adapt(const QStringList& arguments, bool subtitlesHaveShaping);
    // Asked of the installed ffmpeg once per run.
    static bool subtitlesFilterHasShaping();
};
