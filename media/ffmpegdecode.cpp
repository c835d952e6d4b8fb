#include "media/ffmpegdecode.h"

#include "media/ffmpeghandles.h"

#include <QDebug>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>

#include <algorithm>
#include <cmath>
#include <limits>
#include <memory>

namespace {

using namespace FFmpegHandles;

QString errorText(int code)
{
    char text[64] = {};
    ffmpeg().av_strerror(code, text, sizeof text);
    return QString::fromUtf8(text);
}

bool usableSize(const QSize& size)
{
    return size.width() > 0 && size.height() > 0;
}

// The first video stream of a file, its decoder and the scaler to RGB images of one size.
class VideoSource {
public:
    bool open(const QString& path, const QSize& size, const QString& folder);
    // Seeks to the key frame at or before `ms` after the stream's first frame; at 0 back to the
    // first packet of the file. False when the file could not be read again.
    bool seekTo(double ms);

    AVFormatContext* input() const { return m_input.get(); }
    int streamIndex() const { return m_stream->index; }
    AVFrame* frame() const { return m_frame.get(); }
    AVPacket* packet() const { return m_packet.get(); }
    AVCodecContext* codec() const { return m_codec.get(); }

    double ticksToMs(int64_t ticks) const
    {
        return m_stream->time_base.num * 1000.0 / m_stream->time_base.den * double(ticks);
    }
    int64_t msToTicks(double ms) const
    {
        return int64_t(ms / (m_stream->time_base.num * 1000.0 / m_stream->time_base.den));
    }
    int64_t startTicks() const { return m_stream->start_time == AV_NOPTS_VALUE ? 0 : m_stream->start_time; }
    // An absolute presentation time as milliseconds after the stream's first frame.
    double msAfterStart(double seconds) const { return seconds * 1000 - ticksToMs(startTicks()); }
    int64_t frameTimestamp() const
    {
        return m_frame->pts != AV_NOPTS_VALUE ? m_frame->pts : m_frame->pkt_dts;
    }
    double frameSeconds() const
    {
        return double(frameTimestamp()) * m_stream->time_base.num / m_stream->time_base.den;
    }
    double packetSeconds(const AVPacket* packet) const
    {
        const int64_t timestamp = packet->pts != AV_NOPTS_VALUE ? packet->pts : packet->dts;
        return double(timestamp) * m_stream->time_base.num / m_stream->time_base.den;
    }
    bool frameHasTime() const { return frameTimestamp() != AV_NOPTS_VALUE; }
    int frameMs() const { return int(ticksToMs(frameTimestamp() - startTicks())); }
    // True when the image exists or was written.
    bool writeFrame(const QString& path);

private:
    Input m_input;
    AVStream* m_stream = nullptr;
    Codec m_codec;
    Frame m_frame;
    Packet m_packet;
    Scaler m_scaler;
    QSize m_size;
    QString m_path;
    QString m_folder;
};

bool VideoSource::open(const QString& path, const QSize& size, const QString& folder)
{
    const QByteArray name = path.toUtf8();
    m_input = openInput(path);
    if (!m_input) {
        qDebug("Could not open source file %s\n", name.constData());
        return false;
    }
    if (ffmpeg().avformat_find_stream_info(m_input.get(), nullptr) < 0) {
        qDebug("Could not find stream information\n");
        return false;
    }
    const int index = ffmpeg().av_find_best_stream(m_input.get(), AVMEDIA_TYPE_VIDEO, -1, -1, nullptr, 0);
    if (index < 0) {
        qDebug("Could not find %s stream in input file '%s'\n", "video", name.constData());
        return false;
    }
    m_stream = m_input->streams[index];
    const AVCodec* decoder = ffmpeg().avcodec_find_decoder(m_stream->codecpar->codec_id);
    if (!decoder)
        return false;
    m_codec.reset(ffmpeg().avcodec_alloc_context3(decoder));
    if (!m_codec) {
        qDebug("Could not allocate video codec context\n");
        return false;
    }
    if (ffmpeg().avcodec_parameters_to_context(m_codec.get(), m_stream->codecpar) < 0) {
        qDebug("Failed to copy %s codec parameters to decoder context\n", "video");
        return false;
    }
    m_codec->pkt_timebase = m_stream->time_base;
    if (ffmpeg().avcodec_open2(m_codec.get(), decoder, nullptr) < 0)
        return false;
    m_frame.reset(ffmpeg().av_frame_alloc());
    m_packet.reset(ffmpeg().av_packet_alloc());
    if (!m_frame || !m_packet) {
        qDebug("Could not allocate video frame\n");
        return false;
    }
    m_size = size;
    m_path = path;
    m_folder = folder;
    return QDir().mkpath(folder);
}

bool VideoSource::seekTo(double ms)
{
    if (ms > 0) {
        ffmpeg().avcodec_flush_buffers(m_codec.get());
        ffmpeg().av_seek_frame(m_input.get(), m_stream->index, msToTicks(ms) + startTicks(), AVSEEK_FLAG_BACKWARD);
        return true;
    }
    // Demuxers that seek by a search over decoding times (MPEG transport streams) land on
    // whatever packet holds that time, so even a seek to the start time can miss the first key
    // frame; only a file opened anew is sure to start with it.
    const QString path = m_path;
    const QString folder = m_folder;
    return open(path, m_size, folder);
}

bool VideoSource::writeFrame(const QString& path)
{
    if (QFileInfo::exists(path))
        return true;
    // Made for each frame's own size and pixel format: a stream may change them midway.
    m_scaler.reset(ffmpeg().sws_getCachedContext(m_scaler.release(), m_frame->width, m_frame->height,
                                                 AVPixelFormat(m_frame->format), m_size.width(), m_size.height(),
                                                 AV_PIX_FMT_RGB24, SWS_BICUBIC, nullptr, nullptr, nullptr));
    if (!m_scaler)
        return false;
    uint8_t* planes[4] = {};
    int lineSizes[4] = {};
    if (ffmpeg().av_image_alloc(planes, lineSizes, m_size.width(), m_size.height(), AV_PIX_FMT_RGB24, 1) < 0)
        return false;
    ffmpeg().sws_scale(m_scaler.get(), m_frame->data, m_frame->linesize, 0, m_frame->height, planes, lineSizes);
    const QImage image(planes[0], m_size.width(), m_size.height(), lineSizes[0], QImage::Format_RGB888);
    const bool saved = image.save(path);
    ffmpeg().av_freep(&planes[0]);
    return saved;
}

constexpr double kSameFrameSeconds = 0.00001;

enum class Decoding { More, Stop, Overshot };

// Frames are answered in the order of the sorted requests; a frame answers at most one.
class FrameCollector {
public:
    FrameCollector(VideoSource& source, const QString& folder, const QList<FFmpegDecode::FrameRequest>& requests,
                   int maxDecodedFrames, QList<QPair<QString, FFmpegDecode::FrameRequest>>& results)
        : m_source(source), m_folder(folder), m_requests(requests), m_maxDecodedFrames(maxDecodedFrames),
          m_results(results), m_wanted(results.size() + requests.size())
    {
    }

