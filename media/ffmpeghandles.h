#pragma once
// Owning pointers of the FFmpeg libraries' objects, and a file opened for demuxing.

#include "media/ffmpeglibrary.h"

#include <QFile>
#include <QString>

#include <memory>

namespace FFmpegHandles {

struct InputCloser {
    void operator()(AVFormatContext* input) const { ffmpeg().avformat_close_input(&input); }
};
struct CodecFreer {
    void operator()(AVCodecContext* codec) const { ffmpeg().avcodec_free_context(&codec); }
};
struct FrameFreer {
    void operator()(AVFrame* frame) const { ffmpeg().av_frame_free(&frame); }
};
struct PacketFreer {
    void operator()(AVPacket* packet) const { ffmpeg().av_packet_free(&packet); }
};
struct ScalerFreer {
    void operator()(SwsContext* scaler) const { ffmpeg().sws_freeContext(scaler); }
};

using Input = std::unique_ptr<AVFormatContext, InputCloser>;
using Codec = std::unique_ptr<AVCodecContext, CodecFreer>;
using Frame = std::unique_ptr<AVFrame, FrameFreer>;
using Packet = std::unique_ptr<AVPacket, PacketFreer>;
using Scaler = std::unique_ptr<SwsContext, ScalerFreer>;

// Null when the file cannot be opened, or the libraries cannot be loaded.
inline Input openInput(const QString& path)
{
    const FFmpegLibrary* library = FFmpegLibrary::load();
    AVFormatContext* input = nullptr;
    if (!library
        || library->avformat_open_input(&input, QFile::encodeName(path).constData(), nullptr, nullptr) < 0)
        return nullptr;
    return Input(input);
}

} // namespace FFmpegHandles
