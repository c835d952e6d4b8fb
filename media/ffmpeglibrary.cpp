/*
 * Looks up the FFmpeg functions by name and keeps their pointers in one process-wide table. load()
 * runs resolve() a single time and hands the table out only when each library and each function
 * was found. ffmpeg() returns the same table without loading anything, so its pointers are null
 * until load() has succeeded.
 */
#include "media/ffmpeglibrary.h"

#include <QLibrary>
#include <QtDebug>

#include <mutex>

namespace {

FFmpegLibrary& table()
{
    static FFmpegLibrary functions;
    return functions;
}

} // namespace

const FFmpegLibrary* FFmpegLibrary::load()
{
    // Threads that arrive during the first call wait until resolve() ends. A failed attempt is not
    // repeated: complete stays false and later calls return null.
    static std::once_flag once;
    static bool complete = false;
    std::call_once(once, [] { complete = table().resolve(); });
    return complete ? &table() : nullptr;
}

bool FFmpegLibrary::resolve()
{
    // The versions the headers describe: a library of another major version has another ABI.
    QLibrary avformat(QStringLiteral("avformat"), LIBAVFORMAT_VERSION_MAJOR);
    QLibrary avcodec(QStringLiteral("avcodec"), LIBAVCODEC_VERSION_MAJOR);
    QLibrary avutil(QStringLiteral("avutil"), LIBAVUTIL_VERSION_MAJOR);
    QLibrary swscale(QStringLiteral("swscale"), LIBSWSCALE_VERSION_MAJOR);
    // Destroying a QLibrary does not unload it, so the pointers outlive these locals.
    for (QLibrary* library : {&avformat, &avcodec, &avutil, &swscale}) {
        if (!library->load()) {
            qWarning().noquote() << "Cannot load FFmpeg:" << library->errorString();
            return false;
        }
    }
#define ZORVUE_FFMPEG_RESOLVE(library, function)                                                    \
    function = reinterpret_cast<decltype(function)>(library.resolve(#function));                   \
    if (!function) {                                                                                \
        qWarning().noquote() << "Cannot load FFmpeg:" << library.errorString();                     \
        return false;                                                                               \
    }
    ZORVUE_FFMPEG_FUNCTIONS(ZORVUE_FFMPEG_RESOLVE)
#undef ZORVUE_FFMPEG_RESOLVE
    return true;
}

const FFmpegLibrary& ffmpeg()
{
    return table();
}
