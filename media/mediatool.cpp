#include "media/mediatool.h"

#include "app/common_paths.h"

#include <QDebug>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcessEnvironment>
#include <QStringList>

#include <algorithm>
#include <cmath>
#include <limits>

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

// ffprobe through the runner that waits without limit; empty output when it failed.
QString probeOutput(const QStringList& arguments, int* exitCode = nullptr)
{
    const QString ffprobe = Common::toolPath(QStringLiteral("ffprobe"));
    return Common::runProcessWithEnv(ffprobe, arguments, QProcessEnvironment::systemEnvironment(),
                                     QString(), -1, exitCode);
}

// "a:b" or "a/b" as a / b; 0 when the text is not such a ratio or its divisor is 0, so unknown
// ratios ("0:1", "0/0", "N/A") never turn into a division by zero further on.
double ratio(const QString& text, QChar separator)
{
    const QStringList parts = text.split(separator);
    if (parts.size() != 2)
        return 0;
    const double divisor = parts.last().toDouble();
    if (divisor == 0)
        return 0;
    const double quotient = parts.first().toDouble() / divisor;
    return std::isfinite(quotient) && quotient > 0 ? quotient : 0;
}

// Probe reports are outside input: a duration of 2^31 ms or more, or a frame stretched by an
// absurd aspect ratio, is clamped to the int range instead of overflowing it.
int clampedInt(double value)
{
    if (std::isnan(value))
        return 0;
    return int(qBound<double>(std::numeric_limits<int>::min(), value,
                              std::numeric_limits<int>::max()));
}

void insertIfAbsent(QMap<int, QVariant>& info, int key, const QVariant& value)
{
    if (!info.contains(key))
        info.insert(key, value);
}

void readVideoStream(const QJsonObject& stream, QMap<int, QVariant>& info)
{
    info.insert(MediaTool::HasVideo, true);
    insertIfAbsent(info, MediaTool::VideoCodec, stream.value(QLatin1String("codec_name")).toString());
    insertIfAbsent(info, MediaTool::DisplayWidth, stream.value(QLatin1String("width")).toInt());
    insertIfAbsent(info, MediaTool::DisplayHeight, stream.value(QLatin1String("height")).toInt());
    insertIfAbsent(info, MediaTool::VariableFrameRate,
                   stream.value(QLatin1String("r_frame_rate")).toString()
                       != stream.value(QLatin1String("avg_frame_rate")).toString());
    if (stream.contains(QLatin1String("bit_rate")))
        insertIfAbsent(info, MediaTool::VideoBitRate,
                       stream.value(QLatin1String("bit_rate")).toString().toInt());

    const double sampleAspect =
        ratio(stream.value(QLatin1String("sample_aspect_ratio")).toString(), QLatin1Char(':'));
    info.insert(MediaTool::SampleAspectRatio,
                float(sampleAspect == 0 || std::abs(sampleAspect - 1) < 0.05 ? 1.0 : sampleAspect));
    const double displayAspect =
        ratio(stream.value(QLatin1String("display_aspect_ratio")).toString(), QLatin1Char(':'));
    if (displayAspect > 0)
        info.insert(MediaTool::DisplayAspectRatio, float(displayAspect));
    const double frameRate =
        ratio(stream.value(QLatin1String("avg_frame_rate")).toString(), QLatin1Char('/'));
    if (frameRate > 0)
        info.insert(MediaTool::FrameRate, float(frameRate));
}

void readAudioStream(const QJsonObject& stream, QMap<int, QVariant>& info)
{
    info.insert(MediaTool::HasAudio, true);
    insertIfAbsent(info, MediaTool::AudioCodec, stream.value(QLatin1String("codec_name")).toString());
    if (stream.contains(QLatin1String("bit_rate")))
        insertIfAbsent(info, MediaTool::AudioBitRate,
                       stream.value(QLatin1String("bit_rate")).toString().toInt());
    if (stream.contains(QLatin1String("sample_rate")))
        insertIfAbsent(info, MediaTool::SampleRate,
                       stream.value(QLatin1String("sample_rate")).toString().toInt());
    if (stream.contains(QLatin1String("channels")))
        insertIfAbsent(info, MediaTool::Channels, stream.value(QLatin1String("channels")).toInt());
}

// The displayed size: the stored frame stretched by its sample aspect ratio, kept even.
void applySampleAspect(QMap<int, QVariant>& info)
{
    const double aspect = info.value(MediaTool::SampleAspectRatio, 1.0).toDouble();
    int width = info.value(MediaTool::DisplayWidth).toInt();
    int height = info.value(MediaTool::DisplayHeight).toInt();
    if (aspect > 1)
        width = clampedInt(width * aspect + 0.5) / 2 * 2;
    else
        height = clampedInt(height / aspect + 0.5) / 2 * 2;
    info.insert(MediaTool::DisplayWidth, width);
    info.insert(MediaTool::DisplayHeight, height);
}

QJsonDocument parseProbeJson(const QString& output)
{
    QJsonParseError error;
    QJsonDocument document = QJsonDocument::fromJson(output.toUtf8(), &error);
    if (error.error == QJsonParseError::UnterminatedObject)
        document = QJsonDocument::fromJson(output.toUtf8() + '}', &error);
    return error.error == QJsonParseError::NoError ? document : QJsonDocument();
}

constexpr int kRateProbePackets = 1000;
// Packets read ahead of the last one shown may still be missing from the sorted list's tail.
constexpr int kReorderTail = 16;

