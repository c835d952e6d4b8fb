#pragma once
// What ffmpeg's own subtitle demuxers read from a file we wrote, as SRT text.

#include <QProcess>
#include <QStandardPaths>
#include <QString>
#include <QStringList>

namespace FfmpegSrt {

inline bool available()
{
    return !QStandardPaths::findExecutable(QStringLiteral("ffmpeg")).isEmpty();
}

// `inputOptions` go before "-i", such as the demuxer and its frame rate.
inline QString convert(const QStringList& inputOptions, const QString& path)
{
    QProcess ffmpeg;
    QStringList arguments{QStringLiteral("-v"), QStringLiteral("error")};
    arguments << inputOptions << QStringLiteral("-i") << path << QStringLiteral("-f")
              << QStringLiteral("srt") << QStringLiteral("-");
    ffmpeg.start(QStringLiteral("ffmpeg"), arguments);
    if (!ffmpeg.waitForFinished(30000) || ffmpeg.exitCode() != 0)
        return QString();
    return QString::fromUtf8(ffmpeg.readAllStandardOutput());
}

} // namespace FfmpegSrt
