/*
 * Readies a set of encoding parameters for a run and estimates how long the result will last.
 * prepare() does its work once, in a fixed order: it probes the inputs and ad clips, measures the
 * clips' gain, replaces subtitles and pictures with prepared copies, and last builds the effective
 * watermarks from the probed head clip and the copied pictures. The parameters are changed in
 * place, so afterwards their paths name the prepared files.
 */
#include "media/ffmpegcontext.h"

#include "core/common_paths.h"
#include "media/ffmpegwork.h"
#include "media/mediatool.h"

#include <QDir>
#include <QFile>
#include <QProcessEnvironment>

namespace {

// The copy's path; the copy keeps the picture's suffix under a fresh name, so nothing existing
// is ever overwritten.
QString copyPicture(const QString& picture)
{
    const QString copy = Common::avsCachePath() + QLatin1Char('/') + FFmpegContext::uuidFileName(picture);
    QFile::copy(picture, copy);
    return copy;
}

QString preparedSubtitle(const QString& path, int shiftMs)
{
    // An empty path means no subtitle and passes through, so nothing is prepared for it.
    return path.isEmpty() ? path : FFmpegContext::prepareSubtitleFile(path, shiftMs);
}

// 0 for a clip left untouched (a negative level) or one whose volume cannot be measured.
float clipGainDb(const QString& clip, int percent)
{
    if (clip.isEmpty() || percent < 0)
        return 0;
    // Starts as a failure, so a run that reports no exit code yields no gain.
    int exitCode = -1;
    // Only the audio is decoded and the null muxer discards it; the printed volumedetect report is
    // the result.
    const QString report = Common::runProcessWithEnv(
        Common::toolPath(QStringLiteral("ffmpeg")),
        {QStringLiteral("-i"), clip, QStringLiteral("-af"), QStringLiteral("volumedetect"), QStringLiteral("-vn"),
         QStringLiteral("-sn"), QStringLiteral("-dn"), QStringLiteral("-f"), QStringLiteral("null"),
         QStringLiteral("-")},
        QProcessEnvironment::systemEnvironment(), QString(), 120000, &exitCode);
    float gain = 0;
    if (exitCode != 0 || !FFmpegWork::peakGainDb(report, percent, &gain))
        return 0;
    return gain;
}

} // namespace

FFmpegContext::Params::Params()
    : passLogFile(Common::createUuid())
{
}

// Sums all inputs, cuts that to the kept ranges and adds the ad clips. An end of -1 means the end
// of the joined inputs: with a total of 100000, the ranges 0 to 10000 and 90000 to -1 keep 20000.
int FFmpegContext::Params::expectedDuration() const
{
    int sourceTotal = 0;
    for (const auto& input : inputs)
        sourceTotal += MediaTool::mediaDuration(input.first);
    int total = sourceTotal;
    if (!ranges.isEmpty()) {
        int kept = 0;
        for (const Range& range : ranges)
            kept += (range.second == -1 ? sourceTotal : range.second) - range.first;
        // Overlapping ranges can add up to more than the source, which then counts once in full.
        if (kept < sourceTotal)
            total = kept;
    }
    if (adEnabled) {
        if (!ad.headVideo.isEmpty())
            total += MediaTool::mediaDuration(ad.headVideo);
        if (!ad.tailVideo.isEmpty())
            total += MediaTool::mediaDuration(ad.tailVideo);
    }
    return total;
}

void FFmpegContext::Params::prepare()
{
    // A second pass would shift the already prepared ad subtitles again and copy the copies.
    if (prepared)
        return;
    prepared = true;
    inputInfos.clear();
    for (const auto& input : inputs)
        inputInfos.append(MediaTool::mediaInfo(input.first));
    if (adEnabled) {
        if (!ad.headVideo.isEmpty())
            headAdInfo = MediaTool::mediaInfo(ad.headVideo);
        if (!ad.tailVideo.isEmpty())
            tailAdInfo = MediaTool::mediaInfo(ad.tailVideo);
        // The AviSynth script normalises the clips itself.
        if (!useAvs) {
            headAdGainDb = clipGainDb(ad.headVideo, ad.headVideoVolume);
            tailAdGainDb = clipGainDb(ad.tailVideo, ad.tailVideoVolume);
        }
    }
    prepareFiles();
    effectiveWatermarks = effectiveWatermarkList();
}

// Ad watermark times count from the start of the body, so a head clip pushes them back: with a
// clip of 5000 ms, 1000 to 4000 becomes 6000 to 9000. The shift is read from headAdInfo, which
// must be filled first.
QList<FFmpegContext::WatermarkParams> FFmpegContext::Params::effectiveWatermarkList() const
{
    QList<WatermarkParams> list = watermarks;
    if (!adEnabled || !ad.watermark.enabled)
        return list;
    WatermarkParams adWatermark = ad.watermark;
    if (!ad.headVideo.isEmpty()) {
        const int shift = headAdInfo.value(MediaTool::DurationMs).toInt();
        // An open end stays open.
        for (Range& range : adWatermark.ranges)
            range = {range.first + shift, range.second == -1 ? -1 : range.second + shift};
    }
    list.append(adWatermark);
    return list;
}

void FFmpegContext::Params::prepareFiles()
{
    // QFile::copy does not create missing folders.
    QDir().mkpath(Common::avsCachePath());
    for (auto& input : inputs)
        input.second = preparedSubtitle(input.second, 0);
    for (WatermarkParams& watermark : watermarks) {
        if (!watermark.picture.isEmpty())
            watermark.picture = copyPicture(watermark.picture);
    }
    if (!adEnabled)
        return;
    ad.headSubtitle = preparedSubtitle(ad.headSubtitle, ad.headSubtitleStart);
    ad.bodySubtitle = preparedSubtitle(ad.bodySubtitle, ad.bodySubtitleStart);
    ad.tailSubtitle = preparedSubtitle(ad.tailSubtitle, ad.tailSubtitleStart);
    if (ad.watermark.enabled && !ad.watermark.picture.isEmpty())
        ad.watermark.picture = copyPicture(ad.watermark.picture);
}
