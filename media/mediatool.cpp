/*
 * Answers questions about media files from the printed output of ffprobe and the Matroska tools,
 * with MediaInfoFile as a second source. mediaInfo() builds one map in a fixed order: stream
 * values from the probe or else the library, fallback bit rates, the library's stream flags and
 * size, and last the size stretched for display. videoTrackRates() compares declared rates with
 * real packet times, and mkvTrackList() joins the ids of one tool with the names of another.
 * Numbers that cannot be read mostly become 0, which the code treats as unknown and tries to fill
 * from the next source.
 */
#include "media/mediatool.h"

#include "core/common_paths.h"
#include "media/ffmpeglaunch.h"
#include "media/mediainfofile.h"
#include "media/videoframeinfo.h"

#include <QCoreApplication>
#include <QDebug>
#include <QDir>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcessEnvironment>
#include <QRegularExpression>
#include <QStringList>

#include <algorithm>
#include <atomic>
#include <cmath>
#include <limits>

namespace {

// Limit for the stream checks of probeStreams(), which may read far into a file; probeOutput()
// passes -1 instead.
constexpr int kProbeTimeoutMs = 30000;

// Without the probe every question about a file would fail without a word, and a valid video
// look like no video; so its absence is logged, once.
QString ffprobePath()
{
    const QString ffprobe = Common::toolPath(QStringLiteral("ffprobe"));
    static std::atomic_bool told{false};
    // exchange() sets the flag and returns its old value in one step, so of several threads only
    // the first one logs. While ffprobe is found, the flag is not touched.
    if (ffprobe.isEmpty() && !told.exchange(true))
        qWarning().noquote() << "ffprobe was found neither beside the program nor on PATH";
    return ffprobe;
}

// The probe's output for the given streams and entries, or a null string when the probe failed.
QString probeStreams(const QString& path, const QString& decryptionKey, const QString& streams,
                     const QString& entries)
{
    const QString ffprobe = ffprobePath();
    if (ffprobe.isEmpty())
        return {};

    // Both analysis limits are the largest signed 32-bit number, so a stream that begins late in
    // the file can still be detected. The output format prints bare values, one to a line, which
    // the callers rely on.
    const QStringList arguments{QStringLiteral("-analyzeduration"), QStringLiteral("2147483647"),
                                QStringLiteral("-probesize"), QStringLiteral("2147483647"),
                                QStringLiteral("-v"), QStringLiteral("quiet"),
                                QStringLiteral("-select_streams"), streams,
                                QStringLiteral("-show_entries"), entries,
                                QStringLiteral("-of"), QStringLiteral("default=nokey=1:noprint_wrappers=1"),
                                QStringLiteral("-i"), path};
    // A separate list, so that the failure message below can print the other arguments alone.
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
    const QString ffprobe = ffprobePath();
    return Common::runProcessWithEnv(ffprobe, arguments, QProcessEnvironment::systemEnvironment(),
                                     QString(), -1, exitCode);
}

// "a:b" or "a/b" as a / b; 0 when the text is not such a ratio or its divisor is 0, so unknown
// ratios ("0:1", "0/0", "N/A") never turn into a division by zero further on.
double ratio(const QString& text, QChar separator)
{
    // "30000/1001" gives about 29.97 and "16:9" about 1.78; a text with two separators has three
    // parts and gives 0.
    const QStringList parts = text.split(separator);
    if (parts.size() != 2)
        return 0;
    const double divisor = parts.last().toDouble();
    if (divisor == 0)
        return 0;
    const double quotient = parts.first().toDouble() / divisor;
    // Negative and infinite results become 0 as well, so callers need only test for more than 0.
    return std::isfinite(quotient) && quotient > 0 ? quotient : 0;
}

// Probe reports are outside input: a duration of 2^31 ms or more, or a frame stretched by an
// absurd aspect ratio, is clamped to the int range instead of overflowing it.
int clampedInt(double value)
{
    // NaN compares false with both bounds and would slip through the clamp, and converting it to
    // int is undefined.
    if (std::isnan(value))
        return 0;
    // 3e9 becomes 2147483647; a fraction is cut off, so 41.9 becomes 41.
    return int(qBound<double>(std::numeric_limits<int>::min(), value,
                              std::numeric_limits<int>::max()));
}

// The first value wins: when a file has several streams of a kind, the keys stored this way come
// from the first stream that offers them.
void insertIfAbsent(QMap<int, QVariant>& info, int key, const QVariant& value)
{
    if (!info.contains(key))
        info.insert(key, value);
}

// Samples within 5 % of square, and unknown ones, count as square.
float sampleAspectValue(double sampleAspect)
{
    // 0 is what ratio() returns for an unknown value. 1.04 counts as square, while 16:15, about
    // 1.067, is kept.
    return float(sampleAspect == 0 || std::abs(sampleAspect - 1) < 0.05 ? 1.0 : sampleAspect);
}

void readVideoStream(const QJsonObject& stream, QMap<int, QVariant>& info)
{
    info.insert(MediaTool::HasVideo, true);
    insertIfAbsent(info, MediaTool::VideoCodec, stream.value(QLatin1String("codec_name")).toString());
    insertIfAbsent(info, MediaTool::DisplayWidth, stream.value(QLatin1String("width")).toInt());
    insertIfAbsent(info, MediaTool::DisplayHeight, stream.value(QLatin1String("height")).toInt());
    // The two rates are compared as text: "25/1" twice is constant, "30/1" beside "2997/100" is
    // variable.
    insertIfAbsent(info, MediaTool::VariableFrameRate,
                   stream.value(QLatin1String("r_frame_rate")).toString()
                       != stream.value(QLatin1String("avg_frame_rate")).toString());
    // ffprobe writes bit rates as JSON strings, hence toString() before toInt(). Without one the
    // key stays absent, and mediaInfo() fills in a fallback.
    if (stream.contains(QLatin1String("bit_rate")))
        insertIfAbsent(info, MediaTool::VideoBitRate,
                       stream.value(QLatin1String("bit_rate")).toString().toInt());

    const double sampleAspect =
        ratio(stream.value(QLatin1String("sample_aspect_ratio")).toString(), QLatin1Char(':'));
    info.insert(MediaTool::SampleAspectRatio, sampleAspectValue(sampleAspect));
    const double displayAspect =
        ratio(stream.value(QLatin1String("display_aspect_ratio")).toString(), QLatin1Char(':'));
    // An unknown aspect leaves the key absent, so that applyLibraryValues() can supply it.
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
    // The sample rate is a string in the probe's JSON, the channel count a number.
    if (stream.contains(QLatin1String("sample_rate")))
        insertIfAbsent(info, MediaTool::SampleRate,
                       stream.value(QLatin1String("sample_rate")).toString().toInt());
    if (stream.contains(QLatin1String("channels")))
        insertIfAbsent(info, MediaTool::Channels, stream.value(QLatin1String("channels")).toInt());
}

// The displayed size: the stored frame stretched by its sample aspect ratio, kept even.
void applySampleAspect(QMap<int, QVariant>& info)
{
    // Never 0, since sampleAspectValue() turns an unknown aspect into 1, so the division below is
    // defined.
    const double aspect = info.value(MediaTool::SampleAspectRatio, 1.0).toDouble();
    int width = info.value(MediaTool::DisplayWidth).toInt();
    int height = info.value(MediaTool::DisplayHeight).toInt();
    // One side grows and neither is shrunk to fit: 720x576 at 64:45 becomes 1024x576, and 720x480
    // at 8:9 becomes 720x540. Halving and doubling as integers drops an odd last pixel, 1025 to
    // 1024.
    if (aspect > 1)
        width = clampedInt(width * aspect + 0.5) / 2 * 2;
    else
        height = clampedInt(height / aspect + 0.5) / 2 * 2;
    info.insert(MediaTool::DisplayWidth, width);
    info.insert(MediaTool::DisplayHeight, height);
}

// The library counts streams the way the rest of the program expects (a cover picture of an
// audio file is no video) and knows the stored size; where it cannot read the file the
// probe's answers stand. Returns the duration in ms, the library's when the probe had none.
int applyLibraryValues(const MediaInfoFile& file, int probedDurationMs, QMap<int, QVariant>& info)
{
    // The library gives milliseconds, so no factor is needed. For a file it could not open,
    // value() is empty and the duration 0, which is why this may stand before the isOpen() test.
    const int durationMs = probedDurationMs != 0
                               ? probedDurationMs
                               : clampedInt(file.value(MediaInfoFile::General, QStringLiteral("Duration")).toDouble());
    if (!file.isOpen())
        return durationMs;
    // This overrides the probe. For an audio file with a cover the probe has set HasVideo; a
    // missing VideoCount reads as 0 and clears it again.
    const bool hasVideo = file.value(MediaInfoFile::General, QStringLiteral("VideoCount")).toInt() > 0;
    info.insert(MediaTool::HasVideo, hasVideo);
    info.insert(MediaTool::HasAudio,
                file.value(MediaInfoFile::General, QStringLiteral("AudioCount")).toInt() > 0);
    if (!hasVideo)
        return durationMs;
    // A size the library leaves empty never replaces the probe's.
    const int width = file.value(MediaInfoFile::Video, QStringLiteral("Width")).toInt();
    const int height = file.value(MediaInfoFile::Video, QStringLiteral("Height")).toInt();
    // Both sides must be known, so that a width from one source is never paired with a height from
    // the other.
    if (width > 0 && height > 0) {
        info.insert(MediaTool::DisplayWidth, width);
        info.insert(MediaTool::DisplayHeight, height);
    }
    if (!info.contains(MediaTool::DisplayAspectRatio)) {
        const QString aspect = file.value(MediaInfoFile::Video, QStringLiteral("DisplayAspectRatio"));
        info.insert(MediaTool::DisplayAspectRatio, aspect.isEmpty() ? 1.0f : aspect.toFloat());
    }
    return durationMs;
}

// The format and stream keys of the probe's answer; returns its duration in ms.
int readProbeJson(const QJsonDocument& document, QMap<int, QVariant>& info)
{
    // A missing object reads as an empty one, so absent entries turn into empty text or 0 instead
    // of an error.
    const QJsonObject format = document.object().value(QLatin1String("format")).toObject();
    info.insert(MediaTool::FormatName, format.value(QLatin1String("format_name")).toString());
    info.insert(MediaTool::OverallBitRate, format.value(QLatin1String("bit_rate")).toString().toInt());
    // Set before the loop, so both keys exist even for a file with neither kind of stream.
    info.insert(MediaTool::HasVideo, false);
    info.insert(MediaTool::HasAudio, false);
    const QJsonArray streams = document.object().value(QLatin1String("streams")).toArray();
    for (const QJsonValue& value : streams) {
        const QJsonObject stream = value.toObject();
        const QString type = stream.value(QLatin1String("codec_type")).toString();
        // Subtitle, data and other streams add nothing to the map.
        if (type == QLatin1String("video"))
            readVideoStream(stream, info);
        else if (type == QLatin1String("audio"))
            readAudioStream(stream, info);
    }
    // The probe prints seconds as a string: "12.5" becomes 12500. A missing duration becomes 0,
    // which makes applyLibraryValues() ask the library.
    return clampedInt(format.value(QLatin1String("duration")).toString().toDouble() * 1000);
}

// What the probe reads from the streams, read from the library where the probe printed nothing
// to read (it is missing or failed). Format and codec names stay out: the library has names of
// its own for them ("Matroska", "AVC").
void readLibraryStreams(const MediaInfoFile& file, QMap<int, QVariant>& info)
{
    const auto number = [&file](MediaInfoFile::StreamKind kind, const char* parameter) {
        return file.value(kind, QLatin1String(parameter)).toDouble();
    };
    // The stream flags, the frame size and the duration are left to applyLibraryValues(), which
    // mediaInfo() calls afterwards.
    info.insert(MediaTool::OverallBitRate, clampedInt(number(MediaInfoFile::General, "OverallBitRate")));
    if (number(MediaInfoFile::General, "VideoCount") > 0) {
        info.insert(MediaTool::VariableFrameRate,
                    file.value(MediaInfoFile::Video, QStringLiteral("FrameRate_Mode")) == QLatin1String("VFR"));
        // A rate of 0 is not stored, because a present key would keep the fallback in mediaInfo()
        // from being used.
        if (const double bitRate = number(MediaInfoFile::Video, "BitRate"); bitRate > 0)
            info.insert(MediaTool::VideoBitRate, clampedInt(bitRate));
        // A missing value reads as 0 here and is stored as 1, a square pixel.
        info.insert(MediaTool::SampleAspectRatio, sampleAspectValue(number(MediaInfoFile::Video, "PixelAspectRatio")));
        if (const double frameRate = number(MediaInfoFile::Video, "FrameRate"); frameRate > 0)
            info.insert(MediaTool::FrameRate, float(frameRate));
    }
    if (number(MediaInfoFile::General, "AudioCount") > 0) {
        if (const double bitRate = number(MediaInfoFile::Audio, "BitRate"); bitRate > 0)
            info.insert(MediaTool::AudioBitRate, clampedInt(bitRate));
        info.insert(MediaTool::SampleRate, clampedInt(number(MediaInfoFile::Audio, "SamplingRate")));
        info.insert(MediaTool::Channels, clampedInt(number(MediaInfoFile::Audio, "Channel(s)")));
    }
}

QJsonDocument parseProbeJson(const QString& output)
{
    QJsonParseError error;
    QJsonDocument document = QJsonDocument::fromJson(output.toUtf8(), &error);
    // Output that lacks just its last closing brace is completed and parsed once more; if that
    // fails too, the result is a null document. Empty output is a different error and gives a null
    // document directly.
    if (error.error == QJsonParseError::UnterminatedObject)
        document = QJsonDocument::fromJson(output.toUtf8() + '}', &error);
    return error.error == QJsonParseError::NoError ? document : QJsonDocument();
}

constexpr int kRateProbePackets = 1000;
// Packets read ahead of the last one shown may still be missing from the sorted list's tail.
constexpr int kReorderTail = 16;

// Returns presentation times in ticks of the stream's time base. Packets come in decoding order,
// for example 0, 3, 1, 2 where frames refer to later ones, so they are sorted before steps can be
// measured. The read interval "%+#1000" limits the probe to the first 1000 packets.
QList<qint64> sortedPacketTimes(const QString& path, int streamIndex)
{
    const QString output = probeOutput(
        {QStringLiteral("-v"), QStringLiteral("quiet"), QStringLiteral("-select_streams"),
         QString::number(streamIndex), QStringLiteral("-show_entries"), QStringLiteral("packet=pts"),
         QStringLiteral("-read_intervals"), QStringLiteral("%+#%1").arg(kRateProbePackets),
         QStringLiteral("-of"), QStringLiteral("csv=p=0"), FFmpegLaunch::fileArgument(path)});
    QList<qint64> times;
    const QStringList lines = output.split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    for (const QString& line : lines) {
        bool ok = false;
        const qint64 time = line.trimmed().toLongLong(&ok);
        // A packet without a time prints text that is no number and is left out.
        if (ok)
            times.append(time);
    }
    std::sort(times.begin(), times.end());
    // The tail is cut only when the probe stopped at its limit: 1000 times become 984. Fewer lines
    // mean the stream was read to its end, and nothing is missing.
    if (lines.size() >= kRateProbePackets)
        times = times.mid(0, times.size() - kReorderTail);
    return times;
}

// Container timestamps are rounded (to whole milliseconds in Matroska), so steps may differ by
// up to a millisecond and still belong to one constant rate.
bool evenlySpaced(const QList<qint64>& times, double timeBaseSeconds)
{
    // Two times give a single step with nothing to compare it to, and without a time base no
    // tolerance can be worked out. Both count as even, which leaves the verdict to ratesAgree().
    if (times.size() < 3 || timeBaseSeconds <= 0)
        return true;
    QList<qint64> steps;
    for (int i = 1; i < times.size(); ++i)
        steps.append(times.at(i) - times.at(i - 1));
    QList<qint64> sortedSteps = steps;
    std::sort(sortedSteps.begin(), sortedSteps.end());
    // The median step, which a few long gaps do not shift as they would a mean. The tolerance of
    // one millisecond is 1 tick at a time base of 1/1000 and 90 ticks at 1/90000.
    const qint64 typical = sortedSteps.at(sortedSteps.size() / 2);
    // A time base finer than 1e-21 s would make a millisecond more ticks than qint64 holds.
    const qint64 tolerance = qMax<qint64>(1, qRound64(qMin(0.001 / timeBaseSeconds, 1e18)));
    // At 23.976 frames per second Matroska steps are 41 or 42 ms, all within 1 of the median; a
    // lost frame makes a step of about 83 and fails. Two packets with the same time give a step of
    // 0 and fail as well.
    return std::all_of(steps.cbegin(), steps.cend(), [&](qint64 step) {
        return step > 0 && std::abs(step - typical) <= tolerance;
    });
}

bool ratesAgree(double nominal, double average)
{
    // The rates may differ by a thousandth of the nominal one: 25 and 24.99 agree, 25 and 24.9 do
    // not. An unknown rate, 0, agrees with nothing.
    return nominal > 0 && average > 0 && std::abs(nominal - average) <= 0.001 * nominal;
}

// The Matroska tools print English only when told to; "en" alone is refused here.
QString runMkvTool(const QString& tool, const QStringList& arguments, int timeoutMs, int* exitCode)
{
    const QString program = Common::toolPath(tool);
    const QStringList allArguments = QStringList{QStringLiteral("--ui-language"), QStringLiteral("en_US")}
                                     + arguments;
    qDebug().noquote() << program + QLatin1Char(' ') + allArguments.join(QLatin1Char(' '));
    return Common::runProcess(program, allArguments, timeoutMs, exitCode);
}

QString mkvTrackType(const QString& printed)
{
    if (printed == QLatin1String("video") || printed == QLatin1String("audio"))
        return printed;
    // mkvmerge prints the plural, while the track list uses the singular. Any other type yields
    // empty text, but its track is still listed.
    if (printed == QLatin1String("subtitles"))
        return QStringLiteral("subtitle");
    return {};
}

void readMkvmergeIdentification(const QString& output, MediaTool::MkvInfo& info)
{
    // "Track ID 0: video (AVC)" gives the id "0", the type "video" and the codec "AVC". The name
    // stays empty until readMkvinfoNames() fills it.
    static const QRegularExpression trackPattern(QStringLiteral(R"(Track ID ([0-9]\d*): (\w+) \((.+)\))"));
    for (auto it = trackPattern.globalMatch(output); it.hasNext();) {
        const QRegularExpressionMatch match = it.next();
        const QString id = match.captured(1);
        info.tracks.insert(id, {id, QString(), mkvTrackType(match.captured(2)), match.captured(3)});
    }
    // The file name runs to the last quote on the line, so a name with an apostrophe in it is kept
    // whole.
    static const QRegularExpression attachmentPattern(
        QStringLiteral(R"(Attachment ID ([0-9]\d*): .*file name '(.+)')"));
    for (auto it = attachmentPattern.globalMatch(output); it.hasNext();) {
        const QRegularExpressionMatch match = it.next();
        info.attachments.append({match.captured(1), match.captured(2)});
    }
}

// mkvinfo numbers tracks from 1, mkvmerge from 0.
void readMkvinfoNames(QString output, MediaTool::MkvInfo& info)
{
    // The split below looks for bare line feeds around the track heading and would find no track
    // among Windows line ends.
    output.replace(QLatin1String("\r\n"), QLatin1String("\n"));
    const QStringList pieces = output.split(QStringLiteral("\n| + Track\n"));
    qDebug() << "trackList size:" << pieces.size();
    static const QRegularExpression numberPattern(QStringLiteral(R"( Track number: (\d*) )"));
    static const QRegularExpression namePattern(QStringLiteral(R"( Name: (.*))"));
    // Piece 0 is the text before the first track heading, so the tracks begin at 1.
    for (int i = 1; i < pieces.size(); ++i) {
        const QRegularExpressionMatch number = numberPattern.match(pieces.at(i));
        if (!number.hasMatch())
            continue;
        const QRegularExpressionMatch name = namePattern.match(pieces.at(i));
        if (!name.hasMatch())
            continue;
        // Track number 1 becomes the id "0". A number pattern that matched no digits converts to 0
        // and gives -1, which the next test rejects.
        const QString id = QString::number(number.captured(1).toInt() - 1);
        // The lookup comes first because operator[] would otherwise create a track that mkvmerge
        // did not list.
        if (id.toInt() >= 0 && info.tracks.contains(id))
            info.tracks[id].name = name.captured(1);
    }
}

} // namespace

