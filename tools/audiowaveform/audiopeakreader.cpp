/*
 * Decodes the best audio stream of a media file with FFmpeg and reduces it to pairs of lowest and
 * highest 16-bit sample, one pair per output channel for each point. read() opens the file and
 * calls setUp(), which checks the options and resets the state; then packets go to the decoder,
 * and its frames pass through SampleConverter into addSamples(). The point being filled is kept in
 * members, so it can span several frames, and endPoint() writes it out. Once full() is true,
 * reading, draining and adding all stop.
 */
#include "audiopeakreader.h"

#include <QFile>

#include <algorithm>
#include <limits>
#include <memory>
#include <vector>

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
#include <libswresample/swresample.h>
}

namespace {
// The FFmpeg free functions take the address of a pointer and null it; here that is the deleter's
// own parameter, so unique_ptr can still pass its pointer by value.
struct FormatCloser {
    void operator()(AVFormatContext* context) const { avformat_close_input(&context); }
};
struct CodecFreer {
    void operator()(AVCodecContext* context) const { avcodec_free_context(&context); }
};
struct FrameFreer {
    void operator()(AVFrame* frame) const { av_frame_free(&frame); }
};
struct PacketFreer {
    void operator()(AVPacket* packet) const { av_packet_free(&packet); }
};
struct ResamplerFreer {
    void operator()(SwrContext* context) const { swr_free(&context); }
};
using FormatContext = std::unique_ptr<AVFormatContext, FormatCloser>;
using CodecContext = std::unique_ptr<AVCodecContext, CodecFreer>;
using Frame = std::unique_ptr<AVFrame, FrameFreer>;
using Packet = std::unique_ptr<AVPacket, PacketFreer>;
using Resampler = std::unique_ptr<SwrContext, ResamplerFreer>;

QString avError(int code)
{
    char text[AV_ERROR_MAX_STRING_SIZE] = {};
    av_strerror(code, text, sizeof text);
    return QString::fromUtf8(text);
}

// Turns any sample format into interleaved 16-bit samples; 16-bit input is taken as it is.
class SampleConverter {
public:
    // Rate and channel layout are the same on both sides, so only the sample format changes. For
    // interleaved 16-bit input no resampler is made, and convert() takes its absence as the sign
    // to pass samples through.
    bool setUp(AVCodecContext& codec)
    {
        if (codec.sample_fmt == AV_SAMPLE_FMT_S16)
            return true;
        SwrContext* context = nullptr;
        if (swr_alloc_set_opts2(&context, &codec.ch_layout, AV_SAMPLE_FMT_S16, codec.sample_rate,
                                &codec.ch_layout, codec.sample_fmt, codec.sample_rate, 0, nullptr)
            < 0)
            return false;
        // Ownership is taken before swr_init(), so a failed initialisation still frees the
        // context.
        resampler.reset(context);
        return swr_init(context) >= 0;
    }

    // Null when the frame cannot be converted.
    const int16_t* convert(const AVFrame& frame, int channels)
    {
        // This pointer refers to the frame's own data and lasts only as long as the frame keeps
        // it. The format is checked per frame because nothing here could convert a different one.
        if (!resampler)
            return frame.format == AV_SAMPLE_FMT_S16 ? reinterpret_cast<const int16_t*>(frame.data[0])
                                                     : nullptr;
        // The vector is reused, so the returned samples hold only until the next call. A stereo
        // frame of 1024 samples per channel needs 2048 values.
        samples.resize(size_t(frame.nb_samples) * size_t(channels));
        auto* out = reinterpret_cast<uint8_t*>(samples.data());
        const int converted = swr_convert(resampler.get(), &out, frame.nb_samples,
                                          const_cast<const uint8_t**>(frame.extended_data), frame.nb_samples);
        return converted == frame.nb_samples ? samples.data() : nullptr;
    }

private:
    Resampler resampler;
    std::vector<int16_t> samples;
};
} // namespace

