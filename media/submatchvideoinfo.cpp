/*
 * Turns the pictures of a video into 64-bit hashes and finds the rate of its sound, using FFmpeg
 * through ffmpeg(). computeFingerprints decodes the frames, shrinks each one to 64 x 64 grey and
 * passes it to pictureHash; distance then tells how far two hashes differ. It also stores the
 * stream's frame rate, without which frameToMs returns 0. prepareAudio works apart from this and
 * goes in two steps held in m_audioState: the first call reads the sample rate, a later one loads
 * the samples from the audio path, which must be set by then.
 */
#include "media/submatchvideoinfo.h"

#include <QtDebug>

#include <array>
#include <cmath>

#include "media/ffmpeghandles.h"

using namespace FFmpegHandles;

namespace {

// The size is also built into kTheta, which is pi / (2 * 64), and into the 64 in weight(); they
// have to change together.
constexpr int kSide = 64;
// 8 x 8 coefficients give exactly the 64 bits of a quint64.
constexpr int kBand = 8;

// The hash's own value of pi, not a more precise one: the fingerprints must stay comparable.
const double kTheta = 3.1415926 / 128;

// cos(theta * u * (2x + 1)) for the eight low frequencies.
const std::array<std::array<double, kSide>, kBand>& cosines()
{
    // A local static is initialised once even when several threads arrive together, so two cuts
    // can be hashed in parallel.
    static const auto table = [] {
        std::array<std::array<double, kSide>, kBand> values{};
        for (int u = 0; u < kBand; ++u)
            for (int x = 0; x < kSide; ++x)
                values[u][x] = std::cos(kTheta * (u * (2 * x + 1)));
        return values;
    }();
    return table;
}

// Orthonormal scaling of a 64-point cosine transform: 0.125 for frequency 0, about 0.177 for the
// others.
double weight(int frequency)
{
    return frequency == 0 ? std::sqrt(1.0 / 64) : std::sqrt(2.0 / 64);
}

// Rounds halves away from zero: 2.5 becomes 3 and -2.5 becomes -3. Both transform passes use it,
// so another rounding could flip hash bits.
double roundHalfAway(double value)
{
    return value >= 0 ? std::trunc(value + 0.5) : std::trunc(value - 0.5);
}

Codec openDecoder(const AVStream* stream, int threads)
{
    const AVCodec* codec = ffmpeg().avcodec_find_decoder(stream->codecpar->codec_id);
    if (!codec)
        return nullptr;
    Codec context(ffmpeg().avcodec_alloc_context3(codec));
    if (!context || ffmpeg().avcodec_parameters_to_context(context.get(), stream->codecpar) < 0)
        return nullptr;
    // The thread count takes effect only if set before avcodec_open2; 0 leaves the choice to
    // FFmpeg.
    context->thread_count = threads;
    if (ffmpeg().avcodec_open2(context.get(), codec, nullptr) < 0)
        return nullptr;
    return context;
}

} // namespace

// Kept between calls of prepareAudio, so a try after a failure goes on with the file already open.
struct SubMatchVideoInfo::AudioHandles {
    Input format;
    Codec decoder;
    bool streamInfoRead = false;
    int streamIndex = -1;
};

SubMatchVideoInfo::SubMatchVideoInfo() = default;

SubMatchVideoInfo::SubMatchVideoInfo(const QString& videoPath) : m_videoPath(videoPath) {}

SubMatchVideoInfo::SubMatchVideoInfo(const SubMatchVideoInfo& other)
{
    *this = other;
}

SubMatchVideoInfo& SubMatchVideoInfo::operator=(const SubMatchVideoInfo& other)
{
    // Without this check a self-assignment would close the object's own audio handles at the reset
    // below.
    if (this == &other)
        return *this;
    m_videoPath = other.m_videoPath;
    m_audioPath = other.m_audioPath;
    m_projectPath = other.m_projectPath;
    m_frameRate = other.m_frameRate;
    m_frameCount = other.m_frameCount;
    m_rateNumerator = other.m_rateNumerator;
    m_rateDenominator = other.m_rateDenominator;
    m_fingerprints = other.m_fingerprints;
    m_processedFrames = other.m_processedFrames.load();
    m_decoderThreads = other.m_decoderThreads;
    m_audio.reset();
    // The state is kept although the handles are not: in state 1 only the audio path is needed to
    // go on, and in state 0 the file is opened anew.
    m_audioState = other.m_audioState;
    m_sampleRate = other.m_sampleRate;
    m_samples = other.m_samples;
    return *this;
}

// Defined here because unique_ptr needs the complete AudioHandles type to delete it.
SubMatchVideoInfo::~SubMatchVideoInfo() = default;