bool MediaTool::hasVideoStream(const QString& path, const QString& decryptionKey)
{
    const QString output = probeStreams(path, decryptionKey, QStringLiteral("v"),
                                        QStringLiteral("stream=codec_name"));
    // Only the first video stream is judged. A codec used for still pictures counts as a cover, so
    // an audio file that prints "mjpeg" has no video.
    const QString firstCodec = output.trimmed().section(QLatin1Char('\n'), 0, 0).trimmed();
    static const QStringList pictureCodecs{QStringLiteral("mjpeg"), QStringLiteral("jpeg"),
                                           QStringLiteral("jpg"), QStringLiteral("png")};
    return !firstCodec.isEmpty() && !pictureCodecs.contains(firstCodec);
}

bool MediaTool::hasAudioStream(const QString& path, const QString& decryptionKey)
{
    const QString output = probeStreams(path, decryptionKey, QStringLiteral("a"),
                                        QStringLiteral("stream=codec_name,channels,sample_rate"));
    // Empty output means no audio stream or a failed probe. A field printed as N/A in any of the
    // listed streams also makes the answer false.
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
         FFmpegLaunch::fileArgument(path)});
    QMap<int, QVariant> info;
    // Kept as printed, in the form probedAudio() takes, so the tracks can be read without a second
    // probe.
    info.insert(RawProbeOutput, output);
    // Opened even when the probe answers, because applyLibraryValues() needs it in either case.
    const MediaInfoFile file(path);
    const QJsonDocument document = parseProbeJson(output);
    int probedDurationMs = 0;
    // If neither source can read the file, the map holds nothing but the raw output, and even
    // HasVideo is absent.
    if (!document.isNull())
        probedDurationMs = readProbeJson(document, info);
    else if (file.isOpen())
        readLibraryStreams(file, info);
    else
        return info;
    // The fallbacks follow the stream readers, so they fill gaps only: the rate of the whole file
    // for video, and 131072, which is 128 * 1024, for audio. They are stored even when the file
    // has no such stream.
    insertIfAbsent(info, VideoBitRate, info.value(OverallBitRate));
    insertIfAbsent(info, AudioBitRate, 131072);
    // This call also changes HasVideo and the frame size in the map, so it has to come before the
    // test and the stretching below.
    info.insert(DurationMs, applyLibraryValues(file, probedDurationMs, info));
    if (info.value(HasVideo).toBool())
        applySampleAspect(info);
    return info;
}

