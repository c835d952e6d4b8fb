/*
 * Saves the bitmaps of one subtitle stream as JPEG files whose names carry their timing. decode()
 * reads packets in file order, hands those of the chosen stream to the FFmpeg decoder, flattens
 * each result into one image with subtitlePicture() and names it with pictureName(). A picture
 * with no known end is saved at once and kept as pending; the next timed packet of the stream
 * supplies the end, and the file is renamed.
 */
#include "media/imagesubtitledecoder.h"

#include "media/ffmpeghandles.h"

#include <QDir>
#include <QFile>
#include <QImage>
#include <QPainter>
#include <QRect>
#include <QtDebug>

#include <limits>
#include <memory>

namespace {

using namespace FFmpegHandles;

// Deleter for a unique_ptr that points at an AVSubtitle on the stack: avsubtitle_free releases the
// rects the decoder allocated, not the struct itself.
struct SubtitleFreer {
    void operator()(AVSubtitle* subtitle) const { ffmpeg().avsubtitle_free(subtitle); }
};

// An end_display_time with all bits set means the picture stays up until a later packet ends it.
constexpr quint32 kUnknownEnd = std::numeric_limits<quint32>::max();

// The palette entries are native 0xAARRGGBB words, as QImage's ARGB32 holds them.
QImage rectImage(const AVSubtitleRect& rect)
{
    QImage image(rect.w, rect.h, QImage::Format_ARGB32);
    // data[0] holds one palette index per pixel and data[1] the palette itself.
    const auto* palette = reinterpret_cast<const quint32*>(rect.data[1]);
    for (int y = 0; y < rect.h; ++y) {
        // Rows lie linesize[0] bytes apart, which can be more than the width; qint64 keeps the
        // product from overflowing int.
        const quint8* indexes = rect.data[0] + qint64(y) * rect.linesize[0];
        auto* pixels = reinterpret_cast<quint32*>(image.scanLine(y));
        // An index beyond the palette becomes 0, a fully transparent pixel, instead of a read past
        // its end.
        for (int x = 0; x < rect.w; ++x)
            pixels[x] = indexes[x] < rect.nb_colors ? palette[indexes[x]] : 0;
    }
    return image.convertToFormat(QImage::Format_RGBA8888);
}

QImage subtitlePicture(const AVSubtitle& subtitle)
{
    if (subtitle.num_rects == 1)
        return rectImage(*subtitle.rects[0]);
    // The canvas is the union of the rects, not the video frame. Rects of 200x40 at (100,400) and
    // 160x40 at (120,450) give a 200x90 canvas, with the second drawn at (20,50).
    QRect box;
    for (unsigned i = 0; i < subtitle.num_rects; ++i) {
        const AVSubtitleRect& rect = *subtitle.rects[i];
        box |= QRect(rect.x, rect.y, rect.w, rect.h);
    }
    QImage canvas(box.size(), QImage::Format_RGBA8888);
    // A new QImage holds undefined pixels, and the gaps between rects are not painted over.
    canvas.fill(Qt::transparent);
    QPainter painter(&canvas);
    for (unsigned i = 0; i < subtitle.num_rects; ++i) {
        const AVSubtitleRect& rect = *subtitle.rects[i];
        painter.drawImage(rect.x - box.x(), rect.y - box.y(), rectImage(rect));
    }
    return canvas;
}

bool hasBitmaps(const AVSubtitle& subtitle)
{
    // Format 0 is FFmpeg's mark for graphics. An event without rects, such as one that clears the
    // screen, has no picture to save.
    if (subtitle.format != 0 || subtitle.num_rects == 0)
        return false;
    // A single text or empty rect rejects the whole event, because rectImage() reads the bitmap
    // planes unchecked.
    for (unsigned i = 0; i < subtitle.num_rects; ++i) {
        if (subtitle.rects[i]->type != SUBTITLE_BITMAP || subtitle.rects[i]->w <= 0
            || subtitle.rects[i]->h <= 0)
            return false;
    }
    return true;
}

} // namespace

QString ImageSubtitleDecoder::pictureName(int startMs, quint32 durationMs, int index)
{
    return QStringLiteral("%1 ++ %2 ++ %3.jpg").arg(startMs).arg(durationMs).arg(index);
}

