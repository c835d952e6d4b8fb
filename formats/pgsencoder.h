#pragma once
// Turns rendered subtitle frames into a ".sup" file: runs of identical frames become events,
// each with one or two objects and a palette of at most 254 colours.

#include "formats/pgswriter.h"

#include <QString>
#include <QVector>
#include <QtGlobal>

#include <functional>

// Fills `buffer` (width × height pixels of 4 bytes: blue, green, red, alpha, not premultiplied)
// with the frame and answers 0; anything else ends the run. `first` is set for the first frame.
using PgsFrameCallback = int (*)(quint8* buffer, void* context1, void* context2, int width,
                                 int height, int frame, bool first);

class PgsEncoder {
public:
    // Asks for the frames initFrame .. initFrame + countFrames, both included. Answers 0 on
    // success (nothing is written when countFrames < 1), 1 on failure with the reason logged.
    // A failed run leaves no file behind.
    static int encode(const QString& supOutputFn, int fpsNum, int fpsDen, int initFrame,
                      int countFrames, int width, int height, void* context1, void* context2,
                      PgsFrameCallback callback);

    // Fills `buffer` as PgsFrameCallback does with the first frame of run `run`; 0 or failure.
    using RunRenderer = std::function<int(quint8* buffer, int run)>;
    // Called once on each worker thread: renderers that are not thread-safe are never shared.
    using RunRendererFactory = std::function<RunRenderer()>;

    // The same file as encode for the same frames, when the frames from runStarts[i] up to the
    // next run's start (the last run: to the end) are all alike, runStarts[0] being initFrame.
    // Each run is rendered once, on `threads` threads at a time, and encoded as they come in
    // order. `proceed` is called on the calling thread with the number of runs encoded, after
    // each and while waiting for one; false stops the run (answer 1, no file).
    static int encodeRuns(const QString& supOutputFn, int fpsNum, int fpsDen, int initFrame,
                          int countFrames, int width, int height, const QVector<int>& runStarts,
                          int threads, const RunRendererFactory& makeRenderer,
                          const std::function<bool(int)>& proceed);

    // One or two object rectangles of at least 8 × 8 covering every non-zero word of the
    // frame; answers the count.
    static int findObjects(const quint32* words, int width, int height,
                           PgsWriter::Rect objects[2]);
    // The rectangle shrunk to its non-zero words, then widened to at least 8 × 8 inside the frame.
    static PgsWriter::Rect cropToContent(const quint32* words, int width, int height,
                                         PgsWriter::Rect rect);
};
