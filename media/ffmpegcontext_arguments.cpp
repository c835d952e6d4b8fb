/*
 * Turns one job into the argument list of an ffmpeg call. buildArguments() prepares a copy of the
 * job and gives it to an ArgumentBuilder, whose build() appends the options in command-line order:
 * decoding, inputs, codecs, filter graph, rate control, extra arguments, passes and output. The
 * filter steps share a graph text and the labels of the current picture and sound; a step reads
 * the current label, appends its chain and puts its own output label in place, so the order of
 * calls is the order of processing. Input numbers are given out while the inputs are appended, and
 * the later steps rely on that numbering.
 */
#include "media/ffmpegcontext.h"

#include "core/common_files.h"
#include "formats/subtitleparserbase.h"
#include "media/ffmpegdecode.h"
#include "media/ffmpegfilters.h"
#include "media/ffmpegwork.h"
#include "media/mediatool.h"

#include <QDebug>
#include <QDir>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include <cmath>

namespace {

// These two must equal what SubtitleParserBase::detectFormat() returns for the image subtitle
// formats.
constexpr int kVobSubFormat = 9;
constexpr int kPgsFormat = 10;
// The codec constants are keys of the codec tables in ffmpegcontext.cpp and have to follow any
// change there.
constexpr int kMp2AudioCodec = 5;
constexpr int kVp9VideoCodec = 4;
constexpr int kAmrNbAudioCodec = 10;

// Positional file arguments are absolute, so a name starting with "-" is never an option.
QString absolutePath(const QString& path)
{
    return QFileInfo(path).absoluteFilePath();
}

QString seconds(int ms)
{
    // Six significant digits: 12345 ms gives 12.345, and 1234567 ms gives 1234.57.
    return QString::number(float(ms) / 1000, 'g', 6);
}

// Unknown or zero ratios count as square pixels.
double sampleAspect(const FFmpegContext::MediaInfo& info)
{
    const double aspect = info.value(MediaTool::SampleAspectRatio).toDouble();
    return aspect > 0 ? aspect : 1.0;
}

bool squarePixels(const FFmpegContext::MediaInfo& info)
{
    // A ratio within 5 % of 1 passes as square: 1.04 does, 1.067 does not.
    return std::abs(sampleAspect(info) - 1) < 0.05;
}

QString rotationFilter(int rotation)
{
    // transpose=1 is a quarter turn clockwise and transpose=2 one counter-clockwise, so the values
    // count clockwise quarter turns; 0 and unknown values add no filter.
    switch (rotation) {
    case 1: return QStringLiteral("transpose=1");
    case 2: return QStringLiteral("transpose=1,transpose=1");
    case 3: return QStringLiteral("transpose=2");
    default: return {};
    }
}

QString fitAndPad(int width, int height)
{
    // `a` is the picture's width divided by its height. 1920x800 into 1280x720: 2.4 * 720 = 1728
    // is above 1280, so the width becomes 1280 and the height follows as 534, where -2 keeps the
    // ratio and an even number; the pad then puts 93 rows above and below. A narrower picture is
    // fitted by height instead.
    return QStringLiteral("scale='if(gt(a*%2,%1),%1,-2)':'if(gt(a*%2,%1),-2,%2)',pad=%1:%2:(ow-iw)/2:(oh-ih)/2")
        .arg(width)
        .arg(height);
}

int largestPowerOfTwoNotAbove(int value)
{
    int power = 1;
    // For 192 the loop stops at 128, as 128 is above 96. Comparing with half the value keeps
    // `power` from overflowing; 0 and 1 give 1.
    while (power <= value / 2)
        power *= 2;
    return power;
}

// The main volume: a factor above 100 %, else the gain a volume detection found; empty for none.
QString gainFilter(const FFmpegContext::Params& params)
{
    // A volume of 150 gives volume=1.5 and hides any detected gain; 100 or less, including the
    // unset -1, leaves the decision to the gain.
    if (params.volume > 100)
        return QStringLiteral("volume=%1").arg(QString::number(float(params.volume) / 100, 'g', 6));
    if (std::abs(params.gainDb) > 0.0001f)
        return QStringLiteral("volume=%1dB").arg(QString::number(params.gainDb, 'g', 6));
    return {};
}

QString idxPathBeside(const QString& path)
{
    // completeBaseName() drops just the last suffix, so "film.en.sub" finds "film.en.idx".
    const QFileInfo info(path);
    return QDir::toNativeSeparators(QFileInfo(info.dir(), info.completeBaseName() + QStringLiteral(".idx"))
                                        .absoluteFilePath());
}

// What one call builds; `params` is the prepared working copy.
class ArgumentBuilder {
public:
    // `original` and `subtitleStart` are kept as references and must outlive the builder.
    ArgumentBuilder(const FFmpegContext::Params& params, const FFmpegContext::Params& original,
                    const FFmpegContext::SubtitleStartLookup& subtitleStart)
        : w(params), original(original), subtitleStart(subtitleStart)
    {
    }