bool AudioPeakReader::fail(const QString& message)
{
    error = message;
    return false;
}

bool AudioPeakReader::read(const QString& path, const Options& options)
{
    AVFormatContext* opened = nullptr;
    int code = avformat_open_input(&opened, QFile::encodeName(path).constData(), nullptr, nullptr);
    if (code < 0)
        return fail(QStringLiteral("Failed to open input file: %1: %2").arg(path, avError(code)));
    const FormatContext format(opened);
    if ((code = avformat_find_stream_info(format.get(), nullptr)) < 0)
        return fail(QStringLiteral("Failed to read input file: %1: %2").arg(path, avError(code)));
    const AVCodec* decoder = nullptr;
    const int stream = av_find_best_stream(format.get(), AVMEDIA_TYPE_AUDIO, -1, -1, &decoder, 0);
    if (stream < 0)
        return fail(QStringLiteral("No audio stream in input file: %1").arg(path));
    // Lets the demuxer drop packets of other streams early; the loop below still compares the
    // stream index.
    for (unsigned i = 0; i < format->nb_streams; ++i) {
        if (int(i) != stream)
            format->streams[i]->discard = AVDISCARD_ALL;
    }

    const CodecContext codec(avcodec_alloc_context3(decoder));
    if (!codec || avcodec_parameters_to_context(codec.get(), format->streams[stream]->codecpar) < 0
        || (code = avcodec_open2(codec.get(), decoder, nullptr)) < 0)
        return fail(QStringLiteral("Failed to open audio decoder: %1").arg(avError(code)));
    const int channels = codec->ch_layout.nb_channels;
    if (!setUp(codec->sample_rate, channels, options))
        return false;
    SampleConverter converter;
    if (!converter.setUp(*codec))
        return fail(QStringLiteral("Unsupported audio sample format"));

    const Packet packet(av_packet_alloc());
    const Frame frame(av_frame_alloc());
    // Takes frames until the decoder returns a negative code, as it does when it needs more input,
    // or until the limit is reached. A changed channel count must stop the run, since addSamples()
    // steps through the data by the count fixed in setUp().
    auto drainFrames = [&]() {
        while (!full() && avcodec_receive_frame(codec.get(), frame.get()) >= 0) {
            const int16_t* samples = converter.convert(*frame, channels);
            if (!samples || frame->ch_layout.nb_channels != channels)
                return fail(QStringLiteral("Audio format changed inside the stream"));
            addSamples(samples, frame->nb_samples);
        }
        return true;
    };
    while (!full() && (code = av_read_frame(format.get(), packet.get())) >= 0) {
        if (packet->stream_index == stream) {
            const int sent = avcodec_send_packet(codec.get(), packet.get());
            // A damaged packet is skipped, as players do; anything else ends the run.
            if (sent < 0 && sent != AVERROR_INVALIDDATA)
                code = sent;
        }
        // Released before any return or the next read, whether or not the packet was decoded.
        av_packet_unref(packet.get());
        if (code < 0)
            return fail(QStringLiteral("Failed to decode audio: %1").arg(avError(code)));
        if (!drainFrames())
            return false;
    }
    // If the point limit ended the loop, code still holds the last successful read, so this is not
    // taken for an error.
    if (code < 0 && code != AVERROR_EOF)
        return fail(QStringLiteral("Failed to read input file: %1: %2").arg(path, avError(code)));
    // A null packet switches the decoder to draining, which brings out the frames it was holding
    // back.
    avcodec_send_packet(codec.get(), nullptr);
    if (!drainFrames())
        return false;
    // Leftover samples make a shorter last point: 1000 samples at 256 per point give three full
    // points and one from the remaining 232.
    if (pointFill > 0 && !full())
        endPoint();
    return true;
}

