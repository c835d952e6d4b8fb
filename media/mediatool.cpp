#include "media/mediatool.h"

#include "app/common_paths.h"

#include <QDebug>
#include <QStringList>

namespace {

constexpr int kProbeTimeoutMs = 30000;

// The probe's output for the given streams and entries, or a null string when the probe failed.
QString probeStreams(const QString& path, const QString& decryptionKey, const QString& streams,
                     const QString& entries)
{
    const QString ffprobe = Common::toolPath(QStringLiteral("ffprobe"));
    if (ffprobe.isEmpty())
        return {};

    const QStringList arguments{QStringLiteral("-analyzeduration"), QStringLiteral("2147483647"),
                                QStringLiteral("-probesize"), QStringLiteral("2147483647"),
                                QStringLiteral("-v"), QStringLiteral("quiet"),
                                QStringLiteral("-select_streams"), streams,
                                QStringLiteral("-show_entries"), entries,
                                QStringLiteral("-of"), QStringLiteral("default=nokey=1:noprint_wrappers=1"),
                                QStringLiteral("-i"), path};
    QStringList keyArguments;
    if (!decryptionKey.isEmpty())
        keyArguments << QStringLiteral("-decryption_key") << decryptionKey;

    int exitCode = 0;
    const QString output =
        Common::runProcess(ffprobe, arguments + keyArguments, kProbeTimeoutMs, &exitCode);
    if (exitCode != 0) {
        // The key stays out of the log.
        qDebug().noquote() << ffprobe + QLatin1Char(' ') + arguments.join(QLatin1Char(' '));
        qDebug().noquote() << QStringLiteral("executeCommand fail : %1").arg(output);
        return {};
    }
    return output;
}

} // namespace

bool MediaTool::hasVideoStream(const QString& path, const QString& decryptionKey)
{
    const QString output = probeStreams(path, decryptionKey, QStringLiteral("v"),
                                        QStringLiteral("stream=codec_name"));
    const QString firstCodec = output.trimmed().section(QLatin1Char('\n'), 0, 0).trimmed();
    static const QStringList pictureCodecs{QStringLiteral("mjpeg"), QStringLiteral("jpeg"),
                                           QStringLiteral("jpg"), QStringLiteral("png")};
    return !firstCodec.isEmpty() && !pictureCodecs.contains(firstCodec);
}

bool MediaTool::hasAudioStream(const QString& path, const QString& decryptionKey)
{
    const QString output = probeStreams(path, decryptionKey, QStringLiteral("a"),
                                        QStringLiteral("stream=codec_name,channels,sample_rate"));
    return !output.isEmpty() && !output.contains(QLatin1String("N/A"));
}
