/*
 * Holds the tables that translate the numeric keys of codecs and containers into ffmpeg arguments,
 * suffixes and allowed combinations, and converts time ranges to and from text. A container names
 * its codecs by the keys of the two codec tables, and a container's own key is its position in its
 * table, so renumbering or reordering entries changes what a stored key means. Lookups with an
 * unknown key return empty values instead of failing. The tables are built on first use and then
 * shared by all calls.
 */
#include "media/ffmpegcontext.h"

#include "core/common_paths.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QTime>
#include <QVector>

namespace {

// `argument` may hold several ffmpeg arguments separated by spaces, as the ProRes entries do;
// whoever builds the command line has to split it.
struct CodecEntry {
    int key;
    const char* argument;
    const char* displayName;
};

// Display names are translated once, when a table is first used.
QMap<int, QPair<QString, QString>> codecTable(const QList<CodecEntry>& entries)
{
    QMap<int, QPair<QString, QString>> table;
    for (const CodecEntry& entry : entries)
        table.insert(entry.key, {QString::fromLatin1(entry.argument),
                                 QCoreApplication::translate("FFmpeg", entry.displayName)});
    return table;
}

const QMap<int, QPair<QString, QString>>& videoCodecTable()
{
    // QT_TRANSLATE_NOOP just marks the names for the translation files; the lookup happens in
    // codecTable(), under the same context "FFmpeg".
    static const QMap<int, QPair<QString, QString>> table = codecTable({
        {0, "libx264", QT_TRANSLATE_NOOP("FFmpeg", "H264")},
        {1, "libx265", QT_TRANSLATE_NOOP("FFmpeg", "H265")},
        {2, "mpeg4", QT_TRANSLATE_NOOP("FFmpeg", "MPEG4")},
        {3, "libvpx", QT_TRANSLATE_NOOP("FFmpeg", "VP8")},
        {4, "libvpx-vp9", QT_TRANSLATE_NOOP("FFmpeg", "VP9")},
        {5, "huffyuv", QT_TRANSLATE_NOOP("FFmpeg", "HuffYUV")},
        {6, "mpeg2video", QT_TRANSLATE_NOOP("FFmpeg", "MPEG2")},
        {7, "flv", QT_TRANSLATE_NOOP("FFmpeg", "H263")},
        {8, "flashsv", QT_TRANSLATE_NOOP("FFmpeg", "FlashSV")},
        {9, "flashsv2", QT_TRANSLATE_NOOP("FFmpeg", "FlashSV2")},
        {10, "h263p", QT_TRANSLATE_NOOP("FFmpeg", "H263P")},
        {11, "mjpeg", QT_TRANSLATE_NOOP("FFmpeg", "MJPEG")},
        {12, "rawvideo", QT_TRANSLATE_NOOP("FFmpeg", "RawVideo")},
        {13, "cinepak", QT_TRANSLATE_NOOP("FFmpeg", "Cinepak")},
        {14, "msmpeg4", QT_TRANSLATE_NOOP("FFmpeg", "MSMPEG4")},
        {15, "msvideo1", QT_TRANSLATE_NOOP("FFmpeg", "MSVideo1")},
        {16, "libxvid", QT_TRANSLATE_NOOP("FFmpeg", "XVID")},
        {17, "svq1", QT_TRANSLATE_NOOP("FFmpeg", "SorensonVideo1")},
        {18, "prores_ks -profile:v 2 -vendor apl0 ", QT_TRANSLATE_NOOP("FFmpeg", "Prores422")},
        {19, "prores_ks -profile:v 3 -vendor apl0", QT_TRANSLATE_NOOP("FFmpeg", "Prores422HQ")},
        {20, "prores_ks -profile:v 4 -vendor apl0", QT_TRANSLATE_NOOP("FFmpeg", "Prores4444")},
    });
    return table;
}

const QMap<int, QPair<QString, QString>>& audioCodecTable()
{
    static const QMap<int, QPair<QString, QString>> table = codecTable({
        {0, "libfdk_aac", QT_TRANSLATE_NOOP("FFmpeg", "AAC")},
        {1, "libvorbis", QT_TRANSLATE_NOOP("FFmpeg", "OggVorbis")},
        {2, "libopus", QT_TRANSLATE_NOOP("FFmpeg", "Opus")},
        {3, "pcm_s16le", QT_TRANSLATE_NOOP("FFmpeg", "PCM")},
        {4, "libmp3lame", QT_TRANSLATE_NOOP("FFmpeg", "MP3")},
        {5, "libtwolame", QT_TRANSLATE_NOOP("FFmpeg", "MP2")},
        {6, "adpcm_ms", QT_TRANSLATE_NOOP("FFmpeg", "ADPCM_MS")},
        {7, "pcm_alaw", QT_TRANSLATE_NOOP("FFmpeg", "PCM_ALAW")},
        {8, "pcm_mulaw", QT_TRANSLATE_NOOP("FFmpeg", "PCM_MULAW")},
        {9, "adpcm_ima_wav", QT_TRANSLATE_NOOP("FFmpeg", "ADPCM_IMA_WAV")},
        {10, "libopencore_amrnb", QT_TRANSLATE_NOOP("FFmpeg", "AMR_NB")},
    });
    return table;
}

// Both lists hold keys of the codec tables, and containerCodecs() hands them out in the order
// written here.
struct Container {
    QString suffix;
    QList<int> videoCodecs;
    QList<int> audioCodecs;
};

const QList<Container>& containerTable()
{
    // The row number is the container's key: 0 is mp4, 8 is ts. New containers belong at the end,
    // so that existing keys stay valid.
    static const QList<Container> table{
        {"mp4", {0, 1, 2}, {0}},
        {"webm", {3, 4}, {1, 2}},
        {"mkv", {0, 1, 2, 3, 4, 5, 18, 19, 20}, {0, 3, 4, 2, 1}},
        {"mpg", {6}, {5, 4}},
        {"flv", {0, 7, 8, 9}, {0, 3, 4}},
        {"f4v", {0}, {0}},
        {"avi", {2, 0, 10, 11, 6, 5, 12, 13, 14, 15, 16}, {3, 6, 7, 8, 9, 4, 5}},
        {"mov", {2, 0, 10, 17, 11, 18, 19, 20}, {3, 7, 8, 9, 4, 0, 10}},
        {"ts", {6, 0}, {5}},
    };
    return table;
}

// One band of sample rates, both limits included. The rates are bit/s per channel in ascending
// order; the clamp reads the first and last of them as the allowed range.
struct VorbisTemplate {
    int channels; // -1: any count
    int minRate;
    int maxRate;
    QList<double> perChannelRates; // -1: no bit-rate management in this band
};

// A positive request lies above -1, so such a band makes the clamp return minus the channel count:
// -2 for stereo at 96000 Hz.
QList<double> unmanagedRates(int count)
{
    return QVector<double>(count, -1).toList();
}

const QList<VorbisTemplate>& vorbisTemplates()
{
    // The order counts, because clampVorbisBitrate() walks from top to bottom. Stereo at 48000 Hz
    // meets the two-channel row first and later the row for any channel count.
    static const QList<VorbisTemplate> templates{
        {2, 40000, 50000, {22500, 32000, 40000, 48000, 56000, 64000, 80000, 96000, 112000, 128000, 160000, 250001}},
        {6, 40000, 70000, {14000, 20000, 28000, 38000, 46000, 54000, 75000, 96000, 120000, 140000, 180000, 240001}},
        {-1, 40000, 50000, {32000, 48000, 60000, 70000, 80000, 86000, 96000, 110000, 120000, 140000, 160000, 240001}},
        {2, 26000, 40000, {18000, 28000, 35000, 45000, 56000, 60000, 75000, 90000, 100000, 115000, 150000, 190000}},
        {-1, 26000, 40000, {30000, 42000, 52000, 64000, 72000, 78000, 86000, 92000, 110000, 120000, 140000, 190000}},
        {2, 19000, 26000, {15000, 20000, 44000, 86000}},
        {-1, 19000, 26000, {16000, 28000, 50000, 90000}},
        {2, 15000, 19000, {12000, 20000, 44000, 86000}},
        {-1, 15000, 19000, {16000, 28000, 64000, 100000}},
        {2, 9000, 15000, {8000, 13000, 44000}},
        {-1, 9000, 15000, {12000, 20000, 50000}},
        {2, 8000, 9000, {6000, 9000, 32000}},
        {-1, 8000, 9000, {8000, 14000, 42000}},
        {2, 50000, 200000, unmanagedRates(12)},
        {-1, 50000, 200000, unmanagedRates(12)},
        {2, 0, 8000, unmanagedRates(3)},
        {-1, 0, 8000, unmanagedRates(3)},
    };
    return templates;
}

const QString kRangeTimeFormat = QStringLiteral("hh:mm:ss,zzz");

// Milliseconds since the start of the day; 0 when neither pattern reads the text.
int parseRangeTime(const QString& text)
{
    // The first pattern wants two digits for the hour; the second also reads "1:02:03,004", which
    // gives 3723004.
    QTime time = QTime::fromString(text, kRangeTimeFormat);
    if (!time.isValid())
        time = QTime::fromString(text, QStringLiteral("h:mm:ss,zzz"));
    return time.isValid() ? time.msecsSinceStartOfDay() : 0;
}

QString formatRangeTime(int ms)
{
    // A QTime covers one day, so a value outside it, such as the open end -1, turns into empty
    // text.
    return QTime::fromMSecsSinceStartOfDay(ms).toString(kRangeTimeFormat);
}

} // namespace

