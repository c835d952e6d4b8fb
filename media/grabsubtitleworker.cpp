/*
 * Decodes a time range of a video on its own thread, groups neighbouring frames that show the same
 * text and saves one picture per group for packing and recognition. run drives the stages in order
 * and recognises only if the earlier ones returned true; a stage that fails leaves its reason in
 * m_errorCode. The stages share the image folder, the archive path and m_stopped, which stopGrab
 * sets and the loops poll. A layout learnt from a saved picture narrows the later text checks and
 * comparisons.
 */
#include "media/grabsubtitleworker.h"

#include "core/mediataskterminater.h"
#include "media/ffmpeghandles.h"
#include "media/mediatool.h"

#include <QDir>
#include <QFileInfo>
#include <QtDebug>

#include <cmath>

namespace {

constexpr int kProgressEveryFrames = 500;

// Stream time stamps to milliseconds, truncated toward zero.
int toMs(const AVRational& base, int64_t ts)
{
    // With a base of 1/25 one unit is 40 ms, so 75 gives 3000. The product is formed in double, so
    // a large 64-bit stamp does not overflow on the way.
    return int(base.num * 1000.0 / base.den * double(ts));
}

} // namespace

GrabSubtitleWorker::GrabSubtitleWorker(QObject* parent)
    : QThread(parent), m_terminater(QSharedPointer<MediaTaskTerminater>::create())
{
    qRegisterMetaType<GrabSubtitleWorker::ErrorCode>("GrabSubtitleWorker::ErrorCode");
    qRegisterMetaType<GrabSubtitleWorker::Stage>("GrabSubtitleWorker::Stage");
    setSubtitleColor(m_subtitleColor);
}

GrabSubtitleWorker::~GrabSubtitleWorker()
{
    // stopGrab gives up after a second, and a QThread must not be destroyed while it runs, hence
    // the second wait without a limit.
    stopGrab();
    wait();
}

QString GrabSubtitleWorker::defaultImagesDir(const QString& videoFile)
{
    const QFileInfo info(videoFile);
    return QDir(info.absolutePath()).absoluteFilePath(info.completeBaseName()
                                                      + QStringLiteral("-images"));
}

void GrabSubtitleWorker::setTimeRange(int startMs, int endMs)
{
    m_startTime = startMs;
    m_endTime = endMs;
}

void GrabSubtitleWorker::setSubtitleColor(const QColor& color)
{
    m_subtitleColor = color;
    // The weights add up to 32, so a grey colour keeps its value: 240, 240, 240 gives 240, while
    // pure red gives 2805 / 32 = 87.
    m_match.level = (11 * color.red() + 16 * color.green() + 5 * color.blue()) / 32;
}

void GrabSubtitleWorker::setRecognitionMode(int mode)
{
    // A lower difference threshold makes sameSubtitle split sooner, so mode 2 tells apart texts
    // that mode 0 still joins.
    switch (mode) {
    case 0:
        m_match.tolerance = 15;
        m_differenceThreshold = 0.4f;
        break;
    case 2:
        m_match.tolerance = 20;
        m_differenceThreshold = 0.2f;
        break;
    default:
        m_match.tolerance = 18;
        m_differenceThreshold = 0.3f;
        break;
    }
}

void GrabSubtitleWorker::setResultWait(int pollMs, int limitMs)
{
    m_resultPollMs = pollMs;
    m_resultWaitLimitMs = limitMs;
}

void GrabSubtitleWorker::startGrab()
{
    // m_busy decides rather than isRunning, because run clears it before emitting finished: the
    // next run may be requested while the old thread is still returning.
    if (m_busy)
        return;
    // The previous run has emitted finished; its thread may still be on its way out.
    wait();
    m_busy = true;
    // Reset before start and not again in run, so a stop requested once the thread is running is
    // not lost.
    m_stopped = false;
    m_serverErrorCode = 0;
    m_serverErrorMessage.clear();
    m_layout.reset();
    m_errorCode = NoError;
    m_stage = Ready;
    m_outputWritten = false;
    start(QThread::InheritPriority);
}

void GrabSubtitleWorker::stopGrab()
{
    if (!isRunning())
        return;
    // The flag goes first: a wait that is just being set up could miss the signal, but it tests
    // m_stopped after connecting.
    m_stopped = true;
    emit m_terminater->terminate();
    wait(1000);
}

void GrabSubtitleWorker::enterStage(Stage stage)
{
    m_stage = stage;
    emit stageChanged(stage);
}

void GrabSubtitleWorker::run()
{
    enterStage(Ready);
    m_errorCode = NoError;
    m_imagesDir = m_customImagesDir.isEmpty() ? defaultImagesDir(m_videoFile) : m_customImagesDir;
    m_archivePath = QDir(m_imagesDir).absoluteFilePath(QStringLiteral("tmp.zip"));
    bool ready = true;
    if (m_readFrames)
        ready = readVideoFrames() && compressSubtitleImages();
    else
        emit progress(BatchOcrImages, 0.0f);
    if (ready)
        batchOcrImages();
    m_imagesDir.clear();
    m_archivePath.clear();
    enterStage(Finished);
    m_busy = false;
    emit finished();
}

