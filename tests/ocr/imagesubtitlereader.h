#pragma once
// Reads an image subtitle file back with the FFmpeg libraries and ffprobe: the codec, the
// start time and the area of every picture, for checking what an export wrote.

#include <QProcess>
#include <QRect>
#include <QString>
#include <QStringList>

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
}

struct ReadPicture {
    int startMs = 0;
    QRect area;
};

// Every decoded subtitle that holds a picture; empty when the file does not open.
inline QList<ReadPicture> readPictures(const QString& path)
{
    QList<ReadPicture> pictures;
    AVFormatContext* input = nullptr;
    if (avformat_open_input(&input, QFile::encodeName(path).constData(), nullptr, nullptr) < 0)
        return pictures;
    avformat_find_stream_info(input, nullptr);
    const int stream = av_find_best_stream(input, AVMEDIA_TYPE_SUBTITLE, -1, -1, nullptr, 0);
    const AVCodec* decoder =
        stream < 0 ? nullptr : avcodec_find_decoder(input->streams[stream]->codecpar->codec_id);
    AVCodecContext* codec = decoder ? avcodec_alloc_context3(decoder) : nullptr;
    if (codec) {
        avcodec_parameters_to_context(codec, input->streams[stream]->codecpar);
        codec->pkt_timebase = input->streams[stream]->time_base;
        avcodec_open2(codec, decoder, nullptr);
        AVPacket* packet = av_packet_alloc();
        while (av_read_frame(input, packet) >= 0) {
            AVSubtitle subtitle{};
            int got = 0;
            if (packet->stream_index == stream
                && avcodec_decode_subtitle2(codec, &subtitle, &got, packet) >= 0 && got) {
                QRect area;
                for (unsigned i = 0; i < subtitle.num_rects; ++i)
                    area |= QRect(subtitle.rects[i]->x, subtitle.rects[i]->y, subtitle.rects[i]->w,
                                  subtitle.rects[i]->h);
                if (!area.isEmpty())
                    pictures.append({int(subtitle.pts / 1000) + int(subtitle.start_display_time),
                                     area});
                avsubtitle_free(&subtitle);
            }
            av_packet_unref(packet);
        }
        av_packet_free(&packet);
        avcodec_free_context(&codec);
    }
    avformat_close_input(&input);
    return pictures;
}

// ffprobe's csv answer for the first subtitle or video stream: "-show_entries" `entries`.
inline QStringList probe(const QString& path, const QString& entries,
                         const QString& streams = QStringLiteral("s:0"))
{
    QProcess process;
    process.start(QStringLiteral("ffprobe"),
                  {QStringLiteral("-v"), QStringLiteral("error"), QStringLiteral("-select_streams"),
                   streams, QStringLiteral("-show_entries"), entries, QStringLiteral("-of"),
                   QStringLiteral("csv=p=0"), path});
    process.waitForFinished(30000);
    return QString::fromUtf8(process.readAllStandardOutput()).split(QLatin1Char('\n'),
                                                                   Qt::SkipEmptyParts);
}