double MediaTool::videoStartDelay(const QString& path)
{
    // One run asks for the start times of the container and of the first video stream. Output that
    // cannot be parsed reaches VideoFrameInfo as an empty object.
    const QJsonObject probe = parseProbeJson(probeOutput(
        {QStringLiteral("-v"), QStringLiteral("quiet"), QStringLiteral("-of"), QStringLiteral("json"),
         QStringLiteral("-select_streams"), QStringLiteral("v:0"), QStringLiteral("-show_entries"),
         QStringLiteral("format=start_time:stream=start_time"), FFmpegLaunch::fileArgument(path)})).object();
    return VideoFrameInfo::videoStartDelay(probe);
}

QList<MediaTool::VideoTrackRate> MediaTool::videoTrackRates(const QString& path)
{
    const QJsonDocument document = parseProbeJson(probeOutput(
        {QStringLiteral("-v"), QStringLiteral("quiet"), QStringLiteral("-of"), QStringLiteral("json"),
         QStringLiteral("-select_streams"), QStringLiteral("v"), QStringLiteral("-show_entries"),
         QStringLiteral("stream=index,r_frame_rate,avg_frame_rate,time_base:stream_disposition=attached_pic"),
         FFmpegLaunch::fileArgument(path)}));
    QList<VideoTrackRate> tracks;
    const QJsonArray streams = document.object().value(QLatin1String("streams")).toArray();
    for (const QJsonValue& value : streams) {
        const QJsonObject stream = value.toObject();
        const QJsonObject disposition = stream.value(QLatin1String("disposition")).toObject();
        // Cover pictures are listed as video streams too and are marked by this flag.
        if (disposition.value(QLatin1String("attached_pic")).toInt() == 1)
            continue;
        const double nominal =
            ratio(stream.value(QLatin1String("r_frame_rate")).toString(), QLatin1Char('/'));
        const double average =
            ratio(stream.value(QLatin1String("avg_frame_rate")).toString(), QLatin1Char('/'));
        VideoTrackRate track;
        // The average describes the frames really present, so the nominal rate is used only when
        // the average is unknown. "30000/1001" is shown as "29.970".
        const double rate = average > 0 ? average : nominal;
        if (rate > 0)
            track.frameRate = QString::number(rate, 'f', 3);
        // Matching rates are not enough, since an average can hide uneven steps. Reading the
        // packet times costs another ffprobe run for each track, which the && saves when the rates
        // already differ.
        track.constant = ratesAgree(nominal, average)
                         && evenlySpaced(sortedPacketTimes(path, stream.value(QLatin1String("index")).toInt()),
                                         ratio(stream.value(QLatin1String("time_base")).toString(),
                                               QLatin1Char('/')));
        tracks.append(track);
    }
    return tracks;
}