QList<qint64> sortedPacketTimes(const QString& path, int streamIndex)
{
    const QString output = probeOutput(
        {QStringLiteral("-v"), QStringLiteral("quiet"), QStringLiteral("-select_streams"),
         QString::number(streamIndex), QStringLiteral("-show_entries"), QStringLiteral("packet=pts"),
         QStringLiteral("-read_intervals"), QStringLiteral("%+#%1").arg(kRateProbePackets),
         QStringLiteral("-of"), QStringLiteral("csv=p=0"), path});
    QList<qint64> times;
    const QStringList lines = output.split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    for (const QString& line : lines) {
        bool ok = false;
        const qint64 time = line.trimmed().toLongLong(&ok);
        if (ok)
            times.append(time);
    }
    std::sort(times.begin(), times.end());
    if (lines.size() >= kRateProbePackets)
        times = times.mid(0, times.size() - kReorderTail);
    return times;
}

// Container timestamps are rounded (to whole milliseconds in Matroska), so steps may differ by
// up to a millisecond and still belong to one constant rate.
bool evenlySpaced(const QList<qint64>& times, double timeBaseSeconds)
{
    if (times.size() < 3 || timeBaseSeconds <= 0)
        return true;
    QList<qint64> steps;
    for (int i = 1; i < times.size(); ++i)
        steps.append(times.at(i) - times.at(i - 1));
    QList<qint64> sortedSteps = steps;
    std::sort(sortedSteps.begin(), sortedSteps.end());
    const qint64 typical = sortedSteps.at(sortedSteps.size() / 2);
    // A time base finer than 1e-21 s would make a millisecond more ticks than qint64 holds.
    const qint64 tolerance = qMax<qint64>(1, qRound64(qMin(0.001 / timeBaseSeconds, 1e18)));
    return std::all_of(steps.cbegin(), steps.cend(), [&](qint64 step) {
        return step > 0 && std::abs(step - typical) <= tolerance;
    });
}

bool ratesAgree(double nominal, double average)
{
    return nominal > 0 && average > 0 && std::abs(nominal - average) <= 0.001 * nominal;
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

QMap<int, QVariant> MediaTool::mediaInfo(const QString& path)
{
    const QString output = probeOutput(
        {QStringLiteral("-v"), QStringLiteral("quiet"), QStringLiteral("-of"), QStringLiteral("json"),
         QStringLiteral("-show_entries"), QStringLiteral("format=format_name,duration,bit_rate"),
         QStringLiteral("-show_entries"),
         QStringLiteral("stream=index,codec_type,codec_name,width,height,r_frame_rate,avg_frame_rate,"
                        "bit_rate,channels,sample_rate,sample_aspect_ratio,display_aspect_ratio"),
         path});
    QMap<int, QVariant> info;
    info.insert(RawProbeOutput, output);
    const QJsonDocument document = parseProbeJson(output);
    if (document.isNull())
        return info;

    const QJsonObject format = document.object().value(QLatin1String("format")).toObject();
    info.insert(FormatName, format.value(QLatin1String("format_name")).toString());
    const double durationSeconds = format.value(QLatin1String("duration")).toString().toDouble();
    info.insert(OverallBitRate, format.value(QLatin1String("bit_rate")).toString().toInt());
    info.insert(HasVideo, false);
    info.insert(HasAudio, false);

    const QJsonArray streams = document.object().value(QLatin1String("streams")).toArray();
    for (const QJsonValue& value : streams) {
        const QJsonObject stream = value.toObject();
        const QString type = stream.value(QLatin1String("codec_type")).toString();
        if (type == QLatin1String("video"))
            readVideoStream(stream, info);
        else if (type == QLatin1String("audio"))
            readAudioStream(stream, info);
    }
    insertIfAbsent(info, VideoBitRate, info.value(OverallBitRate));
    insertIfAbsent(info, AudioBitRate, 131072);
    info.insert(DurationMs, clampedInt(durationSeconds * 1000));
    if (info.value(HasVideo).toBool())
        applySampleAspect(info);
    return info;
}

QList<MediaTool::VideoTrackRate> MediaTool::videoTrackRates(const QString& path)
{
    const QJsonDocument document = parseProbeJson(probeOutput(
        {QStringLiteral("-v"), QStringLiteral("quiet"), QStringLiteral("-of"), QStringLiteral("json"),
         QStringLiteral("-select_streams"), QStringLiteral("v"), QStringLiteral("-show_entries"),
         QStringLiteral("stream=index,r_frame_rate,avg_frame_rate,time_base:stream_disposition=attached_pic"),
         path}));
    QList<VideoTrackRate> tracks;
    const QJsonArray streams = document.object().value(QLatin1String("streams")).toArray();
    for (const QJsonValue& value : streams) {
        const QJsonObject stream = value.toObject();
        const QJsonObject disposition = stream.value(QLatin1String("disposition")).toObject();
        if (disposition.value(QLatin1String("attached_pic")).toInt() == 1)
            continue;
        const double nominal =
            ratio(stream.value(QLatin1String("r_frame_rate")).toString(), QLatin1Char('/'));
        const double average =
            ratio(stream.value(QLatin1String("avg_frame_rate")).toString(), QLatin1Char('/'));
        VideoTrackRate track;
        const double rate = average > 0 ? average : nominal;
        if (rate > 0)
            track.frameRate = QString::number(rate, 'f', 3);
        track.constant = ratesAgree(nominal, average)
                         && evenlySpaced(sortedPacketTimes(path, stream.value(QLatin1String("index")).toInt()),
                                         ratio(stream.value(QLatin1String("time_base")).toString(),
                                               QLatin1Char('/')));
        tracks.append(track);
    }
    return tracks;
}