QPair<QString, QString> FFmpegContext::videoCodec(int key)
{
    return videoCodecTable().value(key);
}

QPair<QString, QString> FFmpegContext::audioCodec(int key)
{
    return audioCodecTable().value(key);
}

QString FFmpegContext::containerSuffix(int key)
{
    return key >= 0 && key < containerTable().size() ? containerTable().at(key).suffix : QString();
}

QList<int> FFmpegContext::containerIds()
{
    QList<int> ids;
    for (int key = 0; key < containerTable().size(); ++key)
        ids.append(key);
    return ids;
}

QPair<QList<int>, QList<int>> FFmpegContext::containerCodecs(int key)
{
    if (key < 0 || key >= containerTable().size())
        return {};
    const Container& container = containerTable().at(key);
    return {container.videoCodecs, container.audioCodecs};
}

// A later applying template overrides the clamp of an earlier one; only a request that fits
// one template's range ends the walk.
double FFmpegContext::clampVorbisBitrate(int channels, int sampleRate, double bitrate)
{
    // The templates are per channel, so the request is divided first and a clamped limit
    // multiplied back; `channels` must not be 0.
    const double perChannel = bitrate / channels;
    double result = bitrate;
    for (const VorbisTemplate& rates : vorbisTemplates()) {
        const bool applies = (rates.channels == -1 || rates.channels == channels)
                             && sampleRate >= rates.minRate && sampleRate <= rates.maxRate;
        if (!applies)
            continue;
        // Stereo at 48000 Hz with 600000 asks 300000 per channel: the first row clamps to 500002,
        // then the row for any count to 480002, which is returned. With 490000 the share of 245000
        // fits the first row, so the request comes back unchanged.
        if (rates.perChannelRates.first() > perChannel)
            result = rates.perChannelRates.first() * channels;
        else if (perChannel > rates.perChannelRates.last())
            result = rates.perChannelRates.last() * channels;
        else
            return bitrate;
    }
    return result;
}