bool AudioPeakReader::setUp(int sampleRate, int channels, const Options& options)
{
    if (sampleRate < 1 || channels < 1)
        return fail(QStringLiteral("Invalid audio stream: %1 Hz, %2 channels").arg(sampleRate).arg(channels));
    outputChannels = options.splitChannels ? channels : 1;
    if (outputChannels > WaveformBuffer::kMaxChannels)
        return fail(QStringLiteral("Cannot split %1 channels, maximum %2")
                        .arg(channels)
                        .arg(WaveformBuffer::kMaxChannels));
    // An explicit samplesPerPoint wins over pointsPerSecond. The division rounds down: 44100 Hz at
    // 1000 points per second gives 44. With neither option set the result is 0, which the next
    // check rejects.
    samplesPerPoint = options.samplesPerPoint > 0
                          ? options.samplesPerPoint
                          : (options.pointsPerSecond > 0 ? sampleRate / options.pointsPerSecond : 0);
    if (samplesPerPoint < 2)
        return fail(QStringLiteral("Invalid zoom: %1 samples per pixel, minimum 2").arg(samplesPerPoint));
    channelCount = channels;
    maxPoints = options.maxPoints;
    points = 0;
    pointFill = 0;
    buffer = WaveformBuffer();
    buffer.setSampleRate(sampleRate);
    buffer.setSamplesPerPixel(samplesPerPoint);
    buffer.setChannels(outputChannels);
    // Starting with the range inverted makes the first sample replace both ends.
    std::fill_n(pointMin, outputChannels, std::numeric_limits<int16_t>::max());
    std::fill_n(pointMax, outputChannels, std::numeric_limits<int16_t>::min());
    return true;
}

void AudioPeakReader::addSamples(const int16_t* samples, int frames)
{
    while (frames > 0 && !full()) {
        // Never crosses a point's end. With 441 samples per point, 400 already filled and 1024
        // arriving, the steps are 41, 441, 441 and 101. It is at least 1, so the minmax_element
        // results can be dereferenced.
        const int take = std::min(frames, samplesPerPoint - pointFill);
        if (channelCount == 1) {
            const auto [low, high] = std::minmax_element(samples, samples + take);
            pointMin[0] = std::min<int>(pointMin[0], *low);
            pointMax[0] = std::max<int>(pointMax[0], *high);
        } else if (outputChannels == 1) {
            for (int i = 0; i < take; ++i) {
                int sum = 0;
                for (int c = 0; c < channelCount; ++c)
                    sum += samples[i * channelCount + c];
                // The mix is the channels' average, cut toward zero: -3 and 0 give -1. The sum is
                // an int, so adding 16-bit samples does not wrap at 16 bits.
                const int value = sum / channelCount;
                pointMin[0] = std::min(pointMin[0], value);
                pointMax[0] = std::max(pointMax[0], value);
            }
        } else {
            for (int i = 0; i < take; ++i) {
                for (int c = 0; c < channelCount; ++c) {
                    const int value = samples[i * channelCount + c];
                    pointMin[c] = std::min(pointMin[c], value);
                    pointMax[c] = std::max(pointMax[c], value);
                }
            }
        }
        samples += size_t(take) * size_t(channelCount);
        frames -= take;
        pointFill += take;
        if (pointFill == samplesPerPoint)
            endPoint();
    }
}

void AudioPeakReader::endPoint()
{
    for (int c = 0; c < outputChannels; ++c) {
        // Pairs are appended in channel order, point after point. The casts lose nothing, as both
        // values come from 16-bit samples or their average.
        buffer.appendPair(qint16(pointMin[c]), qint16(pointMax[c]));
        pointMin[c] = std::numeric_limits<int16_t>::max();
        pointMax[c] = std::numeric_limits<int16_t>::min();
    }
    ++points;
    pointFill = 0;
}

bool AudioPeakReader::full() const
{
    // A limit of zero or less means no limit.
    return maxPoints > 0 && points >= maxPoints;
}