    QStringList build();

private:
    QStringList encoderArguments();
    void appendInputs();
    void appendFilters();
    void appendInputChains();
    void appendAdvertisement();
    QString adClipChain(int input, const FFmpegContext::MediaInfo& info, float gainDb, const QString& name);
    bool burnsAdvertisement() const { return w.adEnabled && !w.useAvs; }
    bool joinsAdClips() const
    {
        // Gives a useful answer after appendInputs() has run, as that sets the two input numbers.
        return burnsAdvertisement() && (headInput >= 0 || tailInput >= 0);
    }
    void appendWatermarks();
    void appendRanges();
    void appendDeinterlace();
    void insertDeinterlace(const QString& deinterlace);
    void appendAudioAndMaps();
    void appendRateControl();
    void appendPasses();
    void adjustForCodecs();

    QString inputLabel(int input) const
    {
        return FFmpegContext::videoStreamLabel(input, w.inputInfos.value(input));
    }

    // A copy, since appendRanges() may still fill in a range.
    FFmpegContext::Params w;
    // Needed for the style lookup, whose keys are the caller's subtitle paths and not those of the
    // prepared copy.
    const FFmpegContext::Params& original;
    const FFmpegContext::SubtitleStartLookup& subtitleStart;
    QStringList args;
    // From the position of a main input to the ffmpeg input number that carries its image
    // subtitle.
    QMap<int, int> imageSubtitleInputs;
    // Counts input files and not subtitles: a VobSub pair adds 2. Watermark input numbers are
    // derived from it.
    int imageSubtitleInputCount = 0;
    int headInput = -1;
    int tailInput = -1;
    // The main part's ranges and gain went into the graph before the advertisement clips joined.
    bool mainPartTrimmed = false;
    // Each chain ends with a semicolon until appendFilters() cuts off the last one.
    QString graph;
    QString videoLabel;
    QString audioLabel;
    // Becomes true as soon as one main input has no sound.
    bool noAudio = false;
    bool firstPassOnly = false;
};

// Besides returning the encoder's name and options, this appends the decoding options to `args`,
// so it has to run before the inputs are added: ffmpeg applies such options to the next -i.
QStringList ArgumentBuilder::encoderArguments()
{
    QStringList encoder = FFmpegContext::videoCodec(w.videoCodecId).first.split(QLatin1Char(' '), Qt::SkipEmptyParts);
    if (w.rateMode != FFmpegContext::Hwaccel && w.rateMode != FFmpegContext::Gpu2Pass)
        return encoder;
    // Without a hardware encoder for this codec the software encoder stays, while decoding is
    // still asked to use the hardware.
    const QString hardware = FFmpegWork::hardwareEncoder(w.videoCodecId);
    if (!hardware.isEmpty())
        encoder = hardware.split(QLatin1Char(' '), Qt::SkipEmptyParts);
    // The two NVENC encoders get the decoding arguments chosen by the caller; for the rest ffmpeg
    // picks a method itself.
    if (hardware == QLatin1String("h264_nvenc") || hardware == QLatin1String("hevc_nvenc"))
        args << w.hwDecodeArgs;
    else
        args << QStringLiteral("-hwaccel") << QStringLiteral("auto");
    return encoder;
}

void ArgumentBuilder::appendInputs()
{
    // The script becomes the sole input, and no subtitle, watermark or advertisement file is added
    // beside it.
    if (w.useAvs) {
        Common::writeFile(w.avsScriptPath, FFmpegContext::buildAvsScript(w).toUtf8());
        args << QStringLiteral("-i") << absolutePath(w.avsScriptPath);
        return;
    }
    // The main videos come first, so their position in the list is also their ffmpeg input number.
    for (const auto& input : w.inputs)
        args << QStringLiteral("-i") << absolutePath(input.first);
    int inputNumber = w.inputs.size();
    for (int n = 0; n < w.inputs.size(); ++n) {
        const QString subtitle = w.inputs.at(n).second;
        if (subtitle.isEmpty())
            continue;
        // Text subtitles match neither format below and take no input; appendInputChains() draws
        // them with a filter.
        const int format = SubtitleParserBase::detectFormat(subtitle);
        if (format == kPgsFormat) {
            int startMs = 0;
            // ffmpeg moves an input's first timestamp to 0, which would show the first subtitle at
            // the very start; the offset puts it back. It has to stand before the -i it belongs
            // to, and is left out when no start is found.
            if (subtitleStart && subtitleStart(subtitle, &startMs))
                args << QStringLiteral("-itsoffset") << QStringLiteral("%1ms").arg(startMs);
            args << QStringLiteral("-i") << absolutePath(subtitle);
            imageSubtitleInputs.insert(n, inputNumber++);
            imageSubtitleInputCount += 1;
        } else if (format == kVobSubFormat) {
            // The pair takes two input numbers and the .idx file is the one recorded. With one
            // video the .sub file is input 1, the .idx file input 2, and the next file gets 3.
            args << QStringLiteral("-i") << absolutePath(subtitle) << QStringLiteral("-i") << idxPathBeside(subtitle);
            imageSubtitleInputs.insert(n, inputNumber + 1);
            inputNumber += 2;
            imageSubtitleInputCount += 2;
        }
    }
    for (const FFmpegContext::WatermarkParams& watermark : qAsConst(w.effectiveWatermarks)) {
        if (!watermark.enabled)
            continue;
        // Tells the GIF reader to obey the file's own loop count, so that an animated watermark
        // can repeat.
        if (Common::isGifFile(watermark.picture))
            args << QStringLiteral("-ignore_loop") << QStringLiteral("0");
        args << QStringLiteral("-i") << absolutePath(watermark.picture);
        ++inputNumber;
    }
    // The clips are added last, which leaves the watermark numbers computed in appendWatermarks()
    // undisturbed. first() needs at least one input, which buildArguments() has checked.
    if (!burnsAdvertisement() || Common::isAvsFile(w.inputs.first().first))
        return;
    if (!w.ad.headVideo.isEmpty()) {
        args << QStringLiteral("-i") << absolutePath(w.ad.headVideo);
        headInput = inputNumber++;
    }
    if (!w.ad.tailVideo.isEmpty()) {
        args << QStringLiteral("-i") << absolutePath(w.ad.tailVideo);
        tailInput = inputNumber++;
    }
}

// Builds one chain per main input, then joins them. The order inside a chain matters: an image
// subtitle is laid on before the rotation and turns with the picture, while a text subtitle is
// drawn after rotation and scaling, upright and at the final size.
void ArgumentBuilder::appendInputChains()
{
    const QString rotation = rotationFilter(w.rotation);
    QStringList finalLabels;
    for (int i = 0; i < w.inputs.size(); ++i) {
        const FFmpegContext::MediaInfo info = w.inputInfos.value(i);
        QString label = QLatin1Char('[') + inputLabel(i) + QLatin1Char(']');
        QStringList filters;
        if (imageSubtitleInputs.contains(i)) {
            // scale2ref brings the subtitle picture to the size of the video, its second input,
            // and passes both on to the overlay.
            graph += QStringLiteral("[%1:s]").arg(imageSubtitleInputs.value(i)) + label
                     + QStringLiteral("scale2ref[sub%1][vid%1];[vid%1][sub%1]overlay[v_s%1];").arg(i);
            label = videoLabel = QStringLiteral("[v_s%1]").arg(i);
        }
        if (!rotation.isEmpty())
            filters << rotation;

        const int sourceWidth = info.value(MediaTool::DisplayWidth).toInt();
        const int sourceHeight = info.value(MediaTool::DisplayHeight).toInt();
        const bool square = squarePixels(info);
        // Without a target size the frame keeps its displayed size.
        const bool ownSize = w.width < 1 || w.height < 1;
        const int width = ownSize ? sourceWidth : w.width;
        const int height = ownSize ? sourceHeight : w.height;
        // A source that has the target size and square pixels needs no scaling. Otherwise a
        // square-pixel picture is fitted with borders, and one with other pixels is stretched
        // straight to the wanted size; the setsar added below then declares its pixels square.
        if (sourceWidth != w.width || sourceHeight != w.height || !square)
            filters << (square ? fitAndPad(width, height) : QStringLiteral("scale=%1:%2").arg(width).arg(height));
        if (!w.inputs.at(i).second.isEmpty() && !imageSubtitleInputs.contains(i))
            filters << FFmpegFilters::subtitlesFilter(w.inputs.at(i).second,
                                       w.forceStyles.value(original.inputs.at(i).second));
        if (!square)
            filters << QStringLiteral("setsar=sar=1/1");
        // Without filters the raw input label stays current and the graph may stay empty, a case
        // appendDeinterlace() handles on its own.
        if (!filters.isEmpty()) {
            graph += label + filters.join(QLatin1Char(',')) + QStringLiteral("[v%1];").arg(i);
            label = videoLabel = QStringLiteral("[v%1]").arg(i);
        }
        finalLabels << label;
        if (!info.value(MediaTool::HasAudio).toBool())
            noAudio = true;
    }
    // concat wants its inputs grouped by part, picture before sound: [v0][0:a][v1][1:a] for two
    // filtered files.
    if (w.inputs.size() >= 2) {
        for (int i = 0; i < finalLabels.size(); ++i)
            graph += finalLabels.at(i) + QStringLiteral("[%1:a]").arg(i);
        graph += QStringLiteral("concat=n=%1:v=1:a=1%2%3;")
                     .arg(w.inputs.size())
                     .arg(QStringLiteral("[concat_v]"), QStringLiteral("[concat_a]"));
        videoLabel = QStringLiteral("[concat_v]");
        audioLabel = QStringLiteral("[concat_a]");
    }
    // Comes after the join, so that head and tail enclose all main inputs together.
    if (burnsAdvertisement())
        appendAdvertisement();
}

// A clip fitted into the main part's frame, with its audio at its own gain (silence without audio).
QString ArgumentBuilder::adClipChain(int input, const FFmpegContext::MediaInfo& info, float gainDb,
                                     const QString& name)
{
    // concat accepts just parts of equal frame size, so the clip takes the target size or else
    // that of the first main input.
    const FFmpegContext::MediaInfo mainInfo = w.inputInfos.value(0);
    const bool ownSize = w.width < 1 || w.height < 1;
    const int width = ownSize ? mainInfo.value(MediaTool::DisplayWidth).toInt() : w.width;
    const int height = ownSize ? mainInfo.value(MediaTool::DisplayHeight).toInt() : w.height;
    const QString video = QStringLiteral("[%1_v]").arg(name);
    // Joined parts of different rates would make the output's rate their common multiple.
    const double rate = mainInfo.value(MediaTool::FrameRate).toDouble();
    const QString sameRate = rate > 0 ? QStringLiteral(",fps=") + QString::number(rate, 'g', 6) : QString();
    graph += QLatin1Char('[') + FFmpegContext::videoStreamLabel(input, info) + QLatin1Char(']')
             + fitAndPad(width, height) + QStringLiteral(",setsar=sar=1/1") + sameRate + video + QLatin1Char(';');
    // The final concat then has no sound at all, and a sound label would be one input too many.
    if (noAudio)
        return video;
    const QString audio = QStringLiteral("[%1_a]").arg(name);
    // A clip with sound and no gain passes through anull, because a filter must stand between two
    // labels. A silent clip gets generated silence of its own length, d=5 for 5000 ms, since
    // concat expects sound from each part.
    if (info.value(MediaTool::HasAudio).toBool())
        graph += QStringLiteral("[%1:a]").arg(input)
                 + (std::abs(gainDb) > 0.0001f ? QStringLiteral("volume=%1dB").arg(QString::number(gainDb, 'g', 6))
                                               : QStringLiteral("anull"));
    else
        graph += QStringLiteral("aevalsrc=0:c=stereo:s=48000:d=")
                 + seconds(info.value(MediaTool::DurationMs).toInt());
    graph += audio + QLatin1Char(';');
    return video + audio;
}

// The advertisement subtitles are burnt over the main part after its own subtitle; the head and
// tail clips join before and after it, so the main part's ranges and gain are applied first.
void ArgumentBuilder::appendAdvertisement()
{
    QStringList filters;
    for (const QString& subtitle : {w.ad.headSubtitle, w.ad.bodySubtitle, w.ad.tailSubtitle}) {
        if (subtitle.isEmpty())
            continue;
        filters << (Common::isAssFile(subtitle) ? FFmpegFilters::assSubtitlesFilter(subtitle)
                                                 : FFmpegFilters::subtitlesFilter(subtitle, QString()));
    }
    // Without clips just the subtitles are drawn here; ranges and gain are left to the later
    // steps.
    if (!joinsAdClips()) {
        if (!filters.isEmpty()) {
            graph += videoLabel + filters.join(QLatin1Char(',')) + QStringLiteral("[ad_main_v];");
            videoLabel = QStringLiteral("[ad_main_v]");
        }
        return;
    }
    // Keeps appendRanges() and appendAudioAndMaps() from applying ranges and gain a second time,
    // to the joined result.
    mainPartTrimmed = true;
    // select drops the frames outside the ranges and setpts renumbers the rest, closing the gaps:
    // 0 to 5 s and 10 to 15 s play as 10 s without a break.
    if (!w.ranges.isEmpty())
        filters << QStringLiteral("select='") + FFmpegContext::rangesExpression(w.ranges)
                       + QStringLiteral("',setpts=N/FRAME_RATE/TB");
    // concat also compares the pixel ratio, and the clips carry the same setting.
    filters << QStringLiteral("setsar=sar=1/1");
    graph += videoLabel + filters.join(QLatin1Char(',')) + QStringLiteral("[ad_main_v];");
    QString main = QStringLiteral("[ad_main_v]");
    if (!noAudio) {
        QStringList audioFilters;
        if (!gainFilter(w).isEmpty())
            audioFilters << gainFilter(w);
        if (!w.ranges.isEmpty())
            audioFilters << QStringLiteral("aselect='") + FFmpegContext::rangesExpression(w.ranges)
                                + QStringLiteral("',asetpts=N/SR/TB");
        // Gives the chain a filter when neither gain nor ranges apply.
        if (audioFilters.isEmpty())
            audioFilters << QStringLiteral("anull");
        graph += audioLabel + audioFilters.join(QLatin1Char(',')) + QStringLiteral("[ad_main_a];");
        main += QStringLiteral("[ad_main_a]");
    }
    QString parts;
    int count = 1;
    if (headInput >= 0) {
        parts += adClipChain(headInput, w.headAdInfo, w.headAdGainDb, QStringLiteral("ad_head"));
        ++count;
    }
    parts += main;
    if (tailInput >= 0) {
        parts += adClipChain(tailInput, w.tailAdInfo, w.tailAdGainDb, QStringLiteral("ad_tail"));
        ++count;
    }
    // With both clips n is 3, and `parts` holds the labels of head, main part and tail in playing
    // order.
    graph += parts + QStringLiteral("concat=n=%1:v=1:a=%2[ad_v]").arg(count).arg(noAudio ? 0 : 1)
             + (noAudio ? QString() : QStringLiteral("[ad_a]")) + QLatin1Char(';');
    videoLabel = QStringLiteral("[ad_v]");
    audioLabel = QStringLiteral("[ad_a]");
}

// Works in two passes over the enabled watermarks: the first names and scales the pictures, the
// second lays them one after another over the current video. Both count just the enabled ones, as
// appendInputs() does, so `k` means the same picture everywhere.
void ArgumentBuilder::appendWatermarks()
{
    QStringList pictureLabels;
    int k = 0;
    for (const FFmpegContext::WatermarkParams& watermark : qAsConst(w.effectiveWatermarks)) {
        if (!watermark.enabled)
            continue;
        // Watermark files follow the main videos and image subtitles: with two videos and one
        // VobSub pair the first picture is input 2 + 2 + 0 = 4.
        QString picture = QStringLiteral("[%1:0]").arg(w.inputs.size() + imageSubtitleInputCount + k);
        if (watermark.customSize) {
            const QString scaled = QStringLiteral("[wm%1]").arg(k);
            graph += picture + QStringLiteral("scale=%1x%2").arg(watermark.size.width()).arg(watermark.size.height())
                     + scaled + QLatin1Char(';');
            picture = scaled;
        }
        pictureLabels << picture;
        ++k;
    }
    k = 0;
    for (const FFmpegContext::WatermarkParams& watermark : qAsConst(w.effectiveWatermarks)) {
        if (!watermark.enabled)
            continue;
        // The new label extends the old one and so stays unique: [v0] becomes [v0_wm0], then
        // [v0_wm0_wm1].
        const QString overlaid = QStringLiteral("[%1_wm%2]").arg(FFmpegContext::stripBrackets(videoLabel)).arg(k);
        // A looping GIF may have no end; shortest=1 ends the overlay with the video.
        QString options = Common::isGifFile(watermark.picture) ? QStringLiteral("shortest=1:") : QString();
        // A right or bottom margin is measured from the far edge, by subtracting the picture's
        // size from the frame's.
        options += watermark.alignLeft ? QStringLiteral("x=%1").arg(watermark.marginX)
                                       : QStringLiteral("x=main_w-overlay_w-%1").arg(watermark.marginX);
        options += watermark.alignTop ? QStringLiteral(":y=%1").arg(watermark.marginY)
                                      : QStringLiteral(":y=main_h-overlay_h-%1").arg(watermark.marginY);
        if (!watermark.ranges.isEmpty())
            options += QStringLiteral(":enable=") + FFmpegContext::rangesExpression(watermark.ranges);
        // The quotes keep the commas of an enable expression from being read as the end of the
        // filter.
        graph += videoLabel + pictureLabels.at(k) + QStringLiteral("overlay='") + options + QLatin1Char('\'')
                 + overlaid + QLatin1Char(';');
        videoLabel = overlaid;
        ++k;
    }
}

void ArgumentBuilder::appendRanges()
{
    if (mainPartTrimmed)
        return;
    // For an MKV whose last subtitle is PGS, the output is limited to the summed length of the
    // video inputs, by setting one range from 0 to that total.
    if (w.ranges.isEmpty() && w.output.endsWith(QLatin1String(".mkv"), Qt::CaseInsensitive)) {
        QString lastSubtitle;
        for (const auto& input : qAsConst(w.inputs)) {
            if (!input.second.isEmpty())
                lastSubtitle = input.second;
        }
        if (!lastSubtitle.isEmpty() && SubtitleParserBase::detectFormat(lastSubtitle) == kPgsFormat) {
            int total = 0;
            for (int i = 0; i < w.inputs.size(); ++i) {
                if (Common::isVideoFileBySuffix(w.inputs.at(i).first))
                    total += w.inputInfos.value(i).value(MediaTool::DurationMs).toInt();
            }
            w.ranges = {{0, total}};
        }
    }
    // A single range needs no filter. Standing after the inputs, -ss and -t act on the output:
    // (5000, 12000) gives -ss 5 -t 7, and an open end leaves out -t.
    if (w.ranges.size() == 1) {
        const FFmpegContext::Range range = w.ranges.first();
        args << QStringLiteral("-ss") << seconds(range.first);
        if (range.second != -1)
            args << QStringLiteral("-t") << seconds(range.second - range.first);
    } else if (w.ranges.size() > 1) {
        // Several ranges go through select, with new timestamps to close the gaps.
        // appendAudioAndMaps() cuts the sound by the same expression, so picture and sound stay
        // together.
        const QString selected =
            QLatin1Char('[') + FFmpegContext::stripBrackets(videoLabel) + QStringLiteral("_select]");
        graph += videoLabel + QStringLiteral("select='") + FFmpegContext::rangesExpression(w.ranges)
                 + QStringLiteral("',setpts=N/FRAME_RATE/TB") + selected + QLatin1Char(';');
        videoLabel = selected;
    }
}

// Puts the filter directly behind the first input's picture, ahead of scaling, subtitles and
// watermarks, by editing the finished graph text.
void ArgumentBuilder::insertDeinterlace(const QString& deinterlace)
{
    const QString first = QLatin1Char('[') + inputLabel(0) + QLatin1Char(']');
    const int at = graph.indexOf(first);
    if (at < 0)
        return;
    // A label after another one (an image subtitle's) is a second input of a filter: the
    // deinterlaced picture takes its place there.
    if (at > 0 && graph.at(at - 1) == QLatin1Char(']')) {
        // "[1:s][0:v:0]scale2ref" turns into
        // "[0:v:0]bwdif=...[v0_deint];[1:s][v0_deint]scale2ref", so the filter still receives its
        // two inputs in order.
        const QString deinterlaced = QStringLiteral("[v0_deint]");
        graph.replace(at, first.size(), deinterlaced);
        graph.prepend(first + deinterlace + deinterlaced + QLatin1Char(';'));
        return;
    }
    const int after = at + first.size();
    // A label followed by a filter just gets the deinterlacer and a comma in between. One followed
    // by another label feeds a filter with several inputs, so the deinterlacer gets a chain of its
    // own. The name [v0] is free here, as a chain that writes it has a filter right after the
    // input label.
    const bool feedsSeveral = after < graph.size() && graph.at(after) == QLatin1Char('[');
    graph.insert(after, deinterlace + (feedsSeveral ? QStringLiteral("[v0];[v0]") : QStringLiteral(",")));
}

void ArgumentBuilder::appendDeinterlace()
{
    QString deinterlace;
    // These two words are switches for this builder and not ffmpeg options; build() takes them out
    // of the extra arguments. With both given, bwdif wins. send_field makes one frame from each
    // field, doubling the frame rate.
    if (w.extraArgs.contains(QLatin1String("-bwdif")))
        deinterlace = QStringLiteral("bwdif=mode=send_field:parity=auto:deint=all");
    else if (w.extraArgs.contains(QLatin1String("-yadif")))
        deinterlace = QStringLiteral("yadif=mode=send_field:parity=auto:deint=all");

    // With no graph a plain -vf does, and -map then needs the stream's name without brackets.
    if (graph.isEmpty()) {
        if (!deinterlace.isEmpty())
            args << QStringLiteral("-vf") << deinterlace;
        videoLabel = inputLabel(0);
        return;
    }
    if (!deinterlace.isEmpty())
        insertDeinterlace(deinterlace);
    // The sound is still the raw input, so nothing was joined and the graph's last label is its
    // single video output; it is renamed to [out0]. After a concat the graph ends in a sound
    // label, which must stay.
    if (audioLabel == QLatin1String("[0:a]")) {
        graph.truncate(graph.lastIndexOf(QLatin1Char('[')));
        graph += QStringLiteral("[out0]");
        videoLabel = QStringLiteral("[out0]");
    }
}

void ArgumentBuilder::appendAudioAndMaps()
{
    // Gain and cuts already in the graph from the advertisement step are not repeated.
    QString audioFilters = mainPartTrimmed ? QString() : gainFilter(w);
    if (w.ranges.size() > 1 && !mainPartTrimmed) {
        if (!audioFilters.isEmpty())
            audioFilters += QLatin1Char(',');
        audioFilters += QStringLiteral("aselect='") + FFmpegContext::rangesExpression(w.ranges)
                        + QStringLiteral("',asetpts=N/SR/TB");
    }
    if (audioFilters.isEmpty()) {
        if (!graph.isEmpty())
            args << QStringLiteral("-filter_complex") << graph;
        // Clearing the label drops the sound's -map. A label that no filter reads names an input
        // stream, which -map takes without brackets.
        if (noAudio)
            audioLabel.clear();
        else if (audioLabel == QLatin1String("[0:a]"))
            audioLabel = QStringLiteral("0:a");
    } else {
        // The last semicolon was cut off earlier, so the sound chain needs a separator before it.
        if (!graph.isEmpty())
            graph += QLatin1Char(';');
        graph += audioLabel + audioFilters + QStringLiteral("[a0]");
        audioLabel = QStringLiteral("[a0]");
        args << QStringLiteral("-filter_complex") << graph;
    }
    // Explicit maps turn off ffmpeg's own choice of streams.
    args << QStringLiteral("-map") << videoLabel;
    if (!audioLabel.isEmpty())
        args << QStringLiteral("-map") << audioLabel;
}

// Starts with the raw labels of the first input and lets each step move them on: main inputs and
// advertisement, watermarks, then ranges. Deinterlacing and mapping come last, because they work
// on the complete graph text.
void ArgumentBuilder::appendFilters()
{
    videoLabel = QLatin1Char('[') + inputLabel(0) + QLatin1Char(']');
    audioLabel = QStringLiteral("[0:a]");
    appendInputChains();
    appendWatermarks();
    appendRanges();
    // A semicolon at the end would announce another chain.
    if (graph.endsWith(QLatin1Char(';')))
        graph.chop(1);
    appendDeinterlace();
    appendAudioAndMaps();
}

void ArgumentBuilder::appendRateControl()
{
    // Constant quality sets neither bit rate, so the sound gets the encoder's default.
    if (w.rateMode == FFmpegContext::Crf) {
        args << QStringLiteral("-crf") << QString::number(w.crf);
        return;
    }
    // The stored rate counts 1024 to the k: 2048000 gives 2000k.
    if (w.videoBitrate > 0)
        args << QStringLiteral("-vb") << QStringLiteral("%1k").arg(w.videoBitrate / 1024);
    if (w.audioBitrate > 0) {
        int kbits = w.audioBitrate / 1024;
        // MP2 is rounded down to a power of two: 192 becomes 128.
        if (w.audioCodecId == kMp2AudioCodec)
            kbits = largestPowerOfTwoNotAbove(kbits);
        args << QStringLiteral("-ab") << QStringLiteral("%1k").arg(kbits);
    }
}

void ArgumentBuilder::appendPasses()
{
    if (w.rateMode != FFmpegContext::TwoPass && w.rateMode != FFmpegContext::Gpu2Pass)
        return;
    // Pass 0 is the analysis and pass 1 the real encode; both must be given the same log file.
    // Pass 0 names its format because the null device has no suffix to derive one from.
    if (w.pass == 0) {
        qDebug().noquote() << "2 Pass outputfile:" << w.output;
        qDebug().noquote() << "use passlogfile:" << w.passLogFile;
        firstPassOnly = true;
        args << QStringLiteral("-pass") << QStringLiteral("1") << QStringLiteral("-f") << QStringLiteral("mp4")
             << QStringLiteral("-passlogfile") << w.passLogFile;
    } else if (w.pass == 1) {
        args << QStringLiteral("-pass") << QStringLiteral("2") << QStringLiteral("-passlogfile") << w.passLogFile;
    }
}

// Edits the whole list, so it has to follow the extra arguments, where a -profile:v may have come
// in.
void ArgumentBuilder::adjustForCodecs()
{
    // ProRes brings its own profile; H.264 keeps the user's.
    const bool keepsProfile = w.videoCodecId == 0 || (w.videoCodecId >= 18 && w.videoCodecId <= 20);
    if (!keepsProfile)
        FFmpegContext::removeOption(args, QStringLiteral("-profile:v"));
    if (w.videoCodecId == kVp9VideoCodec)
        args << QStringLiteral("-threads") << QStringLiteral("1");
    // AMR-NB knows just 8000 Hz mono.
    if (w.audioCodecId == kAmrNbAudioCodec)
        args << QStringLiteral("-ar") << QStringLiteral("8000") << QStringLiteral("-ac") << QStringLiteral("1");
}

QStringList ArgumentBuilder::build()
{
    // Called first for its decoding options, although the encoder itself is written after the
    // inputs.
    const QStringList encoder = encoderArguments();
    // An option of the input, so it stands before the first -i.
    if (w.noAutoRotate)
        args << QStringLiteral("-noautorotate");
    appendInputs();
    if (!w.preset.isEmpty())
        args << QStringLiteral("-preset") << w.preset;
    // The encoder is a list, so the options in a ProRes entry become separate arguments.
    args << QStringLiteral("-vcodec") << encoder << QStringLiteral("-acodec")
         << FFmpegContext::audioCodec(w.audioCodecId).first;
    args << QStringLiteral("-map_metadata") << QStringLiteral("-1") << QStringLiteral("-map_chapters")
         << QStringLiteral("-1");
    // AviSynth input, by script or as a file, is encoded without a filter graph or maps.
    if (!w.useAvs && !Common::isAvsFile(w.inputs.first().first))
        appendFilters();
    appendRateControl();
    QStringList extra = w.extraArgs;
    extra.removeAll(QStringLiteral("-bwdif"));
    extra.removeAll(QStringLiteral("-yadif"));
    args << extra;
    appendPasses();
    adjustForCodecs();
    // The first of two passes writes only its log; the launch maps "NUL" to the null device.
    args << QStringLiteral("-y") << (firstPassOnly ? QStringLiteral("NUL") : absolutePath(w.output));
    qDebug().noquote() << "FFmpegContext args:" << args.join(QLatin1Char(' '));
    return args;
}

} // namespace