    bool done() const { return m_results.size() >= m_wanted || m_decoded >= m_maxDecodedFrames; }
    // After a new seek; `mayOvershoot` when an earlier seek is still possible.
    void restart(bool mayOvershoot)
    {
        m_decoded = 0;
        m_packets = 0;
        m_mayOvershoot = mayOvershoot;
        m_lastShown = std::numeric_limits<double>::quiet_NaN();
    }
    Decoding decode(const AVPacket* packet);
    // Drains the decoder at the end of the file.
    Decoding finish();

private:
    double shownSeconds();

    VideoSource& m_source;
    const QString m_folder;
    const QList<FFmpegDecode::FrameRequest>& m_requests;
    const int m_maxDecodedFrames;
    QList<QPair<QString, FFmpegDecode::FrameRequest>>& m_results;
    const int m_wanted;
    int m_next = 0;
    int m_decoded = 0;
    int m_packets = 0;
    bool m_mayOvershoot = false;
    double m_lastShown = std::numeric_limits<double>::quiet_NaN();
    double m_lastStep = 0;
};

// The last reference frame of an MPEG stream whose packet had no presentation time leaves the
// drained decoder with no time at all: it comes one frame after the frame before it.
double FrameCollector::shownSeconds()
{
    const double shown = m_source.frameHasTime() || std::isnan(m_lastShown) ? m_source.frameSeconds()
                                                                              : m_lastShown + m_lastStep;
    if (!std::isnan(m_lastShown))
        m_lastStep = shown - m_lastShown;
    m_lastShown = shown;
    return shown;
}

Decoding FrameCollector::decode(const AVPacket* packet)
{
    // Some demuxers (MPEG transport streams) land after the asked time, not on the key frame
    // before it; then no frame that follows can answer the first request.
    if (packet && ++m_packets == 1 && m_mayOvershoot
        && m_source.packetSeconds(packet) > m_requests.at(m_next).ptsTime + kSameFrameSeconds)
        return Decoding::Overshot;
    const int sent = ffmpeg().avcodec_send_packet(m_source.codec(), packet);
    if (sent < 0) {
        qDebug("Error sending a packet for decoding: %s\n", qPrintable(errorText(sent)));
        return Decoding::More;
    }
    while (ffmpeg().avcodec_receive_frame(m_source.codec(), m_source.frame()) >= 0) {
        ++m_decoded;
        const double shown = shownSeconds();
        // Landed on a frame that needs an earlier key frame: the decoder skipped to a later one.
        if (m_decoded == 1 && m_mayOvershoot && shown > m_requests.at(m_next).ptsTime + kSameFrameSeconds)
            return Decoding::Overshot;
        // Frames come out in presentation order: a request the decoding has passed names no frame
        // of the file, and must not keep the later ones from being answered.
        while (shown > m_requests.at(m_next).ptsTime + kSameFrameSeconds) {
            if (++m_next >= m_requests.size())
                return Decoding::Stop;
        }
        const FFmpegDecode::FrameRequest& request = m_requests.at(m_next);
        if (std::abs(shown - request.ptsTime) < kSameFrameSeconds) {
            const QString path = m_folder + QLatin1Char('/') + QString::number(request.frameNumber)
                                 + QStringLiteral(".jpg");
            m_source.writeFrame(path);
            m_results.append({path, request});
            if (++m_next >= m_requests.size())
                return Decoding::Stop;
        }
    }
    return Decoding::More;
}

Decoding FrameCollector::finish()
{
    const Decoding state = decode(nullptr);
    // A seek past the last key frame before the request decodes nothing at all.
    if (state == Decoding::More && m_decoded == 0 && m_mayOvershoot)
        return Decoding::Overshot;
    return state;
}

} // namespace