qint64 SubMatchVideoInfo::frameToMs(qint64 frame) const
{
    // Multiplies before dividing to keep precision: frame 100 at 30000/1001 gives 100100000 /
    // 30000, truncated to 3336 ms.
    return m_rateNumerator > 0 ? frame * 1000 * m_rateDenominator / m_rateNumerator : 0;
}

int SubMatchVideoInfo::distance(quint64 a, quint64 b)
{
    // Counts the differing bits, from 0 for equal hashes to 64.
    return __builtin_popcountll(a ^ b);
}

// A two-pass cosine transform: first each row is reduced to 8 values, then each of those 8
// columns. A bit is set where its coefficient exceeds the mean of all 64. An even grey of 100
// gives 6400 in the first coefficient and 0 elsewhere, so the mean is 100 and the hash is 1; an
// all-black picture gives 0, since the comparison is strict.
quint64 SubMatchVideoInfo::pictureHash(const uchar* picture)
{
    // Only the 8 x 8 lowest frequencies enter the hash, so only they are transformed.
    const auto& cos = cosines();
    std::array<std::array<double, kBand>, kSide> rows{};
    for (int y = 0; y < kSide; ++y) {
        const uchar* line = picture + y * kSide;
        for (int u = 0; u < kBand; ++u) {
            double sum = 0;
            for (int x = 0; x < kSide; ++x)
                sum += line[x] * cos[u][x];
            rows[y][u] = roundHalfAway(weight(u) * sum);
        }
    }
    std::array<double, kBand * kBand> block{};
    double mean = 0;
    for (int v = 0; v < kBand; ++v) {
        for (int u = 0; u < kBand; ++u) {
            double sum = 0;
            for (int y = 0; y < kSide; ++y)
                sum += rows[y][u] * cos[v][y];
            block[v * kBand + u] = roundHalfAway(weight(v) * sum);
            mean += block[v * kBand + u];
        }
    }
    mean /= kBand * kBand;
    quint64 hash = 0;
    for (int bit = 0; bit < kBand * kBand; ++bit)
        if (block[bit] > mean)
            hash |= quint64(1) << bit;
    return hash;
}

// May run on a worker thread: m_processedFrames is atomic and can be polled meanwhile, but the
// other fields are plain and should be read after the run. The early returns leave the
// fingerprints as they were.
void SubMatchVideoInfo::computeFingerprints(const std::atomic<int>& state)
{
    if (m_videoPath.isEmpty())
        return;
    Input format = openInput(m_videoPath);
    if (!format) {
        qDebug().noquote() << QStringLiteral("Could not open source file %1\n").arg(m_videoPath);
        return;
    }
    if (ffmpeg().avformat_find_stream_info(format.get(), nullptr) < 0)
        return;
    const int streamIndex = ffmpeg().av_find_best_stream(format.get(), AVMEDIA_TYPE_VIDEO, -1, -1, nullptr, 0);
    if (streamIndex < 0)
        return;
    const AVStream* stream = format->streams[streamIndex];
    Codec decoder = openDecoder(stream, m_decoderThreads);
    Frame frame(ffmpeg().av_frame_alloc());
    Packet packet(ffmpeg().av_packet_alloc());
    if (!decoder || !frame || !packet)
        return;
    ffmpeg().av_seek_frame(format.get(), streamIndex, 0, AVSEEK_FLAG_BACKWARD);
    // Falls back to the stream's base rate when no average is known; with neither, the numerator
    // is 0 and frameToMs returns 0.
    const AVRational rate = stream->avg_frame_rate.num > 0 ? stream->avg_frame_rate : stream->r_frame_rate;
    m_frameRate = stream->avg_frame_rate.den > 0 ? int(av_q2d(stream->avg_frame_rate)) : 0;
    m_rateNumerator = qMax(rate.num, 0);
    m_rateDenominator = rate.den > 0 ? rate.den : 1;
    // The count the container states, 0 if it states none; the number of hashes may differ from
    // it.
    m_frameCount = int(quint32(stream->nb_frames));

    QVector<quint64> hashes;
    Scaler scaler;
    std::array<uchar, kSide * kSide> grey{};
    // One packet can yield no frame or several, so frames are taken until the decoder has no more
    // to give.
    const auto takeFrames = [&] {
        while (state.load() == 0 && ffmpeg().avcodec_receive_frame(decoder.get(), frame.get()) == 0) {
            // sws_getCachedContext reuses the old context or frees it and makes a new one when
            // size or format changed. It takes the old one over, hence release() before and
            // reset() after; keeping ownership here would free it twice.
            scaler.reset(ffmpeg().sws_getCachedContext(scaler.release(), frame->width, frame->height,
                                                       AVPixelFormat(frame->format), kSide, kSide,
                                                       AV_PIX_FMT_GRAY8, SWS_FAST_BILINEAR, nullptr,
                                                       nullptr, nullptr));
            if (!scaler)
                return;
            uint8_t* target[1] = {grey.data()};
            const int lineSize[1] = {kSide};
            ffmpeg().sws_scale(scaler.get(), frame->data, frame->linesize, 0, frame->height, target, lineSize);
            ++m_processedFrames;
            hashes.append(pictureHash(grey.data()));
        }
    };
    while (state.load() == 0 && ffmpeg().av_read_frame(format.get(), packet.get()) >= 0) {
        const bool ours = packet->stream_index == streamIndex;
        const bool accepted = ours && ffmpeg().avcodec_send_packet(decoder.get(), packet.get()) == 0;
        // The decoder keeps its own reference to the data, so the packet is released at once,
        // including packets of other streams, before it is filled again.
        ffmpeg().av_packet_unref(packet.get());
        if (accepted)
            takeFrames();
    }
    // A threaded decoder holds several frames back; they are frames of the cut all the same.
    if (state.load() == 0 && ffmpeg().avcodec_send_packet(decoder.get(), nullptr) == 0)
        takeFrames();
    qDebug().noquote() << "stream nb_frames: " << m_frameCount;
    qDebug().noquote() << "stream processCount: " << m_processedFrames.load();
    m_fingerprints = hashes;
}

