/*
 * Finds when a given text appears in and vanishes from the picture of a video. The frames around
 * the expected times are decoded to one jpg each, and a search with growing and shrinking strides
 * sends only some of them to the recognition service, because each probe is a blocking request.
 * The list of frame times links the two steps, as a time is also the picture's file name. A
 * replacement finder, if set, takes over the whole search, and the last recognition error is kept
 * in one shared string.
 */
#include "media/hardsubtitleocr.h"

#include "document/common_dialogtext.h"
#include "document/subctx_overridetags.h"
#include "media/ffmpeghandles.h"
#include "media/grabsubtitleworker.h"
#include "media/mediatool.h"
#include "net/serverrequest_requests.h"

#include <QCoreApplication>
#include <QDir>
#include <QEventLoop>
#include <QFileInfo>
#include <QImage>
#include <QJsonDocument>
#include <QJsonObject>
#include <QPointer>
#include <QRegularExpression>
#include <QVector>
#include <QtDebug>

namespace HardSubtitleOcr {

namespace {

constexpr int kWindowMs = 10000;
constexpr int kMaxStep = 16;
// The window repaints and the cancel query is answered while frames are decoded.
constexpr int kEventsEveryFrames = 25;

Finder& finder()
{
    static Finder current;
    return current;
}

QString withoutPunctuationAndSpace(QString text)
{
    static const QRegularExpression punctuationAndSpace(QStringLiteral("[\\pP\\s]"));
    return text.remove(punctuationAndSpace);
}

// Halving toward zero, never reaching it.
int halved(int step)
{
    // -8 goes to -4, -2, -1 and then stays at -1. A stride of 0 would probe the same frame
    // forever.
    const int half = step / 2;
    return half == 0 ? -1 : half;
}

// Saves the frames up to the end time and appends their times to frames. False means that the
// video could not be opened or decoded; a cancelled run returns true with wasCancelled set, so a
// caller has to test both.
bool decodeWindow(const QString& video, const QString& imagesDir, qint64 from, qint64 to,
                  const CancelTest& cancelled, QVector<qint64>& frames, bool& wasCancelled)
{
    const QMap<int, QVariant> info = MediaTool::mediaInfo(video);
    const int width = info.value(MediaTool::DisplayWidth).toInt();
    const int height = info.value(MediaTool::DisplayHeight).toInt();
    FFmpegHandles::Input input = FFmpegHandles::openInput(video);
    if (!input || ffmpeg().avformat_find_stream_info(input.get(), nullptr) < 0)
        return false;
    QDir().mkpath(imagesDir);
    const int streamIndex = ffmpeg().av_find_best_stream(input.get(), AVMEDIA_TYPE_VIDEO, -1, -1, nullptr, 0);
    if (streamIndex < 0 || width <= 0 || height <= 0)
        return false;
    AVStream* stream = input->streams[streamIndex];
    const AVCodec* decoder = ffmpeg().avcodec_find_decoder(stream->codecpar->codec_id);
    FFmpegHandles::Codec codec(decoder ? ffmpeg().avcodec_alloc_context3(decoder) : nullptr);
    FFmpegHandles::Frame frame(ffmpeg().av_frame_alloc());
    FFmpegHandles::Packet packet(ffmpeg().av_packet_alloc());
    if (!codec || !frame || !packet
        || ffmpeg().avcodec_parameters_to_context(codec.get(), stream->codecpar) < 0
        || ffmpeg().avcodec_open2(codec.get(), decoder, nullptr) < 0)
        return false;
    const AVRational base = stream->time_base;
    const double msPerUnit = base.num * 1000.0 / base.den;
    ffmpeg().av_seek_frame(input.get(), streamIndex, int64_t(double(from) / msPerUnit), AVSEEK_FLAG_BACKWARD);
    const int64_t offset = stream->start_time == AV_NOPTS_VALUE ? 0 : stream->start_time;
    FFmpegHandles::Scaler scaler;
    QImage picture(width, height, QImage::Format_RGB888);
    bool ended = false;
    int decoded = 0;

    auto takeFrames = [&] {
        while (!ended && ffmpeg().avcodec_receive_frame(codec.get(), frame.get()) >= 0) {
            if (++decoded % kEventsEveryFrames == 0)
                QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
            if (cancelled && cancelled()) {
                wasCancelled = true;
                ended = true;
                break;
            }
            const int64_t ts = frame->pts != AV_NOPTS_VALUE ? frame->pts : frame->pkt_dts;
            const qint64 t = qint64(msPerUnit * double(ts - offset));
            if (t > to) {
                ended = true;
                break;
            }
            const QString path = QDir(imagesDir).filePath(QString::number(t) + QStringLiteral(".jpg"));
            // Pictures left by an earlier search in the same video are used again, which saves
            // scaling and writing; the time is listed all the same.
            if (!QFileInfo::exists(path)) {
                scaler.reset(ffmpeg().sws_getCachedContext(scaler.release(), frame->width, frame->height,
                                                           AVPixelFormat(frame->format), width, height,
                                                           AV_PIX_FMT_RGB24, SWS_BICUBIC, nullptr,
                                                           nullptr, nullptr));
                if (scaler) {
                    uint8_t* planes[4] = {picture.bits(), nullptr, nullptr, nullptr};
                    int strides[4] = {int(picture.bytesPerLine()), 0, 0, 0};
                    ffmpeg().sws_scale(scaler.get(), frame->data, frame->linesize, 0, frame->height,
                                       planes, strides);
                    picture.save(path, "JPG");
                }
            }
            frames.append(t);
            ffmpeg().av_frame_unref(frame.get());
        }
    };
    while (!ended && ffmpeg().av_read_frame(input.get(), packet.get()) >= 0) {
        if (packet->stream_index == streamIndex && ffmpeg().avcodec_send_packet(codec.get(), packet.get()) >= 0)
            takeFrames();
        ffmpeg().av_packet_unref(packet.get());
    }
    if (!ended && ffmpeg().avcodec_send_packet(codec.get(), nullptr) >= 0)
        takeFrames();
    return true;
}

} // namespace

QString cleanedLineText(const QString& text)
{
    // Tags and the bracketed marker go before the punctuation: without their brackets they could
    // no longer be recognised and their inner text would stay. Bidi controls go before the marker,
    // as one inside it would prevent the match. "Hello, you!" ends up as "Helloyou".
    QString cleaned = text;
    SubCtx::replaceAssTags(cleaned, QString());
    cleaned = Common::removeBidiControls(cleaned);
    static const QRegularExpression marker(QStringLiteral("\\x{3010}\\x{786C}\\d*\\x{3011}"));
    cleaned.remove(marker);
    return withoutPunctuationAndSpace(cleaned);
}

// Asks the service about one saved frame and blocks in a local event loop until a callback has set
// the answer. The text must already have gone through cleanedLineText, since the reply is stripped
// of punctuation and space too.
int matchFrame(const QString& imagesDir, qint64 frameMs, const QString& cleanedText,
               const ErrorReport& error)
{
    const QString image = imagesDir + QLatin1Char('/') + QString::number(frameMs)
        + QStringLiteral(".jpg");
    QEventLoop loop;
    QPointer<QEventLoop> waiting(&loop);
    int answer = RequestFailed;
    bool answered = false;
    ServerRequest::ocrImage(
        image, QStringLiteral("auto"), QString(),
        [&answer, &answered, waiting, cleanedText](const QJsonDocument& reply) {
            const QString seen =
                withoutPunctuationAndSpace(reply.object().value(QStringLiteral("data")).toString());
            // Containment is enough, as the picture may show more than the line: "helloyouthere"
            // counts as showing "HelloYou".
            answer = seen.contains(cleanedText, Qt::CaseInsensitive) ? TextShown : TextNotShown;
            answered = true;
            if (waiting)
                waiting->quit();
        },
        [&answer, &answered, waiting, error](int code, const QString& message) {
            qDebug() << "ServerRequest::ocrImage error" << code << message;
            if (error)
                error(message);
            answer = RequestFailed;
            answered = true;
            if (waiting)
                waiting->quit();
        });
    // A callback may already have run inside ocrImage. Its quit would have had no effect on a loop
    // not yet running, and exec would then wait for good.
    if (!answered)
        loop.exec();
    return answer;
}

void findTextBoundary(QPair<int, int>& result, const QString& video, const QString& text,
                      int startMs, int endMs, bool* found, const FramesReady& framesReady,
                      const CancelTest& cancelled, const ErrorReport& error)
{
    // The early returns below leave these given times in place.
    result = {startMs, endMs};
    // The window reaches 10 s to both sides but not below 0: 12000 to 15000 is searched from 2000
    // to 25000.
    const qint64 from = std::max(0, startMs - kWindowMs);
    // Text that stays to the last frame ends with the video, not somewhere past it.
    const qint64 durationMs = MediaTool::mediaDuration(video);
    const qint64 to = durationMs > 0 ? std::min(qint64(endMs) + kWindowMs, durationMs)
                                     : qint64(endMs) + kWindowMs;
    const QString imagesDir = GrabSubtitleWorker::defaultImagesDir(video);
    QVector<qint64> frames;
    bool wasCancelled = false;
    if (!decodeWindow(video, imagesDir, from, to, cancelled, frames, wasCancelled) || wasCancelled)
        return;
    if (framesReady)
        framesReady();
    const QString cleaned = cleanedLineText(text);
    // An empty text is contained in any reply, so each frame would seem to show it.
    if (cleaned.isEmpty())
        return;
    if (found)
        *found = true;

    const int n = frames.size();
    qint64 start = -1;
    qint64 end = to;
    int recognitions = 0;
    // i is the probed frame and s the stride: positive while leaping forward, doubled up to
    // kMaxStep, and negative while closing in after a leap has passed the change. For text that
    // first shows at frame 12 the probes are 0, 2, 6, 14, 10, 12, 11 and 12, and frame 12 becomes
    // the start.
    int i = 0;
    int s = 1;
    int furthest = -1;
    bool done = n == 0;
    while (!done && i >= 0) {
        if (i >= n) {
            // A stride past the end comes back to the last frame once, so that text shown
            // only in the last frames is still found.
            if (furthest >= n - 1)
                break;
            // With 100 frames and no text seen, the probes reach 94 and then 110. The stride is
            // set to the real distance of 5 and frame 99 is probed.
            s = n - 1 - furthest;
            i = n - 1;
        }
        furthest = std::max(furthest, i);
        if (cancelled && cancelled())
            return;
        ++recognitions;
        const int rc = matchFrame(imagesDir, frames.at(i), cleaned, error);
        // The search ends here with the bounds known so far, and found tells the caller not to
        // rely on them.
        if (rc == RequestFailed) {
            if (found)
                *found = false;
            break;
        }
        const bool shown = rc == TextShown;
        if (start == -1) {
            if (s > 0 && !shown) {
                s = std::min(2 * s, kMaxStep);
                i += s;
            } else if (s > 0) {
                if (s == 1) {
                    start = frames.at(i);
                    s = 2;
                    i += 2;
                } else {
                    s = -(s / 2);
                    i += s;
                }
            } else if (!shown) {
                s = halved(s);
                i -= s;
            } else if (s == -1) {
                start = frames.at(i);
                s = 2;
                i += 2;
            } else {
                s = halved(s);
                i += s;
            }
        } else {
            // The same search for the first frame without the text. From start 12 with text up to
            // frame 20 the probes are 14, 18, 26, 22, 20, 21 and 20, and the end is the time of
            // frame 21.
            if (s > 0 && !shown) {
                if (s == 1) {
                    end = frames.at(i);
                    done = true;
                } else {
                    s = -(s / 2);
                    i += s;
                }
            } else if (s > 0) {
                if (s < kMaxStep)
                    s *= 2;
                i += s;
            } else if (!shown) {
                s = halved(s);
                i += s;
            } else if (s == -1) {
                // The end is the time of the following frame; the last frame has none, so 10 ms
                // are added to its own time.
                end = i == n - 1 ? frames.at(i) + 10 : frames.at(i + 1);
                done = true;
            } else {
                s = halved(s);
                i -= s;
            }
        }
    }
    if (start == -1)
        start = from;
    qDebug() << recognitions << start << end;
    result = {int(start), int(end)};
}

bool findTextBoundary(const QString& video, const QString& text, int startMs, int endMs,
                      QPair<int, int>& found, const Progress& progress,
                      const CancelTest& cancelled)
{
    // A finder set through setFinder replaces decoding and recognition alike, and its result is
    // passed on unchanged.
    if (finder())
        return finder()(video, text, startMs, endMs, found, progress, cancelled);
    bool ok = false;
    findTextBoundary(
        found, video, text, startMs, endMs, &ok,
        [&progress] {
            if (progress)
                progress(50);
        },
        cancelled, [](const QString& message) { errorText() = message; });
    return ok;
}

QString& errorText()
{
    // One string for the whole process. A search without an error does not clear it, so it can
    // still hold the message of an earlier one.
    static QString text;
    return text;
}

void setFinder(Finder replacement)
{
    // An empty finder brings back the built-in search.
    finder() = std::move(replacement);
}

} // namespace HardSubtitleOcr