bool GrabSubtitleWorker::prepareImagesDir()
{
    // An existing folder is emptied, hidden entries included, because compressSubtitleImages packs
    // the jpg files it finds there. This also applies to a folder given to setImagesDir.
    QDir folder(m_imagesDir);
    if (!folder.exists())
        return QDir().mkpath(m_imagesDir);
    const QFileInfoList entries =
        folder.entryInfoList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
    for (const QFileInfo& entry : entries) {
        // A link to a folder is removed as a link, so the content of its target stays.
        if (entry.isDir() && !entry.isSymLink())
            QDir(entry.absoluteFilePath()).removeRecursively();
        else
            QFile::remove(entry.absoluteFilePath());
    }
    return true;
}

bool GrabSubtitleWorker::readVideoFrames()
{
    enterStage(ReadVideoFrames);
    if (!QFileInfo(m_videoFile).isFile()) {
        m_errorCode = VideoFileNotExist;
        return false;
    }
    if (!prepareImagesDir()) {
        qDebug() << "readVideoFrames: cannot create" << m_imagesDir;
        m_errorCode = VideoFileOpenFailed;
        return false;
    }
    // Frames are scaled to the display size, so m_subtitleRect has to be given in those
    // coordinates, not in coded pixels.
    const QMap<int, QVariant> info = MediaTool::mediaInfo(m_videoFile);
    const int width = info.value(MediaTool::DisplayWidth).toInt();
    const int height = info.value(MediaTool::DisplayHeight).toInt();

    FFmpegHandles::Input input = FFmpegHandles::openInput(m_videoFile);
    int streamIndex = -1;
    if (input && ffmpeg().avformat_find_stream_info(input.get(), nullptr) >= 0)
        streamIndex = ffmpeg().av_find_best_stream(input.get(), AVMEDIA_TYPE_VIDEO, -1, -1, nullptr, 0);
    if (streamIndex < 0 || width <= 0 || height <= 0) {
        m_errorCode = VideoFileOpenFailed;
        return false;
    }
    AVStream* stream = input->streams[streamIndex];
    const AVRational base = stream->time_base;
    // The stream counts in its own time base, the container in AV_TIME_BASE units: 5500000 there
    // gives 5500 ms.
    const int durationMs = stream->duration > 0
        ? toMs(base, stream->duration)
        : int(double(input->duration) * 1000.0 / AV_TIME_BASE);
    const int endTime = m_endTime == 0 ? durationMs : m_endTime;

    const AVCodec* decoder = ffmpeg().avcodec_find_decoder(stream->codecpar->codec_id);
    FFmpegHandles::Codec codec(decoder ? ffmpeg().avcodec_alloc_context3(decoder) : nullptr);
    FFmpegHandles::Frame frame(ffmpeg().av_frame_alloc());
    FFmpegHandles::Packet packet(ffmpeg().av_packet_alloc());
    if (!codec || !frame || !packet
        || ffmpeg().avcodec_parameters_to_context(codec.get(), stream->codecpar) < 0
        || ffmpeg().avcodec_open2(codec.get(), decoder, nullptr) < 0) {
        m_errorCode = VideoFileOpenFailed;
        return false;
    }
    emit progress(ReadVideoFrames, 0.0f);
    // The inverse of toMs: 3000 ms at 1/25 seeks to 75. The flag picks a key frame at or before
    // that time, since decoding has to begin at one.
    ffmpeg().av_seek_frame(input.get(), streamIndex, int64_t(m_startTime / (base.num * 1000.0 / base.den)),
                           AVSEEK_FLAG_BACKWARD);

    const int64_t offset = input->start_time > 0 && stream->start_time != AV_NOPTS_VALUE
        ? stream->start_time
        : 0;
    const float span = float(endTime - m_startTime);
    FFmpegHandles::Scaler scaler;
    QImage grey(width, height, QImage::Format_Grayscale8);
    // -1 means that no text is showing. Text A at 1000 and 1040, text B at 1080 and nothing at
    // 1120 give 1000++1080.jpg and 1080++1120.jpg: a span ends at the first frame without its
    // text.
    int pendingStart = -1;
    QImage pending;
    int lastTime = 0;
    int counted = 0;
    bool endPassed = false;

    auto handleFrames = [&]() {
        while (!m_stopped && ffmpeg().avcodec_receive_frame(codec.get(), frame.get()) >= 0) {
            ++counted;
            const int64_t ts =
                frame->pts != AV_NOPTS_VALUE ? frame->pts : frame->pkt_dts;
            const int t = toMs(base, ts - offset);
            if (t > endTime) {
                endPassed = true;
                ffmpeg().av_frame_unref(frame.get());
                return;
            }
            lastTime = t;
            if (counted % kProgressEveryFrames == 0 && span > 0)
                emit progress(ReadVideoFrames, float(t - m_startTime) / span);
            // sws_getCachedContext reuses the old context or frees it, so the handle has to give
            // up ownership first or it would free the context a second time.
            scaler.reset(ffmpeg().sws_getCachedContext(scaler.release(), frame->width, frame->height,
                                                       AVPixelFormat(frame->format), width, height,
                                                       AV_PIX_FMT_GRAY8, SWS_POINT, nullptr, nullptr,
                                                       nullptr));
            if (!scaler)
                continue;
            uint8_t* planes[4] = {grey.bits(), nullptr, nullptr, nullptr};
            int strides[4] = {int(grey.bytesPerLine()), 0, 0, 0};
            ffmpeg().sws_scale(scaler.get(), frame->data, frame->linesize, 0, frame->height, planes,
                               strides);
            ffmpeg().av_frame_unref(frame.get());
            // copy makes a picture of its own, so pending survives when the next frame overwrites
            // grey.
            const QImage cut = grey.copy(m_subtitleRect);
            if (showsSubtitle(cut)) {
                if (pendingStart >= 0 && !sameSubtitle(pending, cut)) {
                    saveSubtitleImage(pending, pendingStart, t);
                    pendingStart = t;
                } else if (pendingStart < 0) {
                    pendingStart = t;
                }
                // Also replaced while the text stays the same, so the comparison is with the
                // previous frame and the saved picture is the last one before the change.
                pending = cut;
            } else if (pendingStart >= 0) {
                saveSubtitleImage(pending, pendingStart, t);
                pendingStart = -1;
            }
        }
    };

    while (ffmpeg().av_read_frame(input.get(), packet.get()) >= 0) {
        if (m_stopped) {
            m_errorCode = Interrupted;
            ffmpeg().av_packet_unref(packet.get());
            break;
        }
        if (endPassed) {
            ffmpeg().av_packet_unref(packet.get());
            break;
        }
        if (packet->stream_index == streamIndex && ffmpeg().avcodec_send_packet(codec.get(), packet.get()) >= 0)
            handleFrames();
        ffmpeg().av_packet_unref(packet.get());
    }
    // Frames the decoder still holds at the end of the file belong to the range too.
    if (!m_stopped && !endPassed && ffmpeg().avcodec_send_packet(codec.get(), nullptr) >= 0)
        handleFrames();
    if (m_stopped)
        m_errorCode = Interrupted;
    // Text still showing has no later frame to end it, so its span closes at the last frame within
    // the range.
    if (pendingStart >= 0)
        saveSubtitleImage(pending, pendingStart, lastTime);
    emit progress(ReadVideoFrames, 1.0f);
    return !m_stopped;
}

