/*
 * Turns a set of encoding parameters into the text of an AviSynth script and puts subtitle files
 * into a cache folder under new names. buildAvsScript prepares a copy of the parameters, collects
 * script lines through scriptContent, and puts them into a template read from the resources. The
 * helpers run no filter; they return call suffixes or append lines to one shared list. The lines
 * build on each other through the script variable final, which is redefined by cuts, then ads,
 * then watermarks. Reordering the append calls therefore changes which clip each time and frame
 * number refers to.
 */
#include "media/ffmpegcontext.h"

#include "core/common_files.h"
#include "core/common_paths.h"
#include "formats/encoding.h"
#include "formats/subtitleparserbase.h"
#include "media/mediatool.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <cmath>
#include <memory>

namespace {

constexpr int kVobSubFormat = 9;
constexpr int kPgsFormat = 10;

const QString kLineEnd = QStringLiteral("\r\n");

// The 'g' format drops trailing zeros, so 1500 gives "1.5" and 2000 gives "2".
QString seconds(int ms)
{
    return QString::number(ms / 1000.0, 'g', 6);
}

// Other values give an empty name, which callers insert unchecked, so the parameter must be 0 or
// 1.
QString videoSourceName(int source)
{
    switch (source) {
    case 0: return QStringLiteral("FFVideoSource");
    case 1: return QStringLiteral("LWLibavVideoSource");
    default: return {};
    }
}

QString audioSourceName(int source)
{
    switch (source) {
    case 0: return QStringLiteral("FFAudioSource");
    case 1: return QStringLiteral("LWLibavAudioSource");
    default: return {};
    }
}

QString rotationSuffix(int rotation)
{
    switch (rotation) {
    case 1: return QStringLiteral(".TurnRight()");
    case 2: return QStringLiteral(".Turn180()");
    case 3: return QStringLiteral(".TurnLeft()");
    default: return {};
    }
}

// AviSynth string literals have no backslash escapes, so paths go in unchanged.
QString quoted(const QString& text)
{
    return QLatin1Char('"') + text + QLatin1Char('"');
}

QString subtitleCall(const QString& path)
{
    const int format = SubtitleParserBase::detectFormat(path);
    const QString filter = format == kVobSubFormat ? QStringLiteral(".VobSub(")
                           : format == kPgsFormat  ? QStringLiteral(".SupTitle(")
                                                   : QStringLiteral(".TextSubMod(");
    return filter + quoted(path) + QLatin1Char(')');
}

QString volumeCall(int volume)
{
    // A negative volume means the sound is left alone.
    if (volume < 0)
        return {};
    const QString factor = QString::number(float(volume) / 100, 'g', 6);
    // Up to 100 the factor is a peak level, above it a multiplier: 50 gives .Normalize(0.5), 150
    // gives .Amplify(1.5).
    return (volume <= 100 ? QStringLiteral(".Normalize(%1)") : QStringLiteral(".Amplify(%1)")).arg(factor);
}

QString resizeCall(const FFmpegContext::Params& params, const FFmpegContext::MediaInfo& info)
{
    // Both sides must be positive; otherwise the source keeps its own size.
    if (params.width <= 0 || params.height <= 0)
        return {};
    const double sampleAspect = info.value(MediaTool::SampleAspectRatio).toDouble();
    // Ratios within 0.05 of 1 count as square pixels. A ratio of 1.0667 is 0.0667 away and is
    // passed on to the other resize call.
    if (std::abs(sampleAspect - 1) < 0.05)
        return QStringLiteral(".getResize(0)");
    return QStringLiteral(".getResizeWithoutBorder(") + QString::number(sampleAspect, 'g', 6)
           + QLatin1Char(')');
}

// The frame number is worked out when the script runs, since the frame rate is known only there,
// so finalFpsNum and finalFpsDen must be defined on earlier lines. Float prevents integer
// division: at 30000/1001, 1500 ms gives 44.955, which Int cuts to 44.
QString frameAt(const QString& name, int ms)
{
    return QStringLiteral("%1=Int(Float(finalFpsNum)/finalFpsDen*%2)").arg(name, seconds(ms));
}

void appendInput(QStringList& lines, const FFmpegContext::Params& params, int index)
{
    const QString n = QString::number(index + 1);
    const QString video = videoSourceName(params.avsVideoSource);
    const QString audio = audioSourceName(params.avsAudioSource);
    const FFmpegContext::MediaInfo info = params.inputInfos.value(index);
    const QString subtitle = params.inputs.at(index).second;

    // The source is opened once just to read its frame rate, which the second opening below passes
    // back as fpsnum and fpsden to get a constant rate. The path is added after arg(), so a "%1"
    // in a file name stays as it is.
    lines << QStringLiteral("videoFile%1=").arg(n) + quoted(params.inputs.at(index).first)
          << QStringLiteral("video%1=%2(videoFile%1)").arg(n, video)
          << QStringLiteral("fpsNum%1=FramerateNumerator(video%1)").arg(n)
          << QStringLiteral("fpsDen%1=FramerateDenominator(video%1)").arg(n);

    // Filters apply from left to right: subtitles come after resizing and rotation, so they are
    // drawn upright and at output size.
    QString videoLine = QStringLiteral("video%1=%2(videoFile%1, fpsnum=fpsNum%1, fpsden=fpsDen%1)"
                                       ".ConvertBits(8).ConvertToYUV420()")
                            .arg(n, video)
                        + resizeCall(params, info) + rotationSuffix(params.rotation);
    if (!subtitle.isEmpty())
        videoLine += subtitleCall(subtitle);
    if (params.adEnabled) {
        for (const QString& adSubtitle : {params.ad.headSubtitle, params.ad.bodySubtitle, params.ad.tailSubtitle}) {
            if (!adSubtitle.isEmpty())
                videoLine += QStringLiteral(".TextSubMod(") + quoted(adSubtitle) + QLatin1Char(')');
        }
    }
    lines << videoLine;

    QString audioLine;
    // An input without sound gets a silent track as long as its video, so the later AudioDub
    // always has an audio clip to use.
    if (!info.value(MediaTool::HasAudio).toBool())
        audioLine = QStringLiteral("audio%1=BlankClip(video%1, audio_rate=48000)").arg(n);
    else if (params.adEnabled)
        audioLine = QStringLiteral("audio%1=%2(videoFile%1, layout=\"DL+DR\", rate=48000).ConvertAudioToFloat()")
                        .arg(n, audio);
    else
        audioLine = QStringLiteral("audio%1=%2(videoFile%1, rate=48000).ConvertAudioToFloat()").arg(n, audio);
    lines << audioLine + volumeCall(params.volume);
}

// The ranges are the parts to keep, joined in list order. An empty list adds no line and leaves
// final whole.
void appendCuts(QStringList& lines, const QList<FFmpegContext::Range>& ranges)
{
    QStringList trims;
    for (int j = 1; j <= ranges.size(); ++j) {
        const QString start = QStringLiteral("cutStartFrame%1").arg(j);
        const QString end = QStringLiteral("cutEndFrame%1").arg(j);
        // An open end gives frame 0, which Trim reads as the end of the clip.
        lines << frameAt(start, ranges.at(j - 1).first) << frameAt(end, ranges.at(j - 1).second);
        trims << QStringLiteral("final.Trim(%1, %2)").arg(start, end);
    }
    // All trims stand in one expression because each must read the uncut final. Assigning them one
    // by one would make the second range count frames in an already shortened clip.
    if (!trims.isEmpty())
        lines << QStringLiteral("final=") + trims.join(QLatin1Char('+'));
}

// The role prefixes the script variables, so "head" defines headAdVideo and headAdAudio, the names
// scriptContent then uses. Frame rate, pixel format and audio layout are converted because
// AviSynth joins only clips whose properties match.
void appendAdClip(QStringList& lines, const FFmpegContext::Params& params, const QString& role,
                  const QString& clip, int volume)
{
    lines << QStringLiteral("%1AdVideo=%2(%3).getResizeWithoutBorder(0)%4"
                            ".ChangeFPS(finalFpsNum,finalFpsDen).ConvertBits(8).ConvertToYUV420()")
                 .arg(role, videoSourceName(params.avsVideoSource), quoted(clip),
                      rotationSuffix(params.rotation))
          << QStringLiteral("%1AdAudio=%2(%3, layout=\"DL+DR\", rate=48000).ConvertAudioToFloat()")
                     .arg(role, audioSourceName(params.avsAudioSource), quoted(clip))
                 + (volume >= 0 ? QStringLiteral(".Normalize(%1)").arg(QString::number(float(volume) / 100, 'g', 6))
                                : QString());
}

// The picture serves as its own mask through its alpha channel, so transparent areas show the
// video. Right and bottom margins are resolved in the script: with a 1920 wide video, a 200 wide
// picture and margin 10, x is 1710.
QString overlayCall(const QString& name, const FFmpegContext::WatermarkParams& watermark)
{
    QString call =
        QStringLiteral(".Overlay(") + name + QStringLiteral(", mask=") + name + QStringLiteral(".ShowAlpha(), ");
    call += watermark.alignLeft ? QStringLiteral("x=%1, ").arg(watermark.marginX)
                                : QStringLiteral("x=final.Width-%1.Width-%2, ").arg(name).arg(watermark.marginX);
    call += watermark.alignTop ? QStringLiteral("y=%1)").arg(watermark.marginY)
                               : QStringLiteral("y=final.Height-%1.Height-%2)").arg(name).arg(watermark.marginY);
    return call;
}

void appendWatermark(QStringList& lines, const FFmpegContext::WatermarkParams& watermark, int i)
{
    const QString name = QStringLiteral("watermark%1").arg(i);
    // An animated picture is read at the video's frame rate and looped to outlast it; other
    // pictures load as RGB32 to keep the alpha channel that the mask needs.
    if (Common::isGifFile(watermark.picture))
        lines << name + QStringLiteral("=FFVideoSource(") + quoted(watermark.picture)
                     + QStringLiteral(", fpsnum=finalFpsNum, fpsden=finalFpsDen).Loop()");
    else
        lines << name + QStringLiteral("=ImageSource(") + quoted(watermark.picture)
                     + QStringLiteral(", pixel_type=\"RGB32\").ConvertToRGB32()");
    // Integer division by 2 and multiplication by 2 rounds each side down to an even number, so
    // 101 becomes 100.
    if (watermark.customSize)
        lines << QStringLiteral("%1=%1.LanczosResize(%2/2*2, %3/2*2)")
                     .arg(name).arg(watermark.size.width()).arg(watermark.size.height());
    else
        lines << QStringLiteral("%1=%1.LanczosResize(%1.Width/2*2, %1.Height/2*2)").arg(name);

    const QString overlay = overlayCall(name, watermark);
    if (watermark.ranges.isEmpty()) {
        lines << QStringLiteral("final=final") + overlay;
        return;
    }
    // Each pass rebuilds final as the part up to the range's end plus the untouched rest. For
    // frames 100 to 200 that is Trim(0, 100), then Trim(101, 200) with the overlay, then Trim(201,
    // 0). The frame count stays the same, so the next range's numbers still fit. A start of 0
    // needs its own branch, because Trim(0, 0) would return the whole clip.
    for (int j = 0; j < watermark.ranges.size(); ++j) {
        const QString start = QStringLiteral("wm%1StartFrame%2").arg(i).arg(j);
        const QString end = QStringLiteral("wm%1EndFrame%2").arg(i).arg(j);
        const QString left = QStringLiteral("wm%1LeftPart%2").arg(i).arg(j);
        lines << frameAt(start, watermark.ranges.at(j).first) << frameAt(end, watermark.ranges.at(j).second)
              << left + QLatin1Char('=') + start + QStringLiteral(">0?final.Trim(0, ") + start
                     + QStringLiteral(")+final.Trim(") + start + QStringLiteral("+1, ") + end + QLatin1Char(')')
                     + overlay + QStringLiteral(":final.Trim(") + start + QStringLiteral(", ") + end
                     + QLatin1Char(')') + overlay
              << QStringLiteral("final=%1 + final.Trim(%2+1, 0)").arg(left, end);
    }
}

QStringList scriptContent(const FFmpegContext::Params& params)
{
    // These are global because AviSynth script functions cannot see ordinary script variables, and
    // the resize calls pass no output size.
    QStringList lines{QStringLiteral("global outputWidth=%1").arg(params.width),
                      QStringLiteral("global outputHeight=%1").arg(params.height)};
    QStringList dubs;
    for (int index = 0; index < params.inputs.size(); ++index) {
        appendInput(lines, params, index);
        dubs << QStringLiteral("video%1.AudioDub(audio%1)").arg(index + 1);
    }
    // At least one input is needed, or the assignment has no right-hand side. The frame rate is
    // read here because cuts, ads and watermarks all use it.
    lines << QStringLiteral("final=") + dubs.join(QLatin1Char('+'))
          << QStringLiteral("finalFpsNum=FramerateNumerator(final)")
          << QStringLiteral("finalFpsDen=FramerateDenominator(final)");
    // Cuts come before the ads, so their times count from the start of the joined inputs.
    // Watermarks come last, so they also cover the ads and their times include the head ad.
    appendCuts(lines, params.ranges);
    if (params.adEnabled) {
        if (!params.ad.headVideo.isEmpty()) {
            appendAdClip(lines, params, QStringLiteral("head"), params.ad.headVideo, params.ad.headVideoVolume);
            lines << QStringLiteral("final = headAdVideo.AudioDub(headAdAudio) + final");
        }
        if (!params.ad.tailVideo.isEmpty()) {
            appendAdClip(lines, params, QStringLiteral("tail"), params.ad.tailVideo, params.ad.tailVideoVolume);
            lines << QStringLiteral("final = final + tailAdVideo.AudioDub(tailAdAudio)");
        }
    }
    for (int i = 0; i < params.effectiveWatermarks.size(); ++i) {
        if (params.effectiveWatermarks.at(i).enabled)
            appendWatermark(lines, params.effectiveWatermarks.at(i), i);
    }
    return lines;
}

// The template names the plug-in folder by its Windows data root; here it lies under ours.
QString scriptTemplate()
{
    QFile file(QStringLiteral(":/avs/template.avs"));
    // An unreadable template gives empty text, and buildAvsScript then returns an empty string.
    if (!file.open(QIODevice::ReadOnly))
        return {};
    QString text = QString::fromUtf8(file.readAll());
    text.replace(QStringLiteral("C:\\ProgramData\\ZORVU\\avs_plugins\\"),
                 Common::dataRootPath() + QStringLiteral("/avs_plugins/"));
    return text;
}

// Text left as decoded when the format has no parser of its own or does not read, so no
// line is lost to a reader of another format.
QString shiftedSubtitleText(const QString& path, const QString& text, int shiftMs)
{
    const int format = SubtitleParserBase::detectFormat(path);
    const std::unique_ptr<SubtitleParserBase> parser(SubtitleParserBase::create(format));
    if (parser->format() != format)
        return text;
    parser->setTranslationProperty(TranslationProperty{0, -1, true, false});
    SubCtx::SubtitleData document;
    if (!parser->parse(text, document))
        return text;
    // A positive shift delays the text: 500 moves a dialog from 2000–3500 to 2500–4000.
    for (SubCtx::SubtitleDialog& dialog : document.primaryPart.dialogs) {
        dialog.start += shiftMs;
        dialog.end += shiftMs;
    }
    QString shifted;
    parser->save(document, shifted, false, false, 0, false, false);
    return shifted;
}

} // namespace

