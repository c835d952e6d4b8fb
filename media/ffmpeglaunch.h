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
    // A file name a user typed, as ffmpeg must get it: a relative one starts with "./", so that
    // neither "-out.mp4" is read as an option nor "a:b.mp4" as a protocol.
    static QString fileArgument(const QString& path);
};