MediaTool::ProbedAudio MediaTool::probedAudio(const QString& rawProbeOutput)
{
    ProbedAudio audio;
    const QJsonObject probe = QJsonDocument::fromJson(rawProbeOutput.toUtf8()).object();
    const QJsonArray streams = probe.value(QStringLiteral("streams")).toArray();
    if (streams.isEmpty())
        return audio;
    // Lets a caller tell a file without audio tracks from a probe that listed no streams at all.
    audio.listsStreams = true;
    audio.durationMs = int(probe.value(QStringLiteral("format"))
                               .toObject()
                               .value(QStringLiteral("duration"))
                               .toString()
                               .toDouble()
                           * 1000);
    for (const QJsonValue& value : streams) {
        const QJsonObject stream = value.toObject();
        // The index counts all streams of the file: behind one video stream, the first audio track
        // has index 1.
        if (stream.value(QStringLiteral("codec_type")).toString() == QLatin1String("audio"))
            audio.tracks.append({stream.value(QStringLiteral("index")).toInt(),
                                 stream.value(QStringLiteral("codec_name")).toString()});
    }
    return audio;
}

int MediaTool::mediaDuration(const QString& path)
{
    const QString output = probeOutput({QStringLiteral("-v"), QStringLiteral("quiet"),
                                        QStringLiteral("-show_entries"), QStringLiteral("format=duration"),
                                        QStringLiteral("-of"),
                                        QStringLiteral("default=nokey=1:noprint_wrappers=1"),
                                        FFmpegLaunch::fileArgument(path)});
    // "12.5" becomes 12500. Empty output and "N/A" both convert to 0 and lead to the library,
    // which answers in milliseconds.
    const int durationMs = clampedInt(output.trimmed().toDouble() * 1000);
    if (durationMs != 0)
        return durationMs;
    return clampedInt(MediaInfoFile(path).value(MediaInfoFile::General, QStringLiteral("Duration")).toDouble());
}