// In state 1 the samples are loaded and the state becomes 2, which later calls just return. In
// state 0 the stream is opened to learn its rate; a failure there leaves the state at 0, so the
// call can be repeated.
int SubMatchVideoInfo::prepareAudio()
{
    if (m_audioState == 1) {
        m_samples.load(m_audioPath);
        m_audioState = 2;
    }
    if (m_audioState == 2)
        return 2;
    if (m_videoPath.isEmpty())
        return -1;
    if (!m_audio)
        m_audio = std::make_unique<AudioHandles>();
    const auto fail = [](const char* message) {
        // Without the libraries the file is not opened, and their loader has said why.
        if (FFmpegLibrary::load())
            ffmpeg().av_log(nullptr, AV_LOG_ERROR, "%s", message);
        return -1;
    };
    if (!m_audio->format) {
        m_audio->format = openInput(m_videoPath);
        if (!m_audio->format)
            return fail("Codec not open source file.\n");
    }
    // FFmpeg cannot read a demuxer's stream information twice.
    if (!m_audio->streamInfoRead) {
        if (ffmpeg().avformat_find_stream_info(m_audio->format.get(), nullptr) < 0)
            return fail("Could not find stream information.\n");
        m_audio->streamInfoRead = true;
    }
    m_audio->streamIndex =
        ffmpeg().av_find_best_stream(m_audio->format.get(), AVMEDIA_TYPE_AUDIO, -1, -1, nullptr, 0);
    if (m_audio->streamIndex < 0)
        return fail("Cannot find stream index\n");
    const AVStream* stream = m_audio->format->streams[m_audio->streamIndex];
    const AVCodec* codec = ffmpeg().avcodec_find_decoder(stream->codecpar->codec_id);
    if (!codec)
        return fail("Codec not found.\n");
    Codec decoder(ffmpeg().avcodec_alloc_context3(codec));
    if (!decoder)
        return fail("Could not allocate video codec context.\n");
    if (ffmpeg().avcodec_parameters_to_context(decoder.get(), stream->codecpar) < 0) {
        ffmpeg().av_log(nullptr, AV_LOG_ERROR, "Failed to copy %s codec parameters to decoder context\n",
                        ffmpeg().av_get_media_type_string(AVMEDIA_TYPE_AUDIO));
        return -1;
    }
    if (ffmpeg().avcodec_open2(decoder.get(), codec, nullptr) < 0)
        return fail("Could not open codec.\n");
    // Read after opening, as the decoder may settle the rate only then.
    m_sampleRate = decoder->sample_rate;
    m_audio->decoder = std::move(decoder);
    m_audioState = 1;
    return 1;
}

// The state is stop request and end mark in one. It must be 0 at the start or no frame is decoded,
// and it becomes 1 once the work has ended, also when the video could not be opened. Both pointers
// must stay valid until then.
QString calcuteVideoFrameFingerprint(SubMatchVideoInfo* info, std::atomic<int>* state)
{
    qDebug() << "QtConcurrent calcuteVideoFrameFingerprint";
    info->computeFingerprints(*state);
    state->store(1);
    return QStringLiteral("success");
}