QString FFmpegContext::rangesToString(const QList<Range>& ranges)
{
    QStringList items;
    // An open range ends in a bare dash, "00:00:10,000-", which parseRanges() reads back as -1.
    for (const Range& range : ranges)
        items.append(formatRangeTime(range.first) + QLatin1Char('-') + formatRangeTime(range.second));
    return items.join(QLatin1Char(';'));
}

void FFmpegContext::parseRanges(const QString& text, QList<Range>& ranges)
{
    // Earlier content of `ranges` is dropped even when the text holds no range.
    // "0-00:00:05,000;00:00:10,000-" gives (0, 5000) and (10000, -1).
    ranges.clear();
    const QStringList parts = text.trimmed().split(QLatin1Char(';'));
    for (const QString& part : parts) {
        const QStringList pieces = part.trimmed().split(QLatin1Char('-'));
        // Skips anything without exactly one dash, including the single empty part that an empty
        // text splits into.
        if (pieces.size() != 2)
            continue;
        const int start = pieces.first() == QLatin1String("0") ? 0 : parseRangeTime(pieces.first());
        const int end = pieces.last().isEmpty() ? -1 : parseRangeTime(pieces.last());
        ranges.append({start, end});
    }
}

QString FFmpegContext::uuidFileName(const QString& path)
{
    // Just the text after the last dot survives from the name: "clip.part.mkv" gives a new id with
    // the suffix mkv.
    const QString name = QFileInfo(path).fileName();
    const int dot = name.lastIndexOf(QLatin1Char('.'));
    return Common::createUuid() + QLatin1Char('.') + (dot < 0 ? QString() : name.mid(dot + 1));
}
