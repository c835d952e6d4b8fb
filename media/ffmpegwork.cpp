#include "media/ffmpegwork.h"

#include "app/common_paths.h"

#include <QMutex>
#include <QMutexLocker>
#include <QProcess>

namespace {

struct HardwareEncoderList {
    QMutex mutex;
    QList<QPair<int, QString>> encoders;
};

HardwareEncoderList& hardwareEncoderList()
{
    static HardwareEncoderList list;
    return list;
}

void appendHardwareEncoder(int codecFamily, const QString& encoder)
{
    HardwareEncoderList& list = hardwareEncoderList();
    QMutexLocker locker(&list.mutex);
    list.encoders.append({codecFamily, encoder});
}

void startEncoderProbe(const QString& ffmpeg, int codecFamily, const QString& encoder)
{
    auto* process = new QProcess;
    process->setStandardInputFile(QProcess::nullDevice());
    process->setStandardOutputFile(QProcess::nullDevice());
    process->setStandardErrorFile(QProcess::nullDevice());
    QObject::connect(process, QOverload<int, QProcess::ExitStatus>::of(&QProcess::finished), process,
                     [process, codecFamily, encoder](int exitCode, QProcess::ExitStatus status) {
                         if (exitCode == 0 && status == QProcess::NormalExit)
                             appendHardwareEncoder(codecFamily, encoder);
                         process->deleteLater();
                     });
    // A probe that cannot start never finishes.
    QObject::connect(process, &QProcess::errorOccurred, process, [process](QProcess::ProcessError error) {
        if (error == QProcess::FailedToStart)
            process->deleteLater();
    });
    process->start(ffmpeg, {QStringLiteral("-hwaccel"), QStringLiteral("auto"), QStringLiteral("-f"),
                            QStringLiteral("lavfi"), QStringLiteral("-i"), QStringLiteral("mandelbrot"),
                            QStringLiteral("-vcodec"), encoder, QStringLiteral("-t"), QStringLiteral("0"),
                            QStringLiteral("-y"),
                            Common::tempPath() + QLatin1Char('/') + encoder + QStringLiteral(".mp4")});
}

} // namespace

void FFmpegWork::detectHardwareEncoders()
{
    {
        HardwareEncoderList& list = hardwareEncoderList();
        QMutexLocker locker(&list.mutex);
        list.encoders.clear();
    }
    const QString ffmpeg = Common::toolPath(QStringLiteral("ffmpeg"));
    if (ffmpeg.isEmpty())
        return;
    const QList<QPair<int, QString>> candidates{
        {0, QStringLiteral("h264_nvenc")}, {0, QStringLiteral("h264_amf")},
        {0, QStringLiteral("h264_qsv")},   {1, QStringLiteral("hevc_nvenc")},
        {1, QStringLiteral("hevc_amf")},   {1, QStringLiteral("hevc_qsv")}};
    for (const auto& candidate : candidates)
        startEncoderProbe(ffmpeg, candidate.first, candidate.second);
}

QList<QPair<int, QString>> FFmpegWork::hardwareEncoders()
{
    HardwareEncoderList& list = hardwareEncoderList();
    QMutexLocker locker(&list.mutex);
    return list.encoders;
}