int MediaTool::videoBitDepth(const QString& path)
{
    // Gives 0 when the library or the file cannot be opened, or no depth is known.
    return clampedInt(MediaInfoFile(path).value(MediaInfoFile::Video, QStringLiteral("BitDepth")).toDouble());
}

MediaTool::MkvInfo MediaTool::mkvTrackList(const QString& path)
{
    MkvInfo info;
    if (!QFileInfo::exists(path))
        return info;
    const QString file = FFmpegLaunch::fileArgument(path);
    readMkvmergeIdentification(runMkvTool(QStringLiteral("mkvmerge"), {QStringLiteral("-i"), file}, -1, nullptr),
                               info);
    info.parsed = true;
    // Must follow the mkvmerge step, because names are only added to tracks already in the map.
    readMkvinfoNames(runMkvTool(QStringLiteral("mkvinfo"), {file}, 30000, nullptr), info);
    qDebug() << "mkvInfo.size : " << info.tracks.size();
    return info;
}

bool MediaTool::mkvExtractAttachment(const QString& path, const QList<QPair<QString, QString>>& attachments,
                                     const std::function<void(const QString&)>& message)
{
    // mkvextract takes the file, the mode and then one "id:target path" argument for each
    // attachment, such as "1:/tmp/a.ttf".
    QStringList arguments{FFmpegLaunch::fileArgument(path), QStringLiteral("attachments")};
    for (const auto& attachment : attachments)
        arguments.append(attachment.first + QLatin1Char(':') + attachment.second);
    // The caller is shown the command before it runs, without the language option that
    // runMkvTool() adds.
    if (message)
        message(Common::toolPath(QStringLiteral("mkvextract")) + QLatin1Char(' ') + arguments.join(QLatin1Char(' ')));
    // Starts as a failure, so a run that sets no code is not taken for a success.
    int exitCode = -1;
    const QString output = runMkvTool(QStringLiteral("mkvextract"), arguments, -1, &exitCode);
    // 1 is mkvextract's warning code; -1 and -2 are a failed start or end.
    QStringList missing;
    for (const auto& attachment : attachments) {
        if (!QFileInfo::exists(attachment.second))
            missing << attachment.second;
    }
    // A run that ended with a warning still succeeds if every target file is there, and a clean
    // exit code does not count when one is absent.
    const bool success = (exitCode == 0 || exitCode == 1) && missing.isEmpty();
    if (message) {
        message(success ? QCoreApplication::translate("MediaTool", "mkv attachment extract success.")
                        : QCoreApplication::translate("MediaTool", "mkv attachment extract failure!"));
        for (const QString& path : qAsConst(missing))
            message(QCoreApplication::translate("MediaTool", "Not extracted: %1")
                        .arg(QDir::toNativeSeparators(path)));
        // After a warning the caller gets both the success message and the tool's own output.
        if (exitCode != 0)
            message(output);
    }
    if (exitCode != 0)
        qDebug().noquote() << "mkvExtractAttachment:" << path << output;
    return success;
}