// Returns the path of the copy in the cache folder; the source file is not changed. The shift is
// applied to text formats, while the two bitmap formats are copied byte for byte.
QString FFmpegContext::prepareSubtitleFile(const QString& path, int shiftMs)
{
    QDir().mkpath(Common::avsCachePath());
    const QString destination = Common::avsCachePath() + QLatin1Char('/') + uuidFileName(path);
    const QFileInfo source(path);
    const int format = SubtitleParserBase::detectFormat(path);
    if (format == kVobSubFormat) {
        const QFileInfo copy(destination);
        // VobSub is a pair of files found by their shared base name, so the .idx must be copied
        // under the same new base name as the main file.
        QFile::copy(source.absolutePath() + QLatin1Char('/') + source.completeBaseName() + QStringLiteral(".idx"),
                    copy.absolutePath() + QLatin1Char('/') + copy.completeBaseName() + QStringLiteral(".idx"));
        QFile::copy(path, destination);
        return destination;
    }
    if (format == kPgsFormat) {
        QFile::copy(path, destination);
        return destination;
    }
    QString text;
    Encoding::readFileAuto(path, text);
    if (shiftMs != 0)
        text = shiftedSubtitleText(path, text, shiftMs);
    // The byte order mark tells the subtitle filter that the text is UTF-8, whatever encoding the
    // source had.
    Common::writeFile(destination, QByteArray("\xEF\xBB\xBF") + text.toUtf8());
    return destination;
}

QString FFmpegContext::buildAvsScript(const Params& params)
{
    // prepare() changes the object it is called on, so it works on a copy and the caller's
    // parameters stay as they were.
    Params working = params;
    working.prepare();
    QString content;
    for (const QString& line : scriptContent(working))
        content += line + kLineEnd;
    return scriptTemplate().replace(QStringLiteral("%CONTENT_PLACEHOLDER%"), content);
}
