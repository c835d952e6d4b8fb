#pragma once
// The FFmpeg functions the program calls, looked up in the libraries at their first use: linked
// to the program, the libraries and all they depend on were loaded at every start.

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
#include <libavutil/imgutils.h>
#include <libswscale/swscale.h>
}

// Each function with the library that holds it.
#define ZORVUE_FFMPEG_FUNCTIONS(X)                                                                  \
    X(avformat, avformat_open_input)                                                                \
    X(avformat, avformat_find_stream_info)                                                          \
    X(avformat, avformat_close_input)                                                               \
    X(avformat, av_find_best_stream)                                                                \
    X(avformat, av_read_frame)                                                                      \
    X(avformat, av_seek_frame)                                                                      \
    X(avcodec, avcodec_find_decoder)                                                                \
    X(avcodec, avcodec_alloc_context3)                                                              \
    X(avcodec, avcodec_free_context)                                                                \
    X(avcodec, avcodec_parameters_to_context)                                                       \
    X(avcodec, avcodec_open2)                                                                       \
    X(avcodec, avcodec_flush_buffers)                                                               \
    X(avcodec, avcodec_send_packet)                                                                 \
    X(avcodec, avcodec_receive_frame)                                                               \
    X(avcodec, avcodec_decode_subtitle2)                                                            \
    X(avcodec, avsubtitle_free)                                                                     \
    X(avcodec, av_packet_alloc)                                                                     \
    X(avcodec, av_packet_free)                                                                      \
    X(avcodec, av_packet_unref)                                                                     \
    X(avutil, av_frame_alloc)                                                                       \
    X(avutil, av_frame_free)                                                                        \
    X(avutil, av_frame_unref)                                                                       \
    X(avutil, av_image_alloc)                                                                       \
    X(avutil, av_freep)                                                                             \
    X(avutil, av_rescale_q)                                                                         \
    X(avutil, av_strerror)                                                                          \
    X(avutil, av_get_media_type_string)                                                             \
    X(avutil, av_log)                                                                               \
    X(swscale, sws_getCachedContext)                                                                \
    X(swscale, sws_scale)                                                                           \
    X(swscale, sws_freeContext)

class FFmpegLibrary {
public:
    // Null when a library or one of its functions is missing; loads on the first call from any
    // thread and reports a failure once.
    static const FFmpegLibrary* load();

#define ZORVUE_FFMPEG_MEMBER(library, function) decltype(&::function) function = nullptr;
    ZORVUE_FFMPEG_FUNCTIONS(ZORVUE_FFMPEG_MEMBER)
#undef ZORVUE_FFMPEG_MEMBER

private:
    bool resolve();
};

// The functions for code that holds an object of the libraries, or has had load() succeed:
// every object comes from a file FFmpegHandles::openInput opened.
const FFmpegLibrary& ffmpeg();