QStringList FFmpegContext::buildArguments(const Params& params, const SubtitleStartLookup& subtitleStart)
{
    // An empty list tells the caller that there is nothing to run.
    if (params.inputs.isEmpty() || params.output.isEmpty())
        return {};
    // prepare() changes paths and settings, so it works on a copy and `params` keeps the caller's
    // values.
    Params working = params;
    working.prepare();
    if (subtitleStart)
        return ArgumentBuilder(working, params, subtitleStart).build();
    const SubtitleStartLookup firstSubtitle = [](const QString& path, int* startMs) {
        return FFmpegDecode::openSubtitleStream(path, *startMs);
    };
    return ArgumentBuilder(working, params, firstSubtitle).build();
}

// Skips cover pictures, which players store as a video stream: with an MJPEG cover before the real
// video the label for input 0 is "0:v:1". When no other video stream is found, as for a pure MJPEG
// file or missing probe data, the label is the general "0:v".
QString FFmpegContext::videoStreamLabel(int input, const MediaInfo& info)
{
    const QJsonDocument document =
        QJsonDocument::fromJson(info.value(MediaTool::RawProbeOutput).toString().toUtf8());
    const QJsonArray streams = document.object().value(QLatin1String("streams")).toArray();
    int coverPictures = 0;
    for (const QJsonValue& value : streams) {
        const QJsonObject stream = value.toObject();
        if (stream.value(QLatin1String("codec_type")).toString() != QLatin1String("video"))
            continue;
        if (stream.value(QLatin1String("codec_name")).toString() == QLatin1String("mjpeg"))
            ++coverPictures;
        else
            return QStringLiteral("%1:v:%2").arg(input).arg(coverPictures);
    }
    return QStringLiteral("%1:v").arg(input);
}

// An open end selects to the end of the source.
QString FFmpegContext::rangesExpression(const QList<Range>& ranges)
{
    // The plus works as an "or" because each term is 1 inside its range and 0 outside: (0, 5000)
    // and (10000, -1) give "between(t,0,5)+gte(t,10)". An empty list gives empty text, so callers
    // test for that first.
    QStringList items;
    for (const Range& range : ranges) {
        if (range.second == -1)
            items << QStringLiteral("gte(t,%1)").arg(seconds(range.first));
        else
            items << QStringLiteral("between(t,%1,%2)").arg(seconds(range.first), seconds(range.second));
    }
    return items.join(QLatin1Char('+'));
}

QString FFmpegContext::stripBrackets(const QString& text)
{
    if (text.startsWith(QLatin1Char('[')) && text.endsWith(QLatin1Char(']')))
        return text.mid(1, text.size() - 2);
    return text;
}

void FFmpegContext::removeOption(QStringList& list, const QString& option)
{
    // Handles the first occurrence. After the option is gone its value has moved to the same
    // position, so the second removal takes the value, if there is one.
    const int at = list.indexOf(option);
    if (at < 0)
        return;
    list.removeAt(at);
    if (at < list.size())
        list.removeAt(at);
}