bool ImageSubtitleDecoder::decode(const QString& path, const QString& folder)
{
    const Input input = openInput(path);
    if (!input)
        return false;
    ffmpeg().avformat_find_stream_info(input.get(), nullptr);
    int streamIndex = -1;
    // The loop does not stop at a match, so with several subtitle streams the last one is decoded.
    for (unsigned i = 0; i < input->nb_streams; ++i) {
        if (input->streams[i]->codecpar->codec_type == AVMEDIA_TYPE_SUBTITLE)
            streamIndex = int(i);
    }
    const auto fail = [](int step) {
        qDebug() << "Has Error: line =" << step;
        qDebug() << "Open Subtitle Context Failed!";
        return false;
    };
    if (streamIndex < 0)
        return fail(4);
    AVStream* stream = input->streams[streamIndex];
    const AVCodec* decoder = ffmpeg().avcodec_find_decoder(stream->codecpar->codec_id);
    if (!decoder)
        return fail(10);
    const Codec codec(ffmpeg().avcodec_alloc_context3(decoder));
    if (!codec)
        return fail(16);
    ffmpeg().avcodec_parameters_to_context(codec.get(), stream->codecpar);
    // With the packet time base set, the decoder can give decoded.pts in microseconds; the
    // duration fallback below uses it too.
    codec->pkt_timebase = stream->time_base;
    ffmpeg().avcodec_open2(codec.get(), decoder, nullptr);

    QDir images(folder);
    const Packet packet(ffmpeg().av_packet_alloc());
    int lastStart = -1;
    int index = 0;
    int pictures = 0;
    QString pendingName; // the picture still waiting for its end
    int pendingStart = 0;
    int pendingIndex = 0;
    while (ffmpeg().av_read_frame(input.get(), packet.get()) >= 0) {
        if (packet->stream_index != streamIndex) {
            ffmpeg().av_packet_unref(packet.get());
            continue;
        }
        // This runs before decoding, so a packet that only clears the screen also ends the pending
        // picture. Start 1000 and a packet at 3500 ms give a duration of 2500.
        if (!pendingName.isEmpty() && packet->pts != AV_NOPTS_VALUE) {
            const int end = int(packet->pts * av_q2d(stream->time_base) * 1000.0);
            // The index stays: another picture of the same start may hold index 1.
            images.rename(pendingName,
                          pictureName(pendingStart, quint32(end - pendingStart), pendingIndex));
            pendingName.clear();
        }
        AVSubtitle decoded{};
        int gotSubtitle = 0;
        const int used = ffmpeg().avcodec_decode_subtitle2(codec.get(), &decoded, &gotSubtitle, packet.get());
        // A decoding error ends the loop, but pictures already saved still count for the return
        // value.
        if (used < 0) {
            ffmpeg().av_packet_unref(packet.get());
            break;
        }
        const std::unique_ptr<AVSubtitle, SubtitleFreer> subtitle(gotSubtitle ? &decoded : nullptr);
        if (!subtitle || !hasBitmaps(decoded)) {
            ffmpeg().av_packet_unref(packet.get());
            continue;
        }
        // Microseconds to milliseconds: 1234567 becomes 1234.
        const int start = decoded.pts == AV_NOPTS_VALUE ? 0 : int(decoded.pts / 1000);
        // Pictures with equal start times are numbered 1, 2, 3 so that their names differ.
        // lastStart begins at -1, so a first picture at 0 ms still gets index 1.
        if (start == lastStart) {
            ++index;
        } else {
            lastStart = start;
            index = 1;
        }
        quint32 endDisplay = decoded.end_display_time;
        // Without an end from the decoder, the packet's duration is used: 225000 ticks of 1/90000
        // s are 2500 ms.
        if (endDisplay == 0 && packet->duration > 0 && codec->pkt_timebase.den != 0)
            endDisplay = quint32(ffmpeg().av_rescale_q(packet->duration, codec->pkt_timebase, {1, 1000}));
        // Both display times are offsets from the same pts, so their difference is the duration.
        const QString name = pictureName(start, endDisplay - decoded.start_display_time, index);
        subtitlePicture(decoded).save(images.filePath(name), "JPG");
        ++pictures;
        if (endDisplay == kUnknownEnd) {
            pendingName = name;
            pendingStart = start;
            pendingIndex = index;
        }
        ffmpeg().av_packet_unref(packet.get());
    }
    // A stream without a single picture is no image subtitle.
    return pictures > 0;
}