bool GrabSubtitleWorker::showsSubtitle(const QImage& cut) const
{
    if (cut.isNull())
        return false;
    // Once the layout is learnt, only its check rectangle is judged. Until then the whole cut
    // counts: with 60 rows the count must exceed 180.
    if (m_layout.isLearned())
        return m_match.looksLikeText(cut.copy(m_layout.checkRect()));
    return m_match.count(cut) > 3 * cut.height();
}

bool GrabSubtitleWorker::sameSubtitle(const QImage& a, const QImage& b) const
{
    if (a.size() != b.size())
        return false;
    const QImage first = m_layout.isLearned() ? a.copy(m_layout.compareRect()) : a;
    const QImage second = m_layout.isLearned() ? b.copy(m_layout.compareRect()) : b;
    int inFirst = 0;
    int inSecond = 0;
    int differing = 0;
    for (int y = 0; y < first.height(); ++y) {
        const uchar* lineA = first.constScanLine(y);
        const uchar* lineB = second.constScanLine(y);
        for (int x = 0; x < first.width(); ++x) {
            const bool matchA = m_match.matches(lineA[x]);
            const bool matchB = m_match.matches(lineB[x]);
            inFirst += matchA;
            inSecond += matchB;
            differing += matchA != matchB;
        }
    }
    // Differing pixels are set against the matches of both pictures: 1000 and 1000 with 500
    // differing give 0.25, the same text at a threshold of 0.3 but another one at 0.2. Without
    // matches the pictures count as different, which also avoids dividing by zero.
    const int total = inFirst + inSecond;
    return total > 0 && m_differenceThreshold > float(differing) / float(total);
}

void GrabSubtitleWorker::saveSubtitleImage(const QImage& image, int startMs, int endMs)
{
    const QString name = QStringLiteral("%1++%2.jpg").arg(startMs).arg(endMs);
    image.save(QDir(m_imagesDir).absoluteFilePath(name), "JPG");
    // Saved pictures are offered until one has been learnt from; after that the layout holds for
    // the rest of the run.
    if (!m_layout.isLearned())
        m_layout.learn(image, m_match);
}
