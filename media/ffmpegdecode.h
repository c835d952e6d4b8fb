#pragma once
// Frames and subtitles decoded inside the process with the FFmpeg libraries, for thumbnails,
// motion tracking and the time offset of image subtitles. Every call blocks until done.

#include "media/videoframeinfo.h"

#include <QList>
#include <QPair>
#include <QSize>
#include <QString>

#include <functional>

namespace FFmpegDecode {

// One wanted frame: its record in the frame index and its index there, which names the image.
struct FrameRequest : VideoFrameInfo::Frame {
    int frameNumber = 0;
};

// Writes "<folder>/<frameNumber>.jpg" for each request, scaled to `size`, seeking once to the
// earliest request and decoding forward; existing images are kept. Stops after
// `maxDecodedFrames` frames. True when every request got its image.
bool extractFramesAt(const QString& videoPath, const QString& folder, const QSize& size,
                     const QList<FrameRequest>& requests, int maxDecodedFrames,
                     QList<QPair<QString, FrameRequest>>& results);

// Writes every frame from `startMs` up to `endMs` as "<folder>/<n>.jpg", n counted from 0, and
// appends (n, frame time in ms). Decodes from the key frame before `startMs`. True when an image was
// written; `progress` hears the number written so far, and `cancelled` stops it between frames.
bool extractFrameRange(const QString& videoPath, const QString& folder, const QSize& size, int startMs,
                       int endMs, int& firstNumber, int& lastNumber, QList<QPair<int, int>>& results,
                       const std::function<void(int)>& progress = {},
                       const std::function<bool()>& cancelled = {});

// The start in ms of the first subtitle of the file's last subtitle stream; false when none
// decodes.
bool openSubtitleStream(const QString& path, int& firstSubtitleMs);

} // namespace FFmpegDecode

Q_DECLARE_METATYPE(FFmpegDecode::FrameRequest)