namespace FFmpegDecode {

bool extractFramesAt(const QString& videoPath, const QString& folder, const QSize& size,
                     const QList<FrameRequest>& requests, int maxDecodedFrames,
                     QList<QPair<QString, FrameRequest>>& results)
{
    if (!QFileInfo::exists(videoPath) || !usableSize(size) || requests.isEmpty())
        return false;
    QList<FrameRequest> sorted = requests;
    std::stable_sort(sorted.begin(), sorted.end(), [](const FrameRequest& a, const FrameRequest& b) {
        return a.orderTime < b.orderTime;
    });
    VideoSource source;
    if (!source.open(videoPath, size, folder))
        return false;

    const int wanted = results.size() + sorted.size();
    FrameCollector collector(source, folder, sorted, maxDecodedFrames, results);
    // Order times count from the container's start, which a late video stream does not share.
    const double firstMs = source.msAfterStart(sorted.first().ptsTime);
    Decoding state = Decoding::Overshot;
    // A seek that overshoots is repeated a second earlier, then two, four... down to the start.
    for (double backMs = 0; state == Decoding::Overshot; backMs = qMax(1000.0, backMs * 2)) {
        const double seekMs = qMax(0.0, firstMs - backMs);
        // Just opened, the file stands at its start already.
        if ((backMs > 0 || seekMs > 0) && !source.seekTo(seekMs))
            break;
        collector.restart(seekMs > 0);
        state = Decoding::More;
        while (state == Decoding::More && !collector.done()
               && ffmpeg().av_read_frame(source.input(), source.packet()) >= 0) {
            if (source.packet()->stream_index == source.streamIndex())
                state = collector.decode(source.packet());
            ffmpeg().av_packet_unref(source.packet());
        }
        if (state == Decoding::More && !collector.done())
            state = collector.finish();
    }
    return results.size() >= wanted;
}

bool extractFrameRange(const QString& videoPath, const QString& folder, const QSize& size, int startMs,
                       int endMs, int& firstNumber, int& lastNumber, QList<QPair<int, int>>& results,
                       const std::function<void(int)>& progress,
                       const std::function<bool()>& cancelled)
{
    if (!QFileInfo::exists(videoPath) || !usableSize(size) || startMs >= endMs)
        return false;
    VideoSource source;
    if (!source.open(videoPath, size, folder))
        return false;

    const int firstResult = results.size();
    int number = 0;
    bool ended = false;
    bool done = false;
    // A seek lands on the last key frame at or before the start; one that lands past it (some
    // demuxers overshoot) could miss frames, so decoding then starts again from the beginning.
    bool checkSeek = startMs > 0 && source.seekTo(startMs);
    while (!done && !(cancelled && cancelled())) {
        AVPacket* packet = source.packet();
        while (!ended) {
            if (ffmpeg().av_read_frame(source.input(), packet) < 0)
                ended = true;
            else if (packet->stream_index == source.streamIndex())
                break;
            else
                ffmpeg().av_packet_unref(packet);
        }
        const int sent = ffmpeg().avcodec_send_packet(source.codec(), ended ? nullptr : packet);
        ffmpeg().av_packet_unref(packet);
        if (sent < 0) {
            qDebug("Error sending a packet for decoding: %s\n", qPrintable(errorText(sent)));
            break;
        }
        bool received = false;
        while (ffmpeg().avcodec_receive_frame(source.codec(), source.frame()) >= 0) {
            received = true;
            const int timeMs = source.frameMs();
            if (checkSeek) {
                checkSeek = false;
                if (timeMs > startMs) {
                    if (!source.seekTo(0))
                        return false;
                    break;
                }
            }
            if (timeMs < startMs)
                continue;
            if (timeMs >= endMs) {
                done = true;
                continue;
            }
            source.writeFrame(folder + QLatin1Char('/') + QString::number(number) + QStringLiteral(".jpg"));
            results.append({number, timeMs});
            ++number;
            if (progress)
                progress(results.size() - firstResult);
        }
        if (ended && !received)
            done = true;
    }
    if (results.size() == firstResult)
        return false;
    firstNumber = results.at(firstResult).first;
    lastNumber = results.last().first;
    return true;
}

bool openSubtitleStream(const QString& path, int& firstSubtitleMs)
{
    Input input = openInput(path);
    if (!input)
        return false;
    ffmpeg().avformat_find_stream_info(input.get(), nullptr);

    AVStream* stream = nullptr;
    for (unsigned i = 0; i < input->nb_streams; ++i) {
        if (input->streams[i]->codecpar->codec_type == AVMEDIA_TYPE_SUBTITLE)
            stream = input->streams[i];
    }
    const AVCodec* decoder = stream ? ffmpeg().avcodec_find_decoder(stream->codecpar->codec_id) : nullptr;
    Codec codec(decoder ? ffmpeg().avcodec_alloc_context3(decoder) : nullptr);
    const int failedCheck = !stream ? 1 : !decoder ? 2 : !codec ? 3 : 0;
    bool opened = failedCheck == 0 && ffmpeg().avcodec_parameters_to_context(codec.get(), stream->codecpar) >= 0;
    if (opened) {
        codec->pkt_timebase = stream->time_base;
        opened = ffmpeg().avcodec_open2(codec.get(), decoder, nullptr) >= 0;
    }
    if (!opened) {
        qDebug() << "Has Error: line =" << (failedCheck ? failedCheck : 4);
        qDebug() << "Open Subtitle Context Failed!";
        return false;
    }

    Packet packet(ffmpeg().av_packet_alloc());
    while (packet && ffmpeg().av_read_frame(input.get(), packet.get()) >= 0) {
        if (packet->stream_index != stream->index) {
            ffmpeg().av_packet_unref(packet.get());
            continue;
        }
        AVSubtitle subtitle{};
        int gotSubtitle = 0;
        const int decoded = ffmpeg().avcodec_decode_subtitle2(codec.get(), &subtitle, &gotSubtitle, packet.get());
        ffmpeg().av_packet_unref(packet.get());
        if (decoded < 0)
            return false;
        if (gotSubtitle) {
            firstSubtitleMs = subtitle.pts == AV_NOPTS_VALUE ? 0 : int(subtitle.pts / 1000);
            ffmpeg().avsubtitle_free(&subtitle);
            return true;
        }
    }
    return false;
}

} // namespace FFmpegDecode
